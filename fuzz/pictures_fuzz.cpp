// Decodes fuzzed picture, TEXTURE1 and PNAMES lumps. Damaged lumps must be
// drawn as far as they are valid: a fatal error, a crash, a read outside a
// buffer or a pixel outside the clip rectangle is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pictures/pictures.h"
#include "wad/wads.h"
#include "core/zel.h"

namespace {

void Put32(std::string &out, int32_t v) {
  for (int i = 0; i < 4; i++) out += char(uint32_t(v) >> (8 * i));
}

// A main WAD whose lumps are the given pieces, named in order.
std::string WadOf(const std::string *lumps, const char *const *names, int count) {
  std::string data, dir;
  for (int i = 0; i < count; i++) {
    Put32(dir, int32_t(12 + data.size()));
    Put32(dir, int32_t(lumps[i].size()));
    std::string name(names[i]);
    name.resize(8, '\0');
    dir += name;
    data += lumps[i];
  }
  std::string out = "IWAD";
  Put32(out, count);
  Put32(out, int32_t(12 + data.size()));
  return out + data + dir;
}

const int kX0 = 5, kY0 = 7, kX1 = 300, kY1 = 200;

void CheckPixel(int x, int y, uint8_t, void *) {
  if (x < kX0 || x > kX1 || y < kY0 || y > kY1) abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (!freopen("/dev/null", "w", stdout)) return 0;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // Four bytes cut the rest into a picture, TEXTURE1 and PNAMES.
  if (size < 4) return 0;
  std::string rest(reinterpret_cast<const char *>(data) + 4, size - 4);
  size_t a = (data[0] | data[1] << 8) % (rest.size() + 1);
  size_t b = a + (data[2] | data[3] << 8) % (rest.size() - a + 1);
  std::string lumps[] = {rest.substr(0, a), rest.substr(a, b - a), rest.substr(b)};
  const char *const names[] = {"PIC", "TEXTURE1", "PNAMES"};
  static const std::string path = "/tmp/zelfuzz." + std::to_string(getpid()) + ".pictures.wad";
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::string wad = WadOf(lumps, names, 3);
  fwrite(wad.data(), 1, wad.size(), f);
  fclose(f);

  {
    FatalErrorTrap trap;
    try {
      OpenMainWad(path.c_str());
    } catch (const FatalError &) {
      CloseWadFiles();
      return 0;
    }
    try {
      MasterDirectory *pic = FindMasterDir(MasterDir, "PIC");
      PictureHeader header;
      if (ReadPictureHeader(pic, &header))
        DrawPictureColumns(pic, header, kX0, kY0, kX1, kY1, 3, -2, CheckPixel, nullptr);
      uint8_t flat[FLAT_BYTES];
      ReadFlat(pic, flat);
      // The name of the first record, whatever it is.
      MasterDirectory *tex = FindMasterDir(MasterDir, "TEXTURE1");
      char name[9] = {0};
      if (lumps[1].size() >= 8) lumps[1].copy(name, 8, lumps[1].size() - 8);
      WallTextureInfo info;
      for (const char *look : {static_cast<const char *>(name), "AAAA"})
        if (FindWallTexture(look, &info)) {
          if (info.lump != tex || info.numpatches < 0) abort();
          for (int16_t n = 0; n < info.numpatches; n++) {
            PatchPlacement placement;
            ReadPatchPlacement(info, n, FindMasterDir(MasterDir, "PNAMES"), &placement);
          }
        }
    } catch (const FatalError &) {
      abort();  // decoding must never give up on a damaged lump
    }
  }
  CloseWadFiles();
  return 0;
}
