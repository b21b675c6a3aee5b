#pragma once
// The base-curve list that the lens page and the individual window offer:
// one text per value, lined up on the right, and the entry of the default.
#include <string>
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::catalogue {

// Two decimals, three blanks in front below 10, one blank otherwise:
// "   4.00", " 10.25".
std::string baseCurveText(double value);

struct BaseCurveList {
  // Without a default (0 or below) an empty text stands first.
  std::vector<std::string> texts;
  // 1-based: the empty entry without a default, else the first value equal
  // to the default, or the first entry when none is.
  int position = 1;
};
BaseCurveList baseCurveList(const std::vector<double>& values, double defaultValue);

// A product's base curves as numbers; a text reads as its leading number.
std::vector<double> baseCurveValues(const platform::ArrayPtr& values);

}  // namespace orv::catalogue
