/*
 * Runs the table creation and the column upgrade against a live test database and checks what they
 * leave behind. A test packs a control file into an archive, hands its path to CREATESQLTABLES,
 * then compares the tables, the protocol, the shown texts and the folders. The database handle,
 * the scratch folder and the message list come from the base fixture. addMissingSqlColumns is
 * called directly on the program's own connection, after a test has dropped columns from the
 * schema.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TablesDbTest.h"
#include "platform/Clock.h"
#include "tables/SqlFirstStart.h"
#include "tables/SqlTableCreation.h"
#include "util/ZipArchive.h"

using namespace orv;
using orv::util::VIEWZIP;
using orv::util::ZIPFILE;
using namespace orv::tables;
using ::testing::ElementsAre;

namespace {

class CreateSqlTables : public test::TablesDbTest {
 protected:
  // A delivery archive outside the import folder holding the given files.
  std::string delivery(const std::vector<std::pair<std::string, std::string>>& files) {
    std::filesystem::create_directories(work.path() / "DELIVERY");
    std::vector<std::string> names;
    // The scratch folder is written with forward slashes, while the archiver gets the same path
    // with a backslash, relative to the working folder.
    for (const auto& [name, bytes] : files) {
      work.write("DELIVERY/" + name, bytes);
      names.push_back("DELIVERY\\" + name);
    }
    EXPECT_TRUE(ZIPFILE(names, "DELIVERY\\tables.zip"));
    // With the loose copies gone, a control file that turns up in the import folder can have come
    // from the archive alone.
    for (const auto& [name, bytes] : files) std::filesystem::remove(work.path() / "DELIVERY" / name);
    return "DELIVERY\\tables.zip";
  }
  // The fixed date decides the month in the archive's name: 17 December 2026 gives
  // Archive202612.zip.
  platform::ScopedClock clock{platform::Date::fromYmd(2026, 12, 17), 10, 0};
};

// A ***TAB line opens a table and the lines after it are its columns, until ***KEY starts its
// keys. ';Price;decimal;;8;2;decimal(8,2);0;NO' becomes a column decimal(8,2) NOT NULL default 0.
// The PRIMARY key goes into the CREATE statement, the named key into an ALTER TABLE of its own.
constexpr const char* kControl =
    "***TAB   Lens_Item\r\n"
    ";Code;varchar;10;;;varchar(10);;NO\r\n"
    ";Price;decimal;;8;2;decimal(8,2);0;NO\r\n"
    ";Note;varchar;20;;;varchar(20);n/a;NO\r\n"
    "***KEY\r\n"
    "PRIMARY;;Code\r\n"
    "ix_lens_item_price;;Price\r\n"
    "***TAB   broken\r\n"
    ";a;nonsense;;;;nosuchtype(3);;YES\r\n"
    "***TAB   lens_note\r\n"
    ";Code;varchar;10;;;varchar(10);;YES\r\n";

}  // namespace

TEST_F(CreateSqlTables, CreatesTheTablesAndArchivesTheControlFile) {
  std::vector<std::string> shown;
  ASSERT_TRUE(CREATESQLTABLES(delivery({{"TabCreate.dat", kControl}}),
                              [&](const std::string& s) { shown.push_back(s); }));

  // A table the server refuses does not stop the run.
  EXPECT_THAT(tableNames(), ElementsAre("lens_item", "lens_note"));
  // Price and Note are NOT NULL and left out here, so the row depends on the defaults from the
  // control file.
  ASSERT_TRUE(db_->exec("INSERT INTO lens_item (Code) VALUES ('A1')"));
  auto rows = db_->query("SELECT Price, Note FROM lens_item");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][1].text(), "n/a");
  EXPECT_EQ(db_->query("SHOW INDEX FROM lens_item WHERE Key_name = 'ix_lens_item_price'").size(), 1u);

  // The protocol lists what was sent, failed or not.
  const std::string protocol = work.read("IMPORT/TabCreate.prot");
  // Lens_Item is sent in lower case, and the default n/a is quoted where the number 0 stands bare.
  EXPECT_EQ(
      protocol,
      "CREATE TABLE `lens_item` ( `Code` varchar(10) NOT NULL , `Price` decimal(8,2) NOT NULL default 0, "
      "`Note` varchar(20) NOT NULL default 'n/a', PRIMARY KEY  (`Code`) )\r\n"
      "ALTER TABLE `lens_item` ADD INDEX `ix_lens_item_price` ( `Price`) \r\n"
      "CREATE TABLE `broken` ( `a` nosuchtype(3) default NULL )\r\n"
      "CREATE TABLE `lens_note` ( `Code` varchar(10) default NULL )\r\n");
  EXPECT_THAT(statementLog(), ::testing::HasSubstr("nosuchtype"));

  // Nothing of the delivery is left but the month's archive.
  EXPECT_FALSE(std::filesystem::exists(work.path() / "DELIVERY" / "tables.zip"));
  EXPECT_FALSE(std::filesystem::exists(imported("TabCreate.dat")));
  EXPECT_FALSE(std::filesystem::exists(imported("TabCreate.sav")));
  // The control file arrives as .dat and is archived as .sav, and neither name stays in the import
  // folder.
  EXPECT_THAT(VIEWZIP("IMPORT\\Archive202612.zip"), ElementsAre("TabCreate.sav"));
  EXPECT_EQ(shown.front(), "Unzip file: DELIVERY\\tables.zip");
  EXPECT_EQ(shown.back(), "Archive files");
  EXPECT_TRUE(messages->texts().empty());
}

TEST_F(CreateSqlTables, MissingArchiveOrControlFile) {
  EXPECT_FALSE(CREATESQLTABLES("DELIVERY\\none.zip"));
  EXPECT_TRUE(messages->texts().empty());

  // An archive without the control file is reported and kept, whereas the missing archive above
  // gives false and no message.
  const std::string archive = delivery({{"other.dat", "x"}});
  EXPECT_FALSE(CREATESQLTABLES(archive));
  EXPECT_THAT(messages->texts(), ElementsAre("Control file TabCreate.dat is missing"));
  EXPECT_TRUE(std::filesystem::exists(work.path() / "DELIVERY" / "tables.zip"));
  EXPECT_TRUE(tableNames().empty());
}

// A database an older program made: its tables get the columns the
// program's control file has and they lack, once; rows stay.
TEST_F(CreateSqlTables, MissingColumnsOfTheProgramsTablesAreAdded) {
  createSchema();
  ASSERT_TRUE(db_->exec("ALTER TABLE sales_productlist DROP COLUMN EngFlag, DROP COLUMN Special"));
  ASSERT_TRUE(db_->exec("INSERT INTO sales_productlist (ProdNumb, ListNumb, Descr) VALUES (1, 'C', 'kept')"));
  const auto added = addMissingSqlColumns(pub().oSQLConnection);
  ASSERT_TRUE(added);
  EXPECT_THAT(*added, ElementsAre("sales_productlist.EngFlag", "sales_productlist.Special"));
  ASSERT_TRUE(db_->exec("UPDATE sales_productlist SET EngFlag = 'YES', Special = 'PLRES1#SEP#R1'"));
  const auto rows = db_->query("SELECT Descr, EngFlag FROM sales_productlist");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0].text(), "kept");
  // The result has a value but names no column, since the first run already added both.
  const auto again = addMissingSqlColumns(pub().oSQLConnection);
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->empty());
}
