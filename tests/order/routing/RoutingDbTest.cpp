/*
 * Runs the routing limits against real order rows, so the count statement is executed and not just
 * recorded. The fixture fills the order and production tables, and each test reads them through a
 * query built on SQL_Select, with limits set through the lens settings.
 */
#include <gtest/gtest.h>

#include "data/sql/SQL_Select.h"
#include "order/routing/RoutingDayLimit.h"
#include "order/routing/RoutingFakes.h"
#include "order/routing/RoutingRules.h"
#include "order/sql/OrderDbTest.h"

using orv::platform::Date;

namespace {

class RoutingDb : public orv::test::OrderDbTest {
 protected:
  void SetUp() override {
    OrderDbTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so without this
    // test the inserts would still run.
    if (IsSkipped() || HasFatalFailure()) return;
    // Monday: three for LAB, one for O'Brien, one for another lab; Tuesday one for LAB.
    ASSERT_TRUE(db_->exec(
        "INSERT INTO order_header (OrdNumb, EntryDate) VALUES ('1', '2026-12-14'), ('2', '2026-12-14'), "
        "('3', '2026-12-14'), ('4', '2026-12-14'), ('5', '2026-12-14'), ('6', '2026-12-15')"))
        << db_->diag().message;
    // LAB has four orders in total but only three on Monday, which shows that the date takes part
    // in the count.
    ASSERT_TRUE(
        db_->exec("INSERT INTO production_data (OrdNumb, Side, ExtInterface) VALUES ('1', 'R', 'LAB'), "
                  "('2', 'R', 'LAB'), ('3', 'R', 'LAB'), ('4', 'R', 'O''Brien'), ('5', 'R', 'OTHER'), "
                  "('6', 'R', 'LAB')"))
        << db_->diag().message;
  }
  const Date monday = Date::fromYmd(2026, 12, 14);
};

TEST_F(RoutingDb, CountsTheTargetsJobsOfTheDay) {
  orv::data::SQL_Select select(orv::pub().oSQLConnection);
  const auto query = orv::order::routing::queryThrough(select);
  EXPECT_EQ(orv::order::routing::countTargetDay(query, monday, "LAB"), 3.0);
  EXPECT_EQ(orv::order::routing::countTargetDay(query, monday, "O'Brien"), 1.0);
  // The whole text is compared as one value with ExtInterface, so it equals no row and counts 0.
  EXPECT_EQ(orv::order::routing::countTargetDay(query, monday, "x' OR '1'='1"), 0.0);
  EXPECT_EQ(orv::order::routing::countTargetDay(query, monday + 1, "LAB"), 1.0);
}

TEST_F(RoutingDb, JobAndDayLimits) {
  orv::data::SQL_Select select(orv::pub().oSQLConnection);
  const auto query = orv::order::routing::queryThrough(select);
  lens()
      .SetString("ROUTING", "LIMITPERWEEKDAY01", "O'Brien;MON=2")
      .SetString("ROUTING", "LIMITPERWEEKDAY02", "LAB;MON=3");
  // O'Brien has 1 order against a limit of 2 and passes; LAB has 3 against 3 and is refused.
  EXPECT_TRUE(orv::order::routing::checkRoutingEntryDayLimit(query, "O'Brien", monday));
  EXPECT_FALSE(orv::order::routing::checkRoutingEntryDayLimit(query, "LAB", monday));

  // The job limit of a rule counts its target's orders of the entry day.
  lens().SetString("ROUTING", "LIMITPERWEEKDAY01", "").SetString("ROUTING", "RULES", "1");
  // LAB counts 3, so 3 refuses and 4 routes. LIMITPERWEEKDAY02 still holds LAB;MON=3, yet the
  // route expected at 4 shows that it has no effect once LIMITPERWEEKDAY01 is empty.
  const struct {
    const char* limit;
    const char* target;
    std::string routed;
  } jobLimits[] = {{"3", "LAB", ""}, {"4", "LAB", "LAB"}, {"2", "O'Brien", "O'Brien"}, {"1", "O'Brien", ""}};
  for (const auto& c : jobLimits) {
    SCOPED_TRACE(std::string(c.target) + " " + c.limit);
    lens().SetString("ROUTING", "INTERFACE1", c.target).SetString("ROUTING", "JOBLIMITDAY1", c.limit);
    // This order's entry date is the same Monday as the inserted rows; another date would change
    // the counts.
    auto order = orv::test::bothSidesOrder();
    const orv::platform::Value production(std::make_shared<orv::production::Production_Header>());
    orv::test::RecordingLog log;
    EXPECT_EQ(
        orv::order::routing::checkRoutingRules(log, *order, production, nullptr, query, false, "").target,
        c.routed);
  }
}

}  // namespace
