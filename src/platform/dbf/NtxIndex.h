#pragma once
// Clipper-compatible NTX index files: one B-tree of fixed-length keys with
// record numbers, in 1024-byte pages, shared with other programs that read
// and write the same files.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/FileLock.h"
#include "platform/dbf/FileWriter.h"

namespace orv::platform::dbf {

struct NtxHeader {
  std::string keyExpression;
  std::string forExpression;
  uint16_t keyLength = 0;
  uint16_t keyDecimals = 0;
  bool unique = false;
  bool descending = false;
  std::string tagName;  // at most 11 characters
};

// Keys for building an index, laid end to end at one length, with their
// record numbers: no text object per key.
class NtxKeys {
 public:
  explicit NtxKeys(uint16_t keyLength) : keyLength_(keyLength) {}
  void reserve(size_t n) {
    bytes_.reserve(n * keyLength_);
    recnos_.reserve(n);
  }
  // Padded with blanks or cut to the key length.
  void add(std::string_view key, uint32_t recno) {
    const size_t n = std::min(key.size(), size_t{keyLength_});
    bytes_.append(key.data(), n);
    bytes_.append(keyLength_ - n, ' ');
    recnos_.push_back(recno);
  }
  void clear() {
    bytes_.clear();
    recnos_.clear();
  }
  void setKey(size_t i, std::string_view key) {
    const size_t n = std::min(key.size(), size_t{keyLength_});
    char* at = bytes_.data() + i * keyLength_;
    std::memcpy(at, key.data(), n);
    std::memset(at + n, ' ', keyLength_ - n);
  }
  // The last entry takes the place of entry i.
  void removeAt(size_t i) {
    const size_t last = size() - 1;
    if (i != last) {
      std::memcpy(bytes_.data() + i * keyLength_, bytes_.data() + last * keyLength_, keyLength_);
      recnos_[i] = recnos_[last];
    }
    bytes_.resize(last * keyLength_);
    recnos_.pop_back();
  }
  // Added in record order: where a record's entry is, or size().
  size_t find(uint32_t recno) const {
    const auto it = std::lower_bound(recnos_.begin(), recnos_.end(), recno);
    return it != recnos_.end() && *it == recno ? size_t(it - recnos_.begin()) : size();
  }
  uint16_t keyLength() const { return keyLength_; }
  size_t size() const { return recnos_.size(); }
  const char* key(size_t i) const { return bytes_.data() + i * keyLength_; }
  uint32_t recno(size_t i) const { return recnos_[i]; }

 private:
  uint16_t keyLength_;
  std::string bytes_;
  std::vector<uint32_t> recnos_;
};

class NtxIndex;

// The index file a build rewrites, locked for its update from before the
// table's append lock (the order writers take them in) until create() has
// written the new tree into it: the file stays the one every holder (ours
// or another engine's) has open, and they see the new tree through its
// change counter.
class NtxOldFile {
 public:
  NtxOldFile() = default;
  ~NtxOldFile();
  NtxOldFile(const NtxOldFile&) = delete;
  NtxOldFile& operator=(const NtxOldFile&) = delete;
  // Locks the file at the path, letting go of the locks this thread's
  // indexes keep (holdLock) before it waits. A file emptied or without an
  // NTX header is waited for as well (another program's rebuild empties
  // it before it takes the lock), and locked to be rebuilt in place when
  // nobody takes its lock for a while. True also when there is no file
  // there; false with error when another user keeps it locked or goes on
  // rebuilding it.
  bool lock(const std::filesystem::path& file, std::string* error);
  // Whether a file was there when lock() was called.
  bool existed() const { return exists_; }
  // The index at the path as it is under this lock, read-only and read
  // without a lock of its own; null when it is none.
  std::unique_ptr<NtxIndex> openLocked(std::string* error) const;
  // Whether the path still names that file (or, without one, still none).
  bool current() const;
  void release();
  // Tests: the rewrite's writes fail as the plan says; the probe hears its
  // steps ("index header marked", "index pages written"; of a new file
  // built beside the path, "index copy written" before it takes the name).
  void setWriteFaults(std::shared_ptr<WriteFaults> faults) { faults_ = std::move(faults); }
  void setStepProbe(std::function<void(std::string_view)> probe) { probe_ = std::move(probe); }

 private:
  friend class NtxIndex;
  std::filesystem::path path_;
  int fd_ = -1;
  bool exists_ = false;
  bool wasIndex_ = false;  // an NTX header under the lock, not an emptied file
  uint64_t dev_ = 0, ino_ = 0;
  platform::FileLock lock_;
  std::shared_ptr<WriteFaults> faults_;
  std::function<void(std::string_view)> probe_;
};

// One object serves one thread at a time; processes and other objects on
// the same file share it through the index lock.
class NtxIndex {
 public:
  ~NtxIndex();
  NtxIndex(const NtxIndex&) = delete;
  NtxIndex& operator=(const NtxIndex&) = delete;

  // Builds an index from (key, recno) pairs in any order (bulk, bottom-up)
  // and opens it for writing. Keys are padded with blanks or cut to the key
  // length. An NTX file at the path is rewritten in place under its index
  // lock, as other Clipper-compatible engines rebuild: its header is marked
  // first (no root, the update mark), so that a rewrite cut off leaves a
  // file every reader refuses, then the pages are written, the file cut to
  // its new length, synced, and the header naming the new root written
  // last with the change counter raised. Without such a file the index is
  // written beside the path and renamed there.
  // replacing: the object on the old file whose update lock the caller
  // holds; it writes nothing more, and the lock stays the caller's until
  // it lets go of that object. oldFile: the old file as the caller locked
  // it. Without either the old file is locked here; when another user
  // keeps it locked nothing is written.
  static std::unique_ptr<NtxIndex> create(const std::filesystem::path& file, const NtxHeader& header,
                                          std::vector<std::pair<std::string, uint32_t>> keys,
                                          std::string* error, NtxIndex* replacing = nullptr,
                                          NtxOldFile* oldFile = nullptr);
  // The same from keys of the header's key length.
  static std::unique_ptr<NtxIndex> create(const std::filesystem::path& file, const NtxHeader& header,
                                          const NtxKeys& keys, std::string* error,
                                          NtxIndex* replacing = nullptr, NtxOldFile* oldFile = nullptr);
  // Opens an existing index. The header is checked, and the whole tree of a
  // file up to 8 MiB (links, depth, key order); pages of larger files are
  // checked as they are read, and a page reached twice in one descent or
  // walk is refused. Damage gives null with a message saying
  // "corrupt": rebuild the index then.
  static std::unique_ptr<NtxIndex> open(const std::filesystem::path& file, bool readOnly, std::string* error);

  const NtxHeader& header() const;
  const std::string& error() const;  // last failure
  bool readOnly() const;
  // A page found damaged while in use; the index needs rebuilding.
  bool corrupt() const;

  // Updates; when the file is shared the caller brackets them with
  // lockForUpdate()/unlock().
  // Keys shorter than the key length are padded with blanks. Inserting an
  // entry that is there already changes nothing; in a unique index a key
  // another record holds is left out (true: as Clipper does).
  bool insert(std::string_view key, uint32_t recno);
  // False with error() when the entry is not in the index (as for a record
  // a unique index left out).
  bool remove(std::string_view key, uint32_t recno);
  // Re-reads changed pages after locking (a rebuild in place raises the
  // counter too; another engine's writes a fresh header, told by the
  // definition it names or by the file found emptied). A file replaced by a rename (its counter raised) or
  // deleted meanwhile is left for the one at its path, also
  // under a lock this object keeps, so that no key goes into a file
  // nobody else reads any more. lookAtName false: a lock kept is not
  // looked at again (the caller looked since the records its keys are
  // for reached the table).
  platform::LockStatus lockForUpdate(bool lookAtName = true);
  // A shared lock for reading a file that others update: between it and
  // unlock() no writer changes pages under the reader. Re-reads changed
  // pages after locking, and goes over to a new file as lockForUpdate();
  // lookAtName false (a seek or a step of a walk, one system call less)
  // leaves a file deleted by hand to the next lock that looks.
  platform::LockStatus lockForRead(bool lookAtName = true);
  // The file has no name left (deleted by hand): a seek that found nothing
  // looks again with lookAtName.
  bool lostItsName() const;
  // Read without a lock: the header on disk names another key or FOR
  // condition than header() (rebuilt by another user since the last
  // lock). A lock then reads the new header.
  bool keyChangedOnDisk() const;
  void unlock();
  // Whether this object holds the index lock now.
  bool locked() const;
  // While on, unlock() keeps an update lock, so that a run of updates (the
  // records of one order) takes the lock and raises the change counter
  // once. Before this thread waits for any index lock, it lets go of the
  // locks its indexes keep so, so two writers never wait for each other.
  // Off releases a kept lock. While on, a read lock is taken as the update
  // lock, and kept.
  void holdLock(bool on);
  // For a file nobody else opens while this is on (its table is open
  // exclusively): no locks are taken nor the file checked for others'
  // changes, and changed pages stay in the cache until writeChanges(),
  // closing, or a filling cache writes them together. A kill before they
  // are all written leaves the file marked, and opening it then reports it
  // corrupt (rebuild it). Turning it off writes the changes.
  bool setExclusiveUse(bool on);
  // Writes the changes exclusive use holds back; false with error() when
  // they cannot be written (the index then needs rebuilding).
  bool writeChanges();
  // Shared use: writes what the updates under a kept lock hold back, the
  // lock kept. False with error() when they cannot be written; the mark
  // then stays for a rebuild.
  bool writeHeld();
  // Before the table changes in a way only a rebuild of the index follows
  // (pack, zap): marks the file as cut off, so that opening it reports it
  // corrupt until a rebuild replaces it. Changes held back are dropped and
  // nothing more is written to the file. False with error() when the mark
  // cannot be written.
  bool markForRebuild();
  // Shared use, under the update lock: before the table gets a record whose
  // keys this index takes only afterwards, the file is marked as lagging
  // behind its table. The mark goes when the lock does, after the keys are
  // in; a holder killed in between leaves it, and whoever takes the lock
  // (or opens the file) next finds it. keysLost(): the keys did not go in,
  // the mark stays.
  bool markKeysDue();
  void keysLost();
  // Found when the lock was taken: another holder's mark, left by a kill
  // before its keys were in, or a rebuild cut off (no root then). The
  // index misses entries: rebuild it.
  bool lagging() const;
  // Drops cached pages if another process changed the file (or rebuilt it
  // under the same name); false when the file can no longer be read.
  bool refresh();
  // A file create() wrote is as other engines build it, without this
  // engine's stamp (every raise of the counter writes a new one); given
  // one, holders of ours tell every later change by the header alone, with
  // no look at the file's time at each lock. Nothing to do where the file
  // has one, or is open read-only.
  bool stampOwn();
  // The same for an index that holds no stamp (another engine wrote it
  // last), under the read lock of a step in index order, where this holder
  // may write the file: the walk's further locks then tell that engine's
  // rebuild by the header, with no look at the file's time at each one.
  void stampForWalk();

  // Cursor. Keys compare bytewise unsigned, equal keys by record number.
  // seek compares only key.size() bytes (prefix); soft lands on the next
  // greater key when none matches. Past the last entry eof() is true and
  // recno() 0 (prev() from there goes to the last entry); prev() on the
  // first entry stays there with bof() true. Across updates the cursor
  // keeps its entry, or moves to the one after it when that entry went.
  bool seek(std::string_view key, bool soft);  // true when found
  // The last move of the cursor (seek, first, last, next, prev, gotoEntry)
  // met a page it could not read or trust (error() says why): its "not
  // found" or end says nothing of the entries. rebuiltElsewhere(): another
  // program emptied the file to rebuild it meanwhile; the next lock waits
  // for that rebuild and reads its tree.
  bool seekFailed() const;
  bool rebuiltElsewhere() const;
  bool first();
  bool last();
  bool next();
  bool prev();
  bool gotoEntry(std::string_view key, uint32_t recno);  // repositions on an existing entry
  bool eof() const;
  bool bof() const;
  uint32_t recno() const;
  std::string_view key() const;

  // Tests: writes to the file fail as the plan says (null: never), e.g.
  // stop as if the process had been killed after some of them.
  void setWriteFaults(std::shared_ptr<WriteFaults> faults);
  // Tests: hears the steps of taking a lock ("index header moved": the
  // header is to be read again; "header to be read whole": its definition
  // next; "lock let go": after a read that failed).
  void setStepProbe(std::function<void(std::string_view)> probe);
  // Tests: the value a raise of a counter in its lower half draws (its
  // top bit set), for every index of the process; null: a random one.
  static void setCounterDraw(std::function<uint16_t()> draw);

 private:
  struct Impl;
  explicit NtxIndex(std::unique_ptr<Impl> impl);
  // checkTree false: a file just built from sorted entries; openAs: where
  // it is before it is renamed to file; lockedHere: the caller holds the
  // index lock on another descriptor, so the header is read without it.
  static std::unique_ptr<NtxIndex> openFile(const std::filesystem::path& file, bool readOnly, bool checkTree,
                                            std::string* error, const std::filesystem::path* openAs = nullptr,
                                            bool lockedHere = false);
  std::unique_ptr<Impl> d_;
  friend class NtxOldFile;
  static void releaseKeptLocks();  // this thread's, before a wait
};

// What an index file's header says of its keys, read alone (the tree is
// not looked at); nullopt when the file holds no NTX header.
std::optional<NtxHeader> readNtxHeader(const std::filesystem::path& file);

// Key text for numeric fields as Clipper NTX stores them (negatives sort
// before positives).
std::string ntxNumericKey(double value, int length, int decimals);

}  // namespace orv::platform::dbf
