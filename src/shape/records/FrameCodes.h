#pragma once
// A side's frame description in two notations: the pair of ten-character
// codes the order side keeps (cFormat, cFacette; the older order table and
// the EDIFACT and MDM5 files carry them) and the nine VCA frame values
// FTYP, ETYP, PINB, FPINB, BEVP, BEVM, GWIDTH, GDEPTH, POLISH.
#include <array>
#include <string>
#include <string_view>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::shape::records {

using FrameValues = std::array<std::string, 9>;

struct FrameCodes {
  std::string frame = std::string(10, ' ');
  std::string edge = std::string(10, ' ');
};

// Codes to values; values the codes do not give stay empty. False only for a
// frame-type letter outside M, Z, R, T, N (the values are still made).
bool frameValuesFromCodes(std::string_view frame, std::string_view edge, FrameValues& values);
// Values to codes, both ten characters. A bevel position "4" writes "50"
// into the bevel value first, as the codes carry it.
FrameCodes frameCodesFromValues(FrameValues& values);

// TRANSLATEFRAME(aCodes, aValues, cMode) by name; mode "FK2VCA" or
// "VCA2FK" (also spelt "FD2VCA", "VCA2FD").
void registerFrameCodeFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::shape::records
