// The scoped transaction against the MariaDB test server: what a scope
// leaves stored for each way out, nesting, a failed begin, a retry, a
// savepoint, a deadlock's victim.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "data/sql/SQL_Select.h"
#include "data/sql/SqlCursor.h"
#include "data/sql/SqlNamedLock.h"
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
  static long update(SQL_Select& s, const char* from, const char* to) {
    return s.executeStmt("UPDATE lens_item SET code = ? WHERE code = ?", false,
                         {RecordValue(to), RecordValue(from)});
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

// A step of an open transaction undone back to its savepoint, inside an
// inner level: the work before it stays, and the levels around it still
// commit.
TEST_F(SqlTransactionDb, ASavepointUndoesOnlyTheWorkAfterIt) {
  EXPECT_FALSE(SqlTransaction(nullptr).savepoint("outside"));
  {
    SqlTransaction outer(*conn_);
    EXPECT_EQ(insert("S1"), 0);
    {
      SqlTransaction inner(*conn_);
      EXPECT_EQ(insert("S2"), 0);
      ASSERT_TRUE(inner.savepoint("step"));
      EXPECT_EQ(insert("S3"), 0);
      EXPECT_NE(insert("S2"), 0) << "a taken key";
      ASSERT_TRUE(inner.rollbackTo("step"));
      EXPECT_FALSE(inner.rollbackTo("never_set"));
      EXPECT_EQ(insert("S4"), 0) << sel_->cError;
      EXPECT_TRUE(inner.commit());
    }
    EXPECT_TRUE(outer.commit());
  }
  EXPECT_EQ(rows("S1"), 1);
  EXPECT_EQ(rows("S2"), 1);
  EXPECT_EQ(rows("S3"), 0);
  EXPECT_EQ(rows("S4"), 1);
  // Outside a transaction there is nothing to set one in.
  EXPECT_FALSE(conn_->setSavepoint("alone"));
}

// Two workstations each holding a row the other wants: the server undoes
// one transaction whole. That connection says so, and refuses what its
// caller sends next, which would run outside the transaction, until the
// level is closed; the next transaction starts clean.
TEST_F(SqlTransactionDb, ADeadlockVictimIsToldItsTransactionIsUndone) {
  ASSERT_TRUE(db_->exec("INSERT INTO lens_item (code) VALUES ('X'), ('Y')"));
  auto other = connect();
  SQL_Select otherSel(other);
  bool ownCommitted = false, otherCommitted = false;
  {
    SqlTransaction own(*conn_);
    SqlTransaction others(*other);
    ASSERT_EQ(update(*sel_, "X", "X1"), 0) << sel_->cError;
    ASSERT_EQ(update(otherSel, "Y", "Y1"), 0) << otherSel.cError;
    // Waits for the other's row; one of the two is undone for it.
    std::thread waiting([&] {
      update(*sel_, "Y", "Y2");
      if (!conn_->undoneByDeadlock()) ownCommitted = own.commit();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    update(otherSel, "X", "X2");
    if (!other->undoneByDeadlock()) otherCommitted = others.commit();
    waiting.join();
  }
  ASSERT_NE(conn_->undoneByDeadlock(), other->undoneByDeadlock()) << "exactly one is undone";
  EXPECT_NE(ownCommitted, otherCommitted);
  const std::shared_ptr<SQL_Connection>& victim = conn_->undoneByDeadlock() ? conn_ : other;
  SQL_Select victims(victim);
  {
    SqlTransaction again(*victim);
    EXPECT_FALSE(victim->undoneByDeadlock()) << "a new transaction starts clean";
    EXPECT_EQ(victims.executeStmt("INSERT INTO lens_item (code) VALUES ('AFTER')"), 0) << victims.cError;
    EXPECT_TRUE(again.commit());
  }
  EXPECT_EQ(rows("AFTER"), 1);
  // The winner's two updates are stored, none of the victim's.
  EXPECT_EQ(rows(ownCommitted ? "X1" : "X2"), 1);
  EXPECT_EQ(rows(ownCommitted ? "Y2" : "Y1"), 1);
  EXPECT_EQ(rows(ownCommitted ? "Y1" : "X1"), 0);
  other->destroy();
}

// The victim's level is failed: a statement sent before it is closed is
// refused rather than run in a transaction of its own.
TEST_F(SqlTransactionDb, AfterADeadlockNothingRunsUntilTheLevelIsClosed) {
  ASSERT_TRUE(db_->exec("INSERT INTO lens_item (code) VALUES ('X'), ('Y')"));
  auto other = connect();
  SQL_Select otherSel(other);
  std::shared_ptr<SQL_Connection> victim;
  {
    SqlTransaction own(*conn_);
    SqlTransaction others(*other);
    ASSERT_EQ(update(*sel_, "X", "X1"), 0);
    ASSERT_EQ(update(otherSel, "Y", "Y1"), 0);
    std::thread waiting([&] { update(*sel_, "Y", "Y2"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    update(otherSel, "X", "X2");
    waiting.join();
    victim = conn_->undoneByDeadlock() ? conn_ : other;
    ASSERT_TRUE(victim->undoneByDeadlock());
    EXPECT_TRUE(victim->transactionFailed());
    SQL_Select victims(victim);
    EXPECT_NE(victims.executeStmt("INSERT INTO lens_item (code) VALUES ('LOOSE')"), 0);
    SqlTransaction& level = victim == conn_ ? own : others;
    EXPECT_FALSE(level.commit());
    EXPECT_TRUE((victim == conn_ ? others : own).commit());
  }
  EXPECT_EQ(rows("LOOSE"), 0);
  EXPECT_TRUE(victim->undoneByDeadlock()) << "until the next transaction begins";
  other->destroy();
}

// A transaction asked to read what others committed, before its first
// statement, sees a row another connection stored after its first read;
// one left at the server's own level keeps the state of its first read,
// and a statement already sent is too late to ask.
TEST_F(SqlTransactionDb, AReadCommittedTransactionSeesWhatOthersStoredMeanwhile) {
  const auto count = [&] {
    const RecordRows r = sel_->fetchArray("SELECT COUNT(*) FROM lens_item");
    return r.empty() ? -1 : static_cast<long>(r[0][0].number());
  };
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked);
    ASSERT_TRUE(db_->exec("DELETE FROM lens_item"));
    SqlTransaction transaction(*conn_);
    if (asked) {
      EXPECT_TRUE(conn_->readCommitted());
    }
    EXPECT_EQ(count(), 0);
    ASSERT_TRUE(db_->exec("INSERT INTO lens_item (code) VALUES ('C1')"));
    EXPECT_EQ(count(), asked ? 1 : 0);
    EXPECT_EQ(conn_->readCommitted(), asked) << "asked again, or too late";
    EXPECT_TRUE(transaction.commit());
  }
  EXPECT_FALSE(conn_->readCommitted()) << "outside a transaction";
}

// What touches no table, taken between two transactions (a new order's
// save takes the number lock, and may read the server's clock, before its
// own), switches autocommit neither on nor off; a statement on its own
// after it is still stored at once, and the transaction after it still
// undoes its work.
TEST_F(SqlTransactionDb, WhatTouchesNoTableBetweenTransactionsSwitchesNoAutocommit) {
  const auto switches = [&] {
    SqlCursor c(conn_,
                "SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME = "
                "'COM_SET_OPTION'");
    return c.execute() == 1 && !c.eof() && !c.row().empty() ? std::stod(c.row()[0].text()) : -1.0;
  };
  const auto lock = [&] {
    const SqlNamedLock turn(conn_, SqlNamedLock::inDatabase(*conn_, "orv_test_turn"), 5);
    EXPECT_TRUE(turn.held());
  };
  const auto clock = [&] {
    RecordDate date;
    std::string time;
    EXPECT_TRUE(sel_->getDateTime(date, time));
    EXPECT_FALSE(date.blank());
  };
  const auto steps = [&](const std::string& first, const std::string& second,
                         const std::function<void()>& between) {
    const double before = switches();
    {
      SqlTransaction transaction(*conn_);
      EXPECT_EQ(insert(first.c_str()), 0) << sel_->cError;
      EXPECT_TRUE(transaction.commit());
    }
    if (between) between();
    {
      SqlTransaction transaction(*conn_);
      EXPECT_EQ(insert(second.c_str()), 0) << sel_->cError;
      EXPECT_TRUE(transaction.rollback());
    }
    return switches() - before;
  };
  const double nothing = steps("N1", "N2", nullptr);
  const struct {
    const char* what;
    std::function<void()> step;
  } cases[] = {{"named lock", lock}, {"server clock", clock}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string code = std::string(c.what).substr(0, 6);
    EXPECT_EQ(steps(code + "1", code + "2", c.step), nothing) << "autocommit was switched";
    EXPECT_EQ(rows((code + "1").c_str()), 1);
    EXPECT_EQ(rows((code + "2").c_str()), 0) << "the transaction after it undid nothing";
    c.step();
    EXPECT_EQ(insert((code + "3").c_str()), 0) << sel_->cError;
    EXPECT_EQ(rows((code + "3").c_str()), 1) << "a statement on its own after it was left uncommitted";
  }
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
