/*
 * Creates a save's temporary file in the target's directory and keeps it watched until it is
 * removed or renamed.
 */
#include "level/savetemp.h"

#include <cstdio>

#include "platform/dossearch.h"
#include "platform/tempfiles.h"
#include "platform/termsignals.h"

std::string MakeSaveTempFile(const char *filename) {
  // Held until return, so a signal cannot fall between creating the file and watching it.
  I_TerminationSignalsHeld held;
  std::string temp = I_MakeTempFile(SaveDirectoryOf(filename).c_str(), I_TempFilePrefix().c_str());
  if (temp.empty()) return temp;
  I_SetDefaultFileMode(temp.c_str());
  I_WatchTempFile(temp.c_str());
  return temp;
}

void RemoveSaveTempFile(const std::string &temp) {
  remove(temp.c_str());
  I_ForgetTempFile(temp.c_str());
}

void ForgetSaveTempFile(const std::string &temp) { I_ForgetTempFile(temp.c_str()); }

std::string SaveDirectoryOf(const char *filename) {
  std::string host(filename);
  size_t slash = host.rfind('/');
  // The slash stays: "maps/a.wad" gives "maps/".
  return slash == std::string::npos ? std::string() : host.substr(0, slash + 1);
}
