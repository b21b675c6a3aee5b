#pragma once
// The formats a send file can have (FILEFORMAT of the interface section),
// each a typed writer of one order, found by the format's name.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/FileLock.h"

namespace orv::order {
class Order_Header;
}

namespace orv::transfer {

// One order of a run as its writer sees it.
struct SendFileCall {
  std::string fileName;
  std::string section;     // the interface section ("ORDER", "ORDER_2" ...)
  std::string version;     // the program's version, for the EDIFACT header
  std::string password;    // the recipient's, for the EDIFACT header; never logged
  bool first = false;      // the run's first order: a new interchange
  bool last = false;       // the run's last order: the interchange is closed
  bool started = false;    // an earlier order of the run is in the file already
  double counter = 0;      // messages so far; each EDIFACT message raises it
  bool checkOnly = false;  // only whether the order can go: nothing is written, nothing counted
};

struct SendFileWritten {
  bool written = false;
  std::string text;     // what the order added to the file
  std::string note;     // for the send log: what the receiver will make of it otherwise than asked
  std::string refusal;  // a value the format cannot hold (field and value): the order is not written
  std::string warning;  // for the user, in the user's language: what of the order the file could not carry
};

using SendFileWriter = std::function<SendFileWritten(order::Order_Header&, SendFileCall&)>;

// The writer of a format; an empty function for a name that is no format.
SendFileWriter sendFileWriter(std::string_view format);

// Ends the run's file when its last order could not be written after
// others were (an EDIFACT interchange gets its closing segment); written
// false when the file did not take it. A format without an end writes
// nothing and is whole.
SendFileWritten closeSendFile(std::string_view format, const SendFileCall& call);

// How a format's sent file is archived: the kind that names its archive
// ("EDI", "VCA" ...), and whether each order replaces the file, so that
// each order's file is archived and not only the run's last one.
struct SendFileArchive {
  std::string_view kind;
  bool eachOrder = false;
};
SendFileArchive sendFileArchive(std::string_view format);

// One run's hold of its send file, from before its first write to after
// its last: the run of another workstation (or process) on the same file
// waits for it, so nothing another run writes falls between a record and
// its cut-back or removal. It is a lock on a companion file beside the send
// file (".<name>.lock"), made for the hold and removed with it, as the
// writers remove and make the send file itself.
class SendFileHold {
 public:
  // Waits at most `wait` while another run holds the file.
  static SendFileHold take(const std::filesystem::path& file, std::chrono::milliseconds wait);
  SendFileHold() = default;
  SendFileHold(SendFileHold&&) noexcept = default;
  SendFileHold& operator=(SendFileHold&& other) noexcept;
  ~SendFileHold();

  bool held() const { return lock_.locked(); }
  // Not held because another run still held it when the wait ended.
  bool busy() const { return lock_.status() == platform::LockStatus::TimedOut; }
  int error() const { return lock_.error(); }

 private:
  void release();

  std::filesystem::path lockFile_;
  platform::FileLock lock_;
};

// Puts another writer in a format's place (a test's writer that records
// the calls); returns the one it replaced.
SendFileWriter replaceSendFileWriter(std::string_view format, SendFileWriter writer);

}  // namespace orv::transfer
