#pragma once
// Progressive front sags: from the design's polar sag table (5 degrees by
// 5 mm rings, the sag stored as exp(sag / 10)), and the approximation by a
// distance and a near sector without a table. Results of -1000 and below are
// failure codes.
#include <array>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::optics {

class SurfaceTable;

// One sample of a sag table: its circle's diameter and its sag; the sag is
// NaN when the stored depth has no logarithm.
struct ProgressiveRing {
  double dia = 0;
  double sag = 0;
};

// The samples of a sag table by grid angle (0, 5, ... 355), each angle's in
// record order.
class ProgressiveGrid {
 public:
  static ProgressiveGrid fromTable(const SurfaceTable& table);
  // Any other table object, walked by name (LOCATE, FIELDGET, SKIP, Eof).
  static ProgressiveGrid fromObject(const platform::Value& table);

  // Rows whose angle is not on the grid can never be looked up and are left out.
  void add(double angle, double dia, double depth);
  const std::vector<ProgressiveRing>& at(int gridAngle) const;

 private:
  std::array<std::vector<ProgressiveRing>, 72> angles_;
};

struct ProgressiveLens {
  bool refSag = false;          // the design has a sag table
  double frontRadius = 0;       // mm, the sphere the table is continued with
  bool radialExtension = true;  // beyond the last ring of a grid angle: a sphere, else the straight line
  std::string_view side = "R";
  bool dg = true;  // evaluate 2.5 mm towards the nose
};

double progressiveSag(const ProgressiveGrid& grid, const ProgressiveLens& lens, double angle,
                      double distance);

// The grid of a table value: the cached one of a SurfaceTable, else one read into scratch.
const ProgressiveGrid& gridOf(const platform::Value& table, ProgressiveGrid& scratch);
// Whether the settings ask for the spherical extension beyond the table (PROG_INTPOL "RAD").
bool radialExtensionSetting(const platform::Value& calcIni);

// lCTO is accepted and not used; the caller's point is never changed.
double GETPROGSAG(const platform::Value& calcIni, const platform::Array& point, const platform::Value& job,
                  std::string_view side, const platform::Value& frontTab, bool cto, bool dg);
double GETAPPROXPROGSAG(const platform::Array& point, const platform::Value& job, std::string_view side,
                        double percent);

void registerProgressiveSagFunctions(platform::FunctionRegistry& r);

}  // namespace orv::optics
