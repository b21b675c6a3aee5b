// The settings window's decisions by edition: editions as rows, each
// decision a column, so that a code moved to the wrong key or rule shows.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "config/Edition.h"
#include "windows/settings/SettingsEditions.h"

namespace orv::windows::settings {
namespace {

// The decisions by CONFIGURATION TYPE; MEROVANT TYPE holds another code.
struct ConfigurationRow {
  const char* code;
  bool passwords, pricePage, orderWithoutPrice, statusPage, noConfirmation, retailLevels, levelOneFirst, pass,
      warranty, noFrameUpdate;
};

TEST(SettingsEditions, DecisionsByConfigurationType) {
  const ConfigurationRow rows[] = {
      {"", false, false, false, false, false, false, false, false, false, false},
      {"UWA", true, false, false, false, false, false, false, false, true, false},
      {"QAY", true, false, false, false, false, false, false, false, true, false},
      {"JQX", false, true, false, false, true, true, false, false, false, false},
      // The price levels go by the beginning of the code, the others by the whole.
      {"JQXA", false, false, false, false, false, true, false, false, false, false},
      {"WAQ1", false, false, false, false, false, true, false, false, false, false},
      {"JIX", false, false, false, false, false, false, true, false, false, false},
      {"JIXB", false, false, false, false, false, false, true, false, false, false},
      {"XUH", false, false, true, false, false, false, false, false, false, true},
      {"ZIT", false, false, false, true, false, false, false, false, false, false},
      {"OXU", false, false, false, false, false, false, false, true, false, false},
      {"KWE", false, false, false, false, false, false, false, true, false, false},
  };
  for (const ConfigurationRow& r : rows) {
    const config::Edition e("QOD", r.code, "");
    EXPECT_EQ(longCustomerPasswords(e), r.passwords) << r.code;
    EXPECT_EQ(alwaysOffersPricePage(e), r.pricePage) << r.code;
    EXPECT_EQ(orderPageWithoutPricePage(e), r.orderWithoutPrice) << r.code;
    EXPECT_EQ(offersOrderStatusPage(e), r.statusPage) << r.code;
    EXPECT_EQ(orderPageWithoutConfirmation(e), r.noConfirmation) << r.code;
    EXPECT_EQ(purchaseAndRetailLevels(e), r.retailLevels) << r.code;
    EXPECT_EQ(levelOneFirstColumn(e), r.levelOneFirst) << r.code;
    EXPECT_EQ(printsSpectaclePass(e), r.pass) << r.code;
    EXPECT_EQ(printsWarrantyCard(e), r.warranty) << r.code;
    EXPECT_EQ(serverWithoutFrameUpdate(e), r.noFrameUpdate) << r.code;
  }
}

// The decisions by MEROVANT TYPE; CONFIGURATION TYPE holds another code.
struct TypeRow {
  const char* code;
  bool sevenCharacters, noDefaultPage, noInternet, tessmira, secondConsulting, fourLevels, ftp;
};

TEST(SettingsEditions, DecisionsByMerovantType) {
  const TypeRow rows[] = {
      {"", false, false, false, false, false, false, false},
      {"KIWCH", true, true, false, false, false, true, true},
      // A part of the default page's list counts; the four levels take a beginning.
      {"KIW", false, true, false, false, false, false, false},
      {"KIWCH2", false, false, false, false, false, true, false},
      {"K+W", false, true, false, false, false, false, false},
      {"WYK", false, true, false, false, false, false, false},
      {"JQX", false, false, true, false, false, false, false},
      {"KWE", false, false, false, true, false, false, false},
      {"QOD", false, false, false, false, true, false, false},
  };
  for (const TypeRow& r : rows) {
    const config::Edition e(r.code, "ZEQ", "");
    EXPECT_EQ(sevenCharacterCustomerNumbers(e), r.sevenCharacters) << r.code;
    EXPECT_EQ(withoutDefaultOrderPage(e), r.noDefaultPage) << r.code;
    EXPECT_EQ(withoutInternetFields(e), r.noInternet) << r.code;
    EXPECT_EQ(tessmiraHeight(e), r.tessmira) << r.code;
    EXPECT_EQ(secondConsultingButton(e), r.secondConsulting) << r.code;
    EXPECT_EQ(fourPriceLevels(e), r.fourLevels) << r.code;
    EXPECT_EQ(serverByFtp(e), r.ftp) << r.code;
  }
}

// The pin bevel goes by CONFIGURATION TYPE, by MEROVANT TYPE only where the
// key is missing, and a part of its list counts.
TEST(SettingsEditions, PinBevelByEitherTypeKey) {
  EXPECT_TRUE(defaultsWithoutPinBevel(config::Edition("", "JQX", "")));
  EXPECT_TRUE(defaultsWithoutPinBevel(config::Edition("", "D#J", "")));
  EXPECT_TRUE(defaultsWithoutPinBevel(config::Edition("UWA", std::nullopt, "")));
  EXPECT_FALSE(defaultsWithoutPinBevel(config::Edition("UWA", "", "")));
  EXPECT_FALSE(defaultsWithoutPinBevel(config::Edition("QOD", "XUH", "")));
}

}  // namespace
}  // namespace orv::windows::settings
