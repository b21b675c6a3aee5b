#include "optics/OpticsFunctions.h"

#include "optics/Primitives.h"
#include "optics/SphereSag.h"
#include "optics/SurfaceSag.h"
#include "optics/Thickness.h"

namespace orv::optics {

void registerOpticsFunctions(platform::FunctionRegistry& registry) {
  registerPrimitiveFunctions(registry);
  registerSphereSagFunctions(registry);
  registerSurfaceSagFunctions(registry);
  registerThicknessFunctions(registry);
}

}  // namespace orv::optics
