#pragma once
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::formats::b2boptic {

// Binds write_XML_B2B and read_XML_B2B to Order_Header and to Order_Side by
// name, and the functions CREATEXMLDATETIME and CORRECTABERLUX.
void registerB2bOpticFunctions(platform::FunctionRegistry& r);

}  // namespace orv::formats::b2boptic
