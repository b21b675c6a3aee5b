// Centration, minimum blank diameter and safety margin of one shape side.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "config/Edition.h"
#include "config/EditionTable.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "optics/Primitives.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "shape/geometry/ShapeAdaptation.h"
#include "shape/geometry/ShapeMeasures.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/records/Form_Header.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::shape::records {

using platform::Array;
using platform::ArrayPtr;
using platform::Value;
namespace geo = shape::geometry;

namespace {

double lensNumber(std::string_view section, std::string_view key) {
  return config::lensSettings().decimal(section, key, 0);
}

// An absent box or entry reads as 0, which the calculations below treat as "no box".
double boxValue(const ArrayPtr& box, std::size_t i) {
  return box && box->size() > i ? (*box)[i].number() : 0.0;
}

// The product is read by name, so any lens product object (or a test's own)
// will do; a missing member reads as empty.
Value productMember(const std::shared_ptr<platform::Object>& product, std::string_view name) {
  // The member is looked up first, so a product without it gives an empty value and is never asked
  // for it.
  if (!product || !product->classInfo().findMember(name)) return {};
  platform::EvalResult r = platform::getMember(Value(product), name);
  return r.ok() ? r.value : Value();
}

std::string productText(const std::shared_ptr<platform::Object>& p, std::string_view name,
                        std::string_view fallback = "") {
  const Value v = productMember(p, name);
  return v.isText() ? v.text() : std::string(fallback);
}

bool productFlag(const std::shared_ptr<platform::Object>& p, std::string_view name) {
  const Value v = productMember(p, name);
  return v.isLogical() && v.logical();
}

// An offset {x, y} from the blank centre; {0, 0} when missing.
std::pair<double, double> productOffset(const std::shared_ptr<platform::Object>& p, std::string_view name) {
  const Value v = productMember(p, name);
  if (!v.isArray() || !v.array() || v.array()->size() < 2) return {0.0, 0.0};
  return {(*v.array())[0].number(), (*v.array())[1].number()};
}

bool contains(std::string_view haystack, std::string_view needle) {
  return haystack.find(needle) != std::string_view::npos;
}

// Editions whose lens is centred by SHAPE SPSV_CENTRIC alone, and those
// that also need the design's shift; searched as parts of the list.
constexpr std::string_view kCentredBySetting = "QOD#KIWCH";
constexpr std::string_view kCentredWithDesignShift = "KWE";

}  // namespace

// Diameter correction "C": a circumference change; "D": a diameter change.
static double diameterCorrection(const Form_Header* h, double corr) {
  if (!h) return 0.0;
  // Circumference is pi times diameter, so a change of 3.14 mm in circumference is about 1 mm in
  // diameter.
  if (h->cCorrMode == "C") return corr / std::numbers::pi;
  if (h->cCorrMode == "D") return corr;
  return 0.0;
}

// Works out how far the fitting point lies from the box centre. With nDbl 18, a 50 mm wide box and
// nPD 31, the right side gets 9 + 25 - 31 = 3 and the left -3. The flags lDecX and lDecY tell a
// calculated 0 from one that stands for lacking data.
Value Form_Side::CalcDecentration() {
  auto h = owner();
  const double dbl = h ? h->nDbl : 0.0;
  const double d = diameterCorrection(h.get(), nCorr);
  const double a = boxValue(aBox, 0);
  if (dbl > 0 && a != 0 && nPD > 0) {
    nDecX = cSide == "R" ? dbl / 2 + a / 2 - nPD + d : nPD - dbl / 2 - a / 2 - d;
    lDecX = true;
  } else {
    nDecX = 0;
    lDecX = false;
  }
  // This must run before the vertical part, which reads the nHeight it fills in. It can lead back
  // into this method; heightOrSegment limits that.
  if (nSegDHT > 0 && nHeight == 0 && dbl > 0) CalcHeight(nSegDHT);
  const double b = boxValue(aBox, 1);
  if (nHeight > 0 && b != 0) {
    // With a 40 mm high box, no correction and nHeight 22, nDecY is 2.
    nDecY = nHeight - (b + d) / 2;
    lDecY = true;
  } else {
    nDecY = 0;
    lDecY = false;
  }
  return Value(std::make_shared<Array>(Array{Value(nDecX), Value(nDecY)}));
}

// The inverse of CalcDecentration: nPD and nHeight follow from the decentration and the box. The
// segment height is calculated last because it depends on the new nHeight.
Value Form_Side::CalcPDHeight() {
  auto h = owner();
  const double dbl = h ? h->nDbl : 0.0;
  const double d = diameterCorrection(h.get(), nCorr);
  const double a = boxValue(aBox, 0), b = boxValue(aBox, 1);
  if (dbl > 0 && a != 0)
    nPD = cSide == "R" ? d + dbl / 2 + a / 2 - nDecX : d + dbl / 2 + a / 2 + nDecX;
  else
    nPD = 0;
  nHeight = b != 0 ? (b + d) / 2 + nDecY : 0;
  CalcSegDHT();
  return Value(std::make_shared<Array>(Array{Value(nPD), Value(nHeight)}));
}

double Form_Side::CalcHeight(double segHeight) { return heightOrSegment(false, segHeight); }

double Form_Side::CalcSegDHT() { return heightOrSegment(true, 0.0); }

// Finds the lower rim of the contour straight below the fitting point and converts between heights
// measured from the rim and from the box bottom. With a 40 mm high box and the rim at y = -18 the
// difference is 2, so a segment height of 20 means nHeight 22. The result is stored in the field
// as well as returned.
double Form_Side::heightOrSegment(bool segment, double segHeight) {
  auto h = owner();
  if (nPD <= 0 || !h || !h->lForm || (!segment && h->nDbl <= 0)) return 0;
  // Counts nested calls on this side. The destructor lowers the count on every way out, including
  // the early returns.
  struct Depth {
    int& n;
    explicit Depth(int& d) : n(++d) {}
    ~Depth() { --n; }
  } depth(heightDepth_);
  const double segmentBefore = nSegDHT;
  // This is the result if no rim point is found below; the old value is put back when there is no
  // box to work from.
  if (segment) nSegDHT = nHeight;

  tracer::VQ_TracerConvert conv;
  conv.SetTracerString(Value(h->cTracerHex), h->cTracerTyp);
  Array right, left;
  const Array boxes = conv.Convert("ARRXY", "0", 360, right, left);
  const bool isRight = cSide == "R";
  // Without a horizontal decentration the place to look is unknown, so the box is taken from the
  // tracer data and the decentration calculated first.
  if (!lDecX) {
    // Without a box from the converter (no or undecodable tracer data), or
    // inside a CalcDecentration that this call started, there is nothing
    // new to compute from: nothing changes.
    const std::size_t column = isRight ? 0 : 1;
    const auto boxOfSide = [&](std::size_t row) {
      return boxes.size() > row && boxes[row].isArray() ? boxValue(boxes[row].array(), column) : 0.0;
    };
    const double width = boxOfSide(0), height = boxOfSide(1);
    if (width == 0 || heightDepth_ > 1) {
      nSegDHT = segmentBefore;
      return 0;
    }
    aBox = std::make_shared<Array>(Array{Value(width), Value(height)});
    CalcDecentration();
    if (!lDecX) return 0;
  }
  const Array& contour = isRight ? right : left;
  const auto polar = geo::shapeFrom(Value(isRight ? conv.aTrcR : conv.aTrcL));
  const double bt = polar && !polar->empty() ? geo::boxOf(*polar).height() : 0.0;

  const Value* previous = nullptr;
  // With points in ascending angle, the lower half runs from left to right, so the first point
  // with negative y at or past nDecX closes the span that contains it.
  for (const Value& point : contour) {
    const auto xy = geo::numbersFrom(point);
    if (!xy || xy->size() < 2) {
      // A point that cannot be read breaks the chain, so no line is drawn across the gap.
      previous = nullptr;
      continue;
    }
    const double px = (*xy)[0], py = (*xy)[1];
    if (px >= nDecX && py < 0) {
      double y0 = py;
      // Interpolates between neighbours: from (1, -18) to (3, -20) with nDecX 2, y0 is -19. A
      // point exactly at nDecX, or one without a predecessor, is used as it is.
      if (px != nDecX && previous) {
        const auto q = geo::numbersFrom(*previous);
        if (q && q->size() >= 2 && px != (*q)[0])
          y0 = (*q)[1] + (py - (*q)[1]) * (nDecX - (*q)[0]) / (px - (*q)[0]);
      }
      const double lower = bt / 2 + y0;
      if (segment) return nSegDHT = nHeight - lower;
      return nHeight = segHeight + lower;
    }
    previous = &point;
  }
  return segment ? nSegDHT : nHeight;
}

void Form_Side::ResizeShape(double width, double height) {
  auto shape = geo::shapeFrom(Value(aTrc));
  if (!shape || shape->empty()) return;
  geo::SCALESHAPE(*shape, "X0", width);
  geo::SCALESHAPE(*shape, "Y0", height);
  geo::writeShape(*aTrc, *shape);
  // The box takes the requested size, not a measurement of the scaled trace. The decentration
  // depends on the box and so follows it.
  aBox = std::make_shared<Array>(Array{Value(width), Value(height)});
  CalcDecentration();
}

// Finds the smallest blank that holds the lens: choose where the blank centre lies, move a copy of
// the trace there, add correction and margin, and measure. Besides nMinDM it can fill an empty
// aTrc from the tracer data and a zero nSafetyMargin from the header.
double Form_Side::CalcMinDM(const std::string& blankMode, const std::string& refPoint, bool cto) {
  auto h = owner();
  const std::string edition = config::edition().configurationOrTypeIfMissing();
  const double ovalDiff = config::lensSettings().decimal("PRODUCT", "OVALDIFF", 10);
  const std::string mode = h ? h->cCorrMode : std::string();
  // As a change in radius, this is half of what diameterCorrection gives: a diameter change of 1
  // adds 0.5.
  const double r = mode == "C" ? nCorr / (2 * std::numbers::pi) : mode == "D" ? nCorr / 2 : 0.0;

  const bool spsvCentric = config::lensSettings().logical("SHAPE", "SPSV_CENTRIC", false);
  const bool ffCentric = config::lensSettings().logical("SHAPE", "FFCENTRIC", true);
  const auto& p = oProduct;
  const bool designShift = productFlag(p, "lDesignShift");
  bool centred;
  // "Contained in" as the editions are listed: an empty edition is contained
  // in every list, so it takes the first rule.
  if (edition.empty() || config::editionWithin(kCentredBySetting, edition))
    centred = spsvCentric;
  else if (config::editionWithin(kCentredWithDesignShift, edition))
    centred = (spsvCentric || cto) && designShift;
  else
    centred = spsvCentric || cto;
  const bool ffCentred = (ffCentric || designShift) && centred;

  const auto oc = productOffset(p, "aBCOC"), sg = productOffset(p, "aBCSG"), nrp = productOffset(p, "aBCNRP");
  const std::string group = productText(p, "cGroup");
  const std::string centring = productText(p, "cCentering", "py");
  const bool sgRef = productText(p, "cRefSV", "OC") == "SG";
  const bool individual = productFlag(p, "lIndividual") || productFlag(p, "lFreeForm");
  const double asphere = platform::leadingNumber(productText(p, "cAsphere"));
  // The box centre as seen from the given reference point: nDecX 3 with an offset of 1 leaves 2.
  auto off = [&](std::pair<double, double> x) { return std::pair{nDecX - x.first, nDecY - x.second}; };
  const std::pair<double, double> centre{0.0, 0.0};
  // The two letters choose the reference separately for x and y. For groups 1 and 2 the default
  // "py" takes oc on both axes, while "px" takes oc for x and sg for y.
  const bool px = !centring.empty() && centring[0] == 'p';
  const bool py = centring.size() > 1 && centring[1] == 'y';

  std::pair<double, double> shift;
  if (productFlag(p, "lStock")) {
    // A stock product ignores the centring rules and keeps its own offset.
    shift = off(group == "0" ? oc : sg);
  } else if (group == "0") {
    // With an asphere above 0 the lens is centred only when it is also individual or free form;
    // otherwise the general rule is enough.
    const bool centredHere = asphere > 0 ? ffCentred && individual : centred;
    shift = centredHere ? centre : off(sgRef ? sg : oc);
  } else if (!group.empty() && contains("12", group)) {
    // An empty group is excluded beforehand, because an empty text is found in any string and
    // would land here.
    shift = ffCentred && individual ? centre : std::pair{off(px ? oc : sg).first, off(py ? oc : sg).second};
  } else if (!group.empty() && contains("34", group)) {
    shift = ffCentred && individual ? centre : std::pair{off(px ? sg : nrp).first, off(py ? sg : nrp).second};
  } else {
    shift = off(oc);
  }
  // Adding oc back cancels its subtraction above, so where the shift was taken from oc the plain
  // decentration remains. "FC" below overrides all of this with no shift.
  if (refPoint == "OC") {
    shift.first += oc.first;
    shift.second += oc.second;
  }
  if (refPoint == "FC") shift = centre;

  if (!aTrc) aTrc = std::make_shared<Array>();
  if (aTrc->empty() && h) {
    tracer::VQ_TracerConvert conv;
    conv.SetTracerString(Value(h->cTracerHex), h->cTracerTyp);
    Array other;
    if (cSide == "R")
      conv.Convert("ARR", "0", 360, *aTrc, other);
    else
      conv.Convert("ARR", "0", 360, other, *aTrc);
  }
  // The move is made on a copy; aTrc keeps its own origin.
  geo::PolarShape moved = geo::shapeFrom(Value(aTrc)).value_or(geo::PolarShape{});
  if (shift.first != 0 || shift.second != 0) geo::DecenterShape(moved, shift.first, shift.second);

  // A margin of 0 counts as not set, and the header's value is stored in the side for later use.
  if (nSafetyMargin == 0 && h) nSafetyMargin = h->nSafetyMargin;
  const double allowance = r + nSafetyMargin;

  double result = 0;
  if (blankMode == "O" && !moved.empty()) {
    geo::PolarShape grown = moved, crib;
    // ADAPTSHAPE has no allowance parameter here, so the radii are enlarged beforehand;
    // CALCDIAMETER gets the unenlarged shape and adds the allowance itself. Using `grown` there
    // would count it twice.
    for (auto& point : grown) point.radius += allowance;
    const auto size = geo::ADAPTSHAPE("O", grown, 50, ovalDiff, crib);
    // No crib: the circle about the blank centre still holds the shape, where
    // a small fixed size would let any ordered diameter pass.
    result = size.first == 0 && size.second == 0 ? geo::CALCDIAMETER(moved, allowance) : size.second + 10;
  } else {
    result = geo::CALCDIAMETER(moved, allowance);
  }
  // Rounds up to the next tenth, since rounding down would give a blank smaller than needed: 68.01
  // becomes 68.1.
  nMinDM = std::ceil(result * 10) / 10;
  return nMinDM;
}

double Form_Side::setSafetyMarginPow(double sphere, double cylinder, double axis, bool cto, bool stock) {
  config::TIniFile calcIni("MARDUVIN.INI");
  std::vector<std::vector<std::string>> rows;
  // The first entry decides the source as a whole: rows from the two files are never mixed.
  // Without either, the base margin applies.
  if (!calcIni.GetString("MARGIN", "SPH001").empty())
    rows = calcIni.getComponentArray("MARGIN", "SPH", ";", 3);
  else if (const auto& ini = pub().oLensIni)
    rows = ini->getComponentArray("MARGIN", "SPH", ";", 3);
  auto column = [](const std::vector<std::string>& row, std::size_t i) {
    return row.size() > i ? platform::leadingNumber(row[i]) : 0.0;
  };
  // The search below takes the first row whose limit reaches the power, so the limits must ascend.
  // The stable sort keeps the file's order among equal limits.
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const auto& a, const auto& b) { return column(a, 0) < column(b, 0); });

  const config::Settings lens = config::lensSettings();
  const double standard = lens.decimal("SHAPE", "SAFETY_MARGIN_STD", 0);
  // An empty margin of its own leaves a cut-to-order or stock lens the standard one.
  auto orStandard = [&](const char* key) {
    return lens.text("SHAPE", key).empty() ? standard : lens.decimal("SHAPE", key, standard);
  };
  // When both flags are set, cto decides the base margin.
  const double base = cto     ? orStandard("SAFETY_MARGIN_CTO")
                      : stock ? orStandard("SAFETY_MARGIN_STK")
                              : standard;
  double margin = base;
  if (!rows.empty()) {
    double power = sphere;
    if (cylinder > 0) {
      const auto t = optics::TRANSFORMCYLINDER(sphere, cylinder, axis, "M");
      // With a positive cylinder the rows are compared with the first value of the transformed
      // prescription instead of the given sphere.
      if (!t.empty()) power = t[0];
    }
    for (const auto& row : rows) {
      // With limits 2, 4 and 6, a power of 3 takes the row at 4. A power above the last limit
      // finds no row and keeps the base margin.
      if (column(row, 0) < power) continue;
      // A row without a margin column keeps the base margin.
      if (row.size() >= 2) {
        // Later columns replace earlier ones. A row 4;3;5;6 gives 3 for cto, 5 for neither flag
        // and 6 for stock; for stock, a fourth column wins even if cto is set too.
        margin = column(row, 1);
        if (!cto && row.size() >= 3) margin = column(row, 2);
        if (stock && row.size() >= 4) margin = column(row, 3);
      }
      break;
    }
  }
  nSafetyMargin = margin;
  return margin;
}

// Builds the margin and the correction into the trace itself, then measures box and circumference
// again from the enlarged shape. Each call enlarges the trace once more. An empty shape changes
// nothing.
void Form_Side::addSafety(const std::shared_ptr<platform::Object>& orderSide) {
  auto shape = geo::shapeFrom(Value(aTrc));
  if (!shape || shape->empty()) return;
  const Value ctoValue = orderSide ? platform::getMember(Value(orderSide), "lCTO").value : Value();
  const bool cto = ctoValue.isLogical() && ctoValue.logical();
  double m = lensNumber("SHAPE", cto ? "SAFETY_MARGIN_CTO" : "SAFETY_MARGIN_STD");
  auto h = owner();
  const std::string mode = h ? h->cCorrMode : std::string();
  // The correction is converted to a radius, as in CalcMinDM, because it is added to each point's
  // radius.
  m += mode == "C" ? nCorr / (2 * std::numbers::pi) : mode == "D" ? nCorr / 2 : 0.0;
  if (m != 0)
    for (auto& point : *shape) point.radius += m;
  geo::writeShape(*aTrc, *shape);
  const geo::Boxing box = geo::boxOf(*shape);
  aBox = std::make_shared<Array>(Array{Value(box.width()), Value(box.height())});
  nCirc = geo::CALCCIRCUMFERENCE(*shape);
  if (orderSide) {
    const Value dh = platform::getMember(Value(orderSide), "nDH").value;
    platform::setMember(Value(orderSide), "nDH", Value(dh.number() + m / 2));
  }
  nHeight += m / 2;
  nSegDHT += m / 2;
  // The trace and its box now contain the correction, so nCorr is set to 0 while the decentration
  // is calculated; otherwise it would be counted twice. The field gets its value back afterwards.
  const double keep = nCorr;
  nCorr = 0;
  CalcDecentration();
  nCorr = keep;
}

}  // namespace orv::shape::records
