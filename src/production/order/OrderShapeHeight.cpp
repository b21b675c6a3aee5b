// A fitting height for ordered sides that have a shape but none, and traced
// shapes rescaled to given boxes with the order's tracer data rewritten.
#include <memory>
#include <string>

#include "catalogue/LensProduct.h"
#include "config/Edition.h"
#include "config/Settings.h"
#include "config/SupplierCodes.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "production/order/OrderDataHelpers.h"
#include "shape/geometry/PolarShape.h"
#include "shape/geometry/ShapeMeasures.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "util/StrToHex.h"

namespace orv::production {

using order::Order_Header;
using order::Order_Side;
using platform::Array;
using platform::ArrayPtr;
using platform::roundHalfAway;
using platform::Value;
namespace geo = shape::geometry;

namespace {

// The lens is the first entry of the component list and its code that entry's first element;
// anything missing or not text gives an empty code.
std::string lensCode(const Order_Side& side) {
  if (!side.aCode || side.aCode->empty() || !(*side.aCode)[0].isArray()) return {};
  const Array& lens = *(*side.aCode)[0].array();
  return !lens.empty() && lens[0].isText() ? lens[0].text() : std::string();
}

// {width, height} of a box list; false unless both are numbers.
bool boxOf(const Array& box, double& width, double& height) {
  if (box.size() < 2 || !box[0].isNumber() || !box[1].isNumber()) return false;
  width = box[0].number();
  height = box[1].number();
  return true;
}

// A null list gives an empty one. The copy has its own outer array, so that replacing points in
// one list does not change the other.
ArrayPtr copyOf(const ArrayPtr& a) { return std::make_shared<Array>(a ? *a : Array{}); }

// The entry is 0 for the width, 1 for the height and 2 for the circumference; side is 0 for right
// and 1 for left. A missing entry is skipped, not created, and a short pair is filled up with 0.
void setData(const ArrayPtr& data, std::size_t entry, std::size_t side, double value) {
  if (!data || data->size() <= entry || !(*data)[entry].isArray()) return;
  Array& pair = *(*data)[entry].array();
  if (pair.size() < 2) pair.resize(2, Value(0));
  pair[side] = Value(value);
}

}  // namespace

bool setHeightAuto(Order_Header& order) {
  if (order.oSideR && order.oSideR->lOrder) setHeightAuto(*order.oSideR);
  if (order.oSideL && order.oSideL->lOrder) setHeightAuto(*order.oSideL);
  return true;
}

// Returns true in all cases, also when no height could be set, so the result does not tell whether
// nDH changed.
bool setHeightAuto(Order_Side& side) {
  auto order = side.order();
  if (!order) return true;
  catalogue::LensProduct product(side.cRL, order->oConnection);
  product.clear();
  std::string supplier = order->cSupplier;
  if (supplier.empty()) supplier = config::firstSupplierCode(config::lensSettings(), "ORDER", "SUPPCODE");
  // The edition code names the installation's own supplier.
  if (supplier.empty()) supplier = config::edition().configuration();

  const std::string lens = platform::allTrim(lensCode(side));
  double offset = 0;
  if (product.read_Product(supplier, lens, "", "", false, "", "CALC")) {
    // The offset is looked up from the narrowest key to the widest: calculation code with XBD
    // code, then lens code, then DEFAULT. The first text that is not empty wins, even "0". If the
    // product is not found, none of them is read and the offset stays 0.
    std::string value = config::lensSettings().text("SEGHT_OFFSET", product.cXCalc + "_" + product.cXBDCode);
    if (value.empty() && !lens.empty()) value = config::lensSettings().text("SEGHT_OFFSET", lens);
    if (value.empty()) value = config::lensSettings().text("SEGHT_OFFSET", "DEFAULT");
    if (!value.empty()) offset = platform::leadingNumber(value);
  }

  // Only a height of exactly 0 is filled in; one already entered is kept.
  if (!order->oForm || !order->oForm->lForm || side.nDH != 0 || !side.oFormSide) return true;
  double width = 0, height = 0;
  // A shape without a box gives no height to halve.
  if (!side.oFormSide->aBox || !boxOf(*side.oFormSide->aBox, width, height)) return true;
  // A box 40 high with an offset of 2 gives 40 / 2 + 2 = 22. The shape side receives the same
  // height before CalcDecentration is called, so the two do not differ when it runs.
  side.nDH = height / 2 + offset;
  side.oFormSide->nHeight = side.nDH;
  side.oFormSide->CalcDecentration();
  return true;
}

// Each box is {width, height}; an empty one means the box stored with the shape's side. False
// means there is no shape or its tracer data could not be read; true also covers the case that
// nothing had to change.
bool resizeShape(Order_Header& order, const Array& boxR, const Array& boxL) {
  shape::tracer::VQ_TracerConvert converter;
  auto form = order.oForm;
  if (!form || !form->lForm) return false;
  if (!converter.SetTracerString(Value(form->cTracerHex), form->cTracerTyp)) return false;

  bool changed = false;
  for (std::size_t s = 0; s < 2; ++s) {
    const auto& orderSide = s == 0 ? order.oSideR : order.oSideL;
    ArrayPtr& trace = s == 0 ? converter.aTrcR : converter.aTrcL;
    const auto& shapeSide = s == 0 ? form->oSideR : form->oSideL;
    if (!orderSide || !orderSide->oFormSide) continue;
    auto& formSide = *orderSide->oFormSide;
    if (!formSide.aTrc || formSide.aTrc->empty()) continue;
    const auto measured = geo::shapeFrom(Value(trace));
    if (!measured || measured->empty()) continue;

    const geo::Boxing box = geo::boxOf(*measured);
    const double width = roundHalfAway(box.width(), 1), height = roundHalfAway(box.height(), 1);
    // The measured size is entered even for a side that needs no rescaling, because the new record
    // is written for both sides as soon as one of them changes.
    setData(converter.aTrcData, 0, s, width);
    setData(converter.aTrcData, 1, s, height);

    double targetWidth = 0, targetHeight = 0;
    // Only an empty box falls back to the stored one. A given box without two numbers leaves the
    // side unscaled.
    const bool target =
        !(s == 0 ? boxR : boxL).empty()
            ? boxOf(s == 0 ? boxR : boxL, targetWidth, targetHeight)
            : shapeSide && shapeSide->aBox && boxOf(*shapeSide->aBox, targetWidth, targetHeight);
    if (!target) continue;
    // Sizes are compared to one decimal: a width of 52.04 against a target of 52.0 counts as
    // equal, 52.06 becomes 52.1 and is rescaled.
    if (width == roundHalfAway(targetWidth, 1) && height == roundHalfAway(targetHeight, 1)) continue;
    changed = true;
    // The side takes the converter's trace, is resized, and hands a copy back, so that the order's
    // side and the record written below have the same points. The circumference must be measured
    // after this, from the scaled trace.
    formSide.aTrc = copyOf(trace);
    formSide.ResizeShape(targetWidth, targetHeight);
    trace = copyOf(formSide.aTrc);
    setData(converter.aTrcData, 0, s, targetWidth);
    setData(converter.aTrcData, 1, s, targetHeight);
    const auto scaled = geo::shapeFrom(Value(trace));
    setData(converter.aTrcData, 2, s, scaled ? geo::CALCCIRCUMFERENCE(*scaled) : 0.0);
  }
  // With no side rescaled the stored tracer text is left exactly as it was instead of being
  // converted again.
  if (!changed) return true;

  Array right, left;
  const Array record =
      converter.Convert("VCA", "0", 720, right, left, Array{Value(1), Value(720), Value("B")});
  const std::string text = !record.empty() && record[0].isText() ? record[0].text() : std::string();
  // The old tracer data stay rather than an empty record.
  if (text.empty()) {
    platform::runtimeLog("Shape resizing of order " + platform::allTrim(order.cOrdNumb) +
                         ": no VCA shape record written, tracer data kept");
    return true;
  }
  // Type and text belong together, since SetTracerString reads the text by its type. The text is
  // now a VCA record, so any type but "TBLVCA" becomes "MODVCA".
  if (form->cTracerTyp != "TBLVCA") form->cTracerTyp = "MODVCA";
  form->cTracerHex = util::STRTOHEX(text);
  return true;
}

}  // namespace orv::production
