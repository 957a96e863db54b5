#include "shell/shell.h"

#include <strings.h>

#include <cctype>
#include <cerrno>
#include <string>
#include <cstdlib>
#include <cstring>

#include "gfx/gfx.h"
#include "core/memory.h"
#include "platform/dosfile.h"
#include "platform/printable.h"
#include "platform/termsignals.h"
#include "session/session.h"
#include "shell/options.h"
#include "pictures/textures.h"
#include "wad/wadutils.h"
#include "wad/wads.h"
#include "core/zel.h"
#include "wad/levelnames.h"
#include "wad/masterlevels.h"

namespace {

// Room for a command, two full host paths and the terminator.
constexpr int kLineSize = 2 * 4096 + 128;
// The command itself and up to 15 arguments; further words are dropped.
constexpr int kMaxTokens = 16;

// The command line as typed and its upper-cased copy, which the commands
// get: file names are taken from the typed one (RawSpelling), so that a
// file keeps the spelling the user gave.
char typed_line[kLineSize];
const char *upper_line = nullptr;

// The typed spelling of a token of the upper-cased line.
const char *RawSpelling(const char *token) {
  if (!upper_line || token < upper_line || token >= upper_line + kLineSize) return token;
  return typed_line + (token - upper_line);
}

// Reads one line into buffer. A line longer than the buffer is refused
// whole (its rest is dropped, and the line comes back empty with *too_long
// set): cutting it could name another file. False at the end of input.
bool ReadCommandLine(char *buffer, bool *too_long) {
  *too_long = false;
  char *got = fgets(buffer, kLineSize, stdin);
  // A signal breaks the read off: it ends the run, not the input.
  I_CheckSignals();
  if (!got) return false;
  size_t len = strlen(buffer);
  if (len > 0 && buffer[len - 1] == '\n') {
    buffer[--len] = '\0';
  } else if (len == (size_t)kLineSize - 1) {
    int c;
    while ((c = getchar()) != EOF && c != '\n') {
    }
    *too_long = true;
    buffer[0] = '\0';
    return true;
  }
  if (len > 0 && buffer[len - 1] == '\r') buffer[--len] = '\0';
  return true;
}

// The entry-name test of Save, Insert and Extract.
bool ValidEntryName(const char *name) { return strlen(name) <= 8 && !strchr(name, '.'); }

// Creates an output file where its name points (the typed spelling, an
// existing file under its real one); null after a message when its folder
// does not exist or it cannot be created.
FILE *OpenOutput(const char *typed, const char *mode) {
  std::string why;
  std::string path = I_ResolvePath(typed, &why);
  FILE *file = path.empty() ? nullptr : fopen(path.c_str(), mode);
  if (!file) {
    if (why.empty()) why = strerror(errno);
    printf("[Cannot write \"%s\": %s.]\n", EscapedName(typed).c_str(), why.c_str());
  }
  return file;
}

// Opens an optional listing file, with its banner; standard output when no
// name is given. Null, with a message, when it cannot be created: a shell
// command that cannot write its file says so and the shell goes on.
FILE *OpenListing(const char *outfile) {
  if (!outfile) return stdout;
  FILE *file = OpenOutput(outfile, "w");
  if (file) Credits(file);
  return file;
}

// Runs write into out; a fatal error that a trap catches above closes the
// file on its way, so that no stream stays open behind it.
template <typename Write>
void ClosingOnError(FILE *out, Write write) {
  try {
    write();
  } catch (...) {
    if (out != stdout) fclose(out);
    throw;
  }
}

void CloseListing(FILE *file) {
  // Standard output has to stay open for the prompt and gets no end mark.
  if (file == stdout) return;
  fputs("\nEnd of file.\n", file);
  fclose(file);
}

FILE *CreateBinaryOutput(const char *name) { return OpenOutput(name, "wb"); }

void CloseOutput(FILE *file) {
  // fclose writes out what is still buffered, so a full disk may show up only here.
  if (fclose(file) != 0) ProgError("error writing to file");
}

WadFileInfo *OpenWadNamed(const char *name) {
  // The whole list is searched by name before files are compared, so a record with the typed name
  // wins over an earlier one that is the same file under another path.
  for (WadFileInfo *wad = WadFileList; wad; wad = wad->next)
    if (strcasecmp(wad->filename, name) == 0) return wad;
  for (WadFileInfo *wad = WadFileList; wad; wad = wad->next)
    if (I_SameFile(wad->filename, name)) return wad;
  return nullptr;
}

// The name with ".WAD" appended when it holds none, as Build and Group
// write it (spelt in the name's case).
std::string WadNameOf(const char *name) {
  std::string full(name);
  if (!strcasestr(name, ".WAD")) full += I_EndingInCaseOf(full, ".WAD");
  return full;
}

}  // namespace

namespace {

// The shell's help text, each line with the command it describes (null:
// the line goes on the one before); an edition shows its commands' lines.
struct HelpLine {
  const char *command;
  const char *text;
};
const HelpLine kHelp[] = {
    {"?", "?                                 -- to display this text\n"},
    {"B", "B[uild] <WadFile>                 -- to build a new main WAD file\n"},
    {"C", "C[reate] [episode [level]]        -- to create and edit a new (empty) level\n"},
    {"D", "D[ump] <DirEntry> [outfile]       -- to dump a directory entry in hex\n"},
    {"E", "E[dit] [episode [level]]          -- to edit a game level saving results to\n"},
    {nullptr, "                                          a patch wad file\n"},
    {"G", "G[roup] <WadFile>                 -- to group all patch wads in a file\n"},
    {"I", "I[nsert] <RawFile> <DirEntry>     -- to insert a raw file in a patch wad file\n"},
    {"L", "L[ist] <WadFile> [outfile]        -- to list the directory of a wadfile\n"},
    {"M", "M[aster] [outfile]                -- to list the master directory\n"},
    {"Q", "Q[uit]                            -- to quit\n"},
    {"R", "R[ead] <WadFile>                  -- to read a new wad patch file\n"},
    {"S", "S[ave] <DirEntry> <WadFile>       -- to save one object to a separate file\n"},
    {"V", "V[iew] [SpriteName]               -- to display the sprites\n"},
    {"W", "W[ads]                            -- to display the open wads\n"},
    {"X", "X[tract] <DirEntry> <RawFile>     -- to save (extract) one object to a raw file\n"},
};

bool EditionHasCommand(const char *name) {
  for (const ShellCommand *cmd = CurrentEdition->commands; cmd->names[0]; cmd++)
    for (const char *const *alias = cmd->names; *alias; alias++)
      if (strcmp(*alias, name) == 0) return true;
  return false;
}

}  // namespace

bool ShellHelp(const char *, char **, int) {
  bool shown = false;
  for (const HelpLine &line : kHelp) {
    // A continuation line leaves shown as it was, so it appears or vanishes together with the line
    // before it.
    if (line.command) shown = EditionHasCommand(line.command);
    if (shown) fputs(line.text, stdout);
  }
  return true;
}

bool ShellWads(const char *, char **, int) {
  WadFileInfo *wad = WadFileList;
  if (!wad) return true;
  // The first record is the main WAD, so the loop starts at the second.
  printf("%-20s  IWAD  (Main wad file)\n", wad->filename);
  char name[9];
  for (wad = wad->next; wad; wad = wad->next) {
    // Has to come before the look at directory[0], which an empty WAD does not have.
    if (wad->dirsize == 0) {
      printf("%-20s  PWAD  (Patch wad file without entries)\n", wad->filename);
      continue;
    }
    EntryNameText(wad->directory[0].name, name);
    // An entry such as "E2M3" is reported as episode 2 level 3, from its second and fourth
    // characters.
    if (name[0] == 'E' && name[2] == 'M')
      printf("%-20s  PWAD  (Patch wad file for episode %c level %c)\n", wad->filename, name[1], name[3]);
    else
      printf("%-20s  PWAD  (Patch wad file for %s)\n", wad->filename, name);
  }
  return true;
}

bool ShellQuit(const char *, char **, int) {
  printf("Goodbye...\n");
  // False is what ends MainLoop.
  return false;
}

namespace {

// E and C arguments as ExMy: the episode 1 to last_episode, the level 1 to
// 9. False, with the message printed, when they are refused.
bool EpisodeArguments(char **args, int count, int last_episode, int *episode, int *level) {
  if (count >= 1) {
    *episode = atoi(args[0]);
    if (*episode < 1 || *episode > last_episode) {
      printf("[Invalid game episode number (%s).]\n", args[0]);
      return false;
    }
    if (count >= 2) {
      *level = atoi(args[1]);
      if (*level < 1 || *level > 9) {
        printf("[Invalid game level number (%s).]\n", args[1]);
        return false;
      }
    }
  }
  return true;
}

// The earlier edition knows the three episodes only.
bool EarlierArguments(char **args, int count, int *episode, int *level) {
  return EpisodeArguments(args, count, 3, episode, level);
}

// zelh reads them for every game: "MAPxx" of a level that exists; in a
// DOOM II game the first number is the map; otherwise ExMy, with episode 4
// when the master directory holds one.
bool LevelArguments(char **args, int count, int *episode, int *level) {
  if (count < 1) return true;
  int16_t e = 0, m = 0;
  if (ParseLevelName(args[0], &e, &m) && IsMapLevel(e, m) && MasterHoldsLevel(e, m)) {
    *episode = e;
    *level = m;
    return true;
  }
  if (!MainWadIsDoom2()) return EpisodeArguments(args, count, MasterHoldsEpisode(4) ? 4 : 3, episode, level);
  *level = atoi(args[0]);
  if (*level < 1 || *level > kMaxMapNumber || !MasterHoldsLevel(kMapEpisode, (int16_t)*level)) {
    printf("[Invalid game level number (%s).]\n", args[0]);
    return false;
  }
  *episode = kMapEpisode;
  return true;
}

bool EditWith(bool (*arguments)(char **, int, int *, int *), const char *command, char **args, int count) {
  int episode = 0, level = 0;
  if (!arguments(args, count, &episode, &level)) return true;
  int newlevel = command[0] == 'C';
  EditLevel((int16_t)episode, (int16_t)level, (int16_t)newlevel);
  return true;
}

}  // namespace

bool ShellEdit(const char *command, char **args, int count) { return EditWith(LevelArguments, command, args, count); }

bool ShellEditEpisodes(const char *command, char **args, int count) {
  return EditWith(EarlierArguments, command, args, count);
}

bool ShellBuild(const char *command, char **args, int count) {
  int group = command[0] == 'G';
  if (group && (!WadFileList || !WadFileList->next)) {
    printf("[You need at least two open wad files if you want to group them.]\n");
    return true;
  }
  if (count < 1) {
    printf("[Wad file name argument missing.]\n");
    return true;
  }
  // The test applies to the name that will be written, ".WAD" included.
  std::string shown = WadNameOf(args[0]);
  std::string full = WadNameOf(RawSpelling(args[0]));
  std::string why;
  std::string path = I_ResolvePath(full.c_str(), &why);
  if (path.empty()) {
    printf("[Cannot write \"%s\": %s.]\n", EscapedName(full).c_str(), why.c_str());
  } else if (IsOpenWadFile(path.c_str())) {
    printf("[File \"%s\" is opened and cannot be overwritten.]\n", EscapedName(shown).c_str());
  } else {
    BuildNewMainWad(path.c_str(), group);
  }
  return true;
}

bool ShellList(const char *, char **args, int count) {
  if (count < 1) {
    printf("[Wad file name argument missing.]\n");
    return true;
  }
  WadFileInfo *wad = OpenWadNamed(RawSpelling(args[0]));
  if (!wad) {
    printf("[Wad file \"%s\" is not open.]\n", EscapedName(args[0]).c_str());
    return true;
  }
  const char *outfile = count >= 2 ? RawSpelling(args[1]) : nullptr;
  if (outfile)
    printf("Outputting directory of \"%s\" to \"%s\".\n", EscapedName(wad->filename).c_str(),
           EscapedName(args[1]).c_str());
  FILE *out = OpenListing(outfile);
  if (!out) return true;
  ClosingOnError(out, [&] { ListFileDirectory(out, wad); });
  CloseListing(out);
  return true;
}

bool ShellMaster(const char *, char **args, int count) {
  const char *outfile = count >= 1 ? RawSpelling(args[0]) : nullptr;
  if (outfile) printf("Outputting master directory to \"%s\".\n", EscapedName(args[0]).c_str());
  FILE *out = OpenListing(outfile);
  if (!out) return true;
  ClosingOnError(out, [&] { ListMasterDirectory(out); });
  CloseListing(out);
  return true;
}

bool ShellRead(const char *, char **args, int count) {
  if (count < 1) {
    printf("[Wad file name argument missing.]\n");
    return true;
  }
  OpenPatchWad(RawSpelling(args[0]));
  CloseUnusedWadFiles();
  return true;
}

bool ShellDump(const char *, char **args, int count) {
  if (count < 1) {
    printf("[Object name argument missing.]\n");
    return true;
  }
  const char *outfile = count >= 2 ? RawSpelling(args[1]) : nullptr;
  if (outfile) printf("Outputting directory entry data to \"%s\".\n", EscapedName(args[1]).c_str());
  FILE *out = OpenListing(outfile);
  if (!out) return true;
  ClosingOnError(out, [&] { DumpDirectoryEntry(out, args[0]); });
  CloseListing(out);
  return true;
}

bool ShellView(const char *, char **args, int count) {
  // Graphics mode lasts only as long as the chooser, and the prompt returns in text mode.
  InitGfx();
  ChooseSprite(-1, -1, "Sprite viewer", count >= 1 ? args[0] : nullptr);
  TermGfx();
  return true;
}

// Save and Extract: one entry into a file of its own, after the checks
// both make; only the messages and the writer differ.
static bool WriteEntryToFile(char **args, int count, const char *missing_file, const char *file_in_use,
                             void (*write)(FILE *, const char *)) {
  if (count < 1) {
    printf("[Object name argument missing.]\n");
    return true;
  }
  if (!ValidEntryName(args[0])) {
    printf("[Invalid object name.]\n");
    return true;
  }
  if (count < 2) {
    printf("%s", missing_file);
    return true;
  }
  const char *file_name = RawSpelling(args[1]);
  if (IsOpenWadFile(file_name)) {
    printf("%s", file_in_use);
    return true;
  }
  // Looked up first, so that a missing entry leaves an existing file alone.
  if (!FindMasterDirIgnoringCase(args[0])) {
    printf("[Entry not in master directory]\n");
    return true;
  }
  FILE *out = CreateBinaryOutput(file_name);
  if (!out) return true;
  printf("Saving directory entry data to \"%s\".\n", EscapedName(args[1]).c_str());
  ClosingOnError(out, [&] { write(out, args[0]); });
  CloseOutput(out);
  return true;
}

bool ShellSave(const char *, char **args, int count) {
  return WriteEntryToFile(args, count, "[Wad file name argument missing.]\n",
                          "[This Wad file is already in use.  You may not overwrite it.]\n", SaveDirectoryEntry);
}

bool ShellInsert(const char *, char **args, int count) {
  if (count < 1) {
    printf("[Raw file name argument missing.]\n");
    return true;
  }
  if (count < 2) {
    printf("[Object name argument missing.]\n");
    return true;
  }
  if (!ValidEntryName(args[1])) {
    printf("[Invalid object name.]\n");
    return true;
  }
  FILE *raw = I_OpenFile(RawSpelling(args[0]), "rb");
  if (!raw) {
    printf("[Cannot read \"%s\": no such file.]\n", EscapedName(RawSpelling(args[0])).c_str());
    return true;
  }
  char wadname[16];
  snprintf(wadname, sizeof wadname, "%s.WAD", args[1]);
  if (IsOpenWadFile(wadname)) {
    printf("[This Wad file is already in use (%s).  You may not overwrite it.]\n", wadname);
    fclose(raw);
    return true;
  }
  printf("Including new object %s in \"%s\".\n", args[1], wadname);
  FILE *out = CreateBinaryOutput(wadname);
  if (!out) {
    fclose(raw);
    return true;
  }
  try {
    SaveEntryFromRawFile(out, raw, args[1]);
  } catch (...) {
    fclose(out);
    fclose(raw);
    throw;
  }
  CloseOutput(out);
  fclose(raw);
  return true;
}

bool ShellExtract(const char *, char **args, int count) {
  return WriteEntryToFile(args, count, "[Raw file name argument missing.]\n",
                          "[You may not overwrite an opened Wad file with raw data.]\n", SaveEntryToRawFile);
}

namespace {

// The function that does each action of the editions' command tables.
bool RunShellAction(ShellAction action, const char *command, char **args, int count) {
  switch (action) {
    case ShellAction::kHelp: return ShellHelp(command, args, count);
    case ShellAction::kWads: return ShellWads(command, args, count);
    case ShellAction::kQuit: return ShellQuit(command, args, count);
    case ShellAction::kEdit: return ShellEdit(command, args, count);
    case ShellAction::kEditEpisodes: return ShellEditEpisodes(command, args, count);
    case ShellAction::kBuild: return ShellBuild(command, args, count);
    case ShellAction::kList: return ShellList(command, args, count);
    case ShellAction::kMaster: return ShellMaster(command, args, count);
    case ShellAction::kRead: return ShellRead(command, args, count);
    case ShellAction::kDump: return ShellDump(command, args, count);
    case ShellAction::kView: return ShellView(command, args, count);
    case ShellAction::kSave: return ShellSave(command, args, count);
    case ShellAction::kInsert: return ShellInsert(command, args, count);
    case ShellAction::kExtract: return ShellExtract(command, args, count);
  }
  return true;
}

}  // namespace

void MainLoop() {
  char line[kLineSize];
  for (;;) {
    printf("\n[? for help]> ");
    fflush(stdout);
    bool too_long = false;
    bool got = ReadCommandLine(line, &too_long);
    printf("\n");
    if (!got) {  // the end of input acts as Quit
      ShellQuit("QUIT", nullptr, 0);
      return;
    }
    if (too_long) {
      printf("[The command line is too long (at most %d characters).]\n", kLineSize - 2);
      continue;
    }
    memcpy(typed_line, line, sizeof typed_line);
    upper_line = line;
    for (char *p = line; *p; p++) *p = (char)toupper((unsigned char)*p);

    char *tokens[kMaxTokens];
    int count = 0;
    for (char *p = line; *p && count < kMaxTokens;) {
      while (*p == ' ') p++;
      if (!*p) break;
      tokens[count++] = p;
      while (*p && *p != ' ') p++;
      if (*p) {
        typed_line[p - line] = '\0';
        *p++ = '\0';
      }
    }
    if (count == 0) {
      printf("[Please enter a command.]\n");
      continue;
    }
    const ShellCommand *cmd = CurrentEdition->commands;
    bool matched = false;
    for (; cmd->names[0] && !matched; cmd++) {
      for (const char *const *name = cmd->names; *name; name++) {
        if (strcmp(tokens[0], *name) == 0) {
          matched = true;
          if (!RunShellAction(cmd->action, tokens[0], tokens + 1, count - 1)) return;
          break;
        }
      }
    }
    if (!matched) printf("[Unknown command \"%s\"!]\n", tokens[0]);
  }
}
