#pragma once
// A calendar date as the runtime keeps it: a day number, with the empty date
// (a date field never filled) as a value of its own.
#include <compare>
#include <cstdint>

namespace orv::platform {

class Date {
 public:
  constexpr Date() = default;  // the empty date

  // The date of a calendar day (years 1 to 9999); the empty date when the day
  // does not exist (30 February, month 13 ...).
  static Date fromYmd(int year, int month, int day);
  static constexpr Date fromDayNumber(std::int32_t julianDay) { return Date(julianDay); }

  constexpr bool isEmpty() const { return day_ == 0; }
  // Julian day number (2451545 is 1 January 2000); 0 for the empty date.
  constexpr std::int32_t dayNumber() const { return day_; }

  // Calendar parts; all 0 for the empty date.
  void ymd(int& year, int& month, int& day) const;
  int year() const;
  int month() const;
  int day() const;

  // n days later (earlier when n < 0); the empty date stays empty.
  constexpr Date addDays(std::int64_t n) const {
    return isEmpty() ? Date() : Date(static_cast<std::int32_t>(day_ + n));
  }

  // The empty date sorts before every other date.
  friend constexpr auto operator<=>(Date, Date) = default;

 private:
  constexpr explicit Date(std::int32_t day) : day_(day) {}
  std::int32_t day_ = 0;
};

}  // namespace orv::platform
