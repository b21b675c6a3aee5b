#include "optics/Settings.h"

#include "platform/Object.h"

namespace orv::optics {

std::string settingText(const platform::Value& calcIni, std::string_view section, std::string_view key,
                        std::string_view defaultValue) {
  if (!calcIni.isObject()) return std::string(defaultValue);
  const platform::EvalResult got = platform::callMethod(
      calcIni, "GetString", {platform::Value(section), platform::Value(key), platform::Value(defaultValue)});
  if (!got.ok() || !got.value.isText()) return std::string(defaultValue);
  return got.value.text();
}

}  // namespace orv::optics
