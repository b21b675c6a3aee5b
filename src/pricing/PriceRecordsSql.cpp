// The price record in the SQL price tables: header, component and discount
// rows of both sides and of the frame-model lines, their deletion and the
// delivery and invoice stamps.
#include <cstdio>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/ValueConvert.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlTransaction.h"
#include "data/sql/SqlWhere.h"
#include "platform/Clock.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "pricing/Price_Header.h"
#include "pricing/Price_Side.h"
#include "pricing/PricingEdition.h"

namespace orv::pricing {

using data::RecordPtr;
using data::RecordValue;
using data::SqlWhere;
using platform::Array;
using platform::Value;

namespace {

// Pads to three digits, so 7 becomes "007" and positions up to 999 sort as text in their numeric
// order. A longer number is written whole, not cut.
std::string position(std::size_t n) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%03zu", n);
  return buf;
}

// A failed statement always reads as a failure, even when the table object
// left no number of its own.
int failure(const data::SQL_Update& table) { return table.nError != 0 ? static_cast<int>(table.nError) : -1; }
// A commit the server did not take (or an enclosing level already undone):
// nothing was stored, so it is no success.
int commitFailure(const data::SQL_Connection& c) {
  return c.ErrorCode() != 0 ? static_cast<int>(c.ErrorCode()) : -1;
}

// An index past the end gives a shared empty string, so a line with a short code or list vector
// stores blank columns instead of reading out of range. The result is a reference and is valid
// only as long as the vector is unchanged.
const std::string& at(const std::vector<std::string>& v, std::size_t i) {
  static const std::string none;
  return i < v.size() ? v[i] : none;
}

// Only numbers and texts carry over. Any other kind of value, such as an array or an empty one,
// becomes a default RecordValue.
RecordValue valueOf(const Value& v) {
  if (v.isNumber()) return RecordValue(v.number());
  if (v.isText()) return RecordValue(v.text());
  return RecordValue();
}

// Null stands for a missing array or an index past its end. The pointer leads into the array
// itself, so use it before the array changes.
const Value* element(const platform::ArrayPtr& a, std::size_t i) {
  return a && i < a->size() ? &(*a)[i] : nullptr;
}
// Takes the result of another lookup, null included, so nested arrays can be read in steps:
// element(element(aList, i), 1) is null if any level is missing.
const Value* element(const Value* v, std::size_t i) {
  return v && v->isArray() ? element(v->array(), i) : nullptr;
}

// The order of the names is the index order of PriceRow, so a new column must keep both in step.
// Without withListCurrency only the first five are set and the PL columns stay untouched.
void setPrices(const RecordPtr& rec, const PriceRow& r, bool withListCurrency) {
  static const char* const names[] = {"ListPrice",   "ForcedPrice", "NetPrice",      "NetPrice1",
                                      "NetPrice2",   "ListPricePL", "ForcedPricePL", "NetPricePL",
                                      "NetPrice1PL", "NetPrice2PL"};
  for (int i = 0; i < (withListCurrency ? 10 : 5); ++i) rec->set(names[i], RecordValue(r[i]));
}

// Row 0 of discCh fills the AllDisc columns and row 1 the ChDisc columns. The second index runs
// over customer, EDI, invoice and bonus in the order of both name tables.
void setDiscountFlags(const RecordPtr& rec, const PriceLine& l) {
  static const char* const all[] = {"AllDiscCust", "AllDiscEdi", "AllDiscInv", "AllDiscBonus"};
  static const char* const ch[] = {"ChDiscCust", "ChDiscEdi", "ChDiscInv", "ChDiscBonus"};
  for (int k = 0; k < 4; ++k) {
    rec->set(all[k], RecordValue(l.discCh[0][k]));
    rec->set(ch[k], RecordValue(l.discCh[1][k]));
  }
}

// A line without a pack leaves the three columns as Record() delivered them.
void setPack(const RecordPtr& rec, const PriceLine& l) {
  if (!l.pack) return;
  rec->set("PackNumb", RecordValue(l.pack->cNumb));
  rec->set("PackPrice", RecordValue(l.pack->nPrice));
  rec->set("PackType", RecordValue(l.pack->cType));
}

// The discount rows of one written line.
int writeDiscounts(data::SQL_Update& table, const std::string& ordNumb, const std::string& side,
                   const std::string& pos, const std::vector<PriceDiscount>& discs) {
  // DiscPos starts again at "001" for each line, so a discount row is identified by order, side,
  // line position and DiscPos together. An empty list writes nothing and counts as success.
  for (std::size_t j = 0; j < discs.size(); ++j) {
    const PriceDiscount& d = discs[j];
    RecordPtr rec = table.Record();
    rec->set("OrdNumb", RecordValue(ordNumb));
    rec->set("Side", RecordValue(side));
    rec->set("Position", RecordValue(pos));
    rec->set("DiscPos", RecordValue(position(j + 1)));
    rec->set("DiscType", RecordValue(d.cType));
    rec->set("DiscCode", RecordValue(d.cCode));
    rec->set("PriceIn", RecordValue(d.nPriceIn));
    rec->set("Discount", RecordValue(d.nDiscount));
    rec->set("PriceDisct", RecordValue(d.nAmount));
    rec->set("Price", RecordValue(d.nPrice));
    // The first failed insert ends the loop. Rows already inserted are left for the caller's
    // transaction to undo.
    if (!table.insert(rec)) return failure(table);
  }
  return 0;
}

}  // namespace

// Trims, then pads on the left to 20 characters, so "12345" gets 15 leading blanks. A padded key
// comes back unchanged, which lets the write, delete and stamp methods apply it again without
// harm; a lookup with an unpadded number would not be the same key.
std::string priceKey(std::string_view ordNumb) { return platform::padL(platform::allTrim(ordNumb), 20); }

// Replaces the stored price record of the current order. The header record is built first; then,
// in one transaction, the old rows are deleted and the header, the frame lines, both sides and, if
// switched on, the delivery note are written. Each step runs only while result is 0, so the first
// failure code is the one returned. setSQL must have run before, because it creates the table
// objects and the connection used here.
int Price_Header::write_SQL_Price() {
  // Both values must be in the memo before getText, since cSpecial is the memo's text form and
  // goes into the Special column.
  oMemoSpec.setString("CARRIERSPEC", cCarrierSpec);
  oMemoSpec.setString("SHIPCOST", platform::allTrim(platform::numberToText(nShipCost)));
  cSpecial = oMemoSpec.getText();
  // The header row carries the same key form as the lines written after it.
  cOrdNumb = priceKey(cOrdNumb);

  RecordPtr rec = oPrice_Header->Record();
  rec->set("OrdNumb", RecordValue(cOrdNumb));
  rec->set("OrdNumbH", RecordValue(cOrdNumbH));
  rec->set("CustNumb", RecordValue(cCustNumb));
  rec->set("Side", RecordValue(cSide));
  rec->set("Price", RecordValue(nPriceSum));
  // Columns the list record lacks are left out rather than stored empty.
  if (oPriceList) {
    for (const char* col : {"Currency", "PriceFact", "ListNumb", "ListCode"})
      if (oPriceList->has(col)) rec->set(col, oPriceList->get(col));
  }
  rec->set("PriceUser", RecordValue("CONTROL"));
  rec->set("PriceDate", RecordValue(data::toRecordDate(platform::today())));
  rec->set("PriceTime", RecordValue(platform::currentTimeText()));
  rec->set("DelvAdr", RecordValue(cDelvAdr));
  rec->set("InvAdr", RecordValue(cInvAdr));
  rec->set("Special", RecordValue(cSpecial));
  if (lNewPrice) {
    // Set after the copy from the list record on purpose: under the new pricing the price currency
    // replaces the list's, which moves to CurrPL.
    rec->set("Currency", RecordValue(cCurrency));
    // Without a list record the list currency is the price currency.
    rec->set("CurrPL", oPriceList && oPriceList->has("Currency") ? oPriceList->get("Currency")
                                                                 : RecordValue(cCurrency));
    rec->set("CurrFact", RecordValue(nCurrFact));
    rec->set("PriceSpec", RecordValue(nPriceSpec));
  }

  // Transactions nest: delete_SQL_Price and delete_SQL_DelvNote each open a level of their own
  // inside this one. The rewrite is complete only when the commit at the end of this method
  // succeeds.
  data::SqlTransaction transaction(*oConnection);
  // The old record goes inside the same transaction, so a failed rewrite
  // keeps it.
  int result = delete_SQL_Price(cOrdNumb);
  if (result == 0 && !oPrice_Header->insert(rec)) result = failure(*oPrice_Header);
  if (result == 0 && lNewPrice) result = write_SQL_Price_Comp();
  // Right side before left, and a failure on the right keeps the left from being tried. Both side
  // methods return 0 at once for a side that is not ordered.
  for (Price_Side* side : {oSideR.get(), oSideL.get()})
    if (result == 0 && side) result = lNewPrice ? side->write_SQL_Price_new() : side->write_SQL_Price();
  // The delivery note joins the price record's transaction and is written
  // only for a stored record, so the two never disagree.
  const config::Settings ini = config::lensSettings();
  // The switch is off by default, so an installation without the entry stores prices and no
  // delivery note.
  if (result == 0 && ini && ini.logical("PRICING", "WRITEDELIVERYNOTE", false)) {
    const config::Settings tableIni = config::tableSettings();
    if (tableIni.logical("SALES_CUSTOMER", "EXTENDED", false)) getDeliveryInfo();
    result = write_SQL_DelvNote();
  }
  // After a failed step the commit is skipped and the transaction object goes out of scope
  // uncommitted.
  if (result == 0 && !transaction.commit()) result = commitFailure(*oConnection);
  return result;
}

// Compares the order's components with the list in cPriceList, which must be set beforehand. The
// left join keeps components the list does not hold and gives them an empty third column, which
// shows up as a mismatch. The first one fills cErrorSide and cErrorText and ends the check; an
// order without component rows passes. The order number is used as given, without priceKey, so
// pass it in its stored form.
bool Price_Header::check_SQL_Component(std::string_view ordNumb) {
  data::SQL_Select stmt(oConnection);
  const auto rows = stmt.fetchArray(
      "select b.side, b.compcode, c.compcode from order_header a "
      "join order_component b on a.ordnumb = b.ordnumb "
      "left join sales_price c on c.compcode = b.compcode and c.listnumb = ? "
      "where a.ordnumb = ?",
      0, false, false, {RecordValue(cPriceList), RecordValue(std::string(ordNumb))});
  // A statement that failed has checked nothing (-1 is only "no row").
  if (rows.empty() && stmt.nError != 0 && stmt.nError != -1) {
    cErrorSide.clear();
    cErrorText = "Components not checked: " + stmt.cError;
    return false;
  }
  // Null and other non-text values read as blank, and trimming keeps column padding from counting
  // as a difference.
  auto text = [](const RecordValue& v) { return platform::allTrim(v.isText() ? v.text() : std::string()); };
  for (const auto& row : rows) {
    // A component with a blank code equals the blank of an unmatched row, so it is passed over and
    // not reported as missing.
    if (row.size() < 3 || text(row[1]) == text(row[2])) continue;
    cErrorSide = text(row[0]);
    cErrorText = cErrorSide + ": " + text(row[1]) + " not found in pricelist " + cListCode;
    return false;
  }
  return true;
}

// Writes the lines in aRowsH once per order, under side "B", and not once per eye. They are taken
// from the right side if it is ordered, else from the left; with neither ordered there is nothing
// to write and the result is 0. Runs inside the transaction of write_SQL_Price, after cOrdNumb has
// its key form.
int Price_Header::write_SQL_Price_Comp() {
  const Price_Side* side =
      oSideR && oSideR->lOrder ? oSideR.get() : (oSideL && oSideL->lOrder ? oSideL.get() : nullptr);
  if (!side) return 0;
  const PriceComponent& c = *side->oPriceComp;
  const bool secondAddCode = pricingRules(config::edition()).storesSecondAddCode;
  // One line with its own VAT rate changes the rule for the whole set: lines without a rate then
  // store a blank instead of the customer's rate. With rates 19 and none, the rows hold 19 and
  // blank; with none at all, both hold cVATCust. Omitted lines count here too.
  bool anyVat = false;
  for (const PriceLine& l : c.aRowsH) anyVat = anyVat || l.vatRate.has_value();
  std::size_t written = 0;
  for (const PriceLine& l : c.aRowsH) {
    if (l.omitted) continue;
    // Counts written rows, not slots: if the second of three lines is omitted, the others get
    // "001" and "002". The side methods differ, as they keep the gaps.
    const std::string pos = position(++written);
    const bool frame = at(l.addCode, 2) == "F";
    RecordPtr rec = oPrice_Component->Record();
    rec->set("OrdNumb", RecordValue(cOrdNumb));
    rec->set("Side", RecordValue("B"));
    rec->set("Position", RecordValue(pos));
    rec->set("CompType", RecordValue(at(l.code, 1)));
    rec->set("CompCode", RecordValue(at(l.code, 0)));
    rec->set("CompCat", RecordValue(at(l.addCode, 0)));
    rec->set("FrameNo", RecordValue(frame ? c.cFrameNumb : std::string()));
    rec->set("ModelCode", RecordValue(at(l.code, 2)));
    rec->set("FSupplier", RecordValue(frame ? c.cFSupplier : std::string()));
    rec->set("ListCode", RecordValue(at(l.list, 1)));
    rec->set("ListNumb", RecordValue(at(l.list, 0)));
    rec->set("CompDescr", RecordValue(l.prod));
    // These columns have no meaning for such a line and are stored blank.
    for (const char* col : {"Diam1", "Diam2", "Diam3", "CribType", "PGSph", "PGTor"})
      rec->set(col, RecordValue(""));
    rec->set("RecType", RecordValue(at(l.addCode, 2)));
    setPrices(rec, l.price, true);
    rec->set("PriceInfo", RecordValue(l.memo.getText()));
    setPack(rec, l);
    setDiscountFlags(rec, l);
    rec->set("VATRate", anyVat
                            ? (l.vatRate ? RecordValue(platform::allTrim(platform::numberToText(*l.vatRate)))
                                         : RecordValue(""))
                            : RecordValue(cVATCust));
    // Diam3 doubles as the store for the second additional code in editions that keep one. This
    // has to follow the loop that blanks Diam3, or the code would be lost.
    if (secondAddCode) rec->set("Diam3", RecordValue(at(l.addCode, 1)));
    if (!oPrice_Component->insert(rec)) return failure(*oPrice_Component);
    // The same order, side and position as the row just inserted tie the discounts to it.
    if (int r = writeDiscounts(*oPrice_Discount, cOrdNumb, "B", pos, l.disc)) return r;
  }
  return 0;
}

// Deletes header, components, discounts and delivery note of one order in that sequence, stopping
// at the first failure. An empty ordNumb means the order already in cOrdNumb; any other replaces
// it, so the object stays on that order afterwards. The delivery note call gets no number, since
// cOrdNumb has been set by then.
int Price_Header::delete_SQL_Price(std::string_view ordNumb) {
  // The text is copied before the assignment because write_SQL_Price passes a view of cOrdNumb
  // itself.
  if (!ordNumb.empty()) cOrdNumb = std::string(ordNumb);
  cOrdNumb = priceKey(cOrdNumb);
  const SqlWhere ofOrder = SqlWhere::pairs({{"ordnumb", RecordValue(cOrdNumb)}});
  int result = 0;
  data::SqlTransaction transaction(*oConnection);
  if (!oPrice_Header->Delete(SqlWhere::keys({RecordValue(cOrdNumb)})))
    result = failure(*oPrice_Header);
  else if (!oPrice_Component->Delete(ofOrder))
    result = failure(*oPrice_Component);
  else if (!oPrice_Discount->Delete(ofOrder))
    result = failure(*oPrice_Discount);
  else
    result = delete_SQL_DelvNote();
  if (result == 0 && !transaction.commit()) result = commitFailure(*oConnection);
  return result;
}

// Has its own transaction so that note header and note components go together when it is called
// alone; called from delete_SQL_Price it is an inner level. An ordNumb that is not empty replaces
// cOrdNumb here as well.
int Price_Header::delete_SQL_DelvNote(std::string_view ordNumb) {
  if (!ordNumb.empty()) cOrdNumb = std::string(ordNumb);
  cOrdNumb = priceKey(cOrdNumb);
  int result = 0;
  data::SqlTransaction transaction(*oConnection);
  if (!oDelvNote_Header->Delete(SqlWhere::keys({RecordValue(cOrdNumb)})))
    result = failure(*oDelvNote_Header);
  else if (!oDelvNote_Comp->Delete(SqlWhere::pairs({{"ordnumb", RecordValue(cOrdNumb)}})))
    result = failure(*oDelvNote_Comp);
  if (result == 0 && !transaction.commit()) result = commitFailure(*oConnection);
  return result;
}

// Returns 0 when stored, -2 when the row to stamp is not there, and otherwise the table's error.
// An invoice stamps the price header first and then the delivery note header, so for it -2 can
// come from either table. A type other than DELIVERY and INVOICE sets no columns and saves the
// price header as read.
int Price_Header::set_SQL_HeaderData(std::string_view type, const std::string& numb, platform::Date date,
                                     const std::string& time, const std::optional<std::string>& ordNumb) {
  // Unlike the delete methods, a number that is given replaces cOrdNumb even when empty; only
  // nullopt keeps the current order.
  if (ordNumb) cOrdNumb = *ordNumb;
  cOrdNumb = priceKey(cOrdNumb);
  const SqlWhere key = SqlWhere::keys({RecordValue(cOrdNumb)});
  // Reads the row first and writes it back with just the three columns changed. The column names
  // are given together or all null, as only numbCol is tested.
  auto stamp = [&](data::SQL_Update& table, const char* numbCol, const char* dateCol, const char* timeCol) {
    RecordPtr rec = table.fetchRecord(key);
    if (!rec) return -2;
    if (numbCol) {
      rec->set(numbCol, RecordValue(numb));
      rec->set(dateCol, RecordValue(data::toRecordDate(date)));
      rec->set(timeCol, RecordValue(time));
    }
    return table.update(rec, key) ? 0 : failure(table);
  };
  const bool delivery = type == "DELIVERY", invoice = type == "INVOICE";
  if (int r = delivery  ? stamp(*oPrice_Header, "DelvNumb", "DelvDate", "DelvTime")
              : invoice ? stamp(*oPrice_Header, "InvNumb", "InvDate", "InvTime")
                        : stamp(*oPrice_Header, nullptr, nullptr, nullptr))
    return r;
  if (invoice) return stamp(*oDelvNote_Header, "InvNumb", "InvDate", "InvTime");
  return 0;
}

// Writes the classic arrays of one side, where aCode, aList, aProd, aPrice and aDisc share the
// slot index. The position is the slot plus one, so empty slots leave gaps: with slots 0 and 2
// filled, the rows are "001" and "003". cOrdNumb must already have its key form, which
// write_SQL_Price of the header sees to.
int Price_Side::write_SQL_Price() {
  if (!lOrder) return 0;
  Price_Header& h = *oPrice;
  for (std::size_t i = 0; aCode && i < aCode->size(); ++i) {
    const Value& code = (*aCode)[i];
    if (!code.isArray() || code.array()->empty() || (*code.array())[0].text().empty()) continue;
    const std::string pos = position(i + 1);
    RecordPtr rec = h.oPrice_Component->Record();
    rec->set("OrdNumb", RecordValue(h.cOrdNumb));
    rec->set("Side", RecordValue(cRL));
    rec->set("Position", RecordValue(pos));
    rec->set("CompType", element(code.array(), 1) ? valueOf(*element(code.array(), 1)) : RecordValue());
    rec->set("CompCode", valueOf((*code.array())[0]));
    // The classic arrays are indexed by slot, like aCode.
    const Value* list = element(aList, i);
    // In a list entry, element 0 is the list number and element 1 the list code.
    if (const Value* v = element(list, 1)) rec->set("ListCode", valueOf(*v));
    if (const Value* v = element(list, 0)) rec->set("ListNumb", valueOf(*v));
    if (const Value* v = element(aProd, i)) rec->set("CompDescr", valueOf(*v));
    // Slot 0 is the lens and the only row that carries the PG values; the slots after it are
    // stored as "O".
    if (i == 0) {
      rec->set("PGSph", RecordValue(cPGSph));
      rec->set("PGTor", RecordValue(cPGTor));
    }
    rec->set("RecType", RecordValue(i == 0 ? "L" : "O"));
    // A constant: the actual discounts of the line are in the rows that writeDiscounts adds.
    rec->set("Discount", RecordValue("0"));
    static const char* const names[] = {"ListPrice", "ForcedPrice", "NetPrice", "NetPrice1", "NetPrice2"};
    const Value* row = element(aPrice, i);
    // A missing price cell leaves its column unset, so it is not turned into a price of zero.
    for (std::size_t k = 0; k < 5; ++k)
      if (const Value* v = element(row, k)) rec->set(names[k], valueOf(*v));
    if (!h.oPrice_Component->insert(rec)) return failure(*h.oPrice_Component);
    std::vector<PriceDiscount> discs;
    if (const Value* d = element(aDisc, i); d && d->isArray()) {
      for (const Value& e : *d->array()) {
        // Entries that are not arrays are dropped before numbering, so DiscPos has no gaps for
        // them.
        if (!e.isArray()) continue;
        // Cells missing at the end of a short entry are read as an empty Value.
        auto get = [&e](std::size_t k) { return element(e.array(), k) ? *element(e.array(), k) : Value(); };
        discs.push_back({get(0).text(), get(1).text(), get(2).number(), get(3).number(), get(4).number(),
                         get(5).number()});
      }
    }
    if (int r = writeDiscounts(*h.oPrice_Discount, h.cOrdNumb, cRL, pos, discs)) return r;
  }
  return 0;
}

// Counterpart of write_SQL_Price for the new pricing, reading typed lines from aSlots. It also
// stores category, all ten prices, memo, pack and discount flags. The header picks one of the two
// by lNewPrice, so a change to the common columns belongs in both.
int Price_Side::write_SQL_Price_new() {
  if (!lOrder) return 0;
  Price_Header& h = *oPrice;
  const auto& slots = oPriceComp->aSlots;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const PriceLine& l = slots[i];
    // An unfilled slot is skipped but keeps its number, as in the classic method.
    if (!l.filled()) continue;
    const std::string pos = position(i + 1);
    RecordPtr rec = h.oPrice_Component->Record();
    rec->set("OrdNumb", RecordValue(h.cOrdNumb));
    rec->set("Side", RecordValue(cRL));
    rec->set("Position", RecordValue(pos));
    rec->set("CompType", RecordValue(at(l.code, 1)));
    rec->set("CompCode", RecordValue(at(l.code, 0)));
    rec->set("CompCat", RecordValue(at(l.addCode, 0)));
    rec->set("ListCode", RecordValue(at(l.list, 1)));
    rec->set("ListNumb", RecordValue(at(l.list, 0)));
    rec->set("CompDescr", RecordValue(l.prod));
    if (i == 0) {
      rec->set("PGSph", RecordValue(cPGSph));
      rec->set("PGTor", RecordValue(cPGTor));
    }
    rec->set("RecType", RecordValue(i == 0 ? "L" : "O"));
    rec->set("Discount", RecordValue("0"));
    setPrices(rec, l.price, true);
    rec->set("PriceInfo", RecordValue(l.memo.getText()));
    setPack(rec, l);
    setDiscountFlags(rec, l);
    if (!h.oPrice_Component->insert(rec)) return failure(*h.oPrice_Component);
    if (int r = writeDiscounts(*h.oPrice_Discount, h.cOrdNumb, cRL, pos, l.disc)) return r;
  }
  return 0;
}

}  // namespace orv::pricing
