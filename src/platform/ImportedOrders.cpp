#include "platform/ImportedOrders.h"

#include <mutex>

namespace orv::platform {

namespace {

std::mutex& guard() {
  static std::mutex m;
  return m;
}
std::vector<std::string>& numbers() {
  static std::vector<std::string> n;
  return n;
}

}  // namespace

void noteImportedOrder(const std::string& ordNumb) {
  std::lock_guard lock(guard());
  numbers().push_back(ordNumb);
}

std::vector<std::string> importedOrdersOfRun() {
  std::lock_guard lock(guard());
  return numbers();
}

void clearImportedOrders() {
  std::lock_guard lock(guard());
  numbers().clear();
}

}  // namespace orv::platform
