// The rule set of every order that no edition's own set takes.
#include "production/calendar/Calendar.h"
#include "production/calendar/PlanRun.h"
#include "production/calendar/RuleSets.h"

namespace orv::production::calendar {

void runSimpleRules(PlanRun& r) {
  r.standardBase(PlanRun::ShipTime::None);
  r.log("   calcProcTimeH simple : Ship-Date " + r.date.dtos());
  // Rows of the placeholder component count once, however many there are.
  bool once = false;
  for (std::size_t i = 0; i < rowsOf(r.comps); ++i) {
    const platform::Value row = (*r.comps.array())[i];
    const bool isX = cellIs(row, 1, "XXXXXX");
    if (isX && once) {
      r.log("   calcProcTimeH ignore X : " + textOf(row));
      continue;
    }
    if (isX) {
      r.log("   calcProcTimeH add comp X once : " + textOf(row));
      once = true;
    }
    r.add(1, "   calcProcTimeH add comp : " + textOf(row));
  }
  if (r.recTypeIn("E#G#S")) r.add(1, "   calcProcTimeH add EDGE");
  if (r.externalProduction()) r.add(r.cal.nExternalTimeD);
  r.arrival = r.workDaysFrom(r.date, 1);
}

}  // namespace orv::production::calendar
