#pragma once
// A launcher that records what logic asked to start or open, and starts
// nothing. Constructing a LaunchRecorder installs one for the scope of a test.
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ProgramLauncher.h"

namespace orv::test {

struct RecordedLaunch {
  bool document = false;  // openDocument rather than run
  std::string program;    // or the document / address
  std::vector<std::string> arguments;
  bool wait = false;
};

class RecordingLauncher final : public platform::ProgramLauncher {
 public:
  // Results for the coming calls, in order; without one a call succeeds
  // (Finished with exit code 0 when waited for, else Started).
  void queueResult(platform::LaunchResult result);
  std::vector<RecordedLaunch> launches() const;

  platform::LaunchResult run(std::string_view program, const std::vector<std::string>& arguments,
                             const platform::LaunchOptions& options = {}) override;
  platform::LaunchResult openDocument(std::string_view documentOrAddress,
                                      const platform::LaunchOptions& options = {}) override;

 private:
  platform::LaunchResult next(RecordedLaunch launch);
  mutable std::mutex mutex_;
  std::deque<platform::LaunchResult> results_;
  std::vector<RecordedLaunch> launches_;
};

class LaunchRecorder {
 public:
  LaunchRecorder() : launcher_(std::make_shared<RecordingLauncher>()), scope_(launcher_) {}
  RecordingLauncher* operator->() const { return launcher_.get(); }
  RecordingLauncher& operator*() const { return *launcher_; }

 private:
  std::shared_ptr<RecordingLauncher> launcher_;
  platform::ScopedLauncher scope_;
};

}  // namespace orv::test
