/*
 * Lets the user pick a printer and two margins for each of four kinds of print-out. The combo
 * boxes are filled from aPrinter, and LoadConfiguration and writeFields rely on its positions to
 * turn stored names into list entries and back. Values are read through the layered lens settings
 * but written to the user's file. In the card editions the fourth row gets another caption and
 * other printer sections. A failed write is only logged; SaveConfiguration still returns true.
 */
#include "windows/settings/ConfigPrinter.h"

#include <cmath>
#include <initializer_list>

#include "config/Edition.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/WriteBack.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "ui/Fonts.h"
#include "ui/PrinterList.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "windows/settings/SettingsEditions.h"

namespace orv::windows::settings {
namespace {

bool specCardEdition() { return printsSpectaclePass(config::edition()); }
bool warrantyCardEdition() { return printsWarrantyCard(config::edition()); }
bool cardEdition() { return specCardEdition() || warrantyCardEdition(); }

// A margin as stored and shown: the nearest whole number, no blanks.
std::string margin(std::string_view text) {
  // lround rounds halves away from zero: 12.5 becomes 13 and -12.5 becomes -13. Loading and saving
  // both pass through here, so they agree on the text of a margin.
  return std::to_string(std::lround(platform::leadingNumber(platform::allTrim(text))));
}

// Gives the 1-based place of name in entries, or 0 when it is empty or not found. An empty name
// does not match the empty first entry, so callers can put their default in place of the 0.
int position(const std::vector<std::string>& entries, const std::string& name) {
  if (name.empty()) return 0;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i] == name) return static_cast<int>(i) + 1;
  return 0;
}

// The first section with a top margin gives both fields.
void loadMargins(std::initializer_list<const char*> sections, ui::XG_DesignSLE* top, ui::XG_DesignSLE* left) {
  const config::Settings lens = config::lensSettings();
  for (const char* section : sections) {
    // A section that has only a left margin is passed over. If no section has a top margin, both
    // fields keep what they hold.
    if (lens.text(section, "BORDERTOP").empty()) continue;
    top->setData(margin(lens.text(section, "BORDERTOP")));
    left->setData(margin(lens.text(section, "BORDERLEFT")));
    return;
  }
}

}  // namespace

ConfigPrinter::ConfigPrinter(QWidget* parent, ui::Pos pos, ui::Size size)
    : _ConfigPrinter(parent, pos, size) {}

ConfigPrinter& ConfigPrinter::create() {
  _ConfigPrinter::create();
  if (pub().nPubCodePage > 0) {
    CPRINTER->setFont(ui::pubFont(ui::PubFont::Arial9FettKurs));
    for (QLabel* c : {CPRINTERENVL, CPRINTERDELV, CPRINTERLABEL, CPRINTERINV})
      c->setFont(ui::pubFont(ui::PubFont::Arial9Fett));
  }
  const ui::PrinterList printers = ui::installedPrinters();
  aPrinter = {""};
  for (const std::string& name : printers.names) aPrinter.push_back(name);
  const auto lists = {CBPRINTERINV, CBPRINTERDELV, CBPRINTERENVL, CBPRINTERLABEL};
  if (!printers.names.empty()) {
    for (ui::XG_DesignComboBox* list : lists)
      for (const std::string& entry : aPrinter) list->addItem(entry);
    // With A and B installed, aPrinter is {"", A, B}, and B as default gives 3. A default that is
    // missing from the list gives 1, the empty entry.
    nDefaultPrinter = std::max(1, position(aPrinter, printers.defaultName));
  }
  for (ui::XG_DesignComboBox* list : lists) list->setData(1);
  if (specCardEdition()) {
    ui::setCaption(CPRINTERINV, ui::langText(7070) + " Brillenpass");
  } else if (warrantyCardEdition()) {
    ui::setCaption(CPRINTERINV, ui::langText(7070) + " Warranty card");
  } else if (!config::lensSettings().logical("SALES", "INVSINGLE", false) &&
             config::lensSettings().text("LENSINVOICE", "TYPE").empty()) {
    // The row is only hidden: LoadConfiguration and writeFields still handle its fields like those
    // on view.
    for (QWidget* c :
         std::initializer_list<QWidget*>{CBPRINTERINV, CPRINTERINV, STATIC4, CLINKS4, CRANDOBEN4})
      c->hide();
    INVBORDERLEFT->hide();
    INVBORDERTOP->hide();
  }
  LoadConfiguration();
  return *this;
}

void ConfigPrinter::LoadConfiguration() {
  const config::Settings lens = config::lensSettings();
  std::string fourth = lens.text("PRINTER_INVOICE", "DEVNAME");
  if (cardEdition()) {
    // The warranty card section wins; the spectacle pass section is asked only when the first has
    // no printer name.
    fourth = lens.text("PRINTER_WARRANTYCARD", "DEVNAME");
    if (fourth.empty()) fourth = lens.text("PRINTER_SPECCARD", "DEVNAME");
  }
  const std::pair<ui::XG_DesignComboBox*, std::string> names[] = {
      {CBPRINTERDELV, lens.text("PRINTER_DELIVERY", "DEVNAME")},
      {CBPRINTERINV, fourth},
      {CBPRINTERENVL, lens.text("PRINTER_ENVELOPE", "DEVNAME")},
      {CBPRINTERLABEL, lens.text("PRINTER_LABEL", "DEVNAME")}};
  for (const auto& [list, name] : names) {
    const int found = position(aPrinter, name);
    // A name that is missing or no longer installed shows the default printer, so the list can
    // differ from what is stored.
    list->setData(found ? found : nDefaultPrinter);
  }
  loadMargins({"PRINTER_DELIVERY"}, DELVBORDERTOP, DELVBORDERLEFT);
  loadMargins({"PRINTER_LABEL"}, LABELBORDERTOP, LABELBORDERLEFT);
  if (cardEdition())
    loadMargins({"PRINTER_WARRANTYCARD", "PRINTER_SPECCARD", "PRINTER_INVOICE"}, INVBORDERTOP, INVBORDERLEFT);
  else
    loadMargins({"PRINTER_INVOICE"}, INVBORDERTOP, INVBORDERLEFT);
  loadMargins({"PRINTER_ENVELOPE"}, ENVLBORDERTOP, ENVLBORDERLEFT);
}

bool ConfigPrinter::SaveConfiguration() {
  writeFields();
  return true;
}

bool ConfigPrinter::writeFields() {
  const std::shared_ptr<config::TIniFile> user = config::sharedSettings(&PubValues::oUserIni);
  if (!user) return true;
  const auto chosen = [this](const ui::XG_DesignComboBox* list) {
    const int i = list->currentIndex();
    // currentIndex counts from 0 and fits aPrinter directly. With nothing selected it is -1, as in
    // an empty list, and the name is empty.
    return i >= 0 && static_cast<size_t>(i) < aPrinter.size() ? aPrinter[i] : std::string();
  };
  bool written = true;
  // Shown through MEROVANT.INI: a value left as shown stays where it comes from.
  const config::Settings lens = config::lensSettings();
  const auto write = [&](const char* section, const char* key, const std::string& value) {
    // The write comes before && so that one failure does not keep the later keys from being
    // written.
    written = fields_.text(*user, section, key, value, false, &lens) && written;
  };
  const auto writeNumber = [&](const char* section, const char* key, const std::string& value) {
    written = fields_.code(*user, section, key, value, &lens) && written;
  };
  const auto margins = [&](std::initializer_list<const char*> sections, const ui::XG_DesignSLE* top,
                           const ui::XG_DesignSLE* left) {
    // One filled field is enough for both to go through margin, so the pair is written as numbers
    // together; with both blank, both are passed on as empty text.
    const bool given =
        !platform::allTrim(top->getData()).empty() || !platform::allTrim(left->getData()).empty();
    const std::string topMargin = given ? margin(top->getData()) : "";
    const std::string leftMargin = given ? margin(left->getData()) : "";
    for (const char* section : sections) {
      // Both come from the first section with a top margin.
      fields_.together(section, {{"BORDERTOP", topMargin}, {"BORDERLEFT", leftMargin}});
      writeNumber(section, "BORDERTOP", topMargin);
      writeNumber(section, "BORDERLEFT", leftMargin);
    }
  };
  write("PRINTER_DELIVERY", "DEVNAME", chosen(CBPRINTERDELV));
  write("PRINTER_LABEL", "DEVNAME", chosen(CBPRINTERLABEL));
  write("PRINTER_ENVELOPE", "DEVNAME", chosen(CBPRINTERENVL));
  if (cardEdition()) {
    // Both card sections get the name because LoadConfiguration asks them in turn; a change made
    // only here could stay hidden behind the other section.
    write("PRINTER_SPECCARD", "DEVNAME", chosen(CBPRINTERINV));
    write("PRINTER_WARRANTYCARD", "DEVNAME", chosen(CBPRINTERINV));
  } else {
    write("PRINTER_INVOICE", "DEVNAME", chosen(CBPRINTERINV));
  }
  margins({"PRINTER_DELIVERY"}, DELVBORDERTOP, DELVBORDERLEFT);
  margins({"PRINTER_LABEL"}, LABELBORDERTOP, LABELBORDERLEFT);
  if (specCardEdition())
    margins({"PRINTER_SPECCARD", "PRINTER_WARRANTYCARD"}, INVBORDERTOP, INVBORDERLEFT);
  else
    margins({"PRINTER_INVOICE"}, INVBORDERTOP, INVBORDERLEFT);
  margins({"PRINTER_ENVELOPE"}, ENVLBORDERTOP, ENVLBORDERLEFT);
  if (!written) platform::runtimeLog("Sales printer settings: " + user->Filename + " could not be written");
  return written;
}

}  // namespace orv::windows::settings
