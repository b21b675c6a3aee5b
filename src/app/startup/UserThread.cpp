#include "app/startup/UserThread.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

#include "app/startup/SessionColumns.h"
#include "app/startup/StartLog.h"
#include "config/IniDocument.h"
#include "config/IniFileIo.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/StorageMode.h"
#include "config/TIniFile.h"
#include "data/ValueConvert.h"
#include "data/dbf/DBF_Table.h"
#include "data/dbf/DbfUserText.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlDialect.h"
#include "platform/Clock.h"
#include "platform/FileLock.h"
#include "platform/HeldWait.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/runtime/ClassRegistry.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfRegistry.h"
#include "util/WindowsCalls.h"

namespace orv::app {

using data::DBF_Table;
using data::RecordDate;
using data::RecordPtr;
using data::RecordValue;
using data::SQL_Connection;
using data::SQL_Update;
using data::SqlWhere;
using platform::CallArgs;
using platform::Value;

namespace {

constexpr const char* kTableFile = "SYSTEM_USER.DBF";
constexpr const char* kIndexFile = "SYSTEM_USER.NTX";
// Locked (shared) by the holder of exclusive use for as long as it holds it:
// a start that finds the session table missing sees the holder even while
// no order table is open, as in an update take-over or a reorganisation.
constexpr const char* kMarkFile = "SYSTEM_USER.LCK";
// The SQL row's key, in the order cancel() takes it.
constexpr const char* kSqlKey[] = {"program", "user", "online", "logindate", "logintime"};
constexpr const char* kSqlKeyWords = "program, user, online, logindate, logintime";
// DTOS, not DTOC: DTOC follows each workstation's date format, and a key
// that reads differently on two workstations sharing the table cannot be
// found again when its record changes.
constexpr const char* kIndexKey = "PROGRAM+ONLINE+USER+DTOS(LOGINDATE)+LOGINTIME";
// How long the session thread's SQL statements wait for a lock another
// client holds, as an index lock is waited for; a start waits for its
// login a little longer.
constexpr int kLockWaitSeconds = 10;
constexpr std::chrono::milliseconds kLoginWait{(kLockWaitSeconds + 5) * 1000};
// How far back a DBF login looks for another of its name that logged in at
// the same moment: records and seconds.
constexpr long kLoginRecordsBack = 100;
constexpr double kLoginLookBack = 60;
// A wait shorter than this is not shown.
constexpr std::chrono::milliseconds kWaitToldAfter{250};

// Now as the session table stores it.
struct Now {
  RecordDate date;
  std::string time;
  int sec = 0;
};

Now now() {
  const platform::LocalTime t = platform::localNow();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return {data::toRecordDate(t.date), buf, t.secondsOfDay()};
}

// Seconds from a stamp (date and seconds of that day) to now; negative for a
// stamp in the future.
double ageOf(const RecordDate& date, double sec, const Now& n) {
  if (date.blank()) return 1e12;
  const int days = data::toDate(n.date) - data::toDate(date);
  return days * 86400.0 + n.sec - sec;
}

// Seconds of the day of a stored time "hh:mm:ss"; -1 for none.
int secondsOf(const std::string& time) {
  int h = 0, m = 0, s = 0;
  if (std::sscanf(time.c_str(), "%d:%d:%d", &h, &m, &s) != 3) return -1;
  return h * 3600 + m * 60 + s;
}

namespace fs = std::filesystem;

// Why the session table or its index cannot be used, in the user's words:
// what the files show first, then what the open met.
std::string unusableReason(const std::string& table, const std::string& index, const std::string& openError,
                           const std::string& engineError) {
  for (const std::string& file : {table, index}) {
    const fs::path host = platform::hostPath(file);
    std::error_code ec;
    const fs::file_status st = fs::status(host, ec);
    if (fs::is_directory(st)) return config::text(98932, {file});
    if (!fs::exists(st)) return config::text(98935, {file});
    // Tried as the opens do: permission checks go by the opener's rights.
    for (const auto& [flags, text] : {std::pair{O_RDONLY, 98933L}, std::pair{O_RDWR, 98934L}}) {
      const int fd = platform::openWalkedFd(host, flags | O_NONBLOCK);
      if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) return config::text(text, {file});
      if (fd >= 0) ::close(fd);
    }
  }
  const bool indexFailed = openError.rfind("index file ", 0) == 0;
  const std::string& file = indexFailed ? index : table;
  if (data::dbfHeldElsewhere(indexFailed ? openError : engineError)) return config::text(98936, {file});
  // What the shop can do: an index is built anew once nobody works; a table
  // holds only sessions, so a new one may take its place.
  return config::text(98937, {file}) + " " +
         (indexFailed ? config::text(98948, {file}) : config::text(98947, {table, index}));
}

// The column type an SQL table needs, and what a DBF field is, in words.
std::string sqlTypeOf(const platform::dbf::FieldInfo& f) {
  if (f.type == 'D') return "DATE";
  if (f.type == 'N') return "INT";
  return (f.length == 1 ? "CHAR(" : "VARCHAR(") + std::to_string(f.length) + ")";
}
std::string dbfTypeOf(const platform::dbf::FieldInfo& f) {
  return f.type == 'D' ? std::string("D") : std::string(1, f.type) + "(" + std::to_string(f.length) + ")";
}

// A table's column of a name: missing (nullopt), or held in a kind the
// session can use (a Held) or cannot (an empty Held).
using Found = std::optional<std::optional<session::Held>>;

// The first column of the program's session layout the table lacks or keeps
// in a form that cannot hold what the program writes there, in the user's
// words; empty when the table holds them all. told: how the table's column
// is named.
std::string layoutProblem(bool sql, const std::function<Found(const std::string&)>& find,
                          const std::function<std::string(const std::string&)>& told) {
  for (const platform::dbf::FieldInfo& need : tables::sessionTableFields()) {
    const std::string name = sql ? platform::lower(need.name) : need.name;
    const std::string wanted = sql ? sqlTypeOf(need) : dbfTypeOf(need);
    const Found held = find(name);
    if (!held) return config::text(98944, {name, wanted});
    const session::Column* column = session::column(name);
    if (!column || !*held || !session::keeps(*column, **held))
      return config::text(98945, {name, wanted, told(name)});
  }
  return {};
}

// The same for the columns of an SQL table and for the fields of a DBF table.
std::string sqlLayoutProblem(const std::vector<data::SqlColumn>& columns) {
  const auto column = [&](const std::string& name) {
    return std::find_if(columns.begin(), columns.end(),
                        [&](const data::SqlColumn& c) { return platform::lower(c.name) == name; });
  };
  return layoutProblem(
      true,
      [&](const std::string& name) -> Found {
        const auto c = column(name);
        if (c == columns.end()) return std::nullopt;
        return session::heldBySql(*c);
      },
      [&](const std::string& name) {
        const auto c = column(name);
        return platform::lower(c->type) +
               (c->size.isNumber() ? "(" + data::numberPlain(c->size.number()) + ")" : "");
      });
}
std::string dbfLayoutProblem(const std::vector<platform::dbf::FieldInfo>& fields) {
  const auto field = [&](const std::string& name) {
    return std::find_if(fields.begin(), fields.end(),
                        [&](const platform::dbf::FieldInfo& f) { return platform::upper(f.name) == name; });
  };
  return layoutProblem(
      false,
      [&](const std::string& name) -> Found {
        const auto f = field(name);
        if (f == fields.end()) return std::nullopt;
        return session::heldByDbf(*f);
      },
      [&](const std::string& name) { return dbfTypeOf(*field(name)); });
}

}  // namespace

// One table object on the session table, used by one thread only.
struct UserThread::Table {
  std::unique_ptr<DBF_Table> dbf;
  std::shared_ptr<SQL_Connection> conn;
  std::unique_ptr<SQL_Update> sql;

  // Per session column: the form the table keeps it in, and its width.
  std::vector<session::Held> held;

  bool usable() const { return (dbf && dbf->aStruc) || (sql && !sql->aStruc.empty()); }
  RecordPtr record() { return !usable() ? nullptr : dbf ? dbf->Record() : sql->Record(); }
  // Reads the forms of the table's columns once it is open.
  void learnForms() {
    held.assign(session::columns().size(), session::Held{});
    // Each of the table's names lowered once, not once per session column.
    const auto learn = [&](const std::string& name, const auto& heldOf) {
      const session::Column* c = session::column(name);
      if (!c) return;
      if (const std::optional<session::Held> h = heldOf())
        held[static_cast<size_t>(c - session::columns().data())] = *h;
    };
    if (dbf && dbf->aStruc) {
      for (const platform::dbf::FieldInfo& f : *dbf->aStruc)
        learn(f.name, [&] { return session::heldByDbf(f); });
    } else if (sql) {
      for (const data::SqlColumn& c : sql->aStruc) learn(c.name, [&] { return session::heldBySql(c); });
    }
  }
  const session::Held* heldOf(std::string_view name) const {
    const session::Column* c = session::column(name);
    return c && !held.empty() ? &held[static_cast<size_t>(c - session::columns().data())] : nullptr;
  }
  // A value of the program into the record, as the table's column keeps it.
  void put(const RecordPtr& r, std::string_view name, const RecordValue& value) const {
    const session::Column* c = session::column(name);
    const session::Held* h = heldOf(name);
    r->set(std::string(name), c && h ? session::written(*c, h->form, value) : value);
  }
  // What the table holds, as the program's value.
  static RecordValue read(std::string_view name, const RecordValue& stored) {
    const session::Column* c = session::column(name);
    return c ? session::read(*c, stored) : stored;
  }
  // A DBF key part padded to its field's width, as the engine keeps it.
  std::string keyPart(std::string_view name, std::string_view value) const {
    const session::Held* h = heldOf(name);
    const session::Column* c = session::column(name);
    const int width = h && h->width > 0 ? h->width : c ? c->width : 0;
    return platform::padR(value, width);
  }
  // The SQL column's place in a row read; the row's size when the table lacks it.
  size_t column(std::string_view name) const {
    for (size_t i = 0; i < sql->aStruc.size(); ++i)
      if (platform::lower(sql->aStruc[i].name) == name) return i;
    return sql->aStruc.size();
  }
};

const platform::ClassInfo& UserThread::staticClassInfo() {
  using M = std::function<Value(UserThread&, CallArgs&)>;
  static const platform::ClassInfo info =
      platform::ClassBuilder<UserThread>("UserThread")
          .factory([] { return std::static_pointer_cast<platform::Object>(std::make_shared<UserThread>()); })
          .member("cDBType", &UserThread::cDBType)
          .member("cSystPath", &UserThread::cSystPath)
          .member("cProgram", &UserThread::cProgram)
          .member("cUser", &UserThread::cUser)
          .member("nUser", &UserThread::nUser)
          .property("aUser",
                    [](const UserThread& u) {
                      platform::Array a;
                      for (const std::string& s : u.users()) a.emplace_back(s);
                      return Value::newArray(std::move(a));
                    })
          .property("cUserExcl", [](const UserThread& u) { return Value(u.userExclusive()); })
          .property("cUserServ", [](const UserThread& u) { return Value(u.userService()); })
          .property("cSurveyError", [](const UserThread& u) { return Value(u.surveyError()); })
          .member("lMulti", &UserThread::lMulti)
          .member("cType", &UserThread::cType)
          .member("cPath", &UserThread::cPath)
          .property("nRecNo", [](const UserThread& u) { return Value(static_cast<double>(u.nRecNo.load())); })
          .member("nCheck", &UserThread::nCheck)
          .property("nUpdateSec", [](const UserThread& u) { return Value(u.updateSec()); })
          .method("start", M([](UserThread& u, CallArgs&) { return Value(u.start()); }))
          .method("terminate", M([](UserThread& u, CallArgs&) { return Value(u.terminate()); }))
          .method("synchronize",
                  M([](UserThread& u, CallArgs& a) { return Value(u.synchronize(a[0].number())); }))
          .method("CheckUser", M([](UserThread& u, CallArgs& a) {
                    bool excl = false;
                    const bool r = u.CheckUser(&excl, a[1].isText() ? a[1].text() : std::string());
                    a.assign(0, Value(excl));
                    return Value(r);
                  }))
          .method("lockRecord",
                  M([](UserThread& u, CallArgs& a) { return Value(u.lockRecord(a[0].logical())); }))
          .method("setExclusiv",
                  M([](UserThread& u, CallArgs& a) { return Value(u.setExclusiv(a[0].logical())); }))
          .method("setService", M([](UserThread& u, CallArgs& a) {
                    return Value(u.setService(a[0].isText() ? a[0].text() : std::string(), a[1].logical()));
                  }))
          .method("setUpdate", M([](UserThread& u, CallArgs&) { return Value(u.setUpdate()); }))
          .method("setUser", M([](UserThread& u, CallArgs&) { return Value(u.setUser()); }))
          .build();
  return info;
}

void registerUserThreadClass() { platform::registerClass<UserThread>(); }

UserThread::UserThread(std::string program, const std::shared_ptr<SQL_Connection>& conn) {
  // The start reads one state of each settings file, each looked at once.
  const config::SettingsReadScope oneLook;
  cDBType = config::storageWord(config::storageFor(config::StoragePurpose::Sessions));
  cSystPath = config::lensSettings().text("PATH", "SYSTEM");
  cUser = config::stationName();
  lMulti = config::userSettings().logical("USER", "MULTIUSER", false);
  cType = config::userSettings().text("USER", "MULTITYPE", "SERVER");
  cPath = config::userSettings().text("USER", "SERVERPATH");
  const double check = std::floor(config::lensSettings().number("USER", "CHECKUSER", 5));
  nCheck = check < 1 ? 1 : static_cast<int>(std::min(check, 86400.0));
  if (check < 1) platform::runtimeLog("Session heartbeat: CHECKUSER below 1 second; 1 second is used");
  if (!lMulti) cType = "SERVER";

  setUser();

  cProgram = std::move(program);
  if (cUser.empty()) cUser = "MAIN";

  if (sql()) {
    oConn_ = conn ? conn : pub().oSQLConnection;
    tUser2_ = openTable(oConn_);
    // Read by name and written whole, or a workstation would go unseen.
    if (tUser2_->usable())
      if (const std::string layout = sqlLayoutProblem(tUser2_->sql->aStruc); !layout.empty())
        tableProblem_ = config::text(98930, {"system_user", layout + " " + config::text(98946)});
    if (!tableProblem_.empty()) platform::runtimeLog("Session table system_user: " + tableProblem_);
  } else {
    if (lMulti && cType == "LOCAL") cSystPath = cPath + cSystPath;
    const std::string file = cSystPath + kTableFile;
    const std::string index = cSystPath + kIndexFile;
    std::error_code ec;
    // Made only where nobody may be working beside it: a workstation whose
    // table went away works on, unseen in a new one.
    if (!fs::exists(fs::symlink_status(platform::hostPath(file), ec))) {
      std::string inUse = dataInUse();
      if (inUse.empty() && tables::createSessionTable(file)) {
        platform::runtimeLog("Session table " + file + " made");
        inUse = dataInUse();
      }
      if (!inUse.empty())
        tableProblem_ = inUse == kMarkFile ? config::text(98939, {file}) : config::text(98931, {file, inUse});
    }
    tUser2_ = openTable(nullptr);
    // The layout first: an index of fields the table lacks cannot be built either.
    if (tableProblem_.empty())
      if (const std::string layout = dbfLayoutProblem(fieldsOfTable()); !layout.empty())
        tableProblem_ = config::text(98930, {file, layout + " " + config::text(98947, {file, index})});
    if (tableProblem_.empty() && !tUser2_->usable() && rebuildIndex()) tUser2_ = openTable(nullptr);
    if (tableProblem_.empty() && !tUser2_->usable())
      tableProblem_ = config::text(
          98930, {file, unusableReason(file, index, tUser2_->dbf->cOpenError, data::dbfEngineAnswer())});
    if (!tableProblem_.empty()) platform::runtimeLog("Session table " + file + ": " + tableProblem_);
    CheckUser();
  }
}

std::vector<platform::dbf::FieldInfo> UserThread::fieldsOfTable() const {
  if (tUser2_->usable()) return *tUser2_->dbf->aStruc;
  // Without the index, which may be what failed; none when the table itself cannot be read.
  DBF_Table t(cSystPath, kTableFile, "USERFIELDS", {}, false, true, 0, false);
  std::vector<platform::dbf::FieldInfo> fields = t.aStruc.value_or(std::vector<platform::dbf::FieldInfo>{});
  t.close();
  // A table that cannot be read is judged by the reason, not as one without fields.
  return fields.empty() ? tables::sessionTableFields() : fields;
}

bool UserThread::rebuildIndex() {
  const std::string& why = tUser2_->dbf->cOpenError;
  const std::string index = cSystPath + kIndexFile;
  if (why.rfind("index file ", 0) != 0 || !platform::fileExists(index)) return false;
  // Built anew only under exclusive use of the table: nobody reads the old one meanwhile.
  tUser2_->dbf->close();
  DBF_Table t(cSystPath, kTableFile, "USERINDEX", {{kIndexFile, "USER", true, kIndexKey}}, true, false, 0,
              false);
  const bool built = t.aStruc.has_value() && t.aIndex.size() == 1;
  t.close();
  platform::runtimeLog("Session index " + index + (built ? " built anew: " : " not built anew: ") + why);
  return built;
}

UserThread::~UserThread() {
  if (thread_.joinable()) {
    terminate();
    thread_.join();
  }
  // Work areas belong to their thread: only the creating thread can close its own.
  if (tUser2_ && tUser2_->dbf && std::this_thread::get_id() == creator_) tUser2_->dbf->close();
}

std::unique_ptr<UserThread::Table> UserThread::openTable(std::shared_ptr<SQL_Connection> conn) const {
  auto t = std::make_unique<Table>();
  if (sql()) {
    t->conn = std::move(conn);
    if (t->conn) t->sql = std::make_unique<SQL_Update>("system_user", t->conn);
    if (!t->sql || t->sql->aStruc.empty())
      platform::runtimeLog("Session table system_user cannot be reached; sessions are not recorded");
    t->learnForms();
    return t;
  }
  // The open's failure is told in the session's own words; the writes keep their messages.
  t->dbf = std::make_unique<DBF_Table>(
      cSystPath, kTableFile, "USER", std::vector<data::DbfIndexEntry>{{kIndexFile, "USER", false, kIndexKey}},
      false, false, 10, false);
  t->dbf->lMsg = true;
  if (!t->dbf->aStruc) platform::runtimeLog("Session table " + cSystPath + kTableFile + " cannot be opened");
  t->learnForms();
  return t;
}

bool UserThread::start() {
  std::lock_guard lock(signalMutex_);
  if (running_) return false;
  if (thread_.joinable()) thread_.join();
  running_ = true;
  lTerminated_ = false;
  {
    std::lock_guard survey(surveyMutex_);
    loggedIn_ = false;
  }
  thread_ = std::thread([this] { run(); });
  return true;
}

bool UserThread::terminate() {
  {
    std::lock_guard lock(signalMutex_);
    lTerminated_ = true;
  }
  oSignal_.notify_all();
  return true;
}

bool UserThread::synchronize(double hundredths) {
  if (!thread_.joinable()) return true;
  if (hundredths > 0) {
    std::unique_lock lock(signalMutex_);
    if (!beatDone_.wait_for(lock, std::chrono::milliseconds(static_cast<long>(hundredths * 10)),
                            [this] { return !running_; }))
      return false;
  }
  thread_.join();
  return true;
}

bool UserThread::running() const {
  std::lock_guard lock(signalMutex_);
  return running_;
}

bool UserThread::heartbeatNow() {
  std::unique_lock lock(signalMutex_);
  if (!running_) return false;
  const long target = beats_ + (inBeat_ ? 2 : 1);
  beatAsked_ = true;
  oSignal_.notify_all();
  beatDone_.wait(lock, [&] { return beats_ >= target || !running_; });
  return beats_ >= target;
}

bool UserThread::awaitFirstBeat(double hundredths) {
  std::unique_lock lock(signalMutex_);
  return beatDone_.wait_for(lock, std::chrono::milliseconds(static_cast<long>(hundredths * 10)), [this] {
    return beats_ > 0 || !running_;
  }) && beats_ > 0;
}

void UserThread::run() {
  // A table the creating thread could not use is not waited for again.
  if (!tableProblem_.empty()) {
    tUser_ = std::make_unique<Table>();
  } else if (!sql()) {
    tUser_ = openTable(nullptr);
  } else {
    // A connection of the session thread's own, to the same database.
    std::shared_ptr<SQL_Connection> own;
    if (oConn_) {
      own = std::make_shared<SQL_Connection>(oConn_->cSection, oConn_->cType, oConn_->cDatabase, false,
                                             oConn_->nLog, false);
      // A table another client holds locked is told within the wait, not after the server's day.
      own->nLockWait = kLockWaitSeconds;
    }
    tUser_ = openTable(own);
  }
  Login();
  // A session the login gave no row of its own writes nothing at its beats,
  // and its reads would wait on what kept the login out (a table held
  // locked), holding up the program's end after its refusal.
  const bool ownRowWritten = [&] {
    std::lock_guard lock(surveyMutex_);
    return ownProblem_.empty() && tUser_->usable();
  }();
  for (;;) {
    {
      std::lock_guard lock(signalMutex_);
      inBeat_ = true;
      // This beat answers every request made before it began; left set, the
      // request would start a second beat after the caller was already told.
      beatAsked_ = false;
    }
    if (ownRowWritten) {
      // A beat waits no longer than one lock's wait for what another
      // workstation holds (one stopped in its session write), so that a
      // stop request is seen again in time.
      const platform::dbf::LockDeadline within{std::chrono::seconds(kLockWaitSeconds)};
      Check();
    }
    std::unique_lock lock(signalMutex_);
    inBeat_ = false;
    ++beats_;
    beatDone_.notify_all();
    oSignal_.wait_for(lock, std::chrono::seconds(nCheck), [this] { return lTerminated_ || beatAsked_; });
    beatAsked_ = false;
    if (lTerminated_) {
      lTerminated_ = false;
      break;
    }
  }
  {
    // The program's end waits for the logoff and the close that writes its
    // keys: one lock's wait for both, however often they would try again.
    const platform::dbf::LockDeadline within{std::chrono::seconds(kLockWaitSeconds)};
    Logoff();
    if (tUser_ && tUser_->dbf) tUser_->dbf->close();
  }
  tUser_.reset();
  std::lock_guard lock(signalMutex_);
  running_ = false;
  beatDone_.notify_all();
}

bool UserThread::writeOwn(Table& t, const std::vector<std::pair<std::string, RecordValue>>& fields,
                          const char* what) {
  bool ok = false, tried = false;
  std::string why;
  // The flags the others go by.
  const bool flag = std::any_of(fields.begin(), fields.end(),
                                [](const auto& f) { return f.first == "exclusiv" || f.first == "service"; });
  if (!tableProblem_.empty()) {
    // A table that cannot hold every field would keep a part of the change.
  } else if (t.dbf && t.dbf->aStruc) {
    const long rec = nRecNo.load();
    RecordPtr r = rec > 0 ? t.dbf->fetchRecord(rec) : nullptr;
    if (r) {
      tried = true;
      for (const auto& [name, value] : fields) t.put(r, name, value);
      ok = t.dbf->update(r, rec);
      if (!ok) why = config::text(data::dbfReasonText(t.dbf->lastError()));
    }
  } else if (t.sql && !t.sql->aStruc.empty()) {
    RecordPtr r = t.sql->Record();
    for (const auto& [name, value] : fields) t.put(r, name, value);
    std::lock_guard lock(keyMutex_);
    if (!loginTime_.empty()) {
      tried = true;
      const SqlWhere own = SqlWhere::pairs(
          {{"program", cProgram}, {"user", cUser}, {"logindate", loginDate_}, {"logintime", loginTime_}});
      ok = t.sql->update(r, own);
      // The flags are read back, as the login's row is: a trigger or a rule
      // may keep another value. No row changed: the server counts none for a
      // row that held these values already.
      if (ok && flag) {
        why = keptOtherwise(t, own, fields);
        ok = why.empty();
      } else if (ok && t.sql->nError == -1) {
        ok = t.sql->checkExistence(own);
      }
      if (!ok && why.empty()) why = sqlReason(*t.sql);
    }
  }
  if (!ok) platform::runtimeLog(std::string("Session of ") + cUser + ": " + what + " not written");
  // A session whose own row cannot be written is not seen by the others;
  // one that never had its row keeps the login's words.
  if (tried) setOwnProblem(ok ? std::string() : ownRowText(why));
  // A flag refused is told to the one who asked for it.
  if (tried && !ok && flag) {
    std::lock_guard lock(surveyMutex_);
    cSurveyError_ = ownRowText(why);
  }
  return ok;
}

std::string UserThread::keptOtherwise(Table& t, const SqlWhere& own,
                                      const std::vector<std::pair<std::string, RecordValue>>& fields) {
  const RecordPtr back = t.sql->fetchRecord(own);
  if (!back) return sqlReason(*t.sql);
  for (const auto& [name, value] : fields) {
    const session::Column* c = session::column(name);
    if (!c || c->use != session::Use::Code) continue;
    const std::string wanted = Table::read(name, value).text();
    const std::string kept = Table::read(name, back->get(name)).text();
    if (kept != wanted) return config::text(98942, {name, kept, wanted});
  }
  return {};
}

std::string UserThread::keyReason(const data::SQL_Update& t) {
  // The key the server names ("... for key 'PRIMARY'"); the primary key's
  // columns are known from the table's catalogue.
  std::string key;
  const std::string& said = t.cErrorText.empty() ? t.cError : t.cErrorText;
  if (const size_t at = said.find("for key '"); at != std::string::npos) {
    const size_t from = at + 9, to = said.find('\'', from);
    if (to != std::string::npos) key = said.substr(from, to - from);
    // Newer servers name it with its table: 'system_user.PRIMARY'.
    if (const size_t dot = key.rfind('.'); dot != std::string::npos) key = key.substr(dot + 1);
  }
  if ((key.empty() || platform::upper(key) == "PRIMARY") && !t.aPrimKey.empty()) {
    std::string columns;
    for (const std::string& c : t.aPrimKey) columns += (columns.empty() ? "" : ", ") + platform::lower(c);
    key = (key.empty() ? std::string("PRIMARY") : key) + " (" + columns + ")";
  }
  return config::text(98943, {key.empty() ? std::string("PRIMARY") : key, kSqlKeyWords});
}

std::string UserThread::sqlReason(const data::SQL_Update& t) {
  if (t.nError == -1) return {};  // no row: the read-back says it
  if (data::isLockWaitOver(t.cServerType, t.nError))
    return config::text(98927, {"system_user", std::to_string(kLockWaitSeconds)});
  return t.cErrorText.empty() ? t.cError : t.cErrorText;
}

std::string UserThread::ownRowText(const std::string& why) const {
  const std::string table = sql() ? std::string("system_user") : cSystPath + kTableFile;
  return config::text(98930, {table, why.empty() ? config::text(98926) : config::text(98925, {why})});
}

void UserThread::setOwnProblem(const std::string& why) {
  std::lock_guard lock(surveyMutex_);
  ownProblem_ = why;
}

UserThread& UserThread::Login() {
  Table& t = *tUser_;
  const auto done = [&](const std::string& problem) {
    {
      std::lock_guard lock(surveyMutex_);
      ownProblem_ = problem;
      loggedIn_ = true;
    }
    loginDone_.notify_all();
  };
  if (!t.usable()) {
    platform::runtimeLog("Session of " + cUser + ": login not written, the session table cannot be used");
    done(tableProblem_.empty() ? ownRowText(config::text(98938)) : std::string());
    return *this;
  }
  const std::string prog = platform::upper(cProgram);
  const std::string user = platform::upper(cUser);
  // A record of this name still online: that session ended without logoff,
  // unless another workstation's heartbeat keeps it: that one runs under
  // this name, and this login is refused naming it.
  const auto elsewhere = [&](const RecordPtr& row) {
    const std::string other = platform::allTrim(Table::read("compname", row->get("compname")).text());
    const std::string own = platform::allTrim(util::GETCOMPUTERNAME());
    const double age = ageOf(Table::read("checkdate", row->get("checkdate")).date(),
                             Table::read("checksec", row->get("checksec")).number(), now());
    if (other.empty() || own.empty() || platform::upper(other) == platform::upper(own) || age > nCheck + 30)
      return std::string();
    return config::text(99548, {other, platform::allTrim(cUser)});
  };
  const auto refuse = [&](const std::string& why) {
    platform::runtimeLog("Session of " + cUser + ": login not written: " + why);
    done(ownRowText(why));
  };
  const auto runningElsewhere = [&](const RecordPtr& row) {
    const std::string why = elsewhere(row);
    if (why.empty()) return false;
    refuse(why);
    return true;
  };
  if (t.dbf && t.dbf->aStruc) {
    const std::string key = t.keyPart("program", prog) + t.keyPart("online", "Y") + t.keyPart("user", user);
    if (const RecordPtr left = t.dbf->fetchRecord(RecordValue(key), data::DbfOrder("USER"))) {
      if (runningElsewhere(left)) return *this;
      Online gone;
      gone.recNo = t.dbf->nRecNo;
      cancel(gone, "LOGIN");
    }
  } else if (t.sql && !t.sql->aStruc.empty()) {
    if (const RecordPtr left =
            t.sql->fetchRecord(SqlWhere::pairs({{"program", prog}, {"online", "Y"}, {"user", user}}))) {
      if (runningElsewhere(left)) return *this;
      Online gone;
      gone.key = {prog, RecordValue("Y"), user};
      cancel(gone, "LOGIN");
    } else if (t.sql->nError != 0 && t.sql->nError != -1) {
      // The table cannot be read: an insert would meet the same.
      const std::string why = sqlReason(*t.sql);
      platform::runtimeLog("Session of " + cUser + ": login not written: " + why);
      done(ownRowText(why));
      return *this;
    }
  }
  const Now n = now();
  RecordPtr r = t.record();
  bool ok = false;
  std::string why;
  if (r) {
    for (const auto& [name, value] :
         std::vector<std::pair<const char*, RecordValue>>{{"program", cProgram},
                                                          {"user", cUser},
                                                          {"online", "Y"},
                                                          {"exclusiv", "N"},
                                                          {"logindate", n.date},
                                                          {"logintime", n.time},
                                                          {"checkdate", n.date},
                                                          {"checktime", n.time},
                                                          {"checksec", n.sec},
                                                          {"compname", util::GETCOMPUTERNAME()}})
      t.put(r, name, value);
    // Held only once the row is there: a trigger, a rule or a view may keep it away.
    if (t.dbf) {
      ok = t.dbf->insert(r);
      if (!ok) why = config::text(data::dbfReasonText(t.dbf->lastError()));
      RecordPtr back = ok ? t.dbf->fetchRecord(t.dbf->nRecNo) : nullptr;
      ok = back && Table::read("user", back->get("user")).text() == platform::trimRight(cUser) &&
           Table::read("logintime", back->get("logintime")).text() == n.time;
      if (ok) nRecNo = t.dbf->nRecNo;
      // The records appended in the minute before the own one (at most
      // kLoginRecordsBack) that name this program and user online, the
      // latest first: read in one block, as every start looks at them.
      // Where the block cannot be read or the table lacks a field, every
      // one of them, each read on its own.
      const auto loginsBefore = [&](long own) {
        std::vector<long> back;
        for (long rec = std::max(1L, own - kLoginRecordsBack); rec < own; ++rec) back.push_back(rec);
        const auto& fields = *t.dbf->aStruc;
        std::vector<std::size_t> at;
        for (const char* name : {"logindate", "logintime", "program", "user", "online"}) {
          const auto f =
              std::find_if(fields.begin(), fields.end(), [&](const platform::dbf::FieldInfo& info) {
                return platform::upper(info.name) == platform::upper(name);
              });
          if (f == fields.end()) return std::vector<long>(back.rbegin(), back.rend());
          at.push_back(static_cast<std::size_t>(f - fields.begin()));
        }
        std::vector<long> found;
        long failed = 0;
        const bool read = t.dbf->viewRecords(
            back,
            [&](long rec, const DBF_Table::RowView& row, bool) {
              const auto value = [&](std::size_t i, const char* name) {
                return Table::read(name, row.value(at[i]));
              };
              const auto is = [&](std::size_t i, const char* name, const std::string& wanted) {
                return platform::upper(platform::allTrim(value(i, name).text())) == wanted;
              };
              // Most records of the minute are of sessions since ended: the
              // time is read only of one of this name still online.
              if (is(4, "online", "Y") && is(2, "program", prog) && is(3, "user", platform::allTrim(user)) &&
                  ageOf(value(0, "logindate").date(), secondsOf(value(1, "logintime").text()), n) <=
                      kLoginLookBack)
                found.push_back(rec);
            },
            &failed);
        if (!read) found = back;
        return std::vector<long>(found.rbegin(), found.rend());
      };
      // A workstation of this name that logged in at the same moment found
      // no record before either wrote one: the one written later gives way.
      // The records appended just before are read by number, as the other's
      // index entry may not be written yet.
      if (ok) {
        const long own = nRecNo.load();
        for (const long rec : loginsBefore(own)) {
          const RecordPtr earlier = t.dbf->fetchRecord(rec);
          if (!earlier) continue;
          if (ageOf(Table::read("logindate", earlier->get("logindate")).date(),
                    secondsOf(Table::read("logintime", earlier->get("logintime")).text()),
                    n) > kLoginLookBack)
            break;
          const auto is = [&](const char* name, const std::string& value) {
            return platform::upper(platform::allTrim(Table::read(name, earlier->get(name)).text())) == value;
          };
          if (!is("program", prog) || !is("user", platform::allTrim(user)) || !is("online", "Y")) continue;
          const std::string why = elsewhere(earlier);
          if (why.empty()) continue;
          // Told only once its own record is off: the refused workstation
          // may end at once.
          Online mine;
          mine.recNo = own;
          cancel(mine, "LOGIN");
          nRecNo = 0;
          refuse(why);
          return *this;
        }
      }
    } else {
      const SqlWhere own = SqlWhere::pairs(
          {{"program", cProgram}, {"user", cUser}, {"logindate", n.date}, {"logintime", n.time}});
      ok = t.sql->insert(r);
      if (!ok) why = t.sql->nError == -2 ? keyReason(*t.sql) : sqlReason(*t.sql);
      // The key held by another workstation of this session name that logged
      // in this second, found also once that one's row is no longer online.
      if (!ok && t.sql->nError == -2)
        if (const RecordPtr taken = t.sql->fetchRecord(SqlWhere::pairs(
                {{"program", cProgram}, {"user", cUser}, {"logindate", n.date}, {"logintime", n.time}}))) {
          const std::string other = platform::allTrim(Table::read("compname", taken->get("compname")).text());
          why = other.empty() ? config::text(99591, {platform::allTrim(cUser)})
                              : config::text(99102, {other, platform::allTrim(cUser)});
        }
      ok = ok && t.sql->checkExistence(own);
      if (ok) {
        std::lock_guard lock(keyMutex_);
        loginDate_ = n.date;
        loginTime_ = n.time;
      }
    }
  }
  if (!ok)
    platform::runtimeLog("Session of " + cUser + ": login not written" + (why.empty() ? "" : ": " + why));
  done(ok ? std::string() : ownRowText(why));
  return *this;
}

UserThread& UserThread::Logoff() {
  if (!tUser_) return *this;
  const Now n = now();
  writeOwn(*tUser_, {{"online", "N"}, {"logoffdate", n.date}, {"logofftime", n.time}}, "logoff");
  holdMark(false);
  return *this;
}

void UserThread::cancel(const Online& rec, const std::string& type) {
  Table& t = *tUser_;
  if (!t.usable()) return;
  const Now n = now();
  RecordPtr r;
  bool ok = false;
  const auto putCancel = [&](const RecordPtr& into) {
    for (const auto& [name, value] : std::vector<std::pair<const char*, RecordValue>>{{"online", "N"},
                                                                                      {"canceldate", n.date},
                                                                                      {"canceltime", n.time},
                                                                                      {"canceltype", type},
                                                                                      {"canceluser", cUser}})
      t.put(into, name, value);
  };
  if (t.dbf) {
    r = t.dbf->fetchRecord(rec.recNo);
    if (r) {
      putCancel(r);
      ok = t.dbf->update(r, rec.recNo);
    }
  } else if (t.sql) {
    r = t.sql->Record();
    putCancel(r);
    std::vector<std::pair<std::string, RecordValue>> where;
    for (size_t i = 0; i < rec.key.size() && i < std::size(kSqlKey); ++i)
      where.emplace_back(kSqlKey[i], rec.key[i]);
    // The login lookup names program, online and user in this order.
    if (rec.key.size() == 3) where = {{"program", rec.key[0]}, {"online", rec.key[1]}, {"user", rec.key[2]}};
    ok = t.sql->update(r, SqlWhere::pairs(std::move(where)));
  }
  if (!ok) platform::runtimeLog("Session of " + cUser + ": cancel (" + type + ") not written");
}

std::vector<UserThread::Online> UserThread::online(Table& t, bool forCheck, std::string* cut) {
  std::vector<Online> out;
  // Bound as the program writes it, in SQL too: with a DBF key's trailing
  // blanks a MyISAM index lookup misses rows that are there.
  const std::string prog = platform::upper(cProgram);
  if (t.dbf && t.dbf->aStruc) {
    const std::vector<std::string> fields =
        forCheck ? std::vector<std::string>{"CHECKDATE", "CHECKSEC", "UPDATESEC"}
                 : std::vector<std::string>{"USER", "EXCLUSIV", "SERVICE"};
    // The key as the engine keeps it: each part in its field's width.
    const std::string key = t.keyPart("program", platform::upper(cProgram)) + t.keyPart("online", "Y");
    const data::RecordRows rows = t.dbf->fetchArray(data::DbfKeyRange(RecordValue(key)), "USER", fields);
    if (cut) *cut = t.dbf->cWalkError;
    for (size_t i = 0; i < rows.size(); ++i) {
      Online o;
      if (rows[i].size() < 3) continue;
      const auto cell = [&](size_t at) { return Table::read(platform::lower(fields[at]), rows[i][at]); };
      if (forCheck) {
        o.checkDate = cell(0).date();
        o.checkSec = cell(1).number();
        o.updateSec = cell(2).number();
      } else {
        o.user = cell(0).text();
        o.exclusiv = cell(1).text();
        o.service = cell(2).text();
      }
      o.recNo = i < t.dbf->aRecNo.size() ? t.dbf->aRecNo[i] : 0;
      out.push_back(std::move(o));
    }
  } else if (t.sql && !t.sql->aStruc.empty()) {
    const data::RecordRows rows = t.sql->fetchArray(SqlWhere::pairs({{"program", prog}, {"online", "Y"}}));
    // No row found is -1; anything else is a statement that failed.
    if (cut && rows.empty() && t.sql->nError != 0 && t.sql->nError != -1)
      *cut =
          config::text(98930, {"system_user", t.sql->cErrorText.empty() ? t.sql->cError : t.sql->cErrorText});
    // By name: a table of another column order is read as it is laid out.
    const auto raw = [&](const data::RecordRow& row, std::string_view name) {
      const size_t at = t.column(name);
      return at < row.size() ? row[at] : RecordValue();
    };
    const auto cell = [&](const data::RecordRow& row, std::string_view name) {
      return Table::read(name, raw(row, name));
    };
    for (const data::RecordRow& row : rows) {
      Online o;
      o.user = cell(row, "user").text();
      o.exclusiv = cell(row, "exclusiv").text();
      o.service = cell(row, "service").text();
      o.checkDate = cell(row, "checkdate").date();
      o.checkSec = cell(row, "checksec").number();
      o.updateSec = cell(row, "updatesec").number();
      // The key as the table holds it, to find the row again.
      for (const char* key : kSqlKey) o.key.push_back(raw(row, key));
      out.push_back(std::move(o));
    }
  }
  return out;
}

UserThread& UserThread::Check() {
  if (!tUser_) return *this;
  const Now n = now();
  writeOwn(*tUser_, {{"online", "Y"}, {"checkdate", n.date}, {"checktime", n.time}, {"checksec", n.sec}},
           "heartbeat");
  double update = 0;
  const std::vector<Online> now = online(*tUser_, true);
  for (const Online& o : now) {
    update = std::max(update, o.updateSec);
    // Date and seconds as one moment: midnight alone makes no session old.
    if (ageOf(o.checkDate, o.checkSec, n) > nCheck + 30) cancel(o, "CHECK");
  }
  nUpdateSec = std::max(update, endedNotice(*tUser_, now, n.date));
  return *this;
}

// A session that saved and quit before the others' next beat still tells
// them: its record keeps the notice. A stamp later than the session's end
// was made on an earlier day.
double UserThread::endedNotice(Table& t, const std::vector<Online>& now, const RecordDate& today) {
  const auto stampBeforeEnd = [&](const RecordValue& stamp, const RecordValue& date,
                                  const RecordValue& time) {
    const double sec = Table::read("updatesec", stamp).number();
    return Table::read("logoffdate", date).date() == today &&
                   sec <= secondsOf(Table::read("logofftime", time).text())
               ? sec
               : 0.0;
  };
  if (t.sql && !t.sql->aStruc.empty()) {
    const auto column = [&](std::string_view name) { return t.column(name); };
    const size_t stamp = column("updatesec");
    const std::string prog = platform::upper(cProgram);
    double update = 0;
    for (const auto& [dateColumn, timeColumn] :
         {std::pair{"logoffdate", "logofftime"}, std::pair{"canceldate", "canceltime"}}) {
      const size_t date = column(dateColumn), time = column(timeColumn);
      for (const data::RecordRow& row :
           t.sql->fetchArray(SqlWhere::pairs({{"program", prog}, {"online", "N"}, {dateColumn, today}})))
        if (row.size() > std::max({stamp, date, time}))
          update = std::max(update, stampBeforeEnd(row[stamp], row[date], row[time]));
    }
    return update;
  }
  if (!t.dbf || !t.dbf->aStruc) return 0;
  // A table without a date condition: the sessions seen online at the last
  // beat and gone now, and the records made since, each read once; the
  // latest notice stays for the day.
  if (!(endedDay_ == today)) {
    endedDay_ = today;
    endedNotice_ = 0;
  }
  std::vector<long> look;
  for (long rec : seenOnline_)
    if (std::none_of(now.begin(), now.end(), [rec](const Online& o) { return o.recNo == rec; }))
      look.push_back(rec);
  long last = seenLast_;
  for (const Online& o : now) last = std::max(last, o.recNo);
  for (long rec = seenLast_ + 1; seenLast_ > 0 && t.dbf->fetchRecord(rec); ++rec) {
    look.push_back(rec);
    last = std::max(last, rec);
  }
  for (long rec : look)
    if (RecordPtr r = t.dbf->fetchRecord(rec); r && Table::read("online", r->get("ONLINE")).text() == "N")
      for (const auto& [date, time] :
           {std::pair{"LOGOFFDATE", "LOGOFFTIME"}, std::pair{"CANCELDATE", "CANCELTIME"}})
        endedNotice_ =
            std::max(endedNotice_, stampBeforeEnd(r->get("UPDATESEC"), r->get(date), r->get(time)));
  seenOnline_.clear();
  for (const Online& o : now) seenOnline_.push_back(o.recNo);
  seenLast_ = last;
  return endedNotice_;
}

bool UserThread::CheckUser(bool* exclusive, const std::string& service) {
  bool excl = false;
  std::vector<std::string> users;
  std::string userExcl, userServ, cut;
  const std::string want = platform::upper(platform::allTrim(service));
  // A table that cannot be read hides anyone; a session whose own row is
  // not there is hidden from the others.
  if (!tableProblem_.empty()) {
    cut = tableProblem_;
  } else if (std::string own = ownRow(); !own.empty()) {
    cut = std::move(own);
  } else if (!tUser2_ || !tUser2_->usable()) {
    cut = config::text(98930,
                       {sql() ? std::string("system_user") : cSystPath + kTableFile, config::text(98938)});
  } else {
    const std::string own = cUser.substr(0, kNameWidth);
    bool ownSeen = false;
    for (const Online& o : online(*tUser2_, false, &cut)) {
      if (platform::allTrim(o.user) == platform::allTrim(own)) {
        ownSeen = true;
        continue;
      }
      if (service.empty()) {
        if (o.exclusiv == "Y") {  // read without its padding
          excl = true;
          userExcl = o.user;
        }
      } else if (platform::upper(platform::allTrim(o.service)) == want) {
        userServ = o.user;
      }
      users.push_back(o.user);
    }
    // A server that leaves out the row this session wrote and read back may
    // leave out the others too: nobody counts as offline then.
    if (cut.empty() && !ownSeen && sql() && loggedInRow())
      cut = config::text(98930, {"system_user", config::text(99590)});
  }
  if (exclusive) *exclusive = excl;
  std::lock_guard lock(surveyMutex_);
  aUser_ = std::move(users);
  cUserExcl_ = userExcl;
  cUserServ_ = userServ;
  // A survey cut short may have missed anyone: nobody counts as offline.
  cSurveyError_ = cut;
  if (!cut.empty()) return false;
  return service.empty() ? aUser_.empty() : cUserServ_.empty();
}

std::string UserThread::dataInUse() const {
  if (pub().oLensIni) {
    const std::string local = lMulti && cType == "LOCAL" && tables::userLocalFolder().empty() ? cPath : "";
    for (const tables::DbfTableEntry& e : tables::SET_DBF_TABLE(*pub().oLensIni))
      if (e.cAlias.rfind("ORD", 0) == 0 &&
          platform::dbf::openElsewhere(platform::hostPath(local + e.cFolder + e.cFile)))
        return local + e.cFolder + e.cFile;
  }
  // Only a plain file is a mark: a FIFO another user put there is never
  // waited at, and marks nothing.
  const platform::PlainOpen mark =
      platform::openPlainFile(platform::hostPath(cSystPath + kMarkFile), O_RDONLY);
  if (!mark.ok()) return {};
  const bool held = platform::FileLock::heldElsewhere(mark.fd, platform::LockMode::Exclusive, {});
  ::close(mark.fd);
  return held ? kMarkFile : "";
}

std::string UserThread::ownRow() {
  std::unique_lock lock(surveyMutex_);
  // Not started: no row is expected yet.
  if (loggedIn_ || !running()) return ownProblem_;
  const std::string table = sql() ? std::string("system_user") : cSystPath + kTableFile;
  // Told as the engine's index waits are, while it lasts.
  using std::chrono::milliseconds;
  const auto began = std::chrono::steady_clock::now();
  const auto limit = std::to_string(kLoginWait.count() / 1000);
  bool told = false;
  while (!loginDone_.wait_for(lock, milliseconds(50), [&] { return loggedIn_ || !running(); })) {
    const auto waited = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - began);
    if (waited >= kLoginWait) break;
    if (waited < kWaitToldAfter) continue;
    const platform::HeldWait wait{config::text(98928, {table, std::to_string(waited.count() / 1000), limit})};
    lock.unlock();
    platform::reportHeldWait(wait);
    told = true;
    lock.lock();
  }
  if (told) {
    lock.unlock();
    platform::reportHeldWait({{}, true});
    lock.lock();
  }
  if (!loggedIn_ && running()) return ownRowText(config::text(98927, {table, limit}));
  return ownProblem_;
}

bool UserThread::loggedInRow() const {
  std::lock_guard lock(keyMutex_);
  return !loginTime_.empty();
}

std::string UserThread::surveyError() const {
  std::lock_guard lock(surveyMutex_);
  return cSurveyError_;
}

std::vector<std::string> UserThread::users() const {
  std::lock_guard lock(surveyMutex_);
  return aUser_;
}

std::string UserThread::userExclusive() const {
  std::lock_guard lock(surveyMutex_);
  return cUserExcl_;
}

std::string UserThread::userService() const {
  std::lock_guard lock(surveyMutex_);
  return cUserServ_;
}

bool UserThread::lockRecord(bool on) {
  if (!tUser2_) return false;
  if (on && !holdMark(true)) return false;
  const Now n = now();
  const bool ok = writeOwn(*tUser2_,
                           {{"online", "Y"},
                            {"exclusiv", on ? "Y" : "N"},
                            {"checkdate", n.date},
                            {"checktime", n.time},
                            {"checksec", n.sec}},
                           "exclusive flag");
  if (!on || !ok) holdMark(false);
  return ok;
}

bool UserThread::holdMark(bool on) {
  if (sql()) return true;
  std::lock_guard lock(markMutex_);
  if (!on) {
    mark_.unlock();
    return true;
  }
  if (mark_.locked()) return true;
  const std::string file = cSystPath + kMarkFile;
  mark_ = platform::FileLock::tryLockOwn(platform::hostPath(file), platform::LockMode::Shared);
  if (mark_.locked()) return true;
  platform::runtimeLog("Session of " + cUser + ": exclusive use not taken, " + file + " cannot be locked");
  // What holds it is named: a run stopped inside the folder's turn, a
  // session's hold, or what stands at the name.
  std::string why = config::nameRefusalText(file, mark_.found());
  if (mark_.turnHeld()) {
    std::string folder = cSystPath;
    while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    std::error_code ec;
    if (folder.empty()) folder = std::filesystem::current_path(ec).string();
    why = config::text(99282, {file, folder});
  } else if (mark_.status() == platform::LockStatus::Busy) {
    why = config::text(99283, {file});
  } else if (why.empty()) {
    why = config::text(98935, {file});
  }
  std::lock_guard survey(surveyMutex_);
  cSurveyError_ = config::text(98930, {cSystPath + kTableFile, why});
  return false;
}

bool UserThread::setExclusiv(bool on) {
  if (on && !CheckUser()) return false;
  return lockRecord(on);
}

bool UserThread::setService(const std::string& service, bool on) {
  if (on && !CheckUser(nullptr, service)) return false;
  if (!tUser2_) return false;
  const Now n = now();
  return writeOwn(*tUser2_,
                  {{"online", "Y"},
                   {"checkdate", n.date},
                   {"checktime", n.time},
                   {"service", on ? platform::upper(service) : std::string()},
                   {"checksec", n.sec}},
                  "service");
}

bool UserThread::setUpdate() {
  if (!tUser2_) return false;
  return writeOwn(*tUser2_, {{"updatesec", now().sec}}, "update notice");
}

bool UserThread::setUser() {
  PubValues& p = pub();
  std::string name = util::GETCOMPUTERNAME();
  startLogIfPresent(" GetUserName ");
  const std::string type = config::lensSettings().text("USER", "NAMETYPE");
  if (type == "USERNAME") {
    name = util::GETUSERNAME();
  } else if (type == "TESTMODE") {
    name = util::GETUSERNAME() + platform::padL(std::to_string(platform::localNow().secondsOfDay()), 5);
  } else if (type == "INIFILE") {
    name = config::stationName();
    startLogIfPresent(" INI-File ");
  }
  if (static_cast<int>(name.size()) > kNameWidth) {
    platform::runtimeLog("Session name \"" + name + "\" is longer than " + std::to_string(kNameWidth) +
                         " characters; it is cut");
    name.resize(kNameWidth);
  }
  nUser = 0;
  if (lMulti) {
    startLogIfPresent(" Multi: Set user string ");
    const bool local = cType == "LOCAL";
    std::string multiFile = "USER.INI";
    if (local) {
      multiFile = cPath + "USER.INI";
      config::TIniFile shared(multiFile);
      shared.SetString("USER", "MULTIUSER", "YES");
      shared.SetString("USER", "MULTITYPE", "LOCAL");
    } else if (p.oUserIni) {
      multiFile = p.oUserIni->Filename;
    }
    // The user list is read and extended under one lock of the file, so two
    // first starts never take the same number.
    int number = 0;
    const bool listed = config::editFileLocked(platform::hostPath(multiFile), [&](std::string& bytes) {
      config::IniDocument doc(bytes);
      int count = 0;
      for (int i = 1; i < 1000; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "USER%03d", i);
        const std::optional<std::string> v = doc.value("USER", key);
        if (!v) break;
        ++count;
        if (number == 0 && platform::upper(config::textFromSettingsFile(*v)) == platform::upper(name))
          number = i;
      }
      if (number > 0) return config::EditResult::Unchanged;
      number = count + 1;
      char key[16];
      std::snprintf(key, sizeof key, "USER%03d", number);
      if (!doc.setValue("USER", key, config::textForSettingsFile(name))) return config::EditResult::Refused;
      bytes = doc.bytes();
      return config::EditResult::Changed;
    });
    if (!listed) platform::runtimeLog("Multi-user list in " + multiFile + " could not be written");
    nUser = number;
    char own[32];
    std::snprintf(own, sizeof own, "USER%03d.INI", number);
    auto userAdd = std::make_shared<config::TIniFile>(own);
    userAdd->SetString("USER", "NAME", config::textForSettingsFile(name));
    const std::string status = userAdd->GetString("ORDER", "STATUS");
    if (!status.empty()) {
      userAdd->SetString("ORDER", "RECSTATUS", status);
      userAdd->SetString("ORDER", "STATUS", "");
    }
    // Made whole first and laid in one step: other threads read these.
    auto userIni =
        std::make_shared<config::TIniFile>(local ? cPath + "USER.INI" : std::string("USER.INI"), userAdd);
    std::shared_ptr<config::TIniFile> special;
    if (platform::fileExists("SPECIAL.INI"))
      special = std::make_shared<config::TIniFile>("SPECIAL.INI", userIni);
    auto lens = std::make_shared<config::TIniFile>("MEROVANT.INI", special ? special : userIni);
    config::replaceSettings([&](PubValues& v) {
      v.oUserAdd = std::move(userAdd);
      v.oUserIni = std::move(userIni);
      if (special) v.oSpecialIni = std::move(special);
      v.oLensIni = std::move(lens);
    });
  } else {
    startLogIfPresent(" Set user string ");
    if (cUser.empty() && p.oUserIni) p.oUserIni->SetString("USER", "NAME", config::textForSettingsFile(name));
  }
  cUser = name;
  return true;
}

}  // namespace orv::app
