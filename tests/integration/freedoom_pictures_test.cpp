// The game's own graphics on Freedoom's main WAD: the picture, flat and
// wall-texture routines must draw exactly what a separate decoding of the
// same lumps (written here from the lump formats, reading the file itself)
// gives; the browsers and the shell's sprite viewer must show them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "platform/events.h"
#include "platform/screen.h"
#include "pictures/textures.h"
#include "png_image.h"
#include "wad_builder.h"
#include "wad/wads.h"
#include "core/zel.h"
#include "zel_fixture.h"

namespace {

// ---- A separate reader of the WAD file and decoder of its lumps. ----

int Get16(const std::string &b, size_t at) {
  // A read past the end gives 0, so an empty lump decodes to a picture of width 0 or a list of no
  // textures instead of throwing.
  if (at + 2 > b.size()) return 0;
  return int16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
}
int32_t Get32(const std::string &b, size_t at) {
  if (at + 4 > b.size()) return 0;
  return int32_t(uint32_t(uint8_t(b[at])) | (uint32_t(uint8_t(b[at + 1])) << 8) | (uint32_t(uint8_t(b[at + 2])) << 16) |
                 (uint32_t(uint8_t(b[at + 3])) << 24));
}
// A name of the full eight characters has no NUL; find then returns npos and substr keeps all
// eight.
std::string Name(const std::string &b, size_t at) {
  std::string n = b.substr(at, 8);
  return n.substr(0, n.find('\0'));
}

// names and spans run in parallel, both indexed by directory position, so an index from Find can
// be used in either.
struct RawWad {
  std::string bytes;
  std::vector<std::string> names;
  std::vector<std::pair<int32_t, int32_t>> spans;  // start, size

  int Find(const std::string &name, int from = 0) const {
    for (size_t i = from; i < names.size(); i++)
      if (names[i] == name) return int(i);
    return -1;
  }
  // A missing lump and one of size 0 both give an empty string, which callers test as "not there".
  // With duplicate names the first in the directory is taken.
  std::string Lump(const std::string &name) const {
    int i = Find(name);
    return i < 0 ? std::string() : bytes.substr(spans[i].first, spans[i].second);
  }
};

// The file is read on the first call and kept for the later ones, so references into it stay valid
// across tests. Callers check first that Freedoom1Path is not empty.
const RawWad &Freedoom() {
  static RawWad wad;
  if (wad.bytes.empty()) {
    wad.bytes = ReadFileBytes(Freedoom1Path());
    int32_t count = Get32(wad.bytes, 4), dir = Get32(wad.bytes, 8);
    for (int32_t i = 0; i < count; i++) {
      size_t at = size_t(dir) + 16 * size_t(i);
      wad.spans.emplace_back(Get32(wad.bytes, at), Get32(wad.bytes, at + 4));
      wad.names.push_back(Name(wad.bytes, at + 8));
    }
  }
  return wad;
}

// Opaque pixels of a picture by (x, y); posts may reach below the height.
struct Picture {
  int width = 0, height = 0;
  std::map<std::pair<int, int>, int> pixels;
};

// After the 8-byte header comes one 32-bit offset for each column, counted from the start of the
// lump. A column is a run of posts ended by a top byte of 255; rows that no post covers get no
// entry in the map and count as transparent.
Picture DecodePicture(const std::string &lump) {
  Picture pic;
  pic.width = Get16(lump, 0);
  pic.height = Get16(lump, 2);
  for (int x = 0; x < pic.width; x++) {
    size_t p = size_t(Get32(lump, 8 + 4 * size_t(x)));
    while (p < lump.size() && uint8_t(lump[p]) != 255) {
      int top = uint8_t(lump[p]), count = uint8_t(lump[p + 1]);
      for (int j = 0; j < count; j++) pic.pixels[{x, top + j}] = uint8_t(lump[p + 3 + j]);
      // A post is top, count, a padding byte, the pixels and another padding byte. With count 5 at
      // p = 100 the pixels are bytes 103 to 107 and the next post starts at 109.
      p += count + 4;
    }
  }
  return pic;
}

struct Texture {
  std::string name;
  int xsize = 0, ysize = 0;
  struct Patch {
    int xofs, yofs, index;
  };
  std::vector<Patch> patches;
};

std::vector<Texture> DecodeTextures(const std::string &lump) {
  std::vector<Texture> out;
  int32_t count = Get32(lump, 0);
  for (int32_t n = 0; n < count; n++) {
    // The offsets are relative to the start of the lump. In a record the name is at 0, the width
    // at 12, the height at 14, the patch count at 20, and the 10-byte patch entries start at 22.
    size_t rec = size_t(Get32(lump, 4 + 4 * size_t(n)));
    Texture t;
    t.name = Name(lump, rec);
    t.xsize = Get16(lump, rec + 12);
    t.ysize = Get16(lump, rec + 14);
    int patches = Get16(lump, rec + 20);
    for (int k = 0; k < patches; k++) {
      size_t at = rec + 22 + 10 * size_t(k);
      // Only the first three 16-bit values of an entry are needed: the two offsets and the index
      // into PNAMES.
      t.patches.push_back({Get16(lump, at), Get16(lump, at + 2), Get16(lump, at + 4)});
    }
    out.push_back(t);
  }
  return out;
}

std::vector<std::string> DecodePnames(const std::string &lump) {
  std::vector<std::string> out;
  for (int32_t n = 0; n < Get32(lump, 0); n++) out.push_back(Name(lump, 4 + 8 * size_t(n)));
  return out;
}

// The texture composed from its patches: xsize * ysize indexes, -1 where no
// patch covers it. Empty when a patch lump is missing.
std::vector<int> ComposeTexture(const Texture &t, const std::vector<std::string> &pnames) {
  // Patches are laid down in list order, so a later one covers an earlier one where both are
  // opaque. Offsets may be negative: with xofs -8 a pixel in column 5 lands at -3 and is dropped,
  // while one in column 10 lands at 2.
  std::vector<int> canvas(size_t(t.xsize) * t.ysize, -1);
  for (const Texture::Patch &p : t.patches) {
    // at() throws on a patch index outside PNAMES rather than reading past the list.
    std::string lump = Freedoom().Lump(pnames.at(p.index));
    if (lump.empty()) return {};
    for (const auto &px : DecodePicture(lump).pixels) {
      int x = p.xofs + px.first.first, y = p.yofs + px.first.second;
      if (x >= 0 && x < t.xsize && y >= 0 && y < t.ysize) canvas[size_t(y) * t.xsize + x] = px.second;
    }
  }
  return canvas;
}

// The sprite list by its rule: after HELP1, up to S_END, without S_START.
std::vector<std::string> ExpectedSprites() {
  const RawWad &wad = Freedoom();
  int help = wad.Find("HELP1");
  int end = wad.Find("S_END", help + 1);
  std::vector<std::string> out;
  for (int i = help + 1; i < end; i++)
    if (wad.names[i] != "S_START") out.push_back(wad.names[i]);
  // Sorted because the list from ReadSpriteList is compared element by element, and the viewer
  // test takes front() as the first sprite shown.
  std::sort(out.begin(), out.end());
  return out;
}

// ---- Drawing with the program's routines on the headless screen. ----

const int kBackground = 251;  // a fill no routine here draws by itself

// The viewport is set to the whole screen first, so that an area left by an earlier drawing cannot
// clip the fill. The comparisons that follow take any index other than kBackground as something
// drawn.
void FillBackground() {
  I_SetViewport(0, 0, I_ScreenMaxX(), I_ScreenMaxY(), 1);
  I_SetFillColor(kBackground);
  I_Bar(0, 0, I_ScreenMaxX(), I_ScreenMaxY());
}

// Counts the points of (x0, y0)-(x1, y1), one pixel wider on each side,
// whose screen index differs from expected(x, y).
template <typename Fn>
int Mismatches(int x0, int y0, int x1, int y1, Fn expected, std::string *first) {
  // The extra pixel on each side catches drawing that spills over the edge, so expected must also
  // answer for points outside the area, and the area must lie at least one pixel inside the
  // screen. The count covers all mismatches, but only the first is described.
  int bad = 0;
  for (int y = y0 - 1; y <= y1 + 1; y++)
    for (int x = x0 - 1; x <= x1 + 1; x++) {
      int want = expected(x, y), got = I_ScreenPixel(x, y);
      if (want != got && bad++ == 0)
        *first = "(" + std::to_string(x) + "," + std::to_string(y) + ") want " + std::to_string(want) + " got " +
                 std::to_string(got);
    }
  return bad;
}

// Shared ground for the drawing tests: SetUp opens the WAD in the program and starts headless
// graphics, while the expected pixels come from the separate reader above. A test fills the
// screen, calls one of the program's routines and compares the screen indexes with the decoding.
class FreedoomPictures : public ZelTest {
 protected:
  void SetUp() override {
    ZelTest::SetUp();
    if (Freedoom1Path().empty()) GTEST_SKIP() << "freedoom1.wad is not installed";
    // The driver, the event script and VideoMode are set before InitGfx, which starts the
    // graphics.
    setenv("ZEL_VIDEO", "headless", 1);
    I_LoadScriptText("", "no input");
    VideoMode = 2;
    CapturedOutput([] {
      OpenMainWad(Freedoom1Path().c_str());
      InitGfx();
    });
  }
  void TearDown() override {
    // This also runs after a skip in SetUp, when InitGfx was never called, so TermGfx has to cope
    // with that.
    TermGfx();
    ZelTest::TearDown();
  }
  // Draws picture name in (x0, y0)-(x1, y1) and compares it with the decoding.
  void ExpectPicture(const std::string &name, int x0, int y0, int x1, int y1) {
    SCOPED_TRACE(name);
    Picture pic = DecodePicture(Freedoom().Lump(name));
    FillBackground();
    DisplayPic(int16_t(x0), int16_t(y0), int16_t(x1), int16_t(y1), name.c_str());
    std::string first;
    int bad = Mismatches(
        x0, y0, x1, y1,
        [&](int x, int y) {
          // The picture's top-left pixel belongs at (x0, y0). Points outside the area must keep
          // the background even where the picture is larger, and so must transparent points inside
          // it.
          if (x < x0 || x > x1 || y < y0 || y > y1) return kBackground;
          auto it = pic.pixels.find({x - x0, y - y0});
          return it == pic.pixels.end() ? kBackground : it->second;
        },
        &first);
    EXPECT_EQ(bad, 0) << "first at " << first;
  }
};

TEST_F(FreedoomPictures, SpriteListIsTheEntriesBetweenHelp1AndSEnd) {
  int16_t count;
  char **list = ReadSpriteList(&count);
  // The names are copied into strings before the list is freed, so the comparisons below do not
  // touch released memory.
  std::vector<std::string> got(list, list + count);
  FreeSpriteList(list, count);
  std::vector<std::string> want = ExpectedSprites();
  // Guards against a match between two empty or very short lists.
  ASSERT_GT(want.size(), 100u);
  EXPECT_EQ(got, want);
  EXPECT_EQ(std::count(got.begin(), got.end(), "S_START"), 0);
}

TEST_F(FreedoomPictures, PicturesMatchTheirDecoding) {
  std::vector<std::string> sprites = ExpectedSprites();
  // A sample across the list, with the full-screen pictures larger than
  // the one read window and some monster frames the panels show.
  std::set<std::string> sample = {"HELP2", "CREDIT", "TROOA1", "SPIDG1", "BAR1A0", "PLAYC1"};
  // Takes sprites 0, 37, 74 and so on; the set drops any that are already among the fixed names.
  for (size_t i = 0; i < sprites.size(); i += 37) sample.insert(sprites[i]);
  for (const std::string &name : sample) {
    ASSERT_FALSE(Freedoom().Lump(name).empty()) << name;
    // Wide enough for a 320 x 200 picture, and a small one that cuts most.
    ExpectPicture(name, 10, 20, 10 + 329, 20 + 209);
    ExpectPicture(name, 100, 50, 100 + 40, 50 + 30);
  }
}

TEST_F(FreedoomPictures, CentredPictureInBlackOutline) {
  const std::string name = "BAR1A0";
  Picture pic = DecodePicture(Freedoom().Lump(name));
  FillBackground();
  const int x0 = 10, y0 = 10, x1 = 110, y1 = 70;
  // The negative x values ask for the centred, outlined form; their magnitudes are still the
  // corners.
  DisplayPic(-x0, y0, -x1, y1, name.c_str());
  // The halves are rounded separately. For a picture 23 wide the offset is 50 - 11 = 39, whereas
  // halving the difference of 100 and 23 would give 38, one column off.
  int dx = (x1 - x0) / 2 - pic.width / 2, dy = (y1 - y0) / 2 - pic.height / 2;
  std::string first;
  int bad = Mismatches(
      x0, y0, x1, y1,
      [&](int x, int y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return kBackground;
        auto it = pic.pixels.find({x - x0 - dx, y - y0 - dy});
        // Picture pixels are looked up before the outline, so where the two meet the picture is
        // expected on top.
        if (it != pic.pixels.end()) return it->second;
        if (x == x0 || x == x1 || y == y0 || y == y1) return int(TranslateToDoomColor(BLACK));
        return kBackground;
      },
      &first);
  EXPECT_EQ(bad, 0) << "first at " << first;
}

TEST_F(FreedoomPictures, FlatsMatchTheirBytes) {
  const RawWad &wad = Freedoom();
  int start = wad.Find("F_START"), end = wad.Find("F_END");
  std::vector<int> flats;
  // The markers bound the range, and the size test leaves out entries that are not 64 x 64 flats,
  // such as markers lying between them.
  for (int i = start + 1; i < end; i++)
    if (wad.spans[i].second == 4096) flats.push_back(i);
  ASSERT_GT(flats.size(), 20u);
  for (size_t k = 0; k < flats.size(); k += 11) {
    const std::string &name = wad.names[flats[k]];
    SCOPED_TRACE(name);
    std::string bytes = wad.Lump(name);
    FillBackground();
    const int x0 = 300, y0 = 200;
    DisplayFloorTexture(x0, y0, x0 + 63, y0 + 63, name.c_str());
    std::string first;
    int bad = Mismatches(
        x0, y0, x0 + 63, y0 + 63,
        [&](int x, int y) {
          if (x < x0 || x > x0 + 63 || y < y0 || y > y0 + 63) return kBackground;
          // A flat has no header or transparency: the pixel at column 3 of row 2 is byte 2 * 64 +
          // 3 = 131.
          return int(uint8_t(bytes[size_t(y - y0) * 64 + (x - x0)]));
        },
        &first);
    EXPECT_EQ(bad, 0) << "first at " << first;
  }
}

TEST_F(FreedoomPictures, MissingFlatIsAGreyCross) {
  FillBackground();
  DisplayFloorTexture(300, 200, 363, 263, "NOSUCHFL");
  int grey = TranslateToDoomColor(DARKGRAY);
  // The three grey points are ends of the two diagonals. (320, 200) lies on the top edge but on
  // neither diagonal, so it shows that no frame or fill was drawn.
  EXPECT_EQ(I_ScreenPixel(300, 200), grey);
  EXPECT_EQ(I_ScreenPixel(363, 263), grey);
  EXPECT_EQ(I_ScreenPixel(300, 263), grey);
  EXPECT_EQ(I_ScreenPixel(320, 200), kBackground);
}

TEST_F(FreedoomPictures, PreviewsDrawNothingWhileAKeyWaits) {
  struct Case {
    const char *what;
    void (*draw)(int16_t, int16_t, int16_t, int16_t, const char *);
    const char *name;
  } cases[] = {
      {"picture", DisplayPic, "TROOA1"},
      {"missing picture", DisplayPic, "NOSUCHPI"},
      {"flat", DisplayFloorTexture, "FLOOR4_8"},
      {"missing flat", DisplayFloorTexture, "NOSUCHFL"},
      {"wall texture", DisplayWallTexture, "BIGDOOR1"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // The script is loaded anew for each case, so that a key is waiting whatever the case before
    // did with its own.
    I_LoadScriptText("key a\n", "waiting key");
    FillBackground();
    c.draw(200, 100, 455, 227, c.name);
    int drawn = 0;
    // The whole screen is counted, not just the area passed in, because the wall-texture routine
    // also draws a size label to the left of it.
    for (int y = 0; y <= I_ScreenMaxY(); y++)
      for (int x = 0; x <= I_ScreenMaxX(); x++) drawn += I_ScreenPixel(x, y) != kBackground;
    EXPECT_EQ(drawn, 0);
  }
}

struct TextureSample {
  Texture texture;
  std::vector<int> canvas;
};

// Multi-patch textures of TEXTURE1, and of TEXTURE2 the ones only it has.
std::vector<TextureSample> SampleTextures(bool second) {
  // Single-patch textures are left out, so that the sample exercises the layering of patches. For
  // the second lump, names also present in TEXTURE1 are left out too, so a match cannot come from
  // the definition there.
  const RawWad &wad = Freedoom();
  std::vector<std::string> pnames = DecodePnames(wad.Lump("PNAMES"));
  std::vector<Texture> one = DecodeTextures(wad.Lump("TEXTURE1"));
  std::set<std::string> in_one;
  for (const Texture &t : one) in_one.insert(t.name);
  std::vector<Texture> pool = second ? DecodeTextures(wad.Lump("TEXTURE2")) : one;
  std::vector<TextureSample> out;
  int seen = 0;
  for (const Texture &t : pool) {
    if (t.patches.size() < 2 || (second && in_one.count(t.name))) continue;
    // seen counts only textures that passed the test above, so TEXTURE1 gives candidates 0, 23, 46
    // and so on, and TEXTURE2 every seventh. One with a missing patch lump is dropped after
    // counting and not replaced.
    if (seen++ % (second ? 7 : 23) != 0) continue;
    std::vector<int> canvas = ComposeTexture(t, pnames);
    if (!canvas.empty()) out.push_back({t, canvas});
  }
  return out;
}

// Adds the comparison for composed textures to the fixture, covering both the pixels in the area
// and the size label beside it.
class FreedoomTextures : public FreedoomPictures {
 protected:
  // Draws the texture in a 256 x 128 area at (x0, y0) and compares it.
  void ExpectTexture(const TextureSample &s) {
    const Texture &t = s.texture;
    SCOPED_TRACE(t.name);
    FillBackground();
    const int x0 = 200, y0 = 100, x1 = x0 + 255, y1 = y0 + 127;
    DisplayWallTexture(x0, y0, x1, y1, t.name.c_str());
    std::string first;
    int bad = Mismatches(
        x0, y0, x1, y1,
        [&](int x, int y) {
          int tx = x - x0, ty = y - y0;
          // A texture smaller than the area is drawn once and not repeated: one 64 wide must leave
          // the background from x = 264 on. A larger one is cut at the area's edge.
          if (x < x0 || x > x1 || y < y0 || y > y1 || tx >= t.xsize || ty >= t.ysize) return kBackground;
          int v = s.canvas[size_t(ty) * t.xsize + tx];
          return v < 0 ? kBackground : v;
        },
        &first);
    EXPECT_EQ(bad, 0) << "first at " << first;
    ExpectLabel(x0, y0, std::to_string(t.xsize) + "x" + std::to_string(t.ysize));
  }
  // The size label left of the area: black text on a light grey box.
  void ExpectLabel(int x0, int y0, const std::string &text) {
    // For the area at (200, 100) this is the box from (29, 140) to (90, 150), 62 x 11 pixels. It
    // is read before the reference is drawn.
    const int lx0 = x0 - 171, ly0 = y0 + 40, lx1 = x0 - 110, ly1 = y0 + 50;
    std::vector<int> shown;
    for (int y = ly0; y <= ly1; y++)
      for (int x = lx0; x <= lx1; x++) shown.push_back(I_ScreenPixel(x, y));
    // The same label drawn elsewhere by the text routines.
    const int rx = 0, ry = 400;
    // The reference box has the same size as the label and lies below the texture area. Using the
    // program's own text routines for it keeps the test independent of the shapes of the letters.
    // The colour is set before each call because both draw in the current one.
    SetColor(LIGHTGRAY);
    DrawScreenBox(rx, ry, rx + 61, ry + 10);
    SetColor(BLACK);
    DrawScreenText(rx, ry, "%s", text.c_str());
    std::vector<int> reference;
    for (int y = ry; y <= ry + 10; y++)
      for (int x = rx; x <= rx + 61; x++) reference.push_back(I_ScreenPixel(x, y));
    EXPECT_EQ(shown, reference) << "label " << text;
  }
};

TEST_F(FreedoomTextures, MultiPatchTexturesOfTexture1) {
  std::vector<TextureSample> sample = SampleTextures(false);
  // Without a minimum the loop would pass on an empty sample.
  ASSERT_GE(sample.size(), 10u);
  for (const TextureSample &s : sample) ExpectTexture(s);
}

TEST_F(FreedoomTextures, TexturesOnlyInTexture2) {
  std::vector<TextureSample> sample = SampleTextures(true);
  ASSERT_GE(sample.size(), 3u);
  for (const TextureSample &s : sample) ExpectTexture(s);
}

TEST_F(FreedoomTextures, MissingTextureLeavesTheAreaAndNoLabel) {
  FillBackground();
  DisplayWallTexture(200, 100, 455, 227, "NOSUCHTX");
  EXPECT_EQ(I_ScreenPixel(200, 100), kBackground);
  EXPECT_EQ(I_ScreenPixel(300, 150), kBackground);
  // The label box is cleared to light grey and left without text.
  int grey = TranslateToDoomColor(LIGHTGRAY);
  // The box is the one ExpectLabel computes for x0 = 200 and y0 = 100; text in it would show as a
  // pixel that is not light grey.
  for (int y = 140; y <= 150; y++)
    for (int x = 29; x <= 90; x++) ASSERT_EQ(I_ScreenPixel(x, y), grey) << x << "," << y;
}

// ---- The browsers, driven by an event script, with shots to look at. ----

std::string ShotPath(const std::string &name) {
  // Shots go under the build directory rather than a scratch one, so they can be looked at after
  // the run.
  std::string dir = std::string(ZEL_BUILD_DIR) + "/shots";
  (void)!system(("mkdir -p '" + dir + "'").c_str());
  return dir + "/" + name;
}

// Whether the opaque pixels of expected (w columns) appear somewhere on the
// screen, each at the same offset.
bool ShownSomewhere(const std::vector<int> &expected, int w) {
  // expected holds rows of w values, so w must not be 0. Negative values match anything, which
  // means an image with no opaque pixel would be found at once.
  int h = int(expected.size()) / w;
  // The bound lets the last row of the image fall on I_ScreenMaxY(), which is itself a valid row.
  for (int oy = 0; oy + h <= I_ScreenMaxY() + 1; oy++)
    for (int ox = 0; ox + w <= I_ScreenMaxX() + 1; ox++) {
      bool all = true;
      for (int y = 0; y < h && all; y++)
        for (int x = 0; x < w && all; x++) {
          int v = expected[size_t(y) * w + x];
          if (v >= 0 && I_ScreenPixel(ox + x, oy + y) != v) all = false;
        }
      if (all) return true;
    }
  return false;
}

// Turns the sparse map into the row-by-row form ShownSomewhere takes, with -1 for transparent
// points. Pixels beyond w or h are dropped, including those of posts that reach below the height.
std::vector<int> PictureImage(const Picture &pic, int w, int h) {
  std::vector<int> image(size_t(w) * h, -1);
  for (const auto &px : pic.pixels)
    if (px.first.first < w && px.first.second < h) image[size_t(px.first.second) * w + px.first.first] = px.second;
  return image;
}

std::vector<std::string> TextureNames() {
  std::vector<std::string> names;
  for (const char *lump : {"TEXTURE1", "TEXTURE2"})
    for (const Texture &t : DecodeTextures(Freedoom().Lump(lump))) names.push_back(t.name);
  // std::unique removes only neighbouring duplicates, so the sort must come first. The order also
  // matters to the browser test, which expects two presses of Down to move two names on.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// The pointers refer to the strings in names, so names must outlive the result and must not be
// changed while it is in use.
std::vector<const char *> Pointers(const std::vector<std::string> &names) {
  std::vector<const char *> out;
  for (const std::string &n : names) out.push_back(n.c_str());
  return out;
}

TEST_F(FreedoomPictures, WallTextureBrowserShowsTheTexture) {
  std::vector<std::string> names = TextureNames();
  std::vector<const char *> list = Pointers(names);
  std::string shot = ShotPath("wall_texture_browser.png");
  // Removing an old shot makes the FileExists check below prove that this run wrote one.
  std::remove(shot.c_str());
  // Down twice from BIGDOOR1, no key for a while (the preview gives up
  // while one is waiting), a shot, then Enter on the name shown.
  I_LoadScriptText(("key Down\nkey Down\nidle 100\nshot " + shot + "\nkey Enter\n").c_str(), "wall browser");
  // Eight characters and the NUL; the chooser starts from this name and writes its answer into the
  // same buffer.
  char name[9] = "BIGDOOR1";
  ChooseWallTexture(0, 0, "Choose a wall texture", int16_t(list.size()), list.data(), name);
  auto at = std::find(names.begin(), names.end(), "BIGDOOR1");
  ASSERT_TRUE(at != names.end() && at + 2 < names.end());
  EXPECT_EQ(std::string(name), *(at + 2));
  EXPECT_TRUE(FileExists(shot));

  // What the chooser left on screen is the chosen texture, composed.
  std::vector<std::string> pnames = DecodePnames(Freedoom().Lump("PNAMES"));
  for (const char *lump : {"TEXTURE1", "TEXTURE2"})
    for (const Texture &t : DecodeTextures(Freedoom().Lump(lump)))
      if (t.name == name) {
        std::vector<int> canvas = ComposeTexture(t, pnames);
        // The preview area is 256 x 128, so only that much of a larger texture can be on the
        // screen. The crop copies row by row because the canvas keeps the texture's full width as
        // its row length.
        int w = std::min(t.xsize, 256), h = std::min(t.ysize, 128);
        std::vector<int> shown(size_t(w) * h);
        for (int y = 0; y < h; y++)
          for (int x = 0; x < w; x++) shown[size_t(y) * w + x] = canvas[size_t(y) * t.xsize + x];
        EXPECT_TRUE(ShownSomewhere(shown, w)) << name;
        // Leaves at the first definition of the name, TEXTURE1 before TEXTURE2; reaching the end
        // of the loops means it was in neither.
        return;
      }
  ADD_FAILURE() << "texture " << name << " not decoded";
}

TEST_F(FreedoomPictures, WallTextureBrowserDrawsNothingWhileKeysWait) {
  std::vector<std::string> names = TextureNames();
  std::vector<const char *> list = Pointers(names);
  // Every preview finds the next key already waiting.
  I_LoadScriptText("key Down\nkey Down\nkey Down\nkey Esc\n", "held key");
  char name[9] = "BIGDOOR1";
  ChooseWallTexture(0, 0, "Choose a wall texture", int16_t(list.size()), list.data(), name);
  // Escape empties the name instead of leaving the one passed in.
  EXPECT_STREQ(name, "");
  // No texture pixel anywhere: the picture area stays as the chooser cleared it.
  std::vector<std::string> pnames = DecodePnames(Freedoom().Lump("PNAMES"));
  for (const Texture &t : DecodeTextures(Freedoom().Lump("TEXTURE1")))
    if (t.name == "BIGDOOR1" || t.name == "BIGDOOR2" || t.name == "BIGDOOR3" || t.name == "BIGDOOR4") {
      std::vector<int> canvas = ComposeTexture(t, pnames);
      // Only the first 16 pixels of the top row are searched for, so that a texture drawn in part
      // is noticed as well as a complete one.
      std::vector<int> corner(canvas.begin(), canvas.begin() + 16);
      EXPECT_FALSE(ShownSomewhere(corner, 16)) << t.name;
    }
}

TEST_F(FreedoomPictures, FlatBrowserShowsTheFlatAndEscapeEmptiesTheName) {
  const RawWad &wad = Freedoom();
  std::vector<std::string> names;
  for (int i = wad.Find("F_START") + 1; i < wad.Find("F_END"); i++)
    if (wad.spans[i].second == 4096) names.push_back(wad.names[i]);
  std::sort(names.begin(), names.end());
  std::vector<const char *> list = Pointers(names);
  std::string shot = ShotPath("flat_browser.png");
  std::remove(shot.c_str());
  // Typing the full name moves the browser to that flat. The idle time lets the preview appear
  // before the shot, and Escape leaves it on the screen for the search below.
  I_LoadScriptText(("type FLOOR4_8\nidle 100\nshot " + shot + "\nkey Esc\n").c_str(), "flat browser");
  char name[9] = "";
  ChooseFloorTexture(0, 0, "Choose a floor texture", int16_t(list.size()), list.data(), name);
  EXPECT_STREQ(name, "");
  EXPECT_TRUE(FileExists(shot));
  std::string bytes = wad.Lump("FLOOR4_8");
  ASSERT_EQ(bytes.size(), 4096u);
  std::vector<int> flat(bytes.begin(), bytes.end());
  // Where char is signed, a byte such as 200 arrives as -56, which ShownSomewhere would take as
  // transparent. The cast turns it back into 200.
  for (int &v : flat) v = uint8_t(v);
  EXPECT_TRUE(ShownSomewhere(flat, 64));
}

TEST_F(FreedoomPictures, SpriteViewerStartsAtTheFirstSprite) {
  std::string shot = ShotPath("sprite_viewer_first.png");
  std::remove(shot.c_str());
  I_LoadScriptText(("idle 100\nshot " + shot + "\nkey Esc\n").c_str(), "sprite viewer");
  ChooseSprite(-1, -1, "Sprite viewer", nullptr);
  EXPECT_TRUE(FileExists(shot));
  // The first sprite drawn at the area's top-left corner, cut to 256 x 128.
  Picture pic = DecodePicture(Freedoom().Lump(ExpectedSprites().front()));
  int w = std::min(pic.width, 256), h = std::min(pic.height, 128);
  EXPECT_TRUE(ShownSomewhere(PictureImage(pic, w, h), w)) << ExpectedSprites().front();
}

// ---- The shell's View command in the real program. ----

TEST(FreedoomShellView, ViewCommandShowsTheNamedSprite) {
  // This test has no fixture, as the program runs in its own process, so it makes the check for
  // the WAD itself.
  if (Freedoom1Path().empty()) GTEST_SKIP() << "freedoom1.wad is not installed";
  std::string dir = MakeScratchDir();
  WriteFileBytes(dir + "/view.events", "idle 100\nshot view.png\nkey Esc\n");
  // The sprite name is given in lower case on purpose, while the lump is TROOA1. The q after it
  // ends the shell once Escape has closed the viewer.
  RunResult r = RunProgram("zelh", {"-w", Freedoom1Path()}, "v trooa1\nq\n", dir,
                           {"ZEL_VIDEO=headless", "ZEL_EVENTS=" + dir + "/view.events"});
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("Switching to graphics mode..."), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("not built"), std::string::npos) << r.output;
  PngImage shot;
  ASSERT_TRUE(ReadPng(dir + "/view.png", &shot));
  const int w = shot.width, h = shot.height;
  const std::vector<uint8_t> &rgb = shot.rgb;
  std::string keep = ShotPath("sprite_viewer_trooa1.png");
  // The shot is copied to the build directory before the comparison, so it is there to look at
  // even when the comparison fails.
  WriteFileBytes(keep, ReadFileBytes(dir + "/view.png"));

  // The sprite in the game's palette 0, as the screen shows 6-bit levels.
  std::string playpal = Freedoom().Lump("PLAYPAL");
  // Dividing by 4 gives the 6-bit level, and v / 16 copies its top two bits into the low end, so
  // that full brightness stays full: 255 gives 63 and then 252 + 3 = 255, while 100 gives 25 and
  // then 100 + 1 = 101.
  auto level = [&](int index, int c) {
    int v = uint8_t(playpal[size_t(index) * 3 + c]) / 4;
    return v * 4 + v / 16;
  };
  Picture pic = DecodePicture(Freedoom().Lump("TROOA1"));
  bool found = false;
  // The shot holds colours, not palette indexes, so ShownSomewhere cannot be used. The sprite is
  // tried at each position where its width and height fit, and only its opaque pixels are
  // compared.
  for (int oy = 0; oy + pic.height <= h && !found; oy++)
    for (int ox = 0; ox + pic.width <= w && !found; ox++) {
      bool all = true;
      for (auto it = pic.pixels.begin(); it != pic.pixels.end() && all; ++it) {
        size_t at = (size_t(oy + it->first.second) * w + ox + it->first.first) * 3;
        for (int c = 0; c < 3 && all; c++)
          if (rgb[at + c] != level(it->second, c)) all = false;
      }
      found = all;
    }
  EXPECT_TRUE(found) << "TROOA1 not on the shot";
}

}  // namespace
