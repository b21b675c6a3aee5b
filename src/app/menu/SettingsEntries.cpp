/*
 * Opens the settings, printer, shape library and system information windows for menu entries and
 * buttons. The three windows created here follow one course: construct, create, then a modal loop
 * that holds the caller until the window is done. A window may be deleted during its loop, so code
 * that needs it afterwards asks a QPointer first. The settings window hands its outcome back in
 * lRet.
 */
#include "app/menu/SettingsEntries.h"

#include <QApplication>
#include <QPointer>

#include "config/TIniFile.h"
#include "config/UserTarget.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/ProgramVariables.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/PrinterChoice.h"
#include "ui/Settings.h"
#include "ui/WindowTools.h"
#include "ui/WindowValue.h"
#include "ui/controls/XG_DesignButton.h"
#include "windows/settings/ConfigDlg.h"
#include "windows/shape/FormManager.h"
#include "windows/support/SystemInfo.h"

namespace orv::app {
namespace {

using platform::Value;

// NUMBER decides whether the keys are taken over; then all eight are copied trimmed, and an empty
// one overwrites what the settings had.
constexpr const char* kCustomerKeys[] = {"NUMBER", "GROUP", "CHAIN", "NAME",
                                         "STREET", "CITY",  "ZIP",   "PASSWORD"};

// The customer keys as USER.INI itself stores them (PASSWORD stays enciphered).
bool takeCustomerFromFile() {
  // Two views are compared: the user settings in use and USER.INI read afresh. The takeover
  // happens only if the first has no customer number and the second has one.
  config::TIniFile* user = pub().oUserIni.get();
  if (!user || !platform::allTrim(user->GetString("CUSTOMER", "NUMBER")).empty()) return false;
  const config::TIniFile file("USER.INI");
  if (platform::allTrim(file.GetString("CUSTOMER", "NUMBER")).empty()) return false;
  for (const char* key : kCustomerKeys)
    user->SetString("CUSTOMER", key, platform::allTrim(file.GetString("CUSTOMER", key)));
  return true;
}

// The window's own bar button (a window still being deleted may hold the name).
ui::XG_DesignButton* barButton(const QWidget* dlg, const char* window, int n) {
  return ui::findControl<ui::XG_DesignButton>(dlg, ui::VQ_Controlbar::buttonName(window, n));
}

// Built once on first use; it lets oOrderDlg of the window be read and set by name through its
// window value.
const platform::ClassInfo& formManagerClass() {
  static const platform::ClassInfo cls =
      ui::WindowClass<windows::shape::FormManager>("FormManager")
          .member(
              "oOrderDlg", [](const windows::shape::FormManager& w) { return w.oOrderDlg; },
              [](windows::shape::FormManager& w, const Value& v) { w.oOrderDlg = v; })
          .build();
  return cls;
}

}  // namespace

bool CONFIGURATION(const std::string& page) {
  // The page is compared without regard to case or outer blanks, so " customer " counts too. The
  // file is consulted for this page only, and if nothing is taken over the window opens as usual.
  if (platform::upper(platform::allTrim(page)) == "CUSTOMER" && takeCustomerFromFile()) return true;
  auto* dlg = new windows::settings::ConfigDlg(nullptr, ui::mainWindow());
  QPointer<windows::settings::ConfigDlg> alive(dlg);
  dlg->cType = page;
  dlg->create();
  // The buttons are looked up after create(); one that is not found is left without a block.
  if (ui::XG_DesignButton* save = barButton(dlg, "CONFIG", 1))
    save->setCodeBlock([dlg] { dlg->SaveConfiguration(); });
  if (ui::XG_DesignButton* cancel = barButton(dlg, "CONFIG", 2))
    cancel->setCodeBlock([dlg] { ui::post(dlg, ui::ev::Close); });
  ui::onClose(dlg, [] {});
  dlg->show();
  // Comes after show(), so the settings window is already up when the message appears.
  if (platform::upper(platform::allTrim(page)) == "ARCHIVE") ui::VQ_MSGBOX(ui::langText(10241));
  // A request to end the program ends the window as its Cancel does.
  ui::runModalLoop(dlg, ui::PubExit::Ends);
  // With the window gone, lRet can no longer be read, and the call counts as not saved.
  if (!alive) return false;
  // Copied before destroy(), after which the window must not be read.
  const bool saved = dlg->lRet;
  dlg->setModalState(false);
  dlg->destroy();
  return saved;
}

void PRINTERCONFIGURATION() {
  ui::VQ_PRINTERCONFIGURATION("PRINTER", pub().oUserIni.get(), config::ownUserSettings().get());
}

bool FORMMANAGEMENT(const Value& shapePage) {
  const ui::Size size{900, 729};
  // The library belongs to the window it was opened from (the order window of
  // the shape page), so closing it gives that window the focus back, not the list.
  QWidget* owner = nullptr;
  if (shapePage.isObject())
    if (auto* page = dynamic_cast<ui::WindowValue*>(shapePage.object().get()); page && page->window())
      owner = page->window()->window();
  // Without a usable page the active window becomes the owner, and the main window if none is
  // active.
  if (!owner) owner = QApplication::activeWindow();
  if (!owner) owner = ui::mainWindow();
  // The owner may be closed while the library is open; the pointer is then null and nothing is
  // raised.
  QPointer<QWidget> back(owner);
  auto* fm = new windows::shape::FormManager(nullptr, owner, ui::VQ_CENTERWINDOW(size), size, false);
  // Set before create() and the loop, so code that runs in the window can already find it by name.
  platform::programVariables().set("oFormManag", ui::windowValue(fm, formManagerClass()));
  fm->oOrderDlg = shapePage;
  fm->create();
  ui::runModalLoop(fm, ui::PubExit::Ignored);
  // A hidden owner is left alone. Nothing after the loop touches fm, so it needs no guard of its
  // own.
  if (back && back->isVisible()) {
    back->raise();
    back->activateWindow();
  }
  // The result is true however the window was closed and says nothing about what was done in it.
  return true;
}

void SHOWSYSTEMINFO() {
  auto* info = new windows::support::SystemInfo(nullptr, ui::mainWindow());
  QPointer<windows::support::SystemInfo> alive(info);
  info->create();
  ui::onClose(info, [] {});
  info->show();
  ui::runModalLoop(info, ui::PubExit::Ignored);
  // A window already deleted in its loop needs no destroy().
  if (!alive) return;
  info->setModalState(false);
  info->destroy();
}

void registerSettingsEntries(platform::FunctionRegistry& r) {
  r.bind("CONFIGURATION", &CONFIGURATION, {"cPage"});
  r.bind("PRINTERCONFIGURATION", &PRINTERCONFIGURATION);
  // Added with the raw argument, so the shape page arrives as the value it was passed as.
  r.add("FORMMANAGEMENT", [](platform::CallArgs& args) { return Value(FORMMANAGEMENT(args[0])); });
  r.bind("SHOWSYSTEMINFO", &SHOWSYSTEMINFO);
}

}  // namespace orv::app
