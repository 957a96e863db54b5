// The settings remembered between runs: one "name = value" a line, the
// format of ZELH.INI, written whole to a temporary file that then replaces
// the old one, so that a crash while writing never leaves half a file.
#include "edit/remembered.h"

#include "vocab/games.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "core/zel.h"
#include "gfx/gfx.h"
#include "objects/objects.h"
#include "vocab/games.h"

// Carries editor settings from one run to the next through a small text file. Reading parses each
// line into a Values copy and installs it into the globals only when the whole file was good;
// writing prints those globals back out. On leaving, the editor state is folded into the globals
// before the write, and a new editor state takes its mode and left-button tool from Remembered.
// What the writer prints has to satisfy the reader's checks, or the next run ignores the whole
// file.
RememberedSettings Remembered;

namespace {

// Used both when the file can't be opened and when a line in it is bad.
const int16_t kFirstRunGrid = 64;

// A name field of the defaults: at most 8 characters, upper case.
bool SetTextureName(char field[9], const std::string &value) {
  // A name that is too long is refused, not cut, so a typing error can't select a different
  // texture.
  if (value.empty() || value.size() > 8) return false;
  for (char c : value)
    if (c <= ' ' || c > '~') return false;
  // Clearing all nine bytes keeps even an 8-character name terminated.
  memset(field, 0, 9);
  for (size_t i = 0; i < value.size(); i++) field[i] = (char)toupper((unsigned char)value[i]);
  return true;
}

// Accepts a decimal number only if it uses up the whole value: "12x" fails at *end, and a number
// too big for long is clamped by strtol and then fails the range. The limits must fit int16_t,
// since the result is narrowed to it. *out is untouched on failure.
bool Number(const std::string &value, long lo, long hi, int16_t *out) {
  // Without this, strtol would read an empty value as 0.
  if (value.empty()) return false;
  char *end = nullptr;
  long n = strtol(value.c_str(), &end, 10);
  if (*end || n < lo || n > hi) return false;
  *out = (int16_t)n;
  return true;
}

bool Flag(const std::string &value, int16_t *out) { return Number(value, 0, 1, out); }

std::string Trim(const std::string &s) {
  size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// A power of two shares no bit with the number below it: 64 & 63 is 0, but 96 & 95 is 64, so 96 is
// refused.
bool ValidGrid(int16_t g) { return g == 0 || (g >= 8 && g <= 256 && (g & (g - 1)) == 0); }
bool ValidMode(int16_t m) { return m == 1 || m == 2 || m == 4 || m == 8; }

// Everything the file holds, read into copies first so that a bad line
// leaves every setting as it was.
struct Values {
  int16_t grid, scale, infobar, floorh, ceilh;
  char wall[9], floor[9], ceiling[9];
  RememberedSettings rest;
};

// Starting from the present globals lets a setting the file doesn't mention keep its value.
Values Current() {
  Values v;
  v.grid = InitialGrid, v.scale = InitialScale, v.infobar = InfoShown;
  v.floorh = DefaultFloorHeight, v.ceilh = DefaultCeilingHeight;
  memcpy(v.wall, DefaultWallTexture, 9);
  memcpy(v.floor, DefaultFloorTexture, 9);
  memcpy(v.ceiling, DefaultCeilingTexture, 9);
  v.rest = Remembered;
  return v;
}

// Returns false for an unknown name as well as for a bad value. A field may already hold the
// refused number by then, as with grid = 100, which passes the range but not ValidGrid; this is
// harmless because the caller then drops the copy.
bool SetValue(Values &v, const std::string &name, const std::string &value) {
  if (name == "grid") return Number(value, 0, 256, &v.grid) && ValidGrid(v.grid);
  if (name == "scale") return Number(value, 1, 20, &v.scale);
  if (name == "mode") return Number(value, 1, 8, &v.rest.mode) && ValidMode(v.rest.mode);
  if (name == "infobar") return Flag(value, &v.infobar);
  if (name == "stamp") return Flag(value, &v.rest.stamp);
  if (name == "autolink") return Flag(value, &v.rest.autolink);
  if (name == "walltexture") return SetTextureName(v.wall, value);
  if (name == "floortexture") return SetTextureName(v.floor, value);
  if (name == "ceilingtexture") return SetTextureName(v.ceiling, value);
  if (name == "floorheight") return Number(value, -32768, 32767, &v.floorh);
  if (name == "ceilingheight") return Number(value, -32768, 32767, &v.ceilh);
  if (name == "autosave") return Number(value, 0, 1440, &v.rest.autosave);
  if (name == "skill") return Number(value, 1, 5, &v.rest.skill);
  if (name == "savedir") return v.rest.savedir = value, true;
  if (name == "engine") return v.rest.engine = value, true;
  if (name == "game") return ParseGameName(value.c_str()) >= 0 && (v.rest.game = value, true);
  return false;
}

void Install(const Values &v) {
  InitialGrid = v.grid, InitialScale = v.scale, InfoShown = v.infobar;
  DefaultFloorHeight = v.floorh, DefaultCeilingHeight = v.ceilh;
  memcpy(DefaultWallTexture, v.wall, 9);
  memcpy(DefaultFloorTexture, v.floor, 9);
  memcpy(DefaultCeilingTexture, v.ceiling, 9);
  Remembered = v.rest;
  // GameSetting takes its pointer from GetGameName and not from Remembered.game, whose buffer can
  // move when the string is assigned again. An empty game leaves GameSetting alone.
  if (!Remembered.game.empty()) GameSetting = const_cast<char *>(GetGameName(ParseGameName(Remembered.game.c_str())));
}

// Makes each missing directory of path's parent.
bool MakeParents(const std::string &path) {
  // The search starts at 1 to skip the root slash. For /a/b/zelh.ini it makes /a and then /a/b;
  // the file name has no slash after it and is never made a directory.
  for (size_t at = 1; (at = path.find('/', at)) != std::string::npos; at++) {
    std::string part = path.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace

std::string RememberedSettingsPath() {
  // A variable that is set but empty counts as unset.
  const char *config = getenv("XDG_CONFIG_HOME");
  if (config && *config) return std::string(config) + "/zel/zelh.ini";
  const char *home = getenv("HOME");
  if (home && *home) return std::string(home) + "/.config/zel/zelh.ini";
  return std::string();
}

void ReadRememberedSettings() {
  std::string path = RememberedSettingsPath();
  FILE *file = path.empty() ? nullptr : fopen(path.c_str(), "r");
  if (!file) {
    InitialGrid = kFirstRunGrid;
    return;
  }
  Values v = Current();
  char line[1024];
  int number = 0;
  const char *fault = nullptr;
  while (!fault && fgets(line, sizeof line, file)) {
    // Counted before blank lines and # comments are skipped, so the warning gives the line as an
    // editor shows it.
    number++;
    std::string text = Trim(line);
    if (text.empty() || text[0] == '#') continue;
    size_t eq = text.find('=');
    if (eq == std::string::npos) {
      fault = "has no '='";
      break;
    }
    // The split is at the first '=', so a directory containing one survives. Only the name is
    // lowered; paths keep their case.
    std::string name = Trim(text.substr(0, eq)), value = Trim(text.substr(eq + 1));
    for (char &c : name) c = (char)tolower((unsigned char)c);
    if (!SetValue(v, name, value)) fault = "is not understood";
  }
  fclose(file);
  if (fault) {
    printf("Warning: the remembered settings in %s are ignored: line %d %s.\n", path.c_str(), number, fault);
    InitialGrid = kFirstRunGrid;
    return;
  }
  Install(v);
}

void WriteRememberedSettings() {
  std::string path = RememberedSettingsPath();
  if (path.empty()) return;
  std::string temp = path + ".new";
  // If a directory can't be made, fopen is skipped and errno still holds mkdir's reason for the
  // warning.
  FILE *file = MakeParents(path) ? fopen(temp.c_str(), "w") : nullptr;
  if (!file) {
    printf("Warning: could not write the remembered settings to %s: %s\n", path.c_str(), strerror(errno));
    return;
  }
  fprintf(file, "# Settings zelh remembers between runs; ZELH.INI and the command line win.\n");
  fprintf(file, "grid = %d\nscale = %d\nmode = %d\ninfobar = %d\nstamp = %d\nautolink = %d\n", InitialGrid,
          InitialScale, Remembered.mode, InfoShown, Remembered.stamp, Remembered.autolink);
  fprintf(file, "walltexture = %.8s\nfloortexture = %.8s\nceilingtexture = %.8s\n", DefaultWallTexture,
          DefaultFloorTexture, DefaultCeilingTexture);
  fprintf(file, "floorheight = %d\nceilingheight = %d\n", DefaultFloorHeight, DefaultCeilingHeight);
  fprintf(file, "autosave = %d\nskill = %d\n", Remembered.autosave, Remembered.skill);
  if (!Remembered.savedir.empty()) fprintf(file, "savedir = %s\n", Remembered.savedir.c_str());
  if (!Remembered.engine.empty()) fprintf(file, "engine = %s\n", Remembered.engine.c_str());
  // The game chosen in the preferences (or ZELH.INI) for new levels.
  if (ParseGameName(GameSetting) >= 0) fprintf(file, "game = %s\n", GetGameName(ParseGameName(GameSetting)));
  // The data must reach the disk before the rename, or a crash could leave the new name on an
  // incomplete file.
  bool ok = fflush(file) == 0 && fsync(fileno(file)) == 0;
  // fclose stands first in the condition so that the file is closed even after a failed flush.
  ok = fclose(file) == 0 && ok;
  if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
    printf("Warning: could not write the remembered settings to %s: %s\n", path.c_str(), strerror(errno));
    remove(temp.c_str());
  }
}

void RememberEditorState(const EditorState &st) {
  InitialGrid = st.GridScale;
  InitialScale = Scale;
  Remembered.mode = st.EditMode;
  // EditType is one field shared by both tools, so only the flag of the mode being left is
  // updated. Leaving in LineDefs or Sectors changes neither.
  if (st.EditMode == 1) Remembered.stamp = st.gesture.EditType;
  if (st.EditMode == 4) Remembered.autolink = st.gesture.EditType;
  WriteRememberedSettings();
}

void ApplyRememberedState(EditorState &st) {
  // The mode is set first because the next line picks the tool by it. Grid and scale aren't set
  // here.
  st.EditMode = Remembered.mode;
  st.gesture.EditType = st.EditMode == 1 ? Remembered.stamp : st.EditMode == 4 ? Remembered.autolink : 0;
}
