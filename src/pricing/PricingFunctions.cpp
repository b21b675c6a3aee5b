#include "pricing/PricingFunctions.h"

#include "platform/FunctionRegistry.h"
#include "pricing/PriceText.h"

namespace orv::pricing {

using platform::CallArgs;
using platform::Value;

void registerPricingFunctions(platform::FunctionRegistry& r) {
  r.add("CHECKREMARK", [](CallArgs& a) { return Value(CHECKREMARK(a[0].text())); }, {{"cText"}});
  r.add(
      "FORMATPRICE",
      [](CallArgs& a) {
        std::optional<int> pad;
        if (a[2].isNumber() && a[2].number() != 0) pad = static_cast<int>(a[2].number());
        std::optional<double> second;
        if (a[4].isNumber() && a[4].number() != 0) second = a[4].number();
        return Value(FORMATPRICE(a[0].number(), static_cast<int>(a[1].number()), pad, a[3].number(), second));
      },
      {{"nAmount"}, {"nWidth"}, {"nPad"}, {"nDivisor", 1}, {"nDivisor2"}});
}

}  // namespace orv::pricing
