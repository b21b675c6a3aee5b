#include "platform/dbf/NtxIndex.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/AtomicWrite.h"
#include "platform/Number.h"

namespace orv::platform::dbf {

namespace {

constexpr uint32_t kPageSize = 1024;
constexpr uint16_t kMaxKeyLength = 256;
// Clipper places its index lock on one byte of the index file far past any
// real data, so other programs that honour the scheme see ours: at one
// billion, or at the highest 32-bit offset when the signature says so.
constexpr off_t kLockOffset = 1000000000;
constexpr off_t kLockOffsetHigh = 0xFFFFFFFF;
// Signature bits: 0x06 both index-type bits (NTX), 0x01 FOR condition,
// 0x08 temporary index, 0x10 the high lock offset; the rest reserved.
constexpr uint8_t kSigTypeBits = 0x06;
constexpr uint8_t kSigHighLock = 0x10;
constexpr uint8_t kSigReserved = 0xE0;
constexpr std::chrono::milliseconds kLockWait{10000};
// A descent deeper than this can only be a loop in the page links.
constexpr size_t kMaxDepth = 32;
// Pages held in memory; the rest is read again from the file when needed.
constexpr size_t kCachePages = 16384;
// Smaller files are walked whole on opening, so a damaged tree is reported
// before it is used; larger ones are checked page by page as they are read.
constexpr uint64_t kFullCheckBytes = 8u << 20;

// Header layout.
constexpr size_t kHdrSignature = 0;
constexpr size_t kHdrVersion = 2;
constexpr size_t kHdrRoot = 4;
constexpr size_t kHdrNextFree = 8;
constexpr size_t kHdrItemSize = 12;
constexpr size_t kHdrKeySize = 14;
constexpr size_t kHdrKeyDecimals = 16;
constexpr size_t kHdrMaxItems = 18;
constexpr size_t kHdrHalfPage = 20;
constexpr size_t kHdrKeyExpr = 22;
constexpr size_t kHdrUnique = 278;
constexpr size_t kHdrDescending = 280;
constexpr size_t kHdrForExpr = 282;
constexpr size_t kHdrTagName = 538;
constexpr size_t kExprSize = 256;
constexpr size_t kTagSize = 12;
// Set in the unused rest of the header while, in exclusive use, the file
// lags behind the changes held in the cache; found on opening (after a
// kill), it marks the tree as damaged, to be rebuilt. Other programs
// ignore it.
constexpr size_t kHdrUpdateMark = 1020;
constexpr uint8_t kUpdateMark[4] = {'O', 'R', 'V', 'U'};
constexpr uint16_t kSignature = 0x0006;
constexpr uint16_t kSignatureFor = 0x0007;  // conditional index

uint16_t rd16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t rd32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void wr16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void wr32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

// Items a page holds for a key length, as Clipper computes it (even, so a
// full page splits into two halves around one middle item).
uint16_t maxItemsFor(uint16_t keyLength) {
  int n = static_cast<int>((kPageSize - 2) / (keyLength + 10u)) - 1;
  n -= n & 1;
  return static_cast<uint16_t>(std::max(n, 0));
}

std::string cString(const uint8_t* p, size_t size) {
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
  const uint8_t* item(const uint8_t* p, int i) const { return p + rd16(p + 2 + 2 * i); }
  uint8_t* item(uint8_t* p, int i) const { return p + rd16(p + 2 + 2 * i); }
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
  size_t slot(uint32_t off) const { return ((off >> 10) * 0x9E3779B1u) & mask_; }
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

}  // namespace

struct NtxIndex::Impl {
  struct CachedPage {
    uint32_t offset = 0;
    bool valid = false;
    bool dirty = false;
    bool referenced = false;
    bool pinned = false;
    alignas(8) uint8_t data[kPageSize];
  };
  struct Step {
    uint32_t page;
    int index;
  };

  std::filesystem::path path;
  int fd = -1;
  bool readOnly = true;
  NtxHeader header;
  Layout L;
  uint16_t signature = kSignature;
  uint16_t version = 0;
  uint32_t root = 0;
  uint32_t nextFree = 0;
  uint64_t fileSize = 0;
  dev_t fileDev = 0;
  ino_t fileIno = 0;
  std::string error;
  bool corrupt = false;
  // Nobody else has the file open: no locks, no checks for others' changes,
  // and changed pages wait in the cache until written together.
  bool exclusiveUse = false;
  size_t dirtyPages = 0;
  bool markOnDisk = false;

  // Page cache with clock eviction; pages changed by an update are pinned
  // until the update is written.
  std::vector<std::unique_ptr<CachedPage>> slots;
  PageTable<CachedPage> cached;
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
  std::vector<uint32_t> freshPages;         // taken by the update under way
  uint32_t stepRoot = 0, stepNextFree = 0;  // as the last header step wrote them
  long writeBudget = -1;                    // tests: writes left before the "kill"; -1 unlimited

  FileLock lock;
  LockMode lockMode = LockMode::Shared;

  bool refresh();
  bool sameFileOnDisk() const;
  bool reopen();
  bool refreshHeader();
  platform::LockStatus takeLock(LockMode mode);

  // Cursor: the path from the root to the current entry.
  std::vector<Step> path_;
  bool positioned = false;
  bool atEof = true;
  bool atBof = true;
  bool stale = false;  // the tree changed under the cursor: find the entry again
  std::string curKey;
  uint32_t curRecno = 0;

  ~Impl() {
    if (exclusiveUse) writeDirty();
    lock.unlock();
    if (fd >= 0) ::close(fd);
  }

  bool fail(std::string message) {
    error = std::move(message);
    return false;
  }
  bool failCorrupt(const std::string& what) {
    corrupt = true;
    return fail("index file " + path.string() + " is corrupt: " + what);
  }

  // ---- header ----

  bool readHeader(bool initial) {
    uint8_t h[kPageSize];
    struct stat st {};
    if (::fstat(fd, &st) != 0)
      return fail("cannot read index file " + path.string() + ": " + std::strerror(errno));
    fileSize = static_cast<uint64_t>(st.st_size);
    fileDev = st.st_dev;
    fileIno = st.st_ino;
    if (fileSize < 2 * kPageSize) return failCorrupt("the file is truncated");
    if (::pread(fd, h, kPageSize, 0) != static_cast<ssize_t>(kPageSize))
      return failCorrupt("the header cannot be read");
    uint16_t sig = rd16(h + kHdrSignature);
    uint8_t kind = static_cast<uint8_t>(sig & 0xFF);
    bool ntx = kind == 0x03 || ((kind & kSigTypeBits) == kSigTypeBits && (kind & kSigReserved) == 0);
    if (!ntx) return fail("file " + path.string() + " is not a Clipper NTX index");
    // Other high bits mark variants with another page addressing.
    if (sig >> 8)
      return fail("index file " + path.string() + " is of an NTX variant that cannot be read here");
    if (std::memcmp(h + kHdrUpdateMark, kUpdateMark, sizeof kUpdateMark) == 0)
      return failCorrupt("an update was cut off while it was being written");
    signature = sig;
    version = rd16(h + kHdrVersion);
    root = rd32(h + kHdrRoot);
    nextFree = rd32(h + kHdrNextFree);
    if (!initial) return true;
    Layout l;
    l.keyLength = rd16(h + kHdrKeySize);
    l.itemSize = rd16(h + kHdrItemSize);
    l.maxItems = rd16(h + kHdrMaxItems);
    l.halfPage = rd16(h + kHdrHalfPage);
    l.descending = h[kHdrDescending] != 0;
    if (l.keyLength == 0 || l.keyLength > kMaxKeyLength || maxItemsFor(l.keyLength) < 2)
      return failCorrupt("key length " + std::to_string(l.keyLength) +
                         " is larger than an index page allows");
    if (l.itemSize != l.keyLength + 8) return failCorrupt("item size does not match the key length");
    if (l.maxItems < 2 || l.slotsBase() + static_cast<uint32_t>(l.itemSize) * (l.maxItems + 1u) > kPageSize)
      return failCorrupt("items per page do not fit a page");
    if (l.halfPage < 1 || 2 * l.halfPage > l.maxItems)
      return failCorrupt("half page does not match the page size");
    L = l;
    header.keyExpression = cString(h + kHdrKeyExpr, kExprSize);
    header.forExpression = cString(h + kHdrForExpr, kExprSize);
    header.tagName = cString(h + kHdrTagName, kTagSize);
    header.keyLength = l.keyLength;
    header.keyDecimals = rd16(h + kHdrKeyDecimals);
    header.unique = h[kHdrUnique] != 0;
    header.descending = l.descending;
    return true;
  }

  off_t lockOffset() const { return (signature & kSigHighLock) ? kLockOffsetHigh : kLockOffset; }

  bool validPageOffset(uint32_t off) const {
    return off >= kPageSize && off % kPageSize == 0 && off + static_cast<uint64_t>(kPageSize) <= fileSize;
  }

  bool checkHeaderLinks() {
    if (!validPageOffset(root)) return failCorrupt("the root page offset is outside the file");
    if (nextFree != 0 && !validPageOffset(nextFree)) nextFree = 0;  // a broken free list is only lost space
    return true;
  }

  void writeHeaderFields(uint8_t* h) const {
    wr16(h + kHdrSignature, signature);
    wr16(h + kHdrVersion, version);
    wr32(h + kHdrRoot, root);
    wr32(h + kHdrNextFree, nextFree);
  }

  // ---- page cache ----

  bool checkPage(const uint8_t* p) const {
    uint16_t n = L.count(p);
    if (n > L.maxItems) return false;
    std::bitset<kPageSize / 10> used;
    const uint16_t base = L.slotsBase();
    for (int i = 0; i <= L.maxItems; ++i) {
      uint16_t off = rd16(p + 2 + 2 * i);
      if (off < base || (off - base) % L.itemSize != 0) return false;
      size_t slot = (off - base) / L.itemSize;
      if (slot > L.maxItems || used[slot]) return false;
      used[slot] = true;
    }
    for (int i = 0; i <= n; ++i) {
      uint32_t child = L.left(p, i);
      if (child != 0 && !validPageOffset(child)) return false;
    }
    return true;
  }

  void pin(CachedPage* s) {
    if (!s->pinned) {
      s->pinned = true;
      pinnedPages.push_back(s);
    }
  }
  void unpinAll() {
    for (CachedPage* s : pinnedPages) s->pinned = false;
    pinnedPages.clear();
    pinning = false;
  }

  void dropCache() {
    cached.clear();
    for (auto& s : slots) s->valid = false;
  }

  CachedPage* freeSlot() {
    if (slots.size() < kCachePages) {
      slots.push_back(std::make_unique<CachedPage>());
      return slots.back().get();
    }
    for (size_t tries = 0; tries < 2 * slots.size(); ++tries) {
      CachedPage* s = slots[hand].get();
      hand = (hand + 1) % slots.size();
      if (!s->valid) return s;
      if (s->dirty || s->pinned) continue;
      if (s->referenced) {
        s->referenced = false;
        continue;
      }
      cached.erase(s->offset);
      s->valid = false;
      return s;
    }
    // Everything is held by the update under way: grow for its duration.
    slots.push_back(std::make_unique<CachedPage>());
    return slots.back().get();
  }

  // The page at a file offset, read and checked when not cached; null on
  // a bad offset or a damaged page (error set).
  uint8_t* page(uint32_t off) {
    CachedPage* s = last;
    if (!s || !s->valid || s->offset != off) s = cached.find(off);
    if (!s) {
      if (!validPageOffset(off)) {
        failCorrupt("a page link points outside the file");
        return nullptr;
      }
      s = freeSlot();
      if (::pread(fd, s->data, kPageSize, off) != static_cast<ssize_t>(kPageSize)) {
        failCorrupt("a page cannot be read");
        return nullptr;
      }
      if (!checkPage(s->data)) {
        failCorrupt("page at " + std::to_string(off) + " is damaged");
        return nullptr;
      }
      s->offset = off;
      s->valid = true;
      s->dirty = false;
      s->pinned = false;
      cached.insert(off, s);
    }
    last = s;
    s->referenced = true;
    if (pinning) pin(s);
    return s->data;
  }

  uint8_t* stepImage() {
    if (imagesUsed == stepImages.size()) stepImages.push_back(std::make_unique<uint8_t[]>(kPageSize));
    return stepImages[imagesUsed++].get();
  }

  // A header write as the next step. The first step of every update is one:
  // it raises the change counter before any page changes, so that another
  // process taking the lock after this one died half way still drops the
  // pages it cached.
  void stepHeader() {
    if (exclusiveUse) return;  // written with the pages
    if (steps.empty()) ++version;
    uint8_t* img = stepImage();
    writeHeaderFields(img);
    steps.push_back({0, static_cast<int>(imagesUsed - 1)});
    stepRoot = root;
    stepNextFree = nextFree;
  }

  // The page as it stands now goes to the file after everything marked
  // before it. Callers mark pages in an order that keeps a killed update
  // from losing entries: at worst some appear twice, which the check on
  // opening finds.
  void markDirty(uint32_t off) {
    if (exclusiveUse) {
      CachedPage* s = off ? cached.find(off) : nullptr;
      if (!s) return;
      // The mark reaches the file before it falls behind the table.
      if (!markOnDisk) markOnDisk = writeAt(kUpdateMark, sizeof kUpdateMark, kHdrUpdateMark);
      if (!s->dirty) ++dirtyPages;
      s->dirty = true;
      pin(s);
      return;
    }
    if (off == 0) {
      stepHeader();
      return;
    }
    CachedPage* s = cached.find(off);
    if (!s) return;
    s->dirty = true;
    pin(s);
    if (steps.empty()) stepHeader();
    if (std::find(freshPages.begin(), freshPages.end(), off) != freshPages.end()) {
      for (const WriteStep& st : steps)
        if (st.offset == off) return;
      steps.push_back({off, -1});
      return;
    }
    if (steps.back().offset == off && steps.back().image >= 0) {
      std::memcpy(stepImages[static_cast<size_t>(steps.back().image)].get(), s->data, kPageSize);
      return;
    }
    std::memcpy(stepImage(), s->data, kPageSize);
    steps.push_back({off, static_cast<int>(imagesUsed - 1)});
  }

  void clearSteps() {
    steps.clear();
    freshPages.clear();
    imagesUsed = 0;
  }

  // Forgets an update that failed half way: nothing of it reached the file.
  bool abortUpdate() {
    clearSteps();
    if (exclusiveUse) {
      // Earlier changes wait in the cache beside the half-done ones, and
      // the file misses them: it must be rebuilt.
      std::string message = error;
      if (!markOnDisk) markOnDisk = writeAt(kUpdateMark, sizeof kUpdateMark, kHdrUpdateMark);
      for (auto& s : slots) s->dirty = false;
      dirtyPages = 0;
      unpinAll();
      dropCache();
      return failCorrupt(message.empty() ? "an update failed" : message);
    }
    for (auto& s : slots) s->dirty = false;
    unpinAll();
    dropCache();
    std::string message = error;
    readHeader(false);
    error = message;
    return false;
  }

  bool writeAt(const uint8_t* data, size_t size, uint32_t off) {
    if (writeBudget == 0) return true;  // "killed": nothing more reaches the file
    if (writeBudget > 0) --writeBudget;
    return ::pwrite(fd, data, size, off) == static_cast<ssize_t>(size);
  }

  bool flush() {
    if (exclusiveUse) {
      unpinAll();
      return dirtyPages > kCachePages / 2 ? writeDirty() : true;
    }
    if (steps.empty()) {
      unpinAll();
      return true;
    }
    // Root or free list changed after the last header step: written last,
    // after the pages that make the new root and the freed pages' links.
    if (root != stepRoot || nextFree != stepNextFree) stepHeader();
    bool ok = true;
    for (const WriteStep& st : steps) {
      if (!ok) break;
      if (st.offset == 0) {
        ok = writeAt(stepImages[static_cast<size_t>(st.image)].get(), 12, 0);
        continue;
      }
      const uint8_t* data = nullptr;
      if (st.image >= 0) {
        data = stepImages[static_cast<size_t>(st.image)].get();
      } else if (CachedPage* s = cached.find(st.offset)) {
        data = s->data;
      }
      if (data) ok = writeAt(data, kPageSize, st.offset);
    }
    for (const WriteStep& st : steps)
      if (CachedPage* s = st.offset ? cached.find(st.offset) : nullptr) s->dirty = false;
    clearSteps();
    unpinAll();
    if (!ok) {
      // What reached the file is unknown: read everything again.
      error = "cannot write index file " + path.string() + ": " + std::strerror(errno);
      for (auto& s : slots) s->dirty = false;
      dropCache();
      readHeader(false);
    }
    return ok;
  }

  // Exclusive use: the pages held back go to the file together, in file
  // order, then the header, then the update mark is cleared.
  bool writeDirty() {
    if (dirtyPages == 0) return true;
    if (corrupt) return false;
    std::vector<CachedPage*> pages;
    pages.reserve(dirtyPages);
    for (auto& s : slots)
      if (s->valid && s->dirty) pages.push_back(s.get());
    std::sort(pages.begin(), pages.end(),
              [](const CachedPage* a, const CachedPage* b) { return a->offset < b->offset; });
    bool ok = markOnDisk || writeAt(kUpdateMark, sizeof kUpdateMark, kHdrUpdateMark);
    for (CachedPage* s : pages) ok = ok && writeAt(s->data, kPageSize, s->offset);
    ++version;
    uint8_t h[12];
    writeHeaderFields(h);
    static const uint8_t kCleared[sizeof kUpdateMark] = {};
    ok = ok && writeAt(h, sizeof h, 0) && writeAt(kCleared, sizeof kCleared, kHdrUpdateMark);
    for (CachedPage* s : pages) s->dirty = false;
    dirtyPages = 0;
    markOnDisk = !ok;
    if (!ok) {
      failCorrupt(std::string("changes could not be written: ") + std::strerror(errno));
      dropCache();
    }
    return ok;
  }

  // A fresh page for an update: from the free list, or at the end.
  uint32_t allocPage() {
    uint32_t off = 0;
    CachedPage* s = nullptr;
    if (nextFree != 0 && validPageOffset(nextFree)) {
      off = nextFree;
      uint32_t next = 0;
      s = cached.find(off);
      if (s) {
        next = rd32(s->data);
      } else {
        uint8_t link[4];
        if (::pread(fd, link, 4, off) == 4) next = rd32(link);
      }
      nextFree = (next != off && (next == 0 || validPageOffset(next))) ? next : 0;
      // The free list lets go of the page before it is written over, so a
      // kill can leave it lost to both, never on the list and in the tree.
      stepHeader();
    } else {
      if (fileSize + kPageSize > UINT32_MAX) {
        fail("index file " + path.string() + " is full (4 GiB)");
        return 0;
      }
      off = static_cast<uint32_t>(fileSize);
      fileSize += kPageSize;
    }
    if (!s) {
      s = freeSlot();
      s->offset = off;
      s->valid = true;
      cached.insert(off, s);
    }
    s->referenced = true;
    pin(s);
    initPage(s->data);
    freshPages.push_back(off);
    markDirty(off);
    return off;
  }

  // An emptied page goes onto the free list; its first four bytes link on.
  void freePage(uint32_t off) {
    uint8_t* p = page(off);
    if (!p) return;
    std::memset(p, 0, kPageSize);
    wr32(p, nextFree);
    nextFree = off;
    // Marked after the pages that unlink it; the header naming it as the
    // free list's head follows at the end.
    markDirty(off);
  }

  void initPage(uint8_t* p) const {
    std::memset(p, 0, kPageSize);
    for (int i = 0; i <= L.maxItems; ++i)
      wr16(p + 2 + 2 * i, static_cast<uint16_t>(L.slotsBase() + i * L.itemSize));
  }

  std::vector<Entry> decode(const uint8_t* p, uint32_t* rightmost) const {
    int n = L.count(p);
    std::vector<Entry> out(n);
    for (int i = 0; i < n; ++i) {
      out[i].left = L.left(p, i);
      out[i].recno = L.recno(p, i);
      out[i].key.assign(reinterpret_cast<const char*>(L.key(p, i)), L.keyLength);
    }
    *rightmost = L.left(p, n);
    return out;
  }

  void encode(uint8_t* p, const std::vector<Entry>& entries, size_t from, size_t to,
              uint32_t rightmost) const {
    initPage(p);
    wr16(p, static_cast<uint16_t>(to - from));
    for (size_t i = from; i < to; ++i) {
      uint8_t* it = L.item(p, static_cast<int>(i - from));
      wr32(it, entries[i].left);
      wr32(it + 4, entries[i].recno);
      std::memcpy(it + 8, entries[i].key.data(), L.keyLength);
    }
    wr32(L.item(p, static_cast<int>(to - from)), rightmost);
  }

  // ---- search ----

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
    for (uint32_t at = 0; at < kPageSize; at += 64) __builtin_prefetch(p + at);
  }

  bool push(uint32_t off, int index) {
    if (path_.size() >= kMaxDepth) return failCorrupt("the page links form a loop");
    path_.push_back({off, index});
    return true;
  }

  // Climbs while the path stands past the last entry of its page.
  bool settleForward() {
    while (!path_.empty()) {
      const uint8_t* p = page(path_.back().page);
      if (!p) return false;
      if (path_.back().index < L.count(p)) return true;
      path_.pop_back();
    }
    return false;
  }

  bool settleBackward() {
    while (!path_.empty() && path_.back().index < 0) {
      path_.pop_back();
      if (!path_.empty()) --path_.back().index;
    }
    return !path_.empty();
  }

  bool descendLeftmost(uint32_t off) {
    while (off != 0) {
      if (!push(off, 0)) return false;
      const uint8_t* p = page(off);
      if (!p) return false;
      off = L.left(p, 0);
    }
    return true;
  }

  bool descendRightmost(uint32_t off) {
    while (off != 0) {
      const uint8_t* p = page(off);
      if (!p) return false;
      int n = L.count(p);
      if (!push(off, n)) return false;
      off = L.left(p, n);
      if (off == 0) path_.back().index = n - 1;
    }
    return true;
  }

  // Path to the first entry not before (key, recno); false at the end.
  bool findLowerBound(std::string_view key, uint32_t recno, bool withRecno) {
    path_.clear();
    uint32_t off = root;
    while (off != 0) {
      const uint8_t* p = page(off);
      if (!p) return false;
      prefetchPage(p);
      int pos = lowerBound(p, key, recno, withRecno, nullptr);
      if (!push(off, pos)) return false;
      off = L.left(p, pos);
    }
    return settleForward();
  }

  void loadCurrent() {
    const uint8_t* p = page(path_.back().page);
    if (!p) {
      setEof();
      return;
    }
    int i = path_.back().index;
    curKey.assign(reinterpret_cast<const char*>(L.key(p, i)), L.keyLength);
    curRecno = L.recno(p, i);
    positioned = true;
    atEof = atBof = false;
    stale = false;
  }

  void setEof() {
    path_.clear();
    positioned = false;
    atEof = true;
    curKey.clear();
    curRecno = 0;
    stale = false;
  }

  std::string padKey(std::string_view key) const {
    std::string k(key.substr(0, L.keyLength));
    k.resize(L.keyLength, ' ');
    return k;
  }

  // Finds (key, recno); equal keys that another program left out of record
  // order are searched one by one.
  bool findEntry(std::string_view key, uint32_t recno) {
    std::string k = padKey(key);
    if (findLowerBound(k, recno, true)) {
      const uint8_t* p = page(path_.back().page);
      if (p && L.recno(p, path_.back().index) == recno &&
          std::memcmp(L.key(p, path_.back().index), k.data(), L.keyLength) == 0)
        return true;
    }
    if (corrupt) return false;
    if (!findLowerBound(k, 0, false)) return false;
    for (;;) {
      const uint8_t* p = page(path_.back().page);
      if (!p || std::memcmp(L.key(p, path_.back().index), k.data(), L.keyLength) != 0) return false;
      if (L.recno(p, path_.back().index) == recno) return true;
      if (!stepForward()) return false;
    }
  }

  bool stepForward() {
    const uint8_t* p = page(path_.back().page);
    if (!p) return false;
    int i = path_.back().index;
    uint32_t child = L.left(p, i + 1);
    ++path_.back().index;
    if (child != 0 && !descendLeftmost(child)) return false;
    return settleForward();
  }

  bool stepBackward() {
    const uint8_t* p = page(path_.back().page);
    if (!p) return false;
    int i = path_.back().index;
    uint32_t child = L.left(p, i);
    if (child != 0) return descendRightmost(child) && settleBackward();
    --path_.back().index;
    return settleBackward();
  }

  // Puts the cursor back on its entry after the tree changed; when that
  // entry is gone it lands on the one after it (returns false then).
  bool reposition(bool* landedAfter) {
    *landedAfter = false;
    if (!stale) return positioned;
    std::string key = curKey;
    uint32_t recno = curRecno;
    if (!findLowerBound(key, recno, true)) {
      setEof();
      return false;
    }
    const uint8_t* p = page(path_.back().page);
    bool same = p && L.recno(p, path_.back().index) == recno &&
                std::memcmp(L.key(p, path_.back().index), key.data(), L.keyLength) == 0;
    loadCurrent();
    *landedAfter = !same;
    return true;
  }

  // ---- updates ----

  // Inserts an item into the page at path depth `level`, splitting upward.
  bool insertAt(size_t level, const Entry& e) {
    uint32_t off = path_[level].page;
    int pos = path_[level].index;
    uint8_t* p = page(off);
    if (!p) return false;
    int n = L.count(p);
    if (n < L.maxItems) {
      // The free slot after the rightmost link takes the item; the slot
      // table shifts, the items stay where they are.
      uint16_t freeOff = rd16(p + 2 + 2 * (n + 1));
      std::memmove(p + 2 + 2 * (pos + 1), p + 2 + 2 * pos, 2 * (n + 1 - pos));
      wr16(p + 2 + 2 * pos, freeOff);
      uint8_t* it = p + freeOff;
      wr32(it, e.left);
      wr32(it + 4, e.recno);
      std::memcpy(it + 8, e.key.data(), L.keyLength);
      wr16(p, static_cast<uint16_t>(n + 1));
      markDirty(off);
      return true;
    }
    uint32_t rightmost = 0;
    std::vector<Entry> all = decode(p, &rightmost);
    all.insert(all.begin() + pos, e);
    size_t half = all.size() / 2;
    // The new page takes the lower half; this page keeps the upper half, so
    // the parent's link to it stays right and only the middle item is new.
    uint32_t leftOff = allocPage();
    if (!leftOff) return false;
    uint8_t* lp = page(leftOff);
    p = page(off);
    if (!lp || !p) return false;
    encode(lp, all, 0, half, all[half].left);
    encode(p, all, half + 1, all.size(), rightmost);
    Entry middle{leftOff, all[half].recno, all[half].key};
    if (level == 0) {
      uint32_t newRoot = allocPage();
      uint8_t* rp = newRoot ? page(newRoot) : nullptr;
      if (!rp) return false;
      std::vector<Entry> one{middle};
      encode(rp, one, 0, 1, off);
      root = newRoot;
      markDirty(0);
    } else if (!insertAt(level - 1, middle)) {
      return false;
    }
    markDirty(off);
    return true;
  }

  // Removes entry `index` from a page without touching links (a leaf, or a
  // parent whose separator goes with a merge).
  void removeSlot(uint8_t* p, int index) const {
    int n = L.count(p);
    uint16_t freeOff = rd16(p + 2 + 2 * index);
    std::memmove(p + 2 + 2 * index, p + 2 + 2 * (index + 1), 2 * (n - index));
    wr16(p + 2 + 2 * n, freeOff);
    std::memset(p + freeOff, 0, L.itemSize);
    wr16(p, static_cast<uint16_t>(n - 1));
  }

  // Refills a page that fell below half from a sibling, or merges it with
  // one, climbing while parents fall short in turn.
  bool rebalance(size_t level) {
    for (;;) {
      uint32_t off = path_[level].page;
      uint8_t* p = page(off);
      if (!p) return false;
      int n = L.count(p);
      if (level == 0) {
        uint32_t only = L.left(p, 0);
        if (n == 0 && only != 0) {
          root = only;
          markDirty(0);
          freePage(off);
        }
        return true;
      }
      if (n >= L.halfPage) return true;
      uint32_t parentOff = path_[level - 1].page;
      int ci = path_[level - 1].index;
      uint8_t* pp = page(parentOff);
      if (!pp) return false;
      int pn = L.count(pp);
      uint32_t leftSib = ci > 0 ? L.left(pp, ci - 1) : 0;
      uint32_t rightSib = ci < pn ? L.left(pp, ci + 1) : 0;
      uint32_t prm = 0, srm = 0, xrm = 0;
      std::vector<Entry> parent = decode(pp, &prm);

      if (leftSib) {
        uint8_t* sp = page(leftSib);
        if (!sp) return false;
        if (L.count(sp) > L.halfPage) {
          std::vector<Entry> sib = decode(sp, &srm);
          p = page(off);
          std::vector<Entry> self = decode(p, &xrm);
          self.insert(self.begin(), Entry{srm, parent[ci - 1].recno, parent[ci - 1].key});
          parent[ci - 1].recno = sib.back().recno;
          parent[ci - 1].key = sib.back().key;
          uint32_t newSrm = sib.back().left;
          sib.pop_back();
          encode(p, self, 0, self.size(), xrm);
          encode(page(parentOff), parent, 0, parent.size(), prm);
          encode(page(leftSib), sib, 0, sib.size(), newSrm);
          markDirty(off);
          markDirty(parentOff);
          markDirty(leftSib);
          return true;
        }
      }
      if (rightSib) {
        uint8_t* sp = page(rightSib);
        if (!sp) return false;
        if (L.count(sp) > L.halfPage) {
          std::vector<Entry> sib = decode(sp, &srm);
          p = page(off);
          std::vector<Entry> self = decode(p, &xrm);
          self.push_back(Entry{xrm, parent[ci].recno, parent[ci].key});
          xrm = sib.front().left;
          parent[ci].recno = sib.front().recno;
          parent[ci].key = sib.front().key;
          sib.erase(sib.begin());
          encode(p, self, 0, self.size(), xrm);
          encode(page(parentOff), parent, 0, parent.size(), prm);
          encode(page(rightSib), sib, 0, sib.size(), srm);
          markDirty(off);
          markDirty(parentOff);
          markDirty(rightSib);
          return true;
        }
      }
      // Merge the left page of a pair, the separator and the right page into
      // the right page, which the parent's remaining link already names.
      int s = leftSib ? ci - 1 : ci;
      uint32_t a = leftSib ? leftSib : off;
      uint32_t b = leftSib ? off : rightSib;
      if (!b) return true;  // a lone child: nothing to merge with
      uint32_t arm = 0, brm = 0;
      uint8_t* ap = page(a);
      if (!ap) return false;
      std::vector<Entry> merged = decode(ap, &arm);
      merged.push_back(Entry{arm, parent[s].recno, parent[s].key});
      uint8_t* bp = page(b);
      if (!bp) return false;
      std::vector<Entry> right = decode(bp, &brm);
      merged.insert(merged.end(), right.begin(), right.end());
      if (merged.size() > L.maxItems) return failCorrupt("pages too full to merge");
      encode(bp, merged, 0, merged.size(), brm);
      markDirty(b);
      removeSlot(page(parentOff), s);
      markDirty(parentOff);
      freePage(a);
      path_[level - 1].index = s;
      --level;
    }
  }

  bool removeCurrent() {
    size_t level = path_.size() - 1;
    uint32_t off = path_[level].page;
    int i = path_[level].index;
    uint8_t* p = page(off);
    if (!p) return false;
    uint32_t child = L.left(p, i);
    if (child != 0) {
      // An entry between two subtrees: the greatest entry of its left
      // subtree takes its place, and that leaf entry goes instead.
      if (!descendRightmost(child)) return false;
      uint8_t* leaf = page(path_.back().page);
      int li = path_.back().index;
      if (!leaf || li < 0) return failCorrupt("an empty page inside the tree");
      uint32_t predRecno = L.recno(leaf, li);
      std::string predKey(reinterpret_cast<const char*>(L.key(leaf, li)), L.keyLength);
      p = page(off);
      uint8_t* it = L.item(p, i);
      wr32(it + 4, predRecno);
      std::memcpy(it + 8, predKey.data(), L.keyLength);
      markDirty(off);
      level = path_.size() - 1;
      off = path_[level].page;
      i = path_[level].index;
      p = page(off);
    }
    removeSlot(p, i);
    markDirty(off);
    return rebalance(level);
  }

  // ---- checks ----

  // Walks every page once: links inside the file, no page reached twice,
  // leaves at one depth, keys in order.
  bool verifyTree() {
    std::vector<bool> seen(fileSize / kPageSize, false);
    std::string prevKey;
    uint32_t prevRecno = 0;
    bool havePrev = false;
    size_t leafDepth = 0;
    // step 2*i descends into child i, step 2*i+1 visits entry i
    std::vector<Step> stack;
    auto enter = [&](uint32_t off) -> bool {
      if (!validPageOffset(off)) return failCorrupt("a page link points outside the file");
      if (seen[off / kPageSize]) return failCorrupt("a page is linked twice (loop in the page links)");
      seen[off / kPageSize] = true;
      if (stack.size() >= kMaxDepth) return failCorrupt("the tree is too deep");
      const uint8_t* p = page(off);
      if (!p) return false;
      int n = L.count(p);
      bool leaf = L.left(p, 0) == 0;
      for (int i = 1; i <= n; ++i)
        if ((L.left(p, i) == 0) != leaf) return failCorrupt("a page mixes leaf and branch items");
      if (n == 0 && !stack.empty()) return failCorrupt("an empty page inside the tree");
      if (leaf) {
        if (leafDepth == 0) leafDepth = stack.size() + 1;
        if (leafDepth != stack.size() + 1) return failCorrupt("leaves at different depths");
      }
      stack.push_back({off, 0});
      return true;
    };
    if (!enter(root)) return false;
    while (!stack.empty()) {
      uint32_t off = stack.back().page;
      int step = stack.back().index++;
      const uint8_t* p = page(off);
      if (!p) return false;
      int n = L.count(p);
      if (step > 2 * n) {
        stack.pop_back();
        continue;
      }
      int i = step / 2;
      if (step % 2 == 0) {
        uint32_t child = L.left(p, i);
        if (child != 0 && !enter(child)) return false;
        continue;
      }
      const uint8_t* k = L.key(p, i);
      uint32_t r = L.recno(p, i);
      if (havePrev) {
        int c = L.compareKeys(reinterpret_cast<const uint8_t*>(prevKey.data()), k, L.keyLength);
        if (c > 0) return failCorrupt("keys out of order");
        if (c == 0 && r == prevRecno) return failCorrupt("an entry appears twice");
      }
      prevKey.assign(reinterpret_cast<const char*>(k), L.keyLength);
      prevRecno = r;
      havePrev = true;
    }
    return true;
  }
};

NtxIndex::NtxIndex(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}
NtxIndex::~NtxIndex() = default;

std::unique_ptr<NtxIndex> NtxIndex::open(const std::filesystem::path& file, bool readOnly,
                                         std::string* error) {
  auto d = std::make_unique<Impl>();
  d->path = file;
  d->readOnly = readOnly;
  d->fd = ::open(file.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  bool ok =
      d->fd >= 0 ? true : d->fail("cannot open index file " + file.string() + ": " + std::strerror(errno));
  if (ok) {
    // Read under the shared lock, so that a writer's update under way is
    // not taken for damage.
    uint8_t sig[2] = {0, 0};
    if (::pread(d->fd, sig, 2, 0) == 2) d->signature = rd16(sig);  // names the lock byte
    FileLock reading = FileLock::lockDescriptor(d->fd, LockMode::Shared, kLockWait, {d->lockOffset(), 1});
    ok = d->readHeader(true) && d->checkHeaderLinks() && d->page(d->root) != nullptr;
    if (ok && d->fileSize <= kFullCheckBytes) ok = d->verifyTree();
  }
  if (!ok) {
    if (error) *error = d->error;
    return nullptr;
  }
  d->error.clear();
  return std::unique_ptr<NtxIndex>(new NtxIndex(std::move(d)));
}

std::unique_ptr<NtxIndex> NtxIndex::create(const std::filesystem::path& file, const NtxHeader& header,
                                           std::vector<std::pair<std::string, uint32_t>> keys,
                                           std::string* error) {
  auto failWith = [&](const std::string& message) -> std::unique_ptr<NtxIndex> {
    if (error) *error = message;
    return nullptr;
  };
  if (header.keyLength == 0 || header.keyLength > kMaxKeyLength || maxItemsFor(header.keyLength) < 2)
    return failWith("key length " + std::to_string(header.keyLength) +
                    " is larger than an index page allows");
  if (header.keyExpression.size() >= kExprSize || header.forExpression.size() >= kExprSize)
    return failWith("index expression longer than " + std::to_string(kExprSize - 1) + " characters");
  if (header.keyDecimals > header.keyLength) return failWith("more key decimals than key length");
  if (header.tagName.size() >= kTagSize)
    return failWith("tag name longer than " + std::to_string(kTagSize - 1) + " characters");

  Layout L;
  L.keyLength = header.keyLength;
  L.itemSize = static_cast<uint16_t>(header.keyLength + 8);
  L.maxItems = maxItemsFor(header.keyLength);
  L.halfPage = static_cast<uint16_t>(L.maxItems / 2);
  L.descending = header.descending;

  for (auto& k : keys) k.first.resize(L.keyLength, ' ');
  std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
    int c = L.compareKeys(reinterpret_cast<const uint8_t*>(a.first.data()),
                          reinterpret_cast<const uint8_t*>(b.first.data()), L.keyLength);
    return c != 0 ? c < 0 : a.second < b.second;
  });
  // Equal (key, record) pairs are one entry; a unique index keeps only the
  // first record of each key.
  keys.erase(std::unique(keys.begin(), keys.end(),
                         [&](const auto& a, const auto& b) {
                           return a.first == b.first && (header.unique || a.second == b.second);
                         }),
             keys.end());

  std::string bytes(kPageSize, '\0');
  auto* h = reinterpret_cast<uint8_t*>(bytes.data());
  wr16(h + kHdrSignature, header.forExpression.empty() ? kSignature : kSignatureFor);
  wr16(h + kHdrVersion, 1);
  wr16(h + kHdrItemSize, L.itemSize);
  wr16(h + kHdrKeySize, L.keyLength);
  wr16(h + kHdrKeyDecimals, header.keyDecimals);
  wr16(h + kHdrMaxItems, L.maxItems);
  wr16(h + kHdrHalfPage, L.halfPage);
  std::memcpy(h + kHdrKeyExpr, header.keyExpression.data(), header.keyExpression.size());
  h[kHdrUnique] = header.unique ? 1 : 0;
  h[kHdrDescending] = header.descending ? 1 : 0;
  std::memcpy(h + kHdrForExpr, header.forExpression.data(), header.forExpression.size());
  std::memcpy(h + kHdrTagName, header.tagName.data(), header.tagName.size());

  // Bottom up, one level at a time: pages filled to the top, each followed
  // by one entry that moves up a level; when the last page of a level would
  // be less than half full, it and the one before share their entries.
  std::vector<size_t> level(keys.size());
  for (size_t i = 0; i < level.size(); ++i) level[i] = i;
  std::vector<uint32_t> children;  // empty for leaves
  std::vector<uint8_t> pageBuf(kPageSize);
  auto slotsInit = [&](uint8_t* p) {
    std::memset(p, 0, kPageSize);
    for (int i = 0; i <= L.maxItems; ++i)
      wr16(p + 2 + 2 * i, static_cast<uint16_t>(L.slotsBase() + i * L.itemSize));
  };
  for (;;) {
    const size_t n = level.size();
    const size_t m = L.maxItems;
    const size_t pages = (n + 1 + m) / (m + 1);
    std::vector<size_t> counts(pages, m);
    size_t last = n - (pages - 1) * (m + 1);
    if (pages > 1 && last < L.halfPage) {
      size_t both = m + last;
      counts[pages - 2] = (both + 1) / 2;
      counts[pages - 1] = both - (both + 1) / 2;
    } else {
      counts[pages - 1] = last;
    }
    std::vector<size_t> up;
    std::vector<uint32_t> upChildren;
    size_t pos = 0, childPos = 0;
    for (size_t pg = 0; pg < pages; ++pg) {
      uint8_t* p = pageBuf.data();
      slotsInit(p);
      size_t c = counts[pg];
      wr16(p, static_cast<uint16_t>(c));
      for (size_t i = 0; i < c; ++i) {
        uint8_t* it = L.item(p, static_cast<int>(i));
        const auto& k = keys[level[pos + i]];
        wr32(it, children.empty() ? 0 : children[childPos + i]);
        wr32(it + 4, k.second);
        std::memcpy(it + 8, k.first.data(), L.keyLength);
      }
      wr32(L.item(p, static_cast<int>(c)), children.empty() ? 0 : children[childPos + c]);
      pos += c;
      childPos += c + 1;
      upChildren.push_back(static_cast<uint32_t>(bytes.size()));
      bytes.append(reinterpret_cast<const char*>(p), kPageSize);
      if (pg + 1 < pages) up.push_back(level[pos++]);
    }
    if (bytes.size() > UINT32_MAX - kPageSize) return failWith("index file too large");
    if (pages == 1) {
      wr32(reinterpret_cast<uint8_t*>(bytes.data()) + kHdrRoot, upChildren.front());
      break;
    }
    level = std::move(up);
    children = std::move(upChildren);
  }
  if (std::error_code ec = writeFileAtomically(file, bytes))
    return failWith("cannot write index file " + file.string() + ": " + ec.message());
  return open(file, false, error);
}

const NtxHeader& NtxIndex::header() const { return d_->header; }
const std::string& NtxIndex::error() const { return d_->error; }
bool NtxIndex::corrupt() const { return d_->corrupt; }

bool NtxIndex::refresh() { return d_->refresh(); }

platform::LockStatus NtxIndex::lockForUpdate() {
  Impl& d = *d_;
  if (d.readOnly) {
    d.fail("index file " + d.path.string() + " is open read-only");
    return platform::LockStatus::Failed;
  }
  if (d.exclusiveUse || (d.lock.locked() && d.lockMode == LockMode::Exclusive))
    return platform::LockStatus::Locked;
  return d_->takeLock(LockMode::Exclusive);
}

platform::LockStatus NtxIndex::lockForRead() {
  if (d_->exclusiveUse || d_->lock.locked()) return platform::LockStatus::Locked;
  return d_->takeLock(LockMode::Shared);
}

bool NtxIndex::setExclusiveUse(bool on) {
  Impl& d = *d_;
  if (on == d.exclusiveUse) return true;
  if (on) {
    if (!d.refresh()) return false;
    d.lock.unlock();
    d.exclusiveUse = true;
    return true;
  }
  bool ok = d.writeDirty();
  d.exclusiveUse = false;
  return ok;
}

bool NtxIndex::writeChanges() { return d_->writeDirty(); }

platform::LockStatus NtxIndex::Impl::takeLock(LockMode mode) {
  Impl& d = *this;
  d.lock.unlock();
  d.lockMode = mode;
  for (int attempt = 0; attempt < 3; ++attempt) {
    d.lock = FileLock::lockDescriptor(d.fd, mode, kLockWait, {d.lockOffset(), 1});
    if (!d.lock.locked()) {
      d.fail("cannot lock index file " + d.path.string());
      return d.lock.status();
    }
    if (d.sameFileOnDisk()) {
      if (!d.refreshHeader()) {
        d.lock.unlock();
        return platform::LockStatus::Failed;
      }
      return platform::LockStatus::Locked;
    }
    if (!d.reopen()) return platform::LockStatus::Failed;  // drops the lock
  }
  d.fail("index file " + d.path.string() + " keeps being replaced");
  return platform::LockStatus::Failed;
}

bool NtxIndex::Impl::sameFileOnDisk() const {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return true;  // nothing better to open
  return st.st_dev == fileDev && st.st_ino == fileIno;
}

bool NtxIndex::Impl::refresh() {
  if (exclusiveUse) return true;
  return sameFileOnDisk() ? refreshHeader() : reopen();
}

// Rebuilt by another program (written anew and renamed over ours).
bool NtxIndex::Impl::reopen() {
  Impl& d = *this;
  int nfd = ::open(d.path.c_str(), (d.readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (nfd < 0) return d.fail("cannot open index file " + d.path.string() + ": " + std::strerror(errno));
  d.lock.unlock();
  ::close(d.fd);
  d.fd = nfd;
  d.dropCache();
  d.corrupt = false;
  if (d.positioned) d.stale = true;
  return d.readHeader(true) && d.checkHeaderLinks();
}

// Every update changes the counter in the first bytes of the header, so
// those alone tell whether cached pages still hold.
bool NtxIndex::Impl::refreshHeader() {
  Impl& d = *this;
  uint8_t h[12];
  if (::pread(d.fd, h, sizeof h, 0) != static_cast<ssize_t>(sizeof h))
    return d.failCorrupt("the header cannot be read");
  if (rd16(h + kHdrSignature) == d.signature && rd16(h + kHdrVersion) == d.version &&
      rd32(h + kHdrRoot) == d.root && rd32(h + kHdrNextFree) == d.nextFree)
    return true;
  if (!d.readHeader(false)) return false;
  d.dropCache();
  d.corrupt = false;
  if (d.positioned) d.stale = true;
  return d.checkHeaderLinks();
}

void NtxIndex::unlock() { d_->lock.unlock(); }

bool NtxIndex::insert(std::string_view key, uint32_t recno) {
  Impl& d = *d_;
  if (d.readOnly) return d.fail("index file " + d.path.string() + " is open read-only");
  if (d.corrupt) return false;
  std::string k = d.padKey(key);
  if (d.positioned) d.stale = true;
  if (d.header.unique && d.findLowerBound(k, 0, false)) {
    const uint8_t* p = d.page(d.path_.back().page);
    if (p && std::memcmp(d.L.key(p, d.path_.back().index), k.data(), d.L.keyLength) == 0) return true;
  }
  if (d.corrupt) return false;
  d.path_.clear();
  d.pinning = true;
  uint32_t off = d.root;
  bool ok = true;
  while (ok && off != 0) {
    const uint8_t* p = d.page(off);
    if (!p) {
      ok = false;
      break;
    }
    bool exact = false;
    Impl::prefetchPage(p);
    int pos = d.lowerBound(p, k, recno, true, &exact);
    if (exact) {  // already there
      d.unpinAll();
      return true;
    }
    ok = d.push(off, pos);
    off = d.L.left(p, pos);
  }
  ok = ok && d.insertAt(d.path_.size() - 1, Entry{0, recno, k});
  return ok ? d.flush() : d.abortUpdate();
}

bool NtxIndex::remove(std::string_view key, uint32_t recno) {
  Impl& d = *d_;
  if (d.readOnly) return d.fail("index file " + d.path.string() + " is open read-only");
  if (d.corrupt) return false;
  if (d.positioned) d.stale = true;
  d.pinning = true;
  if (!d.findEntry(key, recno)) {
    if (!d.corrupt) d.fail("entry for record " + std::to_string(recno) + " is not in the index");
    d.unpinAll();
    return false;
  }
  return d.removeCurrent() ? d.flush() : d.abortUpdate();
}

bool NtxIndex::seek(std::string_view key, bool soft) {
  Impl& d = *d_;
  std::string_view k = key.substr(0, d.L.keyLength);
  d.atBof = false;
  if (!d.findLowerBound(k, 0, false)) {
    d.setEof();
    return false;
  }
  d.loadCurrent();
  if (std::memcmp(d.curKey.data(), k.data(), k.size()) == 0) return true;
  if (!soft) d.setEof();
  return false;
}

bool NtxIndex::first() {
  Impl& d = *d_;
  d.path_.clear();
  if (d.descendLeftmost(d.root) && d.settleForward()) {
    d.loadCurrent();
    return true;
  }
  d.setEof();
  d.atBof = true;
  return false;
}

bool NtxIndex::last() {
  Impl& d = *d_;
  d.path_.clear();
  if (d.descendRightmost(d.root) && d.settleBackward()) {
    d.loadCurrent();
    return true;
  }
  d.setEof();
  d.atBof = true;
  return false;
}

bool NtxIndex::next() {
  Impl& d = *d_;
  if (!d.positioned) return false;
  bool landedAfter = false;
  if (!d.reposition(&landedAfter)) return false;
  d.atBof = false;
  if (landedAfter) return true;
  if (d.stepForward()) {
    d.loadCurrent();
    return true;
  }
  d.setEof();
  return false;
}

bool NtxIndex::prev() {
  Impl& d = *d_;
  if (!d.positioned) return last();
  bool landedAfter = false;
  if (!d.reposition(&landedAfter)) return last();
  auto saved = d.path_;
  if (d.stepBackward()) {
    d.loadCurrent();
    return true;
  }
  if (d.corrupt) {
    d.setEof();
    return false;
  }
  // Before the first entry: stay on it, at the beginning.
  d.path_ = std::move(saved);
  d.loadCurrent();
  d.atBof = true;
  return false;
}

bool NtxIndex::gotoEntry(std::string_view key, uint32_t recno) {
  Impl& d = *d_;
  d.atBof = false;
  if (d.findEntry(key, recno)) {
    d.loadCurrent();
    return true;
  }
  d.setEof();
  return false;
}

void NtxIndex::stopWritingAfter(long writes) { d_->writeBudget = writes; }

bool NtxIndex::eof() const { return d_->atEof; }
bool NtxIndex::bof() const { return d_->atBof; }
uint32_t NtxIndex::recno() const { return d_->positioned ? d_->curRecno : 0; }
std::string_view NtxIndex::key() const { return d_->curKey; }

std::string ntxNumericKey(double value, int length, int decimals) {
  std::string text = numberToText(value, length, decimals);
  if (text.find('*') != std::string::npos) return text;
  bool negative = text.find('-') != std::string::npos;
  for (char& c : text) {
    if (c == ' ' || c == '-') c = '0';
    // Digits of a negative number are mirrored below '0', so that larger
    // magnitudes sort first and every negative before every positive.
    if (negative && c >= '0' && c <= '9') c = static_cast<char>(92 - c);
  }
  return text;
}

}  // namespace orv::platform::dbf
