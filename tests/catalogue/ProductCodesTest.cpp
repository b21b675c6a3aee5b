/*
 * Checks the component code table, the functions that read it, and the code lists CHECKCTOCODE and
 * GETCTOCODE take from the PRODUCT settings. GETPRODUCTCODE turns a word or number into a
 * component type and, depending on the mode, answers from the table or from the first product line
 * of that type. GETPRODUCTTEXT uses the position of such a line to pick from a parallel array. The
 * list functions read the shared Pub values, so their fixture installs its own settings object
 * first. The last test calls the four functions by name through a registry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/CatalogueFunctions.h"
#include "catalogue/ProductCodes.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/CallByName.h"
#include "support/TempDir.h"

namespace orv::catalogue {
using config::TIniFile;

namespace {

using platform::Array;
using platform::Value;

// Without a mode GETPRODUCTCODE answers with the first element of a line; SALES and EXT answer
// with the third.
Value line(const char* code, const char* type, const char* second) {
  return Value::newArray({code, type, second});
}

// An order side's component lines: an empty element first, two tint lines
// (the first wins), a mounting line of type 23.
Array sideLines() {
  return {Value(), line("LX1", "01", "S-LX1"), line("T1", "02", "S-T1"), line("T2", "02", "S-T2"),
          line("MB", "23", "S-MB")};
}

TEST(ProductCode, TableHoldsTheVocabularyInOrder) {
  const auto table = componentCodeTable();
  ASSERT_EQ(table.size(), 47u);
  EXPECT_EQ(table.front().code, "LENS");
  EXPECT_EQ(table.back().code, "FRAME");
  EXPECT_EQ(table[8].code, "MONT");
  // Entries 8 and 9 share the number 23, so the number alone does not tell MONT from MONB.
  EXPECT_EQ(table[9].code, "MONB");
  EXPECT_EQ(table[9].number, "23");
  EXPECT_EQ(table[10].text, "Frosten");
}

TEST(ProductCode, ModesAnswerFromTheTableOrTheFirstMatchingLine) {
  struct Case {
    const char* key;
    std::optional<std::string> mode;
    Array lines;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"TINT", std::nullopt, sideLines(), "T1"},  // first non-empty line of the type wins
      {"02", "VQR", sideLines(), "T1"},
      {"TINT", "SALES", sideLines(), "S-T1"},
      {"TINT", "EXT", sideLines(), "S-T1"},
      {"MONT", std::nullopt, sideLines(), "MB"},  // both mounting words find the type-23 line
      {"MONB", std::nullopt, sideLines(), "MB"},
      {"COAT", std::nullopt, sideLines(), ""},  // no line of the type
      {"LENS", std::nullopt, {}, ""},
      {"NOPE", std::nullopt, sideLines(), ""},
      {"MONB", "NUMB", {}, "23"},
      {"CYLMAX", "NUMB", {}, "52"},
      {"NOPE", "NUMB", {}, "??"},
      {"NOPE", "TEXT", {}, "OPTION"},
      {"24", "TEXT", {}, "Frosten"},
  };
  for (const auto& c : cases) {
    const Value v = GETPRODUCTCODE(c.key, c.lines, c.mode);
    EXPECT_EQ(v.text(), c.expected) << c.key << " " << c.mode.value_or("(none)");
  }
}

TEST(ProductCode, ArrModeGivesTheWholeTable) {
  const Value v = GETPRODUCTCODE("", {}, "ARR");
  ASSERT_TRUE(v.isArray());
  ASSERT_EQ(v.array()->size(), 47u);
  // A row starts with the number and then the word, the reverse of the order in which the keys are
  // usually written.
  const Array& mont = *(*v.array())[8].array();
  EXPECT_EQ(mont[0].text(), "23");
  EXPECT_EQ(mont[1].text(), "MONT");
}

// lines and values share one index, the nil element included: CYLMAX matches lines[1] and gives
// values[1]. CYLMAX is 51 here but 52 in NUMB mode of GETPRODUCTCODE, so the two tables cannot
// replace each other.
TEST(ProductText, PicksTheValueAtTheFirstLineOfTheShortTablesType) {
  const Array lines = {Value(), line("A", "51", ""), line("B", "52", ""), line("C", "52", "")};
  const Array values = {"v0", "v1", "v2", "v3"};
  EXPECT_EQ(GETPRODUCTTEXT("CYLMAX", values, lines).text(), "v1");  // 51 in this table
  EXPECT_EQ(GETPRODUCTTEXT("SPHMAX", values, lines).text(), "v2");
  EXPECT_EQ(GETPRODUCTTEXT("MONB", values, lines).text(), "");  // not in the short table
  EXPECT_EQ(GETPRODUCTTEXT("TINT", values, lines).text(), "");
  // The match stands at index 2 while values has one element; the answer is an empty text, not a
  // read past the end.
  EXPECT_EQ(GETPRODUCTTEXT("SPHMAX", {"v0"}, lines).text(), "");  // values shorter than the lines
}

class CutToOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    pubValues->oLensIni = std::make_shared<TIniFile>("MEROVANT.INI");
    registerCatalogueFunctions(registry);
  }
  // Writes into the settings object the functions read, so a change counts from the next call on.
  void set(const char* key, const char* value) { pubValues->oLensIni->SetString("PRODUCT", key, value); }

  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  ScopedPub pubValues;
  platform::FunctionRegistry registry;
};

// Code and supplier are compared without outer blanks, as " AB9 " with " ABC" shows, and a blank
// code never matches.
TEST_F(CutToOrder, SupplierListsReplaceTheCommonList) {
  set("CODE_CTO", "CTO1;CTO2");
  set("SUPPLIER", "ABC;XYZ");
  set("ABC_CODE_CTO", "AB9");
  set("XYZ_CODE_CTO", "");
  struct Case {
    const char* code;
    const char* supplier;
    bool expected;
  };
  for (const Case& c : std::vector<Case>{
           {"AB9", "ABC", true},
           {" AB9 ", " ABC", true},
           {"CTO1", "ABC", false},  // the supplier's own list is all that counts
           {"CTO2", "XYZ", true},   // an empty own list falls back
           {"CTO2", "QQQ", true},   // so does a missing one
           {"AB9", "", true},       // without a supplier: every listed supplier, then the common list
           {"CTO1", "", true},
           {"ZZZ", "", false},
           {"", "", false},
           {"  ", "ABC", false},
       })
    EXPECT_EQ(CHECKCTOCODE(c.code, c.supplier), c.expected) << "'" << c.code << "' '" << c.supplier << "'";

  // Without a supplier the first code of the common list is given, although CHECKCTOCODE also
  // accepts AB9 in that case. With ABC the first code of its own list is given.
  EXPECT_EQ(GETCTOCODE(), "CTO1");
  EXPECT_EQ(GETCTOCODE("ABC "), "AB9");
  EXPECT_EQ(GETCTOCODE("XYZ"), "CTO1");
}

// With nothing set the answers are an empty text and false, so callers need no check for missing
// settings.
TEST_F(CutToOrder, NoListsMeanNoCode) {
  EXPECT_EQ(GETCTOCODE(), "");
  EXPECT_EQ(GETCTOCODE("ABC"), "");
  EXPECT_FALSE(CHECKCTOCODE("CTO1"));
}

TEST_F(CutToOrder, FunctionsByNameTakeTheirArgumentsInOrder) {
  set("CODE_CTO", "CTO1");
  set("ABC_CODE_CTO", "AB9");
  // Type 20 stands on the second line, so CTO finds C9 there and GETPRODUCTTEXT picks the second
  // value, b.
  const Value lines = Value::newArray({line("L1", "01", "S1"), line("C9", "20", "S9")});
  // Results are compared as text, a logical one as .T. or .F. An argument left off the end takes
  // the default of the C++ function.
  test::runNamedCalls(registry, {
                                    {"GETPRODUCTCODE", {"CTO", lines}, "C9"},
                                    {"GETPRODUCTCODE", {"CTO", lines, "SALES"}, "S9"},
                                    {"GETPRODUCTCODE", {"LENS", Value(), "NUMB"}, "01"},
                                    {"GETPRODUCTTEXT", {"CTO", Value::newArray({"a", "b"}), lines}, "b"},
                                    {"CHECKCTOCODE", {"AB9", "ABC"}, ".T."},
                                    {"CHECKCTOCODE", {"CTO1", "ABC"}, ".F."},
                                    {"GETCTOCODE", {"ABC"}, "AB9"},
                                    {"GETCTOCODE", {}, "CTO1"},
                                });
}

}  // namespace
}  // namespace orv::catalogue
