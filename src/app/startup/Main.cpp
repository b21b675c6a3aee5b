#include "app/startup/Main.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "app/entry/EntryFunctions.h"
#include "app/entry/OrderEntry.h"
#include "app/startup/ProgramStart.h"
#include "app/startup/SqlStart.h"
#include "app/startup/StartEditions.h"
#include "app/startup/StartLog.h"
#include "app/startup/UpdateHandOver.h"
#include "app/startup/UserThread.h"
#include "config/Edition.h"
#include "config/LanguageText.h"
#include "config/ProgramSettings.h"
#include "config/Settings.h"
#include "config/StatusSetting.h"
#include "config/StorageMode.h"
#include "config/SupplierCodes.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "config/VQ_Log.h"
#include "data/dbf/DBF_Table.h"
#include "data/dbf/DbfOpen.h"
#include "data/sql/SQLInfoLog.h"
#include "data/sql/SQL_Connection.h"
#include "order/OrderStorage.h"
#include "platform/Clock.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/VersionResource.h"
#include "platform/runtime/FunctionRegistry.h"
#include "production/status/Status_Single.h"
#include "tables/DbfRegistry.h"
#include "tables/DbfTables.h"
#include "tables/OrderArchive.h"
#include "tables/OrderReorg.h"
#include "transfer/BrokenSends.h"
#include "transfer/update/OnlineUpdate.h"
#include "transfer/update/ProgramUpdate.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/TopWindow.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/dialogs/SplashScreen.h"
#include "ui/dialogs/StatusDlg.h"
#include "ui/dialogs/VQ_ShellDialog.h"
#include "util/StartupChecks.h"
#include "util/ZipArchive.h"
#include "windows/orderlist/List.h"
#include "windows/settings/CustomerSettings.h"

namespace fs = std::filesystem;

namespace orv::app {

using config::TIniFile;
using platform::Value;

namespace {

std::shared_ptr<config::VQ_Log> gLog;

void logLine(const std::string& line) {
  if (gLog) gLog->write(line);
}

// A function of another area, by name; what it answers, NIL when it is not
// there or failed (logged).
Value callByName(const char* name, platform::ArgList& args) {
  if (!platform::functions().exists(name)) {
    logLine(std::string("Start-up: ") + name + " is not available");
    return {};
  }
  platform::EvalResult r = platform::functions().call(name, args);
  if (!r.ok()) logLine(std::string("Start-up: ") + name + ": " + r.error);
  return r.value;
}

Value callByName(const char* name, std::initializer_list<Value> values = {}) {
  platform::ArgList args(values);
  return callByName(name, args);
}

std::shared_ptr<UserThread> sessionThread() {
  const Value& v = pub().oPubUser;
  return v.isObject() ? std::dynamic_pointer_cast<UserThread>(v.object()) : nullptr;
}

// The settings object through which per-user marks are written.
TIniFile& userSettings() {
  PubValues& p = pub();
  const auto user = sessionThread();
  if (user && user->lMulti && user->cType == "LOCAL" && p.oUserAdd) return *p.oUserAdd;
  return *p.oUserIni;
}

bool archiveAtEnd(const std::string& when) {
  const config::Settings lens = config::lensSettings();
  return lens.logical("CONFIGURATION", "ARCHIVE", false) &&
         platform::fileExists(pub().cPubArchOrd + "Order_Header.dbf") &&
         lens.text("ARCHIVE", "AUTO") == "YES" && lens.text("ARCHIVE", "START", "ATSTART") == when;
}

}  // namespace

void archiveWebLog() {
  if (!platform::fileExists("ARCHIVE\\WEBLOG.TXT")) return;
  const std::string copy =
      "ARCHIVE\\WebLog_" + platform::todayDtos() + "_" + platform::currentTimeStamp() + ".txt";
  if (const int err =
          platform::copyToPlainFile(platform::hostPath("ARCHIVE\\WEBLOG.TXT"), platform::hostPath(copy))
              .error;
      err != 0) {
    logLine("Web log not copied to " + copy + ": " + std::strerror(err));
    return;
  }
  const std::string archive = "ARCHIVE\\WEBLOG.ZIP";
  const std::string entry = fs::path(platform::hostPath(copy)).filename().string();
  bool held = util::ZIPFILE(copy, archive) && util::TESTUNZIP(archive);
  if (held) {
    held = false;
    for (const std::string& name : util::VIEWZIP(archive))
      held = held || platform::upper(name) == platform::upper(entry);
  }
  if (!held) {
    logLine("Web log not archived in " + archive + "; " + copy + " and the web log are kept");
    return;
  }
  platform::removeName(platform::hostPath(copy));
  platform::removeName(platform::hostPath("ARCHIVE\\WEBLOG.TXT"));
}

namespace {

bool tableEmpty(const char* name) {
  data::DBF_Table* t = tables::dbfTable(name);
  return !t || t->countRecords() <= 0;
}

// The physically last order header's number raises the stored last number
// when that is empty or lower and the number lies below the first range's end.
void settleOrderNumber() {
  data::DBF_Table* head = tables::dbfTable("OrdHead");
  if (!head) return;
  const data::RecordRows rows = head->fetchArray({}, data::DbfOrder(0), {"ORDNUMB"});
  if (rows.empty() || rows.back().empty()) return;
  const data::RecordValue& field = rows.back()[0];
  const double last = field.isNumber() ? field.number() : data::leadingNumber(field.text());
  const std::string lastText = platform::allTrim(field.isNumber() ? data::numberPlain(last) : field.text());
  std::vector<double> range = pub().oLensIni->getArrayN("ORDER", "RANGE");
  if (range.size() < 2) range = {1000, 999999};
  const std::string stored = config::userSettings().text("ORDER", "NUMBER");
  if (stored.empty() || (data::leadingNumber(stored) < last && last < range[1]))
    pub().oUserIni->SetString("ORDER", "NUMBER", lastText);
}

// The connection failure told, with the settings window's server page
// offered; true once the page was saved. Never the DBF tables instead: the
// shop's orders are in the database.
bool serverPageSaved(const SqlConnectFailure& failure) {
  if (ui::VQ_CONFIRMBOX(nullptr, connectionProblem(failure), "ERROR", ui::kMbYesNo, ui::kMbIconHand) !=
      ui::kIdYes)
    return false;
  const Value saved = callByName("CONFIGURATION", {Value("SERVER")});
  return saved.isLogical() && saved.logical();
}

// The single-user refusal while another session is online: where the
// sessions are kept (the data folder, or the database every workstation
// shares), who is online, and what lets several workstations work at once.
std::string otherSessionOnline(const UserThread& user) {
  const bool database = config::storageFor(config::StoragePurpose::Sessions) == config::StorageMode::Sql;
  std::string names;
  for (const std::string& u : user.users()) names += (names.empty() ? "" : ", ") + platform::allTrim(u);
  return config::text(10101) + ".\r\n" + config::text(database ? 19113 : 10102) + ".\r\n" +
         config::text(10107) + ": " + names + "\r\n\r\n" + config::text(19114) + ".";
}

// A start refused because the sessions could not be surveyed: why, and
// what the user can do.
std::string surveyRefusal(const std::string& why) { return why + "\r\n" + config::text(10104) + "."; }

// A start within the ten seconds of the last one in this folder.
std::string sessionStillClosing() { return config::text(19115) + ".\r\n" + config::text(19116) + "."; }

}  // namespace

void APPSYS() {}

void setProgramLog(std::shared_ptr<config::VQ_Log> log) { gLog = std::move(log); }

void endSessionThread() {
  if (const auto user = sessionThread(); user && user->running()) {
    user->terminate();
    // Its logoff may wait for what another workstation holds: told as any such wait.
    ui::waitForWorker([&user] { return !user->running(); });
    user->synchronize(0);
  }
}

void APPQUIT(bool lCheck) {
  if (lCheck) {
    const Value may = callByName("CHECKQUIT");
    if (may.isLogical() && !may.logical()) return;
  }
  if (pub().oLensIni && archiveAtEnd("ATEND")) tables::AUTOARCHIVE_ORDER_DBF();
  endSessionThread();
  ui::requestExit();
}

RunEnd MAIN(std::optional<std::string> cParam1, const std::optional<std::string>& cParam2) {
  PubValues& p = pub();
  // The parameters and the program-wide values.
  p.lPubStartLog = cParam1 && *cParam1 == "LOG";
  p.lPubImport = false;
  p.lPubExit = false;
  p.lPubProgUpdate = false;
  p.lPubPos = 0;
  p.aPubImport = Value::newArray();
  p.cPubArchOrd = "OrderArchive\\";
  if (cParam1) {
    *cParam1 = platform::upper(*cParam1);
    p.lPubStartLog = *cParam1 == "LOG";
  }
  const bool importMode =
      cParam1 && (*cParam1 == "IMPORT" || *cParam1 == "ZUZAZEDER" || *cParam1 == "RESTORE");
  p.lPubTest = false;
  p.lPubBeta = false;
  if (const auto version = platform::versionResource()) {
    for (const auto& [key, value] : *version)
      if (key == "ProductVersion") {
        p.lPubTest = platform::upper(value).find("TEST") != std::string::npos;
        p.lPubBeta = platform::upper(value).find("BETA") != std::string::npos;
      }
  }

  startLog(" Start Program ", true);
  startLog(" Importparameters ");
  p.lPubImport = importMode;

  // The settings, with the session thread started in between.
  config::Edition edition;
  bool sqlStorage = false;
  // Keys naming two stores: nothing is opened or stored on either.
  bool storageSplit = false;
  SqlStartResult sqlStart;
  config::ProgramSettingsHooks hooks;
  hooks.log = gLog;
  hooks.step = [](const char* s) { startLog(s); };
  hooks.setSpecialIni = [] { return windows::settings::SETSPECIALINI(); };
  hooks.createFonts = [] { ui::CREATEFONTS(); };
  hooks.afterLensIni = [&] {
    // The language is known once the session thread has laid the user's settings.
    config::keepTextsForLanguage(true);
    const TIniFile& lens = *p.oLensIni;
    edition = config::edition(config::Settings(&lens));
    storageSplit = config::dataAccessKeys().split();
    if (storageSplit) return;
    sqlStorage = sqlStorageChosen();
    if (lens.GetString("CALCULATION", "ACTIVECMP").empty())
      p.oLensIni->SetString("CALCULATION", "ACTIVECMP", "YES");
    data::setHideDeleted(true);
    // The session thread's SQL storage works on this object; it connects when first used.
    if (!p.oSQLConnection) p.oSQLConnection = std::make_shared<data::SQL_Connection>();
    if (sqlStorage) {
      // Before the session thread, which needs the session table.
      sqlStart = prepareSqlStorage(p.oSQLConnection);
      if (!sqlStart.connected || !sqlStart.layoutProblems.empty()) return;
      // Opened again on first use, in the code page the language table sets.
      p.oSQLConnection->destroy();
    }
    startLog(" User Thread ");
    p.oPubUser = Value();
    auto user = std::make_shared<UserThread>("MEROVANT");
    p.oPubUser = Value(std::static_pointer_cast<platform::Object>(user));
    user->start();
    // A moment for the login, so the checks that follow see this session.
    user->awaitFirstBeat(10);
  };
  // However the start ends, texts are not kept past the settings.
  struct KeepTextsUntilHere {
    ~KeepTextsUntilHere() { config::keepTextsForLanguage(false); }
  } keepTexts;
  config::ProgramSettingsResult settings = config::createProgramSettings(hooks);
  // A database not reached: the shop may correct the connection on the
  // server page; once saved, the settings are made again from the files and
  // the start connects anew (with the connection's driver as saved).
  while (settings.ok && sqlStorage && !sqlStart.connected) {
    if (!serverPageSaved(sqlStart.failure)) return RunEnd::NoSqlConnection;
    p.oSQLConnection.reset();
    settings = config::createProgramSettings(hooks);
  }
  config::keepTextsForLanguage(false);
  if (!settings.ok) {
    logLine("Necessary settings file missing: " + settings.missing);
    platform::showMessage(
        "Neccessary configuration file not found !!!\r\n\r\nPlease contact customer service.", "ERROR",
        platform::MessageIcon::Hand);
    return RunEnd::MissingSettings;
  }
  if (storageSplit) {
    const std::string words = config::storageSplitWords();
    logLine("Start refused: " + words);
    ui::VQ_MSGBOX(words, "ERROR");
    return RunEnd::StorageSplit;
  }
  // Nothing is stored in tables that would change it; no session is opened either.
  if (sqlStorage && !sqlStart.layoutProblems.empty()) {
    const std::string words = layoutRefusal(sqlStart.layoutProblems);
    logLine("Start refused: " + words);
    ui::VQ_MSGBOX(words, "ERROR");
    return RunEnd::TablesUnusable;
  }
  if (const std::string changed = sqlStorage ? startChanges(sqlStart) : std::string(); !changed.empty()) {
    logLine("Tables changed: " + changed);
    ui::VQ_MSGBOX(changed, "INFO");
  }
  if (!settings.userUpdateMerged)
    logLine("USER.UPD could not be merged completely; it is kept for the next start");
  for (const config::UnfilledLanguageFile& file : settings.unfilledLanguageFiles)
    logLine(file.name + (file.held ? " is held locked by another program and" : "") +
            " could not take the texts this version added; they show as numbers until it can be written");
  if (gLog) settleProgramLog(*gLog);
  mapOutsideLibraries(*p.oLensIni);
  const auto user = sessionThread();
  const TIniFile& lens = *p.oLensIni;
  const TIniFile& shell = *p.oShellIni;

  p.lPubAutoUpdate = lens.getLogical("UPDATE", "AUTOUPDATE", false);
  p.aPubSupp = config::supplierCodes(config::Settings(&lens));
  // Told once here; each import of that supplier's catalogue or orders
  // refuses it alone.
  if (const std::string fault = config::supplierListFault(config::Settings(&lens)); !fault.empty()) {
    logLine("Supplier list: " + fault);
    ui::VQ_MSGBOX(fault, "WARNING");
  }
  const config::RgbColor background = shell.getColor("COLOR", "BACKGROUND");

  // The connection object; it connects itself when first used.
  if (!p.oSQLConnection) p.oSQLConnection = std::make_shared<data::SQL_Connection>();
  data::registerSQLInfoLog();

  // Single-user mode.
  startLog(" Check Multiuser ");
  if (!p.oUserIni->getLogical("USER", "MULTIUSER", false)) {
    const std::string stamp = (platform::todayDtos() + platform::currentTimeText()).substr(0, 15);
    const bool alone = user->CheckUser();
    const bool sameSecond = p.oUserIni->GetString("USER", "TIMECHECK") == stamp;
    if (!alone || sameSecond) {
      const std::string cut = user->surveyError();
      // A start in the second of the last one finds that one's row still there.
      ui::VQ_MSGBOX(sameSecond     ? sessionStillClosing()
                    : !cut.empty() ? surveyRefusal(cut)
                    : alone        ? sessionStillClosing()
                                   : otherSessionOnline(*user));
      endSessionThread();
      return RunEnd::OtherSession;
    }
    userSettings().SetString("USER", "TIMECHECK", stamp);
  }

  // Exclusive use elsewhere.
  startLog(" Check exclusiv ");
  bool exclusive = false;
  user->CheckUser(&exclusive);
  // Who holds exclusive use cannot be told from a survey cut short.
  if (const std::string cut = user->surveyError(); !cut.empty()) {
    ui::VQ_MSGBOX(surveyRefusal(cut));
    endSessionThread();
    return RunEnd::ExclusiveElsewhere;
  }
  if (exclusive) {
    // A settings value loses its trailing blank: the name is set off by one.
    std::string lead = config::text(10103);
    if (!lead.empty() && lead.back() != ' ') lead += ' ';
    ui::VQ_MSGBOX(lead + platform::allTrim(user->userExclusive()) + "\r\n" + config::text(10104) + ".");
    endSessionThread();
    return RunEnd::ExclusiveElsewhere;
  }

  startLog(" Check Programmupdate ");
  setUpdateIntegrityCheck(transfer::update::installerProblem);
  if (takeOverUpdateArchive()) {
    endSessionThread();
    return RunEnd::UpdateTakenOver;
  }

  startLog(" Check Application ");
  if (anotherCopyRuns()) {
    logLine("Another copy of the program runs in this data folder; its window was brought to the front");
    endSessionThread();
    return RunEnd::OtherCopy;
  }

  archiveWebLog();
  startLog(" Stamp Programupdate ");
  recordProgramUpdate();
  startLog(" SQL Connect ");

  startLog(" Splash Screen ");
  QPointer<QWidget> splash;
  if (!cParam1)
    splash = ui::SHOWINFO(
        1.5, shell.GetString("CONFIGURATION", "GRAPHICTYPE", config::edition(config::Settings(&lens)).type()),
        "MEROVANT", false);

  // The tables.
  startLog(" Open tables ");
  if (lens.getLogical("PRODUCT", "CHECKSINGLECOLOR", false) &&
      !userSettings().getLogical("PRODUCT", "RENEWCOMBIINDEX", false)) {
    // The index stands beside its table, where the registry opens it.
    const tables::DbfRegistry registry = tables::SET_DBF_TABLE(lens);
    const tables::DbfTableEntry* combi = tables::findEntry(registry, "COMBI");
    const std::string index = (combi ? combi->cFolder : std::string()) + "ZU6_COMBINATION.NTX";
    platform::removeName(platform::hostPath(index));
    if (!platform::fileExists(index)) userSettings().setLogical("PRODUCT", "RENEWCOMBIINDEX", true);
  }
  // What a start cut short while changing a table left is settled before any table is opened.
  if (const std::string why = order::orderStorage().finishCutChangesAtStart(); !why.empty()) {
    logLine("Start refused: " + why);
    ui::VQ_MSGBOX(why, "ERROR");
    endSessionThread();
    if (splash) delete splash.data();
    return RunEnd::TablesUnusable;
  }
  if (platform::fileExists("SALES\\SALES_FRAME_UPDATE.DBF")) transfer::update::UPDATESALESFRAME();
  openProgramTables();
  // After the first start made them: the optional tables it made are closed too.
  const std::string cTable = tables::startupTableList(lens);
  // Tables that would change a value are refused before anything is stored in them.
  if (const std::string why = order::orderStorage().tablesProblemAtStart(); !why.empty()) {
    logLine("Start refused: " + why);
    ui::VQ_MSGBOX(why, "ERROR");
    tables::CLOSE_DBF_TABLE(cTable);
    endSessionThread();
    if (splash) delete splash.data();
    return RunEnd::TablesUnusable;
  }
  // Told once here; each save or import in such a state refuses it alone.
  for (const config::StatusKey* key : {&config::kNewOrderStatus, &config::kImportStatus})
    if (const std::string fault = config::statusSetting(*key, order::orderStorage().stateWidth()).fault;
        !fault.empty()) {
      logLine("Order state: " + fault);
      ui::VQ_MSGBOX(fault, "WARNING");
    }
  p.cPubArchOrd = lens.GetString("PATH", "ARCHORD", "OrderArchive\\");
  if (user && user->lMulti && user->cType == "LOCAL") p.cPubArchOrd = user->cPath + p.cPubArchOrd;
  if (archiveAtEnd("ATSTART")) tables::AUTOARCHIVE_ORDER_DBF();
  if (config::edition().hasSpecialPriceList() && lens.getLogical("UPDATE", "CHECKSPECIAL", true))
    callByName("CHECKPRICELISTQOD");
  startLog(" Import Orders ");
  if (platform::fileExists("Daten/14.ODA")) {
    if (user->setExclusiv(true))
      callByName("IMPORTDATEN");
    else if (const std::string cut = user->surveyError(); !cut.empty())
      ui::VQ_MSGBOX(config::text(98941, {"Daten/14.ODA", cut}));
  }

  const bool reminded = transfer::update::CHECKPRICELISTINFO();
  if (!reminded && asksPriceListInfoAtStart(config::edition(config::Settings(&lens))))
    callByName("GETPRICELISTINFO");
  if (p.lPubProgUpdate) {
    tables::CLOSE_DBF_TABLE(cTable);
    handOverAtStart();
    endSessionThread();
    if (splash) delete splash.data();
    return RunEnd::UpdateHandedOver;
  }

  startLog(" Check producttables ");
  const auto catalogueEmpty = [&] { return sqlStorage ? sqlStart.catalogueEmpty : tableEmpty("LensType"); };
  if (catalogueEmpty() && !p.lPubAutoUpdate)
    ui::VQ_MSGBOX(config::text(10108) + ".\r\n" + config::text(10109) + ".");
  settleOrderNumber();
  // A send killed before its stamp: its orders whose blocks went are sent ones before anyone changes them.
  if (const std::string settled = transfer::settleBrokenSends(); !settled.empty()) ui::VQ_MSGBOX(settled);

  startLog(" Reorganize tables ");
  tables::ReorgOptions reorg;
  reorg.lMsg = false;
  // The orders of an SQL installation are no DBF tables to pack.
  if (!sqlStorage) tables::REORG_ORDER_DBF(reorg);

  // The main window and its order list.
  startLog(" Create Shellwindow ");
  ui::VQ_ShellDialog* window = ui::CREATESHELLWINDOW("", "LIST");
  if (!window) {
    tables::CLOSE_DBF_TABLE(cTable);
    endSessionThread();
    if (splash) delete splash.data();
    return RunEnd::NoMainWindow;
  }
  window->setWindowTitle(
      QString::fromStdString(shell.GetString("MEROVANT", "TITLE") + " " + config::text(7098)));
  ui::setMainWindow(window);
  ui::registerTopWindow(window);

  startLog(" Create List ");
  QWidget* area = window->oMain ? window->oMain : window->oArea;
  auto* list = new windows::orderlist::List(area, nullptr, {0, 0}, ui::currentSize(area), false);
  list->oShell = window;
  list->create();
  list->setColorBG(ui::rgbColor(background.red, background.green, background.blue));

  startLog(" Import orders ");
  Value openOrder;
  if (importMode) {
    std::string format = platform::upper(cParam2.value_or(""));
    format = (format == "FRL" || format == "FRAL") ? "FRAL"
             : format == "XML"                     ? "XML"
             : format == "CSVGLO"                  ? "CSVGLO"
                                                   : "EDIFACT";
    platform::ArgList args;
    args.add(Value(format)).ref(openOrder).add(Value()).add(Value(*cParam1 == "RESTORE")).add(Value());
    callByName("ImportOrder", args);
    list->refreshBrowser();
  }

  startLog(" Set Codeblocks ");
  installWindowHooks();
  QPointer<QWidget> guard(window);
  if (shell.GetString("CONFIGURATION", "WINDOWMODE") != "SINGLE")
    ui::onSetInputFocus(window, [guard](QWidget*) {
      if (guard) ui::setMainWindow(guard);
    });
  // An order open in the main window may hold unsaved changes: its question first.
  ui::onClose(window, [] {
    if (singleOrderMayClose()) APPQUIT();
  });
  if (auto* quit = ui::publicControl<ui::XG_DesignButton>("oB_List09")) quit->setCodeBlock([] { APPQUIT(); });

  startLog(" Check Customer configuration ");
  if (p.oUserIni->GetString("CUSTOMER", "NUMBER").empty() &&
      (lens.GetString("MEROVANT", "MODE") != "CUSTOMER" || asksCustomerSettingsInCustomerMode(edition))) {
    const Value saved = callByName("CONFIGURATION", {Value("CUSTOMER")});
    if (!(saved.isLogical() && saved.logical())) {
      tables::CLOSE_DBF_TABLE(cTable);
      endSessionThread();
      if (splash) delete splash.data();
      delete window;
      return RunEnd::NoCustomerSettings;
    }
  }
  if (lens.getLogical("CONFIGURATION", "ARCHIVE", false) && lens.GetString("ARCHIVE", "AUTO").empty() &&
      platform::fileExists(lens.GetString("PATH", "ARCHORD", "OrderArchive\\") + "Order_Header.dbf"))
    callByName("CONFIGURATION", {Value("ARCHIVE")});
  if (p.lPubAutoUpdate) {
    bool shown = false;
    if (catalogueEmpty()) {
      ui::VQ_MSGBOX("Die Datenbank ist leer\r\nDas Produktdatenupdate wird gestartet");
      shown = true;
      transfer::update::IMPORTPRICELISTONLINE(Value(), Value(), Value(), false);
    }
    if (lens.getLogical("UPDATE", "AUTOFRAME", true) && tables::dbfTable("ProdFrame") &&
        tableEmpty("ProdFrame")) {
      if (!shown) ui::VQ_MSGBOX("Das Produktdatenupdate wird gestartet");
      transfer::update::IMPORTFRAMEONLINE(Value(), Value(), Value(), false);
    }
  }

  startLog(" Set Focus ");
  list->setFocus();
  if (lens.getLogical("CONFIGURATION", "PRICELIST", false)) {
    p.oUserIni->SetString("PRICE", "SWITCH", "NO");
    p.oUserIni->SetString("PRICE", "COLUMN", "");
  }
  list->show();
  window->show();
  if (!openOrder.isNil()) list->loadOrder("U", openOrder);
  if (splash) ui::post(splash.data(), ui::ev::Close);

  // The main loop, then the end of the run.
  startLog(" Start eventloop");
  ui::runMainLoop();
  startLog(" Close tables ");
  tables::CLOSE_DBF_TABLE(cTable);
  if (p.lPubArchOpen)
    tables::CLOSE_DBF_TABLE("ORDHEADARCH;ORDPROPARCH;ORDCOMPARCH;ORDSHAPEARCH;ORDSTATUSARCH");
  startLog(" Check programupdate ");
  handOverAtEnd();
  // lPubExit set elsewhere than APPQUIT: the session still logs off.
  endSessionThread();
  if (splash) delete splash.data();
  delete window;
  production::closeStatusHostConnection();
  return RunEnd::Finished;
}

}  // namespace orv::app
