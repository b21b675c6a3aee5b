#include "util/XmlTree.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <pugixml.hpp>
#include <utility>
#include <vector>

#include "config/Settings.h"
#include "platform/Number.h"
#include "platform/Text2Xml.h"
#include "platform/XmlEscape.h"
#include "util/Utf8.h"

namespace orv::util {

using platform::Array;
using platform::Value;

namespace {

bool xmlChar(unsigned long v) {
  return v == 0x9 || v == 0xA || v == 0xD || (v >= 0x20 && v <= 0xD7FF) || (v >= 0xE000 && v <= 0xFFFD) ||
         (v >= 0x10000 && v <= 0x10FFFF);
}

// The code point of a character reference's body ("#228", "#xE4", also
// with leading zeros, as XML allows); none when it is no number or beyond
// Unicode.
std::optional<unsigned long> referencedCharacter(std::string_view body) {
  const bool hex = body.size() > 1 && body[1] == 'x';
  std::string_view digits = body.substr(hex ? 2 : 1);
  if (digits.empty()) return std::nullopt;
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  if (digits.size() > 8) return std::nullopt;
  unsigned long v = 0;
  for (char c : digits) {
    const int d = c >= '0' && c <= '9'          ? c - '0'
                  : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                : -1;
    if (d < 0) return std::nullopt;
    v = v * (hex ? 16 : 10) + static_cast<unsigned long>(d);
  }
  return v;
}

// The character a UTF-8 sequence at text[i] encodes and its length; none
// for bytes that are no UTF-8 (a stray or missing continuation, an overlong
// form, a surrogate's or a code beyond Unicode).
std::optional<std::pair<unsigned long, std::size_t>> utf8Character(std::string_view text, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = b(i);
  const std::size_t n = lead < 0x80             ? 1
                        : (lead & 0xE0) == 0xC0 ? 2
                        : (lead & 0xF0) == 0xE0 ? 3
                        : (lead & 0xF8) == 0xF0 ? 4
                                                : 0;
  if (n == 0 || i + n > text.size()) return std::nullopt;
  unsigned long v = n == 1 ? lead : lead & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return std::nullopt;
    v = (v << 6) | (b(i + k) & 0x3F);
  }
  static constexpr unsigned long kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (v < kLeast[n] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return std::nullopt;
  return std::pair{v, n};
}

bool predefinedEntity(std::string_view name) {
  return name == "amp" || name == "lt" || name == "gt" || name == "apos" || name == "quot";
}

// Named entities of the accented letters: the importers that take texts as
// written decode them (XML2TEXT), and older writers sent them undeclared.
bool letterEntity(std::string_view name) {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const platform::Utf8Row& row : platform::GETARRAYUTF8())
      out.push_back(row[2].substr(1, row[2].size() - 2));
    return out;
  }();
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string hexByte(unsigned char c) {
  static const char digits[] = "0123456789ABCDEF";
  return {'0', 'x', digits[c >> 4], digits[c & 0xF]};
}

std::string codePoint(unsigned long v) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (int shift = v > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) out += digits[(v >> shift) & 0xF];
  return "U+" + out;
}

// Why a text as the document writes it is no XML 1.0 text, empty when it
// is: a character XML does not allow, written as it is or as a reference
// (one rule for both: the Char production), bytes of a UTF-8 document that
// are no UTF-8, an entity no document here can declare, an "&" that starts
// no reference. CDATA is checked for its characters only. In a document of
// an 8-bit code page every byte from 0x20 is a character.
std::string textFault(std::string_view raw, bool references, XmlTexts texts, bool utf8) {
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const auto u = static_cast<unsigned char>(raw[i]);
    if (u < 0x20 && raw[i] != '\t' && raw[i] != '\n' && raw[i] != '\r')
      return "the control character " + hexByte(u) + ", which XML 1.0 does not allow";
    if (u >= 0x80 && utf8) {
      const auto c = utf8Character(raw, i);
      if (!c) return "the byte " + hexByte(u) + ", which is no UTF-8 there";
      if (!xmlChar(c->first))
        return "the character " + codePoint(c->first) + ", which XML 1.0 does not allow";
      i += c->second - 1;
      continue;
    }
    if (!references || raw[i] != '&') continue;
    const std::size_t end = raw.find(';', i + 1);
    // A character reference may have any number of leading zeros.
    const bool numeric = i + 1 < raw.size() && raw[i + 1] == '#';
    const std::string_view body = end == std::string_view::npos || (!numeric && end - i > 32)
                                      ? std::string_view()
                                      : raw.substr(i + 1, end - i - 1);
    if (body.empty()) return "an \"&\" that starts no reference (\"&amp;\" is the character)";
    if (body[0] == '#') {
      const std::optional<unsigned long> v = referencedCharacter(body);
      if (!v || !xmlChar(*v))
        return "the character reference &" + std::string(body) + "; to a character XML 1.0 does not allow";
    } else if (!predefinedEntity(body) && !(texts == XmlTexts::AsWritten && letterEntity(body))) {
      return "the entity &" + std::string(body) + "; that the document cannot define";
    }
    i = end;
  }
  return {};
}

// The escapes and character references of a checked text resolved, the
// characters as UTF-8.
std::string decoded(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const std::size_t end = raw[i] == '&' ? raw.find(';', i + 1) : std::string_view::npos;
    if (end == std::string_view::npos) {
      out += raw[i];
      continue;
    }
    const std::string_view body = raw.substr(i + 1, end - i - 1);
    if (body[0] == '#') {
      appendUtf8(out, referencedCharacter(body).value_or(0xFFFD));
    } else {
      static const std::pair<std::string_view, char> kEscapes[] = {
          {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"apos", '\''}, {"quot", '"'}};
      for (const auto& [name, c] : kEscapes)
        if (body == name) out += c;
    }
    i = end;
  }
  return out;
}

struct Reading {
  XmlTexts texts;
  bool utf8;          // the texts are UTF-8 (the document's, or made so)
  std::string fault;  // the first text that is no XML text, and where
};

// CDATA as a text written without it: its "&", "<" and ">" escaped (by the
// one XML escaper), so that the importer's one decoding step gives back what
// the CDATA holds and takes nothing in it for a reference.
std::string escapedCdata(std::string_view raw) {
  return platform::xmlEscaped(raw, {.greater = true, .quote = false, .apostrophe = false});
}

// A text of the element as the tree keeps it; false, with the reason, for a
// text XML does not allow.
bool takeText(std::string_view raw, bool references, const pugi::xml_node& e, std::string_view what,
              Reading& r, std::string& out) {
  if (std::string why = textFault(raw, references, r.texts, r.utf8); !why.empty()) {
    r.fault = std::string(what) + " of <" + e.name() + "> holds " + why;
    return false;
  }
  if (references && r.texts == XmlTexts::Decoded)
    out = decoded(raw);
  else if (!references && r.texts == XmlTexts::AsWritten)
    out = escapedCdata(raw);
  else
    out = std::string(raw);
  return true;
}

// False when the tree is deeper than the cap or holds a text XML does not
// allow (r.fault says which).
bool toNode(const pugi::xml_node& e, int depth, Reading& r, Value& out) {
  if (depth > kXmlDepthLimit) return false;
  Array attributes;
  for (const pugi::xml_attribute& a : e.attributes()) {
    std::string value;
    if (!takeText(a.value(), true, e, std::string("the attribute ") + a.name(), r, value)) return false;
    attributes.push_back(Value::newArray({Value(std::string(a.name())), Value(std::move(value))}));
  }
  Array children;
  std::string text;
  for (const pugi::xml_node& c : e.children()) {
    if (c.type() == pugi::node_element) {
      Value child;
      if (!toNode(c, depth + 1, r, child)) return false;
      children.push_back(std::move(child));
    } else if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      std::string piece;
      if (!takeText(c.value(), c.type() == pugi::node_pcdata, e, "the text", r, piece)) return false;
      text += piece;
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

// A document without an encoding in its declaration is UTF-8; one of
// another code page is checked byte by byte, unless the parser made its
// texts UTF-8 (Latin-1, UTF-16 and UTF-32 read decoded).
bool textsInUtf8(const pugi::xml_document& doc, pugi::xml_encoding parsed, XmlTexts texts) {
  if (texts == XmlTexts::Decoded && parsed != pugi::encoding_utf8) return true;
  std::string declared;
  for (const pugi::xml_node& n : doc.children())
    if (n.type() == pugi::node_declaration) declared = n.attribute("encoding").value();
  for (char& c : declared) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return declared.empty() || declared == "UTF-8" || declared == "UTF8";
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
  // Texts come as written, so that each can be checked against what XML
  // allows before its escapes and references are resolved (here or, for
  // texts as written, by the importer).
  const unsigned options = (pugi::parse_default | pugi::parse_doctype | pugi::parse_declaration) &
                           ~static_cast<unsigned>(pugi::parse_escapes);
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
  Reading reading{texts, textsInUtf8(doc, r.encoding, texts), {}};
  if (!toNode(root, 1, reading, node)) {
    tree.error = reading.fault.empty()
                     ? "XML nested deeper than " + std::to_string(kXmlDepthLimit) + " levels"
                     : "XML not well-formed: " + reading.fault;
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
