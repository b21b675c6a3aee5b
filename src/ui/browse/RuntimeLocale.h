#pragma once
// The runtime's locale items as the entry fields read them: separators,
// currency symbol, short-date layout and the texts of a logical value.
// Plain C++: the picture logic is tested without a display.
#include <string>
#include <string_view>

namespace orv::ui::browse {

struct RuntimeLocale {
  std::string decimalPoint = ".";
  std::string thousand = ",";
  std::string currency = "EUR";
  std::string dateSeparator = ".";
  std::string dateOrder = "1";  // "0" month-day-year, "1" day-month-year, "2" year-month-day
  std::string century = "1";    // "1": four-digit year
  std::string yesText = "Y";
  std::string noText = "N";
};

// The values of this run.
RuntimeLocale& runtimeLocale();

// Start-up: the runtime's number conversions work with "." and "," from here
// on. Done once for the program, not by every entry field.
void settleNumberSeparators();

// The short-date items taken from a date format such as "dd.mm.yyyy":
// order, separator and century flag.
void settleDateItems(std::string_view dateFormat);

// Replaces the locale for the life of the object (tests).
class ScopedLocale {
 public:
  explicit ScopedLocale(RuntimeLocale locale = {});
  ~ScopedLocale();
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  RuntimeLocale saved_;
};

}  // namespace orv::ui::browse
