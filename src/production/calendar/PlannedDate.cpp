// The planned shipping date: the side whose components count, the edition's
// rule set, and the stored results.
#include <string_view>

#include "production/calendar/Calendar.h"
#include "production/calendar/PlanRun.h"
#include "production/calendar/RuleSets.h"

namespace orv::production::calendar {

using platform::Date;
using platform::Value;

namespace {

bool noPlannedDelivery(const PlanRun& r) { return r.orderValue("dPlanDelv").isEmpty(); }

// The first row whose edition matches (exactly) and whose condition holds
// chooses the set; every other order takes the simple set.
struct RuleSetChoice {
  std::string_view edition;
  bool (*applies)(const PlanRun&);  // none: the edition alone decides
  void (*run)(PlanRun&);
};

constexpr RuleSetChoice kRuleSets[] = {
    {"XUH", noPlannedDelivery, runXuhRules}, {"KWE", nullptr, runKweRules}, {"UWA", nullptr, runUwaRules},
    {"QAY", nullptr, runQayRules},           {"QEM", nullptr, runQemRules}, {"YUQ", yuqCustomer, runYuqRules},
    {"QIZ", nullptr, runQizRules},
};

}  // namespace

void Calendar::calcProcTimeH(Date dEntryDate) {
  const std::string side = memberText(oOrder, "cSide");
  const std::size_t rowsR = rowsOf(aProdCompR), rowsL = rowsOf(aProdCompL);
  const bool right = side == "R" || (side == "B" && rowsR > 0 && (rowsL == 0 || rowsR > rowsL));
  PlanRun r(*this, dEntryDate, right ? aProdCompR : aProdCompL, right ? aProdCodeR : aProdCodeL);

  void (*run)(PlanRun&) = runSimpleRules;
  for (const RuleSetChoice& choice : kRuleSets)
    if (cType == choice.edition && (!choice.applies || choice.applies(r))) {
      run = choice.run;
      break;
    }
  run(r);

  dPlannedDate = r.date;
  dArrivDate = r.arrival.empty() ? r.date : r.arrival;
  writeLog("   calcProcTimeH ready : " + r.date.dtos() + " " + r.prodEnd, 4);
  writeLog("   calcProcTimeH ArrivalDate: " + dArrivDate.dtos() + " " + r.prodEnd, 4);
}

}  // namespace orv::production::calendar
