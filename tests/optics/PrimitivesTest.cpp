/*
 * Checks the basic optics formulas as plain functions, without jobs or labels, against small
 * tables of hand-worked numbers. Cylinder, power, axis, meridian and prism conversions come first,
 * then sphere sag and magnification, each of which is also checked against its inverse. Many rows
 * sit on limits such as an axis of 0 or 180, a zero divisor or a mode in the wrong case, where the
 * functions return a defined value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "optics/Primitives.h"
#include "optics/SphereSag.h"

namespace orv::optics {
namespace {

// An empty or blank form always switches to the other one, while "P" and "M" switch only if the
// sign of the cylinder requires it. Lower-case "p" changes nothing. An axis of 190 is reduced to
// 10 even when the form stays, but 180 is left as 180.
TEST(TransformCylinder, TransposesBetweenPlusAndMinusForm) {
  struct Case {
    double s, c, a;
    const char* form;
    std::vector<double> expected;
  };
  // S' = S + C, C' = -C, axis +/- 90; only one form changes, the other keeps the triple.
  const Case cases[] = {
      {1, -2, 10, "P", {-1, 2, 100}},     {1, -2, 10, "M", {1, -2, 10}},
      {1, 0, 10, "P", {1, 0, 10}},        {0, -1, 90, "P", {-1, 1, 0}},
      {0, -1, 0, "P", {-1, 1, 90}},       {0, -1, 180, "P", {-1, 1, 90}},
      {0, 1, 180, "P", {0, 1, 180}},      {0, -1, 190, "M", {0, -1, 10}},
      {2, -0.5, 30, "", {1.5, 0.5, 120}}, {2, 0.5, 30, " ", {2.5, -0.5, 120}},
      {2, -0.5, 30, "p", {2, -0.5, 30}},
  };
  for (const Case& c : cases) {
    const std::vector<double> got = TRANSFORMCYLINDER(c.s, c.c, c.a, c.form);
    // Stops the test here on a wrong size, since the loop below indexes three elements.
    ASSERT_EQ(got.size(), 3u);
    for (int i = 0; i < 3; ++i)
      EXPECT_DOUBLE_EQ(got[i], c.expected[i])
          << c.s << "/" << c.c << "/" << c.a << " " << c.form << " #" << i;
    // Both forms describe the same two principal meridians.
    EXPECT_DOUBLE_EQ(std::min(got[0], got[0] + got[1]), std::min(c.s, c.s + c.c));
  }
}

TEST(TransformValue, RadiusAndPowerByTheSurfacePowerFormula) {
  struct Case {
    double v, n;
    const char* mode;
    double expected;
  };
  // Both directions compute 1000 * (n - 1) / v: 600 / -80 = -7.5. "D2M2" works like "D2M", but a
  // leading space or lower case is not recognised and gives 0, as does a value of 0.
  const Case cases[] = {
      {100, 1.5, "M2D", 5}, {5, 1.5, "D2M", 100}, {5, 1.5, "D2M2", 100}, {-80, 1.6, "M2D", -7.5},
      {0, 1.5, "M2D", 0},   {100, 1.5, "m2d", 0}, {100, 1.5, "", 0},     {100, 1.5, " M2D", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(TRANSFORMVALUE(c.v, c.n, c.mode), c.expected) << c.v << c.mode;
}

TEST(SwivelAxe, TurnsByTheSwingOnceIntoRange) {
  struct Case {
    double angle;
    const char* side;
    double swing, range, expected;
  };
  // "R" subtracts the swing and anything else, even "r", adds it. The range is then applied once:
  // 10 - 30 = -20 becomes 340 and 380 becomes 20, while exactly 360 stays.
  const Case cases[] = {
      {10, "R", 30, 360, 340}, {350, "L", 30, 360, 20}, {330, "L", 30, 360, 360},
      {10, "L", 30, 180, 40},  {10, "r", 30, 360, 40},  {100, "R", -300, 360, 40},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(SWIVEL_AXE(c.angle, c.side, c.swing, c.range), c.expected) << c.angle << c.side;
}

TEST(Meridian, ChoosesAPrincipalMeridianOrTheSphericalEquivalent) {
  struct Case {
    double s, c;
    const char* mode;
    double expected;
  };
  // With limits of -3 and 3, "SE" gives the mean S + C / 2 only while no meridian passes a limit:
  // 1/-0.5 gives 0.75, but 3/1 reaches 4 and gives 4 instead of 3.5.
  const Case cases[] = {
      {-4, -1, "SE", -5}, {1, -0.5, "SE", 0.75}, {3, 1, "SE", 4},    {-3, 0, "SE", -3},
      {-1, 2, "", 1},     {-1, -1, "", -2},      {-1, -1, "se", -2}, {0, 0, "", 0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(MERIDIAN(c.s, c.c, c.mode, -3.0, 3.0), c.expected) << c.s << c.c;
}

TEST(CalcCombPrism, AddsPrismsThroughCartesianComponents) {
  struct Case {
    double p1, b1, p2, b2, prism, base;
  };
  const Case cases[] = {
      {3, 0, 4, 90, 5, 53.13010235415598},
      {2, 0, 2, 180, 0, 0},
      {0, 0, 0, 0, 0, 0},
      {1, 90, 1, 90, 2, 90},
      {1, 180, 1, 270, 1.4142135623730951, 225},
      {2, 30, 2, 150, 2, 90},
      {1, 300, 0, 0, 1, 300},
  };
  for (const Case& c : cases) {
    // -1 is no valid result here, so an output that was not written cannot pass for the expected
    // 0.
    double prism = -1, base = -1;
    CALCCOMBPRISM(c.p1, c.b1, c.p2, c.b2, &prism, &base);
    EXPECT_NEAR(prism, c.prism, 1e-9) << c.p1 << "@" << c.b1 << " + " << c.p2 << "@" << c.b2;
    EXPECT_NEAR(base, c.base, 1e-9) << c.p1 << "@" << c.b1 << " + " << c.p2 << "@" << c.b2;
  }
}

TEST(SphereSag, SagAndRadiusOfASphereAreInverse) {
  // s = r - sqrt(r^2 - h^2) and r = (s^2 + h^2) / 2s, worked by hand.
  struct Case {
    double r, h, sag;
  };
  const Case cases[] = {
      {100, 30, 4.606079858305435}, {100, 100, 100}, {71.42857142857143, 30, 6.605421116923267}};
  for (const Case& c : cases) {
    EXPECT_NEAR(GETSAGFROMRAD(c.r, c.h), c.sag, 1e-9) << c.r;
    EXPECT_NEAR(GETRADFROMSAG(c.sag, c.h), c.r, 1e-9) << c.r;
  }
  // The sign of the sag carries over to the radius.
  EXPECT_NEAR(GETRADFROMSAG(-4.606079858305435, 30), -100, 1e-9);
  // Guards give 0: beyond the sphere, no distance, no sag (never an infinite radius).
  EXPECT_EQ(GETSAGFROMRAD(50, 60), 0);
  EXPECT_EQ(GETSAGFROMRAD(100, 0), 0);
  EXPECT_EQ(GETSAGFROMRAD(0, 30), 0);
  EXPECT_EQ(GETRADFROMSAG(0, 30), 0);
  EXPECT_EQ(GETRADFROMSAG(4, 0), 0);
}

// For the first case the factors are 1 / 0.94 = 1.06383 and 1 / 0.97333 = 1.02740; their product
// 1.09298 is 9.298 percent.
TEST(Magnification, PowerAndShapeFactorsOfTheThickLens) {
  // (1 / (1 - e F)) (1 / (1 - t F1 / n)) - 1 in percent, 4 D at 15 mm, 8 D front, n 1.5, 5 mm.
  EXPECT_NEAR(CALCMAG(4, 15, 8, 1.5, 5), 9.297580880209843, 1e-9);
  EXPECT_EQ(CALCMAG(0, 15, 0, 1.5, 5), 0);
  EXPECT_NEAR(CALCMAGTHK(4, 15, 8, 1.5, 9.297580880209843), 5, 1e-9);
  for (double t : {1.0, 2.5, 8.0})
    EXPECT_NEAR(CALCMAGTHK(-6, 12, 2, 1.6, CALCMAG(-6, 12, 2, 1.6, t)), t, 1e-9);
  // Where a factor cannot be formed the answer is 0, never NaN or infinity.
  EXPECT_EQ(CALCMAG(4, 250, 8, 1.5, 5), 0);  // 1 - e F = 0
  EXPECT_EQ(CALCMAG(4, 15, 8, 0, 5), 0);     // no index
  EXPECT_EQ(CALCMAG(4, 15, 4, 2, 500), 0);   // 1 - t F1 / n = 0
  // Without front power the thickness has no effect on the magnification, so none can be solved
  // for. At -100 percent in the next line the total factor would be 0, which no thickness reaches.
  EXPECT_EQ(CALCMAGTHK(4, 15, 0, 1.5, 9), 0);
  EXPECT_EQ(CALCMAGTHK(4, 15, 8, 1.5, -100), 0);
}

}  // namespace
}  // namespace orv::optics
