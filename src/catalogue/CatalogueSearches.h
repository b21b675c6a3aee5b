#pragma once
// Lookups of the SQL sales catalogue for the lens page: the lens-code
// type-ahead statement and the standard private-label list.
#include <memory>
#include <string>
#include <vector>

namespace orv::data {
class SQL_Connection;
}

namespace orv::catalogue {

// A statement with "?" markers and the values bound to them, in order.
struct CatalogueSearch {
  std::string statement;
  std::vector<std::string> values;
};

// The lens codes of a supplier that begin with value (escaped, so that it
// matches only itself); active rows only with checkActive. serverType
// empty: the program-wide server type.
CatalogueSearch lensCodeSearch(const std::string& supplier, const std::string& value, bool checkActive,
                               const std::string& serverType);
// The same for the server type of the program's connection.
CatalogueSearch lensCodeSearch(const std::string& supplier, const std::string& value, bool checkActive);

// The number of the first active standard private-label product list of
// sales_list; empty when there is none or it cannot be read (logged).
// Without a connection the program's.
std::string standardPrivateLabelList(std::shared_ptr<data::SQL_Connection> connection = nullptr);

}  // namespace orv::catalogue
