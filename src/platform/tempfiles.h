// The names of the temporary and swap files a run makes ("{ZEL}" with the
// run's process id), and the removal at start-up of those that runs killed
// before they could clean up left behind.
#ifndef ZEL_PLATFORM_TEMPFILES_H
#define ZEL_PLATFORM_TEMPFILES_H

#include <string>

// "{ZEL}<pid>-": the prefix of every temporary file of this run, so that a
// later run can tell whose it is.
std::string I_TempFilePrefix();

// Removes from dir (empty: the current directory) every "{ZEL}<pid>-..."
// file that belongs to this user and whose process no longer runs. Files of
// a live run, of another user, or without a process id are left alone.
// Returns how many were removed.
int I_RemoveStaleTempFiles(const char *dir);

// Whether a process of that id runs (or exists under another user).
bool I_ProcessAlive(long pid);

#endif
