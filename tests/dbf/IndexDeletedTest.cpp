// An index file deleted by hand while a user has it open, and built anew
// by another process: the user's next key write (also under an update lock
// kept from earlier writes) and its next seek go to the new file, so no key
// is lost and no other user's record is missed.
#include <gtest/gtest.h>

#include <set>

#include "dbf/DbfTestSupport.h"

namespace orv::test::dbf {
namespace {

class IndexDeleted : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(createTable(dir_ / "t.dbf", {{"CODE", 'C', 10, 0}}, nullptr));
    auto t = openTable(dir_ / "t.dbf", true);
    for (int n = 1; n <= 20; ++n) ASSERT_EQ(t->appendRecord({{0, Value(codeOf(n))}}), DbfStatus::Ok);
    ASSERT_TRUE(t->createIndex(dir_ / "code.ntx", "", "CODE")) << t->error();
  }

  std::unique_ptr<WorkArea> openShared() {
    auto t = openTable(dir_ / "t.dbf");
    if (t && !t->openIndex(dir_ / "code.ntx", "", "CODE")) t.reset();
    return t;
  }

  // Another workstation: finds the index missing, builds it and appends
  // record n.
  int rebuildElsewhere(int n) {
    return runChild([&] {
      auto t = openTable(dir_ / "t.dbf");
      if (!t || !t->createIndex(dir_ / "code.ntx", "", "CODE")) return 2;
      return t->appendRecord({{0, Value(codeOf(n))}}) == DbfStatus::Ok && t->commit() ? 0 : 3;
    });
  }

  // The records the index file at the path finds, read by a new user.
  std::set<uint32_t> indexed() {
    auto t = openShared();
    std::set<uint32_t> out;
    if (!t) return out;
    for (bool more = t->goTop(); more && !t->eof(); more = t->skip()) out.insert(t->recno());
    return out;
  }

  TempDir dir_;
};

TEST_F(IndexDeleted, AKeptUpdateLockWritesTheNextKeysIntoTheFileBuiltAnew) {
  auto t = openShared();
  ASSERT_TRUE(t);
  t->holdIndexLocks(true);  // as a stored order does from one record to the next
  ASSERT_EQ(t->appendRecord({{0, Value(codeOf(21))}}), DbfStatus::Ok);
  ASSERT_TRUE(t->commit());
  fs::remove(dir_ / "code.ntx");
  ASSERT_EQ(rebuildElsewhere(22), 0);
  ASSERT_EQ(t->appendRecord({{0, Value(codeOf(23))}}), DbfStatus::Ok);
  ASSERT_TRUE(t->commit()) << t->error();
  t->holdIndexLocks(false);
  std::set<uint32_t> all;
  for (uint32_t n = 1; n <= 23; ++n) all.insert(n);
  EXPECT_EQ(indexed(), all);
  // And its seeks see what the other one appended.
  ASSERT_TRUE(t->setOrder(1));
  EXPECT_TRUE(t->seek(Value(codeOf(22))));
  EXPECT_EQ(t->recno(), 22u);
}

TEST_F(IndexDeleted, ASeekFindsWhatOthersAddedToTheFileBuiltAnew) {
  auto t = openShared();
  ASSERT_TRUE(t);
  ASSERT_TRUE(t->setOrder(1));
  ASSERT_TRUE(t->seek(Value(codeOf(5))));
  fs::remove(dir_ / "code.ntx");
  ASSERT_EQ(rebuildElsewhere(21), 0);
  EXPECT_TRUE(t->seek(Value(codeOf(21))));
  EXPECT_EQ(t->recno(), 21u);
  // Its own keys go there too.
  ASSERT_EQ(t->appendRecord({{0, Value(codeOf(22))}}), DbfStatus::Ok);
  ASSERT_TRUE(t->commit()) << t->error();
  EXPECT_EQ(indexed().size(), 22u);
}

}  // namespace
}  // namespace orv::test::dbf
