// Polar shape operations and measures against shapes whose results are known
// in closed form: circles, ellipses, rectangles and offset circles.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "shape/geometry/Cribs.h"
#include "shape/geometry/ShapeMeasures.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/geometry/Shapes.h"

using namespace orv::shape::geometry;
using namespace orv::shape::geometry::test;

namespace {

void expectNear(const PolarShape& actual, const PolarShape& expected, double tolerance) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].angle, expected[i].angle, 1e-9) << "point " << i;
    EXPECT_NEAR(actual[i].radius, expected[i].radius, tolerance) << "point " << i;
  }
}

std::vector<double> anglesOf(const PolarShape& s) {
  std::vector<double> out;
  for (const PolarPoint& p : s) out.push_back(p.angle);
  return out;
}

}  // namespace

TEST(Transform, CartesianToPolarOnAndOffTheAxes) {
  struct Case {
    double x, y, radius, angle;
  };
  const Case cases[] = {
      {0, 0, 0, 0},
      {-5, 0, 5, 180},
      {0, -5, 5, 270},
      {0.00005, 3, 3.0, 90},
      {-1, -1, std::sqrt(2.0), 225},
      {3, 4, 5, 53.13010235415598},
      {3, -4, 5, 306.86989764584402},
      {-3, 4, 5, 126.86989764584402},
      {2, 0.00009, 2, 0},
  };
  for (const Case& c : cases) {
    double x = c.x, y = c.y, r = -1, a = -1;
    TRANSFORMCOORDINATES(x, y, r, a, "K2P");
    EXPECT_NEAR(r, c.radius, 1e-6) << c.x << "," << c.y;
    EXPECT_NEAR(a, c.angle, 1e-9) << c.x << "," << c.y;
  }
  double x = 7, y = 7, r = 10, a = 90;
  TRANSFORMCOORDINATES(x, y, r, a, "P2K");
  EXPECT_NEAR(x, 0.0, 1e-12);
  EXPECT_DOUBLE_EQ(y, 10.0);
  // Modes are exact: another one changes nothing.
  TRANSFORMCOORDINATES(x, y, r, a, "p2k");
  TRANSFORMCOORDINATES(x, y, r, a, "K2P ");
  EXPECT_DOUBLE_EQ(y, 10.0);
  EXPECT_DOUBLE_EQ(r, 10.0);
  EXPECT_DOUBLE_EQ(a, 90.0);
}

TEST(Transform, PolarCartesianPolarRoundTrip) {
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> angle(0.0, 360.0), radius(0.01, 60.0);
  for (int i = 0; i < 500; ++i) {
    const PolarPoint p{angle(rng), radius(rng)};
    const PolarPoint back = toPolar(toCartesian(p));
    EXPECT_NEAR(back.radius, p.radius, 1e-9);
    EXPECT_NEAR(std::remainder(back.angle - p.angle, 360.0), 0.0, 1e-6);
    EXPECT_GE(back.angle, 0.0);
    EXPECT_LT(back.angle, 360.0);
  }
}

TEST(Mirror, AnglesAndSorting) {
  struct Case {
    const char* axis;
    PolarShape in;
    std::vector<double> angles;
  };
  const Case cases[] = {
      {"X", {{0, 1}, {90, 2}}, {270, 360}},  // 0 becomes 360 and sorts last
      {"Y", {{0, 1}, {180, 2}, {360, 3}}, {0, 180, 180}},
      {"Y", {{10, 1}, {200, 2}}, {170, 340}},
      {"Z", {{30, 1}, {10, 2}}, {10, 30}},  // another axis only sorts
      {"y", {{30, 1}, {10, 2}}, {10, 30}},
      {"", {{30, 1}, {10, 2}}, {30, 10}},  // empty axis: untouched
  };
  for (const Case& c : cases) {
    PolarShape s = c.in;
    MirrorShape(s, c.axis);
    EXPECT_EQ(anglesOf(s), c.angles) << c.axis;
  }
  // Equal angles keep their order: the radii of the two 180° points.
  PolarShape s{{0, 1}, {180, 2}, {360, 3}};
  MirrorShape(s, "Y");
  EXPECT_EQ(s[1].radius, 1);
  EXPECT_EQ(s[2].radius, 3);
}

TEST(Mirror, TwiceGivesTheShapeBack) {
  std::mt19937 rng(7);
  for (const char* axis : {"X", "Y"}) {
    const PolarShape star = randomStar(rng, 360);
    PolarShape s = star;
    MirrorShape(s, axis);
    MirrorShape(s, axis);
    if (std::string_view(axis) == "X") {
      // 0° went to 360° and comes back to 0° at the end of the sort; sort it as the original.
      sortByAngle(s);
    }
    expectNear(s, star, 1e-12);
  }
}

TEST(Rotate, OneCorrectionAndBack) {
  PolarShape s{{5, 1}, {100, 2}};
  RotateShape(s, "CW", 10);
  EXPECT_EQ(anglesOf(s), (std::vector<double>{90, 355}));
  PolarShape t{{350, 1}};
  RotateShape(t, "ACW", 400);
  EXPECT_EQ(t[0].angle, 390);

  std::mt19937 rng(3);
  const PolarShape star = randomStar(rng, 360);
  PolarShape u = star;
  RotateShape(u, "", 30);
  EXPECT_EQ(u.front().angle, 0.0);  // 330° turned to 0° sorts first
  RotateShape(u, "CW", 30);
  expectNear(u, star, 1e-9);
}

TEST(Decenter, MovesTheCentreAndKeepsTheCount) {
  PolarShape s = circle(360, 20);
  DecenterShape(s, 0, 0);
  EXPECT_EQ(s, circle(360, 20));

  DecenterShape(s, 1, 0);
  ASSERT_EQ(s.size(), 360u);
  EXPECT_EQ(s[0].angle, 0.0);
  EXPECT_EQ(s[1].angle, 1.0);
  EXPECT_NEAR(s[0].radius, 19.0, 1e-6);
  EXPECT_NEAR(s[180].radius, 21.0, 1e-3);
  // The moved circle is the offset circle of closed form.
  expectNear(s, offsetCircle(360, 20, -1, 0), 2e-3);

  DecenterShape(s, -1, 0);
  expectNear(s, circle(360, 20), 5e-3);
}

TEST(Centre, BoxCentreToOrigin) {
  // A rectangle 50 x 20 whose box spans x from -20 to 30.
  PolarShape s;
  ASSERT_TRUE(RECTANGULAR(25, 10, 360, s));
  DecenterShape(s, -5, 0);
  const CartesianPoint c = CENTERSHAPE(s);
  EXPECT_NEAR(c.x, 5.0, 0.02);
  EXPECT_NEAR(c.y, 0.0, 0.02);
  const Boxing b = boxOf(s);
  EXPECT_NEAR(b.xmax, 25.0, 0.05);
  EXPECT_NEAR(b.xmin, -25.0, 0.05);

  PolarShape empty;
  EXPECT_EQ(CENTERSHAPE(empty), (CartesianPoint{0, 0}));
  EXPECT_TRUE(empty.empty());
}

TEST(Centre, RandomStarsEndSymmetricInTheirBox) {
  std::mt19937 rng(11);
  for (int i = 0; i < 20; ++i) {
    PolarShape s = randomStar(rng, 360);
    CENTERSHAPE(s);
    const Boxing b = boxOf(s);
    EXPECT_NEAR(b.xmax + b.xmin, 0.0, 0.05);
    EXPECT_NEAR(b.ymax + b.ymin, 0.0, 0.05);
  }
}

TEST(Scale, WholeShapeToNewWidthAndHeight) {
  PolarShape s = circle(360, 20);
  SCALESHAPE(s, "X0", 40);
  expectNear(s, circle(360, 20), 1e-9);

  // A circle scaled to a width of 60 is the ellipse with half-axes 30 and 20.
  SCALESHAPE(s, "X0", 60);
  expectNear(s, ellipse(360, 30, 20), 0.02);
  SCALESHAPE(s, "Y0", 30);
  expectNear(s, ellipse(360, 30, 15), 0.02);

  // No radius comes out beyond 40 mm.
  PolarShape big = circle(360, 30);
  SCALESHAPE(big, "X0", 100);
  EXPECT_NEAR(big[0].radius, 40.0, 1e-9);
  for (const PolarPoint& p : big) EXPECT_LE(p.radius, 40.0);
}

TEST(Scale, HalfModesKeepOrMoveTheCentre) {
  struct Case {
    const char* mode;
    bool keep;
    CartesianPoint centre;  // boxing centre after scaling a circle of 20
    double width, height;
  };
  const Case cases[] = {
      {"X1", true, {0, 0}, 44, 40},  {"X1", false, {2, 0}, 44, 40},  {"X2", false, {-2, 0}, 44, 40},
      {"Y1", false, {0, 2}, 40, 44}, {"Y2", false, {0, -2}, 40, 44}, {"Y2", true, {0, 0}, 40, 44},
  };
  for (const Case& c : cases) {
    PolarShape s = circle(360, 20);
    SCALESHAPE(s, c.mode, 24, c.keep);
    const Boxing b = boxOf(s);
    EXPECT_NEAR(b.centre().x, c.centre.x, 0.05) << c.mode << c.keep;
    EXPECT_NEAR(b.centre().y, c.centre.y, 0.05) << c.mode << c.keep;
    EXPECT_NEAR(b.width(), c.width, 0.05) << c.mode << c.keep;
    EXPECT_NEAR(b.height(), c.height, 0.05) << c.mode << c.keep;
  }
}

TEST(Scale, NothingToDivideByLeavesTheShape) {
  const PolarShape leftOnly{{120, 5}, {180, 6}, {240, 5}};  // xmax stays 0
  struct Case {
    PolarShape in;
    const char* mode;
  };
  const Case cases[] = {
      {{}, "X0"},
      {circle(36, 0), "X0"},   // zero width
      {circle(36, 0), "Y0"},   // zero height
      {leftOnly, "X1"},        // zero right extreme
      {circle(36, 20), "x0"},  // unknown mode
      {circle(36, 20), "X3"},
  };
  for (const Case& c : cases) {
    PolarShape s = c.in;
    SCALESHAPE(s, c.mode, 30);
    EXPECT_EQ(s, c.in) << c.mode;
  }
}

TEST(Measures, ClosedFormShapes) {
  const double pi = std::numbers::pi;
  const PolarShape c20 = circle(360, 20);
  const Boxing b = boxOf(c20);
  EXPECT_DOUBLE_EQ(b.xmax, 20);
  EXPECT_DOUBLE_EQ(b.xmin, -20);
  EXPECT_NEAR(b.ymax, 20, 1e-12);
  EXPECT_NEAR(b.ymin, -20, 1e-12);
  EXPECT_NEAR(CALCCIRCUMFERENCE(c20), 2 * 360 * 20 * std::sin(pi / 360), 1e-9);
  EXPECT_LT(CALCCIRCUMFERENCE(c20), 2 * pi * 20);
  EXPECT_EQ(CALCDIAMETER(c20), 40);
  EXPECT_EQ(CALCDIAMETER(c20, 2), 44);
  EXPECT_EQ(GETMINRAD(c20), 20);
  EXPECT_EQ(GETMAXRAD(c20, -1), 19);

  // A square whose corners fall on sample angles: the polygon is its outline.
  PolarShape square;
  ASSERT_TRUE(RECTANGULAR(15, 15, 360, square));
  EXPECT_NEAR(CALCCIRCUMFERENCE(square), 120.0, 1e-9);
  EXPECT_NEAR(boxOf(square).width(), 30.0, 1e-9);
  EXPECT_NEAR(CALCDIAMETER(square), 2 * 15 * std::sqrt(2.0), 1e-9);

  const Boxing e = boxOf(ellipse(360, 25, 15));
  EXPECT_NEAR(e.width(), 50, 1e-9);
  EXPECT_NEAR(e.height(), 30, 1e-9);

  const Boxing o = boxOf(offsetCircle(360, 10, 3, -2));
  EXPECT_NEAR(o.xmax, 13, 1e-3);
  EXPECT_NEAR(o.xmin, -7, 1e-3);
  EXPECT_NEAR(o.ymax, 8, 1e-3);
  EXPECT_NEAR(o.ymin, -12, 1e-3);
}

TEST(Measures, EdgeCases) {
  // The start values: a shape wholly left of and below its centre reports 0 for xmax and ymax.
  const Boxing b = boxOf({{190, 10}, {260, 10}});
  EXPECT_EQ(b.xmax, 0);
  EXPECT_EQ(b.ymax, 0);
  EXPECT_NEAR(b.width(), 10 * std::cos(rad(10)), 1e-9);
  // Wholly right of it: xmin is the nearest x, not 0.
  EXPECT_EQ(boxOf({{0, 10}, {10, 12}}).xmin, 10);

  EXPECT_EQ(CALCCIRCUMFERENCE({}), 0);
  EXPECT_EQ(CALCCIRCUMFERENCE({{45, 3}}), 0);
  EXPECT_EQ(CALCDIAMETER({}, 5), 0);
  EXPECT_EQ(GETMINRAD({}), 0);
  EXPECT_EQ(GETMAXRAD({}, 5), 0);
  EXPECT_EQ(GETMINRAD(circle(4, 120)), 99);
  EXPECT_EQ(GETMAXRAD(circle(4, 3), -5), 0);
  EXPECT_EQ(CALCDIAMETER(circle(4, 3), -5), 0);
}
