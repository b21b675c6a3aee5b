/*
 * Checks when a routing target may still take an order on a given weekday, and whether that answer
 * needs a database count. The lists come from settings text in which a target is followed by its
 * DAY=limit entries, and a RecordingQuery supplies the count and keeps the statement. A table
 * covers list parsing, redirection and the comparison, and two further tests cover an empty query
 * function and the exact SQL for two server types.
 */
#include <gtest/gtest.h>

#include "data/sql/SqlDialect.h"
#include "order/routing/RoutingDayLimit.h"
#include "order/routing/RoutingFakes.h"
#include "order/routing/RoutingSettings.h"
#include "platform/Pub.h"

using orv::order::routing::checkRoutingEntryDayLimit;
using orv::platform::Date;
using orv::test::RecordingQuery;

namespace {

const Date kMonday = Date::fromYmd(2026, 12, 14);
const Date kWednesday = Date::fromYmd(2026, 12, 16);
const Date kSaturday = Date::fromYmd(2026, 12, 19);

// The verdict and the query are stated separately because a refusal has two routes: a limit of 0
// or a day without an entry refuses without a statement, while a reached limit refuses after one.
struct LimitCase {
  const char* name;
  const char* lists;
  Date date;
  double counted;  // -1: the query gives no row
  bool pass;
  bool queried;
};

}  // namespace

TEST(RoutingDayLimit, ListsRedirectionAndCount) {
  // The count must stay below the limit: with MON=10, 9 passes and 10 refuses. SAT=FRI makes
  // Saturday use the Friday figure, so FRI=30 lets 29 pass and refuses 30.
  const std::vector<LimitCase> cases = {
      {"no list at all", "", kMonday, 0, true, false},
      {"no list names the target", "LIMITPERWEEKDAY01=OTHER;MON=0\r\n", kMonday, 0, true, false},
      {"target named in lower case is another target", "LIMITPERWEEKDAY01=lab1;MON=0\r\n", kMonday, 0, true,
       false},
      {"day without an entry", "LIMITPERWEEKDAY01=LAB1;MON=10;TUE=10\r\n", kWednesday, 0, false, false},
      {"limit above the count", "LIMITPERWEEKDAY01=LAB1;MON=10;TUE=10\r\n", kMonday, 9, true, true},
      {"limit reached", "LIMITPERWEEKDAY01=LAB1;MON=10\r\n", kMonday, 10, false, true},
      {"no row from the query refuses", "LIMITPERWEEKDAY01=LAB1;MON=10\r\n", kMonday, -1, false, true},
      {"explicit 0", "LIMITPERWEEKDAY01=LAB1;MON=0\r\n", kMonday, 0, false, false},
      {"non-numeric limit reads as 0", "LIMITPERWEEKDAY01=LAB1;MON=many\r\n", kMonday, 0, false, false},
      {"redirection to another day's limit", "LIMITPERWEEKDAY01=LAB1;SAT=FRI;FRI=30\r\n", kSaturday, 29, true,
       true},
      {"redirection counts the real day", "LIMITPERWEEKDAY01=LAB1;SAT=FRI;FRI=30\r\n", kSaturday, 30, false,
       true},
      {"redirection entry alone gives 0", "LIMITPERWEEKDAY01=LAB1;SAT=FRI\r\n", kSaturday, 0, false, false},
      {"the later list decides", "LIMITPERWEEKDAY01=LAB1;MON=0\r\nLIMITPERWEEKDAY02=LAB1;MON=5\r\n", kMonday,
       1, true, true},
      {"a redirection holds for later lists",
       "LIMITPERWEEKDAY01=LAB1;SAT=FRI\r\nLIMITPERWEEKDAY02=LAB1;FRI=3;SAT=9\r\n", kSaturday, 2, true, true},
      {"day in lower case never matches", "LIMITPERWEEKDAY01=LAB1;mon=10\r\n", kMonday, 0, false, false},
      {"day after a blank never matches", "LIMITPERWEEKDAY01=LAB1; MON=10\r\n", kMonday, 0, false, false},
      {"too short entries", "LIMITPERWEEKDAY01=LAB1;MO;;MON\r\n", kMonday, 0, false, false},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    orv::test::RoutingSettings settings;
    settings.routing(c.lists);
    RecordingQuery query;
    // For -1 the answer stays empty, so the query returns no row at all; a count of 0 would still
    // return one row.
    if (c.counted >= 0) query.answer = RecordingQuery::count(c.counted);
    EXPECT_EQ(checkRoutingEntryDayLimit(query.fn(), "LAB1", c.date), c.pass);
    EXPECT_EQ(query.calls.size(), c.queried ? 1u : 0u);
  }
}

// An empty function cannot count, so the limit of 10 refuses LAB1. LAB2 is on no list and passes
// without needing a count.
TEST(RoutingDayLimit, WithoutStatementObjectAPositiveLimitRefuses) {
  orv::test::RoutingSettings settings;
  settings.routing("LIMITPERWEEKDAY01=LAB1;MON=10\r\n");
  EXPECT_FALSE(checkRoutingEntryDayLimit({}, "LAB1", kMonday));
  EXPECT_TRUE(checkRoutingEntryDayLimit({}, "LAB2", kMonday));
}

TEST(RoutingDayLimit, CountStatementBindsTheTarget) {
  orv::test::RoutingSettings settings;
  settings.routing("LIMITPERWEEKDAY01=O'Brien lab;MON=10\r\n");
  const struct {
    const char* server;
    const char* date;
  } forms[] = {{"MSSQL", "convert(datetime, '20261214', 112)"}, {"ORA", "to_date('20261214', 'YYYYMMDD')"}};
  for (const auto& f : forms) {
    SCOPED_TRACE(f.server);
    // The server type picks the date literal in the statement, so it has to be set before the
    // check runs.
    orv::pub().cPubServerType = f.server;
    RecordingQuery query;
    query.answer = RecordingQuery::count(0);
    EXPECT_TRUE(checkRoutingEntryDayLimit(query.fn(), "O'Brien lab", kMonday));
    ASSERT_EQ(query.calls.size(), 1u);
    EXPECT_EQ(query.calls[0].statement,
              std::string("SELECT COUNT(OrdNumb) FROM order_header WHERE EntryDate = ") + f.date +
                  " AND OrdNumb IN(SELECT OrdNumb FROM production_data WHERE ExtInterface=?)");
    ASSERT_EQ(query.calls[0].params.size(), 1u);
    // The apostrophe arrives undoubled, because the target travels as a parameter and not as SQL
    // text.
    EXPECT_EQ(query.calls[0].params[0].text(), "O'Brien lab");
  }
}
