// The shape page's reset, its drawings and their scale, against a fake
// order window.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "shape/device/VQ_TracerThread.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/RecordingMessageSink.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/drawing/Graphic.h"
#include "windows/shape/Form.h"
#include "windows/shape/FormFixture.h"

namespace orv::windows::shape {
namespace {

using orv::shape::records::Form_Header;
using orv::shape::records::Form_Side;

// Includes buttons 04, 05 and 11, whose state the reset changes and the tests below read.
const std::string kBar = formBar({1, 2, 3, 4, 5, 6, 11});

// A page with an empty shape record and an empty order, both put into the host before page() makes
// the page. The record here is separate from the order's own oForm, so the tests look at
// host.record for the shape and at host.order for the flag and the frame.
struct ResetEnv : PageEnv {
  explicit ResetEnv(const std::string& lens = "", const std::string& user = "",
                    const std::string& frame = kFrameIni)
      : PageEnv(lens, user, kBar, frame) {
    host.record = Form_Header::create();
    host.order = orv::order::Order_Header::create();
  }
  Form& page() { return make(); }
  // A traced shape with holes and a frame from the catalogue.
  void giveShape() {
    host.record->lForm = true;
    // Any text that is not empty will do, as the tests only look at whether it is gone after a
    // reset.
    host.record->cTracerHex = "41";
    for (Form_Side* s : {host.record->oSideR.get(), host.record->oSideL.get()}) {
      // Both sides get the same circle of 25 mm radius, so each drawing has an outline.
      s->aTrc = roundTrace(25);
      s->nPD = 32;
      // A single hole with a single value is enough to see the list emptied.
      s->aDrillhole = platform::Value::newArray({platform::Value::newArray({platform::Value(1.0)})}).array();
    }
    // The seventh character, the 1, is the traced flag; the letters around it show whether a reset
    // touches anything else.
    host.order->cControl = "ABCDEF1HIJ";
    host.order->cFrameNo = "F1";
    host.order->cFrameCat = "CAT";
    host.order->cFSupplier = "S";
    host.order->cFrame = "Frame";
  }
};

TEST(ShapePageReset, TheTracedFlagIsPositionSevenOfTenCharacters) {
  struct Case {
    const char* before;
    const char* after;
  };
  // The result has ten characters whatever came in: "ABCD" gets six blanks, twelve characters lose
  // the last two, and an empty text becomes ten blanks. Position seven is blanked whether it held
  // a G or a 1.
  const Case cases[] = {{"ABCDEFGHIJ", "ABCDEF HIJ"},
                        {"", "          "},
                        {"ABCD", "ABCD      "},
                        {"ABCDEF1HIJKL", "ABCDEF HIJ"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    ResetEnv env;
    Form& f = env.page();
    env.host.order->cControl = c.before;
    f.DeleteShape();
    EXPECT_EQ(env.host.order->cControl, c.after);
  }
}

TEST(ShapePageReset, TheOrderLoadKeepsTheLoadedOrdersFlagAndFrame) {
  struct Case {
    const char* mode;
    const char* lens;
    const char* control;
    const char* frameNo;
  };
  // LOAD wins over DELFRAMEPROP=YES and keeps both flag and frame. In the empty mode the flag goes
  // in any case, but the frame goes only with the setting.
  const Case cases[] = {
      {"LOAD", "[SHAPE]\r\nDELFRAMEPROP=YES\r\n", "ABCDEF1HIJ", "F1"},
      {"", "[SHAPE]\r\nDELFRAMEPROP=YES\r\n", "ABCDEF HIJ", ""},
      {"", "", "ABCDEF HIJ", "F1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + c.lens);
    ResetEnv env(c.lens);
    Form& f = env.page();
    // Filled after the page is made, so DeleteShape is the first to work on these values.
    env.giveShape();
    f.DeleteShape(c.mode);
    EXPECT_EQ(env.host.order->cControl, c.control);
    EXPECT_EQ(env.host.order->cFrameNo, c.frameNo);
    // The frame's name shares the fate of its number: both stay or both are emptied.
    EXPECT_EQ(env.host.order->cFrame, *c.frameNo ? "Frame" : "");
    // The shape itself goes in every mode.
    EXPECT_FALSE(env.host.record->lForm);
    EXPECT_TRUE(env.host.record->cTracerHex.empty());
    EXPECT_TRUE(env.host.record->oSideL->aDrillhole->empty());
  }
}

TEST(ShapePageReset, FullOrShapeOnlyByTheSettingAndTheEdition) {
  struct Case {
    const char* lens;
    const char* mode;
    bool centrationCleared;
    const char* edgeKey;
    bool polish;
  };
  // DELSHAPEONLY=YES keeps centration and edging, but the mode FULL overrides it. The last two
  // cases depend on the edition: after a full reset XUH still has polish ticked, and JQX ends with
  // an empty edge key.
  const Case cases[] = {
      {"", "", true, "2;1", false},
      {"[SHAPE]\r\nDELSHAPEONLY=YES\r\n", "", false, "1;1", true},
      {"[SHAPE]\r\nDELSHAPEONLY=YES\r\n", "FULL", true, "2;1", false},
      {"[CONFIGURATION]\r\nTYPE=XUH\r\n", "", true, "2;1", true},
      {"[CONFIGURATION]\r\nTYPE=JQX\r\n", "", true, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lens) + c.mode);
    ResetEnv env(c.lens);
    QWidget lensPage;
    env.host.lensPage = &lensPage;
    Form& f = env.page();
    env.giveShape();
    // The fields are filled by hand after the page is made, so an empty field afterwards is the
    // work of the reset.
    f.oDecXR->setData("1.0");
    f.oDecYL->setData("2.0");
    f.oBoxR->setData("50.0 / 40.0");
    f.oDBL->setData("18");
    // Starts from a key other than the default, so afterwards 2;1 means that the default was
    // chosen and 1;1 that the field was left alone.
    f.oEFTyp->setKey(platform::Value("1;1"));
    f.oBevP->setKey(platform::Value("1;1"));
    f.oBevM->setData("33");
    f.oPolish->setData(true);
    // Drops what making the page has asked of the window, because the whole list is compared
    // below.
    env.host.calls.clear();
    f.DeleteShape(c.mode);
    // Box and bridge width belong to the shape, so they are emptied in the shape-only reset as
    // well.
    EXPECT_TRUE(f.oBoxR->getData().empty());
    EXPECT_TRUE(f.oDBL->getData().empty());
    EXPECT_EQ(f.oDecXR->getData().empty(), c.centrationCleared);
    EXPECT_EQ(f.oDecYL->getData().empty(), c.centrationCleared);
    // JQX without a default material: the list's empty entry.
    EXPECT_EQ(f.oEFTyp->getKey().text(), c.edgeKey);
    EXPECT_EQ(f.oPolish->getData(), c.polish);
    // Shape only: the edging values are stored again into the emptied record.
    EXPECT_DOUBLE_EQ(env.host.record->oSideR->nBevM, c.centrationCleared ? 0 : 33);
    // A full reset asks the window for exactly one thing, to enable the centration; a second call
    // in the list would fail this too.
    EXPECT_EQ(env.host.calls == std::vector<std::string>{"CentEndis true"}, c.centrationCleared);
    // Centration values of the sides stay for the next shape.
    EXPECT_DOUBLE_EQ(env.host.record->oSideR->nPD, 32);
    // The buttons are put into the opposite of the expected state and the reset is run again. This
    // shows that the reset itself sets them, and that it may run on a page already empty.
    PageEnv::button("oB_Form04")->enable();
    PageEnv::button("oB_Form11")->disable();
    f.DeleteShape(c.mode);
    EXPECT_TRUE(PageEnv::button("oB_Form04")->lDisable);
    EXPECT_TRUE(PageEnv::button("oB_Form05")->lDisable);
    // Button 11 goes the other way: it is usable after a reset, while 04 and 05 are not.
    EXPECT_FALSE(PageEnv::button("oB_Form11")->lDisable);
    EXPECT_FALSE(env.host.drillTabPage.isEnabled());
  }
}

TEST(ShapePageReset, TheTracerForgetsItsDataAndFollowsTheSetting) {
  struct Case {
    const char* running;
    const char* configured;
  };
  // The first case keeps its type, so it shows that the data is forgotten even when there is
  // nothing to switch.
  const Case cases[] = {{"TBLNAT", "TBLNAT"}, {"TBLNAT", "NIDEK"}, {"VCARS2", "TBLNAT"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.running) + " to " + c.configured);
    ResetEnv env("", std::string("[TRACER]\r\nTRACER=") + c.configured + "\r\n");
    // The thread is handed to the host before the page is made and is never started by the test.
    env.host.thread = std::make_unique<orv::shape::device::VQ_TracerThread>(pub().oUserIni, c.running);
    Form& f = env.page();
    // The reference is used again after the reset, so it relies on the type being changed on this
    // same object. A swap through the fake host's replaceTracer would destroy the object by
    // default.
    orv::shape::device::VQ_TracerThread& thread = *env.host.thread;
    thread.SetTracerString("received");
    // The old signal is kept for comparison: after the reset the thread must offer a different
    // one.
    const auto signal = thread.oTraced();
    f.DeleteShape();
    EXPECT_EQ(thread.GetTracerString(), "");
    EXPECT_NE(thread.oTraced(), signal);
    EXPECT_EQ(thread.GetTracerTyp(), c.configured);
    // None of these types is polled: the thread stays unstarted.
    EXPECT_FALSE(thread.active());
  }
}

TEST(ShapePageReset, CtoBoxesAreClearedUnlessRetrace) {
  for (const char* type : {"ENTRY", "RETRACE"}) {
    SCOPED_TRACE(type);
    ResetEnv env("[SHAPE]\r\nSETOPTIMIZED=YES\r\n");
    QWidget lensPage;
    auto* ctoR = new ui::XG_DesignCheckBox(&lensPage, {0, 0}, {16, 16});
    // The object names matter: they mark the two boxes on the lens page as the right and the left
    // one.
    ctoR->setObjectName("lCTOR");
    ctoR->setData(true);
    auto* ctoL = new ui::XG_DesignCheckBox(&lensPage, {0, 0}, {16, 16});
    ctoL->setObjectName("lCTOL");
    // The left box starts unticked, so a reset has nothing to change there.
    ctoL->setData(false);
    env.host.lensPage = &lensPage;
    Form& f = env.page();
    // Set after the page is made, so the type counts for the reset and not for the making of the
    // page.
    env.host.type = type;
    env.host.calls.clear();
    f.DeleteShape();
    const bool retrace = std::string(type) == "RETRACE";
    EXPECT_EQ(ctoR->getData(), retrace);
    EXPECT_FALSE(ctoL->getData());
    int told = 0;
    // Counts the call for the right side, the box that was ticked: one for ENTRY, none for
    // RETRACE.
    for (const std::string& call : env.host.calls) told += call == "setUVHardCleanL R";
    EXPECT_EQ(told, retrace ? 0 : 1);
  }
}

TEST(ShapePageDisplay, ScalesAndCribOffsets) {
  EXPECT_DOUBLE_EQ(standardScale(327), 4.0625);
  EXPECT_DOUBLE_EQ(realSizeFactor("99"), 4.0);
  // Both letters lead to a radius: with "C" a circumference of 2 pi gives 1, with "D" a diameter
  // of 2 gives 1. Zero stays zero.
  EXPECT_DOUBLE_EQ(cribOffset(2 * std::numbers::pi, "C"), 1.0);
  EXPECT_DOUBLE_EQ(cribOffset(2, "D"), 1.0);
  EXPECT_DOUBLE_EQ(cribOffset(0, "C"), 0.0);
}

TEST(ShapePageDisplay, TheDrawingsFollowTheShapeAndTheScale) {
  struct Case {
    const char* user;
    bool press;
    const char* scale;
    bool calibrated;
  };
  // The second and third case both press the button, but only the second has a MEASUREMENT; the
  // third must be refused and stay at STANDARD.
  const Case cases[] = {
      {"", false, "STANDARD", false},
      {"[MONITOR]\r\nMEASUREMENT=99\r\n", true, "REAL", true},
      {"", true, "STANDARD", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.user) + (c.press ? " pressed" : ""));
    ResetEnv env("", c.user);
    test::MessageRecorder messages;
    Form& f = env.page();
    // Cleared after the page is made, so the factor of 4.0 expected below has to be worked out
    // from MEASUREMENT=99.
    f.nConvReal = 0;
    f.ShowShape();
    EXPECT_FALSE(f.oGraphicR->CheckShape());  // no shape: nothing drawn
    env.giveShape();
    // The switch comes before the first drawing of the shape, so the scale checked below is the
    // one drawn with.
    if (c.press) f.switchScale(false, true);
    EXPECT_EQ(f.cScaleType, c.scale);
    // A press without a MEASUREMENT gives one message; the other two cases must stay silent.
    EXPECT_EQ(messages->texts(), c.press && !c.calibrated ? std::vector<std::string>{config::text(10311)}
                                                          : std::vector<std::string>{});
    f.ShowShape("D");
    EXPECT_FALSE(f.oGraphicR->CheckShape());  // "D" leaves the outline to the picture
    f.ShowShape();
    EXPECT_TRUE(f.oGraphicR->CheckShape());
    EXPECT_TRUE(f.oGraphicL->CheckShape());
    // The real scale is fixed by the setting, 4.0 for "99", while the standard scale depends on
    // the width of the drawing.
    const double expected = c.calibrated ? 4.0 : standardScale(f.cShapeR->width());
    EXPECT_DOUBLE_EQ(f.oGraphicR->GetConv(), expected);
    EXPECT_DOUBLE_EQ(f.oGraphicL->GetConv(), expected);
    if (c.press) {
      // A refused press must leave the stored scale alone, so the entry is still empty in the
      // third case.
      EXPECT_EQ(config::userSettings().text("SHAPE", "SCALETYPEFORM"), c.calibrated ? "REAL" : "");
    }
  }
}

TEST(ShapePageDisplay, TheScaleButtonSwitchesBackAndShowsTheOtherScale) {
  ResetEnv env("[SHAPE]\r\nSCALESHAPEONSCREEN=YES\r\n", "[MONITOR]\r\nMEASUREMENT=99\r\n");
  Form& f = env.page();
  // The caption names the scale the next press leads to: in the standard scale it offers 1:1, and
  // in the real scale the way back.
  const std::string standard = config::text(10310) + " 1:1 >>";
  const std::string real = "<< " + config::text(10310) + " " + config::text(199);
  EXPECT_EQ(ui::caption(f.PBSwitchScale), standard);
  f.switchScale();
  EXPECT_EQ(f.cScaleType, "REAL");
  EXPECT_EQ(ui::caption(f.PBSwitchScale), real);
  f.switchScale();
  EXPECT_EQ(f.cScaleType, "STANDARD");
  EXPECT_EQ(ui::caption(f.PBSwitchScale), standard);
  // The switch back is stored as well, overwriting the REAL of the first press.
  EXPECT_EQ(config::userSettings().text("SHAPE", "SCALETYPEFORM"), "STANDARD");
}

}  // namespace
}  // namespace orv::windows::shape
