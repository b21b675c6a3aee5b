#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "catalogue/Zu6Dictionary.h"
#include "catalogue/Zu6Tables.h"
#include "catalogue/zu6/Zu6DbfRows.h"
#include "config/TIniFile.h"
#include "data/DbfTestSupport.h"
#include "platform/Pub.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"

namespace orv::test {
namespace {

using catalogue::zu6::FILL_DBF_FILE;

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
    for (const auto& [name, value] : fields) ASSERT_TRUE(r->set(name, value)) << name;
    ASSERT_TRUE(t.insert(r));
  }
  ScopedPub pubValues;
};

// The two price files of the price-list export, against their golden copies:
// numbers in their columns, an OEM umlaut written in ANSI, a deleted row
// left out, CR LF after every line.
TEST_F(Zu6PriceFilesTest, PriceFilesMatchTheirGoldenCopies) {
  const auto files = catalogue::zu6DataFiles(catalogue::Zu6Layout::Base, {});
  add("LENSPRICE", {{"SUPPCODE", "ABC"},
                    {"LENSCODE", "SV150"},
                    {"DIAM", "65"},
                    {"ELLIPTIC", "N"},
                    {"PGSPH", "1"},
                    {"PGTOR", "0"},
                    {"PRICE1", "24.50"},
                    {"PRICE2", "1234.56"}});
  add("LENSPRICE", {{"SUPPCODE", "ABC"}, {"LENSCODE", "GONE"}, {"PRICE1", "1.00"}});
  add("LENSPRICE", {{"SUPPCODE", "ABC"}, {"LENSCODE", "PR160"}, {"DIAM", "70"}, {"PRICE5", "99"}});
  ASSERT_TRUE(tables::dbfTable("LENSPRICE")->Delete(2));
  add("OPTPRICE", {{"SUPPCODE", "ABC"},
                   {"OPTCODE",
                    "HC\x81"
                    "01"},
                   {"LENSCODE", "SV150"},
                   {"PRICE1", "8.00"}});

  const std::filesystem::path cases = ORV_ZU6_DBF_CASES "/price-files";
  ASSERT_TRUE(FILL_DBF_FILE(*tables::dbfTable("LENSPRICE"), "LensPrice.dat", files[2].fields));
  ASSERT_TRUE(FILL_DBF_FILE(*tables::dbfTable("OPTPRICE"), "OptionsPrice.dat", files[11].fields));
  EXPECT_EQ(bytesOf(dir_ / "LensPrice.dat"), bytesOf(cases / "LensPrice.dat"));
  EXPECT_EQ(bytesOf(dir_ / "OptionsPrice.dat"), bytesOf(cases / "OptionsPrice.dat"));
}

TEST_F(Zu6PriceFilesTest, ColumnsArePaddedOrCutAndFieldsWithoutColumnAreBlank) {
  const catalogue::Zu6Fields fields = {
      {"OPTCODE", 'C', 5, "OPTCODE"}, {"GAP", 'C', 3, ""}, {"DESCR", 'C', 4, "DESCR"}};
  ASSERT_TRUE(FILL_DBF_FILE(*tables::dbfTable("OPTION"), "Empty.dat", fields));
  EXPECT_EQ(bytesOf(dir_ / "Empty.dat"), "");
  add("OPTION", {{"OPTCODE", "AB"}, {"DESCR", "Coating"}});
  add("OPTION", {{"OPTCODE", "ABCDEF"}});
  ASSERT_TRUE(FILL_DBF_FILE(*tables::dbfTable("OPTION"), "Option.dat", fields));
  EXPECT_EQ(bytesOf(dir_ / "Option.dat"), "AB      Coat\r\nABCDE       \r\n");
}

}  // namespace
}  // namespace orv::test
