/*
 * Resizes, turns, resets and stores a lens contour together with its drill holes, all on one
 * ShapeModState. The state keeps the starting contour and holes beside working copies, and six
 * sizes both as field text and as numbers in aVal. startShapeMod() must fill it first; stepSize()
 * changes only a size and its text, and scaleShape() then applies that field to the contour. While
 * editing, only the right holes follow the contour; storeShape() settles the left ones when it
 * centres the shape and converts it to VCA text.
 */
#include "windows/shape/ShapeModification.h"

#include <cmath>

#include "platform/Number.h"
#include "shape/geometry/DrillCoordinates.h"
#include "shape/geometry/ShapeMeasures.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "util/StrToHex.h"

namespace orv::windows::shape {

namespace geo = orv::shape::geometry;
using platform::Array;
using platform::Value;

namespace {

// The scaling caps every radius at 40 mm: a larger size cannot be reached.
constexpr double kMaxWhole = 80.0;
// A half size is a single radius, so its limit is the cap itself and the whole size may be twice
// that.
constexpr double kMaxHalf = 40.0;

double rounded(double v, int nRound) { return platform::roundHalfAway(v, nRound); }

// The order of the six is fixed: width, height, two halves of the width, two halves of the height.
// scaleShape() and kSizeCodes are indexed the same way.
void fieldsFromBox(ShapeModState& s, double width, double height) {
  const double values[6] = {width, height, width / 2, width / 2, height / 2, height / 2};
  for (int i = 0; i < 6; ++i) s.fields[i] = sizeText(values[i], s.nRound);
}

void valuesFromBox(ShapeModState& s, double width, double height) {
  const double values[6] = {width, height, width / 2, width / 2, height / 2, height / 2};
  for (int i = 0; i < 6; ++i) s.aVal[i] = rounded(values[i], s.nRound);
}

// Counts positions from 1 and reads a value that is not a number as 0; the caller must have
// checked that the hole is an array long enough.
double field(const Value& hole, size_t oneBased) {
  const Value& v = (*hole.array())[oneBased - 1];
  return v.isNumber() ? v.number() : 0.0;
}

// Start and end y follow the centring.
void lowerHoles(Array& holes, double dy) {
  // Positions 2 and 4 are the two y values, so an entry with fewer than four values is left
  // untouched.
  for (Value& h : holes) {
    if (!h.isArray() || h.array()->size() < 4) continue;
    (*h.array())[1] = Value(field(h, 2) - dy);
    (*h.array())[3] = Value(field(h, 4) - dy);
  }
}

}  // namespace

std::string sizeText(double value, int nRound) {
  std::string text = platform::numberToText(value, 5, nRound);
  // An asterisk marks a number that does not fit the width of 5: 100 with two decimals needs six
  // characters, so it is written again without a set width.
  if (text.find('*') == std::string::npos) return text;
  return platform::fixedText(value, nRound);
}

// Takes a comma as the decimal point and ignores outer blanks, so " 52,5 " gives 52.5; blank or
// non-decimal text gives nullopt.
std::optional<double> sizeValue(std::string_view text) {
  std::string t(text);
  for (char& c : t)
    if (c == ',') c = '.';
  const size_t from = t.find_first_not_of(' ');
  const size_t to = t.find_last_not_of(' ');
  if (from == std::string::npos) return std::nullopt;
  t = t.substr(from, to - from + 1);
  if (!platform::isDecimalText(t, false)) return std::nullopt;
  return platform::leadingNumber(t);
}

// Each hole gets an array of its own, so moving the working holes does not alter the originals
// kept for the reset.
Array copyHoles(const Array& holes) {
  Array out;
  for (const Value& h : holes) out.push_back(h.isArray() ? Value::newArray(*h.array()) : h);
  return out;
}

ShapeModState startShapeMod(const geo::PolarShape& shape, const Array& holesR, const Array& holesL,
                            double width, double height, int nRound) {
  ShapeModState s;
  s.nRound = nRound;
  s.aTrcR = shape;
  s.aScaleTrc = shape;
  s.aDrillholeR = copyHoles(holesR);
  s.aDrhOrgR = copyHoles(holesR);
  s.aDrillholeL = copyHoles(holesL);
  s.aDrhOrgL = copyHoles(holesL);
  fieldsFromBox(s, width, height);
  valuesFromBox(s, width, height);
  // Edge distances are worked out for the working lists only; the originals stay as they came in,
  // which is why resetShape() has to call this again.
  if (!s.aDrillholeR.empty()) geo::Drh_EdgeDist(s.aScaleTrc, s.aDrillholeR, "R");
  if (!s.aDrillholeL.empty()) geo::Drh_EdgeDist(s.aScaleTrc, s.aDrillholeL, "L");
  return s;
}

// Code 43 adds 0.5 and 45 takes it off, starting from the number in aVal and not from typed text.
// No limit applies here; scaleShape() tests the range.
void stepSize(ShapeModState& s, int n, int keyCode) {
  if (n < 0 || n > 5 || (keyCode != 43 && keyCode != 45)) return;
  s.aVal[n] += keyCode == 43 ? 0.5 : -0.5;
  std::string text = platform::numberToText(s.aVal[n], 6, s.nRound);
  text.erase(0, text.find_first_not_of(' '));
  s.fields[n] = text;
}

bool scaleShape(ShapeModState& s, int n) {
  if (n < 0 || n > 5) return false;
  const std::optional<double> entered = sizeValue(s.fields[n]);
  if (!entered || *entered <= 0 || *entered > (n < 2 ? kMaxWhole : kMaxHalf)) {
    s.fields[n] = sizeText(s.aVal[n], s.nRound);
    return false;
  }
  const double width = sizeValue(s.fields[0]).value_or(0);
  const double height = sizeValue(s.fields[1]).value_or(0);
  // A new whole size is split evenly: 52 gives halves of 26 and 26. The halves are read back
  // below, so this has to come first.
  if (n == 0) s.fields[2] = s.fields[3] = sizeText(width / 2, s.nRound);
  if (n == 1) s.fields[4] = s.fields[5] = sizeText(height / 2, s.nRound);
  double part[4];
  for (int i = 0; i < 4; ++i) part[i] = sizeValue(s.fields[i + 2]).value_or(0);
  // Unequal halves, such as 27 and 25, set the flag for their axis, and their sum of 52 becomes
  // the whole.
  if (part[0] != part[1]) s.disableX = true;
  if (part[2] != part[3]) s.disableY = true;
  s.fields[0] = sizeText(part[0] + part[1], s.nRound);
  s.fields[1] = sizeText(part[2] + part[3], s.nRound);

  const double newValue = n == 0 ? width : n == 1 ? height : part[n - 2];
  // SCALESHAPE leaves a zero extent as it is rather than divide by it.
  geo::SCALESHAPE(s.aScaleTrc, kSizeCodes[n], newValue, false);
  // The holes are moved after the scaling because they are placed against the new contour.
  geo::Drh_Move(s.aScaleTrc, s.aDrillholeR, "R");

  const double values[6] = {width, height, part[0], part[1], part[2], part[3]};
  for (int i = 0; i < 6; ++i) s.aVal[i] = rounded(values[i], s.nRound);
  // Read back from the field so that the number agrees with the text shown: 52.25 at one decimal
  // gives halves of 26.1 and a whole of 52.2, not 52.3.
  s.aVal[n] = rounded(sizeValue(s.fields[n]).value_or(0), s.nRound);
  return true;
}

void rotateShape(ShapeModState& s, std::string_view direction, double degrees) {
  geo::RotateShape(s.aScaleTrc, direction, degrees);
  // Turning changes the extents, so all six sizes are taken anew from the box, with the halves
  // equal again.
  const geo::Boxing box = geo::boxOf(s.aScaleTrc);
  fieldsFromBox(s, box.width(), box.height());
  valuesFromBox(s, box.width(), box.height());
  geo::Drh_Move(s.aScaleTrc, s.aDrillholeR, "R");
}

void resetShape(ShapeModState& s) {
  s.aScaleTrc = s.aTrcR;
  // Copied and not handed over, so the originals are still there for another reset.
  s.aDrillholeR = copyHoles(s.aDrhOrgR);
  s.aDrillholeL = copyHoles(s.aDrhOrgL);
  if (!s.aDrillholeR.empty()) geo::Drh_EdgeDist(s.aScaleTrc, s.aDrillholeR, "R");
  if (!s.aDrillholeL.empty()) geo::Drh_EdgeDist(s.aScaleTrc, s.aDrillholeL, "L");
  const geo::Boxing box = geo::boxOf(s.aTrcR);
  fieldsFromBox(s, box.width(), box.height());
}

// Works on the state itself: the contour and holes stay centred afterwards, even when the
// conversion fails and nullopt is returned.
std::optional<StoredShape> storeShape(ShapeModState& s, std::string_view tracerType) {
  const geo::CartesianPoint centre = geo::CENTERSHAPE(s.aScaleTrc);
  if (!s.aDrillholeR.empty()) {
    lowerHoles(s.aDrillholeR, centre.y);
    geo::Drh_Move(s.aScaleTrc, s.aDrillholeR, "R");
    // Right holes take precedence: the left list is replaced by their mirror image, made after the
    // move so that it has the final positions. A hole at x 12 goes to -12 and keeps its y.
    s.aDrillholeL = copyHoles(s.aDrillholeR);
    for (Value& h : s.aDrillholeL) {
      if (!h.isArray() || h.array()->size() < 3) continue;
      (*h.array())[0] = Value(-field(h, 1));
      (*h.array())[2] = Value(-field(h, 3));
    }
  } else if (!s.aDrillholeL.empty()) {
    // Holes only on the left stay, moved as the mirrored contour moved.
    lowerHoles(s.aDrillholeL, centre.y);
    geo::Drh_Move(s.aScaleTrc, s.aDrillholeL, "L");
  }
  orv::shape::tracer::VQ_TracerConvert convert;
  if (!convert.SetTracerString(geo::shapeValue(s.aScaleTrc), "ARRNAT", std::string("R"))) return std::nullopt;
  Array right, left;
  const Array record = convert.Convert("VCA", "0", 720, right, left, Array{Value(1), Value(720), Value("B")});
  const std::string text = !record.empty() && record[0].isText() ? record[0].text() : std::string();
  if (text.empty()) return std::nullopt;
  StoredShape out;
  out.tracerHex = util::STRTOHEX(text);
  // Only "TBLVCA" is kept as the type; any other type is stored as "MODVCA".
  out.tracerType = tracerType == "TBLVCA" ? "TBLVCA" : "MODVCA";
  out.holesR = copyHoles(s.aDrillholeR);
  out.holesL = copyHoles(s.aDrillholeL);
  return out;
}

}  // namespace orv::windows::shape
