#include "config/VQ_Language.h"

#include <cstdio>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/CodePage.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/Text2Xml.h"

namespace orv::config {
namespace {

// A limit as the runtime writes it with width 10 (stars when it does not
// fit), leading blanks dropped.
std::string limitText(double value, int decimals) {
  return platform::trimLeft(platform::numberToText(value, 10, decimals < 0 ? 0 : decimals));
}

// The fixed table of languages that need their own font character set.
const std::vector<std::pair<std::string, std::string>>& codepageTable() {
  static const std::vector<std::pair<std::string, std::string>> table = {
      {"bg", "204"}, {"cs", "238"}, {"el", "161"}, {"hr", "238"}, {"pl", "238"},
      {"ro", "238"}, {"si", "238"}, {"sk", "238"}, {"sr", "238"}, {"tr", "162"},
  };
  return table;
}

}  // namespace

LanguageCodePages codePagesOfLanguage(std::string_view code) {
  std::string charset;
  for (const auto& [lang, set] : codepageTable())
    if (lang == code) charset = set;
  if (charset == "204") return {charset, 866, 1251};
  if (charset == "238") return {charset, 852, 1250};
  if (charset == "161") return {charset, 737, 1253};
  if (charset == "162") return {charset, 857, 1254};
  return {charset, 850, 1252};
}

bool languageFilesInUtf8() {
  // Asked from worker threads too (an order's save, the session), while a
  // multi-user start may lay the settings anew.
  return lensSettings().logical("CONFIGURATION", "HANDLEUTF8", false);
}

VQ_Language::VQ_Language() { init(); }

VQ_Language& VQ_Language::init() {
  const PubValues& p = pub();
  aLang.clear();
  if (p.oShellIni) aLang = p.oShellIni->getArray("CONFIGURATION", "LANGUAGE");
  cCountry = p.oLensIni ? p.oLensIni->GetString("MEROVANT", "COUNTRY") : std::string();
  lHandleUTF8 = languageFilesInUtf8();
  if (aLang.empty()) aLang = {"de", "en", "fr", "it"};
  aCodepage = codepageTable();
  cLang = p.oLensIni ? p.oLensIni->GetString("LANGUAGE", "LANG_GUI") : std::string();
  if (cLang.empty()) cLang = "de";
  return setLang(cLang);
}

VQ_Language& VQ_Language::setLang(std::string_view code) {
  const LanguageCodePages pages = codePagesOfLanguage(code);
  if (const auto& shell = pub().oShellIni) shell->SetString("CONFIGURATION", "CODEPAGE", pages.charset);
  // The language's texts are stored in its ANSI code page and shown in its OEM page.
  platform::setActiveCodePages(pages.oem, pages.ansi);
  cLang = code;

  const std::string name = "LANG_" + cLang + ".INI";
  if (!platform::isPlainFileName(name)) {
    // A code from the settings that would lead out of the folder opens no
    // file; every text then reads as missing.
    oLangIni.reset();
    return *this;
  }
  const std::string inSystem = "..\\SYSTEM\\" + name;
  oLangIni = std::make_shared<TIniFile>(platform::fileExists(inSystem) ? inSystem : name);
  return *this;
}

int VQ_Language::getLang(std::string_view code) const {
  for (size_t i = 0; i < aLang.size(); ++i)
    if (aLang[i] == code) return static_cast<int>(i) + 1;
  return 1;
}

std::string VQ_Language::getText(long number, const std::vector<LangParam>& params) const {
  char key[32];
  std::snprintf(key, sizeof key, "%07ld", number);
  std::string text = oLangIni ? oLangIni->GetString("LANG", key) : std::string();
  if (text.empty()) return "L_" + std::to_string(number);
  // The file's page becomes the program's before the parameters go in: they
  // are program text already and must not be converted a second time.
  text = lHandleUTF8 ? platform::UTF82CHAR(text) : platform::ansiToOem(text);

  for (size_t i = 0; i < params.size(); ++i) {
    const std::string numbered = "#" + std::to_string(i + 1) + "#";
    const auto& v = params[i].value();
    if (const auto* named = std::get_if<LangParam::Named>(&v))
      text = platform::strTran(text, "#" + named->first + "#", named->second);
    else if (const long* n = std::get_if<long>(&v))
      text = platform::strTran(text, numbered, getText(*n));
    else
      text = platform::strTran(text, numbered, std::get<std::string>(v));
  }

  text = platform::strTran(text, " #LF# ", "\\n");
  text = platform::strTran(text, "#LF#", "\\n");
  text = platform::strTran(text, "#CRLF#", "\r\n");
  if (cCountry == "CH") text = platform::strTran(text, "\xE1", "ss");
  return text;
}

std::string VQ_Language::getErrorText(long number, std::string_view side, std::string_view tag) const {
  std::string text = getText(number);
  const size_t at = text.find("#TAG#");
  const std::string label =
      at != std::string::npos && at > 0 && cLang != "de" ? platform::lower(tag) : std::string(tag);
  text = platform::strTran(text, "#TAG#", label);
  text = platform::strTran(text, "#SIDE#", side);
  return text;
}

std::string VQ_Language::getPlausiText(std::string_view tag, std::optional<std::string_view> side,
                                       std::string_view unit, std::array<double, 2> range,
                                       int decimals) const {
  std::string text = getText(8016);
  std::string sideWord;
  if (side) sideWord = " " + platform::lower(getText(*side == "R" ? 7002 : 7003));
  text = platform::strTran(text, "#TAG#", tag);
  text = platform::strTran(text, "#SIDE#", sideWord);
  text = platform::strTran(text, "#UNIT#", unit);
  text = platform::strTran(text, "#UP#", limitText(range[1], decimals));
  text = platform::strTran(text, "#LOW#", limitText(range[0], decimals));
  return text;
}

}  // namespace orv::config
