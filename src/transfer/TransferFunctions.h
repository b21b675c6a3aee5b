#pragma once
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::transfer {

// The server call class and the FTP fetch, by name.
void registerTransferFunctions(platform::FunctionRegistry& r);

}  // namespace orv::transfer
