// The node builder on several threads: the pool that runs the weighing,
// the same tables on any number of threads, and the abort key and fatal
// errors while partition candidates are weighed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "gfx/gfx.h"
#include "level/levels.h"
#include "core/memory.h"
#include "nodes/nodes.h"
#include "nodes/nodes_bsp.h"
#include "nodes/nodes_context.h"
#include "nodes/nodes_classify.h"
#include "nodes/nodes_progress.h"
#include "nodes/nodes_threads.h"
#include "nodes_maps.h"
#include "platform/events.h"
#include "platform/keyboard.h"
#include "core/zel.h"
#include "wad_builder.h"

namespace {

// --- The pool ---

struct PartLog {
  std::mutex mutex;
  std::vector<int> parts;
  std::set<std::thread::id> threads;
  std::thread::id caller;
  bool part0_on_caller = false;
};

void LogPart(void *context, int k) {
  PartLog &log = *static_cast<PartLog *>(context);
  std::lock_guard<std::mutex> lock(log.mutex);
  log.parts.push_back(k);
  log.threads.insert(std::this_thread::get_id());
  if (k == 0) log.part0_on_caller = std::this_thread::get_id() == log.caller;
}

TEST(BspPoolTest, EveryPartRunsOnceAndPartZeroOnTheCaller) {
  // Growing, shrinking and repeated counts, as the choices of a build ask.
  for (int count : {1, 4, 2, 8, 8, 3, 1, 5}) {
    SCOPED_TRACE(count);
    PartLog log;
    log.caller = std::this_thread::get_id();
    RunBspJob(count, LogPart, &log, nullptr, 0);
    std::multiset<int> seen(log.parts.begin(), log.parts.end());
    std::multiset<int> want;
    for (int k = 0; k < count; k++) want.insert(k);
    EXPECT_EQ(seen, want);
    EXPECT_TRUE(log.part0_on_caller);
    EXPECT_EQ(log.threads.size(), (size_t)count) << "each part on a thread of its own";
  }
}

struct SlowPart {
  std::atomic<bool> polled{false};
  std::atomic<bool> gave_up{false};
  std::thread::id caller;
  std::atomic<bool> poll_on_caller{true};
  std::atomic<int> polls{0};
};

void WaitForAPoll(void *context, int k) {
  SlowPart &s = *static_cast<SlowPart *>(context);
  if (k != 1) return;
  // Holds the job open until the caller has polled; the cap only keeps a
  // broken pool from hanging the test.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!s.polled.load()) {
    if (std::chrono::steady_clock::now() > until) {
      s.gave_up = true;
      return;
    }
    std::this_thread::yield();
  }
}

void NotePoll(void *context) {
  SlowPart &s = *static_cast<SlowPart *>(context);
  if (std::this_thread::get_id() != s.caller) s.poll_on_caller = false;
  s.polls++;
  s.polled = true;
}

TEST(BspPoolTest, TheCallerPollsWhileItWaitsForTheOtherParts) {
  SlowPart s;
  s.caller = std::this_thread::get_id();
  RunBspJob(3, WaitForAPoll, &s, NotePoll, 1);
  EXPECT_FALSE(s.gave_up) << "no poll came while a part was still running";
  EXPECT_GE(s.polls.load(), 1);
  EXPECT_TRUE(s.poll_on_caller) << "polls belong to the calling thread";
}

// A job of the weighing's kind: part 0 waits (with a cap) until the
// helpers it wants have begun, and every helper takes a while.
struct HelperLog {
  int want = 0;  // helpers part 0 waits for
  std::atomic<int> begun{0};
  std::atomic<int> ended{0};
  std::atomic<int> runs[8] = {};
  std::atomic<int> polls{0};
  bool ended_before_return = true;
};

void HelperPart(void *context, int k) {
  HelperLog &log = *static_cast<HelperLog *>(context);
  log.runs[k]++;
  if (k == 0) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (log.begun.load() < log.want && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    return;
  }
  log.begun++;
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  log.ended++;
}

TEST(BspPoolTest, HelpersThatHaveBegunAreWaitedForAndNoPartRunsTwice) {
  struct Case {
    const char *name;
    int count, want;
  } cases[] = {
      {"part 0 waits until every helper has begun", 4, 3},
      {"part 0 waits for one helper; the others may stay out", 6, 1},
      {"part 0 waits for none", 3, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    for (int round = 0; round < 3; round++) {
      HelperLog log;
      log.want = c.want;
      RunBspJobWithHelpers(
          c.count, HelperPart, &log, [](void *context) { static_cast<HelperLog *>(context)->polls++; }, 1);
      EXPECT_EQ(log.ended.load(), log.begun.load()) << "returned while a helper was still at work";
      EXPECT_GE(log.begun.load(), c.want);
      EXPECT_EQ(log.runs[0].load(), 1);
      for (int k = 1; k < c.count; k++) EXPECT_LE(log.runs[k].load(), 1) << k;
      // A helper's 30 ms are waited out with polls every millisecond.
      if (c.want > 0) {
        EXPECT_GE(log.polls.load(), 1);
      }
    }
  }
  // The pool serves a job of every part afterwards.
  PartLog all;
  all.caller = std::this_thread::get_id();
  RunBspJob(5, LogPart, &all, nullptr, 0);
  EXPECT_EQ(all.parts.size(), 5u);
}

TEST(BspPoolTest, ThreadCountComesFromTheEnvironmentOrTheProcessors) {
  struct Case {
    const char *value;  // null: unset
    int want;           // 0: the processors
  };
  const Case cases[] = {{"1", 1}, {"4", 4},  {"3", 3},   {nullptr, 0}, {"", 0},
                        {"0", 0}, {"-2", 0}, {"two", 0}, {"4x", 0},    {"100000", 256}};
  const char *old = getenv("ZEL_THREADS");
  std::string saved = old ? old : "";
  unsetenv("ZEL_THREADS");
  SetBspThreads(0);
  const int processors = BspThreads();
  EXPECT_GE(processors, 1);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    if (c.value)
      setenv("ZEL_THREADS", c.value, 1);
    else
      unsetenv("ZEL_THREADS");
    SetBspThreads(0);
    EXPECT_EQ(BspThreads(), c.want ? c.want : processors);
  }
  if (old)
    setenv("ZEL_THREADS", saved.c_str(), 1);
  else
    unsetenv("ZEL_THREADS");
  SetBspThreads(0);
}

// --- Builds on several threads ---

// A grid of square rooms, each with an eight-sided pillar. Jitter moves the
// pillars' corners so that few lines are parallel; without it every room is
// the same, and partitions tie in cost all over the map.
void RoomGrid(TestMap &map, int cols, int rows, int spacing, int jitter) {
  uint32_t seed = 12345;
  auto wobble = [&] {
    seed = seed * 1103515245u + 12345u;
    return jitter ? (int)((seed >> 16) % (uint32_t)(2 * jitter + 1)) - jitter : 0;
  };
  const int room = spacing * 3 / 4, r = room / 4, h = r * 7 / 10;
  const int x0 = -(cols * spacing) / 2, y0 = -(rows * spacing) / 2;
  for (int row = 0; row < rows; row++) {
    for (int col = 0; col < cols; col++) {
      int16_t s = map.AddSector(8 * ((row + col) % 4), 128);
      int x = x0 + col * spacing, y = y0 + row * spacing;
      map.AddRoom({{x, y}, {x, y + room}, {x + room, y + room}, {x + room, y}}, s);
      const int cx = x + room / 2, cy = y + room / 2;
      // Counter-clockwise, so that the walls face the room around the pillar.
      const int corner[8][2] = {{r, 0}, {h, h}, {0, r}, {-h, h}, {-r, 0}, {-h, -h}, {0, -r}, {h, -h}};
      std::vector<std::pair<int, int>> pillar;
      for (const auto &c : corner) pillar.emplace_back(cx + c[0] + wobble(), cy + c[1] + wobble());
      map.AddRoom(pillar, s);
    }
  }
}

// The output tables of one build of the loaded map, as bytes.
struct Tables {
  std::string segs, ssectors, nodes, vertices;
  int32_t nodes_made = 0;
};

Tables BuildTables() {
  Tables t;
  CreateSegs();
  bsp_build.nodelist = CreateNode(bsp_build.tsegs);
  EXPECT_NE(bsp_build.nodelist, nullptr);
  if (bsp_build.nodelist) {
    ReverseNodes(bsp_build.nodelist);
    t.segs.assign(reinterpret_cast<const char *>(bsp_build.psegs), (size_t)bsp_build.num_psegs * sizeof(SegEntry));
    t.ssectors.assign(reinterpret_cast<const char *>(bsp_build.ssectors),
                      (size_t)bsp_build.num_ssectors * sizeof(SSectorEntry));
    t.nodes.assign(reinterpret_cast<const char *>(bsp_build.pnodes), (size_t)bsp_build.num_pnodes * sizeof(NodeEntry));
    t.vertices.assign(reinterpret_cast<const char *>(Vertexes), (size_t)NumVertexes * sizeof(Vertex));
    t.vertices.append(reinterpret_cast<const char *>(bsp_build.vertices.data()),
                      bsp_build.vertices.size() * sizeof(Vertex));
    t.nodes_made = bsp_build.num_nodes;
  }
  FreeBSPData();
  return t;
}

class ThreadedBuildTest : public testing::Test {
 protected:
  void TearDown() override {
    FreeBSPData();
    UnloadTestMap();
    SetBspThreads(0);
    bsp_build.bsp_node_progress = nullptr;
    bsp_weigh_poll = nullptr;
    bsp_weigh_poll_ms = 20;
    bsp_reporter = &BspTextReporter;
  }
  TestMap map;
};

struct GridCase {
  const char *name;
  int cols, rows, spacing, jitter;
};

TEST_F(ThreadedBuildTest, TheTablesAreTheSameOnAnyNumberOfThreads) {
  const GridCase cases[] = {
      {"jittered rooms", 10, 10, 200, 9},
      {"identical rooms, partitions tie everywhere", 10, 10, 200, 0},
      {"rooms far apart, cross products past 31 bits", 10, 10, 3000, 40},
      {"many segs, costs that can pass 16 bits", 20, 20, 120, 5},
  };
  for (const GridCase &c : cases) {
    SCOPED_TRACE(c.name);
    map = TestMap();
    RoomGrid(map, c.cols, c.rows, c.spacing, c.jitter);
    map.Load();
    SetBspThreads(1);
    Tables one = BuildTables();
    // Enough nodes, and a first list long enough to be weighed in parallel.
    ASSERT_GT(one.nodes_made, c.cols * c.rows);
    ASSERT_GE(map.lines.size(), 400u);
    for (int threads : {2, 3, 4, 8}) {
      SCOPED_TRACE(threads);
      SetBspThreads(threads);
      Tables many = BuildTables();
      EXPECT_EQ(many.nodes_made, one.nodes_made);
      EXPECT_TRUE(many.nodes == one.nodes) << "NODES differ";
      EXPECT_TRUE(many.segs == one.segs) << "SEGS differ";
      EXPECT_TRUE(many.ssectors == one.ssectors) << "SSECTORS differ";
      EXPECT_TRUE(many.vertices == one.vertices) << "split vertices differ";
    }
  }
}

// A reporter that counts steps and polls, and can stop or fail in a poll.
struct Probe {
  int steps = 0;
  int polls = 0;
  std::thread::id caller = std::this_thread::get_id();
  bool polled_elsewhere = false;  // a poll came on a thread other than the caller's
  int abort_at_poll = 0;          // 0: never
  bool fail_in_poll = false;
  std::string failure;
};
Probe probe;

const BspReporter ProbeReporter = {
    [](int16_t, int16_t) {},
    [](int16_t, const char *) {},
    [](uint32_t, uint32_t) -> int16_t {
      probe.steps++;
      return 1;
    },
    [](const char *) {},
    [](const char *message) { probe.failure = message; },
    []() -> int16_t {
      if (std::this_thread::get_id() != probe.caller) probe.polled_elsewhere = true;
      probe.polls++;
      if (probe.fail_in_poll) ProgError("The event script probe has ended while the program waits for a key");
      return probe.abort_at_poll && probe.polls >= probe.abort_at_poll ? 0 : 1;
    },
};

TEST_F(ThreadedBuildTest, AnAbortWhileCandidatesAreWeighedStopsTheBuildBeforeTheNextNode) {
  RoomGrid(map, 10, 10, 200, 9);
  map.Load();
  bsp_weigh_poll_ms = 0;  // a poll at every claim, so that the first list sees one
  bsp_reporter = &ProbeReporter;
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    SetBspThreads(threads);
    probe = Probe();
    probe.abort_at_poll = 1;
    const uint32_t heap = HeapBytesInUse();
    BspLumpSizes sizes;
    EXPECT_NE(BSP_BuildLumps(1, 1, &sizes), 0);
    EXPECT_EQ(probe.steps, 1) << "the first node's step only: the abort came while its partition was chosen";
    EXPECT_EQ(probe.polls, 1);
    EXPECT_EQ(probe.failure, "The node building was aborted: nothing was saved.");
    EXPECT_EQ(StopEverything, 1);
    EXPECT_EQ(HeapBytesInUse(), heap);
  }
}

TEST_F(ThreadedBuildTest, PollingThatGoesOnLeavesTheFileAsItWas) {
  RoomGrid(map, 10, 10, 200, 0);
  map.Load();
  std::string dir = MakeScratchDir();
  bsp_reporter = &ProbeReporter;
  std::string reference;
  for (int threads : {1, 4}) {
    for (int poll_ms : {20, 0}) {
      SCOPED_TRACE(std::to_string(threads) + " threads, poll every " + std::to_string(poll_ms) + " ms");
      SetBspThreads(threads);
      bsp_weigh_poll_ms = poll_ms;
      probe = Probe();
      std::string out = dir + "/OUT" + std::to_string(threads) + "_" + std::to_string(poll_ms) + ".WAD";
      ASSERT_EQ(BSP_BuildPWAD(1, 1, out.c_str()), 0) << probe.failure;
      if (poll_ms == 0) {
        EXPECT_GT(probe.polls, 0);
      }
      std::string file = ReadFileBytes(out);
      ASSERT_FALSE(file.empty());
      if (reference.empty()) reference = file;
      EXPECT_TRUE(file == reference) << "the file changed";
    }
  }
}

TEST_F(ThreadedBuildTest, AFatalErrorInAPollWhileThreadsWeighIsTheBuildsFailure) {
  RoomGrid(map, 10, 10, 200, 9);
  map.Load();
  bsp_weigh_poll_ms = 0;
  bsp_reporter = &ProbeReporter;
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    SetBspThreads(threads);
    probe = Probe();
    probe.fail_in_poll = true;
    const uint32_t heap = HeapBytesInUse();
    BspLumpSizes sizes;
    EXPECT_NE(BSP_BuildLumps(1, 1, &sizes), 0);
    EXPECT_EQ(probe.failure, "The event script probe has ended while the program waits for a key");
    EXPECT_EQ(probe.steps, 1);
    EXPECT_EQ(HeapBytesInUse(), heap);
    // The pool is fine afterwards: the next build completes.
    probe = Probe();
    EXPECT_EQ(BSP_BuildLumps(1, 1, &sizes), 0) << probe.failure;
  }
}

// Subtrees built on the pool still give one progress step per node, so the
// box advances as far as on one thread, and an abort among them stops the
// build with nothing left behind.
TEST_F(ThreadedBuildTest, SubtreesOnThePoolStepOncePerNodeAndStopOnAnAbort) {
  RoomGrid(map, 20, 20, 120, 5);
  map.Load();
  bsp_reporter = &ProbeReporter;
  SetBspThreads(1);
  probe = Probe();
  BspLumpSizes one;
  ASSERT_EQ(BSP_BuildLumps(1, 1, &one), 0) << probe.failure;
  const int steps_per_build = probe.steps;
  ASSERT_GT(one.nodes, 500);
  for (int threads : {2, 4}) {
    SCOPED_TRACE(threads);
    SetBspThreads(threads);
    probe = Probe();
    // A poll at every claim of every choice: the subtrees' own must not ask.
    bsp_weigh_poll_ms = 0;
    BspLumpSizes many;
    ASSERT_EQ(BSP_BuildLumps(1, 1, &many), 0) << probe.failure;
    bsp_weigh_poll_ms = 20;
    EXPECT_FALSE(probe.polled_elsewhere) << "the keyboard is polled on the build's own thread only";
    EXPECT_GT(probe.polls, 0);
    EXPECT_EQ(probe.steps, steps_per_build);
    EXPECT_EQ(many.nodes, one.nodes);
    EXPECT_EQ(many.vertices, one.vertices);

    // Stopped at a node near the end of the tree phase: deep in the subtrees.
    static int stop_at;
    stop_at = one.nodes - 3;
    static const BspReporter Stopping = {[](int16_t, int16_t) {},
                                         [](int16_t, const char *) {},
                                         [](uint32_t, uint32_t) -> int16_t { return ++probe.steps < stop_at ? 1 : 0; },
                                         [](const char *) {},
                                         [](const char *message) { probe.failure = message; },
                                         nullptr};
    bsp_reporter = &Stopping;
    probe = Probe();
    const uint32_t heap = HeapBytesInUse();
    EXPECT_NE(BSP_BuildLumps(1, 1, &many), 0);
    EXPECT_EQ(probe.steps, stop_at) << "no step after the one that stopped the build";
    EXPECT_EQ(probe.failure, "The node building was aborted: nothing was saved.");
    EXPECT_EQ(HeapBytesInUse(), heap);
    bsp_reporter = &ProbeReporter;
  }
}

// The editor's box on a headless screen: Escape waiting after the first
// node's step is taken while the first partition is chosen.
TEST_F(ThreadedBuildTest, TheBoxSeesEscapeWhileCandidatesAreWeighed) {
  RoomGrid(map, 10, 10, 200, 9);
  map.Load();
  setenv("ZEL_VIDEO", "headless", 1);
  Quiet = Quieter = 1;
  VideoMode = 2;
  I_LoadScriptText("", "empty");
  InitGfx();
  static int box_steps;
  static const BspReporter CountingBox = {
      [](int16_t e, int16_t m) { BspBoxReporter.begin(e, m); },
      [](int16_t colour, const char *text) { BspBoxReporter.line(colour, text); },
      [](uint32_t done, uint32_t total) -> int16_t {
        box_steps++;
        return BspBoxReporter.step(done, total);
      },
      [](const char *name) { BspBoxReporter.saved(name); },
      [](const char *message) { BspBoxReporter.failed(message); },
      []() -> int16_t { return BspBoxReporter.poll(); },
  };
  bsp_reporter = &CountingBox;
  bsp_weigh_poll_ms = 0;
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    SetBspThreads(threads);
    box_steps = 0;
    // The first step uses up the idle poll; the weighing's peek then finds
    // Escape, 'y' confirms, and Enter closes the notice of the failure.
    I_LoadScriptText("idle 1\nkey Esc\nkey y\nkey Enter\n", "box script");
    BspLumpSizes sizes;
    EXPECT_NE(BSP_BuildLumps(1, 1, &sizes), 0);
    EXPECT_EQ(box_steps, 1);
    EXPECT_TRUE(I_ScriptEnded()) << "every line of the script was used";
  }
  TermGfx();
}

}  // namespace
