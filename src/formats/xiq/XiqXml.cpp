/*
 * Parses order XML into a tree and hands text, attributes and numbers from it to the import
 * readers. A reader calls parseXml first, checks the tree's ok, then walks it with nodeAt and
 * reads through textAt or attribute. A missing node or attribute comes back as null or an empty
 * optional, so absent and empty stay apart. Bad numbers go through refuse, which logs and notes
 * the reason but does not stop the caller.
 */
#include "formats/xiq/XiqXml.h"

#include "platform/FileValues.h"
#include "platform/Number.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/Text2Xml.h"

namespace orv::formats::xiq {

using platform::Value;

util::XmlTree parseXml(std::string_view text, util::XmlTexts texts, std::string_view what) {
  util::XmlTree tree = util::readXmlTree(text, util::xmlTextLimit(), texts);
  if (!tree.ok) log(std::string(what) + " not read: " + tree.error);
  return tree;
}

const Value* nodeAt(const util::XmlTree& tree, const std::vector<std::string>& path) {
  if (path.empty() || tree.nodes.empty()) return nullptr;
  const Value* node = &tree.nodes[0];
  // A node is an array with its name at index 0 and its attribute list at index 1. The path's
  // first name must match the root itself, not a child of it.
  const Value& name = (*node->array())[0];
  if (name.text() != path.front()) return nullptr;
  for (std::size_t i = 1; i < path.size() && node; ++i) node = util::xmlChild(*node, path[i]);
  return node;
}

std::optional<std::string> textOf(const Value* node) {
  if (!node) return std::nullopt;
  return util::xmlContent(*node);
}

std::optional<std::string> textAt(const util::XmlTree& tree, const std::vector<std::string>& path) {
  return textOf(nodeAt(tree, path));
}

std::vector<Attribute> attributes(const Value* node) {
  std::vector<Attribute> out;
  if (!node || !node->isArray() || node->array()->size() < 2) return out;
  const Value& list = (*node->array())[1];
  if (!list.isArray()) return out;
  for (const Value& a : *list.array())
    if (a.isArray() && a.array()->size() > 1)
      out.push_back({platform::upper((*a.array())[0].text()), (*a.array())[1].text()});
  return out;
}

std::optional<std::string> attribute(const Value* node, std::string_view name) {
  std::optional<std::string> found;
  const std::string wanted = platform::upper(name);
  // No break on a match, so a later attribute of the same name replaces an earlier one.
  for (Attribute& a : attributes(node))
    if (a.name == wanted) found = std::move(a.value);
  return found;
}

std::string withoutQuotes(std::string_view text) { return platform::strTran(text, "\"", ""); }

void refuse(std::string_view reason) {
  log("order refused: " + std::string(reason));
  platform::noteRefusal(reason);
}

double number(std::string_view text, std::string_view element) {
  // XML lets a value stand between blanks, tabs and line ends.
  constexpr std::string_view kXmlSpace = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kXmlSpace);
  text = first == std::string_view::npos ? std::string_view() : text.substr(first);
  // On an empty text the search gives npos, and npos + 1 wraps to 0, so the result stays empty.
  text = text.substr(0, text.find_last_not_of(kXmlSpace) + 1);
  const std::string t(text);
  const std::string where = element.empty() ? std::string() : "the element " + std::string(element) + ": ";
  if (!t.empty() && !platform::isDecimalText(t, false))
    refuse(where + platform::quotedField(t) + " is no number");
  const double value = platform::leadingNumber(text);
  // Checked even after a refusal above, so a value out of range reaches the caller as 0.
  if (!platform::isFileNumber(value)) {
    refuse(where + platform::quotedField(t) + " is out of range");
    return 0;
  }
  return value;
}

double writtenNumber(std::string_view raw, std::string_view element) {
  return number(platform::asciiReferences(raw), element);
}

bool flag(std::string_view text) { return platform::upper(platform::allTrim(text)) == "TRUE"; }

void log(std::string_view line) { platform::runtimeLog("order XML import: " + std::string(line)); }

}  // namespace orv::formats::xiq
