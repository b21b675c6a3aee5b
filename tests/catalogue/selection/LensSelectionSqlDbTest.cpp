// Lens lists and ranges of a side from the SQL ZU6 and sales tables on the
// test server, with a supplier code and lens codes that hold a quote and a
// backslash.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/selection/Order_Info.h"
#include "config/TIniFile.h"
#include "data/sql/SQL_Select.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "support/TestDatabase.h"

namespace orv::test {
namespace {

using catalogue::selection::DiamEntry;
using catalogue::selection::DiamList;
using catalogue::selection::Order_Info;
using catalogue::selection::Order_Info_Side;
using data::RecordValue;

// Three characters: Q, a quote and a backslash. The backslash is last, where by default it would
// escape the closing quote if the value were pasted into a MySQL string literal.
const std::string kSupp = "Q'\\";
const std::string kA = "A'\\01";  // quote and backslash
const std::string kB = "B0002";
const std::string kC = "C0003";

// Each test gets the schema, a settings file in a folder of its own and a connection that filter()
// hands to the order. The helpers insert under kSupp unless told otherwise, so the look-ups meet
// the quote and backslash in the supplier code even where a lens code is plain.
class LensSelectionSqlDb : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip or fatal failure in the base class returns from its SetUp alone, so it is asked for
    // here before the schema and the connection are used.
    if (IsSkipped() || HasFatalFailure()) return;
    createSchema();
    // The settings file is opened by its bare name, so the working directory has to be the test's
    // folder by then.
    cwd_ = std::make_unique<ScopedCwd>(dir_.path());
    dir_.write("MEROVANT.INI", "[CONFIGURATION]\nSTOCK=NO\n");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().cPubServerType = "MYSQL";
    conn_ = connect();
    savedLog_ = platform::setRuntimeLogHook([this](std::string_view l) { log_.emplace_back(l); });
  }
  void TearDown() override {
    platform::setRuntimeLogHook(savedLog_);
    DbTest::TearDown();
  }

  // Values are bound to the ? marks, so the quote and backslash need no escaping. A failed
  // statement ends this helper but not the test that called it.
  void exec(const std::string& sql, const std::vector<RecordValue>& values) {
    data::SQL_Select s(conn_);
    s.executeStmt(sql, false, values);
    ASSERT_EQ(s.nError, 0) << sql << ": " << s.cErrorText;
  }
  void zu6Type(const std::string& code, const std::string& material = "2", const std::string& supp = kSupp) {
    exec(
        "INSERT INTO zu6_lenstype (suppcode, lenscode, descr, sort1, adddeg, individual, material, lgroup, "
        "type1) "
        "VALUES (?,?,?,'001','','',?,'0',' ')",
        {supp, code, "Lens " + code, material});
  }
  // A range row: diam, elliptic, stock, then powers from/to, cylinder to,
  // addition from/to/steps.
  void zu6Range(const std::string& code, const std::string& diam, const std::string& elliptic = "",
                const std::string& stock = "1", const std::string& powerTo = "2000") {
    // Powers are hundredths here too: powerTo 100 refuses a sphere of 2.0, which is 200, and the
    // default 2000 takes it.
    exec(
        "INSERT INTO zu6_lensrange (suppcode, lenscode, diam, elliptic, stock, powerfr, powerto, cylfr, "
        "cylto, "
        "cylpfr, cylpto, addfr, addto, addgrad, prsto) VALUES "
        "(?,?,?,?,?,'-2000',?,'0','600','0','100','0','400',"
        "'0','500')",
        {kSupp, code, diam, elliptic, stock, powerTo});
  }
  void salesType(const std::string& code, const std::string& form = "RO") {
    exec(
        "INSERT INTO sales_lenstype (SuppCode, LensCode, Descr, Sort1, AddDeg, Individual, Material, LGroup, "
        "Active, Stock, Form, Type1) VALUES (?,?,?,'001','','IND',?,'0','1','1',?,' ')",
        {kSupp, code, "Lens " + code, "2", form});
  }
  void salesRange(const std::string& code, const std::string& crib, const std::string& d1,
                  const std::string& d2, const std::string& powerTo = "2000") {
    exec(
        "INSERT INTO sales_lensrange (SuppCode, LensCode, CribType, Diam1, Diam2, PowerFr, PowerTo, CylFr, "
        "CylTo, "
        "CylPFr, CylPTo, AddFr, AddTo, AddGrad, PrsTo) VALUES "
        "(?,?,?,?,?,'-2000',?,'0','600','0','100','0','400',"
        "'0','500')",
        {kSupp, code, crib, d1, d2, powerTo});
  }

  std::shared_ptr<Order_Info> filter() {
    auto info = Order_Info::create(conn_);
    info->cSupplier = kSupp;
    info->cGroup = "0";
    for (Order_Info_Side* s : {info->oSideR.get(), info->oSideL.get()}) {
      s->cMaterial = "2";
      s->cGroup = "0";
      s->cProductCheck = "XAJ";
    }
    return info;
  }
  static std::vector<std::string> codes(const catalogue::selection::LensList& list) {
    std::vector<std::string> out;
    for (const auto& e : list) out.push_back(e->cCode);
    return out;
  }
  // An unset slot and a set but empty one both give an empty result here; a test that has to tell
  // them apart looks at the slot itself.
  static std::vector<std::string> keys(const catalogue::selection::DiamSlot& slot) {
    std::vector<std::string> out;
    if (slot)
      for (const DiamEntry& e : *slot) out.push_back(e.cKey);
    return out;
  }
  void setting(const char* section, const char* key, const char* value) {
    pub().oLensIni->SetString(section, key, value);
  }

  // Declared before cwd_ and so destroyed after it: the working directory is released before the
  // folder it points to.
  TempDir dir_;
  std::unique_ptr<ScopedCwd> cwd_;
  std::shared_ptr<data::SQL_Connection> conn_;
  std::vector<std::string> log_;
  platform::RuntimeLogHook savedLog_;
};

// The two ranges of kA yield one entry. kB is left out for want of a range, kC because of its
// material, and the second kB row belongs to another supplier.
TEST_F(LensSelectionSqlDb, Zu6ListNeedsARangeAndListsALensOnce) {
  zu6Type(kA);
  zu6Range(kA, "70");
  zu6Range(kA, "65");
  zu6Type(kB);  // no range
  zu6Type(kC, "3");
  zu6Range(kC, "70");
  zu6Type(kB, "2", "ZZZ");
  auto info = filter();
  Order_Info_Side& s = *info->oSideR;
  s.getLensMTB_SQL_ZU6(std::nullopt);
  EXPECT_EQ(codes(s.aLensMTG), std::vector<std::string>{kA});
  EXPECT_EQ(s.nSqlError, 0);
  s.lShowCode = true;
  s.getLensMTB_SQL_ZU6(std::nullopt);
  ASSERT_EQ(s.aLensMTG.size(), 1u);
  EXPECT_EQ(s.aLensMTG[0]->cText, kA + "  Lens " + kA);
}

TEST_F(LensSelectionSqlDb, Zu6StockModes) {
  zu6Type(kA);
  zu6Range(kA, "70", "", "1");
  zu6Type(kB);
  zu6Range(kB, "70", "", "0");
  struct Case {
    const char* stock;
    const char* stockOrRx;
    bool lStock;
    bool lStockFilter;
    std::vector<std::string> codes;
  };
  // STOCK YES narrows the list to kA when lStock and the argument are both true; a false argument
  // brings kB back. With STOCKORRX YES lStock decides: false lists kB and true lists kA, although
  // the argument is false in both rows.
  const std::vector<Case> cases = {
      {"NO", "NO", true, true, {kA, kB}},   {"YES", "NO", true, true, {kA}},
      {"YES", "NO", true, false, {kA, kB}}, {"YES", "YES", false, false, {kB}},
      {"YES", "YES", true, false, {kA}},
  };
  for (const Case& c : cases) {
    setting("CONFIGURATION", "STOCK", c.stock);
    setting("CONFIGURATION", "STOCKORRX", c.stockOrRx);
    auto info = filter();
    Order_Info_Side& s = *info->oSideR;
    s.lStock = c.lStock;
    s.getLensMTB_SQL_ZU6(c.lStockFilter);
    std::vector<std::string> got = codes(s.aLensMTG);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, c.codes) << c.stock << c.stockOrRx << c.lStock << c.lStockFilter;
  }
}

// A sphere of 2.0 is 200, so the 80 range of kA and the one range of kB, both ending at 100, fail.
// The range marked E goes to the ovals, with 70 less 10 as its second size.
TEST_F(LensSelectionSqlDb, Zu6RangesAndSingleLensMode) {
  zu6Type(kA);
  zu6Range(kA, "70");
  zu6Range(kA, "70", "E");
  zu6Range(kA, "7065");
  zu6Range(kA, "80", "", "1", "100");  // fails the sphere below
  zu6Type(kB);
  zu6Range(kB, "60", "", "1", "100");
  auto info = filter();
  Order_Info_Side& s = *info->oSideR;
  s.getLensMTB_SQL_ZU6(std::nullopt);
  ASSERT_EQ(s.aLensMTG.size(), 2u);
  s.nSphere = 2.0;
  s.getLensRef_SQL_ZU6("", false);
  ASSERT_EQ(codes(s.aLensRef), std::vector<std::string>{kA});
  EXPECT_EQ(*s.aDiamRef[0], (DiamList{{"70    ", " 70"}, {"7065  ", " 70 / 65"}}));
  EXPECT_EQ(*s.aDiamRefEll[0], (DiamList{{"70  60", " 70 E"}}));

  // One lens chosen: every other lens stays, without diameters; the chosen
  // one goes when no row fits.
  s.getLensRef_SQL_ZU6(kB, true);
  // kB was checked and went, while kA stayed unchecked. In the next call kA is checked and fits,
  // and kB stays although its range would fail. A blank code chooses no lens, so both stay, with
  // unset slots.
  EXPECT_EQ(codes(s.aLensRef), std::vector<std::string>{kA});
  s.getLensRef_SQL_ZU6(kA, true);
  EXPECT_EQ(s.aLensRef.size(), 2u);
  s.getLensRef_SQL_ZU6("  ", true);
  EXPECT_EQ(s.aLensRef.size(), 2u);
  EXPECT_FALSE(s.aDiamRef[0].has_value());
}

TEST_F(LensSelectionSqlDb, SalesCustomerListAndCalculationDiameters) {
  salesType(kA);
  salesType(kB);
  salesType(kC);
  exec("INSERT INTO calculation_lens (supplier, lenscode, Dia1, Dia2) VALUES (?,?,65,70)", {kSupp, kA});
  // L''1 is SQL for L'1, the value of cCustList below. The row of kC has RecType F and is not
  // taken; for the empty Descr of kB the description of the lens type is used.
  exec(
      "INSERT INTO sales_productlist (ProdNumb, ListNumb, RecType, SuppCode, CompCode, Descr) VALUES "
      "('1','L''1','L',?,?,'Own name'), ('2','L''1','L',?,?,''), ('3','L''1','F',?,?,'')",
      {kSupp, kA, kSupp, kB, kSupp, kC});
  auto info = filter();
  Order_Info_Side& s = *info->oSideR;
  s.getLensMTB_SQL_Sales(std::nullopt);
  // Unlike the ZU6 list, the sales list takes lenses without a range: none is inserted here and
  // three are listed.
  EXPECT_EQ(s.aLensMTG.size(), 3u);

  info->lCustList = true;
  info->cCustList = "L'1";
  s.getLensMTB_SQL_Sales(std::nullopt);
  std::vector<std::string> got = codes(s.aLensMTG);
  std::sort(got.begin(), got.end());
  ASSERT_EQ(got, (std::vector<std::string>{kA, kB}));
  for (const auto& e : s.aLensMTG) {
    // The first extra value is Dia1 of calculation_lens; a lens without a row there carries nil,
    // not 0.
    ASSERT_EQ(e->aExtra.size(), 3u);
    if (e->cCode == kA) {
      EXPECT_EQ(e->cText, "Own name");
      EXPECT_EQ(e->cIndividual, "IND");
      EXPECT_EQ(e->aExtra[0].number(), 65);
    } else {
      EXPECT_EQ(e->cText, "Lens " + kB);
      EXPECT_TRUE(e->aExtra[0].isNil());
    }
  }

  // Fast order entry: the calculation diameters; none without them.
  setting("CONFIGURATION", "FASTORDERENTRY", "YES");
  // The sizes 65 and 70 make the key 6570, and the oval adds 65 less 10. kB has no calculation
  // row: its slot is set but empty, and it accounts for the one log line counted below.
  s.getLensRef_SQL_Sales("", false);
  EXPECT_FALSE(s.lRefCheck);
  ASSERT_EQ(s.aLensRef.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    if (s.aLensRef[i]->cCode == kA) {
      EXPECT_EQ(*s.aDiamRef[i], (DiamList{{"6570  ", " 6570"}}));
      EXPECT_EQ(*s.aDiamRefEll[i], (DiamList{{"657055", " 6570 / 55"}}));
    } else {
      EXPECT_TRUE(s.aDiamRef[i]->empty());
    }
  }
  EXPECT_EQ(std::count_if(
                log_.begin(), log_.end(),
                [](const std::string& l) { return l.find("no calculation diameters") != std::string::npos; }),
            1);
}

// A lens type whose delivery window has not begun or has ended is not
// listed, as on the other roads; an open end is no bound.
TEST_F(LensSelectionSqlDb, SalesListKeepsToTheDeliveryWindow) {
  salesType(kA);
  salesType(kB);
  salesType(kC);
  // salesType() sets neither date, so kB is refused by its start alone and kC by its end alone. kA
  // has both, one on each side of today.
  exec("UPDATE sales_lenstype SET DelFr = '2999-01-01' WHERE LensCode = ?", {kB});
  exec("UPDATE sales_lenstype SET DelTo = '2000-01-01' WHERE LensCode = ?", {kC});
  exec("UPDATE sales_lenstype SET DelFr = '2000-01-01', DelTo = '2999-12-31' WHERE LensCode = ?", {kA});
  auto info = filter();
  Order_Info_Side& s = *info->oSideR;
  s.getLensMTB_SQL_Sales(std::nullopt);
  EXPECT_EQ(codes(s.aLensMTG), std::vector<std::string>{kA});
}

// An empty material or group list takes nothing on either SQL road, as on
// DBF: no filter value is no lens, never every lens.
TEST_F(LensSelectionSqlDb, AnEmptyMaterialOrGroupListsNothing) {
  salesType(kA);
  zu6Type(kA);
  zu6Range(kA, "70");
  // Each pair empties one value and leaves the other at what fits kA, so the empty one alone keeps
  // the lens out.
  for (const auto& [material, group] : {std::pair{"", "0"}, std::pair{"2", ""}}) {
    SCOPED_TRACE(std::string("material \"") + material + "\", group \"" + group + "\"");
    auto info = filter();
    Order_Info_Side& s = *info->oSideR;
    s.cMaterial = material;
    s.cGroup = group;
    s.getLensMTB_SQL_Sales(std::nullopt);
    EXPECT_TRUE(s.aLensMTG.empty());
    s.getLensMTB_SQL_ZU6(std::nullopt);
    EXPECT_TRUE(s.aLensMTG.empty());
  }
  // With both values given the sales road lists kA, which shows that its empty results above came
  // from the filter, not from the rows.
  auto info = filter();
  info->oSideR->getLensMTB_SQL_Sales(std::nullopt);
  EXPECT_EQ(codes(info->oSideR->aLensMTG), std::vector<std::string>{kA});
}

// Crib type R gives a round size, O an oval, and A both where the form is RO; kB with form R gets
// the round one alone. The key runs Diam1 and Diam2 together, so 70 and 0 give 700, and an oval
// puts Diam1 less 10 in the last two places: 700 60 and 606050.
TEST_F(LensSelectionSqlDb, SalesCribTypesAndSubstituteRow) {
  salesType(kA, "RO");
  salesRange(kA, "A", "70", "0");
  salesRange(kA, "R", "65", "70");
  salesRange(kA, "R", "65", "70", "1900");  // directly repeated: one pair
  salesRange(kA, "O", "60", "60");
  salesType(kB, "R");
  salesRange(kB, "A", "70", "0");
  salesType(kC);  // no range
  auto info = filter();
  Order_Info_Side& s = *info->oSideR;
  s.getLensMTB_SQL_Sales(std::nullopt);
  ASSERT_EQ(s.aLensMTG.size(), 3u);
  s.getLensRef_SQL_Sales("", false);
  // kC was listed but has no range, so a check of the whole list drops it and two of three remain.
  ASSERT_EQ(s.aLensRef.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    if (s.aLensRef[i]->cCode == kA) {
      EXPECT_EQ(keys(s.aDiamRef[i]), (std::vector<std::string>{"6570  ", "700   "}));
      EXPECT_EQ(keys(s.aDiamRefEll[i]), (std::vector<std::string>{"606050", "700 60"}));
    } else {
      EXPECT_EQ(keys(s.aDiamRef[i]), (std::vector<std::string>{"700   "}));
      EXPECT_TRUE(s.aDiamRefEll[i]->empty());
    }
  }

  // A chosen lens without ranges: nothing, or every size with CHECKDIAM off.
  s.getLensRef_SQL_Sales(kC, true);
  // Choosing one lens keeps the whole list, with a set but empty slot for each of the three.
  ASSERT_EQ(s.aLensRef.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(s.aDiamRef[i]->empty());
  // The substitute row is tested like any other: its additions start at 0.25.
  setting("PRODUCT", "CHECKDIAM", "NO");
  // The addition of 1.0 falls within the substitute row, so its sizes count: 80 and 85 give the
  // key 8085, and 80 less 10 completes the oval key 808570.
  s.nAddition = 1.0;
  s.getLensRef_SQL_Sales(kC, true);
  ASSERT_EQ(s.aLensRef.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i)
    if (s.aLensRef[i]->cCode == kC) {
      EXPECT_EQ(keys(s.aDiamRef[i]), (std::vector<std::string>{"8085  "}));
      EXPECT_EQ(keys(s.aDiamRefEll[i]), (std::vector<std::string>{"808570"}));
    }
}

TEST_F(LensSelectionSqlDb, FailedStatementLeavesErrorOnTheSide) {
  salesType(kA);
  auto info = filter();
  Order_Info_Side& s = *info->oSideR;
  s.getLensMTB_SQL_Sales(std::nullopt);
  ASSERT_EQ(s.aLensMTG.size(), 1u);
  // The table goes after the list has been read, so the failure hits the range look-up alone.
  ASSERT_TRUE(db_->exec("DROP TABLE sales_lensrange"));
  s.getLensRef_SQL_Sales("", false);
  EXPECT_TRUE(s.aLensRef.empty());
  EXPECT_NE(s.nSqlError, 0);
  EXPECT_FALSE(s.cSqlErrorText.empty());
  // The earlier call listed kA; a failed statement must not leave that entry in the list.
  ASSERT_TRUE(db_->exec("DROP TABLE sales_lenstype"));
  s.getLensMTB_SQL_Sales(std::nullopt);
  EXPECT_TRUE(s.aLensMTG.empty());
  EXPECT_NE(s.nSqlError, 0);
}

}  // namespace
}  // namespace orv::test
