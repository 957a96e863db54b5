// The game engine's own first frame of a level, for comparing the preview
// with it: chocolate-doom in an X server of its own plays a demo that pauses
// the game on its second tic (the first sets the player's view height), in a
// 320 x 200 window with no status bar and no aspect correction, and the
// window is read once the picture stands still.
#ifndef ZEL_TESTS_ENGINE_FRAME_H
#define ZEL_TESTS_ENGINE_FRAME_H

#include <string>

#include "png_image.h"

// Whether chocolate-doom, Xvfb and ImageMagick's import are installed.
bool EngineFrameAvailable();

// The engine's frame of level (episode, map) of the IWAD, skill 3, no
// monsters; the engine's files go to dir. False with *why when no frame
// could be taken.
bool EngineStartFrame(const std::string &dir, const std::string &iwad, int episode, int map, PngImage *frame,
                      std::string *why);

#endif
