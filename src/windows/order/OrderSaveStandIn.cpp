// Stands in for the save until its own files land: records the call.
#include "platform/RuntimeLog.h"
#include "windows/order/Order.h"

namespace orv::windows::order {

bool Order::SaveOrder(bool lCalc) {
  aSaveCalls.push_back(lCalc ? "SaveOrder calc" : "SaveOrder");
  platform::runtimeLog("Order window: SaveOrder is not available yet");
  return false;
}

}  // namespace orv::windows::order
