/*
 * Maps a bevel kind to its position code and value rule through a small table, then applies that
 * rule to the value field; a reader passes the rule from the first function to the second.
 */
#include "shape/records/NidekBevel.h"

#include <array>

namespace orv::shape::records {

namespace {

struct Row {
  unsigned kind;
  NidekBevel bevel;
};
constexpr std::array<Row, 5> kBevels = {{{0, {"7", NidekBevelValue::Zero}},
                                         {161, {"1", NidekBevelValue::Hundredths}},
                                         {162, {"5", NidekBevelValue::Hundredths}},
                                         {163, {"3", NidekBevelValue::Zero}},
                                         {50, {"4", NidekBevelValue::Fifty}}}};
constexpr NidekBevel kOther = {"2", NidekBevelValue::Raw};

}  // namespace

NidekBevel nidekBevel(unsigned kind) {
  for (const Row& row : kBevels)
    if (row.kind == kind) return row.bevel;
  return kOther;
}

double nidekBevelValue(NidekBevelValue rule, double field) {
  switch (rule) {
    case NidekBevelValue::Zero:
      return 0;
    case NidekBevelValue::Hundredths:
      // Kind 161 with a field of 50 gives position "1" and 0.5.
      return field / 100;
    case NidekBevelValue::Fifty:
      return 50;
    case NidekBevelValue::Raw:
      break;
  }
  // Raw leaves the switch and ends here.
  return field;
}

}  // namespace orv::shape::records
