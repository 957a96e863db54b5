// The extended linedef types and flag bits as data, one row each.
#include "vocab/extended.h"

#include <cstring>
#include <string>
#include <vector>

#include "vocab/generalized.h"

namespace {

// Works only on a real array in scope: given a pointer, it would divide the pointer's size by an
// element's size and give a wrong count without an error. The result is narrowed to int16_t to
// match the count parameters, so a table must stay below 32768 rows.
#define COUNT(a) int16_t(sizeof(a) / sizeof((a)[0]))

// The few actions longer than a menu item are said in fewer words.
const ExtendedLineDefType kTypes[] = {
    {78, "SR", "Change Texture and Effect to Nearest", "Change", STANDARD_BOOM},
    {85, "", "Scroll Texture Right", "Scroll", STANDARD_BOOM},
    {142, "W1", "Floor Raise by 512", "Floor", STANDARD_BOOM},
    {143, "W1", "Lift Raise by 24 (changes texture)", "Lift", STANDARD_BOOM},
    {144, "W1", "Lift Raise by 32 (changes texture)", "Lift", STANDARD_BOOM},
    {145, "W1", "Ceiling Lower to Floor (fast)", "Ceiling", STANDARD_BOOM},
    {146, "W1", "Floor Raise Donut (changes texture)", "Floor", STANDARD_BOOM},
    {147, "WR", "Floor Raise by 512", "Floor", STANDARD_BOOM},
    {148, "WR", "Lift Raise by 24 (changes texture)", "Lift", STANDARD_BOOM},
    {149, "WR", "Lift Raise by 32 (changes texture)", "Lift", STANDARD_BOOM},
    {150, "WR", "Crusher Start (silent)", "Crusher", STANDARD_BOOM},
    {151, "WR", "Ceiling Raise to Highest Ceiling", "Ceiling", STANDARD_BOOM},
    {152, "WR", "Ceiling Lower to Floor (fast)", "Ceiling", STANDARD_BOOM},
    {153, "W1", "Change Texture And Effect", "Change", STANDARD_BOOM},
    {154, "WR", "Change Texture And Effect", "Change", STANDARD_BOOM},
    {155, "WR", "Floor Raise Donut (changes texture)", "Floor", STANDARD_BOOM},
    {156, "WR", "Light Start Blinking", "Light", STANDARD_BOOM},
    {157, "WR", "Light Change to Darkest Adjacent", "Light", STANDARD_BOOM},
    {158, "S1", "Floor Raise by Shortest Lower Texture", "Floor", STANDARD_BOOM},
    {159, "S1", "Floor Lower to Lowest Floor (changes texture)", "Floor", STANDARD_BOOM},
    {160, "S1", "Floor Raise by 24 (changes texture and effect)", "Floor", STANDARD_BOOM},
    {161, "S1", "Floor Raise by 24", "Floor", STANDARD_BOOM},
    {162, "S1", "Lift Perpetual Lowest and Highest Floors", "Lift", STANDARD_BOOM},
    {163, "S1", "Lift Stop", "Lift", STANDARD_BOOM},
    {164, "S1", "Crusher Start (fast)", "Crusher", STANDARD_BOOM},
    {165, "S1", "Crusher Start (silent)", "Crusher", STANDARD_BOOM},
    {166, "S1", "Ceiling Raise to Highest Ceiling", "Ceiling", STANDARD_BOOM},
    {167, "S1", "Ceiling Lower to 8 Above Floor", "Ceiling", STANDARD_BOOM},
    {168, "S1", "Crusher Stop", "Crusher", STANDARD_BOOM},
    {169, "S1", "Light Change to Brightest Adjacent", "Light", STANDARD_BOOM},
    {170, "S1", "Light Change to 35", "Light", STANDARD_BOOM},
    {171, "S1", "Light Change to 255", "Light", STANDARD_BOOM},
    {172, "S1", "Light Start Blinking", "Light", STANDARD_BOOM},
    {173, "S1", "Light Change to Darkest Adjacent", "Light", STANDARD_BOOM},
    {174, "S1", "Teleport (also monsters)", "Teleport", STANDARD_BOOM},
    {175, "S1", "Door Close Wait Open (30 seconds)", "Door", STANDARD_BOOM},
    {176, "SR", "Floor Raise by Shortest Lower Texture", "Floor", STANDARD_BOOM},
    {177, "SR", "Floor Lower to Lowest Floor (changes texture)", "Floor", STANDARD_BOOM},
    {178, "SR", "Floor Raise by 512", "Floor", STANDARD_BOOM},
    {179, "SR", "Floor Raise by 24 (changes texture and effect)", "Floor", STANDARD_BOOM},
    {180, "SR", "Floor Raise by 24", "Floor", STANDARD_BOOM},
    {181, "SR", "Lift Perpetual Lowest and Highest Floors", "Lift", STANDARD_BOOM},
    {182, "SR", "Lift Stop", "Lift", STANDARD_BOOM},
    {183, "SR", "Crusher Start (fast)", "Crusher", STANDARD_BOOM},
    {184, "SR", "Crusher Start", "Crusher", STANDARD_BOOM},
    {185, "SR", "Crusher Start (silent)", "Crusher", STANDARD_BOOM},
    {186, "SR", "Ceiling Raise to Highest Ceiling", "Ceiling", STANDARD_BOOM},
    {187, "SR", "Ceiling Lower to 8 Above Floor", "Ceiling", STANDARD_BOOM},
    {188, "SR", "Crusher Stop", "Crusher", STANDARD_BOOM},
    {189, "S1", "Change Texture And Effect", "Change", STANDARD_BOOM},
    {190, "SR", "Change Texture And Effect", "Change", STANDARD_BOOM},
    {191, "SR", "Floor Raise Donut (changes texture)", "Floor", STANDARD_BOOM},
    {192, "SR", "Light Change to Brightest Adjacent", "Light", STANDARD_BOOM},
    {193, "SR", "Light Start Blinking", "Light", STANDARD_BOOM},
    {194, "SR", "Light Change to Darkest Adjacent", "Light", STANDARD_BOOM},
    {195, "SR", "Teleport (also monsters)", "Teleport", STANDARD_BOOM},
    {196, "SR", "Door Close Wait Open (30 seconds)", "Door", STANDARD_BOOM},
    {197, "G1", "Exit Level", "Exit", STANDARD_BOOM},
    {198, "G1", "Exit Level (goes to secret level)", "Exit", STANDARD_BOOM},
    {199, "W1", "Ceiling Lower to Lowest Ceiling", "Ceiling", STANDARD_BOOM},
    {200, "W1", "Ceiling Lower to Highest Floor", "Ceiling", STANDARD_BOOM},
    {201, "WR", "Ceiling Lower to Lowest Ceiling", "Ceiling", STANDARD_BOOM},
    {202, "WR", "Ceiling Lower to Highest Floor", "Ceiling", STANDARD_BOOM},
    {203, "S1", "Ceiling Lower to Lowest Ceiling", "Ceiling", STANDARD_BOOM},
    {204, "S1", "Ceiling Lower to Highest Floor", "Ceiling", STANDARD_BOOM},
    {205, "SR", "Ceiling Lower to Lowest Ceiling", "Ceiling", STANDARD_BOOM},
    {206, "SR", "Ceiling Lower to Highest Floor", "Ceiling", STANDARD_BOOM},
    {207, "W1", "Teleport (also monsters, silent, same angle)", "Teleport", STANDARD_BOOM},
    {208, "WR", "Teleport (also monsters, silent, same angle)", "Teleport", STANDARD_BOOM},
    {209, "S1", "Teleport (also monsters, silent, same angle)", "Teleport", STANDARD_BOOM},
    {210, "SR", "Teleport (also monsters, silent, same angle)", "Teleport", STANDARD_BOOM},
    {211, "SR", "Lift Raise to Ceiling (instantly)", "Lift", STANDARD_BOOM},
    {212, "WR", "Lift Raise to Ceiling (instantly)", "Lift", STANDARD_BOOM},
    {213, "", "Change Floor Brightness to this Brightness", "Floor", STANDARD_BOOM},
    {214, "", "Scroll Ceiling Accelerates when Sector Changes Height", "Scroll", STANDARD_BOOM},
    {215, "", "Scroll Floor Accelerates when Sector Changes Height", "Scroll", STANDARD_BOOM},
    {216, "", "Scroll Things Accelerates when Sector Changes Height", "Scroll", STANDARD_BOOM},
    {217, "", "Scroll Floor/Things Accel. when Sector Changes Height", "Scroll", STANDARD_BOOM},
    {218, "", "Scroll Wall Accelerates when Sector Changes Height", "Scroll", STANDARD_BOOM},
    {219, "W1", "Floor Lower to Nearest Floor", "Floor", STANDARD_BOOM},
    {220, "WR", "Floor Lower to Nearest Floor", "Floor", STANDARD_BOOM},
    {221, "S1", "Floor Lower to Nearest Floor", "Floor", STANDARD_BOOM},
    {222, "SR", "Floor Lower to Nearest Floor", "Floor", STANDARD_BOOM},
    {223, "", "Friction Tagged Sector: Drag < 100, Slide > 100", "Friction", STANDARD_BOOM},
    {224, "", "Wind according to Line Vector", "Wind", STANDARD_BOOM},
    {225, "", "Current according to Line Vector", "Current", STANDARD_BOOM},
    {226, "", "Wind/Current by Push/Pull Thing In Sector", "Wind/Current", STANDARD_BOOM},
    {227, "W1", "Lift Raise to Next Highest Floor (fast)", "Lift", STANDARD_BOOM},
    {228, "WR", "Lift Raise to Next Highest Floor (fast)", "Lift", STANDARD_BOOM},
    {229, "S1", "Lift Raise to Next Highest Floor (fast)", "Lift", STANDARD_BOOM},
    {230, "SR", "Lift Raise to Next Highest Floor (fast)", "Lift", STANDARD_BOOM},
    {231, "W1", "Lift Lower to Next Lowest Floor (fast)", "Lift", STANDARD_BOOM},
    {232, "WR", "Lift Lower to Next Lowest Floor (fast)", "Lift", STANDARD_BOOM},
    {233, "S1", "Lift Lower to Next Lowest Floor (fast)", "Lift", STANDARD_BOOM},
    {234, "SR", "Lift Lower to Next Lowest Floor (fast)", "Lift", STANDARD_BOOM},
    {235, "W1", "Lift Move to Same Floor Height (fast)", "Lift", STANDARD_BOOM},
    {236, "WR", "Lift Move to Same Floor Height (fast)", "Lift", STANDARD_BOOM},
    {237, "S1", "Lift Move to Same Floor Height (fast)", "Lift", STANDARD_BOOM},
    {238, "SR", "Lift Move to Same Floor Height (fast)", "Lift", STANDARD_BOOM},
    {239, "W1", "Change Texture and Effect to Nearest", "Change", STANDARD_BOOM},
    {240, "WR", "Change Texture and Effect to Nearest", "Change", STANDARD_BOOM},
    {241, "S1", "Change Texture and Effect to Nearest", "Change", STANDARD_BOOM},
    {242, "", "Create Fake Ceiling and Floor", "Create", STANDARD_BOOM},
    {243, "W1", "Teleport to Line With Same Tag (silent, same angle)", "Teleport", STANDARD_BOOM},
    {244, "WR", "Teleport to Line With Same Tag (silent, same angle)", "Teleport", STANDARD_BOOM},
    {245, "", "Scroll Ceiling when Sector Changes Height", "Scroll", STANDARD_BOOM},
    {246, "", "Scroll Floor when Sector Changes Height", "Scroll", STANDARD_BOOM},
    {247, "", "Scroll Move Things when Sector Changes Height", "Scroll", STANDARD_BOOM},
    {248, "", "Scroll Floor/Move Things when Sector Changes Height", "Scroll", STANDARD_BOOM},
    {249, "", "Scroll Wall when Sector Changes Height", "Scroll", STANDARD_BOOM},
    {250, "", "Scroll Ceiling according to Line Vector", "Scroll", STANDARD_BOOM},
    {251, "", "Scroll Floor according to Line Vector", "Scroll", STANDARD_BOOM},
    {252, "", "Scroll Move Things according to Line Vector", "Scroll", STANDARD_BOOM},
    {253, "", "Scroll Floor, Move Things", "Scroll", STANDARD_BOOM},
    {254, "", "Scroll Wall according to Line Vector", "Scroll", STANDARD_BOOM},
    {255, "", "Scroll Wall using Sidedef Offsets", "Scroll", STANDARD_BOOM},
    {256, "WR", "Stairs Raise by 8", "Stairs", STANDARD_BOOM},
    {257, "WR", "Stairs Raise by 16 (fast)", "Stairs", STANDARD_BOOM},
    {258, "SR", "Stairs Raise by 8", "Stairs", STANDARD_BOOM},
    {259, "SR", "Stairs Raise by 16 (fast)", "Stairs", STANDARD_BOOM},
    {260, "", "Translucent (Middle Texture)", "Translucent", STANDARD_BOOM},
    {261, "", "Change Ceiling Brightness to this Brightness", "Ceiling", STANDARD_BOOM},
    {262, "W1", "Teleport to Line With Same Tag (silent, reversed angle)", "Teleport", STANDARD_BOOM},
    {263, "WR", "Teleport to Line With Same Tag (silent, reversed angle)", "Teleport", STANDARD_BOOM},
    {264, "W1", "Teleport to Line (monsters, silent, reversed angle)", "Teleport", STANDARD_BOOM},
    {265, "WR", "Teleport to Line (monsters, silent, reversed angle)", "Teleport", STANDARD_BOOM},
    {266, "W1", "Teleport to Line With Same Tag (monsters only, silent)", "Teleport", STANDARD_BOOM},
    {267, "WR", "Teleport to Line With Same Tag (monsters only, silent)", "Teleport", STANDARD_BOOM},
    {268, "W1", "Teleport (monsters only, silent)", "Teleport", STANDARD_BOOM},
    {269, "WR", "Teleport (monsters only, silent)", "Teleport", STANDARD_BOOM},
    {271, "", "Transfer Sky Texture to Tagged Sectors", "Transfer", STANDARD_BOOM},
    {272, "", "Transfer Sky Texture to Tagged Sectors (flipped)", "Transfer", STANDARD_BOOM},
    // Sloped planes of engines beyond MBF21: stock levels carry them, and
    // Boom-family engines leave them without effect.
    {340, "", "Slope Front Floor", "Slope", STANDARD_OTHER},
    {341, "", "Slope Front Ceiling", "Slope", STANDARD_OTHER},
    {342, "", "Slope Front Floor and Ceiling", "Slope", STANDARD_OTHER},
    {343, "", "Slope Back Floor", "Slope", STANDARD_OTHER},
    {344, "", "Slope Back Ceiling", "Slope", STANDARD_OTHER},
    {345, "", "Slope Back Floor and Ceiling", "Slope", STANDARD_OTHER},
    {346, "", "Slope Back Floor and Front Ceiling", "Slope", STANDARD_OTHER},
    {347, "", "Slope Back Ceiling and Front Floor", "Slope", STANDARD_OTHER},
    {1024, "", "Scroll Wall with Same Tag using Sidedef Offsets", "Scroll", STANDARD_MBF21},
    {1025, "", "Scroll Tagged Wall by Offsets, Sector Changes Height", "Scroll", STANDARD_MBF21},
    {1026, "", "Scroll Tagged Wall by Offsets, Accel. by Sector Height", "Scroll", STANDARD_MBF21},

};

// Words shortened for the 16-character names, longest phrases first.
const struct {
  // Rows are applied from top to bottom, each to the text the earlier rows have left, so a phrase
  // must stand above any row that matches a part of it. If "Floor" came before "Next Highest
  // Floor", the longer phrase would already be broken up and would no longer match. Matching is
  // case-sensitive, which is why "and Effect" and "And Effect" each have a row. An empty `to`
  // deletes the word. Keep `from` non-empty and each `to` shorter than its `from`, because Replace
  // repeats until nothing matches.
  const char *from, *to;
} kShortWords[] = {
    {"Accelerates when Sector Changes Height", "Acc"},
    {"when Sector Changes Height", "Ht"},
    {"according to Line Vector", "Vec"},
    {"Teleport to Line With Same Tag", "TeleL"},
    {"Scroll Wall with Same Tag using Sidedef Offsets", "ScrTagOf"},
    {"Scroll Tagged Wall by Offsets,", "ScrTagOf"},
    {"Sector Changes Height", "Ht"},
    {"Accel. by Sector Height", "Acc"},
    {"Accel. when", "Acc"},
    {"Teleport to Line", "TeleL"},
    {"(monsters only, silent, reversed angle)", "mon s rev"},
    {"(monsters, silent, reversed angle)", "mon s rev"},
    {"(monsters only, silent)", "mon s"},
    {"(also monsters, silent, same angle)", "+m s"},
    {"(silent, reversed angle)", "s rev"},
    {"(silent, same angle)", "s"},
    {"(also monsters)", "+m"},
    {"Shortest Lower Texture", "ShLoTx"},
    {"Darkest Adjacent", "Dark"},
    {"Brightest Adjacent", "Bright"},
    {"Perpetual Lowest and Highest Floors", "Perpetual"},
    {"Close Wait Open (30 seconds)", "Cl 30 Op"},
    {"Exit Level (goes to secret level)", "Secret Exit"},
    {"Next Highest Floor", "Next"},
    {"Next Lowest Floor", "Next"},
    {"Same Floor Height", "Same"},
    {"Move Things", "Thgs"},
    {"using Sidedef Offsets", "Offs"},
    {"Change Texture and Effect", "Chg T+E"},
    {"Change Texture And Effect", "Chg T+E"},
    {"(changes texture and effect)", "T+E"},
    {"(changes texture)", "T"},
    {"Transfer Sky Texture to Tagged Sectors", "Sky"},
    {"Change Floor Brightness to this Brightness", "Floor Light"},
    {"Change Ceiling Brightness to this Brightness", "Ceil Light"},
    {"Friction Tagged Sector: Drag < 100, Slide > 100", "Friction"},
    {"Wind/Current by Push/Pull Thing In Sector", "Push/Pull"},
    {"Create Fake Ceiling and Floor", "Fake Planes"},
    {"Translucent (Middle Texture)", "Translucent"},
    {"Ceiling", "Ceil"},
    {"Floor", "Flr"},
    {"Lowest", "Low"},
    {"Highest", "High"},
    {"Nearest", "Near"},
    {"Adjacent", "Adj"},
    {"Teleport", "Tele"},
    {"Light", "Lt"},
    {"Scroll", "Scr"},
    {"Change", "Chg"},
    {"Crusher", "Crush"},
    {"Raise", "Up"},
    {"Lower", "Down"},
    {"Start", ""},
    {"silent", "sil."},
    {"Texture", "Tx"},
    {" to ", " "},
    {" by ", " "},
    {" and ", "+"},
};

// Works on its own copy of the text and starts the search again from the beginning after each
// change, so text formed by a replacement can match again. That is how one call turns three blanks
// into two and then into one. It ends only because the text runs out of matches: a `to` that
// contains `from`, or an empty `from`, would loop forever.
std::string Replace(std::string text, const char *from, const char *to) {
  // The length is that of the phrase being replaced, not of its replacement; it stays the same
  // through the loop, so it is measured once.
  size_t at, len = strlen(from);
  while ((at = text.find(from)) != std::string::npos) text.replace(at, len, to);
  return text;
}

// Builds a name of at most 16 characters in four steps whose order matters: prefix, word
// replacements, blank clean-up, cut. Type 175 starts as "S1 Door Close Wait Open (30 seconds)" and
// becomes "S1 Door Cl 30 Op", which is exactly 16 characters and so is not cut.
std::string ShortName(const ExtendedLineDefType &t) {
  // Types without a trigger get "--", so the action starts in the fourth column as it does after
  // "W1" or "SR". The test reads the first character of the trigger, so a row without one must
  // hold an empty string, not a null pointer.
  std::string text = std::string(*t.trigger ? t.trigger : "--") + " " + t.action;
  // For type 157, "WR Light Change to Darkest Adjacent" first becomes "WR Light Change to Dark",
  // then "WR Lt Chg Dark" once the rows for "Light", "Change" and " to " have run. A new row can
  // alter the short name of any type whose text contains its phrase, so check the whole table
  // after adding one.
  for (const auto &w : kShortWords) text = Replace(text, w.from, w.to);
  // Deleting "Start" leaves two blanks in a row: type 156 stands at "WR Lt  Blinking" here and
  // becomes "WR Lt Blinking". Blanks are merged before "( " is looked for, so one blank at most is
  // left after a bracket. Doing this before the cut keeps a surplus blank from using up one of the
  // 16 characters.
  text = Replace(Replace(text, "  ", " "), "( ", "(");
  // The cut can fall just after a word and leave a blank at the end, which the next line removes.
  // Type 159 arrives as "S1 Flr Down Low Flr T", is cut to "S1 Flr Down Low " and ends as "S1 Flr
  // Down Low", 15 characters.
  if (text.size() > 16) text.resize(16);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The names, made once: the callers keep the pointers as constant texts.
struct Names {
  // Both vectors run parallel to kTypes: entry n of each belongs to row n. They must not change
  // after construction, since the name functions hand out c_str() pointers into these strings, and
  // growing a vector or editing a string could leave those pointers dangling.
  std::vector<std::string> long_names, short_names;
  Names() {
    // One pass in table order fills both vectors, which keeps their indexes equal to the row
    // numbers. No pointer has been given out yet, so the vectors may still reallocate while they
    // grow.
    for (const ExtendedLineDefType &t : kTypes) {
      // The long name has the same "--" or trigger prefix as the short one, but is neither
      // abbreviated nor cut.
      long_names.push_back(std::string(*t.trigger ? t.trigger : "--") + " " + t.action);
      short_names.push_back(ShortName(t));
    }
  }
};
// The function-local static is built on the first call and lives until the program exits, so
// pointers into it stay valid across later calls. Building on demand also avoids depending on the
// initialization order of globals in other source files.
const Names &TheNames() {
  static const Names names;
  return names;
}

// One row per bit. FlagsStandard tests every row, so the row order does not affect its result. A
// bit that has no row here does not raise the standard of a linedef.
const ExtendedFlag kLineDefFlags[] = {
    {0x0200, "Pu", "Pass use action", STANDARD_BOOM},
    {0x1000, "Bl", "Block land monsters", STANDARD_MBF21},
    {0x2000, "Bp", "Block players", STANDARD_MBF21},
};
// These bits are looked up separately from the linedef bits, so the same value may mean something
// else in the other table.
const ExtendedFlag kThingFlags[] = {
    {0x0020, "ND", "Not in deathmatch", STANDARD_BOOM},
    {0x0040, "NC", "Not in co-op", STANDARD_BOOM},
    {0x0080, "Fr", "Friendly", STANDARD_MBF21},
};

// Returns the highest standard among the listed bits set in the word, starting from STANDARD_DOOM.
// The comparison relies on the STANDARD_ constants rising from older to newer standards. With the
// linedef table, 0x1200 matches a Boom row and an MBF21 row, and the greater of the two wins. A
// word of 0, or one with unlisted bits only, gives STANDARD_DOOM.
int16_t FlagsStandard(const ExtendedFlag *flags, int16_t count, int16_t word) {
  int16_t standard = STANDARD_DOOM;
  for (int16_t n = 0; n < count; n++)
    if ((word & flags[n].bit) && flags[n].standard > standard) standard = flags[n].standard;
  return standard;
}

}  // namespace

// Gives out the static table itself, so the caller must not free it. The row count is written
// through the pointer without a check, so it must not be null.
const ExtendedLineDefType *GetExtendedLineDefTypes(int16_t *count) {
  *count = COUNT(kTypes);
  return kTypes;
}

// A linear search, so the rows need not be sorted or without gaps: 270 has no row and gives null.
// If a number were entered twice, only the first row would be found. The result points into kTypes
// itself, and the name functions depend on that when they turn it into an index.
const ExtendedLineDefType *FindExtendedLineDefType(int16_t type) {
  for (const ExtendedLineDefType &t : kTypes)
    if (t.type == type) return &t;
  return nullptr;
}

// Returns null for a type without a row, so callers must test the result before using it as text.
const char *GetExtendedLineDefLongName(int16_t type) {
  const ExtendedLineDefType *t = FindExtendedLineDefType(type);
  // Subtracting the start of the table turns the row pointer into an index into the parallel name
  // vectors. Type 142 is the third row, so index 2 yields "W1 Floor Raise by 512".
  return t ? TheNames().long_names[size_t(t - kTypes)].c_str() : nullptr;
}

// Follows the same path and the same null rule as the long name. Type 78 gives "SR Chg T+E Near".
const char *GetExtendedLineDefShortName(int16_t type) {
  const ExtendedLineDefType *t = FindExtendedLineDefType(type);
  return t ? TheNames().short_names[size_t(t - kTypes)].c_str() : nullptr;
}

// Decides in order: a row in the table, then a generalized category, then STANDARD_DOOM. A number
// that neither lookup knows is therefore reported as STANDARD_DOOM, not as an error.
int16_t LineDefTypeStandard(int16_t type) {
  if (const ExtendedLineDefType *t = FindExtendedLineDefType(type)) return t->standard;
  // A negative result from the category lookup means no match. The cast passes the 16 bits on as
  // an unsigned number, so a stored -1 is looked up as 65535.
  return FindGeneralizedLineDefCategory(uint16_t(type)) >= 0 ? STANDARD_BOOM : STANDARD_DOOM;
}

// Sorts a sector type by which bits it uses, testing the least known case before the known ones,
// so that one unknown bit outweighs any known bits set beside it.
int16_t SectorTypeStandard(int16_t type) {
  uint16_t bits = uint16_t(type);
  // The low five bits hold a plain type number, so 0 to 31 end here: 17 is 0x11 and has nothing
  // above them, while 32 is 0x20 and goes on to the next tests. Negative values also end here,
  // before their top bit can reach the mask tests.
  if (type < 0 || !(bits & ~0x001F)) return STANDARD_DOOM;
  // Some bit above the low five is set from here on. If one of those lies outside both known
  // masks, the whole type counts as STANDARD_OTHER.
  if (bits & ~(0x001F | kBoomSectorBits | kMbf21SectorBits)) return STANDARD_OTHER;
  // The remaining high bits all belong to the two masks and at least one is set, so without an
  // MBF21 bit there must be a Boom bit. When both kinds are present, MBF21 wins.
  return (bits & kMbf21SectorBits) ? STANDARD_MBF21 : STANDARD_BOOM;
}

// Only three thing numbers are singled out. Any other number, even one no game defines, comes back
// as STANDARD_DOOM, so this cannot be used to test whether a thing type exists.
int16_t ThingTypeStandard(int16_t type) {
  if (type == 5001 || type == 5002) return STANDARD_BOOM;
  return type == 888 ? STANDARD_MBF21 : STANDARD_DOOM;
}

// The same contract as for the type table: the rows are static and stay owned here, and the count
// pointer must be valid.
const ExtendedFlag *GetExtendedLineDefFlags(int16_t *count) {
  *count = COUNT(kLineDefFlags);
  return kLineDefFlags;
}

// The rows are in the order of kThingFlags, and the count is needed because no end marker closes
// the table.
const ExtendedFlag *GetExtendedThingFlags(int16_t *count) {
  *count = COUNT(kThingFlags);
  return kThingFlags;
}

// COUNT is applied here, where the array's size is still known; inside FlagsStandard the table is
// only a pointer. A word of 0x0200 gives STANDARD_BOOM.
int16_t LineDefFlagsStandard(int16_t flags) { return FlagsStandard(kLineDefFlags, COUNT(kLineDefFlags), flags); }

// A word of 0x0060 sets two Boom bits and gives STANDARD_BOOM; 0x0080 alone gives STANDARD_MBF21.
int16_t ThingFlagsStandard(int16_t flags) { return FlagsStandard(kThingFlags, COUNT(kThingFlags), flags); }
