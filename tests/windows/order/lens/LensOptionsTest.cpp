// The option boxes: the coupling of right and left boxes after a change
// (carry-over, exclusions, dependent refreshes, the Ocumark question) and
// the option switches of a side derived from its product and the codes.
#include <gtest/gtest.h>

#include <algorithm>

#include "LensRefreshFixture.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "shape/records/Form_Header.h"
#include "support/RecordingMessageSink.h"

namespace orv::windows::order {
namespace {

using test::RefreshPage;
using ui::XG_DesignCheckBox;

int count(const test::RecordingLens& p, const std::string& call) {
  return static_cast<int>(std::count(p.aCalls.begin(), p.aCalls.end(), call));
}

// A click as the box reports it: the box flips, then its action runs.
void click(Lens& p, XG_DesignCheckBox* box, XG_DesignCheckBox* right, XG_DesignCheckBox* left,
           const std::string& side = "") {
  box->setData(!box->getData());
  side.empty() ? p.setUVHardCleanL(right, left) : p.setUVHardCleanL(right, left, side);
}

// The texts of a diameter list after its empty first row.
std::vector<std::string> diameters(ui::XG_DesignComboBox* list) {
  std::vector<std::string> out;
  for (int i = 1; i < list->count(); ++i) out.push_back(list->itemText(i).toStdString());
  return out;
}

// A list the page has not rebuilt: its one row is none of the lens's.
void staleDiameters(Lens& p) {
  for (ui::XG_DesignComboBox* list : {p.DiamR, p.DiamL})
    list->Fill({platform::Value(""), platform::Value("990000")}, {"", "99"}, platform::Value(""));
}

// A1 on both eyes, with round and elliptic diameters.
void sameLensOnBothEyes(RefreshPage& r) {
  auto& p = r.page;
  for (ui::XG_DesignComboBox* list : {p.LensTypeR, p.LensTypeL}) {
    list->Fill({platform::Value(""), platform::Value("A1")}, {"", "Lens A1"}, platform::Value("A1"));
  }
  for (catalogue::selection::Order_Info_Side* side : {r.info().oSideR.get(), r.info().oSideL.get()}) {
    side->aDiamRef = {catalogue::selection::DiamList{{"650000", "65"}}};
    side->aDiamRefEll = {catalogue::selection::DiamList{{"655000", "65/50"}}};
  }
}

std::shared_ptr<orv::order::Order_Header> orderWithIndividual(RefreshPage& r) {
  auto header = std::make_shared<orv::order::Order_Header>();
  header->oIndividual = orv::individual::Individual_Header::create();
  r.env.order->oOrder = header;
  return header;
}

// ---- coupling, product check KIW -------------------------------------------------

TEST(LensOptionCoupling, KiwCarriesBothWaysButNotCtoOtherOrAddOn2ToTheRight) {
  RefreshPage r("KIW", "", {{"lSingle"}});
  auto& p = r.page;
  click(p, p.lHardR, p.lHardR, p.lHardL);  // two arguments: the right box changed
  EXPECT_TRUE(p.lHardL->getData());
  click(p, p.lHardL, p.lHardR, p.lHardL, "L");
  EXPECT_FALSE(p.lHardR->getData());
  p.lHardR->disable();
  click(p, p.lHardL, p.lHardR, p.lHardL, "L");
  EXPECT_FALSE(p.lHardR->getData());  // a disabled twin is never carried

  // Ticking lCTOL: lCTOR unchanged, both elliptic boxes and lOtherL go.
  p.lEllipticR->setData(true);
  p.lEllipticL->setData(true);
  p.lOtherL->setData(true);
  p.EdgeThR->enable();
  p.EdgeThR->setData("2.0");
  p.DiamL->enable();
  sameLensOnBothEyes(r);
  staleDiameters(p);
  click(p, p.lCTOL, p.lCTOR, p.lCTOL, "L");
  EXPECT_FALSE(p.lCTOR->getData());
  EXPECT_FALSE(p.lEllipticR->getData());
  EXPECT_FALSE(p.lEllipticL->getData());
  EXPECT_FALSE(p.lOtherL->getData());
  // Both unticked elliptic boxes bring their side's round diameters back.
  EXPECT_EQ(diameters(p.DiamR), std::vector<std::string>{"65"});
  EXPECT_EQ(diameters(p.DiamL), std::vector<std::string>{"65"});
  // The CTO of the left eye alone: its edge thickness and list diameter.
  EXPECT_TRUE(p.EdgeThL->isenabled());
  EXPECT_EQ(p.EdgeThL->getData(), "1.0");
  EXPECT_FALSE(p.DiamL->isEnabled());
  EXPECT_TRUE(p.EdgeThR->isenabled());
  EXPECT_EQ(p.EdgeThR->getData(), "2.0");

  // Ticking lCTOR: carried to the left, elliptic and other options of both eyes go.
  p.lCTOL->setData(false);
  p.lEllipticL->setData(true);
  p.lOtherR->setData(true);
  p.DiamR->enable();
  p.DiamL->enable();
  staleDiameters(p);
  click(p, p.lCTOR, p.lCTOR, p.lCTOL);
  EXPECT_TRUE(p.lCTOL->getData());
  EXPECT_FALSE(p.lEllipticL->getData());
  EXPECT_FALSE(p.lOtherR->getData());
  // Only the left side had an elliptic tick to take back.
  EXPECT_EQ(diameters(p.DiamR), std::vector<std::string>{"99"});
  EXPECT_EQ(diameters(p.DiamL), std::vector<std::string>{"65"});
  // The CTO of both eyes: the diameters come from the lists.
  EXPECT_FALSE(p.DiamR->isEnabled());
  EXPECT_FALSE(p.DiamL->isEnabled());
}

TEST(LensOptionCoupling, KiwEllipticAgainstCtoAndAddOn2OnOneEyeOnly) {
  RefreshPage r("KIW", "", {{"lSingle"}});
  auto& p = r.page;
  p.lCTOR->setData(true);
  p.lCTOL->setData(true);
  p.EdgeThR->setData("1.0");
  p.EdgeThR->enable();
  p.DiamR->disable();
  p.DiamL->disable();
  sameLensOnBothEyes(r);
  r.product(false).lElliptic = true;  // KIW offers elliptic rows only for such a lens
  staleDiameters(p);
  click(p, p.lEllipticR, p.lEllipticR, p.lEllipticL);
  EXPECT_TRUE(p.lEllipticL->getData());
  EXPECT_FALSE(p.lCTOR->getData());
  EXPECT_FALSE(p.lCTOL->getData());
  EXPECT_EQ(p.EdgeThR->getData(), "");
  EXPECT_FALSE(p.EdgeThR->isenabled());
  // The carried tick shows the left lens's elliptic diameters.
  EXPECT_EQ(diameters(p.DiamL), std::vector<std::string>{"65/50"});
  // CTO withdrawn on both eyes: both diameter lists are open again.
  EXPECT_TRUE(p.DiamR->isEnabled());
  EXPECT_TRUE(p.DiamL->isEnabled());

  click(p, p.lAddOn2R, p.lAddOn2R, p.lAddOn2L);
  EXPECT_TRUE(p.lAddOn2R->getData());
  EXPECT_FALSE(p.lAddOn2L->getData());
  click(p, p.lAddOn2L, p.lAddOn2R, p.lAddOn2L, "L");
  EXPECT_TRUE(p.lAddOn2L->getData());
  EXPECT_FALSE(p.lAddOn2R->getData());
}

// ---- coupling, other product checks ------------------------------------------------

TEST(LensOptionCoupling, OtherCodesCarryTicksToTheSameLensOnTheLeftOnly) {
  RefreshPage r("ABC", "", {{"lSingle"}});
  auto& p = r.page;
  // Different lens types: nothing carried, but CTO always.
  p.LensTypeR->Fill({platform::Value(""), platform::Value("A1")}, {"", "A1"}, platform::Value("A1"));
  click(p, p.lUVR, p.lUVR, p.lUVL);
  EXPECT_FALSE(p.lUVL->getData());
  click(p, p.lCTOR, p.lCTOR, p.lCTOL);
  EXPECT_TRUE(p.lCTOL->getData());
  p.lCTOL->disable();
  p.DiamR->disable();
  p.DiamL->enable();
  click(p, p.lCTOR, p.lCTOR, p.lCTOL);
  EXPECT_TRUE(p.lCTOL->getData());  // disabled: unchanged
  // Both eyes follow their own CTO box: the right list opens, the left one closes.
  EXPECT_TRUE(p.DiamR->isEnabled());
  EXPECT_FALSE(p.DiamL->isEnabled());

  // The same lens: a tick goes left, an untick does not; add-ons stay exclusive.
  sameLensOnBothEyes(r);
  p.lAddOn2L->enable();  // the left lens offers add-on 2
  p.lUVR->setData(false);
  click(p, p.lUVR, p.lUVR, p.lUVL);
  EXPECT_TRUE(p.lUVL->getData());
  click(p, p.lUVR, p.lUVR, p.lUVL);
  EXPECT_TRUE(p.lUVL->getData());
  p.lAddOn1L->setData(true);
  p.lAddOn3L->setData(true);
  click(p, p.lAddOn2R, p.lAddOn2R, p.lAddOn2L);
  EXPECT_TRUE(p.lAddOn2L->getData());
  EXPECT_FALSE(p.lAddOn1L->getData());
  EXPECT_FALSE(p.lAddOn3L->getData());
  // Elliptic: the left diameters follow.
  staleDiameters(p);
  click(p, p.lEllipticR, p.lEllipticR, p.lEllipticL);
  EXPECT_TRUE(p.lEllipticL->getData());
  EXPECT_EQ(diameters(p.DiamL), std::vector<std::string>{"65/50"});
}

TEST(LensOptionCoupling, QodKeepsTheOtherLeftAddOnsAndTheBaseCurveFollowsAddOn1) {
  RefreshPage r("QOD", "", {{"lSingle"}});
  auto& p = r.page;
  sameLensOnBothEyes(r);
  p.lAddOn2L->enable();  // the left lens offers add-on 2
  p.lAddOn1L->setData(true);
  click(p, p.lAddOn2R, p.lAddOn2R, p.lAddOn2L);
  EXPECT_TRUE(p.lAddOn2L->getData());
  EXPECT_TRUE(p.lAddOn1L->getData());

  struct Case {
    bool offersAddOn1;
    const char* code;
    const char* kept;
  };
  const Case cases[] = {{true, "A1", "7.5"}, {false, "A1", ""}, {false, "      ", "7.5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + (c.offersAddOn1 ? " offers" : ""));
    r.product(true).lAddOn1 = c.offersAddOn1;
    r.product(true).cLensCode = c.code;
    p.lAddOn1R->setData(false);
    click(p, p.lAddOn1R, p.lAddOn1R, p.lAddOn1L);
    EXPECT_TRUE(p.BaseCurR->isenabled());
    p.BaseCurR->setData("7.5");
    click(p, p.lAddOn1R, p.lAddOn1R, p.lAddOn1L);
    EXPECT_FALSE(p.BaseCurR->isenabled());
    EXPECT_EQ(p.BaseCurR->getData(), c.kept);
  }
}

TEST(LensOptionCoupling, EditionRulesForShapeEdgeTypeSecondPairAndPrices) {
  {
    SCOPED_TRACE("ZEQ edge type");
    RefreshPage r("ABC", "", {{"lSingle"}}, false, "ZEQ");
    auto& p = r.page;
    auto* shape = new QWidget(&p);
    auto* edge = new ui::XG_DesignComboBox(shape, {0, 0}, {100, 100});
    edge->setObjectName("oEFTyp");
    edge->Fill({platform::Value("3;2"), platform::Value("3;3"), platform::Value("3;33")}, {"d", "g", "dg"},
               platform::Value("3;33"));
    r.env.order->oFormDlg = shape;
    click(p, p.lAddOn1R, p.lAddOn1R, p.lAddOn1L);
    EXPECT_EQ(lens::keyText(edge), "3;33");
    EXPECT_EQ(count(p, "HandleEFTyp"), 0);
    edge->setKey(platform::Value("3;3"));
    p.lAddOn1R->setData(false);
    click(p, p.lAddOn1R, p.lAddOn1R, p.lAddOn1L);
    EXPECT_EQ(lens::keyText(edge), "3;2");
    EXPECT_EQ(count(p, "HandleEFTyp"), 1);
    p.lAddOn2L->setData(true);
    p.lAddOn2R->setData(true);
    click(p, p.lAddOn2R, p.lAddOn2R, p.lAddOn2L);
    EXPECT_FALSE(p.lAddOn2L->getData());
  }
  {
    SCOPED_TRACE("UWA second pair");
    RefreshPage r("ABC", "", {{"lSingle"}}, false, "UWA");
    auto& p = r.page;
    p.lAddOn1R->setData(true);
    p.lAddOn1L->setData(true);
    click(p, p.lSecond, p.lSecond, p.lAddOn1R);
    EXPECT_TRUE(p.RefFirst->isenabled());
    EXPECT_FALSE(p.lAddOn1R->isenabled());
    EXPECT_FALSE(p.lAddOn1R->getData());
    EXPECT_FALSE(p.lAddOn1L->getData());
    click(p, p.lSecond, p.lSecond, p.lAddOn1R);
    EXPECT_FALSE(p.RefFirst->isenabled());
    EXPECT_FALSE(p.lAddOn1R->isenabled());  // no product offers add-on 1
    r.product(false).lAddOn1 = true;
    click(p, p.lSecond, p.lSecond, p.lAddOn1R);
    click(p, p.lSecond, p.lSecond, p.lAddOn1R);
    EXPECT_TRUE(p.lAddOn1R->isenabled());
  }
  {
    SCOPED_TRACE("XUH shape values, JQX prices");
    RefreshPage x("XUH", "", {{"lSingle"}});
    x.env.order->oForm->lForm = true;
    click(x.page, x.page.lEllipticL, x.page.lEllipticR, x.page.lEllipticL, "L");
    EXPECT_EQ(count(x.page, "FillObjects"), 1);
    RefreshPage j("ABC", "", {{"lSingle"}}, false, "JQX");
    ui::setCaption(j.page.PriceLens, "sentinel");
    j.page.setUVHardCleanL(j.page.lHardR, j.page.lHardL);
    EXPECT_EQ(ui::caption(j.page.PriceLens), "0.00");
  }
}

// ---- the Ocumark question -------------------------------------------------------------

TEST(LensOptionCoupling, OcumarkValuesGoOnlyOnTheFirstAnswer) {
  struct Case {
    platform::MessageAnswer answer;
    bool cleared;
  };
  const Case cases[] = {{platform::MessageAnswer::Yes, true},
                        {platform::MessageAnswer::No, false},
                        {platform::MessageAnswer::None, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    RefreshPage r("KIW", "", {{"lSingle"}});
    auto& p = r.page;
    auto header = orderWithIndividual(r);
    header->oIndividual->oSideL->nDERC = 12;
    header->oIndividual->oSideR->lCap = true;
    p.lAddOn1R->setData(true);
    p.lAddOn1L->setData(true);
    p.lOcumark = true;
    p.lIndCheck = true;
    ::orv::test::MessageRecorder messages;
    messages->queueAnswer(c.answer);
    click(p, p.lAddOn1R, p.lAddOn1R, p.lAddOn1L);
    ASSERT_EQ(messages->boxes().size(), 1u);
    EXPECT_EQ(messages->boxes()[0].title, "Ocumark");
    EXPECT_EQ(messages->boxes()[0].text, ui::langText(10212) + "\r\n" + ui::langText(10005));
    EXPECT_EQ(p.lOcumark, !c.cleared);
    EXPECT_EQ(header->oIndividual->oSideL->nDERC, c.cleared ? 0 : 12);
    EXPECT_EQ(header->oIndividual->oSideR->lCap, !c.cleared);
    // Refused: both eyes keep the add-on.
    EXPECT_EQ(p.lAddOn1R->getData(), !c.cleared);
    EXPECT_EQ(p.lAddOn1L->getData(), !c.cleared);
    EXPECT_FALSE(p.lIndCheck);
  }
  // Without values: no question.
  RefreshPage r("ABC", "", {{"lSingle"}}, false, "ZOV");
  orderWithIndividual(r);
  ::orv::test::MessageRecorder messages;
  r.page.lOcumark = true;
  r.page.lAddOn1R->setData(true);
  click(r.page, r.page.lAddOn1R, r.page.lAddOn1R, r.page.lAddOn1L);
  EXPECT_TRUE(messages->boxes().empty());
  EXPECT_FALSE(r.page.lOcumark);
  EXPECT_FALSE(r.page.lAddOn1L->getData());
}

// ---- option switches ----------------------------------------------------------------

TEST(LensOptionSwitches, HardCleanUvFollowTheProductAndTheChosenTintOrCoating) {
  RefreshPage r("ABC", "", {{"lSingle"}});
  auto& p = r.page;
  catalogue::LensProduct& P = r.product(true);
  P.lHard = true;
  p.setOptions("R");
  EXPECT_TRUE(p.lHardR->isenabled());
  EXPECT_TRUE(p.lHardR->getData());
  p.setOptions("R");
  EXPECT_TRUE(p.lHardR->getData());

  P.lHard = false;
  P.lCleanChk = true;
  p.lCleanR->disable();
  p.lCleanR->setData(true);
  p.setOptions("R");
  EXPECT_TRUE(p.lCleanR->isenabled());
  EXPECT_FALSE(p.lCleanR->getData());  // newly available: unticked
  p.lCleanR->setData(true);
  p.setOptions("R");
  EXPECT_TRUE(p.lCleanR->getData());  // still available: the user's tick stays
  P.lCleanSet = true;                 // the coating holds the clean coat
  p.setOptions("R");
  EXPECT_FALSE(p.lCleanR->isenabled());
  EXPECT_TRUE(p.lCleanR->getData());
  P.lUVChk = false;  // no UV option to choose
  p.lUVR->setData(true);
  p.setOptions("R");
  EXPECT_FALSE(p.lUVR->isenabled());
  EXPECT_FALSE(p.lUVR->getData());
}

TEST(LensOptionSwitches, IncludedOptionsCtoAndKnifeEdgeByCode) {
  {
    RefreshPage r("XUH", "", {{"lSingle"}});
    r.product(false).lHard = true;
    r.product(false).lHardIncl = true;
    r.page.setOptions("L");
    EXPECT_FALSE(r.page.lHardL->isenabled());
    EXPECT_TRUE(r.page.lHardL->getData());
  }
  {
    RefreshPage r("ABC", "", {{"lSingle"}}, false, "OXU");
    r.page.lCTOR->setData(true);
    r.page.DiamR->disable();
    r.page.RBDMDevR->enable();
    r.page.setOptions("R");
    EXPECT_FALSE(r.page.lCTOR->isenabled());
    EXPECT_FALSE(r.page.lCTOR->getData());
    // Without CTO the right diameter list opens; OXU never has a deviating one.
    EXPECT_TRUE(r.page.DiamR->isEnabled());
    EXPECT_FALSE(r.page.RBDMDevR->lEnable);
  }
  {
    RefreshPage r("ABC", "", {{"lSingle"}});  // no KNIFEEDGE: the other box is left alone
    r.page.lOtherR->setData(true);
    r.page.setOptions("R");
    EXPECT_TRUE(r.page.lOtherR->getData());
  }
  {
    RefreshPage r("ABC", "[CONFIGURATION]\r\nKNIFEEDGE=YES\r\n", {{"lSingle"}});
    r.page.lOtherR->setData(true);
    r.page.setOptions("R");
    EXPECT_FALSE(r.page.lOtherR->isenabled());
    EXPECT_FALSE(r.page.lOtherR->getData());
    r.product(true).lKnifeEdge = true;
    r.page.setOptions("R");
    EXPECT_TRUE(r.page.lOtherR->isenabled());
  }
}

TEST(LensOptionSwitches, QodMeasurementAddOnPerEyeFromTheConsumerReference) {
  struct Case {
    const char* reference;
    const char* aberlux;
    bool right, left;
  };
  const Case cases[] = {{"M1#20240101#T#F#", "data", true, false},
                        {"M1#20240101#T#T#", "", false, false},
                        {"no fields", "data", false, false},  // read past its end before
                        {"M1#20240101#T", "data", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    RefreshPage r("QOD", "", {{"lSingle"}});
    auto& p = r.page;
    auto header = orderWithIndividual(r);
    header->cConsumerRef = c.reference;
    header->cAberlux = c.aberlux;
    for (XG_DesignCheckBox* b : {p.lAddOn1R, p.lAddOn1L}) b->disable();
    p.setOptions("R");
    p.setOptions("L");
    EXPECT_EQ(p.lAddOn1R->isenabled(), c.right);
    EXPECT_EQ(p.BaseCurR->isenabled(), c.right);
    EXPECT_EQ(p.lAddOn1L->isenabled(), c.left);
  }
}

TEST(LensOptionSwitches, FictiveLensOrdersBothEyesAndTellsEachSideOnce) {
  RefreshPage r("KIW", "", {{"lSingle"}});
  auto& p = r.page;
  p.lRight->setData(false);
  p.lLeft->setData(false);
  p.SphereL->setData("-1.00");
  r.product(false).lFictiv = true;
  ::orv::test::MessageRecorder messages;
  p.setOptions("L");
  EXPECT_TRUE(p.lRight->getData());
  EXPECT_TRUE(p.lLeft->getData());
  EXPECT_EQ(messages->texts(), (std::vector<std::string>{ui::langText(10306), ui::langText(10306)}));
  // Each eye is switched on without the other eye's values.
  EXPECT_TRUE(p.SphereR->isenabled());
  EXPECT_EQ(p.SphereR->getData(), "");
  // Switching an eye on refreshes it, which resets the product of an eye
  // without a lens type. With the fictive lens there again both eyes are
  // locked; they are ordered already, so nobody is told again.
  r.product(false).lFictiv = true;
  p.setOptions("R");
  EXPECT_FALSE(p.lRight->isenabled());
  EXPECT_FALSE(p.lLeft->isenabled());
  EXPECT_TRUE(p.lAddOn2R->isenabled());
  EXPECT_TRUE(p.lAddOn2L->isenabled());
  EXPECT_EQ(messages->texts().size(), 2u);

  r.product(false).lFictiv = false;
  p.lLeft->setData(false);
  p.setOptions("L");
  EXPECT_FALSE(p.lAddOn2R->isenabled());
  EXPECT_FALSE(p.lAddOn2L->getData());
  EXPECT_TRUE(p.lRight->isenabled());  // ticked: enabled again
  EXPECT_FALSE(p.lLeft->isenabled());  // unticked: stays disabled
}

TEST(LensOptionSwitches, SharedAddOnBoxesByEdition) {
  {
    SCOPED_TRACE("ZEQ with a shape: a disabled shared box stays disabled");
    RefreshPage r("ABC", "", {{"lSingle"}}, false, "ZEQ");
    r.product(true).lAddOn1 = true;
    r.env.order->oForm->lForm = true;
    r.page.lAddOn1R->disable();
    r.page.setOptions("R");
    EXPECT_FALSE(r.page.lAddOn1R->isenabled());
    r.env.order->oForm->lForm = false;
    r.page.setOptions("R");
    EXPECT_TRUE(r.page.lAddOn1R->isenabled());
  }
  {
    SCOPED_TRACE("KIW Ocumark type");
    RefreshPage r("KIW", "", {{"lSingle"}});
    r.product(false).cIndType = "KI3";
    r.product(false).lAddOn1 = true;
    r.page.setOptions("R");
    EXPECT_TRUE(r.page.lAddOn1R->getData());
    EXPECT_TRUE(r.page.lAddOn1L->getData());
    EXPECT_FALSE(r.page.lAddOn1R->isenabled());
    EXPECT_TRUE(r.page.lOcumark);
  }
  {
    SCOPED_TRACE("other installations: the side's own boxes, no tint on the left");
    RefreshPage r("ABC", "TINTABSO=YES\r\n", {{"lSingle"}});
    r.product(false).lAddOn3 = true;
    // The right tint refresh brings the absorption fields in line: no tint, none.
    for (ui::XG_DesignSLE* f : {r.page.AbsoTopR, r.page.AbsoTopL}) {
      f->enable();
      f->setData("40");
    }
    r.page.setOptions("L");
    EXPECT_TRUE(r.page.lAddOn3L->isenabled());
    EXPECT_FALSE(r.page.lAddOn1L->isenabled());
    EXPECT_EQ(r.page.AbsoTopR->getData(), "40");
    EXPECT_EQ(r.page.AbsoTopL->getData(), "40");
    r.page.setOptions("R");
    EXPECT_EQ(r.page.AbsoTopR->getData(), "");
    EXPECT_FALSE(r.page.AbsoTopR->isenabled());
    EXPECT_EQ(r.page.AbsoTopL->getData(), "40");
  }
}

}  // namespace
}  // namespace orv::windows::order
