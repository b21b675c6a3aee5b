// An order of the SQL order tables on the test server, loaded into the
// order window for update and as a copy.
#include <gtest/gtest.h>

#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/sql/OrderDbTest.h"
#include "platform/Text.h"
#include "windows/order/OrderWindowFixture.h"

namespace orv::windows::order {
namespace {

class OrderSqlDb : public ::orv::test::OrderDbTest {};

TEST_F(OrderSqlDb, ACopyLeavesTheNumbersOfTheStoredOrderBehind) {
  if (IsSkipped()) return;
  lens().SetString("MEROVANT", "DATAACCESS", "SQL");
  auto stored = orv::order::Order_Header::create();
  stored->clear();
  stored->setSQL();
  stored->cSupplier = "ABC";
  stored->cReference = "Sql order";
  stored->cOrdNumbH = "H-4711";
  stored->oSideR->lOrder = true;
  stored->oSideR->nSphere = 1.5;
  ASSERT_EQ(stored->write_SQL_Order(), 0) << stored->cError;
  const std::string number = platform::allTrim(stored->cOrdNumb);
  ASSERT_FALSE(number.empty());

  test::OrderEnv env("[MEROVANT]\r\nDATAACCESS=SQL\r\n");
  pub().oSQLConnection = connect();
  pub().cPubServerType = "MYSQL";
  Order& o = env.window();
  EXPECT_TRUE(o.oStatus && o.oProduction);
  EXPECT_FALSE(o.oPrice);  // TABLE.INI without SALES

  ASSERT_TRUE(o.LoadOrder(number, "U"));
  EXPECT_TRUE(o.lLoad);
  EXPECT_EQ(platform::allTrim(o.oOrder->cReference), "Sql order");
  EXPECT_EQ(platform::allTrim(o.oOrder->cOrdNumbH), "H-4711");

  ASSERT_TRUE(o.LoadOrder(number, "C"));
  EXPECT_FALSE(o.lLoad);
  EXPECT_EQ(platform::allTrim(o.oOrder->cReference), "Sql order");
  EXPECT_EQ(o.oOrder->cJobtray, "");
  EXPECT_EQ(o.oOrder->cOrdNumbH, "");
  // Each load: only the lens page's word that the (empty) catalogue lacks the lens.
  const std::string missing = test::OrderEnv::text(7002) + ": " + test::OrderEnv::text(8008);
  EXPECT_EQ(env.boxes->texts(), (std::vector<std::string>{missing, missing}));
  env.window_.reset();
  pub().oSQLConnection->destroy();
}

}  // namespace
}  // namespace orv::windows::order
