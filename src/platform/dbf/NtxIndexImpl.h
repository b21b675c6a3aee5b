#pragma once
// Inside of NtxIndex, shared by the files that implement it: the page
// geometry, the page cache, the write-ordering journal, the cursor, the tree
// updates and the checks. Not for use outside the engine.
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileLock.h"
#include "platform/dbf/DbfFile.h"
#include "platform/dbf/NtxIndex.h"

namespace orv::platform::dbf {

namespace ntx {

inline constexpr uint32_t kPageSize = 1024;
inline constexpr uint16_t kMaxKeyLength = 256;
// Clipper places its index lock on one byte of the index file far past any
// real data, so other programs that honour the scheme see ours: at one
// billion, or at the highest 32-bit offset when the signature says so.
inline constexpr off_t kLockOffset = 1000000000;
inline constexpr off_t kLockOffsetHigh = 0xFFFFFFFF;
// Signature bits: 0x06 both index-type bits (NTX), 0x01 FOR condition,
// 0x08 temporary index, 0x10 the high lock offset; the rest reserved.
inline constexpr uint8_t kSigTypeBits = 0x06;
inline constexpr uint8_t kSigHighLock = 0x10;
inline constexpr uint8_t kSigReserved = 0xE0;
inline constexpr std::chrono::milliseconds kLockWait{10000};
// Waits up to wait for a lock of an index file, telling the installed
// IndexLockWaitHook how the wait goes.
platform::FileLock lockReportingWait(int fd, platform::LockMode mode, std::chrono::milliseconds wait,
                                     platform::LockRange range, const std::filesystem::path& file);
// A descent deeper than this can only be a loop in the page links.
inline constexpr size_t kMaxDepth = 32;
// Pages held in memory; the rest is read again from the file when needed.
inline constexpr size_t kCachePages = 16384;
// Page images the steps of one lock's updates may hold back before they
// are written anyway.
inline constexpr size_t kHeldStepsMax = 256;
// Smaller files are walked whole on opening, so a damaged tree is reported
// before it is used; larger ones are checked page by page as they are read.
inline constexpr uint64_t kFullCheckBytes = 8u << 20;

// Our updates keep the change counter in its upper half: the first raise
// of a counter in the lower half (a fresh build's 1, as every engine
// writes it, or a file another engine updated last) goes to a random value
// there (so that a Harbour holder is unlikely to see a value it read
// before), later ones stay there. The counter alone cannot tell a holder
// that the file was rebuilt since it read it: a draw may repeat its value,
// and so may another engine's updates counting up from its fresh 1, or
// our own once round. So a raise of ours that draws the counter or brings
// it round (or finds none) also writes a stamp of its own, drawn at random,
// into the header's unused bytes (kHdrOwnStamp), which another engine's
// rebuild clears and its updates keep: a holder compares it at every lock
// with the stamp it read. Under one stamp the counter only climbs, so the
// raises in between need none. Where the header holds
// no stamp (0: the file was built or rebuilt by another engine since our
// last write), the holder looks at the file's modification time at every
// lock (an fstat()) instead; and once its last look is kLookInterval old
// it looks at any header, for another engine's updates that bring its
// counter round over a stamp they keep (over 32,000 updates, each a lock
// of the index and writes of a page and the header: not within that time).
inline constexpr uint16_t kOwnCounterFloor = 0x8000;
inline constexpr std::chrono::microseconds kLookInterval{1000};
uint16_t freshCounter();
inline uint16_t raisedCounter(uint16_t v) {
  if (v < kOwnCounterFloor) return freshCounter();
  return v == 0xFFFF ? kOwnCounterFloor : static_cast<uint16_t>(v + 1);
}
// A stamp for the header, never 0.
uint64_t freshStamp();

// Header layout.
inline constexpr size_t kHdrSignature = 0;
inline constexpr size_t kHdrVersion = 2;
inline constexpr size_t kHdrRoot = 4;
inline constexpr size_t kHdrNextFree = 8;
inline constexpr size_t kHdrItemSize = 12;
inline constexpr size_t kHdrKeySize = 14;
inline constexpr size_t kHdrKeyDecimals = 16;
inline constexpr size_t kHdrMaxItems = 18;
inline constexpr size_t kHdrHalfPage = 20;
inline constexpr size_t kHdrKeyExpr = 22;
inline constexpr size_t kHdrUnique = 278;
inline constexpr size_t kHdrDescending = 280;
inline constexpr size_t kHdrForExpr = 282;
inline constexpr size_t kHdrTagName = 538;
inline constexpr size_t kExprSize = 256;
inline constexpr size_t kTagSize = 12;
// Set in the unused rest of the header while, in exclusive use, the file
// lags behind the changes held in the cache, and in shared use while the
// holder of the update lock writes a record whose keys are still to come;
// found on opening (after a kill), it marks the tree as damaged, to be
// rebuilt. Other programs ignore it.
inline constexpr size_t kHdrUpdateMark = 1020;
// The stamp of our last raise of the counter (see kOwnCounterFloor); zero
// in files of other programs, and cleared by their rebuilds.
inline constexpr size_t kHdrOwnStamp = 1012;
inline constexpr uint8_t kUpdateMark[4] = {'O', 'R', 'V', 'U'};
inline constexpr uint16_t kSignature = 0x0006;
inline constexpr uint16_t kSignatureFor = 0x0007;  // conditional index

inline uint16_t rd16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t rd32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline void wr16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void wr32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}
inline uint64_t rd64(const uint8_t* p) { return rd32(p) | (static_cast<uint64_t>(rd32(p + 4)) << 32); }
inline void wr64(uint8_t* p, uint64_t v) {
  wr32(p, static_cast<uint32_t>(v));
  wr32(p + 4, static_cast<uint32_t>(v >> 32));
}

// Shorter than a header and first page, or with a header without
// signature or key length: as another engine's INDEX ON leaves the file
// it empties before it takes the index lock, and as a file no index is.
bool fileEmptied(int fd);

// Items a page holds for a key length, as Clipper computes it (even, so a
// full page splits into two halves around one middle item).
inline uint16_t maxItemsFor(uint16_t keyLength) {
  int n = static_cast<int>((kPageSize - 2) / (keyLength + 10u)) - 1;
  n -= n & 1;
  return static_cast<uint16_t>(std::max(n, 0));
}

inline std::string cString(const uint8_t* p, size_t size) {
  const auto* end = static_cast<const uint8_t*>(std::memchr(p, 0, size));
  return std::string(reinterpret_cast<const char*>(p), end ? static_cast<size_t>(end - p) : size);
}

// Page geometry shared by every page of one file.
struct Layout {
  uint16_t keyLength = 0;
  uint16_t itemSize = 0;
  uint16_t maxItems = 0;
  uint16_t halfPage = 0;
  bool descending = false;

  uint16_t slotsBase() const { return static_cast<uint16_t>(2 + 2 * (maxItems + 1)); }
  uint16_t count(const uint8_t* p) const { return rd16(p); }
  // The slot table after the count: item i's offset in the page.
  const uint8_t* slot(const uint8_t* p, int i) const { return p + 2 + 2 * static_cast<std::ptrdiff_t>(i); }
  uint8_t* slot(uint8_t* p, int i) const { return p + 2 + 2 * static_cast<std::ptrdiff_t>(i); }
  const uint8_t* item(const uint8_t* p, int i) const { return p + rd16(slot(p, i)); }
  uint8_t* item(uint8_t* p, int i) const { return p + rd16(slot(p, i)); }
  uint32_t left(const uint8_t* p, int i) const { return rd32(item(p, i)); }
  uint32_t recno(const uint8_t* p, int i) const { return rd32(item(p, i) + 4); }
  const uint8_t* key(const uint8_t* p, int i) const { return item(p, i) + 8; }

  // Key order of the file: bytewise, turned round for a descending index.
  int compareKeys(const uint8_t* a, const uint8_t* b, size_t n) const {
    int c = std::memcmp(a, b, n);
    return descending ? -c : c;
  }
};

struct Entry {
  uint32_t left = 0;
  uint32_t recno = 0;
  std::string key;
};

// Cached pages by file offset: open addressing on the page number, as
// lookups sit on every step of a search.
template <typename T>
class PageTable {
 public:
  PageTable() { resize(4096); }
  T* find(uint32_t off) const {
    for (size_t i = slot(off);; i = (i + 1) & mask_) {
      if (keys_[i] == off) return values_[i];
      if (keys_[i] == 0) return nullptr;
    }
  }
  void insert(uint32_t off, T* value) {
    if (2 * (size_ + 1) > keys_.size()) rehash(2 * keys_.size());
    size_t i = slot(off);
    while (keys_[i] != 0 && keys_[i] != off) i = (i + 1) & mask_;
    if (keys_[i] == 0) ++size_;
    keys_[i] = off;
    values_[i] = value;
  }
  void erase(uint32_t off) {
    size_t i = slot(off);
    while (keys_[i] != off) {
      if (keys_[i] == 0) return;
      i = (i + 1) & mask_;
    }
    // Backward shift: later keys of the same run move up into the gap.
    for (size_t j = (i + 1) & mask_; keys_[j] != 0; j = (j + 1) & mask_) {
      size_t home = slot(keys_[j]);
      if (((j - home) & mask_) >= ((j - i) & mask_)) {
        keys_[i] = keys_[j];
        values_[i] = values_[j];
        i = j;
      }
    }
    keys_[i] = 0;
    --size_;
  }
  void clear() {
    std::fill(keys_.begin(), keys_.end(), 0);
    size_ = 0;
  }

 private:
  // The product wraps in 32 bits on purpose: multiplicative hashing.
  size_t slot(uint32_t off) const { return static_cast<size_t>((off >> 10) * 0x9E3779B1u) & mask_; }
  void resize(size_t n) {
    keys_.assign(n, 0);
    values_.assign(n, nullptr);
    mask_ = n - 1;
    size_ = 0;
  }
  void rehash(size_t n) {
    auto keys = std::move(keys_);
    auto values = std::move(values_);
    resize(n);
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i] != 0) insert(keys[i], values[i]);
  }
  std::vector<uint32_t> keys_;
  std::vector<T*> values_;
  size_t mask_ = 0;
  size_t size_ = 0;
};

}  // namespace ntx

struct NtxIndex::Impl {
  struct CachedPage {
    uint32_t offset = 0;
    bool valid = false;
    bool dirty = false;
    bool referenced = false;
    bool pinned = false;
    alignas(8) uint8_t data[ntx::kPageSize];
  };
  struct Step {
    uint32_t page;
    int index;
  };

  std::filesystem::path path;
  int fd = -1;
  bool readOnly = true;
  NtxHeader header;
  ntx::Layout L;
  uint16_t signature = ntx::kSignature;
  uint16_t version = 0;
  uint32_t root = 0;
  uint32_t nextFree = 0;
  uint64_t fileSize = 0;
  dev_t fileDev = 0;
  ino_t fileIno = 0;
  // When the file was last written as this holder knows it (its header
  // read, or its own writes under its lock): another engine's INDEX ON can
  // leave a header byte for byte as the holder read it over another tree.
  struct timespec fileStamp {};
  // The stamp of our engine's last raise as this holder knows the file
  // holds it (kHdrOwnStamp); 0: none, the file's time is looked at.
  uint64_t ownStamp = 0;
  // A fresh stamp written with a raise of the counter.
  bool writeOwnStamp();
  // A fresh stamp written where the header holds none, and the file's time
  // taken after it: this holder's own write is no change at its next lock.
  bool stampFile();
  bool stampDue = false;  // written under the lock since the stamp was taken
  // Taken before the last look that found the file as this holder knows it.
  std::chrono::steady_clock::time_point lookedAt{};
  // Stamp and look from one fstat(), taken after the clock was read at `before`.
  void stampFrom(const struct stat& st, std::chrono::steady_clock::time_point before);
  std::string error;
  bool corrupt = false;
  // Nobody else has the file open: no locks, no checks for others' changes,
  // and changed pages wait in the cache until written together.
  bool exclusiveUse = false;
  size_t dirtyPages = 0;
  bool markOnDisk = false;
  // Shared use: this holder set the mark for keys still to come (cleared
  // with the lock unless they were lost); lagging: another holder's mark
  // was found when the lock was taken.
  bool keysDue = false;
  bool keysLost = false;
  bool lagging = false;

  // Page cache with clock eviction; pages changed by an update are pinned
  // until the update is written.
  std::vector<std::unique_ptr<CachedPage>> slots;
  ntx::PageTable<CachedPage> cached;
  CachedPage* last = nullptr;  // the page asked for last, asked again at once
  size_t hand = 0;
  bool pinning = false;
  std::vector<CachedPage*> pinnedPages;
  // The writes of the update under way, in the order they reach the file.
  // A step holds the image of its page (or header) as it stood when the
  // step was taken, so a page changed twice in one update is written twice
  // at the right places; a page new in this update is written as it stands
  // at the end (nothing links to it before its step).
  struct WriteStep {
    uint32_t offset;  // 0: the header
    int image;        // into stepImages; -1: the cached page at the end
  };
  std::vector<WriteStep> steps;
  std::vector<std::unique_ptr<uint8_t[]>> stepImages;
  size_t imagesUsed = 0;
  std::vector<uint32_t> freshPages;  // taken by the update under way
  // Shared use under the keys-due mark: the steps of finished updates wait
  // for the lock to go and reach the file then, in their order, a page
  // changed by one update after another written once. A holder killed
  // before leaves the mark, and the next one rebuilds the index.
  size_t heldSteps = 0;
  uint32_t stepRoot = 0, stepNextFree = 0;      // as the last header step wrote them
  std::shared_ptr<WriteFaults> writeFaults;     // tests: writes fail as planned
  std::function<void(std::string_view)> probe;  // tests: the steps of a lock

  FileLock lock;
  LockMode lockMode = LockMode::Shared;
  // holdLock(): unlock() keeps an update lock. counterRaised: the change
  // counter on the file was raised since the lock was taken, so later
  // updates under the same lock need not raise it again.
  bool holding = false;
  bool counterRaised = false;
  // The thread's kept locks, linked through their indexes (a plain pointer
  // per thread needs no clean-up when the thread ends).
  static thread_local Impl* keptHead;
  bool kept = false;
  Impl* keptPrev = nullptr;
  Impl* keptNext = nullptr;
  void keep();
  void unkeep();
  // Without a lock (a file nobody shares) every update raises the counter.
  bool raisedUnderLock() const { return counterRaised && lock.locked(); }
  // Lets go of the index lock (and of its place among the kept ones).
  void releaseLock();
  // Before a wait for this index's lock: the thread's other kept locks go.
  void releaseOthersKept();
  // The open mode as other engines take it: flock() on the whole file,
  // shared while the table is shared, exclusive in exclusive use.
  FileLock openLock;
  bool takeOpenLock(LockMode mode);

  bool refresh();
  bool sameFileOnDisk() const;
  // The file has no name left (deleted, or another renamed over it). A
  // look that found it named stands for a moment, as a table's does: the
  // steps of one change (the lock, the keys' writes) look once.
  bool unlinked() const;
  mutable LookMoment named;
  // What a look at the open file found of its name.
  void sawLinks(const struct stat& st, std::chrono::steady_clock::time_point began) const;
  // Deleted while locked and built anew under its name.
  bool replacedUnderLock() const { return unlinked() && !sameFileOnDisk(); }
  bool reopen();
  bool refreshHeader();
  // moved: the header's counter, root, free list or definition (key,
  // condition, length, decimals, flags) is not what this holder read, or
  // the file was found emptied since. cutShort: the file is shorter than
  // its header, or its header was emptied (by another engine's INDEX ON,
  // and a holder's writes under its lock put some bytes back since).
  // unlinked (when given): whether the file had lost its name at that look,
  // from the same look at the file (none where a look stands, see named).
  // now: the time the lock was had (the file's time is looked at as
  // kOwnCounterFloor says).
  bool counterMoved(bool* moved, bool* unlinked, std::chrono::steady_clock::time_point now);
  // Shorter than its header and first page, or with a header without
  // signature or key length: as another engine's INDEX ON leaves the file
  // it empties before it takes the index lock.
  bool emptied() const;
  bool cutShort = false;
  // Found emptied or cut short under a lock: another program rebuilds the
  // file, so what is cached is no longer its tree, whatever its new header
  // says. The next lock reads the whole header and drops the cache.
  bool rereadAtLock = false;
  // The last seek met a page it could not read or trust (error says why);
  // rebuiltElsewhere: because another program is rebuilding the file.
  bool searchFailed = false;
  bool rebuiltElsewhere = false;
  bool definitionDiffers(const uint8_t* header) const;
  // The header on disk is no longer the one this holder read (its counter
  // or definition moved, or it was emptied): another program rewrote it.
  bool headerRewritten() const;
  bool keyChangedOnDisk() const;
  bool markSet(const uint8_t* header) const;
  // Before the file is rewritten under this object's lock.
  void detach();
  // lookAtName false: a file deleted by hand is noticed only at the next
  // lock that looks (a step of a walk does not).
  platform::LockStatus takeLock(LockMode mode, bool lookAtName = true);
  platform::LockStatus retake(LockMode mode);

  // Cursor: the path from the root to the current entry.
  std::vector<Step> path_;
  bool positioned = false;
  bool atEof = true;
  bool atBof = true;
  bool stale = false;  // the tree changed under the cursor: find the entry again
  std::string curKey;
  uint32_t curRecno = 0;
  // Pages entered since the walk began, one bit each (and the words set,
  // to clear them quickly). A sound tree enters no page twice in one
  // descent, nor in a walk in one direction; a crafted file that links
  // every slot to one page would make a walk endless.
  std::vector<uint64_t> walkSeen;
  std::vector<uint32_t> walkWords;
  int walkDirection = 0;  // 1 forward, -1 backward, 0 not yet since the search

  ~Impl() {
    if (exclusiveUse) writeDirty();
    releaseLock();
    openLock.unlock();
    if (fd >= 0) ::close(fd);
  }

  bool fail(std::string message) {
    error = std::move(message);
    return false;
  }
  bool failCorrupt(const std::string& what) {
    corrupt = true;
    searchFailed = true;
    return fail("index file " + path.string() + " is corrupt: " + what);
  }
  // Emptied or rewritten by another program's rebuild while this holder
  // reads it: nothing cached counts any more.
  bool failRebuiltElsewhere() {
    corrupt = true;
    searchFailed = rebuiltElsewhere = rereadAtLock = true;
    return fail("index file " + path.string() + " is being rebuilt by another program");
  }

  off_t lockOffset() const {
    return (signature & ntx::kSigHighLock) ? ntx::kLockOffsetHigh : ntx::kLockOffset;
  }

  bool validPageOffset(uint32_t off) const {
    return off >= ntx::kPageSize && off % ntx::kPageSize == 0 &&
           off + static_cast<uint64_t>(ntx::kPageSize) <= fileSize;
  }

  void pin(CachedPage* s) {
    if (!s->pinned) {
      s->pinned = true;
      pinnedPages.push_back(s);
    }
  }

  // The page at a file offset, read and checked when not cached; null on
  // a bad offset or a damaged page (error set).
  uint8_t* page(uint32_t off) {
    CachedPage* s = last;
    if (!s || !s->valid || s->offset != off) s = cached.find(off);
    if (!s && !(s = readPage(off))) return nullptr;
    last = s;
    s->referenced = true;
    if (pinning) pin(s);
    return s->data;
  }

  // Position of the first entry in a page not ordered before (key, recno);
  // with recno 0 only the first key.size() bytes count (prefix search).
  int lowerBound(const uint8_t* p, std::string_view key, uint32_t recno, bool withRecno, bool* exact) const {
    int lo = 0, hi = L.count(p);
    const auto* k = reinterpret_cast<const uint8_t*>(key.data());
    while (lo < hi) {
      int mid = (lo + hi) / 2;
      int c = L.compareKeys(L.key(p, mid), k, key.size());
      if (c == 0 && withRecno) c = L.recno(p, mid) < recno ? -1 : (L.recno(p, mid) > recno ? 1 : 0);
      if (c < 0)
        lo = mid + 1;
      else
        hi = mid;
    }
    if (exact) {
      *exact = lo < L.count(p) && L.compareKeys(L.key(p, lo), k, key.size()) == 0 &&
               (!withRecno || L.recno(p, lo) == recno);
    }
    return lo;
  }

  // A binary search jumps about the whole page: fetch all of it into the
  // processor's cache at once rather than line by line.
  static void prefetchPage(const uint8_t* p) {
    for (uint32_t at = 0; at < ntx::kPageSize; at += 64) __builtin_prefetch(p + at);
  }

  // Header and page cache (NtxPageCache.cpp).
  // markIsDamage false: an update mark is left for the lock to judge.
  bool readHeader(bool initial, bool markIsDamage = true);
  bool checkHeaderLinks();
  void writeHeaderFields(uint8_t* h) const;
  void unpinAll();
  void dropCache();
  CachedPage* freeSlot();
  // A page not in the cache, read and checked; kept out of line so that
  // the lookup of a cached page stays small.
  CachedPage* readPage(uint32_t off);

  // Write ordering: the steps of an update, in the order they reach the file (NtxJournal.cpp).
  uint8_t* stepImage();
  void stepHeader();
  void markDirty(uint32_t off);
  void clearSteps();
  bool abortUpdate();
  bool writeAt(const uint8_t* data, size_t size, uint32_t off);
  bool flush();
  // Writes the steps held back (and any of an update under way); false
  // with error() when they cannot be written, the cache then dropped.
  bool writeSteps();
  bool holdingSteps() const { return keysDue && lock.locked() && !exclusiveUse; }
  bool writeDirty();
  uint32_t allocPage();
  void freePage(uint32_t off);
  uint32_t freeLink(const uint8_t* p) const;

  // Cursor and search (NtxCursor.cpp).
  bool enter(uint32_t off);
  void startWalk();    // an empty path, from the root
  void restartWalk();  // only the pages of the path count as entered
  bool push(uint32_t off, int index);
  bool settleForward();
  bool settleBackward();
  bool descendLeftmost(uint32_t off);
  bool descendRightmost(uint32_t off);
  bool findLowerBound(std::string_view key, uint32_t recno, bool withRecno);
  void loadCurrent();
  void setEof();
  std::string padKey(std::string_view key) const;
  bool findEntry(std::string_view key, uint32_t recno);
  bool stepForward();
  bool stepBackward();
  bool reposition(bool* landedAfter);

  // Tree updates (NtxTreeUpdate.cpp).
  void initPage(uint8_t* p) const;
  std::vector<ntx::Entry> decode(const uint8_t* p, uint32_t* rightmost) const;
  void encode(uint8_t* p, const std::vector<ntx::Entry>& entries, size_t from, size_t to,
              uint32_t rightmost) const;
  bool insertAt(size_t level, const ntx::Entry& e);
  void removeSlot(uint8_t* p, int index) const;
  bool rebalance(size_t level);
  bool removeCurrent();

  // Checks (NtxVerify.cpp).
  bool checkPage(const uint8_t* p) const;
  bool verifyTree();
};

}  // namespace orv::platform::dbf
