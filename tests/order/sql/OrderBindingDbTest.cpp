// Binding an order to the live, archive and temporary tables.
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "order/Order_Header.h"
#include "order/sql/OrderDbTest.h"

namespace orv::order {
using data::SQL_Update;

namespace {

class OrderBinding : public test::OrderDbTest {};

// Covers one order switched to the temporary tables and back, then a second one bound to the
// archive.
TEST_F(OrderBinding, EachFamilyBindsItsTablesAndTempSwitchesBack) {
  auto o = Order_Header::create();
  o->clear();
  o->setSQL();
  EXPECT_EQ(o->oConnection, pub().oSQLConnection);
  EXPECT_EQ(o->oOrder_Header->cTable, "order_header");
  EXPECT_EQ(o->oOrder_Properties->cTable, "order_lensproperties");
  EXPECT_EQ(o->oOrder_Component->cTable, "order_component");
  EXPECT_EQ(o->oOrder_Shape->cTable, "order_shape");
  EXPECT_EQ(o->oOrder_Status->cTable, "order_status");
  // These two tables are optional: without their TABLE.INI switches the members stay null.
  EXPECT_FALSE(o->oOrder_Individual || o->oOrder_Import);
  ASSERT_TRUE(o->oSelect);

  // Held to compare identity: switchTemp rebinds header and shape but must leave this very object
  // in place.
  auto status = o->oOrder_Status;
  o->switchTemp(true);
  EXPECT_TRUE(o->lTempTab);
  EXPECT_EQ(o->oOrder_Header->cTable, "temp_order_header");
  EXPECT_EQ(o->oOrder_Shape->cTable, "temp_order_shape");
  EXPECT_EQ(o->oOrder_Status, status);
  o->switchTemp(false);
  EXPECT_FALSE(o->lTempTab);
  EXPECT_EQ(o->oOrder_Header->cTable, "order_header");

  // The switches are read when an order is bound, so they are set before the archive order binds.
  table().SetString("ORDER_INDIVIDUAL", "TABLE", "YES");
  table().SetString("ORDER_IMPORT", "TABLE", "YES");
  auto a = Order_Header::create();
  a->setSQL_Archive();
  EXPECT_EQ(a->oOrder_Header->cTable, "archive_order_header");
  EXPECT_EQ(a->oOrder_Individual->cTable, "archive_order_individual");
  EXPECT_EQ(a->oOrder_Import->cTable, "archive_order_import");
  // Unlike setSQL, the archive binding creates no select object.
  EXPECT_FALSE(a->oSelect);
}

// What the caller hands to setSQL is used as it is, and the tables not given are created on the
// caller's connection.
TEST_F(OrderBinding, GivenTableObjectsAndConnectionAreKept) {
  auto own = connect();
  auto status = std::make_shared<SQL_Update>("order_header", own);
  auto o = Order_Header::create();
  o->setSQL(own, {.status = status});
  EXPECT_EQ(o->oConnection, own);
  EXPECT_EQ(o->oOrder_Status, status);
  EXPECT_EQ(o->oOrder_Header->oConnection, own);
  o->setLogLevel(3);
  // An empty result means the level was already 3, which shows that the order passed its own level
  // on to the given object.
  EXPECT_FALSE(status->setLogLevel(3).has_value());  // already at that level
}

// SHIP and CANC rows together fill aStatShipCanc; the WAIT row belongs to neither list checked
// here.
TEST_F(OrderBinding, StatusCodeListsComeFromTheStatusTableWhenSwitchedOn) {
  ASSERT_TRUE(
      db_->exec("INSERT INTO system_status (Type, Status, `Function`) VALUES "
                "('OR','SENT','SHIP'), ('OR','GONE','CANC'), ('OR','HOLD','WAIT')"));
  auto o = Order_Header::create();
  o->setSQL();
  EXPECT_EQ(o->aStatShipCanc->size(), 3u);  // switched off: the defaults stay

  table().SetString("SYSTEM_STATUS", "FUNCTION", "YES");
  // Binding the same order again replaces the default list with the rows of the table.
  o->setSQL();
  ASSERT_EQ(o->aStatShipCanc->size(), 2u);
  std::vector<std::string> codes;
  // Each list entry is itself an array with the code as its first element.
  for (const auto& row : *o->aStatShipCanc) codes.push_back((*row.array())[0].text());
  // Sorted so that the comparison does not depend on the order in which the server returns the
  // rows.
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (std::vector<std::string>{"GONE", "SENT"}));
  ASSERT_EQ(o->aStatStop->size(), 1u);  // no STOP row: the default
  EXPECT_EQ((*(*o->aStatStop)[0].array())[0].text(), "STOP");
}

}  // namespace
}  // namespace orv::order
