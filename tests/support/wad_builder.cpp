/*
 * Builds WAD bytes in memory, moves whole files to and from disk, and runs built programs through
 * the shell. A run's input and output pass through two files in its working directory, deleted
 * once the output is read. Scratch directories go on one list whose destructor removes them at
 * exit. RememberGrid writes below the configuration directory that RunProgram hands to the
 * program, so it has to come before the run.
 */
#include "wad_builder.h"

#include <ftw.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

std::string Le16(int v) {
  std::string s(2, '\0');
  s[0] = (char)(v & 0xff);
  s[1] = (char)((v >> 8) & 0xff);
  return s;
}

std::string Le32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; i++) s[i] = (char)(((uint32_t)v >> (8 * i)) & 0xff);
  return s;
}

std::string Name8(const std::string &name) {
  // A name of eight characters or more fills the field and leaves no terminating zero; a shorter
  // one is padded with zeros.
  std::string s = name.substr(0, 8);
  s.resize(8, '\0');
  return s;
}

std::string WadBuilder::Bytes() const {
  std::string data, dir;
  // Data starts right after the 12-byte header. Once the loop is done, offset is where the
  // directory goes: a single lump of 5 bytes starts at 12 and puts the directory at 17.
  int32_t offset = 12;
  for (const auto &lump : lumps) {
    dir += Le32(lump.second.empty() ? offset : offset) + Le32((int32_t)lump.second.size()) + Name8(lump.first);
    data += lump.second;
    offset += (int32_t)lump.second.size();
  }
  return type.substr(0, 4) + Le32((int32_t)lumps.size()) + Le32(offset) + data + dir;
}

void WadBuilder::Write(const std::string &path) const { WriteFileBytes(path, Bytes()); }

namespace {

int RemoveEntry(const char *path, const struct stat *, int, struct FTW *) { return remove(path); }

// The scratch directories this process made, removed when it exits; a
// child forked from it (a death test, a spawned program before its exec)
// leaves them to the parent.
struct ScratchDirs {
  pid_t owner = getpid();
  std::vector<std::string> dirs;
  ~ScratchDirs() {
    if (getpid() != owner) return;
    // FTW_DEPTH visits a directory's contents before the directory, which remove can delete only
    // when empty; FTW_PHYS keeps the walk from following links out of the tree.
    for (const std::string &d : dirs) nftw(d.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
  }
};

ScratchDirs &Scratch() {
  static ScratchDirs scratch;
  return scratch;
}

}  // namespace

std::string MakeScratchDir() {
  char tmpl[] = "/tmp/zeltest.XXXXXX";
  char *dir = mkdtemp(tmpl);
  if (!dir) {
    perror("mkdtemp");
    abort();
  }
  Scratch().dirs.push_back(dir);
  return dir;
}

std::string ReadFileBytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFileBytes(const std::string &path, const std::string &data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data.data(), (std::streamsize)data.size());
}

bool FileExists(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// A single quote cannot be escaped inside single quotes, so it closes them, adds an escaped quote
// and opens them again: a'b becomes 'a'\''b'.
static std::string ShellQuote(const std::string &s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}

RunResult RunProgram(const std::string &program, const std::vector<std::string> &args, const std::string &input,
                     const std::string &cwd, const std::vector<std::string> &env) {
  std::string in_path = cwd + "/.stdin";
  WriteFileBytes(in_path, input);
  std::string out_path = cwd + "/.stdout";
  std::string cmd = "cd " + ShellQuote(cwd) + " && env";
  // What the editor remembers between runs stays in the run's directory.
  cmd +=
      " " + ShellQuote("XDG_CONFIG_HOME=" + cwd + "/.config") + " " + ShellQuote("XDG_STATE_HOME=" + cwd + "/.state");
  // These follow the two XDG settings, so a caller's entry of the same name wins.
  for (const auto &e : env) cmd += " " + ShellQuote(e);
  cmd += " " + ShellQuote(std::string(ZEL_BUILD_DIR) + "/" + program);
  for (const auto &a : args) cmd += " " + ShellQuote(a);
  // The shell opens both paths after the cd, so cwd has to be absolute.
  cmd += " < " + ShellQuote(in_path) + " > " + ShellQuote(out_path) + " 2>&1";
  int status = system(cmd.c_str());
  RunResult result;
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.output = ReadFileBytes(out_path);
  unlink(in_path.c_str());
  unlink(out_path.c_str());
  return result;
}

void RememberGrid(const std::string &dir, int grid) {
  (void)!system(("mkdir -p " + ShellQuote(dir + "/.config/zel")).c_str());
  WriteFileBytes(dir + "/.config/zel/zelh.ini", "grid = " + std::to_string(grid) + "\n");
}

std::string Freedoom1Path() {
  const char *candidates[] = {"/usr/share/games/doom/freedoom1.wad"};
  for (const char *c : candidates)
    if (FileExists(c)) return c;
  return std::string();
}

std::string Freedoom2Path() {
  const char *path = "/usr/share/games/doom/freedoom2.wad";
  return FileExists(path) ? path : std::string();
}
