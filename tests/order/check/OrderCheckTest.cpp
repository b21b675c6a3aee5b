// The sequence of order checks on orders of the sample catalogue: each row
// changes the passing order so that one check in its place fails (or
// passes), and names the first failure's code, side and message. Texts
// read "L_<number>" except the templates of the fixture's language file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

#include "CheckFixture.h"
#include "config/VQ_Language.h"
#include "data/dbf/DBF_Table.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"
#include "support/WrittenNumbers.h"

namespace orv::test {
namespace {

using platform::Value;

// One INI entry as setting() takes it. The table test reads these lists twice, once to delete the
// keys of all rows and once to write those of the current row.
struct Setting {
  const char* section;
  const char* key;
  const char* value;
};

// One change to the passing order and the outcome it must have. A passing row stops after its
// third value, so code, side and message keep their defaults. The change gets the check object as
// well, because some outcomes depend on a flag of the check such as lCalc rather than on the
// order.
struct Row {
  const char* name;
  std::vector<Setting> settings;
  std::function<void(Order_Header&, Order_Check&)> change;
  // Compared exactly with nError; the failures in the table are negative numbers.
  double code = 0;  // 0: the order passes
  const char* side = "";
  std::string message;
};

// Gives the order a shape with an edge and a frame type chosen, which the shape rows then vary.
// Call it before setting cETyp or cFTyp, since it overwrites both with "1".
void shape(Order_Header& o) {
  o.oForm->lForm = true;
  o.oForm->cETyp = "1";
  o.oForm->cFTyp = "1";
}

// Runs the same change on the right side, then the left. It dereferences both records, so it does
// not suit an order whose left side has been reset.
void both(Order_Header& o, const std::function<void(Order_Side&)>& f) {
  f(*o.oSideR);
  f(*o.oSideL);
}

// Adds the writing of a whole settings list to the fixture. Nothing is taken back here, so a test
// that changes settings between cases has to clear them itself.
class OrderCheck : public CheckFixture {
 protected:
  void apply(const std::vector<Setting>& settings) {
    for (const Setting& s : settings) setting(s.section, s.key, s.value);
  }
};

// Holds the order of the checks as well as their results: Check() reports the first failure, so a
// row must not trip an earlier check than the one it names, or code and message change.
TEST_F(OrderCheck, EachCheckInItsPlace) {
  const std::vector<Row> rows = {
      {"an order of the catalogue", {}, [](Order_Header&, Order_Check&) {}},
      {"unknown right lens",
       {},
       [](Order_Header& o, Order_Check&) { code(*o.oSideR, 0, "XX", "01"); },
       -1001,
       "R",
       "L_17 Right: XX"},
      {"both lenses unknown: the right one is named",
       {},
       [](Order_Header& o, Order_Check&) { both(o, [](Order_Side& s) { code(s, 0, "XX", "01"); }); },
       -1001,
       "R",
       "L_17 Right: XX"},
      {"unknown left lens",
       {},
       [](Order_Header& o, Order_Check&) { code(*o.oSideL, 0, "XX", "01"); },
       -1001,
       "L",
       "L_17 Left: XX"},
      {"ordered side without lens code",
       {},
       [](Order_Header& o, Order_Check&) { code(*o.oSideL, 0, "", ""); },
       -1001,
       "L",
       "L_17 Left: "},
      {"a side not ordered is not looked at",
       {},
       [](Order_Header& o, Order_Check&) {
         // Both faults below would fail on an ordered side, the unknown lens with -1001 and the
         // axis with -1106. The row passes only because lOrder is cleared.
         o.oSideL->lOrder = false;
         code(*o.oSideL, 0, "XX", "01");
         o.oSideL->cAxis = "999";
       }},
      {"an order without its left side record", {}, [](Order_Header& o, Order_Check&) { o.oSideL.reset(); }},
      {"axis beyond 180",
       {},
       [](Order_Header& o, Order_Check&) { o.oSideR->cAxis = "181"; },
       -1106,
       "R",
       "L_2 [0;180] L_7110"},
      {"axis 180 and base 360 pass",
       {},
       [](Order_Header& o, Order_Check&) {
         // The upper bounds are inclusive: 180 and 360 pass here, while 181 and 361 fail in the
         // rows around this one.
         o.oSideR->cAxis = "180";
         o.oSideR->cBase1 = "360";
       }},
      {"base 1 beyond 360",
       {},
       [](Order_Header& o, Order_Check&) { o.oSideL->cBase1 = "361"; },
       -1107,
       "L",
       "L_5 [0;360] L_7110"},
      {"base 2 beyond 360",
       {},
       [](Order_Header& o, Order_Check&) { o.oSideL->cBase2 = "361"; },
       -1108,
       "L",
       "L_5 [0;360] L_7110"},
      {"cylinder of no range",
       {},
       [](Order_Header& o, Order_Check&) { o.oSideL->nCylinder = -5; },
       -1101,
       "L",
       "Left: L_8022"},
      {"sphere of no range",
       {},
       [](Order_Header& o, Order_Check&) { o.oSideR->nSphere = -11; },
       -1102,
       "R",
       "Right: L_8035"},
      {"a minus cylinder is tested in plus form",
       {},
       [](Order_Header& o, Order_Check&) {
         // In plus form the cylinder is added to the sphere and its sign turned: 5 with -1 becomes
         // 4 with +1, and that pair is held against the ranges.
         o.oSideR->nSphere = 5;
         o.oSideR->nCylinder = -1;
       }},
      {"diameter beyond every range",
       {},
       [](Order_Header& o, Order_Check&) { o.oSideR->nDM1 = 75; },
       -1103,
       "R",
       "Right: L_8035"},
      {"addition of no range",
       {},
       [](Order_Header& o, Order_Check&) { o.oSideR->nAddition = 1; },
       -1104,
       "R",
       "Right: L_8036"},
      {"prism beyond the range",
       {},
       [](Order_Header& o, Order_Check&) {
         o.oSideR->nPrism1 = 5;
         o.oSideR->cBase1 = "90";
       },
       -1105,
       "R",
       "Right: L_8037"},
      {"two prisms combine beyond the range",
       {},
       [](Order_Header& o, Order_Check&) {
         // The prisms are judged by their resultant, not one by one. With the first base at 0 the
         // two stand at right angles and combine to the root of 3² + 3², about 4.24.
         o.oSideR->nPrism1 = 3;
         o.oSideR->nPrism2 = 3;
         o.oSideR->cBase2 = "90";
       },
       -1105,
       "R",
       "Right: L_8037"},
      {"range search switched off",
       {{"PRODUCT", "REFCHECK", "NO"}},
       [](Order_Header& o, Order_Check&) { o.oSideR->nSphere = -9; }},
      {"PD without shape",
       {{"PLAUSIBILITY", "PD", "20;40"}},
       [](Order_Header& o, Order_Check&) { o.oSideR->nPD = 45; },
       -1401,
       "R",
       "L_27 right [20.0;40.0] L_7022"},
      {"horizontal decentration",
       {{"PLAUSIBILITY", "DECX", "0;3"}},
       [](Order_Header& o, Order_Check&) { o.oSideL->nDecentX = 4; },
       -1204,
       "L",
       "L_40 X left [0.0;3.0] L_7022"},
      {"edge and centre thickness together",
       {},
       [](Order_Header& o, Order_Check&) {
         // The row configures no limits. Asking for both thicknesses at once is refused in itself,
         // with -1201 and not the -1203 of a centre thickness outside its limits.
         o.oSideR->nMinEdg = 1;
         o.oSideR->nMinCtr = 2;
       },
       -1201,
       "R",
       "L_8048"},
      {"centre thickness",
       {{"PLAUSIBILITY", "CTHK", "1;5"}},
       [](Order_Header& o, Order_Check&) { o.oSideR->nMinCtr = 6; },
       -1203,
       "R",
       "L_1 right [1.0;5.0] L_7022"},
      {"limits that are no numbers read as 0",
       {{"PLAUSIBILITY", "CTHK", "a;b"}},
       [](Order_Header& o, Order_Check&) { o.oSideR->nMinCtr = 6; },
       -1203,
       "R",
       "L_1 right [0.0;0.0] L_7022"},
      {"JQX: base curve too steep for an edged job",
       {{"CONFIGURATION", "TYPE", "JQX"}},
       [](Order_Header& o, Order_Check&) {
         // The order has no shape either, which further down fails an edged job with -1502 under
         // the default settings. Expecting -1711 here places the base curve test before the shape
         // test.
         o.cRecType = "E";
         o.oSideR->nBasCurv = 6;
       },
       -1711,
       "R",
       "L_10410"},
      {"KIW: base curve the product does not offer",
       {{"PRODUCT", "CHECK", "KIW"}},
       [](Order_Header& o, Order_Check&) { o.oSideL->nBasCurv = 6; },
       -1711,
       "L",
       "L_6 Left n/a"},
      {"VOB: no base curve at all",
       {},
       [](Order_Header& o, Order_Check&) { o.oIndividual->cType = "VOB"; },
       -1711,
       "R",
       "L_6 R n/a"},
      {"a limit key of one number configures no limit",
       {{"PLAUSIBILITY", "CTHK", "1"}},
       [](Order_Header& o, Order_Check&) { o.oSideR->nMinCtr = 6; }},
      {"bridge width below its limits",
       {{"PLAUSIBILITY", "DBL", "10;30"}},
       [](Order_Header& o, Order_Check&) {
         // The bridge width belongs to the shape, so the order needs one first. 9.9 is just below
         // the lower limit of 10; the next row shows that a width equal to a limit passes.
         shape(o);
         o.oForm->nDbl = 9.9;
       },
       -1403,
       "B",
       "L_39 [10.0;30.0] L_7022"},
      {"bridge width on its limit",
       {{"PLAUSIBILITY", "DBL", "10;30"}},
       [](Order_Header& o, Order_Check&) {
         shape(o);
         o.oForm->nDbl = 30;
       }},
      {"no edge type chosen",
       {},
       [](Order_Header& o, Order_Check&) {
         shape(o);
         o.oForm->cETyp = "-1";
       },
       -1408,
       "B",
       "L_7171"},
      {"shape PD of the left lens",
       {{"PLAUSIBILITY", "PD", "20;40"}},
       [](Order_Header& o, Order_Check&) {
         // The right side is tested first, so its PD of 30 must lie within 20 to 40. Otherwise the
         // failure would name side R and the left PD of 10 would not be reached.
         shape(o);
         o.oForm->oSideR->nPD = 30;
         o.oForm->oSideL->nPD = 10;
       },
       -1401,
       "L",
       "L_27 left [20.0;40.0] L_7022"},
      {"box width below its minimum",
       {{"PLAUSIBILITY", "HBOX", "40;90"}},
       [](Order_Header& o, Order_Check&) {
         // aBox holds the width, then the height. Here the width of 35 is under the minimum of 40;
         // the row below tests the second number against VBOX.
         shape(o);
         o.oForm->oSideR->aBox = platform::Value::newArray({35, 30}).array();
       },
       -1405,
       "R",
       "Right: L_8046. L_7132 < 40.0 mm"},
      {"box height below its minimum",
       {{"PLAUSIBILITY", "VBOX", "30"}},
       [](Order_Header& o, Order_Check&) {
         shape(o);
         // The right height equals the minimum of 30 and passes, so the failure comes from the
         // left height of 25. The key has a single number and works as a minimum all the same.
         o.oForm->oSideR->aBox = platform::Value::newArray({50, 30}).array();
         o.oForm->oSideL->aBox = platform::Value::newArray({50, 25}).array();
       },
       -1404,
       "L",
       "Left: L_8046. L_20 < 30.0 mm"},
      {"size correction beyond the default half millimetre",
       {},
       [](Order_Header& o, Order_Check&) {
         // With no setting for it the correction may go from -0.5 to 0.5, so 0.51 is one hundredth
         // too much.
         shape(o);
         o.oForm->oSideR->nCorr = 0.51;
       },
       -1409,
       "R",
       "L_7239 right [-0.5;0.5] L_7022"},
      {"bevel position 2 in percent",
       {{"PLAUSIBILITY", "BEVM2", "30;70"}},
       [](Order_Header& o, Order_Check&) {
         // Bevel position "2" makes nBevM a percentage held against BEVM2, and the message ends in
         // a percent sign instead of the usual unit text. 80 is above the limit of 70.
         shape(o);
         o.oForm->oSideR->cBevP = "2";
         o.oForm->oSideR->nBevM = 80;
       },
       -1411,
       "R",
       "L_36 right [30.0;70.0] %"},
      {"groove of a rimless frame",
       {{"PLAUSIBILITY", "GWIDTH", "0.5;1"}},
       [](Order_Header& o, Order_Check&) {
         // The types are set after shape(), which would put them back to "1". The groove width of
         // 2 then exceeds the upper limit of 1.
         shape(o);
         o.oForm->cFTyp = "3";
         o.oForm->cETyp = "33";
         o.oForm->oSideR->nGWidth = 2;
       },
       -1406,
       "R",
       "L_47 right [0.5;1.0] L_7022"},
      {"frame tilt names no side",
       {{"PLAUSIBILITY", "FTILT", "0;10"}},
       [](Order_Header& o, Order_Check&) {
         // The message has no word for the side, but cErrSide still says which one it was. 12 is
         // above the limit of 10.
         shape(o);
         o.oForm->oSideL->nFTilt = 12;
       },
       -1414,
       "L",
       "L_91 [0;10] L_7110"},
      {"diameter outside the product",
       {{"PRODUCT", "REFCHECK", "NO"}},
       [](Order_Header& o, Order_Check&) { o.oSideR->nDM1 = 90; },
       -1602,
       "R",
       "L_9 right [55.0;70.0] L_7022"},
      {"reference missing",
       {{"PLAUSIBILITY", "REFERENCE", "YES"}},
       [](Order_Header& o, Order_Check&) { o.cReference = "  "; },
       -1501,
       "",
       "L_8023"},
      {"reference not asked for a calculation",
       {{"PLAUSIBILITY", "REFERENCE", "YES"}},
       [](Order_Header& o, Order_Check& c) {
         // The same order fails with -1501 in the "reference missing" row. The flag sits on the
         // check, not the order, and can be set after the check was created because it is looked
         // at when Check() runs.
         o.cReference = "";
         c.lCalc = true;
       }},
      {"edged job without shape",
       {},
       [](Order_Header& o, Order_Check&) { o.cRecType = " E "; },
       -1502,
       "",
       "L_15 missing"},
      {"edged job without shape, not required",
       {{"PLAUSIBILITY", "CHECKSHAPE", "NO"}},
       [](Order_Header& o, Order_Check&) { o.cRecType = "E"; }},
      {"edged job without shape in edition OXU",
       {{"CONFIGURATION", "TYPE", "OXU"}},
       [](Order_Header& o, Order_Check&) { o.cRecType = "E"; }},
      {"frame number on a lens job",
       {{"CONFIGURATION", "SPECTACLE", "YES"}},
       [](Order_Header& o, Order_Check&) { o.cFrameNo = "F1"; },
       -1804,
       "",
       "L_10189"},
      {"frame job without frame number",
       {},
       [](Order_Header& o, Order_Check&) { o.cRecType = "S"; },
       -1803,
       "",
       "L_10184"},
      {"frame job for one side",
       {},
       [](Order_Header& o, Order_Check&) {
         // The frame number is filled in so that the missing-number failure, -1803, does not come
         // first. cReplace is left alone, whereas the one-sided frame jobs that get as far as the
         // catalogue set it to "RE".
         o.cRecType = "S";
         o.cFrameNo = "F1";
         o.oSideL->lOrder = false;
       },
       -1805,
       "",
       "L_10185"},
      {"frame the catalogue lacks",
       {},
       [](Order_Header& o, Order_Check&) {
         o.cRecType = "S";
         o.cFrameNo = "F1";
       },
       -1801,
       "",
       "L_10183"},
      {"cut-to-order line without shape",
       {{"PRODUCT", "CTOTYPE", "INI"}, {"PRODUCT", "CODE_CTO", "530"}, {"PRODUCT", "TEXT_CTO", "Cut"}},
       [](Order_Header& o, Order_Check&) {
         // Slot 0 of a side is its lens and slot 1 a further component. The component's code
         // equals CODE_CTO, which makes this a cut-to-order job. The lens is SV16AS because a
         // stock lens is refused for such a job with the same -1503 but another message.
         both(o, [](Order_Side& s) { code(s, 0, "SV16AS", "01"); });
         code(*o.oSideL, 1, "530", "20");
       },
       -1503,
       "",
       "Cut missing"},
      {"KIW: lenses that may not be paired",
       {{"PRODUCT", "CHECK", "KIW"}, {"PRODUCT", "REFCHECK", "NO"}},
       [](Order_Header& o, Order_Check&) { code(*o.oSideL, 0, "PR15", "01"); },
       -1901,
       "",
       "L_8029"},
      {"KIW: one product, one side",
       {{"PRODUCT", "CHECK", "KIW"}},
       [](Order_Header& o, Order_Check&) { o.oSideL->lOrder = false; }},
      {"WUB: stock and made-to-order lens",
       {{"PRODUCT", "CHECK", "WUB"}},
       [](Order_Header& o, Order_Check&) { code(*o.oSideL, 0, "SV16AS", "01"); },
       -1901,
       "",
       "L_8029"},
      {"KWE: hundredths for a product without them",
       {{"PRODUCT", "CHECK", "KWE"}},
       [](Order_Header& o, Order_Check&) { o.cControl = "0000000001"; },
       -1109,
       "",
       "Produkt ist nicht in 1/100 dpt bestellbar"},
      {"KWE: no hundredths test for a calculation",
       {{"PRODUCT", "CHECK", "KWE"}},
       [](Order_Header& o, Order_Check& c) {
         // The same order and settings as the row above, which fails with -1109; lCalc alone makes
         // the difference.
         o.cControl = "0000000001";
         c.lCalc = true;
       }},
      {"a product check with more letters takes no branch",
       {{"PRODUCT", "CHECK", "KWEX"}},
       [](Order_Header& o, Order_Check&) { o.cControl = "0000000001"; }},
  };
  // Rows share one settings object, so the keys of all rows are deleted before each one; otherwise
  // a limit set by one row would fail a later one. A new row's keys join that clean-up by being in
  // its list. If the fixture itself sets such a key, its value is gone as well, and each row that
  // needs it has to set it.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Every row starts from the same settings.
    for (const Row& other : rows)
      for (const Setting& s : other.settings) pubValues->oLensIni->DeleteKey(s.section, s.key);
    apply(row.settings);
    auto o = order();
    // The check is created on the unchanged order and the change follows, so these rows also show
    // that Check() reads the order's current values rather than those it had at creation.
    auto check = Order_Check::create(o);
    row.change(*o, *check);
    const bool passed = check->Check();
    if (row.code == 0) {
      EXPECT_TRUE(passed) << check->nError << " " << check->cErrSide << " " << check->cError;
      // A passing row has no side or message to compare. The expectations do not abort, so one
      // wrong row still lets the others run.
      continue;
    }
    EXPECT_FALSE(passed);
    EXPECT_EQ(check->nError, row.code);
    EXPECT_EQ(check->cErrSide, row.side);
    EXPECT_EQ(check->cError, row.message);
  }
}

// Edition JQX, a grooved frame whose sides have the standard groove width
// the shape page filled from the settings: the check takes the same
// standard however the shop wrote it, so the order passes without an edge
// thickness; a width that is no number is the standard 0, and the groove
// wants its edge thickness. The margin the check lays on the shape is the
// one the page takes.
TEST_F(OrderCheck, GrooveWidthAndMarginAsShopsWriteThem) {
  // Holds for both loops. In this edition the groove width is compared with the standard from
  // DEFAULTS.
  setting("CONFIGURATION", "TYPE", "JQX");
  for (const WrittenNumber& w : kWrittenPointEight) {
    SCOPED_TRACE(std::string("GWIDTH=") + w.written);
    setting("DEFAULTS", "GWIDTH", w.written);
    auto o = order();
    shape(*o);
    o->oForm->cFTyp = "3";
    o->oForm->cETyp = "3";
    // The width stays 0.8 whatever the setting's spelling. If the text reads as a number, standard
    // and width agree and the order passes; if not, the standard is 0, the 0.8 differs from it,
    // and the check asks for the missing edge thickness with -1202.
    for (auto* side : {o->oForm->oSideR.get(), o->oForm->oSideL.get()}) side->nGWidth = 0.8;
    // A lens made to order: a stock lens needs no edge thickness.
    both(*o, [](Order_Side& s) { code(s, 0, "SV16AS", "01"); });
    auto check = Order_Check::create(o);
    const bool passed = check->Check();
    EXPECT_EQ(passed, w.read.has_value()) << check->nError << " " << check->cError;
    EXPECT_EQ(check->nError, w.read ? 0 : -1202);
  }
  // Keeps the last spelling of the first loop out of the margin loop, whose orders have frame type
  // "1" and no groove.
  setting("DEFAULTS", "GWIDTH", "");
  for (const WrittenNumber& w : kWrittenTwoAndAHalf) {
    SCOPED_TRACE(std::string("SAFETY_MARGIN_STD=") + w.written);
    setting("SHAPE", "SAFETY_MARGIN_STD", w.written);
    auto o = order();
    shape(*o);
    auto check = Order_Check::create(o);
    EXPECT_TRUE(check->Check()) << check->nError << " " << check->cError;
    // The margin is read back from the order's form, into which the check writes it. A text that
    // is no number gives 0 and still lets the order pass.
    EXPECT_DOUBLE_EQ(o->oForm->nSafetyMargin, w.read.value_or(0));
  }
}

// Bounds are inclusive and compared in whole hundredths, however the sum
// of sphere and cylinder or the resultant prism comes out in binary; an
// addition of 0 is held against a multifocal's addition range.
TEST_F(OrderCheck, DeliveryRangeBoundsInWholeHundredths) {
  // Filled by position, so the order of the fields matters: a new one in the middle would shift
  // the numbers of the cases below without a compile error.
  struct Case {
    const char* name;
    const char* lens;
    double sphere, cylinder, addition, dm;
    double prism1, base1, prism2, base2;
    double code;
  };
  // Sphere -6.00 with cylinder -2.05 is -8.05 with +2.05, so the first two cases meet the same
  // lower bound, and -6.01 gives -8.06, one hundredth below it. Prisms of 4 whose bases lie 120
  // degrees apart combine to the root of 16 + 16 - 16, exactly 4. With 4.01 as the second the
  // result is about 4.005, which rounds to 4.01 and is beyond the limit.
  const Case cases[] = {
      {"sphere on the lower bound, minus cylinder", "TF728", -6.00, -2.05, 2, 70, 0, 0, 0, 0, 0},
      {"sphere on the lower bound, plus cylinder", "TF728", -8.05, 2.05, 2, 70, 0, 0, 0, 0, 0},
      {"sphere a hundredth below the bound", "TF728", -6.01, -2.05, 2, 70, 0, 0, 0, 0, -1102},
      {"sphere on the upper bound", "TF728", 6.00, -2.05, 2, 70, 0, 0, 0, 0, 0},
      {"resultant prism on the limit", "SV15", -1, 0, 0, 65, 4, 0, 4, 120, 0},
      {"resultant prism on the limit, other bases", "SV15", -1, 0, 0, 65, 4, 30, 4, 150, 0},
      {"resultant prism a hundredth beyond", "SV15", -1, 0, 0, 65, 4, 0, 4.01, 120, -1105},
      {"multifocal without addition", "PR15", -1, 0, 0, 65, 0, 0, 0, 0, -1104},
      {"bifocal without addition", "BF28", -1, 0, 0, 65, 0, 0, 0, 0, -1104},
      {"trifocal without addition", "TF728", -1, 0, 0, 70, 0, 0, 0, 0, -1104},
      {"office lens without addition", "DG15", -1, 0, 0, 70, 0, 0, 0, 0, -1104},
      {"multifocal on its lowest addition", "PR15", -1, 0, 0.75, 65, 0, 0, 0, 0, 0},
      {"single vision without addition", "SV15", -1, 0, 0, 65, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto o = order();
    // Both sides get the same lens and values, so a fault in the sphere or the addition shows on
    // the right side already.
    for (Order_Side* s : {o->oSideR.get(), o->oSideL.get()}) {
      code(*s, 0, c.lens, "01");
      s->nSphere = c.sphere;
      s->nCylinder = c.cylinder;
      // An axis goes only with a cylinder; without one it stays empty.
      s->cAxis = c.cylinder == 0 ? "" : "90";
      s->nAddition = c.addition;
      s->nDM1 = c.dm;
    }
    // Prisms go on the left side alone, so the right one has to pass before -1105 can come up. The
    // bases are cut to whole degrees on their way to text.
    o->oSideL->nPrism1 = c.prism1;
    o->oSideL->cBase1 = std::to_string(static_cast<int>(c.base1));
    o->oSideL->nPrism2 = c.prism2;
    o->oSideL->cBase2 = std::to_string(static_cast<int>(c.base2));
    auto check = Order_Check::create(o);
    const bool passed = check->Check();
    EXPECT_EQ(passed, c.code == 0) << check->nError << " " << check->cErrSide << " " << check->cError;
    if (c.code != 0) {
      EXPECT_EQ(check->nError, c.code);
    }
  }
}

// Another program empties a catalogue index to rebuild it and leaves it so:
// the check refuses naming the table, not a lens unknown, missing or out of
// range. The ranges go first: the lens type is read before them.
TEST_F(OrderCheck, ALensReadItsIndexCutShortRefusesNamingTheTable) {
  // The fixture shows a text by its number, which would hide the table's name. This line adds a
  // real template with places for the name and the reason, and keeps the existing entries by
  // writing the old content back in front of it.
  dir_.write("LANG_en.INI", dir_.read("LANG_en.INI") + "0098714=The table #1# could not be read: #2#\r\n");
  // A new language object is needed for the added line to take effect.
  pubValues->oLang = std::make_shared<config::VQ_Language>();
  // An emptied index stays empty for the next round. With LENSTYPE first, its failure would come
  // up again in the second round and hide the one of LENSRANGE.
  for (const char* alias : {"LENSRANGE", "LENSTYPE"}) {
    SCOPED_TRACE(alias);
    const data::DBF_Table& table = *tables::dbfTable(alias);
    // The path is relative, so the working directory must be the one that holds the test's PRODUCT
    // folder. Cutting the first index is enough to stop the read.
    std::filesystem::resize_file(std::filesystem::path("PRODUCT") / table.aIndName.at(0).cFile, 0);
    // Lives to the end of the loop body and so covers creating the check as well as running it;
    // without it the read would wait longer for a rebuild that never ends.
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    auto check = Order_Check::create(order());
    EXPECT_FALSE(check->Check());
    EXPECT_EQ(check->nError, -1001);
    EXPECT_NE(check->cError.find(alias), std::string::npos) << check->cError;
    // L_17 is the text for an unknown lens. It must not appear, because the code -1001 is the same
    // for both failures and only the message tells them apart.
    EXPECT_EQ(check->cError.find("L_17"), std::string::npos) << check->cError;
  }
}

// Whole codes of the list hold a PD of 0 against its limits; a type that
// is only part of a listed code does not.
TEST_F(OrderCheck, PdOfZeroForListedIndividualTypesOnly) {
  // Each pair is an individual type and whether a PD of 0 is refused for it. "QO" is the beginning
  // of the listed "QO1", so a plain substring search would wrongly find it.
  const std::pair<const char*, bool> types[] = {{"QO1", true}, {"ZIT", true},  {"VOB2", true}, {"QO", false},
                                                {"O", false},  {"B Q", false}, {"", false}};
  setting("PLAUSIBILITY", "PD", "20;40");
  for (const auto& [type, refused] : types) {
    SCOPED_TRACE(type);
    auto o = order();
    o->oIndividual->cType = type;
    auto check = Order_Check::create(o);
    // One side's value check is called directly, without the rest of the sequence, so the error is
    // read from the side check too. A return of false means refused, hence the negation.
    EXPECT_EQ(check->oCheckSideR->checkLensValues(), !refused) << check->oCheckSideR->cError;
    if (refused) {
      EXPECT_EQ(check->oCheckSideR->nError, -1401);
    }
  }
}

// An elliptic lens has a second diameter, nDM3, with limits of its own that depend on nDM1 and the
// product.
TEST_F(OrderCheck, EllipticDiameters) {
  struct Case {
    double minDM, maxDM, dm1, dm3, code;
    const char* message;
  };
  // With nDM1 at 70 the second diameter may go from 60 to 69: 58 is too small, 60 passes on the
  // limit, and 70 is refused because it has to be smaller than nDM1. In the last case the
  // product's higher minimum raises the lower limit for nDM1 to 75, so nDM1 itself fails with
  // -1602 and not the -1603 of the second diameter.
  const Case cases[] = {
      {50, 80, 70, 58, -1603, "L_80 right [60.0;69.0] L_7022"},
      {50, 80, 70, 60, 0, ""},
      {50, 80, 70, 70, -1603, "L_80 right [60.0;69.0] L_7022"},
      {60, 80, 70, 55, -1602, "L_9 right [75.0;80.0] L_7022"},
  };
  setting("CONFIGURATION", "TYPE", "ZEQ");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dm3);
    auto o = order();
    o->oSideR->nDM1 = c.dm1;
    o->oSideR->nDM3 = c.dm3;
    auto check = Order_Check::create(o);
    // The limits are put into the product after the check is created, and only checkDiameter is
    // called, so the figures of the case count and not those of the catalogue.
    check->oCheckSideR->oProduct->nMinDM = c.minDM;
    check->oCheckSideR->oProduct->nMaxDM = c.maxDM;
    EXPECT_EQ(check->oCheckSideR->checkDiameter(false), c.code == 0);
    if (c.code == 0) continue;
    EXPECT_EQ(check->oCheckSideR->nError, c.code);
    // The number is read from the side check but the message from the check that owns it, which
    // shows that a side passes its text up.
    EXPECT_EQ(check->cError, c.message);
  }
}

// Drives the check through the class registry and by member names instead of C++ calls, so a
// renamed or unregistered member fails here even though the other tests still compile and pass.
TEST_F(OrderCheck, ByNameAsTheOrderWindowUsesIt) {
  // The class must be registered before the registry can create it by name.
  order::registerOrderCheckClasses();
  auto o = order();
  code(*o->oSideL, 0, "XX", "01");
  platform::ObjectPtr made = platform::classes().create("Order_Check");
  ASSERT_TRUE(made);
  const Value check(made);
  // The object is created without an order, so init has to hand it over before Check is called.
  ASSERT_TRUE(platform::callMethod(check, "init", {Value(o)}).ok());
  const platform::EvalResult result = platform::callMethod(check, "Check", {Value("")});
  // ok() says whether the call by name worked, not whether the order passed. The order's result is
  // the returned value, which is false here.
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_FALSE(result.value.logical());
  // The same outcome as the "unknown left lens" row of the table, read by name.
  EXPECT_EQ(platform::getMember(check, "nError").value.number(), -1001);
  EXPECT_EQ(platform::getMember(check, "cErrSide").value.text(), "L");
  EXPECT_EQ(platform::getMember(check, "cError").value.text(), "L_17 Left: XX");
  EXPECT_FALSE(platform::getMember(check, "lWarning").value.logical());
}

}  // namespace
}  // namespace orv::test
