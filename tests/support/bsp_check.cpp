/*
 * Checks a level's segs, subsectors and nodes against its vertexes, linedefs and sidedefs and
 * collects what is wrong as text. BspLevelFromBuild copies a level from the loaded and built
 * tables, ReadBspLevel takes one from a WAD, and CheckBsp runs the checks on either. CheckIndices
 * comes first, because the later checks index the tables without range tests and count on child
 * nodes being numbered below their parent. The last check samples points of the map and compares
 * the sector found from the linedefs alone with the one the node tree leads to.
 */
#include "bsp_check.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <set>

#include "nodes/nodes_context.h"
#include "wad_builder.h"

namespace {

constexpr int kMaxErrors = 40;
// Half the width below which a wrongly placed region counts as a sliver.
constexpr double kSliverWidth = 8.0;

struct Checker {
  const BspLevel &lv;
  BspCheckResult result;
  int dropped = 0;
  bool geometry = true;  // the checks that need a level with a sound inside
  double seg_slack = 1.5;

  explicit Checker(const BspLevel &level) : lv(level) {}

  // The format attribute counts the hidden this as argument 1, so the format string is 2. A
  // message longer than 511 characters is cut.
  void Error(const char *fmt, ...) __attribute__((format(printf, 2, 3))) {
    if ((int)result.errors.size() >= kMaxErrors) {
      dropped++;
      return;
    }
    char text[512];
    va_list args;
    va_start(args, fmt);
    vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    result.errors.push_back(text);
  }

  int SideDefOf(const SegEntry &seg) const {
    const LineDef &ld = lv.linedefs[seg.linedef];
    return seg.flip ? ld.sidedef2 : ld.sidedef1;
  }
  int SectorOfSeg(const SegEntry &seg) const { return lv.sidedefs[SideDefOf(seg)].sector; }

  // Signed area test: > 0 when p lies left of the line a->b (map y grows up).
  static double Cross(double ax, double ay, double bx, double by, double px, double py) {
    // This is the distance from the line times the length of a->b, so callers divide by that
    // length to get map units. With a (0,0), b (0,10) and p (5,5) it gives 0 * 5 - 10 * 5 = -50,
    // and -50 / 10 means 5 units to the right.
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  }

  // Per sector: every linedef with a side in it lies over another linedef.
  std::vector<bool> SectorsWithoutArea() const {
    std::vector<bool> none(lv.num_sectors, true), seen(lv.num_sectors, false);
    auto key = [&](const LineDef &ld) {
      const Vertex &a = lv.vertexes[ld.start], &b = lv.vertexes[ld.end];
      // Each end is packed into one int and the two are put in order, so linedefs match when drawn
      // in opposite directions or between separate vertexes at the same spots. Lines that overlap
      // only in part do not match.
      int p = (a.x & 0xffff) << 16 | (a.y & 0xffff), q = (b.x & 0xffff) << 16 | (b.y & 0xffff);
      return p < q ? std::make_pair(p, q) : std::make_pair(q, p);
    };
    std::multiset<std::pair<int, int>> all;
    for (const LineDef &ld : lv.linedefs) all.insert(key(ld));
    for (const LineDef &ld : lv.linedefs) {
      bool doubled = all.count(key(ld)) > 1;
      for (int sd : {ld.sidedef1, ld.sidedef2}) {
        if (sd < 0) continue;
        int sec = lv.sidedefs[sd].sector;
        seen[sec] = true;
        if (!doubled) none[sec] = false;
      }
    }
    for (int i = 0; i < lv.num_sectors; i++) none[i] = none[i] && seen[i];
    return none;
  }

  bool CheckIndices();
  void CheckSubsectors();
  void CheckTree();
  void CheckBoxes();
  void CheckPointLocation(int spacing);
};

bool Checker::CheckIndices() {
  const int nv = (int)lv.vertexes.size(), nl = (int)lv.linedefs.size(), nsd = (int)lv.sidedefs.size();
  size_t before = result.errors.size();
  for (size_t i = 0; i < lv.linedefs.size(); i++) {
    const LineDef &ld = lv.linedefs[i];
    if (ld.start < 0 || ld.start >= nv || ld.end < 0 || ld.end >= nv) Error("linedef %zu: vertex out of range", i);
    if (ld.sidedef1 < -1 || ld.sidedef1 >= nsd || ld.sidedef2 < -1 || ld.sidedef2 >= nsd)
      Error("linedef %zu: sidedef out of range", i);
  }
  for (size_t i = 0; i < lv.sidedefs.size(); i++)
    if (lv.sidedefs[i].sector < 0 || lv.sidedefs[i].sector >= lv.num_sectors)
      Error("sidedef %zu: sector out of range", i);
  // The seg checks below follow linedefs into vertexes and sidedefs, so they run only when those
  // references hold.
  if (result.errors.size() != before) return false;

  for (size_t i = 0; i < lv.segs.size(); i++) {
    const SegEntry &s = lv.segs[i];
    if (s.start < 0 || s.start >= nv || s.end < 0 || s.end >= nv) {
      Error("seg %zu: vertex out of range", i);
      continue;
    }
    if (s.linedef < 0 || s.linedef >= nl || (s.flip != 0 && s.flip != 1) || SideDefOf(s) < 0) {
      Error("seg %zu: linedef %d side %d does not exist", i, s.linedef, s.flip);
      continue;
    }
    // The seg must lie on its linedef, run its way (or against it on the
    // second side), and carry its offset from the end the side starts at.
    const LineDef &ld = lv.linedefs[s.linedef];
    const Vertex &a = lv.vertexes[ld.start], &b = lv.vertexes[ld.end];
    const Vertex &p = lv.vertexes[s.start], &q = lv.vertexes[s.end];
    double len = std::hypot((double)b.x - a.x, (double)b.y - a.y);
    if (len == 0) continue;
    double dp = std::fabs(Cross(a.x, a.y, b.x, b.y, p.x, p.y)) / len;
    double dq = std::fabs(Cross(a.x, a.y, b.x, b.y, q.x, q.y)) / len;
    if (dp > seg_slack || dq > seg_slack)
      Error("seg %zu: off its linedef %d by %.1f units", i, s.linedef, dp > dq ? dp : dq);
    double along = ((double)q.x - p.x) * ((double)b.x - a.x) + ((double)q.y - p.y) * ((double)b.y - a.y);
    if ((s.flip == 0) != (along > 0))
      Error("seg %zu: runs the wrong way for side %d of linedef %d", i, s.flip, s.linedef);
    const Vertex &from = s.flip ? b : a;
    double offset = std::hypot((double)p.x - from.x, (double)p.y - from.y);
    if (offset <= 32767 && std::fabs(offset - s.dist) > seg_slack)
      Error("seg %zu: offset %d, expected about %.1f", i, s.dist, offset);
  }
  for (size_t i = 0; i < lv.ssectors.size(); i++) {
    const SSectorEntry &ss = lv.ssectors[i];
    // A subsector needs at least one seg, since the later checks take its sector from its first
    // seg.
    if (ss.num < 1 || ss.first < 0 || (size_t)ss.first + ss.num > lv.segs.size())
      Error("subsector %zu: segs %d..%d out of range", i, ss.first, ss.first + ss.num - 1);
  }
  // When BSP_SSECTOR_BIT is set, the low 15 bits number a subsector; otherwise the child is a
  // node. A child node must have a lower number than its parent: that makes the walk in
  // CheckPointLocation end.
  for (size_t i = 0; i < lv.nodes.size(); i++) {
    for (uint16_t child : {lv.nodes[i].rchild, lv.nodes[i].lchild}) {
      if (child & BSP_SSECTOR_BIT) {
        if ((size_t)(child & 0x7fff) >= lv.ssectors.size())
          Error("node %zu: subsector %d out of range", i, child & 0x7fff);
      } else if (child >= i) {
        Error("node %zu: child node %d not numbered before it", i, child);
      }
    }
  }
  if (lv.nodes.empty() && lv.ssectors.size() != 1) Error("no nodes but %zu subsectors", lv.ssectors.size());
  return result.errors.size() == before;
}

void Checker::CheckSubsectors() {
  std::vector<int> owner(lv.segs.size(), 0);
  for (size_t i = 0; i < lv.ssectors.size(); i++) {
    const SSectorEntry &ss = lv.ssectors[i];
    for (int k = ss.first; k < ss.first + ss.num; k++) owner[k]++;
    if (!geometry) continue;
    int sector = SectorOfSeg(lv.segs[ss.first]);
    for (int k = ss.first + 1; k < ss.first + ss.num; k++)
      if (SectorOfSeg(lv.segs[k]) != sector) {
        Error("subsector %zu: segs of sectors %d and %d", i, sector, SectorOfSeg(lv.segs[k]));
        break;
      }
    // Convex: no end of a seg lies clearly left of another seg's line. The
    // builder counts a crossing within 2 units of an end as touching.
    bool convex = true;
    for (int k = ss.first; k < ss.first + ss.num && convex; k++) {
      const Vertex &a = lv.vertexes[lv.segs[k].start], &b = lv.vertexes[lv.segs[k].end];
      double len = std::hypot((double)b.x - a.x, (double)b.y - a.y);
      if (len == 0) continue;
      for (int m = ss.first; m < ss.first + ss.num && convex; m++) {
        if (m == k) continue;
        for (int16_t v : {lv.segs[m].start, lv.segs[m].end}) {
          const Vertex &p = lv.vertexes[v];
          // The limit of 2.5 lies half a unit above the builder's 2. For a seg from (0,0) to
          // (0,10), an end at (-3,5) gives 30 / 10 = 3 and is reported, one at (-2,5) gives 2 and
          // passes.
          if (Cross(a.x, a.y, b.x, b.y, p.x, p.y) / len > 2.5) {
            Error("subsector %zu: not convex (seg %d lies left of seg %d)", i, m, k);
            convex = false;
            break;
          }
        }
      }
    }
  }
  for (size_t k = 0; k < owner.size(); k++)
    if (owner[k] != 1) Error("seg %zu: in %d subsectors", k, owner[k]);
}

// Counts how often each subsector and node is named as a child. One reference for all but the
// root, together with the numbering rule of CheckIndices, means that every chain of parents ends
// at the last node, so the tables form one tree.
void Checker::CheckTree() {
  std::vector<int> ss_refs(lv.ssectors.size(), 0), node_refs(lv.nodes.size(), 0);
  for (const NodeEntry &n : lv.nodes)
    for (uint16_t child : {n.rchild, n.lchild}) {
      if (child & BSP_SSECTOR_BIT)
        ss_refs[child & 0x7fff]++;
      else
        node_refs[child]++;
    }
  // A lone subsector has no parent and would be reported as referenced by 0 nodes;
  // node_refs.back() also needs at least one node.
  if (lv.nodes.empty()) return;
  for (size_t i = 0; i < ss_refs.size(); i++)
    if (ss_refs[i] != 1) Error("subsector %zu: referenced by %d nodes", i, ss_refs[i]);
  for (size_t i = 0; i + 1 < node_refs.size(); i++)
    if (node_refs[i] != 1) Error("node %zu: referenced by %d nodes", i, node_refs[i]);
  if (node_refs.back() != 0) Error("the root (last node) is a child of another node");
}

struct Box {
  // Starts inside out, so the first Add sets all four edges, and adding a Box that is still empty
  // changes nothing.
  int top = -32768, bottom = 32767, left = 32767, right = -32768;
  void Add(const Vertex &v) {
    if (v.y > top) top = v.y;
    if (v.y < bottom) bottom = v.y;
    if (v.x < left) left = v.x;
    if (v.x > right) right = v.x;
  }
  void Add(const Box &b) {
    if (b.top > top) top = b.top;
    if (b.bottom < bottom) bottom = b.bottom;
    if (b.left < left) left = b.left;
    if (b.right > right) right = b.right;
  }
  bool Inside(const int16_t box[4]) const {
    return top <= box[0] && bottom >= box[1] && left >= box[2] && right <= box[3];
  }
};

// Compares each stored box with the real extent of the segs below it. The extents are built from
// seg ends and never from the stored boxes, so a wrong box in a child does not spread to its
// parents. A box larger than needed passes.
void Checker::CheckBoxes() {
  std::vector<Box> extent(lv.nodes.size());
  auto child_extent = [&](uint16_t child) {
    Box b;
    if (child & BSP_SSECTOR_BIT) {
      const SSectorEntry &ss = lv.ssectors[child & 0x7fff];
      for (int k = ss.first; k < ss.first + ss.num; k++) {
        b.Add(lv.vertexes[lv.segs[k].start]);
        b.Add(lv.vertexes[lv.segs[k].end]);
      }
    } else {
      b = extent[child];
    }
    return b;
  };
  // Going up by number works because children come before their parents: extent[child] is already
  // filled when it is read.
  for (size_t i = 0; i < lv.nodes.size(); i++) {
    const NodeEntry &n = lv.nodes[i];
    Box r = child_extent(n.rchild), l = child_extent(n.lchild);
    if (!r.Inside(n.rbox)) Error("node %zu: right box does not hold its child", i);
    if (!l.Inside(n.lbox)) Error("node %zu: left box does not hold its child", i);
    extent[i] = r;
    extent[i].Add(l);
  }
}

// Linedefs by horizontal band and by square cell, so that each sample point
// looks only at the lines that can matter to it.
struct LineIndex {
  static constexpr int kCell = 64;
  int minx, miny, cols, rows;
  std::vector<std::vector<int>> bands, cells;

  LineIndex(const BspLevel &lv, const Box &map) {
    minx = map.left - kCell;
    miny = map.bottom - kCell;
    cols = (map.right - minx) / kCell + 2;
    rows = (map.top - miny) / kCell + 2;
    bands.resize(rows);
    cells.resize((size_t)cols * rows);
    for (size_t i = 0; i < lv.linedefs.size(); i++) {
      const Vertex &a = lv.vertexes[lv.linedefs[i].start], &b = lv.vertexes[lv.linedefs[i].end];
      // The margin of 4 is wider than the 3 units of the closeness test, so a line that near to a
      // point is sure to be listed in the point's cell.
      int x0 = Col(std::min(a.x, b.x) - 4), x1 = Col(std::max(a.x, b.x) + 4);
      int y0 = Row(std::min(a.y, b.y) - 4), y1 = Row(std::max(a.y, b.y) + 4);
      for (int r = y0; r <= y1; r++) {
        bands[r].push_back((int)i);
        for (int c = x0; c <= x1; c++) cells[(size_t)r * cols + c].push_back((int)i);
      }
    }
  }
  int Col(double x) const {
    int c = (int)std::floor((x - minx) / kCell);
    return c < 0 ? 0 : c >= cols ? cols - 1 : c;
  }
  int Row(double y) const {
    int r = (int)std::floor((y - miny) / kCell);
    return r < 0 ? 0 : r >= rows ? rows - 1 : r;
  }
};

void Checker::CheckPointLocation(int spacing) {
  // Without linedefs the map box would stay inside out and give LineIndex negative sizes.
  if (lv.linedefs.empty()) return;
  Box map;
  for (const LineDef &ld : lv.linedefs) {
    map.Add(lv.vertexes[ld.start]);
    map.Add(lv.vertexes[ld.end]);
  }
  LineIndex index(lv, map);
  std::vector<bool> no_area = SectorsWithoutArea();
  std::set<int> slivers;
  // Vertexes have whole coordinates and spacing is a whole number, so the fractions 0.61 and 0.37
  // keep a sample from lying level with a vertex, where a crossing would be ambiguous. spacing
  // must be above 0 for the loops to advance.
  for (double py = map.bottom + 0.61; py < map.top; py += spacing) {
    const std::vector<int> &band = index.bands[index.Row(py)];
    for (double px = map.left + 0.37; px < map.right; px += spacing) {
      // Points close to a line are ambiguous.
      bool near = false;
      for (int i : index.cells[(size_t)index.Row(py) * index.cols + index.Col(px)]) {
        const Vertex &a = lv.vertexes[lv.linedefs[i].start], &b = lv.vertexes[lv.linedefs[i].end];
        double dx = (double)b.x - a.x, dy = (double)b.y - a.y, len2 = dx * dx + dy * dy;
        // t runs from 0 at a to 1 at b and is held to that range, so the distance is to the
        // linedef and not its extension. For (0,0)-(100,0) and the point (130,2), t is cut from
        // 1.3 to 1 and the distance is about 30, not 2.
        double t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0;
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        if (std::hypot(px - (a.x + t * dx), py - (a.y + t * dy)) < 3.0) {
          near = true;
          break;
        }
      }
      if (near) continue;
      // The sector under the point: the side facing it of the nearest
      // linedef to its right. Two lines drawn over each other there (a
      // sector without area) leave it open, and the point is skipped.
      double best_x = 1e9;
      int hit = -1;
      bool doubled = false;
      for (int i : band) {
        const Vertex &a = lv.vertexes[lv.linedefs[i].start], &b = lv.vertexes[lv.linedefs[i].end];
        // Skips lines that do not cross the height of the point. Horizontal lines go too, so the
        // division below never has a zero divisor.
        if ((a.y > py) == (b.y > py)) continue;
        double xi = a.x + (py - a.y) * ((double)b.x - a.x) / ((double)b.y - a.y);
        if (xi <= px) continue;
        // The tie is tested first; otherwise a second line over the same spot could win by
        // rounding alone and hide that the spot is doubled. A truly nearer line clears the mark.
        if (hit >= 0 && std::fabs(xi - best_x) < 1e-6) {
          doubled = true;
        } else if (xi < best_x) {
          best_x = xi;
          hit = i;
          doubled = false;
        }
      }
      if (hit < 0 || doubled) continue;
      const LineDef &ld = lv.linedefs[hit];
      const Vertex &a = lv.vertexes[ld.start], &b = lv.vertexes[ld.end];
      int side = Cross(a.x, a.y, b.x, b.y, px, py) < 0 ? ld.sidedef1 : ld.sidedef2;
      if (side < 0) continue;  // outside the map
      int expected = lv.sidedefs[side].sector;

      // Through the tree as the game walks it: right (front) child when the
      // point is right of the partition. Keep how close the point came to a
      // partition line on the way.
      int ss = 0;
      double closest = 1e9;
      if (!lv.nodes.empty()) {
        uint16_t child = (uint16_t)(lv.nodes.size() - 1);
        while (!(child & BSP_SSECTOR_BIT)) {
          const NodeEntry &n = lv.nodes[child];
          // This is Cross with the sign turned round, so positive means right. For a partition at
          // (0,0) with dx 0 and dy 10, the point (5,5) gives 10 * 5 - 0 * 5 = 50 and goes to
          // rchild.
          double side_of = (double)n.dy * (px - n.x) - (double)n.dx * (py - n.y);
          double len = std::hypot((double)n.dx, (double)n.dy);
          if (len > 0 && std::fabs(side_of) / len < closest) closest = std::fabs(side_of) / len;
          child = side_of > 0 ? n.rchild : n.lchild;
        }
        ss = child & 0x7fff;
      }
      const SSectorEntry &entry = lv.ssectors[ss];
      int found = SectorOfSeg(lv.segs[entry.first]);
      result.points_checked++;
      if (found == expected) continue;
      // A sector drawn only on lines that lie over other lines has no area,
      // so whatever region the tree gives it is taken from a neighbour.
      if (no_area[found]) continue;
      // A partition that passes within 2 units of a seg's end leaves that
      // seg whole, so a region may reach as a thin wedge past a line into
      // the next sector. A point in such a sliver lies close to a partition.
      if (closest < kSliverWidth) {
        slivers.insert(ss);
        continue;
      }
      Error("point (%.2f, %.2f) lies in sector %d but the tree gives subsector %d of sector %d", px, py, expected, ss,
            found);
    }
  }
  result.slivers = (int)slivers.size();
}

// Little-endian reads from a file's bytes.
int32_t Get32(const std::string &data, size_t at) {
  uint32_t v = 0;
  // Starts at the highest byte. The cast to uint8_t stops a char above 127 from spreading its sign
  // bits over the rest. The caller makes sure that four bytes are there.
  for (int i = 3; i >= 0; i--) v = (v << 8) | (uint8_t)data[at + i];
  return (int32_t)v;
}

template <typename T>
void TableOf(const std::string &data, int32_t start, int32_t size, std::vector<T> *table) {
  // A trailing part of a record is dropped: 10 bytes of a 4-byte T give 2 entries. T must be laid
  // out like the lump's records, as the bytes are copied unchanged.
  table->resize((size_t)size / sizeof(T));
  if (!table->empty()) memcpy(table->data(), data.data() + start, table->size() * sizeof(T));
}

}  // namespace

std::string BspCheckResult::Summary() const {
  std::string text;
  for (size_t i = 0; i < errors.size() && i < 10; i++) text += errors[i] + "\n";
  if (errors.size() > 10) text += "... " + std::to_string(errors.size() - 10) + " more\n";
  return text;
}

BspLevel BspLevelFromBuild() {
  BspLevel lv;
  const BspContext &b = bsp_build;
  lv.vertexes.assign(Vertexes, Vertexes + NumVertexes);
  // The builder's vertexes follow the level's own in one list, and the vertex numbers of segs are
  // checked against that joined list.
  lv.vertexes.insert(lv.vertexes.end(), b.vertices.begin(), b.vertices.end());
  lv.linedefs.assign(LineDefs, LineDefs + NumLineDefs);
  lv.sidedefs.assign(SideDefs, SideDefs + NumSideDefs);
  lv.num_sectors = NumSectors;
  lv.segs.assign(b.psegs, b.psegs + b.num_psegs);
  lv.ssectors.assign(b.ssectors, b.ssectors + b.num_ssectors);
  lv.nodes.assign(b.pnodes, b.pnodes + b.num_pnodes);
  return lv;
}

bool ReadBspLevel(const std::string &wad_path, const std::string &marker, BspLevel *level, std::string *why) {
  std::string data = ReadFileBytes(wad_path);
  if (data.size() < 12) {
    *why = wad_path + ": not a WAD file";
    return false;
  }
  int32_t count = Get32(data, 4), dir = Get32(data, 8);
  // The header takes 12 bytes and each directory entry 16: offset, size, then an 8-byte name.
  // Negative values are ruled out before the casts to size_t, where they would turn huge.
  if (dir < 12 || count < 0 || (size_t)dir + 16 * (size_t)count > data.size()) {
    *why = wad_path + ": bad directory";
    return false;
  }
  auto name_at = [&](int n) {
    return std::string(data.data() + dir + 16 * n + 8, strnlen(data.data() + dir + 16 * n + 8, 8));
  };
  int at = -1;
  for (int n = 0; n < count && at < 0; n++)
    if (name_at(n) == marker) at = n;
  if (at < 0) {
    *why = wad_path + ": no level " + marker;
    return false;
  }
  struct Want {
    const char *name;
    // size doubles as a status: -1 is not found, -2 is found but with bad bounds. Both are refused
    // below, while an empty lump of size 0 passes.
    int32_t start = 0, size = -1;
  } want[] = {{"LINEDEFS"}, {"SIDEDEFS"}, {"VERTEXES"}, {"SEGS"}, {"SSECTORS"}, {"NODES"}, {"SECTORS"}};
  // Lump names repeat from level to level, so only the ten entries after the marker are searched,
  // the number of lumps a level has from THINGS to BLOCKMAP.
  for (int n = at + 1; n < count && n <= at + 10; n++)
    for (Want &w : want)
      if (name_at(n) == w.name) {
        w.start = Get32(data, dir + 16 * n);
        w.size = Get32(data, dir + 16 * n + 4);
        if (w.start < 0 || w.size < 0 || (size_t)w.start + w.size > data.size()) w.size = -2;
      }
  for (const Want &w : want)
    if (w.size < 0) {
      *why = wad_path + ": " + marker + " has no usable " + w.name;
      return false;
    }
  TableOf(data, want[0].start, want[0].size, &level->linedefs);
  TableOf(data, want[1].start, want[1].size, &level->sidedefs);
  TableOf(data, want[2].start, want[2].size, &level->vertexes);
  TableOf(data, want[3].start, want[3].size, &level->segs);
  TableOf(data, want[4].start, want[4].size, &level->ssectors);
  TableOf(data, want[5].start, want[5].size, &level->nodes);
  // Only the number of sectors is needed, to range-check the sidedefs; a sector record takes 26
  // bytes.
  level->num_sectors = want[6].size / 26;
  return true;
}

BspCheckResult CheckBsp(const BspLevel &level, int spacing, bool geometry, double seg_slack) {
  Checker c(level);
  c.geometry = geometry;
  c.seg_slack = seg_slack;
  if (level.ssectors.empty()) {
    c.Error("no subsectors");
  } else if (c.CheckIndices()) {
    c.CheckSubsectors();
    c.CheckTree();
    c.CheckBoxes();
    if (geometry) c.CheckPointLocation(spacing);
  }
  if (c.dropped) c.result.errors.push_back("... and " + std::to_string(c.dropped) + " more errors");
  return c.result;
}
