// Copies of objects that outlive the level they came from: taken from a
// selection, written as text for the host's clipboard, and pasted into any
// level of the run at a map point.
#ifndef ZEL_CLIPBOARD_H
#define ZEL_CLIPBOARD_H

#include <cstdint>
#include <string>
#include <vector>

#include "level/levels.h"
#include "objects/selection.h"

// A sidedef's sector that was not copied along with it.
constexpr int16_t kClipOutsideSector = -2;

struct Clip {
  int16_t kind = 0;            // the mode it was copied in; 0: empty
  int16_t refx = 0, refy = 0;  // the point that goes where it is pasted
  std::vector<Thing> things;
  std::vector<Vertex> vertexes;
  std::vector<LineDef> linedefs;  // vertex and sidedef numbers within the clip
  std::vector<SideDef> sidedefs;  // sector: within the clip, or kClipOutsideSector
  std::vector<Sector> sectors;
};

// The listed objects of a kind (things, vertices, linedefs with their
// vertices and sidedefs, sectors with their linedefs, sidedefs and
// vertices); false when there is nothing to copy.
bool CopyToClip(int16_t kind, SelPtr list, Clip *clip);
// Adds the clip's objects with its reference point at (x, y) and returns
// them, of the clip's kind, in *pasted. A sidedef whose sector was not
// copied faces the sector under (x, y); with none there it goes, and its
// linedef becomes a one-sided wall. False, after a beep, when the level
// has no room for them (nothing changes then).
bool PasteClip(const Clip &clip, int16_t x, int16_t y, SelPtr *pasted);

// The clip as text, one record a line, and back; false for text that is
// not a whole clip (then *clip is unchanged).
std::string ClipToText(const Clip &clip);
bool ClipFromText(const std::string &text, Clip *clip);

#endif
