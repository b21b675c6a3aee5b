// The catalogue, price-design and frame downloads against the loopback SOAP
// and FTP servers, with the sample catalogue through the real import.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "catalogue/Zu6Tables.h"
#include "config/DefaultSettings.h"
#include "config/Memofield.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/dbf/DBF_Table.h"
#include "data/dbf/DbfPause.h"
#include "platform/Base64.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Pub.h"
#include "platform/StatusWindow.h"
#include "platform/Text.h"
#include "platform/dbf/WorkAreas.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/CallByName.h"
#include "support/FailingFs.h"
#include "support/RecordingMessageSink.h"
#include "support/RecordingStatusWindow.h"
#include "support/SoapTestServer.h"
#include "support/TempDir.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "transfer/Communication.h"
#include "transfer/FtpClient.h"
#include "transfer/FtpTestServer.h"
#include "transfer/update/OnlineUpdate.h"
#include "transfer/update/UpdateText.h"
#include "util/ZipArchive.h"

namespace orv::transfer::update {

// The user session as the downloads see it by name.
class Test_Session : public platform::Object {
  ORV_OBJECT(Test_Session)
 public:
  // When false, a request for exclusive use is refused, as if a second user were at work. Giving
  // it back is granted regardless of this flag.
  bool grant = true;
  // The state after the last granted request, so false at the end of a run means exclusive use was
  // given back or was not obtained.
  bool held = false;
  bool multi = false;
  std::string type = "SERVER";
  // Each request in order of arrival, "on" or "off". Tests compare the whole list, so an extra or
  // absent request fails them as well as a wrong order.
  std::vector<std::string> calls;
};

const platform::ClassInfo& Test_Session::staticClassInfo() {
  using S = Test_Session;
  using Fn = std::function<platform::Value(S&, platform::CallArgs&)>;
  // Built once, at the first use. The session's values are read when a property is asked for, so a
  // test can change type or multi between two runs on the same object.
  static const platform::ClassInfo info =
      platform::ClassBuilder<S>("Test_Session")
          .method("setExclusiv", Fn([](S& s, platform::CallArgs& a) {
                    const bool on = a[0].logical();
                    // Logged before the refusal below, so a refused request shows as "on" too
                    // while held stays as it was.
                    s.calls.push_back(on ? "on" : "off");
                    if (on && !s.grant) return platform::Value(false);
                    s.held = on;
                    return platform::Value(true);
                  }))
          .property("lMulti", [](const S& s) { return platform::Value(s.multi); })
          .property("cType", [](const S& s) { return platform::Value(s.type); })
          .property("cUser", [](const S&) { return platform::Value("ANNA"); })
          .property("aUser", [](const S&) { return platform::Value::newArray({platform::Value("BERT")}); })
          .build();
  return info;
}

namespace {

namespace fs = std::filesystem;
using platform::Value;
using test::FtpTestServer;
using test::SoapTestServer;

// A folder, not an archive: sampleZip() packs the files it finds in it. The path comes from the
// build.
const fs::path kSample = ORV_ZU6_SAMPLE;
// No server listens on port 1 of this machine.
constexpr const char* kNoServer = "http://127.0.0.1:1/soap";
// One list for opening and closing. A test that changes the product folder closes and reopens the
// tables with it, and TearDown relies on the same names.
constexpr const char* kTables =
    "LENSTYPE;LENSRANGE;LENSPRICE;LENSGEO;OPTION;OPTPRICE;COLOR;COMBI;HEAD;INFO;EXT;TRANS;PRODFRAME;PACKAGE";

std::string readFile(const fs::path& p) {
  // Binary mode keeps archives and PDF texts byte for byte. A file that cannot be opened gives an
  // empty string, not an error.
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string record(const std::string& version, const std::string& supplier, const std::string& data) {
  // The record head is 47 characters of version and 3 of supplier, 50 in all, and the data follow
  // directly. record("V1", "LUM", "abc") is therefore 53 characters long. A supplier of "" leaves
  // three blanks, which the parser gives back as an empty code.
  return platform::padR(version, 47) + platform::padR(supplier, 3) + data;
}

std::string b64(const std::string& bytes) { return platform::base64Encode(bytes); }

class OnlineDownloadTest : public ::testing::Test {
 protected:
  // The order matters: the settings files must exist before the tables are created from them, and
  // the tables must exist before they are opened. A failed ASSERT here skips the test body, while
  // TearDown still runs.
  void SetUp() override {
    ASSERT_FALSE(soap.port().empty()) << soap.log();
    ASSERT_FALSE(ftp.port().empty()) << ftp.log();
    platform::dbf::setHideDeleted(true);
    // No language file: each text reads as "L_" and its number.
    values->oLang = std::make_shared<config::VQ_Language>();
    values->oLang->cLang = "DE";
    // The data folder as the program's first start makes it: the shipped
    // MEROVANT.INI, which names no product folder, and the empty tables in
    // the folder itself (the shipped language files are left out, so that
    // each text reads as its number).
    ASSERT_TRUE(config::writeDefaultSettings(dir / "shipped"));
    // Only this one file is taken over from the defaults. The relative names given to TIniFile
    // below rely on the working folder being the temporary folder, which the cwd member has
    // already set.
    fs::copy_file(dir / "shipped" / "MEROVANT.INI", dir / "MEROVANT.INI");
    fs::remove_all(dir / "shipped");
    values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    values->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    // Customer 123 is the one that database.txt lists as "0000123" in the KIW tests.
    values->oUserIni->SetString("CUSTOMER", "NUMBER", "123");
    values->oUserIni->SetString("CUSTOMER", "PASSWORD", "Cust-Pw-5", true);
    // The template name becomes part of the design's file name: supplier LUM and STANDARD give
    // LUM_STANDARD.pdf.
    dir.write("PRICE.INI", "[PRICELIST]\r\nTEMPLATE=STANDARD\r\n");
    values->oPriceIni = std::make_shared<config::TIniFile>("PRICE.INI");
    // The order counts: LUM, as the first, owns a price design whose record names no supplier.
    values->aPubSupp = {"LUM", "ABC"};
    comm = std::make_shared<config::TIniFile>("COMMUNICATION.INI");
    comm->SetString("COMMUNICATION", "USERNAME", FtpTestServer::kUser, true);
    comm->SetString("COMMUNICATION", "PASSWORD", FtpTestServer::kPassword, true);
    comm->SetString("COMMUNICATION", "TIMEOUT", "10");
    // All three services get the same address, and its f parameter names answer.xml. Writing that
    // file therefore sets the reply for whichever service is asked next, and a test that needs
    // another server changes SERVER01 for one service only.
    for (const char* s : {"PRICELISTUPDATE", "FRAMEUPDATE", "PRICEDESIGN"}) {
      comm->SetString(std::string("COMM ") + s, "MODE", "SOAP");
      comm->SetString(std::string("COMM ") + s, "SERVICE", s);
      comm->SetString(std::string("COMM ") + s, "TIMEOUT", "10");
      comm->SetString(std::string("COMM ") + s, "SERVER01",
                      soap.url("answer") + "?f=" + (dir / "answer.xml").string(), true);
    }
    // Every window the program opens passes its calls on to the status member, so a test can still
    // read texts and errors after the window itself is gone. The factory captures this fixture and
    // so has to be removed in TearDown.
    platform::installStatusWindowFactory([this](const platform::StatusWindowOptions&) {
      return std::make_unique<test::ForwardingStatusWindow>(status);
    });
    registerUpdateFunctions(registry);
    tables::createMissingTables(*values->oLensIni, catalogue::zu6TableFields);
    // rows() needs these tables open, and so does the import. Going on without them would only
    // hide the real cause, hence the ASSERT.
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kTables, *values->oLensIni));
  }
  void TearDown() override {
    // The tables are closed while the temporary folder and the settings still exist, as the
    // members are destroyed only after TearDown.
    tables::CLOSE_DBF_TABLE(kTables);
    platform::dbf::workAreas().closeAll();
    platform::installStatusWindowFactory(nullptr);
  }

  void setLens(const char* section, const char* key, const std::string& value) {
    values->oLensIni->SetString(section, key, value);
  }
  std::shared_ptr<Test_Session> session() {
    // The test keeps one reference and the published user value another, so changes made through
    // the returned pointer are seen by the running download. A second call replaces the session
    // and starts with an empty call list.
    auto s = std::make_shared<Test_Session>();
    values->oPubUser = Value(std::static_pointer_cast<platform::Object>(s));
    return s;
  }
  // The next answer of every service: variables as name and value.
  void answer(const std::vector<std::pair<std::string, std::string>>& vars, const std::string& method = "X") {
    // The element is called XResponse by default although the services have other names, and the
    // downloads accept it. An element that is neither a response nor a fault, such as m:Other, is
    // refused with L_10136.
    std::string inner = "<m:" + method + "Response xmlns:m=\"urn:test\">";
    // Values go in unescaped, which Base64 text allows. Text with "<" or "&" would break the XML.
    for (const auto& [n, v] : vars) inner += "<" + n + ">" + v + "</" + n + ">";
    dir.write("answer.xml", inner + "</m:" + method + "Response>");
  }
  // For faults and other bodies that are not a method's response. The text is written exactly as
  // given.
  void rawAnswer(const std::string& inner) { dir.write("answer.xml", inner); }
  // The sample catalogue zipped, as bytes.
  std::string sampleZip() {
    // Packs through a folder "src" in the working folder, because the archive routine is given
    // relative names with backslashes. A test may call this more than once, so copies overwrite
    // and an earlier sample.zip is removed first.
    fs::create_directories(dir / "src");
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(kSample)) {
      fs::copy_file(e.path(), dir / "src" / e.path().filename(), fs::copy_options::overwrite_existing);
      files.push_back("src\\" + e.path().filename().string());
    }
    fs::remove(dir / "sample.zip");
    EXPECT_TRUE(util::ZIPFILE(files, "sample.zip"));
    const std::string bytes = readFile(dir / "sample.zip");
    // The archive must not stay in the working folder; only its bytes travel on, through an answer
    // or an FTP folder.
    fs::remove(dir / "sample.zip");
    return bytes;
  }
  std::string access() {
    // The header is "#FTP#", 5 characters, and up to 95 of access text, filled up to 100 in all.
    // The first record starts right after it, so a longer access text would shift every record;
    // the check below reports that here instead of as a puzzling parse failure.
    config::Memofield memo;
    // The address of dataFtp, not of ftp, so logins for fetching data are counted apart from
    // logins of the FTP mode.
    memo.setString("FTPSERVER", dataFtp.address(), true);
    memo.setString("FTPUSER", "u", true);
    memo.setString("FTPPASSWORD", "p", true);
    const std::string text = memo.getText();
    EXPECT_LE(text.size(), 95u) << "the access text does not fit its 95 characters";
    return platform::padR("#FTP#" + text, 100);
  }
  // Reads USER.INI of the server folder only. Marks that a LOCAL station writes to its own file do
  // not show here.
  std::string mark(const std::string& key) { return values->oUserIni->GetString("UPDATE", key); }
  // Tells an absent key from an empty one, which comparing mark() with "" cannot do.
  bool hasMark(const std::string& key) { return config::Settings(values->oUserIni.get()).has("UPDATE", key); }
  size_t rows(const char* alias) { return tables::dbfTable(alias)->fetchArray().size(); }
  Value call(const char* name, std::vector<Value> args) {
    // Goes through the registry, so it also covers the registered name and the handling of passed
    // arguments, which the direct calls in the other tests skip.
    platform::ArgList a;
    for (Value& v : args) a.add(v);
    const platform::EvalResult r = registry.call(name, a);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.value;
  }

  // The declaration order is needed: the folder exists before cwd enters it and, as members are
  // destroyed in reverse, cwd leaves it before it is deleted. The servers and settings come later
  // and go earlier.
  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  ScopedPub values;
  test::MessageRecorder messages;
  test::RecordingStatusWindow status;
  data::ScopedDbfPause pause{[](int) {}};
  SoapTestServer soap;
  FtpTestServer ftp;
  // The account the SOAP answers name: short enough for the FTP header.
  FtpTestServer dataFtp{{.user = "u", .password = "p"}};
  std::shared_ptr<config::TIniFile> comm;
  platform::FunctionRegistry registry;
  // A fixed time makes the stamps comparable: 3 December 2026, 9:30:05 is written as "03.12.2026
  // 09:30:05".
  platform::ScopedClock clock{platform::Date::fromYmd(2026, 12, 3), 9, 30, 5};
};

TEST(UpdateText, RecordsAndTheirEdges) {
  // The length 7 is given because a literal would otherwise end at the zero byte and leave just
  // "PK". The bytes include a zero, a blank and a "#", so the data must survive without being
  // taken for text or for a marker.
  const std::string bin = std::string("PK\0\x01 x#", 7);
  struct Case {
    std::string text;
    bool header;
    std::vector<std::string> expected;  // version|supplier|data per record
    std::string access;
  };
  const std::vector<Case> cases = {
      {record("V1", "LUM", "abc") + "#END#" + record("V2", "", "def"), true, {"V1|LUM|abc", "V2||def"}, ""},
      // A remainder of exactly 50 characters is a record without data; 49 are dropped.
      {record("V1", "A", "x") + "#END#" + record("V2", "B", ""), true, {"V1|A|x", "V2|B|"}, ""},
      {record("V1", "A", "x") + "#END#" + std::string(49, 'y'), true, {"V1|A|x"}, ""},
      // Without the marker the data run to the end, a later marker included.
      {record("V1", "A", " " + bin + " "), true, {"V1|A|" + bin}, ""},
      {platform::padR("#FTP#access", 100) + record("V1", "LUM", "LUM.ZIP"),
       true,
       {"V1|LUM|LUM.ZIP"},
       "access"},
      // The designs have no header: "#FTP#" is part of the first version.
      {record("#FTP#V", "LUM", "pdf"), false, {"#FTP#V|LUM|pdf"}, ""},
  };
  // Each parsed record is joined with "|" so that one comparison covers the number of records,
  // their order and all three fields.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const UpdateText t = parseUpdateText(c.text, c.header);
    std::vector<std::string> got;
    for (const UpdateRecord& r : t.records) got.push_back(r.version + "|" + r.supplier + "|" + r.data);
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(t.ftpAccess, c.access);
  }
  // The length counts after trimming and must exceed the 50 characters of a record head: this text
  // has 54 characters, but 50 without its outer blanks, so it is refused, while 51 pass.
  EXPECT_FALSE(usableUpdateText("  " + std::string(50, 'x') + "  "));
  EXPECT_TRUE(usableUpdateText(std::string(51, 'x')));
  // The frame answer's one record keeps a marker inside its data.
  EXPECT_EQ(parseUpdateText(record("F", "", "a#END#b"), true, true).records.at(0).data, "a#END#b");
  // A supplier code becomes part of file names and keys, so path characters, blanks, an empty code
  // and a fourth character are refused.
  for (const char* code : {"", "ABCD", "../", "A B", "L\\"}) EXPECT_FALSE(plainSupplierCode(code)) << code;
  EXPECT_TRUE(plainSupplierCode("Lu9"));
}

TEST_F(OnlineDownloadTest, CatalogueInTheAnswerIsImportedAndMarked) {
  auto user = session();
  const std::string zip = sampleZip();
  // FILES is a list that runs parallel to the records in DATA: the first name belongs to the first
  // record and ends up in PRODFILE_LUM.
  answer({{"DATA", b64(record("202612011200", "LUM", zip))}, {"FILES", b64("LUM_6.9.3.zip")}});
  // As start-up calls it: four arguments.
  EXPECT_EQ(test::shown(call("IMPORTPRICELISTONLINE", {Value(), Value(), Value("LUM"), Value(false)})),
            ".T.");
  EXPECT_GT(rows("LENSTYPE"), 0u);
  // The catalogue's frames, in the tables the first start made.
  EXPECT_GT(rows("PRODFRAME"), 0u);
  EXPECT_GT(rows("PACKAGE"), 0u);
  // The key takes the supplier of the record as its suffix. A record without a supplier writes
  // plain PRODUCT, as the FTP case below shows.
  EXPECT_EQ(mark("PRODUCT_LUM"), "202612011200");
  EXPECT_EQ(mark("PRODFILE_LUM"), "LUM_6.9.3.zip");
  EXPECT_EQ(mark("PRODUPDATE"), "03.12.2026 09:30:05");
  // "***" marks the check as done. Until then the key can hold a date such as 20261201, which the
  // price-design tests use for a pending check.
  EXPECT_EQ(mark("CHECKPRODUCT"), "***");
  EXPECT_FALSE(fs::exists(dir / "ZU6.TEMP"));
  EXPECT_EQ(user->calls, (std::vector<std::string>{"on", "off"}));
  EXPECT_EQ(status.error, "");
  EXPECT_TRUE(status.closed);
  const auto seen = soap.requests();
  // ASSERT rather than EXPECT, since the lines below index the list; the same holds for the
  // pointer that find() returns.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "PRICELISTUPDATE");
  ASSERT_TRUE(seen[0].find("SUPPLIER"));
  EXPECT_EQ(seen[0].find("SUPPLIER")->bytes, "LUM");
  EXPECT_EQ(seen[0].find("LANGUAGE")->bytes, "DE");
  EXPECT_EQ(seen[0].find("FTPMODE")->bytes, "YES");
  EXPECT_FALSE(seen[0].find("SPECIAL"));
  // No completion message at start-up.
  EXPECT_TRUE(messages->texts().empty());
}

TEST_F(OnlineDownloadTest, RecordsNamingFtpFilesAreFetchedOnOneSession) {
  const std::string zip = sampleZip();
  // Both files lie on the server named in the access header. The records carry only file names as
  // their data, and the header applies to all of them.
  std::ofstream(dataFtp.root() / "LUM1.ZIP", std::ios::binary) << zip;
  std::ofstream(dataFtp.root() / "LUM2.ZIP", std::ios::binary) << zip;
  answer(
      {{"DATA", b64(access() + record("V1", "", "LUM1.ZIP") + "#END#" + record("V2", "LUM", "LUM2.ZIP"))}});
  EXPECT_TRUE(IMPORTPRICELISTONLINE(Value(true), Value(), Value(), true));
  // Two files but one USER command: the session is opened once and kept for the second file.
  EXPECT_EQ(dataFtp.count("USER"), 1) << dataFtp.log();
  EXPECT_EQ(mark("PRODUCT"), "V1");
  EXPECT_EQ(mark("PRODUCT_LUM"), "V2");
  // One answer variable: the file keys have no source.
  EXPECT_FALSE(hasMark("PRODFILE"));
  // The fetched archive is removed after use.
  EXPECT_FALSE(fs::exists(dir / "LUM1.ZIP"));
  EXPECT_EQ(messages->texts(), (std::vector<std::string>{"L_7151"}));
}

// Each failure ends the run with the window's error, no mark, exclusive use
// given back and nothing written outside the working folder.
TEST_F(OnlineDownloadTest, FailuresWriteNoMark) {
  const std::string zip = sampleZip();
  // The first half of a valid archive: the transfer succeeds and only unpacking can notice the
  // damage.
  std::ofstream(dataFtp.root() / "BAD.ZIP", std::ios::binary) << zip.substr(0, zip.size() / 2);
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::string error;
    bool begins = false;  // the error begins so; the rest is the connection's
  };
  // The cases run in this order and share the settings. From "no SOAP server" on, each one changes
  // the communication settings and nothing restores them, so a new case that relies on answer.xml
  // must stand before that one.
  const std::vector<Case> cases = {
      {"fault",
       [&] {
         // The errorcode from the detail goes between "Error" and the text. The next case has no
         // detail and gives just "Error: Busy".
         rawAnswer(
             "<SOAP-ENV:Fault><faultcode>x</faultcode><faultstring>Login failed</faultstring><detail>"
             "<e:faultdetails xmlns:e=\"urn:e\"><errorcode>4711</errorcode></e:faultdetails></detail>"
             "</SOAP-ENV:Fault>");
       },
       "Error 4711: Login failed"},
      {"fault without detail",
       [&] { rawAnswer("<SOAP-ENV:Fault><faultstring>Busy</faultstring></SOAP-ENV:Fault>"); }, "Error: Busy"},
      {"50 characters",
       [&] {
         // 53 characters are sent, but only 50 remain after trimming, one too few for a usable
         // answer.
         answer({{"DATA", b64("  " + std::string(50, 'x') + " ")}});
       },
       "L_10136"},
      {"neither response nor fault", [&] { rawAnswer("<m:Other xmlns:m=\"u\"><A>1</A></m:Other>"); },
       "L_10136"},
      {"truncated Base64",
       [&] {
         // 101 characters are 25 groups of four and one left over, so the Base64 is incomplete.
         // The 100 whole ones would decode to 75 bytes, more than the 50 that a short answer needs
         // to fail, so it is the broken group that is tested here and not the length.
         answer({{"DATA", b64(record("V", "LUM", zip)).substr(0, 101)}});
       },
       "L_10136"},
      {"hostile FTP name",
       [&] {
         answer({{"DATA", b64(access() + record("V", "LUM", "..\\..\\x.zip"))}});
       },
       "L_7364: ..\\..\\x.zip"},
      {"hostile supplier",
       [&] {
         answer({{"DATA", b64(record("V", "../", zip))}});
       },
       "L_7364: ../"},
      {"damaged archive",
       [&] {
         // A ZIP archive ends with its end record, 22 bytes when there is no comment. Cutting 30
         // bytes removes it, although the beginning still looks like an archive.
         answer({{"DATA", b64(record("V", "LUM", zip.substr(0, zip.size() - 30)))}});
       },
       "ZU6.TEMP: L_90101"},
      // A record without its marker takes the next record as its data:
      // an archive, another head and a second archive are no one archive.
      {"record without its end",
       [&] {
         answer({{"DATA", b64(record("V1", "", zip) + record("V2", "LUM", zip))}});
       },
       "ZU6.TEMP: L_90101"},
      {"bytes after the archive",
       [&] {
         // The archive itself is whole; the 13 bytes behind it are enough for a refusal.
         answer({{"DATA", b64(record("V", "LUM", zip + "trailing text"))}});
       },
       "ZU6.TEMP: L_90101"},
      {"damaged FTP archive",
       [&] {
         answer({{"DATA", b64(access() + record("V", "LUM", "BAD.ZIP"))}});
       },
       "ZU6.TEMP: L_90101"},
      {"absent FTP file",
       [&] {
         answer({{"DATA", b64(access() + record("V", "LUM", "NONE.ZIP"))}});
       },
       "L_7364"},
      {"no SOAP server",
       [&] { comm->SetString("COMM PRICELISTUPDATE", "SERVER01", soap.url("nothing"), true); },
       "Answer error: ", true},
      {"server not reached", [&] { comm->SetString("COMM PRICELISTUPDATE", "SERVER01", kNoServer, true); },
       "Connection error: ", true},
      // The last ones change the mode: neither brings a catalogue.
      {"no mode", [&] { comm->SetString("COMM PRICELISTUPDATE", "MODE", ""); }, "L_10136"},
      {"FTP without KIW",
       [&] {
         // The mode has to be set anew, because the case before left it empty.
         comm->SetString("COMM PRICELISTUPDATE", "MODE", "FTP");
         comm->SetString("COMM PRICELISTUPDATE", "SERVER01", ftp.address(), true);
       },
       "L_10136"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new session and an emptied status for each case, so that calls and errors of an earlier
    // case cannot satisfy the checks below.
    auto user = session();
    status = {};
    c.prepare();
    EXPECT_FALSE(IMPORTPRICELISTONLINE(Value(true), Value(), Value(), false));
    EXPECT_EQ(c.begins ? status.error.substr(0, c.error.size()) : status.error, c.error) << status.error;
    // The window stays until the user has seen the error.
    EXPECT_TRUE(status.waited);
    // Exclusive use is taken before the download and given back on each of these failures. Leaving
    // it held would shut the other users out.
    EXPECT_EQ(user->calls, (std::vector<std::string>{"on", "off"}));
    // hasMark, not mark: even an empty key would be a trace of a run that failed.
    EXPECT_FALSE(hasMark("CHECKPRODUCT"));
    EXPECT_FALSE(hasMark("PRODUCT_LUM"));
    EXPECT_FALSE(hasMark("PRODUCT"));
    EXPECT_FALSE(hasMark("PRODUPDATE"));
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "x.zip"));
  }
  // Checked after all cases: none of them left even a part of a catalogue in the table.
  EXPECT_EQ(rows("LENSTYPE"), 0u);
}

// A catalogue the import refuses (a supplier the installation does not
// have) ends the run: offered again next time, not marked as installed.
TEST_F(OnlineDownloadTest, FailedImportWritesNoMark) {
  auto user = session();
  // The sample belongs to LUM, which is now not among the suppliers. The archive itself is sound,
  // so download and unpacking succeed and the refusal comes from the import.
  values->aPubSupp = {"ABC"};
  answer({{"DATA", b64(record("V1", "LUM", sampleZip()))}});
  EXPECT_FALSE(IMPORTPRICELISTONLINE(Value(true), Value(), Value(), false));
  EXPECT_EQ(mark("PRODUCT_LUM"), "");
  EXPECT_EQ(mark("CHECKPRODUCT"), "");
  EXPECT_FALSE(user->held);
}

TEST_F(OnlineDownloadTest, ExclusiveUseAndTheLocalStation) {
  // A single workstation with a second user: the list and nothing else.
  auto user = session();
  // With multi still false this is the single workstation. The run stops at the refused request,
  // before a status text or a SOAP request, and the message lists BERT from the session's aUser.
  user->grant = false;
  answer({{"DATA", b64(record("V1", "LUM", sampleZip()))}});
  EXPECT_FALSE(IMPORTPRICELISTONLINE(Value(true), Value(), Value(), false));
  EXPECT_EQ(messages->texts(),
            (std::vector<std::string>{"L_10117.\r\nL_10118.\r\n\r\nL_10107:\r\nBERT\r\n"}));
  EXPECT_TRUE(soap.requests().empty());
  EXPECT_TRUE(status.texts.empty());

  // A LOCAL station goes on; its marks go to its own file and the stamps
  // also to the server folder's USER.INI.
  user->multi = true;
  // grant is still false, so a LOCAL station does not depend on exclusive use. The answer written
  // above is still in place and is fetched now for the first time.
  user->type = "LOCAL";
  values->oUserAdd = std::make_shared<config::TIniFile>("OWN.INI");
  EXPECT_TRUE(IMPORTPRICELISTONLINE(Value(true), Value(), Value(), false));
  EXPECT_EQ(values->oUserAdd->GetString("UPDATE", "PRODUCT_LUM"), "V1");
  EXPECT_EQ(values->oUserAdd->GetString("UPDATE", "CHECKPRODUCT"), "***");
  // The version is the station's own state and must not appear in the shared file. CHECKPRODUCT
  // appears in both files.
  EXPECT_EQ(mark("PRODUCT_LUM"), "");
  EXPECT_EQ(mark("CHECKPRODUCT"), "***");
  // The user name comes from the session's cUser.
  EXPECT_EQ(mark("PRODUSER"), "ANNA");
  EXPECT_EQ(mark("PRODUPDATE"), "03.12.2026 09:30:05");
}

TEST_F(OnlineDownloadTest, CustomerModeSendsTheAccountOfTheSettings) {
  setLens("MEROVANT", "MODE", "CUSTOMER");
  values->oLensIni->SetString("UPDATE", "DEFAULTCUSTOMER", "999998");
  values->oLensIni->SetString("UPDATE", "DEFAULTPASSWORD", "Upd-Pw-2", true);
  // Customer number 123 stays in USER.INI while its password is emptied. The request must carry
  // 999998 and its password from the UPDATE section, not a mixture of the two accounts.
  values->oUserIni->SetString("CUSTOMER", "PASSWORD", "");
  // Five characters are no usable answer, so the run fails after the request. Only what was sent
  // matters here.
  answer({{"DATA", b64("short")}});
  EXPECT_FALSE(IMPORTPRICELISTONLINE(Value(true), Value(), Value(), false));
  const auto seen = soap.requests();
  ASSERT_EQ(seen.size(), 1u);
  ASSERT_GE(seen[0].variables.size(), 2u);
  // The account is read by position: the number is the first variable and the password the second.
  EXPECT_EQ(seen[0].variables[0].bytes, "999998");
  EXPECT_EQ(seen[0].variables[1].bytes, "Upd-Pw-2");
}

TEST_F(OnlineDownloadTest, DialUpFailureEndsTheRun) {
  auto user = session();
  values->oUserIni->SetString("RAS", "PROVIDER", "Provider");
  values->oUserIni->SetString("RAS", "USERNAME", "dial");
  EXPECT_FALSE(IMPORTPRICELISTONLINE(Value(false), Value(), Value(), false));
  // The run ends at the dial-up, so the servers see no request, and exclusive use is not left
  // held.
  EXPECT_EQ(status.error, "L_10328!");
  EXPECT_FALSE(user->held);
  EXPECT_TRUE(soap.requests().empty());
}

// The KIW edition: the customer's folder on the FTP server.
class KiwDownloadTest : public OnlineDownloadTest {
 protected:
  void SetUp() override {
    // Must come first: the settings and servers changed below are prepared there.
    OnlineDownloadTest::SetUp();
    setLens("PRODUCT", "CHECK", "KIW");
    // FRAMEUPDATE is left out and stays with SOAP.
    for (const char* s : {"PRICELISTUPDATE", "PRICEDESIGN"}) {
      comm->SetString(std::string("COMM ") + s, "MODE", "FTP");
      comm->SetString(std::string("COMM ") + s, "SERVER01", ftp.address(), true);
    }
    fs::create_directories(ftp.root() / "data" / "shop12");
    // The content of this file becomes the version mark, PRODUCT or PRICE, since file names in the
    // customer's folder carry no version.
    std::ofstream(ftp.root() / "data" / "database_version.txt") << "202611301000";
    // Each line has the customer number filled with zeros to seven digits, then the folder.
    // Customer 123 matches "0000123" and gets shop12; the first line is there to show that the
    // list is searched and not just its first entry taken.
    std::ofstream(ftp.root() / "data" / "database.txt") << "0000999 other\r\n0000123 shop12\r\n";
    zip = sampleZip();
    // KIWA.ZIP cannot be unpacked, so the import succeeds only if the supplier's own archive is
    // preferred. The mixed letter case of lum--De-ch.Zip shows that names are matched without
    // regard to case.
    std::ofstream(ftp.root() / "data" / "shop12" / "KIWA.ZIP", std::ios::binary) << "not a zip";
    std::ofstream(ftp.root() / "data" / "shop12" / "kiwb.zip", std::ios::binary) << zip;
    std::ofstream(ftp.root() / "data" / "shop12" / "lum--De-ch.Zip", std::ios::binary) << zip;
  }
  std::string zip;
};

TEST_F(KiwDownloadTest, TheSuppliersArchiveOfTheCustomersFolderIsImported) {
  EXPECT_TRUE(IMPORTPRICELISTONLINE(Value(true), Value(), Value(), false));
  EXPECT_GT(rows("LENSTYPE"), 0u);
  EXPECT_EQ(mark("PRODDIR"), "shop12");
  EXPECT_EQ(mark("PRODUCT"), "202611301000");
  EXPECT_EQ(mark("CHECKPRODUCT"), "***");
  // The lists and the archive are removed after the import. KIWA.ZIP is in the list because it
  // must not be left behind either.
  for (const char* f : {"database.txt", "database_version.txt", "lum--De-ch.Zip", "KIWA.ZIP"})
    EXPECT_FALSE(fs::exists(dir / f)) << f;
}

TEST_F(KiwDownloadTest, FolderFailuresDeleteTheListsAndWriteNoMark) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::string message;
  };
  // The order counts: "no KIW archive" deletes the supplier's archive, and "damaged archive" needs
  // it gone so that KIWA.ZIP is chosen.
  const std::vector<Case> cases = {
      {"customer not listed", [&] { values->oUserIni->SetString("CUSTOMER", "NUMBER", "124"); },
       "L_10141.\r\nL_10140"},
      {"no KIW archive",
       [&] {
         for (const char* f : {"KIWA.ZIP", "kiwb.zip", "lum--De-ch.Zip"})
           fs::remove(ftp.root() / "data" / "shop12" / f);
         // A valid archive under a name that is not accepted: kiwc.zip does not count as a KIW
         // archive, so the folder is treated as having none.
         std::ofstream(ftp.root() / "data" / "shop12" / "kiwc.zip") << zip;
       },
       "L_10139.\r\nL_10140"},
      // Without the supplier's archive the first KIW archive is taken:
      // it does not unpack.
      {"damaged archive",
       [&] {
         fs::remove(ftp.root() / "data" / "shop12" / "kiwc.zip");
         std::ofstream(ftp.root() / "data" / "shop12" / "KIWA.ZIP") << "not a zip";
       },
       "L_10086\r\nKIWA.ZIP: L_90101"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages->clear();
    // Takes back the number 124 of the first case before the next one prepares its own state.
    values->oUserIni->SetString("CUSTOMER", "NUMBER", "123");
    c.prepare();
    EXPECT_FALSE(IMPORTPRICELISTONLINE(Value(true), Value(), Value(), false));
    // These failures are reported by exactly one message, unlike the SOAP failures, which tests
    // read from the status window.
    EXPECT_EQ(messages->texts(), (std::vector<std::string>{c.message}));
    EXPECT_FALSE(fs::exists(dir / "database.txt"));
    EXPECT_FALSE(fs::exists(dir / "KIWA.ZIP"));
    EXPECT_EQ(mark("CHECKPRODUCT"), "");
    EXPECT_EQ(mark("PRODDIR"), "");
  }
}

// A caller's logged-in session runs the steps and stays open for the caller.
TEST_F(KiwDownloadTest, TheCallersSessionIsUsedAndLeftOpen) {
  auto own = Communication::create("FTP", comm);
  ASSERT_TRUE(own->Connect(ftp.address()));
  ASSERT_TRUE(own->Login());
  EXPECT_TRUE(IMPORTPRICELISTONLINE(Value(true), Value(own), Value(), false));
  // The one login is the caller's own, made above. The run must neither log in again nor close the
  // session.
  EXPECT_EQ(ftp.count("USER"), 1);
  EXPECT_TRUE(own->oConnection->loggedIn());
  EXPECT_EQ(mark("PRODDIR"), "shop12");
  // Closing remains the caller's task, because the run leaves a passed session open.
  own->Disconnect();
}

TEST_F(OnlineDownloadTest, PriceDesignsAreWrittenPerSupplier) {
  auto user = session();
  // The first record names no supplier: its design is stored for LUM, the first one, but its keys
  // are plain PRICE and PRICEFILE. The second is stored and marked under ABC.
  answer({{"DATA", b64(record("D1", "", "%PDF-1 first") + "#END#" + record("D2", "ABC", "%PDF-1 second"))},
          {"FILES", b64("one.prc;two.prc")}});
  EXPECT_TRUE(LOADPRICEDESIGNONLINE(Value(true), Value(), Value("LUM;ABC")));
  EXPECT_EQ(readFile(dir / "PRICELIST" / "LUM_STANDARD.pdf"), "%PDF-1 first");
  EXPECT_EQ(readFile(dir / "PRICELIST" / "ABC_STANDARD.pdf"), "%PDF-1 second");
  EXPECT_EQ(mark("PRICE"), "D1");
  EXPECT_EQ(mark("PRICEFILE"), "one.prc");
  EXPECT_EQ(mark("PRICE_ABC"), "D2");
  EXPECT_EQ(mark("PRICEFILE_ABC"), "two.prc");
  EXPECT_EQ(mark("CHECKPRICE"), "***");
  EXPECT_EQ(messages->texts(), (std::vector<std::string>{"L_7151"}));
  EXPECT_EQ(soap.requests().at(0).method, "PRICEDESIGN");
  EXPECT_FALSE(user->held);

  // One answer variable: the price-file keys stay as they were.
  answer({{"DATA", b64(record("D3", "LUM", "%PDF-1 third"))}});
  // No supplier list is passed this time; the record itself names LUM.
  EXPECT_TRUE(LOADPRICEDESIGNONLINE(Value(true), Value(), Value()));
  EXPECT_EQ(mark("PRICE_LUM"), "D3");
  EXPECT_FALSE(hasMark("PRICEFILE_LUM"));
}

TEST_F(OnlineDownloadTest, PriceDesignFailuresLeaveFilesAndMarks) {
  fs::create_directories(dir / "PRICELIST");
  std::ofstream(dir / "PRICELIST" / "LUM_STANDARD.pdf") << "old";
  struct Case {
    const char* name;
    std::string data;
    std::string error;
    bool diskFull = false;
  };
  // Each case must leave the old LUM design as the only file in the folder, so the cases do not
  // depend on their order.
  const std::vector<Case> cases = {
      {"unknown supplier", record("D", "XYZ", "pdf"), "L_7364: XYZ_STANDARD.pdf"},
      {"hostile supplier", record("D", "..\\", "pdf"), "L_7364: ..\\_STANDARD.pdf"},
      {"50 characters", record("D", "LUM", ""), "L_10136"},
      // The second design meets a full disk after the first was written.
      {"disk full", record("D", "LUM", "new") + "#END#" + record("E", "ABC", "new"),
       "PRICELIST\\ABC_STANDARD.pdf: L_7364", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    status = {};
    answer({{"DATA", b64(c.data)}});
    // A design is first written to a ".part" file. Linking that name to a device that is always
    // full makes the write fail without filling a real disk.
    if (c.diskFull) fs::create_symlink(test::kFullDevice, dir / "PRICELIST" / "ABC_STANDARD.pdf.part");
    EXPECT_FALSE(LOADPRICEDESIGNONLINE(Value(true), Value(), Value()));
    EXPECT_EQ(status.error, c.error);
    // In the disk-full case the new LUM design had already been written. It is still not in place,
    // because no file is replaced until all designs have been written.
    EXPECT_EQ(readFile(dir / "PRICELIST" / "LUM_STANDARD.pdf"), "old");
    // Exactly one entry: neither a ".part" file nor the link remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "PRICELIST"), fs::directory_iterator()), 1);
    EXPECT_EQ(mark("CHECKPRICE"), "");
    EXPECT_EQ(mark("PRICE_LUM"), "");
  }
}

// Over FTP only the KIW edition fetches a design: another edition logs in
// and has nothing, as has a mode that names no way. Nothing stored is no
// success: the mark stays pending for the next reminder.
TEST_F(OnlineDownloadTest, PriceDesignsThatNeverCameAreNoSuccess) {
  struct Case {
    const char* name;
    std::string mode, server;
    std::string error;
    int logins;
  };
  const std::vector<Case> cases = {
      {"FTP of another edition", "FTP", ftp.address(), "L_10136", 1},
      {"no mode", "", ftp.address(), "L_10136", 0},
      {"server not reached", "SOAP", kNoServer, "Connection error: ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    status = {};
    // Set again for each case to a pending date, which the failed run must leave exactly as it is.
    values->oUserIni->SetString("UPDATE", "CHECKPRICE", "20261201");
    comm->SetString("COMM PRICEDESIGN", "MODE", c.mode);
    comm->SetString("COMM PRICEDESIGN", "SERVER01", c.server, true);
    // The server counts over its whole life, so only the difference belongs to this case.
    const int loginsBefore = ftp.count("USER");
    EXPECT_FALSE(LOADPRICEDESIGNONLINE(Value(true), Value(), Value()));
    EXPECT_EQ(status.error.substr(0, c.error.size()), c.error) << status.error;
    EXPECT_TRUE(status.waited);
    EXPECT_EQ(ftp.count("USER") - loginsBefore, c.logins);
    EXPECT_EQ(mark("CHECKPRICE"), "20261201");
    EXPECT_FALSE(hasMark("PRICEUPDATE"));
    EXPECT_FALSE(hasMark("PRICE"));
    EXPECT_TRUE(messages->texts().empty());
    // Not even the folder is created when no design has come.
    EXPECT_FALSE(fs::exists(dir / "PRICELIST"));
  }
}

// A record without a supplier code is the first supplier's: a later record
// of that supplier names the same file and replaces it, and each record's
// keys are written.
TEST_F(OnlineDownloadTest, TwoDesignsOfOneFileLeaveTheLater) {
  fs::create_directories(dir / "PRICELIST");
  std::ofstream(dir / "PRICELIST" / "LUM_STANDARD.pdf") << "old";
  answer({{"DATA", b64(record("D1", "", "%PDF-1 first") + "#END#" + record("D2", "LUM", "%PDF-1 second"))},
          {"FILES", b64("one.prc;two.prc")}});
  EXPECT_TRUE(LOADPRICEDESIGNONLINE(Value(true), Value(), Value()));
  EXPECT_EQ(status.error, "");
  EXPECT_EQ(readFile(dir / "PRICELIST" / "LUM_STANDARD.pdf"), "%PDF-1 second");
  // One entry only: the replaced file leaves neither a ".old" nor a ".part" copy behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "PRICELIST"), fs::directory_iterator()), 1);
  EXPECT_EQ(mark("PRICE"), "D1");
  EXPECT_EQ(mark("PRICEFILE"), "one.prc");
  EXPECT_EQ(mark("PRICE_LUM"), "D2");
  EXPECT_EQ(mark("PRICEFILE_LUM"), "two.prc");
  EXPECT_EQ(mark("CHECKPRICE"), "***");
  EXPECT_EQ(messages->texts(), (std::vector<std::string>{"L_7151"}));
}

// A design that cannot be put in place puts back the ones already placed
// and says why in the system's words.
TEST_F(OnlineDownloadTest, ADesignThatCannotBePlacedLeavesTheOldOnes) {
  // A folder with something in it occupies the name under which the old ABC design would be set
  // aside, so that rename fails. LUM is placed before it and must be put back.
  fs::create_directories(dir / "PRICELIST" / "ABC_STANDARD.pdf.old" / "in the way");
  std::ofstream(dir / "PRICELIST" / "LUM_STANDARD.pdf") << "old LUM";
  std::ofstream(dir / "PRICELIST" / "ABC_STANDARD.pdf") << "old ABC";
  answer({{"DATA", b64(record("D1", "LUM", "new LUM") + "#END#" + record("D2", "ABC", "new ABC"))}});
  EXPECT_FALSE(LOADPRICEDESIGNONLINE(Value(true), Value(), Value()));
  EXPECT_EQ(status.error, "PRICELIST\\ABC_STANDARD.pdf: Is a directory");
  EXPECT_EQ(readFile(dir / "PRICELIST" / "LUM_STANDARD.pdf"), "old LUM");
  EXPECT_EQ(readFile(dir / "PRICELIST" / "ABC_STANDARD.pdf"), "old ABC");
  // The copy that was set aside has been moved back to its own name, so nothing of the attempt
  // remains.
  EXPECT_FALSE(fs::exists(dir / "PRICELIST" / "LUM_STANDARD.pdf.old"));
  EXPECT_FALSE(fs::exists(dir / "PRICELIST" / "LUM_STANDARD.pdf.part"));
  EXPECT_FALSE(hasMark("CHECKPRICE"));
  EXPECT_FALSE(hasMark("PRICE_LUM"));
}

TEST_F(KiwDownloadTest, PriceDesignOfTheKiwEdition) {
  EXPECT_TRUE(LOADPRICEDESIGNONLINE(Value(true), Value(), Value()));
  EXPECT_EQ(mark("PRICE"), "202611301000");
  EXPECT_EQ(mark("PRODDIR"), "shop12");
  EXPECT_EQ(mark("CHECKPRICE"), "***");
  // The archive and the lists stay in the working folder.
  EXPECT_TRUE(fs::exists(dir / "lum--De-ch.Zip"));
  EXPECT_TRUE(fs::exists(dir / "database.txt"));

  // The version check's logged-in session runs the same steps and stays open.
  values->oUserIni->EraseSection("UPDATE");
  fs::remove(dir / "lum--De-ch.Zip");
  auto own = Communication::create("FTP", comm);
  ASSERT_TRUE(own->Connect(ftp.address()));
  ASSERT_TRUE(own->Login());
  EXPECT_TRUE(LOADPRICEDESIGNONLINE(Value(true), Value(own), Value()));
  EXPECT_TRUE(fs::exists(dir / "lum--De-ch.Zip"));
  EXPECT_EQ(mark("PRICE"), "202611301000");
  EXPECT_EQ(mark("CHECKPRICE"), "***");
  EXPECT_TRUE(own->oConnection->loggedIn());
  own->Disconnect();
}

// The KIW edition keeps no design of a SOAP answer: for it nothing came.
TEST_F(KiwDownloadTest, PriceDesignsOfASoapAnswerAreNoneForTheKiwEdition) {
  // Overrides the FTP mode and server from SetUp, so that the KIW edition receives a design it
  // would otherwise not ask for in this way.
  comm->SetString("COMM PRICEDESIGN", "MODE", "SOAP");
  comm->SetString("COMM PRICEDESIGN", "SERVER01", soap.url("answer") + "?f=" + (dir / "answer.xml").string(),
                  true);
  values->oUserIni->SetString("UPDATE", "CHECKPRICE", "20261201");
  answer({{"DATA", b64(record("D1", "LUM", "%PDF-1 design"))}});
  EXPECT_FALSE(LOADPRICEDESIGNONLINE(Value(true), Value(), Value()));
  EXPECT_EQ(status.error, "L_10136");
  EXPECT_EQ(mark("CHECKPRICE"), "20261201");
  EXPECT_FALSE(hasMark("PRICE"));
  EXPECT_FALSE(hasMark("PRICEUPDATE"));
  EXPECT_FALSE(fs::exists(dir / "PRICELIST"));
  EXPECT_TRUE(messages->texts().empty());
}

TEST_F(OnlineDownloadTest, FrameDataArriveDirectOrByFtp) {
  const std::string zip = sampleZip();
  std::ofstream(dataFtp.root() / "FRAMES.ZIP", std::ios::binary) << zip;
  struct Case {
    const char* name;
    std::string text;
  };
  // The same frames by both ways: once the archive is the record's data, once the data are only a
  // file name and the access header tells where to fetch it.
  const std::vector<Case> cases = {
      {"in the answer", record("202612020800", "LUM", zip)},
      {"by FTP", access() + record("202612020800", "LUM", "FRAMES.ZIP")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must write its own marks rather than find those of the one before.
    values->oUserIni->EraseSection("UPDATE");
    answer({{"DATA", b64(c.text)}, {"FILES", b64("FRAMES.ZIP;other")}});
    EXPECT_TRUE(IMPORTFRAMEONLINE(Value(true), Value(), Value(), false));
    EXPECT_GT(rows("PRODFRAME"), 0u);
    // Although the record names LUM, the frame keys carry no supplier suffix. Of the two names in
    // FILES the first one is kept.
    EXPECT_EQ(mark("FRAME"), "202612020800");
    EXPECT_EQ(mark("FRAMEFILE"), "FRAMES.ZIP");
    EXPECT_EQ(mark("FRAMUPDATE"), "03.12.2026 09:30:05");
    EXPECT_EQ(mark("CHECKFRAME"), "***");
    EXPECT_FALSE(fs::exists(dir / "ZU6FRAME.TEMP"));
  }
  EXPECT_EQ(soap.requests().at(0).method, "FRAMEUPDATE");
  EXPECT_FALSE(soap.requests().at(0).find("SUPPLIER"));
}

// Settings that name a product folder: the catalogue and the frames go to
// the tables there, and those of the data folder itself stay empty.
TEST_F(OnlineDownloadTest, TheTablesOfTheSettingsProductFolderTakeTheData) {
  // SetUp opened the tables of the data folder. They must be closed, the folder setting changed
  // and the tables created there before reopening, or the old ones would stay in use.
  tables::CLOSE_DBF_TABLE(kTables);
  setLens("PATH", "PRODUCT", "PRODUCT\\");
  tables::createMissingTables(*values->oLensIni, catalogue::zu6TableFields);
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(kTables, *values->oLensIni));
  // Sizes of the empty tables, taken before any import; equal sizes at the end show that no row
  // went to the data folder.
  const auto emptyFrames = fs::file_size(dir / "ZU6_FRAME.DBF");
  const auto emptyLensTypes = fs::file_size(dir / "ZU6_LENSTYPE.DBF");
  const std::string zip = sampleZip();
  answer({{"DATA", b64(record("V1", "", zip))}});
  EXPECT_TRUE(IMPORTPRICELISTONLINE(Value(true), Value(), Value(), false));
  EXPECT_EQ(mark("CHECKPRODUCT"), "***");
  const auto catalogueFrames = rows("PRODFRAME");
  EXPECT_GT(catalogueFrames, 0u);
  answer({{"DATA", b64(record("F1", "", zip))}});
  EXPECT_TRUE(IMPORTFRAMEONLINE(Value(true), Value(), Value(), false));
  EXPECT_EQ(mark("CHECKFRAME"), "***");
  // The frames come from the same archive as the catalogue, so importing them again must replace
  // rows and not double them. The lens types must survive the frame import.
  EXPECT_EQ(rows("PRODFRAME"), catalogueFrames);
  EXPECT_GT(rows("LENSTYPE"), 0u);
  EXPECT_GT(fs::file_size(dir / "PRODUCT" / "ZU6_FRAME.DBF"), emptyFrames);
  EXPECT_EQ(fs::file_size(dir / "ZU6_FRAME.DBF"), emptyFrames);
  EXPECT_EQ(fs::file_size(dir / "ZU6_LENSTYPE.DBF"), emptyLensTypes);
}

TEST_F(OnlineDownloadTest, FrameFailuresWriteNoMark) {
  // With this setting an archive that does not unpack leaves its work file in place, which the
  // workFile column expects. Failures before that point leave none.
  setLens("UPDATE", "DIAGNOSE", "YES");
  const std::string zip = sampleZip();
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::string error;
    bool workFile;
  };
  const std::vector<Case> cases = {
      {"50 characters",
       [&] {
         answer({{"DATA", b64(record("V", "LUM", ""))}});
       },
       "L_10136", false},
      {"damaged archive",
       [&] {
         answer({{"DATA", b64(record("V", "LUM", "PK not really"))}});
       },
       "ZU6FRAME.TEMP: L_90101", true},
      {"bytes after the archive",
       [&] {
         // The frame answer has a single record, so a marker does not end its data. The second
         // record therefore counts as bytes behind the first archive.
         answer({{"DATA", b64(record("V", "LUM", zip + "#END#" + record("W", "LUM", zip)))}});
       },
       "ZU6FRAME.TEMP: L_90101", true},
      {"server not reached", [&] { comm->SetString("COMM FRAMEUPDATE", "SERVER01", kNoServer, true); },
       "Connection error: ", false},
      {"FTP mode",
       [&] {
         // The mode of the price list is changed, not that of the frames. FRAMEUPDATE still points
         // to the unreachable server of the case before, so L_10136 instead of "Connection error:
         // " shows that the run ended before it tried to connect.
         comm->SetString("COMM PRICELISTUPDATE", "MODE", "FTP");
         comm->SetString("COMM PRICELISTUPDATE", "SERVER01", ftp.address(), true);
       },
       "L_10136", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    status = {};
    // The work file kept by an earlier case would otherwise make a later check fail.
    fs::remove(dir / "ZU6FRAME.TEMP");
    c.prepare();
    EXPECT_FALSE(IMPORTFRAMEONLINE(Value(true), Value(), Value(), false));
    EXPECT_EQ(status.error.substr(0, c.error.size()), c.error) << status.error;
    EXPECT_EQ(fs::exists(dir / "ZU6FRAME.TEMP"), c.workFile);
    EXPECT_EQ(mark("CHECKFRAME"), "");
    EXPECT_FALSE(hasMark("FRAME"));
  }
}

TEST_F(OnlineDownloadTest, OwnPricesFollowChangedCodes) {
  dir.write("USER.INI",
            "[LUM_PRICES_L]\r\nABC123_70_1=10\r\nABC1234_70_1=11\r\nAB_65=12\r\nB1_70=13\r\nnoequals\r\n"
            "[lum_prices_l]\r\nX_1=9\r\n[OTHER]\r\nABC123_70_1=99\r\n");
  // In this list a line is a digit, the old code filled to seven characters and then the new code.
  // "0AB     NEW" copies AB_65=12 to NEW_65. The line that begins with 1 changes nothing here, so
  // B1 gives no C1 key. The blank after LUM does not count.
  EXPECT_TRUE(CHANGEPRICECODES(
      "LUM ", "0ABC123 XYZ789\r\n0AB     NEW\r\n1B1     C1\r\n0B1     C2\r\n0C2     C3\r\n"));
  const auto& ini = *values->oUserIni;
  const config::Settings read(values->oUserIni.get());
  EXPECT_EQ(ini.GetString("LUM_PRICES_L", "XYZ789_70_1"), "10");
  // The price is copied: the key with the old code stays. Its value is 10 from the supplier's
  // section, not 99 from OTHER.
  EXPECT_EQ(ini.GetString("LUM_PRICES_L", "ABC123_70_1"), "10");
  // The code must match up to the "_". ABC1234 only begins with ABC123, and replacing that part
  // would have made XYZ7894.
  EXPECT_FALSE(read.has("LUM_PRICES_L", "XYZ7894_70_1"));
  EXPECT_EQ(ini.GetString("LUM_PRICES_L", "NEW_65"), "12");
  EXPECT_FALSE(read.has("LUM_PRICES_L", "C1_70"));
  EXPECT_EQ(ini.GetString("LUM_PRICES_L", "C2_70"), "13");
  // Keys this call made are not carried on by a later line.
  EXPECT_FALSE(read.has("LUM_PRICES_L", "C3_70"));
  // A header in other letter case is another section.
  EXPECT_TRUE(CHANGEPRICECODES("lum", "0X     Y\r\n"));
  EXPECT_FALSE(read.has("lum_prices_l", "Y_1"));
}

}  // namespace
}  // namespace orv::transfer::update
