#include "ui/Settings.h"

#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "ui/Colors.h"

namespace orv::ui {

std::string iniString(const TIniFile* ini, std::string_view section, std::string_view key) {
  if (!ini) return {};
  std::string value = ini->GetString(section, key);
  const auto first = value.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = value.find_last_not_of(" \t");
  return value.substr(first, last - first + 1);
}

double iniNumber(const TIniFile* ini, std::string_view section, std::string_view key) {
  return config::leadingNumber(iniString(ini, section, key));
}

std::vector<double> iniNumbers(const TIniFile* ini, std::string_view section, std::string_view key) {
  if (!ini) return {};
  return SPLITTEXT_N(ini->GetString(section, key, "", false, 5000), ";");
}

long iniColor(const TIniFile* ini, std::string_view section, std::string_view key) {
  std::vector<double> rgb = iniNumbers(ini, section, key);
  if (rgb.empty()) rgb = {220, 220, 220};
  rgb.resize(3, 0);
  return rgbColor(static_cast<int>(rgb[0]), static_cast<int>(rgb[1]), static_cast<int>(rgb[2]));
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

std::string langText(int n) { return "L_" + std::to_string(n); }

std::string editionCode() { return iniString(pub().oLensIni.get(), "MEROVANT", "TYPE"); }

}  // namespace orv::ui
