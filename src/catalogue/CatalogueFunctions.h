#pragma once
// Registers the catalogue's public functions by name (importers, exporters and
// settings expressions call them so).
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::catalogue {

void registerCatalogueFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::catalogue
