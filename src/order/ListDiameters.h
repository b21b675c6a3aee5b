#pragma once
// The catalogue diameters that stand for a side's ordered diameters, which
// the lens component of either store carries: nDM1 and nDM2 as ordered, or,
// in an edition that stores the catalogue's list diameters, those the lens
// product's diameter list gives for them.
#include <array>

namespace orv::order {

class Order_Header;
class Order_Side;

std::array<double, 2> listDiameters(const Order_Side& side, const Order_Header& order);

}  // namespace orv::order
