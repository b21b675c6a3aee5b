#pragma once
// Reading the calculation settings the caller hands in (an object answering
// GetString, getLogical and getComponentArray by name, such as
// config::IniObject), and the members of the objects handed in by name.
#include <string>
#include <string_view>
#include <vector>

#include "config/Settings.h"
#include "platform/runtime/Value.h"

namespace orv::optics {

// The text of the key; the default when there is no settings object or it does not answer with a text.
std::string settingText(const platform::Value& calcIni, std::string_view section, std::string_view key,
                        std::string_view defaultValue);

bool settingLogical(const platform::Value& calcIni, std::string_view section, std::string_view key,
                    bool defaultValue);
// The settings file beneath, for readers that take one (config::edition);
// none when the object is no settings file of the program's.
config::Settings settingsFile(const platform::Value& calcIni);
// The numbered keys key01, key02 ... each split at ";"; none without a settings object.
std::vector<std::vector<std::string>> settingRows(const platform::Value& calcIni, std::string_view section,
                                                  std::string_view key, int digits = 2);

// A member of an object handed in by name; NIL when it is no object or has no such member.
platform::Value member(const platform::Value& object, std::string_view name);
// The member as a number (a text by its leading number); 0 otherwise.
double memberNumber(const platform::Value& object, std::string_view name);
// The member's text; empty when it holds no text.
std::string memberText(const platform::Value& object, std::string_view name);

}  // namespace orv::optics
