#pragma once
// The device layer's pauses advance a TestClock instead of sleeping; a tiny
// real pause lets the other end of a pty or socket keep up.
#include <chrono>
#include <thread>

#include "platform/Clock.h"
#include "shape/device/DeviceWait.h"

namespace orv::shape::device {

class TestClockWaits {
 public:
  TestClockWaits() : clock_(std::make_shared<platform::TestClock>()), scoped_(clock_) {
    installDeviceWait([c = clock_, this](int ms) {
      c->advance(std::chrono::milliseconds(ms));
      waited_ += ms;
      std::this_thread::sleep_for(std::chrono::microseconds(20));
    });
  }
  ~TestClockWaits() { installDeviceWait(nullptr); }
  platform::TestClock& clock() { return *clock_; }
  // Milliseconds of pauses asked for so far.
  long long waited() const { return waited_; }

 private:
  std::shared_ptr<platform::TestClock> clock_;
  platform::ScopedClock scoped_;
  std::atomic<long long> waited_{0};
};

}  // namespace orv::shape::device
