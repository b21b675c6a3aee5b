// The import's frame: frame and edge types, frame number and shape id, the
// shape from tracer data or explicit points, drill holes and adjustment;
// then box, frame angles, centration into the shape, edging and the
// closing record type and decentration.
#include <array>
#include <cmath>
#include <memory>

#include "config/CipherKey.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "formats/b2boptic/B2bEditionRules.h"
#include "formats/b2boptic/B2bImportSteps.h"
#include "formats/b2boptic/B2bImportText.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shape/geometry/PolarShape.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/records/TracerTable.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "util/Arrays.h"

namespace orv::formats::b2boptic::import {
using platform::allTrim;
using platform::Array;
using platform::upper;
using platform::Value;
using shape::records::Form_Header;
using shape::records::Form_Side;
using shape::tracer::VQ_TracerConvert;

namespace {

// Holes of one lens the order takes; a longer list is cut.
constexpr std::size_t kMaxHoles = 99;
// A hole farther than this from the shape's centre (mm) lies outside any lens.
constexpr double kMaxHoleDistance = 60;
// The largest radius any trace format holds (mm): 16 bits of hundredths.
constexpr double kMaxRadius = 655.35;

// The first element of the name below any of the nodes, in their order.
const Value* firstBelow(const Array& nodes, std::string_view name) {
  // The order of the nodes decides first: a match anywhere below the first node wins over one in
  // the second.
  for (const Value& node : nodes)
    if (const Value* found = below(node, name)) return found;
  return nullptr;
}

// Takes the value of the first element of that name and no other; if that one holds no value,
// later ones are not tried.
std::optional<std::string> valueBelow(const Array& nodes, std::string_view name) {
  return leaf(firstBelow(nodes, name));
}

// The search takes an array of nodes, so the single node is wrapped in one; the result holds what
// was found for this node alone.
Array inside(const Value& node, std::string_view name) { return util::ASCANXMLARRAY(name, Array{node}); }

// Attribute by name in any letter case.
std::string attributeNoCase(const Value& node, std::string_view name) {
  // A node is an array whose second entry lists the attributes as name and value pairs. A node of
  // another form, or one without the attribute, gives an empty text.
  if (!node.isArray() || !node.array() || node.array()->size() < 2) return {};
  const Value& attributes = (*node.array())[1];
  if (!attributes.isArray() || !attributes.array()) return {};
  for (const Value& a : *attributes.array()) {
    if (!a.isArray() || !a.array() || a.array()->size() < 2) continue;
    if (upper((*a.array())[0].text()) == upper(name)) return (*a.array())[1].text();
  }
  return {};
}

// Left for "LEFT", or for the second element without "RIGHT".
bool leftSide(const Value& node, std::size_t counted) {
  // counted starts at one, so callers raise it before asking. Two elements without a side
  // attribute become right and then left; a lone one becomes right.
  const std::string side = util::xmlAttribute(node, "side");
  return side == "LEFT" || (side != "RIGHT" && counted == 2);
}

// Creates the shape record on first use, so merely asking for it leaves the order with one. The
// reference belongs to the order.
Form_Header& shapeRecord(order::Order_Header& o) {
  if (!o.oForm) o.oForm = Form_Header::create();
  return *o.oForm;
}

// Index 0 is the right side and 1 the left, the same order as the columns of the shape table.
// Either pointer may be null, and the shape record keeps ownership.
std::array<Form_Side*, 2> shapeSides(order::Order_Header& o) {
  Form_Header& f = shapeRecord(o);
  return {f.oSideR.get(), f.oSideL.get()};
}

// The one converter of an order hangs on its right side and serves both sides, so data loaded in
// readFrame can still be read in readBoxAndEdging.
VQ_TracerConvert& converter(order::Order_Header& o) {
  static VQ_TracerConvert none;
  if (!o.oSideR) {
    // Without a right side a shared stand-by is emptied at each request, so nothing of an earlier
    // order shows up here. Data loaded into it last until the next call of this function; keep the
    // reference while working with it.
    none = VQ_TracerConvert();
    return none;
  }
  if (!o.oSideR->oTracerConvert) o.oSideR->oTracerConvert = std::make_shared<VQ_TracerConvert>();
  return *o.oSideR->oTracerConvert;
}

// The whole result is the returned table; the two side arrays are required by the call and
// dropped. Callers read width from row 0 and height from row 1, and take an empty table as no
// shape.
Array shapeTable(VQ_TracerConvert& c) {
  Array right, left;
  return c.Convert("ARR", "0", 128, right, left);
}

// A missing row, a missing side or an entry that is no number gives 0, which the box code in turn
// treats as not known.
double tableValue(const Array& table, std::size_t row, std::size_t side) {
  if (table.size() <= row || !table[row].isArray() || !table[row].array()) return 0;
  const Array& pair = *table[row].array();
  return pair.size() > side && pair[side].isNumber() ? pair[side].number() : 0;
}

std::string tableauText(VQ_TracerConvert& c) {
  Array right, left;
  const Array text = c.Convert("TBL", "", 128, right, left);
  return !text.empty() && text[0].isText() ? text[0].text() : std::string();
}

bool knownTracer(const std::string& code) {
  // Table codes are compared as they stand, without trimming or change of case; a text of another
  // length is turned down before the table is fetched.
  if (code.size() != 6) return false;
  for (const Value& row : shape::records::tracerTable(platform::programFolder()))
    if (row.isArray() && row.array() && !row.array()->empty() &&
        (*row.array())[shape::records::kTrcCode].isText() &&
        (*row.array())[shape::records::kTrcCode].text() == code)
      return true;
  return false;
}

void materialTypes(OrderImport& in, const Array& frames) {
  Form_Header& f = shapeRecord(in.order);
  // These defaults are written first and stay when the material is missing or not in the list
  // below. drillHoles and edgeType build on them later.
  f.cFTyp = "2";
  f.cETyp = "1";
  const std::optional<std::string> raw = valueBelow(frames, "material");
  if (!raw) return;
  std::string optyl = "1";
  if (!in.interface.empty()) {
    const std::string configured = interfaceSetting(in.interface, "FTYP_OPTYL");
    if (!configured.empty()) optyl = configured;
  }
  const std::string material = upper(text(*raw));
  static const struct {
    const char* material;
    const char* frameType;
    const char* edgeType;
  } kMaterials[] = {{"PLASTIC", "1", "1"}, {"METAL", "2", "1"},   {"GROOVEDDRILLED", "3", "33"},
                    {"DRILLED", "3", "2"}, {"RIMLESS", "3", "2"}, {"NYLOR", "3", "3"},
                    {"OPTYL", "", "1"},    {"SPECIAL", "5", "1"}};
  for (const auto& row : kMaterials) {
    if (material != row.material) continue;
    // An empty frame type in the row marks OPTYL, whose type comes from the interface's
    // FTYP_OPTYL, or is "1" when that is not set.
    f.cFTyp = *row.frameType ? row.frameType : optyl;
    f.cETyp = row.edgeType;
  }
}

void frameNumbers(OrderImport& in, const Array& frames) {
  order::Order_Header& o = in.order;
  const std::string manufacturer = allTrim(upper(text(valueBelow(frames, "manufacturer").value_or(""))));
  // This branch shuts out commercialCode. With model a1, width 52, no bridge and color blk the
  // number becomes "A1;52;;BLK": a missing part keeps its semicolon, so the places do not shift.
  if (kastoFramesByModel(in.edition) && manufacturer == "KASTO") {
    o.cFSupplier = "QZT";
    std::string joined;
    for (const char* name : {"model", "width", "bridge", "color"}) {
      if (std::string_view(name) != "model") joined += ";";
      joined += upper(text(valueBelow(frames, name).value_or("")));
    }
    o.cFrameNo = joined;
  } else if (const auto code = valueBelow(frames, "commercialCode")) {
    const std::string whole = upper(text(*code));
    // A code such as "123;45" carries both numbers: 123 becomes the frame number and 45 the shape
    // id. Pieces after the second are not used.
    if (whole.find(';') != std::string::npos) {
      const std::vector<std::string> pieces = config::SPLITTEXT(whole, ";", true);
      o.cFrameNo = rightAligned(pieces.size() > 0 ? pieces[0] : std::string(), 20);
      o.cShapeId = rightAligned(pieces.size() > 1 ? pieces[1] : std::string(), 20);
    } else {
      o.cFrameNo = rightAligned(whole, 20);
    }
  }
  // A shape id already taken from the commercial code wins over this element. When no frame number
  // was found either, the shape id stands in for it.
  if (const auto id = valueBelow(frames, "shapeId"); id && blank(o.cShapeId)) {
    o.cShapeId = rightAligned(text(*id), 20);
    if (blank(o.cFrameNo)) o.cFrameNo = o.cShapeId;
  }
  if (const auto v = valueBelow(frames, "frameCat")) o.cFrameCat = text(*v);
  if (const auto v = valueBelow(frames, "replacement")) o.cReplace = text(*v);
}

// True when a shape was taken.
bool tracerShape(OrderImport& in, const Value& binaries, const Array& frames) {
  Form_Header& f = shapeRecord(in.order);
  const std::string data = allTrim(leaf(&binaries).value_or(""));
  if (data.empty()) return false;
  std::string bytes;
  // The decoded bytes are not used further; the conversion serves as a test. It comes before lForm
  // is set, so refused data leave the shape record without tracer text or type.
  if (!config::hexToBytes(data, bytes)) {
    log("tracer data of " + std::to_string(data.size()) +
        " characters are no hexadecimal text; the shape is not read");
    return false;
  }
  f.lForm = true;
  f.cTracerHex = Form_Header::checkTracerString(data);
  const std::string format = upper(util::xmlAttribute(binaries, "format"));
  f.cTracerTyp = text(valueBelow(frames, "tracerVersion").value_or(""));
  const std::string documentType = text(valueBelow(frames, "tracerType").value_or(""));
  VQ_TracerConvert& c = converter(in.order);
  // The sender's code is trusted when the table knows it. Otherwise the data themselves are
  // analysed, and only if that finds nothing do the format attribute and tracerType decide.
  if (!knownTracer(f.cTracerTyp)) {
    // Kept for the log, since the next lines overwrite the field.
    const std::string given = f.cTracerTyp;
    f.cTracerTyp = c.TracerAnalyse(f.cTracerHex);
    if (f.cTracerTyp.empty()) f.cTracerTyp = shape::records::tracerFromXml(format, documentType);
    // "?" is what other senders write in place of a code.
    if (!given.empty() && given != "?") log("tracer code \"" + given + "\" unknown, read as " + f.cTracerTyp);
  }
  // A failed decoding does not undo the shape: lForm, text and type stay set and the function
  // still returns true, so the frame counts as having a shape.
  if (!c.SetTracerString(Value(f.cTracerHex), f.cTracerTyp))
    log("tracer data of type " + f.cTracerTyp + " not decoded; the shape is kept as received");
  // Point lists are stored as table text, with type and text changed together because the type
  // tells how to read the text. If no table came out, both stay as received.
  if (f.cTracerTyp == "ARRNAT" && !shapeTable(c).empty()) {
    f.cTracerTyp = "TBLNAT";
    f.cTracerHex = tableauText(c);
  }
  return true;
}

// True when the points gave a shape; lForm false when they gave none.
bool explicitShape(OrderImport& in, const Array& frames) {
  Form_Header& f = shapeRecord(in.order);
  VQ_TracerConvert& c = converter(in.order);
  // Set ahead of the reading and taken back below if the points give no table, so both outcomes
  // leave a definite value.
  f.lForm = true;
  std::size_t counted = 0;
  for (const Value& element : util::ASCANXMLARRAY("explicit", frames)) {
    ++counted;
    Array points;
    const Array all = inside(element, "pPoints");
    if (all.size() > static_cast<std::size_t>(shape::geometry::kMaxShapePoints))
      log("explicit shape of " + std::to_string(all.size()) + " points, the first " +
          std::to_string(shape::geometry::kMaxShapePoints) + " read");
    for (const Value& p : all) {
      // The limit counts the points kept, so points skipped below do not use up places.
      if (points.size() >= static_cast<std::size_t>(shape::geometry::kMaxShapePoints)) break;
      const double angle = number(leafBelow(p, "angle").value_or(""), "angle");
      const double radius = number(leafBelow(p, "radius").value_or(""), "radius");
      if (!std::isfinite(angle) || !std::isfinite(radius)) continue;
      // 655.35 is 65535 hundredths, the top of 16 bits; 655.36 would no longer fit. Such a point
      // refuses the order, yet reading goes on with the next point.
      if (radius < 0 || radius > kMaxRadius) {
        refuse("an explicit shape point has a radius of " + leafBelow(p, "radius").value_or("") +
               " mm, outside what a shape holds");
        continue;
      }
      points.push_back(Value::newArray({Value(angle), Value(radius)}));
    }
    if (points.empty()) log("explicit shape " + std::to_string(counted) + " holds no point");
    // Each element loads one side of the shared converter, so the table can be asked for only
    // after the loop, when both sides are in.
    c.SetTracerString(Value::newArray(std::move(points)), "ARR", leftSide(element, counted) ? "L" : "R");
  }
  const std::string tableau = shapeTable(c).empty() ? std::string() : tableauText(c);
  if (tableau.empty()) {
    f.lForm = false;
    log("the explicit points give no shape");
    return false;
  }
  // From here on an explicit shape looks the same as a converted trace, so later steps need not
  // tell them apart.
  f.cTracerTyp = "TBLNAT";
  f.cTracerHex = tableau;
  return true;
}

// Positions are fixed and used by index elsewhere: 0 and 1 the start, 2 and 3 the end, 4 the
// diameter, 5 the depth. The diameter is 1.0 and the depth 0 until sizes replaces them. A round
// hole has its end equal to its start.
Array holeEntry(double sx, double sy, double ex, double ey) {
  return Array{Value(sx), Value(sy), Value(ex), Value(ey), Value(1.0), Value(0.0), Value(1.8)};
}

void sizes(Array& entry, const Value& hole) {
  if (const auto v = leafBelow(hole, "depth")) entry[5] = Value(number(*v, "depth"));
  if (const auto v = leafBelow(hole, "diameterHole")) entry[4] = Value(number(*v, "diameterHole"));
}

bool insideLens(const Array& entry) {
  // The limit holds for each of the four coordinates by itself: a slot that ends at x 61 is
  // dropped whole, even if its start fits. The test for finite values is needed because a
  // comparison with NaN is false and would let it through.
  for (std::size_t i = 0; i < 4; ++i)
    if (!std::isfinite(entry[i].number()) || std::abs(entry[i].number()) > kMaxHoleDistance) return false;
  return true;
}

void drillHoles(OrderImport& in, const Array& frames) {
  const Array elements = util::ASCANXMLARRAY("drillHoles", frames);
  if (elements.empty()) return;
  Form_Header& f = shapeRecord(in.order);
  const std::string frameType = allTrim(f.cFTyp), edgeType = allTrim(f.cETyp);
  // Holes change the edge type according to what materialTypes set before. Types 3/3 become 3/33,
  // 3/2 and 3/33 stay, and everything else gets edge type 34, so a plastic frame goes from 1/1 to
  // 1/34.
  if (frameType == "3" && edgeType == "3")
    f.cETyp = "33";
  else if (!(frameType == "3" && (edgeType == "2" || edgeType == "33")))
    f.cETyp = "34";
  const auto sides = shapeSides(in.order);
  std::size_t counted = 0;
  for (const Value& element : elements) {
    ++counted;
    // Every element starts a list of its own that replaces the side's list at the end. Two
    // elements for the same side therefore do not add up: the later one stands.
    auto holes = std::make_shared<Array>();
    const auto add = [&](Array entry, const Value& hole) {
      sizes(entry, hole);
      if (!insideLens(entry)) {
        log("drill hole outside the lens not read");
        return;
      }
      if (holes->size() >= kMaxHoles) {
        log("more than " + std::to_string(kMaxHoles) + " drill holes on one lens; the rest are not read");
        return;
      }
      // The entry moves into the list after both checks; a hole turned down leaves the list as it
      // was, and the next one is still tried.
      holes->push_back(Value::newArray(std::move(entry)));
    };
    for (const Value& hole : inside(element, "cDrillHole")) {
      const Array points = inside(hole, "point");
      const auto coordinate = [&](std::size_t p, const char* name) {
        return points.size() > p ? number(leafBelow(points[p], name).value_or("")) : 0.0;
      };
      const double sx = coordinate(0, "x"), sy = coordinate(0, "y");
      const bool slot = points.size() >= 2;
      // Missing coordinates read as 0, so a start at exactly 0/0 is taken as no hole given.
      if (sx == 0 && sy == 0) continue;
      // A second point makes a slot with its own end; without one the start is repeated as the
      // end.
      add(holeEntry(sx, sy, slot ? coordinate(1, "x") : sx, slot ? coordinate(1, "y") : sy), hole);
    }
    for (const Value& hole : inside(element, "pDrillHole")) {
      const Array points = inside(hole, "point");
      const auto polar = [&](std::size_t p, const char* name) {
        return points.size() > p ? number(leafBelow(points[p], name).value_or("")) : 0.0;
      };
      double sr = polar(0, "radius"), sa = polar(0, "angle");
      if (sr == 0 && sa == 0) continue;
      const bool slot = points.size() >= 2;
      double er = slot ? polar(1, "radius") : sr, ea = slot ? polar(1, "angle") : sa;
      double sx = 0, sy = 0, ex = 0, ey = 0;
      shape::geometry::TRANSFORMCOORDINATES(sx, sy, sr, sa, "P2K");
      shape::geometry::TRANSFORMCOORDINATES(ex, ey, er, ea, "P2K");
      // Converted values are rounded to two decimals, 7.0711 to 7.07, whereas the Cartesian holes
      // above keep the numbers as written.
      const auto r2 = [](double v) { return platform::roundHalfAway(v, 2); };
      add(holeEntry(r2(sx), r2(sy), r2(ex), r2(ey)), hole);
    }
    Form_Side* side = sides[leftSide(element, counted) ? 1 : 0];
    if (side) side->aDrillhole = holes;
  }
}

void adjustments(OrderImport& in, const Array& frames) {
  const auto sides = shapeSides(in.order);
  // The common value goes to both sides first and the side values overwrite it. With adjustion 0.2
  // and adjustionLeft 0.3 the right side gets 0.2 and the left 0.3.
  if (const auto v = valueBelow(frames, "adjustion"))
    for (Form_Side* s : sides)
      if (s) s->nCorr = number(*v, "adjustion");
  if (const auto v = valueBelow(frames, "adjustionRight"); v && sides[0])
    sides[0]->nCorr = number(*v, "adjustionRight");
  if (const auto v = valueBelow(frames, "adjustionLeft"); v && sides[1])
    sides[1]->nCorr = number(*v, "adjustionLeft");
}

}  // namespace

void readFrame(OrderImport& in) {
  const Array frames = util::ASCANXMLARRAY("frame", in.document.nodes);
  // Without a frame element nothing is touched; not even the shape record is created here.
  if (frames.empty()) return;
  order::Order_Header& o = in.order;
  Form_Header& f = shapeRecord(o);
  // The order matters: drillHoles judges the types set here, and the numbers must be in place
  // before a taken shape may clear them below.
  materialTypes(in, frames);
  frameNumbers(in, frames);

  // Binaries have priority: once such an element exists, explicit points are not looked at, even
  // if the binaries turn out empty or unreadable.
  bool taken = false;
  if (const Value* binaries = firstBelow(frames, "binaries"))
    taken = tracerShape(in, *binaries, frames);
  else if (firstBelow(frames, "explicit"))
    taken = explicitShape(in, frames);
  if (taken && (takenShapeDropsShapeId(in.edition) ||
                (!in.interface.empty() && interfaceLogical(in.interface, "XMLREMSHAPEID", false)))) {
    o.cFrameNo.clear();
    o.cShapeId.clear();
  }
  if (f.lForm) {
    // Row 2 of the converter's own data gives the circumference, right in column 0 and left in
    // column 1. No data at all gives 0 for both.
    const auto& data = converter(o).aTrcData;
    const Array table = data ? *data : Array{};
    const auto sides = shapeSides(o);
    if (sides[0]) sides[0]->nCirc = tableValue(table, 2, 0);
    if (sides[1]) sides[1]->nCirc = tableValue(table, 2, 1);
  }
  drillHoles(in, frames);
  adjustments(in, frames);
}

namespace {

void boxAndAngles(OrderImport& in, const Array& frames) {
  order::Order_Header& o = in.order;
  Form_Header& f = shapeRecord(o);
  const auto sides = shapeSides(o);
  // Replaces one of the two box values and keeps the other: {52, 0} with height 38 becomes {52,
  // 38}. A new array is built instead of writing into the old one, which another holder of the
  // pointer might share.
  const auto box = [](Form_Side& s, std::size_t i, double v) {
    Array values{Value(0.0), Value(0.0)};
    for (std::size_t k = 0; k < 2 && s.aBox && k < s.aBox->size(); ++k)
      if ((*s.aBox)[k].isNumber()) values[k] = (*s.aBox)[k];
    values[i] = Value(v);
    s.aBox = std::make_shared<Array>(std::move(values));
  };
  const auto boxValue = [](const Form_Side* s, std::size_t i) {
    return s && s->aBox && s->aBox->size() > i && (*s->aBox)[i].isNumber() ? (*s->aBox)[i].number() : 0.0;
  };
  for (Form_Side* s : sides) {
    if (!s) continue;
    if (const auto v = valueBelow(frames, "boxWidth")) box(*s, 0, number(*v, "boxWidth"));
    if (const auto v = valueBelow(frames, "boxHeight")) box(*s, 1, number(*v, "boxHeight"));
    if (const auto v = valueBelow(frames, "effectiveDiameter")) s->nMinDM = number(*v, "effectiveDiameter");
  }
  // One zero among the four values is enough to take all four from the shape, also those the
  // document gave. A width of 52 without a height is thus replaced along with it. Without a shape
  // table the values stay.
  if (sides[0] && sides[1] &&
      (boxValue(sides[0], 0) == 0 || boxValue(sides[1], 0) == 0 || boxValue(sides[0], 1) == 0 ||
       boxValue(sides[1], 1) == 0)) {
    const Array table = shapeTable(converter(o));
    if (!table.empty()) {
      sides[0]->aBox =
          std::make_shared<Array>(Array{Value(tableValue(table, 0, 0)), Value(tableValue(table, 1, 0))});
      sides[1]->aBox =
          std::make_shared<Array>(Array{Value(tableValue(table, 0, 1)), Value(tableValue(table, 1, 1))});
    }
  }
  if (const auto v = valueBelow(frames, "distanceBetweenLenses"))
    f.nDbl = number(*v, "distanceBetweenLenses");
  // These records hang on the lens sides, so the lenses must have been read before; a side without
  // one is passed over. The flags set below mark the value as given, which 0 alone could not show.
  std::shared_ptr<individual::Individual_Side> wearers[] = {o.oSideR ? o.oSideR->oIndividSide : nullptr,
                                                            o.oSideL ? o.oSideL->oIndividSide : nullptr};
  if (const auto v = valueBelow(frames, "pantoscopicAngle"))
    for (const auto& w : wearers)
      if (w) {
        w->nPanto = number(*v, "pantoscopicAngle");
        w->lPanto = true;
      }
  // One angle feeds two places, the tilt of each shape side and the face form of each wearer
  // record; a change to one has to consider the other.
  if (const auto v = valueBelow(frames, "frameBowAngle")) {
    for (Form_Side* s : sides)
      if (s) s->nFTilt = number(*v, "frameBowAngle");
    for (const auto& w : wearers)
      if (w) {
        w->nFaceForm = number(*v, "frameBowAngle");
        w->lFaceForm = true;
      }
  }
  if (const auto v = valueBelow(frames, "frameCurve"))
    for (Form_Side* s : sides)
      if (s) s->nFCrv = number(*v, "frameCurve");
}

void edgeType(Form_Header& f, const std::string& type) {
  // Taken before any branch writes, as the branches change both fields. A frame element has
  // already had its types filled by materialTypes, so the blank case mainly concerns documents
  // without one.
  const bool bothEmpty = blank(f.cFTyp) && blank(f.cETyp);
  // Replaces the first character and keeps the rest: "1" becomes "3", while "33" and "34" stay as
  // they are.
  const auto firstIsThree = [](std::string& code) {
    if (code.empty())
      code = "3";
    else
      code[0] = '3';
  };
  if (type == "GROOVED") {
    if (bothEmpty) {
      f.cETyp = "3";
      f.cFTyp = "3";
    } else {
      // With types already present GROOVED alters the edge type, whereas FLAT further down alters
      // the frame type and keeps the edge type.
      firstIsThree(f.cETyp);
    }
  } else if (type == "FLAT") {
    if (bothEmpty) {
      f.cETyp = "2";
      f.cFTyp = "3";
    } else {
      firstIsThree(f.cFTyp);
    }
  } else if (type == "BEVEL" && bothEmpty) {
    f.cETyp = "1";
    f.cFTyp = "2";
  } else if (type == "BEVEL_T" || type == "BEVEL_U") {
    f.cETyp = type == "BEVEL_T" ? "5" : "6";
    if (blank(f.cFTyp)) f.cFTyp = "2";
  } else if (type == "BEVELSPORT") {
    if (blank(f.cETyp)) f.cETyp = "1";
    // The sport bevel is the frame type plus 200: "1" gives "201", and a blank type gives "202",
    // as if it had been "2".
    f.cFTyp =
        blank(f.cFTyp) ? std::string("202") : allTrim(platform::numberToText(number(f.cFTyp) + 200, 3, 0));
  } else if (type == "NORMAL" && bothEmpty) {
    f.cETyp = "1";
    // BEVEL and NORMAL change nothing when a type is already there. They are known names all the
    // same, so the last branch leaves them out of the log.
    f.cFTyp = "1";
  } else if (!type.empty() && type != "BEVEL" && type != "NORMAL") {
    log("edging type \"" + type + "\" unknown; frame and edge type kept");
  }
}

void edgingElement(OrderImport& in, const Array& edgings) {
  order::Order_Header& o = in.order;
  Form_Header& f = shapeRecord(o);
  const auto sides = shapeSides(o);
  const std::string kind = upper(util::xmlAttribute(edgings[0], "edgingType"));
  // The attribute of the first edging element alone decides. An unknown or missing kind falls back
  // on the shape: F when there is one, N when not.
  o.cRecType = kind == "ONSHAPE"        ? "E"
               : kind == "GIVENFRAME"   ? "G"
               : kind == "ORDEREDFRAME" ? "S"
               : f.lForm                ? "F"
                                        : "N";

  if (const auto v = valueBelow(edgings, "type")) edgeType(f, upper(text(*v)));

  if (const Value* position = firstBelow(edgings, "position")) {
    const double measure = number(leaf(position).value_or(""), "position");
    const std::string posType = upper(util::xmlAttribute(*position, "posType"));
    for (Form_Side* s : sides) {
      if (!s) continue;
      s->nBevM = measure;
      // RELATION depends on the measure: exactly 50 gives "4", the same as 5050, and any other
      // measure gives "2". A missing or unknown posType gives "7".
      s->cBevP = posType == "FRONT"        ? "1"
                 : posType == "BACK"       ? "5"
                 : posType == "RELATION"   ? (s->nBevM == 50 ? "4" : "2")
                 : posType == "MANUAL"     ? "0"
                 : posType == "FRAMECURVE" ? "3"
                 : posType == "5050"       ? "4"
                 : posType == "FREEFLOAT"  ? "10"
                                           : "7";
    }
  }

  // Must follow edgeType and drillHoles, as both can turn an edge type into a grooved one.
  const bool grooved = f.cETyp == "3" || f.cETyp == "33" || f.cETyp == "35";
  // The document's value comes first, then the configured default if the edge is grooved. For
  // other edges without the element the sides keep what they had.
  const auto groove = [&](const char* element, const char* key, double dflt, double Form_Side::*member) {
    std::optional<double> value;
    if (const auto v = valueBelow(edgings, element))
      value = number(*v, element);
    else if (grooved)
      value = config::lensSettings().decimal("DEFAULTS", key, dflt);
    if (value)
      for (Form_Side* s : sides)
        if (s) s->*member = *value;
  };
  groove("grooveDepth", "GDEPTH", 0.5, &Form_Side::nGDepth);
  groove("grooveWidth", "GWIDTH", 0.6, &Form_Side::nGWidth);

  if (const auto v = valueBelow(edgings, "polish")) f.lPolish = trueText(*v);

  if (const Value* chamfer = firstBelow(edgings, "chamfer")) {
    const std::string written = leaf(chamfer).value_or("");
    // Zero means no usable size: any text other than the three words, in exactly this spelling,
    // leads to the bevel defaults carried in the import. A configured size of 0 does so too.
    double size = 0;
    if (written == "THIN")
      size = config::lensSettings().decimal("DEFAULTS", "PINB_THIN", 0.2);
    else if (written == "MEDIUM")
      size = config::lensSettings().decimal("DEFAULTS", "PINB_MEDIUM", 0.3);
    else if (written == "LARGE")
      size = config::lensSettings().decimal("DEFAULTS", "PINB_LARGE", 0.4);
    // The export writes "position"; other senders write "Position".
    const std::string where = upper(attributeNoCase(*chamfer, "position"));
    // Without a position of BOTH, FRONT or BACK neither bevel is written, whatever the size.
    for (Form_Side* s : sides) {
      if (!s) continue;
      if (where == "BOTH" || where == "FRONT") s->nFPinB = size > 0 ? size : in.frontPinBevel;
      if (where == "BOTH" || where == "BACK") s->nPinB = size > 0 ? size : in.backPinBevel;
    }
  }
}

}  // namespace

void readBoxAndEdging(OrderImport& in) {
  order::Order_Header& o = in.order;
  const Array frames = util::ASCANXMLARRAY("frame", in.document.nodes);
  if (!frames.empty()) boxAndAngles(in, frames);
  // Asked for even without a frame, because an edging element alone also needs a record to write
  // its types to.
  Form_Header& f = shapeRecord(o);
  const auto sides = shapeSides(o);
  const std::shared_ptr<order::Order_Side> lenses[] = {o.oSideR, o.oSideL};
  // Distance and height are copied from the lenses into the shape, so this step relies on the
  // lenses having been read and on readFrame having settled lForm.
  if (f.lForm)
    for (std::size_t i = 0; i < 2; ++i)
      if (sides[i] && lenses[i]) {
        sides[i]->nPD = lenses[i]->nPD;
        sides[i]->nHeight = lenses[i]->nDH;
      }
  const Array edgings = util::ASCANXMLARRAY("edging", in.document.nodes);
  if (!edgings.empty()) edgingElement(in, edgings);
  if (f.lForm) {
    // Covers a document with a shape but no edging element. The kinds E, G and S set from the
    // edging are kept.
    if (o.cRecType == "N") o.cRecType = "F";
    for (const auto& lens : lenses) {
      if (!lens) continue;
      // With a shape present, flag and value are cleared together, so no decentration is left
      // behind a flag that says there is none. This stays last, after the lens values were copied.
      if (lens->lDecentX) {
        lens->lDecentX = false;
        lens->nDecentX = 0;
      }
      if (lens->lDecentY) {
        lens->lDecentY = false;
        lens->nDecentY = 0;
      }
    }
  }
}

}  // namespace orv::formats::b2boptic::import
