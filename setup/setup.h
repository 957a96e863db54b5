// The installer: its state, its program entry, its window and dialogs, and
// the installation.
#ifndef SETUP_SETUP_H
#define SETUP_SETUP_H

#include "win.h"

// Directory texts hold up to DIR_TEXT_MAX characters and always end in "\";
// a field holds one less, so that the "\" added on OK still fits.
enum { DIR_TEXT_MAX = 128, DIR_BUFFER_SIZE = DIR_TEXT_MAX + 1, DIR_FIELD_MAX = DIR_TEXT_MAX - 1 };

extern char SourceDir[DIR_BUFFER_SIZE];
extern char DestDir[DIR_BUFFER_SIZE];
extern bool IncludeTutorials;
extern bool IncludeSamples;
extern bool Installed;
extern HWND MainWindow;

// The program entry: the message loop's exit code, -1 when the window class
// cannot be registered, 2 when the window cannot be created.
int WinMain(HINSTANCE inst, HINSTANCE prev, const char *cmdline, int show);

// The source directory default: the module's directory up to and including
// its last "\"; "A:\" when the name has no "\" after the drive or the
// directory does not fit.
void SetDefaultSourceDir(const char *module_name);

// Places a dialog's top-left corner at the main window's client centre
// minus half the dialog's size, in screen coordinates.
void CentreDialog(HWND hdlg);

// The reason a directory text cannot be used, or nullptr when it can.
const char *DirectoryProblem(const char *text);

bool ConfigureDlgProc(HWND hdlg, unsigned msg, int wparam, long lparam);
bool InstallDlgProc(HWND hdlg, unsigned msg, int wparam, long lparam);

// The installation, with its boxes owned by hdlg.
void RunInstallation(HWND hdlg);

#endif
