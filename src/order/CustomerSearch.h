#pragma once
// The searches for a customer of the program's customer table: the lens
// page's type-ahead statements (run by the search field) and the customer
// search window's list, read from the DBF or the SQL table.
#include <optional>
#include <string>
#include <vector>

namespace orv::order {

// A statement with "?" markers and the values bound to them, in order.
struct CustomerSearch {
  std::string statement;
  std::vector<std::string> values;
};

// The type-ahead of SQL storage: number begins with, name begins with (or
// contains, with contains), the value escaped so that it matches only itself.
// serverType empty: the program-wide server type.
CustomerSearch customerSearch(bool byName, bool contains, const std::string& value,
                              const std::string& serverType);
// The same for the server type of the program's connection.
CustomerSearch customerSearch(bool byName, bool contains, const std::string& value);

// The customer search window's list: all customers, or those whose number
// (byNumber) or name contains the search text.
struct CustomerListQuery {
  bool all = false;
  bool byNumber = false;
  std::string search;
  // Set: only address rows ("X"), only customer rows (""); unset: both.
  std::optional<std::string> adressOnly;
  // Set: the branch the rows belong to.
  std::optional<std::string> branch;
};
// Number, name, city and customer type of each row whose number (byNumber)
// or name holds the search text anywhere, without regard to letter case, on
// both roads (the whole table with all). DBF: the table "Customer" in its
// name order; SQL: the sales_customer rows of the query. statement receives the SQL
// statement and its values as they were run. error receives, in the user's
// words, why the DBF table could not be read to its end (no rows then);
// empty when it was.
std::vector<std::vector<std::string>> customerList(const CustomerListQuery& query, bool sql,
                                                   CustomerSearch* statement = nullptr,
                                                   std::string* error = nullptr);

}  // namespace orv::order
