// Rule set of edition XUH, for orders that have no planned delivery date yet.
#include "platform/Date.h"
#include "platform/Text.h"
#include "production/calendar/Calendar.h"
#include "production/calendar/PlanRun.h"
#include "production/calendar/RuleSets.h"

namespace orv::production::calendar {

namespace {

// The special memo's tag with the day's shipment cut-off, hh:mm.
constexpr std::string_view kShipTimeTag = "APRT_TTIME";

// Only a time of day hh:mm moves the cut-off; a missing or malformed memo
// value keeps the default, so the later-than test never compares with a
// number made of stray text.
std::string memoShipTime(const PlanRun& r) {
  const std::string hhmm = platform::allTrim(memoString(r.orderValue("oMemoSpecial"), kShipTimeTag));
  if (hhmm.size() == 5 && platform::parseTimeOfDay(hhmm) >= 0) return hhmm + ":00";
  return r.cal.cDftShipTime;
}

}  // namespace

void runXuhRules(PlanRun& r) {
  // In place of the standard base: the entry time counts even on a day
  // without work.
  r.date = r.workDaysFrom(r.entryDate, 0);
  r.prodEnd = r.order("cEntryTime");
  r.shipTime = memoShipTime(r);
  bool firstGlazing = true;
  r.log("   calcProcTimeH base : Ship-Date " + r.date.dtos() + ", Prod-End-Time " + r.prodEnd +
        ", Ship-Time " + r.shipTime);

  // 1: counted components, all glazing steps together one day.
  for (std::size_t i = 0; i < rowsOf(r.comps); ++i) {
    const platform::Value row = (*r.comps.array())[i];
    const std::optional<double> count = cellNumber(row, 11);
    if (count && *count == 0) continue;
    if (!count || rowsOf(row) < 12) {
      r.log("   calcProcTimeH ignore comp : " + textOf(row));
    } else if (!cellIs(row, 12, "GLAZ")) {
      r.add(1, "   calcProcTimeH add comp : " + textOf(row));
    } else if (firstGlazing) {
      r.add(1, "   calcProcTimeH GLAZ 1D : " + textOf(row));
      firstGlazing = false;
    }
  }
  if (r.hasStockLensRow() && r.hasProductCode({"PER"}) && r.hasProductCode({"SHA", "MAX"}))
    r.add(-1, "   calcProcTimeH spec Stock+PER+SHA/MAX");
  if (r.hasProductCode({"PES"})) r.add(-1, "   calcProcTimeH spec HARD-SPIN");
  if (!r.hasStockLensRow()) r.add(1, "   calcProcTimeH add SURF early");
  if (r.prodEndLaterThanShipTime()) r.add(1, "   calcProcTimeH add SHIP");
  if (r.externalProduction()) r.add(r.cal.nExternalTimeD);
}

}  // namespace orv::production::calendar
