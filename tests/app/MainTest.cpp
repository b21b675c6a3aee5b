// Headless runs of the program's start in a data folder of their own: the
// road to the main loop and out through the quit handler, and each way the
// start ends early, with the start log and the session they leave behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/menu/SettingsEntries.h"
#include "app/startup/Main.h"
#include "app/startup/ProgramRun.h"
#include "app/startup/ProgramStart.h"
#include "app/startup/UpdateHandOver.h"
#include "app/startup/UserThread.h"
#include "config/DefaultSettings.h"
#include "config/LanguageText.h"
#include "config/SplitText.h"
#include "config/StorageMode.h"
#include "config/TIniFile.h"
#include "data/ValueConvert.h"
#include "data/dbf/DBF_Table.h"
#include "order/Customer.h"
#include "order/OrderStorage.h"
#include "order/dbf/DbfOrderTest.h"
#include "order/flow/OrderStore.h"
#include "order/flow/RefusalText.h"
#include "order/flow/SavePartsStandIn.h"
#include "order/flow/SaveRoad.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/FileLock.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/StatusWindow.h"
#include "platform/Text.h"
#include "platform/VersionResource.h"
#include "platform/dbf/DbfFile.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/dbf/NtxIndex.h"
#include "platform/dbf/WorkArea.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/ChildProcess.h"
#include "support/LockHolder.h"
#include "support/RecordingLauncher.h"
#include "support/RecordingMessageSink.h"
#include "support/SettingsReads.h"
#include "support/ShopUsers.h"
#include "support/TempDir.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfRegistry.h"
#include "tables/DbfTables.h"
#include "tables/OrderArchive.h"
#include "tables/OrderReorg.h"
#include "tables/OwnTableUpgrade.h"
#include "transfer/ConsultInterface.h"
#include "transfer/update/OnlineUpdate.h"
#include "ui/Events.h"
#include "ui/ModalLoop.h"
#include "ui/Settings.h"
#include "ui/VQ_Controlbar.h"
#include "ui/dialogs/VQ_ShellDialog.h"
#include "uisupport/UiHarness.h"
#include "util/SingleInstance.h"
#include "util/StartupChecks.h"
#include "util/ZipArchive.h"
#include "windows/orderlist/EntryWindows.h"
#include "windows/orderlist/List.h"
#include "windows/settings/ConfigCustomer.h"
#include "windows/settings/ConfigDlg.h"

namespace fs = std::filesystem;

namespace orv {

using app::RunEnd;
using config::TIniFile;
using platform::Date;
using platform::Value;

namespace {

const char* const kRoad[] = {" Start Program ", " Importparameters ", " Check USER.INI ",
                             " Check other INI-Files ", " Open INI-Files ", " User Thread ",
                             // the session thread's own lines, while "START.LOG" exists
                             " GetUserName ", " Set user string ", " Open INI-Files ", " Check Multiuser ",
                             " Check exclusiv ", " Check Programmupdate ", " Check Application ",
                             " Stamp Programupdate ", " SQL Connect ", " Splash Screen ", " Open tables ",
                             " Import Orders ", " Check producttables ", " Reorganize tables ",
                             " Create Shellwindow ", " Create List ", " Import orders ", " Set Codeblocks ",
                             " Check Customer configuration ", " Set Focus ", " Start eventloop",
                             " Close tables ", " Check programupdate "};

class MainRun : public ::testing::Test {
 public:
  MainRun() : cwd_(dir.path()), clock_(Date::fromYmd(2026, 3, 10), 10, 0, 0) {
    static const bool registered = [] {
      app::registerProgramFunctions(platform::functions());
      return true;
    }();
    (void)registered;
    restoreFunctions();
    EXPECT_TRUE(config::writeDefaultSettings(dir.path()));
  }
  ~MainRun() override {
    restoreFunctions();
    util::releaseRunningCopyClaim();
    TIniFile::setLogSink({});
    platform::setActiveCodePages(850, 1252);
  }

  // What a test replaced is the program's again.
  static void restoreFunctions() {
    // Quit and the older-data import stand in as a user who quits and has no older data.
    platform::functions().bind("CHECKQUIT", [] { return true; });
    platform::functions().bind("IMPORTDATEN", [] { return false; });
    platform::functions().bind("CHECKPRICELISTQOD", [] {});
    // The settings window stands in as a user who saved, so a first start goes on.
    platform::functions().bind("CONFIGURATION", [](std::string) { return true; }, {"cPage"});
    transfer::update::registerUpdateFunctions(platform::functions());
    // The import stands in as an interface without waiting files.
    platform::functions().bind("ImportOrder", [](Value, Value&, Value, Value, Value) { return Value(-1.0); },
                               {"cInterface", "cLastOrder", "lUseOrdering", "lRestore", "oOwner"});
  }

  // Runs MAIN; once the main window shows, onShown runs (default: the quit
  // handler as the window's close runs it).
  RunEnd run(
      std::optional<std::string> p1, std::optional<std::string> p2 = std::nullopt,
      std::function<void()> onShown = [] { app::APPQUIT(); }) {
    QTimer watch;
    bool done = false;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (done) return;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<ui::VQ_ShellDialog*>(w) && w->isVisible()) {
          done = true;
          onShown();
          return;
        }
    });
    watch.start();
    const RunEnd end = app::MAIN(std::move(p1), std::move(p2));
    // The next start lies in the next ten-second stamp.
    clock_.testClock()->advance(std::chrono::seconds(10));
    return end;
  }

  std::vector<std::string> startLog() {
    std::vector<std::string> texts;
    if (!fs::exists(dir / "START.LOG")) return texts;
    for (const std::string& line : config::SPLITTEXT(dir.read("START.LOG"), "\r\n")) {
      if (line.empty()) continue;
      EXPECT_EQ(line.substr(0, 13), "20260310 10:0") << line;
      EXPECT_EQ(line.size() > 17 ? line[17] : 'x', ' ') << line;
      texts.push_back(line.substr(17));
    }
    return texts;
  }
  std::vector<std::string> road(size_t upTo) { return {std::begin(kRoad), std::begin(kRoad) + upTo}; }

  // The order and customer tables by alias, where the first start made them.
  std::map<std::string, fs::path> madeTables() {
    static const std::map<std::string, std::string> files = {
        {"ORDHEAD", "ORDER_HEADER"}, {"ORDPROP", "ORDER_LENSPROPERTIES"}, {"ORDCOMP", "ORDER_COMPONENT"},
        {"ORDSHAPE", "ORDER_SHAPE"}, {"ORDSTATUS", "ORDER_STATUS"},       {"CUSTOMER", "SALES_CUSTOMER"}};
    std::map<std::string, fs::path> made;
    for (const auto& e : fs::recursive_directory_iterator(dir.path()))
      for (const auto& [alias, name] : files)
        if (platform::upper(e.path().filename().string()) == name + ".DBF") made[alias] = e.path();
    EXPECT_EQ(made.size(), files.size());
    return made;
  }
  // The table made again, empty, by the engine's own create with the
  // fields given (the program's own, with the field of the same name
  // changed to changed's kind and width; left out for a kind of 0).
  static void remakeTable(const fs::path& table, const std::string& alias,
                          const std::vector<platform::dbf::FieldInfo>& changed = {}) {
    std::vector<platform::dbf::FieldInfo> fields;
    const std::vector<platform::dbf::FieldInfo> own = *tables::ownTableFields(alias);
    for (platform::dbf::FieldInfo f : own) {
      const auto other =
          std::find_if(changed.begin(), changed.end(), [&](const auto& c) { return c.name == f.name; });
      if (other != changed.end() && other->type == 0) continue;
      if (other != changed.end()) f = *other;
      fields.push_back(f);
    }
    if (alias == "CUSTOMER") fields.push_back({"EDIACTIVE", 'C', 1, 0});
    for (const auto& e : fs::directory_iterator(table.parent_path()))
      if (e.path().extension() == ".NTX" || e.path().extension() == ".ntx") fs::remove(e.path());
    fs::remove(table);
    std::string error;
    ASSERT_TRUE(platform::dbf::createTable(table, fields, &error)) << error;
  }
  // Customer 4711 as the table keeps its number (right-aligned in ten
  // characters as the program writes it, or in the field's own width).
  static void addCustomer(const fs::path& table, const std::string& number) {
    data::DBF_Table t(table.parent_path().string() + "/", table.filename().string(), "CUSTMADE", {}, false,
                      false, 0, false);
    data::RecordPtr r = t.Record();
    r->set("CUSTNUMB", number);
    r->set("NAME1", "Optik Nord");
    r->set("CUSTTYPE", "A");
    ASSERT_TRUE(t.insert(r));
    t.close();
  }

  // A first start that makes the tables, then a start that stores order
  // 5001 through the program's storage; its number.
  std::string storedAtAnEarlierStart() {
    std::string number;
    EXPECT_EQ(run(std::nullopt), RunEnd::Finished);
    EXPECT_EQ(run(std::nullopt, std::nullopt,
                  [&] {
                    auto o = test::storedOrder("B", "5001");
                    EXPECT_EQ(order::dbfOrderStorage().save(*o), 0) << o->cError;
                    number = o->cOrdNumb;
                    app::APPQUIT();
                  }),
              RunEnd::Finished);
    util::releaseRunningCopyClaim();
    return number;
  }
  // That order loaded by the started program, each side with its own values.
  static void loadsAsStored(const std::string& number) {
    auto back = order::Order_Header::create();
    back->clear();
    EXPECT_EQ(order::dbfOrderStorage().load(*back, {.number = number}, nullptr), 0) << back->cError;
    EXPECT_EQ(back->oSideR->nSphere, 1.25);
    EXPECT_EQ(back->oSideL->nSphere, -1.25);
    EXPECT_EQ(platform::trimRight(back->oSideR->aCode->at(19).array()->at(0).text()), "C20R");
    EXPECT_EQ(platform::trimRight(back->oSideL->aCode->at(2).array()->at(0).text()), "C3L");
  }

  // A record of a table: its deleted mark and its fields' values by name.
  struct Row {
    bool deleted = false;
    std::map<std::string, Value> values;
  };
  static std::string shown(const Value& v) {
    if (v.isText()) return platform::trimRight(v.text());
    if (v.isNumber()) return platform::numberToText(v.number());
    if (v.isDate()) return v.date().dtos();
    if (v.isLogical()) return v.logical() ? "T" : "F";
    return {};
  }
  // Every record of a table, in record order.
  static std::vector<Row> records(const fs::path& table,
                                  std::vector<platform::dbf::FieldInfo>* fields = nullptr) {
    std::vector<Row> rows;
    platform::dbf::DbfStatus status{};
    std::string error;
    auto area = platform::dbf::WorkArea::open(table, "READBACK", {}, &status, &error);
    EXPECT_TRUE(area) << table << ": " << error;
    if (!area) return rows;
    if (fields) *fields = area->fields();
    for (uint32_t recno = 1; recno <= area->recordCount(); ++recno) {
      EXPECT_TRUE(area->gotoRecord(recno));
      Row r;
      r.deleted = area->deleted();
      for (const auto& f : area->fields()) r.values[f.name] = area->get(f.name);
      rows.push_back(std::move(r));
    }
    return rows;
  }
  // The table made by the engine's own create with the fields of a release,
  // holding the records given, with the indexes the registry opens it by
  // built as that release left them.
  // The records appended as a plain dBase program writes them, by field name, with their deleted marks.
  static void appendRows(platform::dbf::WorkArea& area, const std::vector<Row>& rows) {
    for (const Row& r : rows) {
      std::vector<std::pair<int, Value>> values;
      for (const auto& [name, value] : r.values)
        if (const int at = area.fieldIndex(name); at >= 0) values.emplace_back(at, value);
      ASSERT_EQ(area.appendRecord(values), platform::dbf::DbfStatus::Ok) << area.error();
      if (r.deleted) {
        ASSERT_TRUE(area.deleteRecord());
      }
    }
    ASSERT_TRUE(area.commit());
  }
  static void makeWithRecords(const fs::path& table, const std::string& alias,
                              const std::vector<platform::dbf::FieldInfo>& fields,
                              const std::vector<Row>& rows) {
    const tables::DbfRegistry registry = tables::SET_DBF_TABLE(*pub().oLensIni);
    const tables::DbfTableEntry* entry = tables::findEntry(registry, alias);
    ASSERT_TRUE(entry);
    for (const auto& e : fs::directory_iterator(table.parent_path())) {
      const std::string name = platform::upper(e.path().filename().string());
      const std::string stem = platform::upper(table.stem().string());
      if (name.rfind(stem, 0) == 0) fs::remove(e.path());
    }
    std::string error;
    ASSERT_TRUE(platform::dbf::createTable(table, fields, &error)) << error;
    platform::dbf::OpenOptions alone;
    alone.exclusive = true;
    platform::dbf::DbfStatus status{};
    auto area = platform::dbf::WorkArea::open(table, "EARLIER", alone, &status, &error);
    ASSERT_TRUE(area) << error;
    appendRows(*area, rows);
    for (const data::DbfIndexEntry& i : entry->aIndex)
      ASSERT_TRUE(area->createIndex(table.parent_path() / i.cFile, i.cTag, i.cKey)) << area->error();
  }

  // The session records of the table, as {user, online, logged off}.
  struct Session {
    std::string user, online;
    bool loggedOff = false;
  };
  std::vector<Session> sessions() {
    std::vector<Session> out;
    data::DBF_Table t("", "SYSTEM_USER.DBF", "SESSIONS");
    for (const data::RecordRow& r : t.fetchArray({}, data::DbfOrder(0), {"USER", "ONLINE", "LOGOFFDATE"}))
      out.push_back({platform::trimRight(r[0].text()), r[1].text(), !r[2].date().blank()});
    t.close();
    return out;
  }
  void otherSession(const char* exclusiv) {
    ASSERT_TRUE(tables::createSessionTable("SYSTEM_USER.DBF"));
    data::DBF_Table t("", "SYSTEM_USER.DBF", "SESSIONS",
                      {{"SYSTEM_USER.NTX", "USER", false, "PROGRAM+ONLINE+USER+DTOS(LOGINDATE)+LOGINTIME"}});
    data::RecordPtr r = t.Record();
    ASSERT_TRUE(r);
    r->set("PROGRAM", "MEROVANT");
    r->set("USER", "OTHER");
    r->set("ONLINE", "Y");
    r->set("EXCLUSIV", exclusiv);
    r->set("CHECKDATE", data::toRecordDate(Date::fromYmd(2026, 3, 10)));
    r->set("CHECKSEC", platform::localNow().secondsOfDay());
    ASSERT_TRUE(t.insert(r));
    t.close();
  }

  test::TempDir dir;
  test::MessageRecorder boxes;
  std::unique_ptr<util::SingleInstance> running;

 private:
  test::ScopedCwd cwd_;
  ScopedPub values_;
  platform::ScopedClock clock_;
};

TEST_F(MainRun, TheStartReachesTheMainLoopAndQuitsThroughTheQuitHandler) {
  EXPECT_EQ(run("log"), RunEnd::Finished);
  EXPECT_EQ(startLog(), road(std::size(kRoad)));
  EXPECT_TRUE(pub().lPubExit);
  // The settings the start writes.
  TIniFile user("USER.INI");
  EXPECT_EQ(user.GetString("USER", "TIMECHECK"), "2026031010:00:0");
  EXPECT_EQ(TIniFile("MEROVANT.INI").GetString("CALCULATION", "ACTIVECMP"), "YES");
  EXPECT_FALSE(user.GetString("USER", "NAME").empty());
  // One session, logged off by the quit.
  const std::vector<Session> s = sessions();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].online, "N");
  EXPECT_TRUE(s[0].loggedOff);
  EXPECT_TRUE(boxes->texts().empty()) << boxes->texts().front();
}

TEST_F(MainRun, AnExitSetElsewhereStillLogsTheSessionOffAndARefusedQuitChangesNothing) {
  platform::functions().bind("CHECKQUIT", [] { return false; });
  bool stillRunning = false;
  EXPECT_EQ(run(std::string("LOG"), std::nullopt,
                [&] {
                  app::APPQUIT();
                  stillRunning =
                      !pub().lPubExit && pub().oPubUser.isObject() &&
                      std::dynamic_pointer_cast<app::UserThread>(pub().oPubUser.object())->running();
                  ui::requestExit();
                }),
            RunEnd::Finished);
  EXPECT_TRUE(stillRunning);
  const std::vector<Session> s = sessions();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].online, "N");
  EXPECT_TRUE(s[0].loggedOff);
}

// Each way the start ends before the main loop: the last step logged, the
// message, and the session ended with its logoff written.
TEST_F(MainRun, EachEarlyEndStopsAtItsStepAndEndsTheSession) {
  struct Case {
    const char* what;
    std::function<void(MainRun&)> prepare;
    RunEnd end;
    size_t stepsLogged;
    const char* message;  // part of the one box shown; empty: none
  };
  const Case cases[] = {
      {"another session online in single-user mode", [](MainRun& m) { m.otherSession("N"); },
       RunEnd::OtherSession, 10,
       "Datenordner darf nur eine Sitzung zugleich arbeiten.\r\nAngemeldete Benutzer: OTHER"},
      {"a start within the same ten seconds",
       [](MainRun& m) {
         const std::string stamp = (platform::todayDtos() + platform::currentTimeText()).substr(0, 15);
         m.dir.write("USER.INI", "[USER]\r\nTIMECHECK=" + stamp + "\r\n");
       },
       RunEnd::OtherSession, 10, "Die letzte Sitzung in diesem Datenordner wird noch beendet"},
      {"exclusive use elsewhere",
       [](MainRun& m) {
         m.dir.write("USER.INI", "[USER]\r\nMULTIUSER=YES\r\n");
         m.otherSession("Y");
       },
       RunEnd::ExclusiveElsewhere, 11, "exklusiv belegt von OTHER"},
      {"another copy runs",
       [](MainRun& m) {
         m.running = std::make_unique<util::SingleInstance>("Orvessa", fs::current_path());
         m.running->claim();
       },
       RunEnd::OtherCopy, 13, ""},
      {"a downloaded update at start",
       [](MainRun&) {
         platform::functions().bind("GETPRICELISTINFO", [] {
           pub().lPubProgUpdate = true;
           return true;
         });
       },
       // No installer in the folder: the user is told.
       RunEnd::UpdateHandedOver, 18, "installer was not found"},
      {"customer settings not saved",
       [](MainRun&) {
         platform::functions().bind("CONFIGURATION", [](std::string) { return false; }, {"cPage"});
       },
       RunEnd::NoCustomerSettings, 25, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedPub fresh;
    fs::remove(dir / "SYSTEM_USER.DBF");
    fs::remove(dir / "SYSTEM_USER.NTX");
    dir.write("USER.INI", "[LANGUAGE]\r\nLANG_GUI=de\r\n");
    boxes->clear();
    c.prepare(*this);
    EXPECT_EQ(run("LOG"), c.end);
    std::vector<std::string> logged = startLog();
    // A multi-user start says so in the session thread's line.
    for (std::string& line : logged)
      if (line == " Multi: Set user string ") line = " Set user string ";
    EXPECT_EQ(logged, road(c.stepsLogged));
    if (*c.message) {
      ASSERT_EQ(boxes->texts().size(), 1u);
      EXPECT_NE(boxes->texts()[0].find(c.message), std::string::npos) << boxes->texts()[0];
    } else {
      EXPECT_TRUE(boxes->texts().empty());
    }
    for (const Session& s : sessions())
      if (s.user != "OTHER") {
        EXPECT_EQ(s.online, "N");
        EXPECT_TRUE(s.loggedOff);
      }
    running.reset();
    util::releaseRunningCopyClaim();
    restoreFunctions();
  }
}

// The data-access keys as a shop writes them into the first start's
// settings: keys naming two stores end the start before anything is opened
// or stored, in words naming both keys, their files and what to set; keys
// that agree (one left out, empty or "NONE") give every area one storage.
// A session table the start cannot use, met by the session thread before
// the language table is loaded (as in a process of its own, which has
// none yet): the box is in the user's language, in single-user mode and
// beside exclusive use alike.
TEST_F(MainRun, ASessionTableThatCannotBeUsedIsToldInTheUsersLanguageAtTheFirstStartOfAProcess) {
  struct Case {
    const char* userIni;
    RunEnd end;
  };
  const Case cases[] = {{"", RunEnd::OtherSession},
                        {"[USER]\r\nMULTIUSER=YES\r\n", RunEnd::ExclusiveElsewhere}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.userIni);
    dir.write("USER.INI", c.userIni);
    fs::remove(dir / "SYSTEM_USER.DBF");
    fs::remove(dir / "SYSTEM_USER.NTX");
    fs::create_directory(dir / "SYSTEM_USER.DBF");
    pub().oLang.reset();
    boxes->clear();
    EXPECT_EQ(run(std::nullopt), c.end);
    util::releaseRunningCopyClaim();
    ASSERT_EQ(boxes->texts().size(), 1u);
    const std::string box = boxes->texts()[0];
    EXPECT_NE(
        box.find(platform::utf8ToOem("Die Sitzungstabelle SYSTEM_USER.DBF kann nicht benutzt werden: an "
                                     "ihrer Stelle steht ein Ordner namens SYSTEM_USER.DBF")),
        std::string::npos)
        << box;
    EXPECT_EQ(box.find("L_"), std::string::npos) << box;
    fs::remove(dir / "SYSTEM_USER.DBF");
  }
}

TEST_F(MainRun, DataAccessKeysThatNameTwoStoresEndTheStartAndAgreeingOnesGiveOneStorage) {
  using config::StorageMode;
  using config::StoragePurpose;
  struct Case {
    const char* what;
    const char* own;            // the [MEROVANT] line's value as edited; nullptr: line removed
    const char* configuration;  // a line added to [CONFIGURATION]; nullptr: none
    const char* userIni;        // a [CONFIGURATION] line of the workstation's USER.INI; nullptr: none
    StorageMode store;          // Other: the keys split the installation
    const char* words;          // part of the start's box when it splits
  };
  constexpr StorageMode D = StorageMode::Dbf, S = StorageMode::Sql, split = StorageMode::Other;
  const Case cases[] = {
      {"shipped DBASE left in, SQL added", "DBASE", "SQL", nullptr, split,
       "Key DATAACCESS of section [MEROVANT] in MEROVANT.INI names DBASE, key DATAACCESS of section "
       "[CONFIGURATION] in MEROVANT.INI names SQL: one installation keeps its data in one place.\r\nSet both "
       "keys to the same value (SQL or DBASE), or leave DATAACCESS of [CONFIGURATION] empty"},
      {"SQL in [MEROVANT], DBASE in [CONFIGURATION]", "SQL", "DBASE", nullptr, split,
       "[MEROVANT] in MEROVANT.INI names SQL, key DATAACCESS of section [CONFIGURATION] in MEROVANT.INI "
       "names "
       "DBASE"},
      {"the workstation's USER.INI says SQL", "DBASE", nullptr, "SQL", split,
       "[MEROVANT] in MEROVANT.INI names DBASE, key DATAACCESS of section [CONFIGURATION] in USER.INI names "
       "SQL"},
      {"shipped DBASE alone", "DBASE", nullptr, nullptr, D, ""},
      {"SQL alone", "SQL", nullptr, nullptr, S, ""},
      {"[CONFIGURATION] DBASE alone", nullptr, "DBASE", nullptr, D, ""},
      {"[CONFIGURATION] SQL alone", nullptr, "SQL", nullptr, S, ""},
      {"[MEROVANT] empty, [CONFIGURATION] DBASE", "", "DBASE", nullptr, D, ""},
      {"both DBASE", "DBASE", "DBASE", nullptr, D, ""},
      {"both SQL", "SQL", " SQL ", nullptr, S, ""},
      {"DBASE, no catalogue", "DBASE", "NONE", nullptr, D, ""},
      {"SQL, no catalogue", "SQL", "NONE", nullptr, S, ""},
      {"DBASE, [CONFIGURATION] empty", "DBASE", "", nullptr, D, ""},
  };
  const std::string shipped = dir.read("MEROVANT.INI");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedPub fresh;
    for (const char* made : {"SYSTEM_USER.DBF", "SYSTEM_USER.NTX", "ORDER"}) fs::remove_all(dir / made);
    boxes->clear();
    // Edited in the file's own line ends.
    std::string lens = shipped;
    const std::string eol = lens.find("\r\n") == std::string::npos ? "\n" : "\r\n";
    const std::string shippedLine = "DATAACCESS=DBASE" + eol;
    const size_t own = lens.find(shippedLine);
    ASSERT_NE(own, std::string::npos);
    lens.replace(own, shippedLine.size(), c.own ? "DATAACCESS=" + std::string(c.own) + eol : std::string());
    if (c.configuration) {
      const std::string section = "[CONFIGURATION]" + eol;
      const size_t at = lens.find(section);
      ASSERT_NE(at, std::string::npos);
      lens.insert(at + section.size(), "DATAACCESS=" + std::string(c.configuration) + eol);
    }
    dir.write("MEROVANT.INI", lens);
    dir.write("USER.INI",
              std::string("[LANGUAGE]\r\nLANG_GUI=en\r\n") +
                  (c.userIni ? std::string("[CONFIGURATION]\r\nDATAACCESS=") + c.userIni + "\r\n" : ""));
    // Every area reads the installation's settings as the program holds them.
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", std::make_shared<TIniFile>("USER.INI"));
    if (c.store == split) {
      EXPECT_EQ(config::storageFor(StoragePurpose::Orders), StorageMode::Other);
      EXPECT_EQ(&order::orderStorage(), &order::refusedOrderStorage());
    } else {
      for (const StoragePurpose area :
           {StoragePurpose::Orders, StoragePurpose::Customers, StoragePurpose::Sessions,
            StoragePurpose::Catalogue, StoragePurpose::Options, StoragePurpose::ProductConnection,
            StoragePurpose::Frames, StoragePurpose::Installation})
        EXPECT_EQ(config::storageFor(area), c.store) << static_cast<int>(area);
    }
    // The SQL ones would need a server: their start is the SQL start's tests'.
    if (c.store == S) continue;
    const auto tablesMade = [&] {
      std::vector<std::string> found;
      for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir.path()))
        if (platform::upper(e.path().extension().string()) == ".DBF") found.push_back(e.path().string());
      std::sort(found.begin(), found.end());
      return found;
    };
    const std::vector<std::string> before = tablesMade();
    util::releaseRunningCopyClaim();
    const RunEnd end = run("LOG");
    if (c.store == D) {
      EXPECT_EQ(end, RunEnd::Finished);
      EXPECT_TRUE(boxes->texts().empty()) << boxes->texts().front();
      continue;
    }
    EXPECT_EQ(end, RunEnd::StorageSplit);
    ASSERT_EQ(boxes->texts().size(), 1u);
    EXPECT_NE(boxes->texts()[0].find(c.words), std::string::npos) << boxes->texts()[0];
    // Nothing was stored on either: no session, no table made.
    EXPECT_EQ(tablesMade(), before);
    EXPECT_FALSE(fs::exists(dir / "SYSTEM_USER.DBF"));
    EXPECT_FALSE(pub().oPubUser.isObject());
    // An order road reached meanwhile refuses in the start's words.
    order::RefusalCause noStore;
    noStore.kind = order::RefusalCause::Kind::NoStore;
    EXPECT_EQ(order::flow::refusalText(noStore), boxes->texts()[0]);
  }
}

// A data folder an earlier release made keeps the language files it wrote
// then: the start brings them the texts added since and keeps the shop's own
// wording. The box of two storage keys is such a text: before, it read only
// "L_19117. L_19118.".
TEST_F(MainRun, LanguageFilesOfAnEarlierReleaseGetTheNewTextsAndKeepTheShopsWords) {
  // As that release wrote them: the shipped files without the texts added
  // since, and one text the shop reworded.
  const char* const added[] = {"0019117=", "0019118=", "0019119=", "0098460="};
  const std::pair<const char*, std::pair<const char*, const char*>> reworded[] = {
      {"LANG_de.INI", {"0007003=Links", "0007003=Linkes Glas"}},
      {"LANG_en.INI", {"0007003=Left", "0007003=Left lens"}}};
  for (const auto& [name, words] : reworded) {
    std::string old = dir.read(name);
    for (const char* key : added) {
      const size_t at = old.find(std::string("\n") + key);
      ASSERT_NE(at, std::string::npos) << name << " " << key;
      old.erase(at + 1, old.find('\n', at + 1) - at);
    }
    const size_t own = old.find(std::string(words.first) + "\r");
    ASSERT_NE(own, std::string::npos) << name;
    old.replace(own, std::strlen(words.first), words.second);
    dir.write(name, old);
  }
  // Keys naming two stores, so the start ends with its box.
  std::string lens = dir.read("MEROVANT.INI");
  const size_t configuration = lens.find("[CONFIGURATION]");
  ASSERT_NE(configuration, std::string::npos);
  lens.insert(lens.find('\n', configuration) + 1, "DATAACCESS=SQL\r\n");
  const size_t sql = lens.find("[SQL]");
  ASSERT_NE(sql, std::string::npos);
  lens.insert(lens.find('\n', sql) + 1, "DATABASE=shop_orders\r\n");
  dir.write("MEROVANT.INI", lens);
  dir.write("USER.INI", "[LANGUAGE]\r\nLANG_GUI=en\r\n");

  EXPECT_EQ(run("LOG"), RunEnd::StorageSplit);
  ASSERT_EQ(boxes->texts().size(), 1u);
  const std::string box = boxes->texts()[0];
  EXPECT_EQ(box.find("L_"), std::string::npos) << box;
  for (const std::string& part :
       {std::string("Key DATAACCESS of section [MEROVANT] in MEROVANT.INI names DBASE, key DATAACCESS of "
                    "section [CONFIGURATION] in MEROVANT.INI names SQL"),
        std::string("Set both keys to the same value"),
        // Where each choice finds what is stored, and what it leaves unseen.
        "With DBASE the program shows the orders and the catalogue stored in the DBF tables of the data "
        "folder " +
            platform::programText(dir.path()) + ", with SQL those stored in the SQL database shop_orders",
        std::string("the orders and the catalogue of the other store are then neither shown nor moved"),
        std::string("Left empty, DATAACCESS of [CONFIGURATION] takes DBASE of [MEROVANT]")})
    EXPECT_NE(box.find(part), std::string::npos) << part << "\n" << box;
  EXPECT_EQ(config::text(7003), "Left lens");
  // The files hold every shipped text now, in their code page, and the
  // shop's word as it wrote it; a second start adds nothing.
  const std::string german = dir.read("LANG_de.INI");
  EXPECT_NE(german.find("0019117=Schl\xFCssel DATAACCESS"), std::string::npos);
  EXPECT_NE(german.find("0007003=Linkes Glas\r\n"), std::string::npos);
  EXPECT_EQ(german.find("0007003=Links\r\n"), std::string::npos);
  EXPECT_NE(dir.read("LANG_en.INI").find("0098460=SUPPLIER in section PRODUCT"), std::string::npos);
  boxes->clear();
  EXPECT_EQ(run("LOG"), RunEnd::StorageSplit);
  EXPECT_EQ(dir.read("LANG_de.INI"), german);
}

// The language files an earlier release set up, where the shop keeps them
// (beside the settings or in ..\SYSTEM, which the table reads first) and in
// the code page it reads them in (UTF-8 by HANDLEUTF8 in SPECIAL.INI): the
// start writes the texts added since, the text the shop left empty and the
// text that release worded otherwise in that page, and keeps the shop's own
// word; a start finding them complete reads none of them.
TEST_F(MainRun, LanguageFilesAreFilledInThePageTheyAreReadInWhereverTheShopKeepsThem) {
  struct Case {
    const char* what;
    bool utf8;    // HANDLEUTF8=YES in SPECIAL.INI
    bool system;  // the language files in ..\SYSTEM
  };
  const Case cases[] = {{"ANSI beside the settings", false, false},
                        {"UTF-8 beside the settings", true, false},
                        {"ANSI in ..\\SYSTEM", false, true},
                        {"UTF-8 in ..\\SYSTEM", true, true}};
  const auto earlier = [](const char* name) { return test::fileText(fs::path(ORV_EARLIER_RELEASE) / name); };
  // The shop's own words: a text reworded, one left empty.
  const std::map<std::string, std::pair<std::string, std::string>> shop = {
      {"LANG_de.INI", {"0007003=Links", "0007003=Linkes Glas"}},
      {"LANG_en.INI", {"0007003=Left", "0007003=Left lens"}}};
  const std::map<std::string, std::pair<std::string, std::string>> emptied = {
      {"LANG_de.INI", {"0007002=Rechts", "0007002="}}, {"LANG_en.INI", {"0007002=Right", "0007002="}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::TempDir root;
    const fs::path data = root / "DATA", kept = c.system ? root / "SYSTEM" : data;
    ASSERT_TRUE(config::writeDefaultSettings(data));
    fs::create_directories(kept);
    const test::ScopedCwd inData(data);
    const int page = c.utf8 ? platform::kUtf8 : 1252;
    const auto inPage = [&](const std::string& text) {
      return platform::convertCodePage(text, platform::kUtf8, page);
    };
    std::map<std::string, std::string> before;
    for (const char* name : {"LANG_de.INI", "LANG_en.INI"}) {
      std::string old = earlier(name);
      ASSERT_FALSE(old.empty()) << name;
      for (const auto* change : {&shop.at(name), &emptied.at(name)}) {
        const size_t at = old.find("\n" + change->first + "\r");
        ASSERT_NE(at, std::string::npos) << name << " " << change->first;
        old.replace(at + 1, change->first.size(), change->second);
      }
      before[name] = inPage(old);
      std::ofstream(kept / name, std::ios::binary) << before[name];
    }
    if (c.utf8)
      std::ofstream(data / "SPECIAL.INI", std::ios::binary) << "[CONFIGURATION]\r\nHANDLEUTF8=YES\r\n";
    std::ofstream(data / "USER.INI", std::ios::binary)
        << "[LANGUAGE]\r\nLANG_GUI=de\r\n[PRODUCT]\r\nSUPPLIER= lum ; kwex\r\n";

    boxes->clear();
    EXPECT_EQ(run("LOG"), RunEnd::Finished);
    // The reworded text in this release's words, naming the file that holds the list, in the
    // program's page (the files' in UTF-8).
    EXPECT_EQ(
        boxes->texts(),
        (std::vector<std::string>{platform::convertCodePage(
            "SUPPLIER im Abschnitt PRODUCT von USER.INI nennt \"KWEX\", länger als die 3 Buchstaben eines "
            "Lieferantenkürzels: sein Katalog und seine Aufträge werden abgewiesen. Tragen Sie dort das "
            "Kürzel des Lieferanten mit 3 Buchstaben ein.",
            platform::kUtf8, c.utf8 ? platform::kUtf8 : 850)}));
    EXPECT_EQ(config::text(7002), "Rechts");
    EXPECT_EQ(config::text(7003), "Linkes Glas");
    EXPECT_EQ(config::text(19119, {"F", "D", "S"}).find('?'), std::string::npos) << config::text(19119);
    for (const char* name : {"LANG_de.INI", "LANG_en.INI"}) {
      const std::string now = test::fileText(kept / name);
      const bool german = name == std::string("LANG_de.INI");
      // Each line as it was but the renewed, the filled and the added ones.
      for (const std::string& line : config::SPLITTEXT(before[name], "\r\n")) {
        if (line.starts_with("0098460=") || line == emptied.at(name).second) continue;
        EXPECT_NE(now.find(line + "\r\n"), std::string::npos) << name << ": " << line;
      }
      EXPECT_NE(now.find(shop.at(name).second + "\r\n"), std::string::npos) << name;
      EXPECT_NE(now.find(emptied.at(name).first + "\r\n"), std::string::npos) << name;
      EXPECT_NE(
          now.find(inPage(german ? "0098460=SUPPLIER im Abschnitt PRODUCT von #3# nennt \"#1#\", länger als"
                                 : "0098460=SUPPLIER in section PRODUCT of #3# lists")),
          std::string::npos)
          << name;
      EXPECT_NE(now.find(inPage(german ? "0019119=Mit DBASE zeigt das Programm die Aufträge"
                                       : "0019119=With DBASE the program shows")),
                std::string::npos)
          << name;
      EXPECT_EQ(now.find(german ? "PRODUCT der MEROVANT.INI" : "PRODUCT of MEROVANT.INI"), std::string::npos)
          << name;
      // One page in the whole file: no byte of the other.
      EXPECT_EQ(platform::convertCodePage(platform::convertCodePage(now, page, platform::kUtf8),
                                          platform::kUtf8, page),
                now)
          << name;
      if (!c.utf8) {
        EXPECT_EQ(now.find("\xC3"), std::string::npos) << name;
      }
      before[name] = now;
    }
    // Complete now: the next start reads no language file of another
    // language than its own, and changes none.
    boxes->clear();
    {
      test::SettingsLooks looks;
      EXPECT_EQ(run("LOG"), RunEnd::Finished);
      EXPECT_EQ(looks.take()["LANG_en.INI"], 0);
    }
    for (const char* name : {"LANG_de.INI", "LANG_en.INI"})
      EXPECT_EQ(test::fileText(kept / name), before[name]);
  }
}

// A language file whose lock another program holds (stopped, so it never
// lets go) costs the start a few seconds and a line in the log, not the
// start; what a fill killed half-way left is cleared by the next.
TEST_F(MainRun, AHeldLanguageFileDelaysTheStartOnlyAndAKilledFillsLeftoverIsCleared) {
  std::string english = dir.read("LANG_en.INI"), german = dir.read("LANG_de.INI");
  for (std::string* text : {&english, &german}) {
    const size_t at = text->find("\n0019119=");
    ASSERT_NE(at, std::string::npos);
    text->erase(at + 1, text->find('\n', at + 1) - at);
  }
  dir.write("LANG_en.INI", english);
  dir.write("LANG_de.INI", german);
  // A fill killed before its rename: its temporary file, no longer locked.
  const fs::path leftover = dir / ".LANG_de.INI.tmp99999-0badc0de";
  dir.write(leftover.filename().string(), "half");
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    platform::FileLock held = platform::FileLock::lock(dir / "LANG_en.INI", platform::LockMode::Exclusive,
                                                       platform::FileLock::kWaitForever);
    if (!held) _exit(2);
    test::stopHere();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(holder, &status, WUNTRACED), holder);
  ASSERT_TRUE(WIFSTOPPED(status));
  app::setProgramLog(app::openProgramLog());
  // A start that would wait for good is let go after half a minute, and fails.
  std::atomic<bool> ended{false};
  std::thread watch([&] {
    for (int i = 0; i < 300 && !ended; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(holder, SIGKILL);
  });
  const auto began = std::chrono::steady_clock::now();
  const RunEnd end = run("LOG");
  const auto took = std::chrono::steady_clock::now() - began;
  ended = true;
  watch.join();
  app::setProgramLog(nullptr);
  waitpid(holder, &status, 0);
  EXPECT_EQ(end, RunEnd::Finished);
  EXPECT_LT(took, std::chrono::seconds(20));
  EXPECT_EQ(dir.read("LANG_en.INI"), english);
  EXPECT_NE(dir.read("LANG_de.INI").find("\r\n0019119="), std::string::npos);
  EXPECT_FALSE(fs::exists(leftover));
  std::string log;
  for (const fs::directory_entry& e : fs::directory_iterator(dir / "LOG")) log += test::fileText(e.path());
  EXPECT_NE(
      log.find("LANG_en.INI is held locked by another program and could not take the texts this version "
               "added"),
      std::string::npos)
      << log;
  // Let go, the next start fills it.
  EXPECT_EQ(run("LOG"), RunEnd::Finished);
  EXPECT_NE(dir.read("LANG_en.INI").find("\r\n0019119=With DBASE"), std::string::npos);
}

// A supplier code too long in the workstation's list is told once at the
// start, naming the file that holds it; the start goes on.
TEST_F(MainRun, ASupplierCodeTooLongIsToldOnceAtTheStartNamingItsFile) {
  dir.write("USER.INI", "[LANGUAGE]\r\nLANG_GUI=en\r\n[PRODUCT]\r\nSUPPLIER= lum ; kwex\r\n");
  EXPECT_EQ(run("LOG"), RunEnd::Finished);
  EXPECT_EQ(
      boxes->texts(),
      (std::vector<std::string>{
          "SUPPLIER in section PRODUCT of USER.INI lists \"KWEX\", longer than the 3 letters of a supplier "
          "code: its catalogue and its orders are refused. Write the supplier's code of 3 letters there."}));
  EXPECT_EQ(pub().aPubSupp, (std::vector<std::string>{"LUM", "KWEX"}));
}

// A shop's own state codes as an earlier release took them: told nothing at
// the start, a new order saved through the save road is stored in the
// RECSTATUS state and listed with the prepared orders in it; a state longer
// than the order table's field is told once at the start, naming the key,
// its file and the width, and no order is stored in it.
TEST_F(MainRun, AShopsOwnStateCodesAreKeptAndOneTooLongIsToldOnceAtTheStart) {
  dir.write("USER.INI",
            "[LANGUAGE]\r\nLANG_GUI=en\r\n[ORDER]\r\nRECSTATUS=sent ; to the lab\r\n"
            "[INTERFACE]\r\nIMPORTSTATUS=IMPT # imported\r\n");
  ASSERT_EQ(run(std::nullopt), RunEnd::Finished);  // the first start makes the tables
  boxes->clear();
  std::string stored, listed;
  EXPECT_EQ(run("LOG", std::nullopt,
                [&] {
                  order::flow::OrderStore store;
                  auto o = order::Order_Header::create();
                  o->clear();
                  order::flow::test::PartsStandIn window(test::storedOrder("B", "0"));
                  window.entering = [](order::Order_Header& entered) { entered.cRecType = "N"; };
                  if (order::flow::saveOrder(store, *o, window, {})) {
                    auto back = order::Order_Header::create();
                    back->clear();
                    if (order::orderStorage().load(*back, {.number = o->cOrdNumb}, nullptr) == 0)
                      stored = back->cRecStat;
                  }
                  for (QWidget* w : QApplication::allWidgets())
                    if (auto* list = dynamic_cast<windows::orderlist::List*>(w)) {
                      list->refreshBrowser(true);
                      for (const auto& row : list->rows())
                        if (platform::allTrim(row[3].text()) == platform::allTrim(o->cOrdNumb))
                          listed = row[0].text();
                    }
                  app::APPQUIT();
                }),
            RunEnd::Finished);
  EXPECT_TRUE(boxes->texts().empty()) << boxes->texts().front();
  EXPECT_EQ(stored, "SENT");
  EXPECT_EQ(listed, "SENT");

  dir.write("USER.INI",
            "[LANGUAGE]\r\nLANG_GUI=en\r\n[ORDER]\r\nRECSTATUS=nosuch ; ours\r\n"
            "[INTERFACE]\r\nIMPORTSTATUS=SENT\r\n");
  EXPECT_EQ(run("LOG"), RunEnd::Finished);
  EXPECT_EQ(boxes->texts(),
            (std::vector<std::string>{
                "Key RECSTATUS of section [ORDER] in USER.INI holds \"NOSUCH\", longer than the 4 characters "
                "the order tables keep a state in: no order is stored in it. Write a state of at most 4 "
                "characters there."}));
}

// The web log is cleared only once its archive holds the stamped copy.
// Order and customer tables a shop keeps in another layout (an older
// program's, one made by hand or by another program of the installation),
// each made by the engine's own create: one that would change or lose a
// value the program writes refuses the start in words naming the table and
// the field, before anything is stored in it; one that keeps every value
// works, and an order saved by the started program reads back as it was
// stored, and its unchanged second save changes no record.
class MainRunLayouts : public MainRun {
 protected:
  struct Case {
    const char* alias;
    const char* field;
    char type;  // 0: the field is left out
    int length;
    int decimals;
    const char* refusal;  // in the one box shown; empty: the start goes on
  };

  void startOnLayouts(const std::vector<Case>& cases) {
    dir.write("USER.INI", "[LANGUAGE]\r\nLANG_GUI=en\r\n");
    ASSERT_EQ(run(std::nullopt), RunEnd::Finished);  // the first start makes the tables
    const std::map<std::string, fs::path> made = madeTables();
    ASSERT_EQ(made.size(), 6u);
    const auto count = [&](const std::string& alias) {
      data::DBF_Table t(made.at(alias).parent_path().string() + "/", made.at(alias).filename().string(),
                        "COUNTED", {}, false, true, 0, false);
      const long n = t.aStruc ? t.countRecords() : -1;
      t.close();
      return n;
    };

    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.alias) + "." + c.field + " " + (c.type ? c.type : '-') +
                   std::to_string(c.length));
      for (const auto& [alias, table] : made)
        remakeTable(table, alias,
                    alias == c.alias
                        ? std::vector<platform::dbf::FieldInfo>{{c.field, c.type, c.length, c.decimals}}
                        : std::vector<platform::dbf::FieldInfo>{});
      if (!*c.refusal)
        addCustomer(made.at("CUSTOMER"), std::string(c.alias) == "CUSTOMER" ? "  4711" : "      4711");
      boxes->clear();
      bool shown = false;
      // The roads of the started program; the quit follows whatever they meet.
      const auto roads = [&] {
        const order::OrderStorage& storage = order::dbfOrderStorage();
        auto o = test::storedOrder("B", "5001");
        o->cRecType = "S";
        o->cConsumerCity = "Kiel";
        o->dStatDate = platform::today();
        ASSERT_EQ(storage.save(*o), 0) << o->cError;
        const auto load = [&] {
          auto back = order::Order_Header::create();
          back->clear();
          EXPECT_EQ(storage.load(*back, {.number = o->cOrdNumb}, nullptr), 0) << back->cError;
          return back;
        };
        auto back = load();
        EXPECT_EQ(back->cRecType, "S");
        EXPECT_EQ(platform::trimRight(back->cConsumerName), "Doe");
        EXPECT_EQ(platform::trimRight(back->cConsumerCity), "Kiel");
        EXPECT_EQ(back->oSideR->nSphere, 1.25);
        EXPECT_EQ(back->oSideL->nSphere, -1.25);
        EXPECT_EQ(back->oSideR->cAxis, "005");
        EXPECT_EQ(back->oSideR->cBase1, "270");
        EXPECT_EQ(back->oSideR->nPD, 31.5);
        // The code in a component slot of a side, empty for none.
        const auto code = [](const order::Order_Side& side, size_t i) {
          const platform::Value* slot = side.aCode && i < side.aCode->size() ? &side.aCode->at(i) : nullptr;
          return slot && slot->isArray() && !slot->array()->empty()
                     ? platform::trimRight(slot->array()->front().text())
                     : std::string();
        };
        EXPECT_EQ(code(*back->oSideR, 0), "C1R");
        EXPECT_EQ(code(*back->oSideL, 0), "C1L");
        const auto& box = back->oSideR->oFormSide->aBox;
        EXPECT_TRUE(box && !box->empty() && box->front().number() == 50.5) << "the shape is not read back";
        const long components = count("ORDCOMP"), shapes = count("ORDSHAPE"), states = count("ORDSTATUS");
        EXPECT_EQ(components, 23);
        // Saved again unchanged, twice: the same records.
        for (int again = 0; again < 2; ++again) {
          ASSERT_EQ(storage.save(*back, order::SaveOptions::overStored()), 0) << back->cError;
          back = load();
        }
        EXPECT_EQ(count("ORDCOMP"), components);
        EXPECT_EQ(count("ORDSHAPE"), shapes);
        EXPECT_EQ(count("ORDSTATUS"), states);
        EXPECT_EQ(count("ORDPROP"), 2);
        EXPECT_EQ(code(*back->oSideR, 19), "C20R");
        // The list shows it once; its status change reads back as booked.
        std::vector<order::ListedOrder> rows;
        std::string error;
        EXPECT_TRUE(storage.list({"ORDNUMB", "RECSTAT"}, false, rows, error)) << error;
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(platform::allTrim(rows[0].fields[0].text()), platform::allTrim(o->cOrdNumb));
        EXPECT_EQ(storage.setStatus(*back, {.recStat = "SEND"}), 0) << back->cError;
        EXPECT_EQ(load()->cRecStat, "SEND");
        // A second order of the same lens for the same customer and reference
        // is found as a duplicate of the stored one.
        auto twin = test::storedOrder("B", "5001");
        twin->cOrdNumb.clear();
        EXPECT_TRUE(storage.duplicateOf(*twin, error)) << error;
        order::Customer customer;
        EXPECT_TRUE(customer.checkCustomer("4711", "", "QUORVANE", std::string("DBASE"), false));
        EXPECT_EQ(platform::trimRight(customer.cCustName), "Optik Nord");
      };
      const RunEnd end = run(std::nullopt, std::nullopt, [&] {
        shown = true;
        roads();
        app::APPQUIT();
      });
      if (*c.refusal) {
        EXPECT_EQ(end, RunEnd::TablesUnusable);
        EXPECT_FALSE(shown);
        EXPECT_EQ(boxes->texts().size(), 1u);
        const std::string box = boxes->texts().empty() ? std::string() : boxes->texts()[0];
        EXPECT_NE(box.find(made.at(c.alias).filename().string()), std::string::npos) << box;
        EXPECT_NE(box.find(c.refusal), std::string::npos) << box;
        EXPECT_NE(box.find("then start the program again"), std::string::npos) << box;
        EXPECT_EQ(count("ORDHEAD"), 0);
      } else {
        EXPECT_EQ(end, RunEnd::Finished);
        EXPECT_TRUE(shown);
        EXPECT_TRUE(boxes->texts().empty()) << boxes->texts().front();
      }
    }
  }
};

TEST_F(MainRunLayouts, OrderAndCustomerTablesOfAnotherLayoutAreRefusedAtTheStartOrKeepEveryValue) {
  startOnLayouts({
      {"ORDPROP", "SPHERE", 'N', 6, 1,
       "the field SPHERE cannot hold what the program writes there (N(6,2)): it is N(6,1)"},
      {"ORDPROP", "CYLINDER", 'N', 6, 1, "the field CYLINDER cannot hold"},
      {"ORDPROP", "SPHERE", 'N', 5, 2,
       "the field SPHERE cannot hold what the program writes there (N(6,2)): it is N(5,2)"},
      {"ORDSHAPE", "HBOX", 'N', 5, 2, "the field HBOX cannot hold"},
      {"ORDPROP", "ADDITION", 'N', 5, 1, "the field ADDITION cannot hold"},
      {"ORDPROP", "PD", 'N', 5, 1, "the field PD cannot hold"},
      {"ORDPROP", "PRISM1", 'N', 5, 0,
       "the field PRISM1 cannot hold what the program writes there (N(5,2)): it is N(5)"},
      {"ORDPROP", "AXIS", 0, 0, 0, "the field AXIS is missing (the program writes it as N(3))"},
      {"ORDPROP", "PRBASE1", 0, 0, 0, "the field PRBASE1 is missing"},
      {"ORDHEAD", "CONSNAME", 0, 0, 0, "the field CONSNAME is missing (the program writes it as C(40))"},
      {"ORDHEAD", "CONSCITY", 0, 0, 0, "the field CONSCITY is missing"},
      {"ORDHEAD", "ENTRYDATE", 'C', 8, 0,
       "the field ENTRYDATE cannot hold what the program writes there (D): it is C(8)"},
      {"ORDCOMP", "POSITION", 'C', 2, 0, "the field POSITION cannot hold"},
      {"ORDSTATUS", "STATUS", 'C', 3, 0,
       "the field STATUS cannot hold what the program writes there (C(4)): it is C(3)"},
      {"CUSTOMER", "NAME1", 0, 0, 0, "the field NAME1 is missing"},
      {"CUSTOMER", "CUSTNUMB", 'N', 10, 0, "the field CUSTNUMB cannot hold"},
      {"ORDPROP", "SPHERE", 'N', 8, 3, ""},
      {"ORDPROP", "SIDE", 'C', 2, 0, ""},
      {"ORDCOMP", "SIDE", 'C', 2, 0, ""},
      {"ORDSHAPE", "SIDE", 'C', 3, 0, ""},
      {"ORDHEAD", "RECTYPE", 'C', 2, 0, ""},
      {"ORDHEAD", "REFERENCE", 'C', 40, 0, ""},
      {"ORDSTATUS", "STATUS", 'C', 6, 0, ""},
      {"CUSTOMER", "CUSTNUMB", 'C', 6, 0, ""},
  });
}

// Key fields wider than the program's (the order number of each order
// table, the customer and outside numbers of the header): every key is
// written and sought in the field's own width, so each road finds what
// the save stored.
TEST_F(MainRunLayouts, KeyFieldsWiderThanTheProgramsAreWrittenAndSoughtInTheirOwnWidth) {
  startOnLayouts({
      {"ORDHEAD", "ORDNUMB", 'C', 12, 0, ""},
      {"ORDPROP", "ORDNUMB", 'C', 12, 0, ""},
      {"ORDCOMP", "ORDNUMB", 'C', 12, 0, ""},
      {"ORDSHAPE", "ORDNUMB", 'C', 12, 0, ""},
      {"ORDSTATUS", "ORDNUMB", 'C', 12, 0, ""},
      {"ORDHEAD", "CUSTNUMB", 'C', 12, 0, ""},
      {"ORDHEAD", "ORDNUMBX", 'C', 24, 0, ""},
  });
}

// A data folder an earlier release set up and used: its customer table
// without the password and customer type fields, its side table with the
// individual type in three characters, each with records (one deleted, a
// memo) and the indexes that release built. The start brings both to the
// current layout with every record and index and says so; a start killed at
// any step of that leaves either the old table or one the next start
// finishes, and the orders and customers read back as stored.
TEST_F(MainRun, TablesAnEarlierReleaseMadeAreBroughtToTheCurrentLayoutAtTheStartAndAKillLeavesThemUsable) {
  using platform::dbf::FieldInfo;
  // No pack at the start, so the deleted side stays to be seen.
  dir.write("USER.INI", "[LANGUAGE]\r\nLANG_GUI=en\r\n[REORGANISATION]\r\nAUTO=NO\r\n");
  const std::string number = storedAtAnEarlierStart();
  const std::map<std::string, fs::path> made = madeTables();
  // The earlier releases' layouts, as the engine's own create makes them.
  std::vector<FieldInfo> earlierSides = *tables::ownTableFields("ORDPROP");
  for (FieldInfo& f : earlierSides)
    if (f.name == "INDTYPE") f.length = 3;
  std::vector<FieldInfo> earlierCustomers;
  const std::vector<FieldInfo> customerFields = *tables::ownTableFields("CUSTOMER");
  for (const FieldInfo& f : customerFields)
    if (f.name != "PASSWORD1" && f.name != "CUSTTYPE") earlierCustomers.push_back(f);
  std::vector<Row> sides = records(made.at("ORDPROP"));
  ASSERT_EQ(sides.size(), 2u);
  sides[0].values["INDTYPE"] = Value("ZUW");
  sides[0].values["INDIVIDUAL"] = Value("PD=31.5;HEIGHT=20.0");
  sides.push_back(sides[1]);
  sides.back().deleted = true;  // a side deleted and not yet packed away
  sides.back().values["SPHERE"] = Value(4.0);
  std::vector<Row> customers(2);
  customers[0].values = {
      {"CUSTNUMB", Value("      4711")}, {"NAME1", Value("Optik Nord")}, {"CITY", Value("Kiel")}};
  customers[1] = {true, {{"CUSTNUMB", Value("      4712")}, {"NAME1", Value("Optik Alt")}}};

  // Each record's values of the earlier layout, and each field added blank.
  const auto keptAsStored = [&](const std::string& alias, const std::vector<Row>& earlier,
                                const std::vector<FieldInfo>& earlierFields) {
    std::vector<FieldInfo> fields;
    const std::vector<Row> now = records(made.at(alias), &fields);
    std::vector<std::string> names, own;
    for (const FieldInfo& f : fields) names.push_back(f.name + " " + std::to_string(f.length));
    const std::vector<FieldInfo> ownFields = *tables::ownTableFields(alias);
    for (const FieldInfo& f : ownFields) own.push_back(f.name + " " + std::to_string(f.length));
    EXPECT_EQ(names, own) << alias;
    ASSERT_EQ(now.size(), earlier.size()) << alias;
    for (size_t i = 0; i < now.size(); ++i) {
      EXPECT_EQ(now[i].deleted, earlier[i].deleted) << alias << " " << i;
      for (const FieldInfo& f : fields) {
        const bool was = std::any_of(earlierFields.begin(), earlierFields.end(),
                                     [&](const FieldInfo& e) { return e.name == f.name; });
        const auto it = earlier[i].values.find(f.name);
        const std::string expected =
            !was || it == earlier[i].values.end() ? std::string() : shown(it->second);
        if (was && it == earlier[i].values.end()) continue;  // blank as the create left it
        EXPECT_EQ(shown(now[i].values.at(f.name)), expected) << alias << " " << i << " " << f.name;
      }
    }
  };

  // A shop's shared folder: other users may write there, so a second name
  // of a table is refused when the table is opened.
  for (const char* alias : {"ORDPROP", "CUSTOMER"})
    fs::permissions(made.at(alias).parent_path(), fs::perms::all | fs::perms::set_gid);
  // Two sides of another order stored by the earlier release while the
  // rewrite stood cut short: a plain append, the release knowing nothing of
  // the rewrite, its memos in the table's memo file.
  std::vector<Row> written(2, sides[0]);
  written[0].values["ORDNUMB"] = written[1].values["ORDNUMB"] = Value("B9999");
  written[1].values["SIDE"] = Value("L");
  written[0].values["INDIVIDUAL"] = Value("PD=30.0;HEIGHT=18.5");
  written[1].values["INDIVIDUAL"] = Value("PD=29.5;HEIGHT=18.0;WRAP=5");
  const auto earlierReleaseStores = [&] {
    platform::dbf::DbfStatus status{};
    std::string error;
    auto area = platform::dbf::WorkArea::open(made.at("ORDPROP"), "EARLIER", {}, &status, &error);
    ASSERT_TRUE(area) << error;
    appendRows(*area, written);
  };
  struct Kill {
    const char* step;                     // none: the start's rewrite is not cut
    bool storedBetween;                   // the earlier release stores an order before the next start
    std::vector<const char*> leftBeside;  // what a kill inside the engine's own steps leaves too
  };
  const Kill kills[] = {
      {"", false, {}},
      {"copy written", false, {}},
      {"copy written",
       false,
       {"ORDER_LENSPROPERTIES_UPG.DBF.tmp4242", "ORDER_LENSPROPERTIES_UPG.DBT.tmp4242"}},
      {"old table kept", false, {}},
      {"old table kept", true, {}},
      {"copy marked whole", false, {}},
      {"copy marked whole", true, {}},
      {"memo in place", false, {}},
      {"memo in place", true, {}},
      {"table in place", false, {"ORDER_LENSPROPERTIES.NTX.build4242-0"}},
      {"indexes built", false, {"ORDER_LENSPROPERTIES_OLD.DBT"}},
  };
  for (const Kill& kill : kills) {
    SCOPED_TRACE(std::string("killed at: ") + kill.step +
                 (kill.storedBetween ? ", an order stored then" : ""));
    makeWithRecords(made.at("ORDPROP"), "ORDPROP", earlierSides, sides);
    makeWithRecords(made.at("CUSTOMER"), "CUSTOMER", earlierCustomers, customers);
    const std::string_view at = kill.step;
    const bool marked = !at.empty() && at != "copy written" && at != "old table kept";
    std::vector<Row> expected = sides;
    if (*kill.step) {
      // The start's rewrite of the side table, in a process of its own killed at the step.
      const std::vector<int> ends = test::runWorkstations(1, [&](int) {
        tables::setUpgradeStepProbe([&](std::string_view step) {
          if (step == at) ::raise(SIGKILL);
        });
        std::vector<FieldInfo> held;
        records(made.at("ORDPROP"), &held);
        const tables::DbfRegistry registry = tables::SET_DBF_TABLE(TIniFile("MEROVANT.INI"));
        const tables::DbfTableEntry* sides = tables::findEntry(registry, "ORDPROP");
        tables::upgradeOwnTable("ORDPROP", sides->cFolder + sides->cFile, held,
                                tables::currentFields("ORDPROP", held));
        return 0;
      });
      EXPECT_EQ(ends, std::vector<int>{-1});
      for (const char* name : kill.leftBeside)
        dir.write(fs::relative(made.at("ORDPROP").parent_path() / name, dir.path()).string(), "cut");
      // The earlier release, and this check, take a table of two names: the folder for them as a one-user
      // folder.
      const fs::path folder = made.at("ORDPROP").parent_path();
      fs::permissions(folder, fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
      if (!marked || at == "memo in place") {
        // Until the copy has its name the table is the old one, reading its own memo.
        std::vector<FieldInfo> held;
        const std::vector<Row> left = records(made.at("ORDPROP"), &held);
        EXPECT_EQ(held.size(), earlierSides.size());
        ASSERT_EQ(left.size(), sides.size());
        EXPECT_EQ(shown(left[0].values.at("INDIVIDUAL")), "PD=31.5;HEIGHT=20.0");
      }
      if (kill.storedBetween) {
        earlierReleaseStores();
        expected.insert(expected.end(), written.begin(), written.end());
      }
      fs::permissions(folder, fs::perms::group_write | fs::perms::others_write, fs::perm_options::add);
    }
    boxes->clear();
    bool opened = false;
    const RunEnd end = run(std::nullopt, std::nullopt, [&] {
      opened = true;
      loadsAsStored(number);
      order::Customer customer;
      customer.checkCustomer("4711", "", "QUORVANE", std::string("DBASE"), false);
      EXPECT_EQ(platform::trimRight(customer.cCustName), "Optik Nord");
      app::APPQUIT();
    });
    util::releaseRunningCopyClaim();
    EXPECT_EQ(end, RunEnd::Finished);
    EXPECT_TRUE(opened);
    keptAsStored("ORDPROP", expected, earlierSides);
    keptAsStored("CUSTOMER", customers, earlierCustomers);
    // Told once for each table the start rewrote, a rewrite finished from
    // its whole copy as well; no table refused on the way.
    std::vector<std::string> told;
    const tables::DbfRegistry registry = tables::SET_DBF_TABLE(TIniFile("MEROVANT.INI"));
    for (const auto& [alias, was] :
         {std::pair{"ORDPROP", "INDTYPE"}, std::pair{"CUSTOMER", "PASSWORD1, CUSTTYPE"}})
      told.push_back(
          "The table " + tables::findEntry(registry, alias)->cFolder +
          tables::findEntry(registry, alias)->cFile +
          " was made by an earlier release of the program: it now has the current layout (" + was +
          "), with each of its " + std::to_string(alias == std::string("ORDPROP") ? expected.size() : 2) +
          " records and its indexes." +
          (alias == std::string("CUSTOMER")
               ? "\r\n\r\nEach of its customers is blank in CUSTTYPE and so counts as not known to the "
                 "orders (as a customer not active) until the shop sets the customer type of each."
               : ""));
    EXPECT_EQ(boxes->texts(), told);
    // Nothing of the rewrite is left beside the tables.
    for (const auto& e : fs::recursive_directory_iterator(dir.path())) {
      const std::string name = platform::upper(e.path().filename().string());
      EXPECT_EQ(name.find("_UPG"), std::string::npos) << name;
      EXPECT_EQ(name.find("_OLD."), std::string::npos) << name;
      EXPECT_EQ(name.find(".NTX.BUILD"), std::string::npos) << name;
    }
  }

  // Another workstation keeps the earlier customer table open: the start is
  // refused in words, and the table stays as it was.
  makeWithRecords(made.at("CUSTOMER"), "CUSTOMER", earlierCustomers, customers);
  {
    test::LockHolder other(made.at("CUSTOMER"), platform::LockMode::Shared,
                           {platform::dbf::kShareLockOffset, 1});
    ASSERT_TRUE(other.holding());
    boxes->clear();
    EXPECT_EQ(run(std::nullopt), RunEnd::TablesUnusable);
    util::releaseRunningCopyClaim();
  }
  const tables::DbfRegistry registry = tables::SET_DBF_TABLE(TIniFile("MEROVANT.INI"));
  const tables::DbfTableEntry* customer = tables::findEntry(registry, "CUSTOMER");
  EXPECT_EQ(boxes->texts(),
            (std::vector<std::string>{
                "The table " + customer->cFolder + customer->cFile +
                " was made by an earlier release of the program and is to be brought to the current layout "
                "(PASSWORD1, CUSTTYPE), which could not be done: another workstation has the table open. The "
                "program does not start; the table is kept as it was. Close the program at every other "
                "workstation, then start the program again."}));
  std::vector<FieldInfo> left;
  EXPECT_EQ(records(made.at("CUSTOMER"), &left).size(), 2u);
  EXPECT_EQ(left.size(), earlierCustomers.size());
}

// Index files of the order tables as another program or an earlier layout
// left them: one of another key or another key width is built anew with
// the program's key at the start (the order then loads as stored, each
// side its own values, every component); the program's own key as Harbour
// or Clipper spell it (capitals, blanks, field aliases) is kept as it is;
// one of another key that another workstation keeps open refuses the
// start in words naming the index, both keys and what to do.
TEST_F(MainRun, OrderIndexesOfAnotherKeyAreBuiltAnewAtTheStartAndTheProgramsOwnKeyInAnySpellingIsKept) {
  struct Case {
    const char* alias;
    const char* index;
    const char* key;
    int numberWidth;  // the order number's width in the table the index was built on
    bool rebuilt;
    int width;  // the program's key width
    platform::dbf::WorkArea::IndexOptions
        made{};  // unique, descending or conditional as another program made it
  };
  const platform::dbf::WorkArea::IndexOptions unique{true, false, ""}, descending{false, true, ""},
      rightOnly{false, false, "SIDE = 'R'"};
  const Case cases[] = {
      {"ORDPROP", "ORDER_LENSPROPERTIES.NTX", "ORDNUMB", 10, true, 11},
      {"ORDCOMP", "ORDER_COMPONENT.NTX", "ORDNUMB+SIDE", 10, true, 14},
      {"ORDCOMP", "ORDER_COMPTYPE.NTX", "ORDNUMB+SIDE+POSITION", 10, true, 13},
      {"ORDHEAD", "ORDER_HEADER.NTX", "REFERENCE", 10, true, 10},
      {"ORDPROP", "ORDER_LENSPROPERTIES.NTX", "ORDNUMB+SIDE", 12, true, 11},
      {"ORDSTATUS", "ORDER_STATUS.NTX", "ORDNUMB+STATUS", 12, true, 14},
      {"ORDPROP", "ORDER_LENSPROPERTIES.NTX", "ORDNUMB+SIDE", 10, false, 11},
      {"ORDPROP", "ORDER_LENSPROPERTIES.NTX", "FIELD->OrdNumb + FIELD->Side", 10, false, 11},
      {"ORDCOMP", "ORDER_COMPONENT.NTX", "field->ordnumb+FIELD->SIDE+Field->Position", 10, false, 14},
      {"ORDSHAPE", "ORDER_SHAPE.NTX", "ordnumb + side", 10, false, 11},
      // The program's own key, walked otherwise.
      {"CUSTOMER", "SALES_CUSTNAME.NTX", "NAME1", 40, true, 40, unique},
      {"ORDPROP", "ORDER_LENSPROPERTIES.NTX", "ORDNUMB+SIDE", 10, true, 11, descending},
      {"ORDPROP", "ORDER_LENSPROPERTIES.NTX", "FIELD->ORDNUMB+FIELD->SIDE", 10, true, 11, rightOnly},
      // Another key of the program's width.
      {"ORDPROP", "ORDER_LENSPROPERTIES.NTX", "SIDE+ORDNUMB", 10, true, 11},
  };
  // No reorganisation at the start, which would build every index anew.
  dir.write("USER.INI", "[LANGUAGE]\r\nLANG_GUI=en\r\n[REORGANISATION]\r\nAUTO=NO\r\n");
  const std::string number = storedAtAnEarlierStart();
  const std::map<std::string, fs::path> made = madeTables();
  const auto keyOf = [](const fs::path& ntx) {
    std::ifstream in(ntx, std::ios::binary);
    std::string head(22 + 256, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    return std::string(head.c_str() + 22);
  };
  const auto widthOf = [](const fs::path& ntx) {
    std::ifstream in(ntx, std::ios::binary);
    unsigned char head[16] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    return head[14] | (head[15] << 8);
  };
  const auto plant = [&](const Case& c) {
    const fs::path table = made.at(c.alias);
    const fs::path ntx = table.parent_path() / c.index;
    fs::path built = table;
    // An index of a table whose order number was of another width.
    std::vector<platform::dbf::FieldInfo> fields = *tables::ownTableFields(c.alias);
    if (c.numberWidth != 10) {
      for (auto& f : fields)
        if (f.name == "ORDNUMB") f.length = c.numberWidth;
      built = dir / "WIDER.DBF";
      fs::remove(built);
      fs::remove(dir / "WIDER.DBT");
      std::string error;
      ASSERT_TRUE(platform::dbf::createTable(built, fields, &error)) << error;
    }
    platform::dbf::OpenOptions alone;
    alone.exclusive = true;
    platform::dbf::DbfStatus status{};
    std::string error;
    auto area = platform::dbf::WorkArea::open(built, c.alias, alone, &status, &error);
    ASSERT_TRUE(area) << error;
    // Two customers of one name, of whom a unique index keeps one.
    if (c.alias == std::string("CUSTOMER") && area->recordCount() == 0) {
      for (const char* customer : {"      4711", "      4712"}) {
        ASSERT_EQ(area->appendRecord({{area->fieldIndex("CUSTNUMB"), Value(customer)},
                                      {area->fieldIndex("NAME1"), Value("Optik Nord")},
                                      {area->fieldIndex("CUSTTYPE"), Value("A")}}),
                  platform::dbf::DbfStatus::Ok)
            << area->error();
      }
    }
    ASSERT_TRUE(area->createIndex(ntx, fs::path(c.index).stem().string(), c.key, c.made)) << area->error();
  };
  // Every record of the table in the index's order, each key after the one before.
  const auto walksEveryRecord = [](const fs::path& table, const fs::path& ntx) {
    platform::dbf::DbfStatus status{};
    std::string error;
    platform::dbf::OpenOptions alone;
    alone.exclusive = true;
    auto area = platform::dbf::WorkArea::open(table, "WALK", alone, &status, &error);
    ASSERT_TRUE(area) << error;
    ASSERT_TRUE(area->openIndex(ntx)) << area->error();
    ASSERT_TRUE(area->setOrder(1));
    uint32_t met = 0;
    std::string before;
    for (area->goTop(); !area->eof(); area->skip()) {
      std::string_view key;
      ASSERT_TRUE(area->storedKey(&key));
      EXPECT_LE(before, std::string(key));
      before = key;
      ++met;
    }
    EXPECT_EQ(met, area->recordCount());
  };
  const tables::DbfRegistry registry = tables::SET_DBF_TABLE(TIniFile("MEROVANT.INI"));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.index) + " on " + c.key + " of " + std::to_string(c.numberWidth));
    plant(c);
    const fs::path ntx = made.at(c.alias).parent_path() / c.index;
    const std::string planted = dir.read(fs::relative(ntx, dir.path()).string());
    boxes->clear();
    bool opened = false;
    const RunEnd end = run(std::nullopt, std::nullopt, [&] {
      opened = true;
      loadsAsStored(number);
      app::APPQUIT();
    });
    util::releaseRunningCopyClaim();
    EXPECT_EQ(end, RunEnd::Finished);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(boxes->texts().empty()) << boxes->texts().front();
    const tables::DbfTableEntry* entry = tables::findEntry(registry, c.alias);
    const auto own = std::find_if(entry->aIndex.begin(), entry->aIndex.end(),
                                  [&](const data::DbfIndexEntry& i) { return i.cFile == c.index; });
    ASSERT_NE(own, entry->aIndex.end());
    if (c.rebuilt) {
      EXPECT_EQ(platform::upper(keyOf(ntx)), platform::upper(own->cKey));
      const std::optional<platform::dbf::NtxHeader> head = platform::dbf::readNtxHeader(ntx);
      ASSERT_TRUE(head);
      EXPECT_FALSE(head->unique);
      EXPECT_FALSE(head->descending);
      EXPECT_EQ(head->forExpression, "");
      walksEveryRecord(made.at(c.alias), ntx);
    } else {
      EXPECT_TRUE(dir.read(fs::relative(ntx, dir.path()).string()) == planted) << "kept as Harbour wrote it";
    }
    EXPECT_EQ(widthOf(ntx), c.width);
  }

  // Another workstation has the side table open: its index of another key
  // or walked otherwise cannot be built anew, and the start says so.
  const std::string folder = tables::findEntry(registry, "ORDPROP")->cFolder;
  const std::string index = "The index " + folder + "ORDER_LENSPROPERTIES.NTX of the table " + folder +
                            "ORDER_LENSPROPERTIES.DBF holds ";
  const std::pair<const Case*, std::string> held[] = {
      {&cases[0],
       index + "the key \"ORDNUMB\" of 10 characters, where the program reads the table by "
               "\"ordnumb+side\" of 11 characters, and it could not be built anew: another workstation has "
               "the table open."},
      {&cases[std::size(cases) - 1],
       index + "the key \"SIDE+ORDNUMB\" of 11 characters, where the program reads the "
               "table by \"ordnumb+side\" of 11 characters, and it could not be built "
               "anew: another workstation has the table open."},
      {&cases[std::size(cases) - 3],
       index + "the program's key \"ordnumb+side\", but another program made it "
               "descending, so that a walk meets the records in reverse order, and it "
               "could not be built anew: another workstation has the table open."},
      {&cases[std::size(cases) - 2],
       index + "the program's key \"ordnumb+side\", but another program made it for the "
               "records of the condition \"SIDE = 'R'\" only, so that a walk meets no "
               "other, and it could not be built anew: another workstation has the table "
               "open."},
  };
  for (const auto& [c, words] : held) {
    SCOPED_TRACE(std::string("held beside ") + c->key);
    plant(*c);
    {
      test::LockHolder other(made.at("ORDPROP"), platform::LockMode::Shared,
                             {platform::dbf::kShareLockOffset, 1});
      ASSERT_TRUE(other.holding());
      boxes->clear();
      EXPECT_EQ(run(std::nullopt), RunEnd::TablesUnusable);
      util::releaseRunningCopyClaim();
    }
    ASSERT_EQ(boxes->texts().size(), 1u);
    const std::string box = boxes->texts()[0];
    for (const std::string& part :
         {words, std::string("Close the program at every other workstation, then start the program again.")})
      EXPECT_NE(box.find(part), std::string::npos) << part << "\n" << box;
  }
}

// A data folder whose tables keep wider fields than the program makes them
// with (the component side, the record type, the customer number in its
// own six characters): a second workstation, a process of its own, lists
// and loads the order the first one's started program saved, with its
// components once, and finds the customer.
TEST_F(MainRun, ASecondWorkstationReadsTheOrderAndCustomerOfWiderTablesAsTheFirstStoredThem) {
  dir.write("USER.INI", "[LANGUAGE]\r\nLANG_GUI=en\r\n");
  ASSERT_EQ(run(std::nullopt), RunEnd::Finished);  // the first start makes the tables
  const std::map<std::string, fs::path> made = madeTables();
  ASSERT_EQ(made.size(), 6u);
  remakeTable(made.at("ORDCOMP"), "ORDCOMP", {{"SIDE", 'C', 2, 0}});
  remakeTable(made.at("ORDHEAD"), "ORDHEAD", {{"RECTYPE", 'C', 2, 0}});
  remakeTable(made.at("CUSTOMER"), "CUSTOMER", {{"CUSTNUMB", 'C', 6, 0}});
  addCustomer(made.at("CUSTOMER"), "  4711");
  char second = 0;  // what the second workstation reports: 'y' when all it read was right
  std::string number;
  const RunEnd end = run(std::nullopt, std::nullopt, [&] {
    const order::OrderStorage& storage = order::dbfOrderStorage();
    auto o = test::storedOrder("B", "5001");
    o->cRecType = "S";
    if (storage.save(*o) != 0) {
      ADD_FAILURE() << o->cError;
      app::APPQUIT();
      return;
    }
    ASSERT_EQ(storage.save(*o, order::SaveOptions::overStored()), 0) << o->cError;
    number = o->cOrdNumb;
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::alarm(60);  // a child that hangs ends
      // A thread of its own: the work areas inherited stay this process's.
      std::thread([&] {
        const TIniFile& lens = *pub().oLensIni;
        char c = 'y';
        std::vector<order::ListedOrder> rows;
        std::string error;
        auto back = order::Order_Header::create();
        back->clear();
        order::Customer customer;
        if (!tables::OPEN_DBF_TABLE(tables::startupTableList(lens), lens))
          c = 't';
        else if (!storage.list({"ORDNUMB"}, false, rows, error) || rows.size() != 1 ||
                 platform::allTrim(rows[0].fields[0].text()) != platform::allTrim(number))
          c = 'l';
        else if (storage.load(*back, {.number = number}, nullptr) != 0)
          c = 'o';
        else if (back->cRecType != "S")
          c = 'r';
        else if (platform::trimRight(back->oSideR->aCode->at(19).array()->at(0).text()) != "C20R" ||
                 platform::trimRight(back->oSideL->aCode->at(2).array()->at(0).text()) != "C3L")
          c = 'c';
        else if (!customer.checkCustomer("4711", "", "QUORVANE", std::string("DBASE"), false) ||
                 platform::trimRight(customer.cCustName) != "Optik Nord")
          c = 'k';
        (void)!::write(report[1], &c, 1);
      }).join();
      ::_exit(0);
    }
    ::close(report[1]);
    if (::read(report[0], &second, 1) != 1) second = 'x';
    ::close(report[0]);
    ::waitpid(pid, nullptr, 0);
    app::APPQUIT();
  });
  EXPECT_EQ(end, RunEnd::Finished);
  EXPECT_EQ(second, 'y') << "t: tables not opened, l: not listed once, o: not loaded, r: record type, "
                            "c: components, k: customer, x: no report";
  EXPECT_TRUE(boxes->texts().empty()) << boxes->texts().front();
}

TEST_F(MainRun, TheWebLogLeavesOnlyWhenItsArchiveHoldsIt) {
  struct Case {
    const char* what;
    bool archiveBlocked;  // the archive name is taken by a folder
  };
  for (const Case c : {Case{"archived", false}, Case{"archive cannot be written", true}}) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir / "ARCHIVE");
    fs::create_directories(dir / "ARCHIVE");
    dir.write("ARCHIVE/WEBLOG.TXT", "request 1\r\n");
    if (c.archiveBlocked) fs::create_directories(dir / "ARCHIVE" / "WEBLOG.ZIP");
    const std::string copy = "WebLog_20260310_" + platform::currentTimeStamp() + ".txt";
    EXPECT_EQ(run("LOG"), RunEnd::Finished);
    util::releaseRunningCopyClaim();
    EXPECT_EQ(fs::exists(dir / "ARCHIVE" / "WEBLOG.TXT"), c.archiveBlocked);
    EXPECT_EQ(fs::exists(dir / "ARCHIVE" / copy), c.archiveBlocked);
    if (!c.archiveBlocked) {
      const std::vector<std::string> entries = util::VIEWZIP("ARCHIVE\\WEBLOG.ZIP");
      EXPECT_EQ(entries, std::vector<std::string>{copy});
    }
  }
}

// The last order header's number raises the stored order number.
TEST_F(MainRun, TheLastOrderNumberRaisesTheStoredOneBelowTheRangesEnd) {
  dir.write("USER.INI", "[LANGUAGE]\r\nLANG_GUI=de\r\n[ORDER]\r\nNUMBER=777\r\n");
  EXPECT_EQ(run("LOG"), RunEnd::Finished);
  util::releaseRunningCopyClaim();
  EXPECT_EQ(TIniFile("USER.INI").GetString("ORDER", "NUMBER"), "777") << "no order yet";
  struct Case {
    const char* stored;
    const char* range;
    const char* last;
    const char* expected;
  };
  const Case cases[] = {
      {"", "", "1234", "1234"},         {"1000", "", "1500", "1500"},
      {"2000", "", "1600", "2000"},     {"1000", "100;1650", "1700", "1000"},
      {"1000", "5000", "6000", "6000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " " + c.range + " " + c.last);
    TIniFile("USER.INI").SetString("ORDER", "NUMBER", c.stored);
    TIniFile("MEROVANT.INI").SetString("ORDER", "RANGE", c.range);
    {
      const TIniFile lens("MEROVANT.INI");
      ASSERT_TRUE(tables::OPEN_DBF_TABLE("ORDHEAD", lens));
      data::DBF_Table* head = tables::dbfTable("OrdHead");
      data::RecordPtr r = head->Record();
      r->set("ORDNUMB", c.last);
      EXPECT_TRUE(head->insert(r));
      tables::CLOSE_DBF_TABLE("ORDHEAD");
    }
    EXPECT_EQ(run("LOG"), RunEnd::Finished);
    util::releaseRunningCopyClaim();
    EXPECT_EQ(TIniFile("USER.INI").GetString("ORDER", "NUMBER"), c.expected);
  }
}

TEST_F(MainRun, AMissingSettingsFileEndsBeforeTheSessionStarts) {
  fs::remove(dir / "SHELL.INI");
  EXPECT_EQ(run("LOG"), RunEnd::MissingSettings);
  EXPECT_EQ(startLog(), road(4));
  ASSERT_EQ(boxes->boxes().size(), 1u);
  EXPECT_EQ(boxes->boxes()[0].text,
            "Neccessary configuration file not found !!!\r\n\r\nPlease contact customer service.");
  EXPECT_EQ(boxes->boxes()[0].title, "ERROR");
  EXPECT_FALSE(fs::exists(dir / "SYSTEM_USER.DBF"));
}

TEST_F(MainRun, TestAndBetaBuildsAreToldByTheProductVersion) {
  fs::remove(dir / "SHELL.INI");  // the start ends at once; the flags are set before
  struct Case {
    const char* version;
    bool test, beta;
  };
  for (const Case c :
       {Case{"20260310 - 1.2.0 - 1", false, false}, Case{"20260310 - 1.2.0 TEST - 1", true, false},
        Case{"20260310 - 1.2.0-beta - 1", false, true}}) {
    SCOPED_TRACE(c.version);
    platform::setVersionResource({{"ProductName", "Orvessa"}, {"ProductVersion", c.version}});
    EXPECT_EQ(run(std::nullopt), RunEnd::MissingSettings);
    EXPECT_EQ(pub().lPubTest.load(), c.test);
    EXPECT_EQ(pub().lPubBeta.load(), c.beta);
  }
  platform::setVersionResource({});
}

TEST_F(MainRun, ImportModeTakesTheFormatFromTheSecondParameter) {
  struct Case {
    std::optional<std::string> p1, p2;
    const char* format;  // empty: no import
    bool restore;
    bool logged;
  };
  const Case cases[] = {
      {"IMPORT", std::nullopt, "EDIFACT", false, false},
      {"restore", "frl", "FRAL", true, false},
      {"ZUZAZEDER", "xml", "XML", false, false},
      {"IMPORT", "CsvGlo", "CSVGLO", false, false},
      {"Log", "FRAL", "", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p1.value_or("-") + " " + c.p2.value_or("-"));
    std::string format;
    bool restore = false;
    platform::functions().bind("ImportOrder",
                               [&](std::string f, Value&, Value, bool r, Value) {
                                 format = f;
                                 restore = r;
                                 return true;
                               },
                               {"cFormat", "xOrder", "xThird", {"lRestore", false}, "xFifth"});
    fs::remove(dir / "START.LOG");
    EXPECT_EQ(run(c.p1, c.p2), RunEnd::Finished);
    EXPECT_EQ(format, c.format);
    EXPECT_EQ(restore, c.restore);
    EXPECT_EQ(pub().lPubImport.load(), *c.format != 0);
    EXPECT_EQ(fs::exists(dir / "START.LOG"), c.logged);
    util::releaseRunningCopyClaim();
  }
}

// A waiting update taken over at start: the installer starts, the run ends
// there and the session is logged off before it does.
TEST_F(MainRun, ATakenOverUpdateEndsTheRunWithTheSessionLoggedOff) {
  test::LaunchRecorder launcher;
  dir.write("Merovant.bin", "new");
  ASSERT_TRUE(util::ZIPFILE("Merovant.bin", "MerovantUpdate.zip"));
  fs::remove(dir / "Merovant.bin");
  dir.write("Nivora.exe", "installer");
  // The road of the run is tested here, not the signature.
  TIniFile("MEROVANT.INI").SetString("UPDATE", "ALLOWUNSIGNED", "YES");
  boxes->queueAnswer(platform::MessageAnswer::Yes);
  EXPECT_EQ(run("LOG"), RunEnd::UpdateTakenOver);
  EXPECT_EQ(startLog(), road(12));
  EXPECT_EQ(dir.read("Merovant.bin"), "new");
  EXPECT_FALSE(fs::exists(dir / "MerovantUpdate.zip"));
  ASSERT_EQ(launcher->launches().size(), 1u);
  EXPECT_EQ(launcher->launches()[0].program, "Nivora.Exe");
  const std::vector<Session> s = sessions();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].online, "N");
  EXPECT_TRUE(s[0].loggedOff);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// The settings window of a first start as the user meets it: its caption, the
// customer page with its fields; what was typed there answers the start.
struct FirstStartAnswer {
  std::string title, expectedTitle, refusal;
  bool pageShown = false;
  std::vector<std::string> fieldsShown;
};

void answerFirstStart(FirstStartAnswer& seen, bool leaveNameOut = false) {
  test::whenShown("ConfigDlg", [&seen, leaveNameOut](QWidget* w) {
    auto* dlg = static_cast<windows::settings::ConfigDlg*>(w);
    seen.title = w->windowTitle().toStdString();
    seen.expectedTitle = ui::langText(7159);
    seen.refusal = ui::langText(10023);
    windows::settings::ConfigCustomer* page = dlg->oCustomer;
    ASSERT_NE(page, nullptr);
    seen.pageShown = page->isVisible();
    for (ui::XG_DesignSLE* f : page->aEntry)
      if (f->isVisibleTo(w)) seen.fieldsShown.push_back(f->objectName().toStdString());
    test::type(page->OCUSTNO, " 4711 ");
    if (!leaveNameOut) test::type(page->OCUSTNAME, "Optik Nord");
    test::type(page->OPASSWORD, "geheim");
    test::click(test::control(w, ui::VQ_Controlbar::buttonName("CONFIG", 1)));
    // A refused save keeps the window open: the user gives up.
    if (leaveNameOut && dlg->isVisible()) ui::post(w, ui::ev::Close);
  });
}

}  // namespace

TEST_F(MainRun, TheFirstStartAsksForTheCustomerOnceAndStoresTheAnswer) {
  platform::functions().bind("CONFIGURATION", &app::CONFIGURATION, {"cPage"});
  // A save without a name is refused; the start ends as without an answer.
  FirstStartAnswer refused;
  answerFirstStart(refused, true);
  EXPECT_EQ(run("LOG"), RunEnd::NoCustomerSettings);
  EXPECT_TRUE(TIniFile("USER.INI").GetString("CUSTOMER", "NUMBER").empty());
  ASSERT_EQ(boxes->texts().size(), 1u);
  EXPECT_EQ(boxes->texts()[0], refused.refusal);

  boxes->clear();
  util::releaseRunningCopyClaim();
  FirstStartAnswer seen;
  answerFirstStart(seen);
  EXPECT_EQ(run("LOG"), RunEnd::Finished);
  EXPECT_EQ(seen.title, seen.expectedTitle);
  EXPECT_NE(seen.title.rfind("L_", 0), 0u) << seen.title;
  EXPECT_TRUE(seen.pageShown);
  EXPECT_EQ(seen.fieldsShown,
            (std::vector<std::string>{"OCUSTNO", "OCUSTGROUP", "OCUSTCHAIN", "OCUSTNAME", "OCUSTSTREET",
                                      "OCUSTCITY", "OCUSTZIP", "OPASSWORD"}));
  const TIniFile user("USER.INI");
  EXPECT_EQ(user.GetString("CUSTOMER", "NUMBER"), "4711");
  EXPECT_EQ(user.GetString("CUSTOMER", "NAME"), "Optik Nord");
  // The password is kept enciphered, never as typed.
  EXPECT_EQ(user.GetString("CUSTOMER", "PASSWORD", "", true), "geheim");
  EXPECT_EQ(dir.read("USER.INI").find("geheim"), std::string::npos);

  // The next start does not ask again.
  util::releaseRunningCopyClaim();
  bool asked = false;
  QTimer watch;
  watch.setInterval(5);
  QObject::connect(&watch, &QTimer::timeout, [&] { asked = asked || test::visibleWindow("ConfigDlg"); });
  watch.start();
  EXPECT_EQ(run("LOG"), RunEnd::Finished);
  EXPECT_FALSE(asked);
}

// The first start's customer form needs the user: the start screen is gone
// when it shows, and the system's request to end closes it as Cancel does.
TEST_F(MainRun, TheFirstStartsFormShowsWithoutTheStartScreenAndEndsOnATerminationSignal) {
  platform::functions().bind("CONFIGURATION", &app::CONFIGURATION, {"cPage"});
  app::quitOnTerminationSignals(*qApp);
  bool formShown = false, splashOverForm = true, openAfterSignal = false;
  test::whenShown("ConfigDlg", [&](QWidget* form) {
    formShown = true;
    QApplication::processEvents();
    splashOverForm = test::visibleWindow("SplashScreen") != nullptr;
    ::raise(SIGTERM);
    // A form the signal did not reach is closed here, so the test ends.
    QPointer<QWidget> alive(form);
    QTimer::singleShot(3000, [alive, &openAfterSignal] {
      if (!alive || !alive->isVisible()) return;
      openAfterSignal = true;
      ui::post(alive.data(), ui::ev::Close);
    });
  });
  EXPECT_EQ(run(std::nullopt), RunEnd::NoCustomerSettings);
  EXPECT_TRUE(formShown);
  EXPECT_FALSE(splashOverForm);
  EXPECT_FALSE(openAfterSignal);
  EXPECT_TRUE(pub().lPubExit);
  EXPECT_TRUE(TIniFile("USER.INI").GetString("CUSTOMER", "NUMBER").empty());
  const std::vector<Session> s = sessions();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_TRUE(s[0].loggedOff);
}

// The order list reaches the open order and calculation windows, and the
// consulting interface the end-customer window, through calls that the
// start installs, not only a test.
TEST_F(MainRun, TheStartInstallsEveryCallTheOrderListMakesOfTheEntryWindows) {
  windows::orderlist::entryWindowAccess() = {};
  transfer::consultHooks().consumer = {};
  windows::orderlist::EntryWindowAccess seen;
  bool consumer = false;
  EXPECT_EQ(run("LOG", std::nullopt,
                [&] {
                  seen = windows::orderlist::entryWindowAccess();
                  consumer = static_cast<bool>(transfer::consultHooks().consumer);
                  app::APPQUIT();
                }),
            RunEnd::Finished);
  EXPECT_TRUE(consumer);
  EXPECT_TRUE(seen.unsavedChanges);
  EXPECT_TRUE(seen.loadOrder);
  EXPECT_TRUE(seen.frameTab);
  EXPECT_TRUE(seen.loadCalculation);
}

// Another workstation works with exclusive use while this start finds the
// session table in a state it cannot read: the start is refused in words
// naming the table and why; never "alone", never beside the exclusive work.
class SessionTableBesideExclusiveWork : public MainRun {
 protected:
  void SetUp() override {
    ASSERT_EQ(run("LOG"), RunEnd::Finished);  // the data folder as a first start makes it
    dir.write("HOLDER.INI", "[USER]\r\nNAME=HOLDER\r\n");
    dir.write("HOLDER_LENS.INI", dir.read("MEROVANT.INI") + "\r\n[USER]\r\nNAMETYPE=INIFILE\r\n");
    // Another user than root, whom file modes stop, may write the rest.
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir.path()))
      fs::permissions(e.path(), fs::perms::all, fs::perm_options::add);
    fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
  }
  void TearDown() override { endHolder(); }

  // A workstation of its own process, in a thread of its own (the work
  // areas inherited from this process stay as they are) with the holder's
  // settings: work runs there and reports a character, which this answers.
  using Report = std::function<void(char)>;
  char forkHolder(const std::function<void(const Report& report)>& work) {
    int ready[2];
    if (::pipe(ready) != 0 || ::pipe(hold_) != 0) return 'p';
    holder_ = ::fork();
    if (holder_ < 0) return 'f';
    if (holder_ == 0) {
      std::thread([&] {
        pub().oUserIni = std::make_shared<TIniFile>("HOLDER.INI");
        pub().oLensIni = std::make_shared<TIniFile>("HOLDER_LENS.INI", pub().oUserIni);
        work([&](char c) { (void)!::write(ready[1], &c, 1); });
        ::_exit(0);
      }).join();
    }
    ::close(ready[1]);
    ::close(hold_[0]);
    char c = 0;
    if (::read(ready[0], &c, 1) != 1) c = 'r';
    ::close(ready[0]);
    return c;
  }
  // A workstation of its own process: its session logged in with exclusive
  // use, its order tables open, until endHolder.
  void startHolder() {
    const char c = forkHolder([&](const Report& report) {
      // The session first, the tables after, as a start does.
      auto user = std::make_shared<app::UserThread>("MEROVANT");
      const TIniFile& lens = *pub().oLensIni;
      char c = tables::OPEN_DBF_TABLE(tables::startupTableList(lens), lens) ? 'o' : 't';
      user->start();
      user->heartbeatNow();
      if (c == 'o' && !user->setExclusiv(true)) c = 'x';
      report(c);
      (void)!::read(hold_[0], &c, 1);
    });
    ASSERT_EQ(c, 'o') << "t: tables not opened, x: no exclusive use";
  }
  // A workstation of its own process that logs in and runs step, which holds
  // exclusive use with no order table open: at that window the step calls
  // stopAt, and the holder stays stopped there until endHolder.
  using StopAt = std::function<void()>;
  void startHolderAt(const std::function<void(const StopAt& stopAt)>& step) {
    const char c = forkHolder([&](const Report& report) {
      auto user = std::make_shared<app::UserThread>("MEROVANT");
      pub().oPubUser = Value(std::static_pointer_cast<platform::Object>(user));
      user->start();
      user->heartbeatNow();
      step([&] {
        report('o');
        test::stopHere();
      });
      report('f');
    });
    ASSERT_EQ(c, 'o') << "f: the holder's step ended before its window";
    int status = 0;
    ASSERT_EQ(::waitpid(holder_, &status, WUNTRACED), holder_);
    ASSERT_TRUE(WIFSTOPPED(status));
  }
  void moveSessionTableAway() {
    fs::create_directories(dir / "moved");
    fs::rename(dir / "SYSTEM_USER.DBF", dir / "moved" / "SYSTEM_USER.DBF");
    fs::rename(dir / "SYSTEM_USER.NTX", dir / "moved" / "SYSTEM_USER.NTX");
  }
  void endHolder() {
    if (holder_ <= 0) return;
    ::kill(holder_, SIGKILL);
    ::waitpid(holder_, nullptr, 0);
    ::close(hold_[1]);
    holder_ = -1;
  }
  // This start in multi-user mode: it ends at the check for exclusive use
  // with the one box it shows.
  void expectRefused(const std::string& why) {
    EXPECT_EQ(run("LOG"), RunEnd::ExclusiveElsewhere);
    std::vector<std::string> logged = startLog();
    for (std::string& line : logged)
      if (line == " Multi: Set user string ") line = " Set user string ";
    EXPECT_EQ(logged, road(11));
    ASSERT_EQ(boxes->texts().size(), 1u) << ::testing::PrintToString(boxes->texts());
    EXPECT_NE(boxes->texts()[0].find(platform::utf8ToOem(why)), std::string::npos) << boxes->texts()[0];
  }
  void startAgain() {
    boxes->clear();
    dir.write("USER.INI", "[LANGUAGE]\r\nLANG_GUI=de\r\n[USER]\r\nMULTIUSER=YES\r\n");
    fs::permissions(dir / "USER.INI", fs::perms::all, fs::perm_options::add);
  }

  pid_t holder_ = -1;
  int hold_[2] = {-1, -1};
};

TEST_F(SessionTableBesideExclusiveWork, ATableThatCannotBeReadRefusesTheStartSayingWhy) {
  const fs::path table = dir / "SYSTEM_USER.DBF", index = dir / "SYSTEM_USER.NTX";
  const auto overwrite = [](const fs::path& file, const std::string& bytes) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  };
  struct Case {
    const char* what;
    std::function<void()> breakIt;
    bool anotherUser;  // the start runs as a user file modes stop
    const char* why;   // in the box, after the table's name
  };
  const Case cases[] = {
      {"a folder in its place",
       [&] {
         fs::rename(table, dir / "SYSTEM_USER.OLD");
         fs::create_directory(table);
       },
       false, "an ihrer Stelle steht ein Ordner namens SYSTEM_USER.DBF"},
      {"unreadable", [&] { fs::permissions(table, fs::perms::none); }, true,
       "das Programm darf SYSTEM_USER.DBF nicht lesen"},
      {"read-only", [&] { fs::permissions(table, fs::perms::owner_read | fs::perms::others_read); }, true,
       "SYSTEM_USER.DBF ist schreibgeschützt"},
      {"its header damaged", [&] { overwrite(table, std::string(32, '\xFF')); }, false,
       "SYSTEM_USER.DBF ist beschädigt"},
      {"its index unreadable", [&] { fs::permissions(index, fs::perms::none); }, true,
       "das Programm darf SYSTEM_USER.NTX nicht lesen"},
      {"its index overwritten", [&] { overwrite(index, std::string(1024, 'x')); }, false,
       "SYSTEM_USER.NTX ist beschädigt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startAgain();
    startHolder();
    if (HasFatalFailure()) return;
    // Made anew by the other workstation: the other user may write it but for the case.
    for (const fs::path& f : {table, index})
      fs::permissions(f, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::add);
    c.breakIt();
    if (c.anotherUser) {
      ::setfsgid(65534);
      ::setfsuid(65534);
    }
    expectRefused("Die Sitzungstabelle SYSTEM_USER.DBF kann nicht benutzt werden: " + std::string(c.why));
    ::setfsuid(0);
    ::setfsgid(0);
    endHolder();
    std::error_code ec;
    fs::remove_all(table, ec);
    fs::remove(index, ec);
    fs::remove(dir / "SYSTEM_USER.OLD", ec);
  }
}

// A process hangs holding the session index's lock: the start waits no
// longer than the lock's wait (cut short here) and is refused.
TEST_F(SessionTableBesideExclusiveWork, AHeldIndexLockRefusesTheStartAfterItsWait) {
  startAgain();
  startHolder();
  if (HasFatalFailure()) return;
  const test::LockHolder low(dir / "SYSTEM_USER.NTX", platform::LockMode::Exclusive, {1000000000, 1});
  const test::LockHolder high(dir / "SYSTEM_USER.NTX", platform::LockMode::Exclusive, {0xFFFFFFFF, 1});
  const platform::dbf::LockDeadline within(std::chrono::milliseconds(1500));
  expectRefused("ein anderer Arbeitsplatz hält SYSTEM_USER.NTX gesperrt");
}

// The table moved away while the other workstation works on it: no start
// makes a new one beside the open order tables, so no second workstation
// takes exclusive use; once nobody works, the next start makes it.
// The holder of exclusive use has no order table open: during an update
// take-over before the tables open, and while a reorganisation has closed
// them. A start that finds the session table missing then still sees the
// holder and is refused; no second workstation takes exclusive use.
TEST_F(SessionTableBesideExclusiveWork, AMovedTableIsNotMadeAgainWhileExclusiveUseHasNoOrderTableOpen) {
  struct Case {
    const char* what;
    std::function<void(const StopAt&)> step;
  };
  test::MessageRecorder& sink = boxes;
  const Case cases[] = {
      {"the update take-over",
       [&](const StopAt& stopAt) {
         std::ofstream("MerovantUpdate.zip") << "PK";
         sink->queueAnswer(platform::MessageAnswer::Yes);
         // The archive's check runs under exclusive use, before anything moves.
         app::setUpdateIntegrityCheck([&](const fs::path&) -> std::optional<std::string> {
           stopAt();
           return "stopped";
         });
         app::takeOverUpdateArchive();
       }},
      {"the reorganisation",
       [&](const StopAt& stopAt) {
         const TIniFile& lens = *pub().oLensIni;
         if (!tables::OPEN_DBF_TABLE(tables::startupTableList(lens), lens)) return;
         // The memo step runs with the order tables closed.
         struct Window : platform::StatusWindow {
           const StopAt* stop = nullptr;
           void setTitle(std::string_view) override {}
           void close() override {}
           void setStatus(std::string_view text) override {
             if (text.starts_with(config::text(10380))) (*stop)();
           }
         } window;
         window.stop = &stopAt;
         tables::ReorgOptions reorg;
         reorg.lMsg = false;
         reorg.lForceDbt = true;
         reorg.oStatus = &window;
         tables::REORG_ORDER_DBF(reorg);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startAgain();
    startHolderAt(c.step);
    if (HasFatalFailure()) return;
    moveSessionTableAway();
    startAgain();
    expectRefused(
        "Die Sitzungstabelle SYSTEM_USER.DBF fehlte, während ein anderer Arbeitsplatz die Daten exklusiv "
        "benutzt");
    EXPECT_FALSE(fs::exists(dir / "SYSTEM_USER.DBF"));
    endHolder();
    std::error_code ec;
    fs::remove(dir / "MerovantUpdate.zip", ec);
    for (const char* f : {"SYSTEM_USER.DBF", "SYSTEM_USER.NTX"}) fs::rename(dir / "moved" / f, dir / f, ec);
  }
  // Once the holder is gone, the next start works.
  startAgain();
  EXPECT_EQ(run("LOG"), RunEnd::Finished);
  EXPECT_TRUE(boxes->texts().empty()) << boxes->texts().front();
}

// A session table of fields wider than the program's own (a flag in two
// characters, longer names, seconds kept as text): the holder's exclusive
// use is seen as the engine keeps its fields, and this start is refused
// with the holder's name.
TEST_F(SessionTableBesideExclusiveWork, FieldsWiderThanTheProgramsStillShowTheHolder) {
  // The holder by its own name, not the computer's this start has too.
  TIniFile("HOLDER_LENS.INI").SetString("USER", "NAMETYPE", "INIFILE");
  for (const auto& [field, type, length] :
       std::vector<std::tuple<std::string, char, int>>{{"EXCLUSIV", 'C', 2},
                                                       {"ONLINE", 'C', 3},
                                                       {"PROGRAM", 'C', 25},
                                                       {"USER", 'C', 30},
                                                       {"CHECKSEC", 'C', 10},
                                                       {"UPDATESEC", 'C', 6},
                                                       {"CHECKTIME", 'C', 12}}) {
    SCOPED_TRACE(field);
    std::vector<platform::dbf::FieldInfo> fields = tables::sessionTableFields();
    for (platform::dbf::FieldInfo& f : fields)
      if (f.name == field) {
        f.type = type;
        f.length = length;
        f.decimals = 0;
      }
    pub().oPubUser = Value();  // the last start's session, with its work area
    std::error_code ec;
    for (const char* f : {"SYSTEM_USER.DBF", "SYSTEM_USER.NTX"}) fs::remove(dir / f, ec);
    std::string error;
    ASSERT_TRUE(platform::dbf::createTable(dir / "SYSTEM_USER.DBF", fields, &error)) << error;
    fs::permissions(dir / "SYSTEM_USER.DBF", fs::perms::all, fs::perm_options::add);
    startAgain();
    startHolder();
    if (HasFatalFailure()) return;
    startAgain();
    expectRefused("HOLDER");
    endHolder();
  }
}

// Each damage of the session table is named with the file and what to do;
// an index no other workstation has open is built anew and the start goes on.
TEST_F(SessionTableBesideExclusiveWork, ADamagedSessionTableIsNamedWithWhatToDo) {
  const fs::path table = dir / "SYSTEM_USER.DBF", index = dir / "SYSTEM_USER.NTX";
  const auto header = [&](size_t at, const std::string& bytes) {
    std::fstream f(table, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(at));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  };
  const auto overwrite = [](const fs::path& file, const std::string& bytes) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  };
  const std::string tableWords =
      "Die Sitzungstabelle SYSTEM_USER.DBF kann nicht benutzt werden: SYSTEM_USER.DBF ist beschädigt; das "
      "Protokoll des Programms nennt den Grund. Beenden Sie das Programm an allen Arbeitsplätzen und "
      "entfernen "
      "Sie SYSTEM_USER.DBF zusammen mit SYSTEM_USER.NTX";
  const std::string indexWords =
      "SYSTEM_USER.NTX ist beschädigt; das Protokoll des Programms nennt den Grund. Beenden Sie das Programm "
      "an "
      "allen Arbeitsplätzen: der nächste Start baut SYSTEM_USER.NTX neu auf";
  struct Case {
    const char* what;
    std::function<void()> breakIt;
    bool holder;        // another workstation works meanwhile
    bool anotherUser;   // the start runs as a user file modes stop
    const char* words;  // in the box; none: the start goes on
  };
  const Case cases[] = {
      {"a record cut short", [&] { fs::resize_file(table, fs::file_size(table) - 20); }, false, false,
       tableWords.c_str()},
      {"a count past the end", [&] { header(4, std::string("\x40\x00\x00\x00", 4)); }, false, false,
       tableWords.c_str()},
      {"no bytes", [&] { fs::resize_file(table, 0); }, false, false, tableWords.c_str()},
      {"a garbage index beside a workstation", [&] { overwrite(index, std::string(1024, 'x')); }, true, false,
       indexWords.c_str()},
      {"a garbage index while nobody works", [&] { overwrite(index, std::string(1024, 'x')); }, false, false,
       nullptr},
      {"an index missing that cannot be made",
       [&] {
         fs::remove(index);
         fs::permissions(dir.path(), fs::perms::others_write | fs::perms::group_write,
                         fs::perm_options::remove);
       },
       false, true, "SYSTEM_USER.NTX fehlt und kann nicht angelegt werden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A sound table with a session of its own first.
    startAgain();
    ASSERT_EQ(run("LOG"), RunEnd::Finished);
    startAgain();
    if (c.holder) startHolder();
    if (HasFatalFailure()) return;
    for (const fs::path& f : {table, index})
      fs::permissions(f, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::add);
    c.breakIt();
    startAgain();
    if (c.anotherUser) {
      ::setfsgid(65534);
      ::setfsuid(65534);
    }
    if (c.words) {
      expectRefused(c.words);
    } else {
      EXPECT_EQ(run("LOG"), RunEnd::Finished);
      EXPECT_TRUE(boxes->texts().empty()) << boxes->texts().front();
    }
    ::setfsuid(0);
    ::setfsgid(0);
    fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
    endHolder();
    std::error_code ec;
    fs::remove(table, ec);
    fs::remove(index, ec);
  }
}

// This process's own open of the order tables is no other workstation's:
// a missing session table is made and the session is alone.
TEST_F(SessionTableBesideExclusiveWork, OwnOpenOrderTablesDoNotStopAMissingTableBeingMade) {
  startAgain();
  pub().oPubUser = Value();  // the last start's session, with its work area
  const TIniFile& lens = *pub().oLensIni;
  const char* const orderTables = "ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS";
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(orderTables, lens));
  moveSessionTableAway();
  auto user = std::make_shared<app::UserThread>("MEROVANT");
  EXPECT_TRUE(user->CheckUser()) << user->surveyError();
  EXPECT_TRUE(fs::exists(dir / "SYSTEM_USER.DBF"));
  bool exclusive = true;
  user->CheckUser(&exclusive);
  EXPECT_FALSE(exclusive);
  user.reset();
  tables::CLOSE_DBF_TABLE(orderTables);
}

TEST_F(SessionTableBesideExclusiveWork, AMovedTableIsNotMadeAgainBesideOpenOrderTables) {
  startAgain();
  startHolder();
  if (HasFatalFailure()) return;
  fs::create_directory(dir / "moved");
  fs::rename(dir / "SYSTEM_USER.DBF", dir / "moved" / "SYSTEM_USER.DBF");
  fs::rename(dir / "SYSTEM_USER.NTX", dir / "moved" / "SYSTEM_USER.NTX");
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    startAgain();
    expectRefused(
        "Die Sitzungstabelle SYSTEM_USER.DBF fehlte, während ein anderer Arbeitsplatz die "
        "Auftragstabelle ORDER_HEADER.DBF geöffnet hat");
    EXPECT_FALSE(fs::exists(dir / "SYSTEM_USER.DBF"));
  }
  endHolder();
  startAgain();
  EXPECT_EQ(run("LOG"), RunEnd::Finished);
  EXPECT_TRUE(boxes->texts().empty()) << boxes->texts().front();
  ASSERT_EQ(sessions().size(), 1u);
}

// A shop's shared folder (setgid, of the shop's group, the tables 0664 and
// the customer table 0660) of two system users (umask 022). The first
// one's start rewrites the tables an earlier release made and packs the
// order tables at its reorganisation, its archive run packs them again:
// every table, memo and index keeps its mode and group, and the other
// user's start then loads the order and stores one more without a box. An
// order table of another user's alone (0600) is named with the real reason.
TEST_F(MainRun, TheShopsOtherUserStartsAndSavesAfterTheFirstRewroteAndPackedTheSharedTables) {
  using platform::dbf::FieldInfo;
  const std::optional<test::ShopUsers> users = test::shopUsers();
  if (!users) GTEST_SKIP() << "needs root to make the shop's system users";
  dir.write("USER.INI", "[LANGUAGE]\r\nLANG_GUI=en\r\n");
  const std::string number = storedAtAnEarlierStart();
  const std::map<std::string, fs::path> made = madeTables();
  // The archive folder as the shop set it up: a copy of the order tables.
  const fs::path archived = dir / "ORDERARCHIVE";
  fs::create_directories(archived);
  for (const auto& e : fs::directory_iterator(made.at("ORDHEAD").parent_path()))
    if (const std::string name = platform::upper(e.path().filename().string());
        name.rfind("ORDER_", 0) == 0 && (name.ends_with(".DBF") || name.ends_with(".DBT")))
      fs::copy_file(e.path(), archived / e.path().filename());
  // The side and customer tables as an earlier release made them.
  std::vector<FieldInfo> earlierSides = *tables::ownTableFields("ORDPROP");
  for (FieldInfo& f : earlierSides)
    if (f.name == "INDTYPE") f.length = 3;
  std::vector<FieldInfo> earlierCustomers;
  const std::vector<FieldInfo> customerFields = *tables::ownTableFields("CUSTOMER");
  for (const FieldInfo& f : customerFields)
    if (f.name != "CUSTTYPE") earlierCustomers.push_back(f);
  std::vector<Row> sides = records(made.at("ORDPROP"));
  sides.push_back(sides[1]);
  sides.back().deleted = true;  // packed away by the reorganisation
  std::vector<Row> customers(1);
  customers[0].values = {{"CUSTNUMB", Value("      4711")}, {"NAME1", Value("Optik Nord")}};
  makeWithRecords(made.at("ORDPROP"), "ORDPROP", earlierSides, sides);
  makeWithRecords(made.at("CUSTOMER"), "CUSTOMER", earlierCustomers, customers);

  test::makeShopFolder(dir.path(), users->first.uid, users->shop, 0664);
  for (const auto& e : fs::directory_iterator(made.at("CUSTOMER").parent_path()))
    if (platform::upper(e.path().filename().string()).rfind("SALES_CUSTOMER", 0) == 0)
      ::chmod(e.path().c_str(), 0660);
  // The rights and identity of each table, memo and index of the orders and customers.
  struct Seen {
    mode_t mode;
    ino_t inode;
  };
  const auto tableFiles = [&] {
    std::map<fs::path, Seen> out;
    std::set<fs::path> folders = {archived};
    for (const auto& [alias, table] : made) folders.insert(table.parent_path());
    for (const fs::path& folder : folders)
      for (const auto& e : fs::directory_iterator(folder)) {
        const std::string ext = platform::upper(e.path().extension().string());
        struct stat st {};
        if ((ext == ".DBF" || ext == ".DBT" || ext == ".NTX") && ::lstat(e.path().c_str(), &st) == 0)
          out[e.path()] = {static_cast<mode_t>(st.st_mode & 07777), st.st_ino};
      }
    return out;
  };
  const std::map<fs::path, Seen> before = tableFiles();

  {
    const test::ActingAs first(users->first);
    const RunEnd end = run(std::nullopt, std::nullopt, [&] {
      tables::ArchiveOptions archive;
      archive.lMsg = archive.lShow = false;
      archive.lLogMode = true;
      EXPECT_TRUE(tables::ARCHIVE_ORDER_DBF(archive));
      app::APPQUIT();
    });
    util::releaseRunningCopyClaim();
    EXPECT_EQ(end, RunEnd::Finished);
  }
  std::vector<FieldInfo> now;
  EXPECT_EQ(records(made.at("ORDPROP"), &now).size(), 2u);
  EXPECT_EQ(now.size(), tables::ownTableFields("ORDPROP")->size());
  const std::map<fs::path, Seen> after = tableFiles();
  for (const auto& [file, seen] : after) {
    SCOPED_TRACE(file.filename().string());
    struct stat st {};
    ASSERT_EQ(::lstat(file.c_str(), &st), 0);
    // One made where none stood (an index built from nothing) is for the table's users.
    const auto it = before.find(file);
    if (it != before.end())
      EXPECT_EQ(st.st_mode & 07777, it->second.mode);
    else
      EXPECT_EQ(st.st_mode & 0060, 0060u);
    EXPECT_EQ(st.st_gid, users->shop);
  }
  // Each table was written anew, by the rewrite or the pack.
  for (const auto& [alias, table] : made) EXPECT_NE(after.at(table).inode, before.at(table).inode) << alias;

  const auto secondStarts = [&](const std::function<void()>& onShown) {
    const test::ActingAs second(users->second);
    boxes->clear();
    const RunEnd end = run(std::nullopt, std::nullopt, [&] {
      onShown();
      app::APPQUIT();
    });
    util::releaseRunningCopyClaim();
    return end;
  };
  EXPECT_EQ(secondStarts([&] {
              loadsAsStored(number);
              auto o = test::storedOrder("B", "5002");
              EXPECT_EQ(order::dbfOrderStorage().save(*o), 0) << o->cError;
              EXPECT_EQ(records(made.at("CUSTOMER")).size(), 1u);
            }),
            RunEnd::Finished);
  EXPECT_TRUE(boxes->texts().empty()) << boxes->texts().front();

  // The status table another user keeps to itself.
  const fs::path status = made.at("ORDSTATUS");
  ASSERT_EQ(::chown(status.c_str(), users->outsider.uid, users->outsider.gid), 0);
  ASSERT_EQ(::chmod(status.c_str(), 0600), 0);
  secondStarts([] {});
  const std::string box = boxes->texts().empty() ? std::string() : boxes->texts().front();
  EXPECT_NE(box.find(status.filename().string() + " cannot be opened: This user of the computer may not read "
                                                  "and write the file itself; its folder can be written to."),
            std::string::npos)
      << box;
  EXPECT_EQ(box.find("Its folder cannot be written to"), std::string::npos) << box;
}

}  // namespace orv
