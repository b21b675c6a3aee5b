// The checks after the price-list search of a side: every component priced
// and in the catalogue, special price or discount, special fees, the side
// sum, and the frame with its frame-model rows; each priced line logged.
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/VQ_Language.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "pricing/Price_Header.h"
#include "pricing/Price_Side.h"
#include "pricing/PricingEdition.h"

namespace orv::pricing {

using platform::allTrim;
using platform::numberToText;
using platform::padR;
using platform::Value;

namespace {

// An index past the end reads as an empty text, so rows with short or empty lists can be logged
// and reported.
std::string element(const std::vector<std::string>& v, std::size_t i) {
  return i < v.size() ? v[i] : std::string();
}

// Prices are held in hundredths: 1250 is shown as 12.50.
std::string amount(double hundredths) { return numberToText(hundredths / 100, 8, 2); }

// Every price but the two list prices.
void setNonListPrices(PriceRow& r, double value) {
  // The columns of both currencies are set, so eight of the ten get the value and the two list
  // prices stay readable beside it.
  for (std::size_t i = 0; i < r.size(); ++i)
    if (i != kListPrice && i != kListPricePL) r[i] = value;
}

}  // namespace

// Goes through the filled slots first, then the frame, and stops at the first failure with its
// negative number; 0 means all checks passed. Lines handled before a failure keep their changes.
// sum is added to, not reset, so the caller sets its start value, and it takes the slots only, not
// the frame-model rows.
int Price_Side::checkPrices(const Value& product, double& sum) {
  Price_Header& h = *oPrice;
  PriceComponent& comp = *oPriceComp;
  const std::string sideLabel = config::text(cRL == "R" ? 7004 : 7005);
  const std::string special = allTrim(cSpecPrice);
  // Leaves number and text in the header and hands the number back for the return. The side is
  // noted only for faults of a side; frame faults pass false and leave cErrorSide as it is.
  auto fail = [&](int number, std::string text, bool sideError) {
    h.nErrorNumb = number;
    h.cErrorText = std::move(text);
    if (sideError) h.cErrorSide = cRL;
    return number;
  };
  auto logLine = [&](const PriceLine& l, const std::string& code, int discWidth) {
    h.log(cRL + ": Code: " + padR(code, 18) + "List: " + padR(element(l.list, 1), 10) +
              "Price List: " + padR(amount(l.price[kListPrice]), 10) +
              "Price Net: " + padR(amount(l.price[kNetPrice]), 10) + "PricNumb: " + allTrim(l.prNumb),
          3);
    for (const PriceDiscount& d : l.disc)
      h.log(cRL + ":" + std::string(25, ' ') + "Disc: " + padR(d.cCode, discWidth) +
                "Value:      " + amount(d.nAmount) + "  (" + numberToText(d.nDiscount, 5, 2) + " %)",
            4);
  };

  for (std::size_t i = 1; i <= comp.aSlots.size(); ++i) {
    // i counts from 1 like the slot numbers getDiscount and getSpecialFee take, hence the shift by
    // one here.
    PriceLine& l = comp.aSlots[i - 1];
    // An empty slot is passed over and doesn't end the loop, as components can follow a gap.
    if (!l.filled()) continue;
    const std::string code = l.code[0];
    const std::string compText =
        platform::functions().call("GETPRODUCTCODE", {element(l.code, 1), Value(), "TEXT"}).value.text();
    const std::string label = i == 1 ? config::text(99) : compText;
    // This test has to precede the reading of l.list[0] below, which needs a non-empty list. The
    // lens reports -4007, any other component -4011.
    if (!l.priced())
      return fail(i == 1 ? -4007 : -4011, sideLabel + " " + label + ": " + config::text(8057) + ": " + code,
                  true);
    // A row without a price would bill the component at 0.
    if (l.noPrice)
      return fail(-4023, sideLabel + " " + label + ": " + config::text(98951, {code, element(l.list, 1)}),
                  true);
    const std::string listNumb = l.list[0];
    if (i == 1) {
      platform::callMethod(product, "clear");
      if (!platform::callMethod(product, "read_SQL_Sales_Product", {h.cSupplier, code, "B", listNumb})
               .value.logical())
        return fail(-4005, sideLabel + " " + label + ": " + config::text(8056) + ": " + code, true);
      l.prod = platform::getMember(product, "cDescr").value.text();
      // In such an edition the product's short text replaces the category. The list may still be
      // empty, so it is given its first element before the write.
      if (pricingRules(config::edition()).shortTextAsAddCode) {
        if (l.addCode.empty()) l.addCode.resize(1);
        l.addCode[0] = platform::getMember(product, "cShort").value.text();
      }
    } else {
      // One oOption object serves all option slots in turn, so it is cleared before each read.
      platform::callMethod(h.oOption, "clear");
      if (!platform::callMethod(h.oOption, "read_SQL_Product", {h.cSupplier, code, Value(), listNumb})
               .value.logical())
        return fail(-4010, sideLabel + " " + label + ": " + config::text(8056) + ": " + code, true);
      l.prod = platform::getMember(h.oOption, "cDescr").value.text();
    }
    if (special == "P") {
      if (i == 1) h.log(cRL + ": Special price found: " + allTrim(numberToText(nPrice)), 4);
      // A special price covers the whole side and must be counted once: with nPrice 15000 and two
      // options the net prices are 15000, 0 and 0. In a frame pack the lens gets 0 as well, and
      // the first frame-model row carries the price further down.
      setNonListPrices(l.price, !comp.lFramePack && i == 1 ? nPrice : 0);
      l.disc.clear();
    } else if (special == "D") {
      if (i == 1) h.log(cRL + ": Special discount found: " + allTrim(numberToText(nDiscount)), 4);
      getDiscount(i);
    }
    getSpecialFee(i);
    // The net price is added after the special price, discount and fee steps, so the sum takes the
    // value they leave behind.
    sum += l.price[kNetPrice];
    logLine(l, code, 10);
  }

  const Value& frame = h.oFrame;
  // The frame is checked only when it has a number and the record type contains an "S" at any
  // position. The loop over the rows below runs in either case.
  if (!comp.cFrameNumb.empty() && h.cRecType.find('S') != std::string::npos) {
    const std::string tail = ": " + comp.cFrameNumb + " " + comp.cModelCode;
    if (comp.aRowsH.empty()) return fail(-4021, "Frame : " + config::text(8057) + tail, false);
    const PriceLine& row = comp.aRowsH.front();
    if (row.noPrice)
      return fail(-4023, "Frame : " + config::text(98951, {comp.cFrameNumb, element(row.list, 1)}), false);
    // Unlike the slots, a frame row isn't tested with priced(), so its list may be empty and is
    // read through element().
    const std::string listNumb = element(row.list, 0);
    if (!platform::callMethod(frame, "read_SQL_Frame_Product", {h.cSupplier, comp.cFrameNumb, listNumb})
             .value.logical())
      return fail(-4020, "Frame : " + config::text(8056) + tail, false);
  }
  for (std::size_t k = 1; k <= comp.aRowsH.size(); ++k) {
    PriceLine& row = comp.aRowsH[k - 1];
    if (special == "P") {
      // Counterpart of the slot rule above: only the first row of a frame pack carries the special
      // price, all other rows become 0.
      setNonListPrices(row.price, comp.lFramePack && k == 1 ? nPrice : 0);
      row.disc.clear();
    } else if (special == "D") {
      getDiscount(k, "H");
    }
    // All rows take description and commercial text from the same frame object, which the check
    // above has read when it ran.
    row.prod = platform::getMember(frame, "cDescr").value.text();
    row.memo.setString("COMMERCIAL", platform::getMember(frame, "cCommercial").value.text());
    logLine(row, comp.cModelCode, 16);
  }
  return 0;
}

}  // namespace orv::pricing
