#pragma once
// A b2bOptic file of several orders cut into one document per item: the
// head before the first item repeated in front of each item, and the closing
// tags of the item list and the root appended.
#include <string>
#include <string_view>
#include <vector>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::formats::exchange {

// Tags are found without regard to case; the pieces keep the file's case.
// An item without its closing tag ends the split and is left out (logged).
std::vector<std::string> GETXMLORDERS(std::string_view cXml);

void registerXmlOrderFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::formats::exchange
