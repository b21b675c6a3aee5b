/*
 * Binds the retail calculation's C++ functions to the names they are called by at run time, with
 * their parameter names and defaults. Most are bound directly; CALCULATEPRICE goes through an
 * adapter that turns untyped rows into price steps, and the two order price functions through
 * lambdas that show a reason text as a message.
 */
#include "pricing/retail/RetailFunctions.h"

#include "platform/MessageSink.h"
#include "platform/runtime/FunctionBinder.h"
#include "platform/runtime/FunctionRegistry.h"
#include "pricing/retail/PdfFields.h"
#include "pricing/retail/PriceListForm.h"
#include "pricing/retail/PriceListPdf.h"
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
    // An entry that is no array is dropped; read as zeros it would become a step from 0 with
    // factor 0 and give price 0.
    if (!row.isArray()) continue;
    const Array& r = *row.array();
    // Missing cells read as 0: the row {0, 1.5} has no fixed amount and rounding 0, which
    // CALCULATEPRICE rounds up to the next 100, so 1234 gives 1851 and then 1900.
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
  // A catalogue table read short writes no form data; the caller is told why.
  r.bind("GETORDERPRICE",
         [](const std::string& form, const std::string& folder, const std::vector<std::string>& names,
            const std::string& supplier, int mode) {
           // The message depends on the reason text alone, not on the result; the caller gets the
           // result either way.
           std::string why;
           const bool written = GETORDERPRICE(form, folder, names, supplier, mode, &why);
           if (!why.empty()) platform::showMessage(why);
           return written;
         },
         {"cForm", "cPath", "aFields", {"cSupplier", ""}, {"nMode", 2}});
  r.bind("GETORDERPRICEWORKAROUND",
         [](const std::string& form, const std::string& folder) {
           std::string why;
           const bool written = GETORDERPRICEWORKAROUND(form, folder, &why);
           if (!why.empty()) platform::showMessage(why);
           return written;
         },
         {"cForm", "cPath"});
  r.bind("SHOWPRICELISTPDF", &SHOWPRICELISTPDF, {"cTemplate", "cSupplier", "nMode"});
  r.bind("SHOWPRICELISTPDFQUORVANE", &SHOWPRICELISTPDFQUORVANE, {"cForm", "cSupplier", "nMode"});
  r.bind("SHOWPRICELISTPDFWORKAROUND", &SHOWPRICELISTPDFWORKAROUND, {"cForm", "cSupplier", "nMode"});
  r.bind("SHOWPRICELISTPDF2", &SHOWPRICELISTPDF2);
}

}  // namespace orv::pricing::retail
