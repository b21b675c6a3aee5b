// A VCA record filled from an order built in memory: the side's shape and
// centration, the side's labels step by step, and the header with its eyes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "VcaTestRecord.h"
#include "catalogue/LensProduct.h"
#include "config/TIniFile.h"
#include "formats/vca/VCA_Header.h"
#include "individual/Individual_Header.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/FieldCheck.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/Object.h"
#include "shape/records/Form_Header.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "support/TempDir.h"

using namespace orv;
using formats::vca::LabelValue;
using formats::vca::VCA_Header;
using formats::vca::VCA_Side;
using order::Order_Header;
using order::Order_Side;
using platform::Value;

namespace {

const LabelValue kUnset;

class VcaOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    cwd = std::make_unique<test::ScopedCwd>(dir.path());
    dir.write("MEROVANT.INI", "[OPTIONS]\r\nDEGRADED=GR1;GR2\r\n[CONFIGURATION]\r\nTYPE=\r\n");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    order = Order_Header::create();
    order->clear();
    vca = VCA_Header::create();
    saved = platform::setRuntimeLogHook([this](std::string_view line) { log.emplace_back(line); });
  }
  void TearDown() override {
    platform::setRuntimeLogHook(saved);
    cwd.reset();
  }

  Order_Side& side(const std::string& letter) { return letter == "R" ? *order->oSideR : *order->oSideL; }
  VCA_Side& vside(const std::string& letter) { return letter == "R" ? *vca->oSideR : *vca->oSideL; }
  const LabelValue& label(const std::string& letter, std::string_view name) {
    return vside(letter).labels[name];
  }
  void setEdition(const std::string& edition) { pub().oLensIni->SetString("CONFIGURATION", "TYPE", edition); }
  // A component in the next free slot after the lens: {code, type, external code}.
  void addCode(const std::string& letter, const std::string& code, const std::string& type,
               const std::string& ext) {
    platform::Array& codes = *side(letter).aCode;
    for (std::size_t i = 1; i < codes.size(); ++i)
      if (codes[i].isNil()) {
        codes[i] = Value::newArray({Value(code), Value(type), Value(ext)});
        return;
      }
    FAIL() << "no free slot";
  }
  void setLens(const std::string& letter, const std::string& code) {
    (*side(letter).aCode)[0] = Value::newArray({Value(code), Value("01"), Value(code + "X")});
  }
  void withShape() {
    order->oForm->lForm = true;
    for (const char* l : {"R", "L"}) side(l).oFormSide->aBox = Value::newArray({50.0, 40.0}).array();
  }

  test::TempDir dir;
  std::unique_ptr<test::ScopedCwd> cwd;
  ScopedPub scopedPub;
  std::shared_ptr<Order_Header> order;
  std::shared_ptr<VCA_Header> vca;
  std::vector<std::string> log;
  platform::RuntimeLogHook saved;
};

// ---- Frame shape, centration and drilling ---------------------------------

struct CentrationCase {
  std::string name;
  std::string group, code;  // group "" with code "" means no product
  std::string side;
  double x, y;
  std::string sgocin;
  LabelValue fcsgin, fcocin, fcsgup, fcocup;
};

TEST_F(VcaOrder, CentrationFollowsGroupCodeAndSide) {
  const std::vector<CentrationCase> cases = {
      {"no product right", "", "", "R", 2, -1, "", "2.00", kUnset, "-1.00", kUnset},
      {"no product left", "", "", "L", 2, -1, "", "-2.00", kUnset, "-1.00", kUnset},
      {"group 1 qh right", "1", "qh", "R", 2.5, 4, "", "2.50", "1.50", "4.00", "2.00"},
      {"group 1 qh left", "1", "qh", "L", 2.5, 4, "", "-2.50", "-1.50", "4.00", "2.00"},
      {"group 1 qh right sgoc", "1", "qh", "R", 2.5, 4, "1.2", "2.50", "3.70", "4.00", "2.00"},
      {"group 1 qh left sgoc", "1", "qh", "L", 2.5, 4, "1.2", "-2.50", "-1.30", "4.00", "2.00"},
      {"group 2 xx right", "2", "xx", "R", 2.5, 4, "", "3.50", "2.50", "6.00", "4.00"},
      {"group 2 xx left sgoc", "2", "xx", "L", 2.5, 4, "1.2", "-3.70", "-2.50", "6.00", "4.00"},
      {"group 3 px right", "3", "px", "R", 2, 0, "", "2.00", "1.00", "14.00", "14.00"},
      {"group 3 xy left", "3", "xy", "L", 2, 1, "", "-5.00", "-4.00", "1.00", "1.00"},
      {"group 3 short code", "3", "", "R", 2, 0, "", "5.00", "4.00", "14.00", "14.00"},
  };
  for (const CentrationCase& c : cases) {
    SCOPED_TRACE(c.name);
    order = Order_Header::create();
    order->clear();
    withShape();
    vca = VCA_Header::create();
    Order_Side& s = side(c.side);
    s.lOrder = true;
    s.oFormSide->nDecX = c.x;
    s.oFormSide->nDecY = c.y;
    if (!c.sgocin.empty()) s.oMemoSpecial->setString("SGOCIN", c.sgocin);
    catalogue::LensProduct product;
    product.cGroup = c.group;
    product.cCentering = c.code;
    product.aBCSG = Value::newArray({1.0, 3.0}).array();
    product.aBCOC = Value::newArray({0.0, 1.0}).array();
    product.aBCNRP = Value::newArray({-2.0, -14.0}).array();
    if (c.group == "3") {
      product.aBCSG = Value::newArray({1.0, 0.0}).array();
      product.aBCOC = Value::newArray({0.0, 0.0}).array();
    }
    vside(c.side).setOrder(*order, c.side, false, "EXT", c.group.empty() ? nullptr : &product);
    EXPECT_EQ(label(c.side, "FCSGIN"), c.fcsgin);
    EXPECT_EQ(label(c.side, "FCOCIN"), c.fcocin);
    EXPECT_EQ(label(c.side, "FCSGUP"), c.fcsgup);
    EXPECT_EQ(label(c.side, "FCOCUP"), c.fcocup);
  }
}

TEST_F(VcaOrder, ShortBlankGeometryAndBoxCountMissingEntriesAsZero) {
  withShape();
  order->oSideR->oFormSide->aBox = Value::newArray({48.0}).array();
  order->oSideR->oFormSide->nDecX = 2;
  catalogue::LensProduct product;
  product.cGroup = "1";
  product.cCentering = "xx";
  product.aBCSG = Value::newArray({1.5}).array();
  product.aBCOC = std::make_shared<platform::Array>();
  vca->oSideR->setOrder(*order, "R", false, "EXT", &product);
  EXPECT_EQ(label("R", "FCSGIN"), "3.50");
  EXPECT_EQ(label("R", "FCSGUP"), "0.00");
  EXPECT_EQ(label("R", "HBOX"), "48.00");
  EXPECT_EQ(label("R", "VBOX"), "0.00");
}

TEST_F(VcaOrder, ShapeLabelsFromTheFormSide) {
  withShape();
  shape::records::Form_Side& f = *order->oSideL->oFormSide;
  f.nPD = 31.5;
  f.nHeight = 22;
  f.nCirc = 152.3;
  f.cBevP = "4";
  f.nBevM = 1.2;
  f.nGDepth = 0.6;
  f.nFPinB = 0;
  f.nPinB = -1;
  f.nFCrv = 4;
  f.nMinDM = 66.04;
  order->oSideL->nPD = 30;  // replaced by the shape's measure
  order->oSideL->lOrder = true;
  vca->oSideL->setOrder(*order, "L");
  const std::map<std::string, LabelValue> expected = {
      {"IPD", "31.50"},   {"OCHT", "22.00"},   {"NPD", "31.50"},    {"SEGHT", "22.00"}, {"HBOX", "50.00"},
      {"VBOX", "40.00"},  {"CIRC", "152.300"}, {"BEVP", "4"},       {"BEVM", "1.20"},   {"GDEPTH", "0.60"},
      {"GWIDTH", "0.00"}, {"FPINB", "0.00"},   {"PINB", kUnset},    {"FCRV", "4.000"},  {"BEVC", "4.000"},
      {"FED", kUnset},    {"BSIZ", kUnset},    {"VQ_FTILT", kUnset}};
  for (const auto& [name, value] : expected) EXPECT_EQ(label("L", name), value) << name;
}

// FED is the frame's effective diameter: twice the longest radius from the
// box centre, not from the trace's own centre and not the blank's minimum.
TEST_F(VcaOrder, EffectiveDiameterFromTheBoxCentre) {
  withShape();
  // An ellipse of 50 x 40 mm whose box centre lies 2 mm across and 1 mm up
  // from the trace's centre.
  std::vector<std::pair<double, double>> points;
  for (int t = 0; t < 360; ++t) {
    const double a = t * std::numbers::pi / 180;
    const double x = 2 + 25 * std::cos(a), y = 1 + 20 * std::sin(a);
    points.emplace_back(std::fmod(std::atan2(y, x) * 180 / std::numbers::pi + 360, 360), std::hypot(x, y));
  }
  std::sort(points.begin(), points.end());
  platform::Array trace;
  for (const auto& [angle, radius] : points) trace.push_back(Value::newArray({Value(angle), Value(radius)}));
  for (const char* l : {"R", "L"}) {
    side(l).lOrder = true;
    side(l).oFormSide->aTrc = std::make_shared<platform::Array>(trace);
    side(l).oFormSide->nMinDM = 62;
  }
  vca->setOrder(*order);
  EXPECT_EQ(label("R", "FED"), "50.00");
  EXPECT_EQ(label("L", "FED"), "50.00");
}

TEST_F(VcaOrder, SizeCorrectionAndTiltRules) {
  struct Case {
    std::string mode;
    double corr;
    LabelValue bsiz, csiz;
  };
  for (const Case& c : std::vector<Case>{{"D", 0.5, "0.50", "1.57"},
                                         {"C", 0.5, "0.16", "0.50"},
                                         {"", 0.5, "0.16", "0.50"},
                                         {"D", 0, kUnset, kUnset}}) {
    SCOPED_TRACE(c.mode + " " + std::to_string(c.corr));
    vca = VCA_Header::create();
    withShape();
    order->oForm->cCorrMode = c.mode;
    order->oSideR->oFormSide->nCorr = c.corr;
    vca->oSideR->setOrder(*order, "R");
    EXPECT_EQ(label("R", "BSIZ"), c.bsiz);
    EXPECT_EQ(label("R", "CSIZ"), c.csiz);
  }
  struct Tilt {
    LabelValue before;
    LabelValue after;
  };
  for (const Tilt& t : std::vector<Tilt>{{kUnset, "5"}, {"0", "5"}, {" ", "5"}, {"7", "7"}}) {
    vca = VCA_Header::create();
    order->oSideR->oFormSide->nFTilt = 5;
    vca->oSideR->labels["VQ_FTILT"] = t.before;
    vca->oSideR->setOrder(*order, "R");
    EXPECT_EQ(label("R", "VQ_FTILT"), t.after);
    EXPECT_EQ(label("R", "ZTILT"), "5");
  }
}

TEST_F(VcaOrder, NoShapeWritesNoShapeLabels) {
  order->oSideR->oFormSide->nDecX = 2;
  order->oSideR->oFormSide->nFCrv = 4;
  order->oSideR->oFormSide->aDrillhole =
      Value::newArray({Value::newArray({1.0, 2.0, 1.0, 2.0, 1.4, 0.0, 2.0})}).array();
  vca->oSideR->setOrder(*order, "R");
  for (const char* name : {"FCSGIN", "HBOX", "CIRC", "BEVP", "FCRV", "DRILLE", "VQ_MINDRL"})
    EXPECT_EQ(label("R", name), kUnset) << name;
}

TEST_F(VcaOrder, DrillLinesPerSideAndTheLastSidesThickness) {
  withShape();
  const Value holeR = Value::newArray({Value::newArray({10.0, 5.0, 10.0, 5.0, 1.4, 0.0, 2.0})});
  const Value holeL = Value::newArray({Value::newArray({-12.0, 3.0, -12.0, 3.0, 1.6, 0.0, 2.0})});
  order->oSideR->oFormSide->aDrillhole = holeR.array();
  order->oSideL->oFormSide->aDrillhole = holeL.array();
  order->oSideR->lOrder = order->oSideL->lOrder = true;
  order->oForm->nDrMinThk = 2.2;
  vca->cSide = "R";  // the record's eyes do not choose which side's lines are written
  vca->oSideR->setOrder(*order, "R");
  order->oForm->nDrMinThk = 2.4;
  vca->oSideL->setOrder(*order, "L");

  const auto lines = VCA_Header::create();
  const auto r = *shape::geometry::drillListFrom(holeR);
  const auto l = *shape::geometry::drillListFrom(holeL);
  EXPECT_EQ(label("R", "DRILLE"), lines->GenerateVCADrill("DRILLE", r, {}));
  EXPECT_EQ(label("R", "DRILL"), lines->GenerateVCADrill("DRILL", r, {}));
  EXPECT_EQ(label("L", "DRILLE"), lines->GenerateVCADrill("DRILLE", {}, l));
  ASSERT_TRUE(label("L", "DRILLE"));
  EXPECT_NE(label("L", "DRILLE")->find("DRILLE="), std::string::npos);
  EXPECT_EQ(label("R", "VQ_MINDRL"), "2.20");
  EXPECT_EQ(label("L", "VQ_MINDRL"), "2.40");
  EXPECT_EQ(vca->labels["VQ_DRHTHK"], "2.40");
  EXPECT_EQ(vca->labels["VQ_HOLETHK"], "2.40");
}

// The drill-hole list is in the trace's frame, the lines give the box
// centre's: on a trace whose box centre lies 2 mm across and 1 mm up from its
// own centre (mirrored on the left), a hole at 22/3 goes as 20/2, and a
// record with that trace reads it back at 22/3.
TEST_F(VcaOrder, DrillLinesFromTheBoxCentreOfAnOffCentreTrace) {
  withShape();
  const auto radiiR = test::vca::ellipseRadii(360, 2, 1, 25, 20),
             radiiL = test::vca::ellipseRadii(360, -2, 1, 25, 20);
  order->oSideR->oFormSide->aTrc = std::make_shared<platform::Array>(test::vca::polarPoints(radiiR));
  order->oSideL->oFormSide->aTrc = std::make_shared<platform::Array>(test::vca::polarPoints(radiiL));
  order->oSideR->oFormSide->aDrillhole =
      Value::newArray({Value::newArray({22.0, 3.0, 22.0, 3.0, 1.4, 0.0, 2.0})}).array();
  order->oSideL->oFormSide->aDrillhole =
      Value::newArray({Value::newArray({-22.0, 3.0, -22.0, 3.0, 1.4, 0.0, 2.0})}).array();
  order->oSideR->lOrder = order->oSideL->lOrder = true;
  vca->setOrder(*order);
  EXPECT_EQ(label("R", "DRILLE"), "DRILLE=R;C;20.00;2.00;1.40;;;;1;F;;\r\n");
  EXPECT_EQ(label("L", "DRILLE"), "DRILLE=L;C;-20.00;2.00;1.40;;;;1;F;;\r\n");

  auto reader = VCA_Header::create();
  test::vca::setTrace(*reader, radiiR, radiiL);
  const auto back = reader->AnalyseVCADrill(*label("R", "DRILLE") + *label("L", "DRILLE"));
  ASSERT_EQ(back.right.size(), 1u);
  ASSERT_EQ(back.left.size(), 1u);
  EXPECT_NEAR(back.right[0].startX, 22, 0.01);
  EXPECT_NEAR(back.right[0].startY, 3, 0.01);
  EXPECT_NEAR(back.left[0].startX, -22, 0.01);
  EXPECT_NEAR(back.left[0].startY, 3, 0.01);
}

// ---- The side's labels ------------------------------------------------------

TEST_F(VcaOrder, RefractionInMinusCylinderFormOrAsEntered) {
  struct Case {
    double sph, cyl;
    std::string axis;
    bool keep;
    LabelValue SPH, CYL, AX;
  };
  const std::vector<Case> cases = {
      {2, 1, "30", false, "3.00", "-1.00", "120"},
      {2, 1, "30", true, "2.00", "1.00", "30"},
      {2, -1, "100", false, "2.00", "-1.00", "100"},
      {-1.25, 0, "45", false, "-1.25", "0.00", "0"},
      {0, 0.5, "abc", false, "0.50", "-0.50", "90"},
      {0, -0.5, "abc", true, "0.00", "-0.50", "180"},
      {1, 0.75, "170", false, "1.75", "-0.75", "80"},
      // A horizontal axis goes as 180: AX 0 is the record's "no cylinder".
      {1, -0.75, "0", true, "1.00", "-0.75", "180"},
      {1, 0.75, "90", false, "1.75", "-0.75", "180"},
      {1, -0.75, "180", false, "1.00", "-0.75", "180"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sph) + " " + std::to_string(c.cyl) + " " + c.axis);
    vca = VCA_Header::create();
    Order_Side& s = side("R");
    s.lOrder = true;
    s.nSphere = c.sph;
    s.nCylinder = c.cyl;
    s.cAxis = c.axis;
    vca->oSideR->setOrder(*order, "R", c.keep);
    EXPECT_EQ(label("R", "SPH"), c.SPH);
    EXPECT_EQ(label("R", "CYL"), c.CYL);
    EXPECT_EQ(label("R", "AX"), c.AX);
    EXPECT_EQ(label("R", "ADD"), "0.00");
  }
}

TEST_F(VcaOrder, PrismsAloneAndCombined) {
  struct Case {
    double p1;
    std::string b1;
    double p2;
    std::string b2;
    LabelValue prvm, prva, m1, a1, m2, a2;
  };
  const std::vector<Case> cases = {
      {0, "", 1.5, "270", "1.50", "270", "x", "x", "1.50", "270"},
      {2, " 90 ", 0, "", "2.00", "90", "2.00", "90", "x", "x"},
      {3, "0", 4, "90", "5.00", "53", "3.00", "0", "4.00", "90"},
      {0, "", 0, "", "x", "x", "x", "x", "x", "x"},
  };
  for (const Case& c : cases) {
    vca = VCA_Header::create();
    for (const char* name : {"PRVM", "PRVA", "VQ_PRVM1", "VQ_PRVA1", "VQ_PRVM2", "VQ_PRVA2"})
      vca->oSideR->labels[name] = "x";
    Order_Side& s = side("R");
    s.lOrder = true;
    s.nPrism1 = c.p1;
    s.cBase1 = c.b1;
    s.nPrism2 = c.p2;
    s.cBase2 = c.b2;
    vca->oSideR->setOrder(*order, "R");
    EXPECT_EQ(label("R", "PRVM"), c.prvm);
    EXPECT_EQ(label("R", "PRVA"), c.prva);
    EXPECT_EQ(label("R", "VQ_PRVM1"), c.m1);
    EXPECT_EQ(label("R", "VQ_PRVA1"), c.a1);
    EXPECT_EQ(label("R", "VQ_PRVM2"), c.m2);
    EXPECT_EQ(label("R", "VQ_PRVA2"), c.a2);
  }
}

TEST_F(VcaOrder, ServiceLabelInItsThreeForms) {
  struct Comp {
    std::string code, type, ext;
  };
  struct Case {
    std::string name, letter, edition, recType, mode;
    bool serviceList, lCTO;
    std::vector<Comp> comps;
    LabelValue service, cto, option;
  };
  const std::vector<Case> cases = {
      {"cto and E", "R", "", "E", "EXT", false, false, {{"C1", "20", "C1X"}}, "R;C1X;41", "1", kUnset},
      {"no cto, E", "R", "", "E", "VQR", false, false, {}, "R;;41", kUnset, kUnset},
      {"no cto, lCTO", "L", "", "N", "VQR", false, true, {}, kUnset, "1", kUnset},
      {"zeq with cto",
       "R",
       "ZEQ",
       "N",
       "VQR",
       false,
       false,
       {{"C1", "20", ""}, {"A1", "08", ""}, {"B2", "09", ""}},
       "R;C1;;A1;B2",
       "1",
       kUnset},
      {"zeq with cto and E",
       "R",
       "ZEQ",
       "E",
       "VQR",
       false,
       false,
       {{"C1", "20", ""}, {"A1", "08", ""}},
       "R;C1;41;A1",
       "1",
       kUnset},
      {"zeq no cto",
       "R",
       "ZEQ",
       "N",
       "VQR",
       false,
       false,
       {{"A1", "08", ""}, {"B2", "09", ""}},
       "R;;;A1;B2",
       kUnset,
       kUnset},
      {"zeq glazing",
       "R",
       "ZEQ",
       "N",
       "VQR",
       false,
       false,
       {{"GLS", "66", ""}, {"A1", "08", ""}},
       "R;;;A1",
       kUnset,
       "GLS"},
      // A code that is only a piece of the glazing codes is listed as a service.
      {"zeq one letter",
       "R",
       "ZEQ",
       "N",
       "VQR",
       false,
       false,
       {{"G", "08", ""}, {"", "09", ""}},
       "R;;;G;",
       kUnset,
       kUnset},
      {"zeq tint skipped", "L", "ZEQ", "N", "VQR", false, false, {{"T1", "02", ""}}, kUnset, kUnset, kUnset},
      {"list ext",
       "L",
       "",
       "E",
       "EXT",
       true,
       false,
       {{"T", "02", "T1"}, {"X", "08", "X9"}},
       "L;X9",
       kUnset,
       kUnset},
      {"list internal",
       "R",
       "",
       "N",
       "VQR",
       true,
       false,
       {{"X", "08", "X9"}, {"Y", "27", "Y9"}},
       "R;X;Y",
       kUnset,
       kUnset},
      {"list empty", "L", "", "N", "EXT", true, false, {{"C1", "20", "C1X"}}, "L;", "1", kUnset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    order = Order_Header::create();
    order->clear();
    vca = VCA_Header::create();
    setEdition(c.edition);
    order->cRecType = c.recType;
    side(c.letter).lOrder = true;
    side(c.letter).lCTO = c.lCTO;
    for (const Comp& comp : c.comps) addCode(c.letter, comp.code, comp.type, comp.ext);
    vside(c.letter).labels["VQ_SERVICE"] = "old";
    vside(c.letter).setOrder(*order, c.letter, false, c.mode, nullptr, c.serviceList);
    EXPECT_EQ(label(c.letter, "VQ_SERVICE"), c.service);
    EXPECT_EQ(label(c.letter, "VQ_CTO"), c.cto);
    EXPECT_EQ(vca->labels["VQ_OPTION"], c.option);
  }
}

TEST_F(VcaOrder, ControlFlagPositions) {
  struct Case {
    std::string control;
    LabelValue uni, ptok, lenticular, sport, swim, ocontrols;
  };
  const std::vector<Case> cases = {
      {"101000100010", "1", "0", "1", "1", "0", "101000100010"},
      {"000000000000", "0", "1", "0", "0", "0", "000000000000"},
      {"001", "0", "0", "x", "x", "x", "001"},
      {"      x   ab", "0", "1", "x", "x", "x", "      x   ab"},
      {"            ", "0", "1", "x", "x", "x", kUnset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    vca = VCA_Header::create();
    for (const char* name : {"VQ_LENTICULAR", "VQ_SPORT", "VQ_SWIM"}) vca->labels[name] = "x";
    side("R").lOrder = true;
    side("R").cControl = c.control;
    vca->oSideR->setOrder(*order, "R");
    EXPECT_EQ(label("R", "UNI"), c.uni);
    EXPECT_EQ(vca->labels["PTOK"], c.ptok);
    EXPECT_EQ(vca->labels["VQ_LENTICULAR"], c.lenticular);
    EXPECT_EQ(vca->labels["VQ_SPORT"], c.sport);
    EXPECT_EQ(vca->labels["VQ_SWIM"], c.swim);
    EXPECT_EQ(label("R", "VQ_OCONTROLS"), c.ocontrols);
  }
}

TEST_F(VcaOrder, CodesTintAndGradient) {
  struct Case {
    std::string tint;
    double top, bottom;
    LabelValue tintLabel, xmin, xmax, gradient, absmax, absmin;
  };
  // A gradient tint is found in the list by the code as it is ordered.
  const std::vector<Case> cases = {
      {"T1", 80, 20, "T1", "20", "80", "1", "80", "20"},
      {"GR1", 50, 50, "GR1", "50", "50", "1", "50", "50"},
      {"T1", 50, 50, "T1", "50", "50", kUnset, "50", "50"},
      {"", 80, 20, kUnset, kUnset, kUnset, kUnset, "80", "20"},
      {" GR1", 0, 0, "GR1", kUnset, kUnset, kUnset, kUnset, kUnset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tint);
    order = Order_Header::create();
    order->clear();
    vca = VCA_Header::create();
    Order_Side& s = side("R");
    s.lOrder = true;
    setLens("R", "LENS1");
    if (!c.tint.empty()) addCode("R", "t", "02", c.tint);
    s.nAbsoTop = c.top;
    s.nAbsoBottom = c.bottom;
    vca->oSideR->setOrder(*order, "R");
    EXPECT_EQ(label("R", "LNAM"), "LENS1X");
    EXPECT_EQ(label("R", "TINT"), c.tintLabel);
    EXPECT_EQ(label("R", "XMIN"), c.xmin);
    EXPECT_EQ(label("R", "XMAX"), c.xmax);
    EXPECT_EQ(vca->labels["GRADIENT"], c.gradient);
    EXPECT_EQ(label("R", "VQ_ABSMAX"), c.absmax);
    EXPECT_EQ(label("R", "VQ_ABSMIN"), c.absmin);
  }
}

// A number one past its label's width is refused by the label (the send
// refuses the order), never written as asterisks; the edge fits.
TEST_F(VcaOrder, SizesThicknessesAndNumbersPastTheirLabels) {
  Order_Side& s = side("L");
  s.lOrder = true;
  s.cForm = "O";
  s.nDM3 = 55;
  s.nDMList1 = 70;
  s.nDMList2 = 75;
  s.nMinCtr = 1.8;
  s.nBasCurv = 4.25;
  const struct {
    double dm1, minCtr;
    const char* crib;
    const char* refusal;
  } cases[] = {{99, 99.99, "99", ""},
               {100, 1.8, "100", "the label CRIB 100 does not fit its 2 characters"},
               {70, 100, "70", "the label MINCTR 100 does not fit its 5 characters"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dm1);
    vca = VCA_Header::create();
    s.nDM1 = c.dm1;
    s.nMinCtr = c.minCtr;
    const platform::FieldCheck check;
    vca->oSideL->setOrder(*order, "L");
    EXPECT_EQ(label("L", "CRIB"), c.crib);
    EXPECT_EQ(check.refusal(), c.refusal);
  }
  EXPECT_EQ(label("L", "ELLH"), "55");
  EXPECT_EQ(label("L", "FLATA"), kUnset);
  EXPECT_EQ(label("L", "VQ_DIASALES"), "7075");
  EXPECT_EQ(label("L", "MBASE"), "4.25");
  s.nMinCtr = 1.8;
  vca = VCA_Header::create();
  vca->oSideL->setOrder(*order, "L");
  EXPECT_EQ(label("L", "MINCTR"), "1.80");
  EXPECT_EQ(label("L", "MINEDG"), kUnset);

  vca = VCA_Header::create();
  s.nDM1 = 0;
  s.nDMList2 = 0;
  s.cOPC = "OPC1";
  vca->oSideL->setOrder(*order, "L");
  EXPECT_EQ(label("L", "CRIB"), "0");
  EXPECT_EQ(label("L", "VQ_DIASALES"), "70");
  EXPECT_EQ(label("L", "OPC"), "OPC1");
  EXPECT_EQ(label("L", "MBASE"), kUnset);
}

// A value written only when it is given (an addition, a PD, a pin bevel) that
// is no number at all is refused by its label too, never sent as 0 or left out.
TEST_F(VcaOrder, ValuesNoLabelMayHoldAreRefusedWhereOnlyGivenOnesGo) {
  using Set = void (*)(Order_Side&, double);
  const struct {
    const char* label;
    bool shape;
    Set set;
  } fields[] = {
      {"ADD", false, [](Order_Side& s, double v) { s.nAddition = v; }},
      {"IPD", false, [](Order_Side& s, double v) { s.nPD = v; }},
      {"IPD", true, [](Order_Side& s, double v) { s.oFormSide->nPD = v; }},
      {"FPINB", true, [](Order_Side& s, double v) { s.oFormSide->nFPinB = v; }},
      {"PINB", true, [](Order_Side& s, double v) { s.oFormSide->nPinB = v; }},
  };
  const double inf = std::numeric_limits<double>::infinity();
  for (const auto& f : fields)
    for (const double v : {std::nan(""), -inf, inf}) {
      SCOPED_TRACE(std::string(f.label) + (f.shape ? " of the shape " : " ") + std::to_string(v));
      order->clear();
      if (f.shape) withShape();
      Order_Side& s = side("L");
      s.lOrder = true;
      if (f.shape) s.oFormSide->nPinB = s.oFormSide->nFPinB = -1;
      f.set(s, v);
      vca = VCA_Header::create();
      const platform::FieldCheck check;
      vca->oSideL->setOrder(*order, "L");
      EXPECT_EQ(check.refusal().find("the label " + std::string(f.label) + " "), 0u) << check.refusal();
    }
}

TEST_F(VcaOrder, IndividualValuesAndJobWideOnes) {
  order->oIndividual->cType = " KIW ";
  individual::Individual_Side& ind = *order->oSideR->oIndividSide;
  ind.cString = " a;b ";
  ind.lPanto = true;
  ind.nFaceForm = 5;
  ind.nCVD = 13.5;
  ind.nObjectDist = 40;
  ind.nFWD = 550;
  ind.lInset = true;
  ind.cInitial = " AB ";
  ind.nProgLen = 18;
  ind.nDegression = 1.25;
  ind.cDomEye = "R";
  ind.cCLAGE = "42";
  side("R").lOrder = true;
  vca->oSideR->setOrder(*order, "R");
  const std::map<std::string, LabelValue> expected = {{"VQ_INDIVIDUAL", "R;KIW;a;b"},
                                                      {"PANTO", "0"},
                                                      {"VQ_FTILT", "5"},
                                                      {"ZTILT", "5"},
                                                      {"BVD", "13.50"},
                                                      {"NWD", "0.4000"},
                                                      {"NOD", "0.4000"},
                                                      {"FWD", "5.50"},
                                                      {"ERNRIN", "0.00"},
                                                      {"CORRLEN", "18"},
                                                      {"VQ_DSGHT", "18"},
                                                      {"ADD2", "1.25"}};
  for (const auto& [name, value] : expected) EXPECT_EQ(label("R", name), value) << name;
  EXPECT_EQ(vca->labels["CLINIT"], "AB");
  EXPECT_EQ(vca->labels["CLDEYE"], "R");
  EXPECT_EQ(vca->labels["CLAGE"], "42");

  // Without an individual type none of them is written.
  vca = VCA_Header::create();
  order->oIndividual->cType = " ";
  vca->oSideR->setOrder(*order, "R");
  EXPECT_EQ(label("R", "VQ_INDIVIDUAL"), kUnset);
  EXPECT_EQ(label("R", "PANTO"), kUnset);
  EXPECT_EQ(vca->labels["CLINIT"], kUnset);
}

TEST_F(VcaOrder, FaceFormAngleFromTheRemarkIsAlwaysANumber) {
  struct Case {
    std::string remark;
    double faceForm;
    LabelValue ftilt;
  };
  const std::vector<Case> cases = {
      {"FW:12", 0, "12"}, {"FW:12 please", 0, "12"},   {"FA: 7.6", 0, "8"},   {"FW:12", 5, "5"},
      {"FW:abc", 0, "0"}, {"FW:-4", 0, "0"},           {"note FW:9", 0, "0"}, {"xy FW:12", 0, "0"},
      {"FW:", 0, "0"},    {"no marker 12", 0, kUnset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remark);
    vca = VCA_Header::create();
    order->cRemark = c.remark;
    order->oSideR->oIndividSide->nFaceForm = c.faceForm;
    side("R").lOrder = true;
    vca->oSideR->setOrder(*order, "R");
    EXPECT_EQ(label("R", "VQ_FTILT"), c.ftilt);
  }
}

TEST_F(VcaOrder, FittingValuesDecentrationAndSpecialData) {
  Order_Side& s = side("L");
  s.lOrder = true;
  s.nPD = 32;
  s.nDH = 21.5;
  s.lDecentY = true;
  s.nDecentX = 2.5;
  s.nDecentY = 1;
  s.oMemoSpecial->setString("SGOCIN", "1.2");
  s.oMemoSpecial->setString("SBEV", "3");
  vca->oSideL->setOrder(*order, "L");
  const std::map<std::string, LabelValue> expected = {
      {"IPD", "32.00"},    {"OCHT", "21.50"},  {"NPD", "32.00"},  {"SEGHT", "21.50"},
      {"SBOCIN", "-2.50"}, {"SBOCUP", "1.00"}, {"SGOCIN", "1.2"}, {"SBEV", "3"}};
  for (const auto& [name, value] : expected) EXPECT_EQ(label("L", name), value) << name;

  vca = VCA_Header::create();
  s.lDecentY = false;
  vca->oSideL->setOrder(*order, "L");
  EXPECT_EQ(label("L", "SBOCIN"), kUnset);
  EXPECT_EQ(label("L", "SBOCUP"), kUnset);
}

TEST_F(VcaOrder, AnUnorderedSideGetsOnlyShapeEngravingAndEnvelope) {
  withShape();
  Order_Side& s = side("R");
  s.nSphere = 2;
  s.nPD = 30;
  s.cControl = "1";
  s.cEngMask = "M1";
  s.cInkMask = "I1";
  s.aEngText = Value::newArray({"E1", "E2", "", "", "", "E6"}).array();
  s.aCliText = Value::newArray({"C1"}).array();
  s.oMemoSpecial->setString("ENGADD", "A");
  s.oMemoSpecial->setString("_SWING", "3");
  s.oMemoSpecial->setString("SGOCIN", "1");
  order->cExtInterface = "X1";
  order->cEnvlLayout = "L2";
  vca->oSideR->labels["VQ_CLITEXT2"] = "keep";
  vca->oSideR->setOrder(*order, "R");
  const std::map<std::string, LabelValue> expected = {
      {"SPH", kUnset},        {"IPD", kUnset},         {"UNI", kUnset},           {"SGOCIN", kUnset},
      {"HBOX", "50.00"},      {"ENGMASK", "M1"},       {"INKMASK", "I1"},         {"VQ_ENGFLAG", "YES"},
      {"VQ_ENGTEXT1", "E1"},  {"VQ_ENGTEXT3", ""},     {"VQ_ENGTEXT6", "E6"},     {"VQ_CLIFLAG", "YES"},
      {"VQ_CLITEXT1", "C1"},  {"VQ_CLITEXT2", "keep"}, {"VQ_EXTINTERFACE", "X1"}, {"VQ_ENGADD", "A"},
      {"VQ_ENVELOPE", ",L2"}, {"LENVID", kUnset},      {"VQ_SWING", "3"}};
  for (const auto& [name, value] : expected) EXPECT_EQ(label("R", name), value) << name;
  EXPECT_EQ(vca->labels["PTOK"], kUnset);

  vca = VCA_Header::create();
  order->cEnvlID = "E7";
  order->cEnvlLayout = "";
  vca->oSideR->setOrder(*order, "R");
  EXPECT_EQ(label("R", "VQ_ENVELOPE"), "E7");
  EXPECT_EQ(label("R", "LENVID"), "E7");
}

TEST_F(VcaOrder, MountingAndCoatingCodesGoToTheHeader) {
  side("R").lOrder = true;
  addCode("R", "c", "03", "AR1");
  addCode("R", "h", "04", "HC1");
  addCode("R", "u", "05", "UV1");
  addCode("R", "g", "66", "G");
  addCode("R", "n", "67", "N");
  vca->oSideR->setOrder(*order, "R");
  EXPECT_EQ(label("R", "ACOAT"), "AR1");
  EXPECT_EQ(label("R", "VQ_HARD"), "HC1");
  EXPECT_EQ(label("R", "VQ_UV"), "UV1");
  EXPECT_EQ(vca->labels["CPID"], "HC1");
  EXPECT_EQ(vca->labels["ETYP"], "3");
  EXPECT_EQ(vca->labels["FTYP"], "3");
}

// ---- The header ----------------------------------------------------------

TEST_F(VcaOrder, EyesFollowTheOrderedSidesAndTheLeftSideWritesLast) {
  struct Case {
    bool right, left;
    std::string eyes;
    LabelValue cpid, lnamR, lnamL, ptok;
  };
  const std::vector<Case> cases = {
      {true, true, "B", "CL", "LR", "LL", "1"},
      {true, false, "R", "CR", "LR", kUnset, "0"},
      {false, true, "L", "CL", kUnset, "LL", "1"},
      {false, false, "N", kUnset, kUnset, kUnset, kUnset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eyes);
    order = Order_Header::create();
    order->clear();
    vca = VCA_Header::create();
    order->cOrdNumb = " 123 ";
    order->cControl = "01";
    for (const char* l : {"R", "L"}) {
      setLens(l, std::string("L") + l);
      (*side(l).aCode)[0].array()->at(2) = Value(std::string("L") + l);
      addCode(l, "c", "03", std::string("C") + l);
    }
    side("R").lOrder = c.right;
    side("L").lOrder = c.left;
    side("R").cControl = "001";  // the right side alone clears the pattern flag
    side("L").cControl = "000";
    EXPECT_EQ(vca->setOrder(*order), 0);
    EXPECT_EQ(vca->cSide, c.eyes);
    EXPECT_EQ(vca->labels["VQ_EID"], "123");
    EXPECT_EQ(vca->labels["CPID"], c.cpid);
    EXPECT_EQ(vca->oSideR->labels["LNAM"], c.lnamR);
    EXPECT_EQ(vca->oSideL->labels["LNAM"], c.lnamL);
    EXPECT_EQ(vca->labels["PTOK"], c.ptok);
    EXPECT_EQ(vca->labels["VQ_NOCALC"], c.eyes == "N" ? kUnset : LabelValue("1"));
  }
}

TEST_F(VcaOrder, OrderLabelsAlwaysAndFrameLabelsOnlyWhenGiven) {
  order->cOrdNumbH = " J1 ";
  order->cEntryType = " E ";
  order->cRemark = "  see NO REDPRS here ";
  order->dConsumerBirthday = platform::Date::fromYmd(1980, 2, 29);
  order->dEntryDate = platform::Date::fromYmd(2026, 12, 17);
  order->cFrameNo = " F1";
  order->cFrame = " ";
  order->oMemoSpecial->setString("PRIORITY", " 2 ");
  order->oMemoSpecial->setString("ORDID", "O9");
  order->oMemoSpecial->setString("PRINTLOCAL", "YES");
  order->oMemoSpecial->setString("_PRTL07", " line 7");
  order->oMemoSpecial->setString("_PRTB41", "last");
  side("R").lOrder = true;
  EXPECT_EQ(vca->setOrder(*order), 0);
  const std::map<std::string, LabelValue> expected = {
      {"JOB", "J1"},
      {"CLNAME", ""},
      {"CLNAME2", ""},
      {"CLMAIL", ""},
      {"CLBIRTH", platform::dateToText(platform::Date::fromYmd(1980, 2, 29))},
      {"REM", "see NO REDPRS here"},
      {"VQ_COMMENT", "see NO REDPRS here"},
      {"VQ_ENTRYDATE", "20261217"},
      {"VQ_PRIO", "2"},
      {"VQ_EDI", "1"},
      {"FRAM", " F1"},
      {"FUPC", kUnset},
      {"VQ_ORDID", "O9"},
      {"VQ_RIMTHK", kUnset},
      {"VQ_PRINTLOCAL", "1"},
      {"PTOK", "0"},
      {"VQ_PRTL07", " line 7"},
      {"VQ_PRTB41", "last"},
      {"VQ_PRTR07", kUnset},
      {"VQ_PRTL06", kUnset},
      {"VQ_SPORT", "0"},
      {"DBL", kUnset}};
  for (const auto& [name, value] : expected) EXPECT_EQ(vca->labels[name], value) << name;

  // An empty order: end-customer labels empty, not unset; no side, so no flags.
  vca = VCA_Header::create();
  const auto empty = Order_Header::create();
  empty->clear();
  empty->cEntryType = "EDI";
  EXPECT_EQ(vca->setOrder(*empty), 0);
  EXPECT_EQ(vca->labels["CLBIRTH"], "");
  EXPECT_EQ(vca->labels["VQ_ENTRYDATE"], "        ");
  EXPECT_EQ(vca->labels["VQ_EDI"], "0");
  EXPECT_EQ(vca->labels["VQ_PRINTLOCAL"], "0");
  EXPECT_EQ(vca->labels["VQ_NOCALC"], kUnset);
}

TEST_F(VcaOrder, OrderControlFlagsAndTheSidesSport) {
  struct Case {
    std::string order, sideControl;
    LabelValue nocalc, slaboff, fronttoric, sport;
  };
  const std::vector<Case> cases = {
      {"01", "", "1", "0", "0", "0"},
      {"0111", "", "1", "1", "1", "0"},
      {"00001", "", "0", "0", "0", "1"},
      {"0", "00000000001", "0", "0", "0", "1"},  // the side's sport flag stays
      {"00001", "00000000000", "0", "0", "0", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order + "/" + c.sideControl);
    vca = VCA_Header::create();
    order->cControl = c.order;
    side("R").lOrder = true;
    side("R").cControl = c.sideControl;
    vca->setOrder(*order);
    EXPECT_EQ(vca->labels["VQ_NOCALC"], c.nocalc);
    EXPECT_EQ(vca->labels["VQ_SLABOFF"], c.slaboff);
    EXPECT_EQ(vca->labels["VQ_FRONTTORIC"], c.fronttoric);
    EXPECT_EQ(vca->labels["VQ_SPORT"], c.sport);
  }
}

TEST_F(VcaOrder, FrameShapeAndItsTrace) {
  side("L").lOrder = true;
  order->oForm->nDbl = 7.5;
  order->oForm->cETyp = "2";
  order->oForm->cFTyp = "1";
  order->oForm->lPolish = true;
  order->oForm->cTracerTyp = "TBL360";
  for (int i = 0; i < 36; ++i) order->oForm->cTracerHex += "2500";  // a circle of 25 mm

  // Without a shape nothing of it is written.
  EXPECT_EQ(vca->setOrder(*order), 0);
  EXPECT_FALSE(vca->lForm);
  EXPECT_EQ(vca->labels["DBL"], kUnset);

  order->oForm->lForm = true;
  vca = VCA_Header::create();
  vca->labels["ETYP"] = "9";
  EXPECT_EQ(vca->setOrder(*order), 0);
  EXPECT_TRUE(vca->lForm);
  EXPECT_EQ(vca->labels["DBL"], "7.50");
  EXPECT_EQ(vca->labels["ETYP"], "2");
  EXPECT_EQ(vca->labels["FTYP"], "1");
  EXPECT_EQ(vca->labels["POLISH"], "1");
  EXPECT_EQ(vca->labels["VEN"], "TBL360");
  EXPECT_FALSE(vca->oTracerConvert->aTrcL->empty());

  // A trace that cannot be taken: -1, the shape labels stay written.
  order->oForm->cTracerHex = "";
  vca = VCA_Header::create();
  EXPECT_EQ(vca->setOrder(*order), -1);
  EXPECT_TRUE(vca->lForm);
  EXPECT_EQ(vca->labels["DBL"], "7.50");
}

TEST_F(VcaOrder, ByNameWithArgumentsInOrder) {
  side("R").lOrder = true;
  side("R").nSphere = 2;
  side("R").nCylinder = 1;
  side("R").cAxis = "30";
  order->cRecType = "E";
  const Value header(std::static_pointer_cast<platform::Object>(vca));
  platform::EvalResult r = platform::callMethod(header, "setOrder",
                                                {Value(std::static_pointer_cast<platform::Object>(order)),
                                                 Value(true), Value(), Value(), Value("EXT"), Value(true)});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.value.number(), 0);
  EXPECT_EQ(label("R", "CYL"), "1.00");       // kept as entered
  EXPECT_EQ(label("R", "VQ_SERVICE"), "R;");  // the service list

  const Value sideR(std::static_pointer_cast<platform::Object>(vca->oSideL));
  side("L").nSphere = 2;
  side("L").nCylinder = 1;
  side("L").cAxis = "30";
  side("L").lOrder = true;
  r = platform::callMethod(sideR, "setOrder",
                           {Value(std::static_pointer_cast<platform::Object>(order)), Value("L"),
                            Value(false), Value("VQR"), Value(), Value(false)});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(label("L", "CYL"), "-1.00");
  EXPECT_EQ(label("L", "VQ_SERVICE"), "L;;41");
}

// A record filled by name, whole or a side alone, with a value no record may
// hold writes nothing: its GenerateVCA, by name too, gives no text and
// refuses the value into the caller's check, whoever asks.
TEST_F(VcaOrder, ARefusedValueFilledByNameWritesNoRecord) {
  const struct {
    const char* who;
    bool side;
    double sphere;
  } cases[] = {
      {"the record", false, 1000}, {"a side alone", true, 1000}, {"a side alone", true, std::nan("")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    vca = VCA_Header::create();
    side("R").lOrder = true;
    side("R").nSphere = c.sphere;
    const Value header(std::static_pointer_cast<platform::Object>(vca));
    const Value target = c.side ? Value(std::static_pointer_cast<platform::Object>(vca->oSideR)) : header;
    const Value o(std::static_pointer_cast<platform::Object>(order));
    const platform::EvalResult filled = platform::callMethod(
        target, "setOrder",
        c.side ? std::initializer_list<Value>{o, Value("R")} : std::initializer_list<Value>{o});
    ASSERT_TRUE(filled.ok()) << filled.error;
    EXPECT_NE(vca->refusal().find("the label SPH"), std::string::npos) << vca->refusal();
    const platform::FieldCheck check;
    const platform::EvalResult text = platform::callMethod(header, "GenerateVCA", {});
    ASSERT_TRUE(text.ok()) << text.error;
    EXPECT_EQ(text.value.text(), "");
    EXPECT_EQ(check.refusal(), vca->refusal());
  }
}

}  // namespace
