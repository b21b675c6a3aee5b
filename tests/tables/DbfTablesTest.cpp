/*
 * Follows tables through opening, closing, archive twins and exclusive use. Names in a list are
 * looked up in the registry, and the resulting table objects are kept program-wide, where dbfTable
 * finds them by alias. SetUp must write the settings before it makes the files, since the folders
 * come from there. Because the open tables are shared state, the base fixture closes every name at
 * the end, whatever a test left open.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dbf/WorkAreas.h"
#include "tables/DbfRegistry.h"
#include "tables/DbfTablesTestSupport.h"

namespace orv::test {
using data::DBF_Table;

namespace {

namespace fs = std::filesystem;
using tables::CLOSE_DBF_TABLE;
using tables::dbfTable;
using tables::dbfTableOpen;
using tables::OPEN_DBF_TABLE;

class DbfOpenTablesTest : public DbfTablesTest {
 protected:
  void SetUp() override {
    DbfTablesTest::SetUp();
    settings("[PATH]\nORDER=ORDER\\\nPRODUCT=PRODUCT\\\nSALES=SALES\\\nARCHORD=ARCH\\\n");
    makeTables();
  }
  void makeArchive() {
    fs::create_directories(dir_ / "ARCH");
    // The archive folder counts as present by its header table, named as
    // older installations wrote it.
    fs::copy_file(dir_ / "ORDER" / "ORDER_HEADER.DBF", dir_ / "ARCH" / "Order_header.dbf");
    // A table with memo fields needs its DBT file beside it, so both are copied.
    fs::copy_file(dir_ / "ORDER" / "ORDER_HEADER.DBT", dir_ / "ARCH" / "Order_header.dbt");
  }
};

TEST_F(DbfOpenTablesTest, ListNamesAreSplitFoundByUpperCaseAndReachedWithoutCase) {
  // The list is split at semicolons and upper-cased but not trimmed: 'lenstype' finds LENSTYPE,
  // while ' CUSTOMER' and 'ORDPROP ' match no entry. Unknown and empty names are passed over and
  // the result is still true.
  EXPECT_TRUE(OPEN_DBF_TABLE("NOSUCH;lenstype;;ordhead; CUSTOMER;ORDPROP ", *pubValues->oLensIni));
  EXPECT_TRUE(dbfTableOpen("LensType"));
  EXPECT_TRUE(dbfTableOpen("OrdHead"));
  EXPECT_EQ(dbfTable("ORDHEAD")->cAlias, "ORDHEAD");
  EXPECT_EQ(dbfTable("ordhead")->cPath, "ORDER\\");
  for (const char* skipped : {"NOSUCH", "CUSTOMER", " CUSTOMER", "ORDPROP", "ORDPROP "})
    EXPECT_EQ(dbfTable(skipped), nullptr) << skipped;
  // The indexes were built from their key expressions.
  EXPECT_TRUE(fs::exists(dir_ / "ORDER" / "ORDER_HEADREF.NTX"));
  EXPECT_TRUE(fs::exists(dir_ / "PRODUCT" / "ZU6_LENSTYPE.NTX"));

  EXPECT_TRUE(CLOSE_DBF_TABLE("LENSTYPE;NOSUCH"));
  EXPECT_EQ(dbfTable("LensType"), nullptr);
  // Closing also has to release the work area, not just the table object.
  EXPECT_EQ(platform::dbf::workAreas().select("LENSTYPE"), nullptr);
  EXPECT_TRUE(dbfTableOpen("OrdHead"));
  // Without a list nothing is closed, and the call still returns true.
  EXPECT_TRUE(CLOSE_DBF_TABLE());
  EXPECT_TRUE(dbfTableOpen("OrdHead"));
}

TEST_F(DbfOpenTablesTest, EveryRegisteredTableOfANewFolderOpensWithItsIndexes) {
  // CUSTOMER is added by hand because the startup list holds it only with MODE=CUSTOMER.
  const tables::DbfOpenResult r = tables::openDbfTables(
      tables::startupTableList(*pubValues->oLensIni) + ";CUSTOMER", *pubValues->oLensIni);
  EXPECT_TRUE(r.lDone);
  // The text after the check is evaluated only on failure, so front() is not called on an empty
  // list.
  EXPECT_TRUE(r.aFailed.empty()) << r.aFailed.front();
  EXPECT_TRUE(messages_->texts().empty());
}

TEST_F(DbfOpenTablesTest, AMissingTableLeavesAnObjectThatIsNotOpen) {
  fs::remove(dir_ / "PRODUCT" / "ZU6_HEAD.DBF");
  const tables::DbfOpenResult r = tables::openDbfTables("HEAD;INFO", *pubValues->oLensIni);
  // lDone tells that the list was worked through, not that each table opened; the names that did
  // not are in aFailed.
  EXPECT_TRUE(r.lDone);
  EXPECT_EQ(r.aFailed, std::vector<std::string>{"HEAD"});
  // A caller must ask dbfTableOpen, since a table object that is not null may still have no file
  // behind it.
  ASSERT_NE(dbfTable("HEAD"), nullptr);
  EXPECT_FALSE(dbfTableOpen("HEAD"));
  EXPECT_TRUE(dbfTableOpen("INFO"));
  EXPECT_FALSE(messages_->texts().empty());
}

TEST_F(DbfOpenTablesTest, ArchiveTwinsNeedTheArchiveFolder) {
  pubValues->lPubArchOpen = false;
  EXPECT_FALSE(OPEN_DBF_TABLE("ORDHEAD", *pubValues->oLensIni, false, true, true));
  EXPECT_EQ(messages_->texts(), std::vector<std::string>{"Archive folder is missing"});
  EXPECT_EQ(dbfTable("OrdHeadArch"), nullptr);
  EXPECT_FALSE(pubValues->lPubArchOpen);
  // An empty list with the archive flag fails the same way.
  EXPECT_FALSE(OPEN_DBF_TABLE("", *pubValues->oLensIni, false, false, true));

  makeArchive();
  // Opening the live table builds its indexes, which are then copied to give the archive index
  // files that can be deleted.
  ASSERT_TRUE(OPEN_DBF_TABLE("ORDHEAD", *pubValues->oLensIni));
  const auto liveIndex = fs::last_write_time(dir_ / "ORDER" / "ORDER_HEADER.NTX");
  fs::copy_file(dir_ / "ORDER" / "ORDER_HEADER.NTX", dir_ / "ARCH" / "ORDER_HEADER.NTX");
  fs::copy_file(dir_ / "ORDER" / "ORDER_HEADREF.NTX", dir_ / "ARCH" / "ORDER_HEADREF.NTX");
  const auto archIndex = fs::last_write_time(dir_ / "ARCH" / "ORDER_HEADER.NTX");

  EXPECT_TRUE(OPEN_DBF_TABLE("OrdHead", *pubValues->oLensIni, false, true, true));
  EXPECT_TRUE(pubValues->lPubArchOpen);
  DBF_Table* arch = dbfTable("ORDHEADARCH");
  ASSERT_NE(arch, nullptr);
  EXPECT_TRUE(dbfTableOpen("oRdHeAdArCh"));
  EXPECT_EQ(arch->cAlias, "ORDHEADARCH");
  EXPECT_EQ(arch->cPath, "ARCH\\");
  // The file name comes from the registry entry, not from the spelling of the copied file.
  EXPECT_EQ(arch->cFileName, "ORDER_HEADER.DBF");
  // Index deletion rebuilt the twin's indexes and left the live ones alone.
  EXPECT_EQ(fs::last_write_time(dir_ / "ORDER" / "ORDER_HEADER.NTX"), liveIndex);
  EXPECT_TRUE(fs::exists(dir_ / "ARCH" / "ORDER_HEADER.NTX"));
  // Equal times are accepted, since a rebuild can fall within the resolution of the file's time
  // stamp.
  EXPECT_GE(fs::last_write_time(dir_ / "ARCH" / "ORDER_HEADER.NTX"), archIndex);
  EXPECT_TRUE(dbfTableOpen("OrdHead"));

  EXPECT_TRUE(CLOSE_DBF_TABLE("ORDHEADARCH"));
  EXPECT_EQ(dbfTable("OrdHeadArch"), nullptr);
  EXPECT_TRUE(dbfTableOpen("OrdHead"));
  // Closing the twin by name does not reset lPubArchOpen.
  EXPECT_TRUE(pubValues->lPubArchOpen);
}

// A run that needs its tables alone must not go on with a shared one.
TEST_F(DbfOpenTablesTest, ExclusiveReopenRefusedGivesTheTablesBackShared) {
  ASSERT_TRUE(OPEN_DBF_TABLE("LENSTYPE;OPTION", *pubValues->oLensIni));
  {
    // Holds ZU6_OPTION.DBF open from elsewhere until the end of the block, so OPTION cannot be had
    // exclusively.
    DbfHolder other((dir_ / "PRODUCT" / "ZU6_OPTION.DBF").string(), false);
    ASSERT_TRUE(other.ok());
    // LENSTYPE is free and could be taken, yet it comes back shared as well: the list is reopened
    // exclusively as a whole or not at all.
    EXPECT_FALSE(tables::reopenExclusive("LENSTYPE;OPTION", *pubValues->oLensIni));
    EXPECT_TRUE(dbfTableOpen("LensType"));
    EXPECT_TRUE(dbfTableOpen("Option"));
    EXPECT_FALSE(dbfTable("LensType")->lExcl);
    EXPECT_FALSE(dbfTable("Option")->lExcl);
    messages_->clear();
  }
  // The other holder is closed by now, so the same call succeeds.
  EXPECT_TRUE(tables::reopenExclusive("LENSTYPE;OPTION", *pubValues->oLensIni));
  EXPECT_TRUE(dbfTable("Option")->lExcl);
  EXPECT_TRUE(dbfTableOpen("Option"));
}

TEST_F(DbfOpenTablesTest, StartupListFollowsEditionAndOptionalTables) {
  const std::string base =
      "LENSTYPE;LENSRANGE;LENSPRICE;LENSGEO;OPTION;OPTPRICE;COLOR;COMBI;HEAD;INFO;EXT;TRANS;ORDHEAD;ORDPROP;"
      "ORDCOMP;ORDSHAPE;ORDSTATUS;FRAME";
  // The first start made the frame and package tables in PRODUCT\.
  EXPECT_EQ(tables::startupTableList(*pubValues->oLensIni), base + ";PRODFRAME;PACKAGE");
  settings("[PATH]\nORDER=ORDER\\\nPRODUCT=PRODUCT\\\nSALES=SALES\\\n[MEROVANT]\nMODE=CUSTOMER\n");
  // An empty file will do, because the list asks for presence and does not open the table.
  dir_.write("PRODUCT/ZU6_BASECURVE.DBF", "");
  EXPECT_EQ(tables::startupTableList(*pubValues->oLensIni), base + ";CUSTOMER;PRODFRAME;PACKAGE;BASECURVE");
  // Settings that name no product folder, as the shipped ones: the tables
  // stand in the data folder itself, and only those count.
  settings("[MEROVANT]\nMODE=CUSTOMER\n");
  EXPECT_EQ(tables::startupTableList(*pubValues->oLensIni), base + ";CUSTOMER");
  dir_.write("ZU6_FRAME.DBF", "");
  EXPECT_EQ(tables::startupTableList(*pubValues->oLensIni), base + ";CUSTOMER;PRODFRAME");
}

}  // namespace
}  // namespace orv::test
