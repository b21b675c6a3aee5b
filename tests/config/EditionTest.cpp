/*
 * Checks how the edition codes are read from the settings and what each decision makes of them.
 * The tests on the EditionTest fixture write INI files into a temporary program folder, hang a
 * TIniFile into the program-wide values and ask edition(), which takes its codes from there. The
 * EditionCodes, EditionRules and EditionWindows tests build an Edition straight from literal
 * codes, in the order MEROVANT TYPE, CONFIGURATION TYPE, PRODUCT CHECK, and need no file. The
 * EditionTable tests take the matching functions by themselves. A failure among the fixture tests
 * alone therefore points to the reading, not to the rules.
 */
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "IniFixture.h"
#include "config/Edition.h"
#include "config/EditionTable.h"
#include "config/ProfileString.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "support/SettingsReads.h"

namespace orv::config {
namespace {

using test::IniFixture;

class EditionTest : public IniFixture {
 protected:
  // Each call puts a new TIniFile into pubValues, so a table-driven test can call it once per row
  // and the next edition() answers for that row's text.
  void open(std::string_view lens) {
    // The bare name works for both steps because SetUp has made PROG the working directory, and
    // prog() writes into that same folder.
    prog("MEROVANT.INI", lens);
    pubValues->oLensIni = std::make_shared<TIniFile>("MEROVANT.INI");
  }
};

TEST_F(EditionTest, ReadsTheThreeKeysApartAndTrimmed) {
  // TYPE stands in two sections with different values, so a mix-up of the sections would show. The
  // blanks sit behind QOD (a space and a tab) and before KIW (a tab), which covers trimming at
  // both ends.
  open("[MEROVANT]\r\nTYPE=QOD \t\r\n[CONFIGURATION]\r\nTYPE=JQX\r\n[PRODUCT]\r\nCHECK=\tKIW\r\n");
  const Edition e = edition();
  EXPECT_EQ(e.type(), "QOD");
  EXPECT_EQ(e.configuration(), "JQX");
  EXPECT_EQ(e.productCheck(), "KIW");
}

// A program of the family installed beside this one answers by its own
// TYPE key, trimmed; the program's own edition keys never stand for it.
TEST_F(EditionTest, TheProgramsBesideItAnswerByTheirOwnTypeKey) {
  // In the third row XUHX begins with XUH and still shares no orders, so the code is compared
  // whole. The last row puts XUH into all three of the program's own keys and expects nothing from
  // any of them.
  struct Case {
    const char* lens;
    const char* kestrolin;
    // Expected answers for sharing with the two neighbours: orders hangs on the KESTROLIN section,
    // customers on PELLUCAST. The first two rows set one section each, so swapped sections would
    // fail both.
    bool orders, customers;
  } cases[] = {
      {"[KESTROLIN]\r\nTYPE= XUH\t\r\n", "XUH", true, false},
      {"[PELLUCAST]\r\nTYPE=XUH \r\n", "", false, true},
      {"[KESTROLIN]\r\nTYPE=XUHX\r\n[PELLUCAST]\r\nTYPE=KWE\r\n", "XUHX", false, false},
      {"[MEROVANT]\r\nTYPE=XUH\r\n[CONFIGURATION]\r\nTYPE=XUH\r\n[PRODUCT]\r\nCHECK=XUH\r\n", "", false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lens);
    open(c.lens);
    const Edition e = edition();
    // The code comes back as it stands in the file, whether or not a rule knows it: XUHX is
    // returned in full although the next check is false for it.
    EXPECT_EQ(e.kestrolin(), c.kestrolin);
    EXPECT_EQ(e.sharesOrdersWithXuhKestrolin(), c.orders);
    EXPECT_EQ(e.sharesCustomersWithXuhPellucast(), c.customers);
  }
}

// Covers two ways the settings can move under a running program: a value written through the same
// TIniFile, and another TIniFile put in its place. edition() is asked anew for each check, since
// only a later call is expected to see the change.
TEST_F(EditionTest, FollowsAChangedAndAReplacedSettingsFile) {
  open("[CONFIGURATION]\r\nTYPE=JQX\r\n");
  EXPECT_TRUE(edition().ordersReplacementLenses());
  // JQX orders replacement lenses and KWE does not, while KWE shows the frame picture, so the pair
  // of checks below proves both that the old code is gone and that the new one has arrived.
  pubValues->oLensIni->SetString("CONFIGURATION", "TYPE", "KWE");
  EXPECT_FALSE(edition().ordersReplacementLenses());
  EXPECT_TRUE(edition().alwaysShowsFramePicture());
  // OTHER.INI has no CONFIGURATION section. An empty configuration() therefore shows that KWE is
  // not carried over from the first file, and the base curve, switched off by CHECK=QOD, shows
  // that the second file is really read.
  prog("OTHER.INI", "[PRODUCT]\r\nCHECK=QOD\r\n");
  pubValues->oLensIni = std::make_shared<TIniFile>("OTHER.INI");
  EXPECT_EQ(edition().configuration(), "");
  EXPECT_FALSE(edition().sheetShowsBaseCurve());
}

// The keys are read once per state of the settings: a call looks at each
// file of the chain once, however many keys the edition has, calls in one
// scope look once in all, and the next call after a change another
// workstation makes, in the file or in its overlay, reads the change.
TEST_F(EditionTest, ACallLooksAtEachFileOnceAndTheNextSeesAChange) {
  // Both files have a MEROVANT TYPE, but only the lower one has a CONFIGURATION TYPE. That lets
  // the test tell a value taken from the overlay (QOD) from one that falls through to the file
  // below (JQX).
  prog("USER.INI", "[MEROVANT]\r\nTYPE=QOD\r\n");
  prog("MEROVANT.INI", "[MEROVANT]\r\nTYPE=YUF\r\n[CONFIGURATION]\r\nTYPE=JQX\r\n");
  // The second argument is the overlay, whose values go before those of the named file.
  pubValues->oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", std::make_shared<TIniFile>("USER.INI"));
  test::SettingsLooks looks;
  // The overlay counts as a file of its own, so one look at the settings means one look at each of
  // the two names, even when the overlay already holds the key asked for.
  const std::map<std::string, int> once = {{"MEROVANT.INI", 1}, {"USER.INI", 1}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(edition().type(), "QOD");
    // take() has to start the count afresh, as the same map is expected after each round; a
    // running total would give 2 on the second call.
    EXPECT_EQ(looks.take(), once) << "call " << i;
  }
  {
    // The scope closes before the looks are taken below. Its three calls add up to one look per
    // file, where the three calls of the loop above needed one each.
    const SettingsReadScope one;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(edition().configuration(), "JQX");
  }
  EXPECT_EQ(looks.take(), once);
  // The write comes from another process so that nothing in this one is told of it. The new value
  // can only be found by looking at the file again, which a result kept without a check would
  // miss.
  test::inOtherProcess(
      [] { return WRITEPRIVATEPROFILESTRINGA("CONFIGURATION", "TYPE", "KWE", ".\\MEROVANT.INI"); });
  EXPECT_EQ(edition().configuration(), "KWE");
  // An empty value in the overlay does not hide the file below: once TYPE in USER.INI is emptied,
  // the answer is YUF from MEROVANT.INI and not an empty code.
  test::inOtherProcess([] { return WRITEPRIVATEPROFILESTRINGA("MEROVANT", "TYPE", "", ".\\USER.INI"); });
  EXPECT_EQ(edition().type(), "YUF");
}

// edition() must cope with a null settings pointer and still return an Edition, one whose codes
// are all empty.
TEST_F(EditionTest, NoSettingsFileIsNoEdition) {
  pubValues->oLensIni.reset();
  const Edition e = edition();
  // The joined text is empty only if each of the three codes is, so one check covers them all.
  EXPECT_EQ(e.type() + e.configuration() + e.productCheck(), "");
  // These two decisions are switched off by a code in PRODUCT CHECK (KIW for the centre, QOD for
  // the base curve). Without settings there is no such code, so they stay on.
  EXPECT_TRUE(e.showsMinimumCentre());
  EXPECT_TRUE(e.sheetShowsBaseCurve());
}

// The combined codes read from the file: a missing key and an empty one
// are told apart, and a user layer's value counts as the key being there.
TEST_F(EditionTest, CombinedCodesTellAMissingKeyFromAnEmptyOne) {
  // The columns differ in what makes the first key give way. In the row "CONFIGURATION empty" the
  // key is there without a value: ifMissing stays with it and yields an empty code, ifEmpty moves
  // on to QOD, and typeFirst never gets that far because MEROVANT TYPE is there.
  struct Case {
    const char* name;
    const char* lens;
    const char* ifMissing;  // configurationOrTypeIfMissing
    const char* ifEmpty;    // configurationOrTypeIfEmpty
    const char* typeFirst;  // typeOrConfigurationIfMissing
  };
  // The last row shows that the combined codes are trimmed but keep their case: jqx between tabs
  // comes back as jqx, not as JQX.
  for (const Case& c : std::initializer_list<Case>{
           {"no keys", "[PRODUCT]\r\nCHECK=KIW\r\n", "", "", ""},
           {"only MEROVANT", "[MEROVANT]\r\nTYPE=QOD\r\n", "QOD", "QOD", "QOD"},
           {"only CONFIGURATION", "[CONFIGURATION]\r\nTYPE=JQX\r\n", "JQX", "JQX", "JQX"},
           {"both", "[MEROVANT]\r\nTYPE=QOD\r\n[CONFIGURATION]\r\nTYPE=JQX\r\n", "JQX", "JQX", "QOD"},
           {"CONFIGURATION empty", "[MEROVANT]\r\nTYPE=QOD\r\n[CONFIGURATION]\r\nTYPE=\r\n", "", "QOD",
            "QOD"},
           {"MEROVANT empty", "[MEROVANT]\r\nTYPE=\r\n[CONFIGURATION]\r\nTYPE=JQX\r\n", "JQX", "JQX", ""},
           {"blanks around", "[MEROVANT]\r\nTYPE= QOD \r\n[CONFIGURATION]\r\nTYPE=\tjqx\t\r\n", "jqx", "jqx",
            "QOD"},
       }) {
    SCOPED_TRACE(c.name);
    open(c.lens);
    const Edition e = edition();
    EXPECT_EQ(e.configurationOrTypeIfMissing(), c.ifMissing);
    EXPECT_EQ(e.configurationOrTypeIfEmpty(), c.ifEmpty);
    EXPECT_EQ(e.typeOrConfigurationIfMissing(), c.typeFirst);
  }
  // Here the main file lacks CONFIGURATION TYPE and only the layer has it. If the test for a
  // missing key asked the main file alone, the first answer would be QOD instead of WUB.
  prog("LAYER.INI", "[CONFIGURATION]\r\nTYPE=WUB\r\n");
  prog("MEROVANT.INI", "[MEROVANT]\r\nTYPE=QOD\r\n");
  pubValues->oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", std::make_shared<TIniFile>("LAYER.INI"));
  EXPECT_EQ(edition().configurationOrTypeIfMissing(), "WUB");
  EXPECT_EQ(edition().typeOrConfigurationIfMissing(), "QOD");
}

// The accessors on codes as given: which key wins, where the other takes
// over, and that either key may name a code.
TEST(EditionCodes, CombinedByWhichKeyWinsAndWhenTheOtherTakesOver) {
  using std::nullopt;
  struct Case {
    const char* name;
    // nullopt stands for a key that is not in the settings, an empty string for a key without a
    // value. The accessors depend on this difference, so it must not be lost on the way into
    // Edition.
    std::optional<std::string> type, configuration;
    const char* ifMissing;  // configurationOrTypeIfMissing
    const char* ifEmpty;    // configurationOrTypeIfEmpty
    const char* typeFirst;  // typeOrConfigurationIfMissing
  };
  // A value of blanks counts as there but empty: with CONFIGURATION as a space and a tab,
  // ifMissing gives an empty code and ifEmpty gives QOD. "MEROVANT empty" is the mirror case,
  // where typeFirst stays with the empty TYPE though JQX is at hand.
  for (const Case& c : std::initializer_list<Case>{
           {"both missing", nullopt, nullopt, "", "", ""},
           {"both empty", "", "", "", "", ""},
           {"only MEROVANT", "QOD", nullopt, "QOD", "QOD", "QOD"},
           {"only CONFIGURATION", nullopt, "JQX", "JQX", "JQX", "JQX"},
           {"both set", "QOD", "JQX", "JQX", "JQX", "QOD"},
           {"CONFIGURATION empty", "QOD", "", "", "QOD", "QOD"},
           {"CONFIGURATION blank", "QOD", " \t", "", "QOD", "QOD"},
           {"MEROVANT empty", "", "JQX", "JQX", "JQX", ""},
           {"blanks and case kept apart", " qod\t", "JQX ", "JQX", "JQX", "qod"},
       }) {
    SCOPED_TRACE(c.name);
    // The product check is left empty because it has no part in the combined codes.
    const Edition e(c.type, c.configuration, "");
    EXPECT_EQ(e.configurationOrTypeIfMissing(), c.ifMissing);
    EXPECT_EQ(e.configurationOrTypeIfEmpty(), c.ifEmpty);
    EXPECT_EQ(e.typeOrConfigurationIfMissing(), c.typeFirst);
  }
  // One row for typeOrConfigurationIs, which is true when at least one of the two keys equals the
  // code.
  struct Either {
    std::optional<std::string> type, configuration;
    const char* code;
    bool expected;
  };
  // Keys are trimmed and then compared whole and by case: "WOQ " matches, while woq, WOQX and XWOQ
  // do not. The check below passes WOQ as product check in each row, so the rows expecting false
  // also show that this third key is not consulted.
  for (const Either& c : std::initializer_list<Either>{
           {"WOQ", nullopt, "WOQ", true},
           {nullopt, "WOQ", "WOQ", true},
           {"QOD", "WOQ ", "WOQ", true},
           {"woq", "XUH", "WOQ", false},
           {"WOQX", "XWOQ", "WOQ", false},
           {nullopt, nullopt, "WOQ", false},
       })
    EXPECT_EQ(Edition(c.type, c.configuration, "WOQ").typeOrConfigurationIs(c.code), c.expected)
        << c.type.value_or("-") << "/" << c.configuration.value_or("-");
}

// Which key each decision looks at matters as much as which codes it names:
// the same code in another key must not switch it.
TEST(EditionRules, EachDecisionByItsKeyAndCodes) {
  using Rule = bool (Edition::*)() const;
  // A row calls one decision through a member pointer, so only const methods that take no argument
  // and return bool fit in here. A new decision needs at least a row for its code in the right key
  // and one for the same code in a key it must ignore.
  struct Case {
    const char* name;
    Rule rule;
    const char* configuration;
    const char* check;
    bool expected;
    // Stands last with a default so that rows can leave it out; only those on the block style and
    // the brand presets give one.
    const char* type = "";
  };
  // Some decisions listen to either key, such as lensPageFollowsFrame, which is true for JQX in
  // configuration or check. Others are on until a code switches them off: explainsThinEdge is
  // false for ZEQ in the configuration but true for ZEQ in the check. Rows with two codes set a
  // trap: "first level WUB" carries UWA in the check, where it must not count.
  for (const Case& c : std::initializer_list<Case>{
           {"collection JQX", &Edition::framesByCollection, "JQX", "", true},
           {"collection WAQ", &Edition::framesByCollection, "WAQ", "", true},
           {"collection KWE", &Edition::framesByCollection, "KWE", "", false},
           {"collection by check", &Edition::framesByCollection, "", "JQX", false},
           {"panel WUB", &Edition::hasFrameChoicePanel, "WUB", "", true},
           {"panel KWE", &Edition::hasFrameChoicePanel, "KWE", "", true},
           {"panel WAQ", &Edition::hasFrameChoicePanel, "WAQ", "", false},
           {"picture KWE", &Edition::alwaysShowsFramePicture, "KWE", "", true},
           {"picture WUB", &Edition::alwaysShowsFramePicture, "WUB", "", false},
           {"replacement JQX", &Edition::ordersReplacementLenses, "JQX", "", true},
           {"replacement by check", &Edition::ordersReplacementLenses, "", "JQX", false},
           {"lens price by configuration", &Edition::lensPageFollowsFrame, "JQX", "", true},
           {"lens price by check", &Edition::lensPageFollowsFrame, "", "JQX", true},
           {"lens price WUB", &Edition::lensPageFollowsFrame, "WUB", "WUB", false},
           {"complete lock WUB", &Edition::frameLocksCompleteChoice, "", "WUB", true},
           {"complete lock by configuration", &Edition::frameLocksCompleteChoice, "KWE", "", false},
           {"simple XUH", &Edition::simplePrices, "XUH", "", true},
           {"simple by check", &Edition::simplePrices, "", "XUH", false},
           {"cost and retail WAQ", &Edition::costAndRetailPrices, "WAQ", "", true},
           {"cost and retail XUH", &Edition::costAndRetailPrices, "XUH", "", false},
           {"tints by configuration", &Edition::tintsByColourType, "XOK", "", true},
           {"tints by check", &Edition::tintsByColourType, "", "XOK", true},
           {"tints XAJ", &Edition::tintsByColourType, "XAJ", "XAJ", false},
           {"elliptic suffix", &Edition::marksEllipticDiameters, "", "XUH", true},
           {"no elliptic suffix KWE", &Edition::marksEllipticDiameters, "", "KWE", false},
           {"elliptic suffix by configuration", &Edition::marksEllipticDiameters, "KWE", "", true},
           {"consumer flags XUH", &Edition::consumerFlagsInOrder, "XUH", "", true},
           {"consumer flags by check", &Edition::consumerFlagsInOrder, "", "XUH", false},
           {"first order UWA", &Edition::secondPairRefersToFirstOrder, "UWA", "", true},
           {"first order QAY", &Edition::secondPairRefersToFirstOrder, "QAY", "", false},
           {"side numbers KWE", &Edition::sideNumbersFromHostNumber, "KWE", "", true},
           {"side numbers WEQ", &Edition::sideNumbersFromHostNumber, "WEQ", "", false},
           {"status by outside number WUB", &Edition::statusByOutsideNumber, "WUB", "", true},
           {"status by host number QOD", &Edition::statusByOutsideNumber, "QOD", "", false},
           {"tilt caption KWE", &Edition::captionsPantoscopicTilt, "", "KWE", true},
           {"tilt caption by configuration", &Edition::captionsPantoscopicTilt, "KWE", "", false},
           {"seven digits KIW", &Edition::sevenDigitCustomerNumbers, "", "KIW", true},
           {"seven digits by configuration", &Edition::sevenDigitCustomerNumbers, "KIW", "", false},
           {"centre column KIW", &Edition::showsMinimumCentre, "", "KIW", false},
           {"centre column QOD", &Edition::showsMinimumCentre, "", "QOD", true},
           {"base curve QOD", &Edition::sheetShowsBaseCurve, "", "QOD", false},
           {"base curve by configuration", &Edition::sheetShowsBaseCurve, "QOD", "", true},
           {"block style YUF", &Edition::drawsBlockStyle, "", "", true, "YUF"},
           {"block style by configuration", &Edition::drawsBlockStyle, "YUF", "YUF", false},
           {"shape choice JQX", &Edition::offersShapeChoice, "JQX", "", true},
           {"shape choice by check", &Edition::offersShapeChoice, "", "JQX", false},
           {"frame choice open XUH", &Edition::keepsFrameChoiceOpen, "XUH", "", true},
           {"frame choice locked KWE", &Edition::keepsFrameChoiceOpen, "KWE", "XUH", false},
           {"frames by item OXU", &Edition::framesByItem, "OXU", "", true},
           {"frames by item by check", &Edition::framesByItem, "", "OXU", false},
           {"tray code KVB", &Edition::findsOrdersByTrayCode, "KVB", "", true},
           {"tray code by check", &Edition::findsOrdersByTrayCode, "", "KVB", false},
           {"ftp folder KIW", &Edition::updatesFromFtpFolder, "", "KIW", true},
           {"ftp folder QOD", &Edition::updatesFromFtpFolder, "", "QOD", false},
           {"ftp folder by configuration", &Edition::updatesFromFtpFolder, "KIW", "", false},
           {"special list QOD", &Edition::hasSpecialPriceList, "QOD", "", true},
           {"special list by check", &Edition::hasSpecialPriceList, "", "QOD", false},
           {"price codes QOD", &Edition::changesPriceCodesOnImport, "QOD", "", true},
           {"price codes without edition", &Edition::changesPriceCodesOnImport, "", "", true},
           {"price codes XUH", &Edition::changesPriceCodesOnImport, "XUH", "QOD", false},
           {"thin edge explained XUH", &Edition::explainsThinEdge, "XUH", "", true},
           {"thin edge not explained ZEQ", &Edition::explainsThinEdge, "ZEQ", "", false},
           {"thin edge by check", &Edition::explainsThinEdge, "", "ZEQ", true},
           {"KWV page KWE", &Edition::individualTypesOnKwvPage, "KWE", "", true},
           {"KWV page by check", &Edition::individualTypesOnKwvPage, "", "KWE", false},
           {"first level UWA", &Edition::pricesAtFirstLevel, "UWA", "", true},
           {"first level QAY", &Edition::pricesAtFirstLevel, "QAY", "", true},
           {"first level WUB", &Edition::pricesAtFirstLevel, "WUB", "UWA", false},
           {"retail per supplier QOD", &Edition::retailParametersPerSupplier, "QOD", "", true},
           {"retail per supplier XUH", &Edition::retailParametersPerSupplier, "XUH", "QOD", false},
           {"option index QOD", &Edition::retailOptionIndex, "QOD", "", true},
           {"option index by check", &Edition::retailOptionIndex, "", "QOD", false},
           {"tint percent by configuration", &Edition::groupsTintsByPercent, "XAJ", "", true},
           {"tint percent by check", &Edition::groupsTintsByPercent, "", "XOK", true},
           {"tint percent JQX", &Edition::groupsTintsByPercent, "JQX", "JQX", false},
           {"refraction steps KWE", &Edition::refractionStepsFromCatalogue, "", "KWE", true},
           {"refraction steps XUH", &Edition::refractionStepsFromCatalogue, "", "XUH", true},
           {"refraction steps by configuration", &Edition::refractionStepsFromCatalogue, "KWE", "", false},
           {"mounting XUH", &Edition::offersMounting, "", "XUH", true},
           {"mounting by configuration", &Edition::offersMounting, "XUH", "", false},
           {"vertex distance QOD", &Edition::showsVertexDistanceAsBaseCurve, "", "QOD", true},
           {"vertex distance by configuration", &Edition::showsVertexDistanceAsBaseCurve, "QOD", "", false},
           // The lens page's; its brand presets go by MEROVANT TYPE alone.
           {"component prices JQX", &Edition::showsComponentPrices, "JQX", "", true},
           {"component prices by check", &Edition::showsComponentPrices, "", "JQX", false},
           {"component prices WAQ", &Edition::showsComponentPrices, "WAQ", "", false},
           {"round box KWE", &Edition::ellipticBoxMeansRound, "", "KWE", true},
           {"round box by configuration", &Edition::ellipticBoxMeansRound, "KWE", "", false},
           {"second pair UWA", &Edition::addOn1GivesWayToSecondPair, "UWA", "", true},
           {"second pair JIX", &Edition::addOn1GivesWayToSecondPair, "JIX", "", true},
           {"second pair ZEQ", &Edition::addOn1GivesWayToSecondPair, "ZEQ", "", false},
           {"second pair by check", &Edition::addOn1GivesWayToSecondPair, "", "UWA", false},
           {"other eye KIW", &Edition::rechecksOtherEyeOnLensChoice, "", "KIW", true},
           {"other eye by configuration", &Edition::rechecksOtherEyeOnLensChoice, "KIW", "", false},
           {"knife edge KIW", &Edition::alwaysOffersKnifeEdge, "", "KIW", true},
           {"knife edge by configuration", &Edition::alwaysOffersKnifeEdge, "KIW", "", false},
           {"fictive KIW", &Edition::addOn2OrdersFictiveLens, "", "KIW", true},
           {"fictive QOD", &Edition::addOn2OrdersFictiveLens, "", "QOD", false},
           {"Ocumark KIW", &Edition::addOn1IsOcumark, "", "KIW", true},
           {"Ocumark YAX", &Edition::addOn1IsOcumark, "YAX", "", true},
           {"Ocumark ZOV", &Edition::addOn1IsOcumark, "ZOV", "", true},
           {"Ocumark ZOV by check", &Edition::addOn1IsOcumark, "", "ZOV", false},
           {"Ocumark ZEQ", &Edition::addOn1IsOcumark, "ZEQ", "", false},
           {"brand presets KWE", &Edition::presetsBrandBoxes, "", "", true, "KWE"},
           {"brand presets JQX", &Edition::presetsBrandBoxes, "", "", true, "JQX"},
           {"brand presets XOK", &Edition::presetsBrandBoxes, "", "", false, "XOK"},
           {"brand presets by configuration", &Edition::presetsBrandBoxes, "KWE", "", false},
       }) {
    // The codes are plain texts here, so a key left empty is passed as there without a value, not
    // as missing. What a missing key does is checked through the combined codes above.
    const Edition e(c.type, c.configuration, c.check);
    // The brackets around e.*c.rule are needed because a call binds tighter than the member
    // pointer operator. All rows share this one check, so the name is what identifies a failing
    // row.
    EXPECT_EQ((e.*c.rule)(), c.expected) << c.name;
  }
}

// Presence alone decides: std::string() is a key without a value and counts, nullopt does not. A
// code in MEROVANT TYPE makes no difference.
TEST(EditionWindows, TellsWhetherTheConfigurationTypeIsInTheFile) {
  EXPECT_FALSE(Edition("KWE", std::nullopt, "").hasConfigurationType());
  EXPECT_TRUE(Edition("KWE", std::string(), "").hasConfigurationType());
  EXPECT_TRUE(Edition(std::nullopt, std::string(" XAF "), "").hasConfigurationType());
}

TEST(EditionWindows, PricesFromTheSecondColumnByAPartOfTheList) {
  // A code counts when it is found anywhere in the list's text. "H K" runs from the end of XUH
  // across the blank into KWE and is taken, while XUHA is longer than anything that matches. The
  // empty code, which a plain search would find in any text, must be refused.
  for (const auto& [type, expected] :
       {std::pair{"XUH", true}, {"KWE", true}, {"H K", true}, {"", false}, {"XUHA", false}, {"QOD", false}})
    EXPECT_EQ(Edition(type, "", "").pricesFromSecondColumn(), expected) << type;
  // Only MEROVANT TYPE is asked: XUH in both of the other keys changes nothing.
  EXPECT_FALSE(Edition("", "XUH", "XUH").pricesFromSecondColumn());
}

TEST(EditionRules, CatalogueDecisionsByProductCheck) {
  // Unlike the list above, this rule wants the whole code, so VA does not pass for VAR. The second
  // row has VAR in the configuration, where it must not count.
  for (const auto& [check, configuration, expected] :
       {std::tuple{"VAR", "", true}, std::tuple{"", "VAR", false}, std::tuple{"VA", "", false},
        std::tuple{"", "", false}}) {
    const Edition e(std::nullopt, std::string(configuration), check);
    EXPECT_EQ(e.productGroupsInRes4(), expected) << "check '" << check << "', type '" << configuration << "'";
  }
}

// How the areas' tables take a code: the empty code and a part of a code
// are where the rules differ.
TEST(EditionTable, EachMatchTakesTheCodesItsRuleSays) {
  struct Case {
    // The direction of the search changes with the match. Within looks for the edition's code
    // inside the row's text, so JEV is found in JEV_DE#JEV_KR. Begins and Holds look for the row's
    // text inside the edition's code: WUBX begins with WUB, and KIWCH holds KIW, but KI does not.
    EditionMatch how;
    std::string_view rowCodes, code;
    bool expected;
  };
  // Naming Case in the first row is enough to fix the element type for the rest. The empty code
  // under Within needs its own row because a bare substring search would accept it.
  for (const Case& c : {
           Case{EditionMatch::Is, "KWE", "KWE", true},
           {EditionMatch::Is, "KWE", "KW", false},
           {EditionMatch::Is, "KWE", "", false},
           {EditionMatch::Within, "JEV_DE#JEV_KR", "JEV", true},
           {EditionMatch::Within, "JEV_DE#JEV_KR", "JEV_KR", true},
           {EditionMatch::Within, "JEV_DE#JEV_KR", "", false},
           {EditionMatch::Within, "UWA#QAY", "WOX", false},
           {EditionMatch::Begins, "WUB", "WUBX", true},
           {EditionMatch::Begins, "WUB", "XWUB", false},
           {EditionMatch::Holds, "KIW", "KIWCH", true},
           {EditionMatch::Holds, "KIW", "KI", false},
       })
    EXPECT_EQ(editionMatches(c.how, c.rowCodes, c.code), c.expected) << c.rowCodes << " / '" << c.code << "'";

  // A plain list of codes is matched whole, so neither WA nor the empty code finds WAQ.
  constexpr std::string_view kTable[] = {"JQX", "WAQ"};
  EXPECT_TRUE(editionIn(kTable, "WAQ"));
  EXPECT_FALSE(editionIn(kTable, "WA"));
  EXPECT_FALSE(editionIn(kTable, ""));
  EXPECT_TRUE(Edition("WAQ", "", "").typeOrConfigurationIn(kTable));
  EXPECT_TRUE(Edition("", "JQX", "").typeOrConfigurationIn(kTable));
  // JQX is in the table, but here it stands in the product check, which typeOrConfigurationIn
  // leaves aside.
  EXPECT_FALSE(Edition("", "", "JQX").typeOrConfigurationIn(kTable));

  // The first rule that takes the code decides, in the table's order.
  constexpr NumberedEditionRule kRules[] = {
      {1, EditionMatch::Within, "QOD#WUB"}, {2, EditionMatch::Is, "WUB"}, {3, EditionMatch::Holds, "KIW"}};
  // WUB fits rule 1, being within QOD#WUB, and also rule 2, which names it exactly; the earlier
  // one wins, so reordering the table changes results. KIWCH passes the first two and lands on 3.
  // The empty code fits none and gets the fallback 9.
  EXPECT_EQ(firstEditionRule(kRules, "WUB", 9), 1);
  EXPECT_EQ(firstEditionRule(kRules, "KIWCH", 9), 3);
  EXPECT_EQ(firstEditionRule(kRules, "", 9), 9);

  struct Row {
    std::string_view edition;
    int value;
  };
  constexpr Row kRows[] = {{"KVB", 1}, {"OXU", 2}};
  // A fatal check, because the next line reads through the pointer and must not be reached when it
  // is null.
  ASSERT_NE(editionRow<Row>(kRows, "OXU"), nullptr);
  EXPECT_EQ(editionRow<Row>(kRows, "OXU")->value, 2);
  // A code without a row gives a null pointer, and OX is no match for OXU; callers have to test
  // the result before using it.
  EXPECT_EQ(editionRow<Row>(kRows, "OX"), nullptr);
}

}  // namespace
}  // namespace orv::config
