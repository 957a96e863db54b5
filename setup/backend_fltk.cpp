// The FLTK backend: the main window with its menu bar, the dialogs built
// from their templates, message boxes and the file chooser, in a real X
// window.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "backends.h"
#include "drives.h"
#include "resources.h"

namespace {

// 8 points at 96 dots per inch.
const int kFontSize = 11;
// The bar covers this much of the top of the main window, so GetClientRect and ClientToScreen must
// allow for the same height.
const int kMenuHeight = 25;

// Text drawn as it stands: no "@" symbols, no "&" underlines.
class TextBox : public Fl_Widget {
 public:
  TextBox(int x, int y, int w, int h, Fl_Align align) : Fl_Widget(x, y, w, h), align_(align) {}
  void text(const std::string &t) {
    text_ = t;
    redraw();
  }
  const std::string &text() const { return text_; }
  void draw() override {
    // Without the clip, text longer than the widget would run over its neighbours.
    fl_push_clip(x(), y(), w(), h());
    fl_font(FL_HELVETICA, kFontSize);
    fl_color(FL_FOREGROUND_COLOR);
    // The last argument turns off "@" symbols. MessageBox measures its text with the same setting,
    // so both agree on the width.
    fl_draw(text_.c_str(), x(), y(), w(), h(), align_, nullptr, 0);
    fl_pop_clip();
  }

 private:
  std::string text_;
  Fl_Align align_;
};

// A frame with its title set into the top line.
class GroupFrame : public Fl_Widget {
 public:
  GroupFrame(int x, int y, int w, int h, const char *title) : Fl_Widget(x, y, w, h), title_(title) {}
  void draw() override {
    fl_font(FL_HELVETICA, kFontSize);
    // The frame starts half a line down, so its top edge runs through the middle of the title. At
    // a line height of 14 it begins 7 pixels below y().
    int half = fl_height() / 2;
    fl_draw_box(FL_ENGRAVED_FRAME, x(), y() + half, w(), h() - half, FL_BACKGROUND_COLOR);
    if (!title_.empty()) {
      // The background patch wipes out the frame line behind the title. It starts at x() + 6 and
      // the text at x() + 8, so the 4 extra pixels leave 2 on each side.
      int tw = (int)fl_width(title_.c_str()) + 4;
      fl_color(FL_BACKGROUND_COLOR);
      fl_rectf(x() + 6, y(), tw, fl_height());
      fl_color(FL_FOREGROUND_COLOR);
      fl_draw(title_.c_str(), x() + 8, y() + fl_height() - fl_descent());
    }
  }

 private:
  std::string title_;
};

// A push button that Enter presses, with the dark outline of a default.
class DefaultButton : public Fl_Button {
 public:
  DefaultButton(int x, int y, int w, int h) : Fl_Button(x, y, w, h) { shortcut(FL_Enter); }
  void draw() override {
    // The outline goes on after the normal button, which would otherwise paint over it.
    Fl_Button::draw();
    fl_color(FL_BLACK);
    fl_rect(x(), y(), w(), h());
  }
};

class MessageIcon : public Fl_Widget {
 public:
  // Only the icon bits are kept, so draw() can compare them directly. A type that is neither
  // question nor exclamation gets the blue "i".
  MessageIcon(int x, int y, unsigned type) : Fl_Widget(x, y, 32, 32), type_(type & MB_ICONMASK) {}
  void draw() override {
    const char *glyph = type_ == MB_ICONQUESTION ? "?" : type_ == MB_ICONEXCLAMATION ? "!" : "i";
    Fl_Color fill = type_ == MB_ICONEXCLAMATION ? FL_YELLOW : FL_BLUE;
    fl_color(fill);
    fl_pie(x(), y(), w(), h(), 0, 360);
    fl_color(FL_BLACK);
    fl_arc(x(), y(), w(), h(), 0, 360);
    fl_color(type_ == MB_ICONEXCLAMATION ? FL_BLACK : FL_WHITE);
    fl_font(FL_HELVETICA_BOLD, 22);
    fl_draw(glyph, x(), y(), w(), h(), FL_ALIGN_CENTER, nullptr, 0);
  }

 private:
  unsigned type_;
};

// Owned through hwnd->impl from CreateWindow to DestroyWindow, which deletes it.
struct MainWin {
  Fl_Double_Window *win = nullptr;
};

// Ties a template's control number to its widget. The kind decides which static_cast is valid; the
// window owns the widget.
struct DialogControlWidget {
  int id;
  ControlKind kind;
  Fl_Widget *widget;
};

// Lives on the stack of DialogBox. hdlg->impl points here only while that call runs, so the dialog
// item methods work only in that time.
struct DialogState {
  Fl_Double_Window *win = nullptr;
  std::vector<DialogControlWidget> controls;
  HWND hdlg = nullptr;
  bool ended = false;
  int result = 0;
};

class FltkBackend;
// Lets MenuCallback and MainCloseCallback reach the queue: their user data already carries the
// command number or the window.
FltkBackend *Self = nullptr;

class FltkBackend : public WinBackend {
 public:
  explicit FltkBackend(Display *display) {
    Self = this;
    FL_NORMAL_SIZE = kFontSize;
    // The display must be open before fl_font and fl_width below, which measure with a real font.
    fl_open_display(display);
    // Dialog base units from the font, as Windows takes them: the average
    // width of the letters (rounded) and the line height.
    fl_font(FL_HELVETICA, kFontSize);
    // The string has 52 letters, so letters / 26 is twice the average width, and adding 1 before
    // halving rounds it. A total of 338 gives 13, then 14 / 2 = 7, for an average of 6.5.
    int letters = (int)(fl_width("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") + 0.5);
    base_x_ = (letters / 26 + 1) / 2;
    base_y_ = fl_height();
  }

  // FLTK has no window classes, so there is nothing to register and nothing to undo later.
  bool RegisterClass(const WNDCLASS &) override { return true; }
  void UnregisterClass(const char *) override {}

  bool CreateWindow(HWND hwnd, const char *title, unsigned) override {
    MainWin *m = new MainWin;
    int W = 640, H = 480;
    // The constructor makes the window the current group, so the menu bar and the box made below
    // become its children until end() is called.
    m->win = new Fl_Double_Window(W, H);
    m->win->copy_label(title);
    m->win->color(FL_BACKGROUND2_COLOR);
    Fl_Menu_Bar *bar = new Fl_Menu_Bar(0, 0, W, kMenuHeight);
    bar->textsize(kFontSize);
    if (const Menu *menu = FindMenu(hwnd->menu)) {
      for (int i = 0; i < menu->count; i++) {
        const char *amp = strchr(menu->items[i].text, '&');
        // The letter after "&" becomes the Alt shortcut: "&File" gives Alt+f. An entry with no
        // "&", or with one at its very end, gets no shortcut.
        int key = amp && amp[1] ? FL_ALT + tolower((unsigned char)amp[1]) : 0;
        // The command number travels inside the callback pointer, and MenuCallback turns it back
        // into an int.
        bar->add(menu->items[i].text, key, MenuCallback, (void *)(intptr_t)menu->items[i].id);
      }
    }
    Fl_Box *client = new Fl_Box(0, kMenuHeight, W, H - kMenuHeight);
    // The empty box below the bar takes up changes in height, so the bar keeps its own.
    m->win->resizable(client);
    m->win->end();
    // Replaces FLTK's default, which would hide the window at once. The close box now queues
    // WM_CLOSE and leaves the decision to the program.
    m->win->callback(MainCloseCallback, hwnd);
    hwnd->impl = m;
    main_ = hwnd;
    return true;
  }

  void ShowWindow(HWND hwnd, int show) override {
    MainWin *m = Main(hwnd);
    // Other show values leave the window at its present size. The work area leaves out the space
    // that desktop panels reserve.
    if (show == SW_SHOWMAXIMIZED) {
      int X, Y, W, H;
      Fl::screen_work_area(X, Y, W, H);
      m->win->resize(X, Y, W, H);
    }
    m->win->show();
  }

  void DestroyWindow(HWND hwnd) override {
    if (MainWin *m = Main(hwnd)) {
      m->win->hide();
      // delete_widget puts off the deletion until FLTK is back in its event loop, so this may run
      // from inside a callback of the window. The children go with it.
      Fl::delete_widget(m->win);
      delete m;
      // With impl cleared, a second call finds no window and does nothing.
      hwnd->impl = nullptr;
    }
    if (hwnd == main_) main_ = nullptr;
  }

  bool GetMessage(MSG *msg) override {
    while (queue_.empty()) Fl::wait();
    *msg = queue_.front();
    queue_.pop_front();
    return msg->message != WM_QUIT;
  }

  void PostQuitMessage(int code) override { queue_.push_back({nullptr, WM_QUIT, code, 0}); }

  // Runs a dialog from its template until its procedure calls EndDialog, then returns the result
  // given there. A dialog number with no template returns -1.
  int DialogBox(HWND hdlg, HWND) override {
    const DialogTemplate *t = FindDialogTemplate(hdlg->dialog_id);
    if (!t) return -1;
    DialogState d;
    d.hdlg = hdlg;
    // Being the current group, the window adopts the widgets that Build creates until end().
    d.win = new Fl_Double_Window(X(t->w), Y(t->h));
    d.win->copy_label(t->caption);
    for (int i = 0; i < t->count; i++)
      d.controls.push_back({t->controls[i].id, t->controls[i].kind, Build(t->controls[i], hdlg)});
    d.win->end();
    d.win->set_modal();
    d.win->callback(DialogCloseCallback, hdlg);
    // This must be set before the procedure is called, because the dialog item methods find their
    // controls through impl.
    hdlg->impl = &d;
    // The procedure fills in and places the dialog before it is shown. If it ends the dialog
    // already here, the wait loop below does not run.
    hdlg->dlgproc(hdlg, WM_INITDIALOG, 0, 0);
    d.win->show();
    while (!d.ended) Fl::wait();
    d.win->hide();
    Fl::delete_widget(d.win);
    // The state is a local of this call, so the pointer to it must not outlive the return.
    hdlg->impl = nullptr;
    return d.result;
  }

  // Only marks the dialog as ended. The window stays until the procedure returns and the loop in
  // DialogBox sees the flag, so the procedure may still read controls after this call.
  void EndDialog(HWND hdlg, int result) override {
    DialogState &d = Dlg(hdlg);
    d.ended = true;
    d.result = result;
  }

  void SetDlgItemText(HWND hdlg, int id, const char *text) override {
    // Find returns null for an unknown number and for IDC_STATIC, and the call is then ignored.
    DialogControlWidget *c = Find(hdlg, id);
    if (!c) return;
    if (c->kind == CTL_EDITTEXT)
      static_cast<Fl_Input *>(c->widget)->value(text);
    else if (TextBox *b = dynamic_cast<TextBox *>(c->widget))
      b->text(text);
    else
      c->widget->copy_label(text);
  }

  int GetDlgItemText(HWND hdlg, int id, char *buf, int max) override {
    DialogControlWidget *c = Find(hdlg, id);
    std::string text;
    if (c && c->kind == CTL_EDITTEXT)
      text = static_cast<Fl_Input *>(c->widget)->value();
    else if (c && dynamic_cast<TextBox *>(c->widget))
      text = static_cast<TextBox *>(c->widget)->text();
    else if (c && c->widget->label())
      text = c->widget->label();
    // One byte is kept for the terminator, so max must be at least 1. With max 5 the six
    // characters of "C:\DOS" are cut to "C:\D" and 4 is returned. A control that is not found
    // gives an empty string.
    size_t n = text.size() < (size_t)max - 1 ? text.size() : (size_t)max - 1;
    memcpy(buf, text.data(), n);
    buf[n] = '\0';
    return (int)n;
  }

  void LimitDlgItemText(HWND hdlg, int id, int max) override {
    DialogControlWidget *c = Find(hdlg, id);
    if (c && c->kind == CTL_EDITTEXT) static_cast<Fl_Input *>(c->widget)->maximum_size(max);
  }

  void CheckDlgButton(HWND hdlg, int id, bool checked) override {
    DialogControlWidget *c = Find(hdlg, id);
    // The kind is tested before the cast, as the widget would otherwise be treated as a class it
    // is not.
    if (c && c->kind == CTL_CHECKBOX) static_cast<Fl_Check_Button *>(c->widget)->value(checked ? 1 : 0);
  }

  bool IsDlgButtonChecked(HWND hdlg, int id) override {
    DialogControlWidget *c = Find(hdlg, id);
    return c && c->kind == CTL_CHECKBOX && static_cast<Fl_Check_Button *>(c->widget)->value() != 0;
  }

  RECT GetWindowRect(HWND hwnd) override {
    Fl_Window *w = WindowOf(hwnd);
    return {w->x(), w->y(), w->x() + w->w(), w->y() + w->h()};
  }

  RECT GetClientRect(HWND hwnd) override {
    Fl_Window *w = WindowOf(hwnd);
    // The client area starts under the menu bar, which is part of the FLTK window. At 640 by 480
    // the main window reports 640 by 455; dialogs have no bar.
    int top = hwnd == main_ ? kMenuHeight : 0;
    return {0, 0, w->w(), w->h() - top};
  }

  POINT ClientToScreen(HWND hwnd, POINT p) override {
    Fl_Window *w = WindowOf(hwnd);
    int top = hwnd == main_ ? kMenuHeight : 0;
    // Uses the same origin as GetClientRect: client point 0,0 of the main window lies 25 pixels
    // below the top of the FLTK window.
    return {w->x() + p.x, w->y() + top + p.y};
  }

  void MoveWindow(HWND hwnd, int x, int y, int w, int h) override { WindowOf(hwnd)->resize(x, y, w, h); }

  // Builds a modal box sized to its text and waits for an answer. The buttons and the close box
  // report by writing into the local result.
  int MessageBox(HWND, const char *text, const char *caption, unsigned type) override {
    struct Choice {
      const char *label;
      int result;
    };
    static const Choice kYesNo[] = {{"&Yes", IDYES}, {"&No", IDNO}};
    static const Choice kOk[] = {{"OK", IDOK}};
    bool yesno = (type & MB_TYPEMASK) == MB_YESNO;
    const Choice *choices = yesno ? kYesNo : kOk;
    std::vector<Choice> buttons(choices, choices + (yesno ? 2 : 1));
    fl_font(FL_HELVETICA, kFontSize);
    int tw = 0, th = 0;
    // A width of 0 on entry means no wrapping, so the text breaks only at its own newlines. The
    // font must be set first, since the measure uses the current one.
    fl_measure(text ? text : "", tw, th, 0);
    const int pad = 12, icon = 32, bw = 75, bh = 23, gap = 8;
    int body_h = th > icon ? th : icon;
    int buttons_w = (int)buttons.size() * bw + ((int)buttons.size() - 1) * gap;
    // Margins and icon take 68 pixels, so a text 200 wide gives a box of 268. Two buttons need 75
    // + 8 + 75 = 158, so with its margins a Yes/No box is at least 182 wide.
    int W = pad + icon + pad + tw + pad;
    if (W < buttons_w + 2 * pad) W = buttons_w + 2 * pad;
    int H = pad + body_h + pad + bh + pad;
    Fl_Double_Window *win = new Fl_Double_Window((Fl::w() - W) / 2, (Fl::h() - H) / 2, W, H);
    win->copy_label(caption ? caption : "Error");
    new MessageIcon(pad, pad, type);
    TextBox *body = new TextBox(pad + icon + pad, pad, tw + 1, body_h, FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    body->text(text ? text : "");
    // 0 stands for "not answered yet" and keeps the loop below waiting, so no button may have 0 as
    // its result.
    int result = 0;
    int bx = (W - buttons_w) / 2;
    for (size_t i = 0; i < buttons.size(); i++) {
      // The first choice is the default, so Enter means OK or Yes.
      Fl_Button *b = i == 0 ? new DefaultButton(bx, H - pad - bh, bw, bh) : new Fl_Button(bx, H - pad - bh, bw, bh);
      b->label(buttons[i].label);
      // Each button gets its own heap pair saying where to write and what. The pairs are freed
      // after the loop, as FLTK does not own user data.
      b->callback(BoxButtonCallback, new std::pair<int *, int>(&result, buttons[i].result));
      bx += bw + gap;
    }
    win->end();
    win->set_modal();
    // A box with only OK is closed by its close box or Esc as OK; Yes/No
    // waits for an answer, as Windows takes the close box away there.
    bool closable = buttons.size() == 1;
    win->callback(BoxCloseCallback, closable ? &result : nullptr);
    win->show();
    while (result == 0) Fl::wait();
    // The pairs must be freed while the buttons still exist, since only their user data points to
    // them. The icon and the text fail the cast and are passed over.
    for (int i = 0; i < win->children(); i++) {
      if (Fl_Button *b = dynamic_cast<Fl_Button *>(win->child(i)))
        delete static_cast<std::pair<int *, int> *>(b->user_data());
    }
    win->hide();
    Fl::delete_widget(win);
    return result;
  }

  // Shows the file chooser until the user picks an acceptable file or cancels, and hands the
  // choice back as a DOS path. False means cancelled or too long for the buffer.
  bool GetOpenFileName(OPENFILENAME *ofn) override {
    std::string dir = ".";
    WinPath initial;
    // The chooser works on host paths. A folder that is missing, does not parse or has no host
    // path leaves the current directory as the start.
    if (ofn->lpstrInitialDir && ParseWinPath(ofn->lpstrInitialDir, &initial) == PATH_OK) {
      std::string host = HostPathOf(initial);
      if (!host.empty()) dir = host;
    }
    // The DOS "*.*" is every file; FLTK's filters take the pattern from the
    // parentheses of each description.
    std::string filter;
    // The filter is a list of description and pattern pairs, each string ended by a NUL and the
    // list by an empty string. "Text (*.TXT)", "*.TXT", "All (*.*)", "*.*" becomes "Text (*.TXT)",
    // a tab, then "All (*)". A description with no pattern after it gets "*".
    for (const char *f = ofn->lpstrFilter; f && *f;) {
      std::string desc = f;
      f += strlen(f) + 1;
      std::string pattern = *f ? f : "*";
      if (*f) f += strlen(f) + 1;
      if (pattern == "*.*") pattern = "*";
      // The description's own parentheses are cut off, or FLTK would find two sets in one entry.
      size_t paren = desc.find(" (");
      if (paren != std::string::npos) desc.resize(paren);
      if (!filter.empty()) filter += "\t";
      filter += desc + " (" + pattern + ")";
    }
    // The chooser takes a typed name relative to the current directory, so
    // that is the folder it shows, as the Windows dialog makes it too; the
    // program's own directory comes back when the chooser closes.
    int saved_cwd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // When the change fails the directory is still the old one, so "." names the folder the
    // chooser then shows.
    if (chdir(dir.c_str()) != 0) dir = ".";
    // The destructor does the restoring, so the returns in the loop below need no code for it. If
    // the old directory could not be opened, fd is negative and nothing is done.
    struct RestoreCwd {
      int fd;
      ~RestoreCwd() {
        if (fd >= 0) {
          if (fchdir(fd) != 0) perror("setup: fchdir");
          close(fd);
        }
      }
    } restore{saved_cwd};
    Fl_File_Chooser chooser(dir.c_str(), filter.empty() ? "*" : filter.c_str(), Fl_File_Chooser::SINGLE,
                            ofn->lpstrTitle ? ofn->lpstrTitle : "Open");
    // nFilterIndex counts from 1 and the chooser from 0, so 2 selects entry 1. An index of 0 falls
    // back to the first entry.
    chooser.filter_value(ofn->nFilterIndex > 0 ? ofn->nFilterIndex - 1 : 0);
    // A refused file brings the chooser up again after its message; cancelling leaves the loop.
    for (;;) {
      chooser.show();
      while (chooser.shown()) Fl::wait();
      if (!chooser.value()) return false;
      std::string host = chooser.value();
      struct stat st;
      // A directory or device is refused just like a missing file, but only when the caller asked
      // for an existing one.
      if ((ofn->Flags & OFN_FILEMUSTEXIST) && (stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode))) {
        std::string text = host + "\nFile not found.\nPlease verify the correct filename was given.";
        MessageBox(ofn->hwndOwner, text.c_str(), ofn->lpstrTitle, MB_ICONEXCLAMATION | MB_OK);
        continue;
      }
      std::string win;
      // The caller gets DOS paths, so a host file outside the mapped drives has no name that could
      // be returned.
      if (!WinPathOfHost(host, &win)) {
        std::string text = "This file is on no drive:\n" + host;
        MessageBox(ofn->hwndOwner, text.c_str(), ofn->lpstrTitle, MB_ICONEXCLAMATION | MB_OK);
        continue;
      }
      // The comparison counts the terminator: a buffer of 260 takes at most 259 characters. A
      // longer path is given up rather than cut.
      if ((int)win.size() >= ofn->nMaxFile) return false;
      snprintf(ofn->lpstrFile, ofn->nMaxFile, "%s", win.c_str());
      if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
        // The title is what follows the last backslash: "C:\DOS\A.TXT" gives "A.TXT".
        size_t cut = win.find_last_of('\\');
        snprintf(ofn->lpstrFileTitle, ofn->nMaxFileTitle, "%s", win.c_str() + (cut == std::string::npos ? 0 : cut + 1));
      }
      return true;
    }
  }

  // Returns the previous cursor, so a caller can put it back when its work is done.
  HCURSOR SetCursor(HCURSOR cursor) override {
    HCURSOR old = cursor_;
    cursor_ = cursor;
    for (Fl_Window *w = Fl::first_window(); w; w = Fl::next_window(w))
      w->cursor(cursor == IDC_WAIT ? FL_CURSOR_WAIT : FL_CURSOR_DEFAULT);
    // Sends the change to the screen now; a long job that follows without running the event loop
    // would otherwise start under the old cursor.
    Fl::flush();
    return old;
  }

 private:
  // Also tells the two kinds of window apart: impl holds a MainWin for this handle and a
  // DialogState for a dialog.
  HWND main_ = nullptr;
  // Holds messages for the main loop only. Dialog callbacks call the dialog procedure directly and
  // do not pass through here.
  std::deque<MSG> queue_;
  int base_x_ = 6, base_y_ = 13;
  HCURSOR cursor_ = IDC_ARROW;

  // Dialog units are quarters of the base width across and eighths of the base height down. With
  // base_x_ 6, 50 units are 50 * 6 / 4 = 75 pixels.
  int X(int units) const { return MulDiv(units, base_x_, 4); }
  int Y(int units) const { return MulDiv(units, base_y_, 8); }

  Fl_Widget *Build(const DialogControl &c, HWND hdlg) {
    // The far edges are converted and the near ones subtracted, so controls that touch in dialog
    // units also touch in pixels. With base_x_ 6, a control ending at unit 10 ends at pixel 15
    // wherever it starts.
    int x = X(c.x), y = Y(c.y), w = X(c.x + c.w) - x, h = Y(c.y + c.h) - y;
    Fl_Widget *widget = nullptr;
    switch (c.kind) {
      case CTL_DEFPUSHBUTTON:
      case CTL_PUSHBUTTON: {
        Fl_Button *b = c.kind == CTL_DEFPUSHBUTTON ? new DefaultButton(x, y, w, h) : new Fl_Button(x, y, w, h);
        b->copy_label(c.text);
        b->labelsize(kFontSize);
        b->callback(ButtonCallback, hdlg);
        widget = b;
        break;
      }
      case CTL_LTEXT:
      case CTL_RTEXT:
      case CTL_CTEXT: {
        Fl_Align side = c.kind == CTL_LTEXT ? FL_ALIGN_LEFT : c.kind == CTL_RTEXT ? FL_ALIGN_RIGHT : FL_ALIGN_CENTER;
        TextBox *t = new TextBox(x, y, w, h, side | FL_ALIGN_TOP | FL_ALIGN_INSIDE);
        t->text(c.text);
        widget = t;
        break;
      }
      case CTL_EDITTEXT: {
        Fl_Input *in = new Fl_Input(x, y, w, h);
        in->textsize(kFontSize);
        in->value(c.text);
        widget = in;
        break;
      }
      case CTL_GROUPBOX: widget = new GroupFrame(x, y, w, h, c.text); break;
      case CTL_CHECKBOX: {
        Fl_Check_Button *b = new Fl_Check_Button(x, y, w, h);
        b->copy_label(c.text);
        b->labelsize(kFontSize);
        widget = b;
        break;
      }
      case CTL_FRAME: {
        Fl_Box *b = new Fl_Box(FL_ENGRAVED_FRAME, x, y, w, h, nullptr);
        widget = b;
        break;
      }
    }
    widget->user_data(hdlg);
    return widget;
  }

  static MainWin *Main(HWND hwnd) { return static_cast<MainWin *>(hwnd->impl); }
  // Valid only between the setting and clearing of impl in DialogBox; it has no null check.
  static DialogState &Dlg(HWND hwnd) { return *static_cast<DialogState *>(hwnd->impl); }
  Fl_Window *WindowOf(HWND hwnd) {
    if (hwnd == main_) return Main(hwnd)->win;
    return Dlg(hwnd).win;
  }
  DialogControlWidget *Find(HWND hdlg, int id) {
    // IDC_STATIC is the number for controls nobody addresses, and several may share it, so it
    // identifies none.
    if (id == IDC_STATIC) return nullptr;
    for (DialogControlWidget &c : Dlg(hdlg).controls)
      if (c.id == id) return &c;
    return nullptr;
  }

  static void MenuCallback(Fl_Widget *, void *data) {
    Self->queue_.push_back({Self->main_, WM_COMMAND, (int)(intptr_t)data, 0});
  }
  static void MainCloseCallback(Fl_Widget *, void *data) {
    // Esc does nothing to a main window; only its close box closes it.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    // Queued rather than handled here, so the program meets it in its own message loop, in order
    // with the menu commands.
    Self->queue_.push_back({static_cast<HWND>(data), WM_CLOSE, 0, 0});
  }
  static void ButtonCallback(Fl_Widget *w, void *data) {
    // The widget's user data is its dialog; the control number is found
    // from the widget.
    HWND hdlg = static_cast<HWND>(data);
    for (const DialogControlWidget &c : Dlg(hdlg).controls) {
      if (c.widget == w) {
        // The procedure may call EndDialog in here. The controls still exist afterwards, because
        // DialogBox takes the window down only after this callback has returned.
        hdlg->dlgproc(hdlg, WM_COMMAND, c.id, 0);
        return;
      }
    }
  }
  static void DialogCloseCallback(Fl_Widget *, void *data) {
    HWND hdlg = static_cast<HWND>(data);
    // The close box counts as Cancel. The dialog stays open unless its procedure ends it.
    hdlg->dlgproc(hdlg, WM_COMMAND, IDCANCEL, 0);
  }
  static void BoxButtonCallback(Fl_Widget *, void *data) {
    auto *choice = static_cast<std::pair<int *, int> *>(data);
    *choice->first = choice->second;
  }
  static void BoxCloseCallback(Fl_Widget *, void *data) {
    // Null user data marks a Yes/No box, where closing the window is not an answer.
    if (data) *static_cast<int *>(data) = IDOK;
  }
};

}  // namespace

WinBackend *NewFltkBackend() {
  // The connection tried here is the one FLTK keeps: closing it and
  // opening another could meet an X server that resets when its last
  // client leaves.
  Display *d = XOpenDisplay(nullptr);
  // Null tells the caller that there is no X display to use.
  if (!d) return nullptr;
  return new FltkBackend(d);
}
