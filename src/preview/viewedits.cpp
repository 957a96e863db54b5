/*
 * Turns a ViewHit, the record of what one preview pixel shows, into an edit of the editor's own
 * tables or into text. The RenderWorld is only read, to get from a seg or thing index to a
 * sidedef, linedef, sector or map thing number; new values go to Sectors and SideDefs. An index
 * that fails its range test ends the call with false or an empty text. Edits that go through set
 * MadeChanges, while copying only fills the clipboard that a later paste reads.
 */
#include "preview/viewedits.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "level/levels.h"
#include "vocab/things.h"
#include "wad/wads.h"

namespace {

// The result points into the sidedef itself, so writing through it edits the table. Any part other
// than UPPER or LOWER gives tex3.
char *PartField(SideDef &s, int part) {
  return part == ViewHit::UPPER ? s.tex1 : part == ViewHit::LOWER ? s.tex2 : s.tex3;
}

// The sector beyond a wall hit, or -1.
int BackSector(const RenderWorld &w, const ViewHit &hit) {
  if (hit.kind != ViewHit::WALL || hit.seg < 0) return -1;
  // A one-sided seg has a negative number here, which the caller's range test turns away.
  return w.segs[hit.seg].backsector;
}

// The ninth byte leaves room for a terminator, which a name of full eight characters does not have
// in its field.
std::string Name8(const char *field) {
  char text[9];
  return EntryNameText(field, text);
}

}  // namespace

int HitSidedef(const RenderWorld &w, const ViewHit &hit) {
  if (hit.kind != ViewHit::WALL || hit.seg < 0 || hit.seg >= (int)w.segs.size()) return -1;
  return w.segs[hit.seg].sidedef;
}

int HitLinedef(const RenderWorld &w, const ViewHit &hit) {
  if (hit.kind != ViewHit::WALL || hit.seg < 0 || hit.seg >= (int)w.segs.size()) return -1;
  return w.segs[hit.seg].linedef;
}

bool ChangeHitHeight(const RenderWorld &w, const ViewHit &hit, int delta) {
  int sector = -1;
  bool ceiling = false;
  if (hit.kind == ViewHit::FLOOR || hit.kind == ViewHit::CEILING) {
    sector = hit.sector;
    ceiling = hit.kind == ViewHit::CEILING;
  } else if (hit.kind == ViewHit::WALL && hit.part != ViewHit::MIDDLE) {
    sector = BackSector(w, hit);
    ceiling = hit.part == ViewHit::UPPER;
  }
  // A wall's middle part, a thing and an empty hit all leave sector at -1 and are refused here.
  if (sector < 0 || sector >= NumSectors) return false;
  Sector &s = Sectors[sector];
  int16_t &h = ceiling ? s.ceilh : s.floorh;
  int v = h + delta;
  // Tested before the cast, because 32760 + 16 = 32776 would wrap to -32760 in 16 bits. The height
  // then stays as it was instead of stopping at the limit.
  if (v < -32768 || v > 32767) return false;
  h = (int16_t)v;
  MadeChanges = 1;
  return true;
}

bool ChangeHitLight(const RenderWorld &w, const ViewHit &hit, int delta) {
  int sector = hit.sector;
  // A thing takes its sector from the world's list, whatever hit.sector holds.
  if (hit.kind == ViewHit::THING && hit.thing >= 0) sector = w.things[hit.thing].sector;
  if (sector < 0 || sector >= NumSectors) return false;
  int v = Sectors[sector].light + delta;
  if (v < 0) v = 0;
  if (v > 255) v = 255;
  // The comparison uses the clamped value: 250 + 16 becomes 255 and counts as a change, but a
  // further step up from 255 returns false and leaves MadeChanges alone.
  if (v == Sectors[sector].light) return false;
  Sectors[sector].light = (int16_t)v;
  MadeChanges = 1;
  return true;
}

bool CopyHitTexture(const RenderWorld &w, const ViewHit &hit, ViewClipboard *clip) {
  int sd = HitSidedef(w, hit);
  if (sd >= 0 && sd < NumSideDefs) {
    std::string name = Name8(PartField(SideDefs[sd], hit.part));
    // The name "-" stands for no texture; refusing it keeps the texture copied earlier.
    if (name.empty() || name == "-") return false;
    clip->texture = name;
    return true;
  }
  if ((hit.kind == ViewHit::FLOOR || hit.kind == ViewHit::CEILING) && hit.sector >= 0 && hit.sector < NumSectors) {
    const Sector &s = Sectors[hit.sector];
    clip->flat = Name8(hit.kind == ViewHit::FLOOR ? s.floort : s.ceilt);
    return true;
  }
  return false;
}

bool PasteHitTexture(const RenderWorld &w, const ViewHit &hit, const ViewClipboard &clip) {
  int sd = HitSidedef(w, hit);
  if (sd >= 0 && sd < NumSideDefs) {
    if (clip.texture.empty()) return false;
    SetEntryName(PartField(SideDefs[sd], hit.part), clip.texture.c_str());
    MadeChanges = 1;
    return true;
  }
  if ((hit.kind == ViewHit::FLOOR || hit.kind == ViewHit::CEILING) && hit.sector >= 0 && hit.sector < NumSectors) {
    if (clip.flat.empty()) return false;
    Sector &s = Sectors[hit.sector];
    SetEntryName(hit.kind == ViewHit::FLOOR ? s.floort : s.ceilt, clip.flat.c_str());
    MadeChanges = 1;
    return true;
  }
  return false;
}

// Starting from the wall hit, which keeps its own offset, each pass looks for one wall that begins
// where the current one ends and sets its offset from the current one's.
int AlignHitRun(const RenderWorld &w, const ViewHit &hit, const GameGraphics &g) {
  int ld = HitLinedef(w, hit);
  if (ld < 0) return 0;
  int side = w.segs[hit.seg].side;
  std::string texture = Name8(PartField(SideDefs[w.segs[hit.seg].sidedef], hit.part));
  char field[8];
  SetEntryName(field, texture.c_str());
  int texnum = TextureNumForName(g, field);
  // A texture that is not found, or has index 0, gives width 0, and the offsets then run on
  // without being wrapped.
  int width = texnum > 0 ? g.textures[texnum].width : 0;
  // Each linedef is taken at most once, by either side, so a closed ring of walls ends the run.
  std::vector<bool> seen(NumLineDefs, false);
  int changed = 0;
  // Seen from the front, a wall runs from its first point to its second:
  // for a linedef's second side that is from its end to its start.
  for (int cur = ld, curside = side; changed < NumLineDefs;) {
    seen[cur] = true;
    const LineDef &l = LineDefs[cur];
    int from = curside == 0 ? l.start : l.end, to = curside == 0 ? l.end : l.start;
    const SideDef &s = SideDefs[curside == 0 ? l.sidedef1 : l.sidedef2];
    double length = std::hypot((double)Vertexes[to].x - Vertexes[from].x, (double)Vertexes[to].y - Vertexes[from].y);
    int next = -1, nextside = 0;
    for (int i = 0; i < NumLineDefs && next < 0; i++) {
      if (seen[i]) continue;
      const LineDef &c = LineDefs[i];
      for (int cs = 0; cs < 2; cs++) {
        int sd = cs == 0 ? c.sidedef1 : c.sidedef2;
        int cfrom = cs == 0 ? c.start : c.end;
        // Only a side that starts at the vertex where the current wall ends can follow; among
        // several, the lowest linedef number wins.
        if (sd < 0 || sd >= NumSideDefs || cfrom != to) continue;
        if (Name8(PartField(SideDefs[sd], hit.part)) != texture) continue;
        next = i;
        nextside = cs;
        break;
      }
    }
    if (next < 0) break;
    SideDef &n = SideDefs[nextside == 0 ? LineDefs[next].sidedef1 : LineDefs[next].sidedef2];
    // With offset 48, length 100 and width 64 the next wall gets 148 % 64 = 20. As s is the
    // sidedef set in the pass before, the offsets add up along the run.
    int offset = s.xoff + (int)length;
    if (width > 0) offset %= width;
    n.xoff = (int16_t)offset;
    changed++;
    cur = next;
    curside = nextside;
  }
  if (changed) MadeChanges = 1;
  return changed;
}

std::string DescribeHit(const RenderWorld &w, const ViewHit &hit) {
  char text[120];
  switch (hit.kind) {
    case ViewHit::WALL: {
      int sd = HitSidedef(w, hit), ld = HitLinedef(w, hit);
      if (sd < 0 || sd >= NumSideDefs) return "";
      const char *part = hit.part == ViewHit::UPPER ? "upper" : hit.part == ViewHit::LOWER ? "lower" : "normal";
      snprintf(text, sizeof text, "SideDef %d (LineDef %d) %s texture %s", sd, ld, part,
               Name8(PartField(SideDefs[sd], hit.part)).c_str());
      return text;
    }
    case ViewHit::FLOOR:
    case ViewHit::CEILING: {
      if (hit.sector < 0 || hit.sector >= NumSectors) return "";
      const Sector &s = Sectors[hit.sector];
      bool floor = hit.kind == ViewHit::FLOOR;
      snprintf(text, sizeof text, "Sector %d %s %s at %d, light %d", hit.sector, floor ? "floor" : "ceiling",
               Name8(floor ? s.floort : s.ceilt).c_str(), floor ? s.floorh : s.ceilh, s.light);
      return text;
    }
    case ViewHit::THING: {
      if (hit.thing < 0) return "";
      int n = w.things[hit.thing].mapthing;
      snprintf(text, sizeof text, "Thing %d %s", n, GetThingName(Things[n].type));
      return text;
    }
    default: return "";
  }
}
