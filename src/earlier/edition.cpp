// What makes the program zel: its option table, texts, shell commands and
// defaults.
#include "earlier/edition.h"

#include <cstdio>

#include "gfx/gfx.h"
#include "core/memory.h"
#include "session/edition.h"
#include "core/zel.h"
#include "vocab/names.h"

namespace earlier {

namespace {

// Each row gives the short name, the long name, the kind of value, the texts for on and off, and
// the variable to set. The variable's type has to fit the OPT_ kind. A null short name leaves just
// the long form, as with -config and -bgi. Both -file and -pw fill PatchWads, the first from a
// list, the second by adding one name per use. The OPT_NONE row ends the table, so new options go
// above it.
const OptDesc kOptions[] = {
    {"d", "debug", OPT_BOOLEAN, "Debug mode ON.  Useless now..", "Debug mode OFF", &Debug},
    {"q", "quiet", OPT_BOOLEAN, "Quiet mode ON", "Quiet mode OFF", &Quiet},
    {"e", "expert", OPT_BOOLEAN, "Expert mode ON", "Expert mode OFF", &Expert},
    {"sb", "swapbuttons", OPT_BOOLEAN, "Mouse buttons swapped", "Mouse buttons restored", &SwapButtons},
    {"w", "main", OPT_STRING, "Main WAD file", nullptr, &MainWad},
    {nullptr, "file", OPT_STRINGLIST, "Patch WAD file", nullptr, &PatchWads},
    {"pw", "pwad", OPT_STRINGACC, "Patch WAD file", nullptr, &PatchWads},
    {nullptr, "config", OPT_STRING, "Config file", nullptr, &CfgFile},
    {"z", "zoom", OPT_INTEGER, "Initial zoom factor", nullptr, &InitialScale},
    {"v", "video", OPT_INTEGER, "Default video mode", nullptr, &VideoMode},
    {nullptr, "bgi", OPT_STRING, "Default video driver", nullptr, &BGIDriver},
    {nullptr, nullptr, OPT_NONE, nullptr, nullptr, nullptr},
};

// A null pointer ends the list, and every entry carries its own newline. The option names here are
// typed by hand, so a change to kOptions has to be repeated in this text.
const char *const kUsage[] = {
    "Usage:\n",
    // One line of the usage text, split to fit.
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
    "ZEL [-w <main_wad_file>] [-d] [-sb] [-q] [-e] [-config <ini_file>] [-z <zoom>] [-v <mode>] [-pw <pwad_file>] "
    "[-file <pwad_files>...]\n",
    "   -w    Gives the name of the main wad file. (also -main)  Default is DOOM.WAD\n",
    "   -d    Enter debug mode. (also -debug)\n",
    "   -q    Suppresses sounds. (also -quiet)\n",
    "   -e    Stops prompts for confirmation. (also -expert)\n",
    "   -z    Set the initial zoom factor for the editors. (also -zoom)\n",
    "   -v    Set the default video mode number (also -video)\n",
    "   -bgi  Set the default video driver (*.BGI file)\n",
    "   -sb   Swaps the mouse buttons. (also -swapbuttons)\n",
    "   -pw   To add one patch wad file to be loaded (may be repeated). (also -pwad)\n",
    "   -file To add a list of patch wad files to be loaded.\n",
    "   -config Gives the name of the config file.\n",
    "Put a '+' instead of a '-' before boolean options to reverse their effect.\n",
    nullptr,
};

const char kVersion[] = "1.0";

// The caller picks the stream. Just the first line is a format, filled with kVersion; the rest go
// through fputs, where a percent sign would print as it stands.
void ZelCredits(FILE *stream) {
  fprintf(stream, "ZEL: Zel Map Workbenches, ver %s.\n", kVersion);
  fputs("The earlier edition of the ZEL level-design toolkit:\n", stream);
  fputs("a map editor for DOOM levels with a node builder of its own.\n", stream);
  fputs("+-----------------------------------------------------------+\n", stream);
  fputs("| Keep a copy of your levels: this edition is simple and old |\n", stream);
  fputs("+-----------------------------------------------------------+\n", stream);
}

// Two kinds of null end are at work: one closes the names of each row, and a row whose first name
// is null closes the table. Several names may share one action, as EDIT and CREATE do.
const ShellCommand kCommands[] = {
    {{"?", nullptr}, ShellAction::kHelp},
    {{"WADS", "W", nullptr}, ShellAction::kWads},
    {{"QUIT", "Q", nullptr}, ShellAction::kQuit},
    {{"EDIT", "E", nullptr}, ShellAction::kEditEpisodes},
    {{"CREATE", "C", nullptr}, ShellAction::kEditEpisodes},
    // Build tests the name it writes (".WAD" added), as zelh's does: the name
    // as typed would let "B MAIN" overwrite the open MAIN.WAD.
    {{"BUILD", "B", nullptr}, ShellAction::kBuild},
    {{"LIST", "L", nullptr}, ShellAction::kList},
    {{"MASTER", "M", nullptr}, ShellAction::kMaster},
    {{"READ", "R", nullptr}, ShellAction::kRead},
    {{"DUMP", "D", nullptr}, ShellAction::kDump},
    {{"VIEW", "V", nullptr}, ShellAction::kView},
    {{"SAVE", "S", nullptr}, ShellAction::kSave},
    {{nullptr}, ShellAction::kHelp},
};

// These assignments are unconditional, so a -config or -z value stored before this call would be
// lost.
void ZelDefaults() {
  // The cast lets a string literal stand in a char pointer; nothing may write through CfgFile or
  // free it while it points here.
  CfgFile = const_cast<char *>("ZEL.INI");
  // Lies within the 1 to 20 that EditorLoop clamps to before copying it into Scale.
  InitialScale = 10;
  // DrawMap leaves out the status line until the Help menu's Info Box item flips this.
  InfoShown = 0;
  EarlierVocabulary = 1;
  // No swap layer: an allocation that fails is fatal at once.
  MemoryRoundsAndRetries = 0;
  FreeSomeMemoryHook = nullptr;
}

}  // namespace

// The initialisers are positional, so their order must follow the fields of Edition. The extern
// declaration in earlier/edition.h gives this const object external linkage; without it the name
// would be local to this source file.
const Edition ZelEdition = {
    nullptr,    kOptions, kUsage, ZelCredits, kCommands, ZelDefaults, nullptr, 0, "Zel Map Workbench",
    EditorLoop, &ZelGfx,  1,      "ZEL",
};

}  // namespace earlier
