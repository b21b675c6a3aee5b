#pragma once
// The JQX order manager's tracer settings ("JexaOrderL.ini") carried over
// into USER.INI [TRACER], so the next tracer thread opens the same device.
#include <string>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::formats::exchange {

// folder ends in "\"; always true.
bool JQX_IMPORTTRACERCONF(const std::string& folder);

void registerJqxTracerSettingsFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::formats::exchange
