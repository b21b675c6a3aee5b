#include <gtest/gtest.h>

#include <set>

#include "support/RecordingMessageSink.h"
#include "util/sql/UniqueKey.h"

using namespace orv;
using namespace orv::util::sql;
using Keys = std::vector<std::string>;

namespace {
// A table of taken keys, recording what was asked.
struct Taken {
  std::set<Keys> rows;
  std::vector<Keys> asked;
  bool operator()(const Keys& k) {
    asked.push_back(k);
    return rows.count(k) > 0;
  }
};
}  // namespace

TEST(UniqueKey, FreeValuesComeBackUnchanged) {
  Taken t;
  EXPECT_EQ(findUniqueKey({"AB", "7"}, std::nullopt, false, std::ref(t)), (Keys{"AB", "7"}));
  EXPECT_EQ(t.asked.size(), 1u);
}

TEST(UniqueKey, LastCharacterVariedFirst) {
  Taken t{{{"AB", "7"}, {"AB", "0"}, {"AB", "1"}}, {}};
  EXPECT_EQ(findUniqueKey({"AB", "7"}, std::nullopt, false, std::ref(t)), (Keys{"AB", "2"}));
}

TEST(UniqueKey, GivenPositionsAndBlanks) {
  Taken t{{{"A B"}, {"A0B"}}, {}};
  EXPECT_EQ(findUniqueKey({"A B"}, std::vector<int>{1}, true, std::ref(t)), (Keys{"00B"}));
}

TEST(UniqueKey, TheLastCandidateZIsTestedToo) {
  orv::test::MessageRecorder boxes;
  Taken t;
  t.rows.insert({"Q"});
  for (char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXY")) t.rows.insert({std::string(1, c)});
  EXPECT_EQ(findUniqueKey({"Q"}, std::nullopt, false, std::ref(t)), (Keys{"Z"}));
  EXPECT_TRUE(boxes->texts().empty());

  t.rows.insert({"Z"});
  EXPECT_TRUE(findUniqueKey({"Q"}, std::nullopt, false, std::ref(t)).empty());
  EXPECT_EQ(boxes->texts(), Keys{"Cannot create unique code from Q"});
}

TEST(UniqueKey, ValuesWithMarkersAreNotSubstitutedAgain) {
  // Values travel as bound parameters: a "?" or a quote inside a value stays
  // part of that value.
  Taken t{{{"a?b", "x'y"}}, {}};
  Keys r = findUniqueKey({"a?b", "x'y"}, std::nullopt, false, std::ref(t));
  EXPECT_EQ(r, (Keys{"a?b", "x'0"}));
}

#include "data/sql/SQL_Connection.h"
#include "support/TestDatabase.h"

class UniqueKeyDb : public orv::test::DbTest {};

TEST_F(UniqueKeyDb, AgainstTheTable) {
  ASSERT_TRUE(db_->exec("CREATE TABLE codes (a VARCHAR(10), b VARCHAR(10))"));
  ASSERT_TRUE(db_->exec("INSERT INTO codes VALUES ('AB','7'),('AB','0'),('O''K\\\\','1')"));
  auto conn = connect();
  const std::string stmt = "SELECT a FROM codes WHERE a = ? AND b = ?";
  EXPECT_EQ(CREATEUNIQUEKEY({"AB", "7"}, stmt, std::nullopt, false, conn), (Keys{"AB", "1"}));
  EXPECT_EQ(CREATEUNIQUEKEY({"XY", "7"}, stmt, std::nullopt, false, conn), (Keys{"XY", "7"}));
  // Quotes and backslashes travel as values, not as SQL.
  EXPECT_EQ(CREATEUNIQUEKEY({"O'K\\", "1"}, stmt, std::nullopt, false, conn), (Keys{"O'K\\", "0"}));
  EXPECT_EQ(CREATEUNIQUEKEY({"' OR '1'='1", "?"}, stmt, std::nullopt, false, conn),
            (Keys{"' OR '1'='1", "?"}));
}

#include "util/sql/KeepAlive.h"

TEST_F(UniqueKeyDb, KeepAliveRunsItsStatement) {
  ASSERT_TRUE(db_->exec("CREATE TABLE pings (n INT)"));
  auto conn = connect();
  SQLKEEPALIVE("INSERT INTO pings VALUES (1)", conn);
  SQLKEEPALIVE("SELECT nonsense FROM nowhere", conn);  // a failing statement changes nothing
  EXPECT_EQ(db_->query("SELECT COUNT(*) FROM pings")[0][0].number(), 1);
}
