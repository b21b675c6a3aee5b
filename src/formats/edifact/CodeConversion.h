#pragma once
// The option and lens-type codes of a supplier's older code set (key CHECK
// of section PRODUCT) and the component rows the order model keeps for them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::formats::edifact {

// Codes in their six-character form, types two digits.
struct ComponentRow {
  std::string code, type, extended;
};
struct NewCode {
  ComponentRow main;
  std::optional<ComponentRow> additional;
  bool cutToOrder = false;
};

// The row of codeSet's import table for an imported code (both trimmed,
// compared exactly); none for an unknown code or a code set without table.
std::optional<NewCode> findNewCode(std::string_view codeSet, std::string_view code);
// The old add-on code that the component codes stand for (XUH only); empty
// when no row matches.
std::string findOldAddOnCode(std::string_view codeSet, const std::vector<std::string>& codes);
// The component codes that old add-on code stands for; none when no row matches.
std::vector<std::string> oldAddOnParts(std::string_view codeSet, const std::vector<std::string>& codes);

// The installation's code set, read at every call.
std::string optionCodeSet();
// The code set writes some component codes as one old add-on code.
bool oldAddOnCodes(std::string_view codeSet);

// By name: aProd is converted in place; additional and cutToOrder are set
// only when the code is found (a row or NIL, .T. or NIL).
void GetNewCodeType(platform::Array& aProd, platform::Value& additional, platform::Value& cutToOrder);
// Of a side's component rows (NIL slots skipped, element 1 read).
std::string GETOLDADDONCODE(const platform::Array& aCode);

}  // namespace orv::formats::edifact
