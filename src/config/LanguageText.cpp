#include "config/LanguageText.h"

#include "platform/Pub.h"

namespace orv::config {

std::string text(long number, NoLanguage without) { return text(number, {}, without); }

std::string text(long number, const std::vector<LangParam>& params, NoLanguage without) {
  if (const auto& lang = pub().oLang) return lang->getText(number, params);
  return without == NoLanguage::Number ? "L_" + std::to_string(number) : std::string();
}

}  // namespace orv::config
