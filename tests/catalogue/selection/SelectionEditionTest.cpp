#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "catalogue/selection/SelectionEdition.h"
#include "config/Edition.h"

namespace orv::catalogue::selection {
namespace {

// The code as PRODUCT CHECK for the first three, as CONFIGURATION TYPE for
// the last; each asked for one code exactly.
struct Row {
  const char* code;
  bool stockByInfo, ovalsByInfo, hundredthSteps, salesUnchecked;
};

TEST(SelectionEdition, EachEditionDecidesByItsKey) {
  const Row rows[] = {
      {"KIW", true, true, false, false},  {"XUH", false, false, true, false},
      {"KVB", false, false, false, true}, {"KI", false, false, false, false},
      {"", false, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string("code '") + r.code + "'");
    EXPECT_EQ(stockFilterByInfoRows(r.code), r.stockByInfo);
    EXPECT_EQ(ovalsFromInfoRows(r.code), r.ovalsByInfo);
    EXPECT_EQ(hundredthStepsFromBox(r.code), r.hundredthSteps);
    EXPECT_EQ(salesRangesUnchecked(config::Edition(std::nullopt, std::string(r.code), "")), r.salesUnchecked);
    EXPECT_FALSE(salesRangesUnchecked(config::Edition(std::string(r.code), std::nullopt, r.code)));
  }
}

}  // namespace
}  // namespace orv::catalogue::selection
