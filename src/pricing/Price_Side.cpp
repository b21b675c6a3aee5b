/*
 * Keeps the prices of one eye's order and rewrites them as discounts, special fees and the
 * customer's currency are applied. The side is reset first, then takes its values from the order
 * side and passes that order side on to its price component, whose slots and frame-model rows hold
 * the amounts in hundredths. Results also go to the header: the running sum, the currency factor
 * and the error number with its text. The price-list columns (PL) keep the amounts before
 * conversion, so discounts and fees have to be settled before the currency step. The chosen side
 * discount is held in aDisc, where the order pricing picks it up to compare both eyes.
 */
#include "pricing/Price_Side.h"

#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "optics/Primitives.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "pricing/Price_Header.h"
#include "pricing/PricingEdition.h"
#include "pricing/SalesRound.h"

namespace orv::pricing {

using platform::allTrim;
using platform::Array;
using platform::ArrayPtr;
using platform::numberToText;
using platform::Value;

namespace {

// Nested arrays are copied level by level, because copying only the outer array could leave its
// inner rows shared with the source. A null source stays null, which setOrder replaces with an
// empty slot array.
ArrayPtr deepCopy(const ArrayPtr& a) {
  if (!a) return nullptr;
  auto out = std::make_shared<Array>();
  out->reserve(a->size());
  for (const Value& v : *a) out->push_back(v.isArray() ? Value(deepCopy(v.array())) : v);
  return out;
}

// Takes hundredths, so 1250 becomes "12.50" without padding.
std::string amountText(double hundredths) { return allTrim(numberToText(hundredths / 100, 8, 2)); }

// The list code is the second entry of l.list; a line with fewer than two entries shows a blank
// column.
std::string priceLine(const std::string& rl, const std::string& code, const PriceLine& l) {
  return rl + ": Code: " + platform::padR(code, 18) +
         "List: " + platform::padR(l.list.size() > 1 ? l.list[1] : std::string(), 10) + std::string(22, ' ') +
         "Price Net: " + platform::padR(numberToText(l.price[kNetPrice] / 100, 8, 2), 10);
}

}  // namespace

double combinedPrism(double prism1, double base1, double prism2, double base2) {
  double prism = 0, base = 0;
  optics::CALCCOMBPRISM(prism1, base1, prism2, base2, &prism, &base);
  return prism;
}

const platform::ClassInfo& Price_Side::staticClassInfo() {
  using S = Price_Side;
  static const platform::ClassInfo info =
      platform::ClassBuilder<S>("Price_Side")
          .property("oPrice",
                    [](const S& s) {
                      // The side holds only a plain pointer to its header. Locking the weak
                      // reference gives a null pointer, where shared_from_this would throw, if no
                      // shared pointer owns the header.
                      return s.oPrice ? Value(std::static_pointer_cast<platform::Object>(
                                            s.oPrice->weak_from_this().lock()))
                                      : Value();
                    })
          .member("cRL", &S::cRL)
          .member("lOrder", &S::lOrder)
          .member("nQuant", &S::nQuant)
          .member("cStock", &S::cStock)
          .member("cMaterial", &S::cMaterial)
          .member("cLGroup", &S::cLGroup)
          .member("cMat_Ext", &S::cMat_Ext)
          .member("cGroup_Ext", &S::cGroup_Ext)
          .member("aCode", &S::aCode)
          .member("aProd", &S::aProd)
          .member("aPrice", &S::aPrice)
          .member("aDisc", &S::aDisc)
          .member("aList", &S::aList)
          .member("nSphere", &S::nSphere)
          .member("nCylinder", &S::nCylinder)
          .member("nAddition", &S::nAddition)
          .member("nPrism1", &S::nPrism1)
          .member("nPrism2", &S::nPrism2)
          .member("cAxis", &S::cAxis)
          .member("cBase1", &S::cBase1)
          .member("cBase2", &S::cBase2)
          .member("lSphere", &S::lSphere)
          .member("cInfoRef", &S::cInfoRef)
          .member("nPrism", &S::nPrism)
          .member("cForm", &S::cForm)
          .member("nDM1", &S::nDM1)
          .member("nDM2", &S::nDM2)
          .member("nDM3", &S::nDM3)
          .member("cPriceDM1", &S::cPriceDM1)
          .member("cPriceDM2", &S::cPriceDM2)
          .member("cPriceDM3", &S::cPriceDM3)
          .member("cPriceForm", &S::cPriceForm)
          .member("cPGSph", &S::cPGSph)
          .member("cPGTor", &S::cPGTor)
          .member("cSpecPrice", &S::cSpecPrice)
          .member("nPrice", &S::nPrice)
          .member("nDiscount", &S::nDiscount)
          .member("oPriceComp", &S::oPriceComp)
          .method("getPrice_Sales_new",
                  std::function<Value(S&, platform::CallArgs&)>(
                      [](S& s, platform::CallArgs&) { return Value(s.getPrice_Sales_new()); }))
          .method("getProdDelvText",
                  std::function<Value(S&, platform::CallArgs&)>([](S& s, platform::CallArgs& a) {
                    std::string product, refraction;
                    s.getProdDelvText(product, refraction);
                    // A null reference is skipped, so either text can be left unrequested.
                    if (Value* p = a.ref(0)) *p = Value(product);
                    if (Value* r = a.ref(1)) *r = Value(refraction);
                    return Value(0.0);
                  }))
          .build();
  return info;
}

// The header is not owned here: it holds its sides through shared pointers, and a shared pointer
// back would keep both alive. clear accepts a missing header, but translateCurrency and reDiscount
// need one.
Price_Side::Price_Side(Price_Header* header) : oPrice(header) {}

Price_Side& Price_Side::clear(std::string_view rl) {
  lOrder = false;
  cRL = std::string(rl);
  nQuant = 0;
  cStock = " ";
  cMaterial = cLGroup = "  ";
  cMat_Ext = cGroup_Ext = " ";
  // Slot 1 starts with three empty texts so that its entries can be read by index; the other slots
  // hold default values.
  aCode = std::make_shared<Array>(PriceComponent::kSlots);
  (*aCode)[0] = Value::newArray({Value(""), Value(""), Value("")});
  aProd = std::make_shared<Array>();
  aPrice = std::make_shared<Array>();
  aDisc = std::make_shared<Array>();
  aList = std::make_shared<Array>();
  nSphere = nCylinder = nAddition = nPrism1 = nPrism2 = 0;
  cAxis = cBase1 = cBase2 = "   ";
  lSphere = true;
  cInfoRef.clear();
  oInfoRef.clear();
  nPrism = 0;
  cForm = " ";
  nDM1 = nDM2 = nDM3 = 0;
  cSpecPrice.clear();
  nPrice = nDiscount = 0;
  // A new component drops every line of the previous order. It borrows the header's price search,
  // so both sides use the same prepared statement.
  oPriceComp = std::make_shared<PriceComponent>();
  if (oPrice) oPriceComp->oSearch = oPrice->oPriceSearch;
  return *this;
}

// Setting lOrder is what makes the order pricing include this side. Existing price lines are not
// reset here; clear does that by replacing the component.
Price_Side& Price_Side::setOrder(const order::Order_Side& side) {
  lOrder = true;
  aCode = deepCopy(side.aCode);
  if (!aCode) aCode = std::make_shared<Array>(PriceComponent::kSlots);
  nSphere = side.nSphere;
  nCylinder = side.nCylinder;
  cAxis = side.cAxis;
  nAddition = side.nAddition;
  nPrism1 = side.nPrism1;
  cBase1 = side.cBase1;
  nPrism2 = side.nPrism2;
  cBase2 = side.cBase2;
  cForm = side.cForm;
  nDM1 = side.nDM1;
  nDM2 = side.nDM2;
  nDM3 = side.nDM3;
  cSpecPrice = side.cSpecPrice;
  nPrice = side.nPrice;
  nDiscount = side.nDisCount;
  cStock = side.cStock;
  cMat_Ext = side.cMat_Ext;
  cGroup_Ext = side.cGroup_Ext;
  // Two prisms are combined by their base directions only when both are above 0. With 2.0 and 0
  // the result is simply 2.0, and with neither above 0 it is 0.
  if (nPrism1 > 0 && nPrism2 > 0)
    nPrism =
        combinedPrism(nPrism1, platform::leadingNumber(cBase1), nPrism2, platform::leadingNumber(cBase2));
  else
    nPrism = nPrism1 > 0 ? nPrism1 : (nPrism2 > 0 ? nPrism2 : 0);
  // Has to follow the assignments above, since the memo text is built from those members.
  cInfoRef = fillRefraction(oInfoRef);
  if (!oPriceComp) oPriceComp = std::make_shared<PriceComponent>();
  oPriceComp->setOrder(side);
  return *this;
}

// Slot numbers count from 1. With kind "H" a number outside the frame-model rows changes nothing.
// The line's discount entries are cleared even when no forced discount applies, while its prices
// then stay as they are.
void Price_Side::getDiscount(std::size_t slotNo, std::string_view kind) {
  PriceLine* l = nullptr;
  if (kind == "H") {
    if (slotNo >= 1 && slotNo <= oPriceComp->aRowsH.size()) l = &oPriceComp->aRowsH[slotNo - 1];
  } else if (slotNo >= 1) {
    l = &oPriceComp->slot(slotNo);
  }
  if (!l) return;
  l->disc.clear();
  if (allTrim(cSpecPrice) != "D") return;
  PriceRow& r = l->price;
  // The forced discount takes the place of the list's or the customer's, so
  // it is taken off the list price, not off a price already discounted.
  const double old = r[kListPrice];
  const double amount = discountAmount(*l, old, nDiscount);
  const double net = old - amount;
  r[kNetPrice] = r[kNetPrice1] = r[kNetPrice2] = net;
  // translateCurrency calculates from the PL columns, so the forced net price must be stored there
  // too or the conversion would bring back the old one. Run after a conversion, this would put
  // converted amounts into those columns.
  r[kListPricePL] = r[kListPrice];
  r[kNetPricePL] = r[kNetPrice1PL] = r[kNetPrice2PL] = net;
  l->disc.push_back({"FOR", "FORCED", old, nDiscount, old - net, net});
  l->discCh = {{{"0", "0", "0", "0"}, {"0", "0", "0", "0"}}};
  l->memo.setString("DISC_01", "Forced discount " + numberToText(nDiscount, 4, 1) + " %");
  // The three texts are the price before, the amount taken off and the price after. An old price
  // of 10000 with 1500 off gives "100.00", "15.00" and "85.00".
  l->memo.setString("DISC_01_VAL", amountText(old));
  l->memo.setString("DISC_01_DISC", amountText(old - net));
  l->memo.setString("DISC_01_DISCVAL", amountText(net));
}

int Price_Side::translateCurrency(double& sum) {
  const config::Settings priceIni = config::priceSettings();
  const std::string rateText = allTrim(priceIni.text("CURRENCY", oPrice->cCurrCust));
  const double rate = platform::leadingNumber(rateText);
  // Without a rate every price would become 0 and the order would go out free.
  if (!platform::isDecimalText(rateText, false) || !(rate > 0)) {
    oPrice->nErrorNumb = -4022;
    oPrice->cErrorText = config::text(98950, {oPrice->cCurrCust});
    return -4022;
  }
  const std::string rateShown = allTrim(numberToText(rate));
  oPrice->log(cRL + ": Tranlate to currency: " + oPrice->cCurrCust + "   Exchange rate: " + rateShown, 3);
  // Reads only PL columns and writes only the others, so a second run starts from the same amounts
  // instead of multiplying twice. A net PL price of 10000 at rate 0.95 gives 9500 before rounding.
  // nCurrFact changes only once a line is converted.
  auto convert = [&](PriceLine& l) {
    PriceRow& r = l.price;
    r[kListPrice] = SALESROUND(r[kListPricePL] * rate, "DISC");
    r[kNetPrice] = SALESROUND(r[kNetPricePL] * rate, "DISC");
    r[kNetPrice1] = SALESROUND(r[kNetPrice1PL] * rate, "DISC");
    r[kNetPrice2] = SALESROUND(r[kNetPrice2PL] * rate, "DISC");
    l.memo.setString("CURRENCYCUST", oPrice->cCurrCust);
    l.memo.setString("EXCHANGERATE", rateShown);
    l.memo.setString("PRICECURR", allTrim(numberToText(r[kNetPrice])));
    oPrice->nCurrFact = rate;
  };
  sum = 0;
  for (PriceLine& l : oPriceComp->aSlots) {
    if (!l.filled()) continue;
    convert(l);
    sum += l.price[kNetPrice];
    oPrice->log(priceLine(cRL, l.code[0], l), 3);
  }
  // Frame-model rows are converted but left out of sum, because getPrice_Sales_New adds them once
  // per order.
  for (PriceLine& l : oPriceComp->aRowsH) {
    convert(l);
    oPrice->log(priceLine(cRL, oPriceComp->cModelCode, l), 3);
  }
  return 0;
}

// Picks one line to stand for the whole side and returns its first discount, or nothing. A frame
// pack uses its first frame-model row. A pair pack uses the lens of the right side only, so the
// left side reports no discount.
SideDiscount Price_Side::getSideDiscount() {
  SideDiscount out;
  auto firstOf = [&out](const PriceLine* l) {
    if (l && !l->disc.empty()) out.push_back({l->disc.front().nDiscount, l->disc.front().cCode});
  };
  const PriceComponent& c = *oPriceComp;
  const PriceLine* lens = c.findSlot(1);
  if (c.lFramePack) {
    firstOf(c.aRowsH.empty() ? nullptr : &c.aRowsH.front());
  } else if (c.lPairPack) {
    if (cRL == "R") firstOf(lens);
  } else if (lens && (lens->price[kNetPrice] > 0 || (lens->filled() && lens->code[0].starts_with("XXXXX")))) {
    firstOf(lens);
  } else if (const PriceLine* opt = c.findSlot(2); opt && opt->filled() && opt->price[kNetPrice] > 0) {
    firstOf(opt);
  }
  aDisc = std::make_shared<Array>();
  for (const auto& [pct, code] : out) aDisc->push_back(Value::newArray({Value(pct), Value(code)}));
  return out;
}

// Rebuilds from aDisc what getSideDiscount stored. A missing array, or a first entry that is not
// an array, means no discount.
SideDiscount Price_Side::sideDiscount() const {
  SideDiscount out;
  if (!aDisc || aDisc->empty() || !(*aDisc)[0].isArray()) return out;
  const Array& e = *(*aDisc)[0].array();
  out.push_back({e.empty() ? 0.0 : e[0].number(), e.size() > 1 ? e[1].text() : std::string()});
  return out;
}

// Adds every filled slot to the header's nPriceSum, so the caller must zero that sum first or the
// side counts twice. An empty discount puts the net price back to the list price; otherwise lines
// with a different discount code get the given one.
bool Price_Side::reDiscount(const SideDiscount& sideDisc) {
  auto& slots = oPriceComp->aSlots;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    PriceLine& l = slots[i];
    if (!l.filled()) continue;
    PriceRow& r = l.price;
    if (sideDisc.empty()) {
      l.disc.clear();
      r[kNetPrice] = r[kNetPrice1] = r[kListPrice];
      r[kNetPricePL] = r[kNetPrice1PL] = r[kNetPrice2PL] = r[kListPricePL];
      l.discCh[1][0] = "0";
      for (const char* tag : {"DISC_01", "DISC_01_VAL", "DISC_01_DISC", "DISC_01_DISCVAL"})
        l.memo.setString(tag, "");
    } else if (!l.disc.empty() && l.disc.front().cCode == sideDisc.front().second) {
      // the component already carries this discount
    } else {
      l.disc.clear();
      // Back to the list price first, so the new discount does not stack on the old one. Slot 1 is
      // the lens and takes the range discount; other slots go through the option discount.
      r[kNetPrice] = r[kListPrice];
      if (i == 0)
        oPriceComp->getLensRangeDisc(sideDisc);
      else
        oPriceComp->getOptionDisc(i + 1, sideDisc);
    }
    oPrice->nPriceSum += l.price[kNetPrice];
  }
  return true;
}

// Net price 2 carries the fee here, so a forced discount applied later would overwrite it. Slots
// other than the first, and countries other than CH, get 0. A lens at 20000 with 2 percent gives
// 400 before rounding.
void Price_Side::getSpecialFee(std::size_t slotNo) {
  if (!pricingRules(config::edition()).chargesSpecialFee) return;
  if (slotNo < 1 || slotNo > oPriceComp->aSlots.size()) return;
  PriceRow& r = oPriceComp->aSlots[slotNo - 1].price;
  double fee = 0;
  if (slotNo == 1 && allTrim(oPrice->cCountry) == "CH")
    fee = SALESROUND(r[kNetPrice] * oPrice->nSpecialFeePerc / 100, "DISC");
  r[kNetPrice2] = r[kNetPrice2PL] = fee;
}

// Diameters are written without decimals and powers with two, so getRefraction can only restore
// values to that precision.
std::string Price_Side::fillRefraction(config::Memofield& memo) {
  auto dm = [](double v) { return numberToText(v, 2, 0); };
  auto dpt = [](double v) { return numberToText(v, 6, 2); };
  memo.clear();
  memo.setString("FORM", cForm);
  memo.setString("DM1", dm(nDM1));
  memo.setString("DM2", dm(nDM2));
  memo.setString("DM3", dm(nDM3));
  memo.setString("SPHERE", dpt(nSphere));
  memo.setString("CYLINDER", dpt(nCylinder));
  memo.setString("AXIS", cAxis);
  memo.setString("ADDITION", dpt(nAddition));
  memo.setString("PRISM1", dpt(nPrism1));
  memo.setString("BASE1", cBase1);
  memo.setString("PRISM2", dpt(nPrism2));
  memo.setString("BASE2", cBase2);
  return memo.getText();
}

// Reads back the tags fillRefraction writes. The combined nPrism and the text in cInfoRef are not
// recalculated.
void Price_Side::getRefraction(const config::Memofield& memo) {
  auto num = [&memo](const char* tag) { return platform::leadingNumber(memo.getString(tag)); };
  cForm = memo.getString("FORM");
  nDM1 = num("DM1");
  nDM2 = num("DM2");
  nDM3 = num("DM3");
  nSphere = num("SPHERE");
  nCylinder = num("CYLINDER");
  cAxis = memo.getString("AXIS");
  nAddition = num("ADDITION");
  nPrism1 = num("PRISM1");
  cBase1 = memo.getString("BASE1");
  nPrism2 = num("PRISM2");
  cBase2 = memo.getString("BASE2");
}

}  // namespace orv::pricing
