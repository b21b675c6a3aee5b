#pragma once
// The runtime's own functions that index keys, filters and menu entries use:
// UPPER, LOWER, TRIM, RTRIM, LTRIM, ALLTRIM, SUBSTR, LEFT, RIGHT, LEN, STR,
// VAL, DTOS, PADR, PADL, EMPTY, IIF, EVAL. functions() holds them from the
// start; this is for a registry of one's own.
namespace orv::platform {

class FunctionRegistry;

void registerRuntimeFunctions(FunctionRegistry& registry);

}  // namespace orv::platform
