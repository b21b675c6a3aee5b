/*
 * Finds the text shown for a lens, option or colour code, and for a lens also its single vision
 * mark and material. GETPRODTEXT_ZU6 picks the store, and each store function starts with the code
 * itself as the description, so a product that is not found keeps it. Lenses and options share one
 * reader in the SQL stores, while colours differ per store and may get tint details or a colour
 * type when TINTPERC is on. On the DBF path a watch turns a look-up its index could not finish
 * into "not found" with an error text. catalogueHoldsLens asks only whether a lens code exists.
 */
#include "catalogue/ProductTexts.h"

#include <vector>

#include "catalogue/CatalogueSql.h"
#include "catalogue/ProductCodes.h"
#include "config/Edition.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/dbf/DBF_Table.h"
#include "data/dbf/WalkWatch.h"
#include "data/sql/SQL_Select.h"
#include "platform/CodePage.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "tables/DbfTables.h"

namespace orv::catalogue {
using data::DBF_Table;
using data::DbfOrder;
using data::RecordPtr;
using data::RecordValue;

namespace {

using platform::allTrim;

// A null record reads as an empty field, so callers can ask a colour or option that was not found
// without testing it first.
std::string field(const RecordPtr& r, const char* name) { return r ? r->get(name).text() : std::string(); }

// Seeks in the table's first order. A table that cannot be had gives null, which callers treat
// like a missing record.
RecordPtr seekFirst(const char* alias, const std::string& key) {
  DBF_Table* t = tables::dbfTable(alias);
  return t ? t->fetchRecord(RecordValue(key), DbfOrder(1)) : nullptr;
}

// The colour type and the tint percentage the option code carries
// (characters 1-2 and 5-6), for installations that show them.
std::string colourTypeDecoration(const std::string& description, const std::string& optionCode) {
  // Puts the type in front and the percentage behind. With option code "AB0150" the type sought is
  // "AB" and the percentage is "50", so a description "X" becomes the type's text, "X" and "50 %".
  std::string result = description;
  // The settings object may be absent; the list is then empty and no type is put in front.
  const auto& ini = pub().oLensIni;
  const auto types =
      ini ? ini->getComponentArray("COLORTYPE", "ITEM") : std::vector<std::vector<std::string>>{};
  // Position 0 is valid even in an empty string, so an empty code gives an empty type and does not
  // throw.
  const std::string type = optionCode.substr(0, 2);
  for (const auto& row : types) {
    // The first row whose first column equals the type wins; rows without columns are passed over.
    if (row.empty() || !platform::equalsExact(row[0], type)) continue;
    const double number = row.size() > 2 ? platform::leadingNumber(row[2]) : 0;
    // A number above 0 in the third column names a program text in the user's language; otherwise
    // the second column is shown, converted to the OEM code page. A row with one column shows
    // nothing but the blank.
    const std::string shown = number > 0 ? config::text(static_cast<long>(number))
                                         : (row.size() > 1 ? platform::ansiToOem(row[1]) : "");
    result = shown + " " + result;
    break;
  }
  // substr throws when the start lies beyond the end, so a code of up to four characters gives no
  // percentage.
  const std::string percent = optionCode.size() > 4 ? optionCode.substr(4, 2) : std::string();
  // This blank is added whether or not a percentage follows.
  result += " ";
  if (platform::leadingNumber(percent) > 0) result += percent + " %";
  return result;
}

// Gradient mark and top absorption of a found colour, for installations
// that show tint details.
std::string tintDetails(std::string description, const std::string& filter, const std::string& top) {
  // The mark goes only on descriptions under five characters: "BR" becomes "BR GRADIENT", "BROWN"
  // stays as it is. The length is tested before the absorption is added, so that text does not
  // count.
  if (platform::equalsExact(filter, "1") && description.size() < 5) description += " GRADIENT";
  if (platform::leadingNumber(top) != 0) description += " " + top + " %";
  return description;
}

}  // namespace

namespace {

// Does the DBF look-up for GETPRODTEXT_DBF_ZU6, which owns the watch and judges the result
// afterwards. singleVision and material are written only for a lens that is found, so the caller's
// values stand otherwise.
std::string dbfText(const std::string& supplier, const std::string& code, const std::string& kind,
                    bool& singleVision, std::string& material, bool& found, const data::WalkWatch& watch) {
  std::string description = code;
  found = false;
  const std::string key = supplier + code;
  if (kind == "L") {
    if (RecordPtr lens = seekFirst("LENSTYPE", key)) {
      description = allTrim(field(lens, "DESCR"));
      // Lens group "0" is the single vision group; the comparison is exact.
      singleVision = platform::equalsExact(field(lens, "LGROUP"), "0");
      material = field(lens, "MATERIAL");
      found = true;
    }
    return description;
  }
  // Whole option codes: a seek finds any longer key that begins with its key.
  const std::string optionKey = supplier + platform::padR(code, 6);
  if (kind == "O") {
    if (RecordPtr option = seekFirst("OPTION", optionKey)) {
      description = allTrim(field(option, "DESCR"));
      found = true;
    }
    return description;
  }
  // Any other kind returns the code with found still false and no table read.
  if (kind != "C") return description;

  const bool tintPercent = config::lensSettings().logical("PRODUCT", "TINTPERC", false);
  // A seek cuts a longer key to the colour key: only a colour code asks.
  RecordPtr colour = isColourCode(code) ? seekFirst("COLOR", supplier + platform::padR(code, 3)) : nullptr;
  // Stays null for a found colour unless TINTPERC is on, because only the tint details below need
  // it.
  RecordPtr option;
  // The colour table goes first and the option table is the fallback. After a colour seek that
  // failed on its index the fallback is not tried, since the code might still be a colour.
  if (colour) {
    description = allTrim(field(colour, "DESCR"));
    found = true;
    // The colour's own option, so gradient and colour type follow it.
    if (tintPercent) option = seekFirst("OPTION", supplier + field(colour, "OPTCODE"));
  } else if (!watch.failed() && (option = seekFirst("OPTION", optionKey))) {
    description = allTrim(field(option, "DESCR"));
    found = true;
  }
  if (!tintPercent) return description;
  // This edition shows the colour type and percentage taken from the option code; the others show
  // gradient and absorption. A missing option gives an empty OPTCODE here.
  if (config::edition().tintsByColourType())
    return colourTypeDecoration(description, field(option, "OPTCODE"));
  // A code found as an option has no colour record, so ABSOTOP reads as empty and just the
  // gradient mark can be added.
  if (found) description = tintDetails(description, field(option, "FILTER"), field(colour, "ABSOTOP"));
  return description;
}

}  // namespace

std::string GETPRODTEXT_DBF_ZU6(const std::string& supplier, const std::string& code, const std::string& kind,
                                bool& singleVision, std::string& material, bool& found, std::string* error) {
  // Must be created before the seeks it is to watch.
  const data::WalkWatch watch;
  std::string description = dbfText(supplier, code, kind, singleVision, material, found, watch);
  // Written on every call, so a text left from an earlier look-up does not survive.
  if (error) *error = watch.error();
  // Half a look-up is no product: the code stands, and nothing is found.
  if (watch.failed()) {
    // A colour may have been found before its option's seek failed, so found and description are
    // both taken back.
    found = false;
    description = code;
  }
  return description;
}

}  // namespace orv::catalogue

namespace orv::catalogue {

namespace {

// The sales store uses the same edition test as the DBF store to decide on the colour type.
bool xokEdition() { return config::edition().tintsByColourType(); }

// Lenses and options read the same in both SQL stores, from their tables.
bool lensOrOption(const std::shared_ptr<data::SQL_Connection>& connection, const char* lensTable,
                  const char* optionTable, const std::string& supplier, const std::string& code,
                  const std::string& kind, std::string& description, bool& singleVision,
                  std::string& material) {
  // Any kind but "L" reads the option table, so callers sort out other kinds first. When no row
  // comes back the outputs stay untouched and the caller's default text stands. Table names are
  // joined into the statement and come from the callers' literals; the codes are bound as
  // parameters.
  if (kind == "L") {
    const data::RecordRows rows = catalogueRows(connection,
                                                std::string("SELECT DESCR, LGROUP, MATERIAL FROM ") +
                                                    lensTable + " WHERE suppcode = ? AND LENSCODE = ?",
                                                {supplier, code});
    if (rows.empty()) return false;
    description = allTrim(cellText(rows[0], 0));
    singleVision = platform::equalsExact(cellText(rows[0], 1), "0");
    material = cellText(rows[0], 2);
    return true;
  }
  const data::RecordRows rows = catalogueRows(
      connection, std::string("SELECT DESCR FROM ") + optionTable + " WHERE suppcode = ? AND OPTCODE = ?",
      {supplier, code});
  if (rows.empty()) return false;
  description = allTrim(cellText(rows[0], 0));
  return true;
}

}  // namespace

std::string GETPRODTEXT_SQL_ZU6(const std::string& supplier, const std::string& code, const std::string& kind,
                                bool& singleVision, std::string& material,
                                std::shared_ptr<data::SQL_Connection> connection) {
  std::string description = code;
  connection = catalogueConnection(connection);
  if (kind == "L" || kind == "O") {
    // The result is not needed: description already holds the code for a product that is not
    // found.
    lensOrOption(connection, "zu6_lenstype", "zu6_option", supplier, code, kind, description, singleVision,
                 material);
    return description;
  }
  if (kind != "C") return description;
  // The join gives the colour's description and absorption with its option's gradient mark. A
  // colour whose option is missing yields no row here.
  data::RecordRows rows =
      catalogueRows(connection,
                    "SELECT c.DESCR, c.ABSOTOP, o.FILTER FROM zu6_color c INNER JOIN zu6_option o "
                    "ON o.suppcode = c.suppcode AND o.OPTCODE = c.OPTCODE "
                    "WHERE c.suppcode = ? AND c.COLCODE = ?",
                    {supplier, code});
  // Now the code is tried as an option. The empty literal stands in for ABSOTOP, so column 2 is
  // FILTER in both selects.
  if (rows.empty())
    rows = catalogueRows(connection,
                         "SELECT DESCR, '', FILTER FROM zu6_option WHERE suppcode = ? AND OPTCODE = ?",
                         {supplier, code});
  if (rows.empty()) return description;
  description = allTrim(cellText(rows[0], 0));
  // Unlike the DBF store, this one adds the gradient and absorption in every edition.
  if (config::lensSettings().logical("PRODUCT", "TINTPERC", false))
    description = tintDetails(description, cellText(rows[0], 2), cellText(rows[0], 1));
  return description;
}

std::string GETPRODTEXT_SQL_SALES(const std::string& supplier, const std::string& code,
                                  const std::string& kind, bool& singleVision, std::string& material,
                                  std::shared_ptr<data::SQL_Connection> connection) {
  std::string description = code;
  connection = catalogueConnection(connection);
  // lensOrOption would take an unknown kind for an option, so it is turned away here.
  if (kind != "L" && kind != "O" && kind != "C") return description;
  // The sales tables keep colours as options of their own code.
  lensOrOption(connection, "sales_lenstype", "sales_option", supplier, code, kind == "L" ? "L" : "O",
               description, singleVision, material);
  // A colour is an option of its own code here, so the code itself carries the type and
  // percentage.
  if (kind == "C" && config::lensSettings().logical("PRODUCT", "TINTPERC", false) && xokEdition())
    description = colourTypeDecoration(description, code);
  return description;
}

std::string GETPRODTEXT_ZU6(const std::string& supplier, const std::string& code, const std::string& kind,
                            bool& singleVision, std::string& material,
                            std::shared_ptr<data::SQL_Connection> connection, std::string* error) {
  // The SQL stores write no error, so it is cleared here for all of them.
  if (error) error->clear();
  // A blank code gets neither a look-up nor the code prefix below.
  if (allTrim(code).empty()) return {};
  std::string description;
  switch (catalogueStore()) {
    case CatalogueStore::Dbf: {
      // Not passed on: callers of this function see the code as the description when nothing was
      // found.
      bool found = false;
      description = GETPRODTEXT_DBF_ZU6(supplier, code, kind, singleVision, material, found, error);
      break;
    }
    case CatalogueStore::Sales:
      description =
          GETPRODTEXT_SQL_SALES(supplier, code, kind, singleVision, material, std::move(connection));
      break;
    case CatalogueStore::Zu6Sql:
      description = GETPRODTEXT_SQL_ZU6(supplier, code, kind, singleVision, material, std::move(connection));
      break;
  }
  // With the setting on, code "AB12" and description "Brown" show as "AB12  Brown". Kinds other
  // than L, O and C get no prefix.
  if ((kind == "L" && config::lensSettings().logical("PRODUCT", "SHOWCODELENS", false)) ||
      ((kind == "O" || kind == "C") && config::lensSettings().logical("PRODUCT", "SHOWCODEOPT", false)))
    description = allTrim(code) + "  " + description;
  return description;
}

// On DBF this reuses the description look-up; on SQL it runs its own select so that a refused
// statement can be told from a missing lens. The SQL branch trims both codes, the DBF branch
// passes them as given.
bool catalogueHoldsLens(const std::string& supplier, const std::string& code, std::string* error) {
  if (error) error->clear();
  const CatalogueStore store = catalogueStore();
  if (store == CatalogueStore::Dbf) {
    // These exist only to satisfy the call; found is the answer.
    bool singleVision = false, found = false;
    std::string material;
    GETPRODTEXT_DBF_ZU6(supplier, code, "L", singleVision, material, found, error);
    return found;
  }
  const std::shared_ptr<data::SQL_Connection> connection = catalogueConnection(nullptr);
  if (!connection) return false;
  // Used directly and not through catalogueRows, because cErrorText is needed afterwards.
  data::SQL_Select select(connection);
  const data::RecordRows rows =
      select.fetchArray(std::string("SELECT LENSCODE FROM ") +
                            (store == CatalogueStore::Sales ? "sales_lenstype" : "zu6_lenstype") +
                            " WHERE suppcode = ? AND LENSCODE = ?",
                        1, false, false, {allTrim(supplier), allTrim(code)});
  // A refused select does not say the lens is missing.
  if (!select.cErrorText.empty() && error)
    *error = config::text(98981, {allTrim(supplier), allTrim(code), select.cErrorText});
  // Comes after the error text has been read from the select.
  select.destroy();
  return !rows.empty();
}

// Binds the general function and the two SQL stores by name; the DBF store is not bound here.
void registerProductTextFunctions(platform::FunctionRegistry& r) {
  // oConnection is accepted; the SQL stores read over oSQLConnection.
  auto sqlStore = [](auto fn) {
    // fn is captured by value because the registered function is called long after this one has
    // returned. The connection argument is dropped and a null pointer passed in its place.
    return [fn](const std::string& supplier, const std::string& code, const std::string& kind,
                bool& singleVision, std::string& material,
                const platform::Value&) { return fn(supplier, code, kind, singleVision, material, nullptr); };
  };
  // One list serves all three bindings, since the adapter gives them the same signature. The last
  // two product arguments have defaults, so a caller may leave them out.
  const platform::Param params[] = {"cSupplier",       "cCode",      "cKind", {"lSingleVision", false},
                                    {"cMaterial", ""}, "oConnection"};
  // GETPRODTEXT_ZU6 takes an extra error pointer, so a lambda reduces it to the six arguments the
  // adapter passes.
  r.bind("GETPRODTEXT_ZU6",
         sqlStore([](const std::string& supplier, const std::string& code, const std::string& kind,
                     bool& singleVision, std::string& material, std::shared_ptr<data::SQL_Connection> c) {
           return GETPRODTEXT_ZU6(supplier, code, kind, singleVision, material, std::move(c));
         }),
         params);
  // The two SQL stores have exactly those six parameters and can be handed over by address.
  r.bind("GETPRODTEXT_SQL_ZU6", sqlStore(&GETPRODTEXT_SQL_ZU6), params);
  r.bind("GETPRODTEXT_SQL_SALES", sqlStore(&GETPRODTEXT_SQL_SALES), params);
}

}  // namespace orv::catalogue
