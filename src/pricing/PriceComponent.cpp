/*
 * Holds the price lines of a side, fills them from an order side, applies a side discount and
 * shows them to the runtime by name. setOrder empties everything and places each code in the slot
 * of its position; the discount methods then work on the list prices already in a slot and write
 * net prices, one discount record and memo texts. All of it rests on two vectors, aSlots and
 * aRowsH, and slot numbers count from 1 while the vectors count from 0. For the runtime, small
 * functions turn one line into one value, and linesValue strings these into an array per member.
 */
#include "pricing/PriceComponent.h"

#include <cmath>

#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "pricing/SalesRound.h"

namespace orv::pricing {

using platform::Array;
using platform::Value;

namespace {

Value texts(const std::vector<std::string>& v) {
  Array a;
  for (const auto& s : v) a.emplace_back(s);
  return Value::newArray(std::move(a));
}

// Empty vector as an empty array; the layout keeps "empty" for a slot
// without a value.
Value linesValue(const std::vector<PriceLine>& lines, Value (*one)(const PriceLine&)) {
  // Each line yields exactly one entry, even an empty one, so the same index means the same
  // component in all the arrays built here.
  Array a;
  a.reserve(lines.size());
  for (const auto& l : lines) a.push_back(one(l));
  return Value::newArray(std::move(a));
}

// An unused slot gives an empty value and not an empty array, which keeps it distinct from a slot
// with codes.
Value codeOf(const PriceLine& l) { return l.filled() ? texts(l.code) : Value(); }
Value addCodeOf(const PriceLine& l) { return texts(l.addCode); }
Value listOf(const PriceLine& l) { return texts(l.list); }
Value prodOf(const PriceLine& l) { return Value(l.prod); }
// A row marked as omitted shows no price at all, which differs from a row of zeros.
Value priceOf(const PriceLine& l) { return l.omitted ? Value() : priceRowValue(l.price); }
Value discOf(const PriceLine& l) {
  Array a;
  for (const auto& d : l.disc) a.push_back(discountValue(d));
  return Value::newArray(std::move(a));
}
Value discChOf(const PriceLine& l) {
  Array rows;
  for (const auto& r : l.discCh) rows.push_back(texts({r.begin(), r.end()}));
  return Value::newArray(std::move(rows));
}
Value packOf(const PriceLine& l) {
  // A line without a pack gives an empty array, so a reader must check the length before taking
  // number, price or type.
  if (!l.pack) return Value::newArray();
  return Value::newArray({Value(l.pack->cNumb), Value(l.pack->nPrice), Value(l.pack->cType)});
}
Value prNumbOf(const PriceLine& l) { return Value::newArray({Value(l.prNumb)}); }
Value memoOf(const PriceLine& l) { return Value(l.memo.getText()); }
Value vatOf(const PriceLine& l) { return l.vatRate ? Value(*l.vatRate) : Value(); }
Value itemOf(const PriceLine& l) { return texts(l.item); }

std::string amountText(double hundredths) { return platform::numberToText(hundredths / 100, 8, 2); }

}  // namespace

// Halving and rounding down gives the right lens its part, and the left takes the difference
// instead of a rounded half of its own. A pack of 4501 is split into 2250 and 2251, so no
// hundredth is lost or added.
double PricePack::share(double whole) const {
  const double right = std::floor(whole / 2);
  return lRest ? whole - right : right;
}

double discountAmount(const PriceLine& l, double amount, double pct) {
  // For a pair pack the passed amount is not used: the discount is worked out and rounded on the
  // whole pack and split afterwards. If the rounded discount is 901, the lenses get 450 and 451;
  // rounding each half by itself could miss the total.
  if (l.pack && l.pack->cType == "PP") return l.pack->share(SALESROUND(l.pack->nPrice * pct / 100, "DISC"));
  return SALESROUND(amount * pct / 100, "DISC");
}

Value priceRowValue(const PriceRow& row) {
  Array a(row.begin(), row.end());
  return Value::newArray(std::move(a));
}

Value discountValue(const PriceDiscount& d) {
  // Readers find the fields by position, so the order is part of the format: type, code, price
  // before, percent, amount, price after.
  return Value::newArray({Value(d.cType), Value(d.cCode), Value(d.nPriceIn), Value(d.nDiscount),
                          Value(d.nAmount), Value(d.nPrice)});
}

const platform::ClassInfo& PriceComponent::staticClassInfo() {
  using C = PriceComponent;
  // Built once, at the first call, and shared by all components. A property builds a new array at
  // each access, from aSlots or, for names ending in H, from aRowsH; a member is bound directly to
  // the field.
  static const platform::ClassInfo info =
      platform::ClassBuilder<C>("PriceComponent")
          .property("aCode", [](const C& c) { return linesValue(c.aSlots, codeOf); })
          .property("aAddCode", [](const C& c) { return linesValue(c.aSlots, addCodeOf); })
          .property("aList", [](const C& c) { return linesValue(c.aSlots, listOf); })
          .property("aProd", [](const C& c) { return linesValue(c.aSlots, prodOf); })
          .property("aPrice", [](const C& c) { return linesValue(c.aSlots, priceOf); })
          .property("aDisc", [](const C& c) { return linesValue(c.aSlots, discOf); })
          .property("aDiscCh", [](const C& c) { return linesValue(c.aSlots, discChOf); })
          .property("aPack", [](const C& c) { return linesValue(c.aSlots, packOf); })
          .property("aPrNumb", [](const C& c) { return linesValue(c.aSlots, prNumbOf); })
          .property("aMemoInfo", [](const C& c) { return linesValue(c.aSlots, memoOf); })
          .property("aPriceH", [](const C& c) { return linesValue(c.aRowsH, priceOf); })
          .property("aCodeH", [](const C& c) { return linesValue(c.aRowsH, codeOf); })
          .property("aAddCodeH", [](const C& c) { return linesValue(c.aRowsH, addCodeOf); })
          .property("aListH", [](const C& c) { return linesValue(c.aRowsH, listOf); })
          .property("aProdH", [](const C& c) { return linesValue(c.aRowsH, prodOf); })
          .property("aDiscH", [](const C& c) { return linesValue(c.aRowsH, discOf); })
          .property("aDiscChH", [](const C& c) { return linesValue(c.aRowsH, discChOf); })
          .property("aPackH", [](const C& c) { return linesValue(c.aRowsH, packOf); })
          .property("aPrNumbH", [](const C& c) { return linesValue(c.aRowsH, prNumbOf); })
          .property("aMemoInfoH", [](const C& c) { return linesValue(c.aRowsH, memoOf); })
          .property("aVATRateH", [](const C& c) { return linesValue(c.aRowsH, vatOf); })
          .property("aVATRate", [](const C& c) { return linesValue(c.aSlots, vatOf); })
          .property("aItemH", [](const C& c) { return linesValue(c.aRowsH, itemOf); })
          .member("cFrameNumb", &C::cFrameNumb)
          .member("cFSupplier", &C::cFSupplier)
          .member("cModelCode", &C::cModelCode)
          .member("lFramePack", &C::lFramePack)
          .member("lPairPack", &C::lPairPack)
          .member("nSphere", &C::nSphere)
          .member("nCylinder", &C::nCylinder)
          .member("nAddition", &C::nAddition)
          .member("nDM1", &C::nDM1)
          .member("nPrism1", &C::nPrism1)
          .member("nPrism2", &C::nPrism2)
          .build();
  return info;
}

PriceComponent::PriceComponent() { clear(); }

void PriceComponent::clear() {
  // assign replaces all lines and also drops slots added beyond kSlots. References to lines taken
  // earlier must not be used after this. oSearch is left alone, so the search statement outlives
  // the change of order.
  aSlots.assign(kSlots, PriceLine{});
  aRowsH.clear();
  cFrameNumb.clear();
  cFSupplier.clear();
  cModelCode.clear();
  lFramePack = lPairPack = false;
  nLineDisc = 0;
  cLineDiscCode.clear();
  nSphere = nCylinder = nAddition = nDM1 = nPrism1 = nPrism2 = 0;
}

PriceLine& PriceComponent::slot(std::size_t i) {
  // Slot 0 is treated as slot 1, which keeps i - 1 from wrapping.
  if (i == 0) i = 1;
  // Growing can move the lines in memory: asking for slot 23 of 20 makes references from earlier
  // calls invalid. Fetch the line again after such a call.
  if (aSlots.size() < i) aSlots.resize(i);
  return aSlots[i - 1];
}

const PriceLine* PriceComponent::findSlot(std::size_t i) const {
  // Gives null for 0 or a number past the end and never grows the set, so a const component can be
  // asked.
  return i >= 1 && i <= aSlots.size() ? &aSlots[i - 1] : nullptr;
}

// Starts from an empty component, so prices, rows and frame data of an earlier order are gone even
// if the new side has no codes.
void PriceComponent::setOrder(const order::Order_Side& side) {
  clear();
  if (side.aCode) {
    for (std::size_t i = 0; i < side.aCode->size(); ++i) {
      const Value& entry = (*side.aCode)[i];
      // Entries that are no array, or are empty or without a code, are skipped but keep their
      // place: with codes at entries 1 and 3, slot 2 stays unfilled.
      if (!entry.isArray() || entry.array()->empty()) continue;
      const Array& a = *entry.array();
      if (a[0].text().empty()) continue;
      PriceLine& l = slot(i + 1);
      l.code = {a[0].text(), a.size() > 1 ? a[1].text() : std::string()};
      // One blank category, so that index 0 exists on each filled slot.
      l.addCode = {std::string()};
    }
  }
  nSphere = side.nSphere;
  nCylinder = side.nCylinder;
  nAddition = side.nAddition;
  nDM1 = side.nDM1;
  nPrism1 = side.nPrism1;
  nPrism2 = side.nPrism2;
}

void PriceComponent::getLensRangeDisc(const std::vector<std::pair<double, std::string>>& sideDisc) {
  applySideDiscount(1, sideDisc);
}

void PriceComponent::getOptionDisc(std::size_t i,
                                   const std::vector<std::pair<double, std::string>>& sideDisc) {
  applySideDiscount(i, sideDisc);
}

// Works from the list prices, not from the present net prices, so a second call replaces the first
// discount instead of adding to it. Only the first pair of sideDisc counts. NetPrice2 and the
// forced prices are not touched.
void PriceComponent::applySideDiscount(std::size_t i,
                                       const std::vector<std::pair<double, std::string>>& sideDisc) {
  PriceLine& l = slot(i);
  PriceRow& r = l.price;
  l.disc.clear();
  // Without a discount the net prices go back to the list price in both currencies, and the
  // discount list stays empty.
  if (sideDisc.empty()) {
    r[kNetPrice] = r[kNetPrice1] = r[kListPrice];
    r[kNetPricePL] = r[kNetPrice1PL] = r[kListPricePL];
    return;
  }
  const double pct = sideDisc.front().first;
  // The amount is rounded before it is subtracted, so list price, discount and net price agree:
  // 8000 at 12.5 percent gives 1000 and a net price of 7000. The second currency is rounded from
  // its own list price, not converted.
  const double amount = SALESROUND(r[kListPrice] * pct / 100, "DISC");
  const double amountPL = SALESROUND(r[kListPricePL] * pct / 100, "DISC");
  const double list = r[kListPrice];
  r[kNetPrice] = r[kNetPrice1] = list - amount;
  r[kNetPricePL] = r[kNetPrice1PL] = r[kListPricePL] - amountPL;
  l.disc.push_back({"SID", sideDisc.front().second, list, pct, amount, r[kNetPrice]});
  // The memo repeats the discount as readable text, with the hundredths turned into currency
  // units: a list price of 8000 is noted as 80.00.
  l.memo.setString("DISC_01", "Side discount " + platform::numberToText(pct, 4, 1) + " %");
  l.memo.setString("DISC_01_VAL", platform::allTrim(amountText(list)));
  l.memo.setString("DISC_01_DISC", platform::allTrim(amountText(amount)));
  l.memo.setString("DISC_01_DISCVAL", platform::allTrim(amountText(r[kNetPrice])));
}

}  // namespace orv::pricing
