// The order window with the real drill-hole page on its drill tab: entering
// the tab loads the order's shape and holes into the page, holes placed and
// typed there reach the order's shape record when the tab is left, and a
// failing check keeps the user on the page and stops the save.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cmath>

#include "config/TIniFile.h"
#include "platform/Number.h"
#include "shape/geometry/PolarShape.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/Events.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/controls/XG_DesignTabGroup.h"
#include "ui/drawing/Graphic.h"
#include "uisupport/UiHarness.h"
#include "windows/order/OrderWindowFixture.h"
#include "windows/order/lens/LensControls.h"
#include "windows/shape/Drill.h"
#include "windows/shape/Form.h"

namespace orv::windows::order {
namespace {

using test::OrderEnv;

ui::XG_DesignTabpage* tab(const Order& o, const std::string& name) {
  for (ui::XG_DesignTabpage* p : o.aPages)
    if (p->cName == name) return p;
  return nullptr;
}

// The order window whose drill tab holds the real page; the other pages
// stay the recording ones.
struct DrillTabEnv : OrderEnv {
  explicit DrillTabEnv(const std::string& lens = "") : OrderEnv(lens) {
    shape::pageMaker() = [](const std::string& kind, QWidget* parent, ui::Pos pos,
                            ui::Size size) -> shape::PageOperations* {
      if (kind == "DRILL") return shape::makeDrillPage(parent, pos, size);
      return new test::RecordingPage(kind, parent, pos, size, false);
    };
  }
  shape::Drill& page() { return *dynamic_cast<shape::Drill*>(window().drillPage()); }
  // An order with a round shape of 25 mm on both lenses, on the drill tab.
  shape::Drill& entered() {
    Order& o = window();
    orv::shape::geometry::PolarShape circle;
    for (int i = 0; i < 360; ++i) circle.push_back({static_cast<double>(i), 25});
    for (auto* side : {o.oForm->oSideR.get(), o.oForm->oSideL.get()})
      side->aTrc = orv::shape::geometry::shapeValue(circle).array();
    for (ui::XG_DesignTabpage* p : o.aPages) p->enable();
    EXPECT_TRUE(o.ChangeTabPage("DRILL"));
    return page();
  }
  QPoint pixel(double x, double y) {
    const double conv = shape::fittedDrillScale(500);
    return {static_cast<int>(std::lround(250 + x * conv)), static_cast<int>(std::lround(250 + y * conv))};
  }
};

TEST(DrillTab, HolesPlacedAndTypedReachTheOrdersShapeRecord) {
  DrillTabEnv env("[DRILL]\r\nDIAMETER=2.2\r\nDEPTH=1\r\n");
  shape::Drill& d = env.entered();
  Order& o = env.window();
  EXPECT_EQ(d.aTrcR.size(), 360u);
  EXPECT_EQ(d.oGraphic->cSide, "R");

  // A click into the shape places hole 1 ...
  ui::send(d.CSHAPE, ui::ev::Motion, env.pixel(18, 4));
  ::orv::test::clickAt(d.CSHAPE, env.pixel(18, 4));
  ASSERT_EQ(d.holes(1).size(), 1u);
  // ... and hole 2 is typed into row 2 and taken with Enter.
  auto* x2 = ui::findControl<ui::XG_DesignSLE>(&d, "OSTARTX2");
  auto* y2 = ui::findControl<ui::XG_DesignSLE>(&d, "OSTARTY2");
  ::orv::test::type(x2, "-10");
  ::orv::test::type(y2, "2");
  ::orv::test::key(y2, Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_EQ(d.holes(1).size(), 2u);
  d.OMINTHK->setData("2.5");

  ASSERT_TRUE(o.ChangeTabPage("LENS"));
  ASSERT_TRUE(o.oForm->oSideR->aDrillhole && o.oForm->oSideL->aDrillhole);
  ASSERT_EQ(o.oForm->oSideR->aDrillhole->size(), 2u);
  ASSERT_EQ(o.oForm->oSideL->aDrillhole->size(), 2u);
  EXPECT_EQ((*(*o.oForm->oSideR->aDrillhole)[1].array())[0].number(), -10);
  EXPECT_EQ((*(*o.oForm->oSideL->aDrillhole)[1].array())[0].number(), 10);
  EXPECT_EQ(o.oForm->nDrMinThk, 2.5);

  // Entering again shows what the order holds.
  ASSERT_TRUE(o.ChangeTabPage("DRILL"));
  EXPECT_EQ(ui::findControl<ui::XG_DesignSLE>(&d, "OSTARTX2")->getData(), "-10.00");
  EXPECT_EQ(d.OMINTHK->getData(), " 2.5");
}

TEST(DrillTab, AFailingCheckKeepsTheUserOnThePageAndStopsTheSave) {
  DrillTabEnv env("[PLAUSIBILITY]\r\nDRMINTHK=1.0;3.0\r\n");
  shape::Drill& d = env.entered();
  Order& o = env.window();
  d.holes(1).push_back(platform::Value::newArray({5.0, 0.0, 5.0, 0.0, 2.0, 1.0, 2.0, "F", 0.0, 0.0}));
  d.OMINTHK->setData("3.1");
  EXPECT_FALSE(o.ChangeTabPage("LENS"));
  EXPECT_EQ(o.aPageNames[o.nCurrent - 1], "DRILL");
  EXPECT_FALSE(o.oForm->oSideR->aDrillhole && !o.oForm->oSideR->aDrillhole->empty());
  // The save stops at the page's check: its message is the only one.
  EXPECT_FALSE(o.SaveOrder(true));
  const std::vector<std::string> texts = env.boxes->texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], texts[1]);
}

// The order window with its real shape and drill-hole pages: the shape
// page's edge type and the lens page switch the one state of the drill tab,
// register and page together.
TEST(DrillTab, TheShapePageAndTheLensPageSwitchTheSameTab) {
  OrderEnv env;
  env.fixture.dir.write("FRAME.INI",
                        "[MATERIAL]\r\nCONTROL01=2;1\r\nDESCRIPTION01=Full rim\r\n"
                        "CONTROL02=3;2\r\nDESCRIPTION02=Rimless drilled\r\n");
  pub().oFrameIni = std::make_shared<config::TIniFile>("FRAME.INI");
  const shape::PageMaker others = shape::pageMaker();
  shape::pageMaker() = [](const std::string& kind, QWidget* parent, ui::Pos pos,
                          ui::Size size) -> shape::PageOperations* {
    if (kind == "FORM") return new shape::Form(parent, nullptr, pos, size, false);
    if (kind == "DRILL") return shape::makeDrillPage(parent, pos, size);
    return new test::RecordingPage(kind, parent, pos, size, false);
  };
  Order& o = env.window();
  shape::pageMaker() = others;
  auto* form = dynamic_cast<shape::Form*>(o.formPage());
  QWidget* drill = o.drillPage() ? o.drillPage()->widget() : nullptr;
  ASSERT_TRUE(form && drill);
  auto* drillTab = tab(o, "DRILL");
  QWidget* holeField = ui::findControl(drill, "OSTARTX1");
  ASSERT_TRUE(holeField);
  const auto usable = [&] { return !drillTab->isdisabled() && holeField->isEnabled(); };

  // The lens is chosen first: the lens page opens the shape tab only.
  tab(o, "FORM")->enable();
  ASSERT_TRUE(o.ChangeTabPage("FORM"));
  EXPECT_FALSE(usable());
  // A shape and the drilled edge type open the drill tab, and its page takes input.
  orv::shape::geometry::PolarShape circle;
  for (int i = 0; i < 360; ++i) circle.push_back({static_cast<double>(i), 25});
  for (auto* side : {o.oForm->oSideR.get(), o.oForm->oSideL.get()})
    side->aTrc = orv::shape::geometry::shapeValue(circle).array();
  o.oForm->lForm = true;
  form->oEFTyp->setKey(platform::Value("3;2"));
  form->HandleEFTyp();
  EXPECT_TRUE(usable());
  ASSERT_TRUE(o.ChangeTabPage("DRILL"));
  EXPECT_EQ(o.aPageNames[o.nCurrent - 1], "DRILL");

  // The shape removed: the tab closes with its page ...
  ASSERT_TRUE(o.ChangeTabPage("LENS"));
  form->DeleteShape();
  EXPECT_TRUE(drillTab->isdisabled());
  EXPECT_FALSE(holeField->isEnabled());
  EXPECT_FALSE(o.ChangeTabPage("DRILL") && o.aPageNames[o.nCurrent - 1] == "DRILL");
  // ... and when the lens page opens it again (a stored drilled order
  // loaded), the page's fields take input again.
  lens::enable(o.pageTab(HostPage::Drill));
  EXPECT_TRUE(usable());
}

}  // namespace
}  // namespace orv::windows::order
