/*
 * Decides which special behaviour of the order window an edition gets, by looking its codes up in
 * constant tables. Each function depends only on the edition passed in and keeps no state. The
 * tables are matched against the type, the configuration, or the configuration with the type as a
 * fallback, so a code works only in a table that is compared with the right one.
 */
#include "windows/order/OrderEditions.h"

#include <string_view>

#include "config/EditionTable.h"

namespace orv::windows::order {

using config::Edition;
using config::editionIn;
using config::editionWithin;

namespace {

// Written as a single string for editionWithin, while the other tables are lists for editionIn.
constexpr std::string_view kConsumerOnButton07 = "XUH#VQR";
constexpr std::string_view kRemarkCodeButtons[] = {"OXU"};
constexpr std::string_view kSecondConsultingOnButton08[] = {"QOD"};
constexpr std::string_view kConsumerOnButton08[] = {"KWE"};
constexpr std::string_view kCaptionsFrameCatalogue[] = {"WUB"};
constexpr std::string_view kFormVariantOneHasNoShape[] = {"WUB"};
constexpr std::string_view kReplacementLocksFrameButton04[] = {"JQX"};

}  // namespace

bool consumerOnButton07(const Edition& e) { return editionWithin(kConsumerOnButton07, e.type()); }
bool remarkCodeButtons(const Edition& e) { return editionIn(kRemarkCodeButtons, e.configuration()); }
bool secondConsultingOnButton08(const Edition& e) { return editionIn(kSecondConsultingOnButton08, e.type()); }
bool consumerOnButton08(const Edition& e) { return editionIn(kConsumerOnButton08, e.configuration()); }
bool captionsFrameCatalogue(const Edition& e) {
  return editionIn(kCaptionsFrameCatalogue, e.configurationOrTypeIfMissing());
}
bool formVariantOneHasNoShape(const Edition& e) {
  return editionIn(kFormVariantOneHasNoShape, e.configurationOrTypeIfMissing());
}
bool replacementLocksFrameButton04(const Edition& e) {
  return editionIn(kReplacementLocksFrameButton04, e.configurationOrTypeIfMissing());
}

}  // namespace orv::windows::order
