// BIOS key words, the event script's queue, the mouse driver, the clock and
// the speaker log of the headless backend.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "gfx_fixture.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/keyboard.h"
#include "platform/mousedrv.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "wad_builder.h"
#include "core/zel.h"

namespace {

// The expected word has the PC BIOS layout: scan code in the high byte, character in the low byte.
// For example 0x1E61 is scan code 0x1E with 'a' (0x61). Keys without a character have a low byte
// of 0, and a whole word of 0 means no key.
struct KeyCase {
  const char *name;
  uint16_t shifts;
  uint16_t code;
};
// A character that needs Shift on a US keyboard brings it along: "A" with no modifiers gives
// 0x1E41, the same as "a" with Shift, and "+" shares scan code 0x0D with "=". Alt replaces the
// word of a digit altogether, so "1" goes from 0x02xx to 0x7800. Names such as "enter" match in
// either case; an unknown or empty name gives 0.
const KeyCase kKeyCases[] = {
    {"f", I_SHIFT_ALT, 0x2100},
    {"Tab", I_SHIFT_LEFT, 0x0F00},
    {"0", I_SHIFT_ALT, 0x8100},
    {"a", 0, 0x1E61},
    {"a", I_SHIFT_LEFT, 0x1E41},
    {"A", 0, 0x1E41},
    {"a", I_SHIFT_CTRL, 0x1E01},
    {"1", I_SHIFT_ALT, 0x7800},
    {"1", I_SHIFT_LEFT, 0x0221},
    {"+", 0, 0x0D2B},
    {"=", 0, 0x0D3D},
    {"-", I_SHIFT_ALT, 0x8200},
    {"=", I_SHIFT_ALT, 0x8300},
    {"#", 0, 0x0423},
    {"<", 0, 0x333C},
    {"Enter", 0, 0x1C0D},
    {"Esc", 0, 0x011B},
    {"Backspace", 0, 0x0E08},
    {"Space", 0, 0x3920},
    {" ", 0, 0x3920},
    {"Up", 0, 0x4800},
    {"Down", 0, 0x5000},
    {"Left", 0, 0x4B00},
    {"Right", 0, 0x4D00},
    {"PgUp", 0, 0x4900},
    {"PgDn", 0, 0x5100},
    {"Home", 0, 0x4700},
    {"End", 0, 0x4F00},
    {"Ins", 0, 0x5200},
    {"Del", 0, 0x5300},
    {"F1", 0, 0x3B00},
    {"F10", 0, 0x4400},
    {"F1", I_SHIFT_LEFT, 0x5400},
    {"F2", I_SHIFT_ALT, 0x6900},
    {"Tab", 0, 0x0F09},
    {"enter", 0, 0x1C0D},
    {"Nokey", 0, 0},
    {"", 0, 0},
};

class KeyNameTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyNameTest, GivesThePcKeyWord) {
  const KeyCase &k = GetParam();
  EXPECT_EQ(I_KeyCodeForName(k.name, k.shifts), k.code) << "\"" << k.name << "\" shifts " << k.shifts;
}

INSTANTIATE_TEST_SUITE_P(UsKeyboard, KeyNameTest, ::testing::ValuesIn(kKeyCases));

// Scan code 0x1E is the A key. Keypad 8 and the grey Up key share scan code 0x48, so the
// I_SCAN_KEYPAD bit is what tells them apart. Shift reverses Num Lock on the keypad just as it
// reverses Caps Lock on letters.
TEST(KeyScanTest, LockKeysChangeLettersAndKeypad) {
  EXPECT_EQ(I_KeyCodeForScan(0x1E, I_SHIFT_CAPS), 0x1E41);
  EXPECT_EQ(I_KeyCodeForScan(0x1E, I_SHIFT_CAPS | I_SHIFT_RIGHT), 0x1E61);  // Shift undoes Caps Lock
  EXPECT_EQ(I_KeyCodeForScan(0x02, I_SHIFT_CAPS), 0x0231);                  // digits ignore Caps Lock
  EXPECT_EQ(I_KeyCodeForScan(I_SCAN_KEYPAD | 0x48, I_SHIFT_NUM), 0x4838);   // keypad 8 with Num Lock
  EXPECT_EQ(I_KeyCodeForScan(I_SCAN_KEYPAD | 0x48, 0), 0x4800);
  EXPECT_EQ(I_KeyCodeForScan(I_SCAN_KEYPAD | 0x48, I_SHIFT_NUM | I_SHIFT_LEFT), 0x4800);
  EXPECT_EQ(I_KeyCodeForScan(0x48, I_SHIFT_NUM), 0x4800);  // the grey Up key ignores Num Lock
  EXPECT_EQ(I_KeyCodeForScan(0x2A, 0), 0);                 // a Shift key alone gives no key
}

// The environment, the loaded script and the screen are process-wide, so they are reset around
// each test. SetUp drops script and mouse settings inherited from the shell or an earlier test,
// and TearDown loads an empty script so that unread events cannot reach the next one.
class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ZEL_VIDEO", "headless", 1);
    unsetenv("ZEL_EVENTS");
    unsetenv("ZEL_MOUSE");
  }
  void TearDown() override {
    // Runs after tests that never called InitGfx too, so it must work with no screen open.
    TermGfx();
    I_LoadScriptText("", "empty");
  }
  // The second argument is the name that error messages give for the script; the ended-script test
  // looks for it.
  static void Script(const char *text) { I_LoadScriptText(text, "test.events"); }
};

// The comment and the blank line queue nothing. "type Hi!" becomes three keys, 0x2348, 0x1769 and
// 0x0221, the last being Shift+1.
TEST_F(ScriptTest, KeysAreWaitingOnlyAtTheHeadOfTheQueue) {
  Script("# a comment\n\nkey f alt\ntype Hi!\nidle 2\nkey Enter\n");
  EXPECT_EQ(I_TestKey(), 0x2100);
  EXPECT_EQ(I_TestKey(), 0x2100) << "testing does not remove the key";
  EXPECT_EQ(I_ShiftState() & I_SHIFT_ALT, I_SHIFT_ALT) << "the key's modifiers are held while it waits";
  EXPECT_EQ(I_GetKey(), 0x2100);
  EXPECT_EQ(I_ShiftState(), 0);
  EXPECT_EQ(I_GetKey(), 0x2348);
  EXPECT_EQ(I_GetKey(), 0x1769);
  EXPECT_EQ(I_BiosKey(0), 0x0221);
  // Each empty poll uses up one count of "idle 2", so the third poll, made through I_BiosKey(1),
  // finds Enter.
  EXPECT_EQ(I_TestKey(), 0) << "idle poll 1";
  EXPECT_EQ(I_TestKey(), 0) << "idle poll 2";
  EXPECT_EQ(I_BiosKey(1), 0x1C0D);
}

TEST_F(ScriptTest, WaitingForAKeyPassesOverIdleAndMouseEvents) {
  Script("idle 50\nmouse 100 120 1\nkey Esc\n");
  setenv("ZEL_MOUSE", "1", 1);
  ASSERT_TRUE(I_MouseReset());
  EXPECT_EQ(I_GetKey(), 0x011B);
  int x, y, b;
  I_MouseGet(&x, &y, &b);  // the mouse event the wait passed over still arrives
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 120);
  EXPECT_EQ(b, 1);
}

// The order of the calls matters, since keys and mouse events share one queue and whichever is at
// the head holds back the other kind.
TEST_F(ScriptTest, MouseEventsAreTakenByMousePollsInOrder) {
  setenv("ZEL_MOUSE", "1", 1);
  VideoMode = 2;
  Script("mouse 10 20\nkey a\nmouse 700 -5 3\nshift ctrl caps scroll\nidle 1\nmouse 5 6 4\n");
  InitGfx();
  ASSERT_TRUE(I_MouseReset());
  int x, y, b;
  // The poll must leave the mouse event in place: the next I_MouseGet still receives 10, 20.
  EXPECT_EQ(I_TestKey(), 0) << "a mouse event at the head is no key";
  I_MouseGet(&x, &y, &b);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
  EXPECT_EQ(b, 0);
  I_MouseGet(&x, &y, &b);
  EXPECT_EQ(x, 10) << "a key at the head stops the mouse";
  EXPECT_EQ(I_GetKey(), 0x1E61);
  I_MouseGet(&x, &y, &b);
  EXPECT_EQ(x, 639) << "kept within the limits";
  EXPECT_EQ(y, 0);
  EXPECT_EQ(b, 3);
  // The shift line took effect without a key or mouse call of its own, and the idle line behind it
  // is still there for the next mouse poll.
  EXPECT_EQ(I_ShiftState(), I_SHIFT_CTRL | I_SHIFT_CAPS | I_SHIFT_SCROLL);
  I_MouseGet(&x, &y, &b);
  EXPECT_EQ(x, 639) << "the idle poll sees nothing new";
  I_MouseGet(&x, &y, &b);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(b, 4);
  I_MouseSetLimitsX(100, 200);
  I_MouseSetLimitsY(50, 60);
  // No event is left, yet the position changes: the last point 5, 6 is pulled to the nearest edge
  // of the new limits, 100, 50.
  I_MouseGet(&x, &y, &b);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
  I_MouseSet(150, 55);
  I_MouseGet(&x, &y, &b);
  EXPECT_EQ(x, 150);
  EXPECT_EQ(y, 55);
}

TEST_F(ScriptTest, NoMouseDriverWhenTurnedOff) {
  setenv("ZEL_MOUSE", "0", 1);
  Script("mouse 10 20 1\n");
  EXPECT_FALSE(I_MouseReset());
  EXPECT_FALSE(I_MousePresent());
  // Starting from -1 shows that the call really writes 0, and that the script's pressed button
  // does not get through. The position pointers may be null.
  int b = -1;
  I_MouseGet(nullptr, nullptr, &b);
  EXPECT_EQ(b, 0);
}

TEST_F(ScriptTest, EndedScriptStopsAKeyWaitWithAnErrorNamingIt) {
  Script("key x\n");
  EXPECT_EQ(I_GetKey(), 0x2D78);
  // While the trap exists, a fatal error arrives as a FatalError exception and the test can go on.
  FatalErrorTrap trap;
  try {
    I_GetKey();
    FAIL() << "the wait returned";
  } catch (const FatalError &e) {
    EXPECT_NE(std::string(e.what()).find("test.events"), std::string::npos) << e.what();
  }
  // Polling past the end of the script is no error; it reports no key.
  EXPECT_EQ(I_TestKey(), 0);
  EXPECT_EQ(I_GetKeyOrNone(), 0);
}

TEST_F(ScriptTest, HeadlessWithoutAScriptHasAnEmptyOne) {
  I_LoadScript();
  EXPECT_TRUE(I_ScriptActive());
  EXPECT_EQ(I_TestKey(), 0);
  FatalErrorTrap trap;
  EXPECT_THROW(I_GetKey(), FatalError);
}

struct BadLine {
  const char *text;
  // Shown when a bad line is accepted; it is not compared with the error's text.
  const char *why;
};
const BadLine kBadLines[] = {
    {"press a\n", "unknown event"},        {"key\n", "no key name"},
    {"key Foo\n", "unknown key"},          {"key a meta\n", "unknown modifier"},
    {"mouse 10\n", "mouse needs X and Y"}, {"mouse 1 2 9\n", "button bits above 7"},
    {"idle x\n", "idle needs a number"},   {"shift hyper\n", "unknown shift word"},
    {"shot\n", "shot needs a file"},
};

class BadScriptTest : public ScriptTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(BadScriptTest, MalformedLineIsAnErrorWithItsLineNumber) {
  std::string text = std::string("key a\n") + GetParam().text;
  FatalErrorTrap trap;
  try {
    Script(text.c_str());
    FAIL() << GetParam().why << ": accepted";
  } catch (const FatalError &e) {
    EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, BadScriptTest, ::testing::ValuesIn(kBadLines));

// A # in the place of an argument is the key itself, and a later one starts a comment, but "type"
// takes the rest of its line literally: a, space, # and b. The first line also ends in \r\n, which
// must not become part of it.
TEST_F(ScriptTest, ScriptFileFromTheEnvironmentAndCommentsAfterArguments) {
  std::string dir = MakeScratchDir();
  std::string path = dir + "/run.events";
  WriteFileBytes(path, "key # # the hash key itself\r\nkey q ctrl # Ctrl+Q\ntype a #b\n");
  setenv("ZEL_EVENTS", path.c_str(), 1);
  I_LoadScript();
  unsetenv("ZEL_EVENTS");
  EXPECT_STREQ(I_ScriptName(), path.c_str());
  EXPECT_EQ(I_GetKey(), 0x0423);
  EXPECT_EQ(I_GetKey(), 0x1011);
  for (uint16_t want : {0x1E61, 0x3920, 0x0423, 0x3062}) EXPECT_EQ(I_GetKey(), want) << "type runs to the line end";
}

TEST_F(ScriptTest, ShotWritesTheScreenThroughThePalette) {
  VideoMode = 2;
  std::string dir = MakeScratchDir();
  std::string text = "shot " + dir + "/a.png\nkey a\n";
  Script(text.c_str());
  InitGfx();
  uint8_t pal[768];
  I_GetPalette(pal);
  // Colour 5 occupies bytes 15 to 17 of the palette, as red, green and blue.
  pal[5 * 3] = 63, pal[5 * 3 + 1] = 32, pal[5 * 3 + 2] = 1;
  I_SetPalette(pal);
  I_SetColor(5);
  I_Line(0, 0, 639, 0);
  I_PutPixel(639, 479, 5);
  EXPECT_EQ(I_GetKey(), 0x1E61);  // the shot is taken on the way to the key
  PngImage img;
  ASSERT_TRUE(ReadPng(dir + "/a.png", &img));
  EXPECT_EQ(img.width, 640);
  EXPECT_EQ(img.height, 480);
  EXPECT_EQ(img.At(10, 0), 0xFF8204u);  // 6-bit levels widened: 63 -> 255, 32 -> 130, 1 -> 4
  EXPECT_EQ(img.At(639, 479), 0xFF8204u);
  EXPECT_EQ(img.At(10, 10), PaletteRgb(0));
}

// I_Delay counts milliseconds and I_Sleep seconds: 60000 + 2 * 1000 = 62000. The clock is compared
// with its starting value because other tests may have advanced it. A negative delay must not turn
// it back.
TEST(ClockTest, HeadlessDelaysOnlyAdvanceTheVirtualClock) {
  setenv("ZEL_VIDEO", "headless", 1);
  uint32_t t0 = I_GetTime();
  I_Delay(60000);
  I_Sleep(2);
  EXPECT_EQ(I_GetTime() - t0, 62000u);
  I_Delay(-5);
  EXPECT_EQ(I_GetTime() - t0, 62000u);
}

TEST(SpeakerTest, TonesAreLoggedAndSilentInHeadless) {
  setenv("ZEL_VIDEO", "headless", 1);
  std::string log = MakeScratchDir() + "/sound.log";
  setenv("ZEL_SOUNDLOG", log.c_str(), 1);
  uint32_t t0 = I_GetTime();
  I_SpeakerTone(440, 250);
  // With both flags at 0 Beep sounds, and adds the log's second line, 640 Hz for 100 ms.
  Quiet = 0, Quieter = 0;
  Beep();
  unsetenv("ZEL_SOUNDLOG");
  EXPECT_EQ(ReadFileBytes(log), "tone 440 250\ntone 640 100\n");
  EXPECT_EQ(I_GetTime(), t0) << "a headless tone takes no time";
}

}  // namespace
