#pragma once
// Reading the calculation settings the caller hands in (an object answering
// GetString by name, such as config::IniObject).
#include <string>
#include <string_view>

#include "platform/Value.h"

namespace orv::optics {

// The text of the key; the default when there is no settings object or it does not answer with a text.
std::string settingText(const platform::Value& calcIni, std::string_view section, std::string_view key,
                        std::string_view defaultValue);

}  // namespace orv::optics
