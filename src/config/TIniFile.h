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
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv {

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

  // (key, value) in file order from the own file only; a line without "="
  // gives ("", line).
  std::vector<Pair> ReadSection(std::string_view section, size_t length = 32766) const;
  TIniFile& EraseSection(std::string_view section);
  TIniFile& DeleteKey(std::string_view section, std::string_view key);

  // Exactly "YES" is true and exactly "NO" false; anything else the default.
  bool getLogical(std::string_view section, std::string_view key, bool defaultValue = true) const;
  TIniFile& setLogical(std::string_view section, std::string_view key, bool value);

  std::string Filename;            // the program path every call uses
  std::shared_ptr<TIniFile> oUser;  // the overlay asked first
};

}  // namespace orv
