#pragma once
// Two linked pseudo terminals made by socat: <dir>/dev/ttyS0 is the program's
// COM1, <dir>/tracer the device end a test plays. socat is started through
// the program launcher (not waited for) and ended by its process id.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/ComPort.h"
#include "platform/ProgramLauncher.h"

namespace orv::test {

class SocatPty {
 public:
  explicit SocatPty(const std::filesystem::path& dir) : dir_(dir) {
    std::filesystem::create_directories(dir / "dev");
    const std::string com = (dir / "dev" / "ttyS0").string(), dev = (dir / "tracer").string();
    platform::SystemLauncher launcher;
    const auto r =
        launcher.run("socat", {"-d", "-d", "pty,raw,echo=0,link=" + com, "pty,raw,echo=0,link=" + dev});
    pid_ = r.ok() ? r.processId : 0;
    // socat makes both links within moments; polling for them is no timing assumption.
    for (int i = 0; i < 500 && pid_ && !(exists(com) && exists(dev)); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ready_ = exists(com) && exists(dev);
    if (ready_) {
      fd_ = ::open(dev.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
      termios t{};
      if (fd_ >= 0 && ::tcgetattr(fd_, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(fd_, TCSANOW, &t);
      }
    }
    platform::setSerialDeviceRoot(dir / "dev");
  }
  ~SocatPty() {
    platform::setSerialDeviceRoot("/dev");
    if (fd_ >= 0) ::close(fd_);
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
  }
  bool ready() const { return ready_ && fd_ >= 0; }
  // The device sends.
  void send(const std::string& bytes) const { (void)!::write(fd_, bytes.data(), bytes.size()); }
  // Waits until the program's end of COM port n holds at least count bytes.
  static bool arrived(int port, int count) {
    for (int i = 0; i < 2000; ++i) {
      if (platform::COM_COUNT(port) >= count) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // What the program sent, as far as it arrived.
  std::string received() const {
    std::string out;
    char b[256];
    int flags = ::fcntl(fd_, F_GETFL);
    ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
    for (ssize_t n; (n = ::read(fd_, b, sizeof b)) > 0;) out.append(b, static_cast<size_t>(n));
    ::fcntl(fd_, F_SETFL, flags);
    return out;
  }

 private:
  static bool exists(const std::string& p) {
    std::error_code ec;
    return std::filesystem::exists(p, ec);
  }
  std::filesystem::path dir_;
  int pid_ = 0;
  int fd_ = -1;
  bool ready_ = false;
};

}  // namespace orv::test
