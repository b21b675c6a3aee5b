// The lens page layout: made from its control table, found by name, placed
// from the lower-left corner, with its captions, templates and colours.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>

#include "config/DefaultSettings.h"
#include "config/VQ_Language.h"
#include "platform/CodePage.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"
#include "ui/controls/XG_DesignListBox.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "uisupport/UiHarness.h"
#include "windows/order/lens/_LENS.h"

namespace orv::windows::order {
namespace {

using ui::Family;
using ui::FamilyCounts;

// The indices this lambda leaves alone stay zero through the empty braces, so a control of an
// unlisted family shows up as a wrong count. The eight numbers add up to 224 (116 + 48 + 37 + 14 +
// 4 + 2 + 2 + 1), the row count the first test expects; a control added to the page needs both
// changed.
constexpr FamilyCounts kCounts = [] {
  FamilyCounts c{};
  c[int(Family::Static)] = 116;
  c[int(Family::Entry)] = 48;
  c[int(Family::CheckBox)] = 37;
  c[int(Family::ComboBox)] = 14;
  c[int(Family::Radio)] = 4;
  c[int(Family::UnderScoreButton)] = 2;
  c[int(Family::Search)] = 2;
  c[int(Family::TextButton)] = 1;
  return c;
}();

// Copies the rows into a vector, so that a case can spoil its own set while the page's table stays
// as it is for the other tests.
std::vector<ui::ControlRow> tableCopy() {
  const ui::LayoutTable t = _LENS::controlTable();
  return {t.begin(), t.end()};
}

// Looks for a part of a message in any of the problems, since one spoilt row can cause several: a
// list turned into a static lowers one family's count and raises another's.
bool mentions(const std::vector<std::string>& problems, const std::string& what) {
  for (const std::string& p : problems)
    if (p.find(what) != std::string::npos) return true;
  return false;
}

// The rectangle of a control in page coordinates, y upward from the page's
// lower edge: {x, y, w, h} of what lies at the place (a field's rim).
struct Rect {
  // Here y is the lower edge and y + h the upper one, the reverse of Qt's own rectangles.
  int x, y, w, h;
  // The comparisons are strict, so rectangles that merely touch do not overlap: cGlastyp ends at
  // 178 + 104 = 282, exactly where LensTypeR begins, and the two count as side by side.
  bool overlaps(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

// An entry field and a text button sit inside another widget, and it is that outer one which has
// the place and the parent from the layout. Comparing the inner widget instead would give the
// wrong rectangle and the wrong container. Other controls are their own outer widget.
QWidget* placedOf(QWidget* c) {
  if (auto* f = qobject_cast<ui::XG_DesignSLE*>(c)) return f->oStatic;
  if (auto* b = qobject_cast<ui::XG_DesignTextButton*>(c)) return b->oFrame;
  return c;
}

// Turns Qt's downward y into the distance from the page's lower edge. A control 22 high whose top
// is at 83 on a page 719 high gives 719 - 83 - 22 = 614. The control must not be null and must lie
// somewhere below the page, because mapTo works only towards an ancestor.
Rect onPage(const _LENS& page, QWidget* c) {
  QWidget* w = placedOf(c);
  const QPoint topLeft = w->mapTo(&page, QPoint(0, 0));
  return {topLeft.x(), page.height() - topLeft.y() - w->height(), w->width(), w->height()};
}

// A page made and created in a working folder with a German language table.
struct LensPage {
  // The fixture is built before the body runs, so its folder exists when the default settings are
  // written into it. The language table is made last, after those files are in place. Tests
  // declare this object before their page, so the page is also destroyed first.
  explicit LensPage(const std::string& shell = "[COLOR]\nBACKGROUND=220;220;220\n") : fixture(shell) {
    config::writeDefaultSettings(fixture.dir.path());
    pub().oLang = std::make_shared<config::VQ_Language>();
  }
  // The active code pages outlive a single test, so they are set back to 850 and 1252 here;
  // otherwise a test that switches the language could change how the next one converts its texts.
  ~LensPage() { platform::setActiveCodePages(850, 1252); }
  test::UiFixture fixture;
};

TEST(LensLayoutTable, HoldsThePageCountsInCreationOrder) {
  const ui::LayoutTable t = _LENS::controlTable();
  EXPECT_EQ(checkLayoutTable(t, kCounts), std::vector<std::string>{});
  // Stops the test on a wrong size, because the lines below index the table from both ends.
  ASSERT_EQ(t.size(), 224u);
  EXPECT_EQ(t.front().member, "CR");
  EXPECT_EQ(t[1].member, "CL");
  EXPECT_EQ(t[t.size() - 2].member, "cPriority");
  EXPECT_EQ(t.back().member, "Logo");
}

TEST(LensLayoutTable, TheCheckRefusesABrokenTable) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing; their auto
    // parameter takes its type from this signature.
    void (*spoil)(std::vector<ui::ControlRow>&);
    const char* problem;
  };
  // Each case breaks one rule of the table and names the message that must result. The last row is
  // Logo, a static, so dropping it turns 116 statics into 115.
  const Case cases[] = {
      {"a row less", [](auto& rows) { rows.pop_back(); }, "static: 115 controls, expected 116"},
      {"a list made a static",
       [](auto& rows) {
         // Moving TintR to the statics leaves 13 of the 14 drop-down lists, while the number of
         // rows stays the same; a check of the total alone would miss it.
         for (auto& r : rows)
           if (r.member == "TintR") r.family = Family::Static;
       },
       "drop-down list: 13 controls, expected 14"},
      {"a duplicate in other letter case",
       [](auto& rows) {
         // The comma puts both assignments under the one condition. Afterwards two rows are named
         // CACHSE1 and cachse1, which differ only in letter case and must still clash, since
         // controls are found by name in either case.
         for (auto& r : rows)
           if (r.member == "cAchse") r.member = "CACHSE1", rows.back().member = "cachse1";
       },
       "duplicate name"},
      {"a child before its container",
       [](auto& rows) {
         auto it = std::find_if(rows.begin(), rows.end(), [](auto& r) { return r.member == "DiamR"; });
         auto container =
             std::find_if(rows.begin(), rows.end(), [](auto& r) { return r.member == "DiamGrR"; });
         // Exchanges the two rows, so that DiamR now stands where its container DiamGrR was and
         // comes before it. Both searches must find their row, or the swap would touch the end of
         // the vector.
         std::iter_swap(it, container);
       },
       "parent DiamGrR is not made before it"},
      {"an unknown family", [](auto& rows) { rows[5].family = static_cast<Family>(42); },
       "unknown family 42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Takes a fresh copy for each case, so that the damage of one case does not add up with the
    // next.
    std::vector<ui::ControlRow> rows = tableCopy();
    c.spoil(rows);
    const auto problems = checkLayoutTable(rows, kCounts);
    EXPECT_TRUE(mentions(problems, c.problem)) << testing::PrintToString(problems);
  }
}

TEST(LensLayoutTable, EveryCaptionNumberHasTextsInGermanAndEnglish) {
  // A caption can be put together from several numbers, and captions can share one. The set keeps
  // each number once, which leaves 64 to look up in both files.
  std::set<int> numbers;
  for (const ui::ControlRow& r : _LENS::controlTable())
    for (int n : r.caption.numbers()) numbers.insert(n);
  EXPECT_EQ(numbers.size(), 64u);
  for (const char* file : {"LANG_de.INI", "LANG_en.INI"}) {
    std::string text;
    for (const auto& f : config::defaults::files())
      if (f.name == file) text = std::string(f.bytes);
    ASSERT_FALSE(text.empty()) << file;
    for (int n : numbers) {
      char key[16];
      // The key is a line break, seven digits and an equals sign, for example 7000 as 0007000=.
      // The line break ties the match to the start of a line, so that the number is not found
      // inside a text.
      std::snprintf(key, sizeof key, "\n%07d=", n);
      const size_t at = text.find(key);
      // Must stop the test on a miss, because the next check indexes from this position.
      ASSERT_NE(at, std::string::npos) << file << " has no text " << n;
      // The key is nine characters long, so this is the first character of the text; a carriage
      // return there means that the line ends right after the equals sign.
      EXPECT_NE(text[at + 9], '\r') << file << " text " << n << " is empty";
    }
  }
}

TEST(LensLayout, ConstructedWithoutArgumentsIsAHiddenStandardPage) {
  // The folder, the settings and the language table must be there before the page, which already
  // reads settings in its constructor.
  LensPage env;
  _LENS page;
  EXPECT_TRUE(page.isWindow());
  EXPECT_EQ(page.windowType(), Qt::Window);  // a window of its own: in the task list
  EXPECT_FALSE(page.isVisible());
  EXPECT_EQ(ui::currentPos(&page), (ui::Pos{386, 337}));
  EXPECT_EQ(ui::currentSize(&page), (ui::Size{919, 719}));
  EXPECT_EQ(test::fontKey(page.font()), test::fontKey(ui::fontFromCompoundName("8.Arial")));
  page.create();
  EXPECT_FALSE(page.isVisible()) << "create shows nothing by itself";

  // The last argument asks for a visible page, yet the constructor only remembers it: the page
  // appears when create runs, with its controls made.
  _LENS shown(nullptr, nullptr, {10, 10}, {919, 719}, true);
  EXPECT_FALSE(shown.isVisible());
  shown.create();
  EXPECT_TRUE(shown.isVisible());
}

TEST(LensLayout, EveryMemberIsItsControlFoundByNameWithItsFamilyAndParent) {
  LensPage env;
  // The tab is declared before the page, so the page is destroyed first and takes itself out of
  // the tab's children. In the other order the tab would delete a page that lives on the stack.
  QWidget tab;
  tab.resize(919, 719);
  _LENS page(&tab, nullptr, {0, 0}, {919, 719});
  page.create();
  const ui::LayoutTable rows = _LENS::controlTable();
  // The loop pairs row i with member i, so the sizes must agree before it starts.
  ASSERT_EQ(page.members().size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const ui::ControlRow& row = rows[i];
    const auto& [name, control] = page.members()[i];
    SCOPED_TRACE(std::string(row.member));
    EXPECT_EQ(name, row.member) << "members are declared in creation order";
    ASSERT_NE(control, nullptr);
    // Looks the control up in upper and in lower case; both must lead to the very same object, not
    // just to one with a similar name.
    EXPECT_EQ(ui::findControl(&page, platform::upper(name)), control);
    EXPECT_EQ(ui::findControl(&page, platform::lower(name)), control);
    // Stays false for a family without a case of its own, so an unexpected family in the table
    // fails the check after the switch.
    bool family = false;
    switch (row.family) {
      case Family::Static:
        // Compares the exact class, because a cast would also accept controls derived from QLabel
        // and so let a wrong family pass as a static.
        family = control->metaObject() == &QLabel::staticMetaObject;
        break;
      case Family::Entry:
        // Exact again, so that a class derived from the entry field is not taken for a plain one.
        family = control->metaObject() == &ui::XG_DesignSLE::staticMetaObject;
        break;
      case Family::Search:
        family = qobject_cast<ui::XG_DesignSearchSLE*>(control) != nullptr;
        break;
      case Family::CheckBox:
        family = qobject_cast<ui::XG_DesignCheckBox*>(control) != nullptr;
        break;
      case Family::ComboBox:
        family = qobject_cast<ui::XG_DesignComboBox*>(control) != nullptr;
        break;
      case Family::Radio:
        family = qobject_cast<ui::XG_DesignRadioButton*>(control) != nullptr;
        break;
      case Family::UnderScoreButton:
        family = qobject_cast<ui::XG_DesignUnderScoreButton*>(control) != nullptr;
        break;
      case Family::TextButton:
        family = qobject_cast<ui::XG_DesignTextButton*>(control) != nullptr;
        break;
      case Family::RadioBox:
        family = dynamic_cast<ui::XG_DesignRadioBox*>(control) != nullptr;
        break;
      case Family::ListBox:
        family = dynamic_cast<ui::XG_DesignListBox*>(control) != nullptr;
        break;
      default:  // the page's table holds none of the other families
        break;
    }
    EXPECT_TRUE(family) << control->metaObject()->className();
    // A row with no parent name belongs to the page itself; any other parent is looked up by name
    // among the controls already made.
    QWidget* expectedParent =
        row.parent.empty() ? static_cast<QWidget*>(&page) : ui::findControl(&page, row.parent);
    // Asks the outer widget for its parent, since a field's inner widget has its own rim as parent
    // and not the container of the row.
    EXPECT_EQ(placedOf(control)->parentWidget(), expectedParent);
  }
  // The typed members the order window and the page logic use.
  EXPECT_EQ(page.SphereR, ui::findControl(&page, "SPHERER"));
  EXPECT_EQ(page.lCTOR, ui::findControl(&page, "lctor"));
  EXPECT_EQ(page.DiamL, ui::findControl(&page, "DiamL"));
  EXPECT_EQ(page.CustName, ui::findControl(&page, "custname"));
}

TEST(LensLayout, PlacesAndSettingsAsTheLayoutDrawsThem) {
  LensPage env;
  QWidget tab;
  _LENS page(&tab, nullptr, {0, 0}, {919, 719});
  page.create();
  struct Case {
    const char* member;
    Rect rect;
  };
  // Rectangles count from the page's lower-left corner. Where a sum is written, the first number
  // is the container's place on the page and the next one the control's offset in it: DiamR lies
  // at 276 + 174 = 450 and 182 + 1 = 183. Moving a container therefore changes the first number of
  // each of its controls.
  const Case cases[] = {
      {"LensTypeR", {282, 348, 272, 24}},  // a list shows its closed field at the top of its rectangle
      {"TintR", {282, 324, 204, 24}},
      {"CoatL", {598, 300, 272, 24}},
      {"cGlastyp", {178, 348, 104, 24}},
      // Above the order's dates, left of the bar of a 1024 x 768 window.
      {"CALSENTWURF1", {606, 646, 160, 24}},
      {"LSTOREASDRAFT1", {776, 646, 16, 24}},
      {"SelectionFrame", {-1, -1, 168, 542}},
      {"Logo", {1, 541, 166, 112}},
      {"SphereR", {222, 462, 48, 22}},
      {"RemarkInt", {576, 1, 296, 22}},
      {"PBCustList", {414, 588, 100, 24}},
      {"Strich10", {280, 162, 592, 1}},
      {"Strich99", {576, 546, 1, 100}},
      {"RBDMListR", {276 + 4, 182 + 2 + 3, 18, 18}},  // a radio button centres itself in its rectangle
      {"DiamR", {276 + 174, 182 + 1, 100, 24}},
      {"DM1R", {276 + 174, 182 + 3, 36, 22}},
      {"CBBase1L", {480 + 70, 434 + 2, 48, 24}},
      {"CPRGLAS", {580, 540 + 50, 100, 20}},
      {"OrderInfo", {0, 0, 0, 0}},
      {"DUMMY", {-2, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    const Rect r = onPage(page, ui::findControl(&page, c.member));
    EXPECT_EQ(r.x, c.rect.x);
    EXPECT_EQ(r.y, c.rect.y);
    EXPECT_EQ(r.w, c.rect.w);
    EXPECT_EQ(r.h, c.rect.h);
  }
  EXPECT_EQ(page.DiamR->parentWidget(), page.DiamGrR);
  EXPECT_EQ(page.Base2L->oStatic->parentWidget(), page.PRVGRP);
  EXPECT_EQ(page.PriceTot->parentWidget(), page.PriceGrp);

  // Lists line up with their rows: the closed field's upper edge is the row's.
  const std::pair<const char*, const char*> rowsOfLists[] = {
      {"LensTypeR", "cGlastyp"}, {"TintR", "cFarbe"}, {"CoatR", "cEntspiegelung"},
      {"CBBase1R", "Base1R"},    {"DiamR", "DM1R"},   {"CBBaseCurveR", "BaseCurR"}};
  // Compares upper edges, as the heights differ: DiamR reaches 183 + 24 = 207 and DM1R 185 + 22 =
  // 207, although their lower edges are two pixels apart.
  for (auto [list, row] : rowsOfLists) {
    const Rect a = onPage(page, ui::findControl(&page, list));
    const Rect b = onPage(page, ui::findControl(&page, row));
    EXPECT_EQ(a.y + a.h, b.y + b.h) << list << " on " << row;
  }

  // OrderInfo and DUMMY have no size and show nothing on the page, but they still carry texts from
  // the language table.
  EXPECT_EQ(ui::caption(page.OrderInfo), ui::langText(7000));
  EXPECT_EQ(ui::caption(page.DUMMY), ui::langText(7008));
  EXPECT_EQ(ui::caption(page.OrderInfo), "Auftragsinfo");
  EXPECT_EQ(ui::caption(page.cRechts), "Rechts >>");
  EXPECT_EQ(ui::caption(page.cLinks), "<< Links");
  EXPECT_EQ(ui::caption(page.CPRISMA2), "Prisma 2");
  EXPECT_EQ(ui::caption(page.cNummerStatus), "Nummer / Status");
  EXPECT_EQ(ui::caption(page.cUVClean), "UV / Clean / Hart");
  EXPECT_EQ(ui::caption(page.PBCustList), ui::langText(7214));
  // Captions are program text in the OEM code page.
  EXPECT_EQ(ui::caption(page.CPRGLAS), "Preis Gl\x84ser");
  // The label itself holds Unicode, while ui::caption gives bytes of the OEM code page, where \x84
  // is the ä of code page 850. Checking one caption each way covers both forms.
  EXPECT_EQ(page.CPRZUSCH->text(), QString::fromUtf8("Preis Zuschläge"));
  EXPECT_EQ(ui::caption(page.cCTOL), "Centerthickn Opt.");
  // The captions the user reads come from the language table, as every other.
  const std::pair<QLabel*, int> fromTable[] = {{page.CPRGLAS, 97001},      {page.CPRZUSCH, 97002},
                                               {page.CGESAMTPREIS, 11048}, {page.CALSENTWURF1, 10303},
                                               {page.cPrintLocal, 97003},  {page.cDoFBlk, 97004},
                                               {page.cPriority, 97005}};
  for (const auto& [c, number] : fromTable)
    EXPECT_EQ(ui::caption(c), ui::langText(number)) << c->objectName().toStdString();
  EXPECT_EQ(ui::caption(page.PriceLens), "0.00");
  EXPECT_EQ(ui::caption(page.cStrichL), "/");

  // Column headers are centred both ways, the other texts left and centred vertically.
  const std::set<std::string> centred{"CSPHAERE",      "cZylinder",   "cAchse",        "cAddtition",
                                      "CPRISMA",       "CBASIS",      "CPRISMA2",      "CBASIS2",
                                      "cPD",           "cHoehe",      "cBasiskurve1",  "cRanddicke1",
                                      "cMittendicke1", "cRanddicke2", "cMittendicke2", "cBasiskurve2"};
  // Counts the centred labels that were really met. Without it a misspelt name in the set would
  // match no label and go unnoticed.
  int centredSeen = 0;
  for (const auto& [name, control] : page.members()) {
    auto* label = qobject_cast<QLabel*>(control);
    if (!label || name == "Logo" || name == "SelectionFrame") continue;
    // These controls pass the cast to QLabel too, but they arrange their own text, so the rule for
    // plain captions does not apply to them.
    if (qobject_cast<ui::XG_DesignCheckBox*>(control) || qobject_cast<ui::XG_DesignRadioButton*>(control) ||
        qobject_cast<ui::XG_DesignTextButton*>(control))
      continue;
    const bool isCentred = centred.count(std::string(name)) > 0;
    centredSeen += isCentred;
    EXPECT_EQ(label->alignment(), isCentred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter) << name;
  }
  EXPECT_EQ(centredSeen, 16);
  EXPECT_EQ(page.SelectionFrame->frameShape(), QFrame::Box);

  // Entry fields: the most characters each takes, and the tab order.
  EXPECT_EQ(page.AxisR->maxLength(), 3);
  EXPECT_EQ(page.RemarkInt->maxLength(), 200);
  EXPECT_EQ(page.DMGL->maxLength(), 10);
  // A fresh QLineEdit supplies Qt's own default, so this says that the page sets no limit on the
  // field, without writing the number down.
  EXPECT_EQ(page.CustNumb->maxLength(), QLineEdit().maxLength());
  EXPECT_EQ(page.OrdNumb->maxLength(), QLineEdit().maxLength());
  // The three policies differ in how a field is reached: DecYL by Tab and by mouse click, SphereR
  // by click alone, lUVL by Tab alone. SphereR is therefore passed over when the user tabs through
  // the page.
  EXPECT_EQ(page.DecYL->focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(page.SphereR->focusPolicy(), Qt::ClickFocus);
  EXPECT_EQ(page.lUVL->focusPolicy(), Qt::TabFocus);
}

TEST(LensLayout, SeparatorLinesTurnBlueWhenCreated) {
  LensPage env;
  _LENS page;
  const QColor blue = ui::toQColor(ui::clr::Blue);
  // Checked before create as well, which shows that the colour is set there and not in the
  // constructor.
  EXPECT_NE(page.Strich1->palette().color(QPalette::Window), blue);
  page.create();
  int lines = 0;
  for (const auto& [name, control] : page.members()) {
    // The position counts from 1, so 1 means that the name begins with Strich. The two excluded
    // names are texts between the diameter fields, such as the slash of cStrichL, and must not be
    // coloured.
    const bool separator = platform::at("Strich", name) == 1 && name != "cStrichR" && name != "cStrichL";
    if (!separator) continue;
    ++lines;
    EXPECT_EQ(control->palette().color(QPalette::Window), blue) << name;
    // A plain label does not paint its palette's window colour by itself; without this flag the
    // line would have the colour but stay unseen.
    EXPECT_TRUE(control->autoFillBackground()) << name;
    EXPECT_TRUE(ui::caption(control).empty()) << name;
  }
  EXPECT_EQ(lines, 11);
  EXPECT_NE(page.cKunde->palette().color(QPalette::Window), blue);
}

TEST(LensLayout, ControlsThatShareOnePlaceAllExistOnIt) {
  LensPage env;
  _LENS page;
  page.create();
  // Each set: the first control and those that lie on its place.
  const std::vector<std::vector<const char*>> sets = {
      {"DiamR", "DM1R", "cStrichR", "DM2R", "DMGR"},
      {"DiamL", "DM1L", "cStrichL", "DM2L", "DMGL"},
      {"PDR", "DecXR"},
      {"HeightR", "DecYR"},
      {"PDL", "DecXL"},
      {"HeightL", "DecYL"},
      {"Base1R", "CBBase1R"},
      {"Base2R", "CBBase2R"},
      {"Base1L", "CBBase1L"},
      {"Base2L", "CBBase2L"},
      {"BaseCurR", "CBBaseCurveR"},
      {"BaseCurL", "CBBaseCurveL"},
      {"lBalanceR", "lStockRXR"},
      {"cAusgleich1", "cLagerRX1"},
      {"lBalanceL", "lStockRXL"},
      {"cAusgleich2", "cLagerRX2"},
      {"CustNumb", "StCustNumb"},
      {"CustName", "StCustName", "OrdNumb"},
      {"cName", "cAuftragsnummer"},
      {"cAlsEntwurf", "cLieferDatum", "cStatus"},
      {"ReqDelv", "lStoreAsDraft"},
      {"cErfasst", "cPrintLocal", "lPrintLocal"},
      {"EntryDate", "cDoFBlk", "lDoFBlk"},
      {"cUebertragen", "cSecond", "lSecond", "cFirst"},
      {"SendDate", "RefFirst"},
      {"PriceGrp", "cErfasst", "EntryDate", "cUebertragen", "SendDate", "cPrintLocal", "lPrintLocal",
       "cDoFBlk", "lDoFBlk", "cSecond", "lSecond", "cFirst", "RefFirst", "cNummerStatus", "NumbStat"},
      {"lReductionprism", "Reference1"},
  };
  for (const auto& set : sets) {
    QWidget* first = ui::findControl(&page, set.front());
    // A missing name must end the test here, since onPage would follow the null pointer.
    ASSERT_NE(first, nullptr) << set.front();
    for (const char* other : set) {
      QWidget* c = ui::findControl(&page, other);
      ASSERT_NE(c, nullptr) << other;
      if (c != first) {
        EXPECT_TRUE(onPage(page, first).overlaps(onPage(page, c))) << set.front() << " and " << other;
      }
    }
  }
  // The decentration fields lie one pixel above the centration fields.
  EXPECT_EQ(onPage(page, page.DecXR).y, onPage(page, page.PDR).y + 1);
  // Both begin at the left edge of the diameter place, so the one shown replaces the other without
  // a shift.
  EXPECT_EQ(onPage(page, page.DMGR).x, onPage(page, page.DM1R).x);
}

// The column headings over the fields lie side by side, none over another,
// and each holds its whole text, in either language.
TEST(LensLayout, NoColumnHeadingLiesOverAnotherAndEachHoldsItsText) {
  const std::vector<std::vector<const char*>> rows = {{"CSPHAERE", "cZylinder", "cAchse", "cAddtition"},
                                                      {"CPRISMA", "CBASIS", "CPRISMA2", "CBASIS2"},
                                                      {"cPD", "cHoehe"},
                                                      {"cRanddicke1", "cMittendicke1", "cBasiskurve1"},
                                                      {"cRanddicke2", "cMittendicke2", "cBasiskurve2"}};
  for (const char* language : {"de", "en"}) {
    LensPage env;
    // The language is chosen before the page is made, because the captions are fetched while it is
    // built. The environment is new for each language and puts the code pages back when it goes.
    pub().oLang->setLang(language);
    _LENS page;
    page.create();
    for (const auto& row : rows)
      for (size_t i = 0; i < row.size(); ++i) {
        auto* heading = qobject_cast<QLabel*>(ui::findControl(&page, row[i]));
        ASSERT_NE(heading, nullptr) << row[i];
        // Measures the text in the label's own font against the room inside its margins; a wider
        // text would be cut off at the edge.
        EXPECT_LE(heading->fontMetrics().horizontalAdvance(heading->text()), heading->contentsRect().width())
            << language << ": " << row[i] << " \"" << heading->text().toStdString() << "\"";
        // Starts after the current heading, so each pair is compared once and no heading with
        // itself.
        for (size_t j = i + 1; j < row.size(); ++j)
          EXPECT_FALSE(onPage(page, heading).overlaps(onPage(page, ui::findControl(&page, row[j]))))
              << language << ": " << row[i] << " and " << row[j];
      }
  }
}

TEST(LensLayout, ATallerPageKeepsEveryDistanceFromTheLowerEdge) {
  LensPage env;
  QWidget tab;
  _LENS standard(&tab, nullptr, {0, 0}, {919, 719});
  // 181 pixels higher and also wider than the standard page, yet controls must keep their size and
  // their distances from the left and lower edges; the extra room appears above and to the right.
  _LENS taller(&tab, nullptr, {0, 0}, {1200, 900});
  standard.create();
  taller.create();
  // Works on the live pages through references, so the second call measures the places after the
  // resize. Pairing by index holds because both pages make their controls in the same order.
  auto check = [&](const char* when) {
    for (size_t i = 0; i < standard.members().size(); ++i) {
      const auto& [name, a] = standard.members()[i];
      const Rect ra = onPage(standard, a);
      const Rect rb = onPage(taller, taller.members()[i].second);
      EXPECT_TRUE(ra.x == rb.x && ra.y == rb.y && ra.w == rb.w && ra.h == rb.h) << when << " " << name;
    }
  };
  check("made taller");
  ui::setSize(&taller, {1000, 1000});
  check("resized");
  // A direct check in Qt's own coordinates: 614 from the lower edge and 22 high on a page 1000
  // high gives a top of 364.
  EXPECT_EQ(taller.cKunde->y(), 1000 - 614 - 22);
}

TEST(LensLayout, TheCodePageDecidesTheDrawingAreaFont) {
  struct Case {
    int codePage;
    bool pubFont;
  };
  // Zero and a negative code page both lead to the plain Arial font; a positive one selects the
  // public font.
  for (const Case c : {Case{0, false}, Case{-1, false}, Case{1250, true}}) {
    SCOPED_TRACE(c.codePage);
    LensPage env;
    // Must be set before the page is constructed, or the page could take its font from the old
    // value.
    pub().nPubCodePage = c.codePage;
    _LENS page;
    page.create();
    const QFont expected = c.pubFont ? ui::pubFont(ui::PubFont::Arial8) : ui::fontFromCompoundName("8.Arial");
    EXPECT_EQ(test::fontKey(page.font()), test::fontKey(expected));
    EXPECT_EQ(test::fontKey(page.cKunde->font()), test::fontKey(expected)) << "controls take the page's font";
    EXPECT_EQ(test::fontKey(page.DiamGrR->font()), test::fontKey(expected));
    EXPECT_EQ(test::fontKey(page.SphereR->font()), test::fontKey(expected));
  }
  // Proves that the two fonts differ at all. If they were equal, the cases above would pass
  // whichever font the page had chosen.
  LensPage env;
  pub().nPubCodePage = 1250;
  EXPECT_NE(test::fontKey(ui::pubFont(ui::PubFont::Arial8)),
            test::fontKey(ui::fontFromCompoundName("8.Arial")));
}

TEST(LensLayout, DisplayTemplatesFormatTheNumberWhenTheFieldIsLeft) {
  LensPage env;
  _LENS page(nullptr, nullptr, {10, 10}, {919, 719}, true);
  page.create();
  // The window has to be active, because the templates act on losing the focus and an inactive
  // window does not give its fields the focus.
  ASSERT_TRUE(test::showActive(&page));
  struct Case {
    const char* field;
    const char* typed;
    const char* shown;
  };
  // Templates pad and round: 5 becomes 005 in AxisR, -1.25 becomes -1.3 in DecYR, and 22,5 is read
  // with its comma and shown as 22.5. Input that is empty, blank, not a plain number or too large,
  // such as 999 in BaseCurL, stays as typed. SphereR, CylinderR, AdditionR, Prism1R and Reference
  // show that fields without a template change nothing.
  const Case cases[] = {
      {"AxisR", "5", "005"},       {"Base2L", "90", "090"},    {"HeightR", "22,5", "22.5"},
      {"PDL", "32", "32.0"},       {"DecYR", "-1.25", "-1.3"}, {"EdgeThR", "3", "3.0"},
      {"BaseCurR", "6", "6.00"},   {"DM1R", "5", " 5"},        {"DM2L", "70", "70"},
      {"AbsoTopR", "7.6", "8"},    {"AbsoBotL", "85", "85"},   {"AxisL", "", ""},
      {"AxisR", "  ", "  "},       {"AxisR", "abc", "abc"},    {"HeightL", "2x", "2x"},
      {"AxisL", "1e3", "1e3"},     {"BaseCurL", "999", "999"}, {"SphereR", "-1,25", "-1,25"},
      {"CylinderR", "0.5", "0.5"}, {"AdditionR", "2", "2"},    {"Prism1R", "1", "1"},
      {"Reference", "12", "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " \"" + c.typed + "\"");
    auto* field = ui::findControl<ui::XG_DesignSLE>(&page, c.field);
    ASSERT_NE(field, nullptr);
    // The order matters: the field gets the focus, then its text, and formats it when the focus
    // moves on to RemarkInt. Setting the text without the focus would leave nothing to trigger the
    // template.
    test::focus(field);
    field->setData(c.typed);
    test::focus(page.RemarkInt);
    EXPECT_EQ(field->getData(), c.shown);
  }
}

TEST(LensLayout, TheBackgroundColourIsTheDisabledBackgroundOfEveryControl) {
  struct Case {
    const char* shell;
    long colour;
    bool logged;
  };
  // A missing or empty value quietly gives 220;220;220, and spaces around the numbers are
  // accepted. Anything other than three whole numbers from 0 to 255 gives the same default
  // together with one log line.
  const Case cases[] = {
      {"", ui::rgbColor(220, 220, 220), false},
      {"[COLOR]\nBACKGROUND=\n", ui::rgbColor(220, 220, 220), false},
      {"[COLOR]\nBACKGROUND=200;210;230\n", ui::rgbColor(200, 210, 230), false},
      {"[COLOR]\nBACKGROUND= 0 ; 255 ;7\n", ui::rgbColor(0, 255, 7), false},
      {"[COLOR]\nBACKGROUND=300;0;0\n", ui::rgbColor(220, 220, 220), true},
      {"[COLOR]\nBACKGROUND=grey\n", ui::rgbColor(220, 220, 220), true},
      {"[COLOR]\nBACKGROUND=10;20\n", ui::rgbColor(220, 220, 220), true},
      {"[COLOR]\nBACKGROUND=10;20;30;40\n", ui::rgbColor(220, 220, 220), true},
      {"[COLOR]\nBACKGROUND=-1;20;30\n", ui::rgbColor(220, 220, 220), true},
      {"[COLOR]\nBACKGROUND=1.5;20;30\n", ui::rgbColor(220, 220, 220), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shell);
    LensPage env(c.shell);
    std::vector<std::string> lines;
    // The hook is in place only while the page is constructed, which is when the colour is read,
    // so lines from other steps do not disturb the count. The previous hook is put back at once
    // because the new one refers to a local vector.
    const auto saved = platform::setRuntimeLogHook([&](std::string_view l) { lines.emplace_back(l); });
    _LENS page;
    platform::setRuntimeLogHook(saved);
    page.create();
    EXPECT_EQ(lines.size(), c.logged ? 1u : 0u) << testing::PrintToString(lines);
    const QColor expected = ui::toQColor(c.colour);
    for (const auto& [name, control] : page.members()) {
      // The length limit lets through names of up to eight characters, such as Strich99, as lines;
      // anything longer that begins the same way is still checked.
      if (platform::at("Strich", name) == 1 && name.size() <= 8) continue;  // blue lines
      EXPECT_EQ(control->palette().color(QPalette::Disabled, QPalette::Window), expected) << name;
    }
    // An entry field keeps the colour as a number and gives it to its inner static when it is
    // disabled, so the stored value and the visible result are checked separately.
    EXPECT_EQ(page.SphereL->nColBG, c.colour);
    page.SphereL->disable();
    EXPECT_EQ(page.SphereL->oStatic2->palette().color(QPalette::Window), expected);
  }
}

TEST(LensLayout, TextNumbersWithoutTextShowTheirNumber) {
  // Uses the bare fixture, since LensPage would install the language table whose absence is tested
  // here.
  test::UiFixture fixture;
  pub().oLang.reset();
  _LENS page;
  page.create();
  EXPECT_EQ(ui::caption(page.cKunde), "L_7007");
  // Only the number is replaced; the fixed part of a composed caption, here the arrows, stays.
  EXPECT_EQ(ui::caption(page.cRechts), "L_7002 >>");
  EXPECT_EQ(ui::caption(page.CPRGLAS), "L_97001");
}

// The picture of the bare layout for the docs: ORV_LENS_PNG=OUT.png under
// Xvfb with QT_QPA_PLATFORM=xcb.
TEST(LensLayout, PictureOfTheBareLayout) {
  LensPage env;
  _LENS page(nullptr, nullptr, {10, 10}, {919, 719}, true);
  page.create();
  ui::setBackground(&page, ui::layoutBackground());
  ASSERT_TRUE(test::showActive(&page));
  for (const auto& [name, control] : page.members()) {
    // Asks whether the control would show if the page does, so a control covered by another or
    // without any size still passes, while one that was hidden fails.
    EXPECT_TRUE(placedOf(control)->isVisibleTo(&page)) << name;
  }
  // Without the variable the test ends after the visibility check and writes no file; with it, a
  // picture that cannot be saved makes the test fail.
  if (const char* out = std::getenv("ORV_LENS_PNG")) {
    EXPECT_TRUE(page.grab().save(QString::fromLocal8Bit(out)));
  }
}

}  // namespace
}  // namespace orv::windows::order
