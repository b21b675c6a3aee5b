#pragma once
// One run's hold of its send file, from before its first write until what
// the file is handed to is done with it: the run of another workstation (or
// process, or system user of a shared outbox) on the same file waits for
// it, so nothing another run writes falls between a record and its
// cut-back, removal or hand-over.
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/FileLock.h"

namespace orv::transfer {

// The hold is a lock on a companion file beside the send file
// (".<name>.lock"), made for the hold and removed with it, as the writers
// remove and make the send file itself. Every user of the outbox may open
// it, and it names its holder. One left by a run that was killed (also one
// another user's older program made only its owner may write) is taken
// over once nobody holds it.
class SendFileHold {
 public:
  // Waits at most `wait` while another run holds the file; the wait is
  // shown as the program's long waits are, naming the file (as the user
  // knows it: shownAs) and its holder.
  static SendFileHold take(const std::filesystem::path& file, std::chrono::milliseconds wait,
                           const std::string& shownAs);
  SendFileHold() = default;
  SendFileHold(SendFileHold&&) noexcept = default;
  SendFileHold& operator=(SendFileHold&& other) noexcept;
  SendFileHold(const SendFileHold&) = delete;
  SendFileHold& operator=(const SendFileHold&) = delete;
  ~SendFileHold();

  bool held() const { return lock_.locked(); }
  // Not held because another run still held it when the wait ended.
  bool busy() const { return busy_; }
  // Why it could not be had otherwise (errno), and what stood at the lock
  // file's name then.
  int error() const { return error_; }
  const platform::NameLook& found() const { return lock_.found(); }
  // The lock file as the user knows the send file (shownAs of take).
  static std::string shownLock(const std::string& shownAs);
  // Who held it when the wait ended, in the user's language ("anna on
  // ws-2 (process 4711)"); empty when the holder did not say.
  const std::string& holder() const { return holder_; }
  // Not held because another run kept the outbox's turn (stopped or hanging
  // while it made or removed a lock file there) to the end of the wait.
  bool turnHeld() const { return turnHeld_; }
  // Why a busy hold was not had, in the user's language, naming the send
  // file (shownAs) and its holder or the outbox whose turn was kept.
  std::string busyText(const std::string& shownAs) const;
  void release();

 private:
  void lookOnce();
  static std::string shownFolder(const std::string& shownAs);

  std::filesystem::path lockFile_;
  platform::FileLock lock_;
  std::string holder_;
  bool busy_ = false;
  bool turnHeld_ = false;
  int error_ = 0;
};

}  // namespace orv::transfer
