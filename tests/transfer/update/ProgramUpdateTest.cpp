// The program update against the loopback SOAP and FTP servers: archives
// made here with stand-in installers, signed with a key made here.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "config/ZipFile.h"
#include "platform/Base64.h"
#include "platform/Pub.h"
#include "platform/StatusWindow.h"
#include "platform/Text.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/FailingFs.h"
#include "support/Loopback.h"
#include "support/RecordingMessageSink.h"
#include "support/RecordingStatusWindow.h"
#include "support/RunTool.h"
#include "support/SoapTestServer.h"
#include "support/TempDir.h"
#include "transfer/FtpTestServer.h"
#include "transfer/update/OnlineUpdate.h"
#include "transfer/update/ProgramUpdate.h"
#include "util/ZipArchive.h"

namespace orv::transfer::update {

// Plays the signed-in user's session. The update reaches it by method and property name through
// the class info, while a test holds a typed pointer to the same object, sets the public fields
// before a run and reads the calls after it.
class Test_UpdateSession : public platform::Object {
  ORV_OBJECT(Test_UpdateSession)
 public:
  bool multi = false;
  std::string type = "SERVER";
  std::string path;
  // One "on" or "off" for each setExclusiv call, in order. Tests compare the whole list, so a test
  // that runs the update more than once has to clear it before it compares again.
  std::vector<std::string> calls;
};

const platform::ClassInfo& Test_UpdateSession::staticClassInfo() {
  using S = Test_UpdateSession;
  using Fn = std::function<platform::Value(S&, platform::CallArgs&)>;
  // Built on the first call and then kept, so the reference handed out stays valid for the rest of
  // the process.
  static const platform::ClassInfo info =
      platform::ClassBuilder<S>("Test_UpdateSession")
          .method("setExclusiv", Fn([](S& s, platform::CallArgs& a) {
                    s.calls.push_back(a[0].logical() ? "on" : "off");
                    return platform::Value(true);
                  }))
          .property("lMulti", [](const S& s) { return platform::Value(s.multi); })
          .property("cType", [](const S& s) { return platform::Value(s.type); })
          .property("cPath", [](const S& s) { return platform::Value(s.path); })
          .property("cUser", [](const S&) { return platform::Value("ANNA"); })
          .property("aUser", [](const S&) { return platform::Value::newArray({}); })
          .build();
  return info;
}

namespace {

namespace fs = std::filesystem;
using platform::Value;
using test::FtpTestServer;
using test::SoapTestServer;

// Reads in binary mode, so archive bytes and CR LF pairs come back unchanged. A file that cannot
// be opened gives an empty string, the same as an empty file; where the difference matters, the
// tests ask fs::exists as well.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// One key pair for the whole suite.
struct Keys {
  // Holds both PEM files. sign() reads them on each call, so the folder has to live as long as the
  // object does.
  test::TempDir dir;
  std::string publicKey;
  Keys() {
    for (const char* name : {"good", "other"}) {
      const std::string pem = (dir / (std::string(name) + ".pem")).string();
      EXPECT_TRUE(test::runTool("openssl", {"genpkey", "-algorithm", "ed25519", "-out", pem}).ok());
      // True for the first name alone, so the public key kept is that of "good". The "other" key
      // makes well-formed signatures that do not match the key written to the settings.
      if (publicKey.empty()) {
        const auto out = test::runTool(ORV_SIGN_SCRIPT, {"--public", pem});
        EXPECT_TRUE(out.ok()) << out.err;
        publicKey = out.out.substr(0, out.out.find('\n'));
      }
    }
  }
  // The signature of the file by that key, for the version the archives of
  // these tests carry ("Upd_202105010000.zip").
  std::string sign(const fs::path& file, const char* key = "good") const {
    const auto out =
        test::runTool(ORV_SIGN_SCRIPT,
                      {"--version", "20210501", (dir / (std::string(key) + ".pem")).string(), file.string()});
    EXPECT_TRUE(out.ok()) << out.err;
    return readFile(file.string() + ".sig");
  }
};

// The keys are made on first use and shared by the tests of this process, so the key tool runs
// once per key. A failure in the constructor is reported in whichever test happens to ask first.
const Keys& keys() {
  static const Keys k;
  return k;
}

class ProgramUpdateTest : public ::testing::Test {
 protected:
  // The members are already built here, so the working folder is the test's own and the plain INI
  // names below land in it. A server that did not start ends the set-up at once, with its log as
  // the message.
  void SetUp() override {
    ASSERT_FALSE(soap.port().empty()) << soap.log();
    ASSERT_FALSE(ftp.port().empty()) << ftp.log();
    values->oLang = std::make_shared<config::VQ_Language>();
    lens("");
    values->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    // The tracer update sends this number padded to seven digits; its test expects "0000042".
    values->oUserIni->SetString("CUSTOMER", "NUMBER", "42");
    comm = std::make_shared<config::TIniFile>("COMMUNICATION.INI");
    comm->SetString("COMMUNICATION", "USERNAME", FtpTestServer::kUser, true);
    comm->SetString("COMMUNICATION", "PASSWORD", FtpTestServer::kPassword, true);
    comm->SetString("COMMUNICATION", "TIMEOUT", "10");
    soapMode();
    // The windows made here forward to the fixture's status member, which is how a test can read
    // status.error after the run. The lambda holds this fixture's address, so TearDown has to take
    // the factory out again.
    platform::installStatusWindowFactory([this](const platform::StatusWindowOptions&) {
      return std::make_unique<test::ForwardingStatusWindow>(status);
    });
    user = std::make_shared<Test_UpdateSession>();
    values->oPubUser = Value(std::static_pointer_cast<platform::Object>(user));
    // The text marks the installer that was there before. A refused update is recognised by this
    // file still holding exactly these bytes.
    dir.write("Nivora.exe", "old installer");
    registerUpdateFunctions(registry);
  }
  void TearDown() override { platform::installStatusWindowFactory(nullptr); }

  // The server answers with the file named in the query, so a test chooses the next answer by
  // rewriting answer.xml, and can do so between two runs of the same fixture.
  void soapMode() {
    comm->SetString("COMM PROGRAMUPDATE", "MODE", "SOAP");
    comm->SetString("COMM PROGRAMUPDATE", "SERVICE", "PROGRAMUPDATE");
    comm->SetString("COMM PROGRAMUPDATE", "TIMEOUT", "10");
    comm->SetString("COMM PROGRAMUPDATE", "SERVER01",
                    soap.url("answer") + "?f=" + (dir / "answer.xml").string(), true);
  }
  // Changes the mode and the server alone; the time-out written by soapMode() in SetUp stays in
  // force.
  void ftpMode() {
    comm->SetString("COMM PROGRAMUPDATE", "MODE", "FTP");
    comm->SetString("COMM PROGRAMUPDATE", "SERVER01", ftp.address(), true);
  }
  // Writes the station's settings and loads them anew. The given lines come after the key at the
  // end of section UPDATE, which is the last section, so text appended to the file later also
  // belongs to UPDATE.
  void lens(const std::string& update) {
    dir.write("MEROVANT.INI",
              "[PRODUCT]\r\nCHECK=KIW\r\n[UPDATE]\r\nPROGRAMFILE=Upd\r\nPROGRAM=010121\r\nPUBLICKEY=" +
                  keys().publicKey + "\r\n" + update);
    values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }
  // An archive with a stand-in installer, as bytes; the entries as given.
  std::string archive(const std::vector<std::pair<std::string, std::string>>& entries) {
    const fs::path p = scratch / "a.zip";
    // The same path serves each call, so what the last call left is removed before the new archive
    // is created.
    fs::remove(p);
    config::ZipFile z;
    EXPECT_TRUE(z.open(p, config::ZipFile::Mode::Create));
    int i = 0;
    for (const auto& [name, data] : entries) {
      const fs::path file = scratch / ("e" + std::to_string(i++));
      // The stream is a temporary that closes at the end of this statement, so addFile finds the
      // data fully written.
      std::ofstream(file, std::ios::binary) << data;
      z.addFile(name, file);
    }
    // The archive has to be closed before it is read back, because a zip file gets its directory
    // at the end.
    EXPECT_TRUE(z.close());
    return readFile(p);
  }
  // Two calls with different texts give archives that differ in the first installer's content,
  // which lets a test tell by reading Nivora.exe which archive was unpacked.
  std::string installerArchive(const std::string& text = "new installer") {
    return archive({{"Nivora.exe", text}, {"Nivorane.exe", "new ne"}, {"Merovant.bin", "program"}});
  }
  // What the real installer installs: its control file and one library.
  std::string installable(const std::string& mark) {
    return archive(
        {{"CONTROL.TXT", "Orv\r\nCOPY n.dll lib.dll\r\n"}, {"n.dll", mark}, {"Nivora.exe", "new"}});
  }
  // Signs the bytes under a scratch name. The update later checks them under the name it stores
  // them by, so callers need not know that name.
  std::string signatureOf(const std::string& bytes, const char* key = "good") {
    const fs::path p = scratch / "s.zip";
    std::ofstream(p, std::ios::binary) << bytes;
    return keys().sign(p, key);
  }
  // The STREAM answer of archive and signature entries.
  void streamAnswer(const std::string& list, const std::string& block, const std::string& mode = "") {
    const std::string payload = platform::padR(list, 200) + block;
    dir.write("answer.xml", "<m:PROGRAMUPDATEResponse xmlns:m=\"urn:test\"><DATA>" +
                                platform::base64Encode(payload) + "</DATA><TransferMode>" + mode +
                                "</TransferMode></m:PROGRAMUPDATEResponse>");
  }
  // Puts the signature right behind the archive. For an archive of 1000 bytes and a signature of
  // 90 the list reads "20210501,1,1000;20210501.sig,1001,90", and the block is 1090 bytes long.
  void streamOne(const std::string& zip, const std::string& sig) {
    const std::string n = std::to_string(zip.size());
    streamAnswer("20210501,1," + n + ";20210501.sig," + std::to_string(zip.size() + 1) + "," +
                     std::to_string(sig.size()),
                 zip + sig);
  }
  // Calls the update by its registered name, as the program's own callers would through a
  // registry. A failed call is reported here; a refused update is no failed call but a false
  // value, which is left to the test to judge.
  Value run(bool connected = true) {
    platform::ArgList a;
    Value c(connected);
    a.add(c);
    const platform::EvalResult r = registry.call("PROGUPDATEONLINE", a);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.value;
  }
  // Expects the state of exactly one refused run. A test that loops has to clear the recorded
  // calls and the status first, and the two flags too if an earlier run could have set them.
  void expectRefused(const std::string& why) {
    SCOPED_TRACE(why);
    EXPECT_FALSE(values->lPubProgUpdate);
    EXPECT_FALSE(values->lPubExit);
    EXPECT_EQ(readFile(dir / "Nivora.exe"), "old installer");
    EXPECT_FALSE(fs::exists(dir / "Upd_202105010000.zip"));
    // The staging file or folder must be gone too, so a refusal leaves nothing half unpacked
    // behind.
    EXPECT_FALSE(fs::exists(dir / "MerovantUpdate.stage"));
    EXPECT_NE(status.error, "");
    // Exclusive use was taken and given back, once each. After an accepted update the "off" is
    // absent.
    EXPECT_EQ(user->calls, (std::vector<std::string>{"on", "off"}));
    // Empty means that no result was recorded: a refusal must not look like the "***" of a run
    // that found nothing to fetch.
    EXPECT_EQ(values->oUserIni->GetString("UPDATE", "CHECKPROGRAM"), "");
  }

  // The order of these members matters. The working folder is changed after the folder exists and,
  // as members are destroyed in reverse, changed back before the folder is removed.
  test::TempDir dir;
  test::TempDir scratch;
  test::ScopedCwd cwd{dir.path()};
  ScopedPub values;
  test::MessageRecorder messages;
  test::RecordingStatusWindow status;
  SoapTestServer soap;
  FtpTestServer ftp;
  std::shared_ptr<config::TIniFile> comm;
  std::shared_ptr<Test_UpdateSession> user;
  platform::FunctionRegistry registry;
};

// Offsets count from 1, so a slice fits while offset + length - 1 is at most the block size.
// "11,5" in 15 bytes ends at byte 15 and passes; "8,4" in 10 bytes would end at 11 and is refused.
// One bad entry refuses the whole list, even behind a good one.
TEST(StreamList, SlicesMustLieInTheBlock) {
  struct Case {
    const char* list;
    std::size_t block;
    std::vector<std::string> expected;  // version:offset:length; empty with ok false: refused
    bool ok = true;
  };
  // The length 18446744073709551615 is the largest 64-bit value: added to offset 1 it wraps round
  // to 0, so a check of the plain sum against the block size would let it through. A fourth field
  // is ignored, but an empty entry, as after a trailing semicolon, is not.
  const std::vector<Case> cases = {
      {"20210401,1,10;202105011200,11,5", 15, {"20210401:1:10", "202105011200:11:5"}},
      {"V,1,3,extra", 3, {"V:1:3"}},
      {"V,0,3", 10, {}, false},
      {"V,1,0", 10, {}, false},
      {"V,8,4", 10, {}, false},
      {"V,11,1", 10, {}, false},
      {"V,1", 10, {}, false},
      {"V,1,3;", 10, {}, false},
      {"V,1,3;;W,4,1", 10, {}, false},
      {"", 10, {}, false},
      {"V,-1,3", 10, {}, false},
      {"V,1,18446744073709551615", 10, {}, false},
      {"V,x,3", 10, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    const auto got = parseStreamList(c.list, c.block);
    ASSERT_EQ(got.has_value(), c.ok);
    // The assertion above has already settled that a missing result was expected, so a refused
    // list has nothing more to compare.
    if (!got) continue;
    std::vector<std::string> shown;
    for (const StreamEntry& e : *got)
      shown.push_back(e.version + ":" + std::to_string(e.offset) + ":" + std::to_string(e.length));
    EXPECT_EQ(shown, c.expected);
  }
}

// Both failing copies come first, and the target must still hold its old bytes after them. The
// last check makes sure that a successful copy leaves no ".part" file behind.
TEST(CopyWhole, ReplacesTheTargetOnlyWithAWholeCopy) {
  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  dir.write("source.zip", "new bytes");
  dir.write("target.zip", "old");
  EXPECT_FALSE(copyWhole("missing.zip", "target.zip"));
  EXPECT_FALSE(copyWhole("source.zip", test::unwritablePath(dir).string()));
  EXPECT_EQ(readFile(dir / "target.zip"), "old");
  EXPECT_TRUE(copyWhole("source.zip", "target.zip"));
  EXPECT_EQ(readFile(dir / "target.zip"), "new bytes");
  EXPECT_FALSE(fs::exists(dir / "target.zip.part"));
}

// A signed STREAM archive: stored under its version's name, the installers
// taken from it, the hand-over flags set and exclusive use kept.
TEST_F(ProgramUpdateTest, SignedStreamArchiveBecomesTheUpdate) {
  const std::string zip = installerArchive();
  streamOne(zip, signatureOf(zip));
  dir.write("ProgUpdate.txt", "x");
  // The new installer keeps the rights the old one had (it is run).
  ASSERT_EQ(::chmod((dir / "Nivora.exe").c_str(), 0751), 0);
  EXPECT_EQ(run().logical(), true) << status.error;
  EXPECT_EQ(readFile(dir / "Upd_202105010000.zip"), zip);
  EXPECT_EQ(readFile(dir / "Nivora.exe"), "new installer");
  EXPECT_EQ(fs::status(dir / "Nivora.exe").permissions(), static_cast<fs::perms>(0751));
  EXPECT_EQ(readFile(dir / "Nivorane.exe"), "new ne");
  // The archive holds this file as well, yet it must not appear in the folder: this step takes the
  // installers out and leaves the rest packed.
  EXPECT_FALSE(fs::exists(dir / "Merovant.bin"));
  EXPECT_FALSE(fs::exists(dir / "ProgUpdate.txt"));
  EXPECT_FALSE(fs::exists(dir / "MerovantUpdate.stage"));
  EXPECT_TRUE(values->lPubProgUpdate);
  EXPECT_TRUE(values->lPubExit);
  // No "off" follows, as the program is about to end and hand over to the installer.
  EXPECT_EQ(user->calls, (std::vector<std::string>{"on"}));
  EXPECT_EQ(messages->texts(), (std::vector<std::string>{"L_10088"}));
  const auto seen = soap.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "PROGRAMUPDATE");
  // Asserted rather than expected, because the next line dereferences the pointer.
  ASSERT_TRUE(seen[0].find("FORMAT"));
  // The installed version travels as it stands in the settings, in the six-digit form of
  // PROGRAM=010121.
  EXPECT_EQ(seen[0].find("FORMAT")->bytes, "010121");
  EXPECT_EQ(seen[0].find("FTPMODE")->bytes, "YES");
  EXPECT_EQ(seen[0].find("NIVORA_EXIST")->bytes, "YES");
}

// The hand-over starts an installer only while it is what the update took
// from its checked archive.
TEST_F(ProgramUpdateTest, TheInstallerIsCheckedAgainstWhatTheUpdateBrought) {
  EXPECT_EQ(installerProblem(dir / "Nivora.exe"), std::nullopt);  // no run placed it
  const std::string zip = installerArchive();
  streamOne(zip, signatureOf(zip));
  ASSERT_TRUE(run().logical()) << status.error;
  EXPECT_EQ(installerProblem(dir / "Nivora.exe"), std::nullopt);
  EXPECT_EQ(installerProblem(dir / "Nivorane.exe"), std::nullopt);
  // Both texts have 13 characters, so the size agrees and the content has to give the change away.
  dir.write("Nivora.exe", "new installes");  // same size, other bytes
  EXPECT_EQ(installerProblem(dir / "Nivora.exe"), "Nivora.exe is not the file the update brought");
  // Here the size alone differs, 18 bytes against the 6 of "new ne", and the message names both
  // numbers.
  dir.write("Nivorane.exe", "longer than it was");
  EXPECT_EQ(installerProblem(dir / "Nivorane.exe"), "Nivorane.exe has 18 bytes, the update brought 6");
  fs::remove(dir / "Nivorane.exe");
  EXPECT_EQ(installerProblem(dir / "Nivorane.exe"), "Nivorane.exe cannot be read");
}

// The whole road: the archive fetched and checked here is installed by the
// real installer with the same key; one swapped after the download is not.
TEST_F(ProgramUpdateTest, TheInstallerInstallsWhatTheUpdateFetched) {
  // Lets the Qt installer run on a machine without a display. The variable is inherited by the
  // processes started from here on.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // An executable script that ends at once with success, in place of the program that the control
  // file names in its first line.
  dir.write("Orv.exe", "#!/bin/sh\nexit 0\n");
  fs::permissions(dir / "Orv.exe", fs::perms::owner_all);
  struct Case {
    const char* name;
    bool sign;
    std::string settings;
  };
  const Case cases[] = {{"signed", true, ""}, {"unsigned test installation", false, "ALLOWUNSIGNED=YES\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lens(c.settings);
    if (!c.sign) {
      // Renames the key's entry, replacing the 10 characters of "PUBLICKEY=", so the settings hold
      // no key while ALLOWUNSIGNED stays. With a key present the case would not show an
      // installation without one.
      dir.write("MEROVANT.INI",
                readFile(dir / "MEROVANT.INI")
                    .replace(readFile(dir / "MEROVANT.INI").find("PUBLICKEY="), 10, "OLDKEY="));
      values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    }
    // Each case installs the same version anew, over an older one recorded
    // (without a record this 2021 archive is older than the installer itself).
    fs::remove(dir / "lib.dll");
    // The record has to be older than the archive's 20210501. It is rewritten for each case, since
    // the installation before it brought the same version.
    dir.write("INSTALLED.VER", "20210101");
    const std::string zip = installable(c.name);
    if (c.sign)
      streamOne(zip, signatureOf(zip));
    else
      streamAnswer("20210501,1," + std::to_string(zip.size()), zip);
    ASSERT_TRUE(run().logical()) << status.error;
    ASSERT_TRUE(fs::exists(dir / "Upd_202105010000.zip"));
    // The installer gets no arguments and works in the current folder, which ScopedCwd has set to
    // the test's own. The limit of 50 seconds keeps a hanging installer from stopping the suite.
    const test::ToolOutput nivora = test::runTool(NIVORA_BIN, {}, std::chrono::seconds(50));
    EXPECT_EQ(nivora.exitCode, 0) << nivora.err;
    // The mark is the name of the case, so a library from the case before could not satisfy this.
    EXPECT_EQ(readFile(dir / "lib.dll"), c.name);
  }
}

TEST_F(ProgramUpdateTest, TheInstallerRefusesAnArchiveSwappedAfterTheDownload) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string zip = installable("fetched");
  streamOne(zip, signatureOf(zip));
  ASSERT_TRUE(run().logical()) << status.error;
  // The swapped archive is whole and carries a well-formed signature for its own bytes, only by
  // the other key. What must stop the installer is therefore the key, not a damaged file or a
  // missing signature.
  const std::string other = installable("swapped");
  std::ofstream(dir / "Upd_202105010000.zip", std::ios::binary | std::ios::trunc) << other;
  std::ofstream(dir / "Upd_202105010000.zip.sig", std::ios::binary | std::ios::trunc)
      << signatureOf(other, "other");
  // The exit code is not looked at; the files afterwards decide. The library must be absent and
  // the archive set aside under ".failed".
  test::runTool(NIVORA_BIN, {}, std::chrono::seconds(50));
  EXPECT_FALSE(fs::exists(dir / "lib.dll"));
  EXPECT_TRUE(fs::exists(dir / "Upd_202105010000.zip.failed"));
}

// A server that cannot be verified or never answers ends the run as a fault,
// within the time-out, with nothing fetched.
TEST_F(ProgramUpdateTest, UnverifiedOrStalledServersFetchNothing) {
  ASSERT_TRUE(test::makeCertificate(scratch / "self.pem", scratch / "self.key"));
  SoapTestServer selfSigned((scratch / "self.pem").string(), (scratch / "self.key").string());
  ASSERT_FALSE(selfSigned.port().empty()) << selfSigned.log();
  test::SilentServer silent;
  const std::string zip = installerArchive();
  // The answer on offer is a good, signed update. If a server were accepted wrongly, the update
  // would go through and the checks below would fail.
  streamOne(zip, signatureOf(zip));
  comm->SetString("COMM PROGRAMUPDATE", "TIMEOUT", "1");
  for (const std::string& server : {selfSigned.url("answer") + "?f=" + (dir / "answer.xml").string(),
                                    soap.url("slow"), "http://" + silent.address() + "/"}) {
    SCOPED_TRACE(server);
    comm->SetString("COMM PROGRAMUPDATE", "SERVER01", server, true);
    user->calls.clear();
    status = {};
    // The configured time-out is one second. The bound of 30 is wide enough for a slow machine and
    // still shows that the run does not wait for ever; a steady clock keeps changes of the system
    // time out of the measurement.
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(run().logical());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    expectRefused(server);
  }
  // The certificate has to be turned down during the TLS handshake, before the request with its
  // customer data is sent, so this server must have seen no request at all.
  EXPECT_TRUE(selfSigned.requests().empty());
}

// Every archive that is not whole, not ours or would leave the folder is
// refused: deleted, no flags, the old installer in place.
TEST_F(ProgramUpdateTest, HostileArchivesAreRefused) {
  const std::string good = installerArchive();
  std::string badCrc = good;
  // Turns the "n" into "N" (0x6E becomes 0x4E) inside the entry's data, leaving the stored check
  // sum as it was. The search has to hit, so the archive must hold this text uncompressed.
  badCrc[badCrc.find("new installer")] ^= 0x20;
  struct Case {
    const char* what;
    std::string zip;
    std::string sig;  // empty: no signature entry
    std::string update = "";
  };
  // The good second entry makes sure that one bad name condemns the whole archive instead of being
  // skipped.
  const std::string climbing = archive({{"../Nivora.exe", "evil"}, {"Nivora.exe", "x"}});
  // The closing record of a zip file takes at least 22 bytes, so cutting 30 removes it and bites
  // into the directory before it.
  const std::string truncated = good.substr(0, good.size() - 30);
  // Twenty MiB of one letter, 20971520 bytes, which pack into a tiny fraction of that size.
  const std::string bomb = archive({{"Nivora.exe", std::string(size_t{20} << 20, 'a')}});
  // The damaged archives are signed with the good key over their damaged bytes. Their signatures
  // therefore hold, and each case reaches the one check it is meant for instead of failing early
  // at the signature.
  const std::vector<Case> cases = {
      {"unsigned", good, ""},
      {"signed by another key", good, signatureOf(good, "other")},
      {"signature of another archive", good, signatureOf(installerArchive("else"))},
      {"bad check sum", badCrc, signatureOf(badCrc)},
      {"entry leaving the folder", climbing, signatureOf(climbing)},
      {"truncated", truncated, signatureOf(truncated)},
      {"zip bomb", bomb, signatureOf(bomb)},
      {"no key", good, signatureOf(good), "PUBLICKEY=\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A non-empty value means that the settings are written again without any key line. Nothing
    // puts the key back afterwards, so this case has to stay the last one.
    if (!c.update.empty()) {
      dir.write("MEROVANT.INI",
                "[PRODUCT]\r\nCHECK=KIW\r\n[UPDATE]\r\nPROGRAMFILE=Upd\r\nPROGRAM=010121\r\n");
      values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    }
    if (c.sig.empty())
      streamAnswer("20210501,1," + std::to_string(c.zip.size()), c.zip);
    else
      streamOne(c.zip, c.sig);
    // Flags, calls and status belong to the fixture and would carry over from the case before;
    // expectRefused() needs them fresh.
    values->lPubProgUpdate = false;
    values->lPubExit = false;
    user->calls.clear();
    status = {};
    EXPECT_FALSE(run().logical());
    expectRefused(c.what);
    EXPECT_FALSE(fs::exists(dir / "Upd_202105010000.zip.sig"));
    // Where "../Nivora.exe" would have landed if its name had been followed.
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "Nivora.exe"));
  }
}

TEST_F(ProgramUpdateTest, UnsignedArchiveOnlyWhereTestInstallationsAllowIt) {
  lens("ALLOWUNSIGNED=YES\r\n");
  // Takes the key out of the settings by renaming its entry. The permission for unsigned archives
  // is then the only thing that can let this one through.
  dir.write("MEROVANT.INI", readFile(dir / "MEROVANT.INI")
                                .replace(readFile(dir / "MEROVANT.INI").find("PUBLICKEY="), 10, "OLDKEY="));
  values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  const std::string zip = installerArchive();
  streamAnswer("20210501,1," + std::to_string(zip.size()), zip);
  EXPECT_TRUE(run().logical()) << status.error;
  EXPECT_EQ(readFile(dir / "Nivora.exe"), "new installer");
}

TEST_F(ProgramUpdateTest, AnswersThatFetchNothingOrBreakTheList) {
  struct Case {
    const char* what;
    std::string answer;  // body element
    bool noUpdate;       // the no-update exit, else an error
    std::string error;
  };
  const std::string zip = installerArchive();
  // Builds the payload like streamAnswer(), with the list in the first 200 bytes, but returns the
  // text so that it can stand in the table beside hand-written answers.
  auto stream = [&](const std::string& list, const std::string& block) {
    return "<m:PROGRAMUPDATEResponse xmlns:m=\"urn:test\"><DATA>" +
           platform::base64Encode(platform::padR(list, 200) + block) + "</DATA></m:PROGRAMUPDATEResponse>";
  };
  // A blank list means that there is no update and is not an error. A list that cannot be read is
  // quoted in the message without its padding, a server fault is passed on with its own text, and
  // a response without data has a message of its own.
  const std::vector<Case> cases = {
      {"blank payload", stream("", ""), true, ""},
      {"slice past the block", stream("20210501,1,99", "abc"), false, "L_10087: 20210501,1,99"},
      {"two fields", stream("20210501,1", "abc"), false, "L_10087: 20210501,1"},
      {"fault without detail", "<SOAP-ENV:Fault><faultstring>Busy</faultstring></SOAP-ENV:Fault>", false,
       "Error: Busy"},
      {"response without variable", "<m:PROGRAMUPDATEResponse xmlns:m=\"urn:test\"/>", false, "L_10136"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("answer.xml", c.answer);
    // The first case leaves "***" here, which would make the later ones look like runs that found
    // no update.
    values->oUserIni->SetString("UPDATE", "CHECKPROGRAM", "");
    status = {};
    messages->clear();
    EXPECT_FALSE(run().logical());
    EXPECT_FALSE(values->lPubProgUpdate);
    EXPECT_EQ(status.error, c.error);
    EXPECT_EQ(values->oUserIni->GetString("UPDATE", "CHECKPROGRAM"), c.noUpdate ? "***" : "");
    EXPECT_FALSE(fs::exists(dir / "Upd_202105010000.zip"));
    EXPECT_EQ(readFile(dir / "Nivora.exe"), "old installer");
  }
}

// Attachments: a name the server chose that would leave the folder ends the
// run before any attachment is kept.
TEST_F(ProgramUpdateTest, PayloadWithAHostileNameKeepsNothing) {
  comm->SetString("COMM PROGRAMUPDATE", "SERVER01", soap.url("attach"), true);
  EXPECT_FALSE(run().logical());
  EXPECT_FALSE(fs::exists(dir / "UPDATE1.ZIP"));
  // The plain name is checked too: the hostile path must not be cut down to its last part and kept
  // under that.
  EXPECT_FALSE(fs::exists(dir / "notes.txt"));
  EXPECT_NE(status.error.find("../x/notes.txt"), std::string::npos) << status.error;
  expectRefused("hostile attachment");
}

// The FTP road: only versions newer than the installed one, dated archives
// stored under their version number, the full archive ending the list.
TEST_F(ProgramUpdateTest, FtpRoadFetchesNewerVersionsWithTheirSignatures) {
  ftpMode();
  lens("");
  // Raises the installed version from 1 January to 20 April 2021, written day, month, year. Of the
  // listed versions 010421 is then older and 150521 and 010621 are newer. The search finds the
  // PROGRAM entry first, since the key comes after it.
  dir.write(
      "MEROVANT.INI",
      readFile(dir / "MEROVANT.INI").replace(readFile(dir / "MEROVANT.INI").find("010121"), 6, "200421"));
  values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  fs::create_directories(ftp.root() / "data");
  fs::create_directories(ftp.root() / "data" / "update");
  // The server holds no Upd_010621.zip for the last version; what is fetched at the end of the
  // list is the full Upd.zip.
  std::ofstream(ftp.root() / "data" / "software_version.txt") << "010421\r\n150521\r\n010621\r\n";
  const std::string may = installerArchive("may");
  const std::string full = installerArchive("full");
  for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
           {"Upd_010421.zip", installerArchive("april")}, {"Upd_150521.zip", may}, {"Upd.zip", full}}) {
    std::ofstream(ftp.root() / "data" / "update" / name, std::ios::binary) << bytes;
    std::ofstream(ftp.root() / "data" / "update" / (name + ".sig"), std::ios::binary) << signatureOf(bytes);
  }
  EXPECT_TRUE(run(false).logical()) << status.error << testing::PrintToString(messages->texts());
  // The version 150521 is stored as 202105150000: year first, then four zeros for the time. Names
  // in this form sort by date, which the day-first form does not.
  EXPECT_EQ(readFile(dir / "Upd_202105150000.zip"), may);
  EXPECT_TRUE(fs::exists(dir / "Upd_202105150000.zip.sig"));
  EXPECT_FALSE(fs::exists(dir / "Upd_202104010000.zip"));
  EXPECT_FALSE(fs::exists(dir / "Upd_150521.zip"));
  EXPECT_FALSE(fs::exists(dir / "software_version.txt"));
  // The full archive, fetched last, holds the installer, though its name sorts first.
  EXPECT_EQ(readFile(dir / "Upd.zip"), full);
  // Installers come from the archive fetched last. Sorted by name, "Upd.zip" stands before
  // "Upd_...", so picking the last name would give "may" here.
  EXPECT_EQ(readFile(dir / "Nivora.exe"), "full");
  EXPECT_TRUE(values->lPubExit);
}

TEST_F(ProgramUpdateTest, FtpRoadWithoutNewerVersionMarksNothingPending) {
  ftpMode();
  fs::create_directories(ftp.root() / "data");
  fs::create_directories(ftp.root() / "data" / "update");
  // 31 December 2020, one day before the installed 010121. Compared as plain text or number,
  // 311220 would seem the newer one.
  std::ofstream(ftp.root() / "data" / "software_version.txt") << "311220";
  EXPECT_FALSE(run(false).logical());
  EXPECT_EQ(values->oUserIni->GetString("UPDATE", "CHECKPROGRAM"), "***");
  EXPECT_EQ(messages->texts(), (std::vector<std::string>{"L_10124"}));
  // With nothing to hand over, exclusive use is given back, unlike after an update that was
  // fetched.
  EXPECT_EQ(user->calls, (std::vector<std::string>{"on", "off"}));
}

// A LOCAL station shares what it fetched; the next one takes it over from
// the shared folder, checked like a download, without contacting the server.
TEST_F(ProgramUpdateTest, SharedFolderServesTheOtherStations) {
  test::TempDir shared;
  // These three settings make the station one of several that share a folder. The path is given
  // with its closing slash.
  user->multi = true;
  user->type = "LOCAL";
  user->path = shared.path().string() + "/";
  const std::string zip = installerArchive();
  streamOne(zip, signatureOf(zip));
  EXPECT_TRUE(run().logical()) << status.error;
  // The version file holds the version still installed, 010121, not the one just fetched.
  EXPECT_EQ(readFile(dir / "CURR.VER"), "010121");
  EXPECT_EQ(readFile(shared / "Upd_202105010000.zip"), zip);
  EXPECT_TRUE(fs::exists(shared / "Upd_202105010000.zip.sig"));
  EXPECT_EQ(readFile(shared / "IMPORT" / "Nivora2.exe"), "new installer");

  // The second station, with the update announced.
  test::TempDir second;
  // From here on plain file names mean the second station's folder. The scopes end in reverse
  // order, so each one restores the folder that was current before it.
  test::ScopedCwd there{second.path()};
  // The appended line falls into section UPDATE, the last one of the file. It announces the
  // version, so that the station looks for it in the shared folder.
  second.write("MEROVANT.INI", readFile(dir / "MEROVANT.INI") + "CHECKPROGRAM=20210501\r\n");
  values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  values->lPubExit = false;
  const auto before = soap.requests().size();
  EXPECT_TRUE(run().logical()) << status.error;
  // The count is unchanged, so the installer checked next can only have come from the shared
  // folder.
  EXPECT_EQ(soap.requests().size(), before);
  EXPECT_EQ(readFile(second / "Nivora.exe"), "new installer");
  EXPECT_TRUE(values->lPubExit);

  // A shared archive swapped after signing is not taken over: the station
  // downloads the update itself.
  test::TempDir third;
  test::ScopedCwd again{third.path()};
  third.write("MEROVANT.INI", readFile(second / "MEROVANT.INI"));
  // This station will have to download, so it needs the server's address; the second one was given
  // no such file.
  third.write("COMMUNICATION.INI", readFile(dir / "COMMUNICATION.INI"));
  values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  // Only the archive is replaced. The signature beside it is still the one of the first archive
  // and no longer fits.
  std::ofstream(shared / "Upd_202105010000.zip", std::ios::binary) << installerArchive("swapped");
  EXPECT_TRUE(run().logical()) << status.error << testing::PrintToString(messages->texts());
  // Exactly one further request: the shared copy was refused and the update fetched once. The
  // server still gives the first answer, hence "new installer" and not "swapped" below.
  EXPECT_EQ(soap.requests().size(), before + 1);
  EXPECT_EQ(readFile(third / "Nivora.exe"), "new installer");
}

// The tracer program's update: two STREAM archives, only the last one
// unpacked; the request carries the seven-digit customer and no FTP pairs.
TEST_F(ProgramUpdateTest, TracerUpdateTakesTheLastStreamArchive) {
  dir.write("MEROVANT.INI", "[MEROVANT]\r\nMODE=CUSTOMER\r\n[UPDATE]\r\nPROGRAM=20210101\r\nPUBLICKEY=" +
                                keys().publicKey + "\r\n");
  values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  const std::string first = installerArchive("first");
  // Holds no Nivorane.exe, while the first archive does. That file's absence later proves that the
  // first archive was stored but not unpacked.
  const std::string second = archive({{"Nivora.exe", "second"}, {"Plimbet.bin", "tracer"}});
  const std::string s1 = signatureOf(first), s2 = signatureOf(second);
  std::string list;
  // Offsets count from 1 and run on through the whole block, so each piece starts where the one
  // before it ended. Pieces of 100 and 20 bytes would be listed at 1 and 101, and the next one at
  // 121.
  std::size_t at = 1;
  for (const auto& [version, bytes] : std::vector<std::pair<std::string, std::string>>{
           {"20210401", first}, {"20210401.sig", s1}, {"202105011200", second}, {"202105011200.sig", s2}}) {
    list +=
        (list.empty() ? "" : ";") + version + "," + std::to_string(at) + "," + std::to_string(bytes.size());
    at += bytes.size();
  }
  streamAnswer(list, first + s1 + second + s2);
  platform::ArgList none;
  const platform::EvalResult r = registry.call("PROGUPDATETRACERONLINE", none);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.value.logical()) << status.error;
  // A version of eight digits gets four zeros for the time, while one of twelve digits is used as
  // it is.
  EXPECT_EQ(readFile(dir / "PlimbetUpdate_202104010000.zip"), first);
  EXPECT_EQ(readFile(dir / "PlimbetUpdate_202105011200.zip"), second);
  EXPECT_EQ(readFile(dir / "Nivora.exe"), "second");
  EXPECT_FALSE(fs::exists(dir / "Nivorane.exe"));
  EXPECT_EQ(readFile(dir / "IMPORT" / "Plimbet.bin"), "tracer");
  EXPECT_TRUE(values->lPubProgUpdate);
  EXPECT_TRUE(values->lPubExit);
  // The tracer update does not ask for exclusive use at all, neither on nor off.
  EXPECT_TRUE(user->calls.empty());
  const auto seen = soap.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].find("UID")->bytes, "0000042");
  EXPECT_EQ(seen[0].find("FORMAT")->bytes, "20210101");
  EXPECT_FALSE(seen[0].find("FTPMODE")) << testing::PrintToString(seen[0].names());

  // A badly signed tracer archive: refused, the installer stays.
  values->lPubProgUpdate = false;
  // The signature is genuine and by the right key, but it belongs to the second archive. The
  // refusal thus depends on the signature being checked against the bytes it came with.
  streamAnswer("20210601,1," + std::to_string(first.size()) + ";20210601.sig," +
                   std::to_string(first.size() + 1) + "," + std::to_string(s2.size()),
               first + s2);
  // Called directly this time, not through the registry. The installer must still be the "second"
  // of the run above.
  EXPECT_FALSE(PROGUPDATETRACERONLINE());
  EXPECT_FALSE(values->lPubProgUpdate);
  EXPECT_FALSE(fs::exists(dir / "PlimbetUpdate_202106010000.zip"));
  EXPECT_EQ(readFile(dir / "Nivora.exe"), "second");
  EXPECT_NE(status.error, "");
}

// The version check and the reminder, with the news window standing in by
// name and the tracer update answering that nothing is there.
TEST_F(ProgramUpdateTest, ProgramInformationCheckOffersANewerTracerVersion) {
  // The stand-in outlives the test in the program-wide registry: its state is static.
  static std::vector<std::string> shown;
  static bool accept = true;
  values->oLang->cLang = "DE";
  // Registered in the program-wide registry, not in the fixture's own, because the code under test
  // looks the window up there by name. Each call is noted as "hide:" or "both:", after its second
  // argument, followed by the news text, and answered with accept.
  platform::functions().add("SHOWINFORMATION", [](platform::CallArgs& a) {
    shown.push_back(std::string(a[1].logical() ? "hide:" : "both:") + a[2].text());
    return Value(accept);
  });
  comm->SetString("COMM INFO", "MODE", "SOAP");
  comm->SetString("COMM INFO", "SERVICE", "INFO");
  comm->SetString("COMM INFO", "TIMEOUT", "10");
  comm->SetString("COMM INFO", "SERVER01", soap.url("answer") + "?f=" + (dir / "info.xml").string(), true);
  // A blank payload, so an update that is started finds nothing and leaves "***" with the message
  // L_10124. This is how the cases below show that an update really was started.
  dir.write("answer.xml", "<m:PROGRAMUPDATEResponse xmlns:m=\"urn:test\"><DATA>" +
                              platform::base64Encode(" ") + "</DATA></m:PROGRAMUPDATEResponse>");
  struct Case {
    const char* what;
    std::string settings;  // section UPDATE
    const char* mode;      // NIL when empty
    std::string list;      // the server's version list; empty: a fault
    bool news, accept;
    bool result;
    std::string pending;                // CHECKPROGRAM afterwards ("***": the update ran and found nothing)
    std::vector<std::string> messages;  // without the tracer update's
    std::vector<std::string> windows;
  };
  const std::string yesNotice = "L_10121.\r\nL_10123", laterNotice = "L_10121.\r\nL_10120";
  // Only the PLIMBET entry counts, so the later date of OTHER is passed over. Versions compare by
  // day and time: 202106010000 equals 20210601 and is not newer. A declined or merely announced
  // version stays pending under its own number.
  const std::vector<Case> cases = {
      {"CHECK empty", "PROGRAM=20210101\r\n", "", "PLIMBET,20210601", false, true, false, "", {}, {}},
      {"newer, automatic, no news",
       "CHECK=START\r\nPROGRAM=20210101\r\n",
       "",
       "OTHER,20991231;PLIMBET,202106011200",
       false,
       true,
       true,
       "***",
       {yesNotice, "L_10124"},
       {}},
      {"newer, automatic, news declined",
       "CHECK=START\r\nPROGRAM=20210101\r\n",
       "",
       "PLIMBET,20210601",
       true,
       false,
       true,
       "20210601",
       {},
       {"hide:news"}},
      {"other mode: MESSAGE by default, choice unused",
       "CHECK=START;SEND\r\nPROGRAM=20210101\r\n",
       "SEND",
       "PLIMBET,20210601",
       true,
       true,
       true,
       "20210601",
       {},
       {"both:news"}},
      {"MESSAGE without news",
       "CHECK=SEND\r\nAUTOUPDATESEND=MESSAGE\r\n",
       "SEND",
       "PLIMBET,20210601",
       false,
       true,
       true,
       "20210601",
       {laterNotice},
       {}},
      {"same day",
       "CHECK=START\r\nPROGRAM=20210601\r\n",
       "",
       "PLIMBET,202106010000",
       false,
       true,
       true,
       "",
       {},
       {}},
      {"no version field", "CHECK=START\r\n", "", "PLIMBET", false, true, true, "", {}, {}},
      {"NO: recorded, nothing shown",
       "CHECK=START\r\nAUTOUPDATESTART=NO\r\n",
       "",
       "PLIMBET,20210601",
       true,
       true,
       true,
       "20210601",
       {},
       {}},
      {"fault", "CHECK=START\r\n", "", "", false, true, false, "", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("MEROVANT.INI", "[UPDATE]\r\nPUBLICKEY=" + keys().publicKey + "\r\n" + c.settings);
    values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    // Clears what the case before recorded, both in the user's settings and as files, so that each
    // result comes from its own case.
    values->oUserIni->SetString("UPDATE", "CHECKPROGRAM", "");
    values->oUserIni->SetString("UPDATE", "LASTCHECK", "");
    fs::remove(dir / "PROG.VER");
    fs::remove(dir / "software_info_DE.txt");
    if (c.news) dir.write("software_info_DE.txt", "news");
    dir.write("info.xml", c.list.empty() ? "<SOAP-ENV:Fault><faultstring>Busy</faultstring></SOAP-ENV:Fault>"
                                         : "<m:INFOResponse xmlns:m=\"urn:test\"><DATA>" +
                                               platform::base64Encode(c.list) + "</DATA></m:INFOResponse>");
    accept = c.accept;
    shown.clear();
    messages->clear();
    const Value mode = *c.mode ? Value(c.mode) : Value();
    EXPECT_EQ(GETPROGRAMINFO(Value(), mode), c.result);
    EXPECT_EQ(values->oUserIni->GetString("UPDATE", "CHECKPROGRAM"), c.pending);
    EXPECT_EQ(messages->texts(), c.messages);
    EXPECT_EQ(shown, c.windows);
    // A pending entry of either kind means that a newer version was seen, and then the version
    // file has to exist. After "***" its content is not compared, as the entry no longer tells the
    // version.
    const bool newer = !c.pending.empty();
    EXPECT_EQ(fs::exists(dir / "PROG.VER"), newer);
    if (newer && c.pending != "***") {
      EXPECT_EQ(readFile(dir / "PROG.VER"), c.pending);
    }
    // The time of the last check is recorded exactly when the check succeeded. An unwanted check
    // and a server fault leave it empty, so a failed check does not count as done.
    EXPECT_EQ(values->oUserIni->GetString("UPDATE", "LASTCHECK").empty(), !c.result);
  }
  const auto seen = soap.requests();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0].method, "INFO");
  EXPECT_EQ(seen[0].find("FORMAT")->bytes, "PLIMBET");
  EXPECT_TRUE(seen[0].find("LANGUAGE"));

  // The reminder: nothing pending, declined news, accepted news.
  dir.write("MEROVANT.INI", "[UPDATE]\r\nAUTOUPDATESEND=MESSAGE\r\n");
  values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  // "***" counts as nothing pending, so there is nothing to remind of and the answer is false.
  values->oUserIni->SetString("UPDATE", "CHECKPROGRAM", "***");
  EXPECT_FALSE(CHECKPROGRAMINFO(Value("SEND")));
  values->oUserIni->SetString("UPDATE", "CHECKPROGRAM", "20210601");
  dir.write("software_info_DE.txt", "news");
  shown.clear();
  messages->clear();
  // Declining leaves the version pending, so the reminder can come again. Accepting, further down,
  // starts the update, which finds nothing and replaces the entry by "***".
  accept = false;
  EXPECT_TRUE(CHECKPROGRAMINFO(Value("SEND")));
  EXPECT_EQ(shown, (std::vector<std::string>{"both:news"}));
  EXPECT_EQ(values->oUserIni->GetString("UPDATE", "CHECKPROGRAM"), "20210601");
  accept = true;
  EXPECT_TRUE(CHECKPROGRAMINFO(Value("SEND")));
  EXPECT_EQ(values->oUserIni->GetString("UPDATE", "CHECKPROGRAM"), "***");
  // Messages were not cleared between the two reminders, so this also shows that the declined one
  // produced none.
  EXPECT_EQ(messages->texts(), (std::vector<std::string>{"L_10124"}));
}

}  // namespace
}  // namespace orv::transfer::update
