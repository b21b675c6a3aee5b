/*
 * Takes a save from the order window through a fixed run of stages: checks, gathering the pages
 * into the order, the check of the whole order, then number, adjustment, write and price viewer. A
 * stage that answers false ends the run, so each later stage may count on the earlier ones having
 * passed. The write of a new order is also offered through a registered object to code that knows
 * only the OrderSaveRoad interface.
 */
#include "order/flow/SaveRoad.h"

#include "order/OrderSaveRoad.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/flow/RefusalText.h"

namespace orv::order::flow {

namespace {

class FlowSaveRoad final : public orv::order::OrderSaveRoad {
 public:
  int storeNew(orv::order::Order_Header& order, const orv::order::OrderStorage& storage) const override {
    return storeNewOrder(order, storage);
  }
  std::string refusedWhy(const orv::order::Order_Header& order,
                         const orv::order::OrderStorage& storage) const override {
    std::string why = refusalText(storage.refusalCause(order));
    // A cause of kind None gives an empty line; the order's own cError then stands in for it.
    return why.empty() ? order.cError : why;
  }
};

}  // namespace

// Without an event the flags go nowhere, so a caller that passes flags must pass the event too.
int storeNewOrder(orv::order::Order_Header& order, const orv::order::OrderStorage& storage,
                  orv::order::OrderStatusEvent* event,
                  const std::vector<std::pair<std::string, std::string>>& flags, bool textsChecked) {
  // Neither store takes a number given ahead as the one to draw.
  order.cOrdNumb.clear();
  orv::order::SaveOptions options;
  options.textsChecked = textsChecked;
  return event ? storage.saveWithEvent(order, options, *event, flags) : storage.save(order, options);
}

void registerSaveRoad() {
  // setOrderSaveRoad gets a bare pointer, so the object is static and outlives this call;
  // registering again hands over the same one.
  static const FlowSaveRoad road;
  orv::order::setOrderSaveRoad(&road);
}

bool saveOrder(OrderStore& store, orv::order::Order_Header& order, SaveWindowParts& window,
               const SaveCall& call) {
  // Settings, the user, the page checks, the click fee.
  store.begin(order);
  // A calculation (call.store false) skips mayStore and storableHere but still goes through the
  // page checks and the click fee.
  if (call.store && !store.mayStore()) return false;
  if (!window.pagesValid(call.calc)) return false;
  if (call.store && !store.storableHere()) return false;
  const auto [right, left] = window.products();
  if (!store.clickFeeAgreed(right, left, call.store)) return false;

  // The pages into the order tree.
  const SaveWindow state = window.state();
  store.collect(order, state, window.selectionTypeS());
  window.lensInto(order);
  store.collectShape(order, window.shape());
  window.framesInto(order);
  store.collectEnd(order, state);

  if (!window.orderValid(call.calc)) {
    store.checkFailed(order, state);
    return false;
  }
  store.restore(order, state);
  if (!store.number(order, state, call.store)) return false;
  if (!store.adjust(order, state, call.store)) return false;
  // A calculation ends here as a success, before the write stage.
  if (!call.store) return true;

  // The order with its status event, or a temporary copy for the price
  // viewer, which stores it.
  const SaveWrite written = store.store(order, state, call.control);
  if (written == SaveWrite::Failed) return false;
  if (written == SaveWrite::Duplicate) {
    window.focusNumber();
    return false;
  }
  // Only the result Stored is offered to the viewer, and any answer but Save returns before
  // forget() and stored(), so the window is not moved on to the next order.
  if (written == SaveWrite::Stored && store.settings().priceViewer &&
      store.handOff(order, state, call.control, call.autoSave, call.orderView) != ViewerAnswer::Save)
    return false;
  store.writeShapeFile(order);

  // The message is made while the order is still whole: stored() gets it as non-const and readies
  // the window for the next one.
  const std::string message = store.savedMessage(order);
  store.forget();
  window.stored(order, message);
  return true;
}

}  // namespace orv::order::flow
