#pragma once
// The measurement list of the Aberlux measuring device, asked for by one
// SOAP call: the request body comes from "test.xml" of the working folder,
// the request and the answer are written to "req_<action>.xml" and
// "resp_<action>.xml" there, and the answer's values are shown one record
// a line. Settings: section ABERLUX of "INTERFACE.INI" (docs/formats/aberlux.md).
#include <string_view>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::formats::exchange {

inline constexpr std::string_view kAberluxSection = "ABERLUX";

// Always 0; a call that brings no answer says so in a message and writes no
// answer file.
double IMPORTABERLUX();

void registerAberluxFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::formats::exchange
