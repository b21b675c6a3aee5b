// Locking an order for editing, and the status checks before a change.
#include "config/LanguageText.h"
#include "config/VQ_Language.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SqlBound.h"
#include "order/Order_Header.h"
#include "order/sql/OrderSqlText.h"
#include "platform/Clock.h"

namespace orv::order {
using data::RecordRow;
using data::RecordRows;
using data::RecordValue;
using data::SqlBound;
using data::SqlServer;

using platform::Value;
using namespace ordersql;

namespace {

// Only trailing blanks go, so a flag read from a padded column compares equal to "L".
std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Each row is expected to be an array with the status as its first element; other entries are
// passed over, and a null list contains nothing.
bool listed(const platform::ArrayPtr& rows, const std::string& status) {
  if (!rows) return false;
  for (const Value& r : *rows)
    if (r.isArray() && !r.array()->empty() && (*r.array())[0].text() == status) return true;
  return false;
}

// The user a stamp written by lock_Order names: everything after the time.
std::string stampUser(const std::string& stamp) {
  // The 17 characters are the blank itself, eight of the date and eight of the time. With a flag
  // of one character the blank is at index 1 and the user starts at index 18. A shorter stamp
  // names no user.
  auto blank = stamp.find(' ');
  if (blank == std::string::npos || stamp.size() < blank + 17) return {};
  return stamp.substr(blank + 17);
}

}  // namespace

// Reads the flag, then sets it to 'L' in an update that repeats the lock test. Every refusal
// returns -4.
int Order_Header::lock_Order(const Value& search, std::string& expProcFlag) {
  if (!oSelect) return -4;
  const SqlBound where = getOrderSearch(search, "");
  RecordRows rows = oSelect->fetchArray("select procflag, prodplan from order_header " + where.text(), 0,
                                        false, false, where.params());
  if (rows.empty()) return -4;
  const std::string flag = rows[0][0].isNil() ? std::string() : rtrim(rows[0][0].text());
  // Set before the refusals below, so after a failed attempt on a found order cLockStamp holds the
  // stamp stored there.
  cLockStamp = rows[0].size() > 1 ? rows[0][1].text() : std::string();
  if (rows[0][0].isNil() || flag == "L") return -4;
  // An empty expProcFlag accepts whichever flag is stored and receives it; a filled one must equal
  // it.
  if (!expProcFlag.empty() && expProcFlag != flag) return -4;
  expProcFlag = flag;
  // The stamp starts with the flag it replaces, which is where unlock_Order finds the flag to put
  // back.
  const std::string stamp = flag + " " + platform::todayDtos() + platform::currentTimeText() + cUser;
  SqlBound update("UPDATE order_header SET procflag = 'L', prodplan = ?", {RecordValue(stamp)});
  // If two workstations both read an unlocked flag, the first update sets 'L' and this condition
  // keeps the second from changing the row.
  update.sql(" ").append(where).sql(" AND procflag <> 'L'");
  oSelect->executeStmt(update.text(), false, update.params());
  // An unset lUpdate counts as no row changed, so the lock is reported only when the update took
  // effect.
  if (oSelect->nError != 0 || !oSelect->lUpdate.value_or(false)) return -4;
  cLockStamp = stamp;
  return 0;
}

int Order_Header::unlock_Order(const Value& search, const std::string& restoreFlag, bool keepStamp,
                               bool force) {
  if (!oSelect) return -6;
  const SqlBound where = getOrderSearch(search, "");
  RecordRows rows = oSelect->fetchArray("select procflag, prodplan from order_header " + where.text(), 0,
                                        false, false, where.params());
  if (rows.empty() || rtrim(rows[0][0].text()) != "L") return -6;
  const std::string stamp = rows[0].size() > 1 ? rows[0][1].text() : std::string();
  // Without a stamp or a given flag there is nothing to restore.
  if (trimBlanks(stamp).empty() && restoreFlag.empty()) return -6;
  // Another workstation's lock stays unless the caller means to break it.
  if (!force && stampUser(stamp) != cUser) return -6;
  std::string flag = restoreFlag;
  // The flag comes from the first character of the stamp. The marks "=" and "-", which checkStatus
  // treats as manual locks, become "R" and "A".
  if (flag.empty()) {
    flag = stamp.substr(0, 1);
    if (flag == "=") flag = "R";
    if (flag == "-") flag = "A";
  }
  SqlBound update("UPDATE order_header SET procflag = ?", {RecordValue(flag)});
  // Oracle stores an empty text as NULL, so a single blank is written there instead.
  if (!keepStamp)
    update.sql(", prodplan = ").value(RecordValue(oSelect->cServerType == SqlServer::Ora ? " " : ""));
  // The update changes the order only while it is still locked.
  update.sql(" ").append(where).sql(" AND procflag = 'L'");
  oSelect->executeStmt(update.text(), false, update.params());
  if (oSelect->nError != 0 || !oSelect->lUpdate.value_or(false)) return -6;
  return 0;
}

// The tests run in a fixed order and the first one that applies sets cError and the return code; 0
// means none applied.
int Order_Header::checkStatus(const std::string& status, const std::string& procFlag,
                              const std::string& expProcFlag, const StatusCheckFlags& check,
                              const std::string& stamp) {
  if (status == "XXXX") {
    cError = config::text(7366);
    return -3;
  }
  // An ignored manual lock does not end the check: the tests below still run, and an expected flag
  // other than "L" then gives -5.
  if (procFlag == "L" && check.checkLock) {
    const char first = stamp.empty() ? ' ' : stamp[0];
    if (first == '-' || first == '=') {
      if (!check.ignoreManual) {
        cError = "Order locked manually by user " + trimBlanks(stamp.size() > 18 ? stamp.substr(18, 10) : "");
        return -10;
      }
    } else {
      cError = config::text(7365);
      return -2;
    }
  }
  if (!expProcFlag.empty() && expProcFlag != procFlag) {
    cError = config::text(11154);
    return -5;
  }
  if (check.checkShipCanc && !check.shipCancOk && listed(aStatShipCanc, status)) {
    cError = config::text(11125);
    return -7;
  }
  if (check.checkStop && listed(aStatStop, status)) {
    cError = "Order is stopped";
    return -8;
  }
  return 0;
}

RecordRows Order_Header::check_SQL_Order(const Value& searchValue, const CheckOptions& opt) {
  const bool empty = searchValue.isNil() || (searchValue.isText() && trimBlanks(searchValue.text()).empty());
  // Callers see a refusal as an empty result, with the code in nErrorNumb.
  auto refuse = [&](int code) {
    nErrorNumb = code;
    return RecordRows{};
  };
  if (empty) {
    cError = config::text(11040);
    return refuse(-1);
  }
  if (!oSelect) return refuse(-1);
  const SqlBound where = getOrderSearch(Value::newArray({Value(opt.searchCode), searchValue}), "a");
  // The mark becomes the eighth column and tells archived rows ("A") from the others.
  auto read = [&](const std::string& table, const char* mark) {
    return oSelect->fetchArray(
        "SELECT OrdNumb, Status, OrdNumbH, procflag, entrydate, statdate, prodplan, '" + std::string(mark) +
            "', OrdType, OrdCat FROM " + table + " a " + where.text() + " ORDER BY ordnumb DESC",
        0, false, false, where.params());
  };
  RecordRows rows;
  // With an empty archive option the archive is read first, and the current table only when the
  // archive has no row.
  if (opt.archive.empty() || opt.archive == "YES") rows = read("archive_order_header", "A");
  if (rows.empty() && (opt.archive.empty() || opt.archive == "NO"))
    rows = read(lTempTab ? "temp_order_header" : "order_header", "");
  if (rows.empty()) {
    cError = config::text(11040);
    return refuse(-1);
  }
  StatusCheckFlags check = opt.check;
  // Moving to a status of the aStatShipCanc list makes manual locks count again, even if the
  // caller asked to ignore them.
  if (check.ignoreManual && !opt.newStatus.empty() && listed(aStatShipCanc, opt.newStatus))
    check.ignoreManual = false;
  // Only the first row, the one with the highest OrdNumb, is checked, though all rows are
  // returned.
  const RecordRow& first = rows[0];
  auto text = [&](std::size_t i) { return i < first.size() ? rtrim(first[i].text()) : std::string(); };
  const std::string stamp = first.size() > 6 && !first[6].text().empty() ? first[6].text() : " ";
  if (int c = checkStatus(text(1), text(3), opt.expProcFlag, check, stamp)) return refuse(c);
  return rows;
}

}  // namespace orv::order
