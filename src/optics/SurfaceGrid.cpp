/*
 * Samples one lens surface at whole millimetre steps and writes the heights as text, row by row.
 * The side's record is read into a FrontSurface and a LensProbe before the loops, and each grid
 * point is turned into polar coordinates for whichever of the two the surface asks for. Failure
 * codes are replaced by 0 before the text is formed, so none reaches the block.
 */
#include "optics/SurfaceGrid.h"

#include <algorithm>
#include <cmath>

#include "optics/Labels.h"
#include "optics/LensDescription.h"
#include "optics/LensProbe.h"
#include "optics/Primitives.h"
#include "optics/SurfaceSag.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::optics {

namespace {

std::string valueText(double v) {
  if (!std::isfinite(v)) v = 0;
  return labelFixed(v, 10, 6);
}

std::string wholeText(int v) { return std::to_string(v); }

}  // namespace

std::string GENERATESURFACE(const platform::Value& calcIni, const platform::Value& vca, std::string_view side,
                            std::string_view surface, double gridSize, const platform::Value& frontTab,
                            const platform::Value& backSurf) {
  // A size the header cannot carry, or no size at all, is brought into range
  // rather than writing a block no reader takes.
  int n = std::isfinite(gridSize) ? static_cast<int>(std::clamp(std::trunc(gridSize), 0.0, 998.0)) : 0;
  // An even step count puts a point on the centre and equal arms on both sides: 59 becomes 60, so
  // h is 30 and a row has 61 points. The upper limit is even, so rounding up cannot pass it.
  if (n % 2 == 1) ++n;
  const int h = n / 2;
  std::string out = "SURFMT=1;" + std::string(side) + ";" + std::string(surface) + ";" + wholeText(n + 1) +
                    ";" + wholeText(n + 1) + ";" + wholeText(n) + ";" + wholeText(n) + "\r\n";
  const bool front = platform::equalsExact(surface, "F");
  const platform::Value record = sideRecord(vca, side);
  // The front as the thickness calculation reads it, its toric axis included.
  const FrontSurface frontSurface = readLens(record).front;
  const SagContext ctx{&calcIni, &vca, &frontTab, side};
  const LensProbe probe(calcIni, vca, side, backSurf, frontTab);
  // Only an estimate to avoid regrowth: five characters for "ZZ=" and the line end, eleven for
  // each point.
  out.reserve(out.size() + static_cast<std::size_t>(n + 1) * (5 + 11 * static_cast<std::size_t>(n + 1)));
  for (int y = -h; y <= h; ++y) {
    out += "ZZ=";
    for (int x = -h; x <= h; ++x) {
      double rho = 0, alpha = 0;
      cartesianToPolar(x, y, rho, alpha);
      double value = 0;
      if (front) {
        const double z = frontSag(frontSurface, alpha, rho, ctx);
        value = z <= -1000.0 ? 0 : z;
      } else {
        Sags sags;
        const double t = probe.at(alpha, rho, sags);
        // probe.at fills sags, so it has to run first. Both parts are tested before they are
        // added, since a failure code in the sum could no longer be told from a height. Front sag
        // 2.5 and thickness 1.5 give 4.
        value = t <= -1000.0 || sags.front <= -1000.0 || sags.front + t < 0 ? 0 : sags.front + t;
      }
      out += valueText(value);
      if (x < h) out += ";";
    }
    out += "\r\n";
  }
  return out;
}

void registerSurfaceGridFunctions(platform::FunctionRegistry& r) {
  r.bind("GENERATESURFACE", &GENERATESURFACE,
         {"oCalcIni", "oVCA", "cSide", "cSurface", "nSize", "oFrontTab", "oBackSurf"});
}

}  // namespace orv::optics
