/*
 * Reads a WAD held in a string: the directory is decoded into entries, and the lookups search
 * those and cut the lump out of the bytes. Positions and sizes are widened through unsigned, so a
 * negative field turns into a very large number instead of an index before the data.
 */
#include "wad_reader.h"

#include <cstring>

int32_t Get32(const std::string &b, size_t at) {
  if (at + 4 > b.size()) return 0;
  return (int32_t)((uint8_t)b[at] | (uint8_t)b[at + 1] << 8 | (uint8_t)b[at + 2] << 16 |
                   (uint32_t)(uint8_t)b[at + 3] << 24);
}

int16_t Get16(const std::string &b, size_t at) {
  if (at + 2 > b.size()) return 0;
  return (int16_t)((uint8_t)b[at] | (uint8_t)b[at + 1] << 8);
}

std::vector<WadEntry> WadDirectory(const std::string &wad) {
  std::vector<WadEntry> out;
  if (wad.size() < 12) return out;
  int32_t count = Get32(wad, 4), dir = Get32(wad, 8);
  for (int32_t n = 0; n < count; n++) {
    size_t at = (size_t)(uint32_t)dir + 16 * (size_t)n;
    if (at + 16 > wad.size()) break;
    // A name of eight characters has no terminating zero, hence the bounded length.
    out.push_back(
        {std::string(wad.data() + at + 8, strnlen(wad.data() + at + 8, 8)), Get32(wad, at), Get32(wad, at + 4)});
  }
  return out;
}

std::string LumpData(const std::string &wad, const WadEntry &e) {
  size_t start = (size_t)(uint32_t)e.start, size = (size_t)(uint32_t)e.size;
  if (start >= wad.size()) return "";
  return wad.substr(start, size);
}

std::string WadLump(const std::string &wad, const std::string &name) {
  for (const WadEntry &e : WadDirectory(wad))
    if (e.name == name) return LumpData(wad, e);
  return "";
}

std::string LevelLump(const std::string &wad, const std::string &marker, const std::string &lump) {
  std::vector<WadEntry> e = WadDirectory(wad);
  for (size_t n = 0; n < e.size(); n++) {
    if (e[n].name != marker) continue;
    // When the lump is not among these ten, the outer loop goes on to a later marker of the same
    // name.
    for (size_t k = n + 1; k < e.size() && k <= n + 10; k++)
      if (e[k].name == lump) return LumpData(wad, e[k]);
  }
  return "";
}
