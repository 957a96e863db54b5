// The clipboard's copies. Numbers inside a clip are its own, so that a
// paste can renumber everything in one pass into any level.
#include "objects/clipboard.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>

#include "core/zel.h"
#include "gfx/gfx.h"
#include "level/swapmem.h"
#include "objects/objects.h"

namespace {

const char kClipHeader[] = "ZEL clipboard 1";

// The length is bounded because a full field has no terminator. An empty name is written as "-",
// since ClipFromText splits on blanks and an empty word would shift the fields after it.
std::string Name8(const char field[8]) {
  std::string s(field, strnlen(field, 8));
  return s.empty() ? "-" : s;
}

// Only the exact name "-" counts; a field of NULs does not.
bool IsNone(const char field[8]) { return field[0] == '-' && field[1] == 0; }

void SetName(char field[8], const std::string &name) {
  // An 8-character field: NUL-padded, not terminated when full.
  memset(field, 0, 8);
  // Names longer than eight characters are cut.
  std::copy_n(name.begin(), std::min<size_t>(name.size(), 8), field);
}

// Numbers of a kind, each once, in increasing order.
std::vector<int16_t> Sorted(SelPtr list) {
  std::vector<int16_t> out;
  for (; list; list = list->next) out.push_back(list->objnum);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace

// Collects into a local clip and assigns *clip only at the end, so a copy that returns false
// leaves the previous clip as it was.
bool CopyToClip(int16_t kind, SelPtr list, Clip *clip) {
  Clip c;
  c.kind = kind;
  std::vector<int16_t> chosen = Sorted(list);
  if (chosen.empty()) return false;
  ObjectsNeeded(KIND_THING, KIND_LINEDEF, KIND_SIDEDEF, KIND_VERTEX, KIND_SECTOR, 0);
  std::map<int16_t, int16_t> vmap, smap, secmap;
  // Copies a level vertex on first use and returns its clip number from then on, so lines that
  // share a corner still share it: level vertices 40, 12, 40 give 0, 1, 0.
  auto vertex = [&](int16_t v) -> int16_t {
    auto it = vmap.find(v);
    if (it != vmap.end()) return it->second;
    c.vertexes.push_back(Vertexes[v]);
    return vmap[v] = int16_t(c.vertexes.size() - 1);
  };
  // Gives -1 for no sidedef or a number out of range. A sector found in secmap gets its clip
  // number and others get the outside mark, so secmap must be filled before the first call. In a
  // linedef copy it stays empty, and every side is marked outside.
  auto side = [&](int16_t sd) -> int16_t {
    if (sd < 0 || sd >= NumSideDefs) return -1;
    auto it = smap.find(sd);
    if (it != smap.end()) return it->second;
    SideDef s = SideDefs[sd];
    auto sec = secmap.find(s.sector);
    s.sector = sec != secmap.end() ? sec->second : kClipOutsideSector;
    c.sidedefs.push_back(s);
    return smap[sd] = int16_t(c.sidedefs.size() - 1);
  };
  auto line = [&](int16_t l) {
    LineDef ld = LineDefs[l];
    // Tested before vertex() and side() run, so a skipped line leaves no stray records in the
    // clip.
    if (ld.start < 0 || ld.start >= NumVertexes || ld.end < 0 || ld.end >= NumVertexes) return;
    ld.start = vertex(ld.start);
    ld.end = vertex(ld.end);
    ld.sidedef1 = side(ld.sidedef1);
    ld.sidedef2 = side(ld.sidedef2);
    c.linedefs.push_back(ld);
  };
  switch (kind) {
    case KIND_THING:
      for (int16_t n : chosen)
        if (n < NumThings) c.things.push_back(Things[n]);
      break;
    case KIND_VERTEX:
      for (int16_t n : chosen)
        if (n < NumVertexes) vertex(n);
      break;
    case KIND_LINEDEF:
      for (int16_t n : chosen)
        if (n < NumLineDefs) line(n);
      break;
    case KIND_SECTOR: {
      for (int16_t n : chosen)
        if (n < NumSectors) {
          secmap[n] = int16_t(c.sectors.size());
          c.sectors.push_back(Sectors[n]);
        }
      for (int16_t l = 0; l < NumLineDefs; l++) {
        int16_t s1 = LineDefs[l].sidedef1, s2 = LineDefs[l].sidedef2;
        // One side facing a chosen sector is enough. The line is then copied with both sides, and
        // a far side in a sector not chosen gets the outside mark.
        bool borders = (s1 >= 0 && s1 < NumSideDefs && secmap.count(SideDefs[s1].sector)) ||
                       (s2 >= 0 && s2 < NumSideDefs && secmap.count(SideDefs[s2].sector));
        if (borders) line(l);
      }
      break;
    }
    default: return false;
  }
  // The box starts inverted and stays so when nothing was copied, which the minx > maxx test below
  // turns into a refusal.
  int32_t minx = 32767, miny = 32767, maxx = -32768, maxy = -32768;
  auto take = [&](int32_t x, int32_t y) {
    minx = std::min(minx, x), maxx = std::max(maxx, x), miny = std::min(miny, y), maxy = std::max(maxy, y);
  };
  for (const Thing &t : c.things) take(t.xpos, t.ypos);
  for (const Vertex &v : c.vertexes) take(v.x, v.y);
  if (minx > maxx) return false;
  // The middle, on multiples of 8 so that a paste on the grid keeps the
  // copies on it.
  c.refx = int16_t(((minx + maxx) / 2) & ~7);
  // For 10 and 45 the middle is 27 and the reference 24. The mask rounds negative values down too:
  // -27 gives -32.
  c.refy = int16_t(((miny + maxy) / 2) & ~7);
  *clip = c;
  return true;
}

// Adds the records in order of dependence: vertices and sectors before the sidedefs and linedefs
// that refer to them. Clip numbers are used as indexes without a check, so the clip must be
// consistent, as CopyToClip and ClipFromText leave it. Only objects of the clip's own kind go into
// *pasted.
bool PasteClip(const Clip &clip, int16_t x, int16_t y, SelPtr *pasted) {
  *pasted = nullptr;
  if (clip.kind == 0) return false;
  // Room for every kind is tested before the first insert, so a refusal never leaves half a paste
  // behind.
  if (!(RoomForObjects(KIND_THING, int32_t(clip.things.size())) &&
        RoomForObjects(KIND_VERTEX, int32_t(clip.vertexes.size())) &&
        RoomForObjects(KIND_LINEDEF, int32_t(clip.linedefs.size())) &&
        RoomForObjects(KIND_SIDEDEF, int32_t(clip.sidedefs.size())) &&
        RoomForObjects(KIND_SECTOR, int32_t(clip.sectors.size()))))
    return false;
  // The offset from the reference point is worked out in 32 bits: with refx 64 and x 200, a thing
  // at 72 lands at 208.
  int32_t dx = int32_t(x) - clip.refx, dy = int32_t(y) - clip.refy;
  // Looked up before anything is inserted, so that the answer cannot be a sector of this paste.
  int16_t under = GetCurObject(KIND_SECTOR, x, y, x, y);
  for (const Thing &t : clip.things) {
    InsertObject(KIND_THING, -1, ClampToMap(t.xpos + dx), ClampToMap(t.ypos + dy));
    ObjectsNeeded(KIND_THING, 0);
    Thing &n = Things[NumThings - 1];
    n.angle = t.angle, n.type = t.type, n.when = t.when;
    if (clip.kind == KIND_THING) SelectObject(pasted, int16_t(NumThings - 1));
  }
  // Counts before the inserts are the bases for renumbering: with v0 at 120, clip vertex 3 becomes
  // level vertex 123.
  int16_t v0 = NumVertexes, sec0 = NumSectors;
  for (const Vertex &v : clip.vertexes) {
    InsertObject(KIND_VERTEX, -1, 0, 0);
    ObjectsNeeded(KIND_VERTEX, 0);
    Vertexes[NumVertexes - 1] = Vertex{ClampToMap(v.x + dx), ClampToMap(v.y + dy)};
    if (clip.kind == KIND_VERTEX) SelectObject(pasted, int16_t(NumVertexes - 1));
  }
  for (const Sector &s : clip.sectors) {
    InsertObject(KIND_SECTOR, -1, 0, 0);
    ObjectsNeeded(KIND_SECTOR, 0);
    Sectors[NumSectors - 1] = s;
    if (clip.kind == KIND_SECTOR) SelectObject(pasted, int16_t(NumSectors - 1));
  }
  // Sidedefs whose sector stays behind face the sector under the paste, or
  // go when there is none.
  std::vector<int16_t> sidemap(clip.sidedefs.size(), -1);
  for (size_t i = 0; i < clip.sidedefs.size(); i++) {
    SideDef s = clip.sidedefs[i];
    if (s.sector == kClipOutsideSector) {
      // The entry in sidemap stays -1, which the linedefs below read as no side.
      if (under < 0) continue;
      s.sector = under;
    } else {
      s.sector = int16_t(sec0 + s.sector);
    }
    InsertObject(KIND_SIDEDEF, -1, 0, 0);
    ObjectsNeeded(KIND_SIDEDEF, 0);
    SideDefs[NumSideDefs - 1] = s;
    sidemap[i] = int16_t(NumSideDefs - 1);
  }
  for (const LineDef &l : clip.linedefs) {
    LineDef ld = l;
    ld.start = int16_t(v0 + l.start);
    ld.end = int16_t(v0 + l.end);
    ld.sidedef1 = l.sidedef1 >= 0 ? sidemap[l.sidedef1] : int16_t(-1);
    ld.sidedef2 = l.sidedef2 >= 0 ? sidemap[l.sidedef2] : int16_t(-1);
    // Taken from the clip's numbers, since ld may already have lost a side and is swapped next.
    bool had_two = l.sidedef1 >= 0 && l.sidedef2 >= 0;
    // Only the second side is left. Swapping the ends along with the sides makes it the first one
    // while it still faces the same way.
    if (ld.sidedef1 < 0 && ld.sidedef2 >= 0) {
      std::swap(ld.start, ld.end);
      std::swap(ld.sidedef1, ld.sidedef2);
    }
    if (had_two && ld.sidedef2 < 0 && ld.sidedef1 >= 0) {
      // The far side went: a wall now, with a texture where it had none.
      ld.flags = int16_t((ld.flags | 1) & ~4);
      ObjectsNeeded(KIND_SIDEDEF, 0);
      SideDef &s = SideDefs[ld.sidedef1];
      // The wall takes tex1, then tex2, then the default, whichever is first to hold a name. This
      // must come before both are set to "-" below.
      if (IsNone(s.tex3)) {
        if (!IsNone(s.tex1))
          memcpy(s.tex3, s.tex1, 8);
        else if (!IsNone(s.tex2))
          memcpy(s.tex3, s.tex2, 8);
        else
          SetName(s.tex3, DefaultWallTexture);
      }
      SetName(s.tex1, "-");
      SetName(s.tex2, "-");
    }
    InsertObject(KIND_LINEDEF, -1, 0, 0);
    ObjectsNeeded(KIND_LINEDEF, 0);
    LineDefs[NumLineDefs - 1] = ld;
    if (clip.kind == KIND_LINEDEF) SelectObject(pasted, int16_t(NumLineDefs - 1));
  }
  MadeChanges = 1;
  // A clip of things alone sets only MadeChanges.
  if (!clip.vertexes.empty()) MadeMapChanges = 1;
  return true;
}

// One record to a line, its fields separated by blanks. A record's number is not written: it is
// its place among the lines of its kind, so their order must be kept.
std::string ClipToText(const Clip &clip) {
  std::ostringstream o;
  o << kClipHeader << "\nkind " << clip.kind << "\nref " << clip.refx << " " << clip.refy << "\n";
  for (const Thing &t : clip.things)
    o << "thing " << t.xpos << " " << t.ypos << " " << t.angle << " " << t.type << " " << t.when << "\n";
  for (const Vertex &v : clip.vertexes) o << "vertex " << v.x << " " << v.y << "\n";
  for (const LineDef &l : clip.linedefs)
    o << "linedef " << l.start << " " << l.end << " " << l.flags << " " << l.type << " " << l.tag << " " << l.sidedef1
      << " " << l.sidedef2 << "\n";
  for (const SideDef &s : clip.sidedefs)
    o << "sidedef " << s.xoff << " " << s.yoff << " " << Name8(s.tex1) << " " << Name8(s.tex2) << " " << Name8(s.tex3)
      << " " << s.sector << "\n";
  for (const Sector &s : clip.sectors)
    o << "sector " << s.floorh << " " << s.ceilh << " " << Name8(s.floort) << " " << Name8(s.ceilt) << " " << s.light
      << " " << s.special << " " << s.tag << "\n";
  // Lets ClipFromText tell a whole clip from one cut short.
  o << "end\n";
  return o.str();
}

// Reads what ClipToText writes, into a local clip that reaches *clip only after all checks pass.
// Kinds of records may come in any order, because references are checked at the end.
bool ClipFromText(const std::string &text, Clip *clip) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kClipHeader) return false;
  Clip c;
  bool ended = false;
  while (!ended && std::getline(in, line)) {
    std::istringstream f(line);
    std::string word;
    f >> word;
    auto ok = [&f] { return !f.fail(); };
    if (word == "kind") {
      f >> c.kind;
    } else if (word == "ref") {
      f >> c.refx >> c.refy;
    } else if (word == "thing") {
      Thing t;
      f >> t.xpos >> t.ypos >> t.angle >> t.type >> t.when;
      c.things.push_back(t);
    } else if (word == "vertex") {
      Vertex v;
      f >> v.x >> v.y;
      c.vertexes.push_back(v);
    } else if (word == "linedef") {
      LineDef l;
      f >> l.start >> l.end >> l.flags >> l.type >> l.tag >> l.sidedef1 >> l.sidedef2;
      c.linedefs.push_back(l);
    } else if (word == "sidedef") {
      SideDef s;
      std::string t1, t2, t3;
      f >> s.xoff >> s.yoff >> t1 >> t2 >> t3 >> s.sector;
      SetName(s.tex1, t1), SetName(s.tex2, t2), SetName(s.tex3, t3);
      c.sidedefs.push_back(s);
    } else if (word == "sector") {
      Sector s;
      std::string fl, ce;
      f >> s.floorh >> s.ceilh >> fl >> ce >> s.light >> s.special >> s.tag;
      SetName(s.floort, fl), SetName(s.ceilt, ce);
      c.sectors.push_back(s);
    } else if (word == "end") {
      ended = true;
    } else {
      // An unknown word refuses the whole text, and so does an empty line.
      return false;
    }
    // Catches a field that is missing or not a number. The record is already in c by then, but c
    // is dropped. Extra words at the end of a line are ignored.
    if (!ok()) return false;
  }
  if (!ended || (c.kind != KIND_THING && c.kind != KIND_VERTEX && c.kind != KIND_LINEDEF && c.kind != KIND_SECTOR))
    return false;
  // Every number must name a record of the clip.
  int32_t nv = int32_t(c.vertexes.size()), ns = int32_t(c.sidedefs.size()), nsec = int32_t(c.sectors.size());
  // With four vertices, start and end may be 0 to 3. A sidedef may also be -1, for no side.
  // PasteClip relies on this when it indexes sidemap.
  for (const LineDef &l : c.linedefs)
    if (l.start < 0 || l.start >= nv || l.end < 0 || l.end >= nv || l.sidedef1 < -1 || l.sidedef1 >= ns ||
        l.sidedef2 < -1 || l.sidedef2 >= ns)
      return false;
  // The outside mark is let through, as it names no record and PasteClip replaces it.
  for (const SideDef &s : c.sidedefs)
    if (s.sector != kClipOutsideSector && (s.sector < 0 || s.sector >= nsec)) return false;
  *clip = c;
  return true;
}
