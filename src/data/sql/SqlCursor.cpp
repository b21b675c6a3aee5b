#include "data/sql/SqlCursor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>

#include "data/sql/SQL_Connection.h"

namespace orv::data {

namespace {

// The statement's first word, in capitals.
std::string verbOf(std::string_view sql) {
  std::size_t i = 0;
  while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
  std::string verb;
  while (i < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i])))
    verb += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i++])));
  return verb;
}

// A statement that writes rows: the server may keep a value other than the
// one sent and answer with a note only.
bool writesRows(std::string_view sql) {
  const std::string verb = verbOf(sql);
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

// A value no column kind keeps other than sent without refusing it in a
// strict session: a column that reads it as a number or a date refuses a
// text without digits, and a whole number needs no rounding; only trailing
// blanks a text column leaves off are noted, which no reader takes as part
// of the text.
bool keptOrRefused(const RecordValue& v) {
  if (v.isNil() || v.isLogical()) return true;
  if (v.isNumber())
    return std::isfinite(v.number()) && std::fabs(v.number()) < 1e15 && v.number() == std::trunc(v.number());
  if (!v.isText()) return false;
  return std::none_of(v.text().begin(), v.text().end(), [](unsigned char c) { return std::isdigit(c); });
}

// An insert or update whose stored values are the bound ones alone
// ("INSERT INTO t (names) VALUES (values), ..." or "UPDATE t SET name =
// value, ... WHERE ...", each value a marker, NULL or a quoted text without
// digits), each kept as sent or refused: the server, strict as the session
// is set up, refuses a value a column would change and an update's condition
// that compares a text as a number; what it would only note cannot occur. A
// delete's conditions are noted only and are always asked for.
bool noNoteCanChange(std::string_view sql, const std::vector<RecordValue>& params) {
  // The values first: an insert stores every one of them.
  const auto unkept = std::find_if_not(params.begin(), params.end(), keptOrRefused);
  if (unkept != params.end() && verbOf(sql) != "UPDATE") return false;
  // The statement's words, markers and signs up to an update's WHERE ("'"
  // for a quoted text without digits); any other piece answers no.
  std::vector<std::string> tokens;
  for (std::size_t i = 0; i < sql.size();) {
    const unsigned char c = static_cast<unsigned char>(sql[i]);
    if (std::isspace(c)) {
      ++i;
    } else if (std::isalpha(c) || c == '_') {
      std::string w;
      while (i < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[i])) || sql[i] == '_'))
        w += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i++])));
      if (w == "WHERE" && !tokens.empty() && tokens[0] == "UPDATE") break;
      tokens.push_back(w == "INSERT" || w == "UPDATE" || w == "INTO" || w == "SET" || w == "VALUES" ||
                               w == "NULL"
                           ? w
                           : "name");
    } else if (c == '`' || c == '\'') {
      const std::size_t close = sql.find(static_cast<char>(c), i + 1);
      if (close == std::string_view::npos) return false;
      const std::string_view inner = sql.substr(i + 1, close - i - 1);
      if (c == '\'' &&
          std::any_of(inner.begin(), inner.end(), [](unsigned char q) { return std::isdigit(q); }))
        return false;
      tokens.push_back(c == '`' ? "name" : "'");
      i = close + 1;
    } else if (c == '?' || c == '(' || c == ')' || c == ',' || c == '=') {
      tokens.emplace_back(1, static_cast<char>(c));
      ++i;
    } else {
      return false;
    }
  }
  std::size_t at = 0, markers = 0;
  auto take = [&](std::string_view t) {
    if (at >= tokens.size() || tokens[at] != t) return false;
    ++at;
    return true;
  };
  auto value = [&] {
    if (take("?")) return ++markers, true;
    return take("NULL") || take("'");
  };
  if (take("INSERT")) {
    if (!take("INTO") || !take("name")) return false;
    if (take("(")) {
      do
        if (!take("name")) return false;
      while (take(","));
      if (!take(")")) return false;
    }
    if (!take("VALUES")) return false;
    do {
      if (!take("(")) return false;
      do
        if (!value()) return false;
      while (take(","));
      if (!take(")")) return false;
    } while (take(","));
  } else if (take("UPDATE")) {
    if (!take("name") || !take("SET")) return false;
    do
      if (!take("name") || !take("=") || !value()) return false;
    while (take(","));
  } else {
    return false;
  }
  if (at != tokens.size() || markers > params.size()) return false;
  return unkept - params.begin() >= static_cast<std::ptrdiff_t>(markers);
}

struct Note {
  long code = 0;
  std::string words;
};

std::vector<Note> noteList(const SQL_Connection& conn) {
  std::vector<Note> out;
  const std::string_view query = warningsQuery(conn.cServerType);
  if (query.empty()) return out;
  const std::shared_ptr<odbc::Statement> kept = keptStatement(conn, query);
  odbc::Statement& st = *kept;
  if (!st.valid() || !st.prepare(query) || !st.execute({})) return out;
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

std::shared_ptr<odbc::Statement> keptStatement(const SQL_Connection& conn, std::string_view sql) {
  static std::mutex mutex;
  static std::map<std::pair<const SQL_Connection*, std::string>, std::shared_ptr<odbc::Statement>> kept;
  const std::lock_guard lock(mutex);
  // A handle of a link since closed (this connection opened again, or
  // another one made where it was) is made anew.
  std::erase_if(kept, [](const auto& entry) { return !entry.second->valid(); });
  std::shared_ptr<odbc::Statement>& st = kept[{&conn, std::string(sql)}];
  if (!st) st = std::make_shared<odbc::Statement>(conn);
  return st;
}

odbc::Diag serverNotes(const SQL_Connection& conn) { return joined(noteList(conn)); }

bool notesCannotChange(const SQL_Connection& conn, std::string_view sql,
                       const std::vector<RecordValue>& params) {
  return conn.cServerType == SqlServer::Mysql && noNoteCanChange(sql, params);
}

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
      if (touchesNoTable) st_->touchesNoTable();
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
    // A delete's notes tell rows it compared by a column of a changed kind.
    // Where the transaction's own look at the table's layout answers for
    // both, where the caller found the columns its transaction holds keep
    // every value, or where no note could tell a changed value, the notes
    // are not asked for.
    const std::string table = ok ? writtenTable(stmt_) : std::string();
    if (ok && writesRows(stmt_) && !notesAnswered && !notesCannotChange(*conn_, stmt_, params) &&
        !conn_->notesAnsweredByLook(table)) {
      std::vector<Note> notes = noteList(*conn_);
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
