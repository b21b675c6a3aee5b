/*
 * Measures a polar shape: its box, the length of its outline and its extreme radii. The box and
 * the length convert the points to Cartesian coordinates first, while the diameter and the radii
 * work directly on the polar values. Nothing is stored between calls and no shape is changed. The
 * functions bound by name turn an unreadable shape into an empty one, so it measures as zero.
 */
#include "shape/geometry/ShapeMeasures.h"

#include <algorithm>
#include <cmath>

#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/ShapeOperations.h"

namespace orv::shape::geometry {

using platform::equalsExact;
using platform::Value;

// Equals xmax - xmin only while the origin lies between the two: 25 and -24 give 49.
double Boxing::width() const { return std::fabs(xmax) + std::fabs(xmin); }
double Boxing::height() const { return std::fabs(ymax) + std::fabs(ymin); }
CartesianPoint Boxing::centre() const { return {(xmax + xmin) / 2, (ymax + ymin) / 2}; }

Boxing boxOf(const PolarShape& shape) {
  Boxing b;
  for (const PolarPoint& p : shape) {
    // Only the points count, which is enough for straight edges because their extremes lie at the
    // ends.
    const CartesianPoint c = toCartesian(p);
    b.xmax = std::max(c.x, b.xmax);
    b.xmin = std::min(c.x, b.xmin);
    b.ymax = std::max(c.y, b.ymax);
    b.ymin = std::min(c.y, b.ymin);
  }
  return b;
}

double CALCCIRCUMFERENCE(const PolarShape& shape) {
  if (shape.empty()) return 0.0;
  // Each point converted once: this runs on every shape of every order check.
  const CartesianPoint first = toCartesian(shape.front());
  CartesianPoint a = first;
  double sum = 0.0;
  for (size_t i = 1; i <= shape.size(); ++i) {
    // The step past the last point returns to the first and closes the outline. Four points of
    // radius 10 at right angles give 4 * 14.14 = 56.57, the length of the polygon and not of the
    // circle.
    const CartesianPoint b = i < shape.size() ? toCartesian(shape[i]) : first;
    sum += std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
    a = b;
  }
  return sum;
}

double CALCDIAMETER(const PolarShape& shape, double allowance) {
  double d = 0.0;
  // Twice the largest radius from the origin, not the distance between opposite points; the
  // allowance counts on both sides, so 30 with 0.5 gives 61.
  for (const PolarPoint& p : shape) d = std::max(d, 2 * (p.radius + allowance));
  return d;
}

double GETMINRAD(const PolarShape& shape, double allowance) {
  if (shape.empty()) return 0.0;
  // The starting value is also a ceiling: if every radius plus allowance exceeds 99, the result is
  // 99.
  double r = 99.0;
  for (const PolarPoint& p : shape) r = std::min(r, p.radius + allowance);
  return r;
}

double GETMAXRAD(const PolarShape& shape, double allowance) {
  // Starting at zero means that a negative allowance cannot push the result below zero.
  double r = 0.0;
  for (const PolarPoint& p : shape) r = std::max(r, p.radius + allowance);
  return r;
}

namespace {

// The measures by name: a shape of the wrong element types measures as empty.
PolarShape shapeOrEmpty(const Value& v) { return shapeFrom(v).value_or(PolarShape{}); }

Value BOX(const Value& shapeValue, const Value& modeValue) {
  const PolarShape shape = shapeOrEmpty(shapeValue);
  // A missing shape or mode gives the number 0, whereas an unknown mode ends in an empty Value
  // below.
  if (shape.empty() || modeValue.isEmpty()) return 0.0;
  const std::string_view mode = modeValue.text();
  const Boxing b = boxOf(shape);
  if (equalsExact(mode, "X")) return b.width();
  if (equalsExact(mode, "Y")) return b.height();
  if (equalsExact(mode, "XY")) return Value::newArray({b.width(), b.height()});
  // The maximum comes before the minimum in both pairs, x first: {{25, -24}, {20, -19}}.
  if (equalsExact(mode, "EX"))
    return Value::newArray({Value::newArray({b.xmax, b.xmin}), Value::newArray({b.ymax, b.ymin})});
  return Value();
}

}  // namespace

void registerShapeMeasureFunctions(platform::FunctionRegistry& r) {
  r.bind("BOX", &BOX, {"aShape", "cMode"});
  r.bind("CALCCIRCUMFERENCE", [](const Value& shape) { return CALCCIRCUMFERENCE(shapeOrEmpty(shape)); },
         {"aShape"});
  r.bind("CALCDIAMETER",
         [](const Value& shape, double allowance) { return CALCDIAMETER(shapeOrEmpty(shape), allowance); },
         {"aShape", {"nAllowance", 0.0}});
  r.bind("GETMINRAD",
         [](const Value& shape, double allowance) { return GETMINRAD(shapeOrEmpty(shape), allowance); },
         {"aShape", {"nAllowance", 0.0}});
  r.bind("GETMAXRAD",
         [](const Value& shape, double allowance) { return GETMAXRAD(shapeOrEmpty(shape), allowance); },
         {"aShape", {"nAllowance", 0.0}});
}

}  // namespace orv::shape::geometry
