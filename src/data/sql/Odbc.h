#pragma once
// The one thin layer over unixODBC's C API. Only the narrow (ANSI) calls are
// used: the wide calls of the MariaDB driver corrupt texts with characters
// such as "Ø". Texts crossing this layer are in the ANSI code page; callers
// convert. No other file includes the ODBC headers.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "data/RecordValue.h"

namespace orv::data::odbc {

// One failure as the driver manager or driver reports it.
struct Diag {
  std::string sqlState;  // five characters, "" when none
  long nativeCode = 0;   // the server's own error number, 0 when none
  std::string message;   // every diagnostic record, joined

  bool empty() const { return sqlState.empty() && message.empty(); }
  // "SQLState: 23000,  ErrorCode:1062 <message>"
  std::string text() const;
};

// Whether a failure means that the connection is gone: SQLSTATE class 08,
// the lost-connection codes of MySQL/MariaDB (2006, 2013, 2055; 5013 to 5015
// of MariaDB's client library when a killed session breaks a read or a write)
// and Oracle (3113, 3114), or our own "not open".
bool connectionLost(const Diag& d);

// The handle of one open connection. Statements keep it so that they know
// their handle died with it when the connection was opened anew. The
// program-wide connection is shared by threads: every call on a handle of
// the link holds `use` shared, closing the link holds it exclusively, so a
// reconnect in one thread never frees a handle under a call of another.
struct Link {
  void* dbc = nullptr;
  std::atomic<bool> alive{false};
  std::shared_mutex use;
  // Autocommit was left off after a transaction ended: the next transaction
  // takes it as it is, the next statement outside one switches it on first.
  std::atomic<bool> autocommitOwed{false};
  std::mutex autocommitSwitch;  // a begin and a switch back never cross
  // The session reads what other transactions hold uncommitted (set for a
  // new order's number search and kept for the next one, where the server
  // keeps a session's level): the first statement of a transaction that did
  // not ask for it, and a statement outside one that reads rows, set the
  // session's level back first (levelUndo). A write outside a transaction
  // reads no other's rows at any level, so it leaves the level for the next
  // save.
  std::atomic<bool> inFlightSession{false};
  std::atomic<bool> inFlightWanted{false};
  std::atomic<bool> transactionOpen{false};
  std::vector<std::string> levelUndo;  // the first the server takes
};

class Connection {
 public:
  Connection();
  virtual ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // SQLDriverConnect with the connection string; any open connection is
  // closed first. The driver completes missing data in a dialog of its own
  // (SQL_DRIVER_COMPLETE) only when prompt is true and it is given the window
  // that owns the dialog: with none, ODBC answers a request to complete with
  // IM008 "Dialog failed" in place of the server's reason, so it is never
  // asked (SQL_DRIVER_NOPROMPT).
  bool driverConnect(const std::string& connStr, bool prompt = false, void* dialogOwner = nullptr);
  void disconnect();
  bool connected() const;
  // The SQLHDBC as a number (0 when none), for the logs.
  std::uintptr_t handleValue() const;

  bool setAutocommit(bool on);
  bool endTran(bool commit);
  // Manual commit for a transaction: off now, unless it was left off by the
  // last transaction (no call to the server then). alreadyOff tells which.
  bool beginManualCommit(bool& alreadyOff);
  // After the transaction's end: autocommit stays off until a statement
  // outside a transaction needs it, so back-to-back transactions cost no
  // switching.
  void deferAutocommit();
  // Autocommit was left off by the last transaction: a begin now costs no
  // call, a statement outside a transaction the switch back.
  bool autocommitLeftOff() const;
  // The session's level reads in flight (undo: the statement that sets it
  // back); wanted: by the open transaction, false once it ended.
  bool inFlightSession() const;
  void noteInFlightSession(std::vector<std::string> undo);
  void wantInFlight(bool wanted);
  // A transaction is open on the link from its begin to its end.
  void noteTransactionOpen(bool open);
  // SQLGetConnectAttr of an integer attribute; false when the driver refuses.
  bool getAttribute(long attr, long& value) const;
  std::string infoText(unsigned short infoType) const;
  long infoNumber(unsigned short infoType, bool shortValue) const;

  // The last failure of driverConnect, setAutocommit, endTran.
  Diag connectDiag() const;

  std::shared_ptr<Link> link() const;

 private:
  void setDiag(Diag d);

  mutable std::mutex linkMutex_;  // guards the pointer link_, not the handle
  std::shared_ptr<Link> link_;
  mutable std::mutex diagMutex_;
  Diag diag_;
};

// One statement handle on a connection.
class Statement {
 public:
  explicit Statement(const Connection& conn);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // True while the statement has a handle on a live connection.
  bool valid() const;
  std::uintptr_t handleValue() const;

  bool prepare(std::string_view sql);
  // Binds the values to the "?" markers in order and runs the prepared
  // statement. Text values are passed as they are (ANSI).
  bool execute(const std::vector<RecordValue>& params);
  bool execDirect(std::string_view sql);
  long rowCount() const;  // -1 when the driver gives none
  void closeCursor();

  // Catalogue functions; the table alone, catalogue and schema not given.
  // columns: of the table of that exact name; columnsMatching: of the
  // tables a search pattern ("%", "ord_%") names.
  bool columns(std::string_view table);
  bool columnsMatching(std::string_view pattern);
  bool primaryKeys(std::string_view table);
  // The tables of a catalogue (a database; "" all the driver lists); the
  // name is column 2 (0-based).
  bool tables(std::string_view catalogue);

  int columnCount() const { return ncols_; }
  const std::string& columnName(int i) const { return cols_[i].name; }  // 0-based
  short columnType(int i) const { return cols_[i].type; }

  enum class Fetch { Row, End, Error };
  Fetch fetch();
  // The value of column i (0-based) of the current row, by the column's type.
  // Each column is read once per row, in any order.
  RecordValue get(int i);
  // The next row's values into row (replaced), in one call.
  Fetch fetchRow(std::vector<RecordValue>& row);

  const Diag& diag() const { return diag_; }

  // The statement touches no table (a named lock, the server's clock): it
  // runs as the session is, so autocommit left off by the last transaction
  // is not switched on for it (two calls a new order's save less).
  void touchesNoTable() { touchesNoTable_ = true; }

 private:
  struct Col {
    std::string name;
    short type = 0;
    unsigned long size = 0;  // the column size the driver reports
  };
  // A result column bound to a buffer that each fetch fills.
  struct BoundCol {
    short ctype = 0;  // 0: not bound, read by SQLGetData
    std::size_t offset = 0;
    long length = 0;
  };
  // One marker's binding and its buffers, kept across executions: a new
  // value of the same type is copied in, the binding is renewed only when
  // the type changes or a text outgrows its buffer.
  struct Param {
    short ctype = 0;  // 0: not bound
    short sqlType = 0;
    std::unique_ptr<char[]> text;
    std::size_t capacity = 0;
    long long i64 = 0;
    double dbl = 0;
    unsigned char bit = 0;
    short date[3] = {};  // SQL_DATE_STRUCT: year, month, day
    long ind = 0;
  };
  // The private steps run with link_->use held shared by the public call.
  bool fail(short rc);
  // sql: the statement the call runs, empty for a catalogue function.
  bool startCall(bool dropPrepared, std::string_view sql);
  bool describe();
  // Binds the columns of the prepared statement's result once; later
  // executions reuse the description and the buffers.
  void bindColumns();
  void unbindColumns();
  bool restoreAutocommit();
  bool restoreLevel(std::string_view sql);
  bool bindParam(std::size_t i, const RecordValue& v);
  void resetParams();
  bool alive() const { return stmt_ && link_->alive; }
  Fetch fetchLocked();
  RecordValue getLocked(int i);
  RecordValue boundValue(int i);
  enum class Catalogue { ColumnsOf, Columns, Keys };
  bool catalogue(Catalogue kind, std::string_view table);

  std::shared_ptr<Link> link_;
  void* stmt_ = nullptr;
  std::vector<Col> cols_;
  int ncols_ = 0;  // columns of the current result (cols_ may hold a kept description)
  std::vector<Param> params_;
  std::string prepared_;
  // cols_ describes the prepared statement's result and its columns are bound,
  // kept while prepared_ stays (only for a SELECT, whose result shape is fixed).
  bool preparedDescribed_ = false;
  bool touchesNoTable_ = false;
  std::vector<BoundCol> bound_;
  std::vector<char> buffer_;
  std::vector<long> indicators_;
  Diag diag_;
};

}  // namespace orv::data::odbc
