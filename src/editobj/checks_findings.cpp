// The checks proper: each walks the level tables and returns what it found,
// with the lines its dialog shows. Nothing here draws, asks or changes the
// level, so the editor's checker and zelcheck share every test.
#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_set>
#include <utility>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "editobj/checks.h"
#include "vocab/games.h"
#include "level/levels.h"
#include "core/memory.h"
#include "level/refs.h"
#include "level/swapmem.h"
#include "level/texlists.h"
#include "objects/objects.h"
#include "core/format.h"

namespace {

// Appends one finding with its map point left at 0, 0. A function that uses Add must return
// through WithPoints, which fills the points in.
void Add(CheckFindings *found, int16_t check, int16_t fatal, int16_t objtype, int16_t objnum, std::string prompt1,
         std::string prompt2, int16_t repair = REPAIR_NONE) {
  found->push_back(CheckFinding{check, fatal, objtype, objnum, std::move(prompt1), std::move(prompt2), 0, 0, repair});
}

// The map points are looked up once the walk is over: GetObjectCoords
// declares tables of its own.
CheckFindings WithPoints(CheckFindings found) {
  for (CheckFinding &f : found) GetObjectCoords(f.objtype, f.objnum, &f.x, &f.y);
  return found;
}

// "-" alone in an 8-character name field: no texture.
bool NoTexture(const char name[8]) { return name[0] == '-' && name[1] == '\0'; }

// The sky flat, compared exactly as the game does.
// The literal's NUL is compared too, so that longer names differ.
// NOLINTNEXTLINE(bugprone-not-null-terminated-result)
bool IsSky(const char name[8]) { return strncmp(name, "F_SKY1", 8) == 0; }

// One row per repair. The findings of a repair share its prompts and differ only in the object
// they point at; name is what RepairName returns.
struct RepairStep {
  int16_t objtype;
  const char *prompt1, *prompt2;
  const char *name;
};

// Indexed by REPAIR_*.
const RepairStep RepairSteps[REPAIR_LAST + 1] = {
    {0, nullptr, nullptr, ""},
    {KIND_LINEDEF, "There are multiple LineDefs between the same Vertices",
     "Do you want to delete the redundant LineDefs?", "delete-linedefs"},
    {KIND_LINEDEF, "Some LineDefs have only one side but their Im bit is not set",
     "Do you want to set the 'Impassible' flag?", "set-impassible"},
    {KIND_LINEDEF, "Some LineDefs have only one side but their 2S bit is set",
     "Do you want to clear the 'two-sided' flag?", "clear-two-sided"},
    {KIND_LINEDEF, "Some LineDefs have two sides but their 2S bit is not set",
     "Do you want to set the 'two-sided' flag?", "set-two-sided"},
    {KIND_VERTEX, "Some Vertices are not bound to any LineDef", "Do you want to delete these unused Vertices?",
     "delete-vertices"},
    {KIND_SIDEDEF, "Some SideDefs are not bound to any LineDef", "Do you want to delete these unused SideDefs?",
     "delete-sidedefs"},
    {KIND_SECTOR, "Some Sectors are not bound to any SideDef", "Do you want to delete these unused Sectors?",
     "delete-sectors"},
};

// Linedefs that join the same two vertices, in either direction. Within a
// group, a linedef is redundant when a lower-numbered one kept faces the
// same sectors on the same sides: deleting it changes nothing the game sees.
// One that faces other sectors is kept, and named with the lowest-numbered
// linedef of its group, because deleting it would open those sectors.
struct DuplicateLineDefs {
  // In increasing number, whatever group each linedef came from. The separating pairs stay in the
  // order of their vertex pairs instead.
  std::vector<int16_t> redundant;
  std::vector<std::pair<int16_t, int16_t>> separating;  // (lowest of the group, this one)
};

// Sorts the linedefs by their unordered vertex pair, so that those joining the same vertices lie
// next to each other, then judges each run of equals by itself.
DuplicateLineDefs FindDuplicateLineDefs() {
  ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, 0);
  struct Pair {
    // The two vertices in numeric order, so that direction does not matter: a linedef from 5 to 9
    // and one from 9 to 5 both give lo 5, hi 9.
    int16_t lo, hi, n;
  };
  std::vector<Pair> pairs;
  pairs.reserve(NumLineDefs);
  for (int16_t n = 0; n < NumLineDefs; n++) {
    int16_t a = LineDefs[n].start, b = LineDefs[n].end;
    pairs.push_back(Pair{std::min(a, b), std::max(a, b), n});
  }
  // The linedef number is the last key, so the first entry of each group is its lowest-numbered
  // linedef. The choice of which one to keep rests on this order.
  std::sort(pairs.begin(), pairs.end(), [](const Pair &x, const Pair &y) {
    if (x.lo != y.lo) return x.lo < y.lo;
    if (x.hi != y.hi) return x.hi < y.hi;
    return x.n < y.n;
  });
  // The sectors on the right and the left of linedef n, seen along the
  // direction of linedef k.
  auto faces = [](int16_t n, int16_t k) {
    // Meaningful only for two linedefs of the same group. If linedef 3 runs from 5 to 9 with
    // sector 1 on its right and 2 on its left, and linedef 7 runs from 9 to 5 with 2 and 1, the
    // different start swaps 7's sectors to 1 and 2, and the two agree.
    const LineDef &ld = LineDefs[n];
    int16_t right = SectorOfSideDef(SideDefOrNone(ld.sidedef1)), left = SectorOfSideDef(SideDefOrNone(ld.sidedef2));
    if (ld.start != LineDefs[k].start) std::swap(right, left);
    return std::make_pair(right, left);
  };
  DuplicateLineDefs found;
  for (size_t first = 0; first < pairs.size();) {
    size_t end = first + 1;
    while (end < pairs.size() && pairs[end].lo == pairs[first].lo && pairs[end].hi == pairs[first].hi) end++;
    // The lowest-numbered linedef of a group is kept without a test. A group of one ends here,
    // with nothing redundant and nothing separating.
    std::vector<int16_t> kept = {pairs[first].n};
    for (size_t i = first + 1; i < end; i++) {
      int16_t n = pairs[i].n;
      bool same = false;
      // Compared with each linedef kept so far, not just the first. In a group facing sectors A, B
      // and B, the second is kept and the third is redundant because it matches the second.
      for (int16_t k : kept) same = same || faces(n, k) == faces(k, k);
      if (same) {
        found.redundant.push_back(n);
      } else {
        // From here on, later linedefs of the group are measured against this one too.
        kept.push_back(n);
        found.separating.push_back({pairs[first].n, n});
      }
    }
    first = end;
  }
  // Groups were visited in vertex order, so a redundant linedef 8 may have been found before
  // linedef 4. Sorting restores the increasing order that FindRepairObjects promises.
  std::sort(found.redundant.begin(), found.redundant.end());
  return found;
}

std::vector<int16_t> RedundantLineDefs() { return FindDuplicateLineDefs().redundant; }

// Linedefs whose flags and second side disagree in the way a repair fixes.
std::vector<int16_t> LineDefsByFlags(int16_t repair) {
  ObjectsNeeded(KIND_LINEDEF, 0);
  std::vector<int16_t> chosen;
  for (int16_t n = 0; n < NumLineDefs; n++) {
    const LineDef &ld = LineDefs[n];
    // The second sidedef's number decides how many sides there are; the flags are then held
    // against it, never the other way round.
    bool two_sides = SideDefOrNone(ld.sidedef2) >= 0;
    bool hit = false;
    // Bit 0x0001 is Im and bit 0x0004 is 2S. A one-sided linedef with flags 0x0004 is chosen by
    // both REPAIR_SET_IMPASSIBLE and REPAIR_CLEAR_TWOSIDED; with 0x0005 only by the latter. An
    // unlisted repair number chooses nothing.
    switch (repair) {
      case REPAIR_SET_IMPASSIBLE: hit = !(ld.flags & 0x0001) && !two_sides; break;
      case REPAIR_CLEAR_TWOSIDED: hit = (ld.flags & 0x0004) && !two_sides; break;
      case REPAIR_SET_TWOSIDED: hit = !(ld.flags & 0x0004) && two_sides; break;
    }
    if (hit) chosen.push_back(n);
  }
  return chosen;
}

// Vertices, sidedefs or sectors that nothing refers to.
std::vector<int16_t> UnusedObjects(int16_t objtype) {
  int16_t count = objtype == KIND_VERTEX ? NumVertexes : objtype == KIND_SIDEDEF ? NumSideDefs : NumSectors;
  // One mark per object, set while walking the linedefs; what stays 0 is unused. A count of zero
  // or less gives an empty table.
  std::vector<char> used(count > 0 ? count : 0, 0);
  // Sectors are reached through sidedefs, so that table is needed as well. Vertices and sidedefs
  // are named by the linedef itself.
  if (objtype == KIND_SECTOR)
    ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, 0);
  else
    ObjectsNeeded(KIND_LINEDEF, 0);
  for (int16_t n = 0; n < NumLineDefs; n++) {
    const LineDef &ld = LineDefs[n];
    int16_t refs[2];
    switch (objtype) {
      case KIND_VERTEX: refs[0] = VertexOrNone(ld.start), refs[1] = VertexOrNone(ld.end); break;
      case KIND_SIDEDEF: refs[0] = SideDefOrNone(ld.sidedef1), refs[1] = SideDefOrNone(ld.sidedef2); break;
      // A sector counts as used only through a sidedef that some linedef names. One faced solely
      // by unbound sidedefs is listed too, so deleting those sidedefs first does not change which
      // sectors are found.
      default: refs[0] = SectorOfSideDef(ld.sidedef1), refs[1] = SectorOfSideDef(ld.sidedef2); break;
    }
    for (int16_t r : refs)
      if (r >= 0) used[r] = 1;
  }
  std::vector<int16_t> unused;
  for (int16_t n = 0; n < count; n++)
    if (!used[n]) unused.push_back(n);
  return unused;
}

}  // namespace

int16_t IsTextureNameInList(const char *name, char **list, int16_t count) {
  // Linear although the list is sorted: the lists are short and the names
  // in records need not be terminated.
  for (int16_t n = 0; n < count; n++)
    if (strncasecmp(name, list[n], 8) == 0) return 1;
  return 0;
}

const char *CheckName(int16_t check) {
  switch (check) {
    case CHECK_SECTORS: return "sectors";
    case CHECK_CROSSREFS: return "cross-references";
    case CHECK_TEXTURES: return "textures";
    case CHECK_TEXTURENAMES: return "texture-names";
    case CHECK_TYPES: return "types";
  }
  return "";
}

// The range test comes before the table is indexed, so REPAIR_NONE and numbers beyond the last
// repair give an empty name.
const char *RepairName(int16_t repair) {
  return (repair > REPAIR_NONE && repair <= REPAIR_LAST) ? RepairSteps[repair].name : "";
}

// A sector's outline is closed at a vertex when one of its sides ends there and another starts
// there. The function gathers the sides by sector, marks both facts for each vertex they touch,
// and reports vertices with only one of them.
CheckFindings FindUnclosedSectors() {
  CheckFindings found;
  ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, 0);
  if (NumVertexes <= 0 || NumSectors <= 0) return found;
  // Every side of a linedef as the sector it faces and its two ends, put in
  // sector order once, so that each sector looks only at its own sides.
  struct SideEnds {
    int16_t sector, from, to;
  };
  std::vector<SideEnds> sides;
  sides.reserve((size_t)NumLineDefs * 2);
  for (int16_t n = 0; n < NumLineDefs; n++) {
    const LineDef &ld = LineDefs[n];
    int16_t start = VertexOrNone(ld.start), end = VertexOrNone(ld.end);
    // The vertex numbers index ends below, so a linedef without two existing vertices contributes
    // no sides.
    if (start < 0 || end < 0) continue;
    // The front side runs from start to end and the back side from end to start, so a sector's
    // sides follow its outline in one direction. A linedef with the same sector on both sides adds
    // both directions, which marks each of its ends as started and ended, so it opens nothing.
    int16_t front = SectorOfSideDef(ld.sidedef1), back = SectorOfSideDef(ld.sidedef2);
    if (front >= 0 && front < NumSectors) sides.push_back({front, start, end});
    if (back >= 0 && back < NumSectors) sides.push_back({back, end, start});
  }
  // Sector order makes each sector's sides one run and also sets the order of the findings. A
  // sector that no side faces has no run and gets no finding.
  std::stable_sort(sides.begin(), sides.end(),
                   [](const SideEnds &x, const SideEnds &y) { return x.sector < y.sector; });
  // Bit 1: a side of the sector starts at the vertex; bit 2: one ends there.
  std::vector<uint8_t> ends((size_t)NumVertexes, 0);
  std::vector<int16_t> touched;
  for (size_t first = 0; first < sides.size();) {
    const int16_t s = sides[first].sector;
    size_t last = first;
    touched.clear();
    for (; last < sides.size() && sides[last].sector == s; last++) {
      // Must come before the bits are set: a zero byte means that this sector has not touched the
      // vertex yet.
      for (int16_t v : {sides[last].from, sides[last].to})
        if (!ends[v]) touched.push_back(v);
      ends[sides[last].from] |= 1;
      ends[sides[last].to] |= 2;
    }
    // Reports the open ends of a sector by increasing vertex number rather than in linedef order.
    std::sort(touched.begin(), touched.end());
    // With sides 1 to 2 and 2 to 3 but none from 3 to 1, vertex 1 holds 1 (nothing ends there),
    // vertex 3 holds 2 (nothing starts there), and vertex 2 holds 3 and is passed over.
    for (int16_t v : touched) {
      if (ends[v] == 1)
        Add(&found, CHECK_SECTORS, 0, KIND_VERTEX, v, Format("Sector #%d is not closed!", s),
            Format("There is no SideDef ending at Vertex #%d", v));
      else if (ends[v] == 2)
        Add(&found, CHECK_SECTORS, 0, KIND_VERTEX, v, Format("Sector #%d is not closed!", s),
            Format("There is no SideDef starting at Vertex #%d", v));
    }
    // Clears just the bytes this sector set, so the next sector starts from zeros without a sweep
    // over all vertices.
    for (int16_t v : touched) ends[v] = 0;
    first = last;
  }
  return WithPoints(found);
}

CheckFindings FindBadReferences() {
  CheckFindings found;
  ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, 0);
  // A sidedef shared by several linedefs is told of once.
  std::vector<char> told(NumSideDefs > 0 ? NumSideDefs : 0, 0);
  for (int16_t n = 0; n < NumLineDefs; n++) {
    const LineDef &ld = LineDefs[n];
    // The first test that fails names the fault, so their order matters. With both sidedefs at -1
    // the linedef is reported as having no first sidedef, not as using one twice. A negative
    // second sidedef alone is no fault: the linedef is one-sided.
    std::string bad;
    if (ld.sidedef1 < 0)
      bad = Format("ERROR: LineDef #%d has no first SideDef!", n);
    else if (ld.sidedef1 >= NumSideDefs)
      bad = Format("ERROR: LineDef #%d uses SideDef #%d, which does not exist", n, ld.sidedef1);
    else if (ld.sidedef2 >= NumSideDefs)
      bad = Format("ERROR: LineDef #%d uses SideDef #%d, which does not exist", n, ld.sidedef2);
    else if (ld.sidedef1 == ld.sidedef2)
      bad = Format("ERROR: LineDef #%d uses the same SideDef twice (#%d)", n, ld.sidedef1);
    else if (ld.start == ld.end)
      bad = Format("ERROR: LineDef #%d uses the same Vertex twice (#%d)", n, ld.start);
    if (!bad.empty()) {
      Add(&found, CHECK_CROSSREFS, 1, KIND_LINEDEF, n, bad, "");
      // The loop below indexes told and SideDefs with these sidedef numbers, so a linedef that
      // failed the tests above must not reach it.
      continue;
    }
    // A sidedef facing no sector of the level.
    for (int16_t sd : {ld.sidedef1, ld.sidedef2}) {
      // Skips an absent second side, a sidedef already reported through another linedef, and one
      // whose sector exists.
      if (sd < 0 || told[sd] || SectorOrNone(SideDefs[sd].sector) >= 0) continue;
      told[sd] = 1;
      Add(&found, CHECK_CROSSREFS, 1, KIND_SIDEDEF, sd,
          Format("ERROR: SideDef #%d uses Sector #%d, which does not exist", sd, SideDefs[sd].sector), "");
      // Keeps to one finding per linedef, even when both of its sidedefs face missing sectors.
      break;
    }
  }
  return WithPoints(found);
}

// Collects the object numbers with the walk that suits the repair, then gives each the same
// prompts from RepairSteps. Nothing is repaired here, so the answer holds for the level as it now
// stands.
CheckFindings FindRepairObjects(int16_t repair) {
  CheckFindings found;
  std::vector<int16_t> objects;
  switch (repair) {
    case REPAIR_DELETE_LINEDEFS: objects = RedundantLineDefs(); break;
    case REPAIR_SET_IMPASSIBLE:
    case REPAIR_CLEAR_TWOSIDED:
    case REPAIR_SET_TWOSIDED: objects = LineDefsByFlags(repair); break;
    case REPAIR_DELETE_VERTICES: objects = UnusedObjects(KIND_VERTEX); break;
    case REPAIR_DELETE_SIDEDEFS: objects = UnusedObjects(KIND_SIDEDEF); break;
    case REPAIR_DELETE_SECTORS: objects = UnusedObjects(KIND_SECTOR); break;
    // REPAIR_NONE and unknown numbers leave before RepairSteps is indexed.
    default: return found;
  }
  const RepairStep &step = RepairSteps[repair];
  for (int16_t n : objects) Add(&found, CHECK_CROSSREFS, 0, step.objtype, n, step.prompt1, step.prompt2, repair);
  return WithPoints(found);
}

CheckFindings FindMissingTextures() {
  CheckFindings found;
  const char *careless = "You probaly used a brain-damaged editor to do that...";
  ObjectsNeeded(KIND_SECTOR, 0);
  // The three tests are independent, so one sector can give up to three findings. Equal floor and
  // ceiling heights pass the last one.
  for (int16_t s = 0; s < NumSectors; s++) {
    const Sector &sec = Sectors[s];
    if (NoTexture(sec.ceilt))
      Add(&found, CHECK_TEXTURES, 0, KIND_SECTOR, s, Format("Error: Sector #%d has no ceiling texture", s), careless);
    if (NoTexture(sec.floort))
      Add(&found, CHECK_TEXTURES, 0, KIND_SECTOR, s, Format("Error: Sector #%d has no floor texture", s), careless);
    if (sec.ceilh < sec.floorh)
      Add(&found, CHECK_TEXTURES, 0, KIND_SECTOR, s,
          Format("Error: Sector #%d has its ceiling lower than its floor", s),
          "The textures will never be displayed if you cannot go there");
  }

  ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, KIND_SECTOR, 0);
  for (int16_t n = 0; n < NumLineDefs; n++) {
    int16_t sd1 = SideDefOrNone(LineDefs[n].sidedef1), sd2 = SideDefOrNone(LineDefs[n].sidedef2);
    int16_t s1 = SectorOfSideDef(sd1), s2 = SectorOfSideDef(sd2);
    // A one-sided linedef needs only its normal texture, tex3. A linedef whose first side faces no
    // sector matches neither branch and is passed over.
    if (s1 >= 0 && s2 < 0) {
      if (NoTexture(SideDefs[sd1].tex3))
        Add(&found, CHECK_TEXTURES, 0, KIND_LINEDEF, n, Format("Error in one-sided Linedef #%d:", n),
            Format("SideDef #%d has no normal texture", sd1));
    } else if (s1 >= 0 && s2 >= 0) {
      const Sector &a = Sectors[s1], &b = Sectors[s2];
      const SideDef &first = SideDefs[sd1], &second = SideDefs[sd2];
      // A sky ceiling on either side excuses missing upper textures on both sides; lower textures
      // are still required.
      bool sky = IsSky(a.ceilt) || IsSky(b.ceilt);
      // The upper texture shows from the side with the higher ceiling. With ceilings at 128 and
      // 96, the 32 units between them face the first side, so only the first sidedef needs tex1.
      if (a.ceilh > b.ceilh && NoTexture(first.tex1) && !sky)
        Add(&found, CHECK_TEXTURES, 0, KIND_LINEDEF, n, Format("Error in first SideDef of Linedef #%d:", n),
            Format("SideDef #%d has no upper texture", sd1));
      // Floors work the other way: the side with the lower floor sees the step. With floors at 0
      // and 24, the first sidedef needs tex2.
      if (a.floorh < b.floorh && NoTexture(first.tex2))
        Add(&found, CHECK_TEXTURES, 0, KIND_LINEDEF, n, Format("Error in first SideDef of Linedef #%d:", n),
            Format("SideDef #%d has no lower texture", sd1));
      // The same two tests seen from the second side. The normal texture of a two-sided linedef is
      // not tested, since its opening may be left clear.
      if (b.ceilh > a.ceilh && NoTexture(second.tex1) && !sky)
        Add(&found, CHECK_TEXTURES, 0, KIND_LINEDEF, n, Format("Error in second SideDef of Linedef #%d:", n),
            Format("SideDef #%d has no upper texture", sd2));
      if (b.floorh < a.floorh && NoTexture(second.tex2))
        Add(&found, CHECK_TEXTURES, 0, KIND_LINEDEF, n, Format("Error in second SideDef of Linedef #%d:", n),
            Format("SideDef #%d has no lower texture", sd2));
    }
  }
  return WithPoints(found);
}

namespace {

// A texture name as the lists are searched: up to 8 characters or the first
// NUL, without regard to case.
std::string NameKey(const char *name) {
  std::string key;
  // The cast matters because toupper is undefined for negative values, which a plain char may
  // hold. The bound of 8 matters because a full-length name has no NUL.
  for (int i = 0; i < 8 && name[i]; i++) key += (char)toupper((unsigned char)name[i]);
  return key;
}

// Stores the list names under the same key used for lookup, so a match means what it does in
// IsTextureNameInList. An empty list gives an empty set, and then no name is accepted.
std::unordered_set<std::string> NameSet(char **list, int16_t count) {
  std::unordered_set<std::string> names;
  names.reserve(count > 0 ? (size_t)count : 0);
  for (int16_t n = 0; n < count; n++) names.insert(NameKey(list[n]));
  return names;
}

}  // namespace

CheckFindings FindBadTextureNames() {
  CheckFindings found;
  // Looked up by hash: a large level names thousands of textures.
  const std::unordered_set<std::string> flats = NameSet(FTexture, NumFTexture);
  const std::unordered_set<std::string> walls = NameSet(WTexture, NumWTexture);
  ObjectsNeeded(KIND_SECTOR, 0);
  for (int16_t s = 0; s < NumSectors; s++) {
    const Sector &sec = Sectors[s];
    // The message prints the name with %.8s because the field need not be terminated.
    if (!flats.count(NameKey(sec.ceilt)))
      Add(&found, CHECK_TEXTURENAMES, 0, KIND_SECTOR, s, Format("Invalid ceiling texture in Sector #%d", s),
          Format("The name \"%.8s\" is not a floor/ceiling texture", sec.ceilt));
    if (!flats.count(NameKey(sec.floort)))
      Add(&found, CHECK_TEXTURENAMES, 0, KIND_SECTOR, s, Format("Invalid floor texture in Sector #%d", s),
          Format("The name \"%.8s\" is not a floor/ceiling texture", sec.floort));
  }
  ObjectsNeeded(KIND_SIDEDEF, 0);
  for (int16_t n = 0; n < NumSideDefs; n++) {
    const SideDef &sd = SideDefs[n];
    // The order of this table is the order of a sidedef's findings. The name "-" gets no special
    // treatment: it passes only if WTexture holds it.
    const struct {
      const char *field;
      const char *what;
    } names[3] = {{sd.tex1, "upper"}, {sd.tex2, "lower"}, {sd.tex3, "normal"}};
    for (const auto &t : names)
      if (!walls.count(NameKey(t.field)))
        Add(&found, CHECK_TEXTURENAMES, 0, KIND_SIDEDEF, n, Format("Invalid %s texture in SideDef #%d", t.what, n),
            Format("The name \"%.8s\" is not a wall texture", t.field));
  }
  return WithPoints(found);
}

// The view goes to the higher-numbered linedef of each pair; the group's lowest is only named in
// the text. These are reports with no repair attached.
CheckFindings FindSeparatingDuplicates() {
  CheckFindings found;
  for (const auto &pair : FindDuplicateLineDefs().separating)
    Add(&found, CHECK_CROSSREFS, 0, KIND_LINEDEF, pair.second,
        Format("LineDefs #%d and #%d join the same Vertices", pair.first, pair.second),
        "but face different Sectors: both are kept");
  return WithPoints(found);
}

CheckFindings FindLevelFaults() {
  CheckFindings all = FindBadReferences();
  // The other checks follow references from linedef to sidedef to sector, so their findings would
  // mean little on a level where those are broken.
  if (!all.empty()) return all;
  auto append = [&all](const CheckFindings &more) { all.insert(all.end(), more.begin(), more.end()); };
  append(FindUnclosedSectors());
  append(FindSeparatingDuplicates());
  // Each repair is judged on the unchanged level, as if no earlier one had been accepted. A
  // sidedef used only by a redundant linedef is therefore not listed as unused. A repair added to
  // the enum is picked up here but needs its own row in RepairSteps and a case in
  // FindRepairObjects.
  for (int16_t repair = REPAIR_NONE + 1; repair <= REPAIR_LAST; repair++) append(FindRepairObjects(repair));
  append(FindMissingTextures());
  append(FindBadTextureNames());
  append(FindTypesForGame(Game));
  return all;
}
