#pragma once
// Tracer records made from their layouts (docs/formats/tracer-records.md),
// for the decoder tests: Nidek records in the serial and the network
// framing, FRAL radii texts and tableau texts. The decoders of further
// device families add their layouts here.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orv::shape::tracer::test {

// 1000 radii in hundredths of a mm; neighbours may differ by -128 ... 127.
std::vector<int> nidekRadii(double (*radiusAt)(double angle));
std::vector<int> constantRadii(int hundredths, int count = 1000);

struct NidekLayout {
  bool network = false;         // low byte first, network-only fields
  uint8_t kind = 0x46;          // byte 1: 0x46 frame, 0x50 pattern
  uint8_t tilt = 0, curve = 0;  // bytes 3 and 4, tenths
  unsigned centreDistance = 0;  // W(5)
  std::vector<int> right = constantRadii(2500);
  unsigned circumferenceR = 0, circumferenceL = 0;  // W(1013), W(1015)
  unsigned networkCentre = 0, networkDbl = 0;       // W(1021), W(1029)
  std::optional<std::vector<int>> left;             // network left block from byte 1071
  bool extended = false;                            // "EXTENDED" at byte 1071 instead
  size_t length = 0;  // bytes; 0: 1152 serial, 1070 network (2072 with a left block)
};

std::string nidekBytes(const NidekLayout& layout);
std::string nidekHex(const NidekLayout& layout);
std::string hexOf(const std::string& bytes);

// Radii in tenths of a mm, each as three digits and a comma.
std::string fralText(const std::vector<int>& tenths);
// Radii in hundredths as four-digit fields; with a DBL (hundredths) the
// 12-character head of the 524-character form goes first.
std::string tableauText(const std::vector<int>& hundredths, std::optional<int> dbl = std::nullopt);

}  // namespace orv::shape::tracer::test
