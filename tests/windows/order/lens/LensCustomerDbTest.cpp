// The lens page's customer lookup with SQL data access: the caption of
// number, name and city, the search fields emptied by where the choice came
// from, the product list of the customer, its subgroup or its group, and the
// search fields' statements with the typed text bound.
#include <gtest/gtest.h>

#include "LensFixture.h"
#include "LensShown.h"
#include "order/Customer.h"
#include "support/TestDatabase.h"
#include "ui/Text.h"

namespace orv::windows::order {
namespace {

class LensCustomerDb : public ::orv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(db_->exec(
        "CREATE TABLE sales_customer (CustNumb varchar(10), Name1 varchar(40), Name2 varchar(40), "
        "City varchar(40), CustType varchar(5), EDIActive char(1), MainGroup varchar(10), SubGroup "
        "varchar(10), "
        "Country varchar(3), Language varchar(3), Password1 varchar(30), Password2 varchar(30), "
        "Password3 varchar(30), EdgeMatrix varchar(200), Street varchar(40), ZipCode varchar(10), "
        "Phone varchar(30), Contact1 varchar(40), Contact2 varchar(40), Fax varchar(30), EMail varchar(60), "
        "Region varchar(30), ListNumb1 varchar(10), NameSh1 varchar(10), Alias1 varchar(10), Alias2 "
        "varchar(10), "
        "Logistic text, Control text, Partner varchar(3))"));
    ASSERT_TRUE(db_->exec(
        "CREATE TABLE sales_custgroup (MainGroup varchar(10), SubGroup varchar(10), GroupType char(1), "
        "ListNumb1 varchar(10), Logistic text)"));
    ASSERT_TRUE(db_->exec(
        "INSERT INTO sales_customer (CustNumb, Name1, City, CustType, MainGroup, SubGroup, ListNumb1) VALUES "
        "('       123', 'Optik Ann ', ' Graz', 'A', 'G1', 'S1', 'OWN'), "
        "('       124', 'Optik Bob', 'Linz', 'A', 'G1', 'S1', ''), "
        "('       125', 'Optik Cem', 'Wels', 'A', 'G1', 'S9', ''), "
        "('       126', 'Optik Dan', 'Enns', 'A', 'G9', '', '')"));
    ASSERT_TRUE(db_->exec(
        "INSERT INTO sales_custgroup VALUES ('G1', '', 'G', 'GROUP', ''), ('G1', 'S1', 'S', 'SUB', '')"));
  }
  test::RecordingLens& page() {
    env = std::make_unique<test::LensEnv>(
        "[MEROVANT]\r\nDATAACCESS=SQL\r\nMODE=CUSTOMER\r\n[PRODUCT]\r\nCUSTOMERLIST=YES\r\n");
    env->fixture.dir.write("TABLE.INI", "[ORDER_HEADER]\r\nSALES=YES\r\n");
    pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    pub().cPubServerType = "MYSQL";
    pub().oSQLConnection = connect();
    return env->page();
  }
  std::unique_ptr<test::LensEnv> env;
};

TEST_F(LensCustomerDb, CaptionAndFieldsByWhereTheChoiceCameFrom) {
  if (IsSkipped()) return;
  auto& p = page();
  p.CustNumb->setData("123");
  p.CustName->setData("Optik");
  p.CustNumbS->setData("123");
  EXPECT_TRUE(p.getCustomer("       123", platform::Value(), p.CustNumbS));
  EXPECT_EQ(ui::caption(p.StCustName), "123 - Optik Ann - Graz");
  EXPECT_EQ(p.CustName->getData(), "");
  EXPECT_EQ(p.CustNumbS->getData(), "123");
  EXPECT_EQ(p.CustNumb->getData(), "");

  p.CustNumbS->setData("124");
  p.CustName->setData("Optik Bob");
  EXPECT_TRUE(p.getCustomer("       124", platform::Value(), p.CustName));
  EXPECT_EQ(p.CustNumbS->getData(), "");
  EXPECT_EQ(p.CustName->getData(), "Optik Bob");
}

TEST_F(LensCustomerDb, ProductListOfCustomerSubgroupGroupOrStandard) {
  if (IsSkipped()) return;
  auto& p = page();
  p.cCustListStd = "STD";
  const struct {
    const char* number;
    const char* list;
  } cases[] = {{"123", "OWN"}, {"124", "SUB"}, {"125", "GROUP"}, {"126", "STD"}};
  const test::RefreshLog log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    log.forget();
    p.CustNumb->setData(c.number);
    EXPECT_TRUE(p.getCustomer());
    EXPECT_EQ(p.cCustList, c.list);
    EXPECT_EQ(log.count(), 1);
  }
  p.CustNumb->setData("'; DELETE FROM sales_customer; --");
  EXPECT_FALSE(p.getCustomer());
  EXPECT_EQ(p.cCustList, "STD");  // a failed lookup keeps the list
  EXPECT_EQ(db_->query("SELECT CustNumb FROM sales_customer").size(), 4u);
}

TEST_F(LensCustomerDb, SearchFieldsBindTheTypedText) {
  if (IsSkipped()) return;
  auto& p = page();
  EXPECT_NE(p.CustNumbS->cStmt.find("LIKE ?"), std::string::npos);
  const auto bound = ui::XG_DesignSearchSLE::bindSearch(p.CustName->cStmt, "O'B\\%");
  EXPECT_EQ(bound.statement.find("O'B"), std::string::npos);
  ASSERT_EQ(bound.values.size(), 1u);
  EXPECT_NE(bound.values[0].text().find("O'B\\%"), std::string::npos);
  p.CustName->setData("Optik B");
  p.CustName->search();
  ASSERT_EQ(p.CustName->aSearch.size(), 1u);
  EXPECT_EQ(p.CustName->aSearch[0][0].text(), "       124");
}

}  // namespace
}  // namespace orv::windows::order
