// The design details over the frame shape: centre crosses, reference
// points, minimum diameter, boxing, axis, dashed circle and ring, and the
// marks of the lens kind (single vision, segment, progressive).
#include <cmath>
#include <memory>

#include "catalogue/LensProduct.h"
#include "config/Edition.h"
#include "config/EditionTable.h"
#include "config/Settings.h"
#include "order/Order_Header.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "shape/geometry/ShapeOperations.h"
#include "ui/drawing/DesignDetail.h"
#include "ui/drawing/DetailValue.h"
#include "ui/drawing/Graphic.h"

namespace orv::ui::drawing {
namespace {

using platform::Value;

// Builds new arrays at every depth, so later changes to the caller's arrays cannot alter the
// details kept for redrawing. Values that are not arrays are handed back as they are.
Value deepCopy(const Value& v) {
  if (!v.isArray() || !v.array()) return v;
  platform::Array out;
  out.reserve(v.array()->size());
  for (const Value& e : *v.array()) out.push_back(deepCopy(e));
  return Value::newArray(std::move(out));
}

// Halves go away from zero: -2.5 gives -3, where rounding half up would give -2.
double roundHalfAway(double v) { return std::round(v); }

bool finite(PagePoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// One side's detail: element n counted from 1, a missing one NIL.
struct Detail {
  // Only a reference, so the array must outlive the Detail and the painter built on it.
  const Value& d;
  const Value& at(int n) const { return elementOf(d, static_cast<size_t>(n - 1)); }
  bool empty(int n) const { return emptyValue(at(n)); }
  bool isNumber(int n) const { return at(n).isNumber(); }
  // Unset, text and non-finite elements all read as 0, which means no offset. Where an unset
  // element must differ from 0, the callers ask isNumber.
  double num(int n) const {
    const Value& v = at(n);
    return v.isNumber() && std::isfinite(v.number()) ? v.number() : 0;
  }
  std::string text(int n) const { return at(n).isText() ? at(n).text() : std::string(); }
  bool yes(int n) const { return at(n).isLogical() && at(n).logical(); }
};

// Editions whose single-vision individual and free-form lenses show their
// engraving marks (CONFIGURATION TYPE, MEROVANT TYPE when it is missing).
constexpr std::string_view kEngravesSingleVision[] = {"WOX"};

}  // namespace

// The drawing of one lens's details, sharing the object's space and scale.
class Graphic::DetailPainter {
 public:
  // Dereferences oPS at once, so it is built only after ready() has passed. Everything it draws
  // lands in the segment DrawDetail has open.
  DetailPainter(Graphic& g, const Detail& d, bool refDot, bool rightLens)
      : g_(g), ps_(*g.oPS), d_(d), refDot_(refDot), sign_(rightLens ? 1 : -1), right_(rightLens) {}

  double mm(double v) const { return v * g_.nConv; }
  PagePoint off(PagePoint p, double x, double y) const { return {p.x + mm(x), p.y + mm(y)}; }
  // An infinite or NaN coordinate drops the line instead of reaching the presentation space.
  void line(PagePoint a, PagePoint b) {
    if (finite(a) && finite(b)) ps_.line(a, b);
  }
  void dot(PagePoint p) {
    if (finite(p)) ps_.circle(p, mm(0.5), kOutlineFill);
  }

  void smallCross(PagePoint p) {
    line(off(p, 0, -1.5), off(p, 0, 1.5));
    line(off(p, -1.5, 0), off(p, 1.5, 0));
  }
  void guideLine(PagePoint p, bool rightToLeft) {
    if (rightToLeft)
      line(off(p, 15, 0), off(p, -15, 0));
    else
      line(off(p, -15, 0), off(p, 15, 0));
    line(off(p, 0, 1), off(p, 0, -1));
  }
  // Two circles of 1 mm radius stand 34 mm apart. The dashes on both sides of each start half a
  // millimetre off the rim: 17 + 1 + 0.5 = 18.5.
  void engravingMarks(PagePoint p) {
    if (!finite(p)) return;
    ps_.circle(off(p, 17, 0), mm(1), kOutline);
    ps_.circle(off(p, -17, 0), mm(1), kOutline);
    line(off(p, 18.5, 0), off(p, 22, 0));
    line(off(p, 15.5, 0), off(p, 12, 0));
    line(off(p, -18.5, 0), off(p, -22, 0));
    line(off(p, -15.5, 0), off(p, -12, 0));
  }
  // Both lines are 60 mm long and cross 4 mm below the point, 5 mm to its left for the right lens
  // and 5 mm to its right for the left lens: -35 to 25 has its middle at -5.
  void longCross(PagePoint p) {
    const double x = right_ ? -5 : 5;
    line(off(p, x, -34), off(p, x, 26));
    if (right_)
      line(off(p, -35, -4), off(p, 25, -4));
    else
      line(off(p, -25, -4), off(p, 35, -4));
  }
  // A partial arc of radius r mm, the current position moved to its start.
  void arcFrom(PagePoint centre, double r, double start, double sweep) {
    double x = 0, y = 0, radius = mm(r), angle = start;
    shape::geometry::TRANSFORMCOORDINATES(x, y, radius, angle, "P2K");
    const PagePoint from{centre.x + x, centre.y + y};
    // Checked before moveTo, so a bad value leaves the current position untouched.
    if (!finite(from) || !finite(centre) || !std::isfinite(sweep)) return;
    ps_.moveTo(from);
    ps_.arc(centre, mm(r), start, sweep);
  }
  // Reference point of the blank centre's frame, placed from C.
  PagePoint fromC(PagePoint c, int inset, int up) const {
    // Elements 7 and 8 are the place of C in that frame, so the differences lead from C to the
    // point: 32.5 against 35 in element 7 goes 2.5 mm left.
    return off(c, d_.num(inset) - d_.num(7), d_.num(up) - d_.num(8));
  }

  // The marks do not depend on each other. The small cross at C needs "SG" and a difference
  // between elements 7, 8 and 5, 6 in at least one coordinate.
  void singleVision(PagePoint a, PagePoint b, PagePoint c, bool engraving) {
    if (d_.yes(28)) guideLine(a, false);
    if (engraving && d_.text(44) == "1") engravingMarks(b);
    if (d_.text(55) == "SG" && (d_.num(7) != d_.num(5) || d_.num(8) != d_.num(6))) smallCross(c);
    if (d_.yes(56)) longCross(b);
  }

  void segment(PagePoint c, bool trifocal) {
    if (d_.yes(28)) guideLine(c, true);
    line(off(c, -1.5, 0), off(c, 1.5, 0));
    line(off(c, 0, -1.5), c);
    const double r1 = d_.num(14), r2 = d_.num(13), h = d_.num(16), w = d_.num(15);
    const std::string form = d_.text(17);
    if (form == "0" && r1 != 0 && r2 != 0 && h != 0) {
      // k is the distance between the arc centres, which lie at -r1 and r2 - h from C. With r1, r2
      // and k as sides, s is half the perimeter and r the radius of the inscribed circle; the
      // half-angle formula then gives the angle at each centre between the centre line and the
      // point where the arcs meet. For r1 = r2 = h = 20, k is 20, s is 30 and both angles are 60,
      // so the arcs start at 30 and 210 degrees and sweep 120 each.
      const double k = r1 + r2 - h, s = (r1 + r2 + k) / 2;
      const double r = std::sqrt((s - r2) * (s - r1) * (s - k) / s);
      const double a1 = 2 * std::atan(r / (s - r2)) * 180 / M_PI,
                   a2 = 2 * std::atan(r / (s - r1)) * 180 / M_PI;
      // Radii and depth that close no triangle have no outline.
      if (std::isfinite(a1) && std::isfinite(a2)) {
        arcFrom(off(c, 0, -r1), r1, roundHalfAway(90 - a1), roundHalfAway(2 * a1));
        arcFrom(off(c, 0, r2 - h), r2, roundHalfAway(270 - a2), roundHalfAway(2 * a2));
      }
    } else if (form == "1" && r2 != 0 && h != 0) {
      // A circle of radius r2 cut by a straight top through C. A depth equal to r2 leaves the
      // lower half, 180 to 360 degrees. For r2 = 14, depth 21 gives b = 60 and an arc from 150
      // over 240 degrees; depth 7 also gives b = 60, but an arc from 210 over 120.
      double start = 180, sweep = 180;
      if (h > r2) {
        const double b = std::acos((h - r2) / r2) * 180 / M_PI;
        start = 90 + b;
        sweep = 360 - 2 * b;
      } else if (h < r2) {
        const double b = std::acos((r2 - h) / r2) * 180 / M_PI;
        start = 270 - b;
        sweep = 2 * b;
      }
      // A depth beyond the whole circle has no outline.
      if (std::isfinite(start) && std::isfinite(sweep)) {
        start = roundHalfAway(start);
        sweep = roundHalfAway(sweep);
        const PagePoint centre = off(c, 0, r2 - h);
        const PagePoint at{roundHalfAway(centre.x), roundHalfAway(centre.y)};
        double x = 0, y = 0, radius = mm(r2), angle = start;
        shape::geometry::TRANSFORMCOORDINATES(x, y, radius, angle, "P2K");
        ps_.beginPath();
        ps_.moveTo({roundHalfAway(centre.x + x), roundHalfAway(centre.y + y)});
        ps_.arc(at, mm(r2), start, sweep);
        // Closing the path draws the straight top between the two ends of the arc.
        ps_.endPath(true);
        ps_.paintPath(kOutline);
      }
    } else if (form == "3" && (w != 0 || h != 0)) {
      // The circle hangs from C: width 24 gives radius 12 with the centre 12 mm below. The depth
      // stands in as diameter when there is no width.
      const double r = w > 0 ? w / 2 : h / 2;
      ps_.circle(off(c, 0, -r), mm(r), kOutline);
    }
    if (trifocal && !d_.empty(23) && r2 > d_.num(23)) {
      const double mid = d_.num(23);
      // Half the chord of the r2 circle at depth mid. With r2 = 14, h = 21 and mid = 7 the inner
      // term is 14 - 14 = 0, so the line runs through the circle's centre and reaches 14 mm to
      // both sides. A depth outside the circle gives NaN and no line.
      const double half = std::sqrt(r2 * r2 - std::pow(r2 - (h - mid), 2));
      if (std::isfinite(half)) line(off(c, half, -mid), off(c, -half, -mid));
    }
  }

  void farCircle(PagePoint c, bool withDot) {
    // Element 12 is a diameter; unset or 0, it gives a radius of 6 mm.
    const double r = d_.num(12) / 2 != 0 ? d_.num(12) / 2 : 6.0;
    const bool drp = d_.isNumber(26) && d_.isNumber(27);
    const PagePoint f = drp ? fromC(c, 26, 27) : off(c, 0, 6.0);
    // Starting at 300 degrees and sweeping 300, the arc ends at 240 and leaves a gap of 60 degrees
    // at the bottom.
    arcFrom(f, r, 300, 300);
    // The dot marks only a position the array gives, not the one assumed 6 mm above C.
    if (drp && withDot && refDot_) dot(f);
  }

  // The degressive kind takes its engraving marks from b instead of e, has no eye and no reference
  // dots, and falls back to a radius of 6 mm at n where the other kind uses 3.
  void progressive(PagePoint b, PagePoint c, PagePoint e, bool degressive) {
    engravingMarks(degressive ? b : e);
    smallCross(c);
    if (!degressive && d_.text(24) == "HBR") eye(c);
    farCircle(c, !degressive);
    const PagePoint n = fromC(c, 9, 10);
    if (degressive) {
      const double r = d_.num(11) / 2 != 0 ? d_.num(11) / 2 : 6.0;
      if (finite(n)) ps_.circle(n, mm(r), kOutline);
    } else {
      const double r = d_.num(11) / 2 != 0 ? d_.num(11) / 2 : 3.0;
      const double x1 = d_.num(47), y1 = d_.num(48), x2 = d_.num(49), y2 = d_.num(50);
      // Two opposite corners replace the circle with four quarter arcs centred on the corners of
      // their rectangle. A 0 in any of the four coordinates counts as unset and brings the circle
      // back.
      if (x1 != 0 && y1 != 0 && x2 != 0 && y2 != 0 && (x1 != x2 || y1 != y2)) {
        const auto corner = [&](double x, double y, double start) {
          arcFrom(off(c, x - d_.num(7), y - d_.num(8)), r, start, 90);
        };
        // The start angles depend on which x lies to the right, so that the quarters bulge
        // outwards, with y1 as the upper edge.
        if (x1 > x2) {
          corner(x1, y1, 0);
          corner(x2, y1, 90);
          corner(x1, y2, 270);
          corner(x2, y2, 180);
        } else {
          corner(x1, y1, 90);
          corner(x2, y1, 0);
          corner(x1, y2, 180);
          corner(x2, y2, 270);
        }
      } else {
        if (finite(n)) ps_.circle(n, mm(r), kOutline);
        if (refDot_) dot(n);
      }
    }
    if (d_.yes(56)) longCross(c);
  }

  // sign_ mirrors the figure, which lies to the right of C on a right lens and to the left on a
  // left lens. Marker and text attributes are put back at the end, so later marks and labels keep
  // their own.
  void eye(PagePoint c) {
    AttrArray marker(attr::kMarkerCount);
    marker[attr::kAmSymbol - 1] = kMarkerDot;
    const AttrArray keptMarker = ps_.setMarkerAttrs(marker);
    AttrArray text(attr::kStringCount);
    text[attr::kAsHorizAlign - 1] = align::Centre;
    text[attr::kAsVertAlign - 1] = -1;
    const AttrArray keptText = ps_.setStringAttrs(text);
    const double s = sign_;
    const PagePoint q = off(c, s * 16.0, 2.0);
    line(off(c, 0, 2.0), off(c, 0, 1.5));
    line(off(c, -1.5, 2.0), off(c, 1.5, 2.0));
    if (finite(q)) {
      ps_.circle(q, mm(1.0), kOutline, ArcParams{2.5, 1});
      ps_.circle(q, mm(1.0), kOutline);
      ps_.marker(q);
    }
    line(off(c, s * 13.5, 2.0), off(c, s * 8.5, 2.0));
    line(off(c, s * 13.5, 2.0), off(c, s * 8.5, 0));
    const PagePoint t = off(c, s * 7.0, 2.0);
    if (finite(t)) ps_.stringAt(t, "0");
    ps_.setMarkerAttrs(keptMarker);
    ps_.setStringAttrs(keptText);
  }

 private:
  Graphic& g_;
  PresentationSpace& ps_;
  const Detail& d_;
  bool refDot_;
  double sign_;
  bool right_;
};

// A value that is not an order gives NIL. The null sources select the fallbacks named at the
// declaration of prepareDetail. The result covers one side, so a two-side drawing needs two calls
// joined as {right, left}.
Value Graphic::PrepareDetail(const Value& order, const Value& product, std::string_view side) {
  const auto o = std::dynamic_pointer_cast<order::Order_Header>(order.isObject() ? order.object() : nullptr);
  if (!o) return Value();
  const std::string s(side.empty() ? std::string_view(cSide) : side);
  auto p = std::dynamic_pointer_cast<catalogue::LensProduct>(product.isObject() ? product.object() : nullptr);
  // Without a product the array holds what the other sources give.
  if (!p) p = std::make_shared<catalogue::LensProduct>(s == "R" ? "R" : "L");
  return prepareDetail(*o, nullptr, nullptr, nullptr, *p, s);
}

int Graphic::DrawDetail(const Value& details, std::string_view cMode, bool) {
  const config::Settings ini = config::lensSettings();
  const bool refDot = ini.logical("SHAPE", "DRAWREFDOT", false);
  const bool ocCircle = ini.logical("SHAPE", "DRAWOCCIRCLE", false);
  const bool engraving =
      config::editionIn(kEngravesSingleVision, config::edition(ini).configurationOrTypeIfMissing());
  const double width = printLineWidth();
  // Shape or crib alone is enough. Returning before openInSlot keeps the earlier detail segment.
  if (!ready() || (!CheckShape() && !CheckCrib())) return 0;
  if (cMode.empty()) cMode = "S";
  const bool print = cMode == "P";
  const int lenses = cSide == "B" ? 2 : 1;

  const int id = openInSlot(SegmentSlots::kDetail);
  const bool widen = print && width > 1;
  if (widen) {
    AttrArray a(attr::kLineCount);
    a[attr::kAlWidth - 1] = width;
    oPS->setLineAttrs(a);
  } else if (!print) {
    clipToArea();
  }
  // Empty details leave the stored array in force, so the last one is drawn again; once clear has
  // emptied it, only the centre crosses remain.
  if (!emptyValue(details)) aShapeDetail = deepCopy(details);
  // On a filled shape the crosses take the background colour, since the outline colour would not
  // show on a fill of the same colour.
  oPS->setColor(print ? 1 : (lFill ? nColorBG : nColorFG));

  for (int i = 0; i < lenses; ++i) {
    const PagePoint ctr = lenses == 2 ? (*aCenterB)[static_cast<size_t>(i)] : *aCenter;
    const double arm = 2.5 * nConv;
    oPS->line({roundHalfAway(ctr.x - arm), ctr.y}, {roundHalfAway(ctr.x + arm), ctr.y});
    oPS->line({ctr.x, roundHalfAway(ctr.y - arm)}, {ctr.x, roundHalfAway(ctr.y + arm)});
    // The cross is already drawn, so a lens without details keeps it and the loop goes on to the
    // next lens.
    if (emptyValue(aShapeDetail)) continue;
    const Value& side = lenses == 2 ? elementOf(aShapeDetail, static_cast<size_t>(i)) : aShapeDetail;
    if (emptyValue(side)) continue;
    const bool right = lenses == 2 ? i == 0 : cSide == "R";
    const Detail d{side};
    DetailPainter m(*this, d, refDot, right);
    const auto add = [&](PagePoint p, int x, int y, double k = 1) {
      return PagePoint{p.x + k * d.num(x) * nConv, p.y + k * d.num(y) * nConv};
    };

    PagePoint o, a, b, e, c;
    // With "1" in element 61 the points a, b and c are placed from the lens centre and o is worked
    // back from b or a; otherwise o is the lens centre and the others follow from it. Without 59
    // and 60, b comes from a by the difference of their offsets from o: 3 in element 38 and 1 in
    // element 34 put b 2 mm to the right of a.
    if (d.text(61) == "1") {
      a = add(ctr, 53, 54);
      b = d.isNumber(59) && d.isNumber(60)
              ? add(ctr, 59, 60)
              : PagePoint{a.x + (d.num(38) - d.num(34)) * nConv, a.y + (d.num(39) - d.num(35)) * nConv};
      e = add(b, 62, 63, -1);
      c = add(ctr, 32, 33);
      o = d.isNumber(38) && d.isNumber(39) ? add(b, 38, 39, -1) : add(a, 34, 35, -1);
    } else {
      o = ctr;
      a = add(o, 34, 35);
      b = add(o, 38, 39);
      e = add(b, 62, 63, -1);
      c = add(o, 40, 41);
    }

    oPS->setColor(print ? 1 : 2);
    m.dot(o);
    oPS->setColor(print ? 1 : 3);
    m.dot(a);
    // Element 19 is a diameter in mm. The oval form passes its half axes in mm and the bare scale
    // as radius: 70 gives 35 by 30.
    if (!d.empty(19) && ini.logical("SHAPE", "MINDM", false) && finite(a)) {
      const double half = d.num(19) / 2;
      if (d.text(29) == "O")
        oPS->circle(a, nConv, kOutline, ArcParams{half, half - 5});
      else
        oPS->circle(a, half * nConv, kOutline);
    }
    const Value& box = d.at(21);
    if (!d.empty(21) && ini.logical("SHAPE", "BOXING", false)) {
      const double w = elementOf(box, 0).number(), h = elementOf(box, 1).number();
      oPS->setColor(1);
      oPS->box({ctr.x - w / 2 * nConv, ctr.y - h / 2 * nConv}, {ctr.x + w / 2 * nConv, ctr.y + h / 2 * nConv},
               kOutline);
      AttrArray t(attr::kStringCount);
      t[attr::kAsHorizAlign - 1] = align::Centre;
      t[attr::kAsVertAlign - 1] = align::Bottom;
      const AttrArray kept = oPS->setStringAttrs(t);
      oPS->stringAt({ctr.x, ctr.y + 3 + h / 2 * nConv}, platform::numberToText(w, 5, 2));
      // The height stands on the left of a right lens and on the right of a left one, aligned so
      // that the text runs away from the box.
      t[attr::kAsHorizAlign - 1] = right ? align::Right : align::Left;
      t[attr::kAsVertAlign - 1] = -1;
      oPS->setStringAttrs(t);
      oPS->stringAt({right ? ctr.x - 3 - w / 2 * nConv : ctr.x + 3 + w / 2 * nConv, ctr.y},
                    platform::numberToText(h, 5, 2));
      oPS->setStringAttrs(kept);
    }
    oPS->setColor(print ? 1 : nColorDetail);
    if (finite(b)) oPS->circle(b, 0.5 * nConv, ocCircle ? kOutline : kOutlineFill);
    // A number 0 counts as empty and draws no axis, while the text "0" is not empty and draws a
    // horizontal one.
    if (!d.empty(57)) {
      const double axis = d.at(57).isNumber() ? d.num(57) : platform::leadingNumber(d.text(57));
      // Three dashes of 5 mm on each side of b, the second set mirrored through it, leave the
      // inner 13 mm free. The conversion works in mm here because off applies the scale.
      for (const auto& [r1, r2] : {std::pair{32.0, 27.0}, {25.0, 20.0}, {18.0, 13.0}}) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, ra = r1, rb = r2, an = axis, bn = axis;
        shape::geometry::TRANSFORMCOORDINATES(x1, y1, ra, an, "P2K");
        shape::geometry::TRANSFORMCOORDINATES(x2, y2, rb, bn, "P2K");
        m.line(m.off(b, x1, y1), m.off(b, x2, y2));
        m.line(m.off(b, -x1, -y1), m.off(b, -x2, -y2));
      }
    }
    if (!d.empty(51) && d.num(51) > 0 && finite(b)) DrawDashedCircle(b, d.num(51) * nConv);
    if (!d.empty(58) && d.num(58) > 0 && finite(o)) {
      oPS->setColor(15);
      oPS->circle(o, d.num(58) / 2 * nConv, kOutline);
    }
    // The ring above may have left colour 15 set, so the marks of the lens kind need their colour
    // chosen again.
    oPS->setColor(print ? 1 : nColorDetail);
    // "1" and "2" share the segment marks, "2" adding the trifocal line; "3" and "4" share the
    // progressive marks, "4" being degressive. Any other text draws no marks of a kind.
    const std::string kind = d.text(3);
    if (kind == "0")
      m.singleVision(a, b, c, engraving);
    else if (kind == "1" || kind == "2")
      m.segment(c, kind == "2");
    else if (kind == "3" || kind == "4")
      m.progressive(b, c, e, kind == "4");
  }

  // Undoes exactly what was set before the loop: the clip path on the screen, the line width on a
  // print that was widened.
  if (!print) {
    oPS->clipOff();
  } else if (widen) {
    AttrArray a(attr::kLineCount);
    a[attr::kAlWidth - 1] = 1;
    oPS->setLineAttrs(a);
  }
  oPS->setColor(1);
  oPS->closeSegment();
  aSegment.set(SegmentSlots::kDetail, id);
  return id;
}

}  // namespace orv::ui::drawing
