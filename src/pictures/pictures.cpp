// Lump decoding for the picture viewers. The WAD file may be on a slow disk,
// so a picture's column data is read in one large window; only columns that
// lie outside it are read on their own.
#include "pictures/pictures.h"

#include <cstring>

#include "core/memory.h"

namespace {

// The one read of a picture's column data.
const int32_t kBlockBytes = 61440;
// A post must start within this many bytes of its column's start; the block
// serves a column whose first kColumnWindow bytes it holds.
const int32_t kColumnWindow = 512;
// A column read on its own: the window plus the longest post that can start
// at its last byte (row start, count, padding, 255 pixels, padding).
const int32_t kColumnBytes = kColumnWindow + 3 + 255 + 1;

int16_t Le16(const uint8_t *p) { return int16_t(p[0] | (p[1] << 8)); }
int32_t Le32(const uint8_t *p) {
  return int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
}

// Walks the posts of one column held in data[0..avail) and plots them.
void DrawColumn(const uint8_t *data, int32_t avail, int x, int y0, int y1, int ytop, PicturePixelFunc plot,
                void *context) {
  int32_t pos = 0;
  // A column that runs past the window or the lump is drawn up to there.
  while (pos < kColumnWindow && pos < avail && data[pos] != 255) {
    if (pos + 1 >= avail) break;
    int rowstart = data[pos];
    int count = data[pos + 1];
    for (int j = 0; j < count; j++) {
      int32_t at = pos + 3 + j;
      if (at >= avail) break;
      int y = ytop + rowstart + j;
      if (y >= y0 && y <= y1) plot(x, y, data[at], context);
    }
    pos += count + 4;
  }
}

}  // namespace

int32_t LumpBytes(const MasterDirectory *entry) {
  int32_t size = entry->dir.size;
  int32_t start = entry->dir.start;
  int32_t filesize = entry->wadfile->filesize;
  if (size <= 0 || start < 0 || start >= filesize) return 0;
  return size < filesize - start ? size : filesize - start;
}

int32_t ReadLumpPart(const MasterDirectory *entry, int32_t ofs, void *buffer, int32_t size) {
  int32_t bytes = LumpBytes(entry);
  if (ofs < 0 || ofs >= bytes || size <= 0) return 0;
  if (size > bytes - ofs) size = bytes - ofs;
  BasicWadSeek(entry->wadfile, entry->dir.start + ofs);
  // One read takes less than 64 KB; a wide picture's offset table does not.
  char *out = static_cast<char *>(buffer);
  for (int32_t done = 0; done < size;) {
    int32_t piece = size - done > 0x8000 ? 0x8000 : size - done;
    BasicWadRead(entry->wadfile, out + done, piece);
    done += piece;
  }
  return size;
}

bool ReadPictureHeader(const MasterDirectory *entry, PictureHeader *header) {
  uint8_t raw[8];
  if (ReadLumpPart(entry, 0, raw, 8) < 8) return false;
  header->width = Le16(raw);
  header->height = Le16(raw + 2);
  header->leftofs = Le16(raw + 4);
  header->topofs = Le16(raw + 6);
  return true;
}

void DrawPictureColumns(const MasterDirectory *entry, const PictureHeader &header, int x0, int y0, int x1, int y1,
                        int dx, int dy, PicturePixelFunc plot, void *context) {
  // Only the columns whose offsets the lump holds.
  int32_t columns = header.width;
  int32_t fit = (LumpBytes(entry) - 8) / 4;
  if (columns > fit) columns = fit;
  if (columns <= 0) return;

  uint8_t *table = static_cast<uint8_t *>(GetFarMemory(uint32_t(columns) * 4));
  ReadLumpPart(entry, 8, table, columns * 4);
  int32_t first = Le32(table);
  uint8_t *block = static_cast<uint8_t *>(GetFarMemory(kBlockBytes));
  int32_t blockbytes = ReadLumpPart(entry, first, block, kBlockBytes);
  bool blockends = blockbytes > 0 && int64_t(first) + blockbytes >= LumpBytes(entry);

  for (int32_t i = 0; i < columns; i++) {
    int32_t ofs = Le32(table + (size_t)4 * i);
    int x = x0 + dx + int(i);
    if (x < x0 || x > x1) continue;
    // Served by the block when it holds the column's window, and all that a
    // post starting in the window can use (or the rest of the lump).
    int64_t rel = int64_t(ofs) - first;
    bool inblock = rel >= 0 && rel < kBlockBytes - kColumnWindow && rel < blockbytes &&
                   (rel + kColumnBytes <= blockbytes || blockends);
    if (inblock) {
      DrawColumn(block + rel, blockbytes - int32_t(rel), x, y0, y1, y0 + dy, plot, context);
    } else {
      uint8_t *column = static_cast<uint8_t *>(GetFarMemory(kColumnBytes));
      int32_t avail = ReadLumpPart(entry, ofs, column, kColumnBytes);
      DrawColumn(column, avail, x, y0, y1, y0 + dy, plot, context);
      FreeFarMemory(column);
    }
  }
  FreeFarMemory(block);
  FreeFarMemory(table);
}

int32_t ReadFlat(const MasterDirectory *entry, uint8_t pixels[FLAT_BYTES]) {
  memset(pixels, 0, FLAT_BYTES);
  return ReadLumpPart(entry, 0, pixels, FLAT_BYTES);
}

namespace {

// Searches one TEXTUREn lump for texname; fills info on a match.
bool FindInTextureLump(const MasterDirectory *lump, const char *texname, WallTextureInfo *info) {
  int32_t bytes = LumpBytes(lump);
  uint8_t raw[22];
  if (ReadLumpPart(lump, 0, raw, 4) < 4) return false;
  int32_t numtex = Le32(raw);
  int32_t fit = (bytes - 4) / 4;
  if (numtex > fit) numtex = fit;
  if (numtex <= 0) return false;

  uint8_t *offsets = static_cast<uint8_t *>(GetFarMemory(uint32_t(numtex) * 4));
  ReadLumpPart(lump, 4, offsets, numtex * 4);
  bool found = false;
  for (int32_t n = 0; n < numtex && !found; n++) {
    int32_t record = Le32(offsets + (size_t)4 * n);
    // A record whose fixed part lies outside the lump cannot be drawn.
    if (ReadLumpPart(lump, record, raw, 22) < 22) continue;
    if (strncmp(reinterpret_cast<const char *>(raw), texname, 8) != 0) continue;
    found = true;
    info->lump = lump;
    info->record = record;
    info->xsize = Le16(raw + 12);
    info->ysize = Le16(raw + 14);
    int32_t patches = Le16(raw + 20);
    int32_t patchfit = (bytes - record - 22) / 10;
    if (patches > patchfit) patches = patchfit;
    info->numpatches = int16_t(patches < 0 ? 0 : patches);
  }
  FreeFarMemory(offsets);
  return found;
}

}  // namespace

bool FindWallTexture(const char *texname, WallTextureInfo *info) {
  MasterDirectory *lump = FindMasterDir(MasterDir, "TEXTURE1");
  if (lump && FindInTextureLump(lump, texname, info)) return true;
  lump = FindMasterDir(MasterDir, "TEXTURE2");
  return lump && FindInTextureLump(lump, texname, info);
}

void ReadPatchPlacement(const WallTextureInfo &info, int16_t n, const MasterDirectory *pnames,
                        PatchPlacement *placement) {
  uint8_t raw[10] = {0};
  ReadLumpPart(info.lump, info.record + 22 + 10 * int32_t(n), raw, 10);
  placement->xofs = Le16(raw);
  placement->yofs = Le16(raw + 2);
  placement->pnameind = Le16(raw + 4);
  placement->name[0] = '\0';
  if (!pnames || placement->pnameind < 0) return;
  uint8_t count[4];
  if (ReadLumpPart(pnames, 0, count, 4) < 4 || placement->pnameind >= Le32(count)) return;
  char name[8];
  if (ReadLumpPart(pnames, 4 + 8 * int32_t(placement->pnameind), name, 8) < 8) return;
  memcpy(placement->name, name, 8);
  placement->name[8] = '\0';
}
