// The shape steps of one order side from a VCA record: tracer points,
// bridge, PD and height of the shape side, size, circumference, boxing,
// minimum diameter, decentration and the frame and edge values.
#include <numbers>
#include <optional>
#include <string>

#include "catalogue/LensProduct.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VcaCentring.h"
#include "order/ControlFlags.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "production/order/OrderVcaSteps.h"
#include "shape/records/Form_Header.h"
#include "shape/records/FrameCodes.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::production::vcaorder {

using platform::ArrayPtr;
using platform::Value;

namespace {

double element(const ArrayPtr& list, std::size_t i) {
  if (!list || list->size() <= i || !(*list)[i].isNumber()) return 0;
  return (*list)[i].number();
}

// Element `which` (1-based) of the converter's shape values at the side index.
double trcData(const shape::tracer::VQ_TracerConvert& conv, std::size_t which, std::size_t index) {
  if (!conv.aTrcData || conv.aTrcData->size() < which) return 0;
  const Value& pair = (*conv.aTrcData)[which - 1];
  return pair.isArray() ? element(pair.array(), index - 1) : 0;
}

// Whether the side's first component is a lens with a code.
bool namesLens(const order::Order_Side& side) {
  if (!side.aCode || side.aCode->empty() || !(*side.aCode)[0].isArray()) return false;
  const platform::Array& entry = *(*side.aCode)[0].array();
  const auto text = [&entry](std::size_t i) {
    return entry.size() > i && entry[i].isText() ? entry[i].text() : std::string();
  };
  return text(1) == "01" && !platform::isEmptyText(text(0));
}

}  // namespace

void sideShape(SideRun& run) {
  order::Order_Side& s = run.side;
  order::Order_Header& o = run.order;
  if (!o.oForm || !o.oForm->lForm || !s.oFormSide) return;
  shape::records::Form_Header& form = *o.oForm;
  shape::records::Form_Side& fs = *s.oFormSide;
  // The record side that holds this eye. An empty eye selector means both
  // eyes, as for the ordered flag: each side reads its own record side.
  const std::string eyes = platform::isEmptyText(run.vca.cSide) ? std::string("B") : run.vca.cSide;
  const formats::vca::VCA_Side* shapeRec = &run.rec;
  if (eyes != "B" && eyes != s.cRL) {
    const auto& other = s.cRL == "L" ? run.vca.oSideR : run.vca.oSideL;
    if (other) shapeRec = other.get();
  }
  const Labels r(shapeRec->labels);
  const Labels& h = run.head;

  shape::tracer::VQ_TracerConvert conv;
  conv.SetTracerString(Value(form.cTracerHex), form.cTracerTyp);
  const bool right = s.cRL == "R";
  const std::size_t index = right ? 1 : 2;
  fs.aTrc = right ? conv.aTrcR : conv.aTrcL;
  if (!fs.aTrc) fs.aTrc = std::make_shared<platform::Array>();
  if (form.nDbl == 0) form.nDbl = trcData(conv, 4, 1);

  if (s.nPD != 0)
    fs.nPD = s.nPD;
  else if (r.present("IPD"))
    fs.nPD = r.val("IPD");
  else if (r.present("NPD"))
    fs.nPD = r.val("NPD");

  // The point the decentration and the fitting height belong to. A
  // catalogue product (one with a lens group) names it by its centring, and
  // the record's segment and optical-centre labels lie its offsets from it,
  // as the record writer put them. Without one it is the point the record's
  // height names: the segment's with SEGHT, the optical centre's where OCHT
  // stands alone; the labels are taken as they stand.
  // A record of ours says its point (formats::vca::kFitPointLabel): the
  // order is read there, with the lens's offsets seen from it or, without a
  // lens, from that point's labels.
  const auto* product = dynamic_cast<const catalogue::LensProduct*>(fs.oProduct.get());
  const bool known = product && !platform::isEmptyText(product->cGroup);
  const formats::vca::CentringOffsets lensPoint =
      known ? formats::vca::centringOffsets(product) : formats::vca::CentringOffsets{};
  // A height of 0 is no height. A point whose height is 0 beside the other
  // point's has no place either where its pair holds nothing but zeros (a
  // writer without that point), so the other point's pair is read.
  const auto noPoint = [&r](const char* height, const char* otherHeight, const char* in, const char* up) {
    return r.present(height) && !r.positive(height) && r.positive(otherHeight) && r.val(in) == 0 &&
           r.val(up) == 0;
  };
  const bool noSegment = noPoint("SEGHT", "OCHT", "FCSGIN", "FCSGUP");
  const bool noCentre = noPoint("OCHT", "SEGHT", "FCOCIN", "FCOCUP");
  const auto given = [&r](const char* label, bool none) { return !none && r.present(label); };
  // The point label counts only beside that point's place: a record whose
  // centring labels were rewritten under it (a hand edit, a lab echoing
  // labels it does not know) is read as a foreign one.
  const std::string pointLabel =
      r.present(formats::vca::kFitPointLabel) ? r.trimmed(formats::vca::kFitPointLabel) : std::string();
  const auto placed = [&given, noSegment, noCentre](const std::string& point) {
    if (point == "SS") return given("FCSGIN", noSegment) && given("FCSGUP", noSegment);
    if (point == "OO") return given("FCOCIN", noCentre) && given("FCOCUP", noCentre);
    return false;
  };
  const std::optional<formats::vca::CentringOffsets> recordPoint =
      placed(pointLabel) ? formats::vca::offsetsFromPoint(known ? product : nullptr, pointLabel)
                         : std::nullopt;
  formats::vca::CentringOffsets centring = recordPoint ? *recordPoint : lensPoint;
  if (!known && !recordPoint)
    centring.inOnCentre = centring.upOnCentre = !r.positive("SEGHT") && r.positive("OCHT");
  // A lens the catalogue lacks, or one whose centring names another point
  // than the record's, leaves the order at the point read, whatever lens is
  // found for it later; a lens found at the record's point puts it at the
  // lens's point.
  const bool atLensPoint = known && (!recordPoint || (recordPoint->inPoint == lensPoint.inPoint &&
                                                      recordPoint->upPoint == lensPoint.upPoint));
  if (atLensPoint)
    order::setOwnPoint(s.cControl, order::OwnPoint::Lens);
  else if (known || namesLens(s))
    order::setOwnPoint(s.cControl, centring.inOnCentre ? order::OwnPoint::Centre : order::OwnPoint::Segment);
  // The point from a pair of labels, its own one first, the other where that
  // one is missing.
  const auto fromPair = [&r](bool centreFirst, bool segmentGiven, const char* segment, double segmentOff,
                             bool centreGiven, const char* centre, double centreOff,
                             double sign) -> std::optional<double> {
    if (centreGiven && (centreFirst || !segmentGiven)) return sign * r.val(centre) - centreOff;
    if (segmentGiven) return sign * r.val(segment) - segmentOff;
    return std::nullopt;
  };
  const std::optional<double> labelHeight =
      known || recordPoint ? fromPair(centring.upOnCentre, r.positive("SEGHT"), "SEGHT", centring.segmentUp,
                                      r.positive("OCHT"), "OCHT", centring.centreUp, 1)
                           : std::nullopt;
  if (labelHeight) {
    fs.nHeight = *labelHeight;
    s.nDH = *labelHeight;
  } else if (s.nDH != 0) {
    fs.nHeight = s.nDH;
  } else if (r.present("SEGHT")) {
    fs.nHeight = r.val("SEGHT");
  } else if (r.present("OCHT")) {
    fs.nHeight = r.val("OCHT");
  }

  if (s.nCorr != 0 && fs.nCorr != 0)
    fs.nCorr = s.nCorr;
  else if (r.present("BSIZ"))
    fs.nCorr = r.val("BSIZ");
  else if (r.present("CSIZ"))
    fs.nCorr = r.val("CSIZ") / std::numbers::pi;

  fs.nCirc = r.positive("CIRC") ? r.val("CIRC") : trcData(conv, 3, index);
  const double width = r.positive("HBOX") ? r.val("HBOX") : trcData(conv, 1, index);
  const double height = r.positive("VBOX") ? r.val("VBOX") : trcData(conv, 2, index);
  fs.aBox = Value::newArray({Value(width), Value(height)}).array();

  form.setSafetyMargin(0.0);
  s.nFmaxrad = fs.CalcMinDM() / 2;

  const double sign = s.cRL == "L" ? -1 : 1;
  const std::optional<double> across =
      fromPair(centring.inOnCentre, given("FCSGIN", noSegment), "FCSGIN", centring.segmentIn,
               given("FCOCIN", noCentre), "FCOCIN", centring.centreIn, sign);
  const std::optional<double> up =
      fromPair(centring.upOnCentre, given("FCSGUP", noSegment), "FCSGUP", centring.segmentUp,
               given("FCOCUP", noCentre), "FCOCUP", centring.centreUp, 1);
  if (across) {
    fs.nDecX = *across;
    fs.lDecX = true;
  } else if (r.present("FBOCIN") && !r.present("IPD") && !r.present("NPD")) {
    const ArrayPtr sg = product ? product->aBCSG : nullptr;
    const ArrayPtr oc = product ? product->aBCOC : nullptr;
    fs.nDecX = sign * r.val("FBOCIN") + element(sg, 0) - element(oc, 0);
    fs.nDecY = r.val("FBOCUP") + element(sg, 1) - element(oc, 1);
    fs.lDecX = fs.lDecY = true;
    if (!h.present("DBL")) form.nDbl = 20;
    fs.CalcPDHeight();
  } else {
    fs.CalcDecentration();
  }
  if (up) {
    fs.nDecY = *up;
    fs.lDecY = true;
  }

  shape::records::FrameValues values;
  if (h.present("FTYP")) {
    form.cFTyp = h.trimmed("FTYP");
    values[0] = h.text("FTYP");
  }
  if (h.present("ETYP")) {
    form.cETyp = h.trimmed("ETYP");
    values[1] = h.text("ETYP");
  }
  if (r.present("FPINB")) {
    fs.nFPinB = r.val("FPINB");
    values[3] = r.text("FPINB");
  }
  if (r.present("PINB")) {
    fs.nPinB = r.val("PINB");
    values[2] = r.text("PINB");
  }
  if (r.present("BEVP")) {
    fs.cBevP = r.trimmed("BEVP");
    values[4] = r.text("BEVP");
  }
  if (r.present("BEVM")) {
    fs.nBevM = r.val("BEVM");
    values[5] = r.text("BEVM");
  }
  if (h.present("POLISH")) {
    form.lPolish = h.trimmed("POLISH") == "1";
    values[8] = h.text("POLISH");
  }
  if (r.present("GDEPTH")) {
    fs.nGDepth = r.val("GDEPTH");
    values[7] = r.text("GDEPTH");
  }
  if (r.present("GWIDTH")) {
    fs.nGWidth = r.val("GWIDTH");
    values[6] = r.text("GWIDTH");
  }
  if (r.present("FCRV")) fs.nFCrv = r.val("FCRV");
  const shape::records::FrameCodes codes = shape::records::frameCodesFromValues(values);
  s.cFormat = codes.frame;
  s.cFacette = codes.edge;
}

}  // namespace orv::production::vcaorder
