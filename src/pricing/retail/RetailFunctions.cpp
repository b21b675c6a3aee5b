#include "pricing/retail/RetailFunctions.h"

#include "platform/runtime/FunctionBinder.h"
#include "platform/runtime/FunctionRegistry.h"
#include "pricing/retail/PdfFields.h"
#include "pricing/retail/PriceListForm.h"
#include "pricing/retail/RetailParameters.h"
#include "pricing/retail/RetailPrices.h"
#include "pricing/retail/RetailSample.h"

namespace orv::pricing::retail {

using platform::Array;
using platform::Value;

namespace {

// CALCULATEPRICE(nStart, aPara): the rows {start, factor, fixed, rounding}.
double calculatePrice(double start, const Array& table) {
  std::vector<PriceStep> steps;
  for (const Value& row : table) {
    if (!row.isArray()) continue;
    const Array& r = *row.array();
    auto at = [&](std::size_t i) { return i < r.size() ? r[i].number() : 0.0; };
    steps.push_back({static_cast<std::int64_t>(at(0)), at(1), at(2), static_cast<int>(at(3))});
  }
  return static_cast<double>(CALCULATEPRICE(static_cast<std::int64_t>(start), steps));
}

}  // namespace

void registerRetailPricingFunctions(platform::FunctionRegistry& r) {
  r.bind("ENCRYPTPARVALUE", &ENCRYPTPARVALUE, {"cValue"});
  r.bind("DECRYPTPARVALUE", &DECRYPTPARVALUE, {"cValue"});
  r.bind("CALCULATEPRICE", &calculatePrice, {"nStart", "aPara"});
  r.bind("CALCPRICECH", &CALCPRICECH, {{"cSupplier", ""}});
  r.bind("EXPORTPRICES", &EXPORTPRICES, {{"cSupplier", ""}});
  r.bind("CALCALLPRICECH", &CALCALLPRICECH);
  r.bind("ROUNDPRICE", &ROUNDPRICE, {"nPrice", {"nMode", 4}});
  r.bind("GETPDFFIELDS", &GETPDFFIELDS, {"cFile"});
  r.bind("GETPDFFIELDSOLD", &GETPDFFIELDSOLD, {"cFile"});
  r.bind("GETORDERPRICE", &GETORDERPRICE, {"cForm", "cPath", "aFields", {"cSupplier", ""}, {"nMode", 2}});
}

}  // namespace orv::pricing::retail
