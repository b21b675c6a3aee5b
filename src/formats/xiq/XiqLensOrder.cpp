// The lens-order XML: order number, customer, commission, services and shape
// by the header, prescription, centration, lens and drill holes by each side.
#include <algorithm>
#include <cmath>

#include "config/Settings.h"
#include "formats/xiq/XiqOrder.h"
#include "formats/xiq/XiqXml.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/Text2Xml.h"
#include "shape/geometry/DrillHoles.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "util/Arrays.h"
#include "util/StrToHex.h"

namespace orv::formats::xiq {

using order::Order_Header;
using order::Order_Side;
using platform::allTrim;
using platform::Value;
using shape::records::Form_Side;
using Path = std::vector<std::string>;

namespace {

// Lookups by path start at this element: path() puts it in front of the names it is given, so
// callers write only the names below the root.
const Path kRoot = {"lens-order"};

Path path(std::initializer_list<std::string> names) {
  Path p = kRoot;
  p.insert(p.end(), names);
  return p;
}

// The order reader and the side reader both parse through here, so they share one root check. A
// document with another root is replaced by a fresh tree that carries only an error text;
// otherwise the searches by bare element name, which do not look at the root, could still pick up
// its nodes.
util::XmlTree parse(std::string_view text) {
  util::XmlTree tree = parseXml(text, util::XmlTexts::AsWritten, "lens-order document");
  // A document of another root counts as none.
  if (tree.ok && nodeAt(tree, kRoot) == nullptr) {
    log("lens-order document not read: its root is no lens-order element");
    tree = util::XmlTree{};
    tree.error = "its root is no lens-order element";
  }
  return tree;
}

// A text of the document as it reads: the tree gives texts as written
// (CDATA escaped as it would be written without it), decoded here once.
std::string decoded(const std::string& raw) {
  // Built on the first call and kept for the later ones.
  static const platform::Utf8Table letters = platform::GETARRAYUTF8();
  return platform::XML2TEXT(raw, true, letters);
}

double arrayNumber(const platform::ArrayPtr& list, std::size_t i) {
  return list && list->size() > i ? (*list)[i].number() : 0.0;
}

// Row 0 holds the box width, row 1 the box height and row 2 the circumference; column 0 is the
// right side, column 1 the left. A missing table, row or column reads as 0.
double trcData(const shape::tracer::VQ_TracerConvert& c, std::size_t row, std::size_t column) {
  if (!c.aTrcData || c.aTrcData->size() <= row || !(*c.aTrcData)[row].isArray()) return 0.0;
  return arrayNumber((*c.aTrcData)[row].array(), column);
}

// Writes into the array the side already holds and only ever lengthens it, so entries after the
// first two survive.
void setBox(Form_Side& side, double width, double height) {
  if (!side.aBox) side.aBox = std::make_shared<platform::Array>();
  if (side.aBox->size() < 2) side.aBox->resize(2, Value(0.0));
  (*side.aBox)[0] = Value(width);
  (*side.aBox)[1] = Value(height);
}

// The flag is the third character of a text of at least 30. Padding first makes index 2 valid on a
// short or empty text and leaves the other positions as they were.
void setControlFlag(Order_Side& s, char flag) {
  if (s.cControl.size() < 30) s.cControl = platform::padR(s.cControl, 30);
  s.cControl[2] = flag;
}

// A present element with a text or with children.
bool notEmpty(const Value* node) {
  // An element with neither text nor children counts as absent, so an empty grooving or beveling
  // element switches nothing on.
  return node && (!util::xmlChildren(*node).empty() || !allTrim(util::xmlContent(*node)).empty());
}

void bevel(Form_Side& side, const std::string& position, double measure) {
  side.cBevP = position;
  side.nBevM = measure;
}

// The bevel of one side from its beveling-<side> element.
void sideBevel(Form_Side& side, const util::XmlTree& tree, const char* element) {
  // An empty tree, a missing element and a missing position all end as an empty text, which takes
  // the last branch: position "7" with measure 0.
  const Value* b = tree.nodes.empty() ? nullptr : util::xmlFirst(tree.nodes[0], element);
  const Value* position = b ? util::xmlFirst(*b, "bevel-position") : nullptr;
  const std::string p = position ? allTrim(util::xmlContent(*position)) : std::string();
  if (p == "1:1") {
    bevel(side, "4", 50);
  } else if (p == "percentage") {
    const Value* ratio = util::xmlFirst(*b, "bevel-ratio");
    // With a ratio of 35 the side gets position "2" and measure 35; without a ratio the measure is
    // 0.
    bevel(side, "2", ratio ? writtenNumber(util::xmlContent(*ratio)) : 0.0);
  } else {
    bevel(side, "7", 0);
  }
}

// Only "1:1" is told apart here. Any other position, a percentage included, becomes "7" with
// measure 0.
void sideGroove(Form_Side& side, const util::XmlTree& tree, const char* element) {
  const Value* g = tree.nodes.empty() ? nullptr : util::xmlFirst(tree.nodes[0], element);
  const Value* position = g ? util::xmlFirst(*g, "groove-position") : nullptr;
  if (position && allTrim(util::xmlContent(*position)) == "1:1")
    bevel(side, "4", 50);
  else
    bevel(side, "7", 0);
}

// The blocks run in rising priority, since each overwrites the type fields of the one before:
// beveling wins over grooving, and drill holes win over both. The drill lists of both sides must
// therefore be filled before this is called.
void frameServices(Order_Header& o, const util::XmlTree& a, const util::XmlTree& b) {
  auto& form = *o.oForm;
  Form_Side& right = *form.oSideR;
  Form_Side& left = *form.oSideL;
  if (notEmpty(nodeAt(a, path({"lens-frame-services", "grooving"})))) {
    form.cFTyp = "3";
    form.cETyp = "3";
    sideGroove(right, a, "grooving-right");
    sideGroove(left, a, "grooving-left");
    for (Form_Side* s : {&right, &left}) {
      // Groove depth and width come from the settings, not from the document, and are the same for
      // both sides.
      s->nGDepth = config::lensSettings().decimal("DEFAULTS", "GDEPTH", 0.4);
      s->nGWidth = config::lensSettings().decimal("DEFAULTS", "GWIDTH", 0.6);
    }
  }
  if (notEmpty(nodeAt(a, path({"lens-frame-services", "beveling"})))) {
    form.cFTyp = "2";
    form.cETyp = "1";
    // Each side from its own element.
    sideBevel(right, a, "beveling-right");
    sideBevel(left, a, "beveling-left");
  }
  const auto holes = [](const Form_Side& s) { return s.aDrillhole && !s.aDrillhole->empty(); };
  // Holes on one side are enough to change the types for the whole frame and to reset the bevel of
  // both sides.
  if (holes(right) || holes(left)) {
    form.cFTyp = "3";
    form.cETyp = "2";
    bevel(right, "7", 0);
    bevel(left, "7", 0);
  }
  // Fills only a side whose position is still empty, so a position set above, or held before the
  // call, stays.
  for (Form_Side* s : {&right, &left})
    if (s->cBevP.empty()) bevel(*s, "7", 0);
  const auto polishing = textAt(b, path({"lens-frame-services", "polishing"}));
  form.lPolish = polishing && flag(*polishing);
  // The presence of the element decides, whatever its content. Without it both pin bevel fields
  // are set back to 0 rather than left alone.
  const bool chamfer = nodeAt(b, path({"lens-frame-services", "chamfering"})) != nullptr;
  for (Form_Side* s : {&right, &left}) {
    s->nFPinB = chamfer ? 0.4 : 0.0;
    s->nPinB = chamfer ? 0.4 : 0.0;
  }
}

// One position of a hole or slot point: cartesian, then polar over it.
void position(const Value& node, double& x, double& y) {
  // Cleared first, so a point with neither form, or with one coordinate missing, reads as 0 there
  // instead of keeping the caller's values.
  x = y = 0;
  auto numberIn = [](const Value& parent, const char* name) {
    const Value* n = util::xmlFirst(parent, name);
    return n ? writtenNumber(util::xmlContent(*n)) : 0.0;
  };
  if (const Value* c = util::xmlFirst(node, "cartesian")) {
    x = numberIn(*c, "horizontal");
    y = numberIn(*c, "vertical");
  }
  if (const Value* p = util::xmlFirst(node, "polar")) {
    double radius = numberIn(*p, "length"), angle = numberIn(*p, "direction");
    shape::geometry::TRANSFORMCOORDINATES(x, y, radius, angle, "P2K");
  }
}

// Case and outer blanks do not matter; a node without the attribute is not at the centre.
bool atCenter(const Value* node) {
  const auto ref = attribute(node, "referencePoint");
  return ref && platform::upper(allTrim(*ref)) == "CENTER";
}

double depthOf(const Value& node) {
  const Value* d = util::xmlFirst(node, "depth");
  return d ? writtenNumber(util::xmlContent(*d)) : 0.0;
}

double diameterOf(const Value* node) { return writtenNumber(attribute(node, "diameter").value_or("")); }

// Adds the holes and slots of one side to the list its form already holds, without clearing it. A
// side without a form, or a document without this side's frame shape, leaves the list as it is.
void drillHoles(Order_Side& s, const util::XmlTree& tree, const std::string& word) {
  if (tree.nodes.empty() || !s.oFormSide) return;
  const Value* frame = util::xmlFirst(tree.nodes[0], "frame-shape-" + word);
  if (!frame) return;
  Form_Side& form = *s.oFormSide;
  if (!form.aDrillhole) form.aDrillhole = std::make_shared<platform::Array>();
  const platform::Array& children = util::xmlChildren(*frame);
  for (const Value& hole : util::ASCANXMLARRAY("drill-hole", children)) {
    // Coordinates are taken over only when measured from the centre; a hole with another reference
    // point is skipped, not converted.
    if (!atCenter(&hole)) continue;
    double x = 0, y = 0;
    position(hole, x, y);
    // 0.8 is the smallest diameter passed on: 0.5 becomes 0.8, while 2.2 stays.
    const double diameter = std::max(diameterOf(&hole), 0.8);
    // A round hole is a slot whose two ends are the same point, so both kinds share one record
    // form.
    form.aDrillhole->push_back(
        shape::geometry::drillValue(shape::geometry::makeHole(x, y, x, y, diameter, depthOf(hole), 1.8)));
  }
  for (const Value& gap : util::ASCANXMLARRAY("drill-gap", children)) {
    const Value* start = util::xmlFirst(gap, "start-point");
    const Value* end = util::xmlFirst(gap, "end-point");
    // Both ends must carry the same reference text. The second comparison is exact, so "CENTER"
    // with "center" skips the slot although each would pass atCenter.
    if (!start || !end || !atCenter(start) ||
        attribute(start, "referencePoint") != attribute(end, "referencePoint"))
      continue;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    position(*start, x1, y1);
    position(*end, x2, y2);
    // The wider end sets the width of the whole slot: 1.5 and 2.0 give 2.0.
    const double diameter = std::max({diameterOf(start), diameterOf(end), 0.8});
    form.aDrillhole->push_back(
        shape::geometry::drillValue(shape::geometry::makeHole(x1, y1, x2, y2, diameter, depthOf(gap), 1.8)));
  }
}

struct Material {
  const char* code;
  const char* ext;
  const char* index;
};
constexpr Material kMaterials[] = {
    {"QUMBA", "2", "16700"}, {"BRUQ", "2", "16000"}, {"KTZ", "4", "15300"}, {"SOBRA", "2", "15000"}};

std::string prismDirection(const Value* node) {
  const auto d = attribute(node, "direction");
  return d ? platform::upper(withoutQuotes(*d)) : std::string();
}

}  // namespace

// Parses the whole document itself and reads one side's groups from it. The steps depend on their
// order: the addition comes before the fitting group, distance and height before the decentration,
// and the drill holes before their minimum thickness.
void readLensOrderSide(Order_Side& s, std::string_view cXML) {
  const util::XmlTree tree = parse(cXML);
  // Starts as ordered and is only cleared below: by a missing sphere, or by a first code slot
  // without a code.
  s.lOrder = true;
  const bool right = s.cRL == "R";
  const std::string word = right ? "right" : "left";
  // For the right side, group "lens" and item "material-code" lead to
  // lens/lens-right/material-code below the root.
  const auto at = [&](const std::string& group, const std::string& item) {
    return textAt(tree, path({group, group + "-" + word, item}));
  };
  // The order may be null, so each use below checks it first.
  const auto order = s.order();
  individual::Individual_Side* ind = s.oIndividSide.get();

  const std::string rx = "prescription";
  if (const auto v = at(rx, "sphere"))
    s.nSphere = writtenNumber(*v, "sphere");
  else
    s.lSphere = false;
  // The axis is looked at only together with a cylinder; without one, s.cAxis keeps what it had.
  if (const auto v = at(rx, "cylinder")) {
    s.nCylinder = writtenNumber(*v, "cylinder");
    // Kept as written, but only a number: a text there is no axis.
    if (const auto axis = at(rx, "axis")) {
      writtenNumber(*axis, "axis");
      s.cAxis = *axis;
    }
  }
  if (const auto v = at(rx, "addition")) s.nAddition = writtenNumber(*v, "addition");

  const Path cartesian = path({rx, rx + "-" + word, "prism", "cartesian"});
  const Value* cart = nodeAt(tree, cartesian);
  const Value* h = cart ? util::xmlChild(*cart, "horizontal-diopter") : nullptr;
  const Value* v = cart ? util::xmlChild(*cart, "vertical-diopter") : nullptr;
  auto vertical = [&](double& prism, std::string& base) {
    prism = writtenNumber(util::xmlContent(*v), "vertical-diopter");
    // "UP" gives 90 and any other direction 270. Without the attribute the base stays unchanged.
    if (attribute(v, "direction")) base = prismDirection(v) == "UP" ? "90" : "270";
  };
  if (h) {
    s.nPrism1 = writtenNumber(util::xmlContent(*h), "horizontal-diopter");
    if (attribute(h, "direction")) {
      // Inward points opposite ways on the two sides: IN is 0 on the right and 180 on the left,
      // and any other direction is the reverse.
      const bool in = prismDirection(h) == "IN";
      s.cBase1 = (in == right) ? "0" : "180";
    }
    if (v) vertical(s.nPrism2, s.cBase2);
  } else if (v) {
    // A vertical prism without a horizontal one moves up into the first prism, so the second is
    // filled only when both are present.
    vertical(s.nPrism1, s.cBase1);
  }

  // The near distance is only a substitute for a missing far one.
  auto pd = at(rx, "far-pupil-distance");
  if (!pd) pd = at(rx, "near-pupil-distance");
  if (pd) {
    s.nPD = writtenNumber(*pd, "pupil-distance");
    // A value above 40 is taken as the distance for both eyes and halved: 64 becomes 32, while
    // 31.5 is kept as one side's share.
    if (s.nPD > 40) s.nPD /= 2;
    if (ind) ind->nPD = s.nPD;
  }

  const std::string fit = "frame-consumer-relation";
  // The eye point wins over the segment height, and each sets its own group code. The height goes
  // to the individual side as well when there is one.
  if (const auto eye = at(fit, "eye-point-height")) {
    s.nDH = writtenNumber(*eye, "eye-point-height");
    s.cGroup_Ext = "3";
    if (ind) ind->nHeight = s.nDH;
  } else if (const auto seg = at(fit, "segment-height")) {
    s.nDH = writtenNumber(*seg, "segment-height");
    s.cGroup_Ext = "1";
    if (ind) ind->nHeight = s.nDH;
  } else {
    // With no height in the document, half the box height stands in: 30.5 gives 15.25, rounded to
    // 15.3. readLensOrder fills the box before it calls this; a height of 0 leaves s.nDH alone.
    const double boxHeight = s.oFormSide ? arrayNumber(s.oFormSide->aBox, 1) : 0.0;
    if (boxHeight != 0) {
      s.nDH = platform::roundHalfAway(boxHeight / 2, 1);
      if (ind) ind->nHeight = s.nDH;
    }
    s.cGroup_Ext = "0";
  }
  // Overrides the group chosen above: without an addition it is "0", whichever height was given.
  if (s.nAddition == 0) s.cGroup_Ext = "0";

  // Runs only for an order with a shape, and after s.nPD and s.nDH are final, since the form side
  // gets both before the decentration is calculated.
  if (order && order->oForm && order->oForm->lForm && s.oFormSide) {
    s.oFormSide->nPD = s.nPD;
    s.oFormSide->nHeight = s.nDH;
    s.oFormSide->CalcDecentration();
  }

  const std::string service = "lens-manufacturing-services", lens = "lens";
  // A forced diameter from the manufacturing services wins over the one of the lens; the same
  // holds for the optical diameter below.
  if (auto d = at(service, "forced-diameter-physical"); d || (d = at(lens, "diameter-physical")))
    s.nDM1 = writtenNumber(*d, "diameter-physical");
  if (auto d = at(service, "forced-diameter-optical"); d || (d = at(lens, "diameter-optical")))
    s.nDM2 = writtenNumber(*d, "diameter-optical");
  const auto crib = at(lens, "diameter-cribshape");
  if (crib && !allTrim(*crib).empty() &&
      platform::containsText("OVAL#ELLIPTIC", platform::upper(*crib), platform::EmptyNeedle::NotContained)) {
    s.cForm = "O";
    // Derived from s.nDM1, which must be read before this: 70 gives 60.
    s.nDM3 = s.nDM1 - 10;
  } else {
    s.cForm = "R";
  }
  if (const auto m = at(lens, "material-code")) {
    s.cMat_Ext = "2";
    // These two values stay when no table row matches, so an unknown material code still gets an
    // index.
    s.cLIndex = "15000";
    for (const Material& row : kMaterials)
      if (decoded(*m) == row.code) {
        s.cMat_Ext = row.ext;
        s.cLIndex = row.index;
      }
  }
  if (const auto b = at(service, "base-curve")) s.nBasCurv = writtenNumber(*b, "base-curve");

  drillHoles(s, tree, word);
  if (const auto t = at(service, "minimum-thickness-at-drillhole")) {
    const double thickness = writtenNumber(*t, "minimum-thickness-at-drillhole");
    // This field belongs to the whole order: when both sides name a thickness, the side read last
    // decides it.
    if (order && order->oForm) order->oForm->nDrMinThk = thickness;
    // Replaces the seventh entry of each hole record the side holds, so it has to follow
    // drillHoles. Shorter records are passed over.
    if (s.oFormSide && s.oFormSide->aDrillhole)
      for (Value& hole : *s.oFormSide->aDrillhole)
        if (hole.isArray() && hole.array()->size() >= 7) (*hole.array())[6] = Value(thickness);
  }
  if (const auto t = at(service, "center-thickness")) s.nMinCtr = writtenNumber(*t, "center-thickness");
  if (const auto t = at(service, "minimum-edge-thickness"))
    s.nMinEdg = writtenNumber(*t, "minimum-edge-thickness");

  // The lens code is used only when there is no design code.
  auto code = at(lens, "design-code");
  if (!code) code = at(lens, "lens-code");
  if (code && s.aCode) {
    const std::string c = allTrim(decoded(*code));
    // An empty code list gets its full number of slots before the first is written; the lens
    // always sits in slot 0.
    if (s.aCode->empty()) s.aCode->resize(Order_Side::kSlots);
    (*s.aCode)[0] = Value::newArray({Value(c), Value("01"), Value(c)});
  }
  // Looks at the slot, not at the document, so a code held from before the call also counts when
  // the document names none.
  const Value* first = s.aCode && !s.aCode->empty() ? &(*s.aCode)[0] : nullptr;
  if (!first || !first->isArray() || first->array()->empty() || (*first->array())[0].text().empty())
    s.lOrder = false;
}

// Reads the header and shape first, then each side, then the frame services, and returns an empty
// text or the reason for refusal. A failed parse does not end the reading early, so the order's
// fields are changed even when it is refused.
std::string readLensOrder(Order_Header& o, std::string_view cXML, std::string_view cOrderXML) {
  const platform::Utf8Table table = platform::GETARRAYUTF8();
  shape::tracer::VQ_TracerConvert converter;
  o.cConsumerRes = " ";
  // An empty second text means that the one document serves both roles; the reference below then
  // avoids parsing it twice here.
  const bool same = cOrderXML.empty();
  const util::XmlTree a = parse(cXML);
  const util::XmlTree bOwn = same ? util::XmlTree{} : parse(cOrderXML);
  const util::XmlTree& b = same ? a : bOwn;
  std::string refusal;
  if (!a.ok)
    refusal = "the document is not read: " + a.error;
  else if (!b.ok)
    refusal = "the order is not read: " + b.error;
  // Set up after the parse checks, so the refusal already holds a parse error at this point.
  const Refusal gather(refusal);
  o.cRecType = "N";

  // The order number by name through the parser: a value with blanks stays whole.
  if (const auto n = attribute(nodeAt(a, kRoot), "number"))
    o.cOrdNumbH = platform::padL(withoutQuotes(decoded(*n)), 20);
  if (const auto c = textAt(a, path({"customer", "customer-number"})))
    o.cCustNumb = platform::padL(allTrim(decoded(*c)), 10);
  if (const auto c = textAt(b, path({"commercial", "commission"})))
    o.cReference = platform::XML2TEXT(*c, true, table);
  const std::string services = "lens-manufacturing-services";
  if (const auto t = textAt(b, path({services, "no-thinning-prism"}))) {
    const bool none = flag(*t);
    for (const auto& s : {o.oSideR, o.oSideL}) {
      // The element is worded as a negative: true sets the control flag to '1' and switches
      // lRedPrism off. Without the element both stay as they were.
      setControlFlag(*s, none ? '1' : '0');
      s->lRedPrism = !none;
    }
  }
  if (const auto t = textAt(b, path({services, "center-thickness-optimization"})))
    for (const auto& s : {o.oSideR, o.oSideL}) s->lCTO = flag(*t);

  std::optional<std::string> tracer;
  // The resized shape wins over the raw data.
  if (const auto r = textAt(b, path({"frame-shape", "tracer", "resized-shape"}))) {
    tracer = *r;
  } else if (const auto raw = textAt(b, path({"frame-shape", "tracer", "tracer-raw-data"}))) {
    // The tree keeps texts as written, so the line ends are still character references here and
    // have to become real ones before the conversion.
    tracer = platform::strTran(platform::strTran(*raw, "&#13;", "\r"), "&#10;", "\n");
  }
  auto& form = *o.oForm;
  if (tracer) {
    std::string data;
    // Blanks and tabs are dropped, while line breaks stay in the data.
    for (char c : *tracer)
      if (c != ' ' && c != '\t') data += c;
    converter.SetTracerString(Value(util::STRTOHEX(data)));
    o.lForm = true;
    form.lForm = true;
    const Value held = converter.GetTracerString();
    form.cTracerHex = held.isText() ? held.text() : std::string();
    form.cTracerTyp = converter.GetTracerTyp();
    o.cRecType = "F";
  }
  if (const auto f = textAt(b, path({"frame-shape", "frame-shape-code"})))
    o.cFrameNo = platform::padL(decoded(*f), 20);
  if (form.lForm) {
    setBox(*form.oSideR, trcData(converter, 0, 0), trcData(converter, 1, 0));
    form.oSideR->nCirc = trcData(converter, 2, 0);
    setBox(*form.oSideL, trcData(converter, 0, 1), trcData(converter, 1, 1));
    form.oSideL->nCirc = trcData(converter, 2, 1);
    if (const auto dbl = textAt(b, path({"frame-shape", "frame-dbl"}))) {
      const Value* first = a.nodes.empty() ? nullptr : util::xmlFirst(a.nodes[0], "frame-dbl");
      const auto unit = attribute(first, "unit");
      // A measure in centimetres is brought to the tenfold: 1.8 becomes 18. Any other unit, or
      // none, leaves the number as written.
      form.nDbl =
          writtenNumber(*dbl, "frame-dbl") * (unit && platform::upper(allTrim(*unit)) == "CM" ? 10 : 1);
    } else {
      // Stands in when a shape comes without a distance between the lenses.
      form.nDbl = 20;
    }
  }

  // Both sides read the first document, never the separate order text. The boxes must already be
  // set, because a side may take its height from them.
  readLensOrderSide(*o.oSideR, cXML);
  readLensOrderSide(*o.oSideL, cXML);

  // Follows the side readers because they add the drill holes that decide the frame type.
  if (form.lForm) frameServices(o, a, b);
  const bool r = o.oSideR->lOrder, l = o.oSideL->lOrder;
  o.cSide = r && l ? "B" : r ? "R" : l ? "L" : "N";
  // Does not replace an earlier reason.
  if (refusal.empty() && !r && !l) refusal = "neither side names a lens";
  return refusal;
}

}  // namespace orv::formats::xiq
