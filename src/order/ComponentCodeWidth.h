#pragma once
// The width the extended component code is cut to, from the side's
// nLenCompCodeEx (TABLE.INI ORDER_COMPONENT/COMPCODEEX_LEN): every cut and
// pad of that code takes it from here.
#include <cstddef>
#include <optional>
#include <string>

namespace orv::order {

class Order_Side;

// The widest text column a table can have: a width past it is no width.
inline constexpr std::size_t kMaxCodeWidth = 65535;

// nullopt when the number is no width: negative, not whole, or wider than
// kMaxCodeWidth (a cast of 1e20 to a size is undefined).
std::optional<std::size_t> codeWidth(double n);
std::optional<std::size_t> compCodeExWidth(const Order_Side& side);

// Why the side's width is refused, naming the setting; empty when it is one.
std::string compCodeExWidthRefusal(const Order_Side& side);

}  // namespace orv::order
