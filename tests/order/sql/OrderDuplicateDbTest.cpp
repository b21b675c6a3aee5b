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

TEST_F(OrderDuplicate, SameCustomerReferenceAndLensWithinTheDays) {
  ASSERT_TRUE(
      db_->exec("INSERT INTO order_header (OrdNumb, CustNumb, Reference, StatDate) VALUES ('1', '4711', "
                "'R1', '2026-12-15')"));
  ASSERT_TRUE(
      db_->exec("INSERT INTO order_component (OrdNumb, Side, Position, CompType, CompCode) VALUES "
                "('1', 'R', '001', '01', 'SV15'), ('1', 'R', '002', '03', 'AR0001'), ('1', 'L', '001', '01', "
                "'SV16AS')"));
  const platform::ScopedClock clock(platform::Date::fromYmd(2026, 12, 17), 10, 0);
  const test::DuplicateCase cases[] = {
      {"the same order two days back", "2", "4711", "R1", true, "SV15", true},
      {"older than the window", "1", "4711", "R1", true, "SV15", false},
      {"another customer", "2", "4712", "R1", true, "SV15", false},
      {"another reference", "2", "4711", "R2", true, "SV15", false},
      {"an option code is no lens", "2", "4711", "R1", true, "AR0001", false},
      {"left lens when the right side is not ordered", "2", "4711", "R1", false, "SV16AS", true},
      {"the right lens on the left side", "2", "4711", "R1", false, "SV15", false},
  };
  for (const test::DuplicateCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(test::duplicateQuery(c, lens())->checkDoubleOrder(pub().oSQLConnection), c.found);
  }
}

}  // namespace
}  // namespace orv::order
