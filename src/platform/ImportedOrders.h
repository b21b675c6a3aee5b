#pragma once
// The order numbers that the order imports of this run stored, in import
// order, across every import (aPubImport holds only the last one's). The
// quit exports them.
#include <string>
#include <vector>

namespace orv::platform {

void noteImportedOrder(const std::string& ordNumb);
std::vector<std::string> importedOrdersOfRun();
// Tests: forgets the run's list.
void clearImportedOrders();

}  // namespace orv::platform
