#pragma once
// Convolution smoothing of equally spaced values, and crib shapes: the
// outlines (circle, oval, circle with two flats, rectangle) to which a blank
// is cut down before edging.
#include <string_view>
#include <vector>

#include "shape/geometry/PolarShape.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::shape::geometry {

// The most weights a kernel may use.
constexpr long long kMaxKernelHalfLength = 401;

// Filters input[0..count) into output[0..count) with a windowed sinc
// low-pass kernel (order 0) or its first three derivatives (orders 1 to 3);
// window 0 is none, anything else Hann. Neighbours outside the sequence
// count as 0: a closed contour is passed three times in a row and the middle
// third kept.
//
// Order 0 has the gain 1 + 2 * cut-off on a constant input (the one-sided
// weights are normalised to 0.5 beside a centre weight of 2 * cut-off). That
// is how the filter is defined; the unround crib divides the result by that
// gain, the digitiser window keeps it (a circle of 25 smoothed at the small
// level becomes 25.25, as its users know it).
//
// Refused (false, output unchanged): an order outside 0 to 3, a half-length
// outside 0 to 401, a count beyond either sequence, a zero or non-finite
// step or cut-off.
bool CONVOLUTION(double step, double cutOff, const std::vector<double>& input, std::vector<double>& output,
                 long long halfLength, long long count, long long order, bool hannWindow);

// Type "R", "O", "F" or "RT"; a, b, c as each kind reads them (radius,
// half-axes, flats, corner radius). An oval with a == b and a flat with
// a <= b are refused with `result` untouched; so is a count outside 1 to
// kMaxShapePoints. An unknown type gives false after `result` was resized to
// count points.
bool GENERATECRIBSHAPE(std::string_view type, double a, double b, double c, long long count,
                       PolarShape& result);
bool OVAL(double a, double b, long long count, PolarShape& result);
// Refused (false, result untouched) when a <= b with a corner to round:
// the corner circle would have no real centre.
bool FLAT(double a, double b, double c, long long count, PolarShape& result);
bool RECTANGULAR(double a, double b, long long count, PolarShape& result);

void registerCribFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::shape::geometry
