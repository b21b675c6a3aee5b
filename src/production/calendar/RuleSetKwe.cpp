// Rule set of edition KWE.
#include "platform/Text.h"
#include "production/calendar/Calendar.h"
#include "production/calendar/PlanRun.h"
#include "production/calendar/RuleSets.h"

namespace orv::production::calendar {

namespace {

// The external production interface of the produced sides of ordered order
// sides; the left side wins when both have one.
std::string externalInterface(const PlanRun& r) {
  std::string code;
  for (bool right : {true, false}) {
    const std::string own = memberText(r.producedSide(right), "cExtInterface");
    if (r.ordered(right) && !own.empty()) code = own;
  }
  return code;
}

// Days of a day rule: its second field; a rule without one adds none.
double daysOf(const std::vector<std::string>& rule) { return dayCount(rule.size() > 1 ? rule[1] : ""); }

}  // namespace

void runKweRules(PlanRun& r) {
  r.standardBase(PlanRun::ShipTime::Default);
  r.log("   calcProcTimeH base : KWE " + r.date.dtos() + ", Prod-End-Time " + r.prodEnd + ", Ship-Time " +
        r.shipTime);
  const bool anyCodes = rowsOf(r.codes) > 0;
  const bool stockLens = r.hasStockLensRow();

  if (anyCodes && stockLens && r.prodEndLaterThanShipTime())
    r.add(1, "   calcProcTimeH Stocklens not on EntryDate");
  // 2: a lens made to order, step by step.
  if (anyCodes && !stockLens)
    for (std::size_t i = 0; i < rowsOf(r.codes); ++i) {
      const platform::Value row = (*r.codes.array())[i];
      if (cellIs(row, 2, "WHRX")) {
        if (r.prodEndLaterThan(120000)) r.add(1, "   calcProcTimeH RX - SURF not on EntryDate");
      } else if (cellIsOneOf(row, 2, {"TINT", "HARD", "HSPN", "HATH", "COAT"})) {
        r.add(1);
        r.log("   calcProcTimeH add comp : " + cellText(row, 2) + " " + r.date.dtos());
      } else {
        r.log("   calcProcTimeH ignore   : " + textOf(row));
      }
    }
  if (r.recTypeIn("E#G#S")) r.add(1, "   calcProcTimeH add EDGE");
  if (r.order("cRecType") == "I") r.add(1, "   calcProcTimeH add item-job");
  if (r.externalProduction())
    if (const auto* rule = firstRule(r.cal.aDaysExternal, externalInterface(r))) {
      r.add(daysOf(*rule));
      r.log("   calcProcTimeH external days : " + textOf(*rule) + " " + r.date.dtos());
    }
  if (const auto* rule = firstRule(r.cal.aDaysCustomer, platform::allTrim(r.order("cCustNumb")))) {
    r.add(daysOf(*rule));
    r.log("   calcProcTimeH customer days : " + textOf(*rule) + " " + r.date.dtos());
  }
}

}  // namespace orv::production::calendar
