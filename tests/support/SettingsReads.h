#pragma once
// What an operation reads of its settings: each look at a settings file on
// disk, recorded while a SettingsLooks lives; and a change made by another
// process, as another workstation makes it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "config/ProfileString.h"

namespace orv::test {

// Counts the looks at each settings file (by its file name) while it lives.
class SettingsLooks {
 public:
  SettingsLooks() {
    counts().clear();
    config::setSettingsLookHook(
        [](const std::filesystem::path& host) { ++counts()[host.filename().string()]; });
  }
  ~SettingsLooks() { config::setSettingsLookHook(nullptr); }
  SettingsLooks(const SettingsLooks&) = delete;
  SettingsLooks& operator=(const SettingsLooks&) = delete;

  // The looks since the last take, by file; the count starts again.
  std::map<std::string, int> take() {
    std::map<std::string, int> out;
    out.swap(counts());
    return out;
  }

 private:
  static std::map<std::string, int>& counts() {
    static std::map<std::string, int> c;
    return c;
  }
};

// Runs work in a process of its own, as another workstation would.
inline void inOtherProcess(const std::function<bool()>& work) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) _exit(work() ? 0 : 1);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace orv::test
