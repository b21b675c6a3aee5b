// The network tracer's port under a stream of short connections from
// loopback, served by a process of its own whose threads and memory are read
// from outside: finished connections leave nothing behind, surplus ones are
// turned away with the setting that admits them, and a real shape still
// arrives afterwards.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/TcpServer.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace orv::shape::device {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A field of /proc/<pid>/status in its own unit (kB for the sizes); -1 when gone.
long statusField(long pid, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}

bool waitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

TEST(TracerPortStorm, ThousandsOfShortConnectionsLeaveThreadsAndMemoryBounded) {
  constexpr int kConnections = 3000;
  constexpr int kServedAtOnce = 4;
  test::TempDir dir;
  int port = 0;
  {
    platform::TcpServer probe({});
    port = probe.port();
  }
  const fs::path out = dir / "host.out";
  const long pid = test::spawnLogged(
      {ORV_TRACER_PORT_HOST, dir.path().string(), std::to_string(port), std::to_string(kServedAtOnce)}, out);
  ASSERT_GT(pid, 0);
  struct Ender {
    const test::TempDir& dir;
    long pid;
    ~Ender() {
      std::ofstream(dir / "quit") << "";
      if (!test::waitGone(pid, std::chrono::seconds(15))) ::kill(static_cast<pid_t>(pid), SIGKILL);
    }
  } ender{dir, pid};
  ASSERT_TRUE(
      waitFor([&] { return slurp(out).find("ready") != std::string::npos; }, std::chrono::seconds(20)))
      << slurp(out);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const long threads0 = statusField(pid, "Threads");
  const long vm0 = statusField(pid, "VmSize");
  ASSERT_GT(threads0, 0);

  // Several peers at once, each making short connections one after the
  // other: it says its piece, ends its side and waits until the server has
  // ended too, so no connect waits on a full queue.
  constexpr int kPeers = 8;
  std::atomic<int> served{0};
  std::atomic<long> mostThreads{threads0}, mostVm{vm0};
  std::vector<std::thread> peers;
  for (int p = 0; p < kPeers; ++p)
    peers.emplace_back([&, p] {
      for (int i = p; i < kConnections; i += kPeers) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
          if (i % 3 == 0) (void)!::send(fd, "\x1Cshort", 6, MSG_NOSIGNAL);
          ::shutdown(fd, SHUT_WR);
          char c;
          while (::recv(fd, &c, 1, 0) > 0) {
          }
          ++served;
        }
        ::close(fd);
        if (i % 50 == 0) {
          const long t = statusField(pid, "Threads"), v = statusField(pid, "VmSize");
          for (long m = mostThreads; t > m && !mostThreads.compare_exchange_weak(m, t);) {
          }
          for (long m = mostVm; v > m && !mostVm.compare_exchange_weak(m, v);) {
          }
        }
      }
    });
  for (auto& t : peers) t.join();
  EXPECT_EQ(served, kConnections);
  // Silent peers beyond the limit are turned away at once.
  std::vector<std::unique_ptr<platform::SocketConnection>> silent;
  for (int i = 0; i < kServedAtOnce + 3; ++i) silent.push_back(platform::connectTcp("127.0.0.1", port));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const long threadsWithSilent = statusField(pid, "Threads");
  silent.clear();

  // Each connection's thread is a few; never one per connection made.
  EXPECT_LE(mostThreads.load(), threads0 + kServedAtOnce + 1) << "threads at start " << threads0;
  EXPECT_LE(threadsWithSilent, threads0 + kServedAtOnce + 1) << "threads at start " << threads0;
  // An unjoined thread keeps its 8 MB stack: thousands would be tens of GB.
  EXPECT_LT(mostVm.load() - vm0, 1024L * 1024) << "kB at start " << vm0 << ", most " << mostVm.load();
  EXPECT_TRUE(waitFor([&] { return statusField(pid, "Threads") <= threads0; }, std::chrono::seconds(10)))
      << statusField(pid, "Threads") << " threads, " << threads0 << " at start";

  auto tracer = platform::connectTcp("127.0.0.1", port);
  ASSERT_TRUE(tracer);
  tracer->Send("\x1C" + std::string(130, 'T') + "\x1D");
  tracer.reset();
  EXPECT_TRUE(
      waitFor([&] { return slurp(out).find("shape 132") != std::string::npos; }, std::chrono::seconds(10)))
      << slurp(out);
  EXPECT_NE(slurp(dir / "Tracer.log").find("TRACER/MAXCONNECTIONS admits more"), std::string::npos);
}

}  // namespace
}  // namespace orv::shape::device
