#include "shape/geometry/PolarShape.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace orv::shape::geometry {

using platform::Value;

namespace {

bool finiteNumber(const Value& v) { return v.isNumber() && std::isfinite(v.number()); }

}  // namespace

std::optional<PolarShape> shapeFrom(const Value& value) {
  if (!value.isArray()) return std::nullopt;
  PolarShape shape;
  shape.reserve(value.array()->size());
  for (const Value& p : *value.array()) {
    if (!p.isArray() || p.array()->size() < 2) return std::nullopt;
    const Value& a = (*p.array())[0];
    const Value& r = (*p.array())[1];
    if (!finiteNumber(a) || !finiteNumber(r)) return std::nullopt;
    shape.push_back({a.number(), r.number()});
  }
  return shape;
}

std::optional<std::vector<double>> numbersFrom(const Value& value) {
  if (!value.isArray()) return std::nullopt;
  std::vector<double> out;
  out.reserve(value.array()->size());
  for (const Value& v : *value.array()) {
    if (!finiteNumber(v)) return std::nullopt;
    out.push_back(v.number());
  }
  return out;
}

namespace {

// Shapes of hundreds of points are handed to callers as arrays on every
// read: each point's array is made in place, without a list to copy from.
// (One block for all of them would be cheaper, but the ring release tells
// arrays apart by their owner, and such points would share one.)
void appendPoints(platform::Array& target, const PolarShape& shape) {
  target.reserve(target.size() + shape.size());
  for (const PolarPoint& p : shape) {
    auto point = std::make_shared<platform::Array>();
    point->reserve(2);
    point->emplace_back(p.angle);
    point->emplace_back(p.radius);
    target.emplace_back(std::move(point));
  }
}

}  // namespace

Value shapeValue(const PolarShape& shape) {
  platform::Array a;
  appendPoints(a, shape);
  return Value::newArray(std::move(a));
}

void writeShape(platform::Array& target, const PolarShape& shape) {
  target.clear();
  appendPoints(target, shape);
}

void writeShape(Value& target, const PolarShape& shape) {
  if (target.isArray())
    writeShape(*target.array(), shape);
  else
    target = shapeValue(shape);
}

void sortByAngle(PolarShape& shape) {
  // NaN angles (only typed callers can pass them) sort last, so the
  // comparison stays a strict weak order.
  std::stable_sort(shape.begin(), shape.end(), [](const PolarPoint& a, const PolarPoint& b) {
    const bool an = std::isnan(a.angle), bn = std::isnan(b.angle);
    if (an || bn) return !an && bn;
    return a.angle < b.angle;
  });
}

}  // namespace orv::shape::geometry
