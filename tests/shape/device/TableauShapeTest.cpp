// The digitiser window's shape arithmetic: pen pixels, the 360-degree
// outline, the rescale to an entered box, rotation, the holes that follow
// the edge and the four-digit text handed to the tracer thread.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shape/device/TableauShape.h"
#include "shape/geometry/ShapeMeasures.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/tracer/ShapeText.h"
#include "support/TempDir.h"

namespace orv::shape::device {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The outline of a circle of radius r about (cx, cy), sampled at whole degrees.
PolarShape circleAt(double r, double cx = 0, double cy = 0) {
  PolarShape s = emptyOutline();
  for (auto& p : s) {
    const double a = p.angle * kPi / 180;
    const double along = cx * std::cos(a) + cy * std::sin(a);
    const double across = cx * std::sin(a) - cy * std::cos(a);
    p.radius = along + std::sqrt(r * r - across * across);
  }
  return s;
}

TEST(TableauShape, PenPixelsBecomeMillimetresAndDegrees) {
  const PenPoint p = penPoint({148, 100}, {100, 100}, 4, 1.2);
  EXPECT_DOUBLE_EQ(p.x, 14.4);
  EXPECT_DOUBLE_EQ(p.y, 0);
  EXPECT_EQ(p.screenX, 158);                                         // 48 * 1.2 = 57.6 drawn 58 right
  EXPECT_DOUBLE_EQ(penPoint({100, 140}, {100, 100}, 4, 1.2).y, 10);  // y gets no horizontal factor

  const struct {
    double angle;
    int index;
  } degrees[] = {{359.5, 0}, {359.4, 359}, {0.49, 0}, {0.5, 1}, {360, 0}, {180.2, 180}};
  for (const auto& d : degrees) EXPECT_EQ(degreeIndex(d.angle), d.index) << d.angle;
}

TEST(TableauShape, CompletesTheGapsBetweenSamples) {
  PolarShape s = emptyOutline();
  s[10].radius = 20;
  s[20].radius = 30;
  completeOutline(s);
  for (int i = 0; i < 10; ++i) EXPECT_DOUBLE_EQ(s[i].radius, 20) << i;
  for (int i = 11; i < 20; ++i) EXPECT_DOUBLE_EQ(s[i].radius, 20 + (i - 10)) << i;
  EXPECT_DOUBLE_EQ(s[359].radius, 20);
  EXPECT_NEAR(s[21].radius, 30 - 10.0 / 339, 1e-9);
  EXPECT_NEAR(s[358].radius, 20 + 10.0 / 339, 1e-9);
  for (int i = 0; i < 360; ++i) EXPECT_DOUBLE_EQ(s[i].angle, i);

  PolarShape empty = emptyOutline();
  completeOutline(empty);
  EXPECT_EQ(empty, emptyOutline());
}

TEST(TableauShape, CentringMovesTheShapeWheneverAnOffsetIsNotZero) {
  const struct { double cx, cy; } cases[] = {{0, 3}, {-4, 0}, {2, 3}, {0, 0}};
  for (const auto& c : cases) {
    PolarShape s = circleAt(20, c.cx, c.cy);
    const CartesianPoint moved = centreOutline(s);
    EXPECT_NEAR(moved.x, c.cx, 0.01) << c.cx << "," << c.cy;
    EXPECT_NEAR(moved.y, c.cy, 0.01) << c.cx << "," << c.cy;
    ASSERT_EQ(s.size(), 360u);
    // The holes are placed with this offset: the shape must have made that move.
    const auto centre = geometry::boxOf(s).centre();
    EXPECT_NEAR(centre.x, 0, 0.05) << c.cx << "," << c.cy;
    EXPECT_NEAR(centre.y, 0, 0.05) << c.cx << "," << c.cy;
    for (const auto& p : s) EXPECT_NEAR(p.radius, 20, 0.05);
  }
}

TEST(TableauShape, SmoothingLevels) {
  PolarShape s = circleAt(25);
  EXPECT_TRUE(smoothOutline(s, {0, 0}));
  EXPECT_EQ(s, circleAt(25));
  EXPECT_TRUE(smoothOutline(s, {5, 5}));
  for (const auto& p : s) EXPECT_NEAR(p.radius, 25.25, 1e-9);
}

TEST(TableauShape, RescalesToTheEnteredBoxAtEverySmoothingLevel) {
  for (SmoothLevel level : {SmoothLevel{0, 0}, SmoothLevel{5, 5}, SmoothLevel{8, 10}, SmoothLevel{11, 15}}) {
    const auto scaled = scaleOutline(circleAt(25), 50, 40, level, 0, true, {});
    ASSERT_TRUE(scaled) << level.cutOff;
    EXPECT_NEAR(boxWidth(scaled->outline), 50, 0.05) << level.cutOff;
    EXPECT_NEAR(boxHeight(scaled->outline), 40, 0.05) << level.cutOff;
  }
  // Radii are capped at the tableau's 40 mm.
  const auto wide = scaleOutline(circleAt(25), 80, 40, {0, 0}, 0, true, {});
  ASSERT_TRUE(wide);
  for (const auto& p : wide->outline) EXPECT_LE(p.radius, kTableauMaxRadius);
}

TEST(TableauShape, RefusesARescaleWithoutExtent) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    PolarShape shape;
    double w, h;
  } cases[] = {
      {"no samples", emptyOutline(), 50, 40}, {"no points", {}, 50, 40},
      {"width 0", circleAt(25), 0, 40},       {"height 0", circleAt(25), 50, 0},
      {"NaN", circleAt(25), nan, 40},         {"negative", circleAt(25), -50, 40},
  };
  const std::vector<TableauHole> holes{{10, 0, 10, 0}};
  for (const auto& c : cases) EXPECT_FALSE(scaleOutline(c.shape, c.w, c.h, {5, 5}, 0, true, holes)) << c.what;
}

TEST(TableauShape, RotationTurnsInWholeDegreesWithinFifteen) {
  double rotation = 0, pending = 0;
  EXPECT_FALSE(turnRotation(rotation, pending, 0.4));
  EXPECT_FALSE(turnRotation(rotation, pending, 0.4));
  EXPECT_TRUE(turnRotation(rotation, pending, 0.4));
  EXPECT_DOUBLE_EQ(rotation, 1);
  EXPECT_NEAR(pending, 0.2, 1e-12);

  const struct {
    double start, delta, result;
  } cases[] = {{5, 358, 3}, {-5, -358, -3}, {10, 20, 15}, {-10, -20, -15}, {0, 1.5, 2}, {0, -1.5, -2}};
  for (const auto& c : cases) {
    double r = c.start, p = 0;
    EXPECT_TRUE(turnRotation(r, p, c.delta));
    EXPECT_DOUBLE_EQ(r, c.result) << c.start << " + " << c.delta;
  }
}

TEST(TableauShape, HolesMeasureTheirEdgeDistanceOnTheirOwnSide) {
  const PolarShape circle = circleAt(25);
  const struct {
    const char* what;
    double x, y;
    std::string_view side;
    const char* mark;
    double dist;
  } cases[] = {
      {"exactly at a point's height", 10, 0, "R", "N", -15},
      {"left of the centre", -20, 0, "R", "T", 5},
      {"measured for the left side first", -20, 0, "L", "N", 5},
      {"above the top point (k = 1)", 10, 30, "R", "N", 0},
      {"below the shape (k = 0)", 10, -30, "R", "N", 0},
  };
  for (const auto& c : cases) {
    std::vector<TableauHole> holes{{c.x, c.y, c.x, c.y}};
    measureHoles(circle, holes, c.side);
    EXPECT_EQ(holes[0].side, c.mark) << c.what;
    ASSERT_TRUE(holes[0].edgeDist) << c.what;
    EXPECT_NEAR(*holes[0].edgeDist, c.dist, 1e-6) << c.what;
  }
}

TEST(TableauShape, HolesFollowTheEdge) {
  std::vector<TableauHole> holes{{20, 0, 20, 0}, {-20, 0, -22, 3}, {10, 30, 10, 30}};
  measureHoles(circleAt(25), holes);
  moveHoles(circleAt(27), holes);
  EXPECT_NEAR(holes[0].startX, 22, 1e-6);
  EXPECT_NEAR(holes[1].startX, -22, 1e-6);
  EXPECT_NEAR(holes[1].endX, -24, 1e-6);  // a slot keeps its length
  EXPECT_DOUBLE_EQ(holes[1].endY, 3);
  // No edge was found at its height before: the move puts it onto the edge.
  holes[2].startY = holes[2].endY = 0;
  moveHoles(circleAt(27), holes);
  EXPECT_NEAR(holes[2].startX, 27, 1e-6);

  std::vector<TableauHole> turned{{10, 0, 10, 0}};
  rotateHoles(turned, 10);
  EXPECT_NEAR(turned[0].startX, 9.848, 1e-3);
  EXPECT_NEAR(turned[0].startY, 1.736, 1e-3);
}

TEST(TableauShape, FourDigitText) {
  test::TempDir dir;
  test::ScopedCwd cwd(dir.path());
  const struct {
    double radius;
    const char* text;
  } cases[] = {{23.456, "2346"}, {45.1, "4510"}, {0.004, "0000"}, {0.005, "0001"}, {99.99, "9999"}};
  for (const auto& c : cases) EXPECT_EQ(tableauDigits({{0, c.radius}}), c.text) << c.radius;
  EXPECT_FALSE(std::filesystem::exists(dir / "T2A.log"));
  EXPECT_EQ(tableauDigits({{0, 120}}), "9999");
  EXPECT_NE(dir.read("T2A.log").find("TBL"), std::string::npos);

  const auto text = tableauTracerText(circleAt(25), 360, false);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->size(), 1440u);
  EXPECT_EQ(text->substr(0, 4), "2500");
  // A resample that cannot give the points hands nothing over.
  EXPECT_FALSE(tableauTracerText({}, 360, false));
  EXPECT_FALSE(tableauTracerText(PolarShape(100), 360, false));
}

TEST(TableauShape, ALeftShapeIsWrittenAsItsMirror) {
  PolarShape drawn = emptyOutline();
  for (auto& p : drawn) p.radius = 20 + 5 * std::cos(p.angle * kPi / 180);  // wider to the right
  const auto text = tableauTracerText(drawn, 360, true);
  ASSERT_TRUE(text);
  const auto decoded = tracer::decodeTableau(*text, "B");
  ASSERT_TRUE(decoded && decoded->right && decoded->left);
  ASSERT_EQ(decoded->right->size(), 360u);
  EXPECT_NEAR((*decoded->right)[0].radius, 15, 0.01);
  EXPECT_NEAR((*decoded->right)[180].radius, 25, 0.01);
  for (const auto& p : *decoded->left) {
    const int i = degreeIndex(p.angle);
    EXPECT_NEAR(p.radius, drawn[i].radius, 0.01) << p.angle;
  }
}

}  // namespace
}  // namespace orv::shape::device
