// A frame that has been read handed on into a real order and a real VCA
// record, which this area reaches by member name only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShapeRecordFixture.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/runtime/ClassRegistry.h"
#include "shape/geometry/DrillHoles.h"
#include "shape/records/FrameCls.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::test {
namespace {

using formats::vca::VCA_Header;
using order::Order_Header;
using platform::Value;
using shape::records::Form_Side;
using shape::records::FrameCls;

// An empty list still gives an array, not a null pointer, so a side without holes can be told from
// one whose holes were never set.
platform::ArrayPtr holes(std::vector<std::pair<double, double>> starts) {
  shape::geometry::DrillList list;
  for (auto [x, y] : starts) list.push_back(shape::geometry::makeHole(x, y, x, y, 2.0, 0, 1.8));
  return shape::geometry::drillListValue(list).array();
}

// Edging values differ between the sides and from a new order's, so a
// value taken from the wrong side or not taken at all shows.
class FrameOrder : public ShapeRecord {
 protected:
  // Builds the frame and the order anew, so that a test with several cases can call it again to
  // start each from the same state.
  void SetUp() override {
    settings("[CONFIGURATION]\nTYPE=ZUQ\n");
    frame = FrameCls::create();
    // The leading blanks are deliberate: the order takes the number over as it stands, while the
    // VCA labels carry it trimmed.
    frame->cFrameNo = "                TF-1";
    frame->cFrameCat = "M";
    frame->cFSupplier = "LUM";
    frame->cReference = "Aurora";
    frame->cColor = " Black ";
    frame->cCommercial = "C-77";
    // The rim thickness is taken from the number at the start of this text, so "2.5 mm rim"
    // becomes "2.50" in the order.
    frame->cInfo = "2.5 mm rim";
    auto& f = *frame->oForm;
    f.lForm = true;
    f.cTracerTyp = "ARRNAT";
    // Half axes of 25 and 20 give a traced box of 50 by 40, which differs from both catalogue
    // boxes set below. That shows which of the two a result was derived from.
    f.cTracerHex = ellipseTracerText(25, 20);
    f.nDbl = 18.5;
    f.cFTyp = "3", f.cETyp = "2", f.lPolish = true;
    f.nDrMinThk = 1.8;
    int i = 0;
    // The right side gets 1 and the left 2: the boxes become 51 by 41 and 52 by 42, the bevel
    // modifiers 2 and 3, the rear pin bevels 0.3 and 0.6.
    for (Form_Side* s : {f.oSideR.get(), f.oSideL.get()}) {
      ++i;
      s->aBox = pair(50 + i, 40 + i);
      s->nCirc = 140 + i;
      s->nCorr = 0.1 * i;
      s->cBevP = std::to_string(i);
      s->nBevM = 1.0 + i, s->nGDepth = 0.5 + i, s->nGWidth = 0.6 + i;
      s->nFPinB = 0.2 * i, s->nPinB = 0.3 * i, s->nFCrv = 4 + i, s->nFTilt = 5 + i;
    }
    // Holes on the right and an empty array on the left, so a copy that mixes up the sides shows
    // in the sizes.
    f.oSideR->aDrillhole = holes({{20, 5}, {22, -4}});
    f.oSideL->aDrillhole = holes({});
    order = Order_Header::create();
    order->clear();
  }
  // Gives the side of the order's form, which holds box, edging and centration. It is not
  // order->oSideR or oSideL, where PD, entered height and drill text are set.
  Form_Side& orderSide(bool right) { return right ? *order->oForm->oSideR : *order->oForm->oSideL; }

  std::shared_ptr<FrameCls> frame;
  std::shared_ptr<Order_Header> order;
};

TEST_F(FrameOrder, FrameIdentityShapeEdgingAndDrillsReachTheOrder) {
  // The centration is worked out only where a PD is given, so both sides need one before the call.
  order->oSideR->nPD = 32;  // height from half the catalogue box
  order->oSideL->nPD = 31;
  order->oSideL->nDH = 22;  // an entered height stays
  // The order's own drill texts have to give way to the frame's holes, on the left too, where the
  // frame has none.
  order->oSideR->cDrill = order->oSideL->cDrill = "DRILLE=R;C;1;1";
  ASSERT_TRUE(frame->fillFrame2Order(order));

  // The category gains an "S" on its way into the order: "M" becomes "SM".
  EXPECT_EQ(order->cFrameCat, "SM");
  EXPECT_EQ(order->cFrameNo, frame->cFrameNo);
  EXPECT_EQ(order->cFSupplier, "LUM");
  EXPECT_EQ(order->cFrame, "Aurora");
  EXPECT_EQ(order->oMemoSpecial->getString("_RIMTHK"), "2.50");
  EXPECT_TRUE(order->lForm);
  const auto& o = *order->oForm;
  const auto& f = *frame->oForm;
  EXPECT_TRUE(o.lForm);
  EXPECT_EQ(o.cTracerTyp, "ARRNAT");
  EXPECT_EQ(o.cTracerHex, f.cTracerHex);
  EXPECT_DOUBLE_EQ(o.nDbl, 18.5);
  EXPECT_EQ(o.cFTyp, "3");
  EXPECT_EQ(o.cETyp, "2");
  EXPECT_TRUE(o.lPolish);
  EXPECT_DOUBLE_EQ(o.nDrMinThk, 1.8);
  for (bool right : {true, false}) {
    SCOPED_TRACE(right ? "right" : "left");
    const Form_Side& to = orderSide(right);
    const Form_Side& from = right ? *f.oSideR : *f.oSideL;
    ASSERT_TRUE(to.aTrc);
    EXPECT_FALSE(to.aTrc->empty());
    EXPECT_DOUBLE_EQ(number(to.aBox, 0), number(from.aBox, 0));
    EXPECT_DOUBLE_EQ(number(to.aBox, 1), number(from.aBox, 1));
    EXPECT_NE(to.aBox, from.aBox);  // a copy, not the frame's own array
    EXPECT_DOUBLE_EQ(to.nCirc, from.nCirc);
    EXPECT_DOUBLE_EQ(to.nCorr, from.nCorr);
    EXPECT_EQ(to.cBevP, from.cBevP);
    for (auto [a, b] : {std::pair{to.nBevM, from.nBevM},
                        {to.nGDepth, from.nGDepth},
                        {to.nGWidth, from.nGWidth},
                        {to.nFPinB, from.nFPinB},
                        {to.nPinB, from.nPinB},
                        {to.nFCrv, from.nFCrv},
                        {to.nFTilt, from.nFTilt}})
      EXPECT_DOUBLE_EQ(a, b);
    ASSERT_TRUE(to.aDrillhole);
    EXPECT_EQ(to.aDrillhole->size(), from.aDrillhole->size());
    // Compares the pointers, not the holes: the order must own its array, or a later change to its
    // drilling would reach into the frame.
    EXPECT_NE(to.aDrillhole, from.aDrillhole);
  }
  EXPECT_EQ(order->oSideR->cDrill, "");
  EXPECT_EQ(order->oSideL->cDrill, "");
  // The PD was set on the order's side and has to arrive on the form's side as well.
  EXPECT_DOUBLE_EQ(orderSide(true).nPD, 32);
  EXPECT_DOUBLE_EQ(orderSide(true).nHeight, 20.5);  // box height 41
  // Half the left box would be 21; the entered 22 wins.
  EXPECT_DOUBLE_EQ(orderSide(false).nHeight, 22);
  // Decentration from PD, bridge and box: 18.5 / 2 + 51 / 2 - 32 and the correction.
  EXPECT_NEAR(orderSide(true).nDecX, 2.85, 0.11);
  EXPECT_TRUE(orderSide(true).lDecX);
}

TEST_F(FrameOrder, WhatStaysInTheOrder) {
  struct Case {
    const char* name;
    bool identity, polish, shape;
    double frameDbl;
    std::string info;
  };
  // The columns after the name say whether identity and polish are asked for and whether the frame
  // has a shape; the last two set its bridge and info text.
  const std::vector<Case> cases = {
      {"identity not wanted: only the shape", false, true, true, 18.5, "2.5"},
      {"polish not wanted", true, false, true, 18.5, "2.5"},
      {"frame without a shape: identity only", true, true, false, 18.5, "2.5"},
      {"bridge 0 keeps the order's", true, true, true, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh frame and order, as the one before has changed both.
    SetUp();
    order->cFrameNo = "OLD", order->cFrameCat = "X";
    order->oForm->nDbl = 17;
    // Starts at false, so a true afterwards can only have come from the frame.
    order->oForm->lPolish = false;
    order->oForm->cFTyp = "9";
    order->oSideR->cDrill = "kept?";
    orderSide(true).nHeight = 7, orderSide(true).nDecX = 1;  // PD 0: centration stays
    frame->oForm->lForm = c.shape;
    frame->oForm->nDbl = c.frameDbl;
    frame->cInfo = c.info;
    ASSERT_TRUE(frame->fillFrame2Order(order, c.identity, c.polish));
    EXPECT_EQ(order->cFrameNo, c.identity ? frame->cFrameNo : "OLD");
    EXPECT_EQ(order->cFrameCat, c.identity ? "SM" : "X");
    // With identity wanted the memo entry is written even for an empty info text, as "0.00";
    // without identity it is not written at all.
    EXPECT_EQ(order->oMemoSpecial->getString("_RIMTHK"),
              c.identity ? (c.info.empty() ? "0.00" : "2.50") : "");
    EXPECT_EQ(order->oForm->cFTyp, c.shape ? "3" : "9");
    EXPECT_EQ(order->oForm->lPolish, c.shape && c.polish);
    // The drill text goes with the shape, not with the identity: it is cleared even when the
    // identity is not wanted and kept when the frame has no shape.
    EXPECT_EQ(order->oSideR->cDrill, c.shape ? "" : "kept?");
    // Takes the frame's bridge only if there is a shape and the value is above 0; otherwise the
    // order's 17 stays.
    EXPECT_DOUBLE_EQ(order->oForm->nDbl, c.shape && c.frameDbl > 0 ? c.frameDbl : 17);
    EXPECT_DOUBLE_EQ(orderSide(true).nHeight, 7);
    EXPECT_DOUBLE_EQ(orderSide(true).nDecX, 1);
  }
}

// Unlike fillFrame2Order, this call brings tracer data and box but leaves frame number, types,
// bevel position and drill text to the order.
TEST_F(FrameOrder, ShapeAloneLeavesIdentityEdgingAndDrills) {
  order->cFrameNo = "OLD";
  order->oForm->nDbl = 17;  // kept: the order has its own bridge
  order->oForm->cFTyp = "9";
  orderSide(true).cBevP = "7";
  // The PD lets the height be set from the box: half of the left 42 is 21.
  order->oSideL->nPD = 30;
  order->oSideR->cDrill = "kept";
  ASSERT_TRUE(frame->fillShape2Order(order));
  EXPECT_EQ(order->cFrameNo, "OLD");
  EXPECT_TRUE(order->lForm);
  EXPECT_EQ(order->oForm->cTracerHex, frame->oForm->cTracerHex);
  EXPECT_DOUBLE_EQ(order->oForm->nDbl, 17);
  EXPECT_EQ(order->oForm->cFTyp, "9");
  EXPECT_EQ(orderSide(true).cBevP, "7");
  EXPECT_EQ(order->oSideR->cDrill, "kept");
  EXPECT_DOUBLE_EQ(number(orderSide(false).aBox, 1), 42);
  EXPECT_DOUBLE_EQ(orderSide(false).nHeight, 21);

  order->oForm->nDbl = 0;  // none of its own: the frame's
  ASSERT_TRUE(frame->fillShape2Order(order));
  EXPECT_DOUBLE_EQ(order->oForm->nDbl, 18.5);
}

TEST_F(FrameOrder, VcaRecordGetsFrameAndShapeLabels) {
  // The area under test knows the record by name only, so the class has to be registered before
  // fillVCA is asked to make one from a null pointer.
  platform::registerClass<VCA_Header>();
  // The converter as a read left it: the frame's tracer data loaded.
  frame->oTracerConvert->SetTracerString(Value(frame->oForm->cTracerHex), "ARRNAT");
  struct Case {
    const char* mode;
    bool leftHoles;
  };
  // The mode decides on the identity labels and the left holes on the drill labels. The two are
  // varied together but do not depend on each other.
  for (const Case& c : {Case{"FRAME", false}, Case{"", true}}) {
    SCOPED_TRACE(c.mode);
    frame->oForm->oSideL->aDrillhole = c.leftHoles ? holes({{-19, 6}}) : holes({});
    const platform::ObjectPtr made = frame->fillVCA(nullptr, c.mode);
    auto vca = std::dynamic_pointer_cast<VCA_Header>(made);
    ASSERT_TRUE(vca);
    // Reads a label from the header, or from a side if one is named. A missing member, a nil and a
    // value that is not text all give "<unset>", which stays distinct from an empty label.
    auto label = [&](std::string_view name, const char* side = nullptr) {
      const Value owner = side ? platform::getMember(Value(vca), side).value : Value(vca);
      const platform::EvalResult v = platform::getMember(owner, name);
      return v.ok() && v.value.isText() ? v.value.text() : std::string("<unset>");
    };
    const bool frameMode = std::string(c.mode) == "FRAME";
    EXPECT_EQ(label("FRAM"), frameMode ? "TF-1" : "<unset>");
    EXPECT_EQ(label("FUPC"), frameMode ? "TF-1" : "<unset>");
    EXPECT_EQ(label("FMFR"), frameMode ? "Aurora" : "<unset>");
    // Category and commercial text are joined with a semicolon. The category is the frame's plain
    // "M" here, without the "S" it gets in an order.
    EXPECT_EQ(label("VQ_FREF"), frameMode ? "M;C-77" : "<unset>");
    EXPECT_EQ(label("FCOL"), frameMode ? "Black" : "<unset>");
    EXPECT_EQ(vca->oTracerConvert, frame->oTracerConvert);
    EXPECT_TRUE(vca->lForm);
    // The box labels come from the tracer data, 50 by 40, and not from the catalogue boxes of 51
    // by 41 and 52 by 42.
    EXPECT_EQ(label("HBOX", "oSideR"), "50.00");
    EXPECT_EQ(label("VBOX", "oSideL"), "40.00");
    EXPECT_EQ(label("DBL"), "18.50");
    EXPECT_EQ(label("FTYP"), "3");
    EXPECT_EQ(label("ETYP"), "2");
    EXPECT_EQ(label("POLISH"), "1");
    // From here the labels are read from alternate sides, and the expected figures follow from the
    // 1 and 2 of SetUp: BEVM on the left is 1 + 2, GDEPTH on the right 0.5 + 1.
    EXPECT_EQ(label("BEVP", "oSideR"), "1");
    EXPECT_EQ(label("BEVM", "oSideL"), "3.00");
    EXPECT_EQ(label("GDEPTH", "oSideR"), "1.50");
    EXPECT_EQ(label("PINB", "oSideL"), "0.60");
    // BSIZ carries the side's correction, 0.1 on the right.
    EXPECT_EQ(label("BSIZ", "oSideR"), "0.10");
    EXPECT_EQ(label("FCRV", "oSideL"), "6.00");
    EXPECT_EQ(label("ZTILT", "oSideR"), "6.00");
    // Drill records only on a side with holes, the thickness once there is one.
    EXPECT_NE(label("DRILLE", "oSideR").find("DRILLE=R;"), std::string::npos);
    EXPECT_NE(label("DRILL", "oSideR"), "<unset>");
    EXPECT_EQ(label("DRILLE", "oSideL") != "<unset>", c.leftHoles);
    if (c.leftHoles) {
      EXPECT_NE(label("DRILLE", "oSideL").find("DRILLE=L;"), std::string::npos);
    }
    EXPECT_EQ(label("VQ_DRHTHK"), "1.80");
    EXPECT_EQ(label("VQ_HOLETHK"), "1.80");
  }
  // A record handed in is the one written to; no holes: no drill labels.
  frame->oForm->oSideR->aDrillhole = holes({});
  frame->oForm->oSideL->aDrillhole = holes({});
  auto given = VCA_Header::create();
  EXPECT_EQ(frame->fillVCA(given, "FRAME"), given);
  // The form still has its minimum thickness of 1.8, but without a hole on either side it is not
  // written.
  EXPECT_EQ(platform::getMember(Value(given), "VQ_DRHTHK").value.isNil(), true);
  // A pin bevel not given (negative) is left out, as the order's VCA writer leaves it.
  frame->oForm->oSideR->nPinB = frame->oForm->oSideR->nFPinB = -1;
  const Value without(frame->fillVCA(nullptr, "FRAME"));
  const Value right = platform::getMember(without, "oSideR").value;
  EXPECT_TRUE(platform::getMember(right, "PINB").value.isNil());
  EXPECT_TRUE(platform::getMember(right, "FPINB").value.isNil());
  // Leaving out is decided for each side: the left still writes its own 0.6.
  EXPECT_EQ(platform::getMember(platform::getMember(without, "oSideL").value, "PINB").value.text(), "0.60");
}

}  // namespace
}  // namespace orv::test
