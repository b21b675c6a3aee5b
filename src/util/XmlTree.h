#pragma once
// The XML reader of every received document: a text becomes a tree of node
// arrays, each element {name, attributes, content}, the attributes a list of
// {name, value}, the content the element's text or the list of its child
// elements (text beside child elements is dropped).
//
// Refused, with ok false, an empty tree and error saying why: text that is
// not well-formed, a DOCTYPE (so no document can declare entities, internal
// or external, and nothing is ever expanded or fetched), texts above the
// size cap and trees deeper than the depth cap. Texts and attribute values
// are held to XML 1.0: a control character other than tab, CR and LF, a
// character reference to one (or to anything XML does not allow), an "&"
// that starts no reference and an entity other than XML's five refuse the
// document as not well-formed, naming the element. Every lookup on a
// refused tree finds nothing.
//
// Texts: XmlTexts::Decoded resolves the five XML escapes and character
// references (and turns an 8-bit declared encoding into UTF-8);
// XmlTexts::AsWritten keeps every reference and byte as written (CDATA as
// it would be written without it: its "&", "<" and ">" escaped, so CDATA
// stays literal text), for importers that decode and convert once
// themselves (XML2TEXT), and so also
// lets the accented letters' named entities of XML2TEXT's table pass
// ("&uuml;", as older writers sent them). Texts are not trimmed; line ends
// are LF. Names: paths, children, the first element below a node and
// attributes compare names exactly; ASCANXMLARRAY (util/Arrays.h) ignores
// case.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace orv::util {

inline constexpr std::size_t kXmlTextLimit = std::size_t{8} * 1024 * 1024;
inline constexpr int kXmlDepthLimit = 200;

enum class XmlTexts { Decoded, AsWritten };

struct XmlTree {
  bool ok = false;
  std::string error;      // why the text was refused; empty when ok
  platform::Array nodes;  // the root element, as a list of one node
};

XmlTree readXmlTree(std::string_view text, std::size_t maxBytes = kXmlTextLimit,
                    XmlTexts texts = XmlTexts::Decoded);

// The size cap of received documents: key MAXSIZEMB of section XML of
// MEROVANT.INI, in MB; 64 when missing, zero or unreadable.
std::size_t xmlTextLimit();

// The child element of a node by its exact name; nullptr when there is none.
const platform::Value* xmlChild(const platform::Value& node, std::string_view name);
// The first element of the name at any depth below the node, in document
// order; nullptr when there is none.
const platform::Value* xmlFirst(const platform::Value& node, std::string_view name);
// An attribute's value by name; "" when the node has none of that name.
std::string xmlAttribute(const platform::Value& node, std::string_view name);
// The text of a node; "" when it has child elements instead.
std::string xmlContent(const platform::Value& node);
// The text of a node; none when it has child elements (or is no node).
std::optional<std::string> xmlLeafText(const platform::Value* node);
// The child elements of a node; empty for a node holding text.
const platform::Array& xmlChildren(const platform::Value& node);
// The node reached by a path of element names from the root; nullptr when an
// element of the path is missing.
const platform::Value* xmlNodeAt(const platform::Array& nodes, std::initializer_list<std::string_view> path);
// The text at a path of element names from the root; none when the path
// does not exist.
std::optional<std::string> xmlValueAt(const platform::Array& nodes,
                                      std::initializer_list<std::string_view> path);
// The same, none also when the element holds child elements in place of text.
std::optional<std::string> xmlLeafAt(const platform::Array& nodes,
                                     std::initializer_list<std::string_view> path);

}  // namespace orv::util
