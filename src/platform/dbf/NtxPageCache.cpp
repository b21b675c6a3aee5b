// Header fields and the page cache, kept in step with what other
// processes write to the file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <random>
#include <string_view>

#include "platform/dbf/DbfFile.h"
#include "platform/dbf/NtxIndex.h"
#include "platform/dbf/NtxIndexImpl.h"

namespace orv::platform::dbf {

using namespace ntx;

namespace {
std::function<uint16_t()>& counterDraw() {
  static std::function<uint16_t()> draw;
  return draw;
}
}  // namespace

void NtxIndex::setCounterDraw(std::function<uint16_t()> draw) { counterDraw() = std::move(draw); }

namespace {
// Drawn anew in a process forked from another: it would repeat its draws.
uint64_t randomBits() {
  static thread_local std::mt19937_64 draw;
  static thread_local pid_t seededIn = 0;
  if (seededIn != ::getpid()) {
    seededIn = ::getpid();
    std::random_device device;
    draw.seed((uint64_t{device()} << 32) ^ device());
  }
  return draw();
}
}  // namespace

// Random, so that a rebuild by another engine followed by an update of
// ours is unlikely to repeat the counter a Harbour holder read before them.
uint16_t ntx::freshCounter() {
  if (counterDraw()) return static_cast<uint16_t>(counterDraw()() | kOwnCounterFloor);
  return static_cast<uint16_t>(kOwnCounterFloor + randomBits() % kOwnCounterFloor);
}

uint64_t ntx::freshStamp() {
  uint64_t v = 0;
  while (v == 0) v = randomBits();
  return v;
}

bool NtxIndex::Impl::writeOwnStamp() {
  uint8_t b[8];
  const uint64_t stamp = freshStamp();
  wr64(b, stamp);
  if (!writeAt(b, sizeof b, kHdrOwnStamp)) return false;
  ownStamp = stamp;
  return true;
}

void NtxIndex::Impl::stampFrom(const struct stat& st, std::chrono::steady_clock::time_point before) {
  fileStamp = st.st_mtim;
  lookedAt = before;
  sawLinks(st, before);
}

void NtxIndex::Impl::sawLinks(const struct stat& st, std::chrono::steady_clock::time_point began) const {
  if (st.st_nlink > 0)
    named.taken(began);
  else
    named.clear();
}

namespace {

// The signature's low byte of an index this engine reads.
bool ntxKind(uint8_t kind) {
  return kind == 0x03 || ((kind & kSigTypeBits) == kSigTypeBits && (kind & kSigReserved) == 0);
}

// A header emptied (what another engine's INDEX ON leaves before it writes,
// or a holder writing under its lock into such a file): no signature, or
// an index's signature without a key length. A signature of another kind
// (a compound or custom file; a compound one's is 0x8000, its low byte 0)
// is that file whole, nothing to wait for.
bool headerEmptied(const uint8_t* h) {
  return rd16(h + kHdrSignature) == 0 || (ntxKind(h[kHdrSignature]) && rd16(h + kHdrKeySize) == 0);
}

}  // namespace

bool ntx::fileEmptied(int fd) {
  struct stat st {};
  uint8_t h[kHdrKeySize + 2] = {};
  if (::fstat(fd, &st) != 0) return false;
  if (st.st_size < 2 * static_cast<off_t>(kPageSize)) return true;
  return ::pread(fd, h, sizeof h, 0) != static_cast<ssize_t>(sizeof h) || headerEmptied(h);
}

bool NtxIndex::Impl::readHeader(bool initial, bool markIsDamage) {
  uint8_t h[kPageSize];
  struct stat st {};
  const auto before = std::chrono::steady_clock::now();
  if (::fstat(fd, &st) != 0)
    return fail("cannot read index file " + path.string() + ": " + std::strerror(errno));
  fileSize = static_cast<uint64_t>(st.st_size);
  fileDev = st.st_dev;
  fileIno = st.st_ino;
  stampFrom(st, before);
  if (fileSize < uint64_t{2} * kPageSize) return failCorrupt("the file is truncated");
  if (::pread(fd, h, kPageSize, 0) != static_cast<ssize_t>(kPageSize))
    return failCorrupt("the header cannot be read");
  uint16_t sig = rd16(h + kHdrSignature);
  if (!ntxKind(static_cast<uint8_t>(sig & 0xFF)))
    return fail("file " + path.string() + " is not a Clipper NTX index");
  // Other high bits mark variants with another page addressing.
  if (sig >> 8) return fail("index file " + path.string() + " is of an NTX variant that cannot be read here");
  // Read again under a lock, a mark is a killed holder's in shared use:
  // the holder that finds it rebuilds the index.
  if (markSet(h) && initial && markIsDamage)
    return failCorrupt("an update was cut off while it was being written");
  lagging = markSet(h) && !keysDue;
  ownStamp = rd64(h + kHdrOwnStamp);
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
    return failCorrupt("key length " + std::to_string(l.keyLength) + " is larger than an index page allows");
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

bool NtxIndex::Impl::checkHeaderLinks() {
  if (!validPageOffset(root)) return failCorrupt("the root page offset is outside the file");
  if (nextFree != 0 && !validPageOffset(nextFree)) nextFree = 0;  // a broken free list is only lost space
  return true;
}

void NtxIndex::Impl::writeHeaderFields(uint8_t* h) const {
  wr16(h + kHdrSignature, signature);
  wr16(h + kHdrVersion, version);
  wr32(h + kHdrRoot, root);
  wr32(h + kHdrNextFree, nextFree);
}

void NtxIndex::Impl::unpinAll() {
  for (CachedPage* s : pinnedPages) s->pinned = false;
  pinnedPages.clear();
  pinning = false;
}

void NtxIndex::Impl::dropCache() {
  cached.clear();
  for (auto& s : slots) s->valid = false;
}

NtxIndex::Impl::CachedPage* NtxIndex::Impl::freeSlot() {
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

NtxIndex::Impl::CachedPage* NtxIndex::Impl::readPage(uint32_t off) {
  if (!validPageOffset(off)) {
    failCorrupt("a page link points outside the file");
    return nullptr;
  }
  CachedPage* s = freeSlot();
  if (::pread(fd, s->data, kPageSize, off) != static_cast<ssize_t>(kPageSize)) {
    // Another engine's INDEX ON empties the file whatever lock is held.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && static_cast<uint64_t>(st.st_size) < fileSize)
      failRebuiltElsewhere();
    else
      failCorrupt("a page cannot be read");
    return nullptr;
  }
  if (!checkPage(s->data)) {
    // Emptied by another engine's INDEX ON under this lock, the file holds
    // zeros where the pages were: that is no damage of the index.
    if (headerRewritten())
      failRebuiltElsewhere();
    else
      failCorrupt("page at " + std::to_string(off) + " is damaged");
    return nullptr;
  }
  s->offset = off;
  s->valid = true;
  s->dirty = false;
  s->pinned = false;
  cached.insert(off, s);
  return s;
}

bool NtxIndex::Impl::sameFileOnDisk() const {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return true;  // nothing better to open
  return st.st_dev == fileDev && st.st_ino == fileIno;
}

bool NtxIndex::Impl::unlinked() const {
  if (named.stands()) return false;
  struct stat st {};
  const auto began = std::chrono::steady_clock::now();
  if (::fstat(fd, &st) != 0) return false;
  sawLinks(st, began);
  return st.st_nlink == 0;
}

bool NtxIndex::Impl::refresh() {
  if (exclusiveUse) return true;
  // Held-back steps first: the file is compared with what this holder wrote.
  if (!steps.empty() && !writeSteps()) return false;
  return sameFileOnDisk() ? refreshHeader() : reopen();
}

// Replaced by another program (written anew and renamed over ours), or
// deleted by hand and built anew.
bool NtxIndex::Impl::reopen() {
  Impl& d = *this;
  int nfd = openTableFile(d.path, d.readOnly ? O_RDONLY : O_RDWR);
  if (nfd < 0)
    return d.fail("cannot open index file " + d.path.string() + ": " + openErrorText(errno, d.path));
  d.releaseLock();
  d.openLock.unlock();
  ::close(d.fd);
  d.fd = nfd;
  if (!d.takeOpenLock(LockMode::Shared)) return false;
  d.dropCache();
  d.corrupt = false;
  d.rereadAtLock = false;
  if (d.positioned) d.stale = true;
  // Read before its lock is taken: a mark there may be a live writer's,
  // told from a killed one's once the lock is had (lagging()).
  return d.readHeader(true, false) && (d.lagging || d.checkHeaderLinks());
}

// What the header says of the index's definition, against what this
// holder read: another program's rebuild in place may keep the length and
// the counter (a fresh build's 1) and name another key.
// Compared in place: a lock of a seek or a step may look.
bool NtxIndex::Impl::definitionDiffers(const uint8_t* h) const {
  auto text = [](const uint8_t* p) {
    const char* c = reinterpret_cast<const char*>(p);
    return std::string_view(c, ::strnlen(c, kExprSize));
  };
  return rd16(h + kHdrKeySize) != header.keyLength || rd16(h + kHdrItemSize) != L.itemSize ||
         rd16(h + kHdrKeyDecimals) != header.keyDecimals || (h[kHdrUnique] != 0) != header.unique ||
         (h[kHdrDescending] != 0) != header.descending || text(h + kHdrKeyExpr) != header.keyExpression ||
         text(h + kHdrForExpr) != header.forExpression;
}

bool NtxIndex::Impl::headerRewritten() const {
  uint8_t h[kHdrTagName];
  if (::pread(fd, h, sizeof h, 0) != static_cast<ssize_t>(sizeof h)) return true;
  return rd16(h + kHdrSignature) != signature || rd16(h + kHdrVersion) != version ||
         rd32(h + kHdrRoot) != root || definitionDiffers(h);
}

bool NtxIndex::Impl::keyChangedOnDisk() const {
  if (exclusiveUse) return false;
  uint8_t h[kHdrTagName];
  if (::pread(fd, h, sizeof h, 0) != static_cast<ssize_t>(sizeof h)) return false;  // the lock tells
  return definitionDiffers(h);
}

bool NtxIndex::Impl::markSet(const uint8_t* h) const {
  return std::memcmp(h + kHdrUpdateMark, kUpdateMark, sizeof kUpdateMark) == 0;
}

// Every update changes the counter in the first bytes of the header, so
// those alone tell whether cached pages still hold; the mark at the
// header's end, whether a holder was killed before its keys were in.
bool NtxIndex::Impl::counterMoved(bool* moved, bool* unlinked, std::chrono::steady_clock::time_point now) {
  uint8_t h[kHdrUpdateMark + sizeof kUpdateMark];
  const ssize_t got = ::pread(fd, h, sizeof h, 0);
  cutShort = false;
  if (got < 0) return failCorrupt("the header cannot be read");
  // Another engine's INDEX ON empties the file before it takes the lock;
  // a holder that wrote under its lock meanwhile (the lock does not keep
  // the emptying off) leaves a header without signature or key length.
  cutShort = got < static_cast<ssize_t>(sizeof h) || headerEmptied(h);
  if (cutShort) {
    rereadAtLock = true;
    return fail("index file " + path.string() + " is empty or cut short");
  }
  // Turned into another kind of file: said as an opener says it, at once.
  if (!ntxKind(h[kHdrSignature])) {
    rereadAtLock = true;
    return fail("file " + path.string() + " is not a Clipper NTX index");
  }
  // Written since by someone else though the header reads the same: a
  // rebuild's counter, root and free list can be those this holder read,
  // over other pages (a walk then goes on in a tree that is gone). Our
  // stamp tells where the header holds one; where it holds none, the
  // file's time, looked at as kOwnCounterFloor says: at every lock, and
  // once the last look is kLookInterval old over a stamp as well. Nor is
  // the definition compared otherwise: a header that names another key
  // names another counter or stamp too, unless it could repeat what was read.
  const uint64_t stamp = rd64(h + kHdrOwnStamp);
  const bool byTime = stamp == 0 || now - lookedAt >= ntx::kLookInterval;
  bool touched = false;
  if (byTime || (unlinked && !named.stands())) {
    struct stat st;
    const auto began = std::chrono::steady_clock::now();
    const bool looked = ::fstat(fd, &st) == 0;
    if (looked) sawLinks(st, began);
    if (byTime) {
      touched = !looked || st.st_mtim.tv_sec != fileStamp.tv_sec || st.st_mtim.tv_nsec != fileStamp.tv_nsec;
      if (!touched) lookedAt = now;
    }
    if (unlinked) *unlinked = looked && st.st_nlink == 0;
  }
  *moved = touched || rereadAtLock || stamp != ownStamp || rd16(h + kHdrSignature) != signature ||
           rd16(h + kHdrVersion) != version || rd32(h + kHdrRoot) != root ||
           rd32(h + kHdrNextFree) != nextFree || (byTime && definitionDiffers(h));
  lagging = markSet(h) && !keysDue;
  return true;
}

bool NtxIndex::Impl::emptied() const { return fileEmptied(fd); }

bool NtxIndex::Impl::refreshHeader() {
  Impl& d = *this;
  if (!d.steps.empty() && !d.writeSteps()) return false;
  bool moved = false;
  if (!d.counterMoved(&moved, nullptr, std::chrono::steady_clock::now())) return false;
  if (!moved) return true;
  // Rebuilt in place, perhaps with another key: the whole header again.
  // Emptied by another engine's INDEX ON since the first look, the file is
  // cut short: its rebuild is waited for.
  if (d.probe) d.probe("header to be read whole");
  if (!d.readHeader(true, false)) {
    if (d.fileSize < uint64_t{2} * kPageSize || fileEmptied(d.fd)) d.cutShort = d.rereadAtLock = true;
    return false;
  }
  d.dropCache();
  d.corrupt = false;
  d.rereadAtLock = false;
  if (d.positioned) d.stale = true;
  // A rebuild cut off left no root: the holder rebuilds it (lagging()).
  return d.lagging || d.checkHeaderLinks();
}

}  // namespace orv::platform::dbf
