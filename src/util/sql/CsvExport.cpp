#include "util/sql/CsvExport.h"

#include "config/TIniFile.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SqlDialect.h"
#include "platform/Pub.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::util::sql {
using data::numberPlain;

using data::programDateText;
using data::RecordRow;
using data::RecordValue;
using data::SQL_Select;

using config::TIniFile;

namespace {

std::string csvText(const RecordValue& v) {
  if (v.isNil()) return {};
  if (v.isNumber()) return numberPlain(v.number());
  if (v.isDate()) return programDateText(v.date());
  if (v.isLogical()) return v.logical() ? ".T." : ".F.";
  return v.text();
}

}  // namespace

std::string CSVEXPORT(const std::string& kind, const std::string& section, bool distinct,
                      const std::string& supplierPattern, const std::string& lensPattern) {
  const TIniFile* lens = pub().oLensIni.get();
  const auto columns =
      lens ? lens->getComponentArray(section, "FIELD", ";", 3) : std::vector<std::vector<std::string>>{};
  if (columns.empty()) return {};

  std::string text;
  for (const auto& c : columns) text += (c.size() > 1 ? c[1] : std::string()) + ";";
  text += "\r\n";

  std::string stmt = distinct ? "SELECT DISTINCT " : "SELECT ";
  for (size_t i = 0; i < columns.size(); ++i)
    stmt += (i ? ", " : "") + (columns[i].empty() ? std::string() : columns[i][0]);
  std::vector<RecordValue> params;
  const std::string join =
      "\r\nFROM calculation_lens\r\nINNER JOIN calculation_material ON calculation_material.MatCode = "
      "calculation_lens.MatCode";
  const std::string basePower =
      "\r\nLEFT JOIN calculation_basepower ON calculation_basepower.Supplier = calculation_lens.Supplier AND "
      "calculation_basepower.LensCode = calculation_lens.LensCode";
  if (kind == "LENSBLANK") {
    stmt += join + " AND calculation_lens.Supplier LIKE ? AND calculation_lens.LensCode LIKE ?" + basePower;
    params = {RecordValue(supplierPattern), RecordValue(lensPattern)};
  } else if (kind == "LENSLIST") {
    stmt += join + basePower;
  } else {
    return text;  // no table to read from
  }

  SQL_Select select;
  for (const RecordRow& row : select.fetchArray(stmt, 0, false, false, params)) {
    if (row.size() < 2) continue;
    for (const RecordValue& v : row) text += csvText(v) + ";";
    text += "\r\n";
  }
  select.destroy();
  return text;
}

void registerCsvExportFunctions(platform::FunctionRegistry& r) {
  // Any value but .F. keeps the rows distinct.
  r.bind("CSVEXPORT",
         [](const std::string& kind, const std::string& section, std::optional<bool> distinct,
            const std::string& supplierPattern, const std::string& lensPattern) {
           return CSVEXPORT(kind, section, distinct.value_or(true), supplierPattern, lensPattern);
         },
         {"cKind", {"cSection", "REPORT"}, {"lDistinct", true}, {"cSupplier", ""}, {"cLensCode", ""}});
}

}  // namespace orv::util::sql
