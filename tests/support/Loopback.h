#pragma once
// Loopback sockets for the network tests: a port where nothing listens and a
// server that never answers.
#include <string>

namespace orv::test {

// A port on which nothing listens (just released by the kernel).
std::string closedPort();

// A listening socket that accepts connections but never answers.
class SilentServer {
 public:
  SilentServer();
  ~SilentServer();
  std::string address() const { return "127.0.0.1:" + port_; }

 private:
  int fd_ = -1;
  std::string port_;
};

}  // namespace orv::test
