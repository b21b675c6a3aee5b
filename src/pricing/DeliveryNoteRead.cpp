// Loading a stored delivery note into the price record and its sides, from
// the working tables or their archive twins.
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "data/sql/SQL_Select.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "pricing/Price_Header.h"
#include "pricing/Price_Side.h"
#include "pricing/RowValues.h"

namespace orv::pricing {

using data::RecordRow;
using data::RecordRows;
using data::RecordValue;
using platform::Array;
using platform::Value;
using namespace rowvalues;

namespace {

// The condition that finds the note by its kind of key, with the key value
// bound. Order numbers are keyed in their stored form; the other numbers
// are stored as they came (left- or right-aligned), so they are compared trimmed.
std::string noteCondition(const Value& key, std::string& value) {
  if (!key.isArray()) {
    value = priceKey(key.isNumber() ? platform::allTrim(platform::numberToText(key.number())) : key.text());
    return " where a.ordnumb = ?";
  }
  const Array& a = *key.array();
  const std::string kind = a.empty() ? std::string() : a[0].text();
  const std::string given = a.size() > 1 ? a[1].text() : std::string();
  if (kind == "E") {
    value = priceKey(given);
    return " where a.ordnumb = ?";
  }
  value = platform::allTrim(given);
  if (kind == "D") return " where TRIM(a.delvnumb) = ?";
  if (kind == "C") return " where a.recType = 'CRNO' and TRIM(a.ordnumbref) = ?";
  return " where TRIM(a.ordnumbh) = ?";
}

std::size_t slotOf(const RecordRow& r) {
  return static_cast<std::size_t>(platform::leadingNumber(text(r, 2)));
}

std::vector<PriceDiscount> discountsOf(const RecordRows& disc, const std::string& side,
                                       const std::string& pos) {
  std::vector<PriceDiscount> out;
  for (const RecordRow& d : disc)
    if (text(d, 1) == side && text(d, 2) == pos)
      out.push_back({text(d, 3), text(d, 4), number(d, 5), number(d, 6), number(d, 7), number(d, 8)});
  return out;
}

// Line columns: 1 side, 2 position, 3 record type, 4 type, 5 code, 6 frame,
// 8 description, 9-12 crib type and diameters, 13/14 price groups, 15 list
// price, 16 forced price, 17 net price, 20 discount, 21 information,
// 22 category, 23/24 net prices 1 and 2, 26/27 list number and code.
PriceRow priceOf(const RecordRow& r) {
  PriceRow p{};
  p[kListPrice] = number(r, 15);
  p[kForcedPrice] = number(r, 16);
  p[kNetPrice] = number(r, 17);
  p[kNetPrice1] = col(r, 23).isNil() ? p[kNetPrice] : number(r, 23);
  p[kNetPrice2] = number(r, 24);
  return p;
}

void fillLine(PriceLine& l, const RecordRow& r, const RecordRows& disc, bool frame) {
  l = PriceLine{};
  l.code = {text(r, 5), text(r, 4)};
  if (frame) l.code.push_back(std::string());
  l.addCode = frame ? std::vector<std::string>{text(r, 22), std::string(), text(r, 3)}
                    : std::vector<std::string>{text(r, 22)};
  if (!text(r, 26).empty() || !text(r, 27).empty()) l.list = {text(r, 26), text(r, 27)};
  l.prod = text(r, 8);
  l.price = priceOf(r);
  l.memo.setText(text(r, 28));
  l.disc = discountsOf(disc, text(r, 1), text(r, 2));
}

}  // namespace

int Price_Header::read_SQL_DelvNote(const Value& key, bool archive, bool fallback) {
  lArchive = archive;
  std::string keyValue;
  const std::string cond = noteCondition(key, keyValue);
  std::string list =
      "a.ordnumb, a.ordnumbh, a.custnumb, a.side, a.price, a.currency, a.pricefact, a.delvadr, a.invadr, "
      "a.control, a.remark, a.special, a.reference, a.entrydate, a.delvnumb, a.DelvDate, a.DelvTime, "
      "a.custadress, a.delvadress, a.invadress, a.suppldata, a.invnumb, ";
  list += config::tableSettings().logical("ORDER_HEADER", "REFERENCE1", false)
              ? "a.Reference1, a.Reference2, "
              : "'','',  ";
  list += config::tableSettings().logical("SALES_CUSTOMER", "EXTENDED", false) ? "a.carrier, a.shipcost"
                                                                               : "'',0  ";
  list +=
      config::tableSettings().logical("SALES", "SALES_ITEM", false) ? ", a.shipCost1, a.shipCost2 " : ",0,0 ";

  data::SQL_Select stmt(oConnection);
  auto fetchHead = [&](bool fromArchive) {
    const std::string table = fromArchive ? "archive_price_delnote_header a " : "price_delnote_header a ";
    return stmt.fetchArray("Select " + list + " from " + table + cond + " order by a.ordnumb", 2, false,
                           false, {RecordValue(keyValue)});
  };
  RecordRows head = fetchHead(archive);
  if (head.empty() && fallback && !archive) {
    head = fetchHead(true);
    if (!head.empty()) archive = lArchive = true;
  }
  if (head.empty()) return -1;
  // An order number is one note; another key that two notes share cannot say which is meant.
  if (head.size() > 1) {
    nError = -1;
    cErrorText = config::text(
        98805, {keyValue, platform::allTrim(text(head[0], 1)), platform::allTrim(text(head[1], 1))});
    log(cErrorText, 1);
    return -2;
  }

  const RecordRow& r = head[0];
  cOrdNumb = text(r, 1), cOrdNumbH = text(r, 2), cCustNumb = text(r, 3), cSide = text(r, 4);
  nPriceSum = number(r, 5), cCurrency = text(r, 6), nPriceFact = number(r, 7);
  cDelvAdr = text(r, 8), cInvAdr = text(r, 9), cControl = text(r, 10), cRemark = text(r, 11);
  cSpecial = text(r, 12), cReference = text(r, 13), dEntryDate = date(r, 14), cDelvNumb = text(r, 15);
  dDelvDate = date(r, 16), cDelvTime = text(r, 17);
  cCustAdress = text(r, 18), cDelvAdress = text(r, 19), cInvAdress = text(r, 20), cSupplData = text(r, 21);
  cInvNumb = text(r, 22), cReference1 = text(r, 23), cReference2 = text(r, 24);
  cCarrier = text(r, 25), nShipCost = number(r, 26), nShipCost1 = number(r, 27), nShipCost2 = number(r, 28);
  oMemoCust.setText(cCustAdress);
  oMemoDelv.setText(cDelvAdress);
  oMemoInv.setText(cInvAdress);
  oMemoSpec.setText(cSpecial);
  oMemoSupp.setText(cSupplData);

  // Lines and discounts belong to the note found: by its order number, so a
  // key that several notes share cannot mix their lines, and the discounts
  // (kept with the price record) are found whatever kind of key was given.
  const RecordValue ordKey(priceKey(cOrdNumb));
  const std::string pfx = archive ? "archive_" : "";
  // The archive's line table has a shorter name: the full one is past Oracle's 30 characters.
  const std::string noteLines = archive ? "archive_price_delnote_comp" : "price_delnote_component";
  const RecordRows lines = stmt.fetchArray(
      "Select b.side, b.position, b.RecType, b.comptype, b.compcode, b.FrameNo, b.ItemCode, b.CompDescr, "
      "c.Cribtype, c.Diam1, c.Diam2, c.Diam3, b.PGSph, b.PGTor, b.ListPrice, c.ForcedPrice, "
      "b.NetPrice, b.NetPrice, b.NetPrice, b.Discount, b.compinfo, c.compcat, "
      "c.netprice1, c.netprice2, c.ForcedPrice, c.listNumb, c.listCode, c.priceinfo from " +
          pfx + "price_delnote_header a join " + noteLines + " b on a.ordnumb = b.ordnumb left join " + pfx +
          "price_component c on c.ordnumb = b.ordnumb and c.side = b.side and c.position = b.position "
          "where a.ordnumb = ? order by b.side, b.position",
      0, false, false, {ordKey});
  const RecordRows disc = stmt.fetchArray(
      "Select b.side, b.position, b.discType, b.disccode, b.pricein, b.discount, b.pricedisct, b.price "
      "from " +
          pfx + "price_discount b where b.ordnumb = ? order by b.side, b.position, b.discpos",
      0, false, false, {ordKey});
  for (Price_Side* side : {oSideR.get(), oSideL.get()}) {
    if (!side) continue;
    if (lNewPrice)
      side->read_SQL_DelvNote_new(head, lines, disc);
    else
      side->read_SQL_DelvNote(head, lines, disc);
  }
  return 0;
}

void Price_Side::read_SQL_DelvNote(const RecordRows&, const RecordRows& lines, const RecordRows& disc) {
  // Every slot the rows do not fill is blank; a position past the end grows the arrays.
  const std::size_t slots = PriceComponent::kSlots;
  auto blank = [slots] { return std::make_shared<Array>(slots); };
  aCode = blank(), aProd = blank(), aPrice = blank(), aList = blank(), aDisc = blank();
  lOrder = false;
  for (const RecordRow& r : lines) {
    if (text(r, 1) != cRL) continue;
    const std::size_t slot = slotOf(r);
    if (slot == 0) continue;
    lOrder = true;
    for (auto* a : {&aCode, &aProd, &aPrice, &aList, &aDisc})
      if ((*a)->size() < slot) (*a)->resize(slot);
    const std::size_t i = slot - 1;
    const PriceRow p = priceOf(r);
    (*aCode)[i] = Value::newArray({Value(text(r, 5)), Value(text(r, 4))});
    (*aProd)[i] = Value(text(r, 8));
    (*aPrice)[i] =
        Value::newArray({p[kListPrice], p[kForcedPrice], p[kNetPrice], p[kNetPrice1], p[kNetPrice2]});
    (*aList)[i] = Value::newArray({Value(text(r, 26)), Value(text(r, 27))});
    Array discs;
    for (const PriceDiscount& d : discountsOf(disc, cRL, text(r, 2))) discs.push_back(discountValue(d));
    (*aDisc)[i] = Value::newArray(std::move(discs));
    if (platform::allTrim(text(r, 3)) == "L") {
      cPriceForm = text(r, 9), cPriceDM1 = text(r, 10), cPriceDM2 = text(r, 11), cPriceDM3 = text(r, 12);
      cPGSph = text(r, 13), cPGTor = text(r, 14);
      // The refraction stored with the lens line.
      cInfoRef = text(r, 21);
      oInfoRef.setText(cInfoRef);
      getRefraction(oInfoRef);
    }
  }
}

void Price_Side::read_SQL_DelvNote_new(const RecordRows& head, const RecordRows& lines,
                                       const RecordRows& disc) {
  read_SQL_DelvNote(head, lines, disc);
  oPriceComp = std::make_shared<PriceComponent>();
  if (oPrice) oPriceComp->oSearch = oPrice->oPriceSearch;
  if (!lOrder) return;
  PriceComponent& c = *oPriceComp;
  c.nSphere = nSphere, c.nCylinder = nCylinder, c.nAddition = nAddition, c.nDM1 = nDM1;
  c.nPrism1 = nPrism1, c.nPrism2 = nPrism2;
  for (const RecordRow& r : lines) {
    const std::string side = text(r, 1);
    const std::size_t slot = slotOf(r);
    if (slot == 0) continue;
    if (side == cRL) {
      fillLine(c.slot(slot), r, disc, false);
    } else if (side == "B") {
      if (c.aRowsH.size() < slot) c.aRowsH.resize(slot);
      fillLine(c.aRowsH[slot - 1], r, disc, true);
      if (!text(r, 6).empty()) c.cFrameNumb = text(r, 6);
    }
  }
}

}  // namespace orv::pricing
