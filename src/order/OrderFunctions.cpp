#include "order/OrderFunctions.h"

#include "order/SideNames.h"
#include "platform/FunctionRegistry.h"

namespace orv::order {

void registerOrderFunctions(platform::FunctionRegistry& r) {
  r.bind("TRANSLATESIDE", &TRANSLATESIDE, {"cMode", "cValue"});
}

}  // namespace orv::order
