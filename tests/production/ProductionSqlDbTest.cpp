// Production records in the SQL production tables on the test server: round
// trips through the complete and the fast load under the table switches,
// the fast load's statements, the save's transaction (rollback on a failing
// side, the tray release, production status columns left to the status
// events), single header values, archive and removal, and the side's codes
// and texts from the system tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlBound.h"
#include "individual/Individual_Header.h"
#include "platform/runtime/ClassInfo.h"
#include "production/ProductionDbTest.h"
#include "production/record/Production_Header.h"

namespace orv::test {
namespace {

using platform::Value;
using production::Production_Header;
using production::Production_Side;
using production::ProductionExtended;
using Ref = Production_Header::OrderRef;

// The TABLE.INI switches of the production tables, by name.
struct Switches {
  // With false as default, an empty list means no optional table or column, and {.ext = true}
  // switches on just the one.
  bool hist = false, ff = false, ffInd = false, ffDummy = false, ffDesc = false, ext = false,
       freeForm = false, mDia = false, extIf = false, sThk = false, branch = false;
};

// Runs on the tables of the test database through the helpers of ProductionDbTest: exec and rows
// take plain SQL, past the record classes, so stored rows are checked independently of the load
// code.
class ProductionSqlTest : public ProductionDbTest {
 protected:
  // Writes NO as well as YES, so a second call also turns off what the first turned on. Headers
  // built earlier keep their old switches; call it before bound() or filled().
  void setSwitches(const Switches& s) {
    auto put = [&](const char* section, const char* key, bool on) {
      table().SetString(section, key, on ? "YES" : "NO");
    };
    put("PRODUCTION_DATA_HISTORY", "TABLE", s.hist);
    put("PRODUCTION_FREEFORM", "TABLE", s.ff);
    put("PRODUCTION_FREEFORM", "INDIVIDUAL", s.ffInd);
    put("PRODUCTION_FREEFORM", "DUMMY", s.ffDummy);
    put("PRODUCTION_FREEFORM", "LDDESC", s.ffDesc);
    put("PRODUCTION_DATA_EXTENDED", "TABLE", s.ext);
    put("PRODUCTION_DATA", "FREEFORM", s.freeForm);
    put("PRODUCTION_DATA", "MDIA", s.mDia);
    put("PRODUCTION_DATA", "EXTINTERFACE", s.extIf);
    put("PRODUCTION_DATA", "STHKFMT", s.sThk);
    put("PRODUCTION_HEADER", "BRANCH", s.branch);
  }

  // Empty record on the live tables. The switches are read in the constructor and decide which
  // tables setSQL binds, so they must be set beforehand.
  static std::shared_ptr<Production_Header> bound() {
    auto h = std::make_shared<Production_Header>();
    h->clear();
    h->setSQL();
    return h;
  }

  // A record with a value in every stored field; seed tells two sides and two records apart.
  static void fillSide(Production_Side& s, double seed) {
    s.lOrder = true;
    // Fills the members by the first letter of their name, so a new number or text member gets a
    // value without a change here. The numbers depend on seed and name length: nMDia with seed 1
    // gives 1 + 5 / 8 = 1.625, and cFFType gives FFTyp1.
    for (const platform::MemberInfo& m : Production_Side::staticClassInfo().members()) {
      if (!m.set || m.name.size() < 2) continue;
      const char kind = m.name[0];
      if (kind == 'n') m.set(s, Value(seed + static_cast<double>(m.name.size()) / 8.0));
      if (kind == 'c' && m.name != "cRL") m.set(s, Value(m.name.substr(1, 5) + std::to_string(int(seed))));
    }
    s.cStockRX = seed > 1 ? "S" : "R";
    s.aBCOC = {seed + 0.5, seed + 0.25};
    s.aSGOC = {-seed, seed * 2};
    s.aInsOCSG = {1, 2};
    s.cSThkFmt = "line 1\r\nline 2";
    // Tag, cSpecial and cExtInterface have to agree, since the round trip compares the loaded
    // cExtInterface with this one even when its column is switched off.
    s.oMemoSpecial->setText("A#1;_EXTINTERFACE#EXT" + std::to_string(int(seed)) + ";B#2");
    s.cSpecial = s.oMemoSpecial->getText();
    s.cExtInterface = "EXT" + std::to_string(int(seed));
    s.cCalcType = "FF";
    s.nErrorNumb = 12;
    s.nPTPrvM = 0.5;
    s.aProdExt.clear();
    for (const char* type : {"COB", "NUC"}) {
      auto e = std::make_shared<ProductionExtended>();
      // Fixed at 123 even when filled() is given another number. The round trip still finds the
      // entries under its own order, so the save takes the number from the record, not from here.
      e->cOrdNumb = Production_Header::orderKey("123");
      e->cSide = s.cRL;
      e->cProdType = type;
      e->nFrnt = seed + 1;
      e->nBlkDM = seed + 2;
      e->nLblHi = seed + 3;
      e->oMemoSpecial->setText(std::string("T#SEP#") + type);
      s.aProdExt.push_back(e);
    }
  }
  static std::shared_ptr<Production_Header> filled(const std::string& ordNumb = "123") {
    auto h = bound();
    h->cOrdNumb = ordNumb;
    h->cJobTray = platform::padL("T1", 20);
    h->cOrdCat = "RX";
    h->cProdPlan = "plan";
    h->cControl = "  1 5 7890";
    h->cBranch = "BR1";
    h->cCribEllOk = "Y";
    h->cProdMode = "FAST";
    h->nRunCount = 3;
    h->oIndividual->cType = "";
    fillSide(*h->oSideR, 1);
    fillSide(*h->oSideL, 2);
    return h;
  }

  // Every plain member of a side as text, one line each, skipping those named.
  static std::vector<std::string> fields(const Production_Side& s, const std::vector<std::string>& skip) {
    std::vector<std::string> out;
    for (const platform::MemberInfo& m : Production_Side::staticClassInfo().members()) {
      if (std::find(skip.begin(), skip.end(), m.name) != skip.end()) continue;
      const Value v = m.get(s);
      // Turns the value into text by its kind. Members holding objects are skipped, so the memo
      // and the links between the parts do not take part in the comparison.
      std::string t;
      if (v.isNumber())
        t = data::numberPlain(v.number());
      else if (v.isText())
        t = v.text();
      else if (v.isLogical())
        t = v.logical() ? "T" : "F";
      else if (v.isArray())
        for (const Value& e : *v.array()) t += (e.isNumber() ? data::numberPlain(e.number()) : "?") + ",";
      else
        continue;
      out.push_back(m.name + "=" + t);
    }
    return out;
  }
  static std::vector<std::string> extended(const Production_Side& s) {
    std::vector<std::string> out;
    for (const auto& e : s.aProdExt)
      out.push_back(e->cSide + e->cProdType + "|" + data::numberPlain(e->nFrnt) + "|" +
                    data::numberPlain(e->nBlkDM) + "|" + data::numberPlain(e->nLblHi) + "|" +
                    e->oMemoSpecial->getText());
    return out;
  }
  // Gives -1 when the query returns no row, so that a failed query is not mistaken for an empty
  // table.
  int count(const std::string& tableName) {
    auto r = rows("SELECT COUNT(*) FROM " + tableName);
    return r.empty() ? -1 : std::stoi(r[0]);
  }
};

// Not stored (descriptions, blank values), or the switch decides (checked apart).
const std::vector<std::string> kNotStored = {"aProdExt",
                                             "cDescr",
                                             "cLDescr",
                                             "cErrorText",
                                             "cBLensGroup",
                                             "cBSurface1",
                                             "cBSurface2",
                                             "cSThkFmt",
                                             "lProd_Data_Hist",
                                             "lProd_FF",
                                             "lProd_FF_Individual",
                                             "lProd_FF_Dummy",
                                             "lProd_FF_LDDesc",
                                             "lProd_Ext",
                                             "lFreeForm",
                                             "lMDia",
                                             "lSThkFmt",
                                             "lInventory_Item"};

TEST_F(ProductionSqlTest, RoundTripsUnderTheTableSwitches) {
  struct Case {
    const char* name;
    Switches sw;
  };
  Switches all;
  all.ff = all.ffInd = all.ffDummy = all.ffDesc = all.ext = all.freeForm = all.mDia = all.extIf = all.sThk =
      all.branch = all.hist = true;
  Switches extOnly;
  extOnly.ext = true;
  extOnly.mDia = true;
  const Case cases[] = {{"none", {}}, {"all", all}, {"extended", extOnly}};
  // Each case gets its own number, 101 to 103, because the rows of the earlier cases stay in the
  // tables.
  int n = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setSwitches(c.sw);
    const std::string number = std::to_string(++n);
    // The leading blank checks that the save aligns the number: the loads below ask for plain
    // "101", and the rows are counted under the right-aligned key.
    auto original = filled(" " + number);
    ASSERT_EQ(original->write_SQL_Order(true, true), 0) << statementLog();

    auto full = bound();
    ASSERT_EQ(full->read_SQL_Order(Ref{"E", number}), 0);
    auto fast = bound();
    ASSERT_EQ(fast->readfast_SQL_Order(Ref{"E", number}), 0);

    for (auto* loaded : {full.get(), fast.get()}) {
      EXPECT_EQ(loaded->cOrdNumb, Production_Header::orderKey(number));
      EXPECT_EQ(loaded->cJobTray, original->cJobTray);
      EXPECT_EQ(loaded->cControl, original->cControl);
      EXPECT_EQ(loaded->cProdPlan, "plan");
      EXPECT_EQ(loaded->cBranch, "BR1");
      EXPECT_EQ(loaded->cProdMode, "FAST");
      EXPECT_EQ(loaded->nRunCount, 3);
      for (auto [mine, theirs] : {std::pair{loaded->oSideR.get(), original->oSideR.get()},
                                  std::pair{loaded->oSideL.get(), original->oSideL.get()}}) {
        // A copy, as the list grows with the switches that are off. Members whose column is left
        // out would differ between the filled original and the loaded side.
        std::vector<std::string> skip = kNotStored;
        // Columns a switch leaves out keep the cleared value.
        if (!c.sw.freeForm) skip.insert(skip.end(), {"cFFType", "cFreeForm"});
        if (!c.sw.mDia) skip.push_back("nMDia");
        if (!c.sw.ff)
          skip.insert(skip.end(), {"cLDVen", "cLDNam", "cLDType", "cLDPath", "nCorrlen", "nLentiDia"});
        skip.push_back("cLDDesc");
        EXPECT_EQ(fields(*mine, skip), fields(*theirs, skip)) << mine->cRL;
        EXPECT_EQ(mine->cExtInterface, theirs->cExtInterface);
        if (c.sw.ext)
          EXPECT_EQ(extended(*mine), extended(*theirs));
        else
          EXPECT_TRUE(mine->aProdExt.empty());
      }
    }
    // Only the fast load reads the thickness format, lines restored.
    EXPECT_FALSE(full->oSideR->cSThkFmt.has_value());
    // Three states are told apart: "-" would mean not loaded, an empty text is what the fast load
    // gives with the switch off, and with it on the "#CRLF#" in the column has become a line break
    // again.
    EXPECT_EQ(fast->oSideR->cSThkFmt.value_or("-"), c.sw.sThk ? "line 1\r\nline 2" : "");
    if (c.sw.sThk) {
      EXPECT_EQ(
          rows("SELECT SThkFmt FROM production_data WHERE Side = 'R' AND OrdNumb = '" + key(number) + "'"),
          std::vector<std::string>{"line 1#CRLF#line 2"});
    }
    // Every row is stored under the right-aligned number.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM production_data WHERE OrdNumb = '" + key(number) + "'"),
              std::vector<std::string>{"2"});
    EXPECT_EQ(full->oSideL->oDataFF != nullptr, c.sw.ff);
  }
  // With history: one row per side and save, numbered per order.
  EXPECT_EQ(rows("SELECT Side, CalcNumb, CalcDate, CalcTime FROM production_data_history ORDER BY Side"),
            (std::vector<std::string>{"L|1|20260304|10:11:12", "R|1|20260304|10:11:12"}));
}

TEST_F(ProductionSqlTest, FastLoadNeedsAtMostFourStatements) {
  Switches s;
  s.ff = s.ext = true;
  setSwitches(s);
  ASSERT_EQ(filled()->write_SQL_Order(), 0);
  settings_->set("SQL", "LOG", "2");
  // The log is read from its present length on, so the statements of the save above are not
  // counted.
  const std::size_t before = statementLog().size();
  auto h = bound();
  ASSERT_EQ(h->readfast_SQL_Order(Ref{"E", "123"}), 0);
  const std::string log = statementLog().substr(before);
  std::size_t selects = 0;
  // Counts the text "SELECT ", so a nested select would count as well; with type E the expected
  // four cover both sides and the two optional tables.
  for (std::size_t at = log.find("SELECT "); at != std::string::npos; at = log.find("SELECT ", at + 1))
    ++selects;
  EXPECT_EQ(selects, 4u) << log;
  EXPECT_TRUE(h->oSideR->lOrder && h->oSideL->lOrder);
  EXPECT_EQ(h->oSideL->aProdExt.size(), 2u);
}

TEST_F(ProductionSqlTest, OrderReferencesOfEveryTypeLoadTheSameRecord) {
  // One order known under four numbers: 123 itself, X9 and H7 in order_header, and S5 on its right
  // side in order_lensproperties. A reference is matched under its own type only, hence S with X9
  // finds nothing.
  exec("INSERT INTO order_header (OrdNumb, OrdNumbX, OrdNumbH) VALUES ('" + key("123") + "', '" + key("X9") +
       "', '" + key("H7") + "')");
  exec("INSERT INTO order_lensproperties (OrdNumb, Side, OrdNumbS) VALUES ('" + key("123") + "', 'R', '" +
       key("S5") + "')");
  ASSERT_EQ(filled()->write_SQL_Order(), 0);
  struct Case {
    Ref ref;
    int result;
  };
  const Case cases[] = {{{"E", "123"}, 0}, {{"E", "  123 "}, 0}, {{"S", "S5"}, 0}, {{"X", " X9"}, 0},
                        {{"H", "H7"}, 0},  {{"H", "none"}, -1},  {{"S", "X9"}, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ref.type + ":" + c.ref.number);
    auto full = bound();
    full->cOrdNumb = "kept";
    EXPECT_EQ(full->read_SQL_Order(c.ref), c.result);
    auto fast = bound();
    fast->cOrdNumb = "kept";
    EXPECT_EQ(fast->readfast_SQL_Order(c.ref), c.result);
    const std::string expected = c.result == 0 ? key("123") : "kept";
    EXPECT_EQ(full->cOrdNumb, expected);
    EXPECT_EQ(fast->cOrdNumb, expected);
    EXPECT_EQ(full->oSideR->lOrder, c.result == 0);
    EXPECT_EQ(fast->oSideR->lOrder, c.result == 0);
  }
  // A number that is in the order tables but has no production record.
  exec("INSERT INTO order_header (OrdNumb, OrdNumbH) VALUES ('" + key("555") + "', '" + key("H8") + "')");
  // The full load finds the order and then misses its production row, giving -2. The fast load
  // looks up both in one statement and cannot tell the two failures apart, giving -1.
  EXPECT_EQ(bound()->read_SQL_Order(Ref{"H", "H8"}), -2);
  EXPECT_EQ(bound()->readfast_SQL_Order(Ref{"H", "H8"}), -1);
}

TEST_F(ProductionSqlTest, AFailingSideRollsTheWholeSaveBack) {
  Switches s;
  s.ext = true;
  setSwitches(s);
  struct Case {
    const char* name;
    std::function<void(Production_Header&)> spoil;
  };
  // Both cases spoil only the left side. Header and right side are valid, so rows left in the
  // tables would show a save that was not undone as a whole.
  const Case cases[] = {
      {"value too long", [](Production_Header& h) { h.oSideL->cStockRX = "TOO LONG"; }},
      {"duplicate extended key",
       [](Production_Header& h) { h.oSideL->aProdExt[1]->cProdType = h.oSideL->aProdExt[0]->cProdType; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new record: nothing of it may stay.
    auto fresh = filled("700");
    c.spoil(*fresh);
    EXPECT_NE(fresh->write_SQL_Order(), 0);
    EXPECT_EQ(count("production_header"), 0);
    EXPECT_EQ(count("production_data"), 0);
    EXPECT_EQ(count("production_data_extended"), 0);

    // A stored record: it stays as it was.
    ASSERT_EQ(filled("701")->write_SQL_Order(), 0);
    // The stored rows are kept for comparison. The changed record also has a new OrdCat and a new
    // right sphere, which must not reach the tables although they are valid.
    const auto before = rows("SELECT * FROM production_data ORDER BY Side");
    auto changed = filled("701");
    changed->cOrdCat = "NEW";
    changed->oSideR->nSph = 9;
    c.spoil(*changed);
    EXPECT_NE(changed->write_SQL_Order(), 0);
    EXPECT_EQ(rows("SELECT * FROM production_data ORDER BY Side"), before);
    EXPECT_EQ(rows("SELECT OrdCat FROM production_header"), std::vector<std::string>{"RX"});
    // Two sides with two types, COB and NUC, make four rows: the entries stored by the first save
    // survive.
    EXPECT_EQ(count("production_data_extended"), 4);
    exec("DELETE FROM production_header");
    exec("DELETE FROM production_data");
    exec("DELETE FROM production_data_extended");
  }
  // Without the check a stored header row makes the insert fail; nothing changes.
  ASSERT_EQ(filled("702")->write_SQL_Order(), 0);
  auto again = filled("702");
  again->cOrdCat = "ZZ";
  EXPECT_NE(again->write_SQL_Order(false), 0);
  EXPECT_EQ(rows("SELECT OrdCat FROM production_header"), std::vector<std::string>{"RX"});
}

TEST_F(ProductionSqlTest, SavingLeavesTheProductionStatusToTheStatusEvents) {
  ASSERT_EQ(filled()->write_SQL_Order(), 0);
  auto h = bound();
  ASSERT_EQ(h->read_SQL_Order(Ref{"E", "123"}), 0);
  // Another workstation books a production status after the load.
  exec(
      "UPDATE production_header SET Status = 'EDGED', StatDate = '2026-03-05', StatTime = '11:00:00', "
      "StatUser = 'EVA', Remark = 'note'");
  // h still has the status from before the update. Of the columns compared here the save may
  // change only ProdPlan, or the booked EDGED would be lost.
  h->cProdPlan = "later";
  ASSERT_EQ(h->write_SQL_Order(), 0);
  EXPECT_EQ(rows("SELECT Status, StatDate, StatTime, StatUser, Remark, ProdPlan FROM production_header"),
            std::vector<std::string>{"EDGED|20260305|11:00:00|EVA|note|later"});
  EXPECT_EQ(h->set_SQL_HeaderData("ORDCAT", "ABC"), 0);
  EXPECT_EQ(rows("SELECT Status, OrdCat FROM production_header"), std::vector<std::string>{"EDGED|AB"});
}

TEST_F(ProductionSqlTest, JobTrayAndSideCodeOfASave) {
  ASSERT_EQ(filled("1")->write_SQL_Order(), 0);
  // A second record takes the tray: the first loses it in the same save.
  ASSERT_EQ(filled("2")->write_SQL_Order(), 0);
  // An empty tray releases nothing; sides not ordered give "L".
  auto none = filled("3");
  // Twenty blanks count as no tray, so record 2 keeps T1. With neither side ordered the header's
  // Side is still L, but no row is written to production_data.
  none->cJobTray = std::string(20, ' ');
  none->oSideR->lOrder = none->oSideL->lOrder = false;
  ASSERT_EQ(none->write_SQL_Order(), 0);
  auto right = filled("4");
  right->cJobTray.clear();
  right->oSideL->lOrder = false;
  ASSERT_EQ(right->write_SQL_Order(), 0);
  // The brackets make blanks visible: record 1, which lost its tray, holds one blank, record 3 its
  // twenty, and record 4 an empty text.
  EXPECT_EQ(rows("SELECT CONCAT('[', JobTray, ']'), Side FROM production_header ORDER BY OrdNumb"),
            (std::vector<std::string>{"[ ]|B", "[" + key("T1") + "]|B", "[" + std::string(20, ' ') + "]|L",
                                      "[]|R"}));
  EXPECT_EQ(rows("SELECT Side FROM production_data ORDER BY OrdNumb, Side"),
            (std::vector<std::string>{"L", "R", "L", "R", "R"}));
}

TEST_F(ProductionSqlTest, ASecondSaveUpdatesReplacesAndRemovesSideRows) {
  Switches s;
  s.ext = s.mDia = s.freeForm = true;
  setSwitches(s);
  ASSERT_EQ(filled()->write_SQL_Order(), 0);

  // Saved again with the optional columns switched off: they keep their stored values.
  setSwitches({.ext = true});
  // Built after the switches changed. Values set for switched-off columns, nMDia 77 and cFFType
  // NEW, must not be written: the row keeps 1.625 and FFTyp1 from the first save.
  auto h = filled();
  h->oSideR->nMDia = 77;
  h->oSideR->cFFType = "NEW";
  // A negative nPTPrvM is reset to 0 together with nPTPrvA, in the object as well as in the row.
  h->oSideR->nPTPrvM = -1;
  // The stored entries are replaced by the list, not merged with it: of COB and NUC only COB is
  // left.
  h->oSideR->aProdExt.resize(1);
  h->oSideL->lOrder = false;
  ASSERT_EQ(h->write_SQL_Order(), 0);
  EXPECT_EQ(h->oSideR->nPTPrvM, 0);
  EXPECT_EQ(h->oSideR->nPTPrvA, 0);
  EXPECT_EQ(rows("SELECT Side, MDia, FFType, PTPrvM, PTPrvA FROM production_data"),
            std::vector<std::string>{"R|1.625|FFTyp1|0|0"});
  EXPECT_EQ(rows("SELECT Side, ProdType FROM production_data_extended"), std::vector<std::string>{"R|COB"});
  EXPECT_EQ(rows("SELECT Side FROM production_header"), std::vector<std::string>{"R"});

  // A side no longer ordered saved without the check flag writes nothing and removes nothing.
  auto r = bound();
  ASSERT_EQ(r->read_SQL_Order(Ref{"E", "123"}), 0);
  r->oSideR->lOrder = false;
  EXPECT_EQ(r->oSideR->write_SQL_Order(false), 0);
  EXPECT_EQ(count("production_data"), 1);
  EXPECT_EQ(r->oSideR->write_SQL_Order(true), 0);
  EXPECT_EQ(count("production_data"), 0);
  EXPECT_EQ(count("production_data_extended"), 0);
}

TEST_F(ProductionSqlTest, SingleHeaderValuesByKey) {
  Switches s;
  s.branch = true;
  setSwitches(s);
  auto h = filled();
  h->cControl.clear();
  ASSERT_EQ(h->write_SQL_Order(), 0);
  struct Case {
    const char* key;
    const char* value;
    const char* control;
    const char* ordCat;
    const char* branch;
  };
  // The cases build on each other. PRNTCNT counts in positions 1 and 2, going from 01 to 02, and
  // PRIOCNT in 3 and 4. BLOCKSYS writes position 6, which pads position 5 with a blank: "0201 Q".
  // ORDCAT is cut to XY, " B2 " is trimmed, and an unknown key changes nothing but still returns
  // 0.
  const Case cases[] = {
      {"PRNTCNT", "", "01", "RX", "BR1"},       {"PRNTCNT", "", "02", "RX", "BR1"},
      {"PRIOCNT", "", "0201", "RX", "BR1"},     {"BLOCKSYS", "Q", "0201 Q", "RX", "BR1"},
      {"ORDCAT", "XYZ", "0201 Q", "XY", "BR1"}, {"BRANCH", " B2 ", "0201 Q", "XY", "B2"},
      {"UNKNOWN", "x", "0201 Q", "XY", "B2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(h->set_SQL_HeaderData(c.key, c.value, std::string_view(" 123")), 0);
    EXPECT_EQ(rows("SELECT Control, OrdCat, Branch FROM production_header"),
              std::vector<std::string>{std::string(c.control) + "|" + c.ordCat + "|" + c.branch});
  }
  EXPECT_EQ(h->cOrdNumb, key("123"));
  EXPECT_EQ(h->cControl, "");  // only the stored row counts
  // A count at 99 stays there and leaves the next position alone.
  exec("UPDATE production_header SET Control = '9998'");
  // This call leaves 99 as it is, the second raises 98 to 99 and the third changes nothing: a
  // count stops at two digits instead of running over into its neighbour.
  EXPECT_EQ(h->set_SQL_HeaderData("PRNTCNT", ""), 0);
  EXPECT_EQ(h->set_SQL_HeaderData("PRIOCNT", ""), 0);
  EXPECT_EQ(h->set_SQL_HeaderData("PRIOCNT", ""), 0);
  EXPECT_EQ(rows("SELECT Control FROM production_header"), std::vector<std::string>{"9999"});

  EXPECT_EQ(h->set_SQL_HeaderData("RUNCOUNT", "7"), 0);
  auto loaded = bound();
  ASSERT_EQ(loaded->read_SQL_Order(Ref{"E", "123"}), 0);
  EXPECT_EQ(loaded->nRunCount, 7);
  EXPECT_EQ(loaded->cProdMode, "FAST");  // the other tags stay
  EXPECT_EQ(h->set_SQL_HeaderData("PRNTCNT", "", std::string_view("999")), -2);

  // Without the branch column "BRANCH" changes nothing.
  s.branch = false;
  setSwitches(s);
  auto plain = bound();
  EXPECT_EQ(plain->set_SQL_HeaderData("BRANCH", "B3", std::string_view("123")), 0);
  EXPECT_EQ(rows("SELECT Branch FROM production_header"), std::vector<std::string>{"B2"});
}

TEST_F(ProductionSqlTest, ArchiveCopiesTheLoadedRecordAndRemovalClearsTheLiveTables) {
  Switches s;
  s.ff = s.ext = s.hist = true;
  setSwitches(s);
  ASSERT_EQ(filled()->write_SQL_Order(true, true), 0);
  // A status row, written directly, shows below which form of the removal takes the status table
  // along.
  exec("INSERT INTO production_status (OrdNumb, Status) VALUES ('" + key("123") + "', 'EDGED')");

  auto h = bound();
  ASSERT_EQ(h->read_SQL_Order(Ref{"E", "123"}), 0);
  // Still bound to the live tables: the header row exists there.
  EXPECT_NE(h->Archive_SQL_Order(), 0);
  EXPECT_EQ(count("production_header"), 1);
  // Only the binding changes; the rows loaded from the live tables stay in the object and are what
  // gets archived.
  h->setSQL_Archive();
  ASSERT_EQ(h->Archive_SQL_Order(), 0) << statementLog();
  // Twice: the header copy exists already, nothing more is written.
  EXPECT_NE(h->Archive_SQL_Order(), 0);
  for (const char* t : {"production_header", "production_data", "production_freeform"})
    EXPECT_EQ(rows(std::string("SELECT * FROM archive_") + t), rows(std::string("SELECT * FROM ") + t)) << t;
  EXPECT_EQ(rows("SELECT * FROM archive_production_data_ext"),
            rows("SELECT * FROM production_data_extended"));

  // A fast load of the archive gives the live record.
  auto live = bound();
  ASSERT_EQ(live->readfast_SQL_Order(Ref{"E", "123"}), 0);
  auto archived = bound();
  // The second argument makes the load read the archive tables although the object is bound to the
  // live ones.
  ASSERT_EQ(archived->readfast_SQL_Order(Ref{"E", "123"}, true), 0);
  EXPECT_EQ(fields(*archived->oSideL, kNotStored), fields(*live->oSideL, kNotStored));

  // A fast load keeps no header row to archive.
  EXPECT_NE(live->Archive_SQL_Order(), 0);

  auto remover = bound();
  // Blanks around the number do not matter. With false the status row stays, and the history and
  // archive rows stay as well.
  EXPECT_EQ(remover->Delete_SQL_Order("  123 ", false), 0);
  for (const char* t :
       {"production_header", "production_data", "production_freeform", "production_data_extended"})
    EXPECT_EQ(count(t), 0) << t;
  EXPECT_EQ(count("production_status"), 1);
  EXPECT_EQ(count("production_data_history"), 2);
  EXPECT_EQ(count("archive_production_data"), 2);
  EXPECT_EQ(remover->Delete_SQL_Order("123"), 0);  // nothing left but the status
  EXPECT_EQ(count("production_status"), 0);
}

TEST_F(ProductionSqlTest, CodesAndTextsFromTheSystemTables) {
  // AB and A% are active rows of type L, UU is of type U with an empty CompCode, IN is not active
  // and OT belongs to another system.
  exec(
      "INSERT INTO system_translation (System, RecType, SuppCode, ExtCode, Supplier, CompCode, Active) "
      "VALUES "
      "('VQR', 'L', 'AB', 'L100', 'NEW', 'N100', '1'), ('VQR', 'L', 'A%', 'L100', 'PCT', 'P100', '1'), "
      "('VQR', 'U', 'UU', 'Z9', 'UNEW', '', '1'), ('VQR', 'L', 'IN', 'L100', 'OFF', 'O1', '0'), "
      "('XXX', 'L', 'OT', 'L100', 'OTH', 'O2', '1')");
  struct Case {
    const char* supplier;
    const char* lensCode;
    int result;
    const char* after;  // supplier|lens code of the side afterwards
  };
  // The stored code must begin with what the side has, so L1 finds L100. Wildcards in the side's
  // supplier are taken literally; otherwise "A_" would match AB. UU has no CompCode, so the lens
  // code Z9 stays.
  const Case cases[] = {
      {"AB", "L1", 0, "NEW|N100"},    // the lens code begins the stored one
      {"A%", "L100", 0, "PCT|P100"},  // "%" matches only itself
      {"A_", "L100", -1, "A_|L100"},  // "_" too
      {"UU", "Z9", 0, "UNEW|Z9"},     // supplier only
      {"IN", "L100", -1, "IN|L100"},  // inactive
      {"OT", "L100", -1, "OT|L100"},  // another system
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.supplier);
    auto h = filled();
    h->oSideR->cSupplier = c.supplier;
    h->oSideR->cLensCode = c.lensCode;
    // false skips writing to production_data, where this unsaved record has no row. A failed
    // lookup leaves the codes as they were.
    EXPECT_EQ(h->oSideR->TranslateCode({}, false), c.result);
    EXPECT_EQ(h->oSideR->cSupplier + "|" + h->oSideR->cLensCode, c.after);
    if (c.result == 0) {
      EXPECT_EQ(h->oSideR->cLSupplier + "|" + h->oSideR->cLLensCode, c.after);
    }
  }
  // Writing the new codes needs the stored row.
  auto h = filled();
  h->oSideR->cSupplier = "AB";
  h->oSideR->cLensCode = "L1";
  // The codes in the object are already changed when the write fails with -3: the supplier is NEW,
  // not AB.
  EXPECT_EQ(h->oSideR->TranslateCode(), -3);
  EXPECT_EQ(h->oSideR->cSupplier, "NEW");
  h->oSideL->cLensCode = "Z9";
  ASSERT_EQ(h->write_SQL_Order(), 0);
  h->oSideR->cSupplier = "AB";
  h->oSideR->cLensCode = "L1";
  h->oSideL->cSupplier = "UU";
  EXPECT_EQ(h->TranslateCode(), 0);
  EXPECT_EQ(rows("SELECT Side, Supplier, LensCode, LSupplier, LLensCode FROM production_data ORDER BY Side"),
            (std::vector<std::string>{"L|UNEW|Z9|UNEW|Z9", "R|NEW|N100|NEW|N100"}));

  exec(
      "INSERT INTO system_error (ErrNumber, ErrLang, ErrProject, ErrSection, ErrText) VALUES "
      "(12, 'DE', 'P', 'S', 'Rohling fehlt')");
  exec(
      "INSERT INTO calculation_lens (supplier, lenscode, Descr, LensGroup, Surface1, Surface2) VALUES "
      "('NEW', 'N100', 'Own lens', 'G1', 'S1', 'S2'), ('LS', 'LL', 'Blank lens', 'G2', 'T1', 'T2')");
  exec("INSERT INTO inventory_item (itemnumb, Descr) VALUES ('D1', 'Stock item')");
  auto& side = *h->oSideR;
  // Emptied here, these optional fields show that GetProductName only returns a text while
  // GetDescription fills them.
  side.cBLensGroup.reset();
  side.cBSurface1.reset();
  side.cBSurface2.reset();
  // Without an argument the side's own nErrorNumb is used, the 12 from fillSide; an unknown number
  // gives an empty text.
  EXPECT_EQ(side.GetErrorText(), "Rohling fehlt");
  EXPECT_EQ(side.GetErrorText(99), "");
  side.cLSupplier = "LS";
  side.cLLensCode = "LL";
  side.cDisp = "D1";
  EXPECT_EQ(side.GetProductName("X"), "Blank lens");
  EXPECT_FALSE(side.cBLensGroup.has_value());
  side.GetDescription();
  EXPECT_EQ(side.cDescr, "Own lens");
  EXPECT_EQ(side.cLDescr, "Blank lens");  // no stock-item table switched on
  EXPECT_EQ(side.cErrorText, "Rohling fehlt");
  EXPECT_EQ(side.cBLensGroup.value_or("-") + side.cBSurface1.value_or("-") + side.cBSurface2.value_or("-"),
            "G2T1T2");
  side.lInventory_Item = true;
  // Now cDisp, "D1", is looked up in inventory_item instead of the lens codes in calculation_lens.
  EXPECT_EQ(side.GetProductName("L"), "Stock item");
  // Takes the tag from the right side's cSpecial, or from the left side's when the right has none.
  // The right cExtInterface still says EXT1 in the second check, so that field is not used.
  EXPECT_EQ(h->getExtInterface(), "EXT1");
  h->oSideR->cSpecial = "A#1";
  EXPECT_EQ(h->getExtInterface(), "EXT2");
}

TEST_F(ProductionSqlTest, RowsWithNullsAndDamagedTextsLoadWithoutFailing) {
  Switches s;
  s.ff = s.ext = s.ffInd = true;
  setSwitches(s);
  exec("INSERT INTO production_header (OrdNumb) VALUES ('" + key("9") + "')");
  // "x3" is not a number and is read as 0, and the broken tag text in Special must not make the
  // load fail.
  exec("INSERT INTO production_data (OrdNumb, Side, LMatType, Special) VALUES ('" + key("9") +
       "', 'R', 'x3', '#;;#broken#')");
  exec("INSERT INTO production_freeform (OrdNumb, Side) VALUES ('" + key("9") + "', 'R')");
  exec("INSERT INTO production_data_extended (OrdNumb, Side, ProdType) VALUES ('" + key("9") +
       "', 'R', 'COB')");
  for (bool fast : {false, true}) {
    SCOPED_TRACE(fast ? "fast" : "full");
    auto h = bound();
    // There is no row for the left side. Its 4 must survive, which shows that the load neither
    // fills nor clears a side without a row.
    h->oSideL->nSph = 4;
    EXPECT_EQ(fast ? h->readfast_SQL_Order(Ref{"E", "9"}) : h->read_SQL_Order(Ref{"E", "9"}), 0);
    EXPECT_TRUE(h->oSideR->lOrder);
    EXPECT_FALSE(h->oSideL->lOrder);
    EXPECT_EQ(h->oSideL->nSph, 4);
    EXPECT_EQ(h->oSideR->nSph, 0);
    EXPECT_EQ(h->oSideR->nLMatType, 0);
    EXPECT_EQ(h->cControl, std::string(10, ' '));
    ASSERT_EQ(h->oSideR->aProdExt.size(), 1u);
    EXPECT_EQ(h->oSideR->aProdExt[0]->nFrnt, 0);
  }
}

// Needs no database: the statements are only built and turned into text, which lets the forms for
// MSSQL and ORA be compared on any machine.
TEST(ProductionSqlText, StatementsOfOtherServerTypes) {
  ScopedPub scoped;
  auto h = std::make_shared<Production_Header>();
  h->clear();
  // Values are bound as "?" here. The column System is quoted in the way of the server, [System]
  // for MSSQL and "SYSTEM" for ORA.
  const data::SqlBound mssql = h->oSideR->translateStatement("L", data::SqlServerType("MSSQL"));
  EXPECT_EQ(
      mssql.text(),
      "SELECT Supplier, CompCode FROM system_translation WHERE SuppCode LIKE ? ESCAPE '!' AND ExtCode LIKE ? "
      "ESCAPE '!' AND Active = ? AND [System] = ? AND RecType = ?");
  // In the ORA text the "_" is escaped with "!" while "[" stays as it is, the quote in O'B is
  // doubled, and the "%" added at the end makes both a search for the beginning.
  h->oSideR->cSupplier = "A_[";
  h->oSideR->cLensCode = "O'B";
  EXPECT_EQ(
      h->oSideR->translateStatement("U", data::SqlServerType("ORA")).literal(data::SqlServerType("ORA")),
      "SELECT Supplier, CompCode FROM system_translation WHERE SuppCode LIKE 'A!_[%' ESCAPE '!' AND ExtCode "
      "LIKE 'O''B%' ESCAPE '!' AND Active = '1' AND \"SYSTEM\" = 'VQR' AND RecType = 'U'");
  // The order is looked up by a nested select, so reference and header need one statement. Only
  // the production table gets the archive_ prefix. With the branch switch off, '' stands in its
  // column's place, which keeps the number of result columns the same.
  const data::SqlBound x = h->fastHeaderStatement(Ref{"X", "9"}, true);
  EXPECT_EQ(
      x.literal(data::SqlServerType("MSSQL")),
      "SELECT a.OrdNumb, a.JobTray, a.OrdCat, a.Side, a.ProdPlan, a.Status, a.StatDate, a.StatTime, "
      "a.StatUser, a.Control, a.Remark, a.Special, '' FROM archive_production_header a WHERE a.OrdNumb IN "
      "(SELECT OrdNumb FROM order_header WHERE OrdNumbX = '" +
          Production_Header::orderKey("9") + "')");
}

}  // namespace
}  // namespace orv::test
