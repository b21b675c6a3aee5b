// The same small catalogue in the DBF tables and in the SQL ZU6 tables: on
// rules both storages share, the lookups list the same lenses with the same
// diameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/Zu6Tables.h"
#include "catalogue/selection/Order_Info.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "data/sql/SQL_Select.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/dbf/WorkAreas.h"
#include "support/TestDatabase.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"

namespace orv::test {
namespace {

using catalogue::selection::DiamEntry;
using catalogue::selection::Order_Info;
using catalogue::selection::Order_Info_Side;

struct Lens {
  const char* code;
  const char* material;
  const char* group;
  const char* addDeg = "";
  const char* delFrom = "";
  const char* delTo = "";
};
struct Range {
  const char* code;
  const char* diam;
  const char* elliptic;
  const char* powerFrom;
  const char* powerTo;
  const char* cylTo;
  const char* addFrom;
  const char* addTo;
  const char* addSteps;
  const char* online = "1";
  const char* stock = "1";
};

// Materials 1 and 4 to 9 hold the lenses of the rules the storages once
// read apart: the left lens's pairing, stock marks, addition steps, a fixed addition, a diameter listed
// twice, a range not online, delivery windows not begun, ended and open.
const std::vector<Lens> kLenses = {{"A1", "2", "0"},
                                   {"A2", "2", "0"},
                                   {"A3", "3", "0"},
                                   {"P1", "2", "3"},
                                   {"P2", "2", "3"},
                                   {"N1", "2", "0"},
                                   {"S9", "5", "3"},
                                   {"S3", "5", "3"},
                                   {"D1", "6", "3", "2"},
                                   {"D2", "6", "3", "2"},
                                   {"DD", "7", "0"},
                                   {"OF", "8", "0"},
                                   {"W1", "9", "0", "", "29990101"},
                                   {"W2", "9", "0", "", "", "20000101"},
                                   {"W3", "9", "0", "", "20000101", "29991231"},
                                   {"K1", "4", "0"},
                                   {"K2", "4", "0"},
                                   {"K3", "4", "0"},
                                   {"PAX01", "1", "0"},
                                   {"PAX02", "1", "0"},
                                   {"PBY01", "1", "0"}};
const std::vector<Range> kRanges = {
    {"A1", "65", "", "-800", "400", "200", "0", "0", "0"},
    {"A1", "70", "", "-600", "600", "400", "0", "0", "0"},
    {"A1", "70", "E", "-600", "600", "400", "0", "0", "0"},
    {"A2", "7065", "", "0", "800", "600", "0", "0", "0"},
    {"A3", "70", "", "-800", "800", "600", "0", "0", "0"},
    {"P1", "70", "", "-800", "800", "400", "75", "350", "4"},
    {"P2", "65", "", "-800", "800", "400", "100", "300", "0"},
    {"S9", "70", "", "-800", "800", "400", "75", "350", "9"},
    {"S3", "70", "", "-800", "800", "400", "100", "300", "3"},
    {"D1", "70", "", "-800", "800", "400", "100", "250", "4"},
    {"D2", "70", "", "-800", "800", "400", "200", "200", "0"},
    {"DD", "70", "", "-800", "400", "200", "0", "0", "0"},
    {"DD", "70", "", "-600", "600", "400", "0", "0", "0"},
    {"OF", "65", "", "-800", "800", "400", "0", "0", "0", "1"},
    {"OF", "70", "", "-800", "800", "400", "0", "0", "0", "0"},
    {"W1", "70", "", "-800", "800", "400", "0", "0", "0"},
    {"W2", "70", "", "-800", "800", "400", "0", "0", "0"},
    {"W3", "70", "", "-800", "800", "400", "0", "0", "0"},
    {"K1", "65", "", "-800", "800", "400", "0", "0", "0", "1", "0"},
    {"K1", "70", "", "-800", "800", "400", "0", "0", "0", "1", "1"},
    {"K2", "65", "", "-800", "800", "400", "0", "0", "0", "1", "1"},
    {"K2", "70", "", "-800", "800", "400", "0", "0", "0", "1", "0"},
    {"K3", "70", "", "-800", "800", "400", "0", "0", "0", "1", "0"},
    {"PAX01", "70", "", "-800", "800", "400", "0", "0", "0"},
    {"PAX02", "70", "", "-800", "800", "400", "0", "0", "0"},
    {"PBY01", "70", "", "-800", "800", "400", "0", "0", "0"},
};

// The storage a run reads, as the dispatchers would pick it.
enum class Store { Dbf, SqlZu6 };

class LensSelectionStores : public DbTest {
 protected:
  static constexpr const char* kTables = "LENSTYPE;LENSRANGE;INFO";

  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    cwd_ = std::make_unique<ScopedCwd>(dir_.path());
    hideSaved_ = platform::dbf::hideDeleted();
    platform::dbf::setHideDeleted(true);
    dir_.write("MEROVANT.INI",
               "[PATH]\nPRODUCT=PRODUCT\\\n[CONFIGURATION]\nSTOCK=NO\n[PRODUCT]\nCHECK=XAJ\n");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().cPubServerType = "MYSQL";
    tables::createMissingTables(*pub().oLensIni, catalogue::zu6TableFields);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kTables, *pub().oLensIni));
    createSchema();
    conn_ = connect();
    for (const Lens& l : kLenses) {
      addDbf("LENSTYPE", {{"SUPPCODE", "LUM"},
                          {"LENSCODE", l.code},
                          {"DESCR", std::string("Lens ") + l.code},
                          {"MATERIAL", l.material},
                          {"LGROUP", l.group},
                          {"ADDDEG", l.addDeg},
                          {"DELFROM", l.delFrom},
                          {"DELTO", l.delTo},
                          {"SORT1", "001"}});
      exec(
          "INSERT INTO zu6_lenstype (suppcode, lenscode, descr, sort1, material, lgroup, adddeg, delfrom, "
          "delto) "
          "VALUES ('LUM',?,?,'001',?,?,?,?,?)",
          {l.code, std::string("Lens ") + l.code, l.material, l.group, l.addDeg, l.delFrom, l.delTo});
    }
    for (const Range& r : kRanges) {
      const std::vector<std::pair<std::string, std::string>> f = {
          {"SUPPCODE", "LUM"},      {"LENSCODE", r.code},   {"DIAM", r.diam},     {"ELLIPTIC", r.elliptic},
          {"POWERFR", r.powerFrom}, {"POWERTO", r.powerTo}, {"CYLFR", "0"},       {"CYLTO", r.cylTo},
          {"CYLPFR", "0"},          {"CYLPTO", "100"},      {"ADDFR", r.addFrom}, {"ADDTO", r.addTo},
          {"ADDGRAD", r.addSteps},  {"PRSTO", "300"},       {"STOCK", r.stock},   {"ONLINE", r.online}};
      addDbf("LENSRANGE", f);
      std::string cols, marks;
      std::vector<data::RecordValue> values;
      for (const auto& [name, value] : f) {
        cols += (cols.empty() ? "" : ",") + name;
        marks += marks.empty() ? "?" : ",?";
        values.emplace_back(value);
      }
      exec("INSERT INTO zu6_lensrange (" + cols + ") VALUES (" + marks + ")", values);
    }
  }
  void TearDown() override {
    tables::CLOSE_DBF_TABLE(kTables);
    platform::dbf::workAreas().closeAll();
    platform::dbf::setHideDeleted(hideSaved_);
    cwd_.reset();
    DbTest::TearDown();
  }

  void addDbf(const char* alias, const std::vector<std::pair<std::string, std::string>>& fields) {
    data::DBF_Table& t = *tables::dbfTable(alias);
    data::RecordPtr r = t.Record();
    for (const auto& [name, value] : fields) {
      // The delivery dates are date fields; an empty one stays blank.
      if (name == "DELFROM" || name == "DELTO") {
        if (!value.empty()) r->set(name, data::RecordValue(data::RecordDate::fromDigits(value)));
        continue;
      }
      r->set(name, value);
    }
    ASSERT_TRUE(t.insert(r));
  }
  void exec(const std::string& sql, const std::vector<data::RecordValue>& values) {
    data::SQL_Select s(conn_);
    s.executeStmt(sql, false, values);
    ASSERT_EQ(s.nError, 0) << sql << ": " << s.cErrorText;
  }

  // "code:key|key" per listed lens with diameters, sorted by code.
  std::vector<std::string> lookup(Store store, const std::string& material, const std::string& group,
                                  double sphere, double cylinder, double addition, bool stockOnly = false,
                                  const std::string& rightLens = "") {
    auto info = Order_Info::create(conn_);
    info->cSupplier = "LUM";
    info->cGroup = group;
    // With a right lens the left side is asked, paired with it.
    Order_Info_Side& s = rightLens.empty() ? *info->oSideR : *info->oSideL;
    s.cProductCheck = "XAJ";
    s.cMaterial = material;
    s.cGroup = group;
    s.nSphere = sphere;
    s.nCylinder = cylinder;
    s.nAddition = addition;
    s.lStock = stockOnly;
    if (store == Store::Dbf) {
      s.getLensMTB_DBF(std::nullopt);
      s.getLensRef_DBF(rightLens, false);
    } else {
      s.getLensMTB_SQL_ZU6(std::nullopt);
      s.getLensRef_SQL_ZU6(rightLens, false);
    }
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.aLensRef.size(); ++i) {
      std::string line = platform::trimRight(s.aLensRef[i]->cCode) + ":";
      for (const auto* list : {&s.aDiamRef, &s.aDiamRefEll})
        for (const DiamEntry& e : *(*list)[i]) line += e.cKey + "=" + e.cText + "|";
      out.push_back(line);
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  TempDir dir_;
  std::unique_ptr<ScopedCwd> cwd_;
  bool hideSaved_ = false;
  std::shared_ptr<data::SQL_Connection> conn_;
};

TEST_F(LensSelectionStores, BothStoragesListTheSameLensesAndDiameters) {
  struct Case {
    const char* material;
    const char* group;
    double sphere, cylinder, addition;
    std::vector<std::string> expected;
  };
  // N1 has no range: the DBF list names it, the range result of neither does.
  const std::vector<Case> cases = {
      {"2", "0", -2.0, -1.0, 0, {"A1:65    = 65|70    = 70|70  60= 70 E|"}},
      {"2", "0", 1.0, 0, 0, {"A1:65    = 65|70    = 70|70  60= 70 E|", "A2:7065  = 70 / 65|"}},
      {"23", "0", 7.0, 0, 0, {"A2:7065  = 70 / 65|", "A3:70    = 70|"}},
      {"2", "3", 0.5, 0, 2.25, {"P1:70    = 70|", "P2:65    = 65|"}},
      {"2", "3", 0.5, 0, 2.30, {"P2:65    = 65|"}},
      {"2", "3", 0.5, 0, 3.50, {"P1:70    = 70|"}},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.material) + "/" + c.group + " " + std::to_string(c.sphere) + " " +
                 std::to_string(c.addition));
    const std::vector<std::string> dbf =
        lookup(Store::Dbf, c.material, c.group, c.sphere, c.cylinder, c.addition);
    const std::vector<std::string> sql =
        lookup(Store::SqlZu6, c.material, c.group, c.sphere, c.cylinder, c.addition);
    EXPECT_EQ(dbf, c.expected);
    EXPECT_EQ(sql, c.expected);
  }
}

// Where the storages' rules once differed, both give the fuller one: a
// step count of 9 sets no step rule, thirds are met within half a
// hundredth (1.33, 1.67), a lens of one fixed addition takes a
// prescription without addition only when its row names that one addition,
// a diameter of two fitting rows is offered once, a row marked not online
// is not offered, and a lens type is listed only within its delivery window.
TEST_F(LensSelectionStores, RangeRulesAgree) {
  struct Case {
    const char* material;
    const char* group;
    double sphere, addition;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"5", "3", 0.5, 1.10, {"S9:70    = 70|"}},
      {"5", "3", 0.5, 1.33, {"S3:70    = 70|", "S9:70    = 70|"}},
      {"5", "3", 0.5, 1.67, {"S3:70    = 70|", "S9:70    = 70|"}},
      {"5", "3", 0.5, 2.20, {"S9:70    = 70|"}},
      {"5", "3", 0.5, 2.25, {"S9:70    = 70|"}},
      {"5", "3", 0.5, 2.00, {"S3:70    = 70|", "S9:70    = 70|"}},
      {"5", "3", 0.5, 1.50, {"S9:70    = 70|"}},
      {"6", "3", 0.5, 0, {"D2:70    = 70|"}},
      {"6", "3", 0.5, 1.25, {"D1:70    = 70|"}},
      {"7", "0", 1.0, 0, {"DD:70    = 70|"}},
      {"8", "0", 1.0, 0, {"OF:65    = 65|"}},
      {"9", "0", 1.0, 0, {"W3:70    = 70|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.material) + "/" + c.group + " addition " + std::to_string(c.addition));
    EXPECT_EQ(lookup(Store::Dbf, c.material, c.group, c.sphere, 0, c.addition), c.expected);
    EXPECT_EQ(lookup(Store::SqlZu6, c.material, c.group, c.sphere, 0, c.addition), c.expected);
  }
}

// A lens's stock mark is read from any of its ranges on every road: a stock
// lens has one marked "1", under STOCKORRX another lens one marked "0",
// whichever diameter comes first.
TEST_F(LensSelectionStores, StockMarksOfAnyRange) {
  const std::vector<std::string> k1 = {"K1:65    = 65|70    = 70|"}, k2 = {"K2:65    = 65|70    = 70|"},
                                 k3 = {"K3:70    = 70|"};
  const struct {
    const char* settings;
    bool stockOnly;
    std::vector<std::string> expected;
  } cases[] = {
      {"STOCK=YES", true, {k1[0], k2[0]}},
      {"STOCK=YES", false, {k1[0], k2[0], k3[0]}},
      {"STOCK=YES\nSTOCKORRX=YES", true, {k1[0], k2[0]}},
      {"STOCK=YES\nSTOCKORRX=YES", false, {k1[0], k2[0], k3[0]}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.settings) + (c.stockOnly ? ", stock lenses" : ""));
    dir_.write("MEROVANT.INI", "[PATH]\nPRODUCT=PRODUCT\\\n[CONFIGURATION]\n" + std::string(c.settings) +
                                   "\n[PRODUCT]\nCHECK=XAJ\n");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    EXPECT_EQ(lookup(Store::Dbf, "4", "0", 1.0, 0, 0, c.stockOnly), c.expected);
    EXPECT_EQ(lookup(Store::SqlZu6, "4", "0", 1.0, 0, 0, c.stockOnly), c.expected);
  }
}

// The left lens pairs with the right one on every road: the right lens's
// information row of type 83 names its partners, and without one the lenses
// of the same first three characters pair; the right lens's own code always
// does.
TEST_F(LensSelectionStores, TheLeftLensPairsWithTheRight) {
  addDbf("INFO", {{"SUPPCODE", "LUM"},
                  {"CODETYPE", "0"},
                  {"CODE", "PAX01"},
                  {"INFOTYPE", "83"},
                  {"ROWNUMB", "001"},
                  {"ROW", "PBY01;"}});
  exec(
      "INSERT INTO zu6_information (suppcode, codetype, code, infotype, rownumb, row) VALUES "
      "('LUM','0','PAX01','83','001','PBY01;')",
      {});
  const std::string pax01 = "PAX01:70    = 70|", pax02 = "PAX02:70    = 70|", pby01 = "PBY01:70    = 70|";
  const struct {
    const char* right;
    std::vector<std::string> expected;
  } cases[] = {
      {"", {pax01, pax02, pby01}},
      {"PAX01", {pax01, pby01}},
      {"PAX02", {pax01, pax02}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("right lens ") + c.right);
    EXPECT_EQ(lookup(Store::Dbf, "1", "0", 1.0, 0, 0, false, c.right), c.expected);
    EXPECT_EQ(lookup(Store::SqlZu6, "1", "0", 1.0, 0, 0, false, c.right), c.expected);
  }
}

}  // namespace
}  // namespace orv::test
