#pragma once
// "Now" for the whole program comes from one replaceable clock, so order
// dates, stamps in file names and log lines are exact in tests.
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "platform/Date.h"

namespace orv::platform {

using TimePoint = std::chrono::system_clock::time_point;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimePoint now() const = 0;
};

// The operating system's clock.
class SystemClock final : public Clock {
 public:
  TimePoint now() const override { return std::chrono::system_clock::now(); }
};

// A clock that stands still until it is set or advanced.
class TestClock final : public Clock {
 public:
  TestClock();  // 2000-01-01 00:00:00 local time
  explicit TestClock(TimePoint t) : now_(t) {}
  // Local date and time of day.
  TestClock(Date date, int hour, int minute, int second = 0, int millisecond = 0);

  TimePoint now() const override;
  void set(TimePoint t);
  void set(Date date, int hour, int minute, int second = 0, int millisecond = 0);
  void advance(std::chrono::milliseconds by);

 private:
  mutable std::mutex mutex_;
  TimePoint now_;
};

// The clock in use. Without an installed clock, the system's.
std::shared_ptr<Clock> currentClock();
// Installs a clock for the rest of the run (start-up); nullptr restores the
// system clock.
void installClock(std::shared_ptr<Clock> c);

// Installs a clock for the life of the object (tests) and puts the
// previous one back afterwards.
class ScopedClock {
 public:
  explicit ScopedClock(std::shared_ptr<Clock> c);
  // A TestClock at the given local date and time.
  ScopedClock(Date date, int hour, int minute, int second = 0);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;
  // The installed clock when it is a TestClock (else nullptr).
  TestClock* testClock() const;

 private:
  std::shared_ptr<Clock> mine_;
  std::shared_ptr<Clock> saved_;
};

// A moment in local time.
struct LocalTime {
  Date date;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int secondsOfDay() const { return hour * 3600 + minute * 60 + second; }
};

LocalTime toLocalTime(TimePoint t);
TimePoint fromLocalTime(Date date, int hour, int minute, int second = 0, int millisecond = 0);

// Now, read from currentClock().
LocalTime localNow();
Date today();
std::string todayDtos();         // "yyyymmdd"
std::string currentTimeText();   // "hh:mm:ss"
std::string currentTimeStamp();  // "hhmmss"
double secondsSinceMidnight();   // with hundredths, as the runtime's Seconds()

}  // namespace orv::platform
