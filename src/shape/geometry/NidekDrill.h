#pragma once
// Binary number fields of Nidek tracer records and the 32-byte drill records
// inside them. Byte strings hold NUL and 0x80-0xFF as they are.
//
// Fields never wrap and never widen: a value that does not fit is clipped
// to the field's range, and fractions round half away from zero.
#include <string>
#include <string_view>

#include "shape/geometry/DrillHoles.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::shape::geometry {

// Length of one drill record.
constexpr size_t kNidekDrillRecord = 32;

// The value as an n-byte field (1 to 8 bytes; otherwise the empty text):
// most significant byte first for "RS2" (the serial line), least significant
// first for any other mode (the network). A negative value is written in
// two's complement. The field holds -256^n / 2 to 256^n - 1.
std::string ENCODENDK(double value, long long bytes = 4, std::string_view mode = "LAN");
// Type "N": the first two bytes as an unsigned number, least significant
// first (a missing byte counts 0).
double decodeNdkNumber(std::string_view bytes);
// Any other type: the text part of a network message, without its first 9
// and last 3 bytes; empty for a message of 12 bytes or fewer.
std::string decodeNdkText(std::string_view bytes);

// Reads one drill record (bytes past its end count 0) into a 10-element
// hole (thickness 1.8, angle mode "F"); returns its side, "R" or "L".
// A left record holds x in the right lens's frame: x is negated.
std::string ANALYSENDKDRILL(std::string_view record, DrillHole& hole);
// The drill records of one side's holes; side "L" negates x, any side but
// "R" is written as left. Lengths in hundredths, within -327.67 to 327.67 mm.
std::string GENERATENDKDRILL(const DrillList& holes, std::string_view side);
// The holes of exactly `side` in the drill section after "EXTENDED", each
// with element 11 = 2.0. The section is read only as far as the text goes;
// a record cut short is dropped.
DrillList readNidekDrillSection(std::string_view text, std::string_view side);

void registerNidekFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::shape::geometry
