/*
 * Binds a TCP socket to a loopback port the kernel picks and reads the number back; SilentServer
 * keeps that socket open, while closedPort() gives it up at once.
 */
#include "support/Loopback.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orv::test {

namespace {

std::string boundPort(int fd) {
  sockaddr_in a{};
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  return std::to_string(ntohs(a.sin_port));
}

int listenLoopback() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 4) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::string closedPort() {
  const int fd = listenLoopback();
  const std::string port = boundPort(fd);
  ::close(fd);
  return port;
}

// fd_ is declared before port_, so the socket is bound before its number is read; this order of
// members must stay.
SilentServer::SilentServer() : fd_(listenLoopback()), port_(boundPort(fd_)) {}

SilentServer::~SilentServer() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace orv::test
