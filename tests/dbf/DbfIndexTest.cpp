// Indexes kept by the engine: building, upkeep on every change, seeking,
// orders, and the maintenance operations that rebuild them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "dbf/DbfIndexCheck.h"
#include "platform/dbf/FileWriter.h"

namespace orv::test::dbf {
namespace {

const std::vector<FieldInfo> kFields = {
    {"CODE", 'C', 8, 0}, {"QTY", 'N', 6, 2}, {"DAY", 'D', 8, 0}, {"NOTE", 'M', 10, 0}};

class IndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(createTable(dir_ / "t.dbf", kFields, nullptr));
    t_ = openTable(dir_ / "t.dbf", true);
    for (int i = 1; i <= 40; ++i)
      append("c" + std::to_string((i * 13) % 41), (i % 9) - 4.5, "memo " + std::to_string(i));
    ASSERT_TRUE(t_->createIndex(dir_ / "code.ntx", "", "UPPER(Code)")) << t_->error();
    ASSERT_TRUE(t_->createIndex(dir_ / "qty.ntx", "byqty", "QTY")) << t_->error();
    ASSERT_TRUE(t_->createIndex(dir_ / "day.ntx", "", "DTOS(day)+code")) << t_->error();
  }
  void TearDown() override { setHideDeleted(false); }
  void append(const std::string& code, double qty, const std::string& note) {
    ASSERT_EQ(t_->appendBlank(), DbfStatus::Ok);
    ASSERT_TRUE(t_->put("CODE", Value(code)));
    ASSERT_TRUE(t_->put("QTY", Value(qty)));
    ASSERT_TRUE(t_->put("DAY", Value(Date::fromYmd(2024, 1, 1) + int(t_->recno() % 7))));
    ASSERT_TRUE(t_->put("NOTE", Value(note)));
  }
  void expectConsistent() {
    for (int order = 1; order <= t_->indexCount(); ++order) expectIndexMatchesTable(*t_, order);
  }
  TempDir dir_;
  std::unique_ptr<WorkArea> t_;
};

TEST_F(IndexTest, OrdersByNumberAndTag) {
  EXPECT_EQ(t_->tagNames(), (std::vector<std::string>{"CODE", "BYQTY", "DAY"}));
  EXPECT_EQ(t_->order(), 1);  // the first index added controls
  EXPECT_EQ(t_->indexKeyExpression(2), "QTY");
  EXPECT_TRUE(t_->setOrder("byQty"));
  EXPECT_EQ(t_->order(), 2);
  EXPECT_TRUE(t_->setOrder("qty.NTX"));  // the file name serves as well
  EXPECT_EQ(t_->order(), 2);
  EXPECT_TRUE(t_->setOrder("day"));
  EXPECT_EQ(t_->order(), 3);
  EXPECT_FALSE(t_->setOrder("nothing"));
  EXPECT_EQ(t_->order(), 0);
  EXPECT_FALSE(t_->setOrder(4));
  EXPECT_EQ(t_->indexKeyExpression(0), "");
  expectConsistent();

  // A changed key moves the record in its order; skipping goes on from there.
  ASSERT_TRUE(t_->setOrder(1));
  ASSERT_TRUE(t_->goTop());
  EXPECT_EQ(t_->get("CODE").text(), "c1      ");
  ASSERT_TRUE(t_->put("CODE", Value("c39b")));
  EXPECT_TRUE(t_->skip());
  EXPECT_EQ(t_->get("CODE").text(), "c4      ");
  EXPECT_TRUE(t_->skip(-1));
  EXPECT_EQ(t_->get("CODE").text(), "c39b    ");
  ASSERT_TRUE(t_->goTop());
  EXPECT_EQ(t_->get("CODE").text(), "c10     ");
}

TEST_F(IndexTest, EveryChangeKeepsEveryIndexCurrent) {
  // Appends, key changes, deletes and recalls, in the shared and exclusive modes.
  for (int round = 0; round < 2; ++round) {
    t_->setOrder(round + 1);  // a controlling order must not matter to the upkeep
    for (int i = 0; i < 15; ++i) append("n" + std::to_string(i * 7 % 5), i * 0.5, "");
    for (uint32_t n = 3; n <= t_->recordCount(); n += 4) {
      t_->gotoRecord(n);
      ASSERT_TRUE(t_->put("CODE", Value("x" + std::to_string(n))));
      ASSERT_TRUE(t_->put("QTY", Value(-double(n))));
      if (n % 3 == 0) t_->deleteRecord();
    }
    t_->gotoRecord(6);
    t_->recall();
    ASSERT_TRUE(t_->commit());
    expectConsistent();
    // The same table shared, reopened with its indexes.
    t_.reset();
    t_ = openTable(dir_ / "t.dbf", round == 0);
    for (const char* f : {"code.ntx", "qty.ntx", "day.ntx"})
      ASSERT_TRUE(t_->openIndex(dir_ / f)) << t_->error();
  }
  expectConsistent();
}

TEST_F(IndexTest, SeekPrefixSoftAndDeleted) {
  // Codes are "c0" .. "c40"; record i has code c((13 i) mod 41).
  struct Case {
    int order;
    Value key;
    bool soft;
    bool found;
    bool eof;
    std::string code;  // expected CODE of the record landed on; empty: not checked
  };
  const Case cases[] = {
      {1, Value("C13"), false, true, false, "c13"}, {1, Value("C1"), false, true, false, "c1"},
      {1, Value("C99"), false, false, true, ""},    {1, Value("C99"), true, false, true, ""},
      {1, Value("C4 "), true, true, false, "c4"},   {1, Value("C40X"), true, false, false, "c5"},
      {1, Value("B"), true, false, false, "c1"},    {2, Value(-4.5), false, true, false, ""},
      {2, Value(-5.0), true, false, false, ""},     {2, Value(4.0), false, false, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.order) + " " + c.key.text());
    t_->setOrder(c.order);
    EXPECT_EQ(t_->seek(c.key, c.soft), c.found);
    EXPECT_EQ(t_->eof(), c.eof);
    if (!c.code.empty()) {
      EXPECT_EQ(platform::allTrim(t_->get("CODE").text()), c.code);
    }
  }
  // Numbers: the first of the equal keys, then the next greater.
  t_->setOrder(2);
  ASSERT_TRUE(t_->seek(Value(-4.5)));
  EXPECT_EQ(t_->get("QTY").number(), -4.5);
  EXPECT_FALSE(t_->seek(Value(-4.4), true));
  EXPECT_EQ(t_->get("QTY").number(), -3.5);

  // A deleted record is passed over while hidden.
  t_->setOrder(1);
  ASSERT_TRUE(t_->seek(Value("C13")));
  const uint32_t rec = t_->recno();
  t_->deleteRecord();
  setHideDeleted(true);
  EXPECT_FALSE(t_->seek(Value("C13")));
  EXPECT_TRUE(t_->eof());
  EXPECT_FALSE(t_->seek(Value("C13"), true));
  EXPECT_NE(t_->recno(), rec);
  setHideDeleted(false);
  EXPECT_TRUE(t_->seek(Value("C13")));
  EXPECT_EQ(t_->recno(), rec);
  EXPECT_FALSE(t_->setOrder(0) && t_->seek(Value("C13")));

  // A key of a type no index holds is refused with its type named.
  t_->setOrder(1);
  EXPECT_FALSE(t_->seek(Value::newArray()));
  EXPECT_EQ(t_->error(), "an index key cannot be made of a value of type A");
}

TEST_F(IndexTest, PackZapAndReindexRebuild) {
  for (uint32_t n : {1u, 2u, 17u, 40u}) {
    t_->gotoRecord(n);
    t_->deleteRecord();
  }
  ASSERT_TRUE(t_->pack()) << t_->error();
  EXPECT_EQ(t_->recordCount(), 36u);
  expectConsistent();
  t_->setOrder(0);
  ASSERT_TRUE(t_->goTop());
  EXPECT_EQ(t_->get("NOTE").text(), "memo 3");  // memos travel with their records
  ASSERT_TRUE(t_->gotoRecord(36));
  EXPECT_EQ(t_->get("NOTE").text(), "memo 39");

  ASSERT_TRUE(t_->reindex()) << t_->error();
  expectConsistent();

  ASSERT_TRUE(t_->zap());
  EXPECT_EQ(t_->recordCount(), 0u);
  EXPECT_TRUE(t_->eof());
  for (int order = 1; order <= 3; ++order) {
    t_->setOrder(order);
    EXPECT_FALSE(t_->goTop());
  }
  append("after", 1, "new memo");
  expectConsistent();
  t_->setOrder(1);
  EXPECT_TRUE(t_->seek(Value("AFTER")));
  EXPECT_EQ(t_->get("NOTE").text(), "new memo");

  // Shared use may not pack or zap.
  t_.reset();
  t_ = openTable(dir_ / "t.dbf");
  EXPECT_FALSE(t_->pack());
  EXPECT_FALSE(t_->zap());
  EXPECT_NE(t_->error().find("exclusive"), std::string::npos);
  EXPECT_EQ(t_->recordCount(), 1u);
}

// A pack or zap whose writes fail (a full disk) from some point on leaves
// the table as it was, with indexes built again to match it.
TEST_F(IndexTest, PackAndZapThatFailKeepTableAndIndexesInStep) {
  struct Case {
    const char* operation;
    long writesBefore;  // each open index takes one write for its mark
    const char* what;
  };
  const Case cases[] = {
      {"pack", 0, "the first mark fails"},
      {"pack", 2, "the last mark fails"},
      {"zap", 1, "the second mark fails"},
      {"zap", 3, "emptying the table fails"},
  };
  for (uint32_t n : {2u, 9u, 30u}) {
    t_->gotoRecord(n);
    t_->deleteRecord();
  }
  ASSERT_TRUE(t_->commit());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + ": " + c.what);
    t_->setWriteFaults(std::make_shared<WriteFaults>(c.writesBefore, WriteFault::DiskFull));
    EXPECT_FALSE(std::string_view(c.operation) == "pack" ? t_->pack() : t_->zap());
    EXPECT_NE(t_->error().find("No space left"), std::string::npos) << t_->error();
    t_->setWriteFaults(nullptr);
    EXPECT_EQ(t_->recordCount(), 40u);
    ASSERT_TRUE(t_->gotoRecord(40));
    EXPECT_EQ(t_->get("NOTE").text(), "memo 40");
    // The indexes take updates again, and their files open as sound.
    ASSERT_TRUE(t_->put("CODE", Value(std::string(c.operation) + std::to_string(c.writesBefore))));
    ASSERT_TRUE(t_->commit()) << t_->error();
    t_->closeIndexes();
    for (const char* f : {"code.ntx", "qty.ntx", "day.ntx"})
      ASSERT_TRUE(t_->openIndex(dir_ / f)) << t_->error();
    expectConsistent();
  }
}

TEST_F(IndexTest, CopyToWritesTheVisibleRecordsInOrder) {
  for (uint32_t n : {5u, 6u}) {
    t_->gotoRecord(n);
    t_->deleteRecord();
  }
  setHideDeleted(true);
  ASSERT_TRUE(t_->setFilter("QTY >= 0"));
  t_->setOrder("BYQTY");
  ASSERT_TRUE(t_->copyTo(dir_ / "copy.dbf")) << t_->error();
  std::vector<std::pair<double, std::string>> want;
  for (bool more = t_->goTop(); more; more = t_->skip())
    want.emplace_back(t_->get("QTY").number(), t_->get("NOTE").text());
  ASSERT_FALSE(want.empty());
  ASSERT_TRUE(t_->setFilter(""));
  auto c = openTable(dir_ / "copy.dbf");
  ASSERT_TRUE(c) << "copy not readable";
  EXPECT_EQ(c->fields().size(), kFields.size());
  EXPECT_EQ(c->recordCount(), want.size());
  size_t i = 0;
  for (bool more = c->goTop(); more && i < want.size(); more = c->skip(), ++i) {
    EXPECT_EQ(c->get("QTY").number(), want[i].first);
    EXPECT_EQ(c->get("NOTE").text(), want[i].second);
    EXPECT_FALSE(c->deleted());
  }
  EXPECT_EQ(i, want.size());
  EXPECT_FALSE(t_->copyTo(dir_ / "t.dbf"));
  EXPECT_NE(t_->error().find("onto itself"), std::string::npos);
}

TEST_F(IndexTest, BadKeyExpressionsAreRefused) {
  struct Case {
    const char* expression;
    const char* error;
  };
  const Case cases[] = {
      {"NOSUCHFUNC(CODE)", "index key"},
      {"CODE+", "index key"},
      {"{1,2}", "gives a value of type A"},
      {"PADR(CODE, 400)", "cannot build index"},  // longer than a page holds
      {"LOWER(CODE)", "not allowed in an index key"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(t_->createIndex(dir_ / "bad.ntx", "", c.expression));
    EXPECT_NE(t_->error().find(c.error), std::string::npos) << t_->error();
  }
  EXPECT_EQ(t_->indexCount(), 3);
  EXPECT_FALSE(t_->openIndex(dir_ / "none.ntx"));
}

TEST_F(IndexTest, DamagedIndexIsRefusedOrRebuilt) {
  t_->closeIndexes();
  std::string bytes;
  {
    std::ifstream in(dir_ / "qty.ntx", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(bytes.size(), 1100u);
  for (size_t i = 1024; i < 1100; ++i) bytes[i] = '\xFF';  // the first page behind the header
  {
    std::ofstream out(dir_ / "qty.ntx", std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  EXPECT_FALSE(t_->openIndex(dir_ / "qty.ntx"));
  EXPECT_NE(t_->error().find("corrupt"), std::string::npos) << t_->error();
  EXPECT_EQ(t_->indexCount(), 0);
  ASSERT_TRUE(t_->openIndex(dir_ / "qty.ntx", "", "QTY")) << t_->error();
  EXPECT_EQ(t_->tagNames(), std::vector<std::string>{"QTY"});
  expectConsistent();
}

TEST_F(IndexTest, UniqueIndexKeepsTheFirstRecordOfAKey) {
  ASSERT_TRUE(t_->createIndex(dir_ / "u.ntx", "U", "DTOS(DAY)", true)) << t_->error();
  t_->setOrder("U");
  std::vector<uint32_t> recs;
  for (bool more = t_->goTop(); more; more = t_->skip()) recs.push_back(t_->recno());
  EXPECT_EQ(recs, (std::vector<uint32_t>{7, 1, 2, 3, 4, 5, 6}));
  // From a record the index left out, skipping goes on after its key.
  ASSERT_TRUE(t_->gotoRecord(8));
  ASSERT_TRUE(t_->skip());
  EXPECT_EQ(t_->recno(), 2u);
}

}  // namespace
}  // namespace orv::test::dbf

namespace orv::test::dbf {
namespace {

// Read system calls of this process so far (pread included).
long readCalls() {
  std::ifstream in("/proc/self/io");
  std::string name;
  long value = 0;
  while (in >> name >> value)
    if (name == "syscr:") return value;
  return -1;
}

// A walk in index order that uses no field reads index pages only; a field
// used later is read then. Shared, each step looks only at the index
// header's change counter.
TEST(IndexWalk, SkipReadsTheRecordOnlyWhenAFieldIsUsed) {
  TempDir dir;
  const fs::path p = dir / "w.dbf";
  ASSERT_TRUE(createTable(p, {{"CODE", 'C', 8, 0}}, nullptr));
  {
    auto t = openTable(p, true);
    for (int i = 1; i <= 300; ++i) {
      ASSERT_EQ(t->appendBlank(), DbfStatus::Ok);
      ASSERT_TRUE(t->put("CODE", Value("k" + std::to_string((i * 37) % 1000 + 1000))));
    }
    ASSERT_TRUE(t->createIndex(dir / "w.ntx", "", "CODE"));
  }
  setHideDeleted(false);
  ASSERT_GE(readCalls(), 0);
  for (bool exclusive : {true, false}) {
    SCOPED_TRACE(exclusive ? "exclusive" : "shared");
    auto t = openTable(p, exclusive);
    ASSERT_TRUE(t->openIndex(dir / "w.ntx"));
    ASSERT_TRUE(t->goTop());
    const long before = readCalls();
    long steps = 0;
    while (t->skip()) ++steps;
    const long reads = readCalls() - before;
    EXPECT_EQ(steps, 299);
    // The index pages not cached yet, and shared the header's counter.
    EXPECT_LE(reads, (exclusive ? 0 : steps) + 10);
    // Fields read when used, from the record the pointer stands on.
    std::string previous;
    for (bool more = t->goTop(); more; more = t->skip()) {
      const uint32_t n = t->recno();
      const std::string code = t->get("CODE").text();
      EXPECT_EQ(platform::allTrim(code), "k" + std::to_string((n * 37) % 1000 + 1000));
      EXPECT_LE(previous, code);
      previous = code;
    }
  }
}

}  // namespace
}  // namespace orv::test::dbf
