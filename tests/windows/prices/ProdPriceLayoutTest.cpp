// The price window layout: one table in the designed creation order, rows
// by rule, names found in any letter case, the window's place, size, fonts
// and the disabled background.
#include <gtest/gtest.h>

#include <QPalette>
#include <map>
#include <set>

#include "config/DefaultSettings.h"
#include "platform/Text.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "uisupport/UiHarness.h"
#include "windows/prices/PriceWindowFixture.h"
#include "windows/prices/_PRODPRICE.h"

namespace orv::windows::prices::test {
namespace {

using ui::Family;

// Names are parted by single blanks, exactly as the test below joins them. Rows 1 to 5, 6, 7 to 11
// and 12 form separate blocks, so this is not plain row order.
constexpr const char* kCreationOrder =
    "PROD1R PROD2R PROD3R PROD4R PROD5R PRICE1R1 PRICE2R1 PRICE3R1 PRICE4R1 PRICE5R1 PRICE1R2 PRICE2R2 "
    "PRICE3R2 PRICE4R2 PRICE5R2 PROD1L PROD2L PROD3L PROD4L PROD5L PRICE1L1 PRICE2L1 PRICE3L1 PRICE4L1 "
    "PRICE5L1 PRICE1L2 PRICE2L2 PRICE3L2 PRICE4L2 PRICE5L2 PRODUKTRECHTS LEVEL11 LEVEL21 PRODUKTLINKS "
    "LEVEL12 LEVEL22 PROD6R PRICE6R1 PRICE6R2 PROD6L PRICE6L1 PRICE6L2 PROD7R PROD8R PROD9R PROD10R "
    "PROD11R PRICE7R1 PRICE8R1 PRICE9R1 PRICE10R1 PRICE11R1 PRICE7R2 PRICE8R2 PRICE9R2 PRICE10R2 "
    "PRICE11R2 PROD7L PROD8L PROD9L PROD10L PROD11L PRICE7L1 PRICE8L1 PRICE9L1 PRICE10L1 PRICE11L1 "
    "PRICE7L2 PRICE8L2 PRICE9L2 PRICE10L2 PRICE11L2 PROD12R PRICE12R1 PRICE12R2 PROD12L PRICE12L1 "
    "PRICE12L2 SUMME SUM2 SUM1 CBPRICESWITCH CPREIS PRICEFRAME PRODFRAME";

TEST(PriceLayoutTable, HoldsTheControlsInTheDesignedOrder) {
  const ui::LayoutTable t = _PRODPRICE::controlTable();
  // Starts at zero, so a control of a family not set below counts as a difference.
  ui::FamilyCounts counts{};
  counts[int(Family::Static)] = 84;
  counts[int(Family::ComboBox)] = 1;
  EXPECT_EQ(ui::checkLayoutTable(t, counts), std::vector<std::string>{});
  std::string order;
  for (const ui::ControlRow& r : t) order += (order.empty() ? "" : " ") + std::string(r.member);
  EXPECT_EQ(order, kCreationOrder);
}

TEST(PriceLayoutTable, RowsFollowTheRuleAndTheSinglesTheirPlaces) {
  struct Want {
    int x, w;
    ui::Align align;
  };
  // Keyed by what follows the row number in a name: the side, then the price column if there is
  // one. PROD and PRICE need no key of their own, because the product columns have no trailing
  // digit.
  const std::map<std::string, Want> families = {
      {"R", {12, 256, ui::Align::Left}},   {"R1", {272, 48, ui::Align::Right}},
      {"R2", {324, 48, ui::Align::Right}}, {"L", {388, 252, ui::Align::Left}},
      {"L1", {644, 48, ui::Align::Right}}, {"L2", {696, 48, ui::Align::Right}}};
  int rows = 0;
  for (const ui::ControlRow& r : _PRODPRICE::controlTable()) {
    const std::string name(r.member);
    const size_t digits = name.find_first_of("0123456789");
    // Headings and sums are not part of the row grid: some have no digit, and in LEVEL and SUM
    // names the digits are not row numbers.
    if (digits == std::string::npos || name.starts_with("LEVEL") || name.starts_with("SUM")) continue;
    // Ends the first run of digits, so a trailing column digit stays in the suffix. PRICE10R1
    // splits into row 10 and "R1", which gives x 272, width 48 and y 320 - 200 = 120.
    const size_t suffix = name.find_first_not_of("0123456789", digits);
    const int n = std::stoi(name.substr(digits, suffix - digits));
    const Want& want = families.at(name.substr(suffix));
    SCOPED_TRACE(name);
    // The step of 20 equals the control height, so neighbouring rows touch: row 1 lies at y 300
    // and row 12 at y 80.
    EXPECT_EQ(r.pos, (ui::Pos{want.x, 320 - 20 * n}));
    EXPECT_EQ(r.sz, (ui::Size{want.w, 20}));
    EXPECT_EQ(r.align, want.align);
    EXPECT_TRUE(r.caption.empty());
    ++rows;
  }
  // 12 rows of 6 columns. Without this count the loop would also pass if it had skipped rows.
  EXPECT_EQ(rows, 72);
  std::set<int> numbers;
  for (const ui::ControlRow& r : _PRODPRICE::controlTable())
    for (int n : r.caption.numbers()) numbers.insert(n);
  // A set, because several controls share a caption number; the level headings, for example,
  // appear on both sides.
  EXPECT_EQ(numbers, (std::set<int>{6010, 10031, 10032, 10033}));
}

TEST(PriceLayout, WithoutArgumentsAHiddenWindowAtItsDefaultPlace) {
  PriceEnv env;
  _PRODPRICE w;
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(ui::currentPos(&w), (ui::Pos{415, 222}));
  ui::Size want{765, 430};
  EXPECT_EQ(ui::currentSize(&w), ui::VQ_DesignDlg::correctSize(want));
  EXPECT_EQ(orv::test::fontKey(w.font()), orv::test::fontKey(ui::fontFromCompoundName("8.Arial")));
  EXPECT_EQ(w.presParams(), (PresParams{{PresParam::Font, "8.Arial"}}));
  // The 84 static controls and the combo box of the layout table.
  EXPECT_EQ(w.members().size(), 85u);
  EXPECT_EQ(w.members().front().second->parentWidget(), w.oWin);
  // create() alone must not show the window; that is left to the caller.
  w.create();
  EXPECT_FALSE(w.isVisible());

  // The caller's entries stay first; the window font comes after them.
  _PRODPRICE own(nullptr, {1, 2}, {765, 430}, {{PresParam::Font, "12.Arial Fett"}, {PresParam::Other, "x"}});
  // The order matters: the window font is appended last and wins over the caller's 12 point entry,
  // both for the window and for its controls, as the next checks show.
  EXPECT_EQ(own.presParams(),
            (PresParams{
                {PresParam::Font, "12.Arial Fett"}, {PresParam::Other, "x"}, {PresParam::Font, "8.Arial"}}));
  EXPECT_EQ(orv::test::fontKey(own.font()), orv::test::fontKey(ui::fontFromCompoundName("8.Arial")));
  EXPECT_EQ(orv::test::fontKey(own.field("PROD1R")->font()),
            orv::test::fontKey(ui::fontFromCompoundName("8.Arial")));
}

TEST(PriceLayout, NamesBuiltAtRunTimeReachTheirControlsInAnyCase) {
  PriceEnv env;
  _PRODPRICE w;
  // Built in mixed case as "Price12L2", while the control itself is named in capitals.
  const QWidget* price12L2 = w.field("Price" + std::to_string(12) + "L2");
  ASSERT_NE(price12L2, nullptr);
  EXPECT_EQ(price12L2->objectName(), "PRICE12L2");
  EXPECT_EQ(w.rowField("Prod", 7, "R")->objectName(), "PROD7R");
  EXPECT_EQ(ui::findControl(&w, "Level22"), w.LEVEL22);
  EXPECT_EQ(ui::findControl(&w, "cbPriceSwitch"), w.CBPRICESWITCH);
  // A row beyond the twelfth gives null rather than an error, so callers can test for it.
  EXPECT_EQ(w.rowField("Prod", 13, "R"), nullptr);
  // Row 12 meets the frame line without a gap.
  EXPECT_EQ(ui::currentPos(w.rowField("Price", 12, "R2")).y, ui::currentPos(w.PRICEFRAME).y + 20);
  EXPECT_EQ(text(w.CPREIS), "Preise");
  EXPECT_EQ(text(w.LEVEL21), "Level 2");
}

TEST(PriceLayout, DisabledBackgroundAndCodePageFont) {
  PriceEnv env;
  // Written before the window is built, because the colour is already checked before create() is
  // called.
  env.fixture.writeShell("[COLOR]\nBACKGROUND=10;20;30\n");
  pub().nPubCodePage = 0;
  _PRODPRICE plain;
  const QColor disabled = plain.SUM1->palette().color(QPalette::Disabled, QPalette::Window);
  EXPECT_EQ(disabled, QColor(10, 20, 30));
  // With code page 0, create() has to leave the font alone, so the font from before the call is
  // the yardstick.
  const QFont before = plain.oWin->font();
  plain.create();
  EXPECT_EQ(orv::test::fontKey(plain.oWin->font()), orv::test::fontKey(before));

  // With no [COLOR] entry the background falls back to 220;220;220. Code page 850 now makes
  // create() set the Arial8 font on oWin.
  env.fixture.writeShell("");
  pub().nPubCodePage = 850;
  _PRODPRICE coded;
  EXPECT_EQ(coded.SUM1->palette().color(QPalette::Disabled, QPalette::Window), QColor(220, 220, 220));
  coded.create();
  EXPECT_EQ(orv::test::fontKey(coded.oWin->font()), orv::test::fontKey(ui::pubFont(ui::PubFont::Arial8)));
}

}  // namespace
}  // namespace orv::windows::prices::test
