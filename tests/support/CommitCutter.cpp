/*
 * Runs the relay script as a child process, reads from its log the port it listens on, and ends it
 * with SIGTERM on destruction.
 */
#include "support/CommitCutter.h"

#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <vector>

#include "support/ChildProcess.h"

namespace orv::test {

CommitCutter::CommitCutter(const std::string& host, const std::string& port, const std::string& table) {
  pid_ = spawnLogged({"/usr/bin/python3", ORV_SOURCE_DIR "/tests/support/commit_cutter.py", "--host", host,
                      "--port", port, "--table", table},
                     dir_ / "relay.out");
  port_ = waitForPortLine(pid_, dir_ / "relay.out");
}

CommitCutter::~CommitCutter() {
  // With no child there is nothing to signal, and kill() takes 0 or -1 as many processes.
  if (pid_ <= 0) return;
  ::kill(static_cast<pid_t>(pid_), SIGTERM);
  waitGone(pid_, std::chrono::seconds(5));
}

}  // namespace orv::test
