// Decoding of picture, flat and wall-texture lumps from WAD files, sound and
// damaged: a damaged lump is drawn as far as it is valid, never read past.
#include "pictures/pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gfx/gfx.h"
#include "platform/events.h"
#include "platform/screen.h"
#include "pictures/textures.h"
#include "wad_builder.h"
#include "zel_fixture.h"

namespace {

struct Post {
  int rowstart;
  std::string pixels;
};
typedef std::vector<Post> Column;

std::string ColumnBytes(const Column &column) {
  std::string out;
  for (const Post &post : column) {
    out += char(post.rowstart);
    out += char(post.pixels.size());
    out += '\0';
    out += post.pixels;
    out += '\0';
  }
  return out + char(255);
}

// A picture lump with its column data in column order after the table.
std::string PictureLump(int width, int height, const std::vector<Column> &columns, int leftofs = 0, int topofs = 0) {
  std::string head = Le16(width) + Le16(height) + Le16(leftofs) + Le16(topofs);
  std::string table, data;
  int32_t base = 8 + 4 * int32_t(columns.size());
  for (const Column &column : columns) {
    table += Le32(base + int32_t(data.size()));
    data += ColumnBytes(column);
  }
  return head + table + data;
}

typedef std::map<std::pair<int, int>, int> Pixels;

void Collect(int x, int y, uint8_t colour, void *context) {
  Pixels &pixels = *static_cast<Pixels *>(context);
  // Each point is drawn at most once by one picture.
  EXPECT_EQ(pixels.count({x, y}), 0u) << x << "," << y;
  pixels[{x, y}] = colour;
}

class PicturesTest : public ZelTest {
 protected:
  void Open(const WadBuilder &wad) {
    wad.Write("MAIN.WAD");
    CapturedOutput([] { OpenMainWad("MAIN.WAD"); });
  }
  // Decodes the named picture into a pixel map, as DisplayPic draws it.
  Pixels Draw(const char *name, int x0 = 0, int y0 = 0, int x1 = 1000, int y1 = 1000, int dx = 0, int dy = 0) {
    Pixels pixels;
    MasterDirectory *entry = FindMasterDir(MasterDir, name);
    EXPECT_NE(entry, nullptr);
    PictureHeader header;
    if (entry && ReadPictureHeader(entry, &header))
      DrawPictureColumns(entry, header, x0, y0, x1, y1, dx, dy, Collect, &pixels);
    return pixels;
  }
};

TEST_F(PicturesTest, PostCoversOnlyItsRows) {
  Open(WadBuilder("IWAD").Add("PIC", PictureLump(2, 8, {{{3, "\x21\x22"}}, {}})));
  Pixels expected = {{{0, 3}, 0x21}, {{0, 4}, 0x22}};
  EXPECT_EQ(Draw("PIC"), expected);
}

TEST_F(PicturesTest, ColumnsAndPostsAtTheirPlacesOffsetsIgnored) {
  // The left and top offsets of the header never move the picture.
  Open(WadBuilder("IWAD").Add("PIC", PictureLump(3, 10, {{{0, "\x01"}, {5, "\x02\x03"}}, {}, {{9, "\x04"}}}, -40, 77)));
  Pixels expected = {{{10, 20}, 1}, {{10, 25}, 2}, {{10, 26}, 3}, {{12, 29}, 4}};
  EXPECT_EQ(Draw("PIC", 10, 20, 500, 500), expected);
  // The drawing offsets of the centred mode move it.
  Pixels moved = {{{13, 24}, 1}, {{13, 29}, 2}, {{13, 30}, 3}, {{15, 33}, 4}};
  EXPECT_EQ(Draw("PIC", 10, 20, 500, 500, 3, 4), moved);
}

TEST_F(PicturesTest, ClippedToTheRectangle) {
  Open(WadBuilder("IWAD").Add("PIC", PictureLump(4, 4,
                                                 {{{0, "\x01\x02\x03\x04"}},
                                                  {{0, "\x05\x06\x07\x08"}},
                                                  {{0, "\x09\x0A\x0B\x0C"}},
                                                  {{0, "\x0D\x0E\x0F\x10"}}})));
  // x1 and y1 are inclusive; dy = -1 pushes row 0 above y0.
  Pixels expected = {{{5, 5}, 0x02}, {{5, 6}, 0x03}, {{6, 5}, 0x06}, {{6, 6}, 0x07}};
  EXPECT_EQ(Draw("PIC", 5, 5, 6, 6, 0, -1), expected);
}

TEST_F(PicturesTest, ColumnsOutsideTheReadWindowAreReadOnTheirOwn) {
  // Column 0's data lies after a 70000-byte gap, beyond the window that
  // starts at column 1's data; column 1 lies before column 0's offset.
  std::string col0 = ColumnBytes({{1, "\x11\x12"}});
  std::string col1 = ColumnBytes({{0, "\x21"}});
  int32_t col1ofs = 16;
  int32_t col0ofs = col1ofs + int32_t(col1.size()) + 70000;
  std::string lump =
      Le16(2) + Le16(4) + Le16(0) + Le16(0) + Le32(col0ofs) + Le32(col1ofs) + col1 + std::string(70000, '\x77') + col0;
  Open(WadBuilder("IWAD").Add("PIC", lump));
  Pixels expected = {{{0, 1}, 0x11}, {{0, 2}, 0x12}, {{1, 0}, 0x21}};
  EXPECT_EQ(Draw("PIC"), expected);
}

TEST_F(PicturesTest, DamagedPicturesDrawWhatIsValid) {
  std::string good = PictureLump(2, 8, {{{2, "\x31\x32"}}, {{0, "\x41"}}});
  std::string col = ColumnBytes({{2, "\x31\x32"}});
  struct Case {
    const char *what;
    std::string lump;
    Pixels expected;
  } cases[] = {
      {"column offset past the lump end",
       Le16(2) + Le16(8) + Le32(0) + Le32(16) + Le32(100000) + col,
       {{{0, 2}, 0x31}, {{0, 3}, 0x32}}},
      {"negative column offset",
       Le16(2) + Le16(8) + Le32(0) + Le32(16) + Le32(-5) + col,
       {{{0, 2}, 0x31}, {{0, 3}, 0x32}}},
      {"first column offset outside, second valid",
       Le16(2) + Le16(8) + Le32(0) + Le32(-100) + Le32(16) + col,
       {{{1, 2}, 0x31}, {{1, 3}, 0x32}}},
      // Column 0 cut after its first pixel.
      {"post running past the lump end", good.substr(0, 16 + 4), {{{0, 2}, 0x31}}},
      {"lump cut inside the offset table", good.substr(0, 13), {}},
      // The table is cut to the 5 entries the lump can hold: the two real
      // columns and three offsets (made of pixel bytes) that point outside.
      {"width larger than the table", Le16(1000) + good.substr(2), {{{0, 2}, 0x31}, {{0, 3}, 0x32}, {{1, 0}, 0x41}}},
      {"negative width", Le16(-3) + good.substr(2), {}},
      {"lump shorter than the header", good.substr(0, 6), {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Open(WadBuilder("IWAD").Add("PIC", c.lump));
    EXPECT_EQ(Draw("PIC"), c.expected);
    CloseWadFiles();
  }
}

TEST_F(PicturesTest, ColumnLongerThanTheWindowStopsThere) {
  // 200 posts of 1 pixel: 5 bytes each, so post 102 starts at byte 510 and
  // post 103 at 515, past the 512-byte window; no end marker is reached.
  Column column;
  for (int i = 0; i < 200; i++) column.push_back({i, std::string(1, char(i + 1))});
  Open(WadBuilder("IWAD").Add("PIC", PictureLump(1, 200, {column})));
  Pixels got = Draw("PIC");
  Pixels expected;
  for (int i = 0; i <= 102; i++) expected[{0, i}] = i + 1;
  EXPECT_EQ(got, expected);
}

TEST_F(PicturesTest, OffsetTableLargerThanOneRead) {
  // 20000 columns: an 80000-byte offset table, every column the same post.
  const int width = 20000;
  int32_t data = 8 + 4 * width;
  std::string lump = Le16(width) + Le16(1) + Le16(0) + Le16(0);
  for (int i = 0; i < width; i++) lump += Le32(data);
  lump += ColumnBytes({{0, "\x09"}});
  Open(WadBuilder("IWAD").Add("WIDE", lump));
  Pixels got = Draw("WIDE", 0, 0, 19999, 10);
  EXPECT_EQ(got.size(), size_t(width));
  EXPECT_EQ(got[std::make_pair(19999, 0)], 9);
}

TEST_F(PicturesTest, FlatsWholeAndShort) {
  std::string flat(4096, '\0');
  for (int i = 0; i < 4096; i++) flat[i] = char(i * 7 + 3);
  Open(WadBuilder("IWAD").Add("FLOOR", flat + "extra").Add("SHORT", flat.substr(0, 100)));
  uint8_t pixels[FLAT_BYTES];
  EXPECT_EQ(ReadFlat(FindMasterDir(MasterDir, "FLOOR"), pixels), 4096);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(pixels), 4096), flat);
  EXPECT_EQ(ReadFlat(FindMasterDir(MasterDir, "SHORT"), pixels), 100);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(pixels), 100), flat.substr(0, 100));
}

struct Placement {
  int xofs, yofs, index;
};
struct Texture {
  std::string name;
  int xsize, ysize;
  std::vector<Placement> patches;
};

std::string TextureRecord(const Texture &t) {
  std::string out = Name8(t.name) + Le32(0) + Le16(t.xsize) + Le16(t.ysize) + Le32(0) + Le16(int(t.patches.size()));
  for (const Placement &p : t.patches) out += Le16(p.xofs) + Le16(p.yofs) + Le16(p.index) + Le16(1) + Le16(0);
  return out;
}

std::string TextureLump(const std::vector<Texture> &textures) {
  std::string table = Le32(int32_t(textures.size())), records;
  int32_t base = 4 + 4 * int32_t(textures.size());
  for (const Texture &t : textures) {
    table += Le32(base + int32_t(records.size()));
    records += TextureRecord(t);
  }
  return table + records;
}

std::string PnamesLump(const std::vector<std::string> &names) {
  std::string out = Le32(int32_t(names.size()));
  for (const std::string &n : names) out += Name8(n);
  return out;
}

TEST_F(PicturesTest, WallTexturesFromBothLumps) {
  Open(WadBuilder("IWAD")
           .Add("TEXTURE1", TextureLump({{"WALLA", 64, 128, {{0, 0, 1}}}, {"WALLB", 128, 64, {{0, 0, 0}, {64, 8, 1}}}}))
           .Add("TEXTURE2", TextureLump({{"ONLYTWO", 32, 16, {{-4, 2, 0}}}}))
           .Add("PNAMES", PnamesLump({"PATCHA", "PATCHBBB"})));
  WallTextureInfo info;
  ASSERT_TRUE(FindWallTexture("WALLB", &info));
  EXPECT_EQ(info.xsize, 128);
  EXPECT_EQ(info.ysize, 64);
  ASSERT_EQ(info.numpatches, 2);
  PatchPlacement p;
  MasterDirectory *pnames = FindMasterDir(MasterDir, "PNAMES");
  ReadPatchPlacement(info, 1, pnames, &p);
  EXPECT_EQ(p.xofs, 64);
  EXPECT_EQ(p.yofs, 8);
  EXPECT_STREQ(p.name, "PATCHBBB");

  ASSERT_TRUE(FindWallTexture("ONLYTWO", &info));
  EXPECT_EQ(info.lump, FindMasterDir(MasterDir, "TEXTURE2"));
  ReadPatchPlacement(info, 0, pnames, &p);
  EXPECT_EQ(p.xofs, -4);
  EXPECT_STREQ(p.name, "PATCHA");

  EXPECT_FALSE(FindWallTexture("WALLC", &info));
  // Names are compared on 8 characters.
  EXPECT_TRUE(FindWallTexture("ONLYTWO\0X", &info));
  EXPECT_FALSE(FindWallTexture("WALL", &info));
}

TEST_F(PicturesTest, NoTexture2MeansNotFound) {
  Open(WadBuilder("IWAD").Add("TEXTURE1", TextureLump({{"WALLA", 64, 128, {}}})).Add("PNAMES", PnamesLump({})));
  WallTextureInfo info;
  EXPECT_TRUE(FindWallTexture("WALLA", &info));
  EXPECT_FALSE(FindWallTexture("ONLYTWO", &info));
}

TEST_F(PicturesTest, DamagedTextureLumpsYieldWhatIsValid) {
  std::string two = TextureRecord({"GOOD", 8, 8, {{1, 2, 0}, {3, 4, 5}, {5, 6, -1}, {7, 8, 1}}});
  // numtex claims 50 textures, the first offset points outside the lump,
  // and the last record's patch list is cut short by the lump's end.
  std::string lump = Le32(50) + Le32(9999) + Le32(-8) + Le32(16) + two.substr(0, two.size() - 4);
  Open(WadBuilder("IWAD").Add("TEXTURE1", lump).Add("PNAMES", PnamesLump({"P0", "P1"})));
  WallTextureInfo info;
  ASSERT_TRUE(FindWallTexture("GOOD", &info));
  EXPECT_EQ(info.record, 16);
  // Four placements claimed; the fourth is cut, so three lie inside the lump.
  ASSERT_EQ(info.numpatches, 3);
  MasterDirectory *pnames = FindMasterDir(MasterDir, "PNAMES");
  struct Case {
    int16_t n;
    int16_t xofs;
    const char *name;
  } cases[] = {{0, 1, "P0"}, {1, 3, ""}, {2, 5, ""}};
  for (const Case &c : cases) {
    PatchPlacement p;
    ReadPatchPlacement(info, c.n, pnames, &p);
    EXPECT_EQ(p.xofs, c.xofs) << c.n;
    EXPECT_STREQ(p.name, c.name) << c.n;
  }
  // Without PNAMES no placement has a name.
  PatchPlacement p;
  ReadPatchPlacement(info, 0, nullptr, &p);
  EXPECT_STREQ(p.name, "");
}

TEST_F(PicturesTest, PnamesShorterThanItsCount) {
  Open(WadBuilder("IWAD")
           .Add("TEXTURE1", TextureLump({{"W", 8, 8, {{0, 0, 1}, {0, 0, 0}}}}))
           .Add("PNAMES", Le32(10) + Name8("P0") + "P1"));  // count 10, one and a bit names
  WallTextureInfo info;
  ASSERT_TRUE(FindWallTexture("W", &info));
  PatchPlacement p;
  ReadPatchPlacement(info, 0, FindMasterDir(MasterDir, "PNAMES"), &p);
  EXPECT_STREQ(p.name, "");
  ReadPatchPlacement(info, 1, FindMasterDir(MasterDir, "PNAMES"), &p);
  EXPECT_STREQ(p.name, "P0");
}

// ---- The previews on a headless screen. ----

const int kFill = 251;  // what the screen holds before a preview draws

class PreviewTest : public PicturesTest {
 protected:
  void SetUp() override {
    PicturesTest::SetUp();
    setenv("ZEL_VIDEO", "headless", 1);
    I_LoadScriptText("", "no input");
    VideoMode = 2;
    CapturedOutput([] { InitGfx(); });
    I_SetFillColor(kFill);
    I_Bar(0, 0, I_ScreenMaxX(), I_ScreenMaxY());
  }
  void TearDown() override {
    TermGfx();
    PicturesTest::TearDown();
  }
  // The points of the screen that no longer hold the fill.
  static Pixels Drawn() {
    Pixels out;
    for (int y = 0; y <= I_ScreenMaxY(); y++)
      for (int x = 0; x <= I_ScreenMaxX(); x++)
        if (I_ScreenPixel(x, y) != kFill) out[{x, y}] = I_ScreenPixel(x, y);
    return out;
  }
};

// A square picture of one colour, every column one post.
std::string SolidPicture(int width, int height, char colour) {
  std::vector<Column> columns(size_t(width), Column{{0, std::string(size_t(height), colour)}});
  return PictureLump(width, height, columns);
}

TEST_F(PreviewTest, CentredPictureSitsInTheMiddleOfABlackOutline) {
  Open(WadBuilder("IWAD").Add("PIC", SolidPicture(16, 16, '\x50')));
  DisplayPic(-10, 10, -110, 60, "PIC");
  Pixels drawn = Drawn();
  int black = TranslateToDoomColor(BLACK);
  Pixels expected;
  for (int x = 10; x <= 110; x++) expected[{x, 10}] = expected[{x, 60}] = black;
  for (int y = 10; y <= 60; y++) expected[{10, y}] = expected[{110, y}] = black;
  for (int y = 27; y < 27 + 16; y++)
    for (int x = 52; x < 52 + 16; x++) expected[{x, y}] = 0x50;
  EXPECT_EQ(drawn, expected);
}

TEST_F(PreviewTest, MissingPictureShowsNoImageFound) {
  Open(WadBuilder("IWAD").Add("OTHER", SolidPicture(2, 2, 1)));
  DisplayPic(100, 100, 300, 200, "NOSUCH");
  Pixels drawn = Drawn();
  int black = TranslateToDoomColor(BLACK), yellow = TranslateToDoomColor(YELLOW);
  int yellows = 0;
  for (const auto &p : drawn) {
    EXPECT_TRUE(p.first.first > 100 && p.first.first < 300 && p.first.second > 100 && p.first.second < 200)
        << p.first.first << "," << p.first.second;
    EXPECT_TRUE(p.second == black || p.second == yellow);
    yellows += p.second == yellow;
  }
  EXPECT_EQ(drawn.size(), size_t(199 * 99));
  // "No Image Found": 14 characters of the 8 x 8 font.
  EXPECT_GT(yellows, 14 * 4);
}

TEST_F(PreviewTest, WallTextureIsCutToItsSizeAndLabelled) {
  // A 128 x 64 texture whose two patches overhang it on the right and at
  // the bottom, the second covering part of the first; the third names a
  // patch PNAMES does not have.
  Open(WadBuilder("IWAD")
           .Add("TEXTURE1", TextureLump({{"WALL", 128, 64, {{0, 0, 0}, {120, 60, 1}, {0, 0, 7}}}}))
           .Add("PNAMES", PnamesLump({"BIG", "SMALL"}))
           .Add("BIG", SolidPicture(200, 100, '\x60'))
           .Add("SMALL", SolidPicture(10, 10, '\x61')));
  const int x0 = 300, y0 = 100;
  DisplayWallTexture(x0, y0, x0 + 255, y0 + 127, "WALL");
  Pixels drawn = Drawn();
  Pixels area, label;
  for (const auto &p : drawn) (p.first.first >= x0 ? area : label)[p.first] = p.second;
  Pixels expected;
  for (int y = 0; y < 64; y++)
    for (int x = 0; x < 128; x++) expected[{x0 + x, y0 + y}] = (x >= 120 && y >= 60) ? 0x61 : 0x60;
  EXPECT_EQ(area.size(), expected.size());
  for (const auto &p : expected)
    if (area.count(p.first) == 0 || area[p.first] != p.second) {
      ADD_FAILURE() << "first difference at " << p.first.first << "," << p.first.second;
      break;
    }
  for (const auto &p : area)
    if (expected.count(p.first) == 0) {
      ADD_FAILURE() << "drawn outside at " << p.first.first << "," << p.first.second;
      break;
    }

  // The label as the text routines draw it, at the same place on a fresh fill.
  I_SetFillColor(kFill);
  I_Bar(0, 0, I_ScreenMaxX(), I_ScreenMaxY());
  SetColor(LIGHTGRAY);
  DrawScreenBox(x0 - 171, y0 + 40, x0 - 110, y0 + 50);
  SetColor(BLACK);
  DrawScreenText(x0 - 171, y0 + 40, "128x64");
  EXPECT_EQ(label, Drawn());
}

TEST_F(PreviewTest, FlatDrawnWholeOrAsFarAsItGoes) {
  std::string flat(4096, '\0');
  for (int i = 0; i < 4096; i++) flat[i] = char(i % 250);
  Open(WadBuilder("IWAD").Add("FLAT", flat).Add("SHORT", flat.substr(0, 130)));
  DisplayFloorTexture(10, 10, 73, 73, "FLAT");
  DisplayFloorTexture(100, 10, 163, 73, "SHORT");
  Pixels expected;
  for (int i = 0; i < 4096; i++) {
    if (i % 250 != kFill) expected[{10 + i % 64, 10 + i / 64}] = i % 250;
    // The short flat's missing pixels leave the screen as it was.
    if (i < 130 && i % 250 != kFill) expected[{100 + i % 64, 10 + i / 64}] = i % 250;
  }
  EXPECT_EQ(Drawn(), expected);
}

TEST_F(PreviewTest, SpriteListNeedsHelp1AndSEnd) {
  struct Case {
    const char *what;
    std::vector<std::string> lumps;
    std::vector<std::string> sprites;
  } cases[] = {
      {"sorted, markers left out",
       {"HELP1", "ZZZZ", "S_START", "TROOA1", "BAR1A0", "S_END", "F_START"},
       {"BAR1A0", "TROOA1", "ZZZZ"}},
      {"no HELP1", {"S_START", "TROOA1", "S_END"}, {}},
      {"no S_END", {"HELP1", "S_START", "TROOA1"}, {}},
      {"S_END only before HELP1", {"S_END", "HELP1", "TROOA1"}, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    WadBuilder wad("IWAD");
    for (const std::string &name : c.lumps) wad.Add(name, "x");
    Open(wad);
    int16_t count;
    char **list = ReadSpriteList(&count);
    EXPECT_EQ(std::vector<std::string>(list, list + count), c.sprites);
    FreeSpriteList(list, count);
    CloseWadFiles();
  }
}

}  // namespace
