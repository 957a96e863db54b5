// The object panel of zel: a box at the bottom left of the map with the
// current object's fields, one line each; a linedef's two sidedefs get a
// box each, stacked above it.
#include <string>
#include <vector>

#include "earlier/editor.h"
#include "gfx/gfx.h"
#include "level/levels.h"
#include "level/refs.h"
#include "core/format.h"
#include "core/zel.h"
#include "vocab/names.h"
#include "vocab/things.h"
#include "wad/wads.h"

namespace earlier {

namespace {

// DisplayObjectInfo picks a line builder by mode, and DrawBox turns the strings it returns into a
// box that grows upward from a given bottom edge. The builders only read the level tables, and one
// given a number outside its table returns a short placeholder instead of indexing with it.
// DrawBox hands back the top it computed, so a linedef's sidedef boxes can be stacked without
// knowing any height in advance. Nothing is kept between calls.
constexpr int16_t kPanelRight = 260;
constexpr int16_t kLineHeight = 10;

// Nine bytes hold the eight characters and a terminator. The result is a string of its own, so it
// outlives the local buffer.
std::string Name8(const char name[8]) {
  char text[9];
  return EntryNameText(name, text);
}

// Draws one box of lines whose bottom is at bottom, the first line in
// yellow, the rest in black; returns the box's top. The box is 60 pixels
// high, more when its lines need it.
int16_t DrawBox(int16_t bottom, const std::vector<std::string> &lines) {
  // Five lines need 10 * 5 + 8 = 58 pixels and are raised to 60; seven need 78 and keep it.
  int16_t height = (int16_t)(kLineHeight * (int16_t)lines.size() + 8);
  if (height < 60) height = 60;
  int16_t top = (int16_t)(bottom - height);
  DrawScreenBox3D(0, top, kPanelRight, bottom);
  for (size_t n = 0; n < lines.size(); n++) {
    SetColor(n == 0 ? YELLOW : BLACK);
    // The line goes through "%s" so that a percent sign in a name is printed and not read as a
    // format.
    DrawScreenText(10, (int16_t)(top + 5 + kLineHeight * (int16_t)n), "%s", lines[n].c_str());
  }
  return top;
}

std::vector<std::string> ThingLines(int16_t n) {
  if (n < 0 || n >= NumThings) return {"Use the cursor to", "select a Thing  "};
  const Thing &t = Things[n];
  return {Format("Selected Thing (#%d)", n), Format("Coordinates:  (%d, %d)", t.xpos, t.ypos),
          Format("Type:         %s", GetThingName(t.type)), Format("Angle:        %s", GetAngleName(t.angle)),
          Format("Appears when: %s", GetWhenName(t.when))};
}

std::vector<std::string> LineDefLines(int16_t n) {
  if (n < 0 || n >= NumLineDefs) return {"(No LineDef selected)"};
  const LineDef &ld = LineDefs[n];
  std::vector<std::string> lines = {Format("Selected LineDef (#%d)", n),
                                    Format("Vertexes:    (#%d, #%d)", ld.start, ld.end),
                                    Format("Flags:%3d    %s", ld.flags, GetLineDefFlagsName(ld.flags)),
                                    Format("Type: %3d %s", ld.type, GetLineDefTypeName(ld.type))};
  // The first sector with the tag is shown: if sectors 3 and 9 both match, the line says #3. Tags
  // of zero or less are not looked up, or every untagged sector would match tag 0.
  int16_t tagged = -1;
  if (ld.tag > 0)
    for (int16_t s = 0; s < NumSectors && tagged < 0; s++)
      if (Sectors[s].tag == ld.tag) tagged = s;
  lines.push_back(tagged >= 0 ? Format("Sector tag:  %d (#%d)", ld.tag, tagged)
                              : Format("Sector tag:  %d (none)", ld.tag));
  lines.push_back(Format("1st SideDef: #%d", ld.sidedef1));
  lines.push_back(Format("2nd SideDef: #%d", ld.sidedef2));
  return lines;
}

std::vector<std::string> SideDefLines(int16_t sd, bool first) {
  // A linedef without this sidedef still gets a box, holding just this line.
  if (SideDefOrNone(sd) < 0) return {first ? "(No first SideDef)" : "(No second SideDef)"};
  const SideDef &s = SideDefs[sd];
  // The texture fields are not numbered in display order: tex3 is the normal texture, tex1 the
  // upper and tex2 the lower.
  return {first ? Format("First SideDef (#%d)", sd) : Format("Second SideDef (#%d)", sd),
          Format("Normal texture: %s", Name8(s.tex3).c_str()),
          Format("Upper texture:  %s", Name8(s.tex1).c_str()),
          Format("Lower texture:  %s", Name8(s.tex2).c_str()),
          Format("Tex. X offset:  %d", s.xoff),
          Format("Tex. Y offset:  %d", s.yoff),
          Format("Sector:         #%d", s.sector)};
}

std::vector<std::string> VertexLines(int16_t n) {
  if (n < 0 || n >= NumVertexes) return {"(No Vertex selected)"};
  return {Format("Selected Vertex (#%d)", n), Format("Coordinates: (%d, %d)", Vertexes[n].x, Vertexes[n].y)};
}

// The linedef tag line of a sector: the first linedef with its tag, the
// stair builder's marks 99 and 98, or none.
std::string SectorTagLine(const Sector &sec) {
  // The two marks return before the search, so a linedef that carries 99 or 98 is not named here.
  if (sec.tag == 99) return Format("LineDef tag:     %d (stairs?)", sec.tag);
  if (sec.tag == 98) return Format("LineDef tag:     %d (lower@end)", sec.tag);
  if (sec.tag != 0)
    for (int16_t l = 0; l < NumLineDefs; l++)
      if (LineDefs[l].tag == sec.tag) return Format("LineDef tag:     %d (#%d)", sec.tag, l);
  return Format("LineDef tag:     %d (none)", sec.tag);
}

std::vector<std::string> SectorLines(int16_t n) {
  if (n < 0 || n >= NumSectors) return {"(No Sector selected)"};
  const Sector &s = Sectors[n];
  return {Format("Selected Sector (#%d)", n),
          Format("Floor height:    %d", s.floorh),
          Format("Ceiling height:  %d", s.ceilh),
          Format("Floor texture:   %s", Name8(s.floort).c_str()),
          Format("Ceiling texture: %s", Name8(s.ceilt).c_str()),
          Format("Light level:     %d", s.light),
          Format("Type: %3d        %s", s.special, GetSectorTypeName(s.special)),
          SectorTagLine(s)};
}

}  // namespace

void DisplayObjectInfo(int16_t mode, int16_t number) {
  int16_t bottom = (int16_t)(InfoShown ? ScrMaxY - 13 : ScrMaxY);
  switch (mode) {
    case KIND_THING: DrawBox(bottom, ThingLines(number)); break;
    case KIND_LINEDEF: {
      int16_t top = DrawBox(bottom, LineDefLines(number));
      // The number indexes LineDefs below, so an invalid one stops at the placeholder box. With a
      // bottom of 479, the seven linedef lines put the top at 401; the first sidedef box then ends
      // at 400 and, if present, starts at 322, and the second ends at 321.
      if (number >= 0 && number < NumLineDefs) {
        top = DrawBox((int16_t)(top - 1), SideDefLines(LineDefs[number].sidedef1, true));
        DrawBox((int16_t)(top - 1), SideDefLines(LineDefs[number].sidedef2, false));
      }
      break;
    }
    case KIND_VERTEX: DrawBox(bottom, VertexLines(number)); break;
    case KIND_SECTOR: DrawBox(bottom, SectorLines(number)); break;
  }
}

}  // namespace earlier
