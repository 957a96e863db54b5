// Drawing lines. The level is copied into working tables, the drawing is
// added there (vertices, splits, linedefs), then the areas next to the new
// lines are traced as faces of the planar map and given sectors; only when
// all is known are the tables grown and written back, so that a refusal
// changes nothing and the swapper sees one table at a time.
#include "objects/drawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "level/levels.h"
#include "level/swapmem.h"
#include "objects/objects.h"
#include "core/zel.h"

namespace {

struct Work {
  std::vector<Vertex> v;
  std::vector<LineDef> l;
  std::vector<SideDef> s;
  std::vector<Sector> sec;
  std::vector<char> drawn;  // per linedef: made by this drawing
  size_t oldv = 0, oldl = 0, olds = 0, oldsec = 0;
};

void SetName(char field[8], const char *name) {
  memset(field, 0, 8);
  memcpy(field, name, strnlen(name, 8));
}

bool IsNoTexture(const char field[8]) { return field[0] == '-' && (field[1] == 0); }

bool ValidVertex(const Work &w, int16_t n) { return n >= 0 && size_t(n) < w.v.size(); }
bool ValidSide(const Work &w, int16_t n) { return n >= 0 && size_t(n) < w.s.size(); }

bool UsableLine(const Work &w, size_t l) {
  const LineDef &ld = w.l[l];
  if (!ValidVertex(w, ld.start) || !ValidVertex(w, ld.end)) return false;
  return w.v[ld.start].x != w.v[ld.end].x || w.v[ld.start].y != w.v[ld.end].y;
}

int16_t FindVertex(const Work &w, int16_t x, int16_t y) {
  for (size_t i = 0; i < w.v.size(); i++)
    if (w.v[i].x == x && w.v[i].y == y) return int16_t(i);
  return -1;
}

int16_t AddVertex(Work &w, int16_t x, int16_t y) {
  w.v.push_back(Vertex{x, y});
  return int16_t(w.v.size() - 1);
}

// Distance from (px, py) to the segment a-b, and the parameter of the
// nearest point along it.
double SegmentDistance(double px, double py, const Vertex &a, const Vertex &b, double *t) {
  double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
  double len2 = dx * dx + dy * dy;
  double u = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0;
  u = std::max(0.0, std::min(1.0, u));
  if (t) *t = u;
  double qx = a.x + u * dx - px, qy = a.y + u * dy - py;
  return std::sqrt(qx * qx + qy * qy);
}

// Splits linedef l at vertex m: l keeps its start, a copy (with copies of
// its sidedefs) runs on from m.
void SplitAt(Work &w, size_t l, int16_t m) {
  LineDef half = w.l[l];
  w.l[l].end = m;
  half.start = m;
  if (ValidSide(w, half.sidedef1)) {
    w.s.push_back(w.s[half.sidedef1]);
    half.sidedef1 = int16_t(w.s.size() - 1);
  }
  if (ValidSide(w, half.sidedef2)) {
    w.s.push_back(w.s[half.sidedef2]);
    half.sidedef2 = int16_t(w.s.size() - 1);
  }
  w.l.push_back(half);
  w.drawn.push_back(w.drawn[l]);
}

// A point lies on a linedef when it is within a unit of its inside (its
// ends are vertices, found first).
const double kOnLine = 1.0;

int16_t VertexForPoint(Work &w, DrawPoint p, int *split) {
  int16_t found = FindVertex(w, p.x, p.y);
  if (found >= 0) return found;
  for (size_t l = 0; l < w.l.size(); l++) {
    if (!UsableLine(w, l)) continue;
    double t;
    if (SegmentDistance(p.x, p.y, w.v[w.l[l].start], w.v[w.l[l].end], &t) <= kOnLine && t > 0 && t < 1) {
      int16_t m = AddVertex(w, p.x, p.y);
      SplitAt(w, l, m);
      ++*split;
      return m;
    }
  }
  return AddVertex(w, p.x, p.y);
}

double Orient(const Vertex &a, const Vertex &b, const Vertex &c) {
  return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

bool Connected(const Work &w, int16_t a, int16_t b) {
  for (const LineDef &ld : w.l)
    if ((ld.start == a && ld.end == b) || (ld.start == b && ld.end == a)) return true;
  return false;
}

// Adds the line a-b, stopping at every vertex it passes through and
// splitting every linedef it crosses.
void AddSegment(Work &w, int16_t a, int16_t b, DrawResult *result) {
  if (a == b) return;
  std::vector<std::pair<double, int16_t>> stops;
  const Vertex va = w.v[a], vb = w.v[b];
  for (size_t i = 0; i < w.v.size(); i++) {
    if (int16_t(i) == a || int16_t(i) == b) continue;
    double t;
    if (SegmentDistance(w.v[i].x, w.v[i].y, va, vb, &t) < 0.5 && t > 0 && t < 1) stops.push_back({t, int16_t(i)});
  }
  size_t lines = w.l.size();
  for (size_t l = 0; l < lines; l++) {
    if (!UsableLine(w, l)) continue;
    const Vertex c = w.v[w.l[l].start], d = w.v[w.l[l].end];
    double o1 = Orient(va, vb, c), o2 = Orient(va, vb, d);
    double o3 = Orient(c, d, va), o4 = Orient(c, d, vb);
    if (!((o1 < 0 && o2 > 0) || (o1 > 0 && o2 < 0))) continue;
    if (!((o3 < 0 && o4 > 0) || (o3 > 0 && o4 < 0))) continue;
    double t = o3 / (o3 - o4);
    int16_t x = int16_t(std::lround(va.x + t * (double(vb.x) - va.x)));
    int16_t y = int16_t(std::lround(va.y + t * (double(vb.y) - va.y)));
    int16_t m = FindVertex(w, x, y);
    if (m < 0) m = AddVertex(w, x, y);
    if (m != w.l[l].start && m != w.l[l].end) {
      SplitAt(w, l, m);
      result->split++;
    }
    if (m != a && m != b) stops.push_back({t, m});
  }
  std::sort(stops.begin(), stops.end());
  std::vector<int16_t> chain = {a};
  for (const auto &stop : stops)
    if (std::find(chain.begin(), chain.end(), stop.second) == chain.end()) chain.push_back(stop.second);
  chain.push_back(b);
  for (size_t i = 0; i + 1 < chain.size(); i++) {
    if (chain[i] == chain[i + 1] || Connected(w, chain[i], chain[i + 1])) continue;
    w.l.push_back(LineDef{chain[i], chain[i + 1], 1, 0, 0, -1, -1});
    w.drawn.push_back(1);
    result->linedefs++;
  }
}

// --- Faces ---
//
// A half-edge is a linedef walked one way: 2 l from start to end (its right
// side is sidedef1), 2 l + 1 back (sidedef2). A face is traced with the area
// on the right of its half-edges; it is bounded when that walk goes
// clockwise.

struct Faces {
  std::vector<std::vector<int32_t>> out;  // per vertex: half-edges leaving it
  std::vector<int32_t> face;              // per half-edge: its face, -1 untraced
  std::vector<std::vector<int32_t>> loops;
  std::vector<double> area;  // signed, counter-clockwise positive
};

int16_t Origin(const Work &w, int32_t h) { return h & 1 ? w.l[h >> 1].end : w.l[h >> 1].start; }
int16_t Head(const Work &w, int32_t h) { return h & 1 ? w.l[h >> 1].start : w.l[h >> 1].end; }

double Angle(const Work &w, int16_t from, int16_t to) {
  return std::atan2(double(w.v[to].y) - w.v[from].y, double(w.v[to].x) - w.v[from].x);
}

int32_t NextHalfEdge(const Work &w, const Faces &f, int32_t h) {
  int16_t v = Head(w, h), u = Origin(w, h);
  double back = Angle(w, v, u);
  int32_t best = h ^ 1;
  double bestturn = 10;
  for (int32_t g : f.out[v]) {
    double turn = std::fmod(Angle(w, v, Head(w, g)) - back + 4 * M_PI, 2 * M_PI);
    if (g == (h ^ 1) || turn <= 1e-12) turn = 2 * M_PI;
    if (turn < bestturn) bestturn = turn, best = g;
  }
  return best;
}

void BuildFaces(const Work &w, Faces *f) {
  f->out.assign(w.v.size(), {});
  f->face.assign(w.l.size() * 2, -1);
  for (size_t l = 0; l < w.l.size(); l++) {
    if (!UsableLine(w, l)) continue;
    f->out[w.l[l].start].push_back(int32_t(2 * l));
    f->out[w.l[l].end].push_back(int32_t(2 * l + 1));
  }
}

int32_t TraceFace(const Work &w, Faces *f, int32_t h) {
  if (f->face[h] >= 0) return f->face[h];
  int32_t id = int32_t(f->loops.size());
  std::vector<int32_t> loop;
  size_t limit = w.l.size() * 2 + 2;
  int32_t g = h;
  do {
    loop.push_back(g);
    g = NextHalfEdge(w, *f, g);
  } while (g != h && loop.size() <= limit);
  double area = 0;
  for (int32_t e : loop) {
    const Vertex &a = w.v[Origin(w, e)], &b = w.v[Head(w, e)];
    area += double(a.x) * b.y - double(b.x) * a.y;
  }
  // A walk that never comes back (a damaged level) is treated as open.
  if (g != h) area = 0;
  for (int32_t e : loop)
    if (f->face[e] < 0) f->face[e] = id;
  f->loops.push_back(loop);
  f->area.push_back(area / 2);
  return id;
}

bool Bounded(const Faces &f, int32_t face) { return f.area[face] < -1e-9; }

// A point just to the right of half-edge h, at its middle.
void RightOf(const Work &w, int32_t h, double *x, double *y) {
  const Vertex &a = w.v[Origin(w, h)], &b = w.v[Head(w, h)];
  double dx = double(b.x) - a.x, dy = double(b.y) - a.y, len = std::sqrt(dx * dx + dy * dy);
  const double eps = 1.0 / 64;
  *x = (a.x + b.x) / 2.0 + eps * dy / len;
  *y = (a.y + b.y) / 2.0 - eps * dx / len;
}

bool InsideLoop(const Work &w, const std::vector<int32_t> &loop, double x, double y) {
  bool in = false;
  for (int32_t e : loop) {
    const Vertex &a = w.v[Origin(w, e)], &b = w.v[Head(w, e)];
    if ((a.y > y) != (b.y > y)) {
      double cx = a.x + (y - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y);
      if (cx > x) in = !in;
    }
  }
  return in;
}

int16_t SideDefOf(const Work &w, int32_t h) {
  const LineDef &ld = w.l[h >> 1];
  int16_t sd = h & 1 ? ld.sidedef2 : ld.sidedef1;
  return ValidSide(w, sd) ? sd : int16_t(-1);
}

int16_t SectorOf(const Work &w, int32_t h) {
  int16_t sd = SideDefOf(w, h);
  return sd >= 0 ? w.s[sd].sector : int16_t(-1);
}

// The sector that held (x, y) before the drawing: the side of the first
// linedef with sidedefs that a ray to the east meets.
int16_t OldSectorAt(const Work &w, double x, double y) {
  double best = 1e18;
  int16_t sector = -1;
  for (size_t l = 0; l < w.l.size(); l++) {
    if (w.drawn[l] || !UsableLine(w, l)) continue;
    const LineDef &ld = w.l[l];
    if (!ValidSide(w, ld.sidedef1) && !ValidSide(w, ld.sidedef2)) continue;
    const Vertex &a = w.v[ld.start], &b = w.v[ld.end];
    if ((a.y > y) == (b.y > y)) continue;
    double cx = a.x + (y - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y);
    if (cx <= x || cx >= best) continue;
    best = cx;
    double side = (double(b.x) - a.x) * (y - a.y) - (double(b.y) - a.y) * (x - a.x);
    sector = SectorOf(w, int32_t(2 * l + (side < 0 ? 0 : 1)));
  }
  return sector;
}

// The bounded new face innermost around (x, y) among faces, or -1.
int32_t InnermostFace(const Work &w, const Faces &f, const std::vector<int32_t> &faces, double x, double y) {
  int32_t best = -1;
  for (int32_t face : faces)
    if (InsideLoop(w, f.loops[face], x, y) && (best < 0 || -f.area[face] < -f.area[best])) best = face;
  return best;
}

// The area the most old sides of a face face into, or what held an inside
// point when no old side has a sidedef there.
int16_t PreviousSector(const Work &w, const Faces &f, int32_t face) {
  std::map<int16_t, int> count;
  for (int32_t e : f.loops[face]) {
    int16_t s = SectorOf(w, e);
    if (!w.drawn[e >> 1] && s >= 0) count[s]++;
  }
  if (!count.empty()) {
    auto most =
        std::max_element(count.begin(), count.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    return most->first;
  }
  for (int32_t e : f.loops[face])
    if (w.drawn[e >> 1]) {
      double x, y;
      RightOf(w, e, &x, &y);
      return OldSectorAt(w, x, y);
    }
  return -1;
}

Sector DefaultSector() {
  Sector s{};
  s.floorh = DefaultFloorHeight;
  s.ceilh = DefaultCeilingHeight;
  SetName(s.floort, DefaultFloorTexture);
  SetName(s.ceilt, DefaultCeilingTexture);
  s.light = 255;
  return s;
}

SideDef NewSide(int16_t sector, const char *middle) {
  SideDef s{};
  SetName(s.tex1, "-");
  SetName(s.tex2, "-");
  SetName(s.tex3, middle);
  s.sector = sector;
  return s;
}

// Upper and lower textures where the heights of the two sides differ (a
// side that already has one keeps it).
void TextureSteps(Work &w, const LineDef &ld, const char *wall1, const char *wall2) {
  if (!ValidSide(w, ld.sidedef1) || !ValidSide(w, ld.sidedef2)) return;
  SideDef &a = w.s[ld.sidedef1], &b = w.s[ld.sidedef2];
  if (a.sector < 0 || b.sector < 0 || size_t(a.sector) >= w.sec.size() || size_t(b.sector) >= w.sec.size()) return;
  const Sector &sa = w.sec[a.sector], &sb = w.sec[b.sector];
  if (sa.ceilh > sb.ceilh && IsNoTexture(a.tex1)) SetName(a.tex1, wall1);
  if (sb.ceilh > sa.ceilh && IsNoTexture(b.tex1)) SetName(b.tex1, wall2);
  if (sa.floorh < sb.floorh && IsNoTexture(a.tex2)) SetName(a.tex2, wall1);
  if (sb.floorh < sa.floorh && IsNoTexture(b.tex2)) SetName(b.tex2, wall2);
}

int SideUsers(const Work &w, int16_t sd) {
  int n = 0;
  for (const LineDef &ld : w.l) n += (ld.sidedef1 == sd) + (ld.sidedef2 == sd);
  return n;
}

void FlipLine(LineDef &ld) {
  std::swap(ld.start, ld.end);
  std::swap(ld.sidedef1, ld.sidedef2);
}

// Gives every side the sector of its area: target[h] is the sector for
// half-edge h (-1: none, -2: leave as it is).
void ApplySides(Work &w, const std::vector<int32_t> &target, const std::vector<char> &newsector) {
  char wall[9] = {0};
  memcpy(wall, DefaultWallTexture, 8);
  for (size_t l = 0; l < w.l.size(); l++) {
    int32_t right = target[2 * l], left = target[2 * l + 1];
    if (right == -2 && left == -2) continue;
    LineDef &ld = w.l[l];
    if (w.drawn[l]) {
      if (right < 0 && left >= 0) {
        std::swap(right, left);
        std::swap(ld.start, ld.end);
      } else if (right >= 0 && left >= 0 && !newsector[right] && newsector[left]) {
        // The first sidedef faces the sector the line encloses.
        std::swap(right, left);
        std::swap(ld.start, ld.end);
      }
      if (right < 0) continue;  // a line in the void: no sides yet
      bool two = left >= 0;
      w.s.push_back(NewSide(int16_t(right), two ? "-" : wall));
      ld.sidedef1 = int16_t(w.s.size() - 1);
      if (two) {
        w.s.push_back(NewSide(int16_t(left), "-"));
        ld.sidedef2 = int16_t(w.s.size() - 1);
      }
      ld.flags = two ? 4 : 1;
      TextureSteps(w, ld, wall, wall);
      continue;
    }
    // An existing linedef: change the sector of a side, or add a side.
    bool added = false;
    for (int dir = 0; dir < 2; dir++) {
      int32_t t = dir ? left : right;
      if (t == -2) continue;
      int16_t &sd = dir ? ld.sidedef2 : ld.sidedef1;
      if (ValidSide(w, sd)) {
        if (t >= 0 && w.s[sd].sector != t) {
          if (SideUsers(w, sd) > 1) {  // a shared sidedef: the others keep theirs
            w.s.push_back(w.s[sd]);
            sd = int16_t(w.s.size() - 1);
          }
          w.s[sd].sector = int16_t(t);
        }
      } else if (t >= 0) {
        w.s.push_back(NewSide(int16_t(t), "-"));
        sd = int16_t(w.s.size() - 1);
        added = true;
      }
    }
    if (!added) continue;
    if (!ValidSide(w, ld.sidedef1)) {
      // Only the back had an area: the side becomes the first one.
      FlipLine(ld);
      SetName(w.s[ld.sidedef1].tex3, wall);
      continue;
    }
    if (!ValidSide(w, ld.sidedef2)) {
      SetName(w.s[ld.sidedef1].tex3, wall);
      continue;
    }
    // A wall that now has an area behind it: two-sided, and the wall's own
    // texture goes where a step shows.
    char keep[9] = {0};
    const SideDef &a = w.s[ld.sidedef1], &b = w.s[ld.sidedef2];
    memcpy(keep, !IsNoTexture(a.tex3) && a.tex3[0] ? a.tex3 : !IsNoTexture(b.tex3) && b.tex3[0] ? b.tex3 : wall, 8);
    SetName(w.s[ld.sidedef1].tex3, "-");
    SetName(w.s[ld.sidedef2].tex3, "-");
    ld.flags = int16_t((ld.flags & ~1) | 4);
    TextureSteps(w, ld, keep, keep);
  }
}

// Works out the sector of every side next to the drawing and of the old
// sides whose area the drawing cut; returns the sectors added.
int16_t AssignSectors(Work &w) {
  Faces f;
  BuildFaces(w, &f);
  std::vector<int32_t> target(w.l.size() * 2, -2);
  for (size_t l = 0; l < w.l.size(); l++) {
    if (!w.drawn[l] || !UsableLine(w, l)) continue;
    TraceFace(w, &f, int32_t(2 * l));
    TraceFace(w, &f, int32_t(2 * l + 1));
  }
  // Bounded faces, grouped by the area they were part of.
  std::map<int16_t, std::vector<int32_t>> claims;
  for (size_t face = 0; face < f.loops.size(); face++)
    if (Bounded(f, int32_t(face))) claims[PreviousSector(w, f, int32_t(face))].push_back(int32_t(face));
  std::vector<int32_t> label(f.loops.size(), -1);  // face -> sector
  std::vector<char> newsector;
  auto grow = [&](const Sector &s) {
    w.sec.push_back(s);
    newsector.resize(w.sec.size(), 0);
    newsector.back() = 1;
    return int32_t(w.sec.size() - 1);
  };
  newsector.assign(w.sec.size(), 0);
  for (auto &claim : claims) {
    int16_t prev = claim.first;
    const std::vector<int32_t> &faces = claim.second;
    // Every side of the old area goes to the face it lies in, or stays.
    std::vector<int> held(f.loops.size(), 0);
    std::vector<std::pair<int32_t, int32_t>> moves;  // half-edge, face
    bool outside = false;
    for (size_t h = 0; h < w.l.size() * 2; h++) {
      if (w.drawn[h >> 1] || !UsableLine(w, h >> 1)) continue;
      int16_t s = SectorOf(w, int32_t(h));
      if (prev >= 0 ? s != prev : (s >= 0 || SectorOf(w, int32_t(h ^ 1)) < 0)) continue;
      int32_t face = f.face[h];
      if (face < 0 || std::find(faces.begin(), faces.end(), face) == faces.end()) {
        if (face >= 0 && Bounded(f, face)) {
          if (prev >= 0) outside = true;  // on the boundary of another new area
          continue;
        }
        double x, y;
        RightOf(w, int32_t(h), &x, &y);
        face = InnermostFace(w, f, faces, x, y);
      }
      if (face < 0) {
        if (prev >= 0) outside = true;
        continue;
      }
      held[face]++;
      moves.push_back({int32_t(h), face});
    }
    int32_t keeper = -1;
    if (prev >= 0 && !outside) {
      keeper = faces[0];
      for (int32_t face : faces)
        if (held[face] > held[keeper]) keeper = face;
    }
    for (int32_t face : faces) {
      if (face == keeper)
        label[face] = prev;
      else
        label[face] = grow(prev >= 0 ? w.sec[prev] : DefaultSector());
    }
    for (const auto &m : moves) target[m.first] = label[m.second];
  }
  std::vector<int32_t> all;
  std::vector<int16_t> previous(f.loops.size(), -1);
  for (auto &claim : claims) {
    all.insert(all.end(), claim.second.begin(), claim.second.end());
    for (int32_t face : claim.second) previous[face] = claim.first;
  }
  for (size_t face = 0; face < f.loops.size(); face++) {
    bool bounded = Bounded(f, int32_t(face));
    for (int32_t e : f.loops[face]) {
      if (bounded) {
        // Sides of the area it was part of, and sides that had none, take
        // the new area; sides of other sectors (a damaged level) stay.
        int16_t s = SectorOf(w, e);
        if (w.drawn[e >> 1] || s < 0 || s == previous[face]) target[e] = label[face];
        continue;
      }
      if (!w.drawn[e >> 1]) continue;
      // An open side of a new line: the area around it.
      double x, y;
      RightOf(w, e, &x, &y);
      int32_t inner = InnermostFace(w, f, all, x, y);
      target[e] = inner >= 0 ? label[inner] : OldSectorAt(w, x, y);
    }
  }
  // New lines that no traced face reached (none, but keep them sideless).
  for (size_t l = 0; l < w.l.size(); l++)
    if (w.drawn[l])
      for (int dir = 0; dir < 2; dir++)
        if (target[2 * l + dir] == -2) target[2 * l + dir] = -1;
  ApplySides(w, target, newsector);
  return int16_t(w.sec.size() - w.oldsec);
}

template <typename Record>
void Load(std::vector<Record> &v, const Record *table, int16_t count) {
  v.assign(table, table + std::max<int16_t>(count, 0));
}

// Grows a table to the working table's size and writes it whole.
template <typename Record>
void Store(int16_t kind, const std::vector<Record> &v, Record **table, int16_t *count) {
  while (size_t(*count) < v.size()) InsertObject(kind, -1, 0, 0);
  ObjectsNeeded(kind, 0);
  if (!v.empty()) memcpy(*table, v.data(), v.size() * sizeof(Record));
}

}  // namespace

DrawPoint SnapDrawPoint(int16_t x, int16_t y, int16_t gridx, int16_t gridy, int16_t grid, int16_t reach) {
  ObjectsNeeded(KIND_VERTEX, 0);
  int16_t bestv = -1;
  double bestd = reach;
  for (int16_t i = 0; i < NumVertexes; i++) {
    double dx = double(Vertexes[i].x) - x, dy = double(Vertexes[i].y) - y;
    double d = std::sqrt(dx * dx + dy * dy);
    if (d <= bestd) bestd = d, bestv = i;
  }
  if (bestv >= 0) return DrawPoint{Vertexes[bestv].x, Vertexes[bestv].y};
  ObjectsNeeded(KIND_LINEDEF, KIND_VERTEX, 0);
  int16_t bestl = -1;
  double bestt = 0;
  bestd = reach;
  for (int16_t l = 0; l < NumLineDefs; l++) {
    int16_t s = LineDefs[l].start, e = LineDefs[l].end;
    if (s < 0 || e < 0 || s >= NumVertexes || e >= NumVertexes) continue;
    double t;
    double d = SegmentDistance(x, y, Vertexes[s], Vertexes[e], &t);
    if (d <= bestd && t > 0 && t < 1) bestd = d, bestl = l, bestt = t;
  }
  if (bestl < 0) return DrawPoint{gridx, gridy};
  const Vertex a = Vertexes[LineDefs[bestl].start], b = Vertexes[LineDefs[bestl].end];
  if (grid > 0 && a.x == b.x && gridy > std::min(a.y, b.y) && gridy < std::max(a.y, b.y)) return DrawPoint{a.x, gridy};
  if (grid > 0 && a.y == b.y && gridx > std::min(a.x, b.x) && gridx < std::max(a.x, b.x)) return DrawPoint{gridx, a.y};
  return DrawPoint{int16_t(std::lround(a.x + bestt * (double(b.x) - a.x))),
                   int16_t(std::lround(a.y + bestt * (double(b.y) - a.y)))};
}

bool OnLevelGeometry(DrawPoint p) {
  ObjectsNeeded(KIND_LINEDEF, KIND_VERTEX, 0);
  for (int16_t i = 0; i < NumVertexes; i++)
    if (Vertexes[i].x == p.x && Vertexes[i].y == p.y) return true;
  for (int16_t l = 0; l < NumLineDefs; l++) {
    int16_t s = LineDefs[l].start, e = LineDefs[l].end;
    if (s < 0 || e < 0 || s >= NumVertexes || e >= NumVertexes) continue;
    if (SegmentDistance(p.x, p.y, Vertexes[s], Vertexes[e], nullptr) <= kOnLine) return true;
  }
  return false;
}

bool DrawLines(const std::vector<DrawPoint> &points, DrawResult *result) {
  *result = DrawResult();
  Work w;
  ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, KIND_VERTEX, KIND_SECTOR, 0);
  Load(w.v, Vertexes, NumVertexes);
  Load(w.l, LineDefs, NumLineDefs);
  Load(w.s, SideDefs, NumSideDefs);
  Load(w.sec, Sectors, NumSectors);
  w.oldv = w.v.size(), w.oldl = w.l.size(), w.olds = w.s.size(), w.oldsec = w.sec.size();
  w.drawn.assign(w.l.size(), 0);
  int split = 0;
  std::vector<int16_t> chain;
  for (const DrawPoint &p : points) {
    int16_t v = VertexForPoint(w, p, &split);
    if (chain.empty() || chain.back() != v) chain.push_back(v);
  }
  for (size_t i = 0; i + 1 < chain.size(); i++) AddSegment(w, chain[i], chain[i + 1], result);
  result->split = int16_t(result->split + split);
  result->sectors = AssignSectors(w);
  if (w.v.size() > size_t(kMaxObjectsOfAKind) || w.l.size() > size_t(kMaxObjectsOfAKind) ||
      w.s.size() > size_t(kMaxObjectsOfAKind) || w.sec.size() > size_t(kMaxObjectsOfAKind)) {
    Beep();
    *result = DrawResult();
    return false;
  }
  if (w.v.size() == w.oldv && w.l.size() == w.oldl) return true;  // nothing drawn
  // Sectors before sidedefs and vertices before linedefs: a new record
  // refers to the tables before it.
  Store(KIND_VERTEX, w.v, &Vertexes, &NumVertexes);
  Store(KIND_SECTOR, w.sec, &Sectors, &NumSectors);
  Store(KIND_SIDEDEF, w.s, &SideDefs, &NumSideDefs);
  Store(KIND_LINEDEF, w.l, &LineDefs, &NumLineDefs);
  MadeChanges = 1;
  MadeMapChanges = 1;
  return true;
}
