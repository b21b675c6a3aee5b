#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "catalogue/zu6/Zu6ImportEdition.h"
#include "config/Edition.h"

namespace orv::catalogue {
namespace {

// The code as CONFIGURATION TYPE and as PRODUCT CHECK: the import asked one
// key per decision, exactly but for the export's part of "WOX".
struct Row {
  const char* code;
  bool rangeValues, combinationsInPlace, addsToFirst;  // CONFIGURATION TYPE
  bool groupsInRes4, specialTypes;                     // PRODUCT CHECK
};

TEST(Zu6ImportEdition, EachEditionDecidesByItsKey) {
  const Row rows[] = {
      {"XUH", true, false, false, false, false}, {"WOX", false, true, false, false, false},
      {"OX", false, true, false, false, false},  {"W", false, true, false, false, false},
      {"JQX", false, false, true, false, false}, {"VAR", false, false, false, true, false},
      {"XOK", false, false, false, false, true}, {"VA", false, false, false, false, false},
      {"", false, false, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string("code '") + r.code + "'");
    const config::Edition asType(std::nullopt, std::string(r.code), "");
    EXPECT_EQ(readsRangeValues(asType), r.rangeValues);
    EXPECT_EQ(exportsCombinationsInPlace(asType), r.combinationsInPlace);
    EXPECT_EQ(addsToFirstCatalogueFile(asType), r.addsToFirst);
    EXPECT_EQ(productGroupsInRes4(r.code), r.groupsInRes4);
    EXPECT_EQ(specialTypesFromTags(r.code), r.specialTypes);
    // The other key never decided.
    const config::Edition asCheck(std::nullopt, std::nullopt, r.code);
    EXPECT_FALSE(readsRangeValues(asCheck) || addsToFirstCatalogueFile(asCheck));
    EXPECT_EQ(exportsCombinationsInPlace(asCheck), false);
  }
}

}  // namespace
}  // namespace orv::catalogue
