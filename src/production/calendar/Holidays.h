#pragma once
// The non-working days of a holiday list (rows whose first element is a
// yyyymmdd text), looked up by date.
#include <cstdint>
#include <vector>

#include "platform/Date.h"
#include "platform/runtime/Value.h"

namespace orv::production::calendar {

class Holidays {
 public:
  Holidays() = default;
  // An empty list, or one whose first row is empty, means Saturday and
  // Sunday; otherwise exactly the listed dates, weekends included only when
  // listed. A first element that is not an exact yyyymmdd text names no date.
  explicit Holidays(const platform::Array& rows);
  static Holidays fromTexts(const std::vector<std::string>& yyyymmdd);

  bool weekendOnly() const { return weekendOnly_; }
  bool isWorkday(platform::Date d) const;

 private:
  bool weekendOnly_ = true;
  std::vector<std::int32_t> closed_;  // sorted serials
};

}  // namespace orv::production::calendar
