#pragma once
// The internet library's TCP server as the program uses it: it listens on
// one port, serves each accepted connection in a thread of its own through
// one handler, and reports a failure to listen as an error code and text.
//
// A server given an allowed peer accepts only connections from that address;
// others, and connections beyond the number served at once, are closed at
// once and reported to the refusal handler. The thread of a finished
// connection is joined by the server, so a stream of short connections
// leaves neither threads nor their stacks behind.
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace orv::platform {

// One connected peer, as the readers see it (tests replace it).
class SocketConnection {
 public:
  virtual ~SocketConnection() = default;
  // Up to n bytes; nothing when the connection ended, failed or the receive
  // timeout passed.
  virtual std::optional<std::string> Recv(int n) = 0;
  virtual bool Send(std::string_view bytes) = 0;
  virtual void setReceiveTimeout(int seconds) = 0;
  virtual std::string peerAddress() const = 0;
};

struct TcpServerOptions {
  int port = 0;                // 0: a free port from the kernel
  std::string bindAddress;     // empty: every local address
  std::string allowedPeer;     // empty: any peer
  int backlog = 8;             // pending connections the kernel keeps
  int maxConnections = 8;      // served at once; more are refused
  int readTimeoutSeconds = 0;  // each connection's receive timeout; 0: none (the handler may set one)
};

class TcpServer {
 public:
  using Handler = std::function<void(SocketConnection&)>;
  // peer, and why: "peer" (not the allowed one) or "busy".
  using RefusalHandler = std::function<void(const std::string& peer, const std::string& reason)>;

  explicit TcpServer(TcpServerOptions options);
  ~TcpServer();
  TcpServer(const TcpServer&) = delete;
  TcpServer& operator=(const TcpServer&) = delete;

  // 0 when the server listens, else the system's error number.
  int errorCode() const { return error_; }
  static std::string errorText(int code);
  int port() const { return port_; }

  void setHandler(Handler h) { handler_ = std::move(h); }
  void setRefusalHandler(RefusalHandler h) { refused_ = std::move(h); }
  // Accepts connections from now on.
  bool start();
  // Stops accepting, ends open connections and waits for their threads.
  void stop();

 private:
  struct Worker {
    std::thread thread;
    bool done = false;  // under mutex_
  };
  void acceptLoop();
  void serve(int fd, std::string peer, Worker* self);
  void joinFinished();

  TcpServerOptions options_;
  int listenFd_ = -1;
  int wakeFd_[2] = {-1, -1};
  int error_ = 0;
  int port_ = 0;
  Handler handler_;
  RefusalHandler refused_;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;
  std::mutex mutex_;
  std::list<Worker> workers_;
  std::vector<int> openFds_;
};

// A client connection (tests and peers); nullptr when nobody listens.
std::unique_ptr<SocketConnection> connectTcp(const std::string& host, int port);

}  // namespace orv::platform
