#pragma once
// A drawing object on the recording space in a working folder with its own
// "MEROVANT.INI", and the small shapes and row lists the drawing tests use.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/runtime/Value.h"
#include "support/TempDir.h"
#include "ui/drawing/Graphic.h"
#include "uisupport/RecordingSpace.h"

namespace orv::ui::drawing::fixture {

// A circle of radius mm as a polar shape of `points` points.
inline platform::Value circleShape(double radius, int points = 72) {
  platform::Array a;
  for (int i = 0; i < points; ++i) a.push_back(platform::Value::newArray({i * 360.0 / points, radius}));
  return platform::Value::newArray(std::move(a));
}

inline platform::Value rows(std::initializer_list<std::initializer_list<platform::Value>> r) {
  platform::Array a;
  for (const auto& row : r) a.push_back(platform::Value::newArray(row));
  return platform::Value::newArray(std::move(a));
}

// The calls that begin with prefix.
inline std::vector<std::string> matching(const std::vector<std::string>& calls, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& c : calls)
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

inline bool has(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

class RecordingPicture : public testing::Test {
 protected:
  void SetUp() override { setLensIni(""); }
  void setLensIni(const std::string& text) {
    dir.write("MEROVANT.INI", text);
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }
  // A created object of that side and size on the recording space, its calls cleared.
  void make(const std::string& side = "R", PagePoint size = {300, 300}) {
    g.oPS = ps;
    g.cSide = side;
    g.aSize = size;
    g.create();
    ps->clear();
  }
  const std::vector<std::string>& calls() const { return ps->calls(); }

  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  ScopedPub values;
  std::shared_ptr<test::RecordingSpace> ps = std::make_shared<test::RecordingSpace>(600, 300);
  Graphic g;
};

}  // namespace orv::ui::drawing::fixture
