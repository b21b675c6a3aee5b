#pragma once
// Remark masking and the price text of amounts held in small units.
#include <optional>
#include <string>
#include <string_view>

namespace orv::pricing {

// A text holding more than three digits comes back with every digit as "*".
std::string CHECKREMARK(std::string_view text);

// The amount divided by the divisor (and first by the second divisor when
// given) with as many decimals as the divisor has places (100: 2), trimmed,
// then right-aligned in padWidth when given. A value wider than its field is
// written whole.
std::string FORMATPRICE(double amount, int width, std::optional<int> padWidth, double divisor,
                        std::optional<double> secondDivisor = std::nullopt);

}  // namespace orv::pricing
