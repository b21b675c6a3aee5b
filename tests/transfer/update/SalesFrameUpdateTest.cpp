// The sales frame table exchange on tables written by the test: the user
// frames carried over, the old files archived, and every failure leaving
// the old table as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/dbf/DbfPause.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/dbf/DbfFile.h"
#include "platform/dbf/WorkAreas.h"
#include "support/FailingFs.h"
#include "support/LockHolder.h"
#include "support/TempDir.h"
#include "transfer/update/OnlineUpdate.h"
#include "util/ZipArchive.h"

namespace orv::transfer::update {
namespace {

namespace fs = std::filesystem;
namespace dbf = platform::dbf;
using platform::Value;

// FTYPE is two characters wide, so a one-letter type can stand in either column. FORM and DRILL
// are memo fields, which is why every table here has a .DBT file beside its .DBF.
const std::vector<dbf::FieldInfo> kFrameFields = {
    {"RECTYPE", 'C', 1, 0}, {"FTYPE", 'C', 2, 0}, {"SUPPCODE", 'C', 3, 0}, {"FRAMENO", 'C', 12, 0},
    {"DBL", 'N', 5, 1},     {"PANTO", 'N', 4, 1}, {"FORM", 'M', 10, 0},    {"DRILL", 'M', 10, 0}};

struct Frame {
  std::string type, number, form;
};

// Each test gets a fresh folder with an old table of five frames, a delivery of two and two index
// files. The members below redirect the working folder, the pause and the clock before SetUp runs.
class SalesFrameUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::dbf::setHideDeleted(true);
    fs::create_directories(dir / "SALES");
    // Two rows count as user frames: "U" and " U" with its leading blank. Lower-case "u", "D" and
    // the blank type do not, so a successful run ends with 2 delivered + 2 own = 4 frames.
    table("SALES/SALES_FRAME.DBF", {{"U", "OWN1", "own shape 1"},
                                    {"", "OLD1", "old"},
                                    {" U", "OWN2", "own 2"},
                                    {"u", "LOWER", "not a user frame"},
                                    {"D", "OLD2", ""}});
    table("SALES/SALES_FRAME_UPDATE.DBF", {{"", "NEW1", "delivered 1"}, {"", "NEW2", "delivered 2"}});
    dir.write("SALES/SALES_FRAME.NTX", "stale");
    dir.write("SALES/SALES_CUSTOMER.NTX", "stale");
  }
  void TearDown() override { dbf::workAreas().closeAll(); }

  // Builds a table from scratch through the work area "t". The assertions are fatal, which needs a
  // void function, and they leave only this helper, not the test that called it.
  void table(const std::string& name, const std::vector<Frame>& frames) {
    fs::remove(dir / name);
    // The memo file goes together with its table, so no old memo text can be left behind.
    // replace_extension changes its object, hence the temporary path.
    fs::remove(fs::path(dir / name).replace_extension(".DBT"));
    std::string error;
    ASSERT_TRUE(dbf::createTable(dir / name, kFrameFields, &error)) << error;
    ASSERT_EQ(dbf::workAreas().open(dir / name, "t", {.exclusive = true}), dbf::DbfStatus::Ok);
    dbf::WorkArea* t = dbf::workAreas().find("t");
    for (const Frame& f : frames) {
      ASSERT_EQ(t->appendBlank(), dbf::DbfStatus::Ok);
      t->put("RECTYPE", Value("F"));
      t->put("FTYPE", Value(f.type));
      t->put("FRAMENO", Value(f.number));
      t->put("DBL", Value(18.5));
      t->put("FORM", Value(f.form));
    }
    t->commit();
    // The table was opened exclusively and has to be free again before UPDATESALESFRAME or
    // frames() opens it.
    dbf::workAreas().close("t");
  }
  // FRAMENO|FORM of each record, trimmed.
  std::vector<std::string> frames(const std::string& name = "SALES/SALES_FRAME.DBF") {
    std::vector<std::string> out;
    // EXPECT and not ASSERT, since a fatal assertion cannot stand in a function that returns a
    // value. If the open fails, the failure is recorded and the list stays empty.
    EXPECT_EQ(dbf::workAreas().open(dir / name, "r", {.readOnly = true}), dbf::DbfStatus::Ok);
    dbf::WorkArea* t = dbf::workAreas().find("r");
    if (!t) return out;
    // Records come in table order, so comparisons with this list also check the order of the
    // merge.
    for (bool more = t->goTop(); more && !t->eof(); more = t->skip())
      out.push_back(platform::allTrim(t->get("FRAMENO").text()) + "|" + t->get("FORM").text());
    dbf::workAreas().close("r");
    return out;
  }
  // The rows of SetUp as frames() shows them; the last one has an empty memo and ends in the bar.
  // Change both places together.
  std::vector<std::string> before() {
    return {"OWN1|own shape 1", "OLD1|old", "OWN2|own 2", "LOWER|not a user frame", "OLD2|"};
  }

  // Declared before cwd, which takes its path, and therefore destroyed after it: the working
  // folder is restored before the temporary folder goes.
  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  ScopedPub values;
  // The pause does nothing, so waits that go through it cost the tests no time.
  data::ScopedDbfPause pause{[](int) {}};
  // December 2026 is what makes the archive's name SFU202612.zip: year, then month.
  platform::ScopedClock clock{platform::Date::fromYmd(2026, 12, 3), 9, 30};
};

TEST_F(SalesFrameUpdateTest, TheDeliveryReplacesTheTableWithTheUsersFrames) {
  EXPECT_TRUE(UPDATESALESFRAME());
  // Delivered frames come first, then the user's own in their old order; OLD1, LOWER and OLD2 are
  // gone.
  EXPECT_EQ(frames(), (std::vector<std::string>{"NEW1|delivered 1", "NEW2|delivered 2", "OWN1|own shape 1",
                                                "OWN2|own 2"}));
  EXPECT_FALSE(fs::exists(dir / "SALES/SALES_FRAME_UPDATE.DBF"));
  EXPECT_FALSE(fs::exists(dir / "SALES/SALES_FRAME_UPDATE.DBT"));
  // Index files are removed as well, even that of SALES_CUSTOMER, a table the exchange does not
  // replace.
  EXPECT_FALSE(fs::exists(dir / "SALES/SALES_FRAME.NTX"));
  EXPECT_FALSE(fs::exists(dir / "SALES/SALES_CUSTOMER.NTX"));
  EXPECT_FALSE(fs::exists(dir / "SALES/SFUBACKUP"));
  EXPECT_FALSE(fs::exists(dir / "SALES/SALES_FRAME_NEW.DBF"));
  // The archive holds the old table with its memo file, under plain names without the folder.
  // Sorting keeps the order inside the zip out of the comparison.
  auto entries = util::VIEWZIP("ARCHIVE\\SFU202612.zip");
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"SALES_FRAME.DBF", "SALES_FRAME.DBT"}));
  // Nothing to do any more.
  EXPECT_FALSE(UPDATESALESFRAME());
}

// A run that stopped after the merge left its new table behind: the next
// one starts from the delivery again and carries each user frame once.
TEST_F(SalesFrameUpdateTest, ARepeatedRunCarriesTheUserFramesOnce) {
  table("SALES/SALES_FRAME_NEW.DBF", {{"U", "OWN1", "half-done"}});
  EXPECT_TRUE(UPDATESALESFRAME());
  // Merging on top of the leftover would give 1 + 2 + 2 = 5 frames.
  EXPECT_EQ(frames().size(), 4u);
}

// Each case blocks another step of the exchange. The same checks then show that the old table, its
// index and the delivery are all still there, so that a later start can try again.
TEST_F(SalesFrameUpdateTest, EveryFailureKeepsTheOldTable) {
  struct Case {
    const char* name;
    std::function<void()> inject;
  };
  const std::vector<Case> cases = {
      {"archive folder is a file", [&] { dir.write("ARCHIVE", "not a folder"); }},
      {"backup folder is a file", [&] { dir.write("SALES/SFUBACKUP", "not a folder"); }},
      {"archive on a full disk",
       [&] {
         fs::create_directories(dir / "ARCHIVE");
         // The folder exists here, so the run gets past the first case's obstacle and fails on the
         // archive file itself, whose name leads to the device.
         fs::create_symlink(test::kFullDevice, dir / "ARCHIVE" / "SFU202612.zip");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.inject();
    EXPECT_FALSE(UPDATESALESFRAME());
    EXPECT_EQ(frames(), before());
    // The delivery must survive with both its rows, or the next start would have nothing to work
    // from.
    EXPECT_EQ(frames("SALES/SALES_FRAME_UPDATE.DBF").size(), 2u);
    EXPECT_FALSE(fs::exists(dir / "SALES/SALES_FRAME_NEW.DBF"));
    EXPECT_TRUE(fs::exists(dir / "SALES/SALES_FRAME.NTX"));
    // Clears whichever obstacle the case set up, so the next one starts from the same state.
    // remove_all accepts a file, a folder or a missing name, and removes the link itself rather
    // than its target.
    fs::remove_all(dir / "ARCHIVE");
    fs::remove_all(dir / "SALES/SFUBACKUP");
  }
}

// Another workstation has the table open: nothing changes until a start
// finds it free.
TEST_F(SalesFrameUpdateTest, ATableOpenElsewhereWaitsForTheNextStart) {
  for (const char* name : {"SALES/SALES_FRAME.DBF", "SALES/SALES_FRAME_UPDATE.DBF"}) {
    SCOPED_TRACE(name);
    // A shared lock on the one byte at kShareLockOffset plays the other workstation. It lasts for
    // one pass, so the second pass tests the delivery table with the old table free again.
    test::LockHolder other(dir / name, platform::LockMode::Shared, {dbf::kShareLockOffset, 1});
    ASSERT_TRUE(other.holding());
    EXPECT_FALSE(UPDATESALESFRAME());
    EXPECT_TRUE(fs::exists(dir / "SALES/SALES_FRAME_UPDATE.DBF"));
  }
  EXPECT_EQ(frames(), before());
  // Both locks are gone after the loop, and the same files now go through.
  EXPECT_TRUE(UPDATESALESFRAME());
}

TEST_F(SalesFrameUpdateTest, MultiUserTablesLieOnTheServer) {
  dir.write("USER.INI", "[USER]\r\nMULTIUSER=YES\r\n");
  // Without a server path nothing is found; the local file stays.
  EXPECT_FALSE(UPDATESALESFRAME());
  EXPECT_TRUE(fs::exists(dir / "SALES/SALES_FRAME_UPDATE.DBF"));

  fs::create_directories(dir / "server/SALES");
  fs::rename(dir / "SALES/SALES_FRAME.DBF", dir / "server/SALES/SALES_FRAME.DBF");
  fs::rename(dir / "SALES/SALES_FRAME.DBT", dir / "server/SALES/SALES_FRAME.DBT");
  // The delivery is copied, not moved, so it lies on the server and locally at once. The last two
  // checks rely on that: the local copy has to disappear too.
  fs::copy_file(dir / "SALES/SALES_FRAME_UPDATE.DBF", dir / "server/SALES/SALES_FRAME_UPDATE.DBF");
  fs::copy_file(dir / "SALES/SALES_FRAME_UPDATE.DBT", dir / "server/SALES/SALES_FRAME_UPDATE.DBT");
  // The server path is relative and ends in a backslash; it is taken from the working folder,
  // which is the temporary one.
  dir.write("USER.INI", "[USER]\r\nMULTIUSER=YES\r\nSERVERPATH=server\\\r\n");
  EXPECT_TRUE(UPDATESALESFRAME());
  EXPECT_EQ(frames("server/SALES/SALES_FRAME.DBF").size(), 4u);
  // The archive follows the tables to the server path instead of staying in the local folder.
  EXPECT_TRUE(fs::exists(dir / "server/ARCHIVE/SFU202612.zip"));
  EXPECT_FALSE(fs::exists(dir / "SALES/SALES_FRAME_UPDATE.DBF"));
  EXPECT_FALSE(fs::exists(dir / "SALES/SALES_FRAME_UPDATE.DBT"));
}

}  // namespace
}  // namespace orv::transfer::update
