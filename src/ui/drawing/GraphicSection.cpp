// Lens sections of the ordered and the comparison lens, and the boxing of
// the shape as a dimension drawing.
#include <cmath>
#include <memory>
#include <vector>

#include "shape/geometry/ShapeMeasures.h"
#include "ui/PrintFont.h"
#include "ui/drawing/Graphic.h"

namespace orv::ui::drawing {
namespace {

using platform::Value;

// One row of the cut. The distance and the heights are in millimetres until profile scales them by
// nConv.
struct CutPoint {
  double angle, distance, front, back, frontCmp, backCmp;
  bool comparison;  // the row carries the comparison lens's heights
};

// The attribute constants count from 1 and the array from 0, hence the - 1.
AttrArray lineType(int type) {
  AttrArray a(attr::kLineCount);
  a[attr::kAlType - 1] = type;
  return a;
}

}  // namespace

// All rows are checked before the old segment is destroyed, so rejected input returns 0 and leaves
// the previous section standing. A row holds four numbers, or six with the comparison lens; one
// shorter row turns the comparison off for the whole cut.
int Graphic::DrawSection(std::string_view cDirection, const Value& aCut) {
  if (cDirection.empty() || !aCut.isArray() || !aCut.array() || aCut.array()->empty() || !ready()) return 0;
  std::vector<CutPoint> points;
  bool comparison = true;
  for (const Value& row : *aCut.array()) {
    const std::vector<double> n = numbersOf(row);
    // A point without the ordered lens's four numbers makes no section.
    if (n.size() < 4) return 0;
    for (size_t i = 0; i < n.size() && i < 6; ++i)
      if (!std::isfinite(n[i])) return 0;
    const bool cmp = n.size() >= 6;
    comparison = comparison && cmp;
    points.push_back({n[0], n[1], n[2], n[3], cmp ? n[4] : 0, cmp ? n[5] : 0, cmp});
  }

  const int old = aSegment.at(SegmentSlots::kSection);
  if (old) oPS->destroySegment(old);
  aSegment.set(SegmentSlots::kSection, 0);
  const int id = oPS->openSegment();
  const bool horizontal = cDirection == "HORI";
  // How far each profile sits from the centre, taken from the height in both directions. At a
  // height of 400 the ordered lens is 100 units above or left of the centre, the comparison lens
  // 100 below or right.
  const double quarter = aSize.y / 4;

  const auto profile = [&](long color, PagePoint base, bool compared) {
    const auto at = [&](const CutPoint& p, bool backward) {
      const double h = compared ? (backward ? p.backCmp : p.frontCmp) : (backward ? p.back : p.front);
      if (horizontal) {
        // The angle only gives the distance its sign: with nConv at 2, 30 mm at 180 degrees lies
        // 60 units left of the base. In the vertical cut, angles up to 180 point up.
        const bool rightHalf = p.angle >= 270 || p.angle <= 90;
        return PagePoint{base.x + (rightHalf ? 1 : -1) * p.distance * nConv, base.y + h * nConv};
      }
      const bool upperHalf = p.angle <= 180;
      return PagePoint{base.x + h * nConv, base.y + (upperHalf ? 1 : -1) * p.distance * nConv};
    };
    oPS->setColor(color);
    oPS->beginPath();
    oPS->moveTo(at(points.front(), false));
    for (size_t i = 1; i < points.size(); ++i) oPS->lineTo(at(points[i], false));
    // Returns along the back in reverse, so both surfaces form one outline: front points 0, 1, 2,
    // then back points 2, 1, 0. The index is compared before it is decremented, so the unsigned
    // count handles 0 and stops.
    for (size_t i = points.size(); i-- > 0;) oPS->lineTo(at(points[i], true));
    oPS->endPath(true);
    oPS->paintPath(lFill ? kFill : kOutline);
  };
  const PagePoint c = *aCenter;
  // Too few points, or no positive back height at the first point, skips the profile. The segment
  // is stored all the same, even when it stays empty.
  if (points.size() >= 4 && points.front().back > 0)
    profile(nColorOriginal, horizontal ? PagePoint{c.x, c.y + quarter} : PagePoint{c.x - quarter, c.y},
            false);
  if (comparison && points.size() >= 6 && points.front().backCmp > 0)
    profile(nColorCompare, horizontal ? PagePoint{c.x, c.y - quarter} : PagePoint{c.x + quarter, c.y}, true);
  oPS->setColor(1);
  oPS->closeSegment();
  aSegment.set(SegmentSlots::kSection, id);
  return id;
}

int Graphic::DrawBoxing(std::string_view cMode) {
  if (!ready() || !CheckShape()) return 0;
  if (cMode.empty()) cMode = "S";
  if (cSide == "B") return 0;
  // The shape of the side shown: a left-side picture has no right shape to box.
  const PolarShape& shape = cSide == "L" ? aTrcL : aTrcR;
  if (shape.empty()) return 0;
  const shape::geometry::Boxing box = shape::geometry::boxOf(shape);
  const double xMax = box.xmax, xMin = box.xmin, yMax = box.ymax, yMin = box.ymin;
  // An infinite or NaN bound makes the sum non-finite, opposite infinities included, so one test
  // covers all four.
  if (!std::isfinite(xMax + xMin + yMax + yMin)) return 0;

  const int old = aSegment.at(SegmentSlots::kBoxing);
  if (old) oPS->destroySegment(old);
  aSegment.set(SegmentSlots::kBoxing, 0);
  const int id = oPS->openSegment();
  const PagePoint c = *aCenter;
  if (cMode != "P") clipToArea();
  oPS->setColor(1);
  oPS->setFont(PrintFont::fromCompoundName("10.Arial Fett"));
  const auto at = [&](double x, double y) { return PagePoint{c.x + x * nConv, c.y + y * nConv}; };
  const auto line = [&](double x1, double y1, double x2, double y2) { oPS->line(at(x1, y1), at(x2, y2)); };

  // The dashed lines run 5 mm past the box on both ends. The default type must be back before the
  // dimensions are drawn.
  oPS->setLineAttrs(lineType(linetype::ShortDash));
  line(xMax, yMax + 5, xMax, yMin - 5);
  line(xMin, yMax + 5, xMin, yMin - 5);
  line(xMax + 5, yMax, xMin - 5, yMax);
  line(xMax + 5, yMin, xMin - 5, yMin);
  oPS->setLineAttrs(lineType(linetype::Default));

  // A dimension: the shaft between the arrowheads' bases, the two open
  // arrowheads, then its letter.
  struct Dimension {
    const char* letter;
    double x1, y1, x2, y2;     // the tips, mm
    double tx, ty;             // the text anchor, mm
    int horizontal, vertical;  // alignment set before the letter; -2 keeps it
  };
  constexpr int keep = -2;
  // The order matters: an alignment marked keep is the one left by an earlier letter. Y1 relies on
  // Baseline from Y, and X1 on Centre from X. Y1 and Y2 split the height at 0, X1 and X2 the
  // width.
  const Dimension dims[] = {
      {"Y", xMin - 3, yMax, xMin - 3, yMin, xMin - 4, 0, align::Right, align::Baseline},
      {"Y1", xMax + 3, yMax, xMax + 3, 0, xMax + 4, yMax / 2, align::Left, keep},
      {"Y2", xMax + 3, 0, xMax + 3, yMin, xMax + 4, yMin / 2, keep, keep},
      {"X", xMax, yMax + 3, xMin, yMax + 3, 0, yMax + 4, align::Centre, keep},
      {"X1", xMax, yMin - 3, 0, yMin - 3, xMax / 2, yMin - 4, keep, align::Top},
      {"X2", 0, yMin - 3, xMin, yMin - 3, xMin / 2, yMin - 4, keep, keep},
  };
  for (const Dimension& d : dims) {
    const bool vertical = d.x1 == d.x2;
    const double len = std::hypot(d.x2 - d.x1, d.y2 - d.y1);
    // Unit direction from the first tip to the second; a zero length gives 0 instead of a division
    // by zero. The shaft stops 1.5 mm inside each tip: for Y with yMax 20 and yMin -18 it runs
    // from 18.5 to -16.5.
    const double ux = len > 0 ? (d.x2 - d.x1) / len : 0, uy = len > 0 ? (d.y2 - d.y1) / len : 0;
    const double bx1 = d.x1 + 1.5 * ux, by1 = d.y1 + 1.5 * uy, bx2 = d.x2 - 1.5 * ux, by2 = d.y2 - 1.5 * uy;
    line(bx1, by1, bx2, by2);
    const auto arrow = [&](double tx, double ty, double bx, double by) {
      // The first base corner: the smaller x on a vertical shaft, the larger y on a horizontal one.
      const double ax = vertical ? bx - 1 : bx, ay = vertical ? by : by + 1;
      const double cx = vertical ? bx + 1 : bx, cy = vertical ? by : by - 1;
      line(ax, ay, tx, ty);
      line(tx, ty, cx, cy);
      line(cx, cy, ax, ay);
    };
    arrow(d.x1, d.y1, bx1, by1);
    arrow(d.x2, d.y2, bx2, by2);
    if (d.horizontal != keep || d.vertical != keep) {
      AttrArray a(attr::kStringCount);
      if (d.horizontal != keep) a[attr::kAsHorizAlign - 1] = d.horizontal;
      if (d.vertical != keep) a[attr::kAsVertAlign - 1] = d.vertical;
      oPS->setStringAttrs(a);
    }
    oPS->stringAt(at(d.tx, d.ty), d.letter);
  }
  oPS->closeSegment();
  aSegment.set(SegmentSlots::kBoxing, id);
  return id;
}

}  // namespace orv::ui::drawing
