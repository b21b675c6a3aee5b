// The delivery note of a priced order in the SQL tables and its rows in the
// ERP interface table.
#include <cstdio>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/ValueConvert.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlTransaction.h"
#include "data/sql/SqlWhere.h"
#include "platform/Clock.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "pricing/Price_Header.h"
#include "pricing/Price_Side.h"

namespace orv::pricing {

using data::RecordPtr;
using data::RecordValue;
using data::SqlWhere;
using platform::Value;

namespace {

std::string position(std::size_t n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03zu", n);
  return buf;
}

int failure(const data::SQL_Update& table) { return table.nError != 0 ? static_cast<int>(table.nError) : -1; }
// A commit the server did not take (or an enclosing level already undone):
// nothing was stored, so it is no success.
int commitFailure(const data::SQL_Connection& c) {
  return c.ErrorCode() != 0 ? static_cast<int>(c.ErrorCode()) : -1;
}

const Value* element(const platform::ArrayPtr& a, std::size_t i) {
  return a && i < a->size() ? &(*a)[i] : nullptr;
}
const Value* element(const Value* v, std::size_t i) {
  return v && v->isArray() ? element(v->array(), i) : nullptr;
}
std::string textAt(const Value* v) { return v && v->isText() ? v->text() : std::string(); }
double numberAt(const Value* v) { return v && v->isNumber() ? v->number() : 0; }

// Tries an insert again with the next free identifier when another writer
// took the number between the look-up and the insert.
bool insertWithIdent(data::SQL_Update& table, const RecordPtr& rec) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    const std::int64_t next = table.getNextNumber("IDENT", 10);
    rec->set("IDENT", RecordValue(platform::numberToTextZero(static_cast<double>(next), 10)));
    if (table.insert(rec)) return true;
    if (table.getRetCode() != -2) return false;
  }
  return false;
}

}  // namespace

std::vector<Price_Side::NoteLine> Price_Side::noteLines() const {
  std::vector<NoteLine> out;
  if (!lOrder) return out;
  if (oPrice && oPrice->lNewPrice) {
    for (std::size_t i = 0; i < oPriceComp->aSlots.size(); ++i) {
      const PriceLine& l = oPriceComp->aSlots[i];
      if (!l.filled()) continue;
      out.push_back({i + 1, l.code.size() > 1 ? l.code[1] : "", l.code[0], l.prod, l.memo.getText(),
                     l.price[kListPrice], l.price[kNetPrice], l.disc.empty() ? 0 : l.disc.front().nDiscount,
                     l.price[kNetPrice1]});
    }
    return out;
  }
  for (std::size_t i = 0; aCode && i < aCode->size(); ++i) {
    const Value& code = (*aCode)[i];
    const std::string c = textAt(element(&code, 0));
    if (c.empty()) continue;
    const Value* row = element(aPrice, i);
    const Value* firstDisc = element(element(aDisc, i), 0);
    out.push_back({i + 1, textAt(element(&code, 1)), c, textAt(element(aProd, i)), std::string(),
                   numberAt(element(row, 0)), numberAt(element(row, 2)), numberAt(element(firstDisc, 3)),
                   numberAt(element(row, 3))});
  }
  return out;
}

namespace {

int writeNoteLines(Price_Header& h, const std::string& side, const std::vector<Price_Side::NoteLine>& lines,
                   const std::string& pgSph, const std::string& pgTor, const std::string& frameNo,
                   const std::string& infoRef = {}) {
  for (const auto& l : lines) {
    RecordPtr rec = h.oDelvNote_Comp->Record();
    rec->set("OrdNumb", RecordValue(h.cOrdNumb));
    rec->set("Side", RecordValue(side));
    rec->set("Position", RecordValue(position(l.slot)));
    rec->set("RecType", RecordValue(side == "B" ? "F" : (l.slot == 1 ? "L" : "O")));
    rec->set("CompType", RecordValue(l.type));
    rec->set("CompCode", RecordValue(l.code));
    rec->set("CompDescr", RecordValue(l.descr));
    rec->set("Quantity", RecordValue(1));
    rec->set("CompInfo", RecordValue(l.info));
    if (l.slot == 1 && side != "B") {
      // The lens line keeps the side's refraction, so a note read back has it.
      rec->set("CompInfo", RecordValue(infoRef));
      rec->set("PGSph", RecordValue(pgSph));
      rec->set("PGTor", RecordValue(pgTor));
    }
    rec->set("Discount", RecordValue(data::numberPlain(l.discount)));
    rec->set("ListPrice", RecordValue(l.listPrice));
    rec->set("NetPrice", RecordValue(l.netPrice));
    if (!frameNo.empty()) rec->set("FrameNo", RecordValue(frameNo));
    if (!h.oDelvNote_Comp->insert(rec)) return failure(*h.oDelvNote_Comp);
  }
  return 0;
}

}  // namespace

int Price_Side::write_SQL_DelvNote() {
  if (!lOrder) return 0;
  return writeNoteLines(*oPrice, cRL, noteLines(), cPGSph, cPGTor, {}, cInfoRef);
}

int Price_Side::write_SQL_DelvNote_new() {
  if (!lOrder) return 0;
  Price_Header& h = *oPrice;
  if (int r = writeNoteLines(h, cRL, noteLines(), cPGSph, cPGTor, {}, cInfoRef)) return r;
  // The frame-model lines belong to the order: the first ordered side writes them.
  const bool first = this == h.oSideR.get() || !(h.oSideR && h.oSideR->lOrder);
  if (!first) return 0;
  std::vector<NoteLine> frame;
  std::size_t n = 0;
  for (const PriceLine& l : oPriceComp->aRowsH) {
    if (l.omitted) continue;
    frame.push_back({++n, l.code.size() > 1 ? l.code[1] : "", l.code.empty() ? "" : l.code[0], l.prod,
                     l.memo.getText(), l.price[kListPrice], l.price[kNetPrice],
                     l.disc.empty() ? 0 : l.disc.front().nDiscount, l.price[kNetPrice1]});
  }
  return writeNoteLines(h, "B", frame, {}, {}, oPriceComp->cFrameNumb);
}

int Price_Side::write_ERP_Table(const RecordPtr& rowTemplate) {
  Price_Header& h = *oPrice;
  // The ERP's amounts are the price header's: hundredths times the list's
  // price factor, to the column's four decimals.
  const auto amount = [&h](double hundredths) {
    return platform::roundHalfAway(hundredths * h.nPriceFact, 4);
  };
  for (const NoteLine& l : noteLines()) {
    RecordPtr rec = h.oErp->Record();
    for (std::size_t k = 0; k < rowTemplate->values().size(); ++k) rec->at(k) = rowTemplate->values()[k];
    rec->set("DLNPOS", RecordValue(position(l.slot)));
    rec->set("DLNPRIP", RecordValue(l.code));
    rec->set("DNPRTX", RecordValue(l.descr));
    rec->set("DLNPSUM", RecordValue(amount(l.netPrice1)));
    rec->set("DLNPLIST", RecordValue(amount(l.listPrice)));
    // One lens per side: the lens slot carries the side and the quantity, its options none.
    const bool lens = l.slot == 1;
    rec->set("DLNRILE", RecordValue(lens ? cRL : std::string()));
    rec->set("DLNQTY", RecordValue(lens ? 1 : 0));
    if (!insertWithIdent(*h.oErp, rec)) return failure(*h.oErp);
  }
  return 0;
}

int Price_Header::write_SQL_DelvNote() {
  cSpecial = oMemoSpec.getText();
  if (cDelvNumb.empty()) cDelvNumb = cOrdNumbH;
  if (dDelvDate.empty()) dDelvDate = platform::today();
  cDelvTime = platform::currentTimeText();
  if (config::lensSettings().logical("PRICING", "WRITEDELIVERYNOTE", false)) dDelvDate = dEntryDate;
  if (config::lensSettings().logical("PRICING", "SHIPCOSTPERDAY", false) && nShipCost > 0) checkShipCost();
  cOrdNumb = priceKey(cOrdNumb);

  RecordPtr rec = oDelvNote_Header->Record();
  rec->set("OrdNumb", RecordValue(cOrdNumb));
  rec->set("DelvNumb", RecordValue(cDelvNumb));
  rec->set("OrdNumbH", RecordValue(cOrdNumbH));
  rec->set("CustNumb", RecordValue(cCustNumb));
  rec->set("Side", RecordValue(cSide));
  rec->set("Price", RecordValue(nPriceSum));
  rec->set("Currency", RecordValue(cCurrency));
  rec->set("PriceFact", RecordValue(nPriceFact));
  rec->set("EntryDate", RecordValue(data::toRecordDate(dEntryDate)));
  rec->set("Reference", RecordValue(cReference));
  rec->set("DelvAdr", RecordValue(cDelvAdr));
  rec->set("DelvDate", RecordValue(data::toRecordDate(dDelvDate)));
  rec->set("DelvAdress", RecordValue(cDelvAdress));
  rec->set("DelvTime", RecordValue(cDelvTime));
  rec->set("DelvUser", RecordValue("CONTROL"));
  rec->set("InvAdr", RecordValue(cInvAdr));
  rec->set("InvAdress", RecordValue(cInvAdress));
  rec->set("CustAdress", RecordValue(cCustAdress));
  rec->set("SupplData", RecordValue(cSupplData));
  rec->set("Special", RecordValue(cSpecial));
  rec->set("Control", RecordValue(cControl));
  if (config::tableSettings().logical("ORDER_HEADER", "REFERENCE1", false)) {
    rec->set("Reference1", RecordValue(cReference1));
    rec->set("Reference2", RecordValue(cReference2));
  }
  if (config::tableSettings().logical("SALES_CUSTOMER", "EXTENDED", false)) {
    rec->set("Carrier", RecordValue(cCarrier));
    rec->set("ShipCost", RecordValue(nShipCost));
  }

  data::SqlTransaction transaction(*oConnection);
  int result = delete_SQL_DelvNote(cOrdNumb);
  if (result == 0 && !oDelvNote_Header->insert(rec)) result = failure(*oDelvNote_Header);
  for (Price_Side* side : {oSideR.get(), oSideL.get()})
    if (result == 0 && side) result = lNewPrice ? side->write_SQL_DelvNote_new() : side->write_SQL_DelvNote();
  if (result == 0) {
    // Without a stored price header there is no row to stamp: not an error.
    const int stamped = set_SQL_HeaderData("DELIVERY", cDelvNumb, dDelvDate, cDelvTime);
    if (stamped != 0 && stamped != -2) result = stamped;
  }
  if (result == 0 && !transaction.commit()) result = commitFailure(*oConnection);
  return result;
}

int Price_Header::write_ERP_Table() {
  const std::string dlnId = platform::padL(platform::allTrim(cDelvNumb), 12);
  const RecordValue entry(data::toRecordDate(dEntryDate));
  auto ofNote = [&](const char* status) {
    return SqlWhere::pairs(
        {{"DLNID", RecordValue(dlnId)}, {"ENTRYDATE", entry}, {"PCSTAT", RecordValue(status)}});
  };
  const platform::Date day = platform::today();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d ", day.year(), day.month(), day.day());
  const config::Settings ini = config::lensSettings();

  data::SqlTransaction transaction(*oConnection);
  int result = 0;
  // The rows of an earlier export that the ERP system has not taken yet go
  // in the same transaction as the new ones.
  if (!oErp->Delete(ofNote("SE"))) result = failure(*oErp);
  const bool resend = result == 0 && oErp->checkExistence(ofNote("OK"));
  RecordPtr row = oErp->Record();
  row->set("PCSTAT", RecordValue("IN"));
  row->set("PCSTDT", RecordValue(std::string(stamp) + platform::currentTimeText()));
  row->set("PCSTUSER", RecordValue(config::stationName(ini)));
  row->set("DLNID", RecordValue(dlnId));
  row->set("DLNRESEND", RecordValue(resend ? "1" : "0"));
  row->set("DLNCURR", RecordValue(cCurrency));
  row->set("ENTRYDATE", entry);
  row->set("DLNOREF", RecordValue(cReference));
  row->set("DLNDATE", RecordValue(data::toRecordDate(dDelvDate)));
  row->set("CUSID", RecordValue(cCustNumb));
  row->set("CUSID2", RecordValue(""));
  row->set("CUSNAM1", RecordValue(oMemoInv.getString("NAME1")));
  row->set("CUSNAM2", RecordValue(oMemoInv.getString("NAME2")));
  row->set("CUSSTRT", RecordValue(oMemoInv.getString("STREET")));
  row->set("CUSPBOX", RecordValue(""));
  row->set("CUSCNTY", RecordValue(oMemoInv.getString("COUNTRY")));
  row->set("CUSZIP", RecordValue(oMemoInv.getString("ZIPCODE")));
  row->set("CUSCITY", RecordValue(oMemoInv.getString("CITY")));
  for (Price_Side* side : {oSideR.get(), oSideL.get()})
    if (result == 0 && side) result = side->write_ERP_Table(row);
  if (result == 0 && !oErp->update(nullptr, ofNote("IN"), "PCSTAT = 'SE'")) result = failure(*oErp);
  if (result == 0 && !transaction.commit()) result = commitFailure(*oConnection);
  return result;
}

}  // namespace orv::pricing
