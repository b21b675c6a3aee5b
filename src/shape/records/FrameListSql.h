#pragma once
// The frame catalogue of the SQL sales tables as the frame page and the
// frame search read it: the whole catalogue at once, the paged list with its
// category and supplier choices, and the search by a typed text.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/sql/SQL_Select.h"
#include "data/sql/SqlBound.h"
#include "shape/records/FrameCatalogue.h"

namespace orv::shape::records {

// The whole catalogue (items: the item reader) with its supplier entries.
// A statement that failed is not an empty catalogue: ok false, with what
// could not be read and the driver's error.
struct SqlCatalogueRead {
  bool ok = false;
  std::string what;
  long error = 0;
  std::string errorText;
  FrameCatalogue catalogue;
};
SqlCatalogueRead readSqlCatalogue(bool items, bool nomDbl, const SupplierNames& names,
                                  const std::string& allSuppliers);

// The paged list on the program's connection; the paging state (page,
// row count, last error) is the select's own.
class FrameListSql : public data::SQL_Select {
 public:
  FrameListSql() = default;
  // The frame categories as {key, text} pairs, in their order.
  std::vector<std::pair<std::string, std::string>> categories();
  // The distinct frame supplier codes, trimmed, in their order.
  std::vector<std::string> supplierCodes();
  // The page the action names ("INIT", "FST", "LST", "NXT", "PRV") of a
  // statement of frameStatement with its order and values, as the page
  // lists it (itemProperties: the OXU item properties).
  FrameCatalogue page(const std::string& statement, const std::vector<data::RecordValue>& values,
                      const std::string& action, long rowsPerPage, bool itemProperties,
                      const platform::Array& suppliers);
};

// The search of the choose window: frames (or items) whose number,
// reference or model (item: number or description) contains the text, its
// wildcard characters matching only themselves.
data::SqlBound frameSearchStatement(const std::string& text, bool frameItems);
// The rows found, at most maxRows, as trimmed texts; none without a
// connection (nullopt).
std::optional<std::vector<std::vector<std::string>>> searchSalesFrames(const std::string& text,
                                                                       bool frameItems, long maxRows);

}  // namespace orv::shape::records
