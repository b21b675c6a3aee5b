#include "pricing/PricingFunctions.h"

#include "platform/FunctionRegistry.h"
#include "pricing/PriceText.h"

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
}

}  // namespace orv::pricing
