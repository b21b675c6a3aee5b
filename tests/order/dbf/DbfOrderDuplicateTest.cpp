// The duplicate-order search in the DBF order tables.
#include "DbfOrderTest.h"
#include "order/DuplicateQuery.h"
#include "platform/Clock.h"

namespace orv::test {
namespace {

class DbfOrderDuplicate : public DbfOrderTest {};

TEST_F(DbfOrderDuplicate, SameCustomerReferenceAndLensWithinTheDays) {
  auto stored = storedOrder("B");
  stored->dStatDate = platform::Date::fromYmd(2026, 12, 15);
  ASSERT_TRUE(stored->write_DBF_Order()) << stored->nError;
  const platform::ScopedClock clock(platform::Date::fromYmd(2026, 12, 17), 10, 0);
  const DuplicateCase cases[] = {
      {"the same order two days back", "2", "4711", "Ref O'Neil", true, "C1R", true},
      {"older than the window", "1", "4711", "Ref O'Neil", true, "C1R", false},
      {"another customer", "2", "4712", "Ref O'Neil", true, "C1R", false},
      {"another reference", "2", "4711", "Ref", true, "C1R", false},
      {"an option code is no lens", "2", "4711", "Ref O'Neil", true, "C2R", false},
      {"left lens when the right side is not ordered", "2", "4711", "Ref O'Neil", false, "C1L", true},
      {"the right lens on the left side", "2", "4711", "Ref O'Neil", false, "C1R", false},
  };
  for (const DuplicateCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(duplicateQuery(c, *pubValues->oLensIni)->checkDoubleOrder_DBF(), c.found);
  }
}

}  // namespace
}  // namespace orv::test
