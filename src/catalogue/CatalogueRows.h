#pragma once
// The rows of a catalogue table whose first index key begins with a prefix,
// in index order, with their fields read by name. The price walks stay
// within one supplier and product, so they read those rows at once.
#include <string>
#include <vector>

#include "data/dbf/DBF_Table.h"

namespace orv::catalogue {

class CatalogueRows {
 public:
  // Empty when the table is not open.
  CatalogueRows(const char* alias, const std::string& keyPrefix);

  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  // The field as text ("" for a field the table lacks).
  const std::string& text(std::size_t row, const char* field) const;
  double number(std::size_t row, const char* field) const;
  // The position of a field, for a walk that reads it of many rows; text()
  // of a position the table lacks is "".
  std::size_t column(const char* field) const;
  const std::string& text(std::size_t row, std::size_t column) const;

 private:
  data::RecordRows rows_;
  std::vector<std::string> names_;
};

}  // namespace orv::catalogue
