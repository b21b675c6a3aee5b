/*
 * Holds the one locale object the entry fields share and fills its number and date items;
 * ScopedLocale swaps it and puts the saved copy back when it ends.
 */
#include "ui/browse/RuntimeLocale.h"

namespace orv::ui::browse {

RuntimeLocale& runtimeLocale() {
  static RuntimeLocale locale;
  return locale;
}

void settleNumberSeparators() {
  runtimeLocale().decimalPoint = ".";
  runtimeLocale().thousand = ",";
}

void settleDateItems(std::string_view format) {
  std::string lower;
  for (const char c : format) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  const size_t d = lower.find('d');
  const size_t m = lower.find('m');
  const size_t y = lower.find('y');
  // A format without a day, month or year letter leaves the earlier items as they were.
  if (d == std::string::npos || m == std::string::npos || y == std::string::npos) return;
  RuntimeLocale& loc = runtimeLocale();
  // For "dd.mm.yyyy" the positions are d 0, m 3 and y 6, which gives "1".
  loc.dateOrder = (y < m && y < d) ? "2" : (m < d ? "0" : "1");
  loc.century = lower.find("yyyy") != std::string::npos ? "1" : "0";
  const size_t sep = lower.find_first_not_of("dmy");
  if (sep != std::string::npos) loc.dateSeparator = std::string(1, format[sep]);
}

ScopedLocale::ScopedLocale(RuntimeLocale locale) : saved_(runtimeLocale()) {
  runtimeLocale() = std::move(locale);
}
ScopedLocale::~ScopedLocale() { runtimeLocale() = saved_; }

}  // namespace orv::ui::browse
