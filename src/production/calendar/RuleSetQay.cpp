// Rule set of edition QAY.
#include "production/calendar/Calendar.h"
#include "production/calendar/PlanRun.h"
#include "production/calendar/RuleSets.h"

namespace orv::production::calendar {

namespace {

// Coatings with a lead time of their own (a list text: the side's coating
// code must occur within it).
constexpr std::string_view kSpecialCoatings = "700013#700132#700135#700136#700137";

}  // namespace

void runQayRules(PlanRun& r) {
  r.standardBase(PlanRun::ShipTime::Default);
  r.log("   calcProcTimeH base : QAY " + r.date.dtos() + ", Prod-End-Time " + r.prodEnd + ", Ship-Time " +
        r.shipTime + ", mat " + r.materials());

  // 1: mineral lenses end the set.
  if (r.producedSideMineral()) {
    if (r.prodEndLaterThanShipTime())
      r.add(5, "   calcProcTimeH mineral add 5 days");
    else
      r.add(4, "   calcProcTimeH mineral add 4 days");
    return;
  }
  if (r.prodEndLaterThanShipTime() && !r.kindPresent({"TINT", "HARD", "HSPN", "HATH", "COAT", "UVUV"}))
    r.add(1, "   calcProcTimeH - uncoated not on EntryDate");
  // 3 replaces 4.
  const std::string coatR = r.sideCode(true, "COAT"), coatL = r.sideCode(false, "COAT");
  const bool special = (r.ordered(true) && inListText(coatR, kSpecialCoatings)) ||
                       (r.ordered(false) && inListText(coatL, kSpecialCoatings));
  if (special)
    r.add(5, "   calcProcTimeH - coated add 1 day");
  else if (r.kindPresent({"HARD", "HSPN", "HATH", "COAT", "UVUV"}))
    r.add(4, "   calcProcTimeH - mirror add 4 day");
  if (r.kindPresent({"TINT"})) r.add(1, "   calcProcTimeH - TINT add 1 day", 1);
  if (r.recTypeIn("E#G#S")) r.add(1, "   calcProcTimeH - EDGE add 1 day");
}

}  // namespace orv::production::calendar
