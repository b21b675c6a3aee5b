#pragma once
// The order import of the start in import mode: the waiting order files of
// one format ("FRAL", "XML", "CSVGLO" or "EDIFACT") from the import folders.
#include <string>

#include "platform/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::formats::exchange {

// Imports the waiting files of the format; openOrder may be set to the
// number of an order to open for editing afterwards. No format imports yet:
// nothing is read and the answer is false.
bool ImportOrder(const std::string& format, platform::Value& openOrder, const platform::Value& third,
                 bool restore, const platform::Value& fifth);

void registerImportOrderFunctions(platform::FunctionRegistry& r);

}  // namespace orv::formats::exchange
