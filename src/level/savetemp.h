// The temporary files of a save: made beside the target (so that the last
// rename stays on one file system), named for this run, and removed if a
// signal ends the run while they exist.
#ifndef ZEL_SAVETEMP_H
#define ZEL_SAVETEMP_H

#include <string>

// The directory part of a host path with its separator ("" for none): the
// temporary file is made there.
std::string SaveDirectoryOf(const char *filename);
// A new temporary file beside filename; empty when none can be made. It is
// removed if a signal ends the run before RemoveSaveTempFile, or
// ForgetSaveTempFile once it has been renamed, is called.
std::string MakeSaveTempFile(const char *filename);
void RemoveSaveTempFile(const std::string &temp);
void ForgetSaveTempFile(const std::string &temp);

#endif
