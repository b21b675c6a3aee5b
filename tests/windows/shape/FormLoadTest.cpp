// The order's shape record loaded onto the shape page against a fake order
// window, and the modification button's rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/LensProduct.h"
#include "config/Memofield.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/shape/BoxShape.h"
#include "windows/shape/Form.h"
#include "windows/shape/FormFixture.h"

namespace orv::windows::shape {
namespace {

using orv::shape::records::Form_Header;
using platform::Value;

// The eight numbers are the buttons AReadOnlyOrderEnablesNoButton looks up by name.
// PageEnv::button gives a null pointer for a button the bar lacks, so dropping a number here would
// make that test dereference null.
const std::string kBar = formBar({1, 2, 3, 4, 5, 6, 8, 13});
// Material 3;3 is listed twice, once with its own groove of 0.6 by 0.5 and once bare, and bevel 4
// once with a fixed 33 and once as 4;1. EdgeAndBevelKeysFallBack needs both forms to tell an exact
// match from the fallback.
const std::string kLists =
    "[MATERIAL]\r\nCONTROL01=1;1\r\nCONTROL02=2;1\r\nCONTROL03=3;3;0.6;0.5\r\nCONTROL04=3;3\r\n"
    "CONTROL05=3;2\r\n[BEVEL]\r\nCONTROL01=7;0\r\nCONTROL02=4;1\r\nCONTROL03=4;0;33\r\nCONTROL04=5;2\r\n";

// Puts a fresh record and order into the fake host before a test calls make(), because the page's
// construction already writes into the record.
struct LoadEnv : PageEnv {
  explicit LoadEnv(const std::string& lens = "", const std::string& user = "")
      : PageEnv(lens, user, kBar, kLists) {
    host.record = Form_Header::create();
    host.order = orv::order::Order_Header::create();
    // The tests write straight through both side pointers, so a side the order came without is
    // filled in here; an existing one is left as it is.
    for (auto* side : {&host.order->oSideR, &host.order->oSideL})
      if (!*side) *side = std::make_shared<orv::order::Order_Side>();
  }
  // Gives the record raw tracer data but no trace and no box. Those have to come out of LoadData's
  // conversion, which is what the tests then check.
  void shape(const std::string& type = "GENVCA") {
    host.record->lForm = true;
    host.record->cTracerHex = boxShapeHex();
    host.record->cTracerTyp = type;
  }
};

TEST(ShapePageLoad, TheThreadIsLeftAloneOrReplacedByTheShapesType) {
  struct Case {
    const char* running;
    const char* shapeType;
    std::vector<std::string> calls;
  };
  // The call list is what the host records: "replace" when the running thread is exchanged and
  // "start" when the new one is set going.
  const Case cases[] = {
      {"GENVCA", "GENVCA", {}},                 // same type
      {"NDKVCA", "TBLNAT", {"replace"}},        // polled one stopped, not started again
      {"NDKNAT", "MODVCA", {"replace start"}},  // polled type started
      {"NDKNAT", "TBLNAT", {}},                 // neither polled: only the type
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.running) + " " + c.shapeType);
    LoadEnv env;
    env.shape(c.shapeType);
    env.host.thread = std::make_unique<VQ_TracerThread>(nullptr, c.running);
    // Kept for comparing addresses and not for access, since the thread behind it may be gone once
    // LoadData has replaced it.
    VQ_TracerThread* before = env.host.thread.get();
    Form& f = env.make();
    f.LoadData();
    EXPECT_EQ(env.host.calls, c.calls);
    // An empty call list must mean the same thread object, and a recorded replacement a different
    // one.
    EXPECT_EQ(env.host.thread.get() == before, c.calls.empty());
    EXPECT_EQ(env.host.thread->GetTracerTyp(), c.shapeType);
    // Kept or replaced, the thread ends up with the record's type and hex data.
    EXPECT_EQ(env.host.thread->GetTracerString(), env.host.record->cTracerHex);
  }
}

TEST(ShapePageLoad, TheConvertedShapeFillsTheBoxAndTheBridgeOnlyWhenEmpty) {
  // Zero stands for a bridge that was not stored, so the 18 found in the shape is taken over. With
  // 20 stored, both the record and the field stay at 20.
  for (const double stored : {0.0, 20.0}) {
    SCOPED_TRACE(stored);
    LoadEnv env;
    env.shape();
    env.host.record->nDbl = stored;
    Form& f = env.make();
    f.LoadData();
    const auto& r = *env.host.record->oSideR;
    ASSERT_TRUE(r.aTrc);
    EXPECT_EQ(r.aTrc->size(), 360u);
    // The box is measured on the converted trace, so it is compared with a tolerance, while the
    // field text is rounded to one decimal and compared exactly.
    EXPECT_NEAR((*r.aBox)[0].number(), 50, 0.1);
    EXPECT_NEAR((*r.aBox)[1].number(), 30, 0.1);
    EXPECT_EQ(f.oBoxR->getData(), "50.0 / 30.0");
    EXPECT_NEAR(env.host.record->nDbl, stored > 0 ? stored : 18, 0.05);
    EXPECT_EQ(f.oDBL->getData(), stored > 0 ? " 20.0" : " 18.0");
    EXPECT_EQ(ui::caption(f.cTracer), env.text(67) + ": GENVCA");
    EXPECT_FALSE(PageEnv::button("oB_Form04")->lDisable);
  }
}

TEST(ShapePageLoad, UnreadableTracerDataKeepsTheStoredBoxing) {
  LoadEnv env;
  env.host.record->lForm = true;
  env.host.record->cTracerHex = "00";
  env.host.record->oSideR->aBox = Value::newArray({Value(48.0), Value(28.0)}).array();
  // The seventh number of a hole is its thickness. The 2.5 here differs from the 9 typed below, so
  // the test would notice if the hole were read although the conversion had failed.
  env.host.record->oSideR->aDrillhole =
      Value::newArray(
          {Value::newArray({Value(1), Value(2), Value(3), Value(4), Value(5), Value(6), Value(2.5)})})
          .array();
  Form& f = env.make();
  f.oMinThk->setData("9");
  f.LoadData();
  EXPECT_EQ(f.oBoxR->getData(), "48.0 / 28.0");
  EXPECT_EQ(f.oMinThk->getData(), "9");
  // The left side has no stored box, and the failed conversion must not invent one.
  EXPECT_EQ(f.oBoxL->getData(), "");
}

// Both sides carry a hole, with 2.5 on the right and 3.0 on the left. The right one has to reach
// the field as well as the record's nDrMinThk.
TEST(ShapePageLoad, TheRightSidesDrillThicknessWins) {
  LoadEnv env;
  env.shape();
  const auto hole = [](double thickness) {
    return Value::newArray({Value::newArray({Value(1), Value(2), Value(3), Value(4), Value(5), Value(6),
                                             Value(thickness)})})
        .array();
  };
  env.host.record->oSideR->aDrillhole = hole(2.5);
  env.host.record->oSideL->aDrillhole = hole(3.0);
  Form& f = env.make();
  f.LoadData();
  EXPECT_EQ(f.oMinThk->getData(), " 2.5");
  EXPECT_DOUBLE_EQ(env.host.record->nDrMinThk, 2.5);
}

TEST(ShapePageLoad, EdgeAndBevelKeysFallBack) {
  struct Case {
    double width, depth;
    const char* bevel;
    double bevelValue;
    const char* edgeKey;
    const char* bevelKey;
    const char* freeBevel;
  };
  // In the first row 0.6 by 0.5 finds the material with its own groove, and 33.4 still selects the
  // fixed 33. In the second, 0.7 has no such material and 12 no fixed bevel, so the plain 3;3 and
  // the free 4;1 are chosen and 12.00 goes into the field. In the third, the unknown bevel 9 ends
  // at 7;0.
  const Case cases[] = {
      {0.6, 0.5, "4", 33.4, "3;3;0.6;0.5", "4;0;33", ""},
      {0.7, 0.5, "4", 12, "3;3", "4;1", "12.00"},
      {0, 0, "9", 0, "3;3", "7;0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edgeKey);
    LoadEnv env("[CONFIGURATION]\r\nFORM=COMPLEX\r\n");
    env.shape();
    // The page's making stores its list defaults into the record.
    Form& f = env.make();
    // The side is taken by reference after make(), so the values set below replace the defaults
    // written during construction.
    auto& r = *env.host.record->oSideR;
    env.host.record->cFTyp = "3";
    env.host.record->cETyp = "3";
    r.nGWidth = c.width;
    r.nGDepth = c.depth;
    r.cBevP = c.bevel;
    r.nBevM = c.bevelValue;
    f.LoadData();
    EXPECT_EQ(f.oEFTyp->getKey().text(), c.edgeKey);
    EXPECT_EQ(f.oBevP->getKey().text(), c.bevelKey);
    EXPECT_EQ(platform::allTrim(f.oBevM->getData()), c.freeBevel);
  }
}

TEST(ShapePageLoad, WithoutShapeTheFrameMaterialPicksTheEdgeType) {
  // No shape is given here, so the material in the order's memo decides: 1 gives 2;1, 3 gives 3;3
  // and 4 gives 3;2, while 2 and 5 end at 1;1.
  const std::pair<const char*, const char*> cases[] = {
      {"1", "2;1"}, {"2", "1;1"}, {"3", "3;3"}, {"4", "3;2"}, {"5", "1;1"}};
  for (const auto& [material, key] : cases) {
    SCOPED_TRACE(material);
    LoadEnv env;
    env.host.order->oMemoSpecial->setString("FRAMEMAT", material);
    Form& f = env.make();
    f.oEFTyp->setKey(Value("1;1"));
    // A bevel other than the expected 7;0 is chosen first, so that LoadData's reset shows.
    f.oBevP->setKey(Value("5;2"));
    f.LoadData();
    EXPECT_EQ(f.oEFTyp->getKey().text(), key);
    EXPECT_EQ(f.oBevP->getKey().text(), "7;0");
  }
}

TEST(ShapePageLoad, TheOrdersCentrationOverridesTheShapesButNotOnTheLensPage) {
  LoadEnv env;
  env.shape();
  auto& r = *env.host.record->oSideR;
  r.nPD = 31;
  r.nHeight = 20;
  env.host.record->oSideL->nPD = 32;
  env.host.order->oSideR->nPD = 33.5;
  // A zero in the order counts as no value: the height stays at the shape's 20, whereas the PD of
  // 33.5 replaces the shape's 31.
  env.host.order->oSideR->nDH = 0;
  env.host.order->cControl = "00000001";
  QWidget lensPage;
  // LoadData finds the lens page's fields by object name, so plain controls with the right names
  // are enough to stand in for that page.
  ui::XG_DesignSLE pdR(&lensPage, {0, 0}, {80, 22}), heightR(&lensPage, {0, 30}, {80, 22}),
      pdL(&lensPage, {0, 60}, {80, 22});
  pdR.setObjectName("PDR");
  heightR.setObjectName("HeightR");
  pdL.setObjectName("PDL");
  env.host.lensPage = &lensPage;
  Form& f = env.make();
  f.LoadData({}, true);
  EXPECT_EQ(f.oPDR->getData(), " 33.5");
  EXPECT_EQ(f.oHeightR->getData(), " 20.0");
  EXPECT_EQ(f.oPDL->getData(), " 32.0");
  // The lens page receives the shape's own 31, not the order's 33.5 that the shape page shows and
  // the record takes over.
  EXPECT_EQ(pdR.getData(), " 31.0");
  EXPECT_EQ(heightR.getData(), " 20.0");
  EXPECT_EQ(pdL.getData(), " 32.0");
  EXPECT_DOUBLE_EQ(r.nPD, 33.5);
  EXPECT_TRUE(f.CBStopControl->getData());

  // From another order's shape: no centration value is touched.
  f.oPDR->setData("");
  // The record still holds 33.5 at this point, so a field that stays empty proves that the
  // centration was not written again.
  f.LoadData(Value(false), false);
  EXPECT_EQ(f.oPDR->getData(), "");
}

TEST(ShapePageLoad, ModificationButtonRules) {
  struct Case {
    const char* lens;
    bool loadFrame;
    const char* type;
    const char* frame;
    bool hex;
    const char* window;
    bool enabled;
  };
  // Rows three to five show what a GENVCA shape needs: TECHNICAL=YES or frame type 3 opens the
  // button, and frame type 1 without TECHNICAL does not. The last two rows take the enabled TBLNAT
  // case and remove the hex data or make the window read-only.
  const Case cases[] = {
      {"[CONFIGURATION]\r\nFORMMODIFICATION=YES\r\nTYPE=JQX\r\n", true, "TBLNAT", "1", true, "ENTRY", false},
      {"", false, "TBLNAT", "1", true, "ENTRY", true},
      {"[CONFIGURATION]\r\nFORMMODIFICATION=YES\r\nTECHNICAL=YES\r\n", false, "GENVCA", "1", true, "ENTRY",
       true},
      {"[CONFIGURATION]\r\nFORMMODIFICATION=YES\r\n", false, "GENVCA", "3", true, "ENTRY", true},
      {"[CONFIGURATION]\r\nFORMMODIFICATION=YES\r\n", false, "GENVCA", "1", true, "ENTRY", false},
      {"", false, "TBLNAT", "1", false, "ENTRY", false},
      {"", false, "TBLNAT", "1", true, "VIEW", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lens) + c.type + c.frame + c.window);
    LoadEnv env(c.lens);
    env.host.type = c.window;
    Form& f = env.make();
    env.host.record->cTracerTyp = c.type;
    // Set after make(), since the page's construction stores its own frame type in the record.
    env.host.record->cFTyp = c.frame;
    if (c.hex) env.host.record->cTracerHex = "414243";
    f.lLoadFrame = c.loadFrame;
    // Starts enabled, so a disabled button in the result is the work of HandleModButton and not
    // left over from construction.
    PageEnv::button("oB_Form05")->enable();
    f.HandleModButton();
    EXPECT_EQ(PageEnv::button("oB_Form05")->lDisable, !c.enabled);
  }
}

TEST(ShapePageLoad, AReadOnlyOrderEnablesNoButton) {
  for (const char* type : {"ENTRY", "VIEW"}) {
    SCOPED_TRACE(type);
    LoadEnv env("[CONFIGURATION]\r\nFORMMODIFICATION=YES\r\nTECHNICAL=YES\r\n");
    env.host.type = type;
    Form& f = env.make();
    // The full clear switches buttons off first, so those found enabled after an ENTRY load were
    // enabled by LoadData.
    f.clear(true);
    env.shape("TBLNAT");
    f.LoadData({}, true);
    const bool view = std::string(type) == "VIEW";
    for (const char* name : {"oB_Form01", "oB_Form02", "oB_Form03", "oB_Form04", "oB_Form05", "oB_Form06",
                             "oB_Form08", "oB_Form13"})
      EXPECT_EQ(PageEnv::button(name)->lDisable, view) << name;
  }
}

TEST(ShapePageLoad, StockLensesKeepCalculateOffWhenStockCalculationIsOff) {
  for (const bool stockLens : {false, true}) {
    LoadEnv env("[CALCULATION]\r\nSTOCK=NO\r\n");
    env.host.productR = std::make_shared<catalogue::LensProduct>();
    env.host.productR->lStock = stockLens;
    Form& f = env.make();
    f.LoadData();
    // With STOCK=NO the calculate button depends on the product's stock flag: a stock lens turns
    // it off and another lens leaves it on.
    EXPECT_EQ(PageEnv::button("oB_Form06")->lDisable, stockLens);
    // Loading also hands the host's right product to the record's right side, as the same shared
    // object.
    EXPECT_EQ(env.host.record->oSideR->oProduct, env.host.productR);
  }
}

}  // namespace
}  // namespace orv::windows::shape
