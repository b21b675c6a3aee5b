#include "config/StatusSetting.h"

#include "config/LanguageText.h"

namespace orv::config {

StatusSetting statusSetting(const Settings& user, const StatusKey& key) {
  const std::string written = user.text(key.section, key.key);
  const std::string code = settingCode(written);
  if (code.empty()) return {std::string(key.dflt), {}};
  std::string named(key.dflt);
  bool listed = false;
  for (const std::string_view other : key.others) {
    if (other.empty()) continue;
    listed = true;
    named += ", " + std::string(other);
    if (code == other) return {code, {}};
  }
  if (code == key.dflt || !listed) return {code, {}};
  return {std::string(key.dflt), text(98475, {std::string(key.key), std::string(key.section),
                                              user.fileHolding(key.section, key.key), written, named})};
}

StatusSetting statusSetting(const StatusKey& key) { return statusSetting(userSettings(), key); }

}  // namespace orv::config
