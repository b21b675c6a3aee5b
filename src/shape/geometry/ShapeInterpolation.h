#pragma once
// Resampling a polar shape to n points at equal angle steps from 0 degrees
// (Interpolation): radii interpolated in polar terms, straight along the
// angle between the two neighbouring input points.
#include <string_view>

#include "shape/geometry/PolarShape.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::shape::geometry {

// Statuses of Interpolation; every one but kResampled is a failure.
enum InterpolationStatus : int {
  kResampled = 0,
  kBadInput = -1,  // empty input, wrong count, bad wanted count, mode not "C"
  kNoRadius = -2,  // a radius could not be made (or would not be positive)
  kTooManyPoints = -3,
};

// Resamples `input` (its point count must be `count`) to `wanted` points into
// `output`. Output untouched for an empty input or a wrong count or wanted
// count; emptied for another mode and for every negative status. The input is
// never changed. No NaN or infinite radius is ever put into `output`.
int Interpolation(long long count, long long wanted, const PolarShape& input, PolarShape& output,
                  std::string_view mode = "C");

void registerInterpolationFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::shape::geometry
