#pragma once
// One status event of an order or of its production: status code, date,
// time, user and type with what production events carry, and the table
// objects through which it is written to the SQL status tables or to the
// DBF order tables.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/Edition.h"
#include "config/Memofield.h"
#include "platform/Date.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace orv::data {
class CounterClass;
class SQL_Connection;
class SQL_Select;
class SQL_Update;
class DBF_Table;
class RecordObject;
}  // namespace orv::data
namespace orv::production::calendar {
class Calendar;
}

namespace orv::production {

// The status tables an event writes through, by name: the event's and the
// list's setSQL take them in different argument orders, so they travel as
// this record and never as a position.
struct StatusTables {
  std::shared_ptr<data::SQL_Update> orderHeader, orderStatus, prodHeader, prodStatus, prodDevice,
      systemStatus, orderArchive, prodArchive;
};

// The one connection to the host database of the status export, shared by
// every event of the run: made and opened at its first use, in edition XAF
// only. Closed at shutdown.
std::shared_ptr<data::SQL_Connection> statusHostConnection();
void closeStatusHostConnection();

class Status_Single : public platform::Object {
  ORV_OBJECT(Status_Single)
 public:
  Status_Single() { init(); }
  Status_Single(const Status_Single&) = delete;
  Status_Single& operator=(const Status_Single&) = delete;

  Status_Single& init();
  // A null connection means the program-wide one; a table not given is made
  // on the connection.
  Status_Single& setSQL(std::shared_ptr<data::SQL_Connection> connection = nullptr,
                        const StatusTables& given = {});
  Status_Single& setLogLevel(double level);
  // (field name, value) pairs; a name that is no member is logged and passed over.
  Status_Single& setAlias(const std::vector<std::pair<std::string, platform::Value>>& pairs);
  Status_Single& clear();
  Status_Single& destroy();
  Status_Single& set_Status(const std::string& status, const std::string& user = {},
                            const platform::Date& date = {}, const std::string& time = {},
                            const std::string& type = {});

  // The event in the DBF order tables (cHeader, cStat). False when nothing
  // was written: the order was not found, or a record stayed locked.
  bool write_DBF_Status();
  // The event in order_status (or archive_order_status) and, unless mode
  // "S", lHistOnly or an archive number says otherwise, on the order header.
  // mode "A" appends, "S" appends and leaves the header, anything else
  // updates the order's row (appends when it has none). A failure is kept
  // in nError/cError; the event is returned all the same.
  Status_Single& write_OrderStatus(const std::string& mode = "A", const std::string& ordNumb = {},
                                   const std::string& archOrdNumb = {}, bool newerOnly = false);

  // The event completed from its definition, dated, booked, moved through
  // the production control and handed to the order status, the production
  // status and the host export as its targets say. A mode not given is each
  // writer's own default. The first failure of any step stays in nError/cError;
  // a code without a definition is reported there only when no step failed.
  Status_Single& write_SQL_Status(const std::optional<std::string>& mode = std::nullopt,
                                  const std::string& ordNumb = {}, const std::string& bookTo = {},
                                  bool newerOnly = false);
  // With lProdcon, the booking number drawn now, for an event written later
  // inside a transaction (which hides other workstations' counter changes):
  // the next write_SQL_Status takes it instead of drawing one. False, with
  // nError/cError, when none could be drawn.
  bool drawBookingNumber();
  // The current status of an order (kind "O") or its newest production
  // event (any other kind) into the event; hostNumber: the number is the
  // host's (OrdNumbH). True also when nothing was found.
  bool read_SQL_Status(const std::string& kind, const std::string& number, bool hostNumber = false,
                       bool archive = false);
  // One production_status row per side (archive_production_status with
  // lArchive or an archive number), the production header and the device.
  Status_Single& write_ProdStatus(const std::string& ordNumb = {}, const std::string& archOrdNumb = {},
                                  const std::string& mode = {});
  // The event to the host database of editions JEZ and XAF; true always.
  bool exportStatus(const std::string& bookTo);
  // The event into the outside laboratory program's status tables.
  bool write_Fendrake_Status(bool open = true);
  bool open_Table_Fendrake();
  bool close_Table_Fendrake();
  // The production control record moved by the event with its definition.
  void progressProdControl(const std::shared_ptr<data::RecordObject>& definition, const std::string& ordNumb);

  // Event fields (clear resets them).
  std::string cOrdNumb, cCustNumb, cReference, cReference1, cSide, cRecStat;
  platform::Date dSendDate;
  std::string cSendTime, cBookNumb, cStatus, cStatText, cAlias1, cAlias2;
  platform::Date dStatDate;
  std::string cStatTime, cStatUser, cStatType, cOrdNumbX, cOrdNumbH;
  platform::Date dDelvDate;
  std::string cDevice, cInfo1, cInfo2, cControl, cStatReason, cLocatNumb, cItemNumb, cSubType;
  double nDeviceCount1 = 0, nDeviceCount2 = 0, nRunCount = 0;
  std::string cBatchNumb, cOptCode, cOutgSDep;
  double nProcessSDepH = 0;
  std::string cNextSDep, cOutgMDep;
  double nProcessMDepH = 0;
  std::string cNextMDep;
  bool lHistOnly = false, lArchive = false;

  // Configuration (kept by clear).
  std::string cHeader, cStat;
  std::shared_ptr<data::SQL_Connection> oConnection, oConnectionHost;
  std::string cProgType;
  // cProgType as the edition its decisions (StatusEditionRules.h) are asked of.
  config::Edition edition() const { return {{}, cProgType, {}}; }
  std::shared_ptr<data::CounterClass> oCounter;
  std::shared_ptr<calendar::Calendar> oCal;
  std::shared_ptr<data::SQL_Update> oOrder_Header, oOrder_Status, oOrder_Archive, oProd_Header, oProd_Status,
      oProd_Archive, oProd_Device, oSystem_Status, oProd_Control;
  std::shared_ptr<data::SQL_Select> oSelect, oSelectHost;
  // The header row's look of the writers (headerLookSelect).
  std::shared_ptr<data::SQL_Select> oHeaderLook;
  bool lServerTime = false, lStatCheck = false, lReason = false, lProdcon = false, lRunCount = false,
       lProdControl = false, lProdStMDEP = false, lBranch = false, lBranchPCT = false, lDisp = false;
  std::shared_ptr<config::Memofield> oMemoSpecial;
  bool lStatNew = false, lStatCust = false, lCheckRef = true, lUserAccess = false;
  std::string cBranch, cBranchStation, cOutgBranch;
  bool lCheckBreaSide = false;
  // The outside laboratory program's tables, open between open_Table_Fendrake
  // and close_Table_Fendrake; they belong to the thread that opened them.
  std::shared_ptr<data::DBF_Table> oT_as, oT_da;

  // The event came from an answer of a lab or supplier (a reader made it):
  // on SQL it is booked once however often the answer is read, and only on
  // an order that is there. The program's own events are booked as made.
  bool lAnswer = false;
  // Why the answer's reader refused the event (a date that is no date);
  // every writer then books nothing and reports it.
  std::string cRefused;

  // Dated before a status of that date and time, or on its day at an
  // earlier time; an event or a status without a date is never older.
  bool isOlderThan(const platform::Date& date, const std::string& time) const;
  // The key the event seeks its order by, as a message names it.
  std::string orderKey() const;
  // True, with the refusal as the event's failure, when the reader refused it.
  bool refusedByReader();
  // An answer's order in the SQL order header, sought by its first key that
  // is not blank as the DBF writer seeks it: cOrdNumb becomes the order
  // found, and cStatus its status when the answer carries none. False, with
  // the reason as the failure, when no one order is found.
  bool findAnswerOrder();

  // The first failure of the last write (0 and "" when it went through).
  long nError = 0;
  std::string cError;
  // The last write_SQL_Status wrote the event, and its one fault (nError)
  // is a status code without a definition in system_status.
  bool lNoDefinition = false;
  // drawBookingNumber drew cBookNumb for the next write_SQL_Status.
  bool lBookedAhead = false;

  StatusTables tables() const;

  // Keeps the first failure of a write (also one a status list met on the
  // event's behalf) and logs it.
  void fail(long error, const std::string& text);

  // Under an open look of the steps' shared transaction: the live header
  // is held already.
  bool headerHeldAlready() const { return lHeaderHeld_; }

 private:
  void resetError();
  // The write steps of one event in one transaction with one look at the
  // header; false when they did not go through so (nothing of them kept).
  bool writeStepsShared(const std::string& ordNumb, const std::function<void()>& steps,
                        const long& firstError);
  bool lHeaderHeld_ = false;
  bool lQuiet_ = false;  // failures of a shared try are not logged: the steps' own road tells them
};

}  // namespace orv::production
