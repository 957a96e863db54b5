// zelcheck end to end: usage errors, small broken levels in patch WADs, the
// JSON lines, and every Freedoom level checked against its own lumps and
// against the file zelbsp builds.
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "edit_maps.h"
#include "level/levels.h"
#include "vocab/extended.h"
#include "vocab/generalized.h"
#include "vocab/names.h"
#include "vocab/things.h"
#include "wad_builder.h"

namespace {

// Runs the built zelcheck through a shell in a scratch directory and compares its exit code,
// standard output and standard error with what a level is known to contain. The fixture writes a
// sound main WAD, and Check lays a changed copy of the room over it as a patch, so a finding comes
// from the change. JSON output passes through a small strict reader, which lets the tests look up
// fields by name. The stock levels have no hand-written expectations: the tests work out the
// findings from the raw lumps and take the sizes from a zelbsp run.
struct CheckRun {
  // -1 when the command did not end by a normal exit, which matches none of the codes the tests
  // expect.
  int exit_code;
  std::string out, err;
};

// Makes one shell word of s. A single quote cannot stand inside single quotes, so it closes the
// word, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string &s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs zelcheck in dir with standard output and standard error apart.
CheckRun Zelcheck(const std::vector<std::string> &args, const std::string &dir) {
  std::string cmd = "cd " + Quote(dir) + " && " + Quote(std::string(ZEL_BUILD_DIR) + "/zelcheck");
  for (const std::string &a : args) cmd += " " + Quote(a);
  // The names are relative to the directory entered by cd, so each run replaces the last run's two
  // files. Input from /dev/null keeps the program from waiting on a terminal.
  cmd += " < /dev/null > .out 2> .err";
  int status = system(cmd.c_str());
  CheckRun r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileBytes(dir + "/.out"), ReadFileBytes(dir + "/.err")};
  return r;
}

std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// --- A small JSON reader: one object of strings, integers, true, false, null.

struct JsonValue {
  // NUL is the default, so reading null needs no assignment. For a BOOL just the kind is kept, not
  // which of the two it was.
  enum Kind { STRING, NUMBER, BOOL, NUL } kind = NUL;
  std::string text;
  long number = 0;
};
// Looking up a missing key with [] adds an empty value, which reads as "" or 0. Whether a field is
// absent has to be asked with count, before [] is used on the same key.
typedef std::map<std::string, JsonValue> JsonObject;

// Reads one line in a single pass, with at as the shared position. Once ok is false nothing sets
// it back, so checking it at the end is enough. The text is held by reference and must outlive the
// reader.
struct JsonReader {
  const std::string &s;
  size_t at = 0;
  bool ok = true;
  void Space() {
    while (at < s.size() && (s[at] == ' ' || s[at] == '\t')) at++;
  }
  // Skips blanks, then takes c if it comes next. A miss leaves ok alone, because for some callers,
  // such as the comma loop in Object, it is a normal end.
  bool Eat(char c) {
    Space();
    if (at < s.size() && s[at] == c) {
      at++;
      return true;
    }
    return false;
  }
  std::string String() {
    std::string out;
    if (!Eat('"')) return ok = false, out;
    while (at < s.size() && s[at] != '"') {
      unsigned char c = s[at++];
      if (c < 0x20 || c >= 0x7F) return ok = false, out;  // the writer escapes these
      if (c != '\\') {
        out += (char)c;
        continue;
      }
      if (at >= s.size()) return ok = false, out;
      char e = s[at++];
      if (e == 'u') {
        if (at + 4 > s.size()) return ok = false, out;
        unsigned v = std::stoul(s.substr(at, 4), nullptr, 16);
        at += 4;
        if (v > 0xFF) return ok = false, out;
        out += (char)v;
      } else if (e == '"' || e == '\\' || e == '/') {
        out += e;
      } else {
        return ok = false, out;
      }
    }
    if (at >= s.size()) return ok = false, out;
    at++;
    return out;
  }
  JsonValue Value() {
    JsonValue v;
    Space();
    if (at < s.size() && s[at] == '"') {
      v.kind = JsonValue::STRING;
      v.text = String();
    } else if (s.compare(at, 4, "null") == 0) {
      at += 4;
    } else if (s.compare(at, 4, "true") == 0 || s.compare(at, 5, "false") == 0) {
      v.kind = JsonValue::BOOL;
      at += s[at] == 't' ? 4 : 5;
    } else {
      // Takes an optional minus sign and digits. Arrays and nested objects end up here too and
      // fail for want of a digit; a fraction such as 1.5 stops at the point, where Object then
      // finds neither a comma nor a brace.
      size_t end = at;
      if (end < s.size() && s[end] == '-') end++;
      while (end < s.size() && isdigit((unsigned char)s[end])) end++;
      if (end == at) return ok = false, v;
      v.kind = JsonValue::NUMBER;
      v.number = std::stol(s.substr(at, end - at));
      at = end;
    }
    return v;
  }
  JsonObject Object() {
    JsonObject obj;
    if (!Eat('{')) return ok = false, obj;
    if (Eat('}')) return obj;
    do {
      std::string key = String();
      if (!ok || !Eat(':')) return ok = false, obj;
      // The map would silently keep one value of a repeated key, so the repetition is caught
      // before it is stored.
      if (obj.count(key)) return ok = false, obj;
      obj[key] = Value();
      if (!ok) return obj;
    } while (Eat(','));
    if (!Eat('}')) ok = false;
    Space();
    if (at != s.size()) ok = false;
    return obj;
  }
};

// Every line of the output as a JSON object; fails the test on a line that is not one.
std::vector<JsonObject> JsonLines(const std::string &out) {
  std::vector<JsonObject> objects;
  for (const std::string &line : Lines(out)) {
    JsonReader r{line};
    JsonObject o = r.Object();
    // EXPECT rather than ASSERT, since ASSERT needs a function returning void. The object is kept
    // even when faulty, so that indexes still match line numbers.
    EXPECT_TRUE(r.ok) << "not a JSON object: " << line;
    objects.push_back(o);
  }
  return objects;
}

// --- Levels in WAD files.

template <typename Record>
std::string Bytes(const std::vector<Record> &records) {
  return std::string(reinterpret_cast<const char *>(records.data()), records.size() * sizeof(Record));
}

void AddMap(WadBuilder &wad, const std::string &marker, const EditMap &m) {
  // The derived tables are left empty; the sizes in the reports therefore come from what zelcheck
  // builds, not from the lumps given to it.
  wad.Add(marker)
      .Add("THINGS", Bytes(m.things))
      .Add("LINEDEFS", Bytes(m.linedefs))
      .Add("SIDEDEFS", Bytes(m.sidedefs))
      .Add("VERTEXES", Bytes(m.vertexes))
      .Add("SEGS")
      .Add("SSECTORS")
      .Add("NODES")
      .Add("SECTORS", Bytes(m.sectors))
      .Add("REJECT")
      .Add("BLOCKMAP");
}

// A TEXTURE1 lump of texture records without patches.
std::string Texture1(const std::vector<std::string> &names) {
  std::string lump = Le32((int32_t)names.size());
  int32_t offset = 4 + 4 * (int32_t)names.size();
  // A record is 22 bytes: 8 for the name, 4, 2 and 2, 4, and 2 for the patch count. The records
  // start after the count and the offset table, so two names give offsets 12 and 34.
  for (size_t n = 0; n < names.size(); n++) lump += Le32(offset + 22 * (int32_t)n);
  for (const std::string &name : names) lump += Name8(name) + Le32(0) + Le16(64) + Le16(128) + Le32(0) + Le16(0);
  return lump;
}

// MAIN.WAD: the wall textures and flats the test maps use, and a sound room as E1M1.
void WriteMainWad(const std::string &dir) {
  WadBuilder main("IWAD");
  main.Add("TEXTURE1", Texture1({"STARTAN3", "STEP1"}));
  main.Add("F_START").Add("F1_START").Add("FLOOR4_8", std::string(4096, 'f')).Add("CEIL3_5", std::string(4096, 'c'));
  main.Add("F_SKY1", std::string(4096, 's')).Add("F1_END").Add("F_END");
  AddMap(main, "E1M1", RoomMap());
  main.Write(dir + "/MAIN.WAD");
}

void WritePatch(const std::string &path, const EditMap &m) {
  WadBuilder patch("PWAD");
  AddMap(patch, "E1M1", m);
  patch.Write(path);
}

void SetName(char field[8], const char *name) {
  // The field is cleared first, since a shorter name would leave the old tail standing: "-" over
  // STARTAN3 would read -TARTAN3. A name of eight letters fills the field and has no terminator.
  memset(field, 0, 8);
  memcpy(field, name, strnlen(name, 8));
}

// A square room of side size with its south-west corner at (x0, y0).
EditMap BigRoom(int16_t x0, int16_t y0, int32_t size) {
  EditMap m = RoomMap();
  // The room's linedefs are kept and name vertices by number, so the order has to stay south-west,
  // south-east, north-east, north-west. The far corner must fit in 16 bits: -16384 + 32767 gives
  // 16383.
  m.vertexes = {{x0, y0}, {int16_t(x0 + size), y0}, {int16_t(x0 + size), int16_t(y0 + size)}, {x0, int16_t(y0 + size)}};
  m.things = {{int16_t(x0 + 64), int16_t(y0 + 64), 90, 1, 7}};
  return m;
}

class ZelcheckTest : public testing::Test {
 protected:
  // Each test gets its own fixture object and so its own directory, filled with MAIN.WAD before
  // the test body runs.
  std::string dir = MakeScratchDir();
  void SetUp() override { WriteMainWad(dir); }
  CheckRun Check(const EditMap &m, bool json = false) {
    // Overwrites the previous patch, so one test can check several maps in turn.
    WritePatch(dir + "/BROKEN.WAD", m);
    std::vector<std::string> args = {"-w", "MAIN.WAD", "-pw", "BROKEN.WAD", "E1M1"};
    if (json) args.push_back("--json");
    return Zelcheck(args, dir);
  }
};

// The findings of a report, without the sizes and the summary.
std::vector<std::string> Findings(const std::string &out) {
  // Works by leaving out the other kinds of line rather than by matching findings, so a line of an
  // unexpected kind turns up in the result and fails the comparison.
  std::vector<std::string> found;
  for (const std::string &line : Lines(out))
    if (line.find(": size: ") == std::string::npos && line.find(": format: ") == std::string::npos &&
        line.find(": game: ") == std::string::npos && line.find(" fatal, ") == std::string::npos)
      found.push_back(line);
  return found;
}

}  // namespace

TEST_F(ZelcheckTest, UsageErrorsExitWith2) {
  struct Case {
    std::vector<std::string> args;
    const char *says;
  } cases[] = {
      {{}, "usage: zelcheck -w MAIN.WAD [-pw PATCH.WAD ...] EXMY [--json]"},
      {{"E1M1"}, "usage:"},
      {{"-w", "MAIN.WAD"}, "usage:"},
      {{"-w"}, "usage:"},
      {{"-w", "MAIN.WAD", "E1M1", "E1M2"}, "usage:"},
      {{"-w", "MAIN.WAD", "E1M1", "--xml"}, "unknown or incomplete option \"--xml\""},
      {{"-w", "MAIN.WAD", "E1M1", "-pw"}, "unknown or incomplete option \"-pw\""},
      {{"-w", "MAIN.WAD", "MAP100"}, "\"MAP100\" is not a level name such as E1M1 or MAP01"},
      {{"-w", "MAIN.WAD", "MAP01"}, "level MAP01 is not in the WAD files"},
      {{"-w", "MAIN.WAD", "E1M10"}, "is not a level name"},
      {{"-w", "NOSUCH.WAD", "E1M1"}, "main WAD file \"NOSUCH.WAD\" not found"},
      {{"-w", "MAIN.WAD", "-pw", "NOSUCH.WAD", "E1M1"}, "patch WAD file \"NOSUCH.WAD\" not found"},
      {{"-w", "MAIN.WAD", "E2M1"}, "level E2M1 is not in the WAD files"},
      // A file that opens but cannot be read, even by root: the reading
      // process's own memory at offset 0.
      {{"-w", "BAD.WAD", "E1M1"}, "could not read main WAD file \"BAD.WAD\""},
      {{"-w", "MAIN.WAD", "-pw", "BAD.WAD", "E1M1"}, "could not read patch WAD file \"BAD.WAD\""},
  };
  // The link is resolved by the process that opens it, so zelcheck gets its own memory. Nothing is
  // mapped at offset 0, so the open succeeds and the read fails.
  ASSERT_EQ(symlink("/proc/self/mem", (dir + "/BAD.WAD").c_str()), 0);
  for (const Case &c : cases) {
    std::string shown;
    for (const std::string &a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    CheckRun r = Zelcheck(c.args, dir);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // One message: no warning that the file is skipped comes before it.
    EXPECT_EQ(r.err.find("Ignored"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(ZelcheckTest, ASoundRoomHasNoFindingAndItsBuiltSizes) {
  // 3 x 3 blocks, each wall in 3 of them: 8 header bytes, 9 offsets and
  // 9 lists of 30 words in all; the last list (2 walls) starts at word 39.
  CheckRun r = Zelcheck({"-w", "MAIN.WAD", "e1m1"}, dir);
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  // The blockmap has 4 header words, 9 offsets and 30 list words: 12 entries for 4 walls in 3
  // blocks each, plus 2 framing words for each of 9 lists. That is 43 words or 86 bytes, and the
  // last list, 4 words long, starts at 39. One node parts the four walls into two subsectors
  // without splitting one. A single sector needs one reject bit, rounded up to a byte.
  EXPECT_EQ(r.out,
            "E1M1: format: vanilla nodes, unshared blockmap lists\n"
            "E1M1: size: segs 4 records (at most 32767 in the lump, 32767 in the original game)\n"
            "E1M1: size: subsectors 2 records (at most 32767 in the lump, 32767 in the original game)\n"
            "E1M1: size: nodes 1 records (at most 32767 in the lump, 32767 in the original game)\n"
            "E1M1: size: vertices 4 records (at most 32767 in the lump, 32767 in the original game)\n"
            "E1M1: size: linedefs 4 records (at most 32767 in the lump, 32767 in the original game)\n"
            "E1M1: size: sidedefs 4 records (at most 32767 in the lump, 32767 in the original game)\n"
            "E1M1: size: sectors 1 records (at most 32767 in the lump, 32767 in the original game)\n"
            "E1M1: size: blockmap 86 bytes\n"
            "E1M1: size: blockmap-offset 39 words (at most 65535 in the lump, 32767 in the original game)\n"
            "E1M1: size: reject 1 bytes\n"
            "E1M1: 0 fatal, 0 warnings\n");
  // What the WAD layer says on the way goes to standard error.
  EXPECT_NE(r.err.find("Loading main WAD file"), std::string::npos);
}

TEST_F(ZelcheckTest, EachFaultOfABrokenPatchIsFound) {
  struct Case {
    const char *name;
    std::function<void(EditMap &)> change;
    std::vector<std::string> found;
    int exit_code;
  };
  std::vector<Case> cases = {
      {"no first sidedef",
       [](EditMap &m) { m.linedefs[0].sidedef1 = -1; },
       {"E1M1: fatal: cross-references: LineDef #0 at (0, 128): ERROR: LineDef #0 has no first SideDef!"},
       1},
      {"every fatal reference at once, nothing else",
       [](EditMap &m) {
         m.linedefs[0].sidedef1 = -1;
         m.linedefs[1].sidedef2 = 1;
         m.linedefs[2].sidedef1 = 40;
         m.sidedefs[3].sector = 3;
         // A one-sided line without this bit earns a warning on a level with sound references, as
         // the flags case shows. Here it must stay unreported, because fatal references end the
         // checking.
         m.linedefs[0].flags = 0;
       },
       {"E1M1: fatal: cross-references: LineDef #0 at (0, 128): ERROR: LineDef #0 has no first SideDef!",
        "E1M1: fatal: cross-references: LineDef #1 at (128, 256): ERROR: LineDef #1 uses the same SideDef twice (#1)",
        "E1M1: fatal: cross-references: LineDef #2 at (256, 128): ERROR: LineDef #2 uses SideDef #40, which does not "
        "exist",
        "E1M1: fatal: cross-references: SideDef #3 at (128, 0): ERROR: SideDef #3 uses Sector #3, which does not "
        "exist"},
       1},
      {"open sector",
       [](EditMap &m) { m.linedefs.erase(m.linedefs.begin() + 1); },
       {"E1M1: warning: sectors: Vertex #2 at (256, 256): Sector #0 is not closed! There is no SideDef ending at "
        "Vertex #2",
        "E1M1: warning: sectors: Vertex #3 at (0, 256): Sector #0 is not closed! There is no SideDef starting at "
        "Vertex #3",
        "E1M1: warning: cross-references: SideDef #1 at (128, 128): Some SideDefs are not bound to any LineDef "
        "(repair offered: delete-sidedefs)"},
       0},
      {"flags",
       [](EditMap &m) {
         m.linedefs[1].flags = 0;
         // Sets bits 1 and 4. A one-sided wall should have the first, so the report names the
         // second alone.
         m.linedefs[2].flags = 0x0005;
       },
       {"E1M1: warning: cross-references: LineDef #1 at (128, 256): Some LineDefs have only one side but their Im bit "
        "is not set (repair offered: set-impassible)",
        "E1M1: warning: cross-references: LineDef #2 at (256, 128): Some LineDefs have only one side but their 2S bit "
        "is set (repair offered: clear-two-sided)"},
       0},
      {"duplicate linedef and an unused sector",
       [](EditMap &m) {
         m.sidedefs.push_back(EditSide(0));
         // The same two vertices as linedef 2, with the sidedef just added, number 4. Both lines
         // face sector 0, so the copy is offered for deletion.
         m.linedefs.push_back({2, 1, 1, 0, 0, 4, -1});
         m.sectors.push_back(EditSector(0, 64));
       },
       {"E1M1: warning: cross-references: LineDef #4 at (256, 128): There are multiple LineDefs between the same "
        "Vertices (repair offered: delete-linedefs)",
        "E1M1: warning: cross-references: Sector #1 at (128, 128): Some Sectors are not bound to any SideDef (repair "
        "offered: delete-sectors)"},
       0},
      {"textures",
       [](EditMap &m) {
         SetName(m.sidedefs[0].tex3, "-");
         SetName(m.sidedefs[1].tex3, "NOWALL");
         SetName(m.sectors[0].floort, "NOFLAT");
         m.sectors[0].ceilh = -16;
       },
       {"E1M1: warning: textures: Sector #0 at (128, 128): Error: Sector #0 has its ceiling lower than its floor The "
        "textures will never be displayed if you cannot go there",
        "E1M1: warning: textures: LineDef #0 at (0, 128): Error in one-sided Linedef #0: SideDef #0 has no normal "
        "texture",
        "E1M1: warning: texture-names: Sector #0 at (128, 128): Invalid floor texture in Sector #0 The name "
        "\"NOFLAT\" is not a floor/ceiling texture",
        "E1M1: warning: texture-names: SideDef #1 at (128, 256): Invalid normal texture in SideDef #1 The name "
        "\"NOWALL\" is not a wall texture"},
       0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EditMap m = RoomMap();
    c.change(m);
    CheckRun r = Check(m);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
    EXPECT_EQ(Findings(r.out), c.found);
    // A case holds either fatal findings or warnings, never both, so the exit code tells which of
    // the two counts the findings go to.
    int fatal = c.exit_code ? (int)c.found.size() : 0;
    char summary[64];
    snprintf(summary, sizeof summary, "E1M1: %d fatal, %d warnings", fatal, (int)c.found.size() - fatal);
    EXPECT_EQ(Lines(r.out).back(), summary);
    // A level with broken references is not built; any other is.
    EXPECT_EQ(r.out.find(": size: ") != std::string::npos, c.exit_code == 0);
  }
}

TEST_F(ZelcheckTest, BlockmapSizesAgainstTheGameAndTheLump) {
  // 110 x 110 blocks, each wall in 110 of them: 4 + 12100 offsets + 24640
  // list words, the last list (2 walls) at word 36740, past the 32767 words
  // the original game reads, within the 65535 the lump can hold.
  CheckRun r = Check(BigRoom(0, 0, 110 * 128 - 1));
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("E1M1: warning: nodes: blockmap-offset: 36740 words, more than the original game can read "
                       "(32767)\n"),
            std::string::npos)
      << r.out;
  // 4 + 12100 + 24640 is 36744 words, or 73488 bytes. The last list takes 4 of them, which puts
  // its start at word 36740.
  EXPECT_NE(r.out.find("E1M1: size: blockmap 73488 bytes\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("E1M1: format: vanilla nodes, unshared blockmap lists\n"), std::string::npos) << r.out;
  // 250 x 250 blocks fit only with identical lists shared.
  r = Check(BigRoom(-16000, -16000, 32000));
  // The offsets alone take more than 62000 of the 65535 words a list start can name. At two words
  // or more for each block, separate lists would not fit; blocks without a wall all have the same
  // empty list.
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("E1M1: format: vanilla nodes, shared blockmap lists\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("E1M1: size: blockmap "), std::string::npos) << r.out;
  // 256 x 256 blocks cannot be addressed at all: the nodes cannot be built.
  r = Check(BigRoom(-16384, -16384, 32767));
  // 65536 offsets fill the whole range before the first list begins, so sharing lists cannot help.
  // What was a warning for the smaller map is fatal here.
  EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("E1M1: fatal: nodes: the nodes cannot be built: the blockmap is too large"), std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find(": size: "), std::string::npos);
}

// A texture name with a newline or an escape in it keeps its finding on
// one line, the control bytes shown escaped.
TEST_F(ZelcheckTest, ControlBytesInNamesAreEscapedInTextLines) {
  EditMap m = RoomMap();
  const char odd[8] = {'N', 'E', 'W', '\n', 'L', '\x1b', '[', 'm'};
  memcpy(m.sectors[0].ceilt, odd, 8);
  CheckRun r = Check(m);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
  std::vector<std::string> found = Findings(r.out);
  // Findings cuts the output at newlines, so a raw newline in the name would give two entries
  // instead of one.
  ASSERT_EQ(found.size(), 1u) << r.out;
  EXPECT_EQ(found[0],
            "E1M1: warning: texture-names: Sector #0 at (128, 128): Invalid ceiling texture in Sector #0 The name "
            "\"NEW\\nL\\x1b[m\" is not a floor/ceiling texture");
}

TEST_F(ZelcheckTest, JsonLinesParseAndCarryEveryField) {
  EditMap m = RoomMap();
  m.linedefs[1].flags = 0;
  // A name holding a quote, a backslash and bytes outside ASCII.
  const char odd[8] = {'A', '"', 'B', '\\', '\xE9', '\x01', 'Z', 'Q'};
  memcpy(m.sectors[0].ceilt, odd, 8);
  CheckRun r = Check(m, true);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  std::vector<JsonObject> lines = JsonLines(r.out);
  // Two findings, the format line, ten sizes and the summary. The fixed indexes below rest on this
  // order: sizes run from 3 (segs) to 12 (reject).
  ASSERT_EQ(lines.size(), 2u + 1u + 10u + 1u) << r.out;

  JsonObject &flag = lines[0];
  EXPECT_EQ(flag["level"].text, "E1M1");
  EXPECT_EQ(flag["type"].text, "finding");
  EXPECT_EQ(flag["check"].text, "cross-references");
  EXPECT_EQ(flag["severity"].text, "warning");
  EXPECT_EQ(flag["kind"].text, "LineDef");
  EXPECT_EQ(flag["object"].number, 1);
  EXPECT_EQ(flag["x"].number, 128);
  EXPECT_EQ(flag["y"].number, 256);
  EXPECT_EQ(flag["prompt1"].text, "Some LineDefs have only one side but their Im bit is not set");
  EXPECT_EQ(flag["prompt2"].text, "Do you want to set the 'Impassible' flag?");
  EXPECT_EQ(flag["repair"].text, "set-impassible");

  JsonObject &name = lines[1];
  EXPECT_EQ(name["check"].text, "texture-names");
  EXPECT_EQ(name["kind"].text, "Sector");
  // The array has no terminator, so its length is given. A match shows that quote, backslash,
  // control byte and high byte all survive the escaping.
  EXPECT_EQ(name["prompt2"].text, "The name \"" + std::string(odd, 8) + "\" is not a floor/ceiling texture");
  EXPECT_EQ(name.count("repair"), 0u);

  JsonObject &format = lines[2];
  EXPECT_EQ(format["type"].text, "format");
  EXPECT_EQ(format["nodes"].text, "vanilla");
  EXPECT_EQ(format["blockmap"].text, "unshared");

  JsonObject &segs = lines[3];
  EXPECT_EQ(segs["type"].text, "size");
  EXPECT_EQ(segs["name"].text, "segs");
  EXPECT_EQ(segs["count"].number, 4);
  EXPECT_EQ(segs["lump_limit"].number, 32767);
  EXPECT_EQ(segs["game_limit"].number, 32767);
  EXPECT_EQ(lines[12]["name"].text, "reject");
  EXPECT_EQ(lines[12].count("lump_limit"), 0u);

  JsonObject &summary = lines.back();
  EXPECT_EQ(summary["type"].text, "summary");
  EXPECT_EQ(summary["fatal"].number, 0);
  EXPECT_EQ(summary["warnings"].number, 2);

  // A fatal level in JSON.
  m = RoomMap();
  // Linedef 3 now starts and ends at vertex 0. The report shrinks to the finding and the summary,
  // since no nodes are built and there is no format or size to give.
  m.linedefs[3].start = m.linedefs[3].end;
  r = Check(m, true);
  EXPECT_EQ(r.exit_code, 1);
  lines = JsonLines(r.out);
  ASSERT_EQ(lines.size(), 2u) << r.out;
  EXPECT_EQ(lines[0]["severity"].text, "fatal");
  EXPECT_EQ(lines[0]["prompt1"].text, "ERROR: LineDef #3 uses the same Vertex twice (#0)");
  EXPECT_EQ(lines[0]["prompt2"].text, "");
  EXPECT_EQ(lines[1]["fatal"].number, 1);
}

TEST_F(ZelcheckTest, ALevelTheLoaderRefusesIsFatal) {
  EditMap m = RoomMap();
  m.linedefs[2].end = 77;  // no such vertex
  CheckRun r = Check(m);
  // A level that is there but cannot be loaded counts as a fatal finding, exit 1; exit 2 is for
  // usage errors and files that cannot be read.
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find("E1M1: fatal: load: the level cannot be loaded: linedef 2 of level E1M1 names vertex 77"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(Lines(r.out).back(), "E1M1: 1 fatal, 0 warnings");
}

namespace {

// Copied with memcpy because the offset need not be aligned. The value comes out right on a
// little-endian machine, and the four bytes must lie inside d.
int32_t Get32(const std::string &d, size_t at) {
  uint32_t v;
  memcpy(&v, d.data() + at, 4);
  return (int32_t)v;
}

// The lumps of one level of a WAD file by name.
std::map<std::string, std::string> LevelLumps(const std::string &wad, const std::string &marker) {
  std::map<std::string, std::string> lumps;
  int32_t count = Get32(wad, 4), dir = Get32(wad, 8);
  for (int32_t i = 0; i < count; i++) {
    size_t e = dir + 16 * (size_t)i;
    // A directory entry is 16 bytes: offset, size, then the name at byte 8. Names of eight letters
    // such as LINEDEFS have no terminator, hence strnlen.
    if (std::string(wad.data() + e + 8, strnlen(wad.data() + e + 8, 8)) != marker) continue;
    // A level is known by position alone: the ten entries after its marker, cut short at the end
    // of the directory. A marker that is not found gives an empty map.
    for (int32_t k = i + 1; k <= i + 10 && k < count; k++) {
      size_t f = dir + 16 * (size_t)k;
      lumps[std::string(wad.data() + f + 8, strnlen(wad.data() + f + 8, 8))] =
          wad.substr(Get32(wad, f), Get32(wad, f + 4));
    }
    break;
  }
  return lumps;
}

template <typename Record>
std::vector<Record> Records(const std::string &lump) {
  // The division drops a partial record at the end, and the copy below then takes whole records
  // only.
  std::vector<Record> r(lump.size() / sizeof(Record));
  if (!r.empty()) memcpy(r.data(), lump.data(), r.size() * sizeof(Record));
  return r;
}

}  // namespace

TEST(ZelcheckFreedoom, EveryLevelAgainstItsOwnLumpsAndTheFileZelbspBuilds) {
  const std::string wad = Freedoom1Path();
  if (wad.empty()) GTEST_SKIP() << "freedoom1.wad is not installed";
  const std::string main = ReadFileBytes(wad);
  const std::string dir = MakeScratchDir();
  std::map<std::string, int> totals;  // finding kinds over all levels, for the failure message
  for (int e = 1; e <= 4; e++) {
    for (int mi = 1; mi <= 9; mi++) {
      const std::string level = "E" + std::to_string(e) + "M" + std::to_string(mi);
      SCOPED_TRACE(level);
      CheckRun r = Zelcheck({"-w", wad, level, "--json"}, dir);
      EXPECT_EQ(r.exit_code, 0) << r.err;
      std::vector<JsonObject> lines = JsonLines(r.out);
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.back()["type"].text, "summary");
      EXPECT_EQ(lines.back()["fatal"].number, 0);

      // Findings by what they say, with the objects named.
      std::map<std::string, std::set<long>> found;
      std::map<std::string, long> sizes;
      long warnings = 0;
      for (JsonObject &o : lines) {
        if (o["type"].text == "size") sizes[o["name"].text] = o["count"].number;
        if (o["type"].text != "finding") continue;
        warnings++;
        totals[o.count("repair") ? o["repair"].text : o["check"].text]++;
        // A finding without a repair is filed under the first 22 letters of its text, which stops
        // before the object's number: "Error in one-sided Linedef #7" becomes "Error in one-sided
        // Lin", so all such walls share one set.
        std::string kind = o.count("repair") ? o["repair"].text : o["prompt1"].text.substr(0, 22);
        if (o["prompt2"].text == "but face different Sectors: both are kept") kind = "kept duplicate";
        found[kind].insert(o["object"].number);
      }
      EXPECT_EQ(lines.back()["warnings"].number, warnings);

      // The flag repairs and the one-sided walls without a texture, from the lumps.
      std::map<std::string, std::string> lumps = LevelLumps(main, level);
      std::vector<LineDef> linedefs = Records<LineDef>(lumps["LINEDEFS"]);
      std::vector<SideDef> sidedefs = Records<SideDef>(lumps["SIDEDEFS"]);
      std::set<long> no_im, two_sided_flag, no_two_sided_flag, no_normal;
      for (size_t n = 0; n < linedefs.size(); n++) {
        const LineDef &ld = linedefs[n];
        bool two = ld.sidedef2 >= 0;
        if (!(ld.flags & 1) && !two) no_im.insert((long)n);
        if ((ld.flags & 4) && !two) two_sided_flag.insert((long)n);
        if (!(ld.flags & 4) && two) no_two_sided_flag.insert((long)n);
        // The comparison includes the terminator, so this matches the name "-" itself and not a
        // longer name that begins with it.
        if (!two && strncmp(sidedefs[ld.sidedef1].tex3, "-", 8) == 0) no_normal.insert((long)n);
      }
      // A kind that was never reported gives an empty set through [], which is right when the
      // lumps hold no such line either.
      EXPECT_EQ(found["set-impassible"], no_im);
      EXPECT_EQ(found["clear-two-sided"], two_sided_flag);
      EXPECT_EQ(found["set-two-sided"], no_two_sided_flag);
      EXPECT_EQ(found["Error in one-sided Lin"], no_normal);

      // Linedefs over a lower-numbered one between the same vertices: deleted
      // when they face the same sectors on the same sides, else kept.
      auto sector_of = [&](int16_t sd) { return sd < 0 ? -1 : (int)sidedefs[sd].sector; };
      std::set<long> redundant, kept_duplicates;
      for (size_t n = 0; n < linedefs.size(); n++) {
        const LineDef &c = linedefs[n];
        bool over = false, same = false;
        for (size_t k = 0; k < n; k++) {
          const LineDef &o = linedefs[k];
          bool forward = o.start == c.start && o.end == c.end, back = o.start == c.end && o.end == c.start;
          if (!forward && !back) continue;
          over = true;
          // The sectors of c as seen in o's direction. If o runs from vertex 5 to 6 with sector 1
          // on its right and 2 on its left, and c runs from 6 to 5 with 2 and 1, c's sides are
          // swapped to give 1 and 2, and the two lines count as the same.
          int r = sector_of(forward ? c.sidedef1 : c.sidedef2), l = sector_of(forward ? c.sidedef2 : c.sidedef1);
          same = same || (r == sector_of(o.sidedef1) && l == sector_of(o.sidedef2));
        }
        // One match among the lower-numbered lines makes the line redundant; it is kept when it
        // differs from all of them.
        if (over) (same ? redundant : kept_duplicates).insert((long)n);
      }
      EXPECT_EQ(found["delete-linedefs"], redundant);
      EXPECT_EQ(found["kept duplicate"], kept_duplicates);
      // E3M6's linedef 863 lies over 845 between sectors 108 and 110: deleting
      // it would open them.
      if (level == "E3M6") {
        // Makes sure the lumps really hold this case, so that the comparison above has tested a
        // duplicate that must be kept.
        EXPECT_EQ(kept_duplicates.count(863), 1u);
      }

      // The counts are those of the file a rebuild saves.
      remove((dir + "/OUT.WAD").c_str());
      RunResult built = RunProgram("zelbsp", {"-w", wad, level, "OUT.WAD"}, "", dir);
      ASSERT_EQ(built.exit_code, 0) << built.output;
      std::map<std::string, std::string> out = LevelLumps(ReadFileBytes(dir + "/OUT.WAD"), level);
      // The divisors are the lumps' record sizes in bytes. Vertices are counted in the rebuilt
      // file because splitting a seg can add some, while linedefs and sidedefs are counted in the
      // source level.
      EXPECT_EQ(sizes["segs"], (long)out["SEGS"].size() / 12);
      EXPECT_EQ(sizes["subsectors"], (long)out["SSECTORS"].size() / 4);
      EXPECT_EQ(sizes["nodes"], (long)out["NODES"].size() / 28);
      EXPECT_EQ(sizes["vertices"], (long)out["VERTEXES"].size() / 4);
      EXPECT_EQ(sizes["linedefs"], (long)linedefs.size());
      EXPECT_EQ(sizes["sidedefs"], (long)sidedefs.size());
      EXPECT_EQ(sizes["sectors"], (long)out["SECTORS"].size() / 26);
      EXPECT_EQ(sizes["blockmap"], (long)out["BLOCKMAP"].size());
      EXPECT_EQ(sizes["reject"], (long)out["REJECT"].size());
    }
  }
  std::string summary;
  for (const auto &t : totals) summary += t.first + " " + std::to_string(t.second) + "; ";
  RecordProperty("findings", summary);
}

TEST(ZelcheckFreedoom, EveryMapOfTheDoom2WadChecksCleanlyWithEveryTypeKnown) {
  const std::string wad = Freedoom2Path();
  if (wad.empty()) GTEST_SKIP() << "freedoom2.wad is not installed";
  const std::string dir = MakeScratchDir();
  char level[8];
  for (int n = 1; n <= 32; n++) {
    snprintf(level, sizeof level, "MAP%02d", n);
    SCOPED_TRACE(level);
    CheckRun r = Zelcheck({"-w", wad, level, "--json"}, dir);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    std::vector<JsonObject> lines = JsonLines(r.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["type"].text, "summary");
    EXPECT_EQ(lines.back()["fatal"].number, 0);
    for (JsonObject &o : lines)
      if (o["type"].text == "finding") {
        // Warnings of other kinds are accepted on these maps; a finding of the types check is not,
        // and its text shows which object it was.
        EXPECT_NE(o["check"].text, "types") << o["prompt1"].text;
      }
  }
}

// Every type the 68 stock levels of both main WADs use has a name.
TEST(ZelcheckFreedoom, EveryTypeOfTheStockLevelsIsNamed) {
  struct Wad {
    std::string path;
    std::vector<std::string> levels;
  } wads[2] = {{Freedoom1Path(), {}}, {Freedoom2Path(), {}}};
  if (wads[0].path.empty() || wads[1].path.empty()) GTEST_SKIP() << "freedoom1.wad or freedoom2.wad is missing";
  for (int e = 1; e <= 4; e++)
    for (int m = 1; m <= 9; m++) wads[0].levels.push_back("E" + std::to_string(e) + "M" + std::to_string(m));
  char name[8];
  for (int n = 1; n <= 32; n++) wads[1].levels.push_back((snprintf(name, sizeof name, "MAP%02d", n), name));
  std::set<int> things, linedefs, sectors;
  int levels = 0;
  for (const Wad &w : wads) {
    const std::string bytes = ReadFileBytes(w.path);
    for (const std::string &level : w.levels) {
      std::map<std::string, std::string> lumps = LevelLumps(bytes, level);
      // Stops on a level that was not found, which would otherwise add nothing to the sets and let
      // the name checks pass unseen.
      ASSERT_FALSE(lumps["THINGS"].empty()) << level;
      levels++;
      for (const Thing &t : Records<Thing>(lumps["THINGS"])) things.insert(t.type);
      for (const LineDef &l : Records<LineDef>(lumps["LINEDEFS"])) linedefs.insert(l.type);
      for (const Sector &s : Records<Sector>(lumps["SECTORS"])) sectors.insert(s.special);
    }
  }
  EXPECT_EQ(levels, 68);
  for (int t : things) {
    EXPECT_TRUE(IsKnownThingType((int16_t)t)) << "thing " << t;
    // Being known and having a name are asked of two functions, so a type has to satisfy both.
    EXPECT_EQ(std::string(GetThingName((int16_t)t)).find("UNKNOWN"), std::string::npos) << t;
  }
  // Boom's types (which Freedoom uses too) are named by their own tables.
  for (int t : linedefs) {
    bool named = IsKnownLineDefType((int16_t)t) || GetExtendedLineDefLongName((int16_t)t) ||
                 GetGeneralizedLineDefName((uint16_t)t);
    EXPECT_TRUE(named) << "linedef " << t;
    // Up to 141 the plain name table must answer by itself, so a name from one of the Boom tables
    // does not cover a gap. 78 and 85 are exempt and need just one of the three sources above.
    if (t <= 141 && t != 78 && t != 85) {
      EXPECT_STRNE(GetLineDefTypeLongName((int16_t)t), "?? UNKNOWN ?") << "linedef " << t;
    }
  }
  for (int t : sectors)
    EXPECT_TRUE(IsKnownSectorType((int16_t)t) || SectorTypeStandard((int16_t)t) != STANDARD_DOOM) << "sector " << t;
  EXPECT_GT(linedefs.size(), 60u);  // the walk did read the levels
}
