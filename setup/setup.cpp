// Start-up, the main window with its menu, and the two dialogs.
#include "setup.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "ctl3d.h"
#include "drives.h"
#include "resources.h"

// The Configure dialog sets both directories, and the Install dialog and RunInstallation read
// them. Each must end in "\", because file names are appended directly.
char SourceDir[DIR_BUFFER_SIZE];
char DestDir[DIR_BUFFER_SIZE] = "C:\\Quorle\\";
bool IncludeTutorials = true;
bool IncludeSamples = true;
bool Installed = false;
HWND MainWindow = nullptr;

namespace {

const char kClassName[] = "SETUP";
const char kTitle[] = "Quorle Setup";

long MainWndProc(HWND hwnd, unsigned msg, int wparam, long lparam) {
  switch (msg) {
    case WM_PAINT: return 0;  // the background only
    case WM_DESTROY:
      // Only the main window's end may post the quit message that stops WinMain's loop; another
      // window's WM_DESTROY passes without effect.
      if (hwnd == MainWindow) {
        MainWindow = nullptr;
        PostQuitMessage(0);
      }
      return 0;
    case WM_COMMAND:
      switch (wparam) {
        case IDM_EXIT:
          // Once Installed is set the question is skipped. WM_CLOSE has no case of its own here
          // and goes on to DefWindowProc.
          if (Installed || MessageBox(hwnd, "Quorle was not installed.\nAre you sure you want to quit?", kTitle,
                                      MB_ICONQUESTION | MB_YESNO) == IDYES)
            SendMessage(hwnd, WM_CLOSE, 0, 0);
          return 0;
        case IDM_CONFIGURE: DialogBox(nullptr, IDD_CONFIGURE, hwnd, ConfigureDlgProc); return 0;
        case IDM_INSTALL: DialogBox(nullptr, IDD_INSTALL, hwnd, InstallDlgProc); return 0;
      }
      return 0;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

// Reads a directory field, adding the "\" it must end in.
void ReadDirectoryField(HWND hdlg, int id, char out[DIR_BUFFER_SIZE]) {
  // At most DIR_FIELD_MAX characters arrive, and a "\" and a NUL may follow, so DIR_BUFFER_SIZE
  // must be at least DIR_FIELD_MAX + 2. An empty field turns into "\" alone, which
  // DirectoryProblem then rejects.
  GetDlgItemText(hdlg, id, out, DIR_FIELD_MAX + 1);
  size_t n = strlen(out);
  if (n == 0 || out[n - 1] != '\\') {
    out[n] = '\\';
    out[n + 1] = '\0';
  }
}

}  // namespace

void SetDefaultSourceDir(const char *module_name) {
  const char *last = module_name ? strrchr(module_name, '\\') : nullptr;
  // n includes the "\" itself: for "Z:\cd\setup" the last one is at 5, n is 6 and "Z:\cd\" is
  // kept. A null, empty or too long name leads to "A:\".
  size_t n = last ? (size_t)(last - module_name) + 1 : 0;
  if (!last || last - module_name < 2 || n > DIR_TEXT_MAX) {
    snprintf(SourceDir, sizeof SourceDir, "A:\\");
    return;
  }
  memcpy(SourceDir, module_name, n);
  SourceDir[n] = '\0';
}

void CentreDialog(HWND hdlg) {
  RECT client, r;
  GetClientRect(MainWindow, &client);
  POINT centre = {(client.right - client.left) / 2, (client.bottom - client.top) / 2};
  // The client rectangle counts from its own corner, while MoveWindow places the dialog on the
  // screen. With a 640 x 400 client area at (0, 40) the centre is (320, 240), and a 200 x 100
  // dialog goes to (220, 190).
  ClientToScreen(MainWindow, &centre);
  GetWindowRect(hdlg, &r);
  int w = r.right - r.left, h = r.bottom - r.top;
  MoveWindow(hdlg, centre.x - w / 2, centre.y - h / 2, w, h, false);
}

const char *DirectoryProblem(const char *text) {
  WinPath p;
  // The result is a format whose "%s" the caller fills with the directory, or nullptr when the
  // path parses.
  switch (ParseWinPath(text, &p)) {
    case PATH_OK: return nullptr;
    case PATH_NOT_ABSOLUTE: return "The directory must be a full path with a drive letter:\n%s";
    case PATH_ABOVE_ROOT: return "The directory lies above the root of its drive:\n%s";
  }
  return nullptr;
}

bool ConfigureDlgProc(HWND hdlg, unsigned msg, int wparam, long) {
  switch (msg) {
    case WM_INITDIALOG:
      CentreDialog(hdlg);
      // The same limit is used when the fields are read back, so typed text is not cut there.
      LimitDlgItemText(hdlg, IDC_SOURCE, DIR_FIELD_MAX);
      LimitDlgItemText(hdlg, IDC_DESTINATION, DIR_FIELD_MAX);
      SetDlgItemText(hdlg, IDC_SOURCE, SourceDir);
      SetDlgItemText(hdlg, IDC_DESTINATION, DestDir);
      // The boxes show the choices as they stand, so that Cancel after a
      // look keeps them and OK does not turn cleared ones back on.
      CheckDlgButton(hdlg, IDC_TUTORIALS, IncludeTutorials);
      CheckDlgButton(hdlg, IDC_SAMPLES, IncludeSamples);
      return true;
    case WM_COMMAND:
      if (wparam == IDOK) {
        char source[DIR_BUFFER_SIZE], dest[DIR_BUFFER_SIZE];
        ReadDirectoryField(hdlg, IDC_SOURCE, source);
        ReadDirectoryField(hdlg, IDC_DESTINATION, dest);
        // Both local copies are checked before either global changes, so a bad destination cannot
        // leave a new source behind.
        for (const char *dir : {source, dest}) {
          if (const char *problem = DirectoryProblem(dir)) {
            char text[DIR_BUFFER_SIZE + 128];
            snprintf(text, sizeof text, problem, dir);
            MessageBox(hdlg, text, "Setup Error", MB_ICONEXCLAMATION | MB_OK);
            return true;  // the dialog stays open for a correction
          }
        }
        memcpy(SourceDir, source, sizeof SourceDir);
        memcpy(DestDir, dest, sizeof DestDir);
        IncludeTutorials = IsDlgButtonChecked(hdlg, IDC_TUTORIALS);
        IncludeSamples = IsDlgButtonChecked(hdlg, IDC_SAMPLES);
        EndDialog(hdlg, IDOK);
        return true;
      }
      if (wparam == IDCANCEL) {
        EndDialog(hdlg, IDCANCEL);
        return true;
      }
      return false;
  }
  return false;
}

bool InstallDlgProc(HWND hdlg, unsigned msg, int wparam, long) {
  switch (msg) {
    case WM_INITDIALOG: {
      CentreDialog(hdlg);
      SetDlgItemText(hdlg, IDC_SOURCE, SourceDir);
      SetDlgItemText(hdlg, IDC_DESTINATION, DestDir);
      std::string windows = std::string(WindowsDirectory()) + "\\";
      std::string system = std::string(SystemDirectory()) + "\\";
      // This control shares its number with IDC_SAMPLES, which is possible because the two belong
      // to different dialogs and the lookup is made within hdlg.
      SetDlgItemText(hdlg, IDC_WINDOWS_DIR, windows.c_str());
      SetDlgItemText(hdlg, IDC_SYSTEM_DIR, system.c_str());
      return true;
    }
    case WM_COMMAND:
      if (wparam == IDOK) {
        // The whole installation runs inside this call, while the dialog is still open to own its
        // message boxes.
        RunInstallation(hdlg);
        EndDialog(hdlg, IDOK);
        return true;
      }
      if (wparam == IDCANCEL) {
        EndDialog(hdlg, IDCANCEL);
        return true;
      }
      return false;
  }
  return false;
}

int WinMain(HINSTANCE inst, HINSTANCE prev, const char *, int show) {
  Ctl3dRegister(inst);
  Ctl3dAutoSubclass(inst);
  std::string module = ModuleFileName();
  // The name is empty when no drive holds the program's path, and the source then starts as "A:\".
  SetDefaultSourceDir(module.c_str());

  char text[128];
  // main passes nullptr for prev, so the class is registered here before CreateWindow asks for it
  // by name.
  if (!prev) {
    WNDCLASS wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_BYTEALIGNWINDOW;
    wc.lpfnWndProc = MainWndProc;
    wc.hInstance = inst;
    wc.hIcon = IDI_APPLICATION;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // Windows takes a colour index plus one here, since zero stands for no background brush.
    wc.hbrBackground = COLOR_WINDOW + 1;
    wc.lpszMenuName = kClassName;
    wc.lpszClassName = kClassName;
    if (!RegisterClass(&wc)) {
      LoadString(IDS_REGISTER_FAILED, text, sizeof text);
      MessageBox(nullptr, text, nullptr, MB_ICONEXCLAMATION | MB_OK);
      // main returns this as the exit status, of which the host keeps eight bits, so a shell sees
      // 255; a failed CreateWindow gives 2.
      return -1;
    }
  }
  MainWindow = CreateWindow(kClassName, kTitle, WS_OVERLAPPEDWINDOW | WS_CAPTION | WS_CLIPCHILDREN | WS_MAXIMIZE,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, inst);
  if (!MainWindow) {
    LoadString(IDS_CREATE_FAILED, text, sizeof text);
    MessageBox(nullptr, text, nullptr, MB_ICONEXCLAMATION | MB_OK);
    return 2;
  }
  ShowWindow(MainWindow, show);
  MSG msg = {};
  while (GetMessage(&msg)) DispatchMessage(&msg);
  UnregisterClass(kClassName, inst);
  Ctl3dUnregister(inst);
  // After the loop msg still holds the quit message, whose wParam is the 0 given to
  // PostQuitMessage.
  return msg.wParam;
}
