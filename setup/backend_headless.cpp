// The headless backend: windows and dialogs kept as records, their content
// written out as they open and change, the user's part read from a script.
#include <strings.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "backends.h"
#include "files.h"
#include "resources.h"

namespace {

// One control as the program and the script see it. The limit holds until LimitDlgItemText
// replaces it and applies to text typed by the script.
struct Control {
  ControlKind kind;
  int id;
  std::string text;
  bool checked = false;
  int limit = 0x7FFF;
  RECT px;
};

// A local of DialogBox, reached through hdlg->impl while that call runs and not after it.
struct Dialog {
  const DialogTemplate *t = nullptr;
  std::vector<Control> controls;
  RECT rect = {0, 0, 0, 0};
  bool ended = false;
  int result = 0;
};

struct MainWin {
  std::string title;
  const Menu *menu = nullptr;
  bool shown = false;
};

// These words go into the written record, so changing one changes the output for every dialog with
// such a control.
const char *KindName(ControlKind k) {
  switch (k) {
    case CTL_DEFPUSHBUTTON: return "defbutton";
    case CTL_PUSHBUTTON: return "button";
    case CTL_LTEXT: return "ltext";
    case CTL_RTEXT: return "rtext";
    case CTL_CTEXT: return "ctext";
    case CTL_EDITTEXT: return "edit";
    case CTL_GROUPBOX: return "group";
    case CTL_CHECKBOX: return "check";
    case CTL_FRAME: return "frame";
  }
  return "?";
}

const char *IconName(unsigned type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONQUESTION: return "question";
    case MB_ICONEXCLAMATION: return "warning";
    case MB_ICONINFORMATION: return "information";
  }
  return "none";
}

// Drops the "&" marks, so that a script can write "File" for an entry stored as "&File".
std::string MenuText(const char *text) {
  std::string s;
  for (const char *p = text; *p; p++)
    if (*p != '&') s += *p;
  return s;
}

class HeadlessBackend : public WinBackend {
 public:
  // Reads the whole script before any window opens. An unreadable file ends the program with
  // status 3; with no script, the first call that needs an answer ends it in Next.
  HeadlessBackend(const char *script, FILE *out) : script_(script ? script : "(none)"), out_(out) {
    if (script && script[0]) {
      std::ifstream in(script);
      if (!in) {
        fprintf(stderr, "setup: cannot read the script %s\n", script);
        exit(3);
      }
      std::string line;
      int number = 0;
      while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in an error message is the line's place
        // in the file.
        number++;
        // Blanks at the end of a line are not seen, so they are not kept.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        size_t b = line.find_first_not_of(" \t");
        // Such lines are dropped here, so Next hands out only real answers.
        if (b == std::string::npos || line[b] == '#') continue;
        line = line.substr(b);
        // The "fail" lines are settings, not answers: they take effect wherever they stand in the
        // script and are not kept in the sequence.
        if (line == "fail RegisterClass") {
          fail_register_ = true;
        } else if (line == "fail CreateWindow") {
          fail_create_ = true;
        } else {
          lines_.push_back({number, line});
        }
      }
    }
  }

  bool RegisterClass(const WNDCLASS &wc) override {
    // Plays the failure the script asked for, so the caller's error path can be run.
    if (fail_register_) {
      Say("class %s cannot be registered", wc.lpszClassName);
      return false;
    }
    return true;
  }

  void UnregisterClass(const char *) override {}

  bool CreateWindow(HWND hwnd, const char *title, unsigned) override {
    if (fail_create_) {
      Say("window \"%s\" cannot be created", title);
      return false;
    }
    MainWin *w = new MainWin;
    w->title = title;
    w->menu = FindMenu(hwnd->menu);
    hwnd->impl = w;
    main_ = hwnd;
    // The entries are recorded as stored, with their "&" marks, while menu commands are recorded
    // without them.
    std::string items;
    if (w->menu)
      for (int i = 0; i < w->menu->count; i++) items += std::string(" \"") + w->menu->items[i].text + "\"";
    Say("window \"%s\" menu%s", title, items.c_str());
    return true;
  }

  void ShowWindow(HWND hwnd, int show) override {
    // The recorded size is the full screen whatever show is; only the word "maximized" depends on
    // it.
    Main(hwnd)->shown = true;
    Say("window shown%s %dx%d", show == SW_SHOWMAXIMIZED ? " maximized" : "", HEADLESS_SCREEN_W, HEADLESS_SCREEN_H);
  }

  void DestroyWindow(HWND hwnd) override {
    // Only the main window has a record on the heap; those of dialogs belong to DialogBox.
    if (hwnd == main_) {
      Say("window closed");
      delete Main(hwnd);
      hwnd->impl = nullptr;
      main_ = nullptr;
    }
  }

  bool GetMessage(MSG *msg) override {
    // Checked before the script is read, so a program that has asked to quit needs no further
    // line.
    if (quit_) {
      *msg = {nullptr, WM_QUIT, quit_code_, 0};
      return false;
    }
    const Line *l = Next("a command for the main window");
    // Two parts at most, so a command name with blanks stays whole: "menu Select Drive" gives
    // "menu" and "Select Drive".
    std::vector<std::string> w = Words(l->text, 2);
    if (w[0] == "menu" && w.size() == 2) {
      const Menu *m = Main(main_)->menu;
      for (int i = 0; m && i < m->count; i++) {
        // An entry can be named by its text, ignoring case and "&", or by its command number.
        if (strcasecmp(MenuText(m->items[i].text).c_str(), w[1].c_str()) == 0 || atoi(w[1].c_str()) == m->items[i].id) {
          Say("menu %s", MenuText(m->items[i].text).c_str());
          *msg = {main_, WM_COMMAND, m->items[i].id, 0};
          return true;
        }
      }
      // Fail does not return, so an unknown command never falls through to the test for "close".
      Fail(l, "the menu has no command %s", w[1].c_str());
    }
    if (w[0] == "close" && w.size() == 1) {
      Say("window close box");
      *msg = {main_, WM_CLOSE, 0, 0};
      return true;
    }
    Fail(l, "the main window waits for a command (menu or close)");
    return false;
  }

  void PostQuitMessage(int code) override {
    // No queue is needed: the next GetMessage sees the flag and delivers WM_QUIT.
    quit_ = true;
    quit_code_ = code;
  }

  // Opens the dialog, writes down its content, then plays script lines against it until the
  // procedure calls EndDialog. A number with no template returns -1.
  int DialogBox(HWND hdlg, HWND) override {
    const DialogTemplate *t = FindDialogTemplate(hdlg->dialog_id);
    if (!t) return -1;
    Dialog d;
    d.t = t;
    int w = MulDiv(t->w, HEADLESS_BASE_X, 4), h = MulDiv(t->h, HEADLESS_BASE_Y, 8);
    // The dialog starts at 0,0 and stays there unless its procedure calls MoveWindow.
    d.rect = {0, 0, w, h};
    for (int i = 0; i < t->count; i++) {
      const DialogControl &c = t->controls[i];
      Control k;
      k.kind = c.kind;
      k.id = c.id;
      k.text = c.text;
      k.px = {MulDiv(c.x, HEADLESS_BASE_X, 4), MulDiv(c.y, HEADLESS_BASE_Y, 8), MulDiv(c.x + c.w, HEADLESS_BASE_X, 4),
              MulDiv(c.y + c.h, HEADLESS_BASE_Y, 8)};
      d.controls.push_back(k);
    }
    hdlg->impl = &d;
    // Comes before the record is written, so the output shows the texts, checks and position the
    // procedure has set. It needs impl, set just above.
    hdlg->dlgproc(hdlg, WM_INITDIALOG, 0, 0);
    Say("dialog %d \"%s\" %dx%d at %d,%d", t->id, t->caption, w, h, d.rect.left, d.rect.top);
    for (const Control &c : d.controls) {
      // Plain frames and untitled group boxes carry no text worth recording.
      if (c.kind == CTL_FRAME || (c.kind == CTL_GROUPBOX && c.text.empty())) continue;
      if (c.kind == CTL_CHECKBOX)
        Say("  %s %d \"%s\" %s", KindName(c.kind), c.id, c.text.c_str(), c.checked ? "on" : "off");
      else
        Say("  %s %d \"%s\"", KindName(c.kind), c.id, c.text.c_str());
    }
    std::string what = "an answer for dialog " + std::to_string(t->id);
    while (!d.ended) {
      const Line *l = Next(what.c_str());
      // The fifth part is the rest of the line, so typed text may hold blanks: "dialog 5 text 12
      // C:\MY DIR" ends with the part "C:\MY DIR".
      std::vector<std::string> words = Words(l->text, 5);
      // A line for another dialog means the script and the program are out of step, and the run
      // stops here. After this test there are at least three words, so words[2] exists.
      if (words.size() < 3 || words[0] != "dialog" || atoi(words[1].c_str()) != t->id)
        Fail(l, "dialog %d \"%s\" is open", t->id, t->caption);
      const std::string &verb = words[2];
      if (verb == "close" && words.size() == 3) {
        Say("dialog %d close box", t->id);
        // The close box counts as Cancel. The loop goes on if the procedure does not end the
        // dialog.
        hdlg->dlgproc(hdlg, WM_COMMAND, IDCANCEL, 0);
        continue;
      }
      if (words.size() < 4) Fail(l, "%s needs a control number", verb.c_str());
      Control *c = Find(d, atoi(words[3].c_str()));
      // Fail does not return, so c is not null below.
      if (!c) Fail(l, "dialog %d has no control %s", t->id, words[3].c_str());
      if (verb == "text" && c->kind == CTL_EDITTEXT) {
        // Text after the field number, to the end of the line, as typed:
        // the field takes no more than its limit.
        std::string text = words.size() > 4 ? words[4] : "";
        // The surplus is reported and cut off: with a limit of 8, eleven characters leave the
        // first eight.
        if ((int)text.size() > c->limit) {
          Say("dialog %d field %d takes only %d of the %d characters", t->id, c->id, c->limit, (int)text.size());
          text.resize(c->limit);
        }
        // Typing and checking only change the record. The procedure is not called for them and
        // reads the values later, usually when a button is pressed.
        c->text = text;
      } else if (verb == "check" && c->kind == CTL_CHECKBOX && words.size() == 5 &&
                 (words[4] == "on" || words[4] == "off")) {
        c->checked = words[4] == "on";
      } else if (verb == "button" && words.size() == 4 && (c->kind == CTL_PUSHBUTTON || c->kind == CTL_DEFPUSHBUTTON)) {
        Say("dialog %d button %d \"%s\"", t->id, c->id, c->text.c_str());
        // This may call EndDialog, which only sets the flag that the loop tests next.
        hdlg->dlgproc(hdlg, WM_COMMAND, c->id, 0);
      } else {
        Fail(l, "cannot %s control %d of dialog %d", verb.c_str(), c->id, t->id);
      }
    }
    Say("dialog %d ends with %d", t->id, d.result);
    // The record goes away with this call, so the handle must not keep pointing to it.
    hdlg->impl = nullptr;
    return d.result;
  }

  void EndDialog(HWND hdlg, int result) override {
    Dialog &d = Dlg(hdlg);
    d.ended = true;
    d.result = result;
  }

  void SetDlgItemText(HWND hdlg, int id, const char *text) override {
    // Null text empties the control. An unknown number is ignored.
    if (Control *c = Find(Dlg(hdlg), id)) c->text = text ? text : "";
  }

  int GetDlgItemText(HWND hdlg, int id, char *buf, int max) override {
    Control *c = Find(Dlg(hdlg), id);
    std::string text = c ? c->text : "";
    // Room is kept for the terminator, so max must be at least 1. With max 5, six characters are
    // cut to four and 4 is returned.
    size_t n = text.size() < (size_t)max - 1 ? text.size() : (size_t)max - 1;
    memcpy(buf, text.data(), n);
    buf[n] = '\0';
    return (int)n;
  }

  void LimitDlgItemText(HWND hdlg, int id, int max) override {
    // Affects only what the script types afterwards; text already there or set by the program is
    // not cut.
    if (Control *c = Find(Dlg(hdlg), id)) c->limit = max;
  }

  void CheckDlgButton(HWND hdlg, int id, bool checked) override {
    if (Control *c = Find(Dlg(hdlg), id)) c->checked = checked;
  }

  bool IsDlgButtonChecked(HWND hdlg, int id) override {
    Control *c = Find(Dlg(hdlg), id);
    return c && c->checked;
  }

  RECT GetWindowRect(HWND hwnd) override {
    if (hwnd == main_) return {0, 0, HEADLESS_SCREEN_W, HEADLESS_SCREEN_H};
    return Dlg(hwnd).rect;
  }

  RECT GetClientRect(HWND hwnd) override {
    // The caption and the menu bar take their heights from the screen. ClientToScreen adds the
    // same two, so they must change together.
    if (hwnd == main_) return {0, 0, HEADLESS_SCREEN_W, HEADLESS_SCREEN_H - HEADLESS_CAPTION_H - HEADLESS_MENU_H};
    // A dialog has no border or caption here, so its client area is as large as its window.
    RECT r = Dlg(hwnd).rect;
    return {0, 0, r.right - r.left, r.bottom - r.top};
  }

  POINT ClientToScreen(HWND hwnd, POINT p) override {
    if (hwnd == main_) return {p.x, p.y + HEADLESS_CAPTION_H + HEADLESS_MENU_H};
    RECT r = Dlg(hwnd).rect;
    return {p.x + r.left, p.y + r.top};
  }

  void MoveWindow(HWND hwnd, int x, int y, int w, int h) override {
    // The main window keeps filling the screen, so a move of it is ignored.
    if (hwnd != main_) Dlg(hwnd).rect = {x, y, x + w, y + h};
  }

  // Records the box and takes its answer from the next script line, such as: box "Setup" yes.
  int MessageBox(HWND, const char *text, const char *caption, unsigned type) override {
    const char *title = caption ? caption : "Error";
    bool yesno = (type & MB_TYPEMASK) == MB_YESNO;
    Say("box \"%s\" %s %s", title, IconName(type), yesno ? "Yes No" : "OK");
    std::string body = text ? text : "";
    size_t i = 0;
    // One output line for each line of text, and one even for an empty text. For "A\nB" the ends
    // are 1 and 3; i then becomes 4, past the size of 3, and the loop stops.
    do {
      size_t end = body.find('\n', i);
      if (end == std::string::npos) end = body.size();
      Say("  | %s", body.substr(i, end - i).c_str());
      i = end + 1;
    } while (i <= body.size());
    const Line *l = Next("an answer for a message box");
    std::string quoted, rest;
    // The title must match exactly, so an answer meant for another box stops the run instead of
    // being used here.
    if (!Quoted(l->text, "box", &quoted, &rest) || quoted != title)
      Fail(l, "a message box titled \"%s\" is open", title);
    // 0 means that no button matched. "ok" counts only in an OK box, "yes" and "no" only in a
    // Yes/No box; case does not matter.
    int answer = 0;
    if (!yesno && strcasecmp(rest.c_str(), "ok") == 0) answer = IDOK;
    if (yesno && strcasecmp(rest.c_str(), "yes") == 0) answer = IDYES;
    if (yesno && strcasecmp(rest.c_str(), "no") == 0) answer = IDNO;
    if (!answer) Fail(l, "the box has no button %s", rest.c_str());
    Say("box answered %s", answer == IDOK ? "OK" : answer == IDYES ? "Yes" : "No");
    return answer;
  }

  bool GetOpenFileName(OPENFILENAME *ofn) override {
    std::string filters;
    // Walks the NUL-separated strings up to the empty one that ends the list, so descriptions and
    // patterns appear in turn.
    for (const char *f = ofn->lpstrFilter; f && *f; f += strlen(f) + 1) {
      filters += std::string(" \"") + f + "\"";
    }
    const char *title = ofn->lpstrTitle ? ofn->lpstrTitle : "Open";
    Say("file \"%s\" filter%s index %d dir \"%s\"%s%s", title, filters.c_str(), ofn->nFilterIndex,
        ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "", ofn->Flags & OFN_PATHMUSTEXIST ? " pathmustexist" : "",
        ofn->Flags & OFN_FILEMUSTEXIST ? " filemustexist" : "");
    // Each refused path uses up one script line, and the next must answer the same dialog again.
    // "cancel" ends it.
    for (;;) {
      const Line *l = Next("an answer for the open-file dialog");
      std::string quoted, path;
      if (!Quoted(l->text, "file", &quoted, &path) || quoted != title)
        Fail(l, "the open-file dialog \"%s\" is open", title);
      if (path == "cancel") {
        Say("file cancelled");
        return false;
      }
      // The dialog does not close on a file that is not there.
      if ((ofn->Flags & (OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST))) {
        int fd = OpenForReading(path);
        if (fd < 0) {
          Say("file \"%s\" not found", path.c_str());
          continue;
        }
        close(fd);
      }
      // The comparison leaves room for the terminator: a buffer of 260 takes at most 259
      // characters.
      if ((int)path.size() >= ofn->nMaxFile) {
        Say("file name does not fit the buffer of %d", ofn->nMaxFile);
        return false;
      }
      snprintf(ofn->lpstrFile, ofn->nMaxFile, "%s", path.c_str());
      if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
        // The colon counts as a separator as well, so "A:SETUP.EXE" gives "SETUP.EXE".
        size_t cut = path.find_last_of("\\/:");
        snprintf(ofn->lpstrFileTitle, ofn->nMaxFileTitle, "%s",
                 path.c_str() + (cut == std::string::npos ? 0 : cut + 1));
      }
      Say("file chosen \"%s\"", path.c_str());
      return true;
    }
  }

  HCURSOR SetCursor(HCURSOR cursor) override {
    HCURSOR old = cursor_;
    // Setting the cursor that is already there leaves no line in the output.
    if (cursor != cursor_) Say("cursor %s", cursor == IDC_WAIT ? "wait" : "arrow");
    cursor_ = cursor;
    return old;
  }

 private:
  // A script line with its place in the file, which Fail prints.
  struct Line {
    int number;
    std::string text;
  };

  std::string script_;
  FILE *out_;
  std::vector<Line> lines_;
  size_t next_ = 0;
  bool fail_register_ = false, fail_create_ = false;
  bool quit_ = false;
  int quit_code_ = 0;
  HWND main_ = nullptr;
  HCURSOR cursor_ = IDC_ARROW;

  // Writes one line of the record and flushes it, so the output is complete up to the last event
  // even if the program stops abruptly. The format positions count the hidden this as argument 1.
  void Say(const char *format, ...) __attribute__((format(printf, 2, 3))) {
    va_list ap;
    va_start(ap, format);
    vfprintf(out_, format, ap);
    va_end(ap);
    fputc('\n', out_);
    fflush(out_);
  }

  // Ends the program with status 3 after naming the script line that does not fit. Callers rely on
  // it not returning and go on without a check of their own.
  [[noreturn]] void Fail(const Line *l, const char *format, ...) __attribute__((format(printf, 3, 4))) {
    fflush(out_);
    fprintf(stderr, "setup: %s line %d: \"%s\": ", script_.c_str(), l->number, l->text.c_str());
    va_list ap;
    va_start(ap, format);
    vfprintf(stderr, format, ap);
    va_end(ap);
    fputc('\n', stderr);
    exit(3);
  }

  const Line *Next(const char *awaited) {
    // A script that runs out is an error, since nobody else could give the awaited answer.
    if (next_ >= lines_.size()) {
      fflush(out_);
      fprintf(stderr, "setup: the script %s ended while %s was awaited\n", script_.c_str(), awaited);
      exit(3);
    }
    // The pointer stays valid because lines_ does not change after the constructor. Each line is
    // handed out once.
    return &lines_[next_++];
  }

  // The first max - 1 words, then the rest of the line as the last.
  static std::vector<std::string> Words(const std::string &text, size_t max) {
    std::vector<std::string> words;
    size_t i = 0;
    // Stops one word short of max. For "dialog 1 text 5  A" with max 5, i ends on the first blank
    // after "5"; skipping that one leaves " A" as the last part, with its second blank kept.
    while (i < text.size() && words.size() + 1 < max) {
      while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) i++;
      if (i >= text.size()) break;
      size_t end = text.find_first_of(" \t", i);
      if (end == std::string::npos) end = text.size();
      words.push_back(text.substr(i, end - i));
      i = end;
    }
    if (i < text.size()) {
      // One blank separates the last word; the rest stays as it is.
      if (text[i] == ' ' || text[i] == '\t') i++;
      if (i <= text.size() && words.size() + 1 == max) words.push_back(text.substr(i));
    }
    // The callers read the first word without looking at the size, so there must be one.
    if (words.empty()) words.push_back("");
    return words;
  }

  // Parses KEYWORD "QUOTED" REST.
  static bool Quoted(const std::string &text, const char *keyword, std::string *quoted, std::string *rest) {
    size_t k = strlen(keyword);
    // The shortest match is the keyword, a blank and two quotes, hence k + 3. The size test comes
    // before the indexing, which would otherwise run past a short line.
    if (text.compare(0, k, keyword) != 0 || text.size() < k + 3 || text[k] != ' ' || text[k + 1] != '"') return false;
    // The first quote after the opening one ends the title, so a title that contains a quote
    // cannot be matched.
    size_t close = text.find('"', k + 2);
    if (close == std::string::npos) return false;
    *quoted = text.substr(k + 2, close - k - 2);
    // For: box "Setup" yes, the rest is "yes". Blanks inside the rest stay, so a path may contain
    // them.
    size_t r = text.find_first_not_of(" \t", close + 1);
    *rest = r == std::string::npos ? "" : text.substr(r);
    while (!rest->empty() && (rest->back() == ' ' || rest->back() == '\t')) rest->pop_back();
    return true;
  }

  static MainWin *Main(HWND hwnd) { return static_cast<MainWin *>(hwnd->impl); }
  static Dialog &Dlg(HWND hwnd) { return *static_cast<Dialog *>(hwnd->impl); }
  static Control *Find(Dialog &d, int id) {
    for (Control &c : d.controls)
      if (c.id == id && id != IDC_STATIC) return &c;
    return nullptr;
  }
};

}  // namespace

// The stream remains the caller's: the backend writes to it and flushes it but does not close it.
WinBackend *NewHeadlessBackend(const char *script_path, FILE *out) { return new HeadlessBackend(script_path, out); }
