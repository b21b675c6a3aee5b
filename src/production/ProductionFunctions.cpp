#include "production/ProductionFunctions.h"

#include "platform/FunctionRegistry.h"
#include "production/DateFunctions.h"

namespace orv {

void registerProductionFunctions(platform::FunctionRegistry& r) {
  r.add("GENERATEDATE", [](platform::CallArgs& a) { return platform::Value(GENERATEDATE(a[0].text())); },
        {{"cToken", ""}});
}

}  // namespace orv
