// The customer searches of SQL storage on a server: numbers with leading
// blanks, names with quotes and wildcard characters, and the name search
// of edition JOZ, which finds the typed text anywhere in the name.
#include <gtest/gtest.h>

#include "LensFixture.h"
#include "support/TestDatabase.h"
#include "ui/controls/XG_DesignSearchSLE.h"

namespace orv::windows::order {
namespace {

class LensSupplierFieldsDb : public ::orv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(
        db_->exec("CREATE TABLE sales_customer (CustNumb varchar(10), Name1 varchar(40), City varchar(40))"));
    ASSERT_TRUE(
        db_->exec("INSERT INTO sales_customer VALUES ('       123', 'Optik 100% Sicht', 'Graz'), "
                  "('       124', 'O''Brien Optik', 'Linz'), ('       125', 'Optik_Nord', 'Wels'), "
                  "('       223', 'Brillen Optik', 'Enns'), ('      1234', 'Optikhaus', 'Steyr')"));
  }
  Lens& page(const std::string& edition) {
    env = std::make_unique<test::LensEnv>(
        "[MEROVANT]\r\nTYPE=VQR\r\nDATAACCESS=SQL\r\nMODE=CUSTOMER\r\n"
        "[CONFIGURATION]\r\nTYPE=" +
        edition + "\r\n");
    pub().cPubServerType = "MYSQL";
    pub().oSQLConnection = connect();
    return env->page();
  }
  static std::vector<std::string> numbers(ui::XG_DesignSearchSLE* field, const std::string& typed) {
    field->setData(typed);
    field->search();
    std::vector<std::string> out;
    for (const data::RecordRow& row : field->aSearch) out.push_back(row[0].text());
    return out;
  }
  std::unique_ptr<test::LensEnv> env;
};

using Numbers = std::vector<std::string>;

TEST_F(LensSupplierFieldsDb, TypedWildcardsAndQuotesMatchOnlyThemselves) {
  if (IsSkipped()) return;
  auto& p = page("VQR");
  EXPECT_EQ(numbers(p.CustNumbS, "12"), (Numbers{"       123", "       124", "       125", "      1234"}));
  EXPECT_EQ(numbers(p.CustNumbS, "%"), Numbers{});
  EXPECT_EQ(numbers(p.CustNumbS, "_23"), Numbers{});
  EXPECT_EQ(numbers(p.CustName, "o'b"), Numbers{"       124"});
  EXPECT_EQ(numbers(p.CustName, "optik_"), Numbers{"       125"});
  EXPECT_EQ(numbers(p.CustName, "optik 100%"), Numbers{"       123"});
  EXPECT_EQ(numbers(p.CustName, "%optik"), Numbers{});
  // Begins with: by name (in the server's collation, "_" after the letters), then city.
  EXPECT_EQ(numbers(p.CustName, "optik"), (Numbers{"       123", "      1234", "       125"}));
}

TEST_F(LensSupplierFieldsDb, JozFindsTheNameAnywhere) {
  if (IsSkipped()) return;
  auto& p = page("JOZ");
  EXPECT_EQ(numbers(p.CustName, "optik"),
            (Numbers{"       223", "       124", "       123", "      1234", "       125"}));
  EXPECT_EQ(numbers(p.CustName, "0%"), Numbers{"       123"});
}

}  // namespace
}  // namespace orv::windows::order
