// The file exchange actions of the service INFO against the loopback SOAP
// server: what they send, what they keep and how faults end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "config/TIniFile.h"
#include "platform/Base64.h"
#include "platform/Pub.h"
#include "support/RecordingMessageSink.h"
#include "support/SoapTestServer.h"
#include "support/TempDir.h"
#include "transfer/update/OnlineUpdate.h"

namespace orv::transfer::update {
namespace {

namespace fs = std::filesystem;
using test::SoapTestServer;

// Reads in binary mode, so zero bytes and line ends arrive unchanged. A missing file gives an
// empty string.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Points COMMUNICATION.INI at a loopback server that answers with answer.xml. A test changes the
// content of an answer with respond() and the kind of answer with serveFrom().
class ServerFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An empty port means the server did not start. The fatal failure keeps the test body from
    // running, and the log tells why.
    ASSERT_FALSE(soap.port().empty()) << soap.log();
    values->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    // This number comes back as the first variable of each request checked for it, and in the
    // fault text "4711: Login failed".
    values->oUserIni->SetString("CUSTOMER", "NUMBER", "4711");
    comm = std::make_shared<config::TIniFile>("COMMUNICATION.INI");
    comm->SetString("COMM INFO", "MODE", "SOAP");
    comm->SetString("COMM INFO", "TIMEOUT", "10");
    serveFrom("answer");
  }
  void serveFrom(const std::string& kind) {
    // The address names answer.xml as its f parameter, so a test can rewrite that file between
    // calls without touching the settings.
    comm->SetString("COMM INFO", "SERVER01", soap.url(kind) + "?f=" + (dir / "answer.xml").string(), true);
  }
  // Wraps the data as Base64 in the DATA element of a response, the form from which the actions
  // take their file.
  void respond(const std::string& data) {
    dir.write("answer.xml", "<m:XResponse xmlns:m=\"urn:test\"><DATA>" + platform::base64Encode(data) +
                                "</DATA><TransferMode>STREAM</TransferMode></m:XResponse>");
  }

  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  ScopedPub values;
  test::MessageRecorder messages;
  SoapTestServer soap;
  std::shared_ptr<config::TIniFile> comm;
};

TEST_F(ServerFilesTest, EachActionSendsItsEntriesAndKeepsItsAnswer) {
  const std::string zipBytes("PK\x03\x04\0\x01\xff binary", 16);
  dir.write("FILES.TXT", "a.txt;b.txt");
  dir.write("CONTROL.TXT", "control text");
  dir.write("UPDATE.ZIP", zipBytes);
  dir.write("info.zip", "older");
  // The length 14 is given because the text holds a zero byte after "new info"; without it the
  // string would end at 8 characters.
  respond(std::string("new info\0bytes", 14));
  EXPECT_TRUE(GETSERVERINFO());
  EXPECT_EQ(readFile(dir / "info.zip"), std::string("new info\0bytes", 14));
  respond("files");
  EXPECT_TRUE(GETFILEFROMSERVER());
  EXPECT_EQ(readFile(dir / "File.zip"), "files");
  respond("taken");
  // The answer "taken" is not stored anywhere; only the result and the absence of messages are
  // checked.
  EXPECT_TRUE(SENDFILETOSERVER());
  EXPECT_TRUE(messages->texts().empty());

  const auto seen = soap.requests();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].method, "getServerInfo");
  EXPECT_EQ(seen[1].method, "getFilefromServer");
  EXPECT_EQ(seen[2].method, "sendFileToServer");
  const std::vector<std::string> standard = seen[0].names();
  // Guards the indexes 5 and 6 used below.
  ASSERT_GE(standard.size(), 7u);
  EXPECT_EQ(standard[5], "FORMAT");
  EXPECT_EQ(seen[1].names()[6], "FILENAME");
  EXPECT_EQ(seen[1].variables[6].bytes, "a.txt;b.txt");
  // The upload sends the same list of names as getServerInfo, with only places 5 and 6 exchanged
  // for the control text and the zip.
  std::vector<std::string> sent = standard;
  sent[5] = "CONTROL";
  sent[6] = "FILE";
  EXPECT_EQ(seen[2].names(), sent);
  EXPECT_EQ(seen[2].variables[5].bytes, "control text");
  EXPECT_EQ(seen[2].variables[6].bytes, zipBytes);
  EXPECT_EQ(seen[2].variables[0].bytes, "4711");
}

// Four kinds of bad answer and a missing server entry each have to end in false with exactly one
// message, and the file of an earlier call has to stay as it was.
TEST_F(ServerFilesTest, AnythingButAResponseChangesNothing) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"fault with detail", [&] { serveFrom("fault"); }, "4711: Login failed"},
      {"fault without detail",
       [&] {
         // The case before switched the server to "fault", so each case chooses its kind itself
         // and does not depend on the order.
         serveFrom("answer");
         dir.write("answer.xml", "<SOAP-ENV:Fault><faultstring>Busy</faultstring></SOAP-ENV:Fault>");
       },
       "FAULT"},
      {"neither", [&] { serveFrom("other"); }, "FAULT"},
      {"not Base64",
       [&] {
         serveFrom("answer");
         dir.write("answer.xml", "<m:XResponse xmlns:m=\"u\"><DATA>%%</DATA></m:XResponse>");
       },
       "FAULT"},
  };
  // An older file is needed to tell "left alone" from "never written".
  dir.write("info.zip", "older");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages->clear();
    c.prepare();
    EXPECT_FALSE(GETSERVERINFO());
    EXPECT_EQ(messages->texts(), (std::vector<std::string>{c.message}));
    EXPECT_EQ(readFile(dir / "info.zip"), "older");
  }
  // No server configured: no answer object at all.
  comm->DeleteKey("COMM INFO", "SERVER01");
  messages->clear();
  EXPECT_FALSE(GETFILEFROMSERVER());
  ASSERT_EQ(messages->texts().size(), 1u);
  // Only the start is compared; the text after FAULT is left open here.
  EXPECT_EQ(messages->texts()[0].substr(0, 5), "FAULT");
  EXPECT_FALSE(fs::exists(dir / "File.zip"));
}

// A write that fails (the name is a folder) answers false and keeps no
// half-written file.
TEST_F(ServerFilesTest, AFailedWriteIsNoSuccess) {
  // The folder has content, so a plain remove or a rename over it cannot clear the name for the
  // download.
  fs::create_directories(dir / "File.zip" / "inside");
  respond("files");
  EXPECT_FALSE(GETFILEFROMSERVER());
  EXPECT_EQ(messages->texts().size(), 1u);
  EXPECT_TRUE(fs::is_directory(dir / "File.zip"));
}

}  // namespace
}  // namespace orv::transfer::update
