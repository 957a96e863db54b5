// The installation: directories, the copies, and the editor's INI file.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "drives.h"
#include "files.h"
#include "profile.h"
#include "resources.h"
#include "setup.h"

namespace {

const char kIniFile[] = "Quorle.Ini";
const char kTitle[] = "Quorle Setup";
// Stands for "no value", both as the default for a missing key and as the text stored for DoomWad
// after a cancelled dialog. A later run that reads it back therefore asks again.
const char kNull[] = "null";

const char *const kMainFiles[] = {"Quorle.Exe", "Quorle.Hlp", "Types.Def", "Notes.Txt"};
const char *const kTutorialFiles[] = {"QuTutOne.Hlp", "QuTutTwo.Hlp", "QuTutThr.Hlp"};
const char *const kSampleFiles[] = {"Sample1.Wad", "Sample2.Wad", "Sample3.Wad", "Sample4.Wad"};

void ShowError(HWND owner, const char *format, const std::string &path) {
  // The format's own "%s" is counted too, so the filled-in text and its NUL fit with two
  // characters to spare.
  std::vector<char> text(strlen(format) + path.size() + 1);
  snprintf(text.data(), text.size(), format, path.c_str());
  MessageBox(owner, text.data(), "Setup Error", MB_ICONEXCLAMATION | MB_OK);
}

// One copy, its failure told in a box; false when the file is not in place.
bool InstallFile(HWND owner, const std::string &source, const std::string &target) {
  // Source and target being one file counts as success, so installing from the destination
  // directory itself works. Read failures name the source, write failures the target.
  switch (CopyOneFile(source, target)) {
    case COPY_DONE:
    case COPY_SAME_FILE: return true;
    case COPY_OPEN_READ_FAILED: ShowError(owner, "Could not open file for reading:\n%s", source); return false;
    case COPY_OPEN_WRITE_FAILED: ShowError(owner, "Could not open file for writing:\n%s", target); return false;
    case COPY_READ_FAILED: ShowError(owner, "Could not read file:\n%s", source); return false;
    case COPY_WRITE_FAILED: ShowError(owner, "Could not write file:\n%s", target); return false;
  }
  return false;
}

// State of one run. A failure does not stop the installation: the target goes into missing and the
// next step follows, so that the closing box can list them together.
struct Installation {
  HWND owner;
  std::vector<std::string> missing;  // targets not in place

  void Copy(const std::string &source_dir, const std::string &target_dir, const char *name) {
    // The names are simply joined, so both directories must already end in "\".
    std::string target = target_dir + name;
    if (!InstallFile(owner, source_dir + name, target)) missing.push_back(target);
  }
  void WriteIni(const char *section, const char *key, const char *value) {
    if (!WritePrivateProfileString(section, key, value, kIniFile)) {
      std::string path = ProfilePath(kIniFile);
      // Several keys go to the same INI file; its path is listed once, however many of the writes
      // fail.
      for (const std::string &m : missing)
        if (m == path) return;
      missing.push_back(path);
    }
  }
};

// Makes the destination and its parents: the directory before every
// separator from the fourth character on. Failures (one that exists) are
// of no concern here; the copies report what cannot be written.
void MakeDestinationDirectories(const char *dest) {
  std::string text = dest;
  // "C:\a\b\" is cut at 4 and 6, giving "C:\a" and then "C:\a\b", parents first. The last
  // directory is made only because DestDir ends in a separator.
  for (size_t i = 3; i < text.size(); i++)
    if (text[i] == '\\' || text[i] == '/') CreateDirectory(text.substr(0, i));
}

// Asks for DOOM.WAD with the open-file dialog; "null" when cancelled.
void AskForDoomWad(HWND owner, char *doomwad, int size) {
  MessageBox(owner, "You must inform Quorle where to find\nthe main Doom Wad file...", kTitle,
             MB_ICONINFORMATION | MB_OK);
  char filter[64];
  int n = LoadString(IDS_ALL_FILES_FILTER, filter, sizeof filter - 1);
  // The string's last character tells which one separates its parts. "Text|*.txt|" becomes "Text"
  // and "*.txt", each ended by a NUL, and filter[n] adds the second NUL that closes the list. An
  // unknown string gives n = 0 and an empty list.
  char separator = n > 0 ? filter[n - 1] : '\0';
  for (int i = 0; i < n; i++)
    if (filter[i] == separator) filter[i] = '\0';
  filter[n] = '\0';
  char file[128] = "", title[128] = "";
  OPENFILENAME ofn = {};
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = sizeof title;
  ofn.lpstrInitialDir = "C:\\";
  ofn.lpstrTitle = "Looking for DOOM.WAD";
  ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  snprintf(doomwad, size, "%s", GetOpenFileName(&ofn) ? file : kNull);
}

}  // namespace

void RunInstallation(HWND hdlg) {
  Installation inst{hdlg, {}};
  std::string source = SourceDir, dest = DestDir;

  HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  // This has to precede the copies, which need their target directory to exist.
  MakeDestinationDirectories(DestDir);
  inst.Copy(source, std::string(SystemDirectory()) + "\\", "CTL3DV2.DLL");
  for (const char *name : kMainFiles) inst.Copy(source, dest, name);
  if (IncludeTutorials)
    for (const char *name : kTutorialFiles) inst.Copy(source, dest, name);
  if (IncludeSamples)
    for (const char *name : kSampleFiles) inst.Copy(source, dest, name);
  // The usual cursor is back before the questions below, which wait for the user.
  SetCursor(old);

  char doomwad[128];
  GetPrivateProfileString("Files", "DoomWad", kNull, doomwad, sizeof doomwad, kIniFile);
  // A location stored by an earlier run is kept without asking.
  if (strcmp(doomwad, kNull) == 0) {
    AskForDoomWad(hdlg, doomwad, sizeof doomwad);
    inst.WriteIni("Files", "DoomWad", doomwad);
  }

  char game[128];
  GetPrivateProfileString("Directories", "Game", kNull, game, sizeof game, kIniFile);
  bool game_known = strcmp(game, kNull) != 0;
  if (!game_known) {
    // Without a located DOOM.WAD there is no directory to cut from it.
    char *cut = strrchr(doomwad, '\\');
    // "C:\DOOM\DOOM.WAD" becomes "C:\DOOM". The cut is made inside doomwad itself, so the full
    // name must have been written to the INI file before this point.
    if (strcmp(doomwad, kNull) != 0 && cut) {
      *cut = '\0';
      snprintf(game, sizeof game, "%s", doomwad);
      inst.WriteIni("Directories", "Game", game);
      game_known = true;
    }
  }

  char exported[128];
  GetPrivateProfileString("Directories", "Export", kNull, exported, sizeof exported, kIniFile);
  // An export directory already set is kept; otherwise the game directory serves for both.
  if (strcmp(exported, kNull) == 0 && game_known) inst.WriteIni("Directories", "Export", game);

  std::string things = dest + "Types.Def";
  // Unlike the settings above, this one is written on each run, because the destination may have
  // changed since the last.
  inst.WriteIni("Files", "Things", things.c_str());

  if (!game_known) {
    std::string text = "The main Doom Wad file was not located, so Quorle's\ngame and export directories were not set.";
    if (IncludeSamples) text += "\nThe samples were not copied to the game directory.";
    MessageBox(hdlg, text.c_str(), kTitle, MB_ICONINFORMATION | MB_OK);
  } else if (IncludeSamples) {
    old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // The stored game directory has no final "\", which Copy needs. These copies come on top of
    // those made in the destination.
    std::string game_dir = std::string(game) + "\\";
    for (const char *name : kSampleFiles) inst.Copy(source, game_dir, name);
    SetCursor(old);
  }

  // The main window's Exit command reads this and then quits without its question. It is set even
  // if some targets are missing.
  Installed = true;
  if (!inst.missing.empty()) {
    std::string text = "These files were not installed:";
    for (const std::string &m : inst.missing) text += "\n" + m;
    MessageBox(hdlg, text.c_str(), "Setup Error", MB_ICONEXCLAMATION | MB_OK);
  }
  MessageBox(hdlg, "Quorle has been installed.\nYou may add your own program item\nin Program Manager if you wish.",
             kTitle, MB_ICONINFORMATION | MB_OK);
}
