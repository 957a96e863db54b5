// The level as the renderer walks it: the editor's tables turned into the
// game's fixed-point records, with the BSP tree (segs, subsectors, nodes)
// and the things placed as the game spawns them.
#ifndef ZEL_PREVIEW_WORLD_H
#define ZEL_PREVIEW_WORLD_H

#include <cstdint>
#include <string>
#include <vector>

#include "preview/fixedmath.h"
#include "nodes/nodes_memory.h"
#include "preview/gamegraphics.h"

struct RVertex {
  fixed_t x, y;
};

struct RSector {
  fixed_t floorheight, ceilingheight;
  int floorpic, ceilingpic;  // flat numbers, -1 when unknown
  int lightlevel;
  int validcount = 0;
  std::vector<int> things;  // thing indexes, most recently placed first
};

struct RSide {
  fixed_t textureoffset, rowoffset;
  int toptexture, bottomtexture, midtexture;
  int sector;
};

// Linedef flag bits the renderer reads.
enum { ML_TWOSIDED = 4, ML_DONTPEGTOP = 8, ML_DONTPEGBOTTOM = 16 };

struct RLine {
  int v1, v2;  // editor vertex numbers (for the status line and editing)
  int flags;
  int side[2];
};

struct RSeg {
  RVertex v1, v2;
  fixed_t offset;
  angle_t angle;
  int sidedef;
  int linedef;
  int side;  // 0: the linedef's first side
  int frontsector;
  int backsector;  // -1 unless the linedef is marked two-sided
};

struct RSubsector {
  int numlines, firstline;
  int sector;
};

struct RNode {
  fixed_t x, y, dx, dy;
  fixed_t bbox[2][4];  // right then left: top, bottom, left, right
  uint16_t children[2];
};
const uint16_t NF_SUBSECTOR = 0x8000;

// Sprite frame bit: drawn at full brightness.
const int FF_FULLBRIGHT = 0x8000;
const int FF_FRAMEMASK = 0x7fff;

struct RThing {
  fixed_t x, y, z;
  angle_t angle;
  std::string sprite;  // 4 characters
  int frame;           // letter index, with FF_FULLBRIGHT
  bool shadow;         // drawn as a dark smear
  int mapthing;        // index in the editor's Things
  int sector;
};

// What of the editor's things the preview places: skill 3 (the game's
// default), single player, monsters optional.
struct SpawnOptions {
  int skillbit = 2;
  bool monsters = true;
};

struct RenderWorld {
  std::vector<RVertex> vertices;  // the editor's vertices, for the lines
  std::vector<RSector> sectors;
  std::vector<RSide> sides;
  std::vector<RLine> lines;
  std::vector<RSeg> segs;
  std::vector<RSubsector> subsectors;
  std::vector<RNode> nodes;
  std::vector<RThing> things;
  int skytexture = 0;
};

// Fills the world from the loaded level and the node lumps of its master
// directory entries. Returns "" when done, else why the nodes cannot be used.
std::string BuildWorldFromLumps(RenderWorld *w, GameGraphics &g, const SpawnOptions &spawn);
// The same from a tree built in memory.
std::string BuildWorldFromTree(RenderWorld *w, GameGraphics &g, const BspTree &tree, const SpawnOptions &spawn);

// Takes the editor's sector and sidedef fields again (heights, flats,
// textures, light), for edits that leave the structure as it is.
void RefreshWorldFields(RenderWorld *w, GameGraphics &g);

// Places the things again from the editor's table.
void SpawnWorldThings(RenderWorld *w, const GameGraphics &g, const SpawnOptions &spawn);

// The subsector that holds the point, by the tree.
int PointInSubsector(const RenderWorld &w, fixed_t x, fixed_t y);
// Which side of a node's partition the point is on: 0 right (front), 1 left.
int PointOnNodeSide(fixed_t x, fixed_t y, const RNode &node);

// The sky texture of a level: SKY1..SKY4 by episode, or by map number for
// MAPxx levels (below 12, below 21, else SKY3).
std::string SkyTextureName(const char *levelname);

#endif
