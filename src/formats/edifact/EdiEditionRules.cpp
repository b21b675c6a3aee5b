/*
 * Answers edition questions by looking up one key in a constant list; individualLineInRemarks
 * tests configuration() and olderZorIndividualLine tests type(), so an entry works only in its own
 * key's list.
 */
#include "formats/edifact/EdiEditionRules.h"

#include <string_view>

#include "config/EditionTable.h"

namespace orv::formats::edifact {

namespace {
constexpr std::string_view kIndividualLineInRemarks[] = {"XAJ"};
constexpr std::string_view kOlderZorIndividualLine[] = {"XUH"};
}  // namespace

bool individualLineInRemarks(const config::Edition& e) {
  return config::editionIn(kIndividualLineInRemarks, e.configuration());
}
bool olderZorIndividualLine(const config::Edition& e) {
  return config::editionIn(kOlderZorIndividualLine, e.type());
}

}  // namespace orv::formats::edifact
