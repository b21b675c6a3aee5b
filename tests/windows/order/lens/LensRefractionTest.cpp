// The refraction entry checks on the lens page: canonical texts written
// back, the unsaved-changes mark, prices and prism centration, the side
// refresh against the stored refraction, bad input through real focus
// moves, and the fine-step box.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>

#include "LensRefreshFixture.h"
#include "platform/Text.h"
#include "uisupport/UiHarness.h"

namespace orv::windows::order {
namespace {

using test::editionIni;
using test::RefreshPage;

std::string checked(Lens& p, ui::XG_DesignSLE* field, const std::string& typed) {
  field->setData(typed);
  p.checkRefraction(field);
  return field->getData();
}

TEST(LensRefraction, CanonicalTextsPerFieldKind) {
  RefreshPage r("ABC", "", {{"lSingle"}});
  auto& p = r.page;
  EXPECT_EQ(checked(p, p.SphereR, "150"), "+1.50");
  EXPECT_EQ(checked(p, p.CylinderL, "-1,125"), "-1.25");
  EXPECT_EQ(checked(p, p.AdditionR, "275"), "2.75");
  EXPECT_EQ(checked(p, p.AxisL, "190"), "010");
  EXPECT_EQ(checked(p, p.Base2R, "400"), "040");
  EXPECT_EQ(checked(p, p.Prism1L, "15,0"), "15.00");
  EXPECT_EQ(checked(p, p.Prism2R, "15"), "0.15");
  EXPECT_EQ(checked(p, p.SphereL, "  "), "  ");  // blank stays as it is
  // Fields of the entry list that are no refraction stay exactly as typed.
  EXPECT_EQ(checked(p, p.PDR, "abc"), "abc");
  EXPECT_EQ(checked(p, p.Remark, "150"), "150");
}

TEST(LensRefraction, FineStepFollowsTheBoxAndTheProductCheck) {
  {
    RefreshPage r("KWE", "", {{"lSingle"}});
    r.page.lAchtel->setData(true);
    EXPECT_EQ(checked(r.page, r.page.SphereR, "1.234"), "+1.23");
    EXPECT_EQ(checked(r.page, r.page.AdditionR, "2.1"), "2.00");
  }
  {
    RefreshPage r("VAR", "125DPT=YES\r\n", {}, true);
    r.filters->main = {"34", "", "", "", "", ""};  // progressive: the addition stays open
    r.page.lAchtel->setData(true);
    EXPECT_EQ(checked(r.page, r.page.AdditionL, "1.1"), "1.12");
    r.page.lAchtel->setData(false);
    EXPECT_EQ(checked(r.page, r.page.AdditionL, "1.1"), "1.00");
  }
}

TEST(LensRefraction, OnlyARewrittenEntryMarksThePageChanged) {
  RefreshPage r("ABC", "", {{"lSingle"}});
  auto& p = r.page;
  p.lUpdate = false;
  checked(p, p.SphereR, "+1.50");  // already canonical: tabbing through a loaded order
  checked(p, p.AxisR, "5");        // an axis is no dioptre value
  EXPECT_FALSE(p.lUpdate);
  checked(p, p.SphereR, "150");
  EXPECT_TRUE(p.lUpdate);
}

TEST(LensRefraction, PricesAndPrismCentrationForPrismAndBaseFields) {
  RefreshPage r("ABC", "PMZ=YES\r\n", {{"lSingle"}}, false, "JQX");
  auto& p = r.page;
  ASSERT_TRUE(p.lPMZ);
  // The price captions are shown again after a prism or base entry only.
  const auto priced = [&p](ui::XG_DesignSLE* field, const std::string& typed) {
    ui::setCaption(p.PriceLens, "sentinel");
    checked(p, field, typed);
    return ui::caption(p.PriceLens) != "sentinel";
  };
  // With the prism centration on, a vertical prism moves the side's height.
  p.chPMZ->setData(true);
  for (ui::XG_DesignSLE* f : {p.HeightR, p.HeightL}) f->setData("20.0");
  p.Prism1R->setData("2.00");
  EXPECT_TRUE(priced(p.Base1R, "90"));
  EXPECT_NE(p.HeightR->getData(), "20.0");
  p.Prism1L->setData("2.00");
  p.Base1L->setData("090");
  EXPECT_FALSE(priced(p.Prism2L, ""));  // empty: no price, but the centration runs
  EXPECT_NE(p.HeightL->getData(), "20.0");
  const std::string height = p.HeightR->getData();
  p.Prism1R->setData("4.00");
  EXPECT_FALSE(priced(p.SphereR, "1"));
  EXPECT_EQ(p.HeightR->getData(), height);  // no prism entry, no centration
}

TEST(LensRefraction, ASideIsRefreshedWhenItsValueChangedOrWhenForced) {
  RefreshPage r("ABC", "", {{"lSingle"}});
  auto& p = r.page;
  catalogue::selection::Order_Info_Side& right = *r.info().oSideR;
  right.nSphere = 1.5;
  // The typed value is compared, commas as points: unchanged, nothing refreshed.
  p.LensTypeR->Fill({platform::Value(""), platform::Value("A1")}, {"", "Lens A1"}, platform::Value("A1"));
  // A side's product is reset when its refresh finds no lens.
  const auto chosen = [&r](bool side) {
    r.product(side).cLensCode = side ? "A1" : "B1";
    r.product(side).lAddition = true;
  };
  const auto cleared = [&r](bool side) {
    return platform::allTrim(r.product(side).cLensCode).empty() && !r.product(side).lAddition;
  };
  chosen(true);
  chosen(false);
  checked(p, p.SphereR, "1,5");
  EXPECT_FALSE(cleared(true));
  EXPECT_EQ(p.LensTypeR->count(), 2);
  // A new value re-reads the side; no lens fits without a catalogue: one
  // empty entry, the product reset.
  p.CylinderR->setData("-0.50");
  checked(p, p.SphereR, "-2");
  EXPECT_DOUBLE_EQ(right.nSphere, -2);
  EXPECT_DOUBLE_EQ(right.nCylinder, -0.5);
  EXPECT_EQ(p.LensTypeR->count(), 1);
  EXPECT_TRUE(cleared(true));
  // Forced: refreshed although unchanged; the left side is not touched.
  chosen(true);
  p.SphereR->setData("-2.00");
  p.checkRefraction(p.SphereR, true);
  EXPECT_TRUE(cleared(true));
  EXPECT_FALSE(cleared(false));
  // Axis and base cause no refresh.
  chosen(true);
  checked(p, p.AxisR, "90");
  EXPECT_FALSE(cleared(true));
}

TEST(LensRefraction, BadInputGetsTheCanonicalTextAndTheFocusMovesOn) {
  RefreshPage r("ABC", "", {{"lSingle"}});
  auto& p = r.page;
  p.show();
  ASSERT_TRUE(::orv::test::showActive(&p));
  p.SphereR->enable();
  const struct {
    const char* typed;
    const char* canonical;
  } cases[] = {{"abc", "+0.00"}, {"+-+2", "+0.00"}, {"\x07\x1b", "+0.00"}, {"-0.25x", "-0.25"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ::orv::test::focus(p.SphereR);
    ::orv::test::processEvents();
    p.SphereR->setData(c.typed);
    ::orv::test::focus(p.Remark);
    ::orv::test::processEvents();
    EXPECT_EQ(p.SphereR->getData(), c.canonical);
    EXPECT_EQ(QApplication::focusWidget(), p.Remark);
  }
  EXPECT_EQ(p.Remark->getData(), "");
}

TEST(LensRefraction, FineStepBoxOffPutsAllSixOnTheQuarterGrid) {
  RefreshPage r("VAR", "125DPT=YES\r\n", {}, true);
  r.filters->main = {"34", "", "", "", "", ""};  // progressive: the addition stays open
  auto& p = r.page;
  p.cTypeRefr = "8";
  p.lAchtel->setData(true);
  p.checkDioptrie();
  EXPECT_EQ(r.info().cTypeRefr, "8");
  EXPECT_EQ(r.info().oSideR->cTypeRefr, "8");
  EXPECT_EQ(r.info().oSideL->cTypeRefr, "8");

  for (ui::XG_DesignSLE* f : {p.SphereR, p.CylinderR, p.SphereL, p.CylinderL}) f->setData("+1.37");
  p.CylinderL->setData("-0.87");
  p.AdditionR->setData("2.12");
  p.AdditionL->setData("");
  p.lAchtel->setData(false);
  for (bool side : {true, false}) r.product(side).cLensCode = "A1";
  for (ui::XG_DesignComboBox* list : {p.LensTypeR, p.LensTypeL})
    list->Fill({platform::Value(""), platform::Value("A1")}, {"", "Lens A1"}, platform::Value("A1"));
  for (ui::XG_DesignCheckBox* box : {p.lAddOn1R, p.lAddOn1L}) {
    box->enable();
    box->setData(true);
  }
  p.checkDioptrie();
  EXPECT_EQ(p.SphereR->getData(), "+1.25");
  EXPECT_EQ(p.CylinderR->getData(), "+1.25");
  EXPECT_EQ(p.SphereL->getData(), "+1.25");
  EXPECT_EQ(p.CylinderL->getData(), "-0.75");
  EXPECT_EQ(p.AdditionR->getData(), "2.00");
  EXPECT_EQ(p.AdditionL->getData(), "");
  EXPECT_EQ(r.info().cTypeRefr, "");
  EXPECT_EQ(r.info().oSideR->cTypeRefr, "");
  EXPECT_EQ(r.info().oSideL->cTypeRefr, "");
  // Both sphere fields are checked and their sides refreshed unconditionally:
  // no lens fits, so each side's product is reset with its options.
  for (ui::XG_DesignComboBox* list : {p.LensTypeR, p.LensTypeL}) {
    SCOPED_TRACE(list->objectName().toStdString());
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->itemText(0).toStdString(), "");
  }
  for (ui::XG_DesignCheckBox* box : {p.lAddOn1R, p.lAddOn1L}) {
    EXPECT_FALSE(box->isenabled());
    EXPECT_FALSE(box->getData());
  }
  EXPECT_EQ(platform::allTrim(r.product(true).cLensCode), "");
  EXPECT_EQ(platform::allTrim(r.product(false).cLensCode), "");
}

}  // namespace
}  // namespace orv::windows::order
