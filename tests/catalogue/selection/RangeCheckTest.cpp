// One range row against a prescription: transposition, the inclusive
// bounds, the addition steps and the fixed addition, the prism.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/selection/RangeCheck.h"

namespace orv::test {
namespace {

using catalogue::selection::Prescription;
using catalogue::selection::RangeCheckOptions;
using catalogue::selection::RangeLens;
using catalogue::selection::RangeRow;
using catalogue::selection::rangeRowFits;

// A row that takes everything but what a case narrows.
RangeRow open() {
  // Bounds are whole hundredths, while prescriptions are in full units: -2000 stands for -20.00.
  // What is not set here keeps the row's own defaults, including 0 addition steps, which means no
  // step rule.
  RangeRow r;
  r.powerFrom = -2000;
  r.powerTo = 2000;
  r.cylTo = 600;
  // The percentage of the cylinder added to the sphere before the upper power bound is tested; 100
  // adds all of it.
  r.cylShareTo = 100;
  r.addTo = 400;
  r.prismTo = 1000;
  return r;
}

struct Case {
  const char* why;
  // In order: sphere, cylinder, addition, then first prism and its base, second prism and its
  // base. Values left out are 0.
  Prescription rx;
  RangeRow row;
  // The degression code, then the type code. Both matter only when a row has a fixed addition and
  // the prescription has none.
  RangeLens lens;
  bool fits;
};

// Takes a plain function pointer, so the lambdas in the table must not capture anything. Each call
// narrows its own copy of the open row.
RangeRow with(void (*f)(RangeRow&)) {
  RangeRow r = open();
  f(r);
  return r;
}

// Sphere -2 with cylinder -1 is transposed to -3 with +1. Share 100 then tests -300 + 100 = -200
// against the upper bound, share 0 tests -300, and a lower share of 50 tests -250, so a lower
// bound of -249 fails. A plus cylinder is used as it is: 1 and 2 give 300. Values equal to a bound
// fit.
TEST(RangeCheckTest, RowsAgainstPrescriptionsAsTheDbfLookupTestsThem) {
  // Steps divide one unit: 4 steps from 75 allow 75, 100, 125. With 3 steps from 100 the first two
  // are 133.33 and 166.67; 133 and 167 are 0.33 away and fit, 166 is 0.67 away and does not. A
  // fixed addition accepts a prescription without one only when there is a degression code and the
  // type is not ZUW, even padded with blanks. Prisms add as vectors: 2 at 0 and 2 at 90 degrees
  // give 2.828, so 283 fits and 282 fails.
  const std::vector<Case> cases = {
      {"minus cylinder transposed, share 100: upper -200 fits",
       {-2, -1},
       with([](RangeRow& r) { r.powerTo = -200; }),
       {},
       true},
      {"upper -201 fails", {-2, -1}, with([](RangeRow& r) { r.powerTo = -201; }), {}, false},
      {"share 0 tests -300",
       {-2, -1},
       with([](RangeRow& r) { r.powerTo = -300, r.cylShareTo = 0; }),
       {},
       true},
      {"lower bound with share",
       {-2, -1},
       with([](RangeRow& r) { r.powerFrom = -250, r.cylShareFrom = 50; }),
       {},
       true},
      {"lower bound missed",
       {-2, -1},
       with([](RangeRow& r) { r.powerFrom = -249, r.cylShareFrom = 50; }),
       {},
       false},
      {"plus cylinder stays", {1, 2}, with([](RangeRow& r) { r.powerTo = 300; }), {}, true},
      {"cylinder at lower bound", {0, -0.75}, with([](RangeRow& r) { r.cylFrom = 75; }), {}, true},
      {"cylinder at upper bound", {0, 2.25}, with([](RangeRow& r) { r.cylTo = 225; }), {}, true},
      {"cylinder above", {0, 2.3}, with([](RangeRow& r) { r.cylTo = 225; }), {}, false},
      // 0.29 * 100 is 28.999... in binary; whole hundredths keep it 29.
      {"binary fraction at a bound", {0.29, 0}, with([](RangeRow& r) { r.powerFrom = 29; }), {}, true},
      {"addition step 0.75",
       {0, 0, 0.75},
       with([](RangeRow& r) { r.addFrom = 75, r.addTo = 300, r.addSteps = 4; }),
       {},
       true},
      {"addition step 1.00",
       {0, 0, 1},
       with([](RangeRow& r) { r.addFrom = 75, r.addTo = 300, r.addSteps = 4; }),
       {},
       true},
      {"addition step 3.00",
       {0, 0, 3},
       with([](RangeRow& r) { r.addFrom = 75, r.addTo = 300, r.addSteps = 4; }),
       {},
       true},
      {"addition off step",
       {0, 0, 1.1},
       with([](RangeRow& r) { r.addFrom = 75, r.addTo = 300, r.addSteps = 4; }),
       {},
       false},
      {"thirds: 1.33 within half a hundredth below the step",
       {0, 0, 1.33},
       with([](RangeRow& r) { r.addFrom = 100, r.addTo = 300, r.addSteps = 3; }),
       {},
       true},
      {"thirds: 1.67 within half a hundredth above the step",
       {0, 0, 1.67},
       with([](RangeRow& r) { r.addFrom = 100, r.addTo = 300, r.addSteps = 3; }),
       {},
       true},
      {"thirds: 1.66 is off",
       {0, 0, 1.66},
       with([](RangeRow& r) { r.addFrom = 100, r.addTo = 300, r.addSteps = 3; }),
       {},
       false},
      {"9 steps: no step rule",
       {0, 0, 1.1},
       with([](RangeRow& r) { r.addFrom = 75, r.addTo = 300, r.addSteps = 9; }),
       {},
       true},
      {"0 steps: no step rule",
       {0, 0, 1.1},
       with([](RangeRow& r) { r.addFrom = 75, r.addTo = 300; }),
       {},
       true},
      {"eighth steps",
       {0, 0, 1.125},
       with([](RangeRow& r) { r.addFrom = 100, r.addTo = 300, r.addSteps = 8; }),
       {},
       true},
      {"addition above", {0, 0, 3.25}, with([](RangeRow& r) { r.addFrom = 75, r.addTo = 300; }), {}, false},
      {"fixed addition takes none",
       {1, 0, 0},
       with([](RangeRow& r) { r.addFrom = 200, r.addTo = 200; }),
       {"2", "QOD"},
       true},
      {"fixed addition, ZUW type",
       {1, 0, 0},
       with([](RangeRow& r) { r.addFrom = 200, r.addTo = 200; }),
       {"2", "ZUW       "},
       false},
      {"fixed addition, other addition",
       {1, 0, 1},
       with([](RangeRow& r) { r.addFrom = 200, r.addTo = 200; }),
       {"2", ""},
       false},
      {"range of additions takes none only inside",
       {1, 0, 0},
       with([](RangeRow& r) { r.addFrom = 100, r.addTo = 300; }),
       {"1", ""},
       false},
      {"no degression code",
       {1, 0, 0},
       with([](RangeRow& r) { r.addFrom = 200, r.addTo = 200; }),
       {"", ""},
       false},
      {"two prisms combine", {0, 0, 0, 2, 0, 2, 90}, with([](RangeRow& r) { r.prismTo = 283; }), {}, true},
      {"combined above", {0, 0, 0, 2, 0, 2, 90}, with([](RangeRow& r) { r.prismTo = 282; }), {}, false},
      {"second prism alone", {0, 0, 0, 0, 0, 1.1, 90}, with([](RangeRow& r) { r.prismTo = 110; }), {}, true},
      {"not offered", {0, 0}, with([](RangeRow& r) { r.offered = false; }), {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Default options leave all checks on, so each row can fail on the one thing it narrows.
    EXPECT_EQ(rangeRowFits(c.rx, c.row, c.lens, RangeCheckOptions{}), c.fits);
  }
}

TEST(RangeCheckTest, OptionsOfTheOtherStorages) {
  RangeRow row = open();
  row.cylTo = 100;
  row.powerTo = 0;
  row.addFrom = 75;
  row.addTo = 300;
  row.addSteps = 4;
  // Breaks three bounds at once. Transposed it is -1 with +2: cylinder 200 is above 100, power
  // -100 + 200 = 100 is above 0, and addition 110 lies between the steps 100 and 125.
  const Prescription rx{1, -2, 1.1};
  RangeCheckOptions o;
  // Shows first that the row fails with every check on; otherwise the passes below would prove
  // nothing.
  EXPECT_FALSE(rangeRowFits(rx, row, {}, o));
  // All three have to be off, as any one left on would still reject the row.
  o.checkCylinder = false;
  o.checkSphere = false;
  o.checkAddition = false;
  EXPECT_TRUE(rangeRowFits(rx, row, {}, o));

  // The single checks stay on here, so this one switch must overrule them all.
  RangeCheckOptions refOff;
  refOff.refCheck = false;
  EXPECT_TRUE(rangeRowFits(rx, row, {}, refOff));
}

}  // namespace
}  // namespace orv::test
