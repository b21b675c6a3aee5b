#pragma once
// The bevel kinds of Nidek tracer data: the bevel position code a kind
// stands for and how its value field becomes the bevel value. One table for
// every reader of such data (the shape record, the VCA record).
#include <string_view>

namespace orv::shape::records {

enum class NidekBevelValue {
  Zero,        // the kind has no value
  Hundredths,  // the field in hundredths of mm
  Fifty,       // always 50
  Raw,         // the field as it is
};

struct NidekBevel {
  std::string_view position;  // cBevP / BEVP
  NidekBevelValue value;
};

// A kind outside the device's table is position "2" with the raw value.
NidekBevel nidekBevel(unsigned kind);
// The bevel value of a kind's value rule from its value field.
double nidekBevelValue(NidekBevelValue rule, double field);

}  // namespace orv::shape::records
