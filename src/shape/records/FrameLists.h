#pragma once
// Frame materials and bevel kinds as "FRAME.INI" lists them: numbered
// CONTROL codes per section, each entry's text from LANG (language-table
// numbers, several joined by "+") or else DESCRIPTION.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::shape::records {

// The CONTROL codes of a section, in order (empty without settings).
std::vector<std::string> frameListCodes(std::string_view section);
// One text per position 1..count of the section's code list.
std::vector<std::string> frameListTexts(std::string_view section, std::size_t count);

// {code, text} pairs of a section.
platform::Array frameList(std::string_view section);

// The material text of a code (with a frame type: "type;code"); the code
// and text lists are filled when empty, so a caller reads the file once.
std::string materialText(std::string_view code, std::string_view frameType, platform::Array& codes,
                         platform::Array& texts);
// The bevel text of a position with its modifier and unit.
std::string bevelText(std::string_view position, double modifier, platform::Array& codes);

// The text of a code in {code, text} pairs; else the default, else the code.
std::string describe(const platform::Array& pairs, std::string_view code,
                     std::optional<std::string> fallback = std::nullopt);

// GETMATERIALARRAY, GETBEVELARRAY, GETMATERIALLANG, GETBEVELLANG,
// GETMATERIALTEXT, GETBEVELTEXT and getDescription by name.
void registerFrameListFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::shape::records
