#pragma once
// Cribs written as a radius text: one four-digit field per point, the radius
// in hundredths of a millimetre with leading zeros (25.4 mm gives "2540").
#include <functional>
#include <string>
#include <string_view>

#include "shape/geometry/PolarShape.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::shape::geometry {

// The fields of the radii in order. A radius beyond 99.99 mm is written as
// 9999 and a negative one as 0000: a field never widens the text.
std::string cribRadiusText(const PolarShape& shape);

// Cuts the contour flat at the bottom by at most maxCut, so that the inner
// contour's lowest point (or half the diameter, when larger) stays 1 mm
// covered; resampled to equal angle steps into `contour`. Empty text when
// the resampling fails (an empty contour among others).
std::string degradedCrib(PolarShape& contour, double maxCut, const PolarShape& inner, double diameter);

struct UnroundCribLimits {
  double minDiameter = 48.0;  // no radius below its half
  double margin = 1.2;        // kept outside the frame shape
  double cribDiameter = 0.0;  // no radius above its half
  double minEdge = 0.0;       // edge thickness to reach
};

// Edge thickness at a point of the crib; -1000 or less is failure.
using EdgeThickness = std::function<double(const PolarPoint&)>;
// Called with every point whose radius was settled, to pass it on.
using PointSettled = std::function<void(const PolarPoint&)>;

// Shrinks the crib point by point (0.1 mm steps, at most 200) until the edge
// reaches the minimum thickness, smooths it at its own box size, and clamps
// it between the frame shape plus margin, half the crib diameter and half
// the minimum diameter. Both shapes are resampled to 360 points; `crib`
// holds the result. Empty text on a failed resampling or thickness.
std::string unroundCrib(PolarShape& crib, const PolarShape& frame, const UnroundCribLimits& limits,
                        const EdgeThickness& thickness, const PointSettled& settled);

// GENERATEDEGRADEDCRIB and GenerateUnroundCrib by name; the thickness is
// LTHICK, called by name.
void registerCribTextFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::shape::geometry
