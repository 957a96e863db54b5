// Small fixtures for the tests: WAD files built in memory, scratch
// directories, and running the real programs with piped standard input.
#ifndef ZEL_TESTS_WAD_BUILDER_H
#define ZEL_TESTS_WAD_BUILDER_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct WadBuilder {
  std::string type = "PWAD";
  std::vector<std::pair<std::string, std::string>> lumps;  // name, data

  explicit WadBuilder(const std::string &t = "PWAD") : type(t) {}
  WadBuilder &Add(const std::string &name, const std::string &data = std::string()) {
    lumps.emplace_back(name, data);
    return *this;
  }
  // The file's bytes: header, the lumps' data in order, then the directory.
  std::string Bytes() const;
  void Write(const std::string &path) const;
};

// Little-endian packing for lump contents.
std::string Le16(int v);
std::string Le32(int32_t v);
std::string Name8(const std::string &name);

// A fresh, empty directory for one test, removed at exit of the process.
std::string MakeScratchDir();

std::string ReadFileBytes(const std::string &path);
void WriteFileBytes(const std::string &path, const std::string &data);
bool FileExists(const std::string &path);

struct RunResult {
  int exit_code;
  std::string output;  // standard output and standard error together
};
// Runs a program of the build directory (e.g. "zelh") with arguments, in cwd,
// with the given standard input and extra environment ("NAME=value").
RunResult RunProgram(const std::string &program, const std::vector<std::string> &args, const std::string &input,
                     const std::string &cwd, const std::vector<std::string> &env = {});

// Writes the settings a program run in dir remembers (see RunProgram) so
// that its editor starts with that grid.
void RememberGrid(const std::string &dir, int grid);

// Debian's freedoom1.wad, or empty when it is not installed.
std::string Freedoom1Path();
// Debian's freedoom2.wad (32 MAPxx levels), or empty when it is not installed.
std::string Freedoom2Path();

#endif
