/*
 * Keeps a table's rows in memory and lets runtime code walk them with a cursor, while C++ code
 * reads rows() or the cached grid without touching that cursor. LOCATE, SKIP and goTop move
 * current_; FIELDGET, EOF and RecordGet look at the row it stands on. A cursor equal to the row
 * count means past the end, and the readers then answer with NIL, true or an empty array.
 */
#include "optics/SurfaceTable.h"

#include <algorithm>
#include <cmath>

#include "data/ValueConvert.h"
#include "data/dbf/DBF_Table.h"
#include "optics/ProgressiveSag.h"
#include "platform/runtime/CodeBlock.h"

namespace orv::optics {

const platform::ClassInfo& SurfaceTable::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<SurfaceTable>("SurfaceTable")
                                              .method("LOCATE", &SurfaceTable::LOCATE, {{"bCondition", {}}})
                                              .method("FIELDGET", &SurfaceTable::FIELDGET, {{"cField", ""}})
                                              .method("SKIP", &SurfaceTable::SKIP, {{"nRecords", 1.0}})
                                              .method("EOF", &SurfaceTable::EOF_)
                                              .method("RECCOUNT", &SurfaceTable::RECCOUNT)
                                              .method("goTop", &SurfaceTable::goTop)
                                              .method("RecordGet", &SurfaceTable::RecordGet)
                                              .build();
  return info;
}

SurfaceTable::SurfaceTable(std::vector<std::string> fields, data::RecordRows rows)
    : fields_(std::move(fields)), rows_(std::move(rows)) {}

std::shared_ptr<SurfaceTable> SurfaceTable::fromDbf(data::DBF_Table& table) {
  std::vector<std::string> fields;
  if (table.aStruc)
    for (const auto& f : *table.aStruc) fields.push_back(f.name);
  // Without a structure the table is not fetched, so fields and rows are both empty.
  data::RecordRows rows = table.aStruc ? table.fetchArray() : data::RecordRows{};
  return std::make_shared<SurfaceTable>(std::move(fields), std::move(rows));
}

int SurfaceTable::fieldIndex(std::string_view name) const {
  for (size_t i = 0; i < fields_.size(); ++i)
    if (data::iequals(fields_[i], name)) return static_cast<int>(i);
  return -1;
}

const ProgressiveGrid& SurfaceTable::progressiveGrid() const {
  // The grid is kept for the life of the object. That holds because nothing here changes rows_
  // after construction; code that did would have to reset grid_.
  if (!grid_) grid_ = std::make_shared<const ProgressiveGrid>(ProgressiveGrid::fromTable(*this));
  return *grid_;
}

platform::Value SurfaceTable::recordArray(size_t row) const {
  platform::Array values;
  if (row < rows_.size())
    for (const data::RecordValue& v : rows_[row]) values.push_back(data::toValue(v));
  return platform::Value::newArray(std::move(values));
}

platform::Value SurfaceTable::LOCATE(platform::CallArgs& args) {
  const platform::Value& block = args[0];
  // The cursor itself is the loop variable: it stays on the match, or ends at rows_.size() so that
  // EOF answers true. A block that fails on a record counts as not matching it.
  for (current_ = 0; current_ < rows_.size(); ++current_) {
    const platform::EvalResult hit = platform::callBlock(block, {recordArray(current_)});
    if (hit.ok() && hit.value.logical()) return true;
  }
  return false;
}

platform::Value SurfaceTable::FIELDGET(platform::CallArgs& args) {
  const int f = fieldIndex(args[0].text());
  if (f < 0 || current_ >= rows_.size()) return {};
  const data::RecordRow& row = rows_[current_];
  // A row may hold fewer values than there are fields; the missing ones read as NIL.
  return static_cast<size_t>(f) < row.size() ? data::toValue(row[f]) : platform::Value();
}

platform::Value SurfaceTable::SKIP(platform::CallArgs& args) {
  const double n = args[0].isNumber() ? args[0].number() : 1.0;
  if (!std::isfinite(n)) return {};
  // Added up as a double, because a step back past the start would wrap around in size_t. With 10
  // rows and the cursor at 8, a skip of 5 stops at 10, past the end, and one of -20 at 0.
  const double target = static_cast<double>(current_) + std::trunc(n);
  current_ = static_cast<size_t>(std::clamp(target, 0.0, static_cast<double>(rows_.size())));
  return {};
}

platform::Value SurfaceTable::EOF_(platform::CallArgs&) { return current_ >= rows_.size(); }

platform::Value SurfaceTable::RECCOUNT(platform::CallArgs&) { return static_cast<double>(rows_.size()); }

platform::Value SurfaceTable::goTop(platform::CallArgs&) {
  current_ = 0;
  return {};
}

platform::Value SurfaceTable::RecordGet(platform::CallArgs&) { return recordArray(current_); }

}  // namespace orv::optics
