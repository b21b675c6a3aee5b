#pragma once
// Registers the shape geometry and drill-hole functions by name (settings
// expressions and other areas call them).
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::shape::geometry {

void registerShapeGeometryFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::shape::geometry
