// The lens-code quick search on the SQL lens types: only the supplier's
// active rows, for both fields, with the typed beginning matching only itself.
#include <gtest/gtest.h>

#include "LensFixture.h"
#include "support/TestDatabase.h"

namespace orv::windows::order {
namespace {

class LensCodeSearchDb : public ::orv::test::DbTest {
 protected:
  // A skip or fatal failure in the base SetUp only leaves that function, so it has to be asked for
  // here before the database is used.
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(
        db_->exec("CREATE TABLE sales_lenstype (suppcode varchar(3), lenscode varchar(6), descr varchar(40), "
                  "active char(1))"));
    // Each row has a part: A2 is inactive, A3 belongs to another supplier, A%1 and O'K hold
    // characters with a meaning in SQL.
    ASSERT_TRUE(db_->exec(
        "INSERT INTO sales_lenstype VALUES ('LUM', 'A1', 'Lens A1', '1'), ('LUM', 'A2', 'Lens A2', '0'), "
        "('LUM', 'AX1', 'Lens AX1', '1'), ('OTH', 'A3', 'Other A3', '1'), ('LUM', 'O''K', 'Quote', '1'), "
        "('LUM', 'A%1', 'Percent', '1')"));
  }
  // The page belongs to env, so the reference is valid only until the next call replaces env.
  test::RecordingLens& page(const std::string& extra) {
    env = std::make_unique<test::LensEnv>(
        "[MEROVANT]\r\nDATAACCESS=SQL\r\n[PRODUCT]\r\nSEARCHLENSCODE=YES\r\n" + extra +
        "[SEARCHLENSCODE]\r\nSEARCHLEFT=YES\r\n");
    pub().cPubServerType = "MYSQL";
    pub().oSQLConnection = connect();
    test::RecordingLens& p = env->page();
    env->order->cSupp = "LUM";
    return p;
  }
  // Returns the first column of the hits in list order, so the expectations also pin the sorting.
  static std::vector<std::string> codes(ui::XG_DesignSearchSLE* field, const std::string& typed) {
    field->setData(typed);
    field->search();
    std::vector<std::string> out;
    for (const data::RecordRow& r : field->aSearch) out.push_back(r[0].text());
    return out;
  }
  std::unique_ptr<test::LensEnv> env;
};

TEST_F(LensCodeSearchDb, BothFieldsOfferTheSuppliersActiveRows) {
  if (IsSkipped()) return;
  auto& p = page("");
  ASSERT_TRUE(p.LensSearch && p.LensSearchL);
  using Codes = std::vector<std::string>;
  for (ui::XG_DesignSearchSLE* field : {p.LensSearch, p.LensSearchL}) {
    // The typed text is trimmed and matched in upper case; A2 and A3 stay out.
    EXPECT_EQ(codes(field, " a "), (Codes{"A%1", "A1", "AX1"}));
    // As a wildcard the percent sign would bring in A1 and AX1 too.
    EXPECT_EQ(codes(field, "a%"), (Codes{"A%1"}));
    EXPECT_EQ(codes(field, "O'"), (Codes{"O'K"}));
    EXPECT_EQ(codes(field, "Z"), Codes{});
  }
}

TEST_F(LensCodeSearchDb, WithoutTheActiveCheckInactiveRowsAreOffered) {
  if (IsSkipped()) return;
  auto& p = page("CHECKACTIVE=NO\r\n");
  // Only A2 joins; the other supplier's A3 is still left out.
  EXPECT_EQ(codes(p.LensSearch, "A"), (std::vector<std::string>{"A%1", "A1", "A2", "AX1"}));
}

}  // namespace
}  // namespace orv::windows::order
