// The shape page object: its settings, its construction by the
// installation's keys, its read-only switch and reset, the tracer check and
// the switch between the two stored tracers, against a fake order window.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/device/VQ_TracerThread.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/Controls.h"
#include "ui/Geometry.h"
#include "ui/ScreenSpace.h"
#include "ui/UiFixture.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/drawing/Graphic.h"
#include "windows/shape/Drill.h"
#include "windows/shape/Form.h"
#include "windows/shape/FormFixture.h"
#include "windows/shape/ShapeOrderHost.h"

namespace orv::windows::shape {
namespace {

using orv::shape::device::VQ_TracerThread;

TEST(ShapePage, EntryListFollowsTheEdgingMode) {
  struct Case {
    const char* lens;
    size_t entries;
  };
  // No FORM key counts as SIMPLE. The comparison is exact, so lower-case "simple" is not
  // recognised and yields the same 25 entries as COMPLEX.
  const Case cases[] = {
      {"[CONFIGURATION]\r\nFORM=NOEDGING\r\n", 18},
      {"", 21},
      {"[CONFIGURATION]\r\nFORM=SIMPLE\r\n", 21},
      {"[CONFIGURATION]\r\nFORM=SIMPLE\r\n[SHAPE]\r\nGETFCRV=YES\r\n", 22},
      {"[CONFIGURATION]\r\nFORM=COMPLEX\r\n", 25},
      {"[CONFIGURATION]\r\nFORM=simple\r\n", 25},
  };
  for (const Case& c : cases) {
    PageEnv env(c.lens);
    Form& f = env.make();
    EXPECT_EQ(f.aEntry.size(), c.entries) << c.lens;
    EXPECT_EQ(f.aEntry.front(), f.oPDR);
    EXPECT_EQ(f.aEntry.back(), f.oMinThk) << c.lens;
    // The mode changes the entry list alone; the field list keeps its 24 members in each case
    // here.
    EXPECT_EQ(f.aField.size(), 24u);
    // With 22 entries the last index is 21, which is the minimum thickness, so the added frame
    // curve has to sit just before it at 20.
    if (c.entries == 22) {
      EXPECT_EQ(f.aEntry[20], f.oFCrv);
    }
    // The designed fields move along the same list.
    ASSERT_TRUE(f.oPDR->aEntryFields);
    EXPECT_EQ(f.oPDR->aEntryFields->size(), c.entries);
  }
}

TEST(ShapePage, LabelsAreLeftAlignedOnlyForExactlyLeft) {
  // The setting is case-sensitive: "left" behaves like an empty value and does not align the
  // labels left.
  for (const auto& [align, left] :
       std::vector<std::pair<std::string, bool>>{{"LEFT", true}, {"left", false}, {"", false}}) {
    PageEnv env("", "", kSixButtons + "[CONFIGURATION]\r\nALIGN=" + align + "\r\n");
    Form& f = env.make();
    EXPECT_EQ(bool(f.cPDR->alignment() & Qt::AlignLeft), left) << align;
    EXPECT_EQ(bool(f.cFTilt->alignment() & Qt::AlignLeft), left) << align;
  }
}

TEST(ShapePage, WithoutKeysThePageTakesItsDefaults) {
  // Built without settings of the test's own, so the values below are what the page chooses when a
  // key is missing.
  PageEnv env;
  Form& f = env.make();
  EXPECT_EQ(f.cFrameMode, "SIMPLE");
  EXPECT_EQ(f.cDataAccess, "DBASE");
  EXPECT_EQ(f.cProg, "MV");
  EXPECT_EQ(f.cScaleType, "STANDARD");
  EXPECT_EQ(f.nConvReal, 0);
  EXPECT_EQ(f.cCorrR->text().toStdString(), env.text(66));
  // The correction mode is written to the record as well as to the label, so text 66 and mode D
  // have to agree.
  EXPECT_EQ(env.host.record->cCorrMode, "D");
  // The construction already selects an entry in both lists. These defaults also land in the
  // record, which is why tests that preset frame or bevel values do so after make().
  EXPECT_EQ(f.oEFTyp->getKey().text(), "2;1");
  EXPECT_EQ(f.oBevP->getKey().text(), "7;0");
  for (QWidget* hidden :
       std::vector<QWidget*>{f.cRight, f.cLeft, f.StopControlGrp, f.PBSwitchScale, f.cMessageR})
    EXPECT_FALSE(shown(hidden)) << hidden->objectName().toStdString();
  // The correction fields stay; the simple mode drops the pin bevels.
  EXPECT_TRUE(shown(f.cCorrR));
  EXPECT_FALSE(shown(f.cFPinB));
  EXPECT_FALSE(f.oFPinB->isEnabled());
  EXPECT_EQ(f.cTracer->text().toStdString(), env.text(67) + ": ");
  // Buttons 04 and 05 wait for a shape; no tracer and no import leave 02 off.
  EXPECT_TRUE(env.button("oB_Form04")->lDisable);
  EXPECT_TRUE(env.button("oB_Form05")->lDisable);
  EXPECT_TRUE(env.button("oB_Form02")->lDisable);
  EXPECT_FALSE(env.button("oB_Form03")->lDisable);
}

TEST(ShapePage, CorrectionModeComparesExactly) {
  // The middle column is a text number and not the text itself. CIRC gives text 65 with mode C,
  // and the other spellings fall back to 66 with D.
  for (const auto& [value, text, mode] : std::vector<std::tuple<std::string, long, std::string>>{
           {"CIRC", 65, "C"}, {"circ", 66, "D"}, {"", 66, "D"}}) {
    PageEnv env("[SHAPE]\r\nCORRECTION=" + value + "\r\n");
    Form& f = env.make();
    EXPECT_EQ(f.cCorrL->text().toStdString(), env.text(text)) << value;
    EXPECT_EQ(env.host.record->cCorrMode, mode) << value;
  }
}

TEST(ShapePage, DrawingObjectsFitTheShapeAreas) {
  PageEnv env;
  Form& f = env.make();
  ASSERT_TRUE(f.oGraphicR && f.oGraphicL);
  EXPECT_EQ(ui::currentSize(f.cShapeR), (ui::Size{327, 302}));
  // The drawing is two units smaller than its area each way, 325 by 300 inside 327 by 302. The
  // centre is half of the outer area, 163.5 by 151, and not half of the drawing.
  EXPECT_EQ(f.oGraphicR->aSize, (ui::PagePoint{325, 300}));
  ASSERT_TRUE(f.oGraphicR->aCenter);
  EXPECT_EQ(*f.oGraphicR->aCenter, (ui::PagePoint{163.5, 151}));
  // The left graphic must draw into the left presentation space. Mixing up the two would paint one
  // eye's shape into the other's area.
  EXPECT_EQ(f.oGraphicL->oPS.get(), static_cast<ui::PresentationSpace*>(f.oPSL.get()));
  EXPECT_TRUE(f.oGraphicL->lFill);
}

TEST(ShapePage, FrameCurveEndsWhereTheEditionPutsIt) {
  struct Case {
    const char* lens;
    int dy;  // from the layout's place
  };
  // The plain edition ends at 80 - 60 = 20, level with the minimum thickness. QOD moves the curve
  // by 30 to 50, unless it works on SQL data, where it is back at 20.
  const Case cases[] = {
      {"[CONFIGURATION]\r\nFORM=SIMPLE\r\n[SHAPE]\r\nGETFCRV=YES\r\n", -60},
      {"[CONFIGURATION]\r\nFORM=SIMPLE\r\nTYPE=QOD\r\n[SHAPE]\r\nGETFCRV=YES\r\n", -30},
      {"[CONFIGURATION]\r\nFORM=SIMPLE\r\nTYPE=QOD\r\nDATAACCESS=SQL\r\n[SHAPE]\r\nGETFCRV=YES\r\n", -60},
  };
  for (const Case& c : cases) {
    // The user setting starts as YES, so a NO read back further down was written by the page.
    PageEnv env(c.lens, "[ORDER]\r\nEDGEPINBEVEL=YES\r\n");
    Form& f = env.make();
    EXPECT_EQ(ui::currentPos(f.cFCrv).y, 80 + c.dy) << c.lens;
    EXPECT_EQ(f.oFCrv->currentPos().y, 80 + c.dy) << c.lens;
    EXPECT_TRUE(shown(f.cFCrv));
    // The minimum thickness keeps its height (down, then up again).
    EXPECT_EQ(f.oMinThk->currentPos().y, 20);
    // cOrder stands where cTracer stood; cTracer went down.
    EXPECT_EQ(ui::currentPos(f.cOrder).y, 620);
    EXPECT_EQ(ui::currentPos(f.cTracer).y, 590);
    // True for the second row alone: the third names QOD as well but has SQL access, and the first
    // is not QOD.
    const bool qodDbf = std::string(c.lens).find("QOD") != std::string::npos &&
                        std::string(c.lens).find("SQL") == std::string::npos;
    // Those editions write the pin bevel off and hide its box.
    EXPECT_EQ(pub().oUserIni->GetString("ORDER", "EDGEPINBEVEL"), qodDbf ? "NO" : "YES") << c.lens;
    EXPECT_EQ(shown(f.lPinB), !qodDbf) << c.lens;
    EXPECT_EQ(f.lPinB->getData(), !qodDbf) << c.lens;
  }
}

TEST(ShapePage, FrameAndCorrectionKeysRemoveOnlyOnExactNo) {
  // Lower-case "no" and an empty value keep both blocks; the keys are compared exactly.
  for (const std::string value : {"NO", "no", "YES", ""}) {
    PageEnv env("[CONFIGURATION]\r\nFRAME=" + value + "\r\nCORRECTION=" + value + "\r\n");
    Form& f = env.make();
    const bool removed = value == "NO";
    EXPECT_EQ(shown(f.oEFTyp), !removed) << value;
    EXPECT_EQ(f.oEFTyp->isEnabled(), !removed) << value;
    EXPECT_EQ(shown(f.oCorrR), !removed) << value;
    EXPECT_EQ(shown(f.cCorrL), !removed) << value;
    // The simple mode moves everything down 30, the removed block adds 30 more.
    EXPECT_EQ(f.oPDR->currentPos().y, removed ? 210 : 240) << value;
  }
}

TEST(ShapePage, RetraceLabelsCalculationCancelAndKeepsButtonNine) {
  for (const std::string type : {"RETRACE", "ENTRY"}) {
    PageEnv env("", "", kThirteenButtons);
    // The window type is set before make(), because the button's text and state are settled while
    // the page is built.
    env.host.type = type;
    env.make();
    ui::XG_DesignButton* calc = env.button("oB_Form06");
    ui::XG_DesignButton* nine = env.button("oB_Form09");
    ASSERT_TRUE(calc && nine);
    const bool retrace = type == "RETRACE";
    // The normal picture number changes together with the text, so both are compared against the
    // same condition.
    EXPECT_EQ(calc->cText == "Cancel", retrace) << type;
    EXPECT_EQ(calc->nNormal == 29, retrace) << type;
    EXPECT_EQ(shown(nine), retrace) << type;
    EXPECT_EQ(nine->lDisable, !retrace) << type;
  }
}

TEST(ShapePage, BarsOfSixAndThirteenButtons) {
  {
    PageEnv env("", "", kThirteenButtons);
    env.make();
    ASSERT_TRUE(env.button("oB_Form08") && env.button("oB_Form13"));
    EXPECT_TRUE(bool(env.button("oB_Form08")->bBlock));  // choosing an order: no frame page
    EXPECT_TRUE(bool(env.button("oB_Form13")->bBlock));
    // A bar that has the expected buttons must leave no complaint in the log.
    EXPECT_EQ(env.logged("button bar has no"), 0);
  }
  {
    PageEnv env("", "", kThirteenButtons);
    // A frame page offers no order to choose, so button 08 is both hidden and disabled, though the
    // bar contains it.
    env.host.frame = true;
    env.make();
    EXPECT_FALSE(shown(env.button("oB_Form08")));
    EXPECT_TRUE(env.button("oB_Form08")->lDisable);
  }
  {
    PageEnv env("", "", kSixButtons);
    Form& f = env.make();
    EXPECT_EQ(env.button("oB_Form08"), nullptr);
    f.clear(true);  // buttons that are not there are skipped
    EXPECT_TRUE(env.button("oB_Form01")->lDisable);
  }
  {
    // This bar lacks buttons 04 and 05. Construction must still succeed and log one line for each
    // of the two.
    PageEnv env("", "", formBar({1, 2, 6}));
    env.make();
    EXPECT_EQ(env.logged("button bar has no oB_Form04"), 1);
    EXPECT_EQ(env.logged("button bar has no oB_Form05"), 1);
  }
}

TEST(ShapePage, ClearEmptiesTheCentrationAndOnlyTheFullOneTheButtons) {
  PageEnv env;
  Form& f = env.make();
  // The partial clear has to run first: the full one disables the buttons, and the partial run
  // expects them still enabled on the same page.
  for (bool full : {false, true}) {
    // Refilled in each round, since the previous clear has emptied the fields.
    for (ui::XG_DesignSLE* field : {f.oPDR, f.oPDL, f.oHeightR, f.oHeightL, f.oDBL}) field->setData("31.5");
    f.CBStopControl->setData(true);
    f.clear(full);
    for (ui::XG_DesignSLE* field : {f.oPDR, f.oPDL, f.oHeightR, f.oHeightL, f.oDBL})
      EXPECT_EQ(field->getData(), "");
    EXPECT_FALSE(f.CBStopControl->getData());
    EXPECT_EQ(env.button("oB_Form01")->lDisable, full);
    EXPECT_EQ(env.button("oB_Form03")->lDisable, full);
  }
}

TEST(ShapePage, ViewModeLocksTheFieldsAndEntryUnlocksOnlyTheEdgeOnes) {
  PageEnv env;
  Form& f = env.make();
  env.host.type = "VIEW";
  // setFields looks at the window type when it is called, so changing the type on a finished page
  // and calling it again is enough.
  f.setFields();
  for (QWidget* w : std::vector<QWidget*>{f.oPDR, f.oDBL, f.oDecYL, f.oCorrR, f.oGDepth, f.oEFTyp, f.oBevP})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  env.host.type = "ENTRY";
  f.setFields();
  for (QWidget* w :
       std::vector<QWidget*>{f.oCorrR, f.oCorrL, f.oBevM, f.oGWidth, f.oGDepth, f.oEFTyp, f.oBevP})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  // Going back to ENTRY leaves the centration and decentration fields locked. HandleProduct
  // decides about the PD and decentration fields, because that depends on the lens's centring
  // code.
  for (QWidget* w : std::vector<QWidget*>{f.oPDR, f.oHeightL, f.oDecXR, f.oDBL})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

TEST(ShapePage, HandleFrameLocksTheEdgeFieldsAndPolishButInJix) {
  for (const std::string edition : {"JIX", "YEC"}) {
    PageEnv env("[CONFIGURATION]\r\nTYPE=" + edition + "\r\n");
    Form& f = env.make();
    // True locks the edge fields and a call without an argument releases them again. In the JIX
    // edition the polish box is left out of the lock.
    f.HandleFrame(true);
    EXPECT_FALSE(f.oEFTyp->isEnabled());
    EXPECT_FALSE(f.lPinB->isenabled());
    EXPECT_EQ(f.oPolish->isenabled(), edition == "JIX");
    f.HandleFrame();
    EXPECT_TRUE(f.oEFTyp->isEnabled());
    EXPECT_TRUE(f.oPolish->isenabled());
  }
}

TEST(ShapePage, RealSizeFactorNeedsAPositiveWidth) {
  // The factor is 396 divided by the entered width: 396 / 99 = 4 and 396 / 198 = 2. Text, zero and
  // negative widths give 0 rather than a division by zero or a mirrored scale.
  for (const auto& [value, factor] : std::vector<std::pair<std::string, double>>{
           {"", 0}, {"0", 0}, {"-99", 0}, {"abc", 0}, {"99", 4}, {"198.0", 2}}) {
    EXPECT_DOUBLE_EQ(realSizeFactor(value), factor) << value;
  }
  // The same rule reaches the page through its setting: a negative measurement leaves nConvReal at
  // 0.
  PageEnv env("", "[MONITOR]\r\nMEASUREMENT=-120\r\n");
  EXPECT_EQ(env.make().nConvReal, 0);
}

// A thread stand-in for the stop: terminate, joins and served events.
struct FakeThread {
  // The state that the callbacks below report and change; a test presets it to play a thread that
  // ends, hangs or is already idle.
  bool running = true;
  int endsAfterJoins = -1;  // never
  std::vector<std::string> calls;
  // Hands out the callbacks in the order endThread expects: is it running, terminate, join with a
  // time limit, serve events. They capture this object, so it must outlive the call.
  ThreadEnding ending() {
    return {[this] { return running; }, [this] { calls.emplace_back("terminate"); },
            [this](int) {
              calls.emplace_back("join");
              // Counts down to the join that ends the thread: with 2 the first join leaves 1 and
              // the second reaches 0. At -1 the first condition fails, so nothing is counted and
              // the thread keeps running.
              if (endsAfterJoins > 0 && --endsAfterJoins == 0) running = false;
              return !running;
            },
            [this] { calls.emplace_back("serve"); }};
  }
};

TEST(ShapePage, EndingAThreadWaitsBoundedAndServesTheGui) {
  FakeThread ends;
  ends.endsAfterJoins = 2;
  EXPECT_TRUE(endThread(ends.ending(), 500));
  // The first join fails, so events are served once before the next try. The second succeeds and
  // endThread returns without serving again.
  EXPECT_EQ(ends.calls, (std::vector<std::string>{"terminate", "join", "serve", "join"}));

  FakeThread hangs;
  // With a limit of 50 the thread gets five rounds of join and serve and one terminate, after
  // which endThread gives up and returns false instead of blocking the window.
  EXPECT_FALSE(endThread(hangs.ending(), 50));
  EXPECT_EQ(std::count(hangs.calls.begin(), hangs.calls.end(), "terminate"), 1);
  EXPECT_EQ(std::count(hangs.calls.begin(), hangs.calls.end(), "join"), 5);
  EXPECT_EQ(std::count(hangs.calls.begin(), hangs.calls.end(), "serve"), 5);

  FakeThread idle;
  idle.running = false;
  EXPECT_TRUE(endThread(idle.ending(), 50));
  // A thread that is not running needs neither a terminate nor a join and counts as ended.
  EXPECT_TRUE(idle.calls.empty());
}

TEST(ShapePage, CheckConfigReplacesTheThreadOnlyForAnotherTypeWithoutData) {
  struct Case {
    const char* running;
    const char* received;
    bool oldEnds;
    std::vector<std::string> calls;
    bool logsUnstarted;
  };
  // Two things keep the old thread: the configured type NDKVCA already running, or received data
  // that a replacement would lose. If the old thread does not end, the host is still asked to
  // replace and start, and the log says so.
  const Case cases[] = {
      {"NDKVCA", "", true, {}, false},                 // same type: kept
      {"NDKNAT", "", true, {"replace start"}, false},  // other type
      {"NDKNAT", "REQ=FIL\r\n", true, {}, false},      // data waiting: kept
      {"NDKNAT", "", false, {"replace start"}, true},  // old one hangs
  };
  for (const Case& c : cases) {
    PageEnv env("", "[TRACER]\r\nTRACER=NDKVCA\r\nACTTRC=2\r\nDESC=Second\r\n[OUTPUT]\r\nFRAME=NO\r\n");
    env.host.thread = std::make_unique<VQ_TracerThread>(nullptr, c.running);
    env.host.thread->SetTracerString(c.received);
    env.host.oldEnds = c.oldEnds;
    // Taken before CheckConfig so that identity shows whether the thread was replaced; the address
    // is compared and not followed.
    VQ_TracerThread* before = env.host.thread.get();
    Form& f = env.make();
    const std::string caption = f.cTracer->text().toStdString();
    // Enabled by hand, so that the disabled state at the end of the round comes from CheckConfig.
    f.oEFTyp->enable();
    f.CheckConfig();
    EXPECT_EQ(env.host.calls, c.calls) << c.running << c.received;
    EXPECT_EQ(env.host.thread.get() == before, c.calls.empty());
    // The caption is rebuilt when the thread is replaced, from ACTTRC and DESC as "2: Second". A
    // kept thread keeps its caption.
    EXPECT_EQ(f.cTracer->text().toStdString(), c.calls.empty() ? caption : env.text(67) + " 2: Second");
    EXPECT_EQ(env.logged("was not started"), c.logsUnstarted ? 1 : 0);
    // HandleFrame runs in every case: the frame output is off.
    EXPECT_FALSE(f.oEFTyp->isEnabled());
  }
}

TEST(ShapePage, CheckConfigStartsOnlyPolledTracersAndSkipsHandleFrameForKiwno) {
  // The installation type kiwno meets FRAME=NO here. The edge list would be locked if HandleFrame
  // ran, so its staying enabled shows the skip.
  PageEnv env("[CONFIGURATION]\r\nTYPE=kiwno\r\n", "[TRACER]\r\nTRACER=NDKNAT\r\n[OUTPUT]\r\nFRAME=NO\r\n");
  env.host.thread = std::make_unique<VQ_TracerThread>(nullptr, "NDKVCA");
  Form& f = env.make();
  f.oEFTyp->enable();
  f.CheckConfig();
  // NDKNAT is not polled: the thread is exchanged for one of the new type, but no start follows.
  EXPECT_EQ(env.host.calls, (std::vector<std::string>{"replace"}));
  EXPECT_EQ(f.cTracer->text().toStdString(), env.text(67) + ": ");
  EXPECT_TRUE(f.oEFTyp->isEnabled());
}

TEST(ShapePage, SwitchTracerCopiesTheOtherSet) {
  const std::string sets =
      "[TRACER1]\r\nTRACER=NDKVCA\r\nDESC=One\r\nPORT=1\r\nVCA_SENDCRC=NO\r\n"
      "[TRACER2]\r\nTRACER=NDKNAT\r\nDESC=Two\r\nTBLMODE=3\r\nVCA_SENDCRC=no\r\n";
  struct Case {
    const char* acttrc;  // nullptr: missing
    const char* now;
    const char* type;
    const char* crc;
  };
  // A missing number or 1 switches to set 2, and 2, an empty value or "x" switch to set 1.
  // VCA_SENDCRC stays NO when the stored value is exactly NO; the lower-case "no" of set 2 becomes
  // YES.
  const Case cases[] = {
      {nullptr, "2", "NDKNAT", "YES"}, {"1", "2", "NDKNAT", "YES"}, {"2", "1", "NDKVCA", "NO"},
      {"", "1", "NDKVCA", "NO"},       {"x", "1", "NDKVCA", "NO"},
  };
  for (const Case& c : cases) {
    // The active section starts with values that must change or go, such as TRACER=OLD and a
    // CLIENTNO that neither stored set has.
    std::string tracer = "[TRACER]\r\nTRACER=OLD\r\nPORT=9\r\nCLIENTNO=7\r\nOWN=kept\r\n";
    if (c.acttrc) tracer += std::string("ACTTRC=") + c.acttrc + "\r\n";
    PageEnv env("", tracer + sets);
    Form& f = env.make();
    f.SwitchTracer();
    const config::TIniFile& ini = *pub().oUserIni;
    EXPECT_EQ(ini.GetString("TRACER", "ACTTRC"), c.now);
    EXPECT_EQ(ini.GetString("TRACER", "TRACER"), c.type);
    EXPECT_EQ(ini.GetString("TRACER", "VCA_SENDCRC"), c.crc);
    // A key the stored set lacks is emptied; others of [TRACER] stay.
    EXPECT_EQ(ini.GetString("TRACER", "CLIENTNO", "missing"), "");
    EXPECT_EQ(ini.GetString("TRACER", "OWN"), "kept");
    EXPECT_EQ(env.host.record->cTracerTyp, c.type);
  }
}

TEST(ShapePage, SwitchTracerKeepsTheTypeOfReceivedShapeData) {
  PageEnv env("", "[TRACER]\r\nACTTRC=1\r\n[TRACER2]\r\nTRACER=NDKNAT\r\n");
  Form& f = env.make();
  env.host.record->cTracerTyp = "NDKVCA";
  // With hex data in the record the type describes that data, so it must not follow the newly
  // selected device. The settings switch all the same, as the last line checks.
  env.host.record->cTracerHex = "5245513D";
  f.SwitchTracer();
  EXPECT_EQ(env.host.record->cTracerTyp, "NDKVCA");
  EXPECT_EQ(pub().oUserIni->GetString("TRACER", "TRACER"), "NDKNAT");
}

TEST(ShapePage, TheLensPageReachesThePageByName) {
  PageEnv env;
  Form& f = env.make();
  // The property and the C++ member must be the same value, since the lens page goes through the
  // name while this page's code uses the member.
  EXPECT_FALSE(f.property("lLoadFrame").toBool());
  f.lLoadFrame = true;
  EXPECT_TRUE(f.property("lLoadFrame").toBool());
  // invokeMethod returns false for a method that Qt's meta-object does not know, so this fails if
  // a method is renamed or no longer declared invokable.
  EXPECT_TRUE(QMetaObject::invokeMethod(&f, "FillObjects"));
  EXPECT_TRUE(QMetaObject::invokeMethod(&f, "HandleEFTyp"));
  EXPECT_EQ(activeShapePage(), &f);
}

}  // namespace
}  // namespace orv::windows::shape

namespace orv::windows::shape {
namespace {

TEST(ShapePage, TheShippedMakerGivesTheShapePageItsClass) {
  PageEnv env;
  QWidget tab;
  // The new pages get the tab as their parent but are owned by the pointers. These are declared
  // after the tab and so destroyed before it, and a deleted child leaves its parent, so nothing is
  // deleted twice.
  std::unique_ptr<QWidget> form(pageMaker()("FORM", &tab, {0, 0}, {897, 698})->widget());
  std::unique_ptr<QWidget> drill(pageMaker()("DRILL", &tab, {0, 0}, {897, 698})->widget());
  EXPECT_TRUE(dynamic_cast<Form*>(form.get()));
  EXPECT_TRUE(dynamic_cast<Drill*>(drill.get()));
}

TEST(ShapePage, SwitchTracerIsReachableByName) {
  PageEnv env("", "[TRACER]\r\nACTTRC=1\r\n[TRACER2]\r\nTRACER=NDKNAT\r\n");
  // The registered function takes no page as an argument and works on the active one, so a page
  // has to exist before the call.
  env.make();
  platform::FunctionRegistry registry;
  registerShapePageFunctions(registry);
  ASSERT_TRUE(registry.call("SwitchTracer").ok());
  // Both the settings and the record's type must have changed, which shows that the call by name
  // did the page's full switch.
  EXPECT_EQ(pub().oUserIni->GetString("TRACER", "ACTTRC"), "2");
  EXPECT_EQ(env.host.record->cTracerTyp, "NDKNAT");
}

}  // namespace
}  // namespace orv::windows::shape
