// The lens information refresh on stand-in panels: the addition and stock
// rules of the configurable panel and of the fixed rule sets, the group
// markers and the QOD makers, the lookups and product reset per side, the
// reduction prism and second pair, and the step lines of "START.LOG".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "LensRefreshFixture.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Paths.h"
#include "windows/order/lens/LensControls.h"

namespace orv::windows::order {
namespace {

using test::RefreshPage;
using test::setStock;
using test::stockState;

std::string caption(QWidget* w) { return ui::caption(w); }
std::string text3() { return ui::langText(3); }
std::string text139() { return ui::langText(139); }

// Binary mode keeps each "\r\n" as written, which the byte-for-byte comparison with "START.LOG"
// relies on. A file that cannot be opened gives an empty string, so a missing log shows up as a
// failed comparison and not as an error here.
std::string readFile(const std::string& name) {
  std::ifstream in(platform::hostPath(name), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// ---- addition and stock, configurable panel ------------------------------------------

TEST(LensRefreshConfigurable, AdditionStockAndCaptionTable) {
  // One row is one refresh on a fresh page. The inputs run from the setting text to the products'
  // addition flag; the last three fields are what the page must show afterwards.
  struct Case {
    const char* what;
    const char* group;
    const char* type;
    const char* secondGroup;
    std::string extra;
    bool centerDec;
    bool left;             // lLeft ticked (lRight always)
    bool productAddition;  // both products allow an addition
    bool additionEnabled;  // both fields afterwards
    const char* stock;
    bool second139;
  };
  // All six boxes enabled and ticked, which is also how each row starts, so a row expecting this
  // shows that the refresh ended with nothing locked and no tick lost.
  const char* open = "ExExExExExEx";
  // The first two rows differ only in the additional group: with main group "0" alone the addition
  // closes although both products allow one, while "3" as additional group opens it. The two rows
  // for group "34" differ only in STOCKPROGR, which decides between six open boxes and six locked
  // ones.
  const Case cases[] = {
      {"single vision: closed, stock open", "0", "", "", "", false, true, true, false, open, false},
      {"additional progressive group: not closed", "0", "", "3", "", false, true, true, true, open, false},
      {"progressive, STOCKPROGR=YES", "34", "", "", "STOCKPROGR=YES\r\n", false, true, true, true, open,
       false},
      {"progressive, no key: six locked and unticked", "34", "", "", "", false, true, true, true,
       "d.d.d.d.d.d.", false},
      {"bifocal digits inside the code", "12", "", "", "STOCKBIFO=YES\r\n", false, true, false, false, open,
       false},
      {"decentration locks stock", "0", "", "", "", true, true, true, false, "d.d.d.d.d.d.", false},
      {"degressive: text 139", "4", "", "", "", false, true, true, true, "d.d.d.d.d.d.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RefreshPage r("VAR", c.extra, {}, true);
    auto& p = r.page;
    r.filters->main = {c.group, c.type, "", "", "", ""};
    // The additional group travels in the second filter, in the same first place that the main
    // group has in the first one.
    r.filters->second = {c.secondGroup, "", "", "", "", ""};
    p.lCenterDec = c.centerDec;
    p.lLeft->setData(c.left);
    r.product(true).lAddition = r.product(false).lAddition = c.productAddition;
    // Both fields start disabled, so an enabled field afterwards was opened by the refresh. The
    // "2.00" typed below is there to be emptied when the addition closes.
    p.AdditionR->disable();
    p.AdditionL->disable();
    p.AdditionR->setData("2.00");
    setStock(p, true, true);
    // Without the product reset, which applies its own addition rule.
    p.fillLensInfo("", false);
    // Once for all steps of the refresh; the centring asks for its own steps
    // (decentration entry ends it before the list position).
    EXPECT_EQ(r.filters->asked, c.centerDec ? 2 : 3);
    EXPECT_EQ(p.AdditionR->isenabled(), c.additionEnabled);
    // The text is checked only where single vision stands alone, the case in which the refresh has
    // to empty the field as well as close it.
    if (std::string(c.group) == "0" && !*c.secondGroup) {
      EXPECT_EQ(p.AdditionR->getData(), "");
    }
    EXPECT_EQ(stockState(p), c.stock);
    EXPECT_EQ(caption(p.cAddtition), c.second139 ? text139() : text3());
  }
}

// The setting lists type codes separated by "#", and "KS" is the second of them, so the match has
// to look past the first code.
TEST(LensRefreshConfigurable, ContactLensTypeTicksBothStockBoxesAndLocksAll) {
  RefreshPage r("VAR", "CONTACTLENS_TYPE3=KL#KS\r\n", {}, true);
  auto& p = r.page;
  r.filters->main = {"3", "KS", "", "", "", ""};
  // The left side is not ordered, yet the expected state has lStockL ticked like lStockR: the
  // contact lens rule covers both boxes regardless of the ordered sides.
  p.lLeft->setData(false);
  // Starting without ticks means that the two ticks expected below can only come from the refresh.
  setStock(p, false, false);
  p.fillLensInfo();
  EXPECT_EQ(stockState(p), "d.d.dxdxd.d.");
  // An item without a type code is no contact lens.
  r.filters->main = {"3", "", "", "", "", ""};
  p.fillLensInfo();
  // The same page is refreshed again, so the two ticks set by the first refresh must be taken away
  // here; a fresh page would not show that.
  EXPECT_EQ(stockState(p), "d.d.d.d.d.d.");
}

// ---- addition and stock, fixed panels ------------------------------------------------

TEST(LensRefreshFixed, KweSingleClosesTheAdditionUnlessAnAdditionalGroupIsChosen) {
  RefreshPage r("KWE", "", {{"lSingle", "lProgressiv", "lDegressiv"}, {"lSport", "lEcoSV", "lOtherSV"}});
  auto& p = r.page;
  r.choose("lSingle");
  // Enabled and filled beforehand, so that both the closing and the emptying can be seen.
  p.AdditionR->enable();
  p.AdditionR->setData("2.00");
  p.fillLensInfo();
  EXPECT_FALSE(p.AdditionR->isenabled());
  EXPECT_FALSE(p.AdditionL->isenabled());
  EXPECT_EQ(p.AdditionR->getData(), "");
  EXPECT_EQ(stockState(p), "E.E.E.E.E.E.");  // KWE opens the groups for single vision
  // lSingle stays chosen in its area; only oSecond changes. The addition opening on the next
  // refresh is therefore the work of the additional group alone.
  p.oSecond = r.box("lProgressiv");
  p.fillLensInfo();
  EXPECT_TRUE(p.AdditionR->isenabled());
  EXPECT_TRUE(p.AdditionL->isenabled());
}

// Compares the fixed rule sets by what they leave of a known start. A box that begins as "d" and
// is opened ends as "Ex"; one that begins as "E" and is closed ends as "d.". A pair still reading
// "dx" was not touched, as in the first WUB row, where only lStockR and lStockL, the third and
// fourth pairs, become "Ex".
TEST(LensRefreshFixed, RuleSetTable) {
  struct Case {
    const char* what;
    const char* check;
    std::string extra;
    const char* progType;
    std::vector<const char*> boxes;  // one area
    const char* chosen;
    bool centerDec;
    const char* before;  // stock boxes: "E" enabled and ticked, "d" disabled and ticked
    const char* stock;
    const char* caption;  // "3", "139" or "" (not set)
  };
  // Neighbouring rows often change one input: the first two differ only in the decentration, which
  // keeps the stock boxes shut. The two ABC rows with lMulti show that the program type UWA opens
  // what otherwise closes. In the VQI row "E." means enabled again but without the tick the box
  // started with.
  const Case cases[] = {
      {"WUB degressive: only the stock boxes",
       "WUB",
       "",
       "",
       {"lSingle", "lDegressiv"},
       "lDegressiv",
       false,
       "d",
       "dxdxExExdxdx",
       "139"},
      {"WUB with decentration",
       "WUB",
       "",
       "",
       {"lSingle", "lDegressiv"},
       "lDegressiv",
       true,
       "d",
       "dxdxdxdxdxdx",
       "139"},
      {"WUB no stock group: the stock boxes close",
       "WUB",
       "",
       "",
       {"lSportSI", "lDegressiv"},
       "lSportSI",
       false,
       "E",
       "ExExd.d.ExEx",
       "3"},
      {"ZOV STOCKPROGR=NO: opened, then locked and unticked",
       "ZOV",
       "STOCKPROGR=NO\r\n",
       "",
       {"lSingle", "lPRstd"},
       "lPRstd",
       false,
       "E",
       "d.d.d.d.d.d.",
       ""},
      {"UWA STOCKPROGR=NO: locked and unticked",
       "UWA",
       "STOCKPROGR=NO\r\n",
       "",
       {"lSingle", "lProgressiv"},
       "lProgressiv",
       false,
       "E",
       "d.d.d.d.d.d.",
       ""},
      {"QAY STOCKPROGR=NO: locked and unticked",
       "QAY",
       "STOCKPROGR=NO\r\n",
       "",
       {"lSingle", "lProgressiv"},
       "lProgressiv",
       false,
       "E",
       "d.d.d.d.d.d.",
       ""},
      {"other code STOCKPROGR=NO: locked and unticked",
       "ABC",
       "STOCKPROGR=NO\r\n",
       "",
       {"lSingle", "lProgressiv"},
       "lProgressiv",
       false,
       "E",
       "d.d.d.d.d.d.",
       ""},
      {"UWA without the key: groups open",
       "UWA",
       "",
       "",
       {"lSingle", "lProgressiv"},
       "lProgressiv",
       false,
       "d",
       "ExExExExExEx",
       ""},
      {"VQI multifocal: stock boxes back, also with decentration",
       "VQI",
       "STOCKBIFO=YES\r\n",
       "",
       {"lSingle", "lConvSI", "lMulti"},
       "lMulti",
       true,
       "E",
       "ExExE.E.ExEx",
       "3"},
      {"other code with edition UWA: multifocal opens",
       "ABC",
       "",
       "UWA",
       {"lSingle", "lMulti"},
       "lMulti",
       false,
       "d",
       "ExExExExExEx",
       ""},
      {"other code: multifocal closes",
       "ABC",
       "",
       "",
       {"lSingle", "lMulti"},
       "lMulti",
       false,
       "E",
       "d.d.d.d.d.d.",
       ""},
      {"XUH degressive conventional: text 139",
       "XUH",
       "",
       "",
       {"lSingle", "lDegrConv"},
       "lDegrConv",
       false,
       "E",
       "d.d.d.d.d.d.",
       "139"},
      {"ZEQ: always text 3",
       "ZEQ",
       "",
       "",
       {"lSingle", "lDegressiv"},
       "lDegressiv",
       false,
       "E",
       "ExExd.d.ExEx",
       "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The inner braces make the row's boxes a single area, so choosing one unchooses the others
    // and exactly one group is in force.
    RefreshPage r(c.check, c.extra, {c.boxes}, false, c.progType);
    auto& p = r.page;
    r.choose(c.chosen);
    p.lCenterDec = c.centerDec;
    // Ticked in both starts; only the enabled state follows the row. A lost tick is then visible
    // whichever way the box began.
    setStock(p, std::string(c.before) == "E", true);
    // A marker text tells a rule set that leaves the caption alone from one that writes text 3
    // again.
    ui::setCaption(p.cAddtition, "unset");
    p.fillLensInfo("", false);  // the product reset would set its own caption
    std::string state;
    for (ui::XG_DesignCheckBox* b : test::stockBoxes(p)) {
      state += b->isenabled() ? 'E' : 'd';
      state += b->getData() ? 'x' : '.';
    }
    EXPECT_EQ(state, c.stock);
    // An empty caption in the row means that the marker must survive; otherwise the number is
    // looked up as a language text, so "139" is compared with langText(139).
    const std::string expected = !*c.caption ? "unset" : ui::langText(std::stoi(c.caption));
    EXPECT_EQ(caption(p.cAddtition), expected);
  }
}

// The sides are not treated alike: with products that forbid an addition, KWE opens both fields,
// ZOV, UWA and ABC open only the left one, and WOX and ZEQ open neither. Keep the two expectations
// separate when changing a rule set.
TEST(LensRefreshFixed, AdditionOpensOnlyWhereTheRuleSetAllows) {
  struct Case {
    const char* check;
    bool rightEnabled, leftEnabled;
  };
  // Neither product allows an addition; both fields start disabled.
  const Case cases[] = {{"KWE", true, true},  {"ZOV", false, true},  {"UWA", false, true},
                        {"ABC", false, true}, {"WOX", false, false}, {"ZEQ", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.check);
    RefreshPage r(c.check, "", {{"lSingle", "lProgressiv"}});
    auto& p = r.page;
    r.choose("lProgressiv");
    p.AdditionR->disable();
    p.AdditionL->disable();
    p.fillLensInfo("", false);  // the product reset opens by the group alone
    EXPECT_EQ(p.AdditionR->isenabled(), c.rightEnabled);
    EXPECT_EQ(p.AdditionL->isenabled(), c.leftEnabled);
  }
  // A field whose product forbids it keeps its state: enabled stays enabled.
  RefreshPage r("WOX", "", {{"lSingle", "lProgressiv"}});
  // WOX opened neither field in the table, so here the right field can open only through its
  // product's flag, while the left one, enabled by hand, shows that a forbidding product does not
  // close it.
  r.choose("lProgressiv");
  r.page.AdditionL->enable();
  r.product(true).lAddition = true;
  r.page.AdditionR->disable();
  r.page.fillLensInfo("", false);
  EXPECT_TRUE(r.page.AdditionR->isenabled());
  EXPECT_TRUE(r.page.AdditionL->isenabled());
}

TEST(LensRefreshFixed, TheRangeBoxComesBackWhenTheStockBoxesClose) {
  RefreshPage r("ZEQ", "", {{"lSingle", "lProgressiv"}});
  auto& p = r.page;
  // Both page flags are set before the refresh, and the range box is unticked and disabled, so the
  // enabled and ticked box at the end is the refresh's doing.
  p.lRangeFilter = true;
  p.lSetRange = true;
  r.range()->setData(false);
  r.range()->disable();
  r.choose("lProgressiv");
  p.fillLensInfo();
  EXPECT_TRUE(r.range()->isenabled());
  EXPECT_TRUE(r.range()->getData());
}

TEST(LensRefreshFixed, BoxesThePanelLacksAreNotChosenAndTheRefreshCompletes) {
  // KWE rules on a panel that has none of KWE's sub-groups, and the VQI rule
  // set on a panel of only lSingle: nothing is ticked, nothing breaks.
  for (const char* check : {"KWE", "VQI"}) {
    SCOPED_TRACE(check);
    // Both stock keys say YES, yet the stock boxes still close below: without a chosen group the
    // keys have nothing to open.
    RefreshPage r(check, "STOCKBIFO=YES\r\nSTOCKPROGR=YES\r\n", {{"lSingle"}});
    auto& p = r.page;
    setStock(p, true, true);
    // A start code other than the expected "py", paired with the caption marker on the next line,
    // proves that the centring step was reached and the refresh did not stop early at a box it
    // could not find.
    p.cCentering = "qh";
    ui::setCaption(p.cPD, "sentinel");
    p.fillLensInfo();
    // The centring of the emptied product: the start code and its captions.
    EXPECT_EQ(p.cCentering, "py");
    EXPECT_NE(caption(p.cPD), "sentinel");
    // The rule sets differ even with nothing chosen: KWE locks all six boxes, VQI only lStockR and
    // lStockL.
    EXPECT_EQ(stockState(p), std::string(check) == "KWE" ? "d.d.d.d.d.d." : "ExExd.d.ExEx");
  }
}

// ---- set group ---------------------------------------------------------------------

TEST(LensRefreshGroup, SubGroupsMarkTheirMainGroup) {
  {
    // The main groups and the sub-groups lie in separate areas, so one of each can be chosen at
    // the same time.
    RefreshPage r("KWE", "", {{"lSingle", "lProgressiv", "lDegressiv"}, {"lIndividual", "lOther", "lEcoPR"}});
    r.choose("lProgressiv");
    r.choose("lOther");
    r.page.fillLensInfo();
    EXPECT_EQ(r.box("lProgressiv")->shownBitmap(), 113);
    EXPECT_EQ(r.box("lSingle")->shownBitmap(), 112);
  }
  {
    RefreshPage r("QOD", "", {{"lSingle", "lProgressiv"}, {"lOtherSV", "lOther", "lDegressiv"}});
    r.choose("lSingle");
    r.choose("lOtherSV");
    r.page.fillLensInfo();
    // The bitmap shown is not the choice itself: lSingle is chosen here and still shows 112.
    EXPECT_EQ(r.box("lSingle")->shownBitmap(), 112);  // QOD shows the empty box here
    r.choose("lDegressiv");
    r.page.fillLensInfo();
    // lProgressiv was not chosen on this page; its mark comes from the sub-group lDegressiv, whose
    // choice also unchose lOtherSV in the same area.
    EXPECT_EQ(r.box("lProgressiv")->shownBitmap(), 113);
  }
}

TEST(LensRefreshGroup, QodMakersSwitchTheSupplier) {
  // Three areas: main group, maker, and kind of order. The array behind an initializer list lives
  // as long as the list object, so each block below can build its own page from it.
  const std::initializer_list<std::vector<const char*>> panel = {
      {"lSingle", "lProgressiv"}, {"lKembra", "lMirt", "lZR"}, {"lStandard", "lRemEdge"}};
  {
    SCOPED_TRACE("no maker: nothing touched");
    RefreshPage r("QOD", "SUPPLIER=LUM\r\n", panel);
    r.env.order->cSupp = "LUM";  // the page's own panel chose a maker when it was built
    // Disabled on purpose: the maker blocks show the refresh switching this box, so its unchanged
    // state here means that no maker rule ran.
    r.page.lAchtel->disable();
    r.page.fillLensInfo();
    EXPECT_EQ(r.env.order->cSupp, "LUM");
    EXPECT_FALSE(r.page.lAchtel->isenabled());
  }
  {
    SCOPED_TRACE("Kembra");
    RefreshPage r("QOD", "", panel);
    r.choose("lKembra");
    // Set against the expected result, like the tick on lStockR below: Kembra must give remote
    // edging back and take the stock tick away.
    r.box("lRemEdge")->disable();
    r.page.lStockR->setData(true);
    r.page.fillLensInfo();
    // Supplier codes are compared with their padding, three characters wide, so "QO" without the
    // blank would not match.
    EXPECT_EQ(r.env.order->cSupp, "QO ");
    EXPECT_EQ(r.info().cSupplier, "QO ");
    EXPECT_TRUE(r.box("lRemEdge")->isenabled());
    EXPECT_FALSE(r.page.lStockR->getData());
    EXPECT_FALSE(lens::isShown(r.page.cLager1));
    EXPECT_TRUE(r.page.lAchtel->isenabled());
  }
  {
    SCOPED_TRACE("Mirt with REMEDGE_ZR: remote edging unchanged; single vision as additional group");
    RefreshPage r("QOD", "[ORDER]\r\nREMEDGE_ZR=YES\r\n", panel);
    r.choose("lMirt");
    r.choose("lRemEdge");
    r.choose("lProgressiv");
    // Single vision is only the additional group while lProgressiv is the main one, and that is
    // enough to untick and lock the fine-step box.
    r.page.oSecond = r.box("lSingle");
    r.page.lAchtel->setData(true);
    r.page.fillLensInfo();
    EXPECT_EQ(r.env.order->cSupp, "WEP");
    EXPECT_TRUE(r.box("lRemEdge")->getData());
    EXPECT_TRUE(r.box("lRemEdge")->isenabled());
    EXPECT_TRUE(lens::isShown(r.page.lStockR));
    EXPECT_FALSE(r.page.lAchtel->isenabled());
    EXPECT_FALSE(r.page.lAchtel->getData());
  }
  {
    SCOPED_TRACE("ZR with REMEDGE_ZR only: standard order instead, stock hidden");
    // The setting is the same as for Mirt, but here remote edging is refused. The order moves to
    // lStandard, which unchooses lRemEdge because both lie in one area.
    RefreshPage r("QOD", "[ORDER]\r\nREMEDGE_ZR=YES\r\n", panel);
    r.choose("lZR");
    r.choose("lRemEdge");
    r.choose("lProgressiv");
    r.page.lStockL->setData(true);
    r.page.fillLensInfo();
    EXPECT_EQ(r.env.order->cSupp, "ZR ");
    EXPECT_EQ(r.info().cSupplier, "ZR ");
    EXPECT_TRUE(r.box("lStandard")->getData());
    EXPECT_FALSE(r.box("lRemEdge")->isenabled());
    EXPECT_FALSE(r.page.lStockL->getData());
    EXPECT_FALSE(lens::isShown(r.page.lStockL));
    EXPECT_FALSE(lens::isShown(r.page.cLager2));
  }
}

TEST(LensRefreshGroup, TheSupplierListDecidesOnlyWithSeveralSuppliers) {
  RefreshPage r("ABC", "SUPPLIER=LUM\r\n", {{"lSingle"}});
  auto* list = ui::findControl<ui::XG_DesignComboBox>(&r.page, "CBSupplier");
  // The list stands on "ZR" from the start, so the first refresh keeping "LUM" shows that the list
  // is ignored until lMultiSupp is set. The key then arrives padded as "ZR ".
  list->Fill({platform::Value("LUM"), platform::Value("ZR")}, {"Lum", "Zr"}, platform::Value("ZR"));
  r.page.fillLensInfo();
  EXPECT_EQ(r.env.order->cSupp, "LUM");
  r.page.lMultiSupp = true;
  r.page.fillLensInfo();
  EXPECT_EQ(r.env.order->cSupp, "ZR ");
  EXPECT_EQ(r.info().cSupplier, "ZR ");
}

// ---- lookups, products, reduction prism, second pair ---------------------------------

TEST(LensRefreshSides, OneSideLeavesTheOtherAloneAndProductsFollowTheFlags) {
  RefreshPage r("ABC", "", {{"lSingle"}});
  auto& p = r.page;
  // A filled list with "R1" chosen serves as the witness for the right side: a look-up without a
  // catalogue would shrink it to one empty entry.
  p.LensTypeR->Fill({platform::Value(""), platform::Value("R1")}, {"", "Right one"}, platform::Value("R1"));
  p.lDMSetR = p.lDMSetL = true;
  r.product(true).cType = r.product(false).cType = "E";
  // The option boxes as a product that offered add-on 1 left them.
  const auto offerAddOn1 = [&p] {
    for (ui::XG_DesignCheckBox* box : {p.lAddOn1R, p.lAddOn1L}) {
      box->enable();
      box->setData(true);
    }
  };
  const auto addOn1Offered = [&p](bool right) { return (right ? p.lAddOn1R : p.lAddOn1L)->isenabled(); };
  offerAddOn1();
  p.cCentering = "qh";
  pub().lPubStartLog = true;
  // An old log could already hold a line for the right side and spoil the check that this refresh
  // wrote none.
  std::filesystem::remove(platform::hostPath("START.LOG"));
  p.fillLensInfo("L");
  // The flag is shared through pub(), so it is switched off at once; the later refreshes then
  // write no step lines.
  pub().lPubStartLog = false;
  const std::string log = readFile("START.LOG");
  EXPECT_EQ(log.find("getLensMTB_R"), std::string::npos);
  EXPECT_NE(log.find("getLensMTB_L"), std::string::npos);
  EXPECT_EQ(p.LensTypeR->count(), 2);
  EXPECT_EQ(lens::keyText(p.LensTypeR), "R1");
  EXPECT_TRUE(p.lDMSetR);
  EXPECT_FALSE(p.lDMSetL);
  EXPECT_EQ(p.LensTypeL->count(), 1);     // no lens fits: one empty entry
  EXPECT_EQ(r.product(false).cType, "");  // the left product is reset, the right one kept
  EXPECT_EQ(r.product(true).cType, "E");
  // The reset product takes its options along; the centring follows it.
  EXPECT_TRUE(addOn1Offered(true));
  EXPECT_FALSE(addOn1Offered(false));
  EXPECT_FALSE(p.lAddOn1L->getData());
  EXPECT_EQ(p.cCentering, "py");

  // Right side not ordered: its product is still reset, its list kept.
  offerAddOn1();
  // An unticked side skips only the look-up. With no side named, the product reset still covers
  // both, which is why the right list survives while its cType is emptied.
  p.lRight->setData(false);
  r.product(false).cType = "E";
  p.fillLensInfo();
  EXPECT_EQ(p.LensTypeR->count(), 2);
  EXPECT_EQ(lens::keyText(p.LensTypeR), "R1");
  EXPECT_EQ(r.product(true).cType, "");
  EXPECT_EQ(r.product(false).cType, "");
  EXPECT_FALSE(addOn1Offered(true));
  EXPECT_FALSE(addOn1Offered(false));

  // Loading: no reset, the options stay; the centring still runs.
  offerAddOn1();
  // Given a type again because the previous refresh emptied it; without that, a skipped reset
  // could not be told from a performed one.
  r.product(true).cType = "E";
  p.cCentering = "qh";
  p.lLensSearch = true;
  // The page becomes the label's parent and deletes it. The text must outlast the loading call,
  // whose third argument is true, and be cleared by the ordinary refresh after it.
  p.ErrorSearch = new QLabel(&p);
  ui::setCaption(p.ErrorSearch, "not found");
  p.fillLensInfo("R", false, true);
  EXPECT_EQ(r.product(true).cType, "E");
  EXPECT_TRUE(addOn1Offered(true));
  EXPECT_TRUE(p.lAddOn1R->getData());
  EXPECT_EQ(p.cCentering, "py");
  EXPECT_EQ(ui::caption(p.ErrorSearch), "not found");
  p.fillLensInfo();
  EXPECT_EQ(ui::caption(p.ErrorSearch), "");
}

TEST(LensRefreshOptions, ReductionPrismAndSecondPair) {
  struct Case {
    const char* group;
    const char* type;
    bool offered;
    bool secondEnabled;
  };
  const Case cases[] = {{"34", "M", true, true}, {"0", "MN", false, false}, {"12", "", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    // The settings text opens the [CONFIGURATION] section itself, so the program type and both
    // option keys stand together in it and the fixture's own program type stays empty.
    RefreshPage r("VAR", "[CONFIGURATION]\r\nTYPE=WAQ\r\nREDUCTIONPRISM=YES\r\nSECONDPAIR=YES\r\n", {}, true);
    auto& p = r.page;
    // The type code goes into the last filter field here, not the second one used for the contact
    // lens types.
    r.filters->main = {c.group, "", "", "", "", c.type};
    // Every control starts opposite to what a refused option must give: prism box unticked, second
    // pair ticked and enabled, reference filled.
    p.lReductionprism->setData(false);
    p.lSecond->setData(true);
    p.lSecond->enable();
    p.RefFirst->enable();
    p.RefFirst->setData("A1");
    p.fillLensInfo();
    EXPECT_EQ(lens::isShown(p.lReductionprism), c.offered);
    EXPECT_EQ(lens::isShown(p.cReduktionsprisma), c.offered);
    // A reduction prism that is not offered is hidden but ticked. For group "0" with "MN" the box
    // goes from unticked to ticked; for "34" with "M" it is shown and stays unticked.
    EXPECT_EQ(p.lReductionprism->getData(), !c.offered);
    EXPECT_EQ(p.lSecond->isenabled(), c.secondEnabled);
    EXPECT_EQ(p.lSecond->getData(), c.secondEnabled);
    EXPECT_EQ(p.RefFirst->getData(), c.secondEnabled ? "A1" : "");
    EXPECT_EQ(p.RefFirst->isenabled(), c.secondEnabled);
  }
  // Without the settings both stay as they are.
  RefreshPage r("VAR", "", {}, true, "KWE");
  // Unticked but shown, and the second pair ticked: had the rules run without their settings, a
  // refused option would have changed both values.
  r.page.lReductionprism->setData(false);
  lens::show(r.page.lReductionprism);
  r.page.lSecond->setData(true);
  r.page.fillLensInfo();
  EXPECT_FALSE(r.page.lReductionprism->getData());
  EXPECT_TRUE(r.page.lSecond->getData());
}

// ---- START.LOG -----------------------------------------------------------------------

TEST(LensRefreshLog, StepLinesInOrderOnlyWhileTheStartLogIsOn) {
  RefreshPage r("VAR", "", {}, true);
  // Holds the clock for the rest of the test, so every step line carries the same stamp and the
  // expected text can be built beforehand; hour, minute and second are written with two digits, 8,
  // 5, 3 as 08:05:03.
  platform::ScopedClock clock(platform::Date::fromYmd(2025, 11, 2), 8, 5, 3);
  std::filesystem::remove(platform::hostPath("START.LOG"));
  pub().lPubStartLog = false;
  r.page.fillLensInfo();
  EXPECT_FALSE(std::filesystem::exists(platform::hostPath("START.LOG")));

  pub().lPubStartLog = true;
  r.page.fillLensInfo();
  pub().lPubStartLog = false;
  std::string expected;
  // The blanks belong to the lines: each step starts with one, and some end with one while " LENS:
  // getLensREF_L" does not. Both sides are ticked by the fixture, so the R and L steps both
  // appear.
  for (const char* step :
       {" LENS: set addition, stock ", " LENS: getTypeGroupMat ", " LENS: getRefraction ",
        " LENS: getLensMTB_R ", " LENS: getLensMTB_L ", " LENS: getLensREF_R ", " LENS: getLensREF_L",
        " LENS: clearproduct", " LENS: set centering", " LENS: end filllensinfo"})
    expected += std::string("20251102 08:05:03") + step + "\r\n";
  // Comparing the whole file catches a missing, additional or reordered step, not just a wrong
  // text.
  EXPECT_EQ(readFile("START.LOG"), expected);  // the configurable panel has no "set group"
}

}  // namespace
}  // namespace orv::windows::order
