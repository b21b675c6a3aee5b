// The information window's decisions by edition: editions as rows, each
// decision a column, so that a code moved to the wrong key or rule shows.
#include <gtest/gtest.h>

#include "config/Edition.h"
#include "windows/information/InformationEditions.h"

namespace orv::windows::information {
namespace {

// The decisions by CONFIGURATION TYPE; the other keys hold another code.
struct ConfigurationRow {
  const char* code;
  bool collections, noPinBevel, specialShape, tilt, units, lowerCase, firstDelivery, discount;
};

TEST(InformationEditions, DecisionsByConfigurationType) {
  const ConfigurationRow rows[] = {
      {"", false, false, false, false, false, false, false, false},
      {"JQX", true, false, true, false, false, false, true, true},
      {"JQ", false, false, false, false, false, false, false, false},
      {"UWA", false, true, false, false, false, false, false, false},
      {"QAY", false, true, false, false, false, false, false, false},
      {"A#Q", false, true, false, false, false, false, false, false},  // a part of the list counts
      {"KWE", false, false, false, true, false, true, false, false},
      {"WUB", false, false, false, false, true, false, false, false},
  };
  for (const ConfigurationRow& r : rows) {
    const config::Edition e("ZEQ", r.code, "ZEQ");
    EXPECT_EQ(framesListedByCollection(e), r.collections) << r.code;
    EXPECT_EQ(shapePageWithoutPinBevel(e), r.noPinBevel) << r.code;
    EXPECT_EQ(framesWithSpecialShape(e), r.specialShape) << r.code;
    EXPECT_EQ(qe2CaptionsPantoscopicTilt(e), r.tilt) << r.code;
    EXPECT_EQ(qe2CaptionsUnits(e), r.units) << r.code;
    EXPECT_EQ(qe2TextsInLowerCase(e), r.lowerCase) << r.code;
    EXPECT_EQ(remarkNamesFirstDelivery(e), r.firstDelivery) << r.code;
    EXPECT_EQ(remarkCaptionedDiscount(e), r.discount) << r.code;
  }
}

// The decisions by PRODUCT CHECK; the TYPE keys hold another code.
struct CheckRow {
  const char* code;
  bool oval, round, coatingsFirst, profiler;
};

TEST(InformationEditions, DecisionsByProductCheck) {
  const CheckRow rows[] = {
      {"", false, false, false, false},   {"QOD", true, false, false, true},
      {"XUH", true, false, false, false}, {"D X", true, false, false, false},
      {"QO", true, false, false, false},  {"KWE", false, true, false, false},
      {"KIW", false, false, true, false}, {"KIWCH", false, false, false, false},
  };
  for (const CheckRow& r : rows) {
    const config::Edition e("ZEQ", "ZEQ", r.code);
    EXPECT_EQ(showsOvalShape(e), r.oval) << r.code;
    EXPECT_EQ(diameterSaysRound(e), r.round) << r.code;
    EXPECT_EQ(coatingsBeforeTint(e), r.coatingsFirst) << r.code;
    EXPECT_EQ(notesShowProfiler(e), r.profiler) << r.code;
  }
}

// The decisions by MEROVANT TYPE; the other keys hold another code.
struct TypeRow {
  const char* code;
  bool narrowSwitch, columnFromSecond, noHeadings, pdCaption;
};

TEST(InformationEditions, DecisionsByMerovantType) {
  const TypeRow rows[] = {
      {"", false, false, false, false},     {"KIWCH", true, true, true, false},
      {"KIW", true, true, true, false},     {"QOD", false, true, false, false},
      {"H#Q", false, true, false, false},   {"KWE", false, false, false, true},
      {"KWEX", false, false, false, false},
  };
  for (const TypeRow& r : rows) {
    const config::Edition e(r.code, "ZEQ", "ZEQ");
    EXPECT_EQ(narrowPriceSwitch(e), r.narrowSwitch) << r.code;
    EXPECT_EQ(priceColumnFromSecond(e), r.columnFromSecond) << r.code;
    EXPECT_EQ(pricesWithoutHeadings(e), r.noHeadings) << r.code;
    EXPECT_EQ(ownPdCaption(r.code), r.pdCaption) << r.code;
  }
}

// The individual button's caption: PRODUCT CHECK first, then CONFIGURATION TYPE.
TEST(InformationEditions, IndividualButtonCaption) {
  EXPECT_EQ(individualButtonText(config::Edition("", "", "")), 0);
  EXPECT_EQ(individualButtonText(config::Edition("", "WAQ", "KIW")), 10009);
  EXPECT_EQ(individualButtonText(config::Edition("", "WAQ", "")), 21);
  EXPECT_EQ(individualButtonText(config::Edition("WAQ", "", "WAQ")), 0);
  EXPECT_EQ(individualButtonText(config::Edition("KIW", "KIW", "")), 0);
}

}  // namespace
}  // namespace orv::windows::information
