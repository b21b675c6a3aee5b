// The pages with rows the window rearranges: the ZUW rows by key and their
// lists, the moves of WUF and YUZ, the literals of XIQ and ZIT.
#include <gtest/gtest.h>

#include <QLabel>
#include <set>
#include <tuple>

#include "PageFixture.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "uisupport/UiHarness.h"
#include "windows/individual/layouts/_INDIVIDUALWUF.h"
#include "windows/individual/layouts/_INDIVIDUALXIQ.h"
#include "windows/individual/layouts/_INDIVIDUALYUZ.h"
#include "windows/individual/layouts/_INDIVIDUALZIT.h"
#include "windows/individual/layouts/_INDIVIDUALZUW.h"

namespace orv::windows::individual {
namespace {

// With y counted upward from the lower edge, y plus height is the upper edge: a list 100 high at y
// 677 ends at 777. Lists of different heights can be compared by it.
int topEdge(const QWidget* w) { return ui::currentPos(w).y + ui::currentSize(w).h; }

// The names come in the order in which the layout answers the row, and the callers compare that
// order too. An unknown key gives an empty list, not an error.
std::vector<std::string> rowMembers(const IndividualPage& page, std::string_view key) {
  std::vector<std::string> out;
  for (const ui::BuiltLayout::Made* m : page.layout().row(key)) out.emplace_back(m->row->member);
  return out;
}

TEST(ZuwPage, ListsEndLevelWithTheTopOfTheirRow) {
  PageEnv env;
  _INDIVIDUALZUW page;
  page.create();
  // Lists of one row must share an edge, as CBINSETR and CBINSETL do at 777, whatever their
  // heights are.
  const std::pair<ui::XG_DesignComboBox*, int> cases[] = {
      {page.CBINSETR, 777},    {page.CBINSETL, 777}, {page.CBOBJECTDIST, 677}, {page.CBFINEEDGE, 677},
      {page.CBPROGLEN, 627},   {page.CBDOMEYE, 427}, {page.CBDESIGNCODE, 352}, {page.CBCORRCODE, 327},
      {page.CBLENTICODE, 302}, {page.CBADD2, 152},   {page.CBLTLVL, 102},
  };
  for (const auto& [list, top] : cases) EXPECT_EQ(topEdge(list), top) << list->objectName().toStdString();
}

TEST(ZuwPage, EachParameterRowIsFoundByItsKey) {
  PageEnv env;
  // The rows can be looked up without create, since the constructor has already made the controls.
  _INDIVIDUALZUW page;
  struct Case {
    const char* key;
    std::vector<std::string> members;
  };
  // A key need not occur in the names it finds: FRAMBLEND also brings LLTFRAME, LTWIDTH and CMM11.
  // Labels, units, fields and lists all belong to the row, so whoever moves or hides a row by key
  // gets them together.
  const Case cases[] = {
      {"INSET", {"CINSET", "CMM21", "INSETR", "INSETL", "CDEFINSET", "CBINSETR", "CBINSETL"}},
      {"PD", {"CPD", "CMM1", "PDR", "PDL"}},
      {"FRAMBLEND", {"CFRAMEBLEND", "LLTFRAME", "LTWIDTH", "CMM11"}},
      {"PHORIA", {"CPHORIA", "CDPT2", "PHORIAR", "PHORIAL"}},
      {"vmap", {"CVMAP", "VMAP"}},
      {"VARIO", {"CVARIO", "VARIOD", "VARIOI", "VARION"}},
      {"NOSUCHROW", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(rowMembers(page, c.key), c.members) << c.key;

  // The 42 rows cover every control but the title, the headings and the note.
  std::set<std::string> keyed;
  // Controls with an empty key are gathered here. A new control that is given no key lands in this
  // set and fails the comparison, so it cannot drop out of its row unnoticed.
  for (const auto& m : page.layout().controls())
    if (m.row->rowKey.empty()) keyed.insert(std::string(m.row->member));
  EXPECT_EQ(keyed, (std::set<std::string>{"CINDIVIDUAL", "CRECHTS", "CLINKS", "CDEFAULT", "CDEFPHORIA",
                                          "CREQFIELD"}));
  // Many table rows repeat a key, and the set counts each one once. It holds views, so the key
  // text has to outlive the loop.
  std::set<std::string_view> keys;
  for (const ui::ControlRow& r : _INDIVIDUALZUW::controlTable())
    if (!r.rowKey.empty()) keys.insert(r.rowKey);
  EXPECT_EQ(keys.size(), 42u);
}

TEST(ZuwPage, FieldsTemplatesAndLengths) {
  PageEnv env;
  _INDIVIDUALZUW page(nullptr, {0, 0}, {600, 900}, true);
  page.create();
  // These five take free text, which is why CLAGE keeps 4x below instead of showing a number.
  for (ui::XG_DesignSLE* f : {page.INITIAL, page.CLAGE, page.BLEND, page.NVB, page.VMAP})
    EXPECT_FALSE(f->numberTemplate) << f->objectName().toStdString();
  EXPECT_EQ(page.INITIAL->maxLength(), 6);
  EXPECT_EQ(page.PHORIAR->maxLength(), 6);
  // The expected length is taken from a field made just for this comparison, so the test follows
  // the control's default if that changes. The temporary field is gone again at the end of the
  // statement.
  EXPECT_EQ(page.VMAP->maxLength(), ui::XG_DesignSLE(&page, {0, 0}, {10, 10}).maxLength())
      << "its own default";

  ASSERT_TRUE(test::showActive(&page));
  // The decimals differ by field: LTDIA shows none and turns -12,4 into -12, PHORIAL shows two,
  // CAP one. A half is rounded away from zero, so -3,25 becomes -3.3.
  const std::tuple<ui::XG_DesignSLE*, const char*, const char*> cases[] = {
      {page.LTWIDTH, "150", "150"},  // six characters in a template two wide
      {page.LTDIA, "-12,4", "-12"}, {page.PHORIAL, "1,5", "1.50"}, {page.FWD, "12", "12.0"},
      {page.CAP, "-3,25", "-3.3"},  {page.BF_UP, "4", "4.00"},     {page.VARIOI, "7", "7"},
      {page.CLAGE, "4x", "4x"},
  };
  for (const auto& [field, typed, shown] : cases) {
    test::focus(field);
    field->setData(typed);
    // PDR takes the focus so that the template is applied. It must not become a case itself, as
    // the focus would then stay where it is.
    test::focus(page.PDR);
    EXPECT_EQ(field->getData(), shown) << field->objectName().toStdString();
  }
}

TEST(XiqPage, TheNoBreakSpaceArrivesAndTheRadioButtonsStayHidden) {
  PageEnv env;
  _INDIVIDUALXIQ page(nullptr, {0, 0}, {520, 320}, true);
  page.create();
  EXPECT_EQ(page.CADDITIONMEAS->text(), QString::fromUtf8("Additionsme\u00a0verfahren"));
  EXPECT_EQ(page.CKANALLAENGE->text(), QString::fromUtf8("Kanallänge"));
  // Both buttons hang directly in the content area, not in a group box, so no hidden box explains
  // why they are not seen.
  for (ui::XG_DesignRadioButton* rb : {page.RBINSET, page.RBREADDIST}) {
    EXPECT_FALSE(rb->isVisible());
    EXPECT_FALSE(rb->getData());
    EXPECT_EQ(rb->parentWidget(), page.oWin);
  }
  // A visible field proves that the page is shown, so the radio buttons above are hidden by their
  // own state and not by the page's.
  EXPECT_TRUE(page.PDR->isVisible());
}

TEST(ZitPage, ItsLiteralsReadRightUnderEveryCodePage) {
  for (const auto& [oem, ansi] : {std::pair{850, 1252}, std::pair{437, 1252}, std::pair{852, 1250}}) {
    SCOPED_TRACE(oem);
    PageEnv env;
    // The code pages must be active before the page is made, because the constructor already
    // converts the label texts; create is not needed for these checks.
    platform::setActiveCodePages(oem, ansi);
    _INDIVIDUALZIT page;
    EXPECT_EQ(page.CHOEHE->text(), QString::fromUtf8("Höhe"));
    EXPECT_EQ(page.CINDIVIDUAL->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(ui::currentSize(page.CINDIVIDUAL), (ui::Size{0, 0}));
  }
}

TEST(ZitPage, ClickingALifestyleLabelLeavesItsBox) {
  PageEnv env;
  _INDIVIDUALZIT page(nullptr, {0, 0}, {620, 400}, true);
  page.create();
  ASSERT_TRUE(test::showActive(&page));
  // The label comes first, while the box is still unset, so a label that passed its click on would
  // show at once.
  test::click(page.CDRIVE);
  test::processEvents();
  EXPECT_FALSE(page.CHBDRIVE->getData());
  test::click(page.CHBDRIVE->oStat);  // the box's picture takes the click
  test::processEvents();
  EXPECT_TRUE(page.CHBDRIVE->getData());
  EXPECT_FALSE(page.CHBSPONTAN->getData()) << "the page couples no boxes";
}

TEST(EntryPageMoves, WufAndYuzRowsLandWhereTheWindowShowsThem) {
  PageEnv env;
  _INDIVIDUALWUF wuf(nullptr, {0, 0}, {520, 300});
  wuf.create();
  // The move takes off 616 - 300 = 316, so CLESEDISTANZ comes from 480 and CINDIVIDUAL from 560.
  // The four rows checked first stay 36 apart.
  moveIntoView(wuf.oWin, 616, 300);
  EXPECT_EQ(ui::currentPos(wuf.CLESEDISTANZ).y, 164);
  EXPECT_EQ(ui::currentPos(wuf.CHSA).y, 128);
  EXPECT_EQ(ui::currentPos(wuf.CFASSUNGSVORNEIGUNG).y, 92);
  EXPECT_EQ(placedPos(wuf, "FACEFORM").y, 56);
  EXPECT_EQ(ui::currentPos(wuf.CINDIVIDUAL).y, 244);

  _INDIVIDUALYUZ yuz(nullptr, {0, 0}, {520, 380});
  yuz.create();
  // These two are read before the move: they are the places create leaves, from which the shift
  // below starts.
  EXPECT_EQ(placedPos(yuz, "HSAKL"), (ui::Pos{236, 439}));
  EXPECT_EQ(ui::currentPos(yuz.CMM41), (ui::Pos{294, 258}));
  // Here the shift is 600 - 380 = 220. CINDIVIDUAL lands on 340 and not on 244 as on the WUF page,
  // though both start at 560.
  moveIntoView(yuz.oWin, 600, 380);
  EXPECT_EQ(ui::currentPos(yuz.CRECHTS).y, 288);
  EXPECT_EQ(ui::currentPos(yuz.CLINKS).y, 288);
  EXPECT_EQ(placedPos(yuz, "NWD").y, 38);
  EXPECT_EQ(ui::currentPos(yuz.CINDIVIDUAL).y, 340);
}

}  // namespace
}  // namespace orv::windows::individual
