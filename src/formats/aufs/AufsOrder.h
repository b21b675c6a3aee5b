#pragma once
// The order table of the older order program: one record per order, the
// right and left lens in field pairs ending in "R" and "L", the shapes as
// raw bytes in one shape file addressed by offset and length. The table is
// open as a work area under the order's cAufs. Layout: docs/formats/aufs.md.
#include <string>

namespace orv::order {
class Order_Header;
class Order_Side;
}  // namespace orv::order

namespace orv::formats::aufs {

// Reads record recNo of the work area `alias` into a cleared order. False
// when the table is not open, the record does not exist, or a shape the
// record announces cannot be read (the sides are then read as for an order
// without shape).
bool readAufsOrder(order::Order_Header& order, const std::string& alias, double recNo);
// The side's fields of the work area's current record.
void readAufsSide(order::Order_Side& side);

// Appends the order as a new record, written in one append. With storeShape
// the shape's bytes are appended to the shape file (cFormfile) first. False,
// with no record appended, when the table is not open, the shape file cannot
// be measured or extended, or the record cannot be appended.
bool writeAufsOrder(order::Order_Header& order, const std::string& doFlag, bool storeShape);
// The side's fields into the work area's current record.
void writeAufsSide(order::Order_Side& side);

// read_Aufs and write_Aufs of Order_Header and Order_Side by name.
void registerAufsMethods();

}  // namespace orv::formats::aufs
