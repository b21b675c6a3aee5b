#pragma once
// The conversions and settings of the b2bOptic import, shared by the
// header, wearer and lens steps.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Date.h"
#include "platform/ReadRefusal.h"
#include "platform/runtime/Value.h"

namespace orv::formats::b2boptic::import {

// Escapes, references, named entities and UTF-8 bytes of the accented
// letters decoded, "\" as ".", OEM code page.
std::string text(std::string_view raw);
// A code: the same, so that it is in the order's code page before anything
// counts its characters (a UTF-8 letter is one character of a code).
std::string codeText(std::string_view raw);
// text() without any "#".
std::string partyText(std::string_view raw);
// Trimmed, then blanks in front (behind) up to width; a longer value keeps
// its first width characters.
std::string rightAligned(std::string_view raw, int width);
std::string leftAligned(std::string_view raw, int width);
// Characters 1-4, 6-7 and 9-10 as year, month and day; the empty date when
// they give none.
platform::Date ymdDate(std::string_view raw);
// The number of a numeric element: blanks around it, a sign, digits and one
// decimal point or comma (any of them also as an ASCII character reference), at most
// platform::kMaxFileNumberDigits whole digits. Empty text is 0; any other text is no number and refuses the
// running import naming the element (0 is returned).
double number(std::string_view raw, std::string_view element = {});
// Rounded to whole degrees, three digits with leading zeros.
std::string threeDigits(std::string_view raw, std::string_view element = {});
// In capitals exactly "TRUE".
bool trueText(std::string_view raw);
// Not empty and "1" or, in capitals, "TRUE".
bool flagAttribute(std::string_view raw);
bool blank(std::string_view raw);

// The text of an element; none for a missing element and for one that holds
// child elements.
std::optional<std::string> leaf(const platform::Value* node);
// The first element of the name at any depth below node, and its text.
const platform::Value* below(const platform::Value& node, std::string_view name);
std::optional<std::string> leafBelow(const platform::Value& node, std::string_view name);

std::string interfaceSetting(std::string_view section, std::string_view key);
bool interfaceLogical(std::string_view section, std::string_view key, bool dflt);
void log(std::string_view line);

// While one lives, the import's reasons to refuse its document gather into
// target (the first one counts); without one a reason is only logged.
using Refusal = platform::ReadRefusal;
void refuse(std::string_view reason);

}  // namespace orv::formats::b2boptic::import
