// Turning the editor's level into the renderer's world.
#include "preview/world.h"

#include <cstdlib>
#include <cstring>

#include "level/levels.h"
#include "preview/thingspawn.h"
#include "wad/wads.h"

namespace {

// Turns the editor's global level tables into a RenderWorld in fixed-point form, adds the BSP tree
// and places the things. Both builders end in TakeTree, which starts from an empty world, converts
// the map tables first because the segs look up lines and sides, then checks segs, subsectors and
// nodes in that order, each against the ones before. Things come last, since finding their sector
// means walking the finished tree. A non-empty return string is the reason for refusal, and a
// refusal inside TakeTree leaves the world partly filled.
void TakeSectors(RenderWorld *w, GameGraphics &g) {
  // Resizing keeps the sectors already there, so a refresh doesn't lose their lists of things.
  w->sectors.resize(NumSectors);
  for (int i = 0; i < NumSectors; i++) {
    const Sector &s = Sectors[i];
    RSector &r = w->sectors[i];
    r.floorheight = ToFixed(s.floorh);
    r.ceilingheight = ToFixed(s.ceilh);
    r.floorpic = FlatNumForName(g, s.floort);
    r.ceilingpic = FlatNumForName(g, s.ceilt);
    r.lightlevel = s.light;
  }
}

void TakeSides(RenderWorld *w, GameGraphics &g) {
  w->sides.resize(NumSideDefs);
  for (int i = 0; i < NumSideDefs; i++) {
    const SideDef &s = SideDefs[i];
    RSide &r = w->sides[i];
    r.textureoffset = ToFixed(s.xoff);
    r.rowoffset = ToFixed(s.yoff);
    r.toptexture = TextureNumForName(g, s.tex1);
    r.bottomtexture = TextureNumForName(g, s.tex2);
    r.midtexture = TextureNumForName(g, s.tex3);
    // A sidedef facing no sector is drawn as facing sector 0.
    r.sector = s.sector >= 0 && s.sector < NumSectors ? s.sector : 0;
  }
}

// Side numbers are copied unchecked; TakeTree tests them before it uses them as indexes.
void TakeLines(RenderWorld *w) {
  w->vertices.resize(NumVertexes);
  for (int i = 0; i < NumVertexes; i++) w->vertices[i] = RVertex{ToFixed(Vertexes[i].x), ToFixed(Vertexes[i].y)};
  w->lines.resize(NumLineDefs);
  for (int i = 0; i < NumLineDefs; i++) {
    const LineDef &l = LineDefs[i];
    w->lines[i] = RLine{l.start, l.end, l.flags, {l.sidedef1, l.sidedef2}};
  }
}

}  // namespace

// "E2M5" gives SKY2 from its digit, while an episode outside 1 to 4 falls through to SKY1. "MAP"
// is matched in capitals only; MAP11 gives SKY1, MAP12 and MAP20 give SKY2, MAP21 gives SKY3.
std::string SkyTextureName(const char *levelname) {
  if ((levelname[0] == 'E' || levelname[0] == 'e') && levelname[1] >= '1' && levelname[1] <= '4')
    return std::string("SKY") + levelname[1];
  if (strncmp(levelname, "MAP", 3) == 0) {
    int map = atoi(levelname + 3);
    return map < 12 ? "SKY1" : map < 21 ? "SKY2" : "SKY3";
  }
  return "SKY1";
}

// Segs hold their own copies of the sector numbers and things their own z, so neither follows a
// refresh: the first needs a new build, the second SpawnWorldThings.
void RefreshWorldFields(RenderWorld *w, GameGraphics &g) {
  TakeSectors(w, g);
  TakeSides(w, g);
  TakeLines(w);
}

namespace {

// The world from node tables in the lump formats, checked against the map.
std::string TakeTree(RenderWorld *w, GameGraphics &g, const std::vector<Vertex> &vertices,
                     const std::vector<SegEntry> &segs, const std::vector<SSectorEntry> &ssectors,
                     const std::vector<NodeEntry> &nodes, const SpawnOptions &spawn) {
  *w = RenderWorld{};
  RefreshWorldFields(w, g);
  // TakeSides falls back to sector 0, so at least one sector must exist before a side's sector is
  // used as an index.
  if (NumSectors == 0) return "the level has no sectors";
  char levelname[9] = "E1M1";
  if (Level) EntryNameText(Level->dir.name, levelname);
  char sky[9] = {};
  strncpy(sky, SkyTextureName(levelname).c_str(), 8);
  w->skytexture = TextureNumForName(g, sky);

  int numverts = (int)vertices.size();
  int numsegs = (int)segs.size();
  for (const SegEntry &e : segs) {
    int v1 = e.start, v2 = e.end, line = e.linedef, side = e.flip;
    if (v1 < 0 || v1 >= numverts || v2 < 0 || v2 >= numverts || line < 0 || line >= NumLineDefs || side < 0 || side > 1)
      return "the level's segs do not fit its map";
    const RLine &l = w->lines[line];
    int sidedef = l.side[side];
    if (sidedef < 0 || sidedef >= NumSideDefs) return "the level's segs do not fit its map";
    RSeg s;
    s.v1 = RVertex{ToFixed(vertices[v1].x), ToFixed(vertices[v1].y)};
    s.v2 = RVertex{ToFixed(vertices[v2].x), ToFixed(vertices[v2].y)};
    // The 16-bit angle moves to the top half of a 32-bit one: 0x4000, a quarter turn, becomes
    // 0x40000000.
    s.angle = (angle_t)e.angle << 16;
    s.offset = ToFixed(e.dist);
    s.sidedef = sidedef;
    s.linedef = line;
    s.side = side;
    s.frontsector = w->sides[sidedef].sector;
    s.backsector = -1;
    // A line flagged two-sided but lacking a valid opposite side keeps -1 and so counts as
    // one-sided.
    if (l.flags & ML_TWOSIDED) {
      int other = l.side[side ^ 1];
      if (other >= 0 && other < NumSideDefs) s.backsector = w->sides[other].sector;
    }
    w->segs.push_back(s);
  }
  int numss = (int)ssectors.size();
  for (const SSectorEntry &e : ssectors) {
    int count = (uint16_t)e.num, first = (uint16_t)e.first;
    // An empty subsector is refused because its sector is read from its first seg just below.
    if (count <= 0 || first + count > numsegs) return "the level's subsectors do not fit its segs";
    w->subsectors.push_back(RSubsector{count, first, w->segs[first].frontsector});
  }
  for (size_t i = 0; i < nodes.size(); i++) {
    const NodeEntry &e = nodes[i];
    RNode n;
    n.x = ToFixed(e.x);
    n.y = ToFixed(e.y);
    n.dx = ToFixed(e.dx);
    n.dy = ToFixed(e.dy);
    for (int k = 0; k < 4; k++) {
      n.bbox[0][k] = ToFixed(e.rbox[k]);
      n.bbox[1][k] = ToFixed(e.lbox[k]);
    }
    // Index 0 is right and 1 is left, as in bbox, so the result of PointOnNodeSide picks the child
    // directly.
    n.children[0] = e.rchild;
    n.children[1] = e.lchild;
    for (int j = 0; j < 2; j++) {
      // The top bit marks a subsector: 0x8005 is subsector 5, 0x0005 is node 5.
      bool sub = n.children[j] & NF_SUBSECTOR;
      int num = n.children[j] & ~NF_SUBSECTOR;
      // Children must come before their parent, so that the walk ends.
      if (sub ? num >= numss : num >= (int)i) return "the level's nodes do not fit its subsectors";
    }
    w->nodes.push_back(n);
  }
  if (numss == 0) return "the level has no subsectors";
  // A single subsector needs no partition; PointInSubsector then answers 0 without a walk.
  if (nodes.empty() && numss != 1) return "the level has no nodes";
  SpawnWorldThings(w, g, spawn);
  return "";
}

// Copies the lump's bytes straight into records, so Record must match the lump's layout exactly.
// Bytes left over after the last whole record are dropped.
template <typename Record>
std::vector<Record> LumpRecords(MasterDirectory *lump) {
  std::shared_ptr<LumpData> d = ReadLumpData(lump);
  std::vector<Record> records((size_t)d->size / sizeof(Record));
  if (!records.empty()) memcpy(records.data(), d->bytes.data(), records.size() * sizeof(Record));
  return records;
}

}  // namespace

std::string BuildWorldFromLumps(RenderWorld *w, GameGraphics &g, const SpawnOptions &spawn) {
  MasterDirectory *vl = LevelLump(LUMP_VERTEXES), *sl = LevelLump(LUMP_SEGS);
  MasterDirectory *ssl = LevelLump(LUMP_SSECTORS), *nl = LevelLump(LUMP_NODES);
  if (!vl || !sl || !ssl || !nl) return "the level has no nodes";
  return TakeTree(w, g, LumpRecords<Vertex>(vl), LumpRecords<SegEntry>(sl), LumpRecords<SSectorEntry>(ssl),
                  LumpRecords<NodeEntry>(nl), spawn);
}

std::string BuildWorldFromTree(RenderWorld *w, GameGraphics &g, const BspTree &tree, const SpawnOptions &spawn) {
  return TakeTree(w, g, tree.vertices, tree.segs, tree.ssectors, tree.nodes, spawn);
}

int PointOnNodeSide(fixed_t x, fixed_t y, const RNode &node) {
  // Vertical partition: only x matters, and the sign of dy tells which way it runs. With dy > 0, a
  // point at a smaller x is on the left, 1.
  if (!node.dx) return x <= node.x ? node.dy > 0 : node.dy < 0;
  if (!node.dy) return y <= node.y ? node.dx < 0 : node.dx > 0;
  fixed_t dx = x - node.x, dy = y - node.y;
  // Signs alone decide when they differ: no multiplication needed.
  if ((node.dy ^ node.dx ^ dx ^ dy) & 0x80000000) return ((node.dy ^ dx) & 0x80000000) ? 1 : 0;
  // Compares the two halves of a cross product; dropping the partition's fraction bits first keeps
  // the products small. For a partition (64, 64) and a point offset (10, 20), left is 640 and
  // right is 1280, so the answer is 1. A tie also gives 1.
  fixed_t left = FixedMul(node.dy >> FRACBITS, dx);
  fixed_t right = FixedMul(dy, node.dx >> FRACBITS);
  return right < left ? 0 : 1;
}

int PointInSubsector(const RenderWorld &w, fixed_t x, fixed_t y) {
  if (w.nodes.empty()) return 0;
  // The root is the last node, as children come before their parents.
  int nodenum = (int)w.nodes.size() - 1;
  while (!(nodenum & NF_SUBSECTOR)) {
    const RNode &n = w.nodes[nodenum];
    nodenum = n.children[PointOnNodeSide(x, y, n)];
  }
  return nodenum & ~NF_SUBSECTOR;
}

void SpawnWorldThings(RenderWorld *w, const GameGraphics &g, const SpawnOptions &spawn) {
  // Both the things and the sectors' indexes into them are cleared, so that placing again leaves
  // no duplicates or stale indexes.
  w->things.clear();
  for (RSector &s : w->sectors) s.things.clear();
  if (w->subsectors.empty()) return;
  for (int i = 0; i < NumThings; i++) {
    const Thing &t = Things[i];
    if (t.when & 16) continue;  // multi-player only
    if (!(t.when & spawn.skillbit)) continue;
    const ThingSpawnInfo *info = FindThingSpawn(t.type);
    if (!info) continue;
    if (info->monster && !spawn.monsters) continue;
    if (!SpriteFrames(g, info->sprite)) continue;
    RThing r;
    r.x = ToFixed(t.xpos);
    r.y = ToFixed(t.ypos);
    r.sector = w->subsectors[PointInSubsector(*w, r.x, r.y)].sector;
    const RSector &sec = w->sectors[r.sector];
    // A hanging thing has its top at the ceiling: ceiling 128 and height 64 give z 64.
    r.z = info->ceiling ? sec.ceilingheight - ToFixed(info->height) : sec.floorheight;
    // Integer division rounds down to a multiple of 45 degrees: 100 / 45 is 2, so the thing faces
    // 90.
    r.angle = ANG45 * (angle_t)(t.angle / 45);
    r.sprite = info->sprite;
    // Frame 'C' is stored as 2, or as 0x8002 when bright.
    r.frame = (info->frame - 'A') | (info->bright ? FF_FULLBRIGHT : 0);
    r.shadow = info->shadow;
    r.mapthing = i;
    // Must run before the push_back, while the size is still the index the new thing will get.
    // Inserting at the front turns {4} into {7, 4} when thing 7 follows.
    w->sectors[r.sector].things.insert(w->sectors[r.sector].things.begin(), (int)w->things.size());
    w->things.push_back(r);
  }
}
