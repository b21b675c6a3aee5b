// The centration mode with its refusals, the PD and height captions by the
// centration code, the KWE warning, and the PD and height fields beside the
// shape page with their hand-over.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <cstdlib>

#include "LensSidesFixture.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/RecordingMessageSink.h"
#include "ui/Text.h"
#include "uisupport/UiHarness.h"
#include "windows/order/lens/LensControls.h"

namespace orv::windows::order {
namespace {

using test::SidesPage;

// Expected texts are fetched by number from the loaded language, so the tests do not depend on its
// wording.
std::string text(long n) { return pub().oLang->getText(n); }
// Uses the lens page's own helper. Qt's isVisible() would also be false for a control whose parent
// page is not on screen.
bool shown(QWidget* c) { return lens::isShown(c); }
// The position in the list selects the code: the first is the default, the second is for
// multifocal and the third for progressive lenses. In each code the first letter governs the PD
// and the second the height.
const char* kCodes = "[SHAPE]\r\nCENTERING=py;ph;qh\r\n";

TEST(LensCentering, SwitchingToDecentrationAndBack) {
  SidesPage s("", kCodes, "QOD", {"lSingle", "lMulti", "lProgressiv"});
  s.p.lStockR->setData(false);
  catalogue::LensProduct& pr = s.product(true);
  pr.cLensCode = "L1";
  pr.cCentering = "qh";
  // The second argument is the switch: each call with true toggles lCenterDec, and a call without
  // it leaves the mode alone.
  s.p.setCentering(&pr, true);
  EXPECT_TRUE(s.p.lCenterDec);
  EXPECT_EQ(ui::caption(s.p.cPD), text(40) + " X");
  EXPECT_EQ(ui::caption(s.p.cHoehe), text(40) + " Y");
  EXPECT_EQ(ui::caption(s.p.cZentrierung), "<< " + text(34));
  EXPECT_FALSE(shown(s.p.PDR));
  EXPECT_TRUE(shown(s.p.DecXR));
  EXPECT_TRUE(s.p.DecYL->isEnabled());
  EXPECT_FALSE(s.p.lStockR->isenabled());
  EXPECT_EQ(s.p.cCentering, "py");  // kept in decentration mode
  // A call without the switch only rewrites the labels.
  ui::setCaption(s.p.cPD, "x");
  // The caption was overwritten with "x" just before, so finding the decentration text again
  // proves that it was rewritten.
  s.p.setCentering(&pr);
  EXPECT_EQ(ui::caption(s.p.cPD), text(40) + " X");
  // Back: the captions follow the product's code; stock boxes only on single vision.
  s.p.setCentering(&pr, true);
  EXPECT_FALSE(s.p.lCenterDec);
  EXPECT_EQ(ui::caption(s.p.cPD), text(64));
  EXPECT_EQ(ui::caption(s.p.cHoehe), text(63));
  EXPECT_EQ(ui::caption(s.p.cZentrierung), text(34) + " >>");
  EXPECT_EQ(s.p.cCentering, "qh");
  EXPECT_TRUE(shown(s.p.PDR));
  EXPECT_TRUE(s.p.PDR->isEnabled());
  EXPECT_FALSE(shown(s.p.DecXR));
  // No group box is ticked yet, so leaving decentration does not release the stock box.
  EXPECT_FALSE(s.p.lStockR->isenabled());
  // Goes into decentration once more, so that the next switch is a way back again, this time with
  // lSingle ticked.
  s.p.setCentering(&pr, true);
  s.box("lSingle")->setData(true);
  s.p.setCentering(&pr, true);
  EXPECT_TRUE(s.p.lStockR->isenabled());
  EXPECT_FALSE(s.p.lStockR->getData());  // enabled, not ticked again
}

TEST(LensCentering, Refusals) {
  struct Case {
    const char* what;
    const char* code;
    bool shape, stock;
    const char *group, *asphere;
    long text;
  };
  // Each row meets one reason for refusal. The stock box is ticked on the left while the product
  // is the right one, so stock on the other side is enough to refuse. The two ZEQ rows differ in
  // group and asphere: group 1 is refused by itself, group 0 because of the asphere flag.
  const Case cases[] = {
      {"a shape", "", true, false, "0", "0", 10286},
      {"a stock lens", "", false, true, "0", "0", 7008},
      {"ZEQ multifocal", "ZEQ", false, false, "1", "0", 185},
      {"ZEQ aspheric single vision", "ZEQ", false, false, "0", "1", 165},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SidesPage s(c.code, kCodes);
    ::orv::test::MessageRecorder boxes;
    s.env.order->oForm->lForm = c.shape;
    s.p.lStockL->setData(c.stock);
    catalogue::LensProduct& pr = s.product(true);
    pr.cGroup = c.group;
    pr.cAsphere = c.asphere;
    // Taken before the call to show that a refusal leaves the labels as they were, not just the
    // mode.
    const std::string before = ui::caption(s.p.cPD);
    s.p.setCentering(&pr, true);
    EXPECT_EQ(boxes->texts(), (std::vector<std::string>{text(c.text) + ". " + text(10287)}));
    EXPECT_FALSE(s.p.lCenterDec);
    EXPECT_EQ(ui::caption(s.p.cPD), before);
  }
  // In decentration mode the way back is never refused.
  SidesPage s("", kCodes);
  ::orv::test::MessageRecorder boxes;
  // The mode has to be entered before the shape is set, because a shape would refuse this first
  // switch.
  s.p.setCentering(&s.product(true), true);
  s.env.order->oForm->lForm = true;
  s.p.setCentering(&s.product(true), true);
  EXPECT_FALSE(s.p.lCenterDec);
  EXPECT_TRUE(boxes->texts().empty());
  EXPECT_FALSE(s.p.PDR->isEnabled());  // with a shape the fields stay with the shape page
}

TEST(LensCentering, CodeFromTheListWithoutALensCode) {
  struct Case {
    const char* what;
    const char* selection;
    const char* ticked;
    const char* filter;
    const char* ini;
    const char* code;
  };
  // A ticked lProgressiv asks for the third code. The list "qy" has just one, so the result is
  // "py". A first code of a single letter, "q", also ends in "py". In these two rows "py" is a
  // fallback, not an entry of the list. On the configurable panel the filter "13" leads to the
  // second code and "4" to the third.
  const Case cases[] = {
      {"multifocal box", "QOD", "lMulti", "", kCodes, "ph"},
      {"progressive box", "QOD", "lProgressiv", "", kCodes, "qh"},
      {"nothing ticked", "QOD", "", "", kCodes, "py"},
      {"configurable panel, 1 and 3: position 2", "VAR", "", "13", kCodes, "ph"},
      {"configurable panel, 4: position 3", "VAR", "", "4", kCodes, "qh"},
      {"a list too short", "QOD", "lProgressiv", "", "[SHAPE]\r\nCENTERING=qy\r\n", "py"},
      {"a code too short", "QOD", "", "", "[SHAPE]\r\nCENTERING=q;ph;qh\r\n", "py"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SidesPage s("", c.ini, c.selection, {"lMulti", "lProgressiv"});
    if (*c.ticked) s.box(c.ticked)->setData(true);
    s.p.oSelection->setProperty("cFilter", c.filter);
    // A value that no row expects, so a call that leaves the code untouched cannot pass.
    s.p.cCentering = "xx";
    s.p.setCentering(&s.product(true));
    EXPECT_EQ(s.p.cCentering, c.code);
    // Without a product the code comes from the list as well.
    s.p.cCentering = "xx";
    s.p.setCentering(nullptr);
    EXPECT_EQ(s.p.cCentering, c.code);
  }
}

TEST(LensCentering, KweWarnsAboutEnteredValues) {
  struct Case {
    const char* to;
    const char* pd;
    const char* height;
    bool warned;
  };
  // The page starts from "py". Going to "qy" changes just the PD letter: a height of 18 alone
  // gives no warning, a PD of 31 does. Going to "ph" changes the height letter, so the height
  // alone is enough. Staying at "py" never warns, whatever is entered.
  const Case cases[] = {
      {"qh", "", "18", true},   // both letters differ
      {"qy", "", "18", false},  // only the first differs and no PD
      {"qy", "31", "", true},  {"ph", "", "18", true}, {"py", "31", "18", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.to) + " " + c.pd + "/" + c.height);
    SidesPage s("KWE", "[SHAPE]\r\nCENTERING=py;ph;qh\r\n");
    ::orv::test::MessageRecorder boxes;
    catalogue::LensProduct& pr = s.product(true);
    pr.cLensCode = "L1";
    pr.cCentering = c.to;
    // PD and height are entered on different sides, so a value on either side has to count.
    s.p.PDL->setData(c.pd);
    s.p.HeightR->setData(c.height);
    s.p.setCentering(&pr, false, true, true);
    EXPECT_EQ(boxes->texts().size(), c.warned ? 1u : 0u);
    if (c.warned) {
      EXPECT_EQ(boxes->boxes()[0].text, text(10180) + "\r\n" + text(10181));
      EXPECT_EQ(boxes->boxes()[0].title, text(191));
      // The order list's wait display goes before the message.
      EXPECT_EQ(s.p.aCalls, (std::vector<std::string>{"showWait false"}));
    }
    // The warning does not hold anything back: the new code is taken over in every row.
    EXPECT_EQ(s.p.cCentering, c.to);
  }
  // Other installations never warn.
  SidesPage s("", "");
  ::orv::test::MessageRecorder boxes;
  s.product(true).cLensCode = "L1";
  s.product(true).cCentering = "qh";
  s.p.HeightR->setData("18");
  s.p.setCentering(&s.product(true));
  EXPECT_TRUE(boxes->texts().empty());
}

// ---- centration fields ---------------------------------------------------------------

TEST(LensCentrationFields, EnableAndDisable) {
  SidesPage s("KIW");
  for (ui::XG_DesignSLE* f : {s.p.PDR, s.p.HeightR, s.p.PDL, s.p.HeightL}) f->disable();
  // With the right side unticked, CentEndis(true) must enable the left fields and leave the right
  // ones disabled.
  s.p.lRight->setData(false);
  s.p.CentEndis(true);
  EXPECT_FALSE(s.p.PDR->isEnabled());
  EXPECT_TRUE(s.p.PDL->isEnabled());
  EXPECT_TRUE(s.p.HeightL->isEnabled());
  // KIW: the marking colour while the second add-on is ticked.
  s.p.nColFic = 0x0000FF;
  s.p.lAddOn2L->setData(true);
  s.p.CentEndis(true);
  // A reference field coloured through the same setColorBG, so the test need not know how a colour
  // number becomes a palette entry. It is a stack object with the page as its parent and must be
  // declared after `s`: it is then destroyed first and leaves the page's child list before the
  // page deletes its children.
  ui::XG_DesignSLE probe(&s.p, {0, 0}, {10, 10});
  probe.setColorBG(s.p.nColFic);
  EXPECT_EQ(s.p.PDL->palette().color(QPalette::Base), probe.palette().color(QPalette::Base));
  s.p.lAddOn2L->setData(false);
  s.p.CentEndis(true);
  probe.setColorBG(0);
  EXPECT_EQ(s.p.PDL->palette().color(QPalette::Base), probe.palette().color(QPalette::Base));
  // Switching off covers all four fields.
  s.p.CentEndis(false);
  for (ui::XG_DesignSLE* f : {s.p.PDR, s.p.HeightR, s.p.PDL, s.p.HeightL}) EXPECT_FALSE(f->isEnabled());
}

TEST(LensCentrationFields, ZeqAddOns) {
  struct Case {
    bool stockR, stockL, offered, enabled;
  };
  // Stock on the right keeps the right add-on boxes disabled although they are offered; stock on
  // the left does not. Without an offer they stay disabled too.
  for (const Case& c :
       {Case{true, true, true, false}, Case{false, true, true, true}, Case{false, false, false, false}}) {
    SidesPage s("ZEQ");
    s.p.lAddOn1R->disable();
    s.p.lAddOn2R->disable();
    s.p.lStockR->setData(c.stockR);
    s.p.lStockL->setData(c.stockL);
    s.product(false).lAddOn1 = c.offered;
    s.product(false).lAddOn2 = c.offered;
    s.p.CentEndis(true);
    EXPECT_EQ(s.p.lAddOn1R->isenabled(), c.enabled);
    EXPECT_EQ(s.p.lAddOn2R->isenabled(), c.enabled);
    s.p.CentEndis(false);
    // Holds for every row, so the boxes enabled in the second row are locked again.
    EXPECT_FALSE(s.p.lAddOn1R->isenabled());
  }
  SidesPage other("");
  // Enabled by hand first, so that the check below shows that CentEndis leaves the add-ons alone
  // without the ZEQ code.
  other.p.lAddOn1R->enable();
  other.p.CentEndis(false);
  EXPECT_TRUE(other.p.lAddOn1R->isenabled());
}

TEST(LensCentrationFields, HandOverToTheShapePageAndTheRecords) {
  SidesPage s("QOD");
  // Stands in for the shape page. The order window owns it and it owns its line edits, so none is
  // deleted here. The fields are found by object name, which makes the four names below part of
  // the contract.
  auto* shapePage = new QWidget(s.env.order.get());
  for (const char* name : {"oPDR", "oPDL", "oHeightR", "oHeightL"})
    (new QLineEdit(shapePage))->setObjectName(name);
  s.env.order->oFormDlg = shapePage;
  struct Case {
    ui::XG_DesignSLE* field;
    const char* shapeField;
    const char* typed;
    double number;
  };
  const orv::shape::records::Form_Header& form = *s.env.order->oForm;
  // The record receives the number at the start of the text: "3,5x" gives 3 because reading stops
  // at the comma, " 22" gives 22, and "abc", an empty text or a leading control character give 0.
  // The last literal is split because "\x015" would be read as a single escape.
  const Case cases[] = {
      {s.p.PDR, "oPDR", "31.5", 31.5},
      {s.p.PDR, "oPDR", "", 0},
      {s.p.PDL, "oPDL", "3,5x", 3},
      {s.p.HeightR, "oHeightR", "abc", 0},
      {s.p.HeightL, "oHeightL", " 22", 22},
      {s.p.HeightL, "oHeightL",
       "\x01"
       "5",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    c.field->setData(c.typed);
    s.p.setFormCenter(c.field);
    // The shape page gets the text as it stands in the field, not the number read from it.
    EXPECT_EQ(ui::caption(ui::findControl(shapePage, c.shapeField)), c.field->getData());
    const orv::shape::records::Form_Side& side =
        c.field == s.p.PDR || c.field == s.p.HeightR ? *form.oSideR : *form.oSideL;
    EXPECT_EQ(c.field == s.p.PDR || c.field == s.p.PDL ? side.nPD : side.nHeight, c.number);
  }
  // QOD: the vertex distance of the base-curve fields reaches the individual record.
  auto order = orv::order::Order_Header::create();
  order->oIndividual = orv::individual::Individual_Header::create();
  // Stops the test if create() made no side records, as they are dereferenced below.
  ASSERT_TRUE(order->oIndividual->oSideL);
  s.env.order->oOrder = order;
  s.p.BaseCurL->setData("13.5");
  s.p.setFormCenter(s.p.BaseCurL);
  EXPECT_EQ(order->oIndividual->oSideL->nCVD, 13.5);
  EXPECT_EQ(order->oIndividual->oSideR->nCVD, 0);
  // Elsewhere the base curve stays a base curve.
  SidesPage k("KWE");
  // The same order is used again. Its right nCVD is still 0, as checked above, so a value written
  // under KWE would be noticed.
  k.env.order->oOrder = order;
  k.p.BaseCurR->setData("9");
  k.p.setFormCenter(k.p.BaseCurR);
  EXPECT_EQ(order->oIndividual->oSideR->nCVD, 0);
}

// ORV_LENS_CENTRATION_PNG=OUT.png under Xvfb with QT_QPA_PLATFORM=xcb.
TEST(LensCentering, PictureInDecentrationMode) {
  SidesPage s("", kCodes);
  // Written before the page is shown and the mode is switched.
  config::writeDefaultSettings(s.env.fixture.dir.path());
  s.p.show();
  ASSERT_TRUE(::orv::test::showActive(&s.p));
  s.p.setCentering(&s.product(true), true);
  s.p.DecXR->setData("2.0");
  s.p.DecYR->setData("-1.5");
  // The picture is optional: without the variable the test still shows the page, switches the mode
  // and fills the fields, and just skips saving.
  if (const char* out = std::getenv("ORV_LENS_CENTRATION_PNG")) {
    EXPECT_TRUE(s.p.grab().save(QString::fromLocal8Bit(out)));
  }
}

}  // namespace
}  // namespace orv::windows::order
