/*
 * Measures decoded outlines side by side and checks that their radii are possible for a frame. The
 * measuring functions fill the first three rows of the shape values, and the check stops at the
 * first bad radius and logs it.
 */
#include "shape/tracer/DecodedShape.h"

#include <cstdio>

#include "shape/geometry/ShapeMeasures.h"
#include "shape/tracer/T2ALog.h"

namespace orv::shape::tracer {

double circumference(const geometry::PolarShape& shape) { return geometry::CALCCIRCUMFERENCE(shape); }

void measureSide(const geometry::PolarShape& shape, ShapeData& d, size_t side) {
  // One boxing gives both sizes: it turns every point into x and y.
  const geometry::Boxing box = shape.empty() ? geometry::Boxing{0, 0, 0, 0} : geometry::boxOf(shape);
  // An empty side uses a box of zeros, so its sizes are 0 without boxOf being called.
  d[kBoxWidth][side] = box.width();
  d[kBoxHeight][side] = box.height();
  d[kCircumference][side] = circumference(shape);
}

ShapeData measuredData(const geometry::PolarShape& right, const geometry::PolarShape& left) {
  // The braces set all values to 0; distance, curve and tilt stay that way.
  ShapeData d{};
  measureSide(right, d, 0);
  measureSide(left, d, 1);
  return d;
}

// NaN fails both comparisons and is refused too.
bool frameRadius(double radius) { return radius > 0 && radius <= geometry::kMaxFrameRadius; }

bool frameRadii(const DecodedShape& d, std::string_view family, bool zeroAllowed) {
  for (const auto& [side, name] : {std::pair{&d.right, "right"}, std::pair{&d.left, "left"}}) {
    // A side without a value is not checked, and an empty one passes.
    if (!*side) continue;
    for (const geometry::PolarPoint& p : **side) {
      if (frameRadius(p.radius) || (zeroAllowed && p.radius == 0)) continue;
      char what[120];
      // snprintf cuts the text to the buffer if needed.
      std::snprintf(what, sizeof what, "%s side, radius %.2f mm at %.2f degrees", name, p.radius, p.angle);
      writeT2ALog(": " + std::string(family) + ": ERROR: No frame shape (" + what + ")");
      return false;
    }
  }
  return true;
}

}  // namespace orv::shape::tracer
