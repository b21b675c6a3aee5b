/*
 * Reads the matching rows of an open table once, in the constructor, and answers every later field
 * read from memory. The upper-cased field names and the cells of a row share one numbering, so
 * column() turns a name into a position and text() uses that position as the cell index. number()
 * goes the same way and parses the text it gets.
 */
#include "catalogue/CatalogueRows.h"

#include <algorithm>

#include "platform/Number.h"
#include "platform/Text.h"
#include "tables/DbfTables.h"

namespace orv::catalogue {
using data::DBF_Table;
using data::DbfKeyRange;
using data::DbfOrder;
using data::RecordValue;

CatalogueRows::CatalogueRows(const char* alias, const std::string& keyPrefix) {
  DBF_Table* t = tables::dbfTable(alias);
  if (!t || !t->aStruc) return;
  for (const auto& f : *t->aStruc) names_.push_back(platform::upper(f.name));
  rows_ = t->fetchArray(DbfKeyRange(RecordValue(keyPrefix)), DbfOrder(1));
}

const std::string& CatalogueRows::text(std::size_t row, const char* field) const {
  return text(row, column(field));
}

std::size_t CatalogueRows::column(const char* field) const {
  const std::string_view name(field);
  // Field names are plain ASCII: compared in upper case without a copy; any
  // other name goes through the code page's upper case, as the names did.
  const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; });
  const std::string upper = ascii ? std::string() : platform::upper(name);
  const std::string_view wanted = ascii ? name : std::string_view(upper);
  // Stored names are in upper case already, so only the wanted side is folded: "diam" matches
  // "DIAM".
  const auto same = [&](const std::string& stored) {
    if (stored.size() != wanted.size()) return false;
    for (std::size_t k = 0; k < wanted.size(); ++k) {
      const char c = wanted[k];
      if (stored[k] != (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c)) return false;
    }
    return true;
  };
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (same(names_[i])) return i;
  // One past the last field stands for "no such field"; text() turns it into "".
  return names_.size();
}

// Only the column is checked: row must be below size().
const std::string& CatalogueRows::text(std::size_t row, std::size_t column) const {
  static const std::string kNone;
  return column < names_.size() && column < rows_[row].size() ? rows_[row][column].text() : kNone;
}

double CatalogueRows::number(std::size_t row, const char* field) const {
  return platform::leadingNumber(text(row, field));
}

}  // namespace orv::catalogue
