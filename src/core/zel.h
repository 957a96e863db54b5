// Program-wide settings, the option table types, and the services every
// module calls: fatal errors, the debug log and the speaker sounds.
#ifndef ZEL_ZEL_H
#define ZEL_ZEL_H

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

// Settings. Integers are 16-bit signed, as everywhere in the program.
extern int16_t Debug;
extern int16_t SwapButtons;
extern int16_t Quiet;
extern int16_t Quieter;
extern int16_t Expert;
extern char *CfgFile;
extern int16_t InitialScale;
extern int16_t VideoMode;
extern char *BGIDriver;
extern int16_t FakeCursor;
extern int16_t Colour2;
extern int16_t InfoShown;
extern int16_t AdditiveSelBox;
extern char *MainWad;
extern char **PatchWads;
extern int16_t ShowSprites;
extern int16_t QuickAdd;
extern int16_t InitialGrid;
extern int16_t GridColor;
extern int16_t RevisionTrack;
extern int16_t MaxNumberOfRevisions;
extern FILE *logfile;
// Beeps of a fatal error; each program's start sets its own number.
extern int16_t FatalBeeps;
// Set by a program without a Quieter setting: there, Quiet silences the beeps too.
extern int16_t QuietMutesBeeps;

// Option descriptors; the values 0 to 5 are fixed.
enum OptType {
  OPT_BOOLEAN = 0,
  OPT_INTEGER = 1,
  OPT_STRING = 2,
  OPT_STRINGACC = 3,
  OPT_STRINGLIST = 4,
  OPT_NONE = 5,
};

struct OptDesc {
  const char *short_name;  // matched after "-" or "+"; null: long name only
  const char *long_name;   // the only name the configuration file accepts
  OptType opt_type;
  const char *msg_if_true;
  const char *msg_if_false;
  void *data_ptr;
};

// Appends a copy-free pointer to a null-terminated string list (null = empty).
void AppendItemToList(char ***list, const char *item);

// Fatal error: tells the user, runs the registered cleanups (the level and
// the lists are freed, the WAD files closed) and ends the program with exit
// code 5. Never returns.
[[noreturn]] void ProgError(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// Writes to the log file in debug mode; a format beginning with ':' gets the
// local time in front.
void LogMessage(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// A short beep (640 Hz, 100 ms) unless Quieter is set (or Quiet, with QuietMutesBeeps).
void Beep();
// A tone of freq Hz for msec milliseconds unless Quiet is set.
void PlaySound(int16_t freq, int16_t msec);

// --- Hooks that let higher layers take part in a fatal error. ---

// Set while the screen is in graphics mode: shows the message in a box, waits
// for a key and returns the screen to text mode.
extern void (*FatalScreenHook)(const char *message);
// Run once after the message is printed and before the cleanups: saves what
// can be saved of unsaved work and prints one line saying what it did. An
// error inside it must be trapped there; the fatal path never recurses.
extern void (*FatalRescueHook)();
// Run in registration order after the message is printed (free the level,
// the name lists, ...); registering a function twice runs it once.
void RegisterFatalCleanup(void (*cleanup)());
// Run after every cleanup above, for what those may still use: the WAD
// layer closes its files here.
void RegisterLastFatalCleanup(void (*cleanup)());

// While a FatalErrorTrap exists, ProgError throws FatalError after freeing
// nothing and printing nothing: tests, fuzzers and the node builder use it
// to survive an error that would otherwise end the program.
struct FatalError : std::runtime_error {
  explicit FatalError(const std::string &message) : std::runtime_error(message) {}
};
struct FatalErrorTrap {
  FatalErrorTrap();
  ~FatalErrorTrap();
  FatalErrorTrap(const FatalErrorTrap &) = delete;
  FatalErrorTrap &operator=(const FatalErrorTrap &) = delete;
};

#endif
