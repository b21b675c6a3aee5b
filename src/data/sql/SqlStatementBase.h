#pragma once
// What the statement object and the table object share: the settings taken
// over from the connection section, the error members, the statement log and
// the judgement of a statement's outcome with reconnect and resend.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/RecordValue.h"
#include "data/sql/SqlBound.h"
#include "data/sql/SqlCursor.h"
#include "data/sql/SqlDialect.h"

namespace orv::data {

class SQL_Connection;

// A statement as the logs show it, made only when a log or an error asks
// for it: most statements run with logging off and succeed.
class ShownText {
 public:
  explicit ShownText(std::function<std::string()> make) : make_(std::move(make)) {}
  const std::string& text() const {
    if (!text_) text_ = make_();
    return *text_;
  }

 private:
  std::function<std::string()> make_;
  mutable std::optional<std::string> text_;
};

class SqlStatementBase {
 public:
  virtual ~SqlStatementBase() = default;

  // nullopt (no value) when the level is already set, true otherwise.
  std::optional<bool> setLogLevel(double nLevel);
  void logStatement(std::string_view cCaption, const ShownText& cStmt);
  // Judges the result of execute(). Sets lResend (and releases oStmt) when the
  // connection was lost and has been opened again: the caller then sends the
  // statement once more with lRetry true.
  bool checkErrorAndLog(long nResult, std::string_view cKind, const ShownText& cStmt,
                        std::unique_ptr<SqlCursor>& oStmt, bool lRetry, bool& lResend);

  std::shared_ptr<SQL_Connection> oConnection;
  long nError = 0;
  long nLang = 0;
  std::string cError;
  std::string cErrorText;  // the driver's message of the last failure
  double nLog = 0;
  double nLogCPU = 0;
  std::string cLogFile;
  double nMaxRec = 10;
  std::optional<double> nStart;
  double nTimeLog = 0;
  std::string cTimeLogFile;
  std::string cDriver;
  SqlServerType cServerType;
  bool lAutoReconnect = true;
  bool lClobAsParam = false;
  std::optional<bool> lUpdate;

 protected:
  explicit SqlStatementBase(bool tableObject) : tableObject_(tableObject) {}
  // Takes over the connection and the keys of the section; logLevel as given
  // to the creator (0: key LOG, -1: off).
  void setUp(std::shared_ptr<SQL_Connection> conn, double logLevel, const std::string& section);

  // One statement sent and judged: the cursor is made, the statement logged
  // and executed (execute gives the result code), the outcome checked and
  // logged. A connection found lost outside a transaction is opened again
  // and the statement sent once more (not when lRetry). The cursor of the
  // last sending is returned with ok.
  struct Sent {
    bool ok = false;
    std::unique_ptr<SqlCursor> cursor;
  };
  Sent send(std::string_view caption, std::string_view kind, const ShownText& shown, bool lRetry,
            const std::function<std::unique_ptr<SqlCursor>()>& make,
            const std::function<long(SqlCursor&)>& execute);

  // A select or statement object on the connection whose failure text lands
  // in cErrorText.
  std::unique_ptr<SqlCursor> makeCursor(const std::string& stmt, bool keepRows = false);
  // The same, reusing the prepared handle of an earlier call with the same
  // text (the table object's own statements).
  std::unique_ptr<SqlCursor> makeCachedCursor(const std::string& stmt);
  void releaseCursor(std::unique_ptr<SqlCursor>& cursor);
  // The kept handle of the statement is prepared anew at its next sending.
  void forgetCached(const std::string& stmt);

  // Text of a value as read: ANSI to OEM, trailing blanks cut. Nothing else
  // is changed: values are bound, so there is no escape to undo.
  static void convertText(RecordValue& v);
  // Values for binding: text converted from OEM to ANSI.
  static std::vector<RecordValue> sqlParams(const std::vector<RecordValue>& values);
  // A statement as the logs show it, with a row limit when maxRows is not 0.
  std::string shownStatement(const SqlBound& stmt, long maxRows = 0) const;
  // The first nMaxRec rows of a result for the log, values of secret columns masked.
  RecordRows maskedRows(const RecordRows& rows, const std::vector<std::string>& columns);
  void logLine(std::string_view caption, std::string_view rest = {});
  std::string connectionLine() const;
  // The one rule for opening a connection again after a failure: only a
  // link that is really gone, only when AUTORECONNECT allows it, never inside
  // a transaction (a statement that failed for its own reasons may have done
  // its work and is never repeated).
  bool mayReopen(const SQL_Connection* conn, bool lost) const;
  // -2 when the last failure was a duplicate key of this server, else -10.
  long dupOrLost() const;
  void writeErrorBlock(std::string_view cStmt);
  // After reading a result: true (error members set, error logged) when the
  // reading failed.
  bool readFailed(const ShownText& cStmt, const SqlCursor& cursor);
  long lastNative_ = 0;

 private:
  bool tableObject_;
  struct Cached {
    std::string sql;
    std::shared_ptr<odbc::Statement> st;
  };
  std::vector<Cached> cache_;
};

}  // namespace orv::data
