#include "ui/Settings.h"

#include "config/LanguageText.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "ui/Colors.h"

namespace orv::ui {
using config::RgbColor;
using config::SPLITTEXT_N;
using config::TIniFile;

std::string iniString(const TIniFile* ini, std::string_view section, std::string_view key) {
  if (!ini) return {};
  std::string value = ini->GetString(section, key);
  const auto first = value.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = value.find_last_not_of(" \t");
  return value.substr(first, last - first + 1);
}

double iniNumber(const TIniFile* ini, std::string_view section, std::string_view key) {
  return platform::leadingNumber(iniString(ini, section, key));
}

std::vector<double> iniNumbers(const TIniFile* ini, std::string_view section, std::string_view key) {
  if (!ini) return {};
  return SPLITTEXT_N(ini->GetString(section, key, "", false, 5000), ";");
}

long iniColor(const TIniFile* ini, std::string_view section, std::string_view key) {
  const RgbColor c = ini ? ini->getColor(section, key) : RgbColor{220, 220, 220};
  return rgbColor(c.red, c.green, c.blue);
}

std::string shellString(std::string_view section, std::string_view key) {
  return iniString(pub().oShellIni.get(), section, key);
}

long shellColor(std::string_view section, std::string_view key) {
  return iniColor(pub().oShellIni.get(), section, key);
}

long shellColorOr(std::string_view section, std::string_view key, long fallback) {
  return shellString(section, key).empty() ? fallback : shellColor(section, key);
}

std::string langText(int n) { return config::text(n, config::NoLanguage::Number); }

std::string editionCode() { return iniString(pub().oLensIni.get(), "MEROVANT", "TYPE"); }
std::string configurationType() { return iniString(pub().oLensIni.get(), "CONFIGURATION", "TYPE"); }
std::string productCheck() { return iniString(pub().oLensIni.get(), "PRODUCT", "CHECK"); }

}  // namespace orv::ui
