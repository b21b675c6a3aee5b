// The server call object without a server: its settings, its table by name,
// the refusals of a wrong mode, connection failures and the name rules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "config/IniObject.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Object.h"
#include "support/TempDir.h"
#include "transfer/Communication.h"
#include "transfer/FtpClient.h"
#include "transfer/FtpTestServer.h"
#include "transfer/TransferFunctions.h"

namespace orv::transfer {
namespace {

using config::TIniFile;
using platform::Value;
using test::ScopedCwd;
using test::TempDir;

// Members are built in the order they are declared and destroyed in reverse. cwd takes the path of
// dir, so dir has to stand first, and cwd is gone before dir is. The tests rely on this folder
// when they write settings under bare names such as COMMUNICATION.INI.
class CommunicationTest : public ::testing::Test {
 protected:
  TempDir dir;
  ScopedCwd cwd{dir.path()};
  ScopedPub pubValues;
};

// The account comes from COMMUNICATION.INI and the proxy from the user settings object in pub().
// Both have to be filled before init runs, because init is handed nothing but the mode.
TEST_F(CommunicationTest, NewReadsAccountTransferModeAndProxy) {
  TIniFile comm("COMMUNICATION.INI");
  comm.SetString("COMMUNICATION", "USERNAME", "kunde42", true);
  comm.SetString("COMMUNICATION", "PASSWORD", "geheim", true);
  pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
  pub().oUserIni->SetString("PROXY", "IP", "10.1.2.3");
  pub().oUserIni->SetString("PROXY", "PORT", "8080");
  pub().oUserIni->SetString("PROXY", "USERNAME", "proxyuser", true);
  pub().oUserIni->SetString("PROXY", "PASSWORD", "proxypass", true);

  // Made by name, as settings make it: new = the class's object, then init.
  platform::registerClass<Communication>();
  const Value made(platform::classes().create("communication"));
  ASSERT_TRUE(platform::callMethod(made, "init", {Value("FTP")}).ok());
  // The cast reaches the C++ fields of the very object that was made by name; the getMember checks
  // further down ask the same object for its members by name.
  auto c = std::dynamic_pointer_cast<Communication>(made.object());
  ASSERT_TRUE(c);
  EXPECT_EQ(c->cMode, "FTP");
  EXPECT_EQ(c->cUser, "kunde42");
  EXPECT_EQ(c->cPass, "geheim");
  // The test writes no FTPMODE, so PAS is the default. The next test writes ACT and shows that the
  // key is read.
  EXPECT_EQ(c->cFTPMode, "PAS");
  EXPECT_EQ(c->cProxyIP, "10.1.2.3");
  // PORT is text in the settings and a number in the object: "8080" arrives as 8080.
  EXPECT_EQ(c->nProxyPort, 8080);
  EXPECT_EQ(c->cProxyUser, "proxyuser");
  EXPECT_EQ(c->cProxyPass, "proxypass");
  // In FTP mode the connection object is there right after init, before any Connect; the SOAP
  // object of the next test has none.
  EXPECT_TRUE(c->oConnection);
  EXPECT_TRUE(platform::getMember(made, "oConnection").value.isObject());
  EXPECT_TRUE(platform::getMember(made, "oCommIni").value.isObject());
  EXPECT_FALSE(c->lFTPS);
}

TEST_F(CommunicationTest, NewWithoutSettingsFileOrWithOverlayAndGivenObject) {
  // No COMMUNICATION.INI at all: defaults, no failure.
  auto none = Communication::create("SOAP");
  EXPECT_EQ(none->cUser, "");
  EXPECT_EQ(none->cFTPMode, "PAS");
  EXPECT_FALSE(none->oConnection);
  // An empty mode is kept as it is and not replaced by a default, so the later calls can refuse
  // it.
  EXPECT_EQ(Communication::create("")->cMode, "");

  // SPECIAL.INI is asked first.
  TIniFile("COMMUNICATION.INI").SetString("COMMUNICATION", "FTPMODE", "ACT");
  // The overlay works key by key. USERNAME stands in SPECIAL.INI and is taken from there; FTPMODE
  // is missing there, so ACT still comes from COMMUNICATION.INI.
  pub().oSpecialIni = std::make_shared<TIniFile>("SPECIAL.INI");
  pub().oSpecialIni->SetString("COMMUNICATION", "USERNAME", "special", true);
  auto overlaid = Communication::create("FTP");
  EXPECT_EQ(overlaid->cUser, "special");
  EXPECT_EQ(overlaid->cFTPMode, "ACT");

  // A given settings object is used as it is (by name too).
  auto other = std::make_shared<TIniFile>("OTHER.INI");
  other->SetString("COMMUNICATION", "USERNAME", "other", true);
  other->SetString("COMMUNICATION", "FTPS", "YES");
  // SPECIAL.INI is still set in pub() here, with USERNAME "special". That cUser becomes "other"
  // shows that a settings object handed to init is read without the overlay.
  auto c = std::make_shared<Communication>();
  ASSERT_TRUE(platform::callMethod(Value(c), "init", {Value("FTP"), config::iniValue(other)}).ok());
  EXPECT_EQ(c->cUser, "other");
  EXPECT_TRUE(c->lFTPS);
  // Pointers are compared: the object keeps the very settings object it was given, not a second
  // one on the same file.
  EXPECT_EQ(c->oCommIni, other);
}

TEST_F(CommunicationTest, MembersAndMethodsInTheProgramsOrder) {
  // Names and order are both part of the check, as ElementsAre compares position by position. A
  // member or method that is added, renamed or moved has to be changed in these lists too.
  const platform::ClassInfo& info = Communication::staticClassInfo();
  std::vector<std::string> members, secret, methods;
  for (const auto& m : info.members()) {
    members.push_back(m.name);
    if (m.secret) secret.push_back(m.name);
  }
  for (const auto& m : info.methods()) methods.push_back(m.name);
  EXPECT_THAT(members,
              ::testing::ElementsAre("oConnection", "oCommIni", "cMode", "cProxyIP", "nProxyPort",
                                     "cProxyUser", "cProxyPass", "cUser", "cPass", "cFTPMode", "cError",
                                     "nError", "aSOAPVar", "lFTPS", "cCAFile", "nTimeout", "lTrace"));
  // The two passwords carry the secret mark, while the user names beside them do not. A new member
  // that holds a password belongs in this list as well.
  EXPECT_THAT(secret, ::testing::ElementsAre("cProxyPass", "cPass"));
  EXPECT_THAT(methods,
              ::testing::ElementsAre("init", "Connect", "Disconnect", "Login", "Send", "Receive", "Rename",
                                     "Filelist", "SetWorkingDirectory", "GetWorkingDirectory", "SendCommand",
                                     "FilterList", "ExecuteService", "SetSOAPVar", "initClass"));
}

TEST_F(CommunicationTest, OtherModesRefuseEveryFtpOperation) {
  // The lower-case "ftp" is refused like a foreign mode, so the mode is compared with its case; a
  // caller has to pass "FTP" exactly.
  for (const char* mode : {"SOAP", "", "ftp"}) {
    SCOPED_TRACE(mode);
    const Value c(Communication::create(mode));
    // The text is compared letter for letter and ends with the mode as it was given. For the empty
    // mode it therefore ends with the blank after the colon.
    const std::string expected = std::string("Unkown connection mode: ") + mode;
    struct Call {
      const char* method;
      std::vector<Value> args;
      std::string result;
    };
    // Filelist answers with an array, the other calls with a logical. A refused Filelist is
    // expected as "0", an empty array, so a caller can loop over the result without testing its
    // type.
    const std::vector<Call> calls = {
        {"Connect", {Value("127.0.0.1"), Value(), Value("PAS")}, ".F."},
        {"Login", {Value("u"), Value("p")}, ".F."},
        {"Send", {Value("a.txt"), Value(true)}, ".F."},
        {"Receive", {Value("a.txt")}, ".F."},
        {"Rename", {Value("a"), Value("b")}, ".F."},
        {"SendCommand", {Value("NOOP")}, ".F."},
        {"Filelist", {}, "0"},
    };
    for (const Call& call : calls) {
      SCOPED_TRACE(call.method);
      platform::ArgList args;
      for (const Value& a : call.args) args.add(a);
      // A refusal is no evaluation error: the call itself succeeds, r.ok() holds, and the refusal
      // shows in the value and in the object's error members.
      const platform::EvalResult r = platform::callMethod(c, call.method, args);
      ASSERT_TRUE(r.ok()) << r.error;
      // Both kinds of result are brought to one string so that a single column of the table can
      // hold them: an array becomes its length, a logical .T. or .F.
      EXPECT_EQ(
          r.value.isArray() ? std::to_string(r.value.array()->size()) : (r.value.logical() ? ".T." : ".F."),
          call.result);
      // The refusal has a negative code of its own, which keeps it apart from the codes of the
      // connection test below, 7, 28 and 3.
      EXPECT_EQ(platform::getMember(c, "nError").value.number(), -999);
      EXPECT_EQ(platform::getMember(c, "cError").value.text(), expected);
    }
    // Disconnect succeeds in these modes too, so a caller can clean up without asking first
    // whether there was a connection.
    EXPECT_TRUE(platform::callMethod(c, "Disconnect").value.logical());
    // The folder change tests no mode: without a client it fails as unconnected.
    EXPECT_FALSE(platform::callMethod(c, "SetWorkingDirectory", {Value("data")}).value.logical());
    EXPECT_EQ(platform::getMember(c, "cError").value.text(), "Directory error: Couldn't connect to server");
  }
}

TEST_F(CommunicationTest, ConnectAndLoginFailuresCarryTheLibrarysCodeAndText) {
  // The time-out has to be in the file before create, which reads it. One second keeps the case of
  // the silent server short.
  TIniFile("COMMUNICATION.INI").SetString("COMMUNICATION", "TIMEOUT", "1");
  // The server lives outside the loop because the table below stores its address; it has to keep
  // listening until the last case is done.
  test::SilentServer silent;
  struct Case {
    std::string server;
    int code;
    std::string text;
  };
  // Code and text go in pairs: 7 for a port nobody listens on, 28 for the time-out, 3 for an
  // address that is refused. The texts are compared whole, so a library that words them
  // differently fails here although the code is right.
  const std::vector<Case> cases = {
      {"127.0.0.1:" + test::closedPort(), 7, "Connection error: Couldn't connect to server"},
      // Accepts, never greets: the time-out of the settings ends the wait.
      {silent.address(), 28, "Connection error: Timeout was reached"},
      // Credentials never travel inside an address.
      {"user:secret@127.0.0.1", 3, "Connection error: URL using bad/illegal format or missing URL"},
      {"", 3, "Connection error: URL using bad/illegal format or missing URL"},
      {"127.0.0.1:21\r\nUSER x", 3, "Connection error: URL using bad/illegal format or missing URL"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.server);
    auto c = Communication::create("FTP");
    EXPECT_FALSE(c->Connect(k.server));
    EXPECT_EQ(c->nError, k.code);
    EXPECT_EQ(c->cError, k.text);
    EXPECT_FALSE(c->Login());
    // Login after a failed Connect fails as unconnected and replaces the earlier text. In the
    // time-out case cError goes from "Timeout was reached" to "Couldn't connect to server", so the
    // reason of a failed Connect has to be read before the next call.
    EXPECT_EQ(c->cError, "Connection error: Couldn't connect to server");
  }
}

TEST(FilterList, StarPatternsIgnoreCase) {
  const std::vector<std::string> names = {"PRICE_2024.zip", "price.ZIP", "readme.txt", "two words.txt",
                                          "zip"};
  struct Case {
    std::vector<std::string> patterns;
    std::vector<std::string> kept;
  };
  // A pattern has to cover the whole name: "zip" keeps the name "zip" but not "price.ZIP". A star
  // also stands for nothing, so "readme.txt*" keeps "readme.txt". In "*wo*.txt" the stars take "t"
  // and " words" of "two words.txt". No pattern at all keeps every name.
  const std::vector<Case> cases = {
      {{}, names},
      {{"*.zip"}, {"PRICE_2024.zip", "price.ZIP"}},
      {{"price*"}, {"PRICE_2024.zip", "price.ZIP"}},
      {{"*wo*.txt", "zip"}, {"two words.txt", "zip"}},
      {{"*"}, names},
      {{"*.pdf"}, {}},
      {{"readme.txt*"}, {"readme.txt"}},
  };
  // Vectors are compared in order, so the kept names have to stay in the order of the input.
  // FilterList is called on the class here and needs no object or connection.
  for (const Case& k : cases) EXPECT_EQ(Communication::FilterList(names, k.patterns), k.kept);
}

TEST(LocalNames, OnlyBareNamesOfTheWorkingFolder) {
  // Names that merely begin like a device stay allowed: "nullable.txt" and "console.txt" are
  // longer words, and "com10.txt" has two digits where COM1 has one.
  for (const char* ok :
       {"a.txt", "two words.txt", "PRICE_2024.zip", "nullable.txt", "com10.txt", "console.txt"})
    EXPECT_TRUE(isSafeLocalName(ok)) << ok;
  const std::string longName(256, 'x');
  // Device names are refused in any case and with any ending, even with a blank before the dot as
  // in "CON .txt". Two dots in a row are refused also inside a name. The length 3 given for "a\0b"
  // is needed, as the literal alone would end at the NUL and test just "a".
  for (const std::string& bad :
       std::vector<std::string>{"", ".", "..", "../a.txt", "a/b.txt", "a\\b.txt", "C:a.txt", "x..y",
                                "bad\nname", std::string("a\0b", 3), "NUL", "nul.txt", "con.d", "COM1.zip",
                                "lpt9", "CON .txt", "Aux", longName})
    EXPECT_FALSE(isSafeLocalName(bad)) << bad;
}

TEST(Listings, NamesFromNameAndFullListings) {
  const std::string longName(256, 'n');
  struct Case {
    std::string listing;
    bool namesOnly;
    std::vector<std::string> names;
  };
  // With namesOnly a line is the name, leading blanks included, and of a path the last part
  // remains. In a full listing a line of unknown form still gives the text after its last blank,
  // so "total 3" yields "3". Names that are empty, too long or hold control characters are dropped
  // while the lines around them stay. The 17 counts the bytes of the text with its NUL.
  const std::vector<Case> cases = {
      {"a.txt\r\ntwo words.txt\r\n  lead.txt\r\n", true, {"a.txt", "two words.txt", "  lead.txt"}},
      {"a.txt\nb.txt", true, {"a.txt", "b.txt"}},
      {"\r\n\r\n.\r\n..\r\n", true, {}},
      {"data/sub/x.zip\r\n", true, {"x.zip"}},
      {"bad\x01name\r\n" + longName + "\r\nok.txt\r\n", true, {"ok.txt"}},
      {std::string("nul\0in.txt\r\nz.txt", 17), true, {"z.txt"}},
      {"-rw-r--r--   1 owner group   11 Dec 18 08:00 a.txt\r\n"
       "drwxr-xr-x   2 owner group 4096 Dec 18 08:00 sub\r\n"
       "-rw-r--r--   1 owner group    7 Dec 18 08:00 two words.txt\r\n"
       "total 3\r\n"
       "garbage-without-blanks\r\n",
       false,
       {"a.txt", "sub", "two words.txt", "3", "garbage-without-blanks"}},
      {"-rw-r--r-- 1 o g 1 Dec 18 08:00 \r\n", false, {}},
  };
  for (const Case& k : cases) EXPECT_EQ(listingNames(k.listing, k.namesOnly), k.names) << k.listing;
}

// A LIST line's name by the line's form; nothing for a line of no known form.
TEST(Listings, ALineIsReadByItsForm) {
  // The date is looked for behind the size. In "1 jan 50 2048 Jan 02 10:00 ORDERS.VCA" the owner
  // jan, the group 50 and the size 2048 could pass for month, day and year, and the name would
  // wrongly start at "Jan 02". One blank ends the date and further blanks belong to the name. An
  // arrow is cut off in lines that start with "l", the links, and kept elsewhere.
  const struct {
    const char* line;
    // No value means the line was not understood. That is stricter than listingNames, which takes
    // "3" from "total 3" where listedName gives nothing.
    std::optional<std::string> name;
  } cases[] = {
      {"-rw-r--r--   1 owner    group         11 Jan 02 17:20 OLD ORDERS.VCA", "OLD ORDERS.VCA"},
      {"-rw-r--r--   1 owner    group         11 Jan 02 17:20   leading blanks.txt", "  leading blanks.txt"},
      {"-rw-r--r--   1 owner    group         11 Mar 14  2025 old year.vca", "old year.vca"},
      {"-rw-r--r-- 1 owner 11 Jan  2 17:20 no group.vca", "no group.vca"},
      {"lrwxrwxrwx   1 owner    group         10 Jan 02 17:20 ORDERS.VCA -> target.txt", "ORDERS.VCA"},
      {"lrwxrwxrwx   1 owner    group         10 Jan 02 17:20 A B -> C D", "A B"},
      {"-rw-r--r--   1 owner    group         10 Jan 02 17:20 not a link -> kept", "not a link -> kept"},
      {"drwxr-xr-x   2 owner    group       4096 Dec 18 08:00 sub folder", "sub folder"},
      {"-rw-r--r--    1 owner group  11 2027-01-02 17:20 iso date.vca", "iso date.vca"},
      // An owner or group that reads as a month is no date: the date follows the size.
      {"-rw-r--r-- 1 jan 50 2048 Jan 02 10:00 ORDERS.VCA", "ORDERS.VCA"},
      {"-rw-r--r-- 1 jan 2048 Jan 02 10:00 ORDERS.VCA", "ORDERS.VCA"},
      {"-rw-r--r--   1 1000     dec          2048 Dec 18 08:00 ORDERS.VCA", "ORDERS.VCA"},
      {"drwxr-xr-x   2 mar      mar          4096 Mar 14 09:12 sub", "sub"},
      {"-rw-rw-r--   1 may      50           2048 Jan  2  2026 ORDERS.VCA", "ORDERS.VCA"},
      {"-rw-r--r-- 1 jan 50 2048 2027-01-02 10:00 iso owner.vca", "iso owner.vca"},
      {"-rw-r--r--   1 owner    group         11 Jan 02 17:20 Jan 03 18:00 notes.vca",
       "Jan 03 18:00 notes.vca"},
      {"01-02-27  05:20PM                  123 OLD ORDERS.VCA", "OLD ORDERS.VCA"},
      {"01-02-2027  05:20AM       <DIR>          Sub Folder", "Sub Folder"},
      {"total 3", std::nullopt},
      {"garbage-without-blanks", std::nullopt},
      {"ORDERS.VCA 11 bytes", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(listedName(c.line), c.name) << c.line;
}

// A refusal says a name is not there only in those words, and with no other
// reason beside them: FTP's 550 is also no access, a folder, or a server
// that could not look. As real servers word it.
TEST(Listings, ARefusalSaysTheNameIsNotThereOnlyInThoseWords) {
  // The known words have to be the whole reason. A file name with a colon may stand before them
  // and a full stop or blank after them: "550 ORDERS.VCA: File not found." counts. Whatever else
  // follows spoils it, as in "550 File not found - locked", and so does another reason in front,
  // as in "Keine Berechtigung: Datei nicht gefunden".
  const struct {
    const char* answer;
    // False covers the unclear answers as well as the clear refusals; a bare "550" tells nothing
    // and is false.
    bool notThere;
  } cases[] = {
      {"550 ORDERS.VCA: No such file or directory", true},        // ProFTPD
      {"550 No such file or directory.", true},                   // many
      {"550 File not found", true},                               // FileZilla Server
      {"550 The system cannot find the file specified. ", true},  // IIS
      {"550 /ORDERS.VCA: No such file.", true},                   // Serv-U
      {"550 File does not exist", true},                          // Wing FTP
      {"550 Datei nicht gefunden", true},
      {"550 Die Datei existiert nicht.", true},
      {"550 ORDERS.VCA: Permission denied", false},  // ProFTPD, another account's file
      {"550 Permission denied.", false},
      {"550 Could not get file size.", false},        // vsftpd, missing or not readable
      {"550 Can't check for file existence", false},  // Pure-FTPd
      {"550 Access is denied. ", false},              // IIS
      {"550 /data/sub is not retrievable.", false},   // pyftpdlib: missing or a folder
      {"550 sub: not a regular file", false},         // ProFTPD, a folder
      {"550 File not found or permission denied", false},
      {"550 File not found or insufficient privileges", false},
      {"550 Datei nicht gefunden oder keine Rechte", false},
      {"550 File not found (no rights)", false},
      {"550 File not found (insufficient rights)", false},
      {"550 Datei nicht gefunden (keine Rechte)", false},
      {"550 No such file (not authorized)", false},
      {"550 File not found, or you lack the privilege to read it", false},
      {"550 Datei nicht gefunden (nicht berechtigt)", false},
      {"550 Either the file was not found or you may not read it", false},
      {"550 Requested action not taken. File unavailable.", false},
      {"550 Zugriff verweigert", false},
      {"550 Keine Berechtigung: Datei nicht gefunden", false},
      {"550 SIZE not allowed in ASCII mode.", false},
      {"550", false},
      // A second reason in brackets, after ";", ":" or in a second sentence.
      {"550 File doesn't exist (restricted)", false},
      {"550 File not found [quota]", false},
      {"550 No such file or directory; restricted", false},
      {"550 ORDERS.VCA: No such file or directory; try again later", false},
      {"550 File not found: restricted area", false},
      {"550 File not found. Try again later.", false},
      {"550 File not found - locked", false},
      {"550 Datei existiert nicht (gesperrt)", false},
      {"550 ORDERS.VCA: File not found.", true},
      {"550 'ORDERS.VCA': No such file", true},
  };
  for (const auto& c : cases) EXPECT_EQ(saysNoSuchName(c.answer), c.notThere) << c.answer;
}

}  // namespace
}  // namespace orv::transfer
