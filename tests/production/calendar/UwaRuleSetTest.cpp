// The UWA edition's planned shipping date: fixed lead times, component
// cases, the coating lines' weekly schedules, closing rules, carrier step.
#include "PlanFixture.h"

namespace orv::test::plan {
namespace {

// The tests tell a warehouse lens by the third argument: the same row with "LAB" in its place is
// logged as ignored further down.
Value stockRow() { return comp("L1", "WARE", "WHST"); }

// Sets material and order mark on the production's right side alone. With it a SURF row plans to
// kMon + 8, against kMon + 1 without it.
void producedMineral(Plan& p) {
  p.production->oSideR->lOrder = true;
  p.production->oSideR->cMaterial = "M1";
}

// Both order sides ordered, the right with a lens code, the left with a
// first product text line.
Prepare lensAndText(const char* lens, const char* text, bool leftOrdered = true) {
  // Captures by value, because the case table runs this after lensAndText has returned. The two
  // text pointers stay valid since the callers pass string literals.
  return [=](Plan& p) {
    p.order->oSideR->lOrder = true;
    push(p.order->oSideR->aCode, sideCode(lens, "01"));
    p.order->oSideL->lOrder = leftOrdered;
    // The text goes onto the left side even when that side is not ordered, so the order mark alone
    // separates the 7-day from the 14-day result for lens "3123".
    push(p.order->oSideL->aProdText, Value(text));
    // By itself this row leads to "RX - SURF" and one day, as the lens "23" case shows. The listed
    // lenses expect their own lead time in its place.
    p.comp(comp("S", "SURF"));
  };
}

// Each row gives a description, the entry day, the preparation, the expected date and the expected
// log lines; two rows add the base line of the calculation. kMon is Monday 11 March 2024, as those
// base lines show, and the offsets are calendar days.
TEST_F(PlanTest, UwaRules) {
  const Value mirror = comp("HM45", "COAT");
  expectCases(
      "UWA",
      {
          {"invoice address with its own lead time, whatever the components",
           kMon,
           [](Plan& p) {
             // The number is padded with blanks and must still be recognised. The carrier rule,
             // the stock and surfacing rows and record type G are set as distractions: the planned
             // date stays at kMon + 2.
             p.customer->cInvAdr = " 33981 ";
             p.customer->cCarrier = "DHL";
             p.cal->aDaysCarrier = {{"DHL", "D", "3", "00:00"}};
             p.comp(stockRow());
             p.comp(comp("S", "SURF"));
             p.order->cRecType = "G";
           },
           kMon + 2,
           {"- external QAY"},
           "   calcProcTimeH base : UWA 20240311, Prod-End-Time 10:00:00, Ship-Time 18:00:00, mat ;"},
          {"lens from the 3 range, stock text on the other side",
           kMon,
           lensAndText("3123", "lens sklad 2"),
           kMon + 7,
           {"- Tobrel sklat"}},
          {"lens from the 3 range, stock text on a side not ordered",
           kMon,
           lensAndText("3123", "lens sklad 2", false),
           kMon + 14,
           {"- Tobrel no sklat"}},
          {"trifocal lens: the components are left out",
           kMon,
           lensAndText("200580", ""),
           kMon + 14,
           {"- Trifokal 1.5"}},
          {"a lens code within no list", kMon, lensAndText("23", "sklad"), kMon + 1, {"RX - SURF"}},
          {"surfacing of a mineral lens",
           kMon,
           [](Plan& p) {
             producedMineral(p);
             p.comp(comp("S", "SURF"));
           },
           kMon + 8,
           {"RX - SURF", "RX - SURF mineral"}},
          {"finishing steps a day each, other coating lines too",
           kMon,
           [](Plan& p) {
             // Three rows at one day each lead from Monday to Thursday. HM9 has no weekly schedule
             // here and counts like a finishing step.
             for (const char* kind : {"TINT", "UVUV"}) p.comp(comp("F", kind));
             p.comp(comp("HM9", "COAT"));
           },
           kMon + 3,
           {"add comp : {F,,,TINT,,,,,,,1,}", "add comp : {F,,,UVUV,,,,,,,1,}",
            "add comp : {HM9,,,COAT,,,,,,,1,}"}},
          {"mirror line reached on a Wednesday",
           kMon + 2,
           [&](Plan& p) { p.comp(mirror); },
           kMon + 7,
           {"- Mirror : {HM45,,,COAT,,,,,,,1,}"}},
          {"mirror line landing on a holiday Monday",
           kMon + 2,
           [&](Plan& p) {
             // Without the extra holiday the line ends on Monday 18 March (kMon + 7), as in the
             // case above; closing that day moves the plan to Tuesday.
             p.cal->setHolidays(weekendsAnd({"20240318"}));
             p.comp(mirror);
           },
           kMon + 8,
           {"- Mirror : {HM45,,,COAT,,,,,,,1,}"}},
          {"each stock lens row of a mineral coated lens",
           kMon,
           [](Plan& p) {
             // Two stock rows at 7 days and one coating day make 15. The coating row is added
             // last, yet both stock rows are logged as coated.
             producedMineral(p);
             p.comp(stockRow());
             p.comp(stockRow());
             p.comp(comp("HM9", "COAT"));
           },
           kMon + 15,
           {"STOCK mineral with coating", "STOCK mineral with coating", "add comp : {HM9,,,COAT,,,,,,,1,}"}},
          {"rows that match no case, short ones among them",
           kMon,
           [](Plan& p) {
             p.comp(comp("L1", "WARE", "LAB"));
             // Four entries hold a code and a type but no stock place, so the row is ignored,
             // while a four-entry HM45 row is still enough for the mirror line.
             p.comp(Value::newArray({Value("L1"), Value(""), Value(""), Value("WARE")}));
             p.comp(Value::newArray({Value("HM45")}));
             p.comp(Value::newArray({Value("HM45"), Value(""), Value(""), Value("COAT")}));
           },
           kMon + 7,
           {"ignore comp : {L1,,,WARE,,,,,,LAB,1,}", "ignore comp : {L1,,,WARE}", "ignore comp : {HM45}",
            "- Mirror : {HM45,,,COAT}"}},
          {"edged at once with a stock lens: no glazing day, shipped by noon",
           kMon,
           [](Plan& p) {
             // Entry at 12:30 lies past the 12:00 shipping time of the base line, so the order
             // leaves a day later although no glazing day is added.
             p.order->cRecType = "E";
             p.order->cEntryTime = "12:30:00";
             p.comp(stockRow());
           },
           kMon + 1,
           {"SHIP STOCK not on EntryDate"},
           "   calcProcTimeH base : UWA 20240311, Prod-End-Time 12:30:00, Ship-Time 12:00:00, mat ;"},
          {"edged at once without a stock lens",
           kMon,
           [](Plan& p) {
             p.order->cRecType = "E";
             p.order->cEntryTime = "12:30:00";
           },
           kMon + 1,
           {"add GLAZ"}},
          {"glazed with a stock lens",
           kMon,
           [](Plan& p) {
             p.order->cRecType = "G";
             p.comp(stockRow());
           },
           kMon + 1,
           {"add GLAZ"}},
          {"external production",
           kMon,
           [](Plan& p) { p.order->cOrdCat = "ED"; },
           kMon + 7,
           {"add external production"}},
          {"carrier rule of a stock lens",
           kMon,
           [](Plan& p) {
             p.customer->cCarrier = "DHL";
             p.cal->aDaysCarrier = {{"DHL", "D", "2.5", "09:00"}};
             p.comp(stockRow());
           },
           kMon + 2,
           {"carrier days : {DHL,D,2.5,09:00} 20240313"}},
      });
}

TEST_F(PlanTest, UwaCoatingLinesAcrossTheWeek) {
  // Monday to Friday with Saturday and Sunday off; Saturday and Sunday with
  // every day a working day, so the line is reached on them.
  struct Line {
    const char* code;
    // Example for HM14: Monday + 1 is Tuesday, Tuesday + 2 and Wednesday + 1 are Thursday,
    // Thursday + 5 and Friday + 4 are the next Tuesday.
    int weekdays[5];  // calendar days from Monday .. Friday to the planned date
    int saturday, sunday;
  };
  const Line lines[] = {
      {"HM47", {7, 6, 5, 4, 3}, 1, 0},
      {"HM14", {1, 2, 1, 5, 4}, 0, 0},
      {"HM39", {2, 1, 2, 1, 3}, 2, 1},
  };
  for (const Line& line : lines) {
    const Prepare coat = [&](Plan& p) { p.comp(comp(line.code, "COAT")); };
    for (int d = 0; d < 5; ++d)
      EXPECT_EQ(run("UWA", kMon + d, coat).planned.dtos(), (kMon + d + line.weekdays[d]).dtos())
          << line.code << " weekday " << d;
    const Prepare everyDayWorks = [&](Plan& p) {
      // Replaces the weekend list with one day far in the past, so that Saturday and Sunday count
      // as working days.
      p.cal->setHolidays({"20000101"});
      coat(p);
    };
    // kMon - 2 is Saturday 9 March. HM39 then plans to Monday 11 March, from Saturday with 2 days
    // and from Sunday with 1.
    EXPECT_EQ(run("UWA", kMon - 2, everyDayWorks).planned.dtos(), (kMon - 2 + line.saturday).dtos())
        << line.code;
    EXPECT_EQ(run("UWA", kMon - 1, everyDayWorks).planned.dtos(), (kMon - 1 + line.sunday).dtos())
        << line.code;
  }
}

}  // namespace
}  // namespace orv::test::plan
