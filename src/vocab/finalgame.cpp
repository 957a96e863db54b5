// The final games' additional linedef and sector types as data, one row each.
#include "vocab/finalgame.h"

namespace {

// Describes linedef and sector types as constant rows and finds a row by its type number. Both
// lookups walk their table from the top and hand back a pointer into it, so nothing is copied or
// allocated and a result stays valid while the program runs. The linedef table can also be fetched
// whole with its length, while the sector table is reached only through its lookup. The two number
// spaces are separate: 17 is blinking lights for a linedef and random flicker for a sector.
const FinalLineDefType kLineDefTypes[] = {
    {4, "W1 Door", "W1 Open door (closes after 5 seconds)", LDGROUP_DOORS},
    {6, "W1 Fast crushing", "W1 Start crushing ceiling (Fast)", LDGROUP_LIFTS},
    {12, "W1 Lights up N", "W1 Light level goes to maximum Ne. light level", LDGROUP_SPECIAL},
    {15, "S1 Raise floor24", "S1 Raise floor up 24 and match Ne. texture", LDGROUP_FLOORS},
    {17, "W1 Blink lights", "W1 Light starts blinking every second", LDGROUP_SPECIAL},
    {24, "G1 Raise floor C", "G1 Raise floor to match Ne. ceiling, when shot", LDGROUP_FLOORS},
    {25, "W1 Crushing ceil", "W1 Start crushing ceiling (Slow)", LDGROUP_LIFTS},
    {43, "SR Lower ceiling", "SR Lower ceiling to floor", LDGROUP_CEILINGS},
    {45, "SR Lower floor N", "SR Lower floor to match Ne. floor", LDGROUP_FLOORS},
    {47, "G1 Raise floor T", "G1 Raise floor to next Ne. floor, match texture, when shot", LDGROUP_FLOORS},
    {49, "S1 Crushing ceil", "S1 Lower ceiling to 8 above floor and keep crushing", LDGROUP_CEILINGS},
    {50, "S1 Close door", "S1 Close door", LDGROUP_DOORS},
    {53, "W1 Moving floor", "W1 Start moving floor (up/down every 5 seconds)", LDGROUP_LIFTS},
    {54, "W1 Stop moving f", "W1 Stop moving floor", LDGROUP_LIFTS},
    {55, "S1 Raise floor<C", "S1 Raise floor to 8 below Ne. ceiling and crush", LDGROUP_FLOORS},
    {57, "W1 Stop crushing", "W1 Stop crushing ceiling", LDGROUP_LIFTS},
    {60, "SR Lower floor<?", "SR Lower floor to match lowest Ne. floor", LDGROUP_FLOORS},
    {64, "SR Raise floor C", "SR Raise floor to match Ne. ceiling", LDGROUP_FLOORS},
    {65, "SR Raise floor<C", "SR Raise floor to 8 below Ne. ceiling and crush", LDGROUP_FLOORS},
    {66, "SR Raise floor24", "SR Raise floor up 24 and match Ne. texture", LDGROUP_FLOORS},
    {67, "SR Raise floor32", "SR Raise floor up 32 and match Ne. texture", LDGROUP_FLOORS},
    {68, "SR Raise floor T", "SR Raise floor to next Ne. floor and match texture", LDGROUP_FLOORS},
    {69, "SR Raise floor N", "SR Raise floor to match next higher Ne. floor", LDGROUP_FLOORS},
    {71, "S1 Lower floor >", "S1 Lower floor to 8 above Ne. floor", LDGROUP_FLOORS},
    {72, "WR Lower ceil. >", "WR Lower ceiling to 8 above floor", LDGROUP_CEILINGS},
    {79, "WR Lights out!", "WR Light level goes to 35", LDGROUP_SPECIAL},
    {81, "WR Lights on!", "WR Light level goes to 255", LDGROUP_SPECIAL},
    {83, "WR Lower floor N", "WR Lower floor to match highest Ne. floor", LDGROUP_FLOORS},
    {84, "WR Lower floor T", "WR Lower floor to lowest Ne. floor, match texture and type", LDGROUP_FLOORS},
    {92, "WR Raise floor24", "WR Raise floor up 24", LDGROUP_FLOORS},
    {93, "WR Raise floor>T", "WR Raise floor up 24 and match Ne. texture and type", LDGROUP_FLOORS},
    {94, "WR Raise floor<C", "WR Raise floor to 8 below Ne. ceiling and crush", LDGROUP_FLOORS},
    {95, "WR Raise floor T", "WR Raise floor to next Ne. floor, match texture and type", LDGROUP_FLOORS},
    {96, "WR Raise floor>?", "WR Raise floor by the shortest lower texture", LDGROUP_FLOORS},
    {99, "SR Blue fast O", "SR Open door fast (stays open), Blue key", LDGROUP_DOORS},
    {100, "W1 Fast stairs", "W1 Raise stairs fast (steps of 16)", LDGROUP_LIFTS},
    {101, "S1 Raise floor C", "S1 Raise floor to match Ne. ceiling", LDGROUP_FLOORS},
    {105, "WR Fast door", "WR Open door fast (closes after 5 seconds)", LDGROUP_DOORS},
    {106, "WR Fast door (O)", "WR Open door fast (stays open)", LDGROUP_DOORS},
    {107, "WR Fast close", "WR Close door fast", LDGROUP_DOORS},
    {108, "W1 Fast door", "W1 Open door fast (closes after 5 seconds)", LDGROUP_DOORS},
    {109, "W1 Fast door (O)", "W1 Open door fast (stays open)", LDGROUP_DOORS},
    {110, "W1 Fast close", "W1 Close door fast", LDGROUP_DOORS},
    {111, "S1 Fast door", "S1 Open door fast (closes after 5 seconds)", LDGROUP_DOORS},
    {112, "S1 Fast door (O)", "S1 Open door fast (stays open)", LDGROUP_DOORS},
    {113, "S1 Fast close", "S1 Close door fast", LDGROUP_DOORS},
    {114, "SR Fast door", "SR Open door fast (closes after 5 seconds)", LDGROUP_DOORS},
    {115, "SR Fast door (O)", "SR Open door fast (stays open)", LDGROUP_DOORS},
    {116, "SR Fast close", "SR Close door fast", LDGROUP_DOORS},
    {117, "DR Fast door", "DR Open door fast (closes after 5 seconds)", LDGROUP_DOORS},
    {118, "D1 Fast door (O)", "D1 Open door fast (stays open)", LDGROUP_DOORS},
    {119, "W1 Raise floor N", "W1 Raise floor to match next higher Ne. floor", LDGROUP_FLOORS},
    {120, "WR Fast lift", "WR Lower lift fast (rises after 3 seconds)", LDGROUP_LIFTS},
    {121, "W1 Fast lift", "W1 Lower lift fast (rises after 3 seconds)", LDGROUP_LIFTS},
    {122, "S1 Fast lift", "S1 Lower lift fast (rises after 3 seconds)", LDGROUP_LIFTS},
    {123, "SR Fast lift", "SR Lower lift fast (rises after 3 seconds)", LDGROUP_LIFTS},
    {124, "W1 Secret level", "W1 End level, go to secret level", LDGROUP_SPECIAL},
    {125, "W1 Teleport mon.", "W1 Teleport monsters only to another sector", LDGROUP_SPECIAL},
    {126, "WR Teleport mon.", "WR Teleport monsters only to another sector", LDGROUP_SPECIAL},
    {127, "S1 Fast stairs", "S1 Raise stairs fast (steps of 16)", LDGROUP_LIFTS},
    {128, "WR Raise floor N", "WR Raise floor to match next higher Ne. floor", LDGROUP_FLOORS},
    {129, "WR Fast floor N", "WR Raise floor fast to match next higher Ne. floor", LDGROUP_FLOORS},
    {130, "W1 Fast floor N", "W1 Raise floor fast to match next higher Ne. floor", LDGROUP_FLOORS},
    {131, "S1 Fast floor N", "S1 Raise floor fast to match next higher Ne. floor", LDGROUP_FLOORS},
    {132, "SR Fast floor N", "SR Raise floor fast to match next higher Ne. floor", LDGROUP_FLOORS},
    {133, "S1 Blue fast O", "S1 Open door fast (stays open), Blue key", LDGROUP_DOORS},
    {134, "SR Red fast O", "SR Open door fast (stays open), Red key", LDGROUP_DOORS},
    {135, "S1 Red fast O", "S1 Open door fast (stays open), Red key", LDGROUP_DOORS},
    {136, "SR Yellow fast O", "SR Open door fast (stays open), Yellow key", LDGROUP_DOORS},
    {137, "S1 Yellow fast O", "S1 Open door fast (stays open), Yellow key", LDGROUP_DOORS},
    {138, "SR Lights on!", "SR Light level goes to 255", LDGROUP_SPECIAL},
    {139, "SR Lights out!", "SR Light level goes to 35", LDGROUP_SPECIAL},
    {140, "S1 Floor up 512", "S1 Raise floor up 512", LDGROUP_FLOORS},
    {141, "W1 Silent crush", "W1 Start crushing ceiling (Slow, silent)", LDGROUP_LIFTS},
};

// An array even with its single row, so that FindFinalSectorType picks up a further row without a
// change. A new row needs a type not yet listed, as the search stops at the first match.
const FinalSectorType kSectorTypes[] = {
    {17, "Flickers random.", "Light flickers randomly"},
};

}  // namespace

// The length goes out through count, which is written without a test, so it has to point at an
// int16_t. The caller must keep its index below that length, because no end row marks where the
// table stops.
const FinalLineDefType *GetFinalLineDefTypes(int16_t *count) {
  *count = int16_t(sizeof kLineDefTypes / sizeof kLineDefTypes[0]);
  // The array has static storage, so the pointer outlives the call and must not be freed.
  return kLineDefTypes;
}

// A linear search compares type with one row after another. For 60 it passes the rows from 4 to 57
// and returns "SR Lower floor<?"; for 5 it runs through the whole table and returns nullptr. The
// search does not use the increasing order, so only code that takes the whole table can depend on
// it. Each type must have one row: a second one would show up in the whole table but never be
// found here.
const FinalLineDefType *FindFinalLineDefType(int16_t type) {
  // The loop variable has to be a reference. Its address is returned, and the address of a copy
  // would dangle as soon as the function ends.
  for (const FinalLineDefType &entry : kLineDefTypes)
    if (entry.type == type) return &entry;
  // Reached for any number without a row, 0 and negative ones included, so a caller has to test
  // the result before it reads a name or a group.
  return nullptr;
}

// The number is compared whole, without masking. 17 finds its row, but 17 + 128 = 145 does not, so
// a type that carries generalized bits on top of base 17 gets nullptr here.
const FinalSectorType *FindFinalSectorType(int16_t type) {
  for (const FinalSectorType &entry : kSectorTypes)
    if (entry.type == type) return &entry;
  return nullptr;
}
