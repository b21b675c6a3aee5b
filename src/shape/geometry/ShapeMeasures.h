#pragma once
// Measures of a polar shape: boxing, circumference, diameter, radii. None
// changes the shape.
#include <utility>

#include "shape/geometry/PolarShape.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::shape::geometry {

// No frame shape reaches farther out (mm): the digitiser, the shape tools
// and the scaling keep every shape within it.
constexpr double kMaxFrameRadius = 40.0;

// The extended boxing {{xmax, xmin}, {ymax, ymin}}. The extremes start at 0
// (maxima) and 1000 (minima), so for a shape wholly on one side of an axis
// the far extreme reads 0; callers rely on that.
struct Boxing {
  double xmax = 0.0;
  double xmin = 1000.0;
  double ymax = 0.0;
  double ymin = 1000.0;

  double width() const;   // |xmax| + |xmin|
  double height() const;  // |ymax| + |ymin|
  CartesianPoint centre() const;
};

// The boxing of a non-empty shape (an empty one keeps the start values).
Boxing boxOf(const PolarShape& shape);
// The closed polygon through the points; 0 for fewer than two points.
double CALCCIRCUMFERENCE(const PolarShape& shape);
// Largest 2 * (radius + allowance); 0 for an empty shape.
double CALCDIAMETER(const PolarShape& shape, double allowance = 0.0);
// Smallest radius + allowance, never above 99; 0 for an empty shape.
double GETMINRAD(const PolarShape& shape, double allowance = 0.0);
// Largest radius + allowance, never below 0; 0 for an empty shape.
double GETMAXRAD(const PolarShape& shape, double allowance = 0.0);

void registerShapeMeasureFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::shape::geometry
