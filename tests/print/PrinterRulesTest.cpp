// The printer rule conditions: one table of rule lists against an order side.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/TIniFile.h"
#include "platform/runtime/Value.h"
#include "print/PrinterSelection.h"
#include "print/PrinterSelectionSupport.h"
#include "support/TempDir.h"

namespace orv::print {
namespace {

using platform::Value;
using namespace selection_test;

// Inputs of one call to VQ_checkPrintConditions, with defaults that meet no condition: no error
// numbers, no category, no recalculation. errors and codes stay empty Values unless a case fills
// them, which is how the rows without codes or an error list run.
struct Input {
  std::shared_ptr<Order> order = std::make_shared<Order>();
  std::shared_ptr<ProdSide> prodSide = std::make_shared<ProdSide>();
  std::string category;
  bool recalc = false;
  Value errors;
  Value codes;
  // The right side inside the order, not a copy, so a case that changes it changes what the call
  // sees. It needs oSideR to be set.
  Side& side() { return *order->oSideR; }
};

// One row of the table. An empty setUp leaves the Input at its defaults, and expected is the
// returned entry, with "01" as the answer when no entry holds.
struct RuleCase {
  const char* what;
  std::vector<std::string> rules;
  std::function<void(Input&)> setUp;
  std::string expected;
};

Value list(std::initializer_list<Value> items) { return Value::newArray(items); }

// The table runs in one INI and one working folder, so rows differ only in their rule list and
// Input. The result is the first entry in list order whose pieces, joined by +, are all met.
TEST(PrinterRules, FirstEntryWhoseConditionsAllHoldNamesThePrinter) {
  test::TempDir dir;
  // RULE_16 has both lists, RULE_16E has options only, and RULE_16N ends its list with a
  // semicolon. That trailing semicolon leaves an empty element, which a blank lens code then
  // matches.
  dir.write("PRINTER.INI",
            "[RULE_16]\r\nLENSCODE=A1;B2\r\nOPTIONCODE=X9\r\n"
            "[RULE_16E]\r\nOPTIONCODE=B2\r\n"
            "[RULE_16N]\r\nLENSCODE=A1;\r\n");
  // The INI is opened by its bare name below, so the working folder has to change first.
  test::ScopedCwd cwd(dir.path());
  const config::TIniFile ini("PRINTER.INI");

  const auto stock = [](Input& in) { in.category = "S"; };
  // Meets many conditions at once, so a row that still expects "01" shows that its entries can't
  // be met at all, not that data was lacking.
  const auto everything = [](Input& in) {
    in.order->nErrorNumb = -1;
    in.order->lForm = true;
    in.order->cRemark = "x";
    in.prodSide->cConsumCode = "K";
    in.recalc = true;
    in.category = "S";
  };
  const std::vector<RuleCase> cases = {
      {"empty list", {}, everything, "01"},
      {"no entry holds", {"04", "05"}, {}, "01"},
      {"first that holds wins, not the most specific",
       {"07", "02"},
       [](Input& in) {
         // Both entries hold here: 07 through category S and 02 through the error -3. 07 stands
         // first in the list, so it is returned.
         in.category = "S";
         in.order->nErrorNumb = -3;
       },
       "07"},
      {"02 production side error", {"02"}, [](Input& in) { in.prodSide->nErrorNumb = -1; }, "02"},
      {"02 order error", {"02"}, [](Input& in) { in.order->nErrorNumb = -2; }, "02"},
      {"02 error list",
       {"02"},
       [](Input& in) {
         // The number is the first element of each record. 3.0 is positive and no error, but -7.0
         // in the second record is negative, so the search must go past the first one.
         in.errors = list({list({3.0}), list({-7.0, "bad"})});
       },
       "02"},
      {"02 warnings only",
       {"02"},
       [](Input& in) {
         // 3.0 is only a warning and "x" is not a record at all, so neither counts as an error and
         // the result falls to "01".
         in.errors = list({list({3.0}), Value("x")});
       },
       "01"},
      {"02 recalculation alone", {"02"}, [](Input& in) { in.recalc = true; }, "02"},
      {"03 warning in the list", {"03"}, [](Input& in) { in.errors = list({list({2.0})}); }, "03"},
      {"03 order warning", {"03"}, [](Input& in) { in.order->nErrorNumb = 4; }, "03"},
      {"03 not through recalculation", {"03"}, [](Input& in) { in.recalc = true; }, "01"},
      {"04 consumer code", {"04"}, [](Input& in) { in.prodSide->cConsumCode = "K1"; }, "04"},
      {"04 blank consumer code", {"04"}, [](Input& in) { in.prodSide->cConsumCode = "  "; }, "01"},
      {"05 CTO", {"05"}, [](Input& in) { in.side().lCTO = true; }, "05"},
      {"06 calculation type", {"06"}, [](Input& in) { in.prodSide->cCalcType = "A"; }, "06"},
      {"07 written 7 is normalised", {"7"}, stock, "07"},
      {"07 with a leading blank", {" 07"}, stock, "07"},
      {"07+08 never both", {"07+08"}, stock, "01"},
      {"08 stock with plan", {"08"}, [](Input& in) { in.category = "SP"; }, "08"},
      {"09 order shape", {"09"}, [](Input& in) { in.order->lForm = true; }, "09"},
      {"10 remark", {"10"}, [](Input& in) { in.order->cRemark = " note"; }, "10"},
      {"10 blank remark", {"10"}, [](Input& in) { in.order->cRemark = "   "; }, "01"},
      {"11 record type I", {"11"}, [](Input& in) { in.order->cRecType = "I"; }, "11"},
      {"12 record type R, exact", {"12"}, [](Input& in) { in.order->cRecType = "R "; }, "01"},
      {"14+13 mixed and order category ED",
       {"14+13"},
       [](Input& in) {
         // MP meets 14 and ED meets 13. The answer keeps the pieces in the order they were
         // written, "14+13", and does not sort them.
         in.category = "MP";
         in.order->cOrdCat = "ED";
       },
       "14+13"},
      {"15 record type G", {"15"}, [](Input& in) { in.order->cRecType = "G"; }, "15"},
      {"15 empty record type", {"15"}, {}, "01"},
      {"16 lens code trimmed", {"16"}, [](Input& in) { in.codes = list({codeRecord("WARE", "B2 ")}); }, "16"},
      {"16 lens and option listed count once",
       {"16"},
       [](Input& in) {
         // A1 is found in LENSCODE and X9 in OPTIONCODE. Two hits still give a single "16".
         in.codes = list({codeRecord("WARE", "A1"), codeRecord("COAT", "X9")});
       },
       "16"},
      {"16 lens code not looked up among options",
       {"16"},
       [](Input& in) { in.codes = list({codeRecord("WARE", "X9")}); },
       "01"},
      {"16 without LENSCODE the lens is an option; piece as written",
       {"16E"},
       [](Input& in) { in.codes = list({codeRecord("WARE", "B2")}); },
       "16E"},
      {"16 an empty list element finds an empty code",
       {"16N"},
       [](Input& in) { in.codes = list({codeRecord("WARE", "  ")}); },
       "16N"},
      {"16 short or malformed records",
       {"16"},
       [](Input& in) {
         // Three records that give no usable code: one ends before the fifth element where the
         // code stands, one is plain text, and one has an empty code. B2 is in LENSCODE, so
         // reading it from a wrong place would give "16".
         in.codes = list({list({"WARE", "B2"}), Value("B2"), codeRecord("WARE", "")});
       },
       "01"},
      {"16 no product codes", {"16"}, {}, "01"},
      {"16 missing section", {"16X"}, [](Input& in) { in.codes = list({codeRecord("WARE", "B2")}); }, "01"},
      {"07+16 codes listed nowhere",
       {"07+16"},
       [](Input& in) {
         // Category S meets 07, but Q7 is in neither list of RULE_16. One failed piece drops the
         // whole entry; there is no partial "07".
         in.category = "S";
         in.codes = list({codeRecord("WARE", "Q7")});
       },
       "01"},
      {"17 material M", {"17"}, [](Input& in) { in.prodSide->cMaterial = "MX"; }, "17"},
      {"17 M not first", {"17"}, [](Input& in) { in.prodSide->cMaterial = " M"; }, "01"},
      {"18 stock category, prescription side",
       {"18"},
       [](Input& in) {
         // 18 needs two things together: a category with stock in it and a side that is itself R.
         // The next row keeps a stock category but makes the side S, and 18 fails.
         in.category = "SP";
         in.side().cStock = "R";
       },
       "18"},
      {"18 stock side",
       {"18"},
       [](Input& in) {
         in.category = "S";
         in.side().cStock = "S";
       },
       "01"},
      {"19 order type L", {"19"}, [](Input& in) { in.order->cOrdType = "L"; }, "19"},
      {"P satisfies no category code", {"07", "08", "14", "18"}, [](Input& in) { in.category = "P"; }, "01"},
      {"codes without condition, empty entries, no number",
       {"01", "00", "20", "", "abc", "x+02", "-2"},
       everything,
       "01"},
      {"empty pieces dropped", {"++02+"}, [](Input& in) { in.recalc = true; }, "02"},
      {"AND of normalised codes",
       {"2+3"},
       [](Input& in) {
         // The two error numbers are read separately: -1 on the production side meets 02 and 1 on
         // the order meets 03. The pieces 2 and 3 come back with two digits.
         in.prodSide->nErrorNumb = -1;
         in.order->nErrorNumb = 1;
       },
       "02+03"},
  };
  for (const RuleCase& c : cases) {
    // A new Input for each row keeps the changes of one case out of the next.
    Input in;
    // Calling an empty std::function throws std::bad_function_call, so rows written with {} are
    // skipped here.
    if (c.setUp) c.setUp(in);
    EXPECT_EQ(VQ_checkPrintConditions(&ini, c.rules, Value(in.order), Value(in.order->oSideR),
                                      Value(in.prodSide), in.category, in.recalc, in.errors, in.codes),
              c.expected)
        << c.what;
  }
}

TEST(PrinterRules, MissingObjectsAndIniHoldNothingButTheFlags) {
  // No order, side or production record, no printer INI: only the flag and
  // the category still count.
  const std::vector<std::string> rules = {"16", "04", "10", "07"};
  // 16, 04 and 10 each need something that is absent, so the search passes them and reaches 07,
  // which needs only the category S.
  EXPECT_EQ(VQ_checkPrintConditions(nullptr, rules, Value(), Value(), Value(), "S", false), "07");
  // B2 is passed as a lens code, but without an INI there is no list to find it in. 16 fails and
  // the recalculation flag meets 02.
  EXPECT_EQ(VQ_checkPrintConditions(nullptr, {"16", "02"}, Value(), Value(), Value(), "", true,
                                    Value::newArray({codeRecord("WARE", "B2")})),
            "02");
}

}  // namespace
}  // namespace orv::print
