/*
 * Checks the sag functions for the front and back of a lens against heights worked out from
 * circles, with one table of cases per side. A case gives a polar point (degrees and mm), curves
 * and labels; the labels become a test job or side, and the function's result is compared with the
 * expected number. That one number carries heights as well as failure codes, so a code such as
 * -1012 is checked in the same way as a height. Further tests cover a toric near its vertex, a
 * back surface object that is asked for its height, and the exact sag called directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "optics/SurfaceSag.h"
#include "optics/TestLens.h"
#include "optics/TwoZoneSag.h"

namespace orv::optics {
namespace {

using test::point;
using test::Value;

constexpr double kSag100At30 = 4.606079858305435;  // 100 - sqrt(100^2 - 30^2)
constexpr double kSag71At30 = 6.605421116923267;   // radius 1000 (1.5 - 1) / 7 at 30 mm
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One call of SAG_1. radius and percent go in as arguments, while toric curves and the sphere
// power are labels on the right side of a job. point is a Value that must hold an array, possibly
// an empty one, because the test dereferences array() without a check.
struct FrontCase {
  const char* what;
  const char* kind;
  const char* variant;
  Value point;
  double radius;
  double percent;
  double axis;
  test::Labels labels;
  double expected;
};

TEST(FrontSag, EachSurfaceKindAndItsFailureCodes) {
  // With index 1.5 a curve of D dioptres has the radius 1000 * 0.5 / D: 5 gives 100 mm and 7 gives
  // 71.43 mm. The two main meridians therefore land on the two sag constants above.
  const test::Labels toric{{"VQ_GBASEX", "5"}, {"VQ_GCROSX", "7"}, {"LIND", "1.5"}};
  const test::Labels toricMinus{{"VQ_GBASEX", "-5"}, {"VQ_GCROSX", "-7"}, {"LIND", "1.5"}};
  const test::Labels toricMixed{{"VQ_GBASEX", "-5"}, {"VQ_GCROSX", "7"}, {"LIND", "1.5"}};
  // A concave sag is negative too, so -4.6 is a height while -1010 and below are failures. The
  // percentage scales the sphere's sag: 10 gives a factor of 0.9 or 1.1, depending on the variant
  // and SPH. In the rows with a circle too small, 20 dioptres means a radius of 25 mm, which does
  // not reach the point at 30 mm.
  const FrontCase cases[] = {
      {"sphere", "SP", "", point(17, 30), 100, 0, 0, {}, kSag100At30},
      {"sphere beyond its radius", "SP", "", point(0, 101), 100, 0, 0, {}, -1012},
      {"concave sphere", "CC", "", point(0, 30), -100, 0, 0, {}, -kSag100At30},
      {"concave beyond", "CC", "", point(0, 120), -100, 0, 0, {}, -1012},
      {"no radius, toric", "TO", "", point(0, 30), 0, 0, 0, toric, -1011},
      {"no radius, exact", "EX", "", point(0, 30), 0, 0, 0, {}, -1011},
      {"no radius, progressive", "PR", "", point(0, 30), 0, 0, 0, {}, -1011},
      {"empty point before the radius", "SP", "", Value::newArray(), 0, 0, 0, {}, -1010},
      {"approximated asphere, plus sphere",
       "AS",
       "APPROX",
       point(0, 30),
       100,
       10,
       0,
       {{"SPH", "+2.00"}},
       kSag100At30 * 0.9},
      {"approximated asphere, minus sphere",
       "AS",
       "APPROX",
       point(0, 30),
       100,
       10,
       0,
       {{"SPH", "-2.00"}},
       kSag100At30 * 1.1},
      {"approximated asphere, no sphere", "AS", "APPROX", point(0, 30), 100, 10, 0, {}, kSag100At30 * 1.1},
      {"asphere without table keeps its code", "AS", "", point(0, 30), 100, 0, 0, {}, -1060},
      {"asphere falls back to the scaled sphere",
       "AS",
       "",
       point(0, 30),
       100,
       10,
       0,
       {{"SPH", "-2"}},
       kSag100At30 * 0.9},
      {"progressive", "PS", "", point(0, 30), 100, 0, 0, {}, -1050},
      {"approximated progressive", "DG", "APPROX", point(0, 30), 100, 0, 0, {}, -1095},
      {"two-zone without front radius is a failure", "EX", "", point(0, 30), 100, 0, 0, {}, -1094},
      {"toric on the cross meridian", "TO", "", point(0, 30), 100, 0, 0, toric, kSag71At30},
      {"toric on the base meridian", "TO", "", point(90, 30), 100, 0, 0, toric, kSag100At30},
      {"toric turned by its axis", "TO", "", point(120, 30), 100, 0, 120, toric, kSag71At30},
      {"toric between the meridians", "TO", "", point(45, 30), 100, 0, 0, toric, 5.57624408893156},
      {"toric with both curves minus", "TO", "", point(90, 30), 100, 0, 0, toricMinus, -kSag100At30},
      {"toric with one curve minus", "TO", "", point(90, 30), 100, 0, 0, toricMixed, kSag100At30},
      {"toric without a cross curve", "TO", "", point(0, 30), 100, 0, 0, {{"VQ_GBASEX", "5"}}, -1020},
      {"toric cross circle too small",
       "TO",
       "",
       point(0, 30),
       100,
       0,
       0,
       {{"VQ_GBASEX", "5"}, {"VQ_GCROSX", "20"}, {"LIND", "1.5"}},
       -1021},
      {"toric base circle too small",
       "TO",
       "",
       point(90, 30),
       100,
       0,
       0,
       {{"VQ_GBASEX", "20"}, {"VQ_GCROSX", "5"}, {"LIND", "1.5"}},
       -1022},
      {"unknown kind", "XX", "", point(0, 30), 100, 0, 0, {}, -1020},
      {"empty kind is in no code list", "", "", point(0, 30), 100, 0, 0, {}, -1020},
      {"kinds compare with case", "sp", "", point(0, 30), 100, 0, 0, {}, -1020},
      {"distance not a number", "SP", "", point(0, kNaN), 100, 0, 0, {}, -1012},
      {"infinite radius", "SP", "", point(0, 30), std::numeric_limits<double>::infinity(), 0, 0, {}, -1011},
  };
  const Value none;
  for (const FrontCase& c : cases) {
    const Value job = test::jobWith(c.labels);
    const double got =
        SAG_1(none, c.kind, c.variant, *c.point.array(), c.radius, c.percent, job, none, "R", c.axis);
    // The codes are whole numbers, so the tolerance meant for heights cannot blur one code into
    // the next. A mismatch does not end the loop, and the case name tells which row failed.
    EXPECT_NEAR(got, c.expected, 1e-9) << c.what;
  }
}

TEST(FrontSag, ToricFollowsTheParaxialCurvaturesBetweenMeridians) {
  // Near the vertex a toric sag is h^2/2 (cos^2/Rc + sin^2/Rb) (Euler), with the cross curve along the axis.
  const Value job = test::jobWith({{"VQ_GBASEX", "5"}, {"VQ_GCROSX", "7"}, {"LIND", "1.5"}});
  const Value none;
  // The distance has to stay small because Euler's formula drops the next term, h^4 / (8 R^3). At
  // 1 mm and R = 71.43 that is about 3.4e-7, inside the tolerance of 1e-6; at 2 mm it would be 16
  // times as large and fail.
  const double rb = 100, rc = 1000 * 0.5 / 7, h = 1.0, axis = 30;
  for (double angle : {0.0, 30.0, 75.0, 120.0, 200.0}) {
    // c is 1 on the axis and 0 across it. At 75 degrees the point lies 45 degrees off the axis,
    // both curvatures count half, and the height is 0.5 * (0.007 + 0.005) = 0.006 mm.
    const double c = std::cos((angle - axis) * std::numbers::pi / 180);
    const double euler = h * h / 2 * (c * c / rc + (1 - c * c) / rb);
    EXPECT_NEAR(SAG_1(none, "TO", "", *point(angle, h).array(), 100, 0, job, none, "R", axis), euler, 1e-6)
        << angle;
  }
}

// One call of SAG_2. base and cross are curves in dioptres, not radii, and a minus curve is a
// concave back with a positive sag: -5 at index 1.5 gives +4.606 mm at 30 mm.
struct BackCase {
  const char* what;
  const char* kind;
  Value point;
  double base, cross, axis;
  test::Labels labels;
  double expected;
};

TEST(BackSag, EachSurfaceKindAndItsFailureCodes) {
  // The two label sets differ in the last character of VQ_OCONTROLS alone, so the pair of carrier
  // rows shows that this character switches the carrier. At 110 mm the main radius of 100 is
  // exceeded but the carrier's 120 is not, which gives 72.04 + 1 = 73.04 mm.
  const test::Labels carrierOn{
      {"VQ_OCONTROLS", "0000001"}, {"VQ_BACK", "-120"}, {"BCTHK", "3"}, {"CTHICK", "2"}};
  const test::Labels carrierOff{
      {"VQ_OCONTROLS", "0000000"}, {"VQ_BACK", "-120"}, {"BCTHK", "3"}, {"CTHICK", "2"}};
  const BackCase cases[] = {
      {"concave sphere, any angle", "SP", point(0, 30), -5, -5, 0, {}, kSag100At30},
      {"concave sphere at 37", "SP", point(37, 30), -5, -5, 0, {}, kSag100At30},
      {"concave sphere at 90", "SP", point(90, 30), -5, -5, 0, {}, kSag100At30},
      {"toric on the cross meridian", "SP", point(0, 30), -5, -7, 0, {}, kSag71At30},
      {"toric on the base meridian", "SP", point(90, 30), -5, -7, 0, {}, kSag100At30},
      {"toric turned by its axis", "SP", point(150, 30), -5, -7, 150, {}, kSag71At30},
      {"convex back", "SP", point(0, 30), 5, 5, 0, {}, -kSag100At30},
      {"convex base, concave cross: cross meridian", "SP", point(0, 30), 5, -5, 0, {}, kSag100At30},
      {"convex base, concave cross: base meridian", "SP", point(90, 30), 5, -5, 0, {}, -kSag100At30},
      {"concave base with convex cross", "SP", point(0, 30), -5, 1, 0, {}, -1020},
      {"no base curve", "SP", point(0, 30), 0, -5, 0, {}, -1020},
      {"cross circle too small", "SP", point(0, 30), -5, -20, 0, {}, -1021},
      {"base circle too small", "SP", point(90, 30), -20, -5, 0, {}, -1022},
      // Beyond the cross radius the carrier of radius 120 takes over, raised by BCTHK - CTHICK.
      {"lenticular carrier", "SP", point(0, 110), -5, -5, 0, carrierOn,
       120 - std::sqrt(120.0 * 120 - 110 * 110) + 1},
      {"carrier switched off", "SP", point(0, 110), -5, -5, 0, carrierOff, -1021},
      {"spherical from the back curve", "TO", point(0, 30), 0, 0, 0, {{"BACK", "-5.00"}}, kSag100At30},
      {"no back curve, off centre", "TO", point(0, 30), 0, 0, 0, {{"BACK", "0"}}, -1012},
      {"no back curve, centre", "TO", point(0, 0), 0, 0, 0, {{"BACK", "0"}}, 0},
      {"unknown kind", "XX", point(0, 30), -5, -5, 0, {}, -1020},
      {"empty kind is in no code list", "", point(0, 30), -5, -5, 0, {}, -1020},
      {"free form without its object", "FF", point(0, 30), -5, -5, 0, {}, -1020},
  };
  const Value none;
  for (const BackCase& c : cases) {
    // SAG_2 takes the side itself, unlike SAG_1, which takes the job and a side letter.
    const Value side = test::sideWith(c.labels);
    const double got = SAG_2(c.kind, none, *c.point.array(), 1.5, c.base, c.cross, c.axis, none, side);
    EXPECT_NEAR(got, c.expected, 1e-9) << c.what;
  }
}

TEST(BackSag, FreeFormAsksTheBackSurfaceAtTheCartesianPoint) {
  const Value none;
  const Value side = test::sideWith({});
  const Value surf = test::backSurfAnswering(1.25);
  // The polar point (90 degrees, 10 mm) is (0, 10) in x and y. The axis of 45 is passed to show
  // that it has no effect here; a turned point would have an x of about 7.07 in size.
  EXPECT_DOUBLE_EQ(SAG_2("FP", none, *point(90, 10).array(), 1.5, 0, 0, 45, surf, side), 1.25);
  // The cast is unchecked and relies on surf coming from backSurfAnswering. surf stays a named
  // variable so that the object, and the point it recorded, can still be read after the call.
  const auto& asked = *static_cast<test::Test_BackSurf&>(*surf.object()).asked.array();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_NEAR(asked[0].number(), 0, 1e-12);  // not turned by the axis
  EXPECT_NEAR(asked[1].number(), 10, 1e-12);
  // An answer that is not a number is a failure, not a sag.
  for (const Value& answer : {Value("abc"), Value(), Value(kNaN)})
    EXPECT_EQ(SAG_2("FA", none, *point(0, 10).array(), 1.5, 0, 0, 0, test::backSurfAnswering(answer), side),
              -1020)
        << answer.typeLetter();
}

TEST(ExactSag, MissingFrontRadiusKeepsItsOwnValueByName) {
  const Value none;
  // A missing label and the text "0.00" both count as no front radius. Called directly the
  // function gives -1, whereas SAG_1 with kind EX reports the same lack as -1094 in the table
  // above.
  EXPECT_EQ(GETEXECSAG(*point(0, 10).array(), test::jobWith({}), "R"), -1.0);
  EXPECT_EQ(GETEXECSAG(*point(0, 10).array(), test::jobWith({{"VQ_FRNT", "0.00"}}), "R"), -1.0);
}

}  // namespace
}  // namespace orv::optics
