// The editing run both editions share: choosing a level, graphics on,
// loading, the edition's editor loop, and everything freed again.
#ifndef ZEL_SESSION_H
#define ZEL_SESSION_H

#include <cstdint>

// Opens level E<episode>M<level>, or MAP<level> for episode 0 (asking when
// the level is not above 0; an empty level when newlevel) in graphics mode
// and runs the edition's editor loop on it.
void EditLevel(int16_t episode, int16_t level, int16_t newlevel);
// Lets the user choose a level of the master directory; 0, 0 when cancelled.
void SelectLevel(int16_t *episode, int16_t *level);
// The bounds of a level without vertices.
void SetEmptyLevelBounds();

// Holds an event script's mouse input for its lifetime (I_MouseHoldScript):
// the loop takes one poll per iteration, and drawing that reads the pointer
// meanwhile must not use up the script's events.
struct ScriptMouseHold {
  bool was;
  ScriptMouseHold();
  ~ScriptMouseHold();
  ScriptMouseHold(const ScriptMouseHold &) = delete;
  ScriptMouseHold &operator=(const ScriptMouseHold &) = delete;
};
// The opposite, for the modal menus and dialogs that poll the mouse.
struct ScriptMouseRelease {
  bool was;
  ScriptMouseRelease();
  ~ScriptMouseRelease();
  ScriptMouseRelease(const ScriptMouseRelease &) = delete;
  ScriptMouseRelease &operator=(const ScriptMouseRelease &) = delete;
};

#endif
