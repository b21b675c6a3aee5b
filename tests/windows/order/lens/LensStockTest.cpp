// The lens-kind boxes of the two sides with their carry-over and the range
// filter, and the centre-thickness optimisation switches.
#include <gtest/gtest.h>

#include "LensSidesFixture.h"
#include "shape/records/Form_Header.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "windows/order/lens/LensControls.h"

namespace orv::windows::order {
namespace {

using test::SidesPage;

// Writes the six boxes as digits, the right side first and each side as stock, stock prescription,
// prescription. 100001 therefore means stock on the right and prescription on the left, and the
// before and after texts of the table use the same order.
std::string boxes(Lens& p) {
  std::string s;
  for (ui::XG_DesignCheckBox* b : {p.lStockR, p.lStockRXR, p.lRXR, p.lStockL, p.lStockRXL, p.lRXL})
    s += b->getData() ? '1' : '0';
  return s;
}

// The lens-type lists rebuilt, in their order.
std::vector<std::string> rebuilds(const test::SidesPage& s) { return s.refreshLog.refreshes(); }

TEST(LensStock, TurningABoxOn) {
  struct Case {
    const char* what;
    const char* code;
    const char* extra;
    bool leftType, leftOn;
    const char* before;  // stockR stockRXR rxR stockL stockRXL rxL before the click
    const char* box;
    const char* after;
    // The order counts: where both sides are rebuilt, the other side comes first and the clicked
    // side last.
    std::vector<std::string> calls;
    // Locked stands for two things at once, the range box ticked and disabled. When false, the box
    // must be both unticked and enabled.
    bool locked;
  };
  // In the first case 011001 becomes 100001: the click clears the two other boxes on the right,
  // while the left keeps its prescription because its lens type is already chosen. In the second,
  // mixing is off, so the left is moved to stock as well and the range is locked.
  const Case cases[] = {
      {"stock right, left type chosen, mixing allowed",
       "",
       "",
       true,
       true,
       "011001",
       "lStockR",
       "100001",
       {"fillLensInfo R"},
       false},
      {"stock right, mixing off",
       "",
       "MIXSTOCKRX=NO\r\n",
       true,
       true,
       "011011",
       "lStockR",
       "100100",
       {"fillLensInfo L", "fillLensInfo R"},
       true},
      {"stock right, left type not chosen",
       "",
       "",
       false,
       true,
       "000000",
       "lStockR",
       "100100",
       {"fillLensInfo L", "fillLensInfo R"},
       true},
      {"stock right, left not ordered",
       "",
       "",
       false,
       false,
       "000000",
       "lStockR",
       "100000",
       {"fillLensInfo R"},
       false},
      {"stock left under ZEQ never changes the right",
       "ZEQ",
       "MIXSTOCKRX=NO\r\n",
       false,
       true,
       "000000",
       "lStockL",
       "000100",
       {"fillLensInfo L"},
       false},
      {"stock left, mixing off",
       "",
       "MIXSTOCKRX=NO\r\n",
       false,
       true,
       "011000",
       "lStockL",
       "100100",
       {"fillLensInfo R", "fillLensInfo L"},
       true},
      {"stock prescription right reaches a left side that is off",
       "",
       "",
       false,
       false,
       "000100",
       "lStockRXR",
       "010010",
       {"fillLensInfo L", "fillLensInfo R"},
       false},
      {"prescription left never changes the right",
       "",
       "",
       false,
       true,
       "100010",
       "lRXL",
       "100001",
       {"fillLensInfo L"},
       false},
      {"prescription right",
       "",
       "",
       false,
       true,
       "100000",
       "lRXR",
       "001001",
       {"fillLensInfo L", "fillLensInfo R"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Single vision keeps the stock boxes open when the lists are rebuilt.
    SidesPage s(c.code, c.extra, "ZEQ SQL", {"lRange", "lSingle"});
    s.box("lSingle")->setData(true);
    // The filter flag is set by hand because the page was built without a range setting in most
    // cases, and the locking of the range box is part of what is checked.
    s.p.lRangeFilter = true;
    if (c.leftType) s.chooseType(false);
    s.p.lLeft->setData(c.leftOn);
    // This must stay in the order that boxes() reads, or the before texts would set different
    // boxes from those the after texts describe.
    ui::XG_DesignCheckBox* order[] = {s.p.lStockR, s.p.lStockRXR, s.p.lRXR,
                                      s.p.lStockL, s.p.lStockRXL, s.p.lRXL};
    for (int i = 0; i < 6; ++i) order[i]->setData(c.before[i] == '1');
    ui::XG_DesignCheckBox* clicked = qobject_cast<ui::XG_DesignCheckBox*>(ui::findControl(&s.p, c.box));
    // The box is off in every before text. It is switched on first and then handed to checkStock,
    // which works from the new state, as after a click.
    clicked->setData(true);
    s.p.checkStock(clicked);
    EXPECT_EQ(boxes(s.p), c.after);
    EXPECT_EQ(rebuilds(s), c.calls);
    EXPECT_EQ(s.box("lRange")->getData(), c.locked);
    EXPECT_EQ(s.box("lRange")->isenabled(), !c.locked);
  }
}

TEST(LensStock, TurningABoxOffReleasesTheRange) {
  {
    SidesPage s("", "SETRANGE=YES\r\n", "ZEQ SQL", {"lRange"});
    s.p.lRangeFilter = true;
    s.p.lSetRange = true;
    // The box starts both unticked and disabled, so the tick and the enabling seen below can only
    // come from the release.
    s.box("lRange")->setData(false);
    s.box("lRange")->disable();
    s.p.lStockR->setData(false);
    s.p.checkStock(s.p.lStockR);
    EXPECT_TRUE(s.box("lRange")->getData());
    EXPECT_TRUE(s.box("lRange")->isenabled());
    // An enabled range box is left as it is.
    s.box("lRange")->setData(false);
    // lRXL was never switched on, so this is again a box turned off. The range box is enabled by
    // now, and that is why its missing tick stays missing although lSetRange is on.
    s.p.checkStock(s.p.lRXL);
    EXPECT_FALSE(s.box("lRange")->getData());
  }
  {
    // The configurable panel's range is released to its start state.
    SidesPage s("", "RANGEFILTER=YES\r\nSETRANGE=YES\r\n");
    selection::SelectionVAR* var = s.useVarPanel("ITEM01=1;SV;Single\r\n");
    // The range starts switched off, so the true read back below comes from checkStock and not
    // from the way the panel was made.
    var->setRangeFilter(false, true);
    s.p.lStockRXL->setData(false);
    s.p.checkStock(s.p.lStockRXL);
    EXPECT_TRUE(var->getRangeFilter());
    EXPECT_TRUE(qobject_cast<ui::XG_DesignRadioBox*>(var->member("LRANGE"))->isenabled());
    EXPECT_EQ(rebuilds(s), (std::vector<std::string>{"fillLensInfo L"}));
  }
  {
    // Mixing off: the other side's stock box follows; ZEQ: the left follows the right only.
    SidesPage s("ZEQ", "", "", {});
    s.p.cProgType = "ZEQ";
    s.p.lStockL->setData(true);
    s.p.checkStock(s.p.lStockR);
    EXPECT_FALSE(s.p.lStockL->getData());
    EXPECT_EQ(rebuilds(s), (std::vector<std::string>{"fillLensInfo L", "fillLensInfo R"}));
    // The left stock box is off since the first half. Reporting it now would clear the right box
    // if the link worked in both directions.
    s.p.lStockR->setData(true);
    s.p.checkStock(s.p.lStockL);
    EXPECT_TRUE(s.p.lStockR->getData());
  }
}

TEST(LensCto, EdgeThicknessDiameterAndShapeRefresh) {
  // An empty text, a zero and a text that is no number all count as no thickness and become 1.0. A
  // real entry such as 0.8 is kept.
  for (const auto& [typed, after] : std::vector<std::pair<std::string, std::string>>{
           {"", "1.0"}, {"0.0", "1.0"}, {"abc", "1.0"}, {"0.8", "0.8"}}) {
    SCOPED_TRACE(typed);
    SidesPage s("KIW");
    s.p.EdgeThR->setData(typed);
    s.p.lCTOR->setData(true);
    s.p.setCTO("R");
    EXPECT_EQ(s.p.EdgeThR->getData(), after);
    EXPECT_TRUE(s.p.EdgeThR->isEnabled());
    EXPECT_TRUE(s.p.RBDMListR->getData());
    EXPECT_FALSE(s.p.DiamR->isEnabled());
    EXPECT_FALSE(lens::isEnabled(s.p.RBDMDevR));
    // Switching CTO off empties the thickness whether it was typed or filled in, so even the 0.8
    // is gone, and the diameter controls open again.
    s.p.lCTOR->setData(false);
    s.p.setCTO("R");
    EXPECT_EQ(s.p.EdgeThR->getData(), "");
    EXPECT_TRUE(s.p.DiamR->isEnabled());
    EXPECT_TRUE(lens::isEnabled(s.p.RBDMDevR));
  }
  {
    // "RL" with CTO on the right only refreshes the shape page as well.
    SidesPage s;
    // The shape page refresh is tested with lForm set on the order's form, and it is seen as a
    // FillObjects entry in the page's recorded calls.
    s.env.order->oForm->lForm = true;
    s.p.lCTOR->setData(true);
    s.p.setCTO("RL");
    EXPECT_EQ(std::count(s.p.aCalls.begin(), s.p.aCalls.end(), "FillObjects"), 1);
    // The recorded calls add up, so they are emptied here; otherwise the first refresh would still
    // be counted after CTO goes off.
    s.p.aCalls.clear();
    s.p.lCTOR->setData(false);
    s.p.setCTO("RL");
    EXPECT_EQ(std::count(s.p.aCalls.begin(), s.p.aCalls.end(), "FillObjects"), 0);
  }
  {
    // Switching CTO off for a side that is not ordered leaves its diameter locked.
    SidesPage s("ZEQ");
    // The left side is still ordered here, as the fixture leaves it. Switching CTO on must untick
    // the elliptic box as well as lock it, so it is ticked first.
    s.p.lCTOL->setData(true);
    s.p.lEllipticL->setData(true);
    s.p.setCTO("L");
    EXPECT_FALSE(s.p.lEllipticL->getData());
    EXPECT_FALSE(s.p.lEllipticL->isenabled());
    EXPECT_FALSE(lens::isShown(s.p.DiamGrL));
    s.p.lLeft->setData(false);
    s.p.lCTOL->setData(false);
    s.p.setCTO("L");
    EXPECT_FALSE(s.p.DiamL->isEnabled());
    EXPECT_FALSE(lens::isShown(s.p.DiamGrL));
  }
}

}  // namespace
}  // namespace orv::windows::order
