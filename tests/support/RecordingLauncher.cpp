/*
 * Both entry points turn their call into a RecordedLaunch for next(), which picks the result and
 * stores the record under one lock, so launches() may be read while other threads launch.
 */
#include "support/RecordingLauncher.h"

namespace orv::test {

using platform::LaunchResult;
using platform::LaunchStatus;

void RecordingLauncher::queueResult(LaunchResult result) {
  std::lock_guard lock(mutex_);
  results_.push_back(std::move(result));
}

std::vector<RecordedLaunch> RecordingLauncher::launches() const {
  std::lock_guard lock(mutex_);
  return launches_;
}

LaunchResult RecordingLauncher::run(std::string_view program, const std::vector<std::string>& arguments,
                                    const platform::LaunchOptions& options) {
  return next({false, std::string(program), arguments, options.wait});
}

LaunchResult RecordingLauncher::openDocument(std::string_view target,
                                             const platform::LaunchOptions& options) {
  return next({true, std::string(target), {}, options.wait});
}

LaunchResult RecordingLauncher::next(RecordedLaunch launch) {
  std::lock_guard lock(mutex_);
  LaunchResult r;
  if (!results_.empty()) {
    // A queued result is returned as it stands, whatever launch.wait says. Without one, a call
    // that does not wait gets exit code -1, since no program has ended.
    r = results_.front();
    results_.pop_front();
  } else {
    r.status = launch.wait ? LaunchStatus::Finished : LaunchStatus::Started;
    r.exitCode = launch.wait ? 0 : -1;
  }
  launches_.push_back(std::move(launch));
  return r;
}

}  // namespace orv::test
