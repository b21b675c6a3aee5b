/*
 * Drives the COM_ calls against a pseudo terminal made by socat, so that opening, line settings,
 * transfer both ways and the DTR/DSR handshake run without serial hardware. The fixture sets up
 * the pty in a temporary folder for each test and closes port 1 afterwards, since an open port
 * belongs to the process and would make the next test's COM_OPEN fail. The last test needs no pty
 * and points the device root at a folder without devices.
 */
#include <gtest/gtest.h>

#include "platform/ComPort.h"
#include "platform/SocatPty.h"
#include "support/TempDir.h"

namespace orv::platform {
namespace {

class ComPortOverPty : public ::testing::Test {
 protected:
  test::TempDir dir_;
  // Built from dir_'s path, so dir_ must stay declared first: members are constructed in order of
  // declaration.
  test::SocatPty pty_{dir_.path()};
  void SetUp() override {
    if (!pty_.ready()) GTEST_SKIP() << "socat is not installed";
  }
  void TearDown() override { COM_CLOSE(1); }
};

TEST_F(ComPortOverPty, Com1IsThePtyAndCarriesBytesBothWays) {
  ASSERT_TRUE(COM_OPEN(1));
  EXPECT_FALSE(COM_OPEN(1));  // already open
  ASSERT_TRUE(COM_INIT(1, 9600, "N", 8, 1));
  // A pty has no modem lines: raising DTR is no failure, DSR reads low.
  COM_DTR(1, true);
  EXPECT_FALSE(COM_DSR(1));
  pty_.send("ABC");
  ASSERT_TRUE(test::SocatPty::arrived(1, 3));
  EXPECT_EQ(COM_COUNT(1), 3);
  EXPECT_EQ(COM_READ(1, 1), "A");
  // Asking for 5 with 2 left gives just those 2.
  EXPECT_EQ(COM_READ(1, 5), "BC");
  EXPECT_EQ(COM_WRITE(1, "xyz"), 3);
  COM_CLOSE(1);
  EXPECT_FALSE(comIsOpen(1));
  EXPECT_EQ(COM_COUNT(1), 0);
}

TEST_F(ComPortOverPty, SendingWaitsForDsrUnderTheDtrHandshake) {
  ASSERT_TRUE(COM_OPEN(1));
  ASSERT_TRUE(COM_INIT(1, 9600, "N", 8, 1));
  COM_HARD(1, true, true);  // DTR/DSR: a pty never raises DSR
  EXPECT_EQ(COM_WRITE(1, "held"), 0);
  COM_HARD(1, false, false);
  EXPECT_EQ(COM_WRITE(1, "sent"), 4);
}

TEST_F(ComPortOverPty, LineSettings) {
  ASSERT_TRUE(COM_OPEN(1));
  struct Case {
    int baud;
    const char* parity;
    int data, stop;
    bool ok;
  } cases[] = {
      {9600, "U", 7, 1, true},  // "U" is odd parity
      {19200, "E", 8, 2, true}, {4800, "O", 7, 1, true},  {1234, "N", 8, 1, false},
      {9600, "N", 9, 1, false}, {9600, "N", 8, 3, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(COM_INIT(1, c.baud, c.parity, c.data, c.stop), c.ok) << c.baud << c.parity;
}

TEST(ComPort, APortWithoutDeviceDoesNotOpen) {
  test::TempDir dir;
  setSerialDeviceRoot(dir.path());
  EXPECT_FALSE(COM_OPEN(1));
  EXPECT_FALSE(COM_OPEN(0));
  EXPECT_FALSE(COM_INIT(1, 9600, "N", 8, 1));
  setSerialDeviceRoot("/dev");
}

}  // namespace
}  // namespace orv::platform
