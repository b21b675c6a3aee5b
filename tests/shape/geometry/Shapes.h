#pragma once
// Shapes with closed-form measures for the geometry tests.
#include <cmath>
#include <numbers>
#include <random>

#include "shape/geometry/PolarShape.h"

namespace orv::shape::geometry::test {

inline double rad(double degrees) { return degrees * std::numbers::pi / 180.0; }

// n points in the normal form, radius r(angle in degrees).
template <class F>
PolarShape normalForm(int n, F radiusAt) {
  PolarShape s;
  for (int i = 0; i < n; ++i) {
    const double a = 360.0 * i / n;
    s.push_back({a, radiusAt(a)});
  }
  return s;
}

inline PolarShape circle(int n, double r) {
  return normalForm(n, [r](double) { return r; });
}

// Half-axes a along x and b along y, about the origin.
inline PolarShape ellipse(int n, double a, double b) {
  return normalForm(
      n, [a, b](double t) { return a * b / std::hypot(b * std::cos(rad(t)), a * std::sin(rad(t))); });
}

// A circle of radius r whose centre lies at (cx, cy), seen from the origin
// (which must lie inside it).
inline PolarShape offsetCircle(int n, double r, double cx, double cy) {
  return normalForm(n, [=](double t) {
    const double along = cx * std::cos(rad(t)) + cy * std::sin(rad(t));
    return along + std::sqrt(r * r - cx * cx - cy * cy + along * along);
  });
}

// A random star-shaped contour: a base radius with a few smooth harmonics.
inline PolarShape randomStar(std::mt19937& rng, int n) {
  std::uniform_real_distribution<double> base(18.0, 28.0), amp(-2.0, 2.0), phase(0.0, 360.0);
  const double r0 = base(rng);
  double a[4], p[4];
  for (int k = 0; k < 4; ++k) a[k] = amp(rng), p[k] = phase(rng);
  return normalForm(n, [&](double t) {
    double r = r0;
    for (int k = 0; k < 4; ++k) r += a[k] * std::sin(rad((k + 2) * t + p[k]));
    return r;
  });
}

}  // namespace orv::shape::geometry::test
