#include "windows/individual/IndividualEditions.h"

#include <string>

#include "config/EditionTable.h"

namespace orv::windows::individual {

namespace {

// Editions with the QE2 group's own design.
constexpr std::string_view kOwnQe2Design[] = {"KWE"};
// Editions whose QE2 object distance and insets exclude each other.
constexpr std::string_view kQe2ExclusiveInsets[] = {"WUB"};
// Editions whose KWV height errors go to the null heights.
constexpr std::string_view kNullHeightErrors[] = {"KWE"};
// Editions that keep the design code over a save.
constexpr std::string_view kKeepsDesignCode[] = {"UWA"};
// Product checks naming the tilt "Pantoscopic tilt", searched as the old list.
constexpr std::string_view kPantoscopicTiltChecks = "KWE KIW";
// Installations with the sport page's foot lines.
constexpr std::string_view kSportFootLines[] = {"XOK"};
// Editions with the tall sport page design.
constexpr std::string_view kTallSportPage[] = {"XOK"};
// Installations whose QOD unit comes from the language.
constexpr std::string_view kQodUnitFromLanguage[] = {"QOD"};

}  // namespace

config::Edition byConfiguration(std::string_view configuration) {
  return config::Edition({}, std::string(configuration), {});
}

bool opensOwnQe2Design(const config::Edition& e) {
  return config::editionIn(kOwnQe2Design, e.configuration());
}
bool qe2ObjectDistanceExcludesInsets(const config::Edition& e) {
  return config::editionIn(kQe2ExclusiveInsets, e.configuration());
}
bool kwvHeightErrorOnNullHeight(const config::Edition& e) {
  return config::editionIn(kNullHeightErrors, e.configuration());
}
bool keepsDesignCodeOnSave(const config::Edition& e) {
  return config::editionIn(kKeepsDesignCode, e.configuration());
}
bool namesMissingTiltPantoscopic(const config::Edition& e) {
  return config::editionWithin(kPantoscopicTiltChecks, e.productCheck());
}
bool sportPageHasFootLines(const config::Edition& e) { return config::editionIn(kSportFootLines, e.type()); }
bool sportPageLaidOutTall(const config::Edition& e) {
  return config::editionIn(kTallSportPage, e.configuration());
}
bool qodUnitFromLanguage(const config::Edition& e) {
  return config::editionIn(kQodUnitFromLanguage, e.type());
}

}  // namespace orv::windows::individual
