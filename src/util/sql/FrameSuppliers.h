#pragma once
// The frame suppliers the frame catalogue offers.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orv::config {
class TIniFile;
}

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::util::sql {

// Pairs (code, name): from inventory_supplier (type 'F') when key TABLE of
// section INVENTORY_SUPPLIER of TABLE.INI is YES, else the ITEMnn entries of
// section FSUPPLIER of SALES.INI, else those of the inventory settings when
// the caller has them (no such settings object exists program-wide).
std::vector<std::pair<std::string, std::string>> LOADFSUPPLIER(
    const std::shared_ptr<config::TIniFile>& inventoryIni = nullptr);

// Registers the functions above by name.
void registerFrameSupplierFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::util::sql
