#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "platform/dbf/NtxIndex.h"
#include "support/TempDir.h"

namespace orv::platform::dbf {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, uint32_t>>;

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

fs::path copyFixture(const test::TempDir& dir, const std::string& relative) {
  fs::path target = dir / fs::path(relative).filename().string();
  fs::copy_file(test::fixturePath(relative), target, fs::copy_options::overwrite_existing);
  return target;
}

Entries walkForward(NtxIndex& ntx) {
  Entries out;
  for (bool ok = ntx.first(); ok; ok = ntx.next()) out.emplace_back(std::string(ntx.key()), ntx.recno());
  return out;
}

Entries walkBackward(NtxIndex& ntx) {
  Entries out;
  for (bool ok = ntx.last(); ok; ok = ntx.prev()) out.emplace_back(std::string(ntx.key()), ntx.recno());
  std::reverse(out.begin(), out.end());
  return out;
}

std::string pad(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

// The keys of a fixture's walk file as the index stores them.
Entries walkFile(const std::string& name, uint16_t keyLength) {
  Entries out;
  std::istringstream in(readFile(test::fixturePath("dbase/" + name + ".walk.txt")));
  std::string line;
  while (std::getline(in, line)) {
    size_t cut = line.rfind(' ');
    std::string shown = line.substr(0, cut);
    uint32_t recno = static_cast<uint32_t>(std::stoul(line.substr(cut + 1)));
    std::string key;
    if (name == "orders_date") {
      shown.erase(std::remove(shown.begin(), shown.end(), '-'), shown.end());
      key = shown;
    } else if (name == "orders_sph") {
      key = ntxNumericKey(std::stod(shown), 6, 2);
    } else {
      key = pad(shown, keyLength);
    }
    out.emplace_back(key, recno);
  }
  return out;
}

std::string withBytes(std::string bytes, size_t at, std::initializer_list<uint8_t> values) {
  for (uint8_t v : values) bytes[at++] = static_cast<char>(v);
  return bytes;
}

// The entries of each page in file order, to compare trees written by
// different programs whose unused bytes differ.
struct PageDump {
  uint32_t offset;
  std::vector<std::tuple<uint32_t, uint32_t, std::string>> items;  // left, recno, key
  uint32_t rightmost;
  bool operator==(const PageDump&) const = default;
};

std::vector<PageDump> dumpPages(const std::string& bytes) {
  auto rd16 = [&](size_t at) {
    return static_cast<uint16_t>(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
  };
  auto rd32 = [&](size_t at) { return uint32_t(rd16(at)) | uint32_t(rd16(at + 2)) << 16; };
  uint16_t keyLength = rd16(14), maxItems = rd16(18);
  std::vector<PageDump> out;
  for (size_t off = 1024; off + 1024 <= bytes.size(); off += 1024) {
    PageDump page{static_cast<uint32_t>(off), {}, 0};
    uint16_t n = rd16(off);
    if (n > maxItems) break;
    for (int i = 0; i < n; ++i) {
      size_t it = off + rd16(off + 2 + 2 * i);
      page.items.emplace_back(rd32(it), rd32(it + 4), bytes.substr(it + 8, keyLength));
    }
    page.rightmost = rd32(off + rd16(off + 2 + 2 * n));
    out.push_back(page);
  }
  return out;
}

TEST(NtxFixture, WalksEveryIndexOfAnotherEngineBothWays) {
  const std::vector<std::tuple<std::string, std::string, uint16_t, uint16_t>> cases = {
      {"orders_ordno", "ORDNO", 10, 0},
      {"orders_sph", "SPH", 6, 2},
      {"orders_date", "ODATE", 8, 0},
      {"orders_cust", "CUST+ORDNO", 40, 0},
      {"orders_upsph", "UPPER(CUST)+STR(SPH,6,2)", 36, 0},
  };
  for (const auto& [name, expr, keyLength, decimals] : cases) {
    SCOPED_TRACE(name);
    std::string error;
    auto ntx = NtxIndex::open(test::fixturePath("dbase/" + name + ".ntx"), true, &error);
    ASSERT_TRUE(ntx) << error;
    EXPECT_EQ(ntx->header().keyExpression, expr);
    EXPECT_EQ(ntx->header().keyLength, keyLength);
    EXPECT_EQ(ntx->header().keyDecimals, decimals);
    EXPECT_FALSE(ntx->header().unique);
    EXPECT_FALSE(ntx->header().descending);
    Entries expected = walkFile(name, keyLength);
    ASSERT_EQ(expected.size(), 300u);
    EXPECT_EQ(walkForward(*ntx), expected);
    EXPECT_EQ(walkBackward(*ntx), expected);
    for (size_t i = 0; i < expected.size(); i += 37) {
      ASSERT_TRUE(ntx->gotoEntry(expected[i].first, expected[i].second));
      EXPECT_EQ(ntx->recno(), expected[i].second);
    }
  }
}

TEST(NtxFixture, SeeksByPrefixAsTheOtherEngineFindsThem) {
  std::string error;
  auto ntx = NtxIndex::open(test::fixturePath("dbase/orders_ordno.ntx"), true, &error);
  ASSERT_TRUE(ntx) << error;
  EXPECT_TRUE(ntx->seek("K05", false));
  EXPECT_EQ(ntx->recno(), 221u);
  EXPECT_EQ(ntx->key(), "K050048   ");
  EXPECT_TRUE(ntx->seek("K000503", false));
  EXPECT_EQ(ntx->recno(), 240u);
  EXPECT_FALSE(ntx->seek("K999999", false));
  EXPECT_TRUE(ntx->eof());
  EXPECT_EQ(ntx->recno(), 0u);
  // Soft: the next greater key, or the end when there is none.
  EXPECT_FALSE(ntx->seek("K0004", true));
  EXPECT_FALSE(ntx->eof());
  EXPECT_EQ(ntx->recno(), 240u);
  EXPECT_FALSE(ntx->seek("K999999", true));
  EXPECT_TRUE(ntx->eof());
  // Equal keys come in record order; seek lands on the first.
  auto sph = NtxIndex::open(test::fixturePath("dbase/orders_sph.ntx"), true, &error);
  ASSERT_TRUE(sph) << error;
  EXPECT_TRUE(sph->seek(ntxNumericKey(-4.75, 6, 2), false));
  EXPECT_EQ(sph->recno(), 1u);
  EXPECT_TRUE(sph->seek(ntxNumericKey(0, 6, 2), false));
  EXPECT_EQ(sph->recno(), 20u);
}

// Built from the same keys, our tree has the pages of the other engine:
// same header, same page places, same items in every page.
TEST(NtxFixture, BulkBuildLaysOutPagesAsTheOtherEngine) {
  const std::vector<std::tuple<std::string, std::string, uint16_t, uint16_t>> cases = {
      {"orders_ordno", "ORDNO", 10, 0},
      {"orders_sph", "SPH", 6, 2},
      {"orders_date", "ODATE", 8, 0},
      {"orders_cust", "CUST+ORDNO", 40, 0},
      {"orders_upsph", "UPPER(CUST)+STR(SPH,6,2)", 36, 0},
  };
  test::TempDir dir;
  for (const auto& [name, expr, keyLength, decimals] : cases) {
    SCOPED_TRACE(name);
    Entries keys = walkFile(name, keyLength);
    std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
    NtxHeader h;
    h.keyExpression = expr;
    h.keyLength = keyLength;
    h.keyDecimals = decimals;
    std::string error;
    ASSERT_TRUE(NtxIndex::create(dir / (name + ".ntx"), h, keys, &error)) << error;
    std::string ours = readFile(dir / (name + ".ntx"));
    std::string theirs = readFile(test::fixturePath("dbase/" + name + ".ntx"));
    ASSERT_EQ(ours.size(), theirs.size());
    EXPECT_EQ(ours.substr(0, 1024), theirs.substr(0, 1024));
    EXPECT_EQ(dumpPages(ours), dumpPages(theirs));
  }
}

struct HandMade {
  const char* file;
  NtxHeader header;
  Entries keys;  // as given to create, in any order
};

std::vector<HandMade> handMadeCases() {
  std::vector<HandMade> out;
  NtxHeader one;
  one.keyExpression = "FRUIT";
  one.keyLength = 8;
  out.push_back(
      {"one_page.ntx", one, {{"DATE", 2}, {"CHERRY", 5}, {"APPLE", 3}, {"ELDER", 4}, {"BANANA", 1}}});
  NtxHeader two;
  two.keyExpression = "CODE";
  two.keyLength = 100;
  Entries twoKeys;
  for (uint32_t n = 20; n >= 1; --n) twoKeys.emplace_back((n < 10 ? "K0" : "K") + std::to_string(n), n);
  out.push_back({"two_levels.ntx", two, twoKeys});
  NtxHeader three;
  three.keyExpression = "UPPER(NAME)";
  three.keyLength = 200;
  three.unique = true;
  three.descending = true;
  Entries threeKeys;
  for (uint32_t n = 1; n <= 10; ++n) threeKeys.emplace_back((n < 10 ? "D0" : "D") + std::to_string(n), n);
  threeKeys.emplace_back("D05", 11);  // a later record of a key: left out
  threeKeys.emplace_back("D10", 12);
  std::shuffle(threeKeys.begin(), threeKeys.end(), std::mt19937(3));
  out.push_back({"three_levels.ntx", three, threeKeys});
  return out;
}

TEST(NtxHandMade, CreateWritesTheBytesOfTheHandMadeFiles) {
  test::TempDir dir;
  for (const auto& c : handMadeCases()) {
    SCOPED_TRACE(c.file);
    std::string error;
    auto ntx = NtxIndex::create(dir / c.file, c.header, c.keys, &error);
    ASSERT_TRUE(ntx) << error;
    std::string expected = readFile(test::fixturePath(std::string("ntx/") + c.file));
    EXPECT_EQ(readFile(dir / c.file), expected);

    auto read = NtxIndex::open(test::fixturePath(std::string("ntx/") + c.file), true, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->header().keyExpression, c.header.keyExpression);
    EXPECT_EQ(read->header().unique, c.header.unique);
    EXPECT_EQ(read->header().descending, c.header.descending);
    EXPECT_EQ(walkForward(*read), walkForward(*ntx));
  }
}

TEST(NtxHandMade, UniqueDescendingKeepsFirstRecordAndReversedOrder) {
  test::TempDir dir;
  fs::path file = copyFixture(dir, "ntx/three_levels.ntx");
  std::string error;
  auto ntx = NtxIndex::open(file, false, &error);
  ASSERT_TRUE(ntx) << error;
  ASSERT_TRUE(ntx->first());
  EXPECT_EQ(ntx->key().substr(0, 3), "D10");
  EXPECT_EQ(ntx->recno(), 10u);
  ASSERT_TRUE(ntx->seek("D05", false));
  EXPECT_EQ(ntx->recno(), 5u);
  ASSERT_FALSE(ntx->seek("D045", true));  // descending: the next key is lower
  EXPECT_EQ(ntx->key().substr(0, 3), "D04");
  // A key another record already holds stays out of a unique index.
  ASSERT_TRUE(ntx->insert("D07", 20));
  ASSERT_TRUE(ntx->seek("D07", false));
  EXPECT_EQ(ntx->recno(), 7u);
  ASSERT_TRUE(ntx->next());
  EXPECT_EQ(ntx->key().substr(0, 3), "D06");
  ASSERT_TRUE(ntx->insert("D11", 21));
  ASSERT_TRUE(ntx->first());
  EXPECT_EQ(ntx->recno(), 21u);
}

// Entry counts around the multiples of a page's capacity, on every level.
TEST(NtxBuild, EveryKeyArrivesAtPageCapacityMultiples) {
  test::TempDir dir;
  struct Case {
    uint16_t keyLength;
    std::vector<size_t> counts;
  };
  std::vector<Case> cases;
  // key length 200: two items a page, so a few hundred keys make deep trees
  Case deep{200, {}};
  for (size_t n = 0; n <= 260; ++n) deep.counts.push_back(n);
  cases.push_back(deep);
  // key length 10: 50 items a page (51 entries per page and link)
  Case wide{10, {}};
  for (size_t base :
       {size_t{0}, size_t{51}, size_t{102}, size_t{51 * 51}, size_t{51 * 51 * 2}, size_t{51 * 51 * 51}})
    for (long d = -2; d <= 2; ++d)
      if (static_cast<long>(base) + d >= 0) wide.counts.push_back(base + d);
  wide.counts.push_back(25);
  wide.counts.push_back(50 + 51 + 24);
  cases.push_back(wide);
  for (const auto& c : cases) {
    for (size_t n : c.counts) {
      SCOPED_TRACE("key length " + std::to_string(c.keyLength) + ", " + std::to_string(n) + " keys");
      Entries keys;
      for (size_t i = 0; i < n; ++i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%07zu", (i * 7919) % 1000003);
        keys.emplace_back(buf, static_cast<uint32_t>(i + 1));
      }
      NtxHeader h;
      h.keyExpression = "K";
      h.keyLength = c.keyLength;
      std::string error;
      auto ntx = NtxIndex::create(dir / "k.ntx", h, keys, &error);
      ASSERT_TRUE(ntx) << error;  // opening walks and checks the whole tree
      for (auto& k : keys) k.first = pad(k.first, c.keyLength);
      std::sort(keys.begin(), keys.end());
      Entries got = walkForward(*ntx);
      ASSERT_EQ(got.size(), n);
      EXPECT_EQ(got, keys);
    }
  }
}

// The build's order against a plain sort: keys that agree on long
// beginnings and differ behind them, equal keys, both directions, unique,
// entries handed over in record order and shuffled.
TEST(NtxBuild, SortedAsAPlainSortWouldOrderThem) {
  struct Case {
    uint16_t keyLength;
    size_t shared;  // leading bytes every key has alike
    bool descending, unique, shuffled;
  };
  const Case cases[] = {{4, 0, false, false, false},  {20, 12, false, false, true},
                        {20, 12, true, false, false}, {36, 20, true, true, true},
                        {36, 20, false, true, false}, {9, 8, false, false, true},
                        {200, 150, true, false, true}};
  test::TempDir dir;
  std::mt19937 rng(11);
  for (const Case& c : cases) {
    SCOPED_TRACE("length " + std::to_string(c.keyLength) + ", shared " + std::to_string(c.shared) +
                 (c.descending ? ", descending" : "") + (c.unique ? ", unique" : "") +
                 (c.shuffled ? ", shuffled" : ""));
    Entries keys;
    for (uint32_t r = 1; r <= 3000; ++r) {
      std::string k(c.shared, 'P');
      // Few distinct tails: many equal keys and runs of every size.
      for (size_t i = c.shared; i < std::min<size_t>(c.keyLength, c.shared + 3); ++i)
        k += char('a' + rng() % (i == c.shared ? 40 : 3));
      keys.emplace_back(k, r);
    }
    if (c.shuffled) std::shuffle(keys.begin(), keys.end(), rng);
    NtxHeader h;
    h.keyExpression = "K";
    h.keyLength = c.keyLength;
    h.descending = c.descending;
    h.unique = c.unique;
    std::string error;
    auto ntx = NtxIndex::create(dir / "s.ntx", h, keys, &error);
    ASSERT_TRUE(ntx) << error;
    for (auto& k : keys) k.first = pad(k.first, c.keyLength);
    std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
      if (a.first != b.first) return c.descending ? a.first > b.first : a.first < b.first;
      return a.second < b.second;
    });
    if (c.unique)
      keys.erase(std::unique(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.first == b.first; }),
                 keys.end());
    EXPECT_EQ(walkForward(*ntx), keys);
  }
}

// Random updates against a model, in ascending and descending indexes with
// many equal keys and with two-item pages (splits and merges all the time).
TEST(NtxUpdate, RandomInsertsAndRemovesMatchAModel) {
  struct Config {
    uint16_t keyLength;
    bool descending;
    int alphabet;
  };
  for (const Config& cfg : {Config{4, false, 3}, Config{200, false, 10}, Config{12, true, 6}}) {
    SCOPED_TRACE("key length " + std::to_string(cfg.keyLength) + (cfg.descending ? " descending" : ""));
    test::TempDir dir;
    std::mt19937 rng(20261217);
    auto randomKey = [&] {
      std::string k;
      for (int i = 0; i < 3; ++i) k += static_cast<char>('A' + rng() % cfg.alphabet);
      return pad(k, cfg.keyLength);
    };
    auto order = [&](const std::pair<std::string, uint32_t>& a, const std::pair<std::string, uint32_t>& b) {
      if (a.first != b.first) return cfg.descending ? a.first > b.first : a.first < b.first;
      return a.second < b.second;
    };
    std::set<std::pair<std::string, uint32_t>, decltype(order)> model(order);
    Entries initial;
    for (uint32_t r = 1; r <= 40; ++r) initial.emplace_back(randomKey(), r);
    model.insert(initial.begin(), initial.end());
    NtxHeader h;
    h.keyExpression = "KEY";
    h.keyLength = cfg.keyLength;
    h.descending = cfg.descending;
    std::string error;
    auto ntx = NtxIndex::create(dir / "r.ntx", h, initial, &error);
    ASSERT_TRUE(ntx) << error;
    uint32_t nextRecno = 41;
    for (int step = 0; step < 4000; ++step) {
      if (model.empty() || rng() % 100 < 55) {
        std::string k = randomKey();
        uint32_t r = nextRecno++;
        ASSERT_TRUE(ntx->insert(k, r)) << ntx->error();
        model.emplace(k, r);
      } else {
        auto it = model.begin();
        std::advance(it, rng() % model.size());
        ASSERT_TRUE(ntx->remove(it->first, it->second)) << ntx->error();
        model.erase(it);
      }
      if (step % 97 == 0) {
        Entries expected(model.begin(), model.end());
        ASSERT_EQ(walkForward(*ntx), expected) << "step " << step;
        ASSERT_EQ(walkBackward(*ntx), expected) << "step " << step;
        std::string probe = randomKey().substr(0, 2);
        auto lb = std::find_if(model.begin(), model.end(), [&](const auto& e) {
          int c = e.first.compare(0, 2, probe);
          return cfg.descending ? c <= 0 : c >= 0;
        });
        bool found = ntx->seek(probe, true);
        EXPECT_EQ(found, lb != model.end() && lb->first.compare(0, 2, probe) == 0);
        EXPECT_EQ(ntx->recno(), lb == model.end() ? 0u : lb->second);
      }
    }
    EXPECT_FALSE(ntx->remove(pad("ZZZ", cfg.keyLength), 1));  // not there
    ntx.reset();
    auto reopened = NtxIndex::open(dir / "r.ntx", true, &error);  // walks and checks the tree
    ASSERT_TRUE(reopened) << error;
    EXPECT_EQ(walkForward(*reopened), Entries(model.begin(), model.end()));
  }
}

TEST(NtxUpdate, CursorKeepsItsPlaceAcrossUpdates) {
  test::TempDir dir;
  NtxHeader h;
  h.keyExpression = "K";
  h.keyLength = 200;  // small pages: every update moves entries between pages
  Entries keys;
  for (uint32_t r = 1; r <= 30; ++r) keys.emplace_back(std::to_string(100 + r), r);
  std::string error;
  auto ntx = NtxIndex::create(dir / "c.ntx", h, keys, &error);
  ASSERT_TRUE(ntx) << error;
  ASSERT_TRUE(ntx->seek("115", false));
  for (uint32_t r = 1; r <= 10; ++r) ASSERT_TRUE(ntx->remove(std::to_string(100 + r), r));
  ASSERT_TRUE(ntx->insert("1155", 99));
  EXPECT_EQ(ntx->recno(), 15u);
  ASSERT_TRUE(ntx->next());
  EXPECT_EQ(ntx->recno(), 99u);
  // The entry under the cursor goes: next lands on the one after it, prev on
  // the one before.
  ASSERT_TRUE(ntx->remove("1155", 99));
  ASSERT_TRUE(ntx->next());
  EXPECT_EQ(ntx->recno(), 16u);
  ASSERT_TRUE(ntx->remove(pad("116", 200), 16));
  ASSERT_TRUE(ntx->prev());
  EXPECT_EQ(ntx->recno(), 15u);
  // Beginning and end.
  ASSERT_TRUE(ntx->first());
  EXPECT_FALSE(ntx->prev());
  EXPECT_TRUE(ntx->bof());
  EXPECT_EQ(ntx->recno(), 11u);
  ASSERT_TRUE(ntx->last());
  EXPECT_FALSE(ntx->next());
  EXPECT_TRUE(ntx->eof());
  ASSERT_TRUE(ntx->prev());
  EXPECT_EQ(ntx->recno(), 30u);
}

// From wherever a seek lands, stepping back, forth and back again passes
// through the pages the seek went through without taking them for a loop.
TEST(NtxUpdate, CursorTurnsRoundAfterEverySeek) {
  test::TempDir dir;
  NtxHeader h;
  h.keyExpression = "K";
  h.keyLength = 200;  // four entries a page: every step may change pages
  Entries keys;
  for (uint32_t r = 1; r <= 300; ++r) keys.emplace_back(pad(std::to_string(1000 + r), 200), r);
  std::string error;
  auto ntx = NtxIndex::create(dir / "c.ntx", h, keys, &error);
  ASSERT_TRUE(ntx) << error;
  for (uint32_t r = 2; r < 300; ++r) {
    SCOPED_TRACE(r);
    ASSERT_TRUE(ntx->seek(std::to_string(1000 + r), false));
    ASSERT_TRUE(ntx->prev()) << ntx->error();
    EXPECT_EQ(ntx->recno(), r - 1);
    ASSERT_TRUE(ntx->next() && ntx->next()) << ntx->error();
    EXPECT_EQ(ntx->recno(), r + 1);
    ASSERT_TRUE(ntx->prev()) << ntx->error();
    EXPECT_EQ(ntx->recno(), r);
  }
}

TEST(NtxUpdate, EmptyIndexReadOnlyAndHeaderFields) {
  test::TempDir dir;
  NtxHeader h;
  h.keyExpression = "K";
  h.keyLength = 5;
  std::string error;
  auto ntx = NtxIndex::create(dir / "e.ntx", h, {}, &error);
  ASSERT_TRUE(ntx) << error;
  EXPECT_FALSE(ntx->first());
  EXPECT_TRUE(ntx->eof());
  EXPECT_TRUE(ntx->bof());
  EXPECT_FALSE(ntx->seek("", true));
  ASSERT_TRUE(ntx->insert("A", 1));
  ASSERT_TRUE(ntx->insert("A", 1));  // the same entry once
  EXPECT_EQ(walkForward(*ntx), (Entries{{"A    ", 1}}));
  ASSERT_TRUE(ntx->remove("A", 1));
  EXPECT_FALSE(ntx->first());

  auto ro = NtxIndex::open(dir / "e.ntx", true, &error);
  ASSERT_TRUE(ro) << error;
  EXPECT_FALSE(ro->insert("B", 2));
  EXPECT_NE(ro->error().find("read-only"), std::string::npos);
  EXPECT_EQ(ro->lockForUpdate(), LockStatus::Failed);

  h.forExpression = "!DELETED()";
  h.tagName = "KTAG";
  ASSERT_TRUE(NtxIndex::create(dir / "f.ntx", h, {}, &error)) << error;
  auto f = NtxIndex::open(dir / "f.ntx", true, &error);
  ASSERT_TRUE(f) << error;
  EXPECT_EQ(f->header().forExpression, "!DELETED()");
  EXPECT_EQ(f->header().tagName, "KTAG");
  EXPECT_EQ(readFile(dir / "f.ntx")[0], '\x07');  // conditional index

  h.keyLength = 300;
  EXPECT_FALSE(NtxIndex::create(dir / "long.ntx", h, {}, &error));
  EXPECT_NE(error.find("larger than an index page allows"), std::string::npos);
}

TEST(NtxShared, RefreshSeesAnotherWritersChangesAndRebuilds) {
  test::TempDir dir;
  NtxHeader h;
  h.keyExpression = "K";
  h.keyLength = 6;
  Entries keys;
  for (uint32_t r = 1; r <= 500; ++r) keys.emplace_back(std::to_string(100000 + r), r);
  std::string error;
  auto writer = NtxIndex::create(dir / "s.ntx", h, keys, &error);
  ASSERT_TRUE(writer) << error;
  auto reader = NtxIndex::open(dir / "s.ntx", true, &error);
  ASSERT_TRUE(reader) << error;
  ASSERT_EQ(walkForward(*reader).size(), 500u);  // every page cached
  ASSERT_TRUE(reader->seek("100250", false));

  ASSERT_EQ(writer->lockForUpdate(), LockStatus::Locked);
  for (uint32_t r = 501; r <= 700; ++r) ASSERT_TRUE(writer->insert(std::to_string(100000 + r), r));
  ASSERT_TRUE(writer->remove("100251", 251));
  writer->unlock();

  ASSERT_EQ(reader->lockForRead(), LockStatus::Locked);
  ASSERT_TRUE(reader->next());
  EXPECT_EQ(reader->recno(), 252u);
  EXPECT_EQ(walkForward(*reader).size(), 699u);
  reader->unlock();

  ASSERT_EQ(writer->lockForUpdate(), LockStatus::Locked);
  ASSERT_TRUE(writer->insert("100701", 701));
  writer->unlock();
  ASSERT_TRUE(reader->refresh());
  ASSERT_TRUE(reader->last());
  EXPECT_EQ(reader->recno(), 701u);

  // Rebuilt under the reader (rewritten in place).
  ASSERT_TRUE(NtxIndex::create(dir / "s.ntx", h, {{"000001", 7}}, &error)) << error;
  ASSERT_TRUE(reader->refresh());
  EXPECT_EQ(walkForward(*reader), (Entries{{"000001", 7}}));
}

// Other programs see our index lock on Clipper's lock byte: one billion, or
// the highest 32-bit offset when the signature carries the new-offset bit.
TEST(NtxShared, LocksTheClipperLockByte) {
  test::TempDir dir;
  fs::path file = copyFixture(dir, "dbase/orders_ordno.ntx");
  fs::path high = dir / "high.ntx";
  writeFile(high, withBytes(readFile(file), 0, {0x16}));
  for (const auto& [path, offset] :
       {std::pair{file, off_t{1000000000}}, std::pair{high, off_t{0xFFFFFFFF}}}) {
    std::string error;
    auto ntx = NtxIndex::open(path, false, &error);
    ASSERT_TRUE(ntx) << error;
    ASSERT_EQ(ntx->lockForUpdate(), LockStatus::Locked);
    EXPECT_EQ(FileLock::tryLock(path, LockMode::Shared, {offset, 1}).status(), LockStatus::Busy);
    EXPECT_EQ(FileLock::tryLock(path, LockMode::Shared, {offset + 1, 1}).status(), LockStatus::Locked);
    ntx->unlock();
    EXPECT_EQ(FileLock::tryLock(path, LockMode::Exclusive, {offset, 1}).status(), LockStatus::Locked);
  }
}

// Several processes add and remove entries in one index, each under the
// index lock; nothing is lost.
TEST(NtxShared, ProcessesUpdatingUnderTheLockKeepAllEntries) {
  test::TempDir dir;
  NtxHeader h;
  h.keyExpression = "K";
  h.keyLength = 120;  // small pages, frequent splits
  std::string error;
  Entries initial;
  for (uint32_t r = 1; r <= 200; ++r) initial.emplace_back("init" + std::to_string(r), r);
  ASSERT_TRUE(NtxIndex::create(dir / "p.ntx", h, initial, &error)) << error;
  constexpr int kProcesses = 3;
  constexpr uint32_t kEach = 150;
  std::vector<pid_t> children;
  for (int w = 0; w < kProcesses; ++w) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int code = 0;
      auto ntx = NtxIndex::open(dir / "p.ntx", false, nullptr);
      if (!ntx) ::_exit(10);
      for (uint32_t i = 0; i < kEach && code == 0; ++i) {
        uint32_t recno = 1000 * (w + 1) + i;
        if (ntx->lockForUpdate() != LockStatus::Locked) code = 11;
        if (code == 0 && !ntx->insert("w" + std::to_string(recno % 7) + "-" + std::to_string(recno), recno))
          code = 12;
        // every process also takes away some of the initial entries
        uint32_t gone = static_cast<uint32_t>(w) + 1 + kProcesses * i;
        if (code == 0 && gone <= 200 && i % 2 == 0 && !ntx->remove("init" + std::to_string(gone), gone))
          code = 13;
        ntx->unlock();
      }
      ::_exit(code);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  auto ntx = NtxIndex::open(dir / "p.ntx", true, &error);  // checks the tree
  ASSERT_TRUE(ntx) << error;
  std::set<uint32_t> expected;
  for (uint32_t r = 1; r <= 200; ++r) expected.insert(r);
  for (int w = 0; w < kProcesses; ++w)
    for (uint32_t i = 0; i < kEach; ++i) {
      expected.insert(1000 * (w + 1) + i);
      uint32_t gone = static_cast<uint32_t>(w) + 1 + kProcesses * i;
      if (gone <= 200 && i % 2 == 0) expected.erase(gone);
    }
  std::set<uint32_t> got;
  for (const auto& e : walkForward(*ntx)) EXPECT_TRUE(got.insert(e.second).second) << "twice: " << e.second;
  EXPECT_EQ(got, expected);
}

// Every update of a growing and shrinking tree (splits, merges, new and
// collapsing roots, reused pages), cut after each of its writes in turn as
// a kill would cut it: the file opens with every finished entry, or is
// reported corrupt. A second writer that cached the pages before the cut
// then goes on from the cut file without losing entries either.
TEST(NtxShared, UpdateCutAfterEachWriteLosesNoFinishedEntry) {
  test::TempDir dir;
  NtxHeader h;
  h.keyExpression = "K";
  h.keyLength = 150;  // four items a page
  std::string error;
  const fs::path base = dir / "base.ntx", cut = dir / "cut.ntx";
  ASSERT_TRUE(NtxIndex::create(base, h, {}, &error)) << error;
  auto live = NtxIndex::open(base, false, &error);
  ASSERT_TRUE(live) << error;
  using Set = std::set<std::pair<std::string, uint32_t>>;
  auto keyOf = [](uint32_t r) { return pad(std::to_string((r * 7919u) % 100003u), 150); };
  auto contents = [](const fs::path& file, Set* out) -> bool {
    std::string why;
    auto ntx = NtxIndex::open(file, true, &why);
    if (!ntx) {
      EXPECT_NE(why.find("corrupt"), std::string::npos) << why;
      return false;
    }
    out->clear();
    for (const auto& e : walkForward(*ntx)) EXPECT_TRUE(out->insert(e).second) << "twice: " << e.second;
    return true;
  };
  Set model;
  std::mt19937 rng(3);
  uint32_t nextRecno = 1;
  for (int op = 0; op < 320; ++op) {
    const bool grow = op < 160 ? rng() % 4 != 0 : rng() % 4 == 0;
    const bool insert = model.empty() || grow;
    std::pair<std::string, uint32_t> entry;
    if (insert) {
      entry = {keyOf(nextRecno), nextRecno};
      ++nextRecno;
    } else {
      entry = *std::next(model.begin(), static_cast<long>(rng() % model.size()));
    }
    auto apply = [&](NtxIndex& ntx, const std::pair<std::string, uint32_t>& e, bool add) {
      return add ? ntx.insert(e.first, e.second) : ntx.remove(e.first, e.second);
    };
    const std::string before = readFile(base);
    ASSERT_TRUE(apply(*live, entry, insert)) << live->error();
    const std::string after = readFile(base);
    Set done = model;
    if (insert) {
      done.insert(entry);
    } else {
      done.erase(entry);
    }
    for (long k = 0; k < 64; ++k) {
      SCOPED_TRACE("operation " + std::to_string(op) + " cut after " + std::to_string(k) + " writes");
      writeFile(cut, before);
      auto other = NtxIndex::open(cut, false, &error);
      ASSERT_TRUE(other) << error;
      walkForward(*other);  // every page cached
      {
        auto writer = NtxIndex::open(cut, false, &error);
        ASSERT_TRUE(writer) << error;
        writer->setWriteFaults(std::make_shared<WriteFaults>(k, WriteFault::Stop));
        apply(*writer, entry, insert);
      }
      // The counter aside: a first raise from a fresh build's goes to a
      // random value; and the stamp every raise draws.
      const auto withoutCounter = [](std::string bytes) {
        if (bytes.size() > 1020) bytes.replace(1012, 8, 8, '\0');
        return bytes.size() > 4 ? bytes.replace(2, 2, 2, '\0') : bytes;
      };
      const bool whole = withoutCounter(readFile(cut)) == withoutCounter(after);
      Set got;
      if (contents(cut, &got)) {
        EXPECT_TRUE(got == model || got == done);
      }
      // The second writer adds an entry and takes one away.
      const std::pair<std::string, uint32_t> added{keyOf(900000 + nextRecno), 900000 + nextRecno};
      std::optional<std::pair<std::string, uint32_t>> taken;
      if (!model.empty() && *model.rbegin() != entry) taken = *model.rbegin();
      ASSERT_EQ(other->lockForUpdate(), LockStatus::Locked);
      bool otherOk = other->insert(added.first, added.second);
      if (taken) otherOk = other->remove(taken->first, taken->second) && otherOk;
      other->unlock();
      if (contents(cut, &got)) {
        EXPECT_TRUE(otherOk) << other->error();
        Set withModel = model, withDone = done;
        for (Set* expected : {&withModel, &withDone}) {
          expected->insert(added);
          if (taken) expected->erase(*taken);
        }
        EXPECT_TRUE(got == withModel || got == withDone);
      }
      if (whole) break;
      ASSERT_LT(k, 63) << "the update never completed";
    }
    if (HasFailure()) return;
    model = std::move(done);
  }
  Set got;
  ASSERT_TRUE(contents(base, &got));
  EXPECT_EQ(got, model);
}

// In exclusive use changes wait in the cache; the file carries a mark from
// the first change until all of them are written, so a kill anywhere in
// between leaves a file reported corrupt, never a tree that lags behind.
TEST(NtxShared, ExclusiveUseMarksTheFileUntilItsChangesAreWritten) {
  test::TempDir dir;
  NtxHeader h;
  h.keyExpression = "K";
  h.keyLength = 150;
  Entries initial;
  for (uint32_t r = 1; r <= 300; ++r) initial.emplace_back(pad(std::to_string(100000 + r), 150), r);
  std::string error;
  ASSERT_TRUE(NtxIndex::create(dir / "base.ntx", h, initial, &error)) << error;
  const std::string base = readFile(dir / "base.ntx");
  std::set<std::pair<std::string, uint32_t>> expected(initial.begin(), initial.end());
  for (uint32_t r = 301; r <= 500; ++r) expected.emplace(pad(std::to_string(100000 + r * 7 % 1000), 150), r);
  for (uint32_t r = 2; r <= 300; r += 2) expected.erase({pad(std::to_string(100000 + r), 150), r});
  const fs::path file = dir / "x.ntx";
  for (long k = 0;; ++k) {
    SCOPED_TRACE("cut after " + std::to_string(k) + " writes");
    writeFile(file, base);
    auto ntx = NtxIndex::open(file, false, &error);
    ASSERT_TRUE(ntx) << error;
    ASSERT_TRUE(ntx->setExclusiveUse(true));
    for (uint32_t r = 301; r <= 500; ++r) ASSERT_TRUE(ntx->insert(std::to_string(100000 + r * 7 % 1000), r));
    for (uint32_t r = 2; r <= 300; r += 2) ASSERT_TRUE(ntx->remove(std::to_string(100000 + r), r));
    EXPECT_EQ(walkForward(*ntx), Entries(expected.begin(), expected.end()));
    std::string why;
    EXPECT_FALSE(NtxIndex::open(file, true, &why));
    EXPECT_NE(why.find("corrupt"), std::string::npos) << why;
    ntx->setWriteFaults(std::make_shared<WriteFaults>(k, WriteFault::Stop));
    ASSERT_TRUE(ntx->writeChanges());
    ntx.reset();
    auto reread = NtxIndex::open(file, true, &why);
    if (!reread) {
      EXPECT_NE(why.find("corrupt"), std::string::npos) << why;
      ASSERT_LT(k, 1000) << "the changes never completed";
      continue;
    }
    EXPECT_EQ(walkForward(*reread), Entries(expected.begin(), expected.end()));
    // Written in one go: the writes were the pages, the header and the mark.
    EXPECT_GT(k, 2);
    break;
  }
}

// An index marked for its rebuild is refused on opening until a new file
// replaces it: closing it writes back nothing it held. A mark that cannot
// be written is reported.
TEST(NtxShared, MarkedForRebuildIsRefusedUntilReplaced) {
  test::TempDir dir;
  NtxHeader h;
  h.keyExpression = "K";
  h.keyLength = 8;
  const fs::path file = dir / "x.ntx";
  std::string error;
  for (bool heldBack : {false, true}) {
    SCOPED_TRACE(heldBack ? "held back" : "written");
    ASSERT_TRUE(NtxIndex::create(file, h, {{"A", 1}, {"B", 2}}, &error)) << error;
    auto ntx = NtxIndex::open(file, false, &error);
    ASSERT_TRUE(ntx) << error;
    ASSERT_TRUE(ntx->setExclusiveUse(heldBack));
    ASSERT_TRUE(ntx->insert("C", 3));
    ASSERT_TRUE(ntx->markForRebuild()) << ntx->error();
    EXPECT_FALSE(ntx->insert("D", 4));
    ntx.reset();
    std::string why;
    EXPECT_FALSE(NtxIndex::open(file, true, &why));
    EXPECT_NE(why.find("corrupt"), std::string::npos) << why;
  }
  ASSERT_TRUE(NtxIndex::create(file, h, {{"A", 1}}, &error)) << error;
  auto ntx = NtxIndex::open(file, false, &error);
  ASSERT_TRUE(ntx) << error;
  ntx->setWriteFaults(std::make_shared<WriteFaults>(0, WriteFault::DiskFull));
  EXPECT_FALSE(ntx->markForRebuild());
  EXPECT_NE(ntx->error().find("No space left"), std::string::npos) << ntx->error();
}

// A writer killed at some point of its updates leaves a file that opens
// with all the entries it finished, or is reported as corrupt.
TEST(NtxShared, KilledWriterLeavesAReadableOrRejectedIndex) {
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    test::TempDir dir;
    NtxHeader h;
    h.keyExpression = "K";
    h.keyLength = 150;
    std::string error;
    ASSERT_TRUE(NtxIndex::create(dir / "k.ntx", h, {}, &error)) << error;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      auto ntx = NtxIndex::open(dir / "k.ntx", false, nullptr);
      for (uint32_t r = 1; ntx && r < 1000000; ++r) {
        if (!ntx->insert(std::to_string((r * 7919) % 100003), r)) break;
        if (r % 2 == 0 && !ntx->remove(std::to_string(((r - 1) * 7919) % 100003), r - 1)) break;
        if (::write(fds[1], &r, sizeof r) != sizeof r) break;
      }
      ::_exit(0);
    }
    ::close(fds[1]);
    uint32_t done = 0;
    for (uint32_t target = 50 + 97 * round; done < target;)
      ASSERT_EQ(::read(fds[0], &done, sizeof done), static_cast<ssize_t>(sizeof done));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(fds[0]);
    auto ntx = NtxIndex::open(dir / "k.ntx", true, &error);
    if (!ntx) {
      EXPECT_NE(error.find("corrupt"), std::string::npos) << error;
      continue;
    }
    std::set<uint32_t> got;
    for (const auto& e : walkForward(*ntx)) got.insert(e.second);
    // Every step up to the last one reported finished; later ones may or
    // may not have reached the file.
    for (uint32_t r = 1; r + 1 <= done; ++r) {
      bool removed = r % 2 == 1 && r < done;
      EXPECT_EQ(got.count(r), removed ? 0u : 1u) << r;
    }
  }
}

TEST(NtxCorrupt, DamagedFilesAreReportedNotCrashedOn) {
  const std::string good = readFile(test::fixturePath("dbase/orders_ordno.ntx"));
  // ordno: root page at 7168 over leaves at 1024..6144; items of 18 bytes
  // from offset 104 of a page.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty file", ""},
      {"header only part", good.substr(0, 500)},
      {"truncated before the root", good.substr(0, 5000)},
      {"truncated inside the root", good.substr(0, 7168 + 512)},
      {"not an index", withBytes(good, 0, {'X', 'Y'})},
      {"another page addressing", withBytes(good, 0, {6, 1})},
      {"root not on a page", withBytes(good, 4, {0x39, 0x30, 0, 0})},
      {"root beyond the end", withBytes(good, 4, {0, 0, 0, 0x40})},
      {"key length too large", withBytes(good, 12, {0x38, 0x01, 0x30, 0x01})},
      {"key length zero", withBytes(good, 12, {8, 0, 0, 0})},
      {"item size wrong", withBytes(good, 12, {20, 0})},
      {"more items than fit", withBytes(good, 18, {0xFF, 0})},
      {"page count above max", withBytes(good, 7168, {0xFF, 0xFF})},
      {"slot outside the page", withBytes(good, 1024 + 2, {0xF0, 0x03})},
      {"two slots the same", withBytes(good, 1024 + 4, {104, 0})},
      {"child beyond the end", withBytes(good, 7168 + 104, {0, 0, 1, 0})},
      {"child loops to the root", withBytes(good, 7168 + 104, {0, 0x1C, 0, 0})},
      {"page linked twice", withBytes(good, 7168 + 122, {0, 0x04, 0, 0})},
      {"leaf links to a page", withBytes(good, 1024 + 104, {0, 0x08, 0, 0})},
      {"keys out of order", withBytes(good, 1024 + 104 + 8, {'Z'})},
  };
  test::TempDir dir;
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    writeFile(dir / "bad.ntx", bytes);
    std::string error;
    auto ntx = NtxIndex::open(dir / "bad.ntx", false, &error);
    EXPECT_FALSE(ntx);
    EXPECT_NE(error.find("bad.ntx"), std::string::npos) << error;
  }
}

// Large files are not walked whole on opening; a damaged page is found when
// it is reached, and reported.
TEST(NtxCorrupt, DamagedPageOfALargeFileFailsWhenReached) {
  test::TempDir dir;
  NtxHeader h;
  h.keyExpression = "K";
  h.keyLength = 16;
  Entries keys;
  for (uint32_t r = 1; r <= 400000; ++r) keys.emplace_back(std::to_string(10000000 + r), r);
  std::string error;
  ASSERT_TRUE(NtxIndex::create(dir / "big.ntx", h, keys, &error)) << error;
  std::string bytes = readFile(dir / "big.ntx");
  ASSERT_GT(bytes.size(), 9u << 20);
  size_t leaf = 1024 * 5000;
  bytes[leaf] = static_cast<char>(0xFF);
  bytes[leaf + 1] = static_cast<char>(0xFF);
  writeFile(dir / "big.ntx", bytes);
  auto ntx = NtxIndex::open(dir / "big.ntx", false, &error);
  ASSERT_TRUE(ntx) << error;
  size_t n = 0;
  for (bool ok = ntx->first(); ok; ok = ntx->next()) ++n;
  EXPECT_LT(n, keys.size());
  EXPECT_NE(ntx->error().find("corrupt"), std::string::npos);
  EXPECT_FALSE(ntx->insert("1", 1));
}

// Files too large to be walked whole on opening, crafted so that pages link
// every child slot to one page: a walk or a descent refuses the page it
// reaches a second time instead of running on (39^20 paths in the chain).
TEST(NtxCorrupt, PageReachedTwiceEndsWalksInALargeFile) {
  constexpr uint16_t kKey = 16, kItems = 38, kSlotsBase = 2 + 2 * (kItems + 1);
  auto page = [&](uint32_t child, uint32_t firstRecno) {
    std::string p(1024, '\0');
    auto put = [&](size_t at, uint32_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) p[at + size_t(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(0, kItems, 2);
    for (int i = 0; i <= kItems; ++i) {
      const size_t item = kSlotsBase + size_t(i) * (kKey + 8);
      put(2 + 2 * size_t(i), static_cast<uint32_t>(item), 2);
      put(item, child, 4);
      if (i == kItems) break;
      put(item + 4, firstRecno + uint32_t(i), 4);
      p.replace(item + 8, kKey, pad(std::to_string(firstRecno + uint32_t(i)), kKey));
    }
    return p;
  };
  struct Case {
    const char* what;
    std::vector<uint32_t> children;  // the child every slot of page k + 1 links to; 0: a leaf
  };
  std::vector<uint32_t> chain;
  for (uint32_t k = 2; k <= 21; ++k) chain.push_back(k * 1024);
  chain.push_back(0);
  const Case cases[] = {
      {"every slot to the next page, twenty deep", chain},
      {"a page linking back to its parent", {2048, 1024}},
  };
  test::TempDir dir;
  NtxHeader h;
  h.keyExpression = "K";
  h.keyLength = kKey;
  std::string error;
  ASSERT_TRUE(NtxIndex::create(dir / "h.ntx", h, {}, &error)) << error;
  std::string header = readFile(dir / "h.ntx").substr(0, 1024);
  header.replace(4, 8, std::string("\x00\x04\0\0\0\0\0\0", 8));  // root at 1024, no free list
  constexpr size_t kCap = 100000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = header;
    for (size_t k = 0; k < c.children.size(); ++k) bytes += page(c.children[k], uint32_t(1000 * k + 1));
    bytes.resize(9u << 20, '\0');
    writeFile(dir / "loop.ntx", bytes);
    for (bool forward : {true, false}) {
      auto ntx = NtxIndex::open(dir / "loop.ntx", true, &error);
      ASSERT_TRUE(ntx) << error;
      size_t n = 0;
      for (bool ok = forward ? ntx->first() : ntx->last(); ok && n < kCap;
           ok = forward ? ntx->next() : ntx->prev())
        ++n;
      EXPECT_LT(n, kCap) << (forward ? "forward" : "backward");
      EXPECT_TRUE(ntx->corrupt());
      EXPECT_NE(ntx->error().find("reached twice"), std::string::npos) << ntx->error();
    }
  }
}

TEST(NtxNumericKey, SortsNumbersInOrderAcrossTheSign) {
  EXPECT_EQ(ntxNumericKey(3.5, 6, 2), "003.50");
  EXPECT_EQ(ntxNumericKey(-5, 6, 2), ",,'.,,");
  EXPECT_EQ(ntxNumericKey(0, 6, 2), "000.00");
  EXPECT_EQ(ntxNumericKey(-0.001, 6, 2), "000.00");  // rounds to zero: no sign
  EXPECT_EQ(ntxNumericKey(42, 5, 0), "00042");
  EXPECT_EQ(ntxNumericKey(123456, 5, 0), "*****");
  std::vector<double> values = {-999.99, -100, -10.5, -10.25, -1, -0.01, 0, 0.01, 1, 9.99, 10, 999.99};
  for (size_t i = 1; i < values.size(); ++i)
    EXPECT_LT(ntxNumericKey(values[i - 1], 7, 2), ntxNumericKey(values[i], 7, 2)) << values[i];
}

}  // namespace
}  // namespace orv::platform::dbf

namespace orv::platform::dbf {
namespace {

// Readers look at the path only when the change counter moved; a rebuild
// raises the old file's counter, so a reader's next lock finds the new file.
TEST(NtxShared, ReaderLockFindsAFileRebuiltUnderIt) {
  test::TempDir dir;
  NtxHeader h;
  h.keyExpression = "K";
  h.keyLength = 6;
  Entries keys;
  for (uint32_t r = 1; r <= 300; ++r) keys.emplace_back(std::to_string(100000 + r), r);
  std::string error;
  ASSERT_TRUE(NtxIndex::create(dir / "r.ntx", h, keys, &error)) << error;
  auto reader = NtxIndex::open(dir / "r.ntx", true, &error);
  ASSERT_TRUE(reader) << error;
  ASSERT_EQ(reader->lockForRead(), LockStatus::Locked);
  ASSERT_EQ(walkForward(*reader).size(), 300u);
  reader->unlock();
  ASSERT_TRUE(NtxIndex::create(dir / "r.ntx", h, {{"000001", 7}, {"000002", 9}}, &error)) << error;
  ASSERT_EQ(reader->lockForRead(), LockStatus::Locked);
  EXPECT_EQ(walkForward(*reader), (Entries{{"000001", 7}, {"000002", 9}}));
  reader->unlock();
}

// Another engine's INDEX ON empties the file and only then takes the index
// lock to write it anew: an opener in between waits for that rebuild and
// opens the new file; one that nobody rebuilds is reported after the wait.
TEST(NtxShared, AnOpenerWaitsForAFileAnotherEngineEmptiedForItsRebuild) {
  test::TempDir dir;
  const fs::path file = dir / "r.ntx";
  NtxHeader h;
  h.keyExpression = "K";
  h.keyLength = 6;
  Entries keys;
  for (uint32_t r = 1; r <= 300; ++r) keys.emplace_back(std::to_string(100000 + r), r);
  std::string error;
  ASSERT_TRUE(NtxIndex::create(file, h, keys, &error)) << error;
  const std::string whole = readFile(file);
  int emptied[2];
  ASSERT_EQ(::pipe(emptied), 0);
  const pid_t rebuilder = ::fork();
  ASSERT_GE(rebuilder, 0);
  if (rebuilder == 0) {
    const int fd = ::open(file.c_str(), O_RDWR);
    if (fd < 0 || ::ftruncate(fd, 0) != 0 || ::write(emptied[1], "e", 1) != 1) ::_exit(1);
    ::usleep(150000);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 1000000000;
    lock.l_len = 1;
    if (::fcntl(fd, F_SETLKW, &lock) != 0) ::_exit(2);
    const bool written = ::pwrite(fd, whole.data(), whole.size(), 0) == static_cast<ssize_t>(whole.size());
    ::_exit(written ? 0 : 3);
  }
  char c = 0;
  ASSERT_EQ(::read(emptied[0], &c, 1), 1);
  auto opened = NtxIndex::open(file, true, &error);
  int status = 0;
  ::waitpid(rebuilder, &status, 0);
  ::close(emptied[0]);
  ::close(emptied[1]);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ASSERT_TRUE(opened) << error;
  ASSERT_EQ(opened->lockForRead(), LockStatus::Locked);
  EXPECT_EQ(walkForward(*opened).size(), 300u);
  opened->unlock();
  opened.reset();

  writeFile(file, "");
  EXPECT_FALSE(NtxIndex::open(file, true, &error));
  EXPECT_NE(error.find("r.ntx"), std::string::npos) << error;
}

}  // namespace
}  // namespace orv::platform::dbf
