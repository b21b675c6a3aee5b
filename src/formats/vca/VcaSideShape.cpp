// The frame-shape step of VCA_Side:setOrder: fitting values measured on the
// shape, centration by the lens product's centring rules, boxing, bevel,
// groove, pins, curve, tilt, size correction, minimum diameter and drilling.
#include <cmath>
#include <numbers>
#include <optional>

#include "catalogue/LensProduct.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "formats/vca/VcaCentring.h"
#include "formats/vca/VcaLabelNumber.h"
#include "order/ControlFlags.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Text.h"
#include "shape/geometry/DrillHoles.h"
#include "shape/geometry/ShapeMeasures.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::formats::vca {

namespace {

// The side's trace, converted from the header's tracer data when the side
// holds none; none without either.
std::optional<shape::geometry::PolarShape> sideTrace(const shape::records::Form_Side& side,
                                                     const shape::records::Form_Header& form, bool right) {
  if (side.aTrc && !side.aTrc->empty()) return shape::geometry::shapeFrom(platform::Value(side.aTrc));
  if (form.cTracerHex.empty()) return std::nullopt;
  shape::tracer::VQ_TracerConvert conv;
  conv.SetTracerString(platform::Value(form.cTracerHex), form.cTracerTyp);
  const platform::ArrayPtr& points = right ? conv.aTrcR : conv.aTrcL;
  if (!points || points->empty()) return std::nullopt;
  return shape::geometry::shapeFrom(platform::Value(points));
}

double effectiveDiameter(const shape::records::Form_Side& side, const shape::records::Form_Header& form,
                         bool right) {
  std::optional<shape::geometry::PolarShape> trace = sideTrace(side, form, right);
  if (!trace || trace->empty()) return 0;
  shape::geometry::CENTERSHAPE(*trace);
  return shape::geometry::CALCDIAMETER(*trace);
}

}  // namespace

void VCA_Side::setOrderShape(const order::Order_Header& order, std::string_view side,
                             const catalogue::LensProduct* product) {
  const bool right = side == "R";
  const std::shared_ptr<order::Order_Side>& orderSide = right ? order.oSideR : order.oSideL;
  if (!orderSide || !orderSide->oFormSide || !order.oForm) return;
  const shape::records::Form_Side& shape = *orderSide->oFormSide;
  const shape::records::Form_Header& form = *order.oForm;
  const double s = right ? 1.0 : -1.0;

  // Centration: the decentration and the fitting height belong to the point
  // the product's centring names (or the side's own point); the segment's
  // and the optical centre's labels lie the product's offsets from it.
  const CentringOffsets c = centringOffsets(product, *orderSide);
  // A value that is no number goes to its label, which refuses it.
  if (shape.nPD > 0 || !std::isfinite(shape.nPD)) {
    setNumber(labels, "IPD", shape.nPD, 5, 2);
    setNumber(labels, "OCHT", shape.nHeight + c.centreUp, 5, 2);
    setNumber(labels, "NPD", shape.nPD, 5, 2);
    setNumber(labels, "SEGHT", shape.nHeight + c.segmentUp, 5, 2);
  }
  const double x = shape.nDecX, y = shape.nDecY;
  if (c.known) {
    const bool withSgoc = !labelEmpty(labels["SGOCIN"]);
    const double sgoc = labelValue(labels["SGOCIN"]);
    const double segmentIn = s * (x + c.segmentIn), centreIn = s * (x + c.centreIn);
    // The second label across follows the first as written (two decimals)
    // when the order gives the segment-to-centre distance.
    auto horizontalPair = [&](std::string_view firstLabel, double firstValue, std::string_view secondLabel,
                              double sgocSign, double fallback) {
      setNumber(labels, firstLabel, firstValue, 6, 2);
      if (withSgoc)
        setNumber(labels, secondLabel, labelValue(labels[firstLabel]) + sgocSign * sgoc, 6, 2);
      else
        setNumber(labels, secondLabel, fallback, 6, 2);
    };
    if (!c.centred) {
      setNumber(labels, "FCSGIN", segmentIn, 6, 2);
      setNumber(labels, "FCOCIN", centreIn, 6, 2);
    } else if (c.inOnCentre) {
      horizontalPair("FCOCIN", centreIn, "FCSGIN", -1, segmentIn);
    } else {
      horizontalPair("FCSGIN", segmentIn, "FCOCIN", 1, centreIn);
    }
    setNumber(labels, "FCSGUP", y + c.segmentUp, 6, 2);
    setNumber(labels, "FCOCUP", y + c.centreUp, 6, 2);
  } else if (order::ownPoint(orderSide->cControl) == order::OwnPoint::Centre) {
    // Kept at the optical centre's point: that place and height alone.
    setNumber(labels, "FCOCIN", s * x, 6, 2);
    setNumber(labels, "FCOCUP", y, 6, 2);
    labels["SEGHT"].reset();
  } else {
    setNumber(labels, "FCSGIN", s * x, 6, 2);
    setNumber(labels, "FCSGUP", y, 6, 2);
  }

  // Box, circumference and bevel; a short box counts its missing size as 0.
  setNumber(labels, "HBOX", numberAt(shape.aBox, 0), 6, 2);
  setNumber(labels, "VBOX", numberAt(shape.aBox, 1), 6, 2);
  setNumber(labels, "CIRC", shape.nCirc, 7, 3);
  labels["BEVP"] = shape.cBevP;
  setNumber(labels, "BEVM", shape.nBevM, 6, 2);

  if (shape.nGDepth > 0 || shape.nGWidth > 0) {
    setNumber(labels, "GDEPTH", shape.nGDepth, 6, 2);
    setNumber(labels, "GWIDTH", shape.nGWidth, 6, 2);
  }
  // A negative pin bevel stands for "not given"; 0 is a value, and one that
  // is no number is refused by its label.
  if (shape.nFPinB >= 0 || !std::isfinite(shape.nFPinB)) setNumber(labels, "FPINB", shape.nFPinB, 6, 2);
  if (shape.nPinB >= 0 || !std::isfinite(shape.nPinB)) setNumber(labels, "PINB", shape.nPinB, 6, 2);
  if (shape.nFCrv != 0) {
    setNumber(labels, "FCRV", shape.nFCrv, 7, 3);
    labels["BEVC"] = labels["FCRV"];
  }
  // A face-form angle the individual values or the remark gave stays.
  if (shape.nFTilt != 0) {
    if (labelEmpty(labels["VQ_FTILT"]) || labelValue(labels["VQ_FTILT"]) == 0)
      setNumber(labels, "VQ_FTILT", shape.nFTilt, 3, 0);
    if (labelEmpty(labels["ZTILT"]) || labelValue(labels["ZTILT"]) == 0)
      setNumber(labels, "ZTILT", shape.nFTilt, 3, 0);
  }
  // The correction changes the diameter in mode "D", the circumference in
  // any other; the other size follows through pi.
  if (shape.nCorr != 0) {
    if (form.cCorrMode == "D") {
      setNumber(labels, "BSIZ", shape.nCorr, 6, 2);
      setNumber(labels, "CSIZ", shape.nCorr * std::numbers::pi, 6, 2);
    } else {
      setNumber(labels, "BSIZ", shape.nCorr / std::numbers::pi, 6, 2);
      setNumber(labels, "CSIZ", shape.nCorr, 6, 2);
    }
  }
  // The frame's effective diameter: twice the longest radius from the box
  // centre. The blank a lab chooses from it is the lab's own sum.
  if (const double ed = effectiveDiameter(shape, form, right); ed > 0) setNumber(labels, "FED", ed, 6, 2);

  // Drill holes: the lines come from a record of their own that covers both
  // sides, so this record's eyes do not decide which side is written.
  if (shape.aDrillhole && !shape.aDrillhole->empty()) {
    const std::optional<shape::geometry::DrillList> holes =
        shape::geometry::drillListFrom(platform::Value(shape.aDrillhole));
    if (holes && !holes->empty()) {
      // The list is in the trace's frame; the lines give the box centre's.
      shape::geometry::DrillList fromBox = *holes;
      if (const std::optional<shape::geometry::PolarShape> trace = sideTrace(shape, form, right);
          trace && !trace->empty()) {
        const shape::geometry::CartesianPoint centre = shape::geometry::boxOf(*trace).centre();
        for (shape::geometry::DrillHole& h : fromBox) {
          h.startX -= centre.x;
          h.endX -= centre.x;
          h.startY -= centre.y;
          h.endY -= centre.y;
        }
      }
      const std::shared_ptr<VCA_Header> lines = VCA_Header::create();
      const shape::geometry::DrillList none;
      const shape::geometry::DrillList& r = right ? fromBox : none;
      const shape::geometry::DrillList& l = right ? none : fromBox;
      labels["DRILL"] = lines->GenerateVCADrill("DRILL", r, l);
      labels["DRILLE"] = lines->GenerateVCADrill("DRILLE", r, l);
      setNumber(labels, "VQ_MINDRL", form.nDrMinThk, 6, 2);
      if (const std::shared_ptr<VCA_Header> header = oVCA.lock()) {
        header->labels["VQ_DRHTHK"] = labels["VQ_MINDRL"];
        header->labels["VQ_HOLETHK"] = labels["VQ_MINDRL"];
      }
    }
  }
}

}  // namespace orv::formats::vca
