#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TablesDbTest.h"
#include "data/sql/SQL_Select.h"
#include "tables/OrderLookup.h"

using namespace orv;
using orv::data::RecordRow;
using orv::data::RecordRows;
using orv::data::SQL_Select;
using orv::data::SqlBound;
using orv::data::trim;
using namespace orv::tables;
using ::testing::ElementsAre;

namespace {
const std::string kCols = "SELECT OrdNumb, Status, OrdNumbH, ProcFlag, OrdType, OrdCat FROM ";
const std::string k4711 = std::string(16, ' ') + "4711";
}  // namespace

TEST(OrderLookup, StatementOfEachKind) {
  struct Case {
    const char* kind;
    bool archive;
    const char* type;
    const char* branch;
    std::string text;
    RecordRow params;
  };
  const Case cases[] = {
      {"H", false, "", "", kCols + "order_header WHERE OrdNumbH = ? ORDER BY OrdNumb DESC", {k4711}},
      {"X", false, "", "", kCols + "order_header WHERE OrdNumbX = ? ORDER BY OrdNumb DESC", {k4711}},
      {"E", true, "", "", kCols + "archive_order_header WHERE OrdNumb = ? ORDER BY OrdNumb DESC", {k4711}},
      {"S",
       true,
       "",
       "",
       kCols +
           "archive_order_header WHERE OrdNumb IN (SELECT OrdNumb FROM archive_order_lensproperties WHERE "
           "OrdNumbS = ?) ORDER BY OrdNumb DESC",
       {k4711}},
      {"T",
       false,
       "KVB",
       "B1",
       kCols + "order_header WHERE branch = ? AND traycode = ? ORDER BY EntryDate DESC",
       {"B1", "4711"}},
      {"T", false, "KVB", "", kCols + "order_header WHERE traycode = ? ORDER BY EntryDate DESC", {"4711"}},
      {"T", false, "KVA", "B1", "", {}},
      {"h", false, "", "", "", {}},
      {"", false, "", "", "", {}},
  };
  for (const Case& c : cases) {
    SqlBound b = orderLookupStatement("4711", c.kind, c.archive, c.type, c.branch);
    EXPECT_EQ(b.text(), c.text) << c.kind << c.type;
    EXPECT_EQ(b.params(), c.params) << c.kind << c.type;
  }
}

class OrderLookupDb : public test::TablesDbTest {
 protected:
  void SetUp() override {
    TablesDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    createSchema();
    for (const char* t : {"order_header", "archive_order_header"})
      ASSERT_TRUE(
          db_->exec(std::string("INSERT INTO ") + t +
                    " (OrdNumb, OrdNumbH, Status, ProcFlag, OrdType, OrdCat, trayCode, branch, EntryDate) "
                    "VALUES ('                   7', '" +
                    k4711 +
                    "', '10', '', 'N', 'A', 'T1', 'B1', "
                    "'2026-01-02'), ('                  12', '" +
                    k4711 +
                    "', '20', 'L', 'N', 'A', 'T1', "
                    "'B2', '2026-01-03'), ('                  13', '" +
                    std::string(18, ' ') + "99', '30', '', 'R', 'B', 'T2', 'B1', '2026-01-01')"))
          << db_->diag().message;
    ASSERT_TRUE(
        db_->exec("INSERT INTO archive_order_lensproperties (OrdNumb, Side, OrdNumbS) VALUES "
                  "('                  13', 'R', '" +
                  k4711 + "'), ('                  13', 'L', '" + k4711 + "')"));
  }
  std::vector<std::string> numbers(const RecordRows& rows) {
    std::vector<std::string> out;
    for (const RecordRow& r : rows) out.push_back(trim(r[0].text()) + "/" + r[1].text());
    return out;
  }
};

TEST_F(OrderLookupDb, FindsOrdersByKind) {
  SQL_Select select;
  RecordRows h = SQL_CHECKORDER(select, "4711");
  EXPECT_THAT(numbers(h), ElementsAre("12/20", "7/10"));
  ASSERT_EQ(h[0].size(), 6u);
  EXPECT_EQ(h[0][3].text(), "L");

  // Both sides carry the number: the order comes once.
  EXPECT_THAT(numbers(SQL_CHECKORDER(select, "4711", "S", true)), ElementsAre("13/30"));
  EXPECT_TRUE(SQL_CHECKORDER(select, "4711", "S").empty());
  EXPECT_TRUE(SQL_CHECKORDER(select, "T1", "T").empty());

  pub().oLensIni->SetString("CONFIGURATION", "TYPE", "KVB");
  EXPECT_THAT(numbers(SQL_CHECKORDER(select, "T1", "T")), ElementsAre("12/20", "7/10"));
  pub().oLensIni->SetString("CONFIGURATION", "BRANCH", "B1");
  EXPECT_THAT(numbers(SQL_CHECKORDER(select, "T1", "T")), ElementsAre("7/10"));
  // A quote in the number is a value like any other.
  EXPECT_TRUE(SQL_CHECKORDER(select, "T1' OR '1'='1", "T").empty());
  EXPECT_EQ(select.nError, -1);
}
