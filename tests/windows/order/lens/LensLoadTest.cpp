// The lens page's load: field formats of refraction, thickness and
// centration, the all-or-nothing sphere rule, header values and flags, the
// trace lines, the product failures, diameters and base curves, and round
// trips of load and save that leave an order as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "LensLoadFixture.h"
#include "config/Memofield.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Paths.h"
#include "platform/dbf/DbfTypes.h"
#include "support/RecordingMessageSink.h"
#include "uisupport/UiHarness.h"
#include "windows/order/lens/LensControls.h"

namespace orv::windows::order {
namespace {

using platform::Value;
using test::catalogueIni;
using test::installIni;
using test::LoadPage;

// Binary mode keeps the CR LF pairs that the trace test compares. A file that cannot be opened
// gives an empty string, so a missing log shows up as a failed comparison, not as an error here.
std::string readFile(const std::string& name) {
  std::ifstream in(platform::hostPath(name), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// ---- refraction, thickness, centration -----------------------------------------

TEST(LensLoad, FieldFormatsOfTheSides) {
  // Decentration has to be configured here because the test also expects the DecX and DecY fields
  // to be filled.
  LoadPage p(catalogueIni("", "", "[CONFIGURATION]\r\nDECENTER=YES\r\n"));
  auto o = p.order();
  auto& r = *o->oSideR;
  auto& l = *o->oSideL;
  // Clearing the order leaves both sides unordered, so each side whose fields are checked must be
  // switched on first.
  r.lOrder = l.lOrder = true;
  r.nSphere = 1.5;
  r.nCylinder = 0.5;
  r.cAxis = "5";
  r.nAddition = 2;
  r.nPrism1 = 1.5;
  r.cBase1 = "90";
  r.nMinEdg = 1;
  r.nPD = 31.5;
  r.nDH = 20;
  r.lDecentX = true;  // a flagged 0 is shown
  l.nSphere = -2.25;
  l.nCylinder = 0;
  l.cAxis = "90";
  l.nDecentX = 2;
  l.nDecentY = 3;
  l.nMinCtr = 2.25;
  // A completed load returns the page itself. The assertion stops the test before the fields are
  // read if the load broke off.
  ASSERT_EQ(p.page().LoadData(false), &p.page());
  // Sphere and cylinder carry an explicit sign and two decimals; addition and prism have two
  // decimals without a sign. Axis and base are filled with zeros to three digits, so "5" becomes
  // "005" and "90" becomes "090".
  EXPECT_EQ(p.text("SphereR"), "+1.50");
  EXPECT_EQ(p.text("CylinderR"), "+0.50");
  EXPECT_EQ(p.text("AxisR"), "005");
  EXPECT_EQ(p.text("AdditionR"), "2.00");
  EXPECT_EQ(p.text("Prism1R"), "1.50");
  EXPECT_EQ(p.text("Base1R"), "090");
  EXPECT_EQ(p.text("Prism2R"), "");
  EXPECT_EQ(p.text("EdgeThR"), "1.0");
  // PD, height and decentration are right-aligned to five characters with one decimal: 31.5 gives
  // " 31.5" and 20 gives " 20.0".
  EXPECT_EQ(p.text("PDR"), " 31.5");
  EXPECT_EQ(p.text("HeightR"), " 20.0");
  EXPECT_EQ(p.text("DecXR"), "  0.0");
  // nDecentY is 0 like nDecentX, but lDecentY is not set, so the field stays empty. On the left, 2
  // and 3 appear without any flag: the flag matters for telling an entered zero from no entry.
  EXPECT_EQ(p.text("DecYR"), "");
  EXPECT_EQ(p.text("SphereL"), "-2.25");
  EXPECT_EQ(p.text("CylinderL"), "");  // no cylinder, no axis
  EXPECT_EQ(p.text("AxisL"), "");
  // Thickness has one decimal and a half is rounded up: 2.25 becomes "2.3", not "2.2".
  EXPECT_EQ(p.text("MidThL"), "2.3");
  EXPECT_EQ(p.text("DecXL"), " -2.0");  // INTL: the left value negated
  EXPECT_EQ(p.text("DecYL"), "  3.0");
  EXPECT_TRUE(p.page().lCenterDec);  // a loaded decentration shows the decentration fields
}

// Three loads run on the same page, each meeting the field contents the previous one left, so
// their order matters. The sphere decides for its whole block of refraction fields, while the PD
// follows the mode argument.
TEST(LensLoad, SphereRuleAndOverwriteRule) {
  LoadPage p;
  auto o = p.order();
  auto& r = *o->oSideR;
  r.lOrder = true;
  r.nSphere = 0;
  r.nCylinder = -1;
  r.cAxis = "180";
  r.nPD = 32;
  o->oSideL->lOrder = true;
  o->oSideL->lSphere = false;  // an import found no sphere
  // A filled right sphere keeps its block; thickness and PD follow their own rule.
  p.set("SphereR", "-1.00").set("CylinderR", "").set("PDR", "30.0").set("SphereL", "");
  // The right sphere is already filled, so the order's cylinder of -1 is not brought in either,
  // and the empty cylinder field stays empty. Mixing an entered sphere with a loaded cylinder
  // would give a refraction nobody ordered.
  p.page().LoadData(false, false, "KEEP");
  EXPECT_EQ(p.text("SphereR"), "-1.00");
  EXPECT_EQ(p.text("CylinderR"), "");
  EXPECT_EQ(p.text("PDR"), "30.0");  // not "OVERWRITE": a filled field stays
  EXPECT_EQ(p.text("SphereL"), "");  // lSphere false
  // Without a mode argument a filled PD is replaced: the 30.0 kept by the "KEEP" load gives way to
  // the order's 32.
  p.page().LoadData(false, false);
  EXPECT_EQ(p.text("PDR"), " 32.0");
  // Emptying the sphere opens the block again. The order's sphere of 0 then appears as "+0.00",
  // since zero is a real value as long as lSphere is not false, and cylinder and axis come along
  // with it.
  p.set("SphereR", "");
  p.page().LoadData(false, false);
  EXPECT_EQ(p.text("SphereR"), "+0.00");
  EXPECT_EQ(p.text("CylinderR"), "-1.00");
  EXPECT_EQ(p.text("AxisR"), "180");
}

// ---- header ----------------------------------------------------------------------

TEST(LensLoad, HeaderFieldsAndFlags) {
  LoadPage p(catalogueIni(
      "", "KWE", "PMZ=YES\r\n[CONFIGURATION]\r\nREMARK=20\r\nORDNUMB=FREEENTRY\r\nREDUCTIONPRISM=YES\r\n"));
  auto o = p.order();
  o->cReference = "  Ref 1  ";
  o->cRemark = "A remark that is longer than twenty characters";
  o->cRemarkInt = "line one\r\nline two";
  o->cOrdNumbH = " 4711 ";
  o->dReqDelv = platform::Date::fromYmd(2026, 12, 24);
  o->oMemoSpecial->setString("PRIORITY", "1");
  // Eight blanks, then a flag at the ninth and another at the tenth position; with both set,
  // lAchtel and chPMZ are expected to be ticked. A blank lost at the front would shift the flags.
  o->cControl = "        11";
  o->oSideL->lOrder = true;
  // The third character of the side's control string belongs to the reduction prism, so the two
  // leading blanks are needed.
  o->oSideL->cControl = "  1";
  p.page().OrdNumb->bufferLength(20);
  p.page().LoadData(false);
  EXPECT_EQ(p.text("Reference"), "Ref 1");
  // REMARK=20 cuts the text after 20 characters, in the middle of "longer".
  EXPECT_EQ(p.text("Remark"), "A remark that is lon");
  // The field shows the line break as three blanks, while the page's cRemarkInt keeps the text
  // with its CR LF. Reading the text back from the field would lose the break.
  EXPECT_EQ(p.text("RemarkInt"), "line one   line two");
  EXPECT_EQ(p.page().cRemarkInt, "line one\r\nline two");
  EXPECT_EQ(p.text("OrdNumb"), "4711");
  // The number field is locked after the load even though ORDNUMB=FREEENTRY is configured.
  EXPECT_FALSE(p.page().OrdNumb->isEnabled());
  EXPECT_EQ(p.text("ReqDelv"), "24.12.2026");
  EXPECT_TRUE(p.isTicked("CHBPriority"));
  EXPECT_TRUE(p.isTicked("lAchtel"));
  EXPECT_TRUE(p.isTicked("chPMZ"));
  EXPECT_FALSE(p.isTicked("lReductionprism"));  // the left side decides: "1" is none
  // The right side is not ordered: its box cleared and the side switched.
  EXPECT_FALSE(p.isTicked("lRight"));
  EXPECT_FALSE(p.page().SphereR->isEnabled());
  EXPECT_TRUE(p.page().SphereL->isEnabled());
}

// The remark is built from the consumer's name and from cConsumerRef split at "#". The second
// piece is the date and time, turned into day.month.year and hours:minutes; a filled third piece
// adds R and a filled fourth adds L. So "X#2026-12-19 10:11:12##T" ends in "L" alone.
TEST(LensLoad, MeasurementLineOfQod) {
  struct Case {
    const char* ref;
    const char* line;
  };
  const Case cases[] = {
      {"X#2026-12-19 10:11:12#T#T", "Doe, Ann    19.12.2026  10:11    R / L"},
      {"X#2026-12-19 10:11:12#T#", "Doe, Ann    19.12.2026  10:11    R"},
      {"X#2026-12-19 10:11:12##T", "Doe, Ann    19.12.2026  10:11    L"},
      {"X", "Doe, Ann      .  .          "},  // missing pieces count as empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ref);
    // Each case gets a fresh page, so no remark of the previous case can be mistaken for a loaded
    // one.
    LoadPage p(catalogueIni("", "QOD"));
    auto o = p.order();
    o->cAberlux = "1";
    o->cConsumerName = "Doe";
    o->cConsumerForeName = " Ann ";
    o->cConsumerRef = c.ref;
    p.page().LoadData(false);
    EXPECT_EQ(p.text("Remark"), c.line);
  }
  // The same check code without cAberlux: no measurement line is built, the stored remark is not
  // shown either, and the field is hidden.
  LoadPage p(catalogueIni("", "QOD"));
  auto o = p.order();
  o->cRemark = "stored";
  p.page().LoadData(false);
  EXPECT_EQ(p.text("Remark"), "");
  EXPECT_FALSE(lens::isShown(p.page().Remark));
}

TEST(LensLoad, PanelBoxesRecordTypeAndSalesType) {
  LoadPage p(installIni("", "OXU", "SQL"));
  auto& page = p.page();
  // The page becomes the Qt parent of the panel and the panel that of its boxes, so all of them
  // are destroyed with the page and need no delete.
  auto* panel = new QWidget(&page);
  for (const char* name : {"lGlazing", "lStandard", "lComplaint", "lRegular", "lMarke"}) {
    auto* box = new ui::XG_DesignCheckBox(panel, {4, 4}, {100, 20});
    // The boxes are looked up by object name, so these names must match the ones the load asks
    // for.
    box->setObjectName(name);
  }
  page.oSelection = panel;
  auto o = p.order();
  // The trailing blank imitates a padded fixed-width field; lGlazing has to be ticked in spite of
  // it.
  o->cRecType = "G ";
  o->cOrdType = "W";
  page.LoadData(false);
  const auto ticked = [&](const char* n) {
    return ui::findControl<ui::XG_DesignCheckBox>(panel, n)->getData();
  };
  EXPECT_TRUE(ticked("lGlazing"));
  EXPECT_FALSE(ticked("lStandard"));
  EXPECT_TRUE(ticked("lRegular"));  // SALESTYPE missing counts as on
  EXPECT_TRUE(ticked("lMarke"));
  // The glazing record leaves "N" here, whereas the trace test's record type "S" arrives in
  // cOldType unchanged.
  EXPECT_EQ(page.cOldType, "N");
}

// The log is compared as a whole, which fixes the order of the load's steps as well as their
// texts, trailing blanks included. Moving a step or adding a trace line to the load needs a change
// here too.
TEST(LensLoad, TraceLinesAndTheAberluxMode) {
  for (const char* mode : {"OVERWRITE", "ABERLUX"}) {
    SCOPED_TRACE(mode);
    LoadPage p;
    p.fillLists();
    auto o = p.order();
    LoadPage::lens(*o->oSideR, "LENS01");
    o->oSideR->nDM1 = 70;
    o->cRecType = "S";
    // The clock stands still at 09:08:07, so that every line carries the same, predictable time
    // stamp.
    platform::ScopedClock clock(platform::Date::fromYmd(2026, 12, 19), 9, 8, 7);
    // The log is removed before each load, so that what is read back comes from this load alone
    // and not from the previous mode.
    std::remove(platform::hostPath("START.LOG").c_str());
    // The flag lives in shared data, not in the page, so it is on just around the load and is
    // reset before anything is checked.
    pub().lPubStartLog = true;
    Lens* result = p.page().LoadData(true, true, mode);
    pub().lPubStartLog = false;
    const std::string log = readFile("START.LOG");
    // In this mode the load ends after the reference and returns null. The product is never
    // reached, and the order's record type "S" is not taken over.
    if (std::string(mode) == "ABERLUX") {
      EXPECT_EQ(result, nullptr);
      EXPECT_EQ(log,
                "20261219 09:08:07 LENS: start loaddata\r\n20261219 09:08:07 LENS: clear\r\n"
                "20261219 09:08:07 LENS: set reference\r\n");
      EXPECT_EQ(p.page().cOldType, "N");  // as the clearing left it
    } else {
      EXPECT_EQ(result, &p.page());
      // Only the right side is ordered, so there are no lines of the left side. Refraction comes
      // before the product, and lens type, options, diameter and base curve follow once the
      // product is read.
      std::string expected;
      for (const char* t : {" LENS: start loaddata",       " LENS: clear",
                            " LENS: set reference",        " LENS: set radio box ",
                            " LENS: R set refraction ",    " LENS: R read product ",
                            " LENS: R set categories ",    " LENS: R fill lensinfo ",
                            " LENS: set addition, stock ", " LENS: getTypeGroupMat ",
                            " LENS: getRefraction ",       " LENS: getLensMTB_R ",
                            " LENS: getLensREF_R ",        " LENS: set centering",
                            " LENS: end filllensinfo",     " LENS: R set lenstype ",
                            " LENS: R set options ",       " LENS: R set diameter ",
                            " LENS: R set basecurve ",     " LENS: end loaddata "})
        expected += std::string("20261219 09:08:07") + t + "\r\n";
      EXPECT_EQ(log, expected);
      EXPECT_EQ(p.page().cOldType, "S");
    }
  }
}

// ---- product, lens type, tint ----------------------------------------------------

TEST(LensLoad, ProductFailuresAreReportedAndTheSideReset) {
  struct Case {
    const char* right;
    const char* left;
    std::vector<std::string> messages;
  };
  // The sides fail independently and at different steps: NOPE is missing from the catalogue
  // itself, LENS03 exists there but cannot be selected in the list. In the first case the left
  // side still loads completely, and the last case must show no message at all.
  const Case cases[] = {
      {"NOPE", "LENS01", {"Rechts: Das Glas des Auftrags ist nicht im Katalog"}},
      {"LENS01", "LENS03", {"Links: Der Glastyp des Auftrags steht nicht zur Wahl"}},
      {"LENS01", "LENS02", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.right) + "/" + c.left);
    LoadPage p;
    p.addLens("LENS03");  // in the catalogue, not in the list
    p.fillLists();
    auto o = p.order();
    LoadPage::lens(*o->oSideR, c.right);
    LoadPage::lens(*o->oSideL, c.left);
    // The coating is the probe for how far the left side got: it is set after the lens type, so it
    // stays unselected when that step fails.
    LoadPage::component(*o->oSideL, "C1", "03");
    ::orv::test::MessageRecorder boxes;
    p.page().LoadData();
    EXPECT_EQ(boxes->texts(), c.messages);
    const bool leftFails = std::string(c.left) == "LENS03";
    EXPECT_EQ(p.key("CoatL"), leftFails ? "" : "C1");  // nothing after the failure
    // Even for LENS03 the left product has been read by the time the list refuses it, so its code
    // is filled.
    EXPECT_EQ(p.window().oProductL->cLensCode.empty(), false);
  }
}

// Another program empties the lens type index to rebuild it and leaves it
// so: each side's load says so naming the table, not a lens missing.
TEST(LensLoad, ALensReadItsIndexCutShortSaysSo) {
  LoadPage p;
  p.fillLists();
  auto o = p.order();
  LoadPage::lens(*o->oSideR, "LENS01");
  LoadPage::lens(*o->oSideL, "LENS01");
  const data::DBF_Table& types = *tables::dbfTable("LENSTYPE");
  // The index file stays in place with a length of zero, so opening it still works and the load
  // has to notice the missing content. The path is relative to the working directory and matches
  // PRODUCT in the ini.
  std::filesystem::resize_file(std::filesystem::path("PRODUCT") / types.aIndName.at(0).cFile, 0);
  ::orv::test::MessageRecorder boxes;
  {
    // Limits the waiting to half a second for this block, so that an index nobody rebuilds does
    // not hold up the test.
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    p.page().LoadData();
  }
  const std::vector<std::string> shown = boxes->texts();
  // Must be an assertion, as the next lines access both entries by index.
  ASSERT_EQ(shown.size(), 2u);
  for (const auto& [text, side] : {std::pair{shown[0], "Rechts: "}, std::pair{shown[1], "Links: "}}) {
    // rfind with position 0 can match only at the very start, so this tests that the message
    // begins with its side.
    EXPECT_EQ(text.rfind(side, 0), 0u) << text;
    EXPECT_NE(text.find("LENSTYPE"), std::string::npos) << text;
  }
}

TEST(LensLoad, EllipticBoxTintAndAbsorption) {
  LoadPage p(catalogueIni("", "", "TINTABSO=YES\r\n[COLORTYPE]\r\nITEM01=1;one\r\nITEM02=2;two\r\n"));
  p.fillLists();
  auto o = p.order();
  LoadPage::lens(*o->oSideR, "LENS01");
  LoadPage::component(*o->oSideR, "T22", "02");
  // A third diameter is enough to tick the elliptic box; the first two stay 0 here.
  o->oSideR->nDM3 = 55;
  // Unlike an unflagged decentration, an absorption of 0 is displayed as "0".
  o->oSideR->nAbsoTop = 0;
  o->oSideR->nAbsoBottom = 75;
  o->oSideR->cAbsoEdge = "E2";
  p.page().LoadData();
  EXPECT_TRUE(p.isTicked("lEllipticR"));
  EXPECT_EQ(p.key("TintR"), "T22");
  EXPECT_EQ(p.text("AbsoTopR"), "0");
  EXPECT_EQ(p.text("AbsoBotR"), "75");
  // The edge is stored per side in the order but kept once on the page.
  EXPECT_EQ(p.page().cAbsoEdge, "E2");
}

// ---- coating, diameters, base curve ----------------------------------------------

TEST(LensLoad, CoatingDiametersAndBaseCurve) {
  struct Case {
    double d1, d2, d3;
    const char* key;  // "" for deviating
  };
  // A pair is looked up as one key, smaller diameter first and padded to six characters: 65 and 70
  // give "6570  ". No key exists for 62/58 or for all zeros, so these count as deviating and the
  // three numbers go to aDevDMR.
  const Case cases[] = {{70, 0, 0, "70    "}, {65, 70, 0, "6570  "}, {62, 58, 0, ""}, {0, 0, 0, ""}};
  for (const Case& c : cases) {
    // The sum serves as a label that differs for each case: 70, 135, 120 and 0.
    SCOPED_TRACE(c.d1 + c.d2);
    LoadPage p(catalogueIni("", "", "[CONFIGURATION]\r\nBASECURVE=FREEENTRY\r\n"));
    p.fillLists();
    auto o = p.order();
    LoadPage::lens(*o->oSideR, "LENS01");
    LoadPage::component(*o->oSideR, "HC", "04");  // a hard coat alone shows in the coating list
    o->oSideR->nDM1 = c.d1;
    o->oSideR->nDM2 = c.d2;
    o->oSideR->nDM3 = c.d3;
    o->oSideR->nBasCurv = 6.5;
    o->oSideR->cControl = "1";
    p.page().LoadData();
    EXPECT_EQ(p.key("CoatR"), "HC");
    // Set in all four cases, for deviating diameters as well as for those found in the list.
    EXPECT_TRUE(p.page().lDMSetR);
    EXPECT_EQ(p.isTicked("RBDMDevR"), std::string(c.key).empty());
    if (*c.key) {
      EXPECT_EQ(p.key("DiamR"), c.key);
    } else {
      EXPECT_EQ(p.page().aDevDMR, (std::vector<double>{c.d1, c.d2, c.d3}));
    }
    // The base curve has two decimals in five characters, whereas the PD has one.
    EXPECT_EQ(p.text("BaseCurR"), " 6.50");
    EXPECT_TRUE(p.isTicked("lBalanceR"));
  }
}

TEST(LensLoad, OpcAndTheQodBaseValue) {
  LoadPage p(catalogueIni("", "QOD", "[ORDER]\r\nFORCEOPC=YES\r\n"));
  p.fillLists();
  auto o = p.order();
  LoadPage::lens(*o->oSideR, "LENS01");
  LoadPage::lens(*o->oSideL, "LENS01");
  o->oSideR->cOPC = "123456";
  o->oSideL->cOPC = "123456";
  // Both sides have the same OPC, so the difference below comes from this value alone: where nCVD
  // is set it takes the place of the OPC and is shown with one decimal.
  o->oIndividual->oSideL->nCVD = 8.5;
  p.page().LoadData();
  EXPECT_EQ(p.text("BaseCurR"), "123456");
  EXPECT_EQ(p.text("BaseCurL"), "  8.5");
}

// ---- round trips -----------------------------------------------------------------

struct RoundTrip {
  // One case: extra goes into the ini, fill changes the base order, and decentration says which
  // set of fields the page shows when it saves.
  const char* name;
  const char* extra;
  bool decentration;
  std::function<void(orv::order::Order_Header&)> fill;
};

// Loads an order, saves the page and compares both as the text lines of saved(). An order member
// that saved() does not list is not covered. The values set below must already have the form the
// save writes, such as "005" for an axis, or the comparison fails on format alone.
TEST(LensLoad, RoundTripsLeaveTheOrderAsItWas) {
  const std::vector<RoundTrip> trips = {
      {"refraction, tint, coating, balance", "", false,
       [](orv::order::Order_Header& o) {
         auto& r = *o.oSideR;
         // Replaces the LENS01 that the base order put into the first code row. The lens range of
         // PROG01 runs from 50 to 400 hundredths, so the addition of 2.00 lies inside it.
         LoadPage::lens(r, "PROG01");  // a lens with an addition
         r.nCylinder = -0.5;
         r.cAxis = "005";
         r.nAddition = 2;
         r.nPrism1 = 1.5;
         r.cBase1 = "090";
         r.nMinEdg = 1.2;
         r.nPD = 31.5;
         r.nDH = 20;
         r.nDM2 = 65;
         LoadPage::component(r, "T1", "02");
         LoadPage::component(*o.oSideL, "C1", "03");
         // Writing to index 0 relies on the 30 characters the base order put there; on an empty
         // string this would be undefined behaviour.
         o.oSideL->cControl[0] = '1';
         o.oSideL->nMinCtr = 2.5;
       }},
      {"deviating and elliptic diameters", "", false,
       [](orv::order::Order_Header& o) {
         // The fixture has no range for 62/58, so the pair passes through the deviating diameters
         // and not through the list.
         o.oSideR->nDM1 = 62;
         o.oSideR->nDM2 = 58;
         o.oSideL->nDM1 = 65;
         o.oSideL->nDM2 = 60;
         o.oSideL->nDM3 = 55;
         // The form is among the compared members, so it has to agree with the elliptic diameters;
         // the base order's "R" would not match.
         o.oSideL->cForm = "O";
       }},
      {"one side", "", false, [](orv::order::Order_Header& o) { o.oSideL->clear("L"); }},
      {"free base curve", "[CONFIGURATION]\r\nBASECURVE=FREEENTRY\r\n", false,
       [](orv::order::Order_Header& o) { o.oSideR->nBasCurv = 6.5; }},
      {"OPC", "[ORDER]\r\nFORCEOPC=YES\r\n", false,
       [](orv::order::Order_Header& o) { o.oSideL->cOPC = "123456"; }},
      {"decentration", "[CONFIGURATION]\r\nDECENTER=YES\r\n", true,
       [](orv::order::Order_Header& o) {
         o.oSideR->nDecentX = 2.5;
         o.oSideR->lDecentX = true;
         // The first diameter of 70 plus twice the decentration: 70 + 2 x 2.5 = 75, and on the
         // left 70 + 2 x 2 = 74. Change one of these numbers and the other has to follow.
         o.oSideR->nDM2 = 75;
         o.oSideL->nDecentX = -2;  // shown as 2, stored negated again
         o.oSideL->lDecentX = true;
         o.oSideL->nDM2 = 74;
         // nDecentY itself stays 0, so this checks that an entered zero keeps its flag through
         // load and save.
         o.oSideL->lDecentY = true;
       }},
      {"eighth and PMZ flags", "PMZ=YES\r\n", false,
       [](orv::order::Order_Header& o) { o.cControl = "        1 "; }},
      {"absorption tint", "TINTABSO=YES\r\n[COLORTYPE]\r\nITEM01=1;one\r\n", false,
       [](orv::order::Order_Header& o) {
         LoadPage::component(*o.oSideR, "T22", "02");
         o.oSideR->nAbsoTop = 75;
         o.oSideR->nAbsoBottom = 25;
       }},
  };
  for (const RoundTrip& t : trips) {
    SCOPED_TRACE(t.name);
    LoadPage p(catalogueIni("", "", t.extra));
    p.fillLists();
    auto o = p.order();
    // The base comes first, since fill only changes single values of it.
    test::baseOrder(*o);
    t.fill(*o);
    p.sides(true, true);  // as the page's clearing leaves them
    p.page().LoadData();
    p.page().lCenterDec = t.decentration;  // what setCentering switches to
    auto again = p.save();
    EXPECT_EQ(test::saved(*again), test::saved(*o));
  }
}

// The same round trip, but with the order written to and read from real tables, which brings in
// the padding and number formats of the stored fields.
TEST(LensLoad, AnOrderStoredInTheDbfTablesSurvivesLoadAndSave) {
  LoadPage p(catalogueIni("", "", "[PATH]\r\nORDER=ORDER\\\r\n"));
  tables::createMissingTables(*pub().oLensIni);
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS", *pub().oLensIni));
  p.fillLists();
  auto stored = orv::order::Order_Header::create();
  stored->clear();
  test::baseOrder(*stored);
  stored->cSupplier = "LUM";
  // The order number is right-aligned in ten characters, and the same padded text is used as the
  // key for reading it back.
  stored->cOrdNumb = platform::padL("1001", 10);
  stored->oSideR->nCylinder = -0.75;
  stored->oSideR->cAxis = "090";
  stored->oSideR->nPD = 31.5;
  stored->oSideR->nDH = 21;
  stored->oSideL->nDM2 = 65;
  LoadPage::component(*stored->oSideR, "T1", "02");
  LoadPage::component(*stored->oSideL, "C1", "03");
  ASSERT_TRUE(stored->write_DBF_Order()) << stored->cError;
  // A second, cleared object is read into, so that nothing of the order in memory can stand in for
  // a value the tables did not deliver.
  auto loaded = orv::order::Order_Header::create();
  loaded->clear();
  ASSERT_TRUE(loaded->read_DBF_Order(stored->cOrdNumb)) << loaded->nError;
  p.window().oOrder = loaded;
  p.sides(true, true);
  p.page().LoadData();
  auto again = p.save();
  // Fixed-width fields come back padded with blanks.
  const auto trimmed = [](std::vector<std::string> v) {
    for (std::string& t : v) t = platform::trimRight(t);
    return v;
  };
  // The comparison is with the order as read, not as written, so it judges the page's load and
  // save apart from any change made by storing.
  EXPECT_EQ(trimmed(test::saved(*again)), trimmed(test::saved(*loaded)));
  // Two empty orders would also compare equal. saved() starts with four header lines, so index 4
  // is the first line of the right side, and it shows that a side really was read.
  EXPECT_EQ(test::saved(*loaded)[4], "R.order=1");
  tables::CLOSE_DBF_TABLE("ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS");
}

// ORV_LENS_LOADED_PNG=OUT.png under Xvfb with QT_QPA_PLATFORM=xcb.
TEST(LensLoad, PictureOfALoadedOrder) {
  LoadPage p(catalogueIni("", "", "[CONFIGURATION]\r\nBASECURVE=FREEENTRY\r\n"));
  p.fillLists();
  auto o = p.order();
  test::baseOrder(*o);
  o->cReference = "Smith 0815";
  o->oSideR->nCylinder = -0.75;
  o->oSideR->cAxis = "90";
  o->oSideR->nAddition = 2;
  o->oSideR->nPD = 31.5;
  o->oSideR->nDH = 22;
  o->oSideR->nBasCurv = 6.5;
  o->oSideL->nSphere = -1;
  o->oSideL->nPD = 32;
  o->oSideL->nDH = 22;
  o->oSideL->nDM2 = 65;
  LoadPage::component(*o->oSideR, "T1", "02");
  LoadPage::component(*o->oSideL, "C1", "03");
  p.sides(true, true);
  p.page().LoadData();
  EXPECT_EQ(p.text("SphereR"), "-1.25");
  p.page().show();
  ASSERT_TRUE(::orv::test::showActive(&p.page()));
  // Without the variable the test still loads and shows the page, it just writes no picture.
  if (const char* out = std::getenv("ORV_LENS_LOADED_PNG")) {
    EXPECT_TRUE(p.page().grab().save(QString::fromLocal8Bit(out)));
  }
}

// The option rules of a side on the catalogue's products, their add-on,
// knife-edge and CTO flags set here: coating before hard coat and UV, CTO,
// knife edge, add-ons with the Pivane and ZEQ rules, further add-ons, balance.
TEST(LensLoad, OptionsAndAddOnsOfASide) {
  // The second and third entries are the add-on's kind and its component type; "34" and "33" are
  // the types that the cases give to SP1 and SF1.
  const auto addOn = [](const char* type, const char* number) {
    return Value::newArray({Value("O"), Value(type), Value(number), Value("5"), Value("Caption")});
  };
  // Keeps the order of the names passed in, so the expected lists of the cases must follow the
  // order of boxes.
  const auto ticked = [](LoadPage& p, std::vector<std::string> names) {
    std::vector<std::string> out;
    for (const std::string& n : names)
      if (p.isTicked(n)) out.push_back(n);
    return out;
  };
  const std::vector<std::string> boxes = {"lHardR",   "lUVR",     "lCTOR",    "lOtherR",   "lAddOn1R",
                                          "lAddOn1L", "lAddOn2R", "lAddOn2L", "lBalanceR", "lBalanceL"};
  struct Case {
    const char* name;
    const char* edition;
    const char* check;
    const char* side;
    std::function<void(LoadPage&, orv::order::Order_Side&)> setUp;
    std::vector<std::string> ticked;
  };
  const std::vector<Case> cases = {
      {"options",
       "ABC",
       "ABC",
       "R",
       [](LoadPage&, orv::order::Order_Side& s) {
         // HC1 and the coating C1 are two separate components here, so the hard coat gets its own
         // tick.
         LoadPage::component(s, "HC1", "04");
         LoadPage::component(s, "C1", "03");
         LoadPage::component(s, "UV1", "05");
         // The product allows a knife edge, yet lOtherR is not expected: the same component ticks
         // it under the check "KIW" further down.
         LoadPage::component(s, "KN", "21");
         LoadPage::component(s, "SP1", "34");
         s.lCTO = true;
         s.cControl = "1";
       },
       {"lHardR", "lUVR", "lCTOR", "lAddOn1R", "lBalanceR"}},
      {"hard coat in the coating",
       "ABC",
       "ABC",
       "R",
       [](LoadPage& p, orv::order::Order_Side& s) {
         LoadPage::component(s, "HC", "04");
         // Withdraws the flag the loop below sets on every product: an order's lCTO is not shown
         // when the product does not offer it.
         p.product("R").lCTO = false;
         s.lCTO = true;
       },
       {"lHardR"}},  // shown as part of the coating, not as an option
      {"KIW: knife edge, Pivane, fictive colour",
       "ABC",
       "KIW",
       "R",
       [](LoadPage&, orv::order::Order_Side& s) {
         LoadPage::component(s, "KN", "21");
         LoadPage::component(s, "SP1", "34");
         // There is no component of type "33" in this case, so the tick of lAddOn2R comes from
         // this flag. SP1 ticks lAddOn1 on both sides here, but only on its own side in the first
         // case.
         s.lFictiv = true;
       },
       {"lOtherR", "lAddOn1R", "lAddOn1L", "lAddOn2R"}},
      {"ZEQ left add-ons tick the right boxes",
       "ZEQ",
       "ABC",
       "L",
       [](LoadPage&, orv::order::Order_Side& s) {
         LoadPage::component(s, "SP1", "34");
         LoadPage::component(s, "SF1", "33");
         // The balance does not follow the add-ons to the other side: lBalanceL is ticked alone.
         s.cControl = "1";
       },
       {"lAddOn1R", "lAddOn1L", "lAddOn2R", "lAddOn2L", "lBalanceL"}},
      {"ZEQ right add-on only",
       "ZEQ",
       "ABC",
       "R",
       [](LoadPage&, orv::order::Order_Side& s) { LoadPage::component(s, "SP1", "34"); },
       {"lAddOn1R"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadPage p(catalogueIni(c.edition, c.check));
    p.fillLists();
    // Hard coat and UV are offered by the catalogue.
    LoadPage::addOption("HC1", "HARD");
    LoadPage::addOption("UV1", "UV");
    for (const char* side : {"R", "L"}) {
      catalogue::LensProduct& pr = p.product(side);
      // loadOptions is called directly below, without the load that would read the products, so
      // they are read here. The flags are set after the read, so that the read cannot replace
      // them.
      ASSERT_TRUE(pr.read_Product("LUM", "LENS01"));
      pr.lAddOn1 = pr.lAddOn2 = pr.lKnifeEdge = pr.lCTO = true;
    }
    // Runs after the loop, as a case may take a product flag back. order() puts the new order into
    // the window, which keeps it alive once the temporary pointer is gone; the side reference
    // stays valid for that reason.
    c.setUp(p, std::string(c.side) == "R" ? *p.order()->oSideR : *p.order()->oSideL);
    p.page().aAddOn1 = addOn("SPORT", "34");
    p.page().aAddOn2 = addOn("SAFETY", "33");
    // Fetched from the window, since another call of order() would replace the prepared order with
    // an empty one.
    auto o = p.window().oOrder;
    p.page().loadOptions(c.side, *o, std::string(c.side) == "R" ? *o->oSideR : *o->oSideL);
    EXPECT_EQ(ticked(p, boxes), c.ticked);
  }
}

TEST(LensLoad, FurtherAddOnsAreShownWithTheirTexts) {
  LoadPage p(catalogueIni("", "", "ADDON_MULTI=YES\r\n"));
  p.fillLists();
  auto o = p.order();
  auto& s = *o->oSideR;
  LoadPage::lens(s, "LENS01");
  for (const char* code : {"F1", "F2", "F3"}) LoadPage::component(s, code, "35");
  // The first text belongs to the lens, the following ones to the add-ons in turn: "A" to F1 and
  // "B" to F2. F3 has none.
  s.aProdText = std::make_shared<platform::Array>(platform::Array{Value("lens"), Value("A"), Value("B")});
  // The last entry tells whether the code is still free to be shown as a further add-on.
  const auto other = [](const char* code, bool free) {
    return Value::newArray({Value(code), Value(""), Value(""), Value(free)});
  };
  p.product("R").aOther = std::make_shared<platform::Array>(
      platform::Array{other("F1", true), other("F2", true), other("F3", false)});
  p.page().loadOptions("R", *o, s);
  EXPECT_EQ(p.text("AddOnMultR"), "A / B");  // F3 is taken by another option
  ASSERT_TRUE(p.page().aAddOnProdR.isArray());
  // The product list is filtered just like the text: three components in the order, two entries on
  // the page.
  EXPECT_EQ(p.page().aAddOnProdR.array()->size(), 2u);
}

TEST(LensLoad, TintKeyPaddedToThreeUnlessMvsql) {
  for (const char* mode : {"", "MVSQL"}) {
    SCOPED_TRACE(mode);
    LoadPage p;
    p.fillLists();
    // Both codes exist in the catalogue, so the selected key shows which one was looked up:
    // "T1234" cut to three characters finds T12, and under MVSQL the full code finds T1234.
    for (const char* code : {"T12", "T1234"}) LoadPage::addOption(code, "TINT");
    p.page().cDlgMode = mode;
    auto o = p.order();
    LoadPage::lens(*o->oSideR, "LENS01");
    LoadPage::component(*o->oSideR, "T1234", "02");
    p.page().LoadData();
    EXPECT_EQ(p.key("TintR"), std::string(mode) == "MVSQL" ? "T1234" : "T12");
  }
}

}  // namespace
}  // namespace orv::windows::order
