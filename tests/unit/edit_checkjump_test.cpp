// The level checker run from the editor (F10): an object it shows on the map
// becomes the current object of its own mode, so that the highlight and the
// panel name the object found, whatever mode the check was started from.
#include <gtest/gtest.h>

#include <string>

#include "edit/edit.h"
#include "edit/editstate.h"
#include "edit_maps.h"
#include "level/levels.h"
#include "objects/selection.h"
#include "platform/keyboard.h"
#include "scratch_screen_fixture.h"

namespace {

class EditCheckJumpTest : public ScratchScreenTest {
 protected:
  EditorState st;

  void TearDown() override {
    ForgetSelection(&st.Selected);
    ScratchScreenTest::TearDown();
  }

  void PressF10() {
    st.key = 0x4400;  // F10
    st.altkey = 0;
    st.RedrawMap = false;
    DispatchKey(st);
  }
};

TEST_F(EditCheckJumpTest, TheObjectShownIsCurrentInItsOwnMode) {
  // RowOfThreeMap: the step up to sector 2 on linedef 6 has no lower
  // texture on sector 1's side, the first finding of the texture check.
  struct Case {
    const char *name;
    int16_t mode;
    const char *keys;
    int16_t mode_after, current_after;
  } cases[] = {
      {"from Vertices mode, seen", KIND_VERTEX, "key 4\nkey Esc\n", KIND_LINEDEF, 6},
      {"from Things mode, seen", KIND_THING, "key 4\nkey Esc\n", KIND_LINEDEF, 6},
      {"already in LineDefs mode", KIND_LINEDEF, "key 4\nkey Esc\n", KIND_LINEDEF, 6},
      // Passing over the warnings moves nothing, so the mode stays.
      {"warnings passed over", KIND_VERTEX, "key 4\nkey Space\nkey Space\nkey Space\nkey Space\n", KIND_VERTEX, 1},
      {"statistics only", KIND_THING, "key 1\nkey Space\n", KIND_THING, 0},
  };
  for (const Case &c : cases) {
    InstallMap(RowOfThreeMap());
    st = EditorState();
    st.EditMode = c.mode;
    st.CurObject = c.mode == KIND_VERTEX ? 1 : 0;
    st.Selected = nullptr;
    SelectObject(&st.Selected, 0);
    Script(c.keys);
    PressF10();
    EXPECT_EQ(st.EditMode, c.mode_after) << c.name;
    EXPECT_EQ(st.CurObject, c.current_after) << c.name;
    // The checker always drops the selection; a mode change clears the rest.
    EXPECT_EQ(st.Selected, nullptr) << c.name;
    EXPECT_TRUE(st.RedrawMap) << c.name;
    if (c.mode_after != c.mode) {
      EXPECT_EQ(st.OldObject, -1) << c.name;
    }
  }
}

}  // namespace
