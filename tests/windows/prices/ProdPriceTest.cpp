// The price window: levels and headings from the settings, rows moved
// together, sums, frame line, totals and the window's size; bad input.
#include <gtest/gtest.h>

#include <QComboBox>
#include <cmath>
#include <limits>

#include "catalogue/Zu6Tables.h"
#include "platform/Text.h"
#include "platform/dbf/WorkAreas.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/Resources.h"
#include "uisupport/UiHarness.h"
#include "windows/prices/PriceWindowFixture.h"
#include "windows/prices/ProdPrice.h"

namespace orv::windows::prices::test {
namespace {

// Builds the price window for one order in the order it needs: oOrder and oLensDlg are set first,
// then create() lays the window out. Nothing here calls show(), so the tests read a window that
// need not be on screen. Changing the order afterwards does not alter these checks; the tests
// build a second Shown to see a changed order.
struct Shown {
  Shown(std::shared_ptr<order::Order_Header> o, Ticks t = {}) : order(std::move(o)), ticks(t) {
    window.oOrder = order;
    window.oLensDlg = &ticks;
    window.create();
  }
  QLabel* at(const char* prefix, int row, const char* suffix) const {
    return window.rowField(prefix, row, suffix);
  }
  std::string cell(const char* prefix, int row, const char* suffix) const {
    return text(at(prefix, row, suffix));
  }
  // Asks isHidden() and not isVisible(): a child of a window that is not on screen is never
  // visible in Qt, while isHidden() still tells whether the control itself was hidden. A missing
  // control counts as not shown.
  bool shown(const QWidget* w) const { return w && !w->isHidden(); }
  // The y values grow upwards here, so row 1 has a larger y than the sum row below it.
  int rowY(int row) const { return ui::currentPos(at("Prod", row, "R")).y; }

  std::shared_ptr<order::Order_Header> order;
  // The window holds a pointer to this member. Members are destroyed in reverse order, so ticks
  // must stay declared before window to outlive it.
  Ticks ticks;
  ProdPrice window;
};

// The longer side gives the number of rows, max(3, 5) = 5. One blank row follows and then the
// sums, so the sum row is 5 + 2 = 7.
TEST(PriceWindow, ThreeRightAndFiveLeftLinesMakeFiveRowsAndTheSumRowSeven) {
  PriceEnv env("", "[PRICE]\nCOLUMN_2=3\n");
  Shown s(orderOf(3, 5));
  // The height follows the sum row: 220 + 20 * 7 = 360.
  EXPECT_EQ(ui::currentSize(&s.window), (ui::Size{890, 360}));
  // Centred on a screen of 1280 by 1024 and then moved 50 to the left: x = 195 - 50 = 145, y =
  // 332.
  EXPECT_EQ(ui::currentPos(&s.window), (ui::Pos{(1280 - 890) / 2 - 50, (1024 - 360) / 2}));
  EXPECT_EQ(s.cell("Prod", 1, "R"), "R 1");
  EXPECT_EQ(s.cell("Price", 1, "R1"), " 201.00");  // level 2
  EXPECT_EQ(s.cell("Price", 1, "R2"), " 301.00");  // level 3
  EXPECT_EQ(s.cell("Prod", 5, "L"), "L 5");
  EXPECT_EQ(s.cell("Prod", 4, "R"), "");  // the right side has no line 4
  EXPECT_EQ(s.cell("Prod", 6, "R"), "");
  EXPECT_EQ(s.cell("Prod", 7, "R"), "Summe rechts");
  // The right lines cost 201, 202 and 203 at level 2, together 606.00. The left column beside it
  // adds 301 to 305 at level 3, which is 1515.00.
  EXPECT_EQ(s.cell("Price", 7, "R1"), " 606.00");
  EXPECT_EQ(s.cell("Price", 7, "L2"), "1515.00");
  EXPECT_EQ(s.cell("Prod", 7, "L"), "Summe links");
  EXPECT_EQ(orv::test::fontKey(s.at("Prod", 7, "L")->font()),
            orv::test::fontKey(ui::pubFont(ui::PubFont::Arial9Fett)));
  EXPECT_EQ(orv::test::fontKey(s.window.CPREIS->font()),
            orv::test::fontKey(ui::pubFont(ui::PubFont::Arial12Fett)));
  EXPECT_EQ(orv::test::fontKey(s.window.LEVEL11->font()),
            orv::test::fontKey(ui::pubFont(ui::PubFont::Arial9Fett)));
  EXPECT_EQ(orv::test::fontKey(s.at("Prod", 1, "R")->font()),
            orv::test::fontKey(ui::pubFont(ui::PubFont::Arial8)));
  EXPECT_EQ(s.window.windowIcon().isNull(), ui::icon(ui::kIconProgram).isNull());
  // Both sides together: at level 2 606 + 1015 = 1621, at level 3 906 + 1515 = 2421. Totals are
  // eight characters wide, the prices in the rows seven, so the leading blanks differ.
  EXPECT_EQ(text(s.window.SUM1), " 1621.00");
  EXPECT_EQ(text(s.window.SUM2), " 2421.00");
  // Row 7 at y 100, each row above it 20 higher; the headings 28 above row 1.
  EXPECT_EQ(s.rowY(7), 100);
  // Six rows above the sum row: 100 + 6 * 20 = 220.
  EXPECT_EQ(s.rowY(1), 220);
  EXPECT_EQ(ui::currentPos(s.window.LEVEL11).y, 248);
  EXPECT_EQ(ui::currentPos(s.window.CPREIS).y, 276);
  EXPECT_EQ(ui::currentPos(s.at("Price", 3, "L2")), (ui::Pos{696, 180}));
  // Controls exist for twelve rows whatever the order holds; those past the sum row are hidden,
  // not missing.
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(s.shown(s.at("Price", n, "L1")), n <= 7) << n;
  EXPECT_EQ(ui::currentPos(s.window.SUM1), (ui::Pos{260, 44}));
  EXPECT_EQ(ui::currentPos(s.window.PRODFRAME), (ui::Pos{12, 74}));
  // The bar covers the right edge of the content area.
  ASSERT_NE(s.window.oControl, nullptr);
  const ui::Size area = ui::drawingArea(s.window.oWin);
  // The bar starts 99 from the right edge of the area and reaches one pixel beyond it at the top
  // and at the bottom, hence y -1 and a height of area.h + 2.
  EXPECT_EQ(ui::currentPos(s.window.oControl), (ui::Pos{area.w - 99, -1}));
  EXPECT_EQ(ui::currentSize(s.window.oControl).h, area.h + 2);
}

TEST(PriceWindow, TheWindowGrowsWithTheRows) {
  struct Case {
    int right, left, sumRow, height;
  };
  // The sum row is the larger side plus 2, whichever side that is, and the height is 220 + 20
  // times the sum row. For 4 right and 9 left lines that gives row 11 and 440.
  for (const Case c : {Case{10, 2, 12, 460}, Case{1, 0, 3, 280}, Case{0, 1, 3, 280}, Case{4, 9, 11, 440}}) {
    PriceEnv env;
    Shown s(orderOf(c.right, c.left));
    SCOPED_TRACE(std::to_string(c.right) + "/" + std::to_string(c.left));
    EXPECT_EQ(ui::currentSize(&s.window), (ui::Size{890, c.height}));
    EXPECT_EQ(s.cell("Prod", c.sumRow, "R"), "Summe rechts");
    EXPECT_EQ(s.rowY(c.sumRow), 100);
    // The sum row stays at y 100 and the headings move instead. For sum row 3 they stand at 328 -
    // 8 * 20 = 168, which is 28 above row 1 at y 140.
    EXPECT_EQ(ui::currentPos(s.window.LEVEL11).y, 328 - (11 - c.sumRow) * 20);
    for (int n = c.sumRow + 1; n <= 12; ++n) EXPECT_FALSE(s.shown(s.at("Prod", n, "R"))) << n;
  }
}

// A side counts when it is ticked in the opener or ordered. With neither on both sides there are
// no lines, so the sum row lands on 0 + 2 = 2 and stays visible but blank.
TEST(PriceWindow, BothSidesUntickedAndNotOrderedLeaveAnEmptySumRowTwo) {
  PriceEnv env;
  auto o = orderOf(3, 3);
  // lOrder has to be cleared too: the ticks alone would not take the lines away from a side that
  // counts as ordered for its sum.
  o->oSideR->lOrder = o->oSideL->lOrder = false;
  Shown s(o, Ticks{false, false});
  EXPECT_EQ(ui::currentSize(&s.window), (ui::Size{890, 260}));
  EXPECT_EQ(s.cell("Prod", 1, "R"), "");
  EXPECT_EQ(s.cell("Prod", 2, "R"), "");
  EXPECT_TRUE(s.shown(s.at("Prod", 2, "R")));
  for (int n = 3; n <= 12; ++n) EXPECT_FALSE(s.shown(s.at("Prod", n, "L"))) << n;
  EXPECT_EQ(text(s.window.SUM1), "    0.00");

  // Unticked but ordered: no rows, the sum row shows 0.00.
  o->oSideR->lOrder = true;
  Shown ordered(o, Ticks{false, false});
  EXPECT_EQ(ordered.cell("Prod", 2, "R"), "Summe rechts");
  EXPECT_EQ(ordered.cell("Price", 2, "R1"), "   0.00");
}

// What the settings make of the columns: levels, headings, what is hidden.
TEST(PriceWindow, LevelsHeadingsAndSwitchFromTheSettings) {
  // One row of settings and what the window makes of them. lens and user are the texts given to
  // PriceEnv; price and price2 are the levels of the two columns, and second tells whether the
  // second column is in use at all. price2 keeps a level even when second is false.
  struct Case {
    const char* name;
    const char* lens;
    const char* user;
    int price, price2;
    bool second;
    const char* head1;
    const char* head2;
    bool headings, switchShown;
    const char* price1R1;
  };
  // The heading text is not the level number: level 2 is headed "Level 1" in the generic set and
  // "Level 90" in the simple one. A generic COLUMN=1 becomes 2, JQX may stay at 1, and UWA and QAY
  // are held at 1 whatever COLUMN says. The second column is off when COLUMN_2 is missing, 0,
  // negative or not a number.
  const Case cases[] = {
      {"missing, generic", "", "", 2, 2, false, "Level 1", "Level 1", true, false, " 201.00"},
      {"1 raised to 2", "", "[PRICE]\nCOLUMN=1\n", 2, 2, false, "Level 1", "Level 1", true, false, " 201.00"},
      {"second at 3", "", "[PRICE]\nCOLUMN_2=3\n", 2, 3, true, "Level 1", "Level 2", true, false, " 201.00"},
      {"second 0", "", "[PRICE]\nCOLUMN_2=0\n", 2, 2, false, "Level 1", "Level 1", true, false, " 201.00"},
      {"JQX keeps 1", "[CONFIGURATION]\nTYPE=JQX\n", "[PRICE]\nCOLUMN=1\nCOLUMN_2=2\n", 1, 2, true, "EK",
       "UVP", true, false, " 101.00"},
      {"UWA forces 1", "[CONFIGURATION]\nTYPE=UWA\n", "[PRICE]\nCOLUMN=3\n", 1, 2, false, "EK", "Level 1",
       true, false, " 101.00"},
      {"QAY forces 1", "[CONFIGURATION]\nTYPE=QAY\n", "[PRICE]\nCOLUMN=3\nCOLUMN_2=5\n", 1, 5, true, "EK",
       "Kalkuliert", true, false, " 101.00"},
      {"simple, default 2", "[CONFIGURATION]\nPRICE=SIMPLE\n", "[PRICE]\nCOLUMN=5\nSWITCH=YES\n", 2, 1, false,
       "Level 90", "EK", false, false, " 201.00"},
      {"simple, 3", "[CONFIGURATION]\nPRICE=SIMPLE\n[PRICE]\nCOLUMN=3\n", "", 3, 1, false, "Level 115", "EK",
       false, false, " 301.00"},
      {"XUH", "[CONFIGURATION]\nTYPE=XUH\n", "", 2, 1, false, "Level 90", "EK", false, false, " 201.00"},
      {"KIWCH", "[MEROVANT]\nTYPE=KIWCH\n", "[PRICE]\nSWITCH=YES\nCOLUMN_2=4\n", 2, 4, true, "Level 90",
       "Level 105", false, true, " 201.00"},
      {"switch YES", "", "[PRICE]\nSWITCH=YES\n", 2, 2, false, "Level 1", "Level 1", true, true, " 201.00"},
      // Levels without a heading are taken as the nearest one that has one.
      {"level 9", "", "[PRICE]\nCOLUMN=9\nCOLUMN_2=-3\n", 5, 2, false, "Kalkuliert", "Level 1", true, false,
       " 501.00"},
      {"JQX level 6", "[CONFIGURATION]\nTYPE=JQX\n", "[PRICE]\nCOLUMN=6\nCOLUMN_2=abc\n", 3, 1, false, "",
       "EK", true, false, " 301.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PriceEnv env(c.lens, c.user);
    Shown s(orderOf(2, 2));
    EXPECT_EQ(s.window.nPrice, c.price);
    EXPECT_EQ(s.window.nPrice2, c.price2);
    EXPECT_EQ(s.window.lPrice2, c.second);
    // The heading texts are compared even where the headings are hidden, so the simple cases still
    // have a defined text in both.
    EXPECT_EQ(text(s.window.LEVEL11), c.head1);
    EXPECT_EQ(text(s.window.LEVEL22), c.head2);
    EXPECT_EQ(s.shown(s.window.LEVEL11), c.headings);
    // The second heading needs both conditions: headings in use and a second column.
    EXPECT_EQ(s.shown(s.window.LEVEL21), c.headings && c.second);
    EXPECT_EQ(s.shown(s.window.SUM2), c.second);
    EXPECT_EQ(s.shown(s.at("Price", 1, "R2")), c.second);
    EXPECT_EQ(s.shown(s.window.CBPRICESWITCH), c.switchShown);
    EXPECT_EQ(s.cell("Price", 1, "R1"), c.price1R1);
  }
}

TEST(PriceWindow, TheSwitchRedrawsTheFirstColumnAtTheChosenLevel) {
  PriceEnv env("", "[PRICE]\nSWITCH=YES\nCOLUMN_2=3\n");
  Shown s(orderOf(2, 1));
  ui::XG_DesignComboBox* sw = s.window.CBPRICESWITCH;
  // The switch offers three entries for the levels 2, 3 and 5, so index 2 below means level 5 and
  // not level 3.
  ASSERT_EQ(sw->count(), 3);
  EXPECT_EQ(ui::fromQString(sw->currentText()), "Level 1");
  sw->setCurrentIndex(2);
  // Qt sends activated only for a choice by the user, not for setCurrentIndex, so the test sends
  // it itself. Without this line nothing would be redrawn.
  emit sw->activated(2);
  EXPECT_EQ(s.window.nPrice, 5);
  EXPECT_EQ(text(s.window.LEVEL11), "Kalkuliert");
  EXPECT_EQ(text(s.window.LEVEL12), "Kalkuliert");
  EXPECT_EQ(s.cell("Price", 2, "R1"), " 502.00");
  EXPECT_EQ(s.cell("Price", 2, "R2"), " 302.00");  // the second column stays at level 3
  // At level 5 the three lines cost 501 + 502 + 501 = 1504. The second total stays 301 + 302 + 301
  // = 904.
  EXPECT_EQ(text(s.window.SUM1), " 1504.00");
  EXPECT_EQ(text(s.window.SUM2), "  904.00");
  // Switching changes texts only. Two rows put the sum row at 4, so the height remains 220 + 80 =
  // 300.
  EXPECT_EQ(ui::currentSize(&s.window), (ui::Size{890, 300}));

  // Editions UWA and QAY: level 1 has no entry; the first entry shows, the
  // prices stay at level 1 until the user chooses.
  PriceEnv uwa("[CONFIGURATION]\nTYPE=UWA\n", "[PRICE]\nSWITCH=YES\n");
  Shown u(orderOf(1, 0));
  EXPECT_EQ(ui::fromQString(u.window.CBPRICESWITCH->currentText()), "Level 1");
  EXPECT_EQ(u.cell("Price", 1, "R1"), " 101.00");
}

TEST(PriceWindow, CodeModeShowsEachLinesOwnProductCode) {
  // SHOWCODE turns the first column into product codes, which leaves the prices to the second
  // column. It is therefore shown although COLUMN_2 is not set.
  PriceEnv env("[PRICE]\nSHOWCODE=YES\n");
  auto o = orderOf(3, 1);
  // A surcharge line between: the component slots no longer match the lines.
  (*o->oSideR->aCode)[0] = platform::Value::newArray({"LENS", "01"});
  (*o->oSideR->aCode)[1] = platform::Value::newArray({"TINT", "02"});
  (*o->oSideR->aProd)[1] = platform::Value::newArray({"  SUR ", "8", "Surcharge"});
  Shown s(o);
  EXPECT_EQ(text(s.window.LEVEL11), "Code");
  EXPECT_EQ(text(s.window.LEVEL21), "Level 1");
  EXPECT_EQ(s.window.nPrice2, 2);
  EXPECT_EQ(s.cell("Price", 1, "R1"), "RC1");
  // The code is taken from the line's own first element, with the blanks trimmed, not from the
  // entry of aCode at the same index, which says TINT here.
  EXPECT_EQ(s.cell("Price", 2, "R1"), "SUR");
  EXPECT_EQ(s.cell("Price", 2, "R2"), " 202.00");
  EXPECT_TRUE(s.at("Price", 2, "R1")->alignment() & Qt::AlignLeft);
  EXPECT_TRUE(s.window.LEVEL12->alignment() & Qt::AlignLeft);
  EXPECT_EQ(ui::currentPos(s.window.LEVEL11).x, 272);
  EXPECT_EQ(ui::currentSize(s.window.LEVEL11), (ui::Size{48, 20}));
  EXPECT_TRUE(s.shown(s.window.LEVEL21));
  EXPECT_TRUE(s.shown(s.at("Price", 1, "R2")));
  // Codes cannot be added up, so the first total and the first cell of the sum row are hidden
  // while the second column keeps both.
  EXPECT_FALSE(s.shown(s.window.SUM1));
  EXPECT_FALSE(s.shown(s.at("Price", 5, "R1")));  // the sum row's first column
  EXPECT_EQ(s.cell("Price", 5, "R2"), " 606.00");
  // 201 + 202 + 203 on the right and 201 on the left make 807.00.
  EXPECT_EQ(text(s.window.SUM2), "  807.00");
}

// A line whose second element is "7" is left out. The row closes up only when both sides drop it;
// otherwise the side without the line shows a blank, so that the lines of both sides stay level
// with each other.
TEST(PriceWindow, CutToOrderLinesAreLeftOutWithHidecto) {
  PriceEnv env("[PRODUCT]\nHIDECTO=YES\n");
  auto o = orderOf(4, 4);
  (*(*o->oSideR->aProd)[2].array())[1] = platform::Value("7");
  (*(*o->oSideL->aProd)[2].array())[1] = platform::Value("7");
  Shown both(o);
  EXPECT_EQ(both.cell("Prod", 2, "R"), "R 2");
  EXPECT_EQ(both.cell("Prod", 3, "R"), "R 4");
  EXPECT_EQ(both.cell("Prod", 3, "L"), "L 4");
  // 201 + 202 + 204 = 607: the line left out is missing from the sum as well.
  EXPECT_EQ(both.cell("Price", 5, "R1"), " 607.00");  // sum row 5 without line 3
  EXPECT_EQ(ui::currentSize(&both.window), (ui::Size{890, 320}));

  (*(*o->oSideL->aProd)[2].array())[1] = platform::Value("3");
  Shown one(o);
  EXPECT_EQ(one.cell("Prod", 3, "R"), "");
  EXPECT_EQ(one.cell("Prod", 3, "L"), "L 3");
  // The right side's fourth line stays in row 4 although its third is blank, because the left side
  // still uses row 3.
  EXPECT_EQ(one.cell("Prod", 4, "R"), "R 4");
}

// Puts one frame into a PRODFRAME table on disk for the tests of the frame line. env is a member,
// so the settings exist before SetUp creates and opens the table from them.
class PriceWindowFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    tables::createMissingTables(*pub().oLensIni, catalogue::zu6TableFields);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE("PRODFRAME", *pub().oLensIni));
    data::DBF_Table& t = *tables::dbfTable("PRODFRAME");
    data::RecordPtr r = t.Record();
    r->set("SUPPCODE", "LUM");
    r->set("FRAMENO", "TF-1");
    r->set("FREFERENCE", "Test frame");
    // The frame carries two prices in this one text. Which one is shown depends on cReplace of the
    // order, as the second test checks.
    r->set("INFO", "INFO#SEP#PRICE;89.50#REPLACEPRICE;45.00");
    ASSERT_TRUE(t.insert(r));
  }
  // Runs before env is destroyed, so the table is closed while its settings still exist.
  void TearDown() override { platform::dbf::workAreas().closeAll(); }
  // Supplier and frame number together match the row inserted above. The default record type has
  // blanks around its S, and the frame line must appear all the same.
  std::shared_ptr<order::Order_Header> framed(const char* frame = "TF-1", const char* recType = " S ") {
    auto o = orderOf(1, 1);
    o->cSupplier = "LUM";
    o->cFrameNo = frame;
    o->cRecType = recType;
    return o;
  }
  // JQX is the edition that lets the first column stay at level 1, which the loop over both levels
  // below needs.
  PriceEnv env{"[CONFIGURATION]\nTYPE=JQX\n[PRICE]\nSHOWFRAME=YES\n", "[PRICE]\nCOLUMN_2=2\n"};
};

TEST_F(PriceWindowFrame, TheFramePriceCountsInBothColumnsAtAnyLevel) {
  for (const char* column : {"1", "2"}) {
    SCOPED_TRACE(column);
    // The setting is read when the window is created, so it has to be written before the Shown of
    // each pass.
    pub().oUserIni->SetString("PRICE", "COLUMN", column);
    Shown s(framed());
    EXPECT_EQ(platform::allTrim(text(s.window.PRODFRAME)), "Test frame");
    // The frame's price row holds element 1 only; it is the frame's price
    // whatever level the first column shows.
    EXPECT_EQ(text(s.window.PRICEFRAME), "  89.50");
    EXPECT_TRUE(s.shown(s.window.PRICEFRAME));
    EXPECT_EQ(s.window.nPrice, std::stoi(column));
    // At level 1 the lines cost 101 + 101 and the frame 89.50, together 291.50. At level 2 it is
    // 201 + 201 + 89.50 = 491.50.
    EXPECT_EQ(text(s.window.SUM1), std::string(column) == "1" ? "  291.50" : "  491.50");
    EXPECT_EQ(text(s.window.SUM2), "  491.50");
    EXPECT_EQ(ui::currentPos(s.window.PRICEFRAME), (ui::Pos{324, 74}));
  }
}

TEST_F(PriceWindowFrame, ReplacementHiddenPriceAndFramesThatAreNotShown) {
  auto replaced = framed();
  replaced->cReplace = "RE";
  Shown re(replaced);
  EXPECT_EQ(text(re.window.PRICEFRAME), "  45.00");

  // PRICE=NO hides only the frame's price. The amount still counts: 202.00 + 89.50 = 291.50 in the
  // total below.
  pub().oLensIni->SetString("CONFIGURATION", "PRICE", "NO");
  Shown hidden(framed());
  EXPECT_EQ(platform::allTrim(text(hidden.window.PRODFRAME)), "Test frame");
  EXPECT_FALSE(hidden.shown(hidden.window.PRICEFRAME));
  EXPECT_EQ(text(hidden.window.SUM1), "  291.50");
  // Put back so that the windows after this one show the price again.
  pub().oLensIni->SetString("CONFIGURATION", "PRICE", "");

  Shown missing(framed("NOPE"));  // not in the catalogue: the line shows, empty and 0.00
  EXPECT_EQ(text(missing.window.PRODFRAME), "");
  EXPECT_EQ(text(missing.window.PRICEFRAME), "   0.00");
  EXPECT_EQ(text(missing.window.SUM1), "  202.00");

  // Either condition alone suppresses the frame line: record type R with a known frame, or the
  // right type with an empty frame number. The total is then the two lenses, 202.00.
  for (auto o : {framed("TF-1", "R"), framed("")}) {
    Shown none(o);
    EXPECT_EQ(text(none.window.PRICEFRAME), "");
    EXPECT_EQ(text(none.window.SUM1), "  202.00");
  }
  pub().oLensIni->SetString("PRICE", "SHOWFRAME", "NO");
  Shown off(framed());
  EXPECT_EQ(text(off.window.PRODFRAME), "");
}

// Each damaged line tests one way a row can be incomplete. The window must keep the remaining
// lines in step with their own price rows, so a line that is not shown must not shift the prices
// of those after it.
TEST(PriceWindow, BadLinesShowBlanksOrStarsAndNothingFails) {
  PriceEnv env("", "[PRICE]\nCOLUMN_2=5\n");
  auto o = orderOf(0, 0);
  o->oSideR->aProd->push_back(platform::Value::newArray({"A", "1", "Short row"}));
  // Only level 1 is present. Levels 2 and 5, which the two columns ask for, are past the end of
  // this row and count as 0.00.
  o->oSideR->aPrice->push_back(platform::Value::newArray({1.0}));
  o->oSideR->aProd->push_back(platform::Value::newArray({"B"}));  // no text: not shown
  o->oSideR->aPrice->push_back(platform::Value::newArray({}));
  o->oSideR->aProd->push_back(platform::Value::newArray({"C", "3", "Huge"}));
  // 12345678.00 does not fit into seven characters and is shown as stars, while level 5 of the
  // same line still shows its 1.00.
  o->oSideR->aPrice->push_back(platform::Value::newArray({1.0, 12345678.0, 0.0, 0.0, 1.0}));
  o->oSideR->aProd->push_back(platform::Value("not a line"));
  // The fifth product against three price rows: it is listed and costs 0.00.
  o->oSideR->aProd->push_back(platform::Value::newArray({"D", "3", "No price row"}));
  o->oSideL->aProd->push_back(platform::Value::newArray({"E", "1", "NaN"}));
  o->oSideL->aPrice->push_back(
      platform::Value::newArray({1.0, std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0, 2.0}));
  // Without a list of codes the left line must still be shown, as this window is not in code mode.
  o->oSideL->aCode = nullptr;
  Shown s(o);
  EXPECT_EQ(s.cell("Prod", 1, "R"), "Short row");
  EXPECT_EQ(s.cell("Price", 1, "R1"), "   0.00");
  EXPECT_EQ(s.cell("Prod", 2, "R"), "Huge");
  EXPECT_EQ(s.cell("Price", 2, "R1"), "*******");
  EXPECT_EQ(s.cell("Price", 2, "R2"), "   1.00");
  EXPECT_EQ(s.cell("Prod", 3, "R"), "No price row");
  EXPECT_EQ(s.cell("Price", 3, "R2"), "   0.00");
  EXPECT_EQ(s.cell("Price", 1, "L1"), "*******");
  EXPECT_EQ(s.cell("Price", 5, "R1"), "*******");  // the right sum at level 2
  // One NaN on the left and the oversized right sum are enough to turn the total at level 2 into
  // stars, here eight of them.
  EXPECT_EQ(text(s.window.SUM1), "********");
  // Level 5 is not affected: 0 + 1 + 0 on the right and 2 on the left.
  EXPECT_EQ(text(s.window.SUM2), "    3.00");

  // A side with more lines than rows: ten show, every line counts.
  auto many = orderOf(20, 0);
  Shown m(many);
  EXPECT_EQ(m.cell("Prod", 10, "R"), "R 10");
  EXPECT_EQ(m.cell("Prod", 12, "R"), "Summe rechts");
  // 201 to 220 add up to 4210, so the ten lines that have no row are part of the sum.
  EXPECT_EQ(m.cell("Price", 12, "R1"), "4210.00");
  EXPECT_EQ(ui::currentSize(&m.window), (ui::Size{890, 460}));

  // Without an order, an opener or any sides.
  ProdPrice bare;
  // Neither oOrder nor oLensDlg is set, so create() has to cope with both missing.
  bare.create();
  EXPECT_EQ(text(bare.SUM1), "    0.00");
  auto empty = order::Order_Header::create();
  Shown e(empty);
  EXPECT_EQ(ui::currentSize(&e.window), (ui::Size{890, 260}));
}

TEST(PriceWindow, TitleAndCaptionsInGermanAndEnglishAndMissingTexts) {
  PriceEnv env;
  {
    Shown de(orderOf(1, 1));
    EXPECT_EQ(de.window.windowTitle(), QString::fromUtf8("Preisübersicht"));
    EXPECT_EQ(text(de.window.SUMME), "Gesamtsumme");
    EXPECT_EQ(text(de.window.PRODUKTRECHTS), "Produkte rechtes Glas");
  }
  // The language is taken up when a window is created. That is why each language gets a window of
  // its own, in a block that destroys it before the next.
  pub().oLang->setLang("en");
  {
    Shown en(orderOf(1, 1));
    EXPECT_EQ(en.window.windowTitle(), "Price overview");
    EXPECT_EQ(text(en.window.CPREIS), "Prices");
    EXPECT_EQ(text(en.window.PRODUKTLINKS), "Products of the left lens");
    EXPECT_EQ(en.cell("Prod", 3, "R"), "Sum right");
    EXPECT_EQ(en.cell("Prod", 3, "L"), "Sum left");
  }
  pub().oLang.reset();
  Shown none(orderOf(1, 0));
  EXPECT_EQ(none.window.windowTitle(), "L_7088");
  // Without a language table the text keys themselves appear. This caption is joined from two keys
  // with a blank between them.
  EXPECT_EQ(none.cell("Prod", 3, "R"), "L_7112 l_7002");
}

}  // namespace
}  // namespace orv::windows::prices::test
