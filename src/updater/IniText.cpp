/*
 * Holds an INI file as one string, answers lookups from it and writes it back on request. Lookups
 * parse the current text afresh, so the next read sees a change made by setValue. Edits stay in
 * memory until save or saveAs is called.
 */
#include "updater/IniText.h"

#include <cstdio>

#include "config/IniDocument.h"
#include "config/TIniFile.h"
#include "platform/Paths.h"
#include "updater/TextFiles.h"

namespace orv::updater {

IniText::IniText(std::string path) { load(std::move(path)); }

void IniText::load(std::string path) {
  fileName_ = std::move(path);
  readTextFile(fileName_, text_);
}

// Reads into the same text, so edits not yet saved do not survive a successful read.
void IniText::reload() {
  if (!fileName_.empty()) readTextFile(fileName_, text_);
}

std::string IniText::value(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const {
  auto found = config::IniDocument(text_).value(section, key);
  return found ? *found : std::string(defaultValue);
}

bool IniText::flag(std::string_view section, std::string_view key, bool defaultValue) const {
  // The document is a temporary that lives until the end of this full expression, so the view must
  // be used here and not stored.
  return config::logicalSetting(config::IniDocument(text_).valueView(section, key), defaultValue);
}

std::vector<std::string> IniText::values(std::string_view section, std::string_view prefix) const {
  config::IniDocument doc(text_);
  std::vector<std::string> out;
  for (int n = 1; n <= 999; ++n) {
    // Room for three digits and the terminating zero, which fits the limit of 999.
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03d", n);
    auto found = doc.value(section, std::string(prefix) + digits);
    if (!found || *found == "[]") break;
    out.push_back(*found);
  }
  return out;
}

void IniText::setValue(std::string_view section, std::string_view key, std::string_view newValue) {
  config::IniDocument doc(text_);
  if (doc.setValue(section, key, newValue) && doc.changed()) text_ = doc.bytes();
}

bool IniText::save() const { return writeTextFile(fileName_, std::string_view(text_)); }

bool IniText::saveAs(std::string_view path) const { return writeTextFile(path, std::string_view(text_)); }

std::string mainIniName() {
  for (const char* name : {"VirirurOdoz.ini", "Plimbet.ini"})
    if (platform::fileExists(name)) return name;
  return "Merovant.ini";
}

}  // namespace orv::updater
