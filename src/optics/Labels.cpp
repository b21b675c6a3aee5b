/*
 * Converts between record members and numbers or fixed-width text. A failed lookup gives an empty
 * Label or Value instead of an error, so callers can read optional labels without checking first.
 */
#include "optics/Labels.h"

#include <cmath>

#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/Object.h"

namespace orv::optics {

Label readLabel(const platform::Value& record, std::string_view name) {
  Label out;
  if (!record.isObject()) return out;
  const platform::EvalResult got = platform::getMember(record, name);
  if (!got.ok()) return out;
  const platform::Value& v = got.value;
  if (v.isText()) {
    out.text = v.text();
    out.empty = platform::isEmptyText(out.text);
    out.number = platform::leadingNumber(out.text);
  } else if (v.isNumber() && std::isfinite(v.number())) {
    out.empty = false;
    out.number = v.number();
    // A numeric member gets a text form with four decimals, so a caller that compares or indexes
    // the text sees "1.0000" for 1.
    out.text = platform::fixedText(out.number, 4);
  }
  return out;
}

std::string labelFixed(double x, int w, int d) {
  return platform::numberToText(std::isfinite(x) ? x : 0.0, w, d);
}

std::string labelText(double x, int w, int d) {
  std::string s = labelFixed(x, w, d);
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first);
}

std::string labelTextInFull(double x, int w, int d) {
  std::string s = labelText(x, w, d);
  // An asterisk marks a number that did not fit in w characters; only then is x written again
  // without a width.
  if (s.find('*') == std::string::npos) return s;
  return platform::fixedText(x, d);
}

platform::Value sideRecord(const platform::Value& job, std::string_view side) {
  if (!job.isObject()) return {};
  const platform::EvalResult got = platform::getMember(job, "oSide" + std::string(side));
  return got.ok() ? got.value : platform::Value();
}

}  // namespace orv::optics
