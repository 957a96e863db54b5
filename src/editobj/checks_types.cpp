// The type check: what the vocabulary cannot name, and DOOM II's things in a
// level of the first game, which that game lacks.
#include "editobj/checks.h"
#include "core/format.h"
#include "level/levels.h"
#include "level/swapmem.h"
#include "objects/objects.h"
#include "vocab/extended.h"
#include "vocab/names.h"
#include "vocab/things.h"
#include "wad/levelnames.h"

namespace {

void Add(CheckFindings *found, int16_t objtype, int16_t objnum, std::string prompt1, std::string prompt2) {
  CheckFinding f{CHECK_TYPES, 0, objtype, objnum, std::move(prompt1), std::move(prompt2), 0, 0, REPAIR_NONE};
  GetObjectCoords(f.objtype, f.objnum, &f.x, &f.y);
  found->push_back(f);
}

}  // namespace

CheckFindings FindUnknownTypes() {
  CheckFindings found;
  bool doom_level = Level && IsEpisodeMarkerName(Level->dir.name);
  ObjectsNeeded(KIND_THING, 0);
  for (int16_t n = 0; n < NumThings; n++) {
    int16_t type = Things[n].type;
    if (!IsKnownThingType(type))
      Add(&found, KIND_THING, n, Format("Thing #%d has an unknown type (%d)", n, type),
          "The editor cannot tell what it is");
    else if (doom_level && IsDoom2OnlyThing(type))
      Add(&found, KIND_THING, n, Format("Thing #%d (%s) is a DOOM II thing", n, GetThingName(type)),
          "DOOM has no such thing: it is not in the game");
  }
  ObjectsNeeded(KIND_LINEDEF, 0);
  for (int16_t n = 0; n < NumLineDefs; n++) {
    int16_t type = LineDefs[n].type;
    // Boom's and MBF21's types are known to their own tables.
    if (!IsKnownLineDefType(type) && LineDefTypeStandard(type) == STANDARD_DOOM)
      Add(&found, KIND_LINEDEF, n, Format("LineDef #%d has an unknown type (%u)", n, (unsigned)(uint16_t)type),
          "The editor cannot tell what it does");
  }
  ObjectsNeeded(KIND_SECTOR, 0);
  for (int16_t n = 0; n < NumSectors; n++) {
    int16_t type = Sectors[n].special;
    if (!IsKnownSectorType(type) && SectorTypeStandard(type) == STANDARD_DOOM)
      Add(&found, KIND_SECTOR, n, Format("Sector #%d has an unknown type (%d)", n, type),
          "The editor cannot tell what it does");
  }
  return found;
}
