#pragma once
// The numbered text table of the user's language: captions and messages are
// asked for by number and come from "LANG_" + code + ".INI", section LANG,
// key = the number with seven digits.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace orv::config {

class TIniFile;

// A parameter of getText: a text for "#i#", a text number whose text goes to
// "#i#", or a pair (name, value) for "#name#".
class LangParam {
 public:
  using Named = std::pair<std::string, std::string>;
  LangParam(std::string text) : v_(std::move(text)) {}
  LangParam(const char* text) : v_(std::string(text)) {}
  LangParam(long number) : v_(number) {}
  LangParam(int number) : v_(static_cast<long>(number)) {}
  LangParam(Named named) : v_(std::move(named)) {}
  const std::variant<std::string, long, Named>& value() const { return v_; }

 private:
  std::variant<std::string, long, Named> v_;
};

// The font character set and the OEM/ANSI code pages of a language.
struct LanguageCodePages {
  std::string charset;  // Windows font character set ("204"), "" for the default
  int oem;
  int ansi;
};
LanguageCodePages codePagesOfLanguage(std::string_view code);

// Whether the language files are kept in UTF-8 rather than their language's
// ANSI page: HANDLEUTF8 of [CONFIGURATION] read through the settings chain
// (USER.INI, SPECIAL.INI, MEROVANT.INI). The table reads them so and the
// start's fill writes them so.
bool languageFilesInUtf8();

class VQ_Language {
 public:
  // Reads the settings and opens the language file (init).
  VQ_Language();

  VQ_Language& init();
  VQ_Language& setLang(std::string_view code);
  // 1-based place of code in aLang; 1 when it is not there.
  int getLang(std::string_view code) const;
  // The text of number in the active language, placeholders filled; "L_"
  // and the number when the language file has no such text.
  std::string getText(long number, const std::vector<LangParam>& params = {}) const;
  std::string getErrorText(long number, std::string_view side, std::string_view tag) const;
  // The range message 8016. side: none, "R" or another side code.
  std::string getPlausiText(std::string_view tag, std::optional<std::string_view> side, std::string_view unit,
                            std::array<double, 2> range, int decimals) const;

  std::shared_ptr<TIniFile> oLangIni;
  std::vector<std::string> aLang;
  std::string cCountry;
  std::vector<std::pair<std::string, std::string>> aCodepage;
  std::string cLang;
  bool lHandleUTF8 = false;
};

}  // namespace orv::config
