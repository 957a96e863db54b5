// Reading the game graphics for the preview. Names are matched without
// regard to case, as the game does; a lump that is missing or damaged is
// left out so that the designer still sees the rest of the level.
#include "preview/gamegraphics.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "pictures/pictures.h"
#include "wad/wads.h"

namespace {

// Enough for the wall drawer's 128-row wrap and a post header past the end.
const size_t kPadding = 1024;

// The cast keeps the sign: bytes ff ff give -1. Patch origins and sprite offsets may be negative
// and rely on it.
int16_t Le16(const uint8_t *p) { return int16_t(p[0] | (p[1] << 8)); }
int32_t Le32(const uint8_t *p) {
  return int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
}

std::string EntryName(const MasterDirectory *m) { return NameField(m->dir.name); }

// The name must be longer than the suffix, so a bare "_START" is no marker and callers may read
// name[1].
bool IsMarker(const std::string &name, const char *suffix) {
  size_t n = strlen(suffix);
  return name.size() > n && name.compare(name.size() - n, n, suffix) == 0;
}

// The entries between a START and an END marker of the given letters
// (F, FF: flats; S, SS: sprites), in directory order.
std::vector<MasterDirectory *> MarkedEntries(char letter) {
  std::vector<MasterDirectory *> found;
  // Counts open markers, so an FF_START inside F_START does not end the section at the inner
  // FF_END.
  int depth = 0;
  for (MasterDirectory *m = MasterDir; m; m = m->next) {
    std::string name = EntryName(m);
    if (name.empty() || name[0] != letter) {
      if (depth > 0) found.push_back(m);
      continue;
    }
    // Accepts "F_START" (7 characters) or "FF_START" (second letter the same). "F1_START" passes
    // neither test and is collected like any other entry inside the section; the callers drop it
    // by its size when it is empty.
    if (IsMarker(name, "_START") && (name.size() == 7 || name[1] == letter)) {
      depth++;
      continue;
    }
    if (IsMarker(name, "_END") && (name.size() == 5 || name[1] == letter)) {
      // A stray END is ignored; a negative depth would swallow the next START.
      if (depth > 0) depth--;
      continue;
    }
    if (depth > 0) found.push_back(m);
  }
  return found;
}

// Gives textures that share a patch the same lump. Failures are stored as null too, so a missing
// name is searched for only once. A non-null result has at least the 8 header bytes, which lets
// callers read the width without a check.
std::shared_ptr<LumpData> CachedPatch(GameGraphics *g, const std::string &name) {
  auto it = g->patchcache.find(name);
  if (it != g->patchcache.end()) return it->second;
  MasterDirectory *m = FindMasterDir(MasterDir, name.c_str());
  std::shared_ptr<LumpData> data = m ? ReadLumpData(m) : nullptr;
  if (data && data->size < 8) data = nullptr;
  g->patchcache[name] = data;
  return data;
}

void ReadTextureLump(GameGraphics *g, MasterDirectory *lump, const std::vector<std::string> &pnames) {
  std::shared_ptr<LumpData> data = ReadLumpData(lump);
  if (!data || data->size < 4) return;
  const uint8_t *b = data->bytes.data();
  int32_t numtex = Le32(b);
  // The count in the lump is only an upper limit: reading stops where the offset table would run
  // past the data.
  for (int32_t i = 0; i < numtex && 4 + 4 * (i + 1) <= data->size; i++) {
    int32_t ofs = Le32(b + 4 + 4 * i);
    // 22 bytes is the fixed part of an entry: name at 0, width at 12, height at 14, patch count at
    // 20. The 10-byte patch records follow it.
    if (ofs < 0 || ofs + 22 > data->size) continue;
    WallTexture t;
    t.name = NameField(reinterpret_cast<const char *>(b + ofs));
    t.width = Le16(b + ofs + 12);
    t.height = Le16(b + ofs + 14);
    if (t.width <= 0 || t.height <= 0) continue;
    int patches = Le16(b + ofs + 20);
    for (int p = 0; p < patches && ofs + 22 + 10 * (p + 1) <= data->size; p++) {
      const uint8_t *pp = b + ofs + 22 + 10 * p;
      int pnameind = Le16(pp + 4);
      WallTexture::Patch patch{Le16(pp), Le16(pp + 2), nullptr};
      // A patch whose lump is not found is still added, with a null lump; later passes must test
      // for that.
      if (pnameind >= 0 && pnameind < (int)pnames.size()) patch.lump = CachedPatch(g, pnames[pnameind]);
      t.patches.push_back(patch);
    }
    // Largest power of two not above the width: 100 gives j = 64 and a mask of 63, so columns
    // repeat after 64.
    int j = 1;
    while (j * 2 <= t.width) j <<= 1;
    t.widthmask = j - 1;
    t.fixedheight = ToFixed(t.height);
    // Columns covered by exactly one patch are read from the patch itself;
    // the others get a place in the composite.
    std::vector<int> count(t.width, 0);
    t.collump.assign(t.width, -1);
    t.colofs.assign(t.width, 0);
    for (size_t p = 0; p < t.patches.size(); p++) {
      const WallTexture::Patch &patch = t.patches[p];
      if (!patch.lump) continue;
      const uint8_t *pb = patch.lump->bytes.data();
      int pwidth = Le16(pb);
      int x1 = patch.originx, x2 = x1 + pwidth;
      if (x2 > t.width) x2 = t.width;
      for (int x = x1 < 0 ? 0 : x1; x < x2; x++) {
        if (8 + 4 * (x - x1 + 1) > patch.lump->size) break;
        count[x]++;
        t.collump[x] = (int)p;
        // The column offset points at a post header; the 3 skips its top, length and pad byte to
        // reach the first pixel.
        t.colofs[x] = Le32(pb + 8 + 4 * (x - x1)) + 3;
      }
    }
    int32_t compositesize = 0;
    for (int x = 0; x < t.width; x++) {
      // A column outside its patch lump is drawn from the (empty) composite.
      if (count[x] == 1 && (t.colofs[x] < 3 || t.colofs[x] >= t.patches[t.collump[x]].lump->size)) count[x] = 2;
      // Columns with no patch or several get consecutive slots of t.height bytes: if only columns
      // 5 and 9 of a texture 128 high need one, their offsets are 0 and 128. The -1 is what
      // Compose and TextureColumn test for.
      if (count[x] != 1) {
        t.collump[x] = -1;
        t.colofs[x] = compositesize;
        compositesize += t.height;
      }
    }
    // Only the space is reserved here; Compose fills it later. The 3 leading bytes leave room
    // before the first column, as a post header does in a patch.
    t.composite.assign(3 + compositesize + kPadding, 0);
    std::string upper = t.name;
    // The first texture of a name keeps it. A later duplicate still takes a number but cannot be
    // found by name, the opposite of how flats are handled.
    if (!g->texturenum.count(upper)) g->texturenum[upper] = (int)g->textures.size();
    g->textures.push_back(std::move(t));
  }
}

// Copies one patch column's posts into a composite column of the texture.
void DrawPostsInCache(const LumpData &lump, int32_t colstart, uint8_t *cache, int originy, int cacheheight) {
  int32_t pos = colstart;
  while (pos + 2 < lump.size && lump.bytes[pos] != 0xff) {
    int topdelta = lump.bytes[pos], count = lump.bytes[pos + 1];
    int position = originy + topdelta;
    const uint8_t *source = &lump.bytes[pos + 3];
    // Cuts off rows above the texture: originy -10, topdelta 4 and count 20 give position -6, so
    // 14 pixels are copied from the seventh on, starting at row 0.
    if (position < 0) {
      count += position;
      source -= position;
      position = 0;
    }
    if (position + count > cacheheight) count = cacheheight - position;
    if (count > 0 && source + count <= lump.bytes.data() + lump.bytes.size()) memcpy(cache + position, source, count);
    // The length is read again because count may have been clipped. The 4 covers the top and
    // length bytes and a pad byte on each side of the pixels.
    pos += lump.bytes[pos + 1] + 4;
  }
}

// Fills the columns marked -1 by ReadTextureLump, which must have set colofs and sized the
// composite. Patches are drawn in list order, so a later one overwrites an earlier one where they
// overlap; rows no post covers stay 0.
void Compose(WallTexture &t) {
  for (const WallTexture::Patch &patch : t.patches) {
    if (!patch.lump) continue;
    const uint8_t *pb = patch.lump->bytes.data();
    int pwidth = Le16(pb);
    int x1 = patch.originx, x2 = x1 + pwidth;
    if (x2 > t.width) x2 = t.width;
    for (int x = x1 < 0 ? 0 : x1; x < x2; x++) {
      if (t.collump[x] >= 0) continue;
      if (8 + 4 * (x - x1 + 1) > patch.lump->size) break;
      int32_t colstart = Le32(pb + 8 + 4 * (x - x1));
      if (colstart < 0 || colstart >= patch.lump->size) continue;
      DrawPostsInCache(*patch.lump, colstart, &t.composite[3 + t.colofs[x]], patch.originy, t.height);
    }
  }
  t.composed = true;
}

void ReadSprites(GameGraphics *g) {
  for (MasterDirectory *m : MarkedEntries('S')) {
    std::string name = EntryName(m);
    if (name.size() < 6) continue;
    std::shared_ptr<LumpData> data = ReadLumpData(m);
    if (!data || data->size < 8) continue;
    const uint8_t *b = data->bytes.data();
    SpritePicture pic;
    pic.columns = Le16(b);
    // The whole column offset table must lie inside the lump, or the picture is left out.
    if (pic.columns <= 0 || 8 + 4 * pic.columns > data->size) continue;
    pic.width = ToFixed(pic.columns);
    pic.offset = ToFixed(Le16(b + 4));
    pic.topoffset = ToFixed(Le16(b + 6));
    pic.lump = data;
    int index = (int)g->spritelumps.size();
    g->spritelumps.push_back(pic);
    std::vector<SpriteFrame> &frames = g->sprites[name.substr(0, 4)];
    // A lump names one frame and rotation, and may name a second pair that
    // shows the same picture mirrored.
    for (size_t at = 4; at + 1 < name.size() + 1 && at + 2 <= name.size(); at += 2) {
      // "ABCDA2A8" fills frame 0 of sprite "ABCD": slot 1 as it is and, from the second pair, slot
      // 7 mirrored.
      int frame = name[at] - 'A';
      int rotation = name[at + 1] - '0';
      if (frame < 0 || frame >= 29 || rotation < 0 || rotation > 8) break;
      // Growing may leave gaps: frames and views that no lump names keep the index -1.
      if ((int)frames.size() <= frame) frames.resize(frame + 1);
      SpriteFrame &f = frames[frame];
      bool flipped = at > 4;
      // Rotation 0 means one picture for all eight views. Later lumps overwrite the slots they
      // name, and the last one read decides rotate.
      if (rotation == 0) {
        f.rotate = false;
        for (int r = 0; r < 8; r++) {
          f.lump[r] = index;
          f.flip[r] = flipped;
        }
      } else {
        f.rotate = true;
        f.lump[rotation - 1] = index;
        f.flip[rotation - 1] = flipped;
      }
    }
  }
}

}  // namespace

// The field has no terminator when all 8 characters are used, hence the bound as well as the zero
// test.
std::string NameField(const char name[8]) {
  std::string s;
  for (int i = 0; i < 8 && name[i]; i++) s += (char)toupper((unsigned char)name[i]);
  return s;
}

std::shared_ptr<LumpData> ReadLumpData(const MasterDirectory *entry) {
  int32_t bytes = LumpBytes(entry);
  auto data = std::make_shared<LumpData>();
  data->bytes.assign((size_t)bytes + kPadding, 0);
  // size is what ReadLumpPart returns, while the buffer is larger by kPadding. Bounds checks on
  // lump contents must use size, not bytes.size().
  data->size = bytes > 0 ? ReadLumpPart(entry, 0, data->bytes.data(), bytes) : 0;
  return data;
}

// The order matters: PNAMES is read before the texture lumps, which resolve their patches through
// it, and the flats before the sky's number is looked up.
void LoadGameGraphics(GameGraphics *g) {
  InitFixedTables();
  MasterDirectory *cm = FindMasterDir(MasterDir, "COLORMAP");
  g->colormaps.assign(34 * 256, 0);
  // Without a COLORMAP each map is the identity (entry 300 holds 44), so colours show but nothing
  // darkens with distance.
  if (cm)
    ReadLumpPart(cm, 0, g->colormaps.data(), 34 * 256);
  else
    for (int i = 0; i < 34 * 256; i++) g->colormaps[i] = (uint8_t)(i & 255);
  if (MasterDirectory *pal = FindMasterDir(MasterDir, "PLAYPAL")) ReadLumpPart(pal, 0, g->palette, 768);

  std::vector<std::string> pnames;
  if (MasterDirectory *pn = FindMasterDir(MasterDir, "PNAMES")) {
    std::shared_ptr<LumpData> data = ReadLumpData(pn);
    int32_t n = data->size >= 4 ? Le32(data->bytes.data()) : 0;
    for (int32_t i = 0; i < n && 4 + 8 * (i + 1) <= data->size; i++)
      pnames.push_back(NameField(reinterpret_cast<const char *>(&data->bytes[4 + 8 * i])));
  }
  if (MasterDirectory *t1 = FindMasterDir(MasterDir, "TEXTURE1")) ReadTextureLump(g, t1, pnames);
  if (MasterDirectory *t2 = FindMasterDir(MasterDir, "TEXTURE2")) ReadTextureLump(g, t2, pnames);
  if (g->textures.empty()) g->textures.push_back(WallTexture{});

  for (MasterDirectory *m : MarkedEntries('F')) {
    std::string name = EntryName(m);
    std::shared_ptr<LumpData> data = ReadLumpData(m);
    // DrawSpan indexes 64 by 64 pixels, so a shorter lump cannot serve as a flat.
    if (data->size < 4096) continue;
    // A flat of a later file replaces the earlier one of the same name.
    auto it = g->flatnum.find(name);
    if (it != g->flatnum.end()) {
      // The number stays the same; only the data behind it changes.
      g->flats[it->second] = data;
      continue;
    }
    g->flatnum[name] = (int)g->flats.size();
    g->flatnames.push_back(name);
    g->flats.push_back(data);
  }
  auto sky = g->flatnum.find("F_SKY1");
  g->skyflatnum = sky == g->flatnum.end() ? -1 : sky->second;
  ReadSprites(g);
}

int TextureNumForName(const GameGraphics &g, const char name[8]) {
  // Only the first character is tested, so any name that starts with "-" means no texture.
  if (name[0] == '-' || name[0] == 0) return 0;
  auto it = g.texturenum.find(NameField(name));
  return it == g.texturenum.end() ? 0 : it->second;
}

int FlatNumForName(const GameGraphics &g, const char name[8]) {
  auto it = g.flatnum.find(NameField(name));
  return it == g.flatnum.end() ? -1 : it->second;
}

const uint8_t *TextureColumn(GameGraphics &g, int texnum, int col) {
  // A texture with no columns (none in the WAD) draws as an empty column.
  static const uint8_t kEmpty[3 + kPadding] = {0xff};
  // Three bytes before the returned pointer stands 0xff, which DrawMaskedColumn takes as the end
  // of the posts.
  if (texnum < 0 || texnum >= (int)g.textures.size() || g.textures[texnum].width <= 0) return kEmpty + 3;
  WallTexture &t = g.textures[texnum];
  // The mask also wraps negative columns: -1 & 63 is 63.
  col &= t.widthmask;
  if (col >= t.width) col = t.width - 1;
  int lump = t.collump[col];
  if (lump >= 0) return t.patches[lump].lump->bytes.data() + t.colofs[col];
  // Composites are built on first use, which is why g is not const here.
  if (!t.composed) Compose(t);
  return t.composite.data() + 3 + t.colofs[col];
}

// The key must be the four upper-case characters ReadSprites stored; the pointer refers into
// g.sprites.
const std::vector<SpriteFrame> *SpriteFrames(const GameGraphics &g, const std::string &sprite) {
  auto it = g.sprites.find(sprite);
  return it == g.sprites.end() ? nullptr : &it->second;
}
