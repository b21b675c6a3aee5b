/*
 * Reads frames, items, categories and suppliers from the SQL sales tables. The whole catalogue and
 * a single page are built alike: a statement is fetched into rows, and addSqlRow adds each row to
 * a FrameCatalogue under the row form chosen for that statement. The search bypasses the catalogue
 * and returns plain texts. FrameListSql runs its queries on itself, while the free functions use a
 * select of their own for each call.
 */
#include "shape/records/FrameListSql.h"

#include <memory>

#include "platform/Pub.h"
#include "platform/Text.h"

namespace orv::shape::records {

namespace {

// The typed text as a LIKE pattern that finds it anywhere: its own wildcard
// characters match only themselves.
std::string containing(const std::string& text) {
  // The escape character is itself escaped, and it must stay the one named in the ESCAPE clauses
  // of frameSearchStatement. "50%_A" becomes "%50!%!_A%"; an empty text becomes "%%", which
  // matches any non-null value.
  std::string pattern = "%";
  for (char c : platform::allTrim(text)) {
    if (c == '!' || c == '%' || c == '_') pattern += '!';
    pattern += c;
  }
  return pattern + "%";
}

SqlCatalogueRead failed(const data::SQL_Select& select, const std::string& what) {
  SqlCatalogueRead r;
  r.what = what;
  r.error = select.nError;
  r.errorText = select.cErrorText;
  return r;
}

}  // namespace

SqlCatalogueRead readSqlCatalogue(bool items, bool nomDbl, const SupplierNames& names,
                                  const std::string& allSuppliers) {
  data::SQL_Select select;
  const data::RecordRows suppliers = select.fetchArray(kFrameSupplierStatement);
  // Checked before the next fetch, which runs on the same select and reports through the same
  // error fields.
  if (select.nError > 0) return failed(select, "frame suppliers");
  const data::RecordRows rows =
      select.fetchArray(items ? catalogueItemStatement(nomDbl) : catalogueStatement(nomDbl));
  if (select.nError > 0) return failed(select, items ? "frame items" : "frame catalogue");
  SqlCatalogueRead r;
  r.ok = true;
  r.catalogue.suppliers = sqlSuppliers(suppliers, names, allSuppliers);
  platform::Array codes, texts;
  // The form has to match the statement chosen above by the same flag, because it tells addSqlRow
  // which kind of row it gets.
  const SqlRowForm form = items ? SqlRowForm::Item : SqlRowForm::Frame;
  for (const data::RecordRow& row : rows) addSqlRow(r.catalogue, row, form, codes, texts);
  return r;
}

std::vector<std::pair<std::string, std::string>> FrameListSql::categories() {
  std::vector<std::pair<std::string, std::string>> out;
  // The column is selected twice to give key and text; a row with a single cell uses it for both.
  for (const data::RecordRow& row :
       fetchArray("SELECT DISTINCT framecat, framecat from sales_frame ORDER BY 1"))
    if (!row.empty())
      out.emplace_back(platform::allTrim(row[0].text()),
                       platform::allTrim(row.size() > 1 ? row[1].text() : row[0].text()));
  return out;
}

std::vector<std::string> FrameListSql::supplierCodes() {
  std::vector<std::string> out;
  // A row without cells still adds an empty code, so the result has one entry per row.
  for (const data::RecordRow& row : fetchArray(kFrameSupplierStatement))
    out.push_back(row.empty() ? "" : platform::allTrim(row[0].text()));
  return out;
}

FrameCatalogue FrameListSql::page(const std::string& statement, const std::vector<data::RecordValue>& values,
                                  const std::string& action, long rowsPerPage, bool itemProperties,
                                  const platform::Array& suppliers) {
  // Runs on this object, so moves such as "NXT" need the same instance from call to call. The
  // supplier entries are the caller's and are not read again.
  const data::RecordRows rows = fetchArrayNavi(statement, action, rowsPerPage, 1, false, values);
  FrameCatalogue page;
  page.suppliers = suppliers;
  platform::Array codes, texts;
  const SqlRowForm form = itemProperties ? SqlRowForm::PageItem : SqlRowForm::Page;
  for (const data::RecordRow& row : rows) addSqlRow(page, row, form, codes, texts);
  return page;
}

data::SqlBound frameSearchStatement(const std::string& text, bool frameItems) {
  // The one pattern is bound once for each marker, twice for items and three times for frames; a
  // further LIKE needs a further value.
  const std::string pattern = containing(text);
  if (frameItems)
    return data::SqlBound(
        "SELECT ItemNumb, FrameNumb, Descr FROM sales_item"
        " WHERE ItemNumb LIKE ? ESCAPE '!' OR Descr LIKE ? ESCAPE '!' ORDER BY ItemNumb",
        {pattern, pattern});
  return data::SqlBound(
      "SELECT FrameNo, FSupplier, FReference, ModelText, ColorText FROM sales_frame"
      " WHERE FrameNo LIKE ? ESCAPE '!' OR FReference LIKE ? ESCAPE '!' OR ModelText LIKE ? ESCAPE '!'"
      " ORDER BY FReference, FrameNo",
      {pattern, pattern, pattern});
}

std::optional<std::vector<std::vector<std::string>>> searchSalesFrames(const std::string& text,
                                                                       bool frameItems, long maxRows) {
  const std::shared_ptr<data::SQL_Connection> connection = pub().oSQLConnection;
  if (!connection) return std::nullopt;
  const data::SqlBound statement = frameSearchStatement(text, frameItems);
  data::SQL_Select select(connection);
  std::vector<std::vector<std::string>> found;
  for (const data::RecordRow& row :
       select.fetchArray(statement.text(), maxRows, true, false, statement.params())) {
    std::vector<std::string> texts;
    // Cells keep the order of the SELECT list, so callers find FrameNo or ItemNumb at index 0.
    for (const data::RecordValue& cell : row) texts.push_back(platform::allTrim(cell.text()));
    found.push_back(std::move(texts));
  }
  return found;
}

}  // namespace orv::shape::records
