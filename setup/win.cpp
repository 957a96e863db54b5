// The window-manager side of the Windows calls that does not depend on the
// backend: the class table, message dispatch and the default window
// procedure.
#include "win.h"

#include <string>
#include <strings.h>
#include <vector>

// Passes the installer's window calls on to Backend, which must be set before a call that reaches
// it. A class registered in Classes gives CreateWindow its procedure, and SendMessage then routes
// messages to the procedure stored in the window. Windows are heap objects freed by DestroyWindow,
// while a dialog lives on DialogBox's stack.
WinBackend *Backend = nullptr;

namespace {

// Entries are shallow copies, so the class and menu name texts must outlive the registration.
std::vector<WNDCLASS> Classes;

// Ignores case, as Windows does for class names. The result points into Classes and holds only
// until the next registration or removal.
const WNDCLASS *FindClass(const char *name) {
  for (const WNDCLASS &wc : Classes)
    if (strcasecmp(wc.lpszClassName, name) == 0) return &wc;
  return nullptr;
}

}  // namespace

bool RegisterClass(const WNDCLASS *wc) {
  if (!wc || !wc->lpszClassName || FindClass(wc->lpszClassName)) return false;
  // The backend is asked before the table grows, so a refused class leaves no entry behind.
  if (!Backend->RegisterClass(*wc)) return false;
  Classes.push_back(*wc);
  return true;
}

bool UnregisterClass(const char *name, HINSTANCE) {
  for (size_t i = 0; i < Classes.size(); i++) {
    if (strcasecmp(Classes[i].lpszClassName, name) == 0) {
      Backend->UnregisterClass(name);
      Classes.erase(Classes.begin() + i);
      return true;
    }
  }
  return false;
}

HWND CreateWindow(const char *class_name, const char *title, unsigned style, int, int, int, int, HWND, HINSTANCE) {
  const WNDCLASS *wc = FindClass(class_name);
  if (!wc) return nullptr;
  HWND hwnd = new WinWindow;
  // Set before the backend makes the window, since it takes the menu from hwnd.
  hwnd->proc = wc->lpfnWndProc;
  hwnd->menu = wc->lpszMenuName;
  if (!Backend->CreateWindow(hwnd, title, style)) {
    delete hwnd;
    return nullptr;
  }
  return hwnd;
}

bool ShowWindow(HWND hwnd, int show) {
  Backend->ShowWindow(hwnd, show);
  return true;
}

bool DestroyWindow(HWND hwnd) {
  if (!hwnd) return false;
  // The procedure gets WM_DESTROY while hwnd is still whole; after the delete below no copy of the
  // handle may be used.
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  Backend->DestroyWindow(hwnd);
  delete hwnd;
  return true;
}

bool GetMessage(MSG *msg) { return Backend->GetMessage(msg); }

long DispatchMessage(const MSG *msg) { return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam); }

long SendMessage(HWND hwnd, unsigned msg, int wparam, long lparam) {
  if (!hwnd) return 0;
  if (hwnd->proc) return hwnd->proc(hwnd, msg, wparam, lparam);
  if (hwnd->dlgproc) return hwnd->dlgproc(hwnd, msg, wparam, lparam);
  return 0;
}

long DefWindowProc(HWND hwnd, unsigned msg, int, long) {
  if (msg == WM_CLOSE) DestroyWindow(hwnd);
  return 0;
}

void PostQuitMessage(int code) { Backend->PostQuitMessage(code); }

int DialogBox(HINSTANCE, int template_id, HWND owner, DLGPROC proc) {
  // A stack object suffices because the backend runs the dialog to its end before returning; the
  // handle must not be kept afterwards.
  WinWindow dlg;
  dlg.dlgproc = proc;
  dlg.dialog_id = template_id;
  return Backend->DialogBox(&dlg, owner);
}

bool EndDialog(HWND hdlg, int result) {
  Backend->EndDialog(hdlg, result);
  return true;
}

void SetDlgItemText(HWND hdlg, int id, const char *text) { Backend->SetDlgItemText(hdlg, id, text); }

int GetDlgItemText(HWND hdlg, int id, char *buf, int max) {
  if (!buf || max <= 0) return 0;
  return Backend->GetDlgItemText(hdlg, id, buf, max);
}

void LimitDlgItemText(HWND hdlg, int id, int max) { Backend->LimitDlgItemText(hdlg, id, max); }

void CheckDlgButton(HWND hdlg, int id, bool checked) { Backend->CheckDlgButton(hdlg, id, checked); }

bool IsDlgButtonChecked(HWND hdlg, int id) { return Backend->IsDlgButtonChecked(hdlg, id); }

void GetWindowRect(HWND hwnd, RECT *r) { *r = Backend->GetWindowRect(hwnd); }

void GetClientRect(HWND hwnd, RECT *r) { *r = Backend->GetClientRect(hwnd); }

void ClientToScreen(HWND hwnd, POINT *p) { *p = Backend->ClientToScreen(hwnd, *p); }

void MoveWindow(HWND hwnd, int x, int y, int w, int h, bool) { Backend->MoveWindow(hwnd, x, y, w, h); }

int MessageBox(HWND owner, const char *text, const char *caption, unsigned type) {
  return Backend->MessageBox(owner, text, caption, type);
}

bool GetOpenFileName(OPENFILENAME *ofn) { return Backend->GetOpenFileName(ofn); }

HCURSOR LoadCursor(HINSTANCE, int id) { return id; }

HCURSOR SetCursor(HCURSOR cursor) { return Backend->SetCursor(cursor); }

// Takes the product in 64 bits, adds half the divisor to its magnitude and puts the sign back
// last: -5 * 1 / 2 becomes (5 + 1) / 2 = 3, so -3. A zero divisor gives -1.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  long long p = (long long)a * b;
  long long half = (c < 0 ? -c : c) / 2;
  bool negative = (p < 0) != (c < 0);
  long long q = ((p < 0 ? -p : p) + half) / (c < 0 ? -c : c);
  return (int)(negative ? -q : q);
}
