// The individual window's own decisions by edition, each edition a row as
// the pages decided it before: which key, exact codes, and the one list
// searched for any part of it.
#include <gtest/gtest.h>

#include "windows/individual/IndividualEditions.h"

namespace orv::windows::individual {
namespace {

TEST(IndividualEditions, EachEditionDecidesByItsOwnKey) {
  struct Case {
    const char* type;           // MEROVANT TYPE
    const char* configuration;  // CONFIGURATION TYPE
    const char* check;          // PRODUCT CHECK
    bool ownQe2, exclusiveInsets, nullHeight, keepsDesign, pantoscopic, footLines, tallSport, qodUnit;
  };
  const Case cases[] = {
      {"", "", "", false, false, false, false, false, false, false, false},
      {"", "KWE", "", true, false, true, false, false, false, false, false},
      {"KWE", "", "KWE", false, false, false, false, true, false, false, false},
      {"", "WUB", "WUB", false, true, false, false, false, false, false, false},
      {"", "UWA", "", false, false, false, true, false, false, false, false},
      {"", "", "KIW", false, false, false, false, true, false, false, false},
      // Any part of the old list names the tilt so; another code does not.
      {"", "", "E K", false, false, false, false, true, false, false, false},
      {"", "", "KWEKIW", false, false, false, false, false, false, false, false},
      {"XOK", "", "", false, false, false, false, false, true, false, false},
      {"", "XOK", "XOK", false, false, false, false, false, false, true, false},
      {"QOD", "QOD", "", false, false, false, false, false, false, false, true},
      {"xok", "kwe", "kwe", false, false, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "/" + c.configuration + "/" + c.check);
    const config::Edition e(std::string(c.type), std::string(c.configuration), c.check);
    EXPECT_EQ(opensOwnQe2Design(e), c.ownQe2);
    EXPECT_EQ(qe2ObjectDistanceExcludesInsets(e), c.exclusiveInsets);
    EXPECT_EQ(kwvHeightErrorOnNullHeight(e), c.nullHeight);
    EXPECT_EQ(keepsDesignCodeOnSave(e), c.keepsDesign);
    EXPECT_EQ(namesMissingTiltPantoscopic(e), c.pantoscopic);
    EXPECT_EQ(sportPageHasFootLines(e), c.footLines);
    EXPECT_EQ(sportPageLaidOutTall(e), c.tallSport);
    EXPECT_EQ(qodUnitFromLanguage(e), c.qodUnit);
  }
}

// The pages' tables are given the CONFIGURATION TYPE code alone.
TEST(IndividualEditions, TablesTakeTheConfigurationCode) {
  const config::Edition e = byConfiguration("KWE");
  EXPECT_EQ(e.configuration(), "KWE");
  EXPECT_EQ(e.type() + e.productCheck(), "");
  EXPECT_TRUE(e.individualTypesOnKwvPage());
  EXPECT_FALSE(byConfiguration("").individualTypesOnKwvPage());
}

}  // namespace
}  // namespace orv::windows::individual
