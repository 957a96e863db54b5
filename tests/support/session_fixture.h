// A program's sessions on freedoom1.wad run from scripts under the headless
// driver, the sound log kept in the scratch directory; their shots are read
// back and their text checked in the colour numbers the program draws with.
#ifndef ZEL_TESTS_SESSION_FIXTURE_H
#define ZEL_TESTS_SESSION_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "freedoom_fixture.h"
#include "gfx/gfx.h"
#include "png_image.h"
#include "scripted_run.h"
#include "shot_text.h"

class SessionTest : public FreedoomTest {
 protected:
  explicit SessionTest(const char *program) : program_(program) {}

  // A fixture that adds to this returns when IsSkipped() or HasFatalFailure().
  void SetUp() override {
    FreedoomTest::SetUp();
    if (IsSkipped()) return;
    palette = ShotPalette(iwad);
    ASSERT_EQ(palette.size(), 256u);
    // The sessions expect the editor's own grid (none) rather than the one
    // a first run starts with.
    RememberGrid(dir, 0);
  }

  // The program on the main WAD with the shell lines and the event script.
  RunResult Run(const std::string &script, const std::string &shell = "e 1 1\nq\n",
                std::vector<std::string> args = {}) {
    return RunScripted(program_, iwad_path, dir, script, shell, args, {"ZEL_SOUNDLOG=" + dir + "/sound.log"});
  }
  // As Run, for a session that ends well; the output's tail shows when not.
  RunResult RunOk(const std::string &script, const std::string &shell = "e 1 1\nq\n",
                  std::vector<std::string> args = {}) {
    RunResult r = Run(script, shell, args);
    EXPECT_EQ(r.exit_code, 0) << r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0);
    return r;
  }

  PngImage Shot(const std::string &name) {
    PngImage img;
    EXPECT_TRUE(ReadPng(dir + "/" + name, &img)) << name;
    return img;
  }

  // The colour numbers through the game's palette, which the default
  // driver loads.
  uint32_t Colour(int number) const { return palette[TranslateToDoomColor((int16_t)number)]; }

  testing::AssertionResult TextAt(const PngImage &img, int x, int y, const std::string &text, int colour) {
    return ::TextAt(img, x, y, text, Colour(colour));
  }
  testing::AssertionResult TextSomewhere(const PngImage &img, const std::string &text, int colour) {
    return ::TextSomewhere(img, text, Colour(colour));
  }

  // The sound log's lines, one per tone played.
  std::vector<std::string> Tones() {
    std::vector<std::string> out;
    std::ifstream in(dir + "/sound.log");
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  std::vector<uint32_t> palette;

 private:
  std::string program_;
};

#endif
