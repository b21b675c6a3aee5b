// The pages of the KWV family and their sisters: container boxes that carry
// their controls, tab order through the page, lists, and shared places.
#include <gtest/gtest.h>

#include <QApplication>
#include <tuple>

#include "PageFixture.h"
#include "platform/runtime/Value.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/WindowTools.h"
#include "uisupport/UiHarness.h"
#include "windows/individual/layouts/_INDIVIDUALJOW.h"
#include "windows/individual/layouts/_INDIVIDUALKWI.h"
#include "windows/individual/layouts/_INDIVIDUALKY2.h"
#include "windows/individual/layouts/_INDIVIDUALKYB.h"
#include "windows/individual/layouts/_INDIVIDUALSPORT.h"
#include "windows/individual/layouts/_INDIVIDUALXAJ.h"

namespace orv::windows::individual {
namespace {

using platform::Value;

// Where a control lies in the content area, whatever its parent.
QPoint inArea(const IndividualPage& page, const QWidget* w) { return w->mapTo(page.oWin, QPoint(0, 0)); }

// A y value counts upward from the lower edge of the parent. A control in a box is therefore
// placed relative to that box, and hiding, shifting or disabling the box carries its controls
// along while their own positions stay the same.
TEST(KwiPage, ContainersCarryTheirControls) {
  PageEnv env;
  _INDIVIDUALKWI page(nullptr, {0, 0}, {530, 520}, true);
  page.create();
  // In Qt a widget is visible only if its window is shown as well. Without this step the checks
  // for hidden controls below would pass on a page that is not on screen.
  ASSERT_TRUE(test::showActive(&page));
  const std::vector<QWidget*> preference = {page.CPRAEFERENZ, page.CNAH,   page.CMITTE, page.CFERN,
                                            page.CHBNEAR,     page.CHBMID, page.CHBFAR};
  const std::vector<QWidget*> laterality = {page.CLATERALITY, page.CRIGHTHAND, page.CLEFTHAND,
                                            page.CHBRIGHTHAND, page.CHBLEFTHAND};
  for (QWidget* w : preference) EXPECT_EQ(w->parentWidget(), page.PREFERENCEGRP);
  for (QWidget* w : laterality) EXPECT_EQ(w->parentWidget(), page.LATERALITYGRP);
  EXPECT_EQ(ui::currentPos(page.CHBNEAR), (ui::Pos{101, 56}));

  page.PREFERENCEGRP->hide();
  for (QWidget* w : preference) EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  EXPECT_TRUE(page.CHBRIGHTHAND->isVisible());

  std::vector<ui::Pos> before;
  std::vector<QPoint> onArea;
  // One pass fills both lists, so index i means the same control in laterality, before and onArea.
  // The values have to be read before the shift.
  for (QWidget* w : laterality) before.push_back(ui::currentPos(w)), onArea.push_back(inArea(page, w));
  // SHIFTFIELD adds to a y that grows upward, while Qt's y grows downward: the box goes from 112
  // to 76, and the same step reads as +36 in inArea.
  ui::SHIFTFIELD(page.LATERALITYGRP, {0, -36});
  EXPECT_EQ(ui::currentPos(page.LATERALITYGRP), (ui::Pos{195, 76}));
  for (size_t i = 0; i < laterality.size(); ++i) {
    EXPECT_EQ(ui::currentPos(laterality[i]), before[i]) << "relative to its box";
    EXPECT_EQ(inArea(page, laterality[i]), onArea[i] + QPoint(0, 36)) << "36 pixels lower on the page";
  }
  // Only the box is disabled here; Qt passes the state on to its children, which is what the check
  // on CHBLEFTHAND relies on.
  page.LATERALITYGRP->setEnabled(false);
  EXPECT_FALSE(page.CHBLEFTHAND->isEnabled());
}

// Pressing Tab from the first field visits the fields and boxes in table order.
std::vector<std::string> tabbed(IndividualPage& page, QWidget* first, size_t steps) {
  std::vector<std::string> out;
  test::focus(first);
  // The name is noted before Tab is sent, so the first entry is the starting field itself. When
  // nothing has the focus, the entry stays empty and the key goes to the page, so a lost focus
  // shows up as a gap in the compared list.
  for (size_t i = 0; i < steps; ++i) {
    QWidget* now = QApplication::focusWidget();
    out.push_back(now ? now->objectName().toStdString() : "");
    test::key(now ? now : &page, Qt::Key_Tab);
    test::processEvents();
  }
  return out;
}

TEST(KyPages, TabRunsThroughThePageInTableOrder) {
  PageEnv env;
  _INDIVIDUALKY2 ky2(nullptr, {0, 0}, {520, 600}, true);
  ky2.create();
  ASSERT_TRUE(test::showActive(&ky2));
  // Nine steps for eight stops: the second PDR proves that Tab wraps round after HEIGHTNULLL. HSAK
  // and HEIGHTNULLR come before PDL here, while the KYB page goes from PDR straight to PDL.
  EXPECT_EQ(tabbed(ky2, ky2.PDR, 9), (std::vector<std::string>{"PDR", "HSAK", "HEIGHTNULLR", "PDL", "CHBNEAR",
                                                               "CHBNO", "CHBFAR", "HEIGHTNULLL", "PDR"}));
  _INDIVIDUALKYB kyb(nullptr, {0, 0}, {520, 600}, true);
  kyb.create();
  // The KY2 page is still open, so KYB has to become the active window before its fields can take
  // the focus.
  ASSERT_TRUE(test::showActive(&kyb));
  EXPECT_EQ(tabbed(kyb, kyb.PDR, 8),
            (std::vector<std::string>{"PDR", "PDL", "HSAK", "HEAD", "CHBNEAR", "CHBMID", "CHBFAR", "PDR"}));
  EXPECT_EQ(kyb.CPRAEFERENZ->alignment(), Qt::AlignLeft | Qt::AlignTop) << "no alignment set";
  EXPECT_EQ(kyb.CNAH->alignment(), Qt::AlignRight | Qt::AlignVCenter);
}

TEST(JowPage, TheDesignListOpensOverTheRowsBelowAndFillsByKey) {
  PageEnv env;
  _INDIVIDUALJOW page;
  page.create();
  // The sum of y and height is the upper edge. The closed field sits there, with room for the
  // opened list beneath it, so this edge and not y tells where the field is seen.
  EXPECT_EQ(ui::currentPos(page.DESIGN).y + ui::currentSize(page.DESIGN).h, 484) << "closed field at the top";
  EXPECT_EQ(ui::currentPos(page.PROGLENGTH).y + ui::currentSize(page.PROGLENGTH).h, 448);
  // Fill takes the keys, their texts in the same order, and the key to select. B is the second
  // key, so the second text is shown while getKey still answers B.
  page.DESIGN->Fill({Value("A"), Value("B")}, {"Allround", "Business"}, Value("B"));
  EXPECT_EQ(page.DESIGN->getKey().text(), "B");
  EXPECT_EQ(page.DESIGN->currentText(), "Business");
  EXPECT_FALSE(page.DESIGN->isEditable());
  EXPECT_EQ(page.INITIAL->maxLength(), 4);
  EXPECT_FALSE(page.INITIAL->numberTemplate);
}

TEST(SportPage, BaseCurveFieldAndListShareOnePlaceAndEachWorksAlone) {
  PageEnv env;
  _INDIVIDUALSPORT page(nullptr, {0, 0}, {520, 600}, true);
  page.create();
  ASSERT_TRUE(test::showActive(&page));
  EXPECT_EQ(placedPos(page, "BASECUR"), (ui::Pos{204, 412}));
  EXPECT_EQ(ui::currentPos(page.CBBASECURVE).x, 204);
  EXPECT_EQ(ui::currentPos(page.CBBASECURVE).y + ui::currentSize(page.CBBASECURVE).h, 435);

  page.CBBASECURVE->hide();
  test::focus(page.BASECUR);
  page.BASECUR->setData("6");
  // The template is applied when the field loses the focus, so PANTO has to take it before getData
  // can answer 6.00 for the typed 6.
  test::focus(page.PANTO);
  EXPECT_EQ(page.BASECUR->getData(), "6.00");

  page.CBBASECURVE->show();
  ui::place(page.BASECUR->oStatic, {204, 412}, {44, 22});
  page.BASECUR->oStatic->hide();
  page.CBBASECURVE->Fill({Value("4"), Value("6"), Value("8")}, {"4", "6", "8"}, Value("4"));
  test::focus(page.CBBASECURVE);
  // One Down key moves on by one entry: from the selected 4, the first of 4, 6 and 8, to 6.
  test::key(page.CBBASECURVE, Qt::Key_Down);
  EXPECT_EQ(page.CBBASECURVE->getKey().text(), "6");
}

TEST(KwvFamilyTemplates, NumbersAsThePagesWriteThem) {
  PageEnv env;
  _INDIVIDUALKWI kwi(nullptr, {0, 0}, {530, 520}, true);
  _INDIVIDUALKYB kyb(nullptr, {0, 0}, {520, 600}, true);
  _INDIVIDUALXAJ xaj(nullptr, {0, 0}, {520, 600}, true);
  // A typed comma is read as the decimal sign and written as a point. The number of decimals
  // belongs to the field: READDIST turns 40 into 40.0, HEAD leaves 5 as it is and also has room
  // for a sign or a third digit.
  const std::tuple<IndividualPage*, const char*, const char*, const char*> cases[] = {
      {&kwi, "READDIST", "40", "40.0"}, {&kwi, "HEAD", "5", "5"},       {&kwi, "HEAD", "-12", "-12"},
      {&kwi, "HEAD", "100", "100"},     {&kwi, "ROTR", "12,5", "12.5"}, {&kwi, "HEIGHTNULLL", "12,5", "12.5"},
      {&kyb, "HEAD", "-12", "-12"},     {&kyb, "HSAK", "12,5", "12.5"}, {&xaj, "PDL", "31,5", "31.5"},
  };
  for (const auto& [page, name, typed, shown] : cases) {
    SCOPED_TRACE(page->objectName().toStdString() + " " + name + " \"" + typed + "\"");
    // Several cases share a page, six of them KWI, so create runs again on a page already built
    // and has to leave its fields usable.
    page->create();
    ASSERT_TRUE(test::showActive(page));
    auto* field = page->layout().get<ui::XG_DesignSLE>(name);
    // A failed ASSERT ends the whole test and the remaining cases do not run, whereas a wrong text
    // below is an EXPECT and lets the loop go on.
    ASSERT_NE(field, nullptr);
    test::focus(field);
    field->setData(typed);
    // PDR is there to take the focus away. A case that typed into PDR itself would not leave its
    // field, and its template would not be applied before the comparison.
    test::focus(page->layout().get<ui::XG_DesignSLE>("PDR"));
    EXPECT_EQ(field->getData(), shown);
  }
}

}  // namespace
}  // namespace orv::windows::individual
