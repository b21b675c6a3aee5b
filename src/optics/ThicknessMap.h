#pragma once
// A lens's thickness map: front and back heights at polar nodes every 10
// degrees and every 5 mm of diameter, interpolated at any point between them.
#include <array>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::optics {

// {angle in degrees, radius in mm, front height, back height} of the point looked up.
using MapPoint = std::array<double, 4>;

// The heights at the polar point of a map whose nodes are {angle, diameter,
// front, back} with the heights in `unitsPerMm` (1 for millimetres, 100 for
// hundredths); the centre is {angle, 0, 0, centre thickness}. The point is
// first moved by -offset (the map's centre lies at the offset). `got` takes
// the point and its heights in millimetres. Returns back - front, or 0 when
// the back height is 0 or a needed node is missing (both heights 0 then).
double mapThickness(const platform::Array& map, double angle, double radius, double centreThickness,
                    double offsetX, double offsetY, double unitsPerMm, MapPoint& got);

double GETC3DTHK(const platform::Array& map, const platform::Array& position, double centreThickness,
                 const platform::Value& offset, platform::Array& thk);

void registerThicknessMapFunctions(platform::FunctionRegistry& r);

}  // namespace orv::optics
