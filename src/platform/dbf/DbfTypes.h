#pragma once
// Shared types of the dBase table engine: field descriptions, results of
// operations that may meet another program's lock, open options, and the
// program-wide setting that hides records marked deleted.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace orv::platform::dbf {

// One field of a table, as its descriptor states it. Names are upper case.
struct FieldInfo {
  std::string name;
  char type = 'C';  // C, N, D, L, M
  int length = 0;
  int decimals = 0;
};

// Result of an operation that can meet another holder: Busy is a sharing
// or lock conflict the caller may retry; Refused, an index of the table
// that cannot take the change as it is (another program rebuilt it with
// another key or in another form, is rebuilding it, or it is damaged), or
// a table or memo file another program replaced or rewrote with another
// layout since it was opened, which no retry mends; Failed is anything else.
// The work area's or the call's error text says which.
enum class DbfStatus { Ok, Busy, NotFound, Failed, Refused };

struct OpenOptions {
  bool exclusive = false;
  bool readOnly = false;
  int codePage = 0;  // code page of the table's text; 0: the active OEM page
};

// Records marked deleted are hidden from top, bottom, skip and seek while
// this is on. Program-wide; start-up switches it on.
void setHideDeleted(bool on);
bool hideDeleted();

// How long an index file found emptied or cut short is waited for before it
// is called so (another engine's INDEX ON empties it just before it takes
// the lock): one second. Program-wide; a caller that makes such files on
// purpose (the fuzz target) sets 0.
void setEmptiedWait(std::chrono::milliseconds wait);
std::chrono::milliseconds emptiedWait();

// How long this thread waits for an index lock another user holds: the
// engine's ten seconds (another dBase program holds its own for one write),
// or only until the deadline of a LockDeadline the thread set over its
// work, for a caller that must answer its user within a wait of its own.
// A wait that ran out under it is noted, so that caller can say another
// workstation stood in the way. The earliest of nested deadlines counts.
class LockDeadline {
 public:
  explicit LockDeadline(std::chrono::milliseconds within);
  ~LockDeadline();
  LockDeadline(const LockDeadline&) = delete;
  LockDeadline& operator=(const LockDeadline&) = delete;
  // A lock wait of this thread ran out since this deadline was set, and
  // the file of the first such lock (so the user can be told which).
  bool metHeldLock() const { return metHeldLock_; }
  const std::filesystem::path& heldFile() const { return heldFile_; }
  // The wait for one lock: usual, cut to what is left of the thread's deadline.
  static std::chrono::milliseconds wait(std::chrono::milliseconds usual);
  // Whether a deadline stands on this thread, and whether it has passed.
  static bool standing();
  static bool passed();
  // The engine's note of a lock wait on file that ran out.
  static void noteHeldLock(const std::filesystem::path& file = {});

 private:
  std::chrono::steady_clock::time_point until_;
  LockDeadline* outer_ = nullptr;
  bool metHeldLock_ = false;
  std::filesystem::path heldFile_;
};

// A wait for an index lock that another user holds, reported while it
// lasts so that the GUI can say what is waited for and keep its windows
// painted. The hook is called on the waiting thread, about every 50 ms
// with the time waited and the wait's limit, and once more with ended set.
struct IndexLockWait {
  std::filesystem::path file;
  std::chrono::milliseconds elapsed{0};
  std::chrono::milliseconds limit{0};
  bool ended = false;
  // What the holder is at (indexHolder), asked once as the wait begins.
  std::string holder;
};
using IndexLockWaitHook = std::function<void(const IndexLockWait&)>;
// For the rest of the run; nullptr waits without reports.
void installIndexLockWaitHook(IndexLockWaitHook hook);

// What the user of another process who holds an index file is at, as a
// layer above the engine knows it (the orders another workstation is
// storing in the index's folder); empty where none can say.
using IndexHolderNames = std::function<std::string(const std::filesystem::path& index)>;
// For the rest of the run; nullptr names nobody.
void installIndexHolderNames(IndexHolderNames names);
std::string indexHolder(const std::filesystem::path& index);

// Creates an empty table (and an empty memo file when a field is a memo),
// replacing nothing: an existing file is an error. Field names longer than
// ten characters, unknown types or impossible lengths are refused.
bool createTable(const std::filesystem::path& dbf, const std::vector<FieldInfo>& fields, std::string* error);

// Whether a work area of another process has the table open: the lock
// every open takes stands. While this process has it open too, only the
// processes of this machine are seen. False when the file cannot be opened.
bool openElsewhere(const std::filesystem::path& dbf);

}  // namespace orv::platform::dbf
