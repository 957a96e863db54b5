// The settings globals with their build-time defaults.
#include "core/zel.h"

// Defines the program-wide settings that core/zel.h declares, each with the value it holds until
// other code assigns it.
int16_t Debug = 0;
int16_t SwapButtons = 0;
int16_t Quiet = 0;
int16_t Quieter = 0;
int16_t Expert = 0;
// The cast only fits the literal to a char *; its text must not be written to or freed.
char *CfgFile = const_cast<char *>("ZELH.INI");
int16_t InitialScale = 8;
int16_t VideoMode = 2;
char *BGIDriver = const_cast<char *>("VESA");
int16_t FakeCursor = 0;
int16_t Colour2 = 0;
int16_t InfoShown = 1;
int16_t AdditiveSelBox = 0;
char *MainWad = const_cast<char *>("DOOM.WAD");
char **PatchWads = nullptr;
int16_t ShowSprites = 0;
int16_t QuickAdd = 0;
int16_t InitialGrid = 0;
int16_t GridColor = 8;
int16_t RevisionTrack = 0;
int16_t MaxNumberOfRevisions = 99;
FILE *logfile = nullptr;
int16_t FatalBeeps = 2;
int16_t QuietMutesBeeps = 0;
