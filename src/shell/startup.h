// Start-up and shut-down shared by both editions. What differs between them
// is data: an Edition (session/edition.h) names its option table, texts and
// shell commands.
#ifndef ZEL_STARTUP_H
#define ZEL_STARTUP_H

#include <cstdint>
#include <cstdio>

#include "core/zel.h"
#include "session/edition.h"

// The whole run: banner, settings, WAD files, the shell, the end. Returns the exit code.
int ZelMain(const Edition &edition, int argc, char **argv);

#endif
