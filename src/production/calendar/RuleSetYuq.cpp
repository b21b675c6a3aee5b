// Rule set of edition YUQ, for a few customers of that edition.
#include "platform/Text.h"
#include "production/calendar/Calendar.h"
#include "production/calendar/PlanRun.h"
#include "production/calendar/RuleSets.h"

namespace orv::production::calendar {

namespace {

// The customers that take this set (a list text: the trimmed customer number
// must occur within it).
constexpr std::string_view kCustomers = "2303#2304#8888#8889";

}  // namespace

bool yuqCustomer(const PlanRun& r) { return inListText(platform::allTrim(r.order("cCustNumb")), kCustomers); }

void runYuqRules(PlanRun& r) {
  r.standardBase(PlanRun::ShipTime::None);
  r.log("   calcProcTimeH base : YUQ Kadu " + r.date.dtos() + ", Prod-End-Time " + r.prodEnd);

  // 1: nine o'clock is the day's cut-off.
  if (r.prodEndLaterThan(90000))
    r.add(5, "   calcProcTimeH SHIP 6 days");
  else
    r.add(4, "   calcProcTimeH SHIP 5 days");
  r.arrival = r.workDaysFrom(r.date, 1);
}

}  // namespace orv::production::calendar
