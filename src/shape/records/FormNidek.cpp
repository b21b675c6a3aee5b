// Form_Header:setNidek and checkTracerString: outside tracer data into the
// shape record. The Nidek block is device input, so every position is
// checked against its length before anything is written.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "config/CipherKey.h"
#include "platform/Number.h"
#include "platform/runtime/Value.h"
#include "shape/geometry/DrillHoleText.h"
#include "shape/geometry/DrillHoles.h"
#include "shape/geometry/NidekDrill.h"
#include "shape/records/Form_Header.h"
#include "shape/records/NidekBevel.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::shape::records {

using platform::Array;
using platform::Value;

namespace {

constexpr std::string_view kExtended = "EXTENDED";

// 1-based positions of the fixed fields in the two framings.
struct Layout {
  // The two tables below fill these fields by position, so their values must follow the
  // declaration order.
  std::size_t frameKind = 1018, pdKind = 1019;
  std::size_t pdR, decYR, pdL, decYL, corrR, corrL;
  std::size_t pin, bevKindR, bevValueR, bevKindL, bevValueL;
  std::size_t last;  // the highest byte read
};
constexpr std::size_t kEdgeFinish = 1020, kDecXR = 1027, kDecXL = 1035;
// Both corrections name position 1037 here, so in the network framing the two sides share one
// value. `last` must cover the highest position read, as it is the one length setNidek checks for
// the fixed fields.
constexpr Layout kLan{1018, 1019, 1023, 1025, 1031, 1033, 1037, 1037, 1070, 1063, 1065, 1066, 1068, 1070};
constexpr Layout kNat{1018, 1019, 1022, 1024, 1030, 1032, 1036, 1038, 1054, 1055, 1056, 1057, 1058, 1058};

struct Bytes {
  std::string_view data;
  bool network;
  // No range check happens here; the caller checks the length first. The cast keeps bytes from
  // 0x80 up positive, which the frame codes 0x80 and 0x81 need.
  unsigned at(std::size_t position) const { return static_cast<unsigned char>(data[position - 1]); }
  // A signed 16-bit field in hundredths, as mm.
  double mm(std::size_t position) const {
    // Outside the network framing the high byte comes first: 0x0C 0x80 is 3200, or 32.00 mm.
    const double raw = network ? geometry::decodeNdkNumber(data.substr(position - 1, 2))
                               : at(position) * 256.0 + at(position + 1);
    // Values from 32768 up are negative numbers: 65436 becomes -100, or -1.00 mm.
    return (raw >= 32768 ? raw - 65536 : raw) / 100;
  }
};

struct FrameKind {
  unsigned code;
  const char *frame, *edge;
  bool polish;
};
// These rows leave polish at false, and the network branch takes lPolish from the edge finish byte
// instead.
constexpr std::array<FrameKind, 4> kLanKinds = {{{4, "3", "3"}, {2, "3", "2"}, {0, "2", "1"}, {1, "1", "1"}}};
constexpr std::array<FrameKind, 8> kNatKinds = {{{0x00, "1", "1", false},
                                                 {0x01, "2", "1", false},
                                                 {0x20, "3", "2", false},
                                                 {0x21, "3", "2", true},
                                                 {0x40, "3", "3", false},
                                                 {0x41, "3", "3", true},
                                                 {0x80, "1", "1", true},
                                                 {0x81, "2", "1", true}}};

template <std::size_t N>
const FrameKind* findKind(const std::array<FrameKind, N>& table, unsigned code) {
  // An unknown code gives null, on which the caller leaves the record's frame and edge types as
  // they were.
  for (const FrameKind& k : table)
    if (k.code == code) return &k;
  return nullptr;
}

void setBevel(Form_Side& side, unsigned kind, double value) {
  const NidekBevel bevel = nidekBevel(kind);
  side.cBevP = std::string(bevel.position);
  side.nBevM = nidekBevelValue(bevel.value, value);
}

// Where the extended block's fields start (0-based, just past the word) and
// whether the block reaches the fields its flag announces.
struct Extension {
  std::size_t start = 0;
  bool present = false, valid = false;
};
Extension findExtension(std::string_view data) {
  Extension e;
  const std::size_t marker = data.find(kExtended);
  if (marker == std::string_view::npos) return e;
  e.present = true;
  e.start = marker + kExtended.size();
  return e;
}

}  // namespace

// Any tracer type other than "NDKLAN" is read with the kNat positions. A false return comes before
// the first write, so the record is then unchanged. Later steps build on earlier ones: the heights
// need the boxes, and the bevels need the frame type.
bool Form_Header::setNidek(std::string_view data, std::string_view tracerType) {
  const bool lan = tracerType == "NDKLAN";
  const Layout& at = lan ? kLan : kNat;
  if (data.size() < at.last || !oSideR || !oSideL) return false;
  // The extended block is read in the network framing only; its flag and,
  // when set, its four fields must lie inside the block.
  const Extension ext = lan ? findExtension(data) : Extension{};
  if (ext.present) {
    // The flag is the third byte after the word, hence 3 bytes. The last field is a two-byte word
    // at offset 10, hence 12.
    if (data.size() < ext.start + 3) return false;
    const bool flag = static_cast<unsigned char>(data[ext.start + 2]) == 1;
    if (flag && data.size() < ext.start + 12) return false;
  }
  const Bytes b{data, lan};
  Form_Side& right = *oSideR;
  Form_Side& left = *oSideL;

  auto convert = std::make_shared<tracer::VQ_TracerConvert>();
  const std::string hex = config::bytesToHex(data);
  convert->SetTracerString(Value(hex), tracerType);
  cTracerHex = hex;
  // The type is read back from the converter, not copied from the argument.
  cTracerTyp = convert->GetTracerTyp();

  Array shapeR, shapeL;
  convert->Convert("ARR", "0", 360, shapeR, shapeL);
  right.aTrc = std::make_shared<Array>(std::move(shapeR));
  left.aTrc = std::make_shared<Array>(std::move(shapeL));
  lForm = true;

  // An absent row or column, or a cell that is not a number, reads as 0, so a short converter
  // result gives zeros instead of an invalid access. Column 0 is the right side, column 1 the
  // left.
  auto trcData = [&](std::size_t row, std::size_t column) {
    const platform::ArrayPtr& rows = convert->aTrcData;
    if (!rows || row >= rows->size() || !(*rows)[row].isArray()) return 0.0;
    const platform::ArrayPtr& pair = (*rows)[row].array();
    if (!pair || column >= pair->size() || !(*pair)[column].isNumber()) return 0.0;
    return (*pair)[column].number();
  };
  for (auto [side, column] : {std::pair{&right, 0u}, std::pair{&left, 1u}}) {
    side->aBox = std::make_shared<Array>(Array{Value(trcData(0, column)), Value(trcData(1, column))});
    side->nCirc = trcData(2, column);
    side->nFCrv = trcData(4, column);
  }
  nDbl = trcData(3, 0);

  right.aDrillhole = geometry::drillListValue(geometry::DECODEDRILLHOLE(data, "R", "NDK").list).array();
  left.aDrillhole = geometry::drillListValue(geometry::DECODEDRILLHOLE(data, "L", "NDK").list).array();

  // With bit 2 clear the field is split evenly between the eyes: 64.00 mm gives each side 32. With
  // the bit set each side's field is used as it stands.
  const bool halvePd = (b.at(at.pdKind) & 2) == 0;
  auto pd = [&](std::size_t position) { return halvePd ? b.mm(position) / 2 : b.mm(position); };
  auto boxHeight = [](const Form_Side& side) {
    return side.aBox && side.aBox->size() > 1 && (*side.aBox)[1].isNumber() ? (*side.aBox)[1].number() : 0.0;
  };
  const unsigned edgeFinish = lan ? b.at(kEdgeFinish) : 0;

  if (lan) {
    if (const FrameKind* k = findKind(kLanKinds, b.at(at.frameKind))) cFTyp = k->frame, cETyp = k->edge;
    lPolish = edgeFinish == 2 || edgeFinish == 6;
    right.nPD = pd(at.pdR);
    right.nDecY = b.mm(at.decYR);
    right.nDecX = b.mm(kDecXR);
    // Turns a height relative to the box centre into one above the box bottom: nDecY 3 with a 40
    // mm high box gives 23.
    right.nHeight = right.nDecY + boxHeight(right) / 2;
    left.nPD = pd(at.pdL);
    left.nDecY = b.mm(at.decYL);
    // The left side's sign is turned: a field of 2.50 is stored as -2.50.
    left.nDecX = -b.mm(kDecXL);
    left.nHeight = left.nDecY + boxHeight(left) / 2;
  } else {
    if (const FrameKind* k = findKind(kNatKinds, b.at(at.frameKind)))
      cFTyp = k->frame, cETyp = k->edge, lPolish = k->polish;
    for (auto [side, pdAt, decAt] :
         {std::tuple{&right, at.pdR, at.decYR}, std::tuple{&left, at.pdL, at.decYL}}) {
      side->nPD = pd(pdAt);
      side->nDecY = b.mm(decAt);
      side->nHeight = side->nDecY + boxHeight(*side) / 2;
      // This framing reads no horizontal decentration, so it is calculated from nPD, nDbl and the
      // box, which must all be set by now.
      side->CalcDecentration();
    }
  }
  right.nCorr = b.mm(at.corrR);
  left.nCorr = b.mm(at.corrL);

  // A rimless frame has no bevel; in the network framing an edge finish of
  // 1 means none either.
  const bool rimless = platform::leadingNumber(cFTyp) == 3;
  for (auto [side, kind, value] :
       {std::tuple{&right, at.bevKindR, at.bevValueR}, std::tuple{&left, at.bevKindL, at.bevValueL}}) {
    // For these two cases the bevel bytes of the block are not read.
    if (rimless)
      side->cBevP = "7", side->nBevM = 0;
    else if (lan && edgeFinish == 1)
      side->cBevP = "0", side->nBevM = 0;
    else
      setBevel(*side, b.at(kind), b.at(value));
  }

  const unsigned pin = b.at(at.pin);
  const double pinBevel = pin >= 1 && pin <= 3 ? 0.2 : 0;
  for (Form_Side* side : {&right, &left}) side->nFPinB = side->nPinB = pinBevel;

  // This comes after the fixed fields on purpose: with the flag set, its bevel replaces the one
  // chosen above, even for a rimless frame. The block holds one bevel, which serves both sides.
  // Width and depth are in hundredths, so 120 gives 1.20; a flag other than 1 sets both to 0.
  if (ext.present) {
    const std::size_t q = ext.start;
    if (static_cast<unsigned char>(data[q + 2]) == 1) {
      auto word = [&](std::size_t offset) { return geometry::decodeNdkNumber(data.substr(offset, 2)); };
      setBevel(right, static_cast<unsigned>(word(q + 4)), word(q + 6));
      left.cBevP = right.cBevP, left.nBevM = right.nBevM;
      for (Form_Side* side : {&right, &left}) {
        side->nGWidth = word(q + 8) / 100;
        side->nGDepth = word(q + 10) / 100;
      }
    } else {
      for (Form_Side* side : {&right, &left}) side->nGWidth = side->nGDepth = 0;
    }
  }
  return true;
}

// Text that is not valid hex comes back unchanged. When the bytes contain the format marker, lines
// starting with an underscore and empty lines are dropped and the rest end in CR LF: "_TRCFMT=1",
// CR, "B=2", LF leaves "B=2", CR, LF. Other data is just decoded and encoded again.
std::string Form_Header::checkTracerString(std::string_view hex) {
  std::string bytes;
  if (!config::hexToBytes(hex, bytes)) return std::string(hex);
  if (bytes.find("_TRCFMT=") != std::string::npos) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      // CR LF and a lone CR both become one LF, so the split below has a single separator to look
      // for.
      if (bytes[i] == '\r') {
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        text += '\n';
      } else {
        text += bytes[i];
      }
    }
    std::string kept;
    std::size_t start = 0;
    // The last line may lack a line end; `end` is then the text's size, and the next start lies
    // past it and ends the loop.
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      const std::string_view line(text.data() + start, end - start);
      if (!line.empty() && line.front() != '_') {
        kept += line;
        kept += "\r\n";
      }
      start = end + 1;
    }
    bytes = std::move(kept);
  }
  return config::bytesToHex(bytes);
}

}  // namespace orv::shape::records
