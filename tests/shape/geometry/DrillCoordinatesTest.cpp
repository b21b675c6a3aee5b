// Hole positions between the centre, box-edge and contour reference systems,
// and edge distances, on shapes whose contour is known.
#include <gtest/gtest.h>

#include <cmath>

#include "shape/geometry/DrillCoordinates.h"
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
  EXPECT_NEAR(DRH_CalcEdgeDist({5, 0}, halves.positive), 15, 1e-9);
  EXPECT_NEAR(DRH_CalcEdgeDist({-5, 12}, halves.negative), -11, 1e-3);  // a chord of the 360-gon
  // Above the top or below the bottom of the half: no edge.
  EXPECT_EQ(DRH_CalcEdgeDist({0, 25}, halves.positive), 0);
  EXPECT_EQ(DRH_CalcEdgeDist({0, -25}, halves.positive), 0);
  EXPECT_EQ(DRH_CalcEdgeDist({0, 0}, {}), 0);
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
