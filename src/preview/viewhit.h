// What a pixel of the preview shows, so that the status line can name it
// and edits can act on it.
#ifndef ZEL_PREVIEW_VIEWHIT_H
#define ZEL_PREVIEW_VIEWHIT_H

// What one pixel of the frame shows: the last thing drawn there.
struct ViewHit {
  enum Kind { NOTHING, WALL, FLOOR, CEILING, THING } kind = NOTHING;
  enum Part { UPPER = 1, LOWER = 2, MIDDLE = 3 };
  int part = 0;     // of a wall
  int seg = -1;     // of a wall: index in the world's segs
  int sector = -1;  // of a floor or ceiling
  int thing = -1;   // index in the world's things
};

#endif
