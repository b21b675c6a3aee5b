#include "shape/tracer/DecodedShape.h"

#include "shape/geometry/ShapeMeasures.h"

namespace orv::shape::tracer {

double boxWidth(const geometry::PolarShape& shape) {
  return shape.empty() ? 0.0 : geometry::boxOf(shape).width();
}

double boxHeight(const geometry::PolarShape& shape) {
  return shape.empty() ? 0.0 : geometry::boxOf(shape).height();
}

double circumference(const geometry::PolarShape& shape) { return geometry::CALCCIRCUMFERENCE(shape); }

ShapeData measuredData(const geometry::PolarShape& right, const geometry::PolarShape& left) {
  ShapeData d{};
  d[kBoxWidth] = {boxWidth(right), boxWidth(left)};
  d[kBoxHeight] = {boxHeight(right), boxHeight(left)};
  d[kCircumference] = {circumference(right), circumference(left)};
  return d;
}

}  // namespace orv::shape::tracer
