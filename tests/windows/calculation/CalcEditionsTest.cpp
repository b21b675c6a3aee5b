// The calculation window's decisions by edition: editions as rows, each
// decision a column, so that a code moved to the wrong key or rule shows.
#include <gtest/gtest.h>

#include "config/Edition.h"
#include "windows/calculation/CalcEditions.h"

namespace orv::windows::calculation {
namespace {

struct EditionRow {
  const char* type;           // MEROVANT TYPE
  const char* configuration;  // CONFIGURATION TYPE
  bool readingWithoutAddition, cribDiameter, noShapePage, extendedCodes, ownMarks;
};

TEST(CalcEditions, DecisionsByEdition) {
  const EditionRow rows[] = {
      {"", "", false, false, false, false, false},
      {"KWE", "", false, false, false, false, true},  // the shape page goes by CONFIGURATION TYPE
      {"KWEX", "KWE", false, false, true, false, true},
      {"KW", "QNL", false, false, true, false, false},
      {"XUH", "XUH", true, false, false, true, false},
      {"", "XUHA", false, false, false, false, false},
      {"YOB", "YOB", false, true, false, false, false},
      {"ZEQ", "YO", false, false, false, false, false},
  };
  for (const EditionRow& r : rows) {
    const config::Edition e(r.type, r.configuration, "");
    EXPECT_EQ(comparesReadingLensWithoutAddition(e), r.readingWithoutAddition)
        << r.type << "/" << r.configuration;
    EXPECT_EQ(cribNamesSecondDiameter(e), r.cribDiameter) << r.type << "/" << r.configuration;
    EXPECT_EQ(hidesShapePage(e), r.noShapePage) << r.type << "/" << r.configuration;
    EXPECT_EQ(extendedComponentCodes(e), r.extendedCodes) << r.type << "/" << r.configuration;
    EXPECT_EQ(ownReferenceMarks(e), r.ownMarks) << r.type << "/" << r.configuration;
  }
}

}  // namespace
}  // namespace orv::windows::calculation
