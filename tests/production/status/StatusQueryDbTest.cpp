// The status queries on the test server: a customer's current status over
// live and archived orders, the order and production events of a period,
// and the history of one order, with rows seeded for several customers,
// periods and types.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "production/ProductionDbTest.h"
#include "production/status/Status_Multi.h"

namespace orv::test {
namespace {

using platform::Date;
using production::Status_Multi;

// The tests seed live and archive tables, run the queries of one Status_Multi and compare its
// events as joined text. StatusQueryTest holds the orders and catalogue, and StatusPeriodTest adds
// dated order events for the period queries. Each query replaces the list's previous events, so
// one list serves several checks in a row. Stored customer numbers are right-aligned to ten
// characters, as built here; queries that compare a number as passed need this form, while the
// period filters take it unpadded.
std::string cust(const std::string& n) { return platform::padL(n, 10); }
// A missing date becomes "-", so it stands out in the joined text.
std::string day(const Date& d) { return d.empty() ? "-" : d.dtos(); }
// Removes the alignment blanks of stored numbers to keep the expected rows readable.
std::string t(const std::string& s) { return platform::allTrim(s); }

// Seeds orders that each stand for one condition, such as a missing customer row, an unknown
// status or an archived order. The helpers below insert further rows, and current() turns a result
// into comparable text.
class StatusQueryTest : public ProductionDbTest {
 protected:
  // The base may have skipped or failed, which ends just its own SetUp, so the inserts must be
  // held back here.
  void SetUp() override {
    ProductionDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Customers 200 and 77 share group G2. Customer 300 gets no row although order 1004 belongs to
    // it, which separates queries that need a customer row from those that do not.
    exec("INSERT INTO sales_customer (CustNumb, MainGroup) VALUES ('" + cust("100") + "', '    G1'), ('" +
         cust("200") + "', '    G2'), ('" + cust("77") + "', '    G2')");
    // The status UNK is left out on purpose. R7 exists under type RM to serve as a remake reason,
    // and the NULL aliases must come back as empty text.
    exec(
        "INSERT INTO system_status (Type, Status, TextCode, Alias1, Alias2) VALUES ('ST', 'SENT', 'Sent', "
        "'a1', "
        "'a2'), ('ST', 'NEW', 'New', NULL, NULL), ('ST', 'DONE', 'Done', NULL, NULL), ('ST', 'XXXX', 'Gone', "
        "NULL, NULL), ('ST', 'PROD', 'In work', NULL, NULL), ('ST', 'SURF', 'Surfacing', 's1', NULL), ('ST', "
        "'REM', 'Remade', NULL, NULL), ('RM', 'R7', 'Scratched', NULL, NULL), ('ST', 'BRK', 'Broken', NULL, "
        "NULL)");
    // Current orders: number, customer, status, date, time, plandelv, type, outside number.
    header("order_header", "1001", "100", "SENT", "2026-03-01", "10:00:00", "'2026-03-20'", "N", "X1");
    // A live order in status XXXX, which the customer query leaves out; the archived order 0901
    // has the same status and is listed.
    header("order_header", "1002", "100", "XXXX", "2026-03-02", "10:00:00", "NULL", "N", "X2");
    header("order_header", "1003", "200", "NEW", "2026-02-01", "08:00:00", "NULL", "N", "X3");
    header("order_header", "1004", "300", "SENT", "2026-03-03", "10:00:00", "NULL", "N", "X4");
    // The one order of type L, for the filter that leaves this type out.
    header("order_header", "1005", "100", "SENT", "2026-03-03", "11:00:00", "NULL", "L", "X5");
    // UNK has no catalogue row, so this order shows how a query treats a status without text.
    header("order_header", "1006", "77", "UNK", "2026-03-04", "07:00:00", "NULL", "N", "X6");
    header("archive_order_header", "0901", "100", "XXXX", "2026-02-15", "09:00:00", "NULL", "N", "X9");
    header("archive_order_header", "0902", "100", "DONE", "2026-03-03", "12:00:00", "'2026-03-10'", "N",
           "X8");
  }
  // The other columns derive from the arguments: order 1001 gets host number H1001 and the memo
  // entry HR1001. plandelv goes into the statement as it is, so callers pass either a quoted date
  // or NULL.
  void header(const std::string& table, const std::string& n, const std::string& c, const std::string& status,
              const std::string& date, const std::string& time, const std::string& plandelv,
              const std::string& type, const std::string& x) {
    // Order 1003 alone gets an empty ProcFlag, which makes it the unprocessed order for the WUB
    // edition.
    exec("INSERT INTO " + table +
         " (OrdNumb, OrdNumbH, OrdNumbX, CustNumb, CustNumbX, OrdType, ProcFlag, Reference, Reference1, "
         "Status, "
         "StatDate, StatTime, PlanDelv, Special) VALUES ('" +
         key(n) + "', 'H" + n + "', '" + platform::padL(x, 20) + "', '" + cust(c) + "', '" +
         platform::padL("CX" + c, 20) + "', '" + type + "', '" + (n == "1003" ? "" : "R") + "', 'Ref " + n +
         "', 'One', '" + status + "', '" + date + "', '" + time + "', " + plandelv + ", 'HOSTREF#SEP#HR" + n +
         "')");
  }
  // The defaults describe a plain ST event without booking number or text. Values are put straight
  // into the statement, so they must not contain quotes.
  void orderStatus(const std::string& table, const std::string& n, const std::string& status,
                   const std::string& date, const std::string& time, const std::string& user,
                   const std::string& type = "ST", const std::string& book = "",
                   const std::string& text = "") {
    exec("INSERT INTO " + table +
         " (OrdNumb, Status, StatType, BookNumb, StatDate, StatTime, StatUser, StatText) "
         "VALUES ('" +
         key(n) + "', '" + status + "', '" + type + "', '" + book + "', '" + date + "', '" + time + "', '" +
         user + "', '" + text + "')");
  }
  // An empty device is stored as NULL, while an empty reason or booking number stays an empty
  // string. Info1, Info2 and Control are fixed values.
  void prodStatus(const std::string& table, const std::string& n, const std::string& side,
                  const std::string& status, const std::string& type, const std::string& date,
                  const std::string& time, const std::string& user, const std::string& device = "",
                  const std::string& reason = "", const std::string& book = "") {
    exec("INSERT INTO " + table +
         " (OrdNumb, Side, Status, StatType, StatDate, StatTime, StatUser, Device, StatReason, BookNumb, "
         "Info1, "
         "Info2, Control) VALUES ('" +
         key(n) + "', '" + side + "', '" + status + "', '" + type + "', '" + date + "', '" + time + "', '" +
         user + "', " + (device.empty() ? "NULL" : "'" + device + "'") + ", '" + reason + "', '" + book +
         "', 'i1', 'i2', 'c')");
  }
  // OrdNumbH|status|date|time|text|delivery|outside number of each event.
  static std::vector<std::string> current(Status_Multi& list) {
    // Events keep the order of the list, so comparing without sorted() also checks the query's
    // sorting.
    std::vector<std::string> out;
    for (const auto& e : list.events())
      out.push_back(t(e->cOrdNumbH) + "|" + e->cStatus + "|" + day(e->dStatDate) + "|" + e->cStatTime + "|" +
                    e->cStatText + "|" + day(e->dDelvDate) + "|" + t(e->cOrdNumbX) + "|" + e->cOrdNumb + "|" +
                    e->cCustNumb);
    return out;
  }
  // Works on its own copy, for results whose order the test does not want to fix.
  static std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
};

TEST_F(StatusQueryTest, CustomerStatusCoversLiveAndArchivedOrders) {
  Status_Multi list;
  // The program type selects the edition's variant of the query; the tests below switch it on the
  // same list.
  list.cProgType = "WOQ";
  list.getStatus_Customer(cust("100"));
  // Sorted by status date and time over both tables; current XXXX left out,
  // archived XXXX listed; NULLs are empty dates and texts.
  EXPECT_EQ(current(list), (std::vector<std::string>{
                               "H0901|XXXX|20260215|09:00:00|Gone|-|||",
                               "H1001|SENT|20260301|10:00:00|Sent|20260320|||",
                               "H1005|SENT|20260303|11:00:00|Sent|-|||",
                               "H0902|DONE|20260303|12:00:00|Done|20260310|||",
                           }));
  // The number is compared as passed.
  EXPECT_TRUE(list.getStatus_Customer("100")->empty());
  // Days: from today (2026-03-04) minus 2 days on, in both halves.
  EXPECT_EQ(list.getStatus_Customer(cust("100"), nullptr, 2)->size(), 2u);
  // Zero days means no limit, so all four orders return. With 2 days the period starts on 2 March,
  // which leaves 1005 and 0902, both of 3 March.
  EXPECT_EQ(list.getStatus_Customer(cust("100"), nullptr, 0)->size(), 4u);
  // The outside order number with STATUSNEW; a status without catalogue row is listed.
  lens().writeString("CONFIGURATION", "STATUSNEW", "YES");
  // Order 1006 has a status without catalogue row: it is listed with an empty text, and STATUSNEW
  // adds the outside number X6.
  list.getStatus_Customer(cust("77"));
  EXPECT_EQ(current(list), (std::vector<std::string>{"H1006|UNK|20260304|07:00:00||-|X6||"}));
  // A customer without orders, and one whose number holds markup or quotes.
  EXPECT_TRUE(list.getStatus_Customer(cust("999"))->empty());
  // The whole string is one customer number to compare with. If its quotes ended the literal, the
  // condition would hold for each row and orders would appear.
  EXPECT_TRUE(list.getStatus_Customer("1' OR '1'='1")->empty());
}

// The editions widen or narrow the set of orders: XUH adds those of an alias customer, WUB keeps
// processed ones, and ZEQ changes where the host number comes from.
TEST_F(StatusQueryTest, CustomerStatusByEditionAliasAndOrderList) {
  Status_Multi list;
  // XUH: the orders of the customer's alias come with its own. Without the
  // alias column (an older installation's table) the customer's own orders are listed.
  exec("ALTER TABLE sales_customer DROP COLUMN Alias2");
  list.cProgType = "XUH";
  // The column Alias2 is missing at this point, and the query must still answer with the
  // customer's own order 1003.
  list.getStatus_Customer(cust("200"));
  EXPECT_EQ(current(list), (std::vector<std::string>{"H1003|NEW|20260201|08:00:00|New|-|||"}));
  exec("ALTER TABLE sales_customer ADD Alias2 VARCHAR(10)");
  // The alias is stored as a bare 77 although customer numbers are right-aligned, so the order of
  // customer 77 is found only if the alias is aligned first.
  exec("UPDATE sales_customer SET Alias2 = '77' WHERE CustNumb = '" + cust("200") + "'");
  list.getStatus_Customer(cust("200"));
  EXPECT_EQ(sorted(current(list)), (std::vector<std::string>{"H1003|NEW|20260201|08:00:00|New|-|||",
                                                             "H1006|UNK|20260304|07:00:00||-|||"}));
  // WUB: processed orders only, with the outside number.
  list.cProgType = "WUB";
  // Order 1003 is not processed, so customer 200 has nothing to show in this edition.
  list.getStatus_Customer(cust("200"));
  EXPECT_TRUE(list.events().empty());
  list.getStatus_Customer(cust("100"));
  EXPECT_EQ(current(list).size(), 4u);
  // Position 1 can be relied on because the rows come sorted by status date: 0901 of 15 February
  // precedes 1001 of 1 March.
  EXPECT_EQ(current(list)[1], "H1001|SENT|20260301|10:00:00|Sent|20260320|X1||");
  // An order list replaces the customer, only with an outside customer number.
  list.cProgType = "WOQ";
  // Entries are separated by "#" and each holds an outside order number and a customer number. X1
  // finds live order 1001, X8 archived order 0902, and the empty entries at the end are ignored.
  // The customer "nobody" plays no part.
  list.getStatus_Customer("nobody", nullptr, 0, "CX100", "X1;100#X8;100##");
  EXPECT_EQ(sorted(current(list)),
            (std::vector<std::string>{"H0902|DONE|20260303|12:00:00|Done|20260310|||",
                                      "H1001|SENT|20260301|10:00:00|Sent|20260320|||"}));
  // Without the outside customer number the list is ignored, and "nobody" has no orders of its
  // own.
  EXPECT_TRUE(list.getStatus_Customer("nobody", nullptr, 0, {}, "X1;100")->empty());
  // A list without a usable entry must yield nothing; falling back to the customer would return
  // four orders.
  EXPECT_TRUE(list.getStatus_Customer(cust("100"), nullptr, 0, "CX100", "##")->empty());
  EXPECT_EQ(list.getStatus_Customer(cust("100"), nullptr, 0, "CX100")->size(), 4u);
  // Both customer numbers have to fit the same order. CX200 belongs to customer 200, so nothing
  // matches customer 100.
  EXPECT_TRUE(list.getStatus_Customer(cust("100"), nullptr, 0, "CX200")->empty());
  // ZEQ: the host number from the Special memo, 20 blanks without it.
  list.cProgType = "ZEQ";
  list.getStatus_Customer(cust("77"));
  ASSERT_EQ(list.events().size(), 1u);
  // The memo exists in the row, but its column is not switched on yet, so the number is 20 blanks
  // rather than H1006.
  EXPECT_EQ(list.events()[0]->cOrdNumbH, std::string(20, ' '));
  // With the column switched on, the memo's HOSTREF entry HR1006 becomes the host number,
  // right-aligned to 20 characters.
  table().writeString("ORDER_HEADER", "SPECIAL", "YES");
  list.getStatus_Customer(cust("77"));
  ASSERT_EQ(list.events().size(), 1u);
  EXPECT_EQ(list.events()[0]->cOrdNumbH, platform::padL("HR1006", 20));
}

// Adds events placed on the edges of the periods used below: at a from time, at a to time, and
// twice the same status for one order.
class StatusPeriodTest : public StatusQueryTest {
 protected:
  void SetUp() override {
    StatusQueryTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // This event and the next share order and status and differ in time, so a period covering both
    // must return just the later one.
    orderStatus("order_status", "1001", "SENT", "2026-03-02", "17:00:00", "ANNA");
    orderStatus("order_status", "1001", "SENT", "2026-03-03", "09:00:00", "ANNA");
    orderStatus("order_status", "1001", "PROD", "2026-03-03", "12:00:00", "BOB");
    orderStatus("order_status", "1003", "NEW", "2026-03-03", "08:00:00", "ANNA");
    orderStatus("order_status", "1004", "SENT", "2026-03-03", "10:00:00", "ANNA");  // no customer row
    orderStatus("order_status", "1005", "SENT", "2026-03-03", "10:00:00", "ANNA");  // type L
    orderStatus("order_status", "1001", "UNK", "2026-03-03", "10:00:00", "ANNA");   // no catalogue row
    orderStatus("order_status", "1001", "DONE", "2026-03-04", "10:00:00", "ANNA");
  }
  // The period includes its from time and excludes its to time, which lets neighbouring periods
  // join without listing an event twice.
  static Status_Multi::Period period(Date from, const std::string& fromTime, Date to,
                                     const std::string& toTime) {
    Status_Multi::Period p;
    p.fromDate = from;
    p.fromTime = fromTime;
    p.toDate = to;
    p.toTime = toTime;
    return p;
  }
  const Date d2 = Date::fromYmd(2026, 3, 2), d3 = Date::fromYmd(2026, 3, 3), d4 = Date::fromYmd(2026, 3, 4);
};

// An event needs both a customer row and a catalogue row to be listed, so 1004 and the UNK event
// are missing from the results. Several events of one order with the same status merge to the
// latest.
TEST_F(StatusPeriodTest, OrderEventsOfAPeriodMergeToTheirLatestEvent) {
  Status_Multi list;
  // One day: the from time counts, the to time does not.
  list.getStatus_perPeriod(period(d3, "09:00:00", d3, "12:00:00"));
  // SENT at 09:00 sits on the from time and counts; PROD at 12:00 sits on the to time and does
  // not. NEW at 08:00 is too early.
  EXPECT_EQ(sorted(current(list)),
            (std::vector<std::string>{
                "H1001|SENT|20260303|09:00:00|Sent|20260320|X1|" + key("1001") + "|" + cust("100"),
                "H1005|SENT|20260303|10:00:00|Sent|-|X5|" + key("1005") + "|" + cust("100"),
            }));
  // Over three days: the first from 17:00, the middle whole, the last before
  // 10:00. Monday 17:00 and Tuesday 09:00 merge to Tuesday 09:00.
  list.getStatus_perPeriod(period(d2, "17:00:00", d4, "10:00:00"));
  std::vector<std::string> got;
  for (const auto& e : list.events())
    got.push_back(t(e->cOrdNumbH) + "|" + e->cStatus + "|" + day(e->dStatDate) + "|" + e->cStatTime + "|" +
                  e->cStatUser + "|" + e->cAlias1 + "|" + e->cAlias2 + "|" + t(e->cReference) + "|[" +
                  e->cReference1 + "]");
  // DONE at 10:00 on the last day is left out, as the period ends there. The second reference is
  // empty because its column is not switched on.
  EXPECT_EQ(sorted(got), (std::vector<std::string>{
                             "H1001|PROD|20260303|12:00:00|BOB|||Ref 1001|[]",
                             "H1001|SENT|20260303|09:00:00|ANNA|a1|a2|Ref 1001|[]",
                             "H1003|NEW|20260303|08:00:00|ANNA|||Ref 1003|[]",
                             "H1005|SENT|20260303|10:00:00|ANNA|a1|a2|Ref 1005|[]",
                         }));
  // Filters: customers, groups, statuses, the excluded user, type L.
  auto p = period(d2, "00:00:00", d4, "23:59:59");
  // Customer 100 owns 1001 and 1005. The type L filter removes 1005 and the user filter removes
  // BOB's PROD, so merged SENT and DONE remain.
  p.customers = {"100"};
  p.withoutTypeL = true;
  p.excludedUser = "BOB";
  list.getStatus_perPeriod(p);
  EXPECT_EQ(list.events().size(), 2u);  // 1001 SENT and DONE
  p = period(d2, "00:00:00", d4, "23:59:59");
  // Customers 200 and 77 are in G2, but only order 1003 of customer 200 has events. The name is
  // given without the leading blanks it is stored with.
  p.groups = {"G2"};
  EXPECT_EQ(list.getStatus_perPeriod(p)->size(), 1u);
  // The period object is reused, so the group has to be emptied; otherwise the status filter would
  // apply within G2 alone.
  p.groups.clear();
  p.statuses = {"NEW", "DONE"};
  EXPECT_EQ(list.getStatus_perPeriod(p)->size(), 2u);
  // Taken as one status text that no event has. Were it read as SQL, the condition would be true
  // for the remaining events.
  p.statuses = {"' OR 1=1 --"};
  EXPECT_TRUE(list.getStatus_perPeriod(p)->empty());
  // An empty period.
  EXPECT_TRUE(list.getStatus_perPeriod(period(d4, "12:00:00", d4, "12:00:00"))->empty());
}

TEST_F(StatusPeriodTest, TheSecondReferenceKeepsEventsApart) {
  // REFERENCE1 switches the column on, so the events now carry "One" where the previous test
  // expected empty text.
  table().writeString("ORDER_HEADER", "REFERENCE1", "YES");
  Status_Multi list;
  list.getStatus_perPeriod(period(d3, "09:00:00", d3, "12:00:00"));
  ASSERT_EQ(list.events().size(), 2u);
  EXPECT_EQ(list.events()[0]->cReference1, "One");
}

// Joins two sources: rows of production_status and rows of system_error_log, the latter listed as
// status ERR with type ER. Unlike the order events, production events need no customer row.
TEST_F(StatusPeriodTest, ProductionEventsRemakesBreakagesAndErrors) {
  exec(
      "INSERT INTO production_device (Device, Model, ModelId, Descript) VALUES ('GEN1', 'GEN', '-1', "
      "'Generator one')");
  // The log below records this error as -12, so its text is found only if the sign is dropped for
  // the lookup.
  exec(
      "INSERT INTO system_error (ErrNumber, ErrLang, ErrProject, ErrSection, ErrText) VALUES (12, 'en', 'P', "
      "'S', 'Lens too thin')");
  // The same status at the same moment for both sides, but by different users; both rows must
  // stay.
  prodStatus("production_status", "1001", "R", "SURF", "ST", "2026-03-03", "10:00:00", "ANNA", "GEN1");
  prodStatus("production_status", "1001", "L", "SURF", "ST", "2026-03-03", "10:00:00", "BOB", "GEN1");
  // A remake takes its text from the reason, here "Scratched" for R7, and not from REM's own
  // catalogue text "Remade".
  prodStatus("production_status", "1001", "R", "REM", "RM", "2026-03-03", "11:00:00", "ANNA", "", "R7");
  // The reason NOPE is unknown, so the text stays empty even though BRK itself has the text
  // "Broken".
  prodStatus("production_status", "1001", "R", "BRK", "BR", "2026-03-03", "11:30:00", "ANNA", "", "NOPE");
  prodStatus("production_status", "1001", "R", "ZZZ", "ST", "2026-03-03", "11:40:00",
             "ANNA");  // no catalogue
  prodStatus("production_status", "1004", "R", "SURF", "ST", "2026-03-03", "11:50:00",
             "ANNA");  // no customer
  prodStatus("production_status", "1001", "R", "SURF", "ST", "2026-03-04", "10:00:00",
             "ANNA");  // at the to time
  // The first error has no text of its own and needs the lookup in system_error; the second brings
  // one, which is used as it is.
  exec(
      "INSERT INTO system_error_log (OrdNumb, ProcType, ErrorSide, ErrorNumb, ErrorDate, ErrorTime, "
      "ErrorText) "
      "VALUES ('" +
      key("1001") + "', 'CALC', 'L', -12, '2026-03-03', '12:00:00', ''), ('" + key("1003") +
      "', 'CALC', 'R', 5, '2026-03-03', '12:30:00', 'Own text')");
  Status_Multi list;
  auto p = period(d3, "10:00:00", d4, "10:00:00");
  list.getProdStatus_perPeriod(p);
  std::vector<std::string> got;
  for (const auto& e : list.events())
    got.push_back(t(e->cOrdNumbH) + "|" + e->cSide + "|" + e->cStatus + "|" + e->cStatType + "|" +
                  day(e->dStatDate) + "|" + e->cStatTime + "|" + e->cStatText + "|" + e->cStatUser + "|" +
                  e->cDevice + "|" + e->cStatReason + "|" + e->cInfo1 + "|" + day(e->dDelvDate) + "|" +
                  t(e->cCustNumb));
  // For errors the number stands in the reason column with its sign, and user and device are
  // empty. Order 1004 is listed without its customer's row, while ZZZ and the event at the to time
  // are missing.
  EXPECT_EQ(sorted(got), (std::vector<std::string>{
                             "H1001|L|ERR|ER|20260303|12:00:00|Lens too thin|||-12||20260320|100",
                             "H1001|L|SURF|ST|20260303|10:00:00|Surfacing|BOB|GEN1||i1|20260320|100",
                             "H1001|R|BRK|BR|20260303|11:30:00||ANNA||NOPE|i1|20260320|100",
                             "H1001|R|REM|RM|20260303|11:00:00|Scratched|ANNA||R7|i1|20260320|100",
                             "H1001|R|SURF|ST|20260303|10:00:00|Surfacing|ANNA|GEN1||i1|20260320|100",
                             "H1003|R|ERR|ER|20260303|12:30:00|Own text|||5||-|200",
                             "H1004|R|SURF|ST|20260303|11:50:00|Surfacing|ANNA|||i1|-|300",
                         }));
  // With customers the order of a customer without row drops out; the
  // excluded user leaves errors alone; a status list keeps errors only
  // when it names ERR.
  p.customers = {"100", "200"};
  // Errors carry no user, so excluding ANNA cannot remove them. Of the production events just
  // BOB's is left.
  p.excludedUser = "ANNA";
  got.clear();
  list.getProdStatus_perPeriod(p);
  for (const auto& e : list.events()) got.push_back(t(e->cOrdNumbH) + "|" + e->cStatus + "|" + e->cStatUser);
  EXPECT_EQ(sorted(got), (std::vector<std::string>{"H1001|ERR|", "H1001|SURF|BOB", "H1003|ERR|"}));
  p.excludedUser.clear();
  // Both SURF rows of order 1001 match. The one of order 1004 does not, because the customer list
  // from above still applies.
  p.statuses = {"SURF"};
  EXPECT_EQ(list.getProdStatus_perPeriod(p)->size(), 2u);
  // Naming ERR brings back the two errors beside the two SURF rows, four in total.
  p.statuses = {"SURF", "ERR"};
  EXPECT_EQ(list.getProdStatus_perPeriod(p)->size(), 4u);
  p = period(d3, "10:00:00", d4, "10:00:00");
  // Order 1003 of customer 200 has no production event in this test, so its error is the single
  // hit.
  p.groups = {"G2"};
  EXPECT_EQ(list.getProdStatus_perPeriod(p)->size(), 1u);
}

TEST_F(StatusQueryTest, OrderHistoryInTimeOrderFromTheChosenTable) {
  // This and the next event share date and time and are inserted against their booking numbers, 2
  // before 1. The expected order can therefore come only from the booking number.
  orderStatus("order_status", "1001", "NEW", "2026-03-01", "08:00:00", "ANNA", "ST", "2", "recorded");
  orderStatus("order_status", "1001", "SENT", "2026-03-01", "08:00:00", "ANNA", "ST", "1");
  // ODD is not in the catalogue, so the recorded text is shown. NEW also has a recorded text, but
  // there the catalogue's "New" wins.
  orderStatus("order_status", "1001", "ODD", "2026-03-02", "08:00:00", "BOB", "ST", "3", "kept text");
  orderStatus("archive_order_status", "1001", "DONE", "2026-03-05", "08:00:00", "ANNA");
  Status_Multi list;
  // Runs the query again on the shared list and marks each event as belonging to the asked order
  // or not.
  auto history = [&](bool archive) {
    std::vector<std::string> out;
    list.getOrder_History(key("1001"), nullptr, archive);
    for (const auto& e : list.events())
      out.push_back(e->cStatus + "|" + day(e->dStatDate) + "|" + e->cStatTime + "|" + e->cStatUser + "|" +
                    e->cStatText + "|" + e->cSide + "|" + (e->cOrdNumb == key("1001") ? "own" : "other"));
    return out;
  };
  // Without this column switched on, the booking number could not settle the order of the two
  // events at 08:00.
  table().writeString("ORDER_STATUS", "BOOKNUMB", "YES");
  EXPECT_EQ(history(false), (std::vector<std::string>{"SENT|20260301|08:00:00|ANNA|Sent|B|own",
                                                      "NEW|20260301|08:00:00|ANNA|New|B|own",
                                                      "ODD|20260302|08:00:00|BOB|kept text|B|own"}));
  lens().writeString("STATUS", "SORTHISTORY", "DESC");
  EXPECT_EQ(history(false).front(), "ODD|20260302|08:00:00|BOB|kept text|B|own");
  // Descending order also reverses the booking numbers, so SENT with number 1 comes last of the
  // two equal times.
  EXPECT_EQ(history(false).back(), "SENT|20260301|08:00:00|ANNA|Sent|B|own");
  // The setting ends up in the ordering of a statement, so a value that is not a plain direction
  // must fall back to ascending.
  lens().writeString("STATUS", "SORTHISTORY", "DESC; DROP TABLE order_status");
  EXPECT_EQ(history(false).front(), "SENT|20260301|08:00:00|ANNA|Sent|B|own");
  // The archive replaces the live table for this call and is not added to it: just the one
  // archived event returns.
  EXPECT_EQ(history(true), (std::vector<std::string>{"DONE|20260305|08:00:00|ANNA|Done|B|own"}));
  EXPECT_TRUE(list.getOrder_History("1001")->empty());  // compared as passed
}

TEST_F(StatusQueryTest, ProductionHistoryWithDevicesAndReasons) {
  // ModelId is joined to Model as it stands: POL and 2 give POL2, GEN and -1 give GEN-1. POL has
  // no description, for the case where names are asked for.
  exec(
      "INSERT INTO production_device (Device, Model, ModelId, Descript) VALUES ('GEN1', 'GEN', '-1', "
      "'Generator one'), ('POL', 'POL', '2', NULL)");
  // REM now exists under ST and RM with different texts, so the history must look the text up by
  // the event's type as well.
  exec("INSERT INTO system_status (Type, Status, TextCode) VALUES ('RM', 'REM', 'Remake RM')");
  // The left side is inserted before the right at the same time, yet the history must show R
  // first.
  prodStatus("production_status", "1001", "L", "SURF", "ST", "2026-03-03", "10:00:00", "ANNA", "GEN1");
  prodStatus("production_status", "1001", "R", "SURF", "ST", "2026-03-03", "10:00:00", "ANNA", "POL");
  // Inserted twice on purpose: the plain history shows both rows, the one with reasons shows them
  // once.
  prodStatus("production_status", "1001", "R", "REM", "RM", "2026-03-03", "11:00:00", "BOB", "", "R7");
  prodStatus("production_status", "1001", "R", "REM", "RM", "2026-03-03", "11:00:00", "BOB", "", "R7");
  prodStatus("archive_production_status", "1001", "B", "OLD", "ST", "2026-01-01", "10:00:00", "ANNA");
  Status_Multi list;
  auto history = [&](bool archive, const std::string& dir) {
    std::vector<std::string> out;
    list.getProduction_History(key("1001"), nullptr, archive, dir);
    for (const auto& e : list.events())
      out.push_back(e->cSide + "|" + e->cStatus + "|" + e->cStatType + "|" + e->cStatTime + "|" +
                    e->cStatUser + "|" + e->cStatText + "|" + e->cStatReason + "|" + e->cInfo1);
    return out;
  };
  // An event with a device shows the device in place of the user, and one without keeps its user,
  // here BOB. The reason column is still off, so cStatReason is empty although R7 is stored.
  EXPECT_EQ(history(false, ""),
            (std::vector<std::string>{
                "R|SURF|ST|10:00:00|POL2|Surfacing||i1", "L|SURF|ST|10:00:00|GEN-1|Surfacing||i1",
                "R|REM|RM|11:00:00|BOB|Remake RM||i1", "R|REM|RM|11:00:00|BOB|Remake RM||i1"}));
  // GEN1 now appears by its description, while POL has none and falls back to POL2.
  lens().writeString("STATUS", "SHOWDEVNAME", "YES");
  table().writeString("PRODUCTION_STATUS", "STATREASON", "YES");
  // Reasons: the remake shows its reason's text; equal rows come once.
  EXPECT_EQ(history(false, "desc"),
            (std::vector<std::string>{"R|REM|RM|11:00:00|BOB|Scratched|R7|i1",
                                      "R|SURF|ST|10:00:00|POL2|Surfacing||i1",
                                      "L|SURF|ST|10:00:00|Generator one|Surfacing||i1"}));
  // OLD has no catalogue row and is still listed, with an empty text. An empty direction leaves
  // the ascending default.
  EXPECT_EQ(history(true, ""), (std::vector<std::string>{"B|OLD|ST|10:00:00|ANNA|||i1"}));
}

}  // namespace
}  // namespace orv::test
