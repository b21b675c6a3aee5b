/*
 * Finds a centre for a shape by trying points on a shrinking grid, and picks a two-letter centring
 * code from settings. The search moves a copy of the shape to each candidate and keeps the one
 * whose largest radius is smallest. The code is chosen by successive assignments, each later
 * source replacing the earlier one, so their order is the order of precedence. The two parts share
 * no state.
 */
#include "shape/geometry/ShapeCentring.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/ShapeMeasures.h"
#include "shape/geometry/ShapeOperations.h"

namespace orv::shape::geometry {

namespace {

// Twice the largest radius of the shape seen from the candidate, or none when
// the candidate lies less than 2 mm inside the shape (or beyond its points).
std::optional<double> diameterAround(const PolarShape& shape, CartesianPoint c) {
  const double distance = std::hypot(c.x, c.y);
  double angle = std::atan2(c.y, c.x) * 180.0 / std::numbers::pi;
  // Rounding to a fifth of a degree keeps an angle such as 44.9999999 from falling into the slot
  // below 45 degrees.
  angle = std::round(angle * 5.0) / 5.0;
  while (angle < 0.0) angle += 360.0;
  while (angle >= 360.0) angle -= 360.0;
  const auto index = static_cast<std::size_t>(angle / 5.0);
  // Candidate (4, 4) lies 5.66 from the origin at 45 degrees, which is slot 9, so the radius there
  // must be at least 7.66.
  if (index >= shape.size() || distance + 2.0 > shape[index].radius) return std::nullopt;
  // The move changes the points in place, so it works on a copy; the caller measures the same
  // shape again for the next candidate.
  PolarShape moved = shape;
  DecenterShape(moved, c.x, c.y);
  return 2.0 * GETMAXRAD(moved);
}

}  // namespace

CartesianPoint minCircumCircleCentre(const PolarShape& shape) {
  CartesianPoint best{0.0, 0.0};
  // The steps add up to 4 + 2 + 1 + 0.5, so the result is at most 7.5 from the origin along each
  // axis.
  double step = 4.0;
  for (int pass = 0; pass < 4; ++pass, step /= 2.0) {
    // The first candidate inside the shape opens the comparison; later ones
    // replace it only when strictly smaller.
    std::optional<double> smallest;
    CartesianPoint chosen = best;
    for (int i = -1; i <= 1; ++i) {
      for (int j = -1; j <= 1; ++j) {
        const CartesianPoint candidate{best.x + i * step, best.y + j * step};
        const std::optional<double> diameter = diameterAround(shape, candidate);
        if (diameter && (!smallest || *diameter < *smallest)) smallest = diameter, chosen = candidate;
      }
    }
    // Moved only after all nine candidates, which are laid out around the old centre.
    best = chosen;
  }
  return best;
}

std::string centringCode(std::string_view code, std::string_view lensType, std::string_view override,
                         std::string_view exact, const config::TIniFile* defaults) {
  std::string result = "py";
  const config::Settings lens = config::lensSettings();
  std::unique_ptr<config::TIniFile> own;
  // The owner outlives this statement because `defaults` points into it until the function
  // returns.
  if (!defaults) defaults = (own = std::make_unique<config::TIniFile>("MARDUVIN.INI")).get();
  const std::string fallback = defaults->GetString("SHAPE", "CENTERING", "py;qh;py");
  const std::vector<std::string> order =
      lens ? lens.list("SHAPE", "CENTERING", ";", fallback) : config::SPLITTEXT(fallback, ";", true);
  // With the list "py;qh;py", PR takes the third entry, BI, TR and BA the second, and other types
  // the first. A list too short for the pick leaves "py" standing.
  const std::size_t pick =
      lensType == "PR" ? 2
      : !lensType.empty() && platform::containsText("BI#TR#BA", lensType, platform::EmptyNeedle::NotContained)
          ? 1
          : 0;
  if (pick < order.size()) result = order[pick];

  if (!code.empty() && lens) {
    for (const char* list : {"py", "ph", "qy", "qh"}) {
      // The first list holding the code wins, so a code entered under both "py" and "qh" gives
      // "py".
      if (platform::codeInList(code, lens.list("SHAPE", list))) {
        result = list;
        break;
      }
    }
  }
  if (override.size() >= 2 && !platform::allTrim(override.substr(0, 2)).empty())
    result = std::string(override.substr(0, 2));
  if (exact.size() == 2) result = std::string(exact);
  return result;
}

void registerShapeCentringFunctions(platform::FunctionRegistry& r) {
  r.bind("GETMINCIRCUMCIRCLEPOS",
         [](const platform::Value& shape) {
           const std::optional<PolarShape> s = shapeFrom(shape);
           const CartesianPoint c = s ? minCircumCircleCentre(*s) : CartesianPoint{};
           return std::vector<double>{c.x, c.y};
         },
         {"aShape"});
  r.bind("GETCENTERING",
         [](std::string_view code, std::string_view lensType, std::string_view override,
            std::string_view exact, std::string_view iniFile) {
           // A settings file from outside is read only by a plain name in the
           // working folder.
           if (iniFile.empty() || !platform::isPlainFileName(iniFile))
             return centringCode(code, lensType, override, exact);
           // This file supplies only the default of the centring list; the code lists still come
           // from the lens settings.
           const config::TIniFile ini{std::string(iniFile)};
           return centringCode(code, lensType, override, exact, &ini);
         },
         {"cCode", "cLensType", "cOverride", "cExact", "cIniFile"});
}

}  // namespace orv::shape::geometry
