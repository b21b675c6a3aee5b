// The status queries' statements on the servers the test server does not
// stand for: joins, concatenation and the sort direction by server type,
// every outside value a bound marker.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "production/status/StatusQueries.h"

namespace orv::test {
namespace {

using data::SqlServerType;
using production::Status_Multi;

std::size_t markers(const data::SqlBound& q) { return std::count(q.text().begin(), q.text().end(), '?'); }

TEST(StatusQueryDialect, HistoryStatementsByServer) {
  // The order history reads the same on every server.
  const std::string order =
      "SELECT a.status, a.stattype, a.statdate, a.stattime, a.statuser, a.stattext, b.textcode FROM "
      "archive_order_status a LEFT JOIN system_status b ON (b.status = a.status AND b.Type = a.StatType) "
      "WHERE "
      "a.ordnumb = ? ORDER BY a.statdate DESC, a.stattime DESC, a.BookNumb DESC";
  struct Case {
    const char* server;
    const char* model;  // the device's model and identifier
    const char* from;   // the tables of each select
  };
  const Case cases[] = {
      {"MSSQL", "c.Model+c.ModelID AS model",
       "FROM production_status a LEFT JOIN production_device c ON c.Device = a.device LEFT JOIN "
       "system_status b"},
      {"ORA", "CONCAT(c.Model,c.ModelID) AS model",
       "FROM production_status a LEFT JOIN production_device c ON c.Device = a.device LEFT JOIN "
       "system_status b"},
      {"ACCESS", "CONCAT(c.Model,c.ModelID) AS model",
       "FROM (production_status a LEFT JOIN production_device c ON c.Device = a.device) LEFT JOIN "
       "system_status b"},
  };
  for (const Case& c : cases) {
    const data::SqlBound o =
        production::orderHistoryStatement(SqlServerType(c.server), "1' --", true, "desc", true);
    const data::SqlBound p =
        production::productionHistoryStatement(SqlServerType(c.server), "1' --", false, "x", false, true);
    EXPECT_EQ(o.text(), order) << c.server;
    const std::string& t = p.text();
    EXPECT_NE(t.find(c.model), std::string::npos) << c.server << ": " << t;
    // Both selects of the union, the second with the reason's catalogue row.
    EXPECT_NE(t.find(c.from), t.rfind(c.from)) << c.server << ": " << t;
    EXPECT_NE(t.find("UNION SELECT"), std::string::npos) << c.server;
    EXPECT_NE(t.find("(b.status = a.statreason AND b.Type = a.StatType)"), std::string::npos) << c.server;
    EXPECT_TRUE(t.ends_with("ORDER BY statdate ASC, stattime ASC, side DESC")) << c.server;
    EXPECT_EQ(markers(o), 1u);
    EXPECT_EQ(markers(p), 2u);
    EXPECT_EQ(p.params().size(), 2u);
  }
}

TEST(StatusQueryDialect, PeriodAndCustomerStatementsBindEveryValue) {
  Status_Multi::Period p;
  p.fromDate = platform::Date::fromYmd(2026, 3, 2);
  p.toDate = platform::Date::fromYmd(2026, 3, 4);
  p.fromTime = "17:00:00";
  p.toTime = "10:00:00";
  p.customers = {"1' OR '1'='1"};
  p.groups = {"G1", "G2"};
  p.statuses = {"SENT"};
  p.excludedUser = "BOB";
  production::CustomerSelection s;
  s.custNumb = "100";
  s.custNumbX = "CX";
  s.orderList = {"X1;100", "X2"};
  s.since = p.fromDate;
  for (const char* server : {"MSSQL", "ORA", "ACCESS", "MYSQL"}) {
    const SqlServerType t(server);
    const data::SqlBound period = production::periodStatusStatement(t, p, true);
    const data::SqlBound prod = production::periodProdStatusStatement(t, p);
    const data::SqlBound customer = production::customerStatusStatement(t, s);
    for (const data::SqlBound* q : {&period, &prod, &customer}) {
      EXPECT_EQ(markers(*q), q->params().size()) << server << ": " << q->text();
      EXPECT_EQ(q->text().find("OR '1'"), std::string::npos) << server;
    }
    // 1 customer, 2 groups, 1 status, the user and 6 period values.
    EXPECT_EQ(period.params().size(), 11u) << server;
    // Production parts bind all filters; the error part (the status list
    // leaves "ERR" out) is not there.
    EXPECT_EQ(prod.params().size(), 33u) << server;
    EXPECT_EQ(prod.text().find("system_error_log"), std::string::npos) << server;
    // Two order list entries and the outside customer number, twice.
    EXPECT_EQ(customer.params().size(), 12u) << server;
  }
  EXPECT_NE(
      production::periodProdStatusStatement(SqlServerType("ACCESS"), p)
          .text()
          .find(
              "FROM ((production_status ps INNER JOIN order_header oh ON oh.OrdNumb = ps.OrdNumb) INNER JOIN "
              "sales_customer sc ON sc.custnumb = oh.custnumb) INNER JOIN system_status st"),
      std::string::npos);
}

TEST(StatusQueryDialect, SortDirectionIsAscOrDesc) {
  for (const auto& [in, out] : std::vector<std::pair<std::string, std::string>>{
           {"DESC", "DESC"}, {" desc ", "DESC"}, {"ASC", "ASC"}, {"", "ASC"}, {"DESC; DROP TABLE x", "ASC"}})
    EXPECT_EQ(production::sortDirection(in), out) << in;
}

}  // namespace
}  // namespace orv::test
