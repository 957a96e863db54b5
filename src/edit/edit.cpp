// The editor state that zelh's loop, map display and commands share.
#include "edit/edit.h"

int16_t MoveSpeed = 20;
int16_t HideGrid = 0;
char *WorkFilename = nullptr;
