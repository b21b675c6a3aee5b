#pragma once
// Frame shapes made where none was traced: a box from a VCA record's box
// sizes, or a box around a generated drill-hole pattern and the crib.
#include <string_view>
#include <vector>

#include "shape/geometry/PolarShape.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::shape::geometry {

// The drill holes {x, y} of one side for the edging kinds "GLS" and "NYL"
// (mirrored for the right side); none for another kind or no diameter.
std::vector<CartesianPoint> edgingDrillHoles(double diameter, std::string_view kind, std::string_view side);

// GENERATESHAPEDATA(oVCA, cMode, cKind, oConnection) by name, working on the
// VCA record and (mode "DRH") a shape record through their members and
// methods; and ZEQ_GENERATEDRILLHOLE until the import's own replaces it.
void registerShapeDataFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::shape::geometry
