#pragma once
// What the order list asks of an open order or calculation window. The
// windows live in areas the list does not link, so whoever builds them
// installs these calls once; an empty call answers "nothing unsaved", "no
// frame tab", and a load goes to the entry function instead.
#include <QWidget>
#include <functional>
#include <string>

#include "order/OrderStorage.h"

namespace orv::windows::orderlist {

struct EntryWindowAccess {
  // The lens page of the order window holds unsaved changes.
  std::function<bool(QWidget* order)> unsavedChanges;
  // LoadOrder of the order window: number, mode letter, archive tables.
  std::function<void(QWidget* order, const std::string& number, const std::string& mode, bool archive)>
      loadOrder;
  // LoadOrder for update ("U") with the order's lock, which the window takes
  // out of lock; without this call the lock stays with the list.
  std::function<void(QWidget* order, const std::string& number, bool archive, orv::order::OrderLock& lock)>
      loadForUpdate;
  // The order window's frame catalogue tab; null when it has none.
  std::function<QWidget*(QWidget* order)> frameTab;
  // LoadOrder of the calculation window.
  std::function<void(QWidget* calc, const std::string& number)> loadCalculation;
};

EntryWindowAccess& entryWindowAccess();

}  // namespace orv::windows::orderlist
