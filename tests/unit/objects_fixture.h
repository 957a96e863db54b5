// Tables of cases for the object operations: a small map, a selection, the
// operation, and the records it must change, compared whole; every case is
// checked against the map invariants and run once with the whole heap and
// once with a budget so small that tables swap out in the middle of it.
#ifndef ZEL_TESTS_OBJECTS_FIXTURE_H
#define ZEL_TESTS_OBJECTS_FIXTURE_H

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "edit_maps.h"
#include "level/levels.h"
#include "core/memory.h"
#include "level/swapmem.h"
#include "menus_fixture.h"
#include "objects/objects.h"
#include "objects/selection.h"
#include "scratch_screen_fixture.h"
#include "core/zel.h"
#include "zel_fixture.h"

// One operation on one map.
struct OpCase {
  const char *name;
  EditMap (*map)();
  std::function<void(EditMap &)> prepare;  // changes the map before it is installed (may be null)
  int16_t seltype;                         // kind of the selection handed over (0: none)
  std::vector<int16_t> selection;          // front first, as the list holds it
  std::function<void(SelPtr *)> run;
  std::function<void(EditMap &)> expect;  // turns the map before into the map expected after
  int changes, mapchanges;                // MadeChanges and MadeMapChanges expected
  std::vector<int16_t> selection_after;   // front first
  bool keeps_closed = false;              // the operation keeps sectors closed
  int beeps = 0;
  std::string keys = "";           // an event script answering the boxes shown
  const char *notice = nullptr;    // first line of the last box shown
  const char *notice2 = nullptr;   // its second line
  bool confirm = false;            // that box is a question
  int16_t box_x = -1, box_y = -1;  // its corner (-1: centred)
};

// The tables as readable lines, texture names with their NUL bytes shown, so
// that a failure shows the records that differ.
inline std::string Name8Text(const char name[8]) {
  std::string s;
  for (int i = 0; i < 8; i++) {
    if (name[i])
      s += name[i];
    else
      s += "\\0";
  }
  return s;
}

inline std::string DescribeMap(const EditMap &m) {
  std::ostringstream o;
  for (size_t i = 0; i < m.things.size(); i++) {
    const Thing &t = m.things[i];
    o << "thing " << i << ": " << t.xpos << "," << t.ypos << " angle " << t.angle << " type " << t.type << " when "
      << t.when << "\n";
  }
  for (size_t i = 0; i < m.vertexes.size(); i++)
    o << "vertex " << i << ": " << m.vertexes[i].x << "," << m.vertexes[i].y << "\n";
  for (size_t i = 0; i < m.linedefs.size(); i++) {
    const LineDef &l = m.linedefs[i];
    o << "linedef " << i << ": " << l.start << "->" << l.end << " flags " << l.flags << " type " << l.type << " tag "
      << l.tag << " sides " << l.sidedef1 << "," << l.sidedef2 << "\n";
  }
  for (size_t i = 0; i < m.sidedefs.size(); i++) {
    const SideDef &s = m.sidedefs[i];
    o << "sidedef " << i << ": off " << s.xoff << "," << s.yoff << " " << Name8Text(s.tex1) << " " << Name8Text(s.tex2)
      << " " << Name8Text(s.tex3) << " sector " << s.sector << "\n";
  }
  for (size_t i = 0; i < m.sectors.size(); i++) {
    const Sector &s = m.sectors[i];
    o << "sector " << i << ": " << s.floorh << "/" << s.ceilh << " " << Name8Text(s.floort) << " " << Name8Text(s.ceilt)
      << " light " << s.light << " special " << s.special << " tag " << s.tag << "\n";
  }
  return o.str();
}

inline void SetTex(char field[8], const char *name) {
  memset(field, 0, 8);
  memcpy(field, name, strnlen(name, 8));
}

// The records of v at the given old numbers, in that order.
template <typename Record>
std::vector<Record> Pick(const std::vector<Record> &v, const std::vector<int> &numbers) {
  std::vector<Record> out;
  for (int n : numbers) out.push_back(v[n]);
  return out;
}

inline SelPtr ListOf(const std::vector<int16_t> &front_first) {
  SelPtr list = nullptr;
  for (size_t i = front_first.size(); i-- > 0;) SelectObject(&list, front_first[i]);
  return list;
}

inline std::vector<int16_t> Numbers(SelPtr list) {
  std::vector<int16_t> out;
  for (; list; list = list->next) out.push_back(list->objnum);
  return out;
}

inline std::string Lines(const std::vector<std::string> &lines) {
  std::string s;
  for (const std::string &l : lines) s += l + "\n";
  return s;
}

// The headless screen, a scratch working directory for swap files, the
// swapper, and the parameter: true runs under a small heap budget.
class ObjectsTest : public ScratchScreenTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ScratchScreenTest::SetUp();
    MadeChanges = MadeMapChanges = 0;
  }
  void TearDown() override {
    SetHeapBudget(0);
    ScratchScreenTest::TearDown();
  }

  bool SmallHeap() const { return GetParam(); }

  // Times the heap ran out and sent tables to disk.
  static int &Squeezes() {
    static int n = 0;
    return n;
  }
  static void CountingFreeSomeMemory() {
    Squeezes()++;
    FreeSomeMemory();
  }

  // Every table goes to disk, and the heap keeps only slack bytes beyond
  // what is in use then: an operation must bring back what it declares,
  // and with a slack just large enough, growing one table or a temporary
  // list sends the undeclared tables out again.
  static void SqueezeHeap(uint32_t slack) {
    ObjectsNeeded(0);
    FreeSomeMemory();
    uint32_t budget = HeapBytesInUse() + slack;
    SetHeapBudget(budget ? budget : 1);  // 0 would mean no limit
    FreeSomeMemoryHook = CountingFreeSomeMemory;
  }
  void SqueezeHeap() {
    if (SmallHeap()) SqueezeHeap(2048);
  }
  static void ReleaseHeap() {
    SetHeapBudget(0);
    FreeSomeMemoryHook = FreeSomeMemory;
  }

  // Installs the case's map, script and selection; the map before is put in
  // *before.
  void Prepare(const OpCase &c, EditMap *before, SelPtr *list) {
    *before = c.map();
    if (c.prepare) c.prepare(*before);
    InstallMap(*before);
    Script(c.keys);
    *list = ListOf(c.selection);
  }

  // How the case ends with the slack, tried in a child process so that a
  // run out of heap leaves nothing behind here.
  enum SlackResult { kRuns, kOutOfHeap, kFails };
  SlackResult TryWithSlack(const OpCase &c, uint32_t slack) {
    fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
      Quieter = 1;
      int code = kRuns;
      try {
        EditMap before;
        SelPtr list;
        Prepare(c, &before, &list);
        SqueezeHeap(slack);
        c.run(&list);
      } catch (const FatalError &e) {
        code = std::string(e.what()).rfind("out of memory", 0) == 0 ? kOutOfHeap : kFails;
      }
      _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return kFails;
    return SlackResult(WEXITSTATUS(status));
  }

  // The least slack with which the case runs to its end; then every slack
  // a little above it is tried too, since each sends tables out at other
  // moments. A run that crashes or fails otherwise is a failure of the case.
  bool LeastSlack(const OpCase &c, uint32_t *least) {
    auto fails = [&](uint32_t slack) {
      ADD_FAILURE() << "the operation fails or crashes with a heap of " << slack << " bytes to spare";
      return false;
    };
    uint32_t hi = 64;
    for (SlackResult r; (r = TryWithSlack(c, hi)) != kRuns; hi *= 2) {
      if (r == kFails || hi >= (1u << 22)) return fails(hi);
    }
    uint32_t lo = 0;  // lo runs out of heap or is untried; hi runs
    SlackResult r0 = TryWithSlack(c, 0);
    if (r0 == kFails) return fails(0);
    if (r0 == kRuns) hi = 0;
    while (hi - lo > 1) {
      uint32_t mid = lo + (hi - lo) / 2;
      SlackResult r = TryWithSlack(c, mid);
      if (r == kFails) return fails(mid);
      if (r == kRuns)
        hi = mid;
      else
        lo = mid;
    }
    for (uint32_t slack = hi + 4; slack <= hi + 260; slack += 16)
      if (TryWithSlack(c, slack) == kFails) return fails(slack);
    *least = hi;
    return true;
  }

  // Whether the box last drawn, with its corner at (x0, y0) or centred
  // where those are -1, shows the lines.
  static ::testing::AssertionResult BoxShows(const char *line1, const char *line2, bool confirm, int x0 = -1,
                                             int y0 = -1) {
    int maxlen = confirm ? 46 : 30;
    maxlen = std::max<int>(maxlen, strlen(line1));
    if (line2) maxlen = std::max<int>(maxlen, strlen(line2));
    int h = line2 ? 53 : 43;
    if (x0 < 0) x0 = (ScrMaxX - 22 - maxlen * 8) / 2;
    if (y0 < 0) y0 = (ScrMaxY - h) / 2;
    ::testing::AssertionResult first = TextAt(x0 + 10, y0 + 8, line1, Index(WHITE));
    if (!first || !line2) return first;
    return TextAt(x0 + 10, y0 + 18, line2, Index(WHITE));
  }

  void Run(const OpCase &c) {
    SCOPED_TRACE(std::string(c.name) + (SmallHeap() ? " (small heap)" : ""));
    uint32_t slack = 0;
    if (SmallHeap() && !LeastSlack(c, &slack)) return;
    EditMap before;
    SelPtr list;
    Prepare(c, &before, &list);
    int beeps = Beeps();
    if (SmallHeap()) SqueezeHeap(slack);
    int squeezes = Squeezes();
    c.run(&list);
    ReleaseHeap();
    if (getenv("ZEL_TEST_SHOW_SQUEEZES") && SmallHeap())
      printf("%s: slack %u, %d squeezes\n", c.name, slack, Squeezes() - squeezes);
    EditMap expected = before;
    if (c.expect) c.expect(expected);
    EXPECT_EQ(DescribeMap(CurrentMap()), DescribeMap(expected));
    EXPECT_EQ(MadeChanges, c.changes);
    EXPECT_EQ(MadeMapChanges, c.mapchanges);
    EXPECT_EQ(Numbers(list), c.selection_after);
    EXPECT_EQ(Beeps() - beeps, c.beeps);
    EXPECT_TRUE(I_ScriptEnded()) << "a box that should have been shown was not";
    if (c.notice) {
      EXPECT_TRUE(BoxShows(c.notice, c.notice2, c.confirm, c.box_x, c.box_y));
    }
    InvariantContext context;
    context.before = &before;
    context.seltype = c.seltype;
    context.selection = list;
    context.keeps_sectors_closed = c.keeps_closed;
    EXPECT_EQ(Lines(CheckMapInvariants(context)), "");
    ForgetSelection(&list);
  }
  // Runs every case; with the small heap, each with the least heap it can
  // do with, and some of them must have run out of heap in the middle.
  // An insert needs only its own table, so there is nothing to send out:
  // squeezed false.
  void RunAll(const std::vector<OpCase> &cases, bool squeezed = true) {
    Squeezes() = 0;
    for (const OpCase &c : cases) {
      Run(c);
      ForgetLevelData();
      MadeChanges = MadeMapChanges = 0;
      Expert = 0;
    }
    if (SmallHeap() && squeezed) {
      EXPECT_GT(Squeezes(), 0) << "no table went to disk during the operations";
    }
  }
};

inline std::string HeapName(const ::testing::TestParamInfo<bool> &info) {
  return info.param ? "SmallHeap" : "WholeHeap";
}

#endif
