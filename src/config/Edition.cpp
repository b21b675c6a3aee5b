/*
 * Reads the installation's edition codes from the settings and answers edition-dependent questions
 * with predicates over them. edition() looks at the states of the settings files in the chain and
 * hands out a kept copy while they are unchanged; otherwise edition(lens) reads the keys and the
 * constructor trims them into a new Edition. The predicates only compare the stored codes, so an
 * Edition already in hand does not follow later changes of the files. The kept copy is shared by
 * all callers and guarded by one mutex.
 */
#include "config/Edition.h"

#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "config/EditionTable.h"
#include "config/ProfileString.h"
#include "config/Settings.h"

namespace orv::config {

namespace {

// Blanks and tabs around a code are not part of it.
std::string trimmed(const std::string& value) {
  // A value of blanks alone must leave early, since substr with npos as its start would throw. For
  // " JQX\t" first is 1 and the last kept character is at 3, so 3 - 1 + 1 = 3 characters are
  // taken.
  const auto first = value.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return value.substr(first, value.find_last_not_of(" \t") - first + 1);
}

// A value no key can hold tells a missing key from an empty one in one read.
constexpr std::string_view kMissing = "\x01missing";

// Whole codes are compared with regard to case, so neither "jqx" nor "JQX2" counts as "JQX". No
// list used here holds an empty code: a missing or empty key makes a plain test false and a
// negated one, as in explainsThinEdge(), true.
bool oneOf(const std::string& code, std::initializer_list<std::string_view> codes) {
  for (std::string_view c : codes)
    if (code == c) return true;
  return false;
}

}  // namespace

// The two flags come from the optionals, not from the trimmed text: a key holding only blanks
// gives an empty code with its flag set, so configurationOrTypeIfMissing() does not fall back for
// it while configurationOrTypeIfEmpty() does.
Edition::Edition(const std::optional<std::string>& type, const std::optional<std::string>& configuration,
                 const std::string& productCheck, const std::string& kestrolin, const std::string& pellucast)
    : type_(trimmed(type.value_or(""))),
      configuration_(trimmed(configuration.value_or(""))),
      productCheck_(trimmed(productCheck)),
      kestrolin_(trimmed(kestrolin)),
      pellucast_(trimmed(pellucast)),
      hasType_(type.has_value()),
      hasConfiguration_(configuration.has_value()) {}

bool Edition::framesByCollection() const { return oneOf(configuration_, {"JQX", "WAQ"}); }
bool Edition::framesByItem() const { return oneOf(configuration_, {"OXU"}); }
bool Edition::hasFrameChoicePanel() const { return oneOf(configuration_, {"JQX", "WUB", "KWE"}); }
bool Edition::alwaysShowsFramePicture() const { return oneOf(configuration_, {"JQX", "KWE"}); }
bool Edition::offersShapeChoice() const { return oneOf(configuration_, {"JQX"}); }
bool Edition::keepsFrameChoiceOpen() const { return oneOf(configuration_, {"XUH"}); }
bool Edition::ordersReplacementLenses() const { return oneOf(configuration_, {"JQX"}); }
bool Edition::lensPageFollowsFrame() const {
  return oneOf(configuration_, {"JQX"}) || oneOf(productCheck_, {"JQX"});
}
bool Edition::frameLocksCompleteChoice() const { return oneOf(productCheck_, {"WUB", "KWE"}); }

bool Edition::drawsBlockStyle() const { return oneOf(type_, {"YUF"}); }

bool Edition::statusByOutsideNumber() const { return oneOf(configuration_, {"WUB"}); }
bool Edition::findsOrdersByTrayCode() const { return oneOf(configuration_, {"KVB"}); }

bool Edition::captionsPantoscopicTilt() const { return oneOf(productCheck_, {"KWE"}); }
bool Edition::individualTypesOnKwvPage() const { return oneOf(configuration_, {"KWE"}); }

bool Edition::simplePrices() const { return oneOf(configuration_, {"XUH"}); }
bool Edition::costAndRetailPrices() const { return oneOf(configuration_, {"JQX", "WAQ"}); }
bool Edition::pricesAtFirstLevel() const { return oneOf(configuration_, {"UWA", "QAY"}); }
bool Edition::retailParametersPerSupplier() const { return oneOf(configuration_, {"QOD"}); }
bool Edition::retailOptionIndex() const { return oneOf(configuration_, {"QOD"}); }

// XOK in either key also satisfies groupsTintsByPercent(); XAJ on its own satisfies only that one.
bool Edition::tintsByColourType() const {
  return oneOf(productCheck_, {"XOK"}) || oneOf(configuration_, {"XOK"});
}
bool Edition::marksEllipticDiameters() const { return !oneOf(productCheck_, {"KWE"}); }
bool Edition::groupsTintsByPercent() const {
  return oneOf(productCheck_, {"XAJ", "XOK"}) || oneOf(configuration_, {"XAJ", "XOK"});
}
bool Edition::refractionStepsFromCatalogue() const { return oneOf(productCheck_, {"KWE", "XUH"}); }
bool Edition::offersMounting() const { return oneOf(productCheck_, {"XUH"}); }

bool Edition::updatesFromFtpFolder() const { return oneOf(productCheck_, {"KIW"}); }
bool Edition::hasSpecialPriceList() const { return oneOf(configuration_, {"QOD"}); }
// The search runs the other way round from oneOf: the code is looked for inside "QOD". An empty
// code is found at 0 and "OD" at 1, so both count, while "QOD2" is not found.
bool Edition::changesPriceCodesOnImport() const {
  return std::string_view("QOD").find(configuration_) != std::string_view::npos;
}

bool Edition::explainsThinEdge() const { return !oneOf(configuration_, {"ZEQ"}); }

bool Edition::consumerFlagsInOrder() const { return oneOf(configuration_, {"XUH"}); }
bool Edition::secondPairRefersToFirstOrder() const { return oneOf(configuration_, {"UWA"}); }
bool Edition::sideNumbersFromHostNumber() const { return oneOf(configuration_, {"KWE"}); }
bool Edition::sharesOrdersWithXuhKestrolin() const { return oneOf(kestrolin_, {"XUH"}); }
bool Edition::sharesCustomersWithXuhPellucast() const { return oneOf(pellucast_, {"XUH"}); }

bool Edition::sevenDigitCustomerNumbers() const { return oneOf(productCheck_, {"KIW"}); }
bool Edition::showsMinimumCentre() const { return !oneOf(productCheck_, {"KIW"}); }
// Exact opposite of showsVertexDistanceAsBaseCurve(): both turn on QOD alone, so the two are never
// true together.
bool Edition::sheetShowsBaseCurve() const { return !oneOf(productCheck_, {"QOD"}); }
bool Edition::showsVertexDistanceAsBaseCurve() const { return oneOf(productCheck_, {"QOD"}); }

// An empty code, from a missing key too, counts only if the table itself lists an empty entry.
bool Edition::typeOrConfigurationIn(std::span<const std::string_view> codes) const {
  return editionIn(codes, type_) || editionIn(codes, configuration_);
}

Edition edition() {
  const Settings lens = lensSettings();
  // The keys are read once per state of the files they come from: each
  // call looks at every file of the chain once (under one scope, so the
  // keys read, when they are read, come from the same look).
  const SettingsReadScope oneLook;
  std::vector<std::shared_ptr<const void>> state;
  for (const TIniFile* f = lens.file(); f; f = f->oUser.get())
    state.push_back(settingsFileState(f->Filename));
  static std::mutex keptMutex;
  // Holding these pointers keeps the compared state objects alive, so a newer state cannot turn up
  // at an old one's address and pass for it.
  static std::vector<std::shared_ptr<const void>> keptState;
  static std::optional<Edition> kept;
  {
    const std::lock_guard lock(keptMutex);
    // States are compared by address and in chain order, so a file added or dropped also forces a
    // read. kept is tested too because an empty chain would equal the still empty keptState on the
    // first call.
    if (kept && keptState == state) return *kept;
  }
  // Read without the lock, so that other callers need not wait for the files; two threads may
  // therefore read at the same time, and the last to finish is kept.
  Edition read = edition(lens);
  const std::lock_guard lock(keptMutex);
  // State and edition change under one lock and so stay a pair. If an older pair is stored last,
  // the next call finds a different state and reads again.
  keptState = std::move(state);
  kept = read;
  return read;
}

Edition edition(const Settings& lens) {
  const auto key = [&lens](std::string_view section) -> std::optional<std::string> {
    // The marker is compared before any trimming. A missing key becomes nullopt and a present but
    // empty one an empty string, which hasConfigurationType() and the IfMissing forms tell apart;
    // the keys passed as plain strings below carry no such difference.
    std::string value = lens.text(section, "TYPE", kMissing);
    if (value == kMissing) return std::nullopt;
    return value;
  };
  return Edition(key("MEROVANT"), key("CONFIGURATION"), lens.text("PRODUCT", "CHECK"),
                 lens.text("KESTROLIN", "TYPE"), lens.text("PELLUCAST", "TYPE"));
}

// ---- lens page ---------------------------------------------------------------------------------

bool Edition::showsComponentPrices() const { return oneOf(configuration_, {"JQX"}); }
bool Edition::ellipticBoxMeansRound() const { return oneOf(productCheck_, {"KWE"}); }
bool Edition::addOn1GivesWayToSecondPair() const { return oneOf(configuration_, {"UWA", "JIX"}); }
bool Edition::rechecksOtherEyeOnLensChoice() const { return oneOf(productCheck_, {"KIW"}); }
bool Edition::presetsBrandBoxes() const { return oneOf(type_, {"KWE", "JQX"}); }
bool Edition::alwaysOffersKnifeEdge() const { return oneOf(productCheck_, {"KIW"}); }
bool Edition::addOn2OrdersFictiveLens() const { return oneOf(productCheck_, {"KIW"}); }
// KIW also turns on addOn2OrdersFictiveLens(), while YAX and ZOV change only this box.
bool Edition::addOn1IsOcumark() const {
  return oneOf(productCheck_, {"KIW"}) || oneOf(configuration_, {"YAX", "ZOV"});
}

// ---- the file and price columns -----------------------------------------------------------------

bool Edition::hasConfigurationType() const { return hasConfiguration_; }
// The empty code is ruled out first because find would report it at 0.
bool Edition::pricesFromSecondColumn() const {
  return !type_.empty() && std::string_view("XUH KWE").find(type_) != std::string_view::npos;
}

// ---- the lens catalogue's groups --------------------------------------------------------------

bool Edition::productGroupsInRes4() const { return oneOf(productCheck_, {"VAR"}); }

}  // namespace orv::config
