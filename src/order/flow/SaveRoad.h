#pragma once
// The order window's save as one road: the stages of OrderStore in their
// order, the status event and the hand-off to the price viewer. What only
// the window knows (its pages, their checks and questions, the number
// field, the window after the save) it gives through SaveWindowParts.
#include <string>
#include <utility>
#include <vector>

#include "order/flow/OrderStore.h"

namespace orv::order {
class OrderStatusEvent;
}

namespace orv::order::flow {

class SaveWindowParts {
 public:
  virtual ~SaveWindowParts() = default;
  virtual SaveWindow state() const = 0;
  // The checks of the page left last, the lens page and the logistics page;
  // false once the page said why and came to the front.
  virtual bool pagesValid(bool lCalc) = 0;
  // The two sides' lens products (either may be none), for the click fee.
  virtual std::pair<catalogue::LensProduct*, catalogue::LensProduct*> products() const = 0;
  // Whether the lens page's selection panel says order type "S".
  virtual bool selectionTypeS() const = 0;
  // The pages into the rebuilt order: the lens page first, then the shape
  // and individual objects, then the frame and logistics pages.
  virtual void lensInto(orv::order::Order_Header& order) = 0;
  virtual SaveShape shape() const = 0;
  virtual void framesInto(orv::order::Order_Header& order) = 0;
  // The whole order's check; false once it said why.
  virtual bool orderValid(bool lCalc) = 0;
  // A typed job number is taken: the number field gets the focus.
  virtual void focusNumber() = 0;
  // The order is stored: the window for the next one. message names the
  // stored order.
  virtual void stored(orv::order::Order_Header& order, const std::string& message) = 0;
};

struct SaveCall {
  bool store = true;  // false: the order is only collected (a calculation)
  bool calc = false;
  bool control = false;
  bool autoSave = true;
  bool orderView = false;
};

// The road's write of a new order, numbered by the write: the window's
// save and the import (through order::OrderSaveRoad) both store one so.
// With an event, the order and its event go in all or nothing (the
// storage's saveWithEvent). textsChecked: the caller had the storage's
// checkTexts find the order's texts fit (SaveOptions::textsChecked).
int storeNewOrder(orv::order::Order_Header& order, const orv::order::OrderStorage& storage,
                  orv::order::OrderStatusEvent* event = nullptr,
                  const std::vector<std::pair<std::string, std::string>>& flags = {},
                  bool textsChecked = false);

// Puts this road's write in for the areas below the flow
// (order::setOrderSaveRoad); the program does at start, a test that
// imports orders in its set-up.
void registerSaveRoad();

// False when a check, a question or the write stopped the save.
bool saveOrder(OrderStore& store, orv::order::Order_Header& order, SaveWindowParts& window,
               const SaveCall& call);

}  // namespace orv::order::flow
