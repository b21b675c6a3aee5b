/*
 * Answers yes-or-no questions about an edition by comparing its code with small constant tables;
 * nothing is stored. Four of the rules look the code up in a list through editionIn, the other two
 * search one string of codes joined by "#" through editionWithin.
 */
#include "windows/tracer/TracerEditions.h"

#include "config/EditionTable.h"

namespace orv::windows::tracer {

namespace {

constexpr std::string_view kQamtesWithoutOma[] = {"ZEQ"};
constexpr std::string_view kTableauOnPort[] = {"XAF"};
// Holds the same code as kTableauOnPort but is a rule of its own, so either can change without the
// other.
constexpr std::string_view kTableauWithoutSides[] = {"XAF"};
constexpr std::string_view kHiddenTableauOptions = "KWE#YOB";
constexpr std::string_view kTableauModes = "XAF#VQR";
constexpr std::string_view kOwnTableauSizeCaptions[] = {"PEX"};

}  // namespace

bool qamtesWithoutOma(std::string_view edition) { return config::editionIn(kQamtesWithoutOma, edition); }

bool tableauOnPort(std::string_view edition) { return config::editionIn(kTableauOnPort, edition); }

bool tableauWithoutSides(std::string_view edition) {
  return config::editionIn(kTableauWithoutSides, edition);
}

bool hidesTableauOptions(std::string_view edition) {
  return config::editionWithin(kHiddenTableauOptions, edition);
}

bool offersTableauModes(std::string_view edition) { return config::editionWithin(kTableauModes, edition); }

bool ownTableauSizeCaptions(const config::Edition& edition) {
  return config::editionIn(kOwnTableauSizeCaptions, edition.configuration());
}

}  // namespace orv::windows::tracer
