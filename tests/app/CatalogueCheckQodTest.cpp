// Edition QOD's look into the lens type table at start-up.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/LifecycleTest.h"
#include "app/startup/LifecycleFunctions.h"
#include "platform/dbf/WorkAreas.h"

namespace orv::test {
namespace {

using app::lifecycle::CHECKPRICELISTQOD;

// Builds a small indexed lens type table and a USER.INI for each case, runs CHECKPRICELISTQOD on
// them and reads back the settings it wrote. The stored lens keys decide the answer in
// PRODUCT/UPDATE. The catalogue date and the SPECIAL switch decide only whether an old-only table
// also demands a product check through CHECKPRODUCT and CHECKPRODSUPPL.
class CatalogueCheckQod : public LifecycleTest {
 protected:
  // A lens type table keyed on supplier (3) and lens code, with the given keys.
  void lensTypes(const std::vector<std::pair<const char*, const char*>>& rows) {
    auto& areas = platform::dbf::workAreas();
    // The work area is closed before its file is deleted, because the table test calls this once
    // per case under the same alias.
    areas.close("lenstype");
    std::filesystem::remove(dir_ / "LT.DBF");
    std::string error;
    ASSERT_TRUE(platform::dbf::createTable(dir_ / "LT.DBF",
                                           {{"SUPPCODE", 'C', 3, 0}, {"LENSCODE", 'C', 6, 0}}, &error))
        << error;
    ASSERT_EQ(areas.open(dir_ / "LT.DBF", "lenstype"), platform::dbf::DbfStatus::Ok);
    auto* a = areas.find("lenstype");
    ASSERT_TRUE(a->createIndex(dir_ / "LT.NTX", "LT", "suppcode+lenscode"));
    for (const auto& [supp, code] : rows)
      ASSERT_EQ(a->appendRecord({{0, platform::Value(supp)}, {1, platform::Value(code)}}),
                platform::dbf::DbfStatus::Ok);
    a->commit();
    a->unlockAll();
    // The table is handed over on order 0, not on the index just built.
    a->setOrder(0);
  }
};

TEST_F(CatalogueCheckQod, TheLensTypesFoundDecideTheNextImport) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> rows;
    const char* catalogueDate;  // UPDATE/PRODUCT
    bool special;
    const char* update;  // PRODUCT/UPDATE afterwards ("" untouched)
    bool demanded;
  };
  // Keys count at full field width: QOX is another supplier than QO, and 14200 another code than
  // 1420, so both rows leave the settings untouched. With old code 1001 alone, date 20120215
  // demands the check and 20120301 does not; an empty date demands it too.
  const Case cases[] = {
      {"empty table", {}, "", false, "***", false},
      {"new and old", {{"QO", "2602"}, {"QO", "1420"}}, "", false, "KEEP", false},
      {"new only", {{"QO", "2881"}}, "", false, "***", false},
      {"old only, February 2012", {{"QO", "1001"}}, "20120215", false, "SPECIAL", true},
      {"old only, March 2012", {{"QO", "1001"}}, "20120301", false, "SPECIAL", false},
      {"old only, no date", {{"QO", "1420"}}, "", false, "SPECIAL", true},
      {"old only, special made", {{"QO", "1001"}}, "20120215", true, "SPECIAL", false},
      {"other suppliers", {{"AB", "2602"}, {"QOX", "1001"}}, "", false, "", false},
      {"longer lens code", {{"QO", "14200"}}, "", false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lensTypes(c.rows);
    // USER.INI is set up anew per case; otherwise the SPECIAL left by an earlier row would show in
    // the rows that expect an empty UPDATE.
    userIni(std::string("[UPDATE]\nPRODUCT=") + c.catalogueDate + "\nSPECIAL=" + (c.special ? "YES" : "NO") +
            "\n");
    CHECKPRICELISTQOD();
    const config::TIniFile ini("USER.INI");
    EXPECT_EQ(ini.GetString("PRODUCT", "UPDATE"), c.update);
    EXPECT_EQ(ini.GetString("UPDATE", "CHECKPRODUCT"), c.demanded ? "20120315" : "");
    EXPECT_EQ(ini.GetString("UPDATE", "CHECKPRODSUPPL"), c.demanded ? "QO" : "");
  }
}

// With lMulti set and type LOCAL, the answers go to the file behind oUserAdd, and USER.INI must
// stay without them.
TEST_F(CatalogueCheckQod, ALocalWorkstationWritesItsOwnSettings) {
  lensTypes({{"QO", "1001"}});
  dir_.write("OWN.INI", "");
  pubValues->oUserAdd = std::make_shared<config::TIniFile>("OWN.INI");
  user_->lMulti = true;
  user_->cType = "LOCAL";
  CHECKPRICELISTQOD();
  EXPECT_EQ(config::TIniFile("OWN.INI").GetString("PRODUCT", "UPDATE"), "SPECIAL");
  EXPECT_EQ(config::TIniFile("OWN.INI").GetString("UPDATE", "CHECKPRODSUPPL"), "QO");
  EXPECT_EQ(config::TIniFile("USER.INI").GetString("PRODUCT", "UPDATE"), "");
}

}  // namespace
}  // namespace orv::test
