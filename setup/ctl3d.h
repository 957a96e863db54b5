// The three calls of the 3-D controls kit the installer makes. The host
// toolkit draws its own look, so they do nothing here.
#ifndef SETUP_CTL3D_H
#define SETUP_CTL3D_H

#include "win.h"

bool Ctl3dRegister(HINSTANCE inst);
bool Ctl3dAutoSubclass(HINSTANCE inst);
bool Ctl3dUnregister(HINSTANCE inst);

#endif
