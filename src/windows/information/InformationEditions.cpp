/*
 * Answers the information window's questions about an edition by looking up one of its codes in a
 * constant table. A rule hands the configuration, the product check or the type to editionIn for a
 * list of codes, to editionWithin for a string whose parts count, or to editionRow for a row that
 * carries a value. The rules share no changing state and do not call each other, so they can be
 * asked in any order.
 */
#include "windows/information/InformationEditions.h"

#include "config/EditionTable.h"

namespace orv::windows::information {

namespace {

constexpr std::string_view kFramesByCollection[] = {"JQX"};
// One string and not a list: a type of "KIW" counts as well as "KIWCH", since both are parts of
// it.
constexpr std::string_view kNarrowPriceSwitch = "KIWCH";
// The # keeps a code from matching across two neighbours: "AQA" is no part of this string.
constexpr std::string_view kShapePageWithoutPinBevel = "UWA#QAY";
constexpr std::string_view kFramesWithSpecialShape[] = {"JQX"};
constexpr std::string_view kOvalShape = "QOD XUH";
constexpr std::string_view kQe2PantoscopicTilt[] = {"KWE"};
constexpr std::string_view kQe2Units[] = {"WUB"};
constexpr std::string_view kQe2LowerCase[] = {"KWE"};
// KWE is held against the product check here, against the configuration in the QE2 tilt and
// lower-case tables, and against the passed type in kOwnPdCaption.
constexpr std::string_view kDiameterSaysRound[] = {"KWE"};
constexpr std::string_view kCoatingsBeforeTint[] = {"KIW"};
constexpr std::string_view kRemarkNamesFirstDelivery[] = {"JQX"};
constexpr std::string_view kRemarkCaptionedDiscount[] = {"JQX"};
constexpr std::string_view kNotesShowProfiler[] = {"QOD"};
constexpr std::string_view kOwnPdCaption[] = {"KWE"};
constexpr std::string_view kPriceColumnFromSecond = "KIWCH#QOD";
constexpr std::string_view kPricesWithoutHeadings = "KIWCH";

// The individual button's caption: by PRODUCT CHECK first, then by
// CONFIGURATION TYPE.
struct ButtonText {
  std::string_view edition;
  int text;
};
constexpr ButtonText kButtonByCheck[] = {{"KIW", 10009}};
constexpr ButtonText kButtonByConfiguration[] = {{"WAQ", 21}};

}  // namespace

bool framesListedByCollection(const config::Edition& edition) {
  return config::editionIn(kFramesByCollection, edition.configuration());
}

// With product check KIW and configuration WAQ the first table decides and the result is 10009,
// not 21; swapping the two lookups would change that.
int individualButtonText(const config::Edition& edition) {
  if (const ButtonText* row = config::editionRow<ButtonText>(kButtonByCheck, edition.productCheck()))
    return row->text;
  if (const ButtonText* row = config::editionRow<ButtonText>(kButtonByConfiguration, edition.configuration()))
    return row->text;
  return 0;
}

bool narrowPriceSwitch(const config::Edition& edition) {
  return config::editionWithin(kNarrowPriceSwitch, edition.type());
}

bool shapePageWithoutPinBevel(const config::Edition& edition) {
  return config::editionWithin(kShapePageWithoutPinBevel, edition.configuration());
}

bool framesWithSpecialShape(const config::Edition& edition) {
  return config::editionIn(kFramesWithSpecialShape, edition.configuration());
}

bool showsOvalShape(const config::Edition& edition) {
  return config::editionWithin(kOvalShape, edition.productCheck());
}

bool qe2CaptionsPantoscopicTilt(const config::Edition& edition) {
  return config::editionIn(kQe2PantoscopicTilt, edition.configuration());
}

bool qe2CaptionsUnits(const config::Edition& edition) {
  return config::editionIn(kQe2Units, edition.configuration());
}

bool qe2TextsInLowerCase(const config::Edition& edition) {
  return config::editionIn(kQe2LowerCase, edition.configuration());
}

bool diameterSaysRound(const config::Edition& edition) {
  return config::editionIn(kDiameterSaysRound, edition.productCheck());
}

bool coatingsBeforeTint(const config::Edition& edition) {
  return config::editionIn(kCoatingsBeforeTint, edition.productCheck());
}

bool remarkNamesFirstDelivery(const config::Edition& edition) {
  return config::editionIn(kRemarkNamesFirstDelivery, edition.configuration());
}

bool remarkCaptionedDiscount(const config::Edition& edition) {
  return config::editionIn(kRemarkCaptionedDiscount, edition.configuration());
}

bool notesShowProfiler(const config::Edition& edition) {
  return config::editionIn(kNotesShowProfiler, edition.productCheck());
}

bool ownPdCaption(std::string_view type) { return config::editionIn(kOwnPdCaption, type); }

bool priceColumnFromSecond(const config::Edition& edition) {
  return config::editionWithin(kPriceColumnFromSecond, edition.type());
}

// A part of this string is also a part of kPriceColumnFromSecond, so an edition without headings
// also has its price column start at the second. A code added here alone would break that pairing.
bool pricesWithoutHeadings(const config::Edition& edition) {
  return config::editionWithin(kPricesWithoutHeadings, edition.type());
}

}  // namespace orv::windows::information
