// How a node build talks to its user: the editor's progress box, zelbsp's
// text lines, or a test's recorder. The builder itself knows no screen.
#ifndef ZEL_NODES_PROGRESS_H
#define ZEL_NODES_PROGRESS_H

#include <csignal>
#include <cstdint>

struct BspReporter {
  // The build starts: the box with its banner, or nothing on a text console.
  void (*begin)(int16_t episode, int16_t mission);
  // One activity line in a colour number of the screen's palette.
  void (*line)(int16_t colour, const char *text);
  // One step of work (done of total in the current phase, total 0 when
  // unknown); returns 1 to go on, 0 when the user confirmed an abort.
  int16_t (*step)(uint32_t done, uint32_t total);
  // The file is complete under this name; the editor waits for a key.
  void (*saved)(const char *filename);
  // The build failed or was aborted: tells the user this message.
  void (*failed)(const char *message);
  // Looks for an abort between steps, drawing nothing: 1 to go on, 0 when
  // the user confirmed an abort. Null: only steps look.
  int16_t (*poll)() = nullptr;
};

// The reporter of the next build; the editor's progress box by default.
extern const BspReporter *bsp_reporter;
// The editor's graphics box and zelbsp's text lines (a bar on standard
// error when it is a terminal).
extern const BspReporter BspBoxReporter;
extern const BspReporter BspTextReporter;
// The editor's box that shows the completed file without waiting for a key.
extern const BspReporter BspBoxNoWaitReporter;

// The name the user is shown for the saved file when the build writes a
// temporary file that the caller renames afterwards; null: the name given.
extern const char *bsp_target_name;

// The editor's box: left and right x, bottom y, x of the next sweep line,
// and the free-memory figure last shown.
extern int16_t a0, a1, b0, bax;
extern uint32_t OldMemory;

// Set when the user has confirmed an abort; cleared when a build starts.
extern int16_t StopEverything;
// Set (also from a signal handler) to stop the text reporter's build as
// if the user had confirmed an abort.
extern volatile std::sig_atomic_t bsp_stop_request;
// Work done and to do in the current phase, for the progress display.
extern uint32_t bsp_progress_done, bsp_progress_total;

// Called once per tree node and once per block: 1 to go on, 0 when the user
// confirmed an abort (then also on every later call of the same build).
int16_t Progress();
// Progress without a step of the display, for long work within one step
// (the partition choice); the same answers.
int16_t PollAbort();

// One activity line through the current reporter, printf style.
void BspMessage(int16_t colour, const char *fmt, ...) __attribute__((format(printf, 2, 3)));

#endif
