// The game graphics the preview draws with, read once from the master
// directory when the preview opens: COLORMAP, the wall textures as columns,
// the flats and the sprite frames.
#ifndef ZEL_PREVIEW_GAMEGRAPHICS_H
#define ZEL_PREVIEW_GAMEGRAPHICS_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "preview/fixedmath.h"

struct MasterDirectory;

// A lump's bytes followed by zero padding, so that the column drawers may
// read a little past a column as the game's do without leaving the buffer.
struct LumpData {
  std::vector<uint8_t> bytes;  // size() includes the padding
  int32_t size = 0;            // the lump's own bytes
};

// A wall texture as the renderer reads it: each column is either a column of
// one patch (read straight from the patch's posts) or a column of the
// texture's composite, built when first needed.
struct WallTexture {
  std::string name;
  int width = 0, height = 0;
  int widthmask = 0;        // columns wrap at the largest power of two <= width
  fixed_t fixedheight = 0;  // height << FRACBITS
  struct Patch {
    int originx, originy;
    std::shared_ptr<LumpData> lump;  // null when PNAMES names a missing lump
  };
  std::vector<Patch> patches;
  std::vector<int> collump;        // patch index for a one-patch column, -1 for composite
  std::vector<int32_t> colofs;     // offset in that patch lump, or in the composite
  std::vector<uint8_t> composite;  // 3 bytes of padding, the columns, then padding
  bool composed = false;
};

struct SpriteFrame {
  bool rotate = false;
  int lump[8] = {-1, -1, -1, -1, -1, -1, -1, -1};  // index into GameGraphics::spritelumps
  bool flip[8] = {};
};

struct SpritePicture {
  std::shared_ptr<LumpData> lump;
  fixed_t width = 0, offset = 0, topoffset = 0;
  int columns = 0;
};

struct GameGraphics {
  std::vector<uint8_t> colormaps;  // 34 maps of 256, full bright first
  uint8_t palette[768] = {};
  std::vector<WallTexture> textures;  // 0 is "no texture", as in the game
  std::map<std::string, int> texturenum;
  std::vector<std::string> flatnames;
  std::vector<std::shared_ptr<LumpData>> flats;  // 4096 bytes each (padded)
  std::map<std::string, int> flatnum;
  int skyflatnum = -1;
  std::vector<SpritePicture> spritelumps;
  // sprite name (4 characters) -> its frames, 'A' first
  std::map<std::string, std::vector<SpriteFrame>> sprites;
  std::map<std::string, std::shared_ptr<LumpData>> patchcache;
};

// Reads everything from the master directory. Never ends the program: what
// is missing or damaged is left out and drawn as nothing.
void LoadGameGraphics(GameGraphics *g);

// Texture number of an 8-character sidedef name (case ignored); 0 for "-",
// an empty name or an unknown texture.
int TextureNumForName(const GameGraphics &g, const char name[8]);
// Flat number of an 8-character sector name; -1 when unknown.
int FlatNumForName(const GameGraphics &g, const char name[8]);
// The 8-character name field as an upper-case string.
std::string NameField(const char name[8]);

// The column of a texture the renderer draws: points at its first pixel;
// the three bytes before it are a post header for masked drawing when the
// column comes from one patch.
const uint8_t *TextureColumn(GameGraphics &g, int texnum, int col);

// The frames of a sprite, null when the WAD has none.
const std::vector<SpriteFrame> *SpriteFrames(const GameGraphics &g, const std::string &sprite);

// Reads a whole lump with padding; empty when it cannot be read.
std::shared_ptr<LumpData> ReadLumpData(const MasterDirectory *entry);

#endif
