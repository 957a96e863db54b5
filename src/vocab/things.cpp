// The thing type table. The earlier edition (EarlierVocabulary) knows only
// the names and the first colour set: it has no sprites, radii or monster
// class, so there every sprite is "" and radius and class are those of an
// unknown type.
#include "vocab/things.h"

#include <cstdio>
#include <cstring>

#include "vocab/names.h"
#include "core/zel.h"

namespace {

// Answers questions about a thing type (name, sprite, colour, radius, monster or not) from four
// constant tables of the rows declared here. The per-type functions search them through
// FindThingType and put a default in place of a null result; IsDoom2OnlyThing alone reads one
// table directly. EarlierVocabulary, shared with the names of linedefs and sectors, both shortens
// the search and makes some functions ignore the fields of a row they have found. Angles and
// "when" flags have small tables of their own. Texts that must be composed go into static buffers,
// one for each function that needs it.
struct ThingType {
  int16_t type;
  const char *name;
  const char *sprite;  // "" when the type has no picture
  int16_t colour;
  int16_t colour2;  // with the alternate colour set (Colour2)
  int16_t radius;
  // 1 or 0, handed out unchanged by IsMonster.
  int16_t monster;
};

// Rows are matched by type, not by position, so gaps such as 2009 are harmless. No number occurs
// in two of the four tables, and a new row should keep it so, because the table searched first
// would hide the other.
const ThingType kThingTypes[] = {
    {1, "Player 1 Start", "PLAYC1", 2, 2, 16, 0},
    {2, "Player 2 Start", "PLAYC1", 2, 2, 16, 0},
    {3, "Player 3 Start", "PLAYC1", 2, 2, 16, 0},
    {4, "Player 4 Start", "PLAYC1", 2, 2, 16, 0},
    {5, "Blue KeyCard", "BLEYB0", 10, 5, 20, 0},
    {6, "Yellow KeyCard", "YKEYB0", 10, 5, 20, 0},
    {7, "Spider Boss", "SPIDG1", 12, 12, 128, 1},
    {8, "Backpack", "BPAKA0", 6, 13, 20, 0},
    {9, "Sargeant", "SPOSA1", 12, 4, 20, 1},
    {10, "Guts and Bones", "", 15, 6, 16, 0},
    {11, "DEATHMATCH Start", "PLAYC1", 2, 10, 16, 0},
    {12, "Guts and Bones 2", "", 15, 6, 16, 0},
    {13, "Red KeyCard", "RKEYB0", 10, 5, 20, 0},
    {14, "Teleport exit", "TF06B0", 15, 14, 16, 0},
    {15, "Dead Player (Green)", "", 15, 6, 16, 0},
    {16, "Cyber Demon", "CYBRF1", 12, 12, 40, 1},
    {17, "Energy Pack", "CELPA0", 6, 11, 20, 0},
    {18, "Dead Trooper", "", 15, 6, 16, 0},
    {19, "Dead Sargeant", "", 15, 6, 16, 0},
    {20, "Dead Imp", "", 15, 6, 16, 0},
    {21, "Dead Demon", "", 15, 6, 16, 0},
    {22, "Dead CacoDemon", "", 15, 6, 16, 0},
    {23, "Dead Lost Soul", "", 15, 6, 16, 0},
    {24, "Pool of Blood", "POL5A0", 15, 6, 16, 0},
    {25, "Impaled body", "POL1A0", 15, 6, 16, 0},
    {26, "Twitching Impaled Body", "POL6A0", 15, 6, 16, 0},
    {27, "Pole with Skull", "POL4A0", 15, 6, 16, 0},
    {28, "Skewer with Heads", "POL2A0", 15, 6, 16, 0},
    {29, "Pile of Skulls", "POL3B0", 15, 6, 16, 0},
    {30, "Tall Green Pillar", "COL1A0", 15, 6, 16, 0},
    {31, "Short Green Pillar", "COL2A0", 15, 6, 16, 0},
    {32, "Tall Red Pillar", "COL3A0", 15, 6, 16, 0},
    {33, "Short Red Pillar", "COL4A0", 15, 6, 16, 0},
    {34, "Candle", "CANDA0", 15, 6, 16, 0},
    {35, "Candelabra", "CBRAA0", 15, 6, 16, 0},
    {36, "Pillar w/Heart", "COL5A0", 15, 6, 16, 0},
    {37, "Red Pillar w/Skull", "COL6A0", 15, 6, 16, 0},
    {38, "Red Skull Key", "RSKULB0", 10, 13, 20, 0},
    {39, "Yellow Skull Key", "YSKULB0", 10, 13, 20, 0},
    {40, "Blue Skull Key", "BSKULB0", 10, 13, 20, 0},
    {41, "Eye in Symbol", "CEYEA0", 15, 6, 16, 0},
    {42, "Skulls in Flames", "FSKUB0", 15, 6, 16, 0},
    {43, "Grey Tree", "SMT2A0", 15, 6, 16, 0},
    {44, "Tall Blue Torch", "TBLUA0", 15, 6, 16, 0},
    {45, "Tall Green Torch", "TGRNA0", 15, 6, 16, 0},
    {46, "Tall Red Torch", "TREDA0", 15, 6, 16, 0},
    {47, "Brown Stub", "TRE1A0", 15, 6, 16, 0},
    {48, "Technical Column", "", 15, 6, 16, 0},
    {49, "Swaying Body", "GOR1A0", 15, 6, 16, 0},
    {50, "Hanging Arms Out", "GOR2A0", 15, 6, 16, 0},
    {51, "One-legged Body", "GOR3A0", 15, 6, 16, 0},
    {52, "Hanging Torso", "GOR4A0", 15, 6, 16, 0},
    {53, "Hanging Leg", "GOR5A0", 15, 6, 16, 0},
    {54, "Tall Brown Tree", "TRE2A0", 15, 6, 32, 0},
    {55, "Short Blue Torch", "SMBTA0", 15, 6, 16, 0},
    {56, "Short Green Torch", "SMGTA0", 15, 6, 16, 0},
    {57, "Short Red Torch", "SMRTA0", 15, 6, 16, 0},
    {58, "Spector", "SARGE2", 12, 4, 30, 1},
    {59, "Hanging Arms Out 2", "GOR2A0", 15, 6, 16, 0},
    {60, "Hanging Torso 2", "GOR4A0", 15, 6, 16, 0},
    {61, "One-legged Body 2", "GOR3A0", 15, 6, 16, 0},
    {62, "Hanging Leg 2", "GOR5A0", 15, 6, 16, 0},
    {63, "Swaying Body 2", "GOR1A0", 15, 6, 16, 0},
    {2001, "Shotgun", "SHOTA0", 6, 1, 20, 0},
    {2002, "Chaingun", "MGUNA0", 6, 1, 20, 0},
    {2003, "Rocket Launcher", "LAUNA0", 6, 9, 20, 0},
    {2004, "Plasma Gun", "PLASA0", 6, 9, 20, 0},
    {2005, "Chainsaw", "CSAWA0", 6, 1, 20, 0},
    {2006, "BFG9000", "BFUGA0", 6, 9, 20, 0},
    {2007, "Ammo Clip", "CLIPA0", 6, 3, 20, 0},
    {2008, "Shells", "SHELA0", 6, 3, 20, 0},
    {2010, "Rocket", "ROCKA0", 6, 3, 20, 0},
    {2011, "Stim Pack", "MEDIA0", 10, 3, 20, 0},
    {2012, "Medical Kit", "MEDIA0", 10, 11, 20, 0},
    {2013, "Soul Sphere", "SOULA0", 10, 13, 20, 0},
    {2014, "Health Potion", "BON1D0", 10, 5, 20, 0},
    {2015, "Armour Helmet", "BON2D0", 10, 5, 20, 0},
    {2018, "Green Armour", "ARM1A0", 10, 3, 20, 0},
    {2019, "Blue Armour", "ARM2A0", 10, 11, 20, 0},
    {2022, "Invulnerability", "PINVA0", 10, 13, 20, 0},
    {2023, "Beserk Sphere", "PSTRA0", 10, 13, 20, 0},
    {2024, "Blur Sphere", "PINSA0", 10, 13, 20, 0},
    {2025, "Radiation Suit", "SUITA0", 10, 13, 20, 0},
    {2026, "Computer Map", "PMAPA0", 10, 13, 20, 0},
    {2028, "Lamp", "COLUA0", 15, 6, 16, 0},
    {2035, "Barrel", "BAR1A0", 15, 14, 10, 0},
    {2045, "Lite Amp. Goggles", "PVISA0", 10, 13, 20, 0},
    {2046, "Box of Rockets", "BROKA0", 6, 11, 20, 0},
    {2047, "Energy Cell", "CELLA0", 6, 3, 20, 0},
    {2048, "Box of Ammo", "AMMOA0", 6, 11, 20, 0},
    {2049, "Box of Shells", "SBOXA0", 6, 11, 20, 0},
    {3001, "Imp", "TROOF1", 12, 4, 20, 1},
    {3002, "Demon", "SARGE1", 12, 4, 30, 1},
    {3003, "Baron", "BOSSH1", 12, 12, 24, 1},
    {3004, "Trooper", "POSSC1", 12, 4, 20, 1},
    {3005, "Cacodemon", "HEADD1", 12, 12, 31, 1},
    {3006, "Lost Soul", "SKULD1", 12, 4, 16, 1},
};

// DOOM II's own types, which the earlier edition does not know.
const ThingType kDoom2ThingTypes[] = {
    {64, "Archvile", "VILEA2D8", 12, 12, 20, 1},
    {65, "Chaingunner", "CPOSA2A8", 12, 4, 20, 1},
    {66, "Revenant", "SKELA2D8", 12, 4, 20, 1},
    {67, "Mancubus", "FATTC2C8", 12, 12, 48, 1},
    {68, "Arachnotron", "BSPIA2A8", 12, 12, 64, 1},
    {69, "Hell Knight", "BOS2A1", 12, 12, 24, 1},
    {70, "Burning barrel", "FCANA0", 15, 6, 16, 0},
    {71, "Pain Elemental", "PAINA2A8", 12, 4, 31, 1},
    {72, "Commander Keen", "KEENA0", 12, 4, 16, 1},
    {73, "Hanging victim, guts removed", "HDB1A0", 15, 6, 16, 0},
    {74, "Hanging victim, guts and brain removed", "HDB2A0", 15, 6, 16, 0},
    {75, "Hanging torso, looking down", "HDB3A0", 15, 6, 16, 0},
    {76, "Hanging torso, open skull", "HDB4A0", 15, 6, 16, 0},
    {77, "Hanging torso, looking up", "HDB5A0", 15, 6, 16, 0},
    {78, "Hanging torso, brain removed", "HDB6A0", 15, 6, 16, 0},
    {79, "Pool of blood and guts", "POB1A0", 15, 6, 16, 0},
    {80, "Pool of blood", "POB2A0", 15, 6, 16, 0},
    {81, "Pool of brains", "BRS1A0", 15, 6, 16, 0},
    {82, "Super Shotgun", "SGN2A0", 6, 1, 20, 0},
    {83, "Megasphere", "MEGAA0", 10, 13, 20, 0},
    {84, "Wolfenstein SS", "SSWVA2A8", 12, 4, 20, 1},
    {85, "Tall techno floor lamp", "TLMPA0", 15, 6, 16, 0},
    {86, "Short techno floor lamp", "TLP2A0", 15, 6, 16, 0},
    {87, "Monsters Target", "", 12, 4, 20, 0},
    {88, "Icon of Sin", "BBRNA0", 12, 12, 16, 1},
    {89, "Monsters Spawner", "BOSFB0", 12, 4, 20, 0},
};

// The later standards' things: Boom's pusher and puller points (no
// picture: they are never seen) and MBF's helper dog.
const ThingType kLaterThingTypes[] = {
    {888, "Helper dog", "", 12, 4, 12, 1},
    {5001, "Point pusher", "", 15, 6, 16, 0},
    {5002, "Point puller", "", 15, 6, 16, 0},
};

// Types of no game that stock levels hold all the same: the start of a map
// editor's 3-D view, which sets no skill bit so that no game spawns it.
const ThingType kEditorThingTypes[] = {
    {32000, "Editor camera", "", 15, 6, 16, 0},
};

// Many known types have this colour too, such as 10 or 2035, so a result of 15 does not prove a
// type unknown; IsKnownThingType does.
const int16_t kUnknownColour = 15;
// Also the radius of the player starts and of most decorations, so it cannot serve as a test for
// an unknown type either.
const int16_t kUnknownRadius = 16;

// The result points into a constant table and stays valid for the whole run; callers have to
// handle nullptr for a type that is not found.
const ThingType *FindThingType(int16_t type) {
  for (const ThingType &entry : kThingTypes)
    if (entry.type == type) return &entry;
  // Ends the search for the earlier edition after the first table. Type 64 is then unknown: its
  // name becomes "<UNKNOWN 0064>" and its colour 15.
  if (EarlierVocabulary) return nullptr;
  for (const ThingType &entry : kDoom2ThingTypes)
    if (entry.type == type) return &entry;
  for (const ThingType &entry : kLaterThingTypes)
    if (entry.type == type) return &entry;
  for (const ThingType &entry : kEditorThingTypes)
    if (entry.type == type) return &entry;
  return nullptr;
}

// Fills one caller's buffer with the text for a type outside the table.
const char *UnknownThingText(char *buffer, size_t size, int16_t type) {
  // Pads to four places, the sign included: 99 gives "<UNKNOWN 0099>" and -5 gives "<UNKNOWN
  // -005>". The longest text, for -32768, takes 16 characters and the terminator, which fits the
  // callers' 20 bytes.
  snprintf(buffer, size, "<UNKNOWN %04d>", type);
  // Returned so that callers can use the call as one branch of a conditional expression.
  return buffer;
}

struct AngleName {
  int16_t angle;
  const char *name;
};

// Multiples of 45 from 0 to 315, counted from east towards north.
const AngleName kAngleNames[] = {
    {0, "East"},   {45, "NorthEast"},  {90, "North"},  {135, "NorthWest"},
    {180, "West"}, {225, "SouthWest"}, {270, "South"}, {315, "SouthEast"},
};

struct WhenFlag {
  int16_t bit;
  // Ends in a space, which separates it from the next text, so a result that is not empty ends in
  // a space as well.
  const char *text;
};

// In the order in which the texts are appended.
const WhenFlag kWhenFlags[] = {
    {0x0001, "D12 "}, {0x0002, "D3 "}, {0x0004, "D45 "}, {0x0008, "Deaf "}, {0x0010, "Multi "},
};

}  // namespace

int16_t GetThingColour(int16_t type) {
  const ThingType *entry = FindThingType(type);
  if (!entry) return kUnknownColour;
  // The earlier edition keeps the first set even when Colour2 is on. Type 2001 is colour 6 in the
  // first set and 1 in the alternate one.
  return (Colour2 && !EarlierVocabulary) ? entry->colour2 : entry->colour;
}

const char *GetThingFileName(int16_t type) {
  // Separate from the buffer in GetThingName, so the sprite text and the name of the same unknown
  // type can be held side by side.
  static char buffer[20];
  // Returns before the search, so in the earlier edition an unknown type gives "" too and not the
  // "<UNKNOWN" text.
  if (EarlierVocabulary) return "";
  const ThingType *entry = FindThingType(type);
  // An empty result means a known type without a picture, such as 10. An unknown type gives a text
  // that is not empty, so a caller looking for a sprite cannot rely on the test for "" alone.
  return entry ? entry->sprite : UnknownThingText(buffer, sizeof buffer, type);
}

const char *GetThingName(int16_t type) {
  // Shared by all unknown types: the name of a second one replaces the first, so two such names
  // cannot be compared or shown together without a copy.
  static char buffer[20];
  const ThingType *entry = FindThingType(type);
  return entry ? entry->name : UnknownThingText(buffer, sizeof buffer, type);
}

int16_t GetThingRadius(int16_t type) {
  const ThingType *entry = FindThingType(type);
  // The earlier edition finds the row but does not use its radius: type 7 is 128 normally and 16
  // there.
  return (entry && !EarlierVocabulary) ? entry->radius : kUnknownRadius;
}

const char *GetAngleName(int16_t angle) {
  // Only an exact match counts and nothing is wrapped round, so 360 and -90 are illegal although
  // they point the same way as 0 and 270.
  for (const AngleName &entry : kAngleNames)
    if (entry.angle == angle) return entry.name;
  return "<ILLEGAL ANGLE>";
}

const char *GetWhenName(int16_t when) {
  // All five texts together are 22 characters.
  static char buffer[40];
  // Clears the text of the previous call, since the loop only appends; with no named bit set, this
  // empty string is the result.
  buffer[0] = '\0';
  // Bits above 0x0010 are ignored. For 0x0011 the first and the last row match and the text is
  // "D12 Multi ".
  for (const WhenFlag &flag : kWhenFlags)
    if (when & flag.bit) strcat(buffer, flag.text);
  return buffer;
}

int16_t IsMonster(int16_t type) {
  const ThingType *entry = FindThingType(type);
  // Follows the table's own class, not the name: 88 gives 1, while 87 and 89 give 0. In the
  // earlier edition even type 3001 gives 0.
  return (entry && !EarlierVocabulary) ? entry->monster : 0;
}

// Depends on the edition through FindThingType: 64 to 89, 888, 5001, 5002 and 32000 are known only
// while EarlierVocabulary is 0.
bool IsKnownThingType(int16_t type) { return FindThingType(type) != nullptr; }

// Searches the table itself because FindThingType skips it in the earlier edition. There, 64 is
// true here while IsKnownThingType says false. The later standards' types, such as 888, give
// false.
bool IsDoom2OnlyThing(int16_t type) {
  for (const ThingType &entry : kDoom2ThingTypes)
    if (entry.type == type) return true;
  return false;
}
