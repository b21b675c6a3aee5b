// The hotline window by object names, the support archive (its entries,
// the LOCAL rules and no secret inside), the mail link and the upload to
// the loopback SOAP service through the support-files dialog.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLabel>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "config/CipherKey.h"
#include "config/DefaultSettings.h"
#include "config/LanguageText.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Base64.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/StatusWindow.h"
#include "platform/VQ_Crypt.h"
#include "platform/VersionResource.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "support/RecordingLauncher.h"
#include "support/RecordingMessageSink.h"
#include "support/SoapTestServer.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/LayoutTable.h"
#include "ui/SystemInfo.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"
#include "ui/controls/XG_DesignButton.h"
#include "uisupport/UiHarness.h"
#include "util/ZipArchive.h"
#include "windows/support/SupportArchive.h"
#include "windows/support/SupportMail.h"
#include "windows/support/SystemInfo.h"
#include "windows/support/_SENDINFO.h"

namespace orv::windows::support {

// The user session as the archive reads it.
class Session : public platform::Object {
  ORV_OBJECT(Session)
 public:
  bool lMulti = true;
  std::string cType, cPath;
};
const platform::ClassInfo& Session::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Session>("Session")
                                              .member("lMulti", &Session::lMulti)
                                              .member("cType", &Session::cType)
                                              .member("cPath", &Session::cPath)
                                              .build();
  return info;
}

namespace {

namespace fs = std::filesystem;

constexpr const char* kShell =
    "[COLOR]\r\nBACKGROUND=220;220;220\r\n"
    "[HOTLINEBUTTON]\r\nBUTTON=4\r\nBUTTON01={49,50,51};Mail;0;320;\r\nBUTTON02={52,53,54};Close;0;20;\r\n"
    "BUTTON03={13,14,15};Upload;0;260;\r\nBUTTON04={28,29,30};VQR;0;200;\r\n"
    "[SENDINFOBUTTON]\r\nBUTTON=2\r\nBUTTON01={49,50,51};Send;0;380;\r\nBUTTON02={52,53,54};Close;0;20;\r\n";

const std::string kPassword = "Geheim-4711";
const std::string kProxyPassword = "Proxy#Pass";

std::string enciphered(const std::string& clear) {
  return platform::VQ_CRYPT(clear, config::cipherKeyText());
}

// Records what the program shows in its status windows.
struct StatusLog {
  std::vector<std::string> lines;
  std::string error;
  std::function<void(std::string_view)> onStatus;  // run as each step is shown
};
class RecordingStatus final : public platform::StatusWindow {
 public:
  explicit RecordingStatus(std::shared_ptr<StatusLog> log) : log_(std::move(log)) {}
  void setTitle(std::string_view t) override { log_->lines.push_back("title:" + std::string(t)); }
  void setStatus(std::string_view t) override {
    log_->lines.emplace_back(t);
    if (log_->onStatus) log_->onStatus(t);
  }
  void setError(std::string_view t) override { log_->error = t; }
  void close() override {}

 private:
  std::shared_ptr<StatusLog> log_;
};

struct Env {
  Env() {
    pub().oLang = std::make_shared<config::VQ_Language>();
    log = std::make_shared<StatusLog>();
    platform::installStatusWindowFactory(
        [l = log](const platform::StatusWindowOptions&) { return std::make_unique<RecordingStatus>(l); });
    platform::setVersionResource({{"ProductName", "Orvessa"}, {"ProductVersion", "20260301 - 4.2 - B17"}});
  }
  ~Env() { platform::installStatusWindowFactory(nullptr); }

  void lens(const std::string& text) {
    fixture.dir.write("MEROVANT.INI", text);
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }
  // USER.INI and COMMUNICATION.INI with their secrets stored as the program stores them.
  void secrets(const std::string& supportUrl = "") {
    fixture.dir.write("USER.INI", "[CUSTOMER]\r\nNUMBER=K100\r\nPASSWORD=" + enciphered(kPassword) +
                                      "\r\n[PROXY]\r\nUSERNAME=" + enciphered("proxyuser") +
                                      "\r\nPASSWORD=" + enciphered(kProxyPassword) + "\r\n");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    fixture.dir.write("COMMUNICATION.INI",
                      "[SUPPORT]\r\nURL=" + supportUrl +
                          "\r\n[SALES_AGENCY]\r\nPASSWORD=" + enciphered(kPassword) +
                          "\r\n[COMM INFO]\r\nSERVER01=" + enciphered("http://secret.example/") + "\r\n");
  }

  test::UiFixture fixture{kShell};
  std::shared_ptr<StatusLog> log;
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A dBASE table with the fields CUSTNUMB (10) and PASSWORD1 (12) and one record.
std::string customerTable(const std::string& number, const std::string& password) {
  std::string h(32, '\0');
  h[0] = 3;
  h[4] = 1;
  const int header = 32 + 2 * 32 + 1, record = 1 + 10 + 12;
  h[8] = static_cast<char>(header);
  h[10] = static_cast<char>(record);
  auto field = [](const char* name, int length) {
    std::string d(32, '\0');
    std::copy(name, name + std::strlen(name), d.begin());
    d[11] = 'C';
    d[16] = static_cast<char>(length);
    return d;
  };
  std::string bytes = h + field("CUSTNUMB", 10) + field("PASSWORD1", 12) + "\r";
  auto pad = [](std::string s, size_t n) { return s.resize(n, ' '), s; };
  return bytes + " " + pad(number, 10) + pad(password, 12) + "\x1a";
}

// Every entry of the archive, inner archives unpacked too: name -> bytes.
void unpackAll(const fs::path& archive, const fs::path& into, std::map<std::string, std::string>& out) {
  fs::create_directories(into);
  for (const std::string& name : util::UNZIPFILE(archive.string(), into.string() + "/")) {
    // The names come back as program text; the disk spells them in UTF-8.
    const fs::path file =
        fs::path(name).is_absolute() ? platform::hostPath(name) : platform::resolveIn(into, name);
    const std::string bare = file.filename().string();
    out[bare] = slurp(file);
    std::string ext = file.extension().string();
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (ext == ".zip") unpackAll(file, into / (bare + ".d"), out);
  }
}

// ------------------------------------------------------------- the window

TEST(HotlineLayout, TableHoldsTheTwentySixStaticsAndTheDialogItsSeventeen) {
  ui::FamilyCounts statics{};
  statics[static_cast<int>(ui::Family::Static)] = 26;
  EXPECT_EQ(ui::checkLayoutTable(_SYSTEMINFO::controlTable(), statics), std::vector<std::string>{});
  ui::FamilyCounts dialog{};
  dialog[static_cast<int>(ui::Family::Static)] = 9;
  dialog[static_cast<int>(ui::Family::CheckBox)] = 7;
  dialog[static_cast<int>(ui::Family::MultiLine)] = 1;
  EXPECT_EQ(ui::checkLayoutTable(_SENDINFO::controlTable(), dialog), std::vector<std::string>{});
}

TEST(HotlineWindow, CaptionsFollowVersionEditionAndHotlineSettings) {
  struct Case {
    const char* name;
    platform::VersionPairs version;
    std::string lens;
    std::map<std::string, std::string> captions;
  };
  const std::vector<Case> cases = {
      {"three parts, one price list",
       {{"ProductName", "Orvessa"}, {"ProductVersion", "20260301 - 4.2 - B17"}},
       "[MEROVANT]\r\nTYPE=KIWCH\r\n[UPDATE]\r\nPRODUCT=20260215\r\nPRODFILE=C:\\DATA\\PL\\KIW_2602.ZIP\r\n"
       "[HOTLINE]\r\nCOMPANY=Kiwora AG\r\nPHONE=+41 1 234\r\n",
       {{"CPROGRAMNAME", "Orvessa"},
        {"OVERSNO", "4.2 - B17"},
        {"ODATE", "20260301"},
        {"OPRICELIST", "15.02.2026"},
        {"OPRICELISTNAME", "KIW_2602.ZIP"},
        {"OSUPP1", ""},
        {"OORGA", "Kiwora AG"},
        {"OTEL", "+41 1 234"}}},
      {"two parts, no price list",
       {{"ProductName", "Orvessa"}, {"ProductVersion", "20260301 - 4.2"}},
       "[MEROVANT]\r\nTYPE=OTHER\r\n",
       {{"OVERSNO", "4.2"},
        {"ODATE", "20260301"},
        {"OPRICELIST", ""},
        {"OPRICELISTNAME", ""},
        // no hotline keys: the window says where they go
        {"OORGA", "#COMPANY"},
        {"OTEL", "#PHONE"}}},
      {"no separator, no name",
       {{"ProductVersion", "4.2"}},
       "[MEROVANT]\r\nTYPE=OTHER\r\n",
       {{"CPROGRAMNAME", "???"}, {"OVERSNO", "4.2"}, {"ODATE", ""}}},
      {"QOD: two suppliers",
       {},
       "[MEROVANT]\r\nTYPE=QOD\r\n[UPDATE]\r\nPRODUCT_QO=20260110\r\nPRODFILE_QO=QO.ZIP\r\n",
       {{"OVERSNO", "???"},
        {"OPRICELIST", ""},
        {"OSUPP1", "Kembra"},
        {"OPRICELIST1", "10.01.2026"},
        {"OPRICELISTNAME", "QO.ZIP"},
        {"OSUPP2", "QZ"},
        {"OPRICELIST2", ".."},
        {"OPRICELISTNAME2", ""}}},
  };
  for (const Case& c : cases) {
    Env env;
    env.lens(c.lens);
    platform::setVersionResource(c.version);
    SystemInfo w;
    w.create();
    for (const auto& [name, text] : c.captions) {
      // "#KEY": the note that names the missing hotline key.
      const std::string want = text.rfind('#', 0) == 0 ? config::text(12416, {text.substr(1)}) : text;
      EXPECT_EQ(ui::caption(test::control<QLabel>(&w, name)), want) << c.name << " " << name;
    }
    EXPECT_EQ(w.windowTitle(), "Hotline");
    EXPECT_EQ(ui::caption(w.OOS).rfind(" ", 0), 0u);
    EXPECT_EQ(w.CHOTLINE->y() - (c.lens.find("QOD") != std::string::npos ? 12 : 0),
              ui::drawingArea(w.oWin).h - 140 - 20)
        << c.name;
    w.setModalState(false);
  }
}

TEST(HotlineWindow, ThirdButtonOnlyWithASupportServer) {
  for (const bool server : {false, true}) {
    Env env;
    env.lens("[MEROVANT]\r\nTYPE=OTHER\r\n");
    env.fixture.dir.write("COMMUNICATION.INI", server ? "[COMM SUPPORT]\r\nSERVER01=VQR\r\n" : "");
    SystemInfo w;
    w.create();
    auto* third =
        ui::findControl<ui::XG_DesignButton>(w.oControl, ui::VQ_Controlbar::buttonName("HOTLINE", 3));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->isVisible(), server);
    EXPECT_EQ(w.cServer, server ? "VQR" : "");
    w.setModalState(false);
  }
}

TEST(HotlineWindow, SupplierDesignRows) {
  struct Case {
    const char* edition;
    const char* graphic;
    int row;
    ui::Pos icon;
  };
  const Case cases[] = {{"QOD", "", 1, {6, 4}},          {"WUB", "", 2, {10, 0}}, {"WUB", "ZUJ", 2, {10, 5}},
                        {"YUF", "", 3, {5, 4}},          {"QAY", "", 4, {1, 4}},  {"XAJ", "", 6, {2, 4}},
                        {"KIWCH", "", 8, {25, 2}},       {"KIW", "", 8, {25, 2}}, {"OFW", "", 9, {20, 255}},
                        {"MEROVANT", "", 11, {15, 255}}, {"", "", 11, {15, 255}}};
  for (const Case& c : cases) {
    const SupplierDesign d = supplierDesign(c.edition, c.graphic);
    EXPECT_EQ(d.row, c.row) << c.edition;
    EXPECT_EQ(d.iconPos.x, c.icon.x) << c.edition;
    EXPECT_EQ(d.iconPos.y, c.icon.y) << c.edition;
    EXPECT_EQ(d.panel, c.row <= 8) << c.edition;
  }
}

// ------------------------------------------------------------ the archive

TEST(SupportArchiveFile, EntriesFollowTheChoicesAndNoSecretGoesIn) {
  Env env;
  env.lens("[MEROVANT]\r\nTYPE=QOD\r\n[UPDATE]\r\nPRODUCT=20260101\r\nPRODFILE_QZ=QZ.ZIP\r\n");
  env.secrets();
  auto& d = env.fixture.dir;
  d.write("LANG_de.INI", "[LANG]\r\n");
  d.write("Stat_1.INI", "x");
  d.write("ERROR01.ZIP", "not really a zip");
  d.write("ORVERROR.LOG", "an error");
  d.write("ORVFATAL.LOG", "unreadable");
  fs::permissions(d.path() / "ORVFATAL.LOG", fs::perms::none);
  const bool unreadable = !std::ifstream(d.path() / "ORVFATAL.LOG").good();
  const std::string month = platform::todayDtos().substr(0, 6);
  d.write("ARCHIVE/ORD" + month + ".TXT", "this month");
  d.write("ARCHIVE/ORD190001.TXT", "long ago");
  d.write("SALES/CUSTOMER.DBF", customerTable("K1", kPassword));
  d.write("FRAL/F1.TXT", "fral");
  d.write("ORDER/O1.DBF", "order");

  SupportChoices c;
  c.ini = c.archive = c.sales = c.interfaces = true;
  c.remark = "  line one\r\nline two";
  std::vector<std::string> shown;
  buildSupportArchive(c, [&](std::string_view t) { shown.emplace_back(t); });

  std::vector<std::string> entries = util::VIEWZIP("Support.zip");
  if (!unreadable) entries.erase(std::remove(entries.begin(), entries.end(), "ORVFATAL.LOG"), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"Information.log", "ERROR01.ZIP", "ORVERROR.LOG",
                                               "COMMUNICATION.INI", "MEROVANT.INI", "SHELL.INI", "USER.INI",
                                               "Archive.zip", "Sales.zip", "Fral.zip"}));
  EXPECT_FALSE(fs::exists(d.path() / "Archive.zip")) << "folder archives are deleted";
  EXPECT_EQ(shown, (std::vector<std::string>{"Writing Information.log", "Get Error-Logs", "Get Ini-Files",
                                             "Zip Archive", "Zip Sales", "Zip Fral", "Write Support.zip",
                                             "Delete Files"}));

  std::map<std::string, std::string> all;
  unpackAll(d.path() / "Support.zip", d.path() / "out", all);
  EXPECT_EQ(all["Information.log"],
            "Orvessa 20260301 - 4.2 - B17\r\nPricelist     20260101\r\n" + std::string(14, ' ') + "\r\n" +
                std::string(14, ' ') + "\r\n" + std::string(14, ' ') + "QZ.ZIP\r\nSystem    " +
                ui::operatingSystemName() + "\r\nBemerkung   line one\r\nline two\r\n");
  EXPECT_EQ(all.count("ORD" + month + ".TXT"), 1u);
  EXPECT_EQ(all.count("ORD190001.TXT"), 0u);
  EXPECT_EQ(all.count("CUSTOMER.DBF"), 1u);
  EXPECT_NE(all["CUSTOMER.DBF"].find("K1"), std::string::npos);
  EXPECT_NE(all["USER.INI"].find("NUMBER=K100"), std::string::npos);
  EXPECT_NE(all["USER.INI"].find("PASSWORD=***"), std::string::npos);
  for (const auto& [name, bytes] : all)
    for (const std::string& secret :
         {kPassword, enciphered(kPassword), kProxyPassword, enciphered(kProxyPassword),
          enciphered("proxyuser"), enciphered("http://secret.example/")})
      EXPECT_EQ(bytes.find(secret), std::string::npos) << name << " holds " << secret;
  // The originals keep their secrets.
  EXPECT_NE(d.read("USER.INI").find(enciphered(kPassword)), std::string::npos);
  EXPECT_NE(d.read("SALES/CUSTOMER.DBF").find(kPassword), std::string::npos);
}

// Everything the database connection and the proxy read as account,
// password, server or connection string stays out; what only describes the
// connection stays in for the hotline.
TEST(SupportArchiveFile, DatabaseAndProxyConnectionDataStayOut) {
  Env env;
  const std::string account = enciphered("orv_sql_account"), sqlPass = enciphered("Sql#Pass-1");
  env.lens("[MEROVANT]\r\nTYPE=OTHER\r\n[SQL]\r\nDRIVER=MariaDB ODBC 3.1 Driver\r\nUSER=" + account +
           "\r\nPASS=" + sqlPass +
           "\r\nSERVER=db-main.lab.internal\r\nDATABASE=orvessa\r\nPORT=3306\r\n"
           "CONNECT=DRIVER={MariaDB ODBC 3.1 Driver};SERVER=db-free.lab.internal;UID=free_account;"
           "PWD={Free;Pass};DATABASE=orvfree\r\n"
           "[SQL_STAT]\r\nuser = stat_account\r\nServer=db-stat.lab.internal\r\n"
           "[ORDERS_ELSEWHERE]\r\nCONNECT=DSN=orders;Uid=other_account;Password=Other-Pass\r\n");
  env.fixture.dir.write("USER.INI",
                        "[CUSTOMER]\r\nNUMBER=K100\r\n[PROXY]\r\nIP=proxy.lab.internal\r\n"
                        "PORT=8080\r\n[TRACER]\r\nIP=192.168.7.7\r\n");
  SupportChoices c;
  c.ini = true;
  buildSupportArchive(c);
  std::map<std::string, std::string> all;
  unpackAll(env.fixture.dir.path() / "Support.zip", env.fixture.dir.path() / "out", all);
  ASSERT_EQ(all.count("MEROVANT.INI"), 1u);
  ASSERT_EQ(all.count("USER.INI"), 1u);
  std::string text;
  for (const auto& [name, bytes] : all) text += bytes;
  for (const std::string& secret :
       {account, sqlPass, std::string("db-main.lab.internal"), std::string("db-free.lab.internal"),
        std::string("free_account"), std::string("Free;Pass"), std::string("stat_account"),
        std::string("db-stat.lab.internal"), std::string("other_account"), std::string("Other-Pass"),
        std::string("proxy.lab.internal")})
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  const std::string& lens = all["MEROVANT.INI"];
  EXPECT_NE(lens.find("\r\nUSER=***\r\nPASS=***\r\nSERVER=***\r\nDATABASE=orvessa\r\nPORT=3306\r\n"),
            std::string::npos)
      << lens;
  EXPECT_NE(
      lens.find("CONNECT=DRIVER={MariaDB ODBC 3.1 Driver};SERVER=***;UID=***;PWD=***;DATABASE=orvfree\r\n"),
      std::string::npos)
      << lens;
  EXPECT_NE(lens.find("CONNECT=DSN=orders;Uid=***;Password=***\r\n"), std::string::npos) << lens;
  EXPECT_NE(all["USER.INI"].find("[PROXY]\r\nIP=***\r\nPORT=8080\r\n"), std::string::npos);
  // The tracer's address is no connection data of the program's.
  EXPECT_NE(all["USER.INI"].find("[TRACER]\r\nIP=192.168.7.7\r\n"), std::string::npos);
}

// The program reads MEROVANT.INI through USER.INI: an Oracle login there
// (DATABASE) with the driver and port in MEROVANT.INI is the login the
// program connects with, and stays out although neither file alone makes
// it one.
TEST(SupportArchiveFile, AnOracleLoginSplitOverUserIniAndMerovantIniStaysOut) {
  Env env;
  env.fixture.dir.write("USER.INI", "[CUSTOMER]\r\nNUMBER=K100\r\n[SQL]\r\nDATABASE=scott_login\r\n");
  env.fixture.dir.write("MEROVANT.INI",
                        "[MEROVANT]\r\nTYPE=OTHER\r\n[SQL]\r\nDRIVER=Oracle in OraClient19\r\n"
                        "SERVER=ora.lab.internal\r\nPORT=1521\r\n");
  pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI", pub().oUserIni);
  ASSERT_EQ(pub().oLensIni->GetString("SQL", "DATABASE"), "scott_login");
  SupportChoices c;
  c.ini = true;
  buildSupportArchive(c);
  std::map<std::string, std::string> all;
  unpackAll(env.fixture.dir.path() / "Support.zip", env.fixture.dir.path() / "out", all);
  ASSERT_EQ(all.count("USER.INI"), 1u);
  EXPECT_EQ(all["USER.INI"], "[CUSTOMER]\r\nNUMBER=K100\r\n[SQL]\r\nDATABASE=***\r\n");
  EXPECT_EQ(
      all["MEROVANT.INI"],
      "[MEROVANT]\r\nTYPE=OTHER\r\n[SQL]\r\nDRIVER=Oracle in OraClient19\r\nSERVER=***\r\nPORT=***\r\n");
  pub().oLensIni.reset();
  pub().oUserIni.reset();
}

// A zipped data folder may hold what a settings write left behind (its
// temporary copy after a crash) and kept copies of settings files: the
// first stays out, the second goes redacted.
TEST(SupportArchiveFile, LeftoverAndKeptCopiesOfSettingsKeepTheirSecrets) {
  Env env;
  env.lens("[MEROVANT]\r\nTYPE=OTHER\r\n");
  auto& d = env.fixture.dir;
  const std::string pass = enciphered("Sql#Pass-1");
  const std::string table = "[SQL]\r\nPASS=" + pass + "\r\nDATABASE=orvessa\r\n";
  d.write("SYSTEM/TABLE.INI", table);
  d.write("SYSTEM/.TABLE.INI.tmp4711-0a1b2c3d", table);
  d.write("SYSTEM/TABLE.INI.bak", table);
  d.write("SYSTEM/NOTES.TXT", "notes");
  SupportChoices c;
  c.system = true;
  buildSupportArchive(c);
  std::map<std::string, std::string> all;
  unpackAll(d.path() / "Support.zip", d.path() / "out", all);
  EXPECT_EQ(all.count("NOTES.TXT"), 1u);
  EXPECT_EQ(all.count(".TABLE.INI.tmp4711-0a1b2c3d"), 0u);
  EXPECT_EQ(all["TABLE.INI"], "[SQL]\r\nPASS=***\r\nDATABASE=orvessa\r\n");
  EXPECT_EQ(all["TABLE.INI.bak"], "[SQL]\r\nPASS=***\r\nDATABASE=orvessa\r\n");
  for (const auto& [name, bytes] : all) EXPECT_EQ(bytes.find(pass), std::string::npos) << name;
}

// Whatever file the archive takes and however a secret stands in it
// (quoted, braced, in a log line, in a copy of a settings file under any
// name, in a zipped error log, in the remark), the archive read back holds
// none, and what is no secret stays for the hotline.
TEST(SupportArchiveFile, NoSecretLeavesInAnyFileTheArchiveTakes) {
  Env env;
  const std::string month = platform::todayDtos().substr(0, 6);
  const auto utf16 = [](std::string_view ascii, bool mark) {
    std::string out = mark ? std::string("\xFF\xFE") : std::string();
    for (char c : ascii) out += std::string{c, '\0'};
    return out;
  };
  struct Case {
    std::string file;  // where it stands in the data folder
    std::string entry;
    std::string content;
    std::vector<std::string> secrets;
    std::string kept;
  };
  const std::vector<Case> cases = {
      {"MEROVANT.INI",
       "MEROVANT.INI",
       "[MEROVANT]\r\nTYPE=OTHER\r\n[SQL]\r\nCONNECT=\"PWD=Quoted#Pass;UID=quoted_account;DSN=orders\"\r\n",
       {"Quoted#Pass", "quoted_account"},
       "DSN=orders\""},
      {"ORVERROR01.LOG",
       "ORVERROR01.LOG",
       "12:00 SQL: no connection: DRIVER={MariaDB};SERVER=db.lab.internal;UID=log_account;PWD=Log#Pass;"
       "DATABASE=orv\r\n12:01 retried\r\n",
       {"Log#Pass", "log_account", "db.lab.internal"},
       "12:01 retried"},
      {"SYSTEM/TABLE.INI~",
       "TABLE.INI~",
       "[SQL]\r\nPASS=Backup#Pass\r\nUSER=backup_account\r\nDATABASE=orvessa\r\n",
       {"Backup#Pass", "backup_account"},
       "DATABASE=orvessa"},
      {"SYSTEM/Copy of MEROVANT.txt",
       "Copy of MEROVANT.txt",
       "[SQL]\r\nCONNECT='Driver={Any};Pwd={Brace;Pass};User ID=copy_account'\r\n",
       {"Brace;Pass", "Brace", "copy_account"},
       "Driver={Any}"},
      {"EXCH/transfer.log",
       "transfer.log",
       "sent to ftp://ftp_account:Ftp#Pass@ftp.lab.internal/in\r\nlogin password = \"Spaced Pass\" taken\r\n",
       {"ftp_account", "Ftp#Pass", "Spaced Pass"},
       "@ftp.lab.internal/in"},
      {"ARCHIVE/ORD" + month + ".TXT",
       "ORD" + month + ".TXT",
       "order 17 sent\r\nproxy_pwd = Archive#Pass\r\n",
       {"Archive#Pass"},
       "order 17 sent"},
      {"zipped/ORVERROR02.LOG",
       "ORVERROR02.LOG",
       "09:00 connect: Pwd={Zipped#Pass};Uid=zip_account\r\n",
       {"Zipped#Pass", "zip_account"},
       "09:00 connect: "},
      // Text in another encoding, or with a stray NUL, is redacted as text.
      {"SYSTEM/USER16.INI",
       "USER16.INI",
       utf16("[SQL]\r\nPASSWORT=Wide#Pass\r\nBENUTZER=wide_account\r\nDATABASE=orvessa\r\n", true),
       {utf16("Wide#Pass", false), utf16("wide_account", false)},
       utf16("DATABASE=orvessa", false)},
      {"SYSTEM/NOMARK.INI",
       "NOMARK.INI",
       utf16("[MAIL]\r\nSMTPPASS=Bare#Pass\r\nPORT=25\r\n", false),
       {utf16("Bare#Pass", false)},
       utf16("PORT=25", false)},
      {"ORVERROR03.LOG",
       "ORVERROR03.LOG",
       std::string("10:00 open UID=nul_account;PWD=Nul#Pass;\0 done\r\n", 48),
       {"Nul#Pass", "nul_account"},
       " done"},
      {"EXCH/upload.log",
       "upload.log",
       "10:05 sent Authorization: Basic QmFzaWMjUGFzcw== to lab\r\n{\"token\": \"Json#Token\"}\r\n"
       "<add key=\"Password\" value=\"Xml#Pass\"/>\r\n",
       {"QmFzaWMjUGFzcw==", "Json#Token", "Xml#Pass"},
       " to lab"},
      {"EXCH/service.log",
       "service.log",
       "<login><pwd><![CDATA[Cdata#Pass]]></pwd><lab>L1</lab></login>\r\n"
       "10:06 login failed for user 'sql_account' on orders\r\n"
       "10:07 modem login: modem_account dialled\r\n"
       "10:08 get ftp://url_account@ftp.lab.internal/in\r\n",
       {"Cdata#Pass", "sql_account", "modem_account", "url_account"},
       "<lab>L1</lab>"},
      {"web/remote.log",
       "remote.log",
       "11:00 upload SupportToken=Nested#Token done, 4 files\r\ntoken=Line#Token for order 17 sent\r\n",
       {"Nested#Token", "Line#Token"},
       " for order 17 sent"},
      // Secrets inside the encodings a log writes them in, and the accounts of addresses.
      {"EXCH/rest.log",
       "rest.log",
       "12:00 body \"{\\\"password\\\":\\\"Escaped#Pass\\\"}\"\r\n{\"apiKey\":\r\n  \"NextLine#Key\"}\r\n"
       "{\"privateKey\": \"Private#Key\"}\r\nGET "
       "/in?c=PWD%253DTwice%2523Pass%253B&pass%77ord=Coded%23Pass\r\n"
       "authorization:basic QmFzaWM6bG93ZXI=\r\n{\"login\":{\"id\":\"json_account\"}} support token T-42\r\n"
       "copy to user:Scp#Pass@host.lab:/in\r\n",
       {"Escaped#Pass", "NextLine#Key", "Private#Key", "Twice", "Coded", "QmFzaWM6bG93ZXI=", "json_account",
        "Scp#Pass"},
       "} support token T-42"},
      {"SYSTEM/COMM.INI",
       "COMM.INI",
       "[UPLOAD]\r\nURL=https://user:Https#Pass@upload.lab.internal/in\r\nFTP=ftp://user:Ftp2#Pass@ftp.lab/"
       "x\r\n",
       {"Https#Pass", "Ftp2#Pass", "user:"},
       "@upload.lab.internal/in"},
  };
  auto& d = env.fixture.dir;
  for (const Case& c : cases) d.write(c.file, c.content);
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  ASSERT_TRUE(util::ZIPFILE(std::vector<std::string>{"zipped\\ORVERROR02.LOG"}, "ERROR02.ZIP"));
  // A log of the web services, in an archive that goes into another.
  ASSERT_TRUE(util::ZIPFILE(std::vector<std::string>{"web\\remote.log"}, "ARCHIVE\\Weblog.zip"));
  SupportChoices c;
  c.ini = c.archive = c.system = c.interfaces = true;
  c.remark = "the server's password=Remark#Pass";
  buildSupportArchive(c);

  std::map<std::string, std::string> all;
  unpackAll(d.path() / "Support.zip", d.path() / "out", all);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file);
    ASSERT_EQ(all.count(k.entry), 1u);
    EXPECT_NE(all[k.entry].find(k.kept), std::string::npos) << all[k.entry];
    for (const auto& [name, bytes] : all)
      for (const std::string& secret : k.secrets)
        EXPECT_EQ(bytes.find(secret), std::string::npos) << name << " holds " << secret << ":\n" << bytes;
  }
  EXPECT_EQ(all["Information.log"].find("Remark#Pass"), std::string::npos) << all["Information.log"];
  EXPECT_NE(all["Information.log"].find("the server's password=***"), std::string::npos);
  // The originals keep their secrets.
  EXPECT_NE(d.read("ORVERROR01.LOG").find("PWD=Log#Pass"), std::string::npos);
  pub().oLensIni.reset();
}

// A secret the installation's settings hold, written by a log without any
// key before it and in each encoding a log or a copy may take, goes out of
// every file of the archive; the rest of the lines stays.
TEST(SupportArchiveFile, ASecretTheSettingsHoldLeavesInNoEncoding) {
  Env env;
  const std::string planted = "Pl4nted#Secret";
  env.lens("[MEROVANT]\r\nTYPE=OTHER\r\n[SQL]\r\nDRIVER=MariaDB\r\nPASS=" + enciphered(planted) + "\r\n");
  const auto utf16 = [](std::string_view text) {
    std::string out;
    for (char c : text) out += std::string{c, '\0'};
    return out;
  };
  std::string hex;
  for (char c : planted) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(c));
    hex += pair;
  }
  const std::string login = platform::base64Encode("anna:" + planted);
  const std::vector<std::pair<std::string, std::string>> forms = {
      {"plain", planted}, {"UTF-16", utf16(planted)},           {"hex", hex}, {"percent", "Pl4nted%23Secret"},
      {"Base64", login},  {"wrapped", "Pl4nted\r\n   #Secret"},
  };
  std::string log;
  for (const auto& [name, form] : forms) log += "10:00 " + name + " retry with " + form + " done\r\n";
  auto& d = env.fixture.dir;
  d.write("ORVERROR05.LOG", log);
  d.write("EXCH/notes.txt", log);
  d.write("zipped/ORVERROR06.LOG", log);
  ASSERT_TRUE(util::ZIPFILE(std::vector<std::string>{"zipped\\ORVERROR06.LOG"}, "ERROR06.ZIP"));
  SupportChoices c;
  c.ini = c.interfaces = true;
  c.remark = "it fails with " + planted;
  buildSupportArchive(c);

  std::map<std::string, std::string> all;
  unpackAll(d.path() / "Support.zip", d.path() / "out", all);
  for (const char* entry : {"ORVERROR05.LOG", "notes.txt", "ORVERROR06.LOG"}) {
    SCOPED_TRACE(entry);
    ASSERT_EQ(all.count(entry), 1u);
    for (const auto& [name, form] : forms)
      EXPECT_NE(all[entry].find("10:00 " + name + " retry with "), std::string::npos);
  }
  for (const auto& [entry, bytes] : all)
    for (const auto& [name, form] : forms)
      EXPECT_EQ(bytes.find(form), std::string::npos) << entry << ": " << name;
  EXPECT_NE(all["Information.log"].find("it fails with ***"), std::string::npos) << all["Information.log"];
  pub().oLensIni.reset();
}

// Held passwords whose letters a log escapes ("%", "&", "\", "=") go from
// the archive as the log wrote them: in an address, as entities, every
// byte percent-encoded, cut after the "="; a sentence about a lab's secret
// keeps its words.
TEST(SupportArchiveFile, AHeldSecretGoesAsTheLogEscapedItsLetters) {
  Env env;
  env.lens("[MEROVANT]\r\nTYPE=OTHER\r\n[SQL]\r\nDRIVER=MariaDB\r\nPASS=" + enciphered("Pass%word1") +
           "\r\n[FTP]\r\nPASSWORD=Tom&Jerry9\r\nTOKEN=C:\\Key\\9x\r\n[SOAP]\r\nPASSWORD=Zq8V%t=\r\n");
  const std::vector<std::pair<std::string, std::string>> forms = {
      {"address", "ftp://anna:Pass%25word1@ftp.lab/in"},
      {"entity", "Tom&#38;Jerry9"},
      {"XML", "<p>Tom&amp;Jerry9</p>"},
      {"JSON", "{\"k\":\"C:\\\\Key\\\\9x\"}"},
      {"every byte", "%5A%71%38%56%25%74%3D"},
      {"cut", "Zq8V%t=\r\n  next"},
  };
  std::string log;
  for (const auto& [name, form] : forms) log += "10:00 " + name + " retry with " + form + " done\r\n";
  log += "10:01 no secret is set for the lab KEEPH14\r\n";
  env.fixture.dir.write("ORVERROR05.LOG", log);
  SupportChoices c;
  c.ini = c.interfaces = true;
  buildSupportArchive(c);

  std::map<std::string, std::string> all;
  unpackAll(env.fixture.dir.path() / "Support.zip", env.fixture.dir.path() / "out", all);
  const std::string& out = all["ORVERROR05.LOG"];
  for (const auto& [name, form] : forms) {
    SCOPED_TRACE(name);
    EXPECT_NE(out.find("10:00 " + name + " retry with "), std::string::npos) << out;
    EXPECT_EQ(out.find(form), std::string::npos) << out;
  }
  for (const char* letters : {"word1", "Jerry9", "Key", "%74%3D", "Zq8V"})
    EXPECT_EQ(out.find(letters), std::string::npos) << letters << "\n" << out;
  EXPECT_NE(out.find("@ftp.lab/in done"), std::string::npos) << out;
  EXPECT_NE(out.find("10:01 no secret is set for the lab KEEPH14\r\n"), std::string::npos) << out;
  pub().oLensIni.reset();
}

// A held password with a blank or a tab goes from the archive however a log
// cut it onto the next line, also just before its blank, and as a form
// writes its blank ("+").
TEST(SupportArchiveFile, AHeldSecretWithABlankGoesWhereverItIsCut) {
  Env env;
  env.lens(
      "[MEROVANT]\r\nTYPE=OTHER\r\n[FTP]\r\nPASSWORD=Blank Space7\r\n[SOAP]\r\nPASSWORD=Tab\tStop77\r\n");
  const std::vector<std::string> forms = {"Blank\r\n Space7", "Blank=\r\n Space7", "Blank \r\n  Space7",
                                          "Blank+Space7",     "Tab\n\tStop77",     "Tab\\t\\\n Stop77"};
  std::string log;
  for (const std::string& form : forms) log += "10:00 retry with " + form + " done\r\n";
  env.fixture.dir.write("ORVERROR05.LOG", log);
  SupportChoices c;
  c.ini = c.interfaces = true;
  buildSupportArchive(c);

  std::map<std::string, std::string> all;
  unpackAll(env.fixture.dir.path() / "Support.zip", env.fixture.dir.path() / "out", all);
  std::string expected;
  for (size_t i = 0; i < forms.size(); ++i) expected += "10:00 retry with *** done\r\n";
  EXPECT_EQ(all["ORVERROR05.LOG"], expected);
  pub().oLensIni.reset();
}

TEST(SupportArchiveFile, LocalWorkstationTakesTheDataFoldersFromTheServer) {
  for (const char* type : {"LOCAL", "SERVER"}) {
    Env env;
    env.lens("[MEROVANT]\r\nTYPE=OTHER\r\n");
    auto& d = env.fixture.dir;
    d.write("ORDER/HERE.DBF", "here");
    d.write("srv/ORDER/THERE.DBF", "there");
    d.write("srv/ARCHIVE/OLD.TXT", "old orders");
    ASSERT_TRUE(
        util::ZIPFILE(std::vector<std::string>{"srv\\ARCHIVE\\OLD.TXT"}, "srv\\ARCHIVE\\ORDER_1.zip"));
    auto user = std::make_shared<Session>();
    user->cType = type;
    user->cPath = "srv\\";
    pub().oPubUser = platform::Value(user);
    SupportChoices c;
    c.order = true;
    buildSupportArchive(c);
    std::map<std::string, std::string> all;
    unpackAll(d.path() / "Support.zip", d.path() / "out", all);
    const bool local = std::string(type) == "LOCAL";
    EXPECT_EQ(all.count("THERE.DBF"), local ? 1u : 0u) << type;
    EXPECT_EQ(all.count("ORDER_1.zip"), local ? 1u : 0u) << type;
    EXPECT_EQ(all.count("OLD.TXT"), local ? 1u : 0u) << type;
    EXPECT_EQ(all.count("HERE.DBF"), local ? 0u : 1u) << type;
  }
}

TEST(SupportArchiveFile, NothingChosenGivesTheDescriptionAlone) {
  Env env;
  env.lens("[MEROVANT]\r\nTYPE=OTHER\r\n");
  env.fixture.dir.write("Support.zip", "stale");
  env.fixture.dir.write("Order.zip", "left over");
  buildSupportArchive({});
  EXPECT_EQ(util::VIEWZIP("Support.zip"), std::vector<std::string>{"Information.log"});
  EXPECT_FALSE(fs::exists(env.fixture.dir.path() / "Order.zip"));
  EXPECT_EQ(env.fixture.dir.read("Information.log").find("Bemerkung"), std::string::npos);
}

// Files whose names have umlauts go in under the names the user reads: a
// settings file of the data folder (as its redacted copy) and a file of a
// chosen folder.
TEST(SupportArchiveFile, FilesWithUmlautsGoInUnderTheirNames) {
  Env env;
  env.lens("[MEROVANT]\r\nTYPE=OTHER\r\n");
  auto& d = env.fixture.dir;
  d.write("Kunde M\u00fcller.INI", "[PROXY]\r\nPASSWORD=" + enciphered(kProxyPassword) + "\r\nKEPT=1\r\n");
  d.write("FRAL/Auftrag Wei\u00df.TXT", "fral");
  SupportChoices c;
  c.ini = c.interfaces = true;
  buildSupportArchive(c);
  const std::vector<std::string> entries = util::VIEWZIP("Support.zip");
  EXPECT_NE(std::find(entries.begin(), entries.end(), "Kunde M\x81ller.INI"), entries.end());
  std::map<std::string, std::string> all;
  unpackAll(d.path() / "Support.zip", d.path() / "out", all);
  EXPECT_EQ(all["Auftrag Wei\u00df.TXT"], "fral");
  EXPECT_NE(all["Kunde M\u00fcller.INI"].find("KEPT=1"), std::string::npos);
  EXPECT_EQ(all["Kunde M\u00fcller.INI"].find(enciphered(kProxyPassword)), std::string::npos);
}

TEST(SupportRedaction, SecretKeysLoseTheirValuesOnly) {
  EXPECT_EQ(
      redactIniText("[CUSTOMER]\r\nNUMBER=1\r\nPASSWORD=abc\r\n[COMM X]\r\nSERVER01=enc\r\nSERVICE=Put\r\n"
                    "; PASSWORD=comment\r\nUSERNAME=\r\nproxy_pwd = x\n"),
      "[CUSTOMER]\r\nNUMBER=1\r\nPASSWORD=***\r\n[COMM X]\r\nSERVER01=***\r\nSERVICE=Put\r\n"
      "; PASSWORD=comment\r\nUSERNAME=\r\nproxy_pwd =***\n");
  std::string table = customerTable("K7", "pw");
  ASSERT_TRUE(blankDbfField(table, "password1"));
  EXPECT_EQ(table, customerTable("K7", ""));
  std::string notATable = "plain text, not a table at all";
  EXPECT_FALSE(blankDbfField(notATable, "PASSWORD1"));
}

// ------------------------------------------------------------ mail and upload

TEST(SupportMail, LinkIsEncodedAndOpenedAsADocument) {
  EXPECT_EQ(supportArchiveName('C', ""), "C:\\\\Support.zip");
  EXPECT_EQ(supportArchiveName('D', "\\Data\\Orv"), "D:\\Data\\Orv\\Support.zip");
  EXPECT_EQ(supportMailLink("a&b@x.example", ""), "mailto:a%26b@x.example?subject=Support");
  EXPECT_EQ(
      supportMailLink("s@x.example", "C:\\50% \"off\" & more\\Support.zip"),
      "mailto:s@x.example?subject=Support&body=Please%20attach%20C%3A%5C50%25%20%22off%22%20%26%20more%5C"
      "Support.zip");

  Env env;
  env.lens("[MEROVANT]\r\nTYPE=OTHER\r\n[HOTLINE]\r\nMAIL=help@merovant.example\r\n");
  test::LaunchRecorder launcher;
  SystemInfo w;
  w.create();
  w.lOrderArchive = true;
  test::click(ui::findControl<ui::XG_DesignButton>(w.oControl, ui::VQ_Controlbar::buttonName("HOTLINE", 1)));
  const auto launches = launcher->launches();
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_TRUE(launches[0].document);
  EXPECT_EQ(
      launches[0].program.rfind("mailto:help@merovant.example?subject=Support&body=Please%20attach%20", 0),
      0u)
      << launches[0].program;
  EXPECT_NE(launches[0].program.find("Support.zip"), std::string::npos);
  EXPECT_TRUE(w.lIni);
  EXPECT_TRUE(w.lOrderArchive);
  w.setModalState(false);
}

// A mail program that cannot be opened, at once or by the desktop handler's
// end, is told with the address to write to and the archive to attach.
TEST(SupportMail, AMailProgramThatCannotBeOpenedIsToldWithTheAddress) {
  Env env;
  env.lens("[MEROVANT]\r\nTYPE=OTHER\r\n[HOTLINE]\r\nMAIL=help@merovant.example\r\n");
  ASSERT_TRUE(config::writeDefaultSettings(env.fixture.dir.path()));
  pub().oLang->setLang("en");
  const auto mailButton = [](SystemInfo& w) {
    return ui::findControl<ui::XG_DesignButton>(w.oControl, ui::VQ_Controlbar::buttonName("HOTLINE", 1));
  };
  {
    test::MessageRecorder boxes;
    test::LaunchRecorder launcher;
    platform::LaunchResult none;
    none.status = platform::LaunchStatus::NotInstalled;
    none.error = "no desktop handler for documents (xdg-open)";
    launcher->queueResult(none);
    SystemInfo w;
    w.create();
    test::click(mailButton(w));
    ASSERT_EQ(boxes->texts().size(), 1u);
    EXPECT_EQ(boxes->texts()[0].rfind(config::text(12414, {"help@merovant.example"}), 0), 0u)
        << boxes->texts()[0];
    EXPECT_NE(boxes->texts()[0].find("Support.zip"), std::string::npos) << boxes->texts()[0];
    w.setModalState(false);
  }
  {
    // The desktop handler starts and ends with a failure: no mail program took the link.
    test::MessageRecorder boxes;
    platform::ScopedLauncher real(std::make_shared<platform::SystemLauncher>());
    platform::setDesktopOpener({"false"});
    SystemInfo w;
    w.create();
    test::click(mailButton(w));
    for (int i = 0; i < 400 && boxes->texts().empty(); ++i) {
      test::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    platform::setDesktopOpener({});
    ASSERT_EQ(boxes->texts().size(), 1u);
    EXPECT_EQ(boxes->texts()[0].rfind(config::text(12414, {"help@merovant.example"}), 0), 0u);
    w.setModalState(false);
  }
}

TEST(SupportUpload, DialogChoicesReachTheServiceRedacted) {
  test::SoapTestServer server;
  ASSERT_FALSE(server.port().empty()) << server.log();
  Env env;
  env.lens("[MEROVANT]\r\nTYPE=VQR\r\n");
  env.secrets(server.url("ok/support"));
  env.fixture.dir.write("SALES/CUSTOMER.DBF", customerTable("K1", kPassword));

  SystemInfo w;
  w.create();
  bool opened = false;
  test::whenShown("SENDINFO", [&](QWidget* dlg) {
    auto* d = static_cast<_SENDINFO*>(dlg);
    opened = !d->CHBINI->getData() && d->REMARK->toPlainText().isEmpty();
    d->CHBINI->setData(true);
    d->CHBSALES->setData(true);
    test::type(d->REMARK, "  please look  ");
    test::click(ui::publicControl<ui::XG_DesignButton>("oB_SendInfo01"));
  });
  ui::send(w.CSYSTEM, ui::ev::RightClick);
  EXPECT_TRUE(opened);
  EXPECT_EQ(w.cSupportType, "VQR");
  EXPECT_EQ(w.cRemark, "please look");
  EXPECT_TRUE(w.lIni && w.lSales && !w.lOrder);

  const auto seen = server.requests();
  ASSERT_EQ(seen.size(), 1u) << server.log();
  EXPECT_EQ(seen[0].method, "Send2Support");
  EXPECT_EQ(seen[0].path, "/ok/support");
  EXPECT_EQ(seen[0].names(), (std::vector<std::string>{"UID", "PWD", "PARTNER", "DATA"}));
  EXPECT_EQ(seen[0].find("UID")->bytes, "K100");
  EXPECT_EQ(seen[0].find("PWD")->bytes, kPassword);
  EXPECT_EQ(seen[0].find("PARTNER")->bytes, "VQR");
  std::string data = seen[0].find("DATA")->bytes;
  if (auto decoded = platform::base64Decode(data)) data = *decoded;
  EXPECT_EQ(data, env.fixture.dir.read("Support.zip"));
  std::map<std::string, std::string> all;
  unpackAll(env.fixture.dir.path() / "Support.zip", env.fixture.dir.path() / "out", all);
  EXPECT_NE(all["Information.log"].find("Bemerkung please look\r\n"), std::string::npos);
  for (const auto& [name, bytes] : all) {
    EXPECT_EQ(bytes.find(kPassword), std::string::npos) << name;
    EXPECT_EQ(bytes.find(enciphered(kPassword)), std::string::npos) << name;
  }
  EXPECT_EQ(env.log->lines.back(), "Send to server");
  EXPECT_EQ(env.log->error, "L_10147");
  w.setModalState(false);
}

TEST(SupportUpload, FaultsAndMissingServersEndTheStatusWithTheirError) {
  test::SoapTestServer server;
  ASSERT_FALSE(server.port().empty()) << server.log();
  struct Case {
    std::string url, type, error;
  };
  const std::vector<Case> cases = {
      {server.url("fault"), "VQR", "Error 4711: Login failed"},
      {"http://127.0.0.1:1/", "VQR", "Error: "},
      {server.url("ok"), "OLD", "Error: no support server"},
  };
  for (const Case& c : cases) {
    Env env;
    env.lens("[MEROVANT]\r\nTYPE=VQR\r\n");
    env.secrets(c.url);
    SystemInfo w;
    w.cSupportType = c.type;
    w.Send2Support();
    EXPECT_EQ(env.log->error.rfind(c.error, 0), 0u) << c.url << ": " << env.log->error;
    for (const std::string& line : env.log->lines) EXPECT_EQ(line.find(kPassword), std::string::npos);
  }
}

// An archive that cannot be made, or is gone from its name as it is read
// (another user put a pipe there): nothing goes to the server, and the user
// is told so, with what stands at the name.
TEST(SupportUpload, AnArchiveNotMadeOrNotReadIsNotSent) {
  test::SoapTestServer server;
  ASSERT_FALSE(server.port().empty()) << server.log();
  const struct {
    const char* why;
    bool folder;  // at the name from the start, so no archive is made
    bool named;   // the box names what stands there
  } cases[] = {{"a pipe put there as it is sent", false, true}, {"a folder there", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Env env;
    env.lens("[MEROVANT]\r\nTYPE=VQR\r\n");
    env.secrets(server.url("ok/support"));
    const fs::path archive = env.fixture.dir.path() / "Support.zip";
    if (c.folder) env.fixture.dir.write("Support.zip/kept.txt", "kept");
    env.log->onStatus = [&](std::string_view step) {
      if (c.folder || step != "Send to server") return;
      fs::remove(archive);
      ASSERT_EQ(::mkfifo(archive.c_str(), 0666), 0);
    };
    SystemInfo w;
    w.cSupportType = "VQR";
    w.Send2Support();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(env.log->error.rfind(config::text(99660, {"Support.zip"}), 0), 0u) << env.log->error;
    const std::string refused = config::readRefusalText("Support.zip", platform::lookAtName(archive));
    EXPECT_EQ(!refused.empty(), c.named);
    EXPECT_NE(env.log->error.find(refused), std::string::npos) << env.log->error;
  }
}

TEST(SupportDialog, CloseButtonSendsNothingAndAStrayCloseDoesNotEndIt) {
  Env env;
  env.lens("[MEROVANT]\r\nTYPE=VQR\r\n");
  SystemInfo w;
  w.create();
  w.cRemark = "kept";
  QWidget other;
  test::whenShown("SENDINFO", [&](QWidget* dlg) {
    ui::post(&other, ui::ev::Close);
    test::processEvents();
    EXPECT_TRUE(dlg->isVisible());
    test::click(ui::publicControl<ui::XG_DesignButton>("oB_SendInfo02"));
  });
  w.CreateSendInfo();
  EXPECT_EQ(w.cRemark, "kept");
  EXPECT_TRUE(env.log->lines.empty());
  w.setModalState(false);
}

// The upload dialog speaks the interface's language, its title and every
// label from the shipped language tables.
TEST(SupportDialog, TitleAndLabelsComeFromTheLanguageTable) {
  struct Case {
    const char* lang;
    std::string title, archive;
  };
  for (const Case& c : {Case{"en", "Send files to support", "Archive tables"},
                        Case{"de", "Dateien an Support senden", "Archivtabellen"}}) {
    Env env;
    env.lens("[MEROVANT]\r\nTYPE=VQR\r\n");
    ASSERT_TRUE(config::writeDefaultSettings(env.fixture.dir.path()));
    pub().oLang->setLang(c.lang);
    SystemInfo w;
    w.create();
    std::string title, archive;
    std::vector<std::string> unresolved;
    test::whenShown("SENDINFO", [&](QWidget* dlg) {
      title = dlg->windowTitle().toStdString();
      archive = ui::caption(static_cast<_SENDINFO*>(dlg)->CARCHIV1);
      for (const QLabel* l : dlg->findChildren<QLabel*>())
        if (ui::caption(l).rfind("L_", 0) == 0) unresolved.push_back(l->objectName().toStdString());
      test::click(ui::publicControl<ui::XG_DesignButton>("oB_SendInfo02"));
    });
    w.CreateSendInfo();
    EXPECT_EQ(title, c.title) << c.lang;
    EXPECT_EQ(archive, c.archive) << c.lang;
    EXPECT_EQ(unresolved, std::vector<std::string>{}) << c.lang;
    w.setModalState(false);
  }
}

}  // namespace
}  // namespace orv::windows::support
