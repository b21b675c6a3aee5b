/*
 * Answers which catalogue behaviours apply to an edition by looking its identifiers up in small
 * constant tables. The extras come as a row of flags per edition, while the other questions are
 * plain tests against lists of codes. Some functions go by productCheck() and others by
 * configuration(), so a new code has to be the identifier that its function reads.
 */
#include "catalogue/LensProductEdition.h"

#include <span>

#include "config/EditionTable.h"

namespace orv::catalogue {

namespace {

constexpr CatalogueExtras kCatalogueExtras[] = {
    {.edition = "KIW",
     .stockRxFromLensCode = true,
     .stockFromInfoRows = true,
     .edgeOptionsByExactCode = true,
     .madeToOrderByMinimumDiameter = true},
    {.edition = "XUH", .readingAdditionFromSettings = true},
};
// Handed out for an edition without a row, so callers can read the flags without a null check.
constexpr CatalogueExtras kNoExtras{};

constexpr std::string_view kFreeFormByType3 = "UWA#QAY";
constexpr std::string_view kTintsByFilterField[] = {"XAJ"};
constexpr std::string_view kSortsTintsByText[] = {"KWE"};
constexpr std::string_view kBaseCurve99MeansNone[] = {"JQX"};
constexpr std::string_view kDescribesFramesByFunction[] = {"JQX"};

}  // namespace

const CatalogueExtras& catalogueExtras(const config::Edition& edition) {
  const CatalogueExtras* row =
      config::editionRow(std::span<const CatalogueExtras>(kCatalogueExtras), edition.productCheck());
  return row ? *row : kNoExtras;
}

bool freeFormByType3(const config::Edition& edition) {
  return config::editionWithin(kFreeFormByType3, edition.productCheck());
}
bool tintsByFilterField(const config::Edition& edition) {
  // Either identifier is enough here, unlike in the neighbouring tests.
  return config::editionIn(kTintsByFilterField, edition.productCheck()) ||
         config::editionIn(kTintsByFilterField, edition.configuration());
}
bool sortsTintsByText(const config::Edition& edition) {
  return config::editionIn(kSortsTintsByText, edition.configuration());
}
bool baseCurve99MeansNone(const config::Edition& edition) {
  return config::editionIn(kBaseCurve99MeansNone, edition.configuration());
}
bool describesFramesByFunction(const config::Edition& edition) {
  return config::editionIn(kDescribesFramesByFunction, edition.configuration());
}

}  // namespace orv::catalogue
