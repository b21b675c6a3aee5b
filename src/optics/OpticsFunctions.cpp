/*
 * Gathers the registration of the optics areas into one call. It calculates nothing itself: each
 * area's own register function binds its names into the registry passed in.
 */
#include "optics/OpticsFunctions.h"

#include "optics/AsphericSag.h"
#include "optics/CribCoating.h"
#include "optics/EdgeThickness.h"
#include "optics/HighPrism.h"
#include "optics/LdsSurface.h"
#include "optics/LensVolume.h"
#include "optics/Lenticular.h"
#include "optics/PointThickness.h"
#include "optics/Primitives.h"
#include "optics/Prisms.h"
#include "optics/ProgressiveSag.h"
#include "optics/SphereSag.h"
#include "optics/SurfaceGrid.h"
#include "optics/SurfaceSag.h"
#include "optics/Thickness.h"
#include "optics/ThicknessConstraints.h"
#include "optics/ThicknessEvaluation.h"
#include "optics/ThicknessMap.h"
#include "optics/TwoZoneSag.h"

namespace orv::optics {

// The same registry is handed by reference to each area in turn, so the caller must keep it for as
// long as the names are to be looked up. An area with a register function of its own needs its
// call added to this list, along with its header above, for this entry point to make its functions
// available.
void registerOpticsFunctions(platform::FunctionRegistry& registry) {
  registerPrimitiveFunctions(registry);
  registerSphereSagFunctions(registry);
  registerSurfaceSagFunctions(registry);
  registerProgressiveSagFunctions(registry);
  registerAsphericSagFunctions(registry);
  registerTwoZoneSagFunctions(registry);
  registerThicknessFunctions(registry);
  registerThicknessConstraintFunctions(registry);
  registerThicknessEvaluationFunctions(registry);
  registerCribCoatingFunctions(registry);
  registerEdgeThicknessFunctions(registry);
  registerPointThicknessFunctions(registry);
  registerPrismFunctions(registry);
  // High prisms and the lens-design step.
  registerHighPrismFunctions(registry);
  registerLdsFunctions(registry);
  // Volumes, thickness map, surface grid and lenticular contour.
  registerLensVolumeFunctions(registry);
  registerThicknessMapFunctions(registry);
  registerSurfaceGridFunctions(registry);
  registerLenticularFunctions(registry);
}

}  // namespace orv::optics
