#pragma once
// Every pause of the tracer devices goes through one wait, so tests advance
// a TestClock instead of sleeping.
#include <functional>

namespace orv::shape::device {

using DeviceWait = std::function<void(int milliseconds)>;

void deviceWait(int milliseconds);
// nullptr restores the real pause.
void installDeviceWait(DeviceWait wait);

// Elapsed time of the current clock, in whole seconds and in hundredths.
long long clockSeconds();
long long clockHundredths();

}  // namespace orv::shape::device
