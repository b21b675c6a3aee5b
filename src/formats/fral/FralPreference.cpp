#include "formats/fral/FralPreference.h"

#include "individual/IndividualString.h"
#include "individual/Individual_Header.h"
#include "platform/Text.h"

namespace orv::formats::fral {

using individual::PreferenceForm;

namespace {

constexpr std::string_view kLetters = "NMF";
constexpr int kBits[] = {4, 2, 1};  // the code's weights of near, middle, far

}  // namespace

std::string preferenceLetters(std::string_view type, std::string_view stored) {
  const std::string trimmed = platform::allTrim(stored);
  // A code ("5") names its flags through the translation the individual
  // records use; flags and plain letters are read as they stand.
  const std::string flags = individual::preferenceForm(type) == PreferenceForm::Code
                                ? individual::Individual_Header::TranslatePreference("NEW", trimmed)
                                : trimmed;
  std::string letters;
  for (char c : kLetters)
    if (flags.find(c) != std::string::npos) letters += c;
  return letters;
}

std::string preferenceStored(std::string_view type, std::string_view letters) {
  int code = 0;
  std::string ordered;
  for (std::size_t i = 0; i < kLetters.size(); ++i)
    if (letters.find(kLetters[i]) != std::string_view::npos) {
      code += kBits[i];
      ordered += kLetters[i];
    }
  if (code == 0) return {};
  if (individual::preferenceForm(type) == PreferenceForm::None) return ordered;
  return individual::preferenceToStored(type, std::to_string(code));
}

}  // namespace orv::formats::fral
