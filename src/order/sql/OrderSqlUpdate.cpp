// Single header fields of a stored order, and deleting a stored order.
#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <thread>

#include "config/Edition.h"
#include "config/LanguageText.h"
#include "config/Memofield.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/RecordObject.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlBound.h"
#include "data/sql/SqlDialect.h"
#include "data/sql/SqlTransaction.h"
#include "order/Order_Header.h"
#include "order/sql/OrderSqlText.h"
#include "platform/Clock.h"

namespace orv::order {
using data::LiteralPlace;
using data::RecordPtr;
using data::RecordValue;
using data::SQL_Select;
using data::SQL_Update;
using data::SqlBound;
using data::SqlWhere;

using config::Memofield;

using platform::Value;
using namespace ordersql;

namespace {

// The columns a change sets, and nothing else: a field changed meanwhile by
// another workstation keeps its value.
struct Changes {
  std::vector<std::pair<std::string, RecordValue>> columns;
  void set(std::string column, RecordValue v) {
    for (auto& c : columns)
      if (c.first == column) {
        c.second = std::move(v);
        return;
      }
    columns.emplace_back(std::move(column), std::move(v));
  }
};

// Updates the changed columns of one row (where: pairs, or a condition
// text); a row whose values were already those counts as done. With an
// expected memo the row is changed only while its Special column still
// holds that text: kMemoMoved when it no longer does. With noRow, no row
// matched is kNoRow whatever the reason.
constexpr int kMemoMoved = -9;
constexpr int kNoRow = -11;

int writeColumns(SQL_Update& table, const Changes& changes, const SqlWhere& where,
                 const std::optional<RecordValue>& expectedSpecial = std::nullopt, bool noRow = false) {
  if (changes.columns.empty()) return 0;
  SqlBound stmt("UPDATE " + table.cTable + " SET ");
  bool first = true;
  for (const auto& [column, value] : changes.columns) {
    stmt.sql(first ? "" : ", ").sql(column + " = ").value(value, LiteralPlace::Condition, column);
    first = false;
  }
  stmt.sql(" WHERE ");
  if (where.kind() == SqlWhere::Kind::Text) stmt.append(SqlBound(where.text(), where.keyValues()));
  bool firstKey = true;
  for (const auto& [column, value] : where.pairList()) {
    stmt.sql(firstKey ? "" : " AND ").sql(column + " = ").value(value);
    firstKey = false;
  }
  if (expectedSpecial) {
    // An empty memo may be stored as NULL or as the empty text (ORA has only NULL).
    const std::string expected = expectedSpecial->isNil() ? std::string() : expectedSpecial->text();
    stmt.sql(expected.empty() ? " AND (Special IS NULL OR " : " AND (")
        .append(SqlBound(data::longTextEquals("Special", table.cServerType), {RecordValue(expected)}))
        .sql(")");
  }
  SQL_Select select(table.oConnection);
  const long r = select.executeStmt(stmt.text(), false, stmt.params());
  if (r == -1 && noRow) return kNoRow;
  if (r == -1 && expectedSpecial) return kMemoMoved;
  if (r == 0 || r == -1) return 0;
  table.nError = r;
  table.cError = select.cError;
  return static_cast<int>(r);
}

// Two workstations retrying in step would keep moving the memo under each
// other: the loser waits a growing, random while before it reads again.
void backOff(int attempt) {
  thread_local std::minstd_rand random(
      static_cast<unsigned>(std::hash<std::thread::id>{}(std::this_thread::get_id())));
  // Doubling, so a busy server still lets each writer through in the end.
  std::uniform_int_distribution<int> ms(0, 1 << std::min(attempt, 7));
  std::this_thread::sleep_for(std::chrono::milliseconds(ms(random)));
}

}  // namespace

int Order_Header::set_SQL_HeaderData(const std::string& key, const Value& value, const std::string& ordNumb,
                                     const std::optional<std::string>& recStat) {
  if (!oOrder_Header) return -2;
  const bool special = config::tableSettings().logical("ORDER_HEADER", "SPECIAL", false);
  if (!ordNumb.empty()) cOrdNumb = ordNumb;
  cOrdNumb = rightAligned(cOrdNumb, 20);
  // Another workstation may change the memo between the read and the write:
  // the memo is written only over the text it was read as, else read again.
  constexpr int kTries = 16;
  bool archivedAtLook = false;
  for (int attempt = 1;; ++attempt) {
    RecordPtr stored = oOrder_Header->fetchRecord(SqlWhere::keys({cOrdNumb}));
    if (!stored) {
      const int gone = attempt > 1 ? rowGoneSince_SQL() : 0;
      return gone != 0 ? gone : -2;
    }
    if (attempt == 1) archivedAtLook = trimBlanks(stored->get("Status").text()) == kArchivedStatus;
    Changes ch;
    bool sideNumbers = false;
    Memofield memo(stored->get("Special").text());
    bool memoChanged = false;
    auto tagString = [&](const std::string& tag, const std::string& v) {
      memo.setString(tag, v);
      memoChanged = true;
    };
    auto tagLogical = [&](const std::string& tag, bool v) {
      memo.setLogical(tag, v);
      memoChanged = true;
    };
    auto tagDelete = [&](const std::string& tag) {
      memo.deleteTag(tag);
      memoChanged = true;
    };
    const std::string text = value.isText() ? value.text() : std::string();
    auto date = [&] { return RecordValue(recordDate(value.date())); };
    if (key == "PROCFLAG") {
      ch.set("ProcFlag", text);
      ch.set("ProdPlan", std::string());
      if (special && text == "R") tagDelete("PROCESSFLAGS");
    } else if (key == "PROCESSFLAGS" && special) {
      text.empty() ? tagDelete("PROCESSFLAGS") : tagString("PROCESSFLAGS", text);
    } else if (key == "INTERFACE" && special) {
      if (value.isArray()) {
        const auto& a = *value.array();
        const std::string sw = a.size() > 0 ? a[0].text() : std::string();
        const std::string tag = "INTERFACE_" + (a.size() > 1 ? a[1].text() : std::string());
        if (sw == "YES" || sw == "NO")
          tagLogical(tag, sw == "YES");
        else
          tagDelete(tag);
      } else {
        text.empty() ? tagDelete("INTERFACE_" + text) : tagLogical("INTERFACE_" + text, true);
      }
    } else if (key == "PRNTFLAG") {
      ch.set("PrntFlag", text);
    } else if (key == "PRNTLOCAT") {
      ch.set("PrntLocat", padRight(text, 10));
    } else if (key == "ERRORNUMBER") {
      const double n = value.number();
      ch.set("ErrorNumb", n);
      ch.set("RecStat", std::string(n < 0 ? "ERR" : n > 0 ? "WARN" : ""));
    } else if (key == "RECSTAT") {
      ch.set("RecStat", text);
    } else if (key == "SENDSTAMP" && value.isArray()) {
      // Date, time and the consolidator's number; a NIL one stays as stored.
      const platform::Array& a = *value.array();
      if (a.size() > 0 && a[0].isDate()) ch.set("SendDate", RecordValue(recordDate(a[0].date())));
      if (a.size() > 1 && a[1].isText()) ch.set("SendTime", a[1].text());
      if (a.size() > 2 && a[2].isText()) ch.set("ConsRes", a[2].text().substr(0, 10));
    } else if (key == "ORDCAT") {
      ch.set("OrdCat", text);
      cOrdCat = text;
    } else if (key == "HOSTNUMBER") {
      ch.set("OrdNumbH", text);
      const config::Settings lens = config::lensSettings();
      sideNumbers = lens && config::edition(lens).sideNumbersFromHostNumber() && oOrder_Properties;
    } else if (key == "ARCHIVE") {
      ch.set("Status", std::string("XXXX"));
      ch.set("StatDate", RecordValue(recordDate(platform::today())));
      ch.set("StatTime", platform::currentTimeText());
      ch.set("StatUser", std::string("CONTROL"));
    } else if (key == "REMARK") {
      ch.set("Remark", text);
    } else if (key == "PLANDELV") {
      ch.set("PlanDelv", date());
    } else if (key == "REQDELV") {
      ch.set("ReqDelv", date());
    } else if (key == "ENGCX" && special) {
      tagLogical("ENGCX", value.logical());
    } else if (key == "ORDNUMBHX" && special) {
      tagString("ORDNUMBHX", text);
    } else if ((key == "REFERENCE1" || key == "REFERENCE2") &&
               config::tableSettings().logical("ORDER_HEADER", "REFERENCE1", false)) {
      ch.set(key == "REFERENCE1" ? "Reference1" : "Reference2", text);
    } else if (key == "DELVNUMB") {
      ch.set("DelvNumb", padRight(trimBlanks(text), 20));
    } else if (key.compare(0, 5, "SPEC_") == 0 && key.size() >= 5 && special) {
      tagString(key.substr(5), text);
    } else if (key == "SPECIALINSP") {
      tagDelete("SPECIALINSP");
    } else if (key == "PRINTLOCAL" && special) {
      tagLogical("PRINTLOCAL", value.logical());
    }
    std::optional<RecordValue> expected;
    if (memoChanged && memo.getText() != stored->get("Special").text()) {
      ch.set("Special", memo.getText());
      expected = stored->get("Special");
    }
    if (recStat) ch.set("RecStat", *recStat);
    // The header and its side rows go together: the header's row is locked
    // and looked at first, and a refusal takes back the whole change.
    data::SqlTransaction whole(sideNumbers ? oConnection.get() : nullptr);
    // The update that locks the row looks at it again: an order another
    // workstation deleted or archived since the read takes nothing.
    const SqlWhere row = archivedAtLook ? SqlWhere::pairs({{"OrdNumb", cOrdNumb}}) : unarchivedRow(cOrdNumb);
    int r = writeColumns(*oOrder_Header, ch, row, expected, true);
    if (r == kNoRow) {
      if (const int gone = rowGoneSince_SQL(); gone != 0) return gone;
      if (!expected) r = 0;
    }
    if (r == 0 && sideNumbers) {
      r = writeSideNumbers(text);
      if (r == 0 && !whole.commit()) r = -1004;
    }
    if (r != kMemoMoved && r != kNoRow) return r;
    if (attempt == kTries) {
      // Inside a transaction the read may keep seeing its first view.
      cError = "the special memo of order " + trimBlanks(cOrdNumb) + " kept changing; nothing written";
      return r;
    }
    backOff(attempt);
  }
}

int Order_Header::writeSideNumbers(const std::string& hostNumber) {
  for (const char* side : {"R", "L"}) {
    if (!oOrder_Properties->checkExistence(SqlWhere::keys({cOrdNumb, side}))) continue;
    Changes s;
    s.set("OrdNumbS",
          std::string(side) == "R" ? hostNumber : rightAligned(trimBlanks(hostNumber) + ".0", 20));
    if (const int r = writeColumns(*oOrder_Properties, s,
                                   SqlWhere::pairs({{"OrdNumb", cOrdNumb}, {"Side", std::string(side)}}));
        r != 0) {
      cError = oOrder_Properties->cError;
      return r;
    }
  }
  return 0;
}

int Order_Header::rowGoneSince_SQL() {
  // Read as last committed, not as this transaction's first read saw it.
  SQL_Select select(oConnection);
  const data::RecordRows rows = select.fetchArray(
      data::lockingSelect("Status", oOrder_Header->cTableS, "OrdNumb = ?", select.cServerType), 0, false,
      false, {RecordValue(cOrdNumb)});
  if (select.nError != 0 && select.nError != -1) {
    cError = select.cError;
    return static_cast<int>(select.nError);
  }
  const bool archived = !rows.empty() && !rows[0].empty() && trimBlanks(rows[0][0].text()) == kArchivedStatus;
  if (!rows.empty() && !archived) return 0;
  refusalCause = {};
  refusalCause.kind = archived ? RefusalCause::Kind::ArchivedMeanwhile : RefusalCause::Kind::DeletedMeanwhile;
  refusalCause.value = trimBlanks(cOrdNumb);
  cError = config::text(archived ? 98591 : 98590, {refusalCause.value});
  return -2;
}

int Order_Header::delete_SQL_Order(const std::string& ordNumb, bool lArchive, bool lStatus) {
  if (!oOrder_Header || !oOrder_Properties || !oOrder_Shape || !oOrder_Component || !oConnection)
    return -1001;
  if (!ordNumb.empty()) cOrdNumb = ordNumb;
  cOrdNumb = rightAligned(cOrdNumb, 20);
  int result = 0;
  auto failed = [&](SQL_Update& t) {
    result = static_cast<int>(t.nError ? t.nError : -1);
    cError = t.cError;
  };
  data::SqlTransaction transaction(*oConnection);
  if (lArchive) {
    if (set_SQL_HeaderData("ARCHIVE") != 0) failed(*oOrder_Header);
  } else {
    // An order another workstation holds for an edit (its process flag L)
    // stays, as a locked DBF record does: the edit's store would find it
    // gone. The flag is judged by the delete itself, so a lock taken
    // meanwhile is seen.
    SqlBound del("DELETE FROM " + oOrder_Header->cTableS + " WHERE OrdNumb = ?", {RecordValue(cOrdNumb)});
    del.sql(" AND (ProcFlag IS NULL OR ProcFlag <> 'L')");
    SQL_Select statement(oConnection);
    statement.executeStmt(del.text(), false, del.params());
    if (statement.nError != 0 && statement.nError != -1) {
      result = static_cast<int>(statement.nError);
      cError = statement.cError;
    } else if (!statement.lUpdate.value_or(false) &&
               oOrder_Header->checkExistence(SqlWhere::keys({cOrdNumb}))) {
      result = -2;
      cError = config::text(7365);
    }
  }
  // The status table has no temporary twin: its rows belong to the stored
  // order of the same number, not to the temporary copy.
  std::vector<SQL_Update*> tables{oOrder_Properties.get(), oOrder_Shape.get(), oOrder_Component.get()};
  if (lStatus && oOrder_Status && !lTempTab) tables.push_back(oOrder_Status.get());
  if (lOrdInd && oOrder_Individual) tables.push_back(oOrder_Individual.get());
  if (lOrdImp && oOrder_Import) tables.push_back(oOrder_Import.get());
  for (SQL_Update* t : tables) {
    if (result != 0) break;
    if (!t->Delete(SqlWhere::pairs({{"ordnumb", cOrdNumb}}))) failed(*t);
  }
  if (result == 0 && !transaction.commit()) result = -1004;
  nError = result;
  return result;
}

}  // namespace orv::order
