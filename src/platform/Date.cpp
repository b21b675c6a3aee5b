#include "platform/Date.h"

namespace orv::platform {

Date Date::fromYmd(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return Date();
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int monthDays = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  if (day > monthDays) return Date();
  // Gregorian calendar to Julian day number (Fliegel and Van Flandern).
  const int a = (14 - month) / 12;
  const int y = year + 4800 - a;
  const int m = month + 12 * a - 3;
  return Date(day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045);
}

void Date::ymd(int& year, int& month, int& day) const {
  if (isEmpty()) {
    year = month = day = 0;
    return;
  }
  const int a = day_ + 32044;
  const int b = (4 * a + 3) / 146097;
  const int c = a - 146097 * b / 4;
  const int d = (4 * c + 3) / 1461;
  const int e = c - 1461 * d / 4;
  const int m = (5 * e + 2) / 153;
  day = e - (153 * m + 2) / 5 + 1;
  month = m + 3 - 12 * (m / 10);
  year = 100 * b + d - 4800 + m / 10;
}

int Date::year() const {
  int y, m, d;
  ymd(y, m, d);
  return y;
}

int Date::month() const {
  int y, m, d;
  ymd(y, m, d);
  return m;
}

int Date::day() const {
  int y, m, d;
  ymd(y, m, d);
  return d;
}

}  // namespace orv::platform
