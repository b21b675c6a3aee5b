#include "app/entry/OrderEntry.h"

#include <QPointer>
#include <memory>

#include "app/entry/EntryWindow.h"
#include "app/startup/StartEditions.h"
#include "app/startup/StartLog.h"
#include "config/Edition.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "ui/Events.h"
#include "ui/ModalLoop.h"
#include "ui/dialogs/VQ_ShellDialog.h"
#include "windows/order/Order.h"
#include "windows/orderlist/List.h"

namespace orv::app {

using windows::order::Order;
using windows::orderlist::List;

namespace {

// The order window of the "SINGLE" loop running now.
QPointer<Order> gSingleOrder;

// The close buttons of the pages this window made: a page it went without
// (no drill-hole or frame page by the settings) has no button to ask for.
std::vector<std::string> closeButtonNames(const Order& order) {
  std::vector<std::string> names{"oB_Lens06", "oB_Form07"};
  if (order.lDrill) names.push_back("oB_Drill04");
  if (order.hasFramePage()) names.push_back("oB_Frame06");
  return names;
}

// The price column where the edition takes one, then the order itself.
void loadInto(Order* order, List* list, const std::string& mode, const std::string& number,
              const platform::Value& object, bool archive, orv::order::OrderLock lock) {
  const PubValues& p = pub();
  if (p.oLensIni && ordersTakePriceColumn(config::edition(config::Settings(p.oLensIni.get())))) {
    int column = 1;
    if (p.oUserIni && p.oUserIni->GetString("PRICE", "SWITCH") == "YES")
      column = list ? list->oInfo.nPrice : 1;
    else
      column = static_cast<int>(config::Settings(p.oLensIni.get()).number("PRICE", "COLUMN", 1));
    order->setPriceColumn(column);
  }
  if (mode == "U" || mode == "C")
    order->LoadOrder(number, mode, {}, {}, archive, std::move(lock));
  else if (mode == "R")
    order->LoadOrder({}, "R", object);
  else
    order->focusNewOrder(p.oLensIni && p.oLensIni->GetString("MEROVANT", "MODE") == "CUSTOMER");
}

void separateWindow(List* list, const std::string& mode, const std::string& number,
                    const platform::Value& object, bool archive, orv::order::OrderLock lock) {
  const EntryHost host = openSeparateHost("ORDER", kOrderWindowNeeds);
  if (!host.oShell) return;
  startLog(" SetTitle ");
  setEntryTitle(host.oShell, 7099);
  startLog(" Create OrderDLG ");
  auto* order = new Order(host.area, nullptr, {4, 1}, entrySize(host, kOrderWindowNeeds), false);
  order->create();
  if (list) list->oOrderDlg = order;
  order->oList = list;
  order->oShell = host.oShell;
  fillHost(host, order, kOrderWindowNeeds);

  startLog(" Set Buttons ");
  QPointer<ui::VQ_ShellDialog> shell(host.oShell);
  QPointer<Order> window(order);
  QPointer<List> owner(list);
  // A window destroyed by one close request must not give its step back twice.
  auto closed = std::make_shared<bool>(false);
  const auto close = [shell, window, owner, closed] {
    if (*closed || !window || !window->checkUpd()) return;
    *closed = true;
    if (shell) {
      shell->hide();
      shell->deleteLater();
    }
    if (owner) owner->oOrderDlg = nullptr;
    leaveCascade();
  };
  wireCloseButtons(order, closeButtonNames(*order), close);
  ui::onClose(host.oShell, close);

  startLog(" Load order or set Focus ");
  loadInto(order, list, mode, number, object, archive, std::move(lock));
  startLog(" Show Window ");
  order->show();
  host.oShell->show();
}

void singleWindow(List* list, const std::string& mode, const std::string& number,
                  const platform::Value& object, bool archive, orv::order::OrderLock lock) {
  PubValues& p = pub();
  const EntryHost host = mainWindowHost(list);
  if (!host.oShell) {
    platform::runtimeLog("Order entry: no main window to show the order in");
    return;
  }
  startLog(" SetTitle ");
  setEntryTitle(host.oShell, 7099);
  startLog(" Create OrderDLG ");
  // The window kept from the last order, when it is still there.
  Order* order = p.lPubOrder && list ? dynamic_cast<Order*>(list->oOrderDlg) : nullptr;
  // One that a separate window holds meanwhile (the mode changed) is not it.
  if (order && !host.area->isAncestorOf(order)) order = nullptr;
  if (order) {
    order->DeleteShape();
  } else {
    order = new Order(host.area, nullptr, {4, 1}, entrySize(host, kOrderWindowNeeds), false);
    order->create();
  }
  if (list) list->oOrderDlg = order;
  order->oList = list;
  order->oShell = host.oShell;
  fillHost(host, order, kOrderWindowNeeds);

  startLog(" Set Buttons ");
  QPointer<Order> window(order);
  // lExit of this call: the loop ends on the close the buttons aim at the window.
  auto lExit = std::make_shared<bool>(false);
  wireCloseButtons(order, closeButtonNames(*order), [window, lExit] {
    if (!window || !window->checkUpd()) return;
    *lExit = true;
    ui::post(window, ui::ev::Close);
  });

  startLog(" Load order or set Focus ");
  loadInto(order, list, mode, number, object, archive, std::move(lock));
  startLog(" Show Window ");

  hideListView(host.oShell, list);
  order->show();
  startLog(" Start Eventloop Order ");
  if (list) list->showWait(false);

  QPointer<Order> outer = gSingleOrder;
  gSingleOrder = order;
  // Ends on a close aimed at the order window (the buttons post it), on its
  // destruction or on lPubExit; other windows' closes go to those windows.
  ui::runModalLoop(order);
  gSingleOrder = outer;

  QPointer<ui::VQ_ShellDialog> main(host.oShell);
  if (!main) return;
  showListView(main, list);
  setEntryTitle(main, 7098);
  if (!window) {
    if (list) list->oOrderDlg = nullptr;
    p.lPubOrder = false;
    return;
  }
  if (singleWindowMode()) {
    window->hide();
    window->clear();
    p.lPubOrder = true;
  } else {
    window->destroy();
    if (list) list->oOrderDlg = nullptr;
    p.lPubOrder = false;
  }
}

}  // namespace

void OrderEntry(List* list, const std::string& mode, const std::string& number, const platform::Value& order,
                bool archive, orv::order::OrderLock lock) {
  startLog(" Create Shell OrderEntry ");
  if (singleWindowMode())
    singleWindow(list, mode, number, order, archive, std::move(lock));
  else
    separateWindow(list, mode, number, order, archive, std::move(lock));
}

bool singleOrderMayClose() { return !gSingleOrder || gSingleOrder->checkUpd(); }

}  // namespace orv::app
