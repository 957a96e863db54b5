#include "level/savefile.h"

#include <new>

#include "level/pwadmerge.h"
#include "platform/dossearch.h"
#include "platform/tempfiles.h"
#include "core/zel.h"

std::string MakeSaveTempFile(const char *filename) {
  std::string temp = I_MakeTempFile(SaveDirectoryOf(filename).c_str(), I_TempFilePrefix().c_str());
  if (!temp.empty()) I_SetDefaultFileMode(temp.c_str());
  return temp;
}

std::string WriteLevelFileInPlace(const char *filename, const std::function<void(FILE *)> &write) {
  std::string temp = MakeSaveTempFile(filename);
  FILE *file = temp.empty() ? nullptr : fopen(temp.c_str(), "wb");
  if (!file) {
    if (!temp.empty()) remove(temp.c_str());
    return std::string("Unable to open file \"") + filename + "\"";
  }
  std::string failure;
  {
    FatalErrorTrap trap;
    try {
      write(file);
    } catch (const FatalError &e) {
      failure = e.what();
    } catch (const std::bad_alloc &) {
      failure = "out of memory while saving the level";
    }
  }
  if (fclose(file) != 0 && failure.empty()) failure = "error writing to file";
  if (failure.empty()) failure = PlaceSavedLevel(temp, filename);
  if (!failure.empty()) remove(temp.c_str());
  return failure;
}

std::string SaveDirectoryOf(const char *filename) {
  std::string host(filename);
  size_t slash = host.rfind('/');
  return slash == std::string::npos ? std::string() : host.substr(0, slash + 1);
}
