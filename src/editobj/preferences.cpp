// The preferences: the textures and heights that new objects take.
#include <cstdio>
#include <cstring>

#include "core/zel.h"
#include "editobj/editobj_items.h"
#include "editobj/misc.h"
#include "gfx/gfx.h"
#include "gfx/menus.h"
#include "level/texlists.h"
#include "objects/objects.h"
#include "pictures/textures.h"
#include "vocab/extended.h"
#include "vocab/games.h"

namespace {

// A chosen name replaces a default; an escaped chooser leaves it.
void ChooseDefault(char *deflt, bool wall, int16_t x, int16_t y, const char *prompt) {
  char name[9];
  // strncpy adds no terminator when the name fills all 8 characters, so the ninth byte is set by
  // hand. The chooser works on this copy, and the default stays untouched until the end.
  strncpy(name, deflt, 8);
  name[8] = '\0';
  if (wall)
    ChooseWallTexture(x, y, prompt, NumWTexture, WTexture, name);
  else
    ChooseFloorTexture(x, y, prompt, NumFTexture, FTexture, name);
  if (name[0] != '\0') strcpy(deflt, name);
}

// The input works on a 32-bit copy, and the height is written only when the input reports success.
// The limits are those of int16_t, so the cast back loses nothing.
void ChooseHeight(int16_t *height, int16_t x, int16_t y) {
  int32_t value = *height;
  if (InputNumberInRange(x, y, -32768, 32767, &value)) *height = (int16_t)value;
}

// The game of this level and of new ones; raising it never hides what the
// level uses, so a choice below what the level needs is refused.
void ChooseGame(int16_t x, int16_t y) {
  // One slot more than there are games, for the automatic entry at the end.
  const char *items[GAME_COUNT + 1];
  char texts[GAME_COUNT][40];
  for (int16_t g = 0; g < GAME_COUNT; g++) {
    snprintf(texts[g], sizeof texts[g], "%-6s (%s)", GetGameName(g), GetGameTitle(g));
    items[g] = texts[g];
  }
  items[GAME_COUNT] = "automatic (as the level and the main WAD say)";
  int16_t choice = DisplayMenuArray(x, y, "Choose the game", GAME_COUNT + 1, nullptr, items, nullptr);
  // Menu choices count from 1; anything lower leaves both GameSetting and Game as they were.
  if (choice < 1) return;
  if (choice == GAME_COUNT + 1) {
    // A null setting stands for automatic, and the level's game is worked out again at once.
    GameSetting = nullptr;
    Game = ChooseLevelGame();
    return;
  }
  // Game numbers start at 0, so choice 1 is game 0.
  int16_t game = int16_t(choice - 1);
  int16_t needs = LevelStandard();
  // The test comes before either global is written, so a refused choice changes nothing.
  if (!GamePlays(game, needs)) {
    Beep();
    Notify(-1, -1, "This level uses types or flags that game does not define:",
           needs == STANDARD_MBF21 ? "it needs MBF21" : "it needs Boom");
    return;
  }
  // Only the pointer is kept, so the name must outlive the setting and must not be written through
  // it.
  GameSetting = const_cast<char *>(GetGameName(game));
  Game = game;
}

}  // namespace

void Preferences(int16_t x, int16_t y) {
  // A negative coordinate centres the menu: with ScrMaxX 639, x becomes 110.
  if (x < 0) x = int16_t((ScrMaxX - 419) / 2);
  if (y < 0) y = int16_t((ScrMaxY - 78) / 2);
  ItemText items[6];
  FormatItem(items[0], "Change default wall texture    (Current: %s)", DefaultWallTexture);
  FormatItem(items[1], "Change default floor texture   (Current: %s)", DefaultFloorTexture);
  FormatItem(items[2], "Change default ceiling texture (Current: %s)", DefaultCeilingTexture);
  FormatItem(items[3], "Change default floor height    (Current: %d)", DefaultFloorHeight);
  FormatItem(items[4], "Change default ceiling height  (Current: %d)", DefaultCeilingHeight);
  FormatItem(items[5], "Change game                    (Current: %s)", GetGameName(Game));
  int16_t subx = int16_t(x + SUBMENU_STEP);
  switch (ItemMenu(x, y, "Preferences", 6, items)) {
    // Each submenu opens 10 pixels lower than the one for the item above: with y 200, item 1 gives
    // 234 and item 6 gives 284.
    case 1: ChooseDefault(DefaultWallTexture, true, subx, int16_t(y + 34), "Choose a wall texture"); break;
    case 2: ChooseDefault(DefaultFloorTexture, false, subx, int16_t(y + 44), "Choose a floor texture"); break;
    case 3: ChooseDefault(DefaultCeilingTexture, false, subx, int16_t(y + 54), "Choose a ceiling texture"); break;
    case 4: ChooseHeight(&DefaultFloorHeight, subx, int16_t(y + 64)); break;
    case 5: ChooseHeight(&DefaultCeilingHeight, subx, int16_t(y + 74)); break;
    case 6: ChooseGame(subx, int16_t(y + 84)); break;
  }
}
