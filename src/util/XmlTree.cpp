#include "util/XmlTree.h"

#include <pugixml.hpp>

namespace orv::util {

using platform::Array;
using platform::Value;

namespace {

// False when the tree is deeper than the cap.
bool toNode(const pugi::xml_node& e, int depth, Value& out) {
  if (depth > kXmlDepthLimit) return false;
  Array attributes;
  for (const pugi::xml_attribute& a : e.attributes())
    attributes.push_back(Value::newArray({Value(std::string(a.name())), Value(std::string(a.value()))}));
  Array children;
  std::string text;
  for (const pugi::xml_node& c : e.children()) {
    if (c.type() == pugi::node_element) {
      Value child;
      if (!toNode(c, depth + 1, child)) return false;
      children.push_back(std::move(child));
    } else if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      text += c.value();
    }
  }
  Value content = children.empty() ? Value(text) : Value::newArray(std::move(children));
  out = Value::newArray({Value(std::string(e.name())), Value::newArray(std::move(attributes)), content});
  return true;
}

}  // namespace

XmlTree readXmlTree(std::string_view text, std::size_t maxBytes) {
  XmlTree tree;
  if (text.size() > maxBytes) {
    tree.error = "XML text larger than " + std::to_string(maxBytes) + " bytes";
    return tree;
  }
  pugi::xml_document doc;
  // The DOCTYPE is kept as a node only to refuse it; pugixml never loads
  // external entities, and a document without DOCTYPE cannot declare any.
  const pugi::xml_parse_result r =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype);
  if (!r) {
    tree.error =
        std::string("XML not well-formed: ") + r.description() + " at offset " + std::to_string(r.offset);
    return tree;
  }
  for (const pugi::xml_node& n : doc.children())
    if (n.type() == pugi::node_doctype) {
      tree.error = "XML with a DOCTYPE is not read";
      return tree;
    }
  const pugi::xml_node root = doc.document_element();
  if (!root) {
    tree.error = "XML without an element";
    return tree;
  }
  Value node;
  if (!toNode(root, 1, node)) {
    tree.error = "XML nested deeper than " + std::to_string(kXmlDepthLimit) + " levels";
    return tree;
  }
  tree.nodes.push_back(std::move(node));
  tree.ok = true;
  return tree;
}

const Value* xmlChild(const Value& node, std::string_view name) {
  if (!node.isArray() || node.array()->size() < 3) return nullptr;
  const Value& content = (*node.array())[2];
  if (!content.isArray()) return nullptr;
  for (const Value& c : *content.array())
    if (c.isArray() && !c.array()->empty() && (*c.array())[0].text() == name) return &c;
  return nullptr;
}

std::string xmlContent(const Value& node) {
  if (!node.isArray() || node.array()->size() < 3) return {};
  const Value& content = (*node.array())[2];
  return content.isArray() ? std::string() : content.text();
}

std::optional<std::string> xmlValueAt(const Array& nodes, std::initializer_list<std::string_view> path) {
  if (path.size() == 0 || nodes.empty()) return std::nullopt;
  auto it = path.begin();
  const Value* node = nullptr;
  for (const Value& n : nodes)
    if (n.isArray() && !n.array()->empty() && (*n.array())[0].text() == *it) {
      node = &n;
      break;
    }
  for (++it; node && it != path.end(); ++it) node = xmlChild(*node, *it);
  if (!node) return std::nullopt;
  return xmlContent(*node);
}

}  // namespace orv::util
