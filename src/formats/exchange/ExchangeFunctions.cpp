#include "formats/exchange/ExchangeFunctions.h"

#include "formats/exchange/ImportOrder.h"
#include "formats/exchange/ZeqShapes.h"

namespace orv::formats::exchange {

void registerExchangeFunctions(platform::FunctionRegistry& registry) {
  registerZeqShapeFunctions(registry);
  registerImportOrderFunctions(registry);
}

}  // namespace orv::formats::exchange
