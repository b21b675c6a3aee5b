// The entry modes of the lens page: setFields by the order window's mode,
// the ordered sides, a shaped order and the panel kind, compared with the
// control groups of the field states; setFields_OXU for plano and
// prescription lenses.
#include <gtest/gtest.h>

#include <QPushButton>
#include <cstdlib>

#include "LensPanelFixture.h"
#include "LensShown.h"
#include "shape/records/Form_Header.h"
#include "ui/controls/XG_DesignTextButton.h"
#include "windows/order/lens/LensGroups.h"
#include "windows/selection/SelectionVAR.h"

namespace orv::windows::order {
namespace {

using test::designIni;
using test::PanelPage;

bool enabled(QWidget* c) {
  if (auto* b = qobject_cast<ui::XG_DesignRadioBox*>(c)) return b->isenabled();
  if (auto* b = qobject_cast<ui::XG_DesignTextButton*>(c)) return b->oButton->isEnabled();
  return lens::isEnabled(c);
}

// The field-state groups: panel members by the condition they need.
const std::vector<std::vector<const char*>> kPanelGroups = {
    {"lMarke", "lNetto"},
    {"lStandard", "lRemEdge"},
    {"lGlass", "lPlastic", "lPolyCarb"},
    {"lSingle", "lMulti", "lProgressiv", "lOther", "lDegressiv", "lIndividual"},
};

TEST(LensSetFields, ModesSidesAndPanelGroups) {
  struct Case {
    const char* mode;
    bool editing;
  };
  const Case cases[] = {{"ENTRY", true}, {"COPY", true},     {"EDIT", true},
                        {"VIEW", false}, {"RETRACE", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    PanelPage t(designIni("VQR"));
    auto& p = t.page();
    t.env.order->cType = c.mode;
    t.forgetCalls();
    test::armOptionRefresh(p, "R");
    test::armOptionRefresh(p, "L");
    p.setFields(true);
    for (QWidget* w :
         {static_cast<QWidget*>(p.lRight), static_cast<QWidget*>(p.lLeft), static_cast<QWidget*>(p.SphereR),
          static_cast<QWidget*>(p.LensTypeL), static_cast<QWidget*>(p.lHardR),
          static_cast<QWidget*>(p.RBDMListL), static_cast<QWidget*>(p.PBCustList)})
      EXPECT_EQ(enabled(w), c.editing) << w->objectName().toStdString();
    for (const auto& group : kPanelGroups)
      for (const char* b : group) EXPECT_EQ(t.box(b)->isenabled(), c.editing) << b;
    // The customer number is not a side's field: only a view touches it.
    if (!c.editing) {
      EXPECT_FALSE(enabled(p.CustNumb));
    }
    // Editing ends with the CTO rule on both sides and the option refresh of
    // each side.
    EXPECT_EQ(test::optionsRefreshed(p, "R"), c.editing);
    EXPECT_EQ(test::optionsRefreshed(p, "L"), c.editing);
  }
}

// The field-state groups of the control-group table against setFields: on
// the panels and product checks each row names, by mode.
TEST(LensSetFields, FieldStateGroupsAgreeWithSetFields) {
  struct Case {
    const char* design;
    const char* check;
  };
  for (const Case& c : {Case{"VQR", ""}, Case{"ZEQ", "ZEQ"}, Case{"WOX", "WOX"}})
    for (const char* mode : {"EDIT", "VIEW"}) {
      SCOPED_TRACE(std::string(c.design) + " " + mode);
      PanelPage t(designIni(c.design, c.check,
                            c.design == std::string("ZEQ") ? "[CONFIGURATION]\r\nTYPE=ZEQ\r\n" : ""));
      auto& p = t.page();
      t.env.order->cType = mode;
      p.setFields(false);
      const bool on = std::string(mode) == "EDIT";
      EXPECT_EQ(enabled(p.lRight), on);
      for (const lens::FieldStateGroup& g : lens::fieldStateGroups()) {
        bool applies = !g.salesType;  // DBF storage: the order-type row does not apply
        for (const char* panel : g.notOnPanels) applies = applies && p.cSelection != panel;
        if (*g.onlyForCheck) applies = applies && Lens::codeIsIn(p.cProductCheck, g.onlyForCheck);
        if (!applies) continue;
        for (const char* b : g.members) EXPECT_EQ(t.box(b)->isenabled(), on) << b;
      }
    }
}

TEST(LensSetFields, OnlyTheOrderedSideShapedCentringAndSingleVision) {
  PanelPage t(designIni("VQR"));
  auto& p = t.page();
  t.env.order->cType = "VIEW";
  p.setFields(true);
  t.env.order->cType = "EDIT";
  t.env.order->oForm->lForm = true;
  p.lLeft->setData(false);
  p.setFields(true);
  EXPECT_TRUE(enabled(p.SphereR));
  EXPECT_FALSE(enabled(p.SphereL));  // the left side keeps its state
  EXPECT_FALSE(enabled(p.LensTypeL));
  EXPECT_TRUE(enabled(p.lLeft));
  for (QWidget* w : {p.PDR, p.HeightR}) EXPECT_FALSE(enabled(w)) << w->objectName().toStdString();
  EXPECT_FALSE(enabled(p.AdditionR));  // single vision is ticked
  // Progressive lenses: the addition takes input.
  t.box("lProgressiv")->setData(true);
  t.env.order->oForm->lForm = false;
  p.setFields(false);
  EXPECT_TRUE(enabled(p.AdditionR));
  EXPECT_TRUE(enabled(p.PDR));
}

TEST(LensSetFields, ConfigurableAndUwaPanels) {
  {
    PanelPage t(designIni("VQR"), "", "[SELECTION]\r\nITEM01=1;SV;Single\r\n");
    auto& p = t.page();
    t.env.order->cType = "VIEW";
    p.setFields(false);
    EXPECT_FALSE(t.combo("cType")->isEnabled());
    t.env.order->cType = "ENTRY";
    p.setFields(false);
    EXPECT_TRUE(t.combo("cType")->isEnabled());
  }
  PanelPage t(designIni("UWA"));
  auto& p = t.page();
  t.env.order->cType = "VIEW";
  p.setFields(false);
  for (const char* c : {"cType", "cOrder", "cMaterial"}) EXPECT_FALSE(enabled(t.combo(c))) << c;
  EXPECT_FALSE(t.box("lSingle")->isenabled());
}

TEST(LensSetFields, OrderTypeBoxesAreDisabledInAViewInEveryEdition) {
  struct Case {
    const char* edition;
    const char* mode;
    bool enabledAfter;
  };
  const Case cases[] = {
      {"VQR", "ENTRY", true}, {"VQR", "VIEW", false}, {"XAJ", "VIEW", false}, {"XAJ", "ENTRY", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edition) + " " + c.mode);
    PanelPage t("[MEROVANT]\r\nTYPE=VQR\r\nDATAACCESS=SQL\r\n[CONFIGURATION]\r\nTYPE=" +
                std::string(c.edition) + "\r\n[PRODUCT]\r\n");
    auto& p = t.page();
    ui::XG_DesignRadioBox* regular = p.panelBox("lRegular");  // the SQL standard panel's order type
    regular->disable();
    t.env.order->cType = c.mode;
    p.setFields(false);
    EXPECT_EQ(regular->isenabled(), c.enabledAfter);
    // lSpecial starts enabled: XAJ leaves it so while entering.
    EXPECT_EQ(p.panelBox("lSpecial")->isenabled(), std::string(c.mode) == "ENTRY");
  }
}

TEST(LensSetFieldsOxu, PlanoAndPrescription) {
  PanelPage t(designIni("VQR"));
  auto& p = t.page();
  p.CylinderR->setData("-1.00");
  p.AxisL->setData("90");
  p.AdditionR->setData("2.00");
  p.setFields_OXU(true);
  EXPECT_EQ(p.CylinderR->getData(), "");
  EXPECT_EQ(p.AxisL->getData(), "");
  EXPECT_EQ(p.AdditionR->getData(), "2.00");  // hidden, not cleared
  EXPECT_FALSE(lens::isShown(p.CylinderR));
  EXPECT_FALSE(lens::isShown(p.cAddtition));
  EXPECT_TRUE(lens::isShown(p.MidThR));
  EXPECT_TRUE(lens::isShown(p.CBBaseCurveL));
  EXPECT_TRUE(enabled(p.MidThL));
  p.MidThR->setData("2.5");
  p.setFields_OXU(false);
  EXPECT_EQ(p.MidThR->getData(), "");
  EXPECT_FALSE(lens::isShown(p.MidThR));
  EXPECT_FALSE(lens::isShown(p.cBasiskurve1));
  EXPECT_TRUE(lens::isShown(p.CylinderL));
  EXPECT_TRUE(lens::isShown(p.cZylinder));
}

// ORV_LENS_VIEW_PNG=OUT.png under Xvfb with QT_QPA_PLATFORM=xcb.
TEST(LensSetFields, PictureInViewMode) {
  PanelPage t(designIni("VQR", "", "[CONFIGURATION]\r\nSPECTACLE=YES\r\n"));
  auto& p = t.page();
  t.env.order->cType = "VIEW";
  p.setFields(true);
  p.show();
  ASSERT_TRUE(::orv::test::showActive(&p));
  if (const char* out = std::getenv("ORV_LENS_VIEW_PNG")) {
    EXPECT_TRUE(p.grab().save(QString::fromLocal8Bit(out)));
  }
}

}  // namespace
}  // namespace orv::windows::order
