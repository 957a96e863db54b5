// A headless screen with a small map in the level tables, short texture and
// flat lists, and helpers to run the editing menus from key scripts and to
// compare the tables with what a case expects.
#ifndef ZEL_TESTS_EDITOBJ_FIXTURE_H
#define ZEL_TESTS_EDITOBJ_FIXTURE_H

#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "edit_maps.h"
#include "editobj/editobj.h"
#include "level/texlists.h"
#include "menus_fixture.h"
#include "objects/objects.h"
#include "objects/selection.h"
#include "platform/events.h"
#include "core/zel.h"

// Keys of a case in short: each word is one key ("1", "A", "Enter", "Esc",
// "Tab", "Space", "Down", ...), "S-Tab" is Shift+Tab, and "=TEXT" types TEXT.
inline std::string Keys(const std::string &words) {
  std::istringstream in(words);
  std::string word, script;
  while (in >> word) {
    if (word[0] == '=' && word.size() > 1)
      script += "type " + word.substr(1) + "\n";
    else if (word == "S-Tab")
      script += "key Tab shift\n";
    else
      script += "key " + word + "\n";
  }
  return script;
}

// A record as readable text, for failure messages.
inline std::string ShowRecord(const Thing &t) {
  std::ostringstream o;
  o << "(" << t.xpos << "," << t.ypos << ") angle " << t.angle << " type " << t.type << " when " << t.when;
  return o.str();
}
inline std::string ShowRecord(const LineDef &l) {
  std::ostringstream o;
  o << l.start << "->" << l.end << " flags " << l.flags << " type " << l.type << " tag " << l.tag << " sides "
    << l.sidedef1 << "/" << l.sidedef2;
  return o.str();
}
inline std::string FieldText(const char *f) { return std::string(f, strnlen(f, 8)); }
inline std::string ShowRecord(const SideDef &s) {
  std::ostringstream o;
  o << "off " << s.xoff << "," << s.yoff << " tex " << FieldText(s.tex1) << "/" << FieldText(s.tex2) << "/"
    << FieldText(s.tex3) << " sector " << s.sector;
  return o.str();
}
inline std::string ShowRecord(const Vertex &v) { return "(" + std::to_string(v.x) + "," + std::to_string(v.y) + ")"; }
inline std::string ShowRecord(const Sector &s) {
  std::ostringstream o;
  o << "h " << s.floorh << "/" << s.ceilh << " flats " << FieldText(s.floort) << "/" << FieldText(s.ceilt) << " light "
    << s.light << " special " << s.special << " tag " << s.tag;
  return o.str();
}

// Records equal byte for byte (texture fields whole, padding included).
template <typename Record>
::testing::AssertionResult TableMatches(const char *name, const std::vector<Record> &got,
                                        const std::vector<Record> &want) {
  std::ostringstream bad;
  if (got.size() != want.size()) bad << " " << got.size() << " records, want " << want.size() << ";";
  for (size_t n = 0; n < got.size() && n < want.size(); n++)
    if (memcmp(&got[n], &want[n], sizeof(Record)) != 0)
      bad << " #" << n << " is " << ShowRecord(got[n]) << ", want " << ShowRecord(want[n]) << ";";
  if (bad.tellp() > 0) return ::testing::AssertionFailure() << name << ":" << bad.str();
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult MapMatches(const EditMap &got, const EditMap &want) {
  ::testing::AssertionResult r = TableMatches("things", got.things, want.things);
  if (r) r = TableMatches("linedefs", got.linedefs, want.linedefs);
  if (r) r = TableMatches("sidedefs", got.sidedefs, want.sidedefs);
  if (r) r = TableMatches("vertexes", got.vertexes, want.vertexes);
  if (r) r = TableMatches("sectors", got.sectors, want.sectors);
  return r;
}

// A selection whose first entry is the first number given (the most
// recently selected object).
inline SelPtr SelectionOf(std::initializer_list<int16_t> numbers) {
  std::vector<int16_t> v(numbers);
  SelPtr list = nullptr;
  for (auto it = v.rbegin(); it != v.rend(); ++it) SelectObject(&list, *it);
  return list;
}

inline std::vector<int16_t> ListNumbers(SelPtr list) {
  std::vector<int16_t> v;
  for (; list; list = list->next) v.push_back(list->objnum);
  return v;
}

inline void PutName(char field[8], const char *name) {
  memset(field, 0, 8);
  memcpy(field, name, strnlen(name, 8));
}

// The browsers' wall and flat lists, in use while the object lives; the
// names are given sorted, as the real lists are.
class TextureLists {
 public:
  TextureLists(std::vector<std::string> walls, std::vector<std::string> flats)
      : walls_(std::move(walls)), flats_(std::move(flats)) {
    for (auto &w : walls_) wallptrs_.push_back(&w[0]);
    for (auto &f : flats_) flatptrs_.push_back(&f[0]);
    WTexture = wallptrs_.data();
    NumWTexture = int16_t(wallptrs_.size());
    FTexture = flatptrs_.data();
    NumFTexture = int16_t(flatptrs_.size());
  }
  ~TextureLists() {
    WTexture = FTexture = nullptr;
    NumWTexture = NumFTexture = 0;
  }
  TextureLists(const TextureLists &) = delete;
  TextureLists &operator=(const TextureLists &) = delete;

 private:
  std::vector<std::string> walls_, flats_;
  std::vector<char *> wallptrs_, flatptrs_;
};

class EditObjTest : public ScreenTest {
 protected:
  std::unique_ptr<TextureLists> lists;
  int beeps_before = 0;

  void SetUp() override {
    ScreenTest::SetUp();
    lists = std::make_unique<TextureLists>(std::vector<std::string>{"-", "BIGDOOR2", "STARTAN3", "SW1COMP"},
                                           std::vector<std::string>{"CEIL3_5", "FLAT1", "FLOOR4_8", "NUKAGE1"});
    Expert = 0;
    ShowSprites = 0;
  }
  void TearDown() override {
    lists.reset();
    ForgetLevelData();
    strcpy(DefaultWallTexture, "STARTAN3");
    strcpy(DefaultFloorTexture, "FLOOR4_8");
    strcpy(DefaultCeilingTexture, "CEIL3_5");
    DefaultFloorHeight = 0;
    DefaultCeilingHeight = 400;
    Expert = 0;
    ShowSprites = 0;
    ScreenTest::TearDown();
  }

  // Loads the script of a case and notes the beeps so far.
  void Start(const std::string &keys) {
    Script(Keys(keys));
    beeps_before = Beeps();
  }
  int NewBeeps() const { return Beeps() - beeps_before; }

  // One row of a dialog table: the selection (first entry first), the keys,
  // what the keys do to the records, both change flags and the beeps.
  struct DialogCase {
    const char *what;
    std::vector<int16_t> sel;
    const char *keys;
    std::function<void(EditMap &)> change;  // null: nothing changes
    int16_t changes, mapchanges;
    int beeps;
  };

  // Runs the edit menus of kind on map for one row and checks it.
  void RunDialogCase(int16_t kind, const EditMap &map, const DialogCase &c) {
    InstallMap(map);
    EditMap want = map;
    if (c.change) c.change(want);
    SelPtr list = nullptr;
    for (auto it = c.sel.rbegin(); it != c.sel.rend(); ++it) SelectObject(&list, *it);
    Start(c.keys);
    EditObjectsInfo(0, 30, kind, list);
    EXPECT_TRUE(I_ScriptEnded()) << c.what << ": the menus closed before every key was read";
    EXPECT_EQ(ListNumbers(list), c.sel) << c.what << ": the selection changed";
    ForgetSelection(&list);
    EXPECT_TRUE(MapMatches(CurrentMap(), want)) << c.what;
    InvariantContext ctx;
    ctx.before = &map;
    EXPECT_EQ(CheckMapInvariants(ctx), std::vector<std::string>()) << c.what;
    EXPECT_EQ(MadeChanges, c.changes) << c.what;
    EXPECT_EQ(MadeMapChanges, c.mapchanges) << c.what;
    EXPECT_EQ(NewBeeps(), c.beeps) << c.what;
  }
};

#endif
