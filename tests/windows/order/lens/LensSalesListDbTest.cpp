// The standard private-label list that init reads from the SQL sales tables:
// no row, one row, two rows (the lowest list number counts), and rows of
// another kind or state that do not count.
#include <gtest/gtest.h>

#include "LensFixture.h"
#include "support/TestDatabase.h"

namespace orv::windows::order {
namespace {

class LensSalesListDb : public ::orv::test::DbTest {
 protected:
  std::string standardList(const std::vector<std::string>& inserts) {
    EXPECT_TRUE(
        db_->exec("CREATE TABLE sales_list (ListNumb VARCHAR(10), Type1 CHAR(1), ListType CHAR(3), "
                  "Status CHAR(1))"));
    for (const std::string& values : inserts)
      EXPECT_TRUE(db_->exec("INSERT INTO sales_list VALUES " + values)) << values;
    test::LensEnv env("[MEROVANT]\r\nDATAACCESS=SQL\r\n[PRODUCT]\r\nCUSTOMERLIST=YES\r\n");
    env.fixture.dir.write("SALES.INI", "[PRIVATELABEL]\r\nSTANDARDPL=YES\r\n");
    pub().oSalesIni = std::make_shared<config::TIniFile>("SALES.INI");
    pub().cPubServerType = "MYSQL";
    pub().oSQLConnection = connect();
    return env.page().cCustListStd;
  }
};

TEST_F(LensSalesListDb, NoRowLeavesTheListEmpty) {
  if (IsSkipped()) return;
  EXPECT_EQ(standardList({"('P9', 'S', 'PRD', 'X')", "('P8', 'C', 'PRD', 'A')", "('P7', 'S', 'OPT', 'A')"}),
            "");
}

TEST_F(LensSalesListDb, OneRow) {
  if (IsSkipped()) return;
  EXPECT_EQ(standardList({"('P2', 'S', 'PRD', 'A')"}), "P2");
}

TEST_F(LensSalesListDb, OfTwoRowsTheLowestListNumber) {
  if (IsSkipped()) return;
  EXPECT_EQ(standardList({"('P5', 'S', 'PRD', 'A')", "('P3', 'S', 'PRD', 'A')"}), "P3");
}

}  // namespace
}  // namespace orv::windows::order
