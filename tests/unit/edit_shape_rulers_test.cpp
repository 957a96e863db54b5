// The rulers that mark where a standard shape goes (F9) leave nothing
// behind in the two rows between the menu bar and the map, which the map
// redraw after the command does not repaint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/drawmap.h"
#include "edit_maps.h"
#include "editobj/misc.h"
#include "gfx/gfx.h"
#include "level/levels.h"
#include "platform/screen.h"
#include "scratch_screen_fixture.h"

namespace {

class ShapeRulersTest : public ScratchScreenTest {};

TEST_F(ShapeRulersTest, NothingIsLeftBetweenTheMenuBarAndTheMap) {
  struct Case {
    const char *name;
    const char *keys;
    int16_t linedefs_after;
  } cases[] = {
      {"menu escaped", "key Esc\n", 4},
      {"rectangle drawn", "key 1\nkey Enter\nkey Enter\n", 8},
  };
  for (const Case &c : cases) {
    InstallMap(RoomMap());
    Scale = 2;
    OrigX = OrigY = 128;
    PointerX = ScrCenterX;
    PointerY = ScrCenterY;
    DrawMap(KIND_LINEDEF, 0);
    std::vector<int> before;
    for (int y = 17; y <= 18; y++)
      for (int x = 0; x <= ScrMaxX; x++) before.push_back(I_ScreenPixel(x, y));
    Script(c.keys);
    // Far from the room, so that the shape goes outside any sector.
    InsertStandardObject(-1, -1, 1024, 1024);
    EXPECT_EQ(NumLineDefs, c.linedefs_after) << c.name;
    DrawMap(KIND_LINEDEF, 0);
    std::vector<int> after;
    for (int y = 17; y <= 18; y++)
      for (int x = 0; x <= ScrMaxX; x++) after.push_back(I_ScreenPixel(x, y));
    std::string diff;
    for (size_t i = 0; i < before.size(); i++)
      if (before[i] != after[i])
        diff += " (" + std::to_string(i % (ScrMaxX + 1)) + "," + std::to_string(17 + i / (ScrMaxX + 1)) + ") " +
                std::to_string(before[i]) + "->" + std::to_string(after[i]);
    EXPECT_EQ(diff, "") << c.name;
  }
}

}  // namespace
