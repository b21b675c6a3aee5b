/*
 * Builds the lens-code search as a statement with its values, without running it, and reads the
 * standard private-label list directly. The short form of lensCodeSearch() only adds the server
 * type of the program's connection and hands on to the long one.
 */
#include "catalogue/CatalogueSearches.h"

#include <exception>

#include "catalogue/CatalogueSql.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SqlBound.h"
#include "data/sql/SqlDialect.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"

namespace orv::catalogue {

CatalogueSearch lensCodeSearch(const std::string& supplier, const std::string& value, bool checkActive,
                               const std::string& serverType) {
  // The server type is needed before the condition is built, since likeBeginsWith() words it for
  // that server.
  const data::ServerType server =
      serverType.empty() ? data::ServerType() : data::ServerType(data::SqlServerType(serverType));
  const data::SqlBound like = data::likeBeginsWith("lenscode", value, server);
  CatalogueSearch s;
  s.statement = "SELECT lenscode, lenscode AS code2, descr FROM sales_lenstype WHERE suppcode = ? AND " +
                like.text() + (checkActive ? " AND active = '1'" : "") + " ORDER BY 1";
  // The supplier comes first because its marker stands before those of the LIKE condition;
  // swapping the two would bind the values to the wrong markers.
  s.values.push_back(supplier);
  for (const data::RecordValue& v : like.params()) s.values.push_back(v.text());
  return s;
}

CatalogueSearch lensCodeSearch(const std::string& supplier, const std::string& value, bool checkActive) {
  const std::shared_ptr<data::SQL_Connection> connection = pub().oSQLConnection;
  return lensCodeSearch(supplier, value, checkActive, connection ? connection->cServerType.name() : "");
}

std::string standardPrivateLabelList(std::shared_ptr<data::SQL_Connection> connection) {
  connection = catalogueConnection(connection);
  if (!connection) {
    platform::runtimeLog("LENS: no SQL connection for the standard private-label list");
    return {};
  }
  try {
    data::SQL_Select reader(connection);
    // Ordered, so "the first row" is the same on every server and run.
    const data::RecordRows rows = reader.fetchArray(
        "SELECT ListNumb from sales_list WHERE Type1 = 'S' AND ListType = 'PRD' AND Status = 'A' "
        "ORDER BY ListNumb");
    // Both the row and its first cell are checked, so an empty result falls through to the empty
    // answer below.
    if (!rows.empty() && !rows.front().empty()) return rows.front().front().text();
  } catch (const std::exception& e) {
    platform::runtimeLog(std::string("LENS: standard private-label list not read: ") + e.what());
  }
  return {};
}

}  // namespace orv::catalogue
