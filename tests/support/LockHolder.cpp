/*
 * Forks children that hold a lock while the test goes on in the parent. A LockHolder child reports
 * through the ready pipe whether it got the lock, then blocks on the hold pipe until the parent
 * closes its end. A StoppedTurn child needs no pipe, as its being stopped is the sign that it has
 * the lock.
 */
#include "support/LockHolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace orv::test {

LockHolder::LockHolder(const std::filesystem::path& file, platform::LockMode mode,
                       platform::LockRange range) {
  start(file, mode, range, Kind::ByteRange);
}

LockHolder::LockHolder(const std::filesystem::path& file, platform::LockMode mode, Kind kind) {
  start(file, mode, {}, kind);
}

void LockHolder::start(const std::filesystem::path& file, platform::LockMode mode, platform::LockRange range,
                       Kind kind) {
  int ready[2], hold[2];
  if (pipe(ready) != 0) return;
  if (pipe(hold) != 0) {
    close(ready[0]);
    close(ready[1]);
    return;
  }
  pid_t pid = fork();
  if (pid == 0) {
    // Keep no other holder's pipe open, or its release would not reach it.
    for (int fd = 3; fd < 1024; ++fd)
      if (fd != ready[1] && fd != hold[0]) close(fd);
    bool locked = false;
    // Declared outside the branch so that the lock lives until the child exits.
    platform::FileLock lock;
    if (kind == Kind::WholeFile) {
      // The flock lasts as long as this descriptor, which stays open until the child exits.
      int fd = open(file.c_str(), O_RDWR | O_CLOEXEC);
      locked = fd >= 0 && flock(fd, mode == platform::LockMode::Shared ? LOCK_SH : LOCK_EX) == 0;
    } else {
      lock = platform::FileLock::lock(file, mode, platform::FileLock::kWaitForever, range);
      locked = lock.locked();
    }
    char ok = locked ? '1' : '0';
    if (write(ready[1], &ok, 1) != 1) _exit(2);
    char c;
    // read returns 0 once the write end is closed, by release() or by the parent's own end.
    while (read(hold[0], &c, 1) > 0) {
    }
    _exit(0);
  }
  // With the parent's copy closed, the read below ends even if the child exits without an answer.
  close(ready[1]);
  close(hold[0]);
  char ok = '0';
  bool started = pid > 0 && read(ready[0], &ok, 1) == 1 && ok == '1';
  close(ready[0]);
  pid_ = pid;
  releaseFd_ = hold[1];
  if (!started) release();
}

LockHolder::~LockHolder() { release(); }

void LockHolder::release() {
  // Closing has to come before waitpid, or both processes would wait for each other.
  if (releaseFd_ >= 0) close(releaseFd_);
  releaseFd_ = -1;
  if (pid_ > 0) {
    int status;
    waitpid(pid_, &status, 0);
  }
  pid_ = -1;
}

StoppedTurn::StoppedTurn(const std::filesystem::path& folder) {
  const pid_t pid = fork();
  if (pid < 0) return;
  if (pid == 0) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 && flock(fd, LOCK_EX) == 0) raise(SIGSTOP);
    _exit(1);
  }
  int status = 0;
  // WUNTRACED makes waitpid return for a stopped child too; one that got no lock has exited
  // instead.
  if (waitpid(pid, &status, WUNTRACED) == pid && WIFSTOPPED(status)) {
    pid_ = pid;
  } else {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
}

StoppedTurn::~StoppedTurn() { end(); }

void StoppedTurn::end() {
  if (pid_ > 0) {
    // SIGKILL also ends a stopped process, where SIGTERM would wait until it is continued.
    kill(pid_, SIGKILL);
    int status;
    waitpid(pid_, &status, 0);
  }
  pid_ = -1;
}

}  // namespace orv::test
