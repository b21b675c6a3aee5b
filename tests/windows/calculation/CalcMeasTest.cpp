// The inspection-values page on the calculation window (with CALCMEAS),
// its layout, its formats, and the empty page of the CALC tab.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

#include "catalogue/LensProduct.h"
#include "config/VQ_Language.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/records/Form_Header.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/UiFixture.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignButton.h"
#include "uisupport/UiHarness.h"
#include "windows/calculation/CalcAnswer.h"
#include "windows/calculation/CalcMeas.h"
#include "windows/calculation/CalcPages.h"
#include "windows/calculation/Calculation.h"

namespace orv::windows::calculation {
namespace {

using order::Order_Header;
using platform::Array;
using platform::ArrayPtr;
using platform::Value;

// Builds one per-side entry of a result record, right value first and left second; pair(5, 180)
// ends up as 5 in the right axis field and 180 in the left.
Value pair(double r, double l) { return Value::newArray({Value(r), Value(l)}); }

TEST(CalcMeasLayout, OneTableWithContainersForTheRadioGroups) {
  const ui::LayoutTable table = _CALCMEAS::controlTable();
  // The braces zero every family, so a control kind not set below is expected with a count of 0,
  // and adding a control to the table means changing its count here.
  ui::FamilyCounts counts{};
  counts[static_cast<int>(ui::Family::Static)] = 46;
  counts[static_cast<int>(ui::Family::Entry)] = 41;
  counts[static_cast<int>(ui::Family::CheckBox)] = 6;
  counts[static_cast<int>(ui::Family::RadioBox)] = 14;
  counts[static_cast<int>(ui::Family::LineFrame)] = 2;
  EXPECT_EQ(ui::checkLayoutTable(table, counts), std::vector<std::string>{});

  test::UiFixture f;
  pub().oLang = std::make_shared<config::VQ_Language>();
  _CALCMEAS page;
  page.create();
  EXPECT_EQ(ui::currentSize(&page), (ui::Size{897, 698}));
  EXPECT_EQ(ui::currentSize(page.lSingle2).w, 80);
  EXPECT_EQ(ui::currentSize(page.lSingle1).w, 100);
  // The right label one pixel above its row, the left one level with it.
  EXPECT_EQ(ui::currentPos(page.cRight1).y, page.oSphR1->currentPos().y + 1);
  EXPECT_EQ(ui::currentPos(page.cLeft2).y, page.oSphL2->currentPos().y);
  // Every mark stays inside its own container, and one group's choice
  // leaves the others alone.
  for (ui::XG_DesignRadioBox* b : {page.lPlastic1, page.lPolycarb2, page.lSingle2, page.lOffice1}) {
    EXPECT_EQ(b->oStat->parentWidget(), b->parentWidget());
    EXPECT_GE(b->oStat->x(), 0);
  }
  page.lPlastic1->lSingle = page.lSingle1->lSingle = false;
  page.lGlass1->setData(true);
  page.lMulti1->setData(true);
  EXPECT_TRUE(page.lGlass1->getData());
  EXPECT_TRUE(page.lMulti1->getData());
  page.lPlastic1->setData(true);
  EXPECT_FALSE(page.lGlass1->getData());
  EXPECT_TRUE(page.lMulti1->getData());
}

// Writes the INI files, opens a calculation window on them and keeps a pointer to its inspection
// page. The tests fill the page through load() and read it back with text().
class CalcMeasPage : public ::testing::Test {
 protected:
  // The order matters: the files are on disk before the INI and language objects are made, and the
  // page builder is installed before create(), which is when oMeasDlg gets its page. The cast
  // yields null for a page of another type, which the first test checks.
  CalcMeasPage() {
    f.dir.write("LANG_en.INI", "[LANG]\n0000003=Addition\n0000139=Degression\n");
    f.dir.write("USER.INI", "[LANGUAGE]\nLANG_GUI=en\n");
    f.dir.write("MEROVANT.INI", "[CONFIGURATION]\nCALCMEAS=YES\n");
    f.writeShell(
        "[CALCMEASBUTTON]\nBUTTON=2\nBUTTON01={22,23,24};Print;5111;464;\nBUTTON02={52,53,54};Close;7172;30;"
        "\n");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI", pub().oUserIni);
    pub().oLang = std::make_shared<config::VQ_Language>();
    installCalculationPages();
    calc = new Calculation(&host, nullptr, {4, 1}, {1000, 720});
    calc->create();
    host.show();
    page = dynamic_cast<CalcMeas*>(calc->oMeasDlg.data());
  }
  // The page builder is static and would otherwise carry over into the next test. The window is
  // deleted and pending deferred deletes are delivered here, while host and f still exist, because
  // members are destroyed only after this body.
  ~CalcMeasPage() override {
    Calculation::setPageBuilder({});
    delete calc.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static std::shared_ptr<Order_Header> order() {
    auto o = Order_Header::create();
    o->clear();
    o->cOrdNumb = "      1002";
    for (order::Order_Side* s : {o->oSideR.get(), o->oSideL.get()}) s->lOrder = true;
    return o;
  }
  // The product fields are set before LoadOrder, since the page takes its marks from them during
  // that call. Only the left product gets the degressive flag.
  void load(const std::shared_ptr<Order_Header>& o, const char* materialR, const char* materialL,
            const char* group, bool degressive) {
    // No catalogue here: the products as the window would read them.
    calc->oProductR->cMaterial = materialR;
    calc->oProductL->cMaterial = materialL;
    calc->oProductR->cGroup = calc->oProductL->cGroup = group;
    calc->oProductL->lDegressiv = degressive;
    // A failing ASSERT leaves only this helper, so the calling test still runs on with the page as
    // it was.
    ASSERT_TRUE(calc->LoadOrder({}, Value(o)));
  }
  std::string text(const std::string& name) const {
    return page->layout().get<ui::XG_DesignSLE>(name)->getData();
  }

  // Stays the first member: members are built in this order and destroyed in reverse, so the
  // fixture is there before the host widget and outlives it.
  test::UiFixture f;
  QWidget host;
  QPointer<Calculation> calc;
  // Not owned here; it is the window's own page and must not be used once calc is deleted.
  CalcMeas* page = nullptr;
};

TEST_F(CalcMeasPage, BuiltOnTheMeasTabWithEveryFieldADisplay) {
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->parentWidget(), calc->oMeasTab.data());
  for (const auto& made : page->layout().controls()) {
    if (auto* e = qobject_cast<ui::XG_DesignSLE*>(made.control)) {
      EXPECT_FALSE(e->isEnabled()) << made.row->member;
    }
    if (auto* b = qobject_cast<ui::XG_DesignCheckBox*>(made.control)) {
      EXPECT_FALSE(b->isenabled());
    }
  }
  EXPECT_NE(ui::publicControl<ui::XG_DesignButton>("oB_CalcMeas01"), nullptr);
  // The bar on a page of 897 x 698.
  CalcMeas sized(&host, nullptr, {0, 0}, {897, 698});
  sized.create();
  // The bar overlaps the page edge by one pixel: x 798 plus width 100 ends at 898 for a page width
  // of 897, and height 700 from -1 covers 698 with one pixel over at each end.
  EXPECT_EQ(ui::currentPos(sized.oControl), (ui::Pos{798, -1}));
  EXPECT_EQ(ui::currentSize(sized.oControl), (ui::Size{100, 700}));
}

TEST_F(CalcMeasPage, TheOrderAndTheResultsInTheirFormats) {
  auto o = order();
  order::Order_Side& r = *o->oSideR;
  order::Order_Side& l = *o->oSideL;
  // A zero sphere on an ordered side is still a value and shows as "+0.00", while a zero cylinder,
  // prism or PD leaves its field empty.
  r.nSphere = 0;
  r.nCylinder = -0.75;
  r.cAxis = "5";
  r.nAddition = 2.5;
  r.nPrism1 = 2;
  r.cBase1 = "90";
  r.nPD = 32.5;
  r.nDH = 22;
  l.nSphere = -2.25;
  l.cAxis = "170";  // no cylinder: no axis either
  l.cBase1 = "abc";
  o->oForm->lForm = true;
  o->oForm->nDbl = 18;
  load(o, "1", "2", "12", true);
  const std::pair<const char*, const char*> shown[] = {
      {"oSphR", "+0.00"}, {"oCylR", "-0.75"}, {"oAxisR", "005"},     {"oAddR", "2.50"}, {"oPrsR", "2.00"},
      {"oBasR", "90"},    {"oPDR", " 32.5"},  {"oHeightR", " 22.0"}, {"oDbl", " 18.0"}, {"oSphL", "-2.25"},
      {"oCylL", ""},      {"oAxisL", ""},     {"oPrsL", ""},         {"oPDL", ""},
  };
  for (const auto& [name, value] : shown) EXPECT_EQ(text(name), value) << name;
  EXPECT_TRUE(page->lRight2->getData());
  // Glass on the right, plastic on the left: the left lens's material.
  EXPECT_TRUE(page->lPlastic1->getData());
  EXPECT_FALSE(page->lGlass1->getData());
  EXPECT_TRUE(page->lMulti2->getData());
  // The left product alone is degressive, and that is enough to switch the shared label to
  // language text 0000139.
  EXPECT_EQ(page->cAddition->text().toStdString(), "Degression");
  EXPECT_FALSE(page->lPlastic1->isenabled());

  // The rec constants count from 1 and the array from 0, hence the - 1 on every index.
  auto rec = std::make_shared<Array>(rec::Size);
  (*rec)[rec::Status - 1] = Value(0.0);
  (*rec)[rec::InsSph - 1] = pair(0, 1.25);
  (*rec)[rec::InsCyl - 1] = pair(1.25, -1.0);  // the left in minus form
  (*rec)[rec::InsAx - 1] = pair(5, 180);
  (*rec)[rec::InsAdd - 1] = pair(2.5, 0);
  (*rec)[rec::InsPrism - 1] = pair(2, 0);
  (*rec)[rec::InsBase - 1] = pair(90, 0);
  // "CMP" fills the fields ending in 2 and "ORG" those ending in 1, so oSphR1 is still empty
  // below. Formats differ from the order's: a zero sphere has no plus sign here, and the base is
  // padded to "090".
  page->ShowResult(rec, "CMP");
  const std::pair<const char*, const char*> results[] = {
      {"oSphR2", "0.00"}, {"oCylR2", " 1.25"}, {"oAxisR2", "005"},  {"oAddR2", "2.50"}, {"oPrsR2", " 2.00"},
      {"oBasR2", "090"},  {"oSphL2", "+1.25"}, {"oCylL2", "-1.00"}, {"oAxisL2", "180"}, {"oSphR1", ""},
  };
  for (const auto& [name, value] : results) EXPECT_EQ(text(name), value) << name;
  // A failed record empties its block; another selector changes nothing.
  page->ShowResult(rec, "ORG");
  auto failed = std::make_shared<Array>(rec::Size);
  (*failed)[rec::Status - 1] = Value(7.0);
  // The failed record makes this check count: had the unknown selector reached a block, its fields
  // would now be empty.
  page->ShowResult(failed, "XYZ");
  EXPECT_EQ(text("oSphR1"), "0.00");
  page->ShowResult(failed, "ORG");
  EXPECT_EQ(text("oSphR1"), "");
  EXPECT_EQ(text("oSphR2"), "0.00");

  // The next order, without cylinder, prism or degressive product, finds
  // nothing of this one.
  auto next = order();
  next->oSideL->lOrder = false;
  load(next, "", "", "", false);
  // Covers the result fields too, so loading an order also has to clear what ShowResult left. The
  // right sphere is the one exception, as that side is ordered with sphere 0.
  for (const auto& made : page->layout().controls())
    if (auto* e = qobject_cast<ui::XG_DesignSLE*>(made.control)) {
      EXPECT_EQ(e->getData(), made.row->member == "oSphR" ? "+0.00" : "") << made.row->member;
    }
  EXPECT_FALSE(page->lLeft->getData());
  EXPECT_FALSE(page->lPlastic1->getData());
  EXPECT_FALSE(page->lMulti2->getData());
  EXPECT_EQ(page->cAddition->text().toStdString(), "Addition");
}

TEST_F(CalcMeasPage, ItsPrintButtonPrintsTheResult) {
  int printed = 0;
  platform::functions().add("PRINTORDER", [&printed](platform::CallArgs&) {
    ++printed;
    return Value(true);
  });
  load(order(), "2", "2", "0", false);
  auto rec = std::make_shared<Array>(rec::Size);
  (*rec)[rec::Status - 1] = Value(0.0);
  // The window keeps a list of records; this one holds a single record with status 0, a successful
  // calculation.
  calc->aResult = Value::newArray({Value(rec)}).array();
  // The click is only queued, so the counter can be read after processEvents() has delivered it.
  ui::post(ui::publicControl<ui::XG_DesignButton>("oB_CalcMeas01"), ui::ev::LeftClick);
  test::processEvents();
  // The first function refers to the local counter, so the name is registered again with one that
  // captures nothing before the counter goes out of scope.
  platform::functions().add("PRINTORDER", [](platform::CallArgs&) { return Value(false); });
  EXPECT_EQ(printed, 1);
}

TEST_F(CalcMeasPage, TheGroupCodesMarkTheirBox) {
  const struct {
    const char* group;
    const char* marked;
  } cases[] = {{"0", "lSingle1"},     {"1", "lMulti1"},  {"2", "lMulti1"}, {"12", "lMulti1"},
               {"3", "lProgressiv1"}, {"4", "lOffice1"}, {"", ""},         {"9", ""}};
  // All cases run on the same page, so each load must also remove the previous mark: after "12"
  // marks lMulti1, "3" has to leave only lProgressiv1 set. For "" and "9" no object name matches,
  // so all four boxes must be off.
  for (const auto& c : cases) {
    load(order(), "2", "2", c.group, false);
    for (ui::XG_DesignRadioBox* b : {page->lSingle1, page->lMulti1, page->lProgressiv1, page->lOffice1})
      EXPECT_EQ(b->getData(), b->objectName().toStdString() == c.marked)
          << c.group << " " << b->objectName().toStdString();
  }
}

TEST(CalcProdPage, TakesEveryCallOfAPageWithoutEffect) {
  test::UiFixture f;
  QWidget tab;
  // Created on the heap because CloseForm() ends in a deferred delete; the QPointer turns null
  // when that happens.
  QPointer<CalcProd> page = new CalcProd(&tab, nullptr, {0, 0}, {400, 300});
  page->oCalcDlg = nullptr;
  page->nBGCol = 5;
  page->cProg = "XYZ";
  EXPECT_EQ(&page->create(), page.data());
  page->show();
  CalculationPage& p = *page;
  p.LoadOrder(true);
  p.ShowShape();
  p.ShowResult(std::make_shared<Array>(), "ORG");
  p.clear("B");
  p.ClearOrder();
  // Neither create() nor any of the calls above may have added a child widget.
  EXPECT_TRUE(page->children().isEmpty());
  page->CloseForm();
  // No event loop runs here, so the deferred delete has to be delivered by hand before the pointer
  // is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(page.isNull());
}

}  // namespace
}  // namespace orv::windows::calculation
