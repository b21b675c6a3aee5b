// Convolution smoothing, crib outlines and the adaptation of a crib to a
// shape, against their geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "shape/geometry/Cribs.h"
#include "shape/geometry/ShapeAdaptation.h"
#include "shape/geometry/ShapeMeasures.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/geometry/Shapes.h"

using namespace orv::shape::geometry;
using namespace orv::shape::geometry::test;

TEST(Convolution, GainsOnAConstantInput) {
  const std::vector<double> in(100, 4.0);
  struct Case {
    double step, cutOff;
    long long n, order;
    bool hann;
    double middle;  // the output far from both ends
  };
  // With a constant input of 4 the expected middle is 4 times the sum of the weights, times the
  // step. The centre weighs 2 * cut-off, so with no neighbours 2 * 0.1 * 4 = 0.8 is left. In the
  // even orders the neighbours add 1 in all, which gives 4 * 1.2 = 4.8 at a cut-off of 0.1.
  const Case cases[] = {
      {1, 0, 10, 0, false, 4.0},          // every weight 0.5 / N
      {1, 0.015, 20, 0, true, 4 * 1.03},  // order 0: gain 1 + 2 * cut-off
      {0.5, 0.015, 20, 0, false, 4 * 1.03 * 0.5},
      {1, 0.1, 0, 0, false, 2 * 0.1 * 4},  // no neighbours
      {1, 0.1, 20, 1, true, 2 * 0.1 * 4},  // odd orders: neighbours cancel
      {1, 0.1, 20, 3, false, 2 * 0.1 * 4},
      {1, 0.1, 20, 2, false, 4 * 1.2},
  };
  for (const Case& c : cases) {
    std::vector<double> out(100, -1.0);
    ASSERT_TRUE(CONVOLUTION(c.step, c.cutOff, in, out, c.n, 100, c.order, c.hann));
    // The longest half-length in the table is 20, so all neighbours of index 50 lie inside the 100
    // values and neither end affects it.
    EXPECT_NEAR(out[50], c.middle, 1e-12) << c.order << " " << c.n;
  }
  // Missing neighbours count as 0: the first value gets one side only.
  std::vector<double> out(100);
  // Cut-off 0 removes the centre weight, so only the 10 neighbours to the right count: 10 * 0.05 *
  // 4 = 2, half of the 4 in the middle.
  ASSERT_TRUE(CONVOLUTION(1, 0, in, out, 10, 100, 0, false));
  EXPECT_NEAR(out[0], 2.0, 1e-12);
}

TEST(Convolution, RefusedArgumentsLeaveTheOutput) {
  const std::vector<double> in(50, 1.0);
  struct Case {
    const char* what;
    double step;
    long long n, count, order;
  };
  const Case cases[] = {
      {"order 4", 1, 10, 50, 4},
      {"order -1", 1, 10, 50, -1},
      {"half-length 402", 1, 402, 50, 0},
      {"negative half-length", 1, -1, 50, 0},
      {"count past the input", 1, 10, 51, 0},
      {"zero step", 0, 10, 50, 0},
  };
  for (const Case& c : cases) {
    // The output has 60 places against 50 inputs, so a count of 51 has to be refused because of
    // the input. The 9s reveal a value written before the refusal.
    std::vector<double> out(60, 9.0);
    EXPECT_FALSE(CONVOLUTION(c.step, 0.1, in, out, c.n, c.count, c.order, true)) << c.what;
    EXPECT_EQ(out, std::vector<double>(60, 9.0)) << c.what;
  }
  std::vector<double> out(50);
  // 401 is the longest half-length accepted, next to the refused 402. It may exceed the 50 values,
  // as missing neighbours count as 0.
  EXPECT_TRUE(CONVOLUTION(1, 0.1, in, out, 401, 50, 0, true));
}

TEST(Cribs, CircleOvalRectangle) {
  PolarShape c;
  ASSERT_TRUE(GENERATECRIBSHAPE("R", 25, 0, 25, 360, c));
  EXPECT_EQ(c, circle(360, 25));

  PolarShape o;
  ASSERT_TRUE(GENERATECRIBSHAPE("O", 30, 20, 25, 360, o));
  ASSERT_EQ(o.size(), 360u);
  EXPECT_EQ(o[90].angle, 90.0);
  for (const PolarPoint& p : o) {
    const CartesianPoint q = toCartesian(p);
    // 30 and 20 are half axes: a point of the ellipse satisfies (x / 30)² + (y / 20)² = 1 at every
    // angle, and the box below measures 60 by 40.
    EXPECT_NEAR(std::hypot(q.x / 30, q.y / 20), 1.0, 1e-3) << p.angle;
  }
  EXPECT_NEAR(boxOf(o).width(), 60, 1e-3);
  EXPECT_NEAR(boxOf(o).height(), 40, 1e-3);

  PolarShape r;
  ASSERT_TRUE(GENERATECRIBSHAPE("RT", 30, 20, 25, 360, r));
  EXPECT_EQ(r[0].radius, 30);
  // At 45° the ray meets the top side y = 20 at x = 20, before it could reach the side x = 30, so
  // the radius is 20 / sin 45° = 28.28.
  EXPECT_NEAR(r[45].radius, 20 / std::sin(rad(45)), 1e-9);
  EXPECT_EQ(r[90].radius, 20);
  for (const PolarPoint& p : r) {
    const CartesianPoint q = toCartesian(p);
    // On a rectangle's outline the larger of the two scaled distances is 1: one coordinate lies on
    // its side, the other stays within.
    EXPECT_NEAR(std::max(std::fabs(q.x) / 30, std::fabs(q.y) / 20), 1.0, 1e-9) << p.angle;
  }
}

TEST(Cribs, FlatsWithRoundedCorners) {
  PolarShape f;
  ASSERT_TRUE(FLAT(30, 20, 5, 360, f));
  EXPECT_EQ(f[0].radius, 30);
  EXPECT_EQ(f[90].radius, 20);
  EXPECT_EQ(f[180].radius, 30);
  // Corner circle of radius 5 at (e, 15), e = sqrt(25² - 15²) = 20; it
  // meets the circle towards atan(15 / 20) and the flat towards 45°.
  const double g = std::atan(15.0 / 20.0) * 180 / std::numbers::pi;
  for (const PolarPoint& p : f) {
    const CartesianPoint q = toCartesian(p);
    EXPECT_LE(std::fabs(q.y), 20 + 1e-9) << p.angle;
    EXPECT_LE(p.radius, 30 + 1e-9) << p.angle;
    const double ax = std::fabs(q.x), ay = std::fabs(q.y);
    // Absolute coordinates fold the four quadrants into one, so a single corner circle serves for
    // all four corners.
    const double folded = std::atan2(ay, ax) * 180 / std::numbers::pi;
    // With g about 36.87°, the points at 37° to 44° and their mirror images lie on the corner
    // arcs.
    if (folded > g && folded < 45) {
      EXPECT_NEAR(std::hypot(ax - 20, ay - 15), 5.0, 1e-9) << p.angle;
    }
  }
  EXPECT_NEAR(toCartesian(f[80]).y, 20.0, 1e-9);  // on the flat
  EXPECT_NEAR(f[10].radius, 30.0, 1e-9);          // on the circle

  // Without a corner radius the default 25 is above b and becomes b - 1.
  PolarShape generated, direct;
  ASSERT_TRUE(GENERATECRIBSHAPE("F", 30, 20, 25, 360, generated));
  // b - 1 is 20 - 1 = 19 here, so an explicit 19 has to give identical points.
  ASSERT_TRUE(FLAT(30, 20, 19, 360, direct));
  EXPECT_EQ(generated, direct);
}

TEST(Cribs, RefusalsAndBadArguments) {
  const PolarShape sentinel{{1, 1}};
  struct Case {
    const char* what;
    bool (*make)(PolarShape&);
    // False for the unknown type: the call still returns false, but leaves the output with the
    // requested number of points, 12 in the last row, instead of the old content.
    bool untouched;
  };
  const Case cases[] = {
      {"round oval", [](PolarShape& s) { return GENERATECRIBSHAPE("O", 30, 30, 25, 360, s); }, true},
      {"flat wider than high", [](PolarShape& s) { return GENERATECRIBSHAPE("F", 20, 25, 25, 360, s); },
       true},
      {"flat with a <= b called directly", [](PolarShape& s) { return FLAT(20, 25, 5, 360, s); }, true},
      {"oval without b", [](PolarShape& s) { return OVAL(20, 0, 360, s); }, true},
      {"rectangle without a", [](PolarShape& s) { return RECTANGULAR(0, 5, 360, s); }, true},
      {"no points", [](PolarShape& s) { return GENERATECRIBSHAPE("R", 20, 0, 25, 0, s); }, true},
      {"NaN size", [](PolarShape& s) { return GENERATECRIBSHAPE("R", NAN, 0, 25, 360, s); }, true},
      {"unknown type resizes", [](PolarShape& s) { return GENERATECRIBSHAPE("rt", 30, 20, 25, 12, s); },
       false},
  };
  for (const Case& c : cases) {
    PolarShape s = sentinel;
    EXPECT_FALSE(c.make(s)) << c.what;
    if (c.untouched) {
      EXPECT_EQ(s, sentinel) << c.what;
    } else {
      EXPECT_EQ(s.size(), 12u) << c.what;
    }
  }
}

namespace {

// Radius 10 everywhere but at the axes: a box from -21.3 to 20.0 across and
// -15.2 to 14.0 up.
PolarShape boxedShape() {
  PolarShape s = circle(360, 10);
  // With 360 points the index equals the angle in degrees, so these four are the right, top, left
  // and bottom ends of the axes.
  s[0].radius = 20.0;
  s[90].radius = 14.0;
  s[180].radius = 21.3;
  s[270].radius = 15.2;
  return s;
}

}  // namespace

TEST(Adapt, SmallestCribByKind) {
  struct Case {
    const char* kind;
    PolarShape shape;
    double w, h;
    PolarShape crib;
  };
  PolarShape oval;
  ASSERT_TRUE(OVAL(25.5, 24, 360, oval));
  // Point 1 sticks out by 1.2 mm; its index, not its angle, says where to grow.
  PolarShape sticking = circle(360, 10);
  sticking[0] = {45, 25.2};
  // The returned sizes are full width and height, and the crib takes half of them: 51 by 48 is
  // OVAL(25.5, 24). An oval needs unequal axes, so it cannot stay at 48 by 48 as the circle does
  // for the same shape. In the last row radius 25.2 at index 0 exceeds 24; only the width grows,
  // and the circle takes 51 / 2 = 25.5.
  const Case cases[] = {
      {"R", boxedShape(), 48, 48, circle(360, 24)},
      {"O", boxedShape(), 51, 48, oval},
      {"R", sticking, 51, 48, circle(360, 25.5)},
  };
  for (const Case& c : cases) {
    PolarShape crib;
    const auto [w, h] = ADAPTSHAPE(c.kind, c.shape, 48, 10, crib);
    EXPECT_EQ(w, c.w) << c.kind;
    EXPECT_EQ(h, c.h) << c.kind;
    EXPECT_EQ(crib, c.crib) << c.kind;
  }
  // Nothing to fit or no such kind: {0, 0}, the crib argument as it was.
  for (const auto& [kind, shape] : std::vector<std::pair<const char*, PolarShape>>{
           {"RT", boxedShape()}, {"r", boxedShape()}, {"O", {}}}) {
    // RT is a type that GENERATECRIBSHAPE draws but ADAPTSHAPE does not fit, and the kind is
    // case-sensitive.
    PolarShape crib{{3, 3}};
    EXPECT_EQ(ADAPTSHAPE(kind, shape, 48, 10, crib), (std::pair<double, double>{0, 0})) << kind;
    EXPECT_EQ(crib, (PolarShape{{3, 3}})) << kind;
  }
}

TEST(Adapt, TheCribHoldsEveryRandomShape) {
  std::mt19937 rng(31);
  for (const char* kind : {"R", "O", "F"}) {
    for (int i = 0; i < 15; ++i) {
      PolarShape s = randomStar(rng, 360);
      SCALESHAPE(s, "X0", boxOf(s).width() * 1.4);  // wider than high, as frames are
      PolarShape crib;
      const auto [w, h] = ADAPTSHAPE(kind, s, 40, 10, crib);
      // A width of 0 is the result for a refusal, after which the checks below would have no crib
      // to look at.
      ASSERT_GT(w, 0) << kind;
      EXPECT_EQ(w, std::floor(w)) << kind;
      ASSERT_EQ(crib.size(), s.size());
      // Both outlines have the same number of points, so equal indexes stand for equal directions,
      // and the crib must reach at least as far out in each.
      for (size_t k = 0; k < s.size(); ++k) EXPECT_LE(s[k].radius, crib[k].radius + 1e-9) << kind << " " << k;
    }
  }
}

TEST(Adapt, ReferencePoint) {
  struct Case {
    const char* reference;
    const char* lensType;
    CartesianPoint expected;
  };
  // Calling the points A (1, 2), B (3, 4) and C (10, 20): BC with EV or no lens type is C - B =
  // (7, 16). The BI and TR rows add A to that, (8, 18). FC with EV keeps x at 10 and takes only 4
  // from y, (10, 16).
  const Case cases[] = {
      {"FC", "EV", {10, 16}}, {"FCX", "EV", {10, 16}}, {"FC", "BI", {8, 18}},
      {"BC", "TR", {8, 18}},  {"BC", "EV", {7, 16}},   {"BC", "", {7, 16}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GETSBREFERENCE(c.reference, c.lensType, {1, 2}, {3, 4}, {10, 20}), c.expected)
        << c.reference << " " << c.lensType;
}
