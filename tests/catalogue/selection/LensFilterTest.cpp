// The lens-type condition of the DBF lens list: its text per installation
// branch and what it accepts.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "catalogue/selection/DbfLensFilter.h"
#include "catalogue/selection/Order_Info_Side.h"

namespace orv::test {
namespace {

using catalogue::selection::buildLensFilter;
using catalogue::selection::isPlainDecimal;
using catalogue::selection::LensFilterSettings;
using catalogue::selection::Order_Info_Side;
using catalogue::selection::TypeField;

// Takes the place of a table row, so a filter can be tried without any table. A case names the
// fields that matter to it; text() answers the others with an empty view, so a condition on an
// unnamed field meets empty text, not an error.
class FakeType : public catalogue::selection::TypeRecord {
 public:
  FakeType(std::map<TypeField, std::string> f) : fields_(std::move(f)) {}
  // The view points into the string held by fields_, so it must not outlive this object. Below,
  // the object is a temporary that lasts to the end of the accepts() expression.
  std::string_view text(TypeField f) const override {
    auto it = fields_.find(f);
    return it == fields_.end() ? std::string_view() : std::string_view(it->second);
  }

 private:
  std::map<TypeField, std::string> fields_;
};

// Starts from material 2 and group 0 and runs set last, so a case can overwrite these values too.
// The check before the call is needed: set is empty by default, and calling an empty std::function
// throws.
Order_Info_Side side(const std::string& check, const std::function<void(Order_Info_Side&)>& set = {}) {
  Order_Info_Side s;
  s.cProductCheck = check;
  s.cMaterial = "2";
  s.cGroup = "0";
  if (set) set(s);
  return s;
}

// The info type is part of the input because it can change the branch: a JQX side without flags
// yields type3 $ 'NM' for CALC and type3 == 'N' for an empty info type.
struct TextCase {
  const char* why;
  Order_Info_Side side;
  const char* infoType;
  std::string text;
};

// Compares whole strings, so clause order, spacing and parentheses are fixed here; a change that
// keeps the meaning but moves a clause still fails.
TEST(LensFilterTest, TextPerInstallationBranch) {
  // The text that the defaults of side() produce; $ is true when the left text is contained in the
  // right one. Rows whose group clause is changed or moved write their text in full: in the ZEQ
  // rows the photo and index clauses come between material and group.
  const std::string base = "material $ '2' .AND. lgroup $ '0'";
  LensFilterSettings polarTint;
  polarTint.checkTinted = true;
  polarTint.hasPolarized = true;
  // Group lists can be split: WOX with 034 takes 4 out, leaving lgroup $ '03' for the sport
  // lenses, and joins lgroup == '4' with its own type1 rule by .OR. The parentheses around both
  // alternatives keep the material clause binding on each, since .AND. binds tighter than .OR.
  const std::vector<TextCase> cases = {
      {"no code, no flags", side(""), "LENS", base},
      {"KWE individual, refraction steps",
       side("KWE", [](auto& s) { s.cTypeSingle = "I", s.cTypeRefr = "1"; }), "LENS",
       base + " .AND. type4 == 'P' .AND. type5 == '1'"},
      {"XUH near C keeps both alternatives inside", side("XUH", [](auto& s) { s.cTypeNear = "C"; }), "LENS",
       base + " .AND. (type1 == ' ' .OR. pl1 == 'RO7')"},
      {"XUH individual with eighth steps", side("XUH", [](auto& s) { s.cTypeProg = "I", s.l100Dpt = true; }),
       "LENS",
       base + " .AND. type1 == 'I' .AND. type2 == ' ' .AND. individual $ "
              "'QOD#QOS#ZOR#DO5#DU0#ZU1#VU0#RU1#VOD#ZIZ#ZUW' .AND. type5 == '1'"},
      {"UZU sport for the lens page", side("UZU", [](auto& s) { s.cTypeSport = "S"; }), "LENS",
       base + " .AND. type1 == 'I' .AND. type2 == 'S'"},
      {"UZU for the comparison falls to the general rules", side("UZU", [](auto& s) { s.cTypeSport = "S"; }),
       "CALC", base},
      {"WUB otherwise", side("WUB"), "LENS",
       base + " .AND. (type1 == ' ' .OR. (type1 == 'I' .AND. type2 == ' '))"},
      {"WOX sport with group 4 drops the group clause",
       side("WOX", [](auto& s) { s.cTypeSport = "S", s.cGroup = "034"; }), "LENS",
       "material $ '2' .AND. ((lgroup $ '03' .AND. type1 == 'I' .AND. type2 == 'S') .OR. (lgroup == '4' "
       ".AND. "
       "(type1 == ' ' .OR. (type1 == 'I' .AND. type2 == ' ')))) .AND. type $ '102'"},
      {"ZEQ high index against the five-digit form",
       side("ZEQ", [](auto& s) { s.cHiIndex = "T", s.lPhoto = true; }), "LENS",
       "material $ '2' .AND. VAL(photo) > 0 .AND. VAL(lindex) > 15500 .AND. lgroup $ '0' .AND. (type1 == ' ' "
       ".OR. "
       "(type1 == 'I' .AND. type2 == ' ')) .AND. type $ '102'"},
      {"ZEQ standard index, second single vision choice",
       side("ZEQ",
            [](auto& s) { s.cHiIndex = "F", s.cTypeProg = "PA", s.cGroup = "3", s.lSecondType = true; }),
       "LENS",
       "material $ '2' .AND. VAL(photo) == 0 .AND. VAL(lindex) <= 15500 .AND. ((lgroup $ '3' .AND. (type1 == "
       "' ' "
       ".OR. (type1 == 'I' .AND. type2 == ' '))) .OR. (lgroup == '0' .AND. (type1 = ' ' .OR. (type1 = 'I' "
       ".AND. "
       "type2 = ' ')))) .AND. type $ '102'"},
      {"XOK other", side("XOK", [](auto& s) { s.cTypeProg = "O"; }), "LENS",
       base + " .AND. (type1 == ' ' .OR. (type1 == 'I' .AND. individual $ 'ZUW' .AND. pl1 $ '003'))"},
      {"UWA index, design D and progression length",
       side("UWA", [](auto& s) { s.cIndex = "160", s.cTypeProg = "D", s.cProgLen = "4"; }), "LENS",
       base + " .AND. VAL(photo) == 0 .AND. VAL(lindex) == 160 .AND. (type3 == 'D' .OR. type3 == 'M') .AND. "
              "SUBSTR(sort2,1,2) == ' 4'"},
      {"a part of UWA takes its rule",
       side("WA", [](auto& s) { s.cIndex = "160", s.cTypeProg = "D", s.cProgLen = "4"; }), "LENS",
       base + " .AND. VAL(photo) == 0 .AND. VAL(lindex) == 160 .AND. (type3 == 'D' .OR. type3 == 'M') .AND. "
              "SUBSTR(sort2,1,2) == ' 4'"},
      {"QAY group 4 without letter", side("QAY", [](auto& s) { s.cGroup = "34"; }), "LENS",
       "material $ '2' .AND. lgroup $ '34' .AND. type3 $ 'F#I#C#D# '"},
      {"ZOV standard index and single vision", side("ZOV", [](auto& s) { s.cHiIndex = "F", s.cType = "SN"; }),
       "LENS",
       base + " .AND. VAL(photo) == 0 .AND. VAL(lindex) <= 15600 .AND. type3 $ 'S#X# ' .AND. type $ '02'"},
      {"JQX comfort with colours", side("JQX", [](auto& s) { s.cTypeProg = "K", s.cColor = "12"; }), "LENS",
       base + " .AND. type4 == 'K' .AND. tint $ '12'"},
      {"JQX comparison", side("JQX"), "CALC", base + " .AND. type3 $ 'NM'"},
      {"JQX for neither list", side("JQX"), "", base + " .AND. type3 == 'N'"},
      {"ZOV for the comparison keeps its type letters", side("ZOV", [](auto& s) { s.cType = "SN"; }), "CALC",
       base + " .AND. type $ '02'"},
      {"QOD individual", side("QOD", [](auto& s) { s.cTypeProg = "I"; }), "LENS",
       base +
           " .AND. type1 == 'I' .AND. (individual == 'QO2' .OR. individual == 'QO3' .OR. individual == 'QO4' "
           ".OR. individual == 'QO5' .OR. individual == 'QO8')"},
      {"VAR two design letters, product groups",
       side("VAR", [](auto& s) { s.cTypeProg = "CD", s.lPolar = true, s.cProdGroup = "LUM#"; }), "LENS",
       base + " .AND. VAL(photo) == 0 .AND. VAL(polarized) > 0 .AND. VAL(tint) == 0 .AND. (type3 == 'C' .OR. "
              "type3 == 'D') .AND. type $ '102' .AND. TRIM(res4) $ 'LUM#'"},
      {"brand type N elsewhere, blank product group",
       side("XAJ", [](auto& s) { s.cType = "N", s.cProdGroup = " "; }), "LENS",
       base + " .AND. (type == '0' .OR. type == '2') .AND. type3 $ ' '"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.why);
    const auto built = buildLensFilter(c.side, c.infoType, polarTint);
    EXPECT_EQ(built.error, "");
    EXPECT_EQ(built.filter.text(), c.text);
  }
}

// Runs the built condition against field values, which shows how padding, blanks, unnamed fields
// and number limits are evaluated.
TEST(LensFilterTest, AcceptsByTheFieldsNotByTheText) {
  using F = TypeField;
  struct Case {
    const char* why;
    Order_Info_Side side;
    std::map<TypeField, std::string> record;
    bool accepted;
  };
  // The near C rows use type1 I, so the result hangs on pl1, whose padded RO7 has to equal the
  // short code. For ZEQ the limit is 15500: 15000 passes with cHiIndex F, while 15600 fails with F
  // and passes with T. In the last row 2' .OR. '1 is one list value, and 3 is not contained in it.
  const std::vector<Case> cases = {
      // Without the parentheses a RO7 lens of another material would pass.
      {"XUH near C: RO7 of another material",
       side("XUH", [](auto& s) { s.cTypeNear = "C"; }),
       {{F::MATERIAL, "3"}, {F::LGROUP, "0"}, {F::TYPE1, "I"}, {F::PL1, "RO7       "}},
       false},
      {"XUH near C: RO7 of the material",
       side("XUH", [](auto& s) { s.cTypeNear = "C"; }),
       {{F::MATERIAL, "2"}, {F::LGROUP, "0"}, {F::TYPE1, "I"}, {F::PL1, "RO7       "}},
       true},
      {"ZEQ standard index takes 15000",
       side("ZEQ", [](auto& s) { s.cHiIndex = "F"; }),
       {{F::MATERIAL, "2"}, {F::LGROUP, "0"}, {F::LINDEX, "15000"}, {F::TYPE, "1"}},
       true},
      {"ZEQ standard index refuses 15600",
       side("ZEQ", [](auto& s) { s.cHiIndex = "F"; }),
       {{F::MATERIAL, "2"}, {F::LGROUP, "0"}, {F::LINDEX, "15600"}, {F::TYPE, "1"}},
       false},
      {"ZEQ high index takes 15600",
       side("ZEQ", [](auto& s) { s.cHiIndex = "T"; }),
       {{F::MATERIAL, "2"}, {F::LGROUP, "0"}, {F::LINDEX, "15600"}, {F::TYPE, "1"}},
       true},
      {"blank type field is the blank code",
       side("WUB", [](auto& s) { s.cTypeProg = "O"; }),
       {{F::MATERIAL, "2"}, {F::LGROUP, "0"}, {F::TYPE1, " "}},
       true},
      {"empty group list takes nothing",
       side("", [](auto& s) { s.cGroup = ""; }),
       {{F::MATERIAL, "2"}, {F::LGROUP, "0"}},
       false},
      {"a quote in a value is only a character",
       side("", [](auto& s) { s.cMaterial = "2' .OR. '1"; }),
       {{F::MATERIAL, "3"}, {F::LGROUP, "0"}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const auto built = buildLensFilter(c.side, "LENS", {});
    // On a mismatch the filter text is printed, which shows the clause that let the record through
    // or kept it out.
    EXPECT_EQ(built.filter.accepts(FakeType(c.record)), c.accepted) << built.filter.text();
  }
}

// Digits pass with at most one point, which needs digits on both sides; a sign, blank, exponent or
// quote is refused. This matters because the index stands unquoted in the text, as in VAL(lindex)
// == 160, where other characters could become part of the condition.
TEST(LensFilterTest, IndexEntersOnlyAsAPlainDecimal) {
  for (const char* good : {"160", "1.6", "15500"}) EXPECT_TRUE(isPlainDecimal(good)) << good;
  for (const char* bad : {"", "1.", ".5", "1.6.0", "-1", "16 ", "1' .OR. '1", "1e3"})
    EXPECT_FALSE(isPlainDecimal(bad)) << bad;
  // The builder has to report the bad index through error; the test leaves open what the filter
  // then holds.
  const auto built = buildLensFilter(side("UWA", [](auto& s) { s.cIndex = "16' .OR. '1"; }), "LENS", {});
  EXPECT_NE(built.error, "");
}

}  // namespace
}  // namespace orv::test
