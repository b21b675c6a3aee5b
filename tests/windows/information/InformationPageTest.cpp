// The information pages of the order view from their tables: defaults and
// placement, counts and order, captions, value fields, colours and fonts,
// and what single pages hold (price rows, box fields, the remark field).
#include <gtest/gtest.h>

#include <QApplication>

#include "InfoPageFixture.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/Text.h"
#include "ui/WindowTools.h"
#include "uisupport/LayoutTexts.h"
#include "uisupport/UiHarness.h"
#include "windows/information/layouts/_INFOCONSUMER.h"
#include "windows/information/layouts/_INFOFORM.h"
#include "windows/information/layouts/_INFOINDJOW.h"
#include "windows/information/layouts/_INFOINDKIW.h"
#include "windows/information/layouts/_INFOINDKWI.h"
#include "windows/information/layouts/_INFOINDKY2.h"
#include "windows/information/layouts/_INFOINDKYB.h"
#include "windows/information/layouts/_INFOINDQE2.h"
#include "windows/information/layouts/_INFOINDQEV.h"
#include "windows/information/layouts/_INFOINDQOD.h"
#include "windows/information/layouts/_INFOINDSPORT.h"
#include "windows/information/layouts/_INFOINDWUF.h"
#include "windows/information/layouts/_INFOINDXAJ.h"
#include "windows/information/layouts/_INFOINDXIQ.h"
#include "windows/information/layouts/_INFOINDZIT.h"
#include "windows/information/layouts/_INFOINDZUW.h"
#include "windows/information/layouts/_INFOMAIN.h"
#include "windows/information/layouts/_INFOPRICE.h"
#include "windows/information/layouts/_InfoIndiv.h"

namespace orv::windows::information {
namespace {

// Expected values for the page tests, one row per page: the family counts, default position and
// size, first and last member of its table, and the size it takes inside a page area. A new page
// needs a row here to be covered by the loops below. A table with one row names the same member
// twice, as _InfoIndiv does with AddRemark. The static is built on first use, so the returned
// reference stays valid.
const std::vector<InfoPageCase>& pages() {
  // clang-format off
  static const std::vector<InfoPageCase> all = {
      {ORV_INFO_PAGE(_INFOMAIN, ORV_INFOMAIN_CONTROLS), {53, 0, 1}, {-85, 424}, {791, 214}, "CSPH", "SECONDPAIR", {750, 196}},
      {ORV_INFO_PAGE(_InfoIndiv, ORV_INFOINDIV_CONTROLS), {0, 0, 0, 1}, {278, 348}, {782, 227}, "AddRemark", "AddRemark", {750, 192}},
      {ORV_INFO_PAGE(_INFOPRICE, ORV_INFOPRICE_CONTROLS), {84, 1}, {415, 222}, {765, 430}, "PROD1R", "PRODFRAME", {750, 192}},
      {ORV_INFO_PAGE(_INFOFORM, ORV_INFOFORM_CONTROLS), {47}, {556, 366}, {791, 245}, "SHAPER", "ADDFORM", {750, 192}},
      {ORV_INFO_PAGE(_INFOCONSUMER, ORV_INFOCONSUMER_CONTROLS), {18}, {456, 405}, {653, 211}, "LANGUAGE", "COMMERCIAL", {750, 192}},
      {ORV_INFO_PAGE(_INFOINDKIW, ORV_INFOINDKIW_CONTROLS), {45}, {508, 321}, {653, 239}, "INITIAL", "DOMEYE", {650, 192}},
      {ORV_INFO_PAGE(_INFOINDZUW, ORV_INFOINDZUW_CONTROLS), {64}, {575, 482}, {1100, 237}, "INITIAL", "FINEEDGE", {650, 192}},
      {ORV_INFO_PAGE(_INFOINDXIQ, ORV_INFOINDXIQ_CONTROLS), {18}, {370, 211}, {344, 213}, "PROGLENGTH", "CMM1", {350, 192}},
      {ORV_INFO_PAGE(_INFOINDKWI, ORV_INFOINDKWI_CONTROLS), {36}, {501, 264}, {711, 265}, "HEAD", "LATERALITY", {650, 192}},
      {ORV_INFO_PAGE(_INFOINDKYB, ORV_INFOINDKYB_CONTROLS), {14}, {370, 211}, {344, 213}, "HEAD", "CMM", {350, 192}},
      {ORV_INFO_PAGE(_INFOINDKY2, ORV_INFOINDKY2_CONTROLS), {15}, {370, 211}, {344, 213}, "HEIGHTNULLR", "HEIGHTNULLL", {350, 192}},
      {ORV_INFO_PAGE(_INFOINDQEV, ORV_INFOINDQEV_CONTROLS), {15}, {370, 211}, {344, 213}, "PANTO", "CMM", {350, 192}},
      {ORV_INFO_PAGE(_INFOINDQE2, ORV_INFOINDQE2_CONTROLS), {25}, {101, 355}, {786, 213}, "PANTO", "HAND", {650, 192}},
      {ORV_INFO_PAGE(_INFOINDQOD, ORV_INFOINDQOD_CONTROLS), {33}, {357, 366}, {619, 232}, "PANTO", "CMM4", {650, 192}},
      {ORV_INFO_PAGE(_INFOINDWUF, ORV_INFOINDWUF_CONTROLS), {14}, {370, 211}, {344, 213}, "PANTO", "CMM", {350, 192}},
      {ORV_INFO_PAGE(_INFOINDZIT, ORV_INFOINDZIT_CONTROLS), {25}, {508, 321}, {775, 237}, "PANTO", "LIFESTYLE", {350, 192}},
      {ORV_INFO_PAGE(_INFOINDJOW, ORV_INFOINDJOW_CONTROLS), {11}, {370, 211}, {344, 213}, "PROGLENGTH", "CMM", {350, 192}},
      {ORV_INFO_PAGE(_INFOINDXAJ, ORV_INFOINDXAJ_CONTROLS), {14}, {370, 211}, {344, 213}, "PROGLENGTH", "CMM", {350, 192}},
      {ORV_INFO_PAGE(_INFOINDSPORT, ORV_INFOINDSPORT_CONTROLS), {14}, {648, 373}, {344, 213}, "BASECURVE", "PANTO", {350, 192}},
  };
  // clang-format on
  return all;
}

// Checks the tables alone, without building a page. The check functions return their complaints as
// strings, so comparing with an empty list makes a failure print the complaints themselves.
TEST(InformationPages, EachTableIsSoundWithItsFamilyCounts) {
  std::vector<ui::LayoutTable> tables;
  for (const InfoPageCase& p : pages()) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(ui::checkLayoutTable(p.table, p.counts.families()), std::vector<std::string>{});
    EXPECT_EQ(p.table.front().member, p.first);
    EXPECT_EQ(p.table.back().member, p.last);
    // Collected so that the texts of all tables are looked up in one call after the loop.
    tables.push_back(p.table);
  }
  EXPECT_EQ(test::missingTexts(tables), std::vector<std::string>{});
}

TEST(InformationPages, WithoutArgumentsHiddenAtTheDefaultsAndInAPageAreaPlacedThere) {
  InfoEnv env;
  for (const InfoPageCase& p : pages()) {
    SCOPED_TRACE(p.name);
    // No parent and an empty position and size: the page must be a window of its own and fall back
    // to its default rectangle, which for _INFOMAIN starts at x -85.
    std::unique_ptr<InformationPage> alone = p.make(nullptr, {}, {});
    EXPECT_EQ(alone->objectName().toStdString(), p.name);
    EXPECT_TRUE(alone->isWindow());
    EXPECT_EQ(ui::currentPos(alone.get()), p.pos);
    EXPECT_EQ(ui::currentSize(alone.get()), p.size);
    // Creating a page must not show it; that stays a separate step for the caller.
    alone->create();
    EXPECT_FALSE(alone->isVisible());

    // The area must be declared before the page. Locals are destroyed in reverse order, so the
    // page goes first and leaves its parent; the other way round the area would delete its child
    // and the unique_ptr would delete it again.
    QWidget area;
    area.resize(760, 200);
    std::unique_ptr<InformationPage> page = p.make(&area, {0, 0}, p.placed);
    page->create();
    EXPECT_FALSE(page->isWindow());
    EXPECT_EQ(page->parentWidget(), &area);
    EXPECT_EQ(ui::currentPos(page.get()), (ui::Pos{0, 0}));
    EXPECT_EQ(ui::currentSize(page.get()), p.placed);

    // One member per row, bound in table order; value fields start empty.
    const std::vector<QWidget*> members = p.members(*page);
    const auto& made = page->layout().controls();
    // Both sizes are asserted, not just expected, because the loop below uses one index for the
    // members, the made controls and the table rows.
    ASSERT_EQ(members.size(), p.table.size());
    ASSERT_EQ(made.size(), p.table.size());
    for (size_t i = 0; i < made.size(); ++i) {
      EXPECT_EQ(members[i], made[i].control) << p.table[i].member;
      // A static row with no caption in its table is a value field, and a fresh page must not show
      // anything in it.
      if (p.table[i].family == ui::Family::Static && p.table[i].caption.empty()) {
        EXPECT_EQ(ui::caption(made[i].control), "") << p.table[i].member;
      }
    }
    // Qt lists direct children in the order they were added, so neighbours in this list show the
    // order of creation. The loop starts at 1 and compares each child with the one before it.
    const QList<QWidget*> children = page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (int i = 1; i < children.size(); ++i) {
      const auto* a = page->layout().find(children[i - 1]->objectName().toStdString());
      const auto* b = page->layout().find(children[i]->objectName().toStdString());
      // Children that belong to no table row are skipped, along with the pairs they are part of.
      if (a && b) {
        EXPECT_LT(a->row, b->row) << "created in table order";
      }
    }
  }
}

TEST(InformationPages, CaptionsOfEachForm) {
  InfoEnv env;
  // Reads the language object at each call, so it may be used only while oLang is set. The table
  // below stores finished strings and does not call it again.
  const auto t = [](int n) { return pub().oLang->getText(n); };
  // None of these pages gets a create() call: labels, captions and alignment must be there once
  // the constructor has run.
  _INFOMAIN main;
  _INFOPRICE price;
  _INFOFORM form;
  _INFOCONSUMER consumer;
  // Three kinds of caption: a language text alone, a language text with a fixed ending such as
  // text 53 plus " 1", and a fixed word that does not depend on the language object.
  const std::pair<QLabel*, std::string> cases[] = {
      {main.CSPH, t(54)},           {main.CPRS1, t(53) + " 1"},          {main.CBAS2, t(52) + " 2"},
      {form.CDECX, t(40) + "X"},    {form.CKANTENBRUCH, t(44) + " v/h"}, {form.CSONDERFORM, "Sonderform"},
      {price.LEVEL21, "Level 2"},   {price.PRODUKTLINKS, t(10033)},      {consumer.CWERBUNG, "Werbung"},
      {consumer.CSPRACHE, t(7248)},
  };
  for (const auto& [label, shown] : cases)
    EXPECT_EQ(ui::caption(label), shown) << label->objectName().toStdString();
  EXPECT_EQ(ui::caption(main.EDITREMINT), t(11232));
  EXPECT_EQ(main.CSPH->alignment(), Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_EQ(form.BOXR->alignment(), Qt::AlignCenter);
  EXPECT_EQ(consumer.NAME->alignment(), Qt::AlignLeft | Qt::AlignVCenter);

  // Comes last because t() needs the object. Without it a page built afterwards shows "L_" and the
  // text number, and a fixed ending is kept: text 53 gives "L_53 1".
  pub().oLang.reset();
  _INFOMAIN bare;
  EXPECT_EQ(ui::caption(bare.CSPH), "L_54");
  EXPECT_EQ(ui::caption(bare.CPRS1), "L_53 1");
}

TEST(InformationPages, FieldsTakeTheDisabledBackgroundAndTheCodePageTheFont) {
  struct Case {
    const char* shell;
    long colour;
    int codePage;
  };
  // The first case has no colour entry and code page 0, so the grey 220;220;220 and the font named
  // "8.Arial" are expected. The second sets both, and the page must take 10;20;30 and the shared
  // Arial8 font.
  for (const Case& c : {Case{"", ui::rgbColor(220, 220, 220), 0},
                        Case{"[COLOR]\nBACKGROUND=10;20;30\n", ui::rgbColor(10, 20, 30), 850}}) {
    SCOPED_TRACE(c.shell);
    InfoEnv env(c.shell);
    // Set before the page is built, so that the page finds the code page when it chooses its font.
    pub().nPubCodePage = c.codePage;
    _INFOFORM page;
    page.create();
    // Looks at the disabled colour group, and on every control of the form; the row's member name
    // tells which one failed.
    for (const auto& m : page.layout().controls())
      EXPECT_EQ(m.control->palette().color(QPalette::Disabled, QPalette::Window), ui::toQColor(c.colour))
          << m.row->member;
    const QFont expected =
        c.codePage > 0 ? ui::pubFont(ui::PubFont::Arial8) : ui::fontFromCompoundName("8.Arial");
    EXPECT_EQ(test::fontKey(page.font()), test::fontKey(expected));
    EXPECT_EQ(test::fontKey(page.PDR->font()), test::fontKey(expected));
  }
}

TEST(InformationPages, PriceRowsByNameAndThePriceSwitchBelowTheEdge) {
  InfoEnv env;
  QWidget area;
  area.resize(750, 192);
  _INFOPRICE page(&area, {0, 0}, {750, 192});
  page.create();
  // Lookup goes by the mixed-case control name, while the members are in capitals. Product rows
  // end at 12 and there is no price row 0, so those names must give null.
  EXPECT_EQ(ui::findControl(&page, "Price7L2"), page.PRICE7L2);
  EXPECT_EQ(ui::findControl(&page, "Prod12R"), page.PROD12R);
  EXPECT_EQ(ui::findControl(&page, "Prod13R"), nullptr);
  EXPECT_EQ(page.layout().control("Price0R1"), nullptr);
  // Positions count y upwards from the bottom, so later rows have smaller values. Row 7 at 180 and
  // row 12 at 80 fit a step of 20: five rows down is 100 less.
  EXPECT_EQ(ui::currentPos(page.PRICE7L2), (ui::Pos{696, 180}));
  EXPECT_EQ(ui::currentPos(page.PROD12R), (ui::Pos{12, 80}));
  // The switch's rectangle reaches from y -8 to 72; its closed field is at the top.
  EXPECT_EQ(ui::currentPos(page.CBPRICESWITCH).y + ui::currentSize(page.CBPRICESWITCH).h, 72);
  EXPECT_EQ(ui::currentPos(page.CBPRICESWITCH).x, 556);
  EXPECT_FALSE(page.CBPRICESWITCH->isEditable());
}

TEST(InformationPages, BoxFieldsMoveWithTheirShapeAreas) {
  InfoEnv env;
  _INFOFORM page;
  page.create();
  EXPECT_EQ(page.BOXR->parentWidget(), page.SHAPER);
  EXPECT_EQ(page.BOXL->parentWidget(), page.SHAPEL);
  EXPECT_EQ(ui::currentPos(page.BOXR), (ui::Pos{32, 0}));
  // Taken before the shift, in page coordinates, since the box's position within its parent does
  // not change.
  const QPoint before = page.BOXL->mapTo(&page, QPoint(0, 0));
  ui::SHIFTFIELD(page.SHAPEL, {20, 10});
  EXPECT_EQ(ui::currentPos(page.BOXL), (ui::Pos{32, 0}));
  // The shift of 10 is upwards in layout coordinates, but Qt counts y downwards, so the box moves
  // by +20 and -10 on the page.
  EXPECT_EQ(page.BOXL->mapTo(&page, QPoint(0, 0)), before + QPoint(20, -10));
}

// The shape picture and the second-pair note end short of the page's
// right edge, square and below the remark button's column.
TEST(InformationPages, TheShapePictureAndTheSecondPairLieInsideThePage) {
  InfoEnv env;
  QWidget area;
  area.resize(750, 196);
  _INFOMAIN page(&area, {0, 0}, {750, 196});
  page.create();
  // With x 628 and width 120 the picture ends at 748, inside the page width of 750; with y 52 and
  // height 120 it ends at 172 of 196.
  EXPECT_EQ(ui::currentPos(page.FORM), (ui::Pos{628, 52}));
  EXPECT_EQ(ui::currentSize(page.FORM), (ui::Size{120, 120}));
  for (QWidget* w : {static_cast<QWidget*>(page.FORM), static_cast<QWidget*>(page.SECONDPAIR)}) {
    // QRect::right() is the last column inside the rectangle, x + width - 1, so the limit is the
    // page width less one.
    EXPECT_LE(w->geometry().right(), page.width() - 1) << w->objectName().toStdString();
    EXPECT_FALSE(w->geometry().intersects(page.EDITREMINT->geometry())) << w->objectName().toStdString();
  }
  EXPECT_FALSE(page.FORM->geometry().intersects(page.SECONDPAIR->geometry()));
}

TEST(InformationPages, TheContainerHoldsOnlyItsRemarkField) {
  // Colour and code page are set to values that _INFOFORM takes up, so the last two checks show
  // that this page ignores them.
  InfoEnv env("[COLOR]\nBACKGROUND=10;20;30\n");
  pub().nPubCodePage = 850;
  _InfoIndiv page;
  EXPECT_EQ(page.windowTitle(), "InfoIndiv");
  EXPECT_TRUE(page.editControls.empty());
  page.create();
  // Asserted because the checks below follow the pointer.
  ASSERT_NE(page.AddRemark, nullptr);
  // Place and size are read from the field's oStatic, not from the field itself.
  EXPECT_EQ(ui::currentPos(page.AddRemark->oStatic), (ui::Pos{372, 4}));
  EXPECT_EQ(ui::currentSize(page.AddRemark->oStatic), (ui::Size{364, 160}));
  // The remark is for typing: it keeps the application's normal input colour and takes the focus
  // by Tab as well as by click.
  EXPECT_EQ(page.AddRemark->palette().color(QPalette::Base),
            QApplication::palette().color(QPalette::Active, QPalette::Base));
  EXPECT_EQ(page.AddRemark->focusPolicy(), Qt::StrongFocus);
  EXPECT_NE(page.AddRemark->palette().color(QPalette::Disabled, QPalette::Window),
            ui::toQColor(ui::rgbColor(10, 20, 30)))
      << "no background read";
  // Code page 850 is set, yet the expected font is the one the form page uses for code page 0.
  EXPECT_EQ(test::fontKey(page.font()), test::fontKey(ui::fontFromCompoundName("8.Arial")))
      << "no font object";
}

}  // namespace
}  // namespace orv::windows::information
