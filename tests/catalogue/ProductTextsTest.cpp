/*
 * Checks GETPRODTEXT_DBF_ZU6 on the sample catalogue in DBF tables: the text for a lens, option or
 * colour code, and the reference results for single vision, material and found. Settings in
 * PRODUCT and COLORTYPE change how colour texts are built, so the tests switch them between calls.
 * ProductTextDbf wraps the call with known starting values. ProductTextCutShort builds on it and
 * empties an index file while the tables are open, to tell a failed read from an unknown code.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "SampleCatalogue.h"
#include "catalogue/CatalogueFunctions.h"
#include "catalogue/ProductTexts.h"
#include "data/dbf/DBF_Table.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/FunctionRegistry.h"
#include "tables/DbfTables.h"

namespace orv::test {
namespace {

using catalogue::GETPRODTEXT_DBF_ZU6;

class ProductTextDbf : public SampleDbfCatalogue {
 protected:
  struct Result {
    std::string text;
    bool singleVision;
    std::string material;
    bool found;
  };
  Result describe(const std::string& code, const char* kind) {
    // The material starts as "keep", so a test can tell a reference that was left alone from one
    // that was set.
    Result r{"", false, "keep", false};
    r.text = GETPRODTEXT_DBF_ZU6("LUM", code, kind, r.singleVision, r.material, r.found);
    return r;
  }
};

TEST_F(ProductTextDbf, LensesAndOptionsByTheirCatalogueDescription) {
  const Result lens = describe("SV15  ", "L");
  EXPECT_TRUE(lens.found);
  EXPECT_EQ(lens.text, "Lumo Single 1.5");
  EXPECT_TRUE(lens.singleVision);
  EXPECT_NE(lens.material, "keep");

  const Result option = describe("AR0001", "O");
  EXPECT_TRUE(option.found);
  EXPECT_EQ(option.text, "Lumo Clear anti-reflective");
  EXPECT_EQ(option.material, "keep");  // only a lens sets the references
  EXPECT_FALSE(option.singleVision);
}

TEST_F(ProductTextDbf, UnknownCodesShowTheCodeAndLeaveTheReferences) {
  for (const char* kind : {"L", "O", "C"}) {
    const Result r = describe("NONE  ", kind);
    EXPECT_FALSE(r.found) << kind;
    // The code comes back as it was given, with its trailing blanks.
    EXPECT_EQ(r.text, "NONE  ") << kind;
    EXPECT_EQ(r.material, "keep") << kind;
  }
}

TEST_F(ProductTextDbf, ColoursWithTintDetailsWhenAsked) {
  // A short gradient description, and one that is long enough already.
  addRow("OPTION", {{"SUPPCODE", "LUM"}, {"OPTCODE", "GR0001"}, {"DESCR", "Gradient"}, {"FILTER", "1"}});
  // OPTCODE ties the colour to its option. GRADIENT comes from the FILTER mark of GR0001, not from
  // the colour row itself.
  addRow("COLOR", {{"SUPPCODE", "LUM"}, {"COLCODE", "GS1"}, {"OPTCODE", "GR0001"}, {"DESCR", "Grey"}});
  addRow("COLOR", {{"SUPPCODE", "LUM"}, {"COLCODE", "GL1"}, {"OPTCODE", "GR0001"}, {"DESCR", "Grey long"}});
  struct Case {
    const char* code;
    bool tintPercent;
    const char* expected;
  };
  // B25 already has its percentage in the description and still gets the absorption appended, so
  // nothing looks for a repeat. The four letters of "Grey" get GRADIENT and the nine characters of
  // "Grey long" do not; the exact limit lies between and is not fixed here.
  const Case cases[] = {
      {"B25", false, "Brown 25 %"},
      {"B25", true, "Brown 25 % 25 %"},
      {"GS1", true, "Grey GRADIENT"},
      {"GS1", false, "Grey"},
      {"GL1", true, "Grey long"},
      {"TI0001", true, "Tint uniform"},  // found only as an option: no absorption
      {"TI0001", false, "Tint uniform"},
  };
  for (const Case& c : cases) {
    setting("PRODUCT", "TINTPERC", c.tintPercent ? "YES" : "NO");
    const Result r = describe(c.code, "C");
    EXPECT_TRUE(r.found) << c.code;
    EXPECT_EQ(r.text, c.expected) << c.code << " " << c.tintPercent;
  }
}

TEST_F(ProductTextDbf, ColourTypeDecorationFollowsTheColoursOption) {
  setting("PRODUCT", "TINTPERC", "YES");
  setting("PRODUCT", "CHECK", "XOK");
  // TI is matched with the start of the option's code and Tint is the word put in front. The last
  // two digits of the option code become the percentage: P15 points to TI0015 and gives "Tint Pink
  // 15 %", N00 points to TI1000 and gets no number.
  setting("COLORTYPE", "ITEM01", "TI;Tint;0");
  addRow("OPTION", {{"SUPPCODE", "LUM"}, {"OPTCODE", "TI0015"}, {"DESCR", "Tint 15"}});
  addRow("COLOR", {{"SUPPCODE", "LUM"}, {"COLCODE", "P15"}, {"OPTCODE", "TI0015"}, {"DESCR", "Pink"}});
  addRow("OPTION", {{"SUPPCODE", "LUM"}, {"OPTCODE", "TI1000"}, {"DESCR", "Tint"}});
  addRow("COLOR", {{"SUPPCODE", "LUM"}, {"COLCODE", "N00"}, {"OPTCODE", "TI1000"}, {"DESCR", "Navy"}});
  EXPECT_EQ(describe("P15", "C").text, "Tint Pink 15 %");
  EXPECT_EQ(describe("B25", "C").text, "Tint Brown 25 % 01 %");
  EXPECT_EQ(describe("N00", "C").text, "Tint Navy ");  // "00" adds the blank only
  EXPECT_EQ(describe("ZZZ", "C").text, "ZZZ ");        // nothing found: still decorated
}

// cut is the alias of the table whose index is emptied, which need not be the table named by kind:
// a colour look-up also reads OPTION.
struct CutLookUp {
  const char* code;
  const char* kind;
  const char* cut;
  bool tintPercent;
};

// GoogleTest finds this by argument-dependent look-up, so it must stay in the namespace of
// CutLookUp. Without it a failing case is printed as raw bytes.
void PrintTo(const CutLookUp& c, std::ostream* os) { *os << c.kind << " " << c.code << " " << c.cut; }

class ProductTextCutShort : public ProductTextDbf, public ::testing::WithParamInterface<CutLookUp> {};

TEST_P(ProductTextCutShort, IsNoUnknownCodeButSaysSo) {
  const CutLookUp& c = GetParam();
  useShippedLanguage("en");
  setting("PRODUCT", "TINTPERC", c.tintPercent ? "YES" : "NO");
  bool singleVision = false, found = false;
  std::string material, error = "stale";
  // The first call runs on whole files. It proves that the code exists, so the later failure can
  // only come from the cut, and that success clears an old error text.
  GETPRODTEXT_DBF_ZU6("LUM", c.code, c.kind, singleVision, material, found, &error);
  ASSERT_TRUE(found);
  EXPECT_EQ(error, "");

  // Only the first index file is emptied; the table's rows stay as they are. at() throws if the
  // table has no index.
  std::filesystem::resize_file(dir_ / "PRODUCT" / tables::dbfTable(c.cut)->aIndName.at(0).cFile, 0);
  // Lives to the end of the test body, so the direct call and the call by name both run under it.
  const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
  EXPECT_EQ(GETPRODTEXT_DBF_ZU6("LUM", c.code, c.kind, singleVision, material, found, &error), c.code);
  EXPECT_FALSE(found);
  // With start position 0, rfind can match only at the very beginning, so this asks whether the
  // message starts with these words.
  EXPECT_EQ(error.rfind("The table ", 0), 0u) << error;
  EXPECT_NE(error.find("could not be read to its end"), std::string::npos) << error;

  // By name the words come back in cError.
  platform::FunctionRegistry r;
  catalogue::registerCatalogueFunctions(r);
  // Starts as true, so the false expected below must have been written by the call.
  platform::Value named(""), byNameFound(true);
  // Single vision and material go in as plain values and their results are dropped; only found and
  // the error text are passed by reference.
  platform::ArgList args;
  args.add(platform::Value("LUM"))
      .add(platform::Value(c.code))
      .add(platform::Value(c.kind))
      .add(platform::Value(false))
      .add(platform::Value(""))
      .ref(byNameFound)
      .ref(named);
  const platform::EvalResult got = r.call("GETPRODTEXT_DBF_ZU6", args);
  ASSERT_TRUE(got.ok()) << got.error;
  EXPECT_FALSE(byNameFound.logical());
  EXPECT_EQ(named.text(), error);
}

// The lens, the option, the colour, a colour known only as an option, and a
// found colour whose own option its index hides.
INSTANTIATE_TEST_SUITE_P(Tables, ProductTextCutShort,
                         ::testing::Values(CutLookUp{"SV15  ", "L", "LENSTYPE", false},
                                           CutLookUp{"AR0001", "O", "OPTION", false},
                                           CutLookUp{"B25", "C", "COLOR", false},
                                           CutLookUp{"TI0001", "C", "OPTION", false},
                                           CutLookUp{"B25", "C", "OPTION", true}));

}  // namespace
}  // namespace orv::test
