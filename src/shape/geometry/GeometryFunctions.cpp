/*
 * Hands one function registry to the register functions of the geometry parts in turn, so that a
 * single call makes functions such as GENERATEHOSTSHAPE and ENCODENDK callable by name.
 */
#include "shape/geometry/GeometryFunctions.h"

#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/CribText.h"
#include "shape/geometry/Cribs.h"
#include "shape/geometry/DrillCoordinates.h"
#include "shape/geometry/DrillHoleText.h"
#include "shape/geometry/HostShape.h"
#include "shape/geometry/NidekDrill.h"
#include "shape/geometry/ShapeAdaptation.h"
#include "shape/geometry/ShapeCentring.h"
#include "shape/geometry/ShapeData.h"
#include "shape/geometry/ShapeInterpolation.h"
#include "shape/geometry/ShapeMeasures.h"
#include "shape/geometry/ShapeOperations.h"

namespace orv::shape::geometry {

// The parts are named one by one, so a new part with by-name functions needs its own call here
// before this function binds them.
void registerShapeGeometryFunctions(platform::FunctionRegistry& r) {
  registerShapeOperationFunctions(r);
  registerShapeMeasureFunctions(r);
  registerCribFunctions(r);
  registerShapeAdaptationFunctions(r);
  registerInterpolationFunctions(r);
  registerDrillHoleTextFunctions(r);
  registerNidekFunctions(r);
  registerDrillCoordinateFunctions(r);
  registerShapeCentringFunctions(r);
  registerCribTextFunctions(r);
  registerHostShapeFunctions(r);
  registerShapeDataFunctions(r);
}

}  // namespace orv::shape::geometry
