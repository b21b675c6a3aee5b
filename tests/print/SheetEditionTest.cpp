// What the order sheets print by the edition: every decision for a row of
// editions, so that a code in the wrong key, a part taken for the whole or
// a lost negation shows.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/Edition.h"
#include "print/SheetEdition.h"

namespace orv::print::sheet {
namespace {

using std::nullopt;

// Pairs a decision function with the name used for it in the expectations. The names in kPlain,
// added and removed are compared with it as text, so they must be spelt alike.
struct Decision {
  const char* name;
  std::function<bool(const config::Edition&)> holds;
};

// The table is built on the first call and shared afterwards. A decision that takes more than the
// edition needs a lambda to fix the rest, as frameOnCalculation does with "C".
const std::vector<Decision>& decisions() {
  static const std::vector<Decision> all = {
      {"local", printsLocalSheet},
      {"centring", marksCentring},
      {"atelier", listsAtelier},
      {"frameOnCalculation", [](const config::Edition& e) { return printsFrameTable(e, "C"); }},
      {"drills", calculationPrintsDrillHoles},
      {"thickness", calculationPrintsThickness},
      {"largeShapes", drawsLargeShapes},
      {"lowLogo", lowersLogoForDeskUsers},
      {"consumer", headerShowsConsumer},
      {"quillan", printsForQuillan},
      {"pdHeight", printsPdHeightTable},
      {"optDiameter", optionalDiameterForCto},
      {"noBaseCurve", hidesBaseCurveCaption},
      {"edgingHeading", edgingHeadsMaterialAndPolishOnly},
      {"referenceLines", drawsReferenceLines},
      {"customer", looksUpCustomer},
      {"raised", raisesShapeTable},
      {"footerAndLogo", printsFooterAndLogo},
      {"footerProgram", footerNamesProgram},
      {"printJob", namesUnnumberedJobPrintJob},
      {"logoUpLeft", movesLogoUpLeft},
      {"barcode", alwaysPrintsBarcode},
      {"balance", noticesBalanceLenses},
      {"error", printsOrderError},
      {"bevel", edgingShowsBevel},
      {"smallQe2", smallQe2Table},
      {"closer", individualTableCloser},
      {"remark", captionsRemark},
  };
  return all;
}

// What holds without any edition.
const std::set<std::string> kPlain = {"frameOnCalculation", "drills",        "thickness",
                                      "footerAndLogo",      "footerProgram", "bevel"};

// Each row checks the whole list of decisions, so a code that switches on something unlisted fails
// too. Rows come in pairs to separate the keys: "KWE" as configuration counts for centring when
// the type is absent, but not when the type is "OTHER". Others tell whole codes from parts:
// "XKWEX" still marks centring, yet leaves largeShapes off and the drill holes on.
TEST(SheetEdition, EachDecisionByItsKeyAndCodes) {
  struct Case {
    const char* name;
    // An absent key and an empty one are different inputs: nullopt lets the configuration stand in
    // for the type in decisions such as centring, while the row with an empty configuration sets
    // the type itself.
    std::optional<std::string> type, configuration;
    const char* check;
    // Only deviations are listed. For "YAX", raised turns true and footerAndLogo false, while the
    // other plain decisions stay true and the rest false.
    std::set<std::string> added, removed;  // against what holds without an edition
  };
  // clang-format off
  const Case cases[] = {
      {"none", nullopt, nullopt, "", {}, {}},
      {"KWE", nullopt, "KWE", "",
       {"centring", "atelier", "largeShapes"}, {"frameOnCalculation", "drills", "thickness"}},
      {"KWE, CONFIGURATION empty", "KWE", "", "",
       {"centring", "atelier", "largeShapes"}, {"frameOnCalculation", "drills", "thickness"}},
      {"a code holding KWE", "XKWEX", nullopt, "", {"centring", "atelier"}, {}},
      {"KWE under another MEROVANT TYPE", "OTHER", "KWE", "", {}, {}},
      {"WYK as MEROVANT TYPE", "WYK", "OTHER", "", {"lowLogo", "consumer"}, {}},
      {"WYK", nullopt, "WYK", "", {"lowLogo", "consumer", "customer", "balance", "error"}, {}},
      {"WYK as CONFIGURATION TYPE", "OTHER", "WYK", "", {"customer", "balance", "error"}, {}},
      {"KIWCH", nullopt, "KIWCH", "", {"error"}, {}},
      {"a part of the error list", nullopt, "CH", "", {"error"}, {}},
      {"QEM", "QEM", nullopt, "", {"quillan"}, {}},
      {"QUZ", "QUZ", "QUZ", "", {"pdHeight"}, {}},
      {"QUZ as CONFIGURATION TYPE", "VQR", "QUZ", "", {}, {}},
      {"JQX", "JQX", "JQX", "", {"optDiameter", "noBaseCurve", "edgingHeading"}, {"bevel"}},
      {"JQX as MEROVANT TYPE", "JQX", "OTHER", "", {"optDiameter", "noBaseCurve", "edgingHeading"}, {}},
      {"XAJ", "XAJ", nullopt, "", {"referenceLines"}, {}},
      {"YEC", nullopt, "YEC", "", {"local"}, {}},
      {"YEC as MEROVANT TYPE", "YEC", nullopt, "", {}, {}},
      {"YAX", "OTHER", "YAX", "", {"raised"}, {"footerAndLogo"}},
      {"JEV", "OTHER", "JEV", "", {"printJob"}, {"footerProgram"}},
      {"JEV_DE is not JEV", nullopt, "JEV_DE", "", {}, {}},
      {"JIX", "OTHER", "JIX", "", {"logoUpLeft", "barcode"}, {}},
      {"WUB", nullopt, "WUB", "", {"smallQe2"}, {}},
      {"QOD as PRODUCT CHECK", "OTHER", "OTHER", "QOD", {"closer"}, {}},
      {"KIW as PRODUCT CHECK", "OTHER", "OTHER", "KIW", {"remark"}, {}},
      {"PRODUCT CHECK codes as TYPE", "KIW", "QOD", "", {}, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The arguments go by position: MEROVANT TYPE, CONFIGURATION TYPE, PRODUCT CHECK. Swapping the
    // first two would still compile.
    const config::Edition e(c.type, c.configuration, c.check);
    for (const Decision& d : decisions()) {
      const bool plain = kPlain.count(d.name) != 0;
      // A plain decision is expected unless removed, any other only if added. For "JQX" in both
      // keys, bevel is plain but removed, so false; with "JQX" as type alone it is not removed, so
      // true.
      const bool expected = (plain && !c.removed.count(d.name)) || c.added.count(d.name);
      EXPECT_EQ(d.holds(e), expected) << d.name;
    }
  }
  // There only the order sheet keeps its frame table.
  const config::Edition kwe(nullopt, "KWE", "");
  // The list above asks about the frame table only for "C", so the other sheet kinds are checked
  // here.
  EXPECT_TRUE(printsFrameTable(kwe, "O"));
  EXPECT_FALSE(printsFrameTable(kwe, "C"));
  EXPECT_FALSE(printsFrameTable(kwe, ""));
}

// The barcode's member and the frame line, by CONFIGURATION TYPE only.
TEST(SheetEdition, BarcodeMemberAndFrameTextByConfigurationType) {
  // The same code is tried in either key to show that the type has no say: "QUZ" as configuration
  // selects cEntryFile, as type it leaves cOrdNumbH. An absent configuration does not fall back to
  // the type either, as the row with "JQX" as type shows. "JIXX" keeps the default, so a code must
  // match whole.
  struct Case {
    std::optional<std::string> type, configuration;
    const char* member;
    FrameText frame;
  };
  // clang-format off
  const Case cases[] = {
      {nullopt, nullopt, "cOrdNumbH", FrameText::ByMaker},
      {nullopt, "JIX", "cOrdNumb", FrameText::ByMaker},
      {"OTHER", "QUZ", "cEntryFile", FrameText::ByMaker},
      {"QUZ", "OTHER", "cOrdNumbH", FrameText::ByMaker},
      {nullopt, "VUD", "cOrdNumbH", FrameText::ByModelAndReference},
      {nullopt, "JQX", "cOrdNumbH", FrameText::FromCatalogue},
      {"JQX", nullopt, "cOrdNumbH", FrameText::ByMaker},
      {nullopt, "JIXX", "cOrdNumbH", FrameText::ByMaker},
  };
  // clang-format on
  for (const Case& c : cases) {
    const config::Edition e(c.type, c.configuration, "");
    // An absent key is traced as "-", which keeps it apart from an empty one.
    SCOPED_TRACE(c.type.value_or("-") + "/" + c.configuration.value_or("-"));
    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(barcodeMember(e), c.member);
    EXPECT_EQ(frameText(e), c.frame);
  }
}

}  // namespace
}  // namespace orv::print::sheet
