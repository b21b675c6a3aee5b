#pragma once
// Tracer records made from their layouts (docs/formats/tracer-records.md),
// for the decoder tests: Nidek records in the serial and the network
// framing, FRAL radii texts and tableau texts. The decoders of further
// device families add their layouts here.
#include <cstddef>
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

// Weco: a side block of 128 points, the first at 270 degrees, each
// further one 2.8125 degrees on; radii in mm, neighbours within 1.56 mm.
struct WecoBlock {
  char status = '0';
  std::vector<double> radii;  // empty: an absent block (start value "000")
  int circumferenceTenths = 0, widthTenths = 0, heightTenths = 0;
};
struct WecoLayout {
  int dblTenths = 0;
  WecoBlock first, second;
  size_t length = 925;
};
// The 128 radii of a contour given by radiusAt(angle), in block order.
std::vector<double> wecoRadii(double (*radiusAt)(double angle));
std::string wecoBytes(const WecoLayout& layout);

// QAM: a side block of 801 points {x, y} in hundredths (neighbours within
// -128 ... 127), 1604 bytes.
struct QamPoint {
  int x = 0, y = 0;
};
std::vector<QamPoint> qamPoints(double (*radiusAt)(double angle), double shiftX = 0);
std::string qamBlock(const std::vector<QamPoint>& points);
// The fixed layout: DBL text at offset 281, blocks at 433 and 2239.
std::string qamFixed(const std::string& dblText, const std::string& right, const std::string& left);

// count radii in hundredths (or micrometres: scale 1000) of radiusAt at
// first, first + 360 / count ... degrees.
std::vector<int> radiiAt(double (*radiusAt)(double angle), int count, double first = 0, double scale = 100);

// XIQ: the reception's 512 zero bytes, then per side a first radius
// (little-endian, hundredths) and 1499 signed steps, the half distance and
// the frame curve; the left side 1515 bytes after the right.
struct XiqLayout {
  std::vector<int> right = constantRadii(2500, 1500), left = constantRadii(2500, 1500);
  char dblFlag = 'B';  // offset 530
  unsigned halfR = 0, halfL = 0, curveR = 0, curveL = 0;
  size_t length = 3556;
};
std::string xiqBytes(const XiqLayout& layout);

// Takubo: the record text, a 13-character head, then the first side block
// (radius 1 as four digits and 399 steps as two, each least significant
// digit first), a separator and a second block; 400 radii in hundredths.
std::string takuboText(const std::vector<int>& radii, size_t length = 1704);

// OBL: a two-byte length (little-endian), then the record.
struct OblLayout {
  uint8_t kind = 0x46, tilt = 0, curve = 0;
  unsigned centreDistance = 0;  // bytes 4-5
  std::vector<int> radii = constantRadii(2500);
  unsigned circumferenceR = 0, circumferenceL = 0;  // bytes 1007-1008, 1009-1010
  size_t length = 1010;                             // record bytes that follow the length
  std::optional<unsigned> announced;                // the length written; nullopt: length
};
std::string oblBytes(const OblLayout& layout);

// Fuji: the kind, 4800 radii per side in micrometres (low byte first; empty:
// a block of zeros), the trailer with the centre distance and the curves.
struct FujiLayout {
  char kind = '5';
  std::vector<int> right, left;
  unsigned centreDistance = 0, curveR = 0, curveL = 0;  // hundredths
  size_t length = 19264;
};
std::string fujiBytes(const FujiLayout& layout);

}  // namespace orv::shape::tracer::test
