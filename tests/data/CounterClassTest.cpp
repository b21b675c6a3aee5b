// Number ranges: the arithmetic of one step, and the shared range against
// the MariaDB test server, with two workstations taking numbers at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <thread>

#include "data/CounterClass.h"
#include "data/SQL_Select.h"
#include "support/TestDatabase.h"

namespace orv {
namespace {

using test::DbTest;

struct Range {
  double act, step, min, max;
  const char* zeros;
  const char* prefix;
  const char* postfix;
  std::int64_t number;
  const char* text;
};

TEST(CounterClassStep, GenerateNumber) {
  const Range cases[] = {
      {41, 1, 1, 999999, "Y", "A", "", 42, "A000042"},
      {999999, 1, 1, 999999, "Y", "A", "", 1, "A000001"},  // wraps to the bottom
      {98, 5, 1, 100, "Y", "", "", 3, "003"},              // the overshoot goes on from the bottom
      {1, -1, 1, 100, "Y", "", "", 100, "100"},
      {50, -1, 1, 100, "N", "", "", 49, " 49"},
      {6, 1, 1, 9999, "N", " P ", " X ", 7, "P   7X"},
      {0, 1, 10, 99, "Y", "", "", 10, "10"},  // below the range: its bottom
      {99999999998.0, 1, 1, 99999999999.0, "Y", "", "/26", 99999999999LL, "99999999999/26"},
  };
  auto type = std::make_shared<RecordType>(
      "CounterRow", std::vector<std::string>{"CountKey", "CountAct", "Increment", "CountMin", "CountMax",
                                             "LeadingZeros", "Prefix", "Postfix"});
  ScopedPub pub;
  test::ScopedSqlSettings settings;
  CounterClass counter;  // no connection: generateNumber needs none
  for (const Range& c : cases) {
    SCOPED_TRACE(c.text);
    auto row = std::make_shared<SqlRecord>(type);
    row->set("CountAct", c.act);
    row->set("Increment", c.step);
    row->set("CountMin", c.min);
    row->set("CountMax", c.max);
    row->set("LeadingZeros", c.zeros);
    row->set("Prefix", c.prefix);
    row->set("Postfix", c.postfix);
    counter.generateNumber(row);
    EXPECT_EQ(counter.nCountAct, c.number);
    EXPECT_EQ(counter.cCountAct, c.text);
  }
  // A row of NULLs gives a number, not a crash.
  counter.generateNumber(std::make_shared<SqlRecord>(type));
  EXPECT_EQ(counter.nCountAct, 0);
  EXPECT_FALSE(counter.getNextNumber("ORDNUMBH"));
}

class CounterClassDb : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(
        db_->exec("CREATE TABLE System_Counter (CountKey VARCHAR(20) NOT NULL PRIMARY KEY, CountAct BIGINT, "
                  "Increment INT, CountMin BIGINT, CountMax BIGINT, LeadingZeros CHAR(1), Prefix VARCHAR(5), "
                  "Postfix VARCHAR(5))"));
    ASSERT_TRUE(
        db_->exec("INSERT INTO system_counter VALUES ('ORDNUMBH', 41, 1, 1, 999999, 'Y', 'A', ''), "
                  "('STS_BOOK', 4294967295, 1, 1, 99999999999, 'N', '', '')"));
  }
  double act(const std::string& key) {
    SqlRows r = db_->query("SELECT CountAct FROM system_counter WHERE CountKey = '" + key + "'");
    return r.empty() ? -1 : r[0][0].number();
  }
};

TEST_F(CounterClassDb, AdvancesTheRangeAndWritesItBack) {
  CounterClass counter(connect());
  std::vector<int> waits;
  counter.wait = [&](int h) { waits.push_back(h); };
  ASSERT_TRUE(counter.getNextNumber("ORDNUMBH")) << counter.oSystemCounter->cError;
  EXPECT_EQ(counter.nCountAct, 42);
  EXPECT_EQ(counter.cCountAct, "A000042");
  EXPECT_EQ(act("ORDNUMBH"), 42);
  // Past 32 bits.
  ASSERT_TRUE(counter.getNextNumber("STS_BOOK"));
  EXPECT_EQ(counter.nCountAct, 4294967296LL);
  EXPECT_EQ(counter.cCountAct, " 4294967296");
  EXPECT_EQ(act("STS_BOOK"), 4294967296.0);
  EXPECT_TRUE(waits.empty());
  EXPECT_FALSE(counter.oConnection->inTransaction());
}

TEST_F(CounterClassDb, UnknownRangeGivesUpAfterTenAttempts) {
  CounterClass counter(connect());
  std::vector<int> waits;
  counter.wait = [&](int h) { waits.push_back(h); };
  EXPECT_FALSE(counter.getNextNumber("NO_SUCH"));
  EXPECT_EQ(waits, std::vector<int>(9, 10));  // nine pauses of 10 hundredths
  EXPECT_FALSE(counter.oConnection->inTransaction());
  EXPECT_EQ(act("ORDNUMBH"), 41);
}

TEST_F(CounterClassDb, InsideTheCallersTransaction) {
  auto conn = connect();
  CounterClass counter(conn);
  counter.wait = [](int) {};
  SQL_Select sel(conn);
  ASSERT_TRUE(conn->BeginTransaction());
  ASSERT_EQ(sel.executeStmt("INSERT INTO system_counter (CountKey, CountAct) VALUES ('OWN', 1)"), 0);
  EXPECT_FALSE(counter.getNextNumber("NO_SUCH"));
  // The caller's transaction is still open and still holds its work.
  EXPECT_TRUE(conn->inTransaction());
  ASSERT_TRUE(counter.getNextNumber("ORDNUMBH"));
  EXPECT_TRUE(conn->EndTransaction());
  EXPECT_FALSE(conn->inTransaction());
  EXPECT_EQ(act("OWN"), 1);
  EXPECT_EQ(act("ORDNUMBH"), 42);

  // On its own, a failed range leaves the connection out of any transaction.
  EXPECT_FALSE(counter.getNextNumber("NO_SUCH"));
  EXPECT_FALSE(conn->inTransaction());
}

TEST_F(CounterClassDb, TwoWorkstationsNeverGetTheSameNumber) {
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(db_->exec("UPDATE system_counter SET CountAct = 41 WHERE CountKey = 'ORDNUMBH'"));
    std::mutex m;
    std::vector<std::int64_t> taken;
    auto station = [&] {
      CounterClass counter(connect());
      // No pause: the contention is what is tested.
      counter.wait = [](int) { std::this_thread::yield(); };
      for (int i = 0; i < 15; ++i) {
        if (!counter.getNextNumber("ORDNUMBH")) continue;
        std::lock_guard lock(m);
        taken.push_back(counter.nCountAct);
      }
    };
    std::thread a(station), b(station);
    a.join();
    b.join();
    std::set<std::int64_t> unique(taken.begin(), taken.end());
    EXPECT_EQ(unique.size(), taken.size()) << "a number was handed out twice";
    ASSERT_FALSE(taken.empty());
    // Every number handed out is one step of the range, none lost.
    EXPECT_EQ(*unique.begin(), 42);
    EXPECT_EQ(*unique.rbegin(), 41 + static_cast<std::int64_t>(taken.size()));
    EXPECT_EQ(act("ORDNUMBH"), 41.0 + static_cast<double>(taken.size()));
  }
}

}  // namespace
}  // namespace orv
