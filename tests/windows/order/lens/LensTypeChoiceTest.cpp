// The lens type choice: the copy chains between the eyes and where the
// fine-step check and the sport-frame notice run, the empty choice, a lens
// the catalogue lacks, the elliptic box, the thickness fields and the
// calculate buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "LensCatalogueFixture.h"
#include "LensLoadFixture.h"
#include "LensShown.h"
#include "platform/Text.h"
#include "platform/dbf/DbfTypes.h"
#include "shape/records/Form_Header.h"
#include "support/RecordingMessageSink.h"
#include "ui/controls/XG_DesignButton.h"
#include "uisupport/UiHarness.h"

namespace orv::windows::order {
namespace {

using test::DbfCatalogue;
using test::RefreshPage;

int count(const test::RecordingLens& p, const std::string& call) {
  return static_cast<int>(std::count(p.aCalls.begin(), p.aCalls.end(), call));
}

void offer(ui::XG_DesignComboBox* list, const char* chosen = nullptr) {
  list->Fill({platform::Value(""), platform::Value("A1"), platform::Value("A2")}, {"", "Lens A1", "Lens A2"},
             platform::Value(chosen ? chosen : ""));
}

// The page of the edition over the small catalogue, both sides ordered, both
// lists offering A1 and A2.
struct ChoicePage {
  explicit ChoicePage(const std::string& check, const std::string& extra = "",
                      const std::string& progType = "")
      : r(check, "", {}, true, progType), catalogue(r, extra) {
    // The lookups that refresh a list find the catalogue's single-vision lenses.
    r.filters->main = {"0", "", "2", "", "", ""};
    r.filters->rangeOn = true;
    r.page.fillLensInfo();
    EXPECT_EQ(r.page.LensTypeR->count(), 3);
    EXPECT_EQ(r.page.LensTypeL->count(), 3);
    r.page.aCalls.clear();
  }
  void choose(bool right, const char* code) {
    ui::XG_DesignComboBox* list = right ? r.page.LensTypeR : r.page.LensTypeL;
    // The catalogue's codes keep the blanks of their field.
    for (const platform::Value& k : list->aKey)
      if (platform::allTrim(k.text()) == code) list->setKey(k);
    r.page.setLensType(list, right ? "R" : "L");
  }
  RefreshPage r;
  DbfCatalogue catalogue;
};

TEST(LensTypeChoice, RightChoiceGoesLeftAndTheLeftCallCopiesNothingBack) {
  ChoicePage c("ABC");
  auto& p = c.r.page;
  c.choose(true, "A1");
  EXPECT_EQ(platform::allTrim(lens::keyText(p.LensTypeL)), "A1");
  EXPECT_EQ(platform::allTrim(c.r.product(true).cLensCode), "A1");
  EXPECT_EQ(platform::allTrim(c.r.product(false).cLensCode), "A1");
  // Each side's call tells the order window.
  EXPECT_EQ(count(p, "setOptimized"), 2);
  p.aCalls.clear();
  c.choose(false, "A2");
  EXPECT_EQ(platform::allTrim(c.r.product(false).cLensCode), "A2");
  // Nothing goes back to the right.
  EXPECT_EQ(platform::allTrim(lens::keyText(p.LensTypeR)), "A1");
  EXPECT_EQ(platform::allTrim(c.r.product(true).cLensCode), "A1");
  EXPECT_EQ(count(p, "setOptimized"), 1);
}

TEST(LensTypeChoice, WithoutMixedLensesTheChainRunsRightLeftRight) {
  ChoicePage c("ABC", "MIXLENSES=NO\r\n", "JQX");
  auto& p = c.r.page;
  // A sports frame taken from the catalogue.
  QWidget shape, frame;
  shape.setProperty("lLoadFrame", true);
  frame.setProperty("framecat", "Sport");
  c.r.env.order->oFormDlg = &shape;
  c.r.env.order->oFrameDlg = &frame;
  c.r.env.order->lFrame = true;
  ::orv::test::MessageRecorder messages;
  c.choose(true, "A2");
  EXPECT_EQ(platform::allTrim(c.r.product(true).cLensCode), "A2");
  EXPECT_EQ(platform::allTrim(c.r.product(false).cLensCode), "A2");
  // Right, left, and the right once more: three calls tell the order window.
  EXPECT_EQ(count(p, "setOptimized"), 3);
  // The sport-frame notice runs only in the right call that copies nothing.
  EXPECT_EQ(messages->texts(), std::vector<std::string>{ui::langText(10312)});
  c.r.env.order->oFormDlg = nullptr;
  c.r.env.order->oFrameDlg = nullptr;
  p.aCalls.clear();
  c.choose(false, "A1");
  // The left choice goes right as well.
  EXPECT_EQ(platform::allTrim(lens::keyText(p.LensTypeR)), "A1");
  EXPECT_EQ(platform::allTrim(c.r.product(true).cLensCode), "A1");
  EXPECT_EQ(platform::allTrim(c.r.product(false).cLensCode), "A1");
  EXPECT_EQ(count(p, "setOptimized"), 2);
}

// The right eye follows the left choice without losing what was entered for
// it: the same lens, or another that offers the same diameter.
TEST(LensTypeChoice, WithoutMixedLensesTheRightKeepsItsDiameterAsTheLeftFollows) {
  for (const char* left : {"A1", "A2"}) {
    SCOPED_TRACE(left);
    ChoicePage c("ABC", "MIXLENSES=NO\r\n");
    auto& p = c.r.page;
    c.choose(true, "A1");
    ASSERT_EQ(p.DiamR->count(), 2);
    p.DiamR->setData(2);
    p.setDiameter(p.DiamR, "R");
    const platform::Value diameter = p.DiamR->getKey();
    p.aCalls.clear();
    c.choose(false, left);
    EXPECT_EQ(platform::allTrim(lens::keyText(p.LensTypeR)), left);
    EXPECT_EQ(platform::allTrim(c.r.product(true).cLensCode), left);
    EXPECT_TRUE(p.DiamR->getKey().identical(diameter)) << lens::keyText(p.DiamR);
    EXPECT_TRUE(p.lDMSetR);
    // Left, then right: the second pass over the right still runs.
    EXPECT_EQ(count(p, "setOptimized"), 2);
    // The left eye's diameter is its own choice still.
    EXPECT_EQ(p.DiamL->currentIndex(), 0);
  }
}

// An order of both eyes on the catalogue with coatings and elliptic
// diameters, then one eye given the same or another lens: the eye that
// follows (the left always, the right without mixed lenses) keeps its
// coating and its diameter, from the list (round or elliptic) or deviating.
TEST(LensTypeChoice, TheFollowingEyeKeepsItsCoatingAndDiameterKind) {
  struct Case {
    bool chosenRight;
    const char* lens;
    double d1, d2, d3;
    bool elliptic, deviating;
  };
  const Case cases[] = {
      {false, "LENS01", 65, 70, 0, false, false}, {false, "LENS02", 65, 70, 0, false, false},
      {false, "LENS02", 65, 0, 55, true, false},  {false, "LENS02", 62, 58, 0, false, true},
      {true, "LENS01", 65, 70, 0, false, false},  {true, "LENS02", 65, 0, 55, true, false},
      {true, "LENS02", 62, 58, 0, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.chosenRight ? "right " : "left ") + c.lens + (c.elliptic ? " elliptic" : "") +
                 (c.deviating ? " deviating" : ""));
    test::LoadPage p(test::catalogueIni("", "", c.chosenRight ? "" : "MIXLENSES=NO\r\n"));
    p.fillLists();
    auto o = p.order();
    for (orv::order::Order_Side* s : {o->oSideR.get(), o->oSideL.get()}) {
      test::LoadPage::lens(*s, "LENS01");
      test::LoadPage::component(*s, "C1", "03");
      s->nDM1 = c.d1;
      s->nDM2 = c.d2;
      s->nDM3 = c.d3;
      s->cControl = "1";
    }
    p.page().LoadData();
    const std::string follows = c.chosenRight ? "L" : "R";
    const std::string diameter = p.key("Diam" + follows);
    ASSERT_EQ(p.key("Coat" + follows), "C1");
    ASSERT_EQ(p.isTicked("lElliptic" + follows), c.elliptic);
    ASSERT_EQ(p.isTicked("RBDMDev" + follows), c.deviating);
    ASSERT_EQ(platform::allTrim(diameter).empty(), c.deviating);
    ui::XG_DesignComboBox* chosen = c.chosenRight ? p.page().LensTypeR : p.page().LensTypeL;
    for (const platform::Value& k : chosen->aKey)
      if (platform::allTrim(k.isText() ? k.text() : "") == c.lens) chosen->setKey(k);
    p.page().setLensType(chosen, c.chosenRight ? "R" : "L");
    EXPECT_EQ(platform::allTrim(p.key("LensType" + follows)), c.lens);
    EXPECT_EQ(p.key("Coat" + follows), "C1");
    EXPECT_TRUE(c.chosenRight ? p.page().lDMSetL : p.page().lDMSetR);
    EXPECT_EQ(p.isTicked("lElliptic" + follows), c.elliptic);
    EXPECT_EQ(p.isTicked("RBDMDev" + follows), c.deviating);
    if (c.deviating)
      EXPECT_EQ(c.chosenRight ? p.page().aDevDML : p.page().aDevDMR, (std::vector<double>{c.d1, c.d2, c.d3}));
    else
      EXPECT_EQ(p.key("Diam" + follows), diameter);
  }
}

TEST(LensTypeChoice, FineStepCheckRunsInTheLeftCallAndEndsItEarly) {
  ChoicePage c("KWE");
  auto& p = c.r.page;
  p.lAchtel->setData(true);
  ::orv::test::MessageRecorder messages;
  c.choose(true, "A1");  // the catalogue's lenses are not ordered in hundredths
  EXPECT_EQ(messages->texts(),
            std::vector<std::string>{"Achtung. Das Produkt ist nicht in 1/100 dpt bestellbar"});
  EXPECT_TRUE(p.lAchtel->getData());
  // The left call returned before setOptimized; the right one ran it.
  EXPECT_EQ(count(p, "setOptimized"), 1);
  // Without the fine step the box is locked instead.
  p.lAchtel->setData(false);
  c.choose(true, "A2");
  EXPECT_EQ(messages->texts().size(), 1u);
  EXPECT_FALSE(p.lAchtel->isenabled());
}

TEST(LensTypeChoice, EmptyChoiceClearsOnlyThatSide) {
  ChoicePage c("ABC");
  auto& p = c.r.page;
  c.choose(true, "A1");
  p.aCalls.clear();
  test::armOptionRefresh(p, "R");
  test::armOptionRefresh(p, "L");
  p.LensTypeR->setData(1);
  p.setLensType(p.LensTypeR, "R");
  // The right options follow the empty choice; the left side is left alone.
  EXPECT_TRUE(test::optionsRefreshed(p, "R"));
  EXPECT_FALSE(test::optionsRefreshed(p, "L"));
  EXPECT_EQ(count(p, "SETINDDLG"), 1);
  EXPECT_EQ(count(p, "setOptimized"), 0);
  EXPECT_EQ(platform::allTrim(c.r.product(true).cLensCode), "");
  EXPECT_EQ(platform::allTrim(lens::keyText(p.LensTypeL)), "A1");
  EXPECT_EQ(platform::allTrim(c.r.product(false).cLensCode), "A1");
}

TEST(LensTypeChoice, ALensTheCatalogueLacksClearsTheSide) {
  ChoicePage c("ABC");
  auto& p = c.r.page;
  c.r.product(true).cLensCode = "OLD   ";
  c.r.product(true).lAddition = true;
  p.LensTypeR->Fill({platform::Value(""), platform::Value("ZZ")}, {"", "gone"}, platform::Value("ZZ"));
  ::orv::test::MessageRecorder messages;
  c.r.env.log.clear();
  p.setLensType(p.LensTypeR, "R", {}, false);
  EXPECT_EQ(p.LensTypeR->currentIndex(), 0);
  EXPECT_EQ(platform::allTrim(c.r.product(true).cLensCode), "");
  EXPECT_FALSE(c.r.product(true).lAddition);
  EXPECT_EQ(c.r.env.logged("ZZ not in the catalogue"), 1);
  EXPECT_TRUE(messages->boxes().empty());
  EXPECT_EQ(count(p, "setOptimized"), 0);  // nothing of the old lens goes on
}

// Another program empties the lens type index to rebuild it and leaves it
// so after the lists were filled: the lens chosen says so in one box naming
// the table and the side is cleared as for a lens the catalogue lacks.
TEST(LensTypeChoice, ALensReadItsIndexCutShortSaysSoAndClearsTheSide) {
  ChoicePage c("ABC");
  auto& p = c.r.page;
  const data::DBF_Table& types = *tables::dbfTable("LENSTYPE");
  std::filesystem::resize_file(c.r.env.fixture.dir.path() / "PRODUCT" / types.aIndName.at(0).cFile, 0);
  ::orv::test::MessageRecorder boxes;
  {
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    c.choose(true, "A1");
  }
  ASSERT_EQ(boxes->texts().size(), 1u);
  EXPECT_NE(boxes->texts()[0].find("LENSTYPE"), std::string::npos) << boxes->texts()[0];
  EXPECT_EQ(p.LensTypeR->currentIndex(), 0);
  EXPECT_EQ(platform::allTrim(c.r.product(true).cLensCode), "");
  EXPECT_EQ(platform::allTrim(c.r.product(false).cLensCode), "");  // nothing went left
  EXPECT_EQ(count(p, "setOptimized"), 0);
}

TEST(LensTypeChoice, EllipticBoxFromTheFormDefinition) {
  struct Case {
    const char* check;
    const char* progType;
    const char* formDef;
    const char* descr;
    bool ctoTicked;
    bool elliptic;
  };
  const Case cases[] = {
      {"KWE", "", "R", "", false, true},           {"KWE", "", "O", "", false, false},
      {"ABC", "", "R", "", false, false},          {"ABC", "", "O", "", false, true},
      {"ABC", "ZEQ", "", "Lens Sky", false, true}, {"ABC", "ZEQ", "", "lens premium", true, false},
      {"ABC", "", "", "Lens Sky", false, false},   {"XUH", "", "", "", false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.check) + " " + k.progType + " " + k.formDef + " " + k.descr);
    RefreshPage r(k.check, "", {{"lSingle"}}, false, k.progType);
    auto& p = r.page;
    offer(p.LensTypeR, "A1");
    // A1 comes round and elliptic, so the diameters leave the box alone.
    r.info().oSideR->aDiamRef = {catalogue::selection::DiamList{{"650000", "65"}}};
    r.info().oSideR->aDiamRefEll = {catalogue::selection::DiamList{{"655000", "65/50"}}};
    r.product(true).cFormDef = k.formDef;
    r.product(true).cDescr = k.descr;
    p.lCTOR->setData(k.ctoTicked);
    p.lEllipticR->setData(!k.elliptic);
    p.setLensType(p.LensTypeR, "R", true, false, false);
    EXPECT_EQ(p.lEllipticR->getData(), k.elliptic);
  }
}

TEST(LensTypeChoice, TintAndCoatingListsFromTheCombinableRows) {
  RefreshPage r("ABC", "", {{"lSingle"}});
  auto& p = r.page;
  offer(p.LensTypeR, "A1");
  catalogue::LensProduct& P = r.product(true);
  // Empty lists although the product says it has tints and coatings: the
  // combination check gets empty codes, the lists only their empty entry.
  P.lTint = P.lCoat = true;
  test::armOptionRefresh(p, "R");
  p.setLensType(p.LensTypeR, "R", true, false, false);
  EXPECT_EQ(p.TintR->count(), 1);
  EXPECT_EQ(p.CoatR->count(), 1);
  EXPECT_TRUE(test::optionsRefreshed(p, "R"));
}

TEST(LensTypeChoice, StockThicknessPerSideForKiw) {
  RefreshPage r("KIW", "", {{"lSingle"}});
  auto& p = r.page;
  offer(p.LensTypeR, "A1");
  offer(p.LensTypeL, "A1");
  for (bool right : {true, false}) r.product(right).lStock = true;
  for (ui::XG_DesignSLE* f : {p.EdgeThR, p.MidThR, p.EdgeThL, p.MidThL}) {
    f->enable();
    f->setData("2.0");
  }
  // Left first: the right choice has KIW examine the left list again.
  p.setLensType(p.LensTypeL, "L", true, false, false);
  p.setLensType(p.LensTypeR, "R", true, false, false);
  EXPECT_TRUE(p.EdgeThR->isenabled());
  EXPECT_EQ(p.EdgeThR->getData(), "2.0");
  EXPECT_FALSE(p.MidThR->isenabled());
  EXPECT_EQ(p.MidThR->getData(), "");
  EXPECT_FALSE(p.EdgeThL->isenabled());
  EXPECT_EQ(p.EdgeThL->getData(), "");
  EXPECT_EQ(p.MidThL->getData(), "");
}

TEST(LensTypeChoice, CalculateButtonsFollowStockAndTypeW) {
  struct Case {
    const char* extra;
    const char* progType;
    bool stock;
    const char* type3;
    bool enabled;
  };
  const Case cases[] = {{"[CALCULATION]\r\nSTOCK=NO\r\n", "", true, "", false},
                        {"[CALCULATION]\r\nSTOCK=NO\r\n", "", false, "", true},
                        {"[CALCULATION]\r\nSTOCK=NO\r\n", "JQX", true, "", true},  // P3 decides last
                        {"", "JQX", false, "W", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.extra) + k.progType + k.type3);
    RefreshPage r("ABC", k.extra, {{"lSingle"}}, false, k.progType);
    auto& p = r.page;
    auto* button = new ui::XG_DesignButton(&p, {0, 0}, {20, 20});
    ui::setPublic("oB_Lens04", button);
    offer(p.LensTypeR, "A1");
    r.product(true).lStock = k.stock;
    r.product(true).cType3 = k.type3;
    p.setLensType(p.LensTypeR, "R", true, false, false);
    EXPECT_EQ(!button->lDisable, k.enabled);
    ui::setPublic("oB_Lens04", nullptr);
  }
}

TEST(LensTypeChoice, BaseCurvesOfTheProductAndCtoForTheShape) {
  RefreshPage r("ABC", "[SHAPE]\r\nSETOPTIMIZED=YES\r\n", {{"lSingle"}});
  auto& p = r.page;
  ASSERT_TRUE(r.env.order->oForm);
  r.env.order->oForm->lForm = true;  // the order has a shape
  r.env.order->oLensDlg = &p;
  offer(p.LensTypeL, "A1");
  catalogue::LensProduct& P = r.product(false);
  P.lBaseCurve = true;
  P.aBase = std::make_shared<platform::Array>(platform::Array{platform::Value(4.5), platform::Value(6.0)});
  P.nBaseDefault = 6;
  P.lCTO = true;
  p.lCTOL->setData(false);
  p.setLensType(p.LensTypeL, "L", true, false, false);
  // The left list offers the product's base curves on its default.
  EXPECT_EQ(p.CBBaseCurveL->count(), 2);
  EXPECT_EQ(p.CBBaseCurveL->currentIndex(), 1);
  EXPECT_TRUE(p.CBBaseCurveL->isEnabled());
  // The order window ticks the offered CTO box for the shape.
  EXPECT_TRUE(p.lCTOL->isenabled());
  EXPECT_TRUE(p.lCTOL->getData());
}

}  // namespace
}  // namespace orv::windows::order

namespace orv::windows::order {
namespace {

// The picture for the docs: a lens chosen on the right, carried to the left,
// hard coat and UV ticked on the right and carried over.
// ORV_LENS_TYPE_PNG=OUT.png under Xvfb with QT_QPA_PLATFORM=xcb.
TEST(LensTypeChoice, PictureOfALensOnBothEyesWithOptions) {
  ChoicePage c("ABC");
  auto& p = c.r.page;
  p.SphereR->setData("-1.25");
  p.SphereL->setData("-1.50");
  c.choose(true, "A1");
  for (bool right : {true, false}) {
    c.r.product(right).lHardChk = c.r.product(right).lUVChk = true;
    p.setOptions(right ? "R" : "L");
  }
  for (ui::XG_DesignCheckBox* box : {p.lHardR, p.lUVR}) {
    box->setData(true);
    p.setUVHardCleanL(box, box == p.lHardR ? p.lHardL : p.lUVL);
  }
  EXPECT_TRUE(p.lHardL->getData());
  EXPECT_TRUE(p.lUVL->getData());
  p.show();
  ASSERT_TRUE(::orv::test::showActive(&p));
  if (const char* out = std::getenv("ORV_LENS_TYPE_PNG")) {
    EXPECT_TRUE(p.grab().save(QString::fromLocal8Bit(out)));
  }
}

}  // namespace
}  // namespace orv::windows::order
