#include "util/XmlTree.h"

#include <algorithm>
#include <pugixml.hpp>

#include "config/Settings.h"
#include "platform/Number.h"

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

bool isNode(const Value& v) { return v.isArray() && v.array()->size() >= 3; }

bool named(const Value& v, std::string_view name) {
  return v.isArray() && !v.array()->empty() && (*v.array())[0].isText() && (*v.array())[0].text() == name;
}

const Value* firstBelow(const Value& node, std::string_view name, int depth) {
  if (depth > kXmlDepthLimit) return nullptr;
  for (const Value& c : xmlChildren(node)) {
    if (named(c, name)) return &c;
    if (const Value* found = firstBelow(c, name, depth + 1)) return found;
  }
  return nullptr;
}

}  // namespace

XmlTree readXmlTree(std::string_view text, std::size_t maxBytes, XmlTexts texts) {
  XmlTree tree;
  if (text.size() > maxBytes) {
    tree.error = "XML text larger than " + std::to_string(maxBytes) + " bytes";
    return tree;
  }
  pugi::xml_document doc;
  // The DOCTYPE is kept as a node only to refuse it; pugixml never loads
  // external entities, and a document without DOCTYPE cannot declare any.
  unsigned options = pugi::parse_default | pugi::parse_doctype;
  if (texts == XmlTexts::AsWritten) options &= ~static_cast<unsigned>(pugi::parse_escapes);
  // Texts as written keep the document's bytes, also when it declares an
  // 8-bit encoding (the importer converts from it itself).
  const pugi::xml_encoding encoding =
      texts == XmlTexts::AsWritten ? pugi::encoding_utf8 : pugi::encoding_auto;
  const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), options, encoding);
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

std::size_t xmlTextLimit() {
  constexpr double kDefaultMb = 64;
  const config::Settings ini = config::lensSettings();
  const double mb = ini ? ini.number("XML", "MAXSIZEMB", 0) : 0;
  return static_cast<std::size_t>(std::min(mb > 0 ? mb : kDefaultMb, 4096.0) * 1024 * 1024);
}

const Array& xmlChildren(const Value& node) {
  static const Array kNone;
  if (!isNode(node)) return kNone;
  const Value& content = (*node.array())[2];
  return content.isArray() ? *content.array() : kNone;
}

const Value* xmlChild(const Value& node, std::string_view name) {
  for (const Value& c : xmlChildren(node))
    if (named(c, name)) return &c;
  return nullptr;
}

const Value* xmlFirst(const Value& node, std::string_view name) { return firstBelow(node, name, 1); }

std::string xmlAttribute(const Value& node, std::string_view name) {
  if (!isNode(node)) return {};
  const Value& attributes = (*node.array())[1];
  if (!attributes.isArray()) return {};
  for (const Value& a : *attributes.array())
    if (named(a, name) && a.array()->size() > 1) return (*a.array())[1].text();
  return {};
}

std::string xmlContent(const Value& node) {
  if (!isNode(node)) return {};
  const Value& content = (*node.array())[2];
  return content.isArray() ? std::string() : content.text();
}

std::optional<std::string> xmlLeafText(const Value* node) {
  if (!node || !isNode(*node) || (*node->array())[2].isArray()) return std::nullopt;
  return (*node->array())[2].text();
}

const Value* xmlNodeAt(const Array& nodes, std::initializer_list<std::string_view> path) {
  if (path.size() == 0) return nullptr;
  auto it = path.begin();
  const Value* node = nullptr;
  for (const Value& n : nodes)
    if (named(n, *it)) {
      node = &n;
      break;
    }
  for (++it; node && it != path.end(); ++it) node = xmlChild(*node, *it);
  return node;
}

std::optional<std::string> xmlValueAt(const Array& nodes, std::initializer_list<std::string_view> path) {
  const Value* node = xmlNodeAt(nodes, path);
  if (!node) return std::nullopt;
  return xmlContent(*node);
}

std::optional<std::string> xmlLeafAt(const Array& nodes, std::initializer_list<std::string_view> path) {
  return xmlLeafText(xmlNodeAt(nodes, path));
}

}  // namespace orv::util
