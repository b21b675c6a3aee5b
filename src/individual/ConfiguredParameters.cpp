/*
 * Reads captions and list texts of configurable types from the individual settings, preferring
 * language text numbers over the words written there.
 */
#include "individual/ConfiguredParameters.h"

#include "config/LanguageText.h"
#include "config/Settings.h"
#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::individual {

namespace {
std::string languageText(const std::string& entry) {
  return config::text(static_cast<long>(platform::leadingNumber(entry)));
}
}  // namespace

std::string parameterCaption(const std::string& type, const std::string& key) {
  const config::Settings ini = config::individualSettings();
  const double number = ini.number(type, key + "DESCLANG", 0);
  if (number > 0) return config::text(static_cast<long>(number));
  return ini.text(type, key + "DESC");
}

std::vector<std::string> codeTexts(const std::string& type, const std::string& prefix, bool positiveOnly) {
  const config::Settings ini = config::individualSettings();
  // Only a key that is missing or blank as a whole falls back to the TEXT list; blank entries
  // inside a LANG list do not.
  if (platform::allTrim(ini.text(type, prefix + "LANG")).empty()) return ini.list(type, prefix + "TEXT");
  std::vector<std::string> texts = ini.list(type, prefix + "LANG");
  // Entries are replaced in place, so the list keeps its length and order and an index still fits
  // its code.
  for (std::string& t : texts)
    if (!positiveOnly || platform::leadingNumber(t) > 0) t = languageText(t);
  return texts;
}

}  // namespace orv::individual
