// The generalized categories as data: one array of values per field, in the
// order of their numbers, and the words by which a name reads them back.
#include "vocab/generalized.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Packs and unpacks type numbers that are a category's first number plus one value from each of
// its fields. The value tables hold their bits already in place, so decoding masks and compares
// while encoding just adds. Decoding yields one index per field, and the names are built by using
// those indexes in word arrays that run parallel to the value tables. The name functions return
// static buffers, so a text lasts only until the same function is called again.
#define COUNT(a) int16_t(sizeof(a) / sizeof((a)[0]))

// The trigger fills the low three bits and is field 0 of every linedef category.
// GetGeneralizedLineDefShortName depends on that when it takes type & 7 as the index of the code.
const GeneralizedValue kTrigger[] = {
    {0, "Walk Over Once"}, {1, "Walk Over Repeatable"}, {2, "Switch Once"}, {3, "Switch Repeatable"},
    {4, "Gunfire Once"},   {5, "Gunfire Repeatable"},   {6, "Door Once"},   {7, "Door Repeatable"},
};
// The trigger's letters in names, in the order of kTrigger.
const char *const kTriggerCodes[] = {"W1", "WR", "S1", "SR", "G1", "GR", "D1", "DR"};

// Bits 3 and 4, shared by all the linedef categories, so a change here moves the speed in each of
// them.
const GeneralizedValue kSpeed[] = {{0, "Slow"}, {8, "Normal"}, {16, "Fast"}, {24, "Turbo"}};
// The empty first entry makes AddWords leave slow out: a name without a speed word means slow.
const char *const kSpeedWords[] = {"", "normal", "fast", "turbo"};

const GeneralizedValue kPlaneDirection[] = {{0, "Down"}, {64, "Up"}};
const GeneralizedValue kModel[] = {{0, "Trigger"}, {32, "Numeric"}};
const GeneralizedValue kChange[] = {{0, "None"},
                                    {1024, "Change Texture and Remove Effect"},
                                    {2048, "Change Texture Only"},
                                    {3072, "Change Texture and Effect"}};
// Parallel to kChange. The index is the position in that table, not the bits: 2048 is entry 2,
// "change texture".
const char *const kChangeWords[] = {"", "change texture, remove effect", "change texture", "change texture and effect"};
const GeneralizedValue kCrush[] = {{0, "No"}, {4096, "Yes"}};

// The target takes bits 7 to 9, hence the steps of 128. Entries 6 and 7 are distances rather than
// places to stop at, which is why their words say "by" and not "to".
const GeneralizedValue kFloorTarget[] = {{0, "Highest Adjacent Floor"},
                                         {128, "Lowest Adjacent Floor"},
                                         {256, "Next Adjacent Floor"},
                                         {384, "Lowest Adjacent Ceiling"},
                                         {512, "Ceiling"},
                                         {640, "Shortest Lower Texture"},
                                         {768, "24 Map Pixels (relative)"},
                                         {896, "32 Map Pixels (relative)"}};
const GeneralizedValue kCeilingTarget[] = {{0, "Highest Adjacent Ceiling"},
                                           {128, "Lowest Adjacent Ceiling"},
                                           {256, "Next Adjacent Ceiling"},
                                           {384, "Highest Adjacent Floor"},
                                           {512, "Floor"},
                                           {640, "Shortest Upper Texture"},
                                           {768, "24 Map Pixels (relative)"},
                                           {896, "32 Map Pixels (relative)"}};
// How a name says the targets (the same for both planes, bar the plane words).
const char *const kFloorTargetWords[] = {"to Highest Adjacent Floor",
                                         "to Lowest Adjacent Floor",
                                         "to Next Adjacent Floor",
                                         "to Lowest Adjacent Ceiling",
                                         "to Ceiling",
                                         "by Shortest Lower Texture",
                                         "by 24",
                                         "by 32"};
const char *const kCeilingTargetWords[] = {"to Highest Adjacent Ceiling",
                                           "to Lowest Adjacent Ceiling",
                                           "to Next Adjacent Ceiling",
                                           "to Highest Adjacent Floor",
                                           "to Floor",
                                           "by Shortest Upper Texture",
                                           "by 24",
                                           "by 32"};

// LineDefName reads the choices by position: 0 trigger, 1 direction, 2 target, 3 speed, 4 model, 5
// change, 6 crusher. Moving a row here without changing the indexes there would mix up the names.
// The order need not follow the bits, since every value carries its own. Together the fields use
// 0x1FFF, the full width of the category, so each number in it has a meaning.
const GeneralizedField kFloorFields[] = {{"Trigger", kTrigger, COUNT(kTrigger)},
                                         {"Direction", kPlaneDirection, COUNT(kPlaneDirection)},
                                         {"Target", kFloorTarget, COUNT(kFloorTarget)},
                                         {"Speed", kSpeed, COUNT(kSpeed)},
                                         {"Model", kModel, COUNT(kModel)},
                                         {"Change", kChange, COUNT(kChange)},
                                         {"Crusher", kCrush, COUNT(kCrush)}};
// Has to keep the order of kFloorFields, because LineDefName handles both planes in one case with
// the same indexes.
const GeneralizedField kCeilingFields[] = {{"Trigger", kTrigger, COUNT(kTrigger)},
                                           {"Direction", kPlaneDirection, COUNT(kPlaneDirection)},
                                           {"Target", kCeilingTarget, COUNT(kCeilingTarget)},
                                           {"Speed", kSpeed, COUNT(kSpeed)},
                                           {"Model", kModel, COUNT(kModel)},
                                           {"Change", kChange, COUNT(kChange)},
                                           {"Crusher", kCrush, COUNT(kCrush)}};

// The order matters beyond the menu: LineDefName takes entries 0 and 2 as the actions that wait.
const GeneralizedValue kDoorAction[] = {
    {0, "Open Wait Close"}, {32, "Open Only"}, {64, "Close Wait Open"}, {96, "Close Only"}};
const GeneralizedValue kDoorWait[] = {{0, "1 Second"}, {256, "4 Seconds"}, {512, "9 Seconds"}, {768, "30 Seconds"}};
const char *const kDoorWaitWords[] = {"1 s", "4 s", "9 s", "30 s"};
const GeneralizedValue kDoorMonsters[] = {{0, "No"}, {128, "Yes"}};
const GeneralizedField kDoorFields[] = {{"Trigger", kTrigger, COUNT(kTrigger)},
                                        {"Action", kDoorAction, COUNT(kDoorAction)},
                                        {"Speed", kSpeed, COUNT(kSpeed)},
                                        {"Wait", kDoorWait, COUNT(kDoorWait)},
                                        {"Monsters", kDoorMonsters, COUNT(kDoorMonsters)}};

// One bit only, where a plain door has two for its action. Bit 6, the upper one there, belongs to
// the lock here.
const GeneralizedValue kLockedAction[] = {{0, "Open Wait Close"}, {32, "Open Only"}};
const GeneralizedValue kLock[] = {{0, "Any"},
                                  {64, "Red Keycard"},
                                  {128, "Blue Keycard"},
                                  {192, "Yellow Keycard"},
                                  {256, "Red Skullkey"},
                                  {320, "Blue Skullkey"},
                                  {384, "Yellow Skullkey"},
                                  {448, "All"}};
// With the combination bit a card and a skull of one colour open the same lock.
const char *const kLockWords[] = {"Any Key",   "Red Card",   "Blue Card",    "Yellow Card",
                                  "Red Skull", "Blue Skull", "Yellow Skull", "All Keys"};
// Parallel to kLockWords and chosen when the combination bit is set. Locks 1 and 4 then read
// alike, "Red Card or Skull", though their numbers still differ by 192. "Any Key" and "All Keys"
// stay as they are.
const char *const kLockEitherWords[] = {
    "Any Key",           "Red Card or Skull",  "Blue Card or Skull",   "Yellow Card or Skull",
    "Red Card or Skull", "Blue Card or Skull", "Yellow Card or Skull", "All Keys"};
const GeneralizedValue kCombination[] = {{0, "No (each is a different key)"}, {512, "Keycard and Skullkey are same"}};
const GeneralizedField kLockedDoorFields[] = {{"Trigger", kTrigger, COUNT(kTrigger)},
                                              {"Action", kLockedAction, COUNT(kLockedAction)},
                                              {"Speed", kSpeed, COUNT(kSpeed)},
                                              {"Lock", kLock, COUNT(kLock)},
                                              {"Combination", kCombination, COUNT(kCombination)}};

// Bits 8 and 9; the delay has bits 6 and 7 and the monsters bit 5. The target and the delay each
// have a word array that must be kept in step.
const GeneralizedValue kLiftTarget[] = {{0, "Lowest adjacent Floor"},
                                        {256, "Next adjacent Floor"},
                                        {512, "Lowest adjacent Ceiling"},
                                        {768, "Perpetual Lowest and Highest Floors"}};
const char *const kLiftTargetWords[] = {"to Lowest Adjacent Floor", "to Next Adjacent Floor",
                                        "to Lowest Adjacent Ceiling", "Perpetual Lowest and Highest Floors"};
const GeneralizedValue kLiftDelay[] = {{0, "1 Second"}, {64, "3 Seconds"}, {128, "5 Seconds"}, {192, "10 Seconds"}};
const char *const kLiftDelayWords[] = {"1 s", "3 s", "5 s", "10 s"};
const GeneralizedValue kLiftMonsters[] = {{0, "No"}, {32, "Yes"}};
const GeneralizedField kLiftFields[] = {{"Trigger", kTrigger, COUNT(kTrigger)},
                                        {"Target", kLiftTarget, COUNT(kLiftTarget)},
                                        {"Speed", kSpeed, COUNT(kSpeed)},
                                        {"Delay", kLiftDelay, COUNT(kLiftDelay)},
                                        {"Monsters", kLiftMonsters, COUNT(kLiftMonsters)}};

const GeneralizedValue kStairsDirection[] = {{0, "Down"}, {256, "Up"}};
const GeneralizedValue kStep[] = {
    {0, "4 Map Pixels"}, {64, "8 Map Pixels"}, {128, "16 Map Pixels"}, {192, "24 Map Pixels"}};
const char *const kStepWords[] = {"by 4", "by 8", "by 16", "by 24"};
// The zero value is the one that stops at a different texture, so it is the set bit that
// LineDefName reports, as "ignore texture".
const GeneralizedValue kBreak[] = {{0, "At different texture"}, {512, "No"}};
const GeneralizedValue kStairsMonsters[] = {{0, "No"}, {32, "Yes"}};
const GeneralizedField kStairsFields[] = {
    {"Trigger", kTrigger, COUNT(kTrigger)}, {"Direction", kStairsDirection, COUNT(kStairsDirection)},
    {"Step", kStep, COUNT(kStep)},          {"Speed", kSpeed, COUNT(kSpeed)},
    {"Break", kBreak, COUNT(kBreak)},       {"Monsters", kStairsMonsters, COUNT(kStairsMonsters)}};

const GeneralizedValue kSilent[] = {{0, "No"}, {64, "Yes"}};
const GeneralizedValue kCrusherMonsters[] = {{0, "No"}, {32, "Yes"}};
// The smallest category: three bits of trigger, two of speed, one each for silent and monsters
// make 0x7F, just the distance from 0x2F80 to 0x2FFF.
const GeneralizedField kCrusherFields[] = {{"Trigger", kTrigger, COUNT(kTrigger)},
                                           {"Speed", kSpeed, COUNT(kSpeed)},
                                           {"Silent", kSilent, COUNT(kSilent)},
                                           {"Monsters", kCrusherMonsters, COUNT(kCrusherMonsters)}};

// Indexed by GEN_*.
const GeneralizedCategory kLineDefCategories[] = {
    {"Crusher", 0x2F80, 0x2FFF, kCrusherFields, COUNT(kCrusherFields)},
    {"Stairs", 0x3000, 0x33FF, kStairsFields, COUNT(kStairsFields)},
    {"Lift", 0x3400, 0x37FF, kLiftFields, COUNT(kLiftFields)},
    {"Locked Door", 0x3800, 0x3BFF, kLockedDoorFields, COUNT(kLockedDoorFields)},
    {"Door", 0x3C00, 0x3FFF, kDoorFields, COUNT(kDoorFields)},
    {"Ceiling", 0x4000, 0x5FFF, kCeilingFields, COUNT(kCeilingFields)},
    {"Floor", 0x6000, 0x7FFF, kFloorFields, COUNT(kFloorFields)},
};
// Checks the number of entries, not their order. A swapped pair would still compile, and
// GetGeneralizedLineDefCategory would then return the wrong category.
static_assert(COUNT(kLineDefCategories) == GEN_NUM_LINEDEF_CATEGORIES, "one entry per category");

// The final game's sector types under the generalized bits; the numbers it
// leaves unused are named by number so that every base type round-trips.
const GeneralizedValue kSectorBase[] = {
    {0, "None"},
    {1, "Light Blinks (randomly)"},
    {2, "Light Blinks (0.5 sec.)"},
    {3, "Light Blinks (1 sec.)"},
    {4, "Damage -10 or 20% health and Light Blinks (0.5 sec.)"},
    {5, "Damage -5 or 10% health"},
    {6, "Type 6"},
    {7, "Damage -2 or 5% health"},
    {8, "Light Glows (1+ sec.)"},
    {9, "Secret"},
    {10, "Door Close Stay (after 30 sec.)"},
    {11, "Damage -10 or 20% health and End level"},
    {12, "Light Blinks (1 sec. synchronized)"},
    {13, "Light Blinks (0.5 sec. synchronized)"},
    {14, "Door Open Close (opens after 5 min.)"},
    {15, "Type 15"},
    {16, "Damage -10 or 20% health"},
    {17, "Light Flickers (randomly)"},
    {18, "Type 18"},
    {19, "Type 19"},
    {20, "Type 20"},
    {21, "Type 21"},
    {22, "Type 22"},
    {23, "Type 23"},
    {24, "Type 24"},
    {25, "Type 25"},
    {26, "Type 26"},
    {27, "Type 27"},
    {28, "Type 28"},
    {29, "Type 29"},
    {30, "Type 30"},
    {31, "Type 31"},
};
// Boom's four damage values, then MBF21's, which set bit 12 as well.
const GeneralizedValue kSectorDamage[] = {
    {0, "None"},
    {32, "5 per second"},
    {64, "10 per second"},
    {96, "20 per second"},
    {4096, "Kill unprotected player"},
    {4128, "Kill player"},
    {4160, "Death exit (normal)"},
    {4192, "Death exit (secret)"},
};
// Parallel to kSectorDamage by position: 4096 is entry 4, 4192 entry 7. A value added there needs
// an entry here and in kSectorDamageCodes at the same place.
const char *const kSectorDamageWords[] = {"",
                                          "damage 5/s",
                                          "damage 10/s",
                                          "damage 20/s",
                                          "kills unprotected player",
                                          "kills player",
                                          "death exit",
                                          "death exit to secret level"};
const char *const kSectorDamageCodes[] = {"", "D5", "D10", "D20", "KU", "KP", "DX", "DXS"};
const GeneralizedValue kSectorSecret[] = {{0, "No"}, {128, "Yes"}};
const GeneralizedValue kSectorFriction[] = {{0, "Disabled"}, {256, "Enabled"}};
const GeneralizedValue kSectorWind[] = {{0, "Disabled"}, {512, "Enabled"}};
const GeneralizedValue kSectorKillMonsters[] = {{0, "No"}, {8192, "Yes"}};
// The name functions know these fields by position, and the short one reads the damage as
// kSectorFields[1], so the order is fixed.
const GeneralizedField kSectorFields[] = {{"Base type", kSectorBase, COUNT(kSectorBase)},
                                          {"Damage", kSectorDamage, COUNT(kSectorDamage)},
                                          {"Secret", kSectorSecret, COUNT(kSectorSecret)},
                                          {"Friction", kSectorFriction, COUNT(kSectorFriction)},
                                          {"Wind", kSectorWind, COUNT(kSectorWind)},
                                          {"Kill monsters", kSectorKillMonsters, COUNT(kSectorKillMonsters)}};
// Since first is 0, the type itself serves as the offset. 0x0400 and 0x0800 lie inside the range
// but belong to no field, so decoding passes over them and encoding never produces them.
const GeneralizedCategory kSectorCategory = {"Sector", 0, 0x33FF, kSectorFields, COUNT(kSectorFields)};
// Choice arrays are sized by kMaxGeneralizedFields and filled without a bounds check, so a table
// with more fields would write past their end. Floor and ceiling have the most, seven.
static_assert(COUNT(kSectorFields) <= kMaxGeneralizedFields, "room for every field");
static_assert(COUNT(kFloorFields) <= kMaxGeneralizedFields, "room for every field");

// All the bits a field's values use.
uint16_t FieldMask(const GeneralizedField &field) {
  // The mask is collected from the values, so it cannot drift from the table. Speed gives 8 | 16 |
  // 24 = 24, and sector damage gives 0x1060, two separate groups of bits.
  uint16_t mask = 0;
  for (int16_t v = 0; v < field.count; v++) mask |= field.values[v].bits;
  return mask;
}

// The field's value in the bits of number; -1 when no value matches (only
// the sector's damage field has gaps: 0x1000 with bits of its own).
int16_t FieldChoice(const GeneralizedField &field, uint16_t number) {
  // The other fields' bits are dropped first. What is left has to equal a value exactly: with
  // offset 0xC9 the speed mask 24 leaves 8, which is entry 1, "Normal".
  uint16_t bits = number & FieldMask(field);
  for (int16_t v = 0; v < field.count; v++)
    if (field.values[v].bits == bits) return v;
  return -1;
}

// Empty words add nothing, not even the comma, which is how default values vanish from a name. The
// comma comes first even when text is still empty, so a caller that may start with nothing has to
// strip it.
void AddWords(std::string *text, const char *words) {
  if (!*words) return;
  *text += ", ";
  *text += words;
}

// c holds one valid index per field in the order of the category's field table; nothing is checked
// here. Type 0x60C9 is the floor's 0x6000 plus 1, 8, 64 and 128, which decodes to 1, 1, 1, 1, 0,
// 0, 0 and reads "WR Floor Up to Lowest Adjacent Floor, normal".
std::string LineDefName(int16_t category, const int16_t *c) {
  std::string text = kTriggerCodes[c[0]];
  switch (category) {
    case GEN_FLOOR:
    case GEN_CEILING:
      text += category == GEN_FLOOR ? " Floor " : " Ceiling ";
      text += kPlaneDirection[c[1]].name;
      text += ' ';
      text += (category == GEN_FLOOR ? kFloorTargetWords : kCeilingTargetWords)[c[2]];
      AddWords(&text, kSpeedWords[c[3]]);
      AddWords(&text, kChangeWords[c[5]]);
      if (c[4]) AddWords(&text, "numeric model");
      if (c[6]) AddWords(&text, "crush");
      break;
    case GEN_DOOR:
      text += " Door ";
      text += kDoorAction[c[1]].name;
      AddWords(&text, kSpeedWords[c[2]]);
      // Only the actions that wait use the wait.
      if (c[1] == 0 || c[1] == 2) AddWords(&text, kDoorWaitWords[c[3]]);
      if (c[4]) AddWords(&text, "monsters");
      break;
    case GEN_LOCKED_DOOR:
      text += " Door (";
      // The combination choice picks the array and the lock choice the entry, so both arrays need
      // all eight locks.
      text += (c[4] ? kLockEitherWords : kLockWords)[c[3]];
      text += ") ";
      text += kLockedAction[c[1]].name;
      AddWords(&text, kSpeedWords[c[2]]);
      break;
    case GEN_LIFT:
      text += " Lift ";
      text += kLiftTargetWords[c[1]];
      AddWords(&text, kSpeedWords[c[2]]);
      AddWords(&text, kLiftDelayWords[c[3]]);
      if (c[4]) AddWords(&text, "monsters");
      break;
    case GEN_STAIRS:
      text += " Stairs ";
      text += kStairsDirection[c[1]].name;
      text += ' ';
      text += kStepWords[c[2]];
      AddWords(&text, kSpeedWords[c[3]]);
      if (c[4]) AddWords(&text, "ignore texture");
      if (c[5]) AddWords(&text, "monsters");
      break;
    case GEN_CRUSHER:
      text += " Crusher";
      // The comma operator keeps both additions under the if. The speed follows a space instead of
      // a comma and comes from kSpeed itself, as in "WR Crusher Fast"; slow is left out here too.
      if (c[1]) text += ' ', text += kSpeed[c[1]].name;
      if (c[2]) AddWords(&text, "silent");
      if (c[3]) AddWords(&text, "monsters");
      break;
  }
  return text;
}

// Indexed by GEN_*. With the two trigger letters and a space the longest makes 14 characters, so a
// longer entry has to be measured against the 20-byte buffer of GetGeneralizedLineDefShortName.
const char *const kShortNames[] = {"Gen Crusher", "Gen Stairs",  "Gen Lift", "Gen Locked",
                                   "Gen Door",    "Gen Ceiling", "Gen Floor"};
static_assert(COUNT(kShortNames) == GEN_NUM_LINEDEF_CATEGORIES, "one entry per category");

// The low five bits are the base type. Both sector name functions refuse a number with a bit
// outside this mask, so a new field's bits must be in it before its names can appear.
const uint16_t kSectorNamedBits = 0x001F | kBoomSectorBits | kMbf21SectorBits;

}  // namespace

// category is used as an index unchecked, so the -1 of FindGeneralizedLineDefCategory must be
// caught before this call.
const GeneralizedCategory &GetGeneralizedLineDefCategory(int16_t category) { return kLineDefCategories[category]; }

// Both bounds belong to the category and the ranges do not overlap, so at most one fits: 0x33FF is
// stairs, 0x3400 a lift. A negative int16_t arrives as 0x8000 or more, above the last range, and
// gives -1.
int16_t FindGeneralizedLineDefCategory(uint16_t type) {
  for (int16_t n = 0; n < GEN_NUM_LINEDEF_CATEGORIES; n++)
    if (type >= kLineDefCategories[n].first && type <= kLineDefCategories[n].last) return n;
  return -1;
}

// choice needs room for num_fields entries. When the number is outside the category the result is
// false and choice is left untouched.
bool DecodeGeneralized(const GeneralizedCategory &category, uint16_t type, int16_t *choice) {
  if (type < category.first || type > category.last) return false;
  uint16_t offset = uint16_t(type - category.first);
  for (int16_t f = 0; f < category.num_fields; f++) {
    int16_t v = FieldChoice(category.fields[f], offset);
    // Bits that match no value count as entry 0, so every choice can be used as an index without a
    // test.
    choice[f] = v < 0 ? 0 : v;
  }
  return true;
}

// The reverse of DecodeGeneralized. Crusher choices 1, 2, 1, 0 give 0x2F80 + 1 + 16 + 64 = 0x2FD1.
// A choice outside its field adds nothing and so acts like entry 0, whose bits are 0 in all these
// tables.
uint16_t EncodeGeneralized(const GeneralizedCategory &category, const int16_t *choice) {
  uint16_t number = category.first;
  for (int16_t f = 0; f < category.num_fields; f++) {
    const GeneralizedField &field = category.fields[f];
    // Adding works like setting bits because no two fields of a category share one.
    if (choice[f] >= 0 && choice[f] < field.count) number = uint16_t(number + field.values[choice[f]].bits);
  }
  return number;
}

const char *GetGeneralizedLineDefName(uint16_t type) {
  static char buffer[96];
  int16_t category = FindGeneralizedLineDefCategory(type);
  if (category < 0) return nullptr;
  int16_t choice[kMaxGeneralizedFields];
  // The result needs no test, as the category was found from this very type.
  DecodeGeneralized(kLineDefCategories[category], type, choice);
  snprintf(buffer, sizeof buffer, "%s", LineDefName(category, choice).c_str());
  return buffer;
}

const char *GetGeneralizedLineDefShortName(uint16_t type) {
  static char buffer[20];
  int16_t category = FindGeneralizedLineDefCategory(type);
  if (category < 0) return nullptr;
  // type & 7 is the trigger without a decode: every category starts at a multiple of 8.
  snprintf(buffer, sizeof buffer, "%s %s", kTriggerCodes[type & 7], kShortNames[category]);
  return buffer;
}

const GeneralizedCategory &GetGeneralizedSectorCategory() { return kSectorCategory; }

// Plain types 0 to 31 get nullptr as well, because without a higher bit they are not generalized.
// 160 = 32 + 128 becomes "Damage 5/s, secret", and 293 = 5 + 32 + 256 becomes "Damage -5 or 10%
// health, damage 5/s, friction".
const char *GetGeneralizedSectorName(int16_t type) {
  static char buffer[128];
  uint16_t bits = uint16_t(type);
  // A bit no standard names leaves the number as unknown as before.
  if (type < 0 || !(bits & ~0x001F) || (bits & ~kSectorNamedBits)) return nullptr;
  int16_t choice[kMaxGeneralizedFields];
  // Unlike DecodeGeneralized this keeps a -1, which is why the damage is tested with > 0 before it
  // is used as an index. The base type has all 32 values and always finds one.
  for (int16_t f = 0; f < kSectorCategory.num_fields; f++) choice[f] = FieldChoice(kSectorFields[f], bits);
  std::string text;
  // The plain base type says nothing a reader needs beside the fields.
  if (choice[0] != 0) text = kSectorBase[choice[0]].name;
  if (choice[1] > 0) AddWords(&text, kSectorDamageWords[choice[1]]);
  if (choice[2]) AddWords(&text, "secret");
  if (choice[3]) AddWords(&text, "friction");
  if (choice[4]) AddWords(&text, "wind");
  if (choice[5]) AddWords(&text, "kills monsters");
  // With base type 0 the first field left its comma at the front.
  if (text.compare(0, 2, ", ") == 0) text.erase(0, 2);
  // The field words are lower case, so one that comes first gets its capital here.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = char(text[0] - 'a' + 'A');
  snprintf(buffer, sizeof buffer, "%s", text.c_str());
  return buffer;
}

// Refuses the same numbers as the long name, so a type has either both names or neither. 293 gives
// "Gen 5 +D5 F".
const char *GetGeneralizedSectorShortName(int16_t type) {
  static char buffer[20];
  uint16_t bits = uint16_t(type);
  if (type < 0 || !(bits & ~0x001F) || (bits & ~kSectorNamedBits)) return nullptr;
  int16_t damage = FieldChoice(kSectorFields[1], bits);
  std::string text = "Gen " + std::to_string(bits & 0x1F);
  if (damage > 0) text += std::string(" +") + kSectorDamageCodes[damage];
  // Fields of a single bit are tested directly; these masks have to agree with the values in
  // kSectorSecret, kSectorFriction, kSectorWind and kSectorKillMonsters.
  if (bits & 0x0080) text += " S";
  if (bits & 0x0100) text += " F";
  if (bits & 0x0200) text += " W";
  if (bits & 0x2000) text += " K";
  // Cuts at 16 characters. "Gen 31 +D20 S F W K" has 19, so its W and K are dropped.
  snprintf(buffer, sizeof buffer, "%.16s", text.c_str());
  return buffer;
}
