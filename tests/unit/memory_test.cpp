/*
 * Exercises the allocation functions against a limited heap: how sizes are rounded, what happens
 * when the budget runs out, and that growing a block keeps its contents. The fixture sets a budget
 * a little above what is already in use and takes the hook away, so a request that does not fit
 * ends in a fatal message a test can trap. One test installs a hook that gives memory back, and
 * the last one runs the whole program with a tiny heap.
 */
#include "core/memory.h"

#include <gtest/gtest.h>

#include "wad_builder.h"

// Sizes below 1024 stay exact; from there on they go up to a multiple of 4096. So 1023 stays 1023,
// 1024 becomes 4096, and 100000 becomes 25 pages, 102400.
TEST(AllocationRounding, SizesRoundToWholePagesFrom1024) {
  struct Case {
    uint32_t asked, allocated;
  } cases[] = {{0, 0},         {1000, 1000},   {1023, 1023},   {1024, 4096},   {4096, 4096},    {4097, 8192},
               {61440, 61440}, {61441, 65536}, {65535, 65536}, {65537, 69632}, {100000, 102400}};
  for (const Case &c : cases) EXPECT_EQ(RoundedAllocationSize(c.asked), c.allocated) << c.asked;
}

#include <string>

#include "zel_fixture.h"

namespace {

void *held_block = nullptr;
int hook_calls = 0;
void FreeHeldBlock() {
  hook_calls++;
  // Gives back the one block the test holds. Clearing the pointer makes a second call harmless.
  FreeMemory(held_block);
  held_block = nullptr;
}

// A heap budget of its own for each test, given back afterwards.
class HeapBudgetTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_hook = FreeSomeMemoryHook;
    FreeSomeMemoryHook = nullptr;
    // The budget is relative to current use, so memory held by earlier tests does not eat into the
    // 20000 bytes.
    SetHeapBudget(HeapBytesInUse() + 20000);
    hook_calls = 0;
  }
  void TearDown() override {
    SetHeapBudget(0);
    FreeSomeMemoryHook = saved_hook;
  }
  void (*saved_hook)() = nullptr;
};

TEST_F(HeapBudgetTest, ExhaustionEndsWithTheRoundedSizeInTheMessage) {
  struct Case {
    const char *message;
    void (*allocate)();
  } cases[] = {
      {"out of memory (cannot allocate 24576 bytes)", [] { GetMemory(24000); }},
      {"out of memory (cannot allocate 102400 far bytes)", [] { GetFarMemory(100000); }},
      {"out of memory (cannot reallocate 24576 bytes)",
       [] {
         void *b = GetMemory(10);
         try {
           // A failed resize leaves the old block in place. It is freed here and the error thrown
           // on, so FatalMessageOf sees the message and the next case starts with the full budget.
           ResizeMemory(b, 24000);
         } catch (...) {
           FreeMemory(b);
           throw;
         }
       }},
      {"out of memory (cannot reallocate 69632 far bytes)",
       [] {
         void *b = GetFarMemory(10);
         try {
           ResizeFarMemory(b, 65537);
         } catch (...) {
           FreeFarMemory(b);
           throw;
         }
       }},
  };
  for (const Case &c : cases) EXPECT_EQ(FatalMessageOf(c.allocate), c.message);
}

TEST_F(HeapBudgetTest, TheSwapperIsAskedOnceAndTheSecondAttemptSucceeds) {
  held_block = GetFarMemory(12000);  // 12288 with rounding
  FreeSomeMemoryHook = FreeHeldBlock;
  // Two blocks of 12288 make 24576, more than the 20000 allowed. Once the hook has freed the
  // first, the second fits.
  void *block = GetFarMemory(12000);  // does not fit beside the held block
  EXPECT_EQ(hook_calls, 1);
  EXPECT_EQ(held_block, nullptr);
  FreeFarMemory(block);
}

TEST_F(HeapBudgetTest, ResizingKeepsTheContents) {
  char *block = static_cast<char *>(GetMemory(100));
  for (int i = 0; i < 100; i++) block[i] = (char)i;
  // Growing from 100 bytes to 5000, rounded to 8192, may move the block, so the old pointer must
  // be replaced by the result.
  block = static_cast<char *>(ResizeMemory(block, 5000));
  for (int i = 0; i < 100; i++) ASSERT_EQ(block[i], (char)i);
  FreeMemory(block);
}

TEST(HeapBudgetProgram, ATinyHeapEndsTheProgramWithCodeFive) {
  std::string dir = MakeScratchDir();
  WadBuilder main("IWAD");
  // Enough directory entries that the program runs out of its small heap.
  for (int i = 0; i < 300; i++) main.Add("L" + std::to_string(i), "x");
  main.Write(dir + "/DOOM.WAD");
  RunResult r = RunProgram("zelh", {}, "", dir, {"ZEL_HEAP=3000"});
  EXPECT_EQ(r.exit_code, 5);
  // The text is matched up to the size, which depends on the request that happens to fail first.
  EXPECT_NE(r.output.find("Program Error: *** out of memory (cannot allocate "), std::string::npos) << r.output;
  (void)!system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
