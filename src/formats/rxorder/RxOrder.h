#pragma once
// One order as an rxOrder 1.17 XML document, the write_XML_KVB methods of
// Order_Header and Order_Side and write_XML_KVB_Form of Order_Side (bound by
// name, so the order library links none of this). Layout:
// docs/formats/rxorder.md.
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace orv::order {
class Order_Header;
class Order_Side;
}  // namespace orv::order

namespace orv::formats::rxorder {

// The whole document; the lens product of each ordered side is read from
// the catalogue when the order has a shape.
std::string rxOrderDocument(order::Order_Header& order);
// The rxMerovant element of one side.
std::string rxOrderLens(order::Order_Side& side);
// The shape element of one side from polar points {angle, radius}.
std::string rxOrderShape(const order::Order_Side& side, const platform::Array& points);

// Writes the document to the file in one step (replaced atomically). False,
// with a log line, when the file could not be written: on the save path the
// file is the order's only copy, so the caller must keep the order open.
// A number too wide for its element writes nothing, and *refusal names it.
bool writeRxOrder(order::Order_Header& order, std::string_view fileName, std::string* refusal = nullptr);

// The save path's file: the folder as configured, then the trimmed host
// order number reduced to a bare file name, then ".xml". Empty when the
// number leaves no usable name.
std::string rxOrderFileName(std::string_view folder, std::string_view ordNumbH);

void registerRxOrderMethods();

}  // namespace orv::formats::rxorder
