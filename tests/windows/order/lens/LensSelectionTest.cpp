// The phases of create from " LENS: set design" to " LENS: set selection":
// the panel's lists and actions, the order-kind boxes by design code, the
// product-group defaults, the first filling of the lens lists and the user
// actions of the panel and of the sides.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <functional>

#include "LensPanelFixture.h"
#include "catalogue/selection/Order_Info.h"
#include "support/RecordingMessageSink.h"
#include "ui/Events.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "windows/selection/SelectionPanel.h"
#include "windows/selection/SelectionVAR.h"

namespace orv::windows::order {
namespace {

using test::at;
using test::designIni;
using test::PanelPage;
using test::visible;

const char* const kVarShell =
    "[SELECTION]\r\nITEM01=1;SV;Single vision\r\nITEM3=3;PR;Progressive\r\nORDER01=N;Standard\r\n"
    "ORDER02=E;Remote edging\r\nORDER03=G;Glazing\r\nORDER04=S;Spectacles\r\nMATCODE01=1;Glass\r\n"
    "MATCODE02=2;Plastic\r\n";

ui::Pos bareAt(const char* cls, const char* member) {
  auto* bare = selection::SelectionPanel::make(cls, nullptr, nullptr, {1, 1}, {166, 540});
  bare->create();
  const ui::Pos p = at(ui::findControl(bare, member));
  delete bare;
  return p;
}

// ---- the supplier design and the panel's lists, " LENS: set design" ------------

TEST(LensPhaseDesign, UwaListsFromTheSettings) {
  PanelPage t(designIni("UWA", "", "TYPE01=SV;Single\r\nMATPHOTO01=P;Photo\r\n"));
  auto& p = t.page();
  EXPECT_EQ(t.combo("cType")->count(), 1);
  EXPECT_EQ(t.combo("cPhoto")->aKey.front().text(), "P");
  // No ORDER items: the frame goes; no MATCODE items: the list stays, empty.
  EXPECT_FALSE(visible(t.member("Order")));
  EXPECT_TRUE(visible(t.combo("cMaterial")));
  EXPECT_EQ(t.combo("cMaterial")->count(), 0);
  // No PROGLEN items: that list gets no action (the material and photo lists
  // get theirs from the user actions all the same).
  t.forgetCalls();
  emit t.combo("CBProgLen")->activated(0);
  EXPECT_TRUE(t.refreshes().empty());
  EXPECT_TRUE(p.aCalls.empty());  // nor anything of the order window
  emit t.combo("cPhoto")->activated(0);
  emit t.combo("cType")->activated(0);
  EXPECT_EQ(t.refreshes(), (std::vector<std::string>{"fillLensInfo", "fillLensInfo"}));
  // The order-kind list sets the order kind: no kind chosen is a normal order.
  p.cOldType = "S";
  emit t.combo("cOrder")->activated(0);
  EXPECT_EQ(p.cOldType, "N");
}

TEST(LensPhaseDesign, TheConfigurablePanelGetsOnlyActions) {
  PanelPage t(designIni("KWE", "", "[ORDER]\r\nTYPE=NO\r\n[CONFIGURATION]\r\nTYPE=JIX\r\n"), "", kVarShell);
  auto& p = t.page();
  const ui::Pos typeAt = at(t.member("Type"));
  t.forgetCalls();
  for (const char* list : {"cMaterial", "cPhoto", "CBProgLen", "cType"}) emit t.combo(list)->activated(0);
  EXPECT_EQ(t.refreshes(),
            (std::vector<std::string>{"fillLensInfo", "fillLensInfo", "fillLensInfo", "fillLensInfo"}));
  // The order-kind list sets the order kind the panel holds.
  p.oSelection->setProperty("cOrderType", "S");
  emit t.combo("cOrder")->activated(0);
  EXPECT_EQ(p.cOldType, "S");
  // ORDER TYPE "NO": only the order frame goes, nothing moves.
  EXPECT_FALSE(visible(t.member("Order")));
  EXPECT_EQ(at(t.member("Type")), typeAt);
}

TEST(LensPhaseDesign, NoOrderKindMovesTheGeneratedFramesAndOxuMovesOnAgain) {
  const ui::Pos typeAt = bareAt("_SELECTIONXOK", "Type"), materialAt = bareAt("_SELECTIONXOK", "Material");
  const ui::Pos xokAt = bareAt("_SELECTIONXOK", "XokBox");
  PanelPage t(designIni("XOK", "", "[ORDER]\r\nTYPE=NO\r\n[CONFIGURATION]\r\nTYPE=OXU\r\nWENDAK=YES\r\n"));
  t.page();
  EXPECT_FALSE(visible(t.member("Order")));
  EXPECT_FALSE(visible(t.member("Material")));
  EXPECT_EQ(at(t.member("Material")).y, materialAt.y + 60);
  EXPECT_EQ(at(t.member("Type")).y, typeAt.y + 160);
  EXPECT_EQ(at(t.member("XokBox")).y, xokAt.y + 60);
}

TEST(LensPhaseDesign, JixCaptionsAndTheLensCodeSearch) {
  PanelPage t(designIni("QOD", "", "SEARCHLENSCODE=YES\r\n[CONFIGURATION]\r\nTYPE=JIX\r\n"));
  auto& p = t.page();
  EXPECT_EQ(ui::caption(t.box("lGlazing")), "Fassung kommt");
  EXPECT_EQ(ui::currentSize(t.box("lGlazing")), (ui::Size{120, 24}));
  EXPECT_EQ(ui::caption(t.box("lSpect")), "Komplettbrille");
  // The search row, made once.
  EXPECT_EQ(p.findChildren<QLabel*>("TextSearch").size(), 1);
  EXPECT_TRUE(p.TextSearch);
}

// ---- the order-kind boxes, " LENS: set glaz/spec" ------------------------------

TEST(LensPhaseGlazing, OrderKindBoxesByDesignCode) {
  struct Case {
    const char* design;
    const char* config;
    std::vector<std::pair<const char*, int>> ys;  // box and its y
    int groupShift;
  };
  const Case cases[] = {
      {"XUH", "SPECTACLE=YES\r\n", {{"lSpect", 4}, {"lRemEdge", 24}, {"lStandard", 44}}, 0},
      {"WUB",
       "SPECTACLE=YES\r\nGLAZING=YES\r\n",
       {{"lSpect", 4}, {"lGlazing", 24}, {"lRemEdge", 44}, {"lStandard", 64}},
       -20},
      {"WUB", "SPECTACLE=YES\r\n", {{"lSpect", 4}, {"lRemEdge", 24}, {"lStandard", 44}}, -20},
      {"VQR",
       "SPECTACLE=YES\r\nGLAZING=YES\r\n",
       {{"lSpect", 4}, {"lGlazing", 26}, {"lRemEdge", 48}, {"lStandard", 70}},
       -50},
      {"VQR", "GLAZING=YES\r\n", {{"lGlazing", 4}, {"lRemEdge", 28}, {"lStandard", 52}}, -30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.design) + " " + c.config);
    const std::string cls = std::string("_SELECTION") + c.design;
    const ui::Pos groupAt = bareAt(cls.c_str(), "Group");
    PanelPage t(designIni(c.design, "", std::string("[CONFIGURATION]\r\n") + c.config));
    auto& p = t.page();
    for (const auto& [box, y] : c.ys) EXPECT_EQ(at(t.box(box)), (ui::Pos{28, y})) << box;
    EXPECT_EQ(at(t.member("Group")).y, groupAt.y + c.groupShift);
    if (std::string(c.design) == "VQR") {
      EXPECT_EQ(ui::currentSize(t.member("Order")),
                (ui::Size{132, std::string(c.config).size() > 14 ? 100 : 80}));
    }
    // The boxes set the order kind: the first offered kind, then a normal order.
    const std::string first = c.ys.front().first;
    t.click(t.box(first));
    EXPECT_EQ(p.cOldType, first == "lSpect" ? "S" : "G");
    t.click(t.box("lRemEdge"));
    EXPECT_EQ(p.cOldType, "N");
  }
}

TEST(LensPhaseGlazing, WithoutOfferedKindsTheBoxesStayAndTheDeviatingDiametersGo) {
  const ui::Pos standardAt = bareAt("_SELECTIONXUH", "lStandard");
  PanelPage t(designIni("XUH"));
  auto& p = t.page();
  EXPECT_EQ(at(t.box("lStandard")), standardAt);
  EXPECT_FALSE(ui::hasHandler(t.box("lRemEdge"), ui::ev::HelpRequest));
  for (QWidget* f :
       {static_cast<QWidget*>(p.DM1R), static_cast<QWidget*>(p.DM2R), static_cast<QWidget*>(p.DMGR),
        static_cast<QWidget*>(p.DM1L), static_cast<QWidget*>(p.DMGL), static_cast<QWidget*>(p.cStrichR),
        static_cast<QWidget*>(p.cStrichL)})
    EXPECT_FALSE(visible(f)) << f->objectName().toStdString();
  EXPECT_FALSE(lens::isEnabled(p.DMGL));
}

TEST(LensPhaseGlazing, SecondPairCaptionAndOnlySpectaclesOffered) {
  PanelPage t(designIni("XUH", "", "[CONFIGURATION]\r\nSPECTACLE=YES\r\nSECONDPAIR=YES\r\n"));
  t.page();
  EXPECT_EQ(ui::caption(t.box("lSpect")), ui::langText(10196));
  EXPECT_TRUE(visible(t.box("lSpect")));
  EXPECT_FALSE(visible(t.box("lGlazing")));
  EXPECT_FALSE(t.box("lGlazing")->isenabled());
}

// ---- the product-group boxes and defaults, " LENS: set radio boxes" ------------

TEST(LensPhaseRadioBoxes, ConfigurablePanelDefaults) {
  struct Case {
    const char* user;
    const char* code;
    const char* group;
    const char* type;
  };
  const Case cases[] = {
      {"DEFAULTTYPE=GLAZING\r\n", "G", "1", "SV"},
      {"DEFAULTTYPE=REMEDGE\r\nDEFAULTGROUP=00\r\n", "E", "1", "SV"},
      {"DEFAULTTYPE=X\r\nDEFAULTGROUP=X\r\n", "N", "1", "SV"},
      {"DEFAULTTYPE=SPECTACLE\r\nDEFAULTGROUP=3\r\n", "S", "3", "PR"},  // ITEM3, not ITEM03
      {"DEFAULTGROUP=1\r\n", "N", "1", "SV"},                           // ITEM1 empty: ITEM01
      {"DEFAULTGROUP=7\r\n", "N", "", ""},                              // no item: empty pieces
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    PanelPage t(designIni("QOD"), std::string("[ORDER]\r\n") + c.user, kVarShell);
    auto& p = t.page();
    auto* var = qobject_cast<selection::SelectionVAR*>(p.oSelection.data());
    ASSERT_TRUE(var);
    EXPECT_EQ(p.cOldType, c.code);
    EXPECT_EQ(var->getOrderType().toStdString(), c.code);
    const selection::PanelFilter f = var->getFilter();
    EXPECT_EQ(f[0], c.group);
    EXPECT_EQ(f[1], c.type);
    EXPECT_EQ(f[2], "2");
  }
}

TEST(LensPhaseRadioBoxes, StandardPanelFirstTicksAndModes) {
  PanelPage t(designIni("VQR"), "", "", {});
  t.page();
  for (const char* b : {"lStandard", "lPlastic", "lSingle", "lMarke"}) EXPECT_TRUE(t.box(b)->getData()) << b;
  for (const char* b : {"lStandard", "lPlastic", "lSingle"}) EXPECT_FALSE(t.box(b)->lSingle) << b;
  EXPECT_TRUE(t.box("lMarke")->lSingle);
  EXPECT_EQ(t.page().cOldType, "N");
  // The frames are exclusive: a click on a sibling moves the tick.
  t.click(t.box("lProgressiv"));
  EXPECT_FALSE(t.box("lSingle")->getData());
}

TEST(LensPhaseRadioBoxes, ProductCheckAndEditionRules) {
  struct Case {
    const char* what;
    std::string ini;
    void (*check)(PanelPage&);
  };
  const Case cases[] = {
      {"check VQR", designIni("VQR", "VQR"),
       [](PanelPage& t) {
         EXPECT_TRUE(t.box("lMarke")->getData() && t.box("lNetto")->getData());
         EXPECT_TRUE(t.box("lMarke")->lSingle && t.box("lNetto")->lSingle);
       }},
      {"check VQR, brands off", designIni("VQR", "VQR", "BRAND=NO\r\n"),
       [](PanelPage& t) {
         EXPECT_TRUE(t.box("lMarke")->getData() && t.box("lNetto")->getData());
         EXPECT_FALSE(visible(t.box("lMarke")) || visible(t.box("lNetto")));
       }},
      {"check OXU", designIni("VQR", "OXU"),
       [](PanelPage& t) {
         EXPECT_EQ(ui::caption(t.box("lMarke")), "Webshop");
         EXPECT_FALSE(t.box("lMarke")->getData());
         EXPECT_FALSE(visible(t.box("lNetto")));
         // The brand box only toggles.
         t.forgetCalls();
         t.click(t.box("lMarke"));
         EXPECT_TRUE(t.box("lMarke")->getData());
         EXPECT_EQ(t.refreshCount(), 0);
       }},
      {"edition K+W", designIni("K+W", "", "[CONFIGURATION]\r\nTYPE=K+W\r\n"),
       [](PanelPage& t) {
         EXPECT_TRUE(t.box("lRemEdge")->getData());
         EXPECT_FALSE(visible(t.box("lStandard")));
         EXPECT_FALSE(t.box("lStandard")->isenabled());
         EXPECT_EQ(t.page().cOldType, "N");
       }},
      {"edition OXU: progressive", designIni("VQR", "", "[CONFIGURATION]\r\nTYPE=OXU\r\n"),
       [](PanelPage& t) {
         EXPECT_TRUE(t.box("lProgressiv")->getData());
         EXPECT_FALSE(t.box("lSingle")->getData());
       }},
      {"DEFAULTGROUP PR", designIni("VQR", "", "[ORDER]\r\nDEFAULTGROUP=PR\r\n"),
       [](PanelPage& t) { EXPECT_TRUE(t.box("lProgressiv")->getData()); }},
      {"check ZOV", designIni("ZOV", "ZOV"),
       [](PanelPage& t) {
         EXPECT_TRUE(t.box("lMarke")->getData());
         EXPECT_FALSE(t.box("lStandardPL")->getData() || t.box("lNetto")->getData());
         EXPECT_TRUE(t.box("lStandardPL")->lSingle);
       }},
      {"SETSTOCK", designIni("VQR", "", "SETSTOCK=YES\r\n"),
       [](PanelPage& t) {
         EXPECT_TRUE(t.page().lStockR->getData() && t.page().lStockL->getData());
         EXPECT_TRUE(t.page().lRight->getData() && t.page().lLeft->getData());
         EXPECT_TRUE(t.page().RBDMListR->getData() && t.page().RBDMListL->getData());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PanelPage t(c.ini);
    t.page();
    c.check(t);
  }
}

TEST(LensPhaseRadioBoxes, DefaultOrderKindOnGeneratedPanels) {
  struct Case {
    const char* type;
    const char* code;
    const char* ticked;
  };
  for (const Case& c : {Case{"REMEDGE", "E", "lRemEdge"}, Case{"GLAZING", "G", "lGlazing"},
                        Case{"SPECTACLE", "N", "lStandard"}}) {
    SCOPED_TRACE(c.type);
    PanelPage t(designIni("QOD"), std::string("[ORDER]\r\nDEFAULTTYPE=") + c.type + "\r\n");
    t.page();
    EXPECT_EQ(t.page().cOldType, c.code);
    EXPECT_TRUE(t.box(c.ticked)->getData());
  }
}

TEST(LensPhaseRadioBoxes, SecondGroupByRightClick) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    PanelPage t(designIni("QOD", "QOD", on ? "SECONDGROUP=YES\r\n" : ""));
    auto& p = t.page();
    t.forgetCalls();
    ::orv::test::MessageRecorder boxes;
    for (const char* b : {"lSingle", "lIndividSV", "lOtherSV"}) QTest::mouseClick(t.box(b), Qt::RightButton);
    if (on) {
      // The first box becomes the second group; the others are refused.
      EXPECT_EQ(p.oSecond, t.box("lSingle"));
      EXPECT_EQ(t.refreshes(), std::vector<std::string>{"fillLensInfo"});
      EXPECT_EQ(boxes->texts().size(), 2u);
    } else {
      EXPECT_EQ(p.oSecond, nullptr);
      EXPECT_TRUE(t.refreshes().empty());
      EXPECT_TRUE(p.aCalls.empty());  // nor anything of the order window
      EXPECT_TRUE(boxes->texts().empty());
    }
    // With the second group, the QOD brand boxes go (their frames are hidden anyway).
    EXPECT_EQ(t.box("lMarke")->isHidden(), on);
    EXPECT_EQ(t.box("lNetto")->isHidden(), on);
  }
}

// ---- the first filling of the lens lists and the actions, " LENS: set selection" ---

TEST(LensPhaseSelection, ListsFilledOnceAndPanelFiltersRefill) {
  PanelPage t(designIni("ZEQ", "ZEQ", "[CONFIGURATION]\r\nTYPE=ZEQ\r\n"));
  auto& p = t.page();
  EXPECT_EQ(t.refreshCount(), 1);
  // (The price-list boxes of this panel have no size: no user reaches them.)
  for (const char* b : {"lCR39", "lTrivex", "lPhoto", "lHiIndex", "lGlass", "lSport"}) {
    t.forgetCalls();
    t.click(t.box(b));
    EXPECT_EQ(t.refreshes(), std::vector<std::string>{"fillLensInfo"}) << b;
  }
  // A lens-group box forgets the second group.
  p.oSecond = t.box("lSport");
  t.click(t.box("lConvSI"));
  EXPECT_EQ(p.oSecond, nullptr);
}

// The configurable panel tells the page itself: one refresh per click, none
// of the page's own box actions on top.
TEST(LensPhaseSelection, TheConfigurablePanelTellsThePageItself) {
  PanelPage t(designIni("VQR"), "", kVarShell);
  auto& p = t.page();
  auto* var = qobject_cast<selection::SelectionVAR*>(p.oSelection.data());
  ASSERT_TRUE(var);
  t.forgetCalls();
  t.click(var->mainBox(1));
  EXPECT_EQ(t.refreshes(), std::vector<std::string>{"fillLensInfo"});
}

TEST(LensPhaseSelection, BalanceBoxesNeverStayBothTicked) {
  PanelPage t(designIni("VQR"));
  auto& p = t.page();
  t.click(p.lBalanceR);
  t.forgetCalls();
  t.click(p.lBalanceL);
  EXPECT_EQ(t.refreshes(), (std::vector<std::string>{"fillLensInfo L", "fillLensInfo R"}));
  EXPECT_FALSE(p.lBalanceR->getData());
  EXPECT_TRUE(p.lBalanceL->getData());
}

TEST(LensPhaseSelection, QodBalanceAsksTheLensSelectionOnlyWhenTicked) {
  PanelPage t(designIni("QOD", "", "[CONFIGURATION]\r\nTYPE=QOD\r\n"));
  auto& p = t.page();
  // A right lens chosen, with add-on 1 offered.
  const auto chosen = [&p] {
    p.LensTypeR->Fill({platform::Value(""), platform::Value("A1")}, {"", "Lens A1"}, platform::Value("A1"));
    p.lAddOn1R->enable();
    p.lAddOn1R->setData(true);
  };
  chosen();
  t.click(p.lBalanceR);
  // After the lens selection's lookup the right refraction is checked, forced:
  // no lens fits the empty entry, so the lens and its options go.
  EXPECT_EQ(p.LensTypeR->count(), 1);
  EXPECT_FALSE(p.lAddOn1R->isenabled());
  EXPECT_FALSE(p.lAddOn1R->getData());
  chosen();
  t.click(p.lBalanceR);
  EXPECT_FALSE(p.lBalanceR->getData());
  EXPECT_EQ(p.LensTypeR->count(), 2);
  EXPECT_TRUE(p.lAddOn1R->getData());
}

TEST(LensPhaseSelection, SideControlsCallTheirOperations) {
  PanelPage t(designIni("VQR"));
  auto& p = t.page();
  // Each control with what it changes on the page.
  const auto refreshes = [&](const std::function<void()>& act) {
    t.forgetCalls();
    act();
    return t.refreshes();
  };
  const auto has = [](const std::vector<std::string>& list, const char* entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
  };
  // The side captions copy one side into the other and refresh the target.
  EXPECT_TRUE(has(refreshes([&] { t.click(p.cRechts); }), "fillLensInfo L"));
  EXPECT_TRUE(has(refreshes([&] { t.click(p.cLinks); }), "fillLensInfo R"));
  // An option box of the right eye: with the same lens on both eyes its tick goes left.
  for (ui::XG_DesignComboBox* list : {p.LensTypeR, p.LensTypeL})
    list->Fill({platform::Value(""), platform::Value("A1")}, {"", "Lens A1"}, platform::Value("A1"));
  for (ui::XG_DesignCheckBox* box : {p.lHardR, p.lHardL}) {
    box->enable();
    box->setData(false);
  }
  t.click(p.lHardR);
  EXPECT_TRUE(p.lHardR->getData());
  EXPECT_TRUE(p.lHardL->getData());
  // The elliptic box of a side with a lens shows that lens's elliptic diameters.
  p.LensTypeL->Fill({platform::Value(""), platform::Value("A1")}, {"", "Lens A1"}, platform::Value("A1"));
  t.env.order->oInfo->oSideL->aDiamRef = {catalogue::selection::DiamList{{"650000", "65"}}};
  t.env.order->oInfo->oSideL->aDiamRefEll = {catalogue::selection::DiamList{{"655000", "65/50"}}};
  p.lEllipticL->enable();
  p.lEllipticL->setData(false);
  t.click(p.lEllipticL);
  ASSERT_EQ(p.DiamL->count(), 2);
  EXPECT_EQ(p.DiamL->itemText(1).toStdString(), "65/50");
  // A lens the catalogue lacks is not kept: the choice goes back to the empty row.
  emit p.LensTypeL->activated(0);
  EXPECT_EQ(p.LensTypeL->currentIndex(), 0);
  EXPECT_EQ(t.env.logged("lens A1 not in the catalogue; side L cleared"), 1);
  // The tint list checks the side's options.
  test::armOptionRefresh(p, "R");
  emit p.TintR->activated(0);
  EXPECT_TRUE(test::optionsRefreshed(p, "R"));
  // The stock boxes of a side exclude each other.
  p.lRXR->setData(true);
  t.click(p.lStockR);
  EXPECT_TRUE(p.lStockR->getData());
  EXPECT_FALSE(p.lRXR->getData());
  // The deviating-diameter button opens its entry in place of the list.
  t.click(p.RBDMDevR);
  EXPECT_TRUE(lens::isShown(p.DM1R));
  EXPECT_FALSE(lens::isShown(p.DiamR));
  EXPECT_TRUE(p.lDMSetR);
  // An empty diameter row is no diameter chosen by hand.
  p.lDMSetR = true;
  emit p.DiamR->activated(0);
  EXPECT_FALSE(p.lDMSetR);
  // The side box takes the left side out of the order.
  t.click(p.lLeft);
  EXPECT_FALSE(p.lLeft->getData());
  EXPECT_FALSE(lens::isEnabled(p.SphereL));
}

TEST(LensPhaseSelection, LensTypeWithoutSphereBringsTheMessageAndTheFocusStays) {
  PanelPage t(designIni("VQR"));
  auto& p = t.page();
  p.show();
  ASSERT_TRUE(::orv::test::showActive(&p));
  ::orv::test::MessageRecorder boxes;
  p.SphereR->setData("   ");
  ::orv::test::focus(p.LensTypeR);
  ::orv::test::processEvents();
  EXPECT_EQ(boxes->texts(), std::vector<std::string>{ui::langText(8045)});
  EXPECT_FALSE(ui::langText(8045).empty());
  EXPECT_EQ(QApplication::focusWidget(), p.SphereR);
  // With a sphere nothing is said.
  boxes->clear();
  p.SphereR->setData("-1.00");
  ::orv::test::focus(p.LensTypeR);
  ::orv::test::processEvents();
  EXPECT_TRUE(boxes->texts().empty());
}

TEST(LensPhaseSelection, JqxThicknessFieldsAreEmptyAndDisabled) {
  PanelPage t(designIni("JQX", "", "[CONFIGURATION]\r\nTYPE=JQX\r\n"));
  auto& p = t.page();
  for (ui::XG_DesignSLE* f : {p.EdgeThR, p.EdgeThL, p.MidThR, p.MidThL}) {
    EXPECT_FALSE(lens::isEnabled(f)) << f->objectName().toStdString();
    EXPECT_EQ(f->getData(), "");
  }
  // The left UV box runs the option coupling, which shows the prices again.
  ui::setCaption(p.PriceLens, "sentinel");
  t.click(p.lUVL);
  EXPECT_EQ(ui::caption(p.PriceLens), "0.00");
}

// ---- pictures ----------------------------------------------------------------------

// ORV_LENS_PANEL_VAR_PNG=OUT.png (_QOD_, _VQR_SQL_, _VQI_SQL_) under Xvfb
// with QT_QPA_PLATFORM=xcb.
TEST(LensPhaseSelection, Pictures) {
  struct Case {
    const char* env;
    std::string ini;
    const char* shell;
  };
  const Case cases[] = {
      {"ORV_LENS_PANEL_VAR_PNG", designIni("VQR"),
       "[SELECTION]\r\nITEM01=1;SV;;10\r\nITEM02=3;PR;;18\r\nITEM0201=3;PRS;Short\r\nITEM03=4;DG;Office\r\n"
       "SUPPLIER01=LUM;Lumo\r\nSUPPLIER02=ZAR;Zaro\r\nORDER01=N;;7017\r\nORDER02=G;;214\r\nTYPE01=MNS;All\r\n"
       "MATCODE01=2;;22\r\nMATCODE02=1;;25\r\nMATPHOTO01=N;-\r\nMATPHOTO02=T;;13\r\n"},
      {"ORV_LENS_PANEL_QOD_PNG", designIni("QOD", "QOD", "[CONFIGURATION]\r\nSPECTACLE=YES\r\n"), ""},
      // The panels of SQL installations: the shipped edition, and product
      // check VQI with its lists; both with the range filter on.
      {"ORV_LENS_PANEL_VQR_SQL_PNG",
       "[MEROVANT]\r\nTYPE=VQR\r\nDATAACCESS=SQL\r\n[PRODUCT]\r\nCHECK=VQR\r\nRANGEFILTER=YES\r\n", ""},
      {"ORV_LENS_PANEL_VQI_SQL_PNG",
       "[MEROVANT]\r\nTYPE=VQR\r\nDATAACCESS=SQL\r\n[PRODUCT]\r\nCHECK=VQI\r\nRANGEFILTER=YES\r\n"
       "ORDERTYPE01=R;;10950\r\nORDERTYPE02=C;;10951\r\nTYPE01=MNS;All\r\nTYPE02=M;;7010\r\n"
       "ORDER01=N;;7017\r\nORDER02=E;;15\r\n",
       ""},
  };
  for (const Case& c : cases) {
    PanelPage t(c.ini, "", c.shell);
    auto& p = t.page();
    p.show();
    ASSERT_TRUE(::orv::test::showActive(&p));
    if (const char* out = std::getenv(c.env)) {
      EXPECT_TRUE(p.grab().save(QString::fromLocal8Bit(out)));
    }
  }
}

}  // namespace
}  // namespace orv::windows::order
