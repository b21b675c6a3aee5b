// The customer's price lists, discount and currency, and the remake mark.
#include <filesystem>

#include "config/Memofield.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlWhere.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "pricing/Price_Header.h"
#include "pricing/PricingEdition.h"
#include "util/ValueDump.h"

namespace orv::pricing {

using data::RecordValue;
using platform::Array;
using platform::Value;

namespace {

// The lookup trace lives beside the logs and is rotated, so it cannot grow
// without bound.
constexpr const char* kTraceFile = "LOG\\pricelist.txt";
// Holds one earlier trace, taken from kTraceFile once that has outgrown the limit.
constexpr const char* kTraceOld = "LOG\\pricelist.old";
// 1u << 20 is 1,048,576 bytes; a file of exactly that size is still written to.
constexpr std::uintmax_t kTraceLimit = 1u << 20;

bool isEmpty(const RecordValue& v) { return v.isNil() || v.blank(); }

// Values that are neither text nor number, such as NULL or a date, read as empty text.
std::string textOf(const RecordValue& v) {
  if (v.isText()) return v.text();
  if (v.isNumber()) return data::numberPlain(v.number());
  return std::string();
}

std::string field(const data::RecordPtr& rec, std::string_view name) {
  return rec && rec->has(name) ? textOf(rec->get(name)) : std::string();
}

// Takes a number as it is and text by its leading number; a missing record or field gives 0.
double numberField(const data::RecordPtr& rec, std::string_view name) {
  if (!rec || !rec->has(name)) return 0;
  const RecordValue& v = rec->get(name);
  return v.isNumber() ? v.number() : data::leadingNumber(v.text());
}

// A row of the price lists to try, laid out as the side pricing reads it.
Value listRow(const std::string& numb, const std::string& code, const std::string& types,
              const std::string& optionFlag) {
  // The row has 18 fields: number, code and types at 0 to 2, eight "1" at 3 to 10, an empty one at
  // 11, "0" at 12, the option flag at 13 and four empty ones. Readers go by index, so a field may
  // not be inserted in between.
  Array r{Value(numb), Value(code), Value(types)};
  for (int i = 0; i < 8; ++i) r.emplace_back("1");
  r.emplace_back("");
  r.emplace_back("0");
  r.emplace_back(optionFlag);
  for (int i = 0; i < 4; ++i) r.emplace_back("");
  return Value::newArray(std::move(r));
}

// The columns come in threes, ordered customer, subgroup, main group: lists at 0 to 2, discounts
// at 3 to 5 and discount numbers at 9 to 11. The loops in getCustomer_List rely on both the order
// and the distance of 6 between a discount and its number.
constexpr const char* kCustomerQuery =
    "select a.listnumb1, b.listnumb1, c.listnumb1, e.discount, f.discount, g.discount, "
    "a.maingroup, a.control, a.currency, e.discnumb, f.discnumb, g.discnumb "
    "from sales_customer a "
    "left join sales_custgroup b on b.grouptype = 'S' and b.maingroup = a.maingroup and b.subgroup = "
    "a.subgroup "
    "left join sales_custgroup c on c.grouptype = 'G' and c.maingroup = a.maingroup "
    "left join sales_discount e on e.custtype = 'C' and e.custnumb = a.custnumb and e.producttype = 'A' "
    "left join sales_discount f on f.custtype = 'S' and f.custgroup = a.maingroup and f.subgroup = "
    "a.subgroup "
    "and f.producttype = 'A' "
    "left join sales_discount g on g.custtype = 'G' and g.custgroup = a.maingroup and g.producttype = 'A' "
    "where a.custnumb = ?";

}  // namespace

// Checks the customer and the two addresses before it picks lists, discount and currency, so these
// three errors leave the price list members as they were. Returns 0, or the error number that is
// also stored in nErrorNumb.
int Price_Header::getCustomer_List(std::string_view custNumb) {
  // A promotion found for an earlier customer must not price this one.
  oPriceAct.reset();
  cListAct.clear();
  cCurrAct.clear();
  nFactAct = 0;

  // An empty argument means the customer already set in the object.
  if (!custNumb.empty()) cCustNumb = std::string(custNumb);
  auto fail = [this](int number, std::string text) {
    nErrorNumb = number;
    cErrorText = std::move(text);
    return number;
  };
  const auto rows = oSelect->fetchArray(kCustomerQuery, 0, false, false, {RecordValue(cCustNumb)});
  if (rows.empty()) return fail(kCustomerNotFound, "Customer not found");
  const data::RecordRow& row = rows[0];
  const std::string exists = "select custnumb from sales_customer where custnumb = ?";
  // An address equal to the customer needs no check, as that row was just found.
  if (!cDelvAdr.empty() && cDelvAdr != cCustNumb &&
      !oSelect->checkExistence(exists, false, {RecordValue(cDelvAdr)}))
    return fail(kDeliveryCustomerNotFound, "Deliveryaddress: Customer not found : '" + cDelvAdr + "'");
  if (!cInvAdr.empty() && cInvAdr != cCustNumb &&
      !oSelect->checkExistence(exists, false, {RecordValue(cInvAdr)}))
    return fail(kInvoiceCustomerNotFound, "Invoiceaddress: Customer not found : '" + cInvAdr + "'");

  // The standard list holds unless a level names its own; the first filled one wins, so a
  // customer's list beats those of the groups.
  cPriceList = cStdList;
  for (int i = 0; i < 3; ++i)
    if (!isEmpty(row[i])) {
      cPriceList = textOf(row[i]);
      break;
    }
  // Reset first, so a customer without any discount does not keep that of the one before.
  nCustDisc = 0;
  aCustDisc = std::make_shared<Array>();
  for (int i = 3; i < 6; ++i)
    if (!isEmpty(row[i])) {
      // The discount number comes from the same level as the discount: a subgroup discount at
      // index 4 takes its number from index 10.
      nCustDisc = row[i].isNumber() ? row[i].number() : data::leadingNumber(row[i].text());
      aCustDisc =
          std::make_shared<Array>(Array{Value(nCustDisc), Value("CUSTOMER"), Value(textOf(row[i + 6]))});
      break;
    }
  cCustGroup = textOf(row[6]);
  const PricingRules& rules = pricingRules(config::edition());
  cVATCust = rules.vatNumberFromCustomerMemo ? config::Memofield(textOf(row[7])).getString("VATCUST")
                                             : std::string();
  cCurrCust = textOf(row[8]);

  // Currency, factor and promotion all hang on this record, so pricing cannot go on without it.
  oPriceList = oSales_List->fetchRecord(data::SqlWhere::pairs({{"listnumb", RecordValue(cPriceList)}}));
  if (!oPriceList) return fail(kPriceListNotFound, "Price list not found");
  cListCode = field(oPriceList, "listcode");
  cCurrency = field(oPriceList, "Currency");
  nPriceFact = numberField(oPriceList, "pricefact");

  // The standard list names its promotion list in the PriceList field. A null date leaves that end
  // open, and both end days count as valid, so a list with ValidTo of today still applies.
  if (const std::string promo = field(oPriceList, "PriceList"); !promo.empty()) {
    const data::RecordDate today = data::RecordDate::fromDigits(platform::todayDtos());
    oPriceAct = oSelect->fetchRecord(
        "select * from sales_list where listnumb = ? and (ValidFr is null or ValidFr <= ?) "
        "and (ValidTo is null or ValidTo >= ?)",
        1, false, {RecordValue(promo), RecordValue(today), RecordValue(today)});
  }
  // Without a valid promotion the members keep the empty values set at the top.
  if (oPriceAct) {
    cListAct = field(oPriceAct, "listcode");
    cCurrAct = field(oPriceAct, "Currency");
    nFactAct = numberField(oPriceAct, "pricefact");
  }

  aPriceList = std::make_shared<Array>();
  aCustList = std::make_shared<Array>();
  const std::string type2 = field(oPriceList, "Type2");
  if (lMultiList) {
    aPriceList->push_back(listRow(cPriceList, cListCode, type2, "0"));
    if (rules.listsFromPriceSettings) readKvbLists();
  } else {
    // A single list covers the fixed types LE#OP unless lNewPrice asks for the types of the
    // record, and its option flag is "1" where the other rows built here have "0".
    aPriceList->push_back(listRow(cPriceList, cListCode, lNewPrice ? type2 : "LE#OP", "1"));
  }
  // Goes in front of the other rows. It must come after the branch above, because readKvbLists
  // starts a new array and would drop it.
  if (!cListAct.empty())
    aPriceList->insert(aPriceList->begin(),
                       listRow(field(oPriceAct, "listnumb"), cListAct, field(oPriceAct, "Type2"), "0"));
  // In test mode each row takes the number of a list with the same code and status T, while its
  // other fields stay; a code without such a list keeps its number. The array is changed in place
  // through the shared pointer.
  if (lTestMode) {
    for (Value& r : *aPriceList) {
      Array& a = *r.array();
      const auto test =
          oSelect->fetchArray("select listnumb from sales_list where status = 'T' and listcode = ?", 0, false,
                              false, {RecordValue(a.size() > 1 ? a[1].text() : "")});
      if (!test.empty() && !test[0].empty()) a[0] = Value(textOf(test[0][0]));
    }
  }
  // Written last so that the trace shows the promotion and test numbers as the pricing gets them.
  writePriceListTrace();
  return 0;
}

// Builds aPriceList anew from the settings, empty if there are none, and appends the lists of type
// C to aCustList. The caller must have created aCustList beforehand, as getCustomer_List does.
void Price_Header::readKvbLists() {
  const auto& priceIni = pub().oPriceIni;
  aPriceList = std::make_shared<Array>();
  if (priceIni) {
    for (const auto& fields : priceIni->getComponentArray("PRICELIST", "LIST")) {
      Array r;
      for (const auto& f : fields) r.emplace_back(f);
      // Guarantees a first field, which the next line reads and writes.
      if (r.empty()) r.emplace_back("");
      r[0] = Value(platform::padL(r[0].text(), 10));
      // A "1" at index 12 marks a list with customer rules: its group, its customers as a nested
      // array and its replacement follow. Other rows get three empty fields instead, so both kinds
      // grow by three and the indexes stay comparable.
      if (r.size() > 12 && r[12].text() == "1" && r.size() > 1) {
        const std::string code = r[1].text();
        r.emplace_back(priceIni->GetString(code, "CUSTGROUP"));
        Array customers;
        for (const auto& c : priceIni->getComponents(code, "CUSTOMER", 4)) customers.emplace_back(c);
        r.push_back(Value::newArray(std::move(customers)));
        r.emplace_back(priceIni->GetString(code, "REPLACE"));
      } else {
        for (int i = 0; i < 3; ++i) r.emplace_back("");
      }
      aPriceList->push_back(Value::newArray(std::move(r)));
    }
  }
  // This does not depend on the price settings, so aCustList is filled even when they are not
  // loaded.
  for (const auto& row :
       oSelect->fetchArray("select listnumb, listcode, descshort from sales_list where type1 = 'C'")) {
    Array r;
    for (const auto& v : row) r.emplace_back(textOf(v));
    aCustList->push_back(Value::newArray(std::move(r)));
  }
}

void Price_Header::writePriceListTrace() const {
  std::error_code ec;
  const auto file = platform::hostPath(kTraceFile);
  platform::makeFolders(file.parent_path());
  // On an error, such as no trace file yet, file_size returns the largest possible value, which is
  // above the limit. The test of ec after the call keeps that from starting a rename.
  if (std::filesystem::file_size(file, ec) > kTraceLimit && !ec)
    platform::renameName(file, platform::hostPath(kTraceOld));
  util::OUTPUT(Value(aPriceList), Value(kTraceFile));
}

// Sets the mark both ways, so an order without that status clears a mark left by an earlier one.
void Price_Header::getRemake(std::string_view status) {
  lRemake = oSelect->checkExistence("select ordnumb from order_status where ordnumb = ? and status = ?",
                                    false, {RecordValue(cOrdNumb), RecordValue(std::string(status))});
}

}  // namespace orv::pricing
