// A level repaired by the checker and saved with the rebuild it asks for
// passes the structural check of its nodes.
#include <unistd.h>

#include <climits>
#include <string>

#include "bsp_check.h"
#include "checks_fixture.h"
#include "edit/editorsave.h"
#include "level_fixture.h"
#include "nodes/nodes_progress.h"
#include "wad/wads.h"

namespace {

// Kept at namespace scope because RebuildYes takes no arguments and has no object to count in;
// SetUp and the end of each case reset it.
int rebuild_questions = 0;
int16_t RebuildYes() {
  rebuild_questions++;
  return 1;
}

class CheckSaveTest : public CheckTest {
 protected:
  std::string old_cwd;
  void SetUp() override {
    CheckTest::SetUp();
    char cwd[PATH_MAX];
    // The old directory is noted before the move, since the tests read and write their WADs by
    // bare names; it stays empty if getcwd fails, and TearDown then skips the return.
    if (getcwd(cwd, sizeof cwd)) old_cwd = cwd;
    ASSERT_EQ(chdir(MakeScratchDir().c_str()), 0);
    rebuild_questions = 0;
    AskRebuildNodes = RebuildYes;
    bsp_reporter = &BspTextReporter;
  }
  void TearDown() override {
    bsp_reporter = &BspBoxReporter;
    // The base TearDown calls ForgetLevelData again, so it runs twice here.
    ForgetLevelData();
    Level = nullptr;
    CloseWadFiles();
    if (!old_cwd.empty()) (void)!chdir(old_cwd.c_str());
    CheckTest::TearDown();
  }
  // Writes MAIN.WAD holding the map as E1M1 with stale node lumps and loads it.
  void Load(const EditMap &m) {
    LevelSpec l;
    l.things = m.things;
    l.linedefs = m.linedefs;
    l.sidedefs = m.sidedefs;
    l.vertexes = m.vertexes;
    l.sectors = m.sectors;
    WadBuilder wad("IWAD");
    AddLevel(wad, "E1M1", l);
    wad.Write("MAIN.WAD");
    CapturedOutput([] { OpenMainWad("MAIN.WAD"); });
    ReadLevelData(1, 1);
  }
};

}  // namespace

TEST_F(CheckSaveTest, RepairedLevelSavesWithRebuiltNodesThatPassTheStructuralCheck) {
  struct Case {
    const char *name;
    EditMap map;
    const char *answers;
    size_t linedefs, sidedefs, sectors;
  };
  // Plus a second linedef over the shared one, run the other way with its
  // own sidedefs facing the same rooms.
  EditMap duplicate = TwoRoomsMap();
  // The map has 8 sidedefs, so the two added become 8 and 9, the numbers the new linedef names.
  // Deleting it must bring 8 linedefs back to 7 and 10 sidedefs back to 8.
  duplicate.sidedefs.push_back(EditSide(0, "-"));
  duplicate.sidedefs.push_back(EditSide(1, "-"));
  duplicate.linedefs.push_back({2, 1, 4, 0, 0, 8, 9});
  // A second finding, hence the second key in this case's answers.
  duplicate.linedefs[1].flags = 0;
  EditMap unused_sector = TwoRoomsMap();
  // Inserting at the front moves sectors 0 and 1 to 1 and 2. The sidedefs follow, leaving sector 0
  // without a reference, so its deletion has to renumber them back.
  unused_sector.sectors.insert(unused_sector.sectors.begin(), EditSector(0, 64));
  for (SideDef &sd : unused_sector.sidedefs) sd.sector++;
  Case cases[] = {
      {"duplicate linedef and a missing Im bit", duplicate, "key y\nkey y\n", 7, 8, 2},
      {"an unused sector alone", unused_sector, "key y\n", 7, 8, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.map);
    Script(c.answers);
    CheckCrossReferences(RecordJump);
    // Fails if the check asked fewer questions than the script answers.
    EXPECT_TRUE(I_ScriptEnded());
    EXPECT_EQ(MadeMapChanges, 1);
    // Starts as a failure, so only a save that returns 0 passes.
    int16_t result = 1;
    CapturedOutput([&] { result = SaveLevelData(1, 1, "FIXED.WAD"); });
    ASSERT_EQ(result, 0);
    EXPECT_EQ(rebuild_questions, 1) << "the deletion asks for a rebuild";

    BspLevel saved;
    std::string why;
    ASSERT_TRUE(ReadBspLevel("FIXED.WAD", "E1M1", &saved, &why)) << why;
    EXPECT_EQ(saved.linedefs.size(), c.linedefs);
    EXPECT_EQ(saved.sidedefs.size(), c.sidedefs);
    EXPECT_EQ(saved.num_sectors, (int)c.sectors);
    for (const LineDef &ld : saved.linedefs)
      EXPECT_EQ(ld.flags & 0x0001, ld.sidedef2 < 0 ? 0x0001 : 0) << "one-sided linedefs are impassible";
    BspCheckResult check = CheckBsp(saved);
    EXPECT_TRUE(check.errors.empty()) << check.Summary();
    // Without this, a check that tested no points would also report no errors.
    EXPECT_GT(check.points_checked, 0);

    // The next case writes and loads MAIN.WAD afresh and expects its own count of one question.
    ForgetLevelData();
    Level = nullptr;
    CloseWadFiles();
    rebuild_questions = 0;
  }
}
