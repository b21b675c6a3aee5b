#pragma once
// Key values made unique against an SQL table.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv {

class SQL_Connection;

// The statement has one "?" marker per value; the values are bound to them,
// never written into the text. When the values exist, the characters at the
// positions (1-based in the joined values; default: last to first) are varied
// through "0".."9", "A".."Z" until a free combination is found, every
// candidate tested, the last "Z" too. Empty list (and a message) when none is free.
std::vector<std::string> CREATEUNIQUEKEY(const std::vector<std::string>& values, const std::string& statement,
                                         const std::optional<std::vector<int>>& positions = std::nullopt,
                                         bool blankAsZero = false,
                                         std::shared_ptr<SQL_Connection> connection = nullptr);

// The search itself; exists answers whether a candidate is taken.
std::vector<std::string> findUniqueKey(const std::vector<std::string>& values,
                                       const std::optional<std::vector<int>>& positions, bool blankAsZero,
                                       const std::function<bool(const std::vector<std::string>&)>& exists);

// Registers the functions above by name.
void registerUniqueKeyFunctions(platform::FunctionRegistry& registry);

}  // namespace orv
