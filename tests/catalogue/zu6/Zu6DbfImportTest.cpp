#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "catalogue/Zu6Tables.h"
#include "catalogue/zu6/Zu6DbfImport.h"
#include "catalogue/zu6/Zu6Functions.h"
#include "config/DefaultSettings.h"
#include "config/IniObject.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/DbfTestSupport.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/ProgramVariables.h"
#include "support/RecordingStatusWindow.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "util/ZipArchive.h"

namespace orv::test {

using config::VQ_Language;
using config::writeDefaultSettings;

using data::DBF_Table;
using data::RecordPtr;
using data::RecordRow;
using data::RecordRows;
using data::RecordValue;

using util::VIEWZIP;
using util::ZIPFILE;

using config::TIniFile;

namespace {

namespace fs = std::filesystem;
using catalogue::zu6::IMP_DBF_ZU6;
using catalogue::zu6::Zu6ImportOptions;
using platform::Value;

const fs::path kSample = ORV_ZU6_SAMPLE;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
constexpr const char* kList =
    "LENSTYPE;LENSRANGE;LENSPRICE;LENSGEO;OPTION;OPTPRICE;COLOR;COMBI;HEAD;INFO;EXT;TRANS";

class Zu6DbfImportTest : public DbfTest {
 protected:
  void SetUp() override {
    DbfTest::SetUp();
    settings("[PATH]\nPRODUCT=PRODUCT\\\n[PRODUCT]\nSUPPLIER=LUM;ABC\n");
    pubValues->aPubSupp = {"LUM", "ABC"};
    tables::createMissingTables(*pubValues->oLensIni, catalogue::zu6TableFields);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kList, *pubValues->oLensIni));
    // Another supplier's rows, which no import of LUM may touch.
    for (const char* alias : {"LENSTYPE", "OPTION", "HEAD"}) {
      DBF_Table& t = *tables::dbfTable(alias);
      RecordPtr r = t.Record();
      r->set("SUPPCODE", "ABC");
      ASSERT_TRUE(t.insert(r));
    }
  }
  void TearDown() override {
    tables::CLOSE_DBF_TABLE(std::string(kList) + ";PRODFRAME;PACKAGE");
    DbfTest::TearDown();
  }
  void settings(const std::string& text) {
    dir_.write("MEROVANT.INI", text);
    pubValues->oLensIni = std::make_shared<TIniFile>("MEROVANT.INI");
  }
  // The sample catalogue zipped, without the files named.
  std::string sampleArchive(std::initializer_list<const char*> without = {}) {
    return editedArchive({}, {}, without);
  }
  // The sample zipped with one file's text changed by edit (a file the
  // sample lacks is added), and without the files named.
  std::string editedArchive(const std::string& file, const std::function<std::string(std::string)>& edit,
                            std::initializer_list<const char*> without = {}) {
    fs::remove_all(dir_ / "src");
    fs::create_directories(dir_ / "src");
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(kSample)) {
      const std::string name = e.path().filename().string();
      if (std::find(without.begin(), without.end(), name) != without.end()) continue;
      fs::copy_file(e.path(), dir_ / "src" / name, fs::copy_options::overwrite_existing);
      files.push_back("src\\" + name);
    }
    if (edit) {
      const bool known = fs::exists(dir_ / "src" / file);
      dir_.write("src/" + file, edit(known ? readFile(dir_ / "src" / file) : std::string()));
      if (!known) files.push_back("src\\" + file);
    }
    fs::remove(dir_ / "sample.zip");
    EXPECT_TRUE(ZIPFILE(files, "sample.zip"));
    return "sample.zip";
  }
  std::vector<std::string> suppliers(const char* alias) {
    std::vector<std::string> out;
    DBF_Table& t = *tables::dbfTable(alias);
    for (const RecordRow& row : t.fetchArray()) out.push_back(platform::allTrim(row[0].text()));
    return out;
  }
  // The refusals in the program's English texts, after the sample was
  // imported once.
  void sampleImportedInEnglish(Zu6ImportOptions& o) {
    ASSERT_TRUE(writeDefaultSettings(dir_.path()));
    pubValues->oLang = std::make_shared<VQ_Language>();
    pubValues->oLang->setLang("en");
    o.lMsg = false;
    o.cArchive = sampleArchive();
    ASSERT_TRUE(IMP_DBF_ZU6(o).lDone);
  }
  size_t rowsOf(const char* alias, const char* supplier) {
    const auto s = suppliers(alias);
    return static_cast<size_t>(std::count(s.begin(), s.end(), supplier));
  }

  ScopedPub pubValues;
};

TEST_F(Zu6DbfImportTest, SampleCatalogueReplacesOnlyItsSuppliersRows) {
  RecordingStatusWindow status;
  Zu6ImportOptions o;
  o.cArchive = sampleArchive();
  o.oStatus = &status;
  for (int run = 0; run < 2; ++run) {
    const auto r = IMP_DBF_ZU6(o);
    ASSERT_TRUE(r.lDone) << run;
    EXPECT_EQ(r.cSupplier, "LUM");
    EXPECT_FALSE(r.cCodeSubstitution.empty());
    // A second import replaces the rows instead of adding to them.
    EXPECT_EQ(rowsOf("LENSTYPE", "LUM"), 11u) << run;
    EXPECT_EQ(rowsOf("LENSPRICE", "LUM"), 56u) << run;
    EXPECT_EQ(rowsOf("OPTION", "LUM"), 8u) << run;
    EXPECT_EQ(rowsOf("COLOR", "LUM"), 4u) << run;
    // Three from the file, and the rules' order-option, code-substitution
    // and three product-group rows.
    EXPECT_EQ(rowsOf("EXT", "LUM"), 8u) << run;
  }
  for (const char* alias : {"LENSTYPE", "OPTION", "HEAD"}) EXPECT_EQ(rowsOf(alias, "ABC"), 1u) << alias;
  EXPECT_EQ(rowsOf("HEAD", "LUM"), 51u);
  // Header entries are found by supplier and their whole position label.
  DBF_Table& head = *tables::dbfTable("HEAD");
  RecordPtr version = head.fetchRecord(std::string("LUM  1 "), 1);
  ASSERT_TRUE(version);
  EXPECT_EQ(platform::allTrim(version->get("DESCR").text()), "6.9.3");
  // The tables are shared again afterwards.
  EXPECT_TRUE(tables::dbfTableOpen("LensType"));
  EXPECT_FALSE(tables::dbfTable("LensType")->lExcl);
  EXPECT_FALSE(status.closed);
  EXPECT_FALSE(status.texts.empty());
}

TEST_F(Zu6DbfImportTest, AnOpenFramePageIsToldToReloadItsFrames) {
  platform::ScopedProgramVariables variables;
  Zu6ImportOptions o;
  o.cArchive = sampleArchive();
  pubValues->lPubFrameLoad = false;
  ASSERT_TRUE(IMP_DBF_ZU6(o).lDone);
  EXPECT_FALSE(pubValues->lPubFrameLoad);
  // Any object stands in for the frame-page button of an open order window.
  platform::programVariables().set("oB_Frame01",
                                   config::iniValue(std::make_shared<config::TIniFile>("MEROVANT.INI")));
  ASSERT_TRUE(IMP_DBF_ZU6(o).lDone);
  EXPECT_TRUE(pubValues->lPubFrameLoad);
}

TEST_F(Zu6DbfImportTest, AFileTheArchiveLacksRemovesTheSuppliersRowsOfItsTable) {
  Zu6ImportOptions o;
  o.lMsg = false;
  o.cArchive = sampleArchive();
  ASSERT_TRUE(IMP_DBF_ZU6(o).lDone);
  o.cArchive = sampleArchive({"EXTENSION.DAT", "CODESUBSTITUTION.DAT"});
  const auto r = IMP_DBF_ZU6(o);
  ASSERT_TRUE(r.lDone);
  // Only the rules' order-option and product-group rows are left.
  EXPECT_EQ(rowsOf("EXT", "LUM"), 4u);
  EXPECT_EQ(rowsOf("LENSTYPE", "LUM"), 11u);
  EXPECT_EQ(r.cCodeSubstitution, "");
}

// By name the supplier (2) and the code-substitution text (6) come back in
// the caller's variables; the message flag is the fourth argument.
TEST_F(Zu6DbfImportTest, ByNameHandsBackSupplierAndCodeSubstitution) {
  platform::FunctionRegistry r;
  catalogue::zu6::registerCatalogueZu6Functions(r);
  Value supplier("unchanged"), substitution("unchanged");
  platform::ArgList args;
  args.add(Value(sampleArchive()))
      .ref(supplier)
      .add(Value())
      .add(Value(false))
      .add(Value())
      .ref(substitution);
  auto result = r.call("IMP_DBF_ZU6", args);
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_TRUE(result.value.logical());
  EXPECT_EQ(supplier.text(), "LUM");
  EXPECT_FALSE(substitution.text().empty());
  EXPECT_TRUE(messages_->texts().empty());
}

// Another dBase implementation (python3-dbf) reads what the import wrote.
TEST_F(Zu6DbfImportTest, APeerReadsTheImportedTables) {
  Zu6ImportOptions o;
  o.lMsg = false;
  o.cArchive = sampleArchive();
  ASSERT_TRUE(IMP_DBF_ZU6(o).lDone);
  tables::CLOSE_DBF_TABLE(kList);
  dir_.write("peer.py",
             "import dbf, sys\n"
             "for name in sys.argv[1:]:\n"
             "    t = dbf.Table(name)\n"
             "    t.open(dbf.READ_ONLY)\n"
             "    lum = [r for r in t if not dbf.is_deleted(r) and r.suppcode.strip() == 'LUM']\n"
             "    print(name.split('/')[-1], len(lum), lum[0].lenscode.strip() if 'lenscode' in "
             "t.field_names else '')\n"
             "    t.close()\n");
  const std::string command =
      "/usr/bin/python3 -W ignore peer.py PRODUCT/ZU6_LENSTYPE.DBF PRODUCT/ZU6_LENSPRICE.DBF "
      "PRODUCT/ZU6_OPTION.DBF 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, pipe)) out += buf;
  const int status = ::pclose(pipe);
  if (status != 0 && out.find("No module named 'dbf'") != std::string::npos) {
    const char* require = std::getenv("ORV_REQUIRE_DB");
    if (require && *require && std::string(require) != "0") FAIL() << "python3-dbf is missing";
    GTEST_SKIP() << "python3-dbf is not installed";
  }
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(out.substr(0, out.find('\n')).rfind("ZU6_LENSTYPE.DBF 11 ", 0), 0u) << out;
  EXPECT_NE(out.find("ZU6_LENSPRICE.DBF 56 "), std::string::npos) << out;
  EXPECT_NE(out.find("ZU6_OPTION.DBF 8"), std::string::npos) << out;
}

// Edition XUH reads a range value behind the standard range fields; the
// rules turn it into extension rows.
TEST_F(Zu6DbfImportTest, XuhRangeValuesReachTheRules) {
  settings("[PATH]\nPRODUCT=PRODUCT\\\n[CONFIGURATION]\nTYPE=XUH\n");
  pubValues->aPubSupp = {"XUH"};
  fs::create_directories(dir_ / "xuh");
  std::string head = readFile(kSample / "HEAD.DAT");
  head.replace(head.find("manufacturer-code") + 30, 3, "XUH");
  dir_.write("xuh/HEAD.DAT", head);
  std::string ranges = readFile(kSample / "LENSRANGE.DAT");
  ranges.insert(ranges.find("\r\n"), "9");
  dir_.write("xuh/LENSRANGE.DAT", ranges);
  ASSERT_TRUE(ZIPFILE(std::vector<std::string>{"xuh\\HEAD.DAT", "xuh\\LENSRANGE.DAT"}, "xuh.zip"));
  Zu6ImportOptions o;
  o.lMsg = false;
  o.cArchive = "xuh.zip";
  ASSERT_TRUE(IMP_DBF_ZU6(o).lDone);
  DBF_Table& ext = *tables::dbfTable("EXT");
  const RecordRows rows = ext.fetchArray();
  ASSERT_EQ(rows.size(), 1u);
  RecordPtr row = ext.fetchRecord(ext.aRecNo[0]);
  EXPECT_EQ(platform::allTrim(row->get("CODETYPE").text()), "DPT");
  EXPECT_EQ(platform::allTrim(row->get("CODE").text()), "SV15");
  EXPECT_EQ(platform::allTrim(row->get("TEXT").text()), "9");
}

// A table that cannot take the rows stops the load half-way: every table of
// the run gets its old files back.
TEST_F(Zu6DbfImportTest, ALoadThatFailsHalfWayPutsTheOldCatalogueBack) {
  tables::CLOSE_DBF_TABLE("LENSPRICE");
  fs::remove(dir_ / "PRODUCT" / "ZU6_LENSPRICE.DBF");
  std::string error;
  ASSERT_TRUE(platform::dbf::createTable(dir_ / "PRODUCT" / "ZU6_LENSPRICE.DBF",
                                         {{"SUPPCODE", 'C', 3, 0},
                                          {"LENSCODE", 'C', 6, 0},
                                          {"DIAM", 'C', 4, 0},
                                          {"ELLIPTIC", 'C', 1, 0},
                                          {"PGSPH", 'C', 2, 0},
                                          {"PGTOR", 'C', 2, 0},
                                          {"PRICE1", 'L', 1, 0}},
                                         &error))
      << error;
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("LENSPRICE", *pubValues->oLensIni));
  Zu6ImportOptions o;
  o.cArchive = sampleArchive();
  EXPECT_FALSE(IMP_DBF_ZU6(o).lDone);
  EXPECT_EQ(messages_->texts().size(), 1u);
  // The lens types and ranges had been replaced before the prices failed.
  EXPECT_EQ(suppliers("LENSTYPE"), std::vector<std::string>{"ABC"});
  EXPECT_TRUE(suppliers("LENSRANGE").empty());
  EXPECT_TRUE(suppliers("LENSPRICE").empty());
  EXPECT_TRUE(tables::dbfTableOpen("LensType"));
  EXPECT_FALSE(tables::dbfTable("LensType")->lExcl);
  ASSERT_NE(tables::dbfTable("LensType")->fetchRecord(RecordValue("ABC"), 1), nullptr);
}

// Bad input stops before any table is changed, with a message.
TEST_F(Zu6DbfImportTest, BadArchivesLeaveTheTablesAsTheyWere) {
  dir_.write("broken.zip", "PK\x03\x04 this is not a zip archive");
  struct Case {
    const char* name;
    std::function<std::string()> archive;
    std::vector<std::string> suppliers;  // allowed suppliers
  };
  const Case cases[] = {
      {"corrupt archive", [] { return std::string("broken.zip"); }, {"LUM"}},
      {"missing archive", [] { return std::string("nothere.zip"); }, {"LUM"}},
      {"supplier not allowed", [this] { return sampleArchive(); }, {"ABC"}},
      {"no head file", [this] { return sampleArchive({"HEAD.DAT"}); }, {"LUM"}},
  };
  for (const Case& c : cases) {
    messages_->clear();
    pubValues->aPubSupp = c.suppliers;
    Zu6ImportOptions o;
    o.cArchive = c.archive();
    EXPECT_FALSE(IMP_DBF_ZU6(o).lDone) << c.name;
    EXPECT_EQ(messages_->texts().size(), 1u) << c.name;
    EXPECT_EQ(suppliers("LENSTYPE"), std::vector<std::string>{"ABC"}) << c.name;
    EXPECT_TRUE(tables::dbfTableOpen("LensType")) << c.name;
  }
}

// Line n (from 1) of a ZU6 text with the characters at pos replaced.
std::function<std::string(std::string)> patchLine(int n, size_t pos, std::string with) {
  return [=](std::string text) {
    size_t start = 0;
    for (int i = 1; i < n; ++i) start = text.find("\r\n", start) + 2;
    return text.replace(start + pos, with.size(), with);
  };
}

// A delivery with broken content is refused with the file, line and field
// named, before the previous catalogue of the supplier is touched.
TEST_F(Zu6DbfImportTest, BrokenDeliveriesLeaveThePreviousCatalogueIntact) {
  Zu6ImportOptions o;
  sampleImportedInEnglish(o);
  if (HasFatalFailure()) return;
  ASSERT_EQ(rowsOf("LENSTYPE", "LUM"), 11u);

  auto cutLine = [](int n) {
    return [n](std::string text) {
      size_t start = 0;
      for (int i = 1; i < n; ++i) start = text.find("\r\n", start) + 2;
      return text.erase(start + 20, text.find("\r\n", start) - start - 20);
    };
  };
  struct Case {
    const char* name;
    std::function<std::string()> archive;
    std::string message;  // empty: the import goes through
  };
  const Case cases[] = {
      {"bad number", [&] { return editedArchive("LENSPRICE.DAT", patchLine(3, 18, "29,5000")); },
       "LENSPRICE.DAT: line 3, field PRICE1: not a number. The catalogue was not imported!"},
      {"bad date", [&] { return editedArchive("LENSTYPE.DAT", patchLine(2, 46, "20261332")); },
       "LENSTYPE.DAT: line 2, field DELFROM: not a valid date. The catalogue was not imported!"},
      {"date of letters", [&] { return editedArchive("LENSTYPE.DAT", patchLine(1, 46, "2026-1-1")); },
       "LENSTYPE.DAT: line 1, field DELFROM: not a valid date. The catalogue was not imported!"},
      {"short line", [&] { return editedArchive("LENSRANGE.DAT", cutLine(4)); },
       "LENSRANGE.DAT: line 4 is too short. The catalogue was not imported!"},
      {"no head file", [&] { return sampleArchive({"HEAD.DAT"}); },
       "HEAD.DAT: the file is missing. The catalogue was not imported!"},
      {"cut-off zip",
       [&] {
         const std::string whole = readFile(dir_ / sampleArchive());
         dir_.write("cut.zip", whole.substr(0, whole.size() / 2));
         return std::string("cut.zip");
       },
       "cut.zip: the archive is damaged and was not imported"},
      {"extra file is passed over",
       [&] { return editedArchive("README.TXT", [](std::string) { return "x"; }); }, ""},
  };
  for (const Case& c : cases) {
    messages_->clear();
    o.cArchive = c.archive();
    EXPECT_EQ(IMP_DBF_ZU6(o).lDone, c.message.empty()) << c.name;
    if (c.message.empty()) {
      EXPECT_TRUE(messages_->texts().empty()) << c.name;
    } else {
      ASSERT_EQ(messages_->texts().size(), 1u) << c.name;
      EXPECT_EQ(messages_->texts().front(), c.message) << c.name;
    }
    EXPECT_EQ(rowsOf("LENSTYPE", "LUM"), 11u) << c.name;
    EXPECT_EQ(rowsOf("LENSPRICE", "LUM"), 56u) << c.name;
    EXPECT_EQ(rowsOf("LENSTYPE", "ABC"), 1u) << c.name;
    EXPECT_TRUE(tables::dbfTableOpen("LensType")) << c.name;
  }
}

// Outside the program no language table is loaded: the refusal still names
// what failed.
TEST_F(Zu6DbfImportTest, RefusalsWithoutLanguageTableSayWhatFailed) {
  ASSERT_FALSE(pubValues->oLang);
  Zu6ImportOptions o;
  o.lMsg = false;
  const std::pair<std::function<std::string()>, std::string> cases[] = {
      {[&] { return editedArchive("LENSPRICE.DAT", patchLine(3, 18, "29.5000")); },
       "LENSPRICE.DAT: line 3, field PRICE1: not a number. The catalogue was not imported!"},
      {[&] { return sampleArchive({"HEAD.DAT"}); },
       "HEAD.DAT: the file is missing. The catalogue was not imported!"},
  };
  for (const auto& [archive, message] : cases) {
    messages_->clear();
    o.cArchive = archive();
    EXPECT_FALSE(IMP_DBF_ZU6(o).lDone) << message;
    ASSERT_EQ(messages_->texts().size(), 1u) << message;
    EXPECT_EQ(messages_->texts().front(), message);
  }
}

// The import must hold its tables alone: when one is in use elsewhere it
// stops and gives the tables back shared.
TEST_F(Zu6DbfImportTest, ATableInUseElsewhereStopsTheImport) {
  Zu6ImportOptions o;
  o.cArchive = sampleArchive();
  {
    DbfHolder other((dir_ / "PRODUCT" / "ZU6_OPTION.DBF").string(), false);
    ASSERT_TRUE(other.ok());
    messages_->clear();
    EXPECT_FALSE(IMP_DBF_ZU6(o).lDone);
  }
  EXPECT_EQ(rowsOf("LENSTYPE", "LUM"), 0u);
  EXPECT_TRUE(tables::dbfTableOpen("Option"));
  EXPECT_FALSE(tables::dbfTable("Option")->lExcl);
  EXPECT_FALSE(messages_->texts().empty());
}

// Only this run's raw files go into the supplier's zip.
TEST_F(Zu6DbfImportTest, PriceListZipHoldsOnlyThisImportsFiles) {
  settings("[PATH]\nPRODUCT=PRODUCT\\\n[CONFIGURATION]\nPRICELIST=YES\n");
  dir_.write("PRICE.INI", "[PRICELIST]\nTYPE=OWN\n");
  pubValues->oPriceIni = std::make_shared<TIniFile>("PRICE.INI");
  pubValues->aPubSupp = {"LUM", "JUX"};
  dir_.write("PRICELIST/OLDSUPPLIER.dat", "left by an earlier import");
  // LUM is not among the suppliers whose raw files are zipped.
  Zu6ImportOptions o;
  o.lMsg = false;
  o.cArchive = sampleArchive();
  ASSERT_TRUE(IMP_DBF_ZU6(o).lDone);
  EXPECT_TRUE(fs::exists(dir_ / "PRICELIST" / "LENSTYPE.DAT"));
  EXPECT_FALSE(fs::exists(dir_ / "PRICELIST" / "LUM_ZU6.zip"));

  // The same catalogue as supplier JUX is zipped, without the stranger.
  fs::create_directories(dir_ / "jux");
  std::string head = dir_.read("IMPORT/HEAD.DAT");
  const auto at = head.find("manufacturer-code");
  head.replace(at + 30, 3, "JUX");
  dir_.write("jux/HEAD.DAT", head);
  std::vector<std::string> files = {"jux\\HEAD.DAT"};
  for (const char* f : {"LENSTYPE.DAT", "OPTIONS.DAT"}) {
    fs::copy_file(kSample / f, dir_ / "jux" / f);
    files.push_back(std::string("jux\\") + f);
  }
  ASSERT_TRUE(ZIPFILE(files, "jux.zip"));
  o.cArchive = "jux.zip";
  ASSERT_TRUE(IMP_DBF_ZU6(o).lDone);
  std::vector<std::string> zipped = VIEWZIP((dir_ / "PRICELIST" / "JUX_ZU6.zip").string());
  std::sort(zipped.begin(), zipped.end());
  EXPECT_EQ(zipped, (std::vector<std::string>{"HEAD.DAT", "LENSTYPE.DAT", "OPTIONS.DAT"}));
}

std::string lfAlone(std::string text) { return platform::strTran(text, "\r\n", "\n"); }

// The sample's text of a file without the lines that begin with prefix.
std::function<std::string(std::string)> withoutLine(std::string prefix) {
  return [prefix](std::string text) {
    const size_t at = text.find(prefix);
    return at == std::string::npos ? text : text.erase(at, text.find("\r\n", at) + 2 - at);
  };
}

// A file whose lines end in LF alone gives the records CR LF gives, the
// head file as well as any other.
TEST_F(Zu6DbfImportTest, LinesEndingInLfAloneImportAsCrLfLinesDo) {
  Zu6ImportOptions o;
  o.lMsg = false;
  o.cArchive = sampleArchive();
  ASSERT_TRUE(IMP_DBF_ZU6(o).lDone);
  const std::vector<const char*> aliases = {"LENSTYPE", "LENSRANGE", "COLOR", "COMBI", "HEAD", "EXT"};
  std::vector<size_t> whole;
  for (const char* alias : aliases) whole.push_back(rowsOf(alias, "LUM"));
  for (const char* file : {"HEAD.DAT", "LENSRANGE.DAT", "OPTIONSCOLOR.DAT", "COMBINATION.DAT"}) {
    messages_->clear();
    o.cArchive = editedArchive(file, lfAlone);
    ASSERT_TRUE(IMP_DBF_ZU6(o).lDone) << file;
    EXPECT_TRUE(messages_->texts().empty()) << file;
    for (size_t i = 0; i < aliases.size(); ++i) EXPECT_EQ(rowsOf(aliases[i], "LUM"), whole[i]) << file;
  }
  EXPECT_EQ(rowsOf("LENSRANGE", "LUM"), 14u);
  EXPECT_EQ(rowsOf("COLOR", "LUM"), 4u);
}

// What a good catalogue cannot be is refused and named: a CR alone at a
// line end, a file cut inside its last record, a key given twice (both
// roads refuse it), a head that names no supplier.
TEST_F(Zu6DbfImportTest, RefusedDeliveriesNameWhatIsWrong) {
  Zu6ImportOptions o;
  sampleImportedInEnglish(o);
  if (HasFatalFailure()) return;
  const std::string lensTypes = readFile(kSample / "LENSTYPE.DAT");
  const std::pair<std::function<std::string()>, std::string> cases[] = {
      {[&] {
         return editedArchive("LENSRANGE.DAT",
                              [](std::string t) { return platform::strTran(t, "\r\n", "\r"); });
       },
       "LENSRANGE.DAT: line 1 ends in CR alone; lines end in CR LF or LF. The catalogue was not imported!"},
      {[&] {
         return editedArchive("LENSRANGE.DAT", [](std::string t) { return t.substr(0, t.size() - 3); });
       },
       "LENSRANGE.DAT: the file ends inside line 14: it was cut short. The catalogue was not imported!"},
      {[&] {
         return editedArchive("LENSTYPE.DAT", [&](std::string t) {
           return t + lensTypes.substr(0, lensTypes.find("\r\n") + 2);
         });
       },
       "LENSTYPE.DAT: line 12 has the same key as line 1. The catalogue was not imported!"},
      // The order option's extension row, delivered as well.
      {[&] {
         return editedArchive("EXTENSION.DAT", [](std::string t) {
           return t + "OOPPRIN160  0140  " + std::string(109, ' ') + "\r\n";
         });
       },
       "ORDEROPTIONS.DAT: line 1 makes an extension row with the key of EXTENSION.DAT line 4. The catalogue "
       "was not imported!"},
      {[&] { return editedArchive("HEAD.DAT", withoutLine("manufacturer-code")); },
       "HEAD.DAT: names no supplier (no manufacturer-code line). The catalogue was not imported!"},
  };
  for (const auto& [archive, message] : cases) {
    messages_->clear();
    o.cArchive = archive();
    EXPECT_FALSE(IMP_DBF_ZU6(o).lDone) << message;
    ASSERT_EQ(messages_->texts().size(), 1u) << message;
    EXPECT_EQ(messages_->texts().front(), message);
    EXPECT_EQ(rowsOf("LENSTYPE", "LUM"), 11u) << message;
    EXPECT_EQ(rowsOf("LENSRANGE", "LUM"), 14u) << message;
    EXPECT_TRUE(tables::dbfTableOpen("LensType")) << message;
  }
}

}  // namespace
}  // namespace orv::test
