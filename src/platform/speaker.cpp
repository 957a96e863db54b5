#include "platform/speaker.h"

#include <cstdio>
#include <cstdlib>

// Audible output arrives with the SDL backend; the log is what tests read.
void I_SpeakerTone(int hz, int ms) {
  const char *log = getenv("ZEL_SOUNDLOG");
  if (log && *log) {
    if (FILE *f = fopen(log, "a")) {
      fprintf(f, "tone %d %d\n", hz, ms);
      fclose(f);
    }
  }
}
