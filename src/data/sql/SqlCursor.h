#pragma once
// The select object and the statement object of the layer: one statement on
// a connection, its result read forward (or, when rows are kept, moved by a
// signed number of rows), its failure reported through onError. Values come
// as the driver gives them: text in the ANSI code page.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/RecordValue.h"
#include "data/sql/Odbc.h"

namespace orv::data {

class SQL_Connection;

// The notes and warnings the server gave the session's last statement, as
// one failure (the first one's code, every one's words); empty when it gave
// none or keeps none to ask for.
odbc::Diag serverNotes(const SQL_Connection& conn);

// A handle of the connection's own for a statement it sends again and again
// (the server's notes, a look at the tables): prepared once per link, not
// anew at each sending. Handed to one cursor at a time.
std::shared_ptr<odbc::Statement> keptStatement(const SQL_Connection& conn, std::string_view sql);

// A write the server, strict as the program's session is, either keeps as
// sent or refuses whatever its columns are: its notes cannot tell a changed
// value (see SqlCursor.cpp).
bool notesCannotChange(const SQL_Connection& conn, std::string_view sql,
                       const std::vector<RecordValue>& params);

class SqlCursor {
 public:
  // keepRows: rows read stay in memory so that skip() can move back.
  // prepared: a statement handle of an earlier cursor with the same text.
  SqlCursor(std::shared_ptr<SQL_Connection> conn, std::string stmt, bool keepRows = false,
            std::shared_ptr<odbc::Statement> prepared = nullptr);
  ~SqlCursor();
  SqlCursor(const SqlCursor&) = delete;
  SqlCursor& operator=(const SqlCursor&) = delete;

  // Called with the error text when the statement fails.
  std::function<void(const std::string&)> onError;
  // The caller found that the columns its transaction holds keep every value
  // of this write as sent: the server's notes on it are not asked for.
  bool notesAnswered = false;
  // The statement touches no table (a named lock, the server's clock): it
  // runs as the session is, autocommit left off by the last transaction
  // included (see odbc::Statement::touchesNoTable).
  bool touchesNoTable = false;

  // Runs the statement with the values bound to its "?" markers in order.
  // A result set: 1, positioned on the first row (EOF when there is none).
  // No result set: the number of rows changed (-1 when unknown).
  // Failure: -2.
  long execute(const std::vector<RecordValue>& params = {});
  // The catalogue functions for columns and primary keys of a table.
  long executeColumns(std::string_view table);
  long executePrimaryKeys(std::string_view table);

  bool eof() const { return eof_; }
  bool bof() const { return bof_; }
  void skip(long n = 1);
  const RecordRow& row() const { return row_; }
  RecordRow recordGet() const { return row_; }
  RecordRow takeRow() { return std::move(row_); }
  RecordValue fieldGet(std::string_view name) const;
  int fieldPos(std::string_view name) const;  // 0-based, -1 when missing
  std::string fieldName(int n) const;         // 1-based; "" beyond the last
  int fieldCount() const { return static_cast<int>(names_.size()); }
  // Number of rows of the result (reads it to the end, keeping the position).
  long recCount();

  std::uintptr_t handle() const;
  const odbc::Diag& diag() const { return diag_; }
  std::string errorMessage() const { return diag_.empty() ? std::string() : diag_.text(); }
  // The failure means the connection is gone (or was never opened); never
  // for a statement refused in a failed transaction.
  bool lost() const;
  const std::string& statement() const { return stmt_; }
  std::shared_ptr<odbc::Statement> handleObject() const { return st_; }
  void close();

 private:
  long finishExecute(bool ok);
  bool readRow();  // next row from the driver into row_; false at the end or on failure
  // True (diag set) when the connection's transaction failed: nothing is sent.
  bool refuse();

  std::shared_ptr<SQL_Connection> conn_;
  std::string stmt_;
  bool keepRows_;
  std::shared_ptr<odbc::Statement> st_;
  std::vector<std::string> names_;
  RecordRow row_;
  std::vector<RecordRow> kept_;
  long pos_ = 0;  // index in kept_ (keepRows) of the current row
  bool driverEnd_ = false;
  bool eof_ = true;
  bool bof_ = true;
  long readCount_ = 0;
  bool refused_ = false;
  odbc::Diag diag_;
};

}  // namespace orv::data
