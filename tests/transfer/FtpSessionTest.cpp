// The FTP operations against a real loopback server (pyftpdlib).
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <sstream>
#include <thread>

#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/CodePage.h"
#include "platform/Pub.h"
#include "platform/runtime/Object.h"
#include "support/ChildProcess.h"
#include "support/RunTool.h"
#include "support/TempDir.h"
#include "transfer/Communication.h"
#include "transfer/FtpClient.h"
#include "transfer/FtpTestServer.h"

namespace orv::transfer {
namespace {

namespace fs = std::filesystem;
using test::FtpTestServer;

void writeFile(const fs::path& p, std::string_view bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> filesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

class FtpSessionTest : public ::testing::Test {
 protected:
  explicit FtpSessionTest(test::FtpServerOptions options = {}) : server(options) {}

  void SetUp() override {
    ASSERT_FALSE(server.port().empty()) << server.log();
    fs::create_directories(work);
    config::TIniFile ini("COMMUNICATION.INI");
    ini.SetString("COMMUNICATION", "USERNAME", FtpTestServer::kUser, true);
    ini.SetString("COMMUNICATION", "PASSWORD", FtpTestServer::kPassword, true);
    ini.SetString("COMMUNICATION", "TIMEOUT", "20");
    ini.SetString("COMMUNICATION", "TRACE", "YES");
    writeFile(server.root() / "data" / "a.txt", "first file\n");
    writeFile(server.root() / "data" / "two words.txt", "second file\n");
    writeFile(server.root() / "data" / "PRICE.ZIP", "PK\x03\x04zip");
    fs::create_directories(server.root() / "data" / "sub");
  }

  std::shared_ptr<Communication> session() {
    auto c = Communication::create("FTP");
    EXPECT_TRUE(c->Connect(server.address())) << c->cError;
    EXPECT_TRUE(c->Login()) << c->cError;
    return c;
  }

  // Everything the program wrote besides the settings file and the log folder.
  std::vector<std::string> localFiles() {
    std::vector<std::string> names;
    for (const auto& n : filesIn(work))
      if (n != "COMMUNICATION.INI" && n != "LOG") names.push_back(n);
    return names;
  }

  test::TempDir dir;
  fs::path work = dir / "program";
  test::ScopedCwd cwd{(fs::create_directories(dir / "program"), dir / "program")};
  ScopedPub pubValues;
  FtpTestServer server;
};

TEST_F(FtpSessionTest, OneLoginServesAWholeSessionInPassiveMode) {
  auto c = session();
  ASSERT_TRUE(c->SetWorkingDirectory("data")) << c->cError;
  EXPECT_EQ(c->GetWorkingDirectory(), "/data");
  EXPECT_TRUE(c->Receive("a.txt")) << c->cError;
  EXPECT_TRUE(c->Receive("two words.txt")) << c->cError;
  EXPECT_EQ(sorted(c->Filelist({"*.txt"})), (std::vector<std::string>{"a.txt", "two words.txt"}));
  writeFile(work / "order.vca", "REQ=UPL\n");
  EXPECT_TRUE(c->Send("order.vca")) << c->cError;
  EXPECT_TRUE(c->Disconnect());

  EXPECT_EQ(readFile(work / "a.txt"), "first file\n");
  EXPECT_EQ(readFile(work / "two words.txt"), "second file\n");
  EXPECT_EQ(readFile(server.root() / "data" / "order.vca"), "REQ=UPL\n");
  EXPECT_EQ(server.count("USER"), 1) << server.log();
  EXPECT_EQ(server.count("PASS"), 1);
  EXPECT_GT(server.count("EPSV") + server.count("PASV"), 0);
  EXPECT_EQ(server.count("EPRT") + server.count("PORT"), 0);
  EXPECT_EQ(localFiles(), (std::vector<std::string>{"a.txt", "order.vca", "two words.txt"}));
}

TEST_F(FtpSessionTest, ActiveModeFromTheThirdArgumentOfConnect) {
  auto c = Communication::create("FTP");
  ASSERT_TRUE(c->Connect(server.address(), "ACT")) << c->cError;
  EXPECT_EQ(c->cFTPMode, "ACT");
  ASSERT_TRUE(c->Login()) << c->cError;
  ASSERT_TRUE(c->SetWorkingDirectory("/data"));
  EXPECT_TRUE(c->Receive("a.txt")) << c->cError;
  EXPECT_GT(server.count("EPRT") + server.count("PORT"), 0) << server.log();
  EXPECT_EQ(server.count("EPSV") + server.count("PASV"), 0);
}

TEST_F(FtpSessionTest, WrongPasswordFailsTheLoginAndNeverShowsAPassword) {
  auto c = Communication::create("FTP");
  ASSERT_TRUE(c->Connect(server.address()));
  EXPECT_FALSE(c->Login(FtpTestServer::kUser, std::string("not-") + FtpTestServer::kPassword));
  EXPECT_EQ(c->nError, 67);
  EXPECT_EQ(c->cError, "Connection error: Login denied");
  // The right one afterwards, with the trace on: the password is in no text.
  ASSERT_TRUE(c->Login()) << c->cError;
  ASSERT_TRUE(c->SetWorkingDirectory("data"));
  EXPECT_FALSE(c->Receive("missing.txt"));
  c->Disconnect();

  std::string logs;
  for (const auto& e : fs::recursive_directory_iterator(work / "LOG")) logs += readFile(e.path());
  EXPECT_THAT(logs, ::testing::HasSubstr("PASS ***"));
  EXPECT_THAT(logs, ::testing::HasSubstr("Download error: "));
  EXPECT_THAT(logs, ::testing::Not(::testing::HasSubstr(FtpTestServer::kPassword)));
  EXPECT_THAT(c->cError, ::testing::Not(::testing::HasSubstr(FtpTestServer::kPassword)));
}

TEST_F(FtpSessionTest, ReceiveDeletesAfterAndSendDeletesFirst) {
  auto c = session();
  ASSERT_TRUE(c->SetWorkingDirectory("data"));
  EXPECT_TRUE(c->Receive("a.txt", true)) << c->cError;
  EXPECT_EQ(readFile(work / "a.txt"), "first file\n");
  EXPECT_FALSE(fs::exists(server.root() / "data" / "a.txt"));

  writeFile(work / "PRICE.ZIP", "new price list");
  EXPECT_TRUE(c->Send("PRICE.ZIP", true)) << c->cError;
  EXPECT_EQ(readFile(server.root() / "data" / "PRICE.ZIP"), "new price list");
  EXPECT_EQ(server.count("DELE"), 2);

  // Delete first of a file the server does not have: the upload does not run.
  writeFile(work / "new.txt", "x");
  EXPECT_FALSE(c->Send("new.txt", true));
  EXPECT_EQ(c->cError, "Delete error: Quote command returned error");
  EXPECT_FALSE(fs::exists(server.root() / "data" / "new.txt"));
  // A local file that is not there.
  EXPECT_FALSE(c->Send("absent.txt"));
  EXPECT_EQ(c->cError, "Upload error: Failed to open/read local data from file/application");
  // A local path uploads under its own name.
  writeFile(work / "OUT" / "status.txt", "s");
  EXPECT_TRUE(c->Send("OUT\\status.txt")) << c->cError;
  EXPECT_EQ(readFile(server.root() / "data" / "status.txt"), "s");
}

TEST_F(FtpSessionTest, RenameAndCommandsRunInTheCurrentFolder) {
  auto c = session();
  ASSERT_TRUE(c->SetWorkingDirectory("data"));
  EXPECT_TRUE(c->Rename("two words.txt", "three words.txt")) << c->cError;
  EXPECT_TRUE(fs::exists(server.root() / "data" / "three words.txt"));
  EXPECT_FALSE(c->Rename("absent.txt", "b.txt"));
  EXPECT_EQ(c->nError, 21);
  EXPECT_TRUE(c->SendCommand("MKD archive")) << c->cError;
  EXPECT_TRUE(fs::is_directory(server.root() / "data" / "archive"));
  EXPECT_FALSE(c->SendCommand("XYZZY"));
  // A line break would smuggle in a second command.
  EXPECT_FALSE(c->SendCommand("NOOP\r\nDELE a.txt"));
  EXPECT_FALSE(c->Rename("a.txt", "b.txt\r\nDELE PRICE.ZIP"));
  EXPECT_TRUE(fs::exists(server.root() / "data" / "a.txt"));
  EXPECT_TRUE(fs::exists(server.root() / "data" / "PRICE.ZIP"));
}

TEST_F(FtpSessionTest, WorkingFolderChanges) {
  auto c = session();
  struct Step {
    const char* folder;
    bool ok;
    const char* after;
  };
  const std::vector<Step> steps = {
      {"data", true, "/data"},
      {"sub", true, "/data/sub"},
      {"..", true, "/data"},
      {"/data/sub", true, "/data/sub"},
      {"", true, "/"},
      {"missing", false, "/"},
      {"data/../data", true, "/data"},
      {"/", true, "/"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.folder);
    EXPECT_EQ(c->SetWorkingDirectory(s.folder), s.ok);
    EXPECT_EQ(c->GetWorkingDirectory(), s.after);
    if (!s.ok) {
      EXPECT_EQ(c->nError, 9);
      EXPECT_EQ(c->cError, "Directory error: Access denied to remote resource");
    }
  }
}

TEST_F(FtpSessionTest, ListingsKeepNamesWithBlanks) {
  writeFile(server.root() / "data" / "  leading blanks.txt", "x");
  writeFile(server.root() / "data" / "a b  c.VCA", "x");
  auto c = session();
  ASSERT_TRUE(c->SetWorkingDirectory("data"));
  EXPECT_EQ(sorted(c->Filelist()), (std::vector<std::string>{"  leading blanks.txt", "PRICE.ZIP",
                                                             "a b  c.VCA", "a.txt", "sub", "two words.txt"}));
  EXPECT_EQ(sorted(c->Filelist({"*.vca", "*.zip"})), (std::vector<std::string>{"PRICE.ZIP", "a b  c.VCA"}));
  // Nothing left after the filter: the listing's own error text with the library's (no) error.
  EXPECT_TRUE(c->Filelist({"*.pdf"}).empty());
  EXPECT_EQ(c->cError, "List directory error: No error");
  EXPECT_EQ(c->nError, 0);
  // Every name of the listing comes back as the server has it.
  EXPECT_TRUE(c->Receive("a b  c.VCA")) << c->cError;
  EXPECT_TRUE(fs::exists(work / "a b  c.VCA"));
}

TEST_F(FtpSessionTest, RefusedLocalNamesWriteNothingAndDeleteNothing) {
  writeFile(server.root() / "data" / "NUL", "device");
  auto c = session();
  ASSERT_TRUE(c->SetWorkingDirectory("data"));
  for (const char* name :
       {"../a.txt", "sub/a.txt", "..\\a.txt", "C:a.txt", "NUL", "a.txt\r\nDELE PRICE.ZIP", ""}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(c->Receive(name, true));
    EXPECT_EQ(c->cError, "Download error: file name not allowed");
  }
  EXPECT_TRUE(localFiles().empty());
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"program"}));
  EXPECT_EQ(filesIn(server.root() / "data"),
            (std::vector<std::string>{"NUL", "PRICE.ZIP", "a.txt", "sub", "two words.txt"}));
  EXPECT_EQ(server.count("DELE"), 0);
}

TEST_F(FtpSessionTest, AFailedDownloadLeavesNoFileNotEvenAnOlderOne) {
  writeFile(work / "missing.txt", "stale data of an earlier day");
  auto c = session();
  ASSERT_TRUE(c->SetWorkingDirectory("data"));
  EXPECT_FALSE(c->Receive("missing.txt"));
  EXPECT_EQ(c->nError, 78);
  EXPECT_EQ(c->cError, "Download error: Remote file not found");
  EXPECT_TRUE(localFiles().empty());
}

// A download stops at the size the settings allow; nothing of it stays.
TEST_F(FtpSessionTest, ADownloadStopsAtTheSizeLimit) {
  config::TIniFile("COMMUNICATION.INI").SetString("COMMUNICATION", "MAXDOWNLOADMB", "1");
  writeFile(server.root() / "data" / "big.bin", std::string((1 << 20) + 1, 'b'));
  writeFile(server.root() / "data" / "fits.bin", std::string(1 << 20, 'f'));
  auto c = session();
  ASSERT_TRUE(c->SetWorkingDirectory("data"));
  EXPECT_FALSE(c->Receive("big.bin"));
  EXPECT_EQ(c->nError, 63);
  EXPECT_EQ(c->cError, "Download error: Maximum file size exceeded");
  EXPECT_TRUE(localFiles().empty());
  EXPECT_TRUE(c->Receive("fits.bin")) << c->cError;
  EXPECT_EQ(fs::file_size(work / "fits.bin"), 1u << 20);
}

class FtpCutTest : public FtpSessionTest {
 protected:
  FtpCutTest() : FtpSessionTest(test::FtpServerOptions{{}, {}, true, false}) {}
};

class FtpUploadCutTest : public FtpSessionTest {
 protected:
  FtpUploadCutTest() : FtpSessionTest(test::FtpServerOptions{{}, {}, false, false, {}, {}, 64 * 1024}) {}
};

// A server that stops taking an upload half-way: nothing stands under the
// file's name but the older copy, and no part is left behind.
TEST_F(FtpUploadCutTest, ACutUploadLeavesNoPartUnderTheFilesName) {
  writeFile(server.root() / "data" / "ORDERS.VCA", "the older copy");
  writeFile(work / "ORDERS.VCA", std::string(4 << 20, 'v'));
  auto c = session();
  ASSERT_TRUE(c->SetWorkingDirectory("data"));
  EXPECT_FALSE(c->Send("ORDERS.VCA")) << server.log();
  EXPECT_THAT(c->cError, ::testing::StartsWith("Upload error: "));
  EXPECT_TRUE(readFile(server.root() / "data" / "ORDERS.VCA") == "the older copy");  // not the cut 4 MiB
  EXPECT_FALSE(fs::exists(server.root() / "data" / "ORDERS.VCA.part"));
  // Once the receiver has taken the older copy, a whole upload stands under the name.
  fs::remove(server.root() / "data" / "ORDERS.VCA");
  writeFile(work / "ORDERS.VCA", "REQ=UPL\n");
  EXPECT_TRUE(c->Send("ORDERS.VCA")) << c->cError;
  EXPECT_EQ(readFile(server.root() / "data" / "ORDERS.VCA"), "REQ=UPL\n");
  EXPECT_FALSE(fs::exists(server.root() / "data" / "ORDERS.VCA.part"));
}

class FtpWithoutNameListTest : public FtpSessionTest {
 protected:
  FtpWithoutNameListTest() : FtpSessionTest(test::FtpServerOptions{{}, {}, false, true}) {}
};

TEST_F(FtpWithoutNameListTest, FullListingIsTheFallback) {
  auto c = session();
  ASSERT_TRUE(c->SetWorkingDirectory("data"));
  // Each line read by its form: a name with blanks stays whole.
  EXPECT_EQ(sorted(c->Filelist()), (std::vector<std::string>{"PRICE.ZIP", "a.txt", "sub", "two words.txt"}));
  EXPECT_EQ(server.count("NLST"), 1);
  EXPECT_EQ(server.count("LIST"), 1);
}

// What a server says it holds, by its size or by either listing: a folder
// and a name with blanks too; a server that refuses all three cannot tell.
TEST(FtpPresenceTest, TheServerTellsByItsSizeOrEitherListing) {
  const struct {
    const char* refused;
    bool tells;
  } servers[] = {{"", true}, {"SIZE", true}, {"SIZE,NLST", true}, {"SIZE,NLST,LIST,MLST,MLSD,STAT", false}};
  for (const auto& s : servers) {
    SCOPED_TRACE(s.refused);
    test::FtpServerOptions options;
    options.refused = s.refused;
    FtpTestServer server(options);
    ASSERT_FALSE(server.port().empty()) << server.log();
    writeFile(server.root() / "data" / "a.txt", "first file\n");
    writeFile(server.root() / "data" / "two words.txt", "second file\n");
    fs::create_directories(server.root() / "data" / "sub");
    FtpClient client;
    ASSERT_TRUE(client.connect(server.address(), {}).ok());
    ASSERT_TRUE(client.login(FtpTestServer::kUser, FtpTestServer::kPassword).ok());
    ASSERT_TRUE(client.changeFolder("data").ok());
    for (const char* held : {"a.txt", "two words.txt", "sub"})
      EXPECT_EQ(client.holds(held), s.tells ? FtpPresence::Held : FtpPresence::Untold) << held;
    EXPECT_EQ(client.holds("words"), s.tells ? FtpPresence::Absent : FtpPresence::Untold);
  }
}

// Its size alone says a server holds a name, where it lists nothing; and
// a server that sized a file of ours answers "no such file" only for what
// it does not hold.
TEST(FtpPresenceTest, ASizeAloneTellsWhereTheServerListsNothing) {
  test::FtpServerOptions options;
  options.refused = "NLST,LIST,MLST,MLSD,STAT";
  FtpTestServer server(options);
  ASSERT_FALSE(server.port().empty()) << server.log();
  writeFile(server.root() / "data" / "a.txt", "first file\n");
  FtpClient client;
  ASSERT_TRUE(client.connect(server.address(), {}).ok());
  ASSERT_TRUE(client.login(FtpTestServer::kUser, FtpTestServer::kPassword).ok());
  ASSERT_TRUE(client.changeFolder("data").ok());
  EXPECT_EQ(client.holds("a.txt"), FtpPresence::Held);
  FtpSizing sizing = FtpSizing::Unknown;
  EXPECT_EQ(client.holds("b.txt", sizing, "a.txt"), FtpPresence::Absent);
  EXPECT_EQ(sizing, FtpSizing::SizesFiles);
  EXPECT_EQ(server.count("NLST") + server.count("LIST"), 0) << server.log();
}

// A size answer is its number where a blank or the end follows it, words
// of the server's own after it; a number glued to more ("8192x") is no
// size. Where SIZE tells nothing (refused, or written another way), the
// size fact of the look at the one name (MLST's "size=", any case) does.
TEST(FtpPresenceTest, ASizeIsItsAnswersNumberOrTheLooksSizeFact) {
  struct Case {
    const char* answer;  // SIZE of a.txt (11 bytes); empty: refused
    const char* mlst;    // MLST of a.txt; empty: the server's own, "-": refused
    std::optional<std::uint64_t> bytes;
  };
  const Case cases[] = {
      {"213 8192", "-", 8192},
      {"213 8192 bytes", "-", 8192},
      {"213  8192", "-", 8192},
      {"213 8192x", "-", std::nullopt},
      {"213 x8192", "-", std::nullopt},
      {"213 8192x", "", 11},
      {"", "", 11},
      {"", "250-Listing a.txt| Type=file;Size=11;Modify=20270102100000; a.txt|250 End", 11},
      {"", "250-Listing a.txt| type=file;modify=20270102100000; a.txt|250 End", std::nullopt},
      {"", "-", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.answer) + " / " + c.mlst);
    test::FtpServerOptions options;
    std::string refused = *c.answer ? "" : "SIZE";
    if (std::string(c.mlst) == "-") refused += refused.empty() ? "MLST" : ",MLST";
    options.refused = refused;
    if (*c.answer) options.sizeAnswers = {std::string("a.txt=") + c.answer};
    if (*c.mlst && std::string(c.mlst) != "-") options.mlstAnswers = {std::string("a.txt=") + c.mlst};
    FtpTestServer server(options);
    ASSERT_FALSE(server.port().empty()) << server.log();
    writeFile(server.root() / "data" / "a.txt", "first file\n");
    FtpClient client;
    ASSERT_TRUE(client.connect(server.address(), {}).ok());
    ASSERT_TRUE(client.login(FtpTestServer::kUser, FtpTestServer::kPassword).ok());
    ASSERT_TRUE(client.changeFolder("data").ok());
    const FtpSize sized = client.size("a.txt");
    EXPECT_EQ(sized.kind == FtpSize::Sized, c.bytes.has_value()) << server.log();
    if (c.bytes) {
      EXPECT_EQ(sized.bytes, *c.bytes);
    }
  }
}

TEST_F(FtpCutTest, ATransferCutMidwayLeavesNoFile) {
  writeFile(server.root() / "data" / "big.bin", std::string(2 << 20, 'b'));
  writeFile(work / "big.bin", "the older copy");
  auto c = session();
  ASSERT_TRUE(c->SetWorkingDirectory("data"));
  auto receiving = std::async(std::launch::async, [&] { return c->Receive("big.bin"); });
  // Wait until data arrive in the temporary file, then take the server away.
  bool arriving = false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!arriving && std::chrono::steady_clock::now() < end) {
    for (const auto& e : fs::directory_iterator(work))
      if (e.path().extension() == ".part" && fs::file_size(e.path()) > 0) arriving = true;
    if (!arriving) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(arriving);
  server.kill();
  ASSERT_EQ(receiving.wait_for(std::chrono::seconds(40)), std::future_status::ready);
  EXPECT_FALSE(receiving.get());
  EXPECT_THAT(c->cError, ::testing::StartsWith("Download error: "));
  EXPECT_NE(c->nError, 0);
  EXPECT_TRUE(localFiles().empty());
}

// The upload as its callers make it: Send of the class by name.
bool sendByName(const std::shared_ptr<Communication>& c, const std::string& file) {
  const platform::EvalResult r = platform::callMethod(platform::Value(c), "Send", {platform::Value(file)});
  EXPECT_TRUE(r.ok()) << r.error;
  return r.ok() && r.value.logical();
}

// The folder's files that are none of the fixture's nor ORDERS.VCA: what
// uploads left under other names.
std::vector<std::string> leftBesides(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& n : filesIn(folder))
    if (n != "a.txt" && n != "two words.txt" && n != "PRICE.ZIP" && n != "sub" && n != "ORDERS.VCA" &&
        n != "SECOND.VCA")
      out.push_back(n);
  return out;
}

// The notes of parts on their way, or being renamed, the log folder holds.
std::vector<std::string> partNotesIn(const fs::path& log) {
  std::vector<std::string> notes;
  if (fs::exists(log))
    for (const auto& n : filesIn(log))
      if (n.starts_with("FTPPART.") || n.starts_with("FTPMOVE.")) notes.push_back(n);
  return notes;
}

void expectFixtureFilesKept(const fs::path& folder) {
  EXPECT_EQ(readFile(folder / "a.txt"), "first file\n");
  EXPECT_EQ(readFile(folder / "two words.txt"), "second file\n");
  EXPECT_EQ(readFile(folder / "PRICE.ZIP"), "PK\x03\x04zip");
}

// A program folder with the account's settings and a server of that kind
// whose folder "data" holds the fixture's files.
struct UploadSite {
  explicit UploadSite(const test::FtpServerOptions& options) : server(options) {
    config::TIniFile ini("COMMUNICATION.INI");
    ini.SetString("COMMUNICATION", "USERNAME", FtpTestServer::kUser, true);
    ini.SetString("COMMUNICATION", "PASSWORD", FtpTestServer::kPassword, true);
    ini.SetString("COMMUNICATION", "TIMEOUT", "20");
    ini.SetString("COMMUNICATION", "TRACE", "YES");
    writeFile(folder / "a.txt", "first file\n");
    writeFile(folder / "two words.txt", "second file\n");
    writeFile(folder / "PRICE.ZIP", "PK\x03\x04zip");
  }
  // Connected, logged in, in "data"; nothing when one of them failed.
  std::shared_ptr<Communication> session() const {
    auto comm = Communication::create("FTP");
    if (!comm->Connect(server.address()) || !comm->Login() || !comm->SetWorkingDirectory("data"))
      return nullptr;
    return comm;
  }
  // The shop's words in that language ("de", "en") as a first start ships them.
  void speak(const char* language) {
    const std::string name = std::string("LANG_") + language + ".INI";
    const fs::path shipped = dir.path() / "shipped";
    ASSERT_TRUE(config::writeDefaultSettings(shipped));
    fs::copy_file(shipped / name, dir.path() / name, fs::copy_options::overwrite_existing);
    pubValues->oLang = std::make_shared<config::VQ_Language>();
    pubValues->oLang->setLang(language);
  }
  std::string traced() const {
    std::string logs;
    if (fs::exists(dir.path() / "LOG"))
      for (const auto& e : fs::recursive_directory_iterator(dir.path() / "LOG")) logs += readFile(e.path());
    return logs;
  }

  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  ScopedPub pubValues;
  FtpTestServer server;
  fs::path folder = server.root() / "data";
};

// Servers that let an upload do less than rename and delete, or cut it: a
// Send that answers true has its whole file under its name, a false one
// leaves the older file there and says what it left, and no other file of
// the folder goes.
TEST(FtpUploadServers, EachServerGetsTheWholeFileUnderItsNameOrAFalseSendThatSaysWhatStays) {
  enum class Left { Nothing, Emptied, Named };
  struct Case {
    const char* what;
    test::FtpServerOptions options;
    bool older;  // an older file of the name waits for the receiver
    bool sent;
    Left left;
  };
  auto rights = [](const char* perm, long cut = 0) {
    test::FtpServerOptions o;
    o.perm = perm;
    o.cutUploadsAfter = cut;
    return o;
  };
  const Case cases[] = {
      {"renames nothing, deletes", rights("elradwMT"), false, true, Left::Nothing},
      {"takes only STOR", rights("elw"), false, true, Left::Emptied},
      {"cuts uploads", rights("elradfmwMT", 64 * 1024), true, false, Left::Nothing},
      {"cuts uploads, deletes nothing", rights("elrafmwMT", 64 * 1024), true, false, Left::Named},
  };
  const std::string whole = std::string(1 << 20, 'v') + "END\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UploadSite site(c.options);
    ASSERT_FALSE(site.server.port().empty()) << site.server.log();
    const fs::path& folder = site.folder;
    if (c.older) writeFile(folder / "ORDERS.VCA", "the older copy");  // not collected yet
    writeFile(site.dir / "ORDERS.VCA", whole);
    auto comm = site.session();
    ASSERT_TRUE(comm);
    EXPECT_EQ(sendByName(comm, "ORDERS.VCA"), c.sent) << comm->cError << site.server.log();
    EXPECT_TRUE(readFile(folder / "ORDERS.VCA") == (c.sent ? whole : "the older copy"));
    expectFixtureFilesKept(folder);
    // The part's note ends with its upload, sent or not.
    EXPECT_TRUE(partNotesIn(site.dir / "LOG").empty())
        << ::testing::PrintToString(partNotesIn(site.dir / "LOG"));
    const std::vector<std::string> left = leftBesides(folder);
    switch (c.left) {
      case Left::Nothing:
        EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
        break;
      case Left::Emptied:
        // The server lets no one delete it: no second whole copy waits there.
        ASSERT_EQ(left.size(), 1u) << ::testing::PrintToString(left);
        EXPECT_EQ(fs::file_size(folder / left[0]), 0u);
        break;
      case Left::Named:
        ASSERT_EQ(left.size(), 1u) << ::testing::PrintToString(left);
        EXPECT_THAT(comm->cError, ::testing::StartsWith("Upload error: "));
        EXPECT_THAT(comm->cError,
                    ::testing::HasSubstr("the partial file " + left[0] + " stays on the server"));
        break;
    }
    if (!c.sent) continue;
    // The session's next upload goes the way the first one found, and
    // leaves nothing besides.
    writeFile(site.dir / "SECOND.VCA", "REQ=UPL\n");
    EXPECT_TRUE(sendByName(comm, "SECOND.VCA")) << comm->cError;
    EXPECT_EQ(readFile(folder / "SECOND.VCA"), "REQ=UPL\n");
    EXPECT_EQ(leftBesides(folder), left);
  }
}

const char* const kHeldWords[][2] = {
    {"en",
     "The file ORDERS.VCA is on the server already and the receiver has not taken it yet: it was not "
     "replaced, and this upload did not go. Send again once the receiver has taken the file."},
    {"de",
     "Die Datei ORDERS.VCA liegt schon auf dem Server, und der Empfänger hat sie noch nicht abgeholt: "
     "sie wurde nicht ersetzt, und diese Sendung ging nicht hinaus. Senden Sie erneut, wenn der "
     "Empfänger die Datei abgeholt hat."},
};

// An older file of the name that the receiver has not taken yet is on every
// road kept byte for byte: the Send is false in the shop's words and takes
// back its own part; once the receiver has taken it, the next Send goes.
TEST(FtpUploadServers, AnOlderFileOfTheNameIsNeverReplaced) {
  struct Case {
    const char* what;
    const char* perm;
    const char* refused;  // commands the server does not know
    int language;         // of kHeldWords
    bool emptied;         // the server deletes nothing: our part stays, emptied
  };
  const Case cases[] = {
      {"renames", "elradfmwMT", "", 0, false},
      {"renames, sizes nothing", "elradfmwMT", "SIZE", 1, false},
      {"renames nothing, deletes", "elradwMT", "", 1, false},
      {"takes only STOR", "elw", "", 0, true},
      {"takes only STOR, lists only in long form", "elw", "SIZE,NLST", 0, true},
  };
  const std::string whole = std::string(64 * 1024, 'v') + "END\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::FtpServerOptions options;
    options.perm = c.perm;
    options.refused = c.refused;
    UploadSite site(options);
    ASSERT_FALSE(site.server.port().empty()) << site.server.log();
    site.speak(kHeldWords[c.language][0]);
    const fs::path& folder = site.folder;
    const std::string older = std::string(1000, 'o') + "\r\nolder orders\r\n";
    writeFile(folder / "ORDERS.VCA", older);
    writeFile(site.dir / "ORDERS.VCA", whole);
    auto comm = site.session();
    ASSERT_TRUE(comm);
    EXPECT_FALSE(sendByName(comm, "ORDERS.VCA"));
    EXPECT_EQ(platform::oemToUtf8(comm->cError), kHeldWords[c.language][1]);
    EXPECT_TRUE(readFile(folder / "ORDERS.VCA") == older);
    expectFixtureFilesKept(folder);
    // Our parts that the server would not let us delete, emptied.
    auto expectEmptiedParts = [&](std::size_t parts) {
      const std::vector<std::string> left = leftBesides(folder);
      EXPECT_EQ(left.size(), c.emptied ? parts : 0u) << ::testing::PrintToString(left);
      for (const auto& n : left) EXPECT_EQ(fs::file_size(folder / n), 0u) << n;
    };
    expectEmptiedParts(1);

    fs::remove(folder / "ORDERS.VCA");  // the receiver takes it
    EXPECT_TRUE(sendByName(comm, "ORDERS.VCA")) << comm->cError;
    EXPECT_TRUE(readFile(folder / "ORDERS.VCA") == whole);
    expectEmptiedParts(2);
  }
}

// Two workstations upload a file of one name at the same moment, one done
// well before the other: each upload is whole under its own temporary name;
// the first takes the name, the second finds it taken and does not replace it.
TEST(FtpUploadServers, OfTwoUploadsOfOneNameAtOnceTheLaterDoesNotReplaceTheFirst) {
  test::FtpServerOptions slow;
  slow.uploadBytesPerSecond = 128 * 1024;  // both run side by side, the second for seconds
  UploadSite site(slow);
  ASSERT_FALSE(site.server.port().empty()) << site.server.log();
  site.speak("en");
  const fs::path& folder = site.folder;
  const std::string contents[] = {std::string(16 * 1024, 'a') + "END A\r\n",
                                  std::string(512 * 1024, 'b') + "END B\r\n"};
  for (int w = 0; w < 2; ++w) writeFile(site.dir / ("WS" + std::to_string(w)) / "ORDERS.VCA", contents[w]);
  const std::vector<int> rc = test::runWorkstations(2, [&](int w) {
    auto comm = site.session();
    if (!comm) return 2;
    const std::string ws = "WS" + std::to_string(w);
    const bool sent = sendByName(comm, ws + "\\ORDERS.VCA");
    writeFile(site.dir / ws / "error.txt", comm->cError);
    return sent ? 0 : 1;
  });
  EXPECT_EQ(rc, (std::vector<int>{0, 1})) << site.server.log();
  EXPECT_TRUE(readFile(folder / "ORDERS.VCA") == contents[0]);
  EXPECT_EQ(readFile(site.dir / "WS1" / "error.txt"), kHeldWords[0][1]);
  EXPECT_TRUE(leftBesides(folder).empty()) << ::testing::PrintToString(leftBesides(folder));
  expectFixtureFilesKept(folder);
}

// A server that will tell neither a size nor a listing gets the file as
// before, and the trace says it could not be told.
TEST(FtpUploadServers, AServerThatWillNotTellWhatItHoldsStillGetsTheFile) {
  const struct {
    const char* what;
    const char* perm;
    std::size_t parts;  // emptied parts it keeps
  } cases[] = {{"renames", "elradfmwMT", 0}, {"takes only STOR", "elw", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::FtpServerOptions options;
    options.perm = c.perm;
    options.refused = "SIZE,NLST,LIST,MLST,MLSD,STAT";
    UploadSite site(options);
    ASSERT_FALSE(site.server.port().empty()) << site.server.log();
    writeFile(site.dir / "ORDERS.VCA", "REQ=UPL\r\n");
    auto comm = site.session();
    ASSERT_TRUE(comm);
    EXPECT_TRUE(sendByName(comm, "ORDERS.VCA")) << comm->cError << site.server.log();
    EXPECT_EQ(readFile(site.folder / "ORDERS.VCA"), "REQ=UPL\r\n");
    EXPECT_EQ(leftBesides(site.folder).size(), c.parts);
    EXPECT_THAT(site.traced(), ::testing::HasSubstr("could not tell whether it holds ORDERS.VCA"));
  }
}

// Servers of many kinds, each with what the receiver has not taken yet:
// no file the upload did not write goes or is replaced, and a Send is
// true only when the whole file stands under its name, once.
TEST(FtpUploadServers, NoServerLosesAFileTheUploadDidNotWrite) {
  struct Case {
    const char* what;
    test::FtpServerOptions options;
    const char* upload;  // the local file's name
    const char* older;   // a file of the server's beside it: "name" or "link -> target"
    bool sent;
  };
  auto kind = [](const char* perm, const char* refused, bool noOverwrite = false) {
    test::FtpServerOptions o;
    o.perm = perm;
    o.refused = refused;
    o.noOverwrite = noOverwrite;
    return o;
  };
  const char* const kAll = "elradfmwMT";
  const char* const kNoLook = "SIZE,NLST,LIST,MLST,MLSD,STAT";
  test::FtpServerOptions folding = kind(kAll, "SIZE");
  folding.foldCase = true;
  test::FtpServerOptions nlst450 = kind(kAll, "SIZE");
  nlst450.nameList450 = true;
  const Case cases[] = {
      {"stores and deletes, nothing else, no overwrite", kind("elradwMT", kNoLook, true), "ORDERS.VCA",
       "ORDERS.VCA", false},
      {"ignores letter case, does not size", folding, "orders.vca", "ORDERS.VCA", false},
      {"lists a link in long form", kind(kAll, "SIZE,NLST"), "ORDERS.VCA", "ORDERS.VCA -> target.txt", false},
      {"answers NLST 450", nlst450, "ORDERS.VCA", "ORDERS.VCA", false},
      {"lists a name with blanks", kind(kAll, "SIZE,NLST"), "ORDERS.VCA", "OLD ORDERS.VCA", true},
      {"a drop box that refuses to overwrite", kind("elw", "", true), "ORDERS.VCA", "", true},
      {"a drop box that refuses to overwrite, the name taken", kind("elw", "", true), "ORDERS.VCA",
       "ORDERS.VCA", false},
  };
  const std::string whole = std::string(64 * 1024, 'v') + "END\r\n";
  const std::string older = "older orders\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UploadSite site(c.options);
    ASSERT_FALSE(site.server.port().empty()) << site.server.log();
    const fs::path& folder = site.folder;
    const std::string held(c.older);
    const size_t arrow = held.find(" -> ");
    const std::string heldName = held.substr(0, arrow);
    if (arrow != std::string::npos) {
      writeFile(folder / held.substr(arrow + 4), older);
      fs::create_symlink(held.substr(arrow + 4), folder / heldName);
    } else if (!held.empty()) {
      writeFile(folder / heldName, older);
    }
    writeFile(site.dir / c.upload, whole);
    auto comm = site.session();
    ASSERT_TRUE(comm);
    EXPECT_EQ(sendByName(comm, c.upload), c.sent) << comm->cError << site.server.log();
    expectFixtureFilesKept(folder);
    if (!held.empty()) {
      EXPECT_TRUE(readFile(folder / heldName) == older);
    }
    if (arrow != std::string::npos) {
      EXPECT_TRUE(fs::is_symlink(folder / heldName));
    }
    // Once: no whole copy besides, at most our emptied part.
    int copies = 0;
    for (const auto& n : filesIn(folder)) {
      if (n == heldName || n == "sub" || fs::is_symlink(folder / n)) continue;
      const std::string bytes = readFile(folder / n);
      if (bytes == whole) ++copies;
      if (n != c.upload && bytes != older && n != "a.txt" && n != "two words.txt" && n != "PRICE.ZIP") {
        EXPECT_TRUE(bytes.empty()) << n;
      }
    }
    EXPECT_EQ(copies, c.sent ? 1 : 0);
    if (!c.sent) continue;
    EXPECT_TRUE(readFile(folder / c.upload) == whole);
    // The session's next upload: one file again, nothing besides.
    const std::vector<std::string> before = filesIn(folder);
    writeFile(site.dir / "SECOND.VCA", "REQ=UPL\r\n");
    EXPECT_TRUE(sendByName(comm, "SECOND.VCA")) << comm->cError;
    EXPECT_EQ(readFile(folder / "SECOND.VCA"), "REQ=UPL\r\n");
    std::vector<std::string> after = filesIn(folder);
    after.erase(std::remove(after.begin(), after.end(), "SECOND.VCA"), after.end());
    EXPECT_EQ(after, before);
  }
}

// The look before an upload under the file's name, on a server that does
// not rename: a later file of the session that the server holds stays.
TEST(FtpUploadServers, OnAServerThatDoesNotRenameALaterHeldFileStays) {
  test::FtpServerOptions options;
  options.perm = "elradwMT";
  UploadSite site(options);
  ASSERT_FALSE(site.server.port().empty()) << site.server.log();
  writeFile(site.dir / "ORDERS.VCA", "REQ=UPL\r\n");
  writeFile(site.dir / "SECOND.VCA", "REQ=UPL\r\n");
  auto comm = site.session();
  ASSERT_TRUE(comm);
  EXPECT_TRUE(sendByName(comm, "ORDERS.VCA")) << comm->cError;
  writeFile(site.folder / "SECOND.VCA", "older orders\r\n");
  EXPECT_FALSE(sendByName(comm, "SECOND.VCA"));
  EXPECT_EQ(readFile(site.folder / "SECOND.VCA"), "older orders\r\n");
  EXPECT_EQ(readFile(site.folder / "ORDERS.VCA"), "REQ=UPL\r\n");
}

// What the look before the rename costs: the look at that one name (MLST)
// comes first, as it tells in one command; a server without it that sized
// a part of ours and says "no such file" for a name does not hold it; where
// its SIZE says nothing either (it sizes nothing, or its refusal gives no
// reason) the look asks by NLST of the name. No upload lists the whole
// folder, and the first upload of a session to a sizing server takes 9
// commands, whatever its refusals say; one that does not know MLST learns
// it at the cost of one command, and one that sizes only by its look at a
// name (MLST's size fact) learns that SIZE is refused at the cost of one.
TEST(FtpUploadServers, TheLookAsksForTheOneNameAndListsNoFolder) {
  const char* const kNames[] = {"A.VCA", "B.VCA", "C.VCA"};
  auto unclearSizes = [&] {
    std::vector<std::string> answers;
    for (const char* name : kNames) answers.push_back(std::string(name) + "=550 Could not get file size.");
    return answers;
  };
  struct Case {
    const char* what;
    const char* refused;
    bool unclear;  // SIZE of a missing name answered without a reason
    int sizes, machineLooks, nameListLooks;
    int first, later;  // commands of the session's first upload and of each later one
  };
  const Case cases[] = {
      {"sizes", "", false, 3, 3, 0, 9, 6},
      {"no SIZE, sizes by its look", "SIZE", false, 1, 6, 0, 10, 6},
      {"sizes, gives no reason", "", true, 3, 3, 0, 9, 6},
      {"sizes, gives no reason, no MLST", "MLST", true, 4, 1, 3, 13, 9},
      {"sizes nothing, no MLST", "SIZE,MLST", false, 1, 1, 3, 12, 8},
      {"sizes, no MLST", "MLST", false, 6, 1, 0, 10, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::FtpServerOptions options;
    options.refused = c.refused;
    if (c.unclear) options.sizeAnswers = unclearSizes();
    UploadSite site(options);
    ASSERT_FALSE(site.server.port().empty()) << site.server.log();
    auto comm = site.session();
    ASSERT_TRUE(comm);
    int nameLists = 0;
    for (const char* name : kNames) {
      writeFile(site.dir / name, "REQ=UPL\r\n");
      const int before = site.server.commands();
      EXPECT_TRUE(sendByName(comm, name)) << comm->cError;
      EXPECT_EQ(site.server.commands() - before, name == kNames[0] ? c.first : c.later)
          << name << site.server.log();
      EXPECT_EQ(readFile(site.folder / name), "REQ=UPL\r\n");
      nameLists += site.server.count(std::string("NLST ") + name);
    }
    EXPECT_EQ(site.server.count("NLST") + site.server.count("LIST") - nameLists, 0) << site.server.log();
    EXPECT_EQ(nameLists, c.nameListLooks);
    EXPECT_EQ(site.server.count("MLST"), c.machineLooks);
    EXPECT_EQ(site.server.count("SIZE"), c.sizes);
    EXPECT_TRUE(leftBesides(site.folder).size() == 3u) << ::testing::PrintToString(leftBesides(site.folder));
  }
}

// FTP's 550 is "not taken" for any reason: a refusal of SIZE that does not
// say the name is not there (no access to another account's file, words of
// the server's own) leaves the look to the one name (MLST, else NLST of the
// name) and, where the server answers neither, to the folder's long
// listing, read from its date back, so an owner that reads as a month does
// not hide the name. A held file stays; a name that is not there goes.
TEST(FtpUploadServers, ARefusedSizeThatGivesNoReasonIsNoAbsentFile) {
  struct Case {
    const char* what;
    const char* refused;
    const char* sizeAnswer;  // "NAME=LINE"
    const char* owner;       // of the long listing's lines
    const char* upload;
    bool held;                    // the server holds the upload's name (another account's file)
    int wholeListings;            // of the folder, refused ones too
    const char* mlstAnswer = "";  // "NAME=LINE"
    bool nameListFails = false;   // NLST of the name: none, "failed to open directory"
  };
  const Case cases[] = {
      {"no access to the held name, one name looked at", "", "ORDERS.VCA=550 Permission denied.", "",
       "ORDERS.VCA", true, 0},
      {"no access, no MLST", "MLST", "ORDERS.VCA=550 ORDERS.VCA: Permission denied", "", "ORDERS.VCA", true,
       0},
      {"no access, no look at one name, an owner named like a month", "MLST,NLST",
       "ORDERS.VCA=550 Zugriff verweigert", "jan:50", "ORDERS.VCA", true, 2},
      {"sizes nothing, lists only in long form, an owner named like a month", "SIZE,MLST,NLST", "", "jan:50",
       "ORDERS.VCA", true, 2},
      {"sizes nothing, lists only in long form, a group named like a month", "SIZE,MLST,NLST", "", "1000:dec",
       "ORDERS.VCA", true, 2},
      {"no reason for a name it does not hold", "", "NEW.VCA=550 Could not get file size.", "", "NEW.VCA",
       false, 0},
      {"no reason, no MLST", "MLST", "NEW.VCA=550 Can't check for file existence", "", "NEW.VCA", false, 0},
      {"says the name is not there", "", "NEW.VCA=550 NEW.VCA: No such file or directory", "", "NEW.VCA",
       false, 0},
      {"no access, and its look at the one name says so too", "", "ORDERS.VCA=550 Permission denied.", "",
       "ORDERS.VCA", true, 0, "ORDERS.VCA=550 Permission denied."},
      {"not found or no rights, no MLST", "MLST", "ORDERS.VCA=550 File not found or insufficient privileges",
       "", "ORDERS.VCA", true, 0},
      {"not found or no rights in German, no MLST", "MLST",
       "ORDERS.VCA=550 Datei nicht gefunden oder keine Rechte", "", "ORDERS.VCA", true, 0},
      {"not found (no rights), no MLST", "MLST", "ORDERS.VCA=550 File not found (no rights)", "",
       "ORDERS.VCA", true, 0},
      {"no reason, no MLST, the look at the name failed to open it", "MLST",
       "ORDERS.VCA=550 Could not get file size.", "", "ORDERS.VCA", true, 1, "", true},
      {"not there (restricted), no MLST", "MLST", "ORDERS.VCA=550 File doesn't exist (restricted)", "",
       "ORDERS.VCA", true, 0},
      {"not there; restricted, no MLST", "MLST", "ORDERS.VCA=550 No such file or directory; restricted", "",
       "ORDERS.VCA", true, 0},
      {"its look at the one name says not there (restricted) too", "",
       "ORDERS.VCA=550 File doesn't exist (restricted)", "", "ORDERS.VCA", true, 0,
       "ORDERS.VCA=550 File doesn't exist (restricted)"},
      {"its look at the one name in two lines, a reason in the first", "",
       "ORDERS.VCA=550 Permission denied.", "", "ORDERS.VCA", true, 0,
       "ORDERS.VCA=550-Restricted area|550 File not found"},
  };
  const std::string whole = std::string(64 * 1024, 'v') + "END\r\n";
  // 2048 bytes: after an owner "jan" and a group "50" its size reads as a year.
  std::string older = "another account's orders\r\n";
  older.insert(0, 2048 - older.size(), 'o');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::FtpServerOptions options;
    options.refused = c.refused;
    if (*c.sizeAnswer) options.sizeAnswers = {c.sizeAnswer};
    if (*c.mlstAnswer) options.mlstAnswers = {c.mlstAnswer};
    if (c.nameListFails) options.nlstFailed = {c.upload};
    options.owner = c.owner;
    UploadSite site(options);
    ASSERT_FALSE(site.server.port().empty()) << site.server.log();
    site.speak("en");
    if (c.held) writeFile(site.folder / c.upload, older);
    writeFile(site.dir / c.upload, whole);
    auto comm = site.session();
    ASSERT_TRUE(comm);
    EXPECT_EQ(sendByName(comm, c.upload), !c.held) << comm->cError << site.server.log();
    EXPECT_TRUE(readFile(site.folder / c.upload) == (c.held ? older : whole));
    if (c.held) {
      EXPECT_THAT(comm->cError, ::testing::StartsWith("The file ORDERS.VCA is on the server already"));
    }
    expectFixtureFilesKept(site.folder);
    EXPECT_TRUE(leftBesides(site.folder).empty() || !c.held)
        << ::testing::PrintToString(leftBesides(site.folder));
    const int nameLists = site.server.count(std::string("NLST ") + c.upload);
    EXPECT_EQ(site.server.count("NLST") + site.server.count("LIST") - nameLists, c.wholeListings)
        << site.server.log();
  }
}

// A server, or a proxy on the way, that ends the data channel after 8 KiB
// and answers 226: the upload's size on the server is compared with the
// bytes sent before the file takes its name, so nothing stands under the
// name, what the upload wrote is taken back, and the words say the server
// kept fewer bytes than were sent. A server that sizes nothing cannot show
// it: the cut goes unseen there.
TEST(FtpUploadServers, AnUploadTheServerKeptOnlyInPartIsTakenBackAndSaid) {
  const char* const kCutWords[][2] = {
      {"en",
       "The server holds 8192 bytes of the file ORDERS.VCA, but 20000 bytes were sent: the upload did not "
       "arrive whole (a server or a proxy on the way cut it), so it was taken back and did not go. Send "
       "again."},
      {"de",
       "Der Server hält 8192 Bytes der Datei ORDERS.VCA, gesendet wurden aber 20000 Bytes: die Sendung kam "
       "nicht ganz an (ein Server oder ein Proxy unterwegs hat sie abgeschnitten), sie wurde daher "
       "zurückgenommen und ging nicht hinaus. Senden Sie erneut."},
  };
  struct Case {
    const char* what;
    const char* perm;
    const char* refused;
    bool renamesLearnt;  // a small upload first shows the server does not rename
    int language;
    bool told;
    std::size_t emptied;  // our parts the server would not let us delete
  };
  const Case cases[] = {
      {"renames", "elradfmwMT", "", false, 0, true, 0},
      {"renames, German", "elradfmwMT", "", false, 1, true, 0},
      {"does not rename: under the file's name", "elradwMT", "", true, 0, true, 0},
      {"takes only STOR", "elw", "", false, 1, true, 1},
      {"no SIZE: the size fact of its look at the name", "elradfmwMT", "SIZE", false, 0, true, 0},
      {"sizes nothing: cannot be told", "elradfmwMT", "SIZE,MLST", false, 0, false, 0},
  };
  const std::string sent(20000, 'v');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::FtpServerOptions options;
    options.perm = c.perm;
    options.refused = c.refused;
    options.keepUploadBytes = 8192;
    UploadSite site(options);
    ASSERT_FALSE(site.server.port().empty()) << site.server.log();
    site.speak(kCutWords[c.language][0]);
    auto comm = site.session();
    ASSERT_TRUE(comm);
    if (c.renamesLearnt) {
      writeFile(site.dir / "SECOND.VCA", "REQ=UPL\r\n");
      ASSERT_TRUE(sendByName(comm, "SECOND.VCA")) << comm->cError;
    }
    writeFile(site.dir / "ORDERS.VCA", sent);
    EXPECT_EQ(sendByName(comm, "ORDERS.VCA"), !c.told) << site.server.log();
    expectFixtureFilesKept(site.folder);
    if (!c.told) {
      EXPECT_EQ(fs::file_size(site.folder / "ORDERS.VCA"), 8192u);
      continue;
    }
    EXPECT_EQ(platform::oemToUtf8(comm->cError), kCutWords[c.language][1]);
    EXPECT_FALSE(fs::exists(site.folder / "ORDERS.VCA"));
    const std::vector<std::string> left = leftBesides(site.folder);
    EXPECT_EQ(left.size(), c.emptied) << ::testing::PrintToString(left);
    for (const auto& n : left) EXPECT_EQ(fs::file_size(site.folder / n), 0u) << n;
  }
}

// The answers around an upload in the forms real servers write them: a
// size with words after its number, a 226 of several lines or a 250, a size
// of an earlier name that cannot be read. A cut upload is seen in each and
// taken back, and so is one the server holds more bytes of than were sent.
TEST(FtpUploadServers, ACutOrGrownUploadIsSeenInTheAnswerFormsServersWrite) {
  const std::string cut =
      "The server holds 8192 bytes of the file ORDERS.VCA, but 20000 bytes were sent: the upload did not "
      "arrive whole (a server or a proxy on the way cut it), so it was taken back and did not go. Send "
      "again.";
  struct Case {
    const char* what;
    test::FtpServerOptions options;
    bool earlier;  // SECOND.VCA goes up first in the session
    std::string words;
  };
  auto server = [](const char* sizeForm, const char* storAnswer, const char* refused = "",
                   std::vector<std::string> sizes = {}) {
    test::FtpServerOptions o;
    o.keepUploadBytes = 8192;
    o.sizeForm = sizeForm;
    o.storAnswer = storAnswer;
    o.refused = refused;
    o.sizeAnswers = std::move(sizes);
    return o;
  };
  test::FtpServerOptions growing;
  growing.growUploadBytes = 2;
  const Case cases[] = {
      {"213 and the size, 226", server("", ""), true, cut},
      {"the size with words after it", server("213 {} bytes", ""), true, cut},
      {"a 226 of two lines",
       server("", "226-File successfully transferred|226 0.001 seconds (measured here)"), true, cut},
      {"a 250 after the upload", server("", "250 Transfer complete."), true, cut},
      {"an earlier name's size that cannot be read, no MLST",
       server("", "", "MLST", {"SECOND.VCA=213 unknown"}), true, cut},
      {"an earlier part's size that cannot be read", server("", "", "", {"SECOND.VCA.*.part=213 unknown"}),
       true, cut},
      {"holds more than was sent", growing, false,
       "The server holds 20002 bytes of the file ORDERS.VCA, but only 20000 bytes were sent: more stands "
       "there "
       "than this upload wrote (the server or a proxy on the way added to it), so it was taken back and did "
       "not go. Send again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UploadSite site(c.options);
    ASSERT_FALSE(site.server.port().empty()) << site.server.log();
    site.speak("en");
    auto comm = site.session();
    ASSERT_TRUE(comm);
    if (c.earlier) {
      writeFile(site.dir / "SECOND.VCA", "REQ=UPL\r\n");
      ASSERT_TRUE(sendByName(comm, "SECOND.VCA")) << comm->cError << site.server.log();
      EXPECT_EQ(readFile(site.folder / "SECOND.VCA"), "REQ=UPL\r\n");
    }
    writeFile(site.dir / "ORDERS.VCA", std::string(20000, 'v'));
    EXPECT_FALSE(sendByName(comm, "ORDERS.VCA")) << site.server.log();
    EXPECT_EQ(comm->cError, c.words) << site.server.log();
    EXPECT_FALSE(fs::exists(site.folder / "ORDERS.VCA"));
    EXPECT_TRUE(leftBesides(site.folder).empty()) << ::testing::PrintToString(leftBesides(site.folder));
    expectFixtureFilesKept(site.folder);
  }
}

// The look at one name (MLST) in the forms servers write its facts: the
// path in full, the name alone with facts in capitals, no fact line at all.
// Facts of another name ("ORDERS.VCA.old") say nothing of ours: the upload
// goes, that file stays, and so does every later upload of the session.
TEST(FtpUploadServers, TheLookAtOneNameCountsOnlyForTheNameAskedFor) {
  const std::string older = "older orders\r\n";
  struct Case {
    const char* what;
    std::vector<std::string> answers;  // "NAME=LINES"; none: the server's own
    const char* held;                  // the file the server holds
  };
  const std::string other = "=250-Listing| type=file;size=14; /data/ORDERS.VCA.old|250 End MLST.";
  const Case cases[] = {
      {"the path in full", {}, "ORDERS.VCA"},
      {"the name alone, facts in capitals",
       {"ORDERS.VCA=250-Listing ORDERS.VCA| Type=file;Size=14;Modify=20270102100000; ORDERS.VCA|250 End"},
       "ORDERS.VCA"},
      {"no fact line", {"ORDERS.VCA=250-Listing ORDERS.VCA|250 End"}, "ORDERS.VCA"},
      {"another name's facts", {"ORDERS.VCA" + other, "SECOND.VCA" + other}, "ORDERS.VCA.old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::FtpServerOptions options;
    options.mlstAnswers = c.answers;
    UploadSite site(options);
    ASSERT_FALSE(site.server.port().empty()) << site.server.log();
    site.speak("en");
    writeFile(site.folder / c.held, older);
    const bool held = std::string(c.held) == "ORDERS.VCA";
    writeFile(site.dir / "ORDERS.VCA", "REQ=UPL\r\n");
    auto comm = site.session();
    ASSERT_TRUE(comm);
    EXPECT_EQ(sendByName(comm, "ORDERS.VCA"), !held) << site.server.log();
    EXPECT_EQ(platform::oemToUtf8(comm->cError), held ? kHeldWords[0][1] : "");
    EXPECT_EQ(readFile(site.folder / c.held), older);
    EXPECT_TRUE(leftBesides(site.folder).empty() ||
                leftBesides(site.folder) == std::vector<std::string>{"ORDERS.VCA.old"})
        << ::testing::PrintToString(leftBesides(site.folder));
    if (held) continue;
    EXPECT_EQ(readFile(site.folder / "ORDERS.VCA"), "REQ=UPL\r\n");
    writeFile(site.dir / "SECOND.VCA", "REQ=UPL\r\n");
    EXPECT_TRUE(sendByName(comm, "SECOND.VCA")) << comm->cError;
    EXPECT_EQ(readFile(site.folder / "SECOND.VCA"), "REQ=UPL\r\n");
  }
}

const char* const kRenameUntoldWords[][2] = {
    {"en",
     "The server did not answer the renaming of this upload to ORDERS.VCA, and whether the file ORDERS.VCA "
     "it "
     "holds now is this upload cannot be told: the server does not let it be read back, and another "
     "workstation may have sent a file of that name meanwhile. The upload does not count as sent. Ask the "
     "receiver whether ORDERS.VCA arrived whole before sending again."},
    {"de",
     "Der Server hat das Umbenennen dieser Sendung in ORDERS.VCA nicht beantwortet, und ob die Datei "
     "ORDERS.VCA, die er jetzt hält, diese Sendung ist, lässt sich nicht feststellen: der Server lässt sie "
     "nicht zurücklesen, und ein anderer Arbeitsplatz kann inzwischen eine Datei dieses Namens gesendet "
     "haben. Die Sendung gilt nicht als gesendet. Fragen Sie den Empfänger, ob ORDERS.VCA vollständig "
     "angekommen ist, bevor Sie erneut senden."},
};

// A server that renames our part, or drops it while another workstation's
// file of the same size takes the name, and then fails its answer (421 as
// it closes the connection): the Send is true only where the file under the
// name has this upload's bytes, by the digest the server gives (HASH) or
// read back; another's file is named as held,
// and where the server lets nothing be read back the words say it cannot be
// told. No new part is left beside it, and the session's next upload goes.
TEST(FtpUploadServers, ARenameTheServerDidNotAnswerIsTheUploadOnlyWhereTheNameHoldsItsBytes) {
  struct Case {
    const char* what;
    const char* refused;
    bool drops;         // the part dropped, another file of its size under the name
    const char* perm;   // the account's rights
    int told;           // 0 sent, 1 held by another, 2 cannot be told
    bool hash = false;  // the server gives a file's SHA-256 (HASH)
  };
  const Case cases[] = {
      {"renamed", "", false, "elradfmwMT", 0},
      {"renamed, no SIZE", "SIZE", false, "elradfmwMT", 0},
      {"another's file of our size", "", true, "elradfmwMT", 1},
      {"another's file of our size, no SIZE", "SIZE", true, "elradfmwMT", 1},
      {"another's file of our size, nothing read back", "", true, "eladfmwMT", 2},
      {"renamed, nothing read back", "", false, "eladfmwMT", 2},
      {"renamed, nothing read back, its digest told", "", false, "eladfmwMT", 0, true},
      {"another's file of our size, nothing read back, its digest told", "", true, "eladfmwMT", 1, true},
  };
  const std::string whole = std::string(64 * 1024, 'v') + "END\r\n";
  for (const Case& c : cases)
    for (std::size_t l = 0; l < 2; ++l) {
      const auto& words = kRenameUntoldWords[l];
      SCOPED_TRACE(std::string(c.what) + " " + words[0]);
      test::FtpServerOptions options;
      options.refused = c.refused;
      options.perm = c.perm;
      options.renameAnswer = "421 Timeout: closing control connection.";
      options.renameDrops = c.drops;
      options.hash = c.hash;
      UploadSite site(options);
      ASSERT_FALSE(site.server.port().empty()) << site.server.log();
      site.speak(words[0]);
      writeFile(site.dir / "ORDERS.VCA", whole);
      auto comm = site.session();
      ASSERT_TRUE(comm);
      EXPECT_EQ(sendByName(comm, "ORDERS.VCA"), c.told == 0) << comm->cError << site.server.log();
      const std::string said = platform::oemToUtf8(comm->cError);
      const std::string expected = c.told == 0 ? "" : c.told == 1 ? kHeldWords[l][1] : words[1];
      EXPECT_EQ(said, expected);
      EXPECT_TRUE(readFile(site.folder / "ORDERS.VCA") == (c.drops ? std::string(whole.size(), 'o') : whole));
      EXPECT_TRUE(leftBesides(site.folder).empty()) << ::testing::PrintToString(leftBesides(site.folder));
      writeFile(site.dir / "SECOND.VCA", "REQ=UPL\r\n");
      if (c.told == 0) {  // a server that drops every part drops the next one too
        EXPECT_TRUE(sendByName(comm, "SECOND.VCA")) << comm->cError << site.server.log();
        EXPECT_EQ(readFile(site.folder / "SECOND.VCA"), "REQ=UPL\r\n");
      }
      EXPECT_TRUE(leftBesides(site.folder).empty()) << ::testing::PrintToString(leftBesides(site.folder));
      expectFixtureFilesKept(site.folder);
    }
}

// The digest a server gives (HASH) after a rename whose answer was lost, in
// the forms servers write it: it counts only for what it covers. A digest
// of the whole file, its range ending at the size or at the last byte, its
// letters in either case, with or without the name, tells; one of a range
// ("0-99"), of all but the last byte, or of another name is no digest of
// the file: the file is read back where the server lets it, else it
// cannot be told.
TEST(FtpUploadServers, AServersDigestCountsOnlyForTheBytesAndNameItCovers) {
  struct Case {
    const char* form;  // ftp_server.py --hash-form
    bool drops;        // another workstation's file of our size under the name
    bool readBack;     // the server lets the file be read back
    int told;          // 0 sent, 1 held by another, 2 cannot be told
  };
  const Case cases[] = {
      {"213 SHA-256 0-{size} {sha} {name}", false, false, 0},
      {"213 SHA-256 0-{size} {SHA} {name}", false, false, 0},
      {"213 sha-256 0-{size} {sha} {name}", false, false, 0},
      {"213 SHA-256 0-{last} {sha} {name}", false, false, 0},
      {"213 SHA-256 0-{size} {sha}", false, false, 0},
      {"213 SHA-256 0-{size} {sha} /data/{name}", false, false, 0},
      {"213 SHA-256 0-99 {sha100} {name}", false, false, 2},
      {"213 SHA-256 0-99 {sha100} {name}", false, true, 0},
      {"213 SHA-256 0-{last} {shaButLast} {name}", false, false, 2},
      {"213 SHA-256 100-{size} {sha} {name}", false, false, 2},
      {"213 SHA-256 0-{size} {sha} OTHER.VCA", false, false, 2},
      {"213 SHA-256 0-{size} {SHA} {name}", true, false, 1},
      {"213 SHA-256 0-{last} {sha} {name}", true, false, 1},
      {"213 SHA-256 0-99 {sha100} {name}", true, true, 1},
  };
  const std::string whole = std::string(64 * 1024, 'v') + "END\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.form) + (c.drops ? ", another's file" : "") +
                 (c.readBack ? ", read back" : ""));
    test::FtpServerOptions options;
    options.perm = c.readBack ? "elradfmwMT" : "eladfmwMT";
    options.renameAnswer = "421 Timeout: closing control connection.";
    options.renameDrops = c.drops;
    options.hashForm = c.form;
    UploadSite site(options);
    ASSERT_FALSE(site.server.port().empty()) << site.server.log();
    site.speak("en");
    writeFile(site.dir / "ORDERS.VCA", whole);
    auto comm = site.session();
    ASSERT_TRUE(comm);
    EXPECT_EQ(sendByName(comm, "ORDERS.VCA"), c.told == 0) << comm->cError << site.server.log();
    EXPECT_EQ(comm->cError, c.told == 0 ? "" : c.told == 1 ? kHeldWords[0][1] : kRenameUntoldWords[0][1]);
    EXPECT_TRUE(readFile(site.folder / "ORDERS.VCA") == (c.drops ? std::string(whole.size(), 'o') : whole));
    EXPECT_TRUE(leftBesides(site.folder).empty()) << ::testing::PrintToString(leftBesides(site.folder));
  }
}

// An upload killed (SIGKILL) while its part went up, or once it was whole
// and before its rename: the workstation's next upload to that folder takes
// the part back (deletes it, or empties it where the server refuses the
// delete), so no second copy of the orders waits for a receiver that takes
// every file; a part of another workstation's stays.
TEST(FtpUploadServers, APartAKilledUploadLeftIsTakenBackByTheNextOne) {
  struct Case {
    const char* what;
    bool whole;        // killed once the part is whole, else on its way
    const char* perm;  // the account's rights
    const char* late;  // the commands the server answers late, so the kill falls there
  };
  const Case cases[] = {
      {"on its way", false, "elradfmwMT", ""},
      {"whole, before the rename", true, "elradfmwMT", "SIZE,MLST"},
      {"whole, the delete refused", true, "elrafmwMT", "SIZE,MLST"},
      {"whole, during the rename", true, "elradfmwMT", "RNFR"},
  };
  const std::string whole = std::string(256 * 1024, 'v') + "END\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::FtpServerOptions options;
    options.perm = c.perm;
    // The whole part stands long enough to be seen on a loaded machine.
    options.delayMs = c.whole ? 2000 : 0;
    options.delayOnly = c.late;
    options.uploadBytesPerSecond = c.whole ? 0 : 64 * 1024;
    UploadSite site(options);
    ASSERT_FALSE(site.server.port().empty()) << site.server.log();
    writeFile(site.folder / "ORDERS.VCA.otherws-77-0000abcd.part", "another workstation's\r\n");
    writeFile(site.dir / "ORDERS.VCA", whole);
    const pid_t pid = ::fork();
    if (pid == 0) {
      auto comm = site.session();
      ::_exit(comm && sendByName(comm, "ORDERS.VCA") ? 0 : 1);
    }
    // Killed where its part stands on the server: on its way (any part of
    // it, which a loaded machine may see only late) or whole.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool reached = false;
    while (!reached && std::chrono::steady_clock::now() < end) {
      for (const auto& n : leftBesides(site.folder)) {
        std::error_code ec;
        const auto size = fs::file_size(site.folder / n, ec);
        if (!n.starts_with("ORDERS.VCA.otherws") && !ec &&
            (c.whole ? size == whole.size() : size > 0 && size < whole.size()))
          reached = true;
      }
      if (!reached) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ASSERT_TRUE(reached) << site.server.log();
    ASSERT_FALSE(fs::exists(site.folder / "ORDERS.VCA")) << "renamed before it was killed";
    writeFile(site.dir / "SECOND.VCA", "REQ=UPL\r\n");
    auto comm = site.session();
    ASSERT_TRUE(comm);
    EXPECT_TRUE(sendByName(comm, "SECOND.VCA")) << comm->cError << site.server.log();
    EXPECT_EQ(readFile(site.folder / "SECOND.VCA"), "REQ=UPL\r\n");
    for (const auto& n : leftBesides(site.folder)) {
      const bool others = n.starts_with("ORDERS.VCA.otherws");
      EXPECT_EQ(others ? readFile(site.folder / n).size() : fs::file_size(site.folder / n),
                others ? std::string("another workstation's\r\n").size() : 0u)
          << n;
    }
    EXPECT_EQ(leftBesides(site.folder).size(), std::string(c.perm).find('d') == std::string::npos ? 2u : 1u)
        << ::testing::PrintToString(leftBesides(site.folder));
    expectFixtureFilesKept(site.folder);
  }
}

// Until a part of that name's upload stands on the server with more than
// none and fewer than below bytes; false after 30 seconds.
bool partOnItsWay(const fs::path& folder, const std::string& name, std::size_t below) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < end) {
    for (const auto& n : filesIn(folder)) {
      std::error_code ec;
      const auto size = fs::file_size(folder / n, ec);
      if (n.starts_with(name + ".") && n.ends_with(".part") && !ec && size > 0 && size < below) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

int exitCodeOf(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A send file added to (another order of the outbox, another user's name
// swapped in) once its upload has read it: the server's copy is whole as
// what went up, not as the file stands by the time the server answers.
TEST(FtpUploadServers, AnUploadIsWholeAsWhatItRead) {
  test::FtpServerOptions options;
  options.uploadBytesPerSecond = 8 * 1024;
  UploadSite site(options);
  ASSERT_FALSE(site.server.port().empty()) << site.server.log();
  auto comm = site.session();
  ASSERT_TRUE(comm);
  const std::string read = std::string(16 * 1024, 'v') + "END\r\n";
  writeFile(site.dir / "ORDERS.VCA", read);
  std::thread added([&] {
    if (partOnItsWay(site.folder, "ORDERS.VCA", std::size_t(1) << 30))
      std::ofstream(site.dir / "ORDERS.VCA", std::ios::binary | std::ios::app) << "REQ=UPL\r\n";
  });
  const bool sent = sendByName(comm, "ORDERS.VCA");
  added.join();
  EXPECT_TRUE(sent) << comm->cError << site.server.log();
  EXPECT_TRUE(readFile(site.folder / "ORDERS.VCA") == read);
  EXPECT_EQ(readFile(site.dir / "ORDERS.VCA"), read + "REQ=UPL\r\n");
}

// A workstation of that host name sending file in a process of its own;
// with numbersOfItsOwn in process numbers and a /proc of its own too, as in
// a container or on another machine, where the other workstation's process
// number is no process.
// What it said goes to <said>.said, by default <host>.said.
pid_t sendAs(const UploadSite& site, const std::string& host, const std::string& file, bool numbersOfItsOwn,
             const std::string& said = {}) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (::unshare(CLONE_NEWUTS | (numbersOfItsOwn ? CLONE_NEWPID | CLONE_NEWNS : 0)) != 0 ||
      ::sethostname(host.data(), host.size()) != 0)
    ::_exit(10);
  if (numbersOfItsOwn) {
    const pid_t inner = ::fork();
    if (inner != 0) ::_exit(inner < 0 ? 11 : exitCodeOf(inner));
    // A /proc that shows only its own numbers, as a container's does.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0)
      ::_exit(12);
  }
  auto comm = site.session();
  const bool sent = comm && sendByName(comm, file);
  writeFile(site.dir / ((said.empty() ? host : said) + ".said"), comm ? comm->cError : "no session");
  ::_exit(sent ? 0 : 1);
}

// A server of those rights that takes uploads at 64 KiB a second, so that
// one stands half-way a while; with and without "d", its delete refused.
test::FtpServerOptions slowUploads(const char* perm) {
  test::FtpServerOptions options;
  options.perm = perm;
  options.uploadBytesPerSecond = 64 * 1024;
  return options;
}

bool namespacesAvailable() {
  return ::geteuid() == 0 && test::runTool("unshare", {"-u", "-p", "-m", "-f", "true"}).ok();
}

// Two workstations upload at the same moment to one folder, their notes in
// one log folder, the second in process numbers of its own as on another
// machine: host names that begin alike (their first 16 characters the
// same), and one host name (machines or containers cloned from one image,
// both in numbers of their own). Neither takes the other's live part for a
// leftover of its own, on a server that deletes and on one that refuses the
// delete: each file arrives whole under its name, nothing is deleted, and
// no note stays once both are done.
TEST(FtpUploadServers, TwoWorkstationsOfLikeHostNamesNeverTakeEachOthersLivePart) {
  if (!namespacesAvailable())
    GTEST_SKIP() << "host names and process numbers of its own need root and unshare";
  struct Pair {
    const char* what;
    const char* firstHost;
    const char* secondHost;
    bool firstOwnNumbers;  // the first too in numbers of its own
    std::size_t size;      // of the first's file
    std::size_t onItsWay;  // of it on the server when the second starts
  };
  for (const Pair& c : {Pair{"host names that begin alike", "optician-frontdesk-1", "optician-frontdesk-2",
                             false, 384 * 1024, 192 * 1024},
                        Pair{"one host name", "frontdesk", "frontdesk", true, 768 * 1024, 192 * 1024}}) {
    const std::string first = std::string(c.size, 'a') + "END\r\n";
    const std::string second = std::string("REQ=UPL\r\nFROM=") + c.secondHost + "\r\n";
    for (const char* perm : {"elradfmwMT", "elrafmwMT"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + perm);
      UploadSite site(slowUploads(perm));
      ASSERT_FALSE(site.server.port().empty()) << site.server.log();
      writeFile(site.dir / "ORDERS.VCA", first);
      writeFile(site.dir / "SECOND.VCA", second);
      const pid_t one = sendAs(site, c.firstHost, "ORDERS.VCA", c.firstOwnNumbers, "one");
      ASSERT_TRUE(partOnItsWay(site.folder, "ORDERS.VCA", c.onItsWay)) << site.server.log();
      const pid_t two = sendAs(site, c.secondHost, "SECOND.VCA", true, "two");
      EXPECT_EQ(exitCodeOf(two), 0) << readFile(site.dir / "two.said") << site.server.log();
      EXPECT_EQ(exitCodeOf(one), 0) << readFile(site.dir / "one.said") << site.server.log();
      EXPECT_TRUE(readFile(site.folder / "ORDERS.VCA") == first);
      EXPECT_EQ(readFile(site.folder / "SECOND.VCA"), second);
      EXPECT_TRUE(leftBesides(site.folder).empty()) << ::testing::PrintToString(leftBesides(site.folder));
      EXPECT_EQ(site.server.count("DELE"), 0) << site.server.log();
      EXPECT_TRUE(partNotesIn(site.dir / "LOG").empty())
          << ::testing::PrintToString(partNotesIn(site.dir / "LOG"));
      expectFixtureFilesKept(site.folder);
    }
  }
}

// An upload whose part another workstation took for a leftover on its way
// (its note removed, the part emptied as where the delete is refused) is
// not told sent, whatever the server holds of it then; nothing stands
// under the file's name.
TEST(FtpUploadServers, AnUploadWhosePartAnotherWorkstationTookIsNotToldSent) {
  const std::string whole = std::string(256 * 1024, 'v') + "END\r\n";
  UploadSite site(slowUploads("elrafmwMT"));
  ASSERT_FALSE(site.server.port().empty()) << site.server.log();
  site.speak("en");
  writeFile(site.dir / "ORDERS.VCA", whole);
  const pid_t pid = ::fork();
  if (pid == 0) {
    auto comm = site.session();
    const bool sent = comm && sendByName(comm, "ORDERS.VCA");
    writeFile(site.dir / "one.said", comm ? comm->cError : "no session");
    ::_exit(sent ? 0 : 1);
  }
  ASSERT_TRUE(partOnItsWay(site.folder, "ORDERS.VCA", whole.size() / 2))
      << site.server.log() << readFile(site.dir / "one.said");
  for (const std::string& note : partNotesIn(site.dir / "LOG")) fs::remove(site.dir / "LOG" / note);
  for (const std::string& n : leftBesides(site.folder)) fs::resize_file(site.folder / n, 0);
  EXPECT_EQ(exitCodeOf(pid), 1);
  const std::string said = readFile(site.dir / "one.said");
  EXPECT_TRUE(said.starts_with("Another workstation took the partial file ORDERS.VCA.")) << said;
  EXPECT_TRUE(
      said.ends_with(" of this upload to ORDERS.VCA for one a broken-off upload left, and deleted or "
                     "emptied it: the upload did not go. Send again."))
      << said;
  EXPECT_FALSE(fs::exists(site.folder / "ORDERS.VCA"));
}

// The notes of parts in the log folder, each of a run that is over and a
// part that does not grow: the part is taken back only where the note is
// this workstation's (its host name whole) and names a part of its own
// tag; a run of a boot before this one, or of other process numbers, is
// none this table can tell of, even where a live process has its number.
TEST(FtpUploadServers, APartIsTakenBackOnlyWhereItsNoteIsSurelyThisWorkstationsLeftover) {
  if (!namespacesAvailable()) GTEST_SKIP() << "host names of its own need root and unshare";
  const std::string boot = readFile("/proc/sys/kernel/random/boot_id").substr(0, 36);
  char link[64] = {};
  ASSERT_GT(::readlink("/proc/self/ns/pid", link, sizeof link - 1), 0);
  const std::string space = link;
  const std::string stat = readFile("/proc/self/stat");
  std::istringstream fields(stat.substr(stat.rfind(')') + 1));
  std::string liveStart;
  for (int f = 3; f <= 22; ++f) fields >> liveStart;
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  struct Case {
    const char* what;
    const char* host;  // the note's; the workstation is "optician-frontdesk-2"
    std::string boot, space;
    bool live;    // the number and start of a live process here
    bool ownTag;  // the note names a part of its own tag
    bool takenBack;
  };
  const Case cases[] = {
      {"a dead run of this workstation", "optician-frontdesk-2", boot, space, false, true, true},
      {"a dead run of a host name that differs at its end", "optician-frontdesk-1", boot, space, false, true,
       false},
      {"a run of an earlier boot, its number a live process's", "optician-frontdesk-2",
       "00000000-1111-2222-3333-444444444444", space, true, true, true},
      {"a run of other process numbers", "optician-frontdesk-2", boot, "pid:[1]", false, true, true},
      {"a dead run naming another's part", "optician-frontdesk-2", boot, space, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UploadSite site(test::FtpServerOptions{});
    ASSERT_FALSE(site.server.port().empty()) << site.server.log();
    const std::string tag = "frontdesk-00c0ffee00c0ffee";
    const std::string part = "ORDERS.VCA." + (c.ownTag ? tag : std::string("otherws-77-0000abcd")) + ".part";
    writeFile(site.folder / part, "a broken-off upload's\r\n");
    const fs::path note = site.dir / "LOG" / ("FTPPART." + tag);
    writeFile(note, site.server.address() + "\n/data\n" + part + "\n" + c.host + "\n" + c.boot + "\n" +
                        std::to_string(c.live ? ::getpid() : dead) + "\n" + (c.live ? liveStart : "12345") +
                        "\n" + c.space + "\n");
    writeFile(site.dir / "SECOND.VCA", "REQ=UPL\r\n");
    EXPECT_EQ(exitCodeOf(sendAs(site, "optician-frontdesk-2", "SECOND.VCA", false)), 0)
        << readFile(site.dir / "optician-frontdesk-2.said") << site.server.log();
    EXPECT_EQ(readFile(site.folder / "SECOND.VCA"), "REQ=UPL\r\n");
    EXPECT_EQ(fs::exists(site.folder / part), !c.takenBack);
    EXPECT_EQ(fs::exists(note), !c.takenBack);
  }
}

// An upload killed on its way whose process number another process took
// since (in process numbers of their own, the next number set to the
// killed one's): the workstation's next upload still takes its part back,
// deleted, or emptied where the server refuses the delete, and its note
// goes.
TEST(FtpUploadServers, AKilledUploadsPartIsTakenBackThoughAnotherProcessHasTakenItsNumber) {
  if (!namespacesAvailable()) GTEST_SKIP() << "process numbers of its own need root and unshare";
  const std::string whole = std::string(256 * 1024, 'v') + "END\r\n";
  for (const char* perm : {"elradfmwMT", "elrafmwMT"}) {
    SCOPED_TRACE(perm);
    UploadSite site(slowUploads(perm));
    ASSERT_FALSE(site.server.port().empty()) << site.server.log();
    writeFile(site.dir / "ORDERS.VCA", whole);
    writeFile(site.dir / "SECOND.VCA", "REQ=UPL\r\n");
    const pid_t outer = ::fork();
    if (outer == 0) {
      if (::unshare(CLONE_NEWPID | CLONE_NEWNS) != 0) ::_exit(10);
      const pid_t init = ::fork();
      if (init != 0) ::_exit(init < 0 ? 11 : exitCodeOf(init));
      // The first process of its numbers, with a /proc that shows them.
      if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          ::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0)
        ::_exit(12);
      const pid_t uploader = ::fork();
      if (uploader == 0) {
        auto comm = site.session();
        ::_exit(comm && sendByName(comm, "ORDERS.VCA") ? 0 : 1);
      }
      const bool reached = partOnItsWay(site.folder, "ORDERS.VCA", whole.size());
      // Started some clock ticks before its taker, as any process whose
      // number comes round again.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      ::kill(uploader, SIGKILL);
      ::waitpid(uploader, nullptr, 0);
      if (!reached) ::_exit(13);
      // The next process takes the killed one's number.
      std::ofstream("/proc/sys/kernel/ns_last_pid") << uploader - 1;
      const pid_t taker = ::fork();
      if (taker == 0) {
        ::pause();
        ::_exit(0);
      }
      int code = taker == uploader ? 0 : 14;
      if (code == 0) {
        auto comm = site.session();
        code = comm && sendByName(comm, "SECOND.VCA") ? 0 : 15;
      }
      ::kill(taker, SIGKILL);
      ::waitpid(taker, nullptr, 0);
      ::_exit(code);
    }
    ASSERT_EQ(exitCodeOf(outer), 0) << site.server.log();
    EXPECT_EQ(readFile(site.folder / "SECOND.VCA"), "REQ=UPL\r\n");
    EXPECT_FALSE(fs::exists(site.folder / "ORDERS.VCA"));
    const std::vector<std::string> left = leftBesides(site.folder);
    EXPECT_EQ(left.size(), std::string(perm).find('d') == std::string::npos ? 1u : 0u)
        << ::testing::PrintToString(left);
    for (const auto& n : left) EXPECT_EQ(fs::file_size(site.folder / n), 0u) << n;
    EXPECT_TRUE(partNotesIn(site.dir / "LOG").empty())
        << ::testing::PrintToString(partNotesIn(site.dir / "LOG"));
  }
}

// Notes an earlier release left ("FTPPART.<host>-<process>-<number>", the
// host name cut at 16 characters, no start noted): the workstation takes
// back the part of one whose host name is its whole one and whose process
// is gone, or whose number a process started after the note has taken;
// one of a process still running, or of a cut host name (another
// workstation's whose name begins alike, for all it tells), stays.
TEST(FtpUploadServers, AnEarlierReleasesNoteIsTakenBackOnlyWhereItIsSurelyThisWorkstationsDeadRun) {
  if (!namespacesAvailable()) GTEST_SKIP() << "host names of its own need root and unshare";
  enum class Process { Gone, StartedLater, Running };
  struct Case {
    const char* what;
    const char* host;  // the workstation's
    Process process;
    bool takenBack;
  };
  const Case cases[] = {
      {"its process gone", "frontdesk", Process::Gone, true},
      {"its number taken by a process started after the note", "frontdesk", Process::StartedLater, true},
      {"its process still running", "frontdesk", Process::Running, false},
      {"its host name cut", "optician-frontdesk-1", Process::Gone, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UploadSite site(test::FtpServerOptions{});
    ASSERT_FALSE(site.server.port().empty()) << site.server.log();
    const pid_t other = ::fork();
    if (other == 0) {
      if (c.process == Process::Gone) ::_exit(0);
      ::pause();
      ::_exit(0);
    }
    if (c.process == Process::Gone) ::waitpid(other, nullptr, 0);
    const std::string tag = std::string(c.host).substr(0, 16) + "-" + std::to_string(other) + "-0000abcd";
    const std::string part = "ORDERS.VCA." + tag + ".part";
    writeFile(site.folder / part, "a broken-off upload's\r\n");
    const fs::path note = site.dir / "LOG" / ("FTPPART." + tag);
    writeFile(note, site.server.address() + "\n/data\n" + part + "\n");
    if (c.process == Process::StartedLater) {
      const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
      ASSERT_EQ(::utimensat(AT_FDCWD, note.c_str(), times, 0), 0);
    }
    writeFile(site.dir / "SECOND.VCA", "REQ=UPL\r\n");
    EXPECT_EQ(exitCodeOf(sendAs(site, c.host, "SECOND.VCA", false)), 0)
        << readFile(site.dir / (std::string(c.host) + ".said")) << site.server.log();
    if (c.process != Process::Gone) {
      ::kill(other, SIGKILL);
      ::waitpid(other, nullptr, 0);
    }
    EXPECT_EQ(readFile(site.folder / "SECOND.VCA"), "REQ=UPL\r\n");
    EXPECT_EQ(fs::exists(site.folder / part), !c.takenBack);
    EXPECT_EQ(fs::exists(note), !c.takenBack);
    if (!c.takenBack) {
      EXPECT_EQ(readFile(site.folder / part), "a broken-off upload's\r\n");
    }
  }
}

const char* const kOtherCaseWords[][2] = {
    {"en",
     "The server holds the file ORDERS.VCA, whose name differs from orders.vca only in the case of its "
     "letters: the server may take the two for one file, and the receiver has not taken it yet. It was not "
     "replaced, and this upload did not go. Send again once the receiver has taken the file ORDERS.VCA."},
    {"de",
     "Auf dem Server liegt die Datei ORDERS.VCA, deren Name sich von orders.vca nur in der Groß- und "
     "Kleinschreibung unterscheidet: der Server kann beide für eine Datei halten, und der Empfänger hat sie "
     "noch nicht abgeholt. Sie wurde nicht ersetzt, und diese Sendung ging nicht hinaus. Senden Sie erneut, "
     "wenn der Empfänger die Datei ORDERS.VCA abgeholt hat."},
};

// The held file whose name differs from the upload's only in its letters'
// case is named as the server holds it, and the words say that the case
// differs: from the folder's listing of a case-sensitive server that
// neither sizes nor looks at one name (as a server that ignores case would
// take the name for ours), and from the look of a server that ignores case.
// A case-sensitive server asked for the one name says it is not there: the
// upload goes beside the other file.
TEST(FtpUploadServers, AHeldNameOfOtherCaseIsNamedAsTheServerHoldsIt) {
  struct Case {
    const char* what;
    const char* refused;
    bool foldCase;
    bool held;
  };
  const Case cases[] = {
      {"case-sensitive, no SIZE, lists in long form only", "SIZE,MLST,NLST", false, true},
      {"ignores case, no SIZE", "SIZE", true, true},
      {"ignores case, sizes", "", true, true},
      {"case-sensitive, no SIZE, looks at one name", "SIZE", false, false},
  };
  for (const Case& c : cases)
    for (const auto& words : kOtherCaseWords) {
      SCOPED_TRACE(std::string(c.what) + " " + words[0]);
      test::FtpServerOptions options;
      options.refused = c.refused;
      options.foldCase = c.foldCase;
      UploadSite site(options);
      ASSERT_FALSE(site.server.port().empty()) << site.server.log();
      site.speak(words[0]);
      writeFile(site.folder / "ORDERS.VCA", "older orders\r\n");
      writeFile(site.dir / "orders.vca", "REQ=UPL\r\n");
      auto comm = site.session();
      ASSERT_TRUE(comm);
      EXPECT_EQ(sendByName(comm, "orders.vca"), !c.held);
      EXPECT_EQ(platform::oemToUtf8(comm->cError), c.held ? words[1] : "") << site.server.log();
      EXPECT_EQ(readFile(site.folder / "ORDERS.VCA"), "older orders\r\n");
      std::vector<std::string> expected = {"ORDERS.VCA", "PRICE.ZIP", "a.txt", "two words.txt"};
      if (!c.held) expected.insert(expected.begin() + 3, "orders.vca");
      EXPECT_EQ(filesIn(site.folder), expected);
    }
}

// The download target's folder may be one other users write: what stands
// at the name is replaced by the finished download, never written through,
// so a file a link or a second name points at stays as it was.
TEST_F(FtpSessionTest, ADownloadTakesTheNamesPlaceNeverWhatItPointsAt) {
  const fs::path outside = dir / "outside.txt", nowhere = dir / "nowhere.txt", at = work / "a.txt";
  struct Case {
    const char* what;
    std::function<void()> place;
    bool received;
  };
  const Case cases[] = {
      {"a link to a file outside", [&] { fs::create_symlink(outside, at); }, true},
      {"a link to nowhere", [&] { fs::create_symlink(nowhere, at); }, true},
      {"a second name of a file outside", [&] { fs::create_hard_link(outside, at); }, true},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); }, true},
      {"a folder", [&] { fs::create_directories(at / "inside"); }, false},
  };
  auto c = session();
  ASSERT_TRUE(c->SetWorkingDirectory("data")) << c->cError;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    writeFile(outside, "outside\n");
    k.place();
    EXPECT_EQ(c->Receive("a.txt"), k.received) << c->cError;
    EXPECT_EQ(readFile(outside), "outside\n");
    EXPECT_FALSE(fs::exists(nowhere));
    if (k.received) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(at)));
      EXPECT_EQ(readFile(at), "first file\n");
    }
    fs::remove_all(at);
    // No partial download is left beside it.
    EXPECT_EQ(localFiles(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace orv::transfer
