// Generalized linedef and sector types: numbers that are a sum of bit
// fields, one value from each field of a category. Decoding splits a number
// into the index of each field's value; encoding adds them up again; the
// names read the fields back as words.
#ifndef ZEL_GENERALIZED_H
#define ZEL_GENERALIZED_H

#include <cstdint>

// One value of a field, already shifted into place.
struct GeneralizedValue {
  uint16_t bits;
  const char *name;  // as the dialog lists it
};

struct GeneralizedField {
  const char *name;
  const GeneralizedValue *values;
  int16_t count;
};

struct GeneralizedCategory {
  const char *name;
  uint16_t first, last;  // the numbers of the category, both included
  const GeneralizedField *fields;
  int16_t num_fields;
};

// The most fields a category has (the sector's, with its base type).
const int16_t kMaxGeneralizedFields = 7;

// The linedef categories, lowest range first.
enum {
  GEN_CRUSHER,
  GEN_STAIRS,
  GEN_LIFT,
  GEN_LOCKED_DOOR,
  GEN_DOOR,
  GEN_CEILING,
  GEN_FLOOR,
  GEN_NUM_LINEDEF_CATEGORIES,
};

const GeneralizedCategory &GetGeneralizedLineDefCategory(int16_t category);
// The category whose range holds type, or -1 (every type below 0x2F80).
int16_t FindGeneralizedLineDefCategory(uint16_t type);
// The index of each field's value of type in category (choice has room for
// kMaxGeneralizedFields); false when type lies outside the category.
bool DecodeGeneralized(const GeneralizedCategory &category, uint16_t type, int16_t *choice);
// The number of the values chosen (an index out of a field's list counts as 0).
uint16_t EncodeGeneralized(const GeneralizedCategory &category, const int16_t *choice);

// "SR Door Open Wait Close, fast, 4 s, monsters"; nullptr below the
// generalized ranges. One static buffer, overwritten by the next call.
const char *GetGeneralizedLineDefName(uint16_t type);
// At most 16 characters: the trigger and the category ("SR Gen Door").
const char *GetGeneralizedLineDefShortName(uint16_t type);

// The sector bits: the base type (low five bits) and the fields above it.
// The Boom fields alone make the numbers 0 to 1023; MBF21 adds bits 12 and 13.
const GeneralizedCategory &GetGeneralizedSectorCategory();
// The bits above the base type that a game knows (Boom: 0x03E0; MBF21 also 0x3000).
const uint16_t kBoomSectorBits = 0x03E0;
const uint16_t kMbf21SectorBits = 0x3000;
// "Light Blinks (1 sec.), damage 10/s, secret"; nullptr when type has no
// bit above the base type, or one that no field names.
// One static buffer, overwritten by the next call.
const char *GetGeneralizedSectorName(int16_t type);
// At most 16 characters: "Gen 3 +D10 S".
const char *GetGeneralizedSectorShortName(int16_t type);

#endif
