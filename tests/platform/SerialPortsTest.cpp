/*
 * Checks how Linux serial devices and COM names map to each other, first by listing a made-up
 * device folder, then by converting single names. Each kind of device has a block of 32 numbers:
 * ttyS from COM1, ttyUSB from COM33, ttyACM from COM65.
 */
#include <gtest/gtest.h>

#include "platform/NoCase.h"
#include "platform/SerialPorts.h"
#include "support/TempDir.h"

using namespace orv::platform;

TEST(SerialPorts, ListsPresentPortsByNumber) {
  orv::test::TempDir tmp;
  for (const char* n : {"dev/ttyS0", "dev/ttyS1", "dev/ttyUSB1", "dev/ttyUSB0", "dev/ttyACM0", "dev/tty0",
                        "dev/ttySX", "dev/ttyUSB99"})
    tmp.write(n, "");
  tmp.write("sys/ttyS0/type", "4\n");  // a 16550A
  // Type 0 keeps COM2 out of the list although its node exists.
  tmp.write("sys/ttyS1/type", "0\n");  // no UART behind the node
  auto ports = listSerialPorts(tmp / "dev", tmp / "sys");
  std::vector<std::string> names;
  for (const auto& p : ports) names.push_back(p.name);
  EXPECT_EQ(names, (std::vector<std::string>{"COM1", "COM33", "COM34", "COM65"}));
  // ttyUSB1 was written before ttyUSB0, yet COM33 comes first.
  EXPECT_EQ(ports[1].device, tmp / "dev/ttyUSB0");
}

TEST(SerialPorts, ComNamesMapBothWays) {
  struct Case {
    const char* com;
    const char* dev;
  };
  const Case cases[] = {
      {"COM1", "/dev/ttyS0"}, {"com3", "/dev/ttyS2"}, {"COM33", "/dev/ttyUSB0"}, {"COM66", "/dev/ttyACM1"}};
  for (const Case& c : cases) {
    EXPECT_EQ(serialDeviceForCom(c.com), std::filesystem::path(c.dev)) << c.com;
    EXPECT_EQ(comNameForSerialDevice(c.dev), upperAscii(c.com));
  }
  // The three blocks end at COM96, so 97 has no device.
  for (const char* bad : {"COM0", "COM97", "COMX", "LPT1", "COM"})
    EXPECT_FALSE(serialDeviceForCom(bad)) << bad;
  EXPECT_EQ(comNameForSerialDevice("/dev/tty0"), "");
}
