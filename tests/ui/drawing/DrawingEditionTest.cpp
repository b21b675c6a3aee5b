// What the edition decides in the design details and their drawing, one
// row per edition: the long cross of a QIV lens, where a plain lens of a
// centred order sits, the engraving marks of a single-vision free-form lens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/LensProduct.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/CallByName.h"
#include "ui/drawing/DesignDetail.h"
#include "ui/drawing/DrawingFixture.h"
#include "ui/drawing/Graphic.h"
#include "uisupport/RecordingSpace.h"

namespace orv::ui::drawing {
namespace {

using platform::Value;

class DrawingEdition : public fixture::RecordingPicture {
 protected:
  void SetUp() override {
    RecordingPicture::SetUp();
    order.oSideR = std::make_shared<order::Order_Side>();
    order.oSideL = std::make_shared<order::Order_Side>();
    order.oSideR->lOrder = order.oSideL->lOrder = true;
    order.oSideR->lCTO = true;
    order.oForm = std::make_shared<shape::records::Form_Header>();
    order.oForm->lForm = true;
    order.oForm->oSideR = std::make_shared<shape::records::Form_Side>();
    order.oForm->oSideL = std::make_shared<shape::records::Form_Side>();
    order.oForm->oSideR->nDecX = 2;
    order.oForm->oSideR->nDecY = 3;
    plain.cGroup = "0";
    plain.cAsphere = "0";
    plain.aBCOC = Value::newArray({1.0, 2.0}).array();
    plain.aBCSG = Value::newArray({0.0, 0.0}).array();
    plain.cAlias2 = "QIV";
  }
  Value detail() { return prepareDetail(order, nullptr, nullptr, nullptr, plain, "R"); }
  static std::string shownAt(const Value& d, int n) {
    return test::shown((*d.array())[static_cast<size_t>(n - 1)]);
  }
  // The calls of a single-vision free-form lens's details, on a picture of its own.
  static std::vector<std::string> singleVisionCalls() {
    auto space = std::make_shared<test::RecordingSpace>(600, 300);
    Graphic pic;
    pic.oPS = space;
    pic.cSide = "R";
    pic.aSize = {300, 300};
    pic.create();
    pic.SetShape(fixture::circleShape(25), "R");
    space->clear();
    platform::Array a(kDetailSize);
    a[2] = "0";
    a[43] = "1";
    a[37] = a[38] = 0.0;
    pic.DrawDetail(Value::newArray(std::move(a)));
    return space->calls();
  }

  order::Order_Header order;
  catalogue::LensProduct plain{"R"};
};

TEST_F(DrawingEdition, CrossCentringAndEngravingByEdition) {
  struct Case {
    const char* name;
    const char* lens;
    bool qivCross;
    const char* centring;         // elements 53 and 54 of a plain lens, its design fixed
    const char* shiftedCentring;  // the same with a design shift
    bool engraving;
  };
  const Case cases[] = {
      {"none", "", false, "0 0", "0 0", false},
      {"XUH", "[CONFIGURATION]\r\nTYPE=XUH\r\n", true, "0 0", "0 0", false},
      {"XUH as MEROVANT TYPE", "[MEROVANT]\r\nTYPE=XUH\r\n", false, "0 0", "0 0", false},
      {"KWE", "[CONFIGURATION]\r\nTYPE=KWE\r\n", false, "1 1", "0 0", false},
      {"KWE as MEROVANT TYPE", "[MEROVANT]\r\nTYPE=KWE\r\n", false, "0 0", "0 0", false},
      {"WOX", "[CONFIGURATION]\r\nTYPE=WOX\r\n", false, "0 0", "0 0", true},
      {"WOX as MEROVANT TYPE", "[MEROVANT]\r\nTYPE=WOX\r\n", false, "0 0", "0 0", true},
      {"WOX, CONFIGURATION empty", "[MEROVANT]\r\nTYPE=WOX\r\n[CONFIGURATION]\r\nTYPE=\r\n", false, "0 0",
       "0 0", false},
      {"WOX over KWE", "[MEROVANT]\r\nTYPE=KWE\r\n[CONFIGURATION]\r\nTYPE=WOX\r\n", false, "0 0", "0 0",
       true},
  };
  setLensIni("");
  const std::vector<std::string> plainCalls = singleVisionCalls();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setLensIni(c.lens);
    plain.lDesignShift = false;
    Value d = detail();
    EXPECT_EQ(shownAt(d, 56), c.qivCross ? ".T." : ".F.");
    EXPECT_EQ(shownAt(d, 53) + " " + shownAt(d, 54), c.centring);
    plain.lDesignShift = true;
    d = detail();
    EXPECT_EQ(shownAt(d, 53) + " " + shownAt(d, 54), c.shiftedCentring);
    const std::vector<std::string> drawn = singleVisionCalls();
    EXPECT_EQ(drawn.size(), plainCalls.size() + (c.engraving ? 6 : 0));  // two rings, four dashes
  }
  // Only the alias QIV gets the cross.
  setLensIni("[CONFIGURATION]\r\nTYPE=XUH\r\n");
  plain.cAlias2 = "QIW";
  EXPECT_EQ(shownAt(detail(), 56), ".F.");
}

}  // namespace
}  // namespace orv::ui::drawing
