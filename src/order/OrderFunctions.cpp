#include "order/OrderFunctions.h"

#include "order/SideNames.h"
#include "platform/FunctionRegistry.h"

namespace orv::order {

using platform::CallArgs;
using platform::Value;

void registerOrderFunctions(platform::FunctionRegistry& r) {
  r.add("TRANSLATESIDE", [](CallArgs& a) { return Value(TRANSLATESIDE(a[0].text(), a[1].text())); },
        {{"cMode"}, {"cValue"}});
}

}  // namespace orv::order
