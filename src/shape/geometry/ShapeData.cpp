/*
 * Builds substitute outlines for a record that has none and feeds them back into that record. For
 * each requested side it works out half sizes and a limiting diameter, either from the box members
 * or from the drill holes, then generates a 360-point crib and caps its radii. The outlines of
 * both sides are collected first, turned into text by the record's own method and read back by
 * another, together with the drill lines. Members are reached by name through small helpers that
 * turn a failed read into an empty or zero value.
 */
#include "shape/geometry/ShapeData.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "shape/geometry/Cribs.h"
#include "shape/geometry/PolarShape.h"

namespace orv::shape::geometry {

namespace {

using platform::Value;

// kDone does not promise an outline: it is also returned for an unknown mode and when no side
// yielded a usable size.
enum ShapeDataResult { kDone = 0, kEmptyBox = -1, kHasShape = -2, kBoxOutOfRange = -3 };

// A failed read and a member that is not text both give an empty string, which the callers treat
// like a blank field.
std::string textMember(const Value& object, std::string_view name) {
  const platform::EvalResult r = platform::getMember(object, name);
  return r.ok() && r.value.isText() ? r.value.text() : std::string();
}

double numberMember(const Value& object, std::string_view name) {
  const platform::EvalResult r = platform::getMember(object, name);
  return r.ok() ? r.value.number() : 0.0;
}

Value objectMember(const Value& object, std::string_view name) {
  const platform::EvalResult r = platform::getMember(object, name);
  return r.ok() ? r.value : Value();
}

void set(const Value& object, std::string_view name, Value v) {
  platform::setMember(object, name, std::move(v));
}

std::string trimmed(double value, int width, int decimals) {
  return platform::allTrim(platform::numberToText(value, width, decimals));
}

// A failed call or a result that is not an array gives no holes, and entries with fewer than two
// elements are skipped.
std::vector<CartesianPoint> drillHolesByName(double diameter, std::string_view kind, std::string_view side) {
  const platform::EvalResult r = platform::functions().call(
      "ZEQ_GENERATEDRILLHOLE", {Value(diameter), Value(std::string(kind)), Value(std::string(side))});
  std::vector<CartesianPoint> holes;
  if (!r.ok() || !r.value.isArray()) return holes;
  for (const Value& h : *r.value.array())
    if (h.isArray() && h.array()->size() >= 2)
      holes.push_back({(*h.array())[0].number(), (*h.array())[1].number()});
  return holes;
}

int generateShapeData(const Value& vca, std::string_view mode, std::string_view kind) {
  // Tested before anything is written, so a record that already has a form stays as it is.
  if (platform::getMember(vca, "lForm").value.logical()) return kHasShape;
  const bool box = mode == "BOX", drh = mode == "DRH";
  if (!box && !drh) return kDone;

  Value form;
  if (drh) {
    if (const platform::ObjectPtr made = platform::classes().create("Form_Header")) {
      form = Value(made);
      platform::callMethod(form, "init", {});
      platform::callMethod(form, "clear", {});
    }
  }
  PolarShape shapes[2];
  std::string drill;
  const std::string sides = textMember(vca, "cSide");
  for (int s = 0; s < 2; ++s) {
    const bool right = s == 0;
    // An empty side text selects both sides, as does "B"; "R" or "L" selects one.
    if (!platform::containsText(right ? "B#R" : "B#L", sides, platform::EmptyNeedle::Contained)) continue;
    const std::string letter = right ? "R" : "L";
    const Value side = objectMember(vca, right ? "oSideR" : "oSideL");
    double halfWidth = 0.0, halfHeight = 0.0, limit = 0.0;
    if (box) {
      const std::string h = textMember(side, "HBOX"), v = textMember(side, "VBOX");
      // Either side can end the whole run. In this mode nothing has been written to the record by
      // then, so a bad left box also discards a right outline already made.
      if (platform::allTrim(h).empty() || platform::allTrim(v).empty()) return kEmptyBox;
      const double width = platform::leadingNumber(h), height = platform::leadingNumber(v);
      // Both bounds are exclusive: 10 and 100 are refused, 10.5 and 99.5 pass.
      if (width <= 10.0 || height <= 10.0 || width >= 100.0 || height >= 100.0) return kBoxOutOfRange;
      const double fed = platform::leadingNumber(textMember(side, "FED"));
      limit = fed > 0.0 ? fed : 80.0;
      halfWidth = width / 2.0, halfHeight = height / 2.0;
    } else {
      const std::string crib = textMember(side, "CRIB"), dia = textMember(side, "DIA");
      // CRIB goes before DIA whenever it is not blank, even if it reads as zero; the side is then
      // skipped without trying DIA.
      const double diameter = !platform::allTrim(crib).empty()  ? platform::leadingNumber(crib)
                              : !platform::allTrim(dia).empty() ? platform::leadingNumber(dia)
                                                                : 0.0;
      if (diameter <= 0.0) continue;
      for (const CartesianPoint& hole : drillHolesByName(diameter, kind, letter)) {
        // The box is centred on the origin and reaches the farthest hole on each axis: holes at
        // (-12, 3) and (10, -5) give half sizes 12 and 5, hence a box of 24 by 10.
        halfWidth = std::max(halfWidth, std::abs(hole.x));
        halfHeight = std::max(halfHeight, std::abs(hole.y));
        drill += "DRILL=" + letter + ";" + trimmed(hole.x, 8, 2) + ";" + trimmed(hole.y, 8, 2) + ";;;;;;\r\n";
      }
      if (halfWidth > 0.0 && halfHeight > 0.0) {
        set(side, "HBOX", Value(trimmed(2 * halfWidth, 5, 2)));
        set(side, "VBOX", Value(trimmed(2 * halfHeight, 5, 2)));
      }
      // Taking 2 off the diameter keeps the outline 1 inside the crib radius: a diameter of 70
      // caps the radii at 34.
      limit = diameter - 2.0;
      // The box sizes are read back from the side's members, so this has to follow the writing of
      // HBOX and VBOX above.
      const Value formSide = objectMember(form, right ? "oSideR" : "oSideL");
      set(form, "nDbl", Value(20.0));
      set(formSide, "aBox",
          Value::newArray({platform::leadingNumber(textMember(side, "HBOX")),
                           platform::leadingNumber(textMember(side, "VBOX"))}));
      // With both values present the decentration is calculated from them; otherwise they are
      // calculated from the decentration. Both ways end with nPD and nHeight in the form, which
      // are copied back to the record below.
      const std::string ipd = textMember(side, "IPD"), height = textMember(side, "SEGHT");
      if (!platform::allTrim(ipd).empty() && !platform::allTrim(height).empty()) {
        set(formSide, "nPD", Value(platform::leadingNumber(ipd)));
        set(formSide, "nHeight", Value(platform::leadingNumber(height)));
        platform::callMethod(formSide, "CalcDecentration", {});
      } else {
        // The inward amount changes sign with the side: 2.5 becomes 2.5 on the right and -2.5 on
        // the left.
        const double in = platform::leadingNumber(textMember(side, "SBOCIN"));
        set(formSide, "nDecX", Value(right ? in : -in));
        set(formSide, "nDecY", Value(platform::leadingNumber(textMember(side, "SBOCUP"))));
        platform::callMethod(formSide, "CalcPDHeight", {});
      }
      set(vca, "DBL", Value("20"));
      set(vca, "ETYP", Value("2"));
      set(vca, "FTYP", Value("3"));
      set(side, "IPD", Value(trimmed(numberMember(formSide, "nPD"), 5, 2)));
      set(side, "SEGHT", Value(trimmed(numberMember(formSide, "nHeight"), 5, 2)));
      set(side, "BEVP", Value("7"));
      set(side, "BEVM", Value("0"));
    }
    if (halfWidth > 0.0 && halfHeight > 0.0) {
      PolarShape crib;
      if (GENERATECRIBSHAPE("RT", halfWidth, halfHeight, 0.0, 360, crib)) {
        // Cuts back only what reaches beyond the limit: with a limit of 54, a radius of 29.15
        // becomes 27 and one of 25 stays.
        for (PolarPoint& p : crib) p.radius = std::min(p.radius, limit / 2.0);
        shapes[s] = crib;
      }
    }
  }
  const auto hasRadius = [](const PolarShape& p) { return !p.empty() && p.front().radius != 0.0; };
  // One usable side is enough, and the other is then passed on as an empty shape. Without any, the
  // collected drill lines are dropped too.
  if (hasRadius(shapes[0]) || hasRadius(shapes[1])) {
    const platform::EvalResult text =
        platform::callMethod(vca, "GenerateVCAShape", {shapeValue(shapes[0]), shapeValue(shapes[1])});
    if (text.ok() && text.value.isText())
      platform::callMethod(vca, "AnalyseVCA", {Value(text.value.text() + drill)});
  }
  return kDone;
}

}  // namespace

void registerShapeDataFunctions(platform::FunctionRegistry& r) {
  r.bind("GENERATESHAPEDATA",
         [](const Value& vca, std::string_view mode, std::string_view kind, const Value&) {
           return generateShapeData(vca, mode, kind);
         },
         {"oVCA", {"cMode", "BOX"}, {"cKind", ""}, "oConnection"});
}

}  // namespace orv::shape::geometry
