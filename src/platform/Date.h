#pragma once
// The runtime's date value and its texts.
//
// A Date is a calendar day or the empty date. The empty date sorts before
// every real day, reads as empty in the empty test, and writes as blanks.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace orv::platform {

class Date {
 public:
  Date() = default;  // the empty date

  // A day of the Gregorian calendar (years 1 to 9999); anything else gives
  // the empty date.
  static Date fromYmd(int year, int month, int day);
  // "yyyymmdd" (the form of file names and settings stamps). Blank, short,
  // non-digit or impossible texts give the empty date.
  static Date fromDtos(std::string_view yyyymmdd);
  // Days since 1970-01-01.
  static Date fromSerial(std::int32_t days);

  bool empty() const { return days_ == kEmpty; }
  bool valid() const { return !empty(); }
  std::int32_t serial() const { return days_; }

  int year() const;  // 0 for the empty date, as are month() and day()
  int month() const;
  int day() const;
  // The three in one reckoning.
  struct Ymd {
    int year = 0, month = 0, day = 0;
  };
  Ymd ymd() const;

  // Day of the week as the runtime counts it: 1 Sunday, 2 Monday ... 7 Saturday;
  // 0 for the empty date.
  int dow() const;
  // ISO 8601: 1 Monday ... 7 Sunday; 0 for the empty date.
  int isoWeekday() const;
  // ISO 8601 calendar week (1 to 53; the week with the year's first Thursday
  // is week 1); 0 for the empty date.
  int isoWeek() const;

  // "yyyymmdd"; eight blanks for the empty date.
  std::string dtos() const;

  // Day arithmetic. The empty date stays empty.
  Date operator+(int days) const;
  Date operator-(int days) const { return *this + (-days); }
  Date& operator+=(int days) { return *this = *this + days; }
  Date& operator-=(int days) { return *this = *this - days; }
  // Days between two dates; 0 when either is empty.
  int operator-(Date other) const;

  friend bool operator==(Date, Date) = default;
  friend auto operator<=>(Date a, Date b) { return a.days_ <=> b.days_; }

 private:
  static constexpr std::int32_t kEmpty = INT32_MIN;
  explicit Date(std::int32_t days) : days_(days) {}
  std::int32_t days_ = kEmpty;
};

// The program's date format: the text form of dates shown to the user and
// written into most texts ("dd.mm.yyyy" unless set otherwise). The format
// is built from "dd", "mm", "yy" or "yyyy" (any letter case) and literal
// separators.
void setDateFormat(std::string_view format);
std::string dateFormat();

// The date in the program's format; the empty date keeps the separators
// and blanks the digits ("  .  .    ").
std::string dateToText(Date date);
// Reads a date written in the program's format: the numbers are taken in
// the format's order, separated by any non-digits. A two-digit year counts
// from 1900, as the runtime's default epoch does. Blank or impossible
// texts give the empty date.
Date textToDate(std::string_view text);

// The same two with an explicit format.
std::string dateToText(Date date, std::string_view format);
Date textToDate(std::string_view text, std::string_view format);

// The platform's short date of log lines and blocks; "dd.mm.yyyy" unless set.
void setShortDateFormat(std::string_view format);
std::string shortDateText(Date date);

// Time of day texts from seconds since midnight: "hhmmss" (file names and
// stamps) and "hh:mm:ss" (log lines).
std::string timeStamp(int secondsOfDay);
std::string timeText(int secondsOfDay);
// Seconds since midnight from "hh:mm:ss", "hh:mm" or "hhmmss"; -1 when the
// text is not a time of day.
int parseTimeOfDay(std::string_view text);

}  // namespace orv::platform
