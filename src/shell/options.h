// The options of the command line and the configuration file, read over
// CurrentEdition's table; the usage text and the banner.
#ifndef ZEL_SHELL_OPTIONS_H
#define ZEL_SHELL_OPTIONS_H

#include <cstdio>

// Option parsing over CurrentEdition's table.
void ParseCommandLineOptions(int argc, char **argv);
void ParseConfigFileOptions(const char *filename);
// The usage text and the banner of CurrentEdition.
void Usage(FILE *stream);
void Credits(FILE *stream);

#endif
