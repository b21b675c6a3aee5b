// Rule set of edition UWA: fixed lead times for some customers and lenses,
// weekly schedules of three coating lines, and the carrier step for stock
// lenses.
#include <span>

#include "platform/Text.h"
#include "platform/runtime/Object.h"
#include "production/calendar/Calendar.h"
#include "production/calendar/PlanRun.h"
#include "production/calendar/RuleSets.h"

namespace orv::production::calendar {

using platform::Value;

namespace {

// The customer and lens codes with fixed lead times, and the coating lines.
constexpr std::string_view kExternalInvoiceAddress = "33981";         // exactly, trimmed
constexpr std::string_view kTobrelLensStart = "3";                    // the lens code begins with it
constexpr std::string_view kStockText = "sklad";                      // within the first product text line
constexpr std::string_view kTrifocalLenses = "200579#200580#200581";  // the lens code occurs within
constexpr std::string_view kMirrorLines[] = {"HM45", "HM46", "HM47", "HM48"};
constexpr std::string_view kBrovelLines[] = {"HM8", "HM10", "HM11", "HM12", "HM13", "HM14"};
constexpr std::string_view kNelquinLines[] = {"HM39", "HM40", "HM41", "HM42", "HM43", "HM44"};

enum Weekday { kSunday = 1, kMonday, kTuesday, kWednesday, kThursday, kFriday, kSaturday };

// Each coating line runs on fixed weekdays; a coating waits for the next run
// and ships on the working day it lands on (or the next one).
void mirrorSchedule(PlanRun& r) {
  if (r.date.dow() > kSunday) r.addCalendarDays(8 - r.date.dow());
  r.add(0);
}

void brovelSchedule(PlanRun& r) {
  if (const int d = r.date.dow(); d == kTuesday || d == kThursday) r.add(1);
  if (const int d = r.date.dow(); d == kFriday)
    r.addCalendarDays(4);
  else if (d == kMonday || d == kWednesday)
    r.addCalendarDays(1);
  r.add(0);
}

void nelquinSchedule(PlanRun& r) {
  if (const int d = r.date.dow(); d == kMonday || d == kWednesday || d == kFriday) r.add(1);
  if (const int d = r.date.dow(); d == kSaturday)
    r.addCalendarDays(2);
  else if (d == kSunday || d == kTuesday || d == kThursday)
    r.addCalendarDays(1);
  r.add(0);
}

struct CoatingLine {
  std::span<const std::string_view> codes;  // position 1 of a "COAT" row, exactly
  void (*schedule)(PlanRun&);
  std::string_view logText;
};

constexpr CoatingLine kCoatingLines[] = {
    {kMirrorLines, mirrorSchedule, "   calcProcTimeH - Mirror : "},     // C4
    {kBrovelLines, brovelSchedule, "   calcProcTimeH - Brovel : "},     // C5
    {kNelquinLines, nelquinSchedule, "   calcProcTimeH - Nelquin : "},  // C6
};

std::string firstProductText(const PlanRun& r, bool right) {
  const Value side = r.orderSide(right);
  if (!side.isObject()) return {};
  return cellText(platform::getMember(side, "aProdText").value, 1);
}

// F1 to F3; the first that applies is the only one, and true tells the
// caller to skip the component and closing rules.
bool fixedLeadTime(PlanRun& r) {
  // F1
  if (platform::allTrim(memberText(r.cal.oCustomer, "cInvAdr")) == kExternalInvoiceAddress) {
    r.add(2, "   calcProcTimeH - external QAY");
    return true;
  }
  // The lens and the product text may be on different ordered sides.
  bool tobrel = false, stockText = false, trifocal = false;
  for (bool right : {true, false}) {
    if (!r.ordered(right)) continue;
    const std::string lens = r.sideCode(right, "LENS");
    tobrel = tobrel || lens.starts_with(kTobrelLensStart);
    trifocal = trifocal || inListText(lens, kTrifocalLenses);
    stockText = stockText || platform::containsText(firstProductText(r, right), kStockText,
                                                    platform::EmptyNeedle::NotContained);
  }
  // F2
  if (tobrel && stockText) r.add(5, "   calcProcTimeH - Tobrel sklat");
  if (tobrel && !stockText) r.add(10, "   calcProcTimeH - Tobrel no sklat");
  // F3
  if (!tobrel && trifocal) r.add(10, "   calcProcTimeH - Trifokal 1.5");
  return tobrel || trifocal;
}

// C1 to C8 for one row of the components; a row too short for a position
// matches no case that reads it.
void componentRule(PlanRun& r, const Value& row, bool& stockLens) {
  // C1
  if (cellIs(row, 10, "WHST") && cellIs(row, 4, "WARE")) {
    stockLens = true;
    if (r.producedSideMineral() && r.kindPresent({"TINT", "HARD", "HSPN", "COAT", "UVUV"}))
      r.add(5, "   calcProcTimeH STOCK mineral with coating");
    return;
  }
  // C2
  if (cellIs(row, 4, "SURF")) {
    r.add(1, "   calcProcTimeH RX - SURF");
    if (r.producedSideMineral()) r.add(5, "   calcProcTimeH RX - SURF mineral");
    return;
  }
  // C3
  if (cellIsOneOf(row, 4, {"TINT", "HARD", "HSPN", "HATH", "UVUV"})) {
    r.add(1, "   calcProcTimeH add comp : " + textOf(row));
    return;
  }
  if (cellIs(row, 4, "COAT")) {
    // C4 to C6
    for (const CoatingLine& line : kCoatingLines)
      if (cellIsOneOf(row, 1, line.codes)) {
        line.schedule(r);
        r.log(std::string(line.logText) + textOf(row));
        return;
      }
    // C7
    r.add(1, "   calcProcTimeH add comp : " + textOf(row));
    return;
  }
  // C8
  r.log("   calcProcTimeH ignore comp : " + textOf(row));
}

}  // namespace

void runUwaRules(PlanRun& r) {
  r.standardBase(PlanRun::ShipTime::Default);
  // Orders edged at once ship by noon.
  if (r.order("cRecType") == "E") r.shipTime = "12:00:00";
  r.log("   calcProcTimeH base : UWA " + r.date.dtos() + ", Prod-End-Time " + r.prodEnd + ", Ship-Time " +
        r.shipTime + ", mat " + r.materials());
  bool stockLens = false;

  if (!fixedLeadTime(r)) {
    for (std::size_t i = 0; i < rowsOf(r.comps); ++i) componentRule(r, (*r.comps.array())[i], stockLens);
    // E1
    if (r.recTypeIn("G#S") || (!stockLens && r.order("cRecType") == "E"))
      r.add(1, "   calcProcTimeH add GLAZ");
    // E2
    if (r.externalProduction()) r.add(r.cal.nExternalTimeD, "   calcProcTimeH add external production");
  }
  // The carrier step: only a stock lens moves the date by the carrier rules.
  r.date = r.cal.calcCarrierTime(r.date, r.prodEnd, r.shipTime, stockLens);
}

}  // namespace orv::production::calendar
