// Hand-made levels saved by the earlier edition's one-pass save: a level
// written into MAIN.WAD and loaded, the save's questions answered from a
// script, and the lumps of the file read back as 16-bit words.
#ifndef ZEL_TESTS_EARLIER_FIXTURE_H
#define ZEL_TESTS_EARLIER_FIXTURE_H

#include <dirent.h>

#include <cstring>
#include <string>
#include <vector>

#include "earlier/nodes.h"
#include "earlier/save.h"
#include "core/memory.h"
#include "level_fixture.h"
#include "nodes_maps.h"

namespace earlier_test {

// n rooms of 256 x 256 in a row from the origin, room k in sector k, each
// wall between two rooms one two-sided linedef facing the left room first.
// Per room: top, shared or east wall, bottom; room 0 starts with its west wall.
inline TestMap RoomsInARow(int n) {
  TestMap m;
  for (int k = 0; k < n; k++) m.AddSector(0, 128);
  std::vector<int16_t> top, bottom;
  for (int k = 0; k <= n; k++) {
    top.push_back(m.AddVertex(256 * k, 256));
    bottom.push_back(m.AddVertex(256 * k, 0));
  }
  m.AddLine(bottom[0], top[0], 0);
  for (int k = 0; k < n; k++) {
    m.AddLine(top[k], top[k + 1], (int16_t)k);
    m.AddLine(top[k + 1], bottom[k + 1], (int16_t)k, k + 1 < n ? (int16_t)(k + 1) : (int16_t)-1);
    m.AddLine(bottom[k + 1], bottom[k], (int16_t)k);
  }
  return m;
}

// An L-shaped room of one sector: (0,0) (0,256) (128,256) (128,128)
// (256,128) (256,0), its linedefs 0..5 in that order around it.
inline TestMap LShapedRoom() {
  TestMap m;
  m.AddSector(0, 128);
  m.AddRoom({{0, 0}, {0, 256}, {128, 256}, {128, 128}, {256, 128}, {256, 0}}, 0);
  return m;
}

inline LevelSpec SpecOf(const TestMap &m) {
  LevelSpec l;
  l.things = m.things;
  l.linedefs = m.lines;
  l.sidedefs = m.sides;
  l.vertexes = m.vertices;
  l.sectors = m.sectors;
  return l;
}

// A lump as 16-bit words.
inline std::vector<int> Words(const std::string &lump) {
  std::vector<int> w;
  for (size_t i = 0; i + 1 < lump.size(); i += 2) w.push_back((int16_t)((uint8_t)lump[i] | (uint8_t)lump[i + 1] << 8));
  return w;
}

// Names in the current directory that begin with prefix.
inline std::vector<std::string> FilesStartingWith(const char *prefix) {
  std::vector<std::string> names;
  DIR *d = opendir(".");
  while (struct dirent *e = readdir(d))
    if (strncmp(e->d_name, prefix, strlen(prefix)) == 0) names.push_back(e->d_name);
  closedir(d);
  return names;
}

// The questions the save asked, and the answers it gets in turn (yes when
// the script has run out).
struct Questions {
  std::vector<std::string> asked;
  std::vector<int16_t> answers;
};
inline Questions questions;
inline int16_t ScriptedAnswer(const char *line1, const char *line2) {
  questions.asked.push_back(std::string(line1) + (line2 ? std::string(" | ") + line2 : ""));
  size_t n = questions.asked.size() - 1;
  return n < questions.answers.size() ? questions.answers[n] : 1;
}

// The earlier edition's memory rules (no swapper to fall back on), the
// questions scripted, and a level saved from MAIN.WAD.
class EarlierSaveTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Quiet = Quieter = 1;
    saved_hook = FreeSomeMemoryHook;
    saved_rounds = MemoryRoundsAndRetries;
    FreeSomeMemoryHook = nullptr;
    MemoryRoundsAndRetries = 0;
    questions = Questions();
    earlier::AskSaveQuestion = ScriptedAnswer;
  }
  void TearDown() override {
    earlier::FreeBuild();
    FreeSomeMemoryHook = saved_hook;
    MemoryRoundsAndRetries = saved_rounds;
    LevelTest::TearDown();
  }
  void Load(const LevelSpec &l) {
    OpenMainWith(l);
    ReadLevelData(1, 1);
  }
  void Load(const TestMap &m) { Load(SpecOf(m)); }
  // Saves with the answers given; returns the save's result, keeps its output.
  int16_t Save(const char *name, std::vector<int16_t> answers = {}) {
    questions.answers = answers;
    int16_t result = 1;
    output = CapturedOutput([&] { result = earlier::SaveLevelData(name); });
    return result;
  }
  // Saves the loaded level as changed in structure, every part rebuilt.
  int16_t SaveRebuilt(const char *name = "OUT.WAD") {
    MadeChanges = MadeMapChanges = 1;
    return Save(name, {1, 1, 1});
  }
  std::string output;

 private:
  void (*saved_hook)() = nullptr;
  int saved_rounds = 1;
};

}  // namespace earlier_test

#endif
