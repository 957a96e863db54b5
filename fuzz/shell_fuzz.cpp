// The shell's file commands on a fuzzed patch WAD: Dump, Xtract and Save of
// entries it names, Group and Build of everything, each into a file named
// in a folder of another case, by an absolute path, or in a folder that does
// not exist. A fatal error is an expected outcome of a damaged file; a
// crash, a read outside a buffer, a file written elsewhere than named, or a
// written file that does not hold what it should is a finding.
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/zel.h"
#include "edit/edition.h"
#include "shell/shell.h"
#include "wad/wads.h"

namespace {

std::string scratch, start_dir;

void WriteAll(const std::string &path, const void *data, size_t size) {
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) abort();
  if (size) fwrite(data, 1, size, f);
  fclose(f);
}

std::string ReadAll(const std::string &path) {
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return std::string();
  std::string bytes;
  char buffer[65536];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, got);
  fclose(f);
  return bytes;
}

bool Exists(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

[[noreturn]] void Fail(const std::string &what) {
  fprintf(stderr, "shell_fuzz: %s\n", what.c_str());
  abort();
}

int32_t Le32(const std::string &b, size_t at) {
  return (int32_t)((uint32_t)(unsigned char)b[at] | (uint32_t)(unsigned char)b[at + 1] << 8 |
                   (uint32_t)(unsigned char)b[at + 2] << 16 | (uint32_t)(unsigned char)b[at + 3] << 24);
}

// A written WAD file must have a directory inside it whose entries lie
// inside it too.
void CheckWadFile(const std::string &path, const char *type) {
  std::string b = ReadAll(path);
  if (b.size() < 12 || b.compare(0, 4, type) != 0) Fail(path + ": not a " + type + " file");
  int32_t count = Le32(b, 4), offset = Le32(b, 8);
  if (count < 0 || offset < 12 || (int64_t)offset + (int64_t)count * 16 > (int64_t)b.size())
    Fail(path + ": directory outside the file");
  for (int32_t n = 0; n < count; n++) {
    int32_t start = Le32(b, (size_t)offset + 16 * n), size = Le32(b, (size_t)offset + 16 * n + 4);
    if (size < 0 || start < 0 || (int64_t)start + size > (int64_t)b.size()) Fail(path + ": an entry outside the file");
  }
}

// The folder part a command's file goes into, chosen by bits: the scratch
// folder, a folder spelt in another case, an absolute path, or a folder
// that does not exist.
std::string FolderOf(uint8_t bits) {
  switch (bits & 3) {
    case 0: return "";
    case 1: return "SUB/";
    case 2: return scratch + "/sub/";
    default: return "missing/";
  }
}

// Runs one shell command; the arguments are the upper-cased tokens the
// shell passes. Fatal errors end only the command.
bool Run(bool (*command)(const char *, char **, int), const char *name, std::vector<std::string> args) {
  std::vector<char *> argv;
  for (std::string &a : args) {
    for (char &c : a) c = (char)toupper((unsigned char)c);
    argv.push_back(&a[0]);
  }
  FatalErrorTrap trap;
  try {
    command(name, argv.data(), (int)argv.size());
  } catch (const FatalError &) {
    return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (!freopen("/dev/null", "w", stdout)) return 0;
  scratch = "/tmp/zelfuzz." + std::to_string(getpid()) + ".shell";
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd)) start_dir = cwd;
  // The listings carry the program's banner.
  CurrentEdition = &ZelhEdition;
  mkdir(scratch.c_str(), 0700);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  const uint8_t bits = data[0];
  if (chdir(scratch.c_str()) != 0) abort();
  if (system("rm -rf ./* 2>/dev/null") != 0) {
  }
  mkdir("sub", 0755);
  // A main WAD of two entries; the rest of the input is the patch.
  static const char kMain[] =
      "IWAD\x02\x00\x00\x00\x14\x00\x00\x00PLAYPAL!"
      "\x0c\x00\x00\x00\x08\x00\x00\x00PLAYPAL\x00"
      "\x14\x00\x00\x00\x00\x00\x00\x00"
      "E1M1\x00\x00\x00\x00";
  WriteAll("MAIN.WAD", kMain, sizeof kMain - 1);
  WriteAll("patch.wad", data + 1, size - 1);

  bool opened = false;
  {
    FatalErrorTrap trap;
    try {
      OpenMainWad("MAIN.WAD");
      OpenPatchWad("patch.wad");
      CloseUnusedWadFiles();
      opened = true;
    } catch (const FatalError &) {
    }
  }
  if (opened) {
    // The entries named: the master directory's first few.
    std::vector<std::string> names;
    for (MasterDirectory *m = MasterDir; m && names.size() < 4; m = m->next) {
      char text[9];
      std::string name = EntryNameText(m->dir.name, text);
      if (!name.empty() && name.find(' ') == std::string::npos) names.push_back(name);
    }
    const std::string folder = FolderOf(bits), real = (bits & 3) == 1 ? "sub/" : folder;
    for (size_t n = 0; n < names.size(); n++) {
      const std::string &entry = names[n];
      MasterDirectory *m = MasterDir;
      while (m && strncasecmp(m->dir.name, entry.c_str(), 8) != 0) m = m->next;
      const std::string raw = folder + "x" + std::to_string(n) + ".raw";
      const std::string one = folder + "s" + std::to_string(n) + ".wad";
      Run(ShellDump, "D", {entry, folder + "d" + std::to_string(n) + ".txt"});
      bool x = Run(ShellExtract, "X", {entry, raw});
      bool s = Run(ShellSave, "S", {entry, one});
      // Names the shell upper-cases are written in their capitals.
      const std::string raw_real = real + "X" + std::to_string(n) + ".RAW";
      const std::string one_real = real + "S" + std::to_string(n) + ".WAD";
      if (folder == "missing/") {
        if (Exists("missing")) Fail("a command made the missing folder");
        continue;
      }
      if (x && m && m->dir.size >= 0 && Exists(raw_real) && ReadAll(raw_real).size() != (size_t)m->dir.size)
        Fail("X wrote a raw file of another size than the entry");
      if (s && Exists(one_real)) CheckWadFile(one_real, "PWAD");
    }
    const std::string group = folder + "group", built = folder + "built";
    bool g = Run(ShellBuild, "G", {group});
    bool b = Run(ShellBuild, "B", {built});
    if (folder == "missing/") {
      if (Exists("missing")) Fail("a command made the missing folder");
    } else {
      if (g && Exists(real + "GROUP.WAD")) CheckWadFile(real + "GROUP.WAD", "PWAD");
      if (b && Exists(real + "BUILT.WAD")) CheckWadFile(real + "BUILT.WAD", "IWAD");
    }
    if (Exists("SUB")) Fail("a command made a folder of the typed spelling");
  }
  CloseWadFiles();
  // Back where the fuzzer keeps its artifacts.
  if (chdir(start_dir.c_str()) != 0) abort();
  return 0;
}
