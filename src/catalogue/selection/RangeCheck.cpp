#include "catalogue/selection/RangeCheck.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "optics/Primitives.h"
#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::catalogue::selection {

namespace {

// The rounding of a prescription value, which is the same for every range
// row of a catalogue walk: the last few results are kept, as the rounding
// goes through the number's text.
double roundedOnce(double value, int decimals) {
  struct Entry {
    double value = 0;
    int decimals = -1;
    double result = 0;
  };
  thread_local std::array<Entry, 4> kept;
  thread_local std::size_t next = 0;
  for (const Entry& e : kept)
    if (e.decimals == decimals &&
        std::bit_cast<std::uint64_t>(e.value) == std::bit_cast<std::uint64_t>(value))
      return e.result;
  const double result = platform::roundHalfAway(value, decimals);
  kept[next] = {value, decimals, result};
  next = (next + 1) % kept.size();
  return result;
}

// Prescription values enter the bounds as whole hundredths, so no binary
// fraction of a dioptre decides whether a bound is met.
double hundredths(double dioptres) { return roundedOnce(dioptres * 100, 0); }

bool additionFits(const Prescription& rx, const RangeRow& row, const RangeLens& lens) {
  const double add = std::fabs(hundredths(rx.addition));
  if (add < row.addFrom || add > row.addTo) {
    const bool fixedAddition =
        platform::containsText("123", lens.addDeg, platform::EmptyNeedle::NotContained) && rx.addition == 0;
    return fixedAddition && platform::trimRight(lens.individual) != "ZUW" && row.addFrom == row.addTo;
  }
  // 9 steps a dioptre set no step rule.
  if (row.addSteps <= 0 || row.addSteps == 9) return true;
  // The addition in whole hundredths within half a hundredth of a step, on
  // either side of it: thirds are met by 1.33 and by 1.67.
  const double step = 100 / row.addSteps;
  const double rest = std::fmod(add - row.addFrom, step);
  return rest <= 0.5 + 1e-9 || step - rest <= 0.5 + 1e-9;
}

}  // namespace

double testedPrism(const Prescription& rx) {
  if (rx.prism2 == 0) return rx.prism1;
  if (rx.prism1 == 0) return rx.prism2;
  double prism = 0;
  double base = 0;
  optics::CALCCOMBPRISM(rx.prism1, rx.base1, rx.prism2, rx.base2, &prism, &base);
  return prism;
}

bool rangeRowFits(const Prescription& rx, const RangeRow& row, const RangeLens& lens,
                  const RangeCheckOptions& o) {
  if (!row.offered) return false;
  if (!o.refCheck) return true;
  // Plus-cylinder notation, in hundredths.
  const double sphere = hundredths(rx.sphere), cylinder = hundredths(rx.cylinder);
  const double s = cylinder < 0 ? sphere + cylinder : sphere;
  const double c = std::fabs(cylinder);
  if (o.checkCylinder && (c < row.cylFrom || c > row.cylTo)) return false;
  // Compared times 100, so the cylinder share stays a whole number.
  if (o.checkSphere && (row.powerTo * 100 < s * 100 + c * row.cylShareTo ||
                        row.powerFrom * 100 > s * 100 + c * row.cylShareFrom))
    return false;
  if (o.checkAddition && !additionFits(rx, row, lens)) return false;
  // A combined prism is no whole number of hundredths; millionths keep a
  // single entered prism from failing on its binary form.
  if ((rx.prism1 > 0 || rx.prism2 > 0) && roundedOnce(testedPrism(rx) * 100, 6) > row.prismTo) return false;
  return true;
}

}  // namespace orv::catalogue::selection
