/*
 * Forwards each read to the settings file behind the pointer and supplies a default itself when
 * that pointer is null. The object doesn't own the file, which must stay open as long as it is
 * used.
 */
#include "windows/order/lens/LensSettings.h"

#include "config/TIniFile.h"
#include "ui/Colors.h"

namespace orv::windows::order::lens {

namespace {
// Passed by has() as the fallback: getting it back means the key is absent, so it must be text
// that no real setting holds.
constexpr std::string_view kMissing = "\x01missing\x01";
}

std::string Settings::text(std::string_view section, std::string_view key, std::string_view fallback) const {
  return ini_ ? ini_->GetString(section, key, fallback) : std::string(fallback);
}

bool Settings::has(std::string_view section, std::string_view key) const {
  return ini_ && ini_->GetString(section, key, kMissing) != kMissing;
}

bool Settings::logical(std::string_view section, std::string_view key, bool fallback) const {
  return ini_ ? ini_->getLogical(section, key, fallback) : fallback;
}

std::vector<std::vector<std::string>> Settings::componentArray(std::string_view section,
                                                               std::string_view key) const {
  return ini_ ? ini_->getComponentArray(section, key) : std::vector<std::vector<std::string>>{};
}

long Settings::color(std::string_view section, std::string_view key) const {
  const config::RgbColor c = ini_ ? ini_->getColor(section, key) : config::RgbColor{220, 220, 220};
  return ui::rgbColor(c.red, c.green, c.blue);
}

}  // namespace orv::windows::order::lens
