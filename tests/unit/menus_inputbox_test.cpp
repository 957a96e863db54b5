// Number, list and file-name entry driven by event scripts.
#include <cstring>
#include <string>
#include <vector>

#include "gfx/menus.h"
#include "menus_fixture.h"
#include "platform/keyboard.h"

namespace {

// Drives the integer, list and file-name boxes with scripted keys and checks what they hand back:
// the end key, the edited value or buffer, and the beeps. A script has to be loaded before its box
// is called and must hold a key that ends the box, since one that runs dry raises a fatal error.
// The boxes leave their drawing on the screen, so the layout tests measure it after the call.
// Beeps() counts from the start of the test, so the tables compare differences.
class InputBoxTest : public ScreenTest {};

}  // namespace

TEST_F(InputBoxTest, InputIntegerEditsReplacesAndCancels) {
  struct Case {
    int16_t start, minv, maxv;
    const char *script;
    // Esc gives -32768 whatever the range. In the rows below 3274 still takes a 9 and becomes
    // 32749, but 3275 refuses even the 0 that would make 32750.
    int16_t value;
    uint16_t endkey;
    int beeps;
  } cases[] = {
      {250, 0, 1000, "key 3\nkey Enter\n", 3, I_KEY_ENTER, 0},           // typing replaces
      {250, 0, 1000, "key Backspace\nkey Enter\n", 25, I_KEY_ENTER, 0},  // Backspace edits
      {250, -100, 1000, "key -\nkey 5\nkey Enter\n", -5, I_KEY_ENTER, 0},
      {250, 0, 1000, "key Esc\n", -32768, I_KEY_ESC, 0},
      {-5, -10, 10, "key Esc\n", -32768, I_KEY_ESC, 0},
      {0, -32768, 32767, "type 40000\nkey Enter\n", 4000, I_KEY_ENTER, 1},  // fifth digit refused
      {0, -32768, 32767, "type 32749\nkey Enter\n", 32749, I_KEY_ENTER, 0},
      {0, -32768, 32767, "type 32750\nkey Enter\n", 3275, I_KEY_ENTER, 1},                   // 3275 takes no more
      {50, 0, 100, "type 500\nkey Enter\nkey Backspace\nkey Enter\n", 50, I_KEY_ENTER, 1},   // Enter refused
      {-5, -10, 10, "key Backspace\nkey Backspace\nkey 7\nkey Enter\n", 7, I_KEY_ENTER, 0},  // "-0", then "0"
      {0, 0, 10, "key Backspace\nkey Enter\n", 0, I_KEY_ENTER, 1},                           // nothing to take back
      {5, 0, 10, "key -\nkey -\nkey 8\nkey Enter\n", 8, I_KEY_ENTER, 0},
      {7, 0, 10, "key Up\n", 7, I_KEY_UP, 0},
      {500, 0, 10, "key Down\n", 500, I_KEY_DOWN, 0},  // moving on ends even when out of range
      {7, 0, 10, "key Tab shift\n", 7, I_KEY_SHIFT_TAB, 0},
      {7, 0, 10, "key Tab\n", 7, I_KEY_TAB, 0},
      {7, 0, 10, "key Left\n", 7, I_KEY_LEFT, 0},
      {7, 0, 10, "key x\nkey Right\n", 0, I_KEY_RIGHT, 1},  // a printable first key still clears
  };
  for (const Case &c : cases) {
    int before = Beeps();
    Script(c.script);
    int16_t v = c.start;
    EXPECT_EQ(InputInteger(100, 100, &v, c.minv, c.maxv), c.endkey) << c.script;
    EXPECT_EQ(v, c.value) << c.script;
    EXPECT_EQ(Beeps() - before, c.beeps) << c.script;
  }
  // The name of an existing file passes whatever its length; a new one of
  // that length does not.
  const std::string dir = MakeScratchDir();
  WriteFileBytes(dir + "/huge_coords.wad", "a level");
  for (const char *last : {"huge_coords.wad", "huge_coords2.wad"}) {
    bool exists = std::string(last) == "huge_coords.wad";
    std::string path = dir + "/" + last;
    // The new name is refused on Enter, so its box stays open until the Esc, which empties the
    // name; the existing one is accepted at once.
    Script("type " + path + "\nkey Enter\n" + (exists ? "" : "key Esc\n"));
    std::vector<char> name(path.size() + 1, '\0');
    InputFileName(-1, -1, "Name of the new WAD file:", (int16_t)path.size(), name.data());
    EXPECT_EQ(std::string(name.data()), exists ? path : "") << last;
  }
}

TEST_F(InputBoxTest, InputIntegerShowsOutOfRangeValuesGrey) {
  Script("type 500\nkey Esc\n");
  int16_t v = 1;
  InputInteger(100, 100, &v, 0, 100);
  EXPECT_TRUE(TextAt(103, 103, "500", Index(LIGHTGRAY)));
  // v holds -32768 after the first Esc, but the first typed character clears the old number, so
  // the field shows -50 alone.
  Script("type -50\nkey Esc\n");
  InputInteger(100, 100, &v, -100, 100);
  EXPECT_TRUE(TextAt(103, 103, "-50", Index(WHITE)));
  EXPECT_EQ(I_ScreenPixel(100, 100), Index(DARKGRAY));  // the sunken field's corner
  EXPECT_EQ(I_ScreenPixel(161, 113), Index(WHITE));
}

TEST_F(InputBoxTest, InputIntegerValueAsksUntilEnterOrEsc) {
  // InputInteger by itself would end on Up without a beep; here the box beeps once and goes on
  // asking. The 7 then replaces the default 20.
  Script("key Up\nkey 7\nkey Enter\n");
  int before = Beeps();
  EXPECT_EQ(InputIntegerValue(-1, -1, 0, 255, 20), 7);
  EXPECT_EQ(Beeps() - before, 1);
  const char *prompt = "Enter a decimal number between 0 and 255:";
  int len = strlen(prompt);
  // The prompt has 41 characters, 328 pixels: x0 = (639 - 25 - 328) / 2 = 143 and y0 = 212, so the
  // panel ends at (496, 267).
  int x0 = (639 - 25 - len * 8) / 2, y0 = (479 - 55) / 2;
  EXPECT_TRUE(PanelAt(x0, y0, x0 + len * 8 + 25, y0 + 55));
  EXPECT_TRUE(TextAt(x0 + 10, y0 + 8, prompt, Index(WHITE)));
  EXPECT_TRUE(TextAt(x0 + 13, y0 + 31, "7", Index(WHITE)));

  Script("key 5\nkey Esc\n");
  // Esc discards the 5 already typed; -32768 lies outside -5 to 5, so a caller can tell it from an
  // entry.
  EXPECT_EQ(InputIntegerValue(10, 10, -5, 5, 0), -32768);
}

namespace {

const char *const Levels[] = {"E1M1", "E1M2", "E2M1"};
// Enough entries for jumps of five. PgDn from G (index 6) lands on L (11), but H (7) would need
// index 12, so it beeps and stays. PgUp differs: E (4) has fewer than five above it and still goes
// to A.
const char *const Letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};

}  // namespace

TEST_F(InputBoxTest, InputNameFromListMovesCompletesAndRefuses) {
  struct Case {
    const char *const *list;
    int16_t size;
    const char *start;
    const char *script;
    // Typed letters come out as capitals. "e3" sorts after every entry, so Enter beeps and Tab
    // then takes the last one, E2M1.
    const char *result;
    int beeps;
  } cases[] = {
      {Levels, 3, "E1M2", "key Down\nkey Enter\n", "E2M1", 0},
      {Levels, 3, "E1M2", "key Up\nkey Enter\n", "E1M1", 0},
      {Levels, 3, "E1M1", "key Up\nkey Enter\n", "E1M1", 1},                       // Up at the top beeps
      {Levels, 3, "E2M1", "key Down\nkey Enter\n", "E2M1", 1},                     // Down at the bottom too
      {Levels, 3, "E1M2", "type e3\nkey Enter\nkey Tab\nkey Enter\n", "E2M1", 1},  // completion clipped to the last
      {Levels, 3, "E1M2", "type e1m\nkey Tab\nkey Enter\n", "E1M1", 0},
      {Levels, 3, "E1M2", "key Backspace\nkey 1\nkey Enter\n", "E1M1", 0},  // Backspace edits the name
      {Levels, 3, "E1M2", "type e1m1x\nkey Enter\n", "E1M1", 1},            // no longer than the longest entry
      {Levels, 3, "E1M2", "key End\nkey Home\nkey Enter\n", "E1M1", 0},
      {Levels, 3, "E1M2", "key Esc\n", "", 0},
      {Letters, 12, "B", "key PgDn\nkey Enter\n", "G", 0},
      {Letters, 12, "H", "key PgDn\nkey Enter\n", "H", 1},  // fewer than five rows below
      {Letters, 12, "G", "key PgDn\nkey Enter\n", "L", 0},
      {Letters, 12, "H", "key PgUp\nkey Enter\n", "C", 0},
      {Letters, 12, "E", "key PgUp\nkey Enter\n", "A", 0},  // within five of the top: the first
      {Letters, 12, "A", "key PgUp\nkey Enter\n", "A", 1},
      {Letters, 12, "C", "key End\nkey Enter\n", "L", 0},
      {Letters, 0, "", "key Down\nkey Tab\nkey Esc\n", "", 2},  // an empty list has nothing to offer
  };
  for (const Case &c : cases) {
    int before = Beeps();
    Script(c.script);
    char name[16] = {0};
    strcpy(name, c.start);
    InputNameFromList(-1, -1, "Choose:", c.size, c.list, name);
    EXPECT_STREQ(name, c.result) << c.script;
    EXPECT_EQ(Beeps() - before, c.beeps) << c.script;
  }
}

TEST_F(InputBoxTest, InputNameFromListShowsTheNameAndTheListFromIt) {
  Script("type e3\nkey Esc\n");
  char name[8] = "E1M2";
  const char *prompt = "Select an episode and a mission number:";
  InputNameFromList(-1, -1, prompt, 3, Levels, name);
  // The prompt is 39 characters, longer than 4 + 12: 27 text columns.
  int w = 39 - 12, pw = w * 8 + 110, ph = 85;
  // pw = 27 * 8 + 110 = 326, so x0 = 156 and y0 = 197. The prompt takes 312 pixels from x0 + 10
  // and ends 4 short of the panel's edge.
  int x0 = (639 - pw) / 2, y0 = (479 - ph) / 2;
  EXPECT_TRUE(PanelAt(x0, y0, x0 + pw, y0 + ph));
  EXPECT_TRUE(TextAt(x0 + 10, y0 + 8, prompt, Index(WHITE)));
  // "E3" is no entry: grey, and the list shows from the clipped last entry.
  EXPECT_TRUE(TextAt(x0 + 13, y0 + 31, "E3", Index(LIGHTGRAY)));
  EXPECT_TRUE(TextAt(x0 + 110, y0 + 30, "E2M1", Index(BLACK)));
  EXPECT_EQ(I_ScreenPixel(x0 + 110 + 4 * 8, y0 + 30 + 50), Index(LIGHTGRAY));  // list area corner
}

namespace {

struct HookCall {
  int16_t x1, y1, x2, y2;
  // A string, so that the text is copied at the time of the call; a stored pointer would show
  // whatever its buffer holds later.
  std::string name;
};
std::vector<HookCall> HookCalls;

void RecordHook(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char *name) {
  HookCalls.push_back({x1, y1, x2, y2, name});
}

}  // namespace

TEST_F(InputBoxTest, ListChooserCallsThePreviewHookWithThePictureArea) {
  HookCalls.clear();
  Script("key Down\nkey Enter\n");
  char name[8] = "E1M1";
  InputNameFromListWithFunc(-1, -1, "Pick:", 3, Levels, 5, name, 128, 100, RecordHook);
  EXPECT_STREQ(name, "E1M2");
  // The prompt is shorter than 4 + 12, so the entries' 4 characters set the width: pw = 280, ph =
  // 120, x0 = y0 = 179. The picture then covers (324, 190) to (451, 289).
  int pw = 4 * 8 + 110 + 128 + 10, ph = 100 + 20;
  int x0 = (639 - pw) / 2, y0 = (479 - ph) / 2;
  int x1 = x0 + 4 * 8 + 113, y1 = y0 + 11;
  // One call on opening and one after Down; Enter adds none. ASSERT stops the test here, because
  // the indexing below would overrun a shorter vector.
  ASSERT_EQ(HookCalls.size(), 2u);
  EXPECT_EQ(HookCalls[0].x1, x1);
  EXPECT_EQ(HookCalls[0].y1, y1);
  EXPECT_EQ(HookCalls[0].x2, x1 + 127);
  EXPECT_EQ(HookCalls[0].y2, y1 + 99);
  EXPECT_EQ(HookCalls[0].name, "E1M1");
  EXPECT_EQ(HookCalls[1].name, "E1M2");
  EXPECT_TRUE(PanelAt(x0, y0, x0 + pw, y0 + ph));
  EXPECT_EQ(I_ScreenPixel(x1 - 1, y1 - 1), Index(DARKGRAY));  // the frame around the picture
  EXPECT_EQ(I_ScreenPixel(x1 + 128, y1 + 100), Index(WHITE));
  EXPECT_EQ(I_ScreenPixel(x1 + 5, y1 + 5), Index(BLACK));  // cleared before each hook call
}

// For a new file, Enter checks only the last component, at most eight characters plus an extension
// of three: LEVEL.WADX is refused until Backspace leaves LEVEL.WAD, while the 12-character folder
// MyLongFolder passes. Rows whose name stays bad need Esc to end.
TEST_F(InputBoxTest, InputFileNameKeepsItsLastComponentToDosNames) {
  struct Case {
    int16_t maxlen;
    const char *start;
    const char *script;
    const char *result;
    int beeps;
  } cases[] = {
      {80, "", "type c:\\levels\\mylevel.wad\nkey Enter\n", "c:\\levels\\mylevel.wad", 0},  // as typed
      {80, "", "type TOOLONGNAME.WAD\nkey Enter\nkey Esc\n", "", 1},
      {80, "", "type LEVEL.WADX\nkey Enter\nkey Backspace\nkey Enter\n", "LEVEL.WAD", 1},
      {80, "", "type levels/mylevel.wad\nkey Enter\n", "levels/mylevel.wad", 0},  // '/' separates too
      {80, "", "type levels/toolongname\nkey Enter\nkey Esc\n", "", 1},
      {80, "", "type My Long Folder/level.wad\nkey Enter\n", "MyLongFolder/level.wad", 2},  // spaces beep
      {80, "", "type /home/designer/maps/mine.wad\nkey Enter\n", "/home/designer/maps/mine.wad", 0},
      {80, "", "type d:12345678\nkey Enter\n", "d:12345678", 0},  // the drive does not count
      {80, "OLD.WAD", "key Backspace\nkey Backspace\nkey Enter\n", "OLD.W", 0},
      {80, "OLD.WAD", "key n\nkey Enter\n", "n", 0},          // typing replaces
      {8, "", "type abcdefghi\nkey Enter\n", "abcdefgh", 1},  // no more than maxlen
      {80, "", "key Backspace\nkey Enter\n", "", 1},          // nothing to take back
      {80, "KEEP.WAD", "key Esc\n", "", 0},
  };
  for (const Case &c : cases) {
    int before = Beeps();
    Script(c.script);
    char name[81];
    // Filled with x so that a missing terminator would show up as trailing junk. The 81 bytes fit
    // the largest maxlen, 80, and its terminator.
    memset(name, 'x', sizeof name);
    strcpy(name, c.start);
    InputFileName(-1, -1, "Name of the new WAD file:", c.maxlen, name);
    EXPECT_STREQ(name, c.result) << c.script;
    EXPECT_EQ(Beeps() - before, c.beeps) << c.script;
  }
}

TEST_F(InputBoxTest, InputFileNameLayoutAndScrolledName) {
  Script("type ABCDEFGH\\ABCDEFGH\\ABCDEFGH.WAD\nkey Esc\n");
  char name[81] = "";
  const char *prompt = "Name of the new WAD file:";  // 25 characters, wider than the 20-character field
  InputFileName(-1, -1, prompt, 80, name);
  int x0 = (639 - 26 - 25 * 8) / 2, y0 = (479 - 50) / 2;
  EXPECT_TRUE(PanelAt(x0, y0, x0 + 25 * 8 + 26, y0 + 50));
  EXPECT_TRUE(TextAt(x0 + 10, y0 + 8, prompt, Index(WHITE)));
  EXPECT_EQ(I_ScreenPixel(x0 + 20 * 8 + 15, y0 + 41), Index(WHITE));  // the field's corner
  // 31 characters in a 20-character field: the last 19 after a bold "<".
  EXPECT_TRUE(TextAt(x0 + 11, y0 + 31, "<", Index(WHITE)));
  // The bold "<" is two copies two pixels apart. TextAt looks only at pixels its own glyphs set,
  // so the copy at x0 + 11 does not upset this check.
  EXPECT_TRUE(TextAt(x0 + 13, y0 + 31, "<CDEFGH\\ABCDEFGH.WAD", Index(WHITE)));
}
