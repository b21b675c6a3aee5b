#pragma once
// A supplier's ZU6 catalogue archive into the zu6_ SQL tables: unpacked into
// IMPORT\, read whole, the supplier checked, then the catalogue tables and
// the extension rows it implies written in one transaction. A delivered file
// replaces (or, incrementally, merges) the supplier's rows of its table; a
// table whose file is missing keeps its rows.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/StatusWindow.h"

namespace orv::data {
class SQL_Connection;
}

namespace orv::catalogue::zu6 {

struct Zu6SqlImportOptions {
  std::string cArchive;
  std::string cSupplier;  // empty: no supplier check
  // The installation's codes: the head's supplier must be one of them (an
  // empty list lets none in), and is then the rows' supplier. In place of
  // cSupplier.
  std::optional<std::vector<std::string>> aSuppliers;
  platform::StatusWindow* oStatus = nullptr;          // null: the import opens its own when lMsg
  std::shared_ptr<data::SQL_Connection> oConnection;  // null: the program's connection
  bool lMsg = true;                                   // status lines, closing of the window, final message
  bool lIncremental = false;
};

// False when the catalogue is refused (wrong supplier) or its tables could
// not be written: then a message names the cause and every table keeps what
// it held before.
bool IMP_SQL_ZU6(const Zu6SqlImportOptions& options);

}  // namespace orv::catalogue::zu6
