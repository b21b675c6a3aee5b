#pragma once
// Rounding of discount, fee and converted amounts of the sales pricing.
#include <string_view>

namespace orv::pricing {

// The amount (hundredths) raised to the next multiple of the rounding step
// of the kind (key <kind>ROUND of section PRICING, in currency units), or
// cut to its whole hundredths when no step is configured.
double SALESROUND(double amount, std::string_view kind);

}  // namespace orv::pricing
