#include "order/CustomerSearch.h"

#include <exception>

#include "data/dbf/DBF_Table.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SqlBound.h"
#include "data/sql/SqlDialect.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "tables/DbfTables.h"

namespace orv::order {

namespace {

constexpr const char* kNumberHead = "SELECT custnumb, custnumb, name1, city FROM sales_customer WHERE ";
constexpr const char* kNameHead = "SELECT custnumb, name1, city FROM sales_customer WHERE ";

std::vector<std::string> texts(const data::RecordRow& row) {
  std::vector<std::string> out;
  for (const data::RecordValue& v : row) out.push_back(v.text());
  return out;
}

}  // namespace

CustomerSearch customerSearch(bool byName, bool contains, const std::string& value,
                              const std::string& serverType) {
  const data::ServerType server =
      serverType.empty() ? data::ServerType() : data::ServerType(data::SqlServerType(serverType));
  const data::SqlBound like = data::likeBeginsWith(byName ? "name1" : "LTRIM(custnumb)", value, server);
  CustomerSearch s;
  s.statement = std::string(byName ? kNameHead : kNumberHead) + like.text() +
                (byName ? " ORDER BY name1, city" : " ORDER BY custnumb");
  for (const data::RecordValue& v : like.params()) s.values.push_back(v.text());
  if (byName && contains && !s.values.empty()) s.values.front() = "%" + s.values.front();
  return s;
}

CustomerSearch customerSearch(bool byName, bool contains, const std::string& value) {
  const std::shared_ptr<data::SQL_Connection> connection = pub().oSQLConnection;
  return customerSearch(byName, contains, value, connection ? connection->cServerType.name() : "");
}

std::vector<std::vector<std::string>> customerList(const CustomerListQuery& query, bool sql,
                                                   CustomerSearch* statement, std::string* error) {
  std::vector<std::vector<std::string>> read;
  if (error) error->clear();
  if (!sql) {
    // The SQL road's rule: the text anywhere in the number or the name,
    // without regard to letter case, in the order of the names.
    data::DBF_Table* table = tables::dbfTable("Customer");
    if (table && tables::dbfTableOpen("Customer")) {
      const std::string wanted = platform::upper(platform::allTrim(query.search));
      for (const data::RecordRow& row :
           table->fetchArray(data::DbfKeyRange(), 2, {"CUSTNUMB", "NAME1", "CITY", "CUSTTYPE"})) {
        std::vector<std::string> found = texts(row);
        const std::string searched = query.byNumber ? platform::allTrim(found[0]) : platform::upper(found[1]);
        if (query.all || searched.find(wanted) != std::string::npos) read.push_back(std::move(found));
      }
      if (error) *error = table->cWalkError;
    }
    return read;
  }
  std::string stmt = "SELECT custnumb, name1, city, custType FROM sales_customer WHERE 1 = 1";
  std::vector<data::RecordValue> values;
  if (query.adressOnly) {
    if (*query.adressOnly == "X")
      stmt += " AND adressonly = 'X'";
    else if (query.adressOnly->empty())
      stmt += " AND (adressonly <> 'X' OR adressonly IS NULL)";
  }
  if (query.branch) {
    stmt += " AND Branch = ?";
    values.emplace_back(*query.branch);
  }
  if (query.all) {
    stmt += " ORDER BY name1";
  } else if (query.byNumber) {
    stmt += " AND LTRIM(custnumb) LIKE ? ORDER BY custnumb";
    values.emplace_back("%" + query.search + "%");
  } else {
    stmt += " AND name1 LIKE ? ORDER BY name1";
    values.emplace_back("%" + query.search + "%");
  }
  if (statement) {
    statement->statement = stmt;
    statement->values.clear();
    for (const data::RecordValue& v : values) statement->values.push_back(v.text());
  }
  try {
    data::SQL_Select reader;
    for (const data::RecordRow& row : reader.fetchArray(stmt, 0, false, false, values))
      read.push_back(texts(row));
  } catch (const std::exception& e) {
    platform::runtimeLog(std::string("SEARCHCUST: customers not read: ") + e.what());
  }
  return read;
}

}  // namespace orv::order
