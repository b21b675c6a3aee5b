#include "app/entry/EntryFunctions.h"

#include <QApplication>
#include <optional>
#include <string>
#include <utility>

#include "app/entry/CalcEntry.h"
#include "app/entry/OrderEntry.h"
#include "order/OrderLockValue.h"
#include "platform/runtime/FunctionRegistry.h"
#include "transfer/ConsultInterface.h"
#include "ui/WindowValue.h"
#include "windows/calculation/CalcPages.h"
#include "windows/calculation/Calculation.h"
#include "windows/customer/SearchCust.h"
#include "windows/order/Consumer.h"
#include "windows/order/Order.h"
#include "windows/order/lens/Lens.h"
#include "windows/orderlist/EntryWindows.h"
#include "windows/orderlist/List.h"
#include "windows/tracer/ConfigTracer.h"
#include "windows/tracer/TableauDlg.h"

namespace orv::app {

using platform::Value;

namespace {

// The order list a settings expression passes as a window value.
windows::orderlist::List* listOf(const Value& v) {
  if (!v.isObject()) return nullptr;
  const auto window = std::dynamic_pointer_cast<ui::WindowValue>(v.object());
  return window ? dynamic_cast<windows::orderlist::List*>(window->window()) : nullptr;
}

// The measurements of a device in the customer search: the first display
// columns from the measurement's own fields, sorted by their texts.
std::optional<std::string> chooseMeasurement(const std::string& link,
                                             const std::vector<transfer::Measurement>& list) {
  const std::size_t columns = link == "ABERLUX" ? 5 : 4;
  windows::customer::TextRows rows;
  std::vector<std::vector<Value>> sort;
  std::vector<Value> ids;
  for (const transfer::Measurement& m : list) {
    std::vector<std::string> row;
    for (const auto& field : m.fields)
      if (row.size() < columns) row.push_back(field.second);
    row.resize(columns);
    sort.emplace_back(row.begin(), row.end());
    rows.push_back(std::move(row));
    ids.emplace_back(m.id);
  }
  Value chosen(0.0);
  windows::customer::SearchCustomer(QApplication::activeWindow(), {}, link, &rows, &ids, &chosen, &sort);
  if (chosen.isNumber() || chosen.text().empty()) return std::nullopt;
  return chosen.text();
}

}  // namespace

void installWindowHooks() {
  using windows::order::Order;
  windows::orderlist::EntryWindowAccess& access = windows::orderlist::entryWindowAccess();
  access.unsavedChanges = [](QWidget* window) {
    const auto* order = dynamic_cast<Order*>(window);
    if (!order) return false;
    const windows::order::Lens* page = order->lens();
    return page ? page->lUpdate : order->lUpdate;
  };
  access.loadOrder = [](QWidget* window, const std::string& number, const std::string& mode, bool archive) {
    auto* order = dynamic_cast<Order*>(window);
    if (!order) return;
    order->LoadOrder(number, mode, {}, {}, archive);
    // The open window takes the next order: it comes to the front.
    QWidget* top = order->oShell ? order->oShell.data() : order->window();
    top->raise();
    top->activateWindow();
  };
  access.loadForUpdate = [](QWidget* window, const std::string& number, bool archive,
                            orv::order::OrderLock& lock) {
    auto* order = dynamic_cast<Order*>(window);
    if (!order) return;
    order->LoadOrder(number, "U", {}, {}, archive, std::move(lock));
    QWidget* top = order->oShell ? order->oShell.data() : order->window();
    top->raise();
    top->activateWindow();
  };
  access.frameTab = [](QWidget* window) -> QWidget* {
    const auto* order = dynamic_cast<Order*>(window);
    return order && order->lFrame ? order->oFrameTab : nullptr;
  };
  access.loadCalculation = [](QWidget* window, const std::string& number) {
    auto* calc = dynamic_cast<windows::calculation::Calculation*>(window);
    if (!calc) return;
    calc->LoadOrder(number);
    calc->window()->raise();
    calc->window()->activateWindow();
  };
  transfer::consultHooks().chooseMeasurement = chooseMeasurement;
  transfer::consultHooks().consumer = [](order::Order_Header& order) {
    return windows::order::runConsumer(QApplication::activeWindow(), order);
  };
  // A tableau reception of a tracer thread opens the digitiser window on the GUI thread.
  windows::tracer::installTableauWindow();
  // The settings window's tracer page lives above the window's library.
  windows::tracer::installTracerPage();
  // The calculation window's pages live beside it, built when it is created.
  windows::calculation::installCalculationPages();
}

void registerEntryFunctions(platform::FunctionRegistry& r) {
  r.bind("OrderEntry",
         [](const Value& list, const std::string& mode, const std::string& number, const Value& order,
            bool archive, const Value& lock) {
           // The list's lock of an order for update is the window's from here on.
           OrderEntry(listOf(list), mode, number, order, archive, orv::order::takeLock(lock));
           return Value();
         },
         {"oList", "cMode", {"cNumber", ""}, "oOrder", {"lArchive", false}, "oLock"});
  r.bind("CalcEntry",
         [](const Value& list, const std::string& number, const Value& order,
            const std::optional<std::string>& mode) {
           CalcEntry(listOf(list), number, order, mode);
           return Value();
         },
         {"oList", {"cNumber", ""}, "oOrder", "cMode"});
}

}  // namespace orv::app
