// Reading a price answer in delivery-note form: the header values into the
// price record, the item lines of each eye into the side's price component.
// Values are stored as the document gives them; only prices become numbers.
#include <cmath>

#include "data/sql/SQL_Update.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "pricing/Price_Header.h"
#include "pricing/Price_Side.h"
#include "util/Arrays.h"
#include "util/XmlTree.h"

namespace orv::pricing {

using platform::allTrim;
using platform::Array;
using platform::Value;

namespace {

// Trimmed and right-aligned in width; a longer value keeps its first characters.
std::string rightAligned(std::string_view text, std::size_t width) {
  // The size test comes first because the subtraction below is unsigned and would wrap for a
  // longer text. With width 10, "4711" gets six leading blanks, while a twelve-character value
  // keeps its first ten.
  std::string t = allTrim(text);
  if (t.size() >= width) return t.substr(0, width);
  return std::string(width - t.size(), ' ') + t;
}

double numberOf(const std::string& text) { return platform::leadingNumber(text); }

// The child's text, when the item has that child.
std::optional<std::string> child(const Value& item, std::string_view name) {
  // An absent child gives nullopt, an empty element gives an empty text. The callers rely on the
  // difference: an absent child leaves the stored value as it was, an empty one overwrites it.
  const Value* c = util::xmlChild(item, name);
  if (!c) return std::nullopt;
  return util::xmlContent(*c);
}

// Grows the list as far as index i and never shrinks it, so the elements can be set in any order;
// those skipped over become empty texts.
void setAt(std::vector<std::string>& v, std::size_t i, std::string text) {
  if (v.size() <= i) v.resize(i + 1);
  v[i] = std::move(text);
}

// What side and both-sides lines share.
void fillCommon(PriceLine& l, const Value& item, Price_Header* header) {
  // The type sits at index 1 and the code at index 0, so a line with only a type still gets two
  // elements, the first one empty. Such a line counts as filled(). In the same way a list code or
  // a list number alone makes the line priced().
  if (auto v = child(item, "compType")) setAt(l.code, 1, *v);
  if (auto v = child(item, "compCode")) setAt(l.code, 0, *v);
  if (auto v = child(item, "compCat")) setAt(l.addCode, 0, *v);
  if (auto v = child(item, "listCode")) setAt(l.list, 1, *v);
  if (auto v = child(item, "listNumb")) setAt(l.list, 0, *v);
  if (auto v = child(item, "compDescr")) l.prod = *v;
  // Price and type of a pack are read only together with its number. The pack is built anew here,
  // so nothing of an earlier one stays behind.
  if (auto numb = child(item, "packNumb")) {
    l.pack = PricePack{*numb, 0, {}};
    if (auto v = child(item, "packPrice")) l.pack->nPrice = numberOf(*v);
    if (auto v = child(item, "packType")) l.pack->cType = *v;
  }
  // The order must follow PriceCol, because the position is the index into the price row:
  // "netPriceI" at position 2 lands in kNetPrice, "listPricePL" at position 5 in kListPricePL. A
  // price the item doesn't give keeps the value the line already has.
  static constexpr const char* kPrices[] = {"listPrice",   "forcedPrice", "netPriceI",     "netPrice1",
                                            "netPrice2",   "listPricePL", "forcedPricePL", "netPricePL",
                                            "netPrice1PL", "netPrice2PL"};
  for (std::size_t k = 0; k < std::size(kPrices); ++k)
    if (auto v = child(item, kPrices[k])) l.price[k] = numberOf(*v);
  // The first row of names fills discCh[0], the second discCh[1], column by column in the order
  // customer, EDI, invoice, bonus.
  static constexpr const char* kDiscounts[2][4] = {
      {"allDiscCust", "allDiscEdi", "allDiscInv", "allDiscBonus"},
      {"chDiscCust", "chDiscEdi", "chDiscInv", "chDiscBonus"}};
  for (std::size_t row = 0; row < 2; ++row)
    for (std::size_t k = 0; k < 4; ++k)
      if (auto v = child(item, kDiscounts[row][k])) l.discCh[row][k] = *v;
  // The rate goes to two places: as text to the header, where the last line read wins, and as a
  // number to the line itself. A side without a header still gets the line value.
  if (auto v = child(item, "VATRate")) {
    if (header) header->cVATCust = *v;
    l.vatRate = numberOf(*v);
  }
  if (auto v = child(item, "priceInfo")) l.memo.setText(*v);
}

// A new line: no code, prices or discount flags until the document gives them.
PriceLine newLine() {
  // Three category elements are set up here so that index 2, the record type, can be written
  // directly later. The discount flags start as empty texts instead of the "0" a plain PriceLine
  // has.
  PriceLine l;
  l.addCode = {"", "", ""};
  l.discCh = {{{"", "", "", ""}, {"", "", "", ""}}};
  return l;
}

}  // namespace

// Parses first and stores afterwards: both trees must be readable before any value of the document
// is taken over. The header fields come next, then the price-list record, and last each side picks
// its own items from the shared nodes. Returns 0, or -1 with nError and cErrorText set.
int Price_Header::read_XML_Delnote(std::string_view document, std::string_view lines) {
  const util::XmlTree doc = util::readXmlTree(document);
  // Without separate lines the items are looked for in the document itself.
  const util::XmlTree lineDoc = lines.empty() ? doc : util::readXmlTree(lines);
  cRecType = "N";
  // Must be set before the shipping costs below, which are divided by it: 12.5 in the document
  // becomes 1250 hundredths.
  nPriceFact = 0.01;
  // A refused answer changes neither the header values nor the lines.
  if (!doc.ok || !lineDoc.ok) {
    nError = -1;
    // When both texts are unreadable, the error of the main document is the one reported.
    cErrorText = doc.ok ? lineDoc.error : doc.error;
    return -1;
  }
  auto head = [&](std::string_view name) {
    return util::xmlValueAt(doc.nodes, {"deliveryNote", "orders", "order", "head", name});
  };
  // The customer number stands in the header of the whole note, not in the head of the order like
  // the other values, so it needs its own path.
  if (auto v = util::xmlValueAt(doc.nodes, {"deliveryNote", "header", "customerId"}))
    cCustNumb = rightAligned(*v, 10);
  if (auto v = head("orderId")) cOrdNumbH = rightAligned(*v, 20);
  if (auto v = head("internalOrderId")) cOrdNumb = rightAligned(*v, 20);
  if (auto v = head("deliveryId")) cDelvNumb = rightAligned(*v, 20);
  if (auto v = head("currency")) cCurrency = allTrim(*v);
  if (auto v = head("carrier")) cCarrier = allTrim(*v);
  if (auto v = head("shippingCosts")) nShipCost = numberOf(*v) / nPriceFact;
  if (auto v = head("shippingSpec1")) nShipCost1 = numberOf(*v) / nPriceFact;
  if (auto v = head("shippingSpec2")) nShipCost2 = numberOf(*v) / nPriceFact;
  if (auto v = head("remark")) cRemark = allTrim(*v);
  if (auto v = head("reference")) cReference = allTrim(*v);
  if (auto v = head("sides")) cSide = allTrim(*v);
  if (auto v = head("priceSum")) nPriceSum = numberOf(*v);
  if (auto v = head("special")) cSpecial = allTrim(*v);
  if (auto v = head("priceSpec")) nPriceSpec = numberOf(*v);
  // The currency decides whether a price-list record is made at all. Without it, or without
  // oSales_List, the price factor, list number and list code are not looked at.
  if (auto currency = head("currencyRec"); currency && oSales_List) {
    oPriceList = oSales_List->Record();
    oPriceList->set("Currency", data::RecordValue(allTrim(*currency)));
    if (auto v = head("priceFact")) oPriceList->set("pricefact", data::RecordValue(numberOf(*v)));
    if (auto v = head("listNumb")) oPriceList->set("listNumb", data::RecordValue(allTrim(*v)));
    if (auto v = head("listCode")) oPriceList->set("listCode", data::RecordValue(allTrim(*v)));
  }
  // Both sides get the same nodes and filter them by their own letter; a side that isn't there is
  // skipped.
  for (Price_Side* side : {oSideR.get(), oSideL.get()})
    if (side) side->read_XML_Delnote(lineDoc.nodes);
  return 0;
}

// Fills the side's slots from the items marked with its own letter and, on the right side, the
// frame-model rows from those marked "B". Returns the side text of the last item that had one,
// empty when there was none.
std::string Price_Side::read_XML_Delnote(const Array& nodes) {
  PriceComponent& comp = *oPriceComp;
  const Array items = util::ASCANXMLARRAY("item", nodes);
  // The side lines are read anew; codes and categories are replaced by position.
  for (PriceLine& l : comp.aSlots) {
    PriceLine fresh = newLine();
    // Code and category are carried over, while prices, list, discounts and memo are dropped. A
    // slot the answer doesn't mention therefore keeps its component but is no longer priced.
    fresh.code = std::move(l.code);
    fresh.addCode = std::move(l.addCode);
    l = std::move(fresh);
  }
  std::size_t sideLines = 0, bothLines = 0;
  std::string sideText;
  for (const Value& item : items) {
    const auto side = child(item, "side");
    if (!side) continue;
    sideText = *side;
    // Only the right side takes the "B" lines. Both sides walk the same items, so each row would
    // otherwise be stored twice.
    if (sideText == "B" && cRL == "R") {
      // The old rows are dropped at the first "B" line, not before the loop, so an answer without
      // such lines leaves them in place.
      if (++bothLines == 1) comp.aRowsH.clear();
      PriceLine& l = comp.aRowsH.emplace_back(newLine());
      fillCommon(l, item, oPrice);
      l.item = {"", "", ""};
      if (auto v = child(item, "itemNumb")) l.item[0] = *v;
      if (auto v = child(item, "itemPartOf")) l.item[1] = *v;
      if (auto v = child(item, "printCont")) l.item[2] = *v;
      // A blank frame number neither replaces the stored one nor marks the row with "F".
      if (auto v = child(item, "frameNo"); v && !allTrim(*v).empty()) {
        comp.cFrameNumb = allTrim(*v);
        l.addCode[2] = "F";
      }
      if (auto v = child(item, "modelCode")) comp.cModelCode = allTrim(*v);
      if (auto v = child(item, "FSupplier")) comp.cFSupplier = allTrim(*v);
    } else if (sideText == cRL) {
      lOrder = true;
      // Slots are counted by the lines of this side, not by the position in the document: if items
      // 1 and 4 are for this side, they fill slots 1 and 2. The reference holds only within this
      // pass, since slot() may grow the vector.
      PriceLine& l = comp.slot(++sideLines);
      l.code.clear();
      // Three elements are needed again, because the slot may have kept a shorter list and the
      // record type is written at index 2.
      l.addCode = {"", "", ""};
      fillCommon(l, item, oPrice);
      if (auto v = child(item, "recType")) l.addCode[2] = *v;
      if (auto v = child(item, "diam1")) cPriceDM1 = *v;
      if (auto v = child(item, "diam2")) cPriceDM2 = *v;
      if (auto v = child(item, "diam3")) cPriceDM3 = *v;
      if (auto v = child(item, "cribType")) cPriceForm = *v;
      if (auto v = child(item, "PGSph")) cPGSph = *v;
      if (auto v = child(item, "PGTor")) cPGTor = *v;
    }
  }
  return sideText;
}

// Builds two display texts and replaces whatever the arguments held; the result is 0 in every
// case. Diameters 65 and 70 give "65/70", a second diameter of 0 is left out. Without a lens slot
// the product text starts with the blanks before the diameter.
int Price_Side::getProdDelvText(std::string& product, std::string& refraction) const {
  auto twoDigits = [](double v) { return platform::numberToText(v, 2, 0); };
  // The sign is written separately and the number formatted from its absolute value, so a minus
  // can't appear twice: -1.25 gives "-1.25", 2 gives "+2.00", and 0 stays without a sign.
  auto signedValue = [](double v) {
    if (v == 0) return std::string("0.00");
    return std::string(v < 0 ? "-" : "+") + allTrim(platform::numberToText(std::fabs(v), 5, 2));
  };
  std::string diameters = twoDigits(nDM1);
  if (nDM2 != 0) diameters += "/" + twoDigits(nDM2);
  const PriceLine* lens = oPriceComp ? oPriceComp->findSlot(1) : nullptr;
  product = (lens ? lens->prod : std::string()) + "   " + diameters;
  refraction = "SPH " + signedValue(nSphere);
  // The sphere is shown even at 0, but cylinder and axis only for a cylinder other than 0, and the
  // addition only when it is positive.
  if (nCylinder != 0)
    refraction += "   CYL " + signedValue(nCylinder) + "   AXE " + platform::padR(allTrim(cAxis), 3);
  if (nAddition > 0) refraction += "   ADD " + allTrim(platform::numberToText(nAddition, 5, 2));
  return 0;
}

}  // namespace orv::pricing
