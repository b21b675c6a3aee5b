#pragma once
// One settings file ("MEROVANT.INI", "USER.INI", a language file ...) with
// its overlay chain. Every read asks the overlay (oUser) first and takes its
// value when it is not empty; writes go to the object's own file only.
// Nothing is cached: each read is a new profile-string call, so a value
// another workstation wrote is what the next read returns.
//
// Construction (Init):
//  - a name without "\" is taken from the working directory (".\" + name);
//  - "FRAME.INI", "INDIVIDUAL.INI", "INVENTORY.INI", "PRODUCTION.INI",
//    "REPORT.INI", "SALES.INI" and "TABLE.INI", given exactly so, come from
//    "..\SYSTEM\" when the file is there;
//  - a name containing "REPORT.INI" builds the six report objects
//    (prepareReportInis) and puts them between the object and its overlay;
//  - "X_ENV.INI" beside "X.INI" is slipped in as the first overlay.
//
// Enciphered values use VQ_CRYPT with the key of config/CipherKey.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::config {

// A colour of the settings: three numbers red;green;blue (0 to 255).
struct RgbColor {
  int red = 0, green = 0, blue = 0;
  // Packed as the Windows RGB value: red in the low byte, then green, blue.
  constexpr long packed() const { return red | (green << 8) | (static_cast<long>(blue) << 16); }
  bool operator==(const RgbColor&) const = default;
};

// One row of an item list: a value and its caption (none for a row of one field).
struct IniItem {
  std::string value;
  std::optional<std::string> caption;
  bool operator==(const IniItem&) const = default;
};

// A logical setting as every reader of a settings file takes it, in this
// program and the update installer alike: exactly "YES" is true and exactly
// "NO" false; other spellings ("yes", "Y", "TRUE"), an empty value and a
// missing one give the default.
bool logicalSetting(std::optional<std::string_view> written, bool defaultValue);

class TIniFile {
 public:
  using Pair = std::pair<std::string, std::string>;

  explicit TIniFile(std::string_view fileName, std::shared_ptr<TIniFile> overlay = nullptr);

  static void InitClass() {}
  TIniFile& Init(std::string_view fileName, std::shared_ptr<TIniFile> overlay = nullptr);

  // Builds oReportCust ... oReportDispatch of pub(), each overlaid by the one
  // before, the first by overlay; returns oReportDispatch.
  std::shared_ptr<TIniFile> prepareReportInis(std::shared_ptr<TIniFile> overlay);

  // The value as the file holds it (at most length - 1 characters), or the
  // default when the key is missing; deciphered when asked, the default too.
  std::string GetString(std::string_view section, std::string_view key, std::string_view defaultValue = "",
                        bool enciphered = false, size_t length = 500) const;
  TIniFile& SetString(std::string_view section, std::string_view key, std::string_view value = "",
                      bool enciphered = false);
  // SetString that answers whether the file was written.
  bool writeString(std::string_view section, std::string_view key, std::string_view value = "",
                   bool enciphered = false);

  // Draws the next value of a counter key: next gets the value as GetString
  // reads it and answers the value to store in the own file (none: nothing
  // stored, and false). Reading the own file and writing it is one step
  // under the file's lock, so processes sharing the file never draw alike.
  bool drawString(std::string_view section, std::string_view key,
                  const std::function<std::optional<std::string>(const std::string& current)>& next);

  // (key, value) in file order from the own file only; a line without "="
  // gives ("", line).
  std::vector<Pair> ReadSection(std::string_view section, size_t length = 32766) const;
  TIniFile& EraseSection(std::string_view section);
  TIniFile& DeleteKey(std::string_view section, std::string_view key);

  // Exactly "YES" is true and exactly "NO" false; anything else the default.
  bool getLogical(std::string_view section, std::string_view key, bool defaultValue = true) const;
  TIniFile& setLogical(std::string_view section, std::string_view key, bool value);

  // Lists: pieces joined by a separator, empty pieces kept ("a;" is "a" and
  // ""). getArray reads up to 4999 characters; a missing key gives the
  // pieces of defaultText, an empty value no pieces.
  std::vector<std::string> getArray(std::string_view section, std::string_view key,
                                    std::string_view separator = ";",
                                    std::string_view defaultText = "") const;
  std::vector<double> getArrayN(std::string_view section, std::string_view key,
                                std::string_view separator = ";", std::string_view defaultText = "") const;
  const std::vector<std::string>& setArray(std::string_view section, std::string_view key,
                                           const std::vector<std::string>& values,
                                           std::string_view separator = ";");
  // Numbers in decimal notation, integers without decimals ("255;0;128").
  const std::vector<double>& setArray(std::string_view section, std::string_view key,
                                      const std::vector<double>& values, std::string_view separator = ";");

  // Numbered keys name01, name02 ... from first on, up to the first gap. A
  // file numbering with up to three digits more than asked is found too.
  std::vector<std::string> getComponents(std::string_view section, std::string_view keyName, int digits = 2,
                                         int first = 1, int last = 10000, bool enciphered = false) const;
  std::vector<std::vector<std::string>> getComponentArray(std::string_view section, std::string_view keyName,
                                                          std::string_view separator = ";", int digits = 2,
                                                          int first = 1, int last = 10000,
                                                          bool enciphered = false) const;
  // Writes rows 1..n; keys numbered beyond the last row stay as they are.
  void setComponentArray(std::string_view section, std::string_view keyName,
                         const std::vector<std::vector<std::string>>& rows, std::string_view separator = ";",
                         int digits = 2);

  // Rows value;caption;text number with the caption taken from the language
  // table pub().oLang: a number > 0, or parts joined by "+" (numbers or
  // "quoted" words).
  std::vector<IniItem> getItems(std::string_view section, std::string_view keyName,
                                std::string_view separator = ";", int digits = 2) const;

  // Colours: a missing or empty key gives the default. Fewer than three
  // numbers read the missing ones as 0; numbers are kept within 0 to 255.
  RgbColor getColor(std::string_view section, std::string_view key,
                    RgbColor defaultColour = {220, 220, 220}) const;
  // The stored numbers themselves (the kind "A"), or a copy of the default.
  std::vector<double> getColorArray(std::string_view section, std::string_view key,
                                    const std::vector<double>& defaultColour = {220, 220, 220}) const;
  // The packed colour, or defaultValue unchanged when there are no numbers.
  long getColorConst(std::string_view section, std::string_view key, std::string_view kind = "",
                     long defaultValue = 0) const;
  TIniFile& setColor(std::string_view section, std::string_view key, const RgbColor& colour);
  TIniFile& setColor(std::string_view section, std::string_view key, const std::vector<double>& colour);

  // Merges an update file ("USER.UPD") into this file: "key=value" lines
  // fill keys that read empty (through the overlays), "*f*key=value" lines
  // force their value. The update file is deleted when every write
  // succeeded; otherwise it is kept and the answer is false. Key lines
  // before the first section are skipped and reported to the log hook.
  bool update(std::string_view updateFileName);

  // Where update reports skipped lines (start-up connects it to the log);
  // without one nothing is reported.
  using LogSink = std::function<void(std::string_view line)>;
  static void setLogSink(LogSink sink);
  // A line about the settings for that log (a value not taken, ...).
  static void toLog(std::string_view line);

  std::string Filename;             // the program path every call uses
  std::shared_ptr<TIniFile> oUser;  // the overlay asked first
};

}  // namespace orv::config
