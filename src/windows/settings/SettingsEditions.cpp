/*
 * Answers yes-or-no questions about an edition for the settings pages by comparing one of its
 * codes with a fixed list. Each test settles two things: which code of the edition it looks at,
 * and whether it compares through config::editionIn, config::editionWithin or beginsWithOne. A
 * code may stand in several lists, but each list serves a single test, so a change to it affects
 * that test alone.
 */
#include "windows/settings/SettingsEditions.h"

#include <span>
#include <string_view>

#include "config/EditionTable.h"

namespace orv::windows::settings {

namespace {

constexpr std::string_view kLongCustomerPasswords[] = {"UWA", "QAY"};
constexpr std::string_view kSevenCharacterCustomerNumbers[] = {"KIWCH"};
constexpr std::string_view kAlwaysOffersPricePage[] = {"JQX"};
constexpr std::string_view kOrderPageWithoutPricePage[] = {"XUH"};
constexpr std::string_view kOrderStatusPage[] = {"ZIT"};
// The codes stand in one string, parted by #, for editionWithin; the arrays go to editionIn or
// beginsWithOne.
constexpr std::string_view kWithoutDefaultOrderPage = "K+W#WYK#KIWCH";
constexpr std::string_view kDefaultsWithoutPinBevel = "QOD#JQX#UWA";
constexpr std::string_view kWithoutInternetFields[] = {"JQX"};
constexpr std::string_view kTessmiraHeight[] = {"KWE"};
constexpr std::string_view kSecondConsultingButton[] = {"QOD"};
constexpr std::string_view kOrderPageWithoutConfirmation[] = {"JQX"};
constexpr std::string_view kPurchaseAndRetailLevels[] = {"JQX", "WAQ"};
constexpr std::string_view kFourPriceLevels[] = {"KIWCH"};
constexpr std::string_view kLevelOneFirstColumn[] = {"JIX"};
// Shares no code with kWarrantyCard. ConfigPrinter asks for the spectacle pass first, so a code in
// both lists would get that caption.
constexpr std::string_view kSpectaclePass[] = {"OXU", "KWE"};
constexpr std::string_view kWarrantyCard[] = {"UWA", "QAY"};
constexpr std::string_view kServerByFtp[] = {"KIWCH"};
constexpr std::string_view kServerWithoutFrameUpdate[] = {"XUH"};

// The code begins with one of the codes.
bool beginsWithOne(std::span<const std::string_view> codes, std::string_view code) {
  // For the listed code JQX, JQX2 matches but JQ does not, since substr then yields only JQ.
  // Starting at 0, substr does not throw on an empty code either, which matches none of the lists.
  for (std::string_view c : codes)
    if (code.substr(0, c.size()) == c) return true;
  return false;
}

}  // namespace

bool longCustomerPasswords(const config::Edition& edition) {
  return config::editionIn(kLongCustomerPasswords, edition.configuration());
}

bool sevenCharacterCustomerNumbers(const config::Edition& edition) {
  return config::editionIn(kSevenCharacterCustomerNumbers, edition.type());
}

bool alwaysOffersPricePage(const config::Edition& edition) {
  return config::editionIn(kAlwaysOffersPricePage, edition.configuration());
}

bool orderPageWithoutPricePage(const config::Edition& edition) {
  return config::editionIn(kOrderPageWithoutPricePage, edition.configuration());
}

bool offersOrderStatusPage(const config::Edition& edition) {
  return config::editionIn(kOrderStatusPage, edition.configuration());
}

bool withoutDefaultOrderPage(const config::Edition& edition) {
  return config::editionWithin(kWithoutDefaultOrderPage, edition.type());
}

bool defaultsWithoutPinBevel(const config::Edition& edition) {
  return config::editionWithin(kDefaultsWithoutPinBevel, edition.configurationOrTypeIfMissing());
}

bool withoutInternetFields(const config::Edition& edition) {
  // JQX is looked for in type() here, but in configuration() by alwaysOffersPricePage and
  // orderPageWithoutConfirmation, so one answer does not imply the other.
  return config::editionIn(kWithoutInternetFields, edition.type());
}

bool tessmiraHeight(const config::Edition& edition) {
  return config::editionIn(kTessmiraHeight, edition.type());
}

bool secondConsultingButton(const config::Edition& edition) {
  return config::editionIn(kSecondConsultingButton, edition.type());
}

bool orderPageWithoutConfirmation(const config::Edition& edition) {
  return config::editionIn(kOrderPageWithoutConfirmation, edition.configuration());
}

bool purchaseAndRetailLevels(const config::Edition& edition) {
  return beginsWithOne(kPurchaseAndRetailLevels, edition.configuration());
}

bool fourPriceLevels(const config::Edition& edition) {
  return beginsWithOne(kFourPriceLevels, edition.type());
}

bool levelOneFirstColumn(const config::Edition& edition) {
  // Moves Level 1 of ConfigPrice from column 2 to column 1. It is asked there only after the two
  // tests above have failed.
  return beginsWithOne(kLevelOneFirstColumn, edition.configuration());
}

bool printsSpectaclePass(const config::Edition& edition) {
  return config::editionIn(kSpectaclePass, edition.configuration());
}

bool printsWarrantyCard(const config::Edition& edition) {
  return config::editionIn(kWarrantyCard, edition.configuration());
}

// Settles both the protocol and the service list in ConfigServer, which asks it before
// serverWithoutFrameUpdate.
bool serverByFtp(const config::Edition& edition) { return config::editionIn(kServerByFtp, edition.type()); }

bool serverWithoutFrameUpdate(const config::Edition& edition) {
  return config::editionIn(kServerWithoutFrameUpdate, edition.configuration());
}

}  // namespace orv::windows::settings
