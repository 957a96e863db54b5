// Autosave timing and files.
#include "edit/autosave.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/zel.h"
#include "edit/edit.h"
#include "edit/remembered.h"
#include "gfx/menus.h"
#include "level/levels.h"
#include "level/rescue.h"
#include "platform/clock.h"

namespace {

// One Auto record serves one editing run: AutosaveOnOpen fills it, AutosaveTick works on it each
// iteration and AutosaveOnLeave resets it, so they must be called in that order. MadeChanges
// drives the tick: while it is set the period runs and copies are written, and once it clears the
// copy is removed. Times are unsigned milliseconds compared by difference, which still works when
// the clock wraps.
const uint32_t kNoticeMs = 2000;

struct AutosaveState {
  std::string path;           // this level's autosave
  bool dirty_seen = false;    // the level had unsaved changes last iteration
  uint32_t since = 0;         // when the changes began, or the last autosave
  uint32_t notice_until = 0;  // "Autosaved" is shown until then
  bool notice = false;        // and is shown now
  bool written = false;       // an autosave of this run exists
};
AutosaveState Auto;

std::string DirectoryOf(const std::string &path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Empty when neither variable is set to anything; AutosavePath then stays with the level's own
// folder.
std::string StateDirectory() {
  const char *state = getenv("XDG_STATE_HOME");
  if (state && *state) return std::string(state) + "/zel";
  const char *home = getenv("HOME");
  return home && *home ? std::string(home) + "/.local/state/zel" : std::string();
}

bool MakeDirectories(const std::string &dir) {
  // Each prefix ending at a slash is made in turn, then the whole: "/a/b" makes "/a" and "/a/b".
  // Starting at 1 skips the root.
  for (size_t at = 1; at <= dir.size(); at++) {
    if (at < dir.size() && dir[at] != '/') continue;
    std::string part = dir.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// A missing a is never newer, a missing b always loses to an existing a, and equal times count as
// not newer.
bool NewerThan(const std::string &a, const std::string &b) {
  struct stat sa, sb;
  if (stat(a.c_str(), &sa) != 0) return false;
  if (stat(b.c_str(), &sb) != 0) return true;
  if (sa.st_mtim.tv_sec != sb.st_mtim.tv_sec) return sa.st_mtim.tv_sec > sb.st_mtim.tv_sec;
  return sa.st_mtim.tv_nsec > sb.st_mtim.tv_nsec;
}

// The file the level's edits came from: the WAD that holds it.
std::string SourceFile() { return Level && Level->wadfile ? Level->wadfile->filename : std::string(); }

}  // namespace

std::string AutosavePath(const std::string &workfile) {
  std::string dir = DirectoryOf(workfile);
  std::string name = workfile.substr(workfile.rfind('/') == std::string::npos ? 0 : workfile.rfind('/') + 1);
  // "E1L1.wad" becomes "E1L1.autosave.wad"; a name that is only ".wad" keeps it, so the stem is
  // never cut to nothing.
  if (name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".wad") == 0) name.resize(name.size() - 4);
  std::string file = name + ".autosave.wad";
  if (access(dir.c_str(), W_OK) == 0) return dir == "." ? file : dir + "/" + file;
  std::string state = StateDirectory();
  if (state.empty() || !MakeDirectories(state)) return dir + "/" + file;
  return state + "/" + file;
}

void AutosaveOnOpen(EditorState &st) {
  Auto = AutosaveState();
  Auto.path = AutosavePath(WorkFilename ? WorkFilename : "");
  Auto.since = I_GetTime();
  // The file the level would be saved to, else the one it was read from.
  std::string file = WorkFilename && access(WorkFilename, F_OK) == 0 ? WorkFilename : SourceFile();
  if (access(Auto.path.c_str(), R_OK) != 0 || !NewerThan(Auto.path, file)) return;
  if (!Confirm(-1, -1, "An autosave of this level is newer than the file.", "Open the autosave instead?")) return;
  std::string why;
  if (!ReadLevelCopy(Auto.path, &why)) {
    Notify(-1, -1, "The autosave could not be opened:", why.c_str());
    return;
  }
  // The loaded copy is not in the level's own file yet. Were MadeChanges zero, leaving the editor
  // would delete the autosave.
  MadeChanges = 1;
  MadeMapChanges = 1;
  Auto.written = true;
  st.CurObject = -1;
  st.RedrawMap = true;
}

void AutosaveTick(EditorState &st) {
  uint32_t now = I_GetTime();
  // The signed difference stays right across a clock wrap, where a plain comparison could end the
  // notice at once.
  if (Auto.notice && (int32_t)(now - Auto.notice_until) >= 0) {
    Auto.notice = false;
    st.InfoX = st.InfoY = -1;
  }
  if (!MadeChanges) {
    // Saved (or undone back to the file): the autosave has nothing more.
    if (Auto.dirty_seen && Auto.written) {
      // Reached only for a copy written or opened in this run; an autosave declined at opening is
      // left for AutosaveOnLeave.
      remove(Auto.path.c_str());
      Auto.written = false;
    }
    Auto.dirty_seen = false;
    return;
  }
  if (!Auto.dirty_seen) {
    Auto.dirty_seen = true;
    Auto.since = now;
  }
  uint32_t period = (uint32_t)Remembered.autosave * 60000u;
  if (period == 0 || now - Auto.since < period) return;
  // Restarted before the write, so a failure waits a full period instead of being retried every
  // iteration.
  Auto.since = now;
  std::string why;
  if (WriteLevelCopy(Auto.path, &why)) {
    Auto.written = true;
    Auto.notice = true;
    Auto.notice_until = now + kNoticeMs;
  } else {
    LogMessage("Autosave to %s failed: %s\n", Auto.path.c_str(), why.c_str());
  }
  st.InfoX = st.InfoY = -1;
}

void AutosaveOnLeave() {
  if (!MadeChanges && !Auto.path.empty()) remove(Auto.path.c_str());
  Auto = AutosaveState();
}

bool AutosaveNoticeShown() { return Auto.notice; }
