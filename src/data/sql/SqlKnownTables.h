#pragma once
// The structure of tables as the server's catalogue gave it over one link:
// a table object made for one save (a status event's, a price record's)
// asks the catalogue once per link, not at every save.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "data/RecordValue.h"

namespace orv::data {

// One column: name, the server's type name, size, decimals, nullability.
struct SqlColumn {
  std::string name;
  std::string type;
  RecordValue size;      // number or NIL
  RecordValue decimals;  // number or NIL
  RecordValue nullable;  // "YES"/"NO", "Y"/"N", or NIL (Access)
};

struct SqlTableStructure {
  std::vector<SqlColumn> columns;
  std::vector<std::string> keys;
};

// Kept by the link and forgotten whenever it is opened (again): another
// program may have changed a table meanwhile.
class SqlKnownTables {
 public:
  std::optional<SqlTableStructure> find(const std::string& name) const {
    const std::lock_guard guard(mutex_);
    const auto it = tables_.find(name);
    return it == tables_.end() ? std::nullopt : std::optional(it->second);
  }
  void keep(const std::string& name, SqlTableStructure structure) {
    const std::lock_guard guard(mutex_);
    tables_[name] = std::move(structure);
  }
  void forget() {
    const std::lock_guard guard(mutex_);
    tables_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, SqlTableStructure> tables_;
};

}  // namespace orv::data
