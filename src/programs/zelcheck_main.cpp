// zelcheck: the editor's level checker for build scripts. Loads one level
// as the editor does, runs every check without repairing anything, builds
// the nodes in memory as a save with a rebuild would, and prints one
// finding a line (or one JSON object a line).
//
// Exit code: 0 when no fatal fault was found, 1 when one was, 2 on a usage
// error (bad arguments, a file or level that is not there).
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editobj/checks.h"
#include "level/levels.h"
#include "core/memory.h"
#include "level/swapmem.h"
#include "level/texlists.h"
#include "nodes/nodes.h"
#include "nodes/nodes_progress.h"
#include "core/zel.h"
#include "platform/dosfile.h"
#include "platform/printable.h"
#include "vocab/games.h"
#include "vocab/names.h"
#include "wad/levelnames.h"
#include "platform/dosfile.h"
#include "wad/wads.h"

namespace {

void Usage() {
  fprintf(stderr,
          "usage: zelcheck -w MAIN.WAD [-pw PATCH.WAD ...] EXMY [--json] [--game doom|doom2|boom|mbf21]\n"
          "  Checks level EXMY (or MAPXX) as the editor's checker does and prints one finding\n"
          "  a line; exits 0 when the level has no fatal fault, 1 when it has.\n"
          "  --game judges the types by that game (default: as the editor chooses it).\n");
}

// What the report prints: the findings of the checks and the lines about
// the node build, in one shape.
struct Line {
  std::string check;  // "sectors" ... , "nodes", "load"
  bool fatal;
  int16_t objtype = 0, objnum = -1;  // no object: objtype 0
  int16_t x = 0, y = 0;
  std::string prompt1, prompt2, repair;
};

Line FromFinding(const CheckFinding &f) {
  Line l;
  l.check = CheckName(f.check);
  l.fatal = f.fatal != 0;
  l.objtype = f.objtype;
  l.objnum = f.objnum;
  l.x = f.x;
  l.y = f.y;
  l.prompt1 = f.prompt1;
  l.prompt2 = f.prompt2;
  l.repair = RepairName(f.repair);
  return l;
}

Line Plain(const char *check, bool fatal, const std::string &text) {
  Line l;
  l.check = check;
  l.fatal = fatal;
  l.prompt1 = text;
  return l;
}

// JSON text of a string: names read from a WAD may hold any byte, so every
// byte outside printable ASCII is escaped (as the code point of that byte).
std::string Json(const std::string &s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += (char)c;
    } else if (c < 0x20 || c >= 0x7F) {
      char esc[8];
      snprintf(esc, sizeof esc, "\\u%04x", c);
      out += esc;
    } else {
      out += (char)c;
    }
  }
  return out + "\"";
}

struct Report {
  FILE *out;
  bool json;
  std::string level;
  int fatal = 0, warnings = 0;

  void Print(const Line &l) {
    (l.fatal ? fatal : warnings)++;
    const char *severity = l.fatal ? "fatal" : "warning";
    if (json) {
      fprintf(out, "{\"level\":%s,\"type\":\"finding\",\"check\":%s,\"severity\":\"%s\"", Json(level).c_str(),
              Json(l.check).c_str(), severity);
      if (l.objtype)
        fprintf(out, ",\"kind\":%s,\"object\":%d,\"x\":%d,\"y\":%d", Json(GetObjectTypeName(l.objtype)).c_str(),
                l.objnum, l.x, l.y);
      fprintf(out, ",\"prompt1\":%s,\"prompt2\":%s", Json(l.prompt1).c_str(), Json(l.prompt2).c_str());
      if (!l.repair.empty()) fprintf(out, ",\"repair\":%s", Json(l.repair).c_str());
      fprintf(out, "}\n");
      return;
    }
    fprintf(out, "%s: %s: %s: ", level.c_str(), severity, l.check.c_str());
    if (l.objtype) fprintf(out, "%s #%d at (%d, %d): ", GetObjectTypeName(l.objtype), l.objnum, l.x, l.y);
    // Texture and file names may hold a newline: one finding stays one line.
    fprintf(out, "%s", EscapedName(l.prompt1).c_str());
    if (!l.repair.empty())
      fprintf(out, " (repair offered: %s)", EscapedName(l.repair).c_str());
    else if (!l.prompt2.empty())
      fprintf(out, " %s", EscapedName(l.prompt2).c_str());
    fprintf(out, "\n");
  }

  // The form a rebuild writes: vanilla or extended nodes, the blockmap's
  // lists each written or identical ones shared.
  void Format(bool extended, bool shared) {
    const char *nodes = extended ? "extended" : "vanilla";
    const char *blockmap = shared ? "shared" : "unshared";
    if (json)
      fprintf(out, "{\"level\":%s,\"type\":\"format\",\"nodes\":\"%s\",\"blockmap\":\"%s\"}\n", Json(level).c_str(),
              nodes, blockmap);
    else
      fprintf(out, "%s: format: %s nodes, %s blockmap lists\n", level.c_str(), nodes, blockmap);
    if (extended)
      Print(Plain("nodes", false,
                  "extended nodes: this level needs an engine that reads them (crispy-doom, dsda-doom); "
                  "chocolate-doom does not"));
  }

  // One count of the built level against what the lump and the original
  // game can number (a limit of 0: none).
  void Size(const char *name, const char *unit, long count, long lump_limit, long game_limit) {
    if (json) {
      fprintf(out, "{\"level\":%s,\"type\":\"size\",\"name\":\"%s\",\"unit\":\"%s\",\"count\":%ld", Json(level).c_str(),
              name, unit, count);
      if (lump_limit) fprintf(out, ",\"lump_limit\":%ld,\"game_limit\":%ld", lump_limit, game_limit);
      fprintf(out, "}\n");
    } else if (lump_limit) {
      fprintf(out, "%s: size: %s %ld %s (at most %ld in the lump, %ld in the original game)\n", level.c_str(), name,
              count, unit, lump_limit, game_limit);
    } else {
      fprintf(out, "%s: size: %s %ld %s\n", level.c_str(), name, count, unit);
    }
    char text[200];
    if (lump_limit && count > lump_limit) {
      snprintf(text, sizeof text, "%s: %ld %s, more than the lump can hold (%ld)", name, count, unit, lump_limit);
      Print(Plain("nodes", false, text));
    } else if (game_limit && count > game_limit) {
      snprintf(text, sizeof text, "%s: %ld %s, more than the original game can read (%ld)", name, count, unit,
               game_limit);
      Print(Plain("nodes", false, text));
    }
  }

  // The game the types were judged by is told when it was asked for or is
  // a later one than the final games; a plain level's report stays as it was.
  bool show_game = false;

  void Summary() {
    if (json) {
      fprintf(out, "{\"level\":%s,\"type\":\"summary\",\"fatal\":%d,\"warnings\":%d", Json(level).c_str(), fatal,
              warnings);
      if (show_game) fprintf(out, ",\"game\":\"%s\"", GetGameName(Game));
      fprintf(out, "}\n");
    } else {
      if (show_game) fprintf(out, "%s: game: %s\n", level.c_str(), GetGameName(Game));
      fprintf(out, "%s: %d fatal, %d warnings\n", level.c_str(), fatal, warnings);
    }
  }
};

// The build tells nothing on the way; only a failure is kept.
std::string build_failure;
void QuietBegin(int16_t, int16_t) {}
void QuietLine(int16_t, const char *) {}
int16_t QuietStep(uint32_t, uint32_t) { return 1; }
void QuietSaved(const char *) {}
void QuietFailed(const char *message) { build_failure = message; }
const BspReporter QuietReporter = {QuietBegin, QuietLine, QuietStep, QuietSaved, QuietFailed};

void PrintSizes(Report *report, const BspLumpSizes &s) {
  report->Format(s.extended_nodes, s.blockmap_shared);
  // Every number the lumps hold is a signed 16-bit field; the original game
  // reads them so too, and the blockmap's list offsets as well. The
  // extended form has no SEGS and holds the split vertices in NODES.
  report->Size("segs", "records", s.segs, s.extended_nodes ? 0 : 32767, 32767);
  report->Size("subsectors", "records", s.ssectors, 32767, 32767);
  report->Size("nodes", "records", s.nodes, 32767, 32767);
  report->Size("vertices", "records", s.vertices, s.extended_nodes ? 0 : 32767, 32767);
  report->Size("linedefs", "records", s.linedefs, 32767, 32767);
  report->Size("sidedefs", "records", s.sidedefs, 32767, 32767);
  report->Size("sectors", "records", s.sectors, 32767, 32767);
  report->Size("blockmap", "bytes", s.blockmap_bytes, 0, 0);
  report->Size("blockmap-offset", "words", s.blockmap_last_offset, 65535, 32767);
  report->Size("reject", "bytes", s.reject_bytes, 0, 0);
}

// Whether a file that exists can be read: one that cannot is the caller's
// mistake (a usage error), not a fault of the level.
bool Readable(const char *name) {
  FILE *file = I_OpenFile(name, "rb");
  if (!file) return false;
  char byte;
  (void)!fread(&byte, 1, 1, file);
  bool ok = !ferror(file);
  fclose(file);
  return ok;
}

}  // namespace

int main(int argc, char **argv) {
  const char *main_wad = nullptr;
  std::vector<std::string> patches;
  std::vector<const char *> positional;
  bool json = false;
  int16_t game = -1;  // as the editor chooses it
  for (int n = 1; n < argc; n++) {
    if (strcmp(argv[n], "-w") == 0 && n + 1 < argc) {
      main_wad = argv[++n];
    } else if (strcmp(argv[n], "-pw") == 0 && n + 1 < argc) {
      patches.push_back(argv[++n]);
    } else if (strcmp(argv[n], "--json") == 0) {
      json = true;
    } else if (strcmp(argv[n], "--game") == 0 && n + 1 < argc) {
      game = ParseGameName(argv[++n]);
      if (game < 0) {
        fprintf(stderr, "zelcheck: \"%s\" is not a game (doom, doom2, boom or mbf21)\n", argv[n]);
        return 2;
      }
    } else if (argv[n][0] == '-' && argv[n][1] != '\0') {
      fprintf(stderr, "zelcheck: unknown or incomplete option \"%s\"\n", EscapedName(argv[n]).c_str());
      Usage();
      return 2;
    } else {
      positional.push_back(argv[n]);
    }
  }
  int16_t episode = 0, mission = 0;
  if (!main_wad || positional.size() != 1) {
    Usage();
    return 2;
  }
  if (!ParseLevelName(positional[0], &episode, &mission)) {
    fprintf(stderr, "zelcheck: \"%s\" is not a level name such as E1M1 or MAP01\n", positional[0]);
    return 2;
  }
  char level_name[9];
  LevelNameText(episode, mission, level_name);

  // The report alone goes to standard output; what the WAD layer and the
  // name lists print on the way goes to standard error.
  fflush(stdout);
  int report_fd = dup(1);
  FILE *out = report_fd >= 0 ? fdopen(report_fd, "w") : nullptr;
  if (!out || dup2(2, 1) < 0) {
    fprintf(stderr, "zelcheck: cannot set up standard output\n");
    return 2;
  }
  Report report{out, json, level_name};

  // A command-line tool: no speaker, and fatal errors are caught here.
  Quiet = Quieter = 1;
  InitSwap();
  int exit_code = 0;
  {
    FatalErrorTrap trap;
    try {
      char *found = LocateMainWad(main_wad);
      if (!found) {
        fprintf(stderr, "zelcheck: main WAD file \"%s\" not found\n", EscapedName(main_wad).c_str());
        return 2;
      }
      if (!Readable(found)) {
        fprintf(stderr, "zelcheck: could not read main WAD file \"%s\"\n", EscapedName(found).c_str());
        FreeMemory(found);
        return 2;
      }
      OpenMainWad(found);
      FreeMemory(found);
      for (std::string &name : patches) {
        if (!strcasestr(name.c_str(), ".WAD")) name += I_EndingInCaseOf(name, ".WAD");
        // Refused before the WAD layer, which would warn and go on without it.
        const char *problem = !I_FileExists(name.c_str()) ? "patch WAD file \"%s\" not found"
                              : !Readable(name.c_str())   ? "could not read patch WAD file \"%s\""
                                                          : nullptr;
        if (problem) {
          fprintf(stderr, "zelcheck: ");
          fprintf(stderr, problem, EscapedName(name).c_str());
          fprintf(stderr, "\n");
          CloseWadFiles();
          return 2;
        }
        OpenPatchWad(name.c_str());
      }
      CloseUnusedWadFiles();
      if (!FindMasterDir(MasterDir, level_name)) {
        fprintf(stderr, "zelcheck: level %s is not in the WAD files\n", level_name);
        CloseWadFiles();
        return 2;
      }
      ReadLevelData(episode, mission);
      Game = game >= 0 ? game : ChooseLevelGame();
      report.show_game = game >= 0 || Game >= GAME_BOOM;
    } catch (const FatalError &e) {
      // A damaged WAD file, or a level the editor refuses to load.
      report.Print(Plain("load", true, std::string("the level cannot be loaded: ") + e.what()));
      report.Summary();
      fclose(out);
      ForgetLevelData();
      CloseWadFiles();
      return 1;
    }

    try {
      ReadWTextureNames();
      ReadFTextureNames();
      CheckFindings findings = FindLevelFaults();
      bool fatal = false;
      for (const CheckFinding &f : findings) {
        report.Print(FromFinding(f));
        if (f.fatal) fatal = true;
      }
      // A level with broken references cannot be built; the builder would
      // only refuse it again.
      if (!fatal) {
        bsp_reporter = &QuietReporter;
        BspLumpSizes sizes;
        if (BSP_BuildLumps(episode, mission, &sizes) == 0)
          PrintSizes(&report, sizes);
        else
          report.Print(Plain("nodes", true, "the nodes cannot be built: " + build_failure));
      }
    } catch (const FatalError &e) {
      report.Print(Plain("error", true, e.what()));
    }
  }
  report.Summary();
  exit_code = report.fatal > 0 ? 1 : 0;
  if (fclose(out) != 0) exit_code = 2;
  ForgetWTextureNames();
  ForgetFTextureNames();
  ForgetLevelData();
  CloseWadFiles();
  return exit_code;
}
