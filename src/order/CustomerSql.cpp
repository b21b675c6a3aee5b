// The SQL readers of the customer record and its group list.
#include <exception>
#include <string>
#include <vector>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/sql/SQL_Select.h"
#include "order/Customer.h"
#include "platform/NoCase.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "tables/TableControlFile.h"
#include "tables/TableSchema.h"

namespace orv::order {

using data::RecordRow;
using data::RecordRows;
using data::RecordValue;
using platform::allTrim;

namespace {

// The columns 1-21 that every form reads from the customer row.
constexpr const char* kBaseColumns =
    "a.CustType, a.MainGroup, a.SubGroup, a.Country, a.Language, a.EDIActive, a.Name1, a.Password1, "
    "a.Password2, a.Password3, a.EdgeMatrix, a.Street, a.ZipCode, a.City, a.Phone, a.Name2, a.Contact1, "
    "a.Contact2, a.Fax, a.EMail, a.Region";

constexpr const char* kGroupJoin =
    " a LEFT JOIN sales_custgroup b ON b.MainGroup = a.MainGroup AND b.GroupType = 'G'"
    " LEFT JOIN sales_custgroup c ON c.MainGroup = a.MainGroup AND c.SubGroup = a.SubGroup AND c.GroupType = "
    "'S'";

std::string ldColumns(bool on) { return on ? "a.LDFiles, a.LDType, a.LDRot, a.LDOpt" : "'', '', '', ''"; }

std::string where(std::string_view partner, std::vector<RecordValue>& params, const std::string& number) {
  params.emplace_back(number);
  std::string w = " WHERE a.CustNumb = ?";
  if (!allTrim(partner).empty()) {
    w += " AND a.Partner = ?";
    params.emplace_back(std::string(partner));
  }
  return w;
}

const std::string& text(const RecordRow& row, std::size_t col) {
  static const std::string empty;
  return col - 1 < row.size() ? row[col - 1].text() : empty;
}

double number(const RecordRow& row, std::size_t col) {
  if (col - 1 >= row.size()) return 0;
  const RecordValue& v = row[col - 1];
  return v.isNumber() ? v.number() : platform::leadingNumber(v.text());
}

RecordRows fetch(const std::shared_ptr<data::SQL_Connection>& connection, const std::string& stmt,
                 const std::vector<RecordValue>& params) {
  try {
    data::SQL_Select reader(connection);
    return reader.fetchArray(stmt, 0, false, false, params);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

namespace {

// The LISTNUMB columns of sales_customer as the built-in table file names
// them; parsed once, as every customer object asks.
const std::vector<std::string>& listNumberColumns() {
  static const std::vector<std::string> columns = [] {
    std::vector<std::string> found;
    for (const tables::TableEntry& t : tables::schemaTables()) {
      if (!platform::equalsNoCase(t.name, "sales_customer")) continue;
      for (const tables::FieldList& f : t.columns)
        for (std::size_t i = 0; i < 2 && i < f.size(); ++i)
          if (!f[i].empty() && platform::upper(f[i]).starts_with("LISTNUMB")) found.push_back(f[i]);
    }
    return found;
  }();
  return columns;
}

}  // namespace

std::string Customer::listColumn(std::string_view setting) {
  const std::string wanted = allTrim(setting);
  if (wanted.empty()) return "ListNumb1";
  for (const std::string& column : listNumberColumns())
    if (platform::equalsNoCase(column, wanted)) return column;
  return "ListNumb1";
}

RecordRows Customer::read_Customer_SQL(std::string_view number, std::string_view partner) {
  lCustomer = false;
  if (!allTrim(number).empty()) cCustNumb = std::string(number);
  cCustNumb = normalisedNumber(cCustNumb, cCustNType);
  const config::Settings table = config::tableSettings();
  if (table.logical("SALES_CUSTOMER", "EXTENDED", false)) return read_Customer_SQL_ext(number, partner);

  const bool joined = table.logical("ORDER_HEADER", "SALES", false);
  const std::string& list = cListType;
  std::string stmt = std::string("SELECT ") + kBaseColumns + ", ";
  stmt += joined ? "a." + list + ", b." + list + ", c." + list : "'', '', ''";
  stmt += ", a.NameSh1, a.Alias1, ";
  stmt += joined ? "a.Logistic, b.Logistic, c.Logistic" : "'', '', ''";
  stmt += ", a.Alias2, a.Control, " + ldColumns(lLDFields) + ", " + (lBlockring ? "a.Blockring" : "''");
  stmt += " FROM sales_customer";
  stmt += joined ? kGroupJoin : " a";
  std::vector<RecordValue> params;
  stmt += where(partner, params, cCustNumb);

  RecordRows rows = fetch(oConnection, stmt, params);
  if (rows.empty()) return rows;
  const RecordRow& r = rows.front();
  cType = text(r, 1);
  cCustGroup = text(r, 2);
  cSubGroup = text(r, 3);
  cCountry = text(r, 4);
  cLanguage = text(r, 5);
  cActive = text(r, 6);
  cCustName = text(r, 7);
  cPassword1 = text(r, 8);
  cPassword2 = text(r, 9);
  cPassword3 = text(r, 10);
  aEdgeMatrix = AnalyseEdgeMatrix(text(r, 11));
  cStreet = text(r, 12);
  cZipCode = text(r, 13);
  cCity = text(r, 14);
  cPhone = text(r, 15);
  cCustName2 = text(r, 16);
  cContact = text(r, 17);
  cContact2 = text(r, 18);
  cFax = text(r, 19);
  cMail = text(r, 20);
  cRegion = text(r, 21);
  if (joined) {
    cCustList = text(r, 22);
    cGroupList = text(r, 23);
    cSGroupList = text(r, 24);
    oMemoLog->setText(text(r, 27));
    oMemoLogG->setText(text(r, 28));
    oMemoLogS->setText(text(r, 29));
  }
  cShort = text(r, 25);
  cAlias1 = text(r, 26);
  cAlias2 = text(r, 30);
  cControl = text(r, 31);
  cLDFiles = text(r, 32);
  cLDType = text(r, 33);
  cLDRot = text(r, 34);
  cLDOpt = text(r, 35);
  cBlockring = text(r, 36);
  lCustomer = true;
  return rows;
}

RecordRows Customer::read_Customer_SQL_ext(std::string_view, std::string_view partner) {
  const std::string& list = cListType;
  std::string stmt = std::string("SELECT ") + kBaseColumns + ", a." + list + ", b." + list + ", c." + list +
                     ", a.NameSh1, a.Alias1, a.Logistic, b.Logistic, c.Logistic, a.Alias2, a.ContFirst, "
                     "a.ContLast, a.ContTitle, a.LangDelv, b.LangDelv, c.LangDelv, a.Carrier, a.InvType, "
                     "a.Dispatch, a.ShipCost, a.CustRef1, a.CustRef2, a.Control, " +
                     ldColumns(lLDFields) + ", a.Pricing, b.Pricing, c.Pricing, " +
                     (lBlockring ? "a.Blockring" : "''") + " FROM sales_customer" + kGroupJoin;
  std::vector<RecordValue> params;
  stmt += where(partner, params, cCustNumb);

  RecordRows rows = fetch(oConnection, stmt, params);
  if (rows.empty()) return rows;
  const RecordRow& r = rows.front();
  std::string* const first[] = {&cType,     &cCustGroup, &cSubGroup,  &cCountry,   &cLanguage, &cActive,
                                &cCustName, &cPassword1, &cPassword2, &cPassword3, nullptr,    &cStreet,
                                &cZipCode,  &cCity,      &cPhone,     &cCustName2, &cContact,  &cContact2,
                                &cFax,      &cMail,      &cRegion};
  for (std::size_t i = 0; i < std::size(first); ++i)
    if (first[i]) *first[i] = text(r, i + 1);
  cCustList = text(r, 22);
  cGroupList = text(r, 23);
  cSGroupList = text(r, 24);
  cShort = text(r, 25);
  cAlias1 = text(r, 26);
  oMemoLog->setText(text(r, 27));
  oMemoLogG->setText(text(r, 28));
  oMemoLogS->setText(text(r, 29));
  oMemoPric->setText(text(r, 48));
  oMemoPricG->setText(text(r, 49));
  oMemoPricS->setText(text(r, 50));
  aEdgeMatrix = AnalyseEdgeMatrix(text(r, 11));
  cAlias2 = text(r, 30);
  cContFirst = text(r, 31);
  cContLast = text(r, 32);
  cContTitle = text(r, 33);
  if (allTrim(cContact).empty())
    cContact = allTrim(allTrim(cContTitle) + " " + allTrim(cContFirst) + " " + allTrim(cContLast));
  cCarrier = text(r, 37);
  cInvType = text(r, 38);
  cDispatch = text(r, 39);
  nShipCost = number(r, 40);
  cDelvAdr = text(r, 41);
  cInvAdr = text(r, 42);

  const auto& ini = pub().oLensIni;
  const auto setting = [&ini](const char* key, const char* dflt) {
    return ini ? ini->GetString("SALES", key, dflt) : std::string(dflt);
  };
  cDelvLang.clear();
  if (!allTrim(text(r, 36)).empty()) {
    cDelvLang = text(r, 36);
  } else if (!allTrim(text(r, 35)).empty()) {
    cDelvLang = text(r, 35);
    cDelvPrice = oMemoLogG->getString("DELVPRICE", setting("DELVPRICE", "YES"));
  } else if (!allTrim(text(r, 34)).empty()) {
    cDelvLang = text(r, 34);
  }
  for (const auto& memo : {oMemoLog, oMemoLogS, oMemoLogG}) {
    if (memo->getString("DELVPRICE", setting("DELVPRICE", "")).empty()) continue;
    cDelvPrice = memo->getString("DELVPRICE", setting("DELVCUSTPRICE", "YES"));
    break;
  }
  cCurrency = oMemoLog->getString("CURRENCY");

  cControl = text(r, 43);
  cLDFiles = text(r, 44);
  cLDType = text(r, 45);
  cLDRot = text(r, 46);
  cLDOpt = text(r, 47);
  cBlockring = text(r, 51);
  lCustomer = true;
  return rows;
}

std::string Customer::getCustomerList() {
  if (allTrim(cAlias2).empty()) return {};
  const std::string stmt =
      "SELECT CustNumb, Name1, City FROM sales_customer WHERE (MainGroup = ? OR MainGroup = ?) AND CustType "
      "= 'A'";
  const RecordRows rows =
      fetch(oConnection, stmt, {RecordValue(platform::padL(cAlias2, 6)), RecordValue(allTrim(cAlias2))});
  std::string out;
  for (const RecordRow& row : rows) {
    std::string line;
    for (const RecordValue& v : row)
      line += (v.isNumber() ? platform::numberToText(v.number()) : v.text()) + ";";
    line.pop_back();
    out += line + "\r\n";
  }
  return out;
}

}  // namespace orv::order
