#pragma once
// Whether one range row of the catalogue can make a lens for a prescription:
// cylinder, sphere (with the share of the cylinder the row names), addition
// and prism, every bound inclusive. The DBF and SQL range lookups share it.
// Additions: 9 steps a dioptre set no step rule; otherwise the addition in
// whole hundredths lies within half a hundredth of a step. A lens of one
// fixed addition (and not of individual type ZUW) takes a prescription
// without addition only when the row's addition bounds are equal.
#include <string>

namespace orv::catalogue::selection {

// The prescription of one eye as the side holds it (dioptres, degrees).
struct Prescription {
  double sphere = 0;
  double cylinder = 0;  // either sign; the check transposes to plus cylinder
  double addition = 0;
  double prism1 = 0, base1 = 0;
  double prism2 = 0, base2 = 0;
};

// The limits of one row, as the numbers its texts begin with: powers,
// cylinders and additions in hundredths of a dioptre, the prism in
// hundredths of a prism dioptre, the cylinder shares in percent.
struct RangeRow {
  double powerFrom = 0, powerTo = 0;
  double cylFrom = 0, cylTo = 0;
  double cylShareFrom = 0, cylShareTo = 0;
  double addFrom = 0, addTo = 0;
  double addSteps = 0;  // steps per dioptre; 0 none
  double prismTo = 0;
  bool offered = true;  // false: the row's online mark says not offered
};

// What the lens list says of the lens the row belongs to.
struct RangeLens {
  std::string addDeg;      // addition-degression code
  std::string individual;  // individual type code
};

struct RangeCheckOptions {
  bool refCheck = true;  // false accepts every row
  bool checkCylinder = true;
  bool checkSphere = true;
  bool checkAddition = true;  // the owner's group is not exactly "1"
};

bool rangeRowFits(const Prescription& rx, const RangeRow& row, const RangeLens& lens,
                  const RangeCheckOptions& options);

// The prism the row is tested with: one of the two, or their combination.
double testedPrism(const Prescription& rx);

}  // namespace orv::catalogue::selection
