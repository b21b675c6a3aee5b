#pragma once
// The public functions of the ZU6 DBF area that other areas and settings
// call by name.
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::catalogue::zu6 {

void registerCatalogueZu6Functions(platform::FunctionRegistry& registry);

}  // namespace orv::catalogue::zu6
