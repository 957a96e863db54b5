// The editing run: choosing a level, graphics on, loading, the edition's
// loop, and everything freed again on the way back to the shell.
#include "session/session.h"

#include <cstdio>
#include <cstring>

#include "gfx/gfx.h"
#include "gfx/menus.h"
#include "gfx/mouse.h"
#include "level/levels.h"
#include "core/memory.h"
#include "level/texlists.h"
#include "platform/mousedrv.h"
#include "session/edition.h"
#include "core/zel.h"
#include "vocab/games.h"
#include "vocab/names.h"
#include "wad/wads.h"

ScriptMouseHold::ScriptMouseHold() : was(I_MouseHoldScript(true)) {}
ScriptMouseHold::~ScriptMouseHold() { I_MouseHoldScript(was); }
ScriptMouseRelease::ScriptMouseRelease() : was(I_MouseHoldScript(false)) {}
ScriptMouseRelease::~ScriptMouseRelease() { I_MouseHoldScript(was); }

void SetEmptyLevelBounds() {
  MapMinX = MapMinY = -4000;
  MapMaxX = MapMaxY = 4000;
}

void EditLevel(int16_t episode, int16_t level, int16_t newlevel) {
  // The pointer drawn by the notices before the loop takes nothing from an
  // event script: the loop's first poll gets its first mouse event.
  ScriptMouseHold hold;
  ReadWTextureNames();
  ReadFTextureNames();
  InitGfx();
  CheckMouseDriver();
  if (episode < 1 || level < 1) SelectLevel(&episode, &level);
  if (episode > 0 && level > 0) {
    ClearScreen();
    ReadLevelData(episode, level);
    if (newlevel) {
      ForgetLevelData();
      SetEmptyLevelBounds();
    }
    // The earlier edition knows only the final game's vocabulary.
    Game = EarlierVocabulary ? int16_t(GAME_DOOM) : ChooseLevelGame();
    LogMessage(": Editing E%dM%d...\n", episode, level);
    CurrentEdition->editor_loop(episode, level);
    LogMessage(": Finished editing E%dM%d...\n", episode, level);
    TermGfx();
    ForgetLevelData();
    Level = nullptr;
  } else {
    TermGfx();
  }
  ForgetWTextureNames();
  ForgetFTextureNames();
}

void SelectLevel(int16_t *episode, int16_t *level) {
  const char **names = nullptr;
  int16_t count = 0;
  for (MasterDirectory *dir = MasterDir; dir; dir = dir->next) {
    if (dir->dir.size != 0 || !IsLevelMarkerName(dir->dir.name)) continue;
    // A marker's name is 4 characters, NUL-padded in its 8-byte field.
    names = static_cast<const char **>(ResizeMemory(names, (uint16_t)((count + 1) * sizeof(char *))));
    names[count++] = dir->dir.name;
  }
  if (*episode < 1) *episode = 1;
  if (*level < 1) *level = 1;
  char name[16];
  memset(name, 0, sizeof name);
  snprintf(name, sizeof name, "E%dM%d", *episode, *level);
  InputNameFromList(-1, -1, "Select an episode and a mission number:", count, names, name);
  FreeMemory(names);
  int e = 0, m = 0;
  if (name[0] && sscanf(name, "E%dM%d", &e, &m) == 2) {
    *episode = (int16_t)e;
    *level = (int16_t)m;
  } else {
    *episode = 0;
    *level = 0;
  }
}
