// The lens page's product lists that follow a choice: tints and coatings
// with the carry-over and alignment of the other eye, the percentage and
// absorption fields, the colour-type filter with the transition button, and
// the diameter chosen by hand.
#include <gtest/gtest.h>

#include "LensShown.h"
#include "LensTintsFixture.h"
#include "support/RecordingMessageSink.h"
#include "ui/Controls.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignButton.h"
#include "windows/order/lens/LensControls.h"

namespace orv::windows::order {
namespace {

using platform::Value;
using test::coatRow;
using test::count;
using test::editionIni;
using test::keyOf;
using test::keysOf;
using test::TintPage;
using test::tintRow;
using Keys = std::vector<std::string>;

// ---- tint and coating lists --------------------------------------------------

TEST(LensTintCoat, RightChoiceCarriedToTheLeftOnlyForTheSameLensType) {
  struct Case {
    const char* name;
    const char* leftType;
    bool keepOther;
    const char* leftTint;
  };
  const Case cases[] = {
      {"same lens type: the left takes the tint", "L1", false, "T2"},
      {"different lens types: the left keeps its own", "L2", false, "T1"},
      {"loading an order: never carried over", "L1", true, "T1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TintPage t;
    auto& p = t.page();
    t.lensTypes("L1", c.leftType);
    t.offer("R", {tintRow("T1", "Brown"), tintRow("T2", "Grey")}, {coatRow("C1", "Super")});
    t.offer("L", {tintRow("T1", "Brown"), tintRow("T2", "Grey")}, {coatRow("C1", "Super")});
    p.TintL->setKey(Value("T1"));
    p.TintR->setKey(Value("T2"));
    test::armOptionRefresh(p, "R");
    test::armOptionRefresh(p, "L");
    p.setTintCoat("R", "T", c.keepOther);
    EXPECT_EQ(keyOf(p.TintL), c.leftTint);
    const bool carried = std::string(c.leftTint) == "T2";
    EXPECT_TRUE(test::optionsRefreshed(p, "R"));
    EXPECT_EQ(test::optionsRefreshed(p, "L"), carried);
    EXPECT_EQ(t.left().cTintCode, carried ? "T2" : "");  // the left side refreshed as if chosen there
  }
}

TEST(LensTintCoat, CoatingListNarrowedToTheTintAndChoiceKept) {
  TintPage t;
  auto& p = t.page();
  t.lensTypes("L1", "L2");
  t.offer("R", {tintRow("T1", "Brown")}, {coatRow("C1", "Super"), coatRow("C2", "Clear")});
  // A rule of kind "0" forbids coating C2 with tint group OT1.
  t.right().aRules = test::rowsOf({Value::newArray({Value("0"), Value("OT1"), Value("C2")})});
  p.CoatR->setKey(Value("C1"));
  p.TintR->setKey(Value("T1"));
  p.setTintCoat("R", "T");
  EXPECT_EQ(keysOf(p.CoatR), (Keys{"", "C1"}));
  EXPECT_EQ(keyOf(p.CoatR), "C1");

  // A coating chosen does not rebuild the coating list; lCheckCombi false leaves it and the switches alone.
  t.right().aRules.reset();
  test::armOptionRefresh(p, "R");
  p.setTintCoat("R", "T", false, false);
  EXPECT_EQ(keysOf(p.CoatR), (Keys{"", "C1"}));
  EXPECT_FALSE(test::optionsRefreshed(p, "R"));
  p.setTintCoat("R", "C");
  EXPECT_EQ(keysOf(p.CoatR), (Keys{"", "C1"}));
  EXPECT_TRUE(test::optionsRefreshed(p, "R"));
}

TEST(LensTintCoat, EyesThatMayNotDifferAreAlignedWithAWarning) {
  struct Case {
    const char* name;
    const char* check;
    const char* mix;
    const char* side;
    const char* kind;
    int message;  // 0: none, else the second text
  };
  const Case cases[] = {
      {"MIXCOLORCOAT NO: a left tint the right lacks", "", "NO", "L", "T", 8002},
      {"KIW: a right coating the left lacks", "KIW", "", "R", "C", 8001},
      {"other codes: coatings may differ silently", "", "NO", "R", "C", 0},
      {"mixing allowed: nothing aligned", "", "YES", "L", "T", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string extra;
    if (*c.mix) extra += std::string("MIXCOLORCOAT=") + c.mix + "\r\n";
    TintPage t(editionIni(c.check, extra));
    ::orv::test::MessageRecorder boxes;
    auto& p = t.page();
    t.lensTypes("L1", "L2");
    t.offer("R", {tintRow("T1", "Brown")}, {coatRow("C1", "Super"), coatRow("C2", "Clear")});
    t.offer("L", {tintRow("T1", "Brown"), tintRow("T2", "Grey")}, {coatRow("C1", "Super")});
    p.TintR->setKey(Value("T1"));
    p.CoatL->setKey(Value("C1"));
    p.TintL->setKey(Value("T2"));
    p.CoatR->setKey(Value("C2"));
    test::armOptionRefresh(p, "R");
    p.setTintCoat(c.side, c.kind);
    std::vector<std::string> want;
    if (c.message == 8002) want = {ui::langText(8000) + "! " + ui::langText(8002)};
    if (c.message == 8001) want = {ui::langText(8000) + "! " + ui::langText(8001) + "!"};
    EXPECT_EQ(boxes->texts(), want);
    if (c.message == 8002) {
      EXPECT_EQ(keyOf(p.TintR), "");  // the right list fell to its first entry
      EXPECT_TRUE(test::optionsRefreshed(p, "R"));
    }
    if (c.message == 8001) {
      EXPECT_EQ(keyOf(p.CoatL), "");
    }
    if (*c.mix && std::string(c.mix) == "YES") {
      EXPECT_EQ(keyOf(p.TintR), "T1");
    }
  }
}

TEST(LensTintCoat, AlignmentOnlyWithBothLensesOrdered) {
  TintPage t(editionIni("", "MIXCOLORCOAT=NO\r\n"));
  ::orv::test::MessageRecorder boxes;
  auto& p = t.page();
  t.lensTypes("L1", "L2");
  t.offer("R", {tintRow("T1", "Brown")}, {});
  t.offer("L", {tintRow("T2", "Grey")}, {});
  p.lRight->setData(false);
  p.TintL->setKey(Value("T2"));
  p.setTintCoat("L", "T");
  EXPECT_TRUE(boxes->texts().empty());
  p.lRight->setData(true);
  p.setTintCoat("L", "T", true);  // loading an order: not aligned
  EXPECT_TRUE(boxes->texts().empty());
}

TEST(LensTintCoat, PercentageListFollowsTheChosenTint) {
  TintPage t(editionIni("XAJ", "TINTPERC=YES\r\n"));
  auto& p = t.page();
  ASSERT_NE(p.TintPercR, nullptr);
  t.lensTypes("L1", "L2");
  t.offer("R", {tintRow("T1", "Brown"), tintRow("T2", "Grey"), tintRow("T3", "Green")}, {});
  // T1 has two variants, T2 none, and the catalogue row of T3 lacks its entry.
  const auto variant = [](const char* k, const char* text) {
    return Value::newArray({Value(k), Value(text)});
  };
  t.right().aTintPercChk =
      Value::newArray({Value::newArray({variant("T1A", "10 %"), variant("T1B", "25 %")}), Value::newArray()});
  struct Case {
    const char* tint;
    Keys keys;
  };
  const Case cases[] = {{"T1", {"T1A", "T1B"}}, {"T2", {""}}, {"T3", {""}}, {"", {""}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tint);
    p.TintR->setKey(Value(c.tint));
    p.setTintCoat("R", "T");
    EXPECT_EQ(keysOf(p.TintPercR), c.keys);
    EXPECT_EQ(p.TintPercR->currentIndex(), 0);
  }
  // A tint that must be chosen has no empty first entry: entry 1 is the first tint.
  t.right().lTintChk = true;
  p.TintR->FillArray(test::entries({"T1", "T2"}), false, Value("T1"));
  p.setTintCoat("R", "T");
  EXPECT_EQ(keysOf(p.TintPercR), (Keys{"T1A", "T1B"}));

  // "P" carries the variant to the left for the same lens type and tint.
  t.lensTypes("L1", "L1");
  p.TintR->setKey(Value("T2"));
  p.TintL->FillArray(test::entries({"T1", "T2"}), false, Value("T2"));
  p.TintPercL->FillArray(Value::newArray({variant("T1A", "10 %"), variant("T1B", "25 %")}));
  p.TintPercR->setKey(Value("T1B"));
  p.setTintCoat("R", "P");
  EXPECT_EQ(keyOf(p.TintPercL), "T1B");
}

TEST(LensTintCoat, AbsorptionFieldsByTheTintsGradient) {
  TintPage t(editionIni("", "TINTABSO=YES\r\n"));
  auto& p = t.page();
  t.lensTypes("L1", "L2");
  t.offer("R", {tintRow("G1", "Gradient"), tintRow("P1", "Plain")}, {});
  struct Case {
    const char* tint;
    bool top, bottom;
  };
  const Case cases[] = {{"G1", true, true}, {"P1", true, false}, {"", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tint);
    for (ui::XG_DesignSLE* f : {p.AbsoTopR, p.AbsoBotR}) {
      f->enable();
      f->setData("40");
    }
    p.TintR->setKey(Value(c.tint));
    p.setTintCoat("R", "T");
    EXPECT_EQ(p.AbsoTopR->isEnabled(), c.top);
    EXPECT_EQ(p.AbsoBotR->isEnabled(), c.bottom);
    EXPECT_EQ(p.AbsoTopR->getData(), c.top ? "40" : "");
    EXPECT_EQ(p.AbsoBotR->getData(), c.bottom ? "40" : "");
  }
  // A coating choice keeps the fields of the chosen tint; the options it
  // refreshes bring them in line with that tint, so without one they stay empty.
  p.TintR->setKey(Value("G1"));
  for (ui::XG_DesignSLE* f : {p.AbsoTopR, p.AbsoBotR}) {
    f->enable();
    f->setData("40");
  }
  p.setTintCoat("R", "C");
  EXPECT_EQ(p.AbsoTopR->getData(), "40");
  EXPECT_EQ(p.AbsoBotR->getData(), "40");
  EXPECT_TRUE(p.AbsoBotR->isEnabled());
  p.TintR->setKey(Value(""));
  p.AbsoTopR->setData("40");
  p.setTintCoat("R", "C");
  EXPECT_EQ(p.AbsoTopR->getData(), "");
  EXPECT_FALSE(p.AbsoTopR->isEnabled());
}

TEST(LensTintCoat, PricesOnlyInJqx) {
  for (const char* edition : {"JQX", "XAJ"}) {
    SCOPED_TRACE(edition);
    TintPage t;
    auto& p = t.page();
    p.cProgType = edition;
    t.lensTypes("L1", "L1");
    t.offer("R", {tintRow("T1", "Brown")}, {});
    t.offer("L", {tintRow("T1", "Brown")}, {});
    p.TintR->setKey(Value("T1"));
    ui::setCaption(p.PriceTot, "sentinel");
    p.setTintCoat("R", "T");  // runs once more for the left side
    EXPECT_EQ(ui::caption(p.PriceTot), std::string(edition) == "JQX" ? "0.00" : "sentinel");
  }
}

// ---- diameter choice ---------------------------------------------------------

TEST(LensDiameter, HandChosenFlagsAndTheCopyToTheLeft) {
  struct Case {
    const char* name;
    const char* leftType;
    const char* rightDiam;
    Keys leftDiams;
    bool ctoR, ctoL;
    const char* side;
    const char* leftKey;
    bool setR, setL;
  };
  const Case cases[] = {
      {"same type: copied, both by hand", "L1", "65", {"65", "70"}, false, false, "R", "65", true, true},
      {"same type, left lacks it: empty row", "L1", "75", {"65", "70"}, false, false, "R", "", true, false},
      {"different types: left untouched", "L2", "65", {"65", "70"}, false, false, "R", "70", true, false},
      {"empty row chosen", "L1", "", {"65", "70"}, false, false, "R", "", false, false},
      {"CTO on: never by hand", "L1", "65", {"65", "70"}, true, true, "R", "65", false, false},
      {"left choice never copied right", "L1", "65", {"65", "70"}, false, false, "L", "70", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TintPage t;
    auto& p = t.page();
    t.lensTypes("L1", c.leftType);
    p.DiamR->FillArray(test::entries({"65", "70", "75"}), true, Value(c.rightDiam));
    p.DiamL->FillArray(test::entries(c.leftDiams), true, Value("70"));
    p.lCTOR->setData(c.ctoR);
    p.lCTOL->setData(c.ctoL);
    p.lDMSetR = false;
    p.lDMSetL = false;
    ui::setCaption(p.PriceTot, "sentinel");
    Lens& back = p.setDiameter(std::string(c.side) == "R" ? p.DiamR : p.DiamL, c.side);
    EXPECT_EQ(&back, &p);
    EXPECT_EQ(keyOf(p.DiamL), c.leftKey);
    EXPECT_EQ(p.lDMSetR, c.setR);
    EXPECT_EQ(p.lDMSetL, c.setL);
    EXPECT_EQ(ui::caption(p.PriceTot), "sentinel");
  }
  TintPage t;
  auto& p = t.page();
  p.cProgType = "JQX";
  ui::setCaption(p.PriceTot, "sentinel");
  p.setDiameter(p.DiamL, "L");
  EXPECT_EQ(ui::caption(p.PriceTot), "0.00");
}

// ---- tint filter -------------------------------------------------------------

// Absorption configuration with colour types "1", "12", "2" and "GRA".
std::string absorptionIni() {
  return editionIni("",
                    "TINTABSO=YES\r\n[COLORTYPE]\r\nITEM01=1;One\r\nITEM02=12;One or two\r\nITEM03=2;Two\r\n"
                    "ITEM04=GRA;Gradient\r\n");
}

void fillFilters(Lens& p) {
  std::vector<Value> types;
  for (const auto& [key, text] : p.aColType) types.push_back(Value::newArray({Value(key), Value(text)}));
  p.TintFiltR->FillArray(Value::newArray(types), true);
  p.TintFiltL->FillArray(Value::newArray(types), true);
}

TEST(LensTintFilter, AbsorptionRowsByColourTypeWithinTheFilterKey) {
  TintPage t(absorptionIni());
  auto& p = t.page();
  ASSERT_NE(p.TintFiltR, nullptr);
  fillFilters(p);
  t.lensTypes("L1", "L2");
  p.lLeft->setData(false);
  t.offer("R", {tintRow("T1", "Brown", "1"), tintRow("T2", "Grey", "2"), tintRow("T3", "Odd")}, {});
  struct Case {
    const char* filter;
    Keys tints;
  };
  // A row without a colour type is offered under no filter.
  const Case cases[] = {{"1", {"", "T1"}}, {"12", {"", "T1", "T2"}}, {"2", {"", "T2"}}, {"GRA", {""}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    p.TintFiltR->setKey(Value(c.filter));
    p.setTintFilter("R");
    EXPECT_EQ(keysOf(p.TintR), c.tints);
  }
  EXPECT_EQ(t.reads, (Keys{"L1/1", "L1/12", "L1/2", "L1/GRA"}));
  // A tint that must be chosen: no empty first entry, so no entry at all when none matches.
  t.right().lTintChk = true;
  p.setTintFilter("R");
  EXPECT_TRUE(keysOf(p.TintR).empty());
  // A product without tints: one empty entry.
  t.right().aTintChk.reset();
  p.setTintFilter("R");
  EXPECT_EQ(keysOf(p.TintR), (Keys{""}));
}

TEST(LensTintFilter, RightFilterResetsAndCarriesToTheLeft) {
  TintPage t(absorptionIni());
  auto& p = t.page();
  fillFilters(p);
  t.lensTypes("L1", "L2");
  t.offer("R", {tintRow("T1", "Brown", "1"), tintRow("T2", "Grey", "2")}, {});
  t.offer("L", {tintRow("T5", "Blue", "1"), tintRow("T6", "Red", "2")}, {});
  const auto fillAbsorption = [&] {
    for (ui::XG_DesignSLE* f : {p.AbsoTopR, p.AbsoBotR, p.AbsoTopL, p.AbsoBotL}) {
      f->enable();
      f->setData("30");
    }
  };

  // Right "1" with the left ordered: the left filter takes the entry, its list the left product's tints.
  fillAbsorption();
  p.TintFiltR->setKey(Value("1"));
  p.setTintFilter("R");
  EXPECT_EQ(keyOf(p.TintFiltL), "1");
  EXPECT_EQ(keysOf(p.TintL), (Keys{"", "T5"}));
  for (ui::XG_DesignSLE* f : {p.AbsoTopR, p.AbsoBotR, p.AbsoTopL, p.AbsoBotL}) {
    EXPECT_EQ(f->getData(), "");
    EXPECT_FALSE(f->isEnabled());
  }

  // The left filter on its own: its own key, only its own fields.
  fillAbsorption();
  p.TintFiltL->setKey(Value("12"));
  p.setTintFilter("L");
  EXPECT_EQ(keysOf(p.TintL), (Keys{"", "T5", "T6"}));
  EXPECT_EQ(keysOf(p.TintR), (Keys{"", "T1"}));
  EXPECT_EQ(p.AbsoTopR->getData(), "30");
  EXPECT_TRUE(p.AbsoTopR->isEnabled());
  EXPECT_EQ(p.AbsoTopL->getData(), "");

  // lCopySide false leaves the left side.
  p.TintFiltR->setKey(Value("2"));
  p.setTintFilter("R", false);
  EXPECT_EQ(keysOf(p.TintR), (Keys{"", "T2"}));
  EXPECT_EQ(keyOf(p.TintFiltL), "12");
  EXPECT_EQ(keysOf(p.TintL), (Keys{"", "T5", "T6"}));

  // The empty right entry empties both lists and resets the left filter, also with the left not ordered.
  p.lLeft->setData(false);
  p.TintFiltR->setData(1);
  p.setTintFilter("R", false);
  EXPECT_EQ(keysOf(p.TintR), (Keys{""}));
  EXPECT_EQ(keysOf(p.TintL), (Keys{""}));
  EXPECT_EQ(p.TintFiltL->currentIndex(), 0);

  // Sides other than "R" and "L" do nothing.
  const size_t reads = t.reads.size();
  p.setTintFilter("X");
  EXPECT_EQ(t.reads.size(), reads);
}

TEST(LensTintFilter, PercentageFilterCodesAndEmptyLists) {
  struct Case {
    const char* edition;
    int entry;
    const char* code;
  };
  const Case cases[] = {{"XAJ", 2, "0"}, {"XAJ", 3, "1"}, {"XOK", 2, "S"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edition) + " entry " + std::to_string(c.entry));
    TintPage t(
        editionIni(c.edition, "TINTPERC=YES\r\n[COLORTYPE]\r\nITEM01=S;Solid\r\nITEM02=GRA;Gradient\r\n"));
    auto& p = t.page();
    ASSERT_NE(p.TintPercR, nullptr);
    fillFilters(p);
    t.lensTypes("L1", "L2");
    p.lLeft->setData(false);
    t.offer("R", {tintRow("T1", "Brown", "9"), tintRow("T2", "Grey")}, {});
    p.TintPercR->FillArray(test::entries({"V1", "V2"}));
    p.TintFiltR->setData(c.entry);
    p.setTintFilter("R");
    EXPECT_EQ(t.reads, (Keys{std::string("L1/") + c.code}));
    EXPECT_EQ(keysOf(p.TintR), (Keys{"", "T1", "T2"}));  // every row, whatever its colour type
    EXPECT_EQ(keysOf(p.TintPercR), (Keys{""}));

    p.TintPercL->FillArray(test::entries({"V1"}));
    p.TintFiltR->setData(1);
    p.setTintFilter("R");
    EXPECT_EQ(keysOf(p.TintR), (Keys{""}));
    EXPECT_EQ(keysOf(p.TintPercR), (Keys{""}));
    EXPECT_EQ(keysOf(p.TintPercL), (Keys{""}));
  }
}

TEST(LensTintFilter, TransitionButtonWhileASideHasTheGradientType) {
  TintPage t(absorptionIni());
  auto& p = t.page();
  fillFilters(p);
  EXPECT_TRUE(p.checkTintFilter());  // no 13th button: nothing changes
  p.cAbsoEdge = "7";
  p.checkTintFilter();
  EXPECT_EQ(p.cAbsoEdge, "7");

  ui::XG_DesignButton button(nullptr, {0, 0}, {34, 34});
  ui::setPublic("oB_Lens13", &button);
  button.show();
  p.TintFiltL->setKey(Value("GRA"));
  EXPECT_TRUE(p.checkTintFilter());
  EXPECT_TRUE(button.isVisible());
  EXPECT_EQ(p.cAbsoEdge, "7");
  p.TintFiltL->setKey(Value("1"));
  p.TintFiltR->setKey(Value("12"));
  p.checkTintFilter();
  EXPECT_FALSE(button.isVisible());
  EXPECT_EQ(p.cAbsoEdge, "");

  // Neither configuration: nothing changes.
  p.lTintAbso = false;
  p.cAbsoEdge = "8";
  button.show();
  EXPECT_TRUE(p.checkTintFilter());
  EXPECT_TRUE(button.isVisible());
  EXPECT_EQ(p.cAbsoEdge, "8");
}

}  // namespace
}  // namespace orv::windows::order
