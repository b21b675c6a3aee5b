#include "shape/tracer/TracerAnalyse.h"

#include <array>
#include <cctype>

#include "config/CipherKey.h"
#include "shape/tracer/NidekRecord.h"
#include "shape/tracer/OblRecord.h"

namespace orv::shape::tracer {

namespace {

bool startsWithNidekMarker(std::string_view v) {
  static constexpr std::array<std::string_view, 8> kMarkers = {"4601", "4602", "5001", "5002",
                                                               "4603", "5003", "4600", "5000"};
  if (v.size() < 4) return false;
  for (std::string_view m : kMarkers)
    if (v.substr(0, 4) == m) return true;
  return false;
}

// Characters 13 to 16 (the radius at 0 degrees) as a hexadecimal number;
// nullopt when the text does not reach them or they are no hex digits.
std::optional<unsigned> firstRadiusField(std::string_view v) {
  if (v.size() < 16) return std::nullopt;
  unsigned n = 0;
  for (char c : v.substr(12, 4)) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    n = n * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                           ? c - '0'
                                           : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10);
  }
  return n;
}

// A Nidek record: its marker and a radius field that can be read. The byte
// order shows in the radius: 10.00 to 40.00 mm read high byte first. A frame
// may have another radius at 0 degrees, so a record that is no frame in the
// order the field tells, but one in the other, is read in the other.
std::optional<std::string> nidekType(std::string_view v) {
  if (!startsWithNidekMarker(v)) return std::nullopt;
  const std::optional<unsigned> radius = firstRadiusField(v);
  if (!radius) return std::nullopt;
  bool network = *radius > 4000 || *radius < 1000;
  if (!readsAsNidekFrame(v, network) && readsAsNidekFrame(v, !network)) network = !network;
  return network ? "NDKLAN" : "NDKNAT";
}

// An OBL record: the length it announces is a whole record and no more than
// follows, the record begins with a frame's or a pattern's mark, and it reads
// as a frame. The second record byte is the frame tilt, which says nothing of
// the format. A Fuji record of some radii begins the same way; its radii read
// as an OBL contour are no frame's, so it goes on to the length rules.
bool oblRecord(std::string_view h, std::string_view d) {
  if (d.size() < 3) return false;
  const size_t announced =
      static_cast<unsigned char>(d[0]) + 256 * static_cast<size_t>(static_cast<unsigned char>(d[1]));
  const auto kind = static_cast<unsigned char>(d[2]);
  return announced >= kOblRecordSize && announced <= d.size() - 2 && (kind == 0x46 || kind == 0x50) &&
         readsAsOblFrame(h);
}

bool contains(std::string_view v, std::string_view part) { return v.find(part) != std::string_view::npos; }
bool endsWith(std::string_view v, std::string_view tail) {
  return v.size() >= tail.size() && v.substr(v.size() - tail.size()) == tail;
}

std::string upper(std::string_view v) {
  std::string u(v);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

}  // namespace

AnalysedTracer analyseTracer(std::string_view input) {
  const std::string h = upper(input);
  // Text that is not hexadecimal has no decoded view: only the tests on the
  // text itself can match it.
  std::string d;
  if (!config::hexToBytes(h, d)) d.clear();
  auto asHex = [&] { return std::optional<std::string>(config::bytesToHex(input)); };

  if (auto t = nidekType(h)) return {*t, std::nullopt};
  if (auto t = nidekType(d)) return {*t, d};
  if (oblRecord(h, d)) return {"OBL", std::nullopt};
  if (contains(h, "01BINAIRE")) return {"QAMNAT", asHex()};
  if (contains(d, "01BINAIRE")) return {"QAMNAT", std::nullopt};
  if (contains(h, "TRCFMT=")) return {"OMAVCA", asHex()};
  if (contains(d, "TRCFMT=")) return {"OMAVCA", std::nullopt};
  if (contains(d, "_GEODX") || contains(d, "_GEOSX")) return {"MEIVCA", std::nullopt};
  if (contains(h, "[LENS0]") || contains(upper(d), "[LENS0]")) return {"FRAL", std::nullopt};
  if (endsWith(h, "FIN")) return {"QAMNAT", asHex()};
  if (endsWith(d, "FIN")) return {"QAMNAT", std::nullopt};
  if (d.size() == 925) return {"WCONAT", std::nullopt};
  if (d.size() == 3568) return {"XIQNAT", std::nullopt};
  if (h.size() == 3408) return {"TKBNAT", std::nullopt};
  if (h.size() == 19264) return {"FJINAT", asHex()};
  if (h.size() == 38528) return {"FJINAT", std::nullopt};
  if (h.size() == 512 || h.size() == 1440) return {"TBLNAT", std::nullopt};
  if (h.size() == 524) return {"TBLOLF", std::nullopt};
  return {};
}

}  // namespace orv::shape::tracer
