// The vocabulary tables. Each table is written once; the earlier edition's
// differences are a table of their own, consulted first when it is selected,
// and the final games' additions (finalgame.cpp) are consulted last, except
// by the earlier edition.
#include "vocab/names.h"

#include <cstring>

#include "vocab/extended.h"
#include "vocab/finalgame.h"
#include "vocab/generalized.h"

// Turns the numbers of object kinds, edit modes, linedef types and flags, and sector specials into
// display text by lookup in constant tables. Linedef types and sector specials go through one
// finder each, which fills in a short and a long name together; the public functions return one of
// the two and, when the finder fails, try the later standards' names before a fixed fallback text.
// The variable below steers this: non-zero swaps in a few names and closes off the later sources.
// It is read at lookup time, so a change shows from the next call on.
int16_t EarlierVocabulary = 0;

namespace {

const char kBug[] = "< Bug! >";
// Doubles as the marker by which IsKnownLineDefType tells an unknown type, so no table entry may
// carry this text as its long name.
const char kUnknownLineDef[] = "?? UNKNOWN ?";
// Rows 6 and 15 of kSectorTypes hold this same text. IsKnownSectorType compares against it, so the
// copies must stay equal or those two specials would start to count as known.
const char kDoNotUse[] = "DO NOT USE!";

// Indexed by kind code.
const char *const kObjectTypeNames[] = {
    nullptr, "Thing", "LineDef", "SideDef", "Vertex", "Segment", "SSector", "Node", "Sector", "Reject", "Blockmap",
};

// Indexed by edit mode.
const char *const kEditModeNames[] = {
    nullptr, "Things",  "LineDefs & SideDefs", "LineDefs & SideDefs", "Vertices", "Segments", "Seg-Sectors",
    "Nodes", "Sectors",
};
// Replaces only the plural of the edit mode; the singular "Vertex" from GetObjectTypeName is the
// same in both editions.
const char kEarlierVertexMode[] = "Vertexes";

// Found by a linear search on type, so rows may leave gaps and need no order; if a number stood
// twice, the first row would win.
struct LineDefTypeName {
  int16_t type;
  const char *short_name;
  const char *long_name;
};

// Numbers missing here, such as 4 or 6, go on to the final games' table in FindLineDefType. A row
// here hides one with the same number in any later source, so adding a row can change a name that
// came from there.
const LineDefTypeName kLineDefTypes[] = {
    {0, "Normal", "Normal"},
    {1, "DR Door", "DR Open door (closes after 5 seconds)"},
    {2, "W1 Open door (O)", "W1 Open door (stays open)"},
    {3, "W1 Close door", "W1 Close door"},
    {5, "W1 Raise floor?C", "W1 Raise floor to match Ne. ceiling/highest floor ?"},
    {7, "S1 Raise stairs", "S1 Raise stairs (several sectors 0/999)"},
    {8, "W1 Raise stairs", "W1 Raise stairs (several sectors 0/999)"},
    {9, "S1 Lower+neigh.T", "S1 Lower floor, raise Ne. floor & match outer texture"},
    {10, "W1 Lower lift", "W1 Lower lift (rises after 3 seconds)"},
    {11, "S- End level", "S- End level, go to next level"},
    {13, "W1 Lights on!", "W1 Light level goes to 255"},
    {14, "S1 Raise floor>N", "S1 Raise floor to 64 above Ne. floor"},
    {16, "W1 Close door 30", "W1 Close door for 30 seconds"},
    {18, "S1 Raise floor N", "S1 Raise floor to match Ne. floor"},
    {19, "W1 Lower floor N", "W1 Lower floor to match Ne. floor"},
    {20, "S1 Raise floor T", "S1 Raise floor to match Ne. floor, texture and type"},
    {21, "S1 Lower floor<C", "S1 Lower floor for 3 seconds, then raise up to Ne. ceiling"},
    {22, "W1 Raise floor T", "W1 Raise floor to match Ne. floor, texture and type"},
    {23, "S1 Lower floor<?", "S1 Lower floor to match lowest Ne. floor ?"},
    {26, "DR Blue door", "DR Open door (closes after 5 seconds), Blue key"},
    {27, "DR Yellow door", "DR Open door (closes after 5 seconds), Yellow key"},
    {28, "DR Red door", "DR Open door (closes after 5 seconds), Red key"},
    {29, "S1 Open door", "S1 Open door (closes after 5 seconds)"},
    {30, "W1 Raise floor>?", "W1 Raise floor to 100-128 above Ne. floor ?"},
    {31, "D1 Door (stay O)", "D1 Open door (stays open)"},
    {32, "D1 Blue door O", "D1 Open door (stays open), Blue key"},
    {33, "D1 Red door O", "D1 Open door (stays open), Red key"},
    {34, "D1 Yellow door O", "D1 Open door (stays open), Yellow key"},
    {35, "W1 Lights out!", "W1 Light level goes to 0"},
    {36, "W1 Lower floor>N", "W1 Lower floor to 8 above Ne. floor"},
    {37, "W1 Lower floor T", "W1 Lower floor to match Ne. floor, texture and type"},
    {38, "W1 Lower floor", "W1 Lower floor to match Ne. floor ?"},
    {39, "W1 Teleport", "W1 Teleport to another sector"},
    {40, "W1 Raise ceiling", "W1 Raise ceiling to match Ne. ceiling"},
    {41, "S1 Lower ceiling", "S1 Lower ceiling to floor"},
    {42, "SR Close door", "SR Close door"},
    {44, "W1 Lower ceil. >", "W1 Lower ceiling to 8 above floor"},
    {46, "G1 Shoot to open", "G1 Open door (stays open), when shot"},
    {48, "-- Animated wall", "-- Animated wall (scrolls horizontally)"},
    {51, "S- Secret level", "S- End level, go to secret level"},
    {52, "W- End level", "W- End level, go to next level"},
    {56, "W1 Raise floor<C", "W1 Raise floor to 8 below Ne. ceiling"},
    {58, "W1 Raise floor32", "W1 Raise floor up 32"},
    {59, "W1 Raise floor>T", "W1 Raise floor up 8 and match Ne. texture and type"},
    {61, "SR Open door (O)", "SR Open door (stays open)"},
    {62, "WR Raise lift/SL", "WR Raise lift (also a Switch to Lower the lift)"},
    {63, "SR Open door", "SR Open door (closes after 5 seconds)"},
    {70, "SR Lower floor >", "SR Lower floor to 8 above Ne. floor"},
    {73, "WR Crushing ceil", "WR Start crushing ceiling (Slow)"},
    {74, "WR Stop crushing", "WR Stop crushing ceiling"},
    {75, "WR Close door", "WR Close door"},
    {76, "WR Close door 30", "WR Close door for 30 seconds"},
    {77, "WR Fast crushing", "WR Start crushing ceiling (Fast)"},
    {80, "WR Lights up N", "WR Light level goes to maximum Ne. light level"},
    {82, "WR Lower floor", "WR Lower floor to match Ne. floor"},
    {86, "WR Open door (O)", "WR Open door (stays open)"},
    {87, "WR Moving floor", "WR Start moving floor (up/down every 5 seconds)"},
    {88, "WR Lower lift", "WR Lower lift (rises after 3 seconds)"},
    {89, "WR Stop moving f", "WR Stop moving floor"},
    {90, "WR Open door", "WR Open door (closes after 5 seconds)"},
    {91, "WR Raise floor C", "WR Raise floor to match Ne. ceiling"},
    {97, "WR Teleport", "WR Teleport to another sector"},
    {98, "WR Lower floor >", "WR Lower floor to 8 above Ne. floor"},
    {102, "S? Lower floor", "S? Lower floor to match Ne. floor"},
    {103, "S1 Open Door (O)", "S1 Open Door (stays open)"},
    {104, "W1 Lights down N", "W1 Light level goes to minimum Ne. light level"},
};

// Where the earlier edition names a type differently.
const LineDefTypeName kEarlierLineDefTypes[] = {
    {0, "-- Normal", "-- Normal"},
    {61, "SR Open door", "SR Open door"},
};

// A tenth row with a two-character code could bring the text in GetLineDefFlagsName to 20
// characters, which no longer fits its 20-byte buffer with the terminator.
struct FlagName {
  int16_t bit;
  const char *code;
  const char *long_name;
};

// Highest bit first: the order in which both flag functions test them.
const FlagName kLineDefFlags[] = {
    {0x0100, "Ma", "Already on the map at startup"},
    {0x0080, "In", "Invisible on the map"},
    {0x0040, "So", "Blocks sound"},
    {0x0020, "Se", "Secret (shown as normal on the map)"},
    {0x0010, "Lo", "Lower texture is \"unpegged\""},
    {0x0008, "Up", "Upper texture is \"unpegged\""},
    {0x0004, "2S", "Two-sided (may be transparent)"},
    {0x0002, "Mo", "Monsters cannot cross this line"},
    {0x0001, "Im", "Impassible"},
};

// Holds no number of its own: the position of the row is the special, so a row put in or taken out
// would rename the specials after it.
struct SectorTypeName {
  const char *short_name;
  const char *long_name;
};

// Indexed by the special, 0 to 16.
const SectorTypeName kSectorTypes[] = {
    {"Normal", "Normal"},
    {"Blinks random.", "Light blinks randomly"},
    {"Blinks 0.5 sec", "Light blinks every 0.5 second"},
    {"Blinks 1.0 sec", "Light blinks every second"},
    {"-20% & blinks", "-10/20% health and light blinks every 0.5 second"},
    {"-10% health", "-5/10% health"},
    {"DO NOT USE!", "DO NOT USE!"},
    {"-5% health", "-2/5% health (acid floor)"},
    {"Pulsates 2 sec", "Light pulsates every 2 seconds"},
    {"Secret", "Secret (credit if discovered)"},
    {"Unknown ???", "Unknown ??? (ceiling goes down)"},
    {"-20% & end lev", "-10/20% health and end level when health <= 10%"},
    {"Pulsates", "Light smoothly pulsates"},
    {"Blinks .25 sec", "Blinks every 0.25 seconds"},
    {"Unknown ???", "Unknown ???"},
    {"DO NOT USE!", "DO NOT USE!"},
    {"-20% health", "-10/20% health"},
};

// The short and long name of a linedef type; false when no table has it.
bool FindLineDefType(int16_t type, const char **short_name, const char **long_name) {
  // These rows must be tried first, since the main table holds both of their numbers as well: 61
  // is "SR Open door" here but "SR Open door (O)" there.
  if (EarlierVocabulary)
    for (const LineDefTypeName &entry : kEarlierLineDefTypes)
      if (entry.type == type) return *short_name = entry.short_name, *long_name = entry.long_name, true;
  // Searched in both editions: with EarlierVocabulary set, type 1 is not among the differing rows
  // and still gets its name here.
  for (const LineDefTypeName &entry : kLineDefTypes)
    if (entry.type == type) return *short_name = entry.short_name, *long_name = entry.long_name, true;
  const FinalLineDefType *final_type = EarlierVocabulary ? nullptr : FindFinalLineDefType(type);
  if (final_type) return *short_name = final_type->short_name, *long_name = final_type->long_name, true;
  // Neither output has been written at this point, so a caller may read them only after a true
  // result.
  return false;
}

// Same contract as FindLineDefType, but the base table is indexed directly and has no earlier
// variant. True means only that a row exists: 6 and 15 succeed with "DO NOT USE!" as their names.
bool FindSectorType(int16_t type, const char **short_name, const char **long_name) {
  // The lower bound is needed because type is signed: -1 is below the 17 rows and would index in
  // front of the table.
  if (type >= 0 && type < int16_t(sizeof kSectorTypes / sizeof kSectorTypes[0]))
    return *short_name = kSectorTypes[type].short_name, *long_name = kSectorTypes[type].long_name, true;
  const FinalSectorType *final_type = EarlierVocabulary ? nullptr : FindFinalSectorType(type);
  if (final_type) return *short_name = final_type->short_name, *long_name = final_type->long_name, true;
  return false;
}

}  // namespace

const char *GetObjectTypeName(int16_t objtype) {
  // Slot 0 holds nullptr, so the lower bound is 1; 0, 11 and negative numbers give kBug, and the
  // result is never null.
  if (objtype < 1 || objtype >= int16_t(sizeof kObjectTypeNames / sizeof kObjectTypeNames[0])) return kBug;
  return kObjectTypeNames[objtype];
}

const char *GetEditModeName(int16_t objtype) {
  // With 9 slots the last mode is 8, so 9 and 10, which GetObjectTypeName can name, give kBug
  // here.
  if (objtype < 1 || objtype >= int16_t(sizeof kEditModeNames / sizeof kEditModeNames[0])) return kBug;
  if (objtype == 4 && EarlierVocabulary) return kEarlierVertexMode;
  return kEditModeNames[objtype];
}

// The later standards' types come after the tables, so a number they name
// keeps its name; the earlier edition knows none of them.
const char *GetLineDefTypeName(int16_t type) {
  const char *short_name, *long_name;
  if (FindLineDefType(type, &short_name, &long_name)) return short_name;
  if (EarlierVocabulary) return kUnknownLineDef;
  if (const char *name = GetExtendedLineDefShortName(type)) return name;
  // Types from 0x8000 up arrive as negative int16_t values; the cast gives back the number in
  // which the category ranges are written, so -32768 is looked up as 0x8000.
  if (const char *name = GetGeneralizedLineDefShortName(uint16_t(type))) return name;
  return kUnknownLineDef;
}

// Asks the sources in the same order as GetLineDefTypeName. Change the two together, since
// IsKnownLineDefType looks only at this one.
const char *GetLineDefTypeLongName(int16_t type) {
  const char *short_name, *long_name;
  if (FindLineDefType(type, &short_name, &long_name)) return long_name;
  if (EarlierVocabulary) return kUnknownLineDef;
  if (const char *name = GetExtendedLineDefLongName(type)) return name;
  if (const char *name = GetGeneralizedLineDefName(uint16_t(type))) return name;
  return kUnknownLineDef;
}

const char *GetLineDefFlagsName(int16_t flags) {
  // 9 codes of at most 2 characters each fit with room to spare.
  static char buffer[20];
  // The buffer still holds the text of the previous call, and strcat below appends to whatever is
  // there.
  buffer[0] = '\0';
  // Bits above 0x0100 have no row and leave no trace. Flags 0x0004 gives "------2S--": six clear
  // bits, the code, two clear bits.
  for (const FlagName &flag : kLineDefFlags) strcat(buffer, (flags & flag.bit) ? flag.code : "-");
  // The length is 9 plus the number of set bits, so the cut starts at five set bits and may split
  // a code: all nine give "MaInSoSeLoUp2|".
  if (strlen(buffer) > 13) {
    buffer[13] = '|';
    buffer[14] = '\0';
  }
  return buffer;
}

const char *GetLineDefFlagsLongName(int16_t flags) {
  // The first match ends the search, so lower bits go unmentioned: 0x0005 gives the text of
  // 0x0004.
  for (const FlagName &flag : kLineDefFlags)
    if (flags & flag.bit) return flag.long_name;
  return "UNKNOWN";
}

const char *GetSectorTypeName(int16_t type) {
  const char *short_name, *long_name;
  if (FindSectorType(type, &short_name, &long_name)) return short_name;
  // Numbers in 0 to 16 never get here. 35, base type 3 plus bit 0x0020, lies past the table and
  // can be named here, unless the final games' table has it.
  const char *name = EarlierVocabulary ? nullptr : GetGeneralizedSectorShortName(type);
  return name ? name : kDoNotUse;
}

const char *GetSectorTypeLongName(int16_t type) {
  const char *short_name, *long_name;
  if (FindSectorType(type, &short_name, &long_name)) return long_name;
  const char *name = EarlierVocabulary ? nullptr : GetGeneralizedSectorName(type);
  return name ? name : kDoNotUse;
}

// Compares the text, not the pointer. For a generalized type the lookup rewrites the static buffer
// of the long names, so copy an earlier long name before calling this.
bool IsKnownLineDefType(int16_t type) { return strcmp(GetLineDefTypeLongName(type), kUnknownLineDef) != 0; }

bool IsKnownSectorType(int16_t type) { return strcmp(GetSectorTypeLongName(type), kDoNotUse) != 0; }
