// Opens fuzzed bytes as a main WAD and a patch WAD and lists the master
// directory. A fatal error is an expected outcome; a crash or a read outside
// a buffer is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "wad/wads.h"
#include "wad/wadutils.h"
#include "core/zel.h"

namespace {

std::string ScratchName(const char *what) { return "/tmp/zelfuzz." + std::to_string(getpid()) + "." + what; }

void WriteAll(const std::string &path, const uint8_t *data, size_t size) {
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) return;
  fwrite(data, 1, size, f);
  fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  // The open operations announce themselves on standard output.
  if (!freopen("/dev/null", "w", stdout)) return 0;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // The first two bytes say where the main WAD ends and the patch begins.
  if (size < 2) return 0;
  size_t split = ((size_t)data[0] | (size_t)data[1] << 8) % (size - 1);
  data += 2;
  size -= 2;
  static const std::string main_path = ScratchName("main.wad");
  static const std::string patch_path = ScratchName("patch.wad");
  WriteAll(main_path, data, split);
  WriteAll(patch_path, data + split, size - split);

  static FILE *sink = fopen("/dev/null", "w");
  {
    FatalErrorTrap trap;
    try {
      OpenMainWad(main_path.c_str());
      OpenPatchWad(patch_path.c_str());
      CloseUnusedWadFiles();
      ListMasterDirectory(sink);
    } catch (const FatalError &) {
    }
  }
  CloseWadFiles();
  return 0;
}
