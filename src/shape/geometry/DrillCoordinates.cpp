/*
 * Measures how far drill holes lie from the lens contour, moves them with a changed contour and
 * converts hole positions between reference systems. contourHalves splits the contour into a
 * positive-x and a negative-x side, each running from top to bottom, and edgeX finds the contour's
 * x at a given height on such a half; the distance functions rest on these two. Drh_EdgeDist and
 * Drh_Move change the hole arrays in place, whereas the transformation works on copies.
 */
#include "shape/geometry/DrillCoordinates.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/ShapeMeasures.h"
#include "shape/geometry/ShapeOperations.h"

namespace orv::shape::geometry {

using platform::equalsExact;
using platform::Value;

namespace {

// Says what a height at or above the half's first point yields: no edge, or that point's x.
enum class AboveFirst { NoEdge, FirstPoint };

std::optional<double> edgeX(const std::vector<CartesianPoint>& half, double height,
                            AboveFirst first = AboveFirst::NoEdge) {
  // The half must be sorted by falling y. The search stops at the first point not above the
  // height; a height below the whole half has no edge in either mode.
  size_t i = 0;
  while (i < half.size() && half[i].y > height) ++i;
  if (i >= half.size()) return std::nullopt;
  if (i == 0) return first == AboveFirst::FirstPoint ? std::optional<double>(half[0].x) : std::nullopt;
  const CartesianPoint& below = half[i];
  const CartesianPoint& above = half[i - 1];
  if (below.y == height) return below.x;
  // Linear between the two neighbours: from (30, 0) to (28, 5), height 2 gives 30 - 2 * 2 / 5 =
  // 29.2. above.y is greater than the height and below.y less, so the divisor cannot be 0.
  return below.x + (above.x - below.x) * (height - below.y) / (above.y - below.y);
}

// The first character of a code selects the x reference, the second the y reference, so both must
// be present.
bool validCode(std::string_view code) { return code.size() >= 2; }

}  // namespace

ContourHalves contourHalves(const PolarShape& shape) {
  ContourHalves h;
  const size_t n = shape.size();
  if (n == 0) return h;
  const auto point = [&](size_t oneBased) { return toCartesian(shape[oneBased - 1]); };
  const auto nd = static_cast<double>(n);
  // For 360 points floor and ceil agree: the positive half takes points 90 down to 1 and 360 down
  // to 270, the negative half 90 up to 270, so both share the end points. For 10 points they
  // differ, giving 2, 1, 10, 9, 8 and 3 to 7 with none shared.
  const auto quarter = static_cast<size_t>(std::floor(nd * 0.25));
  const auto quarterUp = static_cast<size_t>(std::ceil(nd * 0.25));
  const auto threeQuarters = static_cast<size_t>(std::floor(nd * 0.75));
  const auto threeQuartersUp = static_cast<size_t>(std::ceil(nd * 0.75));
  for (size_t i = quarter; i >= 1; --i) h.positive.push_back(point(i));
  for (size_t i = n; i >= std::max<size_t>(threeQuartersUp, 1); --i) h.positive.push_back(point(i));
  for (size_t i = std::max<size_t>(quarterUp, 1); i <= threeQuarters; ++i) h.negative.push_back(point(i));
  return h;
}

// Edge minus point, or 0.0 when the half has no edge at that height.
double DRH_CalcEdgeDist(CartesianPoint point, const std::vector<CartesianPoint>& half) {
  const std::optional<double> x = edgeX(half, point.y);
  return x ? *x - point.x : 0.0;
}

// Point minus edge, the opposite sign to DRH_CalcEdgeDist: a hole at 25 with the edge at 30 gives
// -5. Above the half, the first point serves as the edge.
double holeEdgeDistance(CartesianPoint point, const std::vector<CartesianPoint>& half) {
  const std::optional<double> x = edgeX(half, point.y, AboveFirst::FirstPoint);
  return x ? point.x - *x : 0.0;
}

namespace {

double field(const platform::Array& hole, size_t oneBased) {
  const Value& v = hole[oneBased - 1];
  return v.isNumber() ? v.number() : 0.0;
}

// Gives null for a hole with fewer than seven fields, so callers may read fields 1 to 7 without
// testing the size.
platform::Array* holeAt(platform::Array& holes, size_t index) {
  Value& h = holes[index];
  return h.isArray() && h.array()->size() >= 7 ? h.array().get() : nullptr;
}

}  // namespace

void Drh_EdgeDist(const PolarShape& shape, platform::Array& holes, std::string_view side, size_t hole) {
  if (holes.empty() || shape.empty()) return;
  const bool right = side == "R";
  PolarShape contour = shape;
  if (!right) MirrorShape(contour, "Y");
  const ContourHalves halves = contourHalves(contour);
  // hole counts from 1 and 0 means all: 3 covers index 2 alone, and a number past the end gives an
  // empty range.
  const size_t first = hole == 0 ? 0 : hole - 1;
  const size_t last = hole == 0 ? holes.size() : std::min(hole, holes.size());
  for (size_t i = first; i < last; ++i) {
    platform::Array* h = holeAt(holes, i);
    if (!h) continue;
    const double startX = field(*h, 1);
    // Only a hole without a tag gets one from the sign of its x; an existing tag is trusted over
    // the position.
    if (h->size() == 7) h->push_back(Value((startX >= 0) == right ? "N" : "T"));
    const Value& tag = (*h)[7];
    const bool nasal = tag.isText() && tag.text() == "N";
    // On a left lens the nasal side is the negative one. A left hole at x = 20 is tagged T, so
    // nasal and right are both false and the positive half is used.
    const bool positive = nasal == right;
    const double d = holeEdgeDistance({startX, field(*h, 2)}, positive ? halves.positive : halves.negative);
    // The tag is in place by now, so eight fields means no distance yet; otherwise field 9 is
    // overwritten.
    if (h->size() == 8)
      h->push_back(Value(d));
    else
      (*h)[8] = Value(d);
  }
}

void Drh_Move(const PolarShape& shape, platform::Array& holes, std::string_view side) {
  for (size_t i = 0; i < holes.size(); ++i) {
    platform::Array* h = holeAt(holes, i);
    if (!h) continue;
    // A hole never measured takes its distance now and does not move.
    if (h->size() < 9) {
      Drh_EdgeDist(shape, holes, side, i + 1);
      continue;
    }
    // The stored distance must be read first, because the new measurement overwrites field 9.
    const double reference = field(*h, 9);
    Drh_EdgeDist(shape, holes, side, i + 1);
    // Example: a hole at 25 was measured at -5 from an edge at 30. With the edge now at 28 it
    // measures -3, the shift is -2 and the hole goes to 23, again -5 from the edge. Both ends move
    // alike, and the old distance is put back as the reference for the next move.
    const double shift = reference - field(*h, 9);
    (*h)[0] = Value(field(*h, 1) + shift);
    (*h)[2] = Value(field(*h, 3) + shift);
    (*h)[8] = Value(reference);
  }
}

HolePosition DRH_TransformCoordinates(const PolarShape& shape, HolePosition hole, std::string_view side,
                                      std::string_view from, std::string_view to) {
  if (!validCode(from) || !validCode(to) || from == to) return hole;
  // Only box and contour references need a shape; other conversions go through with an empty one.
  const bool measures =
      from[0] == 'B' || from[0] == 'H' || from[1] == 'B' || to[0] == 'B' || to[0] == 'H' || to[1] == 'B';
  if (shape.empty() && measures) return hole;

  const Boxing box = boxOf(shape);
  const bool right = equalsExact(side, "R"), left = equalsExact(side, "L");
  ContourHalves halves;
  if (from[0] == 'H' || to[0] == 'H') halves = contourHalves(shape);

  // The half the source position lies on.
  bool positiveHalf;
  if (!hole.marker.empty())
    positiveHalf = (hole.marker == "N" && right) || (hole.marker == "T" && left);
  else
    positiveHalf = hole.startX >= 0;
  const double sign = positiveHalf ? 1.0 : -1.0;
  const double ymin = std::fabs(box.ymin);
  const bool fromBottom = from[1] == 'B';

  double sX, eX;
  switch (from[0]) {
    case 'B':
      // With a marker, x is a distance inwards from the box side: 5 gives 25 for xmax = 30, or -25
      // for xmin = -30.
      if (!hole.marker.empty()) {
        sX = positiveHalf ? box.xmax - hole.startX : box.xmin + hole.startX;
        eX = positiveHalf ? box.xmax - hole.endX : box.xmin + hole.endX;
      } else if (hole.startX >= 0) {
        sX = box.xmax - hole.startX;
        eX = box.xmax - hole.endX;
      } else {
        sX = hole.startX - box.xmin;
        eX = hole.endX - box.xmin;
      }
      break;
    case 'H': {
      const std::vector<CartesianPoint>& half = positiveHalf ? halves.positive : halves.negative;
      const auto fromEdge = [&](double x, double y) {
        // The contour's y is measured from the centre, so a height given from the bottom is
        // shifted before the lookup. An edge at 29 and a distance of 4 give 25, on the negative
        // half -29 and 4 give -25; without an edge x is passed through.
        const std::optional<double> edge = edgeX(half, fromBottom ? y - ymin : y);
        return edge ? *edge - sign * x : x;
      };
      sX = fromEdge(hole.startX, hole.startY);
      eX = fromEdge(hole.endX, hole.endY);
      break;
    }
    default:
      sX = hole.startX;
      eX = hole.endX;
  }
  // From here on all four coordinates are relative to the centre, whatever the source was.
  const double sY = fromBottom ? hole.startY - ymin : hole.startY;
  const double eY = fromBottom ? hole.endY - ymin : hole.endY;

  // The marker is set anew from the side and the converted x; the target step below relies on this
  // one, not on the one passed in.
  hole.marker.assign(1, (right && sX >= 0) || (left && sX <= 0) ? 'N' : 'T');

  switch (to[0]) {
    case 'B':
      // The start alone picks the box side for both ends, so a slot crossing the centre keeps one
      // reference: xmax = 30 with x from 2 to -3 gives 28 and 33.
      hole.startX = sX >= 0 ? box.xmax - sX : sX - box.xmin;
      hole.endX = sX >= 0 ? box.xmax - eX : eX - box.xmin;
      break;
    case 'H': {
      double length = eX - sX;
      // On the positive half the edge distance shrinks as x grows. With the edge at 29 and a slot
      // from 20 to 24, the start distance is 9, the length -4 and the end distance 5.
      if ((hole.marker == "N" && right) || (hole.marker == "T" && left)) length = -length;
      hole.startX =
          sX > 0 ? DRH_CalcEdgeDist({sX, sY}, halves.positive) : -DRH_CalcEdgeDist({sX, sY}, halves.negative);
      // A slot's end follows from its length, not from the contour at its own height.
      hole.endX = hole.startX + length;
      break;
    }
    default:
      hole.startX = sX;
      hole.endX = eX;
  }
  const bool toBottom = to[1] == 'B';
  hole.startY = toBottom ? ymin + sY : sY;
  hole.endY = toBottom ? ymin + eY : eY;
  return hole;
}

Value workingHole(const Value& hole) {
  if (!hole.isArray()) return Value::newArray();
  platform::Array a = *hole.array();
  // Makes room for the marker at index 7: added at the end of seven fields, or inserted into ten
  // so that the last three move up by one. The caller's hole is not changed.
  if (a.size() == 7)
    a.push_back("");
  else if (a.size() == 10)
    a.insert(a.begin() + 7, Value(""));
  return Value::newArray(std::move(a));
}

namespace {

std::vector<CartesianPoint> pointsFrom(const Value& v) {
  std::vector<CartesianPoint> out;
  if (!v.isArray()) return out;
  for (const Value& p : *v.array()) {
    if (!p.isArray() || p.array()->size() < 2 || !(*p.array())[0].isNumber() || !(*p.array())[1].isNumber())
      return {};
    out.push_back({(*p.array())[0].number(), (*p.array())[1].number()});
  }
  return out;
}

Value transformByName(const Value& shape, const Value& hole, std::string_view side, std::string_view from,
                      std::string_view to) {
  Value work = workingHole(hole);
  platform::Array& a = *work.array();
  // Each early return hands back the working copy, with its marker field added but its coordinates
  // unconverted.
  if (a.empty() || !validCode(from) || !validCode(to) || from == to) return work;
  const std::optional<PolarShape> s = shapeFrom(shape);
  if (!s || a.size() < 4) return work;
  for (size_t i = 0; i < 4; ++i)
    if (!a[i].isNumber()) return work;
  HolePosition p{a[0].number(), a[1].number(), a[2].number(), a[3].number(),
                 a.size() >= 8 ? a[7].text() : ""};
  const HolePosition q = DRH_TransformCoordinates(*s, p, side, from, to);
  a[0] = q.startX;
  a[1] = q.startY;
  a[2] = q.endX;
  a[3] = q.endY;
  // Holes of four to six fields get past workingHole unextended and are lengthened here to hold
  // the marker.
  if (a.size() < 8) a.resize(8);
  a[7] = q.marker;
  return work;
}

}  // namespace

void registerDrillCoordinateFunctions(platform::FunctionRegistry& r) {
  r.bind("DRH_TransformCoordinates", &transformByName, {"aShape", "aHole", "cSide", "cFrom", "cTo"});
  r.bind(
      "DRH_CalcEdgeDist",
      [](const Value& pos, const Value& half) {
        if (!pos.isArray() || pos.array()->size() < 2) return 0.0;
        return DRH_CalcEdgeDist({(*pos.array())[0].number(), (*pos.array())[1].number()}, pointsFrom(half));
      },
      {"aPos", "aHalf"});
}

}  // namespace orv::shape::geometry
