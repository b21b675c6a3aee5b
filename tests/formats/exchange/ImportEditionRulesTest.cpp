// Which editions each decision of an import over folders holds for, one row
// per edition and the key it is read from.
#include <gtest/gtest.h>

#include <string>

#include "formats/exchange/ImportEditionRules.h"

using namespace orv;
using namespace orv::formats::exchange;

namespace {

TEST(ImportEditionRules, EachEditionHoldsItsOwnDecisions) {
  struct Row {
    const char* configuration;  // CONFIGURATION TYPE
    const char* check;          // PRODUCT CHECK
    bool baseCurveToRemark, offStepFlag, edgingKindShapes;
  };
  const Row rows[] = {
      {"", "", false, false, false},     {"", "KIW", true, false, false},   {"KIW", "", false, false, false},
      {"KWE", "", false, true, false},   {"", "KWE", false, false, false},  {"ZEQ", "", false, false, true},
      {"ZEQ", "KIW", true, false, true}, {"ZE", "KI", false, false, false},
  };
  for (const Row& r : rows) {
    const config::Edition e(std::string(), std::string(r.configuration), r.check);
    const std::string row = std::string(r.configuration) + "/" + r.check;
    EXPECT_EQ(movesUnlistedBaseCurveToRemark(e), r.baseCurveToRemark) << row;
    EXPECT_EQ(flagsOffStepRefraction(e), r.offStepFlag) << row;
    EXPECT_EQ(generatesEdgingKindShapes(e), r.edgingKindShapes) << row;
  }
}

}  // namespace
