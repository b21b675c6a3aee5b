#pragma once
// The serial ports as the tool library's COM functions see them: a port is
// opened by its number (1 = "COM1"), set up, read one character at a time
// and closed. Behind each open number stands a ComPort; the termios port is
// the real one, tests install a factory for a port of their own (DTR and DSR
// exist on no pseudo terminal).
//
// Linux has no DTR/DSR flow control: with the DTR flag the hardware
// handshake raises DTR, and while DSR is low nothing is sent (comWrite
// holds the bytes back and reports them unsent).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace orv::platform {

class ComPort {
 public:
  virtual ~ComPort() = default;
  // parity: "N", "E", "O" ("U" counts as odd), "M", "S".
  virtual bool init(int baud, std::string_view parity, int dataBits, int stopBits) = 0;
  virtual void setSoft(bool on) = 0;
  virtual void setHard(bool on, bool dtrDsr) = 0;
  virtual void setDtr(bool on) = 0;
  virtual bool dsr() = 0;
  virtual void flushReceive() = 0;
  virtual void flushSend() = 0;
  // Characters waiting to be read.
  virtual int count() = 0;
  // Up to n waiting characters (never blocks).
  virtual std::string read(int n) = 0;
  // Bytes written (0 while the device holds DSR low under DTR/DSR handshake).
  virtual int write(std::string_view bytes) = 0;
};

// The termios port on a device node; nullptr when it cannot be opened.
std::unique_ptr<ComPort> openTermiosPort(const std::filesystem::path& device);

// Where "COMn" is looked up (/dev unless a test points elsewhere).
void setSerialDeviceRoot(std::filesystem::path root);
std::filesystem::path serialDeviceRoot();

using ComPortFactory = std::function<std::unique_ptr<ComPort>(int number)>;
// Replaces how ports are opened; nullptr restores the termios ports.
void installComPortFactory(ComPortFactory factory);

// The COM functions. A number that is not open reads as an empty port.
bool COM_OPEN(int port);
bool COM_INIT(int port, int baud, std::string_view parity, int dataBits, int stopBits);
void COM_SOFT(int port, bool on);
void COM_HARD(int port, bool on, bool dtrDsr);
void COM_DTR(int port, bool on);
bool COM_DSR(int port);
void COM_FLUSH(int port);
void COM_SFLUSH(int port);
void COM_CLOSE(int port);
int COM_COUNT(int port);
std::string COM_READ(int port, int n = 1);
int COM_WRITE(int port, std::string_view bytes);
bool comIsOpen(int port);

}  // namespace orv::platform
