#pragma once
// Two received order documents filled into a cleared order: the lens-order
// XML (read_XML_XIQ of Order_Header and Order_Side) and the ordLst XML
// (read_XML_XUH of Order_Header), bound by name so the order library links
// none of this. Layouts: docs/formats/xiq.md.
#include <cstddef>
#include <string_view>

namespace orv::order {
class Order_Header;
class Order_Side;
}  // namespace orv::order

namespace orv::formats::xiq {

// Shape files of an ordLst document are read up to this size.
inline constexpr std::size_t kShapeFileLimit = std::size_t{1024} * 1024;

// cOrderXML empty: cXML is both documents. Both readers return why the
// order must be refused (a document that is not well-formed or of another
// root, a numeric value that is no number, no lens on either side); empty
// when it was read.
std::string readLensOrder(order::Order_Header& order, std::string_view cXML, std::string_view cOrderXML = {});
void readLensOrderSide(order::Order_Side& side, std::string_view cXML);

// cItemXML empty: cXML is also searched for the items. cShapeFolder is put
// in front of the shape file's bare name.
std::string readOrdLst(order::Order_Header& order, std::string_view cXML, std::string_view cItemXML = {},
                       std::string_view cShapeFolder = {});

void registerXiqMethods();

}  // namespace orv::formats::xiq
