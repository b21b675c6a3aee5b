// The box shape generator and the shape modification window driven by
// object names as the shape page runs them: typed values, the buttons, the
// close box, and what reaches the VCA record or the order's shape record.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <string>

#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "formats/vca/VcaFunctions.h"
#include "platform/MessageSink.h"
#include "platform/Pub.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "shape/geometry/ShapeMeasures.h"
#include "shape/geometry/Shapes.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "support/TempDir.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/ModalLoop.h"
#include "ui/Settings.h"
#include "ui/UiFixture.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/drawing/Graphic.h"
#include "uisupport/UiHarness.h"
#include "util/StrToHex.h"
#include "windows/shape/FormGen.h"
#include "windows/shape/FormMod.h"
#include "windows/shape/ShapeFakes.h"
#include "windows/shape/ShapeOrderHost.h"

namespace orv::windows::shape {
namespace {

namespace geo = orv::shape::geometry;
using platform::Array;
using platform::Value;

struct Env {
  explicit Env(const std::string& lens = "") {
    // The shipped settings; the fixture's own SHELL.INI gives way to the shipped one.
    config::writeDefaultSettings(fixture.dir.path());
    test::TempDir shipped;
    config::writeDefaultSettings(shipped.path());
    fixture.writeShell(shipped.read("SHELL.INI"));
    fixture.dir.write("MEROVANT.INI", lens);
    fixture.dir.write("USER.INI", "");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oLang = std::make_shared<config::VQ_Language>();
    formats::vca::registerVcaFunctions(platform::functions());
  }
  test::UiFixture fixture;
};

std::string label(const std::shared_ptr<formats::vca::VCA_Side>& side, const char* name) {
  const platform::EvalResult r = platform::getMember(Value(side), name);
  return r.ok() && r.value.isText() ? r.value.text() : "<unset>";
}

TEST(ShapeGenerator, OkStoresBothSides) {
  Env env;
  auto vca = formats::vca::VCA_Header::create();
  std::string shownA;
  test::whenShown("FORMGEN", [&](QWidget* w) {
    auto* gen = static_cast<FormGen*>(w);
    test::showActive(w);  // the offscreen platform activates late
    EXPECT_EQ(QApplication::focusWidget(), gen->OHBOX);
    EXPECT_EQ(ui::modalLoopDepth(), 1);
    test::type(gen->OHBOX, "45,5");
    test::key(gen->OHBOX, Qt::Key_Tab);
    shownA = gen->OHBOX->getData();
    EXPECT_EQ(QApplication::focusWidget(), gen->OVBOX);
    test::type(gen->OHBOX, "50");
    test::key(gen->OHBOX, Qt::Key_Tab);
    test::type(gen->OVBOX, "30");
    test::key(gen->OVBOX, Qt::Key_Tab);
    test::click(gen->PBOK);
  });
  EXPECT_TRUE(runFormGen(vca));
  EXPECT_EQ(shownA, "45.5");
  for (const auto& side : {vca->oSideR, vca->oSideL}) {
    EXPECT_EQ(label(side, "HBOX"), "50.0");
    EXPECT_EQ(label(side, "VBOX"), "30.0");
    EXPECT_EQ(label(side, "FED"), "");
  }
  EXPECT_EQ(ui::modalLoopDepth(), 0);
  EXPECT_EQ(test::visibleWindow("FORMGEN"), nullptr);
}

TEST(ShapeGenerator, CancelCloseBoxAndRefusedEntriesStoreNothing) {
  Env env;
  struct Case {
    const char* a;
    const char* b;
    const char* ed;
    int leave;  // 1 Cancel, 2 the close box, 3 OK (refused), then Cancel
  };
  const Case cases[] = {
      {"50", "30", "", 1},  {"50", "30", "", 2},   {"", "30", "", 3},    {"abc", "30", "", 3},
      {"0", "30", "", 3},   {"-5", "30", "", 3},   {"50", "100", "", 3}, {"10", "30", "", 3},
      {"50", "30", "0", 3}, {"50", "30", "-2", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + "/" + c.b + "/" + c.ed);
    auto vca = formats::vca::VCA_Header::create();
    test::whenShown("FORMGEN", [&](QWidget* w) {
      auto* gen = static_cast<FormGen*>(w);
      gen->OHBOX->setData(c.a);
      gen->OVBOX->setData(c.b);
      gen->OFED->setData(c.ed);
      if (c.leave == 1) test::click(gen->PBCANCEL);
      if (c.leave == 2) w->close();
      if (c.leave == 3) {
        test::click(gen->PBOK);
        EXPECT_TRUE(w->isVisible());
        QWidget* refused = QApplication::focusWidget();
        EXPECT_TRUE(refused == gen->OHBOX || refused == gen->OVBOX || refused == gen->OFED);
        test::click(gen->PBCANCEL);
      }
    });
    EXPECT_FALSE(runFormGen(vca));
    EXPECT_EQ(label(vca->oSideR, "HBOX"), "<unset>");
    EXPECT_EQ(label(vca->oSideL, "VBOX"), "<unset>");
    EXPECT_EQ(ui::modalLoopDepth(), 0);
  }
}

using FakeHost = fakes::ShapeHost;

// An order whose shape is a 50 x 30 ellipse with one hole on the right.
void giveShape(FakeHost& host, const char* frameType = "3") {
  host.record->cTracerHex = fakes::vcaHex(geo::test::ellipse(720, 25, 15));
  ASSERT_FALSE(host.record->cTracerHex.empty());
  host.record->cTracerTyp = "VCA";
  host.record->cFTyp = frameType;
  host.record->oSideR->aDrillhole = std::make_shared<Array>(Array{Value::newArray(
      {Value(20.0), Value(0.0), Value(21.0), Value(0.0), Value(1.0), Value(0.0), Value(2.0)})});
  host.record->oSideL->aDrillhole = std::make_shared<Array>();
}

geo::Boxing storedBox(const orv::shape::records::Form_Header& f) {
  orv::shape::tracer::VQ_TracerConvert c;
  c.SetTracerString(Value(f.cTracerHex), f.cTracerTyp);
  Array r, l;
  c.Convert("ARR", "0", 720, r, l);
  return geo::boxOf(geo::shapeFrom(Value::newArray(r)).value_or(geo::PolarShape()));
}

ui::XG_DesignButton* bar(int n) {
  return ui::publicControl<ui::XG_DesignButton>(ui::VQ_Controlbar::buttonName("FORMMOD", n));
}

TEST(ShapeModificationWindow, StepsRotatesAndStores) {
  Env env("[FORMMOD]\r\nROTATION=YES\r\n");
  FakeHost host;
  giveShape(host);
  test::whenShown("FormMod", [&](QWidget* w) {
    auto* mod = static_cast<FormMod*>(w);
    test::showActive(w);
    EXPECT_EQ(QApplication::focusWidget(), mod->oX);
    EXPECT_EQ(mod->oX->getData(), "50.00");
    EXPECT_FALSE(mod->oDegree->isHidden());
    for (int i = 0; i < 3; ++i) test::type(mod->oX, "+");
    EXPECT_EQ(mod->oX->getData(), "51.50");
    EXPECT_EQ(mod->state.aScaleTrc, mod->state.aTrcR);  // not scaled before the field is left
    test::key(mod->oX, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), mod->oY);
    EXPECT_EQ(mod->oX1->getData(), "25.75");
    EXPECT_NEAR(geo::boxOf(mod->state.aScaleTrc).width(), 51.5, 0.01);
    test::click(mod->oCWBttn);
    ASSERT_NE(bar(1), nullptr);
    test::click(bar(1));
  });
  runFormMod(&host);
  EXPECT_EQ(ui::modalLoopDepth(), 0);
  EXPECT_EQ(host.record->cTracerTyp, "MODVCA");
  const geo::Boxing box = storedBox(*host.record);
  EXPECT_NEAR(box.width(), 51.5, 0.3);  // turned by one degree
  const Array& right = *host.record->oSideR->aDrillhole;
  ASSERT_EQ(right.size(), 1u);
  // The hole kept its 5 mm from the widened edge, the left got its mirror.
  EXPECT_NEAR((*right[0].array())[0].number(), 20.75, 0.1);
  ASSERT_EQ(host.record->oSideL->aDrillhole->size(), 1u);
  EXPECT_NEAR((*(*host.record->oSideL->aDrillhole)[0].array())[0].number(), -20.75, 0.1);
}

TEST(ShapeModificationWindow, CancelAndCloseBoxLeaveTheOrder) {
  for (int leave : {1, 2}) {
    Env env;
    FakeHost host;
    giveShape(host);
    const std::string before = host.record->cTracerHex;
    test::whenShown("FormMod", [&](QWidget* w) {
      auto* mod = static_cast<FormMod*>(w);
      EXPECT_TRUE(mod->oDegree->isHidden());  // no rotation without the key
      EXPECT_TRUE(mod->PBSwitchScale->isHidden());
      mod->oX->setData("60");
      test::key(mod->oX, Qt::Key_Tab);
      if (leave == 1) test::click(bar(3));
      if (leave == 2) w->close();
    });
    runFormMod(&host);
    EXPECT_EQ(host.record->cTracerHex, before) << leave;
    EXPECT_EQ(host.record->cTracerTyp, "VCA");
    EXPECT_EQ(host.record->oSideR->aDrillhole->front().array()->size(), 7u);
    EXPECT_EQ(ui::modalLoopDepth(), 0);
  }
}

TEST(ShapeModificationWindow, FrameTypeLocksTheSizes) {
  struct Case {
    const char* lens;
    const char* frame;
    bool locked;
  };
  const Case cases[] = {
      {"", "1", true},
      {"", "3", false},
      {"[CONFIGURATION]\r\nTECHNICAL=YES\r\n", "1", false},
  };
  for (const Case& c : cases) {
    Env env(c.lens);
    FakeHost host;
    giveShape(host, c.frame);
    test::whenShown("FormMod", [&](QWidget* w) {
      auto* mod = static_cast<FormMod*>(w);
      EXPECT_EQ(mod->oX->isEnabled(), !c.locked) << c.frame << c.lens;
      EXPECT_EQ(mod->oY2->isEnabled(), !c.locked);
      EXPECT_EQ(!bar(1)->lDisable, !c.locked);
      EXPECT_EQ(!bar(2)->lDisable, !c.locked);
      EXPECT_FALSE(bar(3)->lDisable);
      test::click(bar(3));
    });
    runFormMod(&host);
  }
}

struct Messages : platform::MessageSink {
  void showMessage(std::string_view text, std::string_view, platform::MessageIcon) override { shown += text; }
  platform::MessageAnswer confirm(std::string_view, std::string_view, platform::MessageButtons,
                                  platform::MessageIcon, int) override {
    return platform::MessageAnswer::None;
  }
  std::string shown;
};

TEST(ShapeModificationWindow, TrueSizeNeedsAMeasuredScreen) {
  struct Case {
    const char* measurement;
    bool real;
  };
  const Case cases[] = {{"", false}, {"0", false}, {"-198", false}, {"abc", false}, {"198", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.measurement);
    Env env("[SHAPE]\r\nSCALESHAPEONSCREEN=YES\r\n");
    pub().oUserIni->SetString("MONITOR", "MEASUREMENT", c.measurement);
    FakeHost host;
    giveShape(host);
    auto sink = std::make_shared<Messages>();
    platform::ScopedMessageSink scoped(sink);
    test::whenShown("FormMod", [&](QWidget* w) {
      auto* mod = static_cast<FormMod*>(w);
      EXPECT_FALSE(mod->PBSwitchScale->isHidden());
      const QString before = mod->PBSwitchScale->text();
      test::click(mod->PBSwitchScale);
      test::processEvents();
      EXPECT_EQ(mod->cScaleType, c.real ? "REAL" : "STANDARD");
      EXPECT_EQ(mod->PBSwitchScale->text() == before, !c.real);
      if (c.real) {
        EXPECT_NEAR(mod->oGraphic->nConv, 2.0, 1e-9);
      }
      test::click(bar(3));
    });
    runFormMod(&host);
    EXPECT_EQ(sink->shown, c.real ? "" : ui::langText(10311));
    EXPECT_EQ(pub().oUserIni->GetString("SHAPE", "SCALETYPEFORM", "-"), c.real ? "REAL" : "-");
  }
}

// Pictures for the docs: ORV_SHAPE_GENERATOR_PNG=OUT.png and
// ORV_SHAPE_MODIFICATION_PNG=OUT.png under xvfb-run with QT_QPA_PLATFORM=xcb.
TEST(ShapeTools, Pictures) {
  Env env("[LANGUAGE]\r\nLANG_GUI=en\r\n[FORMMOD]\r\nROTATION=YES\r\n[SHAPE]\r\nSCALESHAPEONSCREEN=YES\r\n");
  const auto save = [](QWidget* w, const char* variable) {
    test::showActive(w);
    if (const char* out = std::getenv(variable)) {
      EXPECT_TRUE(w->grab().save(QString::fromLocal8Bit(out)));
    }
  };
  auto vca = formats::vca::VCA_Header::create();
  test::whenShown("FORMGEN", [&](QWidget* w) {
    auto* gen = static_cast<FormGen*>(w);
    gen->OHBOX->setData("50.0");
    gen->OVBOX->setData("30.0");
    save(w, "ORV_SHAPE_GENERATOR_PNG");
    test::click(gen->PBCANCEL);
  });
  runFormGen(vca);
  FakeHost host;
  giveShape(host);
  test::whenShown("FormMod", [&](QWidget* w) {
    auto* mod = static_cast<FormMod*>(w);
    test::type(mod->oX1, "27");
    test::key(mod->oX1, Qt::Key_Tab);
    save(w, "ORV_SHAPE_MODIFICATION_PNG");
    test::click(bar(3));
  });
  runFormMod(&host);
}

}  // namespace
}  // namespace orv::windows::shape
