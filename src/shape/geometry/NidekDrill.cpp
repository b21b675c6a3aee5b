/*
 * Encodes and decodes the little binary fields of Nidek records and, on top of them, whole drill
 * records. GENERATENDKDRILL writes holes and ANALYSENDKDRILL reads one back, so the byte offsets
 * in the two must stay in step. readNidekDrillSection finds the drill section in a longer text,
 * cuts it into records and passes them to ANALYSENDKDRILL. The by-name functions at the end wrap
 * these for callers that hold plain values and arrays.
 */
#include "shape/geometry/NidekDrill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::shape::geometry {

using platform::equalsExact;
using platform::Value;

namespace {

constexpr double kNidekHoleThickness = 1.8;
constexpr double kNidekDefaultThickness = 2.0;
// Two-byte length fields in hundredths: the reader takes values above 32768
// as negative, so this is the widest range that reads back as written.
constexpr double kHundredthsLimit = 32767.0;

// Reading past the end gives 0, which lets the readers below take short input without their own
// length checks.
unsigned byteAt(std::string_view s, size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; }

// The bytes 0x18 0xFC make 64536, which is above 32768 and so becomes -1000, or -10.00 mm.
double signedHundredths(std::string_view record, size_t offset) {
  double v = byteAt(record, offset) + 256.0 * byteAt(record, offset + 1);
  if (v > 32768) v -= 65536;
  return v / 100;
}

// Clipping has to come before encoding, because ENCODENDK would accept up to 65535 in two bytes
// and the reader would take that as negative. 12.34 mm is stored as 1234, bytes 0xD2 0x04; 500 mm
// is stored as 32767.
std::string lengthField(double mm) {
  const double h = std::clamp(platform::roundHalfAway(mm * 100, 0), -kHundredthsLimit, kHundredthsLimit);
  return ENCODENDK(h, 2, "LAN");
}

}  // namespace

std::string ENCODENDK(double value, long long bytes, std::string_view mode) {
  if (bytes < 1 || bytes > 8 || std::isnan(value)) return {};
  const int bits = static_cast<int>(bytes) * 8;
  // Eight bytes need their own case, since shifting a 64-bit number by 64 is undefined.
  const std::uint64_t mask = bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
  const double v = platform::roundHalfAway(value, 0);
  std::uint64_t u;
  // The range is checked before the conversion to an integer, which is undefined for a value that
  // does not fit. Positive values may use the full unsigned range, negative ones stop at half of
  // it; the mask then cuts -1 in two bytes to 0xFFFF.
  if (v >= 0) {
    u = v >= std::ldexp(1.0, bits) ? mask : static_cast<std::uint64_t>(v);
  } else {
    const double lowest = -std::ldexp(1.0, bits - 1);
    u = static_cast<std::uint64_t>(static_cast<std::int64_t>(std::max(v, lowest))) & mask;
  }
  std::string out(static_cast<size_t>(bytes), '\0');
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
  // The bytes were laid down lowest first, so 258 in two bytes is 02 01, and 01 02 after the
  // reversal.
  if (equalsExact(mode, "RS2")) std::reverse(out.begin(), out.end());
  return out;
}

double decodeNdkNumber(std::string_view bytes) { return byteAt(bytes, 0) + 256.0 * byteAt(bytes, 1); }

std::string decodeNdkText(std::string_view bytes) {
  // Without this check the unsigned length below would wrap for a short message.
  if (bytes.size() <= 12) return {};
  return std::string(bytes.substr(9, bytes.size() - 12));
}

std::string ANALYSENDKDRILL(std::string_view record, DrillHole& hole) {
  hole = DrillHole{};
  hole.startX = signedHundredths(record, 0);
  hole.startY = signedHundredths(record, 2);
  hole.endX = signedHundredths(record, 4);
  hole.endY = signedHundredths(record, 6);
  hole.diameter = signedHundredths(record, 10);
  hole.depth = signedHundredths(record, 20);
  hole.thickness = kNidekHoleThickness;
  hole.hasAngles = true;
  hole.angleMode = "F";
  // The side decides last, once the coordinates are filled in, because mirroring works on the
  // finished hole.
  if (byteAt(record, 8) == 0) return "R";
  hole = mirrored(hole);
  return "L";
}

std::string GENERATENDKDRILL(const DrillList& holes, std::string_view side) {
  const bool left = equalsExact(side, "L");
  std::string out;
  // The fields and zero fillers add up to 32 bytes: coordinates at 0, side at 8, diameter at 10,
  // depth at 20. Thickness and angles are not written, so a hole read back has the fixed ones.
  for (const DrillHole& h : holes) {
    const DrillHole w = left ? mirrored(h) : h;
    out += lengthField(w.startX) + lengthField(w.startY) + lengthField(w.endX) + lengthField(w.endY);
    out += ENCODENDK(equalsExact(side, "R") ? 0 : 1, 2, "LAN");
    out += lengthField(w.diameter);
    out += std::string(8, '\0');
    out += lengthField(w.depth);
    out += std::string(10, '\0');
  }
  return out;
}

DrillList readNidekDrillSection(std::string_view text, std::string_view side) {
  const size_t marker = text.find("EXTENDED");
  if (marker == std::string_view::npos) return {};
  const std::string_view section = text.substr(marker + 8);
  // After the marker come a two-byte length, a byte that must be 2 and one that is not examined.
  // The size check also keeps the subtraction of 4 below from wrapping.
  if (section.size() < 4 || byteAt(section, 2) != 2) return {};
  const auto length = static_cast<size_t>(decodeNdkNumber(section));
  if (length <= 2) return {};
  // The length counts the two bytes after it, so two records of 32 bytes are announced as 66. A
  // length beyond the text is cut to what is there.
  const std::string_view records = section.substr(4, std::min(length - 2, section.size() - 4));
  DrillList out;
  for (size_t at = 0; at + kNidekDrillRecord <= records.size(); at += kNidekDrillRecord) {
    DrillHole hole;
    const std::string recordSide = ANALYSENDKDRILL(records.substr(at, kNidekDrillRecord), hole);
    hole.nidekThickness = kNidekDefaultThickness;
    if (equalsExact(recordSide, side)) out.push_back(std::move(hole));
  }
  return out;
}

void registerNidekFunctions(platform::FunctionRegistry& r) {
  r.bind("ENCODENDK",
         [](double value, double bytes, std::string_view mode) {
           // Clamping to 0 and 9 makes the conversion to an integer defined for huge values, and
           // both bounds are still refused by ENCODENDK, so a count of -3 or 1000 gives empty
           // text.
           return std::isfinite(bytes)
                      ? ENCODENDK(value, static_cast<long long>(std::clamp(bytes, 0.0, 9.0)), mode)
                      : std::string();
         },
         {"nValue", {"nBytes", 4}, {"cMode", "LAN"}});
  r.bind("DECODENDK",
         [](std::string_view bytes, std::string_view type) -> Value {
           if (equalsExact(type, "N")) return decodeNdkNumber(bytes);
           return decodeNdkText(bytes);
         },
         {"cBytes", {"cType", "N"}});
  r.bind("ANALYSENDKDRILL",
         [](std::string_view record, Value& hole) {
           DrillHole h;
           std::string side = ANALYSENDKDRILL(record, h);
           const Value filled = drillValue(h);
           // An array passed in is refilled in place, so other holders of it see the hole; a
           // variable without one gets a new array.
           if (hole.isArray())
             *hole.array() = *filled.array();
           else
             hole = filled;
           return side;
         },
         {"cRecord", "aHole"});
  r.bind("GENERATENDKDRILL",
         [](const Value& holes, std::string_view side) {
           // A list that can't be read as holes gives empty text, the same as an empty list.
           const std::optional<DrillList> list = drillListFrom(holes);
           return list ? GENERATENDKDRILL(*list, side) : std::string();
         },
         {"aSideList", "cSide"});
}

}  // namespace orv::shape::geometry
