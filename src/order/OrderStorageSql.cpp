// The order storage over the SQL order tables: the calls of sql/ behind the
// storage interface.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>
#include <random>
#include <thread>

#include "config/Edition.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "data/RecordValue.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlBound.h"
#include "data/sql/SqlCursor.h"
#include "data/sql/SqlDialect.h"
#include "data/sql/SqlNamedLock.h"
#include "data/sql/SqlTransaction.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/OrderStorage.h"
#include "order/OrderTextFields.h"
#include "order/Order_Header.h"
#include "order/sql/OrderSqlText.h"
#include "order/sql/OrderSqlWidths.h"
#include "platform/Clock.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/Value.h"
#include "tables/SqlTableLayout.h"
#include "tables/TableControlFile.h"
#include "tables/TableSchema.h"
#include "util/sql/OrderNumber.h"

namespace orv::order {

using platform::Value;

namespace {

// The header column REMARK holds the remark, the internal remark and the
// remark key, as the write composes it.
std::string remarkColumn(const Order_Header& o) {
  std::string column = o.cRemark;
  if (!o.cRemarkInt.empty()) column += "#REMARKINT#" + o.cRemarkInt;
  if (!o.cRemarkKey.empty()) column += "#REMARKKEY#" + o.cRemarkKey;
  return column;
}

// The value of a header field as the copy holds it; nothing for a field
// this storage does not change from a copy.
std::optional<Value> fieldValue(const Order_Header& o, const std::string& field) {
  if (field == "REMARK") return Value(remarkColumn(o));
  if (field == "RECSTAT") return Value(o.cRecStat);
  if (field == "PROCFLAG") return Value(o.cProcFlag);
  return std::nullopt;
}

// A column name the list asks for goes into the statement text: letters,
// digits and underscores only.
bool plainColumn(const std::string& name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (const char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// An order number as the DBF header holds it (right-aligned in ten), where
// it fits: the SQL column is twenty wide, which the list would cut.
std::string listNumber(const std::string& stored) {
  const std::string number = platform::allTrim(stored);
  return number.size() <= 10 ? platform::padL(number, 10) : number;
}

// An order number as the column hands it: a column made numeric by another
// hand gives a number, which every reader takes as the text it stands for.
std::string keyText(const data::RecordValue& stored) {
  return stored.isNumber() ? data::numberPlain(stored.number()) : stored.text();
}

// The column a server's "... for column 'x' ..." names, with the order
// tables of the control file that have it: the user is told where the value
// went, which the server's words leave out.
RefusalCause columnRefused(const std::string& serverWords) {
  RefusalCause cause;
  const auto open = serverWords.find('\'');
  const auto close = open == std::string::npos ? open : serverWords.find('\'', open + 1);
  if (close == std::string::npos) return cause;
  const std::string column = serverWords.substr(open + 1, close - open - 1);
  for (const tables::TableEntry& t : tables::schemaTables()) {
    const std::string name = platform::lower(t.name);
    if (name.rfind("order_", 0) != 0 || name == "order_status") continue;
    for (const tables::FieldList& c : t.columns)
      if (platform::equalsNoCase(tables::field(c, 2), column)) {
        // Named as the control file spells it.
        cause.value = tables::field(c, 2);
        cause.file += (cause.file.empty() ? "" : ", ") + name;
      }
  }
  if (!cause.file.empty()) cause.kind = RefusalCause::Kind::ColumnRefused;
  return cause;
}

// The server's own words, after the driver's marks ("[driver][server]...").
std::string serverReason(const std::string& words) {
  const auto mark = words.rfind(']');
  return platform::allTrim(mark == std::string::npos ? words : words.substr(mark + 1));
}

bool isOrderTable(const std::string& name) {
  return name.rfind("order_", 0) == 0 || name.rfind("archive_order_", 0) == 0 ||
         name.rfind("temp_order_", 0) == 0;
}

// A rule of a table the program did not make refused the order's values:
// the table and the column or rule as the server's words name them (or, for
// a column, the order tables that have it), with the server's reason.
RefusalCause tableRule(const std::string& serverWords, const std::shared_ptr<data::SQL_Connection>& conn) {
  const std::string reason = serverReason(serverWords);
  // The names the words quote: 'x', `x`, `db`.`x`.
  std::vector<std::string> quoted;
  for (std::size_t at = 0; at < reason.size(); ++at) {
    const char q = reason[at];
    if (q != '\'' && q != '`') continue;
    const auto close = reason.find(q, at + 1);
    if (close == std::string::npos) break;
    quoted.push_back(reason.substr(at + 1, close - at - 1));
    at = close;
  }
  std::string tables, column;
  for (const std::string& name : quoted) {
    const std::string lower = platform::lower(name);
    if (isOrderTable(lower))
      tables += (tables.empty() ? "" : ", ") + lower;
    else if (column.empty())
      column = name;
  }
  // A column the words name alone: the order table that has it, where the
  // server names no table.
  if (tables.empty() && !column.empty()) tables = columnRefused("'" + column + "'").file;
  // A shop's own column: the order tables the database gives it.
  if (tables.empty() && !column.empty() && conn && conn->cServerType.kind() == data::SqlServer::Mysql) {
    data::SqlCursor c(
        conn,
        "SELECT LOWER(TABLE_NAME) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
        "AND COLUMN_NAME = ? ORDER BY TABLE_NAME");
    if (c.execute({data::RecordValue(column)}) == 1)
      for (; !c.eof(); c.skip(1))
        if (!c.row().empty() && c.row()[0].isText() && isOrderTable(platform::allTrim(c.row()[0].text())))
          tables += (tables.empty() ? "" : ", ") + platform::allTrim(c.row()[0].text());
  }
  RefusalCause cause;
  cause.kind = RefusalCause::Kind::TableRule;
  if (tables.empty())
    cause.value = config::text(99013, {reason});
  else if (column.empty())
    cause.value = config::text(99012, {tables, reason});
  else
    cause.value = config::text(99011, {tables, column, reason});
  return cause;
}

// The names a server's words quote as 'x', and as `x`.
std::vector<std::string> quotedNames(const std::string& words, char quote) {
  std::vector<std::string> out;
  for (auto at = words.find(quote); at != std::string::npos; at = words.find(quote, at + 1)) {
    const auto close = words.find(quote, at + 1);
    if (close == std::string::npos) break;
    out.push_back(words.substr(at + 1, close - at - 1));
    at = close;
  }
  return out;
}

// The order tables of the database, by a question bound to one name.
std::string orderTablesWhere(const std::shared_ptr<data::SQL_Connection>& conn, const std::string& sql,
                             const std::string& name) {
  std::string tables;
  if (!conn || conn->cServerType.kind() != data::SqlServer::Mysql) return tables;
  data::SqlCursor c(conn, sql);
  if (c.execute({data::RecordValue(name)}) != 1) return tables;
  for (; !c.eof(); c.skip(1))
    if (!c.row().empty() && c.row()[0].isText() && isOrderTable(platform::allTrim(c.row()[0].text())))
      tables += (tables.empty() ? "" : ", ") + platform::allTrim(c.row()[0].text());
  return tables;
}

RefusalCause inWords(std::string words) {
  RefusalCause cause;
  cause.kind = RefusalCause::Kind::TableRule;
  cause.value = std::move(words);
  return cause;
}

// A value the server kept changed (rounded, cut, converted): the table the
// write named, the column its note names, the note.
RefusalCause valueChanged(const std::string& serverWords) {
  const std::string reason = serverReason(serverWords);
  const std::vector<std::string> columns = quotedNames(reason, '\'');
  const std::vector<std::string> tables = quotedNames(reason, '`');
  return inWords(config::text(99311, {tables.empty() ? std::string("?") : platform::lower(tables.back()),
                                      columns.empty() ? std::string("?") : columns.front(), reason}));
}

// A column the table no longer has: the order tables the control file gives
// it that the database holds without it.
RefusalCause columnGone(const std::string& serverWords, const std::shared_ptr<data::SQL_Connection>& conn) {
  const std::string reason = serverReason(serverWords);
  const std::vector<std::string> names = quotedNames(reason, '\'');
  const std::string column = names.empty() ? std::string() : names.front();
  const std::vector<std::string> named = quotedNames(reason, '`');
  std::string gone = named.empty() ? std::string() : platform::lower(named.back());
  if (gone.empty()) {
    for (const tables::TableEntry& t : tables::schemaTables()) {
      const std::string name = platform::lower(t.name);
      if (name.rfind("order_", 0) != 0) continue;
      const bool listed = std::any_of(t.columns.begin(), t.columns.end(), [&](const tables::FieldList& c) {
        return platform::equalsNoCase(tables::field(c, 2), column);
      });
      if (!listed || !conn) continue;
      data::SqlCursor c(conn,
                        "SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                        "LOWER(TABLE_NAME) = ? AND COLUMN_NAME = ?");
      if (c.execute({data::RecordValue(name), data::RecordValue(column)}) == 1 && !c.eof() &&
          !c.row().empty() && c.row()[0].number() == 0)
        gone += (gone.empty() ? "" : ", ") + name;
    }
  }
  if (gone.empty()) gone = "?";
  return inWords(config::text(99312, {gone, column, reason}));
}

// A table whose definition changed under the save's reads, the save done
// once more and refused again: the table the statement was on.
RefusalCause changedUnderSave(const Order_Header& o) {
  std::string table = "?";
  for (const auto* t : {&o.oOrder_Header, &o.oOrder_Properties, &o.oOrder_Component, &o.oOrder_Shape,
                        &o.oOrder_Individual, &o.oOrder_Import})
    if (*t && (*t)->nError == o.nError) {
      table = platform::lower((*t)->cTable);
      break;
    }
  return inWords(config::text(99547, {table, serverReason(o.cError)}));
}

// A unique key of another hand refused the order's row: the key, its table, the values.
RefusalCause duplicateRefused(const std::string& serverWords,
                              const std::shared_ptr<data::SQL_Connection>& conn) {
  const std::string reason = serverReason(serverWords);
  const std::string key = data::duplicateKeyName(reason);
  std::string tables = orderTablesWhere(conn,
                                        "SELECT DISTINCT LOWER(TABLE_NAME) FROM "
                                        "information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() AND "
                                        "INDEX_NAME = ? ORDER BY 1",
                                        key);
  if (tables.empty()) tables = "?";
  return inWords(config::text(99313, {tables, key, reason}));
}

int failed(Order_Header& o, std::string why) {
  o.cError = std::move(why);
  o.nError = -2;
  return -2;
}

// New orders draw their numbers one after another, whichever workstation
// saves them: a lock by name (MariaDB/MySQL), taken before the save's
// transaction begins and given back once its header row is in (the number
// search reads the rows other saves hold uncommitted), so a workstation
// that hangs later in its save holds no other's new order. Where the server
// has none, the caller is inside a transaction of its own, or it is not
// had in time, the write's retry from its savepoint stands alone.
class NumberLock {
 public:
  explicit NumberLock(const std::shared_ptr<data::SQL_Connection>& connection) {
    if (!connection || connection->inTransaction()) return;
    lock_.emplace(connection, data::SqlNamedLock::inDatabase(*connection, "orv_order_number"), kWaitSeconds,
                  "order save: the order number lock was not had; the save draws without it");
  }
  void release() {
    if (lock_) lock_->release();
  }
  // Given back by the write once the order's header row is in.
  static void releaseAtHeader(Order_Header& o, std::optional<NumberLock>& lock) {
    o.onHeaderInserted = [&lock] {
      if (lock) lock->release();
    };
  }

 private:
  static constexpr int kWaitSeconds = 20;
  std::optional<data::SqlNamedLock> lock_;
};

// A save whose transaction the server undid to end a deadlock stored
// nothing: it is done again whole (its numbers drawn anew, a booking number
// drawn before it kept), after a short wait that lets the other
// transaction end. Not inside a caller's transaction, which is undone too
// and is the caller's to do again.
template <class Attempt>
int againAfterDeadlock(Order_Header& o, const Attempt& attempt) {
  constexpr int kTries = 5;
  for (int tries = 1;; ++tries) {
    const int rc = attempt();
    const auto& connection = o.oConnection;
    if (rc == 0 || tries >= kTries || !connection || connection->inTransaction()) return rc;
    // Any other error the server asks a retry for (a lock wait, a table
    // changed under the reads) is tried once more, where all was taken back.
    if (!connection->undoneByDeadlock() &&
        (tries > 1 || !connection->retryAsked() || connection->rollbackLeftChanges()))
      return rc;
    platform::runtimeLog("order save: the server asked for the save again (" + o.cError + "); saved again (" +
                         std::to_string(tries + 1) + " of " + std::to_string(kTries) + ")");
    thread_local std::minstd_rand spread(static_cast<unsigned>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^ static_cast<unsigned>(::getpid())));
    const long wait = 10L * tries + static_cast<long>(spread() % 40);
    std::this_thread::sleep_for(std::chrono::milliseconds(wait));
  }
}

class SqlStorage final : public OrderStorage {
 public:
  config::StorageMode mode() const override { return config::StorageMode::Sql; }

  void bind(Order_Header& o, std::shared_ptr<data::SQL_Connection> connection) const override {
    if (connection || !o.oOrder_Header) o.setSQL(std::move(connection));
  }

  int load(Order_Header& o, const OrderKey& key, long*) const override {
    bind(o, nullptr);
    Order_Header::LoadOptions options;
    options.archive = key.archive;
    // A lock the caller holds itself does not stop its own read.
    options.check.checkLock = !key.held;
    options.check.checkShipCanc = key.refuseShipCancelled;
    options.check.checkStop = key.refuseStopped;
    return o.readfast_SQL_Order(searchOf(o, key), options);
  }

  int loadHeader(Order_Header& o, const OrderKey& key) const override {
    bind(o, nullptr);
    return o.read_SQL_Order(searchOf(o, key));
  }

  int loadAsCopy(Order_Header& o, const OrderKey& key) const override {
    const int rc = load(o, key, nullptr);
    // A copy is a new order: the host's number and tray are the stored one's.
    if (rc == 0) {
      o.cOrdNumbH.clear();
      o.cJobtray.clear();
    }
    return rc;
  }

  std::string textTooLong(const Order_Header& o) const override { return ordersql::textTooLong(o); }
  TextCheck checkTexts(const Order_Header& o) const override {
    TextCheck check;
    check.cause = ordersql::textTooLongCause(o, &check.words);
    return check;
  }
  std::optional<int> keptWidth(OrderText text) const override {
    if (text == OrderText::Remark)
      return remarkLength(config::lensSettings().text("CONFIGURATION", "REMARK"));
    return ordersql::keptWidth(text);
  }
  std::optional<int> stateWidth() const override { return static_cast<int>(ordersql::kRecStatWidth); }

  RefusalCause refusalCause(const Order_Header& o) const override {
    if (o.refusalCause.kind != RefusalCause::Kind::None) return o.refusalCause;
    RefusalCause cause;
    // The SQL functions hand on the server's own error number: a deadlock
    // or a lock wait that ran out (MySQL/MariaDB 1213 and 1205, SQL Server
    // 1205, Oracle 60) is another workstation's transaction; -10 a lost
    // connection.
    switch (static_cast<long>(o.nError)) {
      case 1213:
      case 1205:
      case 60:
        cause.kind = RefusalCause::Kind::OtherSave;
        break;
      case -10:
        cause.kind = RefusalCause::Kind::NoConnection;
        break;
      case 1412:  // MySQL/MariaDB: a table changed under the transaction, asked again and refused again
        return changedUnderSave(o);
      case 1406:  // MySQL/MariaDB: data too long for column 'x'
      case 1264:  // out of range value for column 'x'
        return columnRefused(o.cError);
      case 1265:  // data truncated for column 'x': a note of a write, the value kept changed
      case 1366:  // incorrect value for column 'x'
      case 1292:  // truncated incorrect value
        return valueChanged(o.cError);
      case 1054:  // unknown column 'x': dropped or renamed since the start's check
        return columnGone(o.cError, o.oConnection);
      case -2:
      case 1062:  // a duplicate key: one of another hand names itself
        if (!data::duplicateKeyName(o.cError).empty()) return duplicateRefused(o.cError, o.oConnection);
        break;
      case 1048:  // column 'x' cannot be null
      case 1364:  // field 'x' doesn't have a default value
      case 1906:  // the value specified for generated column 'x' in table 't' has been ignored
      case 3105:  // (MySQL) the value specified for generated column 'x' in table 't' is not allowed
      case 4025:  // CONSTRAINT `c` failed for `db`.`t`
      case 3819:  // (MySQL) check constraint 'c' is violated
      case 1644:  // a trigger's own words (SIGNAL)
      case 1369:  // CHECK OPTION failed 'db.view'
      case 1471:  // the target table t of the INSERT is not insertable-into
      case 1288:  // the target table t of the UPDATE is not updatable
        return tableRule(o.cError, o.oConnection);
      default:
        break;
    }
    return cause;
  }

  int save(Order_Header& o, const SaveOptions& options) const override {
    o.refusalCause = {};
    if (const int rc = refuseTextTooLong(o, options); rc != 0) return rc;
    bind(o, nullptr);
    const int rc = againAfterDeadlock(o, [&] {
      std::optional<NumberLock> numbering;
      if (!options.existing) numbering.emplace(o.oConnection);
      NumberLock::releaseAtHeader(o, numbering);
      const int written = o.write_SQL_Order(options.existing, options.archive, options.serverStamp);
      o.onHeaderInserted = nullptr;
      return written;
    });
    if (rc == 0 && options.existing && options.afterResave) options.afterResave(o);
    return rc;
  }

  int saveWithEvent(Order_Header& o, const SaveOptions& options, OrderStatusEvent& event,
                    const std::vector<std::pair<std::string, std::string>>& flags) const override {
    o.refusalCause = {};
    if (const int rc = refuseTextTooLong(o, options); rc != 0) return rc;
    bind(o, nullptr);
    if (!event.beforeSqlTransaction(o.oConnection)) return failed(o, "the status event was not stored");
    return againAfterDeadlock(o, [&] { return saveWithEventOnce(o, options, event, flags); });
  }

  bool writeEvent(Order_Header& o, OrderStatusEvent& event) const override {
    bind(o, nullptr);
    return event.intoSql(o.cOrdNumb, o.oConnection);
  }

  void stampEntry(Order_Header& o, bool existing) const override {
    if (existing) return;
    o.dEntryDate = platform::today();
    o.cEntryTime = platform::currentTimeText();
  }

  SaveRefusal refusal(const Order_Header&, int result, bool existing) const override {
    return !existing && result == -3 ? SaveRefusal::TakenNumber : SaveRefusal::Failed;
  }

  // One attempt of saveWithEvent, in a transaction of its own.
  int saveWithEventOnce(Order_Header& o, const SaveOptions& options, OrderStatusEvent& event,
                        const std::vector<std::pair<std::string, std::string>>& flags) const {
    const std::string given = o.cOrdNumb, givenX = o.cOrdNumbX, givenH = o.cOrdNumbH;
    std::optional<NumberLock> numbering;
    if (!options.existing) numbering.emplace(o.oConnection);
    data::SqlTransaction transaction(o.oConnection.get());
    if (!transaction.began()) return failed(o, "no transaction could be begun");
    // Before any statement: a new order's number search sees what other
    // workstations stored meanwhile or hold uncommitted.
    if (!options.existing) o.oConnection->readCommitted(true);
    NumberLock::releaseAtHeader(o, numbering);
    const int written = o.write_SQL_Order(options.existing, options.archive, options.serverStamp);
    o.onHeaderInserted = nullptr;
    if (written != 0) return written;
    if (options.existing && options.afterResave) options.afterResave(o);
    // The header's update holds its row to the commit; a row gone before it
    // (deleted past the edit's lock) takes no event.
    if (options.existing && !o.oOrder_Header->checkExistence(data::SqlWhere::keys({o.cOrdNumb}))) {
      o.refusalCause.kind = RefusalCause::Kind::OrderGone;
      return failed(o, "order " + platform::allTrim(o.cOrdNumb) + " is not stored any more");
    }
    // Taken back with the transaction, a new order's numbers are no longer its.
    const auto undone = [&](std::string why) {
      if (!options.existing) {
        o.cOrdNumb = given;
        o.cOrdNumbX = givenX;
        o.cOrdNumbH = givenH;
      }
      return failed(o, std::move(why));
    };
    if (!writeEvent(o, event)) return undone("the status event was not stored");
    if (const std::string refused = setHeaderFlags(o, flags); !refused.empty()) return undone(refused);
    if (!transaction.commit()) {
      // A commit whose answer was lost with the link may have reached the
      // server: a new order there under its number and reference is stored,
      // and saved again it would be stored twice.
      if (!options.existing && storedAfterAll(o)) {
        platform::runtimeLog("order save: the answer to the commit was lost; order " +
                             platform::allTrim(o.cOrdNumb) + " is stored");
        return 0;
      }
      return undone("the transaction was not committed");
    }
    return 0;
  }

  // Whether the new order's header stands in the tables under the number
  // and reference the save gave it (read on a link opened anew).
  static bool storedAfterAll(Order_Header& o) {
    if (!o.oConnection || !o.oConnection->reconnect()) return false;
    data::SQL_Select select(o.oConnection);
    const data::RecordRows rows = select.fetchArray(
        "SELECT COUNT(*) FROM " + o.oOrder_Header->cTableS + " WHERE OrdNumb = ? AND RTRIM(Reference) = ?", 0,
        true, false, {data::RecordValue(o.cOrdNumb), data::RecordValue(platform::allTrim(o.cReference))});
    return select.nError == 0 && !rows.empty() && !rows[0].empty() && rows[0][0].number() == 1;
  }

  // The flags the caller asked for are part of the save: one the header
  // refuses refuses it. Empty when all were written, else why not.
  static std::string setHeaderFlags(Order_Header& o,
                                    const std::vector<std::pair<std::string, std::string>>& flags) {
    for (const auto& [field, value] : flags)
      if (o.set_SQL_HeaderData(field, Value(value)) != 0)
        return "the header's " + field + " \"" + value + "\" was not stored" +
               (o.oOrder_Header && !o.oOrder_Header->cError.empty() ? ": " + o.oOrder_Header->cError : "");
    return {};
  }

  bool keepsTemporaryCopies() const override { return true; }
  // As the save writes them: the e-mail in the Special column the table
  // control file's key gives, the consent in ConsRes of its editions.
  bool keepsConsumerMail() const override {
    return config::tableSettings().logical("ORDER_HEADER", "SPECIAL", false);
  }
  bool keepsConsumerConsent() const override { return ordersql::consumerFlagsInOrder(config::edition()); }

  int updateFields(Order_Header& stored, const std::vector<std::string>& fields,
                   const OrderKey& key) const override {
    bind(stored, nullptr);
    const std::string number = key.number.empty() ? stored.cOrdNumb : key.number;
    for (const std::string& field : fields) {
      const std::optional<Value> value = fieldValue(stored, field);
      if (!value) return failed(stored, "the header field " + field + " is not changed from a copy");
      if (const int rc = stored.set_SQL_HeaderData(field, *value, number); rc != 0) return rc;
    }
    return 0;
  }

  int setStatus(Order_Header& o, const StatusChange& c, const OrderKey& key) const override {
    bind(o, nullptr);
    const std::string number = key.number.empty() ? o.cOrdNumb : key.number;
    if (!c.sendDate && !c.sendTime && !c.consRes)
      return o.set_SQL_HeaderData("RECSTAT", Value(c.recStat), number);
    // Status and stamp in one statement: never one without the other.
    const Value stamp =
        Value::newArray({c.sendDate ? Value(*c.sendDate) : Value(), c.sendTime ? Value(*c.sendTime) : Value(),
                         c.consRes ? Value(*c.consRes) : Value()});
    return o.set_SQL_HeaderData("SENDSTAMP", stamp, number, c.recStat);
  }

  int setHeaderValue(Order_Header& o, const std::string& field, const Value& value,
                     const OrderKey& key) const override {
    bind(o, nullptr);
    return o.set_SQL_HeaderData(field, value, key.number.empty() ? o.cOrdNumb : key.number);
  }

  int remove(Order_Header& o, const OrderKey& key) const override {
    bind(o, nullptr);
    return o.delete_SQL_Order(key.number, key.archive);
  }

  int lock(Order_Header& o, OrderKey& key) const override {
    bind(o, nullptr);
    std::string expProcFlag = key.procFlag;
    return o.lock_Order(searchOf(o, key), expProcFlag);
  }

  int unlock(Order_Header& o, const OrderKey& key) const override {
    bind(o, nullptr);
    return o.unlock_Order(searchOf(o, key), "", false, false);
  }

  int claimForWindow(Order_Header& o, OrderKey& key) const override {
    // Taken and given back at once: the window's load refuses a locked order.
    if (lock(o, key) != 0) {
      o.nError = exists(key) ? -2 : -1;
      return static_cast<int>(o.nError);
    }
    if (const int rc = unlock(o, key); rc != 0) return rc;
    key.record.reset();
    return 0;
  }

  EditOpen openForEdit(Order_Header& o, OrderKey& key, bool& locked) const override {
    // The read refuses a locked order; the lock then keeps other
    // workstations off it while the edit is open.
    if (const int read = load(o, key, nullptr); read != 0)
      return read == -1 ? EditOpen::NotFound : EditOpen::Refused;
    // Without the individual table the stored values are only in the sides'
    // parameter strings.
    if (!o.lOrdInd && o.oIndividual)
      for (const auto& side : {o.oIndividual->oSideR, o.oIndividual->oSideL})
        if (side && !side->cString.empty()) side->getParameter();
    key.number.clear();
    key.procFlag = o.cProcFlag;
    if (lock(o, key) != 0) return EditOpen::Held;
    locked = true;
    return EditOpen::Opened;
  }

  bool list(const std::vector<std::string>& fields, bool archive, std::vector<ListedOrder>& rows,
            std::string& error) const override {
    rows.clear();
    std::string columns;
    for (const std::string& f : fields) {
      if (!plainColumn(f)) {
        error = "the order list asks for a column named \"" + f + "\"";
        return false;
      }
      columns += (columns.empty() ? "" : ", ") + f;
    }
    const auto select = programSelect();
    if (!select) {
      error = "no SQL connection";
      return false;
    }
    const std::string table = archive ? "archive_order_header" : "order_header";
    data::RecordRows records =
        select->fetchArray("select " + columns + " from " + table + " order by OrdNumb");
    if (select->nError != 0 && select->nError != -1) {
      error = tables::sqlLayoutChangedWords(select->oConnection, 99318);
      if (error.empty())
        error = config::text(
            99319, {table, select->cError.empty() ? std::string("?") : serverReason(select->cError)});
      return false;
    }
    size_t numberAt = fields.size();
    for (size_t i = 0; i < fields.size(); ++i)
      if (platform::upper(fields[i]) == "ORDNUMB") numberAt = i;
    rows.reserve(records.size());
    for (data::RecordRow& r : records) {
      if (numberAt < r.size() && (r[numberAt].isText() || r[numberAt].isNumber()))
        r[numberAt] = data::RecordValue(listNumber(keyText(r[numberAt])));
      rows.push_back({std::move(r), 0});
    }
    return true;
  }

  std::unordered_map<std::string, std::string> firstStatusTexts(bool archive) const override {
    std::unordered_map<std::string, std::string> texts;
    const auto select = programSelect();
    if (!select) return texts;
    const std::string table = archive ? "archive_order_status" : "order_status";
    for (const data::RecordRow& r : select->fetchArray("select OrdNumb, StatText from " + table +
                                                       " order by OrdNumb, StatDate, StatTime"))
      if (r.size() == 2) texts.emplace(listNumber(keyText(r[0])), r[1].text());
    return texts;
  }

  bool duplicateOf(Order_Header& order, std::string&) const override {
    return order.checkDoubleOrder(order.oConnection);
  }
  bool exists(const OrderKey& key) const override {
    const auto held = Order_Header::create();
    Order_Header& o = *held;
    bind(o, nullptr);
    if (!o.oSelect) return false;
    const data::SqlBound where = o.getOrderSearch(searchOf(o, key), "");
    const std::string table = key.archive ? "archive_order_header" : "order_header";
    return o.oSelect->checkExistence("select OrdNumb from " + table + " " + where.text(), false,
                                     where.params());
  }

  bool nextNumber(double& number) const override { return util::sql::GETORDERNUMBER(number); }

  // The process flag the save sets is the lock's end.
  bool eventSaveReleasesLock() const override { return true; }

 private:
  // A statement on the program's connection: the list reads one table and
  // needs none of the order tables' structures a bound order reads first.
  static std::shared_ptr<data::SQL_Select> programSelect() {
    const auto connection = pub().oSQLConnection;
    return connection ? std::make_shared<data::SQL_Select>(connection) : nullptr;
  }
  static Value searchOf(const Order_Header& o, const OrderKey& key) {
    Value number(key.number.empty() ? o.cOrdNumb : key.number);
    if (!key.searchCode.empty()) return Value::newArray({Value(key.searchCode), number});
    return number;
  }
};

}  // namespace

const OrderStorage& sqlOrderStorage() {
  static const SqlStorage storage;
  return storage;
}

}  // namespace orv::order
