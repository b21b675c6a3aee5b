// The server version check and the start-up reminder against the loopback
// servers, with recording stand-ins of the window and the downloads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Base64.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Pub.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/CallByName.h"
#include "support/RecordingMessageSink.h"
#include "support/SoapTestServer.h"
#include "support/TempDir.h"
#include "transfer/Communication.h"
#include "transfer/FtpClient.h"
#include "transfer/FtpTestServer.h"
#include "transfer/update/OnlineUpdate.h"
#include "transfer/update/ServerVersions.h"

namespace orv::transfer::update {

// A user session of a multi-user station, as read by name.
class Test_Station : public platform::Object {
  ORV_OBJECT(Test_Station)
 public:
  std::string type = "LOCAL";
  std::string path;
};

const platform::ClassInfo& Test_Station::staticClassInfo() {
  using S = Test_Station;
  static const platform::ClassInfo info =
      platform::ClassBuilder<S>("Test_Station")
          .property("lMulti", [](const S&) { return platform::Value(true); })
          .property("cType", [](const S& s) { return platform::Value(s.type); })
          .property("cPath", [](const S& s) { return platform::Value(s.path); })
          .build();
  return info;
}

namespace {

namespace fs = std::filesystem;
using platform::Value;
using test::FtpTestServer;
using test::SoapTestServer;

// What the check called by name, each as "NAME(arg,arg...)".
struct Calls {
  std::vector<std::string> seen;
  bool accept = true;  // the information window's answer
};

Calls& calls() {
  static Calls c;
  return c;
}

void installStandIns() {
  for (const char* name : {"SHOWINFORMATION", "PROGUPDATEONLINE", "IMPORTPRICELISTONLINE",
                           "LOADPRICEDESIGNONLINE", "IMPORTFRAMEONLINE"})
    platform::functions().add(name, [name = std::string(name)](platform::CallArgs& a) {
      std::string line = name + "(";
      for (std::size_t i = 0; i < a.count(); ++i) {
        const Value& v = a[i];
        line += (i ? "," : "") + (v.isObject() ? std::string("comm") : test::shown(v));
      }
      calls().seen.push_back(line + ")");
      return name == "SHOWINFORMATION" ? Value(calls().accept) : Value(true);
    });
}

std::string b64(const std::string& s) { return platform::base64Encode(s); }

class PriceListInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(soap.port().empty()) << soap.log();
    installStandIns();
    calls() = {};
    values->oLang = std::make_shared<config::VQ_Language>();
    values->oLang->cLang = "DE";
    values->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    values->oUserIni->SetString("CUSTOMER", "NUMBER", "4711");
    lens(
        "[UPDATE]\r\nCHECK=START;SEND\r\nAUTOPROGRAM=MESSAGE\r\nAUTOPRODUCT=MESSAGE\r\nAUTOPRICE=MESSAGE\r\n"
        "AUTOFRAME=MESSAGE\r\n[CONFIGURATION]\r\nPRICELIST=YES\r\nTYPE=QOD\r\n");
    values->aPubSupp = {"LUM"};
    comm = std::make_shared<config::TIniFile>("COMMUNICATION.INI");
    comm->SetString("COMMUNICATION", "USERNAME", FtpTestServer::kUser, true);
    comm->SetString("COMMUNICATION", "PASSWORD", FtpTestServer::kPassword, true);
    comm->SetString("COMMUNICATION", "TIMEOUT", "10");
    for (const char* s : {"INFO", "INFO_PROD", "INFO_PROG", "INFO_PRIC", "INFO_FRAME"}) {
      comm->SetString(std::string("COMM ") + s, "SERVICE", s);
      comm->SetString(std::string("COMM ") + s, "TIMEOUT", "10");
      comm->SetString(std::string("COMM ") + s, "SERVER01",
                      soap.url("answer") + "?f=" + (dir / (std::string(s) + ".xml")).string(), true);
    }
    comm->SetString("COMM INFO", "MODE", "SOAP");
  }
  void lens(const std::string& text) {
    dir.write("MEROVANT.INI", text);
    // As in the program, USER.INI is asked first.
    values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI", values->oUserIni);
  }
  void setLens(const char* section, const char* key, const std::string& value) {
    values->oLensIni->SetString(section, key, value);
  }
  // The answer of one service: the variables as name and value.
  void answer(const char* service, const std::vector<std::pair<std::string, std::string>>& vars) {
    std::string inner = "<m:InfoResponse xmlns:m=\"urn:test\">";
    for (const auto& [n, v] : vars) inner += "<" + n + ">" + v + "</" + n + ">";
    dir.write(std::string(service) + ".xml", inner + "</m:InfoResponse>");
  }
  void info(const std::string& text, const std::string& news = "") {
    std::vector<std::pair<std::string, std::string>> vars = {{"Info", b64(text)}};
    if (!news.empty()) vars.emplace_back("Info_PROGRAM", b64(news));
    answer("INFO", vars);
  }
  std::string mark(const std::string& key) { return values->oUserIni->GetString("UPDATE", key); }
  Value check(bool online, Value c, bool send) {
    return Value(GETPRICELISTINFO(Value(online), c, Value(send)));
  }

  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  ScopedPub values;
  test::MessageRecorder messages;
  SoapTestServer soap;
  std::shared_ptr<config::TIniFile> comm;
  platform::ScopedClock clock{platform::Date::fromYmd(2026, 12, 3), 9, 30, 5};
};

TEST(ServerVersions, StampsAndInfoItems) {
  EXPECT_EQ(serverStamp("150324", "DDMMYY")->number, 202403150000.0);
  EXPECT_EQ(serverStamp("1503241230", "DDMMYY")->number, 202403151230.0);
  EXPECT_EQ(serverStamp("20240101")->number, 202401010000.0);
  // Letters, short or long texts, and digits that are no day or no time of
  // it, are no stamps: nothing is newer.
  for (const char* bad : {"", "2024O101", "2024010", "150324x", "2024010112301", "20241399", "20230229",
                          "00000000", "202401012400", "202401011260"})
    EXPECT_FALSE(serverStamp(bad)) << bad;
  EXPECT_EQ(serverStamp("20240229")->number, 202402290000.0);
  for (const char* bad : {"15032", "320124", "1503242400"}) EXPECT_FALSE(serverStamp(bad, "DDMMYY")) << bad;

  ServerVersions one;
  readInfoText("ZU6,20261201;PROGRAM,202612011200;X,20260101;PRICE;FRAME,20261101;FRAME,20261102", 1, one);
  EXPECT_EQ(one.product->text, "20261201");
  EXPECT_EQ(one.program->number, 202612011200.0);
  EXPECT_FALSE(one.price);
  EXPECT_EQ(one.frame->text, "20261102");

  ServerVersions two;
  readInfoText("ZU6,20260301#20260101;PRICE,20260401", 2, two);
  ASSERT_EQ(two.productEntries.size(), 2u);
  EXPECT_EQ(two.productEntries[1]->text, "20260101");
  EXPECT_EQ(two.priceEntries[0]->text, "20260401");
  EXPECT_FALSE(two.priceEntries[1]);
  EXPECT_FALSE(two.product);
}

TEST_F(PriceListInfoTest, OccasionAndModesKeepTheCheckFromRunning) {
  struct Case {
    const char* name;
    std::string check;
    bool send;
    std::string autos;  // program, product, price
  };
  const std::vector<Case> cases = {
      {"only at start, after sending", "START", true, "MESSAGE"},
      {"only after sending, at start", "SEND", false, "MESSAGE"},
      {"all modes NO", "START;SEND", false, "NO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setLens("UPDATE", "CHECK", c.check);
    for (const char* k : {"AUTOPROGRAM", "AUTOPRODUCT", "AUTOPRICE"}) setLens("UPDATE", k, c.autos);
    setLens("UPDATE", "AUTOFRAME", "YES");
    EXPECT_EQ(test::shown(check(true, Value(), c.send)), ".F.");
  }
  EXPECT_TRUE(soap.requests().empty());
  EXPECT_EQ(mark("LASTCHECK"), "");
}

TEST_F(PriceListInfoTest, NewerKindsAreMarkedAndStartedAsTheModesSay) {
  setLens("UPDATE", "PROGRAM", "202611010000");
  setLens("UPDATE", "PRODUCT", "20240101");
  setLens("UPDATE", "PRICE", "20261201");
  setLens("UPDATE", "AUTOPRODUCT", "YES");
  setLens("UPDATE", "AUTOFRAME", "YES");
  // Equal price stamps are not newer; a date without time is older than the
  // same day at 08:00.
  info("ZU6,202401010800;PROGRAM,202612011200;PRICE,20261201;FRAME,20261105", "What is new");
  EXPECT_EQ(test::shown(check(true, Value(), false)), ".T.");
  EXPECT_EQ(mark("CHECKPROGRAM"), "202612011200");
  EXPECT_EQ(mark("CHECKPRODUCT"), "202401010800");
  EXPECT_EQ(mark("CHECKPRICE"), "");
  EXPECT_EQ(mark("CHECKFRAME"), "20261105");
  EXPECT_EQ(mark("LASTCHECK"), "03.12.2026 09:30:05");
  std::ifstream prog(dir / "PROG.VER");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(prog), {}), "202612011200");
  // Program: a notice and the news; product and frame: the notice and the
  // download on the check's session, one supplier so no supplier text.
  EXPECT_EQ(messages->texts(),
            (std::vector<std::string>{"L_10121.\r\nL_10120", "L_10122.\r\nL_10123", "L_10299.\r\nL_10123"}));
  EXPECT_EQ(calls().seen, (std::vector<std::string>{"SHOWINFORMATION(NIL,.F.,What is new,.T.)",
                                                    "IMPORTPRICELISTONLINE(.T.,comm,NIL)",
                                                    "IMPORTFRAMEONLINE(.T.,comm,NIL)"}));
  EXPECT_FALSE(fs::exists(dir / "info_program.txt"));
  const auto seen = soap.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].find("FORMAT")->bytes, "ZU6;PROGRAM;PRICE;FRAME");
  EXPECT_EQ(seen[0].find("LANGUAGE")->bytes, "DE");
}

TEST_F(PriceListInfoTest, SeveralSuppliersAreComparedEach) {
  values->aPubSupp = {"A", "B"};
  setLens("UPDATE", "PRODUCT_A", "20260201");
  setLens("UPDATE", "PRODUCT_B", "20260101");
  setLens("UPDATE", "PRICE_A", "20260101");
  setLens("UPDATE", "AUTOPRODUCT", "YES");
  setLens("UPDATE", "AUTOFRAME", "YES");
  info("ZU6,20260301#20260101;PRICE,20260101;FRAME,20261105");
  EXPECT_TRUE(GETPRICELISTINFO(Value(true), Value(), Value(false)));
  EXPECT_EQ(mark("CHECKPRODUCT"), "20260301");
  EXPECT_EQ(mark("CHECKPRODSUPPL"), "A");
  // The price comparison ran and found nothing: the frame download gets its empty text.
  EXPECT_EQ(calls().seen,
            (std::vector<std::string>{"IMPORTPRICELISTONLINE(.T.,comm,A)", "IMPORTFRAMEONLINE(.T.,comm,)"}));
}

// The price list is asked for by CONFIGURATION TYPE: any part of "XUH#QOD"
// and the empty code, as the check has always matched them.
TEST_F(PriceListInfoTest, ThePriceListIsAskedForByEdition) {
  info("ZU6,20240101");
  for (const auto& [edition, asked] :
       std::initializer_list<std::pair<const char*, bool>>{{"QOD", true},
                                                           {"XUH", true},
                                                           {"", true},
                                                           {"H#Q", true},
                                                           {"JQX", false},
                                                           {"qod", false},
                                                           {"XUH#QODX", false}}) {
    SCOPED_TRACE(edition);
    setLens("CONFIGURATION", "TYPE", edition);
    const std::size_t before = soap.requests().size();
    check(true, Value(), false);
    const auto seen = soap.requests();
    ASSERT_EQ(seen.size(), before + 1);
    EXPECT_EQ(seen.back().find("FORMAT")->bytes, asked ? "ZU6;PROGRAM;PRICE;FRAME" : "ZU6;PROGRAM;FRAME");
  }
}

TEST_F(PriceListInfoTest, TheInformationWindowDecidesTheProgramDownload) {
  setLens("UPDATE", "AUTOPROGRAM", "YES");
  dir.write("software_info_DE.txt", "H1 news");
  struct Case {
    bool send;
    bool accept;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {false, true, {"SHOWINFORMATION(NIL,.T.,H1 news)", "PROGUPDATEONLINE(.T.,comm)"}},
      {true, false, {"SHOWINFORMATION(NIL,.F.,H1 news)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.send);
    calls() = {};
    calls().accept = c.accept;
    messages->clear();
    info("PROGRAM,202612011200");
    EXPECT_TRUE(GETPRICELISTINFO(Value(true), Value(), Value(c.send)));
    EXPECT_EQ(calls().seen, c.calls);
    EXPECT_TRUE(messages->texts().empty());
  }
}

// Answers without the variables read, per-kind services and faults.
TEST_F(PriceListInfoTest, AnswersThatDeliverNothing) {
  setLens("UPDATE", "PRODUCT", "20240101");
  struct Case {
    const char* name;
    std::function<void()> prepare;
    bool result;
    std::string product;  // CHECKPRODUCT afterwards
  };
  const std::vector<Case> cases = {
      {"no first variable", [&] { answer("INFO", {}); }, true, ""},
      {"not Base64",
       [&] {
         answer("INFO", {{"Info", "%%%"}});
       },
       true, ""},
      {"letters in the stamp", [&] { info("ZU6,2026O101"); }, true, ""},
      {"no day of the calendar", [&] { info("ZU6,20241399"); }, true, ""},
      {"neither response nor fault",
       [&] {
         dir.write("INFO.xml", "<m:Other xmlns:m=\"u\"><Info>" + b64("ZU6,20261201") + "</Info></m:Other>");
       },
       true, ""},
      {"no server", [&] { comm->SetString("COMM INFO", "SERVER01", soap.url("nothing"), true); }, true, ""},
      {"fault", [&] { comm->SetString("COMM INFO", "SERVER01", soap.url("fault"), true); }, false, ""},
      // One service per kind: a program service answering neither way
      // leaves the other kinds.
      {"per kind",
       [&] {
         comm->SetString("COMM INFO_PROD", "MODE", "SOAP");
         answer("INFO_PROD", {{"Info", b64("ZU6,20261201")}, {"Info_ZU6", b64("zu6 news")}});
         dir.write("INFO_PROG.xml",
                   "<m:Other xmlns:m=\"u\"><Info>" + b64("PROGRAM,20261201") + "</Info></m:Other>");
         answer("INFO_PRIC", {{"Whatever", b64("PRICE,20261201")}});
         answer("INFO_FRAME", {{"Data", b64("FRAME,20261201")}});
       },
       true, "20261201"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    values->oUserIni->EraseSection("UPDATE");
    messages->clear();
    c.prepare();
    EXPECT_EQ(GETPRICELISTINFO(Value(true), Value(), Value(false)), c.result);
    EXPECT_EQ(mark("CHECKPRODUCT"), c.product);
    // Nothing newer is announced.
    if (c.product.empty()) {
      EXPECT_TRUE(messages->texts().empty());
    }
    EXPECT_EQ(mark("CHECKPROGRAM"), "");
    EXPECT_EQ(mark("LASTCHECK").empty(), !c.result);
  }
  EXPECT_EQ(mark("CHECKPRICE"), "20261201");
  EXPECT_EQ(mark("CHECKFRAME"), "20261201");
  const auto seen = soap.requests();
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen[seen.size() - 4].find("FORMAT")->bytes, "ZU6");
  EXPECT_EQ(seen.back().find("FORMAT")->bytes, "FRAME");
}

class FtpVersionTest : public PriceListInfoTest {
 protected:
  void SetUp() override {
    PriceListInfoTest::SetUp();
    ASSERT_FALSE(ftp.port().empty()) << ftp.log();
    comm->SetString("COMM INFO", "MODE", "FTP");
    comm->SetString("COMM INFO", "SERVER01", ftp.address(), true);
    fs::create_directories(ftp.root() / "data");
  }
  void serve(const std::string& database, const std::string& software) {
    std::ofstream(ftp.root() / "data" / "database_version.txt", std::ios::binary) << database;
    std::ofstream(ftp.root() / "data" / "software_version.txt", std::ios::binary) << software;
  }
  FtpTestServer ftp;
};

TEST_F(FtpVersionTest, VersionFilesOfEveryLineEnding) {
  setLens("UPDATE", "PROGRAM", "20240101");
  const std::vector<std::pair<std::string, std::string>> files = {
      {"150324 build 7", "010124\r\n1503241200\r\n"},
      {"150324", "010124\r1503241200"},
      {"150324\n", "010124\n1503241200\n\n"},
      {"150324", "1503241200"},
  };
  for (const auto& [database, software] : files) {
    SCOPED_TRACE(software);
    values->oUserIni->EraseSection("UPDATE");
    serve(database, software);
    dir.write("database_info_DE.txt", "stale");
    EXPECT_TRUE(GETPRICELISTINFO(Value(true), Value(), Value(false)));
    EXPECT_EQ(mark("CHECKPRODUCT"), "150324");
    EXPECT_EQ(mark("CHECKPROGRAM"), "1503241200");
    // The server has no information file: the old one is gone.
    EXPECT_FALSE(fs::exists(dir / "database_info_DE.txt"));
    EXPECT_FALSE(fs::exists(dir / "database_version.txt"));
  }
}

TEST_F(FtpVersionTest, WhatTheFtpQueryCannotTell) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
  };
  const std::vector<Case> cases = {
      {"letters", [&] { serve("15O324", "abc"); }},
      {"short", [&] { serve("1503", "15032"); }},
      {"missing files", [&] { fs::remove_all(ftp.root() / "data"); }},
      // Several suppliers get no stamp per supplier over FTP.
      {"several suppliers",
       [&] {
         fs::create_directories(ftp.root() / "data");
         serve("150324", "");
         values->aPubSupp = {"A", "B"};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    EXPECT_TRUE(GETPRICELISTINFO(Value(true), Value(), Value(false)));
    EXPECT_EQ(mark("CHECKPRODUCT"), "");
    EXPECT_EQ(mark("CHECKPROGRAM"), "");
  }
  // A refused login is a failure: nothing written.
  values->oUserIni->EraseSection("UPDATE");
  comm->SetString("COMMUNICATION", "PASSWORD", "wrong", true);
  EXPECT_FALSE(GETPRICELISTINFO(Value(true), Value(), Value(false)));
  EXPECT_EQ(mark("LASTCHECK"), "");
}

TEST_F(FtpVersionTest, TheCallersSessionIsNeitherAskedNorClosed) {
  serve("150324", "1503241200");
  auto own = Communication::create("FTP", comm);
  ASSERT_TRUE(own->Connect(ftp.address()));
  ASSERT_TRUE(own->Login());
  EXPECT_TRUE(GETPRICELISTINFO(Value(true), Value(own), Value(true)));
  EXPECT_TRUE(own->oConnection->loggedIn());
  EXPECT_EQ(mark("CHECKPRODUCT"), "");
  EXPECT_EQ(mark("LASTCHECK"), "03.12.2026 09:30:05");
  own->Disconnect();
}

TEST_F(PriceListInfoTest, RemindersOfPendingMarks) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> settings;  // UPDATE keys of USER.INI
    bool infoFile;
    bool result;
    std::vector<std::string> texts, calls;
  };
  const std::vector<Case> cases = {
      {"all NO, frame pending",
       {{"AUTOPROGRAM", "NO"},
        {"AUTOPRODUCT", "NO"},
        {"AUTOPRICE", "NO"},
        {"AUTOFRAME", "YES"},
        {"CHECKFRAME", "1"}},
       false,
       false,
       {},
       {}},
      {"product pending, NO", {{"AUTOPRODUCT", "NO"}, {"CHECKPRODUCT", "20261201"}}, false, true, {}, {}},
      {"product pending, MESSAGE", {{"CHECKPRODUCT", "20261201"}}, false, true, {"L_10122.\r\nL_10109"}, {}},
      {"product pending, MESSAGE, information",
       {{"CHECKPRODUCT", "20261201"}, {"CHECKPRODSUPPL", "QO"}},
       true,
       true,
       {},
       {"SHOWINFORMATION(NIL,.F.,news)", "IMPORTPRICELISTONLINE(.F.,NIL,QO)"}},
      {"not pending",
       {{"CHECKPRODUCT", "***"}, {"CHECKPRICE", "  "}, {"CHECKPROGRAM", ""}},
       true,
       false,
       {},
       {}},
      {"price YES after the product window",
       {{"CHECKPRODUCT", "20261201"}, {"CHECKPRICE", "20261201"}, {"AUTOPRICE", "YES"}},
       true,
       true,
       {"L_10122.\r\nL_10123"},
       {"SHOWINFORMATION(NIL,.F.,news)", "IMPORTPRICELISTONLINE(.F.,NIL,)",
        "LOADPRICEDESIGNONLINE(.F.,NIL,)"}},
      {"frame YES",
       {{"CHECKFRAME", "20261201"}, {"AUTOFRAME", "YES"}},
       false,
       true,
       {"Es stehen neue Fassungen auf dem Server bereit.\r\nL_10123"},
       {"IMPORTFRAMEONLINE(.F.,NIL,)"}},
      {"program YES",
       {{"CHECKPROGRAM", "2026"}, {"AUTOPROGRAM", "YES"}},
       false,
       true,
       {"L_10121.\r\nL_10123"},
       {"PROGUPDATEONLINE(.F.)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    values->oUserIni->EraseSection("UPDATE");
    calls() = {};
    messages->clear();
    for (const auto& [k, v] : c.settings) values->oUserIni->SetString("UPDATE", k, v);
    if (c.infoFile)
      dir.write("database_info_DE.txt", "news");
    else
      fs::remove(dir / "database_info_DE.txt");
    EXPECT_EQ(CHECKPRICELISTINFO(false), c.result);
    EXPECT_EQ(messages->texts(), c.texts);
    EXPECT_EQ(calls().seen, c.calls);
  }
}

// The marks as the QOD catalogue check leaves them make the reminder start
// the download for its supplier.
TEST_F(PriceListInfoTest, TheQodCatalogueChecksMarkIsReminded) {
  setLens("UPDATE", "AUTOPRODUCT", "YES");
  values->oUserIni->SetString("UPDATE", "CHECKPRODUCT", "20120315");
  values->oUserIni->SetString("UPDATE", "CHECKPRODSUPPL", "QO");
  platform::FunctionRegistry registry;
  registerUpdateFunctions(registry);
  test::runNamedCalls(registry, {{"CHECKPRICELISTINFO", {}, ".T."}});
  EXPECT_EQ(calls().seen, (std::vector<std::string>{"IMPORTPRICELISTONLINE(.F.,NIL,QO)"}));
}

TEST_F(PriceListInfoTest, LocalStationComparesWithTheCentralSettings) {
  fs::create_directories(dir / "server");
  dir.write("server/USER.INI", "[UPDATE]\r\nPRODUCT=20260301\r\nPROGRAM=202601011200\r\nPRICE=\r\n");
  auto station = std::make_shared<Test_Station>();
  station->path = "server\\";
  values->oPubUser = Value(std::static_pointer_cast<platform::Object>(station));
  values->oUserAdd = std::make_shared<config::TIniFile>("OWN.INI");
  values->oUserAdd->SetString("UPDATE", "PRODUCT", "20260101");
  // The own program stamp is empty: the program folder's MEROVANT.INI has it.
  setLens("UPDATE", "PROGRAM", "202601011200");
  EXPECT_FALSE(CHECKPRICELISTINFO(false));
  EXPECT_EQ(values->oUserAdd->GetString("UPDATE", "CHECKPRODUCT"), "20260301");
  EXPECT_EQ(values->oUserAdd->GetString("UPDATE", "CHECKPROGRAM"), "");
  EXPECT_EQ(mark("CHECKPRODUCT"), "");
  EXPECT_EQ(messages->texts(), (std::vector<std::string>{"L_10122.\r\nL_10109"}));

  // A newer central program is reminded (and counts), but only told when
  // asked for messages only.
  dir.write("server/USER.INI", "[UPDATE]\r\nPROGRAM=202612011200\r\n");
  setLens("UPDATE", "AUTOPROGRAM", "YES");
  messages->clear();
  EXPECT_TRUE(CHECKPRICELISTINFO(true));
  EXPECT_EQ(values->oUserAdd->GetString("UPDATE", "CHECKPROGRAM"), "202612011200");
  EXPECT_TRUE(fs::exists(dir / "PROG.VER"));
  EXPECT_EQ(messages->texts().at(0), "L_10121.\r\nL_10120");
  EXPECT_TRUE(calls().seen.empty());
}

}  // namespace
}  // namespace orv::transfer::update
