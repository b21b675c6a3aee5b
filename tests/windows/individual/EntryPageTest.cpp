// Every entry page from its table: defaults, counts by family, members bound
// in creation order, tab order, captions, and the texts in both languages.
#include <gtest/gtest.h>

#include <QLabel>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "PageFixture.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/Text.h"
#include "uisupport/LayoutTexts.h"
#include "uisupport/UiHarness.h"
#include "windows/individual/layouts/_INDIVIDUALJOW.h"
#include "windows/individual/layouts/_INDIVIDUALKIW.h"
#include "windows/individual/layouts/_INDIVIDUALKWI.h"
#include "windows/individual/layouts/_INDIVIDUALKY2.h"
#include "windows/individual/layouts/_INDIVIDUALKYB.h"
#include "windows/individual/layouts/_INDIVIDUALQE2.h"
#include "windows/individual/layouts/_INDIVIDUALQE2WUB.h"
#include "windows/individual/layouts/_INDIVIDUALQEV.h"
#include "windows/individual/layouts/_INDIVIDUALQOD.h"
#include "windows/individual/layouts/_INDIVIDUALSPORT.h"
#include "windows/individual/layouts/_INDIVIDUALWUF.h"
#include "windows/individual/layouts/_INDIVIDUALXAJ.h"
#include "windows/individual/layouts/_INDIVIDUALXIQ.h"
#include "windows/individual/layouts/_INDIVIDUALYUZ.h"
#include "windows/individual/layouts/_INDIVIDUALZIT.h"
#include "windows/individual/layouts/_INDIVIDUALZUV.h"
#include "windows/individual/layouts/_INDIVIDUALZUW.h"

namespace orv::windows::individual {
namespace {

using ui::Family;

struct Counts {
  int statics = 0, entries = 0, checks = 0, lists = 0, radios = 0;
  // Spreads the five numbers over the array indexed by Family, the form checkLayoutTable() takes.
  // The array starts zeroed, so a family without a field here is expected to have no controls.
  ui::FamilyCounts families() const {
    ui::FamilyCounts c{};
    c[int(Family::Static)] = statics;
    c[int(Family::Entry)] = entries;
    c[int(Family::CheckBox)] = checks;
    c[int(Family::ComboBox)] = lists;
    c[int(Family::Radio)] = radios;
    return c;
  }
};

// One row of pages(), filled by position: ORV_PAGE supplies the first four fields and the row
// itself the rest, so the field order here must match both.
struct PageCase {
  const char* name;
  // A callable rather than a finished page, because pages() outlives each test while a page may
  // only be made once that test has its PageEnv.
  std::function<std::unique_ptr<IndividualPage>()> make;  // without arguments
  ui::LayoutTable table;
  std::function<std::vector<QWidget*>(const IndividualPage&)> members;
  // Trailing numbers may be left out and count as 0, but one in the middle may not: KIW writes
  // {27, 17, 0, 2} to say 27 statics, 17 entries, no check boxes and 2 lists.
  Counts counts;
  ui::Pos pos;
  ui::Size size;
  // Member names of the first and last table row. They catch a row moved to or from either end,
  // which the family counts alone would not notice.
  const char* first;
  const char* last;
};

// Expands to four initialisers without braces of their own, so it has to stand first in a row.
// ORV_PAGE(QEV) gives the name "QEV", a maker for _INDIVIDUALQEV, that class's controlTable() and
// the member list built from ORV_INDIVIDUALQEV_CONTROLS. A new page therefore needs its class and
// its list macro named to this pattern.
#define ORV_PAGE(Code)                                                                            \
#Code, [] { return std::make_unique<_INDIVIDUAL##Code>(); }, _INDIVIDUAL##Code::controlTable(), \
                                                            ORV_MEMBERS_OF(_INDIVIDUAL##Code,     \
                                                                           ORV_INDIVIDUAL##Code##_CONTROLS)

// Built on the first call and then shared by the tests. That call may come from a test without a
// PageEnv, so controlTable() has to work without one. Row order matters too: the refusal test
// takes the QOD counts by index.
const std::vector<PageCase>& pages() {
  static const std::vector<PageCase> all = {
      {ORV_PAGE(QEV), {11, 5}, {85, 235}, {404, 343}, "CPD", "CINDIVIDUAL"},
      {ORV_PAGE(QE2), {36, 10, 12}, {368, 164}, {605, 521}, "CPD", "CLINKS2"},
      {ORV_PAGE(QE2WUB), {50, 10, 12}, {500, 142}, {653, 558}, "CPD", "CLINKS2"},
      {ORV_PAGE(QOD), {29, 12, 2, 2, 6}, {927, 63}, {404, 639}, "CPD", "CBBASECURVE"},
      {ORV_PAGE(KIW), {27, 17, 0, 2}, {697, 54}, {522, 605}, "CINITIAL", "DOMINATEEYE"},
      {ORV_PAGE(ZUV), {4, 3}, {255, 56}, {419, 640}, "CINDIVIDUAL", "FREETEXT2"},
      {ORV_PAGE(ZUW), {95, 49, 2, 11}, {480, 37}, {931, 951}, "CINDIVIDUAL", "CBINSETL"},
      {ORV_PAGE(XIQ), {12, 4, 0, 3, 2}, {487, 20}, {404, 639}, "CPD", "RBREADDIST"},
      {ORV_PAGE(WUF), {11, 4}, {556, 37}, {404, 639}, "CLESEDISTANZ", "READDIST"},
      {ORV_PAGE(YUZ), {16, 8}, {556, 37}, {404, 639}, "CFASSUNGSVORNEIGUNG", "OBJECTDIST"},
      {ORV_PAGE(ZIT), {21, 9, 2}, {375, 196}, {531, 403}, "CPD", "CINDIVIDUAL"},
      {ORV_PAGE(KWI), {32, 11, 5, 1}, {521, 81}, {416, 662}, "CPD", "ROTL"},
      {ORV_PAGE(KYB), {13, 4, 3}, {121, 231}, {371, 343}, "CPD", "CHBFAR"},
      {ORV_PAGE(KY2), {13, 5, 3}, {749, 71}, {404, 639}, "CPD", "HEIGHTNULLL"},
      {ORV_PAGE(JOW), {9, 3, 0, 2}, {255, 56}, {419, 640}, "CINDIVIDUAL", "INITIAL"},
      {ORV_PAGE(XAJ), {10, 2, 0, 3}, {749, 71}, {404, 639}, "CPD", "BASECURVE"},
      {ORV_PAGE(SPORT), {10, 5, 0, 1}, {556, 37}, {404, 639}, "CPD", "CGRAD2"},
  };
  return all;
}

TEST(EntryPages, EachTableIsSoundWithItsFamilyCounts) {
  for (const PageCase& p : pages()) {
    SCOPED_TRACE(p.name);
    // The check returns its problems as texts, so comparing with an empty list prints each of them
    // when a table fails.
    EXPECT_EQ(ui::checkLayoutTable(p.table, p.counts.families()), std::vector<std::string>{});
    EXPECT_EQ(p.table.front().member, p.first);
    EXPECT_EQ(p.table.back().member, p.last);
  }
}

// Proves that checkLayoutTable() can fail: each case spoils a fresh copy of the sound QOD table in
// one way and looks for the matching complaint.
TEST(EntryPages, ACheckRefusesWhatWouldBreakAPage) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below cannot capture anything; they work on the
    // rows alone.
    void (*spoil)(std::vector<ui::ControlRow>&);
    const char* problem;
  };
  // The expected texts depend on QOD's contents. Its last row, CBBASECURVE, is one of 2 lists, so
  // dropping it leaves "1 controls, expected 2"; its first row is CPD, so renaming row 2 to "cpd"
  // collides with it.
  const Case cases[] = {
      {"a row less", [](auto& rows) { rows.pop_back(); }, "drop-down list: 1 controls, expected 2"},
      {"a duplicate in other letter case", [](auto& rows) { rows[2].member = "cpd"; }, "duplicate name"},
      {"a radio button before its group",
       [](auto& rows) {
         // The row right after GRPBASE must be one of its radio buttons. Swapping the two puts the
         // child ahead of its parent while the number of rows and the family counts stay the same.
         auto group = std::find_if(rows.begin(), rows.end(), [](auto& r) { return r.member == "GRPBASE"; });
         std::iter_swap(group, group + 1);
       },
       "parent GRPBASE is not made before it"},
      {"an unknown family", [](auto& rows) { rows[7].family = static_cast<Family>(42); },
       "unknown family 42"},
  };
  const ui::LayoutTable qod = _INDIVIDUALQOD::controlTable();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ui::ControlRow> rows(qod.begin(), qod.end());
    c.spoil(rows);
    // Index 3 is the QOD row of pages(), so a row inserted before it means changing this number.
    // The counts are those of the unspoiled table; that is how the missing row shows up.
    const auto problems = ui::checkLayoutTable(rows, pages()[3].counts.families());
    // One spoiled row may raise several complaints, so it is enough that any of them contains the
    // expected text.
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& s) {
      return s.find(c.problem) != std::string::npos;
    })) << testing::PrintToString(problems);
  }
}

TEST(EntryPages, MadeWithoutArgumentsEachIsAHiddenPageWithEveryMemberInTableOrder) {
  // Declared ahead of the pages so that it outlives them: each page is destroyed at the end of its
  // own pass, the environment only after the loop.
  PageEnv env;
  for (const PageCase& p : pages()) {
    SCOPED_TRACE(p.name);
    std::unique_ptr<IndividualPage> page = p.make();
    EXPECT_EQ(page->objectName().toStdString(), std::string("_INDIVIDUAL") + p.name);
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(ui::currentPos(page.get()), p.pos);
    ui::Size outer = p.size;
    // The size in the row is the design size; the page is expected to have what correctSize()
    // makes of it, not the raw numbers.
    EXPECT_EQ(ui::currentSize(page.get()), ui::VQ_DesignDlg::correctSize(outer));
    EXPECT_EQ(test::fontKey(page->font()), test::fontKey(ui::fontFromCompoundName("8.Arial")));

    // One member per row, bound to the control of its row, declared in table order.
    const std::vector<QWidget*> members = p.members(*page);
    const auto& made = page->layout().controls();
    // These two stop the test instead of merely reporting, because the loop below uses one index
    // for all three lists and would read past the end of a shorter one.
    ASSERT_EQ(members.size(), p.table.size());
    ASSERT_EQ(made.size(), p.table.size());
    std::vector<std::string> tabRows;
    for (size_t i = 0; i < made.size(); ++i) {
      // Compares pointers, not names, so a member bound to a neighbouring control of the same type
      // is caught as well.
      EXPECT_EQ(members[i], made[i].control) << p.table[i].member;
      EXPECT_EQ(made[i].control->objectName().toStdString(), p.table[i].member);
      // Collects the expected tab order: the rows marked as tab stops, in table order, with the
      // others skipped.
      if (p.table[i].tabStop) tabRows.emplace_back(p.table[i].member);
    }
    // The window's logic writes names in mixed case.
    EXPECT_EQ(ui::findControl(page.get(), "cIndividual"), ui::findControl(page.get(), "CINDIVIDUAL"));
    // The comparison above would also hold for two null results; this one makes sure that the
    // control is there. Each page in pages() therefore needs a CINDIVIDUAL.
    EXPECT_NE(page->layout().control("cIndividual"), nullptr);

    page->create();
    EXPECT_FALSE(page->isVisible()) << "create shows nothing by itself";
    EXPECT_EQ(tabOrder(*page), tabRows) << "creation order is the tab order";
  }
}

TEST(EntryPages, CaptionsOfEachForm) {
  PageEnv env;
  // Reads the language table at the moment of the call, so it works only while PageEnv's oLang is
  // set, that is, before the reset further down.
  const auto t = [](int n) { return pub().oLang->getText(n); };
  struct Case {
    const char* page;
    const char* member;
    std::string shown;
  };
  // Non-ASCII letters are written as code page bytes. A hex escape swallows every hex digit after
  // it: "\x84nge" ends properly at the n, but a following a to f would have to go into a separate
  // literal.
  const Case cases[] = {
      {"QEV", "CPD", t(27)},
      {"QEV", "CRECHTS", "Rechts"},
      {"QE2", "CPD", t(27) + " (" + t(7022) + ")"},
      {"QE2", "CINKLINATION", t(127) + " (\xF8)"},  // the degree sign in the OEM code page
      {"QE2", "H160180", "160 - 180"},
      {"QE2", "INFO1", ""},
      {"QE2WUB", "CODER1", "<-" + t(10260) + "->"},
      {"QE2WUB", "CCONDIZIONE", t(10280) + ":"},
      {"QE2WUB", "CKURZMM", "(< di 8 mm)"},
      {"QE2WUB", "CKURZMM1", "(ca. 2\xF8)"},
      {"QOD", "CBALANCED", "BALANCED"},
      {"QOD", "CSTANDARDKURVE", t(10253)},
      {"KIW", "CGRAD3", "Grad"},
      {"ZUV", "CFREETEXT1", "Free text 1"},
      {"ZUW", "CMM1", t(7022)},
      {"ZUW", "CMM15", "mm"},
      {"ZUW", "CDEFAULT", t(7223)},
      {"ZUW", "CDEFPHORIA", ""},
      {"ZUW", "CPHORIA", "Phoria"},
      {"XIQ", "CADDITIONMEAS", "Additionsme\xFFverfahren"},  // the no-break space in code page 850
      {"XIQ", "CKANALLAENGE", "Kanall\x84nge"},
      {"YUZ", "CVMAP", "VMAP"},
      {"YUZ", "CMM21", t(7022)},
      {"ZIT", "CHOEHE", "H\x94he"},
      {"ZIT", "CINDIVIDUAL", ""},
      {"KWI", "CHOEHENULL", t(20) + " " + t(144)},
      {"KWI", "CFASSUNGSSCHEIBENWINKEL", "Fassungsscheibenwinkel"},
      {"KWI", "CMM4", "mm"},
      {"KWI", "PREFERENCEGRP", ""},
      {"KY2", "CHOEHENULL", t(20) + " " + t(144)},
      {"KYB", "CPRAEFERENZ", t(96)},
      {"SPORT", "CINDIVIDUAL", t(83)},
  };
  std::map<std::string, std::unique_ptr<IndividualPage>> made;
  for (const PageCase& p : pages()) made[p.name] = p.make();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " " + c.member);
    // The page name must be one from pages(): the map's operator[] would add an empty pointer for
    // an unknown name, and that is dereferenced here.
    EXPECT_EQ(ui::caption(made[c.page]->layout().control(c.member)), c.shown);
  }
  // Shown on screen as the characters they stand for.
  EXPECT_EQ(static_cast<QLabel*>(made["QE2WUB"]->layout().control("CKURZMM4"))->text(),
            QString::fromUtf8("(> 10°)"));

  // Texts by number come from the language table in either language.
  pub().oLang.reset();
  // Made after the reset, so without a language table each number shows as L_ and the number: 27
  // and 7022 give "L_27 (L_7022)". The caption of H160 has no number and stays as written.
  _INDIVIDUALQE2 bare;
  EXPECT_EQ(ui::caption(bare.CPD), "L_27 (L_7022)");
  EXPECT_EQ(ui::caption(bare.H160), "< 160");
}

TEST(EntryPages, EveryCaptionNumberHasTextsInGermanAndEnglish) {
  std::vector<ui::LayoutTable> tables;
  for (const PageCase& p : pages()) tables.push_back(p.table);
  // Works on the tables alone and makes no page; an empty result means no caption number lacks a
  // text, otherwise the missing ones are printed.
  EXPECT_EQ(test::missingTexts(tables), std::vector<std::string>{});
}

}  // namespace
}  // namespace orv::windows::individual
