// Decoding of the game's picture, flat, TEXTURE1/TEXTURE2 and PNAMES lumps,
// read straight from their WAD files. Every read stays inside the lump: a
// damaged lump yields what of it is valid and never ends the program.
#ifndef ZEL_PICTURES_H
#define ZEL_PICTURES_H

#include <cstdint>

#include "wad/wads.h"

// Receives one opaque pixel of a decoded picture at its screen position.
typedef void (*PicturePixelFunc)(int x, int y, uint8_t colour, void *context);

// The four header fields of a picture lump.
struct PictureHeader {
  int16_t width;
  int16_t height;
  int16_t leftofs;  // read, not used for drawing
  int16_t topofs;
};

// Bytes of the entry that can be read: its size, cut to the end of its file.
int32_t LumpBytes(const MasterDirectory *entry);
// Reads up to size bytes at offset ofs inside the entry; returns how many
// were read (0 when ofs lies outside the lump).
int32_t ReadLumpPart(const MasterDirectory *entry, int32_t ofs, void *buffer, int32_t size);

// Reads the header of a picture lump; false when the lump is shorter than it.
bool ReadPictureHeader(const MasterDirectory *entry, PictureHeader *header);
// Draws the columns of a picture: row r of column i goes to
// (x0 + dx + i, y0 + dy + r), kept only inside x0..x1 and y0..y1. Reads the
// column data in one large window and only columns outside it on their own.
void DrawPictureColumns(const MasterDirectory *entry, const PictureHeader &header, int x0, int y0, int x1, int y1,
                        int dx, int dy, PicturePixelFunc plot, void *context);

// Size in bytes of a flat, 64 rows of 64 pixels.
const int FLAT_BYTES = 4096;
// Reads a flat's pixels; returns how many of the 4096 the lump holds.
int32_t ReadFlat(const MasterDirectory *entry, uint8_t pixels[FLAT_BYTES]);

// A wall texture found in TEXTURE1 or TEXTURE2.
struct WallTextureInfo {
  const MasterDirectory *lump;  // the TEXTUREn entry that holds it
  int32_t record;               // offset of its record inside the lump
  int16_t xsize, ysize;
  int16_t numpatches;  // placements that lie wholly inside the lump
};

// One patch placement of a wall texture, with its name from PNAMES.
struct PatchPlacement {
  int16_t xofs, yofs;
  int16_t pnameind;
  char name[9];  // terminated; empty when pnameind is outside PNAMES
};

// Looks texname up (8 characters compared) in TEXTURE1, then in TEXTURE2 if
// there is one; false when neither holds it.
bool FindWallTexture(const char *texname, WallTextureInfo *info);
// Reads placement n (0 <= n < info.numpatches) and names its patch through
// the PNAMES entry (null: no names).
void ReadPatchPlacement(const WallTextureInfo &info, int16_t n, const MasterDirectory *pnames,
                        PatchPlacement *placement);

#endif
