// The picture previews and the three browsers. Pixel values are palette
// indexes drawn unchanged: the palette loaded is the game's own.
#include "pictures/textures.h"

#include <cstdlib>
#include <cstring>

#include "gfx/gfx.h"
#include "core/memory.h"
#include "gfx/menus.h"
#include "gfx/mouse.h"
#include "pictures/pictures.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "wad/wads.h"

namespace {

// Draws pictures, flats and wall textures as palette indexes and lets the user browse them in a
// list with previews. The browsers switch to the 256-colour mode, hand one of the Display
// functions to the list chooser, and switch back when it returns. A wall texture is assembled by
// drawing its patches through DisplayPic inside a viewport. The Display functions return early
// while a key is waiting, so typing is not held up by drawing.
void PlotPixel(int x, int y, uint8_t colour, void *) { I_PutPixel(x, y, colour); }

}  // namespace

void DisplayPic(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const char *picname) {
  // Centring is asked for by negating both x edges; since -0 is not negative, a box to be centred
  // must start at column 1 or beyond.
  bool centred = x0 < 0 && x1 < 0;
  if (centred) {
    x0 = int16_t(-x0);
    x1 = int16_t(-x1);
  }
  if (I_TestKey()) return;
  MasterDirectory *entry = FindMasterDir(MasterDir, picname);
  if (!entry) {
    BoxScreenText(int16_t(x0 + 1), int16_t(y0 + 1), int16_t(x1 - 1), int16_t(y1 - 1), BLACK, YELLOW, "No Image Found");
    return;
  }
  PictureHeader header;
  if (!ReadPictureHeader(entry, &header)) return;
  int dx = 0, dy = 0;
  if (centred) {
    DrawScreenRect(x0, y0, x1, y1, BLACK);
    // With x1 - x0 = 255 and a width of 56, dx is 127 - 28 = 99. A picture wider than the box gets
    // a negative offset.
    dx = (x1 - x0) / 2 - header.width / 2;
    dy = (y1 - y0) / 2 - header.height / 2;
  }
  DrawPictureColumns(entry, header, x0, y0, x1, y1, dx, dy, PlotPixel, nullptr);
}

void DisplayFloorTexture(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const char *texname) {
  if (I_TestKey()) return;
  MasterDirectory *entry = FindMasterDir(MasterDir, texname);
  if (!entry) {
    SetColor(DARKGRAY);
    DrawScreenLine(x0, y0, x1, y1);
    DrawScreenLine(x0, y1, x1, y0);
    return;
  }
  uint8_t pixels[FLAT_BYTES];
  int32_t valid = ReadFlat(entry, pixels);
  // The image starts as what the screen shows there, so that a short flat
  // leaves the rest of its square as it was.
  uint8_t *image = static_cast<uint8_t *>(GetFarMemory(I_ImageSize(0, 0, 63, 63)));
  I_GetImage(x0, y0, x0 + 63, y0 + 63, image);
  // The pixels start 4 bytes into the image; the bytes before them stay as I_GetImage wrote them,
  // ready for I_PutImage.
  memcpy(image + 4, pixels, size_t(valid));
  I_PutImage(x0, y0, image);
  FreeFarMemory(image);
}

void DisplayWallTexture(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const char *texname) {
  if (I_TestKey()) return;
  WallTextureInfo info;
  bool found = FindWallTexture(texname, &info);
  SetColor(LIGHTGRAY);
  DrawScreenBox(int16_t(x0 - 171), int16_t(y0 + 40), int16_t(x0 - 110), int16_t(y0 + 50));
  if (!found) return;
  SetColor(BLACK);
  DrawScreenText(int16_t(x0 - 171), int16_t(y0 + 40), "%dx%d", info.xsize, info.ysize);
  if (I_TestKey()) return;
  // Exactly xsize by ysize pixels, so that nothing beyond the texture's
  // right and bottom edges shows.
  if (x1 - x0 + 1 > info.xsize) x1 = int16_t(x0 + info.xsize - 1);
  // With y0 = 20, y1 = 147 and ysize = 72, the 128 rows are too many and y1 becomes 91.
  if (y1 - y0 + 1 > info.ysize) y1 = int16_t(y0 + info.ysize - 1);
  if (x1 < x0 || y1 < y0) return;

  int vx0, vy0, vx1, vy1, vclip;
  I_GetViewport(&vx0, &vy0, &vx1, &vy1, &vclip);
  // Patch offsets count from the texture's corner, so that corner becomes the origin. The loop
  // must not return early, or the caller's viewport would stay replaced.
  I_SetViewport(x0, y0, x1, y1, 1);
  MasterDirectory *pnames = FindMasterDir(MasterDir, "PNAMES");
  for (int16_t n = 0; n < info.numpatches; n++) {
    PatchPlacement placement;
    ReadPatchPlacement(info, n, pnames, &placement);
    // A placement naming no patch of PNAMES has nothing to draw.
    if (!placement.name[0]) continue;
    // The right edge passed is never negative after the check above, so a patch with a negative
    // xofs is not mistaken for a request to centre.
    DisplayPic(placement.xofs, placement.yofs, int16_t(x1 - x0), int16_t(y1 - y0), placement.name);
  }
  I_SetViewport(vx0, vy0, vx1, vy1, vclip);
}

void ChooseFloorTexture(int16_t, int16_t, const char *prompt, int16_t listsize, const char *const *list, char *name) {
  if (UseMouse) HideMousePointer();
  SwitchToVGA256();
  InputNameFromListWithFunc(-1, -1, prompt, listsize, list, 5, name, 64, 64, DisplayFloorTexture);
  SwitchToVGA16();
  if (UseMouse) ShowMousePointer();
}

void ChooseWallTexture(int16_t, int16_t, const char *prompt, int16_t listsize, const char *const *list, char *name) {
  if (UseMouse) HideMousePointer();
  SwitchToVGA256();
  InputNameFromListWithFunc(0, -1, prompt, listsize, list, 11, name, 256, 128, DisplayWallTexture);
  SwitchToVGA16();
  if (UseMouse) ShowMousePointer();
}

int SortSprites(const void *a, const void *b) {
  return strcmp(*static_cast<char *const *>(a), *static_cast<char *const *>(b));
}

char **ReadSpriteList(int16_t *listsize) {
  *listsize = 0;
  MasterDirectory *help = FindMasterDir(MasterDir, "HELP1");
  // The search starts after HELP1, so end lies on the chain from help->next and the loops below
  // need no null test.
  MasterDirectory *end = help ? FindMasterDir(help->next, "S_END") : nullptr;
  if (!end) return nullptr;
  int32_t count = 0;
  for (MasterDirectory *m = help->next; m != end; m = m->next)
    if (!SameEntryName(m->dir.name, "S_START")) count++;
  // The chooser counts in 16 bits.
  if (count > 32767) count = 32767;
  if (count == 0) return nullptr;
  char **list = static_cast<char **>(GetFarMemory(uint32_t(count) * sizeof(char *)));
  int16_t n = 0;
  for (MasterDirectory *m = help->next; m != end && n < count; m = m->next) {
    if (SameEntryName(m->dir.name, "S_START")) continue;
    list[n] = static_cast<char *>(GetMemory(9));
    EntryNameText(m->dir.name, list[n]);
    n++;
  }
  qsort(list, size_t(n), sizeof(char *), SortSprites);
  *listsize = n;
  return list;
}

void FreeSpriteList(char **list, int16_t listsize) {
  // Names go back first, while the array holding their pointers still exists. A null list with
  // size 0 is accepted.
  for (int16_t n = 0; n < listsize; n++) FreeMemory(list[n]);
  if (list) FreeFarMemory(list);
}

void ChooseSprite(int16_t, int16_t, const char *prompt, const char *sname) {
  int16_t listsize;
  // The list may be null with listsize 0; name then stays empty unless sname is given.
  char **list = ReadSpriteList(&listsize);
  char name[9] = "";
  if (sname) {
    strncpy(name, sname, 8);
    name[8] = '\0';
  } else if (listsize > 0) {
    strcpy(name, list[0]);
  }
  if (UseMouse) HideMousePointer();
  SwitchToVGA256();
  InputNameFromListWithFunc(0, -1, prompt, listsize, list, 11, name, 256, 128, DisplayPic);
  SwitchToVGA16();
  if (UseMouse) ShowMousePointer();
  FreeSpriteList(list, listsize);
}
