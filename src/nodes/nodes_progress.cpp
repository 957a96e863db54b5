// Progress() and the text reporter of zelbsp; the editor's box is in
// nodes_progress_box.cpp.
#include "nodes/nodes_progress.h"

#include <cstdarg>
#include <cstdio>

#include "platform/dosfile.h"

const char *bsp_target_name = nullptr;
int16_t StopEverything = 0;
uint32_t bsp_progress_done = 0, bsp_progress_total = 0;
volatile std::sig_atomic_t bsp_stop_request = 0;

int16_t Progress() {
  // Once aborted, every later call stops too, so the whole build unwinds.
  if (StopEverything) return 0;
  if (bsp_reporter->step(bsp_progress_done, bsp_progress_total)) return 1;
  StopEverything = 1;
  return 0;
}

int16_t PollAbort() {
  if (StopEverything) return 0;
  if (!bsp_reporter->poll || bsp_reporter->poll()) return 1;
  StopEverything = 1;
  return 0;
}

void BspMessage(int16_t colour, const char *fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  bsp_reporter->line(colour, text);
}

namespace {

// The bar on standard error: drawn only on a terminal, and only when the
// figure changes, so a redirected run gets clean text.
bool text_bar_on = false;
int text_bar_shown = -1;

void ClearTextBar() {
  if (text_bar_shown < 0) return;
  fprintf(stderr, "\r%60s\r", "");
  fflush(stderr);
  text_bar_shown = -1;
}

void TextBegin(int16_t, int16_t) {
  text_bar_on = I_IsTerminal(stderr);
  text_bar_shown = -1;
}

void TextLine(int16_t, const char *text) {
  ClearTextBar();
  printf("%s\n", text);
  fflush(stdout);
}

int16_t TextStep(uint32_t done, uint32_t total) {
  if (bsp_stop_request) return 0;
  if (!text_bar_on || total == 0) return 1;
  int permille = done >= total ? 1000 : (int)((uint64_t)done * 1000 / total);
  if (permille / 10 == text_bar_shown) return 1;
  text_bar_shown = permille / 10;
  char bar[41];
  int filled = permille * 40 / 1000;
  for (int i = 0; i < 40; i++) bar[i] = i < filled ? '#' : '.';
  bar[40] = '\0';
  fprintf(stderr, "\r[%s] %3d%%", bar, text_bar_shown);
  fflush(stderr);
  return 1;
}

int16_t TextPoll() { return bsp_stop_request ? 0 : 1; }

void TextSaved(const char *filename) {
  ClearTextBar();
  printf("Completed blockmap building and saved PWAD as %s\n", filename);
  fflush(stdout);
}

void TextFailed(const char *message) {
  ClearTextBar();
  fflush(stdout);
  fprintf(stderr, "%s\n", message);
  fflush(stderr);
}

}  // namespace

const BspReporter BspTextReporter = {TextBegin, TextLine, TextStep, TextSaved, TextFailed, TextPoll};
const BspReporter *bsp_reporter = &BspBoxReporter;
