// File services through drive paths: opening for reading, making
// directories, copying one file, and replacing a whole file. Nothing is
// written through a symbolic link below a drive's root.
#ifndef SETUP_FILES_H
#define SETUP_FILES_H

#include <string>

// A descriptor of the existing regular file named by a drive path, found
// without regard to case; -1 when there is none or it cannot be opened.
int OpenForReading(const std::string &path);

// Whether the directory of path holds an entry of its name (of any kind),
// found without regard to case.
bool EntryExists(const std::string &path);

// Makes the directory named by path; its parents must exist. False when it
// cannot be made (an existing one included).
bool CreateDirectory(const std::string &path);

enum CopyResult {
  COPY_DONE,
  COPY_SAME_FILE,  // source and target are one file; nothing written
  COPY_OPEN_READ_FAILED,
  COPY_OPEN_WRITE_FAILED,
  COPY_READ_FAILED,
  COPY_WRITE_FAILED,  // the partial target has been removed
};

// Copies one file. The source is read whole before the target is created,
// so a source that cannot be read leaves an old target as it was.
CopyResult CopyOneFile(const std::string &source, const std::string &target);

// The whole content of a file; false when it cannot be read.
bool ReadWholeFile(const std::string &path, std::string *data);

// Replaces the file with data through a temporary file in its directory and
// a rename, so that readers see the old or the new file, never a part.
bool ReplaceWholeFile(const std::string &path, const std::string &data);

#endif
