// The editor's loop state on the scratch screen, with keys dispatched as the
// loop dispatches them and the pointer placed over a map point.
#ifndef ZEL_TESTS_EDITOR_KEYS_FIXTURE_H
#define ZEL_TESTS_EDITOR_KEYS_FIXTURE_H

#include <cstdint>
#include <vector>

#include "edit/edit.h"
#include "edit/editstate.h"
#include "objects/selection.h"
#include "platform/keyboard.h"
#include "scratch_screen_fixture.h"

inline std::vector<int16_t> Entries(SelPtr list) {
  std::vector<int16_t> v;
  for (; list; list = list->next) v.push_back(list->objnum);
  return v;
}

inline uint16_t Key(const char *name, uint16_t shifts = 0) { return I_KeyCodeForName(name, shifts); }

class EditorKeysTest : public ScratchScreenTest {
 protected:
  EditorState st;

  void SetUp() override {
    ScratchScreenTest::SetUp();
    HideGrid = 0;
    MoveSpeed = 20;
    Scale = 1;
    OrigX = OrigY = 0;
    PointerX = ScrCenterX;
    PointerY = ScrCenterY;
  }
  void TearDown() override {
    ForgetSelection(&st.Selected);
    ScratchScreenTest::TearDown();
  }

  // The pointer over map point (x, y) at the current scale, as drawn.
  void PointAt(int16_t x, int16_t y) {
    OrigX = x;
    OrigY = y;
    PointerX = ScrCenterX;
    PointerY = ScrCenterY + 19;
    if (UseMouse) SetMouseCoords(PointerX, PointerY);
  }

  void Press(uint16_t key, uint16_t shifts = 0) {
    st.key = key;
    st.altkey = shifts;
    st.RedrawMap = false;
    DispatchKey(st);
  }
};

#endif
