/*
 * Wraps an ODBC session and the statements run on it. The handle and the session's flags lie in a
 * Link that a Connection shares with its Statements: calls to the driver on an open link hold its
 * lock shared, and disconnect takes it alone before freeing the handle, so a Statement may outlive
 * its session and then reports "not open". A statement is prepared and executed, or sent directly,
 * then fetched row by row into RecordValues. Each start first closes the last result and settles
 * the autocommit and read level an earlier transaction left changed. Errors are kept as a Diag.
 */
#include "data/sql/Odbc.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <mutex>

namespace orv::data::odbc {

// Lengths and sizes pass between long and SQLLEN below, so the build must stop where the two
// differ, as on 64-bit Windows.
static_assert(sizeof(SQLLEN) == sizeof(long), "SQLLEN must be long");
// bindParam hands the driver an array of three shorts (year, month, day) as a date struct.
static_assert(sizeof(SQL_DATE_STRUCT) == 3 * sizeof(short), "date struct layout");

namespace {

// A SELECT's result has the same columns at every execution; other
// statements (a procedure call, say) may answer with other results.
bool isSelect(std::string_view sql) {
  // "((select" counts as a SELECT too. A statement that starts with a comment does not; its
  // columns are then described at each execution and read unbound, which is slower but gives the
  // same values.
  std::size_t i = 0;
  while (i < sql.size() && (std::isspace(static_cast<unsigned char>(sql[i])) || sql[i] == '(')) ++i;
  static constexpr std::string_view kSelect = "select";
  if (sql.size() - i < kSelect.size()) return false;
  for (std::size_t k = 0; k < kSelect.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(sql[i + k])) != kSelect[k]) return false;
  return true;
}

// A statement that reads no table's rows: a SELECT of no table (a named
// lock taken or given back, the server's clock), the notes of the last
// statement, or an INSERT, UPDATE,
// DELETE or REPLACE of one table with no SELECT, join or table list. Any
// other statement (and an empty one: a catalogue function) counts as a read.
bool readsNoRows(std::string_view sql) {
  // Judged by the text alone, quoted values included: a value that holds the word SELECT makes an
  // INSERT count as a read. Erring that way costs only an early return to the session's own read
  // level.
  std::string up(sql);
  for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::size_t start = up.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return false;
  const std::size_t end = up.find_first_of(" \t\r\n(", start);
  const std::string_view verb =
      std::string_view(up).substr(start, end == std::string::npos ? end : end - start);
  if (verb == "SELECT") return up.find("FROM") == std::string::npos;
  // The notes of the statement before: a statement sent ahead would clear them.
  if (verb == "SHOW") return up.find("WARNINGS") != std::string::npos;
  if (verb != "INSERT" && verb != "UPDATE" && verb != "DELETE" && verb != "REPLACE") return false;
  for (std::string_view reads : {"SELECT", "JOIN", "USING"})
    if (up.find(reads) != std::string::npos) return false;
  // The tables named before what is written or which rows: one, no list.
  std::size_t named = up.size();
  for (std::string_view after : {" SET ", " VALUES", "(", " WHERE "})
    named = std::min(named, up.find(after, start));
  // In "UPDATE A SET X=1, Y=2" the " SET " stands at 8 and the first comma at 16, so one table is
  // named. In "UPDATE A, B SET X=1" the comma at 8 comes before the " SET " at 11: a table list.
  // With no comma at all, npos passes the test.
  return up.find(',', start) >= named;
}

// Made once, at the first connect, and kept for the whole run. The ODBC version must be set before
// a connection handle is allocated from it. A failed allocation is kept as well: every later
// driverConnect then reports that there is no environment.
SQLHENV env() {
  static SQLHENV h = [] {
    SQLHENV e = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &e))) return SQLHENV(SQL_NULL_HENV);
    SQLSetEnvAttr(e, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    return e;
  }();
  return h;
}

// The state and native code come from the first record, the texts from all of them: two records
// "A" and "B" give "A; B". It must run before the next call on the same handle, which clears the
// records. A null handle gives an empty Diag.
Diag readDiag(SQLSMALLINT type, SQLHANDLE h) {
  Diag d;
  if (!h) return d;
  for (SQLSMALLINT rec = 1;; ++rec) {
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR msg[1024] = {};
    SQLSMALLINT len = 0;
    SQLRETURN rc = SQLGetDiagRec(type, h, rec, state, &native, msg, sizeof msg, &len);
    if (!SQL_SUCCEEDED(rc)) break;
    if (rec == 1) {
      d.sqlState = reinterpret_cast<char*>(state);
      d.nativeCode = native;
    } else {
      d.message += "; ";
    }
    d.message += reinterpret_cast<char*>(msg);
  }
  return d;
}

Diag notOpen() { return Diag{"08003", 0, "Connection not open"}; }

}  // namespace

std::string Diag::text() const {
  return "SQLState: " + sqlState + ",  ErrorCode:" + std::to_string(nativeCode) + " " + message;
}

bool connectionLost(const Diag& d) {
  // Class 08 holds the connection errors of the SQL standard; notOpen() carries 08003, so a closed
  // link counts as lost as well. The native codes matter only when the driver gave another class.
  if (d.sqlState.rfind("08", 0) == 0) return true;
  switch (d.nativeCode) {
    case 2006:
    case 2013:
    case 2055:  // MySQL/MariaDB: server gone, lost
    case 5013:
    case 5014:
    case 5015:  // MariaDB client library: network read, write, uncompress failed (a broken session)
    case 3113:
    case 3114:  // Oracle: end of channel, not connected
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------- Connection

using Shared = std::shared_lock<std::shared_mutex>;

// link_ is replaced later but never emptied: while disconnected it holds a Link that is not alive.
// Methods such as setAutocommit rely on this and use link() without a null test.
Connection::Connection() : link_(std::make_shared<Link>()) {}

Connection::~Connection() { disconnect(); }

Diag Connection::connectDiag() const {
  std::lock_guard<std::mutex> lock(diagMutex_);
  return diag_;
}

void Connection::setDiag(Diag d) {
  std::lock_guard<std::mutex> lock(diagMutex_);
  diag_ = std::move(d);
}

// The caller's copy keeps the Link and its mutexes in being even when disconnect swaps it out a
// moment later, so each method must take link() once and use that copy throughout.
std::shared_ptr<Link> Connection::link() const {
  std::lock_guard<std::mutex> lock(linkMutex_);
  return link_;
}

bool Connection::driverConnect(const std::string& connStr, bool prompt, void* dialogOwner) {
  // The old session ends before the new one is tried, so a failed connect leaves the object
  // disconnected, not on its former session.
  disconnect();
  setDiag({});
  SQLHENV e = env();
  if (!e) {
    setDiag({"HY000", 0, "ODBC environment not available"});
    return false;
  }
  SQLHDBC dbc = SQL_NULL_HDBC;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, e, &dbc))) {
    setDiag(readDiag(SQL_HANDLE_ENV, e));
    return false;
  }
  SQLCHAR out[1024];
  SQLSMALLINT outLen = 0;
  // Without a window to own the dialogue the driver is told not to prompt, even when prompt is
  // true.
  SQLRETURN rc = SQLDriverConnect(dbc, static_cast<SQLHWND>(dialogOwner),
                                  reinterpret_cast<SQLCHAR*>(const_cast<char*>(connStr.c_str())),
                                  static_cast<SQLSMALLINT>(connStr.size()), out, sizeof out, &outLen,
                                  prompt && dialogOwner ? SQL_DRIVER_COMPLETE : SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(rc)) {
    // Read before the handle is freed, since its diagnostics go with it.
    setDiag(readDiag(SQL_HANDLE_DBC, dbc));
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    return false;
  }
  // A new Link for each session: an owed autocommit or a changed read level of the old one must
  // not carry over. It is put in place only once the handle works.
  auto link = std::make_shared<Link>();
  link->dbc = dbc;
  link->alive = true;
  std::lock_guard<std::mutex> lock(linkMutex_);
  link_ = link;
  return true;
}

void Connection::disconnect() {
  std::shared_ptr<Link> old;
  {
    // The dead Link goes in first and linkMutex_ is let go before the wait below. Other threads
    // thus find the connection closed at once instead of queueing behind a long-running statement.
    std::lock_guard<std::mutex> lock(linkMutex_);
    if (!link_ || !link_->dbc) return;
    old = link_;
    link_ = std::make_shared<Link>();
  }
  // Waits for calls of other threads on this link to end. Statements still
  // holding handles of the link must not touch them: SQLDisconnect frees them.
  std::unique_lock<std::shared_mutex> closing(old->use);
  if (!old->alive) return;
  old->alive = false;
  // The handle can only be freed once it is disconnected, so the order of these two calls matters.
  SQLDisconnect(old->dbc);
  SQLFreeHandle(SQL_HANDLE_DBC, old->dbc);
}

bool Connection::connected() const {
  std::shared_ptr<Link> l = link();
  return l && l->alive;
}

std::uintptr_t Connection::handleValue() const {
  std::shared_ptr<Link> l = link();
  return l ? reinterpret_cast<std::uintptr_t>(l->dbc) : 0;
}

bool Connection::setAutocommit(bool on) {
  std::shared_ptr<Link> l = link();
  Shared use(l->use);
  if (!l->alive) {
    setDiag(notOpen());
    return false;
  }
  // This mutex is taken after the link's shared lock, here and elsewhere; keep that order. It
  // makes the driver's setting and autocommitOwed change together, as several statements may share
  // the link.
  std::lock_guard<std::mutex> switching(l->autocommitSwitch);
  SQLRETURN rc =
      SQLSetConnectAttr(l->dbc, SQL_ATTR_AUTOCOMMIT,
                        reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0);
  if (SQL_SUCCEEDED(rc)) {
    // An explicit switch, on or off, settles what deferAutocommit left owing.
    l->autocommitOwed = false;
    return true;
  }
  setDiag(readDiag(SQL_HANDLE_DBC, l->dbc));
  return false;
}

bool Connection::beginManualCommit(bool& alreadyOff) {
  std::shared_ptr<Link> l = link();
  alreadyOff = false;
  {
    // The block ends before setAutocommit is called, because that takes the same mutex again and
    // would wait for itself.
    Shared use(l->use);
    std::lock_guard<std::mutex> switching(l->autocommitSwitch);
    // The last transaction left autocommit off at the driver, which is what this one wants:
    // clearing the debt is enough and the driver is not called. alreadyOff tells the caller so.
    if (l->alive && l->autocommitOwed) {
      l->autocommitOwed = false;
      alreadyOff = true;
      return true;
    }
  }
  return setAutocommit(false);
}

void Connection::deferAutocommit() {
  std::shared_ptr<Link> l = link();
  Shared use(l->use);
  std::lock_guard<std::mutex> switching(l->autocommitSwitch);
  // Nothing is sent now. Either the next beginManualCommit makes use of the setting, or
  // restoreAutocommit switches it back before the next statement that needs it.
  if (l->alive) l->autocommitOwed = true;
}

bool Connection::autocommitLeftOff() const {
  std::shared_ptr<Link> l = link();
  return l->alive && l->autocommitOwed;
}

bool Connection::inFlightSession() const {
  std::shared_ptr<Link> l = link();
  return l->alive && l->inFlightSession;
}

void Connection::noteInFlightSession(std::vector<std::string> undo) {
  std::shared_ptr<Link> l = link();
  std::lock_guard<std::mutex> switching(l->autocommitSwitch);
  // The undo statements are alternatives: restoreLevel sends them in turn until one succeeds. With
  // an empty list it could not set the level back and would refuse the statement.
  l->levelUndo = std::move(undo);
  l->inFlightSession = true;
}

// While this is set, restoreLevel leaves the changed read level in place for every statement on
// the link.
void Connection::wantInFlight(bool wanted) { link()->inFlightWanted = wanted; }

// While a transaction is open, restoreLevel also acts before statements that read no rows, which
// it would otherwise let pass.
void Connection::noteTransactionOpen(bool open) { link()->transactionOpen = open; }

bool Connection::endTran(bool commit) {
  std::shared_ptr<Link> l = link();
  Shared use(l->use);
  if (!l->alive) {
    setDiag(notOpen());
    return false;
  }
  // Ends the transaction but leaves autocommit as it is; that is for setAutocommit or
  // deferAutocommit to settle afterwards.
  SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, l->dbc, commit ? SQL_COMMIT : SQL_ROLLBACK);
  if (SQL_SUCCEEDED(rc)) return true;
  setDiag(readDiag(SQL_HANDLE_DBC, l->dbc));
  return false;
}

bool Connection::getAttribute(long attr, long& value) const {
  std::shared_ptr<Link> l = link();
  Shared use(l->use);
  if (!l->alive) return false;
  if (attr == SQL_ATTR_AUTOCOMMIT && l->autocommitOwed) {
    value = SQL_AUTOCOMMIT_ON;  // as a statement outside a transaction finds it
    return true;
  }
  // Zeroed first, since a 32-bit attribute fills only part of it.
  SQLULEN v = 0;
  SQLINTEGER len = 0;
  if (!SQL_SUCCEEDED(SQLGetConnectAttr(l->dbc, static_cast<SQLINTEGER>(attr), &v, sizeof v, &len)))
    return false;
  value = static_cast<long>(v);
  return true;
}

std::string Connection::infoText(unsigned short infoType) const {
  std::shared_ptr<Link> l = link();
  Shared use(l->use);
  if (!l->alive) return {};
  // Holds 255 characters and the terminator; a longer text is cut.
  char buf[256] = {};
  SQLSMALLINT len = 0;
  if (!SQL_SUCCEEDED(SQLGetInfo(l->dbc, infoType, buf, sizeof buf, &len))) return {};
  return buf;
}

long Connection::infoNumber(unsigned short infoType, bool shortValue) const {
  std::shared_ptr<Link> l = link();
  Shared use(l->use);
  if (!l->alive) return 0;
  // ODBC gives some facts as 16 bits and others as 32, and only the caller knows which its
  // infoType is. A result of 0 also stands for a failed call or a closed link.
  if (shortValue) {
    SQLUSMALLINT v = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(l->dbc, infoType, &v, sizeof v, nullptr))) return 0;
    return v;
  }
  SQLUINTEGER v = 0;
  if (!SQL_SUCCEEDED(SQLGetInfo(l->dbc, infoType, &v, sizeof v, nullptr))) return 0;
  return static_cast<long>(v);
}

// ----------------------------------------------------------------- Statement

Statement::Statement(const Connection& conn) : link_(conn.link()) {
  // The statement stays with the link it was made on: after a reconnect it reports "not open" and
  // does not move to the new session. A caller who wants to go on must make a new one.
  Shared use(link_->use);
  if (!link_->alive) {
    diag_ = notOpen();
    return;
  }
  SQLHSTMT h = SQL_NULL_HSTMT;
  if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, link_->dbc, &h))) {
    stmt_ = h;
  } else {
    diag_ = readDiag(SQL_HANDLE_DBC, link_->dbc);
    if (diag_.empty()) diag_ = notOpen();
  }
}

Statement::~Statement() {
  if (!stmt_) return;
  // The shared lock keeps disconnect from freeing the handle between the test and the call. On a
  // link no longer alive the handle went with the session, and freeing it again would touch freed
  // memory.
  Shared use(link_->use);
  if (link_->alive) SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
}

bool Statement::valid() const { return alive(); }

std::uintptr_t Statement::handleValue() const {
  return valid() ? reinterpret_cast<std::uintptr_t>(stmt_) : 0;
}

bool Statement::fail(short rc) {
  // SQL_NO_DATA is no error: callers for whom it has a meaning test for it themselves. Call this
  // directly after the ODBC call it judges, before another call on stmt_ replaces the diagnostics.
  if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) return false;
  diag_ = readDiag(SQL_HANDLE_STMT, stmt_);
  if (diag_.empty()) diag_ = Diag{"HY000", 0, "ODBC call failed (" + std::to_string(rc) + ")"};
  return true;
}

bool Statement::prepare(std::string_view sql) {
  Shared use(link_->use);
  if (!startCall(false, sql)) return false;
  // The same text again costs no call to prepare it, and the bound parameters and columns stay in
  // use.
  if (!prepared_.empty() && sql == prepared_) return true;  // kept from the last call
  // Cleared before SQLPrepare, so that after a failure the old text is not taken for prepared. The
  // old statement's bindings go too, as they fit neither the new markers nor the new columns.
  prepared_.clear();
  unbindColumns();
  resetParams();
  SQLRETURN rc = SQLPrepare(stmt_, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.data())),
                            static_cast<SQLINTEGER>(sql.size()));
  if (fail(rc)) return false;
  prepared_ = std::string(sql);
  return true;
}

bool Statement::execute(const std::vector<RecordValue>& params) {
  Shared use(link_->use);
  if (!startCall(false, prepared_)) return false;
  // The buffers' addresses are bound: a different count binds anew.
  if (params_.size() != params.size()) {
    resetParams();
    params_.resize(params.size());
  }
  for (std::size_t i = 0; i < params.size(); ++i)
    if (!bindParam(i, params[i])) return false;
  SQLRETURN rc = SQLExecute(stmt_);
  if (rc == SQL_NO_DATA) return true;  // a searched UPDATE or DELETE that hit no row
  if (fail(rc)) return false;
  // Set by bindColumns after the first execution of a SELECT: the columns are known and need no
  // describing. startCall has set ncols_ to 0, so the count must be put back or fetch would report
  // the end at once.
  if (preparedDescribed_) {
    ncols_ = static_cast<int>(cols_.size());
    return true;
  }
  if (!describe()) return false;
  if (isSelect(prepared_)) bindColumns();
  return true;
}

void Statement::resetParams() {
  if (params_.empty()) return;
  // The driver must let go of the addresses before clear() frees the buffers behind them.
  SQLFreeStmt(stmt_, SQL_RESET_PARAMS);
  params_.clear();
}

// The value into the marker's buffer; SQLBindParameter only when the
// marker's type or buffer changes.
bool Statement::bindParam(std::size_t i, const RecordValue& v) {
  Param& p = params_[i];
  const SQLUSMALLINT no = static_cast<SQLUSMALLINT>(i + 1);
  auto bind = [&](SQLSMALLINT ctype, SQLSMALLINT sqlType, SQLULEN size, SQLPOINTER buf, SQLLEN bufLen,
                  SQLLEN* ind) {
    // Zero until the driver has accepted the binding, so that a failed one is not taken for valid
    // at the next execution.
    p.ctype = 0;
    if (fail(SQLBindParameter(stmt_, no, SQL_PARAM_INPUT, ctype, sqlType, size, 0, buf, bufLen, ind)))
      return false;
    p.ctype = ctype;
    p.sqlType = sqlType;
    return true;
  };
  if (v.isText()) {
    const std::size_t len = v.text().size();
    // 3999 bytes get a buffer of 4096 and are declared as a VARCHAR of 3999. 4000 bytes then fit
    // the same buffer but are bound anew as LONGVARCHAR, because the type differs.
    const SQLSMALLINT sqlType = len >= 4000 ? SQL_LONGVARCHAR : SQL_VARCHAR;
    const bool fits = p.capacity > 0 && len <= p.capacity;
    if (!fits) {
      // Doubling keeps new bindings rare: 100 bytes make a buffer of 128, a later 120 is only
      // copied in, and 200 make one of 256 that has to be bound again.
      std::size_t cap = 64;
      while (cap < len) cap *= 2;
      p.text = std::make_unique<char[]>(cap);
      p.capacity = cap;
    }
    if (len) std::memcpy(p.text.get(), v.text().data(), len);
    // The length goes by the indicator, so the buffer needs no terminator, and a length of 0 is an
    // empty text, not NULL.
    p.ind = static_cast<SQLLEN>(len);
    if (fits && p.ctype == SQL_C_CHAR && p.sqlType == sqlType) return true;
    // Never below the value's length; a VARCHAR stays below the long text's size.
    const SQLULEN size = sqlType == SQL_VARCHAR ? std::min<std::size_t>(p.capacity, 3999) : p.capacity;
    return bind(SQL_C_CHAR, sqlType, size, p.text.get(), static_cast<SQLLEN>(p.capacity), &p.ind);
  }
  if (v.isNumber()) {
    const double n = v.number();
    // 2.0 goes as a whole number, 2.5 as a double. The bound lies just under 2^63 (about 9.22e18),
    // so the cast cannot overflow; infinity and NaN fail the test and go as doubles. A marker that
    // changes between the two kinds is bound anew each time.
    if (n == std::trunc(n) && std::fabs(n) < 9.2e18) {
      p.i64 = static_cast<long long>(n);
      if (p.ctype == SQL_C_SBIGINT) return true;
      return bind(SQL_C_SBIGINT, SQL_BIGINT, 0, &p.i64, 0, nullptr);
    }
    p.dbl = n;
    if (p.ctype == SQL_C_DOUBLE) return true;
    return bind(SQL_C_DOUBLE, SQL_DOUBLE, 0, &p.dbl, 0, nullptr);
  }
  // A blank date matches no branch here and goes as NULL at the end.
  if (v.isDate() && !v.date().blank()) {
    p.date[0] = static_cast<short>(v.date().year);
    p.date[1] = static_cast<short>(v.date().month);
    p.date[2] = static_cast<short>(v.date().day);
    if (p.ctype == SQL_C_TYPE_DATE) return true;
    return bind(SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, p.date, 0, nullptr);
  }
  if (v.isLogical()) {
    p.bit = v.logical() ? 1 : 0;
    if (p.ctype == SQL_C_BIT) return true;
    return bind(SQL_C_BIT, SQL_BIT, 1, &p.bit, 0, nullptr);
  }
  // NULL: a text binding serves as it is, its indicator says NULL.
  p.ind = SQL_NULL_DATA;
  if (p.ctype == SQL_C_CHAR && p.sqlType == SQL_VARCHAR) return true;
  if (!bind(SQL_C_CHAR, SQL_VARCHAR, 1, nullptr, 0, &p.ind)) return false;
  p.capacity = 0;  // no buffer bound: a text binds again
  return true;
}

bool Statement::execDirect(std::string_view sql) {
  Shared use(link_->use);
  if (!startCall(true, sql)) return false;
  // The length goes with the text, so the view needs no terminator. The columns are not bound
  // here; getLocked reads each one by SQLGetData.
  SQLRETURN rc = SQLExecDirect(stmt_, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.data())),
                               static_cast<SQLINTEGER>(sql.size()));
  if (rc == SQL_NO_DATA) return true;
  if (fail(rc)) return false;
  return describe();
}

// Every call starts with no result columns and the last result's cursor
// closed; a statement sent without preparing also drops the prepared text.
bool Statement::startCall(bool dropPrepared, std::string_view sql) {
  // The caller must already hold the link's shared lock, as this takes none itself. sql only
  // serves to judge the read level; it is not sent from here.
  diag_ = {};
  ncols_ = 0;
  if (!alive()) {
    diag_ = notOpen();
    return false;
  }
  if (dropPrepared) {
    prepared_.clear();
    unbindColumns();
    resetParams();
  }
  // SQL_CLOSE does no harm when no cursor is open, and it keeps the prepared text and all
  // bindings. If either setting cannot be put back, the caller does not send its statement.
  SQLFreeStmt(stmt_, SQL_CLOSE);
  return restoreAutocommit() && restoreLevel(sql);
}

// A statement of a transaction that did not ask for reads in flight, and a
// read outside a transaction, read at the session's own level again. A
// transaction takes its level at its first statement, whatever that is.
bool Statement::restoreLevel(std::string_view sql) {
  if (!link_->inFlightSession || link_->inFlightWanted) return true;
  if (!link_->transactionOpen && readsNoRows(sql)) return true;
  std::lock_guard<std::mutex> switching(link_->autocommitSwitch);
  // Asked again under the mutex: another statement on the link may have set the level back while
  // this one waited.
  if (!link_->inFlightSession) return true;
  // A handle of its own, so that the prepared text and bindings of stmt_ are left alone.
  SQLHSTMT h = SQL_NULL_HSTMT;
  bool ok = false;
  if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, link_->dbc, &h))) {
    for (const std::string& undo : link_->levelUndo) {
      ok = SQL_SUCCEEDED(SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(const_cast<char*>(undo.data())),
                                       static_cast<SQLINTEGER>(undo.size())));
      if (ok) break;
      diag_ = readDiag(SQL_HANDLE_STMT, h);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, h);
  } else {
    diag_ = readDiag(SQL_HANDLE_DBC, link_->dbc);
  }
  if (ok) {
    link_->inFlightSession = false;
    return true;
  }
  if (diag_.empty()) diag_ = Diag{"HY000", 0, "The read level could not be set back"};
  return false;
}

// A statement outside a transaction runs in autocommit, as every caller
// expects; the transaction before it may have left autocommit off.
bool Statement::restoreAutocommit() {
  // A statement marked touchesNoTable_ runs with autocommit still off and leaves the debt for the
  // next one. The test is repeated under the mutex, as in restoreLevel.
  if (!link_->autocommitOwed || touchesNoTable_) return true;
  std::lock_guard<std::mutex> switching(link_->autocommitSwitch);
  if (!link_->autocommitOwed) return true;
  SQLRETURN rc =
      SQLSetConnectAttr(link_->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
  if (SQL_SUCCEEDED(rc)) {
    link_->autocommitOwed = false;
    return true;
  }
  diag_ = readDiag(SQL_HANDLE_DBC, link_->dbc);
  if (diag_.empty()) diag_ = Diag{"HY000", 0, "Autocommit could not be switched on"};
  return false;
}

void Statement::unbindColumns() {
  preparedDescribed_ = false;
  if (bound_.empty()) return;
  SQLFreeStmt(stmt_, SQL_UNBIND);
  bound_.clear();
}

void Statement::bindColumns() {
  unbindColumns();
  // Columns the driver cannot bind well (binary, long or of unknown size)
  // are read by SQLGetData; unless the driver allows that for any column,
  // only the columns before the first such one are bound.
  SQLUINTEGER ext = 0;
  // ODBC by itself allows SQLGetData only for columns after the last bound one, in rising order; a
  // driver must announce anything beyond that.
  const bool anyColumn =
      SQL_SUCCEEDED(SQLGetInfo(link_->dbc, SQL_GETDATA_EXTENSIONS, &ext, sizeof ext, nullptr)) &&
      (ext & SQL_GD_ANY_COLUMN) && (ext & SQL_GD_ANY_ORDER);
  bound_.assign(cols_.size(), BoundCol{});
  std::size_t size = 0;
  for (std::size_t i = 0; i < cols_.size(); ++i) {
    BoundCol& b = bound_[i];
    switch (cols_[i].type) {
      case SQL_TINYINT:
      case SQL_SMALLINT:
      case SQL_INTEGER:
      case SQL_BIGINT:
        b = {SQL_C_SBIGINT, 0, sizeof(long long)};
        break;
      case SQL_DECIMAL:
      case SQL_NUMERIC:
      case SQL_REAL:
      case SQL_FLOAT:
      case SQL_DOUBLE:
        b = {SQL_C_DOUBLE, 0, sizeof(double)};
        break;
      case SQL_TYPE_DATE:
      case SQL_DATE:
        b = {SQL_C_TYPE_DATE, 0, sizeof(SQL_DATE_STRUCT)};
        break;
      case SQL_BIT:  // the MariaDB driver leaves a bound BIT buffer NULL on later rows
      case SQL_BINARY:
      case SQL_VARBINARY:
      case SQL_LONGVARBINARY:
        break;
      default:
        // Room for any code page's bytes per character and the terminator.
        if (cols_[i].size > 0 && cols_[i].size <= 1024)
          b = {SQL_C_CHAR, 0, static_cast<long>(cols_[i].size * 4 + 1)};
        break;
    }
    if (!b.ctype && !anyColumn) {
      // With a number, a long text and another number, such a driver gets only the first column
      // bound; the other two are read by SQLGetData.
      for (std::size_t k = i; k < bound_.size(); ++k) bound_[k] = BoundCol{};
      break;
    }
    b.offset = size;
    // Rounded up to a multiple of 8 so that every value starts aligned: a text of size 10 needs 41
    // bytes and takes 48.
    size += (static_cast<std::size_t>(b.length) + 7) & ~std::size_t(7);
  }
  // Sized only now that all offsets are known. SQLBindCol stores addresses in both vectors, so
  // neither may grow while the columns are bound.
  buffer_.assign(size, 0);
  indicators_.assign(cols_.size(), 0);
  for (std::size_t i = 0; i < bound_.size(); ++i) {
    BoundCol& b = bound_[i];
    if (!b.ctype) continue;
    if (!SQL_SUCCEEDED(SQLBindCol(stmt_, static_cast<SQLUSMALLINT>(i + 1), b.ctype, buffer_.data() + b.offset,
                                  b.length, &indicators_[i]))) {
      // Read the way an unbound result is read.
      SQLFreeStmt(stmt_, SQL_UNBIND);
      bound_.clear();
      break;
    }
  }
  // Also set when binding failed: the description in cols_ still holds, and the empty bound_ sends
  // every column to SQLGetData.
  preparedDescribed_ = true;
}

bool Statement::describe() {
  SQLSMALLINT n = 0;
  if (fail(SQLNumResultCols(stmt_, &n))) return false;
  cols_.resize(n);
  // 0 for a statement without a result, such as an UPDATE; fetchLocked then answers End without
  // calling SQLFetch, which would be an error there.
  ncols_ = n;
  for (SQLSMALLINT i = 0; i < n; ++i) {
    SQLCHAR name[256] = {};
    SQLSMALLINT nameLen = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    if (fail(SQLDescribeCol(stmt_, static_cast<SQLUSMALLINT>(i + 1), name, sizeof name, &nameLen, &type,
                            &size, &digits, &nullable)))
      return false;
    cols_[i].name = reinterpret_cast<char*>(name);
    cols_[i].type = type;
    cols_[i].size = static_cast<unsigned long>(size);
  }
  return true;
}

long Statement::rowCount() const {
  Shared use(link_->use);
  if (!alive()) return -1;
  // -1 means not known: the link is closed, the call failed, or the driver gives no count, as many
  // do for a SELECT.
  SQLLEN n = -1;
  if (!SQL_SUCCEEDED(SQLRowCount(stmt_, &n))) return -1;
  return static_cast<long>(n);
}

void Statement::closeCursor() {
  if (!stmt_) return;
  Shared use(link_->use);
  if (alive()) SQLFreeStmt(stmt_, SQL_CLOSE);
}

bool Statement::catalogue(Catalogue kind, std::string_view table) {
  Shared use(link_->use);
  if (!startCall(true, {})) return false;
  // The column list takes a pattern: a name's "_" and "%" are escaped as the
  // driver says, or a table system1user would be read with system_user. A
  // driver without an escape lists more; the caller keeps the table's own.
  std::string name(table);
  if (kind == Catalogue::ColumnsOf) {
    char escape[8] = {};
    SQLSMALLINT len = 0;
    if (SQL_SUCCEEDED(SQLGetInfo(link_->dbc, SQL_SEARCH_PATTERN_ESCAPE, escape, sizeof escape, &len)) &&
        len > 0 && static_cast<size_t>(len) < sizeof escape) {
      name.clear();
      for (const char c : table) {
        // With "\" as the escape, "system_user" is sent as "system\_user". The escape character
        // itself is escaped too.
        if (c == '_' || c == '%' || c == escape[0]) name += escape;
        name += c;
      }
    }
  }
  SQLCHAR* text = reinterpret_cast<SQLCHAR*>(name.data());
  const SQLSMALLINT len = static_cast<SQLSMALLINT>(name.size());
  SQLRETURN rc = kind == Catalogue::Keys ? SQLPrimaryKeys(stmt_, nullptr, 0, nullptr, 0, text, len)
                                         : SQLColumns(stmt_, nullptr, 0, nullptr, 0, text, len, nullptr, 0);
  if (fail(rc)) return false;
  return describe();
}

bool Statement::columns(std::string_view table) { return catalogue(Catalogue::ColumnsOf, table); }

// The pattern goes out as it is, so "_" and "%" keep their meaning as wildcards.
bool Statement::columnsMatching(std::string_view pattern) { return catalogue(Catalogue::Columns, pattern); }

bool Statement::primaryKeys(std::string_view table) { return catalogue(Catalogue::Keys, table); }

bool Statement::tables(std::string_view catalogue) {
  Shared use(link_->use);
  if (!startCall(true, {})) return false;
  static const char kType[] = "TABLE";
  // Null sets no limit on the catalogue, whereas an empty text would ask for tables that belong to
  // none.
  SQLCHAR* cat =
      catalogue.empty() ? nullptr : reinterpret_cast<SQLCHAR*>(const_cast<char*>(catalogue.data()));
  SQLRETURN rc = SQLTables(stmt_, cat, static_cast<SQLSMALLINT>(catalogue.size()), nullptr, 0, nullptr, 0,
                           reinterpret_cast<SQLCHAR*>(const_cast<char*>(kType)), SQL_NTS);
  if (fail(rc)) return false;
  return describe();
}

// For callers that already hold the link's shared lock. Taking it twice on one thread is not
// allowed and could hang while disconnect waits, so fetchRow uses this and getLocked, not fetch
// and get.
Statement::Fetch Statement::fetchLocked() {
  if (!alive()) {
    diag_ = notOpen();
    return Fetch::Error;
  }
  if (ncols_ == 0) return Fetch::End;
  SQLRETURN rc = SQLFetch(stmt_);
  if (rc == SQL_NO_DATA) return Fetch::End;
  if (fail(rc)) return Fetch::Error;
  return Fetch::Row;
}

Statement::Fetch Statement::fetch() {
  Shared use(link_->use);
  return fetchLocked();
}

RecordValue Statement::get(int i) {
  Shared use(link_->use);
  if (!alive()) return {};
  return getLocked(i);
}

Statement::Fetch Statement::fetchRow(std::vector<RecordValue>& row) {
  Shared use(link_->use);
  Fetch f = fetchLocked();
  // Emptied whatever the outcome, so no values of the row before remain at the end or after an
  // error.
  row.clear();
  if (f != Fetch::Row) return f;
  row.reserve(static_cast<std::size_t>(ncols_));
  // Left to right, the order SQLGetData needs where the driver allows no other.
  for (int i = 0; i < ncols_; ++i) row.push_back(getLocked(i));
  return f;
}

// A bound column's value; a text is whole here (getLocked checks).
RecordValue Statement::boundValue(int i) {
  const BoundCol& b = bound_[static_cast<std::size_t>(i)];
  const SQLLEN ind = indicators_[static_cast<std::size_t>(i)];
  if (ind == SQL_NULL_DATA) return {};
  const char* p = buffer_.data() + b.offset;
  switch (b.ctype) {
    case SQL_C_SBIGINT: {
      long long v = 0;
      std::memcpy(&v, p, sizeof v);
      // A double holds whole numbers exactly up to 2^53; a larger BIGINT may come out rounded.
      return RecordValue(static_cast<double>(v));
    }
    case SQL_C_DOUBLE: {
      double v = 0;
      std::memcpy(&v, p, sizeof v);
      return RecordValue(v);
    }
    case SQL_C_TYPE_DATE: {
      SQL_DATE_STRUCT d{};
      std::memcpy(&d, p, sizeof d);
      return RecordValue(RecordDate::make(d.year, d.month, d.day));
    }
    default:
      break;
  }
  return RecordValue(std::string(p, static_cast<std::size_t>(ind)));
}

RecordValue Statement::getLocked(int i) {
  SQLUSMALLINT no = static_cast<SQLUSMALLINT>(i + 1);
  if (static_cast<std::size_t>(i) < bound_.size() && bound_[static_cast<std::size_t>(i)].ctype) {
    const BoundCol& b = bound_[static_cast<std::size_t>(i)];
    const SQLLEN n = indicators_[static_cast<std::size_t>(i)];
    // A buffer of 41 bytes holds at most 40 and the terminator, so a length of 40 is whole and one
    // of 41 or more was cut. SQL_NO_TOTAL means cut with the full length unknown.
    if (b.ctype != SQL_C_CHAR || n == SQL_NULL_DATA || (n != SQL_NO_TOTAL && n < b.length))
      return boundValue(i);
    // A text longer than its buffer (a size the driver understated): read
    // whole from the start.
  }
  SQLLEN ind = 0;
  switch (cols_[i].type) {
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT: {
      long long v = 0;
      if (!SQL_SUCCEEDED(SQLGetData(stmt_, no, SQL_C_SBIGINT, &v, 0, &ind)) || ind == SQL_NULL_DATA)
        return {};
      return RecordValue(static_cast<double>(v));
    }
    case SQL_DECIMAL:
    case SQL_NUMERIC:
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE: {
      double v = 0;
      if (!SQL_SUCCEEDED(SQLGetData(stmt_, no, SQL_C_DOUBLE, &v, 0, &ind)) || ind == SQL_NULL_DATA) return {};
      return RecordValue(v);
    }
    case SQL_BIT: {
      unsigned char v = 0;
      if (!SQL_SUCCEEDED(SQLGetData(stmt_, no, SQL_C_BIT, &v, 0, &ind)) || ind == SQL_NULL_DATA) return {};
      return RecordValue(v != 0);
    }
    case SQL_TYPE_DATE:
    case SQL_DATE: {
      SQL_DATE_STRUCT d{};
      if (!SQL_SUCCEEDED(SQLGetData(stmt_, no, SQL_C_TYPE_DATE, &d, sizeof d, &ind)) || ind == SQL_NULL_DATA)
        return {};
      return RecordValue(RecordDate::make(d.year, d.month, d.day));
    }
    default:
      break;
  }
  bool binary =
      cols_[i].type == SQL_BINARY || cols_[i].type == SQL_VARBINARY || cols_[i].type == SQL_LONGVARBINARY;
  SQLSMALLINT ctype = binary ? SQL_C_BINARY : SQL_C_CHAR;
  // The driver ends each piece of text with a terminator, which leaves 4095 bytes of data per
  // call; binary data fills all 4096.
  size_t term = binary ? 0 : 1;
  char buf[4096];
  std::string out;
  for (;;) {
    SQLRETURN rc = SQLGetData(stmt_, no, ctype, buf, sizeof buf, &ind);
    if (rc == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(rc)) {
      fail(rc);
      break;
    }
    if (ind == SQL_NULL_DATA) return {};
    // ind tells what was left before this call. A text of 5000 bytes gives 5000 first, so 4095 are
    // appended and the loop goes on; the second call gives 905, which fits and ends it.
    size_t room = sizeof buf - term;
    if (ind != SQL_NO_TOTAL && static_cast<size_t>(ind) <= room) {
      out.append(buf, static_cast<size_t>(ind));
      break;
    }
    out.append(buf, room);  // truncated: more to come
  }
  return RecordValue(std::move(out));
}

}  // namespace orv::data::odbc
