// Rule set of edition QEM.
#include "production/calendar/Calendar.h"
#include "production/calendar/PlanRun.h"
#include "production/calendar/RuleSets.h"

namespace orv::production::calendar {

void runQemRules(PlanRun& r) {
  r.standardBase(PlanRun::ShipTime::Default);
  r.log("   calcProcTimeH base : QEM " + r.date.dtos() + ", Prod-End-Time " + r.prodEnd + ", Ship-Time " +
        r.shipTime + ", mat " + r.materials());

  // 1: a UV filter alone leaves the lens uncoated.
  if (!r.kindPresent({"TINT", "HARD", "HSPN", "HATH", "COAT"}))
    r.add(2, "   calcProcTimeH - uncoated");
  else
    r.add(5, "   calcProcTimeH - coated");
}

}  // namespace orv::production::calendar
