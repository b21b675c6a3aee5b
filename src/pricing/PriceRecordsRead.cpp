// Loading a stored price record from the price tables (or their archive).
#include <cstdio>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/ValueConvert.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlWhere.h"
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

std::string threeDigits(double v) { return platform::numberToTextZero(v, 3); }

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

// A stored line of the extended column set into a price line.
void fillLine(PriceLine& l, const RecordRow& r, const RecordRows& disc, bool frame) {
  l = PriceLine{};
  l.code = {text(r, 5), text(r, 4)};
  if (frame) l.code.push_back(text(r, 31));
  l.addCode = frame ? std::vector<std::string>{text(r, 28), text(r, 12), text(r, 3)}
                    : std::vector<std::string>{text(r, 28)};
  if (!text(r, 21).empty() || !text(r, 22).empty()) l.list = {text(r, 21), text(r, 22)};
  l.prod = text(r, 8);
  for (std::size_t k = 0; k < 5; ++k) {
    l.price[k] = number(r, 15 + k);
    l.price[5 + k] = number(r, 23 + k);
  }
  l.memo.setText(text(r, 32));
  if (!text(r, 33).empty()) l.pack = PricePack{text(r, 33), number(r, 34), text(r, 35)};
  for (std::size_t k = 0; k < 4; ++k) {
    if (!text(r, 37 + k).empty()) l.discCh[0][k] = text(r, 37 + k);
    if (!text(r, 41 + k).empty()) l.discCh[1][k] = text(r, 41 + k);
  }
  if (frame && !col(r, 36).isNil() && !text(r, 36).empty()) l.vatRate = number(r, 36);
  l.disc = discountsOf(disc, text(r, 1), text(r, 2));
}

}  // namespace

int Price_Header::read_SQL_Price(std::string_view numb, std::string_view kind, bool archive) {
  lArchive = archive;
  const bool ext = config::tableSettings().logical("SALES_CUSTOMER", "EXTENDED", false);
  const std::string cond =
      std::string(kind.empty() || kind == "E" ? " where a.ordnumb = ?" : " where a.ordnumbh = ?");
  const RecordValue key(priceKey(numb));
  std::string list =
      "a.ordnumb, a.ordnumbh, a.custnumb, a.side, a.price, a.currency, a.pricefact, a.delvadr, a.invadr, "
      "a.control, a.remark, a.special, b.reference, b.entrydate, a.delvNumb,"
      "c.custnumb, c.Name1, c.Name2, c.Street, c.ZipCode, c.City, c.Country, c.District, "
      "d.custnumb, d.Name1, d.Name2, d.Street, d.ZipCode, d.City, d.Country, d.District, "
      "e.custnumb, e.Name1, e.Name2, e.Street, e.ZipCode, e.City, e.Country, e.District, "
      "f.side, f.cribtype, f.diam1, f.diam2, f.diam3, f.sphere, f.cylinder, f.axis, f.addition,"
      "f.prism1, f.prbase1, f.prism2, f.prbase2, a.listnumb, a.listcode, ";
  list += config::tableSettings().logical("ORDER_HEADER", "REFERENCE1", false) ? "b.Reference1, b.Reference2 "
                                                                               : "'',''  ";
  if (ext)
    list +=
        ",c.language, c.phone, c.email, c.carrier, c.dispatch, c.langdelv, c.contfirst, c.contlast, "
        "c.conttitle, "
        "c.shipcost, c.fax,d.language, d.phone, d.email, d.carrier, d.dispatch, d.langdelv, d.contfirst, "
        "d.contlast, d.conttitle, d.shipcost, d.fax,e.language, e.phone, e.email, e.carrier, e.dispatch, "
        "e.langdelv, e.contfirst, e.contlast, e.conttitle, e.shipcost, e.fax ";
  list += lNewPrice ? ",a.currpl, a.currfact, a.pricespec, a.InvNumb, a.DelvNumb, a.DelvDate "
                    : ",'', 0, 0,'', '', '', a.entrydate ";
  const std::string pfx = archive ? "archive_" : "";
  const std::string source = pfx + "price_header a left join " + pfx +
                             "order_header b on a.ordnumb = b.ordnumb "
                             "left join sales_customer c on a.custnumb  = c.custnumb "
                             "left join sales_customer d on a.delvadr   = d.custnumb "
                             "left join sales_customer e on a.invadr    = e.custnumb left join " +
                             pfx + "order_lensproperties f on a.ordnumb = f.ordnumb ";
  data::SQL_Select stmt(oConnection);
  const RecordRows head =
      stmt.fetchArray("Select " + list + " from " + source + cond, 0, false, false, {key});
  if (head.empty() || text(head[0], 24) == "XXXX") return -1;
  const RecordRow& r = head[0];
  cOrdNumb = text(r, 1), cOrdNumbH = text(r, 2), cCustNumb = text(r, 3), cSide = text(r, 4);
  nPriceSum = number(r, 5), cCurrency = text(r, 6), nPriceFact = number(r, 7);
  cDelvAdr = text(r, 8), cInvAdr = text(r, 9), cControl = text(r, 10), cRemark = text(r, 11),
  cSpecial = text(r, 12);
  cReference = text(r, 13), cReference1 = text(r, 55), cReference2 = text(r, 56), dEntryDate = date(r, 14);
  cDelvNumb = text(r, 15), cPriceList = text(r, 53), cListCode = text(r, 54);
  if (lNewPrice) {
    const std::size_t last = ext ? 90 : 57;
    cCurrPL = text(r, last), nCurrFact = number(r, last + 1), nPriceSpec = number(r, last + 2);
    cInvNumb = text(r, last + 3), cDelvNumb = text(r, last + 4), dDelvDate = date(r, last + 5);
  }
  oPriceList = cPriceList.empty()
                   ? nullptr
                   : oSales_List->fetchRecord(data::SqlWhere::pairs({{"listnumb", RecordValue(cPriceList)}}));
  if (!oPriceList) oPriceList = oSales_List->Record();
  const bool listKnown = oPriceList && oPriceList->has("listnumb") &&
                         !platform::allTrim(oPriceList->get("listnumb").text()).empty();
  if (oPriceList && !listKnown) {
    oPriceList->set("listNumb", RecordValue(cPriceList));
    oPriceList->set("pricefact", RecordValue(nPriceFact));
    oPriceList->set("Currency", RecordValue(cCurrency));
    oPriceList->set("ListCode", RecordValue(cListCode));
  }
  cCustAdress = fillAdress(oMemoCust, head, "C");
  cDelvAdress = fillAdress(oMemoDelv, head, "D");
  cInvAdress = fillAdress(oMemoInv, head, "I");
  oMemoSpec.setText(cSpecial);
  lDispPrice = oMemoSpec.getLogical("SPECDISPPRICE", false);
  nDispPrice = platform::leadingNumber(oMemoSpec.getString("DISPPRICEVAL"));

  std::string compList =
      "b.side, b.position, b.RecType, b.comptype, b.compcode, b.FrameNo, b.ItemCode, b.CompDescr, "
      "b.Cribtype, b.Diam1, b.Diam2, b.Diam3, b.PGSph, b.PGTor, b.ListPrice, b.ForcedPrice, "
      "b.NetPrice, b.NetPrice1, b.NetPrice2, b.Discount, b.listnumb, b.listcode";
  compList += lNewPrice
                  ? ",b.ListPricePL, b.ForcedPricePL, b.NetPricePL, b.NetPrice1PL, b.NetPrice2PL, b.compcat "
                    ",b.frameno, b.fsupplier, b.modelcode, b.priceinfo, b.packnumb, b.packprice, b.packtype"
                    ",b.vatrate, b.alldisccust, b.alldiscedi, b.alldiscinv, b.alldiscbonus, b.chdisccust"
                    ",b.chdiscedi, b.chdiscinv, b.chdiscbonus "
                  : ",'','','','','','','','','','','','','','','','','','' ";
  compList += config::tableSettings().logical("SALES", "SALES_ITEM", false)
                  ? ",b.itemNumb, b.itemPartOf, b.PrintCont "
                  : ",'','',''  ";
  const RecordRows comp =
      stmt.fetchArray("Select " + compList + " from " + pfx + "price_header a left join " + pfx +
                          "price_component b ON a.ordnumb = b.ordnumb " + cond,
                      0, false, false, {key});
  const RecordRows disc = stmt.fetchArray(
      "Select b.side, b.position, b.discType, b.disccode, b.pricein, b.discount, b.pricedisct, b.price "
      "from " +
          pfx + "price_header a left join " + pfx + "price_discount b ON a.ordnumb = b.ordnumb " + cond,
      0, false, false, {key});
  for (Price_Side* side : {oSideR.get(), oSideL.get()}) {
    if (!side) continue;
    if (lNewPrice)
      side->read_SQL_Price_new(head, comp, disc);
    else
      side->read_SQL_Price(head, comp, disc);
  }
  if (config::tableSettings().logical("SALES_CUSTOMER", "EXTENDED", false)) getDeliveryInfo();
  return 0;
}

void Price_Side::read_SQL_Price(const RecordRows& head, const RecordRows& comp, const RecordRows& disc) {
  const RecordRow* mine = nullptr;
  for (const RecordRow& r : head)
    if (text(r, 40) == cRL) {
      mine = &r;
      break;
    }
  if (!mine) {
    lOrder = false;
    return;
  }
  const RecordRow& r = *mine;
  lOrder = true;
  cForm = text(r, 41);
  nDM1 = number(r, 42), nDM2 = number(r, 43), nDM3 = number(r, 44);
  nSphere = number(r, 45), nCylinder = number(r, 46);
  cAxis = nCylinder == 0 ? std::string() : threeDigits(number(r, 47));
  nAddition = number(r, 48);
  nPrism1 = number(r, 49);
  cBase1 = nPrism1 == 0 ? std::string() : threeDigits(number(r, 50));
  nPrism2 = number(r, 51);
  cBase2 = nPrism2 == 0 ? std::string() : threeDigits(number(r, 52));
  cInfoRef = fillRefraction(oInfoRef);
  // Every slot the rows do not fill is blank; a position past the end grows the arrays.
  const std::size_t slots = PriceComponent::kSlots;
  aCode = std::make_shared<Array>(slots);
  aProd = std::make_shared<Array>(slots);
  aPrice = std::make_shared<Array>(slots);
  aList = std::make_shared<Array>(slots);
  aDisc = std::make_shared<Array>(slots);
  for (const RecordRow& c : comp) {
    if (text(c, 1) != cRL) continue;
    const std::size_t slot = slotOf(c);
    if (slot == 0) continue;
    for (auto* a : {&aCode, &aProd, &aPrice, &aList, &aDisc})
      if ((*a)->size() < slot) (*a)->resize(slot);
    const std::size_t i = slot - 1;
    (*aCode)[i] = Value::newArray({Value(text(c, 5)), Value(text(c, 4))});
    (*aProd)[i] = Value(text(c, 8));
    (*aPrice)[i] =
        Value::newArray({number(c, 15), number(c, 16), number(c, 17), number(c, 18), number(c, 19)});
    (*aList)[i] = Value::newArray({Value(text(c, 21)), Value(text(c, 22))});
    Array discs;
    for (const PriceDiscount& d : discountsOf(disc, cRL, text(c, 2))) discs.push_back(discountValue(d));
    (*aDisc)[i] = Value::newArray(std::move(discs));
    if (text(c, 3) == "L") {
      cPriceForm = text(c, 9), cPriceDM1 = text(c, 10), cPriceDM2 = text(c, 11), cPriceDM3 = text(c, 12);
      cPGSph = text(c, 13), cPGTor = text(c, 14);
    }
  }
}

void Price_Side::read_SQL_Price_new(const RecordRows& head, const RecordRows& comp, const RecordRows& disc) {
  read_SQL_Price(head, comp, disc);
  oPriceComp = std::make_shared<PriceComponent>();
  if (oPrice) oPriceComp->oSearch = oPrice->oPriceSearch;
  if (!lOrder) return;
  PriceComponent& c = *oPriceComp;
  c.nSphere = nSphere, c.nCylinder = nCylinder, c.nAddition = nAddition, c.nDM1 = nDM1;
  c.nPrism1 = nPrism1, c.nPrism2 = nPrism2;
  for (const RecordRow& r : comp) {
    const std::string side = text(r, 1);
    const std::size_t slot = slotOf(r);
    if (slot == 0) continue;
    if (side == cRL) {
      fillLine(c.slot(slot), r, disc, false);
    } else if (side == "B") {
      if (c.aRowsH.size() < slot) c.aRowsH.resize(slot);
      fillLine(c.aRowsH[slot - 1], r, disc, true);
      if (text(r, 3) == "F") {
        c.cFrameNumb = text(r, 29);
        c.cFSupplier = text(r, 30);
        c.cModelCode = text(r, 31);
      }
    }
  }
}

}  // namespace orv::pricing
