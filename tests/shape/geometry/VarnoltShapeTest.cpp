#include <gtest/gtest.h>

#include "shape/geometry/VarnoltShape.h"

using namespace orv::shape::geometry;

namespace {

PolarShape circle(std::size_t n, double radius) {
  PolarShape s;
  for (std::size_t i = 0; i < n; ++i) s.push_back({360.0 * i / n, radius});
  return s;
}

}  // namespace

TEST(VarnoltShape, OutermostPointOfEachSector) {
  // A circle keeps the first point of every sector.
  const VarnoltShape round = varnoltShape(circle(3600, 25.0));
  for (std::size_t k = 0; k < 36; ++k) {
    ASSERT_TRUE(round[k]) << k;
    EXPECT_DOUBLE_EQ(round[k]->angle, 10.0 * k);
  }
  PolarShape bump = circle(3600, 25.0);
  bump[150].radius = 26.0;
  bump[3599].radius = 27.0;
  const VarnoltShape out = varnoltShape(bump);
  EXPECT_EQ(*out[1], (PolarPoint{15.0, 26.0}));
  EXPECT_EQ(*out[35], (PolarPoint{359.9, 27.0}));
  // The left side is mirrored about the y axis first: 15 degrees lands at 165.
  const VarnoltShape left = varnoltShape(bump, "L");
  bool found = false;
  for (const auto& p : left) found = found || (p && p->radius == 26.0 && std::abs(p->angle - 165.0) < 1e-9);
  EXPECT_TRUE(found);
  // Points the shape does not reach stay empty.
  const VarnoltShape part = varnoltShape(circle(250, 25.0));
  EXPECT_TRUE(part[0] && part[1]);
  EXPECT_FALSE(part[2]);
  EXPECT_FALSE(varnoltShape({})[0]);
}
