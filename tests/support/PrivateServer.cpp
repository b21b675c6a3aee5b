/*
 * Runs a shell script in a child process to bring a database server up or down, and learns about
 * the server from files in the label's folder. start() waits for the script and then reads the
 * port from the env file, while running() and killHard() read the process number afresh from the
 * pid file. The server is not a direct child, so it is watched with signals rather than with
 * waitpid().
 */
#include "support/PrivateServer.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace orv::test {
namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

PrivateServer::PrivateServer(std::string label, std::string serverOptions)
    : label_(std::move(label)), options_(std::move(serverOptions)) {}

// Members are destroyed after this body, so the folder is still there while the script stops the
// server.
PrivateServer::~PrivateServer() { runScript("stop", std::chrono::seconds(30)); }

bool PrivateServer::runScript(const char* command, std::chrono::seconds limit) {
  const fs::path dir = root_ / label_;
  fs::create_directories(dir);
  const std::string script = std::string(ORV_SOURCE_DIR) + "/scripts/test-db.sh";
  const std::string out = (root_ / (label_ + "-script.log")).string();
  pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    // Nothing of the test process (its own database connections) may stay
    // open in the server.
    ::close_range(3, ~0U, 0);
    // Appending keeps the output of earlier runs, so log() shows the first start and a later
    // restart together.
    std::FILE* f = std::freopen(out.c_str(), "a", stdout);
    if (f) ::dup2(::fileno(stdout), 2);
    ::setenv("ORV_TEST_DB_SERVER_OPTS", options_.c_str(), 1);
    ::execl("/bin/bash", "bash", script.c_str(), command, dir.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (done < 0 || std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool PrivateServer::start(std::chrono::seconds limit) {
  port_.clear();
  if (!runScript("start", limit)) return false;
  std::istringstream env(readAll(root_ / label_ / "env"));
  // "ORV_TEST_DB_PORT=3307" gives "3307", as the prefix has 17 characters; if several lines match,
  // the last one wins.
  for (std::string line; std::getline(env, line);)
    if (line.rfind("ORV_TEST_DB_PORT=", 0) == 0) port_ = line.substr(17);
  return !port_.empty() && running();
}

long PrivateServer::pid() const {
  std::string text = readAll(root_ / label_ / "mariadbd.pid");
  return text.empty() ? 0 : std::atol(text.c_str());
}

bool PrivateServer::running() const {
  long p = pid();
  // Signal 0 sends nothing and just tests for the process. The check of p comes first because
  // kill() with 0 addresses the caller's whole process group.
  return p > 0 && ::kill(static_cast<pid_t>(p), 0) == 0;
}

bool PrivateServer::killHard(std::chrono::seconds limit) {
  long p = pid();
  if (p <= 0) return false;
  ::kill(static_cast<pid_t>(p), SIGKILL);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (::kill(static_cast<pid_t>(p), 0) == 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

std::string PrivateServer::log() const {
  return readAll(root_ / (label_ + "-script.log")) + readAll(root_ / label_ / "server.log");
}

}  // namespace orv::test
