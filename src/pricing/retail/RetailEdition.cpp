/*
 * Answers three yes-or-no questions about an edition by looking its configuration code up in a
 * fixed list for each question; nothing is stored here, so the answer depends on nothing but the
 * edition object passed in.
 */
#include "pricing/retail/RetailEdition.h"

#include <string_view>

#include "config/EditionTable.h"

namespace orv::pricing::retail {

namespace {

constexpr std::string_view kClearsParametersOnce = "XUH QOD";
constexpr std::string_view kRetailPriceInPrice2 = "QOD XUH";
constexpr std::string_view kExportsPriceFiles = "XUH#QOD";

}  // namespace

bool clearsParametersOnce(const config::Edition& edition) {
  return config::editionWithin(kClearsParametersOnce, edition.configuration());
}
bool retailPriceInPrice2(const config::Edition& edition) {
  return config::editionWithin(kRetailPriceInPrice2, edition.configuration());
}
bool exportsPriceFiles(const config::Edition& edition) {
  return config::editionWithin(kExportsPriceFiles, edition.configuration());
}

}  // namespace orv::pricing::retail
