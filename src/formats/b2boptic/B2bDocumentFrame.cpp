// The frame of the pair: material, commercial code, references, the shape
// (catalogue, tracer data or explicit points), box and distance between
// lenses, drill holes, frame angles; then the edging element.
#include <cmath>
#include <memory>

#include "config/CipherKey.h"
#include "config/TIniFile.h"
#include "formats/b2boptic/B2bDocumentWriter.h"
#include "formats/b2boptic/B2bEditionRules.h"
#include "formats/b2boptic/B2bNumber.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "shape/geometry/PolarShape.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/geometry/VarnoltShape.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/records/TracerTable.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::formats::b2boptic {
using platform::allTrim;
using platform::Array;
using platform::containsText;
using platform::EmptyNeedle;
using platform::equalsExact;
using platform::Value;
using shape::records::Form_Side;
using shape::tracer::VQ_TracerConvert;

namespace {

// Every line of the frame and the edging stands behind this prefix.
constexpr int kPrefix = 12;
// Holes per lens a receiver takes, unless the program's own exchange.
constexpr std::size_t kHoleLimit = 10;

// frame() asks this list by substring, frameAngles() asks the two below by whole code. A type on
// this list need not be on the others: QO4 calls for a frame element but for neither angle by
// itself.
constexpr std::string_view kFrameTypes =
    "QEV#QE2#WUF#ZOR#QOD#QO1#QO2#QO3#QO4#QO5#QO7#KI2#KI3#KI4#KI6#ZIT#ZA6#ZO8#ZOD#DO5";
constexpr std::string_view kPantoTypes = "QEV#WUF#QOD#QO2#QO3#KI2#KI3#KI4#KI6#ZA6#ZO8#ZOD#DO5";
constexpr std::string_view kFaceFormTypes = "QEV#WUF#ZOR#QOD#QO1#QO2#QO7#KI2#KI3#KI4#KI6#ZA6#ZO8#ZOD#DO5";

bool blank(const std::string& text) { return allTrim(text).empty(); }

// Removes blanks inside the text too, where allTrim takes only those at the ends.
std::string withoutBlanks(const std::string& text) { return platform::strTran(text, " ", ""); }

std::string plain(double value) { return b2bPlain(value, "frame"); }

// Gives 0 for a missing list, an index past its end or an entry that is no number, so callers can
// read boxes and holes without checks of their own.
double numberAt(const platform::ArrayPtr& list, std::size_t i) {
  if (!list || list->size() <= i || !(*list)[i].isNumber()) return 0;
  return (*list)[i].number();
}

// Each call builds a new converter from the stored tracer text and its type; nothing is shared
// between two conversions.
std::shared_ptr<VQ_TracerConvert> loaded(const shape::records::Form_Header& form) {
  auto converter = std::make_shared<VQ_TracerConvert>();
  converter->SetTracerString(Value(form.cTracerHex), form.cTracerTyp);
  return converter;
}

// An order without a shape is read as one empty shape held for the whole run, so the result can be
// used without a null test. It is a reference into the order and must not outlive the order's
// form.
const shape::records::Form_Header& shapeOf(const order::Order_Header& order) {
  static const shape::records::Form_Header kNone;
  return order.oForm ? *order.oForm : kNone;
}

// As shapeOf(), for a side that may be missing.
const Form_Side& formSide(const std::shared_ptr<Form_Side>& side) {
  static const Form_Side kNone;
  return side ? *side : kNone;
}

// A side that exists but is not marked as ordered does not count.
bool ordered(const std::shared_ptr<order::Order_Side>& side) { return side && side->lOrder; }

}  // namespace

// Writes the frame element where something calls for it and then the edging in any case, since
// edging() decides for itself whether it is wanted.
void DocumentWriter::frame() {
  const auto& form = shapeOf(order);
  const bool rightLeads = ordered(order.oSideR);
  const std::string type = order.oIndividual ? order.oIndividual->cType : std::string();
  std::shared_ptr<individual::Individual_Side> wearer;
  // The right wearer record leads when the right lens is ordered; otherwise the left one is taken,
  // even if it is not ordered either. The pointer can still be null, hence the test below.
  if (order.oIndividual) wearer = rightLeads ? order.oIndividual->oSideR : order.oIndividual->oSideL;
  // A shape, a type on the list or a wearer record with one of the two angles each suffices.
  // Without a shape the element holds the material, the codes and the angles only.
  const bool frameWanted = form.lForm || containsText(kFrameTypes, type, EmptyNeedle::NotContained) ||
                           (wearer && (wearer->lPanto || wearer->lFaceForm));
  if (frameWanted) {
    line(kPrefix, R"(<frame quantity="1">)");
    const std::string frameType = allTrim(form.cFTyp);
    const std::string& edgeType = form.cETyp;
    // METAL stands for every frame type not named below, an empty one included. For type 3 the
    // order of the tests counts: edge type 33 is GROOVEDDRILLED for INTERNAL and must be asked
    // before the general test that makes it DRILLED.
    std::string material = "METAL";
    if (frameType == "1")
      material = "PLASTIC";
    else if (frameType == "3" && edgeType == "33" && formatIs("INTERNAL"))
      material = "GROOVEDDRILLED";
    else if (frameType == "3" && (edgeType == "33" || edgeType == "2" || edgeType == "40"))
      material = "DRILLED";
    else if (frameType == "3")
      material = "NYLOR";
    else if (frameType == "4")
      material = "OPTYL";
    else if (frameType == "5")
      material = "SPECIAL";
    element(kPrefix + 3, "material", material);

    // Frame A12 with shape 7 gives "A12;7". With XMLFRAMEEXT on, the shape is left out here,
    // because frameShape() then names it in the catalogue element of the formats other than
    // INTERNAL.
    if (!blank(order.cShapeId) && !blank(order.cFrameNo) && !settings.lFrameExt)
      element(kPrefix + 3, "commercialCode", value(order.cFrameNo) + ";" + value(order.cShapeId));
    else if (!blank(order.cFrameNo))
      element(kPrefix + 3, "commercialCode", value(order.cFrameNo));

    if (formatIs("INTERNAL")) {
      // Written as the order holds them, blanks included.
      const std::pair<const char*, const std::string*> references[] = {{"replacement", &order.cReplace},
                                                                       {"freference", &order.cFrame},
                                                                       {"modelCode", &order.cModelCode},
                                                                       {"fsupplier", &order.cFSupplier}};
      // Tested for empty and not for blank: a member of blanks alone is written.
      for (const auto& [name, member] : references)
        if (!member->empty()) element(kPrefix + 3, name, util::xmlText(*member, encoding));
    }
    // XMLFORM set to off drops the box and the drill holes along with the shape, not the shape
    // alone.
    if (form.lForm && settings.lForm) {
      frameShape();
      boxAndDrillHoles();
    }
    frameAngles();
    line(kPrefix, "</frame> ");
  }
  edging();
}

void DocumentWriter::frameShape() {
  const auto& form = shapeOf(order);
  line(kPrefix + 3, "<shape>");
  // A shape with a number can go by catalogue instead of by its outline. INTERNAL does so only for
  // category FC and writes the category too; other formats do so for FC or with XMLFRAMEEXT on.
  // Whatever is left goes out as tracer data or as points.
  const bool fc = equalsExact(order.cFrameCat, "FC");
  if (!blank(order.cShapeId) && fc && formatIs("INTERNAL")) {
    element(kPrefix + 6, "frameCat", value(order.cFrameCat));
    line(kPrefix + 6, "<catalog>");
    element(kPrefix + 9, "shapeId", value(order.cShapeId));
    line(kPrefix + 6, "</catalog>");
  } else if (!blank(order.cShapeId) && (fc || settings.lFrameExt) && !formatIs("INTERNAL")) {
    line(kPrefix + 6, "<catalog>");
    element(kPrefix + 9, "shapeId", value(order.cShapeId));
    line(kPrefix + 6, "</catalog>");
  } else if ((!equalsExact(form.cTracerTyp, "TBLNAT") && !equalsExact(form.cTracerTyp, "ARRNAT")) ||
             formatIs("INTERNAL") || settings.cTracerConv.find("VCA") != std::string::npos) {
    // XMLFORMCONV and the format VARNOLT ask for points even where tracer data could be sent.
    if (!settings.lFormConv && !formatIs("VARNOLT"))
      tracerData();
    else
      pointLists();
  } else {
    // Reached by shapes of type TBLNAT and ARRNAT in formats other than INTERNAL, unless
    // XMLTRACERCONV asks for VCA.
    pointLists();
  }
  const double right = formSide(form.oSideR).nCorr;
  // Versions 1.5.0 and 1.5.1 carry this element inside the tracer data instead, so it never
  // appears in both places.
  if (right != 0 && oldVersion()) element(kPrefix + 6, "adjustion", plain(right));
  line(kPrefix + 3, "</shape>");
}

bool DocumentWriter::oldVersion() const { return oneOfCodes("1.2.3#1.2.4#1.3.0", version); }

// Not the opposite of oldVersion(): 1.4.0 is neither. Being a substring test, it also holds for a
// shortened "1.5".
bool DocumentWriter::version15() const {
  return containsText("1.5.0#1.5.1", version, EmptyNeedle::NotContained);
}

void DocumentWriter::tracerData() {
  const auto& form = shapeOf(order);
  const std::string& conversion = settings.cTracerConv;
  std::string brand, type;
  // Fills brand and type from the tracer table; the branches below replace them where the data is
  // converted.
  shape::records::tracerToXml(form.cTracerTyp, brand, type);
  std::string binaries;
  const bool rightOrdered = ordered(order.oSideR), leftOrdered = ordered(order.oSideL);
  // The VOZ tracers' data format and model, as the tracer table names them.
  std::string vozFormat, vozModel;
  shape::records::tracerToXml("QAMNAT", vozFormat, vozModel);
  // For KEMBRA, data of this one brand is built anew by create_MO1 from the product codes of the
  // lens. The 1.5 versions keep the brand and change the type; the others keep the type and change
  // the brand.
  if (formatIs("KEMBRA") && brand == vozFormat) {
    if (containsText("1.5.1#1.5.0", version, EmptyNeedle::NotContained))
      type = vozModel;
    else
      brand = "VARNOLT";
    // The left lens is used only when it exists and the right one is not ordered. Both can be
    // missing, which gives an empty product.
    const auto& lens = rightOrdered || !order.oSideL ? order.oSideR : order.oSideL;
    const std::string product = lens ? lens->cGroup_Ext + lens->cMat_Ext : std::string();
    binaries = config::bytesToHex(form.create_MO1(product));
  } else if (conversion.find("VCA") != std::string::npos) {
    type = "VCA";
    brand = "OMA3.02";
    // Both sides give B, the right one alone R, and every other case L, also when no side is
    // ordered.
    const std::string side = rightOrdered && leftOrdered ? "B" : rightOrdered ? "R" : "L";
    const int points = static_cast<int>(settings.nTracerPoint);
    Array none1, none2;
    const Array result =
        loaded(form)->Convert("VCA", "0", points, none1, none2, {Value(1), Value(points), Value(side)});
    binaries = !result.empty() && result[0].isText() ? result[0].text() : std::string();
    // With XMLTRACERCONV "VCA" the record goes out as hexadecimal digits; a value that also
    // contains "ASC" leaves it as readable text.
    if (conversion.find("ASC") == std::string::npos) binaries = config::bytesToHex(binaries);
  } else if (conversion == "NDKNAT" && form.cTracerTyp != "NDKNAT") {
    type = "Nidek LT1000";
    brand = "NIDEK";
    Array none1, none2;
    const Array result = loaded(form)->Convert("NDK", "RS2", 0, none1, none2);
    binaries = config::bytesToHex(!result.empty() && result[0].isText() ? result[0].text() : std::string());
  } else {
    // Also the way of a shape that is NDKNAT already when NDKNAT is asked for: the stored text
    // goes out without a conversion.
    binaries = form.cTracerHex;
  }
  // Cut first and then filled, so the result has exactly 2304 characters: 2000 get 304 zeros
  // added, 2400 lose their last 96.
  if (conversion == "NDKNAT" && padsNidekTracerData(edition))
    binaries = platform::padR(binaries.substr(0, 2304), 2304, '0');
  // Stands after all branches so that the configured type wins over any they set.
  if (!settings.cPseudoTracerType.empty()) type = settings.cPseudoTracerType;

  const auto text = [this](const std::string& t) { return util::xmlText(t, encoding); };
  line(kPrefix + 6, "<tracerData>");
  if (oldVersion()) element(kPrefix + 9, "tracerBrand", text(brand));
  element(kPrefix + 9, "tracerType", text(type));
  if (formatIs("INTERNAL"))
    element(kPrefix + 9, "tracerVersion", text(form.cTracerTyp));
  else
    line(kPrefix + 9, "<tracerVersion>?</tracerVersion>");
  // The brand moves with the version: an attribute here for 1.5, the element tracerBrand for the
  // old versions. A version that is neither, such as 1.4.0, names no brand.
  if (version15())
    line(kPrefix + 9, "<binaries format=\"" + text(brand) + "\">" + text(binaries) + "</binaries>");
  else
    element(kPrefix + 9, "binaries", text(binaries));
  const double right = formSide(form.oSideR).nCorr, left = formSide(form.oSideL).nCorr;
  if (formatIs("INTERNAL") && right != 0) element(kPrefix + 9, "adjustionRight", plain(right));
  if (formatIs("INTERNAL") && left != 0) element(kPrefix + 9, "adjustionLeft", plain(left));
  // For INTERNAL in a 1.5 version the right value is written twice, as adjustionRight above and
  // under this common name.
  if (right != 0 && version15()) element(kPrefix + 9, "adjustion", plain(right));
  line(kPrefix + 6, "</tracerData>");
}

void DocumentWriter::pointLists() {
  const auto& form = shapeOf(order);
  const auto converter = loaded(form);
  Array right, left;
  // The outlines come back through the last two arguments; the returned array is not needed here.
  converter->Convert("ARR", "0", static_cast<int>(settings.nPoints), right, left);
  const auto block = [&](const Array& points, bool rightBlock) {
    if (oldVersion())
      line(kPrefix + 6, "<explicit>");
    else
      line(kPrefix + 6, rightBlock ? R"(<explicit side="RIGHT">)" : R"(<explicit side="LEFT">)");
    if (!version15()) line(kPrefix + (rightBlock ? 9 : 8), "<perimeter>0.0</perimeter>");
    line(kPrefix + 9, version15() ? "<points>" : R"(<points dimensions="0" reference="BOXCENTER">)");
    for (const Value& p : points) {
      // Skips whatever is not a pair of angle and radius. The VARNOLT branch below relies on this
      // for sectors that hold no point.
      if (!p.isArray() || !p.array() || p.array()->size() < 2) continue;
      line(kPrefix + 12, "<pPoints>");
      element(kPrefix + 15, "angle", plain((*p.array())[0].number()));
      element(kPrefix + 15, "radius", plain((*p.array())[1].number()));
      line(kPrefix + 12, "</pPoints>");
    }
    line(kPrefix + 9, "</points>");
    line(kPrefix + 6, "</explicit>");
  };
  // Old versions and VARNOLT get the right block even when only the left lens is ordered. An old
  // version's blocks name no side, so the right one has to come first.
  if (ordered(order.oSideR) || oldVersion() || formatIs("VARNOLT")) {
    if (formatIs("VARNOLT")) {
      // The outermost point of each 10-degree sector of the right shape.
      Array fine, fineLeft;
      Array sectors(36);
      // 3600 points give about 100 to choose from in each of the 36 sectors, far finer than
      // XMLPOINTS.
      converter->Convert("ARR", "0", 3600, fine, fineLeft);
      const std::optional<shape::geometry::PolarShape> traced =
          fine.empty() ? std::nullopt : shape::geometry::shapeFrom(Value::newArray(fine));
      if (traced && !traced->empty()) {
        const shape::geometry::VarnoltShape outer = shape::geometry::varnoltShape(*traced, "R");
        // The index is shared by both lists, so varnoltShape() must not give more than 36 sectors.
        // An empty sector keeps the default value and is left out by block().
        for (std::size_t i = 0; i < outer.size(); ++i)
          if (outer[i]) sectors[i] = Value::newArray({Value(outer[i]->angle), Value(outer[i]->radius)});
      }
      // Replaces the points of the first conversion even when no shape could be traced; the block
      // then has no points in it.
      right = std::move(sectors);
    }
    block(right, true);
  }
  if (ordered(order.oSideL) && !formatIs("VARNOLT")) block(left, false);
}

void DocumentWriter::boxAndDrillHoles() {
  const auto& form = shapeOf(order);
  // The right side's box, the left one's where only the left side has a shape.
  const Form_Side& right = formSide(form.oSideR);
  // One measure above 0 is enough for the right box to count. Otherwise the left one is used, and
  // if that is missing as well both measures are 0.
  const bool rightBoxed = numberAt(right.aBox, 0) > 0 || numberAt(right.aBox, 1) > 0;
  const Form_Side& boxed = rightBoxed ? right : formSide(form.oSideL);
  element(kPrefix + 3, "boxWidth", b2bNumber(numberAt(boxed.aBox, 0), 4, 1, "box width"));
  element(kPrefix + 3, "boxHeight", b2bNumber(numberAt(boxed.aBox, 1), 4, 1, "box height"));
  element(kPrefix + 3, "distanceBetweenLenses", b2bNumber(form.nDbl, 4, 1, "distance between lenses"));
  const std::size_t limit = formatIs("INTERNAL") ? SIZE_MAX : kHoleLimit;
  const auto holes = [](const std::shared_ptr<Form_Side>& side) {
    // A missing side, a missing list and an empty list all come back as null, so the callers below
    // test one thing.
    return side && side->aDrillhole && !side->aDrillhole->empty() ? side->aDrillhole : nullptr;
  };
  // INTERNAL gets the right holes even when the right lens is not ordered; the left holes need an
  // ordered left lens in every format.
  if (const auto list = holes(form.oSideR); list && (ordered(order.oSideR) || formatIs("INTERNAL")))
    drillHoles("RIGHT", list, limit);
  // The left lens takes as many holes as the right one.
  if (const auto list = holes(form.oSideL); list && ordered(order.oSideL)) drillHoles("LEFT", list, limit);
}

void DocumentWriter::drillHoles(const char* side, const platform::ArrayPtr& holes, std::size_t limit) {
  // Every XMLDRILLFORMAT other than "P" means x and y coordinates.
  const std::string name = equalsExact(settings.cDrillFormat, "P") ? "pDrillHole" : "cDrillHole";
  const bool polar = name == "pDrillHole";
  // Versions 1.2.3 and 1.3.0 get neither depth nor diameter; 1.2.4 does get them.
  const bool sizes = version != "1.2.3" && version != "1.3.0";
  std::size_t count = holes->size();
  if (count > limit) {
    platform::runtimeLog("b2bOptic: order " + allTrim(order.cOrdNumb) + ", " + side +
                         " lens: " + std::to_string(count) + " drill holes, the first " +
                         std::to_string(limit) + " written");
    count = limit;
  }
  // Version 1.2.3 has no side attribute, so there the right and left lists differ only by their
  // order.
  line(kPrefix + 3,
       version == "1.2.3" ? std::string("<drillHoles>") : std::string("<drillHoles side=\"") + side + "\">");
  const auto point = [&](double x, double y) {
    line(kPrefix + 9, "<point>");
    if (polar) {
      double radius = 0, angle = 0;
      // Radius and angle are filled in by the call.
      shape::geometry::TRANSFORMCOORDINATES(x, y, radius, angle, "K2P");
      element(kPrefix + 12, "angle", plain(angle));
      element(kPrefix + 12, "radius", plain(radius));
    } else {
      element(kPrefix + 12, "x", plain(x));
      element(kPrefix + 12, "y", plain(y));
    }
    line(kPrefix + 9, "</point>");
  };
  for (std::size_t i = 0; i < count; ++i) {
    const Value& entry = (*holes)[i];
    // An entry short of its six numbers reads the missing ones as 0.
    const platform::ArrayPtr hole = entry.isArray() ? entry.array() : nullptr;
    const double sx = numberAt(hole, 0), sy = numberAt(hole, 1), ex = numberAt(hole, 2),
                 ey = numberAt(hole, 3);
    const double diameter = numberAt(hole, 4), depth = numberAt(hole, 5);
    line(kPrefix + 6, "<" + name + ">");
    point(sx, sy);
    // A second point makes a slot and needs one end coordinate that is neither 0 nor the same as
    // at the start. From 10, 5 to 14, 5 gives two points; an end of 0, 0 means a round hole and
    // gives one.
    if ((ex != sx && ex != 0) || (ey != sy && ey != 0)) point(ex, ey);
    if (depth > 0 && sizes) element(kPrefix + 9, "depth", plain(depth));
    if (diameter > 0 && sizes) element(kPrefix + 9, "diameterHole", plain(diameter));
    line(kPrefix + 6, "</" + name + ">");
  }
  line(kPrefix + 3, "</drillHoles>");
}

void DocumentWriter::frameAngles() {
  const auto& form = shapeOf(order);
  const bool rightLeads = ordered(order.oSideR);
  const std::string type = order.oIndividual ? order.oIndividual->cType : std::string();
  std::shared_ptr<individual::Individual_Side> record;
  if (order.oIndividual) record = rightLeads ? order.oIndividual->oSideR : order.oIndividual->oSideL;
  // Stands in for a missing wearer record and has to live as long as w, which refers to it. A type
  // on the list still writes its angle then, from this cleared record.
  const individual::Individual_Side cleared{};
  const individual::Individual_Side& w = record ? *record : cleared;
  const Form_Side& right = formSide(form.oSideR);

  if (oneOfCodes(kPantoTypes, type) || w.lPanto)
    element(kPrefix + 3, "pantoscopicAngle", b2bNumber(w.nPanto, 5, 1, "pantoscopic angle"));
  // The edition gives the default and a key that is set overrides it either way. The section is
  // read again because settings.lZTilt is false both for a missing key and for one that says no.
  bool tilt = writesFrameTilt(edition);
  if (call.oIni && !call.cSection.empty() && !call.oIni->GetString(call.cSection, "XMLZTILT").empty())
    tilt = call.oIni->getLogical(call.cSection, "XMLZTILT", false);
  // The angle measured on the wearer goes before the tilt of the frame, and at most one of them is
  // written, since both use the same element.
  if (oneOfCodes(kFaceFormTypes, type) || w.lFaceForm)
    element(kPrefix + 3, "frameBowAngle", b2bNumber(w.nFaceForm, 5, 1, "frame bow angle"));
  else if (right.nFTilt > 0 && tilt)
    element(kPrefix + 3, "frameBowAngle", b2bNumber(right.nFTilt, 5, 1, "frame bow angle"));
  if (right.nFCrv > 0) element(kPrefix + 3, "frameCurve", b2bNumber(right.nFCrv, 5, 2, "frame curve"));
}

void DocumentWriter::edging() {
  const auto& form = shapeOf(order);
  const std::string recType = withoutBlanks(order.cRecType);
  // The record type is compared without blanks, so "E " counts as E. INTERNAL also gets the
  // element for any order with a shape, and then the kind can stay NONE.
  const bool wanted =
      recType == "E" || recType == "G" || recType == "S" || (form.lForm && formatIs("INTERNAL"));
  if (!wanted) return;
  std::string kind = "NONE";
  // Tested first so that edging kept in the house during external production goes out as NONE
  // whatever the record type says.
  if (settings.lExtProd && lensIniLogical("PRODUCTIONPLAN", "EDGE_NOT_EXTERNAL", true))
    kind = "NONE";
  else if (recType == "E")
    kind = "ONSHAPE";
  else if (recType == "S")
    kind = "ORDEREDFRAME";
  else if (recType == "G")
    kind = "GIVENFRAME";
  line(kPrefix, "<edging edgingType=\"" + kind + "\">");
  line(kPrefix + 3, "<bevel>");

  const std::string frameType = withoutBlanks(form.cFTyp);
  const std::string& edgeType = form.cETyp;
  // Only these two versions; 1.2.4 takes the newer wording here although oldVersion() counts it as
  // old.
  const bool oldEdge = version == "1.2.3" || version == "1.3.0";
  std::string bevel = "BEVEL";
  // The test for empty guards the index. Edge types 3 and 33 both give GROOVED; any other edge of
  // frame type 3 is FLAT. Frame type 3 is settled before the version is asked, so NORMAL, BEVEL_T
  // and BEVEL_U concern the other frame types only.
  if (frameType == "3" && !edgeType.empty() && edgeType[0] == '3')
    bevel = "GROOVED";
  else if (frameType == "3")
    bevel = "FLAT";
  else if (oldEdge)
    bevel = "NORMAL";
  else if (edgeType == "5")
    bevel = "BEVEL_T";
  else if (edgeType == "6")
    bevel = "BEVEL_U";
  element(kPrefix + 6, "type", bevel);

  const Form_Side& right = formSide(form.oSideR);
  const std::string code = withoutBlanks(right.cBevP);
  const std::string measure = plain(right.nBevM);
  const auto position = [&](const char* posType, const std::string& content) {
    line(kPrefix + 6, std::string("<position posType=\"") + posType + "\">" + content + "</position>");
  };
  // Codes 0, 3 and 10 are understood by INTERNAL only; for other formats they end up as AUTO, as
  // an unknown or empty code does. Code 4 sends a fixed 50 and AUTO a fixed 0, so the measure of
  // the order is not used for them.
  if (code == "1")
    position("FRONT", measure);
  else if (code == "5")
    position("BACK", measure);
  else if (code == "2")
    position("RELATION", measure);
  else if (code == "4")
    position("RELATION", "50");
  else if (code == "0" && formatIs("INTERNAL"))
    position("MANUAL", measure);
  else if (code == "3" && formatIs("INTERNAL"))
    position("FRAMECURVE", measure);
  else if (code == "10" && formatIs("INTERNAL"))
    position("FREEFLOAT", measure);
  else
    position("AUTO", "0");

  // The groove is taken from the right side when that lens is ordered, otherwise from the left; a
  // depth or width of 0 leaves its element out.
  const Form_Side& lead = formSide(ordered(order.oSideR) ? form.oSideR : form.oSideL);
  if (lead.nGDepth > 0)
    element(kPrefix + 6, "grooveDepth", b2bNumberPadded(lead.nGDepth, 3, 1, "groove depth"));
  if (lead.nGWidth > 0)
    element(kPrefix + 6, "grooveWidth", b2bNumberPadded(lead.nGWidth, 3, 1, "groove width"));
  line(kPrefix + 2, "</bevel>");
  element(kPrefix + 2, "polish", form.lPolish ? "true" : "false");

  const bool front = lead.nFPinB > 0, back = lead.nPinB > 0;
  // The two old versions always get a digit: 4 for both edges, 1 for the front, 2 for the back, 0
  // for none. Later ones name the position and leave the element out when there is no chamfer.
  if (oldEdge)
    element(kPrefix + 2, "chamfer", front && back ? "4" : front ? "1" : back ? "2" : "0");
  else if (front || back)
    line(kPrefix + 2, std::string("<chamfer position=\"") +
                          (front && back ? "BOTH"
                           : front       ? "FRONT"
                                         : "BACK") +
                          "\">MEDIUM</chamfer>");
  line(kPrefix, "</edging> ");
}

}  // namespace orv::formats::b2boptic
