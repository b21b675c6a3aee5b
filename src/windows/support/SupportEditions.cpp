/*
 * Answers two yes-or-no questions about an edition by looking up its type in a constant list per
 * question; an edition joins a rule through its list entry.
 */
#include "windows/support/SupportEditions.h"

#include <string_view>

#include "config/EditionTable.h"

namespace orv::windows::support {

namespace {

constexpr std::string_view kPricelistsPerSupplier[] = {"QOD"};
constexpr std::string_view kPricelistFromFolder[] = {"KIWCH"};

}  // namespace

bool pricelistsPerSupplier(const config::Edition& edition) {
  return config::editionIn(kPricelistsPerSupplier, edition.type());
}

bool pricelistFromFolder(const config::Edition& edition) {
  return config::editionIn(kPricelistFromFolder, edition.type());
}

}  // namespace orv::windows::support
