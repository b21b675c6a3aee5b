// Write ordering: the pages and header an update changes reach the file
// in an order a kill at any write cannot turn into lost entries.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dbf/NtxIndex.h"
#include "platform/dbf/NtxIndexImpl.h"

namespace orv::platform::dbf {

using namespace ntx;

uint8_t* NtxIndex::Impl::stepImage() {
  if (imagesUsed == stepImages.size()) stepImages.push_back(std::make_unique<uint8_t[]>(kPageSize));
  return stepImages[imagesUsed++].get();
}

// A header write as the next step. The first step of the first update
// under a lock is one: it raises the change counter before any page
// changes, so that another process taking the lock after this one died
// half way still drops the pages it cached. Later updates under the same
// lock find the counter raised already.
void NtxIndex::Impl::stepHeader() {
  if (exclusiveUse) return;  // written with the pages
  if (steps.empty() && !raisedUnderLock()) {
    const uint16_t before = version;
    version = ntx::raisedCounter(version);
    counterRaised = lock.locked();
    // Before any page: a holder of ours that finds it knows the tree changed
    // whatever the counter reads (a write that fails leaves the file as a
    // changed one, which costs a holder a read of the header). Under one
    // stamp the counter only climbs, so a raise that climbs on needs no new
    // one: only a drawn counter (it may repeat one read before), one come
    // round, and a header without a stamp get one.
    if (ownStamp == 0 || before < kOwnCounterFloor || version <= before) writeOwnStamp();
  }
  // Two header writes in a row: the second says all.
  if (!steps.empty() && steps.back().offset == 0 && steps.back().image >= 0) {
    writeHeaderFields(stepImages[static_cast<size_t>(steps.back().image)].get());
  } else {
    uint8_t* img = stepImage();
    writeHeaderFields(img);
    steps.push_back({0, static_cast<int>(imagesUsed - 1)});
  }
  stepRoot = root;
  stepNextFree = nextFree;
}

// The page as it stands now goes to the file after everything marked
// before it. Callers mark pages in an order that keeps a killed update
// from losing entries: at worst some appear twice, which the check on
// opening finds.
void NtxIndex::Impl::markDirty(uint32_t off) {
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
  if (steps.empty() && !raisedUnderLock()) stepHeader();
  if (std::find(freshPages.begin(), freshPages.end(), off) != freshPages.end()) {
    for (size_t i = heldSteps; i < steps.size(); ++i)
      if (steps[i].offset == off) return;
    steps.push_back({off, -1});
    return;
  }
  if (!steps.empty() && steps.back().offset == off && steps.back().image >= 0) {
    std::memcpy(stepImages[static_cast<size_t>(steps.back().image)].get(), s->data, kPageSize);
    return;
  }
  std::memcpy(stepImage(), s->data, kPageSize);
  steps.push_back({off, static_cast<int>(imagesUsed - 1)});
}

void NtxIndex::Impl::clearSteps() {
  steps.clear();
  freshPages.clear();
  imagesUsed = 0;
  heldSteps = 0;
}

// Forgets an update that failed half way: nothing of it reached the file.
bool NtxIndex::Impl::abortUpdate() {
  counterRaised = false;  // the header is read back as the file has it
  if (exclusiveUse) {
    clearSteps();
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
  std::string message = error;
  // What finished updates held back still goes to the file.
  steps.resize(heldSteps);
  freshPages.clear();
  if (!steps.empty()) writeSteps();
  clearSteps();
  for (auto& s : slots) s->dirty = false;
  unpinAll();
  dropCache();
  readHeader(false);
  error = message;
  return false;
}

bool NtxIndex::Impl::writeAt(const uint8_t* data, size_t size, uint32_t off) {
  stampDue = true;
  return pwriteAll(fd, reinterpret_cast<const char*>(data), size, off, writeFaults.get());
}

bool NtxIndex::Impl::flush() {
  if (exclusiveUse) {
    unpinAll();
    return dirtyPages > kCachePages / 2 ? writeDirty() : true;
  }
  if (steps.size() == heldSteps) {
    unpinAll();
    return true;
  }
  // Root or free list changed after the last header step: written last,
  // after the pages that make the new root and the freed pages' links.
  if (root != stepRoot || nextFree != stepNextFree) stepHeader();
  if (holdingSteps() && steps.size() < kHeldStepsMax) {
    // A page new in this update is taken as it stands now: later updates
    // add their own steps after it. Held pages stay dirty, so the cache
    // never drops them for the older bytes in the file.
    for (WriteStep& st : steps) {
      if (st.image >= 0) continue;
      CachedPage* s = cached.find(st.offset);
      if (!s) continue;
      std::memcpy(stepImage(), s->data, kPageSize);
      st.image = static_cast<int>(imagesUsed - 1);
    }
    freshPages.clear();
    heldSteps = steps.size();
    unpinAll();
    return true;
  }
  return writeSteps();
}

bool NtxIndex::Impl::writeSteps() {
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
    counterRaised = false;
    for (auto& s : slots) s->dirty = false;
    dropCache();
    readHeader(false);
  }
  return ok;
}

// Exclusive use: the pages held back go to the file together, in file
// order, then the header, then the update mark is cleared.
bool NtxIndex::Impl::writeDirty() {
  static const uint8_t kCleared[sizeof kUpdateMark] = {};
  if (corrupt) return dirtyPages == 0;
  if (dirtyPages == 0) {
    // Marked for keys that changed no page.
    if (markOnDisk) markOnDisk = !writeAt(kCleared, sizeof kCleared, kHdrUpdateMark);
    return !markOnDisk;
  }
  std::vector<CachedPage*> pages;
  pages.reserve(dirtyPages);
  for (auto& s : slots)
    if (s->valid && s->dirty) pages.push_back(s.get());
  std::sort(pages.begin(), pages.end(),
            [](const CachedPage* a, const CachedPage* b) { return a->offset < b->offset; });
  bool ok = markOnDisk || writeAt(kUpdateMark, sizeof kUpdateMark, kHdrUpdateMark);
  for (CachedPage* s : pages) ok = ok && writeAt(s->data, kPageSize, s->offset);
  version = ntx::raisedCounter(version);
  uint8_t h[12];
  writeHeaderFields(h);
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

// The next free page a free page links to: the subtree link of its first
// item, as Clipper reads it. Our earlier files kept it in the first four
// bytes, which that reads too while the link is below 64 KiB (the slot
// then names offset 0); past that the list is lost, never misread as a page.
uint32_t NtxIndex::Impl::freeLink(const uint8_t* p) const {
  const uint16_t at = rd16(L.slot(p, 0));
  return at + 4u <= kPageSize ? rd32(p + at) : 0;
}

// A fresh page for an update: from the free list, or at the end.
uint32_t NtxIndex::Impl::allocPage() {
  uint32_t off = 0;
  CachedPage* s = nullptr;
  if (nextFree != 0 && validPageOffset(nextFree)) {
    off = nextFree;
    uint32_t next = 0;
    s = cached.find(off);
    if (s) {
      next = freeLink(s->data);
    } else {
      uint8_t freed[kPageSize];
      if (::pread(fd, freed, kPageSize, off) == static_cast<ssize_t>(kPageSize)) next = freeLink(freed);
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

// An emptied page goes onto the free list as Clipper leaves it: no keys,
// and the link to the next free page where its first item names a subtree
// (other engines follow the list so; a link in the page's first four bytes
// reads to them, past 64 KiB, as an offset inside the header).
void NtxIndex::Impl::freePage(uint32_t off) {
  uint8_t* p = page(off);
  if (!p) return;
  initPage(p);
  wr32(L.item(p, 0), nextFree);
  nextFree = off;
  // Marked after the pages that unlink it; the header naming it as the
  // free list's head follows at the end.
  markDirty(off);
}

}  // namespace orv::platform::dbf
