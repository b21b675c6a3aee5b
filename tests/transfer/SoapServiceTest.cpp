// SOAP services against the loopback stub: the request variables and their
// order, the answer object, faults, routing and fail-over, time-outs, bad
// answers, attachments, diagnostics without secrets and the proxy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "config/TIniFile.h"
#include "platform/Base64.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/VersionResource.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Object.h"
#include "support/SoapTestServer.h"
#include "support/TempDir.h"
#include "transfer/Communication.h"
#include "transfer/FtpTestServer.h"
#include "transfer/SoapAnswer.h"
#include "transfer/TransferFunctions.h"

namespace orv::transfer {
namespace {

namespace fs = std::filesystem;
using config::TIniFile;
using platform::Value;
using test::SoapTestServer;

constexpr const char* kCustomerPw = "Cust-Pw-1";
constexpr const char* kAgencyPw = "Agency-Pw-3";
constexpr const char* kCommPw = "Comm-Pw-9";

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Attachments go to the system's temporary folder: the test's own here.
class ScopedTmpDir {
 public:
  explicit ScopedTmpDir(const fs::path& dir) {
    if (const char* old = std::getenv("TMPDIR")) saved_ = old;
    fs::create_directories(dir);
    ::setenv("TMPDIR", dir.c_str(), 1);
  }
  ~ScopedTmpDir() {
    if (saved_.empty())
      ::unsetenv("TMPDIR");
    else
      ::setenv("TMPDIR", saved_.c_str(), 1);
  }

 private:
  std::string saved_;
};

platform::ArrayPtr pairs(std::initializer_list<std::pair<std::string, Value>> list) {
  auto a = std::make_shared<platform::Array>();
  for (const auto& [name, value] : list) a->push_back(Value::newArray({Value(name), value}));
  return a;
}

class SoapServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(server.port().empty()) << server.log();
    comm = std::make_shared<TIniFile>("COMMUNICATION.INI");
    comm->SetString("COMMUNICATION", "USERNAME", "kunde42", true);
    comm->SetString("COMMUNICATION", "PASSWORD", kCommPw, true);
    comm->SetString("SALES_AGENCY", "USERNAME", "agent7", true);
    comm->SetString("SALES_AGENCY", "PASSWORD", kAgencyPw, true);
    comm->SetString("COMM INFO", "SERVICE", "GetInfo");
    comm->SetString("COMM INFO", "TIMEOUT", "20");
    comm->SetString("COMM INFO", "SERVER01", server.url("ok"), true);
    pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
    pub().oUserIni->SetString("CUSTOMER", "NUMBER", "12345");
    pub().oUserIni->SetString("CUSTOMER", "PASSWORD", kCustomerPw, true);
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI");
    pub().oLensIni->SetString("PRODUCT", "SUPPLIER", "LAB7");
    pub().oLensIni->SetString("SOAP", "SUBSERVICE_NAME", "sub1");
    pub().oLensIni->SetString("SOAP", "ENCODED", "YES");
  }

  std::shared_ptr<Communication> soap() { return Communication::create("SOAP", comm); }

  void setServers(const std::string& section, const std::vector<std::string>& urls) {
    for (std::size_t i = 0; i < urls.size(); ++i)
      comm->SetString(section, "SERVER0" + std::to_string(i + 1), urls[i], true);
  }

  std::vector<fs::path> attachmentFiles() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir / "tmp")) out.push_back(e.path());
    return out;
  }

  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  ScopedPub pubValues;
  SoapTestServer server;  // its own folder is not among the attachments
  ScopedTmpDir tmp{dir / "tmp"};
  std::shared_ptr<TIniFile> comm;
};

TEST_F(SoapServiceTest, SetSoapVarBuildsTheStandardAndTheShopList) {
  platform::setVersionResource({{"ProductName", "Orvessa"}, {"FileVersion", "3.1"}});
  auto c = soap();
  c->SetSOAPVar("PLIMBET");
  std::vector<std::pair<std::string, std::string>> got;
  for (const Value& e : *c->aSOAPVar) got.emplace_back((*e.array())[0].text(), (*e.array())[1].text());
  const std::vector<std::pair<std::string, std::string>> standard = {{"UID", "12345"},
                                                                     {"PWD", kCustomerPw},
                                                                     {"CLIENT", "Orvessa"},
                                                                     {"VERSION", "3.1"},
                                                                     {"PARTNER", "LAB7"},
                                                                     {"FORMAT", "PLIMBET"},
                                                                     {"DATA", ""},
                                                                     {"TRANSFERMODE", "STREAM"},
                                                                     {"SALES_AGENCY_UID", "agent7"},
                                                                     {"SALES_AGENCY_PWD", kAgencyPw},
                                                                     {"PRODUCTVERSION", "Unknown"},
                                                                     {"SERVICE", "sub1"},
                                                                     {"ENCODED", "YES"}};
  EXPECT_EQ(got, standard);

  // Without a format the entry is there with no value; by name as callers do.
  const Value made(c);
  ASSERT_TRUE(platform::callMethod(made, "setsoapvar", {}).ok());
  EXPECT_TRUE((*(*c->aSOAPVar)[5].array())[1].isNil());
  EXPECT_EQ((*(*c->aSOAPVar)[7].array())[1].text(), "STREAM");

  struct Case {
    std::string shopSetting, programType;
    std::vector<std::string> names;
  };
  const std::vector<std::string> shortList = {"UID", "PWD", "SHOP", "CLIENT", "VERSION", "FORMAT", "DATA"};
  const std::vector<Case> cases = {
      {"", "VQS", shortList},
      {"WEBSHOP", "WEBSHOP", shortList},
      {"WEBSHOP", "VQS", {}},  // the standard list
      {"", "VQR", {}},
  };
  for (const auto& k : cases) {
    if (k.shopSetting.empty())
      pub().oLensIni->DeleteKey("SOAP", "SHOPCODE");
    else
      pub().oLensIni->SetString("SOAP", "SHOPCODE", k.shopSetting);
    c->SetSOAPVar("F", "PAYLOAD", k.programType);
    std::vector<std::string> names;
    for (const Value& e : *c->aSOAPVar) names.push_back((*e.array())[0].text());
    EXPECT_EQ(names.size(), k.names.empty() ? standard.size() : k.names.size()) << k.programType;
    if (!k.names.empty()) {
      EXPECT_EQ(names, k.names) << k.programType;
    }
  }
}

TEST_F(SoapServiceTest, ServiceSendsTheListInOrderAndReadsTheAnswer) {
  platform::registerClass<Communication>();
  const Value made(platform::classes().create("Communication"));
  ASSERT_TRUE(platform::callMethod(made, "init", {Value("SOAP"), Value()}).ok());
  auto c = std::dynamic_pointer_cast<Communication>(made.object());
  c->oCommIni = comm;
  c->SetSOAPVar("PLIMBET");
  c->aSOAPVar->push_back(Value::newArray({Value("LANGUAGE"), Value("DE")}));

  const platform::EvalResult r = platform::callMethod(made, "executeservice", {Value("INFO")});
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_TRUE(r.value.isObject()) << c->cError;
  EXPECT_EQ(c->nError, 0);

  const auto seen = server.requests();
  ASSERT_EQ(seen.size(), 1u) << server.log();
  EXPECT_EQ(seen[0].method, "GetInfo");
  EXPECT_EQ(seen[0].headers.at("SOAPAction"), "\"urn:MerovantServer#GetInfo\"");
  EXPECT_EQ(seen[0].headers.at("Content-Type"), "text/xml; charset=utf-8");
  EXPECT_EQ(seen[0].names(),
            (std::vector<std::string>{"UID", "PWD", "CLIENT", "VERSION", "PARTNER", "FORMAT", "DATA",
                                      "TRANSFERMODE", "SALES_AGENCY_UID", "SALES_AGENCY_PWD",
                                      "PRODUCTVERSION", "SERVICE", "ENCODED", "LANGUAGE"}));
  EXPECT_EQ(seen[0].find("UID")->bytes, "12345");  // the list's own, not cUser
  EXPECT_EQ(seen[0].find("PWD")->bytes, kCustomerPw);

  const Value& answer = r.value;
  EXPECT_EQ(platform::getMember(answer, "Action").value.text(), "GetInfoResponse");
  const Value all = platform::callMethod(answer, "getVar").value;
  ASSERT_TRUE(all.isArray());
  EXPECT_EQ((*(*all.array())[0].array())[0].text(), "UID");
  EXPECT_EQ((*(*all.array())[0].array())[1].text(), "12345");
  EXPECT_EQ(platform::callMethod(answer, "GetVar", {Value("transfermode")}).value.text(), "STREAM");
  const Value info = platform::callMethod(answer, "GetVar", {Value("Info")}).value;
  ASSERT_TRUE(info.isObject());
  EXPECT_EQ(platform::callMethod(info, "getvar", {Value("NAME")}).value.text(),
            platform::utf8ToOem("M\xc3\xbcller & Co"));
  EXPECT_EQ(platform::callMethod(info, "getvar", {Value("Version")}).value.text(), "2.5");
  EXPECT_EQ(platform::callMethod(answer, "GetVar", {Value("Note")}).value.text(), "prefixed");
  EXPECT_EQ(platform::callMethod(answer, "GetVar", {Value("NS1:NOTE")}).value.text(), "prefixed");
  EXPECT_TRUE(platform::callMethod(answer, "GetVar", {Value("Missing")}).value.isNil());
}

TEST_F(SoapServiceTest, UidAndPwdAreAddedUnlessTheListNamesThem) {
  struct Case {
    platform::ArrayPtr list;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {pairs({{"FORMAT", "x"}}), {"UID", "PWD", "FORMAT"}},
      {pairs({{"UID", "u"}, {"FORMAT", "x"}}), {"PWD", "UID", "FORMAT"}},
      {pairs({{"PWD", "p"}, {"UID", "u"}}), {"PWD", "UID"}},
      {pairs({{"uid", "u"}}), {"UID", "PWD", "uid"}},  // named exactly, not without case
  };
  auto c = soap();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    ASSERT_TRUE(c->ExecuteService("INFO", cases[i].list)) << c->cError;
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), i + 1);
    EXPECT_EQ(seen.back().names(), cases[i].names) << i;
  }
  EXPECT_EQ(server.requests()[0].find("UID")->bytes, "kunde42");
  EXPECT_EQ(server.requests()[0].find("PWD")->bytes, kCommPw);

  // An entry of one element is no variable.
  auto list = pairs({{"A", "1"}});
  list->insert(list->begin(), Value::newArray({Value("ONLY")}));
  ASSERT_TRUE(c->ExecuteService("INFO", list));
  EXPECT_EQ(server.requests().back().names(), (std::vector<std::string>{"UID", "PWD", "A"}));
}

// A password for an http: address is sent as configured, and the log says
// each time that it travels in clear; never the password itself.
TEST_F(SoapServiceTest, APasswordOverHttpIsSentWithAWarning) {
  std::vector<std::string> logged;
  const auto saved = platform::setRuntimeLogHook([&](std::string_view l) { logged.emplace_back(l); });
  auto c = soap();
  ASSERT_TRUE(c->ExecuteService("INFO", pairs({{"FORMAT", "x"}}))) << c->cError;
  ASSERT_TRUE(c->ExecuteService("INFO", pairs({{"PWD", ""}, {"FORMAT", "x"}}))) << c->cError;
  platform::setRuntimeLogHook(saved);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0], "Web service " + server.url("ok") +
                           ": the password travels in clear over http; an https: address protects it");
  EXPECT_EQ(server.requests()[0].find("PWD")->bytes, kCommPw);
}

TEST_F(SoapServiceTest, ValuesArriveByteForByte) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  const std::string oem = platform::utf8ToOem("M\xc3\xbcller <&> \"x\"");
  auto c = soap();
  ASSERT_TRUE(c->ExecuteService("INFO", pairs({{"BIN", everyByte},
                                               {"LINES", "a\r\nb"},
                                               {"TEXT", oem},
                                               {"NUM", 12.5},
                                               {"FLAG", true},
                                               {"NONE", Value()}})))
      << c->cError;
  const auto seen = server.requests();
  ASSERT_EQ(seen.size(), 1u);
  struct Expect {
    std::string name, type, bytes;
  };
  const std::vector<Expect> expected = {
      {"BIN", "base64Binary", everyByte},
      {"LINES", "base64Binary", "a\r\nb"},
      {"TEXT", "string", "M\xc3\xbcller <&> \"x\""},
      {"NUM", "double", "12.5"},
      {"FLAG", "boolean", "true"},
      {"NONE", "nil", ""},
  };
  for (const auto& e : expected) {
    const auto* v = seen[0].find(e.name);
    ASSERT_TRUE(v) << e.name;
    EXPECT_EQ(v->type, e.type) << e.name;
    EXPECT_EQ(v->bytes, e.bytes) << e.name;
  }
}

TEST_F(SoapServiceTest, FaultIsReadLikeAnyAnswer) {
  auto c = soap();
  auto answer = c->ExecuteService("INFO", pairs({{"A", "1"}}), "", false, {server.url("fault")});
  ASSERT_TRUE(answer) << c->cError;
  EXPECT_EQ(answer->Action, "Fault");
  EXPECT_EQ(c->nError, 0);
  const Value a(answer);
  EXPECT_EQ(platform::callMethod(a, "getVar", {Value("faultstring")}).value.text(), "Login failed");
  const Value detail = platform::callMethod(a, "getVar", {Value("detail")}).value;
  const Value details = platform::callMethod(detail, "getVar", {Value("E:FaultDetails")}).value;
  EXPECT_EQ(platform::callMethod(details, "getVar", {Value("errorcode")}).value.text(), "4711");
  EXPECT_EQ(platform::callMethod(details, "getVar", {Value("message")}).value.text(), "unknown customer");
}

TEST_F(SoapServiceTest, ServersAreTriedUntilTheMethodAnswers) {
  const std::string closed = "http://127.0.0.1:" + test::closedPort() + "/ok";
  struct Case {
    std::vector<std::string> kinds;  // "closed" is a port where nothing listens
    std::string action;              // of the answer returned; "" none
    std::size_t requests;
  };
  const std::vector<Case> cases = {
      {{"ok", "fault"}, "GetInfoResponse", 1},  {{"fault", "ok"}, "GetInfoResponse", 2},
      {{"other", "fault"}, "Fault", 2},         {{"fault", "other"}, "SomethingElse", 2},
      {{"closed", "ok"}, "GetInfoResponse", 1}, {{"fault", "closed"}, "Fault", 1},
      {{"html", "other"}, "SomethingElse", 2},  {{"closed"}, "", 0},
  };
  std::size_t before = 0;
  for (const auto& k : cases) {
    comm->EraseSection("COMM INFO");
    comm->SetString("COMM INFO", "SERVICE", "GetInfo");
    std::vector<std::string> urls;
    for (const auto& kind : k.kinds) urls.push_back(kind == "closed" ? closed : server.url(kind));
    setServers("COMM INFO", urls);
    auto c = soap();
    c->SetSOAPVar();
    auto answer = c->ExecuteService("INFO");
    EXPECT_EQ(answer ? answer->Action : std::string(), k.action) << k.kinds[0] << " " << c->cError;
    const std::size_t now = server.requests().size();
    EXPECT_EQ(now - before, k.requests) << k.kinds[0];
    before = now;
    if (k.action.empty()) {
      EXPECT_EQ(c->cError.rfind("Connection error: ", 0), 0u) << c->cError;
    }
  }
}

TEST_F(SoapServiceTest, MethodAndServersFollowTheServiceAndItsRoutes) {
  comm->SetString("SUPPORT", "URL", server.url("ok/support"));
  comm->SetString("COMM SUPPORT", "SERVICE", "PutSupport");
  comm->SetString("COMM INFO", "SERVER02", "", true);
  comm->SetString("COMM INFO", "SERVER03", server.url("ok/third"), true);
  struct Case {
    std::string service, action, firstServer;
    std::vector<std::string> given;
    std::string method, path;
  };
  const std::vector<Case> cases = {
      {"INFO", "", "", {}, "GetInfo", "/ok"},
      {"INFO", "GetPrice", "", {}, "GetPrice", "/ok"},
      {"INFO", "", "", {server.url("ok/given")}, "GetInfo", "/ok/given"},
      {"SUPPORTVQR", "", "", {server.url("ok/given")}, "Send2Support", "/ok/support"},
      {"SUPPORT", "", server.url("ok/plain"), {}, "PutSupport", "/ok/plain"},
      {"SUPPORT", "", "http://support.merovant.com/soap", {}, "Send2Support", "/ok/support"},
      {"SUPPORT", "", "http://10.0.0.1:34999/", {}, "Send2Support", "/ok/support"},
  };
  for (const auto& k : cases) {
    if (!k.firstServer.empty()) comm->SetString("COMM " + k.service, "SERVER01", k.firstServer, true);
    auto c = soap();
    auto answer = c->ExecuteService(k.service, pairs({{"A", "1"}}), k.action, false, k.given);
    ASSERT_TRUE(answer) << k.service << " " << c->cError;
    const auto seen = server.requests();
    EXPECT_EQ(seen.back().method, k.method) << k.service << " " << k.action;
    EXPECT_EQ(seen.back().path, k.path) << k.service << " " << k.action;
  }
  // The empty SERVER02 is passed over, SERVER03 follows when SERVER01 faults.
  comm->SetString("COMM INFO", "SERVER01", server.url("fault"), true);
  const std::size_t before = server.requests().size();
  ASSERT_TRUE(soap()->ExecuteService("INFO", pairs({{"A", "1"}})));
  const auto seen = server.requests();
  ASSERT_EQ(seen.size(), before + 2);
  EXPECT_EQ(seen.back().path, "/ok/third");
}

TEST_F(SoapServiceTest, NoServiceNoVariablesOrNoServerSendNothing) {
  auto c = soap();
  EXPECT_FALSE(c->ExecuteService("", pairs({{"A", "1"}})));
  EXPECT_EQ(c->nError, -998);
  EXPECT_EQ(c->cError, "No service specified");
  c->nError = 0;
  EXPECT_FALSE(c->ExecuteService("INFO"));  // aSOAPVar is empty
  EXPECT_EQ(c->nError, -998);

  comm->EraseSection("COMM INFO");
  EXPECT_FALSE(c->ExecuteService("INFO", pairs({{"A", "1"}})));
  EXPECT_EQ(c->nError, 0);
  EXPECT_EQ(c->cError, "");
  EXPECT_TRUE(server.requests().empty());

  // A name that is no XML element name is not sent.
  EXPECT_FALSE(c->ExecuteService("INFO", pairs({{"A", "1"}}), "", false, {server.url("ok")}));
  EXPECT_EQ(c->cError, "Request error: no method for the service INFO");
  EXPECT_FALSE(c->ExecuteService("INFO", pairs({{"A B", "1"}}), "GetInfo", false, {server.url("ok")}));
  EXPECT_NE(c->cError.find("A B"), std::string::npos);
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(SoapServiceTest, StalledServersEndAtTheTimeOut) {
  comm->SetString("COMM INFO", "TIMEOUT", "1");
  test::SilentServer silent;
  auto c = soap();
  for (const std::string& url : {server.url("slow"), "http://" + silent.address() + "/"}) {
    EXPECT_FALSE(c->ExecuteService("INFO", pairs({{"A", "1"}}), "", false, {url}));
    EXPECT_EQ(c->nError, 28) << url << " " << c->cError;
    EXPECT_EQ(c->cError.rfind("Connection error: ", 0), 0u);
  }
  auto answer =
      c->ExecuteService("INFO", pairs({{"A", "1"}}), "", false, {server.url("slow"), server.url("ok")});
  ASSERT_TRUE(answer) << c->cError;
  EXPECT_EQ(answer->Action, "GetInfoResponse");
}

TEST_F(SoapServiceTest, BadAnswersFailWithAText) {
  comm->SetString("COMM INFO", "MAXANSWER", "1");
  struct Case {
    std::string kind, error;
  };
  const std::vector<Case> cases = {
      {"html", "not well-formed"},
      {"empty", "answer is not SOAP"},
      {"truncated", "not well-formed"},
      {"doctype", "DOCTYPE"},
      {"brokenmultipart", "multipart answer broken"},
      {"huge?mb=3", "larger than"},
      {"nosuchkind", "not well-formed"},
  };
  auto c = soap();
  for (const auto& k : cases) {
    EXPECT_FALSE(c->ExecuteService("INFO", pairs({{"A", "1"}}), "", false, {server.url(k.kind)})) << k.kind;
    EXPECT_EQ(c->cError.rfind("Answer error: ", 0), 0u) << k.kind << ": " << c->cError;
    EXPECT_NE(c->cError.find(k.error), std::string::npos) << k.kind << ": " << c->cError;
    EXPECT_NE(c->nError, 0) << k.kind;
  }
  EXPECT_TRUE(attachmentFiles().empty());
}

TEST_F(SoapServiceTest, AttachmentsAreSavedUnderNamesOfOurOwn) {
  auto c = soap();
  auto answer = c->ExecuteService("INFO", pairs({{"A", "1"}}), "", false, {server.url("attach")});
  ASSERT_TRUE(answer) << c->cError;
  EXPECT_EQ(answer->Action, "GetInfoResponse");
  EXPECT_EQ(answer->GetVar("TransferMode").text(), "PAYLOAD");

  const Value payload = platform::callMethod(Value(answer), "getPayload").value;
  const Value list = platform::getMember(payload, "List").value;
  ASSERT_TRUE(list.isArray());
  ASSERT_EQ(list.array()->size(), 2u);
  std::string first;
  for (int i = 0; i < 4; ++i)
    for (int b = 0; b < 256; ++b) first += static_cast<char>(b);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"UPDATE1.ZIP", first},
      {"../x/notes.txt", "second attachment\r\n--MIME_boundary_4 not the boundary\r\n"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const platform::Array& entry = *(*list.array())[i].array();
    EXPECT_EQ(entry[0].text(), expected[i].first);  // the server's name, only as data
    const fs::path local = platform::hostPath(entry[1].text());
    EXPECT_EQ(local.parent_path(), dir / "tmp");
    EXPECT_EQ(local.filename().string().rfind("SOAPATT", 0), 0u) << local;
    EXPECT_EQ(readFile(local), expected[i].second);
    EXPECT_EQ(entry[2].number(), 2);
  }
  EXPECT_EQ(attachmentFiles().size(), 2u);
  EXPECT_FALSE(fs::exists(dir / "x"));
}

TEST_F(SoapServiceTest, DiagnosticsAndErrorsShowNoPassword) {
  comm->SetString("COMMUNICATION", "TRACE", "YES");
  auto c = soap();
  c->SetSOAPVar("PLIMBET");
  c->aSOAPVar->push_back(Value::newArray({Value("SHOP_PASSWORD"), Value("Shop-Pw-4")}));
  ASSERT_TRUE(c->ExecuteService("INFO", nullptr, "", true)) << c->cError;
  const std::string request = readFile(dir / "request.xml");
  const std::string response = readFile(dir / "response.xml");
  EXPECT_NE(request.find("<PWD xsi:type=\"xsd:string\">********</PWD>"), std::string::npos) << request;
  EXPECT_NE(request.find("<UID xsi:type=\"xsd:string\">12345</UID>"), std::string::npos);
  EXPECT_NE(response.find("GetInfoResponse"), std::string::npos) << response;
  EXPECT_NE(response.find("<PWD>********</PWD>"), std::string::npos) << response;
  // The server still got the real one.
  EXPECT_EQ(server.requests().back().find("PWD")->bytes, kCustomerPw);

  comm->SetString("COMM INFO", "SERVER01",
                  "http://user:" + std::string(kCommPw) + "@127.0.0.1:" + test::closedPort() + "/ok", true);
  EXPECT_FALSE(c->ExecuteService("INFO", nullptr, "", true));
  std::string logs;
  for (const auto& e : fs::recursive_directory_iterator(dir.path()))
    if (e.is_regular_file() && e.path().extension() == ".log") logs += readFile(e.path());
  EXPECT_NE(logs.find("SOAP GetInfo"), std::string::npos) << logs;
  for (const std::string secret : {kCustomerPw, kAgencyPw, kCommPw, "Shop-Pw-4"}) {
    EXPECT_EQ(request.find(secret), std::string::npos) << secret;
    EXPECT_EQ(response.find(secret), std::string::npos) << secret;
    EXPECT_EQ(readFile(dir / "request.xml").find(secret), std::string::npos) << secret;
    EXPECT_EQ(logs.find(secret), std::string::npos) << secret;
    EXPECT_EQ(c->cError.find(secret), std::string::npos) << secret;
  }
}

TEST_F(SoapServiceTest, ProxyIsUsedWithItsOwnCredentials) {
  auto c = soap();
  c->cProxyIP = "127.0.0.1";
  c->nProxyPort = std::stod(server.port());
  c->cProxyUser = "proxy-user";
  c->cProxyPass = "Proxy-Pw-5";
  const std::string target = "http://127.0.0.1:" + test::closedPort() + "/ok";
  auto answer = c->ExecuteService("INFO", pairs({{"A", "1"}}), "", false, {target});
  ASSERT_TRUE(answer) << c->cError;
  const auto seen = server.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].proxied);
  EXPECT_EQ(seen[0].headers.at("Proxy-Authorization"),
            "Basic " + platform::base64Encode("proxy-user:Proxy-Pw-5"));
  EXPECT_EQ(seen[0].headers.count("Authorization"), 0u);
}

// https: the chain and the host name are verified, an extra CA comes from
// the settings, and nothing falls back to http.
class SoapHttpsTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  ScopedPub pubValues;
};

TEST_F(SoapHttpsTest, OnlyVerifiedServersAnswer) {
  ASSERT_TRUE(test::makeSignedCertificate(dir.path(), "good", "IP:127.0.0.1,DNS:localhost"));
  ASSERT_TRUE(test::makeSignedCertificate(dir.path(), "wronghost", "DNS:elsewhere.example"));
  ASSERT_TRUE(test::makeCertificate(dir / "untrusted.pem", dir / "untrusted.key"));
  // One CA file trusts the CAs of the good and the wrong-host certificate.
  std::ofstream(dir / "cas.pem") << readFile(dir / "good-ca.pem") << readFile(dir / "wronghost-ca.pem");

  SoapTestServer good((dir / "good.pem").string(), (dir / "good.key").string());
  SoapTestServer wrongHost((dir / "wronghost.pem").string(), (dir / "wronghost.key").string());
  SoapTestServer untrusted((dir / "untrusted.pem").string(), (dir / "untrusted.key").string());
  SoapTestServer plain;
  for (const auto* s : {&good, &wrongHost, &untrusted, &plain}) ASSERT_FALSE(s->port().empty()) << s->log();

  auto comm = std::make_shared<TIniFile>("COMMUNICATION.INI");
  comm->SetString("COMMUNICATION", "CAFILE", (dir / "cas.pem").string());
  comm->SetString("COMM INFO", "SERVICE", "GetInfo");
  comm->SetString("COMM INFO", "TIMEOUT", "20");
  struct Case {
    std::string url;
    bool answers;
    const SoapTestServer* server;
  };
  const std::vector<Case> cases = {
      {good.url("ok"), true, &good},
      {good.url("ok", "localhost"), true, &good},
      {wrongHost.url("ok"), false, &wrongHost},
      {untrusted.url("ok"), false, &untrusted},
      // https asked of a plain server: refused, never retried as http.
      {"https://127.0.0.1:" + plain.port() + "/ok", false, &plain},
  };
  for (const auto& k : cases) {
    auto c = Communication::create("SOAP", comm);
    auto answer = c->ExecuteService("INFO", pairs({{"A", "1"}}), "", false, {k.url});
    EXPECT_EQ(static_cast<bool>(answer), k.answers) << k.url << " " << c->cError;
    if (!k.answers) {
      EXPECT_NE(c->nError, 0) << k.url;
      EXPECT_EQ(c->cError.rfind("Connection error: ", 0), 0u) << c->cError;
      EXPECT_TRUE(k.server->requests().empty()) << k.url;
    }
  }
  EXPECT_EQ(good.requests().size(), 2u);
  EXPECT_EQ(plain.requests().size(), 0u);
}

}  // namespace
}  // namespace orv::transfer
