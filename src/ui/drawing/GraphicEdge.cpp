// Edge thickness around the shape: the curve at shape radius + thickness,
// the markers of the thinnest and thickest points, and the dashed circle
// the design details draw.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/Number.h"
#include "platform/Text.h"
#include "shape/geometry/ShapeOperations.h"
#include "ui/drawing/DetailValue.h"
#include "ui/drawing/Graphic.h"

namespace orv::ui::drawing {
namespace {

using platform::Value;

std::optional<double> numberAt(const Value& row, size_t i) {
  const Value& v = elementOf(row, i);
  if (!v.isNumber() || !std::isfinite(v.number())) return std::nullopt;
  return v.number();
}

std::string textAt(const Value& row, size_t i) {
  const Value& v = elementOf(row, i);
  return v.isText() ? v.text() : std::string();
}

// A value as the markers write it: one decimal, no blanks.
std::string shownValue(double v) { return platform::allTrim(platform::numberToText(v, 10, 1)); }

}  // namespace

// Gives an offset, not a page position: callers pass millimetres and add their own centre. With
// nConv at 2, a 30 mm radius ends 60 page units away.
PagePoint Graphic::polarOffset(double radiusMm, double angle) const {
  double x = 0, y = 0, r = radiusMm * nConv, a = angle;
  shape::geometry::TRANSFORMCOORDINATES(x, y, r, a, "P2K");
  return {x, y};
}

// The diameter is taken in page units; unlike polarOffset, nothing is scaled by nConv. Without an
// output object the call does nothing and returns true.
bool Graphic::DrawDashedCircle(PagePoint centre, double diameter) {
  if (!oPS) return true;
  const double r = diameter / 2;
  // Dashes start 6 degrees apart and span 2, which gives 60 dashes with gaps of 4 degrees. The pen
  // moves to the start of each dash first, so no stroke joins it to the one before.
  for (int a = 0; a < 360; a += 6) {
    double x = 0, y = 0, radius = r, angle = a;
    shape::geometry::TRANSFORMCOORDINATES(x, y, radius, angle, "P2K");
    oPS->moveTo({centre.x + x, centre.y + y});
    oPS->arc(centre, r, a, 2);
  }
  return true;
}

// All rows are checked before the segment is opened, so a rejected edge returns 0 with nothing
// drawn. The curve joins the points with straight lines in row order; nothing sorts them by angle,
// so the input must already run round the shape.
int Graphic::DrawEdge(std::string_view, const Value& aEdge, long nColor) {
  if (!ready() || !CheckShape() || !aCenter) return 0;
  struct Row {
    size_t position;
    double angle, radius, thickness;
  };
  std::vector<Row> rows;
  for (size_t i = 0; i < sizeOf(aEdge); ++i) {
    const Value& row = elementOf(aEdge, i);
    const auto a = numberAt(row, 0), r = numberAt(row, 1), t = numberAt(row, 2);
    // A row without its three numbers is left out.
    if (!a || !r || !t) continue;
    // A thickness that is no thickness makes no sound curve.
    if (*t < 0) return 0;
    rows.push_back({i, *a, *r, *t});
  }
  if (rows.empty()) return 0;

  const PagePoint c = *aCenter;
  const auto at = [&](double radius, double angle) {
    const PagePoint d = polarOffset(radius, angle);
    return PagePoint{c.x + d.x, c.y + d.y};
  };
  const int id = oPS->openSegment();
  oPS->setColor(nColor);
  oPS->beginPath();
  for (size_t k = 0; k < rows.size(); ++k) {
    const PagePoint p = at(rows[k].radius + rows[k].thickness, rows[k].angle);
    if (k == 0)
      oPS->moveTo(p);
    else
      oPS->lineTo(p);
  }
  oPS->endPath(true);
  oPS->paintPath(kOutline);
  // Spokes from the shape to the curve at input rows 0, 10, 20 and so on. The position is the
  // index in aEdge, so if row 10 was left out its spoke is missing, not moved to another row.
  for (const Row& row : rows)
    if (row.position % 10 == 0)
      oPS->line(at(row.radius, row.angle), at(row.radius + row.thickness, row.angle));
  oPS->setColor(1);
  oPS->closeSegment();
  // Appended, not set: ids of edges drawn earlier stay in the list.
  aSegment.append(SegmentSlots::kEdges, id);
  return id;
}

// Rows are read as kind, code or axis, angle, radius, value. MIN and MAX rows become discs; other
// rows become axis lines, drawn only with showValues. An empty list returns before the old segment
// is destroyed, so the previous markers stay.
int Graphic::DrawEdgeMarker(std::string_view side, const Value& markers, std::string_view cMode,
                            std::string_view style, bool showValues) {
  if (sizeOf(markers) == 0 || !ready()) return 0;
  const bool print = cMode == "P";
  // Disc radii in page units, not scaled by nConv; print doubles both.
  const double small = print ? 6 : 3, large = print ? 12 : 6;
  const PagePoint c = cSide == "B" ? (*aCenterB)[side == "R" ? 0 : 1] : *aCenter;
  const bool fill = style.empty() || style == "FILL";

  struct Entry {
    std::string code;
    double angle, radius, value;
  };
  std::vector<Entry> minimum, maximum;
  for (size_t i = 0; i < sizeOf(markers); ++i) {
    const Value& row = elementOf(markers, i);
    const std::string kind = textAt(row, 0);
    if (kind != "MIN" && kind != "MAX") continue;
    // A marker row needs its code, angle and radius.
    const auto angle = numberAt(row, 2), radius = numberAt(row, 3);
    if (sizeOf(row) < 4 || !angle || !radius) continue;
    const Entry e{textAt(row, 1), *angle, *radius, numberAt(row, 4).value_or(0.0)};
    (kind == "MIN" ? minimum : maximum).push_back(e);
  }

  const int old = aSegment.at(SegmentSlots::kEdgeMarkers);
  if (old) oPS->destroySegment(old);
  aSegment.set(SegmentSlots::kEdgeMarkers, 0);
  const int id = oPS->openSegment();

  const auto colourOf = [&](const Entry& e) {
    oPS->setColor(e.code == "ORG" ? nColorOriginal : nColorCompare);
  };
  const auto pointOf = [&](const Entry& e) {
    const PagePoint d = polarOffset(e.radius, e.angle);
    return PagePoint{c.x + d.x, c.y + d.y};
  };
  const auto drawList = [&](std::vector<Entry>& list, double r) {
    // The sort decides which entries become neighbours, and the pair test below compares
    // neighbours only. Being stable, it keeps the input order among equal codes.
    std::stable_sort(list.begin(), list.end(),
                     [](const Entry& a, const Entry& b) { return a.code < b.code; });
    bool pairFlag = false;
    for (size_t i = 0; i < list.size(); ++i) {
      if (pairFlag) {
        pairFlag = false;
        continue;
      }
      // Neighbours at exactly the same angle share one disc, drawn as two halves. With angles 45,
      // 45 and 90, the first pass draws both halves, the second only clears the flag and the third
      // draws a full disc.
      if (i + 1 < list.size() && list[i + 1].angle == list[i].angle) pairFlag = true;
      if (list[i].radius <= 0) continue;
      PagePoint p;
      if (pairFlag) {
        for (size_t k = i; k <= i + 1; ++k) {
          colourOf(list[k]);
          p = pointOf(list[k]);
          const bool original = list[k].code == "ORG";
          // Each half is filled without an outline in every style, as a
          // single disc is, so a pair never vanishes.
          oPS->moveTo({p.x, p.y + (original ? r : -r)});
          oPS->beginPath();
          // Starting at 90 or 270 and sweeping 180 gives opposite halves that meet on the vertical
          // diameter; the pen was placed at the matching start, above or below the centre.
          oPS->arc(p, r, original ? 90 : 270, 180);
          oPS->endPath(true);
          oPS->paintPath(kFill);
        }
      } else {
        colourOf(list[i]);
        p = pointOf(list[i]);
        oPS->circle(p, r, fill ? kOutlineFill : kFill);
      }
      if (showValues) oPS->stringAt({p.x + r + 5, p.y}, shownValue(list[i].value));
    }
  };
  drawList(minimum, small);
  drawList(maximum, large);

  if (showValues) {
    for (size_t i = 0; i < sizeOf(markers); ++i) {
      const Value& row = elementOf(markers, i);
      const std::string kind = textAt(row, 0);
      if (kind == "MIN" || kind == "MAX") continue;
      const auto angle = numberAt(row, 2), radius = numberAt(row, 3);
      // An axis row needs all five elements.
      if (sizeOf(row) < 5 || !angle || !radius) continue;
      const std::string axis = textAt(row, 1);
      // IN and OUT use only the horizontal part of this offset, other axes only the vertical part.
      // The line runs 5 units further out: a d.x of -80 ends at c.x - 85.
      const PagePoint d = polarOffset(*radius, *angle);
      if (axis == "IN" || axis == "OUT")
        oPS->line(c, {c.x + d.x + (d.x > 0 ? 5 : -5), c.y});
      else
        oPS->line(c, {c.x, c.y + d.y + (d.y > 0 ? 5 : -5)});
      const bool right = side == "R";
      // Stays empty for an axis name outside the four below, which then gets a line without text.
      std::optional<PagePoint> text;
      if ((axis == "IN" && right) || (axis == "OUT" && !right))
        text = PagePoint{c.x + d.x + 10, c.y - 5};
      else if (axis == "OUT" || axis == "IN")
        text = PagePoint{c.x + d.x - 25, c.y - 5};
      else if (axis == "TOP")
        text = PagePoint{c.x + 5, c.y + d.y + 5};
      else if (axis == "BTM")
        text = PagePoint{c.x + 5, c.y + d.y - 15};
      const Value& v = elementOf(row, 4);
      const double value = v.isNumber() ? v.number() : platform::leadingNumber(v.isText() ? v.text() : "");
      if (text && std::isfinite(value)) oPS->stringAt(*text, shownValue(value));
    }
  }
  oPS->setColor(1);
  oPS->closeSegment();
  aSegment.set(SegmentSlots::kEdgeMarkers, id);
  return id;
}

}  // namespace orv::ui::drawing
