// WAD files' bytes read back, for checking what the programs wrote. A
// directory or lump that runs past the end of the file is cut there, so a
// damaged file fails an assertion instead of the test.
#ifndef ZEL_TESTS_WAD_READER_H
#define ZEL_TESTS_WAD_READER_H

#include <cstdint>
#include <string>
#include <vector>

// Little-endian fields; 0 past the end of the bytes.
int32_t Get32(const std::string &bytes, size_t at);
int16_t Get16(const std::string &bytes, size_t at);

struct WadEntry {
  std::string name;
  int32_t start, size;
};

// The directory in file order.
std::vector<WadEntry> WadDirectory(const std::string &wad);
// The data of an entry.
std::string LumpData(const std::string &wad, const WadEntry &entry);
// The data of the first lump of that name; "" when there is none.
std::string WadLump(const std::string &wad, const std::string &name);
// A lump of a level: the first of that name among the ten entries after
// the marker; "" when the level or the lump is missing.
std::string LevelLump(const std::string &wad, const std::string &marker, const std::string &lump);

#endif
