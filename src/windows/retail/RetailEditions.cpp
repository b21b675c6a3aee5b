/*
 * Answers four yes-or-no questions about an edition by comparing its configuration() with fixed
 * entries; nothing is stored between calls.
 */
#include "windows/retail/RetailEditions.h"

#include <string_view>

#include "config/EditionTable.h"

namespace orv::windows::retail {

namespace {

// A single text searched as a whole, so "XUH" matches as a part of it. The array constants below
// hold separate entries and go through editionIn() instead.
constexpr std::string_view kOwnRetailPriceList = "XUH#QOD";
constexpr std::string_view kAsksRetailPassword[] = {"QOD"};
constexpr std::string_view kParameterRanges[] = {"XUH"};
constexpr std::string_view kPdfPriceLists = "QOD XUH";

}  // namespace

bool ownRetailPriceList(const config::Edition& edition) {
  return config::editionWithin(kOwnRetailPriceList, edition.configuration());
}

bool asksRetailPassword(const config::Edition& edition) {
  return config::editionIn(kAsksRetailPassword, edition.configuration());
}

bool showsParameterRanges(const config::Edition& edition) {
  return config::editionIn(kParameterRanges, edition.configuration());
}

bool offersPdfPriceLists(const config::Edition& edition) {
  return config::editionWithin(kPdfPriceLists, edition.configuration());
}

}  // namespace orv::windows::retail
