/*
 * Checks the option code tables in both directions: an import code turned into component rows, and
 * a list of components turned back into one old add-on code. The plain functions are given the
 * code set as an argument, while GetNewCodeType() and GETOLDADDONCODE() take it from the PRODUCT
 * CHECK setting, which the last test changes between calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/edifact/CodeConversion.h"
#include "support/CallByName.h"
#include "util/SettingsFixture.h"

namespace orv::formats::edifact {
namespace {

using Strings = std::vector<std::string>;

std::string shownRow(const ComponentRow& r) { return r.code + "|" + r.type + "|" + r.extended; }

TEST(OptionCodes, ImportTablesByCodeSet) {
  struct Case {
    const char* set;
    const char* code;
    const char* main;   // empty: not converted
    const char* extra;  // empty: none
    bool cto;
  };
  const Case cases[] = {
      {"XUH", "FXU", "FXB   |20|FXB   ", "UVF   |05|UVF   ", true},
      {"XUH", " MNU  ", "UVF   |05|UVF   ", "", false},
      {"XUH", "PUB", "PUB   |60|PUB   ", "", false},
      {"XUH", "FX", "", "", false},
      {"XUH", "149", "", "", false},
      {"KWE", "149", "149   |05|149   ", "", false},
      {"KWE", "FXU", "", "", false},
      {"XAJ", "35", "35    |32|35    ", "", false},
      {"XAJ", "86", "86    |31|86    ", "", false},
      {"WOQ", "DZ", "DZ    |55|DZ    ", "", false},
      {"ABC", "FXU", "", "", false},
  };
  for (const Case& c : cases) {
    const auto found = findNewCode(c.set, c.code);
    // A code counts only as a whole, so FX finds nothing although FXU exists, while blanks around
    // a code do not matter.
    EXPECT_EQ(found ? shownRow(found->main) : "", c.main) << c.set << " " << c.code;
    if (!found) continue;
    EXPECT_EQ(found->additional ? shownRow(*found->additional) : "", c.extra) << c.code;
    EXPECT_EQ(found->cutToOrder, c.cto) << c.code;
  }
}

TEST(OptionCodes, OldAddOnCodeFirstRowWithAllCodes) {
  struct Case {
    Strings codes;
    const char* old;
  };
  // Codes a row does not ask for do not hinder it: UVF with FXA gives FXU, and MNA beside them
  // changes nothing.
  const Case cases[] = {
      {{"UVF   ", "FXA"}, "FXU   "},
      {{"FXA", "MNA", "UVF"}, "FXU   "},
      {{"MNB", " UVF"}, "MNU   "},
      {{"MTB"}, "MTB   "},
      {{"SUB", "UVF"}, "SUU   "},
      {{}, ""},
      {{"XYZ"}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(findOldAddOnCode("XUH", c.codes), c.old) << c.codes.size();
  EXPECT_EQ(findOldAddOnCode("KWE", {"FXA"}), "");
}

class OptionCodesByName : public test::SettingsFixture {};

TEST_F(OptionCodesByName, ConvertsInPlaceAndClearsTheResults) {
  using platform::Value;
  lens().SetString("PRODUCT", "CHECK", "XUH");
  platform::Array row{Value("MNU"), Value("03"), Value("MNU")};
  // Both results start filled, so finding them nil afterwards shows that the call cleared them:
  // MNU has neither an additional row nor the cut-to-order mark.
  Value extra = Value::newArray({Value("X")}), cto(true);
  GetNewCodeType(row, extra, cto);
  EXPECT_EQ(test::shown(Value::newArray(row)), "{UVF   ,05,UVF   }");
  EXPECT_TRUE(extra.isNil());
  EXPECT_TRUE(cto.isNil());
  // Not found: nothing is touched.
  platform::Array other{Value("ZZZ"), Value("03"), Value("ZZZ")};
  Value keptExtra("kept");
  GetNewCodeType(other, keptExtra, cto);
  EXPECT_EQ(test::shown(Value::newArray(other)), "{ZZZ,03,ZZZ}");
  EXPECT_EQ(keptExtra.text(), "kept");
  // NIL slots are skipped; only element 1 of a row is read.
  const platform::Array slots{Value(), Value::newArray({Value("FXB"), Value("20")}), Value(),
                              Value::newArray({Value("UVF")})};
  // FXB in the second slot and UVF in the fourth together make FXU under XUH; the same slots give
  // nothing under KWE.
  EXPECT_EQ(GETOLDADDONCODE(slots), "FXU   ");
  lens().SetString("PRODUCT", "CHECK", "KWE");
  EXPECT_EQ(GETOLDADDONCODE(slots), "");
}

}  // namespace
}  // namespace orv::formats::edifact
