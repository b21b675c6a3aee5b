#pragma once
// The smallest crib, in whole millimetres, that holds a frame shape
// (ADAPTSHAPE), and a reference point from three points (GETSBREFERENCE).
#include <string_view>
#include <utility>

#include "shape/geometry/PolarShape.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::shape::geometry {

// Kind "R", "O" or "F". Returns {width, height} of the crib and leaves its
// outline in `crib`; {0, 0} when no crib could be made. An empty shape or
// another kind leaves `crib` untouched. The shape must be in the normal form:
// crib and shape are compared point by point.
std::pair<double, double> ADAPTSHAPE(std::string_view kind, const PolarShape& shape, double minSize,
                                     double largestDifference, PolarShape& crib, double cornerRadius = 25.0,
                                     double leastExcess = 1.0);

CartesianPoint GETSBREFERENCE(std::string_view referenceKind, std::string_view lensType, CartesianPoint p,
                              CartesianPoint q, CartesianPoint s);

void registerShapeAdaptationFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::shape::geometry
