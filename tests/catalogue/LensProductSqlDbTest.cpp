// The lens product lookups on the SQL stores: delivery ranges and diameters
// from the zu6_ and the sales tables, price lists and price groups,
// calculation properties and private labels.
#include <gtest/gtest.h>

#include "catalogue/LensProduct.h"
#include "tables/TablesDbTest.h"

namespace orv::test {
namespace {

using catalogue::LensProduct;
using platform::ArrayPtr;
using platform::Value;

std::vector<std::string> column(const ArrayPtr& rows, std::size_t i) {
  std::vector<std::string> out;
  for (const Value& r : *rows) out.push_back((*r.array())[i - 1].text());
  return out;
}

class LensProductSql : public TablesDbTest {
 protected:
  void SetUp() override {
    TablesDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    setting("MEROVANT", "DATAACCESS", "SQL");
  }
  void setting(const char* section, const char* key, const char* value) {
    pub().oLensIni->SetString(section, key, value);
  }
  void tableSetting(const char* section, const char* key, const char* value) {
    pub().oTableIni->SetString(section, key, value);
  }
  void exec(const std::string& sql) { ASSERT_TRUE(db_->exec(sql)) << db_->diag().message << "\n" << sql; }
  LensProduct product(const char* lens = "") {
    LensProduct p("R");
    p.clear();
    p.cSupplier = "LUM";
    p.cLensCode = lens;
    return p;
  }
  void salesRanges() {
    exec(
        "CREATE TABLE sales_lenstype (suppcode CHAR(3), lenscode CHAR(6), form CHAR(2), stock CHAR(1), "
        "mindiam CHAR(4))");
    exec(
        "CREATE TABLE sales_lensrange (suppcode CHAR(3), lenscode CHAR(6), diam1 CHAR(2), diam2 CHAR(2), "
        "diam3 CHAR(2), cribtype CHAR(1), powerfr CHAR(5), powerto CHAR(5), cylfr CHAR(4), cylto CHAR(4), "
        "cylpfr CHAR(3), cylpto CHAR(3), prsto CHAR(4), addfr CHAR(4), addto CHAR(4), addgrad CHAR(1), "
        "sphstep CHAR(1), cylstep CHAR(1))");
  }
};

TEST_F(LensProductSql, Zu6RangesAndDiameters) {
  createSchema();
  exec(
      "INSERT INTO zu6_lensrange (suppcode, LENSCODE, DIAM, POWERFR, POWERTO, CYLFR, CYLTO, CYLPFR, ADDTO, "
      "ADDGRAD, STOCK, MINDIAM, ADDFR) VALUES "
      "('LUM', 'SV15', '6570', '-0600', '+0400', '0000', '0200', '000', '0100', '1', '0', '58', '0100'), "
      "('LUM', 'SV15', '7070', '-0800', '+0600', '0000', '0400', '000', '0100', '2', '1', '', '0100'), "
      "('LUM', 'O''K', '7575', '-0800', '+0600', '0000', '0400', '000', '0000', '2', '0', '', '')");
  LensProduct p = product("SV15");
  p.cGroup = "0";
  p.AnalyzeDiameter();
  ASSERT_EQ(p.aDiam->size(), 2u);
  EXPECT_EQ((*p.aDiam)[0].text(), "6570");
  EXPECT_EQ(p.nVorDez, 5);
  EXPECT_TRUE(p.lCent);
  EXPECT_EQ(p.nMinDM, 58);
  EXPECT_FALSE(p.lDevDM);
  EXPECT_EQ(p.nAddition, 1.0);

  p.get_DeliveryRanges();
  ASSERT_EQ(p.aRange->size(), 2u);
  EXPECT_EQ(column(p.aRange, 1), (std::vector<std::string>{"6570", "7070"}));
  EXPECT_EQ(column(p.aRange, 13), (std::vector<std::string>{"1", "2"}));
  // The zu6_ tables carry no step codes.
  EXPECT_EQ(p.cSphStep, "");
  EXPECT_EQ(p.cAddStep, "1");
  EXPECT_EQ(p.get_ListDiameter("", "", 68, 0), (std::vector<double>{70, 70}));

  // Codes reach the server as values, quotes and all.
  LensProduct quoted = product("O'K");
  quoted.get_DeliveryRanges();
  EXPECT_EQ(column(quoted.aRange, 1), std::vector<std::string>{"7575"});
}

TEST_F(LensProductSql, SalesRangesByCribType) {
  salesRanges();
  setting("PRODUCT", "TABLE", "SALES");
  exec(
      "INSERT INTO sales_lenstype VALUES ('LUM', 'BOTH', 'RO', '0', ' 60'), ('LUM', 'RND', 'R', '1', ''), "
      "('LUM', 'NONE', '', '0', '')");
  exec(
      "INSERT INTO sales_lensrange (suppcode, lenscode, diam1, diam2, diam3, cribtype, addgrad, sphstep, "
      "cylstep) "
      "VALUES ('LUM', 'BOTH', '70', '65', '', 'A', '1', '2', '3'), ('LUM', 'BOTH', '75', '75', '', 'O', '1', "
      "'2', '3'), ('LUM', 'RND', '70', '0', '', 'A', '1', '2', '3'), ('LUM', 'NONE', '70', '', '', 'A', '1', "
      "'2', '3'), ('LUM', 'RND', '80', '', '', 'X', '1', '2', '3')");
  LensProduct both = product("BOTH");
  both.get_DeliveryRanges();
  EXPECT_EQ(column(both.aRange, 1), (std::vector<std::string>{"7065", "7065", "75  "}));
  EXPECT_EQ(column(both.aRange, 3), (std::vector<std::string>{" ", "E", "E"}));
  EXPECT_EQ(both.cSphStep, "");  // the step columns only when the tables say so
  tableSetting("SALES_LENSRANGE", "SPHSTEP", "YES");
  both.get_DeliveryRanges("", "", true);
  EXPECT_EQ(column(both.aRange, 1), (std::vector<std::string>{"70", "75"}));
  EXPECT_EQ(column(both.aRange, 3), (std::vector<std::string>{"A", "O"}));
  EXPECT_EQ(both.cSphStep, "2");
  EXPECT_EQ(both.get_ListDiameter("", "", 68, 0), (std::vector<double>{70, 65}));

  LensProduct round = product("RND");
  round.get_DeliveryRanges();
  EXPECT_EQ(column(round.aRange, 1), std::vector<std::string>{"70  "});
  EXPECT_TRUE(product("NONE").get_DeliveryRanges().aRange->empty());

  both.cGroup = "0";
  both.AnalyzeDiameter();
  EXPECT_TRUE(both.lElliptic);
  EXPECT_TRUE(both.lRound.logical());
  EXPECT_EQ(both.nMinDM, 60);
  EXPECT_EQ(both.nMaxDM, 75);
}

TEST_F(LensProductSql, PriceListsPriceGroupsAndCalculationProperties) {
  exec(
      "CREATE TABLE sales_productlist (suppcode CHAR(3), compcode CHAR(6), rectype CHAR(1), listnumb "
      "CHAR(5))");
  exec(
      "CREATE TABLE sales_price (suppcode CHAR(3), compcode CHAR(6), rectype CHAR(1), listnumb CHAR(5), "
      "cribtype CHAR(1), diam1 CHAR(2), diam2 CHAR(2), pgsph CHAR(2), pgtor CHAR(2), price CHAR(9))");
  exec("CREATE TABLE calculation_lens (Supplier CHAR(3), LensCode CHAR(6), Controls CHAR(10))");
  exec(
      "INSERT INTO sales_productlist VALUES ('LUM', 'SV15', 'L', '2'), ('LUM', 'SV15', 'L', '3'), "
      "('LUM', 'SV15', 'O', '1')");
  exec(
      "INSERT INTO sales_price VALUES ('LUM', 'SV15', 'L', '2', 'R', '65', '70', '01', '02', '12.50'), "
      "('LUM', 'SV15', 'O', '2', 'R', '65', '70', '01', '02', '99'), "
      "('LUM', 'SV15', 'L', '3', 'R', '70', '70', '01', '02', '13.00')");
  exec("INSERT INTO calculation_lens VALUES ('LUM', 'SV15', '1010'), ('LUM', 'ONE', '1')");

  LensProduct p = product();
  EXPECT_TRUE(p.getPriceList("LUM", "SV15", {"1", "2", "3"}));
  EXPECT_EQ(p.cListNumb, "2");
  EXPECT_EQ(p.cLensCode, "SV15");
  EXPECT_FALSE(p.getPriceList("", "", {"1", "9"}));  // an option's list does not count
  EXPECT_FALSE(p.getPriceList("", "", {}));
  EXPECT_EQ(p.cListNumb, "2");

  p.get_PriceGroups("", "", "2");
  ASSERT_TRUE(p.aPrice.isArray());
  ASSERT_EQ(p.aPrice.array()->size(), 1u);
  EXPECT_EQ(column(p.aPrice.array(), 6), std::vector<std::string>{"12.50"});
  p.get_PriceGroups("", "", "1");
  EXPECT_TRUE(p.aPrice.array()->empty());

  struct Case {
    const char* property;
    const char* lens;
    const char* expected;
  } cases[] = {{"EXT", "SV15", "1"}, {"DEC", "SV15", "0"}, {"CLK", "SV15", "0"}, {"clk", "SV15", ""},
               {"XYZ", "SV15", ""},  {"CLK", "ONE", ""},   {"EXT", "ONE", "1"},  {"EXT", "NONE", ""}};
  for (const Case& c : cases)
    EXPECT_EQ(p.get_CalcProperty(c.property, "", c.lens), c.expected) << c.property << c.lens;
}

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
  exec(
      "INSERT INTO sales_customer VALUES ('       123', 'M1', 'S1', 'C', '', 'BAGENVELOPE#SEP#BAG9'), "
      "('     00123', 'M1', 'S1', '', '', '')");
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
  ASSERT_TRUE(fixed.get_PrivateLabel("00123", "LUM", "PR15"));
  EXPECT_EQ(fixed.cPLDescr, "Own name");
  EXPECT_EQ(fixed.cPLEngraving, "");  // the customer's entry is taken whole
  EXPECT_EQ(fixed.cPLEnvelope, "BAG1,LAY7");
  EXPECT_FALSE(fixed.lPLEngFlag);  // engraving fields are off
  EXPECT_EQ(fixed.cPLEngText1, "");

  tableSetting("SALES_PRODUCTLIST", "PL_DYNAMIC", "YES");
  tableSetting("SALES_PRODUCTLIST", "PL2", "YES");
  tableSetting("SALES_PRODUCTLIST", "SPECIAL", "YES");
  LensProduct dynamic = product();
  ASSERT_TRUE(dynamic.get_PrivateLabel("123", "LUM", "PR15"));
  EXPECT_EQ(dynamic.cPLDescr, "Own name");
  EXPECT_EQ(dynamic.cPLEngraving, "GRP");  // filled from the main group
  EXPECT_TRUE(dynamic.lPLEngFlag);
  EXPECT_EQ(dynamic.cPLEngText1, "E1");  // the group's engraving lines do not mix in
  EXPECT_EQ(dynamic.cPLRes1, "G1");
  EXPECT_EQ(dynamic.cPLRes2, "R2");

  // The main group's entry alone, for the group's customer under another number type.
  setting("CONFIGURATION", "CUSTOMERNUMTYPE", "TXT");
  LensProduct group = product();
  ASSERT_TRUE(group.get_PrivateLabel("00123", "LUM", "PR15"));
  EXPECT_EQ(group.cPLDescr, "Group name");
  EXPECT_FALSE(group.lPLEngFlag);
  EXPECT_EQ(group.cPLEnvelope, ",L2");

  LensProduct unknown = product();
  unknown.cPLDescr = "kept";
  EXPECT_FALSE(unknown.get_PrivateLabel("999", "LUM", "PR15"));
  EXPECT_EQ(unknown.cPLDescr, "kept");
}

}  // namespace
}  // namespace orv::test
