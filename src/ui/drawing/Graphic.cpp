/*
 * Places millimetre contours, a grid and drill holes on a presentation space and keeps the number
 * of each figure's segment, so that one can be replaced, deleted or painted again. The setters
 * turn by-name arrays into polar contours; create fixes the scale nConv and the centres from which
 * the drawing methods get device points. Those methods test ready() first, open a segment, draw,
 * set colour 1 again, close it and only then record its number. A single slot loses its old
 * segment on a redraw, while drill holes add up until they are cleared.
 */
#include "ui/drawing/Graphic.h"

#include <cmath>
#include <limits>

#include "config/Settings.h"
#include "shape/geometry/ShapeOperations.h"
#include "ui/Colors.h"
#include "ui/Settings.h"
#include "ui/drawing/DetailValue.h"

namespace orv::ui::drawing {
namespace {

using platform::Value;

Value point(PagePoint p) { return Value::newArray({p.x, p.y}); }

// An array that shapeFrom rejects becomes an empty contour, which the Check methods then report as
// missing.
PolarShape contourOf(const Value& v) {
  std::optional<PolarShape> s = shape::geometry::shapeFrom(v);
  return s ? *s : PolarShape{};
}

// Takes one or both contours as a setter is asked to.
void takeContours(const Value& given, std::string_view side, PolarShape& right, PolarShape& left) {
  if (side == "B") {
    right = contourOf(elementOf(given, 0));
    left = contourOf(elementOf(given, 1));
  } else if (side == "L") {
    left = contourOf(given);
  } else {
    right = contourOf(given);
  }
}

// Halves go towards plus infinity: 2.5 gives 3 and -2.5 gives -2.
double roundHalfUp(double v) { return std::floor(v + 0.5); }

// The attribute constants count from 1, hence the minus 1 on the index.
AttrArray lineWidthAttrs(double width) {
  AttrArray a(attr::kLineCount);
  a[attr::kAlWidth - 1] = width;
  return a;
}

}  // namespace

// ---- The slot registry --------------------------------------------------------

int SegmentSlots::at(int slot) const {
  // A list slot reads as 0 here even when it holds segments, so callers ask isList first and go
  // through list for those.
  if (slot < 1 || slot > kCount || isList(slot)) return 0;
  return single_[static_cast<size_t>(slot - 1)];
}

const std::vector<int>& SegmentSlots::list(int slot) const {
  static const std::vector<int> none;
  if (slot == kHoles) return holes_;
  if (slot == kEdges) return edges_;
  return none;
}

// Any slot but the edge slot yields the hole list, so the slot passed must already be known to be
// a list slot.
std::vector<int>& SegmentSlots::listOf(int slot) { return slot == kEdges ? edges_ : holes_; }

void SegmentSlots::set(int slot, int segment) {
  if (slot < 1 || slot > kCount || isList(slot)) return;
  single_[static_cast<size_t>(slot - 1)] = segment;
}

void SegmentSlots::append(int slot, int segment) {
  if (isList(slot)) listOf(slot).push_back(segment);
}

void SegmentSlots::reset() {
  single_.fill(0);
  holes_.clear();
  edges_.clear();
}

// ---- The object ---------------------------------------------------------------

Graphic::Graphic() { init(); }

// init puts fixed colour numbers back, so this has to run after it to take effect.
void Graphic::useShapeColours() {
  const config::Settings shell = config::shellSettings();
  nColorFG = rgbColor(shell.colour("COLOR", "SHAPE"));
  nColorBG = rgbColor(shell.colour("COLOR", "SHAPE_BACKGROUND"));
  nColorDetail = rgbColor(shell.colour("COLOR", "SHAPE_GEOMETRY"));
  nColorDrill = rgbColor(shell.colour("COLOR", "SHAPE_DRILLHOLE"));
}

// Centres, corner, presentation space and the create flag keep their values here. The side is set
// before the scale, so the width counts: 300 / 80 * 1 = 3.75 device units per millimetre.
void Graphic::init() {
  aSegment.reset();
  aShapeDetail = Value::newArray({});
  nColorFG = 9;
  nColorBG = 0;
  nColorDetail = 7;
  nColorDrill = 3;
  nColorOriginal = 12;
  nColorCompare = 2;
  aSize = {300, 300};
  lFill = false;
  cSide = "R";
  nScale = 1;
  lOverlay = false;
  nConv = (cSide == "B" ? aSize.y : aSize.x) / 80 * nScale;
  aTrcR.clear();
  aTrcL.clear();
  aCribR.clear();
  aCribL.clear();
  aLentiR.clear();
  aLentiL.clear();
}

// The width, or for two lenses the height, spans 80 mm at scale 1. A 600 by 300 area with side "B"
// gives 300 / 80 = 3.75, the centre 300,150, lens centres at x 150 and 450 and the corner 0,0.
// Centres already set are kept, so a second call with another size changes the scale and the
// corner but not the centres.
void Graphic::create() {
  nConv = (cSide == "B" ? aSize.y : aSize.x) / 80 * nScale;
  if (!aCenter) aCenter = PagePoint{aSize.x / 2, aSize.y / 2};
  if (!aCenterB)
    aCenterB = std::array<PagePoint, 2>{PagePoint{aCenter->x - aSize.x / 4, aCenter->y},
                                        PagePoint{aCenter->x + aSize.x / 4, aCenter->y}};
  aLBCorner = PagePoint{aCenter->x - aSize.x / 2, aCenter->y - aSize.y / 2};
  created_ = true;
}

// Besides the flag this covers the optionals that figures and clipToArea dereference without a
// test of their own.
bool Graphic::ready() const {
  return oPS && created_ && aCenter && aCenterB && aLBCorner && std::isfinite(nConv) && nConv > 0;
}

// Segments are destroyed before the registry is reset, because the reset drops the numbers needed
// to destroy them. An empty scope counts as "B". "DRH" returns early and keeps the stored details,
// which every other scope empties.
void Graphic::clear(std::string_view cScope) {
  if (cScope.empty()) cScope = "B";
  if (cScope == "DRH") {
    if (oPS)
      for (int id : aSegment.list(SegmentSlots::kHoles)) oPS->destroySegment(id);
    aSegment.listOf(SegmentSlots::kHoles).clear();
    return;
  }
  if (oPS) {
    for (int slot = 1; slot <= SegmentSlots::kCount; ++slot) {
      if (SegmentSlots::isList(slot)) {
        for (int id : aSegment.list(slot)) oPS->destroySegment(id);
      } else if (const int id = aSegment.at(slot)) {
        oPS->destroySegment(id);
      }
    }
  }
  aSegment.reset();
  aShapeDetail = Value::newArray({});
  if (cScope == "B") DrawBackground();
}

void Graphic::DrawBackground() {
  if (!oPS || !aLBCorner) return;
  oPS->setColor(nColorBG);
  oPS->box(*aLBCorner, aSize, kOutlineFill);
  oPS->setColor(1);
}

void Graphic::repaint() {
  if (!oPS) return;
  for (int slot = 1; slot <= SegmentSlots::kCount; ++slot) {
    if (SegmentSlots::isList(slot)) {
      for (int id : aSegment.list(slot)) oPS->drawSegment(id);
    } else if (const int id = aSegment.at(slot)) {
      oPS->drawSegment(id);
    }
  }
}

bool Graphic::DeleteSegment(int nSegment) {
  // Empty slots read as 0, so without this test a 0 would match the first empty slot and report
  // success.
  if (nSegment == 0) return false;
  for (int slot = 1; slot <= SegmentSlots::kCount; ++slot) {
    if (SegmentSlots::isList(slot)) {
      std::vector<int>& ids = aSegment.listOf(slot);
      for (auto it = ids.begin(); it != ids.end(); ++it) {
        if (*it != nSegment) continue;
        if (oPS) oPS->destroySegment(nSegment);
        // The erase invalidates the iterator, so the search has to end here.
        ids.erase(it);
        return true;
      }
    } else if (aSegment.at(slot) == nSegment) {
      if (oPS) oPS->destroySegment(nSegment);
      aSegment.set(slot, 0);
      return true;
    }
  }
  return false;
}

// With grid segment 3 and hole segments 7 and 8 the result is {3, {7, 8}}. Empty slots leave no
// gap, so an index in the result is not a slot number.
Value Graphic::GetSegment() const {
  platform::Array out;
  for (int slot = 1; slot <= SegmentSlots::kCount; ++slot) {
    if (SegmentSlots::isList(slot)) {
      const std::vector<int>& ids = aSegment.list(slot);
      if (ids.empty()) continue;
      platform::Array list;
      for (int id : ids) list.emplace_back(id);
      out.push_back(Value::newArray(std::move(list)));
    } else if (const int id = aSegment.at(slot)) {
      out.emplace_back(id);
    }
  }
  return Value::newArray(std::move(out));
}

Value Graphic::GetCenter(std::string_view cWhich) const {
  if (cWhich.empty()) cWhich = "B";
  if (cSide == "B" && aCenterB) {
    if (cWhich == "B") return Value::newArray({point((*aCenterB)[0]), point((*aCenterB)[1])});
    if (cWhich == "R") return point((*aCenterB)[0]);
    if (cWhich == "L") return point((*aCenterB)[1]);
  }
  return aCenter ? point(*aCenter) : Value::newArray({});
}

// A two-side object asked for anything but "R" or "L" gives the common centre; without a common
// centre the point is a default PagePoint.
PagePoint Graphic::centreOf(std::string_view cWhich) const {
  if (cSide == "B" && aCenterB) {
    if (cWhich == "R") return (*aCenterB)[0];
    if (cWhich == "L") return (*aCenterB)[1];
  }
  return aCenter ? *aCenter : PagePoint{};
}

// ---- Contours -----------------------------------------------------------------

bool Graphic::SetShape(const Value& aShape, std::string_view side, double nDistance) {
  if (side.empty()) side = "R";
  takeContours(aShape, side, aTrcR, aTrcL);
  cSide = std::string(side);
  // The pair can move only once the centres exist, so create comes before this call. A distance of
  // 64 mm at scale 3.75 puts the lens centres 64 * 3.75 / 2 = 120 units left and right of the
  // common centre.
  if (side == "B" && nDistance > 0 && aCenter && aCenterB) {
    (*aCenterB)[0].x = aCenter->x - nDistance * nConv / 2;
    (*aCenterB)[1].x = aCenter->x + nDistance * nConv / 2;
  }
  return true;
}

// Unlike SetShape this leaves cSide alone, so the side already in force decides which crib is
// checked and drawn.
bool Graphic::SetCrib(const Value& aCrib, std::string_view side) {
  takeContours(aCrib, side.empty() ? "R" : side, aCribR, aCribL);
  return true;
}

bool Graphic::SetLentiContour(const Value& aContour, std::string_view side) {
  takeContours(aContour, side.empty() ? "R" : side, aLentiR, aLentiL);
  return true;
}

bool Graphic::bothPresent(const PolarShape& right, const PolarShape& left) const {
  if (cSide == "B") return !right.empty() && !left.empty();
  return cSide == "R" ? !right.empty() : !left.empty();
}

bool Graphic::CheckShape() const { return bothPresent(aTrcR, aTrcL); }
bool Graphic::CheckCrib() const { return bothPresent(aCribR, aCribL); }
bool Graphic::CheckLentiContour() const { return bothPresent(aLentiR, aLentiL); }

// The figures point at the contours passed in, which must outlive them, and the centres are read
// unchecked, so ready() has to hold.
std::vector<Graphic::Figure> Graphic::figures(const PolarShape& right, const PolarShape& left) const {
  if (cSide == "B") return {{&right, (*aCenterB)[0]}, {&left, (*aCenterB)[1]}};
  return {{cSide == "R" ? &right : &left, *aCenter}};
}

// The radius is scaled before the conversion, so the x and y it fills in are already device units.
PagePoint Graphic::place(PagePoint centre, double angle, double radius) const {
  double x = 0, y = 0, r = radius * nConv, a = angle;
  shape::geometry::TRANSFORMCOORDINATES(x, y, r, a, "P2K");
  return {centre.x + x, centre.y + y};
}

// Needs a presentation space. The slot reads 0 while the new segment is open; the caller records
// the number after closing it.
int Graphic::openInSlot(int slot) {
  if (const int old = aSegment.at(slot)) oPS->destroySegment(old);
  aSegment.set(slot, 0);
  return oPS->openSegment();
}

double Graphic::printLineWidth() {
  const config::Settings ini = config::lensSettings();
  return ini ? iniNumber(ini.file(), "PRINTER", "LINEWIDTH") : 0;
}

// The drawing area as the clip path: from the corner to twice the centre's
// distance from it, which is aSize with the corner create computes.
void Graphic::clipToArea() {
  const PagePoint lb = *aLBCorner, c = *aCenter, ur{(c.x - lb.x) * 2, (c.y - lb.y) * 2};
  oPS->beginPath();
  oPS->moveTo(lb);
  oPS->lineTo({ur.x, lb.y});
  oPS->lineTo(ur);
  oPS->lineTo({lb.x, ur.y});
  oPS->endPath(true);
  oPS->clipPath();
}

// ---- The grid -----------------------------------------------------------------

int Graphic::DrawCoorSys(std::string_view cMode) {
  if (cMode.empty()) cMode = "S";
  if (!ready()) return 0;
  const int id = openInSlot(SegmentSlots::kGrid);
  const PagePoint c = *aCenter;
  if (cMode != "P") clipToArea();
  // The attributes returned here are put back at the end, after the widths 1 and 3 used in
  // between.
  const AttrArray kept = oPS->setLineAttrs(lineWidthAttrs(1));
  // Draws the four lines that lie n millimetres from the centre. At scale 3.75 the fortieth is 150
  // units out, the edge of a 300 unit area.
  const auto lines = [&](int n) {
    const double d = n * nConv;
    oPS->line({c.x + d, 0}, {c.x + d, aSize.y});
    oPS->line({c.x - d, 0}, {c.x - d, aSize.y});
    oPS->line({0, c.y + d}, {aSize.x, c.y + d});
    oPS->line({0, c.y - d}, {aSize.x, c.y - d});
  };
  // Mode "S1" leaves out the millimetre lines. They come first and skip the tens, so that the
  // ten-millimetre lines and the axes lie over them.
  if (cMode != "S1") {
    for (int n = 1; n <= 40; ++n) {
      if (n % 10 == 0) continue;
      oPS->setColor(15);
      lines(n);
    }
  }
  for (int n = 10; n <= 40; n += 10) {
    oPS->setColor(8);
    lines(n);
  }
  oPS->setLineAttrs(lineWidthAttrs(3));
  oPS->setColor(8);
  oPS->line({0, c.y}, {aSize.x, c.y});
  oPS->line({c.x, 0}, {c.x, aSize.y});
  oPS->setLineAttrs(lineWidthAttrs(1));
  if (cMode != "P") oPS->clipOff();
  oPS->setLineAttrs(kept);
  oPS->setColor(1);
  oPS->closeSegment();
  aSegment.set(SegmentSlots::kGrid, id);
  return id;
}

// ---- Shape, crib and lenticular contour ---------------------------------------

int Graphic::drawContours(int slot, const PolarShape& right, const PolarShape& left, long color, bool fill,
                          std::string_view cMode) {
  if (cMode.empty()) cMode = "S";
  const double width = printLineWidth();
  // Tested before openInSlot, so a missing contour returns 0 and leaves the earlier segment in
  // place.
  if (!ready() || !bothPresent(right, left)) return 0;
  const int id = openInSlot(slot);
  // A configured width of 1 or less changes nothing, so the line width is set back to 1 below only
  // under this same flag.
  const bool widen = cMode == "P" && width > 1;
  if (widen) oPS->setLineAttrs(lineWidthAttrs(width));
  for (const Figure& f : figures(right, left)) {
    oPS->setColor(color);
    oPS->beginPath();
    bool first = true;
    for (const shape::geometry::PolarPoint& p : *f.contour) {
      const PagePoint at = place(f.centre, p.angle, p.radius);
      if (first)
        oPS->moveTo(at);
      else
        oPS->lineTo(at);
      first = false;
    }
    oPS->endPath(true);
    AttrArray keptArea;
    // The overlay mix is meant for this path alone; the earlier area attributes return right after
    // it is painted.
    if (lOverlay) {
      AttrArray overlay(attr::kAreaCount);
      overlay[attr::kAaMixMode - 1] = kMixNotCopySource;
      overlay[attr::kAaSymbol - 1] = fillpattern::Default;
      keptArea = oPS->setAreaAttrs(overlay);
    }
    oPS->paintPath(fill ? kFill : kOutline);
    if (lOverlay) oPS->setAreaAttrs(keptArea);
  }
  if (widen) oPS->setLineAttrs(lineWidthAttrs(1));
  oPS->setColor(1);
  oPS->closeSegment();
  aSegment.set(slot, id);
  return id;
}

int Graphic::DrawShape(std::optional<long> nColor, std::string_view cMode) {
  return drawContours(SegmentSlots::kShape, aTrcR, aTrcL, nColor.value_or(nColorFG), lFill, cMode);
}

// Colour 12 without fill, whatever colour the caller gives.
int Graphic::DrawCrib(std::optional<long>, std::string_view cMode) {
  return drawContours(SegmentSlots::kCrib, aCribR, aCribL, 12, false, cMode);
}

int Graphic::DrawLentiContour(std::optional<long>, std::string_view cMode) {
  return drawContours(SegmentSlots::kLenti, aLentiR, aLentiL, 11, false, cMode);
}

// ---- Drill holes --------------------------------------------------------------

std::vector<double> numbersOf(const Value& record) {
  // NaN holds the place of a non-number, so later indexes stay right and DrawDrillHole can refuse
  // the record. A value that is no array gives an empty record, which is refused there as too
  // short.
  std::vector<double> out;
  if (!record.isArray() || !record.array()) return out;
  for (const Value& v : *record.array())
    out.push_back(v.isNumber() ? v.number() : std::numeric_limits<double>::quiet_NaN());
  return out;
}

int Graphic::DrawDrillHole(std::vector<double>& aHole, int nNumber, std::string_view,
                           std::optional<long> nColor) {
  const long color = nColor.value_or(nColorDrill);
  if (!ready() || !CheckShape()) return 0;
  // Four coordinates at least (the order sheet passes no diameter); none may be NaN.
  if (aHole.size() < 4) return 0;
  for (size_t i = 0; i < 4; ++i)
    if (!std::isfinite(aHole[i])) return 0;
  // A diameter that is missing, 0 or negative falls back to 1 mm. At scale 3.75 that makes a
  // radius of 1.875, rounded to 2; a 2.2 mm hole gives 4.125, rounded to 4.
  const bool sized = aHole.size() > 4 && aHole[4] > 0;
  if (aHole.size() > 4 && std::isnan(aHole[4])) return 0;
  const double radius = roundHalfUp(sized ? aHole[4] / 2 * nConv : 0.5 * nConv);
  const double offset = roundHalfUp(0.875 * nConv);
  if (!std::isfinite(radius)) return 0;

  const auto label = [&](PagePoint at) {
    if (nNumber <= 0) return;
    oPS->setColor(1);
    AttrArray a(attr::kStringCount);
    a[attr::kAsHorizAlign - 1] = align::Left;
    a[attr::kAsVertAlign - 1] = align::Baseline;
    const AttrArray kept = oPS->setStringAttrs(a);
    oPS->stringAt({at.x + offset, at.y}, std::to_string(nNumber));
    oPS->setStringAttrs(kept);
  };

  // Opened directly and not through openInSlot, because a hole joins the list instead of replacing
  // the one before.
  const int id = oPS->openSegment();
  oPS->setColor(color);
  if (aHole[0] == aHole[2] && aHole[1] == aHole[3]) {
    oPS->circle({aHole[0], aHole[1]}, radius, kOutlineFill);
    label({aHole[0], aHole[1]});
  } else {
    // After the swap the second end is never left of the first, so the label stands to the right
    // of the slot.
    if (aHole[2] < aHole[0]) {
      std::swap(aHole[0], aHole[2]);
      std::swap(aHole[1], aHole[3]);
    }
    // A slot is a single line as wide as the hole: radius 4 gives width 8.
    const AttrArray kept = oPS->setLineAttrs(lineWidthAttrs(roundHalfUp(2 * radius)));
    oPS->line({aHole[0], aHole[1]}, {aHole[2], aHole[3]});
    oPS->setLineAttrs(kept);
    label({aHole[2], aHole[3]});
  }
  oPS->setColor(1);
  oPS->closeSegment();
  aSegment.append(SegmentSlots::kHoles, id);
  return id;
}

std::vector<int> Graphic::DrawAllDrillHoles(const std::vector<std::vector<double>>& aDrillhole, bool lNumber,
                                            std::string_view cMode, std::optional<long> nColor) {
  // One centre: the object's own, never the pair of a two-side object.
  const PagePoint c = aCenter ? *aCenter : PagePoint{};
  std::vector<int> results;
  int position = 0;
  for (const std::vector<double>& record : aDrillhole) {
    ++position;
    // Works on a copy, since both the scaling here and the end swap in DrawDrillHole write into
    // the record.
    std::vector<double> hole = record;
    // At scale 3.75 and centre x 150, an x of 10 mm becomes 187.5. A record too short to place is
    // still passed on and yields 0, so results and hole numbers stay in step with the input.
    if (hole.size() >= 4) {
      hole[0] = hole[0] * nConv + c.x;
      hole[1] = hole[1] * nConv + c.y;
      hole[2] = hole[2] * nConv + c.x;
      hole[3] = hole[3] * nConv + c.y;
    }
    results.push_back(DrawDrillHole(hole, lNumber ? position : 0, cMode, nColor));
  }
  return results;
}

}  // namespace orv::ui::drawing
