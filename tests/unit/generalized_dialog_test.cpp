// The generalized type dialog by mouse: a click on a row steps that field,
// the right button cancels, a click beside the box does nothing.
#include "editobj/generalized_dialog.h"
#include "menus_fixture.h"

namespace {

class GeneralizedDialogTest : public ScreenTest {};

}  // namespace

TEST_F(GeneralizedDialogTest, AClickStepsTheRowItIsOn) {
  // Opened at (10, 10): row r is at y 38 + 10 r; the box is 484 wide.
  auto click = [](int x, int row) {
    std::string at = std::to_string(x) + " " + std::to_string(38 + 10 * row + 4);
    return "mouse " + at + " 1\nidle 4\nmouse " + at + " 0\nidle 4\n";
  };
  const struct {
    const char *what;
    std::string script;
    int16_t current;
    int32_t result;
  } cases[] = {
      {"the trigger row: WR becomes S1", "idle 1\n" + click(200, 1) + "key Enter\n", 15889, 15890},
      {"twice on the speed row: Fast becomes Slow", "idle 1\n" + click(200, 3) + click(200, 3) + "key Enter\n", 15889,
       15889 - 16},
      {"the category row: Door becomes Ceiling", "idle 1\n" + click(30, 0) + "key Enter\n", 15889, 0x4000},
      {"beside the box nothing steps", "idle 1\n" + click(560, 1) + "key Enter\n", 15889, 15889},
      {"the right button cancels", "idle 1\nmouse 200 52 2\nidle 4\n", 15889, -1},
  };
  for (const auto &c : cases) {
    CheckMouseDriver();
    Script(c.script);
    EXPECT_EQ(GeneralizedTypeDialog(10, 10, false, c.current), c.result) << c.what;
  }
}
