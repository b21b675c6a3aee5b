// Lookups of a lens product in the SQL sales and calculation tables: the
// price list that carries the lens, its price groups, one calculation
// switch, and the customer's private label. Every value is bound.
#include "catalogue/LensProduct.h"
#include "catalogue/LensProductSupport.h"
#include "config/LanguageText.h"
#include "config/Memofield.h"
#include "config/Settings.h"
#include "data/sql/SQL_Select.h"
#include "platform/MessageSink.h"
#include "platform/Number.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"

namespace orv::catalogue {

using data::RecordRows;
using data::RecordValue;
using platform::allTrim;
using platform::Value;
using namespace lensdetail;

namespace {

// Non-empty codes stay in the object, so a later lookup may pass empty ones and still mean the
// same lens.
void takeCodes(LensProduct& p, const std::string& supplier, const std::string& lensCode) {
  if (!supplier.empty()) p.cSupplier = supplier;
  if (!lensCode.empty()) p.cLensCode = lensCode;
}

}  // namespace

// The order of the list numbers is their priority: the first list carrying the lens goes to
// cListNumb and the rest are not asked. Without a hit cListNumb keeps its former value, so the
// result has to be tested.
bool LensProduct::getPriceList(const std::string& supplier, const std::string& lensCode,
                               const std::vector<std::string>& listNumbers) {
  takeCodes(*this, supplier, lensCode);
  for (const std::string& list : listNumbers) {
    data::SQL_Select s(connection());
    if (s.checkExistence("SELECT suppcode FROM sales_productlist WHERE suppcode = ? AND compcode = ? AND "
                         "rectype = 'L' AND listnumb = ?",
                         false, {RecordValue(cSupplier), RecordValue(cLensCode), RecordValue(list)})) {
      cListNumb = list;
      return true;
    }
  }
  return false;
}

// Fills aPrice with one inner array per price row, its elements in the order of the selected
// columns. Without rows aPrice is an empty array. The list number is used as passed; an empty one
// does not fall back to cListNumb.
LensProduct& LensProduct::get_PriceGroups(const std::string& supplier, const std::string& lensCode,
                                          const std::string& listNumb) {
  takeCodes(*this, supplier, lensCode);
  data::SQL_Select s(connection());
  const RecordRows rows = s.fetchArray(
      "SELECT cribtype, diam1, diam2, pgsph, pgtor, price FROM sales_price WHERE suppcode = ? AND "
      "compcode = ? AND rectype = 'L' AND listnumb = ?",
      0, false, false, {RecordValue(cSupplier), RecordValue(cLensCode), RecordValue(listNumb)});
  auto prices = newArray();
  for (const auto& r : rows) {
    auto row = newArray();
    for (const RecordValue& v : r) row->push_back(toValue(v));
    prices->push_back(Value(row));
  }
  aPrice = Value(prices);
  return *this;
}

// Each property owns one character of the Controls text, at its place in the table below. For
// "DEC" and Controls "010" the result is "1", the second character. An unknown property, a lens
// without a row or a text that is too short gives an empty result.
std::string LensProduct::get_CalcProperty(const std::string& property, const std::string& supplier,
                                          const std::string& lensCode) {
  takeCodes(*this, supplier, lensCode);
  static const char* const kProperties[] = {"EXT", "DEC", "NOC", "CLK"};
  std::size_t position = 0;
  // Counted from 1, so that 0 remains for an unknown property.
  for (std::size_t i = 0; i < std::size(kProperties); ++i)
    if (property == kProperties[i]) position = i + 1;
  data::SQL_Select s(connection());
  const RecordRows rows =
      s.fetchArray("SELECT Controls FROM calculation_lens WHERE Supplier = ? AND LensCode = ?", 0, false,
                   false, {RecordValue(cSupplier), RecordValue(cLensCode)});
  if (rows.empty() || position == 0) return {};
  const std::string controls = text(rows.front()[0]);
  return position <= controls.size() ? controls.substr(position - 1, 1) : std::string();
}

namespace {

// The columns of one level (customer, subgroup, main group) in the private
// label row, from 1.
struct LabelLevel {
  // list and code are single columns, with five label texts following code. Each flag column is
  // followed by its six text columns.
  std::size_t list, code, engFlag, cliFlag, special;
};
// These positions follow from privateLabelStatement: 3 list numbers, three times 6 product columns
// (4 to 21), three times 7 engraving columns (22 to 42), 3 logistic memos (43 to 45), three times
// 7 cliche columns (46 to 66) and 3 special memos (67 to 69). A column added there shifts
// everything after it.
constexpr LabelLevel kCustomerLevel{1, 4, 22, 46, 67};
constexpr LabelLevel kSubgroupLevel{2, 10, 29, 53, 68};
constexpr LabelLevel kMainGroupLevel{3, 16, 36, 60, 69};

// The code must come first and the other five must keep the order of texts5 in get_PrivateLabel,
// which reads them by offset.
std::string productColumns(const char* alias) {
  std::string s;
  for (const char* c : {"compcode", "descr", "engraving", "clichee", "envelope", "delivery"})
    s += std::string(", ") + alias + "." + c;
  return s;
}

// Switched off, it yields seven empty literals instead, so that the columns behind keep their
// numbers.
std::string flagColumns(const char* alias, const char* flag, const char* textPrefix, bool on) {
  std::string s;
  s += on ? std::string(", ") + alias + "." + flag : std::string(", ''");
  for (int i = 1; i <= 6; ++i)
    s += on ? std::string(", ") + alias + "." + textPrefix + std::to_string(i) : std::string(", ''");
  return s;
}

// The marks are bound in textual order: three list types, then record type, supplier and lens code
// for each of the three levels, and the customer last, 13 in all.
std::string privateLabelStatement(const std::string& listColumn, bool engraving, bool cliche, bool special) {
  std::string s = "SELECT e.listnumb, g.listnumb, i.listnumb";
  for (const char* a : {"f", "h", "j"}) s += productColumns(a);
  for (const char* a : {"f", "h", "j"}) s += flagColumns(a, "EngFlag", "EngText", engraving);
  s += ", a.Logistic, b.Logistic, c.Logistic";
  for (const char* a : {"f", "h", "j"}) s += flagColumns(a, "CliFlag", "CliText", engraving && cliche);
  s += special ? ", f.Special, h.Special, j.Special" : ", '', '', ''";
  // Left joins keep the customer's row even where a group, a list or a product entry does not
  // exist; the columns of that level are then null.
  s += " FROM sales_customer a"
       " LEFT JOIN sales_custgroup b ON b.maingroup = a.maingroup AND b.subgroup = a.subgroup AND "
       "b.grouptype = 'S'"
       " LEFT JOIN sales_custgroup c ON c.maingroup = a.maingroup AND c.grouptype = 'G'";
  const struct {
    const char *list, *owner, *product;
  } levels[] = {{"e", "a", "f"}, {"g", "b", "h"}, {"i", "c", "j"}};
  // The column name goes into the text because a name cannot be bound. The caller passes one of
  // two fixed names.
  for (const auto& l : levels)
    s += std::string(" LEFT JOIN sales_list ") + l.list + " ON " + l.list + ".listnumb = " + l.owner + "." +
         listColumn + " AND " + l.list + ".listtype = ?";
  for (const auto& l : levels)
    s += std::string(" LEFT JOIN sales_productlist ") + l.product + " ON " + l.product +
         ".listnumb = " + l.list + ".listnumb AND " + l.product + ".rectype = ? AND " + l.product +
         ".suppcode = ? AND " + l.product + ".compcode = ?";
  return s + " WHERE a.custnumb = ?";
}

}  // namespace

// Reads the label of customer, subgroup and main group in one row and merges them, the nearer
// level first. False means the read failed or the customer has no row. True means the customer's
// row was read, also when no level carries a label.
bool LensProduct::get_PrivateLabel(const std::string& custNumb, const std::string& supplier,
                                   const std::string& lensCode, const std::string& recType) {
  takeCodes(*this, supplier, lensCode);
  const std::string listColumn =
      config::tableSettings().logical("SALES_CUSTOMER", "LISTNUMBP1", false) ? "listnumbP1" : "listnumb2";
  const std::string listType = config::tableSettings().text("SALES_PRODUCTLIST", "TYPE", "PRD");
  const bool engraving = config::tableSettings().logical("SALES_PRODUCTLIST", "PL2", false);
  const bool cliche = config::tableSettings().logical("SALES_PRODUCTLIST", "CLIFIELDS", false);
  const bool special = config::tableSettings().logical("SALES_PRODUCTLIST", "SPECIAL", false);
  const bool dynamic = config::tableSettings().logical("SALES_PRODUCTLIST", "PL_DYNAMIC", false);
  // In numeric mode the number passes through its value, so "004711" and "4711" ask for the same
  // customer. Otherwise the trimmed text is padded on the left and leading zeros count.
  const std::string customer = config::lensSettings().text("CONFIGURATION", "CUSTOMERNUMTYPE", "NUM") == "NUM"
                                   ? platform::numberToText(number(custNumb), 10)
                                   : platform::padL(allTrim(custNumb), 10);

  // Must follow the order of the marks in privateLabelStatement: 3 list types, 9 product keys,
  // then the customer.
  std::vector<RecordValue> params(3, RecordValue(listType));
  for (int i = 0; i < 3; ++i)
    for (const std::string& v : {recType, cSupplier, cLensCode}) params.emplace_back(v);
  params.emplace_back(customer);
  data::SQL_Select s(connection());
  const RecordRows rows =
      s.fetchArray(privateLabelStatement(listColumn, engraving, cliche, special), 0, false, false, params);
  if (s.nError > 0) {
    // Not "no private label": the order would go out without the label.
    platform::runtimeLog("Private label of " + allTrim(cSupplier) + " " + allTrim(cLensCode) +
                         " for customer " + allTrim(custNumb) + " not read: " + s.cErrorText);
    platform::showMessage(
        config::text(90125, {allTrim(cLensCode), allTrim(custNumb), platform::allTrim(s.cErrorText)}));
    return false;
  }
  if (rows.empty()) return false;
  const data::RecordRow& row = rows.front();
  auto col = [&](std::size_t n) { return n >= 1 && n <= row.size() ? text(row[n - 1]) : std::string(); };
  auto trimmed = [&](std::size_t n) { return allTrim(col(n)); };

  std::string* const texts5[] = {&cPLDescr, &cPLEngraving, &cPLClichee, &cPLEnvelope, &cPLDelivery};
  std::string* const engTexts[] = {&cPLEngText1, &cPLEngText2, &cPLEngText3,
                                   &cPLEngText4, &cPLEngText5, &cPLEngText6};
  std::string* const cliTexts[] = {&cPLCliText1, &cPLCliText2, &cPLCliText3,
                                   &cPLCliText4, &cPLCliText5, &cPLCliText6};
  std::string* const reserves[] = {&cPLRes1, &cPLRes2, &cPLRes3};
  auto allEmpty = [](std::string* const(&list)[6]) {
    for (std::string* t : list)
      if (!t->empty()) return false;
    return true;
  };
  // Without these columns no level writes the engraving fields, so what an earlier label left in
  // them has to go here.
  if (!engraving) {
    lPLEngFlag = false;
    for (std::string* t : engTexts) t->clear();
  }
  if (!engraving || !cliche) {
    lPLCliFlag = false;
    for (std::string* t : cliTexts) t->clear();
  }
  if (!special)
    for (std::string* t : reserves) t->clear();

  config::Memofield memo;
  // Fills just the reserves that are still empty, so the first level with a value keeps it.
  auto fillReserves = [&](std::size_t column) {
    memo.clear();
    memo.setText(col(column));
    for (int i = 0; i < 3; ++i)
      if (reserves[i]->empty()) *reserves[i] = memo.getString("PLRES" + std::to_string(i + 1));
  };
  bool found = false;
  // With overwrite a level replaces the five texts, even by empty ones; without it, it fills gaps.
  // Engraving lines are taken as a block of six when all are empty, so that lines of two levels do
  // not mix.
  auto readLevel = [&](const LabelLevel& l, bool overwrite) {
    found = true;
    for (std::size_t i = 0; i < 5; ++i)
      if (overwrite || texts5[i]->empty()) *texts5[i] = trimmed(l.code + 1 + i);
    if (engraving && (overwrite || allEmpty(engTexts))) {
      lPLEngFlag = trimmed(l.engFlag) == "YES";
      for (std::size_t i = 0; i < 6; ++i) *engTexts[i] = trimmed(l.engFlag + 1 + i);
      if (cliche && (overwrite || allEmpty(cliTexts))) {
        lPLCliFlag = trimmed(l.cliFlag) == "YES";
        for (std::size_t i = 0; i < 6; ++i) *cliTexts[i] = trimmed(l.cliFlag + 1 + i);
      }
    }
    if (special) fillReserves(l.special);
  };
  // A level counts when it has both a list and an entry for this lens in that list.
  if (!trimmed(kCustomerLevel.list).empty() && !trimmed(kCustomerLevel.code).empty())
    readLevel(kCustomerLevel, true);
  // With PL_DYNAMIC both groups may fill what is still empty. Without it the main group is read
  // just when neither customer nor subgroup had a label.
  for (const LabelLevel& l : {kSubgroupLevel, kMainGroupLevel})
    if ((dynamic || !found) && !trimmed(l.list).empty() && !trimmed(l.code).empty()) readLevel(l, false);

  // The envelope text is split at its commas: "A,B,C" gives bag "A" and layout "B", and the rest
  // is dropped.
  const std::size_t comma = cPLEnvelope.find(',');
  std::string bag = cPLEnvelope.substr(0, comma);
  std::string layout = comma == std::string::npos ? std::string() : cPLEnvelope.substr(comma + 1);
  if (const std::size_t next = layout.find(','); next != std::string::npos) layout.resize(next);
  // The logistic memos of customer, subgroup and main group, in this order, supply the parts the
  // label left empty.
  for (std::size_t column : {43, 44, 45}) {
    memo.clear();
    memo.setText(col(column));
    if (bag.empty()) bag = memo.getString("BAGENVELOPE");
    if (layout.empty()) layout = memo.getString("LAYOUTENVELOPE");
  }
  // The comma is written even when both parts are empty, so a reader can split at it.
  cPLEnvelope = bag + "," + layout;
  return true;
}

}  // namespace orv::catalogue
