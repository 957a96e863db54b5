// Runs a sequence of editor commands, read from fuzzed bytes, on a level
// chosen by the input: a hand-made map, a Freedoom level, or either with
// damaged lumps. The commands go through the editor's own dispatcher (the
// boxes they open are answered from a script the input chooses), some runs
// under a heap so small that tables swap out in the middle of them. After
// every command the level's invariants are checked; at the end the level is
// saved with a rebuild, which must either succeed and give a sound tree or
// fail with its message and leave the level as it was.
//
// Input: level choice, flags (bit 0 small heap, bit 1 Expert), heap slack,
// view scale and grid; for a damaged level a patch count and five bytes per
// patch; then six bytes per command.
#include <sanitizer/lsan_interface.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bsp_check.h"
#include "edit/edit.h"
#include "edit/editrules.h"
#include "edit/editstate.h"
#include "edit/undo.h"
#include "edit_maps.h"
#include "editobj/checks.h"
#include "gfx/gfx.h"
#include "gfx/mouse.h"
#include "level/levels.h"
#include "core/memory.h"
#include "edit/editorsave.h"
#include "level/swapmem.h"
#include "nodes/nodes_progress.h"
#include "objects/objects.h"
#include "objects/selection.h"
#include "platform/events.h"
#include "platform/keyboard.h"
#include "edit/edition.h"
#include "shell/startup.h"
#include "core/zel.h"
#include "wad/wads.h"
#include "wad_builder.h"

namespace {

// --- The levels ---

const char *const kLumps[10] = {"THINGS",   "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                                "SSECTORS", "NODES",    "SECTORS",  "REJECT",   "BLOCKMAP"};

typedef std::vector<std::string> LevelLumps;  // the ten lumps' bytes

template <typename Record>
std::string Bytes(const std::vector<Record> &records) {
  return std::string(reinterpret_cast<const char *>(records.data()), records.size() * sizeof(Record));
}

LevelLumps LumpsOf(const EditMap &m) {
  LevelLumps lumps(10);
  lumps[0] = Bytes(m.things);
  lumps[1] = Bytes(m.linedefs);
  lumps[2] = Bytes(m.sidedefs);
  lumps[3] = Bytes(m.vertexes);
  lumps[7] = Bytes(m.sectors);
  return lumps;
}

int32_t Le32At(const std::string &d, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; i--) v = v << 8 | (uint8_t)d[at + i];
  return (int32_t)v;
}

// The ten lumps after a marker of a WAD file; false when they are not there.
bool ReadLevelLumps(const std::string &path, const char *marker, LevelLumps *out) {
  std::string d = ReadFileBytes(path);
  if (d.size() < 12) return false;
  int32_t count = Le32At(d, 4), dir = Le32At(d, 8);
  if (count < 0 || dir < 12 || (size_t)dir + 16 * (size_t)count > d.size()) return false;
  for (int32_t n = 0; n + 10 < count; n++) {
    if (strncmp(d.data() + dir + 16 * n + 8, marker, 8) != 0) continue;
    out->assign(10, std::string());
    for (int k = 0; k < 10; k++) {
      size_t e = dir + 16 * (n + 1 + k);
      int32_t start = Le32At(d, e), size = Le32At(d, e + 4);
      if (start < 0 || size < 0 || (size_t)start + size > d.size()) return false;
      (*out)[k] = d.substr(start, size);
    }
    return true;
  }
  return false;
}

std::vector<LevelLumps> &Levels() {
  static std::vector<LevelLumps> levels;
  return levels;
}

EditMap (*const kMaps[])() = {RoomMap,    TwoRoomsMap, RowOfThreeMap, PillarMap, TouchingSquaresMap,
                              FarRoomMap, LeftoversMap};
const size_t kHandMade = sizeof kMaps / sizeof kMaps[0];

void AddLevels() {
  for (EditMap (*make)() : kMaps) Levels().push_back(LumpsOf(make()));
  std::string freedoom = Freedoom1Path();
  if (freedoom.empty()) return;
  for (const char *marker : {"E1M1", "E1M2", "E1M8", "E2M2"}) {
    LevelLumps lumps;
    if (ReadLevelLumps(freedoom, marker, &lumps)) Levels().push_back(lumps);
  }
}

// --- The input ---

struct Input {
  const uint8_t *data;
  size_t size, pos = 0;
  uint8_t Byte() { return pos < size ? data[pos++] : 0; }
  uint16_t Word() {
    uint16_t lo = Byte();
    return uint16_t(lo | Byte() << 8);
  }
  bool Done() const { return pos >= size; }
};

// Overwrites 16-bit fields of the lumps (or cuts a lump short), as a
// damaged patch WAD may hold them.
void Damage(Input &in, LevelLumps *lumps) {
  int patches = in.Byte() % 8;
  for (int n = 0; n < patches; n++) {
    uint8_t which = in.Byte();
    uint16_t at = in.Word();
    uint16_t value = in.Word();
    std::string &lump = (*lumps)[which % 10];
    if (lump.size() < 2) continue;
    if (which & 0x80) {
      lump.resize(at % (lump.size() + 1));
    } else {
      size_t p = (at % lump.size()) & ~size_t(1);
      if (p + 1 >= lump.size()) continue;
      lump[p] = (char)(value & 0xFF);
      lump[p + 1] = (char)(value >> 8);
    }
  }
}

std::string WadOf(const LevelLumps &lumps) {
  WadBuilder wad("IWAD");
  wad.Add("E1M1");
  for (int k = 0; k < 10; k++) wad.Add(kLumps[k], lumps[k]);
  return wad.Bytes();
}

// --- The answers to the boxes ---

// The script a command reads its answers from: the given lines, then
// enough Esc keys to leave any box or menu still open; a command on a
// selection can show a notice per object (a link refused, a vertex that
// cannot be joined), so the selection adds one each.
void Answer(const std::string &lines, int selected) {
  std::string text = lines;
  for (int n = 0; n < 40 + selected; n++) text += "key Esc\n";
  I_LoadScriptText(text.c_str(), "fuzz answers");
}

// Up to eight yes/no answers from the bits of b.
std::string YesNo(uint8_t b, int count) {
  std::string s;
  for (int n = 0; n < count; n++) s += (b >> n & 1) ? "key y\n" : "key n\n";
  return s;
}

std::string TypeNumber(int value) { return "type " + std::to_string(value) + "\nkey Enter\n"; }

std::string MenuChoice(int item) {
  static const char labels[] = "123456789ABC";
  return std::string("type ") + labels[item - 1] + "\n";
}

// --- The editor's state and its commands ---

EditorState st;

void PointAt(int16_t x, int16_t y) {
  OrigX = x;
  OrigY = y;
  PointerX = ScrCenterX;
  PointerY = int16_t(ScrCenterY + 19);
}

// A map point from two bytes of the input: mostly within the level's
// bounds (and a little beyond), sometimes anywhere in the 16-bit range.
void PointFrom(uint16_t a, uint16_t b, bool anywhere) {
  if (anywhere) {
    PointAt(int16_t(a), int16_t(b));
    return;
  }
  int32_t w = int32_t(MapMaxX) - MapMinX + 257, h = int32_t(MapMaxY) - MapMinY + 257;
  if (w < 257) w = 257;
  if (h < 257) h = 257;
  PointAt(ClampToMap(MapMinX - 128 + a % w), ClampToMap(MapMinY - 128 + b % h));
}

// The object under the pointer, as the loop picks it each turn.
void PickUnderPointer() {
  int16_t picked = GetCurObject(st.EditMode, ScreenToMapX(int16_t(PointerX - 4)), ScreenToMapY(int16_t(PointerY - 4)),
                                ScreenToMapX(int16_t(PointerX + 4)), ScreenToMapY(int16_t(PointerY + 4)));
  if (picked >= 0) st.CurObject = picked;
}

void Press(uint16_t key, uint16_t shifts = 0) {
  st.key = key;
  st.altkey = shifts;
  uint8_t c = key & 0xFF;
  st.keychar = (c >= 32 && c < 127) ? (uint8_t)toupper(c) : 0;
  EditorCommand(st);
}

uint16_t Key(const char *name) { return I_KeyCodeForName(name, 0); }

// One turn of the loop while dragging: the selection (or the current object
// alone) follows the pointer.
void DragStep() {
  if (DragSelectionStep(st) < 0) st.gesture.DragObject = 0;
}

const int16_t kGrids[8] = {0, 8, 16, 32, 64, 128, 256, 0};

// What the invariant check is told about a command.
struct Command {
  const char *name;
  bool keeps_closed;
};

// Whether a linedef command would act on a one-sided linedef: one of the
// selection, else the current object (which the command selects for itself).
bool ActsOnOneSidedLineDef() {
  if (st.EditMode != KIND_LINEDEF) return false;
  ObjectsNeeded(KIND_LINEDEF, 0);
  auto OneSided = [](int16_t n) {
    return n >= 0 && n < NumLineDefs && (LineDefs[n].sidedef1 < 0 || LineDefs[n].sidedef2 < 0);
  };
  if (!st.Selected) return OneSided(st.CurObject);
  for (SelectionList *s = st.Selected; s; s = s->next)
    if (OneSided(s->objnum)) return true;
  return false;
}

// Runs one command from six bytes; returns what it was.
Command RunCommand(Input &in) {
  uint8_t op = in.Byte(), a = in.Byte(), b = in.Byte(), c = in.Byte(), d = in.Byte(), e = in.Byte();
  uint16_t ab = uint16_t(a | b << 8), cd = uint16_t(c | d << 8);
  const bool points = st.EditMode == KIND_THING || st.EditMode == KIND_VERTEX;
  const int selected = SelectionLength(st.Selected);
  auto Answer = [selected](const std::string &lines) { ::Answer(lines, selected); };
  Answer("");
  switch (op % 18) {
    case 0: {  // a mode key
      static const char *const keys[6] = {"T", "L", "V", "S", "Tab", "Tab"};
      uint16_t key = (a % 6) == 5 ? I_KEY_SHIFT_TAB : Key(keys[a % 6]);
      Press(key);
      return {"mode", true};
    }
    case 1:  // the pointer moves; the loop picks the object under it
      PointFrom(ab, cd, e & 1);
      PickUnderPointer();
      return {"point", true};
    case 2: {  // the current object by number, as N, P and J reach it
      int16_t max = GetMaxObjectNum(st.EditMode);
      st.CurObject = max < 0 || (e & 1) ? int16_t(-1) : int16_t(ab % (max + 1));
      return {"pick", true};
    }
    case 3:  // M: the current object in or out of the selection
      Press(Key("M"));
      return {"mark", true};
    case 4:  // Shift+M here, M there: a box selection
      PointFrom(ab, cd, false);
      Press(Key("M"), I_SHIFT_LEFT);
      PointFrom(uint16_t(ab + e * 37), uint16_t(cd + e * 91), false);
      AdditiveSelBox = a & 1;
      Press(Key("M"));
      AdditiveSelBox = 0;
      return {"box", true};
    case 5:  // C
      Press(Key("C"));
      return {"clear", true};
    case 6: {  // Ins: a new object, a sector from linedefs, or a chain of linedefs
      PointFrom(ab, cd, e & 1);
      int16_t nv = NumVertexes > 0 ? NumVertexes : 1;
      Answer(TypeNumber(c % nv) + TypeNumber(d % nv));
      Press(Key("Ins"), (e & 2) ? I_SHIFT_LEFT : 0);
      return {"insert", false};
    }
    case 7:  // Del
      Answer(YesNo(a, 1));
      Press(Key("Del"));
      return {"delete", false};
    case 8:  // O: a copy, left to be dragged
      Press(Key("O"));
      return {"copy", points};
    case 9: {  // a drag: D to start, the pointer moves, D to end
      if (!st.gesture.DragObject) Press(Key("D"));
      PointFrom(ab, cd, e & 1);
      DragStep();
      if (e & 2) {
        Answer(YesNo(c, 1));
        Press(Key("D"));
      }
      return {"drag", true};
    }
    case 10: {  // F, Shift+F
      // F turns a one-sided wall round with its only sidedef kept in front,
      // so that wall's sector is no longer closed the way it faced before.
      const bool one_sided = ActsOnOneSidedLineDef();
      Press(Key("F"), (a & 1) ? I_SHIFT_LEFT : 0);
      return {"flip", !(a & 1) && !one_sided};
    }
    case 11:  // .
      Press(Key("."));
      return {"split", true};
    case 12: {  // F8: the miscellaneous menu of the mode
      int items = st.EditMode == KIND_THING ? 4 : st.EditMode == KIND_LINEDEF ? 7 : 5;
      int item = 1 + a % items;
      if (st.EditMode == KIND_THING && item == 3) item = 4;  // the sprite browser needs pictures
      std::string answers = MenuChoice(item);
      if (item == 2) answers += TypeNumber(b % 361) + TypeNumber((c | d << 8) % 1001);
      answers += YesNo(e, 4);
      // Swapping the sidedefs (and not the vertices) turns sides round, and
      // so does flipping a one-sided wall, which keeps its sidedef in front.
      const bool turns = st.EditMode == KIND_LINEDEF && (item == 6 || (item == 5 && ActsOnOneSidedLineDef()));
      Answer(answers);
      Press(0x4200);
      bool keeps = !turns;
      return {"misc", keeps};
    }
    case 13: {  // F9: a rectangle or a polygon at the pointer
      PointFrom(ab, cd, e & 1);
      std::string answers = MenuChoice(1 + (e >> 1) % 2) + TypeNumber(c * 8 % 2001) + TypeNumber(d * 8 % 2001);
      Answer(answers);
      Press(0x4300);
      return {"shape", false};
    }
    case 14: {  // F10: a check, with the repairs answered
      int item = 1 + a % 4;
      Answer(MenuChoice(item) + YesNo(b, 8));
      Press(0x4400);
      return {"check", false};
    }
    case 15:  // the view and the grid
      Scale = int16_t(1 + a % 20);
      st.GridScale = kGrids[b % 8];
      return {"view", true};
    case 16:  // Ctrl+Z
      Press(0x2C1A);
      return {"undo", false};
    default:  // Ctrl+Y
      Press(0x1519);
      return {"redo", false};
  }
}

// --- The checks ---

// The run works in a scratch directory of its own (swap files go to the
// working directory); libFuzzer's paths are relative to the one it started in.
std::string start_dir;

void Fail(const std::string &what) {
  fprintf(stderr, "editor_fuzz: %s\n", what.c_str());
  if (!start_dir.empty() && chdir(start_dir.c_str()) != 0) perror("chdir");
  abort();
}

std::string Join(const std::vector<std::string> &lines) {
  std::string s;
  for (const std::string &l : lines) s += l + "\n";
  return s;
}

// ZEL_FUZZ_TRACE set: each command and the counts after it on standard error.
bool trace = false;
bool small_heap = false;
uint32_t heap_slack = 0;

// Every table goes to disk and the heap keeps only the slack beyond what
// is in use, as the tests of the operations squeeze it.
void Squeeze() {
  if (!small_heap) return;
  ObjectsNeeded(0);
  FreeSomeMemory();
  uint32_t budget = HeapBytesInUse() + heap_slack;
  SetHeapBudget(budget ? budget : 1);
}

EditMap Snapshot() {
  SetHeapBudget(0);
  EditMap m = CurrentMap();
  ObjectsNeeded(0);
  return m;
}

// Linedefs by horizontal band, so that a ray east from a point looks only
// at the lines that can cross it.
struct Bands {
  static constexpr int kHeight = 64;
  int miny = 0;
  std::vector<std::vector<int>> lines;
  explicit Bands(const EditMap &m) {
    if (m.linedefs.empty()) return;
    int lo = 32767, hi = -32768;
    for (const Vertex &v : m.vertexes) lo = std::min<int>(lo, v.y), hi = std::max<int>(hi, v.y);
    miny = lo;
    lines.resize((hi - lo) / kHeight + 1);
    for (size_t i = 0; i < m.linedefs.size(); i++) {
      int a = m.vertexes[m.linedefs[i].start].y, b = m.vertexes[m.linedefs[i].end].y;
      for (int r = Row(std::min(a, b)); r <= Row(std::max(a, b)); r++) lines[r].push_back((int)i);
    }
  }
  int Row(double y) const {
    int r = (int)std::floor((y - miny) / kHeight);
    return r < 0 ? 0 : r >= (int)lines.size() ? (int)lines.size() - 1 : r;
  }
};

// The sector a point lies in as the structural check finds it: the side
// facing the point of the nearest linedef to its right; -1 outside the
// map, -2 when two lines lie there.
int SectorAt(const EditMap &m, const Bands &bands, double px, double py) {
  if (bands.lines.empty()) return -1;
  double best = 1e18;
  int hit = -1;
  bool doubled = false;
  for (int i : bands.lines[bands.Row(py)]) {
    const Vertex &a = m.vertexes[m.linedefs[i].start], &b = m.vertexes[m.linedefs[i].end];
    if ((a.y > py) == (b.y > py)) continue;
    double xi = a.x + (py - a.y) * ((double)b.x - a.x) / ((double)b.y - a.y);
    if (xi <= px) continue;
    if (hit >= 0 && std::fabs(xi - best) < 1e-6) {
      doubled = true;
    } else if (xi < best) {
      best = xi;
      hit = i;
      doubled = false;
    }
  }
  if (hit < 0) return -1;
  if (doubled) return -2;
  const LineDef &ld = m.linedefs[hit];
  const Vertex &a = m.vertexes[ld.start], &b = m.vertexes[ld.end];
  double cross = ((double)b.x - a.x) * (py - a.y) - ((double)b.y - a.y) * (px - a.x);
  int16_t side = cross < 0 ? ld.sidedef1 : ld.sidedef2;
  return side < 0 ? -1 : m.sidedefs[side].sector;
}

// Whether just right and just left of the middle of every linedef lies the
// sector its sidedef there names (none where it has none): a sector drawn
// inside out, or one side named wrongly, has no inside to test.
bool SidesFaceTheirSectors(const EditMap &m) {
  Bands bands(m);
  for (const LineDef &ld : m.linedefs) {
    const Vertex &a = m.vertexes[ld.start], &b = m.vertexes[ld.end];
    double dx = (double)b.x - a.x, dy = (double)b.y - a.y, len = std::hypot(dx, dy);
    double mx = (a.x + b.x) / 2.0 + 0.013, my = (a.y + b.y) / 2.0 + 0.007;
    for (int side = 0; side < 2; side++) {
      double k = side == 0 ? 2.0 : -2.0;
      int16_t sd = side == 0 ? ld.sidedef1 : ld.sidedef2;
      int expected = sd < 0 ? -1 : m.sidedefs[sd].sector;
      int found = SectorAt(m, bands, mx + k * dy / len, my - k * dx / len);
      if (found != -2 && found != expected) return false;
    }
  }
  return true;
}

// Whether no two linedefs cross, overlap or meet except at shared ends,
// none has no length and every reference holds: the level has an inside
// that the point test of the structural check can rely on.
bool SoundGeometry(const EditMap &m) {
  auto vertex = [&](int16_t v) { return v >= 0 && (size_t)v < m.vertexes.size(); };
  for (const LineDef &ld : m.linedefs) {
    if (!vertex(ld.start) || !vertex(ld.end)) return false;
    const Vertex &a = m.vertexes[ld.start], &b = m.vertexes[ld.end];
    if (a.x == b.x && a.y == b.y) return false;
    for (int16_t sd : {ld.sidedef1, ld.sidedef2})
      if (sd < -1 || sd >= (int)m.sidedefs.size() ||
          (sd >= 0 && (m.sidedefs[sd].sector < 0 || m.sidedefs[sd].sector >= (int)m.sectors.size())))
        return false;
  }
  // The builder's partitions keep their direction in 16 bits and its side
  // tests take 32-bit products of coordinate differences: beyond 32767
  // units across, its tree no longer follows the lines.
  int16_t lox = 32767, hix = -32768, loy = 32767, hiy = -32768;
  for (const LineDef &ld : m.linedefs)
    for (int16_t v : {ld.start, ld.end}) {
      lox = std::min(lox, m.vertexes[v].x), hix = std::max(hix, m.vertexes[v].x);
      loy = std::min(loy, m.vertexes[v].y), hiy = std::max(hiy, m.vertexes[v].y);
    }
  if (!m.linedefs.empty() && ((int32_t)hix - lox > 32767 || (int32_t)hiy - loy > 32767)) return false;
  if (!AllSectorsClosed(m)) return false;
  if (!SidesFaceTheirSectors(m)) return false;
  auto cross = [](const Vertex &p, const Vertex &q, const Vertex &r) {
    return (int64_t)(q.x - p.x) * (r.y - p.y) - (int64_t)(q.y - p.y) * (r.x - p.x);
  };
  auto on = [](const Vertex &p, const Vertex &q, const Vertex &r) {  // r within the box of p-q
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  auto same = [](const Vertex &p, const Vertex &q) { return p.x == q.x && p.y == q.y; };
  // Pairs whose x ranges meet, by a sweep along x.
  std::vector<size_t> order(m.linedefs.size());
  for (size_t i = 0; i < order.size(); i++) order[i] = i;
  auto minx = [&](size_t i) { return std::min(m.vertexes[m.linedefs[i].start].x, m.vertexes[m.linedefs[i].end].x); };
  auto maxx = [&](size_t i) { return std::max(m.vertexes[m.linedefs[i].start].x, m.vertexes[m.linedefs[i].end].x); };
  std::sort(order.begin(), order.end(), [&](size_t p, size_t q) { return minx(p) < minx(q); });
  for (size_t oi = 0; oi < order.size(); oi++) {
    size_t i = order[oi];
    const Vertex &a = m.vertexes[m.linedefs[i].start], &b = m.vertexes[m.linedefs[i].end];
    for (size_t oj = oi + 1; oj < order.size() && minx(order[oj]) <= maxx(i); oj++) {
      size_t j = order[oj];
      const Vertex &c = m.vertexes[m.linedefs[j].start], &d = m.vertexes[m.linedefs[j].end];
      if (std::max(a.x, b.x) < std::min(c.x, d.x) || std::max(c.x, d.x) < std::min(a.x, b.x) ||
          std::max(a.y, b.y) < std::min(c.y, d.y) || std::max(c.y, d.y) < std::min(a.y, b.y))
        continue;
      int64_t d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
      if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return false;
      // An end of one lying on the other, other than a shared end.
      const Vertex *ends[4][3] = {{&a, &b, &c}, {&a, &b, &d}, {&c, &d, &a}, {&c, &d, &b}};
      int64_t ds[4] = {d1, d2, d3, d4};
      for (int k = 0; k < 4; k++) {
        const Vertex &p = *ends[k][0], &q = *ends[k][1], &r = *ends[k][2];
        if (ds[k] == 0 && on(p, q, r) && !same(p, r) && !same(q, r)) return false;
      }
      // The same two points twice.
      if ((same(a, c) && same(b, d)) || (same(a, d) && same(b, c))) return false;
    }
  }
  return true;
}

// The saved file's lumps must be the tables, and its tree a sound one.
void CheckSavedLevel(const EditMap &level, const char *path) {
  LevelLumps lumps;
  if (!ReadLevelLumps(path, "E1M1", &lumps)) Fail("the saved file has no level E1M1 with its ten lumps");
  if (lumps[0] != Bytes(level.things) || lumps[1] != Bytes(level.linedefs) || lumps[2] != Bytes(level.sidedefs) ||
      lumps[7] != Bytes(level.sectors) || lumps[3].compare(0, level.vertexes.size() * 4, Bytes(level.vertexes)) != 0)
    Fail("the saved file's lumps are not the level's tables");
  // A damaged level whose sidedefs name sectors it lacks is written as it
  // is (the builder refuses only missing vertices and sidedefs): the
  // structural check has nothing to say about such a level.
  for (const SideDef &sd : level.sidedefs)
    if (sd.sector < 0 || (size_t)sd.sector >= level.sectors.size()) return;
  BspLevel bsp;
  std::string why;
  if (!ReadBspLevel(path, "E1M1", &bsp, &why)) Fail("the saved level cannot be read back: " + why);
  // A seg split again is cut along its own rounded ends, not its linedef:
  // each split of a side moves the new end up to 0.71 units off the line
  // the seg had, so the ends drift by that much per seg the side was cut
  // into. That bound is checked here; the structural check does the rest.
  BspCheckResult result = CheckBsp(bsp, level.linedefs.size() > 300 ? 64 : 16, SoundGeometry(level), 1e9);
  std::vector<std::string> errors = result.errors;
  if (trace) {
    for (size_t i = 0; i < level.vertexes.size(); i++)
      fprintf(stderr, "vertex %zu: %d,%d\n", i, level.vertexes[i].x, level.vertexes[i].y);
    for (size_t i = 0; i < level.linedefs.size(); i++) {
      const LineDef &l = level.linedefs[i];
      auto sec = [&](int16_t sd) {
        return sd >= 0 && sd < (int)level.sidedefs.size() ? level.sidedefs[sd].sector : -1;
      };
      fprintf(stderr, "linedef %zu: %d->%d sectors %d,%d\n", i, l.start, l.end, sec(l.sidedef1), sec(l.sidedef2));
    }
    fprintf(stderr, "sound geometry: %d\n", SoundGeometry(level));
  }
  std::map<std::pair<int, int>, int> pieces;
  for (const SegEntry &seg : bsp.segs) pieces[{seg.linedef, seg.flip}]++;
  for (size_t i = 0; i < bsp.segs.size() && errors.empty(); i++) {
    const SegEntry &seg = bsp.segs[i];
    const LineDef &ld = bsp.linedefs[seg.linedef];
    const Vertex &a = bsp.vertexes[ld.start], &b = bsp.vertexes[ld.end];
    const Vertex &p = bsp.vertexes[seg.start], &q = bsp.vertexes[seg.end];
    double len = std::hypot((double)b.x - a.x, (double)b.y - a.y);
    if (len == 0) continue;
    double slack = 1.5 + 0.75 * (pieces[{seg.linedef, seg.flip}] - 1);
    auto off = [&](const Vertex &v) {
      return std::fabs(((double)b.x - a.x) * (v.y - a.y) - ((double)b.y - a.y) * (v.x - a.x)) / len;
    };
    double worst = std::max(off(p), off(q));
    const Vertex &from = seg.flip ? b : a;
    double offset = std::hypot((double)p.x - from.x, (double)p.y - from.y);
    char text[160];
    if (worst > slack) {
      snprintf(text, sizeof text, "seg %zu: off its linedef %d by %.1f units, more than %.2f for its %d pieces", i,
               seg.linedef, worst, slack, pieces[{seg.linedef, seg.flip}]);
      errors.push_back(text);
    } else if (offset <= 32767 && std::fabs(offset - seg.dist) > slack) {
      snprintf(text, sizeof text, "seg %zu: offset %d, expected about %.1f", i, seg.dist, offset);
      errors.push_back(text);
    }
  }
  if (!errors.empty()) Fail("the saved level's tree is not sound:\n" + Join(errors));
}

// --- The node builder's report ---

std::string build_failure;
bool build_saved = false;

const BspReporter kQuietReporter = {
    [](int16_t, int16_t) {},
    [](int16_t, const char *) {},
    [](uint32_t, uint32_t) -> int16_t { return 1; },
    [](const char *) { build_saved = true; },
    [](const char *message) { build_failure = message && *message ? message : "(empty message)"; },
    nullptr,
};

bool SwapFilesLeft() {
  DIR *dir = opendir(".");
  if (!dir) return false;
  bool found = false;
  while (struct dirent *e = readdir(dir))
    if (strncmp(e->d_name, "{ZEL}", 5) == 0) found = true;
  closedir(dir);
  return found;
}

bool ExpectedFatal(const std::string &message) {
  return small_heap && (message.rfind("out of memory", 0) == 0 || message.find("(out of memory)") != std::string::npos);
}

// How a run's save is made: into a new file or over a multi-level PWAD
// (open as a patch or not), with the rebuild or without, with revisions.
struct SaveKind {
  bool rebuild, over_pwad, pwad_open, revisions;
};
SaveKind KindOf(uint8_t bits) {
  switch (bits & 7) {
    case 0: return {true, false, false, false};
    case 1: return {false, false, false, false};
    case 2: return {true, true, true, false};
    case 3: return {false, true, true, false};
    case 4: return {true, true, false, false};
    case 5: return {false, true, false, false};
    case 6: return {true, true, true, true};
    default: return {false, true, true, true};
  }
}

int16_t answer_rebuild = 1;

// The multi-level PWAD a save goes into: another level and a lump of its
// own, which the save must keep byte for byte.
std::string OtherLevelsPwad() {
  WadBuilder wad;
  wad.Add("E1M2");
  for (int k = 0; k < 10; k++) wad.Add(kLumps[k], Levels()[0][k]);
  wad.Add("MYLUMP", "kept as it was");
  return wad.Bytes();
}

// The tables of the level in the file, without the tree: a save without a
// rebuild copies the node lumps as they were.
void CheckSavedTables(const EditMap &level, const char *path) {
  LevelLumps lumps;
  if (!ReadLevelLumps(path, "E1M1", &lumps)) Fail("the saved file has no level E1M1 with its ten lumps");
  if (lumps[0] != Bytes(level.things) || lumps[1] != Bytes(level.linedefs) || lumps[2] != Bytes(level.sidedefs) ||
      lumps[7] != Bytes(level.sectors) || lumps[3].compare(0, level.vertexes.size() * 4, Bytes(level.vertexes)) != 0)
    Fail("the saved file's lumps are not the level's tables");
}

void CheckOtherEntriesKept(const char *path) {
  LevelLumps other;
  if (!ReadLevelLumps(path, "E1M2", &other)) Fail("a save over a multi-level PWAD lost its other level");
  for (int k = 0; k < 10; k++)
    if (other[k] != Levels()[0][k]) Fail("a save over a multi-level PWAD changed its other level");
  if (ReadFileBytes(path).find("kept as it was") == std::string::npos) Fail("a save lost the other lump");
}

void SaveAndCheck(uint8_t kind_bits) {
  const SaveKind kind = KindOf(kind_bits);
  const char *const target = kind.over_pwad ? "MINE.WAD" : "OUT.WAD";
  const char *const backup = kind.revisions ? "MINE.R0" : "MINE.BAK";
  remove(target);
  remove(backup);
  std::string old_file;
  if (kind.over_pwad) {
    old_file = OtherLevelsPwad();
    WriteFileBytes(target, old_file);
    if (kind.pwad_open) OpenPatchWad(target);
  }
  RevisionTrack = kind.revisions;
  answer_rebuild = kind.rebuild;
  const bool rebuild = kind.rebuild || Expert;  // Expert asks nothing and rebuilds
  EditMap before = Snapshot();
  Squeeze();
  MadeMapChanges = 1;  // the question is asked; the answer is the kind's
  build_failure.clear();
  build_saved = false;
  int16_t result = SaveLevelData(1, 1, target);
  RevisionTrack = 0;
  if (trace) fprintf(stderr, "save: %s\n", result ? build_failure.c_str() : "saved");
  EditMap after = Snapshot();
  if (!SameMap(before, after)) Fail(result ? "a failed save changed the level" : "a save changed the level");
  struct stat s;
  if (result != 0) {
    if (rebuild && build_failure.empty()) Fail("a save failed without telling why");
    if (!MadeChanges) Fail("a failed save cleared MadeChanges");
    if (!kind.over_pwad && stat(target, &s) == 0) Fail("a failed save left a file under the target name");
    if (kind.over_pwad && ReadFileBytes(target) != old_file) Fail("a failed save changed the file it was to replace");
    if (stat(backup, &s) == 0) Fail("a failed save made a backup");
    return;
  }
  if (rebuild && !build_saved) Fail("a save succeeded but the builder reported no file");
  if (MadeChanges || (rebuild && MadeMapChanges)) Fail("a save left the change flags set");
  if (rebuild)
    CheckSavedLevel(after, target);
  else
    CheckSavedTables(after, target);
  if (kind.over_pwad) {
    CheckOtherEntriesKept(target);
    if (ReadFileBytes(backup) != old_file) Fail("the backup is not the file the save replaced");
  }
}

// The references out of range of a level, as field and value.
std::set<std::pair<int, int>> DamagedReferences(const EditMap &m) {
  std::set<std::pair<int, int>> bad;
  int nv = (int)m.vertexes.size(), ns = (int)m.sidedefs.size(), nsec = (int)m.sectors.size();
  for (const LineDef &ld : m.linedefs) {
    if (ld.start < 0 || ld.start >= nv) bad.insert({0, ld.start});
    if (ld.end < 0 || ld.end >= nv) bad.insert({0, ld.end});
    if (ld.sidedef1 < -1 || ld.sidedef1 >= ns) bad.insert({1, ld.sidedef1});
    if (ld.sidedef2 < -1 || ld.sidedef2 >= ns) bad.insert({1, ld.sidedef2});
  }
  for (const SideDef &sd : m.sidedefs)
    if (sd.sector < 0 || sd.sector >= nsec) bad.insert({2, sd.sector});
  return bad;
}

// The invariant faults without those of references out of range that a
// damaged level held already: a split or a copy of a damaged record copies
// its reference as it is, and names no missing object that was not named
// before.
std::vector<std::string> OtherThanCopiedDamage(const std::vector<std::string> &faults, const EditMap &before) {
  std::vector<std::string> rest;
  bool references = false;
  for (const std::string &f : faults) {
    if (f.rfind("reference out of range: ", 0) == 0)
      references = true;
    else
      rest.push_back(f);
  }
  if (!references) return faults;
  std::set<std::pair<int, int>> was = DamagedReferences(before);
  for (const std::pair<int, int> &now : DamagedReferences(Snapshot()))
    if (!was.count(now)) {
      static const char *const kFields[3] = {"vertex", "sidedef", "sector"};
      rest.push_back(std::string("a reference to a missing ") + kFields[now.first] + " #" + std::to_string(now.second) +
                     " that the level did not hold before");
    }
  return rest;
}

// The editor's undo history, mirrored: the level before each step it
// holds, so that undo and redo can be checked to give back exactly that.
struct Shadow {
  std::vector<EditMap> undos, redos;
  EditMap step_start;
  bool open = false;  // a step is open (a drag that has not ended)

  void Ended() {
    open = false;
    if (UndoEndStep(st)) {
      undos.push_back(step_start);
      redos.clear();
    }
  }
};

void RunCommands(Input &in) {
  UndoReset();
  Shadow shadow;
  EditMap loaded = Snapshot();
  for (int n = 0; n < 64 && !in.Done(); n++) {
    // The loop's first step: nothing names a vanished object.
    DropStaleObjects(st.EditMode, &st.CurObject, &st.OldObject, &st.Selected);
    EditMap before = Snapshot();
    uint8_t kind = in.pos < in.size ? in.data[in.pos] % 18 : 0;
    bool undo = kind == 16, redo = kind == 17;
    int16_t changes = MadeChanges, mapchanges = MadeMapChanges;
    if (undo || redo) {
      // Undo ends an open drag's step first; done here so that the
      // mirror knows of it.
      if (shadow.open) shadow.Ended();
    } else {
      MadeChanges = MadeMapChanges = 0;
    }
    if (!shadow.open) {
      shadow.step_start = before;
      shadow.open = true;
    }
    int undos = UndoCount(), redos = RedoCount();
    UndoBeginStep(st);
    Squeeze();
    Command cmd = RunCommand(in);
    SetHeapBudget(0);
    if (!st.gesture.DragObject) shadow.Ended();
    std::string after = std::string("after ") + cmd.name + ": ";
    if (trace)
      fprintf(stderr, "%-7s mode %d cur %d selected %d; %d things %d linedefs %d sidedefs %d vertices %d sectors\n",
              cmd.name, st.EditMode, st.CurObject, SelectionLength(st.Selected), NumThings, NumLineDefs, NumSideDefs,
              NumVertexes, NumSectors);
    // After an undo or a redo the level must be exactly the one of the step
    // taken back or done again; the invariants are then checked against
    // that level, since the flags say how the level differs from the one
    // loaded, not from the one before.
    EditMap expected;
    if (undo || redo) {
      EditMap now = Snapshot();
      std::vector<EditMap> &from = undo ? shadow.undos : shadow.redos;
      std::vector<EditMap> &to = undo ? shadow.redos : shadow.undos;
      if ((undo ? undos : redos) == 0) {
        expected = before;
        if (!SameMap(now, before)) Fail(after + "nothing to take back, yet the level changed");
      } else {
        if (from.empty()) Fail(after + "the history holds a step the mirror does not know");
        expected = from.back();
        if (!SameMap(now, expected)) Fail(after + "the level is not the one of the step taken back");
        to.push_back(before);
        from.pop_back();
      }
      // Taking back the first step returns to the level as loaded.
      if (undo && undos > 0 && UndoCount() == 0) {
        if (!SameMap(now, loaded)) Fail(after + "every step taken back, but the level is not the one loaded");
        if (MadeChanges) Fail(after + "every step taken back, but MadeChanges is set");
      }
    }
    InvariantContext context;
    context.before = (undo || redo) ? &expected : &before;
    context.seltype = st.EditMode;
    context.selection = st.Selected;
    context.keeps_sectors_closed = cmd.keeps_closed;
    std::vector<std::string> faults = OtherThanCopiedDamage(CheckMapInvariants(context), *context.before);
    if (!faults.empty()) Fail(after + "\n" + Join(faults));
    if (!undo && !redo) {
      MadeChanges |= changes;
      MadeMapChanges |= mapchanges;
    }
    if ((size_t)UndoCount() != shadow.undos.size() || (size_t)RedoCount() != shadow.redos.size())
      if (!shadow.open)
        Fail(after + "the history holds " + std::to_string(UndoCount()) + " undo and " + std::to_string(RedoCount()) +
             " redo steps, the mirror " + std::to_string(shadow.undos.size()) + " and " +
             std::to_string(shadow.redos.size()));
  }
  st.gesture.Clear();
  if (shadow.open) shadow.Ended();
}

std::string ScratchDir() { return "/tmp/zelfuzz." + std::to_string(getpid()) + ".editor"; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (!freopen("/dev/null", "w", stdout)) return 0;
  setenv("ZEL_VIDEO", "headless", 1);
  setenv("ZEL_MOUSE", "0", 1);
  unsetenv("ZEL_EVENTS");
  unsetenv("ZEL_SOUNDLOG");
  unsetenv("ZEL_HEAP");
  setenv("ZEL_THREADS", "1", 1);
  trace = getenv("ZEL_FUZZ_TRACE") != nullptr;
  AddLevels();
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd)) start_dir = cwd;
  mkdir(ScratchDir().c_str(), 0700);
  CurrentEdition = &ZelhEdition;
  Quiet = Quieter = 1;
  VideoMode = 2;
  I_LoadScriptText("", "empty");
  InitGfx();
  CheckMouseDriver();
  InitSwap();
  bsp_reporter = &kQuietReporter;
  AskRebuildNodes = []() -> int16_t { return answer_rebuild; };
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 5 || Levels().empty()) return 0;
  Input in{data, size};
  uint8_t choice = in.Byte(), flags = in.Byte(), slack = in.Byte(), view = in.Byte();
  // One run in eight on a Freedoom level: their rebuilds take far longer.
  size_t pick = choice >> 1;
  size_t real = Levels().size() - kHandMade;
  pick = pick < 112 || real == 0 ? pick % kHandMade : kHandMade + pick % real;
  LevelLumps lumps = Levels()[pick];
  if (choice & 1) Damage(in, &lumps);
  small_heap = flags & 1;
  heap_slack = 64u * slack;
  Expert = (flags >> 1) & 1;

  static const std::string scratch = ScratchDir();
  if (chdir(scratch.c_str()) != 0) return 0;
  WriteFileBytes("MAIN.WAD", WadOf(lumps));
  // Blocks that the program would leave behind when it ends with a fatal
  // error out of heap are not leaks of the operations.
  if (small_heap) __lsan_disable();
  bool loaded = false;
  std::string fatal;
  {
    FatalErrorTrap trap;
    try {
      OpenMainWad("MAIN.WAD");
      ReadLevelData(1, 1);
      loaded = true;
    } catch (const FatalError &) {
    }
    if (loaded) {
      MadeChanges = MadeMapChanges = 0;
      st = EditorState();
      st.EditMode = KIND_VERTEX;
      st.GridScale = kGrids[view % 8];
      Scale = int16_t(1 + (view >> 3) % 16);
      st.gesture = EditorGestures();
      AdditiveSelBox = 0;
      MoveSpeed = 20;
      PointAt(MapMidpoint(MapMinX, MapMaxX), MapMidpoint(MapMinY, MapMaxY));
      try {
        RunCommands(in);
        st.gesture.Clear();
        SaveAndCheck(flags >> 2);
      } catch (const FatalError &e) {
        fatal = e.what();
      }
    }
  }
  if (!fatal.empty() && !ExpectedFatal(fatal)) Fail("fatal error: " + fatal);
  SetHeapBudget(0);
  UndoForget();
  if (fatal.empty()) ForgetSelection(&st.Selected);
  st.Selected = nullptr;
  st.gesture.Clear();
  ForgetLevelData();
  Level = nullptr;
  CloseWadFiles();
  if (fatal.empty() && SwapFilesLeft()) Fail("temporary files of swapped tables are left behind");
  DiscardSwapFiles();
  for (const char *name : {"OUT.WAD", "MINE.WAD", "MINE.BAK", "MINE.R0"}) remove(name);
  if (small_heap) __lsan_enable();
  if (chdir(start_dir.c_str()) != 0) abort();
  return 0;
}
