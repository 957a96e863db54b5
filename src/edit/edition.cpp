// What makes the program zelh: its option table, texts and shell commands.
#include "edit/edition.h"

#include "edit/edit.h"
#include "edit/remembered.h"
#include "gfx/gfx.h"
#include "level/swapmem.h"
#include "nodes/nodes_blockmap.h"
#include "core/zel.h"
#include "session/edition.h"
#include "vocab/games.h"

namespace {

// Each row gives a short name, a long name, the kind of value, one or two message texts and the
// address of the variable that the option sets. The kind must suit that variable. A row whose
// first name is null has only the long form, as with -config. For a boolean the second text
// belongs to the '+' form, so +sb goes with "Mouse buttons restored". The rows for -file and -pw
// share PatchWads: the first takes a list, the second adds one file each time. The table travels
// without a count, so new rows must go before the closing OPT_NONE row.
const OptDesc kOptions[] = {
    {"d", "debug", OPT_BOOLEAN, "Debug mode ON", "Debug mode OFF", &Debug},
    {"q", "quiet", OPT_BOOLEAN, "Quiet mode ON", "Quiet mode OFF", &Quiet},
    {"qq", "quieter", OPT_BOOLEAN, "Quieter mode ON", "Quieter mode OFF", &Quieter},
    {"e", "expert", OPT_BOOLEAN, "Expert mode ON", "Expert mode OFF", &Expert},
    {"sb", "swapbuttons", OPT_BOOLEAN, "Mouse buttons swapped", "Mouse buttons restored", &SwapButtons},
    {"w", "main", OPT_STRING, "Main WAD file", nullptr, &MainWad},
    {nullptr, "file", OPT_STRINGLIST, "Patch WAD file", nullptr, &PatchWads},
    {"pw", "pwad", OPT_STRINGACC, "Patch WAD file", nullptr, &PatchWads},
    {nullptr, "config", OPT_STRING, "Config file", nullptr, &CfgFile},
    {"z", "zoom", OPT_INTEGER, "Initial zoom factor", nullptr, &InitialScale},
    {"v", "video", OPT_INTEGER, "Default video mode", nullptr, &VideoMode},
    {"fc", "fakecursor", OPT_BOOLEAN, "Fake cursor ON", "Fake cursor OFF", &FakeCursor},
    {"c", "color2", OPT_BOOLEAN, "Alternate Things color set", "Normal Things color set", &Colour2},
    {"i", "infobar", OPT_BOOLEAN, "Info bar shown", "Info bar hidden", &InfoShown},
    {"a", "addselbox", OPT_BOOLEAN, "Additive selection box", "Select objects in box only", &AdditiveSelBox},
    {"r", "revision", OPT_BOOLEAN, "Tracking Revisions", nullptr, &RevisionTrack},
    {nullptr, "maxrevisions", OPT_INTEGER, "Maximum # of Revisions Set", nullptr, &MaxNumberOfRevisions},
    {"g", "grid", OPT_INTEGER, "Inital grid size", nullptr, &InitialGrid},
    {"qa", "quickadd", OPT_BOOLEAN, "QuickAdd ON", "QuckAdd OFF", &QuickAdd},
    // Identical blockmap lists written once in every rebuild; the usage text
    // does not list it.
    {nullptr, "packblockmap", OPT_BOOLEAN, "Blockmap lists packed", "Blockmap lists written one by one",
     &bsp_pack_blockmap},
    // The game of new levels; the usage text does not list it.
    {nullptr, "game", OPT_STRING, "Game of new levels", nullptr, &GameSetting},
    {nullptr, nullptr, OPT_NONE, nullptr, nullptr, nullptr},
};

// Nothing ties these lines to kOptions, so a renamed switch has to be changed in both tables. Each
// element carries its own newline, and the null pointer at the end is the only mark of where the
// text stops. The two literals of the long synopsis have no comma between them, so the language
// joins them into one element.
const char *const kUsage[] = {
    "Usage:\n",
    // One line of the usage text, split to fit.
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
    "ZEL [-w <main_wad_file>] [-d] [-sb] [-c] [-q] [-qq] [-e] [-a] [-i] [-z <zoom>] [-bgi <driver>] [-v <mode>] "
    "[-fc] [-config <ini_file>] [-pw <pwad_file>] [-file <pwad_files>...]\n",
    "   -w    Gives the name of the main wad file. (also -main)  Default is DOOM.WAD\n",
    "   -d    Enter debug mode. (also -debug)\n",
    "   -c    Use the alternate Things color set (also -color2)\n",
    "   -q    Suppresses some sounds. (also -quiet)\n",
    "   -qq   Suppresses all sounds. (also -quieter)\n",
    "   -e    Stops prompts for confirmation. (also -expert)\n",
    "   -a    To have an additive selection box (also -addselbox)\n",
    "   -i    Show the info bar in the editors (also -infobar)\n",
    "   -z    Set the initial zoom factor for the editors. (also -zoom)\n",
    "   -v    Set the default video mode number (also -video)\n",
    "   -bgi  Set the default video driver (*.BGI file)\n",
    "   -fc   Use a \"fake\" mouse cursor (also -fakecursor)\n",
    "   -sb   Swaps the mouse buttons. (also -swapbuttons)\n",
    "   -pw   To add one patch wad file to be loaded (may be repeated). (also -pwad)\n",
    "   -file To add a list of patch wad files to be loaded.\n",
    "   -config Gives the name of the config file.\n",
    "Put a '+' instead of a '-' before boolean options to reverse their effect.\n",
    nullptr,
};

// Writes to whatever stream the caller passes and leaves it open.
void ZelhCredits(FILE *stream) {
  // fputs adds no newline, so each string brings its own. The version number is written out again
  // in the title in ZelhEdition, and the two must be changed together.
  fputs("ZELH: DOOM level editor with node builder, version 1.0.\n", stream);
  fputs("Part of the ZEL level-design toolkit.\n", stream);
}

// The shell's commands, in the order they are tested.
const ShellCommand kCommands[] = {
    {{"?", nullptr}, ShellAction::kHelp},
    {{"WADS", "W", nullptr}, ShellAction::kWads},
    {{"QUIT", "Q", nullptr}, ShellAction::kQuit},
    {{"EDIT", "E", nullptr}, ShellAction::kEdit},
    {{"CREATE", "C", nullptr}, ShellAction::kEdit},
    {{"BUILD", "B", nullptr}, ShellAction::kBuild},
    {{"GROUP", "G", nullptr}, ShellAction::kBuild},
    {{"LIST", "L", nullptr}, ShellAction::kList},
    {{"MASTER", "M", nullptr}, ShellAction::kMaster},
    {{"READ", "R", nullptr}, ShellAction::kRead},
    {{"DUMP", "D", nullptr}, ShellAction::kDump},
    {{"VIEW", "V", nullptr}, ShellAction::kView},
    {{"SAVE", "S", nullptr}, ShellAction::kSave},
    {{"INSERT", "I", nullptr}, ShellAction::kInsert},
    {{"XTRACT", "EXTRACT", "X", nullptr}, ShellAction::kExtract},
    {{nullptr}, ShellAction::kHelp},
};

}  // namespace

// The values are matched to the members of Edition by position, so their order must follow its
// declaration; two swapped strings or numbers would still compile. Nothing runs here: ZelhCredits
// and EditorLoop are only stored, to be called through this object. The tables above are private
// to this file and are reached from elsewhere through these pointers, which stay valid for the
// whole run because the arrays are static. Several command words can lead to one action, as EDIT
// and CREATE both give kEdit.
const Edition ZelhEdition = {
    "ZELH.LOG",  kOptions,  kUsage,
    ZelhCredits, kCommands, ReadRememberedSettings,
    InitSwap,    1,         "ZEL/h: DOOM level editor, version 1.0",
    EditorLoop,  &ZelhGfx,  2,
    "ZEL/h",
};
