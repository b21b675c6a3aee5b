// Side pricing from the customer's price lists: the lists in their order of
// precedence, each asked through the side's price component for packs, the
// lens, the options and the frame, until every component has its price;
// then the price checks, the currency and the side discount.
#include <cmath>

#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/VQ_Language.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/Object.h"
#include "pricing/PriceComponent.h"
#include "pricing/Price_Header.h"
#include "pricing/Price_Side.h"

namespace orv::pricing {

using platform::allTrim;
using platform::Array;
using platform::numberToText;
using platform::Value;

namespace {

// Field n (from 1) of a price-list entry as text; numbers without padding.
std::string field(const Array& entry, std::size_t n) {
  if (n == 0 || n > entry.size()) return {};
  const Value& v = entry[n - 1];
  if (v.isNumber()) return allTrim(numberToText(v.number()));
  return v.isArray() ? std::string() : v.text();
}

std::string twoDecimals(double v) { return allTrim(numberToText(v, 10, 2)); }

// Customer numbers of a restricted list (field 17): an array of texts.
bool namesCustomer(const Array& entry, const std::string& custNumb) {
  if (entry.size() < 17 || !entry[16].isArray()) return false;
  for (const Value& v : *entry[16].array())
    if (allTrim(v.text()) == custNumb) return true;
  return false;
}

bool allPriced(const PriceComponent& c) {
  for (const PriceLine& l : c.aSlots)
    if (l.filled() && !l.priced()) return false;
  return true;
}

}  // namespace

std::string CONVERTREFRACTION(PriceComponent& comp) {
  // Price rows give the cylinder in minus form: a plus cylinder is transposed.
  if (comp.nCylinder > 0) {
    comp.nSphere += comp.nCylinder;
    comp.nCylinder = -comp.nCylinder;
  }
  return "Sph: " + twoDecimals(comp.nSphere) + "   Cyl: " + twoDecimals(comp.nCylinder);
}

int Price_Side::getPrice_Sales_new() {
  Price_Header& h = *oPrice;
  PriceComponent& comp = *oPriceComp;
  const bool right = cRL == "R";
  const Value& product = right ? h.oProductR : h.oProductL;
  const std::string sideLabel = config::text(right ? 7004 : 7005);
  const double prismMax = config::lensSettings().number("PRODUCT", "PRISMMAX", 3);
  bool skip = true;
  double sum = 0;

  h.log("", 3);
  h.log("Side: " + cRL, 3);

  platform::callMethod(product, "clear");
  platform::setMember(
      product, "lShowCodeLens",
      config::lensSettings().logical("PRICING", "SHOWCODELENS",
                                     config::lensSettings().logical("PRODUCT", "SHOWCODELENS", false)));
  platform::setMember(
      product, "lShowCodeOpt",
      config::lensSettings().logical("PRICING", "SHOWCODEOPT",
                                     config::lensSettings().logical("PRODUCT", "SHOWCODEOPT", false)));
  cPriceDM1 = cPGSph = cPGTor = "99";
  cPriceForm = "A";
  cPriceDM2.clear();
  cPriceDM3.clear();

  std::string lensCode;
  if (aCode && !aCode->empty() && (*aCode)[0].isArray() && !(*aCode)[0].array()->empty())
    lensCode = (*(*aCode)[0].array())[0].text();
  if (!platform::callMethod(product, "read_SQL_Sales_Product", {h.cSupplier, lensCode, "B"})
           .value.logical()) {
    h.nErrorNumb = -4005;
    h.cErrorText = sideLabel + " " + config::text(99) + ": " + config::text(8056) + ": " + lensCode;
    h.cErrorSide = cRL;
    return -4005;
  }

  h.log("REFRACTION:   Sph: " + twoDecimals(comp.nSphere) + "   Cyl: " + twoDecimals(comp.nCylinder) +
            "   Add: " + twoDecimals(comp.nAddition) + "   DM: " + allTrim(numberToText(comp.nDM1, 10, 0)) +
            "   Prs1: " + twoDecimals(comp.nPrism1) + "   Prs2: " + twoDecimals(comp.nPrism2),
        3);
  h.log(" CONVERTED: " + CONVERTREFRACTION(comp), 3);

  comp.setDiscount(*this);
  const PriceComponent& rightComp = *h.oSideR->oPriceComp;
  if (!right) {
    if (rightComp.lFramePack) comp.copyFramePackPrice(rightComp);
    if (rightComp.lPairPack) comp.copyPairPackPrice(rightComp);
  }
  const bool bothOrdered = h.oSideR->lOrder && h.oSideL->lOrder;
  const double leftPrism = h.oSideL->nPrism;
  const std::string custNumb = allTrim(h.cCustNumb);
  const std::string custGroup = allTrim(h.cCustGroup);
  const bool frameOrder = h.cRecType.find('S') != std::string::npos;
  const std::size_t entries = h.aPriceList ? h.aPriceList->size() : 0;

  for (std::size_t n = 1; n <= entries; ++n) {
    const Value& listValue = (*h.aPriceList)[n - 1];
    if (!listValue.isArray()) continue;
    Array entry = *listValue.array();  // the working copy; aPriceList stays as it is
    if (entry.size() < 3) entry.resize(3);
    // The price types the list offers, as codes within field 3.
    const auto has = [&entry](std::string_view code) {
      return field(entry, 3).find(code) != std::string::npos;
    };

    if (field(entry, 13) == "1") {
      const Array* special = nullptr;
      if (allTrim(field(entry, 1)) == "XX" && h.aCustList)
        for (const Value& row : *h.aCustList)
          if (row.isArray() && row.array()->size() > 2 && allTrim((*row.array())[2].text()) == custNumb) {
            special = row.array().get();
            break;
          }
      if (special) {
        entry[0] = (*special)[0];
        entry[1] = (*special)[1];
        h.log(
            "PRICELIST: Special customer price list found: " + custNumb + " " + allTrim((*special)[1].text()),
            3);
      } else {
        const bool groupOpens = !custGroup.empty() && field(entry, 16).find(custGroup) != std::string::npos &&
                                platform::leadingNumber(h.cCustGroup) != 0;
        if (!namesCustomer(entry, custNumb) && !groupOpens) continue;
        h.log("PRICELIST: Customer or cust group, price list found: " + custNumb + " " + custGroup, 3);
      }
    }
    h.log("PRICELIST: " + field(entry, 1) + " " + field(entry, 2) + " " + field(entry, 3), 3);
    if (nPrism > prismMax && field(entry, 7) == "0") {
      h.log("PRICELIST: Higher Prism not allowed", 6);
      continue;
    }
    const std::string listNumb = field(entry, 1);
    if (!right) {
      const PriceLine* lens = comp.findSlot(1);
      if (rightComp.lFramePack) {
        const std::string packList = comp.aRowsH.empty() || comp.aRowsH.front().list.empty()
                                         ? std::string()
                                         : comp.aRowsH.front().list[0];
        if (packList != listNumb && skip) continue;
        if (packList == listNumb) skip = false;
      }
      if (rightComp.lPairPack) {
        const std::string packList = lens && !lens->list.empty() ? lens->list[0] : std::string();
        if (packList != listNumb && skip) continue;
        if (packList == listNumb) skip = false;
      }
    }

    const auto lensPriced = [&comp] {
      const PriceLine* l = comp.findSlot(1);
      return l && l->priced();
    };
    const bool leftPrismFits = leftPrism <= prismMax || field(entry, 7) == "0";
    if (!lensPriced() && comp.aRowsH.empty() && !comp.cFrameNumb.empty() && bothOrdered && has("PF") &&
        leftPrismFits && frameOrder && right)
      comp.getFramePackPrice(entry, *h.oSideL->oPriceComp);
    if (!lensPriced() && bothOrdered && !comp.lPairPack && has("PP") && leftPrismFits && right)
      comp.getPairPackPrice(entry, *h.oSideL->oPriceComp);
    if (!lensPriced() && !comp.lFramePack && has("PL")) comp.getLensPackPrice(entry);
    if (!lensPriced() && !comp.lFramePack && has("LE")) comp.getLensRangePrice(entry, product);

    // An unpriced lens stops the list unless it is a made-up lens ("XXXXX")
    // on a list that prices options on their own.
    if (!lensPriced() && (field(entry, 14) == "0" || lensCode.substr(0, 5) != "XXXXX") && n < entry.size())
      continue;
    if (lensPriced() && comp.findSlot(1)->list[0] != listNumb && field(entry, 14) == "0") continue;

    for (std::size_t i = 2; i <= comp.aSlots.size(); ++i) {
      const PriceLine& l = comp.aSlots[i - 1];
      if (!l.priced() && l.filled() && has("OP")) comp.getOptionPrice(entry, i, product);
    }
    if (comp.aRowsH.empty() && !comp.cFrameNumb.empty() && has("FR") && frameOrder) comp.getFramePrice(entry);
    if (allPriced(comp) && (!comp.aRowsH.empty() || comp.cFrameNumb.empty())) break;
  }

  if (const int ret = checkPrices(product, sum); ret != 0) return ret;
  if (h.cCurrency != h.cCurrCust && !h.cCurrCust.empty() &&
      config::lensSettings().logical("PRICING", "CURRTRANS", false))
    if (const int ret = translateCurrency(sum); ret != 0) return ret;
  getSideDiscount();
  h.log(cRL + ": Sum:    " + numberToText(sum / 100, 8, 2), 3);
  h.nPriceSum += sum;
  return 0;
}

}  // namespace orv::pricing
