#pragma once
// Reading one settings file for the lens page, also when the program has
// none open (tests, a broken start): every read then gives its default.
#include <string>
#include <string_view>
#include <vector>

namespace orv::config {
class TIniFile;
}

namespace orv::windows::order::lens {

class Settings {
 public:
  explicit Settings(const config::TIniFile* ini) : ini_(ini) {}
  std::string text(std::string_view section, std::string_view key, std::string_view fallback = "") const;
  bool has(std::string_view section, std::string_view key) const;
  bool logical(std::string_view section, std::string_view key, bool fallback) const;
  std::vector<std::vector<std::string>> componentArray(std::string_view section, std::string_view key) const;
  // A colour of the settings as a runtime colour number (RGB 220;220;220 when missing).
  long color(std::string_view section, std::string_view key) const;

 private:
  const config::TIniFile* ini_;
};

}  // namespace orv::windows::order::lens
