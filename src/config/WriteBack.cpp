#include "config/WriteBack.h"

#include <optional>
#include <string>

#include "config/CipherKey.h"
#include "config/ProfileString.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Text.h"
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

// value in place of the line held, the shop's comment kept behind it.
bool replaceCode(TIniFile& file, std::string_view section, std::string_view key, std::string_view value,
                 const std::string& held) {
  std::size_t comment = held.find_first_of(";#");
  if (comment == std::string::npos) return file.writeString(section, key, value);
  while (comment > 0 && (held[comment - 1] == ' ' || held[comment - 1] == '\t')) --comment;
  return file.writeString(section, key, std::string(value) + held.substr(comment));
}

bool holds(const TIniFile& file, std::string_view section, std::string_view key) {
  const std::optional<std::string> held = ownValue(file, section, key);
  return held && held->find_first_not_of(' ') != std::string::npos;
}

// Where value is to go so that the program reads it back: the file of
// file's overlay chain it reads the key from first, the overlay nearest the
// top that holds a value (a multi-user workstation's own file over
// USER.INI), else file itself. An empty value goes into file itself.
TIniFile& readFrom(TIniFile& file, std::string_view section, std::string_view key, std::string_view value) {
  TIniFile* from = &file;
  if (value.empty()) return file;
  for (TIniFile* over = file.oUser.get(); over; over = over->oUser.get())
    if (holds(*over, section, key)) from = over;
  return *from;
}

// An empty value in an overlay lets the files under it speak: it goes into
// file itself, and out of every overlay that holds the key.
bool emptyOverlays(TIniFile& file, std::string_view section, std::string_view key) {
  bool written = true;
  for (TIniFile* over = file.oUser.get(); over; over = over->oUser.get())
    if (holds(*over, section, key)) written = over->writeString(section, key, "") && written;
  return written;
}

bool isLogical(std::string_view value) { return value == "YES" || value == "NO"; }

std::string shownKey(std::string_view section, std::string_view key) {
  return platform::upper(section) + '\n' + platform::upper(key);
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
  return replaceCode(file, section, key, value, *held);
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

void FieldWrites::noteShown(const std::function<void()>& writes) {
  const SettingsReadScope once;
  noting_ = true;
  writes();
  noting_ = false;
}

bool FieldWrites::unchanged(std::string_view section, std::string_view key, std::string_view value,
                            bool asCode) {
  if (noting_) {
    shown(section, key, value);
    return true;
  }
  if (rewrite_.contains(shownKey(section, key))) return false;
  const auto it = shown_.find(shownKey(section, key));
  if (it == shown_.end()) return false;
  return asCode ? settingCode(it->second) == settingCode(value) : it->second == value;
}

void FieldWrites::shown(std::string_view section, std::string_view key, std::string_view value) {
  shown_[shownKey(section, key)] = std::string(value);
}

bool FieldWrites::code(TIniFile& file, std::string_view section, std::string_view key, std::string_view value,
                       const Settings* shownFrom) {
  if (noting_ && isLogical(value)) {
    // A YES or NO the file spells otherwise ("yes", "Y") reads as the
    // default here; another program may read it as written, so the save
    // writes what the page shows.
    const std::string held = shownFrom ? shownFrom->text(section, key) : Settings(&file).text(section, key);
    if (held.find_first_not_of(' ') != std::string::npos && settingCode(held) != value)
      rewrite_.insert(shownKey(section, key));
  }
  if (unchanged(section, key, value, true)) return true;
  TIniFile& to = readFrom(file, section, key, value);
  // The page showed another value, so what the files hold does not read as
  // this one for it, even where settingCode reads it so ("direct" where
  // only "DIRECT" is direct): the line is written.
  bool written = false;
  if (shown_.contains(shownKey(section, key))) {
    const std::optional<std::string> held = ownValue(to, section, key);
    written = held ? replaceCode(to, section, key, value, *held) : to.writeString(section, key, value);
  } else {
    written = writeBackCode(to, section, key, value, shownFrom);
  }
  if (value.empty()) written = emptyOverlays(file, section, key) && written;
  if (!written) return false;
  rewrite_.erase(shownKey(section, key));
  shown(section, key, value);
  return true;
}

bool FieldWrites::text(TIniFile& file, std::string_view section, std::string_view key, std::string_view value,
                       bool enciphered, const Settings* shownFrom) {
  if (unchanged(section, key, value, false)) return true;
  bool written =
      writeBackText(readFrom(file, section, key, value), section, key, value, enciphered, shownFrom);
  if (value.empty()) written = emptyOverlays(file, section, key) && written;
  if (!written) return false;
  shown(section, key, value);
  return true;
}

void FieldWrites::together(std::string_view section,
                           std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  if (noting_) return;
  bool changed = false;
  for (const auto& [key, value] : values) {
    const auto it = shown_.find(shownKey(section, key));
    changed = changed || it == shown_.end() || settingCode(it->second) != settingCode(value);
  }
  if (changed)
    for (const auto& [key, value] : values) shown_.erase(shownKey(section, key));
}

void FieldWrites::remove(TIniFile& file, std::string_view section, std::string_view key) {
  if (noting_) return;
  for (TIniFile* over = file.oUser.get(); over; over = over->oUser.get())
    if (holds(*over, section, key)) over->DeleteKey(section, key);
  file.DeleteKey(section, key);
  shown_.erase(shownKey(section, key));
}

}  // namespace orv::config
