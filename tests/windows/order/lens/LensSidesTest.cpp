// The sides of the page: a new order from the reset, the side switches and
// the side copy, the product reset of one side, and the left fields that
// follow the right.
#include <gtest/gtest.h>

#include <cstdlib>

#include "LensCatalogueFixture.h"
#include "LensSidesFixture.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/RecordingMessageSink.h"
#include "ui/Text.h"
#include "uisupport/UiHarness.h"
#include "windows/order/lens/LensControls.h"

namespace orv::windows::order {
namespace {

using platform::Value;
using test::SidesPage;

std::string text(long n) { return pub().oLang->getText(n); }
bool shown(QWidget* c) { return lens::isShown(c); }

Value rows(std::initializer_list<const char*> keys) {
  platform::Array out;
  for (const char* k : keys) out.push_back(Value::newArray({Value(k), Value(std::string("Text ") + k)}));
  return Value::newArray(std::move(out));
}

// ---- the new-order road --------------------------------------------------------------

TEST(LensReset, ANewOrderStartsFromAClearedPage) {
  SidesPage s("", "", "QOD", {"lStandard", "lMarke", "lPlastic", "lSingle", "lProgressiv"});
  auto& p = s.p;
  // A previous order: left side off, deviating right diameter, entries, options.
  p.lLeft->setData(false);
  p.RBDMDevR->setData(true);
  p.setDMListDev(p.RBDMDevR, false);
  p.aDevDMR = {65, 0, 0};
  p.SphereR->setData("-1.25");
  p.PDR->setData("31.5");
  p.Remark->setData("old");
  p.lHardR->setData(true);
  p.lCTOR->setData(true);
  p.lEllipticR->setData(true);
  p.cCentering = "qh";
  p.oSecond = s.box("lProgressiv");
  p.aCalls.clear();
  p.clear();
  EXPECT_TRUE(p.lRight->getData());
  EXPECT_TRUE(p.lLeft->getData());
  EXPECT_TRUE(p.RBDMListR->getData());
  EXPECT_TRUE(shown(p.DiamR));
  EXPECT_EQ(p.aDevDMR, (std::vector<double>{0, 0, 0}));
  for (ui::XG_DesignSLE* f : {p.SphereR, p.PDR, p.Remark}) EXPECT_EQ(f->getData(), "");
  for (ui::XG_DesignCheckBox* b : {p.lHardR, p.lCTOR, p.lEllipticR}) EXPECT_FALSE(b->getData());
  EXPECT_TRUE(p.lCTOR->isenabled());
  EXPECT_EQ(p.cCentering, "py");
  EXPECT_EQ(p.oSecond, nullptr);
  EXPECT_EQ(p.cOldType, "N");
  for (const char* b : {"lStandard", "lMarke", "lPlastic", "lSingle"}) EXPECT_TRUE(s.box(b)->getData()) << b;
  EXPECT_FALSE(s.box("lProgressiv")->getData());
  EXPECT_FALSE(shown(p.EntryDate));
  // The lists are refilled, then the left side is switched on.
  const auto at = [&](const std::string& call) {
    return std::find(p.aCalls.begin(), p.aCalls.end(), call) - p.aCalls.begin();
  };
  EXPECT_LT(at("fillLensInfo"), at("fillLensInfo L"));
  EXPECT_LT(at("fillLensInfo L"), static_cast<long>(p.aCalls.size()));
  // The load's reset leaves the lists and the panel alone.
  s.box("lStandard")->setData(false);
  p.aCalls.clear();
  p.clear(false, false);
  EXPECT_FALSE(s.box("lStandard")->getData());
  EXPECT_EQ(std::count(p.aCalls.begin(), p.aCalls.end(), "fillLensInfo"), 0);
}

TEST(LensReset, SettingsOfTheReset) {
  struct Case {
    const char* what;
    const char* code;
    const char* extra;
    const char* user;
    void (*check)(SidesPage&);
  };
  const Case cases[] = {
      {"JQX prices to zero", "JQX", "", "",
       [](SidesPage& s) {
         for (QLabel* c : {s.p.PriceLens, s.p.PriceOpt, s.p.PriceFrame, s.p.PriceTot})
           EXPECT_EQ(ui::caption(c), "0.00");
         EXPECT_FALSE(s.p.EdgeThR->isEnabled());
       }},
      {"stock preset", "", "SETSTOCK=YES\r\n", "",
       [](SidesPage& s) {
         EXPECT_TRUE(s.p.lStockR->getData());
         EXPECT_TRUE(s.p.lStockL->getData());
       }},
      {"draft status REQU", "ZEQ", "", "[ORDER]\r\nRECSTATUS=REQU\r\n",
       [](SidesPage& s) { EXPECT_TRUE(s.p.lStoreAsDraft->getData()); }},
      {"draft status missing", "ZEQ", "", "",
       [](SidesPage& s) { EXPECT_FALSE(s.p.lStoreAsDraft->getData()); }},
      {"OXU: CTO and PD not enabled", "OXU", "", "",
       [](SidesPage& s) {
         EXPECT_FALSE(s.p.lCTOR->isenabled());
         EXPECT_FALSE(s.p.PDR->isEnabled());
         // The prescription fields in place of the thickness and base-curve fields.
         EXPECT_TRUE(shown(s.p.CylinderR));
         EXPECT_FALSE(shown(s.p.MidThR));
         EXPECT_FALSE(shown(s.p.CBBaseCurveR));
       }},
      {"KIWCH without oB_Lens08", "KIWCH", "", "", [](SidesPage& s) { EXPECT_TRUE(s.p.lRight->getData()); }},
      {"edging by default", "", "", "[ORDER]\r\nDEFAULTTYPE=REMEDGE\r\n",
       [](SidesPage& s) { EXPECT_TRUE(s.box("lRemEdge")->getData()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SidesPage s(c.code, c.extra, "QOD", {"lRemEdge", "lSingle"});
    if (*c.user) {
      s.env.fixture.dir.write("USER.INI", c.user);
      pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    }
    for (ui::XG_DesignCheckBox* b : {s.p.lCTOR, s.p.lCTOL}) b->disable();
    for (ui::XG_DesignSLE* f : {s.p.PDR, s.p.EdgeThR}) f->disable();
    for (QLabel* l : {s.p.PriceLens, s.p.PriceOpt, s.p.PriceFrame, s.p.PriceTot}) ui::setCaption(l, "9.99");
    s.p.aCalls.clear();
    s.p.clear();
    c.check(s);
  }
}

TEST(LensReset, DefaultGroupOfTheConfigurablePanel) {
  for (const auto& [group, expected] :
       std::vector<std::pair<std::string, std::string>>{{"", "setData 2 0 FFF 3 P F"},
                                                        {"00", "setData 2 0 FFF 3 P F"},
                                                        {"X", "setData 2 0 FFF 3 P F"},
                                                        {"02", "setData 2 0 FFF   F"}}) {
    SCOPED_TRACE(group);
    SidesPage s("", "", "VAR", {"lSingle"});
    s.env.fixture.dir.write("USER.INI", "[ORDER]\r\nDEFAULTGROUP=" + group + "\r\n");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    s.env.fixture.writeShell("[COLOR]\r\nBACKGROUND=220;220;220\r\n[SELECTION]\r\nITEM01=31;P;x\r\n");
    pub().oShellIni = std::make_shared<config::TIniFile>("SHELL.INI");
    s.p.clear();
    EXPECT_NE(std::find(s.p.aCalls.begin(), s.p.aCalls.end(), "SelectionVAR " + expected), s.p.aCalls.end());
    EXPECT_FALSE(s.box("lSingle")->getData());  // not on the configurable panel
  }
}

// ---- side switches ---------------------------------------------------------------------

TEST(LensSideSwitch, TheLastSideStaysOn) {
  SidesPage s("JQX");
  s.p.lLeft->setData(false);
  s.p.lRight->setData(false);
  ui::setCaption(s.p.PriceTot, "9.99");
  s.p.setRightLeft("R");
  EXPECT_TRUE(s.p.lRight->getData());
  EXPECT_TRUE(s.p.aCalls.empty());
  EXPECT_EQ(ui::caption(s.p.PriceTot), "9.99");  // no price refresh either
  s.p.setRightLeft("X");
  EXPECT_EQ(ui::caption(s.p.PriceTot), "0.00");
}

TEST(LensSideSwitch, OnTakesTheOtherSideOverOffClears) {
  SidesPage s;
  auto& p = s.p;
  p.SphereL->setData("-2.00");
  p.DecXL->setData("1.0");
  p.PDL->setData("32");
  p.PDR->setData("30");
  p.DecXR->disable();
  p.setRightLeft("R");
  EXPECT_EQ(p.SphereR->getData(), "-2.00");
  EXPECT_EQ(p.DecXR->getData(), "1.0");  // disabled fields take the text too
  EXPECT_EQ(p.PDR->getData(), "30");     // a filled PD is kept
  EXPECT_TRUE(p.SphereR->isEnabled());
  EXPECT_FALSE(p.DecXR->isEnabled());
  EXPECT_EQ(p.aCalls.front(), "fillLensInfo R");
  // Without the take-over the fields open empty.
  p.SphereR->setData("");
  p.setRightLeft("R", false);
  EXPECT_EQ(p.SphereR->getData(), "");
  // Off: entries cleared, controls disabled, list mode; with a shape PD and height stay.
  s.env.order->oForm->lForm = true;
  p.SphereR->setData("1");
  p.lHardR->setData(true);
  p.lRight->setData(false);
  p.setRightLeft("R");
  EXPECT_EQ(p.SphereR->getData(), "");
  EXPECT_EQ(p.PDR->getData(), "30");
  EXPECT_FALSE(p.SphereR->isEnabled());
  EXPECT_FALSE(p.lHardR->getData());
  EXPECT_FALSE(p.lHardR->isenabled());
  EXPECT_FALSE(p.LensTypeR->isEnabled());
  EXPECT_TRUE(p.RBDMListR->getData());
  s.env.order->oForm->lForm = false;
  p.setRightLeft("R");  // still off: PD cleared without a shape
  EXPECT_EQ(p.PDR->getData(), "");
}

// ---- side copy -----------------------------------------------------------------------------

TEST(LensSideCopy, LensTypeTintsDiametersAndThicknesses) {
  // The small catalogue, so that the target's rebuilt list offers the source's lens type.
  test::RefreshPage r("", "", {}, true);
  test::DbfCatalogue catalogue(r);
  r.filters->main = {"0", "", "2", "", "", ""};
  r.filters->rangeOn = true;
  auto& p = r.page;
  p.lRight->setData(true);
  p.lLeft->setData(true);
  p.fillLensInfo();
  for (const Value& k : p.LensTypeL->aKey)
    if (platform::allTrim(k.text()) == "A2") p.LensTypeL->setKey(k);
  ASSERT_EQ(platform::allTrim(lens::keyText(p.LensTypeL)), "A2");
  p.lStockL->setData(true);
  r.env.order->oProductL->lHard = true;  // the left lens offers the hard coat
  p.lHardL->setData(true);
  p.MidThL->setData("2.0");
  for (ui::XG_DesignRadioButton* b : {p.RBDMListR, p.RBDMListL}) {
    b->setData(true);
    p.setDMListDev(b);
  }
  p.DM2R->setData("58");
  p.RBDMDevL->setData(true);
  p.setDMListDev(p.RBDMDevL, false);
  p.aDevDML = {66, 0, 0};
  p.DMGL->setData(" 66");
  p.DM1L->setData("66");
  p.aCalls.clear();
  p.setSide("R");
  EXPECT_TRUE(p.lStockR->getData());
  EXPECT_EQ(platform::allTrim(lens::keyText(p.LensTypeR)), "A2");
  EXPECT_TRUE(p.lHardR->getData());
  EXPECT_EQ(p.MidThR->getData(), "2.0");
  EXPECT_EQ(p.MidThL->getData(), "2.0");  // the type is not handed back to the source
  EXPECT_TRUE(p.RBDMDevR->getData());
  EXPECT_EQ(p.aDevDMR, (std::vector<double>{66, 0, 0}));
  EXPECT_EQ(p.DMGR->getData(), " 66");
  EXPECT_EQ(p.DM2R->getData(), "58");
  EXPECT_FALSE(shown(p.DM1R));  // deviating without opening the entry
  const auto has = [&](const std::string& call) {
    return std::find(p.aCalls.begin(), p.aCalls.end(), call) != p.aCalls.end();
  };
  EXPECT_TRUE(has("fillLensInfo R"));
  EXPECT_TRUE(has("setLensType LensTypeR"));
  // The same lens type again: no refill, no lens-type set-up; the tint follows.
  p.TintL->FillArray(rows({"T1", "T2"}), true);
  p.TintL->setData(3);
  p.TintR->FillArray(rows({"T1", "T2"}), true);
  p.aCalls.clear();
  p.lStockL->setData(false);
  p.setSide("R");
  EXPECT_FALSE(has("fillLensInfo R"));
  EXPECT_FALSE(has("setLensType LensTypeR"));
  EXPECT_TRUE(p.lStockR->getData());
  EXPECT_EQ(p.TintR->getKey().text(), "T2");
}

TEST(LensSideCopy, RefusalsAndTargetsThatAreOff) {
  SidesPage s;
  ::orv::test::MessageRecorder boxes;
  auto& p = s.p;
  p.LensTypeL->FillArray(rows({"A", "B"}), true);
  p.LensTypeL->setData(3);
  p.LensTypeR->FillArray(rows({"A"}), true);
  p.MidThL->setData("2.0");
  p.setSide("R");
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{text(8006)}));
  EXPECT_EQ(p.MidThR->getData(), "");  // nothing after the refusal
  p.setSide("R", false);
  EXPECT_EQ(boxes->texts().size(), 1u);
  // A target side that is off changes nothing.
  p.lLeft->setData(false);
  p.MidThR->setData("3.0");
  p.setSide("L");
  EXPECT_EQ(p.MidThL->getData(), "2.0");
}

// ---- product reset of one side -------------------------------------------------------------

TEST(LensProductReset, AdditionFieldByPanel) {
  struct Case {
    const char* what;
    const char* code;
    const char* selection;
    std::vector<std::string> ticked;
    bool second, ordered, open;
    const char* filter;
  };
  const Case cases[] = {
      {"single vision closes", "", "QOD", {"lSingle"}, false, true, false, ""},
      {"progressive opens", "", "QOD", {}, false, true, true, ""},
      {"a second group opens", "", "QOD", {"lSingle"}, true, true, true, ""},
      {"side off closes", "", "QOD", {}, false, false, false, ""},
      {"KWE economy single vision", "KWE", "KWE", {"lEcoSV"}, false, true, false, ""},
      {"VAR main group 0", "", "VAR", {}, false, true, false, "0"},
      {"VAR main group 3", "", "VAR", {}, false, true, true, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SidesPage s(c.code, "", c.selection, {"lSingle", "lEcoSV", "lMulti"});
    for (const std::string& b : c.ticked) s.box(b)->setData(true);
    if (c.second) s.p.oSecond = s.box("lMulti");
    s.p.oSelection->setProperty("cFilter", c.filter);
    s.p.lLeft->setData(c.ordered);
    s.p.AdditionL->setData("2.00");
    s.p.clearProduct("x");  // any letter but "R" is the left side
    EXPECT_EQ(s.p.AdditionL->isEnabled(), c.open);
    EXPECT_EQ(s.p.AdditionL->getData(), c.open ? "2.00" : "");
  }
}

TEST(LensProductReset, ListsProductAndControls) {
  SidesPage s("QOD");
  auto& p = s.p;
  p.TintR->FillArray(rows({"T1"}), true);
  p.BaseCurR->setData("6.5");
  s.product(true).cLensCode = "L1";
  p.lOtherR->disable();
  p.RBDMDevR->setData(true);
  p.setDMListDev(p.RBDMDevR, false);
  p.clearProduct("R");
  EXPECT_EQ(p.TintR->count(), 1);
  EXPECT_EQ(p.TintR->getKey().text(), "");
  EXPECT_EQ(platform::allTrim(s.product(true).cLensCode), "");
  EXPECT_TRUE(p.lOtherR->isenabled());
  EXPECT_TRUE(p.RBDMListR->getData());
  EXPECT_EQ(p.BaseCurR->getData(), "6.5");  // QOD keeps the free text
  EXPECT_EQ(p.aCalls.front(), "setOptions R");
  EXPECT_EQ(s.env.order->oForm->oSideR->oProduct, s.env.order->oProductR);
  SidesPage k("KIW");
  k.product(true).lFictiv = true;  // the left product is emptied before the colours
  k.p.lAddOn2L->setData(true);
  k.p.clearProduct("L");
  // The ticked left add-on keeps its fictive colour; the right one is off.
  EXPECT_EQ(k.p.aCalls.back(), "setFictivColor L");
  EXPECT_EQ(k.p.aCalls[k.p.aCalls.size() - 2], "setFictivColor R off");
}

TEST(LensProductReset, ShapeAndDrillTabs) {
  struct Case {
    const char* what;
    const char* edgeKey;
    bool rightType, rightOn, form, tabs, drill;
  };
  const Case cases[] = {
      {"right ordered without a lens type", "3;2", false, true, true, false, false},
      {"right not ordered", "3;2", false, false, true, true, true},
      {"edge type 3;3 counts like 3;2", "3;3", true, true, true, true, true},
      {"another edge type", "1;1", true, true, true, true, false},
      {"no shape", "3;2", true, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SidesPage s;
    auto* formTab = new QWidget(s.env.order.get());
    formTab->setObjectName("oFormTab");
    auto* drillTab = new QWidget(s.env.order.get());
    drillTab->setObjectName("oDrillTab");
    formTab->setEnabled(false);
    drillTab->setEnabled(false);  // only enabled here, never disabled while settled
    auto* shapePage = new QWidget(s.env.order.get());
    auto* edge = new ui::XG_DesignComboBox(shapePage, {0, 0}, {50, 50});
    edge->setObjectName("oEFTyp");
    edge->FillArray(Value::newArray({Value(c.edgeKey)}));
    s.env.order->oFormDlg = shapePage;
    s.env.order->oForm->lForm = c.form;
    s.p.lLeft->setData(false);
    s.p.lRight->setData(c.rightOn);
    if (c.rightType) s.chooseType(true);
    s.p.clearProduct("L");
    EXPECT_EQ(formTab->isEnabled(), c.tabs);
    EXPECT_EQ(drillTab->isEnabled(), c.drill);
  }
}

TEST(LensSideCopy, BlankSourceAndNoBaseCurve) {
  SidesPage s("", "[CONFIGURATION]\r\nBASECURVE=NO\r\n");
  auto& p = s.p;
  p.LensTypeL->FillArray(rows({"A"}), true);  // on its empty first entry
  p.LensTypeR->FillArray(rows({"A"}), true);
  p.LensTypeR->setData(2);
  p.TintL->FillArray(rows({"T1"}), true);
  p.TintL->setData(2);
  p.TintR->FillArray(rows({"T1"}), true);
  p.CBBaseCurveL->FillArray(rows({"6", "7"}), true);
  p.CBBaseCurveL->setData(3);
  p.CBBaseCurveR->FillArray(rows({"6", "7"}), true);
  p.MidThL->setData("1.8");
  p.setSide("R");
  EXPECT_EQ(p.LensTypeR->currentIndex(), 0);      // the first entry, which has the blank key
  EXPECT_EQ(p.TintR->currentIndex(), 0);          // no tints without a lens type
  EXPECT_EQ(p.MidThR->getData(), "1.8");          // the rest is copied
  EXPECT_EQ(p.CBBaseCurveR->currentIndex(), -1);  // emptied with the product, no selection copied
  EXPECT_EQ(std::count(p.aCalls.begin(), p.aCalls.end(), "setLensType LensTypeR"), 1);
}

// ---- left-side follow-up ---------------------------------------------------------------------

TEST(LensLeftFollowUp, CopyRules) {
  struct Case {
    const char* what;
    const char* code;
    const char* extra;
    bool leftOn, ctoL;
    const char* field;
    const char* leftBefore;
    const char* leftAfter;
  };
  const Case cases[] = {
      {"edge into blanks", "", "", true, false, "EdgeThR", "  ", "1.5"},
      {"edge kept", "", "", true, false, "EdgeThR", "1.2", "1.2"},
      {"left off", "", "", false, false, "EdgeThR", "", ""},
      {"JQX centre thickness without CTO", "JQX", "", true, false, "MidThR", "", ""},
      {"JQX centre thickness with CTO", "JQX", "", true, true, "MidThR", "", "1.5"},
      {"JQX edge without CTO", "JQX", "", true, false, "EdgeThR", "", ""},
      {"QOD base curve", "QOD", "", true, false, "BaseCurR", "", ""},
      {"forced OPC base curve", "", "[ORDER]\r\nFORCEOPC=YES\r\n", true, false, "BaseCurR", "", ""},
      {"base curve", "", "", true, false, "BaseCurR", "", "1.5"},
      {"absorption top", "", "", true, false, "AbsoTopR", "", "1.5"},
      {"bad text copied unchanged", "", "", true, false, "AbsoBotR", "", "1.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SidesPage s(c.code, c.extra);
    auto* right = ui::findControl<ui::XG_DesignSLE>(&s.p, c.field);
    std::string leftName(c.field);
    leftName.back() = 'L';
    auto* left = ui::findControl<ui::XG_DesignSLE>(&s.p, leftName);
    s.p.lLeft->setData(c.leftOn);
    s.p.lCTOL->setData(c.ctoL);
    right->setData("1.5");
    left->setData(c.leftBefore);
    if (std::string(c.field).rfind("Abso", 0) == 0)
      s.p.setAbsoL(right);
    else
      s.p.setThickL(right);
    EXPECT_EQ(left->getData(), c.leftAfter);
  }
  SidesPage s;
  s.p.AbsoTopR->setData("7");
  s.p.setAbsoL(s.p.AbsoTopR);
  EXPECT_EQ(s.p.AbsoBotL->getData(), "");  // only the top value
  s.p.setThickL(s.p.SphereR);              // another field: nothing
}

// ORV_LENS_NEW_ORDER_PNG=OUT.png under Xvfb with QT_QPA_PLATFORM=xcb: the
// page after the reset of a filled order.
TEST(LensReset, PictureOfANewOrder) {
  SidesPage s("", "", "QOD", {"lStandard", "lMarke", "lPlastic", "lSingle"});
  config::writeDefaultSettings(s.env.fixture.dir.path());
  s.p.oSelection->hide();
  s.p.SphereR->setData("-1.25");
  s.p.lLeft->setData(false);
  s.p.clear();
  EXPECT_TRUE(s.p.lLeft->getData());
  s.p.show();
  ASSERT_TRUE(::orv::test::showActive(&s.p));
  if (const char* out = std::getenv("ORV_LENS_NEW_ORDER_PNG")) {
    EXPECT_TRUE(s.p.grab().save(QString::fromLocal8Bit(out)));
  }
}

}  // namespace
}  // namespace orv::windows::order
