#pragma once
// Reading and writing the text labels of a side record: numbers are the
// leading number of the text, written back rounded in a fixed field.
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace orv::optics {

struct Label {
  bool empty = true;  // unset or blank
  double number = 0;  // leading number of the text, 0 when there is none
  std::string text;
};

// The label `name` (any case) of the record held in `record`; a missing record or label is empty.
Label readLabel(const platform::Value& record, std::string_view name);
inline double labelNumber(const platform::Value& record, std::string_view name) {
  return readLabel(record, name).number;
}

// x rounded to d decimals in w characters with the leading blanks cut; a
// value that is not a number is written as 0, never as NaN or infinity.
std::string labelText(double x, int w, int d);
// As labelText, but a number too wide for w is written in full (the
// decimals kept) rather than as asterisks.
std::string labelTextInFull(double x, int w, int d);
// The same with the blanks kept (log lines).
std::string labelFixed(double x, int w, int d);

// The side record "oSide" + letter of the job record.
platform::Value sideRecord(const platform::Value& job, std::string_view side);

}  // namespace orv::optics
