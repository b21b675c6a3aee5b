// Rule set of edition QIZ.
#include "production/calendar/Calendar.h"
#include "production/calendar/PlanRun.h"
#include "production/calendar/RuleSets.h"

namespace orv::production::calendar {

namespace {

// Work steps with lead times of their own, by component code.
constexpr std::string_view kBlueBlockerA = "023", kBlueBlockerB = "024", kAntiReflex6 = "015", kFlash = "022";

}  // namespace

// The rules add up; none of them ends the set. P "R" with T "G", a HARD row and a production end
// of 17:30:00 gets one day each from RX, 4b, 4c and rule 5, so four in all; 4a stays out because
// 19:00 has not passed.
void runQizRules(PlanRun& r) {
  r.standardBase(PlanRun::ShipTime::Default);
  const std::string P = memberText(r.cal.oProduction, "cOrdCat"), T = r.order("cRecType");
  r.log("   calcProcTimeH base : QIZ " + r.date.dtos() + ", Prod-End-Time " + r.prodEnd + ", Ship-Time " +
        r.shipTime + ", mat " + r.materials() + ", ORecType " + T + ", POrdCat " + P + ".");
  // P equals at most one of these codes, so the three groups exclude each other. With another P
  // only rule 5 and the rules after it can add days.
  const bool readyStock = P == "S", noneReadyStock = P == "SP", rx = P == "R" || P == "M";
  const bool hardOrCoat = r.kindPresent({"HARD", "HSPN", "COAT"});

  // The two ready-stock cut-offs split on T, so at most one applies: at 16:00 type E gains a day,
  // another type none.
  if (readyStock && T == "E" && r.prodEndLaterThan(150000))
    r.add(1, "   calcProcTimeH readystock + ordcat=E after 15pm : +1");
  if (readyStock && T != "E" && r.prodEndLaterThan(190000))
    r.add(1, "   calcProcTimeH readystock after 19pm : +1");
  if (noneReadyStock) r.add(1, "   calcProcTimeH none-readystock : +1");
  // 3a
  if (noneReadyStock && r.prodEndLaterThan(160000) && hardOrCoat)
    r.add(1, "   calcProcTimeH none-readystock HARD/COAT after 16pm : +1");
  if (rx) r.add(1, "   calcProcTimeH RX : +1");
  // 4a
  if (rx && r.prodEndLaterThan(190000)) r.add(1, "   calcProcTimeH RX after 19pm : +1");
  // 4b
  if (rx && hardOrCoat) r.add(1, "   calcProcTimeH RX HARD/COAT : +1");
  // 4c
  if (rx && hardOrCoat && r.prodEndLaterThan(160000))
    r.add(1, "   calcProcTimeH RX HARD/COAT after 16pm : +1");
  // 5: not for ready stock of record type E, which rule 1 covers.
  if (r.recTypeIn("E#G#S") && !(readyStock && T == "E")) r.add(1, "   calcProcTimeH ordcat=E/G/S : +1");
  if (r.kindPresent({"TINT"})) r.add(1, "   calcProcTimeH TINT : +1");
  // One test covers both codes, so an order with both gains three days, not six.
  if (r.codePresent({kBlueBlockerA, kBlueBlockerB})) r.add(3, "   calcProcTimeH 023/024 (blue blocker) : +3");
  if (r.codePresent({kAntiReflex6})) r.add(1, "   calcProcTimeH 015 (AR 6) : +1");
  if (r.codePresent({kFlash})) r.add(5, "   calcProcTimeH 022 (flash) : +5");
}

}  // namespace orv::production::calendar
