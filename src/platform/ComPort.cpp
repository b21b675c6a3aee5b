/*
 * Serves serial ports by number. COM_OPEN puts a port into a table, made by the installed factory
 * or from a terminal device under the device root, and COM_CLOSE takes it out. The calls that work
 * on a port fetch a shared pointer under the mutex and use it after letting the mutex go, so a
 * slow port does not hold up the others and one closed meanwhile lives until the call ends. On a
 * number that is not open they do nothing and return false, 0 or an empty string.
 */
#include "platform/ComPort.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <map>
#include <mutex>

#include "platform/SerialPorts.h"

namespace orv::platform {

namespace {

// B0 stands for a rate not offered here. init must refuse it, since setting B0 on a line means
// hanging up.
speed_t speedFor(int baud) {
  switch (baud) {
    case 300:
      return B300;
    case 600:
      return B600;
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    default:
      return B0;
  }
}

// Owns the descriptor and closes it. It expects a non-blocking one, as openTermiosPort makes it:
// write relies on that to return when the output buffer is full.
class TermiosPort final : public ComPort {
 public:
  explicit TermiosPort(int fd) : fd_(fd) {}
  ~TermiosPort() override { ::close(fd_); }

  // The arguments are checked before anything is set, so a refused call leaves the line as it was.
  // cfmakeraw switches IXON off, so setSoft belongs after init.
  bool init(int baud, std::string_view parity, int dataBits, int stopBits) override {
    termios t{};
    if (::tcgetattr(fd_, &t) != 0) return false;
    const speed_t speed = speedFor(baud);
    if (speed == B0 || dataBits < 5 || dataBits > 8 || (stopBits != 1 && stopBits != 2)) return false;
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
    // Cleared first, because the size, parity and stop bits are or-ed in below and would mix with
    // the former settings.
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
    // CLOCAL ignores the modem's carrier line; without CREAD nothing would be received.
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag |= dataBits == 5 ? CS5 : dataBits == 6 ? CS6 : dataBits == 7 ? CS7 : CS8;
    if (stopBits == 2) t.c_cflag |= CSTOPB;
    // Clearing bit 0x20 makes a letter upper case: "e" (0x65) becomes "E" (0x45). Empty or any
    // other letter than those below means no parity.
    const char p = parity.empty() ? 'N' : static_cast<char>(parity[0] & ~0x20);
    if (p == 'E') t.c_cflag |= PARENB;
    // "U" is what older settings wrote for odd parity.
    if (p == 'O' || p == 'U') t.c_cflag |= PARENB | PARODD;
    // With both at 0 a read returns at once with what has arrived, even if that is nothing.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return ::tcsetattr(fd_, TCSANOW, &t) == 0;
  }
  void setSoft(bool on) override {
    termios t{};
    if (::tcgetattr(fd_, &t) != 0) return;
    if (on)
      t.c_iflag |= IXON | IXOFF;
    else
      t.c_iflag &= ~(IXON | IXOFF | IXANY);
    ::tcsetattr(fd_, TCSANOW, &t);
  }
  void setHard(bool on, bool dtrDsr) override {
    // The DTR/DSR handshake is not set through termios here but remembered, and write looks at DSR
    // itself. RTS/CTS is off in that case.
    dtrDsr_ = on && dtrDsr;
    termios t{};
    if (::tcgetattr(fd_, &t) != 0) return;
    if (on && !dtrDsr)
      t.c_cflag |= CRTSCTS;
    else
      t.c_cflag &= ~CRTSCTS;
    ::tcsetattr(fd_, TCSANOW, &t);
  }
  void setDtr(bool on) override {
    int bit = TIOCM_DTR;
    // A pseudo terminal has no modem lines; the port stays usable.
    (void)::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bit);
  }
  bool dsr() override {
    int lines = 0;
    if (::ioctl(fd_, TIOCMGET, &lines) != 0) return false;
    return (lines & TIOCM_DSR) != 0;
  }
  void flushReceive() override { ::tcflush(fd_, TCIFLUSH); }
  void flushSend() override { ::tcflush(fd_, TCOFLUSH); }
  int count() override {
    int n = 0;
    if (::ioctl(fd_, FIONREAD, &n) != 0) return 0;
    return n;
  }
  std::string read(int n) override {
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n), '\0');
    const ssize_t got = ::read(fd_, out.data(), out.size());
    // Shortened to what came, which may be less than n; an error gives an empty string.
    out.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return out;
  }
  int write(std::string_view bytes) override {
    // Asked once per call, not between the pieces below. 0 tells the caller that the other side is
    // not ready.
    if (dtrDsr_ && !dsr()) return 0;
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t w = ::write(fd_, bytes.data() + done, bytes.size() - done);
      // A full output buffer or an error ends the loop. The result may be less than the length of
      // bytes, and the caller has to send the rest again.
      if (w <= 0) break;
      done += static_cast<size_t>(w);
    }
    return static_cast<int>(done);
  }

 private:
  int fd_;
  bool dtrDsr_ = false;
};

// The mutex guards the other three fields. It is not recursive, so code that holds it must not
// call portOf or a COM_ function.
struct Ports {
  std::mutex mutex;
  std::filesystem::path root = "/dev";
  ComPortFactory factory;
  std::map<int, std::shared_ptr<ComPort>> open;
};

Ports& ports() {
  static Ports p;
  return p;
}

std::shared_ptr<ComPort> portOf(int number) {
  std::lock_guard<std::mutex> lock(ports().mutex);
  auto it = ports().open.find(number);
  return it == ports().open.end() ? nullptr : it->second;
}

}  // namespace

std::unique_ptr<ComPort> openTermiosPort(const std::filesystem::path& device) {
  // O_NOCTTY keeps the line from becoming the process's controlling terminal, O_NONBLOCK keeps
  // open from waiting for a carrier, and O_CLOEXEC keeps started programs from inheriting the
  // port.
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (!::isatty(fd)) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<TermiosPort>(fd);
}

void setSerialDeviceRoot(std::filesystem::path root) {
  std::lock_guard<std::mutex> lock(ports().mutex);
  // Applies to ports opened from now on; open ones stay as they are.
  ports().root = std::move(root);
}

std::filesystem::path serialDeviceRoot() {
  std::lock_guard<std::mutex> lock(ports().mutex);
  return ports().root;
}

void installComPortFactory(ComPortFactory factory) {
  std::lock_guard<std::mutex> lock(ports().mutex);
  ports().factory = std::move(factory);
}

bool COM_OPEN(int port) {
  if (port <= 0) return false;
  ComPortFactory factory;
  std::filesystem::path root;
  {
    // Factory and root are copied so that the opening, which may take time or call back into these
    // functions, runs without the mutex.
    std::lock_guard<std::mutex> lock(ports().mutex);
    if (ports().open.count(port)) return false;  // already open
    factory = ports().factory;
    root = ports().root;
  }
  std::unique_ptr<ComPort> p;
  // An installed factory takes the place of the devices altogether: when it returns null the open
  // fails, and no device is tried.
  if (factory) {
    p = factory(port);
  } else if (auto device = serialDeviceForCom("COM" + std::to_string(port), root)) {
    p = openTermiosPort(*device);
  }
  if (!p) return false;
  std::lock_guard<std::mutex> lock(ports().mutex);
  ports().open[port] = std::shared_ptr<ComPort>(std::move(p));
  return true;
}

bool COM_INIT(int port, int baud, std::string_view parity, int dataBits, int stopBits) {
  auto p = portOf(port);
  return p && p->init(baud, parity, dataBits, stopBits);
}
void COM_SOFT(int port, bool on) {
  if (auto p = portOf(port)) p->setSoft(on);
}
void COM_HARD(int port, bool on, bool dtrDsr) {
  if (auto p = portOf(port)) p->setHard(on, dtrDsr);
}
void COM_DTR(int port, bool on) {
  if (auto p = portOf(port)) p->setDtr(on);
}
bool COM_DSR(int port) {
  auto p = portOf(port);
  return p && p->dsr();
}
void COM_FLUSH(int port) {
  if (auto p = portOf(port)) p->flushReceive();
}
void COM_SFLUSH(int port) {
  if (auto p = portOf(port)) p->flushSend();
}
void COM_CLOSE(int port) {
  std::lock_guard<std::mutex> lock(ports().mutex);
  // Drops the table's reference only; a call still using the port keeps it open until it returns.
  // If this was the last one, the port's destructor runs under the mutex, so it must not call a
  // COM_ function.
  ports().open.erase(port);
}
int COM_COUNT(int port) {
  auto p = portOf(port);
  return p ? p->count() : 0;
}
std::string COM_READ(int port, int n) {
  auto p = portOf(port);
  return p ? p->read(n) : std::string();
}
int COM_WRITE(int port, std::string_view bytes) {
  auto p = portOf(port);
  return p ? p->write(bytes) : 0;
}
bool comIsOpen(int port) { return portOf(port) != nullptr; }

}  // namespace orv::platform
