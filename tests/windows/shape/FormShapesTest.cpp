// The generated box shape on the shape page, with a box-shape window that
// stands in for the shape tools' one, against a fake order window.
#include <gtest/gtest.h>

#include <QTimer>
#include <memory>
#include <string>

#include "config/LanguageText.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/GeometryFunctions.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/RecordingMessageSink.h"
#include "ui/Controls.h"
#include "ui/ModalLoop.h"
#include "windows/shape/BoxShapeWindow.h"
#include "windows/shape/Form.h"
#include "windows/shape/FormFixture.h"

namespace orv::windows::shape {
namespace {

using formats::vca::VCA_Header;
using orv::shape::records::Form_Header;
using platform::Value;

const std::string kBar = formBar({1, 2, 3, 4, 5, 6, 11, 13});

// How the stand-in window ends.
enum class Ending { Ok, Cancel, CloseBox, Destroyed };

struct GenerateEnv : PageEnv {
  GenerateEnv() : PageEnv("", "", kBar) {
    orv::shape::geometry::registerShapeGeometryFunctions(platform::functions());
    platform::registerClass<VCA_Header>();
    platform::registerClass<formats::vca::VCA_Side>();
    host.record = Form_Header::create();
    host.order = orv::order::Order_Header::create();
    host.order->cControl = "ABCDEFGHIJ";
    saved = boxShapeWindowMaker();
  }
  ~GenerateEnv() { boxShapeWindowMaker() = saved; }

  // The window writes the sizes on OK and ends as asked, after the loop runs.
  void window(Ending ending, const char* width = "50", const char* height = "30") {
    boxShapeWindowMaker() = [this, ending, width, height](VCA_Header& record, QWidget*) {
      auto* w = new QWidget;
      ui::setModal(w, true);
      w->show();
      ++opened;
      if (ending == Ending::Ok)
        for (const char* side : {"oSideR", "oSideL"}) {
          const Value s = platform::getMember(Value(record.shared_from_this()), side).value;
          platform::setMember(s, "HBOX", Value(width));
          platform::setMember(s, "VBOX", Value(height));
        }
      QTimer::singleShot(0, w, [w, ending] {
        if (ending == Ending::Destroyed)
          delete w;
        else
          w->close();
      });
      return w;
    };
  }

  BoxShapeWindowMaker saved;
  int opened = 0;
};

TEST(ShapePageGenerate, OkGivesBothSidesAGeneratedShape) {
  GenerateEnv env;
  QWidget lensPage;
  env.host.lensPage = &lensPage;
  Form& f = env.make();
  for (const auto& side : {env.host.record->oSideR, env.host.record->oSideL})
    side->aDrillhole = platform::Value::newArray({platform::Value::newArray({platform::Value(1.0)})}).array();
  env.window(Ending::Ok);
  f.GenerateShape();
  ASSERT_EQ(env.opened, 1);
  const Form_Header& r = *env.host.record;
  EXPECT_TRUE(r.lForm);
  EXPECT_EQ(r.cTracerTyp, "GENVCA");
  EXPECT_FALSE(r.cTracerHex.empty());
  EXPECT_EQ(env.host.order->cControl, "ABCDEF1HIJ");
  for (const auto& side : {r.oSideR, r.oSideL}) {
    ASSERT_TRUE(side->aTrc);
    EXPECT_EQ(side->aTrc->size(), 360u);
    EXPECT_NEAR((*side->aBox)[0].number(), 50, 0.1);
    EXPECT_NEAR((*side->aBox)[1].number(), 30, 0.1);
    EXPECT_TRUE(side->aDrillhole->empty());
  }
  EXPECT_EQ(f.oBoxR->getData(), "50.0 / 30.0");
  EXPECT_FALSE(PageEnv::button("oB_Form04")->lDisable);
  EXPECT_TRUE(PageEnv::button("oB_Form11")->lDisable);
  ASSERT_FALSE(env.host.calls.empty());
  EXPECT_EQ(env.host.calls.back(), "CentEndis false");
}

TEST(ShapePageGenerate, NoShapeWhenCancelledClosedOrRefused) {
  struct Case {
    const char* name;
    Ending ending;
    const char* width;
  };
  const Case cases[] = {{"cancel", Ending::Cancel, "50"},
                        {"close box", Ending::CloseBox, "50"},
                        {"window destroyed", Ending::Destroyed, "50"},
                        {"width 10", Ending::Ok, "10"},
                        {"width 100", Ending::Ok, "100"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GenerateEnv env;
    Form& f = env.make();
    env.host.record->cTracerHex = "414243";
    env.host.record->cTracerTyp = "VCARS2";
    env.window(c.ending, c.width);
    f.GenerateShape();
    // The loop ended: the call returned with nothing changed.
    EXPECT_EQ(ui::modalLoopDepth(), 0);
    EXPECT_FALSE(env.host.record->lForm);
    EXPECT_EQ(env.host.record->cTracerHex, "414243");
    EXPECT_EQ(env.host.record->cTracerTyp, "VCARS2");
    EXPECT_EQ(env.host.order->cControl, "ABCDEFGHIJ");
  }
}

TEST(ShapePageGenerate, AReadOnlyOrderKeepsTheDeleteButtonDisabled) {
  GenerateEnv env;
  Form& f = env.make();
  env.host.type = "VIEW";
  PageEnv::button("oB_Form04")->disable();
  env.window(Ending::Ok);
  f.GenerateShape();
  EXPECT_TRUE(env.host.record->lForm);
  EXPECT_TRUE(PageEnv::button("oB_Form04")->lDisable);
}

}  // namespace
}  // namespace orv::windows::shape
