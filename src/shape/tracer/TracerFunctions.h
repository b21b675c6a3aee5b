#pragma once
// Offers the tracer conversion object by name.
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::shape::tracer {

void registerTracerFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::shape::tracer
