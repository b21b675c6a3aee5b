#pragma once
// One record of the order table, by field names in any case. Reading takes
// the table's current record. Writing goes either straight into the
// current record or, for a new order, into a pending record that is appended
// whole, so a failure never leaves half an order in the table. A field the
// table lacks reads empty and takes nothing.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Date.h"
#include "platform/runtime/Value.h"

namespace orv::data {
class DBF_Table;
}

namespace orv::formats::aufs {

class AufsRecord {
 public:
  enum class Mode { Current, Pending };
  AufsRecord(data::DBF_Table& table, Mode mode) : table_(table), mode_(mode) {}

  std::string text(std::string_view name) const;  // as stored; a number as its text
  double number(std::string_view name) const;     // a text by its leading number
  platform::Date date(std::string_view name) const;

  // Texts are cut to the field's width; a number going into a text field is
  // written as its text, a text into a number field by its leading number.
  void put(std::string_view name, const platform::Value& value);

  // Appends the pending record; false when the table refuses it.
  bool append();

 private:
  platform::Value get(std::string_view name) const;

  data::DBF_Table& table_;
  Mode mode_;
  std::vector<std::pair<int, platform::Value>> pending_;
};

}  // namespace orv::formats::aufs
