/*
 * Runs checkRoutingRulesSide over tables of cases, each of which may alter a base side, its
 * production record or a default rule and states the verdict and the exact lines logged.
 * runSideCases builds all of these and the log anew for each case, so no case sees the changes of
 * another. The tables cover the values of the side, then its components, then the calculation
 * type. A stock failure ends the check at once, while failures in the components and the
 * calculation type are gathered and logged together.
 */
#include <gtest/gtest.h>

#include <functional>

#include "order/Order_Side.h"
#include "order/routing/RoutingFakes.h"
#include "order/routing/RoutingSide.h"
#include "production/record/Production_Header.h"

using orv::order::Order_Side;
using orv::order::routing::checkRoutingRulesSide;
using orv::order::routing::SideRule;
using orv::production::Production_Side;
using orv::test::RecordingLog;
using orv::test::setSlots;

namespace {

// Either function may be nullptr, which leaves the default rule or the base side as it is.
struct SideCase {
  const char* name;
  std::function<void(SideRule&)> rule;
  std::function<void(Order_Side&, Production_Side&)> side;
  bool pass;
  std::vector<std::string> lines;  // after "check side : R"
};

void runSideCases(const std::vector<SideCase>& cases) {
  for (const SideCase& c : cases) {
    SCOPED_TRACE(c.name);
    Order_Side side;
    side.cRL = "R";
    side.lOrder = true;
    side.cStock = "R";
    side.nDM1 = 65;
    // With cylinder -1 this is -2 + -1 = -3 with cylinder +1 in plus-cylinder form; the ranges are
    // held against those values and failures print them.
    side.nSphere = -2;
    side.nCylinder = -1;
    // One lens of type 01 and one option of type 03. A case that sets slots itself replaces both,
    // so it has to list the lens again.
    setSlots(side, {{"L1", "01"}, {"C1", "03"}});
    auto production = std::make_shared<Production_Side>();
    production->cMaterial = "M16";
    SideRule rule;
    // A nullptr entry makes an empty std::function, and calling that would throw.
    if (c.rule) c.rule(rule);
    // Runs after the base values are set, so what the case assigns wins.
    if (c.side) c.side(side, *production);
    RecordingLog log;
    EXPECT_EQ(checkRoutingRulesSide(log, side, orv::platform::Value(production), rule), c.pass);
    // The check logs this line even when nothing fails, so the cases list only what follows it.
    std::vector<std::string> expected{"check side : R"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    // The whole list is compared: an extra line, another order or a lost blank fails the case,
    // even where the verdict is right.
    EXPECT_EQ(log.at(5), expected);
    EXPECT_TRUE(log.at(3).empty());
  }
}

}  // namespace

TEST(RoutingSide, SideValues) {
  runSideCases({
      {"no rule values", nullptr, nullptr, true, {}},
      {"stock trimmed on the side, list entry untrimmed",
       [](SideRule& r) {
         // The side's "R " is trimmed and found as the second entry. The next case has the blank
         // in the list instead, where it stays and prevents the match.
         r.aStockRX = {"S", "R"};
       },
       [](Order_Side& s, Production_Side&) { s.cStock = "R "; },
       true,
       {}},
      {"stock entry with a blank never matches",
       [](SideRule& r) { r.aStockRX = {" R"}; },
       nullptr,
       false,
       {"StockRX not matching : R"}},
      {"material",
       [](SideRule& r) { r.aMaterialGroup = {"M15"}; },
       nullptr,
       false,
       {"Material not matching : M16"}},
      {"diameter bounds inclusive 65",
       [](SideRule& r) {
         r.aDiameterRange = {"65", "70"};
       },
       nullptr,
       true,
       {}},
      {"diameter bounds inclusive 70",
       [](SideRule& r) {
         r.aDiameterRange = {"65", "70"};
       },
       [](Order_Side& s, Production_Side&) { s.nDM1 = 70; },
       true,
       {}},
      {"diameter below",
       [](SideRule& r) {
         r.aDiameterRange = {"65", "70"};
       },
       [](Order_Side& s, Production_Side&) { s.nDM1 = 64.5; },
       false,
       {"Diameter not matching : 64.5"}},
      {"diameter range of three entries tests nothing",
       [](SideRule& r) {
         // 65 lies below all three entries and still passes, because a list of three is not read
         // as a range.
         r.aDiameterRange = {"70", "75", "80"};
       },
       nullptr,
       true,
       {}},
      {"non-numeric range reads as 0",
       [](SideRule& r) {
         // Both bounds become 0, so the range admits 0 alone and refuses 65; unreadable bounds do
         // not switch the test off.
         r.aDiameterRange = {"x", "y"};
       },
       nullptr,
       false,
       {"Diameter not matching : 65"}},
      {"sphere on the plus-cylinder form",
       [](SideRule& r) {
         // -3 sits on the lower bound. The entered -2 would pass here too, so it is the next case,
         // with -2 as the bound, that tells the two forms apart.
         r.aSphereRange = {"-3", "0"};
       },
       nullptr,
       true,
       {}},
      {"sphere out of range",
       [](SideRule& r) {
         r.aSphereRange = {"-2", "0"};
       },
       nullptr,
       false,
       {"Sphere not matching : -3"}},
      {"bounds in whole hundredths: +0.30 -0.10 transposes to 0.2",
       [](SideRule& r) {
         // As doubles 0.30 - 0.10 gives slightly less than 0.2 and would miss the bound; in
         // hundredths it is 30 - 10 = 20. The next case does the same for 0.1 + 0.2, which comes
         // out slightly above 0.3.
         r.aSphereRange = {"0.2", "1"};
         r.aCylinderRange = {"0.1", "0.1"};
       },
       [](Order_Side& s, Production_Side&) {
         s.nSphere = 0.30;
         s.nCylinder = -0.10;
       },
       true,
       {}},
      {"addition in whole hundredths",
       [](SideRule& r) { r.aAddition = {"0.3"}; },
       [](Order_Side& s, Production_Side&) { s.nAddition = 0.1 + 0.2; },
       true,
       {}},
      {"cylinder on the plus-cylinder form",
       [](SideRule& r) {
         // The entered -1 lies inside this range; the transposed +1 does not.
         r.aCylinderRange = {"-2", "0"};
       },
       nullptr,
       false,
       {"Cylinder not matching : 1"}},
      {"addition matches by number",
       [](SideRule& r) {
         // The number 2 has to match the entry "2.00", which a comparison of texts would miss.
         r.aAddition = {"1.00", "2.00"};
       },
       [](Order_Side& s, Production_Side&) { s.nAddition = 2; },
       true,
       {}},
      {"addition missing",
       [](SideRule& r) {
         // The side has no addition, which counts as 0 and is refused like any other value not
         // listed.
         r.aAddition = {"1.00", "2.00"};
       },
       nullptr,
       false,
       {"Addition not matching : 0"}},
      {"forced base curve YES without one",
       [](SideRule& r) { r.cForcedBaseCurve = "YES"; },
       nullptr,
       false,
       {"forced basecurve YES not matching : 0"}},
      {"forced base curve NO with one",
       [](SideRule& r) { r.cForcedBaseCurve = "NO"; },
       [](Order_Side& s, Production_Side&) { s.nBasCurv = 4.5; },
       false,
       {"forced basecurve NO not matching : 4.5"}},
      {"forced base curve in lower case restricts nothing",
       [](SideRule& r) { r.cForcedBaseCurve = "yes"; },
       nullptr,
       true,
       {}},
      {"first failure ends the test before the components",
       [](SideRule& r) {
         // Both lists would refuse this side, but only the stock line is logged.
         r.aStockRX = {"S"};
         r.aLensCode = {"X"};
       },
       nullptr,
       false,
       {"StockRX not matching : R"}},
  });
}

TEST(RoutingSide, Components) {
  runSideCases({
      {"lens code trimmed, logged as stored",
       [](SideRule& r) { r.aLensCode = {"L2"}; },
       [](Order_Side& s, Production_Side&) {
         // The blanks around the code reach the log, hence the two spaces after the colon in the
         // expected line.
         setSlots(s, {{" L1 ", "01"}, {"C1", "03"}});
       },
       false,
       {"Lenscode not matching :  L1 "}},
      {"lens code excluded",
       [](SideRule& r) { r.aLensCodeExcl = {"L1"}; },
       nullptr,
       false,
       {"Lenscode exclude : L1"}},
      {"edging only: no option counted",
       [](SideRule& r) { r.aOptCode = {"C1"}; },
       [](Order_Side& s, Production_Side&) {
         // Type 27 is ignored although the rule does not name it, so only the lens is left and the
         // option list finds nothing to match.
         setSlots(s, {{"L1", "01"}, {"E1", "27"}});
       },
       false,
       {"Comptype ignored : 27", "no option - not matching"}},
      {"--- admits a side without options",
       [](SideRule& r) {
         r.aOptCode = {"C1", "---"};
       },
       [](Order_Side& s, Production_Side&) {
         setSlots(s, {{"L1", "01"}, {"E1", "27"}});
       },
       true,
       {"Comptype ignored : 27"}},
      {"option on both lists",
       [](SideRule& r) {
         // C1 satisfies the first list, yet the exclusion wins.
         r.aOptCode = {"C1"};
         r.aOptCodeExcl = {"C1"};
       },
       nullptr,
       false,
       {"Optioncode exclude : C1"}},
      {"every missing option logged, no no-option line",
       [](SideRule& r) { r.aOptCode = {"X"}; },
       [](Order_Side& s, Production_Side&) {
         // Both slots count as options even though neither matches, so the line about a missing
         // option must not appear.
         setSlots(s, {{"L1", "01"}, {"C1", "03"}, {"T1", "02"}});
       },
       false,
       {"Optioncode not matching : C1", "Optioncode not matching : T1"}},
      {"ignored type skips the option tests",
       [](SideRule& r) {
         // C1 is not on the list, but its type is ignored before the code is looked at. The side
         // then has no option, and "---" lets it pass.
         r.aOptCode = {"X", "---"};
         r.aCompTypeIgnore = {"03"};
       },
       nullptr,
       true,
       {"Comptype ignored : 03"}},
      {"an empty type counts as an option",
       [](SideRule& r) { r.aOptCode = {"C1"}; },
       [](Order_Side& s, Production_Side&) {
         // A slot with neither code nor type is not skipped: it is tested as an option and logged
         // with an empty code.
         setSlots(s, {{"L1", "01"}, {"", ""}});
       },
       false,
       {"Optioncode not matching : "}},
      {"only the first missing required type",
       [](SideRule& r) {
         // 03 is present and 05 is not; the search stops there, so 06 goes unreported.
         r.aGnlCompType = {"03", "05", "06"};
       },
       nullptr,
       false,
       {"Comptype missing : 05"}},
      {"required type entry trimmed", [](SideRule& r) { r.aGnlCompType = {" 03"}; }, nullptr, true, {}},
      {"excluded type",
       [](SideRule& r) {
         r.aGnlCompTypeExcl = {"02", "03"};
       },
       nullptr,
       false,
       {"Comptype exclude : 03"}},
      {"component failures all reported, then the calculation type",
       [](SideRule& r) {
         // Three separate failures in one call, logged in the order lens code, required type,
         // calculation type.
         r.aLensCode = {"X"};
         r.aGnlCompType = {"02"};
         r.aLDS = {"A"};
       },
       nullptr,
       false,
       {"Lenscode not matching : L1", "Comptype missing : 02", "LDS not matching : "}},
  });
}

TEST(RoutingSide, CalculationType) {
  runSideCases({
      {"--- admits no calculation type", [](SideRule& r) { r.aLDS = {"---"}; }, nullptr, true, {}},
      {"VQR admits no calculation type", [](SideRule& r) { r.aLDS = {"VQR"}; }, nullptr, true, {}},
      {"type on the list",
       [](SideRule& r) {
         // "---" stands for a side without a type and can share the list with named types; alone,
         // as in the next case, it refuses IND.
         r.aLDS = {"---", "IND"};
       },
       [](Order_Side&, Production_Side& p) { p.cCalcType = "IND"; },
       true,
       {}},
      {"type not on the list",
       [](SideRule& r) { r.aLDS = {"---"}; },
       [](Order_Side&, Production_Side& p) { p.cCalcType = "IND"; },
       false,
       {"LDS not matching : IND"}},
      {"type compared untrimmed",
       [](SideRule& r) { r.aLDS = {"IND"}; },
       [](Order_Side&, Production_Side& p) { p.cCalcType = "IND "; },
       false,
       {"LDS not matching : IND "}},
  });
}
