#include "config/LanguageText.h"

#include "platform/Pub.h"

namespace orv::config {

std::string text(long number) { return text(number, {}); }

std::string text(long number, const std::vector<LangParam>& params) {
  if (const auto& lang = pub().oLang) return lang->getText(number, params);
  return "L_" + std::to_string(number);
}

}  // namespace orv::config
