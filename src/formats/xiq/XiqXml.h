#pragma once
// The reader operations both imports share: the parse, paths of element
// names, attributes by name and the value forms.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ReadRefusal.h"
#include "platform/runtime/Value.h"
#include "util/XmlTree.h"

namespace orv::formats::xiq {

util::XmlTree parseXml(std::string_view text, util::XmlTexts texts, std::string_view what);

// The node at a path of element names from the root (names compared exactly).
const platform::Value* nodeAt(const util::XmlTree& tree, const std::vector<std::string>& path);
// The node's text when it holds text; none for a missing node.
std::optional<std::string> textOf(const platform::Value* node);
std::optional<std::string> textAt(const util::XmlTree& tree, const std::vector<std::string>& path);

struct Attribute {
  std::string name;  // upper case
  std::string value;
};
// The node's attributes in document order, names in capitals.
std::vector<Attribute> attributes(const platform::Value* node);
// The value of the last attribute of that name (any case); none without it.
std::optional<std::string> attribute(const platform::Value* node, std::string_view name);

std::string withoutQuotes(std::string_view text);
// Run-time text-to-number conversion of a decoded text, XML white space
// around the number aside. Text that is neither blank nor a
// number refuses the running import, naming the element when given (its
// leading number is returned).
double number(std::string_view text, std::string_view element = {});
// number() of a text as written, its ASCII character references read as
// their characters first ("&#45;1.25" is -1.25).
double writtenNumber(std::string_view raw, std::string_view element = {});
// "TRUE" in any case (blanks around ignored).
bool flag(std::string_view text);

void log(std::string_view line);

// While one lives, the reasons to refuse the running import gather into
// target (the first one counts); without one a reason is only logged.
using Refusal = platform::ReadRefusal;
void refuse(std::string_view reason);

}  // namespace orv::formats::xiq
