#pragma once
// Replacing a whole file so that a reader sees either the old or the new
// content, never a half-written one, and a crash leaves one of the two.
#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/FileLock.h"

namespace orv::platform {

// Writes bytes to a temporary file in the target's folder, flushes it to the
// disk, and renames it over the target (then flushes the folder). An existing
// target keeps its rights (keepRightsOf: permission bits, group, owner where
// this process may set it); a new one gets the usual ones (0666 less the
// umask). On failure the target is unchanged, the temporary file is
// removed and the error is returned; success returns an empty error_code.
//
// Callers that must not lose a concurrent writer's change hold a FileLock
// on the target around their read-modify-write.
//
// The temporary file is named ".NAME.tmp<pid>-<hex>" and locked by its
// writer while it writes, so that a later writer can tell a killed writer's
// leftover from a live one (removeLeftoverTemporaries).
// With ToTheFolder the file also takes the rights the folder gives its
// users (openToTheFolder: the next sender of an outbox, another user,
// replaces it in turn) before its name shows it.
enum class NewRights { Usual, ToTheFolder };
std::error_code writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                                    NewRights rights = NewRights::Usual);

// Whether the written file and the rename reach the disk before the write
// returns. A file that only guards against its writer's death needs no
// flush: the kernel keeps what a killed process wrote.
enum class DiskFlush { Flushed, Unflushed };

// The same for a file its writer keeps hold of after the rename: the
// written file stays open and locked (exclusive) in held, so others can tell
// its writer is alive. The descriptor, which the caller closes once held is
// let go, or -1 with error set (then target is not made). A file system
// without locks fails here.
int writeFileAtomicallyHeld(const std::filesystem::path& target, std::string_view bytes, FileLock& held,
                            std::error_code& error, DiskFlush flush = DiskFlush::Flushed);

// A file its writer keeps hold of (open and locked) for as long as it
// lives, under one name, put and withdrawn change after change, so that no
// change makes a new file. withdraw overwrites its first byte with kNone,
// and put writes its bytes from the second on and the first last: a reader
// takes a file that is empty or begins with kNone for none, and finds any
// other whole, also when its writer was killed midway. The file may run on
// past the last put's bytes (left from a longer one), so its bytes must
// tell where they end. A file no process holds locked is a dead writer's.
// Nothing is flushed to disk (DiskFlush::Unflushed). Belongs to the
// process that made it: a forked child makes its own and leaves its
// parent's locked.
class HeldFile {
 public:
  HeldFile() = default;
  ~HeldFile() { remove(); }
  HeldFile(HeldFile&& other) noexcept;
  HeldFile& operator=(HeldFile&& other) noexcept;
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  static constexpr char kNone = '\0';

  // bytes whole under target's name (the same target at every put; another
  // one makes a new file); false with error set, and then target holds
  // none. Bytes that are empty or begin with kNone are refused
  // (invalid_argument), the file left as it is.
  bool put(const std::filesystem::path& target, std::string_view bytes, std::error_code& error);
  // The file marked as none, kept for the next put.
  void withdraw();
  // The file gone from the disk and let go.
  void remove();
  // The file left under its name as it stands, and let go: what it shows is
  // then a dead writer's for every reader.
  void abandon() { letGo(); }
  // Holds the bytes of the last put.
  bool shown() const { return fd_ >= 0 && shown_; }
  int descriptor() const { return fd_; }

 private:
  void letGo();
  int fd_ = -1;
  FileLock lock_;
  std::string target_;
  pid_t owner_ = 0;
  bool shown_ = false;
};

// The name of the file a temporary of writeFileAtomically was made for
// ("TABLE.INI" of ".TABLE.INI.tmp4711-0a1b2c3d"), or nothing when the name
// is no such temporary. A crash leaves one behind with the file's content.
std::optional<std::string> atomicTemporaryOf(std::string_view fileName);

// Removes the temporary files that writers of target killed midway left:
// those no writer holds locked and that are some seconds older than target,
// which the caller has just written (so both times come from the file
// server's clock). A temporary file of another target, or one still locked,
// stays. Reads the whole folder, so it suits folders of settings, not of
// exported files.
void removeLeftoverTemporaries(const std::filesystem::path& target);
// The same for the temporaries made for a file named base in the folder of
// fresh, a file the caller has just written there.
void removeLeftoverTemporaries(const std::filesystem::path& fresh, std::string_view base);

// A new empty file in folder, named and locked as writeFileAtomically names
// and locks its temporary file for a file named base: other writers then
// tell it from a killed writer's leftover while held stays locked. The
// descriptor (open for writing), or -1 with errno; name gets the full path.
int createLockedTemporary(const std::filesystem::path& folder, const std::string& base, std::string& name,
                          FileLock& held);

// Removes the regular files of folder whose names isLeftover accepts, that
// were last changed before changedBefore (when given, in seconds since the
// epoch) and that no process holds locked. Whoever makes such files must
// hold them locked while they are in use, or the caller must know otherwise
// that none is (holding a lock that every maker takes).
void removeLeftovers(const std::filesystem::path& folder,
                     const std::function<bool(std::string_view)>& isLeftover,
                     std::optional<std::time_t> changedBefore = std::nullopt);

}  // namespace orv::platform
