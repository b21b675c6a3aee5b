// Side prices written into the SQL component rows.
#include <gtest/gtest.h>

#include "data/sql/SQL_Update.h"
#include "order/OrderPrices.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/sql/OrderDbTest.h"
#include "order/sql/OrderSample.h"

namespace orv::test {
namespace {

using platform::Value;

// Runs setPrice_SQL on orders already written to the test database, then reads Price1 back from
// order_component to see what reached the rows. The first test swaps in its own price lookups and
// records what they are asked; the other two leave the default lookups in place and fill the zu6
// catalogue tables instead. Since setPrice_SQL updates stored rows, each test calls
// write_SQL_Order before it.
class SidePriceSql : public OrderDbTest {
 protected:
  void TearDown() override {
    // The lookups outlive a test, and those of the first test hold references to its local list,
    // so they must be gone before another test prices an order.
    order::setSqlPriceLookups({});
    OrderDbTest::TearDown();
  }
  double price(const std::string& number, const char* side, const char* position) {
    auto rows = db_->query("SELECT Price1 FROM order_component WHERE OrdNumb = '" + number +
                           "' AND Side = '" + side + "' AND Position = '" + position + "'");
    // A missing row gives -1, which cannot pass for the 0 of a row left without a price.
    return rows.empty() ? -1 : rows[0][0].number();
  }
};

TEST_F(SidePriceSql, EachComponentRowOfAnOrderedSideGetsItsPrice) {
  auto o = sampleOrder("L");
  o->setSQL();
  ASSERT_EQ(o->write_SQL_Order(), 0) << o->cError;
  // The 9 marks every row beforehand: a row still at 9 was skipped, while one at 0 was written.
  ASSERT_TRUE(db_->exec("UPDATE order_component SET Price1 = 9"));
  std::vector<std::string> asked;
  order::setSqlPriceLookups(
      {[&](const std::string& supplier, const std::string& lens, const std::string& diameter, double sphere,
           double cylinder, double, double& price, data::SQL_Connection&) {
         asked.push_back(supplier + " " + lens + " " + diameter + " " + std::to_string(sphere) + " " +
                         std::to_string(cylinder));
         price = 0;  // not priced
         return false;
       },
       [&](const std::string&, const std::string& code, const std::string& lens, bool, bool spherical,
           double& price, data::SQL_Connection&) {
         asked.push_back(code + " for " + lens + (spherical ? " sph" : " cyl"));
         // The 4 would show up in the row if a code other than C3L were asked for.
         price = code == "C3L" ? 12.5 : 4;
         return true;
       }});
  (*o->oSideL->aCode)[1] = Value();  // an empty entry: its row stays
  EXPECT_EQ(o->setPrice_SQL(), 0);
  // The exact list also fixes the order, lens before option, and shows that the emptied entry is
  // not looked up. The cylinder of 0.5 makes the option call "cyl".
  EXPECT_EQ(asked, (std::vector<std::string>{"ABC C1L 7065 -1.750000 0.500000", "C3L for C1L cyl"}));
  EXPECT_EQ(price(o->cOrdNumb, "L", "001"), 0);
  EXPECT_EQ(price(o->cOrdNumb, "L", "002"), 9);
  EXPECT_EQ(price(o->cOrdNumb, "L", "003"), 12.5);
  EXPECT_TRUE((*o->oSideL->aPrice)[1].isNil());
  EXPECT_EQ(o->oSideR->aPrice->size(), 0u);  // not ordered: untouched
}

TEST_F(SidePriceSql, ByDefaultTheCatalogueOnTheOrdersConnectionPricesTheSide) {
  auto o = sampleOrder("L");
  o->setSQL();
  ASSERT_EQ(o->write_SQL_Order(), 0) << o->cError;
  ASSERT_TRUE(
      db_->exec("INSERT INTO zu6_lensrange (suppcode, LENSCODE, DIAM, POWERFR, POWERTO, CYLFR, CYLTO, "
                "CYLPFR, ADDTO, ADDGRAD) VALUES ('ABC', 'C1L', '70', '', '', '', '', '', '', '')"));
  // PRICE1 is digit text with two implied decimals: 0011000 is read as 110, and 0001250 below as
  // 12.5.
  ASSERT_TRUE(
      db_->exec("INSERT INTO zu6_lensprice (suppcode, LENSCODE, DIAM, ELLIPTIC, PGSPH, PGTOR, PRINDEX, "
                "PRICE1) VALUES ('ABC', 'C1L', '70', '0', '06', '02', '', '0011000')"));
  ASSERT_TRUE(
      db_->exec("INSERT INTO zu6_optprice (suppcode, OPTCODE, LENSCODE, SPHTOR, LGROUP, MINERAL, "
                "PLASTIC, POLYCARB, PRICE1) VALUES ('ABC', 'C3L', '', '0', '0', '0', '1', '0', '0001250')"));
  EXPECT_EQ(o->setPrice_SQL(), 0);
  EXPECT_EQ(price(o->cOrdNumb, "L", "001"), 110);
  EXPECT_EQ(price(o->cOrdNumb, "L", "003"), 12.5);
}

// Beyond every cylinder group the head's base group prices the lens, as on
// the DBF catalogue; without one there is no price.
TEST_F(SidePriceSql, ALensBeyondEveryCylinderGroupIsPricedAtTheHeadsBaseGroup) {
  auto o = sampleOrder("L");
  o->oSideL->nCylinder = 3.0;
  o->setSQL();
  ASSERT_EQ(o->write_SQL_Order(), 0) << o->cError;
  ASSERT_TRUE(
      db_->exec("INSERT INTO zu6_lensrange (suppcode, LENSCODE, DIAM, POWERFR, POWERTO, CYLFR, CYLTO, "
                "CYLPFR, ADDTO, ADDGRAD) VALUES ('ABC', 'C1L', '7000', '', '', '', '', '', '', '')"));
  ASSERT_TRUE(
      db_->exec("INSERT INTO zu6_lensprice (suppcode, LENSCODE, DIAM, ELLIPTIC, PGSPH, PGTOR, PRINDEX, "
                "PRICE1) VALUES ('ABC', 'C1L', '7000', '0', '06', '02', '', '0011000')"));
  EXPECT_EQ(o->setPrice_SQL(), 0);
  // Range and price rows both exist here, so the 0 comes from the missing base group alone.
  EXPECT_EQ(price(o->cOrdNumb, "L", "001"), 0);
  ASSERT_TRUE(
      db_->exec("INSERT INTO zu6_head (suppcode, NAME, DESCR, INFOTYPE) VALUES "
                "('ABC', 'cylindergroup-base', '2', ' 21 ')"));
  // The second call prices the same stored order again and replaces the 0 with 110.
  EXPECT_EQ(o->setPrice_SQL(), 0);
  EXPECT_EQ(price(o->cOrdNumb, "L", "001"), 110);
}

}  // namespace
}  // namespace orv::test
