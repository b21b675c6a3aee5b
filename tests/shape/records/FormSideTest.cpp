/*
 * Checks the arithmetic of one eye's side of a shape record: decentration, heights, minimum blank
 * diameter, safety margin and resizing. A test writes its configuration with settings() and then
 * calls record(), in that order, because the record takes its correction mode and margins from the
 * configuration. Measures go straight into the fields of the record and of oSideR or oSideL, a
 * calculation is called, and its result and the fields it leaves behind are compared. Calculations
 * build on values stored by earlier ones, so the order in which fields are set or cleared matters.
 * Some calls go through platform::callMethod, which finds the methods by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ShapeRecordFixture.h"
#include "catalogue/LensProduct.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "shape/records/Form_Header.h"

namespace orv::test {
namespace {

using platform::Array;
using platform::ArrayPtr;
using platform::Value;
using shape::records::Form_Header;
using shape::records::Form_Side;

// The order side of the same eye, as addSafety reads and writes it.
class OrderSideStandIn : public platform::Object {
  ORV_OBJECT(OrderSideStandIn)
 public:
  double nPD = 0, nDH = 0;
  // Decides which configured margin addSafety applies: SAFETY_MARGIN_CTO when true,
  // SAFETY_MARGIN_STD when false.
  bool lCTO = false;
};
// Registers the fields under the names by which code that knows the object just as a
// platform::Object can reach them. The description is built on the first call and the same object
// is returned from then on.
const platform::ClassInfo& OrderSideStandIn::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<OrderSideStandIn>("OrderSideStandIn")
                                              .member("nPD", &OrderSideStandIn::nPD)
                                              .member("nDH", &OrderSideStandIn::nDH)
                                              .member("lCTO", &OrderSideStandIn::lCTO)
                                              .build();
  return info;
}

// Height of the ellipse's lower contour above its lower box edge at x.
double lowerContourHeight(double a, double b, double x) { return b - b * std::sqrt(1 - x * x / (a * a)); }

// Horizontally the decentration is DBL / 2 + box width / 2 + nCorr - PD, so the correction counts
// in full: 9 + 25 + 1 - 32 = 3 for the right eye with a correction of 1. The left eye gets the
// same amount with the opposite sign. CalcPDHeight has to undo both the correction and the sign to
// come back to 32 and 20.
TEST_F(ShapeRecord, DecentrationFromPdAndHeightAndBack) {
  settings("[SHAPE]\nCORRECTION=DIAM\n");
  struct Case {
    std::string side;
    double corr, decX, decY;
  } cases[] = {{"R", 0, 2, 0}, {"L", 0, -2, 0}, {"R", 1, 3, 0.5}, {"L", 1, -3, 0.5}, {"R", 2, 4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side + " " + std::to_string(c.corr));
    auto f = record();
    f->nDbl = 18;
    Form_Side& s = c.side == "R" ? *f->oSideR : *f->oSideL;
    s.aBox = pair(50, 40);
    s.nPD = 32;
    s.nHeight = 20;
    s.nCorr = c.corr;
    s.CalcDecentration();
    EXPECT_DOUBLE_EQ(s.nDecX, c.decX);
    // The vertical formula adds half the diameter correction.
    EXPECT_DOUBLE_EQ(s.nDecY, 20 - (40 + c.corr) / 2);
    EXPECT_TRUE(s.lDecX && s.lDecY);
    // Cleared so that the values compared below must be worked out again from the decentration,
    // the box and the DBL.
    s.nPD = s.nHeight = 0;
    s.CalcPDHeight();
    EXPECT_DOUBLE_EQ(s.nPD, 32);
    EXPECT_DOUBLE_EQ(s.nHeight, 20);
  }
}

// The word is compared with its case and in full: lower case, a longer word or no entry at all
// leave the diameter mode D.
TEST_F(ShapeRecord, CircumferenceModeOnlyForTheExactWord) {
  const std::pair<std::string, std::string> cases[] = {
      {"CORRECTION=CIRC\n", "C"}, {"CORRECTION=circ\n", "D"}, {"CORRECTION=CIRCUM\n", "D"}, {"", "D"}};
  for (const auto& [line, mode] : cases) {
    // Has to come before record(), which picks up the mode while the record is made.
    settings("[SHAPE]\n" + line);
    EXPECT_EQ(record()->cCorrMode, mode) << line;
  }
}

// The two axes are independent: the horizontal one needs the DBL and stays at 0 with lDecX false,
// while the vertical one needs just the box and the height and is still calculated.
TEST_F(ShapeRecord, MissingMeasuresGiveNoDecentration) {
  settings("");
  auto f = record();
  Form_Side& s = *f->oSideR;
  s.nPD = 32;
  s.nHeight = 20;
  s.aBox = pair(50, 40);  // DBL missing
  s.CalcDecentration();
  EXPECT_EQ(s.nDecX, 0);
  EXPECT_FALSE(s.lDecX);
  EXPECT_TRUE(s.lDecY);
  // No tracer data: the segment height cannot be turned into a height, and
  // the mutual calls of height and decentration end.
  f->nDbl = 18;
  // A box of 0 x 0 counts as missing, so both axes now depend on tracer data, and there are none.
  s.aBox = pair(0, 0);
  s.nHeight = 0;
  s.nSegDHT = 15;
  s.CalcDecentration();
  EXPECT_EQ(s.nHeight, 0);
  EXPECT_EQ(s.CalcHeight(15), 0);
  s.nPD = 0;
  // With neither height nor PD there is nothing to derive a segment height from: the call returns
  // 0 and the stored 7 must survive it.
  s.nSegDHT = 7;
  EXPECT_EQ(s.CalcSegDHT(), 0);
  EXPECT_EQ(s.nSegDHT, 7);
}

// The diameter is twice the largest distance from the blank centre, plus the correction, plus
// twice the margin: 2 * 25 + 1 + 2 * 0.5 = 52. It is rounded up to the next tenth: in
// circumference mode 3.1416 is divided by pi, which gives 52.000002 and therefore 52.1.
TEST_F(ShapeRecord, MinimumDiameterIsTheFarthestPointOfTheMovedShapePlusTheAllowance) {
  settings("[SHAPE]\nCORRECTION=DIAM\n");
  auto product = std::make_shared<catalogue::LensProduct>();
  product->cGroup = "0";
  product->aBCOC = pair(0, 0);
  struct Case {
    const char* name;
    double radius, decX, corr, margin;
    std::string corrMode, refPoint;
    double expected;
  } cases[] = {
      {"centred circle", 25, 0, 0, 0, "D", "BC", 50.0},
      {"blank moved by the decentration", 25.03, 2, 0, 0, "D", "BC", 54.1},
      {"blank on the box centre", 25.03, 2, 0, 0, "D", "FC", 50.1},
      {"diameter correction and margin", 25, 0, 1, 0.5, "D", "BC", 52.0},
      {"circumference correction", 25, 0, 3.1416, 0.5, "C", "BC", 52.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = record();
    // Replaces the mode read from the settings, so both modes run under one configuration.
    f->cCorrMode = c.corrMode;
    Form_Side& s = *f->oSideR;
    s.oProduct = product;
    s.aTrc = circle(c.radius);
    s.nDecX = c.decX;
    s.nCorr = c.corr;
    s.nSafetyMargin = c.margin;
    // With BC the decentration moves the blank centre away from the box centre, 2 * (25.03 + 2) =
    // 54.06; with FC it is left out, 2 * 25.03 = 50.06.
    EXPECT_DOUBLE_EQ(s.CalcMinDM("R", c.refPoint), c.expected);
    EXPECT_DOUBLE_EQ(s.nMinDM, c.expected);
  }
}

TEST_F(ShapeRecord, MinimumDiameterPlacesTheBlankByProduct) {
  settings("[SHAPE]\nCORRECTION=DIAM\n");
  // Offsets of 3 mm along x keep the arithmetic on the circle exact: the
  // blank centre lies |decX - offset| from the box centre.
  struct Case {
    const char* name;
    bool stock;
    std::string group, centring;
    double expected;
  } cases[] = {
      {"stock single vision by the optical centre", true, "0", "py", 50 + 2 * 1},
      {"stock multifocal by the segment whatever the centring", true, "1", "py", 50 + 2 * 4},
      {"multifocal centred on x by the optical centre", false, "1", "py", 50 + 2 * 1},
      {"multifocal by the segment", false, "1", "sg", 50 + 2 * 4},
      {"progressive by the near point", false, "3", "ss", 50 + 2 * 6},
      {"other group by the optical centre", false, "9", "py", 50 + 2 * 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto product = std::make_shared<catalogue::LensProduct>();
    product->lStock = c.stock;
    product->cGroup = c.group;
    product->cCentering = c.centring;
    // The offsets differ so that the result shows which one was taken: with a decentration of 2
    // the distances are |2 - 1| = 1, |2 + 2| = 4 and |2 + 4| = 6, giving diameters of 52, 58 and
    // 62.
    product->aBCOC = pair(1, 0);
    product->aBCSG = pair(-2, 0);
    product->aBCNRP = pair(-4, 0);
    auto f = record();
    Form_Side& s = *f->oSideR;
    s.oProduct = product;
    s.aTrc = circle(25);
    s.nDecX = 2;
    // The tolerance is just over a tenth because rounding up can turn a tiny floating-point excess
    // into a whole extra tenth.
    EXPECT_NEAR(s.CalcMinDM(), c.expected, 0.11);
  }
  // A cut-to-order lens is centred, except in the editions whose list an
  // empty edition code is contained in too: they centre by SPSV_CENTRIC only.
  for (const auto& [edition, expected] : {std::pair{"MEROVANT", 50.0}, {"", 54.0}, {"QOD", 54.0}}) {
    SCOPED_TRACE(edition);
    // The edition is part of the configuration, so it is written anew for each pass before the
    // record is made.
    settings(std::string("[SHAPE]\nCORRECTION=DIAM\n[CONFIGURATION]\nTYPE=") + edition + "\n");
    auto f = record();
    Form_Side& s = *f->oSideR;
    auto product = std::make_shared<catalogue::LensProduct>();
    product->cGroup = "0";
    s.oProduct = product;
    s.aTrc = circle(25);
    s.nDecX = 2;
    // The third argument marks the lens as cut to order. Centred, the decentration is ignored and
    // 2 * 25 = 50 remains; otherwise it counts, 2 * (25 + 2) = 54.
    EXPECT_DOUBLE_EQ(s.CalcMinDM("R", "BC", true), expected);
  }
}

// A side without a margin of its own takes the header's and keeps it: 2 * 25 + 2 * 1.5 = 53. No
// product is set, so the calculation must also work without one.
TEST_F(ShapeRecord, MinimumDiameterTakesTheHeadersMarginAndHandlesMissingShapes) {
  settings("[SHAPE]\nSAFETY_MARGIN_STD=1.5\nCORRECTION=DIAM\n");
  auto f = record();
  EXPECT_EQ(f->nSafetyMargin, 1.5);
  Form_Side& s = *f->oSideR;
  s.aTrc = circle(25);
  EXPECT_DOUBLE_EQ(s.CalcMinDM(), 53.0);
  EXPECT_EQ(s.nSafetyMargin, 1.5);
  // No tracer data and no trace, or a single point: neutral results.
  Form_Side& left = *f->oSideL;
  EXPECT_EQ(left.CalcMinDM(), 0.0);
  EXPECT_EQ(left.CalcMinDM("O"), 0.0);
  left.aTrc = Value::newArray({Value::newArray({Value(0), Value(20)})}).array();
  // A margin set on the side goes before the header's 1.5: 2 * 20 + 2 * 0.5 = 41.
  left.nSafetyMargin = 0.5;
  EXPECT_DOUBLE_EQ(left.CalcMinDM(), 41.0);
}

TEST_F(ShapeRecord, OvalBlankWithoutCribFallsBackToTheCircle) {
  settings("[SHAPE]\nCORRECTION=DIAM\n[PRODUCT]\nOVALDIFF=10\n");
  auto f = record();
  Form_Side& s = *f->oSideR;
  s.nSafetyMargin = 1;
  // Far larger than any crib: no crib can be made, and the result must not
  // drop below the circle that holds the shape.
  s.aTrc = circle(60);
  const double oval = s.CalcMinDM("O");
  // The circle needs 2 * 60 + 2 * 1 = 122.
  EXPECT_GE(oval, 122.0);
}

TEST_F(ShapeRecord, MarginByPowerWithCutToOrderAndStockColumns) {
  // A row holds the upper limit of the power, then the margins for cut to order, not cut to order
  // and stock. SPH002 stands before SPH001 here: searched in file order, a power of -6 would meet
  // the limit 0 first and give 0.8 instead of 1.0.
  const std::string table = "[MARGIN]\nSPH002=0;1.0;0.8\nSPH001=-4;1.5;1.0\nSPH003=99;2.0;1.5;0.5\n";
  settings("[SHAPE]\nSAFETY_MARGIN_STD=0.7\nSAFETY_MARGIN_CTO=0.9\n" + table);
  struct Case {
    const char* name;
    double sphere, cylinder;
    bool cto, stock;
    double margin;
  } cases[] = {
      {"first row, not cut to order", -6, 0, false, false, 1.0},
      {"first row, cut to order", -6, 0, true, false, 1.5},
      {"plus cylinder raises the power", 2, 1, false, false, 1.5},
      {"stock column", 2, 1, false, true, 0.5},
      {"minus cylinder keeps the sphere", -1, -2, false, false, 0.8},
      {"above every limit: base margin", 120, 0, false, false, 0.7},
      {"above every limit, cut to order", 120, 0, true, false, 0.9},
  };
  // All cases share one record, so a margin stored by one case must not become the base of the
  // next: after 0.8 the power 120 has to give 0.7 again.
  auto f = record();
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(f->oSideR->setSafetyMarginPow(c.sphere, c.cylinder, 0, c.cto, c.stock), c.margin)
        << c.name;
    EXPECT_DOUBLE_EQ(f->oSideR->nSafetyMargin, c.margin) << c.name;
  }
}

// A margin table in the calculation file replaces the one in the main file, but a calculation file
// without such a table does not hide it. Without a usable row the base margin applies, and a
// missing cut-to-order margin is replaced by the standard one.
TEST_F(ShapeRecord, MarginTableChoiceAndBadRows) {
  struct Case {
    const char* name;
    std::string lens, calc;
    bool cto;
    double margin;
  } cases[] = {
      {"calculation file first", "[MARGIN]\nSPH001=99;1.0\n", "[MARGIN]\nSPH001=99;2.0\n", false, 2.0},
      {"main file without a calculation table", "[MARGIN]\nSPH001=99;1.0\n", "[SHAPE]\nX=1\n", false, 1.0},
      {"empty table, cut to order falls back to the standard", "[SHAPE]\nSAFETY_MARGIN_STD=0.6\n", "", true,
       0.6},
      {"nothing configured", "", "", false, 0.0},
      {"a row without a margin keeps the base margin",
       "[SHAPE]\nSAFETY_MARGIN_STD=0.6\n[MARGIN]\nSPH001=99\n", "", false, 0.6},
      {"text in a number column reads as 0", "[MARGIN]\nSPH001=99;abc\n", "", false, 0.0},
  };
  for (const Case& c : cases) {
    settings(c.lens, c.calc);
    auto f = record();
    // The rows here have a single margin column, which then also serves lenses that are not cut to
    // order.
    EXPECT_DOUBLE_EQ(f->oSideR->setSafetyMarginPow(-1, 0, 0, c.cto), c.margin) << c.name;
  }
}

// The radius grows by the margin and half the correction, 20 + 1.0 + 0.2 = 21.2, and both heights
// by half of that growth, 0.6. The box follows the new trace: 2 * 21.2 = 42.4.
TEST_F(ShapeRecord, AddSafetyGrowsTheShapeAndTheHeights) {
  settings("[SHAPE]\nSAFETY_MARGIN_STD=1.0\nCORRECTION=DIAM\n");
  auto f = record();
  f->nDbl = 18;
  Form_Side& s = *f->oSideR;
  s.aTrc = circle(20);
  s.nCorr = 0.4;
  s.nHeight = 20;
  s.nSegDHT = 10;
  s.addSafety(nullptr);
  EXPECT_NEAR((*(*s.aTrc)[0].array())[1].number(), 21.2, 1e-9);
  EXPECT_NEAR(s.nHeight, 20.6, 1e-9);
  EXPECT_NEAR(s.nSegDHT, 10.6, 1e-9);
  EXPECT_NEAR(s.aBox->at(1).number(), 42.4, 1e-9);
  EXPECT_EQ(s.nCorr, 0.4);
  // The correction is already in the enlarged box; adding it again would give 20.6 - 21.4 = -0.8
  // instead of -0.6.
  EXPECT_NEAR(s.nDecY, 20.6 - 21.2, 1e-9);  // no second correction
}

TEST_F(ShapeRecord, SetSafetyMarginReachesBothSidesAndTheMethodsAreOfferedByName) {
  settings("");
  auto f = record();
  ASSERT_TRUE(platform::callMethod(Value(f), "setSafetyMargin", {Value(1.25)}).ok());
  EXPECT_EQ(f->oSideR->nSafetyMargin, 1.25);
  EXPECT_EQ(f->oSideL->nSafetyMargin, 1.25);
  for (const char* name : {"CalcSegDHT", "CalcDecentration", "CalcMinDM", "setSafetyMarginPow", "CalcHeight",
                           "CalcPDHeight", "ResizeShape", "addSafety"})
    EXPECT_NE(Form_Side::staticClassInfo().findMethod(name), nullptr) << name;
  f->oSideR->aTrc = circle(25);
  // Empty values must act like omitted arguments, so the defaults apply: 2 * 25 + 2 * 1.25 = 52.5.
  const auto r = platform::callMethod(Value(f->oSideR), "CalcMinDM", {Value(), Value(), Value(false)});
  ASSERT_TRUE(r.ok());
  EXPECT_DOUBLE_EQ(r.value.number(), 52.5);
}

// A 0 means missing on both sides: it is filled even without overwriting, and a 0 in the source
// does not replace a value even with it.
TEST_F(ShapeRecord, AddDecDblFillsOnlyWhatIsMissingUnlessOverwriting) {
  settings("");
  struct Case {
    double mine, theirs;
    bool overwrite;
    double expected;
  } cases[] = {
      {0, 21, false, 21}, {22, 0, true, 22}, {22, 0, false, 22}, {22, 19, true, 19}, {22, 19, false, 22}};
  for (const Case& c : cases) {
    auto target = record(), source = record();
    target->oSideR->nHeight = target->nDbl = c.mine;
    source->oSideR->nHeight = source->nDbl = c.theirs;
    // The target has no left PD, so this one arrives whatever the overwrite flag says.
    source->oSideL->nPD = 31;
    target->addDecDBL(*source, c.overwrite);
    EXPECT_EQ(target->oSideR->nHeight, c.expected);
    EXPECT_EQ(target->nDbl, c.expected);
    EXPECT_EQ(target->oSideL->nPD, 31);
  }
}

TEST_F(ShapeRecord, HeightsFollowTheLowerContourOfTheTracerData) {
  settings("[SHAPE]\nCORRECTION=DIAM\n");
  // An ellipse 50 x 40 traced; PD 32 at DBL 18 puts the centration point
  // 2 mm from the box centre (nasal on either side).
  struct Case {
    std::string side;
    bool boxKnown;  // without a box the search takes it from the tracer data
  } cases[] = {{"R", true}, {"L", true}, {"R", false}, {"L", false}};
  // At 2 mm from the centre the contour lies 20 - 20 * sqrt(1 - 4 / 625), about 0.064, above the
  // lower box edge. The segment height is measured from there, so a height of 22 becomes about
  // 21.936.
  const double lower = lowerContourHeight(25, 20, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side + (c.boxKnown ? " box" : " no box"));
    auto f = record();
    f->cTracerHex = ellipseTracerText(25, 20);
    f->cTracerTyp = "ARRNAT";
    f->nDbl = 18;
    Form_Side& s = c.side == "R" ? *f->oSideR : *f->oSideL;
    s.nPD = 32;
    s.nHeight = 22;
    if (c.boxKnown) {
      s.aBox = pair(50, 40);
      s.CalcDecentration();
    }
    EXPECT_NEAR(s.CalcSegDHT(), 22 - lower, 1e-3);
    EXPECT_NEAR(s.nSegDHT, 22 - lower, 1e-3);
    EXPECT_NEAR(number(s.aBox, 0), 50, 1e-3);
    EXPECT_NEAR(number(s.aBox, 1), 40, 1e-3);
    EXPECT_NEAR(s.nDecX, c.side == "R" ? 2 : -2, 1e-3);
    // And back: the segment height gives the fitting height again.
    s.nHeight = 0;
    EXPECT_NEAR(s.CalcHeight(s.nSegDHT), 22, 1e-3);
    // A segment height alone: the decentration derives the height first.
    s.nHeight = 0;
    s.nSegDHT = 15;
    s.CalcDecentration();
    EXPECT_NEAR(s.nHeight, 15 + lower, 1e-3);
    EXPECT_NEAR(s.nDecY, 15 + lower - 20, 1e-3);
  }
}

TEST_F(ShapeRecord, HeightsWithoutAContourPointOrUsableTracerData) {
  settings("[SHAPE]\nCORRECTION=DIAM\n");
  auto f = record();
  f->nDbl = 18;
  Form_Side& s = *f->oSideR;
  s.nPD = 32;
  s.nHeight = 22;
  s.nSegDHT = 9;
  // A centration point beyond the shape finds no lower contour: the
  // segment height becomes the fitting height, the height stays.
  f->cTracerHex = ellipseTracerText(25, 20);
  f->cTracerTyp = "ARRNAT";
  s.aBox = pair(50, 40);
  s.nPD = 5;  // nDecX = 29
  s.CalcDecentration();
  // The decentration of 29 exceeds the half width of 25, so there is nothing to subtract from the
  // height of 22.
  EXPECT_EQ(s.CalcSegDHT(), 22);
  EXPECT_EQ(s.CalcHeight(10), 22);
  // No or undecodable tracer data give no box: nothing changes.
  for (const char* text : {"", "not a shape"}) {
    SCOPED_TRACE(text);
    auto g = record();
    g->nDbl = 18;
    g->cTracerHex = text;
    g->cTracerTyp = "ARRNAT";
    Form_Side& t = *g->oSideR;
    t.nPD = 32;
    t.nHeight = 22;
    t.nSegDHT = 9;
    EXPECT_EQ(t.CalcSegDHT(), 0);
    EXPECT_EQ(t.nSegDHT, 9);
    EXPECT_EQ(t.CalcHeight(10), 0);
    EXPECT_EQ(t.nHeight, 22);
    EXPECT_FALSE(t.lDecX);
  }
}

// Each axis has its own factor, taken from the size of the trace since no box is set: 50 / 40
// turns the radius 20 into 25 along x, 30 / 40 turns it into 15 along y. Trace index 90 is the
// point at 90 degrees.
TEST_F(ShapeRecord, ResizeScalesTheTraceToTheNewBoxAndRecentres) {
  settings("[SHAPE]\nCORRECTION=DIAM\n");
  auto f = record();
  f->nDbl = 18;
  Form_Side& s = *f->oSideR;
  s.nPD = 32;
  s.nHeight = 20;
  s.aTrc = circle(20);
  s.ResizeShape(50, 30);
  EXPECT_NEAR(number((*s.aTrc)[0].array(), 1), 25, 1e-6);
  EXPECT_NEAR(number((*s.aTrc)[90].array(), 1), 15, 1e-6);
  EXPECT_NEAR(number((*s.aTrc)[180].array(), 1), 25, 1e-6);
  EXPECT_EQ(number(s.aBox, 0), 50);
  EXPECT_EQ(number(s.aBox, 1), 30);
  EXPECT_DOUBLE_EQ(s.nDecX, 9 + 25 - 32);
  EXPECT_DOUBLE_EQ(s.nDecY, 20 - 15);
  // No trace: nothing to scale, the box stays.
  Form_Side& left = *f->oSideL;
  left.aBox = pair(48, 36);
  // Called by name, the method takes the new size as one pair, while the direct call above passes
  // two numbers.
  ASSERT_TRUE(platform::callMethod(Value(f->oSideL), "ResizeShape", {Value(pair(50, 30))}).ok());
  EXPECT_EQ(number(left.aBox, 0), 48);
}

// With no correction the radius grows by the whole margin and nDH by half of it: 18.5 and 21 for
// the standard margin, 19.5 and 23 when the order side is cut to order.
TEST_F(ShapeRecord, AddSafetyRaisesTheOrderSidesHeightByHalfTheMargin) {
  settings("[SHAPE]\nSAFETY_MARGIN_STD=1.0\nSAFETY_MARGIN_CTO=3.0\nCORRECTION=DIAM\n");
  for (bool cto : {false, true}) {
    SCOPED_TRACE(cto);
    auto f = record();
    Form_Side& s = *f->oSideR;
    s.aTrc = circle(20);
    auto orderSide = std::make_shared<OrderSideStandIn>();
    orderSide->nDH = 18;
    orderSide->lCTO = cto;
    ASSERT_TRUE(platform::callMethod(Value(f->oSideR), "addSafety", {Value(orderSide)}).ok());
    const double margin = cto ? 3.0 : 1.0;
    EXPECT_DOUBLE_EQ(orderSide->nDH, 18 + margin / 2);
    EXPECT_NEAR(number((*s.aTrc)[0].array(), 1), 20 + margin, 1e-9);
  }
}

}  // namespace
}  // namespace orv::test
