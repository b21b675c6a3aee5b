// Pages our updates take out of the tree go onto the free list as Clipper
// lists them: no keys, and the next free page named where the first item
// names its subtree, which is where other engines read it when they reuse
// the page. A link kept elsewhere reads to them, once the file is past
// 64 KiB, as an offset inside the header, and they write a page there.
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

// code.ntx holds the records with QTY > 0; the last records leave it, and
// the pages that held their keys (past 64 KiB) empty and are freed.
void freePagesPast64KiB(const TempDir& dir) {
  ASSERT_TRUE(makeCodeTable(dir, kRecords));
  auto t = openTable(dir / "t.dbf");
  ASSERT_TRUE(t);
  WorkArea::IndexOptions options;
  options.forCondition = "QTY > 0";
  ASSERT_TRUE(t->createIndex(dir / "code.ntx", "", "CODE", options)) << t->error();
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
  std::string bytes;
  {
    std::ifstream in(dir / "code.ntx", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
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
constexpr const char* kHarbourAppender = R"(REQUEST DBFNTX
PROCEDURE Main( cDir, cAppends )
   LOCAL i, n
   rddSetDefault( "DBFNTX" )
   USE ( cDir + "/t.dbf" ) SHARED NEW
   SET INDEX TO ( cDir + "/code.ntx" )
   FOR i := 1 TO Val( cAppends )
      DO WHILE ( dbAppend(), NetErr() )
         hb_idleSleep( 0.001 )
      ENDDO
      n := RecNo()
      FIELD->CODE := "H" + StrZero( n, 7 )
      FIELD->QTY := n
      dbUnlock()
   NEXT
   dbCloseAll()
   ErrorLevel( 0 )
RETURN
)";

TEST(FreeList, HarbourReusingOurFreedPagesKeepsTheFileSound) {
  TempDir dir;
  const fs::path program = harbourProgram(dir.path(), "appender", kHarbourAppender);
  if (HasFailure()) return;
  if (program.empty()) GTEST_SKIP() << "ORV_HARBOUR names no Harbour bin folder";
  freePagesPast64KiB(dir);
  if (HasFatalFailure()) return;
  std::string said;
  ASSERT_EQ(runProgram({program.string(), dir.path().string(), "2000"}, &said), 0) << said;
  std::string error;
  ASSERT_TRUE(NtxIndex::open(dir / "code.ntx", true, &error)) << error;
  auto t = openCodeTable(dir);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->recordCount(), uint32_t(kRecords + 2000));
  t->setOrder(1);
  int keyed = 0, notFound = 0;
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

}  // namespace
}  // namespace orv::test::dbf
