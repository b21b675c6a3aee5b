/*
 * Writes price and option tables out as fixed-width ZU6 text files and compares the bytes. The
 * golden cases first read a ZU6 file into its table and then write it back with the same field
 * list, so reading, storing and writing are checked as one path; the other tests insert rows
 * directly to reach deleted rows, empty tables and odd widths. The fixture creates and opens the
 * tables before a test and closes them afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "catalogue/Zu6Dictionary.h"
#include "catalogue/Zu6Line.h"
#include "catalogue/Zu6Tables.h"
#include "catalogue/zu6/Zu6DbfRows.h"
#include "config/TIniFile.h"
#include "data/DbfTestSupport.h"
#include "platform/Pub.h"
#include "support/Golden.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"

namespace orv::test {
using data::DBF_Table;
using data::RecordPtr;
using data::RecordValue;

using config::TIniFile;

namespace {

using catalogue::zu6::FILL_DBF_FILE;

// Binary mode keeps CR and LF as they are on disk. A file that cannot be opened reads as an empty
// text, the same as an empty file.
std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class Zu6PriceFilesTest : public DbfTest {
 protected:
  void SetUp() override {
    DbfTest::SetUp();
    dir_.write("MEROVANT.INI", "");
    pubValues->oLensIni = std::make_shared<TIniFile>("MEROVANT.INI");
    tables::createMissingTables(*pubValues->oLensIni, catalogue::zu6TableFields);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE("LENSPRICE;OPTPRICE;OPTION", *pubValues->oLensIni));
  }
  void TearDown() override {
    tables::CLOSE_DBF_TABLE("LENSPRICE;OPTPRICE;OPTION");
    DbfTest::TearDown();
  }
  void add(const char* alias, std::initializer_list<std::pair<const char*, RecordValue>> fields) {
    DBF_Table& t = *tables::dbfTable(alias);
    RecordPtr r = t.Record();
    // A field that cannot be set ends the helper before the insert, so no half-filled row is
    // stored; the failure names the field.
    for (const auto& [name, value] : fields) ASSERT_TRUE(r->set(name, value)) << name;
    ASSERT_TRUE(t.insert(r));
  }
  ScopedPub pubValues;
};

// The price files of the price-list export: each case's ZU6 price lines are
// stored in the matching table and written back (an umlaut read from ANSI,
// kept in OEM, written in ANSI again), against the expected file.
class Zu6PriceFilesGolden : public Zu6PriceFilesTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(Zu6PriceFilesGolden, Matches) {
  const GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  const auto files = catalogue::zu6DataFiles(catalogue::Zu6Layout::Base, {});
  const bool lens = c.name.starts_with("lens");
  // The index is the place of the price file in the Base layout's list, 2 for lens prices and 11
  // for option prices, and must change along with that list. The table picked below has to match
  // it.
  const catalogue::Zu6FileEntry& entry = files[lens ? 2 : 11];
  DBF_Table& table = *tables::dbfTable(lens ? "LENSPRICE" : "OPTPRICE");
  ASSERT_TRUE(catalogue::zu6::FILL_ARRAY_DBF(table, catalogue::readZu6File(c.input, entry.fields),
                                             entry.fields, "ABC"));
  ASSERT_TRUE(FILL_DBF_FILE(table, "out.dat", entry.fields));
  EXPECT_TRUE(matchesGolden(bytesOf(dir_ / "out.dat"), c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, Zu6PriceFilesGolden,
                         ::testing::ValuesIn(goldenCases("catalogue/zu6", "price-files")), goldenCaseName);

// A row marked deleted but not yet packed is not written.
TEST_F(Zu6PriceFilesTest, DeletedRowsAreLeftOut) {
  const auto files = catalogue::zu6DataFiles(catalogue::Zu6Layout::Base, {});
  add("LENSPRICE", {{"SUPPCODE", "ABC"}, {"LENSCODE", "GONE"}, {"PRICE1", "1.00"}});
  add("LENSPRICE", {{"SUPPCODE", "ABC"}, {"LENSCODE", "KEPT"}, {"PRICE1", "2.00"}});
  // Record numbers start at one, so this marks GONE, the first row inserted.
  ASSERT_TRUE(tables::dbfTable("LENSPRICE")->Delete(1));
  ASSERT_TRUE(FILL_DBF_FILE(*tables::dbfTable("LENSPRICE"), "LensPrice.dat", files[2].fields));
  EXPECT_EQ(bytesOf(dir_ / "LensPrice.dat").substr(0, 6), "KEPT  ");
  // One line with its line end; a second row would double the size.
  EXPECT_EQ(bytesOf(dir_ / "LensPrice.dat").size(), 55u);
}

TEST_F(Zu6PriceFilesTest, ColumnsArePaddedOrCutAndFieldsWithoutColumnAreBlank) {
  // The columns add up to 12 characters. AB is filled to five and followed by three blanks for
  // GAP, which names no table column; Coating is cut to Coat and ABCDEF to ABCDE.
  const catalogue::Zu6Fields fields = {
      {"OPTCODE", 'C', 5, "OPTCODE"}, {"GAP", 'C', 3, ""}, {"DESCR", 'C', 4, "DESCR"}};
  // A table without rows still counts as written, and the file has no bytes, not even a line end.
  ASSERT_TRUE(FILL_DBF_FILE(*tables::dbfTable("OPTION"), "Empty.dat", fields));
  EXPECT_EQ(bytesOf(dir_ / "Empty.dat"), "");
  add("OPTION", {{"OPTCODE", "AB"}, {"DESCR", "Coating"}});
  add("OPTION", {{"OPTCODE", "ABCDEF"}});
  ASSERT_TRUE(FILL_DBF_FILE(*tables::dbfTable("OPTION"), "Option.dat", fields));
  EXPECT_EQ(bytesOf(dir_ / "Option.dat"), "AB      Coat\r\nABCDE       \r\n");
}

}  // namespace
}  // namespace orv::test
