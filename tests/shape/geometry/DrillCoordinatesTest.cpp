// Hole positions between the centre, box-edge and contour reference systems,
// and edge distances, on shapes whose contour is known.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shape/geometry/DrillCoordinates.h"
#include "shape/geometry/ShapeMeasures.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/geometry/Shapes.h"

using namespace orv::shape::geometry;
using namespace orv::shape::geometry::test;

namespace {

HolePosition at(double x, double y) { return {x, y, x, y, ""}; }

}  // namespace

TEST(DrillCoordinates, BoxSystemRoundTripsAndMarkers) {
  const PolarShape shape = ellipse(360, 25, 15);  // box x -25..25, y -15..15
  struct Case {
    const char* side;
    double x;
    const char* marker;
    double boxX;
  };
  const Case cases[] = {
      {"R", 10, "N", 15},  {"R", -10, "T", 15}, {"L", 10, "T", 15},
      {"L", -10, "N", 15}, {"R", 0, "N", 25},   {"L", 0, "N", 25},
  };
  for (const Case& c : cases) {
    const HolePosition inBox = DRH_TransformCoordinates(shape, at(c.x, 4), c.side, "CC", "BC");
    EXPECT_EQ(inBox.marker, c.marker) << c.side << c.x;
    EXPECT_NEAR(inBox.startX, c.boxX, 1e-9) << c.side << c.x;
    const HolePosition back = DRH_TransformCoordinates(shape, inBox, c.side, "BC", "CC");
    EXPECT_NEAR(back.startX, c.x, 1e-9) << c.side << c.x;
    EXPECT_NEAR(back.endX, c.x, 1e-9) << c.side << c.x;
    EXPECT_NEAR(back.startY, 4, 1e-9);
  }
  // y from the bottom of the box.
  const HolePosition bottom = DRH_TransformCoordinates(shape, at(3, 5), "R", "BB", "CC");
  EXPECT_NEAR(bottom.startY, 5 - 15, 1e-9);
  EXPECT_NEAR(DRH_TransformCoordinates(shape, at(3, -10), "R", "CC", "CB").startY, 5, 1e-9);
}

TEST(DrillCoordinates, ContourSystemOnACircle) {
  const PolarShape c = circle(360, 20);
  // On a circle the contour at height y lies at sqrt(20² - y²).
  for (const char* side : {"R", "L"}) {
    for (const auto& [x, y] :
         std::vector<std::pair<double, double>>{{12, 5}, {-12, 5}, {3, -7.3}, {-15.5, 0.25}}) {
      const HolePosition h = DRH_TransformCoordinates(c, at(x, y), side, "CC", "HC");
      EXPECT_NEAR(h.startX, std::sqrt(400 - y * y) - std::fabs(x), 0.01) << side << x << "," << y;
      const HolePosition back = DRH_TransformCoordinates(c, h, side, "HC", "CC");
      EXPECT_NEAR(back.startX, x, 1e-9) << side << x << "," << y;
      EXPECT_NEAR(back.startY, y, 1e-9);
    }
  }
  // A slot keeps its length from the start distance.
  const HolePosition slot = DRH_TransformCoordinates(c, {10, 0, 13, 0, ""}, "R", "CC", "HC");
  EXPECT_NEAR(slot.startX, 10, 1e-9);
  EXPECT_NEAR(slot.endX, 7, 1e-9);
}

TEST(DrillCoordinates, EdgeDistance) {
  const ContourHalves halves = contourHalves(circle(360, 20));
  ASSERT_FALSE(halves.positive.empty());
  EXPECT_GT(halves.positive.front().y, halves.positive.back().y);  // top to bottom
  EXPECT_GT(halves.negative.front().y, halves.negative.back().y);
  // Both senses over one table: DRH_CalcEdgeDist (edge minus point, nothing
  // above the first point) and holeEdgeDistance (point minus edge, the first
  // point's distance above it).
  const double firstX = halves.positive.front().x;
  struct Case {
    CartesianPoint point;
    const std::vector<CartesianPoint>* half;
    double calc;
    double hole;
    double tolerance;
  };
  const std::vector<CartesianPoint> none;
  const Case cases[] = {
      {{5, 0}, &halves.positive, 15, -15, 1e-9},      // a contour point at that height
      {{-5, 12}, &halves.negative, -11, 11, 1e-3},    // a chord of the 360-gon
      {{0, 25}, &halves.positive, 0, -firstX, 1e-9},  // above the top
      {{0, -25}, &halves.positive, 0, 0, 0},          // below the bottom
      {{0, 0}, &none, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(DRH_CalcEdgeDist(c.point, *c.half), c.calc, c.tolerance) << c.point.x << "," << c.point.y;
    EXPECT_NEAR(holeEdgeDistance(c.point, *c.half), c.hole, c.tolerance) << c.point.x << "," << c.point.y;
  }
}

namespace {

orv::platform::Value hole(double x, double y, double endX, double endY) {
  using orv::platform::Value;
  return Value::newArray({Value(x), Value(y), Value(endX), Value(endY), Value(1.0), Value(0.0), Value(2.0)});
}
double num(const orv::platform::Array& holes, size_t i, size_t field) {
  return (*holes[i].array())[field - 1].number();
}
std::string tag(const orv::platform::Array& holes, size_t i) { return (*holes[i].array())[7].text(); }

}  // namespace

TEST(DrillCoordinates, HolesFollowTheEdge) {
  // A 25 mm circle meets y = 0 at x 25; its positive half stretched to 28.
  const PolarShape shape = circle(720, 25);
  PolarShape wide = shape;
  SCALESHAPE(wide, "X1", 28, false);
  ASSERT_NEAR(boxOf(wide).xmax, 28, 1e-6);

  orv::platform::Array right{hole(20, 0, 22, 0), hole(-20, 0, -22, 0), hole(20, -30, 21, -30)};
  Drh_EdgeDist(shape, right, "R");
  ASSERT_EQ(right[0].array()->size(), 9u);
  EXPECT_EQ(tag(right, 0), "N");
  EXPECT_NEAR(num(right, 0, 9), -5, 1e-9);
  EXPECT_EQ(tag(right, 1), "T");
  EXPECT_NEAR(num(right, 1, 9), 5, 1e-9);
  EXPECT_EQ(num(right, 2, 9), 0);  // below the whole half

  Drh_Move(wide, right, "R");
  EXPECT_NEAR(num(right, 0, 1), 23, 1e-6);
  EXPECT_NEAR(num(right, 0, 3), 25, 1e-6);
  EXPECT_NEAR(num(right, 0, 9), -5, 1e-9);   // the reference stays
  EXPECT_NEAR(num(right, 0, 2), 0, 0);       // no vertical move
  EXPECT_NEAR(num(right, 1, 1), -20, 1e-6);  // the other half did not change
  EXPECT_NEAR(num(right, 2, 1), 20, 1e-9);

  // The left side measures against the mirror image: its positive-x hole is
  // temporal and lies on the mirrored negative half, which is the stretched one.
  orv::platform::Array left{hole(-20, 0, -22, 0)};
  Drh_EdgeDist(shape, left, "L");
  EXPECT_EQ(tag(left, 0), "N");
  Drh_Move(wide, left, "L");
  EXPECT_NEAR(num(left, 0, 1), -23, 1e-6);

  // A tag once set stays, though a move carried the hole across 0; one
  // hole by number; empty lists and short records are left alone.
  orv::platform::Array crossed{hole(20, 0, 20, 0)};
  Drh_EdgeDist(shape, crossed, "R");
  (*crossed[0].array())[0] = orv::platform::Value(-1.0);
  Drh_EdgeDist(shape, crossed, "R", 1);
  EXPECT_EQ(tag(crossed, 0), "N");
  EXPECT_NEAR(num(crossed, 0, 9), -26, 1e-9);
  orv::platform::Array empty;
  Drh_EdgeDist(shape, empty, "R");
  Drh_Move(wide, empty);
  EXPECT_TRUE(empty.empty());
  orv::platform::Array shortOne{orv::platform::Value::newArray({orv::platform::Value(1.0)})};
  Drh_Move(wide, shortOne);
  EXPECT_EQ(shortOne[0].array()->size(), 1u);
}

TEST(DrillCoordinates, NothingToConvert) {
  const HolePosition h{4, 5, 6, 7, ""};
  struct Case {
    PolarShape shape;
    const char* from;
    const char* to;
  };
  const Case cases[] = {
      {circle(36, 20), "CC", "CC"},
      {circle(36, 20), "C", "BC"},
      {circle(36, 20), "", "BC"},
      {{}, "CC", "BC"},  // no box to measure from
      {{}, "HC", "CC"},
  };
  for (const Case& c : cases) EXPECT_EQ(DRH_TransformCoordinates(c.shape, h, "R", c.from, c.to), h) << c.from;
  // Centre to centre needs no shape: only the marker is set.
  EXPECT_EQ(DRH_TransformCoordinates({}, h, "R", "CC", "CX").marker, "N");
}
