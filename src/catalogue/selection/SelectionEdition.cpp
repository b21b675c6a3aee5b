/*
 * Answers yes-or-no questions about an edition by looking its code up in a small table per
 * question. To give another edition a behaviour, add its code to that table; callers stay
 * unchanged.
 */
#include "catalogue/selection/SelectionEdition.h"

#include "config/EditionTable.h"

namespace orv::catalogue::selection {

namespace {

constexpr std::string_view kStockFilterByInfoRows[] = {"KIW"};
constexpr std::string_view kOvalsFromInfoRows[] = {"KIW"};
constexpr std::string_view kHundredthStepsFromBox[] = {"XUH"};
constexpr std::string_view kSalesRangesUnchecked[] = {"KVB"};

}  // namespace

bool stockFilterByInfoRows(std::string_view productCheck) {
  return config::editionIn(kStockFilterByInfoRows, productCheck);
}
bool ovalsFromInfoRows(std::string_view productCheck) {
  return config::editionIn(kOvalsFromInfoRows, productCheck);
}
bool hundredthStepsFromBox(std::string_view productCheck) {
  return config::editionIn(kHundredthStepsFromBox, productCheck);
}
// Goes by the configuration type, unlike its neighbours, which take the product-check code.
bool salesRangesUnchecked(const config::Edition& edition) {
  return config::editionIn(kSalesRangesUnchecked, edition.configuration());
}

}  // namespace orv::catalogue::selection
