/*
 * Gives the catalogue lookups their connection, their rows and their cell values, and tells which
 * store they read. A lookup passes its connection through catalogueConnection(), reads with
 * catalogueRows() and takes the cells apart with cellText() and cellNumber().
 */
#include "catalogue/CatalogueSql.h"

#include "config/StorageMode.h"
#include "config/TIniFile.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "platform/Pub.h"

namespace orv::catalogue {
using data::RecordRows;
using data::SQL_Connection;

std::shared_ptr<SQL_Connection> catalogueConnection(const std::shared_ptr<SQL_Connection>& given) {
  return given ? given : pub().oSQLConnection;
}

RecordRows catalogueRows(const std::shared_ptr<SQL_Connection>& connection, const std::string& stmt,
                         const std::vector<data::RecordValue>& values) {
  if (!connection) return {};
  data::SQL_Select select(connection);
  RecordRows rows = select.fetchArray(stmt, 0, false, false, values);
  select.destroy();
  return rows;
}

std::string cellText(const data::RecordRow& row, std::size_t column) {
  if (column >= row.size()) return {};
  const data::RecordValue& v = row[column];
  return v.isNumber() ? data::numberPlain(v.number()) : v.text();
}

double cellNumber(const data::RecordRow& row, std::size_t column) {
  // A numeric cell is used as it is; a text cell, as price columns may hold, is parsed from its
  // leading digits.
  if (column < row.size() && row[column].isNumber()) return row[column].number();
  return data::leadingNumber(cellText(row, column));
}

CatalogueStore catalogueStore() {
  const auto& ini = pub().oLensIni;
  // Without settings there is nothing to ask for the storage or the table, so the zu6_ tables are
  // the answer.
  if (!ini) return CatalogueStore::Zu6Sql;
  if (config::storageFor(config::StoragePurpose::Catalogue, ini.get()) == config::StorageMode::Dbf)
    return CatalogueStore::Dbf;
  return ini->GetString("PRODUCT", "TABLE") == "SALES" ? CatalogueStore::Sales : CatalogueStore::Zu6Sql;
}

}  // namespace orv::catalogue
