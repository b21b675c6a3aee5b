// The duplicate-order search in the SQL order tables.
#include "order/DuplicateQuery.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/sql/OrderDbTest.h"
#include "platform/Clock.h"

namespace orv::order {
namespace {

using platform::Value;

class OrderDuplicate : public test::OrderDbTest {};

// The cases are shared and assume exactly the order stored here, so its rows and the fixed clock
// must change together with them.
TEST_F(OrderDuplicate, SameCustomerReferenceAndLensWithinTheDays) {
  ASSERT_TRUE(
      db_->exec("INSERT INTO order_header (OrdNumb, CustNumb, Reference, StatDate) VALUES ('1', '4711', "
                "'R1', '2026-12-15')"));
  // The sides carry different lenses, and only the right one has an option.
  ASSERT_TRUE(
      db_->exec("INSERT INTO order_component (OrdNumb, Side, Position, CompType, CompCode) VALUES "
                "('1', 'R', '001', '01', 'SV15'), ('1', 'R', '002', '03', 'AR0001'), ('1', 'L', '001', '01', "
                "'SV16AS')"));
  // Fixes today at two days after the stored StatDate; with the real clock the day limit would
  // give changing results.
  const platform::ScopedClock clock(platform::Date::fromYmd(2026, 12, 17), 10, 0);
  for (const test::DuplicateCase& c : test::againstStoredR1()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(test::duplicateQuery(c, lens())->checkDoubleOrder(pub().oSQLConnection), c.found);
  }
}

}  // namespace
}  // namespace orv::order
