/*
 * Holds one customer's master data, publishes it to callers by name and decides whether that
 * customer may log in. init creates the memo objects and takes the installation's settings; clear
 * resets the record and works through those memos, so they must exist first. checkCustomer has a
 * read method load the record for the chosen backend, then tests password, type and EDI state in
 * turn, leaving its progress in the l... flags. The remaining methods normalise customer numbers
 * or write the data out as text.
 */
#include "order/Customer.h"

#include <cmath>

#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/CallArgs.h"

namespace orv::order {

using config::Memofield;
using platform::allTrim;
using platform::Array;
using platform::CallArgs;
using platform::Value;

namespace {

// Gives each lambda the one std::function type that the method bindings below are passed as.
template <class F>
std::function<Value(Customer&, CallArgs&)> fn(F f) {
  return std::function<Value(Customer&, CallArgs&)>(f);
}

// Lets calls by name be chained. The customer must already be owned by a shared_ptr, otherwise
// shared_from_this throws.
Value self(Customer& c) { return Value(c.shared_from_this()); }

std::string textArg(const CallArgs& a, std::size_t i) { return a[i].isText() ? a[i].text() : std::string(); }

// Keeps "not given" apart from "given but empty": a missing or nil argument is nullopt, while a
// value that is not text becomes an empty string.
std::optional<std::string> optionalText(const CallArgs& a, std::size_t i) {
  if (i >= a.count() || a[i].isNil()) return std::nullopt;
  return textArg(a, i);
}

// Builds new nested arrays, so a caller by name who changes them does not touch aEdgeMatrix.
Value edgeMatrixValue(const Customer::EdgeMatrix& m) {
  auto rows = std::make_shared<Array>();
  for (const auto& row : m) {
    auto r = std::make_shared<Array>();
    for (double v : row) r->push_back(Value(v));
    rows->push_back(Value(r));
  }
  return Value(rows);
}

}  // namespace

// The table is built once, on the first call, and shared by all customers. The passwords carry
// kSecret. The memo properties call through their pointers, so those must be set before a property
// is read.
const platform::ClassInfo& Customer::staticClassInfo() {
  using C = Customer;
  static const platform::ClassInfo info =
      platform::ClassBuilder<C>("Customer")
          .member("cCustNumb", &C::cCustNumb)
          .member("cCustNumbX", &C::cCustNumbX)
          .member("cCustName", &C::cCustName)
          .member("cCustNType", &C::cCustNType)
          .member("cPassword1", &C::cPassword1, platform::kSecret)
          .member("cPassword2", &C::cPassword2, platform::kSecret)
          .member("cPassword3", &C::cPassword3, platform::kSecret)
          .member("cActive", &C::cActive)
          .member("cType", &C::cType)
          .member("cCustGroup", &C::cCustGroup)
          .member("cSubGroup", &C::cSubGroup)
          .member("cCountry", &C::cCountry)
          .member("cLanguage", &C::cLanguage)
          .member("cStreet", &C::cStreet)
          .member("cZipCode", &C::cZipCode)
          .member("cCity", &C::cCity)
          .member("cPhone", &C::cPhone)
          .member("cRegion", &C::cRegion)
          .member("cFax", &C::cFax)
          .member("cMail", &C::cMail)
          .member("cCustName2", &C::cCustName2)
          .member("cContact", &C::cContact)
          .member("cContact2", &C::cContact2)
          .member("cShort", &C::cShort)
          .member("cAlias1", &C::cAlias1)
          .member("cAlias2", &C::cAlias2)
          .member("cContFirst", &C::cContFirst)
          .member("cContLast", &C::cContLast)
          .member("cContTitle", &C::cContTitle)
          .member("cListType", &C::cListType)
          .member("cCustList", &C::cCustList)
          .member("cGroupList", &C::cGroupList)
          .member("cSGroupList", &C::cSGroupList)
          .member("cCurrency", &C::cCurrency)
          .member("lCustomer", &C::lCustomer)
          .member("lPassword", &C::lPassword)
          .member("lActive", &C::lActive)
          .member("lEdiActive", &C::lEdiActive)
          .property("aEdgeMatrix", [](const C& c) { return edgeMatrixValue(c.aEdgeMatrix); })
          .property("oMemoLog", [](const C& c) { return Value(c.oMemoLog->getText()); })
          .property("oMemoLogG", [](const C& c) { return Value(c.oMemoLogG->getText()); })
          .property("oMemoLogS", [](const C& c) { return Value(c.oMemoLogS->getText()); })
          .property("oMemoPric", [](const C& c) { return Value(c.oMemoPric->getText()); })
          .property("oMemoPricG", [](const C& c) { return Value(c.oMemoPricG->getText()); })
          .property("oMemoPricS", [](const C& c) { return Value(c.oMemoPricS->getText()); })
          .member("cDelvLang", &C::cDelvLang)
          .member("cDelvPrice", &C::cDelvPrice)
          .member("oSales_Cust", &C::oSales_Cust)
          .member("cSQLcust", &C::cSQLcust)
          .member("cDelvAdr", &C::cDelvAdr)
          .member("cInvAdr", &C::cInvAdr)
          .member("cCarrier", &C::cCarrier)
          .member("cInvType", &C::cInvType)
          .member("cDispatch", &C::cDispatch)
          .member("nShipCost", &C::nShipCost)
          .member("cControl", &C::cControl)
          .member("lLDFields", &C::lLDFields)
          .member("cLDFiles", &C::cLDFiles)
          .member("cLDType", &C::cLDType)
          .member("cLDRot", &C::cLDRot)
          .member("cLDOpt", &C::cLDOpt)
          .member("lBlockring", &C::lBlockring)
          .member("cBlockring", &C::cBlockring)
          .method("init", fn([](C& c, CallArgs&) {
                    c.init();
                    return self(c);
                  }))
          .method("setSQL", fn([](C& c, CallArgs&) {
                    c.setSQL();
                    return self(c);
                  }))
          .method("clear", fn([](C& c, CallArgs&) {
                    c.clear();
                    return self(c);
                  }))
          .method("read_Customer_Fendrake", fn([](C& c, CallArgs& a) {
                    c.read_Customer_Fendrake(textArg(a, 0));
                    return self(c);
                  }),
                  {{"cCustNumb", ""}})
          .method("read_Customer_DBF", fn([](C& c, CallArgs& a) {
                    c.read_Customer_DBF(textArg(a, 0), textArg(a, 1));
                    return self(c);
                  }),
                  {{"cCustNumb", ""}, {"cAlias", ""}})
          .method(
              "read_Customer_SQL", fn([](C& c, CallArgs& a) {
                // A caller by name receives only the size of the result, as a number, not the
                // result itself.
                return Value(static_cast<double>(c.read_Customer_SQL(textArg(a, 0), textArg(a, 1)).size()));
              }),
              {{"cCustNumb", ""}, {"cPartner", ""}})
          .method("createMemoString", fn([](C& c, CallArgs&) { return Value(c.createMemoString()); }))
          .method(
              "checkCustomer", fn([](C& c, CallArgs& a) {
                // A missing or non-logical argument counts as true, so leaving it out or passing
                // the wrong type cannot switch the password check off.
                const bool checkPassword = a.count() > 4 && a[4].isLogical() ? a[4].logical() : true;
                const bool edi = a.count() > 7 && a[7].logical();
                return Value(c.checkCustomer(textArg(a, 0), textArg(a, 1), textArg(a, 2), optionalText(a, 3),
                                             checkPassword, textArg(a, 5), textArg(a, 6), edi));
              }),
              {{"cCustNumb", ""},
               {"cPassword", ""},
               {"cBackend", ""},
               {"cDataAccess", Value()},
               {"lPassword", true},
               {"cAlias", ""},
               {"cPartner", ""},
               {"lEdi", false}})
          .method("write_Statistic", fn([](C& c, CallArgs& a) {
                    const double orders = a.count() > 1 ? a[1].number() : 0;
                    const bool info = a.count() > 2 && a[2].isLogical() && a[2].logical();
                    return Value(c.write_Statistic(textArg(a, 0), orders, info, optionalText(a, 3),
                                                   optionalText(a, 4), textArg(a, 5)));
                  }),
                  {{"cCustNumb", ""},
                   {"nOrders", 0.0},
                   {"lInfo", false},
                   {"cPriceList", Value()},
                   {"cProgram", Value()},
                   {"cStamp", ""}})
          .method("AnalyseEdgeMatrix",
                  fn([](C&, CallArgs& a) { return edgeMatrixValue(AnalyseEdgeMatrix(textArg(a, 0))); }),
                  {{"cMatrix", ""}})
          .method("getCustomerList", fn([](C& c, CallArgs&) { return Value(c.getCustomerList()); }))
          .method("getAddressVCA", fn([](C& c, CallArgs&) { return Value(c.getAddressVCA()); }))
          .build();
  return info;
}

void Customer::init() {
  cSQLcust = "sales_customer";
  // Only empty pointers are filled, so a second init keeps the memos and their text.
  for (auto* m : {&oMemoLog, &oMemoLogG, &oMemoLogS, &oMemoPric, &oMemoPricG, &oMemoPricS})
    if (!*m) *m = std::make_shared<Memofield>();
  const config::Settings ini = config::lensSettings();
  cCustNType = ini.text("CONFIGURATION", "CUSTOMERNUMTYPE", "NUM");
  // When the settings object tests false, listColumn gets an empty text instead of the ListNumb1
  // default, which applies only when settings are there but lack the entry.
  cListType = listColumn(ini ? ini.text("CONFIGURATION", "CUSTOMERLISTTYPE", "ListNumb1") : "");
  const config::Settings table = config::tableSettings();
  lLDFields = table.logical("SALES_CUSTOMER", "LDFIELDS", false);
  lBlockring = table.logical("SALES_CUSTOMER", "BLOCKRING", false);
}

Customer& Customer::setSQL(std::shared_ptr<data::SQL_Connection> connection) {
  // Without a connection of its own the customer uses the application's shared one.
  oConnection = connection ? std::move(connection) : pub().oSQLConnection;
  return *this;
}

// Empties the customer's data but leaves what init took from the settings, such as cCustNType,
// cListType and lLDFields, so init need not run again between two customers.
Customer& Customer::clear() {
  for (std::string* s :
       {&cCustNumb, &cCustNumbX, &cCustName, &cPassword1, &cPassword2, &cPassword3, &cCustGroup, &cSubGroup,
        &cCountry,  &cLanguage,  &cStreet,   &cZipCode,   &cCity,      &cPhone,     &cRegion,    &cFax,
        &cMail,     &cCustName2, &cContact,  &cContact2,  &cShort,     &cAlias1,    &cAlias2,    &cContFirst,
        &cContLast, &cContTitle, &cCurrency, &cDelvLang,  &cDelvAdr,   &cInvAdr,    &cCarrier,   &cInvType,
        &cDispatch, &cControl,   &cLDFiles,  &cLDType,    &cLDRot,     &cLDOpt,     &cBlockring})
    s->clear();
  // "X" is the type checkCustomer treats as locked, so a record that was cleared and not filled
  // afterwards is refused.
  cActive = "0";
  cType = "X";
  lCustomer = lPassword = lActive = lEdiActive = false;
  nShipCost = 0;
  // The memos are emptied in place rather than replaced, so anyone sharing a pointer sees the
  // empty text too.
  for (const auto& m : {oMemoLog, oMemoLogG, oMemoLogS, oMemoPric, oMemoPricG, oMemoPricS}) m->clear();
  const config::Settings ini = config::lensSettings();
  // This field goes back to the installation's setting, not to blank, with YES where nothing is
  // configured.
  cDelvPrice = ini.text("SALES", "DELVCUSTPRICE", "YES");
  return *this;
}

// Brings a number to the right-aligned form of at least ten characters. With "NUM" only the
// leading number counts and decimals are dropped, so "4711.9" gives 4711 behind six blanks. With
// any other type the text itself is kept.
std::string Customer::normalisedNumber(std::string_view number, std::string_view numberType) {
  if (numberType == "NUM") {
    const double n = std::trunc(platform::leadingNumber(allTrim(number)));
    return platform::numberToText(n, 10, 0);
  }
  // A longer number stays whole: cut to ten characters it would find another customer.
  const std::string trimmed = allTrim(number);
  // "K-4711" has six characters and gets four blanks in front. The size test comes first because
  // 10 - size would wrap around for longer text.
  return trimmed.size() >= 10 ? trimmed : platform::space(static_cast<int>(10 - trimmed.size())) + trimmed;
}

std::string Customer::partyNumber(std::string_view id, std::string_view numberType) {
  const std::string trimmed = allTrim(id);
  // Only one to ten plain digits follow the configured type. Eleven digits go through as text and
  // stay whole, and an empty id becomes ten blanks instead of customer 0.
  const bool digits = !trimmed.empty() && trimmed.size() <= 10 &&
                      trimmed.find_first_not_of("0123456789") == std::string::npos;
  // "K-4711" read as a number would be customer 0.
  return normalisedNumber(trimmed, digits ? numberType : "TEXT");
}

// Rows are separated by "#" and the numbers in a row by ";", so "1;2#3;4" begins with a row
// starting 1, 2 and then a row starting 3, 4.
Customer::EdgeMatrix Customer::AnalyseEdgeMatrix(std::string_view text) {
  EdgeMatrix m;
  for (const std::string& row : config::SPLITTEXT(text, "#", false, 6))
    m.push_back(config::SPLITTEXT_N(row, ";", false, 4));
  return m;
}

// Writes into a memo of its own, so the customer's six memos stay untouched. Some tags differ from
// the field they carry: DISTRICT holds cRegion and EMAIL holds cMail.
std::string Customer::createMemoString() const {
  Memofield memo;
  const std::pair<const char*, const std::string*> tags[] = {
      {"CUSTNUMB", &cCustNumb}, {"NAME1", &cCustName},     {"NAME2", &cCustName2},
      {"STREET", &cStreet},     {"ZIPCODE", &cZipCode},    {"CITY", &cCity},
      {"COUNTRY", &cCountry},   {"DISTRICT", &cRegion},    {"LANGUAGE", &cLanguage},
      {"PHONE", &cPhone},       {"EMAIL", &cMail},         {"CARRIER", &cCarrier},
      {"DISPATCH", &cDispatch}, {"LANGDELV", &cDelvLang},  {"CONTFIRST", &cContFirst},
      {"CONTLAST", &cContLast}, {"CONTTITLE", &cContTitle}};
  for (const auto& [tag, value] : tags) memo.setString(tag, *value);
  // Shipping cost is written in whole units, with halves rounded away from zero: 4.5 becomes "5".
  memo.setString("SHIPCOST", allTrim(platform::numberToText(platform::roundHalfAway(nShipCost, 0), 20, 0)));
  memo.setString("FAX", cFax);
  return memo.getText();
}

namespace {

constexpr std::string_view kLockedMark = "(Locked) ";

// Applied to the typed and the stored password alike, so case and surrounding blanks do not
// matter: " abc" matches "ABC".
std::string passwordKey(std::string_view p) { return platform::upper(allTrim(p)); }

// Compares without an early exit, so the time does not tell how much matched.
bool sameSecret(std::string_view a, std::string_view b) {
  // Starting from the difference in length matters because missing characters are compared as 0
  // below; without it, a text would equal the same text followed by zero bytes.
  unsigned diff = static_cast<unsigned>(a.size() ^ b.size());
  const std::size_t n = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    diff |= static_cast<unsigned>(x ^ y);
  }
  return diff == 0;
}

}  // namespace

// The flags show how far a refused check came: lPassword without lActive means the password step
// was passed but the type was not "A". lPassword is also set when no password was asked for.
bool Customer::checkCustomer(std::string_view number, std::string_view password, std::string_view backend,
                             const std::optional<std::string>& dataAccess, bool checkPassword,
                             std::string_view alias, std::string_view partner, bool requireEdi) {
  // No access given means SQL. A backend or access not named below reads nothing, and the checks
  // then run on the record as it stands.
  const std::string access = dataAccess.value_or("SQL");
  if (backend == "FENDRAKE") {
    read_Customer_Fendrake(number);
  } else if (backend == "QUORVANE") {
    if (access == "SQL") read_Customer_SQL(number, partner);
    if (access == "DBASE") read_Customer_DBF(number, alias);
  }
  // DBF fields keep their width: "I" may come as "I    ".
  const std::string state = allTrim(cType);
  // The mark goes into the name before any refusal, so a caller can show the reason even when the
  // result is false.
  if (state == "X") cCustName = std::string(kLockedMark) + cCustName;
  if (state == "I") cCustName = "(Inactive) " + cCustName;
  if (checkPassword) {
    const std::string typed = passwordKey(password);
    // A blank entry is refused before comparing, because it would equal a stored password that is
    // blank.
    if (typed.empty()) return false;
    // Both comparisons run before either result is used. Matching one of the two passwords is
    // enough; cPassword3 plays no part.
    const bool first = sameSecret(typed, passwordKey(cPassword1));
    const bool second = sameSecret(typed, passwordKey(cPassword2));
    if (!first && !second) return false;
  }
  lPassword = true;
  // Locked and inactive customers end here, even with the right password.
  if (allTrim(cType) != "A") return false;
  lActive = true;
  // Set whether or not EDI is required, so a caller who did not ask for it can still read the
  // state.
  lEdiActive = cActive == "1";
  if (requireEdi && !lEdiActive) return false;
  return true;
}

// A customer who was not found keeps the "X" from clear, and checkCustomer marks the name as
// locked. That mark is removed here, turning "(Locked) " into an empty name, while a customer with
// lCustomer set keeps it.
std::string Customer::nameAsFound() const {
  const bool notThere = !lCustomer && allTrim(cType) == "X";
  if (notThere && cCustName.starts_with(kLockedMark)) return cCustName.substr(kLockedMark.size());
  return cCustName;
}

// Each of the ten fields is followed by "#", empty ones too, so a reader can rely on position: a
// blank second name shows as "##" after the first.
std::string Customer::getAddressVCA() const {
  std::string out;
  for (const std::string* s : {&cCustName, &cCustName2, &cShort, &cStreet, &cZipCode, &cCity, &cCountry,
                               &cLanguage, &cAlias1, &cAlias2})
    out += *s + "#";
  return out;
}

}  // namespace orv::order
