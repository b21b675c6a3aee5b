#pragma once
// Registers the lens optics functions by name (settings expressions and other
// areas call them).
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::optics {

void registerOpticsFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::optics
