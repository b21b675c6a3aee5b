// The catalogue readers fill their lists once per run, so the frame page
// filters and sorts without going back to the tables.
#include "shape/records/FrameCatalogue.h"

#include <unordered_map>
#include <utility>

#include "config/Edition.h"
#include "config/EditionTable.h"
#include "config/SplitText.h"
#include "data/dbf/DBF_Table.h"
#include "data/sql/SqlDialect.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "shape/records/FrameLists.h"

namespace orv::shape::records {

namespace {

using platform::allTrim;
using platform::Value;

// Editions (CONFIGURATION TYPE) whose frame list shows the frame's reference
// instead of its model code.
constexpr std::string_view kListsFrameReference[] = {"XAJ", "WAQ"};
// Editions whose bridge column takes the nominal bridge before the others.
constexpr std::string_view kNominalBridgeFirst[] = {"WUB", "KWE"};

// Trimming drops the padding of the fixed-width number, so the lists hold bare texts.
std::string width41(double n) { return allTrim(platform::numberToText(n, 4, 1)); }
std::string width20(double n) { return allTrim(platform::numberToText(n, 2, 0)); }

// A column may arrive as a number or as text depending on the store; text counts by its leading
// number.
double numberOf(const data::RecordValue& v) {
  return v.isNumber() ? v.number() : platform::leadingNumber(v.text());
}
// Columns are counted from 1, as in the SELECT lists, so column must be at least 1. A short row
// reads as empty text; the static string keeps the returned reference valid.
const std::string& textOf(const data::RecordRow& row, std::size_t column) {
  static const std::string none;
  return column <= row.size() ? row[column - 1].text() : none;
}
// Counts from 1 like textOf; a column beyond the row gives 0, which the callers treat as "no
// value" and pass over.
double numberAt(const data::RecordRow& row, std::size_t column) {
  return column <= row.size() ? numberOf(row[column - 1]) : 0.0;
}

Value pair(std::string key, std::string name) {
  return Value::newArray({Value(std::move(key)), Value(std::move(name))});
}

// The configured name of a code, else the code itself, both trimmed.
std::string nameOf(const SupplierNames& names, std::string_view code) {
  // Codes are compared trimmed because table keys may carry padding. The first match wins and its
  // name comes back exactly as configured, so callers that need it trimmed do that themselves.
  std::string wanted = allTrim(code);
  for (const auto& [c, name] : names)
    if (allTrim(c) == wanted) return name;
  return wanted;
}

// The entry must have been made by pair: there is no check for an array or a text here.
const std::string& keyOf(const Value& entry) { return entry.array()->at(0).text(); }

// The fields the reader walks, in the order of Field.
const std::vector<std::string> kFields = {"SUPPCODE",   "FRAMENO",  "FSUPPLIER", "FRAMECAT",  "MODELCODE",
                                          "FREFERENCE", "FORMCODE", "PATLENGTH", "NOMDBL",    "DBL",
                                          "ETYP",       "FTYP",     "COLORTEXT", "COLORCODE", "FTYPE1",
                                          "FTYPE2",     "INFO",     "COMMERCIAL"};
// The values index the row that the walk delivers for kFields. A new field needs the same place in
// both lists, or each constant behind it reads its neighbour's column.
enum Field : std::size_t {
  kSuppcode,
  kFrameno,
  kFsupplier,
  kFramecat,
  kModelcode,
  kFreference,
  kFormcode,
  kPatlength,
  kNomdbl,
  kDbl,
  kEtyp,
  kFtyp,
  kColortext,
  kColorcode,
  kFtype1,
  kFtype2,
  kInfo,
  kCommercial
};

// A field the table lacks reads as an empty text.
std::string textField(const data::RecordRow& row, Field at) {
  // The index is not checked, so this relies on the walk delivering one cell for each name in
  // kFields, even for a column the table does not have.
  const data::RecordValue& v = row[at];
  return v.isNumber() ? platform::numberToText(v.number()) : v.text();
}
double numberField(const data::RecordRow& row, Field at) { return numberOf(row[at]); }

// The ";" parts of the first "#" piece, at least six.
std::vector<std::string> parts(const std::string& text) {
  // Without a "#" find gives npos and the whole text is taken. "a;b;c;d;54;18#x" gives "54" at
  // index 4 and "18" at index 5; the minimum of six lets callers read both without a size check.
  const std::string first = text.substr(0, text.find('#'));
  return config::SPLITTEXT(first, ";", true, 6);
}

}  // namespace

// Empties the five index-parallel lists together, as they must stay the same length. The supplier
// entries remain, since addSqlRow looks names up in them while refilling.
void FrameCatalogue::clearRows() {
  rows.clear();
  recNo.clear();
  keys.clear();
  mat.clear();
  supp.clear();
}

FrameCatalogue readDbfCatalogue(data::DBF_Table& table, std::string_view edition, const SupplierNames& names,
                                const std::string& allSuppliers) {
  FrameCatalogue cat;
  cat.suppliers = {pair("", allSuppliers)};
  const config::Edition installed({}, std::string(edition), {});
  // Category editions filter by FRAMECAT instead of the supplier, and this also changes the column
  // layout further down.
  const bool byCategory = installed.framesByCollection();
  const bool byReference = config::editionIn(kListsFrameReference, edition);
  const bool nomBridge41 = config::editionIn(kNominalBridgeFirst, edition);
  const bool hasNomDbl = table.fieldIndex("NOMDBL") >= 0;
  // Without order 1 the result holds just the all-suppliers entry and no error text.
  if (!table.setOrder(1)) return cat;
  // These caches live for the whole walk, so material texts found for one row serve the later
  // ones.
  platform::Array codes, texts;
  // The supplier (or category) entries by key, found once per key.
  std::unordered_map<std::string, std::string> seen;
  // Categories are collected apart because their final order depends on the configuration and is
  // settled after the walk.
  std::vector<std::pair<std::string, std::string>> categories;
  // The lists grow with the table: a catalogue has no fixed bound.
  table.eachRow({}, data::DbfOrder(1), kFields, [&](const data::RecordRow& r, long nRecord) {
    const std::string info = textField(r, kInfo);
    const std::vector<std::string> infoParts = parts(info);
    const std::vector<std::string> commercial = parts(textField(r, kCommercial));
    const std::string supplier = textField(r, kFsupplier);
    // The key stays untrimmed: the same text goes into the filter entry and into supp, so the two
    // compare equal.
    const std::string filterKey = byCategory ? textField(r, kFramecat) : supplier;
    std::string name;
    if (auto it = seen.find(filterKey); it != seen.end()) {
      name = it->second;
    } else {
      // A key met for the first time also creates its filter entry, so the filter offers just
      // those suppliers or categories that have a frame.
      name = nameOf(names, filterKey);
      seen.emplace(filterKey, name);
      if (byCategory)
        categories.emplace_back(filterKey, name);
      else
        cat.suppliers.push_back(pair(filterKey, name));
    }
    std::vector<Value> row(6, Value(std::string()));
    row[0] = allTrim(name);
    row[1] = allTrim(textField(r, byReference ? kFreference : kModelcode));
    const std::string formcode = textField(r, kFormcode);
    const double nomdbl = numberField(r, kNomdbl);
    // Eye size: the fifth COMMERCIAL part wins, then a FORMCODE that begins with a positive
    // number, shown whole, and last PATLENGTH.
    if (const double eye = platform::leadingNumber(commercial[4]); eye > 0)
      row[2] = width41(eye);
    else if (platform::leadingNumber(formcode) > 0)
      row[2] = allTrim(formcode);
    else
      row[2] = width41(numberField(r, kPatlength));
    // Bridge: the sixth part of COMMERCIAL, then of INFO, then the edition's rule. A category
    // edition joins form code and nominal bridge, so "52" and 18 give "52 - 18"; the others take
    // NOMDBL if positive, else DBL.
    if (const double b = platform::leadingNumber(commercial[5]); b > 0)
      row[3] = width41(b);
    else if (const double b2 = platform::leadingNumber(infoParts[5]); b2 > 0)
      row[3] = width41(b2);
    else if (nomBridge41 && nomdbl > 0)
      row[3] = width41(nomdbl);
    else if (byCategory)
      row[3] = allTrim(formcode).empty() ? std::string() : allTrim(formcode) + " - " + width20(nomdbl);
    else if (hasNomDbl && nomdbl > 0)
      row[3] = width20(nomdbl);
    else
      row[3] = width41(numberField(r, kDbl));
    const std::string etyp = textField(r, kEtyp), ftyp = textField(r, kFtyp);
    row[4] = materialText(etyp, ftyp, codes, texts);
    row[5] = allTrim(textField(r, kColortext));
    std::string type1 = textField(r, kFtype1);
    // The longer marker has to be tested first, because "REPLACEONLY" also contains "REPLACE" and
    // would otherwise come out as "SR".
    if (installed.ordersReplacementLenses())
      type1 = info.find("REPLACEONLY#SEP#YES") != std::string::npos ? "R"
              : info.find("REPLACE") != std::string::npos           ? "SR"
                                                                    : "S";
    // In category editions the bridge text already holds the size, so the eye size is dropped and
    // the rest moves one place left to make room for the colour code. The assignments must run in
    // this order, each reading a cell before it is overwritten.
    if (byCategory) {
      row[2] = row[3];
      row[3] = row[4];
      row[4] = row[5];
      row[5] = textField(r, kColorcode);
    }
    // From here each list gets exactly one entry per record; an early return between these lines
    // would shift the lists against each other.
    cat.recNo.push_back(static_cast<double>(nRecord));
    cat.rows.push_back(std::move(row));
    cat.keys.push_back(Value::newArray({Value(textField(r, kSuppcode)), Value(textField(r, kFrameno)),
                                        Value(type1), Value(textField(r, kFtype2)), Value(std::string())}));
    // The frame type comes first here, the reverse of the argument order of materialText.
    cat.mat.push_back(allTrim(ftyp) + ";" + allTrim(etyp));
    cat.supp.push_back(filterKey);
    return true;
  });
  if (!table.cWalkError.empty()) {
    // Half a catalogue is no catalogue: the page keeps what it showed.
    FrameCatalogue none;
    // The fresh catalogue has no supplier entries either, not even the one for all suppliers.
    none.error = table.cWalkError;
    return none;
  }
  if (byCategory) {
    // The configured categories first, in their order, then the others as read.
    std::vector<bool> taken(categories.size(), false);
    // Running over the configuration outside gives its order. Of two stored keys that differ just
    // in padding, a code takes the first; the other falls to the loop below.
    for (const auto& [code, configured] : names)
      for (std::size_t i = 0; i < categories.size(); ++i)
        if (!taken[i] && allTrim(categories[i].first) == allTrim(code)) {
          cat.suppliers.push_back(pair(categories[i].first, categories[i].second));
          taken[i] = true;
          break;
        }
    for (std::size_t i = 0; i < categories.size(); ++i)
      if (!taken[i]) cat.suppliers.push_back(pair(categories[i].first, categories[i].second));
  }
  return cat;
}

const char* const kFrameSupplierStatement = "SELECT DISTINCT FSupplier FROM sales_frame ORDER BY 1";

// addSqlRow reads the columns by position, so the nineteen places are fixed. The two empty
// literals hold the places of item number and reserve text, and 0 stands in for a NomDBL that is
// not read.
std::string catalogueStatement(bool nomDbl) {
  return std::string(
             "SELECT FrameNo, FSupplier, FReference, TrcType, Form, Dbl,modelcode, patlength, patheight, "
             "ETyp, "
             "FTyp, ColorText,ftype1, ftype2, suppcode, '' AS itemnumb, '' AS res1, formcode,") +
         (nomDbl ? "NomDBL " : "0 AS NomDBL ") + "FROM sales_frame order by FSupplier, FReference";
}

namespace {

// Each property is a row of its own in sales_properties, hence one join per property. As LEFT
// JOINs they keep items that lack a property. The trailing blank lets an ORDER BY follow directly.
const char* const kItemJoins =
    "FROM sales_item a "
    "LEFT JOIN sales_frame b ON a.FReference = b.FReference "
    "LEFT JOIN sales_properties c ON a.itemNumb = c.itemNumb AND c.propcode = 'COLOR_CODE' "
    "LEFT JOIN sales_properties d ON a.itemNumb = d.itemNumb AND d.propcode = 'MODELL' "
    "LEFT JOIN sales_properties e ON a.itemNumb = e.itemNumb AND e.propcode = 'GLASS_WIDTH' "
    "LEFT JOIN sales_properties f ON a.itemNumb = f.itemNumb AND f.propcode = 'BRIDGE_WIDTH' "
    "WHERE a.rectype = 'F' ";

}  // namespace

// Same nineteen places as catalogueStatement with other sources: place 3 is the item description,
// 6 the bridge width, 7 the model, 8 the glass width. ORDER BY 2,3 therefore sorts by supplier and
// description.
std::string catalogueItemStatement(bool nomDbl) {
  return std::string(
             "SELECT b.FrameNo, b.FSupplier, a.descr, b.TrcType, b.Form, f.propText, d.propText, e.propText, "
             "b.patheight, b.ETyp, b.FTyp, c.proptext, b.ftype1, b.ftype2, b.suppcode, a.itemNumb, a.res1, "
             "b.formcode, ") +
         (nomDbl ? "b.NomDBL " : "0 AS NomDBL ") + kItemJoins + "ORDER BY 2,3";
}

platform::Array sqlSuppliers(const data::RecordRows& distinct, const SupplierNames& names,
                             const std::string& allSuppliers) {
  platform::Array out{pair("", allSuppliers)};
  for (const data::RecordRow& row : distinct) {
    // Trimmed here because addSqlRow compares its trimmed supplier with these keys.
    const std::string code = allTrim(textOf(row, 1));
    out.push_back(pair(code, nameOf(names, code)));
  }
  return out;
}

// Needs into.suppliers filled beforehand, as by sqlSuppliers; a supplier without an entry is shown
// by its code.
void addSqlRow(FrameCatalogue& into, const data::RecordRow& row, SqlRowForm form, platform::Array& codes,
               platform::Array& texts) {
  const bool item = form == SqlRowForm::Item;
  const std::string supplier = allTrim(textOf(row, 2));
  std::vector<Value> shown(6, Value(std::string()));
  shown[0] = supplier;
  for (const Value& entry : into.suppliers)
    if (keyOf(entry) == supplier) {
      shown[0] = allTrim(entry.array()->at(1).text());
      break;
    }
  shown[1] = allTrim(textOf(row, 7));
  if (form == SqlRowForm::PageItem) {
    shown[2] = textOf(row, 8);
    shown[3] = textOf(row, 6);
  } else {
    const double eye = numberAt(row, 8), nominal = numberAt(row, 19);
    // With no eye size, the form code steps in: "52" is shown with one decimal for the item reader
    // and without decimals for a frame or page row.
    shown[2] = eye > 0 ? width41(eye) : item ? width41(numberAt(row, 18)) : width20(numberAt(row, 18));
    shown[3] = nominal > 0 ? (item ? width41(nominal) : width20(nominal)) : width41(numberAt(row, 6));
  }
  shown[4] = materialText(textOf(row, 10), textOf(row, 11), codes, texts);
  shown[5] = allTrim(textOf(row, 12));
  std::vector<Value> key = {Value(textOf(row, 15)), Value(textOf(row, 1)), Value(textOf(row, 13)),
                            Value(textOf(row, 14))};
  // The frame reader's key ends with an empty item number, making five parts; the other three
  // forms carry seven.
  if (form == SqlRowForm::Frame) {
    key.emplace_back(std::string());
  } else {
    key.emplace_back(textOf(row, 16));
    key.emplace_back(textOf(row, 3));
    key.emplace_back(textOf(row, 17));
  }
  into.rows.push_back(std::move(shown));
  // SQL rows have no record number, but the list must grow with the others.
  into.recNo.push_back(0);
  into.keys.push_back(Value::newArray(std::move(key)));
  into.mat.push_back(textOf(row, 11) + ";" + textOf(row, 10));
  into.supp.push_back(supplier);
}

std::string frameTypeCondition(const FrameQuery& q) {
  const int kinds = int(q.drilled) + int(q.grooved) + int(q.drillGroove);
  // One or two edge boxes narrow the rimless frames; none or all three mean every rimless frame,
  // so then code 3 simply joins the type list.
  const bool restricted = q.rimless && kinds > 0 && kinds < 3;
  auto list = [](std::initializer_list<std::pair<bool, const char*>> boxes) {
    std::string out;
    for (const auto& [on, code] : boxes)
      if (on) out += (out.empty() ? "'" : ",'") + std::string(code) + "'";
    return out;
  };
  std::string cond;
  // Nothing is excluded when all five boxes are ticked without an edge restriction. With no box
  // ticked the list is empty, and that gives no condition either.
  if (!(q.cell && q.metal && q.titan && q.optyl && q.rimless && !restricted)) {
    const std::string types = list(
        {{q.cell, "1"}, {q.metal, "2"}, {q.titan, "5"}, {q.optyl, "4"}, {q.rimless && !restricted, "3"}});
    if (!types.empty()) cond = " ( a.ftyp in (" + types + ") ";
  }
  // Closes the bracket opened above. Metal and rimless with grooved give ( a.ftyp in ('2') or
  // a.ftyp = '3' and a.etyp in ('3') ); AND binds tighter than OR, and the outer bracket protects
  // the OR from the conditions that follow.
  if (restricted)
    cond += (cond.empty() ? "(" : " or ") + std::string(" a.ftyp = '3' and a.etyp in (") +
            list({{q.drilled, "2"}, {q.grooved, "3"}, {q.drillGroove, "33"}}) + ") )";
  else if (!cond.empty())
    cond += ")";
  return cond;
}

FrameStatement frameStatement(const FrameQuery& q, const data::ServerType& serverType) {
  FrameStatement out;
  // The variants put their table alias in front just when the column is real; before the literal 0
  // it would break the statement.
  const std::string nomDbl = q.nomDbl ? "NomDBL " : "0 AS NomDBL ";
  // For these editions nothing else of the query but nomDbl is used: type boxes, model, supplier,
  // category and product have no effect.
  if (config::Edition({}, q.edition, {}).framesByItem()) {
    out.select = data::SqlBound(
        std::string("SELECT b.FrameNo, b.FSupplier, a.descr, b.TrcType, b.Form, f.propText,d.propText, "
                    "e.propText, b.patheight, b.ETyp, b.FTyp, c.proptext,b.ftype1, b.ftype2, b.suppcode, "
                    "a.itemNumb, a.res1, b.formcode, ") +
        (q.nomDbl ? "b." : "") + nomDbl + kItemJoins);
    out.sort = " ORDER BY b.FrameNo, b.FSupplier";
    return out;
  }
  data::SqlBound where;
  // Must be called right before each condition, since it tells the first from the later ones by
  // whether where is still empty.
  auto join = [&where] { where.sql(where.empty() ? "WHERE " : " and "); };
  if (const std::string types = frameTypeCondition(q); !types.empty()) {
    join();
    where.sql(types);
  }
  if (const std::string model = allTrim(q.model); !model.empty()) {
    join();
    where.sql(" ").append(data::likeContains("a.modelcode", model, serverType)).sql(" ");
  }
  if (!q.supplier.empty()) {
    join();
    where.sql(" a.fsupplier = ").value(data::RecordValue(q.supplier));
  }
  if (!q.category.empty()) {
    join();
    where.sql(" a.framecat = ").value(data::RecordValue(q.category));
  }
  // Both variants name sales_frame "a", so the conditions built above fit either. In the item
  // variant a condition on "a" also drops items without a frame, as their columns are NULL.
  if (q.product == "ITEM") {
    out.select = data::SqlBound(
        std::string("SELECT a.FrameNo, a.FSupplier, a.FReference, a.TrcType, a.Form, a.Dbl, a.modelcode, "
                    "a.patlength, a.patheight, a.ETyp, a.FTyp, a.ColorText, a.ftype1, a.ftype2, a.suppcode, "
                    "b.itemNumb, b.propText1, a.formcode, ") +
        (q.nomDbl ? "a." : "") + nomDbl +
        "FROM sales_item b LEFT JOIN sales_frame a ON b.itemnumb = a.itemNo ");
    out.sort = " ORDER BY a.FrameNo, a.FSupplier";
  } else {
    out.select = data::SqlBound(
        "SELECT FrameNo, FSupplier, FReference, TrcType, Form, Dbl,modelcode, patlength, patheight, ETyp, "
        "FTyp, "
        "ColorText,ftype1, ftype2, suppcode, '' AS itemNumb, '' AS res1, formcode, " +
        nomDbl + "FROM sales_frame a ");
    out.sort = " ORDER BY FrameNo, FSupplier";
  }
  // Appended last so that the conditions and their bound values follow the FROM part.
  out.select.append(where);
  return out;
}

}  // namespace orv::shape::records
