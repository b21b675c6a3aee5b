#include "config/StatusSetting.h"

#include "config/LanguageText.h"

namespace orv::config {

StatusSetting statusSetting(const Settings& user, const StatusKey& key, std::optional<int> width) {
  const std::string code = settingCode(user.text(key.section, key.key));
  if (code.empty()) return {std::string(key.dflt), {}};
  if (!width || code == key.asks || code.size() <= static_cast<std::size_t>(*width)) return {code, {}};
  return {code, text(99160, {std::string(key.key), std::string(key.section),
                             user.fileHolding(key.section, key.key), code, std::to_string(*width)})};
}

StatusSetting statusSetting(const StatusKey& key, std::optional<int> width) {
  return statusSetting(userSettings(), key, width);
}

}  // namespace orv::config
