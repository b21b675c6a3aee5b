// The production control record of an order moved by a status event:
// departments and main departments left and entered, the working time spent
// there (production calendar), the branch and the last status.
#include <mutex>

#include "config/LanguageText.h"
#include "config/SplitText.h"
#include "data/RecordObject.h"
#include "data/ValueConvert.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlTransaction.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "production/calendar/Calendar.h"
#include "production/status/StatusKeys.h"
#include "production/status/StatusSql.h"
#include "production/status/Status_Single.h"

namespace orv::production {
using data::RecordDate;
using data::RecordPtr;
using data::RecordValue;
using data::SqlWhere;

namespace {

// Pairs the callback with the mutex that guards it. lockedHook() keeps the one instance in a
// function-local static, so it is built at first use and shared by all threads.
struct Hook {
  std::mutex mutex;
  std::function<void()> fn;
};
Hook& lockedHook() {
  static Hook h;
  return h;
}

// A null record reads as empty text, so a missing status definition makes the department tests in
// progressProdControl false and does not crash. Trimming lets padded and unpadded codes compare
// equal.
std::string text(const RecordPtr& r, std::string_view name) {
  return r ? platform::allTrim(r->get(name).text()) : std::string();
}
double number(const RecordPtr& r, std::string_view name) {
  if (!r) return 0;
  const RecordValue& v = r->get(name);
  return v.isNumber() ? v.number() : platform::leadingNumber(v.text());
}

// The order matters: prodControlFetchStatement builds its select list from this array, and
// controlRecord assigns the row's values by the same positions.
constexpr const char* kControlColumns[] = {"OrdNumb",     "RunCount",    "Prodplan", "DeptAct",
                                           "DeptActDate", "DeptActTime", "DeptNxt",  "MDepAct",
                                           "MDepActDate", "MDepActTime", "MDepNxt",  "MDepActProcess",
                                           "BranchAct",   "Status",      "StatDate", "StatTime"};

RecordPtr controlRecord(const data::RecordRow& row) {
  static const auto type = std::make_shared<const data::RecordType>(
      "production_control", std::vector<std::string>(std::begin(kControlColumns), std::end(kControlColumns)));
  auto r = std::make_shared<data::RecordObject>(type);
  for (size_t i = 0; i < row.size() && i < std::size(kControlColumns); ++i)
    r->set(kControlColumns[i], row[i]);
  return r;
}

}  // namespace

std::string prodControlFetchStatement(const data::SqlServerType& serverType) {
  std::string columns;
  for (const char* c : kControlColumns) columns += (columns.empty() ? "" : ", ") + std::string(c);
  return data::lockingSelect(columns, "production_control", "OrdNumb = ?", serverType);
}

// An empty function removes the hook, because progressProdControl tests its copy before calling
// it.
void setProdControlLockedHook(std::function<void()> hook) {
  Hook& h = lockedHook();
  std::lock_guard lock(h.mutex);
  h.fn = std::move(hook);
}

// Besides the table row this fills the event's own members, such as cOutgSDep, cNextSDep and
// nProcessSDepH, which write_ProdStatus copies into the status row. It must therefore run first
// when both are used. It returns nothing, so the caller has to look at nError.
void Status_Single::progressProdControl(const RecordPtr& def, const std::string& ordNumb) {
  const std::optional<std::string> key = sqlOrderKey(ordNumb.empty() ? cOrdNumb : ordNumb);
  if (!key) {
    fail(-1, "production control: no order number, or one longer than 20 characters");
    return;
  }
  if (!oProd_Control || !oSelect || !oConnection) {
    fail(-1, "production control: not bound to its table (setSQL)");
    return;
  }
  // Fetch and update in one transaction with the row locked: an event of
  // the same order written meanwhile on another workstation waits for it
  // and then starts from this event's department.
  data::SQL_Connection& conn = *oConnection;
  data::SqlTransaction transaction(conn);
  if (!transaction.began()) {
    fail(conn.ErrorCode(), "production control: no transaction: " + conn.ErrorMessage());
    return;
  }
  auto abandon = [&](long error, const std::string& why) {
    fail(error, "production control: " + why);
    transaction.rollback();
  };
  // Moved only for a live order, looked at under its header row's lock as
  // the status rows are.
  if (!liveHeaderHeld(*this, *key, config::text(98590, {platform::allTrim(cOrdNumb)}))) {
    transaction.rollback();
    return;
  }

  // Read as rows, so that no result stays open on the event's query object.
  const data::RecordRows rows =
      oSelect->fetchArray(prodControlFetchStatement(oSelect->cServerType), 0, false, false, {*key});
  if (rows.empty()) {
    // Codes 0 and -1 both mean that the statement itself did not fail, so an empty result is then
    // reported as a missing record and not as a database error.
    if (oSelect->nError != 0 && oSelect->nError != -1)
      abandon(oSelect->nError, "the record was not read: " + oSelect->cError);
    else
      abandon(-1, "the order has no production control record");
    return;
  }
  const RecordPtr r = controlRecord(rows[0]);
  {
    Hook& h = lockedHook();
    std::function<void()> fn;
    {
      // The callback is copied out and called without the mutex. Called under it, a callback that
      // sets a new hook would lock the same mutex twice. The order's row is still locked at that
      // point.
      std::lock_guard lock(h.mutex);
      fn = h.fn;
    }
    if (fn) fn();
  }

  nRunCount = number(r, "RunCount");
  const std::string deptAct = text(r, "DeptAct"), mdepAct = text(r, "MDepAct"),
                    branchAct = text(r, "BranchAct");
  const std::string prodSDep = text(def, "ProdSDep"), prodFunc = text(def, "ProdFunc");
  // A status without a ProdSDep belongs to no department and moves nothing. With DeptAct "10", a
  // ProdSDep of "20" is a change, while "10" or an empty one is not.
  const bool deptChange = !prodSDep.empty() && deptAct != prodSDep;
  const bool mdepChange = lProdStMDEP && !prodFunc.empty() && mdepAct != prodFunc;
  const bool branchChange = lBranch && lBranchPCT && !cBranchStation.empty() && branchAct != cBranchStation;

  RecordPtr set = oProd_Control->Record();
  const RecordValue statDate(data::toRecordDate(dStatDate));
  if (deptChange) {
    const RecordDate oldDate = data::DTODSQL(r->get("DeptActDate"), oSelect->cServerType);
    const std::string oldTime = text(r, "DeptActTime");

    std::string nextSDep, nextMDep;
    const std::vector<std::string> plan = config::SPLITTEXT(r->get("Prodplan").text(), "#", true);
    // With the plan "A#B#C" and the status "B", the loop stops at index 1 and looks up "C" for the
    // next department. If the status is last or not in the plan, both names stay empty and DeptNxt
    // is written empty. A status planned twice counts at its first place.
    for (size_t i = 0; i < plan.size(); ++i) {
      if (platform::allTrim(plan[i]) != platform::allTrim(cStatus)) continue;
      if (i + 1 < plan.size()) {
        const RecordPtr next = oSystem_Status->fetchRecord(
            SqlWhere::pairs({{"Status", platform::allTrim(plan[i + 1])}, {"Type", std::string("ST")}}));
        if (next) {
          nextSDep = text(next, "ProdSDep");
          nextMDep = text(next, "ProdFunc");
        }
      }
      break;
    }

    cOutgSDep = deptAct;
    cNextSDep = prodSDep;
    set->set("DeptAct", cNextSDep);
    set->set("DeptActDate", statDate);
    set->set("DeptActTime", cStatTime);
    set->set("DeptNxt", nextSDep);
    if (mdepChange) {
      cOutgMDep = mdepAct;
      cNextMDep = prodFunc;
      set->set("MDepAct", cNextMDep);
      set->set("MDepActDate", statDate);
      set->set("MDepActTime", cStatTime);
    }
    if (lProdStMDEP) set->set("MDepNxt", nextMDep);
    // The time runs from the stored entry into the old department to this event. Without a stored
    // date or a calendar it is 0; without an old department nothing is calculated.
    if (!cOutgSDep.empty())
      nProcessSDepH = oldDate.blank() || !oCal ? 0
                                               : oCal->calcSDepRealTime(data::toDate(oldDate), oldTime,
                                                                        dStatDate, cStatTime, cOutgSDep);
    if (lProdStMDEP) {
      // Hours add up in MDepActProcess while the order stays in one main department. With 5
      // collected and 3 from the department just left, staying stores 8 and gives the event 0;
      // leaving gives the event 8 and restarts the column at 0.
      const double collected = number(r, "MDepActProcess");
      if (mdepChange) {
        nProcessMDepH = collected + nProcessSDepH;
        set->set("MDepActProcess", 0.0);
      } else {
        nProcessMDepH = 0;
        set->set("MDepActProcess", collected + nProcessSDepH);
      }
    }
  }
  if (branchChange) cOutgBranch = branchAct;
  set->set("Status", text(def, "Status"));
  set->set("StatDate", statDate);
  set->set("StatTime", cStatTime);
  if (lBranch && lBranchPCT) {
    // Without a station branch the stored branch is written back unchanged, and the event still
    // carries it in cBranch.
    cBranch = cBranchStation.empty() ? branchAct : cBranchStation;
    set->set("BranchAct", cBranch);
  }

  // Sent through the event's query object, which keeps no prepared
  // statement: a status list holds thousands of events, and statements kept
  // by each event's own table object would exhaust the server's.
  data::SqlBound update = oProd_Control->boundUpdate(set, false);
  // Appended after the SET part, so that the order key is bound last, as its placeholder stands
  // last.
  update.append(oProd_Control->boundWhere(SqlWhere("OrdNumb = ?", {*key})));
  const long result = oSelect->executeStmt(update.text(), false, update.boundParams(oSelect->cServerType));
  if (result != 0 && result != -1) {
    abandon(oSelect->nError, "the record was not written: " + oSelect->cError);
    return;
  }
  // The members are already filled when a commit fails, so they describe a stored change only if
  // nError is 0.
  if (!transaction.commit())
    fail(conn.ErrorCode(), "production control: the change was not committed: " + conn.ErrorMessage());
}

}  // namespace orv::production
