// The names by which the editor shows object kinds, edit modes, linedef
// types and flags, and sector specials. Pure lookups over constant tables.
#ifndef ZEL_NAMES_H
#define ZEL_NAMES_H

#include <cstdint>

// Non-zero selects the earlier edition's few different names here and in the
// thing tables; zel sets it once at start-up, zelh leaves it 0.
extern int16_t EarlierVocabulary;

// Singular name of an object kind (1 "Thing" ... 10 "Blockmap"); "< Bug! >" otherwise.
const char *GetObjectTypeName(int16_t objtype);
// Plural name of an edit mode (2 and 3 share "LineDefs & SideDefs"); "< Bug! >" otherwise.
const char *GetEditModeName(int16_t objtype);

// Short (at most 16 characters) and long name of a linedef action type;
// "?? UNKNOWN ?" for a type no table knows. The long name of a generalized
// type is made in a static buffer that the next such call overwrites.
const char *GetLineDefTypeName(int16_t type);
const char *GetLineDefTypeLongName(int16_t type);

// Compact text of the nine named flag bits, highest first: the two-letter
// code of a set bit, "-" for a clear one, cut to 14 characters with a final
// "|". Points into one static buffer that the next call overwrites.
const char *GetLineDefFlagsName(int16_t flags);
// Long name of the highest named bit set in flags; "UNKNOWN" when none is.
const char *GetLineDefFlagsLongName(int16_t flags);

// Short and long name of a sector special; "DO NOT USE!" outside 0 to 16,
// unless the number is a generalized type (made in a static buffer).
const char *GetSectorTypeName(int16_t type);
const char *GetSectorTypeLongName(int16_t type);

// Whether any table names the type (the final games', the later standards').
bool IsKnownLineDefType(int16_t type);
// Whether a sector special has a name other than "DO NOT USE!".
bool IsKnownSectorType(int16_t type);

#endif
