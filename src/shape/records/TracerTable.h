#pragma once
// The frame tracers the program can talk to, and the names b2bOptic orders
// give them. A tracer code has six characters: device family, then protocol
// or way of capture ("VCA", "LAN", "NAT", "IMP" ...).
#include <filesystem>
#include <string>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::shape::records {

// Column positions (0-based) of a tracer table row.
enum TracerColumn {
  kTrcCode,
  kTrcModel,
  kTrcOma,
  kTrcKind,
  kTrcBaud,
  kTrcParity,
  kTrcDataBits,
  kTrcStopBits,
  kTrcSoftware,
  kTrcHardware,
  kTrcDtr,
};

// The full table when both tracer libraries lie in the folder (only their
// presence counts), else the reduced one. A new array at every call.
platform::Array tracerTable(const std::filesystem::path& programFolder);

// Tracer code to the device model and data format an order carries.
void tracerToXml(const std::string& code, std::string& format, std::string& model);
// Data format and device model back to a tracer code.
std::string tracerFromXml(const std::string& format, const std::string& model);

// GETALLTRACER() and TranslateTracer(@cTracer, @cTrcFormat, @cTrcType, cMode).
void registerTracerTableFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::shape::records
