// Lens list and ranges of a side from catalogue tables written with the
// project's engine: the scan rules, the stock paths and the diameters.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/Zu6Tables.h"
#include "catalogue/selection/Order_Info.h"
#include "config/TIniFile.h"
#include "data/DbfTestSupport.h"
#include "data/dbf/DBF_Table.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/dbf/DbfTypes.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"

namespace orv::test {
namespace {

using catalogue::selection::DiamEntry;
using catalogue::selection::DiamList;
using catalogue::selection::Order_Info;
using catalogue::selection::Order_Info_Side;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Each test works on catalogue tables in a test folder, with a fixed clock and a captured log.
// Rows go in through lensType() and range(), and filter() makes the order whose sides ask for
// them. The list has to be read before the ranges, because the range look-up works on the lenses
// already listed.
class LensSelectionDbfTest : public DbfTest {
 protected:
  static constexpr const char* kTables = "LENSTYPE;LENSRANGE;INFO;EXT;COMBI";

  // The settings file has to exist before TIniFile opens it, and the tables before they are
  // opened. The log hook comes last, so lines written while the tables are set up do not count in
  // the tests that check the size of log_.
  void SetUp() override {
    DbfTest::SetUp();
    dir_.write("MEROVANT.INI",
               "[PATH]\nPRODUCT=PRODUCT\\\n[CONFIGURATION]\nDATAACCESS=DBASE\n[PRODUCT]\nCHECK=XAJ\n");
    pub_->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    tables::createMissingTables(*pub_->oLensIni, catalogue::zu6TableFields);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kTables, *pub_->oLensIni));
    savedLog_ = platform::setRuntimeLogHook([this](std::string_view l) { log_.emplace_back(l); });
  }
  // The hook captures this, so the former one is put back first; the tables are closed before the
  // base class ends its part.
  void TearDown() override {
    platform::setRuntimeLogHook(savedLog_);
    tables::CLOSE_DBF_TABLE(kTables);
    DbfTest::TearDown();
  }

  void setting(const char* section, const char* key, const char* value) {
    pub_->oLensIni->SetString(section, key, value);
  }

  // The alias has to name an open table, as the result of dbfTable() is used at once. A failed
  // insert ends this helper but not the calling test, which goes on with the failure recorded.
  void addRow(const char* alias, const Fields& fields) {
    data::DBF_Table& t = *tables::dbfTable(alias);
    data::RecordPtr r = t.Record();
    for (const auto& [name, value] : fields) {
      if (name == "DELFROM" || name == "DELTO")
        r->set(name, data::RecordValue(data::RecordDate::fromDigits(value)));
      else
        r->set(name, value);
    }
    ASSERT_TRUE(t.insert(r));
  }
  // A lens type of supplier LUM, plastic single vision, unless fields say otherwise.
  void lensType(const std::string& code, Fields extra = {}) {
    Fields f = {{"SUPPCODE", "LUM"}, {"LENSCODE", code}, {"DESCR", "Lens " + code}, {"MATERIAL", "2"},
                {"LGROUP", "0"},     {"TYPE", "1"},      {"SORT1", "001"}};
    // Extra fields follow the defaults, and a field set again takes the later value: SORT1 007
    // from a test is set after 001 and wins.
    for (auto& e : extra) f.push_back(e);
    addRow("LENSTYPE", f);
  }
  // A range that takes any usual prescription, unless fields say otherwise.
  void range(const std::string& code, const std::string& diam, Fields extra = {}) {
    // Powers are in hundredths: a sphere of -2 fits a range that ends at -200 and fails one that
    // ends at -201. The default powers therefore span -20.00 to +20.00.
    Fields f = {{"SUPPCODE", "LUM"}, {"LENSCODE", code}, {"DIAM", diam},   {"POWERFR", "-2000"},
                {"POWERTO", "2000"}, {"CYLFR", "0"},     {"CYLTO", "600"}, {"CYLPFR", "0"},
                {"CYLPTO", "100"},   {"ADDFR", "0"},     {"ADDTO", "400"}, {"PRSTO", "1000"},
                {"STOCK", "1"},      {"ONLINE", "1"}};
    // A field that has a default is overwritten in place, unlike in lensType(); a name without
    // one, such as ELLIPTIC, is appended.
    for (auto& e : extra) {
      bool replaced = false;
      for (auto& g : f)
        if (g.first == e.first) g.second = e.second, replaced = true;
      if (!replaced) f.push_back(e);
    }
    addRow("LENSRANGE", f);
  }

  // The group is set on the order and on both sides because they are used separately: the addition
  // test changes info->cGroup to 1 and still gets its lens, whose LGROUP 0 matches the side.
  std::shared_ptr<Order_Info> filter(const std::string& supplier = "LUM") {
    auto info = Order_Info::create();
    info->cSupplier = supplier;
    info->oSideR->cMaterial = info->oSideL->cMaterial = "2";
    info->cGroup = info->oSideR->cGroup = info->oSideL->cGroup = "0";
    return info;
  }

  static std::vector<std::string> codes(const catalogue::selection::LensList& list) {
    std::vector<std::string> out;
    for (const auto& e : list) out.push_back(platform::trimRight(e->cCode));
    return out;
  }

  ScopedPub pub_;
  platform::ScopedClock clock_{platform::Date::fromYmd(2026, 6, 15), 10, 0};
  std::vector<std::string> log_;
  platform::RuntimeLogHook savedLog_;
};

// A00001 starts on the clock's day and A00002 ends on it, and both are listed; A00003 starts a day
// later and A00004 ended a day earlier. A00005 has neither date and so no bound. B00001 would pass
// the window but belongs to another supplier.
TEST_F(LensSelectionDbfTest, DeliveryWindowIsInclusive) {
  lensType("A00001", {{"DELFROM", "20260615"}});
  lensType("A00002", {{"DELTO", "20260615"}});
  lensType("A00003", {{"DELFROM", "20260616"}});
  lensType("A00004", {{"DELTO", "20260614"}});
  lensType("A00005");
  lensType("B00001", {{"SUPPCODE", "LUX"}});
  auto info = filter();
  info->oSideR->getLensMTB_DBF(std::nullopt);
  EXPECT_EQ(codes(info->oSideR->aLensMTG), (std::vector<std::string>{"A00001", "A00002", "A00005"}));
}

TEST_F(LensSelectionDbfTest, EntriesCarryTheFiveElements) {
  lensType("A00001", {{"ADDDEG", "2"}, {"INDIVIDUAL", "QOD"}, {"SORT1", "007"}});
  for (bool showCode : {false, true}) {
    setting("PRODUCT", "SHOWCODELENS", showCode ? "YES" : "NO");
    auto info = filter();
    info->oSideR->getLensMTB_DBF(std::nullopt);
    ASSERT_EQ(info->oSideR->aLensMTG.size(), 1u);
    const auto& e = *info->oSideR->aLensMTG[0];
    EXPECT_EQ(e.cCode, "A00001");
    // The description keeps its field width, as the code does.
    EXPECT_EQ(platform::trimRight(e.cText), showCode ? "A00001  Lens A00001" : "Lens A00001");
    EXPECT_EQ(e.cSort, "007");
    EXPECT_EQ(e.cAddDeg, "2");
    EXPECT_EQ(platform::trimRight(e.cIndividual), "QOD");
  }
}

// Whether a lens counts as stock or prescription is read from the STOCK value of its range. N00001
// has no range to judge by, and it stays in the list whichever of the two is wanted.
TEST_F(LensSelectionDbfTest, StockModes) {
  lensType("S00001");  // first range in stock
  range("S00001", "6500", {{"STOCK", "1"}});
  lensType("R00001");  // first range made to order
  range("R00001", "6500", {{"STOCK", "0"}});
  lensType("N00001");  // no range at all
  lensType("B00001", {{"BALANCE", "1"}});
  range("B00001", "6500", {{"STOCK", "1"}});
  struct Case {
    const char* why;
    const char* stockOrRx;
    const char* balance;
    bool lStock, lBalance;
    // Three states: nullopt is a call that names no stock filter, while false turns the filter
    // off, as for the comparison tab.
    std::optional<bool> stockFilter;
    std::vector<std::string> listed;
  };
  // With STOCKORRX off, lStock drops R00001 unless the argument is false. With it on, lStock picks
  // stock or prescription even though the argument is false. BALANCE with lBalance leaves the lens
  // whose own BALANCE is 1. All four lenses have SORT1 001, and the lists come in code order, not
  // in order of insertion.
  const std::vector<Case> cases = {
      {"no stock wanted", "NO", "NO", false, false, std::nullopt, {"B00001", "N00001", "R00001", "S00001"}},
      {"stock wanted", "NO", "NO", true, false, std::nullopt, {"B00001", "N00001", "S00001"}},
      {"stock wanted, comparison tab",
       "NO",
       "NO",
       true,
       false,
       false,
       {"B00001", "N00001", "R00001", "S00001"}},
      {"stock or prescription: stock", "YES", "NO", true, false, false, {"B00001", "N00001", "S00001"}},
      {"stock or prescription: prescription", "YES", "NO", false, false, false, {"N00001", "R00001"}},
      {"balance lenses", "NO", "YES", false, true, std::nullopt, {"B00001"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Both settings are written in each round, since the ini object is shared by all rounds.
    setting("CONFIGURATION", "STOCKORRX", c.stockOrRx);
    setting("CONFIGURATION", "BALANCE", c.balance);
    auto info = filter();
    info->oSideR->lStock = c.lStock;
    info->oSideR->lBalance = c.lBalance;
    info->oSideR->getLensMTB_DBF(c.stockFilter);
    EXPECT_EQ(codes(info->oSideR->aLensMTG), c.listed);
  }
}

// With CHECK KIW a lens can be classed by its code, by its INFO row of type 80 or by its range.
// AAA010 and AAA020 have neither row nor range, so their codes alone tell them apart; INF001 comes
// out as stock through its row, AAA030 as prescription through STOCK 0.
TEST_F(LensSelectionDbfTest, KiwInformationPath) {
  setting("PRODUCT", "CHECK", "KIW");
  lensType("AAA010");  // stock by its code
  lensType("AAA020");  // stock or prescription by its code
  lensType("AAA030");
  range("AAA030", "6500", {{"STOCK", "0"}});
  lensType("INF001");
  addRow("INFO", {{"SUPPCODE", "LUM"},
                  {"CODETYPE", "0"},
                  {"CODE", "INF001"},
                  {"INFOTYPE", "80"},
                  {"ROWNUMB", "001"},
                  {"ROW", "2;x"}});
  struct Case {
    const char* why;
    bool stock, stockRx, rx;
    std::optional<bool> stockFilter;
    std::vector<std::string> listed;
  };
  // The three flags choose a class while the argument is nullopt. With no flag set the general
  // path lists all four lenses, and so it does for the argument false, although that row has stock
  // set.
  const std::vector<Case> cases = {
      {"stock", true, false, false, std::nullopt, {"AAA010", "INF001"}},
      {"stock or prescription", false, true, false, std::nullopt, {"AAA020"}},
      {"prescription only", false, false, true, std::nullopt, {"AAA030"}},
      {"nothing asked: general path",
       false,
       false,
       false,
       std::nullopt,
       {"AAA010", "AAA020", "AAA030", "INF001"}},
      {"comparison tab: general path", true, false, false, false, {"AAA010", "AAA020", "AAA030", "INF001"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    auto info = filter();
    Order_Info_Side& s = *info->oSideR;
    s.lStock = c.stock;
    s.lStockRX = c.stockRx;
    s.lRX = c.rx;
    s.getLensMTB_DBF(c.stockFilter);
    EXPECT_EQ(codes(s.aLensMTG), c.listed);
  }
}

// L'M and L'N agree up to and including the quote, so a comparison that stopped there would list
// Q00002 as well.
TEST_F(LensSelectionDbfTest, SupplierWithAQuoteListsOnlyItsOwn) {
  lensType("Q00001", {{"SUPPCODE", "L'M"}});
  lensType("Q00002", {{"SUPPCODE", "L'N"}});
  lensType("A00001");
  auto info = filter("L'M");
  info->oSideR->getLensMTB_DBF(std::nullopt);
  EXPECT_EQ(codes(info->oSideR->aLensMTG), (std::vector<std::string>{"Q00001"}));
}

TEST_F(LensSelectionDbfTest, DiagnosticsWriteTheFilterAndBadIndexListsNothing) {
  setting("PRODUCT", "CHECK", "UWA");
  lensType("U00001", {{"LINDEX", "160"}});
  // The empty file Diag.yes turns on the writing of filter.txt, so it has to exist before the list
  // is read.
  dir_.write("Diag.yes", "");
  auto info = filter();
  info->cInfoType = "LENS";
  Order_Info_Side& s = *info->oSideR;
  s.cIndex = "160";
  s.getLensMTB_DBF(std::nullopt);
  EXPECT_EQ(codes(s.aLensMTG), (std::vector<std::string>{"U00001"}));
  EXPECT_NE(dir_.read("filter.txt")
                .find("material $ '2' .AND. lgroup $ '0' .AND. VAL(photo) == 0 .AND. "
                      "VAL(lindex) == 160"),
            std::string::npos);

  // This index is not a plain decimal, so the condition is refused. The first call listed U00001;
  // the empty result shows that a refused look-up does not leave the former list behind. One log
  // line in all means the good call wrote none.
  s.cIndex = "160 .OR. .T.";
  s.getLensMTB_DBF(std::nullopt);
  EXPECT_TRUE(s.aLensMTG.empty());
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("160 .OR. .T."), std::string::npos);
}

TEST_F(LensSelectionDbfTest, MissingTableGivesEmptyResultsAndALogLine) {
  lensType("A00001");
  range("A00001", "6500");
  auto info = filter();
  Order_Info_Side& s = *info->oSideR;
  s.getLensMTB_DBF(std::nullopt);
  ASSERT_EQ(s.aLensMTG.size(), 1u);
  // With FORMFIELD on, the range look-up uses EXT, so closing that table is enough to fail it,
  // although the list was read and LENSRANGE is still open.
  setting("PRODUCT", "FORMFIELD", "YES");
  tables::CLOSE_DBF_TABLE("EXT");
  s.getLensRef_DBF("", false);
  EXPECT_TRUE(s.aLensRef.empty());
  EXPECT_TRUE(s.aDiamRef.empty());
  // The list look-up fails without LENSRANGE even though no stock lenses are asked for. Each of
  // the two failed calls adds one line to log_.
  tables::CLOSE_DBF_TABLE("LENSRANGE");
  s.getLensMTB_DBF(std::nullopt);
  EXPECT_TRUE(s.aLensMTG.empty());
  EXPECT_EQ(log_.size(), 2u);
}

// ---- Ranges ---------------------------------------------------------------------

class LensRangesDbfTest : public LensSelectionDbfTest {
 protected:
  // Lists the supplier's lenses on the side and checks them for its prescription.
  Order_Info_Side& run(const std::shared_ptr<Order_Info>& info, const char* eye = "R",
                       const std::string& partner = "") {
    // Any eye other than R means the left side. The returned reference points into info, so the
    // caller has to keep the order alive while it reads the lists.
    Order_Info_Side& s = *(std::string(eye) == "R" ? info->oSideR : info->oSideL);
    s.getLensMTB_DBF(std::nullopt);
    s.getLensRef_DBF(partner, false);
    return s;
  }
  // Key and text are joined untrimmed, so the six-character width of the key and the leading blank
  // of the text are checked too.
  static std::vector<std::string> keys(const DiamList& l) {
    std::vector<std::string> out;
    for (const auto& d : l) out.push_back(d.cKey + "|" + d.cText);
    return out;
  }
};

// A sphere of -2 is -200: the first two ranges end exactly there and fit, while the 7000 range
// ends at -201 and does not. B00001 is out because its range has ONLINE 0, C00001 because it has
// no range.
TEST_F(LensRangesDbfTest, PrescriptionPicksLensesAndRepeatsAreDropped) {
  lensType("A00001");
  range("A00001", "6500", {{"POWERTO", "-200"}});
  range("A00001", "6500", {{"POWERTO", "-200"}});  // the same diameter again
  range("A00001", "7000", {{"POWERTO", "-201"}});
  lensType("B00001");
  range("B00001", "6500", {{"ONLINE", "0"}});
  lensType("C00001");
  auto info = filter();
  info->oSideR->nSphere = -2;
  info->oSideR->nCylinder = -1;
  Order_Info_Side& s = run(info);
  EXPECT_EQ(codes(s.aLensRef), (std::vector<std::string>{"A00001"}));
  EXPECT_EQ(s.aLensRef[0], s.aLensMTG[0]);  // the list's own entry
  // Both diameter lists have one slot for each lens of aLensRef, at the same index; a lens without
  // ovals still has its slot, which is empty.
  ASSERT_EQ(s.aDiamRef.size(), 1u);
  ASSERT_EQ(s.aDiamRefEll.size(), 1u);
  EXPECT_EQ(keys(*s.aDiamRef[0]), (std::vector<std::string>{"6500  | 65"}));
  EXPECT_TRUE(s.aDiamRefEll[0]->empty());
}

// An addition of 3 is 300, outside 100 to 200, so the lens is refused. With group 1 on the order
// the addition is not tested, and the same range fits.
TEST_F(LensRangesDbfTest, AdditionIsSkippedForGroupOne) {
  lensType("M00001");
  range("M00001", "6500", {{"ADDFR", "100"}, {"ADDTO", "200"}});
  auto info = filter();
  info->oSideR->nAddition = 3;
  EXPECT_TRUE(run(info).aLensRef.empty());
  info->cGroup = "1";
  EXPECT_EQ(run(info).aLensRef.size(), 1u);
}

// ABC001 has no INFO row, so its partners are the codes that begin alike. PAR001 has a row of type
// 83, which replaces that rule: XYZ001 and ABC002 are listed beside PAR001 itself, and PAR002 is
// left out in spite of its like beginning.
TEST_F(LensRangesDbfTest, LeftSidePairsWithTheRightLens) {
  lensType("ABC001");
  range("ABC001", "6500");
  lensType("ABC002");
  range("ABC002", "6500");
  lensType("XYZ001");
  range("XYZ001", "6500");
  lensType("PAR001");
  range("PAR001", "6500");
  lensType("PAR002");
  range("PAR002", "6500");
  addRow("INFO", {{"SUPPCODE", "LUM"},
                  {"CODETYPE", "0"},
                  {"CODE", "PAR001"},
                  {"INFOTYPE", "83"},
                  {"ROWNUMB", "001"},
                  {"ROW", "XYZ001;ABC002"}});
  struct Case {
    const char* eye;
    std::string partner;
    std::vector<std::string> listed;
  };
  // The partner limits the left side; the right side ignores it, and a blank partner sets no
  // limit.
  const std::vector<Case> cases = {
      {"L", "ABC001", {"ABC001", "ABC002"}},
      {"L", "PAR001", {"ABC002", "PAR001", "XYZ001"}},
      {"R", "ABC001", {"ABC001", "ABC002", "PAR001", "PAR002", "XYZ001"}},
      {"L", "  ", {"ABC001", "ABC002", "PAR001", "PAR002", "XYZ001"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.eye) + " " + c.partner);
    auto info = filter();
    EXPECT_EQ(codes(run(info, c.eye, c.partner).aLensRef), c.listed);
  }
}

// The last two digits of an oval key are the first diameter less 10: 7500 gives 750065, 7055 gives
// 705560 and 6500 gives 650055. For 05 that would be -5, so no oval is made.
TEST_F(LensRangesDbfTest, DiameterKeysAndTexts) {
  lensType("A00001");
  range("A00001", "6500");
  range("A00001", "7055");
  range("A00001", "7500", {{"ELLIPTIC", "E"}});
  range("A00001", "05", {});  // a short diam: its oval would fall below 0
  struct Case {
    const char* check;
    const char* ellipticDm;
    const char* formField;
    std::vector<std::string> round, oval;
  };
  // KWE leaves out the E of the text. ELLIPTICDM YES writes the smaller size in its place and is
  // the one round where SEPARATORDM shows, as 70-55. FORMFIELD YES lets the EXT row add ovals for
  // the round diameters.
  const std::vector<Case> cases = {
      {"XAJ", "NO", "NO", {"05    | 05", "6500  | 65", "7055  | 70 / 55"}, {"750065| 75 E"}},
      {"KWE", "NO", "NO", {"05    | 05", "6500  | 65", "7055  | 70 / 55"}, {"750065| 75"}},
      {"XAJ", "YES", "NO", {"05    | 05", "6500  | 65", "7055  | 70-55"}, {"750065| 75 / 65"}},
      {"XAJ",
       "NO",
       "YES",
       {"05    | 05", "6500  | 65", "7055  | 70 / 55"},
       {"650055| 65 E", "705560| 70 / 55 E", "750065| 75 E"}},
  };
  addRow("EXT", {{"SUPPCODE", "LUM"}, {"CODETYPE", "FRM"}, {"CODE", "A00001"}, {"TEXT", "RA"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.check) + " ELLIPTICDM " + c.ellipticDm + " FORMFIELD " + c.formField);
    setting("PRODUCT", "CHECK", c.check);
    setting("CONFIGURATION", "ELLIPTICDM", c.ellipticDm);
    setting("PRODUCT", "FORMFIELD", c.formField);
    setting("PRODUCT", "SEPARATORDM", "-");
    auto info = filter();
    Order_Info_Side& s = run(info);
    ASSERT_EQ(s.aDiamRef.size(), 1u);
    EXPECT_EQ(keys(*s.aDiamRef[0]), c.round);
    EXPECT_EQ(keys(*s.aDiamRefEll[0]), c.oval);
  }
  EXPECT_FALSE(log_.empty());  // the 05 oval was skipped, not written as asterisks
}

// The three lenses have the same round diameters and differ in their ovals. K00001 takes them from
// its INFO row of type 84: 65 becomes 65 by 55, 7060 becomes 706060, and 80, above its largest
// range, gives none. K00002 has no such row, so its own diameters 6555 and 7000 yield ovals, while
// 6000 does not.
TEST_F(LensRangesDbfTest, KiwAddsOvalsFromInformationOrRoundDiameters) {
  setting("PRODUCT", "CHECK", "KIW");
  // CODE_ELLIP names the option looked for in COMBI, so it has to equal the OPTCODE1 of the row
  // for K00003.
  setting("PRODUCT", "CODE_ELLIP", "ELL");
  for (const char* code : {"K00001", "K00002", "K00003"}) {
    lensType(code);
    range(code, "6000");
    range(code, "6555");
    range(code, "7000");
  }
  addRow("INFO", {{"SUPPCODE", "LUM"},
                  {"CODETYPE", "0"},
                  {"CODE", "K00001"},
                  {"INFOTYPE", "84"},
                  {"ROWNUMB", "001"},
                  {"ROW", "65;7060;80"}});
  // K00003 may not be oval: an option row without delivery 1 forbids it.
  addRow("COMBI", {{"SUPPCODE", "LUM"}, {"LENSCODE", "K00003"}, {"DELIVER", "0"}, {"OPTCODE1", "ELL"}});
  auto info = filter();
  Order_Info_Side& s = run(info);
  ASSERT_EQ(codes(s.aLensRef), (std::vector<std::string>{"K00001", "K00002", "K00003"}));
  const std::vector<std::string> round = {"6000  | 60", "6555  | 65 / 55", "7000  | 70"};
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(keys(*s.aDiamRef[k]), round) << k;
  EXPECT_EQ(keys(*s.aDiamRefEll[0]), (std::vector<std::string>{"65  55| 65 E", "706060| 70 / 60 E"}));
  EXPECT_EQ(keys(*s.aDiamRefEll[1]), (std::vector<std::string>{"655555| 65 / 55 E", "700060| 70 E"}));
  EXPECT_TRUE(s.aDiamRefEll[2]->empty());
}

// The calls name no data road; the settings from SetUp hold DATAACCESS=DBASE. Sorting by text
// gives Alpha, Beta, Gamma, which reverses the codes, so an order by code would fail. The sphere
// of 2 is 200, above the POWERTO 100 of A00001.
TEST_F(LensRangesDbfTest, DispatcherServesTheLensPageEndToEnd) {
  setting("PRODUCT", "SORT", "TEXT");
  lensType("B00001", {{"DESCR", "Beta"}});
  range("B00001", "6500");
  lensType("A00001", {{"DESCR", "Gamma"}});
  range("A00001", "7000", {{"POWERTO", "100"}});
  lensType("C00001", {{"DESCR", "Alpha"}});
  range("C00001", "7000");
  auto info = filter();
  Order_Info_Side& s = *info->oSideR;
  s.nSphere = 2;
  s.getLensMTB();
  EXPECT_EQ(codes(s.aLensMTG), (std::vector<std::string>{"C00001", "B00001", "A00001"}));
  s.getLensRef("");
  EXPECT_EQ(codes(s.aLensRef), (std::vector<std::string>{"C00001", "B00001"}));
  EXPECT_EQ(s.aDiamRef.size(), s.aLensRef.size());
  EXPECT_EQ(s.aDiamRefEll.size(), s.aLensRef.size());
}

// Another program empties a catalogue index to rebuild it and leaves it
// so: the list or range look-up that reads it says why and keeps no lens,
// rather than a part of the list as all of it.
struct CutIndex {
  const char* why;
  const char* check;  // the edition's CHECK
  bool stock;         // the side asks for stock lenses
  const char* cut;    // the table whose index is emptied
  bool afterList;     // emptied once the list is read: the ranges go short
};

// GoogleTest finds this function by argument lookup and prints the case in words; without it the
// parameter would appear as raw bytes.
void PrintTo(const CutIndex& c, std::ostream* os) { *os << c.why; }

class LensWalkCutShortDbfTest : public LensRangesDbfTest, public ::testing::WithParamInterface<CutIndex> {};

TEST_P(LensWalkCutShortDbfTest, TheLookUpSaysSoAndKeepsNoLens) {
  const CutIndex& c = GetParam();
  // The checks at the end read English message text, so the language is fixed first.
  useShippedLanguage("en");
  setting("PRODUCT", "CHECK", c.check);
  for (const char* code : {"A00001", "B00001", "C00001"}) {
    lensType(code);
    range(code, "6500");
  }
  auto info = filter();
  Order_Info_Side& s = *info->oSideR;
  s.lStock = c.stock;
  // Declared outside the lambda so that the deadline set by cut() outlives it and covers the
  // look-ups that follow.
  std::optional<platform::dbf::LockDeadline> within;
  const auto cut = [&] {
    const data::DBF_Table& t = *tables::dbfTable(c.cut);
    // Truncates the first index file while the table is still open here; at(0) throws if the table
    // has no index.
    std::filesystem::resize_file(dir_ / "PRODUCT" / t.aIndName.at(0).cFile, 0);
    // The look-up waits for the rebuild no longer than this.
    within.emplace(std::chrono::milliseconds(500));
  };
  if (!c.afterList) cut();
  s.getLensMTB();
  if (c.afterList) {
    // Three lenses before the cut show that the list itself was whole, so the empty results
    // afterwards belong to the range look-up.
    ASSERT_EQ(codes(s.aLensMTG).size(), 3u);
    cut();
    s.getLensRef("");
    EXPECT_TRUE(s.aLensRef.empty());
    EXPECT_TRUE(s.aDiamRef.empty());
  } else {
    EXPECT_TRUE(s.aLensMTG.empty());
  }
  EXPECT_EQ(s.cListError.rfind("The table ", 0), 0u) << s.cListError;
  EXPECT_NE(s.cListError.find("could not be read to its end"), std::string::npos) << s.cListError;
}

// Rows two and three ask for stock because the list then reads the ranges, or with KIW the INFO
// rows, to judge each lens.
INSTANTIATE_TEST_SUITE_P(
    Tables, LensWalkCutShortDbfTest,
    ::testing::Values(CutIndex{"the lens types", "XAJ", false, "LENSTYPE", false},
                      CutIndex{"the stock ranges of each lens", "XAJ", true, "LENSRANGE", false},
                      CutIndex{"the information rows of each lens", "KIW", true, "INFO", false},
                      CutIndex{"the ranges of the listed lenses", "XAJ", false, "LENSRANGE", true}));

}  // namespace
}  // namespace orv::test
