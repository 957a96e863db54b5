/*
 * Answers each registration call with success and does nothing else.
 */
#include "ctl3d.h"

bool Ctl3dRegister(HINSTANCE) { return true; }
bool Ctl3dAutoSubclass(HINSTANCE) { return true; }
bool Ctl3dUnregister(HINSTANCE) { return true; }
