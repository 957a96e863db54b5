// The event script: parsed once into one queue; the keyboard and the mouse
// take their input from its head.
//
// Syntax notes beyond the line table: a line whose first word begins with
// "#" is a comment, and so is everything from a word beginning with "#"
// after a line's arguments, except that the key name of a "key" line is
// taken as it is ("key #" is the # key) and a "type" line's text runs to
// the end of the line.
#include "platform/events.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/keycodes.h"
#include "platform/screen.h"
#include "platform/fatal.h"

namespace {

// Turns a text script into a queue of events and feeds them, in script order, to the keyboard and
// mouse polls. The script is loaded on first use, and a line that cannot be parsed ends the
// program with its number. The polls first run the shift, wheel, wait and shot events at the head,
// which leaves a key, mouse or idle event there, or an empty queue. Both kinds of poll share that
// one head, so a key not yet read holds back the mouse events behind it.
enum EventKind { EV_KEY, EV_SHIFT, EV_MOUSE, EV_IDLE, EV_SHOT, EV_WHEEL, EV_WAIT };

struct Event {
  EventKind kind;
  uint16_t key = 0;   // EV_KEY: the key word
  uint16_t bits = 0;  // EV_KEY: modifiers held; EV_SHIFT: the new state
  int x = 0, y = 0, buttons = 0;
  // Also the notches of an EV_WHEEL and the milliseconds of an EV_WAIT.
  int count = 0;     // EV_IDLE: polls left
  std::string path;  // EV_SHOT
};

struct Script {
  bool loaded = false;
  // Whether input comes from the script. It is true even with an empty queue when the backend has
  // no other input, as in headless runs.
  bool active = false;
  std::string name;
  std::deque<Event> queue;
  uint16_t shift_state = 0;
  // A mouse event a key wait passed over, for the next mouse poll.
  bool mouse_pending = false;
  int wheel = 0;  // notches of wheel lines not yet taken
  int mouse_x = 0, mouse_y = 0, mouse_buttons = 0;
  uint16_t last_key_shifts = 0;
};

Script script;

// ParseLine carries on after its checks as if they had passed, so this must never return.
[[noreturn]] void ScriptError(int line, const char *what, const std::string &detail) {
  I_Error("Event script %s, line %d: %s \"%s\"", script.name.c_str(), line, what, detail.c_str());
}

std::vector<std::string> Words(const std::string &text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  std::string w;
  while (in >> w) {
    if (w[0] == '#') break;
    words.push_back(w);
  }
  return words;
}

bool ParseInt(const std::string &s, int *value) {
  char *end;
  long v = strtol(s.c_str(), &end, 10);
  // The range takes in both signed and unsigned 16-bit values: "-5" and "65535" pass, "70000" does
  // not. "12x" fails because end stops at the x, and *value is then left alone.
  if (s.empty() || *end || v < -32768 || v > 65535) return false;
  *value = (int)v;
  return true;
}

uint16_t ModifierBit(const std::string &w, bool locks) {
  if (strcasecmp(w.c_str(), "shift") == 0) return I_SHIFT_LEFT;
  if (strcasecmp(w.c_str(), "ctrl") == 0) return I_SHIFT_CTRL;
  if (strcasecmp(w.c_str(), "alt") == 0) return I_SHIFT_ALT;
  // The lock keys count only in a shift line; as a modifier in a key line they are reported as
  // unknown.
  if (locks && strcasecmp(w.c_str(), "scroll") == 0) return I_SHIFT_SCROLL;
  if (locks && strcasecmp(w.c_str(), "num") == 0) return I_SHIFT_NUM;
  if (locks && strcasecmp(w.c_str(), "caps") == 0) return I_SHIFT_CAPS;
  return 0;
}

void ParseLine(std::string line, int number) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos || line[start] == '#') return;
  size_t cmd_end = line.find_first_of(" \t", start);
  std::string cmd = line.substr(start, cmd_end == std::string::npos ? std::string::npos : cmd_end - start);
  // Only one separator is skipped, so "type" followed by two spaces and "ab" types a space before
  // the a.
  std::string rest = cmd_end == std::string::npos ? std::string() : line.substr(cmd_end + 1);
  Event e;
  if (cmd == "type") {
    for (unsigned char c : rest) {
      char name[2] = {(char)c, 0};
      e.kind = EV_KEY;
      e.key = I_KeyCodeForName(name, 0);
      if (!e.key) ScriptError(number, "no key types", name);
      script.queue.push_back(e);
    }
    return;
  }
  if (cmd == "key") {
    size_t p = rest.find_first_not_of(" \t");
    if (p == std::string::npos) ScriptError(number, "a key line needs a key name", line);
    size_t q = rest.find_first_of(" \t", p);
    std::string name = rest.substr(p, q == std::string::npos ? std::string::npos : q - p);
    uint16_t mods = 0;
    if (q != std::string::npos)
      for (const auto &w : Words(rest.substr(q))) {
        uint16_t bit = ModifierBit(w, false);
        if (!bit) ScriptError(number, "unknown modifier", w);
        mods |= bit;
      }
    e.kind = EV_KEY;
    e.key = I_KeyCodeForName(name.c_str(), mods);
    // The modifiers have already shaped the key word; they are kept as well so that the shift
    // state can report them with this key.
    e.bits = mods;
    if (!e.key) ScriptError(number, "unknown key", name);
    script.queue.push_back(e);
    return;
  }
  std::vector<std::string> args = Words(rest);
  if (cmd == "shift") {
    e.kind = EV_SHIFT;
    // A shift line without words leaves bits at 0 and so releases everything.
    for (const auto &w : args) {
      uint16_t bit = ModifierBit(w, true);
      if (!bit) ScriptError(number, "unknown shift word", w);
      e.bits |= bit;
    }
  } else if (cmd == "mouse") {
    e.kind = EV_MOUSE;
    if (args.size() < 2 || args.size() > 3 || !ParseInt(args[0], &e.x) || !ParseInt(args[1], &e.y) ||
        (args.size() == 3 && (!ParseInt(args[2], &e.buttons) || e.buttons < 0 || e.buttons > 7)))
      ScriptError(number, "a mouse line is mouse X Y [BUTTONS]", line);
  } else if (cmd == "wheel") {
    e.kind = EV_WHEEL;
    if (args.size() != 1 || !ParseInt(args[0], &e.count)) ScriptError(number, "a wheel line is wheel N", line);
  } else if (cmd == "wait") {
    e.kind = EV_WAIT;
    // Milliseconds, up to a day: sessions of hours in a moment.
    char *end = nullptr;
    // Parsed here because ParseInt stops at 65535. With a wrong number of arguments end stays
    // null, so the size test below must come before *end is read.
    long ms = args.size() == 1 ? strtol(args[0].c_str(), &end, 10) : -1;
    if (args.size() != 1 || args[0].empty() || *end || ms < 0 || ms > 86400000L)
      ScriptError(number, "a wait line is wait MS", line);
    e.count = (int)ms;
  } else if (cmd == "idle") {
    e.kind = EV_IDLE;
    if (args.size() != 1 || !ParseInt(args[0], &e.count) || e.count < 0)
      ScriptError(number, "an idle line is idle N", line);
    // Queued with 0 it would still use up one poll, as the count is lowered before it is tested.
    if (e.count == 0) return;
  } else if (cmd == "shot") {
    e.kind = EV_SHOT;
    if (args.size() != 1) ScriptError(number, "a shot line is shot FILE.png", line);
    e.path = args[0];
  } else {
    ScriptError(number, "unknown event", cmd);
  }
  script.queue.push_back(e);
}

void ParseText(const std::string &text) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) ParseLine(line, ++number);
}

void EnsureLoaded() {
  if (!script.loaded) I_LoadScript();
}

// Runs the events at the head that take no poll: shift changes and shots.
void RunInstantEvents() {
  EnsureLoaded();
  while (!script.queue.empty()) {
    Event &e = script.queue.front();
    if (e.kind == EV_SHIFT) {
      script.shift_state = e.bits;
    } else if (e.kind == EV_WHEEL) {
      script.wheel += e.count;
    } else if (e.kind == EV_WAIT) {
      // The virtual clock moves on at once; a real one runs by itself.
      if (I_Backend().virtual_clock) I_Delay(e.count);
    } else if (e.kind == EV_SHOT) {
      // A shot that fails is only reported; the event is removed all the same and the script goes
      // on.
      if (!I_WriteShot(e.path.c_str()))
        fprintf(stderr, "Event script %s: could not write the shot %s\n", script.name.c_str(), e.path.c_str());
    } else {
      return;
    }
    script.queue.pop_front();
  }
}

}  // namespace

void I_LoadScript() {
  script = Script();
  script.loaded = true;
  const char *path = getenv("ZEL_EVENTS");
  if (path && *path) {
    script.active = true;
    script.name = path;
    FILE *f = fopen(path, "rb");
    if (!f) I_Error("Cannot open the event script %s", path);
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    fclose(f);
    ParseText(text);
  } else {
    script.active = I_Backend().scripted_input;
    script.name = "(none)";
  }
}

void I_LoadScriptText(const char *text, const char *name) {
  script = Script();
  // Marking it loaded keeps EnsureLoaded from replacing this text with the script ZEL_EVENTS
  // names.
  script.loaded = true;
  script.active = true;
  script.name = name ? name : "(text)";
  ParseText(text ? text : "");
}

bool I_ScriptActive() {
  EnsureLoaded();
  return script.active;
}

bool I_ScriptEnded() {
  EnsureLoaded();
  if (!script.active) return false;
  // Events that need no poll are run first, so a script ending in a shot counts as ended once the
  // shot is taken.
  RunInstantEvents();
  return script.queue.empty();
}

const char *I_ScriptName() {
  EnsureLoaded();
  return script.name.c_str();
}

uint16_t I_ScriptTestKey() {
  RunInstantEvents();
  if (script.queue.empty()) return 0;
  Event &e = script.queue.front();
  if (e.kind == EV_KEY) return e.key;
  // After "idle 3" the count goes 2, 1, 0 over three calls, each returning 0; the fourth sees the
  // next event. A key is returned without being removed.
  if (e.kind == EV_IDLE && --e.count <= 0) script.queue.pop_front();
  return 0;
}

uint16_t I_ScriptPeekKey() {
  RunInstantEvents();
  if (script.queue.empty() || script.queue.front().kind != EV_KEY) return 0;
  return script.queue.front().key;
}

uint16_t I_ScriptKeyShifts() { return script.last_key_shifts; }

uint16_t I_ScriptGetKey() {
  for (;;) {
    RunInstantEvents();
    if (script.queue.empty()) return 0;
    Event e = script.queue.front();
    script.queue.pop_front();
    if (e.kind == EV_KEY) {
      // Saved now because the event has left the queue, and a later I_ScriptShiftState no longer
      // sees its modifiers.
      script.last_key_shifts = (uint16_t)(script.shift_state | e.bits);
      return e.key;
    }
    if (e.kind == EV_MOUSE) {
      // Waiting for a key drops idle events outright but remembers the pointer. Of several mouse
      // events passed over, the last one wins.
      script.mouse_pending = true;
      script.mouse_x = e.x, script.mouse_y = e.y, script.mouse_buttons = e.buttons;
    }
  }
}

uint16_t I_ScriptShiftState() {
  RunInstantEvents();
  uint16_t state = script.shift_state;
  // The modifiers of a key still waiting count as held, so a caller may look at the shift state
  // before reading the key.
  if (!script.queue.empty() && script.queue.front().kind == EV_KEY) state |= script.queue.front().bits;
  return state;
}

int I_ScriptTakeWheel() {
  RunInstantEvents();
  int n = script.wheel;
  script.wheel = 0;
  return n;
}

bool I_ScriptPollMouse(int *x, int *y, int *buttons) {
  RunInstantEvents();
  // A remembered mouse event came earlier in the script than the head, so it is delivered first.
  if (script.mouse_pending) {
    script.mouse_pending = false;
    *x = script.mouse_x, *y = script.mouse_y, *buttons = script.mouse_buttons;
    return true;
  }
  if (script.queue.empty()) return false;
  Event &e = script.queue.front();
  if (e.kind == EV_MOUSE) {
    *x = e.x, *y = e.y, *buttons = e.buttons;
    script.queue.pop_front();
    return true;
  }
  // Key tests and mouse polls draw on the same count: one of each uses up "idle 2".
  if (e.kind == EV_IDLE && --e.count <= 0) script.queue.pop_front();
  return false;
}
