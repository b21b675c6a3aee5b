#include "production/ProductionFunctions.h"

#include "platform/FunctionRegistry.h"
#include "production/DateFunctions.h"

namespace orv {

void registerProductionFunctions(platform::FunctionRegistry& r) {
  r.bind("GENERATEDATE", &GENERATEDATE, {{"cToken", ""}});
}

}  // namespace orv
