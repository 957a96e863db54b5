// Saving a level into a PWAD that holds more than that level: the other
// levels and lumps stay, in their order and byte for byte, on the plain and
// the rebuilding path; a file that held only the level is written as before.
#include <gtest/gtest.h>
#include <strings.h>

#include <string>
#include <vector>

#include "edit/editorsave.h"
#include "level/savefile.h"
#include "level_fixture.h"
#include "nodes/nodes_progress.h"
#include "wad/levelnames.h"
#include "wad_reader.h"

namespace {

int16_t answer = 0;
int16_t Answer() { return answer; }

struct Entry {
  std::string name, data;
  bool operator==(const Entry &o) const { return name == o.name && data == o.data; }
};

std::vector<Entry> EntriesOf(const std::string &file) {
  std::string bytes = ReadFileBytes(file);
  std::vector<Entry> out;
  for (const WadEntry &e : WadDirectory(bytes)) out.push_back({e.name, LumpData(bytes, e)});
  return out;
}

std::vector<std::string> Names(const std::vector<Entry> &entries) {
  std::vector<std::string> names;
  for (const Entry &e : entries) names.push_back(e.name);
  return names;
}

LevelSpec OtherRoom(int16_t shift) {
  LevelSpec l = Room();
  for (Vertex &v : l.vertexes) v.x = (int16_t)(v.x + shift);
  l.segs = "other segs " + std::to_string(shift);
  l.reject = "other reject";
  return l;
}

class MultiLevelSaveTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Quiet = Quieter = 1;
    answer = 0;
    AskRebuildNodes = Answer;
    bsp_reporter = &BspTextReporter;
    WadBuilder main("IWAD");
    AddLevel(main, "E1M1", Room());
    AddLevel(main, "E1M2", Room());
    AddLevel(main, "E1M3", Room());
    main.Write("MAIN.WAD");
    CapturedOutput([] { OpenMainWad("MAIN.WAD"); });
  }
  void TearDown() override {
    bsp_reporter = &BspBoxReporter;
    LevelTest::TearDown();
  }
  // Saves over an open file, as Q with the level's own PWAD does.
  void SaveOver(const char *name) {
    WadFileInfo *open = nullptr;
    for (WadFileInfo *w = WadFileList; w; w = w->next)
      if (strcasecmp(w->filename, name) == 0) open = w;
    ASSERT_NE(open, nullptr) << name;
    int16_t result = 1;
    std::string out = CapturedOutput([&] { result = SaveLevelData(1, 2, name); });
    ASSERT_EQ(result, 0) << out;
  }
};

TEST_F(MultiLevelSaveTest, OtherLevelsAndLumpsKeptInTheirOrderOverTwoSaves) {
  struct Case {
    const char *name;
    int16_t rebuild;
  } cases[] = {{"plain", 0}, {"rebuilt", 1}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    (void)!system("rm -f LEVELS.*");
    WadBuilder pwad;
    AddLevel(pwad, "E1M1", OtherRoom(1000));
    pwad.Add("CREDITS", "a lump between the levels");
    AddLevel(pwad, "E1M2", OtherRoom(2000));
    AddLevel(pwad, "E1M3", OtherRoom(3000));
    pwad.Add("DEHACKED", "a lump at the end");
    pwad.Write("LEVELS.WAD");
    std::vector<Entry> original = EntriesOf("LEVELS.WAD");
    CapturedOutput([] { OpenPatchWad("LEVELS.WAD"); });
    ReadLevelData(1, 2);
    answer = c.rebuild;

    std::vector<Entry> previous = original;
    for (int save = 1; save <= 2; save++) {
      SCOPED_TRACE(save);
      ObjectsNeeded(KIND_THING, KIND_VERTEX, 0);
      Things[0].xpos = (int16_t)(100 + save);
      Vertexes[1].y = (int16_t)(8 * save);
      MadeChanges = MadeMapChanges = 1;
      SaveOver("LEVELS.WAD");
      std::vector<Entry> now = EntriesOf("LEVELS.WAD");
      ASSERT_EQ(Names(now), Names(original));
      // Everything but E1M2 (entries 12 to 22) byte for byte as before.
      for (size_t n = 0; n < now.size(); n++)
        if (n < 12 || n > 22) {
          EXPECT_EQ(now[n], original[n]) << now[n].name;
        }
      EXPECT_EQ(now[12].data, "");
      EXPECT_EQ(now[13].data.substr(0, 2), std::string(1, (char)(100 + save)) + '\0');
      if (!c.rebuild) {
        EXPECT_EQ(now[17].data, original[17].data) << "SEGS copied";
      }
      // The previous file went to the backup, whole.
      EXPECT_EQ(EntriesOf("LEVELS.BAK"), previous);
      previous = now;
    }
    // It loads back: every level of the new file is the one saved.
    ForgetLevelData();
    ReadLevelData(1, 3);
    EXPECT_EQ(Vertexes[0].x, 3000);
    ForgetLevelData();
    ReadLevelData(1, 2);
    EXPECT_EQ(Things[0].xpos, 102);
    ForgetLevelData();
    CapturedOutput([] { CloseWadFiles(); });
    CapturedOutput([] { OpenMainWad("MAIN.WAD"); });
  }
}

TEST_F(MultiLevelSaveTest, ALevelTheFileLackedIsAppended) {
  WadBuilder pwad;
  pwad.Add("CREDITS", "only a lump");
  AddLevel(pwad, "E1M3", OtherRoom(3000));
  pwad.Write("LEVELS.WAD");
  std::vector<Entry> original = EntriesOf("LEVELS.WAD");
  CapturedOutput([] { OpenPatchWad("LEVELS.WAD"); });
  ReadLevelData(1, 2);  // from the main WAD
  MadeChanges = 1;
  SaveOver("LEVELS.WAD");
  std::vector<Entry> now = EntriesOf("LEVELS.WAD");
  ASSERT_EQ(now.size(), original.size() + 11);
  EXPECT_EQ(std::vector<Entry>(now.begin(), now.begin() + (long)original.size()), original);
  EXPECT_EQ(now[original.size()].name, "E1M2");
  EXPECT_EQ(now.back().name, "BLOCKMAP");
}

// A file that held only the level is written exactly as a new file is.
TEST_F(MultiLevelSaveTest, AFileOfOnlyTheLevelIsWrittenAsANewFile) {
  WadBuilder pwad;
  AddLevel(pwad, "E1M2", OtherRoom(2000));
  pwad.Write("ONE.WAD");
  CapturedOutput([] { OpenPatchWad("ONE.WAD"); });
  ReadLevelData(1, 2);
  Things[0].angle = 180;
  MadeChanges = 1;
  CapturedOutput([] { SaveLevelData(1, 2, "FRESH.WAD"); });
  std::string fresh = ReadFileBytes("FRESH.WAD");
  ForgetLevelData();
  ReadLevelData(1, 2);  // now from FRESH.WAD
  ASSERT_STREQ(Level->wadfile->filename, "FRESH.WAD");
  ForgetLevelData();
  CapturedOutput([] { OpenPatchWad("ONE.WAD"); });
  ReadLevelData(1, 2);
  Things[0].angle = 180;
  MadeChanges = 1;
  SaveOver("ONE.WAD");
  EXPECT_EQ(ReadFileBytes("ONE.WAD"), fresh);
}

// Choosing as the save's file a PWAD that was never opened: its other levels
// and lumps stay too; a file that is not a PWAD is replaced as before.
TEST_F(MultiLevelSaveTest, AFileNotOpenKeepsItsOtherEntries) {
  WadBuilder pwad;
  AddLevel(pwad, "E1M1", OtherRoom(1000));
  pwad.Add("CREDITS", "a lump after the level");
  pwad.Write("UNOPENED.WAD");
  std::vector<Entry> original = EntriesOf("UNOPENED.WAD");
  ReadLevelData(1, 2);  // from the main WAD
  MadeChanges = 1;
  CapturedOutput([] { ASSERT_EQ(SaveLevelData(1, 2, "UNOPENED.WAD"), 0); });
  std::vector<Entry> now = EntriesOf("UNOPENED.WAD");
  ASSERT_EQ(now.size(), original.size() + 11);
  EXPECT_EQ(std::vector<Entry>(now.begin(), now.begin() + (long)original.size()), original);
  EXPECT_EQ(now[original.size()].name, "E1M2");

  ForgetLevelData();
  CapturedOutput([] { CloseWadFiles(); });
  CapturedOutput([] { OpenMainWad("MAIN.WAD"); });
  FILE *text = fopen("NOTAWAD.WAD", "wb");
  ASSERT_NE(text, nullptr);
  fputs("not a WAD file at all", text);
  fclose(text);
  ReadLevelData(1, 2);
  MadeChanges = 1;
  CapturedOutput([] { ASSERT_EQ(SaveLevelData(1, 2, "NOTAWAD.WAD"), 0); });
  EXPECT_EQ(Names(EntriesOf("NOTAWAD.WAD")).size(), 11u);
}

}  // namespace

// The same for DOOM II's maps: a MAPxx level saved, with a rebuild, into a
// file of several maps replaces its own eleven entries alone.
TEST_F(MultiLevelSaveTest, MapsOfADoom2FileAreKeptAroundTheSavedOne) {
  CapturedOutput([] { CloseWadFiles(); });
  WadBuilder main("IWAD");
  for (const char *map : {"MAP01", "MAP02", "MAP03"}) AddLevel(main, map, Room());
  main.Write("DOOM2.WAD");
  WadBuilder pwad;
  AddLevel(pwad, "MAP01", OtherRoom(1000));
  pwad.Add("CREDITS", "a lump between the maps");
  AddLevel(pwad, "MAP02", OtherRoom(2000));
  AddLevel(pwad, "MAP03", OtherRoom(3000));
  pwad.Write("MAPS.WAD");
  std::vector<Entry> original = EntriesOf("MAPS.WAD");
  CapturedOutput([] {
    OpenMainWad("DOOM2.WAD");
    OpenPatchWad("MAPS.WAD");
  });
  ReadLevelData(kMapEpisode, 2);
  ObjectsNeeded(KIND_THING, KIND_VERTEX, 0);
  Things[0].xpos = 123;
  Vertexes[1].y = 8;
  MadeChanges = MadeMapChanges = 1;
  answer = 1;
  int16_t result = 1;
  std::string out = CapturedOutput([&] { result = SaveLevelData(kMapEpisode, 2, "MAPS.WAD"); });
  ASSERT_EQ(result, 0) << out;
  std::vector<Entry> now = EntriesOf("MAPS.WAD");
  ASSERT_EQ(Names(now), Names(original));
  EXPECT_EQ(now[12].name, "MAP02");
  for (size_t n = 0; n < now.size(); n++)
    if (n < 12 || n > 22) {
      EXPECT_EQ(now[n], original[n]) << now[n].name;
    }
  EXPECT_EQ(now[13].data.substr(0, 2), std::string(1, (char)123) + '\0');
  ForgetLevelData();
  ReadLevelData(kMapEpisode, 3);
  EXPECT_EQ(Vertexes[0].x, 3000);
  ForgetLevelData();
  ReadLevelData(kMapEpisode, 2);
  EXPECT_EQ(Things[0].xpos, 123);
}
