// Interim bodies until the module is written.
#include "edit/edit.h"

#include "gfx/menus.h"

int16_t MoveSpeed = 20;
int16_t HideGrid = 0;
int16_t EditType = 0;
int16_t StretchSelBox = 0;
int16_t DragObject = 0;
char *WorkFilename = nullptr;

void EditLevel(int16_t episode, int16_t level, int16_t newlevel) { NotImplemented(); }
void SelectLevel(int16_t *episode, int16_t *level) { NotImplemented(); }
void EditorLoop(int16_t episode, int16_t level) { NotImplemented(); }
