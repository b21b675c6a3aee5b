// Pages our updates take out of the tree go onto the free list as Clipper
// lists them: no keys, and the next free page named where the first item
// names its subtree, which is where other engines read it when they reuse
// the page. A link kept elsewhere reads to them, once the file is past the
// first 64 KiB, as an offset inside the header, and they write a page there.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "dbf/DbfIndexCheck.h"
#include "dbf/HarbourProgram.h"
#include "platform/dbf/NtxIndex.h"

namespace orv::test::dbf {
namespace {

constexpr int kRecords = 4000;  // leaves past 64 KiB

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

uint32_t le32(const std::string& b, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

uint16_t le16(const std::string& b, size_t at) {
  uint16_t v = 0;
  std::memcpy(&v, b.data() + at, 2);
  return v;
}

// Every record with QTY > 0 once in code.ntx, found by its code, and no other.
void expectKeyedForQty(const TempDir& dir, uint32_t records) {
  auto t = openCodeTable(dir);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->recordCount(), records);
  t->setOrder(1);
  long keyed = 0, notFound = 0;
  for (bool more = t->goTop(); more; more = t->skip()) ++keyed;
  for (uint32_t n = 1; n <= t->recordCount(); ++n) {
    ASSERT_TRUE(t->gotoRecord(n));
    if (t->get("QTY").number() <= 0) continue;
    --keyed;
    if (!t->seek(t->get("CODE")) || t->recno() != n) ++notFound;
  }
  EXPECT_EQ(keyed, 0) << "entries beyond the records with QTY > 0";
  EXPECT_EQ(notFound, 0);
}

// code.ntx holds the records with QTY > 0; the last records leave it, and
// the pages that held their keys (past 64 KiB) empty and are freed.
void indexForQty(const TempDir& dir, int records) {
  ASSERT_TRUE(makeCodeTable(dir, records));
  auto t = openTable(dir / "t.dbf");
  ASSERT_TRUE(t);
  WorkArea::IndexOptions options;
  options.forCondition = "QTY > 0";
  ASSERT_TRUE(t->createIndex(dir / "code.ntx", "", "CODE", options)) << t->error();
}

void freePagesPast64KiB(const TempDir& dir) {
  indexForQty(dir, kRecords);
  if (testing::Test::HasFatalFailure()) return;
  auto t = openTable(dir / "t.dbf");
  ASSERT_TRUE(t && t->openIndex(dir / "code.ntx"));
  for (uint32_t n = kRecords - 1500; n <= kRecords; ++n) {
    ASSERT_TRUE(t->gotoRecord(n));
    ASSERT_EQ(t->lockRecord(n), DbfStatus::Ok);
    ASSERT_TRUE(t->put("QTY", Value(0.0)));
    ASSERT_TRUE(t->commit()) << t->error();
    t->unlockRecord(n);
  }
}

TEST(FreeList, EveryLinkNamesAPageWhereClipperReadsIt) {
  TempDir dir;
  freePagesPast64KiB(dir);
  if (HasFatalFailure()) return;
  const std::string bytes = bytesOf(dir / "code.ntx");
  int pages = 0, past64KiB = 0;
  for (uint32_t page = le32(bytes, 8); page != 0; ++pages) {
    ASSERT_TRUE(page % 1024 == 0 && page + 1024 <= bytes.size()) << "free list link " << page;
    ASSERT_LT(pages, kRecords) << "the free list runs in a circle";
    EXPECT_EQ(le16(bytes, page), 0) << "free page at " << page << " holds keys";
    if (page >= 65536) ++past64KiB;
    page = le32(bytes, page + le16(bytes, page + 2));  // the first item's subtree link
  }
  EXPECT_GT(past64KiB, 1) << "of " << pages << " free pages";
}

// Harbour appends into our file and reuses the pages we freed.
TEST(FreeList, HarbourReusingOurFreedPagesKeepsTheFileSound) {
  TempDir dir;
  const fs::path program = harbourProgram(dir.path(), "appender", kHarbourAppender);
  if (HasFailure()) return;
  if (program.empty()) GTEST_SKIP() << "ORV_HARBOUR names no Harbour bin folder";
  freePagesPast64KiB(dir);
  if (HasFatalFailure()) return;
  std::string said;
  ASSERT_EQ(runProgram({program.string(), dir.path().string(), "2000", "N"}, &said), 0) << said;
  std::string error;
  ASSERT_TRUE(NtxIndex::open(dir / "code.ntx", true, &error)) << error;
  expectKeyedForQty(dir, kRecords + 2000);
}

// Harbour frees pages the Clipper way (the link in the first item): we
// follow its list, taking its pages before the file grows. (Its free
// page's first four bytes are the key count and the first slot, which
// read as a link name no page of a small file, and in a large one can
// name a page of the tree.)
constexpr const char* kHarbourDropper = R"(REQUEST DBFNTX
PROCEDURE Main( cDir, cFrom, cTo )
   LOCAL n
   rddSetDefault( "DBFNTX" )
   USE ( cDir + "/t.dbf" ) SHARED NEW
   SET INDEX TO ( cDir + "/code.ntx" )
   FOR n := Val( cFrom ) TO Val( cTo )
      dbGoto( n )
      DO WHILE ! dbRLock( n )
         hb_idleSleep( 0.001 )
      ENDDO
      FIELD->QTY := 0
      dbUnlock()
   NEXT
   dbCloseAll()
   ErrorLevel( 0 )
RETURN
)";

TEST(FreeList, WeReuseThePagesHarbourFreedWhereItListsThem) {
  constexpr int kBig = 400000, kAppends = 5000;
  TempDir dir;
  const fs::path program = harbourProgram(dir.path(), "dropper", kHarbourDropper);
  if (HasFailure()) return;
  if (program.empty()) GTEST_SKIP() << "ORV_HARBOUR names no Harbour bin folder";
  indexForQty(dir, kBig);
  if (HasFatalFailure()) return;
  std::string said;
  ASSERT_EQ(runProgram({program.string(), dir.path().string(), "100000", "110000"}, &said), 0) << said;
  // The second page of Harbour's list, which only its link names.
  uint32_t second = 0;
  {
    const std::string b = bytesOf(dir / "code.ntx");
    const uint32_t head = le32(b, 8);
    ASSERT_TRUE(head != 0 && head % 1024 == 0 && head + 1024 <= b.size()) << head;
    second = le32(b, head + le16(b, head + 2));
    ASSERT_TRUE(second != 0 && second % 1024 == 0 && second + 1024 <= b.size()) << second;
  }
  {
    auto t = openCodeTable(dir);
    ASSERT_TRUE(t);
    for (int n = kBig + 1; n <= kBig + kAppends; ++n)
      ASSERT_EQ(t->appendRecord({{0, Value("N" + std::to_string(n))}, {1, Value(double(n))}}), DbfStatus::Ok)
          << t->error();
    ASSERT_TRUE(t->commit()) << t->error();
  }
  EXPECT_GT(le16(bytesOf(dir / "code.ntx"), second), 0) << "the free page at " << second << " was not reused";
  expectKeyedForQty(dir, kBig + kAppends);
}

}  // namespace
}  // namespace orv::test::dbf
