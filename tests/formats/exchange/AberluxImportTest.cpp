// The measuring device's measurement list against the loopback SOAP stub:
// the request from "test.xml", basic authentication, the request and answer
// files, the message with one record a line, and the calls that get no answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "formats/exchange/AberluxImport.h"
#include "formats/exchange/ExchangeFunctions.h"
#include "platform/Base64.h"
#include "platform/Pub.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/Loopback.h"
#include "support/RecordingMessageSink.h"
#include "support/SoapTestServer.h"
#include "support/TempDir.h"
#include "transfer/TransferFunctions.h"

namespace orv::formats::exchange {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPassword = "Abx-7Q2m-91Zk!";  // 14 characters, as the device's are

class AberluxImport : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running, so no call goes out without a stub
  // to answer it. The functions go into the program-wide registry because run() looks up the
  // import there.
  void SetUp() override {
    ASSERT_FALSE(server.port().empty()) << server.log();
    transfer::registerTransferFunctions(platform::functions());
    registerExchangeFunctions(platform::functions());
    pub().oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
    ini().SetString(kAberluxSection, "URL", server.url("aberlux"));
    ini().SetString(kAberluxSection, "PASSWORD", kPassword, true);
    // The prefix axm is left undeclared on purpose of the request check: the import has to add the
    // namespace itself.
    dir.write("test.xml", "<?xml version=\"1.0\"?>\n<axm:From>2026-01-01</axm:From><Count>2</Count>");
  }
  config::TIniFile& ini() { return *pub().oInterfaceIni; }
  // The import returns 0 with or without a usable answer, so the tests judge the outcome by the
  // messages and files.
  double run() { return platform::functions().call("IMPORTABERLUX").value.number(); }
  std::string file(const char* name) { return fs::exists(dir / name) ? dir.read(name) : "<none>"; }

  // Members are built from top to bottom and destroyed in reverse: cwd needs dir.path() and is
  // gone before dir is.
  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  ScopedPub pubValues;
  test::MessageRecorder messages;
  test::SoapTestServer server;
};

TEST_F(AberluxImport, AsksTheDeviceAndShowsOneRecordALine) {
  EXPECT_EQ(run(), 0);
  const auto seen = server.requests();
  ASSERT_EQ(seen.size(), 1u) << server.log();
  EXPECT_EQ(seen[0].method, "GetMeasurementList");
  EXPECT_EQ(seen[0].headers.at("SOAPAction"), "\"urn:aberlux:devep/GetMeasurementList\"");
  // The user name is fixed in the import; the settings supply only the password.
  EXPECT_EQ(seen[0].headers.at("Authorization"),
            "Basic " + platform::base64Encode(std::string("AberluxPublicUser:") + kPassword));
  // From carries its prefix's namespace, while Count has no prefix and takes the default one
  // declared on the method element.
  EXPECT_EQ(seen[0].names(), (std::vector<std::string>{"{axm}From", "{urn:aberlux:devep}Count"}));

  const std::string request = file("req_GetMeasurementList.xml");
  EXPECT_NE(request.find("xmlns:axm=\"axm\""), std::string::npos) << request;
  EXPECT_NE(request.find("<GetMeasurementList xmlns=\"urn:aberlux:devep\">"), std::string::npos);
  // The content of "test.xml" is expected unchanged from the line break behind its XML declaration
  // onwards.
  EXPECT_NE(request.find("\n<axm:From>2026-01-01</axm:From><Count>2</Count></GetMeasurementList>"),
            std::string::npos)
      << request;
  EXPECT_NE(file("resp_GetMeasurementList.xml").find("<Id>2</Id>"), std::string::npos);

  ASSERT_EQ(messages->texts().size(), 1u);
  // Each element is shown as a {name, value} pair, nested like the answer, with a CR LF between
  // neighbours.
  EXPECT_EQ(messages->texts()[0],
            "GetMeasurementList\r\nGetMeasurementsListResponse\r\n\r\n"
            "{{GetMeasurementsListResult, {{Measurement, {{Id, 1},\r\n {Sphere, -1.25}}},\r\n"
            " {Measurement, {{Id, 2},\r\n {Sphere, 0.50}}}}}}");
  for (const std::string& shown : {request, messages->texts()[0]})
    EXPECT_EQ(shown.find(kPassword), std::string::npos);
}

// An HTML page and an empty reply do reach the stub but count as no answer, just like a port
// nobody listens on.
TEST_F(AberluxImport, CallsWithoutAnswerSaySoAndWriteNoAnswerFile) {
  struct Case {
    std::string url;
    bool reaches;
  };
  const std::vector<Case> cases = {
      {server.url("html"), true},
      {server.url("empty"), true},
      {"http://127.0.0.1:" + test::closedPort() + "/aberlux", false},
  };
  for (const auto& k : cases) {
    // Removed in each round, so a file found afterwards can only come from this call.
    fs::remove(dir / "resp_GetMeasurementList.xml");
    ini().SetString(kAberluxSection, "URL", k.url);
    // The stub's list of requests grows over the rounds, hence the difference; for the same reason
    // the last message is the one looked at.
    const std::size_t before = server.requests().size();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(server.requests().size() - before, k.reaches ? 1u : 0u) << k.url;
    ASSERT_FALSE(messages->texts().empty());
    const std::string shown = messages->texts().back();
    // Only the beginning is compared, since the cause behind it differs from case to case.
    EXPECT_EQ(shown.rfind("GetMeasurementList\r\nThe measuring device gave no answer: ", 0), 0u) << shown;
    EXPECT_EQ(shown.find(kPassword), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "resp_GetMeasurementList.xml")) << k.url;
    EXPECT_TRUE(fs::exists(dir / "req_GetMeasurementList.xml"));
  }
}

// Another service's answer on the device's address is no measurement list:
// it is named, and the list saved before stays as it was.
TEST_F(AberluxImport, SecondCallReplacesTheRequestAndAForeignAnswerIsNotSaved) {
  EXPECT_EQ(run(), 0);
  const std::string list = file("resp_GetMeasurementList.xml");
  // Without "test.xml" the request goes out with an empty body.
  fs::remove(dir / "test.xml");
  ini().SetString(kAberluxSection, "URL", server.url("other"));
  // A language is loaded for this call. Its file and the LANG_GUI setting are put in place before
  // oLang is created, and the message below is expected in English.
  for (const config::defaults::EmbeddedFile& f : config::defaults::files())
    if (f.name == "LANG_en.INI") dir.write(std::string(f.name), std::string(f.bytes));
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  pub().oLensIni->SetString("LANGUAGE", "LANG_GUI", "en");
  pub().oLang = std::make_shared<config::VQ_Language>();
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(server.requests().size(), 2u);
  EXPECT_TRUE(server.requests()[1].variables.empty());
  // The first call's request did contain From, so its absence shows that the file was written
  // anew.
  EXPECT_EQ(file("req_GetMeasurementList.xml").find("From"), std::string::npos);
  // The foreign answer must leave the list from the first call exactly as it was.
  EXPECT_EQ(file("resp_GetMeasurementList.xml"), list);
  ASSERT_EQ(messages->texts().size(), 2u);
  EXPECT_EQ(
      messages->texts()[1],
      "GetMeasurementList\r\nThe measuring device answered SomethingElse, which is no measurement list: "
      "nothing was saved.");
}

}  // namespace
}  // namespace orv::formats::exchange
