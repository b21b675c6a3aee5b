// Pricing of a whole order: the customer's lists, each ordered side by the
// classic or the price-list path, the pair rule, the frame-model rows,
// shipping cost from the list and the order currency.
#include <exception>
#include <memory>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Log.h"
#include "data/sql/SQLInfoLog.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/Object.h"
#include "pricing/Price_Header.h"
#include "pricing/Price_Side.h"
#include "pricing/PricingEdition.h"
#include "util/ValueDump.h"

namespace orv::pricing {

using platform::allTrim;
using platform::Value;

namespace {

// The net total of a side's own component lines.
double sideSum(const Price_Side& side) {
  // Frame-model rows are left out, since they are added once for the whole order.
  double sum = 0;
  for (const PriceLine& l : side.oPriceComp->aSlots)
    if (l.filled()) sum += l.price[kNetPrice];
  return sum;
}

// Null when there is no price log or its SQL log is of another type; callers then skip the
// information log.
std::shared_ptr<data::SQLInfoLog> infoLog(const Price_Header& h) {
  return h.oPriceLog ? std::dynamic_pointer_cast<data::SQLInfoLog>(h.oPriceLog->oSQLLog) : nullptr;
}

}  // namespace

int Price_Header::getPrice_Sales(bool allowLog) {
  const std::string remake = config::lensSettings().text("STATUS", "REMAKE");
  const config::Settings tableIni = config::tableSettings();
  // Runs ahead of both pricing paths because the special fee depends on the customer's country.
  // The result is not checked, so pricing goes on for a customer without a row.
  if (tableIni.logical("SALES_CUSTOMER", "EXTENDED", false)) getDeliveryInfo();
  if (lNewPrice) return getPrice_Sales_New(allowLog);

  if (const int ret = getCustomer_List(); ret != 0) return ret;
  if (nRemDisc > 0 && !remake.empty()) getRemake(remake);
  // The sum restarts here, so pricing the same header again does not add to the earlier total. The
  // first side that fails ends the run.
  nPriceSum = 0;
  for (Price_Side* side : {oSideR.get(), oSideL.get()}) {
    if (!side || !side->lOrder) continue;
    if (const int ret = side->getPrice_Sales(); ret != 0) return ret;
  }
  return 0;
}

int Price_Header::getPrice_Sales_New(bool allowLog) {
  const std::string remake = config::lensSettings().text("STATUS", "REMAKE");
  const auto sqlLog = allowLog && lSystLog ? infoLog(*this) : nullptr;
  // Called before each return below, so a failed pricing leaves its log entries under the order
  // number too.
  auto storeLog = [&] {
    if (sqlLog) sqlLog->storeInfoLog("ORDNUMB", cOrdNumb, "PRIC");
  };
  if (sqlLog) sqlLog->startInfoLog();
  log("", 4);
  log("", 4);
  log("Start Pricing", 4);
  log("-------------", 4);
  log("OrdNumb      :  " + allTrim(cOrdNumbH) + "   EID: " + allTrim(cOrdNumb) +
          "  Reference: " + allTrim(cReference) + "  Rectype: " + cRecType,
      3);
  if (const int ret = getCustomer_List(); ret != 0) {
    storeLog();
    return ret;
  }
  log("Customer     : " + allTrim(cCustNumb) + "   Custgroup : " + allTrim(cCustGroup), 3);
  log("Pricelists   : " + util::GETARRAYSTRING(Value(aPriceList)), 3);
  if (nRemDisc > 0 && !remake.empty()) getRemake(remake);
  nPriceSum = 0;

  for (Price_Side* side : {oSideR.get(), oSideL.get()}) {
    if (!side->lOrder) continue;
    int ret = 0;
    try {
      ret = side->getPrice_Sales_new();
    } catch (const std::exception& e) {
      nErrorNumb = ret = -1;
      cErrorText = e.what();
      cErrorSide = side->cRL;
    }
    if (ret != 0) {
      log(side->cRL + ": Error:   " + platform::numberToText(ret), 1);
      storeLog();
      return ret;
    }
  }

  Price_Side& right = *oSideR;
  Price_Side& left = *oSideL;
  if (pricingRules(config::edition()).sidesShareDiscount) {
    auto plain = [](const Price_Side& s) { return s.cSpecPrice.empty(); };
    auto fixed = [](const Price_Side& s) { return s.cSpecPrice == "D" || s.cSpecPrice == "P"; };
    // After the reset every ordered side is counted again: rediscounted, or
    // with its own lines when the rule leaves it as it is.
    auto reset = [&] { nPriceSum = 0; };
    auto keep = [&](Price_Side& s) { nPriceSum += sideSum(s); };
    // With both sides free of special prices, the lower discount applies to both, and no discount
    // counts as lowest. Right 10 and left 5 gives 5 for both; right 5 and left none removes the
    // discount from both. A tie goes to the right side.
    if (right.lOrder && left.lOrder && !fixed(right) && !fixed(left)) {
      reset();
      const SideDiscount dr = right.sideDiscount(), dl = left.sideDiscount();
      const Price_Side& chosen = dr.empty()                             ? right
                                 : dl.empty()                           ? left
                                 : dr.front().first <= dl.front().first ? right
                                                                        : left;
      // If the chosen side has some other special price mark, neither side is rediscounted and
      // both are counted with the prices they have.
      if (plain(chosen)) {
        const SideDiscount d = &chosen == &right ? dr : dl;
        right.reDiscount(d);
        left.reDiscount(d);
      } else {
        keep(right);
        keep(left);
      }
    } else if (right.lOrder && plain(right)) {
      // Only this side is free to change. Its own discount is spread over its lines, while the
      // other side, if ordered, keeps its prices but must be counted again after the reset.
      reset();
      right.reDiscount(right.sideDiscount());
      if (left.lOrder) keep(left);
    } else if (left.lOrder && plain(left)) {
      reset();
      left.reDiscount(left.sideDiscount());
      if (right.lOrder) keep(right);
    }
  }

  // Frame-model rows belong to the order and count once, from the first ordered side.
  Price_Side* first = right.lOrder ? &right : left.lOrder ? &left : nullptr;
  if (first) {
    const PriceComponent& comp = *first->oPriceComp;
    for (const PriceLine& row : comp.aRowsH)
      if (!row.omitted) nPriceSum += row.price[kNetPrice];
    // The price list that priced the first slot also decides the shipping cost.
    const std::vector<std::string>* firstList = comp.aSlots.empty() ? nullptr : &comp.aSlots.front().list;
    if (firstList && firstList->size() >= 2 && aPriceList) {
      const std::string& code = (*firstList)[1];
      for (const Value& row : *aPriceList) {
        // The length check comes first, as the shipping cost is the fifteenth entry of a row and
        // shorter rows would be read past their end.
        if (!row.isArray() || row.array()->size() < 15 || (*row.array())[1].text() != code) continue;
        const Value& ship = (*row.array())[14];
        // Converted to hundredths like the prices, so "4.50" becomes 450. The first matching row
        // ends the search even when its cost is empty, and nShipCost then keeps its earlier value.
        if (!ship.isEmpty())
          nShipCost = (ship.isNumber() ? ship.number() : platform::leadingNumber(ship.text())) * 100.0;
        break;
      }
    }
  }
  log("Sum Price: " + platform::numberToText(nPriceSum / 100, 8, 2), 3);
  log("=================================", 3);
  // Only the currency code of the order changes here. The amounts themselves are converted per
  // side by translateCurrency, so the code and the lines have to be kept in step.
  if (cCurrency != cCurrCust && !cCurrCust.empty() &&
      config::lensSettings().logical("PRICING", "CURRTRANS", false))
    cCurrency = cCurrCust;
  storeLog();
  return 0;
}

}  // namespace orv::pricing
