// The level model: the five editable tables, the records that are byte for
// byte their lump records, the object kind codes, and loading and freeing.
#ifndef ZEL_LEVELS_H
#define ZEL_LEVELS_H

#include <cstdint>

#include "level/kinds.h"
#include "wad/wads.h"

#pragma pack(push, 1)
struct Thing {
  int16_t xpos, ypos;
  int16_t angle;  // degrees, counter-clockwise from east
  int16_t type;
  int16_t when;  // skill and multi-player flag bits
};

struct LineDef {
  int16_t start, end;  // vertex numbers
  int16_t flags;
  int16_t type;
  int16_t tag;
  int16_t sidedef1;  // right-hand side
  int16_t sidedef2;  // left-hand side, -1 for none
};

struct SideDef {
  int16_t xoff, yoff;
  char tex1[8];  // upper
  char tex2[8];  // lower
  char tex3[8];  // normal (middle)
  int16_t sector;
};

struct Vertex {
  int16_t x, y;
};

struct Sector {
  int16_t floorh, ceilh;
  char floort[8];
  char ceilt[8];
  int16_t light;
  int16_t special;
  int16_t tag;
};
#pragma pack(pop)

static_assert(sizeof(Thing) == 10, "THINGS records are 10 bytes");
static_assert(sizeof(LineDef) == 14, "LINEDEFS records are 14 bytes");
static_assert(sizeof(SideDef) == 30, "SIDEDEFS records are 30 bytes");
static_assert(sizeof(Vertex) == 4, "VERTEXES records are 4 bytes");
static_assert(sizeof(Sector) == 26, "SECTORS records are 26 bytes");

extern MasterDirectory *Level;  // the level's marker, or null
extern Thing *Things;
extern int16_t NumThings;
extern LineDef *LineDefs;
extern int16_t NumLineDefs;
extern SideDef *SideDefs;
extern int16_t NumSideDefs;
extern Vertex *Vertexes;
extern int16_t NumVertexes;
extern Sector *Sectors;
extern int16_t NumSectors;
extern int16_t MapMinX, MapMinY, MapMaxX, MapMaxY;
// Sets the four bounds to those of Vertexes, which must be in memory; with
// no vertices the minimum is left above the maximum.
void SetMapBounds();
extern int16_t MadeChanges;
extern int16_t MadeMapChanges;
// Set by ReadLevelData when dropping unused vertices changed the numbers of
// kept ones, so that the copied node lumps no longer fit the linedefs;
// saving then treats the level as structurally changed until it is rebuilt.
extern int16_t VertexesRenumbered;

enum {
  LUMP_THINGS = 0,
  LUMP_LINEDEFS,
  LUMP_SIDEDEFS,
  LUMP_VERTEXES,
  LUMP_SEGS,
  LUMP_SSECTORS,
  LUMP_NODES,
  LUMP_SECTORS,
  LUMP_REJECT,
  LUMP_BLOCKMAP,
};
// The master-directory node of lump n (LUMP_THINGS ...) of the loaded level.
MasterDirectory *LevelLump(int n);

// Loads level E<episode>M<level> from the master directory; none may be
// loaded. notice, when given, tells the user which level is being read.
void ReadLevelData(int16_t episode, int16_t level, void (*notice)(const char *level_name) = nullptr);
// Frees the five tables and zeroes their counts; safe with nothing loaded.
void ForgetLevelData();

#endif
