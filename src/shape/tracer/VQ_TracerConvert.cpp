#include "shape/tracer/VQ_TracerConvert.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "config/CipherKey.h"
#include "platform/Number.h"
#include "platform/runtime/ClassRegistry.h"
#include "shape/geometry/ShapeInterpolation.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/tracer/FujiRecord.h"
#include "shape/tracer/MO1Record.h"
#include "shape/tracer/NidekRecord.h"
#include "shape/tracer/OblRecord.h"
#include "shape/tracer/QamRecord.h"
#include "shape/tracer/ShapeText.h"
#include "shape/tracer/T2ALog.h"
#include "shape/tracer/TakuboRecord.h"
#include "shape/tracer/TracerAnalyse.h"
#include "shape/tracer/VcaCipher.h"
#include "shape/tracer/VcaShapeRecord.h"
#include "shape/tracer/WecoRecord.h"
#include "shape/tracer/XiqRecord.h"

namespace orv::shape::tracer {

using geometry::PolarShape;
using platform::Array;
using platform::ArrayPtr;
using platform::CallArgs;
using platform::Value;

namespace {

enum class Decoder { Vca, Ndk, NdkLan, Wco, Qam, Xiq, Tbl, Arr, Fral, Obl, Tkb, Fji };

// The dispatch by type code, tested in this order; the first row that
// matches wins. A row matches when the type code occurs inside its list.
struct DispatchRow {
  std::string_view list;
  Decoder decoder;
};
constexpr DispatchRow kDispatch[] = {
    {"NDKNAT#YUZNAT", Decoder::Ndk},
    {"NDKLAN", Decoder::NdkLan},
    {"WCONAT", Decoder::Wco},
    // "QAMVOZ" is the reception's name for "QAMPHI".
    {"QAMPHI#QAMKAP#QAMNAT#QAMX92#QAMTES#QAMVOZ", Decoder::Qam},
    // "X3UNAT" is the tracer table's spelling of "XU3NAT".
    {"XIQNAT#XIQDFT#XU3NAT#X3UNAT", Decoder::Xiq},
    {"TBLNAT#TBL360#TBLOLF", Decoder::Tbl},
    {"ARRNAT", Decoder::Arr},
    {"FRAL", Decoder::Fral},
    {"OBL", Decoder::Obl},
    {"TKBNAT", Decoder::Tkb},
    {"FJINAT", Decoder::Fji},
};

std::optional<Decoder> decoderFor(std::string_view type) {
  // The VCA record travels under many device codes; it is tested first.
  // The tracer table spells "XI3" as "XQ3".
  if (type.find("VCA") != std::string_view::npos || type.find("XI3") != std::string_view::npos ||
      type.find("XQ3") != std::string_view::npos)
    return Decoder::Vca;
  for (const DispatchRow& row : kDispatch)
    if (row.list.find(type) != std::string_view::npos) return row.decoder;
  return std::nullopt;
}

Value pair(double right, double left) { return Value::newArray({Value(right), Value(left)}); }

ArrayPtr dataArray(const ShapeData& d) {
  auto a = std::make_shared<Array>();
  for (const auto& p : d) a->push_back(pair(p[0], p[1]));
  return a;
}

PolarShape shapeOf(const ArrayPtr& a) {
  if (!a || a->empty()) return {};
  std::optional<PolarShape> s = geometry::shapeFrom(Value(a));
  return s ? *s : PolarShape{};
}

// Radius (or coordinate) differences in mm with two decimals, from the end
// of the list towards its start; the rounding residue is carried so that
// the differences from any point to the last add up to the true change.
void differenceCode(std::vector<double>& v) {
  double residue = 0.0;
  for (size_t i = v.size(); i-- > 1;) {
    const double d = v[i] - v[i - 1];
    double r = platform::roundHalfAway(d, 2);
    residue += d - r;
    if (std::abs(residue) > 0.01) {
      const double c = std::trunc(residue * 100.0) / 100.0;
      r += c;
      residue -= c;
    }
    v[i] = r;
  }
}

}  // namespace

std::optional<std::string> sideArgument(const Value& side) {
  if (side.isText()) return side.text();
  if (side.isArray() && side.array() && !side.array()->empty() && (*side.array())[0].isText())
    return (*side.array())[0].text();
  return std::nullopt;
}

void VQ_TracerConvert::init() {
  cFrameTyp = "F";
  cTracerString.clear();
  hexPending = false;
  aTracerPoints.reset();
  cTracerTyp.clear();
  aTrcR = std::make_shared<Array>();
  aTrcL = std::make_shared<Array>();
  aTrcData = std::make_shared<Array>();
  nValues = 0;
}

bool VQ_TracerConvert::SetTracerString(const Value& tracerString, std::string_view tracerTyp,
                                       const std::optional<std::string>& side, std::string_view vcaLabel) {
  return decode(tracerString, tracerTyp, side, vcaLabel);
}

bool VQ_TracerConvert::SetVcaRecord(std::string_view record, std::string_view type,
                                    std::string_view vcaLabel) {
  if (record.empty() || decoderFor(type) != Decoder::Vca)
    return decode(Value(config::bytesToHex(record)), type, std::nullopt, vcaLabel);
  aTracerPoints.reset();
  cTracerString.clear();
  vcaRecordBytes.assign(record);
  hexPending = true;
  cTracerTyp = std::string(type);
  aTrcData = dataArray(ShapeData{});
  VcaDecoded v = decodeVcaRecord(record, vcaLabel, decipherVcaRadii);
  return take(std::move(v.shape)) && v.ok;
}

bool VQ_TracerConvert::decode(const Value& string, std::string_view type,
                              const std::optional<std::string>& side, std::string_view vcaLabel) {
  const bool isArray = string.isArray() && string.array() && !string.array()->empty();
  const bool given = isArray || (string.isText() && !string.text().empty());
  aTracerPoints.reset();
  cTracerString.clear();
  hexPending = false;
  if (given) {
    if (isArray)
      aTracerPoints = string.array();
    else
      cTracerString = string.text();
    cTracerTyp = !type.empty() ? std::string(type) : isArray ? std::string() : TracerAnalyse(cTracerString);
  } else {
    cTracerTyp.clear();
  }
  aTrcData = dataArray(ShapeData{});
  if (!given || cTracerTyp.empty()) {
    aTrcR = std::make_shared<Array>();
    aTrcL = std::make_shared<Array>();
    return false;
  }

  const std::optional<Decoder> decoder = decoderFor(cTracerTyp);
  if (!decoder) {
    writeT2ALog(": ERROR: Unknown tracer type " + cTracerTyp);
    return false;
  }
  switch (*decoder) {
    case Decoder::Ndk:
      return take(decodeNidek(cTracerString, false));
    case Decoder::NdkLan:
      return take(decodeNidek(cTracerString, true));
    case Decoder::Tbl:
      return take(decodeTableau(cTracerString, side.value_or("B")));
    case Decoder::Arr:
      return take(
          decodeArray(aTracerPoints ? Value(aTracerPoints) : Value(cTracerString), side.value_or("R")));
    case Decoder::Fral:
      return take(decodeFral(cTracerString, side.value_or("R")));
    case Decoder::Vca: {
      VcaDecoded v = decodeVca(cTracerString, vcaLabel, decipherVcaRadii);
      return take(std::move(v.shape)) && v.ok;
    }
    case Decoder::Wco:
      return take(decodeWecoRecord(cTracerString));
    case Decoder::Qam:
      return take(decodeQam(cTracerString));
    case Decoder::Xiq:
      return take(decodeXiq(cTracerString));
    case Decoder::Obl:
      return take(decodeObl(cTracerString));
    case Decoder::Tkb:
      return take(decodeTakubo(cTracerString));
    case Decoder::Fji:
      return take(decodeFuji(cTracerString));
  }
  return false;
}

bool VQ_TracerConvert::take(std::optional<DecodedShape> d) {
  if (!d) return false;
  if (d->right) {
    aTrcR = std::make_shared<Array>();
    geometry::writeShape(*aTrcR, *d->right);
  }
  if (d->left) {
    aTrcL = std::make_shared<Array>();
    geometry::writeShape(*aTrcL, *d->left);
  }
  nValues = d->nValues;
  aTrcData = dataArray(d->data);
  if (d->frameTyp) cFrameTyp = *d->frameTyp;
  if (d->tracerString) {
    cTracerString = *d->tracerString;
    hexPending = false;
  }
  if (d->tracerTyp) cTracerTyp = *d->tracerTyp;
  return true;
}

Value VQ_TracerConvert::GetTracerString() const {
  if (aTracerPoints) return Value(aTracerPoints);
  return Value(hexPending ? config::bytesToHex(vcaRecordBytes) : cTracerString);
}

std::string VQ_TracerConvert::TracerAnalyse(std::string_view tracerString) {
  AnalysedTracer a = analyseTracer(tracerString);
  if (a.tracerString) {
    cTracerString = std::move(*a.tracerString);
    hexPending = false;
    aTracerPoints.reset();
  }
  return a.type;
}

ShapeData VQ_TracerConvert::shapeData() const {
  ShapeData d{};
  if (!aTrcData) return d;
  for (size_t i = 0; i < d.size() && i < aTrcData->size(); ++i) {
    const Value& p = (*aTrcData)[i];
    if (!p.isArray() || !p.array()) continue;
    for (size_t side = 0; side < 2 && side < p.array()->size(); ++side)
      d[i][side] = (*p.array())[side].number();
  }
  return d;
}

namespace {

// Resamples both sides to `points`; an empty side stays empty. False, with
// its log line and both outputs empty, when a side cannot be resampled.
bool resampleSides(const PolarShape& right, const PolarShape& left, int count, int points, PolarShape& outR,
                   PolarShape& outL) {
  outR.clear();
  outL.clear();
  const std::pair<const PolarShape*, PolarShape*> sides[] = {{&right, &outR}, {&left, &outL}};
  const char* names[] = {"R", "L"};
  for (int s = 0; s < 2; ++s) {
    if (sides[s].first->empty()) continue;
    const int status = geometry::Interpolation(count, points, *sides[s].first, *sides[s].second, "C");
    if (status < 0) {
      writeT2ALog(std::string(": ERROR: Interpolation ") + names[s] + " failed (" +
                  platform::numberToText(status, 2) + ")");
      outR.clear();
      outL.clear();
      return false;
    }
  }
  return true;
}

}  // namespace

Array VQ_TracerConvert::resampled(bool cartesian, bool differences, int points, Array& right,
                                  Array& left) const {
  PolarShape r, l;
  if (!resampleSides(shapeOf(aTrcR), shapeOf(aTrcL), nValues, points, r, l)) return {};
  auto out = [&](const PolarShape& s, Array& target) {
    std::vector<double> first, second;  // angle and radius, or x and y
    for (const auto& p : s) {
      if (cartesian) {
        const geometry::CartesianPoint c = geometry::toCartesian(p);
        first.push_back(c.x);
        second.push_back(c.y);
      } else {
        first.push_back(p.angle);
        second.push_back(p.radius);
      }
    }
    if (differences) {
      if (cartesian) differenceCode(first);
      differenceCode(second);
    }
    for (size_t i = 0; i < s.size(); ++i) target.push_back(pair(first[i], second[i]));
  };
  out(r, right);
  out(l, left);
  return {Value(true)};
}

Array VQ_TracerConvert::Convert(std::string_view format, std::string_view mode, int points, Array& right,
                                Array& left, const Array& param) const {
  // Emptied in place: the caller's arrays stay the same objects.
  right.clear();
  left.clear();
  if (format.find("ARR") != std::string_view::npos) {
    const bool differences = platform::leadingNumber(mode) == 1;
    const bool cartesian = format == "ARRXY";
    if (resampled(cartesian, differences, points, right, left).empty()) return {};
    if (format != "ARR" && format != "ARRXY") return {};
    return aTrcData ? *aTrcData : Array{};
  }
  if (format == "NDK") return {nidekRecord(mode == "LAN")};
  if (format == "KIW") {
    if (!loaded() || mode != "MO1") return {Value()};
    return {Value(CreateMO1(param))};
  }
  if (format == "VCA") return {vcaRecord(param)};
  if (format == "FRAL") return {Value(CreateFral(param))};
  if (format == "TBL") return {tableauText(points > 0 ? points : 128)};
  return {};
}

Value VQ_TracerConvert::nidekRecord(bool network) const {
  PolarShape r, l;
  if (!resampleSides(shapeOf(aTrcR), shapeOf(aTrcL), nValues, kNidekPoints, r, l) || r.empty())
    return Value(std::string());
  std::vector<double> radii;
  for (const auto& p : r) radii.push_back(p.radius);
  differenceCode(radii);

  const ShapeData d = shapeData();
  NidekFields f;
  f.frame = cFrameTyp == "F";
  f.tilt = d[kFrameTilt][0];
  f.curve = d[kFrameCurve][0];
  if (f.frame && d[kDbl][0] > 0) f.centreDistance = d[kDbl][0] + d[kBoxWidth][0] / 2 + d[kBoxWidth][1] / 2;
  f.firstRadius = radii[0];
  f.steps.assign(radii.begin() + 1, radii.end());
  f.circumferenceR = d[kCircumference][0];
  f.circumferenceL = d[kCircumference][1];
  NidekBytes bytes = writeNidek(f, network);
  if (bytes.clipped) writeT2ALog(": NDK: ERROR: Values beyond their fields clipped");
  return Value(std::move(bytes.bytes));
}

Value VQ_TracerConvert::tableauText(int points) const {
  PolarShape r, l;
  if (!resampleSides(shapeOf(aTrcR), shapeOf(aTrcL), nValues, points, r, l)) return Value(std::string());
  std::string text;
  bool clipped = false;
  for (const auto& p : r) text += fixedDigits(p.radius, 100.0, 4, clipped);
  if (clipped) writeT2ALog(": TBL: ERROR: Radii beyond their fields clipped");
  return Value(std::move(text));
}

std::string VQ_TracerConvert::CreateFral(const Array& param) const {
  const std::string side = param.empty() ? "R" : sideArgument(param[0]).value_or("R");
  PolarShape r, l;
  if (!resampleSides(shapeOf(aTrcR), shapeOf(aTrcL), nValues, 36, r, l)) return {};
  PolarShape& s = side == "R" ? r : l;
  if (s.empty()) return {};
  // The field of 0 degrees is written last, as the one of 360 degrees.
  std::rotate(s.begin(), s.begin() + 1, s.end());
  std::string text;
  bool clipped = false;
  for (const auto& p : s) text += fixedDigits(p.radius, 10.0, 3, clipped) + ",";
  if (clipped) writeT2ALog(": FRAL: ERROR: Radii beyond their fields clipped");
  return text;
}

Value VQ_TracerConvert::vcaRecord(const Array& param) const {
  Array p = param;
  if (p.empty()) p = {Value(1), Value(360), Value("B"), Value(cFrameTyp), Value("E")};
  const Value header(platform::classes().create("VCA_Header"));
  if (header.isNil()) {
    writeT2ALog(": VCA: ERROR: The VCA record is not available");
    return Value(std::string());
  }
  // The header writes its shape block from its own converter: give that
  // converter this shape (or this object, where the header takes one).
  const Value own = platform::getMember(header, "oTracerConvert").value;
  if (auto converter = own.isObject() ? std::dynamic_pointer_cast<VQ_TracerConvert>(own.object()) : nullptr) {
    *converter = *this;
  } else {
    // An object that no shared owner holds is handed over as a copy.
    std::shared_ptr<const platform::Object> self = weak_from_this().lock();
    if (!self) self = std::make_shared<VQ_TracerConvert>(*this);
    platform::setMember(header, "oTracerConvert", Value(std::const_pointer_cast<platform::Object>(self)));
  }
  platform::setMember(header, "lForm", Value(true));

  const ShapeData d = shapeData();
  auto text = [](double v) { return Value(platform::fixedText(v, 2)); };
  const char* sideNames[] = {"oSideR", "oSideL"};
  for (int s = 0; s < 2; ++s) {
    const Value side = platform::getMember(header, sideNames[s]).value;
    platform::setMember(side, "HBOX", text(d[kBoxWidth][s]));
    platform::setMember(side, "VBOX", text(d[kBoxHeight][s]));
    platform::setMember(side, "CIRC", text(d[kCircumference][s]));
    platform::setMember(side, "FCRV", text(d[kFrameCurve][s]));
    platform::setMember(side, "ZTILT", text(d[kFrameTilt][s]));
  }
  platform::setMember(header, "DBL", text(d[kDbl][0]));

  platform::ArgList args;
  args.add(Value()).add(Value("SHAPE")).add(Value(false)).add(Value(std::make_shared<Array>(std::move(p))));
  platform::EvalResult r = platform::callMethod(header, "GenerateVCA", args);
  if (!r.ok()) {
    writeT2ALog(": VCA: ERROR: " + r.error);
    return Value(std::string());
  }
  return r.value;
}

bool VQ_TracerConvert::loaded() const {
  return !cTracerTyp.empty() && (aTracerPoints || hexPending || !cTracerString.empty());
}

namespace {

// The type codes whose tracer strings hold the MO1 side blocks themselves.
bool holdsQamBlocks(std::string_view type) {
  return std::string_view("QAMNAT#QAMPHI#QAMKAP#QAMTES#QAMVOZ").find(type) != std::string_view::npos;
}

std::vector<geometry::CartesianPoint> cartesianPoints(const Array& points) {
  std::vector<geometry::CartesianPoint> out;
  for (const Value& p : points)
    if (p.isArray() && p.array() && p.array()->size() >= 2)
      out.push_back({(*p.array())[0].number(), (*p.array())[1].number()});
  return out;
}

}  // namespace

std::string VQ_TracerConvert::CreateMO1(const Array& param) const {
  if (!loaded()) return {};
  Array right, left;
  if (Convert("ARR", "0", kMO1ShapePoints, right, left).empty() || right.empty()) return {};

  MO1Input in;
  in.right = shapeOf(std::make_shared<Array>(right));
  in.data = shapeData();
  in.table = &param;
  in.now = platform::localNow();
  bool clipped = false;
  if (holdsQamBlocks(cTracerTyp)) {
    std::string bytes;
    if (!config::hexToBytes(cTracerString, bytes)) bytes.clear();
    in.slots = mo1QamSlots(bytes);
  } else {
    Array xyR, xyL;
    Convert("ARRXY", "1", kMO1BlockPoints, xyR, xyL);
    // The left side goes first.
    in.slots = {mo1SideBlock(cartesianPoints(xyL), clipped), mo1SideBlock(cartesianPoints(xyR), clipped)};
  }
  const std::string record = writeMO1(in, clipped);
  if (clipped) writeT2ALog(": MO1: ERROR: Values beyond their fields clipped");
  return config::bytesToHex(record);
}

bool VQ_TracerConvert::AddCorrection(std::string_view side, double amount, std::string_view mode) {
  if (side.empty() || amount == 0) return false;
  double add = 0;
  if (mode == "D")
    add = amount / 2;
  else if (mode == "C")
    add = amount / (2 * std::numbers::pi);
  else if (mode == "R")
    add = amount;
  else
    return false;
  const ArrayPtr& shape = side == "R" ? aTrcR : aTrcL;
  if (!shape) return true;
  for (Value& point : *shape) {
    if (!point.isArray() || !point.array() || point.array()->size() < 2) continue;
    Value& radius = (*point.array())[1];
    radius = Value(radius.number() + add);
  }
  return true;
}

}  // namespace orv::shape::tracer
