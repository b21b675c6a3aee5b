#pragma once
// ImportOrder by name: the import run of an order interface with its result
// window. Called by the start in import mode and by the order list.
#include <QWidget>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::windows::orderlist {

// cInterface: the interface (section of "INTERFACE.INI"); cLastOrder: by
// reference, the last stored order in single mode; owner: of the result
// window. False when another workstation imports, -1 without interface or
// file, otherwise the number of order entries read.
platform::Value ImportOrder(const platform::Value& cInterface, platform::Value& cLastOrder,
                            const platform::Value& lUseOrdering, const platform::Value& lRestore,
                            QWidget* owner);

void registerImportOrderFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::windows::orderlist
