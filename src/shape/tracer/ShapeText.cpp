#include "shape/tracer/ShapeText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "config/SplitText.h"
#include "platform/Number.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/tracer/T2ALog.h"

namespace orv::shape::tracer {

using geometry::PolarShape;

namespace {

// The given points on the named side, the other side mirrored and sorted.
DecodedShape fromOneSide(PolarShape points, std::string_view side) {
  DecodedShape d;
  PolarShape mirrored = points;
  geometry::MirrorShape(mirrored, "Y");
  d.nValues = static_cast<int>(points.size());
  if (side == "R") {
    d.right = std::move(points);
    d.left = std::move(mirrored);
  } else {
    d.left = std::move(points);
    d.right = std::move(mirrored);
  }
  d.data = measuredData(*d.right, *d.left);
  return d;
}

class LiteralReader {
 public:
  explicit LiteralReader(std::string_view t) : t_(t) {}

  std::optional<PolarShape> read() {
    PolarShape s;
    if (!take('{')) return std::nullopt;
    if (take('}')) return end() ? std::optional(s) : std::nullopt;
    do {
      double a = 0, r = 0;
      if (!take('{') || !number(a) || !take(',') || !number(r) || !take('}')) return std::nullopt;
      s.push_back({a, r});
    } while (take(','));
    if (!take('}') || !end()) return std::nullopt;
    return s;
  }

 private:
  void blanks() {
    while (pos_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[pos_]))) ++pos_;
  }
  bool take(char c) {
    blanks();
    if (pos_ < t_.size() && t_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool end() {
    blanks();
    return pos_ == t_.size();
  }
  bool number(double& out) {
    blanks();
    const size_t start = pos_;
    if (pos_ < t_.size() && (t_[pos_] == '-' || t_[pos_] == '+')) ++pos_;
    size_t digits = 0;
    while (pos_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[pos_]))) ++pos_, ++digits;
    if (pos_ < t_.size() && t_[pos_] == '.') {
      ++pos_;
      while (pos_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[pos_]))) ++pos_, ++digits;
    }
    if (digits == 0) return false;
    out = std::strtod(std::string(t_.substr(start, pos_ - start)).c_str(), nullptr);
    return std::isfinite(out);
  }

  std::string_view t_;
  size_t pos_ = 0;
};

}  // namespace

std::optional<PolarShape> parseArrayLiteral(std::string_view text) { return LiteralReader(text).read(); }

std::string arrayLiteral(const PolarShape& shape) {
  std::string t = "{";
  for (size_t i = 0; i < shape.size(); ++i) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s{%.10g,%.10g}", i ? "," : "", shape[i].angle, shape[i].radius);
    t += buf;
  }
  return t + "}";
}

std::optional<DecodedShape> decodeArray(const platform::Value& points, std::string_view side) {
  std::optional<PolarShape> s =
      points.isArray() ? geometry::shapeFrom(points) : parseArrayLiteral(points.text());
  if (!s || s->empty()) {
    writeT2ALog(": ARR: ERROR: Invalid tracer data!");
    return std::nullopt;
  }
  return fromOneSide(std::move(*s), side);
}

std::optional<DecodedShape> decodeFral(std::string_view text, std::string_view side) {
  std::vector<double> radii = config::SPLITTEXT_N(text, ",");
  if (radii.size() < 3) {
    writeT2ALog(": FRAL: ERROR: Invalid tracer data!");
    return std::nullopt;
  }
  // The last radius stands at 360 degrees, which is 0 degrees.
  std::rotate(radii.rbegin(), radii.rbegin() + 1, radii.rend());
  PolarShape s;
  const double n = static_cast<double>(radii.size());
  for (size_t i = 0; i < radii.size(); ++i) s.push_back({i * 360.0 / n, radii[i] / 10.0});
  DecodedShape d = fromOneSide(std::move(s), side);
  d.frameTyp = "P";
  if (!frameRadii(d, "FRAL", true)) return std::nullopt;
  return d;
}

std::optional<DecodedShape> decodeTableau(std::string_view text, std::string_view side) {
  constexpr size_t kHeadForm = 524, kHead = 12, kField = 4;
  double dbl = 0.0;
  std::optional<std::string> rest;
  if (text.size() == kHeadForm) {
    dbl = platform::leadingNumber(text.substr(8, 4)) / 100.0;
    rest = std::string(text.substr(kHead));
    text = *rest;
  }
  if (text.size() % kField != 0) {
    writeT2ALog(": TBL: ERROR: Invalid tracer data!");
    return std::nullopt;
  }
  const size_t n = text.size() / kField;
  PolarShape points;
  for (size_t i = 0; i < n; ++i)
    points.push_back({360.0 / n * i, platform::leadingNumber(text.substr(i * kField, kField)) / 100.0});

  DecodedShape d;
  d.nValues = static_cast<int>(n);
  d.frameTyp = "P";
  d.tracerString = std::move(rest);
  const bool right = side == "R", left = side == "L";
  if (right) {
    d.right = std::move(points);
  } else if (left) {
    d.left = std::move(points);
  } else {
    d.right = points;
    geometry::MirrorShape(points, "Y");
    d.left = std::move(points);
  }
  // Values only for the sides the argument names ("B" names both).
  if (std::string_view("BR").find(side) != std::string_view::npos) measureSide(*d.right, d.data, 0);
  if (std::string_view("BL").find(side) != std::string_view::npos) measureSide(*d.left, d.data, 1);
  d.data[kDbl] = {dbl, dbl};
  if (!frameRadii(d, "TBL")) return std::nullopt;
  return d;
}

std::string fixedDigits(double value, double scale, int digits, bool& clipped) {
  const double top = std::pow(10.0, digits) - 1;
  double v = platform::roundHalfAway(value * scale, 0);
  if (!(v >= 0)) {
    v = 0;
    clipped = true;
  } else if (v > top) {
    v = top;
    clipped = true;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", digits, static_cast<long long>(v));
  return buf;
}

}  // namespace orv::shape::tracer
