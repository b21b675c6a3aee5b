#include "shape/tracer/DecodedShape.h"

#include "shape/geometry/ShapeMeasures.h"

namespace orv::shape::tracer {

double circumference(const geometry::PolarShape& shape) { return geometry::CALCCIRCUMFERENCE(shape); }

void measureSide(const geometry::PolarShape& shape, ShapeData& d, size_t side) {
  // One boxing gives both sizes: it turns every point into x and y.
  const geometry::Boxing box = shape.empty() ? geometry::Boxing{0, 0, 0, 0} : geometry::boxOf(shape);
  d[kBoxWidth][side] = box.width();
  d[kBoxHeight][side] = box.height();
  d[kCircumference][side] = circumference(shape);
}

ShapeData measuredData(const geometry::PolarShape& right, const geometry::PolarShape& left) {
  ShapeData d{};
  measureSide(right, d, 0);
  measureSide(left, d, 1);
  return d;
}

}  // namespace orv::shape::tracer
