#pragma once
// One transaction level on a connection for the length of a scope: its work
// counts only through commit(); any other way out (an early return, an
// exception) rolls it back. A begin that failed is closed the same way, so
// the connection does not go on refusing statements after the scope.
#include <string_view>

#include "data/sql/SQL_Connection.h"

namespace orv::data {

class SqlTransaction {
 public:
  // Without a connection nothing is begun and nothing is closed.
  explicit SqlTransaction(SQL_Connection* connection) : conn_(connection) { begin(); }
  explicit SqlTransaction(SQL_Connection& connection) : SqlTransaction(&connection) {}
  ~SqlTransaction() { rollback(); }
  SqlTransaction(const SqlTransaction&) = delete;
  SqlTransaction& operator=(const SqlTransaction&) = delete;

  // Opens the level (again, after a commit or rollback: a retry); false when
  // it could not begin. A failed level stays open until it is closed, so
  // nothing meant for it runs on its own in autocommit.
  bool begin() {
    if (!conn_ || open_) return began_;
    open_ = true;
    began_ = conn_->BeginTransaction();
    return began_;
  }
  bool began() const { return began_; }

  // Closes the level keeping its work: true when the work counts (the
  // outermost level committed, an inner one had nothing undone).
  bool commit() {
    if (!open_) return false;
    open_ = false;
    return conn_->EndTransaction();
  }

  // A savepoint of the open level, and the level's work undone back to it
  // with the level left open: one step retried without undoing what came
  // before it in the transaction (the levels around this one included).
  // False when nothing is open, the level failed, the server has no
  // savepoints or refused.
  bool savepoint(std::string_view name) { return open_ && conn_->setSavepoint(name); }
  bool rollbackTo(std::string_view name) { return open_ && conn_->rollbackToSavepoint(name); }

  // Undoes the whole transaction and closes this level; false when nothing
  // was open or the server did not take the rollback.
  bool rollback() {
    if (!open_) return false;
    open_ = false;
    const bool ok = conn_->RollbackTransaction();
    conn_->EndTransaction();
    return ok;
  }

 private:
  SQL_Connection* conn_;
  bool open_ = false;
  bool began_ = false;
};

}  // namespace orv::data
