#pragma once
// The calculation parameters of one supplier's retail prices: section
// <supplier>PRICCALC of the settings, most values enciphered with a framing
// counter so equal values never look alike. The parameter page loads and
// saves them here; the calculation and the sample read them back.
//
// A stored value is either plain (a number as an installation writes it
// into PRICE.INI) or enciphered (what a save writes); isEnciphered tells
// them apart. Deciphered values are never logged.
#include <array>
#include <string>
#include <string_view>

namespace orv::config {
class TIniFile;
}

namespace orv::pricing::retail {

// One numeric parameter: its key, the page field that shows it and the
// width and decimals the field shows it in.
struct ParameterField {
  std::string_view key;
  std::string_view control;
  int width;
  int decimals;
};

inline constexpr std::size_t kParameterCount = 17;
// In the order of the load and the save.
const std::array<ParameterField, kParameterCount>& parameterFields();

// Where the one-time clearing and the promotion store are written: the
// user's own file in a multi-user session of type LOCAL, else USER.INI
// (config::ownUserSettings, the rule the own prices follow too).
config::TIniFile* userTarget();

// "<supplier>PRICCALC": nothing between the code and the name.
std::string parameterSection(const std::string& supplier);

// Steps the program-wide counter nPubPricCount (255 wraps to 0) and
// enciphers the trimmed value framed by the counter's character.
std::string ENCRYPTPARVALUE(const std::string& value);
// The deciphered text less its two framing characters; empty for a text
// that deciphers to fewer than three.
std::string DECRYPTPARVALUE(const std::string& stored);
// Back to 0, as each opening of the calculation window does.
void resetParameterCounter();
int parameterCounter();

// Enciphered: unpadded Base64 (length mod 4 not 1) that deciphers to at
// least two characters, the first equal to the last, with nothing or a
// number as the page writes it between them. A text holding "." or a sign
// and otherwise only number characters is always plain.
bool isEnciphered(std::string_view stored);

// The number a stored text stands for: plain read from its start,
// enciphered deciphered first.
double storedNumber(const std::string& stored);

// The page's values: the rounding index (1 none, 2 0.10, 3 0.50, 4 1.00)
// and the field texts in the order of parameterFields().
struct ParameterSet {
  int rounding = 4;
  std::array<std::string, kParameterCount> texts;
  // The text of a field by its control name; empty for an unknown name.
  std::string text(std::string_view control) const;
  bool setText(std::string_view control, std::string text);
};

// The page's load: the one-time clearing in editions XUH and QOD, then the
// values read through PRICE.INI's layers, each number greater than zero in
// its field's format, else empty.
ParameterSet loadParameters(const std::string& supplier);
// Writes TYPE "CH", RUNDUNG and every field enciphered into USER.INI.
void saveParameters(const std::string& supplier, const ParameterSet& values);

}  // namespace orv::pricing::retail
