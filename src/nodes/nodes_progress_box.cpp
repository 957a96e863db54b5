// The editor's progress box: banner, activity lines, free memory, a
// sweeping line per step of work, and Escape to abort.
#include <cstdio>

#include "gfx/gfx.h"
#include "core/memory.h"
#include "gfx/menus.h"
#include "gfx/mouse.h"
#include "nodes/nodes_progress.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "core/zel.h"
#include "wad/levelnames.h"

// Geometry of the box: left and right x, bottom y, x of the next sweep line.
int16_t a0, a1, b0, bax;
uint32_t OldMemory;

namespace {

int16_t box_top;
int16_t next_line_y;
// Without graphics (a build started from the text screen) the text lines stand in.
bool box_shown = false;

void HidePointer() {
  if (UseMouse) HideMousePointer();
}
void ShowPointer() {
  if (UseMouse) ShowMousePointer();
}

const char *const kCreditLines[] = {
    "Builds the segs, subsectors and nodes, an empty reject table",
    "and the blockmap of the level being saved,",
    "and writes them with the level as a one-level PWAD.",
    "The same level always gives the same file.",
};

void BoxBegin(int16_t episode, int16_t mission) {
  box_shown = GfxMode != 0;
  if (!box_shown) {
    BspTextReporter.begin(episode, mission);
    return;
  }
  HidePointer();
  box_top = ScrMaxY / 4;
  a0 = 20;
  a1 = ScrMaxX - 20;
  b0 = ScrMaxY - ScrMaxY / 4;
  bax = a0 + 5;
  OldMemory = 0;
  DrawScreenBox3D(20, box_top, ScrMaxX - 20, ScrMaxY - ScrMaxY / 4);
  BoxScreenText(30, box_top + 10, ScrMaxX - 30, box_top + 22, BLUE, WHITE, "Node builder");
  char level_name[9];
  if (IsMapLevel(episode, mission))
    BoxScreenText(30, box_top + 23, ScrMaxX - 30, box_top + 35, BLUE, WHITE, "Rebuilding %s",
                  LevelNameText(episode, mission, level_name));
  else
    BoxScreenText(30, box_top + 23, ScrMaxX - 30, box_top + 35, BLUE, WHITE, "Rebuilding Episode %d Mission %d",
                  episode, mission);
  SetColor(WHITE);
  int16_t y = box_top + 40;
  for (const char *line : kCreditLines) {
    CenterScreenText(30, ScrMaxX - 30, y, "%s", line);
    y += 10;
  }
  SetColor(YELLOW);
  CenterScreenText(30, ScrMaxX - 30, box_top + 85, "Press [ESC] to stop the build at any time");
  next_line_y = box_top + 110;
  ShowPointer();
}

void BoxLine(int16_t colour, const char *text) {
  if (!box_shown) {
    BspTextReporter.line(colour, text);
    return;
  }
  HidePointer();
  SetColor(colour);
  DrawScreenText(25, next_line_y, "%s", text);
  next_line_y += 10;
  ShowPointer();
}

// Takes a waiting key; false when it was Escape and the user confirmed the
// abort. Any other key is dropped.
bool KeepBuilding() {
  uint16_t key = I_GetKey();
  return !((key & 0xFF) == 27 &&
           Confirm(-1, 270, "If you abort the WAD building process, your PWAD will be corrupt and",
                   "you will not be able to use it.  Are you SURE you want to STOP?    "));
}

int16_t BoxStep(uint32_t done, uint32_t total) {
  if (!box_shown) return BspTextReporter.step(done, total);
  if (I_TestKey() && !KeepBuilding()) return 0;
  HidePointer();
  if (bax == a0 + 5) BoxScreenText(a0 + 5, b0 - 35, a1 - 5, b0 - 15, BLUE, WHITE, "Press [ESC] to abort...");
  uint32_t memory = FarCoreLeft();
  if (memory != OldMemory) {
    OldMemory = memory;
    BoxScreenText(a0 + 5, b0 - 48, a1 - 5, b0 - 36, LIGHTGRAY, BLACK, "Free Mem: %lu", (unsigned long)memory);
  }
  I_SetWriteMode(I_XOR_PUT);
  SetColor(RED);
  DrawScreenLine(bax, b0 - 35, bax, b0 - 15);
  bax++;
  if (bax > a1 - 5) bax = a0 + 5;
  I_SetWriteMode(I_COPY_PUT);
  ShowPointer();
  return 1;
}

// Between steps: a peek, so that a script's idle polls count steps alone.
int16_t BoxPoll() {
  if (!box_shown) return BspTextReporter.poll();
  return I_PeekKey() && !KeepBuilding() ? 0 : 1;
}

// The saved file in the box above closing; false when no box is up and the
// text reporter told it instead.
bool ShowSaved(const char *filename, const char *closing) {
  if (!box_shown) {
    BspTextReporter.saved(filename);
    return false;
  }
  HidePointer();
  BoxScreenText(a0 + 5, b0 - 49, a1 - 5, b0 - 36, BLUE, WHITE, "Completed blockmap building and saved PWAD as %s",
                filename);
  BoxScreenText(a0 + 5, b0 - 35, a1 - 5, b0 - 15, BLUE, WHITE, "%s", closing);
  ShowPointer();
  return true;
}

void BoxSaved(const char *filename) {
  if (ShowSaved(filename, "done...Press any key")) I_GetKey();
}

// For a build whose file is used at once (test-play): the same line, no key.
void BoxSavedNoWait(const char *filename) { ShowSaved(filename, "done..."); }

void BoxFailed(const char *message) {
  if (!box_shown) {
    BspTextReporter.failed(message);
    return;
  }
  Beep();
  Notify(-1, -1, message, "The level was not saved; your changes are kept.");
}

}  // namespace

const BspReporter BspBoxReporter = {BoxBegin, BoxLine, BoxStep, BoxSaved, BoxFailed, BoxPoll};
const BspReporter BspBoxNoWaitReporter = {BoxBegin, BoxLine, BoxStep, BoxSavedNoWait, BoxFailed, BoxPoll};
