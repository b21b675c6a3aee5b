/*
 * Keeps one installed clock behind a mutex and derives the local date, time and stamps from it. A
 * reader copies the shared pointer under the lock and asks the clock after letting the lock go, so
 * a clock replaced meanwhile lives until the reader is done. ScopedClock swaps its clock in and
 * the former one back, so nested ones must end in reverse order.
 */
#include "platform/Clock.h"

#include <cmath>
#include <ctime>

namespace orv::platform {
namespace {

std::mutex clockMutex;
// Callers hold clockMutex. The system clock is made at the first use.
std::shared_ptr<Clock>& installed() {
  static std::shared_ptr<Clock> c = std::make_shared<SystemClock>();
  return c;
}

std::shared_ptr<Clock> current() {
  std::lock_guard lock(clockMutex);
  return installed();
}

std::shared_ptr<Clock> exchange(std::shared_ptr<Clock> c) {
  if (!c) c = std::make_shared<SystemClock>();
  std::lock_guard lock(clockMutex);
  // After the swap c is the previous clock, which the caller keeps (ScopedClock) or drops once the
  // lock is released (installClock).
  std::swap(installed(), c);
  return c;
}

}  // namespace

TestClock::TestClock() : now_(fromLocalTime(Date::fromYmd(2000, 1, 1), 0, 0)) {}

TestClock::TestClock(Date date, int hour, int minute, int second, int millisecond)
    : now_(fromLocalTime(date, hour, minute, second, millisecond)) {}

TimePoint TestClock::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

void TestClock::set(TimePoint t) {
  std::lock_guard lock(mutex_);
  now_ = t;
}

void TestClock::set(Date date, int hour, int minute, int second, int millisecond) {
  set(fromLocalTime(date, hour, minute, second, millisecond));
}

void TestClock::advance(std::chrono::milliseconds by) {
  std::lock_guard lock(mutex_);
  now_ += by;
}

std::shared_ptr<Clock> currentClock() { return current(); }

void installClock(std::shared_ptr<Clock> c) { exchange(std::move(c)); }

// Relies on mine_ being declared before saved_: it must be set before it is installed.
ScopedClock::ScopedClock(std::shared_ptr<Clock> c) : mine_(std::move(c)), saved_(exchange(mine_)) {}

ScopedClock::ScopedClock(Date date, int hour, int minute, int second)
    : ScopedClock(std::make_shared<TestClock>(date, hour, minute, second)) {}

ScopedClock::~ScopedClock() { exchange(saved_); }

TestClock* ScopedClock::testClock() const { return dynamic_cast<TestClock*>(mine_.get()); }

LocalTime toLocalTime(TimePoint t) {
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
  // Rounds down before 1970 too: -1 ms gives second -1 and millisecond 999, where plain division
  // would give second 0 and millisecond -1.
  std::time_t secs = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
  std::tm tm{};
  localtime_r(&secs, &tm);
  LocalTime out;
  out.date = Date::fromYmd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  out.hour = tm.tm_hour;
  out.minute = tm.tm_min;
  out.second = tm.tm_sec;
  out.millisecond = static_cast<int>(ms - static_cast<long long>(secs) * 1000);
  return out;
}

TimePoint fromLocalTime(Date date, int hour, int minute, int second, int millisecond) {
  std::tm tm{};
  tm.tm_year = date.year() - 1900;
  tm.tm_mon = date.month() - 1;
  tm.tm_mday = date.day();
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // Lets mktime find out whether summer time applies on that date; 0 would shift summer times by
  // an hour.
  tm.tm_isdst = -1;
  std::time_t secs = std::mktime(&tm);
  return std::chrono::system_clock::from_time_t(secs) + std::chrono::milliseconds(millisecond);
}

LocalTime localNow() { return toLocalTime(current()->now()); }
Date today() { return localNow().date; }
std::string todayDtos() { return today().dtos(); }
std::string currentTimeText() { return timeText(localNow().secondsOfDay()); }
std::string currentTimeStamp() { return timeStamp(localNow().secondsOfDay()); }

double secondsSinceMidnight() {
  LocalTime t = localNow();
  // Cut to hundredths, not rounded: 987 ms count as 0.98.
  return t.secondsOfDay() + std::floor(t.millisecond / 10.0) / 100.0;
}

}  // namespace orv::platform
