// Resampling polar shapes: counts up, down and equal, the wrap across
// 0°/360°, and every status.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "shape/geometry/ShapeInterpolation.h"
#include "shape/geometry/Shapes.h"

using namespace orv::shape::geometry;
using namespace orv::shape::geometry::test;

namespace {

// True for an empty shape as well, so a test that expects points has to check the size besides.
bool allFinite(const PolarShape& s) {
  for (const PolarPoint& p : s)
    if (!std::isfinite(p.angle) || !std::isfinite(p.radius)) return false;
  return true;
}

}  // namespace

// Going up from 36 to 360 points puts nine new points between neighbours. An ellipse is used
// because its radius changes from point to point, so a wrong neighbour would show.
TEST(Interpolation, AddingPointsRoundsToHundredths) {
  const PolarShape in = ellipse(36, 30, 20);
  PolarShape out;
  ASSERT_EQ(Interpolation(36, 360, in, out), kResampled);
  ASSERT_EQ(out.size(), 360u);
  for (int i = 0; i < 360; ++i) {
    EXPECT_DOUBLE_EQ(out[i].angle, i);
    // A radius that equals its own rounding to two decimals has been rounded already.
    EXPECT_DOUBLE_EQ(out[i].radius, std::round(out[i].radius * 100) / 100);
  }
  // Every tenth point is an input point; between them the straight line.
  EXPECT_DOUBLE_EQ(out[10].radius, std::round(in[1].radius * 100) / 100);
  // 15° lies midway between the input points at 10° and 20°. The tolerance of 0.005 is the most
  // that rounding to hundredths can shift a value.
  EXPECT_NEAR(out[15].radius, (in[1].radius + in[2].radius) / 2, 0.005);
  // The last segment runs back to the first point at 360°.
  EXPECT_NEAR(out[355].radius, (in[35].radius + in[0].radius) / 2, 0.005);
}

TEST(Interpolation, RemovingPointsKeepsRadiiUnrounded) {
  const PolarShape in = ellipse(360, 30, 20);
  PolarShape out;
  ASSERT_EQ(Interpolation(360, 36, in, out), kResampled);
  ASSERT_EQ(out.size(), 36u);
  for (int i = 0; i < 36; ++i) {
    EXPECT_NEAR(out[i].angle, 10.0 * i, 1e-9);
    // The step of 10° meets every tenth input point exactly, so the radius must come through
    // unchanged.
    EXPECT_DOUBLE_EQ(out[i].radius, in[10 * i].radius);
  }
  // 360 -> 7: steps that fall between input points are interpolated.
  ASSERT_EQ(Interpolation(360, 7, in, out), kResampled);
  // The third step lies at 154.2857°. With one input point per degree the whole part, 154, is also
  // the index of the point below it, and 0.2857 is the share of the way to the next.
  const double a = 360.0 / 7 * 3;
  const auto lo = static_cast<size_t>(a);
  EXPECT_NEAR(out[3].radius,
              in[lo].radius + (in[lo + 1].radius - in[lo].radius) * (a - static_cast<double>(lo)), 1e-9);
}

// The pairs cover adding, removing and equal counts, with ratios that do not divide evenly. A
// radius of 21.5 has a single decimal, so the rounding done while adding cannot move it and the
// tight tolerance holds.
TEST(Interpolation, CircleStaysACircle) {
  for (const auto& [from, to] : std::vector<std::pair<int, int>>{
           {36, 360}, {360, 3600}, {4800, 360}, {360, 7}, {100, 100}, {7, 100}}) {
    PolarShape out;
    ASSERT_EQ(Interpolation(from, to, circle(from, 21.5), out), kResampled) << from << "->" << to;
    ASSERT_EQ(out.size(), static_cast<size_t>(to));
    for (const PolarPoint& p : out) EXPECT_NEAR(p.radius, 21.5, 1e-9) << from << "->" << to;
  }
}

TEST(Interpolation, SameGridIsAnExactCopy) {
  std::mt19937 rng(5);
  const PolarShape star = randomStar(rng, 360);
  // The leftover point must be gone afterwards: the output is replaced, not appended to.
  PolarShape out{{1, 1}};
  ASSERT_EQ(Interpolation(360, 360, star, out), kResampled);
  EXPECT_EQ(out, star);
}

TEST(Interpolation, ValueAtZeroFromTheLineAcrossTheWrap) {
  // First point at 45°, last at 315°: r(0) = 40 + 45 / 90 * (10 - 40) = 25.
  const PolarShape in{{45, 10}, {135, 20}, {225, 30}, {315, 40}};
  struct Case {
    int wanted;
    std::vector<double> radii;
  };
  // With 8 points 90° falls midway between 45° and 135°, giving 15. With 4 points the count is
  // equal, yet the input cannot simply be copied, because its points lie at 45°, 135° and so on
  // instead of on the grid from 0°.
  const Case cases[] = {
      {8, {25, 10, 15, 20, 25, 30, 35, 40}},  // adding
      {4, {25, 15, 25, 35}},                  // same count, uneven start
      {2, {25, 25}},                          // removing
  };
  for (const Case& c : cases) {
    PolarShape out;
    ASSERT_EQ(Interpolation(4, c.wanted, in, out), kResampled) << c.wanted;
    ASSERT_EQ(out.size(), c.radii.size());
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_NEAR(out[i].angle, 360.0 / c.wanted * i, 1e-9);
      EXPECT_NEAR(out[i].radius, c.radii[i], 1e-9) << c.wanted << " point " << i;
    }
  }
  // A last point at 360 closes the contour with its own radius.
  PolarShape out;
  // No line across the wrap is needed here: the point at 360° is the one at 0°, so the result
  // starts with 30.
  ASSERT_EQ(Interpolation(3, 2, {{90, 10}, {180, 20}, {360, 30}}, out), kResampled);
  EXPECT_EQ(out, (PolarShape{{0, 30}, {180, 20}}));
}

TEST(Interpolation, Statuses) {
  const PolarShape sentinel{{7, 7}};
  struct Case {
    const char* what;
    long long count, wanted;
    PolarShape in;
    const char* mode;
    int status;
    bool untouched;
  };
  // Bad counts are refused before the output is touched, so it keeps its old point. A wrong mode
  // or a failure on the way leaves it empty. In the zero radius row the line from 10 to -10 gives
  // 10 - 20 * 90 / 180 = 0 at 90°. In the last row steps of 90° up to 720° would give more than
  // the four points wanted.
  const Case cases[] = {
      {"empty input", 0, 10, {}, "C", kBadInput, true},
      {"count differs", 3, 10, circle(4, 10), "C", kBadInput, true},
      {"no wanted points", 4, 0, circle(4, 10), "C", kBadInput, true},
      {"absurd wanted count", 4, 1'000'000'000, circle(4, 10), "C", kBadInput, true},
      {"other mode", 4, 10, circle(4, 10), "X", kBadInput, false},
      {"mode in lower case", 4, 10, circle(4, 10), "c", kBadInput, false},
      {"zero radius made while adding", 2, 8, {{0, 10}, {180, -10}}, "C", kNoRadius, false},
      {"angles run past a full turn", 2, 4, {{0, 10}, {720, 10}}, "C", kTooManyPoints, false},
  };
  for (const Case& c : cases) {
    PolarShape out = sentinel;
    EXPECT_EQ(Interpolation(c.count, c.wanted, c.in, out, c.mode), c.status) << c.what;
    if (c.untouched) {
      EXPECT_EQ(out, sentinel) << c.what;
    } else if (c.status != kResampled) {
      EXPECT_TRUE(out.empty()) << c.what;
    }
  }
}

TEST(Interpolation, DuplicateAnglesNeverMakeNaN) {
  // Two points at one angle: a zero-width segment is skipped, not divided by.
  const PolarShape dup{{0, 10}, {90, 12}, {90, 14}, {180, 10}, {270, 10}};
  // Equal, higher and lower counts, so that the double angle is met when copying, adding and
  // removing points.
  for (int wanted : {5, 36, 3}) {
    PolarShape out;
    ASSERT_EQ(Interpolation(5, wanted, dup, out), kResampled) << wanted;
    EXPECT_EQ(out.size(), static_cast<size_t>(wanted));
    EXPECT_TRUE(allFinite(out)) << wanted;
  }
  PolarShape out;
  ASSERT_EQ(Interpolation(5, 36, dup, out), kResampled);
  EXPECT_DOUBLE_EQ(out[9].radius, 12);      // the segment walked after the skipped one
  EXPECT_DOUBLE_EQ(out[10].radius, 13.56);  // 14 - 4 / 90 * 10

  // Whatever comes in, nothing but finite radii goes out.
  std::mt19937 rng(17);
  // Angles may lie below 0° and beyond 360°, and radii may be zero or negative. The fixed seed
  // makes a failure repeatable.
  std::uniform_real_distribution<double> angle(-30.0, 400.0), radius(-5.0, 40.0);
  std::uniform_int_distribution<int> count(1, 12), wanted(1, 40);
  for (int i = 0; i < 300; ++i) {
    PolarShape in(count(rng));
    // Rounding to multiples of 30° makes double angles likely, and the points are left unsorted.
    for (PolarPoint& p : in) p = {std::round(angle(rng) / 30) * 30, radius(rng)};
    PolarShape o;
    // Either outcome is accepted for such input; what must hold is that a failure leaves no
    // partial points behind.
    const int status = Interpolation(static_cast<long long>(in.size()), wanted(rng), in, o);
    EXPECT_TRUE(allFinite(o));
    if (status != kResampled) {
      EXPECT_TRUE(o.empty());
    }
  }
}

TEST(Interpolation, UpAndDownAgainOnRandomStars) {
  std::mt19937 rng(23);
  for (int i = 0; i < 10; ++i) {
    const PolarShape star = randomStar(rng, 360);
    PolarShape fine, back;
    ASSERT_EQ(Interpolation(360, 3600, star, fine), kResampled);
    ASSERT_EQ(Interpolation(3600, 360, fine, back), kResampled);
    ASSERT_EQ(back.size(), 360u);
    // Adding rounds each radius to hundredths, an error of up to 0.005. Coming back picks every
    // tenth point without rounding again, so the error does not grow; 1e-9 allows for floating
    // point.
    for (size_t k = 0; k < 360; ++k) EXPECT_NEAR(back[k].radius, star[k].radius, 0.005 + 1e-9);
  }
}
