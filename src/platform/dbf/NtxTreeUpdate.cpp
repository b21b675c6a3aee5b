// Inserting and removing entries: page splits, borrowing and merging.
#include <cstring>

#include "platform/dbf/NtxIndex.h"
#include "platform/dbf/NtxIndexImpl.h"

namespace orv::platform::dbf {

using namespace ntx;

// Slot i names item i at slotsBase + i * itemSize: with a 10-byte key an item takes 18 bytes, so
// slot 2 points 36 bytes past the base. One slot more than maxItems is laid out, because a full
// page still needs an item for its rightmost link.
void NtxIndex::Impl::initPage(uint8_t* p) const {
  std::memset(p, 0, kPageSize);
  for (int i = 0; i <= L.maxItems; ++i)
    wr16(L.slot(p, i), static_cast<uint16_t>(L.slotsBase() + i * L.itemSize));
}

// n keys have n + 1 links. The last link sits in item n, whose key means nothing, and comes back
// through rightmost. The entries are copies, so a caller may overwrite the page they came from.
std::vector<Entry> NtxIndex::Impl::decode(const uint8_t* p, uint32_t* rightmost) const {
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

// Writes entries from up to, but not including, to. initPage clears what p held, so whatever is
// still needed must be decoded first, and the range may hold at most maxItems entries.
void NtxIndex::Impl::encode(uint8_t* p, const std::vector<Entry>& entries, size_t from, size_t to,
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

// Inserts an item into the page at path depth `level`, splitting upward.
bool NtxIndex::Impl::insertAt(size_t level, const Entry& e) {
  uint32_t off = path_[level].page;
  // The new item goes in front of the link at pos, which moves one place right. For a parent that
  // link still names the page just split, and e.left names its new lower half.
  int pos = path_[level].index;
  uint8_t* p = page(off);
  if (!p) return false;
  int n = L.count(p);
  if (n < L.maxItems) {
    // The free slot after the rightmost link takes the item; the slot
    // table shifts, the items stay where they are.
    uint16_t freeOff = rd16(L.slot(p, n + 1));
    // With n = 3 and pos = 1, slots 1 to 3 move to 2 to 4, the rightmost link among them, and the
    // offset slot 4 held goes into slot 1.
    std::memmove(L.slot(p, pos + 1), L.slot(p, pos), 2 * static_cast<size_t>(n + 1 - pos));
    wr16(L.slot(p, pos), freeOff);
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
  // With maxItems = 4 there are 5 entries here and half is 2: entries 0 and 1 go to the new page,
  // entry 2 climbs to the parent, 3 and 4 stay.
  size_t half = all.size() / 2;
  // The new page takes the lower half; this page keeps the upper half, so
  // the parent's link to it stays right and only the middle item is new.
  uint32_t leftOff = allocPage();
  if (!leftOff) return false;
  uint8_t* lp = page(leftOff);
  p = page(off);
  if (!lp || !p) return false;
  // The middle entry's left subtree becomes the new page's rightmost link. The new page needs no
  // second mark: allocPage marked it, and a fresh page is written with the bytes it has when the
  // update is flushed.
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
  // Marked last on purpose. Until the new page and the link to it are in the file, this page there
  // must keep its lower half; a kill in between leaves those entries twice instead of nowhere.
  markDirty(off);
  return true;
}

// Removes entry `index` from a page without touching links (a leaf, or a
// parent whose separator goes with a merge).
void NtxIndex::Impl::removeSlot(uint8_t* p, int index) const {
  int n = L.count(p);
  uint16_t freeOff = rd16(L.slot(p, index));
  // With n = 4 and index = 1, slots 2 to 4 move to 1 to 3, and the freed offset goes to slot 4,
  // where the next insert looks for it. The removed item's left link is lost, so nothing may still
  // depend on it.
  std::memmove(L.slot(p, index), L.slot(p, index + 1), 2 * static_cast<size_t>(n - index));
  wr16(L.slot(p, n), freeOff);
  std::memset(p + freeOff, 0, L.itemSize);
  wr16(p, static_cast<uint16_t>(n - 1));
}

// Refills a page that fell below half from a sibling, or merges it with
// one, climbing while parents fall short in turn.
bool NtxIndex::Impl::rebalance(size_t level) {
  for (;;) {
    uint32_t off = path_[level].page;
    uint8_t* p = page(off);
    if (!p) return false;
    int n = L.count(p);
    if (level == 0) {
      // The root may hold fewer than halfPage entries. Only when it has no key but still a child
      // does that child become the root; the header step comes before the old root is rewritten as
      // a free page.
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
      // A sibling gives an entry only if it keeps at least halfPage afterwards.
      if (L.count(sp) > L.halfPage) {
        std::vector<Entry> sib = decode(sp, &srm);
        p = page(off);
        std::vector<Entry> self = decode(p, &xrm);
        // The entry turns through the parent: sibling 1 2 3, separator 4, page 5 become 1 2, 3 and
        // 4 5. The separator comes down with the sibling's old rightmost link as its left subtree.
        self.insert(self.begin(), Entry{srm, parent[ci - 1].recno, parent[ci - 1].key});
        parent[ci - 1].recno = sib.back().recno;
        parent[ci - 1].key = sib.back().key;
        uint32_t newSrm = sib.back().left;
        sib.pop_back();
        encode(p, self, 0, self.size(), xrm);
        encode(page(parentOff), parent, 0, parent.size(), prm);
        encode(page(leftSib), sib, 0, sib.size(), newSrm);
        // The page that gains goes first, the one that gives last, so that a moved entry is at no
        // point missing from the file.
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
        // The mirror case: the separator takes this page's old rightmost link, so it must be
        // pushed before xrm is replaced by the first link of the sibling.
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
    // Neither neighbour could give, so with halfPage = 4 this is at most 3 + 1 + 4 = 8 entries,
    // and readHeader accepts only headers where 2 * halfPage fits maxItems.
    if (merged.size() > L.maxItems) return failCorrupt("pages too full to merge");
    encode(bp, merged, 0, merged.size(), brm);
    markDirty(b);
    // Dropping slot s takes the link to a with it, and the link to b slides into its place. Page a
    // is freed only after this, as freePage wipes it.
    removeSlot(page(parentOff), s);
    markDirty(parentOff);
    freePage(a);
    path_[level - 1].index = s;
    --level;
  }
}

bool NtxIndex::Impl::removeCurrent() {
  size_t level = path_.size() - 1;
  uint32_t off = path_[level].page;
  int i = path_[level].index;
  uint8_t* p = page(off);
  if (!p) return false;
  uint32_t child = L.left(p, i);
  if (child != 0) {
    // An entry between two subtrees: the greatest entry of its left
    // subtree takes its place, and that leaf entry goes instead.
    restartWalk();
    if (!descendRightmost(child)) return false;
    uint8_t* leaf = page(path_.back().page);
    int li = path_.back().index;
    if (!leaf || li < 0) return failCorrupt("an empty page inside the tree");
    uint32_t predRecno = L.recno(leaf, li);
    // Copied out, since the leaf's own entry is removed further down.
    std::string predKey(reinterpret_cast<const char*>(L.key(leaf, li)), L.keyLength);
    p = page(off);
    uint8_t* it = L.item(p, i);
    // Only the record number and key are replaced; the first four bytes keep the link to the left
    // subtree. This page is marked before the leaf, so a kill between them leaves the moved entry
    // twice.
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

bool NtxIndex::insert(std::string_view key, uint32_t recno) {
  Impl& d = *d_;
  if (d.readOnly) return d.fail("index file " + d.path.string() + " is open read-only");
  if (d.corrupt) return false;
  std::string k = d.padKey(key);
  if (d.positioned) d.stale = true;
  // A unique index keeps the first entry of a key: a second record with the same key counts as
  // success and changes nothing.
  if (d.header.unique && d.findLowerBound(k, 0, false)) {
    const uint8_t* p = d.page(d.path_.back().page);
    if (p && std::memcmp(d.L.key(p, d.path_.back().index), k.data(), d.L.keyLength) == 0) return true;
  }
  // The search above may itself have found damage.
  if (d.corrupt) return false;
  d.startWalk();
  // Pages on the path stay in the cache until flush or abortUpdate unpins them.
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
  // The walk ended in a leaf, so the new entry has no left subtree.
  ok = ok && d.insertAt(d.path_.size() - 1, Entry{0, recno, k});
  return ok ? d.flush() : d.abortUpdate();
}

bool NtxIndex::remove(std::string_view key, uint32_t recno) {
  Impl& d = *d_;
  if (d.readOnly) return d.fail("index file " + d.path.string() + " is open read-only");
  if (d.corrupt) return false;
  if (d.positioned) d.stale = true;
  d.pinning = true;
  // On success path_ ends at the entry, which removeCurrent relies on. Unlike a repeated insert,
  // removing an entry that is not there is an error.
  if (!d.findEntry(key, recno)) {
    if (!d.corrupt) d.fail("entry for record " + std::to_string(recno) + " is not in the index");
    d.unpinAll();
    return false;
  }
  return d.removeCurrent() ? d.flush() : d.abortUpdate();
}

}  // namespace orv::platform::dbf
