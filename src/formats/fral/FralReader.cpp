// The FRAL reader: the header keys, the shape test, then each side.
#include <cctype>
#include <optional>

#include "catalogue/ProductCodes.h"
#include "formats/fral/FralFile.h"
#include "formats/fral/FralKeys.h"
#include "formats/fral/FralOrder.h"
#include "formats/fral/FralPreference.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/CodePage.h"
#include "platform/FileValues.h"
#include "platform/Number.h"
#include "platform/ReadRefusal.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::formats::fral {

using order::Order_Header;
using order::Order_Side;
using platform::Array;
using platform::Value;
using shape::tracer::VQ_TracerConvert;

namespace {

// The number of a key: the whole value is one (other programs write a
// decimal comma too), or the order is refused naming the key.
double number(std::string_view text, std::string_view key) {
  std::string why;
  if (const std::optional<double> v = platform::fieldValue(text, true, &why)) return *v;
  platform::noteRefusal("the key " + std::string(key) + ": " + why);
  return 0;
}

bool numberText(std::string_view piece) {
  const std::string t = platform::allTrim(piece);
  bool digit = false, point = false;
  for (char c : t) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

Value row(const std::string& code, const char* type) {
  return Value::newArray({Value(code), Value(type), Value(code)});
}

void setBox(shape::records::Form_Side& f, double width, double height) {
  if (!f.aBox || f.aBox->size() < 2) f.aBox = std::make_shared<Array>(2);
  (*f.aBox)[0] = Value(width);
  (*f.aBox)[1] = Value(height);
}

}  // namespace

bool usableShapeText(std::string_view text) {
  const std::string t = platform::allTrim(text);
  if (t.empty() || t.starts_with("0,0,0")) return false;
  std::vector<std::string_view> pieces;
  std::string_view rest = t;
  while (true) {
    const std::size_t comma = rest.find(',');
    pieces.push_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  // The text ends with a comma.
  if (!pieces.empty() && platform::allTrim(pieces.back()).empty()) pieces.pop_back();
  if (pieces.size() < 3) return false;
  bool radius = false;
  for (std::string_view p : pieces) {
    if (!numberText(p)) return false;
    if (platform::leadingNumber(p) > 0) radius = true;
  }
  return radius;
}

namespace {

std::string sideName(std::string_view letter) { return letter == "R" ? "the right lens" : "the left lens"; }

std::string missingKey(std::string_view section, std::string_view key) {
  return "key " + std::string(key) + " of section " + std::string(section) + " is missing";
}

// A key a sender has no value for may be left out and reads as empty (a
// plano lens without cylinder and addition, a lens without prism), so a file
// that is cut behind a line reads as a sound file without its later keys.
// What tells them apart is what a sound file never leaves out: of a side
// that names a lens its sphere, an axis with a cylinder, a base with a prism
// and its PD; the keys it gives one side and the other side's lens needs as
// well (the pairs below); the shape its frame sizes belong to; and at least
// one line behind each section it opens. Empty when the file is whole.
std::string cutShort(const FralFile& file, const Order_Header& o) {
  for (std::string_view section : {kRefraction, kLens, kCentering, kFrame, kOrder})
    if (file.emptySection(section))
      return "it is incomplete: section " + std::string(section) + " ends before its first key";
  const Order_Side* sides[] = {o.oSideR.get(), o.oSideL.get()};
  for (const Order_Side* s : sides) {
    if (!s || !s->lOrder) continue;
    const std::string& rl = s->cRL;
    const auto has = [&](std::string_view section, std::string_view name) {
      return file.hasKey(section, rl + std::string(name));
    };
    const auto missing = [&](std::string_view what, std::string_view section, std::string_view name) {
      return sideName(rl) + " has " + std::string(what) + ": " + missingKey(section, rl + std::string(name));
    };
    if (!has(kRefraction, "Sphere")) return missing("no refraction", kRefraction, "Sphere");
    if (s->nCylinder != 0 && platform::allTrim(s->cAxis).empty())
      return missing("a cylinder without axis", kRefraction, "Axis");
    const bool prism = !file.GetString(kRefraction, rl + "Prism").empty();
    const bool base = !file.GetString(kRefraction, rl + "Base").empty();
    if (prism && !base) return missing("a prism without base", kRefraction, "Base");
    if (base && !prism) return missing("a base without prism", kRefraction, "Prism");
  }
  // Keys a file gives every side whose lens it orders (the shape to each
  // side when it gives one): one of them beside a lens without it is a file
  // cut between the two sides.
  static constexpr std::pair<std::string_view, std::string_view> kPairs[] = {
      {kRefraction, "Sphere"}, {kRefraction, "Addition"}, {kCentering, "PD"},
      {kCentering, "Y"},       {kCentering, "H"},         {kFrame, "Shape"}};
  for (const Order_Side* s : sides) {
    if (!s || !s->lOrder) continue;
    const std::string other = s->cRL == "R" ? "L" : "R";
    for (const auto& [section, name] : kPairs)
      if (!file.hasKey(section, s->cRL + std::string(name)) &&
          file.hasKey(section, other + std::string(name)))
        return "it is incomplete: " + missingKey(section, s->cRL + std::string(name)) + " beside " + other +
               std::string(name);
  }
  for (const Order_Side* s : sides)
    if (s && s->lOrder && !file.hasKey(kCentering, s->cRL + "PD"))
      return sideName(s->cRL) + " has no PD: " + missingKey(kCentering, s->cRL + "PD");
  const bool shapeGiven = file.hasKey(kFrame, "RShape") || file.hasKey(kFrame, "LShape");
  for (std::string_view size : {"BridgeWidth", "Length", "Height"})
    if (file.hasKey(kFrame, size) && !shapeGiven)
      return "the frame has no shape: " + missingKey(kFrame, "RShape") + " (the file gives its " +
             std::string(size) + ")";
  return {};
}

}  // namespace

std::string readFralOrder(Order_Header& o, const std::string& fileName, bool wholeOrder) {
  std::string refusal;
  std::optional<platform::ReadRefusal> gather(std::in_place, refusal);
  auto file = std::make_shared<FralFile>(fileName);
  o.oFralIni = Value(std::static_pointer_cast<platform::Object>(file));
  o.cRemark = platform::ansiToOem(file->GetString(kLens, "Comment"));
  o.cReference = platform::ansiToOem(file->GetString(kOrder, "Commission"));
  // The flag follows what the side readers will take: a usable shape of a side.
  if (o.oForm && (usableShapeText(file->GetString(kFrame, "RShape")) ||
                  usableShapeText(file->GetString(kFrame, "LShape"))))
    o.oForm->lForm = true;
  if (o.oSideR) readFralSide(*o.oSideR);
  if (o.oSideL) readFralSide(*o.oSideL);
  gather.reset();
  if (!(o.oSideR && o.oSideR->lOrder) && !(o.oSideL && o.oSideL->lOrder))
    return "neither side names a lens (GlassName or GlassCode of section " + std::string(kLens) + ")";
  // A file taken while it is still being copied reads as an order with
  // values missing: its end is checked before any of it is trusted.
  if (wholeOrder && file->endsInsideLine()) return "it is incomplete: its last line has no line end";
  if (!refusal.empty()) return refusal;
  return wholeOrder ? cutShort(*file, o) : std::string();
}

void readFralSide(Order_Side& s) {
  const std::shared_ptr<Order_Header> order = s.order();
  if (!order) return;
  s.oFralIni = order->oFralIni;
  const std::shared_ptr<FralFile> file = fralFileOf(*order);
  if (!file) return;
  s.oTracerConvert = std::make_shared<VQ_TracerConvert>();
  auto side = [&](std::string_view section, std::string_view name) {
    return file->GetString(section, s.cRL + std::string(name));
  };
  auto shared = [&](std::string_view section, std::string_view name) {
    return file->GetString(section, name);
  };
  // The side form of a key first, then the shared one.
  auto either = [&](std::string_view section, std::string_view name) {
    std::string v = side(section, name);
    return v.empty() ? shared(section, name) : v;
  };

  auto sideNumber = [&](std::string_view section, std::string_view name) {
    return number(side(section, name), s.cRL + std::string(name));
  };

  const std::string glassName = side(kLens, "GlassName"), glassCode = side(kLens, "GlassCode");
  if (glassName.empty() && glassCode.empty()) return;
  s.lOrder = true;

  s.nSphere = sideNumber(kRefraction, "Sphere");
  s.nCylinder = sideNumber(kRefraction, "Cylinder");
  // Axis and base are kept as written, but only numbers.
  s.cAxis = side(kRefraction, "Axis");
  sideNumber(kRefraction, "Axis");
  s.nAddition = sideNumber(kRefraction, "Addition");
  s.nPrism1 = sideNumber(kRefraction, "Prism");
  s.cBase1 = side(kRefraction, "Base");
  sideNumber(kRefraction, "Base");
  s.nMinEdg = sideNumber(kLens, "MinEdgeThickness");
  s.nMinCtr = sideNumber(kLens, "MidThickness");
  s.nPD = sideNumber(kCentering, "PD");
  s.nDH = sideNumber(kCentering, "Y");
  if (s.nDH == 0) s.nDH = sideNumber(kCentering, "H");
  individual::Individual_Side* ind = s.oIndividSide.get();
  if (ind) {
    ind->nPD = s.nPD;
    ind->nHeight = s.nDH;
  }
  s.nBasCurv = sideNumber(kLens, "BaseCurve");

  if (!s.aCode || s.aCode->empty()) s.aCode = std::make_shared<Array>(Order_Side::kSlots);
  (*s.aCode)[0] = row(glassCode.empty() ? glassName : glassCode, "01");
  const std::pair<const char*, const char*> coatings[] = {{"CoatingColorCode", "02"},
                                                          {"CoatingReflexLayer", "03"},
                                                          {"CoatingHardLayer", "04"},
                                                          {"CoatingUVLayer", "05"}};
  for (const auto& [key, type] : coatings)
    if (const std::string v = shared(kLens, key); !v.empty()) s.appendComponentRow(row(v, type));
  if (side(kLens, "Optima") == "1") {
    s.lCTO = true;
    s.appendComponentRow(row(catalogue::GETCTOCODE(order->cSupplier), "20"));
  }

  // "7065" as the writer puts it, "70/65" with a separator.
  const std::string diameters = side(kLens, "GlassDiameterText");
  const std::string diametersKey = s.cRL + "GlassDiameterText";
  s.nDM1 = number(diameters.substr(0, 2), diametersKey);
  if (diameters.size() > 2) {
    const bool separator = !std::isdigit(static_cast<unsigned char>(diameters[2]));
    s.nDM2 = number(diameters.substr(separator ? 3 : 2, 2), diametersKey);
    if (diameters.size() > (separator ? 5u : 4u))
      platform::noteRefusal("the key " + diametersKey + ": " + platform::quotedField(diameters) +
                            " is more than two diameters");
  }
  if (const double hor = sideNumber(kLens, "GlassDiameterHor"); hor > 0) s.nDM1 = hor;
  if (const double dec = sideNumber(kLens, "GlassPreDecentrationHor"); dec > 0) s.nDM2 = s.nDM1 + 2 * dec;
  if (const double vert = sideNumber(kLens, "GlassDiameterVert"); vert > 0 && vert != s.nDM1) s.nDM3 = vert;

  const std::string shapeText = side(kFrame, "Shape");
  shape::records::Form_Header* form = order->oForm.get();
  if (form && s.oFormSide && usableShapeText(shapeText)) {
    s.oFormSide->nPD = s.nPD;
    s.oFormSide->nHeight = s.nDH;
    form->nDbl = number(shared(kFrame, "BridgeWidth"), "BridgeWidth");
    setBox(*s.oFormSide, number(shared(kFrame, "Length"), "Length"),
           number(shared(kFrame, "Height"), "Height"));
    s.oTracerConvert->SetTracerString(Value(shapeText), "FRAL", s.cRL);
    Array right, left;
    if (!s.oTracerConvert->Convert("ARR", "0", 128, right, left).empty()) {
      Array unused1, unused2;
      // A tableau of 360 points holds the file's radii (every 10 degrees)
      // as they stand, so the order written again sends them as they came.
      const Array tableau = s.oTracerConvert->Convert("TBL", "", 360, unused1, unused2);
      form->cTracerTyp = "TBLNAT";
      form->cTracerHex = !tableau.empty() && tableau[0].isText() ? tableau[0].text() : std::string();
      if (form->oSideR) form->oSideR->aTrc = std::make_shared<Array>(right);
      if (form->oSideL) form->oSideL->aTrc = std::make_shared<Array>(left);
    }
  }

  if (!ind) return;
  if (const std::string v = side(kLens, "Inset"); !v.empty()) {
    ind->nInset = number(v, s.cRL + "Inset");
    ind->lInset = true;
  }
  if (const std::string v = side(kLens, "CorridorLength"); !v.empty())
    ind->nProgLen = number(v, s.cRL + "CorridorLength");
  if (const std::string v = shared(kCentering, "ObjDistanceNear"); !v.empty()) {
    const double d = number(v, "ObjDistanceNear");
    ind->nReadDist = ind->nObjectDist = d > 100 ? d / 10 : d;
  }
  if (const std::string v = shared(kCentering, "HeadInclination"); !v.empty())
    ind->nHeadIncl = number(v, "HeadInclination");
  if (const std::string v = either(kCentering, "FrameAng"); !v.empty()) {
    ind->nPanto = number(v, "FrameAng");
    ind->lPanto = true;
  }
  if (const std::string v = either(kCentering, "CornDist"); !v.empty()) ind->nCVD = number(v, "CornDist");
  if (const std::string v = either(kFrame, "FSW"); !v.empty()) {
    ind->nFaceForm = number(v, "FSW");
    ind->lFaceForm = true;
  }
  const std::string type = ind->type();
  std::string letters = preferenceLetters(type, ind->cPreference);
  bool preferred = false;
  for (auto [key, letter] :
       {std::pair{"PreferenceNear", 'N'}, {"PreferenceInter", 'M'}, {"PreferenceFar", 'F'}})
    if (shared(kRefraction, key) == "1") {
      preferred = true;
      if (letters.find(letter) == std::string::npos) letters += letter;
    }
  if (preferred) ind->cPreference = preferenceStored(type, letters);
  if (const std::string v = shared(kOrder, "IndividualGravur"); !v.empty()) ind->cInitial = v;
  if (const std::string v = shared(kRefraction, "HeadEyeQuotient"); !v.empty())
    ind->nHeadEye = number(v, "HeadEyeQuotient");
  if (const std::string v = shared(kRefraction, "StabilityCoefficient"); !v.empty())
    ind->nStable = number(v, "StabilityCoefficient");
  if (const std::string v = shared(kRefraction, "AmountOfHeadTilt"); !v.empty())
    ind->nHeadIncl = number(v, "AmountOfHeadTilt");
  if (const std::string v = shared(kRefraction, "HeadCape"); !v.empty()) {
    ind->nCap = number(v, "HeadCape");
    ind->lCap = true;
  }
  if (const std::string v = side(kCentering, "EyeRotationCenterDistance"); !v.empty())
    ind->nDERC = number(v, s.cRL + "EyeRotationCenterDistance");
}

}  // namespace orv::formats::fral
