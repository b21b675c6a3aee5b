#pragma once
// The settings window's own decisions by edition, one named rule each, so
// that the rules read and test apart from the pages. Each says the key it
// goes by.
#include "config/Edition.h"

namespace orv::windows::settings {

// ---- the customer page ----
// The customer password takes ten characters (CONFIGURATION TYPE).
bool longCustomerPasswords(const config::Edition& edition);
// A customer number is refused unless it has seven characters (MEROVANT TYPE).
bool sevenCharacterCustomerNumbers(const config::Edition& edition);

// ---- the page tree ----
// The price and the order page are offered whatever CONFIGURATION PRICE says,
// and the price page is saved so (CONFIGURATION TYPE).
bool alwaysOffersPricePage(const config::Edition& edition);
// The order page comes without the price page (CONFIGURATION TYPE).
bool orderPageWithoutPricePage(const config::Edition& edition);
// The order page is offered as the order status settings are (CONFIGURATION
// TYPE).
bool offersOrderStatusPage(const config::Edition& edition);
// The default order page is left out. A part of "K+W#WYK#KIWCH" counts, as
// the list was searched (MEROVANT TYPE).
bool withoutDefaultOrderPage(const config::Edition& edition);

// ---- the pages ----
// The default order page has no pin bevel. A part of "QOD#JQX#UWA" counts,
// as the list was searched (CONFIGURATION TYPE, MEROVANT TYPE where it is
// missing).
bool defaultsWithoutPinBevel(const config::Edition& edition);
// The general page has no internet and proxy fields (MEROVANT TYPE).
bool withoutInternetFields(const config::Edition& edition);
// The TESSMIRA consulting asks for the straight-ahead height (MEROVANT TYPE).
bool tessmiraHeight(const config::Edition& edition);
// The lens page gets the second consulting button (MEROVANT TYPE).
bool secondConsultingButton(const config::Edition& edition);
// The order page has no confirmation choice (CONFIGURATION TYPE).
bool orderPageWithoutConfirmation(const config::Edition& edition);

// ---- the price page ----
// The price levels are purchase, recommended retail and none, and the choice
// sets CONFIGURATION PRICE; a code that begins with one of the listed counts
// (CONFIGURATION TYPE).
bool purchaseAndRetailLevels(const config::Edition& edition);
// The price levels are 2, 4, 3 and 5; a code that begins with one of the
// listed counts (MEROVANT TYPE).
bool fourPriceLevels(const config::Edition& edition);
// Level 1 is the first price column, not the second; a code that begins with
// one of the listed counts (CONFIGURATION TYPE).
bool levelOneFirstColumn(const config::Edition& edition);

// ---- the printer page (CONFIGURATION TYPE) ----
// The invoice printer prints the spectacle pass.
bool printsSpectaclePass(const config::Edition& edition);
// The invoice printer prints the warranty card.
bool printsWarrantyCard(const config::Edition& edition);

// ---- the server page ----
// The server is reached by FTP, for updates and information only (MEROVANT
// TYPE).
bool serverByFtp(const config::Edition& edition);
// The server offers no frame update (CONFIGURATION TYPE).
bool serverWithoutFrameUpdate(const config::Edition& edition);

}  // namespace orv::windows::settings
