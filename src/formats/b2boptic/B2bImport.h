#pragma once
// The b2bOptic import: a received document fills an order that its caller
// has just cleared (docs/formats/b2boptic.md, "The import"). A missing
// element leaves its field as cleared. A document that cannot be read
// completely is refused with its reason: not well-formed, no b2bOptic root,
// a stock lens item, a numeric element that holds no number, a lens element
// without lens code or of an unknown side, or no lens ordered at all; the
// caller then stores nothing of it. Documents are read with
// the shared XML reader (util/XmlTree.h), texts as written, each text
// decoded and converted to the OEM code page once here.
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace orv::order {
class Order_Header;
class Order_Side;
}  // namespace orv::order

namespace orv::formats::b2boptic {

// The values the import takes from the whole file rather than from the
// order's own document. A file of many orders is parsed once for all of
// them (the order-file import reads every item of one file).
struct WholeDocument {
  bool parsed = false;
  std::string error;  // why the text was refused; empty when parsed
  std::optional<std::string> customersOrderId, distributorsOrderId, partyId, partyIdX, softwareName,
      itemPartyId, printer, entryUser;

  static WholeDocument read(std::string_view cXML);
};

// cXML the whole file's text; cOrderXML the document of one order (header
// and one item), cXML itself when empty; cInterface the importing
// interface's section of INTERFACE.INI, empty for none. Returns why the
// order is refused; empty when it was read.
std::string read_XML_B2B(order::Order_Header& order, std::string_view cXML, std::string_view cOrderXML = {},
                         std::string_view cInterface = {});
// The same with the whole file already read.
std::string read_XML_B2B(order::Order_Header& order, const WholeDocument& whole, std::string_view cOrderXML,
                         std::string_view cInterface = {});

// One lens element (a node of the reader's tree) into one side of the
// order; returns the side.
order::Order_Side& read_XML_B2B(order::Order_Side& side, const platform::Value& lens,
                                std::string_view cInterface = {});

}  // namespace orv::formats::b2boptic
