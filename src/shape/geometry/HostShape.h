#pragma once
// A frame shape as the shape text of a host system ("HFF", "FRK", "FRM",
// "FRO"), and the 36-point shape of the Varnolt interfaces from a tracer
// converter.
#include <string>
#include <string_view>

#include "shape/geometry/PolarShape.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::shape::geometry {

struct HostShapeFields {
  std::string side = "R";  // "L" or any other (right)
  std::string label;       // head of the FRK and FRM headers
  std::string lensType;    // FRK lens-type line
  CartesianPoint decentration;
  std::string startAngle;  // HFF and FRM
};

// The text of the layouts "HFF", "FRK" and "FRM" (lines ended by CR LF,
// texts in the OEM code page). Another format, or a shape that cannot be
// resampled (an empty one), gives the empty text. Numbers too wide for
// their field are clipped to it.
std::string hostShapeText(std::string_view format, const PolarShape& shape, const HostShapeFields& fields);

// GENERATEHOSTSHAPE (its "FRO" layout through the VCA record's shape
// writer, by name) and GENERATEVARNOLTSHAPE (through the converter's
// Convert, by name).
void registerHostShapeFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::shape::geometry
