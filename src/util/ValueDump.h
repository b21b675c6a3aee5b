#pragma once
// Any value as readable text, shown in a message box, added to a file or
// only returned. Target: NIL (message box), "STRING" (only returned) or a
// file name. Mode: "N" new file, "O" no output, NIL append.
#include <string>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::util {

std::string OUTPUT(const platform::Value& value, const platform::Value& target = {});
void OUTPUTWRITE(const std::string& text, const platform::Value& target, const platform::Value& mode = {});
std::string OUTPUTARRAY(const platform::Value& array, const platform::Value& target = {},
                        const platform::Value& mode = {}, int level = 0);
std::string GETARRAYSTRING(const platform::Value& array, int level = 0);
// Members flagged secret (passwords) are masked.
std::string OUTPUTOBJECT(const platform::Value& object, const platform::Value& target = {},
                         const platform::Value& mode = {}, bool showNil = true, int level = 0);

// The text form of a single value ("NIL", ".T.", the default number text ...).
std::string dumpText(const platform::Value& value);

// Registers the functions above by name.
void registerValueDumpFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::util
