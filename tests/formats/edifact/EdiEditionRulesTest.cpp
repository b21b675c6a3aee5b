// Which editions each decision of the order file holds for, one row per
// edition and the key it is read from.
#include <gtest/gtest.h>

#include <string>

#include "formats/edifact/CodeConversion.h"
#include "formats/edifact/EdiEditionRules.h"

using namespace orv;
using namespace orv::formats::edifact;

namespace {

TEST(EdiEditionRules, EachEditionHoldsItsOwnDecisions) {
  struct Row {
    const char* type;           // MEROVANT TYPE
    const char* configuration;  // CONFIGURATION TYPE
    const char* check;          // PRODUCT CHECK
    bool remarks, olderZor, oldAddOn;
  };
  const Row rows[] = {
      {"", "", "", false, false, false},       {"", "XAJ", "", true, false, false},
      {"XAJ", "", "XAJ", false, false, false}, {"XUH", "", "", false, true, false},
      {"", "XUH", "", false, false, false},    {"", "", "XUH", false, false, true},
      {"", "", "XU", false, false, false},
  };
  for (const Row& r : rows) {
    const config::Edition e(std::string(r.type), std::string(r.configuration), r.check);
    const std::string row = std::string(r.type) + "/" + r.configuration + "/" + r.check;
    EXPECT_EQ(individualLineInRemarks(e), r.remarks) << row;
    EXPECT_EQ(olderZorIndividualLine(e), r.olderZor) << row;
    EXPECT_EQ(oldAddOnCodes(e.productCheck()), r.oldAddOn) << row;
  }
}

}  // namespace
