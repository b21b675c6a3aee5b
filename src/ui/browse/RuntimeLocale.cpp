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

ScopedLocale::ScopedLocale(RuntimeLocale locale) : saved_(runtimeLocale()) {
  runtimeLocale() = std::move(locale);
}
ScopedLocale::~ScopedLocale() { runtimeLocale() = saved_; }

}  // namespace orv::ui::browse
