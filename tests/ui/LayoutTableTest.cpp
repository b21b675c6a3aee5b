// The table-driven layout builder on a small table of its own, and the
// number formats of the display templates.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "platform/CodePage.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/GeneratedLayout.h"
#include "ui/LayoutTable.h"
#include "ui/NumberTemplate.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignLineFrame.h"
#include "ui/controls/XG_DesignListBox.h"
#include "ui/controls/XG_DesignMLE.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/controls/XG_DesignTextButton.h"
#include "ui/controls/XG_DesignThumbnail.h"
#include "uisupport/UiHarness.h"

namespace orv::ui {
namespace {

// Parents stand before the rows placed in them, and their names match without regard to case
// ("OBOX" finds oBox). Positions count from the parent's lower left, so a negative y lies below
// its bottom edge.
constexpr ControlRow kSmall[] = {
    ControlRow("oBox", Family::Static).at(10, 10).size(200, 100),
    ControlRow("cHead", Family::Static)
        .in("OBOX")
        .at(4, 70)
        .size(120, 24)
        .text(Caption::literal("Head"))
        .centred(),
    ControlRow("oValue", Family::Entry)
        .in("oBox")
        .at(4, 40)
        .size(60, 22)
        .max(4)
        .format({4, 1, false, true})
        .tab(),
    ControlRow("oBold", Family::Static).at(220, 10).size(80, 24).withFont("9.Arial Fett").colour(clr::Red),
    ControlRow("oList", Family::ComboBox).at(220, -60).size(80, 100),
    ControlRow("oGo", Family::TextButton).at(300, 10).size(60, 24).text(6021),
};

// Collects the runtime log lines written while it lives. The hook holds this object's address, so
// the destructor puts the earlier hook back before the vector is destroyed. Declare it ahead of
// the code whose lines are wanted.
struct Logged {
  Logged() {
    saved = platform::setRuntimeLogHook([this](std::string_view l) { lines.emplace_back(l); });
  }
  ~Logged() { platform::setRuntimeLogHook(saved); }
  std::vector<std::string> lines;
  platform::RuntimeLogHook saved;
};

TEST(LayoutTable, MakesEachRowWithItsSettingsAndBindsByName) {
  test::UiFixture f;
  QWidget area;
  area.resize(400, 200);
  EXPECT_TRUE(checkLayoutTable(kSmall).empty());
  // The chosen colour reaches entry fields through nColBG and statics through the disabled part of
  // their palette, which is why both are compared below.
  BuiltLayout built = buildLayout(&area, kSmall, {.disabledBackground = rgbColor(1, 2, 3)});
  ASSERT_EQ(built.controls().size(), 6u);
  auto* value = built.get<XG_DesignSLE>("OVALUE");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->objectName(), "oValue");
  // An entry field sits in a rim, oStatic. The rim is what has the row's parent and position, so
  // layout code must move the rim (the placed member), not the field itself.
  EXPECT_EQ(value->oStatic->parentWidget(), built.control("obox"));
  EXPECT_EQ(value->maxLength(), 4);
  EXPECT_EQ(value->numberTemplate, (NumberTemplate{4, 1, false, true}));
  EXPECT_EQ(value->nColBG, rgbColor(1, 2, 3));
  EXPECT_EQ(built.find("oValue")->placed, value->oStatic);
  EXPECT_EQ(currentPos(value->oStatic), (Pos{4, 40}));
  auto* head = built.get<QLabel>("cHead");
  EXPECT_EQ(caption(head), "Head");
  EXPECT_EQ(head->alignment(), Qt::AlignCenter);
  EXPECT_EQ(head->palette().color(QPalette::Disabled, QPalette::Window), toQColor(rgbColor(1, 2, 3)));
  EXPECT_EQ(test::fontKey(built.control("oBold")->font()), test::fontKey(pubFont(PubFont::Arial9Fett)));
  EXPECT_EQ(caption(built.get<XG_DesignTextButton>("oGo")), "L_6021");
  // The row's height of 100 includes the opened list. It reaches from y -60 up to 40, and the
  // closed field takes the top 24 of that, from 16 to 40. Its top edge is thus 200 - 40 = 160 in
  // Qt's coordinates.
  EXPECT_EQ(built.get<XG_DesignComboBox>("oList")->geometry().top(), 200 - 16 - 24);
  // A typed lookup gives null both for a missing name and for a control of another class, so
  // callers must test the result.
  EXPECT_EQ(built.get<QLabel>("oValue"), nullptr) << "another class";
  EXPECT_EQ(built.control("oMissing"), nullptr);

  // The colour column applies when the layout is created.
  EXPECT_NE(built.control("oBold")->palette().color(QPalette::Window), toQColor(clr::Red));
  built.create();
  EXPECT_EQ(built.control("oBold")->palette().color(QPalette::Window), toQColor(clr::Red));
}

// A layout class as the generated ones are written: members listed once,
// bound by name, a member the table lacks logged under the window's name.
#define ORV_SMALL_CONTROLS(X) X(XG_DesignSLE, oValue) X(QLabel, cHead) X(QLabel, oGone)
// The macro list is expanded twice, once to declare the members and once to bind them, so a
// control added to the list gets both. The binding comes after the build, since it looks the names
// up in layout_.
struct SmallLayout : QWidget {
  SmallLayout() {
    // The name is set before the controls are bound, because the log line for a missing member
    // begins with it.
    setObjectName("SMALL");
    layout_ = buildGeneratedLayout(this, this, kSmall);
    ORV_SMALL_CONTROLS(ORV_LAYOUT_BIND)
  }
  ORV_SMALL_CONTROLS(ORV_LAYOUT_MEMBER)
  BuiltLayout layout_;
};

TEST(LayoutTable, GeneratedLayoutsBindTheirMembersAndTakeThePageFontAtCreate) {
  test::UiFixture f;
  // The log hook must be in place before the page is constructed, since the binding in its
  // constructor writes the line about oGone.
  Logged log;
  const int codePage = pub().nPubCodePage;
  SmallLayout page;
  EXPECT_EQ(page.oValue, page.layout_.control("oValue"));
  EXPECT_EQ(caption(page.cHead), "Head");
  EXPECT_EQ(page.oGone, nullptr);
  EXPECT_EQ(log.lines, std::vector<std::string>{"SMALL: no control oGone"});
  EXPECT_EQ(test::fontKey(page.font()), test::fontKey(fontFromCompoundName("8.Arial")));
  EXPECT_EQ(page.oValue->nColBG, layoutBackground());

  // The code page changes between building and creating. The page was built with the "8.Arial"
  // font and takes pubFont's Arial8 at create, so the font is settled again in that second step,
  // along with the colour column.
  pub().nPubCodePage = 850;
  createGeneratedLayout(&page, page.layout_);
  EXPECT_EQ(test::fontKey(page.font()), test::fontKey(pubFont(PubFont::Arial8)));
  EXPECT_EQ(page.layout_.control("oBold")->palette().color(QPalette::Window), toQColor(clr::Red));
  // The code page is shared through pub(), so the value saved at the start is put back.
  pub().nPubCodePage = codePage;
}

// Gives the checker and the builder the same faulty rows. The checker describes each problem by
// row number, counted from 1, and member name; the builder still makes what it can.
TEST(LayoutTable, BadRowsAreReportedAndMadeNoHarm) {
  test::UiFixture f;
  const ControlRow bad[] = {
      ControlRow("oLabel", Family::Static).at(0, 0).size(10, 10),
      ControlRow("oField", Family::Entry).in("oLabel").at(0, 0).size(48, 22),
      ControlRow("oInBox", Family::Static).in("oField").at(0, 0).size(10, 10),
      ControlRow("oOrphan", Family::Static).in("oNowhere").at(0, 0).size(10, 10),
      ControlRow("oCheck", Family::CheckBox).at(0, 0).size(16, 24).max(3),
      ControlRow("", Family::Static),
      ControlRow("oOdd", static_cast<Family>(kFamilyCount)),
      ControlRow("oNeg", Family::Static).size(-1, 4),
  };
  const auto problems = checkLayoutTable(bad);
  const std::string expected[] = {
      "row 3 oInBox: parent oField is no static container",
      "row 4 oOrphan: parent oNowhere is not made before it",
      "row 5 oCheck: maximum length or template on a check box",
      "row 6 : no member name",
      "row 7 oOdd: unknown family " + std::to_string(kFamilyCount),
      "row 8 oNeg: negative size",
  };
  // The problems may come in any order. The count compared afterwards makes sure that nothing else
  // is reported, for example about oField, which is larger than the label holding it.
  for (const std::string& e : expected)
    EXPECT_NE(std::find(problems.begin(), problems.end(), e), problems.end()) << e;
  EXPECT_EQ(problems.size(), std::size(expected));

  // Installed after checkLayoutTable has run, so the lines counted at the end come from
  // buildLayout alone. It logs three lines where the checker found six problems.
  Logged log;
  QWidget area;
  area.setObjectName("Area");
  BuiltLayout built = buildLayout(&area, bad, {});
  EXPECT_EQ(built.controls().size(), 6u);  // the unnamed row and the unknown family are left out
  // A control whose parent is unknown is placed directly in the area instead of being dropped.
  EXPECT_EQ(built.control("oOrphan")->parentWidget(), &area);
  EXPECT_EQ(log.lines.size(), 3u) << testing::PrintToString(log.lines);
}

TEST(LayoutTable, ListBoxesAndRightAlignedStatics) {
  test::UiFixture f;
  constexpr ControlRow rows[] = {
      ControlRow("cLabel", Family::Static).at(0, 0).size(60, 24).text(Caption::literal("Name: ")).right(),
      ControlRow("oChosen", Family::ListBox).at(10, 30).size(120, 80).tab(),
  };
  // The expected number of controls per family, indexed by the family's value. Families not set
  // here stay 0 through the empty braces.
  FamilyCounts counts{};
  counts[static_cast<int>(Family::Static)] = 1;
  counts[static_cast<int>(Family::ListBox)] = 1;
  EXPECT_TRUE(checkLayoutTable(rows, counts).empty());
  QWidget area;
  area.resize(300, 200);
  BuiltLayout built = buildLayout(&area, rows, {.disabledBackground = rgbColor(1, 2, 3)});
  // right() changes the horizontal side and keeps the text centred vertically.
  EXPECT_EQ(built.get<QLabel>("cLabel")->alignment(), Qt::AlignRight | Qt::AlignVCenter);
  auto* list = built.get<XG_DesignListBox>("oChosen");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(built.find("oChosen")->placed, list->oStatic);
  EXPECT_EQ(currentPos(list->oStatic), (Pos{10, 30}));
  // The tab() setting shows as StrongFocus, which takes the focus by the Tab key as well as by a
  // click.
  EXPECT_EQ(list->focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(list->nColBG, rgbColor(1, 2, 3));

  // Marking by position: setData marks exactly the given items, getData reads them ascending.
  for (const char* t : {"a", "b", "c", "d"}) list->addItem(t);
  list->markMode(3);
  // Positions count from 1 and their order does not matter. With four items, 9 names none and is
  // passed over, so 2 and 4 are marked.
  list->setData({4, 2, 9});
  EXPECT_EQ(list->getData(), (std::vector<int>{2, 4}));
  // Deleting item 2 moves the later ones up. The mark stays with its item "d", which was at 4 and
  // is now read at 3. A position beyond the end gives false and changes nothing.
  EXPECT_TRUE(list->delItem(2));
  EXPECT_FALSE(list->delItem(9));
  EXPECT_EQ(list->getData(), (std::vector<int>{3}));
  list->setData({});
  EXPECT_TRUE(list->getData().empty());
}

// A key ties several controls to one logical row, whatever their families. Keys match without
// regard to case, and the controls come back in table order, so "pd" and "PD" land in the same
// row.
TEST(LayoutTable, RowKeysUnalignedStaticsAndLiteralCharacters) {
  test::UiFixture f;
  constexpr ControlRow rows[] = {
      ControlRow("cPD", Family::Static).at(0, 60).size(80, 22).text(Caption::literal("PD")).key("PD"),
      ControlRow("PDR", Family::Entry).at(90, 60).size(44, 22).key("PD"),
      ControlRow("cHeight", Family::Static)
          .at(0, 30)
          .size(80, 22)
          .text(Caption::literal("Höhe"))
          .key("HEIGHT"),
      ControlRow("cNote", Family::Static).at(0, 0).size(80, 22).text(Caption::literal("2°")).unaligned(),
      ControlRow("PDL", Family::Entry).at(140, 60).size(44, 22).key("pd"),
  };
  EXPECT_TRUE(checkLayoutTable(rows).empty());
  QWidget area;
  area.resize(300, 100);
  BuiltLayout built = buildLayout(&area, rows, {});
  std::vector<std::string> pd;
  for (const BuiltLayout::Made* m : built.row("Pd")) pd.push_back(m->row->member.data());
  EXPECT_EQ(pd, (std::vector<std::string>{"cPD", "PDR", "PDL"}));
  ASSERT_EQ(built.row("HEIGHT").size(), 1u);
  EXPECT_EQ(built.row("HEIGHT")[0]->control, built.control("cHeight"));
  EXPECT_TRUE(built.row("INSET").empty());
  EXPECT_TRUE(built.row("").empty()) << "controls without a key form no row";

  // Without any alignment setting a static is centred vertically at the left; unaligned() puts its
  // text at the top left.
  EXPECT_EQ(built.get<QLabel>("cNote")->alignment(), Qt::AlignLeft | Qt::AlignTop);
  EXPECT_EQ(built.get<QLabel>("cPD")->alignment(), Qt::AlignLeft | Qt::AlignVCenter);

  // Literals are characters, held as program text in the active OEM code page.
  EXPECT_EQ(caption(built.control("cHeight")), "H\x94he");
  // In code page 850 the degree sign is byte F8 and the o with two dots is byte 94. caption gives
  // these bytes, while the label's own text is Unicode.
  EXPECT_EQ(caption(built.control("cNote")), "2\xF8");
  EXPECT_EQ(built.get<QLabel>("cHeight")->text(), QString::fromUtf8("Höhe"));
  // Code page 866 also has the degree sign at F8, so cNote gives the same byte again. It has no o
  // with two dots, so cHeight is not compared for this build.
  platform::setActiveCodePages(866, 1251);
  BuiltLayout russian = buildLayout(&area, rows, {});
  EXPECT_EQ(russian.get<QLabel>("cNote")->text(), QString::fromUtf8("2°"));
  EXPECT_EQ(caption(russian.control("cNote")), "2\xF8");
  // The active code pages outlast the test, so they go back to the pair used for the first build.
  platform::setActiveCodePages(850, 1252);
}

TEST(LayoutTable, MultiLineFieldsInTheirRim) {
  test::UiFixture f;
  constexpr ControlRow rows[] = {
      ControlRow("oNote", Family::MultiLine).at(20, 4).size(200, 60).tab().colour(clr::SysEntryField),
      ControlRow("oPlain", Family::MultiLine).at(20, 70).size(200, 30),
  };
  // The table is checked against two multi-line fields and no control of another family.
  FamilyCounts counts{};
  counts[static_cast<int>(Family::MultiLine)] = 2;
  EXPECT_TRUE(checkLayoutTable(rows, counts).empty());
  QWidget area;
  area.resize(300, 120);
  BuiltLayout built = buildLayout(&area, rows, {.disabledBackground = rgbColor(1, 2, 3)});
  auto* note = built.get<XG_DesignMLE>("ONOTE");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(built.find("oNote")->placed, note->oStatic);
  EXPECT_EQ(currentPos(note->oStatic), (Pos{20, 4}));
  EXPECT_EQ(currentSize(note->oStatic), (Size{200, 60}));
  EXPECT_EQ(note->focusPolicy(), Qt::StrongFocus);
  // Without tab() a multi-line field takes the focus by a click but not by the Tab key.
  EXPECT_EQ(built.get<XG_DesignMLE>("oPlain")->focusPolicy(), Qt::ClickFocus);
  EXPECT_EQ(note->palette().color(QPalette::Disabled, QPalette::Window), toQColor(rgbColor(1, 2, 3)));
  built.create();
  // The colour of the oNote row is a system colour. After create it shows as the palette's own
  // entry field colour in the Base role, the one Qt paints behind text in entry widgets.
  EXPECT_EQ(note->palette().color(QPalette::Base),
            QApplication::palette().color(QPalette::Active, QPalette::Base));

  // A page that reads no background leaves the toolkit's disabled colours.
  QWidget plain;
  // The comparison is with a fresh widget, so the test holds under whatever palette the style
  // brings.
  BuiltLayout untouched = buildLayout(&plain, rows, {.setDisabledBackground = false});
  EXPECT_EQ(untouched.control("oPlain")->palette().color(QPalette::Disabled, QPalette::Window),
            QWidget().palette().color(QPalette::Disabled, QPalette::Window));
}

// Compares the plain template with the two options. The first two numbers are the width and the
// decimals. LeadingNumber reads as far as the text is a number, and Whole shows a result wider
// than the template instead of refusing it.
TEST(NumberTemplate, TheRuntimesReadingAndWholeNumbersAreOptions) {
  constexpr NumberTemplate keep{5, 1, false, true};
  constexpr NumberTemplate runtime{5, 1, false, true, NotANumber::LeadingNumber, TooWide::Whole};
  constexpr NumberTemplate narrow{2, 0, false, true, NotANumber::LeadingNumber, TooWide::Whole};
  // An empty shown value means that apply gives no text and the typed text is to stay.
  struct Case {
    NumberTemplate t;
    const char* typed;
    std::optional<std::string> shown;
  };
  // With LeadingNumber "abc" and "-" hold no digits and count as zero, while blank input still
  // gives nothing. "12abc" stops after 12, and a comma is read as the decimal point. For Whole,
  // "12" with width 3 and one decimal becomes "12.0", four characters.
  const Case cases[] = {
      {keep, "abc", std::nullopt},
      {runtime, "abc", "0.0"},
      {runtime, "12abc", "12.0"},
      {runtime, "1,5x", "1.5"},
      {runtime, "-", "0.0"},
      {runtime, "  ", std::nullopt},
      {runtime, "31,5", "31.5"},
      {keep, "123456", std::nullopt},
      {runtime, "123456", "123456.0"},
      {narrow, "40", "40"},
      {narrow, "100", "100"},
      {narrow, "-12", "-12"},
      {narrow, "5", "5"},
      {{3, 1, false, true, NotANumber::KeepTyped, TooWide::Whole}, "12", "12.0"},
      {{3, 1, false, true, NotANumber::KeepTyped, TooWide::Whole}, "2", "2.0"},
      {{3, 1, false, true, NotANumber::KeepTyped, TooWide::Whole}, "x", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(c.t.apply(c.typed), c.shown);
  }
}

// Line frames, thumbnails and picture buttons; a line frame and a radio box
// hold controls as a static does.
TEST(LayoutTable, FramesThumbnailsAndPictureButtons) {
  test::UiFixture f;
  constexpr ControlRow rows[] = {
      ControlRow("oShape", Family::LineFrame).at(5, -10).size(120, 100),
      ControlRow("cInShape", Family::Static)
          .in("oShape")
          .at(4, 4)
          .size(40, 20)
          .text(Caption::text(37) + Caption::literal("X")),
      ControlRow("Picture_1", Family::Thumbnail).at(130, 10).size(136, 160),
      ControlRow("oTop", Family::Button).at(270, 10).size(24, 24).text("Top").centred(),
      ControlRow("lBox", Family::RadioBox).at(300, 10).size(80, 20),
      ControlRow("cDummy", Family::Static).in("lBox").size(0, 0),
      ControlRow("cInTile", Family::Static).in("Picture_1").size(10, 10),
      ControlRow("cInButton", Family::Static).in("oTop").size(10, 10),
  };
  // The last two rows name a thumbnail and a button as parents, which hold no controls. The zero
  // size of cDummy is accepted, as negative sizes are what the checker refuses.
  const auto problems = checkLayoutTable(rows);
  EXPECT_EQ(problems, (std::vector<std::string>{"row 7 cInTile: parent Picture_1 is no static container",
                                                "row 8 cInButton: parent oTop is no static container"}));
  for (Family family : {Family::LineFrame, Family::Thumbnail, Family::Button})
    EXPECT_FALSE(familyName(family).empty());

  QWidget area;
  area.resize(400, 200);
  // The build takes the first six rows, leaving out the two the checker has just refused.
  BuiltLayout built = buildLayout(&area, std::span(rows).first(6), {.disabledBackground = rgbColor(1, 2, 3)});
  auto* frame = built.get<XG_DesignLineFrame>("OSHAPE");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(currentPos(frame), (Pos{5, -10}));
  // At y -10 with a height of 100 the frame reaches from 10 below the area's bottom edge to 90
  // above it, so its top is at 200 - 90 = 110.
  EXPECT_EQ(frame->geometry().top(), 200 - 90);
  EXPECT_EQ(built.control("cInShape")->parentWidget(), frame);
  // A caption may be joined from a numbered text and a literal: text 37 gives "L_37" here and the
  // X follows.
  EXPECT_EQ(caption(built.control("cInShape")), "L_37X");
  auto* tile = built.get<XG_DesignThumbnail>("Picture_1");
  ASSERT_NE(tile, nullptr);
  // The thumbnail is placed by its oFrame, as entry fields are by oStatic.
  EXPECT_EQ(built.find("Picture_1")->placed, tile->oFrame);
  EXPECT_EQ(currentPos(tile->oFrame), (Pos{130, 10}));
  EXPECT_EQ(currentSize(tile->oFrame), (Size{136, 160}));
  auto* top = built.get<XG_DesignButton>("oTop");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(caption(top), "Top");
  EXPECT_EQ(top->palette().color(QPalette::Disabled, QPalette::Window), toQColor(rgbColor(1, 2, 3)));
  EXPECT_EQ(built.control("cDummy")->parentWidget(), built.control("lBox"));
}

// The third field of a template fills with leading zeros and the fourth drops leading blanks: with
// width 2, "5" becomes " 5" when the fourth is false.
TEST(NumberTemplate, FormatsANumberOrKeepsTheTypedText) {
  struct Case {
    NumberTemplate t;
    const char* typed;
    std::optional<std::string> shown;
  };
  // The sign counts in the width, so -5 in three places is "-05". Numbers are rounded before they
  // are filled: 4.6 gives 5 and then "005", and 7.5 gives 8. When -0.04 rounds to zero its minus
  // sign goes too. Text that is not wholly one number, such as "1,2,3" or "5-", gives nothing.
  const Case cases[] = {
      {{3, 0, true, false}, "5", "005"},
      {{3, 0, true, false}, "-5", "-05"},
      {{3, 0, true, false}, "4.6", "005"},
      {{3, 0, true, false}, "1000", std::nullopt},  // too wide: the runtime's asterisks are not shown
      {{5, 1, false, true}, " 22,5 ", "22.5"},
      {{5, 1, false, true}, "+3", "3.0"},
      {{5, 1, false, true}, ".5", "0.5"},
      {{5, 1, false, true}, "-0.04", "0.0"},
      {{5, 2, false, true}, "6", "6.00"},
      {{2, 0, false, false}, "5", " 5"},
      {{3, 0, false, true}, "7.5", "8"},
      {{5, 1, false, true}, "", std::nullopt},
      {{5, 1, false, true}, "1,2,3", std::nullopt},
      {{5, 1, false, true}, "1.2.", std::nullopt},
      {{5, 1, false, true}, "-", std::nullopt},
      {{5, 1, false, true}, "5-", std::nullopt},
      {{5, 1, false, true}, "1 2", std::nullopt},
      {{5, 1, false, true}, "AXIS+1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(c.t.apply(c.typed), c.shown);
  }
}

}  // namespace
}  // namespace orv::ui
