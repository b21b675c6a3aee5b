#include "config/WriteBack.h"

#include <optional>
#include <string>

#include "config/CipherKey.h"
#include "config/ProfileString.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/VQ_Crypt.h"

namespace orv::config {
namespace {

// The file's own line, not an overlay's: the write goes there.
std::optional<std::string> ownValue(const TIniFile& file, std::string_view section, std::string_view key) {
  constexpr std::string_view kMissing = "\x01missing\x01";
  std::string held = profileString(section, key, kMissing, 5000, file.Filename);
  if (held == kMissing) return std::nullopt;
  return held;
}

// What the files the page showed the key from give, where they hold it.
std::optional<std::string> shownValue(const Settings* shownFrom, std::string_view section,
                                      std::string_view key, bool enciphered) {
  if (!shownFrom || !shownFrom->has(section, key)) return std::nullopt;
  return shownFrom->text(section, key, "", enciphered ? Read::Deciphered : Read::AsWritten);
}

}  // namespace

bool writeBackCode(TIniFile& file, std::string_view section, std::string_view key, std::string_view value,
                   const Settings* shownFrom) {
  if (const std::optional<std::string> shown = shownValue(shownFrom, section, key, false);
      shown && settingCode(*shown) == settingCode(value))
    return true;
  const std::optional<std::string> held = ownValue(file, section, key);
  if (!held) return file.writeString(section, key, value);
  if (settingCode(*held) == settingCode(value)) return true;
  std::size_t comment = held->find_first_of(";#");
  if (comment == std::string::npos) return file.writeString(section, key, value);
  while (comment > 0 && ((*held)[comment - 1] == ' ' || (*held)[comment - 1] == '\t')) --comment;
  return file.writeString(section, key, std::string(value) + held->substr(comment));
}

bool writeBackText(TIniFile& file, std::string_view section, std::string_view key, std::string_view value,
                   bool enciphered, const Settings* shownFrom) {
  if (const std::optional<std::string> shown = shownValue(shownFrom, section, key, enciphered);
      shown && *shown == value)
    return true;
  if (const std::optional<std::string> held = ownValue(file, section, key)) {
    const std::string shown = enciphered ? platform::VQ_CRYPT(*held, cipherKeyText(), "D") : *held;
    if (shown == value) return true;
  }
  return file.writeString(section, key, value, enciphered);
}

}  // namespace orv::config
