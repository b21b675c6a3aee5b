#pragma once
// A working folder of its own for every test (the conversion writes
// "T2A.log" there), a fixed clock for its lines, and reading of shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "platform/Date.h"
#include "shape/geometry/PolarShape.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "support/TempDir.h"

namespace orv::shape::tracer::test {

class TracerTest : public ::testing::Test {
 protected:
  // Everything the conversion logged so far.
  std::string t2aLog() const {
    std::error_code ec;
    return std::filesystem::exists(dir_ / "T2A.log", ec) ? dir_.read("T2A.log") : std::string();
  }
  // The line a message gives under the test's clock.
  static std::string t2aLine(std::string_view message) {
    return platform::dateToText(platform::Date::fromYmd(2026, 3, 14)) + " 09:26:53" + std::string(message) +
           "\r\n";
  }

 private:
  orv::test::TempDir dir_;
  orv::test::ScopedCwd cwd_{dir_.path()};
  platform::ScopedClock clock_{platform::Date::fromYmd(2026, 3, 14), 9, 26, 53};
};

inline geometry::PolarShape shapeOf(const platform::ArrayPtr& a) {
  if (!a || a->empty()) return {};
  return geometry::shapeFrom(platform::Value(a)).value_or(geometry::PolarShape{});
}
inline geometry::PolarShape shapeOf(const platform::Array& a) {
  return shapeOf(std::make_shared<platform::Array>(a));
}

// Element i of the shape values, right and left.
inline std::pair<double, double> dataPair(const VQ_TracerConvert& t, size_t i) {
  const platform::Array& p = *(*t.aTrcData)[i].array();
  return {p[0].number(), p[1].number()};
}

inline double rad(double degrees) { return degrees * std::numbers::pi / 180.0; }

// An ellipse about the origin, half-axes a (x) and b (y).
inline double ellipseRadius(double a, double b, double angle) {
  return a * b / std::hypot(b * std::cos(rad(angle)), a * std::sin(rad(angle)));
}

// n points of the ellipse in the normal form, as a point array.
inline platform::Value ellipseArray(int n, double a, double b) {
  geometry::PolarShape s;
  for (int i = 0; i < n; ++i) s.push_back({360.0 * i / n, ellipseRadius(a, b, 360.0 * i / n)});
  return geometry::shapeValue(s);
}

}  // namespace orv::shape::tracer::test
