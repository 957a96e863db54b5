// The installer's resource script: the main window's menu, the string table
// and the two dialog templates, as data the backends build from.
#ifndef SETUP_RESOURCES_H
#define SETUP_RESOURCES_H

// Menu commands.
enum { IDM_EXIT = 101, IDM_CONFIGURE = 1050, IDM_INSTALL = 1100 };

// Dialog templates.
enum { IDD_CONFIGURE = 103, IDD_INSTALL = 104 };

// Controls of the two dialogs.
enum {
  IDC_STATIC = -1,
  IDC_SOURCE = 1000,
  IDC_DESTINATION = 1001,
  IDC_TUTORIALS = 1002,
  IDC_SAMPLES = 1003,
  IDC_WINDOWS_DIR = 1003,
  IDC_SYSTEM_DIR = 1004,
};

// String table.
enum { IDS_REGISTER_FAILED = 1, IDS_CREATE_FAILED = 2, IDS_ALL_FILES_FILTER = 3 };

struct MenuItem {
  int id;
  const char *text;  // "&" marks the key letter
};

struct Menu {
  const char *name;
  const MenuItem *items;
  int count;
};

enum ControlKind {
  CTL_DEFPUSHBUTTON,
  CTL_PUSHBUTTON,
  CTL_LTEXT,
  CTL_RTEXT,
  CTL_CTEXT,
  CTL_EDITTEXT,
  CTL_GROUPBOX,
  CTL_CHECKBOX,  // an automatic check box
  CTL_FRAME,
};

// Place and size in dialog units: a quarter of the font's average character
// width across, an eighth of its height down.
struct DialogControl {
  ControlKind kind;
  int id;
  const char *text;
  int x, y, w, h;
};

struct DialogTemplate {
  int id;
  const char *caption;
  int w, h;
  int point_size;
  const char *font;
  const DialogControl *controls;
  int count;
};

// nullptr for an unknown name or number.
const Menu *FindMenu(const char *name);
const DialogTemplate *FindDialogTemplate(int id);

// Copies string id into buf (at most max - 1 characters and a NUL); returns
// the count copied, 0 for an unknown id.
int LoadString(int id, char *buf, int max);

#endif
