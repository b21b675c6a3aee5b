#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/zu6/Zu6SalesFill.h"
#include "catalogue/zu6/Zu6SqlImport.h"
#include "support/RecordingStatusWindow.h"
#include "tables/TablesDbTest.h"
#include "util/ZipArchive.h"

using namespace orv;
using orv::data::RecordRow;
using orv::data::RecordValue;
using namespace orv::catalogue::zu6;
namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class Zu6SalesFill : public test::TablesDbTest {
 protected:
  void SetUp() override {
    TablesDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    createSchema();
  }
  // Rows of a query, each as its values joined by "|" (NULL as "-").
  std::vector<std::string> rows(const std::string& sql) {
    std::vector<std::string> out;
    for (const RecordRow& r : db_->query(sql)) {
      std::string s;
      for (const RecordValue& v : r) s += (s.empty() ? "" : "|") + (v.isNil() ? std::string("-") : v.text());
      out.push_back(s);
    }
    return out;
  }
  void exec(const std::string& sql) { ASSERT_TRUE(db_->exec(sql)) << sql << ": " << db_->diag().message; }
  test::RecordingStatusWindow status;
};

TEST_F(Zu6SalesFill, SampleImportDerivesTheSalesTablesWithEveryColourExpanded) {
  pub().oLensIni->SetString("PRODUCT", "FILLSALES", "YES");
  const fs::path sample = ORV_ZU6_SAMPLE;
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(sample)) files.push_back(e.path().string());
  ASSERT_TRUE(util::ZIPFILE(files, "sample.zip"));
  Zu6SqlImportOptions o;
  o.cArchive = "sample.zip";
  o.cSupplier = "LUM";
  o.oStatus = &status;
  ASSERT_TRUE(IMP_SQL_ZU6(o));

  // The tint TI0001 has three colours: three options in its place, each
  // with the colour's description and absorption; the option's delivery
  // window goes with it.
  EXPECT_THAT(
      rows("SELECT OptCode, Descr, Tint, CAST(DelFr AS CHAR), CAST(ColPerc1 AS CHAR) FROM sales_option "
           "WHERE OptCode IN ('TI0001', 'B25', 'B50', 'G50', 'AR0001') ORDER BY OptCode"),
      ElementsAre("AR0001|Lumo Clear anti-reflective|0|2026-01-01|-", "B25|Brown 25 %|1|2026-01-01|25",
                  "B50|Brown 50 %|1|2026-01-01|50", "G50|Grey 50 %|1|2026-01-01|50"));
  EXPECT_THAT(rows("SELECT COUNT(*) FROM sales_lenstype WHERE Active = '1' AND Form = 'R'"),
              ElementsAre(rows("SELECT COUNT(DISTINCT LENSCODE) FROM zu6_lensrange")[0]));
  EXPECT_THAT(rows("SELECT LensCode, Descr, Stock, ShortDes FROM sales_lenstype WHERE LensCode = 'SV15'"),
              ElementsAre("SV15|Lumo Single 1.5|1|Single 1.5"));
  EXPECT_THAT(rows("SELECT Diam1, Diam2, CribType, PowerFr FROM sales_lensrange WHERE LensCode = 'SV16AS'"),
              ElementsAre("70|65|A|-1000"));
  // AR0002 has no colours, so the colours of TI0001 take the second place;
  // the rule that names B50 holds for that colour alone.
  EXPECT_THAT(
      rows("SELECT Deliver, OptCode1, OptCode2 FROM sales_combination WHERE LensCode = 'PR15' ORDER BY "
           "1, 2, 3"),
      ElementsAre("0|AR0002|B50", "1|AR0001|B25", "1|AR0001|B50", "1|AR0001|G50"));
  EXPECT_THAT(status.texts, ::testing::Contains("Add combi PR15 0 AR0002 TI0001"));
}

// The lens type's delivery window goes into the sales tables as dates; a
// blank or broken date gives no value.
TEST_F(Zu6SalesFill, LensTypesKeepTheirDeliveryWindow) {
  exec(
      "INSERT INTO zu6_lenstype (suppcode, LENSCODE, DESCR, DELFROM, DELTO) VALUES ('LUM', 'WIN', 'a', "
      "'20240115', '29991231'), ('LUM', 'OPEN', 'b', '', '        '), ('LUM', 'BAD', 'c', '2024x115', '')");
  for (const char* code : {"WIN", "OPEN", "BAD"})
    exec(std::string("INSERT INTO zu6_lensrange (suppcode, LENSCODE, DIAM, POWERFR, POWERTO, CYLFR, CYLTO, "
                     "CYLPFR, ADDTO, ADDGRAD, STOCK) VALUES ('LUM', '") +
         code + "', '70', '-0100', '+0100', '0000', '0200', '0', '0', '0', '1')");
  ASSERT_TRUE(FILLSALESFROMSF6(&status));
  EXPECT_THAT(
      rows("SELECT LensCode, CAST(DelFr AS CHAR), CAST(DelTo AS CHAR) FROM sales_lenstype ORDER BY 1"),
      ElementsAre("BAD|-|-", "OPEN|-|-", "WIN|2024-01-15|2999-12-31"));
}

TEST_F(Zu6SalesFill, ASilentImportDerivesWithoutAWindowOrMessage) {
  pub().oLensIni->SetString("PRODUCT", "FILLSALES", "YES");
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(fs::path(ORV_ZU6_SAMPLE))) files.push_back(e.path().string());
  ASSERT_TRUE(util::ZIPFILE(files, "sample.zip"));
  int opened = 0;
  platform::installStatusWindowFactory([&](const platform::StatusWindowOptions&) {
    ++opened;
    return std::make_unique<test::RecordingStatusWindow>();
  });
  Zu6SqlImportOptions o;
  o.cArchive = "sample.zip";
  o.cSupplier = "LUM";
  o.lMsg = false;
  const bool imported = IMP_SQL_ZU6(o);
  platform::installStatusWindowFactory(nullptr);
  ASSERT_TRUE(imported);
  EXPECT_THAT(rows("SELECT LensCode FROM sales_lenstype WHERE LensCode = 'SV15'"), ElementsAre("SV15"));
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(messages->texts().empty());
}

TEST_F(Zu6SalesFill, RulesOfTheStagesAndASecondRunThatUpdates) {
  exec(
      "INSERT INTO zu6_lenstype (suppcode, LENSCODE, DESCR, SHORTDES) VALUES ('LUM', 'CAPE', 'a', 'Single "
      "E'), "
      "('LUM', 'LOWE', 'b', 'single e'), ('LUM', 'NORNG', 'c', 'EEE')");
  exec(
      "INSERT INTO zu6_lensrange (suppcode, LENSCODE, DIAM, POWERFR, POWERTO, CYLFR, CYLTO, CYLPFR, ADDTO, "
      "ADDGRAD, STOCK) VALUES ('LUM', 'CAPE', '6570', '-0100', '+0100', '0000', '0200', '0', '0', '0', '1'), "
      "('LUM', 'LOWE', '65', '-0100', '+0100', '0000', '0200', '0', '0', '0', '')");
  exec(
      "INSERT INTO zu6_option (suppcode, OPTCODE, DESCR) VALUES ('LUM', 'TINT', 'Tint'), ('LUM', 'PLAIN', "
      "'x')");
  // A colour of another supplier belongs to the option all the same.
  exec(
      "INSERT INTO zu6_color (suppcode, COLCODE, OPTCODE, DESCR) VALUES ('ABC', 'C1', 'TINT', 'Red'), "
      "('LUM', 'C2', 'TINT', 'Blue'), ('LUM', 'P1', 'PLAIN', 'Plain colour')");
  exec("INSERT INTO zu6_combination VALUES ('LUM', 'CAPE', '0', 'TINT', 'PLAIN', '', '***')");
  // What the catalogue no longer has vanishes from ranges and combinations;
  // a lens type without ranges is a lens type all the same. The form is
  // the ranges' (an elliptic mark), never a capital "E" of the short text.
  exec(
      "INSERT INTO sales_lensrange (SuppCode, LensCode, Diam1, Diam2, PowerFr, PowerTo, CylFr, CylTo, "
      "CylPFr, "
      "AddTo, AddGrad) VALUES ('LUM', 'GONE', '70', '', '0', '0', '0', '0', '0', '0', '0')");
  exec("INSERT INTO sales_lenstype (SuppCode, LensCode, Descr) VALUES ('LUM', 'NORNG', 'earlier')");

  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(FILLSALESFROMSF6(&status));
    EXPECT_THAT(rows("SELECT LensCode, Form, Stock, Descr FROM sales_lenstype ORDER BY 1"),
                ElementsAre("CAPE|R|1|a", "LOWE|R|0|b", "NORNG|R|0|c"));
    EXPECT_THAT(rows("SELECT LensCode, Diam1, Diam2 FROM sales_lensrange ORDER BY 1"),
                ElementsAre("CAPE|65|70", "LOWE|65|"));
    EXPECT_THAT(rows("SELECT OptCode, Descr FROM sales_option ORDER BY 1"),
                ElementsAre("C1|Red", "C2|Blue", "P1|Plain colour"));
    // Only the first option code with colours is expanded.
    EXPECT_THAT(rows("SELECT OptCode1, OptCode2 FROM sales_combination ORDER BY 1"),
                ElementsAre("C1|PLAIN", "C2|PLAIN"));
  }
  EXPECT_TRUE(messages->texts().empty());
}

// A round and an elliptic range of the same bounds share one sales row,
// which keeps the stock mark of each (a third range of those bounds, of
// another round mark "F", is left out); a range without a mark, or without
// a value for it, has a blank one, not its lens type's "0"; the online
// mark goes with each range.
TEST_F(Zu6SalesFill, ARowOfBothFormsKeepsTheStockMarkOfEach) {
  exec(
      "INSERT INTO zu6_lenstype (suppcode, LENSCODE, DESCR) VALUES ('LUM', 'RSO', 'a'), ('LUM', 'ROS', 'b'), "
      "('LUM', 'SAME', 'c'), ('LUM', 'NOM', 'd'), ('LUM', 'NUL', 'e'), ('LUM', 'RSOF', 'f')");
  exec(
      "INSERT INTO zu6_lensrange (suppcode, LENSCODE, DIAM, ELLIPTIC, POWERFR, POWERTO, CYLFR, CYLTO, "
      "CYLPFR, "
      "ADDTO, ADDGRAD, STOCK, ONLINE) VALUES "
      "('LUM', 'RSO', '70', 'E', '-0100', '+0100', '0000', '0200', '0', '0', '0', '0', '1'), "
      "('LUM', 'RSO', '70', '', '-0100', '+0100', '0000', '0200', '0', '0', '0', '1', '1'), "
      "('LUM', 'ROS', '70', 'E', '-0100', '+0100', '0000', '0200', '0', '0', '0', '1', '1'), "
      "('LUM', 'ROS', '70', '', '-0100', '+0100', '0000', '0200', '0', '0', '0', '0', '1'), "
      "('LUM', 'SAME', '70', 'E', '-0100', '+0100', '0000', '0200', '0', '0', '0', '1', '1'), "
      "('LUM', 'SAME', '70', '', '-0100', '+0100', '0000', '0200', '0', '0', '0', '1', '1'), "
      "('LUM', 'NOM', '70', '', '-0100', '+0100', '0000', '0200', '0', '0', '0', '', '0'), "
      "('LUM', 'RSOF', '70', 'F', '-0100', '+0100', '0000', '0200', '0', '0', '0', '0', '1'), "
      "('LUM', 'RSOF', '70', 'E', '-0100', '+0100', '0000', '0200', '0', '0', '0', '0', '1'), "
      "('LUM', 'RSOF', '70', '', '-0100', '+0100', '0000', '0200', '0', '0', '0', '1', '1')");
  exec(
      "INSERT INTO zu6_lensrange (suppcode, LENSCODE, DIAM, ELLIPTIC, POWERFR, POWERTO, CYLFR, CYLTO, "
      "CYLPFR, "
      "ADDTO, ADDGRAD) VALUES ('LUM', 'NUL', '70', '', '-0100', '+0100', '0000', '0200', '0', '0', '0')");
  ASSERT_TRUE(FILLSALESFROMSF6(&status));
  EXPECT_THAT(
      rows("SELECT LensCode, CribType, Stock, StockOval, Online FROM sales_lensrange ORDER BY 1"),
      ElementsAre("NOM|A||-|0", "NUL|A||-|-", "ROS|A|0|1|1", "RSO|A|1|0|1", "RSOF|A|1|0|1", "SAME|A|1|-|1"));
  // The lens type's mark is its first range's, the round one before the
  // elliptic one of the same diameter.
  EXPECT_THAT(rows("SELECT LensCode, Form, Stock FROM sales_lenstype ORDER BY 1"),
              ElementsAre("NOM|R|0", "NUL|R|0", "ROS|RO|0", "RSO|RO|1", "RSOF|RO|1", "SAME|RO|1"));
}

// A sink that looks at the database from outside while the message is up.
class PeekingSink final : public platform::MessageSink {
 public:
  explicit PeekingSink(std::function<void()> peek) : peek_(std::move(peek)) {}
  void showMessage(std::string_view, std::string_view, platform::MessageIcon) override { peek_(); }
  platform::MessageAnswer confirm(std::string_view, std::string_view, platform::MessageButtons,
                                  platform::MessageIcon, int) override {
    return platform::MessageAnswer::None;
  }

 private:
  std::function<void()> peek_;
};

TEST_F(Zu6SalesFill, AStageThatBreaksOffIsUndoneAloneAndTheMessageComesAfterTheCommits) {
  exec("INSERT INTO zu6_lenstype (suppcode, LENSCODE, DESCR) VALUES ('LUM', 'A', 'a')");
  exec(
      "INSERT INTO zu6_lensrange (suppcode, LENSCODE, DIAM, POWERFR, POWERTO, CYLFR, CYLTO, CYLPFR, ADDTO, "
      "ADDGRAD) VALUES ('LUM', 'A', '60', '1', '1', '0', '0', '0', '0', '0'), "
      "('LUM', 'A', '65', '1', '1', '0', '0', '0', '0', '0')");
  exec("INSERT INTO zu6_combination VALUES ('LUM', 'A', '0', '', '', '', '***')");
  exec(
      "INSERT INTO sales_lensrange (SuppCode, LensCode, Diam1, Diam2, PowerFr, PowerTo, CylFr, CylTo, "
      "CylPFr, "
      "AddTo, AddGrad) VALUES ('LUM', 'OLD', '70', '', '0', '0', '0', '0', '0', '0', '0')");
  // The first range written takes the catalogue's ranges away: the second
  // is no longer found by its key.
  exec("CREATE TRIGGER vanish BEFORE INSERT ON sales_lensrange FOR EACH ROW DELETE FROM zu6_lensrange");

  std::vector<std::string> seen;
  auto peek = std::make_shared<PeekingSink>([&] {
    seen = rows(
        "SELECT 'type', LensCode FROM sales_lenstype UNION ALL SELECT 'range', LensCode FROM "
        "sales_lensrange UNION ALL SELECT 'combi', LensCode FROM sales_combination");
  });
  platform::ScopedMessageSink scope(peek);
  ASSERT_TRUE(FILLSALESFROMSF6());
  EXPECT_THAT(seen, ElementsAre("type|A", "range|OLD", "combi|A"));
  EXPECT_FALSE(pub().oSQLConnection->inTransaction());
}

TEST_F(Zu6SalesFill, WithoutAConnectionNothingIsTouched) {
  settings_->set("SQL", "DATABASE", "no_such_database_here");
  EXPECT_FALSE(FILLSALESFROMSF6(&status));
  EXPECT_THAT(messages->texts(), ElementsAre("No SQL Connection"));
  EXPECT_THAT(status.texts, IsEmpty());
}

}  // namespace
