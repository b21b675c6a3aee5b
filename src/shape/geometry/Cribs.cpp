/*
 * Smooths sequences with a symmetric or antisymmetric kernel and builds crib outlines as polar
 * points at equal angle steps. GENERATECRIBSHAPE checks the arguments and hands over to the
 * builder for the type; OVAL and FLAT first compute points that suit their geometry and resample
 * them, while circle and rectangle are computed directly at the wanted angles. The registered
 * versions turn loose numbers into bounded integers and decide when the caller's variable may
 * change.
 */
#include "shape/geometry/Cribs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/ShapeInterpolation.h"
#include "shape/geometry/ShapeOperations.h"

namespace orv::shape::geometry {

using platform::equalsExact;
using platform::Value;
using std::numbers::pi;

namespace {

constexpr double kDegree = pi / 180.0;

bool countFits(long long count) { return count >= 1 && count <= kMaxShapePoints; }

// The impulse response sin(omega * t) / (pi * t) and its first three derivatives by t, with u =
// omega * t. t must not be 0; the caller starts at the first neighbour and weights the centre
// itself.
double kernelWeight(long long order, double t, double u) {
  switch (order) {
    case 0:
      return std::sin(u) / (pi * t);
    case 1:
      return (u * std::cos(u) - std::sin(u)) / (pi * t * t);
    case 2:
      return ((2 - u * u) * std::sin(u) - 2 * u * std::cos(u)) / (pi * t * t * t);
    default:
      return ((3 * u * u - 6) * std::sin(u) + (6 * u - u * u * u) * std::cos(u)) / (pi * t * t * t * t);
  }
}

bool isCribType(std::string_view type) {
  return equalsExact(type, "R") || equalsExact(type, "O") || equalsExact(type, "F") ||
         equalsExact(type, "RT");
}

// Refusals that leave the result argument as it was.
bool cribRefused(std::string_view type, double a, double b, long long count) {
  // An oval with equal axes and a flat no narrower than its circle are turned down here, before
  // any resizing. The direct OVAL function does accept equal axes.
  return !countFits(count) || !std::isfinite(a) || !std::isfinite(b) || (equalsExact(type, "O") && a == b) ||
         (equalsExact(type, "F") && a <= b);
}

}  // namespace

bool CONVOLUTION(double step, double cutOff, const std::vector<double>& input, std::vector<double>& output,
                 long long halfLength, long long count, long long order, bool hannWindow) {
  if (order < 0 || order > 3 || halfLength < 0 || halfLength > kMaxKernelHalfLength) return false;
  if (!std::isfinite(step) || step == 0.0 || !std::isfinite(cutOff)) return false;
  // The negative test has to come before the casts, which would turn -1 into a huge unsigned
  // number.
  if (count < 0 || static_cast<size_t>(count) > input.size() || static_cast<size_t>(count) > output.size())
    return false;

  const auto n = static_cast<size_t>(halfLength);
  const double omega = 2 * pi * cutOff;
  std::vector<double> k(n + 1, 0.0);  // k[1..n]
  double sum = 0.0;
  for (size_t i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) * step;
    // The Hann factor falls with distance and reaches 0 at the last weight: at i = n it is 0.5 *
    // (1 + cos(pi)).
    const double w = hannWindow ? 0.5 * (1 + std::cos(pi * t / (static_cast<double>(n) * step))) : 1.0;
    k[i] = w * kernelWeight(order, t, omega * t);
    sum += k[i];
  }
  // The difference to 0.5 is spread evenly, not by scaling: weights 0.2 and 0.1 sum to 0.3, so
  // each gains 0.1 and they become 0.3 and 0.2. With n = 0 there is nothing to divide by, and the
  // centre weight acts alone.
  if (n > 0 && sum != 0.5)
    for (size_t i = 1; i <= n; ++i) k[i] += (0.5 - sum) / static_cast<double>(n);

  // Odd derivatives of a symmetric kernel change sign across the centre, so the right-hand
  // neighbour is subtracted.
  const bool odd = order % 2 == 1;
  const auto m = static_cast<size_t>(count);
  // Collected apart from the output, because later points still need unfiltered neighbours; input
  // and output may therefore be the same vector.
  std::vector<double> result(m);
  for (size_t j = 0; j < m; ++j) {
    double acc = 2 * cutOff * input[j];
    for (size_t i = 1; i <= n; ++i) {
      double s = 0.0;
      // The test also keeps the unsigned j - i from wrapping below 0.
      if (j >= i) s += input[j - i];
      if (j + i < m) s += odd ? -input[j + i] : input[j + i];
      acc += k[i] * s;
    }
    result[j] = acc * step;
  }
  // Output elements from count onwards keep their values.
  std::copy(result.begin(), result.end(), output.begin());
  return true;
}

bool OVAL(double a, double b, long long count, PolarShape& result) {
  if (a == 0.0 || b == 0.0 || !std::isfinite(a) || !std::isfinite(b) || !countFits(count)) return false;
  PolarShape points(static_cast<size_t>(count));
  for (size_t i = 0; i < points.size(); ++i) {
    // t is the ellipse's parameter, not the polar angle: with a = 30 and b = 20, t = 45 degrees
    // gives a point at about 33.7 degrees. The points are thus unevenly spaced and need the
    // resampling at the end.
    const double t = 360.0 / static_cast<double>(count) * static_cast<double>(i) * kDegree;
    points[i] = toPolar({a * std::cos(t), b * std::sin(t)});
  }
  return Interpolation(count, count, points, result, "C") == kResampled;
}

bool FLAT(double a, double b, double c, long long count, PolarShape& result) {
  if (a == 0.0 || b == 0.0 || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) ||
      !countFits(count))
    return false;
  // The corner must stay smaller than the flat's half-height: b = 20 with c = 25 gives c = 19.
  // When b is 1 or less this can make c zero or negative, which means no rounding.
  if (b <= c) c = b - 1;
  if (c > 0 && a <= b) return false;
  double f = 0.0, g = 0.0, h = 0.0;
  if (c > 0) {
    // The corner circle touches both the outer circle and the flat, so its centre lies at height b
    // - c and at distance a - c from the origin. For a = 30, b = 20, c = 10 the centre is (17.3,
    // 10), f is 20, and the rounding runs from g = 30 to h = about 49.1 degrees.
    const double d = b - c;
    const double e = std::sqrt((a - c) * (a - c) - d * d);
    f = std::sqrt(e * e + d * d);
    g = std::atan(d / e) / kDegree;
    h = std::atan(b / e) / kDegree;
  }
  PolarShape points(360);
  for (int theta = 0; theta < 360; ++theta) {
    double r;
    // The axis points are set directly. Angles above 90 copy a radius already computed in this
    // loop, so it must run upwards: 200 reads 160, which read 20.
    if (theta == 0 || theta == 180) {
      r = a;
    } else if (theta == 90 || theta == 270) {
      r = b;
    } else if (theta > 180) {
      r = points[360 - theta].radius;
    } else if (theta > 90) {
      r = points[180 - theta].radius;
    } else if (c > 0 && g < theta && theta < h) {
      // Distance along the ray to the far side of the corner circle: the centre's projection on
      // the ray plus half the chord.
      const double p = f * std::cos((theta - g) * kDegree);
      // Rounding can take a ray that grazes the corner circle just below 0.
      r = p + std::sqrt(std::max(0.0, p * p - f * f + c * c));
    } else {
      // The nearer of circle and flat limits the ray. With a = 30 and b = 20, the flat is 40 away
      // at 30 degrees, so 30 is used; at 60 degrees it is about 23.1 away and wins.
      const double flat = b / std::fabs(std::sin(theta * kDegree));
      r = a > flat ? flat : a;
    }
    points[theta] = {static_cast<double>(theta), r};
  }
  return Interpolation(360, count, points, result, "C") == kResampled;
}

bool RECTANGULAR(double a, double b, long long count, PolarShape& result) {
  if (a == 0.0 || b == 0.0 || !std::isfinite(a) || !std::isfinite(b) || !countFits(count)) return false;
  PolarShape points(static_cast<size_t>(count));
  for (size_t i = 0; i < points.size(); ++i) {
    const double theta = static_cast<double>(i) * (360.0 / static_cast<double>(count));
    double r;
    // a and b are half the width and height; the nearer side limits the ray. For 30 and 20 at 45
    // degrees the sides are about 42.4 and 28.3 away, so the radius is 28.3.
    if (theta == 0.0 || theta == 180.0)
      r = a;
    else if (theta == 90.0 || theta == 270.0)
      r = b;
    else
      r = std::min(std::fabs(a / std::cos(theta * kDegree)), std::fabs(b / std::sin(theta * kDegree)));
    points[i] = {theta, r};
  }
  result = std::move(points);
  return true;
}

bool GENERATECRIBSHAPE(std::string_view type, double a, double b, double c, long long count,
                       PolarShape& result) {
  if (cribRefused(type, a, b, count)) return false;
  if (b <= c) c = b - 1;
  // Resized before the type is looked at, so every path past the refusal starts from count points.
  result.resize(static_cast<size_t>(count));
  if (equalsExact(type, "R")) {
    for (size_t i = 0; i < result.size(); ++i)
      result[i] = {360.0 / static_cast<double>(count) * static_cast<double>(i), a};
    return true;
  }
  if (equalsExact(type, "O")) return OVAL(a, b, count, result);
  if (equalsExact(type, "F")) return FLAT(a, b, c, count, result);
  if (equalsExact(type, "RT")) return RECTANGULAR(a, b, count, result);
  return false;
}

namespace {

long long wholeCount(double count) {
  // The count is cut to a whole number (360.9 gives 360). Clamping to one step outside the valid
  // range keeps the cast defined while a bad count stays bad; a non-finite one becomes 0, which
  // the builders refuse.
  if (!std::isfinite(count)) return 0;
  return static_cast<long long>(std::clamp(count, -1.0, static_cast<double>(kMaxShapePoints) + 1));
}

// The caller's crib variable resized as the generator does it: existing
// points stay, other elements become empty points.
void resizeCribArgument(Value& target, long long count) {
  // The count must already have passed cribRefused, since a negative one would not survive the
  // cast.
  if (!target.isArray()) target = Value::newArray();
  platform::Array& a = *target.array();
  a.resize(static_cast<size_t>(count));
  for (Value& e : a)
    if (!e.isArray()) e = Value::newArray({Value(), Value()});
}

}  // namespace

void registerCribFunctions(platform::FunctionRegistry& r) {
  r.bind("CONVOLUTION",
         [](double step, double cutOff, const Value& input, const Value& output, double halfLength,
            double count, double order, const Value& window) {
           const std::optional<std::vector<double>> in = numbersFrom(input);
           if (!in || !output.isArray() || !std::isfinite(halfLength) || !std::isfinite(count) ||
               !std::isfinite(order))
             return;
           platform::Array& outArray = *output.array();
           std::vector<double> out(outArray.size(), 0.0);
           for (size_t i = 0; i < out.size(); ++i) out[i] = outArray[i].number();
           // Only a numeric 0 switches the window off; text or an empty value leaves it on.
           const bool hann = !(window.isNumber() && window.number() == 0.0);
           // The clamps here and in the call bring wild numbers into integer range but leave them
           // outside what CONVOLUTION accepts, so they are refused and not silently corrected.
           const auto c = static_cast<long long>(std::clamp(count, -1.0, 1e12));
           if (!CONVOLUTION(step, cutOff, *in, out, static_cast<long long>(std::clamp(halfLength, -1.0, 1e6)),
                            c, static_cast<long long>(std::clamp(order, -1.0, 4.0)), hann))
             return;
           for (long long i = 0; i < c; ++i) outArray[static_cast<size_t>(i)] = out[static_cast<size_t>(i)];
         },
         {"nStep", "nCutOff", "aInput", "aOutput", "nHalfLength", "nCount", "nOrder", "nWindow"});
  r.bind("GENERATECRIBSHAPE",
         [](std::string_view type, double a, double b, double c, double count, Value& result) {
           const long long n = wholeCount(count);
           // The order matters to callers: refused numbers leave the variable alone, while an
           // unknown type with good numbers still leaves it resized.
           if (cribRefused(type, a, b, n)) return false;
           resizeCribArgument(result, n);
           if (!isCribType(type)) return false;
           PolarShape crib(static_cast<size_t>(n));
           const bool ok = GENERATECRIBSHAPE(type, a, b, c, n, crib);
           // The rectangle is a new array; the others fill the caller's.
           if (equalsExact(type, "RT")) {
             if (ok) result = shapeValue(crib);
           } else {
             writeShape(result, crib);
           }
           return ok;
         },
         {"cType", {"nA", 0.0}, {"nB", 0.0}, {"nC", 25.0}, {"nCount", 360.0}, "aResult"});
  // Only a crib that was built, or emptied by a failed resampling, reaches
  // the caller's variable; a refusal leaves it as it was.
  const auto intoCaller = [](Value& result, auto&& build) {
    // The build runs on a copy. Comparing it with the earlier state tells a refusal, which changed
    // nothing, from a failed resampling, which did.
    PolarShape crib = shapeFrom(result).value_or(PolarShape{});
    const PolarShape before = crib;
    const bool ok = build(crib);
    if (ok || crib != before) writeShape(result, crib);
    return ok;
  };
  r.bind("OVAL",
         [intoCaller](double a, double b, double count, Value& result) {
           return intoCaller(result, [&](PolarShape& crib) { return OVAL(a, b, wholeCount(count), crib); });
         },
         {"nA", "nB", {"nCount", 360.0}, "aResult"});
  r.bind("FLAT",
         [intoCaller](double a, double b, double c, double count, Value& result) {
           return intoCaller(result,
                             [&](PolarShape& crib) { return FLAT(a, b, c, wholeCount(count), crib); });
         },
         {"nA", "nB", {"nC", 25.0}, {"nCount", 360.0}, "aResult"});
  r.bind("RECTANGULAR",
         [](double a, double b, double count, Value& result) {
           // The caller's value is replaced by a new array on success and not touched otherwise.
           PolarShape crib;
           if (!RECTANGULAR(a, b, wholeCount(count), crib)) return false;
           result = shapeValue(crib);
           return true;
         },
         {"nA", "nB", {"nCount", 360.0}, "aResult"});
}

}  // namespace orv::shape::geometry
