#pragma once
// One running copy of the program per title and data folder. The first copy
// holds an exclusive lock on a lock file and listens on a local socket; a
// second copy finds the lock taken and asks the first, over the socket, to
// raise its window (the first copy walks its top-level windows with the
// CHECKWINDOW rules).
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/FileLock.h"

namespace orv::util {

class SingleInstance {
 public:
  // dataFolder: the folder the copy works in (its working folder).
  SingleInstance(std::string title, const std::filesystem::path& dataFolder);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this is the first copy: the lock is taken and the listener runs.
  bool claim();
  // For a second copy: asks the running copy to raise its window; true when
  // it answered that a window matched.
  bool askRunningCopyToRaise() const;

  const std::string& key() const { return key_; }

 private:
  void listen();

  std::string title_;
  std::string key_;
  std::filesystem::path lockPath_;
  platform::FileLock lock_;
  int listenFd_ = -1;
  std::atomic<bool> stop_{false};
  std::thread listener_;
};

}  // namespace orv::util
