// A status event in the SQL order status tables, moving the order header's
// current status with it.
#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "config/Edition.h"
#include "config/LanguageText.h"
#include "data/RecordObject.h"
#include "data/ValueConvert.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlTransaction.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "production/status/StatusEditionRules.h"
#include "production/status/StatusKeys.h"
#include "production/status/StatusSql.h"
#include "production/status/Status_Single.h"
#include "tables/SqlTableLayout.h"

namespace orv::production {
using data::RecordPtr;
using data::RecordRows;
using data::RecordValue;
using data::SQL_Update;
using data::SqlWhere;

namespace {

// Widths of the status tables' key columns.
constexpr size_t kStatusWidth = 10;

// The status of an order moved to the archive.
constexpr std::string_view kArchivedMark = "XXXX";

// A status text longer than its column: not booked.
constexpr long kTextTooLong = 98675;

// The failure of a read, not a row that is missing.
bool readFailed(const data::SqlStatementBase& t) { return t.nError != 0 && t.nError != -1; }

// Stored types: remakes and breakages count as plain status events here.
std::string storedType(const std::string& type) { return type == "RM" || type == "BR" ? "ST" : type; }

RecordValue dateValue(const platform::Date& d) { return RecordValue(data::toRecordDate(d)); }

// The server's own words, after the driver's marks ("[driver][server]...").
std::string serverReason(const std::string& words) {
  const auto mark = words.rfind(']');
  return platform::allTrim(mark == std::string::npos ? words : words.substr(mark + 1));
}

// A write a table refused, in the user's words: a table changed since the
// start as the start names it, any other refusal with the server's reason.
void refused(Status_Single& event, const SQL_Update& table) {
  std::string words = tables::sqlLayoutChangedWords(table.oConnection, 99541);
  if (words.empty())
    words = config::text(99540,
                         {table.cTable, platform::allTrim(event.cStatus), platform::allTrim(event.cOrdNumb),
                          table.cError.empty() ? std::string("?") : serverReason(table.cError)});
  event.fail(table.nError, words);
}

}  // namespace

data::SqlWhere storedEventWhere(const Status_Single& event, const std::string& key, bool withSide,
                                const std::string& side) {
  std::string where = "OrdNumb IN (?, ?) AND Status = ? AND COALESCE(StatTime, '') = ?";
  std::vector<RecordValue> values{key, platform::allTrim(event.cOrdNumb), event.cStatus, event.cStatTime};
  if (event.dStatDate.empty()) {
    where += " AND StatDate IS NULL";
  } else {
    where += " AND StatDate = ?";
    values.push_back(dateValue(event.dStatDate));
  }
  if (withSide) {
    where += " AND COALESCE(Side, '') = ?";
    values.emplace_back(side);
  }
  return SqlWhere(where, std::move(values));
}

bool liveHeaderHeld(Status_Single& event, const std::string& key, const std::string& gone) {
  if (event.headerHeldAlready()) return true;
  const std::string bare = platform::allTrim(event.cOrdNumb);
  data::SQL_Select& select = event.oHeaderLook ? *event.oHeaderLook : *event.oSelect;
  // A column beside the key: read by the key, not through an index that
  // holds the key too, the rows locked are the order's only.
  const RecordRows header = select.fetchArray(
      data::lockingSelect("OrdNumb, Status", "order_header", "OrdNumb IN (?, ?)", select.cServerType), 0,
      false, false, {key, bare});
  if (readFailed(select)) {
    event.fail(select.nError, "the order header was not locked: " + select.cError);
    return false;
  }
  // Looked at under the header row's lock: an order deleted since it was
  // found takes no live row.
  if (header.empty()) {
    event.fail(-1, gone);
    return false;
  }
  // Nor one archived: its rows left the live tables with its header's
  // mark, and a live row would stand beside the archived header.
  const auto archived = [](const data::RecordRow& row) {
    return row.size() > 1 && platform::allTrim(row[1].text()) == kArchivedMark;
  };
  if (std::all_of(header.begin(), header.end(), archived)) {
    event.fail(-1, config::text(98591, {bare}));
    return false;
  }
  return true;
}

std::optional<bool> answerStoredAlready(Status_Single& event, data::SQL_Select& select,
                                        const std::string& table, const std::string& key,
                                        const std::vector<std::string>& sides, const std::string& gone) {
  const std::string bare = platform::allTrim(event.cOrdNumb);
  if (!gone.empty() && !liveHeaderHeld(event, key, gone)) return std::nullopt;
  for (const std::string& side : sides.empty() ? std::vector<std::string>{std::string()} : sides) {
    const SqlWhere where = storedEventWhere(event, key, !sides.empty(), side);
    // No row limit: the server would put it behind the lock clause.
    const RecordRows rows =
        select.fetchArray(data::lockingSelect("Status", table, where.text(), select.cServerType), 0, false,
                          false, where.keyValues());
    if (readFailed(select)) {
      event.fail(select.nError, "the status rows of " + table + " were not read: " + select.cError);
      return std::nullopt;
    }
    if (rows.empty()) return false;
  }
  platform::runtimeLog("Status event " + event.cStatus + " of order " + bare + ": stored already, not again");
  return true;
}

bool Status_Single::findAnswerOrder() {
  if (!oSelect) {
    fail(-1, "not bound to the status tables (setSQL)");
    return false;
  }
  std::string where;
  std::vector<RecordValue> values;
  bool byOutsideNumber = false, byReference = false;
  const bool outside = filled(cOrdNumbX) && (edition().statusByOutsideNumber() || lStatNew);
  if (filled(cOrdNumb) || outside) {
    byOutsideNumber = !filled(cOrdNumb);
    const std::string number = platform::allTrim(byOutsideNumber ? cOrdNumbX : cOrdNumb);
    const std::optional<std::string> key = sqlOrderKey(number);
    if (!key) {
      fail(-1, config::text(98807, {number, cStatus, "20"}));
      return false;
    }
    where = "OrdNumb IN (?, ?)";
    values = {*key, number};
  } else if (filled(cOrdNumbH) && findsOrdersByHostNumber(edition())) {
    where = "TRIM(OrdNumbH) = ?";
    values = {platform::allTrim(cOrdNumbH)};
  } else if (filled(cReference)) {
    byReference = true;
    where = "TRIM(Reference) = ?";
    values = {platform::allTrim(cReference)};
  } else {
    fail(-1, config::text(98800, {cStatus}));
    return false;
  }
  const RecordRows rows = oSelect->fetchArray(
      "SELECT OrdNumb, Reference, Status FROM order_header WHERE " + where + " ORDER BY OrdNumb", 2, false,
      false, values);
  if (readFailed(*oSelect)) {
    fail(oSelect->nError, "the order header was not read: " + oSelect->cError);
    return false;
  }
  if (rows.empty()) {
    fail(-1, config::text(98802, {cStatus, orderKey()}));
    return false;
  }
  if (byReference && rows.size() > 1) {
    fail(-1, config::text(98801, {platform::allTrim(cReference), platform::allTrim(rows[0][0].text()),
                                  platform::allTrim(rows[1][0].text())}));
    return false;
  }
  if (byOutsideNumber && (outsideNumberNeedsReference(edition()) || lCheckRef) &&
      platform::upper(platform::allTrim(rows[0][1].text())) !=
          platform::upper(platform::allTrim(cReference))) {
    fail(-1,
         config::text(98808, {platform::allTrim(rows[0][0].text()), cStatus, platform::allTrim(cReference)}));
    return false;
  }
  cOrdNumb = rows[0][0].text();
  // An answer without a code keeps the order's status.
  if (!filled(cStatus)) cStatus = rows[0][2].text();
  return true;
}

namespace {

// This thread is making a change once more that the server undid for a deadlock.
bool& retriedAfterDeadlock() {
  thread_local bool again = false;
  return again;
}

// What a refused change left in a table that keeps no transactions: a row it
// added is taken out again, one it replaced is named. Told after the reason.
void putBack(Status_Single& event, SQL_Update& table, bool replaced, const std::string& key) {
  std::string serverWords;
  if (table.oConnection) table.oConnection->rollbackLeftChanges(&serverWords);
  const std::string number = platform::allTrim(event.cOrdNumb);
  const std::string done = !replaced && table.Delete(storedEventWhere(event, key, false, {}))
                               ? config::text(99543, {number})
                               : config::text(99544, {number, platform::allTrim(event.cStatus)});
  const std::string words = config::text(99542, {table.cTable, serverReason(serverWords), done});
  platform::runtimeLog("Status event " + event.cStatus + " of order " + number + ": " + words);
  event.cError = event.cError.empty() ? words : event.cError + "\r\n" + words;
}

}  // namespace

Status_Single& Status_Single::write_OrderStatus(const std::string& mode, const std::string& ordNumb,
                                                const std::string& archOrdNumb, bool newerOnly) {
  resetError();
  if (refusedByReader()) return *this;
  if (!ordNumb.empty()) cOrdNumb = ordNumb;
  // An archived answer's order lives beside the archive's header.
  const bool found = lAnswer && archOrdNumb.empty() && !lArchive;
  if (found && !findAnswerOrder()) return *this;
  if (lUserAccess) {
    if (pub().lPubUserAccess)
      cStatUser = platform::upper(pub().cPubUserName.substr(0, 10));
    else
      platform::runtimeLog("Status event: user access is checked but nobody is logged in; the user stays " +
                           cStatUser);
  }
  const std::optional<std::string> key = sqlOrderKey(cOrdNumb);
  const bool toArchiveNumber = !archOrdNumb.empty();
  const std::optional<std::string> archKey = toArchiveNumber ? sqlOrderKey(archOrdNumb) : key;
  if (!key || !archKey) {
    fail(-1, "no order number, or one longer than 20 characters");
    return *this;
  }
  if (cStatus.empty()) {
    fail(-1, "no status code");
    return *this;
  }
  if (platform::allTrim(cStatus).size() > kStatusWidth) {
    fail(-1, config::text(98810, {platform::allTrim(cStatus), std::to_string(kStatusWidth)}));
    return *this;
  }
  if (!oOrder_Header || !oOrder_Status || !oOrder_Archive || !oSelect) {
    fail(-1, "not bound to the status tables (setSQL)");
    return *this;
  }
  const bool live = !toArchiveNumber && !lArchive;
  // Header and status row change together or not at all.
  data::SQL_Connection* conn = oOrder_Status->oConnection.get();
  data::SqlTransaction transaction(conn);
  if (conn && !transaction.began()) {
    fail(conn->ErrorCode(), "no transaction: " + conn->ErrorMessage());
    // A begin that failed leaves the connection refusing statements until it is closed.
    transaction.rollback();
  }
  // A live row only beside a live header, looked at under its lock; the
  // answers' look below takes it for theirs. The header's update locks the
  // row and looks at it in one: the look apart only where it changed none.
  const std::string gone = config::text(98590, {platform::allTrim(cOrdNumb)});
  const bool answerLook = lAnswer && (mode == "A" || mode == "S");
  bool headerHeld = !live || answerLook;
  // An answer read again is booked once: the header was moved by its first booking.
  if (nError == 0 && answerLook) {
    const std::optional<bool> stored =
        answerStoredAlready(*this, *oSelect, live ? oOrder_Status->cTable : oOrder_Archive->cTable, *archKey,
                            {}, live ? gone : std::string());
    if (!stored || *stored) {
      transaction.rollback();
      return *this;
    }
  }

  // The status row before the header: a row its table refuses leaves the
  // header as it was whatever engine keeps it.
  SQL_Update* written = nullptr;
  // Which table and whether an existing row is replaced. Rows written
  // earlier under the bare number are found as well as the keyed ones.
  const SqlWhere ownRows("OrdNumb IN (?, ?)", {*key, platform::allTrim(cOrdNumb)});
  SQL_Update* target = oOrder_Status.get();
  bool replace = false;
  if (nError == 0) {
    if (toArchiveNumber) {
      target = oOrder_Archive.get();
    } else if (mode == "A" || mode == "S") {
      if (lArchive) target = oOrder_Archive.get();
    } else {
      oOrder_Status->nError = 0;
      replace = oOrder_Status->checkExistence(ownRows);
      if (!replace && readFailed(*oOrder_Status))
        fail(oOrder_Status->nError, "the order's status row was not read: " + oOrder_Status->cError);
      else if (!replace && lArchive)
        target = oOrder_Archive.get();
    }
  }

  // A text cut to its column would be booked as another text.
  if (nError == 0)
    for (const auto& [column, text] : {std::pair<const char*, const std::string*>{"StatText", &cStatText},
                                       std::pair<const char*, const std::string*>{"Info1", &cInfo1}}) {
      const std::string kept = platform::trimRight(*text);
      const std::optional<std::size_t> width = target->textWidth(column);
      if (!width || kept.size() <= *width) continue;
      fail(-1, config::text(kTextTooLong, {kept, platform::allTrim(cStatus), std::to_string(*width), column,
                                           target->cTable}));
      break;
    }

  if (nError == 0) {
    RecordPtr row = target->Record();
    row->set("OrdNumb", *archKey);
    row->set("Status", cStatus);
    row->set("StatType", storedType(cStatType));
    if (lProdcon) row->set("BookNumb", cBookNumb);
    if (!dStatDate.empty()) row->set("StatDate", dateValue(dStatDate));
    if (!cStatTime.empty()) row->set("StatTime", cStatTime);
    if (!cStatUser.empty()) row->set("StatUser", cStatUser);
    if (!cStatText.empty()) row->set("StatText", cStatText);
    if (!cInfo1.empty()) row->set("Info1", cInfo1);
    if (!cInfo2.empty() && cInfo2.find(';') == std::string::npos && cInfo2.size() <= 10)
      row->set("Info2", cInfo2);
    if (!cControl.empty()) row->set("Control", cControl);
    if (lRunCount) row->set("RunCount", nRunCount);
    if (lBranch) row->set("Branch", cBranch);
    if (replace ? target->update(row, ownRows) : target->insert(row))
      written = target;
    else
      refused(*this, *target);
  }

  if (nError == 0 && !toArchiveNumber && !lHistOnly && mode != "S") {
    RecordPtr set = oOrder_Header->Record();
    if (!dDelvDate.empty()) set->set("PlanDelv", dateValue(dDelvDate));
    if (!cOrdNumbX.empty()) set->set("OrdNumbX", cOrdNumbX);
    if (!dStatDate.empty()) set->set("StatDate", dateValue(dStatDate));
    if (!cStatTime.empty()) set->set("StatTime", cStatTime);
    if (!cStatUser.empty()) set->set("StatUser", cStatUser);
    set->set("Status", cStatus);
    // The newer-than test is part of the statement, so two workstations
    // writing the same order at once cannot both pass it on a stale read.
    std::string where = "OrdNumb = ? AND (Status IS NULL OR Status <> 'XXXX')";
    std::vector<RecordValue> values{*key};
    // An answer never puts an older status over a newer one.
    if (newerOnly || lAnswer) {
      if (dStatDate.empty()) {
        where += " AND StatDate IS NULL AND COALESCE(StatTime, '') < ?";
        values.emplace_back(cStatTime);
      } else {
        where += " AND (StatDate IS NULL OR StatDate < ? OR (StatDate = ? AND COALESCE(StatTime, '') < ?))";
        values.push_back(dateValue(dStatDate));
        values.push_back(dateValue(dStatDate));
        values.emplace_back(cStatTime);
      }
    }
    if (!oOrder_Header->update(set, SqlWhere(where, values)))
      refused(*this, *oOrder_Header);
    else if (oOrder_Header->changedRows() > 0)
      headerHeld = true;
  }
  if (nError == 0 && !headerHeld) liveHeaderHeld(*this, *key, gone);

  if (transaction.began()) {
    if (nError == 0) {
      if (!transaction.commit())
        fail(conn->ErrorCode(), "the status was not committed: " + conn->ErrorMessage());
    } else {
      transaction.rollback();
      if (written && conn->rollbackLeftChanges()) {
        putBack(*this, *written, replace, *archKey);
      } else if (!retriedAfterDeadlock() && conn->undoneByDeadlock() && !conn->inTransaction()) {
        // The row is written before the header: a save of the order beside
        // it (header first) may meet it in a deadlock the server ends by
        // undoing this change, which is then made once more.
        platform::runtimeLog("Status event " + cStatus + " of order " + platform::allTrim(cOrdNumb) +
                             ": undone by the server for a deadlock; written again");
        retriedAfterDeadlock() = true;
        write_OrderStatus(mode, ordNumb, archOrdNumb, newerOnly);
        retriedAfterDeadlock() = false;
      }
    }
  }
  return *this;
}

}  // namespace orv::production
