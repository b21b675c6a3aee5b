// The sections of the lens element after the coatings: centration,
// geometry, options, frame fit, engraving and the program's own extensions.
#include <algorithm>

#include "catalogue/LensProduct.h"
#include "config/Settings.h"
#include "formats/b2boptic/B2bEditionRules.h"
#include "formats/b2boptic/B2bLensWriter.h"
#include "formats/b2boptic/B2bNumber.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/Value.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"

namespace orv::formats::b2boptic {
using platform::allTrim;
using platform::containsText;
using platform::EmptyNeedle;
using platform::equalsExact;

namespace {

bool blank(std::string_view text) { return allTrim(text).empty(); }

// Thickness at the first drill hole, when its entry carries one.
double drillHoleThickness(const shape::records::Form_Side* form) {
  // Having no form, no drill holes or no thickness gives 0, which the thickness choice in
  // sections() treats as not present.
  if (!form || !form->aDrillhole || form->aDrillhole->empty()) return 0;
  const platform::Value& first = form->aDrillhole->front();
  if (!first.isArray() || first.array()->size() <= 6) return 0;
  const platform::Value& v = (*first.array())[6];
  return v.isNumber() ? v.number() : platform::leadingNumber(v.text());
}

}  // namespace

void LensWriter::sections() {
  // Constant empty records stand in for missing individual or form data, so the code below reads
  // their fields without null checks. They are shared by all calls and must never be written to.
  static const individual::Individual_Side kNoIndividual;
  static const shape::records::Form_Side kNoForm;
  const individual::Individual_Side& ind = individual() ? *individual() : kNoIndividual;
  const shape::records::Form_Side& form = formSide() ? *formSide() : kNoForm;
  const std::string indType = individualType();
  const bool internal = format("INTERNAL");

  // Centration.
  const std::string centring = blank(side.cCentering) ? product->cCentering : side.cCentering;
  // The first letter decides the distance and the second the height. "qh" gives NEAR for both,
  // though "VARNOLT" still gets FAR for the height; a shorter or different text gives FAR.
  const char* distanceRef = !centring.empty() && centring[0] == 'q' ? "NEAR" : "FAR";
  const char* heightRef = centring.size() > 1 && centring[1] == 'h' && !format("VARNOLT") ? "NEAR" : "FAR";
  const bool distance = given(side.nPD) || given(form.nPD);
  const bool height = given(side.nDH) || given(form.nHeight);
  // What the order has: a distance without a height is still written.
  const bool centration = internal || formatIn("JQX#UWA#QAY#XOK")
                              ? distance || height || ind.nCVD > 0 || ind.nDERC > 0
                              : distance || height;
  // A back vertex distance alone opens the block only for "INTERNAL" and the four listed formats.
  // Other formats need a centration distance or a height, but then get the vertex and rotation
  // centre distances as well.
  if (centration) {
    lines.open(3, "centration");
    if (distance)
      lines.element(6, "monocularCentrationDistance",
                    number(larger(form.nPD, side.nPD), 4, 1, "monocularCentrationDistance"),
                    {{"reference", distanceRef}});
    // Form and side may both carry a height, and the larger is written. With 0 in the form and
    // 21.5 in the side that is 21.5, so an unset value never hides a given one.
    if (height)
      lines.element(6, "height", number(larger(form.nHeight, side.nDH), 4, 1, "height"),
                    {{"reference", heightRef}, {"referenceHeight", "OVERBOX"}});
    if (ind.nCVD > 0) lines.element(6, "backVertexDistance", number(ind.nCVD, 4, 1));
    if (ind.nDERC > 0) lines.element(6, "eyeRotationCenterDistance", number(ind.nDERC, 5, 1));
    lines.close(3, "centration");
  }

  // Diameters.
  lines.open(3, "geometry");
  lines.open(6, "diameter");
  // A second diameter counts only when it differs from the first; otherwise a single diameter line
  // is written.
  const bool second = side.nDM2 > 0 && side.nDM2 != side.nDM1;
  // The same two diameters change places here. With nDM1 = 70 and nDM2 = 65, "KEMBRA" in 1.3.0
  // gets order 65 and additional 70, the other cases physical 70 and optical 65.
  if (format("KEMBRA") && version("1.3.0")) {
    lines.element(9, "order", number(second ? side.nDM2 : side.nDM1, 2, 0));
    if (second) lines.element(9, "additional", number(side.nDM1, 2, 0));
  } else {
    lines.element(9, "physical", number(side.nDM1, 2, 0));
    if (second) lines.element(9, "optical", number(side.nDM2, 2, 0));
  }
  const bool ellipticVersion = versionIn("1.5.0#1.5.1");
  // "VARNOLT" gets the elliptic line only when it is true, whereas the other formats in these
  // versions, and "INTERNAL" in any version, also get an explicit "false".
  if (format("VARNOLT") && ellipticVersion) {
    if (side.nDM3 > 0) lines.element(9, "elliptic", "true");
  } else {
    if (ellipticVersion || internal) lines.element(9, "elliptic", side.nDM3 > 0 ? "true" : "false");
    if (internal && side.nDM3 > 0) lines.element(9, "physicalVertical", numberPadded(side.nDM3, 2, 0));
  }
  lines.close(6, "diameter");

  // Decentration.
  const double sign = horizontalDecentrationSign(side.cRL, settings.cDecentType, call.cXmlFormat);
  const bool shape = order && order->oForm && order->oForm->lForm;
  // Once the order has a shape, the decentration comes from the form and goes out for "INTERNAL"
  // only. The side's own values are used just for orders without a shape.
  if (shape && internal) {
    lines.open(6, "decentration");
    lines.element(9, "horizontal", number(sign * form.nDecX, 4, 1));
    lines.element(9, "vertical", number(form.nDecY, 4, 1));
    lines.close(6, "decentration");
  } else if (!shape && (side.nDecentX != 0 || side.lDecentX || side.nDecentY != 0 || side.lDecentY)) {
    lines.open(6, "decentration");
    // The flag lets a decentration of 0 be written as a value of its own. "INTERNAL" gets both
    // directions as soon as one of them is present. The sign applies to the horizontal value only.
    if (side.lDecentX || internal) lines.element(9, "horizontal", number(sign * side.nDecentX, 4, 1));
    if (side.lDecentY || internal) lines.element(9, "vertical", number(side.nDecentY, 4, 1));
    lines.close(6, "decentration");
  }

  if (flag(17) && format("KEMBRA")) lines.element(6, "waveFrontOptimisation", "true");

  // Thickness: one line, the first kind that has a value.
  const double drill = drillHoleThickness(formSide());
  bool thickness = false;
  if (side.nMinEdg > 0 || side.nMinCtr > 0 || drill > 0) {
    struct Kind {
      const char* reference;
      double value;
    };
    // The safety flag swaps the order in which edge and centre are tried. With edge 1.2, centre
    // 2.0 and no drill hole, a blank flag writes EDGE 1.2 and a set flag CENTER 2.0. A drill hole
    // thickness comes before both.
    const bool safety = !blank(side.cSafetyFlag);
    const Kind kinds[3] = {{"DRILLHOLE", drill},
                           safety ? Kind{"CENTER", side.nMinCtr} : Kind{"EDGE", side.nMinEdg},
                           safety ? Kind{"EDGE", side.nMinEdg} : Kind{"CENTER", side.nMinCtr}};
    // The search cannot fail, because the condition around it guarantees that one of the three
    // values is above 0. Keep the two in step, as the result is dereferenced without a check.
    const Kind* k =
        std::find_if(std::begin(kinds), std::end(kinds), [](const Kind& k) { return k.value > 0; });
    lines.element(6, "thickness", number(k->value, 4, 1), {{"reference", k->reference}});
    thickness = true;
  } else if (config::lensSettings().logical("PROGRAM", "TAMSELTEST", false)) {
    lines.element(6, "thickness", "2.80", {{"reference", "REDUCEWITHSHAPE"}});
  }
  // "JQX" gets either a thickness or the reduction mark, not both. The fixed test thickness above
  // does not count, since it leaves the variable false.
  if (side.lCTO && !(format("JQX") && thickness)) lines.element(6, "thicknessReduction", "true");
  if (flag(3)) lines.markup(6, "<thinningPrism><auto>NONE</auto></thinningPrism>");

  // Curve; the wish letter is compared as stored.
  const std::string& wish = ind.cBasecurve;
  // The wish "S" alone opens no curve block; a base curve does so with any wish.
  if (side.nBasCurv > 0 || (!blank(wish) && !equalsExact(wish, "S"))) {
    lines.open(6, "curve");
    if (side.nBasCurv > 0) lines.element(9, "baseCurve", number(side.nBasCurv, 5, 2));
    if (equalsExact(wish, "C") || equalsExact(wish, "D"))
      lines.element(9, "moreCurved", "true");
    else if (equalsExact(wish, "F") || equalsExact(wish, "V"))
      lines.element(9, "flat", "true");
    lines.close(6, "curve");
  }
  // An inset of 0 is written too when its flag is set, or for type "KI3" without an object
  // distance.
  if (ind.nInset > 0 || ind.lInset || (ind.nObjectDist == 0 && equalsExact(indType, "KI3")))
    lines.element(6, "inset", number(ind.nInset, 4, 1));
  if (!blank(ind.cNearType)) lines.element(6, "designType", allTrim(ind.cNearType));
  // A positive frame fit value suppresses the progression length.
  if (ind.nProgLen > 0 && !(ind.nFrameFit > 0))
    lines.element(6, "progressionLength", number(ind.nProgLen, 4, 1));
  lines.close(3, "geometry");

  if (flag(2)) {
    lines.open(3, "options");
    lines.element(7, "frosted", "true");
    lines.close(3, "options");
  }
  // The type is searched in the list as text, and a missing type counts as not contained, so a
  // side without individual data gets no frame fit.
  if (containsText("QO4#QO5#QO6#QO7", indType, EmptyNeedle::NotContained))
    lines.element(3, "frameFit", b2bPlain(ind.nFrameFit, "frameFit"));
  // "VARNOLT" gets the initials whatever the individual type is; the other formats only for the
  // listed types.
  if ((containsText("KIW#KI2#KI3#KI4#KI5#KI6#KI7#QOD#QO2#QO4#QO5", indType, EmptyNeedle::NotContained) ||
       format("VARNOLT")) &&
      !blank(ind.cInitial))
    lines.element(3, "engraving", allTrim(ind.cInitial));

  // The program's own extensions; texts as stored.
  const bool allowed = internal || settings.lExperimental;
  const bool design = allowed && !blank(indType);
  // The edition can drop the type and its string for "JQX" alone. The design type and the two
  // numbers after it depend on design and are still written.
  const bool individualLines = design && !(ownFormatOmitsIndividualLines(edition) && format("JQX"));
  const bool engravingText = !blank(side.cEngraving) && writesEngravingText(edition);
  // Outside "INTERNAL" the whole block needs XMLEXPERIMENTAL. In either case it is opened only
  // when at least one of its sources is filled.
  if (!allowed || !(individualLines || design || !blank(side.cSpecPrice) || !blank(side.cEngMask) ||
                    engravingText || !blank(side.cInkMask) || !blank(side.cAbsoEdge)))
    return;
  lines.open(3, "experimental");
  if (individualLines) {
    lines.element(6, "Individualtype", indType);
    lines.element(6, "Individualstring", ind.cString);
  }
  if (design) {
    if (ind.nDesignType > 0) lines.element(6, "designType", number(ind.nDesignType, 2, 0));
    if (ind.lFVS) lines.element(6, "fvs", number(ind.nFVS, 5, 1));
    if (ind.lNVS) lines.element(6, "nvs", number(ind.nNVS, 5, 1));
  }
  // The price type opens all three lines: a price or discount without a type is not written, while
  // a type with price 0 is.
  if (!blank(side.cSpecPrice)) {
    lines.element(6, "specPriceType", side.cSpecPrice);
    lines.element(6, "specPrice", number(side.nPrice, 10, 2));
    lines.element(6, "specDiscount", number(side.nDisCount, 10, 2));
  }
  // Text and mask share one element name, so only one is written and the text comes first. In an
  // edition that does not write the text, the mask is used even if the side has a text.
  if (engravingText)
    lines.element(6, "engraving", side.cEngraving);
  else if (!blank(side.cEngMask))
    lines.element(6, "engraving", side.cEngMask);
  if (!blank(side.cInkMask)) lines.element(6, "Cliche", side.cInkMask);
  if (!blank(side.cAbsoEdge)) lines.element(6, "AbsoEdge", side.cAbsoEdge);
  lines.close(3, "experimental");
}

}  // namespace orv::formats::b2boptic
