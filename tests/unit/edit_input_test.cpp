// What the editor loop asks of the platform's input: a key keeps the shift
// state it was pressed with, a loop can look at the keyboard and the mouse
// without using up the script's one poll of the iteration, and waiting for
// input costs nothing without a window.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/clock.h"
#include "platform/inputwait.h"
#include "platform/events.h"
#include "platform/keyboard.h"
#include "platform/mousedrv.h"
#include "platform/screen.h"

namespace {

class EditInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ZEL_VIDEO", "headless", 1);
    unsetenv("ZEL_MOUSE");
    I_LoadScriptText("", "empty");
    I_MouseReset();
  }
  void TearDown() override {
    I_MouseHoldScript(false);
    I_LoadScriptText("", "empty");
  }
};

TEST_F(EditInputTest, AKeyKeepsItsShiftState) {
  struct Case {
    const char *script;
    uint16_t key, shifts;
  } cases[] = {
      {"key Tab shift\n", I_KEY_SHIFT_TAB, I_SHIFT_LEFT},
      {"key 0 alt shift\n", 0x8100, I_SHIFT_ALT | I_SHIFT_LEFT},
      // The state of the shift lines when the key was taken, and the key's own.
      {"shift ctrl scroll\nkey g shift\nshift\n", 0x2247, I_SHIFT_CTRL | I_SHIFT_SCROLL | I_SHIFT_LEFT},
      {"key m\n", 0x326D, 0},
  };
  for (const Case &c : cases) {
    I_LoadScriptText(c.script, "case");
    EXPECT_EQ(I_GetKey(), c.key) << c.script;
    EXPECT_EQ(I_KeyShifts(), c.shifts) << c.script;
  }
  // Read later, after the shift lines have moved on, the key still has its own.
  I_LoadScriptText("key a alt\nshift\nkey b\n", "later");
  EXPECT_EQ(I_GetKey(), 0x1E00);
  uint16_t alt = I_KeyShifts();
  EXPECT_EQ(I_GetKey(), 0x3062);
  EXPECT_EQ(alt, I_SHIFT_ALT);
  EXPECT_EQ(I_KeyShifts(), 0);
}

TEST_F(EditInputTest, PeekingUsesUpNoPoll) {
  I_LoadScriptText("idle 2\nkey x\n", "peek");
  for (int i = 0; i < 5; i++) EXPECT_EQ(I_PeekKey(), 0) << "the idle stays at the head";
  EXPECT_EQ(I_TestKey(), 0);
  EXPECT_EQ(I_TestKey(), 0);
  EXPECT_EQ(I_PeekKey(), 0x2D78);
  EXPECT_EQ(I_TestKey(), 0x2D78);
}

TEST_F(EditInputTest, AHeldMouseTakesNoScriptEvent) {
  I_LoadScriptText("mouse 10 20 1\nidle 1\nmouse 30 40 0\n", "hold");
  int x, y, b;
  I_MouseGet(&x, &y, &b);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(I_MouseHoldScript(true));
  for (int i = 0; i < 3; i++) {
    I_MouseGet(&x, &y, &b);
    EXPECT_EQ(x, 10) << "held: the idle and the next event wait";
    EXPECT_EQ(b, 1);
  }
  I_MousePeek(&x, &y, &b);
  EXPECT_EQ(y, 20);
  EXPECT_TRUE(I_MouseHoldScript(false));
  I_MousePeek(&x, &y, &b);
  EXPECT_EQ(y, 20) << "peeking takes nothing either";
  I_MouseGet(&x, &y, &b);
  EXPECT_EQ(x, 10) << "this poll uses up the idle";
  I_MouseGet(&x, &y, &b);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  EXPECT_EQ(b, 0);
}

TEST_F(EditInputTest, NoWindowMeansNoWait) {
  uint32_t before = I_GetTime();
  I_WaitForInput(500);
  EXPECT_EQ(I_GetTime(), before) << "the virtual clock does not move";
  EXPECT_TRUE(I_PointerInWindow());
}

}  // namespace
