#include "shape/geometry/GeometryFunctions.h"

#include "platform/FunctionRegistry.h"

namespace orv::shape::geometry {

void registerGeometryFunctions(platform::FunctionRegistry&) {}

}  // namespace orv::shape::geometry
