#include "tables/OldValuesJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "config/LanguageText.h"
#include "data/dbf/DbfUserText.h"
#include "platform/AtomicWrite.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/dbf/DbfTypes.h"
#include "tables/DbfTables.h"

namespace orv::tables {
namespace fs = std::filesystem;
using data::DBF_Table;
using data::RecordPtr;
using data::RecordValue;

namespace {

constexpr std::string_view kMagic = "ORVJOURNAL1";
constexpr std::string_view kEnd = "END";
constexpr const char* kFolder = "JOURNAL";
constexpr std::string_view kSuffix = ".JNL";
constexpr std::time_t kLeftoverSeconds = 60;

fs::path folderOf(const DBF_Table& head) {
  // Asked at every store and read of an order: named once per folder.
  thread_local std::string named;
  thread_local fs::path folder;
  if (folder.empty() || head.cPath != named) {
    const fs::path base = platform::hostPath(head.cPath);
    folder = (base.empty() ? fs::path(".") : base) / kFolder;
    named = head.cPath;
  }
  return folder;
}

// The journals this process holds: a later store of its own (nested in a
// larger one) must not wait for them.
std::mutex& ownMutex() {
  static std::mutex m;
  return m;
}
std::set<std::pair<dev_t, ino_t>>& own() {
  static std::set<std::pair<dev_t, ino_t>> files;
  return files;
}
bool isOwn(const struct stat& st) {
  const std::lock_guard guard(ownMutex());
  return own().count({st.st_dev, st.st_ino}) > 0;
}
std::pair<dev_t, ino_t> idOf(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 ? std::pair{st.st_dev, st.st_ino} : std::pair<dev_t, ino_t>{};
}

// The files of changes this process ended, kept for its next ones (a new
// file per change costs the file system more than the change itself).
struct Spare {
  std::string folder;
  std::string name;
  platform::HeldFile file;
  pid_t owner = 0;  // a forked child takes names of its own
};
constexpr std::size_t kSpares = 4;
std::vector<Spare>& spares() {
  static std::vector<Spare> kept;
  return kept;
}

// Whether the folder holds a journal to take back is asked at every load,
// and a listing costs more than the load's own reads. So every writer adds
// a byte to the marker file before its journal goes up (under a shared
// lock), and a listing that found no other process's journal is
// remembered with the marker as it was (taken under an exclusive lock, so
// no journal went up meanwhile): while the marker stays so, no journal
// went up since, and a journal whose writer dies is always one that went
// up. A writer's own byte leaves its memory standing when no other came
// between.
constexpr const char* kMarker = "CHANGES";

struct MarkerState {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = -1;
  struct timespec changed {};
  bool operator==(const MarkerState& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};
MarkerState stateOf(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim}; }

std::mutex& quietMutex() {
  static std::mutex m;
  return m;
}
// Per folder, the marker as it was at its last listing without a journal.
std::vector<std::pair<std::string, MarkerState>>& quiet() {
  static std::vector<std::pair<std::string, MarkerState>> folders;
  return folders;
}
std::optional<MarkerState> quietState(const std::string& folder) {
  const std::lock_guard guard(quietMutex());
  for (const auto& [f, state] : quiet())
    if (f == folder) return state;
  return std::nullopt;
}
void rememberQuiet(const std::string& folder, std::optional<MarkerState> state) {
  const std::lock_guard guard(quietMutex());
  auto& folders = quiet();
  for (auto it = folders.begin(); it != folders.end(); ++it)
    if (it->first == folder) {
      if (state)
        it->second = *state;
      else
        folders.erase(it);
      return;
    }
  if (state) folders.emplace_back(folder, *state);
}

// The marker of the last folder this thread changed in, kept open. A
// forked child opens its own: a lock through its parent's descriptor would
// be the parent's.
struct OpenMarker {
  std::string folder;
  int fd = -1;
  pid_t owner = 0;
  ~OpenMarker() { drop(); }
  void drop() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  int of(const fs::path& at) {
    if (fd >= 0 && (owner != ::getpid() || folder != at.native())) drop();
    if (fd < 0) {
      fd = platform::openWalkedFd(at / kMarker, O_RDWR | O_APPEND | O_CREAT, 0666);
      folder = at.native();
      owner = ::getpid();
    }
    return fd;
  }
};

// Besides its byte, a writer holds a byte of the marker for its order far
// past its end: a load of another order waits for no writer between its
// byte and its journal, only for those of its own order. The bytes before
// kOrderBytes stand for all writers; byte kEarlierByte among them only for
// those of earlier versions, which hold all of them. An order number of
// digits alone has the byte of its value from kNumberBytes on; any other
// one the byte of its 64-bit FNV-1a hash past those, the same on every
// workstation.
constexpr off_t kEarlierByte = 0;
constexpr off_t kOrderBytes = off_t{1} << 40;
constexpr std::uint32_t kOrderSlots = 1u << 16;
constexpr off_t kNumberBytes = kOrderBytes + kOrderSlots;
constexpr int kNumberDigits = 10;  // as wide as ORDNUMB
constexpr off_t kHashedBytes = kNumberBytes + 10'000'000'000;
constexpr std::uint64_t kHashedSlots = std::uint64_t{1} << 61;
platform::LockRange orderByte(const std::string& ordNumb) {
  const std::string number = platform::allTrim(ordNumb);
  if (!number.empty() && number.size() <= static_cast<std::size_t>(kNumberDigits) &&
      number.find_first_not_of("0123456789") == std::string::npos)
    return {kNumberBytes + static_cast<off_t>(std::stoll(number)), 1};
  std::uint64_t h = 14695981039346656037u;
  for (const char c : number) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211u;
  return {kHashedBytes + static_cast<off_t>(h % kHashedSlots), 1};
}
// The byte earlier versions of the program hold and lock for the order
// (FNV-1a of the number modulo kOrderSlots, which orders share): a writer
// holds it too, so that their loads wait for it, and a load waits for
// their writers on it.
platform::LockRange sharedOrderSlot(const std::string& ordNumb) {
  std::uint32_t h = 2166136261u;
  for (const char c : platform::allTrim(ordNumb)) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return {kOrderBytes + static_cast<off_t>(h % kOrderSlots), 1};
}

std::function<void(std::string_view)>& stepProbe() {
  static std::function<void(std::string_view)> probe;
  return probe;
}

// The marker's byte of a journal of ordNumb about to go up, held (shared,
// with the order's byte) in locks until it is up; false when it cannot be
// added (*held: another workstation kept it locked past the wait).
bool markChange(const fs::path& folder, const std::string& ordNumb, platform::FileLock& lock,
                platform::FileLock& orderLock, platform::FileLock& slotLock, bool* held) {
  thread_local OpenMarker marker;
  struct stat before {
  }, after{};
  *held = false;
  const int fd = marker.of(folder);
  if (fd < 0) return false;
  // A listing holds it for moments only; one that hangs (its workstation
  // stopped) is waited for within the order tables' wait, as an index is.
  const auto wait = [] { return platform::dbf::LockDeadline::wait(std::chrono::seconds(10)); };
  lock = platform::FileLock::lockDescriptor(fd, platform::LockMode::Shared, wait(),
                                            {kEarlierByte + 1, kOrderBytes - kEarlierByte - 1});
  if (lock)
    orderLock =
        platform::FileLock::lockDescriptor(fd, platform::LockMode::Shared, wait(), orderByte(ordNumb));
  if (orderLock)
    slotLock =
        platform::FileLock::lockDescriptor(fd, platform::LockMode::Shared, wait(), sharedOrderSlot(ordNumb));
  const auto heldElsewhere = [](const platform::FileLock& l) {
    return l.status() == platform::LockStatus::TimedOut || l.status() == platform::LockStatus::Busy;
  };
  *held = heldElsewhere(lock) || heldElsewhere(orderLock) || heldElsewhere(slotLock);
  // A marker that lost its name (its folder taken away since, perhaps made
  // again) is dropped: the caller's next try opens it anew.
  if (!lock || !orderLock || !slotLock || ::fstat(fd, &before) != 0 || before.st_nlink == 0 ||
      ::write(fd, "x", 1) != 1 || ::fstat(fd, &after) != 0) {
    slotLock.unlock();
    orderLock.unlock();
    lock.unlock();
    marker.drop();
    return false;
  }
  const std::string name = folder.string();
  const std::optional<MarkerState> known = quietState(name);
  if (known && *known == stateOf(before) && after.st_size == before.st_size + 1)
    rememberQuiet(name, stateOf(after));
  else
    rememberQuiet(name, std::nullopt);
  return true;
}

// The file is a run of tokens, each its length, ":", its bytes and a line
// end, so any text (memo texts with line ends, code page bytes) fits.
void token(std::string& out, std::string_view t) {
  // Most tokens are short: put together on the stack, one append each.
  char piece[128];
  char* p = std::to_chars(piece, piece + 24, t.size()).ptr;
  *p++ = ':';
  if (t.size() < sizeof piece - 26) {
    std::memcpy(p, t.data(), t.size());
    p += t.size();
    *p++ = '\n';
    out.append(piece, static_cast<std::size_t>(p - piece));
    return;
  }
  out.append(piece, static_cast<std::size_t>(p - piece));
  out.append(t);
  out += '\n';
}
void token(std::string& out, long n) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  token(out, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

class Tokens {
 public:
  explicit Tokens(std::string_view bytes) : rest_(bytes) {}
  bool ok() const { return ok_; }
  std::string_view next() {
    const std::size_t colon = rest_.find(':');
    std::size_t length = 0;
    if (!ok_ || colon == std::string_view::npos ||
        std::from_chars(rest_.data(), rest_.data() + colon, length).ptr != rest_.data() + colon ||
        rest_.size() < colon + 1 + length + 1 || rest_[colon + 1 + length] != '\n') {
      ok_ = false;
      return {};
    }
    const std::string_view t = rest_.substr(colon + 1, length);
    rest_.remove_prefix(colon + 1 + length + 1);
    return t;
  }
  long number() {
    const std::string_view t = next();
    long n = 0;
    if (!ok_ || std::from_chars(t.data(), t.data() + t.size(), n).ptr != t.data() + t.size()) ok_ = false;
    return n;
  }

 private:
  std::string_view rest_;
  bool ok_ = true;
};

void value(std::string& out, const RecordValue& v) {
  if (v.isText()) {
    token(out, "T");
    token(out, v.text());
  } else if (v.isNumber()) {
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, v.number()).ptr;
    token(out, "N");
    token(out, std::string_view(buf, static_cast<std::size_t>(end - buf)));
  } else if (v.isDate()) {
    token(out, "D");
    token(out, v.date().digits());
  } else if (v.isLogical()) {
    token(out, "L");
    token(out, v.logical() ? "1" : "0");
  } else {
    token(out, "0");
    token(out, "");
  }
}

RecordValue value(Tokens& in) {
  const std::string_view tag = in.next();
  const std::string_view t = in.next();
  if (tag == "T") return RecordValue(t);
  if (tag == "N") {
    double n = 0;
    std::from_chars(t.data(), t.data() + t.size(), n);
    return RecordValue(n);
  }
  if (tag == "D") return RecordValue(data::RecordDate::fromDigits(t));
  if (tag == "L") return RecordValue(t == "1");
  return {};
}

struct Journal {
  std::string ordNumb;
  std::vector<std::pair<std::string, long>> counts;  // alias, records before the change
  struct Record {
    std::string alias;
    long recno = 0;
    bool deleted = false;
    std::vector<std::pair<std::string, RecordValue>> fields;
  };
  std::vector<Record> records;
};

std::optional<Journal> parse(std::string_view bytes) {
  Tokens in(bytes);
  Journal j;
  if (in.next() != kMagic) return std::nullopt;
  j.ordNumb = std::string(in.next());
  for (long n = in.number(); in.ok() && n > 0; --n) {
    std::string alias(in.next());
    j.counts.emplace_back(std::move(alias), in.number());
  }
  for (long n = in.number(); in.ok() && n > 0; --n) {
    Journal::Record r;
    r.alias = std::string(in.next());
    r.recno = in.number();
    r.deleted = in.next() == "1";
    for (long f = in.number(); in.ok() && f > 0; --f) {
      std::string name(in.next());
      r.fields.emplace_back(std::move(name), value(in));
    }
    j.records.push_back(std::move(r));
  }
  if (in.next() != kEnd || !in.ok()) return std::nullopt;
  return j;
}

std::string ordNumbOf(const RecordPtr& rec) {
  const RecordValue& v = rec->get("ORDNUMB");
  return v.isText() ? platform::allTrim(v.text()) : std::string();
}

DBF_Table* openTable(const std::string& alias) {
  DBF_Table* t = dbfTable(alias);
  return t && t->aStruc ? t : nullptr;
}

// The record locks a take-back took, let go only once its journal is
// settled: a process killed in between leaves the journal to the next user
// of the tables, and no booking can come between to be undone by it.
class TakenRecords {
 public:
  TakenRecords() = default;
  TakenRecords(const TakenRecords&) = delete;
  TakenRecords& operator=(const TakenRecords&) = delete;
  ~TakenRecords() { release(); }
  bool take(DBF_Table* t, long n) {
    if (t->isLocked(n)) return true;
    if (!t->tryLock(n)) return false;
    taken_.emplace_back(t, n);
    return true;
  }
  void release() {
    for (auto& [t, n] : taken_) t->unlock(n);
    taken_.clear();
  }

 private:
  std::vector<std::pair<DBF_Table*, long>> taken_;
};

// While a take-back writes, its writes keep the records locked.
class KeepLocks {
 public:
  explicit KeepLocks(DBF_Table* t) : t_(t), saved_(t->lKeepLocks) { t->lKeepLocks = true; }
  ~KeepLocks() { t_->lKeepLocks = saved_; }
  KeepLocks(const KeepLocks&) = delete;
  KeepLocks& operator=(const KeepLocks&) = delete;

 private:
  DBF_Table* t_;
  bool saved_;
};

// Takes back what the dead writer of j changed: the records it appended
// (live records of the order past the counts) marked deleted again, every
// record it may have changed written with its old values. The records are
// locked first, into taken: Busy when one is held by another user or a
// table is not open (the journal stays for later), WriteFailed when a
// write failed (*error: why).
JournalStay::Why rollback(const Journal& j, const std::string& name, std::string* error,
                          TakenRecords& taken) {
  const std::string number = platform::allTrim(j.ordNumb);
  std::set<std::pair<DBF_Table*, long>> old;
  for (const Journal::Record& r : j.records) {
    DBF_Table* t = openTable(r.alias);
    if (!t) {
      platform::runtimeLog("order journal " + name + ": table " + r.alias + " is not open; left for later");
      return JournalStay::Why::Busy;
    }
    old.emplace(t, r.recno);
  }
  std::vector<std::pair<DBF_Table*, long>> appended;
  for (const auto& [alias, count] : j.counts) {
    DBF_Table* t = openTable(alias);
    if (!t) {
      platform::runtimeLog("order journal " + name + ": table " + alias + " is not open; left for later");
      return JournalStay::Why::Busy;
    }
    for (long n = count + 1, last = t->recordCount(); n <= last; ++n) {
      if (old.count({t, n}) || t->isDeleted(n)) continue;
      if (const RecordPtr rec = t->fetchRecord(n); rec && ordNumbOf(rec) == number)
        appended.emplace_back(t, n);
    }
  }
  const auto takeAll = [&](const auto& records) {
    for (const auto& [t, n] : records)
      if (!taken.take(t, n)) {
        taken.release();
        platform::runtimeLog("order journal " + name + ": a record of order " + number +
                             " is locked by another user; left for later");
        return false;
      }
    return true;
  };
  if (!takeAll(old) || !takeAll(appended)) return JournalStay::Why::Busy;
  bool ok = true;
  const auto wrote = [&](DBF_Table* t, bool done) {
    if (!done && ok) *error = t->cAlias + ": " + t->lastError();
    ok = done && ok;
  };
  for (const auto& [t, n] : appended) {
    const KeepLocks keep(t);
    wrote(t, t->Delete(n));
  }
  for (const Journal::Record& r : j.records) {
    DBF_Table* t = openTable(r.alias);
    const KeepLocks keep(t);
    const RecordPtr now = t->fetchRecord(r.recno);
    // Another program packed the table meanwhile: the record is another one.
    if (!now || ordNumbOf(now) != number) continue;
    if (!r.fields.empty()) {
      RecordPtr rec = t->Record();
      for (const auto& [field, v] : r.fields) rec->set(field, v);
      wrote(t, t->update(rec, r.recno));
    }
    const bool deleted = t->isDeleted(r.recno);
    if (deleted && !r.deleted)
      wrote(t, t->recall(r.recno));
    else if (!deleted && r.deleted)
      wrote(t, t->Delete(r.recno));
  }
  return ok ? JournalStay::Why::None : JournalStay::Why::WriteFailed;
}

// Empty, or withdrawn by its writer for its next change.
bool isNone(std::string_view start) { return start.empty() || start.front() == platform::HeldFile::kNone; }

// The order a journal file is about, read from its start (nothing for
// none); *none tells whether it is none.
std::string journalOrder(int fd, bool* none) {
  char buf[128];
  const ssize_t n = ::pread(fd, buf, sizeof buf, 0);
  *none = n >= 0 && isNone(std::string_view(buf, static_cast<std::size_t>(n)));
  if (n <= 0) return {};
  Tokens in(std::string_view(buf, static_cast<std::size_t>(n)));
  if (in.next() != kMagic) return {};
  const std::string_view number = in.next();
  return in.ok() ? platform::allTrim(number) : std::string();
}

bool readAll(int fd, std::string& out) {
  char buf[65536];
  off_t at = 0;
  for (;;) {
    const ssize_t n = ::pread(fd, buf, sizeof buf, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buf, static_cast<std::size_t>(n));
    at += n;
  }
}

// One journal file: taken back when its writer is gone, and removed; one
// that its folder keeps (rights changed, a read-only share) is marked none
// in place, so that no later user takes it back again over what was stored
// since. *none: it held no journal (a writer's file kept for its next
// change). What stays of a change of ordNumb, and why.
// What a settling of the folder saw of journals of every order.
struct FolderSeen {
  bool atWork = false;    // a live writer's journal
  bool tookBack = false;  // a dead writer's taken back
};

JournalStay settleFile(const fs::path& path, const std::string& ordNumb, bool& tookBack, bool* none,
                       FolderSeen& seen) {
  *none = true;
  const std::string wanted = platform::allTrim(ordNumb);
  const auto ofOrder = [&](const std::string& order, JournalStay::Why why, std::string error = {}) {
    return !wanted.empty() && order == wanted ? JournalStay{why, std::move(error)} : JournalStay{};
  };
  int fd = platform::openWalkedFd(path, O_RDWR, 0, false);
  // One this user may only read: its writer's lock still tells whether it
  // is at work, but a take-back could not be marked done.
  const bool readOnly = fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS);
  if (readOnly) fd = platform::openWalkedFd(path, O_RDONLY, 0, false);
  if (fd < 0) return {};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || isOwn(st)) {
    ::close(fd);
    return {};
  }
  platform::FileLock lock = platform::FileLock::tryLockDescriptor(
      fd, readOnly ? platform::LockMode::Shared : platform::LockMode::Exclusive);
  if (!lock) {
    // Its writer is still at work.
    const std::string order = journalOrder(fd, none);
    ::close(fd);
    seen.atWork = seen.atWork || !*none;
    JournalStay stays = ofOrder(order, JournalStay::Why::Writer);
    if (stays.why != JournalStay::Why::None && stepProbe()) stepProbe()("writer at work");
    return stays;
  }
  // Another opener may have taken it back and removed it meanwhile.
  struct stat now {};
  const int again = platform::openWalkedFd(path, O_PATH, 0, false);
  const bool same =
      again >= 0 && ::fstat(again, &now) == 0 && now.st_ino == st.st_ino && now.st_dev == st.st_dev;
  if (again >= 0) ::close(again);
  if (!same) {
    lock.unlock();
    ::close(fd);
    return {};
  }
  const std::string name = path.filename().string();
  std::string bytes;
  const bool read = readAll(fd, bytes);
  const std::optional<Journal> j = read ? parse(bytes) : std::nullopt;
  *none = read && isNone(bytes);
  JournalStay stays;
  if (*none) {
    // The file a writer kept for its next change, left by its end.
    if (!readOnly) platform::removeName(path);
  } else if (!j) {
    if (!readOnly) {
      platform::runtimeLog("order journal " + name + " is damaged and removed");
      platform::removeName(path);
    }
  } else if (readOnly) {
    stays = ofOrder(platform::allTrim(j->ordNumb), JournalStay::Why::Unwritable);
    // In a folder this user may write, it is the file that refuses.
    if (stays.why != JournalStay::Why::None &&
        ::faccessat(AT_FDCWD, path.parent_path().c_str(), W_OK, AT_EACCESS) == 0)
      stays.file = name;
    if (stays.why != JournalStay::Why::None)
      platform::runtimeLog("order journal " + name + ": the change of order " + wanted +
                           " cut short by its writer's end cannot be taken back, as the journal cannot be "
                           "written");
  } else {
    const std::string order = platform::allTrim(j->ordNumb);
    std::string error;
    TakenRecords taken;
    const JournalStay::Why why = rollback(*j, name, &error, taken);
    if (why == JournalStay::Why::None) {
      if (stepProbe()) stepProbe()("taken back");
      platform::runtimeLog("order journal " + name + ": the change of order " + order +
                           " cut short by its writer's end is taken back");
      if (const int gone = platform::removeName(path); gone != 0) {
        const std::string cause = std::strerror(gone);
        constexpr char kTakenBack = platform::HeldFile::kNone;
        if (::pwrite(fd, &kTakenBack, 1, 0) == 1) {
          platform::runtimeLog("order journal " + name + " cannot be removed (" + cause +
                               "): marked as taken back");
        } else {
          platform::runtimeLog("order journal " + name + " can neither be removed (" + cause +
                               ") nor marked as taken back: " + std::strerror(errno));
          stays = ofOrder(order, JournalStay::Why::Unwritable);
        }
      }
      tookBack = tookBack || order == wanted;
      seen.tookBack = true;
      // Settled: now others may have the records.
      taken.release();
    } else {
      if (why == JournalStay::Why::WriteFailed)
        platform::runtimeLog("order journal " + name + ": taking back the change of order " + order +
                             " failed (" + error + "); left for later");
      stays = ofOrder(order, why, error);
    }
  }
  lock.unlock();
  ::close(fd);
  return stays;
}

}  // namespace

OldValuesJournal::OldValuesJournal(OldValuesJournal&& other) noexcept
    : folder_(std::move(other.folder_)), name_(std::move(other.name_)), file_(std::move(other.file_)) {}

OldValuesJournal& OldValuesJournal::operator=(OldValuesJournal&& other) noexcept {
  if (this != &other) {
    end();
    folder_ = std::move(other.folder_);
    name_ = std::move(other.name_);
    file_ = std::move(other.file_);
  }
  return *this;
}

bool OldValuesJournal::begin(DBF_Table& head, const std::string& ordNumb,
                             const std::vector<std::pair<DBF_Table*, long>>& records,
                             const std::vector<DBF_Table*>& tables, std::string& error, bool values) {
  end();
  std::string bytes;
  // The records of one order fit at once: one buffer, one write.
  bytes.reserve(256 + records.size() * 1024);
  token(bytes, kMagic);
  token(bytes, ordNumb);
  token(bytes, static_cast<long>(tables.size()));
  for (DBF_Table* t : tables) {
    token(bytes, t->cAlias);
    token(bytes, t->recordCount());
  }
  // Per table (in the order first named), its records in ascending
  // numbers: those of one order lie mostly side by side, read a block at a
  // time.
  std::vector<std::pair<DBF_Table*, std::vector<long>>> byTable;
  for (const auto& record : records) {
    DBF_Table* const t = record.first;
    auto it = std::find_if(byTable.begin(), byTable.end(), [t](const auto& e) { return e.first == t; });
    if (it == byTable.end()) it = byTable.insert(byTable.end(), {t, {}});
    it->second.push_back(record.second);
  }
  std::size_t count = 0;
  for (auto& table : byTable) {
    std::vector<long>& numbers = table.second;
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    count += numbers.size();
  }
  token(bytes, static_cast<long>(count));
  for (const auto& table : byTable) {
    DBF_Table* const t = table.first;
    // The field names, as the table's records name their members.
    const RecordPtr type = t->Record();
    auto put = [&](long n, const DBF_Table::RowView& row, bool deleted) {
      token(bytes, t->cAlias);
      token(bytes, n);
      token(bytes, deleted ? "1" : "0");
      const std::vector<std::string>& names = type->type().members();
      const std::size_t fields = values ? names.size() : 0;
      token(bytes, static_cast<long>(fields));
      for (std::size_t i = 0; i < fields; ++i) {
        token(bytes, names[i]);
        // A text as stored goes in as it stands, without a copy.
        if (std::string_view text; row.text(i, &text)) {
          token(bytes, "T");
          token(bytes, text);
        } else {
          value(bytes, row.value(i));
        }
      }
    };
    long failed = table.second.front();
    if (!type || !t->viewRecords(table.second, put, &failed)) {
      error = "record " + std::to_string(failed) + " of " + t->cAlias + " cannot be read";
      return false;
    }
  }
  token(bytes, kEnd);

  const fs::path folder = folderOf(head);
  folder_ = folder.string();
  {
    const std::lock_guard guard(ownMutex());
    std::vector<Spare>& kept = spares();
    if (!kept.empty() && kept.front().owner != ::getpid()) kept.clear();
    for (auto it = kept.begin(); it != kept.end(); ++it)
      if (it->folder == folder_) {
        name_ = std::move(it->name);
        file_ = std::move(it->file);
        kept.erase(it);
        break;
      }
  }
  std::error_code ec;
  if (name_.empty()) {
    platform::makeFolders(folder);
    // A random name: two workstations (or containers) may have the same
    // process number and host name.
    thread_local std::random_device rd;
    char base[40];
    std::snprintf(base, sizeof base, "%08x%08x%.*s", rd(), rd(), static_cast<int>(kSuffix.size()),
                  kSuffix.data());
    name_ = base;
  }
  platform::FileLock marked, markedOrder, markedSlot;
  bool held = false;
  bool up = markChange(folder, ordNumb, marked, markedOrder, markedSlot, &held);
  if (!up && !held) {
    // The folder was taken away since the last change.
    platform::makeFolders(folder);
    up = markChange(folder, ordNumb, marked, markedOrder, markedSlot, &held);
  }
  if (!up) {
    // Held: the shop's words say that another workstation holds it.
    error =
        "the journal in " + folder.string() +
        (held ? " is locked by another user" : " cannot be written: " + std::string(std::strerror(errno)));
    name_.clear();
    return false;
  }
  // On disk, under its name and locked, before the first record changes;
  // not flushed to the disk: the kernel keeps it when its writer is
  // killed, and a power cut would find the order tables unflushed anyway.
  if (stepProbe()) stepProbe()("marked");
  bool put = file_.put(folder / name_, bytes, ec);
  if (!put) {
    // The folder was taken away since the last change.
    platform::makeFolders(folder);
    put = file_.put(folder / name_, bytes, ec);
  }
  markedSlot.unlock();
  markedOrder.unlock();
  marked.unlock();
  if (!put) {
    error = "the journal in " + folder.string() + " cannot be written: " + ec.message();
    name_.clear();
    return false;
  }
  const std::lock_guard guard(ownMutex());
  own().insert(idOf(file_.descriptor()));
  return true;
}

void OldValuesJournal::end() {
  if (!file_.shown()) return;
  const std::lock_guard guard(ownMutex());
  own().erase(idOf(file_.descriptor()));
  file_.withdraw();
  if (file_.descriptor() >= 0 && spares().size() < kSpares)
    spares().push_back({std::move(folder_), std::move(name_), std::move(file_), ::getpid()});
  else
    file_.remove();
  folder_.clear();
  name_.clear();
}

std::string journalFolderName(const DBF_Table& head) { return head.cPath + kFolder; }

long JournalStay::reasonText() const {
  if (why == Why::Unwritable) return file.empty() ? 98707 : 98574;
  return data::dbfReasonText(error);
}

std::string journalFileName(const DBF_Table& head, const JournalStay& stay) {
  return stay.file.empty() ? journalFolderName(head) : journalFolderName(head) + "\\" + stay.file;
}

std::string unsettledText(const DBF_Table& head, const JournalStay& stay) {
  const long reason = stay.reasonText();
  if (reason == 98707 || reason == 98574)
    return config::text(reason == 98707 ? 98573 : 98574, {journalFileName(head, stay)});
  return config::text(98572, {reason});
}

void OldValuesJournal::abandon() {
  if (!file_.shown()) return;
  {
    const std::lock_guard guard(ownMutex());
    own().erase(idOf(file_.descriptor()));
  }
  file_.abandon();
  // Its own mark counted as quiet: now there is a journal to take back.
  rememberQuiet(folder_, std::nullopt);
  folder_.clear();
  name_.clear();
}

namespace {

ChangeMark markOf(const MarkerState& s) {
  return {static_cast<unsigned long long>(s.dev), static_cast<unsigned long long>(s.ino),
          static_cast<long long>(s.size), static_cast<long long>(s.changed.tv_sec),
          static_cast<long long>(s.changed.tv_nsec)};
}

// The marker's state now; none when it is not there.
MarkerState markerNow(const std::string& marker) {
  struct stat st {};
  return ::stat(marker.c_str(), &st) == 0 ? stateOf(st) : MarkerState{};
}

// Settles the folder's journals. *listedAt (when asked for) gets the
// marker's state the listing was made under, its lock held, so every
// journal whose byte it counts was up; none when the listing was not so.
bool settleFolder(DBF_Table& head, const std::string& ordNumb, bool* tookBack,
                  std::optional<MarkerState>* listedAt, JournalStay* stayed,
                  FolderSeen* folderSeen = nullptr) {
  FolderSeen ownSeen;
  FolderSeen& seen = folderSeen ? *folderSeen : ownSeen;
  if (stayed) *stayed = {};
  if (tookBack) *tookBack = false;
  if (listedAt) listedAt->reset();
  const fs::path folder = folderOf(head);
  const std::string name = folder.string();
  const std::string marker = (folder / kMarker).string();
  struct stat st {};
  if (const std::optional<MarkerState> known = quietState(name);
      known && ::stat(marker.c_str(), &st) == 0 && stateOf(st) == *known) {
    if (listedAt) *listedAt = *known;
    return true;
  }
  const int fd = platform::openWalkedFd(marker, O_RDWR | O_CREAT, 0666);
  // No folder, no journal.
  if (fd < 0 && errno == ENOENT) {
    if (listedAt) *listedAt = MarkerState{};
    return true;
  }
  // A folder that can only be read is listed every time. A reader of an
  // order that finds a writer putting its journal up (or another listing)
  // waits a moment for those of its order only: a listing under the
  // order's byte finds every journal of the order whose byte it counts,
  // but not every other one, so it is not remembered as quiet. Where an
  // earlier version's writer is at it too, the listing is made under the
  // slot those versions lock for the order as well.
  platform::FileLock listing, orderListing, earlierListing;
  if (fd >= 0) {
    listing = platform::FileLock::tryLockDescriptor(fd, platform::LockMode::Exclusive);
    if (!listing && listedAt)
      orderListing = platform::FileLock::lockDescriptor(fd, platform::LockMode::Exclusive,
                                                        std::chrono::milliseconds(100), orderByte(ordNumb));
    if (orderListing) {
      earlierListing =
          platform::FileLock::tryLockDescriptor(fd, platform::LockMode::Exclusive, {kEarlierByte, 1});
      if (!earlierListing)
        earlierListing = platform::FileLock::lockDescriptor(
            fd, platform::LockMode::Exclusive, std::chrono::milliseconds(100), sharedOrderSlot(ordNumb));
      if (!earlierListing) orderListing.unlock();
    }
  }
  std::optional<MarkerState> state, quietAt;
  if ((listing || orderListing) && ::fstat(fd, &st) == 0) state = stateOf(st);
  if (listing) quietAt = state;
  // A marker this user cannot lock: as it stood before the listing.
  if (fd < 0 && listedAt) *listedAt = markerNow(marker);
  std::vector<fs::path> files;
  bool leftovers = false;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    if (platform::atomicTemporaryOf(file)) {
      leftovers = true;
    } else if (file.size() > kSuffix.size() && file.ends_with(kSuffix)) {
      struct stat js {};
      if (::stat(it->path().c_str(), &js) == 0 && isOwn(js)) continue;
      files.push_back(it->path());
    }
  }
  if (ec) {
    state.reset();
    quietAt.reset();
  }
  earlierListing.unlock();
  orderListing.unlock();
  listing.unlock();
  if (fd >= 0) ::close(fd);
  // A writer killed before its journal was complete changed nothing. One
  // just made is not locked yet for a moment, so only old ones go.
  if (leftovers)
    platform::removeLeftovers(
        folder, [](std::string_view n) { return platform::atomicTemporaryOf(n).has_value(); },
        std::time(nullptr) - kLeftoverSeconds);
  // A file found none after the listing was none at it, or its change
  // ended since; one filled since raised the marker.
  JournalStay stay;
  bool took = false, journals = false;
  for (const fs::path& f : files) {
    bool none = false;
    const JournalStay one = settleFile(f, ordNumb, took, &none, seen);
    if (stay.why == JournalStay::Why::None) stay = one;
    journals = journals || !none;
  }
  if (tookBack) *tookBack = took;
  if (stayed) *stayed = stay;
  rememberQuiet(name, journals ? std::nullopt : quietAt);
  if (listedAt && fd >= 0) *listedAt = state;
  return stay.why == JournalStay::Why::None;
}

}  // namespace

bool settleOldValuesJournals(DBF_Table& head, const std::string& ordNumb, bool* tookBack, JournalStay* stay) {
  return settleFolder(head, ordNumb, tookBack, nullptr, stay);
}

bool changesAtWork(DBF_Table& head, bool* tookBack) {
  FolderSeen seen;
  settleFolder(head, {}, nullptr, nullptr, nullptr, &seen);
  if (tookBack) *tookBack = seen.tookBack;
  return seen.atWork;
}

std::vector<std::string> ordersAtWork(const fs::path& folder) {
  std::set<std::string> orders;
  std::error_code ec;
  for (fs::directory_iterator it(folder / kFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    if (file.size() <= kSuffix.size() || !file.ends_with(kSuffix)) continue;
    const int fd = platform::openWalkedFd(it->path(), O_RDONLY | O_NONBLOCK, 0, false);
    if (fd < 0) continue;
    struct stat st {};
    bool none = true;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && !isOwn(st) &&
        platform::FileLock::heldElsewhere(fd, platform::LockMode::Shared, {}))
      if (std::string order = journalOrder(fd, &none); !none && !order.empty())
        orders.insert(std::move(order));
    ::close(fd);
  }
  return {orders.begin(), orders.end()};
}

// A change whose byte the listing counted had its journal up, so one of
// the order still at work was found; one that began later moves the marker.
bool orderAtRest(DBF_Table& head, const std::string& ordNumb, ChangeMark& mark, JournalStay* stay) {
  std::optional<MarkerState> listedAt;
  if (!settleFolder(head, ordNumb, nullptr, &listedAt, stay) || !listedAt) return false;
  mark = markOf(*listedAt);
  return true;
}

void setJournalStepProbe(std::function<void(std::string_view)> probe) { stepProbe() = std::move(probe); }

bool unchangedSince(const DBF_Table& head, const ChangeMark& mark) {
  return markOf(markerNow((folderOf(head) / kMarker).string())) == mark;
}

}  // namespace orv::tables
