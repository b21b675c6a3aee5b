/*
 * Shows the archive settings on a page and writes them back. create builds the page, links the
 * choice buttons to their number fields and ends by loading the values. Months and days each offer
 * two fixed values and a free one, and the field is enabled just for the free choice. Loading and
 * saving have to agree on the keys and on where a value comes from: START and AUTO are read
 * through the lens settings, the others through the user settings, while all five are written to
 * the user's file.
 */
#include "windows/settings/ConfigArchive.h"

#include <cmath>
#include <string>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/WriteBack.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "ui/Events.h"
#include "ui/Fonts.h"

namespace orv::windows::settings {
namespace {

// A stored count shown in its field: two characters, right-aligned; a count
// of 100 or more (a hand-edited file) is shown whole so it saves unchanged.
void showCount(ui::XG_DesignSLE* field, double count) {
  // 7 is shown as " 7"; 120 first widens the field to three characters, as the text would not fit
  // otherwise.
  const std::string digits = std::to_string(static_cast<long>(std::lround(count)));
  if (digits.size() > 2) {
    field->bufferLength(static_cast<int>(digits.size()));
    field->setData(digits);
  } else {
    field->setData(platform::padL(digits, 2));
  }
}

// The count a field holds, at least 1.
std::string typedCount(const ui::XG_DesignSLE* field) {
  // Text that yields less than 1 is stored as "1", so a field with 0 cannot save a count of zero.
  const long n = std::lround(platform::leadingNumber(platform::allTrim(field->getData())));
  return std::to_string(n < 1 ? 1 : n);
}

// One choice of fixed values and a free one with its field.
void loadChoice(double value, double first, ui::XG_DesignRadioButton* firstButton, double second,
                ui::XG_DesignRadioButton* secondButton, ui::XG_DesignRadioButton* freeButton,
                ui::XG_DesignSLE* field) {
  // With 1 and 3 as fixed values, 3 takes the second button, 6 the free one, and 1, 0 or a
  // negative number the first.
  if (value == second) {
    secondButton->setData(true);
  } else if (value > 0 && value != first) {
    freeButton->setData(true);
    showCount(field, value);
    // Leaves before the disable below, so the field stays open for typing.
    return;
  } else {
    firstButton->setData(true);
  }
  field->disable();
}

}  // namespace

ConfigArchive::ConfigArchive(QWidget* parent, ui::Pos pos, ui::Size size)
    : _CONFIGARCHIVE(parent, pos, size) {}

ConfigArchive& ConfigArchive::create() {
  _CONFIGARCHIVE::create();
  if (pub().nPubCodePage > 0) {
    CAUFTRAGSARCHIVIERUNG->setFont(ui::pubFont(ui::PubFont::Arial9FettKurs));
    for (QLabel* heading : {CZYKLUS, CAUFTRAGARCH, CLOESCHEN, CAUFTRAGSP})
      heading->setFont(ui::pubFont(ui::PubFont::Arial8Fett));
  }
  ui::onHelpRequest(RBXMONTH, [this] { MONTH->enable(); });
  ui::onHelpRequest(RB1MONTH, [this] { MONTH->disable(); });
  ui::onHelpRequest(RB3MONTH, [this] { MONTH->disable(); });
  ui::onHelpRequest(RBXDAY, [this] { DAY->enable(); });
  ui::onHelpRequest(RBWEEK, [this] { DAY->disable(); });
  ui::onHelpRequest(RBMONTH, [this] { DAY->disable(); });
  LoadConfiguration();
  return *this;
}

void ConfigArchive::LoadConfiguration() {
  const config::Settings user = config::userSettings();
  const config::Settings lens = config::lensSettings();
  const double months = user.number("ARCHIVE", "MONTH", 1);
  const double cycle = user.number("ARCHIVE", "CYCLE", 7);
  CHBARCHIVE->setData(lens.logical("ARCHIVE", "AUTO", true));
  loadChoice(months, 1, RB1MONTH, 3, RB3MONTH, RBXMONTH, MONTH);
  loadChoice(cycle, 7, RBWEEK, 30, RBMONTH, RBXDAY, DAY);
  // Any stored word other than ATSTART selects RBEND.
  if (lens.text("ARCHIVE", "START", "ATSTART") == "ATSTART")
    RBSTART->setData(true);
  else
    RBEND->setData(true);
  CHBDELETE->setData(user.logical("ARCHIVE", "AUTODELETE", false));
}

// The result is true even when the write fails; a failure shows in the runtime log alone.
bool ConfigArchive::SaveConfiguration() {
  writeFields();
  return true;
}

bool ConfigArchive::writeFields() {
  const std::shared_ptr<config::TIniFile> user = config::sharedSettings(&PubValues::oUserIni);
  // Without a user file nothing is written, and this does not count as a failure.
  if (!user) return true;
  // A number left in MONTH is ignored while a fixed choice is set.
  const std::string month = RB1MONTH->getData() ? "1" : RB3MONTH->getData() ? "3" : typedCount(MONTH);
  const std::string cycle = RBWEEK->getData() ? "7" : RBMONTH->getData() ? "30" : typedCount(DAY);
  // Shown through MEROVANT.INI: a value left as shown stays where it comes from.
  const config::Settings lens = config::lensSettings();
  // The chain stops at the first failed write, so the keys after it are not attempted.
  const bool written =
      fields_.code(*user, "ARCHIVE", "MONTH", month) && fields_.code(*user, "ARCHIVE", "CYCLE", cycle) &&
      fields_.code(*user, "ARCHIVE", "START", RBSTART->getData() ? "ATSTART" : "ATEND", &lens) &&
      fields_.code(*user, "ARCHIVE", "AUTO", CHBARCHIVE->getData() ? "YES" : "NO", &lens) &&
      fields_.code(*user, "ARCHIVE", "AUTODELETE", CHBDELETE->getData() ? "YES" : "NO");
  if (!written) platform::runtimeLog("Archive settings: " + user->Filename + " could not be written");
  return written;
}

}  // namespace orv::windows::settings
