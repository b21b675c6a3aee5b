#pragma once
// The product list in the order the installation chooses (key SORT of
// section PRODUCT: CODE, TEXT or NUMBER; empty means code).
#include <array>
#include <string_view>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::util {

// columns: the positions of code, text and number in a row. Sorted by the
// chosen column, ties by column 2, both in the direction ("D" descending).
bool SORTPRODUCT(platform::Array& list, std::array<std::size_t, 3> columns = {1, 2, 3}, bool byText = false,
                 std::string_view direction = "A");

// Registers the functions above by name.
void registerProductSortFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::util
