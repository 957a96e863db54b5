// The preview in the editor, driven by event scripts like any screen: key 3
// opens it where the pointer is, the status line names what the view's
// centre is on, and edits of what is in view (a pasted wall texture, a
// floor raised by 8 twice, a light level) are undo steps that Ctrl+Z takes
// back one by one, or that are saved and played in the game engine.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine_run.h"
#include "session_fixture.h"
#include "wad_reader.h"

namespace {

class PreviewSession : public SessionTest {
 protected:
  PreviewSession() : SessionTest("zelh") {}

  static std::string Keys(const std::string &key, int n) {
    std::string s;
    for (int i = 0; i < n; i++) s += "key " + key + "\n";
    return s;
  }
  // Without a mouse the pointer stays where Jump puts it: on the player 1
  // start (thing 157), where the preview then opens, facing north.
  RunResult RunOk(const std::string &script) {
    RunResult r = RunScripted("zelh", iwad_path, dir, script, "e 1 1\nq\n", {}, {"ZEL_MOUSE=0"});
    EXPECT_EQ(r.exit_code, 0) << r.output;
    return r;
  }
  // Opens the preview and makes the three edits, with a shot after each.
  static std::string Edits() {
    return "key t\nidle 3\nkey j\ntype 157\nkey Enter\nidle 3\nkey 3\nidle 2\nshot start.png\n" + Keys("Left", 52) +
           "idle 2\nshot turned.png\nkey t\n" + Keys("Right", 52) + "idle 2\nkey p\nidle 2\nshot pasted.png\n" +
           Keys("PgDn", 4) +
           "idle 2\nshot floor.png\nkey =\nidle 2\nshot raised8.png\nkey =\nidle 2\nshot raised16.png\nkey ]\n"
           "idle 2\nshot light.png\n";
  }
  testing::AssertionResult Status(const std::string &shot, const std::string &text) {
    return TextSomewhere(Shot(shot), text, Colour(BLACK));
  }

  // Sidedef 800's normal texture and sector 91's floor and light in a WAD.
  struct Fields {
    std::string middle;
    int floor, light;
  };
  static Fields FieldsOf(const std::string &wad) {
    std::string sides = WadLump(wad, "SIDEDEFS"), sectors = WadLump(wad, "SECTORS");
    Fields f{"", 0, 0};
    if (sides.size() < 801 * 30 || sectors.size() < 92 * 26) return f;
    f.middle = std::string(sides.data() + 800 * 30 + 20, strnlen(sides.data() + 800 * 30 + 20, 8));
    f.floor = (int16_t)((uint8_t)sectors[91 * 26] | (uint8_t)sectors[91 * 26 + 1] << 8);
    f.light = (int16_t)((uint8_t)sectors[91 * 26 + 20] | (uint8_t)sectors[91 * 26 + 21] << 8);
    return f;
  }
};

TEST_F(PreviewSession, EditsInViewAreUndoneOneByOne) {
  RunOk(Edits() +
        "key z ctrl\nidle 2\nshot undo1.png\nkey z ctrl\nidle 2\nshot undo2.png\nkey z ctrl\nidle 2\n"
        "shot undo3.png\n" +
        Keys("PgUp", 4) +
        "key z ctrl\nidle 2\nshot undo4.png\nkey Esc\nidle 3\n"
        "shot map.png\nkey q\n");
  EXPECT_TRUE(Status("start.png", "SideDef 800 (LineDef 544) normal texture AQRUST08"));
  EXPECT_TRUE(Status("turned.png", "SideDef 802 (LineDef 546) normal texture AQPIPE01"));
  EXPECT_TRUE(Status("pasted.png", "Pasted: SideDef 800 (LineDef 544) normal texture AQPIPE01"));
  EXPECT_TRUE(Status("floor.png", "Sector 91 floor AQF024 at 0, light 160"));
  EXPECT_TRUE(Status("raised8.png", "Sector 91 floor AQF024 at 8, light 160"));
  EXPECT_TRUE(Status("raised16.png", "Sector 91 floor AQF024 at 16, light 160"));
  EXPECT_TRUE(Status("light.png", "Light up by 16: Sector 91 floor AQF024 at 16, light 176"));
  EXPECT_TRUE(Status("undo1.png", "Undone: Sector 91 floor AQF024 at 16, light 160"));
  EXPECT_TRUE(Status("undo2.png", "Sector 91 floor AQF024 at 8, light 160"));
  EXPECT_TRUE(Status("undo3.png", "Sector 91 floor AQF024 at 0, light 160"));
  EXPECT_TRUE(Status("undo4.png", "Undone: SideDef 800 (LineDef 544) normal texture AQRUST08"));
  // Back on the map with nothing changed, Q leaves without a question.
  EXPECT_TRUE(Status("map.png", "Editing: E1M1.WAD"));
  EXPECT_FALSE(FileExists(dir + "/E1M1.WAD"));
}

// R draws at 640 x 400 instead of the game's 320 x 200 (shown twice as
// large), from the same spot.
TEST_F(PreviewSession, RSwitchesTheResolution) {
  RunOk(
      "key t\nidle 3\nkey j\ntype 157\nkey Enter\nidle 3\nkey 3\nidle 2\nshot low.png\nkey r\nidle 2\n"
      "shot high.png\nkey r\nidle 2\nshot low2.png\nkey Esc\nidle 3\nkey q\n");
  PngImage low = Shot("low.png"), high = Shot("high.png"), low2 = Shot("low2.png");
  EXPECT_TRUE(Status("high.png", "640 x 400: SideDef 800"));
  EXPECT_TRUE(Status("low2.png", "320 x 200: SideDef 800"));
  // The frame, 640 x 400 on the screen, is centred in the 640 x 444 area
  // below the menu bar (y 17): its rows start at 39. At 320 x 200 every
  // pixel is a 2 x 2 block (the small centre cross aside).
  int differ = 0, pairs = 0;
  for (int y = 39; y < 439; y += 2)
    for (int x = 0; x < 640; x += 2) {
      differ += low.At(x, y) != high.At(x, y);
      pairs += low.At(x, y) != low.At(x + 1, y + 1);
    }
  EXPECT_GT(differ, 1000) << "the finer frame shows other pixels";
  EXPECT_LT(pairs, 10);
  for (int y = 40; y < 440; y++)
    for (int x = 0; x < 640; x++) ASSERT_EQ(low.At(x, y), low2.At(x, y)) << "back to the game's frame";
}

TEST_F(PreviewSession, EditsInViewAreSavedAndPlay) {
  RunOk(Edits() + "key Esc\nidle 3\nkey q\nidle 3\nkey Enter\nidle 3\nkey n\nidle 3\n");
  EXPECT_TRUE(Status("pasted.png", "Pasted: SideDef 800 (LineDef 544) normal texture AQPIPE01"));
  std::string saved = ReadFileBytes(dir + "/E1M1.WAD");
  ASSERT_FALSE(saved.empty());
  Fields before = FieldsOf(iwad), after = FieldsOf(saved);
  EXPECT_EQ(before.middle, "AQRUST08");
  EXPECT_EQ(after.middle, "AQPIPE01");
  EXPECT_EQ(after.floor, before.floor + 16);
  EXPECT_EQ(after.light, before.light + 16);
  // The node lumps are the old ones: nothing structural changed.
  EXPECT_EQ(WadLump(saved, "NODES"), WadLump(iwad, "NODES"));
  if (!EngineAvailable()) GTEST_SKIP() << "the engine is not installed";
  EngineRun run = PlayWalk(dir, "E1M1.WAD");
  // The timed demo ends the engine with its own status; the line it prints
  // says the whole walk was played.
  EXPECT_NE(run.output.find("adding E1M1.WAD"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("timed 200 gametics"), std::string::npos) << run.output;
}

}  // namespace
