#include "pricing/SalesRound.h"

#include <cmath>
#include <string>

#include "config/Settings.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "pricing/PricingEdition.h"

namespace orv::pricing {

double SALESROUND(double amount, std::string_view kind) {
  // Products such as 10000 x 1.08 land a hair beside the hundredth they
  // mean; millionths are far below any amount the pricing keeps.
  amount = platform::roundHalfAway(amount, 6);
  const double round = config::lensSettings().number("PRICING", platform::upper(kind) + "ROUND", 0);
  if (!(round > 0)) return std::trunc(amount);
  // The step and its multiples are kept on whole millionths: a step such as
  // 0.07 is not exact in binary, and a multiple a hair below the amount
  // would otherwise add a whole step.
  const double step = platform::roundHalfAway(round * 100, 6);
  const double units = platform::roundHalfAway(amount / step, 0);
  if (pricingRules(config::edition()).dropsFractionBelowHalf && std::fabs(round - 0.01) < 1e-12 &&
      std::trunc((amount - std::trunc(amount)) * 100) < 50)
    return std::trunc(amount);
  const double base = platform::roundHalfAway(step * units, 6);
  return amount - base > 0 ? base + step : base;
}

}  // namespace orv::pricing
