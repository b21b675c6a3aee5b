#include "platform/TcpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <system_error>
#include <utility>

namespace orv::platform {

namespace {

class FdConnection final : public SocketConnection {
 public:
  FdConnection(int fd, std::string peer, bool owns) : fd_(fd), peer_(std::move(peer)), owns_(owns) {}
  ~FdConnection() override {
    if (owns_) ::close(fd_);
  }
  std::optional<std::string> Recv(int n) override {
    if (n <= 0) return std::string();
    std::string out(static_cast<size_t>(n), '\0');
    ssize_t got;
    do {
      got = ::recv(fd_, out.data(), out.size(), 0);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) return std::nullopt;
    out.resize(static_cast<size_t>(got));
    return out;
  }
  bool Send(std::string_view bytes) override {
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t w = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (w <= 0) return false;
      done += static_cast<size_t>(w);
    }
    return true;
  }
  void setReceiveTimeout(int seconds) override {
    timeval tv{};
    tv.tv_sec = std::max(0, seconds);
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  }
  std::string peerAddress() const override { return peer_; }

 private:
  int fd_;
  std::string peer_;
  bool owns_;
};

}  // namespace

TcpServer::TcpServer(TcpServerOptions options) : options_(std::move(options)) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(options_.port));
  addr.sin_addr.s_addr = htonl(INADDR_ANY);
  if (!options_.bindAddress.empty() &&
      ::inet_pton(AF_INET, options_.bindAddress.c_str(), &addr.sin_addr) != 1) {
    error_ = EADDRNOTAVAIL;
    return;
  }
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) {
    error_ = errno;
    return;
  }
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listenFd_, std::max(1, options_.backlog)) != 0) {
    error_ = errno;
    ::close(listenFd_);
    listenFd_ = -1;
    return;
  }
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
}

TcpServer::~TcpServer() {
  stop();
  if (listenFd_ >= 0) ::close(listenFd_);
}

std::string TcpServer::errorText(int code) { return std::strerror(code); }

bool TcpServer::start() {
  if (listenFd_ < 0 || acceptor_.joinable()) return false;
  if (::pipe2(wakeFd_, O_CLOEXEC) != 0) return false;
  stopping_ = false;
  acceptor_ = std::thread([this] { acceptLoop(); });
  return true;
}

void TcpServer::joinFinished() {
  std::list<Worker> finished;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
      auto next = std::next(it);
      if (it->done) finished.splice(finished.end(), workers_, it);
      it = next;
    }
  }
  for (Worker& w : finished) w.thread.join();
}

void TcpServer::acceptLoop() {
  while (!stopping_) {
    joinFinished();
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFd_[0], POLLIN, 0}};
    // Wakes now and then, so finished threads are joined on a quiet port too.
    const int ready = ::poll(fds, 2, 1000);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (ready == 0) continue;
    if (fds[1].revents) return;
    if (!(fds[0].revents & POLLIN)) continue;
    sockaddr_in peer{};
    socklen_t len = sizeof peer;
    const int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_CLOEXEC);
    if (fd < 0) continue;
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
    std::string address = text;
    if (!options_.allowedPeer.empty() && address != options_.allowedPeer) {
      ::close(fd);
      if (refused_) refused_(address, "peer");
      continue;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    if (static_cast<int>(openFds_.size()) >= std::max(1, options_.maxConnections)) {
      lock.unlock();
      ::close(fd);
      if (refused_) refused_(address, "busy");
      continue;
    }
    openFds_.push_back(fd);
    Worker& w = workers_.emplace_back();
    try {
      w.thread = std::thread([this, fd, address, self = &w] { serve(fd, address, self); });
    } catch (const std::system_error&) {
      // No thread to be had: this peer is turned away, the server goes on.
      workers_.pop_back();
      openFds_.pop_back();
      lock.unlock();
      ::close(fd);
      if (refused_) refused_(address, "busy");
    }
  }
}

void TcpServer::serve(int fd, std::string peer, Worker* self) {
  {
    FdConnection connection(fd, std::move(peer), false);
    if (options_.readTimeoutSeconds > 0) connection.setReceiveTimeout(options_.readTimeoutSeconds);
    try {
      if (handler_) handler_(connection);
    } catch (...) {
      // A failing handler ends only its own connection.
    }
  }
  std::lock_guard<std::mutex> lock(mutex_);
  openFds_.erase(std::remove(openFds_.begin(), openFds_.end(), fd), openFds_.end());
  ::close(fd);
  self->done = true;
}

void TcpServer::stop() {
  if (!acceptor_.joinable()) return;
  stopping_ = true;
  const char c = 'x';
  (void)!::write(wakeFd_[1], &c, 1);
  acceptor_.join();
  std::list<Worker> workers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Wakes handlers blocked in a receive; each closes its own socket.
    for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
    workers.swap(workers_);
  }
  for (auto& w : workers) w.thread.join();
  ::close(wakeFd_[0]);
  ::close(wakeFd_[1]);
  wakeFd_[0] = wakeFd_[1] = -1;
}

std::unique_ptr<SocketConnection> connectTcp(const std::string& host, int port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  if (::inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1) return nullptr;
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<FdConnection>(fd, host, true);
}

}  // namespace orv::platform
