#pragma once
// The layouts an order file can have (IMPORTTYPE of the interface), each a
// typed reader of one order of the file, found by the layout's name.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::order {
class Order_Header;
}
namespace orv::shape::records {
class FrameCls;
}

namespace orv::formats::exchange {

// One order of a file as its reader sees it; a reader takes what its
// layout needs and leaves the rest.
struct ImportReadCall {
  std::string file;       // the file's name
  std::string text;       // the whole file (the XML layouts)
  std::string entry;      // the order's own piece of it (an XML document, a CSV line)
  std::string interface;  // the importing interface's section of INTERFACE.INI
  // EDIFACT: the order's segments, the interchange's head segments, the
  // order's reference and the interchange's delimiters.
  std::vector<std::string> segments, head;
  std::string reference;
  std::string component = ":", element = "+", release = "?";
  // The frame record the CSV layout fills; null for the others.
  shape::records::FrameCls* frame = nullptr;
};

// Why the order is refused; empty when it was read.
using ImportReader = std::function<std::string(order::Order_Header&, const ImportReadCall&)>;

// The reader of a layout; an empty function when the layout has none (a
// name that is no layout, or no reader was put in at start).
ImportReader importReader(std::string_view layout);

// Puts a reader in a layout's place and returns the one it replaced. The
// readers live in the format areas above this one; the program puts them
// in at start (transfer::registerImportFileReaders), a test its stand-ins.
ImportReader replaceImportReader(std::string_view layout, ImportReader reader);

// An EDIFACT interchange cut into its orders.
struct EdifactInterchange {
  // The text ready to cut: its CR LF pairs dropped and its escapes turned
  // into placeholders; empty when it does not begin with a UNA segment.
  std::string prepared;
  std::string component, element, release, terminator;
  // Why the interchange is refused as a whole; empty when it is cut.
  std::string refusal;
  std::vector<std::string> head, refs;  // the head segments; one reference per order
  std::vector<std::vector<std::string>> orders;
};
using EdifactCutter = std::function<EdifactInterchange(const std::string& text)>;

// The cutter lives in the EDIFACT area and is put in beside the readers;
// an empty function until then.
EdifactCutter edifactCutter();
EdifactCutter replaceEdifactCutter(EdifactCutter cutter);

}  // namespace orv::formats::exchange
