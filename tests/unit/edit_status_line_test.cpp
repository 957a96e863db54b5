// The status line at the bottom left: a file name too long for its box is
// cut at the box's edge and leaves the info box beside it as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/drawmap.h"
#include "edit/edit.h"
#include "level/levels.h"
#include "core/memory.h"
#include "platform/screen.h"
#include "scratch_screen_fixture.h"

namespace {

class StatusLineTest : public ScratchScreenTest {
 protected:
  void TearDown() override {
    FreeMemory(WorkFilename);
    WorkFilename = nullptr;
    ScratchScreenTest::TearDown();
  }
  // The info box's pixels, from its left edge to the screen's right edge.
  std::vector<int> InfoBoxPixels() {
    std::vector<int> px;
    for (int y = ScrMaxY - 56; y <= ScrMaxY; y++)
      for (int x = ScrMaxX - 185; x <= ScrMaxX; x++) px.push_back(I_ScreenPixel(x, y));
    return px;
  }
  std::vector<int> StatusRow(int y) {
    std::vector<int> px;
    for (int x = 0; x <= ScrMaxX - 186; x++) px.push_back(I_ScreenPixel(x, y));
    return px;
  }
};

TEST_F(StatusLineTest, ALongFileNameStopsAtTheStatusBox) {
  const std::string long_name = "/HOME/SOMEONE/LEVELS/WORK IN PROGRESS/E1M1-SECOND-TRY.WAD";
  WorkFilename = CopyString("E1M1.WAD");
  InfoBox(KIND_VERTEX, 0);
  std::vector<int> reference = InfoBoxPixels();

  FreeMemory(WorkFilename);
  WorkFilename = CopyString(long_name.c_str());
  InfoBox(KIND_VERTEX, 0);
  EXPECT_EQ(InfoBoxPixels(), reference);
  // The name is drawn up to the box's edge: the text row differs from the
  // short name's in the box's last columns.
  std::vector<int> row = StatusRow(ScrMaxY - 13 + 3);
  bool text_near_edge = false;
  for (int x = ScrMaxX - 186 - 16; x <= ScrMaxX - 187; x++)
    if (row[x] != row[ScrMaxX - 186]) text_near_edge = true;
  EXPECT_TRUE(text_near_edge);
}

}  // namespace
