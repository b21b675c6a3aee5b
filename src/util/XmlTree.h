#pragma once
// An XML text as a tree of node arrays, for readers that look values up by
// path: each element is {name, attributes, content}, the attributes a list
// of {name, value}, the content the element's text or the list of its child
// elements. Documents with a DOCTYPE (and so any entity of their own), texts
// above the size cap and trees deeper than the depth cap are refused.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Value.h"

namespace orv::util {

inline constexpr std::size_t kXmlTextLimit = 8u * 1024 * 1024;
inline constexpr int kXmlDepthLimit = 200;

struct XmlTree {
  bool ok = false;
  std::string error;      // why the text was refused; empty when ok
  platform::Array nodes;  // the root element, as a list of one node
};

XmlTree readXmlTree(std::string_view text, std::size_t maxBytes = kXmlTextLimit);

// The child element of a node by its exact name; nullptr when there is none.
const platform::Value* xmlChild(const platform::Value& node, std::string_view name);
// The text of a node; "" when it has child elements instead.
std::string xmlContent(const platform::Value& node);
// The text at a path of element names from the root; none when the path
// does not exist.
std::optional<std::string> xmlValueAt(const platform::Array& nodes,
                                      std::initializer_list<std::string_view> path);

}  // namespace orv::util
