// What the entry pages share: the move into the shown page, the disabled
// background, the font by code page, the display templates, and the QOD
// page's groups and shared places.
#include <gtest/gtest.h>

#include "PageFixture.h"
#include "platform/runtime/Value.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "uisupport/UiHarness.h"
#include "windows/individual/layouts/_INDIVIDUALKIW.h"
#include "windows/individual/layouts/_INDIVIDUALQE2.h"
#include "windows/individual/layouts/_INDIVIDUALQE2WUB.h"
#include "windows/individual/layouts/_INDIVIDUALQEV.h"
#include "windows/individual/layouts/_INDIVIDUALQOD.h"
#include "windows/individual/layouts/_INDIVIDUALZUV.h"

namespace orv::windows::individual {
namespace {

TEST(EntryPageFrame, TheMoveIntoViewShiftsEveryControlOfTheContentArea) {
  PageEnv env;
  _INDIVIDUALQOD page(nullptr, {0, 0}, {520, 300});
  page.create();
  // Read before the move, because the check below compares the place inside the group before and
  // after it.
  const ui::Pos groupChild = ui::currentPos(page.CBALANCED);
  // The shift is the difference of the two heights, 616 - 300 = 316, and is taken off every y; x
  // stays. CPD goes from 490 to 174 this way.
  moveIntoView(page.oWin, 616, 300);
  EXPECT_EQ(ui::currentPos(page.CPD), (ui::Pos{32, 490 - 316}));
  EXPECT_EQ(placedPos(page, "PDR"), (ui::Pos{172, 490 - 316}));
  // 120 - 316 gives -196. The result is not held at zero, so a group low on the page ends up
  // beneath the lower edge of the shown area.
  EXPECT_EQ(ui::currentPos(page.GRPNEAR), (ui::Pos{166, 120 - 316}));
  EXPECT_EQ(ui::currentPos(page.CBALANCED), groupChild) << "a group's controls keep their place in it";
  EXPECT_EQ(ui::currentPos(page.CBBASECURVE).x, 0);

  _INDIVIDUALQEV qev(nullptr, {0, 0}, {520, 300});
  qev.create();
  moveIntoView(qev.oWin, 616, 300);
  EXPECT_EQ(ui::currentPos(qev.CPD), (ui::Pos{32, 164}));
  EXPECT_EQ(ui::currentPos(qev.CGRAD2), (ui::Pos{292, 60}));
}

TEST(EntryPageFrame, EveryControlTakesTheDisabledBackground) {
  struct Case {
    const char* shell;
    long colour;
  };
  // The first case has no COLOR section and gets the built-in grey; the second gives the three
  // colour parts separated by semicolons, and they replace it.
  for (const Case& c : {Case{"", ui::rgbColor(220, 220, 220)},
                        Case{"[COLOR]\nBACKGROUND=10;20;30\n", ui::rgbColor(10, 20, 30)}}) {
    SCOPED_TRACE(c.shell);
    // The settings have to exist before the page is made, so a fresh environment is set up for
    // each colour ahead of it.
    PageEnv env(c.shell);
    _INDIVIDUALQE2WUB page;
    page.create();
    // This runs over the controls made from the page's table, so a new row is covered without a
    // change here; the member name in the message tells which control failed.
    for (const auto& m : page.layout().controls())
      EXPECT_EQ(m.control->palette().color(QPalette::Disabled, QPalette::Window), ui::toQColor(c.colour))
          << m.row->member;
    // A field also keeps the colour as a number of its own, apart from the Qt palette, and the two
    // have to agree.
    EXPECT_EQ(page.HSAK->nColBG, c.colour);
  }
}

TEST(EntryPageFrame, TheCodePageDecidesTheContentAreaFont) {
  for (const int codePage : {0, 850}) {
    SCOPED_TRACE(codePage);
    PageEnv env;
    // The code page is shared state read when the page is built, so it is set after PageEnv and
    // before the page.
    pub().nPubCodePage = codePage;
    _INDIVIDUALZUV page;
    page.create();
    // Code page 0 takes the font by its compound name, 850 the shared Arial8. Both the content
    // area and a field in it must have the same one.
    const QFont expected =
        codePage > 0 ? ui::pubFont(ui::PubFont::Arial8) : ui::fontFromCompoundName("8.Arial");
    EXPECT_EQ(test::fontKey(page.oWin->font()), test::fontKey(expected));
    EXPECT_EQ(test::fontKey(page.FREETEXT1->font()), test::fontKey(expected));
  }
}

// Each field is left with the typed text; the shown text follows its template.
TEST(EntryPageFrame, TemplatesFormatTheNumberReadFromTheText) {
  PageEnv env;
  _INDIVIDUALQE2 qe2(nullptr, {0, 0}, {705, 512}, true);
  _INDIVIDUALQE2WUB wub(nullptr, {0, 0}, {705, 566}, true);
  _INDIVIDUALKIW kiw(nullptr, {0, 0}, {522, 605}, true);
  _INDIVIDUALQOD qod(nullptr, {0, 0}, {520, 600}, true);
  _INDIVIDUALZUV zuv(nullptr, {0, 0}, {520, 240}, true);
  struct Case {
    IndividualPage* page;
    const char* field;
    const char* typed;
    const char* shown;
  };
  // Decimals are rounded, not cut: 9,99 in PDR becomes 10.0. An empty text stays empty, while a
  // text without a number turns into 0.0. A leading number is enough, so 7x reads as 7.0. Fields
  // such as INITIAL and FREETEXT1 keep their comma because their text is not treated as a number.
  const Case cases[] = {
      {&qe2, "PDR", "31,5", "31.5"},       {&qe2, "HSAK", "64", "64.0"},   {&qe2, "INSETR", "2", "2.0"},
      {&qe2, "INSETR", "12", "12.0"},  // wider than its format: written whole
      {&qe2, "PANTO", "abc", "0.0"},   // no number reads as the runtime read it
      {&qe2, "FACEFORM", "7x", "7.0"},     {&qe2, "OBJECTDIST", "", ""},   {&qe2, "HSAK", "99999", "99999.0"},
      {&wub, "INSETL", "12", "12.0"},      {&wub, "HSAK", "13,2", "13.2"}, {&kiw, "HEADEYE", "0,5", "0.50"},
      {&kiw, "READDIST", "40", "40"},      {&kiw, "CAP", "-5", "-5.0"},    {&kiw, "INITIAL", "a,b", "a,b"},
      {&kiw, "INSETL", "1,2", "1.2"},      {&kiw, "PDR", "9,99", "10.0"},  {&qod, "OBJECTDIST", "100", "100"},
      {&qod, "OBJECTDIST", "40", "40"},    {&qod, "FRAMEFIT", "2", "2.0"}, {&qod, "INITIAL", "1,5", "1,5"},
      {&zuv, "FREETEXT1", "12,5", "12,5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page->objectName().toStdString()) + " " + c.field + " \"" + c.typed + "\"");
    // The cases share five pages, so create is called repeatedly on the same page.
    c.page->create();
    ASSERT_TRUE(test::showActive(c.page));
    auto* field = c.page->layout().get<ui::XG_DesignSLE>(c.field);
    ASSERT_NE(field, nullptr);
    test::focus(field);
    field->setData(c.typed);
    // The field has to lose the focus to be formatted. The ZUV page leaves through INITIAL, the
    // others through PDL, and no case types into the field it leaves through.
    test::focus(c.page->layout().get<ui::XG_DesignSLE>(c.page == &zuv ? "INITIAL" : "PDL"));
    EXPECT_EQ(field->getData(), c.shown);
  }
}

TEST(EntryPageFrame, EntryLengthsAsTheRowsGiveThem) {
  PageEnv env;
  _INDIVIDUALQE2WUB wub;
  _INDIVIDUALKIW kiw;
  _INDIVIDUALZUV zuv;
  _INDIVIDUALQOD qod;
  // None of the pages here has had create called: the entry lengths, templates and focus rules are
  // already set by the constructor.
  const std::pair<ui::XG_DesignSLE*, int> cases[] = {
      {wub.INSETR, 3},  {wub.PDR, 5},        {kiw.READDIST, 2}, {kiw.COEFF, 5}, {kiw.HSAL, 4},
      {zuv.INITIAL, 6}, {zuv.FREETEXT2, 50}, {qod.INITIAL, 3},  {qod.MID, 5},
  };
  for (const auto& [field, length] : cases)
    EXPECT_EQ(field->maxLength(), length) << field->objectName().toStdString();
  // Without a number template an entry such as 1,5 stays as typed instead of becoming 1.5.
  EXPECT_FALSE(qod.INITIAL->numberTemplate);
  EXPECT_FALSE(kiw.INITIAL->numberTemplate);
  EXPECT_EQ(kiw.PDR->focusPolicy(), Qt::ClickFocus) << "the KIW page sets no tab stop";
  EXPECT_EQ(wub.PDR->focusPolicy(), Qt::StrongFocus);
}

TEST(EntryPageFrame, TheQodGroupsChooseApartAndTheBaseCurveListWorksWithoutAPlace) {
  PageEnv env;
  _INDIVIDUALQOD page;
  page.create();
  EXPECT_EQ(page.RBFLAT->parentWidget(), page.GRPBASE);
  EXPECT_EQ(page.CBALANCED->parentWidget(), page.GRPNEAR);
  // The near button is set first on purpose: if both groups were one, either of the next two calls
  // would clear it. RBFLAT then has to clear RBSTANDARD, which shares its group.
  page.RBNEAR->setData(true);
  page.RBSTANDARD->setData(true);
  page.RBFLAT->setData(true);
  EXPECT_FALSE(page.RBSTANDARD->getData());
  EXPECT_TRUE(page.RBFLAT->getData());
  EXPECT_TRUE(page.RBNEAR->getData()) << "the near group keeps its choice";
  EXPECT_FALSE(page.RBBALANCED->getData());

  // The table gives this list no size. It still has to hold keys and texts, so that it works
  // before anything places it.
  EXPECT_EQ(ui::currentSize(page.CBBASECURVE), (ui::Size{0, 0}));
  using platform::Value;
  // Keys and texts differ here, so the checks tell them apart: key 6 selects the second entry,
  // which shows 6.00.
  page.CBBASECURVE->Fill({Value("4"), Value("6")}, {"4.00", "6.00"}, Value("6"));
  EXPECT_EQ(page.CBBASECURVE->getKey().text(), "6");
  EXPECT_EQ(page.CBBASECURVE->currentText(), "6.00");

  // Shared places: both controls are made, the later one over the earlier.
  EXPECT_EQ(placedPos(page, "FRAMEFIT"), (ui::Pos{205, 278}));
  EXPECT_EQ(ui::currentPos(page.CBPROGLENGTH).y + ui::currentSize(page.CBPROGLENGTH).h, 301);
  EXPECT_EQ(placedPos(page, "MID"), (ui::Pos{203, 209}));
}

}  // namespace
}  // namespace orv::windows::individual
