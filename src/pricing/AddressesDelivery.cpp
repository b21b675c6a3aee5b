// The three addresses of a priced order and the customer's delivery data.
#include <array>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/ValueConvert.h"
#include "data/sql/SQL_Select.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "pricing/Price_Header.h"

namespace orv::pricing {

using data::RecordRows;
using data::RecordValue;
using platform::allTrim;

namespace {

// These tags run in the same order as the columns they are filled from, because fillAdress adds
// the index to a first column. With type G and first column 1, CUSTNUMB reads column 1 and
// DISTRICT column 8, which is the select order in getAdresses.
constexpr std::array<const char*, 8> kBaseTags = {"CUSTNUMB", "NAME1", "NAME2",   "STREET",
                                                  "ZIPCODE",  "CITY",  "COUNTRY", "DISTRICT"};
// They follow the base tags without a gap when fillAdress counts from a start column, so this
// order has to match the tail of refColumns in getDeliveryInfo.
constexpr std::array<const char*, 11> kExtTags = {"LANGUAGE",  "PHONE",    "EMAIL",     "CARRIER",
                                                  "DISPATCH",  "LANGDELV", "CONTFIRST", "CONTLAST",
                                                  "CONTTITLE", "SHIPCOST", "FAX"};

// A column as text; NULL and a column beyond the row read as empty.
std::string cell(const data::RecordRow& row, int column) {
  // Columns count from 1 as in the select lists, so column 1 is index 0.
  if (column < 1 || column > static_cast<int>(row.size())) return {};
  const RecordValue& v = row[column - 1];
  if (v.isText()) return v.text();
  if (v.isNumber()) return data::numberPlain(v.number());
  if (v.isDate()) return v.date().digits();
  return {};
}

// A column of blanks counts as no value, so the fallbacks in getDeliveryInfo go on to the next
// level.
bool hasValue(const data::RecordRow& row, int column) { return !allTrim(cell(row, column)).empty(); }

}  // namespace

// Fills the memo from one row and returns its text. A start above 0 replaces the fixed columns
// with a consecutive run, and type then only decides whether extended tags may be written. An
// unknown type leaves the memo cleared.
std::string Price_Header::fillAdress(config::Memofield& memo, const RecordRows& rows, std::string_view type,
                                     int row, int start) const {
  if (row < 1) row = 1;
  const bool ext = config::tableSettings().logical("SALES_CUSTOMER", "EXTENDED", false);
  memo.clear();
  int base = 0, extended = 0;
  // Each type has eight base columns and, apart from G, eleven extended ones: C uses 16 to 23 and
  // 57 to 67, D 24 to 31 and 68 to 78, I 32 to 39 and 79 to 89.
  if (type == "C")
    base = 16, extended = 57;
  else if (type == "D")
    base = 24, extended = 68;
  else if (type == "I")
    base = 32, extended = 79;
  else if (type == "G")
    base = 1;
  else
    return memo.getText();
  // A row number past the result reads from this empty row, so the tags are still set, with empty
  // text. It is static so that the reference below can bind to it.
  static const data::RecordRow none;
  const data::RecordRow& r = row <= static_cast<int>(rows.size()) ? rows[row - 1] : none;
  std::vector<std::pair<const char*, int>> fields;
  for (std::size_t i = 0; i < kBaseTags.size(); ++i)
    fields.push_back({kBaseTags[i], base + static_cast<int>(i)});
  // G keeps extended at 0 and so gets the base tags alone, even with the EXTENDED setting on.
  if (ext && extended)
    for (std::size_t i = 0; i < kExtTags.size(); ++i)
      fields.push_back({kExtTags[i], extended + static_cast<int>(i)});
  for (std::size_t i = 0; i < fields.size(); ++i)
    memo.setString(fields[i].first,
                   allTrim(cell(r, start > 0 ? start + static_cast<int>(i) : fields[i].second)));
  return memo.getText();
}

// Settles the delivery and invoice numbers first, then reads all three addresses with one query
// and spreads the rows over the memos.
void Price_Header::getAdresses() {
  if (config::tableSettings().logical("SALES_CUSTOMER", "EXTENDED", false)) {
    const auto refs = oSelect->fetchArray("select custref1, custref2 from sales_customer where custnumb = ?",
                                          0, false, false, {RecordValue(cCustNumb)});
    // A customer without a row keeps the numbers of the order.
    if (!refs.empty()) {
      // Only a number that is empty or the customer's own gives way to the reference; a different
      // address chosen for the order stays.
      if (cDelvAdr.empty() || cDelvAdr == cCustNumb) cDelvAdr = cell(refs[0], 1);
      if (cInvAdr.empty() || cInvAdr == cCustNumb) cInvAdr = cell(refs[0], 2);
    }
  }
  // Equal numbers come back as one row and the order of the rows is not fixed, so the rows are
  // matched by number below and not by position.
  const auto rows = oSelect->fetchArray(
      "select custnumb, Name1, Name2, Street, ZipCode, City, Country, District from sales_customer "
      "where custnumb in (?, ?, ?)",
      0, false, false, {RecordValue(cCustNumb), RecordValue(cDelvAdr), RecordValue(cInvAdr)});
  // Falling back after the query is enough, since the customer's own number is already among the
  // three asked for.
  if (cDelvAdr.empty()) cDelvAdr = cCustNumb;
  if (cInvAdr.empty()) cInvAdr = cCustNumb;
  // Clearing first means that a number without a row leaves an empty memo and not the address of
  // an earlier order.
  auto fill = [&](config::Memofield& memo, const std::string& numb) {
    memo.clear();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (cell(rows[i], 1) == numb) {
        fillAdress(memo, rows, "G", static_cast<int>(i) + 1);
        return;
      }
  };
  fill(oMemoCust, cCustNumb);
  fill(oMemoDelv, cDelvAdr);
  fill(oMemoInv, cInvAdr);
}

// Works out country, carrier and shipping cost in that order, as each lookup uses the result
// before it. Returns false for an unknown customer; the defaults set at the top then remain in the
// members.
bool Price_Header::getDeliveryInfo(std::string_view custNumb) {
  config::Memofield countryMemo, logistic[3];
  if (!custNumb.empty()) cCustNumb = std::string(custNumb);
  cCountry = config::lensSettings().text("COUNTRY", "DEFAULT");
  nShipCost = 0;
  cShipCur.clear();
  cCarrier = config::lensSettings().text("CARRIER", "DEFAULT");
  static constexpr const char* refColumns[] = {"custnumb", "Name1",     "Name2",    "Street",   "ZipCode",
                                               "City",     "Country",   "District", "language", "phone",
                                               "email",    "carrier",   "dispatch", "langdelv", "contfirst",
                                               "contlast", "conttitle", "shipcost", "fax"};
  auto prefixed = [](const std::string& alias) {
    std::string out;
    for (const char* c : refColumns) out += (out.empty() ? "" : ", ") + alias + "." + c;
    return out;
  };
  // Column layout, counted from 1: country 1, carriers 2 to 4, costs 5 to 7, delivery reference 8
  // to 26, invoice reference 27 to 45, logistic memos 46 to 48. The numbers used below depend on
  // it, so a new column in refColumns shifts everything after it.
  const std::string query =
      "select a.country, a.carrier, b.carrier, c.carrier, a.shipcost, b.shipcost, c.shipcost, " +
      prefixed("d") + ", " + prefixed("e") +
      ", a.logistic, b.logistic, c.logistic from sales_customer a "
      "left join sales_custgroup b on b.grouptype = 'S' and b.maingroup = a.maingroup and b.subgroup = "
      "a.subgroup "
      "left join sales_custgroup c on c.grouptype = 'G' and c.maingroup = a.maingroup "
      "left join sales_customer d on d.custnumb = a.custref1 "
      "left join sales_customer e on e.custnumb = a.custref2 where a.custnumb = ?";
  const auto rows = oSelect->fetchArray(query, 0, false, false, {RecordValue(cCustNumb)});
  if (rows.empty()) return false;
  const data::RecordRow& r = rows[0];
  if (hasValue(r, 1)) cCountry = cell(r, 1);
  const config::Settings tableIni = config::tableSettings();
  const bool systemData = !tableIni || tableIni.logical("SYSTEM", "SYSTEM_ITEM", true);
  std::string countryCarrier, systemCost;
  if (systemData) {
    const auto dflt = oSelect->fetchArray("select defaultkey from system_item where keytype1 = 'COUNTRY'");
    if (!dflt.empty() && cCountry.empty() && hasValue(dflt[0], 1)) cCountry = allTrim(cell(dflt[0], 1));
    // The country has to be filled before the next query, which uses it as its key.
    if (cCountry.empty()) cCountry = "DE";
    const auto country =
        oSelect->fetchArray("select value2 from system_item where keytype1 = 'COUNTRY' and valtype1 = ?", 0,
                            false, false, {RecordValue(cCountry)});
    if (!country.empty()) {
      countryMemo.setText(cell(country[0], 1));
      countryCarrier = allTrim(countryMemo.getString("CARRIER"));
    }
  }
  if (cCountry.empty()) cCountry = "DE";
  // Index 0 is the customer, 1 the subgroup and 2 the main group, the same order as the cost
  // columns 5 to 7.
  for (int i = 0; i < 3; ++i) logistic[i].setText(cell(r, 46 + i));
  // The most specific carrier wins: customer, subgroup, main group, country record, then the
  // DEFAULT_ setting of the country, such as DEFAULT_DE. If none is filled, the general default
  // from above stays.
  if (hasValue(r, 2))
    cCarrier = cell(r, 2);
  else if (hasValue(r, 3))
    cCarrier = cell(r, 3);
  else if (hasValue(r, 4))
    cCarrier = cell(r, 4);
  else if (!countryCarrier.empty())
    cCarrier = countryCarrier;
  else if (const std::string byCountry = config::lensSettings().text("CARRIER", "DEFAULT_" + cCountry);
           !byCountry.empty())
    cCarrier = byCountry;
  // The order's own carrier beats all of these and must be known before the cost lookups, which
  // are keyed by carrier and country.
  if (const std::string carrier = oMemoSpec.getString("CARRIERSPEC"); !carrier.empty()) cCarrier = carrier;
  if (systemData) {
    const auto cost = oSelect->fetchArray(
        "select value1 from system_item where keytype1 = 'CARRIERCOST' and valtype2 = ? and valtype3 = ?", 0,
        false, false, {RecordValue(cCarrier), RecordValue(cCountry)});
    if (!cost.empty()) systemCost = allTrim(cell(cost[0], 1));
  }
  if (!oMemoSpec.getString("SHIPCOST").empty()) {
    nShipCost = platform::leadingNumber(oMemoSpec.getString("SHIPCOST"));
    nShipCost1 = platform::leadingNumber(oMemoSpec.getString("SHIPCOST1"));
    nShipCost2 = platform::leadingNumber(oMemoSpec.getString("SHIPCOST2"));
  } else {
    bool taken = false;
    // The first level with an amount or a SHIPPINGCOST mark ends the search. A mark without an
    // amount therefore also keeps the costs of the later levels from being used.
    for (int i = 0; i < 3 && !taken; ++i)
      if (hasValue(r, 5 + i) || logistic[i].getLogical("SHIPPINGCOST", false)) {
        nShipCost = platform::leadingNumber(cell(r, 5 + i));
        taken = true;
      }
    if (!taken && !systemCost.empty()) {
      nShipCost = platform::leadingNumber(systemCost);
    } else if (!taken) {
      const auto& ini = pub().oLensIni;
      if (ini && !ini->GetString("CARRIERCOST", cCarrier + "_" + cCountry).empty()) {
        const auto parts = ini->getArrayN("CARRIERCOST", cCarrier + "_" + cCountry);
        nShipCost = parts.empty() ? 0 : parts[0];
      }
    }
  }
  // Applied last, so it overrides whichever source gave the cost.
  if (lDispPrice) nShipCost = nDispPrice;
  // Column 8 is empty when the left join found no delivery customer. Starting at 8, fillAdress
  // reads CUSTNUMB there and, with extended tags, LANGUAGE from 16 and FAX from 26.
  if (hasValue(r, 8) && (cDelvAdr.empty() || cDelvAdr == cCustNumb)) {
    cDelvAdr = cell(r, 8);
    cDelvAdress = fillAdress(oMemoDelv, rows, "D", 1, 8);
  }
  if (hasValue(r, 27) && (cInvAdr.empty() || cInvAdr == cCustNumb)) {
    cInvAdr = cell(r, 27);
    cInvAdress = fillAdress(oMemoInv, rows, "I", 1, 27);
  }
  return true;
}

// Charges shipping once per customer and delivery date: the cost drops to 0 when another order
// already carries one. It has to run after getDeliveryInfo, which sets nShipCost anew. The order
// itself is excluded, so its own stored cost does not count.
void Price_Header::checkShipCost() {
  if (oSelect->checkExistence(
          "select ordnumb from price_delnote_header where custnumb = ? and shipcost > 0 and delvdate = ? "
          "and ordnumb <> ?",
          false, {RecordValue(cCustNumb), RecordValue(data::toRecordDate(dDelvDate)), RecordValue(cOrdNumb)}))
    nShipCost = 0;
}

}  // namespace orv::pricing
