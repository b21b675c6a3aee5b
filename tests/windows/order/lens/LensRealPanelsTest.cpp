// The lens page on the generated panels made from their tables: every name
// the page's set-up, reset, load, entry modes, refresh and the filter rules
// ask of the panel of its installation resolves on that panel, and the
// page's name table reaches the panels' own members.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LensPanelFixture.h"
#include "catalogue/selection/BrandBoxes.h"
#include "catalogue/selection/Order_Info.h"
#include "windows/order/lens/LensSelectionView.h"
#include "windows/selection/PanelClass.h"
#include "windows/selection/SelectionPanel.h"
#include "windows/selection/SelectionVAR.h"

namespace orv::windows::order {
namespace {

namespace brand = catalogue::selection::brand;

using test::designIni;
using test::PanelPage;

// Every panel class by the installation type that chooses it.
const char* const kTablePanels[] = {"KWE", "QOD", "XUH", "VQR", "UZU", "WUB", "ZOV",
                                    "UWA", "QAY", "WOX", "ZEQ", "XAJ", "XOK", "JQX"};

std::vector<std::string> inertLines(const test::LensEnv& env) {
  std::vector<std::string> out;
  for (const std::string& l : env.log)
    if (l.find(" has no ") != std::string::npos || l.find("no panel for") != std::string::npos)
      out.push_back(l);
  return out;
}

TEST(LensRealPanels, EveryNameThePageAndTheFilterAskResolves) {
  struct Sweep {
    std::string cls, ini;
  };
  // Spectacle and glazing orders on: the page then sets up every order kind.
  const std::string kinds = "[CONFIGURATION]\r\nSPECTACLE=YES\r\nGLAZING=YES\r\n";
  std::vector<Sweep> sweeps;
  for (const char* code : kTablePanels) {
    // (The ZEQ panel is chosen by the edition.)
    const std::string edition = std::string_view(code) == "ZEQ" ? "TYPE=ZEQ\r\n" : "";
    sweeps.push_back({std::string("_SELECTION") + code, designIni(code, code, kinds + edition)});
  }
  // The two panels of SQL storage: the standard one and that of product check VQI.
  for (const auto& [cls, check] :
       {std::pair{"_SELECTIONVQR_SQL", "VQR"}, std::pair{"_SELECTIONVQI_SQL", "VQI"}})
    sweeps.push_back({cls, "[MEROVANT]\r\nDATAACCESS=SQL\r\nTYPE=VQR\r\n[PRODUCT]\r\nCHECK=" +
                               std::string(check) + "\r\n" + kinds});
  for (const Sweep& sweep : sweeps) {
    SCOPED_TRACE(sweep.cls);
    PanelPage t(sweep.ini);
    auto& p = t.page();
    auto* panel = qobject_cast<selection::SelectionPanel*>(t.panel());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->className(), sweep.cls);
    p.clear();
    p.LoadData(false, false);
    p.setPanelFields(false);
    p.setPanelFields(true);
    // Every box the user can reach, clicked: each runs the page's reaction
    // and its refresh, which reads the panel through the filter.
    for (const auto& m : qobject_cast<selection::SelectionPanel*>(t.panel())->layout().controls())
      if (auto* b = qobject_cast<ui::XG_DesignRadioBox*>(m.control); b && ui::currentSize(b).w > 0)
        t.click(b);
    p.fillLensInfo();
    EXPECT_EQ(inertLines(t.env), std::vector<std::string>{});
  }
}

TEST(LensRealPanels, ThePagesSpellingsReachTheTablesMembers) {
  struct Case {
    const char* cls;
    const char* spelling;
    const char* member;
  };
  const Case cases[] = {
      {"_SELECTIONKWE", brand::kBrenvik, "LMORDIX"},
      {"_SELECTIONKWE", brand::kPexor, "LTALVEK"},
      {"_SELECTIONKWE", brand::kKYB, "LKYB"},
      {"_SELECTIONKWE", "Markebox", "MARKEBOX"},
      {"_SELECTIONKWE", "lEcoPr", "LECOPR"},
      {"_SELECTIONUZU", "lSportPR", "LSPORTPR"},
      {"_SELECTIONVQR", "cChooseSuppl", "CCHOOSESUPPL"},
  };
  test::LensEnv env;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " " + c.spelling);
    std::unique_ptr<selection::SelectionPanel> panel(selection::SelectionPanel::make(c.cls));
    QWidget* w = selection::panelMember(panel.get(), c.spelling);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName().toStdString(), c.member);
  }
  // Every alias names a member its class has.
  for (const selection::PanelAlias& a : selection::panelAliases()) {
    const selection::PanelClass* cls = selection::findPanelClass(a.className);
    ASSERT_TRUE(cls) << a.className;
    if (cls->table.empty()) continue;
    std::unique_ptr<selection::SelectionPanel> panel(selection::SelectionPanel::make(a.className));
    EXPECT_TRUE(panel->member(a.member)) << a.className << " " << a.member;
  }
}

// A KWE order: cleared and loaded, the three brand boxes of the panel are
// ticked again, and a click on one stores its group.
TEST(LensRealPanels, KweBrandBoxesAfterResetAndLoad) {
  PanelPage t(designIni("KWE", "KWE"));
  auto& p = t.page();
  auto* panel = qobject_cast<selection::SelectionPanel*>(t.panel());
  ASSERT_TRUE(panel);
  const std::vector<std::string> brands = {"LMORDIX", "LTALVEK", "LKYB"};
  const auto untick = [&] {
    for (const std::string& b : brands)
      qobject_cast<ui::XG_DesignRadioBox*>(panel->member(b))->setData(false);
  };
  const auto ticked = [&] {
    for (const std::string& b : brands)
      EXPECT_TRUE(qobject_cast<ui::XG_DesignRadioBox*>(panel->member(b))->getData()) << b;
  };
  ticked();
  untick();
  p.clear();
  ticked();
  untick();
  p.LoadData(false, false);
  ticked();
  t.click(panel->member("LMORDIX"));
  EXPECT_EQ(config::TIniFile("USER.INI").GetString("PRODUCT", "GROUP"), "KWE");
}

}  // namespace
}  // namespace orv::windows::order

namespace orv::windows::order {
namespace {

// The lens selection filter reading the real panels through the page's view.
TEST(LensRealPanels, TheFilterReadsThePanelsBoxes) {
  struct Case {
    const char* code;
    std::vector<const char*> ticked;
    const char* second;  // the additional group, or null
    std::string catalogue::selection::Order_Info::*field;
    const char* expected;
  };
  using Info = catalogue::selection::Order_Info;
  const Case cases[] = {
      {"UWA", {"LBIVEX"}, nullptr, &Info::cGroup, "3"},
      {"UWA", {"LBIVEX"}, nullptr, &Info::cTypeProg, "U"},
      {"XUH", {"LSPORT"}, nullptr, &Info::cGroup, "0"},
      {"XUH", {"LSPORT"}, nullptr, &Info::cTypeSingle, "S"},
      {"XOK", {"LPLASTIC"}, nullptr, &Info::cMaterial, "23"},
      {"XOK", {"LTRIVEX"}, nullptr, &Info::cMaterial, "4"},
      {"XOK", {"LDEGRFF"}, "LSINGLE", &Info::cGroup, "4"},
      {"XOK", {"LDEGRFF"}, "LSINGLE", &Info::cTypeNear, "F"},
      {"XAJ", {"LGLASS"}, nullptr, &Info::cMaterial, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.ticked.front() + " " + c.expected);
    PanelPage t(designIni(c.code, c.code));
    auto& p = t.page();
    auto* panel = qobject_cast<selection::SelectionPanel*>(t.panel());
    ASSERT_TRUE(panel);
    for (const char* b : c.ticked) qobject_cast<ui::XG_DesignRadioBox*>(panel->member(b))->setData(true);
    p.oSecond = c.second ? panel->member(c.second) : nullptr;
    std::shared_ptr<Info> info = Info::create();
    info->getTypeGroupMat(lens::LensSelectionView(p));
    EXPECT_EQ((*info).*c.field, c.expected);
  }
}

// The configurable panel read by the same filter: its groups, material,
// photo option, progression length and suppliers.
TEST(LensRealPanels, TheFilterReadsTheConfigurablePanel) {
  PanelPage t(designIni("QOD"), "",
              "[SELECTION]\r\nITEM01=0;SV;Single\r\nITEM02=3;PR;Progressive\r\nITEM0201=3;PRL;#PROGLEN#\r\n"
              "SUPPLIER01=LUM;Lumo\r\nSUPPLIER02=ZAR;Zaro\r\nMATCODE01=2;Plastic\r\n"
              "MATCODE02=216700;Plastic 1.67\r\nMATPHOTO01=N;None\r\nMATPHOTO02=T;Photo\r\n"
              "PROGLEN01=S;Short\r\nPROGLEN02=L;Long\r\n");
  auto& p = t.page();
  auto* var = qobject_cast<selection::SelectionVAR*>(p.oSelection.data());
  ASSERT_TRUE(var);
  var->setData("2", 1.67, true, false, false, "3", "PRL");
  var->list("CBPROGLEN")->setKey(platform::Value("L"));
  var->supplierBox(2)->setData(false);
  using Info = catalogue::selection::Order_Info;
  std::shared_ptr<Info> info = Info::create();
  info->getTypeGroupMat(lens::LensSelectionView(p));
  EXPECT_EQ(info->cGroup, "3");
  EXPECT_EQ(info->cMaterial, "2");
  EXPECT_EQ(info->cIndex, "16700");
  EXPECT_TRUE(info->lPhoto);
  EXPECT_EQ(info->cProgLen, "L");
  EXPECT_EQ(info->cProdGroup, "LUM#");
}

}  // namespace
}  // namespace orv::windows::order
