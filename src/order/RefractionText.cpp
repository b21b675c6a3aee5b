#include "order/RefractionText.h"

#include <cmath>

#include "config/EditionTable.h"
#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::order {

namespace {

// Product checks whose fine step is the eighth only by the panel's setting,
// the value staying as typed otherwise.
constexpr std::string_view kEighthsBySetting[] = {"VAR"};
// Product checks whose fine step keeps sphere and cylinder as typed.
constexpr std::string_view kFineStepAsTyped[] = {"KWE", "XUH", "KIW"};

std::string withPoints(std::string_view typed) {
  std::string t(typed);
  for (char& c : t)
    if (c == ',') c = '.';
  return t;
}

bool dioptre(RefractionField kind) {
  return kind == RefractionField::Sphere || kind == RefractionField::Cylinder ||
         kind == RefractionField::Addition;
}

// Str(v, width, decimals) trimmed; a value too wide for the field's width
// keeps all its digits instead of turning into asterisks.
std::string fixed(double v, int width, int decimals) {
  std::string s = platform::allTrim(platform::numberToText(v, width, decimals));
  if (s.find('*') != std::string::npos) s = platform::fixedText(v, decimals);
  return s;
}

std::string signedText(RefractionField kind, double v, std::string digits) {
  if (kind == RefractionField::Addition || v < 0 || digits.front() == '-') return digits;
  return "+" + digits;
}

std::string degrees(double v) {
  std::string s = platform::numberToTextZero(v, 3, 0);
  if (s.find('*') != std::string::npos) s = platform::fixedText(v, 0);
  return s;
}

double finite(double v) { return std::isfinite(v) ? v : 0.0; }

double onGrid(double v, double step) {
  if (step <= 0) return v;
  const double r = platform::roundHalfAway(v / step, 0) * step;
  return r == 0.0 ? 0.0 : r;
}

}  // namespace

double typedValue(std::string_view typed) { return finite(platform::leadingNumber(withPoints(typed))); }

double refractionStep(RefractionField kind, const RefractionSteps& steps) {
  if (!dioptre(kind)) return 0;
  if (!steps.fineStep) return 0.25;
  if (config::editionIn(kEighthsBySetting, steps.productCheck)) return steps.dpt125 ? 0.125 : 0;
  if (kind == RefractionField::Addition) return 0.25;
  if (config::editionIn(kFineStepAsTyped, steps.productCheck)) return 0;
  return 0.125;
}

std::string refractionText(RefractionField kind, std::string_view typed, const RefractionSteps& steps) {
  if (platform::allTrimView(typed).empty()) return {};
  const std::string t = withPoints(typed);
  const bool point = t.find('.') != std::string::npos;
  double v = typedValue(t);
  switch (kind) {
    case RefractionField::Sphere:
    case RefractionField::Cylinder:
    case RefractionField::Addition: {
      if (!point) {
        if (kind == RefractionField::Addition ? v > 9.99 : (v > 24 || v < -24)) v /= 100;
      }
      v = onGrid(v, refractionStep(kind, steps));
      // Three decimals with the last one dropped: an eighth shows truncated.
      std::string digits = fixed(v, 7, 3);
      digits.pop_back();
      return signedText(kind, v, digits);
    }
    case RefractionField::Axis:
      if (v > 180) v = std::fmod(v, 180);
      return degrees(v);
    case RefractionField::Base:
      if (v > 360) v = std::fmod(v, 360);
      return degrees(v);
    case RefractionField::Prism:
      // The point test reads the text with commas replaced, so "15,0" is
      // fifteen and not fifteen hundredths.
      if (!point && v > 9.99) v /= 100;
      return fixed(v, 5, 2);
  }
  return {};
}

std::string quarterStepText(RefractionField kind, std::string_view text) {
  if (platform::allTrimView(text).empty()) return {};
  const double v = onGrid(finite(platform::leadingNumber(text)), 0.25);
  if (kind == RefractionField::Addition) return fixed(v, 5, 2);
  return signedText(kind, v, fixed(v, 6, 2));
}

}  // namespace orv::order
