#pragma once
// The sag or parameter table of a front surface design as the surface sags
// walk it: a record cursor over rows read once, in record order, with the
// operations the sag functions send by name (LOCATE, FIELDGET, SKIP, EOF,
// RECCOUNT, goTop, RecordGet). The tables are small, so every row is kept.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/RecordValue.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace orv::data {
class DBF_Table;
}

namespace orv::optics {

class ProgressiveGrid;

class SurfaceTable : public platform::Object {
  ORV_OBJECT(SurfaceTable)
 public:
  SurfaceTable() = default;
  SurfaceTable(std::vector<std::string> fields, data::RecordRows rows);
  // Every record the table shows, in record order; no rows when it is not open.
  static std::shared_ptr<SurfaceTable> fromDbf(data::DBF_Table& table);

  const std::vector<std::string>& fields() const { return fields_; }
  const data::RecordRows& rows() const { return rows_; }
  // Position of a field (any case), -1 when the table has none of that name.
  int fieldIndex(std::string_view name) const;
  // The rows as a progressive sag grid, built on first use.
  const ProgressiveGrid& progressiveGrid() const;

  // By name. LOCATE(block): from the first record, the first whose field
  // array the block accepts; the cursor stays there (past the end when none).
  platform::Value LOCATE(platform::CallArgs& args);
  platform::Value FIELDGET(platform::CallArgs& args);
  platform::Value SKIP(platform::CallArgs& args);
  platform::Value EOF_(platform::CallArgs& args);
  platform::Value RECCOUNT(platform::CallArgs& args);
  platform::Value goTop(platform::CallArgs& args);
  // The current record as the array of its field values; empty past the end.
  platform::Value RecordGet(platform::CallArgs& args);

 private:
  platform::Value recordArray(size_t row) const;

  std::vector<std::string> fields_;
  data::RecordRows rows_;
  size_t current_ = 0;  // rows_.size() is past the end
  mutable std::shared_ptr<const ProgressiveGrid> grid_;
};

}  // namespace orv::optics
