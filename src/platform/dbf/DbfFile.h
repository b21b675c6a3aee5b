#pragma once
// The DBF file itself: header and field descriptors, records by number,
// the record count, and the lock bytes other programs honour. Used by the
// work area; knows nothing of indexes, memo text or code pages.
//
// Locks follow the Clipper DBFNTX scheme so that programs using it see
// ours: a record lock is one byte at 1,000,000,000 + record number, the
// file lock covers the 1,000,000,000 bytes from 1,000,000,001 (so it
// conflicts with every record lock, but not with the append lock), and the
// append (header) lock is the byte at 1,000,000,000 itself. DOS share modes
// have no Linux counterpart: other engines take a BSD flock() on the whole
// DBF, DBT and NTX files (shared or exclusive), which never meets a byte
// lock, so we take that too, beside a read (shared use) or write
// (exclusive use) lock on the byte at 0x7FFFFFFF for our own processes.
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileLock.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/dbf/FileWriter.h"

namespace orv::platform::dbf {

constexpr off_t kLockBase = 1000000000;
constexpr off_t kFileLockStart = kLockBase + 1;
constexpr off_t kFileLockLength = 1000000000;
constexpr off_t kShareLockOffset = 0x7FFFFFFF;

// Full read at an offset, riding out short transfers and EINTR.
bool preadAll(int fd, char* buffer, size_t length, off_t at);

struct DbfLayout {
  uint8_t version = 0x03;
  uint32_t count = 0;
  uint16_t headerLength = 0;
  uint16_t recordLength = 0;
  std::vector<FieldInfo> fields;
  std::vector<int> offsets;  // of each field inside a record (the deleted flag is byte 0)
  bool hasMemo() const;
};

// Reads the header from its bytes; the text says why it is not a table.
bool parseDbfHeader(std::string_view bytes, DbfLayout* layout, std::string* error);
// Header bytes for a new table (terminator 0x0D, no padding byte).
std::string makeDbfHeader(const std::vector<FieldInfo>& fields, uint8_t version, uint32_t count);
// Checks a field list for a new table.
bool validFields(const std::vector<FieldInfo>& fields, std::string* error);

// A table, memo or index file opened once and judged by what was opened,
// never by its name looked at before: one never waits at a FIFO or a
// device (refused, ENXIO), and in a folder other users may write one never
// opens a link (ELOOP) or a second name of some other file (EMLINK). Its
// path is walked as platform::openWalked does, so a folder of it another
// user swapped for a link is refused as a link too (ELOOP). A blocking
// descriptor, or -1 with errno set.
int openTableFile(const std::filesystem::path& file, int flags);
// Why such an open of file failed, in the engine's words; a file this user
// may not open in a folder it may write is named with its rights.
std::string openErrorText(int error, const std::filesystem::path& file = {});

// Which file an open descriptor is, as its fstat tells.
struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
  static FileId of(const struct stat& st) { return {st.st_dev, st.st_ino}; }
  bool operator==(const FileId&) const = default;
};

// A look at an open file's name (and a table's header) that found it as
// opened stands for a moment after: the steps of one change (a record's
// lock, its write, the next lock) look once, not at each step. Another
// program's rename within that moment is met as one just after the look
// would be, by the next look. Where the file's calls are slow (a share
// over the network), the steps of one change are as far apart: the moment
// is as many looks long, the quickest of the last eight looks taken as a
// look's time, so calls held up now and then (a busy machine) do not
// lengthen it.
class LookMoment {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::microseconds kStands{250};
  static constexpr int kLooks = 64;
  static constexpr std::chrono::milliseconds kLongest{20};
  bool stands() const { return taken_ && Clock::now() - at_ < lasts_; }
  // began: when the look's calls started.
  void taken(Clock::time_point began) {
    at_ = Clock::now();
    taken_ = true;
    took_[next_] = at_ - began;
    next_ = (next_ + 1) % took_.size();
    const Clock::duration quickest = *std::min_element(took_.begin(), took_.end());
    lasts_ = std::clamp<Clock::duration>(quickest * kLooks, kStands, kLongest);
  }
  void clear() { taken_ = false; }

 private:
  Clock::time_point at_{};
  Clock::duration lasts_ = kStands;
  std::array<Clock::duration, 8> took_{};  // none yet: the moment is kStands
  std::size_t next_ = 0;
  bool taken_ = false;
};

// Whether an open file still stands at its name: not deleted, and no other
// file renamed over it. -1 with errno when the open file cannot be looked at.
int stillAtName(int fd, const std::filesystem::path& file);
// The same for the file known by its id, in one look at the name.
bool stillAtName(const FileId& opened, const std::filesystem::path& file);

// The engine's words for a file another program replaced or rewrote
// under an open table (DbfFile::recheck, DbtFile::recheck), or an index
// it rebuilt by another definition, read back: that file's name and
// whether it is an index. False for other words.
inline constexpr std::string_view kChangedSinceOpened = " by another program since it was opened";
inline constexpr std::string_view kRebuiltByAnother = " was rebuilt by another user with ";
bool changedUnderFile(std::string_view engineWhy, std::string* file, bool* index);

class DbfFile {
 public:
  // Opens and parses; refuses a file whose record count the file's size
  // cannot hold. write: opened for writing.
  static std::unique_ptr<DbfFile> open(const std::filesystem::path& file, bool write, std::string* error);
  ~DbfFile();

  int fd() const { return fd_; }
  bool writable() const { return writable_; }
  const DbfLayout& layout() const { return layout_; }
  uint32_t count() const { return layout_.count; }

  // Another process may have appended: reads the count from the header.
  bool rereadCount(std::string* error);
  // At a lock step: the file at the table's name is still the one opened,
  // and its header lays out the records as then (another program that
  // heeds no lock may have renamed another file in or rewritten this one);
  // the count is read as rereadCount reads it (with count false, not
  // where a look stands). False with the engine's words naming the table,
  // and changedUnder() from then on.
  bool recheck(std::string* error, bool count = true);
  // The next recheck looks at the disk even where a look stands.
  void lookAgain() { looked_.clear(); }
  bool changedUnder() const { return !changedWhy_.empty(); }
  bool readRecord(uint32_t recno, char* buffer, std::string* error) const;
  // Records first .. first + count - 1 in one read.
  bool readRecords(uint32_t first, uint32_t count, char* buffer, std::string* error) const;
  bool writeRecord(uint32_t recno, const char* buffer, std::string* error);
  // Writes the record behind the last one with the end-of-file mark, then
  // the new count: a kill in between leaves the count (and so the table)
  // as it was.
  bool appendRecord(const char* buffer, uint32_t* recno, std::string* error);
  // The same for count records one after the other in buffer; *first gets
  // the first one's number.
  bool appendRecords(const char* buffer, uint32_t count, uint32_t* first, std::string* error);
  // Sets a smaller count and cuts the file behind it (zap).
  bool truncateTo(uint32_t count, std::string* error);
  bool sync();
  // Replaces the descriptor after the file was replaced by a rename (pack).
  void adopt(int fd, const DbfLayout& layout);
  // Tests: writes fail as the plan says (null: never).
  void setWriteFaults(std::shared_ptr<WriteFaults> faults) { faults_ = std::move(faults); }

 private:
  DbfFile() = default;
  bool writeCount(uint32_t count, std::string* error);
  bool takeCount(uint32_t count, std::string* error);
  // asOpened, the look's moment kept when true (began: when the look started).
  bool looked(bool asOpened, LookMoment::Clock::time_point began);
  int fd_ = -1;
  std::string changedWhy_;  // what recheck() found, words it repeats
  bool writable_ = false;
  std::filesystem::path path_;
  FileId id_;
  std::string head_;  // the header's bytes as last laid out
  LookMoment looked_;
  DbfLayout layout_;
  std::shared_ptr<WriteFaults> faults_;
};

}  // namespace orv::platform::dbf
