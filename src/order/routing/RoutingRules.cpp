/*
 * Picks an order's production target by walking the numbered rules of section ROUTING upwards. For
 * certain editions a fixed route is tried first. Each rule is read from the settings when its turn
 * comes; if its order-level tests pass, the ordered sides still lacking a target are tested
 * against it. A target comes out of the rules only when the ordered sides agree on it, and the job
 * is then added to the day's log file. Otherwise the branch default, if asked for, puts in the
 * order's own branch.
 */
#include "order/routing/RoutingRules.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "config/EditionTable.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "order/Customer.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/routing/RoutingDayLimit.h"
#include "order/routing/RoutingSide.h"
#include "platform/Clock.h"
#include "platform/FileLock.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/Object.h"

namespace orv::order::routing {

using platform::allTrim;

namespace {

// Editions whose jobs go to the HXL route first when the HALXEN lists of
// the section say so.
constexpr std::string_view kHalxenRoute[] = {"QAY"};

constexpr std::string_view kSection = "ROUTING";

// One numbered rule as the settings give it. For the order-level tests an empty list, a side other
// than "B" or a jobLimitDay of 0 switches the test off, so a rule with no conditions there lets
// every order through to the weekday limit.
struct Rule {
  std::vector<std::string> custNumb, custNumbExcl, custMGrp, custMGrpExcl, custSGrp, custSGrpExcl, recType;
  std::string side;
  std::vector<std::string> branchEntry, entryWeekday, entryHour;
  double jobLimitDay = 0;
  std::string target;
  bool branch = false;
  SideRule sides;
};

// Reads the entries of one rule. It keeps a reference to the settings, so it must not outlive
// them.
class RuleReader {
 public:
  RuleReader(const config::TIniFile& ini, std::string suffix, long n)
      : ini_(ini), tail_(std::move(suffix) + std::to_string(n)) {}
  std::vector<std::string> list(std::string_view key) const {
    return ini_.getArray(kSection, name(key), ";");
  }
  std::string text(std::string_view key) const { return ini_.GetString(kSection, name(key)); }
  double number(std::string_view key) const { return config::Settings(&ini_).number(kSection, name(key), 0); }
  bool logical(std::string_view key) const { return ini_.getLogical(kSection, name(key), false); }

 private:
  // The entry name is key, suffix, number: CUSTNUMB of rule 3 is "CUSTNUMB3", or
  // "CUSTNUMB_GENERAL3" in the general set.
  std::string name(std::string_view key) const { return std::string(key) + tail_; }
  const config::TIniFile& ini_;
  std::string tail_;
};

Rule readRule(const config::TIniFile& ini, const std::string& suffix, long n) {
  const RuleReader r(ini, suffix, n);
  Rule rule;
  rule.custNumb = r.list("CUSTNUMB");
  // The set's suffix follows the whole key, so in the general set this is "CUSTNUMB_EXCL_GENERAL"
  // and the number.
  rule.custNumbExcl = r.list("CUSTNUMB_EXCL");
  rule.custMGrp = r.list("CUSTMGRP");
  rule.custMGrpExcl = r.list("CUSTMGRP_EXCL");
  rule.custSGrp = r.list("CUSTSGRP");
  rule.custSGrpExcl = r.list("CUSTSGRP_EXCL");
  rule.recType = r.list("RECTYPE");
  rule.side = r.text("SIDE");
  rule.branchEntry = r.list("BRANCHENTRY");
  rule.entryWeekday = r.list("ENTRYWEEKDAY");
  rule.entryHour = r.list("ENTRYHOUR");
  rule.jobLimitDay = r.number("JOBLIMITDAY");
  rule.target = r.text("INTERFACE");
  rule.branch = r.logical("BRANCH");
  SideRule& s = rule.sides;
  s.aStockRX = r.list("STOCKRX");
  s.aMaterialGroup = r.list("MATERIALGROUP");
  s.aLensCode = r.list("LENSCODE");
  s.aLensCodeExcl = r.list("LENSCODE_EXCL");
  s.aDiameterRange = r.list("DIAMETERRANGE");
  s.aSphereRange = r.list("SPHERERANGE");
  s.aCylinderRange = r.list("CYLINDERRANGE");
  s.aAddition = r.list("ADDITION");
  s.cForcedBaseCurve = r.text("FORCEDBASECURVE");
  s.aOptCode = r.list("OPTCODE");
  s.aOptCodeExcl = r.list("OPTCODE_EXCL");
  s.aGnlCompType = r.list("COMPTYPE");
  s.aCompTypeIgnore = r.list("COMPTYPE_IGNORE");
  s.aGnlCompTypeExcl = r.list("COMPTYPE_EXCL");
  s.aLDS = r.list("LDS");
  return rule;
}

// The order-level tests; the line of the first failing one, none for the
// job limit, or nothing when all pass.
std::optional<std::string> orderLevelFailure(const Rule& rule, const Order_Header& order,
                                             const Customer* customer, const RoutingQuery& query) {
  // An empty list asks for nothing and so never fails. The order's value is trimmed before the
  // look-up.
  auto missing = [](const std::vector<std::string>& list, const std::string& value) {
    return !list.empty() && !inList(list, allTrim(value));
  };
  auto excluded = [](const std::vector<std::string>& list, const std::string& value) {
    return !list.empty() && inList(list, allTrim(value));
  };
  if (missing(rule.custNumb, order.cCustNumb)) return "CustNumb not matching : " + order.cCustNumb;
  if (excluded(rule.custNumbExcl, order.cCustNumb)) return "CustNumb excluded : " + order.cCustNumb;
  // Without a customer the four group lists are not tested, so a rule that names groups can still
  // fit.
  if (customer) {
    if (missing(rule.custMGrp, customer->cCustGroup))
      return "CustMGrp not matching : " + customer->cCustGroup;
    if (excluded(rule.custMGrpExcl, customer->cCustGroup))
      return "CustMGrp excluded : " + customer->cCustGroup;
    if (missing(rule.custSGrp, customer->cSubGroup)) return "CustSGrp not matching : " + customer->cSubGroup;
    if (excluded(rule.custSGrpExcl, customer->cSubGroup)) return "CustSGrp excluded : " + customer->cSubGroup;
  }
  if (missing(rule.recType, order.cRecType)) return "RecType not matching : " + order.cRecType;
  // Only "B" has a meaning here: both sides must be ordered.
  if (rule.side == "B" && !(order.oSideR->lOrder && order.oSideL->lOrder)) return "Side not matching";
  if (missing(rule.branchEntry, order.cBranch)) return "Entry-Branch not matching : " + order.cBranch;
  const std::string weekday = weekdayName(order.dEntryDate);
  if (!rule.entryWeekday.empty() && !inList(rule.entryWeekday, weekday))
    return "Rule-Entry-Weekday not matching : " + weekday;
  // The hour is the first two characters of the entry time, "08" for "08:15".
  if (!rule.entryHour.empty() && !inList(rule.entryHour, order.cEntryTime.substr(0, 2)))
    return "Entry-Hour not matching : " + order.cEntryTime;
  // The tests that may count orders through the query come last, so an order that fails a plain
  // comparison costs no query.
  if (rule.jobLimitDay > 0 && query) {
    const std::optional<double> count = countTargetDay(query, order.dEntryDate, rule.target);
    // With a JOBLIMITDAY of 50 the rule fits at 49 counted and fails at 50. If the query gives no
    // count, this limit does not apply. The empty string fails the rule without a log line.
    if (count && !(rule.jobLimitDay > *count)) return std::string();
  }
  // Unlike the job limit above, this test also runs without a query, and a weekday limit above 0
  // then fails the rule.
  if (!checkRoutingEntryDayLimit(query, rule.target, order.dEntryDate))
    return "Target-Entry-Weekday Limit reached.";
  return std::nullopt;
}

}  // namespace

bool appendRoutingLogLine(const std::string& line) {
  namespace fs = std::filesystem;
  const fs::path file = platform::hostPath("Log\\routing_rules_" + platform::todayDtos() + ".log");
  // The folder is made first, since the lock and the write both need a path that exists.
  if (file.has_parent_path()) platform::makeFolders(file.parent_path());
  // Several workstations append to one file: one whole line per lock.
  platform::FileLock lock =
      platform::FileLock::lock(file, platform::LockMode::Exclusive, std::chrono::milliseconds(10000));
  // After ten seconds of waiting the line is given up. The lock object lives until the return, so
  // it covers the write below.
  if (lock.status() != platform::LockStatus::Locked) return false;
  return platform::writePlainFile(file, line, platform::Into::End).error == 0;
}

// Both side objects of the order must be set, even when only one side is ordered, as their lOrder
// is read without a null test.
RoutingResult checkRoutingRules(RoutingLog& log, const Order_Header& order, const platform::Value& production,
                                const Customer* customer, const RoutingQuery& query, bool branchDefault,
                                std::string_view edition, const QayLists& qay) {
  const config::TIniFile* ini = pub().oLensIni.get();
  auto setting = [ini](const std::string& key) { return config::Settings(ini).number(kSection, key, 0); };
  std::string suffix;
  double count = setting("RULES");
  // If RULES is not above 0, the general set takes over: its count is RULES_GENERAL, and the same
  // suffix goes on every key of its rules. One call uses one set and never mixes them.
  if (!(count > 0)) {
    suffix = "_GENERAL";
    count = setting("RULES" + suffix);
  }
  // A count far beyond any settings file is a typing error; it must not
  // hold the order for hours.
  const long rules = count > 0 ? static_cast<long>(std::min(std::floor(count), 100000.0)) : 0;

  log.Log("check job : " + order.cOrdNumbH, 5);
  std::string right, left;
  RoutingResult result;

  // The conditions run from left to right, so the fixed rule logs its mismatches only where the
  // edition and the QAY_HALXEN switch call for it. A match returns at once, without numbered
  // rules, a line in the day's file or the branch default.
  if (config::editionIn(kHalxenRoute, edition) && ini && ini->getLogical(kSection, "QAY_HALXEN", false) &&
      checkRoutingRules_QAY(log, order, qay))
    return {false, "ROUTE_HXL"};

  const bool orderR = order.oSideR->lOrder, orderL = order.oSideL->lOrder;
  const platform::Value productionR = platform::getMember(production, "oSideR").value;
  const platform::Value productionL = platform::getMember(production, "oSideL").value;
  if (rules == 0) {
    log.Log("no rule is matching", 3);
  } else {
    for (long n = 1; n <= rules; ++n) {
      log.Log("---- check rule : " + std::to_string(n), 5);
      const Rule rule = readRule(*ini, suffix, n);
      result.branch = rule.branch;
      // A failure with text is logged, an empty one is passed over in silence; either way the next
      // rule is tried.
      if (const auto failure = orderLevelFailure(rule, order, customer, query)) {
        if (!failure->empty()) log.Log(*failure, 5);
        continue;
      }
      // A side that has a target is not tested again, so the lowest fitting rule that names one
      // wins, and the two sides may get theirs from different rules. A fitting rule with an empty
      // INTERFACE leaves the side open.
      if (orderR && right.empty() && checkRoutingRulesSide(log, *order.oSideR, productionR, rule.sides))
        right = rule.target;
      if (orderL && left.empty() && checkRoutingRulesSide(log, *order.oSideL, productionL, rule.sides))
        left = rule.target;
      log.Log("check rule result : R " + right + " , L " + left, 5);
      // A side that is not ordered counts as done, so a right-only order stops at the first rule
      // that gives the right side a target.
      if ((!orderR || !right.empty()) && (!orderL || !left.empty())) break;
    }

    const std::string stamp = " | " + platform::currentTimeText() + " | sup ";
    auto routed = [&](const char* sides, const char* how, const std::string& target) {
      // The day's file is only a record: if it can't be written, that is logged and the target
      // still stands.
      if (!appendRoutingLogLine(std::string("gnl job ") + sides + " " + order.cOrdNumbH + stamp + target +
                                "\r\n"))
        log.Log("routing log file not written", 3);
      log.Log(std::string("rule is matching (") + how + ") " + target, 3);
      result.target = target;
    };
    // With one side ordered, its target is enough. With both ordered, the targets must be equal:
    // "A" and "A" route the job, while "A" and "B", or "A" and nothing, only log a line and leave
    // the target empty.
    if (!orderL && !right.empty())
      routed("R", "only right side", right);
    else if (!orderR && !left.empty())
      routed("L", "only left side", left);
    else if (orderR && orderL && !right.empty() && right == left)
      routed("B", "both sides", right);
    else if (!right.empty() || !left.empty())
      log.Log("different routing-targets right/left " + right + " / " + left, 3);
  }

  // Covers every way of ending without a target: no rules, none that fits, or sides that disagree.
  // An order without a branch still leaves the target empty.
  if (branchDefault && result.target.empty()) {
    result.branch = true;
    result.target = order.cBranch;
    log.Log("branch default is orderentry-branch", 3);
  }
  return result;
}

}  // namespace orv::order::routing
