#pragma once
// Number texts of the labels that the record fills from orders and tracer
// blocks, and the small reads those fillers share.
#include <string>
#include <string_view>

#include "formats/vca/VcaLabelTable.h"
#include "platform/runtime/Value.h"

namespace orv::formats::vca {

// The value rounded to `decimals`, right-aligned in `width` and trimmed.
// A value that does not fit is refused by its label (platform::FieldCheck):
// a send refuses the order rather than send asterisks, which a receiver
// reads as no value.
std::string labelNumber(double value, int width, int decimals, std::string_view label);

// Assigns labelNumber to the label of a record's values.
void setNumber(VcaLabelValues& labels, std::string_view label, double value, int width, int decimals);

// The axis of a cylinder in AX: a horizontal axis goes as 180, since AX 0
// is the record's "no cylinder".
void setCylinderAxis(VcaLabelValues& labels, double axis);

// Unset, or blanks only.
bool labelEmpty(const LabelValue& value);
// The number a label's text begins with; 0 when unset.
double labelValue(const LabelValue& value);

// Entry i (0-based) of an array as a number; 0 when the array is missing,
// shorter, or the entry is no number.
double numberAt(const platform::ArrayPtr& array, std::size_t i);
// Entry i as text; "" when missing or no text.
std::string textAt(const platform::Array& array, std::size_t i);

}  // namespace orv::formats::vca
