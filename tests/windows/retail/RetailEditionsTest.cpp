// The retail price window's decisions by edition: editions as rows, each
// decision a column, so that a code moved to the wrong key or rule shows.
#include <gtest/gtest.h>

#include <string>

#include "config/Edition.h"
#include "windows/retail/RetailEditions.h"

namespace orv::windows::retail {
namespace {

struct EditionRow {
  const char* type;           // MEROVANT TYPE
  const char* configuration;  // CONFIGURATION TYPE
  bool ownPriceList, password, ranges, pdfLists;
};

TEST(RetailEditions, DecisionsByEdition) {
  const EditionRow rows[] = {
      {"", "", false, false, false, false},
      {"QOD", "", false, false, false, false},  // all go by CONFIGURATION TYPE
      {"", "QOD", true, true, false, true},
      {"", "XUH", true, false, true, true},
      // Parts of the searched lists count, whole codes only for the others.
      {"", "QO", true, false, false, true},
      {"", "H#Q", true, false, false, false},
      {"", "D X", false, false, false, true},
      {"", "XUHA", false, false, false, false},
      {"", "KWE", false, false, false, false},
  };
  for (const EditionRow& r : rows) {
    const config::Edition e(r.type, r.configuration, "");
    const std::string row = std::string(r.type) + "/" + r.configuration;
    EXPECT_EQ(ownRetailPriceList(e), r.ownPriceList) << row;
    EXPECT_EQ(asksRetailPassword(e), r.password) << row;
    EXPECT_EQ(showsParameterRanges(e), r.ranges) << row;
    EXPECT_EQ(offersPdfPriceLists(e), r.pdfLists) << row;
  }
}

}  // namespace
}  // namespace orv::windows::retail
