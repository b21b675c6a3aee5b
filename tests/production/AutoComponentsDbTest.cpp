// Automatic option components against the test server: the options of the
// sales catalogue, the prism surcharge, the built-in codes of edition KVB,
// the rows written with the entries, and repeated runs adding nothing new.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Customer.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/FunctionRegistry.h"
#include "production/ProductionDbTest.h"
#include "production/ProductionFunctions.h"
#include "production/order/OrderControl.h"
#include "production/order/Order_Control_Header.h"
#include "production/order/Order_Control_Side.h"
#include "shape/records/Form_Header.h"

namespace orv::test {
namespace {

using platform::Array;
using platform::Value;
using production::Order_Control_Header;
using production::Order_Control_Side;

// Builds a component entry as the three-part array that aCode holds: code, type and extended code.
// Without ext the code itself fills the third part, so entry("AR", "03") becomes AR, 03, AR and
// added() shows it as "AR/03".
Value entry(const std::string& code, const std::string& type, const std::string& ext = "") {
  return Value::newArray({Value(code), Value(type), Value(ext.empty() ? code : ext)});
}

// Shared ground for the tests: a catalogue with two lenses, a loader for the option table, an
// order builder and added(), which turns the resulting list into one comparable string.
class AutoComponentsTest : public ProductionDbTest {
 protected:
  void SetUp() override {
    ProductionDbTest::SetUp();
    // A skip or fatal failure in the base SetUp only leaves that function, so it has to be checked
    // here before the settings and the database are used.
    if (IsSkipped() || HasFatalFailure()) return;
    lens().SetString("CONFIGURATION", "PRICINGTYPE", "NEW");
    lens().SetString("PRODUCT", "TABLE", "SALES");
    table().SetString("SALES_OPTION", "OTYPE", "YES");
    // The KVB cases rely on how these two lenses differ. SV15 is in group 1 and gets the half pair
    // code, while SV00 is in group 0 and does not; the FR in the description of SV00 leads to the
    // RM29 and RM30 codes.
    exec(
        "INSERT INTO sales_lenstype (SuppCode, LensCode, Descr, LGroup, Material, Stock) VALUES "
        "('LUM', 'SV15', 'Single', '1', '2', 1), ('LUM', 'SV00', 'Kvblite Fr 1.5', '0', '2', 0)");
  }

  // Replaces the whole option table, so a test can call it once for each case without rows left
  // from the one before. The argument is the raw list of SQL tuples in the column order of the
  // INSERT below.
  void options(const std::string& values) {
    exec("DELETE FROM sales_option");
    exec("INSERT INTO sales_option (SuppCode, OptCode, Active, oType, oTypeVal, oTypeVal2) VALUES " + values);
  }

  // An order of lens SV15 on the right side only, made after the options.
  std::shared_ptr<Order_Control_Header> order(const std::string& lensCode = "SV15") {
    auto o = Order_Control_Header::create();
    o->cOrdNumb = key("1001");
    o->cSupplier = "LUM";
    o->cRecType = "N";
    // Only this side is switched on. A test that needs a pair must set lOrder on the left side and
    // give it a lens in slot 0 as well, otherwise edition KVB adds its half pair code HP43.
    right(*o).lOrder = true;
    (*right(*o).aCode)[0] = entry(lensCode, "01", lensCode + "-X");
    return o;
  }
  // The cast result is dereferenced at once, so oSideR must hold an Order_Control_Side. The
  // reference stays valid as long as the header keeps that side.
  static Order_Control_Side& right(Order_Control_Header& o) {
    return *std::dynamic_pointer_cast<Order_Control_Side>(o.oSideR);
  }
  static Order_Control_Side& left(Order_Control_Header& o) {
    return *std::dynamic_pointer_cast<Order_Control_Side>(o.oSideL);
  }
  // The entries after the lens: "code/type" joined by blanks.
  static std::string added(const Order_Control_Side& s) {
    std::string out;
    // Slot 0 is the lens and is left out, so an empty result means that nothing was added.
    for (size_t i = 1; i < s.aCode->size(); ++i) {
      const Value& e = (*s.aCode)[i];
      // The list is read as packed: the first nil slot ends it, and an entry behind a gap would
      // not show up.
      if (e.isNil()) break;
      const Array& a = *e.array();
      out += (out.empty() ? "" : " ") + a[0].text() + "/" + a[1].text();
      // The extended code appears only when it differs from the code. An expected "DEC/55"
      // therefore also checks that both codes are the same.
      if (a[2].text() != a[0].text()) out += "/" + a[2].text();
    }
    return out;
  }
};

// Each case has lCTO set and a matching CTO option, which would normally give "CTO1/20". The empty
// result thus comes from the one thing the case changes.
TEST_F(AutoComponentsTest, SidesThatTakeNoComponents) {
  options("('LUM', 'CTO1', '1', 'CTO', NULL, NULL)");
  struct Case {
    const char* name;
    std::function<void(Order_Control_Header&)> change;
  };
  const Case cases[] = {
      {"not ordered", [](Order_Control_Header& o) { right(o).lOrder = false; }},
      {"no lens code", [](Order_Control_Header& o) { (*right(o).aCode)[0] = entry("", "01"); }},
      {"OXU order type W",
       [this](Order_Control_Header& o) {
         lens().SetString("CONFIGURATION", "TYPE", "OXU");
         o.cOrdType = "W";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case because the setting belongs to the fixture and not to the order, so an
    // edition set by one case would otherwise reach the next.
    lens().SetString("CONFIGURATION", "TYPE", "");
    auto o = order();
    right(*o).lCTO = true;
    c.change(*o);
    production::addComponents(*o, false);
    EXPECT_EQ(added(right(*o)), "");
  }
  // An empty option table adds nothing either.
  exec("DELETE FROM sales_option");
  auto o = order();
  right(*o).lCTO = true;
  production::addComponents(*o, false);
  EXPECT_EQ(added(right(*o)), "");
}

// All options are in the table for every case, so an expected string proves both which records
// were picked and that the others stayed out. The entries must also come in the order given, for
// instance edging before mounting.
TEST_F(AutoComponentsTest, OptionRules) {
  // The four EDGE records differ in oTypeVal: the blank one serves plain edging, RIMMAN rimless by
  // hand, NYLEDI grooved received electronically and FULMAN full rim by hand. There is
  // deliberately no record for rimless received electronically, which one case below needs.
  options(
      "('LUM', 'CTO1', '1', 'CTO', NULL, NULL), ('XYZ', 'CTO2', '1', 'CTO', NULL, NULL), "
      "('LUM', 'EDG', '1', 'EDGE', '', NULL), ('LUM', 'RIMM', '1', 'EDGE', 'RIMMAN', NULL), "
      "('LUM', 'NYLE', '1', 'EDGE', 'NYLEDI', NULL), ('LUM', 'FULM', '1', 'EDGE', 'FULMAN', NULL), "
      "('LUM', 'MNT', '1', 'MONT', NULL, NULL), ('LUM', 'DEC', '1', 'DECENT', NULL, NULL), "
      "('LUM', 'BC', '1', 'DEVCUR', NULL, NULL), ('LUM', 'THK', '1', 'DEVTHK', NULL, NULL), "
      "('LUM', 'ENG', '1', 'ENGRAV', NULL, NULL), ('LUM', 'WRP', '1', 'WRAP', NULL, NULL), "
      "('LUM', 'DIA', '1', 'DEVDIA', NULL, NULL)");
  struct Case {
    const char* name;
    const char* edition;
    std::function<void(Order_Control_Header&, Order_Control_Side&)> set;
    const char* expected;
  };
  const Case cases[] = {
      {"nothing", "", [](auto&, auto&) {}, ""},
      {"CTO: the first record", "", [](auto&, auto& s) { s.lCTO = true; }, "CTO1/20"},
      {"plain edging, record type S", "", [](auto& o, auto&) { o.cRecType = " S "; }, "EDG/27 MNT/23"},
      {"record type F", "", [](auto& o, auto&) { o.cRecType = "F"; }, ""},
      {"UWA rimless drilled by hand", "UWA",
       [](auto& o, auto&) {
         // Record type E gives edging alone, whereas the S and G cases outside KVB add MNT/23 too.
         o.cRecType = "E";
         o.oForm->cFTyp = "3";
         o.oForm->cETyp = "2";
       },
       "RIMM/27"},
      {"UWA rimless drilled, received electronically: variant not configured", "UWA",
       [](auto& o, auto&) {
         o.cRecType = "E";
         // The same frame as in the case before, but this entry type asks for a variant the table
         // lacks. The result is no edging at all, with no fallback to RIMM or to the plain EDG
         // record.
         o.cEntryType = "E";
         o.oForm->cFTyp = "3";
         o.oForm->cETyp = "2";
       },
       ""},
      {"QAY grooved, electronically", "QAY",
       [](auto& o, auto&) {
         o.cRecType = "G";
         o.cEntryType = "E";
         // With cFTyp 3 the value of cETyp decides: 2 is the drilled frame of the cases above, 3
         // the grooved one that takes NYLE.
         o.oForm->cFTyp = "3";
         o.oForm->cETyp = "3";
       },
       "NYLE/27 MNT/23"},
      {"UWA full rim by hand", "UWA", [](auto& o, auto&) { o.cRecType = "E"; }, "FULM/27"},
      {"KVB: no mounting option, its own codes follow", "KVB", [](auto& o, auto&) { o.cRecType = "S"; },
       "EDG/27 HP43/63 ER42/27"},
      {"decentration", "", [](auto&, auto& s) { s.nDecentY = -1.5; }, "DEC/55"},
      {"base curve and thickness", "",
       [](auto&, auto& s) {
         // The two values are independent and each brings its own entry, BC for the base curve and
         // THK for the minimum edge.
         s.nBasCurv = 4;
         s.nMinEdg = 1.2;
       },
       "BC/56 THK/58"},
      {"initials", "", [](auto&, auto& s) { s.oIndividSide->cInitial = "AB"; }, "ENG/68"},
      {"blank initials", "", [](auto&, auto& s) { s.oIndividSide->cInitial = "   "; }, ""},
      {"wrap", "",
       [](auto& o, auto& s) {
         // The flag alone is not enough: the wrap entry also needs the type ZUWSP1. The next case
         // keeps the flag, changes the type to ZUW and gets nothing.
         s.oIndividSide->lFaceForm = true;
         o.oIndividual->cType = "ZUWSP1";
       },
       "WRP/69"},
      {"face form of another type", "",
       [](auto& o, auto& s) {
         s.oIndividSide->lFaceForm = true;
         o.oIndividual->cType = "ZUW";
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lens().SetString("CONFIGURATION", "TYPE", c.edition);
    auto o = order();
    // The case changes the order before the first run, since the entries are derived from the
    // fields as they stand at the call.
    c.set(*o, right(*o));
    production::addComponents(*o, false);
    EXPECT_EQ(added(right(*o)), c.expected);
    // A second run adds nothing new.
    production::addComponents(*o, false);
    EXPECT_EQ(added(right(*o)), c.expected);
  }
  // Every call above passed false, which fills aCode but inserts no rows for the new entries.
  EXPECT_TRUE(rows("SELECT * FROM order_component").empty());
}

TEST_F(AutoComponentsTest, EntriesAreWrittenAsRowsOnce) {
  options("('LUM', 'CTO1', '1', 'CTO', NULL, NULL), ('LUM', 'DEC', '1', 'DECENT', NULL, NULL)");
  auto o = order();
  right(*o).lCTO = true;
  right(*o).nDecentX = 2;
  (*right(*o).aCode)[1] = entry("AR", "03");
  // The second argument is left at its default here, so rows are written. The second run must
  // recognise its own entries, or both the list and the table would double.
  for (int run = 0; run < 2; ++run) production::addComponents(*o);
  EXPECT_EQ(added(right(*o)), "AR/03 CTO1/20 DEC/55");
  // Position is the slot index plus one in three digits: CTO1 in slot 2 is stored as 003 and DEC
  // in slot 3 as 004. AR was placed in the list by hand and gets no row.
  EXPECT_EQ(
      rows("SELECT Side, Position, CompType, CompCode, CompCodeEx FROM order_component ORDER BY Position"),
      (std::vector<std::string>{"R|003|20|CTO1|CTO1", "R|004|55|DEC|DEC"}));
}

TEST_F(AutoComponentsTest, AFullListTakesNothingMore) {
  options("('LUM', 'CTO1', '1', 'CTO', NULL, NULL)");
  auto o = order();
  right(*o).lCTO = true;
  // Together with the lens in slot 0 this fills all 20 slots, leaving no nil slot for CTO1.
  for (size_t i = 1; i < 20; ++i) (*right(*o).aCode)[i] = entry("O" + std::to_string(i), "03");
  const std::string before = added(right(*o));
  production::addComponents(*o);
  EXPECT_EQ(added(right(*o)), before);
  EXPECT_EQ(right(*o).aCode->size(), 20u);
  // An entry that finds no slot must not leave a row behind either, even though this run is
  // allowed to write.
  EXPECT_TRUE(rows("SELECT * FROM order_component").empty());
}

// The prisms are combined as vectors by their bases. 2 at 90 and 2 at 0 give the root of 8, about
// 2.83, which is below 3 and takes PR; a plain sum of 4 would have picked PX1.
TEST_F(AutoComponentsTest, PrismSurcharges) {
  struct Case {
    const char* name;
    const char* options;
    double prism1;
    const char* base1;
    double prism2;
    const char* base2;
    const char* expected;
  };
  // PX1 covers prisms from 3 to 6, and its lower bound is also the threshold below which the plain
  // PR record applies. A prism of 7 lies above both and gets nothing, not PR as a substitute.
  const char* both = "('LUM', 'PR', '1', 'PRISM', NULL, NULL), ('LUM', 'PX1', '1', 'PRSMAX', '3', '6')";
  const Case cases[] = {
      {"resultant 2.83 below the threshold", both, 2, "90", 2, "0", "PR/53"},
      {"4.0 covered by the record", both, 4, "", 0, "", "PX1/54"},
      {"second prism alone", both, 0, "", 5, "270", "PX1/54"},
      {"higher prism no record covers", both, 7, "", 0, "", ""},
      {"empty lower bound: threshold 3",
       "('LUM', 'PR', '1', 'PRISM', NULL, NULL), ('LUM', 'PX0', '1', 'PRSMAX', '', '9')", 2.5, "", 0, "",
       "PR/53"},
      {"the first record that covers",
       "('LUM', 'PX1', '1', 'PRSMAX', '3', '6'), ('LUM', 'PX2', '1', 'PRSMAX', '6', '10'), "
       "('LUM', 'PX3', '1', 'PRSMAX', '6', '12')",
       7, "", 0, "", "PX2/54"},
      {"non-numeric bounds cover nothing", "('LUM', 'PX1', '1', 'PRSMAX', '3', 'x')", 4, "", 0, "", ""},
      {"only PRSMAX, prism below", "('LUM', 'PX1', '1', 'PRSMAX', '3', '6')", 2, "", 0, "", ""},
      {"no prism", both, 0, "", 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options(c.options);
    auto o = order();
    Order_Control_Side& s = right(*o);
    s.nPrism1 = c.prism1;
    s.cBase1 = c.base1;
    s.nPrism2 = c.prism2;
    s.cBase2 = c.base2;
    production::addComponents(*o, false);
    EXPECT_EQ(added(s), c.expected);
  }
  // Edition KVB, lens whose extended code begins with XXXXX: no prism entry.
  options(both);
  lens().SetString("CONFIGURATION", "TYPE", "KVB");
  auto kvb = order();
  (*right(*kvb).aCode)[0] = entry("SV15", "01", "XXXXX1");
  // A prism of 2 is below the threshold and would normally give PR/53, so its absence is due to
  // the extended code.
  right(*kvb).nPrism1 = 2;
  production::addComponents(*kvb, false);
  // Edition KVB may add codes of its own to this order, so only the prism entry is looked for
  // instead of comparing the whole list.
  EXPECT_EQ(added(right(*kvb)).find("PR/"), std::string::npos);
  lens().SetString("CONFIGURATION", "TYPE", "");
}

TEST_F(AutoComponentsTest, PrismEntryIsRewrittenInPlaceButNeverTheLens) {
  options("('LUM', 'PR', '1', 'PRISM', NULL, NULL), ('LUM', 'PX1', '1', 'PRSMAX', '3', '6')");
  // The stored row matches slot 1 of the list set below: position 002, code PX1, but still with
  // the plain prism type 53.
  exec(
      "INSERT INTO order_component (OrdNumb, Side, Position, CompType, CompCode, CompCodeEx, Price1) VALUES "
      "('" +
      key("1001") + "', 'R', '002', '53', 'PX1', 'PX1', 7)");
  auto o = order();
  Order_Control_Side& s = right(*o);
  (*s.aCode)[1] = entry("PX1", "53");
  s.nPrism1 = 4;
  production::addComponents(*o);
  EXPECT_EQ(added(s), "PX1/54");
  // The type changes to 54 while the price of 7 survives, so the row is updated in place and not
  // deleted and inserted again.
  EXPECT_EQ(rows("SELECT Position, CompType, CompCode, Price1 FROM order_component"),
            std::vector<std::string>{"002|54|PX1|7"});

  // A lens whose code is the plain prism code keeps its entry.
  auto same = order("PR");
  // A prism of 1 calls for PR/53, and the lens in slot 0 has the code PR as well. The search for
  // an existing prism entry must skip that slot, or the lens would be turned into a surcharge and
  // lose its type 01.
  right(*same).nPrism1 = 1;
  production::addComponents(*same, false);
  EXPECT_EQ((*(*right(*same).aCode)[0].array())[1].text(), "01");
  EXPECT_EQ(added(right(*same)), "PR/53");
}

// ---- the built-in codes of edition KVB

class KvbComponentsTest : public AutoComponentsTest {
 protected:
  void SetUp() override {
    AutoComponentsTest::SetUp();
    // The parent's early return does not stop this function, so the check is repeated.
    if (IsSkipped() || HasFatalFailure()) return;
    lens().SetString("CONFIGURATION", "TYPE", "KVB");
    // With no options in the table, whatever the tests find in the list comes from the built-in
    // rules.
    exec("DELETE FROM sales_option");
  }
  // Tags that read true when missing are given "NO" unless a case sets them.
  static void memo(Order_Control_Header& o, const std::vector<std::pair<std::string, std::string>>& tags) {
    // The defaults go in first so that a case can override them by naming the tag. The KVB case in
    // OptionRules sets no tags at all, which is why its result ends in ER42/27.
    o.oMemoSpecial->setString("KVB_MAXDEC", "NO");
    o.oMemoSpecial->setString("KVB_REMOTEEDGEUNCUT", "NO");
    for (const auto& [tag, value] : tags) o.oMemoSpecial->setString(tag, value);
  }
};

TEST_F(KvbComponentsTest, BuiltInRules) {
  using Tags = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* name;
    const char* lensCode;
    const char* recType;
    Tags tags;
    std::function<void(Order_Control_Header&, Order_Control_Side&)> set;
    const char* expected;  // both sides ordered unless set says otherwise
  };
  auto none = [](auto&, auto&) {};
  const Case cases[] = {
      {"H, material 1",
       "SV15",
       "G",
       {{"KVB_FRAMETYPE", "H"}},
       [](auto&, auto& s) { s.cMat_Ext = "1"; },
       "HE49/23"},
      {"H, material 2",
       "SV15",
       "G",
       {{"KVB_FRAMETYPE", "H"}},
       [](auto&, auto& s) { s.cMat_Ext = "2"; },
       "HE50/23"},
      {"R, FR description, reglaze",
       "SV00",
       "G",
       {{"KVB_FRAMETYPE", "R"}, {"KVB_REGLAZE", "YES"}},
       none,
       "RM30/23"},
      {"R, FR description", "SV00", "G", {{"KVB_FRAMETYPE", "R"}}, none, "RM29/23"},
      {"rimless drilled frame, material 3",
       "SV15",
       "S",
       {{"KVB_FRAMETYPE", "K"}},
       [](auto& o, auto& s) {
         // A drilled rimless form leads to RM31 although the frame type is K; the drill holes case
         // reaches the same code through its tag with frame type F.
         o.oForm->cFTyp = "3";
         o.oForm->cETyp = "2";
         s.cMat_Ext = "3";
       },
       "RM31/23"},
      {"R, nothing fits", "SV15", "G", {{"KVB_FRAMETYPE", "R"}}, none, ""},
      {"R, drill holes", "SV15", "G", {{"KVB_FRAMETYPE", "F"}, {"KVB_DRILLHOLES", "2"}}, none, "RM31/23"},
      {"Z: no mounting code", "SV15", "G", {{"KVB_FRAMETYPE", "Z"}}, none, ""},
      {"no frame type", "SV15", "S", {}, none, ""},
      {"half pair, group 1", "SV15", "G", {}, [](auto& o, auto&) { left(o).lOrder = false; }, "HP43/63"},
      {"half pair, group 0", "SV00", "G", {}, [](auto& o, auto&) { left(o).lOrder = false; }, ""},
      {"toughening",
       "SV15",
       "N",
       {},
       [](auto&, auto& s) {
         // The sign is ignored and the limit is exclusive: -2.25 gives CY02, while exactly -2 in
         // the next case gives nothing.
         s.nCylinder = -2.25;
         (*s.aCode)[0] = entry("SV15", "01", "PS123");
       },
       "CY02/64"},
      {"toughening, cylinder 2",
       "SV15",
       "N",
       {},
       [](auto&, auto& s) {
         s.nCylinder = -2;
         (*s.aCode)[0] = entry("SV15", "01", "PS123");
       },
       ""},
      {"ZUW with vertex distance, MAXDEC missing",
       "SV15",
       "N",
       {{"KVB_MAXDEC", ""}},
       [](auto& o, auto& s) {
         o.oIndividual->cType = "ZUW";
         s.oIndividSide->nCVD = 12;
       },
       "ISP3/98 XXL/98"},
      {"edged lens, frame S", "SV15", "E", {{"KVB_FRAMETYPE", "S"}}, none, "CE66/27"},
      {"edged lens, material 1", "SV15", "E", {}, [](auto&, auto& s) { s.cMat_Ext = "1"; }, "CG65/27"},
      {"remote edging uncut, tag missing", "SV15", "N", {{"KVB_REMOTEEDGEUNCUT", ""}}, none, "ER42/27"},
      {"remote edging uncut, frame R",
       "SV15",
       "N",
       {{"KVB_REMOTEEDGEUNCUT", "YES"}, {"KVB_FRAMETYPE", "R"}},
       none,
       "ER43/27"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto o = order(c.lensCode);
    o->cRecType = c.recType;
    // Both sides are ordered by default so that HP43 stays out of the results. The half pair cases
    // switch the left side off again, which works because set runs after this line.
    left(*o).lOrder = true;
    (*left(*o).aCode)[0] = entry(c.lensCode, "01");
    memo(*o, c.tags);
    c.set(*o, right(*o));
    for (int run = 0; run < 2; ++run) {
      // Calls the rules for one side directly, without going through the header, and the second
      // run must leave the list as it was.
      production::addComponents_new(right(*o), false);
      EXPECT_EQ(added(right(*o)), c.expected) << "run " << run;
    }
  }
}

TEST_F(KvbComponentsTest, CustomerRulesAndReturnedJobs) {
  auto customer = std::make_shared<order::Customer>();
  // The blanks around the value are intended: the customer rules must still match.
  customer->cInvAdr = " 85728 ";
  customer->oMemoLog->setString("NONOPTICAL", "YES");
  auto o = order();
  o->cRecType = "G";
  memo(*o, {{"KVB_FRAMETYPE", "R"}, {"KVB_PACKNAME", "select"}, {"KVB_RETURNEDJOB", "YES"}});
  left(*o).lOrder = true;
  (*left(*o).aCode)[0] = entry("SV15", "01");
  // Not stored yet: nothing to price.
  production::addComponents(*o, false, customer);
  EXPECT_EQ(added(right(*o)), "RM20/23 DF00/65");

  // Rows for the lens and for RM20 now exist with prices, so the returned job has something to act
  // on in the next call.
  exec(
      "INSERT INTO order_component (OrdNumb, Side, Position, CompType, CompCode, Price1, Price2, SpecPrice) "
      "VALUES ('" +
      key("1001") + "', 'R', '001', '01', 'SV15', 40, 50, ''), ('" + key("1001") +
      "', 'R', '002', '23', 'RM20', 5, 5, '')");
  production::addComponents(*o, false, customer);
  // Only the lens row is repriced, to 0 and 99999999 with the mark P. RM20 keeps its 5 and 5, and
  // DF00 still has no row because the call passed false.
  EXPECT_EQ(rows("SELECT Side, Position, Price1, Price2, SpecPrice FROM order_component ORDER BY Position"),
            (std::vector<std::string>{"R|001|0|99999999|P", "R|002|5|5|"}));
  EXPECT_EQ(added(right(*o)), "RM20/23 DF00/65");

  // Without a customer neither customer rule applies.
  auto plain = order();
  plain->cRecType = "G";
  // The frame type and pack name are kept, so the empty result shows that these tags alone do not
  // bring RM20 or DF00.
  memo(*plain, {{"KVB_FRAMETYPE", "R"}, {"KVB_PACKNAME", "SELECT"}});
  left(*plain).lOrder = true;
  (*left(*plain).aCode)[0] = entry("SV15", "01");
  production::addComponents(*plain, false);
  EXPECT_EQ(added(right(*plain)), "");
}

// Checks the call by method name: the header method answers the number 0, while the side method,
// called without arguments, answers nil.
TEST_F(AutoComponentsTest, MethodsAnswerByName) {
  options("('LUM', 'CTO1', '1', 'CTO', NULL, NULL)");
  platform::FunctionRegistry registry;
  production::registerProductionFunctions(registry);
  auto o = order();
  right(*o).lCTO = true;
  platform::ArgList args{Value(false)};
  platform::CallArgs call = args.view();
  EXPECT_EQ(o->classInfo().callMethod(*o, "addComponents", call).number(), 0);
  EXPECT_EQ(added(right(*o)), "CTO1/20");
  platform::ArgList none;
  platform::CallArgs noArgs = none.view();
  EXPECT_TRUE(right(*o).classInfo().callMethod(right(*o), "addComponents_new", noArgs).isNil());
  // Only the lookup is tested here; control is not run.
  EXPECT_TRUE(o->classInfo().findMethod("control"));
}

}  // namespace
}  // namespace orv::test
