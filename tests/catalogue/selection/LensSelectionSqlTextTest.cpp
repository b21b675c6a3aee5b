// The statements of the SQL lens lookups as text: the conditions of each
// edition, one bound marker per value, and the text other servers are shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/selection/LensSelectionSql.h"
#include "catalogue/selection/Order_Info.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "support/TempDir.h"

namespace orv::test {
namespace {

using catalogue::selection::lensListStatementSales;
using catalogue::selection::lensListStatementZu6;
using catalogue::selection::Order_Info;
using catalogue::selection::Order_Info_Side;
using catalogue::selection::rangeStatementSales;
using catalogue::selection::rangeStatementZu6;

// The join with zu6_lensrange drops a lens type that has no range row, and DISTINCT folds the
// several rows of a type with many ranges into one. The double space before a.suppcode belongs to
// the expected text, because the tests compare whole strings.
const std::string kZu6Head =
    "SELECT DISTINCT a.lenscode, a.descr, a.sort1, a.adddeg, a.individual, a.delfrom, a.delto FROM "
    "zu6_lenstype a, zu6_lensrange b "
    "WHERE a.suppcode = b.suppcode AND a.lenscode = b.lenscode AND  a.suppcode = ?";
// The LEFT JOIN keeps a lens type that has no calculation_lens row; its two diameters then come
// back as NULL. This is the select without a customer list; with one, the FROM part and the
// individual column differ.
const std::string kSalesHead =
    "SELECT DISTINCT a.lenscode, a.descr, a.sort1, a.adddeg, '' AS individual, cl.Dia1, cl.Dia2, '', "
    "a.DelFr, "
    "a.DelTo FROM sales_lenstype a LEFT JOIN calculation_lens cl ON a.SuppCode = cl.Supplier AND a.LensCode "
    "= cl.LensCode "
    "WHERE  a.suppcode = ?";

// Each test starts from one order whose right side is filled just far enough for both builders to
// return a statement. Members are destroyed in reverse order, so cwd_ goes before dir_, the
// directory it was built on.
class LensSelectionSqlTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cwd_ = std::make_unique<ScopedCwd>(dir_.path());
    // The file is written before TIniFile names it by a relative path, which resolves only because
    // the working directory was changed first.
    dir_.write("MEROVANT.INI", "[CONFIGURATION]\nSTOCK=NO\n");
    pub_->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub_->cPubServerType = "MYSQL";
    info_ = Order_Info::create();
    // The quote inside the supplier shows that the value travels as a parameter: the statement
    // text must hold a marker there, and the parameter must keep the quote undoubled.
    info_->cSupplier = "X'1";
    side().cMaterial = "2";
    // Each character of the group is a list element of its own, so "03" yields IN (?,?) while the
    // single material "2" yields IN (?).
    side().cGroup = info_->cGroup = "03";
  }
  Order_Info_Side& side() { return *info_->oSideR; }

  ScopedPub pub_;
  TempDir dir_;
  std::unique_ptr<ScopedCwd> cwd_;
  std::shared_ptr<Order_Info> info_;
};

// Each edition's condition after the supplier, material and group lists.
TEST_F(LensSelectionSqlTextTest, Zu6ListConditionsPerEdition) {
  struct Case {
    const char* check;
    const char* infoType;
    const char* prog;
    const char* sport;
    const char* near;
    const char* refr;
    const char* group;
    std::string tail;
    // Counts the bound values: supplier, one material and two groups make 4. KWE adds the
    // refraction value "1" for type5 and reaches 5. The ZEQ case with group "34" writes its groups
    // as literals, so only supplier and material remain, which makes 2.
    std::size_t params;
  };
  const std::string lists = " AND a.material IN (?) AND a.lgroup IN (?,?)";
  const std::vector<Case> cases = {
      {"XAJ", "LENS", "", "", "", "", "03", lists, 4},
      {"KWE", "LENS", "O", "", "", "1", "03", lists + " AND a.type4 = ' '  AND a.type5 = ? ", 5},
      {"XUH", "LENS", "I", "", "", "", "03", lists + " AND a.type1 = 'I' AND a.type2 = ' ' ", 4},
      {"XUH", "LENS", "", "", "C", "", "03",
       lists + " AND (a.type1 = ' '  OR a.type1 IS NULL OR a.individual = 'ZUWRO7' ) ", 4},
      {"WOX", "CALC", "", "", "", "", "03", lists, 4},
      {"WOX", "LENS", "", "", "", "", "03",
       lists + " AND ((a.type1 = ' ' OR a.type1 IS NULL) OR a.type1 = 'I' AND (a.type2 = ' ' OR a.type2 IS "
               "NULL))",
       4},
      {"ZEQ", "LENS", "O", "", "", "", "03",
       lists + " AND a.photo = 0  AND (a.type1 = ' ' OR a.type1 IS NULL) ", 4},
      // Sport with group 4: the supplier and material conditions stay.
      {"ZEQ", "LENS", "", "S", "", "", "34",
       " AND a.material IN (?) AND a.photo = 0  AND ((a.lgroup IN ('0','3') AND a.type1 = 'I' AND a.type2 = "
       "'S') "
       "OR (a.lgroup = '4' AND ((a.type1 = ' ' OR a.type1 IS NULL) OR a.type1 = 'I' AND (a.type2 = ' ' OR "
       "a.type2 IS NULL))))",
       2},
  };
  // All cases share one order, so each pass assigns every field a case can vary; a value left from
  // the case before would add conditions to the next text. The group changes on the side only, and
  // the order's own group stays "03".
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.check) + " " + c.infoType + " " + c.group);
    info_->cInfoType = c.infoType;
    side().cProductCheck = c.check;
    side().cTypeProg = c.prog;
    side().cTypeSport = c.sport;
    side().cTypeNear = c.near;
    side().cTypeRefr = c.refr;
    side().cGroup = c.group;
    const auto b = lensListStatementZu6(side(), *info_, true);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->text(), kZu6Head + c.tail);
    EXPECT_EQ(b->params().size(), c.params);
    EXPECT_EQ(b->params().front().text(), "X'1");
  }
}

// An IN list without elements is not valid in MySQL, so the builders return nothing instead. An
// empty material or group is enough for that, and so is a product group of only "#" marks, even
// when material and group are filled.
TEST_F(LensSelectionSqlTextTest, ListsThatWouldBeEmptySendNothing) {
  struct Case {
    const char* check;
    const char* material;
    const char* group;
    const char* prodGroup;
    bool zu6;
  };
  const std::vector<Case> cases = {
      {"XAJ", "", "0", "", true},  {"XAJ", "2", "", "", true},    {"VAR", "2", "0", "##", true},
      {"ZEQ", "2", "", "", false}, {"VAR", "2", "0", "#", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.check) + "/" + c.material + "/" + c.group + "/" + c.prodGroup);
    side().cProductCheck = c.check;
    side().cMaterial = c.material;
    side().cGroup = c.group;
    side().cProdGroup = c.prodGroup;
    EXPECT_FALSE(c.zu6 ? lensListStatementZu6(side(), *info_, true)
                       : lensListStatementSales(side(), *info_, true));
  }
}

// The type letters decide the form of the condition: "N" gives fixed literals, "MN" gives no
// condition at all, "SX" under VAR gives two markers joined by OR, and "MS" under ZOV gives a list
// of two markers.
TEST_F(LensSelectionSqlTextTest, SalesListConditions) {
  struct Case {
    const char* check;
    const char* prog;
    const char* type;
    const char* index;
    const char* progLen;
    std::string tail;
  };
  const std::string lists = " AND a.active = '1' AND a.material IN (?) AND a.lgroup IN (?,?)";
  const std::vector<Case> cases = {
      {"XAJ", "", "N", "", "", lists + " AND (a.type = '0' OR a.type = '2')"},
      {"XAJ", "", "MN", "", "", lists},
      {"VAR", "", "SX", "", "", lists + " AND a.photo = 0 AND (a.type = ? OR a.type = ?)"},
      {"VAR", "PC", "", "1.6", "5",
       lists +
           " AND a.photo = 0 AND a.lindex = ? AND (a.type3 = ? OR a.type3 = ?) AND SUBSTRING(sort2,1,2) = ?"},
      {"ZOV", "B", "MS", "", "", lists + " AND a.Photo = 0 AND a.type3 IN ('B',' ') AND a.type IN (?,?)"},
      {"ZEQ", "", "", "", "",
       " AND a.active = '1' AND a.material IN (?) AND a.photo = 0  AND (a.lgroup IN (?,?) AND ((a.type1 = ' "
       "' OR "
       "a.type1 IS NULL) OR a.type1 = 'I' AND (a.type2 = ' ' OR a.type2 IS NULL)))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.check);
    side().cProductCheck = c.check;
    side().cTypeProg = c.prog;
    side().cType = c.type;
    side().cIndex = c.index;
    side().cProgLen = c.progLen;
    const auto b = lensListStatementSales(side(), *info_, true);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->text(), kSalesHead + c.tail);
  }
  // The program length is bound padded to two characters, the index as a number.
  side().cProductCheck = "VAR";
  // The type and program fields are still empty from the last case, so no markers of theirs shift
  // the positions: supplier is 0, material 1, the groups 2 and 3, the index 4, and the program
  // length comes last.
  side().cIndex = "1.6";
  side().cProgLen = "5";
  const auto b = lensListStatementSales(side(), *info_, true);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->params().back().text(), " 5");
  EXPECT_TRUE(b->params()[4].isNumber());
}

// A rejected index stops the whole statement rather than just dropping its condition, and each of
// the four values leaves one log line. A decimal comma and a minus sign are refused as well as
// letters.
TEST_F(LensSelectionSqlTextTest, IndexThatIsNoPlainNumberSendsNothing) {
  std::vector<std::string> log;
  // The hook holds a reference to the local log, so the saved one must be put back before the test
  // returns. The checks in the loop are EXPECT for that reason too: an ASSERT would leave early
  // and skip the restore.
  const auto saved = platform::setRuntimeLogHook([&](std::string_view l) { log.emplace_back(l); });
  side().cProductCheck = "VAR";
  for (const char* index : {"1.6 OR 1=1", "1,6", "-1", "x"}) {
    side().cIndex = index;
    EXPECT_FALSE(lensListStatementSales(side(), *info_, true)) << index;
  }
  platform::setRuntimeLogHook(saved);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(LensSelectionSqlTextTest, CustomerListJoinBindsTheListNumber) {
  info_->lCustList = true;
  info_->cCustList = "7'";
  const auto b = lensListStatementSales(side(), *info_, true);
  ASSERT_TRUE(b);
  // Searching backwards from position 0 can only match at the start, so this compares the
  // beginning of the text and leaves the conditions after the supplier open.
  EXPECT_EQ(
      b->text().rfind(
          "SELECT DISTINCT a.lenscode, a.descr, a.sort1, a.adddeg, a.individual, cl.Dia1, cl.Dia2, b.descr, "
          "a.DelFr, a.DelTo FROM "
          "sales_lenstype a JOIN sales_productlist b ON a.suppcode = b.suppcode AND a.lenscode = b.compcode "
          "AND b.listnumb = ? AND b.rectype = 'L' LEFT JOIN calculation_lens cl ON a.suppcode = cl.Supplier "
          "AND a.lenscode = cl.LensCode WHERE  a.suppcode = ?",
          0),
      0u);
  // Parameters follow the order of their markers. The list number stands in the JOIN, ahead of the
  // supplier in WHERE, and so comes first.
  EXPECT_EQ(b->params().front().text(), "7'");
}

// What other servers are shown: literals with the quote doubled; the empty
// text of the plain select as ORA holds it.
TEST_F(LensSelectionSqlTextTest, OtherServersAsText) {
  info_->cSupplier = "O'K";
  side().cMaterial = "2";
  side().cGroup = "0";
  const auto zu6 = lensListStatementZu6(side(), *info_, true);
  ASSERT_TRUE(zu6);
  // One built statement is rendered for both servers, since literal takes the server as an
  // argument.
  for (const char* server : {"MSSQL", "ORA"})
    EXPECT_EQ(zu6->literal(server),
              "SELECT DISTINCT a.lenscode, a.descr, a.sort1, a.adddeg, a.individual, a.delfrom, a.delto FROM "
              "zu6_lenstype a, zu6_lensrange b WHERE a.suppcode = b.suppcode AND a.lenscode = b.lenscode AND "
              " a.suppcode = 'O''K' "
              "AND a.material IN ('2') AND a.lgroup IN ('0')")
        << server;
  // The plain select's empty column is chosen while the statement is built, so the server type has
  // to be set before the call. Oracle treats '' as NULL, hence the single blank.
  pub_->cPubServerType = "ORA";
  const auto sales = lensListStatementSales(side(), *info_, true);
  ASSERT_TRUE(sales);
  EXPECT_NE(sales->text().find("' ' AS individual"), std::string::npos);
}

// Without a code the statement asks for all lenses of aLensMTG, one marker each, so three codes
// and the supplier make 4 parameters. With a code it compares with that one alone, and the listed
// lenses play no part.
TEST_F(LensSelectionSqlTextTest, RangeStatementsBindEveryCode) {
  // A quote, a backslash and trailing blanks are characters that would matter inside a literal; as
  // bound values they leave the text unchanged.
  for (const char* code : {"A'1", "B\\2", "C3  "})
    side().aLensMTG.push_back(std::make_shared<const catalogue::selection::LensEntry>(
        catalogue::selection::LensEntry{code, "", "", "", "", {}}));
  const auto zu6 = rangeStatementZu6(side(), *info_, "", false);
  EXPECT_EQ(
      zu6.text(),
      "SELECT elliptic, diam, powerfr, powerto, cylfr, cylto, cylpfr, cylpto,  addfr, addto, addgrad, prsto, "
      "lenscode, online FROM zu6_lensrange WHERE suppcode = ? AND lenscode in  ( ?,?,?) order by lenscode, "
      "elliptic, diam");
  EXPECT_EQ(zu6.params().size(), 4u);
  const auto sales = rangeStatementSales(side(), *info_, "A'1", true);
  EXPECT_EQ(
      sales.text(),
      "SELECT a.cribtype, a.diam1, a.powerfr, a.powerto, a.cylfr, a.cylto, a.cylpfr, a.cylpto,  a.addfr, "
      "a.addto, a.addgrad, a.prsto, a.lenscode, a.diam2, b.form FROM sales_lensrange a, sales_lenstype b "
      "WHERE a.suppcode = ? and a.suppcode = b.suppcode and a.lenscode = b.lenscode AND a.lenscode = ? order "
      "by a.lenscode, a.diam1, a.cribtype, a.diam2");
  EXPECT_EQ(sales.params()[1].text(), "A'1");
}

}  // namespace
}  // namespace orv::test
