/*
 * Follows routing from settings text to the chosen target, using the log lines to show which test
 * decided. Most cases are tables run by runRuleCases, which sets up settings, clock, order and log
 * for each row; level 5 carries the detail and level 3 the outcome. The remaining tests cover the
 * daily job limit, the fixed QAY check with the default branch, the daily log file including two
 * writers at once, and calls through the function registry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "order/Customer.h"
#include "order/routing/RoutingFakes.h"
#include "order/routing/RoutingFunctions.h"
#include "order/routing/RoutingRules.h"
#include "order/routing/RoutingSettings.h"
#include "platform/Clock.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "production/ProductionFunctions.h"
#include "support/CallByName.h"

using orv::order::Customer;
using orv::order::Order_Header;
using orv::order::routing::checkRoutingRules;
using orv::order::routing::QayLists;
using orv::order::routing::RoutingResult;
using orv::platform::Date;
using orv::platform::Value;
using orv::production::Production_Header;
using orv::test::bothSidesOrder;
using orv::test::RecordingLog;
using orv::test::RecordingQuery;
using orv::test::RoutingSettings;
using orv::test::setSlots;

namespace {

const Date kMonday = Date::fromYmd(2026, 12, 14);

// One row of a rule table. The digit ending a settings key ties it to its rule, so CUSTNUMB1 and
// INTERFACE1 both belong to rule 1.
struct RuleCase {
  const char* name;
  const char* routing;  // the [ROUTING] lines
  // May be null, in which case the order from bothSidesOrder is used unchanged.
  std::function<void(Order_Header&)> order;
  std::string target;
  std::vector<std::string> detail;  // level-5 lines, without "check job" and the side tests
  // The empty default is an expectation too: a row that leaves it out requires that no level 3
  // line is logged.
  std::vector<std::string> outcome = {};
  bool branch = false;
};

// Comparing rfind(text, 0) with 0 is a prefix test. It drops lines that begin with "check job" or
// "check side" but keeps "check rule result" and the reasons for a mismatch.
std::vector<std::string> orderLevelLines(const RecordingLog& log) {
  std::vector<std::string> out;
  for (const std::string& l : log.at(5))
    if (l.rfind("check job", 0) != 0 && l.rfind("check side", 0) != 0) out.push_back(l);
  return out;
}

// Without a customer the group keys have no effect, so tests of those keys must pass one in.
void runRuleCases(const std::vector<RuleCase>& cases, const Customer* customer = nullptr) {
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    RoutingSettings settings;
    settings.routing(c.routing);
    // Fixes the time for the log file. The weekday tests depend on the order's own entry date
    // instead: clearing that date leaves no weekday, even though the clock still stands on Monday.
    orv::platform::ScopedClock clock(kMonday, 9, 30, 5);
    auto order = bothSidesOrder();
    if (c.order) c.order(*order);
    const Value production(std::make_shared<Production_Header>());
    RecordingLog log;
    // The empty query means that nothing can be counted, and false turns off the fallback to the
    // entry branch, so a target here can only come from a rule.
    const RoutingResult r = checkRoutingRules(log, *order, production, customer, {}, false, "");
    EXPECT_EQ(r.target, c.target);
    EXPECT_EQ(r.branch, c.branch);
    EXPECT_EQ(orderLevelLines(log), c.detail);
    EXPECT_EQ(log.at(3), c.outcome);
  }
}

}  // namespace

TEST(RoutingRules, OrderLevelTests) {
  const std::string pass = "R 1 , L 1";
  // A failed order-level test ends the rule, so its reason is the last line and no "check rule
  // result" follows. The order's value is trimmed but the list entries are not: "1001  " on the
  // order matches 1001, while the entry " 1001" never does. The entry hour is compared as two
  // characters, so for 07:45:10 the entry 7 fails and 07 matches.
  runRuleCases({
      {"customer number trimmed on the order",
       "RULES=1\r\nCUSTNUMB1=9;1001\r\nINTERFACE1=LAB\r\n",
       [](Order_Header& o) { o.cCustNumb = "1001  "; },
       "LAB",
       {"---- check rule : 1", "check rule result : R LAB , L LAB"},
       {"rule is matching (both sides) LAB"}},
      {"list entry with a blank never matches",
       "RULES=1\r\nCUSTNUMB1=9; 1001\r\nINTERFACE1=LAB\r\n",
       nullptr,
       "",
       {"---- check rule : 1", "CustNumb not matching : 1001"}},
      {"customer excluded",
       "RULES=1\r\nCUSTNUMB_EXCL1=1001\r\nINTERFACE1=LAB\r\n",
       nullptr,
       "",
       {"---- check rule : 1", "CustNumb excluded : 1001"}},
      {"groups without a customer have no effect",
       "RULES=1\r\nCUSTMGRP1=G\r\nCUSTSGRP_EXCL1=S\r\nINTERFACE1=LAB\r\n",
       nullptr,
       "LAB",
       {"---- check rule : 1", "check rule result : R LAB , L LAB"},
       {"rule is matching (both sides) LAB"}},
      {"record type",
       "RULES=1\r\nRECTYPE1=R\r\nINTERFACE1=LAB\r\n",
       nullptr,
       "",
       {"---- check rule : 1", "RecType not matching : N"}},
      {"SIDE B with one side",
       "RULES=1\r\nSIDE1=B\r\nINTERFACE1=LAB\r\n",
       [](Order_Header& o) { o.oSideL->lOrder = false; },
       "",
       {"---- check rule : 1", "Side not matching"}},
      {"SIDE in lower case does not restrict",
       "RULES=1\r\nSIDE1=b\r\nINTERFACE1=LAB\r\n",
       [](Order_Header& o) { o.oSideL->lOrder = false; },
       "LAB",
       {"---- check rule : 1", "check rule result : R LAB , L "},
       {"rule is matching (only right side) LAB"}},
      {"entry branch",
       "RULES=1\r\nBRANCHENTRY1=BR2\r\nINTERFACE1=LAB\r\n",
       nullptr,
       "",
       {"---- check rule : 1", "Entry-Branch not matching : BR1"}},
      {"entry weekday",
       "RULES=1\r\nENTRYWEEKDAY1=TUE;WED\r\nINTERFACE1=LAB\r\n",
       nullptr,
       "",
       {"---- check rule : 1", "Rule-Entry-Weekday not matching : MON"}},
      {"no entry date has no weekday",
       "RULES=1\r\nENTRYWEEKDAY1=MON\r\nINTERFACE1=LAB\r\n",
       [](Order_Header& o) { o.dEntryDate = Date(); },
       "",
       {"---- check rule : 1", "Rule-Entry-Weekday not matching : "}},
      {"entry hour needs its leading zero",
       "RULES=1\r\nENTRYHOUR1=7;8\r\nINTERFACE1=LAB\r\n",
       nullptr,
       "",
       {"---- check rule : 1", "Entry-Hour not matching : 07:45:10"}},
      {"entry hour 07",
       "RULES=1\r\nENTRYHOUR1=06;07\r\nINTERFACE1=LAB\r\n",
       nullptr,
       "LAB",
       {"---- check rule : 1", "check rule result : R LAB , L LAB"},
       {"rule is matching (both sides) LAB"}},
      {"weekday limit without statement object",
       "RULES=1\r\nINTERFACE1=LAB\r\nLIMITPERWEEKDAY01=LAB;MON=5\r\n",
       nullptr,
       "",
       {"---- check rule : 1", "Target-Entry-Weekday Limit reached."}},
  });
}

TEST(RoutingRules, CustomerGroups) {
  // The stored group keeps its trailing blank on purpose: "G1 " matches the entry G1, yet the log
  // line quotes the text as stored.
  Customer customer;
  customer.cCustGroup = "G1 ";
  customer.cSubGroup = "S1";
  runRuleCases(
      {
          {"main group trimmed",
           "RULES=1\r\nCUSTMGRP1=G1\r\nINTERFACE1=LAB\r\n",
           nullptr,
           "LAB",
           {"---- check rule : 1", "check rule result : R LAB , L LAB"},
           {"rule is matching (both sides) LAB"}},
          {"main group",
           "RULES=1\r\nCUSTMGRP1=G2\r\nINTERFACE1=LAB\r\n",
           nullptr,
           "",
           {"---- check rule : 1", "CustMGrp not matching : G1 "}},
          {"main group excluded",
           "RULES=1\r\nCUSTMGRP_EXCL1=G1\r\nINTERFACE1=LAB\r\n",
           nullptr,
           "",
           {"---- check rule : 1", "CustMGrp excluded : G1 "}},
          {"sub-group",
           "RULES=1\r\nCUSTSGRP1=S2\r\nINTERFACE1=LAB\r\n",
           nullptr,
           "",
           {"---- check rule : 1", "CustSGrp not matching : S1"}},
          {"sub-group excluded",
           "RULES=1\r\nCUSTSGRP_EXCL1=S1\r\nINTERFACE1=LAB\r\n",
           nullptr,
           "",
           {"---- check rule : 1", "CustSGrp excluded : S1"}},
      },
      &customer);
}

TEST(RoutingRules, RuleSetsAndCombination) {
  // Each side keeps the target of the first rule it matches while the other goes on searching.
  // With stock R on the right and S on the left, rule 1 settles the right, rule 2 settles nothing
  // and rule 3 settles the left, which also brings in BRANCH3. Both sides must end with the same
  // target, so A / B gives none. A rule with an empty target settles neither side, and its
  // BRANCH1=YES is not carried over. An empty right target appears as two blanks before the comma.
  runRuleCases({
      {"no rules", "", nullptr, "", {}, {"no rule is matching"}},
      {"own set ignores the general keys",
       "RULES=1\r\nINTERFACE1=OWN\r\nRULES_GENERAL=1\r\nINTERFACE_GENERAL1=GEN\r\n",
       nullptr,
       "OWN",
       {"---- check rule : 1", "check rule result : R OWN , L OWN"},
       {"rule is matching (both sides) OWN"}},
      {"RULES=0 reads the general set",
       "RULES=0\r\nINTERFACE1=OWN\r\nRULES_GENERAL=1\r\nINTERFACE_GENERAL1=GEN\r\n",
       nullptr,
       "GEN",
       {"---- check rule : 1", "check rule result : R GEN , L GEN"},
       {"rule is matching (both sides) GEN"}},
      {"non-numeric count reads as 0",
       "RULES=many\r\nINTERFACE1=OWN\r\n",
       nullptr,
       "",
       {},
       {"no rule is matching"}},
      {"right on rule 1, left on rule 3, branch of rule 3",
       "RULES=3\r\nINTERFACE1=LAB\r\nSTOCKRX1=R\r\nINTERFACE2=LAB\r\nSTOCKRX2=X\r\nINTERFACE3=LAB\r\nBRANCH3="
       "YES\r\n",
       [](Order_Header& o) { o.oSideL->cStock = "S"; },
       "LAB",
       {"---- check rule : 1", "StockRX not matching : S", "check rule result : R LAB , L ",
        "---- check rule : 2", "StockRX not matching : S", "check rule result : R LAB , L ",
        "---- check rule : 3", "check rule result : R LAB , L LAB"},
       {"rule is matching (both sides) LAB"},
       true},
      {"left matches no rule",
       "RULES=1\r\nINTERFACE1=LAB\r\nSTOCKRX1=R\r\n",
       [](Order_Header& o) { o.oSideL->cStock = "S"; },
       "",
       {"---- check rule : 1", "StockRX not matching : S", "check rule result : R LAB , L "},
       {"different routing-targets right/left LAB / "}},
      {"different targets",
       "RULES=2\r\nINTERFACE1=A\r\nSTOCKRX1=R\r\nINTERFACE2=B\r\n",
       [](Order_Header& o) { o.oSideL->cStock = "S"; },
       "",
       {"---- check rule : 1", "StockRX not matching : S", "check rule result : R A , L ",
        "---- check rule : 2", "check rule result : R A , L B"},
       {"different routing-targets right/left A / B"}},
      {"only the left side",
       "RULES=1\r\nINTERFACE1=LAB\r\n",
       [](Order_Header& o) { o.oSideR->lOrder = false; },
       "LAB",
       {"---- check rule : 1", "check rule result : R  , L LAB"},
       {"rule is matching (only left side) LAB"}},
      {"no side ordered stops at the first passing rule",
       "RULES=2\r\nRECTYPE1=X\r\nINTERFACE2=LAB\r\n",
       [](Order_Header& o) { o.oSideR->lOrder = o.oSideL->lOrder = false; },
       "",
       {"---- check rule : 1", "RecType not matching : N", "---- check rule : 2",
        "check rule result : R  , L "}},
      {"empty target leaves the sides open",
       "RULES=2\r\nBRANCH1=YES\r\nINTERFACE2=LAB\r\n",
       nullptr,
       "LAB",
       {"---- check rule : 1", "check rule result : R  , L ", "---- check rule : 2",
        "check rule result : R LAB , L LAB"},
       {"rule is matching (both sides) LAB"}},
  });
}

// The rule's limit is 5, so 5 counted orders refuse and 4 pass. A missing row passes here, whereas
// the weekday limit refuses when its query returns no row.
TEST(RoutingRules, JobLimitOfTheDay) {
  const struct {
    const char* name;
    double counted;  // -1: no row
    std::string target;
  } cases[] = {{"5 counted", 5, ""}, {"4 counted", 4, "LAB"}, {"no row passes", -1, "LAB"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RoutingSettings settings;
    settings.routing("RULES=1\r\nJOBLIMITDAY1=5\r\nINTERFACE1=LAB\r\n");
    auto order = bothSidesOrder();
    const Value production(std::make_shared<Production_Header>());
    RecordingLog log;
    RecordingQuery query;
    if (c.counted >= 0) query.answer = RecordingQuery::count(c.counted);
    EXPECT_EQ(checkRoutingRules(log, *order, production, nullptr, query.fn(), false, "").target, c.target);
    // No weekday list is set, so the one statement belongs to the job limit. The assertion also
    // protects the index access that follows.
    ASSERT_EQ(query.calls.size(), 1u);
    EXPECT_EQ(query.calls[0].params[0].text(), "LAB");
  }
}

// Shows the precedence: a passed QAY check decides alone, ahead of the default branch, and a
// failed one leaves the decision to the numbered rules.
TEST(RoutingRules, DefaultBranchAndFixedRule) {
  RoutingSettings settings;
  settings.routing("QAY_HALXEN=YES\r\nRULES=1\r\nRECTYPE1=X\r\nINTERFACE1=LAB\r\n");
  auto order = bothSidesOrder();
  const Value production(std::make_shared<Production_Header>());
  // These entries match the order from bothSidesOrder, with customer 1001, lens L1 and coating C1,
  // and are passed in place of the built-in lists.
  const QayLists lists{{"1001"}, {"L1"}, {"C1"}};
  {
    RecordingLog log;
    // The fallback to the entry branch is switched on, yet the fixed target wins and the branch
    // flag stays false.
    const RoutingResult r = checkRoutingRules(log, *order, production, nullptr, {}, true, "QAY", lists);
    EXPECT_FALSE(r.branch);
    EXPECT_EQ(r.target, "ROUTE_HXL");
    EXPECT_TRUE(log.at(3).empty());
    // This path also writes no daily log, so not even its directory exists.
    EXPECT_FALSE(std::filesystem::exists(settings.dir / "Log"));
  }
  {
    RecordingLog log;
    // Any text other than the expected one skips the fixed check even though the order would pass
    // it. The result is then the order's own branch, BR1, with the branch flag set.
    const RoutingResult r = checkRoutingRules(log, *order, production, nullptr, {}, true, "QAX", lists);
    EXPECT_TRUE(r.branch);
    EXPECT_EQ(r.target, "BR1");
    EXPECT_EQ(log.at(3), std::vector<std::string>{"branch default is orderentry-branch"});
  }
  {
    RecordingLog log;
    // The blocks share one order, so this change has to come after the first block, which needs
    // 1001 to be on the list.
    order->cCustNumb = "1002";
    const RoutingResult r = checkRoutingRules(log, *order, production, nullptr, {}, false, "QAY", lists);
    EXPECT_EQ(r.target, "");
    EXPECT_EQ(log.at(5)[1], "QAY HXL CustNumb not matching : 1002");
    // The numbered rule is tried right after the failed fixed check. RECTYPE1=X then refuses the
    // order's type N, which leaves the target empty.
    EXPECT_EQ(log.at(5)[2], "---- check rule : 1");
  }
}

TEST(RoutingRules, DailyLogFileLines) {
  RoutingSettings settings;
  settings.routing("RULES=1\r\nINTERFACE1=LAB\r\n");
  // The clock supplies both the date in the file name and the time in each line, so the expected
  // text is constant.
  orv::platform::ScopedClock clock(kMonday, 9, 30, 5);
  const Value production(std::make_shared<Production_Header>());
  auto both = bothSidesOrder();
  auto right = bothSidesOrder();
  right->cOrdNumbH = "J200";
  // With the left side not ordered, the side letter in the log becomes R, while the order with
  // both sides gets B.
  right->oSideL->lOrder = false;
  RecordingLog log;
  checkRoutingRules(log, *both, production, nullptr, {}, false, "");
  checkRoutingRules(log, *right, production, nullptr, {}, false, "");
  // Both calls add to the same file in call order, and each line ends with a carriage return and
  // line feed.
  EXPECT_EQ(settings.dir.read("Log/routing_rules_20261214.log"),
            "gnl job B J100 | 09:30:05 | sup LAB\r\ngnl job R J200 | 09:30:05 | sup LAB\r\n");
}

TEST(RoutingRules, TwoThreadsAppendWholeLines) {
  RoutingSettings settings;
  // Set before the threads start, so both writers append to the file of the same fixed day.
  orv::platform::ScopedClock clock(kMonday, 9, 30, 5);
  // Each writer repeats a single letter, so a line mixed from both writers equals neither text.
  const std::string a(200, 'a'), b(200, 'b');
  auto writer = [](const std::string& text) {
    // A failed ASSERT returns from the lambda only, which ends this thread's loop and not the
    // test. It also requires the lambda to return void.
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(orv::order::routing::appendRoutingLogLine(text + "\r\n"));
  };
  std::thread t1(writer, a), t2(writer, b);
  // Both threads must be finished before the file is read; otherwise the count could miss lines.
  t1.join();
  t2.join();
  const std::string text = settings.dir.read("Log/routing_rules_20261214.log");
  size_t lines = 0;
  for (size_t at = 0; at < text.size(); ++lines) {
    const size_t end = text.find("\r\n", at);
    // Must be fatal: with npos, end + 2 would wrap round to 1 and the loop would scan the same
    // text again.
    ASSERT_NE(end, std::string::npos);
    const std::string line = text.substr(at, end - at);
    EXPECT_TRUE(line == a || line == b);
    at = end + 2;
  }
  // Two writers with 50 lines each; a smaller number would mean that an append was lost.
  EXPECT_EQ(lines, 100u);
}

namespace {

// A log object by name that keeps its lines.
class LogObject : public orv::platform::Object {
  ORV_OBJECT(LogObject)
 public:
  // Joins text and level into one string, so a level 5 message "x" is stored as "x@5".
  orv::platform::Value Log(orv::platform::CallArgs& a) {
    lines.push_back(a[0].text() + "@" + std::to_string(static_cast<int>(a[1].number())));
    return {};
  }
  std::vector<std::string> lines;
};

// The static local is built on the first call and then shared, so the returned reference stays
// valid. The name given to method() is the one a call by name has to use.
const orv::platform::ClassInfo& LogObject::staticClassInfo() {
  static const orv::platform::ClassInfo info =
      orv::platform::ClassBuilder<LogObject>("LogObject").method("Log", &LogObject::Log).build();
  return info;
}

}  // namespace

// Calls the routing functions through the registry with loosely typed values, where an argument of
// the wrong class has to give a negative result.
TEST(RoutingRules, ByName) {
  RoutingSettings settings;
  // One settings text serves all the calls: STOCKRX1=R accepts the order's stock, and MON=0
  // refuses LAB on Mondays without a count, so a nil query is enough.
  settings.routing("RULES=1\r\nINTERFACE1=LAB\r\nSTOCKRX1=R\r\nLIMITPERWEEKDAY01=LAB;MON=0\r\n");
  orv::platform::FunctionRegistry registry;
  orv::order::routing::registerRoutingFunctions(registry);
  // Routing knows the production classes only by their registered names.
  orv::production::registerProductionFunctions(registry);
  // Held by a shared pointer, so the lines can still be read here after the calls have used the
  // object.
  auto log = std::make_shared<LogObject>();
  auto order = bothSidesOrder();
  auto production = std::make_shared<Production_Header>();
  const Value nil;
  // Each row holds a name, the arguments and the result as text; "{.T.,BR1}" is the branch flag
  // followed by the target. An order passed as the production header gives "{.F.,}" even with the
  // branch fallback on, and an order side passed as the production side gives ".F.".
  orv::test::runNamedCalls(
      registry,
      {
          {"checkRoutingRules",
           {Value(log), Value(order), Value(production), nil, nil, true, "QAY"},
           "{.T.,BR1}"},
          {"checkRoutingRulesSide",
           {Value(log), Value(order->oSideR), Value(production->oSideR), Value::newArray({"S"}),
            Value::newArray(), Value::newArray(), Value::newArray(), Value::newArray(), Value::newArray(),
            Value::newArray(), Value::newArray(), "", Value::newArray(), Value::newArray(), Value::newArray(),
            Value::newArray(), Value::newArray(), Value::newArray({"IND"})},
           ".F."},
          {"checkRoutingRules", {Value(log), Value(order), Value(order), nil, nil, true, ""}, "{.F.,}"},
          {"checkRoutingRulesSide",
           {Value(log), Value(order->oSideR), Value(order->oSideL), Value::newArray(), Value::newArray(),
            Value::newArray(), Value::newArray(), Value::newArray(), Value::newArray(), Value::newArray(),
            Value::newArray(), "", Value::newArray(), Value::newArray(), Value::newArray(), Value::newArray(),
            Value::newArray(), Value::newArray()},
           ".F."},
          {"checkRoutingEntryDayLimit", {nil, "LAB", kMonday}, ".F."},
          {"checkRoutingEntryDayLimit", {nil, "LAB2", kMonday}, ".T."},
      });
  // Comes from the side call whose stock list holds only S. As it is still the last line, the
  // later calls with a wrong class logged nothing after it.
  EXPECT_EQ(log->lines.back(), "StockRX not matching : R@5");
  // Searched for instead of indexed, because further lines follow it; @3 confirms the outcome
  // level.
  EXPECT_NE(std::find(log->lines.begin(), log->lines.end(), "branch default is orderentry-branch@3"),
            log->lines.end());
}
