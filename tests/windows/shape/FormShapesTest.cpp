// The generated box shape on the shape page, with a box-shape window that
// stands in for the shape tools' one, against a fake order window.
#include <gtest/gtest.h>

#include <QTimer>
#include <memory>
#include <string>

#include "config/CipherKey.h"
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
#include "ui/Text.h"
#include "uisupport/UiHarness.h"
#include "windows/shape/Form.h"
#include "windows/shape/FormFixture.h"
#include "windows/shape/FormGen.h"
#include "windows/shape/ShapeToolWindows.h"

namespace orv::windows::shape {
namespace {

using formats::vca::VCA_Header;
using orv::shape::records::Form_Header;
using platform::Value;

// The tests below look up oB_Form04 and oB_Form11 by name, so 4 and 11 have to stay in this list.
const std::string kBar = formBar({1, 2, 3, 4, 5, 6, 11, 13});

// How the stand-in window ends.
enum class Ending { Ok, Cancel, CloseBox, Destroyed };

// Extends the page fixture with what box generation needs: registered functions and classes, an
// empty shape record and an order. boxShapeWindowMaker() hands out a shared setting that outlives
// the fixture, so the old maker is kept here and put back by the destructor.
struct GenerateEnv : PageEnv {
  GenerateEnv() : PageEnv("", "", kBar) {
    orv::shape::geometry::registerShapeGeometryFunctions(platform::functions());
    platform::registerClass<VCA_Header>();
    platform::registerClass<formats::vca::VCA_Side>();
    host.record = Form_Header::create();
    host.order = orv::order::Order_Header::create();
    // Ten different letters make a change at one position visible, and show that its neighbours
    // stayed as they were.
    host.order->cControl = "ABCDEFGHIJ";
    saved = boxShapeWindowMaker();
  }
  // The maker installed by window() captures this fixture, so leaving it in place would give later
  // callers a dangling pointer.
  ~GenerateEnv() { boxShapeWindowMaker() = saved; }

  // The window writes the sizes on OK and ends as asked, after the loop runs.
  void window(Ending ending, const char* width = "50", const char* height = "30") {
    // Call this before GenerateShape(). The two texts are captured as bare pointers, so pass
    // string literals or strings that live until the window has opened.
    boxShapeWindowMaker() = [this, ending, width, height](VCA_Header& record, QWidget*) {
      auto* w = new QWidget;
      ui::setModal(w, true);
      w->show();
      ++opened;
      // Only Ok writes sizes. Cancel and CloseBox both just close the window and leave the
      // record's sides alone.
      if (ending == Ending::Ok)
        for (const char* side : {"oSideR", "oSideL"}) {
          // The sides are reached by member name, and shared_from_this() requires the record to be
          // owned by a shared_ptr already.
          const Value s = platform::getMember(Value(record.shared_from_this()), side).value;
          platform::setMember(s, "HBOX", Value(width));
          platform::setMember(s, "VBOX", Value(height));
        }
      // A zero timer fires only once events are processed, so the maker can return the window and
      // the caller can start waiting before it ends. With w as context, the callback is dropped if
      // the window is gone first.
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

// Follows one successful run from the sizes 50 and 30 to the record, the order's control text, the
// fields, the buttons and the calls made to the host.
TEST(ShapePageGenerate, OkGivesBothSidesAGeneratedShape) {
  GenerateEnv env;
  QWidget lensPage;
  env.host.lensPage = &lensPage;
  Form& f = env.make();
  // Each side starts with one hole entry, so the later check for an empty list proves that
  // generating discards old holes rather than that none existed.
  for (const auto& side : {env.host.record->oSideR, env.host.record->oSideL})
    side->aDrillhole = platform::Value::newArray({platform::Value::newArray({platform::Value(1.0)})}).array();
  env.window(Ending::Ok);
  f.GenerateShape();
  ASSERT_EQ(env.opened, 1);
  const Form_Header& r = *env.host.record;
  EXPECT_TRUE(r.lForm);
  EXPECT_EQ(r.cTracerTyp, "GENVCA");
  EXPECT_FALSE(r.cTracerHex.empty());
  // Only the seventh character changes, from G to 1.
  EXPECT_EQ(env.host.order->cControl, "ABCDEF1HIJ");
  for (const auto& side : {r.oSideR, r.oSideL}) {
    ASSERT_TRUE(side->aTrc);
    // Each side holds 360 trace entries. The box is compared within 0.1 because the result need
    // not match the typed size exactly.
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

// Without another window the page opens the shape tools' box-shape window.
TEST(ShapePageGenerate, TheShapeToolsWindowByDefault) {
  GenerateEnv env;
  // A null maker selects the built-in window. The fixture's destructor still restores the maker it
  // saved earlier.
  boxShapeWindowMaker() = nullptr;
  QWidget lensPage;
  env.host.lensPage = &lensPage;
  Form& f = env.make();
  // The handler has to be in place before GenerateShape(), because that call does not return until
  // the window has ended. The cast relies on the window named FORMGEN being a FormGen.
  test::whenShown("FORMGEN", [](QWidget* w) {
    auto* gen = static_cast<FormGen*>(w);
    gen->OHBOX->setData("50");
    gen->OVBOX->setData("30");
    test::click(gen->PBOK);
  });
  f.GenerateShape();
  const Form_Header& r = *env.host.record;
  EXPECT_EQ(r.cTracerTyp, "GENVCA");
  ASSERT_TRUE(r.oSideR->aBox);
  EXPECT_NEAR((*r.oSideR->aBox)[0].number(), 50, 0.1);
  EXPECT_EQ(ui::modalLoopDepth(), 0);
}

// Covers two kinds of failure: the window ends without OK, or OK delivers a width that is not
// accepted. Widths 10 and 100 are refused with the height left at 30, while the first test shows
// 50 by 30 passing.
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
    // Existing data is planted first, so a run that cleared or replaced the old shape before
    // giving up would be noticed.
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

// A successful run enables oB_Form04 in the first test. Here it is disabled beforehand and the
// order type is VIEW, so the shape is stored but the button must stay as it was.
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

// The values are the keys that the edging fields select by: MATERIAL supplies those expected in
// oEFTyp, BEVEL those expected in oBevP.
const std::string kFrameTypes =
    "[MATERIAL]\r\nCONTROL01=1;1\r\nCONTROL02=2;3\r\nCONTROL03=4;1\r\nCONTROL04=3;33\r\nCONTROL05=3;2\r\n"
    "CONTROL06=3;3\r\n[BEVEL]\r\nCONTROL01=7;0\r\nCONTROL02=4;1\r\nCONTROL03=5;2\r\n";

// Each row gives label text and the field contents expected after loading. FTYP=2 with ETYP=3
// selects 2;3. GWIDTH=0.6; with holes on the left side gives 3;33, whereas GWIDTH=0.6;0.6 without
// holes gives 3;3. BEVM=;1.2 has only a second value, which is shown as " 1.20". BEVP=8;8 matches
// no BEVEL entry and ends at 7;0.
TEST(ShapePageFrameProperties, TheRecordsLabelsReachTheEdgingFields) {
  struct Case {
    const char* vca;
    bool leftHoles;
    const char* key;
    const char* bevel;
    const char* bevelValue;
    const char* frontPin;
    const char* backPin;
    bool pinBevel;
    bool polish;
  };
  const Case cases[] = {
      {"FTYP=2\r\nETYP=3\r\n", false, "2;3", "7;0", "", "9", "9", false, true},
      {"FTYP=4\r\n", false, "4;1", "7;0", "", "9", "9", false, true},
      {"FTYP=3\r\n", false, "1;1", "7;0", "", "9", "9", false, true},
      {"GWIDTH=0.6;\r\n", true, "3;33", "7;0", "", "9", "9", false, true},
      {"POLISH=0\r\n", true, "3;2", "7;0", "", "9", "9", false, false},
      {"GWIDTH=0.6;0.6\r\n", false, "3;3", "7;0", "", "9", "9", false, true},
      {"BEVP=4;4\r\nBEVM=;1.2\r\n", false, "1;1", "4;1", " 1.20", "9", "9", false, true},
      {"BEVP=8;8\r\nFPINB=0;0\r\nPINB=0.3;\r\n", false, "1;1", "7;0", "", "9", " 0.30", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vca);
    PageEnv env("[CONFIGURATION]\r\nFORM=COMPLEX\r\n", "", kBar, kFrameTypes);
    platform::registerClass<VCA_Header>();
    platform::registerClass<formats::vca::VCA_Side>();
    env.host.record = Form_Header::create();
    // The record keeps the label text as hex, so the readable rows are encoded before the page
    // loads them.
    env.host.record->cTracerHex = config::bytesToHex(c.vca);
    if (c.leftHoles)
      env.host.record->oSideL->aDrillhole = Value::newArray({Value::newArray({Value(1.0)})}).array();
    Form& f = env.make();
    // The fields start with recognisable values, which tells a kept field from a written one: the
    // 9 survives in oPinB unless PINB supplies a value, and lPinB must drop to false in all rows
    // but the last.
    f.oEFTyp->setKey(Value("1;1"));
    f.oFPinB->setData("9");
    f.oPinB->setData("9");
    f.lPinB->setData(true);
    f.oPolish->setData(true);
    f.LoadFrameProperties();
    EXPECT_EQ(f.oEFTyp->getKey().text(), c.key);
    EXPECT_EQ(f.oBevP->getKey().text(), c.bevel);
    EXPECT_EQ(f.oBevM->getData(), c.bevelValue);
    EXPECT_EQ(f.oFPinB->getData(), c.frontPin);
    EXPECT_EQ(f.oPinB->getData(), c.backPin);
    EXPECT_EQ(f.lPinB->getData(), c.pinBevel);
    EXPECT_EQ(f.oPolish->getData(), c.polish);
    if (std::string(c.vca).find("POLISH") != std::string::npos) {
      EXPECT_EQ(env.host.record->lPolish, c.polish);
    }
    // The 9 typed into the field must not leak into the record. Only the row with PINB=0.3; stores
    // 0.3, and the others leave 0.
    EXPECT_DOUBLE_EQ(env.host.record->oSideR->nPinB, std::string(c.backPin) == " 0.30" ? 0.3 : 0);
  }
}

// Runs once with an editable order and once with VIEW. The type is switched only after generating,
// so both runs start from the same shape.
TEST(ShapePageModify, TheModifiedShapeIsConvertedAndDrawnAgain) {
  for (const char* type : {"ENTRY", "VIEW"}) {
    SCOPED_TRACE(type);
    GenerateEnv env;
    Form& f = env.make();
    env.window(Ending::Ok);
    f.GenerateShape();
    ASSERT_TRUE(env.host.record->lForm);
    env.host.type = type;
    PageEnv::button("oB_Form04")->disable();
    int opened = 0;
    // The lambda holds a reference to the local counter, so the maker is reset to null right after
    // ModifyShape(), before that counter goes out of scope.
    shapeModificationWindowMaker() = [&opened](ShapeOrderHost& order, QWidget*) {
      ++opened;
      // The save: the record gets the modified data (here the same shape).
      order.shapeRecord()->cTracerTyp = "MODVCA";
      // Dropping the traces means the 360 entries checked afterwards can only come from a new
      // conversion of the stored data.
      for (const auto& side : {order.shapeRecord()->oSideR, order.shapeRecord()->oSideL}) side->aTrc.reset();
      auto* w = new QWidget;
      ui::setModal(w, true);
      w->show();
      QTimer::singleShot(0, w, [w] { w->close(); });
      return w;
    };
    f.ModifyShape();
    shapeModificationWindowMaker() = nullptr;
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(env.host.record->oSideR->aTrc);
    EXPECT_EQ(env.host.record->oSideR->aTrc->size(), 360u);
    EXPECT_EQ(ui::caption(f.cTracer), config::text(67) + ": MODVCA");
    // The button was disabled by hand, so ENTRY shows it being enabled again and VIEW shows it
    // being left alone.
    EXPECT_EQ(PageEnv::button("oB_Form04")->lDisable, std::string(type) == "VIEW");
  }
}

// Without another window the page opens the shape tools' modification window.
TEST(ShapePageModify, TheShapeToolsWindowByDefault) {
  GenerateEnv env;
  Form& f = env.make();
  env.window(Ending::Ok);
  f.GenerateShape();
  ASSERT_TRUE(env.host.record->lForm);
  shapeModificationWindowMaker() = nullptr;
  bool shown = false;
  // Closing the window from here is what lets ModifyShape() return, and the flag proves that it
  // really opened.
  test::whenShown("FormMod", [&shown](QWidget* w) {
    shown = true;
    w->close();
  });
  f.ModifyShape();
  EXPECT_TRUE(shown);
  EXPECT_EQ(ui::modalLoopDepth(), 0);
  EXPECT_EQ(env.host.record->cTracerTyp, "GENVCA");  // closed without storing
}

// The type TBLNAT alone has to stop the call before a window is requested. The maker therefore
// only counts, and its null result is not expected to be used.
TEST(ShapePageModify, ATableauShapeOpensNoModificationWindow) {
  GenerateEnv env;
  Form& f = env.make();
  env.host.record->cTracerTyp = "TBLNAT";
  int opened = 0;
  shapeModificationWindowMaker() = [&opened](ShapeOrderHost&, QWidget*) {
    ++opened;
    return nullptr;
  };
  f.ModifyShape();
  shapeModificationWindowMaker() = nullptr;
  EXPECT_EQ(opened, 0);
}

}  // namespace
}  // namespace orv::windows::shape
