// The plausibility check's edition decisions, edition by edition: each row
// names the decisions that hold for it, every other must not. Which key a
// decision reads matters as much as its codes, so a code also appears under
// the other key.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <set>
#include <string>

#include "config/Edition.h"
#include "order/check/CheckEditions.h"

namespace orv::order::check {
namespace {

using Decision = bool (*)(const config::Edition&);

// Pairs a decision with its name, so that rows can refer to it in text and a failure can print it.
struct Column {
  const char* name;
  Decision decides;
};

// The names are the link to Row::holds and have to be spelt as they are there. A decision without
// an entry here is not asked for by any row, and a name in holds that has no entry here is never
// looked up.
constexpr Column kColumns[] = {
    {"edgedOrdersNeedNoShape", &edgedOrdersNeedNoShape},
    {"edgingRefusesTavu", &edgingRefusesTavu},
    {"edgingRefusesDravelon", &edgingRefusesDravelon},
    {"edgingRefusesMineralRimless", &edgingRefusesMineralRimless},
    {"edgingRefusesMineral", &edgingRefusesMineral},
    {"glazingRefusesTableauShape", &glazingRefusesTableauShape},
    {"glazingRefusesMineral", &glazingRefusesMineral},
    {"shapedOrdersNeedFrameType", &shapedOrdersNeedFrameType},
    {"sportFramesNeedZor", &sportFramesNeedZor},
    {"warnsAboutRimlessLenses", &warnsAboutRimlessLenses},
    {"glazingWithoutShapeRefused", &glazingWithoutShapeRefused},
    {"skipsRefractionCheck", &skipsRefractionCheck},
    {"productAdditionPasses", &productAdditionPasses},
    {"wu2NeedsCentringData", &wu2NeedsCentringData},
    {"mineralShapesNeedBevel7", &mineralShapesNeedBevel7},
    {"minimumEdgeNeedsCutToOrder", &minimumEdgeNeedsCutToOrder},
    {"baseCurveFromProductList", &baseCurveFromProductList},
    {"checksFrameForPolarAndGroove", &checksFrameForPolarAndGroove},
    {"ovalMinimumDiameter", &ovalMinimumDiameter},
    {"alwaysChecksEllipticDiameters", &alwaysChecksEllipticDiameters},
    {"segmentLensesNeedBevel", &segmentLensesNeedBevel},
    {"specialCoatingNeedsTint", &specialCoatingNeedsTint},
};

// Rows are filled by position, so a new field belongs at the end with a default, as pair has one;
// otherwise the existing rows shift.
struct Row {
  const char* name;
  std::optional<std::string> type;  // MEROVANT TYPE, which the check never reads
  std::string configuration;        // CONFIGURATION TYPE (cProgType)
  std::string check;                // PRODUCT CHECK (cProdCheck)
  // Names of the decisions expected to be true. Leaving a name out is a statement too: that
  // decision has to be false for the row.
  std::set<std::string> holds;
  PairRules pair = PairRules::None;
};

// Rows that give a code under one key alone show which key a decision reads. JQX under both keys
// holds edgingRefusesDravelon, but JQX as product check alone does not, so that decision depends
// on the configuration; shapedOrdersNeedFrameType stays true and follows the product check there.
TEST(CheckEditions, EachEditionByItsKeyAndCodes) {
  using P = PairRules;
  // Named once because it holds in every row but the one with KWE as product check; KWE as
  // configuration alone keeps it.
  const char* additionPasses = "productAdditionPasses";
  // The rows with parts of codes fix the substring match: "V#W" lies inside "ORV#WAQ", and "WA"
  // lies inside both that list and "UWA#QAY", so it holds a decision from each. The empty
  // configuration is expected to match neither list, although an empty text is part of any text.
  for (const Row& r : std::initializer_list<Row>{
           {"no edition", {}, "", "", {additionPasses}},
           {"OXU", {}, "OXU", "", {"edgedOrdersNeedNoShape", additionPasses}},
           {"QOD", {}, "QOD", "QOD", {"edgingRefusesTavu", "ovalMinimumDiameter", additionPasses}},
           {"JQX",
            {},
            "JQX",
            "JQX",
            {"edgingRefusesDravelon", "shapedOrdersNeedFrameType", "sportFramesNeedZor",
             "mineralShapesNeedBevel7", "checksFrameForPolarAndGroove", "segmentLensesNeedBevel",
             additionPasses}},
           {"JQX by check",
            {},
            "",
            "JQX",
            {"shapedOrdersNeedFrameType", "sportFramesNeedZor", additionPasses}},
           {"KWE", {}, "KWE", "KWE", {"edgingRefusesMineralRimless", "wu2NeedsCentringData"}, P::Hundredths},
           {"KWE by configuration",
            {},
            "KWE",
            "",
            {"edgingRefusesMineralRimless", "wu2NeedsCentringData", additionPasses}},
           {"WAQ", {}, "WAQ", "", {"edgingRefusesMineral", "glazingRefusesMineral", additionPasses}},
           {"ORV", {}, "ORV", "", {"edgingRefusesMineral", additionPasses}},
           // The old lists matched any part of them.
           {"part of ORV#WAQ", {}, "V#W", "", {"edgingRefusesMineral", additionPasses}},
           {"UWA", {}, "UWA", "", {"glazingRefusesTableauShape", additionPasses}},
           {"QAY", {}, "QAY", "", {"glazingRefusesTableauShape", additionPasses}},
           {"part of UWA#QAY",
            {},
            "WA",
            "",
            {"glazingRefusesTableauShape", "edgingRefusesMineral", additionPasses}},
           {"JIX",
            {},
            "JIX",
            "",
            {"shapedOrdersNeedFrameType", "glazingWithoutShapeRefused", additionPasses}},
           {"KVB", {}, "KVB", "", {"skipsRefractionCheck", additionPasses}},
           {"KIW",
            {},
            "",
            "KIW",
            {"minimumEdgeNeedsCutToOrder", "baseCurveFromProductList", additionPasses},
            P::SameLensAndOptions},
           {"KIW by configuration", {}, "KIW", "", {additionPasses}},
           {"XUH", {}, "", "XUH", {additionPasses}, P::CutToOrderAndHundredths},
           {"WUB",
            {},
            "WUB",
            "WUB",
            {"alwaysChecksEllipticDiameters", "warnsAboutRimlessLenses", additionPasses},
            P::SameStock},
           {"WUB by configuration", {}, "WUB", "", {"alwaysChecksEllipticDiameters", additionPasses}},
           {"ZEQ", {}, "ZEQ", "", {"alwaysChecksEllipticDiameters", additionPasses}},
           {"XOK", {}, "XOK", "", {"specialCoatingNeedsTint", additionPasses}},
           {"lower case is another code", {}, "jqx", "kwe", {additionPasses}},
           {"MEROVANT TYPE alone", "JQX", "", "", {additionPasses}},
       }) {
    SCOPED_TRACE(r.name);
    // The configuration and the product check are both plain strings, so swapping them would
    // compile and test each code under the wrong key.
    const config::Edition e(r.type, r.configuration, r.check);
    // All columns are asked for each row, which also catches a decision that became true for an
    // edition it was not meant for. A set counts a name 0 or 1 times, so the comparison gives the
    // expected bool.
    for (const Column& c : kColumns) EXPECT_EQ(c.decides(e), r.holds.count(c.name) == 1) << c.name;
    // The pair rules are one value out of several and not a yes or no, so they stand outside the
    // column table. They follow the product check: KIW gives SameLensAndOptions there, but None as
    // configuration.
    EXPECT_EQ(pairRules(e), r.pair);
  }
}

}  // namespace
}  // namespace orv::order::check
