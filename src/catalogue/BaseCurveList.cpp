#include "catalogue/BaseCurveList.h"

#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::catalogue {

std::string baseCurveText(double value) {
  const std::string t = platform::allTrim(platform::numberToText(value, 5, 2));
  return (value < 10 ? "   " : " ") + t;
}

BaseCurveList baseCurveList(const std::vector<double>& values, double defaultValue) {
  BaseCurveList list;
  const bool noDefault = defaultValue <= 0;
  if (noDefault) list.texts.emplace_back();
  for (double v : values) list.texts.push_back(baseCurveText(v));
  if (noDefault) return list;
  for (std::size_t i = 0; i < values.size(); ++i)
    if (values[i] == defaultValue) {
      list.position = static_cast<int>(i) + 1;
      break;
    }
  return list;
}

std::vector<double> baseCurveValues(const platform::ArrayPtr& values) {
  std::vector<double> out;
  if (!values) return out;
  for (const platform::Value& v : *values)
    out.push_back(v.isNumber() ? v.number() : platform::leadingNumber(v.isText() ? v.text() : ""));
  return out;
}

}  // namespace orv::catalogue
