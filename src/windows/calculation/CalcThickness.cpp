// Thickness at a point of the shape from the lens's thickness grid, and the
// edge thickness all around the shape.
#include <cmath>
#include <map>
#include <utility>

#include "optics/Primitives.h"
#include "optics/ThicknessMap.h"
#include "shape/geometry/PolarShape.h"
#include "shape/geometry/ShapeInterpolation.h"
#include "windows/calculation/CalcAnswer.h"
#include "windows/calculation/Calculation.h"

namespace orv::windows::calculation {

using platform::Array;
using platform::ArrayPtr;
using platform::Value;

namespace {

double numberAt(const ArrayPtr& a, size_t i) {
  return a && i < a->size() && (*a)[i].isNumber() ? (*a)[i].number() : 0.0;
}
// {lens}{side} of a 2 x 2 array of numbers or pairs.
Value cell(const ArrayPtr& a, size_t lens, size_t side) {
  if (!a || lens >= a->size() || !(*a)[lens].isArray()) return Value();
  const ArrayPtr& l = (*a)[lens].array();
  return side < l->size() ? (*l)[side] : Value();
}

// The grid's nodes by {angle, diameter}, so that a lookup hands the map only
// the few nodes around the point instead of searching the whole grid.
class GridIndex {
 public:
  // Held, not only pointed at: a new grid can never take the old one's address.
  const std::map<std::pair<double, double>, Value>& of(const ArrayPtr& grid) {
    if (grid != grid_ || grid->size() != size_) {
      nodes_.clear();
      for (const Value& n : *grid) {
        if (!n.isArray() || n.array()->size() < 4) continue;
        const Array& a = *n.array();
        if (!a[0].isNumber() || !a[1].isNumber()) continue;
        nodes_.emplace(std::pair{a[0].number(), a[1].number()}, n);  // the first one, as a search finds it
      }
      grid_ = grid;
      size_ = grid->size();
    }
    return nodes_;
  }

 private:
  ArrayPtr grid_;
  size_t size_ = 0;
  std::map<std::pair<double, double>, Value> nodes_;
};

// The nodes a lookup at {angle, diameter} can need: the point's own and the
// neighbouring angles and diameters.
Array nodesAround(const std::map<std::pair<double, double>, Value>& index, double angle, double diameter) {
  double low = std::trunc(angle / 10) * 10;
  if (low >= 360) low -= 360;
  const double high = low + 10 >= 360 ? low + 10 - 360 : low + 10;
  const double lowDia = std::trunc(diameter / 5) * 5;
  Array out;
  for (double a : {angle, low, high})
    for (double d : {diameter, lowDia, lowDia + 5})
      if (const auto it = index.find({a, d}); it != index.end()) out.push_back(it->second);
  return out;
}

}  // namespace

double Calculation::GetThickness(const std::string& side, const Array& point, const std::string& type,
                                 Array* thk) {
  const bool cmp = type == "CMP";
  const size_t s = side == "L" ? 1 : 0, lens = cmp ? 1 : 0;
  const ArrayPtr& grid = cmp ? (s ? aC3DCmpL : aC3DCmpR) : (s ? aC3DOrgL : aC3DOrgR);
  const Value centre = cell(aBCThk, lens, s);
  const Value offset = cell(aFCBC, lens, s);
  const double ox = offset.isArray() ? numberAt(offset.array(), 0) : 0.0;
  const double oy = offset.isArray() ? numberAt(offset.array(), 1) : 0.0;
  const double angle = point.size() > 0 && point[0].isNumber() ? point[0].number() : 0.0;
  const double radius = point.size() > 1 && point[1].isNumber() ? point[1].number() : 0.0;
  // The point where the map will look, moved by the offset as it moves it.
  double lookAngle = angle, lookRadius = radius;
  if (ox != 0 || oy != 0) {
    const optics::Cartesian c = optics::polarToCartesian(angle, radius);
    optics::cartesianToPolar(c.x - ox, c.y - oy, lookRadius, lookAngle);
  }
  static thread_local GridIndex index;
  const Array near = grid && std::isfinite(lookAngle) && std::isfinite(lookRadius)
                         ? nodesAround(index.of(grid), lookAngle, 2 * lookRadius)
                         : Array();
  optics::MapPoint got{};
  const double result = optics::mapThickness(near, angle, radius, centre.number(), ox, oy, 100, got);
  if (thk) *thk = Array{Value(got[0]), Value(got[1]), Value(got[2]), Value(got[3])};
  return result;
}

ArrayPtr Calculation::CalcEdgeThickness(const std::string& type, const std::string& side) {
  auto out = std::make_shared<Array>();
  if (type != "ORG" && type != "CMP") return out;
  const bool cmp = type == "CMP";
  const bool left = side == "L";
  const ArrayPtr& shape = left ? aTrcL : aTrcR;
  const ArrayPtr& grid = cmp ? (left ? aC3DCmpL : aC3DCmpR) : (left ? aC3DOrgL : aC3DOrgR);
  if (!shape) return out;
  if (grid && !grid->empty()) {
    for (const Value& p : *shape) {
      if (!p.isArray() || p.array()->size() < 2) continue;
      const Array& pt = *p.array();
      out->push_back(Value::newArray({pt[0], pt[1], Value(GetThickness(side, pt, type))}));
    }
    return out;
  }
  // No grid: the edge list the calculation delivered, on the shape resampled to its count.
  const size_t recordIndex = cmp ? 1 : 0;
  if (!aResult || aResult->size() <= recordIndex || !(*aResult)[recordIndex].isArray()) return out;
  const Value list = element(*(*aResult)[recordIndex].array(), rec::EdgeList, left ? 2 : 1);
  if (!list.isArray() || list.array()->empty()) return out;
  const Array& values = *list.array();
  const std::optional<shape::geometry::PolarShape> polar = shape::geometry::shapeFrom(Value(shape));
  if (!polar || polar->empty()) return out;
  shape::geometry::PolarShape used = *polar;
  if (used.size() != values.size()) {
    shape::geometry::PolarShape resampled;
    shape::geometry::Interpolation(static_cast<long long>(polar->size()),
                                   static_cast<long long>(values.size()), *polar, resampled);
    used = std::move(resampled);
  }
  for (size_t i = 0; i < used.size() && i < values.size(); ++i)
    out->push_back(Value::newArray({Value(used[i].angle), Value(used[i].radius), values[i]}));
  return out;
}

}  // namespace orv::windows::calculation
