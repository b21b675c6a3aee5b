#pragma once
// The logo bitmap in the head of an order sheet, by sheet kind and edition code.
#include <optional>
#include <string_view>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::print {

inline constexpr int kDefaultLogo = 5;

// The number of a bitmap of the program's resources; defaultNumber (5 when
// none is given) when no row for the kind names the edition. Only some of
// the numbers have a picture: the sheets cope with one that does not load.
int GETBITMAPNUMBER(std::string_view kind, std::string_view edition,
                    std::optional<int> defaultNumber = std::nullopt);

void registerSheetLogoFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::print
