#include "catalogue/CatalogueRows.h"

#include "platform/Number.h"
#include "platform/Text.h"
#include "tables/DbfTables.h"

namespace orv::catalogue {

CatalogueRows::CatalogueRows(const char* alias, const std::string& keyPrefix) {
  DBF_Table* t = tables::dbfTable(alias);
  if (!t || !t->aStruc) return;
  for (const auto& f : *t->aStruc) names_.push_back(platform::upper(f.name));
  rows_ = t->fetchArray(DbfKeyRange(RecordValue(keyPrefix)), DbfOrder(1));
}

const std::string& CatalogueRows::text(std::size_t row, const char* field) const {
  static const std::string kNone;
  const std::string wanted = platform::upper(field);
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == wanted) return i < rows_[row].size() ? rows_[row][i].text() : kNone;
  return kNone;
}

double CatalogueRows::number(std::size_t row, const char* field) const {
  return platform::leadingNumber(text(row, field));
}

}  // namespace orv::catalogue
