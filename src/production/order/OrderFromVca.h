#pragma once
// An order filled from a VCA record (the consulting interface's import, the
// online calculation's answer laid over the order it sent), and the five
// code fields of the older order layout beside the component list.
//
// Reached by name as the order methods Order_Header:setVCA,
// Order_Side:setVCA, Order_Side:Code_QH2Order and Order_Side:Code_Order2QH;
// the order area links none of this.
namespace orv::order {
class Order_Header;
class Order_Side;
}  // namespace orv::order
namespace orv::formats::vca {
class VCA_Header;
class VCA_Side;
}  // namespace orv::formats::vca

namespace orv::production {

// Clears the order first when asked (the default), then the header values,
// memo tags, control flags, shape or frame and record type, then the right
// side and the left side. False, with cError saying why and the sides not
// filled, when the catalogue's index could not answer the look-up of the
// frame FRAM names (another program rebuilding it), or not filled further
// when it could not answer a side's tint or coating type; else true.
bool setOrderFromVca(order::Order_Header& order, formats::vca::VCA_Header& vca, bool clear = true,
                     bool serviceCodes = false);

// One side from its record side. The record's NWD, NOD and FWD may be
// rewritten in metres (individual distances). False, with the order's
// cError saying why, when the catalogue's index could not answer the type of
// its tint or coating (CHECKVCA on SQL data); else true.
bool setOrderSideFromVca(order::Order_Side& side, formats::vca::VCA_Header& vca,
                         formats::vca::VCA_Side& vcaSide, bool serviceCodes = false);

// The component list from cCode1 to cCode5, and back. Both do nothing when
// skip is true or the side is not ordered; both return true.
bool Code_QH2Order(order::Order_Side& side, bool skip = false);
bool Code_Order2QH(order::Order_Side& side, bool skip = false);

// Binds the four methods to the order classes.
void registerOrderVcaMethods();

}  // namespace orv::production
