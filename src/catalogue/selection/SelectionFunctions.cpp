/*
 * Registers both order classes by type through the platform's class registration; the registry
 * argument itself is left untouched.
 */
#include "catalogue/selection/SelectionFunctions.h"

#include "catalogue/selection/Order_Info.h"
#include "platform/runtime/ClassRegistry.h"

namespace orv::catalogue::selection {

void registerLensSelectionFunctions(platform::FunctionRegistry&) {
  platform::registerClass<Order_Info>();
  platform::registerClass<Order_Info_Side>();
}

}  // namespace orv::catalogue::selection
