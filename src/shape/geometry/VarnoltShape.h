#pragma once
// The 36-point shape of the Varnolt interfaces: for each 10-degree sector of
// a shape resampled to 3600 points, the sector's outermost point.
#include <array>
#include <optional>
#include <string_view>

#include "shape/geometry/PolarShape.h"

namespace orv::shape::geometry {

using VarnoltShape = std::array<std::optional<PolarPoint>, 36>;

// `resampled` is the side's trace at 3600 equal angle steps, the left side
// given as traced: side "R" keeps it, any other side mirrors it about the y
// axis first. The running maximum restarts at radius 0 after every 100th
// point while the kept point stays until a larger radius is seen (ties keep
// the first). A sector the shape does not reach stays empty.
VarnoltShape varnoltShape(PolarShape resampled, std::string_view side = "R");

}  // namespace orv::shape::geometry
