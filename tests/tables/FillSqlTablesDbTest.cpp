/*
 * Tests how delivered data files get into SQL tables, first the statement and value helpers alone,
 * then whole runs of FILLSQLTABLES against a live database. A delivery is an archive with
 * content.imp, which pairs tables with files. In the default mode the server loads each file
 * itself through one bulk statement; with TYPE=ROWS the program converts and inserts the rows.
 * Both ways end with the files put into the month's archive, and the tests compare the rows, the
 * shown texts and what remains on disk.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TablesDbTest.h"
#include "platform/Clock.h"
#include "tables/SqlBulkFill.h"
#include "util/ZipArchive.h"

using namespace orv;
using orv::data::RecordDate;
using orv::data::RecordRow;
using orv::data::RecordValue;
using orv::data::trim;
using orv::util::VIEWZIP;
using orv::util::ZIPFILE;
using namespace orv::tables;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// A quote in a path is doubled, so imp'ort becomes imp''ort and cannot end the literal early. The
// error file is used in the MSSQL form alone.
TEST(BulkStatement, PathsAndSeparatorAreLiteralsAndTheLineEndIsHex) {
  EXPECT_EQ(bulkStatement("MYSQL", "lens_price", "C:\\imp'ort\\p.txt", "~", "C:\\imp'ort\\lens_price.err"),
            "LOAD DATA INFILE 'C:\\imp''ort\\p.txt' INTO TABLE `lens_price` FIELDS TERMINATED BY '~' LINES "
            "TERMINATED BY 0x0D0A");
  // A closing bracket in the table name is doubled like a quote in a path, and a separator that is
  // itself a quote becomes four quotes: two around, two for the one inside.
  EXPECT_EQ(bulkStatement("MSSQL", "lens]price", "C:\\imp'ort\\p.txt", "'", "C:\\e.err"),
            "BULK INSERT [lens]]price] FROM 'C:\\imp''ort\\p.txt' WITH ( FIELDTERMINATOR = '''', ERRORFILE = "
            "'C:\\e.err' )");
  // Oracle and Access have no such loader: the statement is built, and the
  // server refuses it.
  EXPECT_EQ(bulkStatement("ACCESS", "t", "p", "~", "e").substr(0, 17), "LOAD DATA INFILE ");
}

TEST(RowModeValue, ConvertsByTheColumnType) {
  struct Case {
    const char* field;
    const char* type;
    const char* server;
    RecordValue expected;
  };
  // Type names are matched without case. An empty number becomes 0 and an empty date an empty
  // RecordDate, but for ACCESS dates are text with the day first, 2026-03-05 giving 05-03-2026,
  // and a blank one is nil. Text keeps its blanks.
  const Case cases[] = {
      {"12.50", "decimal", "MYSQL", 12.5},
      {"", "INT", "MYSQL", 0.0},
      {"7", "number", "ORA", 7.0},
      {"2026-03-05", "date", "MYSQL", RecordDate::make(2026, 3, 5)},
      {"", "datetime", "MYSQL", RecordDate{}},
      {"2026-03-05", "DATETIME", "ACCESS", "05-03-2026"},
      {"  ", "datetime", "ACCESS", RecordValue()},
      {" x ", "varchar", "MYSQL", " x "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rowModeValue(c.field, c.type, c.server), c.expected)
        << c.field << " " << c.type << " " << c.server;
}

namespace {

class FillSqlTables : public test::TablesDbTest {
 protected:
  void SetUp() override {
    TablesDbTest::SetUp();
    // A skip or fatal failure in the base SetUp returns from that function alone, so without this
    // check the lines below would run with no usable database.
    if (IsSkipped() || HasFatalFailure()) return;
    // A quote in the folder name: the path reaches the server as a literal.
    std::filesystem::create_directories(work.path() / "IMP'ORT");
    pub().oLensIni->SetString("PATH", "IMPORT", "IMP'ORT\\");
    ASSERT_TRUE(db_->exec(
        "CREATE TABLE lens_price (Code VARCHAR(10), Price DECIMAL(8,2), Valid DATE, Note VARCHAR(20))"));
  }
  std::string delivery(const std::vector<std::pair<std::string, std::string>>& files) {
    std::filesystem::create_directories(work.path() / "DELIVERY");
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) {
      work.write("DELIVERY/" + name, bytes);
      names.push_back("DELIVERY\\" + name);
    }
    // Unlike the loose files, which stay in DELIVERY, the archive is what the run unpacks.
    EXPECT_TRUE(ZIPFILE(names, "DELIVERY\\data.zip"));
    return "DELIVERY\\data.zip";
  }
  std::vector<std::string> priceRows() {
    std::vector<std::string> out;
    for (const RecordRow& r : db_->query("SELECT Code, Price, Valid, Note FROM lens_price ORDER BY Code")) {
      std::string s;
      // Each field ends in a bar and NULL is spelled out, so an empty text and a missing value
      // differ: 'C3|1|20260201||' has an empty Note.
      for (const RecordValue& v : r) s += (v.isNil() ? std::string("NULL") : trim(valueText(v))) + "|";
      out.push_back(s);
    }
    return out;
  }
  std::filesystem::path inFolder(std::string_view name) const { return work.path() / "IMP'ORT" / name; }
  // Fixes the month in the archive's name, Archive202612.zip.
  platform::ScopedClock clock{platform::Date::fromYmd(2026, 12, 17), 10, 0};
};

// Two lines load lens_price, the second with an empty field before the file name. Two more must be
// passed over, and the last names a table the server does not have.
const std::vector<std::pair<std::string, std::string>> kDelivery = {
    {"content.imp",
     "lens_price;prices.txt\r\n"
     "lens_price;;more.txt\r\n"
     "lens_price;../prices.txt\r\n"
     "lens-price;prices.txt\r\n"
     "no_such_table;none.txt\r\n"},
    {"prices.txt", "A1~12.50~2026-03-05~hello\r\nB2~3~2026-01-01~x;y\r\n"},
    {"more.txt", "C3~1~2026-02-01~\r\n"},
    {"none.txt", "D4~1~2026-02-01~\r\n"},
};

}  // namespace

TEST_F(FillSqlTables, BulkLoadsEveryListedFileThroughTheServer) {
  std::vector<std::string> shown;
  ASSERT_TRUE(FILLSQLTABLES(delivery(kDelivery), [&](const std::string& s) { shown.push_back(s); }));
  // The semicolon in 'x;y' survives because data fields are split at the tilde, unlike the lines
  // of content.imp.
  EXPECT_THAT(priceRows(), ElementsAre("A1|12.5|20260305|hello|", "B2|3|20260101|x;y|", "C3|1|20260201||"));

  // The server opens the file itself, so the statement carries the absolute path.
  const std::string folder = std::filesystem::absolute(work.path() / "IMP'ORT").lexically_normal().string();
  std::string quoted = folder;
  // Each quote is doubled in place. The search resumes two characters on, behind both quotes, or
  // it would find the pushed one again and not end.
  for (size_t at = quoted.find('\''); at != std::string::npos; at = quoted.find('\'', at + 2))
    quoted.insert(at, "'");
  auto load = [&](const std::string& file, const std::string& table) {
    return "LOAD DATA INFILE '" + quoted + "/" + file + "' INTO TABLE `" + table +
           "` FIELDS TERMINATED BY '~' LINES TERMINATED BY 0x0D0A\r\n";
  };
  // Statements appear in the order of the list, the refused one included; the two skipped lines
  // sent nothing.
  EXPECT_EQ(
      work.read("IMP'ORT/TabImport.prot"),
      load("prices.txt", "lens_price") + load("more.txt", "lens_price") + load("none.txt", "no_such_table"));
  // A load the server refuses is reported, and the run goes on to the end.
  EXPECT_THAT(shown, ::testing::Contains(::testing::StartsWith("Fill table failed: no_such_table: ")));
  EXPECT_EQ(shown.back(), "Archive files");

  // Lines naming a file outside the folder or a table that is no plain name
  // are passed over.
  EXPECT_THAT(shown, ::testing::Contains("content.imp line 3 skipped: 'lens_price;../prices.txt'"));
  EXPECT_THAT(shown, ::testing::Contains("content.imp line 4 skipped: 'lens-price;prices.txt'"));

  for (const char* gone : {"content.imp", "prices.txt", "more.txt", "none.txt", "lens_price.sav"})
    EXPECT_FALSE(std::filesystem::exists(inFolder(gone))) << gone;
  EXPECT_FALSE(std::filesystem::exists(work.path() / "DELIVERY" / "data.zip"));
  // Saved files are named after the table, not the data file, so both loads into lens_price end up
  // under a single entry, and the refused table's file is archived too.
  EXPECT_THAT(VIEWZIP("IMP'ORT\\Archive202612.zip"),
              UnorderedElementsAre("lens_price.sav", "no_such_table.sav", "content.imp"));
}

TEST_F(FillSqlTables, RowModeInsertsThroughTheTableObject) {
  pub().oLensIni->SetString("IMPORT", "TYPE", "ROWS");
  // The separator applies to the data files; content.imp is still split at semicolons.
  pub().oLensIni->SetString("IMPORT", "SEPARATOR", "|");
  ASSERT_TRUE(
      FILLSQLTABLES(delivery({{"content.imp", "lens_price;prices.txt\r\n"},
                              {"prices.txt", "A1|12.50|2026-03-05|hel'lo\r\nB2|||\r\n\r\nC3|1\r\n"}})));
  // An empty number is 0, an empty date none; a short row is not loaded.
  EXPECT_THAT(priceRows(), ElementsAre("A1|12.5|20260305|hel'lo|", "B2|0|NULL||"));
  // No bulk statement is sent in this mode, so there is no protocol.
  EXPECT_FALSE(std::filesystem::exists(inFolder("TabImport.prot")));
  EXPECT_THAT(VIEWZIP("IMP'ORT\\Archive202612.zip"), UnorderedElementsAre("lens_price.sav", "content.imp"));
}

TEST_F(FillSqlTables, MissingListFileLeavesEverythingInPlace) {
  EXPECT_FALSE(FILLSQLTABLES("DELIVERY\\none.zip"));
  EXPECT_TRUE(messages->texts().empty());
  EXPECT_FALSE(FILLSQLTABLES(delivery({{"prices.txt", "A1~1~2026-01-01~\r\n"}})));
  EXPECT_THAT(messages->texts(), ElementsAre("Control file Content.imp is missing"));
  // The archive was unpacked before the list file was missed, and the unpacked file stays in the
  // import folder.
  EXPECT_TRUE(std::filesystem::exists(inFolder("prices.txt")));
  EXPECT_TRUE(std::filesystem::exists(work.path() / "DELIVERY" / "data.zip"));
  EXPECT_TRUE(priceRows().empty());
}
