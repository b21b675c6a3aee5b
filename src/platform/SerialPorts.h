#pragma once
// The serial ports of this machine under the "COMn" names the settings use.
// Mapping (written down in docs/serial-ports.md):
//   COM1..COM32   <-> /dev/ttyS0..ttyS31    (on-board UARTs)
//   COM33..COM64  <-> /dev/ttyUSB0..ttyUSB31 (USB serial adapters)
//   COM65..COM96  <-> /dev/ttyACM0..ttyACM31 (USB modem-class devices)
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::platform {

struct SerialPort {
  int number = 0;                // n of "COMn"
  std::string name;              // "COMn"
  std::filesystem::path device;  // /dev/ttyUSB0 ...
};

// The ports present, by COM number. /dev/ttyS* nodes exist whether or not a
// UART is there, so those count only when sysfs reports a known port type.
// The roots are parameters for tests.
std::vector<SerialPort> listSerialPorts(const std::filesystem::path& devRoot = "/dev",
                                        const std::filesystem::path& sysTtyRoot = "/sys/class/tty");

// "COM3" (any case) -> /dev/ttyS2; nothing for a name outside the mapping.
std::optional<std::filesystem::path> serialDeviceForCom(std::string_view comName,
                                                        const std::filesystem::path& devRoot = "/dev");
// /dev/ttyUSB0 -> "COM33"; "" for a device outside the mapping.
std::string comNameForSerialDevice(const std::filesystem::path& device);

}  // namespace orv::platform
