/*
 * Loads, saves and deciphers the calculation parameters of one supplier. parameterFields fixes the
 * order that ties each key to its slot in ParameterSet::texts, and load, save and lookup by
 * control name all go by that index. A save frames each text with a character from a program-wide
 * counter and enciphers it; a read first decides whether the stored text is plain or enciphered.
 * Reads go through the layered price settings when these exist, while a save goes to the user's
 * settings.
 */
#include "pricing/retail/RetailParameters.h"

#include <cctype>

#include "config/PriceCipherKey.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/UserTarget.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/VQ_Crypt.h"
#include "platform/runtime/ProgramVariables.h"
#include "pricing/retail/RetailEdition.h"

namespace orv::pricing::retail {

using config::TIniFile;
using platform::Value;

namespace {

constexpr std::string_view kCounter = "nPubPricCount";

// Cleared once in editions XUH and QOD: older installations stored these
// keys with another meaning.
constexpr std::array<std::string_view, 15> kClearedKeys = {
    "RUNDUNG",   "KREDITKARTENKOMM",  "MEHRWERTSTEUER",    "RISIKOZUSCHLAG",      "RABATT",
    "INDEX",     "LOGISTIKZUSCHLAG1", "LOGISTIKZUSCHLAG2", "GRENZELOGISTIKZUSCH", "PERSONALKOSTEN",
    "AUFSCHLAG", "ESZEITBERATUNG",    "ESZEITATELIER",     "MSZEITBERATUNG",      "MSZEITATELIER"};

// "=" is left out on purpose of the test: a padded text does not count as enciphered.
bool isBase64Char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/'; }

// Digits with at most one "." between digits, optionally after a minus:
// what a number field of the page holds once trimmed.
bool isPageNumber(std::string_view t) {
  if (!t.empty() && t.front() == '-') t.remove_prefix(1);
  // Turns away an empty text, a lone "-", ".5" and "5.".
  if (t.empty() || t.front() == '.' || t.back() == '.') return false;
  bool point = false;
  for (char c : t) {
    if (c == '.') {
      if (point) return false;
      point = true;
    } else if (!std::isdigit(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return true;
}

bool isNumberChar(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == ' ';
}

// The price settings win over the user's; the result is null when neither is loaded, so callers
// test it.
const TIniFile* readLayers() { return pub().oPriceIni ? pub().oPriceIni.get() : pub().oUserIni.get(); }

void clearOnce() {
  if (!clearsParametersOnce(config::edition())) return;
  // The flag is looked up through the layers but written to the user's target, so a CHECKPAR set
  // in any layer that is read prevents the clearing.
  const TIniFile* layers = readLayers();
  if (layers && layers->getLogical("PRICCALC", "CHECKPAR", false)) return;
  TIniFile* target = userTarget();
  if (!target) return;
  for (std::string_view key : kClearedKeys) target->SetString("PRICCALC", key, "");
  // Set after the keys are emptied, so that a run broken off in between clears again next time.
  target->setLogical("PRICCALC", "CHECKPAR", true);
}

}  // namespace

const std::array<ParameterField, kParameterCount>& parameterFields() {
  // A field's position here is also its index in ParameterSet::texts; a new field needs
  // kParameterCount raised with it.
  static const std::array<ParameterField, kParameterCount> fields = {{
      {"KREDITKARTENKOMM", "KKK", 5, 1},
      {"MEHRWERTSTEUER", "MWST", 5, 1},
      {"RISIKOZUSCHLAG", "RISIKO", 5, 1},
      {"RABATT", "BONUS", 5, 1},
      {"INDEX", "INDEX", 4, 1},
      {"INDEXOPT", "INDEXOPT", 4, 1},
      {"LOGISTIKZUSCHLAG1", "LOGWERT1", 6, 2},
      {"LOGISTIKZUSCHLAG2", "LOGWERT2", 6, 2},
      {"GRENZELOGISTIKZUSCH", "GRENZE", 6, 2},
      {"PERSONALKOSTEN", "PSK", 6, 2},
      {"AUFSCHLAG", "AUFSCHLAG", 6, 2},
      {"ESZEITBERATUNG", "BERES", 3, 0},
      {"ESZEITATELIER", "MONES", 3, 0},
      {"ESZEITINDIVIDUAL", "INDES", 3, 0},
      {"MSZEITBERATUNG", "BERMS", 3, 0},
      {"MSZEITATELIER", "MONMS", 3, 0},
      {"MSZEITINDIVIDUAL", "INDMS", 3, 0},
  }};
  return fields;
}

TIniFile* userTarget() { return config::ownUserSettings().get(); }

std::string parameterSection(const std::string& supplier) { return supplier + "PRICCALC"; }

int parameterCounter() { return static_cast<int>(platform::programVariables().get(kCounter).number()); }

void resetParameterCounter() { platform::programVariables().set(kCounter, Value(0.0)); }

std::string ENCRYPTPARVALUE(const std::string& value) {
  int count = parameterCounter();
  // Steps before use: after a reset the first value is framed with 1, and 255 is followed by 0.
  // The range keeps the count within one byte.
  count = (count >= 255 || count < 0) ? 0 : count + 1;
  platform::programVariables().set(kCounter, Value(static_cast<double>(count)));
  const char frame = static_cast<char>(static_cast<unsigned char>(count));
  return platform::VQ_CRYPT(frame + platform::allTrim(value) + frame, config::priceCipherKey(), "E");
}

std::string DECRYPTPARVALUE(const std::string& stored) {
  if (stored.empty()) return {};
  const std::string plain = platform::VQ_CRYPT(stored, config::priceCipherKey(), "D");
  // Fewer than three characters leave nothing between the frames. Six characters, a frame on each
  // side of "12.5", give the middle four.
  return plain.size() < 3 ? std::string() : plain.substr(1, plain.size() - 2);
}

bool isEnciphered(std::string_view stored) {
  const std::string_view t = platform::allTrimView(stored);
  // Unpadded Base64 cannot leave a single character over after groups of four, so such a length is
  // settled without deciphering.
  if (t.empty() || t.size() % 4 == 1) return false;
  bool numberChars = true, pointOrSign = false;
  for (char c : t) {
    if (!isNumberChar(c)) numberChars = false;
    if (c == '.' || c == '-' || c == '+') pointOrSign = true;
  }
  // "12.50" is settled as plain here. Digits alone, such as "1250", are also valid Base64 and go
  // on to the deciphering test below.
  if (numberChars && pointOrSign) return false;
  for (char c : t)
    if (!isBase64Char(c)) return false;
  const std::string plain = platform::VQ_CRYPT(t, config::priceCipherKey(), "D");
  // The length comes first: a single character would equal itself and pass as a frame, and an
  // empty text has no front.
  if (plain.size() < 2 || plain.front() != plain.back()) return false;
  const std::string_view middle = std::string_view(plain).substr(1, plain.size() - 2);
  // An empty field is saved as two bare frame characters, so an empty middle must count as
  // enciphered too.
  return middle.empty() || isPageNumber(middle);
}

double storedNumber(const std::string& stored) {
  // isEnciphered judges the trimmed text, so the same trimmed text has to be deciphered.
  return platform::leadingNumber(isEnciphered(stored) ? DECRYPTPARVALUE(platform::allTrim(stored)) : stored);
}

std::string ParameterSet::text(std::string_view control) const {
  const auto& fields = parameterFields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (platform::upper(fields[i].control) == platform::upper(control)) return texts[i];
  return {};
}

bool ParameterSet::setText(std::string_view control, std::string value) {
  const auto& fields = parameterFields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (platform::upper(fields[i].control) == platform::upper(control)) {
      texts[i] = std::move(value);
      return true;
    }
  return false;
}

ParameterSet loadParameters(const std::string& supplier) {
  // Runs before any value is read, so that the page does not show the values about to be cleared.
  clearOnce();
  ParameterSet values;
  const TIniFile* layers = readLayers();
  if (!layers) return values;
  const std::string section = parameterSection(supplier);
  const std::string rounding = layers->GetString(section, "RUNDUNG");
  // Only the first character counts; an empty or unknown text gives 4.
  values.rounding = rounding.starts_with("1")   ? 1
                    : rounding.starts_with("2") ? 2
                    : rounding.starts_with("3") ? 3
                                                : 4;
  const auto& fields = parameterFields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const double n = storedNumber(layers->GetString(section, fields[i].key));
    // Zero and negative numbers show as an empty field, which the next save stores as an empty
    // value.
    values.texts[i] = n > 0 ? platform::numberToText(n, fields[i].width, fields[i].decimals) : std::string();
  }
  return values;
}

void saveParameters(const std::string& supplier, const ParameterSet& values) {
  TIniFile* user = pub().oUserIni.get();
  if (!user) return;
  const std::string section = parameterSection(supplier);
  user->SetString(section, "TYPE", "CH");
  const int rounding = values.rounding >= 1 && values.rounding <= 3 ? values.rounding : 4;
  user->SetString(section, "RUNDUNG", std::to_string(rounding));
  const auto& fields = parameterFields();
  // Each call steps the counter, so one save moves it on by 17 and two fields with the same text
  // get different frames.
  for (std::size_t i = 0; i < fields.size(); ++i)
    user->SetString(section, fields[i].key, ENCRYPTPARVALUE(values.texts[i]));
}

}  // namespace orv::pricing::retail
