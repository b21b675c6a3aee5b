// The tracer settings' and the digitiser window's decisions by edition:
// editions as rows, each decision a column, so that a slip shows.
#include <gtest/gtest.h>

#include "config/Edition.h"
#include "windows/tracer/TracerEditions.h"

namespace orv::windows::tracer {
namespace {

struct EditionRow {
  const char* code;
  bool qamtesNoOma, tableauPort, noSides, hiddenOptions, modes;
};

TEST(TracerEditions, DecisionsByEdition) {
  const EditionRow rows[] = {
      {"", false, false, false, false, false},  // an empty code is part of no list
      {"ZEQ", true, false, false, false, false},
      {"XAF", false, true, true, false, true},
      {"VQR", false, false, false, false, true},
      {"KWE", false, false, false, true, false},
      {"YOB", false, false, false, true, false},
      // Parts of the searched lists count, whole codes only for the others.
      {"XA", false, false, false, false, true},
      {"E#Y", false, false, false, true, false},
      {"KWEX", false, false, false, false, false},
  };
  for (const EditionRow& r : rows) {
    EXPECT_EQ(qamtesWithoutOma(r.code), r.qamtesNoOma) << r.code;
    EXPECT_EQ(tableauOnPort(r.code), r.tableauPort) << r.code;
    EXPECT_EQ(tableauWithoutSides(r.code), r.noSides) << r.code;
    EXPECT_EQ(hidesTableauOptions(r.code), r.hiddenOptions) << r.code;
    EXPECT_EQ(offersTableauModes(r.code), r.modes) << r.code;
  }
  // The size captions go by CONFIGURATION TYPE alone.
  EXPECT_TRUE(ownTableauSizeCaptions(config::Edition("", "PEX", "")));
  EXPECT_FALSE(ownTableauSizeCaptions(config::Edition("PEX", "", "PEX")));
  EXPECT_FALSE(ownTableauSizeCaptions(config::Edition("", "PEXA", "")));
}

}  // namespace
}  // namespace orv::windows::tracer
