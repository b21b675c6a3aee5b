// VCA_Header:setNidek: a Nidek tracer block in its network form fills the
// record. The block is device input: every field is read only where the
// block reaches, and the code tables below are the device's codes.
#include <array>
#include <optional>
#include <tuple>

#include "formats/vca/VCA_Header.h"
#include "formats/vca/VcaLabelNumber.h"
#include "shape/geometry/DrillHoleText.h"
#include "shape/geometry/NidekDrill.h"
#include "shape/records/NidekBevel.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::formats::vca {

namespace geo = shape::geometry;

namespace {

// 1-based positions of the fixed fields after the shape data.
constexpr std::size_t kMaterial = 1017, kFrameType = 1018, kEdgeFinish = 1020;
constexpr std::size_t kDistanceR = 1023, kDistanceL = 1031;  // then vertical and horizontal offset
constexpr std::size_t kSizeAdjust = 1037, kLensType = 1061;
constexpr std::size_t kBevelCodeR = 1063, kBevelValueR = 1065, kBevelCodeL = 1066, kBevelValueL = 1068;
constexpr std::size_t kPinBevel = 1070;
constexpr std::string_view kExtended = "EXTENDED";
constexpr double kHoleThickness = 1.8;

template <class T>
struct Code {
  unsigned code;
  T value;
};

constexpr std::array<Code<std::string_view>, 4> kMaterials = {{{3, "2"}, {1, "3"}, {5, "5"}, {6, "6"}}};
constexpr std::string_view kOtherMaterial = "1";

struct FrameEdge {
  std::string_view frame, edge;
};
constexpr std::array<Code<FrameEdge>, 4> kFrameTypes = {
    {{4, {"3", "3"}}, {2, {"3", "2"}}, {1, {"2", "1"}}, {0, {"1", "1"}}}};

constexpr std::array<unsigned, 2> kPolished = {2, 6};

constexpr std::array<Code<std::string_view>, 3> kLensTypes = {{{4, "PR"}, {2, "PR"}, {1, "BI"}}};
constexpr std::string_view kOtherLensType = "SV";

// Pin-bevel codes that are frame types instead of a pin bevel.
constexpr std::array<Code<std::string_view>, 3> kPinFrameTypes = {{{4, "128"}, {3, "129"}, {2, "132"}}};
constexpr unsigned kPinBevelSet = 1;

template <class T, std::size_t N>
const T* lookup(const std::array<Code<T>, N>& table, unsigned code) {
  for (const Code<T>& row : table)
    if (row.code == code) return &row.value;
  return nullptr;
}

// Readers of a byte string; a field past the end is absent.
struct Block {
  std::string_view bytes;
  std::optional<unsigned> byte(std::size_t offset) const {
    if (offset >= bytes.size()) return std::nullopt;
    return static_cast<unsigned char>(bytes[offset]);
  }
  std::optional<double> word(std::size_t offset) const {
    if (offset + 1 >= bytes.size()) return std::nullopt;
    return geo::decodeNdkNumber(bytes.substr(offset, 2));
  }
  std::optional<double> signedWord(std::size_t offset) const {
    std::optional<double> w = word(offset);
    if (w && *w >= 32768) *w -= 65536;
    return w;
  }
  // The fixed fields by their 1-based position, all present once the block
  // reaches the last of them.
  unsigned at(std::size_t position) const { return *byte(position - 1); }
  double signedAt(std::size_t position) const { return *signedWord(position - 1); }
};

std::string hexText(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += kDigits[b >> 4];
    out += kDigits[b & 0x0F];
  }
  return out;
}

// The bevel labels of one side from a code and its value; a code outside
// the table writes `raw` (the fixed fields give the value byte, the
// extension the code word itself).
void setBevel(VcaLabelValues& labels, unsigned code, double value, double raw, int rawDecimals) {
  using shape::records::NidekBevelValue;
  const shape::records::NidekBevel bevel = shape::records::nidekBevel(code);
  labels["BEVP"] = std::string(bevel.position);
  switch (bevel.value) {
    case NidekBevelValue::Zero:
      labels["BEVM"] = "0";
      break;
    case NidekBevelValue::Fifty:
      labels["BEVM"] = "50";
      break;
    case NidekBevelValue::Hundredths:
      setNumber(labels, "BEVM", shape::records::nidekBevelValue(bevel.value, value), 10, 2);
      break;
    case NidekBevelValue::Raw:
      setNumber(labels, "BEVM", raw, 10, rawDecimals);
      break;
  }
}

}  // namespace

bool VCA_Header::setNidek(std::string_view data, std::string_view cMode, const NidekLog& log) {
  if (cMode != "LAN") return false;
  const Block block{data};
  if (data.size() < kPinBevel) return false;
  if (log) log("SetNidek: " + hexText(data), 4);

  oTracerConvert->SetTracerString(platform::Value(hexText(data)), "NDKLAN");
  lForm = true;

  VCA_Side& right = *oSideR;
  VCA_Side& left = *oSideL;
  // A row the decoder did not give leaves its labels.
  const platform::ArrayPtr& rows = oTracerConvert->aTrcData;
  auto row = [&](std::size_t i) -> const platform::ArrayPtr* {
    if (!rows || i >= rows->size() || !(*rows)[i].isArray()) return nullptr;
    return &(*rows)[i].array();
  };
  const std::pair<std::size_t, std::string_view> boxing[] = {
      {0, "HBOX"}, {1, "VBOX"}, {2, "CIRC"}, {4, "FCRV"}};
  for (const auto& [i, label] : boxing) {
    if (const platform::ArrayPtr* pair = row(i)) {
      setNumber(right.labels, label, numberAt(*pair, 0), 10, 2);
      setNumber(left.labels, label, numberAt(*pair, 1), 10, 2);
    }
  }
  right.labels["BEVC"] = right.labels["FCRV"];
  left.labels["BEVC"] = left.labels["FCRV"];
  if (const platform::ArrayPtr* pair = row(3)) setNumber(labels, "DBL", numberAt(*pair, 0), 10, 2);

  // Drill holes, each side's lines written with the eyes set to that side.
  geo::DrillList holesR = geo::readNidekDrillSection(data, "R");
  geo::DrillList holesL = geo::readNidekDrillSection(data, "L");
  if (!holesR.empty() || !holesL.empty()) {
    const std::string text = geo::encodeVcaDrill(&holesR, &holesL, kHoleThickness);
    if (log) log("SetNidek: " + text, 4);
    const geo::DrillPair pair = AnalyseVCADrill(text);
    const std::string eyes = cSide;
    auto fill = [&](VCA_Side& side, std::string_view letter, const geo::DrillList& own) {
      if (eyes == "B" || eyes == letter) {
        side.aDrillHole = geo::drillListValue(own).array();
        // The writer covers the sides in cSide: one side for the time of the
        // two calls, the record's eyes again on every way out.
        struct Restore {
          std::string& side;
          std::string eyes;
          ~Restore() { side = eyes; }
        } restore{cSide, eyes};
        cSide = std::string(letter);
        side.labels["DRILLE"] = GenerateVCADrill("DRILLE", pair.right, pair.left);
        side.labels["DRILL"] = GenerateVCADrill("DRILL", pair.right, pair.left);
      } else {
        side.aDrillHole = std::make_shared<platform::Array>();
      }
    };
    fill(right, "R", pair.right);
    fill(left, "L", pair.left);
  }

  const std::string_view* material = lookup(kMaterials, block.at(kMaterial));
  for (VCA_Side* side : {&right, &left})
    side->labels["LMATTYPE"] = std::string(material ? *material : kOtherMaterial);

  if (const FrameEdge* frame = lookup(kFrameTypes, block.at(kFrameType))) {
    labels["FTYP"] = std::string(frame->frame);
    labels["ETYP"] = std::string(frame->edge);
  }
  const unsigned edge = block.at(kEdgeFinish);
  labels["POLISH"] = edge == kPolished[0] || edge == kPolished[1] ? "1" : "0";

  for (auto [side, at] : {std::pair{&right, kDistanceR}, std::pair{&left, kDistanceL}}) {
    setNumber(side->labels, "IPD", block.signedAt(at) / 100, 10, 2);
    setNumber(side->labels, "FCSGUP", block.signedAt(at + 2) / 100, 10, 2);
    setNumber(side->labels, "FCSGIN", block.signedAt(at + 4) / 100, 10, 2);
    setNumber(side->labels, "SEGHT",
              labelValue(side->labels["FCSGUP"]) + labelValue(side->labels["VBOX"]) / 2, 10, 2);
    setNumber(side->labels, "BSIZ", block.signedAt(kSizeAdjust) / 100, 10, 2);
    const std::string_view* type = lookup(kLensTypes, block.at(kLensType));
    side->labels["LTYP"] = std::string(type ? *type : kOtherLensType);
  }

  // Bevel: a frame of type 3 has none of its own; an edge finish of 1 means
  // no bevel on either side.
  if (labelValue(labels["FTYP"]) == 3) {
    for (VCA_Side* side : {&right, &left}) {
      side->labels["BEVP"] = "7";
      side->labels["BEVM"] = "0";
    }
  } else {
    for (auto [side, code, value] :
         {std::tuple{&right, kBevelCodeR, kBevelValueR}, std::tuple{&left, kBevelCodeL, kBevelValueL}}) {
      if (edge == 1) {
        side->labels["BEVP"] = "0";
        side->labels["BEVM"] = "0";
      } else {
        setBevel(side->labels, block.at(code), block.at(value), block.at(value), 0);
      }
    }
  }

  const unsigned pin = block.at(kPinBevel);
  if (const std::string_view* frame = lookup(kPinFrameTypes, pin)) {
    labels["FTYP"] = std::string(*frame);
  } else {
    for (VCA_Side* side : {&right, &left}) {
      side->labels["FPINB"] = pin == kPinBevelSet ? "0.2" : "0.0";
      side->labels["PINB"] = side->labels["FPINB"];
    }
  }

  // Extension: bevel and groove of both sides, read only as far as the
  // block reaches.
  if (const std::size_t marker = data.find(kExtended); marker != std::string_view::npos) {
    const std::size_t e = marker + kExtended.size();
    if (block.byte(e + 2) == 1u) {
      const std::optional<double> code = block.word(e + 4), value = block.word(e + 6);
      if (code && value) {
        setBevel(right.labels, static_cast<unsigned>(*code), *value, *code, 2);
        left.labels["BEVP"] = right.labels["BEVP"];
        left.labels["BEVM"] = right.labels["BEVM"];
      }
      if (const std::optional<double> width = block.word(e + 8)) {
        for (VCA_Side* side : {&right, &left}) setNumber(side->labels, "GWIDTH", *width / 100, 10, 2);
      }
      if (const std::optional<double> depth = block.word(e + 10)) {
        for (VCA_Side* side : {&right, &left}) setNumber(side->labels, "GDEPTH", *depth / 100, 10, 2);
      }
    }
  }
  return true;
}

}  // namespace orv::formats::vca
