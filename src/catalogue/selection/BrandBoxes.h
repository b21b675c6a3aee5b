#pragma once
// The brand boxes of the single selection panels, one spelling for the
// panels that make them and every reader that ticks or reads them by name.
#include <string_view>
#include <vector>

namespace orv::catalogue::selection::brand {

inline constexpr const char* kBrenvik = "lBrenvik";
inline constexpr const char* kPexor = "lPexor";
inline constexpr const char* kKYB = "lKYB";
inline constexpr const char* kVelt = "lVelt";
inline constexpr const char* kTrume = "lTrume";
inline constexpr const char* kKembra = "lKembra";
inline constexpr const char* kXok = "lXok";
inline constexpr const char* kJow = "lJow";
inline constexpr const char* kJexa = "lJexa";
inline constexpr const char* kOrbelle = "lOrbelle";
inline constexpr const char* kMade = "lMade";

// The brand boxes a panel code ("KWE", "QOD", "XOK", "JQX") ticks when it
// starts, in the order of its frames; none for other codes.
inline const std::vector<const char*>& preset(std::string_view panel) {
  struct Preset {
    std::string_view panel;
    std::vector<const char*> boxes;
  };
  static const Preset kPresets[] = {
      {"KWE", {kBrenvik, kPexor, kKYB}},
      {"QOD", {kKembra}},
      {"XOK", {kXok, kJow}},
      {"JQX", {kJexa, kPexor, kOrbelle, kMade}},
  };
  static const std::vector<const char*> kNone;
  for (const Preset& p : kPresets)
    if (p.panel == panel) return p.boxes;
  return kNone;
}

// The QOD panel's box of an order's trimmed supplier code ("QO", "JUX",
// "YV"); null for any other supplier.
inline const char* ofSupplier(std::string_view supplier) {
  if (supplier == "QO") return kKembra;
  if (supplier == "JUX") return kTrume;
  if (supplier == "YV") return kVelt;
  return nullptr;
}

}  // namespace orv::catalogue::selection::brand
