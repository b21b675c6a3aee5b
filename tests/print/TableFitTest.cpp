// Fitting a sheet table to its texts on the recording space, whose measure
// is fixed: at 8 points every character is 14.11 units wide and a line 28.22
// high, so each width below is worked out by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Pub.h"
#include "platform/runtime/Value.h"
#include "print/SheetParts.h"
#include "print/TableFit.h"
#include "print/XG_Table.h"
#include "print/sheets/SheetBlocks.h"
#include "ui/PrintFont.h"
#include "uisupport/RecordingSpace.h"

namespace orv::print {
namespace {

using platform::Array;
using platform::Value;

constexpr double kChar = 8 * 254.0 / 72 / 2;
constexpr double kLine = 8 * 254.0 / 72;

struct Case {
  std::string why;
  std::vector<std::string> cells;  // one row, left-aligned, 100 wide, 50 high
  double room;
  std::vector<std::string> printed;
  std::vector<double> widths;  // empty: not checked
  double grown;
};

TEST(TableFit, ColumnsTakeWhatTheyPrintWithinTheRoom) {
  const std::vector<Case> cases = {
      {"room enough: the column widens to its caption",
       {"Object distance", "x"},
       1000,
       {"Object distance", "x"},
       {15 * kChar + 30, 100},
       0},
      {"too little room: a break at a blank, the row two lines high",
       {"Corneal vertex distance", "Inset"},
       320,
       {"Corneal vertex;distance", "Inset"},
       // 218 and 91 hold it in two lines; of the 11 left over the first
       // column wants 136.56 of 146.11, so takes 10.
       {228, 91},
       2 * kLine + 16 - 50},
      // Three lines as even as they go: not "scheitelab-;stand".
      {"one long word: between syllables, a hyphen at each break",
       {"Hornhautscheitelabstand"},
       200,
       {"Hornhaut-;scheite-;labstand"},
       {},
       3 * kLine + 16 - 50},
      {"a hyphen between letters is a break before any syllable",
       {"Kopf-Augen-Koeffizient"},
       200,
       {"Kopf-Augen-;Koeffizient"},
       {},
       2 * kLine + 16 - 50},
      {"a number never breaks, not even at its hyphen",
       {"160-180", "27.0"},
       60,
       {"160-180", "27.0"},
       {119, 77},  // nothing fits: each as narrow as its number
       0},
      {"a text runs on over the empty cells after it: the last of them widens",
       {"Preference: Near  |  Handedness: Right", "", "", "x"},
       800,
       {"Preference: Near  |  Handedness: Right", "", "", "x"},
       {100, 100, 38 * kChar + 30 - 200, 100},
       0},
  };
  ScopedPub saved;
  pub().nPubCodePage = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    test::RecordingSpace space;
    const auto before = ui::PrintFont::fromCompoundName("12.Arial");
    space.setFont(before);
    Array row;
    for (const std::string& t : c.cells) row.push_back(Value(t));
    SheetTable t{sheet::defaults("8.Arial", 50, 100, "L", "M"), Value::newArray({}),
                 sheet::rowsOf({std::move(row)})};
    EXPECT_NEAR(sheet::fitTable(t, space, c.room), c.grown, 1e-9);
    EXPECT_TRUE(space.font() && space.font()->sameAs(*before)) << "the space's font is given back";

    const XG_Table fitted(t.defaults, t.rows, t.formats);
    std::vector<std::string> printed;
    for (const Value& v : *t.rows.array()->at(0).array()) printed.push_back(v.text());
    EXPECT_EQ(printed, c.printed);
    EXPECT_NEAR(fitted.rowHeight(1), 50 + c.grown, 1e-9);
    if (c.widths.empty()) {
      EXPECT_LE(sheet::tableWidth(t), c.room);
    } else {
      for (size_t i = 0; i < c.widths.size(); ++i)
        EXPECT_NEAR(fitted.columnWidth(static_cast<int>(i + 1)), c.widths[i], 1e-9) << "column " << i + 1;
    }
  }
}

}  // namespace
}  // namespace orv::print
