#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "catalogue/zu6/Zu6SqlImport.h"
#include "support/RecordingStatusWindow.h"
#include "tables/TablesDbTest.h"
#include "util/ZipArchive.h"

using namespace orv;
using orv::data::RecordRow;
using orv::data::RecordValue;
using orv::util::ZIPFILE;
using namespace orv::catalogue::zu6;
namespace fs = std::filesystem;
using ::testing::ElementsAre;

namespace {

const fs::path kSample = ORV_ZU6_SAMPLE;

size_t lineCount(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  size_t n = 0;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line != "\r") ++n;
  return n;
}

class Zu6SqlImport : public test::TablesDbTest {
 protected:
  void SetUp() override {
    TablesDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    createSchema();
    // Another supplier's rows, which no import of LUM may touch.
    ASSERT_TRUE(
        db_->exec("INSERT INTO zu6_lenstype (suppcode, LENSCODE, DESCR) VALUES ('ABC', 'SV15', 'other')"));
  }
  // The sample catalogue zipped, without the files named.
  std::string sampleArchive(std::initializer_list<const char*> without = {}) {
    fs::create_directories(work.path() / "src");
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(kSample)) {
      const std::string name = e.path().filename().string();
      if (std::find(without.begin(), without.end(), name) != without.end()) continue;
      fs::copy_file(e.path(), work.path() / "src" / name, fs::copy_options::overwrite_existing);
      files.push_back("src\\" + name);
    }
    fs::remove(work.path() / "sample.zip");
    EXPECT_TRUE(ZIPFILE(files, "sample.zip"));
    return "sample.zip";
  }
  bool import(const std::string& supplier, std::initializer_list<const char*> without = {}) {
    Zu6SqlImportOptions o;
    o.cArchive = sampleArchive(without);
    o.cSupplier = supplier;
    o.oStatus = &status;
    return IMP_SQL_ZU6(o);
  }
  size_t count(const std::string& table, const std::string& supplier = "LUM") {
    auto r = db_->query("SELECT COUNT(*) FROM " + table + " WHERE suppcode = '" + supplier + "'");
    if (r.empty()) return 0;
    const RecordValue& v = r[0][0];
    return static_cast<size_t>(v.isNumber() ? v.number() : std::stod(v.text()));
  }
  std::vector<std::string> column(const std::string& sql) {
    std::vector<std::string> out;
    for (const RecordRow& r : db_->query(sql)) out.push_back(r[0].text());
    return out;
  }
  test::RecordingStatusWindow status;
};

TEST_F(Zu6SqlImport, SampleCatalogueFillsEveryDeliveredTableWithTheSuppliersRows) {
  ASSERT_TRUE(import("LUM"));
  const std::pair<const char*, const char*> tables[] = {
      {"zu6_lenstype", "LENSTYPE.DAT"},       {"zu6_lensrange", "LENSRANGE.DAT"},
      {"zu6_lensprice", "LENSPRICE.DAT"},     {"zu6_lensgeo", "LENSGEO.DAT"},
      {"zu6_option", "OPTIONS.DAT"},          {"zu6_color", "OPTIONSCOLOR.DAT"},
      {"zu6_combination", "COMBINATION.DAT"}, {"zu6_information", "INFORMATION.DAT"},
      {"zu6_optprice", "OPTIONSPRICE.DAT"}};
  for (const auto& [table, file] : tables) EXPECT_EQ(count(table), lineCount(kSample / file)) << table;
  // Values come back without their fixed-width blanks.
  EXPECT_THAT(column("SELECT DESCR FROM zu6_lenstype WHERE suppcode = 'LUM' AND LENSCODE = 'SV15'"),
              ElementsAre("Lumo Single 1.5"));
  EXPECT_THAT(column("SELECT DESCR FROM zu6_lenstype WHERE suppcode = 'ABC'"), ElementsAre("other"));
  // Every header field has its row, the delivered ones with their value.
  EXPECT_EQ(count("zu6_head"), 51u);
  EXPECT_THAT(column("SELECT DESCR FROM zu6_head WHERE suppcode = 'LUM' AND NAME = 'manufacturer-code'"),
              ElementsAre("LUM"));
  // Extension rows: those delivered, then one per order option, code
  // substitution and product group.
  EXPECT_THAT(column("SELECT CODETYPE FROM zu6_extension WHERE suppcode = 'LUM' ORDER BY CODETYPE"),
              ElementsAre("CDS", "GRZ", "GRZ", "GRZ", "IGR", "OOP", "PGL", "YUZ"));
  EXPECT_THAT(status.texts, ::testing::Contains("Fill zu6_lenstype ..."));
  EXPECT_TRUE(status.closed);

  // A second import of the same catalogue leaves the same rows.
  const auto before = column(
      "SELECT CONCAT_WS('|', CODETYPE, CODE, CODETYPE2, CODE2, TEXT) FROM zu6_extension "
      "ORDER BY 1");
  ASSERT_TRUE(import("LUM"));
  EXPECT_EQ(
      column("SELECT CONCAT_WS('|', CODETYPE, CODE, CODETYPE2, CODE2, TEXT) FROM zu6_extension ORDER BY 1"),
      before);
}

TEST_F(Zu6SqlImport, SupplierCheckComparesThreeCharacters) {
  struct Case {
    const char* supplier;
    bool accepted;
    const char* stored;  // the code the rows carry (or would)
  };
  // Codes are three characters: a longer one is cut to them.
  const Case cases[] = {{"LUMX", true, "LUM"}, {"", true, ""}, {"ABC", false, "LUM"}, {"LU", false, "LUM"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.supplier);
    ASSERT_TRUE(db_->exec("DELETE FROM zu6_lenstype WHERE suppcode <> 'ABC'"));
    EXPECT_EQ(import(c.supplier), c.accepted);
    EXPECT_EQ(count("zu6_lenstype", c.stored), c.accepted ? lineCount(kSample / "LENSTYPE.DAT") : 0u);
    ASSERT_FALSE(messages->texts().empty());
    EXPECT_EQ(messages->texts().back().find("Wrong Supplier") != std::string::npos, !c.accepted);
  }
}

TEST_F(Zu6SqlImport, AMissingFileKeepsItsTable) {
  ASSERT_TRUE(
      db_->exec("INSERT INTO zu6_combination (suppcode, LENSCODE, DELIVER, OPTCODE1, OPTCODE2, OPTCODE3, "
                "COLCODE) VALUES ('LUM', 'OLD', '1', '', '', '', '')"))
      << db_->diag().message;
  ASSERT_TRUE(import("LUM", {"COMBINATION.DAT"}));
  EXPECT_THAT(column("SELECT LENSCODE FROM zu6_combination WHERE suppcode = 'LUM'"), ElementsAre("OLD"));
  EXPECT_EQ(count("zu6_lenstype"), lineCount(kSample / "LENSTYPE.DAT"));
}

// A delivery with a damaged line is refused before any table is touched.
TEST_F(Zu6SqlImport, ADamagedLineKeepsThePreviousCatalogue) {
  ASSERT_TRUE(import("LUM"));
  ASSERT_TRUE(db_->exec("UPDATE zu6_lensprice SET PRICE1 = 'kept' WHERE suppcode = 'LUM'"));
  Zu6SqlImportOptions o;
  o.cArchive = sampleArchive();
  o.cSupplier = "LUM";
  o.oStatus = &status;
  // A price with a decimal point, where prices are digits with implied decimals.
  std::string text;
  {
    std::ifstream in(kSample / "LENSPRICE.DAT", std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  text.replace(18, 7, "29.5000");
  std::ofstream(work.path() / "src" / "LENSPRICE.DAT", std::ios::binary | std::ios::trunc) << text;
  fs::remove(work.path() / "broken.zip");
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(work.path() / "src"))
    files.push_back("src\\" + e.path().filename().string());
  ASSERT_TRUE(ZIPFILE(files, "broken.zip"));
  o.cArchive = "broken.zip";
  EXPECT_FALSE(IMP_SQL_ZU6(o));
  EXPECT_THAT(column("SELECT DISTINCT PRICE1 FROM zu6_lensprice WHERE suppcode = 'LUM'"),
              ElementsAre("kept"));
  EXPECT_EQ(count("zu6_lenstype"), lineCount(kSample / "LENSTYPE.DAT"));
  ASSERT_FALSE(messages->texts().empty());
  EXPECT_EQ(messages->texts().back(),
            "Import of broken.zip not possible: LENSPRICE.DAT, line 1, field PRICE1: not a number.");
}

TEST_F(Zu6SqlImport, AFailedWriteRollsBackAndReportsIt) {
  ASSERT_TRUE(import("LUM"));
  ASSERT_TRUE(db_->exec("UPDATE zu6_lenstype SET DESCR = 'kept' WHERE suppcode = 'LUM'"));
  // The option table, written after the lens types, can no longer take a row.
  ASSERT_TRUE(db_->exec("ALTER TABLE zu6_option ADD COLUMN extra_required INT NOT NULL"));
  EXPECT_FALSE(import("LUM"));
  EXPECT_THAT(column("SELECT DISTINCT DESCR FROM zu6_lenstype WHERE suppcode = 'LUM'"), ElementsAre("kept"));
  ASSERT_FALSE(messages->texts().empty());
  EXPECT_THAT(messages->texts().back(), ::testing::HasSubstr("previous catalogue is unchanged"));
  EXPECT_FALSE(pub().oSQLConnection->inTransaction());
}

// The sample zipped with the texts of some files changed.
class Zu6SqlImportEdited : public Zu6SqlImport {
 protected:
  std::string edited(
      const std::vector<std::pair<std::string, std::function<std::string(std::string)>>>& edits) {
    sampleArchive();
    for (const auto& [file, edit] : edits) {
      std::string text;
      {
        std::ifstream in(work.path() / "src" / file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
      }
      std::ofstream(work.path() / "src" / file, std::ios::binary | std::ios::trunc) << edit(text);
    }
    fs::remove(work.path() / "edited.zip");
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(work.path() / "src"))
      files.push_back("src\\" + e.path().filename().string());
    EXPECT_TRUE(ZIPFILE(files, "edited.zip"));
    return "edited.zip";
  }
  bool importArchive(const std::string& archive) {
    Zu6SqlImportOptions o;
    o.cArchive = archive;
    o.cSupplier = "LUM";
    o.oStatus = &status;
    return IMP_SQL_ZU6(o);
  }
  std::vector<std::string> extensionRows() {
    return column(
        "SELECT CONCAT_WS('|', CODETYPE, CODE, CODETYPE2, CODE2, TEXT) FROM zu6_extension WHERE suppcode = "
        "'LUM' ORDER BY 1");
  }
};

std::string lfAlone(std::string text) {
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
  return text;
}

// A file whose lines end in LF alone gives the rows CR LF gives, the head
// file as well as any other.
TEST_F(Zu6SqlImportEdited, LinesEndingInLfAloneImportAsCrLfLinesDo) {
  ASSERT_TRUE(import("LUM"));
  const char* tables[] = {"zu6_lenstype", "zu6_lensrange", "zu6_color", "zu6_combination", "zu6_head"};
  std::vector<size_t> whole;
  for (const char* t : tables) whole.push_back(count(t));
  const auto extension = extensionRows();
  for (const char* file : {"HEAD.DAT", "LENSRANGE.DAT", "OPTIONSCOLOR.DAT", "COMBINATION.DAT"}) {
    messages->clear();
    ASSERT_TRUE(importArchive(edited({{file, lfAlone}}))) << file;
    for (size_t i = 0; i < std::size(tables); ++i) EXPECT_EQ(count(tables[i]), whole[i]) << file;
    EXPECT_EQ(extensionRows(), extension) << file;
  }
  EXPECT_EQ(count("zu6_lensrange"), 14u);
  EXPECT_EQ(count("zu6_color"), 4u);
}

// What a good catalogue cannot be is refused and named, the previous
// catalogue kept: a CR alone, a file cut inside its last record, a key given
// twice (refused on both roads), a head that names no supplier.
TEST_F(Zu6SqlImportEdited, RefusedDeliveriesNameWhatIsWrong) {
  ASSERT_TRUE(import("LUM"));
  std::string lensTypes;
  {
    std::ifstream in(kSample / "LENSTYPE.DAT", std::ios::binary);
    lensTypes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string firstType = lensTypes.substr(0, lensTypes.find("\r\n") + 2);
  const std::pair<std::string, std::function<std::string(std::string)>> cases[] = {
      {"LENSRANGE.DAT, line 1: ends in CR alone; lines end in CR LF or LF",
       [](std::string t) {
         for (size_t at = t.find("\r\n"); at != std::string::npos; at = t.find("\r\n", at))
           t.erase(at + 1, 1);
         return t;
       }},
      {"LENSRANGE.DAT, line 14: the file ends inside it, it was cut short",
       [](std::string t) { return t.substr(0, t.size() - 3); }},
      {"LENSTYPE.DAT, line 12: the same key as line 1", [&](std::string t) { return t + firstType; }},
      // The order option's extension row, delivered as well (the edit is of EXTENSION.DAT).
      {"ORDEROPTIONS.DAT, line 1: makes an extension row with the key of EXTENSION.DAT line 4",
       [](std::string t) { return t + "OOPPRIN160  0140  " + std::string(109, ' ') + "\r\n"; }},
      {"HEAD.DAT names no supplier (no manufacturer-code line)",
       [](std::string t) {
         const size_t at = t.find("manufacturer-code");
         return t.erase(at, t.find("\r\n", at) + 2 - at);
       }},
  };
  for (const auto& [what, edit] : cases) {
    messages->clear();
    std::string file = what.substr(0, what.find_first_of(", "));
    if (file == "ORDEROPTIONS.DAT") file = "EXTENSION.DAT";
    EXPECT_FALSE(importArchive(edited({{file, edit}}))) << what;
    ASSERT_EQ(messages->texts().size(), 1u) << what;
    EXPECT_EQ(messages->texts().back(), "Import of edited.zip not possible: " + what + ".");
    EXPECT_EQ(count("zu6_lenstype"), 11u) << what;
    EXPECT_EQ(count("zu6_lensrange"), 14u) << what;
  }
  // A cut archive is refused before anything is unpacked from it.
  const std::string archive = edited({});
  std::string whole;
  {
    std::ifstream in(work.path() / archive, std::ios::binary);
    whole.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::ofstream(work.path() / "cut.zip", std::ios::binary) << whole.substr(0, whole.size() / 2);
  messages->clear();
  EXPECT_FALSE(importArchive("cut.zip"));
  ASSERT_EQ(messages->texts().size(), 1u);
  EXPECT_EQ(messages->texts().back(), "Import of cut.zip not possible: the archive is damaged or missing.");
  EXPECT_EQ(count("zu6_lenstype"), 11u);
}

// Extension rows the catalogue delivers stay, also those of the code types
// the order options, code substitutions and product groups give; only the
// supplier's rows of the last import are replaced.
TEST_F(Zu6SqlImportEdited, DeliveredExtensionRowsOfDerivedCodeTypesStay) {
  ASSERT_TRUE(
      db_->exec("INSERT INTO zu6_extension (suppcode, CODETYPE, CODE, CODETYPE2, CODE2, TEXT) VALUES "
                "('LUM', 'OOP', 'OLD', '', '', 'last import')"));
  auto line = [](const char* type, const char* code, const char* type2, const char* code2, const char* text) {
    auto pad = [](std::string v, size_t n) { return v.append(n - v.size(), ' '); };
    return pad(type, 3) + pad(code, 6) + pad(type2, 3) + pad(code2, 6) + pad("", 9) + pad(text, 100) + "\r\n";
  };
  auto delivered = [&](std::string t) {
    return t + line("OOP", "PR16", "SHP", "", "") + line("CDS", "SV15", "L", "PR15", "") +
           line("GRZ", "999999", "O", "X", "Brand");
  };
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(importArchive(edited({{"EXTENSION.DAT", delivered}}))) << run;
    const auto rows = extensionRows();
    for (const char* row : {"OOP|PR16|SHP||", "CDS|SV15|L|PR15|", "GRZ|999999|O|X|Brand"})
      EXPECT_THAT(rows, ::testing::Contains(row)) << run;
    EXPECT_THAT(rows, ::testing::Not(::testing::Contains("OOP|OLD|||last import"))) << run;
    // The sample's own three, and one row per order option, code
    // substitution and product group.
    EXPECT_EQ(rows.size(), 3u + 3u + 5u) << run;
  }
}

}  // namespace
