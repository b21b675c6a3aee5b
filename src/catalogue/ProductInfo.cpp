/*
 * Answers what a lens, option or colour code is by reading one of three catalogue stores and
 * writing component type, description, material, group and stock flag into a caller's array.
 * GETPRODUCTINFO gives the array 20 blank entries, refuses a blank code and hands over to the
 * store the installation uses. The store functions write just the entries they have values for, so
 * after a direct call the other entries keep what they held before. In the DBF path an index
 * failure blanks the array again, because entries may already have been written. The SQL paths
 * share column orders with the helpers that read their rows by position.
 */
#include "catalogue/ProductInfo.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/CatalogueSql.h"
#include "catalogue/ProductCodes.h"
#include "config/Settings.h"
#include "data/dbf/WalkWatch.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::catalogue {

using data::RecordRow;
using platform::Array;
using platform::Value;

namespace {

constexpr std::size_t kInfoSize = 20;
// Counted from 0, while the header counts from 1: kDescr = 6 is the header's entry 7.
enum Entry : std::size_t { kMaterial = 0, kGroup = 1, kType = 2, kStock = 3, kDescr = 6 };

// The store functions fill whatever array the caller hands in.
void set(Array& info, Entry e, std::string text) {
  // An array of 3 entries grows to 20 here, and a longer one keeps its length, so the index below
  // is in range for each Entry.
  if (info.size() < kInfoSize) info.resize(kInfoSize);
  info[e] = Value(std::move(text));
}

// An option's kind columns as numbers.
struct Kinds {
  // Both callers fill this by position, so the order coat, tint, hard, clean, uv must match their
  // brace lists.
  double coat, tint, hard, clean, uv;
};

// The first kind that applies; the DBF store asks UV before clean coat, the
// SQL stores clean coat before UV.
std::string componentType(const Kinds& k, bool uvFirst, const std::string& code) {
  // The order decides when several kinds are set: clean 1 and uv 1 give "05" with uvFirst and "03"
  // without it, while any coat above 0 gives "03" either way.
  if (k.coat > 0) return "03";
  if (k.tint > 0) return "02";
  if (k.hard > 0) return "04";
  if (uvFirst) {
    if (k.uv > 0) return "05";
    if (k.clean > 0) return "03";
  } else {
    if (k.clean > 0) return "03";
    if (k.uv > 0) return "05";
  }
  if (CHECKCTOCODE(code)) return "20";
  return "??";
}

// One character per material flag, so a blank flag keeps its place.
std::string materials(const std::string& mineral, const std::string& plastic, const std::string& polycarb,
                      const std::string& trivex) {
  // Flags "1", "", "1", "" give "1 1 ", so the third character is still polycarb.
  return platform::padR(mineral, 1) + platform::padR(plastic, 1) + platform::padR(polycarb, 1) +
         platform::padR(trivex, 1);
}

// optionEntries reads these by position: 0 the description, 1 to 4 the materials, 5 to 9 the
// kinds. The sales store adds a column behind them and reads it as 10, so a new column here shifts
// that index too.
constexpr const char* kOptionColumns =
    "DESCR, MINERAL, PLASTIC, POLYCARB, TRIVEX, COAT, TINT, HARD, CLEAN, UV";

// Entries 3, 7 and 1 of an option row selected with kOptionColumns first.
void optionEntries(const RecordRow& r, const std::string& code, Array& info) {
  // Columns 5 to 9 are COAT to UV, in the order of Kinds.
  auto n = [&](std::size_t i) { return cellNumber(r, i); };
  set(info, kType, componentType({n(5), n(6), n(7), n(8), n(9)}, false, code));
  set(info, kDescr, platform::allTrim(cellText(r, 0)));
  set(info, kMaterial, materials(cellText(r, 1), cellText(r, 2), cellText(r, 3), cellText(r, 4)));
}

// Expects the columns DESCR, LGROUP, MATERIAL, STOCK in that order; both SQL lens selects are
// written to match. A stock number other than 1 gives "R".
void lensEntries(const RecordRow& r, Array& info) {
  set(info, kType, "01");
  set(info, kDescr, cellText(r, 0));
  set(info, kMaterial, cellText(r, 2));
  set(info, kGroup, cellText(r, 1));
  set(info, kStock, cellNumber(r, 3) == 1 ? "S" : "R");
}

}  // namespace

namespace {

// Kind "L" reads the lens tables; every other kind is tried as a colour and then as an option. A
// false return comes before any entry is set.
bool productInfoDbf(const std::string& supplier, const std::string& code, const std::string& kind,
                    Array& info) {
  const std::string key = supplier + code;
  if (kind == "L") {
    const CatalogueRows lens("LENSTYPE", key);
    if (lens.empty()) return false;
    set(info, kType, "01");
    set(info, kDescr, platform::allTrim(lens.text(0, "DESCR")));
    set(info, kMaterial, platform::allTrim(lens.text(0, "MATERIAL")));
    set(info, kGroup, platform::allTrim(lens.text(0, "LGROUP")));
    // A lens without a range row still counts as found and gets "R".
    const CatalogueRows range("LENSRANGE", key);
    set(info, kStock, !range.empty() && platform::allTrim(range.text(0, "STOCK")) == "1" ? "S" : "R");
    return true;
  }
  // Shared by the colour's option and the plain option, so both join the flags in the same order.
  auto optionMaterials = [](const CatalogueRows& o) {
    return materials(o.text(0, "MINERAL"), o.text(0, "PLASTIC"), o.text(0, "POLYCARB"), o.text(0, "TRIVEX"));
  };
  // A seek cuts a longer key to the colour key: only a colour code asks.
  if (isColourCode(code)) {
    const CatalogueRows colour("COLOR", supplier + platform::padR(code, 3));
    if (!colour.empty()) {
      // A colour is described as the SQL store describes it: by its own
      // text, then by its option's when the option is there.
      set(info, kType, "02");
      set(info, kDescr, platform::allTrim(colour.text(0, "DESCR")));
      // OPTCODE is used as the colour row holds it, without padding.
      const CatalogueRows option("OPTION", supplier + colour.text(0, "OPTCODE"));
      // Without its option the colour keeps its own description and the material entry stays as it
      // was; the type is "02" in both cases.
      if (!option.empty()) {
        set(info, kMaterial, optionMaterials(option));
        set(info, kDescr, platform::allTrim(option.text(0, "DESCR")));
      }
      return true;
    }
  }
  // The padding makes it a whole code: "AB" is sought as "AB" and four blanks, so it does not stop
  // at an option "AB12".
  const CatalogueRows option("OPTION", supplier + platform::padR(code, 6));
  if (option.empty()) return false;
  auto n = [&](const char* f) { return option.number(0, f); };
  set(info, kType, componentType({n("COAT"), n("TINT"), n("HARD"), n("CLEAN"), n("UV")}, true, code));
  set(info, kDescr, platform::allTrim(option.text(0, "DESCR")));
  set(info, kMaterial, optionMaterials(option));
  return true;
}

}  // namespace

// Runs the DBF look-up under a watch. error is written just on a failure and not cleared
// otherwise, so a caller who tests it starts with an empty one.
bool GETPRODUCTINFO_DBF_ZU6(const std::string& supplier, const std::string& code, const std::string& kind,
                            Array& info, std::string* error) {
  // A product its index hid is not one the catalogue lacks.
  const data::WalkWatch watch;
  // The watch has to exist before this call to notice an index that fails during it.
  const bool found = productInfoDbf(supplier, code, kind, info);
  if (!watch.failed()) return found;
  // The look-up may have stopped after setting some entries, such as a lens whose range seek
  // failed; none of them may pass for an answer.
  info = Array(kInfoSize);
  if (error) *error = watch.error();
  return false;
}

// The inner join needs a range row, so a lens without one is not found here. For other kinds the
// colour table is asked first, and its option supplies the rest.
bool GETPRODUCTINFO_SQL_ZU6(const std::string& supplier, const std::string& code, const std::string& kind,
                            Array& info, std::shared_ptr<data::SQL_Connection> connection) {
  connection = catalogueConnection(connection);
  if (kind == "L") {
    // The first range by diameter decides the stock flag, as in the DBF index.
    const data::RecordRows rows = catalogueRows(
        connection,
        "SELECT t.DESCR, t.LGROUP, t.MATERIAL, r.STOCK FROM zu6_lenstype t INNER JOIN zu6_lensrange r "
        "ON r.suppcode = t.suppcode AND r.LENSCODE = t.LENSCODE WHERE t.suppcode = ? AND t.LENSCODE = ? "
        "ORDER BY r.DIAM",
        {supplier, code});
    if (rows.empty()) return false;
    lensEntries(rows[0], info);
    return true;
  }
  // Starts as the given code and becomes the colour's OPTCODE when a colour matches, so one option
  // select serves both cases.
  std::string option = code;
  const data::RecordRows colour =
      catalogueRows(connection, "SELECT DESCR, OPTCODE FROM zu6_color WHERE suppcode = ? AND COLCODE = ?",
                    {supplier, code});
  if (!colour.empty()) {
    set(info, kDescr, platform::allTrim(cellText(colour[0], 0)));
    set(info, kType, "02");
    option = cellText(colour[0], 1);
  }
  const data::RecordRows rows = catalogueRows(
      connection,
      std::string("SELECT ") + kOptionColumns + " FROM zu6_option WHERE suppcode = ? AND OPTCODE = ?",
      {supplier, option});
  // A colour whose option is missing is still found, with the description and type "02" set above.
  if (rows.empty()) return !colour.empty();
  // Replaces the colour's type and description with the option's: a colour whose option has COAT 1
  // ends as "03".
  optionEntries(rows[0], option, info);
  return true;
}

// No colour table is read here; any kind but "L" is looked up as an option code.
bool GETPRODUCTINFO_SQL_SALES(const std::string& supplier, const std::string& code, const std::string& kind,
                              Array& info, std::shared_ptr<data::SQL_Connection> connection) {
  connection = catalogueConnection(connection);
  if (kind == "L") {
    const data::RecordRows rows = catalogueRows(
        connection,
        "SELECT DESCR, LGROUP, MATERIAL, STOCK FROM sales_lenstype WHERE suppcode = ? AND LENSCODE = ?",
        {supplier, code});
    if (rows.empty()) return false;
    lensEntries(rows[0], info);
    return true;
  }
  // OTYPE is selected only where a setting announces it. Otherwise an empty literal takes its
  // place, so column 10 exists in either case.
  const bool withType = config::tableSettings().logical("SALES_OPTION", "OTYPE", false) ||
                        config::tableSettings().logical("SALES", "NEW", false);
  const data::RecordRows rows =
      catalogueRows(connection,
                    std::string("SELECT ") + kOptionColumns + (withType ? ", OTYPE" : ", ''") +
                        " FROM sales_option WHERE suppcode = ? AND OPTCODE = ?",
                    {supplier, code});
  if (rows.empty()) return false;
  optionEntries(rows[0], code, info);
  // The option's own component word names a type the kind columns do not.
  const std::string word = platform::allTrim(cellText(rows[0], 10));
  if (info[kType].text() == "??" && !word.empty()) {
    const Value number = GETPRODUCTCODE(word, {}, std::string("NUMB"));
    set(info, kType, number.isText() && !number.text().empty() ? number.text() : "??");
  }
  return true;
}

bool GETPRODUCTINFO(const std::string& supplier, const std::string& code, const std::string& kind,
                    Array& info, std::shared_ptr<data::SQL_Connection> connection, std::string* error) {
  // Done before the code is tested, so a blank code also leaves the caller with 20 blank entries
  // and not those of an earlier product.
  info = Array(kInfoSize);
  if (platform::allTrim(code).empty()) return false;
  switch (catalogueStore()) {
    case CatalogueStore::Dbf:
      return GETPRODUCTINFO_DBF_ZU6(supplier, code, kind, info, error);
    case CatalogueStore::Sales:
      return GETPRODUCTINFO_SQL_SALES(supplier, code, kind, info, std::move(connection));
    // Leaves the switch for the return below, which also gives the function a result on every
    // path.
    case CatalogueStore::Zu6Sql:
      break;
  }
  return GETPRODUCTINFO_SQL_ZU6(supplier, code, kind, info, std::move(connection));
}

// Makes the functions callable by name. The name lists follow the argument order, and oConnection
// stands fourth for GETPRODUCTINFO but last for the SQL stores.
void registerProductInfoFunctions(platform::FunctionRegistry& r) {
  // oConnection is accepted; the SQL stores read over oSQLConnection.
  r.bind("GETPRODUCTINFO",
         [](const std::string& supplier, const std::string& code, const std::string& kind, const Value&,
            Array* info) { return GETPRODUCTINFO(supplier, code, kind, *info); },
         {"cSupplier", "cCode", "cKind", "oConnection", "aInfo"});
  r.bind("GETPRODUCTINFO_DBF_ZU6",
         [](const std::string& supplier, const std::string& code, const std::string& kind, Array& info) {
           // No error text is passed on, so an index failure reaches this caller as false with a
           // blank array.
           return GETPRODUCTINFO_DBF_ZU6(supplier, code, kind, info);
         },
         {"cSupplier", "cCode", "cKind", "aInfo"});
  // The connection argument is left out of the call, so catalogueConnection gets the default null
  // pointer.
  r.bind("GETPRODUCTINFO_SQL_ZU6",
         [](const std::string& supplier, const std::string& code, const std::string& kind, Array& info,
            const Value&) { return GETPRODUCTINFO_SQL_ZU6(supplier, code, kind, info); },
         {"cSupplier", "cCode", "cKind", "aInfo", "oConnection"});
  r.bind("GETPRODUCTINFO_SQL_SALES",
         [](const std::string& supplier, const std::string& code, const std::string& kind, Array& info,
            const Value&) { return GETPRODUCTINFO_SQL_SALES(supplier, code, kind, info); },
         {"cSupplier", "cCode", "cKind", "aInfo", "oConnection"});
}

}  // namespace orv::catalogue
