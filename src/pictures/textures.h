// Drawing the game's pictures, flats and wall textures, and the browsers for
// wall textures, flats and sprites built on the list chooser.
#ifndef ZEL_TEXTURES_H
#define ZEL_TEXTURES_H

#include <cstdint>

// Draws the picture lump picname clipped to (x0, y0)-(x1, y1); with x0 and
// x1 both negative it is centred in (-x0, y0)-(-x1, y1) inside a black
// outline. A missing lump shows "No Image Found". Draws nothing while a key
// is waiting.
void DisplayPic(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const char *picname);
// Draws the 64 x 64 flat texname at (x0, y0), or a dark grey cross over the
// rectangle when there is no such lump. Draws nothing while a key is waiting.
void DisplayFloorTexture(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const char *texname);
// Draws the wall texture texname from its patches, clipped to the rectangle
// and to the texture's size, and its "WxH" label left of the rectangle.
// Draws nothing while a key is waiting.
void DisplayWallTexture(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const char *texname);

// The flat browser over the sorted list; name (9 bytes) is the starting
// name and receives the choice, or "" when the user escapes. x0 and y0 are
// not used: the chooser is centred.
void ChooseFloorTexture(int16_t x0, int16_t y0, const char *prompt, int16_t listsize, const char *const *list,
                        char *name);
// The wall texture browser, as ChooseFloorTexture, at the left edge.
void ChooseWallTexture(int16_t x0, int16_t y0, const char *prompt, int16_t listsize, const char *const *list,
                       char *name);
// The sprite viewer over the master directory's sprites, starting at sname
// (null: the first); nothing is returned. x0 and y0 are not used.
void ChooseSprite(int16_t x0, int16_t y0, const char *prompt, const char *sname);

// The sprite names of the master directory: the entries after HELP1 up to
// S_END, without S_START, sorted; each a 9-byte block. Empty when HELP1 or
// S_END is missing. Free with FreeSpriteList.
char **ReadSpriteList(int16_t *listsize);
void FreeSpriteList(char **list, int16_t listsize);

// qsort comparison of two name pointers by strcmp.
int SortSprites(const void *a, const void *b);

#endif
