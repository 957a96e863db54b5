/*
 * Gathers failures from writing, closing and placing into one text, whose emptiness at the end
 * decides whether the temporary file is removed or merely forgotten.
 */
#include "level/savefile.h"

#include <new>

#include "level/pwadmerge.h"
#include "level/savetemp.h"
#include "core/zel.h"

std::string WriteLevelFileInPlace(const char *filename, const std::function<void(FILE *)> &write) {
  std::string temp = MakeSaveTempFile(filename);
  FILE *file = temp.empty() ? nullptr : fopen(temp.c_str(), "wb");
  if (!file) {
    if (!temp.empty()) RemoveSaveTempFile(temp);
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
  // Closing flushes buffered data, so a full disk may show only here; an earlier failure keeps its
  // own message.
  if (fclose(file) != 0 && failure.empty()) failure = "error writing to file";
  if (failure.empty()) failure = PlaceSavedLevel(temp, filename);
  if (!failure.empty())
    RemoveSaveTempFile(temp);
  else
    ForgetSaveTempFile(temp);
  return failure;
}
