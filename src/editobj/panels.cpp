// The information panels of the current object, in the right-hand column.
//
// Everything is drawn through a viewport clipped to the panel, so that long
// names and the lower parts of a panel on a small screen never spill over
// the map or the info box. Positions below are in screen coordinates.
#include "editobj/panels.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "level/levels.h"
#include "level/refs.h"
#include "level/swapmem.h"
#include "pictures/textures.h"
#include "platform/screen.h"
#include "core/zel.h"
#include "vocab/extended.h"
#include "vocab/generalized.h"
#include "vocab/names.h"
#include "vocab/things.h"

namespace {

const int kTextBufferSize = 120;

// The panel's viewport for the life of the object; the previous one comes back.
class PanelView {
 public:
  PanelView() {
    I_GetViewport(&vx0_, &vy0_, &vx1_, &vy1_, &clip_);
    I_SetWriteMode(I_COPY_PUT);
    I_SetViewport(Left(), Top(), ScrMaxX, Bottom(), 1);
  }
  ~PanelView() { I_SetViewport(vx0_, vy0_, vx1_, vy1_, clip_); }
  PanelView(const PanelView &) = delete;
  PanelView &operator=(const PanelView &) = delete;

  static int Left() { return ScrMaxX - 185; }
  static int Top() { return 18; }
  static int Bottom() { return ScrMaxY - 58; }

 private:
  int vx0_, vy0_, vx1_, vy1_, clip_;
};

// Screen to panel-viewport coordinates.
int VX(int x) { return x - PanelView::Left(); }
int VY(int y) { return y - PanelView::Top(); }

void Format(char *buffer, const char *fmt, va_list args) { vsnprintf(buffer, kTextBufferSize, fmt, args); }

// Text with its top-left corner at (x, y).
void Text(int x, int y, int16_t color, const char *fmt, ...) __attribute__((format(printf, 4, 5)));
void Text(int x, int y, int16_t color, const char *fmt, ...) {
  char text[kTextBufferSize];
  va_list args;
  va_start(args, fmt);
  Format(text, fmt, args);
  va_end(args);
  SetColor(color);
  I_OutText(VX(x), VY(y), text);
}

// Text centred between xa and xb at row y.
void Centered(int xa, int xb, int y, int16_t color, const char *fmt, ...) __attribute__((format(printf, 5, 6)));
void Centered(int xa, int xb, int y, int16_t color, const char *fmt, ...) {
  char text[kTextBufferSize];
  va_list args;
  va_start(args, fmt);
  Format(text, fmt, args);
  va_end(args);
  SetColor(color);
  I_OutText(VX(xa + (xb - xa) / 2 - I_TextWidth(text) / 2), VY(y), text);
}

// A filled box with one line centred in it both ways.
// The panel's heading, drawn as a disabled menu item while the object it
// shows is no longer under the pointer.
bool heading_disabled = false;
int16_t HeadingBox() { return heading_disabled ? LIGHTGRAY : DARKGRAY; }
int16_t HeadingText() { return heading_disabled ? DARKGRAY : YELLOW; }

void Boxed(int xa, int ya, int xb, int yb, int16_t boxcolor, int16_t textcolor, const char *fmt, ...)
    __attribute__((format(printf, 7, 8)));
void Boxed(int xa, int ya, int xb, int yb, int16_t boxcolor, int16_t textcolor, const char *fmt, ...) {
  char text[kTextBufferSize];
  va_list args;
  va_start(args, fmt);
  Format(text, fmt, args);
  va_end(args);
  SetColor(boxcolor);
  DrawScreenBox(VX(xa), VY(ya), VX(xb), VY(yb));
  SetColor(textcolor);
  I_OutText(VX(xa + (xb - xa) / 2 - I_TextWidth(text) / 2), VY(ya + (yb - ya) / 2 - I_TextHeight(text) / 2), text);
}

void FilledBox(int xa, int ya, int xb, int yb, int16_t color) {
  SetColor(color);
  DrawScreenBox(VX(xa), VY(ya), VX(xb), VY(yb));
}

// A name field of 8 characters, not necessarily terminated.
// The literal's NUL is compared too, so that longer names differ.
// NOLINTNEXTLINE(bugprone-not-null-terminated-result)
bool IsDash(const char name[8]) { return strncmp(name, "-", 8) == 0; }

// The eight angles of the thing menu and where their arrows end.
struct CompassArrow {
  int16_t angle;
  int tipx, tipy;  // tip relative to the compass centre
};

void DrawArrow(int cx, int cy, int tipx, int tipy) {
  // Three adjacent lines make the shaft; they lie side by side across the
  // shaft's minor axis.
  bool flat = tipy == cy;
  for (int off = -1; off <= 1; off++) {
    if (flat)
      I_Line(VX(cx), VY(cy + off), VX(tipx), VY(tipy + off));
    else
      I_Line(VX(cx + off), VY(cy), VX(tipx + off), VY(tipy));
  }
  I_Circle(VX(tipx), VY(tipy), 4);
}

void DisplayCompass(const Thing &t, bool monster) {
  int x0 = ScrMaxX - 185, x1 = ScrMaxX;
  Centered(x0 + 5, x1 - 5, ScrMaxY - 246, WHITE, monster ? "Monster Faces...%i" : "Item Faces...%i", t.angle);
  int cx = x0 + (x1 - x0 + 1) / 2, cy = ScrMaxY - 148;
  DrawScreenRect(VX(x0 + 7), VY(ScrMaxY - 232), VX(x1 - 7), VY(ScrMaxY - 65), RED);
  SetColor(RED);
  I_Circle(VX(cx), VY(cy), 10);
  Text(x0 + 10, ScrMaxY - 229, WHITE, "NW");
  Text(cx - 3, ScrMaxY - 229, WHITE, "N");
  Text(x1 - 24, ScrMaxY - 229, WHITE, "NE");
  Text(x0 + 10, ScrMaxY - 152, WHITE, "W");
  Text(x1 - 16, ScrMaxY - 152, WHITE, "E");
  Text(x0 + 10, ScrMaxY - 76, WHITE, "SW");
  Text(cx - 3, ScrMaxY - 76, WHITE, "S");
  Text(x1 - 24, ScrMaxY - 76, WHITE, "SE");
  const CompassArrow arrows[] = {
      {0, x1 - 25, cy},   {45, x1 - 30, ScrMaxY - 212}, {90, cx, ScrMaxY - 213}, {135, x0 + 30, ScrMaxY - 212},
      {180, x0 + 25, cy}, {225, x0 + 30, ScrMaxY - 85}, {270, cx, ScrMaxY - 84}, {315, x1 - 30, ScrMaxY - 85},
  };
  for (const CompassArrow &a : arrows)
    if (a.angle == t.angle) {
      SetColor(RED);
      DrawArrow(cx, cy, a.tipx, a.tipy);
    }
}

// The lines of text at most width characters long, broken after a blank or
// a comma where one is near enough.
std::vector<std::string> Wrapped(const std::string &text, size_t width) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t len = text.size() - at;
    if (len > width) {
      len = width;
      size_t blank = text.rfind(' ', at + width);
      if (blank != std::string::npos && blank > at + width / 2) len = blank - at;
    }
    lines.push_back(text.substr(at, len));
    at += len;
    while (at < text.size() && text[at] == ' ') at++;
  }
  return lines;
}

// Types of the later standards: their short names say little, so the whole
// name follows in lines of its own. Returns the rows it took.
int DecodedTypeLines(int x0, int x1, int y, const char *short_name, const char *long_name) {
  if (strcmp(short_name, long_name) == 0 || strstr(long_name, "UNKNOWN") || strstr(long_name, "DO NOT USE")) return 0;
  std::vector<std::string> lines = Wrapped(long_name, size_t((x1 - x0 - 10) / 8));
  for (size_t n = 0; n < lines.size(); n++) Text(x0 + 5, y + int(n) * 10, BLUE, "%s", lines[n].c_str());
  return int(lines.size());
}

void DisplayThingInfo(int16_t number) {
  ObjectsNeeded(KIND_THING, 0);
  const Thing t = Things[number];
  int x0 = ScrMaxX - 185, x1 = ScrMaxX;
  bool monster = IsMonster(t.type) != 0;
  Boxed(x0 + 5, 28, x1 - 5, 44, HeadingBox(), HeadingText(), "Thing #%d", number);
  Boxed(x0 + 5, 44, x1 - 5, 54, DARKGRAY, WHITE, "(%s)", GetThingName(t.type));
  Centered(x0 + 5, x1 - 5, 63, BLUE, "-- Attributes --");
  Centered(x0 + 5, x1 - 5, 83, WHITE, "Coordinates...");
  Centered(x0 + 5, x1 - 5, 93, BLACK, "(%d,%d)", t.xpos, t.ypos);
  if (monster) {
    Centered(x0 + 5, x1 - 5, 113, WHITE, "Attitude...");
    Centered(x0 + 5, x1 - 5, 123, RED, (t.when & 0x08) ? "(Monster is DEAF)" : "(Monster will AMBUSH)");
  }
  Centered(x0 + 5, x1 - 5, 143, WHITE, monster ? "Monster appears in..." : "Thing appears in...");
  int y = 158;  // after the blank line at 148
  struct SkillLine {
    int16_t bit;
    int16_t color;
    const char *text;
  } const lines[] = {
      {0x01, YELLOW, "I'm Too Young To Die"}, {0x01, YELLOW, "Hey Not Too Rough"}, {0x02, MAGENTA, "Hurt Me Plenty"},
      {0x04, RED, "Ultra Violence"},          {0x04, RED, "N I G H T M A R E"},    {0x10, BLACK, "DEATHMATCH (multi)"},
  };
  for (const SkillLine &l : lines)
    if (t.when & l.bit) {
      Centered(x0 + 5, x1 - 5, y, l.color, "%s", l.text);
      y += 10;
    }
  int16_t count;
  const ExtendedFlag *more = GetExtendedThingFlags(&count);
  for (int16_t n = 0; n < count; n++)
    if (t.when & more[n].bit) {
      Centered(x0 + 5, x1 - 5, y, BLUE, "%s", more[n].name);
      y += 10;
    }

  // The sprite box and the compass are drawn only where the screen has room
  // for them below the lines above (on the smallest mode it has none).
  bool tall = ScrMaxY > 480;
  if (tall || ShowSprites) {
    int bottom = tall ? ScrMaxY - 253 : ScrMaxY - 63;
    if (bottom > 223 + 2) {
      DisplayPic(int16_t(-VX(x0 + 5)), int16_t(VY(223)), int16_t(-VX(x1 - 5)), int16_t(VY(bottom)),
                 GetThingFileName(t.type));
      // Drawing the picture allocates, which may swap unneeded tables out.
      ObjectsNeeded(KIND_THING, 0);
    }
    if (!tall) return;  // the sprite takes the compass's place
  }
  if (ScrMaxY - 246 >= 218) DisplayCompass(t, monster);
}

void DisplayLineDefInfo(int16_t number) {
  ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, KIND_SECTOR, 0);
  const LineDef ld = LineDefs[number];
  int x0 = ScrMaxX - 185, x1 = ScrMaxX, margin = ScrMaxX - 180;
  Boxed(x0 + 5, 28, x1 - 5, 42, HeadingBox(), HeadingText(), "LineDef #%d", number);
  Text(margin, 48, BLACK, "Vert.  : (#%d,#%d)", VertexOrNone(ld.start), VertexOrNone(ld.end));
  // Tags are unsigned: one above 32767 is a tag like any other.
  int16_t tagged = -1;
  unsigned tag = (uint16_t)ld.tag;
  if (tag != 0)
    for (int16_t s = 0; s < NumSectors && tagged < 0; s++)
      if (Sectors[s].tag == ld.tag) tagged = s;
  if (tagged >= 0)
    Text(margin, 58, BLACK, "S. Tag : %u (#%d)", tag, tagged);
  else
    Text(margin, 58, BLACK, "S. Tag : %u (none)", tag);
  Text(margin, 73, BLACK, "Type : %s", GetLineDefTypeName(ld.type));
  int extra = 0;
  if (FindExtendedLineDefType(ld.type) || FindGeneralizedLineDefCategory(uint16_t(ld.type)) >= 0) {
    std::string short_name = GetLineDefTypeName(ld.type);
    extra = 10 * DecodedTypeLines(x0, x1, 83, short_name.c_str(), GetLineDefTypeLongName(ld.type));
  }
  Centered(x0, x1, 88 + extra, WHITE, "Attributes (flags)...");
  static const char *const kFlagNames[9] = {
      "Impassible",         "Monster Impassible", "2 Sided",          "Upper Unpegged", "Lower Unpegged",
      "Secret (credit it)", "Blocks Sound",       "Invisible on Map", "Already on Map",
  };
  int y = 98 + extra;
  for (int bit = 0; bit < 9; bit++)
    if (ld.flags & (1 << bit)) {
      Centered(x0, x1, y, MAGENTA, "%s", kFlagNames[bit]);
      y += 10;
    }
  int16_t count;
  const ExtendedFlag *more = GetExtendedLineDefFlags(&count);
  for (int16_t n = 0; n < count; n++)
    if (ld.flags & more[n].bit) {
      Centered(x0, x1, y, MAGENTA, "%s", more[n].name);
      y += 10;
    }
  int16_t front = SectorOfSideDef(ld.sidedef1), back = SectorOfSideDef(ld.sidedef2);
  DisplaySideDef(number, SideDefOrNone(ld.sidedef1), 1, int16_t(ScrMaxY - 283), front, back);
  DisplaySideDef(number, SideDefOrNone(ld.sidedef2), 0, int16_t(ScrMaxY - 168), front, back);
}

void DisplayVertexInfo(int16_t number) {
  ObjectsNeeded(KIND_VERTEX, 0);
  const Vertex v = Vertexes[number];
  int x0 = ScrMaxX - 185, x1 = ScrMaxX;
  Boxed(x0 + 5, 28, x1 - 5, 44, HeadingBox(), HeadingText(), "Vertex #%d", number);
  Centered(x0 + 5, x1 - 5, 68, WHITE, "Coordinates...");
  Centered(x0 + 5, x1 - 5, 78, BLACK, "(%d,%d)", v.x, v.y);
}

void DisplaySectorInfo(int16_t number) {
  ObjectsNeeded(KIND_SECTOR, KIND_LINEDEF, 0);
  const Sector s = Sectors[number];
  int x0 = ScrMaxX - 185, x1 = ScrMaxX;
  Boxed(x0 + 5, 28, x1 - 5, 44, HeadingBox(), HeadingText(), "Sector #%d", number);
  Text(x0 + 5, 53, BLACK, "Floor height  : %d", s.floorh);
  Text(x0 + 5, 63, BLACK, "Ceiling height: %d", s.ceilh);
  Text(x0 + 5, 73, BLACK, "Light level   : %d", s.light);
  Text(x0 + 5, 88, BLACK, "Type : %s", GetSectorTypeName(s.special));
  // A generalized type's fields, below it; what follows moves down.
  int extra = 0;
  if (GetGeneralizedSectorName(s.special)) {
    std::string short_name = GetSectorTypeName(s.special);
    extra = 10 * DecodedTypeLines(x0, x1, 98, short_name.c_str(), GetSectorTypeLongName(s.special));
  }
  Text(x0 + 5, 113 + extra, WHITE, "Textures");
  FilledBox(x0 + 5, 123 + extra, x1 - 5, 149 + extra, DARKGRAY);
  Text(x0 + 7, 127 + extra, WHITE, "Floor   : %.8s", s.floort);
  Text(x0 + 7, 137 + extra, WHITE, "Ceiling : %.8s", s.ceilt);
  int16_t last = WHITE;  // the tag line takes the colour last used
  if (s.tag != 0) {
    Boxed(x0 + 5, 183 + extra, x1 - 5, 198 + extra, BLUE, WHITE, "Effects...");
    int y = 205 + extra, listed = 0;
    for (int16_t n = 0; n < NumLineDefs; n++) {
      if (LineDefs[n].tag != s.tag) continue;
      if (listed == 15) {
        Text(x0 + 5, y, BLACK, "etc...");
        last = BLACK;
        break;
      }
      Text(x0 + 5, y, WHITE, "(#%d) %s", n, GetLineDefTypeName(LineDefs[n].type));
      y += 10;
      listed++;
    }
  }
  if (s.tag != 0)
    Text(x0 + 5, 163 + extra, last, "LineDef tag : %u", (unsigned)(uint16_t)s.tag);
  else
    Text(x0 + 5, 163 + extra, last, "LineDef tag : (none)");
}

}  // namespace

void DisplayObjectInfo(int16_t kind, int16_t number, bool under_pointer) {
  heading_disabled = !under_pointer;
  PanelView view;
  DrawScreenBox3D(0, 0, int16_t(VX(ScrMaxX)), int16_t(VY(ScrMaxY - 58)));
  int16_t max;
  const char *select;
  switch (kind) {
    case KIND_THING: max = NumThings, select = "select a thing."; break;
    case KIND_LINEDEF: max = NumLineDefs, select = "select a linedef."; break;
    case KIND_VERTEX: max = NumVertexes, select = "select a vertex."; break;
    case KIND_SECTOR: max = NumSectors, select = "select a sector."; break;
    default: return;
  }
  // A number beyond its table (a stale one) shows as no object, never read.
  if (number < 0 || number >= max) {
    int x0 = ScrMaxX - 185, x1 = ScrMaxX;
    Boxed(x0 + 5, 28, x1 - 5, 38, RED, YELLOW, "Use the cursor to");
    Boxed(x0 + 5, 38, x1 - 5, 48, RED, YELLOW, "%s", select);
    return;
  }
  switch (kind) {
    case KIND_THING: DisplayThingInfo(number); break;
    case KIND_LINEDEF: DisplayLineDefInfo(number); break;
    case KIND_VERTEX: DisplayVertexInfo(number); break;
    case KIND_SECTOR: DisplaySectorInfo(number); break;
  }
}

void DisplaySideDef(int16_t linedef, int16_t sidedef, int16_t first, int16_t top, int16_t sector1, int16_t sector2) {
  PanelView view;
  ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, KIND_SECTOR, 0);
  int sx0 = ScrMaxX - 180, sx1 = ScrMaxX - 5, c = top;
  // This side first, the opposite side second.
  int16_t self = SectorOrNone(first ? sector1 : sector2), other = SectorOrNone(first ? sector2 : sector1);
  if (linedef < 0 || SideDefOrNone(sidedef) < 0) {
    Boxed(sx0, c, sx1, c + 12, BLUE, WHITE, first ? "No 1st Sidedef" : "No 2nd Sidedef");
    return;
  }
  const SideDef sd = SideDefs[sidedef];
  if (first)
    Boxed(sx0, c, sx1, c + 12, BLUE, WHITE, "1st Sidedef (#%d)", sidedef);
  else
    Boxed(sx0, c, sx1, c + 12, BLUE, WHITE, "2nd Sidedef (#%d)", sidedef);
  // The second block's lines line up with the first block's texture names.
  int tx = first ? ScrMaxX - 180 : ScrMaxX - 177;
  Text(tx, c + 20, WHITE, "Tex. W ofs:  %d", sd.xoff);
  Text(tx, c + 30, WHITE, "Tex. H ofs:  %d", sd.yoff);
  // The number as stored, as the sidedef menu shows it: one past the table
  // is a fault to see, not to hide behind -1.
  Text(tx, c + 40, SectorOrNone(sd.sector) == sd.sector ? WHITE : LIGHTRED, "Sector Ref:  #%d", sd.sector);
  Text(tx, c + 55, BLUE, "Textures..");
  FilledBox(sx0, c + 65, sx1, c + 100, DARKGRAY);
  Text(sx0 + 3, c + 68, WHITE, "Normal : %.8s", sd.tex3);
  // Light grey: a texture that cannot be seen; light red: one that can but is missing.
  bool unknown = self < 0 || other < 0;
  int16_t upper = (unknown || Sectors[other].ceilh >= Sectors[self].ceilh) ? LIGHTGRAY
                  : IsDash(sd.tex1)                                        ? LIGHTRED
                                                                           : WHITE;
  int16_t lower = (unknown || Sectors[self].floorh >= Sectors[other].floorh) ? LIGHTGRAY
                  : IsDash(sd.tex2)                                          ? LIGHTRED
                                                                             : WHITE;
  Text(sx0 + 3, c + 78, upper, "Upper  : %.8s", sd.tex1);
  Text(sx0 + 3, c + 88, lower, "Lower  : %.8s", sd.tex2);
}
