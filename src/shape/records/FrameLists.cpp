/*
 * Reads numbered entries of a frame settings section into code lists, display texts and {code,
 * text} pairs, and finds the text of a single code. Codes and texts are tied by position alone:
 * the code at index i belongs to the LANG and DESCRIPTION keys numbered i + 1, so the order of a
 * code list must stay as read. The two lookups fill the caller's arrays when they are empty and
 * reuse them afterwards. The last function makes all of this callable by name.
 */
#include "shape/records/FrameLists.h"

#include <cmath>

#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::shape::records {

namespace {

std::string numbered(std::string_view key, std::size_t n) {
  return std::string(key) + platform::numberToTextZero(double(n), 2);
}

// The fraction of the number is dropped. Without a language table the text is empty, so a list
// still gets its entry and keeps its length.
std::string languageText(double number) {
  const config::VQ_Language* lang = orv::pub().oLang.get();
  return lang ? lang->getText(static_cast<long>(number)) : std::string();
}

// A value that is not text counts as an empty code, which only an empty needle can match.
std::string textOf(const platform::Value& v) { return v.isText() ? v.text() : std::string(); }

// Position (0-based) of the first code that begins with the whole needle;
// an empty needle takes the first code.
std::optional<std::size_t> firstBeginningWith(const platform::Array& codes, std::string_view needle) {
  // This is a prefix match, so list order matters: the needle "2;1" takes "2;15" if that stands
  // before "2;1".
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (textOf(codes[i]).starts_with(needle)) return i;
  return std::nullopt;
}

platform::Array texts(const std::vector<std::string>& list) {
  return platform::Array(list.begin(), list.end());
}

}  // namespace

std::vector<std::string> frameListCodes(std::string_view section) {
  const config::TIniFile* ini = orv::pub().oFrameIni.get();
  return ini ? ini->getComponents(section, "CONTROL", 2) : std::vector<std::string>();
}

std::vector<std::string> frameListTexts(std::string_view section, std::size_t count) {
  std::vector<std::string> out;
  out.reserve(count);
  for (std::size_t n = 1; n <= count; ++n) {
    // LANG decides the source: without a positive leading number DESCRIPTION is used, "12" gives
    // text 12, and "12+34" gives text 12 followed by text 34.
    const std::string lang = config::frameSettings().text(section, numbered("LANG", n));
    if (platform::leadingNumber(lang) <= 0) {
      out.push_back(config::frameSettings().text(section, numbered("DESCRIPTION", n)));
      continue;
    }
    if (lang.find('+') == std::string::npos) {
      out.push_back(languageText(platform::leadingNumber(lang)));
      continue;
    }
    std::string text;
    bool first = true;
    for (const std::string& piece : config::SPLITTEXT(lang, "+")) {
      const std::string part = languageText(platform::leadingNumber(piece));
      // Only the first piece keeps its capitals: "Metal" and "Matt" become "Metal matt".
      text += first ? part : " " + platform::lower(part);
      first = false;
    }
    out.push_back(text);
  }
  // Each pass adds exactly one text, even an empty one, so the result has count entries and lines
  // up with the codes.
  return out;
}

platform::Array frameList(std::string_view section) {
  const std::vector<std::string> codes = frameListCodes(section);
  const std::vector<std::string> names = frameListTexts(section, codes.size());
  platform::Array out;
  for (std::size_t i = 0; i < codes.size(); ++i)
    out.push_back(platform::Value::newArray({platform::Value(codes[i]), platform::Value(names[i])}));
  return out;
}

std::string materialText(std::string_view code, std::string_view frameType, platform::Array& codes,
                         platform::Array& names) {
  // The codes must be filled before the texts, because their number tells how many texts to read.
  // Arrays that already hold something are used as they are.
  if (codes.empty()) codes = texts(frameListCodes("MATERIAL"));
  if (names.empty()) names = texts(frameListTexts("MATERIAL", codes.size()));
  const std::string type = platform::allTrim(frameType);
  // Type "2" with code " 15 " searches for "2;15"; a blank type searches for "15" alone.
  const std::string needle = type.empty() ? platform::allTrim(code) : type + ";" + platform::allTrim(code);
  const std::optional<std::size_t> at = firstBeginningWith(codes, needle);
  // A caller's text list may be shorter than its code list; a code beyond its end gives an empty
  // text.
  return at && *at < names.size() ? textOf(names[*at]) : std::string();
}

std::string bevelText(std::string_view positionIn, double modifier, platform::Array& codes) {
  if (codes.empty()) codes = texts(frameListCodes("BEVEL"));
  const std::string position = platform::allTrim(positionIn);
  std::optional<std::size_t> at;
  // An entry for exactly this value first; a value wider than two
  // characters has none.
  if (const std::string value = platform::numberToText(modifier, 2); value.find('*') == std::string::npos)
    at = firstBeginningWith(codes, position + ";0;" + value);
  // The search widens step by step: exact value, then the first entry of the position, then the
  // general entry "7;0". Only when that is missing too is the result empty.
  if (!at) at = firstBeginningWith(codes, position + ";");
  if (!at) at = firstBeginningWith(codes, "7;0");
  if (!at) return {};

  // The text is read from the settings by position, not from the array, so the codes passed in
  // must be in the order of the section.
  const std::size_t n = *at + 1;
  const double lang = config::frameSettings().number("BEVEL", numbered("LANG", n), 0);
  std::string text =
      lang > 0 ? languageText(lang) : config::frameSettings().text("BEVEL", numbered("DESCRIPTION", n));
  const std::string code = textOf(codes[*at]);
  // The kind is the second field: in "3;1;0" the semicolons are at 1 and 3, which leaves "1" and
  // so "mm". With no second semicolon the rest of the code is taken.
  const std::size_t first = code.find(';');
  const std::string kind = first == std::string::npos
                               ? std::string()
                               : code.substr(first + 1, code.find(';', first + 1) - first - 1);
  const char* unit = kind == "2" ? "%" : kind == "1" ? "mm" : nullptr;
  // For other kinds, or a modifier of 0 or less, the modifier is left out of the text.
  if (modifier > 0 && unit) return text + " " + platform::fixedText(modifier, 2) + " " + unit;
  return text;
}

std::string describe(const platform::Array& pairs, std::string_view code,
                     std::optional<std::string> fallback) {
  const std::string wanted = platform::allTrim(code);
  for (const platform::Value& pair : pairs) {
    // Elements that are no arrays, or empty ones, are skipped rather than ending the search.
    if (!pair.isArray() || pair.array()->empty()) continue;
    const platform::Array& p = *pair.array();
    // Unlike the prefix lookups, this compares whole codes, trimmed on both sides. A matching pair
    // without a second element gives an empty text, not the fallback.
    if (platform::allTrim(textOf(p[0])) == wanted) return p.size() > 1 ? platform::allTrim(textOf(p[1])) : "";
  }
  return fallback ? platform::allTrim(*fallback) : wanted;
}

void registerFrameListFunctions(platform::FunctionRegistry& r) {
  r.bind("GETMATERIALARRAY", [] { return frameList("MATERIAL"); });
  r.bind("GETBEVELARRAY", [] { return frameList("BEVEL"); });
  // Only the length of the array passed in counts here; its contents are not looked at.
  r.bind("GETMATERIALLANG",
         [](const platform::Array& codes) { return frameListTexts("MATERIAL", codes.size()); }, {"aCodes"});
  r.bind("GETBEVELLANG", [](const platform::Array& codes) { return frameListTexts("BEVEL", codes.size()); },
         {"aCodes"});
  r.bind("GETMATERIALTEXT", &materialText, {"cMaterial", "cFrameType", "aCodes", "aTexts"});
  r.bind("GETBEVELTEXT", &bevelText, {"cBevP", "nBevM", "aCodes"});
  r.bind("getDescription", &describe, {"aList", "cCode", "cDefault"});
}

}  // namespace orv::shape::records
