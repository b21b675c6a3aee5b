/*
 * Starts child processes, by spawning a program or by forking the test itself, and collects how
 * they end. A child can be reaped only once: after waitGone has returned true, or waitForPortLine
 * has set pid to -1, exitCodeOf has no status left to fetch.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace orv::test {

long spawnLogged(std::vector<std::string> args, const std::filesystem::path& out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Must follow the open: errors then share the file and its write position with the output, and
  // neither overwrites the other.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

bool waitGone(long pid, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    // Zero means still running. The pid means it has just ended, and -1 that there is no such
    // child; both count as gone.
    if (::waitpid(static_cast<pid_t>(pid), nullptr, WNOHANG) != 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

long forkRunning(const std::function<int()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Stays 99 if work throws. The child leaves through _exit, so it never returns into the test
    // runner or runs its exit handlers.
    int rc = 99;
    try {
      rc = work();
    } catch (...) {
    }
    ::_exit(rc);
  }
  return pid;
}

long forkRunningAs(unsigned uid, const std::function<int()>& work) {
  return forkRunning([uid, &work] {
    // The user id goes last, since without root the groups could no longer be changed.
    if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) return 9;
    ::umask(022);
    return work();
  });
}

int exitCodeOf(long pid) {
  int status = 0;
  // A failed fork gives -1, which waitpid would take as any child, hence the check first.
  const bool exited = pid > 0 && ::waitpid(static_cast<pid_t>(pid), &status, 0) == pid && WIFEXITED(status);
  return exited ? WEXITSTATUS(status) : -1;
}

std::vector<int> runWorkstations(int n, const std::function<int(int)>& work) {
  std::vector<long> started;
  for (int i = 0; i < n; ++i) started.push_back(forkRunning([&work, i] { return work(i); }));
  std::vector<int> codes;
  // Waiting starts only after all have been forked, so they run side by side.
  for (const long pid : started) codes.push_back(exitCodeOf(pid));
  return codes;
}

std::string waitForPortLine(long& pid, const std::filesystem::path& out, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (pid > 0 && std::chrono::steady_clock::now() < end) {
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    const std::string written = text.str();
    const std::size_t nl = written.find('\n');
    // Without the newline the number may be only half written, so the file is read again on the
    // next round.
    if (nl != std::string::npos && nl > 0 && std::isdigit(static_cast<unsigned char>(written[0])))
      return written.substr(0, nl);
    if (::waitpid(static_cast<pid_t>(pid), nullptr, WNOHANG) != 0) {
      pid = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return {};
}

void stopHere() {
  ::setpgid(0, 0);
  ::raise(SIGSTOP);
}

}  // namespace orv::test
