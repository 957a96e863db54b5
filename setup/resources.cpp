/*
 * Holds the menu, the strings and the dialog layouts as constant tables and searches them from the
 * front by name or number. FindMenu and FindDialogTemplate return pointers into the tables, which
 * live as long as the program and must not be freed, while LoadString copies into the caller's
 * buffer.
 */
#include "resources.h"

#include <cstring>
#include <strings.h>

#include "win.h"

namespace {

// MainWndProc acts on these numbers when they arrive with WM_COMMAND.
const MenuItem MainMenuItems[] = {
    {IDM_CONFIGURE, "&Configure"},
    {IDM_INSTALL, "&Install"},
    {IDM_EXIT, "E&xit"},
};

// The name must match the one the window class gives as its menu name. The count is written by
// hand and has to change along with MainMenuItems.
const Menu Menus[] = {
    {"SETUP", MainMenuItems, 3},
};

struct StringResource {
  int id;
  const char *text;
};

const StringResource Strings[] = {
    {IDS_REGISTER_FAILED, "Error registering window class"},
    {IDS_CREATE_FAILED, "Window creation failed!"},
    // The last character separates the parts; the caller turns it into NULs.
    {IDS_ALL_FILES_FILTER, "All Files (*.*)|*.*|"},
};

// Positions are relative to the dialog, so widths must fit its template: Cancel ends at 226 + 50 =
// 276, inside the frame ending at 280 and the dialog width of 285. Labels share IDC_STATIC because
// no code addresses them.
const DialogControl ConfigureControls[] = {
    {CTL_DEFPUSHBUTTON, IDOK, "OK", 173, 61, 50, 14},
    {CTL_PUSHBUTTON, IDCANCEL, "Cancel", 226, 61, 50, 14},
    {CTL_RTEXT, IDC_STATIC, "Source Directory:", 21, 15, 60, 8},
    {CTL_RTEXT, IDC_STATIC, "Destination Directory:", 7, 33, 74, 9},
    {CTL_EDITTEXT, IDC_SOURCE, "", 84, 13, 109, 12},
    {CTL_EDITTEXT, IDC_DESTINATION, "", 84, 32, 109, 12},
    {CTL_GROUPBOX, IDC_STATIC, "", 3, 3, 196, 47},
    {CTL_CHECKBOX, IDC_TUTORIALS, "Include Tutorials", 209, 17, 69, 10},
    {CTL_CHECKBOX, IDC_SAMPLES, "Include Samples", 209, 30, 69, 10},
    {CTL_FRAME, IDC_STATIC, "", 205, 13, 74, 32},
    {CTL_FRAME, IDC_STATIC, "", 170, 57, 110, 20},
};

// The empty texts with their own ids are filled in by InstallDlgProc. IDC_WINDOWS_DIR has the same
// number as IDC_SAMPLES, which works because ids need to be unique only within one dialog.
const DialogControl InstallControls[] = {
    {CTL_DEFPUSHBUTTON, IDOK, "All Right, Install It!", 13, 109, 82, 14},
    {CTL_PUSHBUTTON, IDCANCEL, "Wait... not yet.", 102, 109, 64, 14},
    {CTL_GROUPBOX, IDC_STATIC, "Information:", 6, 2, 171, 94},
    {CTL_LTEXT, IDC_STATIC, "Setup will install Quorle and it's data files from:", 12, 16, 162, 9},
    {CTL_CTEXT, IDC_SOURCE, "", 13, 29, 154, 8},
    {CTL_CTEXT, IDC_STATIC, "Into:", 75, 41, 30, 7},
    {CTL_CTEXT, IDC_DESTINATION, "", 13, 53, 154, 8},
    {CTL_RTEXT, IDC_STATIC, "Windows Directory:", 13, 69, 67, 8},
    {CTL_RTEXT, IDC_STATIC, "System Directory:", 16, 81, 64, 9},
    {CTL_LTEXT, IDC_WINDOWS_DIR, "", 82, 69, 85, 8},
    {CTL_LTEXT, IDC_SYSTEM_DIR, "", 82, 81, 85, 9},
    {CTL_FRAME, IDC_STATIC, "", 10, 106, 160, 20},
    {CTL_FRAME, IDC_STATIC, "", 12, 51, 157, 13},
    {CTL_FRAME, IDC_STATIC, "", 81, 68, 88, 24},
    {CTL_FRAME, IDC_STATIC, "", 12, 27, 157, 13},
};

// The control counts are computed from the arrays, so a control added above is picked up here.
const DialogTemplate Dialogs[] = {
    {IDD_CONFIGURE, "Setup Configuration", 285, 81, 8, "MS Sans Serif", ConfigureControls,
     (int)(sizeof ConfigureControls / sizeof ConfigureControls[0])},
    {IDD_INSTALL, "Install Quorle", 185, 131, 8, "MS Sans Serif", InstallControls,
     (int)(sizeof InstallControls / sizeof InstallControls[0])},
};

}  // namespace

const Menu *FindMenu(const char *name) {
  if (!name) return nullptr;
  for (const Menu &m : Menus)
    if (strcasecmp(m.name, name) == 0) return &m;
  return nullptr;
}

const DialogTemplate *FindDialogTemplate(int id) {
  for (const DialogTemplate &d : Dialogs)
    if (d.id == id) return &d;
  return nullptr;
}

int LoadString(int id, char *buf, int max) {
  if (!buf || max <= 0) return 0;
  for (const StringResource &s : Strings) {
    if (s.id == id) {
      size_t n = strlen(s.text);
      // Longer text is cut to leave room for the NUL: with max 5, "Window creation failed!"
      // becomes "Wind" and 4 is returned.
      if (n > (size_t)max - 1) n = max - 1;
      memcpy(buf, s.text, n);
      buf[n] = '\0';
      return (int)n;
    }
  }
  // An unknown id still leaves a valid empty string in the buffer.
  buf[0] = '\0';
  return 0;
}
