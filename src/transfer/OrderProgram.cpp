#include "transfer/OrderProgram.h"

#include <chrono>
#include <filesystem>

#include "config/LanguageText.h"
#include "platform/Number.h"
#include "platform/ProgramLauncher.h"
#include "platform/StatusWindow.h"
#include "platform/Text.h"

namespace orv::transfer {
namespace {

std::string number(double n) { return platform::allTrim(platform::numberToText(n)); }

// How a program that was stopped took it.
std::string howItEnded(const platform::LaunchResult& r) {
  if (r.forced) return config::text(12449);
  if (r.exitCode > 128) return config::text(12448);  // the signal that asked it
  return config::text(12447, {std::to_string(r.exitCode)});
}

std::string whatHappened(const platform::LaunchResult& r, const std::string& program, double seconds) {
  using platform::LaunchStatus;
  if (r.timedOut) return config::text(12445, {program, number(seconds)}) + "; " + howItEnded(r);
  if (r.cancelled) return config::text(12446, {program}) + "; " + howItEnded(r);
  if (r.status == LaunchStatus::NotInstalled) return config::text(12441, {program});
  if (r.status == LaunchStatus::Finished) return config::text(12443, {program, std::to_string(r.exitCode)});
  if (r.exitCode > 128) return config::text(12444, {program, std::to_string(r.exitCode - 128)});
  return config::text(12442, {program, r.error});
}

}  // namespace

OrderProgramRun runOrderProgram(const std::string& program, const std::vector<std::string>& arguments,
                                double seconds, const std::atomic<bool>* cancel) {
  platform::LaunchOptions options;
  options.wait = true;
  options.timeout = std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
  options.cancel = cancel;
  platform::LaunchResult r;
  platform::waitResponsively(
      config::text(12440, {std::filesystem::path(program).filename().string(), number(seconds)}),
      [&](const std::function<bool()>& cancelled) {
        options.cancelled = cancelled;
        r = platform::currentLauncher()->run(program, arguments, options);
        return r.ok();
      });
  OrderProgramRun run;
  run.ok = r.status == platform::LaunchStatus::Finished && r.exitCode == 0;
  if (run.ok) return run;
  // A program stopped before it was done may have passed orders on all the
  // same, even one that then ended with code 0: they stay unsent, and the
  // user learns that they may have arrived.
  const bool stopped = r.timedOut || r.cancelled;
  const std::string name = std::filesystem::path(program).filename().string();
  run.failure = whatHappened(r, name, seconds) + ". " + config::text(stopped ? 12450 : 12451);
  return run;
}

}  // namespace orv::transfer
