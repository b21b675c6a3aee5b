/*
 * Writes a polar shape as host-system text and builds the 36-sector Varnolt shape from a
 * converter's data. hostShapeText resamples the shape to the point count of the layout and then
 * writes it line by line through the fixed-width number helpers. The by-name GENERATEHOSTSHAPE
 * unpacks its arguments for it, but sends "FRO" to a VCA record object instead.
 * GENERATEVARNOLTSHAPE calls the converter, turns the traced side to the right-hand orientation,
 * enlarges it on request and splits it into sectors. Input that can't be used gives empty text or
 * empty sectors, not an error.
 */
#include "shape/geometry/HostShape.h"

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "shape/geometry/ShapeInterpolation.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/geometry/VarnoltShape.h"

namespace orv::shape::geometry {

namespace {

constexpr const char* kCrLf = "\r\n";

// A number in a fixed field; one too wide for it keeps the field's width
// with its largest (or smallest) value rather than asterisks or more digits.
std::string field(double value, int width, int decimals) {
  // Asterisks in the text are the sign that the number did not fit. The limit then leaves room for
  // the decimal point and a minus sign: width 6 with two decimals gives 999.99 at most and -99.99
  // at least.
  std::string text = platform::numberToText(value, width, decimals);
  if (text.find('*') == std::string::npos) return text;
  const int digits = width - (decimals > 0 ? decimals + 1 : 0) - (value < 0 ? 1 : 0);
  const double limit =
      (std::pow(10.0, digits) - 1.0) + (decimals > 0 ? 1.0 - std::pow(10.0, -decimals) : 0.0);
  return platform::numberToText(value < 0 ? -limit : limit, width, decimals);
}

std::string trimmed(double value, int width, int decimals) {
  return platform::allTrim(field(value, width, decimals));
}

// The head of a header line is seven characters wide: a longer label loses its end, a shorter one
// is padded on the left, so "AB12" gets three blanks in front.
std::string headLabel(std::string_view label) {
  const std::string t = platform::allTrim(label);
  return t.size() >= 7 ? t.substr(0, 7) : std::string(7 - t.size(), ' ') + t;
}

// An empty result counts as a failure too, so callers may read the first point of a returned shape
// without checking.
std::optional<PolarShape> resampledTo(const PolarShape& shape, long long count) {
  PolarShape out;
  if (shape.empty() ||
      Interpolation(static_cast<long long>(shape.size()), count, shape, out, "C") != kResampled ||
      out.empty())
    return std::nullopt;
  return out;
}

}  // namespace

std::string hostShapeText(std::string_view format, const PolarShape& shape, const HostShapeFields& f) {
  const bool hff = format == "HFF", frk = format == "FRK", frm = format == "FRM";
  if (!hff && !frk && !frm) return {};
  // Both 128-point layouts share this resampling; the format was checked before it, so an unknown
  // one costs no work.
  const std::optional<PolarShape> points = resampledTo(shape, hff ? 36 : 128);
  if (!points) return {};
  const PolarShape& p = *points;
  std::string out;
  const auto line = [&out](const std::string& text) { out += text + kCrLf; };

  if (hff) {
    line("[Rand]");
    line("VersatzX=0.00");
    line("VersatzY=0.00");
    line("Typ=Freiform");
    line("Punkte=36");
    line("Winkel=" + trimmed(platform::leadingNumber(f.startAngle), 6, 2));
    // Numbering starts at 1 with the second point. The first point is held back and written after
    // the loop as number 36 at 360 degrees, which closes the outline.
    for (std::size_t k = 1; k < 36 && k < p.size(); ++k) {
      const std::string n = std::to_string(k);
      line("W" + n + "=" + trimmed(p[k].angle, 6, 2));
      line("V" + n + "=" + trimmed(p[k].radius, 6, 2));
    }
    line("W36=360.00");
    line("V36=" + trimmed(p[0].radius, 6, 2));
    return out;
  }
  const std::string sideFlag = f.side == "L" ? "1" : "0";
  // The lens type is looked up inside "1 2", with an empty one counted as found: "1", "2" and an
  // empty type give the line with 2, "0" the line with 1, and a type such as "3" the line with 4.
  if (frk) {
    // The header carries the current date and time, so the same shape gives different text from
    // one call to the next.
    line(headLabel(f.label) + "  R/L=" + sideFlag + "    FsNr=00000    " +
         platform::dateToText(platform::today()) + "    " + platform::currentTimeText());
    // The texts are held in the OEM code page ("\x84" is a-umlaut there).
    if (f.lensType == "0")
      line(
          "     1    ! Einst\x84"
          "rkenglas");
    else if (platform::containsText("1 2", f.lensType, platform::EmptyNeedle::Contained))
      line(
          "     2    ! Mehrst\x84"
          "rkenglas");
    else
      line("     4    ! Gleitsichtglas");
    // Lengths are written in tenths of a millimetre without decimals: a decentration of 2.5
    // becomes 25, right-aligned in six columns.
    line(field(f.decentration.x * 10, 6, 0) + "    ! X-Dez.");
    line(field(f.decentration.y * 10, 6, 0) + "    ! Y-Dez.");
    for (const PolarPoint& q : p) line(field(q.radius * 10, 6, 0) + "    !" + field(q.angle, 5, 1));
    // The first radius is repeated at 360 degrees to close the outline, so 128 points give 129
    // lines. The FRM layout below has no such closing line.
    line(field(p[0].radius * 10, 6, 0) + "    !360.0");
    return out;
  }
  line(headLabel(f.label) + "  " + sideFlag);
  line(field(platform::leadingNumber(f.startAngle), 4, 0) + "  Startwinkel");
  for (const PolarPoint& q : p) line(field(q.radius * 10, 4, 0) + "  " + field(q.angle, 5, 1));
  return out;
}

void registerHostShapeFunctions(platform::FunctionRegistry& r) {
  r.bind(
      "GENERATEHOSTSHAPE",
      [](std::string_view format, std::string_view side, std::string_view label, std::string_view lensType,
         const platform::Array& decentration, const platform::Value& shapeArg, const platform::Value& angle) {
        const std::optional<PolarShape> shape = shapeFrom(shapeArg);
        if (!shape) return std::string();
        // "FRO" has to be caught here because hostShapeText does not know it and would return
        // empty text.
        if (format == "FRO") {
          const std::optional<PolarShape> points = resampledTo(*shape, 360);
          const platform::ObjectPtr vca = platform::classes().create("VCA_Header");
          if (!points || !vca) return std::string();
          const platform::Value record(vca);
          // The record's writer takes both sides; the one not wanted is passed as an empty array.
          const platform::Value s = shapeValue(*points), none = platform::Value::newArray({});
          const bool right = side != "L";
          const platform::EvalResult text = platform::callMethod(
              record, "GenerateVCAShape",
              {right ? s : none, right ? none : s,
               platform::Value::newArray({1.0, 360.0, platform::Value(std::string(right ? "R" : "L"))})});
          return text.ok() && text.value.isText() ? text.value.text() : std::string();
        }
        HostShapeFields f;
        f.side = std::string(side);
        f.label = std::string(label);
        f.lensType = std::string(lensType);
        // Decentration values absent from the array count as 0, so a short or empty array is
        // accepted.
        const auto at = [&](std::size_t i) {
          return i < decentration.size() ? decentration[i].number() : 0.0;
        };
        f.decentration = {at(0), at(1)};
        // The angle may arrive as number or text. It is kept as text because hostShapeText reads
        // its leading number.
        f.startAngle = angle.isNumber() ? platform::numberToText(angle.number()) : angle.text();
        return hostShapeText(format, *shape, f);
      },
      {{"cFormat", ""}, {"cSide", "R"}, "cLabel", "cLensType", "aDecentration", "aShape", "cStartAngle"});
  r.bind("GENERATEVARNOLTSHAPE",
         [](const platform::Value& converter, std::string_view side, double enlargement) {
           platform::Array result(36);
           platform::Value right = platform::Value::newArray({}), left = platform::Value::newArray({});
           platform::ArgList args;
           // Convert fills right and left through the references; its return value is read
           // separately below for the box size.
           args.add("ARR").add("0").add(3600.0).ref(right).ref(left);
           const platform::EvalResult data = platform::callMethod(converter, "Convert", args);
           // Any side but "R" takes the left shape here, while GENERATEHOSTSHAPE takes any side
           // but "L" as right.
           const platform::Value& traced = side == "R" ? right : left;
           std::optional<PolarShape> shape = shapeFrom(traced);
           // Fewer than 3600 points leave the sectors they do not reach empty.
           if (!data.ok() || !shape || shape->empty()) return result;
           const platform::Array* rows = data.value.isArray() ? data.value.array().get() : nullptr;
           // Gives the first element of a row in the converter's result, or nothing when the row
           // is missing or empty, so that a missing size is not mistaken for 0.
           const auto cell = [&](std::size_t row) {
             if (!rows || rows->size() <= row || !(*rows)[row].isArray() || (*rows)[row].array()->empty())
               return std::optional<double>();
             return std::optional<double>((*(*rows)[row].array())[0].number());
           };
           const std::optional<double> width = cell(0), height = cell(1);
           PolarShape oriented = *shape;
           // The left shape is mirrored first, because the sectors below are worked out as for a
           // right one.
           if (side != "R") MirrorShape(oriented, "Y");
           // The enlargement is added to the full width and height: 2 on a width of 50 asks for
           // 52. Unless both sizes are known the shape keeps its size.
           if (enlargement != 0.0 && width && height) {
             SCALESHAPE(oriented, "X0", *width + enlargement);
             SCALESHAPE(oriented, "Y0", *height + enlargement);
           }
           const VarnoltShape sectors = varnoltShape(oriented, "R");
           // A sector without a value leaves its place in the result unset, so the positions of
           // the others do not shift.
           for (std::size_t i = 0; i < sectors.size(); ++i)
             if (sectors[i]) result[i] = platform::Value::newArray({sectors[i]->angle, sectors[i]->radius});
           return result;
         },
         {"oTracer", {"cSide", "R"}, {"nEnlarge", 0.0}});
}

}  // namespace orv::shape::geometry
