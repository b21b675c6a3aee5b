// The scoped transaction against the MariaDB test server: what a scope
// leaves stored for each way out, nesting, a failed begin, a retry.
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/sql/SQL_Select.h"
#include "data/sql/SqlTransaction.h"
#include "support/TestDatabase.h"

namespace orv::data {
namespace {

using test::DbTest;

class SqlTransactionDb : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(db_->exec("CREATE TABLE lens_item (code VARCHAR(10) PRIMARY KEY)"));
    conn_ = connect();
    sel_ = std::make_unique<SQL_Select>(conn_);
  }
  long insert(const char* code) {
    return sel_->executeStmt("INSERT INTO lens_item (code) VALUES (?)", false, {RecordValue(code)});
  }
  long rows(const char* code) {
    RecordRows r = db_->query(std::string("SELECT COUNT(*) FROM lens_item WHERE code = '") + code + "'");
    return r.empty() ? -1 : static_cast<long>(r[0][0].number());
  }

  std::shared_ptr<SQL_Connection> conn_;
  std::unique_ptr<SQL_Select> sel_;
};

enum class Way { Commit, EarlyReturn, Exception };

TEST_F(SqlTransactionDb, OnlyCommitKeepsTheScopesWork) {
  const struct {
    Way way;
    long stored;
  } cases[] = {{Way::Commit, 1}, {Way::EarlyReturn, 0}, {Way::Exception, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.way));
    ASSERT_TRUE(db_->exec("DELETE FROM lens_item"));
    auto scope = [&] {
      SqlTransaction transaction(*conn_);
      ASSERT_TRUE(transaction.began());
      ASSERT_EQ(insert("W1"), 0) << sel_->cError;
      ASSERT_EQ(insert("W2"), 0) << sel_->cError;
      EXPECT_EQ(rows("W1"), 0) << "seen before the commit";
      if (c.way == Way::EarlyReturn) return;
      if (c.way == Way::Exception) throw std::runtime_error("broken off");
      EXPECT_TRUE(transaction.commit());
    };
    if (c.way == Way::Exception)
      EXPECT_THROW(scope(), std::runtime_error);
    else
      scope();
    EXPECT_FALSE(conn_->inTransaction());
    EXPECT_EQ(rows("W1"), c.stored);
    EXPECT_EQ(rows("W2"), c.stored);
    // The connection is back in autocommit: a statement on its own is stored.
    ASSERT_TRUE(db_->exec("DELETE FROM lens_item WHERE code = 'A1'"));
    EXPECT_EQ(insert("A1"), 0) << sel_->cError;
    EXPECT_EQ(rows("A1"), 1);
  }
}

TEST_F(SqlTransactionDb, InnerScopeLeftEarlyUndoesTheOuterWork) {
  SqlTransaction outer(*conn_);
  ASSERT_TRUE(outer.began());
  EXPECT_EQ(insert("O1"), 0);
  {
    SqlTransaction inner(*conn_);
    ASSERT_TRUE(inner.began());
    EXPECT_EQ(insert("I1"), 0);
  }
  EXPECT_FALSE(outer.commit());
  EXPECT_FALSE(conn_->inTransaction());
  EXPECT_EQ(rows("O1"), 0);
  EXPECT_EQ(rows("I1"), 0);

  // A committed inner level waits for the outer one.
  SqlTransaction second(*conn_);
  ASSERT_TRUE(second.began());
  {
    SqlTransaction inner(*conn_);
    EXPECT_EQ(insert("I2"), 0);
    EXPECT_TRUE(inner.commit());
  }
  EXPECT_EQ(rows("I2"), 0);
  EXPECT_TRUE(second.commit());
  EXPECT_EQ(rows("I2"), 1);
}

TEST_F(SqlTransactionDb, FailedBeginRefusesStatementsOnlyInsideTheScope) {
  conn_->destroy();
  settings_->set("SQL", "PORT", "1");
  {
    SqlTransaction transaction(*conn_);
    EXPECT_FALSE(transaction.began());
    settings_->set("SQL", "PORT", env_.port);
    EXPECT_EQ(insert("F1"), -10) << "would run in autocommit";
  }
  EXPECT_EQ(rows("F1"), 0);
  EXPECT_EQ(insert("F2"), 0) << sel_->cError;
  EXPECT_EQ(rows("F2"), 1);
}

TEST_F(SqlTransactionDb, RetryAfterRollbackCommitsOnlyTheLastAttempt) {
  SqlTransaction transaction(*conn_);
  EXPECT_EQ(insert("R1"), 0);
  EXPECT_TRUE(transaction.rollback());
  EXPECT_FALSE(conn_->inTransaction());
  EXPECT_FALSE(transaction.commit()) << "nothing open";
  ASSERT_TRUE(transaction.begin());
  EXPECT_EQ(insert("R2"), 0);
  EXPECT_TRUE(transaction.commit());
  EXPECT_EQ(rows("R1"), 0);
  EXPECT_EQ(rows("R2"), 1);
}

TEST(SqlTransaction, WithoutConnectionNothingIsBegun) {
  SqlTransaction transaction(static_cast<SQL_Connection*>(nullptr));
  EXPECT_FALSE(transaction.began());
  EXPECT_FALSE(transaction.begin());
  EXPECT_FALSE(transaction.commit());
  EXPECT_FALSE(transaction.rollback());
}

}  // namespace
}  // namespace orv::data
