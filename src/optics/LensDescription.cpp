/*
 * Turns the text labels of one side record into a LensDescription of plain numbers and kinds.
 * readLens calls the front and back readers, then adds what they leave at its default: kinds,
 * front radius, axis, approximation, thickness and wedge. Missing numeric labels become 0.
 */
#include "optics/LensDescription.h"

#include <cmath>
#include <numbers>

#include "optics/Labels.h"
#include "optics/Primitives.h"
#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::optics {

FrontKind frontKindOf(std::string_view kind) {
  using platform::equalsExact;
  if (equalsExact(kind, "SP")) return FrontKind::Sphere;
  if (equalsExact(kind, "CC")) return FrontKind::Concave;
  if (equalsExact(kind, "AS")) return FrontKind::Asphere;
  if (platform::containsText("PR#DG#PS", kind, platform::EmptyNeedle::NotContained))
    return FrontKind::Progressive;
  if (equalsExact(kind, "EX")) return FrontKind::Exact;
  if (equalsExact(kind, "TO")) return FrontKind::Toric;
  return FrontKind::None;
}

// The codes do not mean the same as in frontKindOf: "SP" is a sphero-toric back and "TO" a
// spherical one.
BackKind backKindOf(std::string_view kind) {
  if (platform::equalsExact(kind, "SP")) return BackKind::SpheroToric;
  if (platform::containsText("FA#FB#FD#FP#FF", kind, platform::EmptyNeedle::NotContained))
    return BackKind::FreeForm;
  if (platform::equalsExact(kind, "TO")) return BackKind::Spherical;
  return BackKind::None;
}

FrontSurface readFrontLabels(const platform::Value& side) {
  FrontSurface f;
  const Label cto = readLabel(side, "VQ_CTO");
  f.cto = !cto.empty && cto.number == 1;
  const Label controls = readLabel(side, "VQ_CONTROLS");
  // Only the second character counts, and the length is checked before it is indexed.
  f.dg = !controls.empty && controls.text.size() >= 2 && controls.text[1] == 'D';
  f.sphere = labelNumber(side, "SPH");
  f.baseCurve = labelNumber(side, "VQ_GBASEX");
  f.crossCurve = labelNumber(side, "VQ_GCROSX");
  f.index = labelNumber(side, "LIND");
  f.refSag = !readLabel(side, "VQ_REFSAG").empty;
  f.labelRadius = labelNumber(side, "VQ_FRNT");
  return f;
}

void readBackLabels(const platform::Value& side, BackSurface& back) {
  const Label controls = readLabel(side, "VQ_OCONTROLS");
  // The seventh character switches the carrier on when it is the digit 1; a shorter text leaves it
  // off.
  back.carrier = !controls.empty && controls.text.size() >= 7 &&
                 platform::leadingNumber(std::string_view(controls.text).substr(6, 1)) == 1;
  back.carrierRadius = std::fabs(labelNumber(side, "VQ_BACK"));
  back.carrierShift = labelNumber(side, "BCTHK") - labelNumber(side, "CTHICK");
  back.backCurve = labelNumber(side, "BACK");
}

LensDescription readLens(const platform::Value& side) {
  LensDescription d;
  d.front = readFrontLabels(side);
  // The same label as labelRadius, set here because readFrontLabels leaves radius to its caller.
  d.front.radius = labelNumber(side, "VQ_FRNT");
  d.centreThickness = labelNumber(side, "CTHICK");

  const Label cyl = readLabel(side, "CYL");
  double axis = 0;
  // The axis belongs to the plus-cylinder form: CYL -1.00 at 20 becomes +1.00 at 110, so 110 is
  // kept. Without a cylinder label it stays 0.
  if (!cyl.empty)
    axis = TRANSFORMCYLINDER(labelNumber(side, "SPH"), cyl.number, labelNumber(side, "AX"), "P")[2];
  d.front.axis = axis;

  const Label approx = readLabel(side, "VQ_APPROX");
  // A percentage of 0 counts as no approximation, just like an empty label.
  if (!approx.empty && approx.number != 0) {
    d.front.approx = true;
    d.front.percent = approx.number;
  }

  const Label stype = readLabel(side, "VQ_STYPE");
  // Type "E" takes precedence over whatever code VQ_SURFACE1 holds.
  d.front.kind = !stype.empty && platform::equalsExact(stype.text, "E")
                     ? FrontKind::Exact
                     : frontKindOf(readLabel(side, "VQ_SURFACE1").text);

  d.back.kind = backKindOf(readLabel(side, "VQ_SURFACE2").text);
  // The back shares index and curves with the front, so the front labels have to be read before
  // this point.
  d.back.index = d.front.index;
  d.back.baseCurve = d.front.baseCurve;
  d.back.crossCurve = d.front.crossCurve;
  d.back.axis = axis;
  readBackLabels(side, d.back);

  const Label wedge = readLabel(side, "VQ_GPRVM");
  // Presence decides, not size: a label of 0 still sets wedge, with tangent 0. The label is an
  // angle in degrees, so 2 gives 0.0349.
  if (!wedge.empty) {
    d.wedge = true;
    d.wedgeTangent = std::tan(wedge.number * std::numbers::pi / 180.0);
    d.wedgeBase = labelNumber(side, "VQ_GPRVA");
  }
  return d;
}

}  // namespace orv::optics
