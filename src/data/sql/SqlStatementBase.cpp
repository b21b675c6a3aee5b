/*
 * Sends statements for the derived objects, judges their outcome and writes the logs. setUp has to
 * run first, because it fills in the connection, server type, log files and levels that the rest
 * reads. send then makes a cursor, logs, executes and passes the result code to checkErrorAndLog,
 * which sets the error members and may ask for one more sending over a reopened link. Rows read
 * after that are checked with readFailed. tableObject_ selects between two sets of rules for
 * calls, duplicate keys and log levels.
 */
#include "data/sql/SqlStatementBase.h"

#include "data/sql/SQL_Connection.h"
#include "data/sql/SqlCodePage.h"
#include "data/sql/SqlLogFile.h"
#include "data/sql/SqlSecrets.h"
#include "data/sql/SqlSettings.h"
#include "platform/Pub.h"

namespace orv::data {
namespace {

std::string v(bool b) { return b ? ".T." : ".F."; }
std::string v(double n) { return numberPlain(n); }
std::string v(long n) { return std::to_string(n); }
std::string v(std::uintptr_t n) { return std::to_string(n); }
const std::string kNl(kCrLf);

// Prepared statements one statement object keeps: enough for the texts a
// whole order save or load sends.
constexpr std::size_t kKeptStatements = 16;

bool isWriteKind(std::string_view k) { return k == "UPDATE" || k == "DELETE" || k == "INSERT"; }

}  // namespace

// Level 0 means "take key LOG", and a table object lifts a LOG of 0 to 1. Level -1 is applied
// after LOGCPU has been read, since it must override that key too; LOGTIME is read later and stays
// in force even then.
void SqlStatementBase::setUp(std::shared_ptr<SQL_Connection> conn, double logLevel,
                             const std::string& section) {
  SqlSettings& ini = sqlSettings();
  nLog = logLevel;
  cDriver = upper(ini.getString(section, "DRIVER"));
  nMaxRec = ini.getNumber(section, "LOGRECMAX", "10");
  lAutoReconnect = ini.getLogical(section, "AUTORECONNECT", true);
  lClobAsParam = ini.getLogical(section, "CLOB_PREPARED", false);
  if (logLevel == 0) {
    nLog = ini.getNumber(section, "LOG", "1");
    // The table object never switches the log off through the key.
    if (tableObject_ && nLog == 0) nLog = 1;
  }
  nLogCPU = ini.getNumber(section, "LOGCPU", "0");
  if (logLevel == -1) {
    nLog = 0;
    nLogCPU = 0;
  }
  // Without a connection of its own the object shares the program's. If that is missing too, log
  // names and server type keep their earlier values.
  oConnection = conn ? std::move(conn) : pub().oSQLConnection;
  if (oConnection) {
    cLogFile = oConnection->cLogFile;
    cServerType = oConnection->cServerType;
    cTimeLogFile = oConnection->cTimeLogFile;
  }
  nTimeLog = ini.getNumber(section, "LOGTIME", "0");
  nError = 0;
  cError.clear();
  nLang = 0;
}

std::optional<bool> SqlStatementBase::setLogLevel(double nLevel) {
  if (nLevel == nLog) return std::nullopt;
  nLog = nLevel;
  return true;
}

std::string SqlStatementBase::connectionLine() const {
  const SQL_Connection* c = oConnection.get();
  return kNl + sqlStamp() + "  Connection " + (c ? c->cType : std::string()) + ": " +
         v(c && c->isconnected()) + " " + ", Handle : " + v(c ? c->Handle() : std::uintptr_t(0)) + " " +
         ", Conn ThreadID : " + v(c ? c->ThreadID() : 0L) + ", ThreadID :  " + v(currentThreadId()) + kNl;
}

std::string SqlStatementBase::shownStatement(const SqlBound& stmt, long maxRows) const {
  // Markers, not literals: the values follow on a line of their own, secret
  // ones masked, so that no secret reaches a log whatever the level.
  std::string text = maxRows != 0 ? CREATEMAXSELECT(stmt.text(), maxRows, cServerType) : stmt.text();
  if (stmt.params().empty()) return text;
  return text + kNl + "Values: " + stmt.loggedValues(cServerType);
}

RecordRows SqlStatementBase::maskedRows(const RecordRows& rows, const std::vector<std::string>& columns) {
  std::vector<bool> secret(columns.size());
  bool any = false;
  // The flag is stored for each column, while any merely spares the walk over the rows when no
  // column is secret.
  for (size_t i = 0; i < columns.size(); ++i) any |= (secret[i] = isSecretColumn(columns[i]));
  // A negative LOGRECMAX counts as 0 rows; with 10 and a result of 3 rows, 3 are copied. Masking
  // works on this copy, so the caller's rows keep their values.
  size_t n = static_cast<size_t>(std::max(0.0, nMaxRec));
  RecordRows out(rows.begin(), rows.begin() + static_cast<long>(std::min(n, rows.size())));
  if (any)
    for (RecordRow& row : out)
      for (size_t i = 0; i < row.size() && i < secret.size(); ++i)
        if (secret[i]) row[i] = RecordValue(std::string(kMasked));
  return out;
}

void SqlStatementBase::logLine(std::string_view caption, std::string_view rest) {
  appendSqlLog(cLogFile, sqlStamp() + std::string(caption) + std::string(rest) + kNl);
}

// Two levels act here: the connection's nLog decides on the connection lines, this object's nLog
// on the statement text. connectionLine starts with a line break, so the statement brings its own
// only when no connection line was written.
void SqlStatementBase::logStatement(std::string_view cCaption, const ShownText& cStmt) {
  bool wroteConnection = false;
  if (oConnection && oConnection->nLog > 0) {
    std::string s = connectionLine();
    wroteConnection = true;
    if (oConnection->nLog > 1) {
      s += sqlStamp() + "  InTransaction : " + v(oConnection->inTransaction()) +
           ", Autocommit : " + valueText(oConnection->GetAttribute(102));
      if (serverForms(cServerType).logsPoolAttributes)
        s += ", Pool : " + valueText(oConnection->GetAttribute(201)) +
             ", Dead : " + valueText(oConnection->GetAttribute(1209));
      s += kNl;
    }
    appendSqlLog(cLogFile, s);
  }
  if (nLog > 1)
    appendSqlLog(cLogFile, (wroteConnection ? std::string() : kNl) + sqlStamp() + "  Statement " +
                               std::string(cCaption) + kNl + cStmt.text() + kNl);
  // Taken last, so that writing the log lines above does not count as statement time.
  if (nLogCPU > 0 || nTimeLog > 0 || nTimeLog == -1) nStart = sqlNow().seconds();
}

SqlStatementBase::Sent SqlStatementBase::send(std::string_view caption, std::string_view kind,
                                              const ShownText& shown, bool lRetry,
                                              const std::function<std::unique_ptr<SqlCursor>()>& make,
                                              const std::function<long(SqlCursor&)>& execute) {
  Sent sent;
  // At most two passes: the second runs with retried true, which forbids another resend. The
  // cursor is made anew in each, because checkErrorAndLog releases the old one before it
  // reconnects.
  for (bool retried = lRetry;; retried = true) {
    sent.cursor = make();
    logStatement(caption, shown);
    long r = execute(*sent.cursor);
    bool resend = false;
    sent.ok = checkErrorAndLog(r, kind, shown, sent.cursor, retried, resend);
    if (!resend) return sent;
  }
}

bool SqlStatementBase::mayReopen(const SQL_Connection* conn, bool lost) const {
  return lost && lAutoReconnect && conn && !conn->inTransaction();
}

long SqlStatementBase::dupOrLost() const { return isDuplicateKey(cServerType, lastNative_) ? -2 : -10; }

// The meaning of nResult depends on cKind. The return value is the verdict; nError alone is not,
// since an UPDATE that hits no row returns true with nError -1. When lResend comes back true,
// oStmt is empty and the false returned is not yet final.
bool SqlStatementBase::checkErrorAndLog(long nResult, std::string_view cKind, const ShownText& cStmt,
                                        std::unique_ptr<SqlCursor>& oStmt, bool lRetry, bool& lResend) {
  lResend = false;
  bool result = true;
  nError = 0;
  cError.clear();
  nLang = 0;
  // The local clock is read only for the time logs: most statements keep none.
  const bool timed = nTimeLog > 0 || nTimeLog == -1 || nLogCPU > 0;
  const double elapsed = timed ? sqlNow().seconds() - nStart.value_or(0) : 0;
  const std::string_view kind = cKind;

  // LOGTIME is a threshold in seconds, and -1 logs any duration: with 2, a statement of 2.5 s is
  // written and one of 1.9 s is not.
  if ((nTimeLog > 0 && !(nTimeLog > elapsed)) || nTimeLog == -1)
    appendSqlLog(cTimeLogFile, connectionLine() + sqlStamp() + "  Statement " + std::string(kind) + kNl +
                                   cStmt.text() + kNl + sqlStamp() + "  Elapsed time: " + v(elapsed) + kNl);
  if (nLog > 3) {
    if (kind == "FETCH")
      logLine("  Success ",
              v(nResult) + " - EOF " + v(!oStmt || oStmt->eof()) + " " + v(oStmt ? oStmt->recCount() : 0L));
    else
      logLine("  Success ", v(nResult));
  }
  if (nLogCPU > 0) logLine("  Elapsed time: ", v(elapsed));

  bool failure = false;
  // Has to stand before the failure test below, which would take an INSERT with -1 as failed.
  if (nResult == -1 && isWriteKind(kind)) return true;
  const bool byExec = serverForms(cServerType).callByExec;
  // For the statement object a CALL succeeds with exactly one code, -1 where the server calls by
  // exec and 0 elsewhere; any other code ends in the failure test below.
  if (!tableObject_ && kind == "CALL" && nResult == 0 && !byExec) return true;
  if (!tableObject_ && kind == "CALL" && nResult == -1 && byExec) return true;
  // An INSERT that adds no row is a failure, while an UPDATE or DELETE with 0 goes on to the "No
  // record found" branch.
  if (((kind == "INSERT" || kind == "PROCEDURE") && nResult <= 0) || nResult == -2 ||
      (!tableObject_ && kind == "CALL"))
    failure = true;

  if (!failure) {
    // An empty fetch is a normal answer: it returns false with nError -1, but writes no error
    // block and leaves cErrorText alone.
    if (kind == "FETCH" && (!oStmt || oStmt->eof())) {
      nError = -1;
      nLang = 0;
      cError = "No record found";
      if (nLog > 2) logLine("  No record found");
      return false;
    }
    if (nResult == 0) {
      nError = -1;
      nLang = 0;
      cError = "No record found";
      if (nLog > 2) logLine("  No record found");
      result = false;
      if (kind == "EXECUTE") lUpdate = false;
      if (kind == "DELETE" || kind == "UPDATE") result = true;
      return result;
    }
    return true;
  }

  // Failure.
  odbc::Diag d = oStmt ? oStmt->diag() : odbc::Diag{"08003", 0, "Connection not open"};
  // A table object drops the text of an earlier failure even when the driver now reports nothing;
  // a statement object keeps it in that case.
  if (tableObject_) cErrorText.clear();
  if (!d.empty()) cErrorText = d.text();
  lastNative_ = d.nativeCode;
  bool lost = oStmt ? oStmt->lost() : true;
  // The duplicate test comes first, so a table object's write gets -2 for it. A lost link or a
  // missing native code gives -10, and otherwise the driver's own code is passed on.
  if (tableObject_ && isWriteKind(kind) && isDuplicateKey(cServerType, d.nativeCode))
    nError = -2;
  else if (lost || d.nativeCode == 0)
    nError = -10;
  else
    nError = d.nativeCode;
  nLang = 0;
  cError = d.message;

  // Only a connection that is really gone is opened again and the statement
  // sent once more; a statement that failed for its own reasons may have
  // done its work and is never repeated.
  bool retry = !lRetry && mayReopen(oConnection.get(), lost);
  // A final failure is logged at any level; one about to be repeated only above level 2, as the
  // second sending may still succeed.
  if (!retry || nLog > 2) writeErrorBlock(cStmt.text());
  if (retry) {
    // The cursor goes before the link is reopened, because its statement belongs to the old
    // session. Whether reconnect worked shows at the second sending.
    releaseCursor(oStmt);
    if (nLog > 2) logLine("  Reconnect and Recall Statement! ");
    oConnection->reconnect();
    lResend = true;
    return false;
  }
  return false;
}

// Prints nError and cError as they stand, so both must be set before the call.
void SqlStatementBase::writeErrorBlock(std::string_view cStmt) {
  const std::string tail = tableObject_ ? "" : " ";
  std::string s = sqlStamp() + "  ERROR " + v(nError) + tail + kNl;
  s += sqlStamp() + "  STMT: " + std::string(cStmt) + tail + kNl;
  s += sqlStamp() + "  - Text : " + cError + kNl;
  const SQL_Connection* c = oConnection.get();
  s += sqlStamp() + "  - Connection " + (c ? c->cType : std::string()) + ": " + v(c && c->isconnected()) +
       " " + v(c ? c->Handle() : std::uintptr_t(0)) + " " + v(c ? c->ThreadID() : 0L) + " " +
       v(currentThreadId()) + kNl;
  s += sqlStamp() + (tableObject_ ? "  - InTransaction : " : "  - inTransaction : ") +
       v(c && c->inTransaction()) + ", Autocommit : " + (c ? valueText(c->GetAttribute(102)) : "NIL");
  if (serverForms(cServerType).logsPoolAttributes)
    s += ", Pool : " + (c ? valueText(c->GetAttribute(201)) : "NIL") +
         ", Dead : " + (c ? valueText(c->GetAttribute(1209)) : "NIL");
  s += kNl;
  appendSqlLog(cLogFile, s);
}

// Meant for after the rows have been read, when execute has already been judged. It sets the same
// error members as a failed sending, but never reconnects, and lastNative_ is kept for dupOrLost.
bool SqlStatementBase::readFailed(const ShownText& cStmt, const SqlCursor& cursor) {
  const odbc::Diag& d = cursor.diag();
  if (d.empty()) return false;
  // The result broke off while its rows were read: no partial result.
  cErrorText = d.text();
  lastNative_ = d.nativeCode;
  nError = (cursor.lost() || d.nativeCode == 0) ? -10 : d.nativeCode;
  nLang = 0;
  cError = d.message;
  writeErrorBlock(cStmt.text());
  return true;
}

std::unique_ptr<SqlCursor> SqlStatementBase::makeCursor(const std::string& stmt, bool keepRows) {
  auto c = std::make_unique<SqlCursor>(oConnection, stmt, keepRows);
  // The callback holds this, so the cursor must not outlive the statement object.
  c->onError = [this](const std::string& text) { cErrorText = text; };
  return c;
}

// Looks the handle up by the exact statement text. Two cursors with the same text share one
// handle, so finish with the first before making the second. When not connected, the cursor is
// made without a handle.
std::unique_ptr<SqlCursor> SqlStatementBase::makeCachedCursor(const std::string& stmt) {
  std::shared_ptr<odbc::Statement> st;
  for (auto it = cache_.begin(); it != cache_.end(); ++it) {
    if (it->sql != stmt) continue;
    if (it->st->valid())
      st = it->st;
    else
      cache_.erase(it);
    // Needed after erase, which leaves the iterator invalid; a text is stored only once, so there
    // is nothing more to find.
    break;
  }
  if (!st && oConnection && oConnection->isconnected()) {
    st = std::make_shared<odbc::Statement>(*oConnection);
    if (st->valid()) {
      // The handle kept longest makes room, however often it is used: the 17th text pushes out the
      // first. A cursor still working with that handle keeps it alive through its shared pointer.
      if (cache_.size() >= kKeptStatements) cache_.erase(cache_.begin());
      cache_.push_back({stmt, st});
    }
  }
  auto c = std::make_unique<SqlCursor>(oConnection, stmt, false, st);
  c->onError = [this](const std::string& text) { cErrorText = text; };
  return c;
}

void SqlStatementBase::releaseCursor(std::unique_ptr<SqlCursor>& cursor) { cursor.reset(); }

void SqlStatementBase::forgetCached(const std::string& stmt) {
  std::erase_if(cache_, [&](const Cached& c) { return c.sql == stmt; });
}

std::vector<RecordValue> SqlStatementBase::sqlParams(const std::vector<RecordValue>& values) {
  std::vector<RecordValue> out;
  out.reserve(values.size());
  // Order and number of values stay the same, as they must match the statement's markers; numbers,
  // dates and NIL pass unchanged.
  for (const RecordValue& v : values) out.push_back(v.isText() ? RecordValue(oemToSql(v.text())) : v);
  return out;
}

void SqlStatementBase::convertText(RecordValue& value) {
  if (!value.isText()) return;
  std::string& s = value.textRef();
  sqlToOemInPlace(s);
  // "AB  " has its last non-blank at 1 and is cut to 2 characters; a text of blanks alone finds
  // none and becomes empty.
  size_t e = s.find_last_not_of(' ');
  s.resize(e == std::string::npos ? 0 : e + 1);
}

}  // namespace orv::data
