// Asking the user for the name of the file a level is saved into, as both
// editions ask it; what differs is data.
#ifndef ZEL_SAVENAME_H
#define ZEL_SAVENAME_H

#include <cstdint>
#include <string>

struct SaveNameRules {
  const char *default_pattern;           // the name offered for a level of the main WAD ("E%dM%d.WAD")
  bool append_wad;                       // ".WAD" is added to a name whose last component has no extension
  const char *default_folder = nullptr;  // where that name is offered, when it still exists ("": here)
};

// The longest host path a save name may be (the box's buffer holds it and
// the ".WAD" that may follow).
constexpr int16_t kSaveNameMax = 4095;

// Asks for the name (the level's own PWAD, or the default pattern with the
// episode and level, proposed; the main WAD refused, however spelt) and
// turns it into the host path the save writes: an existing file under its
// real spelling, a new one as typed. A folder that does not exist, or an
// existing file whose backup names are all held by open WAD files, is told
// to the user and nothing is returned. A new text (FreeMemory), or null
// when cancelled or refused.
char *AskSaveFileName(int16_t episode, int16_t level, const SaveNameRules &rules);

// The first line of a failed save's notice: "The level was not saved to …".
std::string SaveFailureLine(const char *filename);
// Tells the user that the save into filename failed and why: a notice in
// graphics mode, a line on the text screen otherwise; beeps.
void ReportSaveFailure(const char *filename, const char *reason);

#endif
