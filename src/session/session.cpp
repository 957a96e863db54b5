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
#include "wad/levelnames.h"
#include "wad/masterlevels.h"

ScriptMouseHold::ScriptMouseHold() : was(I_MouseHoldScript(true)) {}
ScriptMouseHold::~ScriptMouseHold() { I_MouseHoldScript(was); }
ScriptMouseRelease::ScriptMouseRelease() : was(I_MouseHoldScript(false)) {}
ScriptMouseRelease::~ScriptMouseRelease() { I_MouseHoldScript(was); }

void SetEmptyLevelBounds() {
  MapMinX = MapMinY = -4000;
  MapMaxX = MapMaxY = 4000;
}

namespace {
void ShowReadingLevel(const char *level_name) { DisplayMessage(-1, -1, "Reading data for level %s...", level_name); }
}  // namespace

void EditLevel(int16_t episode, int16_t level, int16_t newlevel) {
  // The pointer drawn by the notices before the loop takes nothing from an
  // event script: the loop's first poll gets its first mouse event.
  ScriptMouseHold hold;
  // Told in text mode, before the screen changes.
  if (GameSetting && ParseGameName(GameSetting) < 0)
    printf("Warning: \"%s\" is not a game (doom, doom2, boom or mbf21): the level chooses it.\n", GameSetting);
  ReadWTextureNames();
  ReadFTextureNames();
  InitGfx();
  CheckMouseDriver();
  // Episode 0 with a level number is a MAPxx level; a missing level asks.
  if (episode < 0 || level < 1) SelectLevel(&episode, &level);
  if (episode >= 0 && level > 0) {
    ClearScreen();
    ReadLevelData(episode, level, ShowReadingLevel);
    if (newlevel) {
      ForgetLevelData();
      SetEmptyLevelBounds();
    }
    // The earlier edition knows only the final game's vocabulary.
    Game = EarlierVocabulary ? int16_t(GAME_DOOM) : ChooseLevelGame();
    char level_name[9];
    LevelNameText(episode, level, level_name);
    LogMessage(": Editing %s...\n", level_name);
    CurrentEdition->editor_loop(episode, level);
    LogMessage(": Finished editing %s...\n", level_name);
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
  // The list holds the levels of one kind: that of the level given, or of
  // the game when none is.
  bool maps = *level > 0 ? IsMapLevel(*episode, *level) : *episode < 1 && MainWadIsDoom2();
  const char **names = nullptr;
  int16_t count = 0;
  for (MasterDirectory *dir = MasterDir; dir; dir = dir->next) {
    if (dir->dir.size != 0) continue;
    if (maps ? !IsMapMarkerName(dir->dir.name) : !IsEpisodeMarkerName(dir->dir.name)) continue;
    // A marker's name is 4 characters, NUL-padded in its 8-byte field.
    names = static_cast<const char **>(ResizeMemory(names, (uint16_t)((count + 1) * sizeof(char *))));
    names[count++] = dir->dir.name;
  }
  if (maps)
    *episode = kMapEpisode;
  else if (*episode < 1)
    *episode = 1;
  if (*level < 1) *level = 1;
  char name[16];
  memset(name, 0, sizeof name);
  LevelNameText(*episode, *level, name);
  InputNameFromList(-1, -1, "Select an episode and a mission number:", count, names, name);
  FreeMemory(names);
  int16_t e = 0, m = 0;
  if (name[0] && ParseLevelName(name, &e, &m)) {
    *episode = e;
    *level = m;
  } else {
    *episode = 0;
    *level = 0;
  }
}
