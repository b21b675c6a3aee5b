/*
 * Turns numbers into trimmed label texts and reads numbers back from labels and arrays. Writing
 * goes through labelNumber, whose field carries the label's name for a refusal, while the readers
 * answer missing input with 0 or an empty text instead of failing.
 */
#include "formats/vca/VcaLabelNumber.h"

#include <cmath>

#include "platform/FieldCheck.h"
#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::formats::vca {

std::string labelNumber(double value, int width, int decimals, std::string_view label) {
  return platform::allTrim(
      platform::numberToField("the label " + std::string(label), value, width, decimals));
}

void setNumber(VcaLabelValues& labels, std::string_view label, double value, int width, int decimals) {
  labels[label] = labelNumber(value, width, decimals, label);
}

void setCylinderAxis(VcaLabelValues& labels, double axis) {
  // The test is on the rounded axis because the label has no decimals: 0.4 would be written as 0,
  // so it goes as 180, while 0.6 goes as 1.
  setNumber(labels, "AX", std::round(axis) == 0 ? 180 : axis, 3, 0);
}

bool labelEmpty(const LabelValue& value) { return !value || platform::isEmptyText(*value); }

double labelValue(const LabelValue& value) { return value ? platform::leadingNumber(*value) : 0.0; }

double numberAt(const platform::ArrayPtr& array, std::size_t i) {
  if (!array || i >= array->size()) return 0.0;
  const platform::Value& v = (*array)[i];
  return v.isNumber() ? v.number() : 0.0;
}

std::string textAt(const platform::Array& array, std::size_t i) {
  if (i >= array.size() || !array[i].isText()) return {};
  return array[i].text();
}

}  // namespace orv::formats::vca
