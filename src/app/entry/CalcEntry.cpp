#include "app/entry/CalcEntry.h"

#include <QPointer>
#include <memory>
#include <vector>

#include "app/entry/EntryWindow.h"
#include "config/Settings.h"
#include "platform/RuntimeLog.h"
#include "ui/Events.h"
#include "ui/ModalLoop.h"
#include "ui/dialogs/VQ_ShellDialog.h"
#include "windows/calculation/Calculation.h"
#include "windows/orderlist/List.h"

namespace orv::app {

using windows::calculation::Calculation;
using windows::orderlist::List;

namespace {

std::vector<std::string> closeButtonNames(const std::string& mode) {
  std::vector<std::string> names;
  if (mode == "C") names.push_back("oB_Calc03");
  names.push_back("oB_CalcForm05");
  if (config::lensSettings().logical("CONFIGURATION", "CALCMEAS", false)) names.push_back("oB_CalcMeas02");
  return names;
}

}  // namespace

void CalcEntry(List* list, const std::string& number, const platform::Value& order,
               const std::optional<std::string>& mode) {
  const std::string cMode = mode.value_or("C");
  const bool single = singleWindowMode();
  const EntryHost host = single ? mainWindowHost(list) : openSeparateHost("CALCULATION");
  if (!host.oShell) {
    platform::runtimeLog("Calculation entry: no window to show the calculation in");
    return;
  }
  setEntryTitle(host.oShell, 82);
  auto* calc = new Calculation(host.area, nullptr, {4, 1}, {host.size.w - 8, host.size.h - 8}, false);
  calc->cMode = cMode;
  calc->create();
  if (single) {
    hideListView(host.oShell, list);
    if (number.empty() && list && list->oOrderDlg) list->oOrderDlg->hide();
  }

  QPointer<Calculation> window(calc);
  QPointer<List> owner(list);
  auto lExit = std::make_shared<bool>(false);
  if (single) {
    // lExit of this call: the loop ends on the close the buttons aim at the calculation.
    wireCloseButtons(calc, closeButtonNames(cMode), [window, lExit] {
      *lExit = true;
      if (window) ui::post(window, ui::ev::Close);
    });
  } else {
    QPointer<ui::VQ_ShellDialog> shell(host.oShell);
    // A window destroyed by one close request must not give its step back twice.
    const auto close = [shell, window, owner, lExit] {
      if (*lExit) return;
      *lExit = true;
      if (shell) {
        shell->hide();
        shell->deleteLater();
      }
      if (owner && owner->oCalcDlg == window.data()) owner->oCalcDlg = nullptr;
      leaveCascade();
    };
    wireCloseButtons(calc, closeButtonNames(cMode), close);
    ui::onClose(host.oShell, close);
  }
  if (list) list->oCalcDlg = calc;
  if (!number.empty())
    calc->LoadOrder(number);
  else
    calc->LoadOrder({}, order);

  if (!single) {
    calc->show();
    host.oShell->show();
    return;
  }

  calc->show();
  // Only a close aimed at the calculation ends it (or its destruction); a
  // program end asked for meanwhile waits until the user has left it.
  ui::runModalLoop(calc, ui::PubExit::Ignored);

  QPointer<ui::VQ_ShellDialog> main(host.oShell);
  if (number.empty()) {
    // Back to the order window, which keeps the list view hidden.
    if (window) window->destroy();
    if (list && list->oOrderDlg) list->oOrderDlg->show();
    if (main) setEntryTitle(main, 7099);
  } else {
    if (main) showListView(main, list);
    if (list) list->refreshBrowser();
    if (main) setEntryTitle(main, 7098);
    if (window) window->destroy();
  }
  if (list) list->oCalcDlg = nullptr;
}

}  // namespace orv::app
