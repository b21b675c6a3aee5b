// The lens product on the SQL stores: read from the sales and the
// calculation tables; delivery ranges and diameters from the zu6_ and the
// sales tables, price lists and price groups, calculation properties and
// private labels.
#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "catalogue/LensProduct.h"
#include "catalogue/zu6/Zu6SqlImport.h"
#include "config/DefaultSettings.h"
#include "config/VQ_Language.h"
#include "platform/runtime/Object.h"
#include "support/RecordingStatusWindow.h"
#include "tables/TablesDbTest.h"
#include "util/ZipArchive.h"

namespace orv::test {
namespace {

using catalogue::LensProduct;
using platform::ArrayPtr;
using platform::Value;

// Picks column i, counted from 1, out of each row and keeps the rows in their given order, so the
// expectations below also fix the order of a list. An i of 0 would wrap the unsigned index.
std::vector<std::string> column(const ArrayPtr& rows, std::size_t i) {
  std::vector<std::string> out;
  for (const Value& r : *rows) out.push_back((*r.array())[i - 1].text());
  return out;
}

// Each test gets the database connection and settings of the base class and reads over the SQL
// road. Tests fill tables through exec(), steer the code through the two setting helpers, and then
// either call single methods on a bare product() or load a whole lens through read().
class LensProductSql : public TablesDbTest {
 protected:
  // A skip or a fatal failure in the base SetUp returns only from that call, so it has to be asked
  // for here before the settings are touched.
  void SetUp() override {
    TablesDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // A settings object apart from oLensIni: setting() writes to the one, tableSetting() to the
    // other. A new one per test keeps a table switch from reaching the next test.
    pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    setting("MEROVANT", "DATAACCESS", "SQL");
  }
  void setting(const char* section, const char* key, const char* value) {
    pub().oLensIni->SetString(section, key, value);
  }
  void tableSetting(const char* section, const char* key, const char* value) {
    pub().oTableIni->SetString(section, key, value);
  }
  // ASSERT_TRUE leaves only this function. A caller runs on after a refused statement unless it
  // asks HasFatalFailure() itself.
  void exec(const std::string& sql) { ASSERT_TRUE(db_->exec(sql)) << db_->diag().message << "\n" << sql; }
  // A product with its codes set but nothing read from the tables, for methods tried on their own.
  // The codes are set after clear(), so that clearing cannot take them away again.
  LensProduct product(const char* lens = "") {
    LensProduct p("R");
    p.clear();
    p.cSupplier = "LUM";
    p.cLensCode = lens;
    return p;
  }
  // The program's tables; test rows name only the columns a case needs.
  void schema() {
    createSchema();
    // An empty sql_mode turns off the server's strict mode for this connection: a NOT NULL column
    // without a default that an INSERT leaves out gets the type's implicit default instead of
    // failing the statement.
    exec("SET SESSION sql_mode = ''");
  }
  // The sample catalogue imported, the sales tables derived from it.
  void salesSample() {
    schema();
    // The settings come before the import: FILLSALES makes it derive the sales tables, and TABLE
    // makes the later reads use them.
    setting("PRODUCT", "FILLSALES", "YES");
    setting("PRODUCT", "TABLE", "SALES");
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(ORV_ZU6_SAMPLE))
      files.push_back(e.path().string());
    ASSERT_TRUE(util::ZIPFILE(files, "sample.zip"));
    RecordingStatusWindow status;
    catalogue::zu6::Zu6SqlImportOptions o;
    o.cArchive = "sample.zip";
    o.cSupplier = "LUM";
    o.oStatus = &status;
    o.lMsg = false;
    ASSERT_TRUE(catalogue::zu6::IMP_SQL_ZU6(o));
  }
  // Loads a new product on each call, so nothing carries over from an earlier read. A failed read
  // is reported with EXPECT and the product is still returned, which lets the caller's checks go
  // on.
  std::shared_ptr<LensProduct> read(const char* lens, const char* side = "R", const char* list = "",
                                    const char* mode = "A", bool tintGroup = false, const char* filter = "") {
    auto p = std::make_shared<LensProduct>(side);
    EXPECT_TRUE(p->read_Product("LUM", lens, mode, list, tintGroup, filter)) << lens;
    return p;
  }
};

TEST_F(LensProductSql, Zu6RangesAndDiameters) {
  createSchema();
  // DIAM holds two diameters of two digits each, "6570" being 65 and 70. The doubled quote is
  // SQL's way to write one quote, so the third row's code is O'K.
  exec(
      "INSERT INTO zu6_lensrange (suppcode, LENSCODE, DIAM, POWERFR, POWERTO, CYLFR, CYLTO, CYLPFR, ADDTO, "
      "ADDGRAD, STOCK, MINDIAM, ADDFR) VALUES "
      "('LUM', 'SV15', '6570', '-0600', '+0400', '0000', '0200', '000', '0100', '1', '0', '58', '0100'), "
      "('LUM', 'SV15', '7070', '-0800', '+0600', '0000', '0400', '000', '0100', '2', '1', '', '0100'), "
      "('LUM', 'O''K', '7575', '-0800', '+0600', '0000', '0400', '000', '0000', '2', '0', '', '')");
  LensProduct p = product("SV15");
  // product() reads no lens type, so the group that a full read would bring is given by hand.
  p.cGroup = "0";
  p.AnalyzeDiameter();
  ASSERT_EQ(p.aDiam->size(), 2u);
  EXPECT_EQ((*p.aDiam)[0].text(), "6570");
  // 5 is 70 less 65, from "6570"; the other range, "7070", has no difference.
  EXPECT_EQ(p.nVorDez, 5);
  EXPECT_TRUE(p.lCent);
  // The 58 stands in the first range only; the blank MINDIAM of the second does not lower it.
  EXPECT_EQ(p.nMinDM, 58);
  // The 6570 range has the stock mark "0", yet no deviating diameter is allowed, since the larger
  // range, 7070, is a stock range.
  EXPECT_FALSE(p.lDevDM);
  // ADDFR is in hundredths: "0100" is an addition of 1.00.
  EXPECT_EQ(p.nAddition, 1.0);

  p.get_DeliveryRanges();
  ASSERT_EQ(p.aRange->size(), 2u);
  EXPECT_EQ(column(p.aRange, 1), (std::vector<std::string>{"6570", "7070"}));
  EXPECT_EQ(column(p.aRange, 13), (std::vector<std::string>{"1", "2"}));
  // The zu6_ tables carry no step codes.
  EXPECT_EQ(p.cSphStep, "");
  // The ranges differ in ADDGRAD, "1" and "2"; the step of the lens is that of the first.
  EXPECT_EQ(p.cAddStep, "1");
  // For a diameter of 68, "6570" is passed over because its first figure, 65, is too small; "7070"
  // fits and comes back as two numbers.
  EXPECT_EQ(p.get_ListDiameter("", "", 68, 0), (std::vector<double>{70, 70}));

  // Codes reach the server as values, quotes and all.
  LensProduct quoted = product("O'K");
  quoted.get_DeliveryRanges();
  EXPECT_EQ(column(quoted.aRange, 1), std::vector<std::string>{"7575"});
}

// The form of the lens type and the crib type of the range together decide which rows a sales
// range yields: none, one, or a round and an elliptic one.
TEST_F(LensProductSql, SalesRangesByCribType) {
  schema();
  setting("PRODUCT", "TABLE", "SALES");
  // Three forms are covered: round and elliptic ("RO"), round only ("R") and blank. The leading
  // blank in ' 60' checks that the minimum diameter is still read as a number.
  exec(
      "INSERT INTO sales_lenstype (suppcode, lenscode, form, stock, mindiam) VALUES ('LUM', 'BOTH', 'RO', "
      "'0', "
      "' 60'), ('LUM', 'RND', 'R', '1', ''), ('LUM', 'NONE', '', '0', '')");
  exec(
      "INSERT INTO sales_lensrange (suppcode, lenscode, diam1, diam2, diam3, cribtype, addgrad, sphstep, "
      "cylstep) "
      "VALUES ('LUM', 'BOTH', '70', '65', '', 'A', '1', '2', '3'), ('LUM', 'BOTH', '75', '75', '', 'O', '1', "
      "'2', '3'), ('LUM', 'RND', '70', '0', '', 'A', '1', '2', '3'), ('LUM', 'NONE', '70', '', '', 'A', '1', "
      "'2', '3'), ('LUM', 'RND', '80', '', '', 'X', '1', '2', '3')");
  LensProduct both = product("BOTH");
  both.get_DeliveryRanges();
  // Two table rows give three. Crib type "A" on a lens of form "RO" yields a round row (" ") and
  // an elliptic one ("E"), both "7065"; type "O" yields the elliptic one alone. Equal diameters,
  // 75 and 75, are written once and filled up with blanks to four characters.
  EXPECT_EQ(column(both.aRange, 1), (std::vector<std::string>{"7065", "7065", "75  "}));
  EXPECT_EQ(column(both.aRange, 3), (std::vector<std::string>{" ", "E", "E"}));
  EXPECT_EQ(both.cSphStep, "");  // the step columns only when the tables say so
  tableSetting("SALES_LENSRANGE", "SPHSTEP", "YES");
  // With the third argument true the rows stay as the table has them: one per range, the first
  // diameter alone and the stored crib type. The second call on the same product replaces the
  // list, hence two rows and not five.
  both.get_DeliveryRanges("", "", true);
  EXPECT_EQ(column(both.aRange, 1), (std::vector<std::string>{"70", "75"}));
  EXPECT_EQ(column(both.aRange, 3), (std::vector<std::string>{"A", "O"}));
  EXPECT_EQ(both.cSphStep, "2");
  // 70/65 serves a wanted 68 because its first figure is large enough; the second figure may be
  // smaller.
  EXPECT_EQ(both.get_ListDiameter("", "", 68, 0), (std::vector<double>{70, 65}));

  LensProduct round = product("RND");
  round.get_DeliveryRanges();
  // Of the two "RND" ranges the one with the unknown crib type "X" is dropped. The other is of
  // type "A", but the form "R" leaves only its round row, and a second diameter of "0" counts as
  // none.
  EXPECT_EQ(column(round.aRange, 1), std::vector<std::string>{"70  "});
  // A blank form admits neither shape, so even a range of type "A" gives no row.
  EXPECT_TRUE(product("NONE").get_DeliveryRanges().aRange->empty());

  both.cGroup = "0";
  both.AnalyzeDiameter();
  EXPECT_TRUE(both.lElliptic);
  EXPECT_TRUE(both.lRound.logical());
  // 60 is the lens type's own minimum, and 75 the larger first diameter of the two ranges.
  EXPECT_EQ(both.nMinDM, 60);
  EXPECT_EQ(both.nMaxDM, 75);
}

TEST_F(LensProductSql, PriceListsPriceGroupsAndCalculationProperties) {
  schema();
  // The lens is on lists 2 and 3; list 1 holds the same code only as an option (record type "O").
  exec(
      "INSERT INTO sales_productlist (ProdNumb, suppcode, compcode, rectype, listnumb) VALUES "
      "(1, 'LUM', 'SV15', 'L', '2'), (2, 'LUM', 'SV15', 'L', '3'), (3, 'LUM', 'SV15', 'O', '1')");
  exec(
      "INSERT INTO sales_price (PriceNumb, suppcode, compcode, rectype, listnumb, cribtype, diam1, diam2, "
      "pgsph, pgtor, price) VALUES (1, 'LUM', 'SV15', 'L', '2', 'R', '65', '70', '01', '02', 12.50), "
      "(2, 'LUM', 'SV15', 'O', '2', 'R', '65', '70', '01', '02', 99), "
      "(3, 'LUM', 'SV15', 'L', '3', 'R', '70', '70', '01', '02', 13.00)");
  exec(
      "INSERT INTO calculation_lens (Supplier, LensCode, Controls) VALUES ('LUM', 'SV15', '1010'), "
      "('LUM', 'ONE', '1')");

  LensProduct p = product();
  // The lists are tried in the order given: 1 has no entry for the lens, 2 has one and is taken
  // before 3 is reached.
  EXPECT_TRUE(p.getPriceList("LUM", "SV15", {"1", "2", "3"}));
  EXPECT_EQ(p.cListNumb, "2");
  EXPECT_EQ(p.cLensCode, "SV15");
  EXPECT_FALSE(p.getPriceList("", "", {"1", "9"}));  // an option's list does not count
  EXPECT_FALSE(p.getPriceList("", "", {}));
  // A search without a hit leaves the list number found earlier in place.
  EXPECT_EQ(p.cListNumb, "2");

  // Blank codes stand for the supplier and lens the product already holds, here those that
  // getPriceList stored.
  p.get_PriceGroups("", "", "2");
  ASSERT_TRUE(p.aPrice.isArray());
  // Two prices are on list 2, but the one of 99 has the record type "O" and is left out.
  ASSERT_EQ(p.aPrice.array()->size(), 1u);
  // at(5) counts from 0, so this is the sixth column of the price row.
  EXPECT_EQ(p.aPrice.array()->front().array()->at(5).number(), 12.5);
  p.get_PriceGroups("", "", "1");
  // A list without prices empties the result of the call before and leaves an array, not a null
  // value.
  EXPECT_TRUE(p.aPrice.array()->empty());

  // A property is one character of Controls. "1010" gives "1" for EXT and "0" for DEC and CLK. The
  // lens ONE has a single character, so EXT is read and CLK lies past the end and gives "". Names
  // in small letters, unknown names and lenses without a row give "" as well.
  struct Case {
    const char* property;
    const char* lens;
    const char* expected;
  } cases[] = {{"EXT", "SV15", "1"}, {"DEC", "SV15", "0"}, {"CLK", "SV15", "0"}, {"clk", "SV15", ""},
               {"XYZ", "SV15", ""},  {"CLK", "ONE", ""},   {"EXT", "ONE", "1"},  {"EXT", "NONE", ""}};
  for (const Case& c : cases)
    EXPECT_EQ(p.get_CalcProperty(c.property, "", c.lens), c.expected) << c.property << c.lens;
}

// The customer's own list comes before that of the main group. Whether a group's entry may fill
// gaps in the customer's depends on PL_DYNAMIC, so the same rows are read under different
// settings.
TEST_F(LensProductSql, PrivateLabelFromTheMostSpecificAssignment) {
  exec(
      "CREATE TABLE sales_customer (custnumb CHAR(10), maingroup CHAR(5), subgroup CHAR(5), listnumb2 "
      "CHAR(5), "
      "listnumbP1 CHAR(5), Logistic TEXT)");
  exec(
      "CREATE TABLE sales_custgroup (maingroup CHAR(5), subgroup CHAR(5), grouptype CHAR(1), listnumb2 "
      "CHAR(5), "
      "listnumbP1 CHAR(5), Logistic TEXT)");
  exec("CREATE TABLE sales_list (listnumb CHAR(5), listtype CHAR(3))");
  std::string productList =
      "CREATE TABLE sales_productlist (listnumb CHAR(5), rectype CHAR(1), suppcode CHAR(3), "
      "compcode CHAR(6), descr CHAR(40), engraving CHAR(20), clichee CHAR(20), envelope "
      "CHAR(20), delivery CHAR(20), EngFlag CHAR(3), CliFlag CHAR(3), Special TEXT";
  for (int i = 1; i <= 6; ++i)
    productList += ", EngText" + std::to_string(i) + " CHAR(10), CliText" + std::to_string(i) + " CHAR(10)";
  exec(productList + ")");
  // Customer numbers are right-aligned in ten characters. '123' and '00123' are two customers of
  // one group, and only the first has a list of its own.
  exec(
      "INSERT INTO sales_customer VALUES ('       123', 'M1', 'S1', 'C', '', 'BAGENVELOPE#SEP#BAG9'), "
      "('     00123', 'M1', 'S1', '', '', '')");
  // A blank subgroup makes this the entry of the whole main group M1, which also holds for
  // customers of subgroup S1.
  exec("INSERT INTO sales_custgroup VALUES ('M1', '', 'G', 'G', '', 'LAYOUTENVELOPE#SEP#LAY7')");
  exec("INSERT INTO sales_list VALUES ('C', 'PRD'), ('G', 'PRD')");
  exec(
      "INSERT INTO sales_productlist (listnumb, rectype, suppcode, compcode, descr, engraving, envelope, "
      "EngFlag, "
      "EngText1, Special) VALUES ('C', 'L', 'LUM', 'PR15', 'Own name', '', 'BAG1', 'YES', 'E1', "
      "'PLRES2#SEP#R2'), "
      "('G', 'L', 'LUM', 'PR15', 'Group name', 'GRP', ',L2', 'NO', 'G1', 'PLRES1#SEP#G1'), "
      "('G', 'O', 'LUM', 'PR15', 'Option', '', '', '', '', '')");

  LensProduct fixed = product();
  // By default the number is taken as a number: "00123" loses its zeros and finds customer 123.
  ASSERT_TRUE(fixed.get_PrivateLabel("00123", "LUM", "PR15"));
  EXPECT_EQ(fixed.cPLDescr, "Own name");
  EXPECT_EQ(fixed.cPLEngraving, "");  // the customer's entry is taken whole
  // The envelope is a pair, bag and layout. BAG1 comes from the list entry and so outranks the
  // customer's BAG9; the entry names no layout, so the main group's LAY7 fills the second place.
  EXPECT_EQ(fixed.cPLEnvelope, "BAG1,LAY7");
  EXPECT_FALSE(fixed.lPLEngFlag);  // engraving fields are off
  EXPECT_EQ(fixed.cPLEngText1, "");

  // PL_DYNAMIC lets blank fields be filled from the main group, PL2 switches the engraving fields
  // on, and SPECIAL the reserve fields.
  tableSetting("SALES_PRODUCTLIST", "PL_DYNAMIC", "YES");
  tableSetting("SALES_PRODUCTLIST", "PL2", "YES");
  tableSetting("SALES_PRODUCTLIST", "SPECIAL", "YES");
  LensProduct dynamic = product();
  ASSERT_TRUE(dynamic.get_PrivateLabel("123", "LUM", "PR15"));
  EXPECT_EQ(dynamic.cPLDescr, "Own name");
  EXPECT_EQ(dynamic.cPLEngraving, "GRP");  // filled from the main group
  EXPECT_TRUE(dynamic.lPLEngFlag);
  EXPECT_EQ(dynamic.cPLEngText1, "E1");  // the group's engraving lines do not mix in
  // The special data is merged name by name: PLRES1 is only in the group's entry, PLRES2 only in
  // the customer's, and both arrive.
  EXPECT_EQ(dynamic.cPLRes1, "G1");
  EXPECT_EQ(dynamic.cPLRes2, "R2");

  // The main group's entry alone, for the group's customer under another number type.
  setting("CONFIGURATION", "CUSTOMERNUMTYPE", "TXT");
  // Under the type "TXT" the zeros count, so "00123" finds the second customer. That one has no
  // list, which leaves the group's entry as the only source.
  LensProduct group = product();
  ASSERT_TRUE(group.get_PrivateLabel("00123", "LUM", "PR15"));
  EXPECT_EQ(group.cPLDescr, "Group name");
  EXPECT_FALSE(group.lPLEngFlag);
  // The group's entry gives a layout but no bag. The place before the comma stays empty, so that
  // L2 is still read as the layout, and LAY7 does not replace it.
  EXPECT_EQ(group.cPLEnvelope, ",L2");

  LensProduct unknown = product();
  // A value set beforehand shows that a failed search leaves the fields untouched.
  unknown.cPLDescr = "kept";
  EXPECT_FALSE(unknown.get_PrivateLabel("999", "LUM", "PR15"));
  EXPECT_EQ(unknown.cPLDescr, "kept");
}

// The program's own sales tables hold every column the private label is
// read from; a statement the server refuses is told, not taken for "no
// private label".
TEST_F(LensProductSql, PrivateLabelFromTheProgramsOwnTables) {
  // The real schema is used here instead of tables made by hand, so a column name that the
  // statement and the schema do not share would fail the first read.
  schema();
  exec(
      "INSERT INTO sales_customer (CustNumb, MainGroup, SubGroup, ListNumb2, Logistic) VALUES "
      "('       123', 'M1', 'S1', 'C', 'LAYOUTENVELOPE#SEP#LAY7')");
  exec("INSERT INTO sales_list (ListNumb, ListType) VALUES ('C', 'PRD')");
  exec(
      "INSERT INTO sales_productlist (ProdNumb, ListNumb, RecType, SuppCode, CompCode, Descr, Engraving, "
      "Clichee, Envelope, Delivery, EngFlag, EngText1, EngText6, CliFlag, CliText1, Special) VALUES (1, 'C', "
      "'L', 'LUM', 'PR15', 'Own name', 'ENG9', 'CLI3', 'BAG1', 'Express', 'YES', 'E1', 'E6', 'YES', 'C1', "
      "'PLRES3#SEP#R3')");
  for (const char* key : {"PL2", "CLIFIELDS", "SPECIAL"}) tableSetting("SALES_PRODUCTLIST", key, "YES");
  LensProduct p = product();
  ASSERT_TRUE(p.get_PrivateLabel("123", "LUM", "PR15"));
  EXPECT_EQ(p.cPLDescr, "Own name");
  EXPECT_EQ(p.cPLEngraving, "ENG9");
  EXPECT_EQ(p.cPLClichee, "CLI3");
  EXPECT_EQ(p.cPLEnvelope, "BAG1,LAY7");
  EXPECT_EQ(p.cPLDelivery, "Express");
  EXPECT_TRUE(p.lPLEngFlag);
  EXPECT_EQ(p.cPLEngText1, "E1");
  EXPECT_EQ(p.cPLEngText6, "E6");
  EXPECT_TRUE(p.lPLCliFlag);
  EXPECT_EQ(p.cPLCliText1, "C1");
  EXPECT_EQ(p.cPLRes3, "R3");
  // A read that works puts up no message, so the single message counted further down belongs to
  // the refused statement.
  EXPECT_TRUE(messages->texts().empty());

  // The message in the program's words: its English language file.
  for (const auto& f : config::defaults::files())
    if (f.name == "LANG_en.INI") std::ofstream(work.path() / "LANG_en.INI", std::ios::binary) << f.bytes;
  // The language is set up only after its file has been written to the working directory.
  pub().oLang = std::make_shared<config::VQ_Language>();
  pub().oLang->setLang("en");
  // Without this column the server refuses the whole statement, which must show as a message and
  // not only as a false result.
  exec("ALTER TABLE sales_productlist DROP COLUMN Delivery");
  LensProduct refused = product();
  EXPECT_FALSE(refused.get_PrivateLabel("123", "LUM", "PR15"));
  ASSERT_EQ(messages->texts().size(), 1u);
  // rfind with position 0 can match only at the very start, so this checks how the message begins.
  // The server's own text follows and is checked separately.
  EXPECT_EQ(messages->texts().front().rfind(
                "The private label of lens PR15 for customer 123 could not be read: ", 0),
            0u)
      << messages->texts().front();
  EXPECT_NE(messages->texts().front().find("Unknown column 'f.delivery'"), std::string::npos)
      << messages->texts().front();
  // The language object is shared through pub(); it is dropped so that later code does not go on
  // using it.
  pub().oLang.reset();
  EXPECT_EQ(refused.cPLDescr, "");
}

using Point = std::array<double, 2>;
// Takes the first two numbers as a value that EXPECT_EQ can compare and print. The comparison is
// exact, which suits the halves and whole numbers used here.
Point point(const ArrayPtr& a) { return {(*a)[0].number(), (*a)[1].number()}; }

TEST_F(LensProductSql, SalesLensFromTheDerivedTables) {
  salesSample();
  // A failed ASSERT in salesSample() returns only from there; without this check the test would go
  // on with tables that were not filled.
  if (HasFatalFailure()) return;
  // The customer's list names the lens and two options in its own words.
  exec(
      "INSERT INTO sales_productlist (ProdNumb, ListNumb, RecType, SuppCode, CompCode, Descr) VALUES "
      "(1, '7', 'L', 'LUM', 'PR15', 'Own progressive'), (2, '7', 'O', 'LUM', 'AR0001', 'Own clear'), "
      "(3, '7', 'O', 'LUM', 'B25', ''), (4, '7', 'O', 'LUM', 'PRISM1', '')");
  setting("PRODUCT", "CODE_CTO", "PRISM1");

  auto all = read("PR15");
  EXPECT_EQ(all->cDescr, "Lumo Progressive 1.5");
  EXPECT_EQ(all->cGroup, "3");
  EXPECT_TRUE(all->lKnifeEdge);
  EXPECT_FALSE(all->lStock);
  EXPECT_EQ(column(all->aCoat, 1), (std::vector<std::string>{"AR0001", "AR0002"}));
  // Every colour is an option of its own: its code is the tint's code.
  EXPECT_EQ(column(all->aTint, 1), (std::vector<std::string>{"B25", "B50", "BG1", "G50"}));
  // The lists are not sorted here, so this column lines up with the codes above: BG1 has 75 and
  // G50 has 50.
  EXPECT_EQ(column(all->aTint, 8), (std::vector<std::string>{"25", "50", "75", "50"}));
  EXPECT_TRUE(all->lCTO);
  EXPECT_EQ(all->cCTOCode, "PRISM1");
  // Pair rules of the lens, one per colour of the tint they name, or the
  // one colour the rule names.
  EXPECT_EQ(column(all->aRules, 3), (std::vector<std::string>{"B50", "B25", "B50", "G50", ""}));

  // With a price list only what the list names is offered: AR0002 is missing from list 7 and drops
  // out. A blank text on the list, as for B25, keeps the catalogue's description.
  auto listed = read("PR15", "R", "7");
  EXPECT_EQ(listed->cDescr, "Own progressive");
  EXPECT_EQ(column(listed->aCoat, 2), std::vector<std::string>{"Own clear"});
  EXPECT_EQ(column(listed->aTint, 2), std::vector<std::string>{"Brown 25 %"});
  // SHOWPLDESC "NO" brings the catalogue's own lens name back, and ALLPRODUCTS "YES" offers
  // options the list does not name, so both coatings return.
  setting("PRODUCT", "SHOWPLDESC", "NO");
  setting("PRODUCT", "ALLPRODUCTS", "YES");
  auto everything = read("PR15", "R", "7");
  EXPECT_EQ(everything->cDescr, "Lumo Progressive 1.5");
  EXPECT_EQ(everything->aCoat->size(), 2u);

  // Sales rules: a bound coating narrows its list, a lens-wide exclusion
  // leaves what a rule "1" allows.
  exec(
      "INSERT INTO sales_combination (SuppCode, LensCode, Deliver, OptCode1, OptCode2, OptCode3) VALUES "
      "('LUM', 'SV15', '2', 'AR0002', '******', '******'), ('LUM', 'SV15', '0', '******', '******', "
      "'******'), "
      "('LUM', 'SV15', '1', 'UV0001', '******', '******')");
  // "******" stands for any option. The rule "2" binds AR0002, so it alone remains and a coating
  // is required. The rule "0" for all options shuts out the rest, except UV0001, which has a rule
  // "1"; no tint has one, so that list is empty.
  auto ruled = read("SV15");
  EXPECT_EQ(column(ruled->aCoat, 1), std::vector<std::string>{"AR0002"});
  EXPECT_TRUE(ruled->lCoat);
  EXPECT_EQ(column(ruled->aUV, 1), std::vector<std::string>{"UV0001"});
  EXPECT_TRUE(ruled->aTint->empty());
  // With REFCHECK off the rules no longer narrow the lists, and both coatings are back although
  // the rows are still in the table.
  setting("PRODUCT", "REFCHECK", "NO");
  EXPECT_EQ(read("SV15")->aCoat->size(), 2u);
}

TEST_F(LensProductSql, SalesStockLensAndTintGroups) {
  salesSample();
  if (HasFatalFailure()) return;
  // SV15 is made a stock lens of an individual type directly in the derived table; PR15 stays as
  // imported and serves as the contrast.
  exec("UPDATE sales_lenstype SET Stock = '1', Individual = 'ZOR', Res3 = '1' WHERE LensCode = 'SV15'");
  setting("PRODUCT", "CODE_CTO", "PRISM1");
  setting("PRODUCT", "CTOTYPE", "INI");
  setting("INDIVIDUAL", "TYPE", "ZOR");
  setting("SPORT", "BASECURVELIST", "4;6;8");
  setting("SPORT", "BASECURVEDEFAULT", "6");
  pub().oIndIni = pub().oLensIni;  // the individual settings in the same file for the test
  auto stock = read("SV15");
  EXPECT_TRUE(stock->lStock);
  // A stock lens gets neither the service nor its code, although CODE_CTO is set; PR15, read under
  // the same settings, gets it.
  EXPECT_FALSE(stock->lCTO);
  EXPECT_EQ(stock->cCTOCode, "");
  EXPECT_TRUE(stock->lIndividual);
  EXPECT_EQ(stock->cIndType, "ZOR");
  EXPECT_TRUE(stock->lBaseCurve);
  // One entry for each value of the list "4;6;8".
  EXPECT_EQ(stock->aBase->size(), 3u);
  EXPECT_EQ(stock->nBaseDefault, 6);
  EXPECT_TRUE(stock->lForm);
  auto other = read("PR15");
  EXPECT_TRUE(other->lCTO);
  EXPECT_EQ(column(other->aOther, 2).front(), "CTO");
  setting("PRODUCT", "CODE_CTO", "");
  EXPECT_FALSE(read("PR15")->lCTO);  // no code: no service, and no crash

  // Tints of one description grouped with their absorptions; the tint-code
  // prefix keeps other tints out.
  setting("PRODUCT", "CHECK", "XOK");
  setting("PRODUCT", "TINTPERC", "YES");
  exec("UPDATE sales_option SET Descr = 'Brown', ColPerc1 = 25 WHERE OptCode = 'B25'");
  exec("UPDATE sales_option SET Descr = 'Brown', ColPerc1 = 50 WHERE OptCode = 'B50'");
  // A first variant with 0 beside a second with 5 tests the edge of the grouping: a missing
  // absorption must not attach Grey to the Brown group before it.
  exec("UPDATE sales_option SET Descr = 'Grey', ColPerc1 = 0 WHERE OptCode = 'BG1'");
  exec("UPDATE sales_option SET Descr = 'Grey', ColPerc1 = 5 WHERE OptCode = 'G50'");
  // The fifth argument asks for the grouping: aTint then has one row per description, and
  // aTintPerc holds the variants of each.
  auto grouped = read("PR15", "R", "", "A", true);
  EXPECT_EQ(column(grouped->aTint, 2), (std::vector<std::string>{"Brown", "Grey"}));
  ASSERT_TRUE(grouped->aTintPerc.isArray());
  std::vector<std::string> groups;
  for (const Value& entry : *grouped->aTintPerc.array()) {
    std::string g;
    // Writes an entry as text for comparison: a variant that is an array becomes "code=percent", a
    // plain value is put in quotes. BG1, with an absorption of 0, thus shows as '', and 5 as " 5
    // %", filled up to two places.
    for (const Value& v : *entry.array())
      g += v.isArray() ? (*v.array())[0].text() + "=" + (*v.array())[1].text() + ";" : "'" + v.text() + "';";
    groups.push_back(g);
  }
  // Grey starts its own group although its first variant has no absorption.
  EXPECT_EQ(groups, (std::vector<std::string>{"B25=25 %;B50=50 %;", "'';G50= 5 %;"}));
  // The filter is the start of the tint code: "G5" keeps G50 and drops BG1, so the Grey row now
  // carries the code G50.
  EXPECT_EQ(column(read("PR15", "R", "", "A", true, "G5")->aTint, 1), std::vector<std::string>{"G50"});
}

// The same lens is read with its geometry first from the calculation table and then from the sales
// table. For the left lens the sign of x changes in both cases, and y stays.
TEST_F(LensProductSql, SalesGeometryFromEitherSourceMirroredForTheLeftLens) {
  schema();
  setting("PRODUCT", "TABLE", "SALES");
  setting("PRODUCT", "REFSV", "SG");
  exec(
      "INSERT INTO sales_lenstype (SuppCode, LensCode, Descr, LGroup, Material) VALUES "
      "('LUM', 'PG1', 'Progressive', '3', '2'), ('LUM', 'SV1', 'Single', '0', '2')");
  exec(
      "INSERT INTO calculation_lens (supplier, lenscode, PRP_X, PRP_Y, LRP_X, LRP_Y, NRP_X1, NRP_Y1, NRP_X2, "
      "NRP_Y2, DRP_X, DRP_Y, Property1) VALUES ('LUM', 'PG1', 2.5, 0, 2.5, 4, 2, -13, 2.5, -14, 2.5, 8, "
      "'xy')");
  auto right = read("PG1", "R", "", "B");
  auto left = read("PG1", "L", "", "B");
  // The second near point of the row, (2.5, -14), is the near reference point; the first, (2,
  // -13), is the one for the minimum.
  EXPECT_EQ(point(right->aBCNRP), (Point{2.5, -14}));
  EXPECT_EQ(point(right->aBCNRPMin), (Point{2, -13}));
  EXPECT_EQ(point(left->aBCSG), (Point{-2.5, 4}));
  EXPECT_EQ(point(left->aBCDRP), (Point{-2.5, 8}));
  EXPECT_EQ(right->cCentering, "xy");  // the calculation catalogue's own code
  // SV1 has no row in calculation_lens, so the default code applies.
  EXPECT_EQ(read("SV1", "L", "", "B")->cCentering, "py");

  // The sales geometry in hundredths instead.
  setting("PRODUCT", "TABLEGEO", "SALES");
  exec(
      "CREATE TABLE sales_lensgeo (suppcode VARCHAR(3), lenscode VARCHAR(6), FarX CHAR(5), FarY CHAR(5), "
      "SegNearX CHAR(5), SegNearY CHAR(5), SegWidth CHAR(4), SegHeight CHAR(4), SegUppRad CHAR(4), "
      "SegLowRad CHAR(4), FarYCross CHAR(4), NearXMax CHAR(4), NearYMax CHAR(4), segtype CHAR(1), "
      "intheight CHAR(4), NearXMin CHAR(4), NearYMin CHAR(4))");
  exec(
      "INSERT INTO sales_lensgeo (suppcode, lenscode, FarX, FarY, FarYCross, NearXMax, NearYMax) VALUES "
      "('LUM', 'PG1', '00250', '00000', '0400', '0250', '1400'), ('LUM', 'SV1', '00250', '', '0400', '', "
      "'')");
  // Hundredths in text form: '00250' is 2.5, and -2.5 for the left lens.
  auto sales = read("PG1", "L", "", "B");
  EXPECT_EQ(point(sales->aBCOC), (Point{-2.5, 0}));
  // The y of 10 differs from the 8 in the calculation row, which shows that the sales geometry has
  // taken over.
  EXPECT_EQ(point(sales->aBCDRP), (Point{-2.5, 10}));
  // NearYMax is stored without a sign; '1400' becomes -14 because the near point lies below.
  EXPECT_EQ(point(sales->aBCNRP), (Point{-2.5, -14}));
  auto single = read("SV1", "L", "", "B");
  EXPECT_EQ(point(single->aBCOC), (Point{-2.5, 0}));
  // A blank FarY counts as 0, and FarYCross '0400' gives the 4.
  EXPECT_EQ(point(single->aBCSG), (Point{-2.5, 4}));
}

TEST_F(LensProductSql, CalculationTablesGiveMaterialGroupAndGeometry) {
  schema();
  setting("PRODUCT", "TABLE", "CALC");
  // This type also serves as the supplier when a call names none, as the last part of the test
  // does.
  setting("MEROVANT", "TYPE", "LUM");
  exec(
      "INSERT INTO calculation_material (MatCode, Material, LMatCode) VALUES ('M1', 'MIN', 'G15'), "
      "('Y1', 'Y', 'PC'), ('Y2', 'YX', ''), ('X1', 'X', 'TRV')");
  exec(
      "INSERT INTO calculation_lens (supplier, lenscode, Descr, MatCode, LensGroup, Surface1, Surface2, "
      "StockRX, "
      "PRP_X, PRP_Y, LRP_X, LRP_Y, ERP_X, ERP_Y, NRP_X1, NRP_Y1, NRP_X2, NRP_Y2, DRP_X, DRP_Y, SType, SDiam, "
      "SegHeight, Controls, XCalc, XBDCode, Alias1, Property1, Special) VALUES "
      "('LUM', 'C1', 'Mineral SV', 'M1', 'SV', 'AS', '', 'S', 1, 0, 1, 4, 0.5, 1, 0, 0, 0, 0, 0, 0, '', 0, "
      "0, "
      "'1010', 'XC', 'BD', 'A1', '  ', 'CALCMOD#SEP#M7#CRLF#FORCEDBATORIC#SEP#YES'), "
      "('LUM', 'C2', 'Bifocal', 'Y1', 'BI', '', '', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'S', 28, 18, '', "
      "'', '', '', 'zz', ''), "
      "('LUM', 'C3', 'Degressive', 'Y2', 'XX', 'DG', '', '', 2, 0, 2, 4, 0, 0, 1, -12, 2, -14, 2, 8, '', 0, "
      "0, '', '', '', '', '', ''), "
      "('LUM', 'C4', 'Free form', 'X1', 'PR', '', 'FA', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, "
      "'', "
      "'', '', '', '', ''), "
      "('LUM', 'C5', 'No material', 'NONE', 'SV', '', '', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, "
      "'', "
      "'', '', '', '', '')");
  // The material follows the row MatCode points to: MIN gives "1", Y "3", YX "2", X "4", and C5,
  // whose code has no row, "2". The group comes from LensGroup, but C3 has the unknown "XX" and
  // gets "4" through its surface DG. C1 is aspheric by AS on the first surface, C4 by FA on the
  // second, which also makes it free form. A blank Property1 gives "py".
  struct Case {
    const char* lens;
    const char* material;
    const char* group;
    const char* centering;
    const char* asphere;
    bool freeForm;
  } cases[] = {{"C1", "1", "0", "py", "1", false},
               {"C2", "3", "1", "zz", "0", false},
               {"C3", "2", "4", "py", "0", false},
               {"C4", "4", "3", "py", "1", true},
               {"C5", "2", "0", "py", "0", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lens);
    auto p = read(c.lens);
    EXPECT_EQ(p->cMaterial, c.material);
    EXPECT_EQ(p->cGroup, c.group);
    EXPECT_EQ(p->cCentering, c.centering);
    EXPECT_EQ(p->cAsphere, c.asphere);
    EXPECT_EQ(p->lFreeForm, c.freeForm);
    // A free-form lens counts as an individual one, and no other case here does.
    EXPECT_EQ(p->lIndividual, c.freeForm);
    EXPECT_TRUE(p->aCoat->empty());
    // On this road the service is open to each case, even to C1, a stock lens.
    EXPECT_TRUE(p->lCTO);
  }
  auto mineral = read("C1", "L");
  EXPECT_TRUE(mineral->lStock);
  EXPECT_EQ(mineral->cLMatCode, "G15");
  EXPECT_EQ(mineral->cControls, "1010");
  EXPECT_EQ(mineral->cXCalc, "XC");
  EXPECT_EQ(mineral->cXBDCode, "BD");
  EXPECT_EQ(mineral->cAlias1, "A1");
  EXPECT_EQ(point(mineral->aBCOC), (Point{-1, 0}));
  // The left lens mirrors this point too: x 0.5 becomes -0.5, and y stays 1.
  EXPECT_EQ(point(mineral->aBCSB), (Point{-0.5, 1}));
  EXPECT_EQ(mineral->cCalcMod, "");  // the special data only when the tables say so
  // Special holds entries divided by #CRLF#, each a name and a value around #SEP#. CALCMOD gives
  // M7, and FORCEDBATORIC with YES sets lAtoric.
  tableSetting("CALCULATION_LENS", "SPECIAL", "YES");
  auto special = read("C1");
  EXPECT_EQ(special->cCalcMod, "M7");
  EXPECT_TRUE(special->lAtoric);
  auto bifocal = read("C2");
  // The segment type "S" is turned into the code "1"; the box is SDiam by SegHeight, 28 by 18.
  EXPECT_EQ(bifocal->cSegType, "1");
  EXPECT_EQ(point(bifocal->aSegBox), (Point{28, 18}));
  auto degressive = read("C3", "L");
  EXPECT_EQ(point(degressive->aBCNRPMin), (Point{-1, -12}));
  EXPECT_EQ(point(degressive->aBCDRP), (Point{-2, 8}));

  // By name, with the supplier of the installation when none is given; an
  // unknown lens leaves the product as it was.
  auto object = std::make_shared<LensProduct>("R");
  // The reference and the Value handed to callMethod share one object, so what the call by name
  // fills in can be read through p.
  LensProduct& p = *object;
  const platform::EvalResult r =
      platform::callMethod(Value(object), "READ_SQL_CALC_PRODUCT", {Value(""), Value("C2")});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.value.logical());
  EXPECT_EQ(p.cSupplier, "LUM");
  // The product still holds C2 from the call by name, and the failed read must not clear it.
  EXPECT_FALSE(p.read_Product("LUM", "NONE"));
  EXPECT_EQ(p.cDescr, "Bifocal");
}

}  // namespace
}  // namespace orv::test
