// The checker's tests: a small map in the level tables, texture lists of a
// few names, the debug log in a file, and the view's jumps recorded instead
// of made.
#ifndef ZEL_TESTS_CHECKS_FIXTURE_H
#define ZEL_TESTS_CHECKS_FIXTURE_H

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "edit/drawmap.h"
#include "edit_maps.h"
#include "editobj/checks.h"
#include "level/levels.h"
#include "level/swapmem.h"
#include "level/texlists.h"
#include "menus_fixture.h"
#include "vocab/names.h"

// "LineDef #3: first line / second line [repair]" for each finding.
inline std::vector<std::string> Describe(const CheckFindings &found) {
  std::vector<std::string> out;
  for (const CheckFinding &f : found) {
    std::string s = std::string(GetObjectTypeName(f.objtype)) + " #" + std::to_string(f.objnum) + ": " + f.prompt1;
    if (!f.prompt2.empty()) s += " / " + f.prompt2;
    if (f.repair != REPAIR_NONE) s += std::string(" [") + RepairName(f.repair) + "]";
    out.push_back(s);
  }
  return out;
}

// Every record of a map as bytes, to compare maps whole.
inline std::string RecordBytesOf(const EditMap &m) {
  std::string out;
  auto add = [&out](const void *data, size_t bytes) { out.append(static_cast<const char *>(data), bytes); };
  add(m.things.data(), m.things.size() * sizeof(Thing));
  add(m.linedefs.data(), m.linedefs.size() * sizeof(LineDef));
  add(m.sidedefs.data(), m.sidedefs.size() * sizeof(SideDef));
  add(m.vertexes.data(), m.vertexes.size() * sizeof(Vertex));
  add(m.sectors.data(), m.sectors.size() * sizeof(Sector));
  return out;
}

// Sets an 8-character name field (not terminated when the name has 8).
inline void SetName(char field[8], const char *name) {
  memset(field, 0, 8);
  memcpy(field, name, strnlen(name, 8));
}

class CheckTest : public ScreenTest {
 protected:
  // Where the check sent the view: (kind, number) per jump.
  static std::vector<std::pair<int, int>> &Jumps() {
    static std::vector<std::pair<int, int>> jumps;
    return jumps;
  }
  static void RecordJump(int16_t objtype, int16_t objnum) { Jumps().push_back({objtype, objnum}); }

  FILE *log = nullptr;
  char *walls[3] = {const_cast<char *>("-"), const_cast<char *>("STARTAN3"), const_cast<char *>("STEP1")};
  char *flats[3] = {const_cast<char *>("CEIL3_5"), const_cast<char *>("FLOOR4_8"), const_cast<char *>("F_SKY1")};

  void SetUp() override {
    ScreenTest::SetUp();
    InitSwap();
    Expert = 0;
    Debug = 1;
    log = tmpfile();
    logfile = log;
    Jumps().clear();
    WTexture = walls;
    NumWTexture = 3;
    FTexture = flats;
    NumFTexture = 3;
  }
  void TearDown() override {
    WTexture = FTexture = nullptr;
    NumWTexture = NumFTexture = 0;
    ForgetLevelData();
    MadeChanges = MadeMapChanges = 0;
    Expert = 0;
    Debug = 0;
    logfile = nullptr;
    if (log) fclose(log);
    ScreenTest::TearDown();
  }

  // Everything logged since the test began.
  std::string Log() const {
    fflush(log);
    std::string text;
    rewind(log);
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, log)) > 0) text.append(buf, n);
    fseek(log, 0, SEEK_END);
    return text;
  }
};

#endif
