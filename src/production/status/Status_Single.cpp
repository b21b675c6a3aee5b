/*
 * Holds the state of one status event and prepares it for its writers. The constructor runs init,
 * which reads the configuration switches; setSQL then binds connections and tables, creating some
 * of them only when those switches are on, so it has to come after init. set_Status starts a new
 * event by clearing the old one and stamping status, user, date, time and type, while
 * configuration and tables stay bound for the next event. Failures from every step gather through
 * fail in one error pair that keeps the first. staticClassInfo exposes the same fields and methods
 * to callers that work by name, turning loosely typed arguments into typed ones.
 */
#include "production/status/Status_Single.h"

#include <mutex>

#include "config/Edition.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/CounterClass.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "platform/Clock.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/EvalError.h"
#include "production/calendar/Calendar.h"
#include "production/status/StatusEditionRules.h"
#include "production/status/StatusKeys.h"
#include "production/status/StatusSql.h"

namespace orv::production {
using config::TIniFile;
using data::SQL_Update;
using platform::CallArgs;
using platform::Value;

namespace {

using S = Status_Single;

// One configuration switch as data. The pointer to member lets a single loop in init assign
// whichever field the row names, so a new plain switch needs a row and no further code.
struct Switch {
  bool S::*field;
  const char* file;  // "L" MEROVANT.INI, "T" TABLE.INI
  const char* section;
  const char* key;
  bool dflt;
};
// In the order init reads them; lProdcon needs two keys and is read apart.
constexpr Switch kSwitchesBefore[] = {
    {&S::lServerTime, "L", "STATUS", "SERVERTIME", false},
    {&S::lReason, "T", "PRODUCTION_STATUS", "STATREASON", false},
};
// lCheckRef is the one switch in these three tables whose default is true; a setup that lacks the
// key therefore has it on.
constexpr Switch kSwitchesAfter[] = {
    {&S::lRunCount, "T", "PRODUCTION", "RUNCOUNT", false},
    {&S::lProdControl, "T", "PRODUCTION_CONTROL", "TABLE", false},
    {&S::lProdStMDEP, "T", "PRODUCTION_STATUS", "MDEP", false},
    {&S::lBranch, "T", "PRODUCTION_STATUS", "BRANCH", false},
    {&S::lBranchPCT, "T", "PRODUCTION_CONTROL", "BRANCHACT", false},
    {&S::lDisp, "L", "CONFIGURATION", "DISPOSITION", false},
    {&S::lStatNew, "L", "CONFIGURATION", "STATUSNEW", false},
    {&S::lCheckRef, "L", "STATUS", "CHECKREFERENCE", true},
};
constexpr Switch kSwitchesLast[] = {
    {&S::lUserAccess, "L", "CONFIGURATION", "CHECKUSERACCESS", false},
    {&S::lCheckBreaSide, "L", "STATUS", "CHECKBREASIDE", false},
};

// Just the letter L is tested, so any other letter reads the table settings. The row for lReason,
// marked T, asks the table settings for STATREASON in PRODUCTION_STATUS and hands over false as
// the default.
bool readSwitch(const Switch& s) {
  return (*s.file == 'L' ? config::lensSettings() : config::tableSettings())
      .logical(s.section, s.key, s.dflt);
}

// The mutex guards the pointer, including its creation and its release; take it before touching
// connection.
struct Host {
  std::mutex mutex;
  std::shared_ptr<data::SQL_Connection> connection;
};
// A local static is built at the first call, once even with several threads, and so does not
// depend on the order in which other globals are initialised.
Host& host() {
  static Host h;
  return h;
}

// The by-name methods return the event itself through this. For an event no shared_ptr owns, such
// as one on the stack, lock gives a null pointer, where shared_from_this would throw.
Value self(S& s) { return Value(s.weak_from_this().lock()); }
// Nothing is converted: a number or a nil becomes the empty string, which the methods then see as
// an argument left out. An order number must therefore arrive as text.
std::string textArg(const Value& v) { return v.isText() ? v.text() : std::string(); }

}  // namespace

// The lock is held through the connect, so a second thread waits and then gets the same object. A
// failed connect is logged and the object is still kept and returned: callers receive a non-null
// pointer that may not be connected, and later calls do not connect again until
// closeStatusHostConnection has dropped it.
std::shared_ptr<data::SQL_Connection> statusHostConnection() {
  Host& h = host();
  std::lock_guard lock(h.mutex);
  if (!h.connection) {
    // Not the program-wide connection: it sets no program-wide server type.
    // It reads USER and PASS of SQL_HOST itself and masks the password.
    h.connection = std::make_shared<data::SQL_Connection>("SQL_HOST", "", "", false, 0, false);
    if (!h.connection->connect()) platform::runtimeLog("Status events: the host database is not reachable");
  }
  return h.connection;
}

void closeStatusHostConnection() {
  Host& h = host();
  std::lock_guard lock(h.mutex);
  // Events that took the pointer in setSQL still hold this object after it is destroyed, so close
  // when no event will export any more. The reset below makes the next statusHostConnection build
  // a new one.
  if (h.connection) h.connection->destroy();
  h.connection.reset();
}

const platform::ClassInfo& Status_Single::staticClassInfo() {
  using Fn = std::function<Value(S&, CallArgs&)>;
  // Built at the first call and shared by all events afterwards. The registered strings are what
  // by-name callers use, so renaming a C++ member must leave its string alone.
  static const platform::ClassInfo info =
      platform::ClassBuilder<S>("Status_Single")
          .factory([] { return std::static_pointer_cast<platform::Object>(std::make_shared<S>()); })
          .member("cOrdNumb", &S::cOrdNumb)
          .member("cCustNumb", &S::cCustNumb)
          .member("cReference", &S::cReference)
          .member("cReference1", &S::cReference1)
          .member("cSide", &S::cSide)
          .member("cRecStat", &S::cRecStat)
          .member("dSendDate", &S::dSendDate)
          .member("cSendTime", &S::cSendTime)
          .member("cBookNumb", &S::cBookNumb)
          .member("cStatus", &S::cStatus)
          .member("cStatText", &S::cStatText)
          .member("cAlias1", &S::cAlias1)
          .member("cAlias2", &S::cAlias2)
          .member("dStatDate", &S::dStatDate)
          .member("cStatTime", &S::cStatTime)
          .member("cStatUser", &S::cStatUser)
          .member("cStatType", &S::cStatType)
          .member("cOrdNumbX", &S::cOrdNumbX)
          .member("cOrdNumbH", &S::cOrdNumbH)
          .member("dDelvDate", &S::dDelvDate)
          .member("cDevice", &S::cDevice)
          .member("cInfo1", &S::cInfo1)
          .member("cInfo2", &S::cInfo2)
          .member("cControl", &S::cControl)
          .member("cStatReason", &S::cStatReason)
          .member("cLocatNumb", &S::cLocatNumb)
          .member("cItemNumb", &S::cItemNumb)
          .member("cSubType", &S::cSubType)
          .member("nDeviceCount1", &S::nDeviceCount1)
          .member("nDeviceCount2", &S::nDeviceCount2)
          .member("nRunCount", &S::nRunCount)
          .member("cBatchNumb", &S::cBatchNumb)
          .member("cOptCode", &S::cOptCode)
          .member("cOutgSDep", &S::cOutgSDep)
          .member("nProcessSDepH", &S::nProcessSDepH)
          .member("cNextSDep", &S::cNextSDep)
          .member("cOutgMDep", &S::cOutgMDep)
          .member("nProcessMDepH", &S::nProcessMDepH)
          .member("cNextMDep", &S::cNextMDep)
          .member("lHistOnly", &S::lHistOnly)
          .member("lArchive", &S::lArchive)
          .member("cHeader", &S::cHeader)
          .member("cStat", &S::cStat)
          // Connections and table objects are not values; whether one is bound is.
          .property("oConnection", [](const S& s) { return s.oConnection ? Value(true) : Value(); })
          .member("cProgType", &S::cProgType)
          .member("lServerTime", &S::lServerTime)
          .member("lStatCheck", &S::lStatCheck)
          .member("lReason", &S::lReason)
          .member("lProdcon", &S::lProdcon)
          .member("lRunCount", &S::lRunCount)
          .member("lProdControl", &S::lProdControl)
          .member("lProdStMDEP", &S::lProdStMDEP)
          .member("lBranch", &S::lBranch)
          .member("lBranchPCT", &S::lBranchPCT)
          .member("lDisp", &S::lDisp)
          .member("lStatNew", &S::lStatNew)
          .member("lStatCust", &S::lStatCust)
          .member("lCheckRef", &S::lCheckRef)
          .member("lUserAccess", &S::lUserAccess)
          .member("cBranch", &S::cBranch)
          .member("cBranchStation", &S::cBranchStation)
          .member("cOutgBranch", &S::cOutgBranch)
          .member("lCheckBreaSide", &S::lCheckBreaSide)
          .property("nError", [](const S& s) { return Value(static_cast<double>(s.nError)); })
          .property("cError", [](const S& s) { return Value(s.cError); })
          .method("init", Fn([](S& s, CallArgs&) { return self(s.init()); }))
          // By name only the program-wide connection can be meant.
          .method("setSQL", Fn([](S& s, CallArgs&) { return self(s.setSQL()); }))
          .method("setLogLevel", Fn([](S& s, CallArgs& a) { return self(s.setLogLevel(a[0].number())); }),
                  {{"nLevel", Value()}})
          .method("setAlias", Fn([](S& s, CallArgs& a) {
                    std::vector<std::pair<std::string, Value>> pairs;
                    // An argument that is no array gives no pairs, and an entry with fewer than
                    // two elements is passed over. From {{"cSide", "L"}, {"cInfo1"}} just cSide is
                    // set.
                    if (a[0].isArray())
                      for (const Value& p : *a[0].array())
                        if (p.isArray() && p.array()->size() >= 2)
                          pairs.emplace_back(textArg((*p.array())[0]), (*p.array())[1]);
                    return self(s.setAlias(pairs));
                  }),
                  {{"aAlias", Value()}})
          .method("clear", Fn([](S& s, CallArgs&) { return self(s.clear()); }))
          .method("destroy", Fn([](S& s, CallArgs&) { return self(s.destroy()); }))
          .method(
              "set_Status", Fn([](S& s, CallArgs& a) {
                // A value that is no date becomes the empty date, which set_Status treats as not
                // given.
                const platform::Date date = a[2].isDate() ? a[2].date() : platform::Date();
                // The fifth argument is skipped on purpose: the type is the sixth, and callers
                // pass by position.
                return self(s.set_Status(textArg(a[0]), textArg(a[1]), date, textArg(a[3]), textArg(a[5])));
              }),
              {{"cStatus", Value()},
               {"cUser", Value()},
               {"dDate", Value()},
               {"cTime", Value()},
               {"xUnused", Value()},
               {"cType", Value()}})
          // The mode letter of the DBF writer is accepted and has no effect.
          .method("write_DBF_Status",
                  Fn([](S& s, CallArgs&) { return s.write_DBF_Status() ? self(s) : Value(false); }),
                  {{"cMode", Value("R")}})
          .method("write_OrderStatus", Fn([](S& s, CallArgs& a) {
                    // An omitted mode alone becomes A. A value of another type turns into an empty
                    // mode, which is not the append mode.
                    const std::string mode = a[0].isNil() ? std::string("A") : textArg(a[0]);
                    return self(s.write_OrderStatus(mode, textArg(a[1]), textArg(a[2]),
                                                    a[3].isLogical() && a[3].logical()));
                  }),
                  {{"cMode", Value()}, {"cOrdNumb", Value()}, {"cArchOrdNumb", Value()}, {"lCheck", Value()}})
          .method("write_SQL_Status", Fn([](S& s, CallArgs& a) {
                    // Keeps a mode left out apart from an empty text: the first lets each writer
                    // use its own default, the second is passed on as a mode.
                    const std::optional<std::string> mode =
                        a[0].isText() ? std::optional<std::string>(a[0].text()) : std::nullopt;
                    return self(s.write_SQL_Status(mode, textArg(a[1]), textArg(a[2]),
                                                   a[3].isLogical() && a[3].logical()));
                  }),
                  {{"cMode", Value()}, {"cOrdNumb", Value()}, {"cBookTo", Value()}, {"lCheck", Value()}})
          .method("read_SQL_Status", Fn([](S& s, CallArgs& a) {
                    const std::string kind = a[0].isText() ? a[0].text() : std::string("O");
                    // A plain number, or {"E" or another letter, number}.
                    std::string number = textArg(a[1]);
                    bool host = false;
                    // {"E", "4711"} seeks 4711 as an own number and {"H", "4711"} as the host's. A
                    // first element that is not text also counts as other than E. An array with
                    // fewer than two elements leaves the number empty.
                    if (a[1].isArray() && a[1].array()->size() >= 2) {
                      host = textArg((*a[1].array())[0]) != "E";
                      number = textArg((*a[1].array())[1]);
                    }
                    return Value(s.read_SQL_Status(kind, number, host, a[2].isLogical() && a[2].logical()));
                  }),
                  {{"cKind", Value("O")}, {"xKey", Value()}, {"lArchive", Value(false)}})
          .method("write_ProdStatus", Fn([](S& s, CallArgs& a) {
                    return self(s.write_ProdStatus(textArg(a[0]), textArg(a[1]), textArg(a[2])));
                  }),
                  {{"cOrdNumb", Value()}, {"cArchOrdNumb", Value()}, {"cMode", Value()}})
          .method("exportStatus", Fn([](S& s, CallArgs& a) { return Value(s.exportStatus(textArg(a[0]))); }),
                  {{"cBookTo", Value()}})
          .method("write_Fendrake_Status", Fn([](S& s, CallArgs& a) {
                    // An argument left out or not logical means true; just an explicit false turns
                    // opening off.
                    return Value(s.write_Fendrake_Status(!a[0].isLogical() || a[0].logical()));
                  }),
                  {{"lOpen", Value()}})
          // Their callers take true whatever happened; what failed is logged.
          .method("open_Table_Fendrake", Fn([](S& s, CallArgs&) {
                    s.open_Table_Fendrake();
                    return Value(true);
                  }))
          .method("close_Table_Fendrake", Fn([](S& s, CallArgs&) { return Value(s.close_Table_Fendrake()); }))
          .build();
  return info;
}

// Leaves the event fields alone except lHistOnly and lArchive, and does not touch bound tables.
// The side becomes B in clear, not here, so an event that never went through clear or set_Status
// has a blank side.
Status_Single& Status_Single::init() {
  cProgType = config::edition().configuration();
  setAlias({{"cHeader", Value("ORDHEAD")}, {"cStat", Value("ORDSTATUS")}});
  lStatCheck = false;
  for (const Switch& s : kSwitchesBefore) this->*s.field = readSwitch(s);
  const config::Settings table = config::tableSettings();
  // Both keys must be on. With PRODCON on and BOOKNUMB off the result is false, and setSQL then
  // makes no booking counter.
  lProdcon = table.logical("PRODUCTION_STATUS", "PRODCON", false) &&
             table.logical("ORDER_STATUS", "BOOKNUMB", false);
  for (const Switch& s : kSwitchesAfter) this->*s.field = readSwitch(s);
  // The BRANCH entry of STATUS wins; the one of ORDER is handed in as its default and is read in
  // either case.
  cBranchStation = config::lensSettings().text("STATUS", "BRANCH",
                                               config::lensSettings().text("ORDER", "BRANCH_ORDERENTRY"));
  for (const Switch& s : kSwitchesLast) this->*s.field = readSwitch(s);
  lHistOnly = false;
  lArchive = false;
  oMemoSpecial = std::make_shared<config::Memofield>();
  return *this;
}

// Reads lProdControl, lProdcon and cProgType as they stand now. Turning one of them on afterwards
// creates nothing, so set them first or call this again.
Status_Single& Status_Single::setSQL(std::shared_ptr<data::SQL_Connection> connection,
                                     const StatusTables& given) {
  oConnection = connection ? std::move(connection) : pub().oSQLConnection;
  // ZAK would open it too, but nothing there ever uses it.
  if (statusReachesHost(edition())) {
    oConnectionHost = statusHostConnection();
    oSelectHost = std::make_shared<data::SQL_Select>(oConnectionHost);
  }
  // A given table is shared, not copied, and keeps the connection it was made with. With
  // orderStatus alone given, the other seven are created on oConnection.
  auto table = [this](const std::shared_ptr<SQL_Update>& g, const char* name) {
    return g ? g : std::make_shared<SQL_Update>(name, oConnection);
  };
  oOrder_Header = table(given.orderHeader, "order_header");
  oOrder_Status = table(given.orderStatus, "order_status");
  oProd_Header = table(given.prodHeader, "production_header");
  oProd_Status = table(given.prodStatus, "production_status");
  oProd_Device = table(given.prodDevice, "production_device");
  oSystem_Status = table(given.systemStatus, "system_status");
  oOrder_Archive = table(given.orderArchive, "archive_order_status");
  oProd_Archive = table(given.prodArchive, "archive_production_status");
  // Without this switch the control table and the calendar are not created here, so code that uses
  // them has to test the switch or the pointer.
  if (lProdControl) {
    oProd_Control = prodControlTable(oConnection);
    oCal = statusCalendar(oConnection);
  }
  oSelect = std::make_shared<data::SQL_Select>(oConnection);
  oHeaderLook = headerLookSelect(oConnection);
  if (lProdcon) oCounter = bookingCounter(oConnection);
  return *this;
}

StatusTables Status_Single::tables() const {
  // Filled by position and all of one type, so two swapped entries would compile and write to the
  // wrong table. Keep the order of the fields in StatusTables. The result can be handed to another
  // event's setSQL to share the tables.
  return {oOrder_Header, oOrder_Status,  oProd_Header,   oProd_Status,
          oProd_Device,  oSystem_Status, oOrder_Archive, oProd_Archive};
}

Status_Single& Status_Single::setLogLevel(double level) {
  // The level is not stored: called before setSQL it reaches no table, and tables created by a
  // later setSQL do not have it.
  for (const auto& t : {oOrder_Header, oOrder_Status, oProd_Header, oProd_Status, oProd_Device,
                        oSystem_Status, oOrder_Archive, oProd_Archive})
    if (t) t->setLogLevel(level);
  if (lProdControl && oProd_Control) oProd_Control->setLogLevel(level);
  return *this;
}

Status_Single& Status_Single::setAlias(const std::vector<std::pair<std::string, Value>>& pairs) {
  setFieldsByName(*this, pairs, "Status event");
  return *this;
}

Status_Single& Status_Single::clear() {
  cOrdNumb.clear();
  cCustNumb.clear();
  cReference.clear();
  cReference1.clear();
  // The side restarts as B, not blank like the other text fields.
  cSide = "B";
  cRecStat.clear();
  dSendDate = {};
  cSendTime.clear();
  cBookNumb.clear();
  // Goes together with the booking number cleared above. A number drawn by drawBookingNumber is
  // lost here, so draw it after set_Status, not before.
  lBookedAhead = false;
  cStatus.clear();
  // A refusal left standing would make refusedByReader stop the next event held in this object
  // too.
  cRefused.clear();
  lAnswer = false;
  cStatText.clear();
  cAlias1.clear();
  cAlias2.clear();
  dStatDate = {};
  cStatTime.clear();
  cStatUser.clear();
  cStatType.clear();
  cOrdNumbX.clear();
  cOrdNumbH.clear();
  dDelvDate = {};
  for (std::string* t :
       {&cDevice, &cInfo1, &cInfo2, &cControl, &cStatReason, &cLocatNumb, &cItemNumb, &cSubType, &cBatchNumb,
        &cOptCode, &cOutgSDep, &cNextSDep, &cOutgMDep, &cNextMDep, &cBranch, &cOutgBranch})
    t->clear();
  nDeviceCount1 = nDeviceCount2 = nRunCount = nProcessSDepH = nProcessMDepH = 0;
  lHistOnly = false;
  lArchive = false;
  // The memo is gone after destroy, and clear may still be called then.
  if (oMemoSpecial) oMemoSpecial->clear();
  resetError();
  return *this;
}

// Each table is told to end, then released, also when it was handed in through StatusTables and
// others still hold it. A second call finds null pointers and does nothing; writing again needs
// setSQL first. The archive and control tables, the connections and the selects stay with the
// event.
Status_Single& Status_Single::destroy() {
  for (auto* t :
       {&oOrder_Header, &oOrder_Status, &oProd_Header, &oProd_Status, &oProd_Device, &oSystem_Status}) {
    if (*t) (*t)->destroy();
    t->reset();
  }
  oMemoSpecial.reset();
  return *this;
}

// Since clear runs first, fields such as cOrdNumb or lArchive must be set after this call. The
// text and date arguments are references, so passing the event's own fields would hand over values
// already blanked.
Status_Single& Status_Single::set_Status(const std::string& status, const std::string& user,
                                         const platform::Date& date, const std::string& time,
                                         const std::string& type) {
  clear();
  cStatus = status;
  cStatUser = user;
  cStatType = type.empty() ? "ST" : type;
  // One clock read for both, so a date is never paired with the next day's time.
  const platform::LocalTime now = platform::localNow();
  // A given date or time is taken whatever lServerTime says; with that switch on, one left out
  // stays blank instead of coming from this machine's clock.
  if (!date.empty())
    dStatDate = date;
  else if (!lServerTime)
    dStatDate = now.date;
  if (!time.empty()) {
    cStatTime = time;
    // One separator keeps times comparable as text in isOlderThan: 07.30.00 becomes 07:30:00.
    for (char& c : cStatTime)
      if (c == '.') c = ':';
  } else if (!lServerTime) {
    // Eight characters and the closing zero. The leading zeros matter because times are compared
    // as text: 07:05:09 sorts before 10:00:00, while 7:05:09 would sort after it.
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    cStatTime = buf;
  }
  return *this;
}

bool Status_Single::isOlderThan(const platform::Date& date, const std::string& time) const {
  // Past this line both dates are filled and the event's is not the later one, so the next line
  // settles different days and the last one deals with the same day.
  if (dStatDate.empty() || date.empty() || dStatDate > date) return false;
  if (dStatDate < date) return true;
  // On one day, 08:00:00 against 09:15:00 is older, while equal times or a blank time on either
  // side are not. The text comparison relies on both times having the same width.
  return filled(cStatTime) && filled(time) && platform::allTrim(cStatTime) < platform::allTrim(time);
}

// Takes the first key that is not blank, in this fixed order. With cOrdNumb blank and cOrdNumbX
// holding 4711 the answer is 4711, even if cReference is filled as well; with all four blank it is
// empty.
std::string Status_Single::orderKey() const {
  for (const std::string* key : {&cOrdNumb, &cOrdNumbX, &cOrdNumbH, &cReference})
    if (filled(*key)) return platform::allTrim(*key);
  return {};
}

// Ask this before booking anything and stop on true. The refusal is reported through fail, so an
// earlier failure of the same write stays the one kept.
bool Status_Single::refusedByReader() {
  if (cRefused.empty()) return false;
  fail(-1, cRefused);
  return true;
}

void Status_Single::fail(long error, const std::string& text) {
  // Quiet suppresses the log line alone; the failure is still recorded below, so whoever made the
  // quiet try can see that it failed.
  if (!lQuiet_)
    platform::runtimeLog("Status event " + cStatus + " of order " + platform::allTrim(cOrdNumb) + ": " +
                         text);
  // Later failures are often consequences of the first, so they are logged but do not replace it.
  if (nError != 0) return;
  // Zero means no failure, so an error without a number is stored as -1. After fail(0, "a") and
  // then fail(7, "b") the event holds -1 and "a".
  nError = error != 0 ? error : -1;
  cError = text;
}

// Has to run before a new write begins; otherwise the rule of the first failure would keep the old
// error and hide the new one.
void Status_Single::resetError() {
  nError = 0;
  cError.clear();
}

}  // namespace orv::production
