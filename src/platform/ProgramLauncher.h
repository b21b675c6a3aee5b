#pragma once
// Outside programs and documents, started by name.
//
// The program names the programs it starts as the Windows installation
// knows them ("Tavrosse.exe", "TeamViewerQS.exe", "WHOLESALE\GROSSMERE.EXE");
// a mapping (fed from the settings) turns such a name into a local command.
// Programs are started directly with an argument list, never through a
// command shell, so no argument is ever parsed, expanded or split again.
// Documents and web addresses go to the desktop's handler (xdg-open).
//
// Logic asks currentLauncher(); tests install a recorder in its place.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::platform {

enum class LaunchStatus {
  Started,       // running on its own (not waited for)
  Finished,      // waited for; see exitCode
  NotInstalled,  // the program (or the desktop handler) is not there
  NotFound,      // the document to open is not there
  Refused,       // an address of a kind that is not opened (only web, mail, ftp and file addresses are)
  Failed,        // it could not be started, or ended by a signal
};

struct LaunchResult {
  LaunchStatus status = LaunchStatus::Failed;
  int exitCode = -1;       // Finished: the program's exit code; ended by signal n: 128 + n
  int processId = 0;       // Started or Finished
  std::string error;       // one line for the log and the user when not ok()
  bool timedOut = false;   // a bounded wait ran out and the program was stopped
  bool cancelled = false;  // the cancel flag stopped the program
  // Stopped (timedOut or cancelled): its process group did not end within
  // the grace after it was asked to and was killed; exitCode is -1 when the
  // program itself could not even be reaped then.
  bool forced = false;
  bool ok() const { return status == LaunchStatus::Started || status == LaunchStatus::Finished; }
};

struct LaunchOptions {
  bool wait = false;                      // wait for the end and report the exit code
  std::filesystem::path workingFolder{};  // empty: the program's own
  // With wait: a bound for the wait (zero: none) and a flag or a question
  // that end it early; the program is then stopped and the result is
  // Failed. A waited program leads a process group of its own and carries a
  // mark in its environment (ORV_STARTED_BY, new for each launch) that what
  // it starts inherits: stopping asks the group, every descendant and every
  // marked process to end (SIGTERM) and kills what is left after the grace
  // (SIGKILL), so that nothing it started goes on after the wait, also a
  // process that left the group (setsid) and its parent. Out of reach is
  // only one that left the group, whose parent chain to the program has
  // ended and that was started with the mark changed or removed.
  std::chrono::milliseconds timeout{0};
  const std::atomic<bool>* cancel = nullptr;
  std::function<bool()> cancelled{};      // asked between looks, as the flag is read
  std::chrono::milliseconds grace{2000};  // from the ask to end to the kill
  // Without wait: the end notice, called once on a thread of its own with
  // the exit code (128 + n after signal n) when the program ends.
  std::function<void(int exitCode)> onEnd{};
};

class ProgramLauncher {
 public:
  virtual ~ProgramLauncher() = default;
  // program: a mapped name, a program path ("WHOLESALE\GROSSMERE.EXE",
  // resolved as hostPath does), or a bare name: a file of the program folder
  // or a command on the search path (its absolute folders), never one of
  // the working folder.
  virtual LaunchResult run(std::string_view program, const std::vector<std::string>& arguments,
                           const LaunchOptions& options = {}) = 0;
  // A document (program path) or an address ("https://...", "mailto:...").
  virtual LaunchResult openDocument(std::string_view documentOrAddress,
                                    const LaunchOptions& options = {}) = 0;
  // Ends a program that run started without wait and that has not ended
  // (its end notice not yet called): asks it to end, or with force makes it,
  // with whatever it started in turn.
  virtual void stop(int processId, bool force) {
    (void)processId;
    (void)force;
  }
};

// Starts real processes (posix_spawn).
class SystemLauncher final : public ProgramLauncher {
 public:
  LaunchResult run(std::string_view program, const std::vector<std::string>& arguments,
                   const LaunchOptions& options = {}) override;
  LaunchResult openDocument(std::string_view documentOrAddress, const LaunchOptions& options = {}) override;
  void stop(int processId, bool force) override;
};

// The mapping from the program's names to local commands: the command's
// words (program first, then fixed arguments, which go before the caller's).
// Names match without regard to case and to "\" versus "/".
void mapProgram(std::string_view programName, std::vector<std::string> command);
void clearProgramMappings();
// The mapped command, or empty.
std::vector<std::string> mappedProgram(std::string_view programName);

// The desktop's handler for documents and addresses; {"xdg-open"} unless set.
void setDesktopOpener(std::vector<std::string> command);

// The words of a command written in a setting: separated by blanks, a
// double-quoted stretch is one word (quotes removed). Nothing else is
// special: no variables, no wildcards, no escapes.
std::vector<std::string> splitCommandWords(std::string_view command);

// The launcher in use (a SystemLauncher until another is installed).
std::shared_ptr<ProgramLauncher> currentLauncher();
void installLauncher(std::shared_ptr<ProgramLauncher> launcher);  // nullptr: the system launcher

class ScopedLauncher {
 public:
  explicit ScopedLauncher(std::shared_ptr<ProgramLauncher> launcher);
  ~ScopedLauncher();
  ScopedLauncher(const ScopedLauncher&) = delete;
  ScopedLauncher& operator=(const ScopedLauncher&) = delete;

 private:
  std::shared_ptr<ProgramLauncher> saved_;
};

}  // namespace orv::platform
