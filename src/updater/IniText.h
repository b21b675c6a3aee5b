#pragma once
// The installer's INI file: the whole text in memory, read and changed with
// the main program's INI engine, so both programs see a file the same way
// (sections and keys without regard to case and surrounding blanks, "[" only
// as a header at the start of a line, every byte that is not changed kept).
// Text is bytes, one byte per character.
#include <string>
#include <string_view>
#include <vector>

namespace orv::updater {

class IniText {
 public:
  IniText() = default;
  // A missing file gives an empty text.
  explicit IniText(std::string path);

  void load(std::string path);
  void reload();

  std::string value(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  // As the main program reads a logical (config::logicalSetting): exactly
  // YES or NO, anything else the default.
  bool flag(std::string_view section, std::string_view key, bool defaultValue) const;
  // The values of keys prefix001, prefix002 ... up to the first one missing
  // (or holding "[]").
  std::vector<std::string> values(std::string_view section, std::string_view prefix) const;
  // Changes the text only; save writes it. Names the file cannot hold (an
  // empty key, a key with "=", a section with "]") leave the text as it is.
  void setValue(std::string_view section, std::string_view key, std::string_view newValue);

  bool save() const;
  bool saveAs(std::string_view path) const;

  const std::string& text() const { return text_; }
  const std::string& fileName() const { return fileName_; }

 private:
  std::string text_;
  std::string fileName_;
};

// The main program's INI file the installer reads: "VirirurOdoz.ini" when
// present, else "Plimbet.ini" when present, else "Merovant.ini" (also when
// that one is missing, so every setting takes its default).
std::string mainIniName();

}  // namespace orv::updater
