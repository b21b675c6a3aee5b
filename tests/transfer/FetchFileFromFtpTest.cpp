// FETCHFILEFROMFTP by name: one session from the first file to the last.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "config/IniObject.h"
#include "config/Memofield.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/CallByName.h"
#include "support/TempDir.h"
#include "transfer/Communication.h"
#include "transfer/FetchFileFromFtp.h"
#include "transfer/FtpClient.h"
#include "transfer/FtpTestServer.h"
#include "transfer/TransferFunctions.h"

namespace orv::transfer {

// A status window reached by name, as the online functions hand it over.
class Test_StatusLog : public platform::Object {
  ORV_OBJECT(Test_StatusLog)
 public:
  std::vector<std::string> lines;
  std::string error;
};

// Lets a caller that knows the object only by its method names reach the two lambdas. The table is
// a function-local static, so it is built on the first call and later calls share it.
const platform::ClassInfo& Test_StatusLog::staticClassInfo() {
  using S = Test_StatusLog;
  using Fn = std::function<platform::Value(S&, platform::CallArgs&)>;
  static const platform::ClassInfo info = platform::ClassBuilder<S>("Test_StatusLog")
                                              .method("setStatus", Fn([](S& s, platform::CallArgs& a) {
                                                        // Lines are appended and never cleared here, so
                                                        // their order across several calls can be compared;
                                                        // the error below keeps just the latest text.
                                                        s.lines.push_back(a[0].text());
                                                        return platform::Value();
                                                      }))
                                              .method("SetError", Fn([](S& s, platform::CallArgs& a) {
                                                        s.error = a[0].text();
                                                        return platform::Value();
                                                      }))
                                              .build();
  return info;
}

namespace {

namespace fs = std::filesystem;
using platform::Value;
using test::FtpTestServer;

// gtest builds a new fixture for each test, so every test starts with its own server, folder,
// registry and empty status log.
class FetchFileFromFtpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An empty port means there is no server to talk to; the fatal assertion stops the test here
    // and prints the server's log.
    ASSERT_FALSE(server.port().empty()) << server.log();
    // No language file: each text reads as "L_" and its number.
    pub().oLang = std::make_shared<config::VQ_Language>();
    registerTransferFunctions(registry);
    std::ofstream(server.root() / "PRICE.ZIP") << "zip";
    std::ofstream(server.root() / "frame data.txt") << "frames";
  }

  // Packs the account into one memo text. The parameter server hides the fixture's member of that
  // name, which lets a case pass an address where nothing listens.
  std::string access(const std::string& server, const std::string& password) {
    config::Memofield memo;
    memo.setString("FTPSERVER", server, true);
    memo.setString("FTPUSER", FtpTestServer::kUser, true);
    memo.setString("FTPPASSWORD", password, true);
    return memo.getText();
  }

  // One call by name; ftp is the caller's variable.
  bool fetch(Value& ftp, const std::string& accessText, bool first, bool last, const std::string& file) {
    platform::ArgList args;
    // Passed by reference, because the function leaves its Communication in the caller's variable:
    // the next call finds the session there and the tests read it afterwards. The arguments are
    // positional, so their order must stay.
    args.ref(ftp);
    args.add(Value(accessText));
    args.add(Value(first));
    args.add(Value(last));
    args.add(Value(status));
    args.add(config::iniValue(std::make_shared<config::TIniFile>("COMMUNICATION.INI")));
    args.add(Value(file));
    const platform::EvalResult r = registry.call("FETCHFILEFROMFTP", args);
    // This checks just that the call by name ran. A failed transfer is no call error: it comes
    // back as a false value, with its text in status.
    EXPECT_TRUE(r.ok()) << r.error;
    return r.value.logical();
  }

  // Declaration order matters: cwd is initialised from dir, and since members are destroyed in
  // reverse, the folder object outlives it.
  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  ScopedPub pubValues;
  FtpTestServer server;
  platform::FunctionRegistry registry;
  std::shared_ptr<Test_StatusLog> status = std::make_shared<Test_StatusLog>();
};

TEST_F(FetchFileFromFtpTest, OneSessionFromFirstToLastFile) {
  Value ftp;
  const std::string text = access(server.address(), FtpTestServer::kPassword);
  EXPECT_TRUE(fetch(ftp, text, true, false, "PRICE.ZIP"));
  auto c = std::dynamic_pointer_cast<Communication>(ftp.object());
  ASSERT_TRUE(c);
  EXPECT_EQ(c->cPass, FtpTestServer::kPassword);
  // No account text this time: the session in ftp has to serve. The blanks around the name are
  // dropped and the one inside is kept, so the file arrives as "frame data.txt".
  EXPECT_TRUE(fetch(ftp, "", false, true, "  frame data.txt  "));
  EXPECT_TRUE(fs::exists(dir / "PRICE.ZIP"));
  EXPECT_TRUE(fs::exists(dir / "frame data.txt"));
  EXPECT_EQ(server.count("USER"), 1) << server.log();
  // The last flag ended the login, while the object itself is still there to be asked.
  EXPECT_FALSE(c->oConnection->loggedIn());
  EXPECT_EQ(status->lines,
            (std::vector<std::string>{"L_10355 ...", "L_10353 ...", "L_10335 ...", "L_10335 ..."}));
  EXPECT_EQ(status->error, "");
}

TEST_F(FetchFileFromFtpTest, FailuresEndTheSessionWithTheirText) {
  struct Case {
    std::string server;
    std::string password;
    std::string file;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"127.0.0.1:" + test::closedPort(), FtpTestServer::kPassword, "PRICE.ZIP", "L_10356"},
      {server.address(), "wrong", "PRICE.ZIP", "L_10354"},
      {server.address(), FtpTestServer::kPassword, "absent.zip", "L_7364"},
      {server.address(), FtpTestServer::kPassword, "../PRICE.ZIP", "L_7364"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file + " " + k.error);
    Value ftp;
    // The log is shared by all cases. Without the reset, the L_7364 of "absent.zip" would still
    // stand there and satisfy the "../PRICE.ZIP" case even if that one reported nothing.
    status->error.clear();
    // last is false here, so the logged-out check below shows that the failure itself ends the
    // session.
    EXPECT_FALSE(fetch(ftp, access(k.server, k.password), true, false, k.file));
    EXPECT_EQ(status->error, k.error);
    auto c = std::dynamic_pointer_cast<Communication>(ftp.object());
    // The object must be in ftp even when the connection was refused, since cError is read from
    // it.
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->oConnection->loggedIn());
    EXPECT_EQ(c->cError.find(FtpTestServer::kPassword), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(dir / "absent.zip"));
  // The download folder is dir, so "../PRICE.ZIP" taken literally would land in its parent.
  EXPECT_FALSE(fs::exists(dir.path().parent_path() / "PRICE.ZIP"));
}

}  // namespace
}  // namespace orv::transfer
