/*
 * Binds the pricing functions to the names by which expressions call them, has the price library
 * add its own, and registers the classes for headers, sides and components with the runtime.
 */
#include "pricing/PricingFunctions.h"

#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "pricing/PriceComponent.h"
#include "pricing/PriceLibrary.h"
#include "pricing/PriceText.h"
#include "pricing/Price_Header.h"
#include "pricing/Price_Side.h"
#include "pricing/SalesRound.h"

namespace orv::pricing {

void registerPricingFunctions(platform::FunctionRegistry& r) {
  // Widths no field holds would build gigabyte texts.
  const long long w = platform::kMaxTextWidth;
  r.bind("CHECKREMARK", &CHECKREMARK, {"cText"});
  r.bind("FORMATPRICE", &FORMATPRICE,
         {"nAmount",
          platform::Param("nWidth").within(-w, w),
          platform::Param("nPad").within(-w, w),
          {"nDivisor", 1},
          "nDivisor2"});
  r.bind("SALESROUND", &SALESROUND, {"nAmount", "cKind"});
  r.bind("CONVERTREFRACTION",
         [](const platform::Value& comp) {
           // The argument may hold anything, so a value that is no object, or an object of another
           // class, ends as a null pointer here and gives an empty text instead of being
           // dereferenced.
           auto* c = comp.isObject() ? dynamic_cast<PriceComponent*>(comp.object().get()) : nullptr;
           return c ? CONVERTREFRACTION(*c) : std::string();
         },
         {"oPriceComp"});
  registerPriceLibraryFunctions(r);
  platform::registerClass<Price_Header>();
  platform::registerClass<Price_Side>();
  platform::registerClass<PriceComponent>();
}

}  // namespace orv::pricing
