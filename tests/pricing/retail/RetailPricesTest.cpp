/*
 * Checks the retail price calculation from the single formula up to whole runs over the lens and
 * option price tables, and the price list export that may follow. A run loads the supplier's
 * parameters, reads the purchase price from PRICE1, writes the result to PRICE5 or, in edition
 * XUH, to PRICE2, and counts the rows it had to leave alone. With the export asked for, it then
 * zips the price files and starts a converter for the XML list. The expected prices rest on the
 * parameters that SetUp saves, so a change there changes nearly all of them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "RetailCatalogue.h"
#include "config/VQ_Language.h"
#include "platform/Paths.h"
#include "platform/ProgramLauncher.h"
#include "platform/dbf/DbfTypes.h"
#include "pricing/retail/RetailParameters.h"
#include "pricing/retail/RetailPrices.h"
#include "support/LockHolder.h"
#include "support/RecordingLauncher.h"
#include "util/ZipArchive.h"

namespace orv::pricing::retail {
namespace {

namespace fs = std::filesystem;

// Prices are whole hundredths: 4000 x 2.5 + 3005 = 13005. Index 1 leaves that as it is, 2 goes to
// the nearest 10 with halves up (13010), while 3 and 4 go up to the next 50 (13050) and 100
// (13100). An exact multiple such as 13000 stays.
TEST(RetailPrice, CalculatePriceRoundsByIndex) {
  struct Case {
    double fixed;
    std::array<std::int64_t, 4> byIndex;
  };
  for (const Case& c : {Case{3000, {13000, 13000, 13000, 13000}}, Case{3010, {13010, 13010, 13050, 13100}},
                        Case{3005, {13005, 13010, 13050, 13100}}, Case{3004, {13004, 13000, 13050, 13100}}}) {
    for (int index = 1; index <= 4; ++index)
      EXPECT_EQ(CALCULATEPRICE(4000, {{0, 2.5, c.fixed, index}}), c.byIndex[index - 1])
          << c.fixed << " index " << index;
    // An index without a step rounds as 4.
    for (int index : {0, 5, -1}) EXPECT_EQ(CALCULATEPRICE(4000, {{0, 2.5, c.fixed, index}}), c.byIndex[3]);
  }
  struct Edge {
    // A table row gives the purchase price it starts at, the factor, the fixed amount and the
    // rounding index.
    std::int64_t purchase;
    std::vector<PriceStep> table;
    std::int64_t expected;
  };
  // A start belongs to its own row: 500 x 2 = 1000, but 1000 x 3 = 3000. Where no row applies, or
  // the result would need eight digits as 10000000 x 2 does, the purchase price comes back
  // unchanged.
  for (const Edge& e : {Edge{-5, {{0, 2, 0, 1}}, -5},                       // below the first start
                        Edge{0, {{0, 2, 1234, 4}}, 1300},                   // the fixed amount alone
                        Edge{500, {{0, 2, 0, 1}, {1000, 3, 0, 1}}, 1000},   // first row
                        Edge{1000, {{0, 2, 0, 1}, {1000, 3, 0, 1}}, 3000},  // from the next start on
                        Edge{10000000, {{0, 2, 0, 1}}, 10000000}})          // past the seven digits
    EXPECT_EQ(CALCULATEPRICE(e.purchase, e.table), e.expected) << e.purchase;
}

TEST(RetailPrice, LensClassesFromTheLensType) {
  EXPECT_EQ(lensClass("1", "0", "I"), "MEI");
  EXPECT_EQ(lensClass("1", "2", ""), "MMS");
  EXPECT_EQ(lensClass("2", "0", "S"), "NES");
  EXPECT_EQ(lensClass(" ", "1", "i"), "NMS");
}

class RetailPrices : public test::RetailCatalogue {
 protected:
  void SetUp() override {
    RetailCatalogue::SetUp();
    if (HasFatalFailure()) return;
    // The texts are short stand-alone lines so that a closing message can be compared whole. The
    // file and the language setting come before the VQ_Language object that reads them.
    dir_.write("LANG_en.INI",
               "[LANG]\n0010030=Prices done.\n0097501=#COUNT# locked\n0097502=#COUNT# out of range\n"
               "0097503=No tables\n0097504=No XML: #REASON#\n");
    setting("LANGUAGE", "LANG_GUI", "en");
    pubValues->oLang = std::make_shared<config::VQ_Language>();
    ParameterSet p;
    // Rounding 2, to the nearest 0.10, applies wherever a test does not choose another.
    p.rounding = 2;
    for (const auto& [control, value] :
         std::vector<std::pair<const char*, const char*>>{{"MWST", "7.7"},
                                                          {"INDEX", "2.0"},
                                                          {"INDEXOPT", "3.0"},
                                                          {"AUFSCHLAG", "10.00"},
                                                          {"PSK", "90.00"},
                                                          {"BERES", "15"},
                                                          {"MONES", "20"},
                                                          {"INDES", "5"},
                                                          {"BERMS", "20"},
                                                          {"MONMS", "30"},
                                                          {"INDMS", "10"},
                                                          {"LOGWERT1", "5.00"},
                                                          {"LOGWERT2", "3.00"},
                                                          {"GRENZE", "200.00"}})
      p.setText(control, value);
    // base_ keeps these values unchanged, so a table of cases can start again from them after
    // params_ was altered.
    params_ = base_ = p;
    save();
  }
  // Nothing set in params_ reaches a run before this is called, as the calculation loads its
  // parameters from the settings files.
  void save() { saveParameters("AB", params_); }
  void user(const char* section, const char* key, const char* value) {
    pubValues->oUserIni->SetString(section, key, value);
  }
  RetailRun run(const char* supplier = "AB") { return calculateRetailPrices(supplier); }
  ParameterSet params_, base_;
};

// The worked example: one lens and one option of supplier AB.
TEST_F(RetailPrices, WorkedExample) {
  lens("AB", "SV15");
  const long lensRow = lensPrice("AB", "SV15", "0007873");
  const long optionRow = optionPrice("AB", "HC", "0000929");
  // The same codes under another supplier show that a run for AB selects by supplier and not by
  // lens or option code.
  lens("CD", "SV15");
  const long otherLens = lensPrice("CD", "SV15", "0007873");
  const long otherOption = optionPrice("CD", "HC", "0000929");

  EXPECT_TRUE(CALCPRICECH("AB"));
  // 78.73 plus logistics 5.00 is 83.73, times INDEX 2.0 is 167.46. The 15 + 20 minutes at 90.00 an
  // hour add 52.50, giving 219.96. With 7.7 % tax that is 236.90, and the surcharge of 10.00,
  // added after the tax, makes 246.90.
  EXPECT_EQ(field("LENSPRICE", lensRow, "PRICE5"), "0024690");
  // An option has no time, logistics or surcharge: 9.29 x 2.0 x 1.077 = 20.01, rounded to 20.00.
  // The factor that fits is INDEX, not INDEXOPT with its 3.0.
  EXPECT_EQ(field("OPTPRICE", optionRow, "PRICE5"), "0002000");
  EXPECT_EQ(field("LENSPRICE", lensRow, "PRICE2"), "1111111");
  EXPECT_EQ(field("LENSPRICE", otherLens, "PRICE5"), "5555555");
  EXPECT_EQ(field("OPTPRICE", otherOption, "PRICE5"), "5555555");
  ASSERT_EQ(messages_->texts().size(), 1u);
  EXPECT_EQ(messages_->texts()[0], "Prices done.");
}

TEST_F(RetailPrices, VariantsOfTheWorkedExample) {
  struct Case {
    const char* name;
    std::function<void()> change;
    const char* type;
    const char* lgroup;
    const char* type1;
    const char* purchase;
    const char* column;
    const char* expected;
  };
  // The limit GRENZE of 200.00 belongs to the upper range: 199.99 gets logistics of 5.00, and
  // 200.00 gets 3.00, so the dearer lens ends cheaper, 503.80 against 508.10. Type 1 has no
  // logistics but a bonus: 78.73 less 10 % is 70.86, which leads to 219.20. An individual lens
  // adds 5 minutes (7.50 before tax), and a multifocal one uses its own times, 20 + 30 + 10
  // minutes or 90.00.
  const std::vector<Case> cases = {
      {"rounding 4", [this] { params_.rounding = 4; }, "", "0", "", "0007873", "PRICE5", "0024700"},
      {"rounding 1", [this] { params_.rounding = 1; }, "", "0", "", "0007873", "PRICE5", "0024690"},
      {"below the limit", {}, "", "0", "", "0019999", "PRICE5", "0050810"},
      {"at the limit", {}, "", "0", "", "0020000", "PRICE5", "0050380"},
      {"type 1 with bonus", [this] { params_.setText("BONUS", "10"); }, "1", "0", "", "0007873", "PRICE5",
       "0021920"},
      {"type 1 at the limit: no logistics", {}, "1", "0", "", "0020000", "PRICE5", "0049730"},
      {"individual single vision", {}, "", "0", "I", "0007873", "PRICE5", "0025500"},
      {"individual multifocal", {}, "", "2", "I", "0007873", "PRICE5", "0028730"},
      {"edition XUH", [this] { setting("CONFIGURATION", "TYPE", "XUH"); }, "", "0", "", "0007873", "PRICE2",
       "0024690"},
      {"purchase 0", {}, "", "0", "", "0000000", "PRICE5", "0007730"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both tables are emptied because the cases reuse one lens code with different types; an
    // earlier lens row could decide the class.
    tables::dbfTable("LENSTYPE")->zap();
    tables::dbfTable("LENSPRICE")->zap();
    // Parameters and edition go back to the start before a case changes them, so no case depends
    // on the one before it.
    params_ = base_;
    setting("CONFIGURATION", "TYPE", "");
    // Cases without a change hold an empty function, and calling that would throw.
    if (c.change) c.change();
    save();
    lens("AB", "SV15", c.type, c.lgroup, c.type1);
    const long row = lensPrice("AB", "SV15", c.purchase);
    run();
    EXPECT_EQ(field("LENSPRICE", row, c.column), c.expected);
  }
}

// What the stored forms give: plain numbers are taken as they are, and a
// pair is deciphered only when both of its values read 0 at first.
TEST_F(RetailPrices, PlainAndEncipheredParametersReadAlike) {
  lens("AB", "SV15");
  const long row = lensPrice("AB", "SV15", "0007873");
  for (const auto& [key, value] :
       std::vector<std::pair<const char*, const char*>>{{"MEHRWERTSTEUER", "7.7"},
                                                        {"INDEX", "2"},
                                                        {"AUFSCHLAG", "10"},
                                                        {"PERSONALKOSTEN", "90.00"},
                                                        {"ESZEITBERATUNG", "15"},
                                                        {"MSZEITBERATUNG", "20"}})
    user("ABPRICCALC", key, value);
  // Only some values were replaced by plain ones; the remaining ones are still enciphered, and the
  // price is that of the worked example.
  run();
  EXPECT_EQ(field("LENSPRICE", row, "PRICE5"), "0024690");

  // One plain value of a pair keeps the other's enciphered value at 0.
  user("ABPRICCALC", "ESZEITATELIER", "0");
  user("ABPRICCALC", "MSZEITATELIER", "1");
  run();
  // The workshop time now counts as 0 minutes, leaving 15 minutes or 22.50: (167.46 + 22.50) x
  // 1.077 + 10.00 = 214.59, rounded to 214.60.
  EXPECT_EQ(field("LENSPRICE", row, "PRICE5"), "0021460");
}

TEST_F(RetailPrices, PromotionLowersOnlyTheNamedLens) {
  lens("AB", "SV15");
  lens("AB", "SV15PH");
  const long named = lensPrice("AB", "SV15PH", "0007873");
  const long prefix = lensPrice("AB", "SV15", "0007873");
  // SV15 is the beginning of SV15PH, so a comparison by prefix would lower both lenses.
  user("ABPRICCALCAKTION", "TYP001", "SV15PH");
  user("ABPRICCALC", "AKTIONABZUG", "10");
  run();
  // 10 % off 246.90 is 222.21, rounded to 222.20.
  EXPECT_EQ(field("LENSPRICE", named, "PRICE5"), "0022220");
  EXPECT_EQ(field("LENSPRICE", prefix, "PRICE5"), "0024690");

  // A deduction above 100 % gives 0, never a negative price.
  user("ABPRICCALC", "AKTIONABZUG", "150");
  run();
  EXPECT_EQ(field("LENSPRICE", named, "PRICE5"), "0000000");
}

TEST_F(RetailPrices, WholeCatalogueAndPaddedSupplierCodes) {
  // An empty supplier code reads section PRICCALC, which SetUp does not fill; it saves for AB
  // only.
  saveParameters("", params_);
  lens("AB", "SV15");
  const long ab = lensPrice("AB", "SV15", "0007873");
  lens("CD", "SV15");
  const long cd = lensPrice("CD", "SV15", "0007873");
  const long abOption = optionPrice("AB", "HC", "0000929");
  const long cdOption = optionPrice("CD", "HC", "0000929");
  // One set of parameters serves all suppliers in this run, so the rows of AB and CD end with
  // equal prices.
  RetailRun r = run("");
  EXPECT_EQ(r.lensRows, 2);
  EXPECT_EQ(r.optionRows, 2);
  for (long row : {ab, cd}) EXPECT_EQ(field("LENSPRICE", row, "PRICE5"), "0024690");
  for (long row : {abOption, cdOption}) EXPECT_EQ(field("OPTPRICE", row, "PRICE5"), "0002000");

  // The stored codes are padded to three characters: both walks still
  // find the supplier's rows.
  r = run("AB");
  EXPECT_EQ(r.lensRows, 1);
  EXPECT_EQ(r.optionRows, 1);

  // A supplier without rows writes nothing and still closes with the message.
  r = run("ZZ");
  EXPECT_EQ(r.lensRows + r.optionRows, 0);
  // Finding no rows is no failure: the call still returns true.
  EXPECT_TRUE(CALCPRICECH("ZZ"));
  EXPECT_EQ(messages_->texts().back(), "Prices done.");
}

TEST_F(RetailPrices, RowsThatCannotBeWrittenKeepTheirPriceAndAreCounted) {
  lens("AB", "SV15");
  // The three rows share one lens and differ in diameter, so only the lock and the purchase price
  // can cause different results.
  const long locked = lensPrice("AB", "SV15", "0007873", "65");
  const long letters = lensPrice("AB", "SV15", "00A7873", "70");
  const long free = lensPrice("AB", "SV15", "0007873", "75");
  data::DBF_Table& t = *tables::dbfTable("LENSPRICE");
  // Takes the lock on the byte at 1000000000 plus the record number, which is where the table
  // locks that record. The run then meets a row in use and counts it instead of writing.
  test::LockHolder other(platform::hostPath(t.cPath + t.cFileName), platform::LockMode::Exclusive,
                         {1000000000 + locked, 1});
  ASSERT_TRUE(other.holding());
  const RetailRun r = run();
  EXPECT_EQ(r.locked, 1);
  EXPECT_EQ(r.unreadable, 1);
  // Only the third row is written, and lensRows counts written rows, not those visited.
  EXPECT_EQ(r.lensRows, 1);
  EXPECT_EQ(field("LENSPRICE", locked, "PRICE5"), "5555555");
  EXPECT_EQ(field("LENSPRICE", letters, "PRICE5"), "5555555");
  EXPECT_EQ(field("LENSPRICE", free, "PRICE5"), "0024690");
  // A line is added only for a count above 0, with the number put in place of #COUNT#.
  EXPECT_EQ(closingMessage(r), "Prices done.\n1 locked\n1 out of range");

  // A huge index puts every price beyond seven digits.
  other.release();
  // 83.73 x 9999 is over 837000.00, eight digits in hundredths, while the price field holds seven.
  // The row with the letter is still counted, so with the two others that makes 3.
  params_.setText("INDEX", "9999");
  save();
  const RetailRun huge = run();
  EXPECT_EQ(huge.unreadable, 3);
  // The price of the earlier run stays; a result that does not fit is neither cut nor written.
  EXPECT_EQ(field("LENSPRICE", free, "PRICE5"), "0024690");
  EXPECT_TRUE(CALCPRICECH("AB"));
  EXPECT_EQ(messages_->texts().back(), "Prices done.\n3 out of range");
}

TEST_F(RetailPrices, WithoutTheWorkAreasNothingIsWritten) {
  tables::CLOSE_DBF_TABLE(kTables);
  // The reason goes to a log file in this folder, while the user only sees the short message.
  fs::create_directories(dir_.path() / "LOG");
  // The return value is true here too, so a caller cannot tell from it whether prices were
  // written.
  EXPECT_TRUE(CALCPRICECH("AB"));
  ASSERT_EQ(messages_->texts().size(), 1u);
  EXPECT_EQ(messages_->texts()[0], "No tables");
  std::string logged;
  for (const auto& e : fs::directory_iterator(dir_.path() / "LOG")) {
    std::ifstream in(e.path());
    logged += std::string(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_NE(logged.find("not open"), std::string::npos) << logged;
  // Opened again so that TearDown closes tables in the state SetUp left them.
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(kTables, *pubValues->oLensIni));
}

TEST_F(RetailPrices, AllSuppliersOfTheList) {
  lens("AB", "SV15");
  const long ab = lensPrice("AB", "SV15", "0007873");
  // The supplier code is the part before the semicolon; the rest is a name.
  config::TIniFile("PRICE.INI").SetString("SUPPLIER", "LIST01", "AB;Supplier AB");
  config::TIniFile("PRICE.INI").SetString("SUPPLIER", "LIST02", "CD;Supplier CD");
  EXPECT_TRUE(CALCALLPRICECH());
  // One closing message for each supplier in the list, also for CD, which has no rows.
  EXPECT_EQ(messages_->texts().size(), 2u);
  EXPECT_EQ(field("LENSPRICE", ab, "PRICE5"), "0024690");
}

// The export and the converter step of editions XUH and QOD.
class RetailExport : public RetailPrices {
 protected:
  void SetUp() override {
    RetailPrices::SetUp();
    if (HasFatalFailure()) return;
    // Edition, the PRICELIST setting and the list type OWN together ask for the export. The
    // edition also moves the calculated price from PRICE5 to PRICE2.
    setting("CONFIGURATION", "TYPE", "XUH");
    setting("CONFIGURATION", "PRICELIST", "YES");
    config::TIniFile("PRICE.INI").SetString("PRICELIST", "TYPE", "OWN");
    fs::create_directories(dir_.path() / "PRICELIST");
    lens("AB", "SV15");
    row_ = lensPrice("AB", "SV15", "0007873");
    optionPrice("AB", "HC", "0000929");
  }
  void TearDown() override {
    // Program mappings are not part of the fixture's own state, so one left behind would reach the
    // next test.
    platform::clearProgramMappings();
    RetailPrices::TearDown();
  }
  // A converter that writes down where it ran and with what, then ends
  // with the code, leaving the XML list when asked.
  void converter(int exitCode, bool leaveXml) {
    const fs::path script = dir_.path() / "convert.sh";
    // The first line of ran.txt is the working folder, the second the first argument. The XML is
    // written under a relative name, so it lands in whatever folder the converter was started in.
    std::ofstream(script) << "#!/bin/sh\npwd > \"" << (dir_.path() / "ran.txt").string() << "\"\n"
                          << "echo \"$1\" >> \"" << (dir_.path() / "ran.txt").string() << "\"\n"
                          << (leaveXml ? "echo '<prices/>' > AB_zu6.xml\n" : "") << "exit " << exitCode
                          << "\n";
    // The script is handed to /bin/sh and therefore needs no execute permission.
    platform::mapProgram("PRICELIST\\sf62xml.exe", {"/bin/sh", script.string()});
  }
  std::string read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path xml() { return dir_.path() / "PRICELIST" / "AB_zu6.xml"; }
  long row_ = 0;
};

TEST_F(RetailExport, ExportsZipsAndConvertsWithoutChangingTheWorkingFolder) {
  converter(0, true);
  // The converter needs a working folder of its own, but the program's must stay, as relative file
  // names depend on it.
  const fs::path before = fs::current_path();
  const RetailRun r = run();
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_TRUE(r.exported);
  EXPECT_TRUE(r.converted) << r.failure;
  EXPECT_EQ(field("LENSPRICE", row_, "PRICE2"), "0024690");

  const std::vector<std::string> names = util::VIEWZIP("PRICELIST\\AB_ZU6.zip");
  EXPECT_NE(std::find(names.begin(), names.end(), "LensPrice.dat"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "OptionsPrice.dat"), names.end());
  const std::string lines = read(dir_.path() / "PRICELIST" / "LensPrice.dat");
  EXPECT_NE(lines.find("0024690"), std::string::npos);
  // The lines of the export end in carriage return and line feed on this platform as well.
  EXPECT_NE(lines.find("\r\n"), std::string::npos);

  // The finished list was moved from the converter's folder to PRICELIST under its own name.
  EXPECT_EQ(read(xml()), "<prices/>\n");
  const std::string ran = read(dir_.path() / "ran.txt");
  const std::string folder = ran.substr(0, ran.find('\n'));
  EXPECT_NE(fs::path(folder), before);
  EXPECT_FALSE(fs::exists(folder));  // its own folder, removed afterwards
  // The argument has to be an absolute path, because a relative one would not lead to the zip file
  // from the converter's folder.
  EXPECT_NE(ran.find((fs::absolute(dir_.path()) / "PRICELIST" / "AB_ZU6.zip").string()), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_.path() / "AB_zu6.xml"));
}

// Another program empties the lens price index to rebuild it and leaves it
// so: the run does not say the prices were calculated, names the table, and
// makes no price list of rows it did not reach.
TEST_F(RetailExport, ALensPriceTableCutShortIsSaidAndExportsNothing) {
  // This converter would succeed, so a missing XML list shows that it was never reached.
  converter(0, true);
  dir_.write("LANG_en.INI",
             "[LANG]\n0010030=Prices done.\n0098714=The table #1# was cut short: #2#\n"
             "0098739=Not every price: #1#\n");
  // The texts were replaced after SetUp had loaded them, so the language object is built again.
  pubValues->oLang = std::make_shared<config::VQ_Language>();
  const data::DBF_Table& prices = *tables::dbfTable("LENSPRICE");
  // Only the index is emptied; the rows of the table itself are still there, but the walk over the
  // index does not reach them.
  std::filesystem::resize_file(platform::hostPath(prices.cPath + prices.aIndName.at(0).cFile), 0);
  const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
  EXPECT_TRUE(CALCPRICECH("AB"));
  ASSERT_EQ(messages_->texts().size(), 1u);
  // rfind with position 0 only matches at the start, so this also shows that the message does not
  // open with Prices done.
  EXPECT_EQ(messages_->texts()[0].rfind("Not every price: The table ZU6_LENSPRICE.DBF was cut short", 0), 0u)
      << messages_->texts()[0];
  EXPECT_FALSE(fs::exists(dir_.path() / "PRICELIST" / "AB_ZU6.zip"));
  EXPECT_FALSE(fs::exists(xml()));
}

TEST_F(RetailExport, AFailedConverterKeepsTheEarlierList) {
  // A list from an earlier run, which must survive until a new one is complete.
  std::ofstream(xml()) << "earlier";
  struct Case {
    const char* name;
    int exitCode;
    bool leaveXml;
    bool mapped;
  };
  // Three ways to fail: an XML list together with a bad exit code, a good exit code without a
  // list, and no program to start. The first shows that a file alone is not taken as success.
  for (const Case& c :
       {Case{"exit 3", 3, true, true}, Case{"no XML", 0, false, true}, Case{"missing", 0, false, false}}) {
    SCOPED_TRACE(c.name);
    platform::clearProgramMappings();
    if (c.mapped) converter(c.exitCode, c.leaveXml);
    const RetailRun r = run();
    // The zip file does not depend on the converter, so exported stays true while converted is
    // false.
    EXPECT_TRUE(r.exported);
    EXPECT_FALSE(r.converted);
    EXPECT_EQ(read(xml()), "earlier");
    EXPECT_TRUE(CALCPRICECH("AB"));
    EXPECT_EQ(messages_->texts().back().rfind("Prices done.\nNo XML: ", 0), 0u) << messages_->texts().back();
  }
  std::error_code ec;
  // The converter's temporary folders have names beginning with .sf62xml, and they have to go
  // after a failure too.
  for (const auto& e : fs::directory_iterator(dir_.path() / "PRICELIST"))
    EXPECT_NE(e.path().filename().string().rfind(".sf62xml", 0), 0u) << e.path();
}

TEST_F(RetailExport, WhenTheExportIsNotAsked) {
  test::LaunchRecorder launches;
  struct Case {
    const char* edition;
    const char* priceList;
    const char* listType;
  };
  // Each case breaks one condition: an edition outside the two, an empty edition, the setting
  // switched off, and in the last a list type other than OWN.
  for (const Case& c : {Case{"OXU", "YES", "OWN"}, Case{"", "YES", "OWN"}, Case{"XUH", "NO", "OWN"},
                        Case{"QOD", "YES", "QUORVANE"}}) {
    setting("CONFIGURATION", "TYPE", c.edition);
    setting("CONFIGURATION", "PRICELIST", c.priceList);
    config::TIniFile("PRICE.INI").SetString("PRICELIST", "TYPE", c.listType);
    EXPECT_FALSE(run().exportAsked) << c.edition << c.priceList << c.listType;
  }
  // The recorder notes program starts, so this covers the converter as the next line covers the
  // zip file.
  EXPECT_TRUE(launches->launches().empty());
  EXPECT_FALSE(fs::exists(dir_.path() / "PRICELIST" / "AB_ZU6.zip"));
}

// A PRICELIST that cannot take files (here a file of that name, which
// also stands for a folder without write rights): nothing is started.
TEST_F(RetailExport, UnwritableFolderAndStrangeSupplierCodes) {
  test::LaunchRecorder launches;
  fs::remove_all(dir_.path() / "PRICELIST");
  dir_.write("PRICELIST", "");
  RetailRun r = run();
  EXPECT_TRUE(r.exportAsked);
  EXPECT_FALSE(r.exported);
  EXPECT_FALSE(r.failure.empty());
  // The prices are written before the export begins, so its failure does not undo them.
  EXPECT_EQ(field("LENSPRICE", row_, "PRICE2"), "0024690");
  fs::remove(dir_.path() / "PRICELIST");
  fs::create_directories(dir_.path() / "PRICELIST");
  // The supplier code becomes part of the file names, as in AB_ZU6.zip. With a slash or backslash
  // in it the name would point to another folder, so the export is refused although it was asked
  // for.
  for (const char* code : {"../AB", "A/B", "A\\B"}) {
    r = run(code);
    EXPECT_TRUE(r.exportAsked);
    EXPECT_FALSE(r.exported) << code;
  }
  EXPECT_TRUE(launches->launches().empty());
}

}  // namespace
}  // namespace orv::pricing::retail
