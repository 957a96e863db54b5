// Sector constructions: doors, lifts, the staircase check and the vertical
// alignment of wall textures.
#include "objects/sectorops.h"

#include <cstring>
#include <vector>

#include "gfx/menus.h"
#include "level/levels.h"
#include "level/refs.h"
#include "level/swapmem.h"
#include "objects/geometry.h"
#include "objects/objects.h"
#include "core/format.h"
#include "core/zel.h"
#include "wad/wads.h"

namespace {

// Texture names are whole 8-byte fields: "-" is "-" and seven NUL bytes.
bool IsName(const char field[8], const char *name) {
  // An eight-letter name such as BIGDOOR2 fills the field and leaves no terminating NUL, so the
  // comparison covers exactly 8 bytes instead of using a string compare.
  char padded[8] = {};
  strncpy(padded, name, 8);
  return memcmp(field, padded, 8) == 0;
}

void CopyName(char to[8], const char from[8]) { memcpy(to, from, 8); }

void CheckSector(int16_t sector, const char *caller) {
  if (SectorOrNone(sector) < 0) ProgError("BUG: %s called with Sector #%d, which does not exist", caller, sector);
}

// The linedefs around a sector, in number order. A linedef counts as
// two-sided when it has both sidedefs, whatever its flags say; one without a
// first sidedef is in no list.
struct SectorSides {
  std::vector<int16_t> inner;       // two-sided, the sector on the left
  std::vector<int16_t> toflip;      // two-sided, the sector on the right
  std::vector<int16_t> walls;       // one-sided, the sector on the right
  std::vector<int16_t> neighbours;  // other sectors across inner and toflip
};

// Sorts the linedefs by which side faces the sector. One with the sector on both sides enters
// inner and toflip alike, and adds no neighbour.
SectorSides SidesOf(int16_t sector) {
  ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, 0);
  SectorSides sides;
  // Keeps a sector that shares several linedefs with this one from being listed as a neighbour
  // more than once.
  std::vector<char> seen(size_t(NumSectors), 0);
  auto neighbour = [&](int16_t s) {
    if (s < 0 || s == sector || seen[s]) return;
    seen[s] = 1;
    sides.neighbours.push_back(s);
  };
  for (int16_t i = 0; i < NumLineDefs; i++) {
    int16_t sd1 = SideDefOrNone(LineDefs[i].sidedef1), sd2 = SideDefOrNone(LineDefs[i].sidedef2);
    if (sd1 < 0) continue;
    int16_t right = SectorOfSideDef(sd1);
    if (sd2 < 0) {
      if (right == sector) sides.walls.push_back(i);
      continue;
    }
    int16_t left = SectorOfSideDef(sd2);
    if (left == sector) {
      sides.inner.push_back(i);
      neighbour(right);
    }
    if (right == sector) {
      sides.toflip.push_back(i);
      neighbour(left);
    }
  }
  return sides;
}

// Flips the to-flip linedefs with their vertices, so that the sector is on
// their left, and adds them to the inner list (each once).
void FlipIntoInner(SectorSides *sides) {
  SelPtr list = nullptr;
  for (int16_t l : sides->toflip) SelectObject(&list, l);
  FlipLineDefs(list, 1);
  ForgetSelection(&list);
  for (int16_t l : sides->toflip) {
    // A linedef with the sector on both sides is already in inner. Without this search it would be
    // there twice and the callers would edit it twice.
    bool held = false;
    for (int16_t i : sides->inner) held = held || i == l;
    if (!held) sides->inner.push_back(l);
  }
}

void FlipOne(int16_t linedef) {
  SelPtr list = nullptr;
  SelectObject(&list, linedef);
  FlipLineDefs(list, 1);
  ForgetSelection(&list);
}

}  // namespace

void MakeDoorFromSector(int16_t sector) {
  CheckSector(sector, "MakeDoorFromSector");
  SectorSides sides = SidesOf(sector);
  size_t count = sides.inner.size() + sides.toflip.size();
  if (count < 2) {
    Beep();
    Notify(-1, -1, "The door must be connected to two other Sectors.", nullptr);
    return;
  }
  // Like the refusal above, a no returns before anything is flipped, so the level stays unchanged.
  // Expert skips the question.
  if (count > 2 && !Expert &&
      !Confirm(-1, -1, "The door will have more than two sides.", "Do you still want to create it?"))
    return;
  // From here on, sidedef1 of each inner linedef is the side facing away from the door and
  // sidedef2 is the door's own; the texture edits below depend on that.
  FlipIntoInner(&sides);
  ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, 0);
  for (int16_t l : sides.inner) {
    LineDefs[l].type = 1;
    LineDefs[l].flags = 4;
    SideDef &out = SideDefs[LineDefs[l].sidedef1];
    // A name in tex3 moves to tex1 only if tex1 is free, and tex3 is cleared either way. With tex3
    // "STONE" and tex1 "-", the result is tex1 "STONE" and tex3 "-". The default below is used
    // only when both were "-".
    if (!IsName(out.tex3, "-")) {
      if (IsName(out.tex1, "-")) CopyName(out.tex1, out.tex3);
      SetEntryName(out.tex3, "-");
    }
    if (IsName(out.tex1, "-")) SetEntryName(out.tex1, "BIGDOOR2");
    SetEntryName(SideDefs[LineDefs[l].sidedef2].tex3, "-");
  }
  for (int16_t l : sides.walls) {
    LineDefs[l].flags = 0x11;
    SideDef &wall = SideDefs[LineDefs[l].sidedef1];
    if (IsName(wall.tex3, "-")) SetEntryName(wall.tex3, "DOORTRAK");
    SetEntryName(wall.tex1, "-");
    SetEntryName(wall.tex2, "-");
  }
  ObjectsNeeded(KIND_SECTOR, 0);
  // The ceiling comes down to the floor, so the door starts closed: floor 0 and ceiling 128 become
  // 0 and 0.
  Sectors[sector].ceilh = Sectors[sector].floorh;
  MadeChanges = 1;
}

void MakeLiftFromSector(int16_t sector) {
  CheckSector(sector, "MakeLiftFromSector");
  SectorSides sides = SidesOf(sector);
  // Checked before the flip, so a refusal changes nothing. It also guarantees that the height
  // search below sees at least one floor.
  if (sides.neighbours.empty()) {
    Beep();
    Notify(-1, -1, "The lift must be connected to at least one other Sector.", nullptr);
    return;
  }
  FlipIntoInner(&sides);
  int16_t tag = FindFreeTag();
  ObjectsNeeded(KIND_SECTOR, 0);
  // The extremes make the first neighbour set both values. With neighbour floors 0 and 64, a lift
  // at 32 is raised to 64, while one at 96 stays where it is.
  int16_t minh = 32767, maxh = -32768;
  for (int16_t s : sides.neighbours) {
    if (Sectors[s].floorh < minh) minh = Sectors[s].floorh;
    if (Sectors[s].floorh > maxh) maxh = Sectors[s].floorh;
  }
  if (Sectors[sector].floorh < maxh) Sectors[sector].floorh = maxh;
  Sectors[sector].tag = tag;
  int16_t liftfloor = Sectors[sector].floorh;
  for (int16_t l : sides.inner) {
    // Asked for on every turn, since FlipOne at the end of the previous one may have needed other
    // tables.
    ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, KIND_SECTOR, 0);
    LineDefs[l].type = 62;
    LineDefs[l].flags = 4;
    LineDefs[l].tag = tag;
    SideDef &out = SideDefs[LineDefs[l].sidedef1];
    int16_t outer = SectorOrNone(out.sector);
    if (!IsName(out.tex3, "-")) {
      if (IsName(out.tex2, "-")) CopyName(out.tex2, out.tex3);
      SetEntryName(out.tex3, "-");
    }
    if (IsName(out.tex2, "-")) SetEntryName(out.tex2, "SHAWN2");
    SideDef &in = SideDefs[LineDefs[l].sidedef2];
    SetEntryName(in.tex3, "-");
    // The lift's own side needs a tex2 only towards a neighbour above the lowest one. With floors
    // 0 and 64, the side towards 64 gets SHAWN2 if it has none, and the side towards 0 is cleared.
    if (outer >= 0 && minh < Sectors[outer].floorh) {
      if (IsName(in.tex2, "-")) SetEntryName(in.tex2, "SHAWN2");
    } else {
      SetEntryName(in.tex2, "-");
    }
    // liftfloor is the height after any raising. With neighbours at 0 and 64 and the lift at 64,
    // the linedef towards 64 becomes type 88 and is flipped, while the one towards 0 keeps 62. The
    // flip comes last because the edits above count on sidedef1 being the outer side.
    if (outer >= 0 && Sectors[outer].floorh >= liftfloor) {
      LineDefs[l].type = 88;
      FlipOne(l);  // the lift ends up on its right
    }
  }
  ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, 0);
  for (int16_t l : sides.walls) {
    LineDefs[l].flags = 1;
    SideDef &wall = SideDefs[LineDefs[l].sidedef1];
    if (IsName(wall.tex3, "-")) SetEntryName(wall.tex3, DefaultWallTexture);
    SetEntryName(wall.tex1, "-");
    SetEntryName(wall.tex2, "-");
  }
  MadeChanges = 1;
}

namespace {

// A refusal of the staircase, told as the door's and the lift's are.
int16_t RefuseStairs(const char *why) {
  Beep();
  Notify(10, 100, why, nullptr);
  return -1;
}

// StairsStepHeight's result; *step is the height of a step whenever the
// staircase passes the checks.
int16_t CheckStairs(SelPtr list, int16_t *step) {
  CheckObjectList(KIND_SECTOR, list, "MakeStairsFromSectors");
  int32_t n = ListLength(list);
  if (n < 3) return RefuseStairs("You must select at least 3 sectors to create stairs.");
  SelPtr first = list;  // the first selected is the last node
  while (first->next) first = first->next;
  ObjectsNeeded(KIND_SECTOR, 0);
  int16_t high = Sectors[first->objnum].floorh, low = Sectors[list->objnum].floorh;
  if (!(low < high)) return RefuseStairs("The floor of the first sector MUST be HIGHER than the last sector.");
  int32_t d = int32_t(high) - low + 1;
  if (!(n - 2 < d)) return RefuseStairs("Your steps are going nowhere, aborted.");
  *step = int16_t(d / (n - 2));
  if (*step > 20) {
    int16_t yes = Expert || Confirm(10, 100, "Your steps will be TOO tall to walk on. Create Anyway?", nullptr);
    return yes ? yes : int16_t(-1);
  }
  return *step;
}

}  // namespace

int16_t StairsStepHeight(SelPtr list) {
  int16_t step = 0;
  return CheckStairs(list, &step);
}

void MakeStairsFromSectors(SelPtr list) {
  int16_t step = 0;
  if (CheckStairs(list, &step) < 0) return;
  // The staircase is valid: the user is told what it would be.
  Notify(10, 100, Format("Step height: %d", step).c_str(), nullptr);
}

int16_t GetTextureRefHeight(int16_t sidedef) {
  if (SideDefOrNone(sidedef) < 0) return 0;
  ObjectsNeeded(KIND_LINEDEF, 0);
  int16_t other = -1;
  for (int16_t i = 0; i < NumLineDefs; i++) {
    if (LineDefs[i].sidedef1 == sidedef)
      other = LineDefs[i].sidedef2;
    else if (LineDefs[i].sidedef2 == sidedef)
      other = LineDefs[i].sidedef1;
    else
      continue;
    break;
  }
  ObjectsNeeded(KIND_SIDEDEF, KIND_SECTOR, 0);
  int16_t e = SectorOfSideDef(sidedef), f = SectorOfSideDef(other);
  if (e >= 0 && f >= 0 && Sectors[f].ceilh < Sectors[e].ceilh && Sectors[f].ceilh > Sectors[e].floorh) e = f;
  return e < 0 ? int16_t(0) : Sectors[e].ceilh;
}

void AlignTextures(SelPtr *list) {
  if (!*list) return;
  CheckObjectList(KIND_SIDEDEF, *list, "AlignTextures");
  // Taken before the loop, which frees this entry first. The head of the list is the reference, so
  // its own yoff becomes 0.
  int16_t ref = GetTextureRefHeight((*list)->objnum);
  while (*list) {
    int16_t sd = (*list)->objnum;
    // The remainder keeps its sign: with ref 128, a height of 96 gives 32, 160 gives -32, and -72
    // gives 200 % 128 = 72.
    int16_t yoff = int16_t(int16_t(ref - GetTextureRefHeight(sd)) % 128);
    ObjectsNeeded(KIND_SIDEDEF, 0);
    SideDefs[sd].yoff = yoff;
    // Removing the head is what advances the loop and leaves the caller's list empty; sd was
    // copied out because the node is freed here.
    UnSelectObject(list, sd);
  }
  MadeChanges = 1;
}
