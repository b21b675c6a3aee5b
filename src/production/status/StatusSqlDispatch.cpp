// A status event with SQL storage: completed from its definition in
// system_status, dated and booked, the production control moved, then
// written to the order status, the production status and the host export as
// its targets say; and an order's current status read back into an event.
#include <functional>
#include <mutex>
#include <optional>

#include "config/LanguageText.h"
#include "data/CounterClass.h"
#include "data/RecordObject.h"
#include "data/ValueConvert.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlTransaction.h"
#include "platform/Clock.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "production/calendar/Calendar.h"
#include "production/status/StatusKeys.h"
#include "production/status/StatusSql.h"
#include "production/status/Status_Single.h"

namespace orv::production {
using data::RecordPtr;
using data::RecordRows;
using data::RecordValue;
using data::SqlWhere;

namespace {

std::string text(const RecordPtr& r, std::string_view name) {
  return r ? platform::allTrim(r->get(name).text()) : std::string();
}

bool readFailed(const data::SqlStatementBase& s) { return s.nError != 0 && s.nError != -1; }

// The kinds of status event the production control follows, and the
// definitions that move it.
bool movesControl(const std::string& type, const std::string& virtFlag) {
  return platform::codeInList(type, "ST;BR;RM") && platform::codeInList(virtFlag, "P;I");
}

}  // namespace

namespace {

// One object of a kind per connection, shared by the events that use it at
// the same time (the events of a status list). Held weakly: it lives as
// long as an event uses it, and keeps its connection alive only that long.
template <class T>
std::shared_ptr<T> perConnection(const std::shared_ptr<data::SQL_Connection>& connection,
                                 const std::function<std::shared_ptr<T>()>& make) {
  struct Kept {
    const data::SQL_Connection* connection;
    std::weak_ptr<T> object;
  };
  static std::mutex mutex;
  static std::vector<Kept> kept;
  std::lock_guard lock(mutex);
  std::erase_if(kept, [](const Kept& k) { return k.object.expired(); });
  for (const Kept& k : kept)
    if (k.connection == connection.get())
      if (auto object = k.object.lock()) return object;
  std::shared_ptr<T> object = make();
  if (connection) kept.push_back({connection.get(), object});
  return object;
}

}  // namespace

std::shared_ptr<data::CounterClass> bookingCounter(const std::shared_ptr<data::SQL_Connection>& connection) {
  return perConnection<data::CounterClass>(connection,
                                           [&] { return std::make_shared<data::CounterClass>(connection); });
}

std::shared_ptr<data::SQL_Update> prodControlTable(const std::shared_ptr<data::SQL_Connection>& connection) {
  return perConnection<data::SQL_Update>(
      connection, [&] { return std::make_shared<data::SQL_Update>("production_control", connection); });
}

std::shared_ptr<data::SQL_Select> headerLookSelect(const std::shared_ptr<data::SQL_Connection>& connection) {
  return perConnection<data::SQL_Select>(connection, [&] {
    auto select = std::make_shared<data::SQL_Select>(connection);
    select->lKeepPrepared = true;
    return select;
  });
}

std::shared_ptr<calendar::Calendar> statusCalendar(const std::shared_ptr<data::SQL_Connection>& connection) {
  return perConnection<calendar::Calendar>(connection, [&] {
    auto cal = std::make_shared<calendar::Calendar>();
    cal->setSQL(connection);
    return cal;
  });
}

bool Status_Single::writeStepsShared(const std::string& ordNumb, const std::function<void()>& steps,
                                     const long& firstError) {
  // Each step would open a transaction of its own and look at the live
  // header under its lock; one around them all looks once. Only on its own
  // connection, each table on it, and only for the whole: a step that fails
  // or undoes its work undoes every step, which then go their own way again
  // so that each keeps what it wrote, as when apart.
  data::SQL_Connection* conn = oConnection.get();
  if (!conn || conn->inTransaction() || firstError != 0 || nError != 0) return false;
  for (const auto* table : {oOrder_Header.get(), oOrder_Status.get(), oProd_Header.get(), oProd_Status.get(),
                            oProd_Control.get()})
    if (table && table->oConnection.get() != conn) return false;
  if (oSelect->oConnection.get() != conn || (oHeaderLook && oHeaderLook->oConnection.get() != conn))
    return false;
  const std::optional<std::string> key = sqlOrderKey(ordNumb.empty() ? cOrdNumb : ordNumb);
  if (!key || lArchive) return false;
  data::SqlTransaction shared(conn);
  lQuiet_ = true;
  bool whole =
      shared.began() && liveHeaderHeld(*this, *key, config::text(98590, {platform::allTrim(cOrdNumb)}));
  if (whole) {
    lHeaderHeld_ = true;
    steps();
    lHeaderHeld_ = false;
    whole = firstError == 0 && nError == 0;
  }
  lQuiet_ = false;
  return whole && shared.commit();
}

bool Status_Single::drawBookingNumber() {
  lBookedAhead = false;
  if (!lProdcon || !oCounter) return true;
  // The counter's retries must see other workstations' changes, which an
  // open transaction would hide from it.
  if (oConnection && oConnection->inTransaction()) {
    fail(-1, "no booking number inside an open transaction");
    return false;
  }
  if (!oCounter->getNextNumber("STS_BOOK")) {
    fail(oCounter->oSystemCounter->nError ? oCounter->oSystemCounter->nError : -1,
         "no booking number from counter STS_BOOK: " + oCounter->oSystemCounter->cError);
    return false;
  }
  cBookNumb = oCounter->cCountAct;
  lBookedAhead = true;
  return true;
}

Status_Single& Status_Single::write_SQL_Status(const std::optional<std::string>& mode,
                                               const std::string& ordNumb, const std::string& bookToArg,
                                               bool newerOnly) {
  resetError();
  if (refusedByReader()) return *this;
  lNoDefinition = false;
  // Each writer starts its own account of failures; the event keeps the
  // first of all steps.
  long firstError = 0;
  std::string firstText;
  auto keep = [&] {
    if (firstError == 0 && nError != 0) {
      firstError = nError;
      firstText = cError;
    }
  };
  if (!oSystem_Status || !oSelect) {
    fail(-1, "not bound to the status tables (setSQL)");
    return *this;
  }
  if (!ordNumb.empty()) cOrdNumb = ordNumb;
  // Found before the definition is read: an answer without a code takes the order's.
  if (lAnswer && !lArchive && !findAnswerOrder()) return *this;

  RecordPtr def;
  bool undefined = false;
  {
    std::vector<std::pair<std::string, RecordValue>> where{{"Status", cStatus}};
    if (!cStatType.empty()) where.emplace_back("Type", std::string("ST"));
    oSystem_Status->nError = 0;
    def = oSystem_Status->fetchRecord(SqlWhere::pairs(std::move(where)));
    if (!def && readFailed(*oSystem_Status))
      fail(oSystem_Status->nError, "the status definition was not read: " + oSystem_Status->cError);
    else if (!def)
      undefined = true;  // written all the same; said once it is known where
    keep();
  }

  std::string bookTo = bookToArg;
  if (bookTo.empty()) bookTo = text(def, "BookTo");
  if (bookTo.empty()) bookTo = "OP";
  if (cStatType.empty() && def) cStatType = text(def, "Type");
  if (cStatType.empty()) cStatType = "ST";
  if (cAlias2.empty() && def) cAlias2 = text(def, "Alias2");

  if (dStatDate.empty() && cStatTime.empty()) {
    if (lServerTime) {
      data::RecordDate d;
      oSelect->getDateTime(d, cStatTime);
      dStatDate = data::toDate(d);
    } else {
      const platform::LocalTime now = platform::localNow();
      dStatDate = now.date;
      char buf[9];
      std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", now.hour, now.minute, now.second);
      cStatTime = buf;
    }
  }

  if (lBookedAhead) {
    lBookedAhead = false;  // drawn before the caller's transaction
  } else {
    drawBookingNumber();
    lBookedAhead = false;
    keep();
  }

  const bool control = lProdControl && def && movesControl(cStatType, text(def, "VirtFlag"));
  const bool order = bookTo.find('O') != std::string::npos;
  const bool prod = bookTo.find('P') != std::string::npos || cSubType == "CHARGE";
  const auto writeSteps = [&] {
    if (control) {
      progressProdControl(def, ordNumb);
      keep();
    }
    if (order) {
      write_OrderStatus(mode.value_or("A"), ordNumb, {}, newerOnly);
      keep();
    }
    if (prod) {
      write_ProdStatus(ordNumb, {}, mode.value_or(""));
      keep();
    }
  };
  // A shared try that did not go through is as if it had not been made.
  const long errorBefore = firstError, eventErrorBefore = nError;
  const std::string textBefore = firstText, eventTextBefore = cError;
  if (!control || !(order || prod) || !writeStepsShared(ordNumb, writeSteps, firstError)) {
    firstError = errorBefore;
    firstText = textBefore;
    nError = eventErrorBefore;
    cError = eventTextBefore;
    writeSteps();
  }
  resetError();
  exportStatus(bookTo);
  keep();

  nError = firstError;
  cError = firstText;
  if (undefined) {
    // A refusal of a later step is the event's fault; the missing
    // definition alone lets the event stand where it was written.
    std::string note = "status " + cStatus + " has no definition in system_status";
    if (nError == 0) {
      const bool order = bookTo.find('O') != std::string::npos;
      const bool prod = bookTo.find('P') != std::string::npos || cSubType == "CHARGE";
      note += order && prod ? "; written as order and production status"
              : order       ? "; written as order status"
              : prod        ? "; written as production status"
                            : "; written to no status table";
      lNoDefinition = true;
    }
    fail(-1, note);
  }
  return *this;
}

bool Status_Single::read_SQL_Status(const std::string& kind, const std::string& number, bool hostNumber,
                                    bool archive) {
  const std::optional<std::string> key = sqlOrderKey(number);
  if (!key) {
    platform::runtimeLog("Status event: no status read for the order number \"" + number + "\"");
    return true;
  }
  if (!oConnection) {
    platform::runtimeLog("Status event: read_SQL_Status before setSQL");
    return true;
  }
  const bool order = kind == "O";
  const std::string header = archive ? "archive_order_header" : "order_header";
  std::string sql;
  if (order) {
    sql = "SELECT a.Status, b.Type, a.StatDate, a.StatTime, a.StatUser, b.TextCode FROM " + header +
          " a LEFT JOIN system_status b ON a.Status = b.Status AND b.Type = 'ST' WHERE " +
          (hostNumber ? "a.OrdNumbH" : "a.OrdNumb") + " IN (?, ?)";
  } else {
    // The production status keeps no host number: the order header maps it.
    sql = std::string(
              "SELECT a.Side, a.Status, a.StatType, a.StatDate, a.StatTime, a.StatUser, b.TextCode FROM ") +
          (archive ? "archive_production_status" : "production_status") +
          " a LEFT JOIN system_status b ON a.Status = b.Status AND a.StatType = b.Type WHERE " +
          (hostNumber ? "a.OrdNumb IN (SELECT OrdNumb FROM " + header + " WHERE OrdNumbH IN (?, ?))"
                      : std::string("a.OrdNumb IN (?, ?)")) +
          " ORDER BY a.StatDate DESC, a.StatTime DESC";
  }
  data::SQL_Select select(oConnection);
  const RecordRows rows = select.fetchArray(sql, 1, false, false, {*key, platform::allTrim(number)});
  if (rows.empty()) return true;
  const data::RecordRow& r = rows[0];
  const size_t o = order ? 0 : 1;  // the production statement begins with the side
  if (r.size() < o + 6) return true;
  cStatus = r[o].text();
  if (!r[o + 1].isNil()) cStatType = r[o + 1].text();
  const RecordValue& d = r[o + 2];
  dStatDate = d.isDate() ? data::toDate(d.date()) : data::toDate(data::CONVERTDATE(d.text()));
  cStatTime = r[o + 3].text();
  cStatUser = r[o + 4].text();
  cStatText = r[o + 5].isNil() ? "?????" : config::catalogueText(r[o + 5].text());
  return true;
}

}  // namespace orv::production
