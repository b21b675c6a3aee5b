#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "catalogue/zu6/Zu6ExportFiles.h"
#include "catalogue/zu6/Zu6Functions.h"
#include "catalogue/zu6/Zu6ProductListExport.h"
#include "catalogue/zu6/Zu6SqlImport.h"
#include "platform/Clock.h"
#include "platform/FileChoice.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/CallByName.h"
#include "support/Golden.h"
#include "support/RecordingStatusWindow.h"
#include "tables/TablesDbTest.h"
#include "util/ZipArchive.h"

using namespace orv;
using orv::data::RecordDate;
using orv::data::RecordRow;
using orv::data::RecordValue;
using namespace orv::catalogue;
using namespace orv::catalogue::zu6;
namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

TEST(Zu6Cell, WritesEachValueByItsType) {
  struct Case {
    RecordValue value;
    Zu6Field field;
    bool memo;
    const char* expected;
  };
  const Case cases[] = {
      {"AB", {"X", 'C', 6, ""}, false, "AB    "},
      {"ABCDEFGH", {"X", 'C', 6, ""}, false, "ABCDEF"},
      {RecordValue(), {"X", 'C', 3, ""}, false, "   "},
      {RecordValue(), {"X", 'C', 3, ""}, true, "   "},
      {1.5, {"X", 'N', 5, "", 2}, false, " 1.50"},
      {29.5, {"X", 'C', 7, ""}, false, "     30"},
      {123456.0, {"X", 'N', 3, ""}, false, "***"},
      {RecordDate::make(2026, 3, 5), {"X", 'D', 8, ""}, false, "20260305"},
      {RecordDate{}, {"X", 'D', 8, ""}, false, "        "},
      {"a#CRLF#b\r\nc  ", {"X", 'M', 10, ""}, true, "a-CRLF-b#CRLF#c~"},
      {"", {"X", 'M', 10, ""}, true, "~"},
      // Without the memo rule a memo is text of its width.
      {"a\r\nb", {"X", 'M', 6, ""}, false, "a\r\nb  "},
  };
  for (const Case& c : cases) EXPECT_EQ(zu6Cell(c.value, c.field, c.memo), c.expected) << c.expected;
}

TEST(Zu6ExportName, ProposedFromSupplierNameLanguageCountryAndDate) {
  ScopedPub values;
  test::TempDir dir;
  test::ScopedCwd cwd(dir.path());
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  platform::ScopedClock clock{platform::Date::fromYmd(2026, 12, 17), 10, 0};
  Zu6ExportOptions o;
  EXPECT_EQ(zu6ExportFileName(o), "VQR--EN-DE-1.EXT");
  o.cScope = "FRAME";
  EXPECT_EQ(zu6ExportFileName(o), "VQR--EN-DE-FRAME-1.EXT");
  pub().oLensIni->SetString("EXPORTSF6", "DATE", "YES");
  pub().oLensIni->SetString("EXPORTSF6", "COUNTRY", "CH");
  o.cScope = "ALL";
  o.cName = "A";
  o.cSupplier = "LUM";
  EXPECT_EQ(zu6ExportFileName(o), "LUM-A-EN-CH-20261217-1.EXT");
}

class Zu6Export : public test::TablesDbTest {
 protected:
  void SetUp() override {
    TablesDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    createSchema();
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oLensIni->SetString("PRODUCT", "SUPPLIER", "LUM");
    platform::installFileChooser([this](const platform::FileChoiceRequest& r) -> std::optional<std::string> {
      requests.push_back(r);
      if (chosen.empty()) return std::nullopt;
      return chosen;
    });
  }
  void TearDown() override {
    platform::installFileChooser(nullptr);
    TablesDbTest::TearDown();
  }
  void exec(const std::string& sql) { ASSERT_TRUE(db_->exec(sql)) << sql << ": " << db_->diag().message; }
  // Every entry of an archive by name, its bytes as stored.
  std::map<std::string, std::string> entries(const std::string& archive) {
    fs::remove_all(work.path() / "unpacked");
    fs::create_directories(work.path() / "unpacked");
    util::UNZIPFILE(archive, "unpacked\\");
    std::map<std::string, std::string> out;
    for (const std::string& name : util::VIEWZIP(archive)) {
      std::ifstream in(work.path() / "unpacked" / name, std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      out[name] = s.str();
    }
    return out;
  }
  std::vector<std::string> rows(const std::string& sql) {
    std::vector<std::string> out;
    for (const RecordRow& r : db_->query(sql)) {
      std::string s;
      for (const RecordValue& v : r) s += (v.isNil() ? std::string("-") : v.text()) + "|";
      out.push_back(s);
    }
    return out;
  }
  bool importArchive(const std::string& archive) {
    Zu6SqlImportOptions o;
    o.cArchive = archive;
    o.cSupplier = "LUM";
    o.oStatus = &status;
    return IMP_SQL_ZU6(o);
  }

  std::string chosen;
  std::vector<platform::FileChoiceRequest> requests;
  test::RecordingStatusWindow status;
};

TEST_F(Zu6Export, ACancelledDialogWritesNothing) {
  Zu6ExportOptions o;
  o.cName = "N";
  EXPECT_FALSE(EXPORTSF6_MIN(o));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].title, "Export productlist");
  EXPECT_EQ(requests[0].fileName, "LUM-N-EN-DE-1.EXT");
  EXPECT_TRUE(messages->texts().empty());
  EXPECT_EQ(pub().oUserIni->GetString("EXPORTSF6", "PATH", "unset"), "unset");
  EXPECT_FALSE(fs::exists(work.path() / "Head.dat"));
}

TEST_F(Zu6Export, ByNameTheArgumentsKeepTheirPlaces) {
  platform::FunctionRegistry r;
  registerCatalogueZu6Functions(r);
  using platform::Value;
  test::runNamedCalls(r, {{"EXPORTSF6_MIN", {Value(), "", "ABC", "N", Value(), false, "ALL"}, ".F."}});
  EXPECT_EQ(requests.back().fileName, "ABC-N-EN-DE-1.EXT");
  chosen = "out.EXT";
  test::runNamedCalls(r, {{"EXPORTSF6_MIN",
                           {Value(), "L9", Value(), "", true, true, "FRAME"},
                           "{Head.dat}",
                           [](const Value&, const std::vector<Value>&) {
                             std::string names;
                             for (const std::string& n : util::VIEWZIP("out.EXT")) names += n;
                             return "{" + names + "}";
                           }}});
  EXPECT_EQ(requests.back().fileName, "LUM--EN-DE-FRAME-1.EXT");
}

// The sample imported and its sales tables derived; their export re-imported
// gives the same sales rows, and its own export the same files.
TEST_F(Zu6Export, SampleCatalogueRoundTrips) {
  pub().oLensIni->SetString("PRODUCT", "FILLSALES", "YES");
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(fs::path(ORV_ZU6_SAMPLE))) files.push_back(e.path().string());
  ASSERT_TRUE(util::ZIPFILE(files, "sample.zip"));
  ASSERT_TRUE(importArchive("sample.zip"));

  const char* const tables[] = {
      "SELECT * FROM sales_lenstype ORDER BY SuppCode, LensCode",
      "SELECT * FROM sales_option ORDER BY SuppCode, OptCode",
      "SELECT * FROM sales_combination ORDER BY 1, 2, 3, 4, 5, 6",
      // The export gives every range the stock of its lens type.
      "SELECT SuppCode, LensCode, Diam1, CribType, PowerFr, PowerTo, CylFr, CylTo, MinDiam FROM "
      "sales_lensrange ORDER BY 1, 2, 3, 5, 6, 7, 8",
  };
  std::vector<std::vector<std::string>> first;
  for (const char* t : tables) first.push_back(rows(t));

  fs::create_directories(work.path() / "OUT");
  chosen = "OUT\\first.EXT";
  ASSERT_TRUE(EXPORTSF6_MIN({}));
  EXPECT_EQ(pub().oUserIni->GetString("EXPORTSF6", "PATH"), "OUT\\");
  EXPECT_THAT(messages->texts().back(), "Export complete");
  const auto exported = entries("OUT\\first.EXT");
  EXPECT_EQ(exported.size(), 15u);
  EXPECT_EQ(exported.at("Head.dat"),
            "version                       6.9.3 Ext\r\nmanufacturer-code             LUM");
  // One line per sales lens type; the work files are gone.
  EXPECT_EQ(std::count(exported.at("LensType.dat").begin(), exported.at("LensType.dat").end(), '\n'),
            static_cast<long>(first[0].size()));
  EXPECT_FALSE(fs::exists(work.path() / "LensType.dat"));

  ASSERT_TRUE(importArchive("OUT\\first.EXT"));
  for (size_t i = 0; i < std::size(tables); ++i) EXPECT_EQ(rows(tables[i]), first[i]) << tables[i];
  chosen = "OUT\\second.EXT";
  ASSERT_TRUE(EXPORTSF6_MIN({}));
  EXPECT_EQ(entries("OUT\\second.EXT"), exported);
}

// A lens type of form "RO" exports each range round and elliptic; both
// rows import again.
TEST_F(Zu6Export, ARangeExportedRoundAndEllipticImportsAgain) {
  pub().oLensIni->SetString("PRODUCT", "FILLSALES", "YES");
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(fs::path(ORV_ZU6_SAMPLE))) files.push_back(e.path().string());
  ASSERT_TRUE(util::ZIPFILE(files, "sample.zip"));
  ASSERT_TRUE(importArchive("sample.zip"));
  exec("UPDATE sales_lenstype SET Form = 'RO' WHERE LensCode = 'SV15'");
  chosen = "round-elliptic.EXT";
  ASSERT_TRUE(EXPORTSF6_MIN({}));
  ASSERT_TRUE(importArchive("round-elliptic.EXT"));
  EXPECT_EQ(rows("SELECT DIAM, ELLIPTIC FROM zu6_lensrange WHERE LENSCODE = 'SV15' ORDER BY 1, 2"),
            (std::vector<std::string>{"65||", "65|E|", "70||", "70|E|"}));
}

TEST_F(Zu6Export, ScopeAndFrameArgumentChooseTheArchiveEntries) {
  pub().oLensIni->SetString("PRODUCT", "FRAMETABLE", "NEW");
  pub().oLensIni->SetString("EXPORTSF6", "FRAMEPICPATH", "PICS\\");
  exec(
      "INSERT INTO sales_productlist (ProdNumb, ListNumb, RecType, SuppCode, CompCode, FrameNumb) VALUES "
      "(1, 'L1', 'F', 'LUM', '', '4711'), (2, 'L1', 'F', 'LUM', '', '../evil'), (3, 'L2', 'F', 'LUM', '', "
      "'x')");
  exec(
      "INSERT INTO sales_frame (SuppCode, FrameNo, Active, DBL) VALUES ('LUM', '4711', '1', 18.5), "
      "('LUM', '../evil', '1', 20)");
  fs::create_directories(work.path() / "PICS");
  work.write("PICS/4711.jpg", "abc");
  work.write("evil.jpg", "no");

  struct Case {
    const char* scope;
    bool frames;
    const char* list;
    std::vector<std::string> extra;  // entries beside the lens files, or the only ones
  };
  const std::vector<std::string> frameFiles{"Frame.Dat", "Package.Dat"};
  const Case cases[] = {{"ALL", true, "L1", frameFiles},   {"LENS", true, "L1", {}},
                        {"FRAME", true, "L1", frameFiles}, {"FRAME", false, "L1", {}},
                        {"ALL", true, "L2", {}},           {"ALL", true, "", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scope) + " " + c.list + (c.frames ? " frames" : ""));
    chosen = "out.EXT";
    Zu6ExportOptions o;
    o.cListNumb = c.list;
    o.lProduct = true;
    o.lFrame = c.frames;
    o.cScope = c.scope;
    ASSERT_TRUE(EXPORTSF6_MIN(o));
    std::vector<std::string> names = util::VIEWZIP("out.EXT");
    const size_t lensFiles = std::string(c.scope) == "FRAME" ? 1 : 15;
    ASSERT_EQ(names.size(), lensFiles + c.extra.size());
    EXPECT_TRUE(std::equal(c.extra.begin(), c.extra.end(), names.begin() + static_cast<long>(lensFiles),
                           [](const std::string& a, const std::string& b) { return data::iequals(a, b); }));
    if (!c.extra.empty()) {
      const std::string frame = entries("out.EXT").at(names[lensFiles]);
      // The picture of 4711 as Base64; the other frame number is no file name.
      EXPECT_THAT(frame, ::testing::HasSubstr("YWJj~"));
      EXPECT_THAT(frame, ::testing::Not(::testing::HasSubstr("bm8=")));
      EXPECT_EQ(std::count(frame.begin(), frame.end(), '\n'), 2);
    }
  }
}

TEST_F(Zu6Export, CombinationsReadPageByPage) {
  pub().oLensIni->SetString("EXPORTSF6", "COMBINEW", "YES");
  exec("SET SESSION max_recursive_iterations = 30000");
  exec(
      "INSERT INTO sales_combination (SuppCode, LensCode, Deliver, OptCode1, OptCode2, OptCode3) "
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 24999) "
      "SELECT 'LUM', LPAD(i DIV 100, 6, '0'), '0', LPAD(i MOD 100, 6, '0'), '', '' FROM n");
  chosen = "out.EXT";
  ASSERT_TRUE(EXPORTSF6_MIN({}));
  const std::string combis = entries("out.EXT").at("Combination.dat");
  std::istringstream in(combis);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 25000u);
  // In the statement's order, each row once, every one with the any-colour code.
  EXPECT_EQ(lines.front(), "0000000000000            ***\r");
  EXPECT_EQ(lines.back(), "0002490000099            ***\r");
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
  EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end());
}

// Golden cases: input.txt holds the sales rows (one statement per line) and
// "-- ini SECTION KEY VALUE", "-- table SECTION KEY VALUE" and
// "-- list NUMBER" lines; expected.txt every archive entry with "|" at the
// end of each line.
class Zu6ExportGolden : public Zu6Export, public ::testing::WithParamInterface<test::GoldenCase> {};

TEST_P(Zu6ExportGolden, Matches) {
  const test::GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
  Zu6ExportOptions o;
  std::istringstream in(c.readInput());
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string dash, kind, section, key, value;
    if (line.rfind("-- ", 0) == 0) {
      words >> dash >> kind >> section >> key >> value;
      if (kind == "ini") pub().oLensIni->SetString(section, key, value);
      if (kind == "table") pub().oTableIni->SetString(section, key, value);
      if (kind == "list") {
        o.cListNumb = section;
        o.lProduct = true;
      }
    } else if (!line.empty()) {
      exec(line);
    }
  }
  chosen = "out.EXT";
  ASSERT_TRUE(EXPORTSF6_MIN(o));
  std::string shown;
  for (const std::string& name : util::VIEWZIP("out.EXT")) {
    std::string bytes = entries("out.EXT").at(name);
    data::replaceAll(bytes, "\r\n", "|\n");
    shown += "== " + name + "\n" + bytes + (bytes.empty() || bytes.back() == '\n' ? "" : "\n");
  }
  EXPECT_TRUE(test::matchesGolden(shown, c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, Zu6ExportGolden,
                         ::testing::ValuesIn(test::goldenCases("catalogue/zu6", "export")),
                         test::goldenCaseName);

}  // namespace
