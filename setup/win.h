// The few Windows calls the installer makes, as a small interface of our
// own. The installer is written against these; a backend (FLTK for a real
// window, headless for scripted tests) answers them. Names and meanings
// follow the Windows calls they stand for, so the installer reads like the
// Windows program it is.
#ifndef SETUP_WIN_H
#define SETUP_WIN_H

#include <cstddef>

struct WinWindow;
typedef WinWindow *HWND;
typedef void *HINSTANCE;
typedef int HCURSOR;

// Window messages.
enum : unsigned {
  WM_DESTROY = 0x0002,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_INITDIALOG = 0x0110,
  WM_COMMAND = 0x0111,
};

// Dialog and message-box results.
enum { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// Message-box types: buttons in the low nibble, the icon above.
enum : unsigned {
  MB_OK = 0x0000,
  MB_YESNO = 0x0004,
  MB_TYPEMASK = 0x000F,
  MB_ICONQUESTION = 0x0020,
  MB_ICONEXCLAMATION = 0x0030,
  MB_ICONINFORMATION = 0x0040,
  MB_ICONMASK = 0x00F0,
};

// Window class and window styles the installer asks for; the backends
// honour what a host window can (maximized, redraw on resize).
enum : unsigned {
  CS_VREDRAW = 0x0001,
  CS_HREDRAW = 0x0002,
  CS_BYTEALIGNWINDOW = 0x2000,
  WS_CAPTION = 0x00C00000u,
  WS_CLIPCHILDREN = 0x02000000u,
  WS_MAXIMIZE = 0x01000000u,
  WS_OVERLAPPEDWINDOW = 0x00CF0000u,
};
enum { SW_SHOWMAXIMIZED = 3 };
enum { IDI_APPLICATION = 32512, IDC_ARROW = 32512, IDC_WAIT = 32514, COLOR_WINDOW = 5 };
enum { CW_USEDEFAULT = (int)0x80000000 };

// Open-file dialog flags the installer uses.
enum : unsigned { OFN_PATHMUSTEXIST = 0x0800, OFN_FILEMUSTEXIST = 0x1000 };

typedef long (*WNDPROC)(HWND, unsigned msg, int wparam, long lparam);
typedef bool (*DLGPROC)(HWND, unsigned msg, int wparam, long lparam);

struct RECT {
  int left, top, right, bottom;
};
struct POINT {
  int x, y;
};
struct MSG {
  HWND hwnd;
  unsigned message;
  int wParam;
  long lParam;
};

struct WNDCLASS {
  unsigned style;
  WNDPROC lpfnWndProc;
  HINSTANCE hInstance;
  int hIcon;
  HCURSOR hCursor;
  int hbrBackground;
  const char *lpszMenuName;
  const char *lpszClassName;
};

struct OPENFILENAME {
  HWND hwndOwner;
  const char *lpstrFilter;  // pairs of texts, each ended by a NUL, the list by another
  int nFilterIndex;         // 1-based
  char *lpstrFile;
  int nMaxFile;
  char *lpstrFileTitle;
  int nMaxFileTitle;
  const char *lpstrInitialDir;
  const char *lpstrTitle;
  unsigned Flags;
};

// A window or dialog. The backend keeps its own part behind impl.
struct WinWindow {
  WNDPROC proc = nullptr;     // windows of a class
  DLGPROC dlgproc = nullptr;  // dialogs
  int dialog_id = 0;
  const char *menu = nullptr;
  void *impl = nullptr;
};

// What a backend must answer. Dialogs are built from the templates in
// resources.h; a modal dialog runs its own loop inside DialogBox and sends
// WM_COMMAND for its push buttons (IDCANCEL for its close box) to the proc.
struct WinBackend {
  virtual ~WinBackend() {}
  // Whether the window class can be registered (the backend may refuse).
  virtual bool RegisterClass(const WNDCLASS &wc) = 0;
  virtual void UnregisterClass(const char *name) = 0;
  // Makes hwnd a real window with title and the menu of hwnd->menu; false
  // when the window cannot be created.
  virtual bool CreateWindow(HWND hwnd, const char *title, unsigned style) = 0;
  virtual void ShowWindow(HWND hwnd, int show) = 0;
  virtual void DestroyWindow(HWND hwnd) = 0;
  // Waits for the next message of a main window; false once WM_QUIT is taken.
  virtual bool GetMessage(MSG *msg) = 0;
  virtual void PostQuitMessage(int code) = 0;
  // Runs dialog hdlg (hdlg->dialog_id names its template) until EndDialog.
  virtual int DialogBox(HWND hdlg, HWND owner) = 0;
  virtual void EndDialog(HWND hdlg, int result) = 0;
  virtual void SetDlgItemText(HWND hdlg, int id, const char *text) = 0;
  // Copies at most max - 1 characters and a NUL; returns the count copied.
  virtual int GetDlgItemText(HWND hdlg, int id, char *buf, int max) = 0;
  // The most characters the user may type into an edit field.
  virtual void LimitDlgItemText(HWND hdlg, int id, int max) = 0;
  virtual void CheckDlgButton(HWND hdlg, int id, bool checked) = 0;
  virtual bool IsDlgButtonChecked(HWND hdlg, int id) = 0;
  virtual RECT GetWindowRect(HWND hwnd) = 0;
  virtual RECT GetClientRect(HWND hwnd) = 0;
  virtual POINT ClientToScreen(HWND hwnd, POINT p) = 0;
  virtual void MoveWindow(HWND hwnd, int x, int y, int w, int h) = 0;
  // caption nullptr shows the default title "Error", as Windows does.
  virtual int MessageBox(HWND owner, const char *text, const char *caption, unsigned type) = 0;
  virtual bool GetOpenFileName(OPENFILENAME *ofn) = 0;
  virtual HCURSOR SetCursor(HCURSOR cursor) = 0;
};

// The backend the calls below go to; set once by main.
extern WinBackend *Backend;

bool RegisterClass(const WNDCLASS *wc);
bool UnregisterClass(const char *name, HINSTANCE inst);
HWND CreateWindow(const char *class_name, const char *title, unsigned style, int x, int y, int w, int h, HWND parent,
                  HINSTANCE inst);
bool ShowWindow(HWND hwnd, int show);
// Sends WM_DESTROY, then takes the window away.
bool DestroyWindow(HWND hwnd);
bool GetMessage(MSG *msg);
long DispatchMessage(const MSG *msg);
long SendMessage(HWND hwnd, unsigned msg, int wparam, long lparam);
long DefWindowProc(HWND hwnd, unsigned msg, int wparam, long lparam);
void PostQuitMessage(int code);
int DialogBox(HINSTANCE inst, int template_id, HWND owner, DLGPROC proc);
bool EndDialog(HWND hdlg, int result);
void SetDlgItemText(HWND hdlg, int id, const char *text);
int GetDlgItemText(HWND hdlg, int id, char *buf, int max);
void LimitDlgItemText(HWND hdlg, int id, int max);
void CheckDlgButton(HWND hdlg, int id, bool checked);
bool IsDlgButtonChecked(HWND hdlg, int id);
void GetWindowRect(HWND hwnd, RECT *r);
void GetClientRect(HWND hwnd, RECT *r);
void ClientToScreen(HWND hwnd, POINT *p);
void MoveWindow(HWND hwnd, int x, int y, int w, int h, bool repaint);
int MessageBox(HWND owner, const char *text, const char *caption, unsigned type);
bool GetOpenFileName(OPENFILENAME *ofn);
HCURSOR LoadCursor(HINSTANCE inst, int id);
HCURSOR SetCursor(HCURSOR cursor);

// a * b / c rounded half away from zero, as dialog units are scaled.
int MulDiv(int a, int b, int c);

#endif
