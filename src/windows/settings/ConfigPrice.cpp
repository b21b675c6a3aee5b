/*
 * Offers up to four price levels as radio buttons and stores the chosen one as a column number.
 * aPrice ties each button to its column: create fills it from the edition before it calls
 * LoadConfiguration, and writeFields uses the same table to go back from button to column.
 * lColumnOffered and lColumnChosen together decide whether a save may touch the stored column. A
 * failed write is only logged; SaveConfiguration still returns true.
 */
#include "windows/settings/ConfigPrice.h"

#include <algorithm>
#include <string>

#include "config/Edition.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/UserTarget.h"
#include "config/WriteBack.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/Text.h"
#include "ui/WindowTools.h"
#include "windows/settings/SettingsEditions.h"

namespace orv::windows::settings {
namespace {

// Captions these editions' installations know by these words.
constexpr const char* kJqxCaptions[] = {"Einkaufspreis", "Unverbindliche Preisempfehlung",
                                        "Keine Preisanzeige"};

}  // namespace

ConfigPrice::ConfigPrice(QWidget* parent, ui::Pos pos, ui::Size size) : _CONFIGPRICE(parent, pos, size) {}

ConfigPrice& ConfigPrice::create() {
  _CONFIGPRICE::create();
  CPRICE->setFont(pub().nPubCodePage > 0 ? ui::pubFont(ui::PubFont::Arial9FettKurs)
                                         : ui::fontFromCompoundName("9.Arial Fett Kursiv"));
  const config::Settings lens = config::lensSettings();
  const config::Edition edition = config::edition(lens);
  // The order of the tests counts: an edition that passes fourPriceLevels never gets the columns
  // and captions of the later branches.
  if (fourPriceLevels(edition)) {
    aPrice = {2, 4, 3, 5};
  } else if (purchaseAndRetailLevels(edition)) {
    aPrice = {1, 2, 3, 5};
    ui::setCaption(CPRICE1, kJqxCaptions[0]);
    ui::setCaption(CPRICE2, kJqxCaptions[1]);
    ui::setCaption(CPRICE3, kJqxCaptions[2]);
    CPRICE4->hide();
    RBPRICE4->hide();
  } else {
    // The third button is hidden, and its 0 can never match in LoadConfiguration, where the column
    // is at least 1.
    aPrice = {levelOneFirstColumn(edition) ? 1 : 2, 3, 0, 5};
    ui::setCaption(CPRICE1, "Level 1");
    ui::setCaption(CPRICE2, "Level 2");
    CPRICE3->hide();
    RBPRICE3->hide();
    ui::setPos(CPRICE4, {120, 284});
    ui::SHIFTFIELD(RBPRICE4, {0, 284 - 260});
  }
  for (ui::XG_DesignRadioButton* b : {RBPRICE1, RBPRICE2, RBPRICE3, RBPRICE4})
    ui::onHelpRequest(b, [this] { lColumnChosen = true; });
  LoadConfiguration();
  return *this;
}

void ConfigPrice::LoadConfiguration() {
  const config::Settings user = config::userSettings();
  // A missing COLUMN reads as 0 and becomes 1. With aPrice {2, 3, 0, 5}, a stored 4 is not found,
  // so the first button is set for show only and lColumnOffered stays false.
  int column = std::max(1, static_cast<int>(user.number("PRICE", "COLUMN", 0)));
  if (config::edition().pricesFromSecondColumn()) column = std::max(column, 2);
  ui::XG_DesignRadioButton* const buttons[] = {RBPRICE1, RBPRICE2, RBPRICE3, RBPRICE4};
  const auto it = std::find(aPrice.begin(), aPrice.end(), column);
  lColumnOffered = it != aPrice.end();
  buttons[lColumnOffered ? it - aPrice.begin() : 0]->setData(true);
  CHBPRICESWITCH->setData(user.text("PRICE", "SWITCH") == "YES");
}

bool ConfigPrice::SaveConfiguration() {
  writeFields();
  return true;
}

bool ConfigPrice::writeFields() {
  const std::shared_ptr<config::TIniFile> target = config::ownUserSettings();
  if (!target) return true;
  const ui::XG_DesignRadioButton* const buttons[] = {RBPRICE1, RBPRICE2, RBPRICE3, RBPRICE4};
  bool written = true;
  // A stored column that no level stands for stays until the user picks one:
  // saving the window must not move the installation to another price level.
  for (size_t i = 0; i < 4 && (lColumnOffered || lColumnChosen); ++i)
    if (buttons[i]->getData()) {
      written = fields_.code(*target, "PRICE", "COLUMN", std::to_string(aPrice[i]));
      break;
    }
  // The write stands left of && so that it runs even when the one before it failed.
  written = fields_.code(*target, "PRICE", "SWITCH", CHBPRICESWITCH->getData() ? "YES" : "NO") && written;
  if (purchaseAndRetailLevels(config::edition())) {
    // Read after the column was written, so a level just picked counts: column 1 or 2 gives YES, 3
    // or 5 gives NO.
    const double column = config::Settings(target.get()).number("PRICE", "COLUMN", 0);
    written = fields_.code(*target, "CONFIGURATION", "PRICE", column > 2 ? "NO" : "YES") && written;
  }
  if (!written) platform::runtimeLog("Price settings: " + target->Filename + " could not be written");
  return written;
}

}  // namespace orv::windows::settings
