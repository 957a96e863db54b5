// The types check: numbers no table knows, numbers and flag bits that only
// a later game than the level's defines, so that a level is played with an
// engine that understands it, and DOOM II's things in a DOOM level.
#include <string>

#include "core/format.h"
#include "editobj/checks.h"
#include "level/levels.h"
#include "level/swapmem.h"
#include "objects/objects.h"
#include "vocab/extended.h"
#include "vocab/games.h"
#include "vocab/names.h"
#include "vocab/things.h"
#include "wad/levelnames.h"

namespace {

// The engine a standard's types need.
const char *EngineFor(int16_t standard) {
  return standard == STANDARD_MBF21 ? "play it with an MBF21 engine" : "play it with a Boom engine";
}

void Warn(CheckFindings *found, int16_t objtype, int16_t objnum, std::string prompt1, std::string prompt2) {
  CheckFinding f{CHECK_TYPES, 0, objtype, objnum, std::move(prompt1), std::move(prompt2), 0, 0, REPAIR_NONE};
  GetObjectCoords(objtype, objnum, &f.x, &f.y);
  found->push_back(f);
}

// One finding for a type: unknown, beyond every game, or beyond this one.
void JudgeType(CheckFindings *found, int16_t game, int16_t objtype, int16_t objnum, const char *kind, int16_t type,
               bool known, int16_t standard) {
  if (!known) {
    Warn(found, objtype, objnum, Format("%s #%d has an unknown type (%d)", kind, objnum, type), "");
  } else if (standard == STANDARD_OTHER) {
    Warn(found, objtype, objnum,
         Format("%s #%d uses type %d, which no game the editor knows defines:", kind, objnum, type),
         "Boom and MBF21 engines ignore it");
  } else if (!GamePlays(game, standard)) {
    Warn(found, objtype, objnum,
         Format("%s #%d uses type %d, which %s does not define:", kind, objnum, type, GetGameTitle(game)),
         EngineFor(standard));
  }
}

// One finding for each named bit of a later standard than the game's.
void JudgeFlags(CheckFindings *found, int16_t game, int16_t objtype, int16_t objnum, const char *kind, int16_t flags,
                const ExtendedFlag *bits, int16_t count) {
  for (int16_t k = 0; k < count; k++)
    if ((flags & bits[k].bit) && !GamePlays(game, bits[k].standard))
      Warn(found, objtype, objnum,
           Format("%s #%d uses the flag \"%s\" (0x%04X), which %s does not define:", kind, objnum, bits[k].name,
                  bits[k].bit, GetGameTitle(game)),
           EngineFor(bits[k].standard));
}

}  // namespace

CheckFindings FindTypesForGame(int16_t game) {
  CheckFindings found;
  int16_t count;
  ObjectsNeeded(KIND_LINEDEF, 0);
  const ExtendedFlag *line_bits = GetExtendedLineDefFlags(&count);
  for (int16_t n = 0; n < NumLineDefs; n++) {
    const LineDef ld = LineDefs[n];
    JudgeType(&found, game, KIND_LINEDEF, n, "LineDef", ld.type, IsKnownLineDefType(ld.type),
              LineDefTypeStandard(ld.type));
    JudgeFlags(&found, game, KIND_LINEDEF, n, "LineDef", ld.flags, line_bits, count);
    // Finding the object's point may have swapped the table out.
    ObjectsNeeded(KIND_LINEDEF, 0);
  }
  ObjectsNeeded(KIND_SECTOR, 0);
  for (int16_t n = 0; n < NumSectors; n++) {
    int16_t special = Sectors[n].special;
    JudgeType(&found, game, KIND_SECTOR, n, "Sector", special, IsKnownSectorType(special), SectorTypeStandard(special));
    ObjectsNeeded(KIND_SECTOR, 0);
  }
  ObjectsNeeded(KIND_THING, 0);
  const ExtendedFlag *thing_bits = GetExtendedThingFlags(&count);
  // DOOM II's things are missing from the first game's main WAD.
  bool doom_level = Level && IsEpisodeMarkerName(Level->dir.name);
  for (int16_t n = 0; n < NumThings; n++) {
    int16_t type = Things[n].type;
    if (!IsKnownThingType(type))
      Warn(&found, KIND_THING, n, Format("Thing #%d has an unknown type (%d)", n, type), "");
    else if (doom_level && IsDoom2OnlyThing(type))
      Warn(&found, KIND_THING, n, Format("Thing #%d (%s) is a DOOM II thing", n, GetThingName(type)),
           "DOOM has no such thing: it is not in the game");
    ObjectsNeeded(KIND_THING, 0);
    int16_t standard = ThingTypeStandard(type);
    if (standard != STANDARD_DOOM) JudgeType(&found, game, KIND_THING, n, "Thing", type, true, standard);
    ObjectsNeeded(KIND_THING, 0);
    JudgeFlags(&found, game, KIND_THING, n, "Thing", Things[n].when, thing_bits, count);
    ObjectsNeeded(KIND_THING, 0);
  }
  return found;
}
