#include "platform/Date.h"

#include <cctype>
#include <cstdio>
#include <mutex>
#include <vector>

namespace orv::platform {
namespace {

// Days from 1970-01-01 to a civil date and back (proleptic Gregorian).
std::int32_t daysFromCivil(int y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int32_t>(doe) - 719468;
}

struct Civil {
  int y;
  unsigned m, d;
};

Civil civilFromDays(std::int32_t z) {
  z += 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int y = static_cast<int>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {y + (m <= 2), m, d};
}

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : days[m - 1];
}

std::mutex formatMutex;
std::string gDateFormat = "dd.mm.yyyy";
std::string gShortDateFormat = "dd.mm.yyyy";

struct Token {
  char kind;  // 'd', 'm', 'y' or 0 for a literal
  std::string text;
};

std::vector<Token> tokenize(std::string_view format) {
  std::vector<Token> out;
  for (size_t i = 0; i < format.size();) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
    size_t j = i;
    if (c == 'd' || c == 'm' || c == 'y') {
      while (j < format.size() && std::tolower(static_cast<unsigned char>(format[j])) == c) ++j;
      out.push_back({c, std::string(format.substr(i, j - i))});
    } else {
      while (j < format.size()) {
        char k = static_cast<char>(std::tolower(static_cast<unsigned char>(format[j])));
        if (k == 'd' || k == 'm' || k == 'y') break;
        ++j;
      }
      out.push_back({0, std::string(format.substr(i, j - i))});
    }
    i = j;
  }
  return out;
}

std::string padNumber(int value, size_t width) {
  std::string s = std::to_string(value);
  if (s.size() > width) return s.substr(s.size() - width);
  return std::string(width - s.size(), '0') + s;
}

int toInt(std::string_view digits) {
  int v = 0;
  for (char c : digits) v = v * 10 + (c - '0');
  return v;
}

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

Date Date::fromYmd(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
    return Date();
  return Date(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)));
}

Date Date::fromDtos(std::string_view s) {
  if (s.size() < 8 || !allDigits(s.substr(0, 8))) return Date();
  return fromYmd(toInt(s.substr(0, 4)), toInt(s.substr(4, 2)), toInt(s.substr(6, 2)));
}

Date Date::fromSerial(std::int32_t days) {
  Date d(days);
  Civil c = civilFromDays(days);
  return c.y >= 1 && c.y <= 9999 ? d : Date();
}

int Date::year() const { return empty() ? 0 : civilFromDays(days_).y; }
int Date::month() const { return empty() ? 0 : static_cast<int>(civilFromDays(days_).m); }
int Date::day() const { return empty() ? 0 : static_cast<int>(civilFromDays(days_).d); }
Date::Ymd Date::ymd() const {
  if (empty()) return {};
  const Civil c = civilFromDays(days_);
  return {c.y, static_cast<int>(c.m), static_cast<int>(c.d)};
}

int Date::dow() const {
  if (empty()) return 0;
  // 1970-01-01 was a Thursday (5 in the runtime's count).
  int r = (days_ % 7 + 7 + 4) % 7;  // 0 Sunday
  return r + 1;
}

int Date::isoWeekday() const {
  if (empty()) return 0;
  int d = dow();
  return d == 1 ? 7 : d - 1;
}

int Date::isoWeek() const {
  if (empty()) return 0;
  // The week belongs to the year of its Thursday.
  Date thursday = *this + (4 - isoWeekday());
  Date jan1 = fromYmd(thursday.year(), 1, 1);
  return (thursday - jan1) / 7 + 1;
}

std::string Date::dtos() const {
  if (empty()) return std::string(8, ' ');
  Civil c = civilFromDays(days_);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02u%02u", c.y, c.m, c.d);
  return buf;
}

Date Date::operator+(int days) const {
  if (empty()) return *this;
  return fromSerial(days_ + days);
}

int Date::operator-(Date other) const {
  if (empty() || other.empty()) return 0;
  return days_ - other.days_;
}

void setDateFormat(std::string_view format) {
  std::lock_guard lock(formatMutex);
  gDateFormat = format;
}

std::string dateFormat() {
  std::lock_guard lock(formatMutex);
  return gDateFormat;
}

std::string dateToText(Date date, std::string_view format) {
  std::string out;
  for (const Token& t : tokenize(format)) {
    if (t.kind == 0) {
      out += t.text;
    } else if (date.empty()) {
      out.append(t.text.size(), ' ');
    } else {
      int v = t.kind == 'd' ? date.day() : t.kind == 'm' ? date.month() : date.year();
      out += padNumber(v, t.text.size());
    }
  }
  return out;
}

Date textToDate(std::string_view text, std::string_view format) {
  std::vector<Token> tokens = tokenize(format);
  std::vector<std::pair<char, std::string>> fields;
  bool separated = true;
  for (size_t i = 1; i < tokens.size(); ++i)
    if (tokens[i].kind != 0 && tokens[i - 1].kind != 0) separated = false;

  if (separated) {
    // Numbers in the format's order, split at anything that is not a digit.
    std::vector<std::string> groups;
    std::string cur;
    for (char c : text) {
      if (std::isdigit(static_cast<unsigned char>(c))) {
        cur += c;
      } else if (!cur.empty()) {
        groups.push_back(std::move(cur));
        cur.clear();
      }
    }
    if (!cur.empty()) groups.push_back(std::move(cur));
    size_t g = 0;
    for (const Token& t : tokens) {
      if (t.kind == 0) continue;
      if (g >= groups.size()) return Date();
      fields.emplace_back(t.kind, groups[g++]);
    }
  } else {
    // Fixed positions ("yyyymmdd").
    size_t pos = 0;
    for (const Token& t : tokens) {
      if (t.kind != 0) {
        if (pos + t.text.size() > text.size()) return Date();
        std::string part(text.substr(pos, t.text.size()));
        if (!allDigits(part)) return Date();
        fields.emplace_back(t.kind, part);
      }
      pos += t.text.size();
    }
  }

  int d = 0, m = 0, y = 0;
  for (auto& [kind, digits] : fields) {
    if (digits.size() > 4) return Date();
    int v = toInt(digits);
    if (kind == 'd') d = v;
    if (kind == 'm') m = v;
    if (kind == 'y') y = digits.size() <= 2 ? 1900 + v : v;
  }
  return Date::fromYmd(y, m, d);
}

std::string dateToText(Date date) { return dateToText(date, dateFormat()); }
Date textToDate(std::string_view text) { return textToDate(text, dateFormat()); }

void setShortDateFormat(std::string_view format) {
  std::lock_guard lock(formatMutex);
  gShortDateFormat = format;
}

std::string shortDateText(Date date) {
  std::string format;
  {
    std::lock_guard lock(formatMutex);
    format = gShortDateFormat;
  }
  return dateToText(date, format);
}

std::string timeStamp(int s) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%02d%02d", s / 3600 % 100, s / 60 % 60, s % 60);
  return buf;
}

std::string timeText(int s) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600 % 100, s / 60 % 60, s % 60);
  return buf;
}

int parseTimeOfDay(std::string_view t) {
  int h, m, s = 0;
  if (t.size() == 6 && allDigits(t)) {
    h = toInt(t.substr(0, 2));
    m = toInt(t.substr(2, 2));
    s = toInt(t.substr(4, 2));
  } else if ((t.size() == 8 || t.size() == 5) && t[2] == ':' && allDigits(t.substr(0, 2)) &&
             allDigits(t.substr(3, 2))) {
    h = toInt(t.substr(0, 2));
    m = toInt(t.substr(3, 2));
    if (t.size() == 8) {
      if (t[5] != ':' || !allDigits(t.substr(6, 2))) return -1;
      s = toInt(t.substr(6, 2));
    }
  } else {
    return -1;
  }
  if (h > 23 || m > 59 || s > 59) return -1;
  return h * 3600 + m * 60 + s;
}

}  // namespace orv::platform
