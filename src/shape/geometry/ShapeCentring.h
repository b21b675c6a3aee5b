#pragma once
// Where a shape sits: the centre of its smallest enclosing circle, and the
// centring code a lens is fitted by.
#include <string>
#include <string_view>

#include "shape/geometry/PolarShape.h"

namespace orv::config {
class TIniFile;
}
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::shape::geometry {

// Centre {x, y} of the smallest circle around the shape, by a grid search of
// four passes (steps 4, 2, 1, 0.5 mm) from the origin. A candidate counts
// only at least 2 mm inside the shape, read as 72 points at 5 degrees; a
// pass whose every candidate lies outside keeps the centre it started from.
CartesianPoint minCircumCircleCentre(const PolarShape& shape);

// "py", "ph", "qy" or "qh" from the centring lists of MEROVANT.INI (section
// SHAPE) by lens type and code; override wins when its first two characters
// are not blank, exact when it has exactly two characters. The centring
// list's default comes from `defaults` (MARDUVIN.INI when none).
std::string centringCode(std::string_view code, std::string_view lensType, std::string_view override,
                         std::string_view exact, const config::TIniFile* defaults = nullptr);

// GETMINCIRCUMCIRCLEPOS(aShape) and GETCENTERING(cCode, cLensType,
// cOverride, cExact, cIniFile) by name.
void registerShapeCentringFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::shape::geometry
