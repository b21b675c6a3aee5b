#pragma once
// Shape records on settings written into a folder of their own, and the
// analytic shapes the suites measure against.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/runtime/Value.h"
#include "shape/records/Form_Header.h"
#include "support/TempDir.h"

namespace orv::test {

inline platform::ArrayPtr circle(double radius) {
  auto points = std::make_shared<platform::Array>();
  for (int i = 0; i < 360; ++i)
    points->push_back(platform::Value::newArray({platform::Value(i), platform::Value(radius)}));
  return points;
}

inline platform::ArrayPtr pair(double a, double b) {
  return platform::Value::newArray({platform::Value(a), platform::Value(b)}).array();
}

inline double number(const platform::ArrayPtr& a, std::size_t i) { return (*a)[i].number(); }

// An ellipse with half-axes a (x) and b (y) as the literal point-array
// tracer text, one point per degree.
inline std::string ellipseTracerText(double a, double b) {
  std::string text = "{";
  for (int i = 0; i < 360; ++i) {
    const double t = i * std::numbers::pi / 180;
    const double r = a * b / std::hypot(b * std::cos(t), a * std::sin(t));
    text += (i ? ",{" : "{") + std::to_string(i) + "," + std::to_string(r) + "}";
  }
  return text + "}";
}

// Settings in a folder of their own; the calculation file is read from the
// working folder.
class ShapeRecord : public ::testing::Test {
 protected:
  void settings(const std::string& lens, const std::string& calc = "") {
    dir.write("MEROVANT.INI", lens);
    dir.write("MARDUVIN.INI", calc);
    pubValues->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }
  std::shared_ptr<shape::records::Form_Header> record() {
    auto f = shape::records::Form_Header::create();
    f->lForm = true;
    return f;
  }

  TempDir dir;
  ScopedCwd cwd{dir.path()};
  ScopedPub pubValues;
};

}  // namespace orv::test
