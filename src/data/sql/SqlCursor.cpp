#include "data/sql/SqlCursor.h"

#include <cctype>
#include <cstdlib>

#include "data/sql/SQL_Connection.h"

namespace orv::data {

namespace {

// A statement that writes rows: the server may keep a value other than the
// one sent and answer with a note only.
bool writesRows(std::string_view sql) {
  std::size_t i = 0;
  while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
  std::string verb;
  while (i < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i])))
    verb += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i++])));
  return verb == "INSERT" || verb == "UPDATE" || verb == "DELETE" || verb == "REPLACE";
}

// The table a write names after its verb (INSERT INTO t, UPDATE t, DELETE FROM t).
std::string writtenTable(std::string_view sql) {
  std::string words;
  std::size_t i = 0;
  for (int word = 0; word < 3 && i < sql.size(); ++word) {
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
    std::string w;
    while (i < sql.size() && !std::isspace(static_cast<unsigned char>(sql[i])) && sql[i] != '(')
      w += sql[i++];
    std::string up;
    for (const char ch : w) up += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (word == 0 || up == "INTO" || up == "FROM" || up == "LOW_PRIORITY" || up == "IGNORE") continue;
    for (const char ch : w)
      if (ch != '`' && ch != '"' && ch != '[' && ch != ']') words += ch;
    break;
  }
  return words;
}

struct Note {
  long code = 0;
  std::string words;
};

std::vector<Note> noteList(const SQL_Connection& conn) {
  std::vector<Note> out;
  const std::string_view query = warningsQuery(conn.cServerType);
  if (query.empty()) return out;
  odbc::Statement st(conn);
  if (!st.valid() || !st.execDirect(query)) return out;
  std::vector<RecordValue> row;
  while (st.fetchRow(row) == odbc::Statement::Fetch::Row) {
    if (row.size() < 3) continue;
    const long code =
        row[1].isNumber() ? static_cast<long>(row[1].number()) : std::atol(row[1].text().c_str());
    if (!isHarmlessNote(conn.cServerType, code)) out.push_back({code, row[2].isText() ? row[2].text() : ""});
  }
  return out;
}

odbc::Diag joined(const std::vector<Note>& notes) {
  odbc::Diag d;
  for (const Note& n : notes) {
    if (d.nativeCode == 0) {
      d.sqlState = "01000";
      d.nativeCode = n.code;
    } else {
      d.message += "; ";
    }
    d.message += n.words;
  }
  return d;
}

// A strict session refuses a text cut short; what it only notes for a text
// column is the trailing blanks it left off, which no reader takes as part of
// the text.
bool blanksLeftOff(const SQL_Connection& conn, const std::string& table, const Note& n) {
  if (n.code != 1265) return false;
  const auto open = n.words.find('\'');
  const auto close = open == std::string::npos ? open : n.words.find('\'', open + 1);
  if (close == std::string::npos || table.empty()) return false;
  const std::string column = n.words.substr(open + 1, close - open - 1);
  odbc::Statement st(conn);
  if (!st.valid() ||
      !st.prepare("SELECT DATA_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                  "DATABASE() AND LOWER(TABLE_NAME) = LOWER(?) AND COLUMN_NAME = ?") ||
      !st.execute({RecordValue(table), RecordValue(column)}))
    return false;
  std::vector<RecordValue> row;
  if (st.fetchRow(row) != odbc::Statement::Fetch::Row || row.empty() || !row[0].isText()) return false;
  std::string type;
  for (const char c : row[0].text()) type += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return type.find("char") != std::string::npos || type.find("text") != std::string::npos;
}

}  // namespace

odbc::Diag serverNotes(const SQL_Connection& conn) { return joined(noteList(conn)); }

SqlCursor::SqlCursor(std::shared_ptr<SQL_Connection> conn, std::string stmt, bool keepRows,
                     std::shared_ptr<odbc::Statement> prepared)
    : conn_(std::move(conn)), stmt_(std::move(stmt)), keepRows_(keepRows), st_(std::move(prepared)) {}

SqlCursor::~SqlCursor() { close(); }

void SqlCursor::close() {
  if (st_ && st_->valid()) st_->closeCursor();
}

std::uintptr_t SqlCursor::handle() const { return st_ ? st_->handleValue() : 0; }

bool SqlCursor::lost() const {
  if (refused_) return false;  // the link may be gone too, but no statement may be resent
  return odbc::connectionLost(diag_) || !conn_ || !conn_->isconnected();
}

bool SqlCursor::refuse() {
  refused_ = conn_ && conn_->transactionFailed();
  if (refused_) diag_ = {"25000", 0, "Transaction failed; no statement is sent until it is closed"};
  return refused_;
}

long SqlCursor::execute(const std::vector<RecordValue>& params) {
  diag_ = {};
  if (refuse()) return finishExecute(false);
  bool ok = false;
  if (!conn_) {
    diag_ = {"08003", 0, "Connection not open"};
  } else {
    conn_->followCodePage();
    auto send = [&] {
      bool kept = st_ && st_->valid();
      if (!kept) st_ = std::make_shared<odbc::Statement>(*conn_);
      // Without values to bind a statement goes in one round trip; a kept
      // handle keeps its prepared statement.
      if (params.empty() && !kept) return st_->valid() && st_->execDirect(stmt_);
      return st_->valid() && st_->prepare(stmt_) && st_->execute(params);
    };
    ok = send();
    if (!ok && odbc::connectionLost(st_->diag()) && conn_->reopenUnusedTransaction()) {
      st_.reset();
      ok = send();
    }
    conn_->noteStatementSent();
    // A value the server rounded, cut or converted is not the value sent:
    // the write counts as refused, with the server's note as its reason.
    if (ok && writesRows(stmt_)) {
      std::vector<Note> notes = noteList(*conn_);
      const std::string table = writtenTable(stmt_);
      std::erase_if(notes, [&](const Note& n) { return blanksLeftOff(*conn_, table, n); });
      if (!notes.empty()) {
        diag_ = joined(notes);
        // The note names the column; the table is the statement's.
        diag_.message += " (table `" + table + "`)";
        ok = false;
      }
    }
  }
  return finishExecute(ok);
}

long SqlCursor::executeColumns(std::string_view table) {
  diag_ = {};
  bool ok = false;
  if (conn_ && !refuse()) {
    st_ = std::make_shared<odbc::Statement>(*conn_);
    ok = st_->valid() && st_->columns(table);
    conn_->noteStatementSent();
  }
  return finishExecute(ok);
}

long SqlCursor::executePrimaryKeys(std::string_view table) {
  diag_ = {};
  bool ok = false;
  if (conn_ && !refuse()) {
    st_ = std::make_shared<odbc::Statement>(*conn_);
    ok = st_->valid() && st_->primaryKeys(table);
    conn_->noteStatementSent();
  }
  return finishExecute(ok);
}

long SqlCursor::finishExecute(bool ok) {
  names_.clear();
  row_.clear();
  kept_.clear();
  pos_ = 0;
  readCount_ = 0;
  eof_ = bof_ = true;
  driverEnd_ = false;
  if (!ok) {
    if (diag_.empty()) diag_ = st_ ? st_->diag() : odbc::Diag{"08003", 0, "Connection not open"};
    if (diag_.empty()) diag_ = {"HY000", 0, "Statement failed"};
    if (conn_) conn_->noteError(diag_);
    if (onError) onError(diag_.text());
    return -2;
  }
  int n = st_->columnCount();
  if (n == 0) {
    driverEnd_ = true;
    return st_->rowCount();
  }
  names_.reserve(n);
  for (int i = 0; i < n; ++i) names_.push_back(st_->columnName(i));
  bof_ = false;
  if (readRow()) {
    eof_ = false;
    if (keepRows_) kept_.push_back(row_);
  } else if (!diag_.empty()) {
    if (conn_) conn_->noteError(diag_);
    if (onError) onError(diag_.text());
    return -2;
  }
  return 1;
}

bool SqlCursor::readRow() {
  if (driverEnd_ || !st_) return false;
  switch (st_->fetchRow(row_)) {
    case odbc::Statement::Fetch::Row:
      break;
    case odbc::Statement::Fetch::End:
      driverEnd_ = true;
      return false;
    case odbc::Statement::Fetch::Error:
      driverEnd_ = true;
      diag_ = st_->diag();
      return false;
  }
  ++readCount_;
  return true;
}

void SqlCursor::skip(long n) {
  if (names_.empty()) return;
  if (!keepRows_) {
    // Forward only.
    for (long i = 0; i < n && !eof_; ++i) {
      if (!readRow()) {
        eof_ = true;
        row_.assign(names_.size(), RecordValue());
      }
    }
    return;
  }
  long target = pos_ + n;
  if (eof_ && n > 0) return;
  if (target < 0) {
    pos_ = 0;
    bof_ = true;
    eof_ = kept_.empty();
    if (!kept_.empty()) row_ = kept_[0];
    return;
  }
  while (static_cast<long>(kept_.size()) <= target) {
    if (!readRow()) break;
    kept_.push_back(row_);
  }
  if (target >= static_cast<long>(kept_.size())) {
    pos_ = static_cast<long>(kept_.size());
    eof_ = true;
    bof_ = false;
    row_.assign(names_.size(), RecordValue());
    return;
  }
  pos_ = target;
  eof_ = false;
  bof_ = false;
  row_ = kept_[pos_];
}

long SqlCursor::recCount() {
  if (keepRows_) {
    while (readRow()) kept_.push_back(row_);
    if (!eof_ && pos_ < static_cast<long>(kept_.size())) row_ = kept_[pos_];
    return static_cast<long>(kept_.size());
  }
  return readCount_;
}

int SqlCursor::fieldPos(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (iequals(names_[i], name)) return static_cast<int>(i);
  return -1;
}

RecordValue SqlCursor::fieldGet(std::string_view name) const {
  int i = fieldPos(name);
  if (i < 0 || i >= static_cast<int>(row_.size())) return {};
  return row_[i];
}

std::string SqlCursor::fieldName(int n) const {
  if (n < 1 || n > static_cast<int>(names_.size())) return {};
  return names_[n - 1];
}

}  // namespace orv::data
