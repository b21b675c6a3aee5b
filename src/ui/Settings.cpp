#include "ui/Settings.h"

#include "config/Edition.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "ui/Colors.h"

namespace orv::ui {

namespace {

// Window files have always been read with tabs dropped as well as blanks.
std::string trimmed(const std::string& value) {
  const auto first = value.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return value.substr(first, value.find_last_not_of(" \t") - first + 1);
}

long packed(const config::RgbColor& c) { return rgbColor(c.red, c.green, c.blue); }

}  // namespace

std::string iniString(const config::TIniFile* ini, std::string_view section, std::string_view key) {
  return trimmed(config::Settings(ini).text(section, key));
}

double iniNumber(const config::TIniFile* ini, std::string_view section, std::string_view key) {
  return config::Settings(ini).number(section, key, 0);
}

long iniColor(const config::TIniFile* ini, std::string_view section, std::string_view key) {
  return packed(config::Settings(ini).colour(section, key));
}

std::string shellString(std::string_view section, std::string_view key) {
  return trimmed(config::shellSettings().text(section, key));
}

long shellColor(std::string_view section, std::string_view key) {
  return packed(config::shellSettings().colour(section, key));
}

long shellColorOr(std::string_view section, std::string_view key, long fallback) {
  return shellString(section, key).empty() ? fallback : shellColor(section, key);
}

std::string langText(int n) { return config::text(n); }

std::string editionCode() { return config::edition().type(); }
std::string configurationType() { return config::edition().configuration(); }
std::string productCheck() { return config::edition().productCheck(); }

}  // namespace orv::ui
