#include "support/CommitCutter.h"

#include <sys/wait.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"

namespace orv::test {

CommitCutter::CommitCutter(const std::string& host, const std::string& port, const std::string& table) {
  pid_ = spawnLogged({"/usr/bin/python3", ORV_SOURCE_DIR "/tests/support/commit_cutter.py", "--host", host,
                      "--port", port, "--table", table},
                     dir_ / "relay.out");
  if (pid_ < 0) return;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < end) {
    std::ifstream in(dir_ / "relay.out");
    std::stringstream text;
    text << in.rdbuf();
    const std::string out = text.str();
    const std::size_t nl = out.find('\n');
    if (nl != std::string::npos && nl > 0 && std::isdigit(static_cast<unsigned char>(out[0]))) {
      port_ = out.substr(0, nl);
      return;
    }
    if (::waitpid(static_cast<pid_t>(pid_), nullptr, WNOHANG) != 0) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

CommitCutter::~CommitCutter() {
  if (pid_ <= 0) return;
  ::kill(static_cast<pid_t>(pid_), SIGTERM);
  waitGone(pid_, std::chrono::seconds(5));
}

}  // namespace orv::test
