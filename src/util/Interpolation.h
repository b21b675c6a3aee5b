#pragma once
// Linear interpolation between two table points and bilinear between four.
// A point is {first coordinate, second coordinate, first value, second value};
// the target's two values are written in place, its coordinates are kept.
#include <array>
#include <string_view>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv {

using InterpolationPoint = std::array<double, 4>;

// Along the second coordinate when a and b share the first, else along the
// first; targets outside the two points are extrapolated. The mode takes no
// part in the result.
bool VQ_2POINTINTERPOLATION(std::string_view mode, const InterpolationPoint& a, const InterpolationPoint& b,
                            InterpolationPoint& target);

// a and b share one first coordinate, c and d another (the corners of a cell).
bool VQ_4POINTINTERPOLATION(std::string_view mode, const InterpolationPoint& a, const InterpolationPoint& b,
                            const InterpolationPoint& c, const InterpolationPoint& d,
                            InterpolationPoint& target);

// Registers the functions above by name.
void registerInterpolationFunctions(platform::FunctionRegistry& registry);

}  // namespace orv
