// One lens element of a received order into one side: codes and coatings,
// refraction, prisms, centration, diameters, decentration, thickness,
// geometry, the program's own extensions and the individual parameters.
#include "catalogue/ProductCodes.h"
#include "config/Settings.h"
#include "formats/b2boptic/B2bEditionRules.h"
#include "formats/b2boptic/B2bImport.h"
#include "formats/b2boptic/B2bImportText.h"
#include "formats/b2boptic/B2bLensElement.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "util/Arrays.h"
#include "util/XmlTree.h"

namespace orv::formats::b2boptic {
using order::Order_Side;
using platform::allTrim;
using platform::Array;
using platform::Value;
using namespace import;

namespace {

// A row holds the code, its type and the code again, so row("778", "61") gives {"778", "61",
// "778"}.
Value row(const std::string& code, const std::string& type) {
  return Value::newArray({Value(code), Value(type), Value(code)});
}

// The option-code conversion of the supplier's older code set belongs to
// the EDIFACT format, which this one does not link: called by name. An
// installation without it converts nothing.
void convertCode(const Value& entry, Value& additional, Value& cutToOrder) {
  // The entry goes in as a plain argument, the other two by reference as results. Without the
  // function both keep what the caller passed, so callers test their kind before using them.
  platform::ArgList args;
  args.add(entry).ref(additional).ref(cutToOrder);
  if (platform::functions().exists("GetNewCodeType")) platform::functions().call("GetNewCodeType", args);
}

// Positions count from 1: position 3 writes index 2. The padding makes sure that places 1 to 30
// exist before one of them is written.
void setControl(Order_Side& s, std::size_t position, char flag) {
  if (s.cControl.size() < 30) s.cControl = platform::padR(s.cControl, 30);
  s.cControl[position - 1] = flag;
}

// Keeps two opposite marks in step: control place 3 is '1' when there is no thinning prism, while
// lRedPrism is true when there is one.
void thinningPrism(Order_Side& s, bool none) {
  setControl(s, 3, none ? '1' : '0');
  s.lRedPrism = !none;
}

// Fills one side from one lens element. The side and the element are held by reference and must
// outlive the reader; the interface name is copied. The steps share the side as their state and
// later ones build on earlier ones, so read() fixes their order.
class LensReader {
 public:
  LensReader(Order_Side& side, const Value& lens, std::string_view interface)
      : s(side), lens(lens), interface(interface), edition(config::edition()) {}

  void read();

 private:
  std::optional<std::string> at(std::string_view name) const { return leafBelow(lens, name); }
  void put(std::size_t position, Value entry);
  bool wfsLensInYoz() const;
  void codes();
  void coating(const Value& c, std::size_t& position);
  void refraction();
  void centration();
  void diameter();
  void decentration();
  void thickness();
  void geometry();
  void experimental();

  Order_Side& s;
  const Value& lens;
  std::string interface;
  config::Edition edition;
  // Borrowed from the side's oIndividSide by read(), and null when the side has none, so every use
  // needs a guard.
  individual::Individual_Side* ind = nullptr;
  // Loaded from the lens settings by read(), which has to happen before codes() compares coatings
  // with them.
  std::string glasant, nylor;
};

// The code list has kSlots places; what does not fit is logged once per order.
void LensReader::put(std::size_t position, Value entry) {
  // The list is made on first use and a shorter one is grown, so that index position - 1 exists
  // for every position from 1 to kSlots.
  if (!s.aCode) s.aCode = std::make_shared<Array>(Order_Side::kSlots);
  if (s.aCode->size() < static_cast<std::size_t>(Order_Side::kSlots)) s.aCode->resize(Order_Side::kSlots);
  if (position <= static_cast<std::size_t>(Order_Side::kSlots)) {
    (*s.aCode)[position - 1] = std::move(entry);
    return;
  }
  // The flag sits on the order, so both sides share one message. A side without an order has
  // nowhere to keep it and logs each dropped row.
  const std::shared_ptr<order::Order_Header> o = s.order();
  if (o && o->lCompRowsFullLogged) return;
  if (o) o->lCompRowsFullLogged = true;
  log("side " + s.cRL + ": more components than " + std::to_string(Order_Side::kSlots) + " places, " +
      (*entry.array())[0].text() + " and what follows dropped");
}

// Looks at the lens code in the first place of the list, so codes() must have stored it before
// coating() or geometry() asks.
bool LensReader::wfsLensInYoz() const {
  if (!wfsLensWithoutCutToOrder(edition) || !s.aCode || s.aCode->empty() || !(*s.aCode)[0].isArray())
    return false;
  return platform::at("WFS", (*(*s.aCode)[0].array())[0].text()) == 1;
}

void LensReader::codes() {
  if (auto v = at("commercialCode")) {
    const std::string code = allTrim(codeText(*v));
    put(1, row(code, "01"));
  }
  if (auto v = at("OPCCode")) s.cOPC = allTrim(codeText(*v));
  // Tests the list and not the received element: a code already in the first place counts when no
  // commercialCode came.
  const bool coded = s.aCode && !s.aCode->empty() && (*s.aCode)[0].isArray() &&
                     !(*s.aCode)[0].array()->empty() && !blank((*(*s.aCode)[0].array())[0].text());
  if (!coded) {
    // Only a lens that is to be ordered is refused for want of a code; one with quantity "0" may
    // come without.
    if (s.lOrder) refuse("the lens element of side " + s.cRL + " has no commercialCode");
    s.lOrder = false;
  }

  // Place 1 belongs to the lens itself. coating() advances the position before it writes, so the
  // first coating lands in place 2.
  std::size_t position = 1;
  for (const Value& c : util::ASCANXMLARRAY("coating", util::xmlChildren(lens))) coating(c, position);
}

// Finds the row type by the first rule that fits: the named coating type, the edition's special
// codes, the WFS case, then the cut-to-order check or the conversion. A coating with an empty code
// takes no place.
void LensReader::coating(const Value& c, std::size_t& position) {
  const std::string type = util::xmlAttribute(c, "coatingType");
  const std::string written = codeText(leafBelow(c, "commercialCode").value_or(""));
  const std::string code = allTrim(written);
  if (code.empty()) return;
  ++position;
  static const struct {
    const char* coating;
    const char* type;
  } kTypes[] = {{"COLOR", "02"}, {"ANTIREFLEX", "03"}, {"HARD", "04"}, {"UV", "05"}};
  // The named type wins over the code: a HARD coating with code 778 becomes type 04 and never
  // reaches the test for 61.
  for (const auto& t : kTypes)
    if (type == t.coating) {
      put(position, row(code, t.type));
      if (type == "COLOR") {
        if (auto v = leafBelow(c, "minIntensity")) s.nAbsoBottom = number(*v, "minIntensity");
        if (auto v = leafBelow(c, "maxIntensity")) s.nAbsoTop = number(*v, "maxIntensity");
      }
      return;
    }
  if (glasantAndNylorTypes(edition) && written == glasant) return put(position, row(code, "66"));
  if (glasantAndNylorTypes(edition) && written == nylor) return put(position, row(code, "67"));
  if (coating778AsType61(edition) && written == "778") return put(position, row(code, "61"));
  // Such a lens gets no row for this coating and is not cut to order. Coatings matched above have
  // already been stored.
  if (wfsLensInYoz()) {
    s.lCTO = false;
    return;
  }
  Value additional, cutToOrder;
  Value entry;
  // A cut-to-order code settles lCTO by itself, so the conversion's own answer goes into a
  // throwaway value and only its additional row is used.
  if (catalogue::CHECKCTOCODE(code)) {
    entry = row(code, "20");
    s.lCTO = true;
    Value ignored;
    convertCode(entry, additional, ignored);
  } else {
    const std::string dflt = interface.empty() ? std::string() : interfaceSetting(interface, "XMLCOATINGDFT");
    // The interface's default type applies only to coatings marked OTHER, and it skips the
    // conversion altogether.
    if (!dflt.empty() && type == "OTHER") return put(position, row(code, dflt));
    entry = row(code, "??");
    convertCode(entry, additional, cutToOrder);
    // If the conversion gives no logical answer, lCTO keeps its earlier value.
    if (cutToOrder.isLogical()) s.lCTO = cutToOrder.logical();
  }
  put(position, entry);
  // An additional row takes the next place, and the shared position moves with it: a coating in
  // place 3 with an addition in 4 sends the next coating to 5.
  if (additional.isArray()) put(++position, Value::newArray(*additional.array()));
}

void LensReader::refraction() {
  const std::optional<std::string> sphere = at("sphere");
  if (sphere) s.nSphere = number(*sphere, "sphere");
  // A missing and a blank sphere both clear the flag, which tells "no sphere given" from a sphere
  // of 0. Nothing here sets it to true.
  if (!sphere || blank(*sphere)) s.lSphere = false;
  if (const Value* cylinder = below(lens, "cylinder")) {
    if (auto v = leafBelow(*cylinder, "power")) s.nCylinder = number(*v, "power");
    if (auto v = leafBelow(*cylinder, "base")) s.cAxis = threeDigits(*v, "base");
    // Read after base, so axis wins when both are present.
    if (auto v = leafBelow(*cylinder, "axis")) s.cAxis = threeDigits(*v, "axis");
  }
  if (auto v = at("addition")) s.nAddition = number(*v, "addition");
  const Array prisms = util::ASCANXMLARRAY("prism", util::xmlChildren(lens));
  // The side has room for two prisms; further ones are ignored.
  for (std::size_t i = 0; i < prisms.size() && i < 2; ++i) {
    if (auto v = leafBelow(prisms[i], "power")) (i == 0 ? s.nPrism1 : s.nPrism2) = number(*v, "power");
    if (auto v = leafBelow(prisms[i], "base")) (i == 0 ? s.cBase1 : s.cBase2) = threeDigits(*v, "base");
  }
}

void LensReader::centration() {
  const Value* distance = below(lens, "monocularCentrationDistance");
  if (auto v = leaf(distance)) {
    s.nPD = number(*v, "monocularCentrationDistance");
    // The individual record gets the same distance, so the two agree when setParameter() runs at
    // the end of read().
    if (ind) ind->nPD = s.nPD;
  }
  const Value* height = below(lens, "height");
  if (auto v = leaf(height)) {
    s.nDH = number(*v, "height");
    if (ind) ind->nHeight = s.nDH;
  }
  if (ind) {
    if (auto v = at("backVertexDistance")) ind->nCVD = number(*v, "backVertexDistance");
    if (auto v = at("eyeRotationCenterDistance")) ind->nDERC = number(*v, "eyeRotationCenterDistance");
  }
  // The reference of the two values, for the edition that keeps it.
  if (!keepsCentringReference(edition)) return;
  const auto near = [](const Value* e) { return e && util::xmlAttribute(*e, "reference") == "NEAR"; };
  std::string centring;
  // Works on the side's values, which may have been there before this element. A reference other
  // than NEAR, or none, counts as the plain case: a near distance of 32 with an unmarked height of
  // 18 gives "qy".
  if (s.nPD > 0) centring = near(distance) ? "q" : "p";
  if (s.nDH > 0) centring += near(height) ? "h" : "y";
  if (!centring.empty()) s.cCentering = centring;
}

void LensReader::diameter() {
  const Value* d = below(lens, "diameter");
  if (!d) return;
  // Any diameter element makes the lens round first; the elliptic and vertical values below may
  // turn it into "O".
  s.cForm = "R";
  if (auto v = leafBelow(*d, "physical")) s.nDM1 = number(*v, "physical");
  if (auto v = leafBelow(*d, "optical")) s.nDM2 = number(*v, "optical");
  // Replaces the physical diameter when both are given.
  if (auto v = leafBelow(*d, "order")) s.nDM1 = number(*v, "order");
  // The additional diameter becomes the first and pushes the former first into second place, over
  // any optical value: physical 65, optical 70 and additional 75 end as 75 and 65.
  if (auto v = leafBelow(*d, "additional")) {
    s.nDM2 = s.nDM1;
    s.nDM1 = number(*v, "additional");
  }
  if (auto v = leafBelow(*d, "elliptic")) {
    s.cB2BElliptic = allTrim(*v);
    if (trueText(*v)) {
      s.cForm = "O";
      // Without a vertical diameter the short axis is taken as 10 less, so 65 gives 55.
      s.nDM3 = s.nDM1 - 10;
    }
  }
  if (auto v = leafBelow(*d, "physicalVertical")) {
    const double vertical = number(*v, "physicalVertical");
    // Only a vertical diameter below the first one makes an ellipse, and it then replaces the
    // assumed short axis. With 70 across, 60 is taken and 70 is not.
    if (vertical > 0 && vertical < s.nDM1) {
      s.cForm = "O";
      s.nDM3 = vertical;
    }
  }
}

void LensReader::decentration() {
  if (const Value* d = below(lens, "decentration")) {
    if (auto v = leafBelow(*d, "horizontal")) {
      // Read in the convention the export writes for the interface's format.
      s.nDecentX = number(*v, "horizontal") *
                   horizontalDecentrationSign(s.cRL, interfaceSetting(interface, "XMLDECENTTYPE"),
                                              interfaceSetting(interface, "XMLFORMAT"));
      if (s.oFormSide) s.oFormSide->nDecX = s.nDecentX;
      s.lDecentX = true;
    }
    if (auto v = leafBelow(*d, "vertical")) {
      s.nDecentY = number(*v, "vertical");
      if (s.oFormSide) s.oFormSide->nDecY = s.nDecentY;
      s.lDecentY = true;
    }
    // A decentration element rules out the derived value below, even when it holds neither
    // direction.
    return;
  }
  if (decentresEllipticDiameter(edition) && s.nDM2 > 0) {
    // Needs the diameters from diameter(). With 65 and 70 the half difference is 2.5, stored as
    // 2.5 on the right and -2.5 on the left; equal diameters leave lDecentX false.
    const double half = (s.nDM2 - s.nDM1) / 2;
    s.nDecentX = s.cRL == "R" ? half : -half;
    s.lDecentX = s.nDecentX != 0;
  }
}

void LensReader::thickness() {
  const Value* t = below(lens, "thickness");
  const std::optional<std::string> v = leaf(t);
  if (!v) return;
  const std::string reference = util::xmlAttribute(*t, "reference");
  const double n = number(*v, "thickness");
  if (reference == "EDGE") s.nMinEdg = n;
  if (reference == "CENTER") s.nMinCtr = n;
  if (reference != "DRILLHOLE") return;
  if (const auto o = s.order(); o && o->oForm) o->oForm->nDrMinThk = n;
  if (!s.oFormSide || !s.oFormSide->aDrillhole) return;
  // The thickness goes into the seventh place of each hole. Shorter rows are filled up with zeros
  // first, and entries that are not arrays are left alone.
  for (Value& hole : *s.oFormSide->aDrillhole) {
    if (!hole.isArray()) continue;
    if (hole.array()->size() < 7) hole.array()->resize(7, Value(0.0));
    (*hole.array())[6] = Value(n);
  }
}

void LensReader::geometry() {
  // When present, this replaces the lCTO that codes() worked out, so it has to run after it.
  if (auto v = at("thicknessReduction")) s.lCTO = trueText(*v) && !wfsLensInYoz();
  if (const Value* prism = below(lens, "thinningPrism")) {
    // The auto element decides if it exists, and value is then not looked at. "NONE" in either
    // case, or a value of 0, means no thinning prism.
    if (auto v = leafBelow(*prism, "auto"))
      thinningPrism(s, platform::upper(*v) == "NONE");
    else if (auto value = leafBelow(*prism, "value"))
      thinningPrism(s, number(*value, "value") == 0);
  }
  if (auto v = at("baseCurve")) {
    s.nBasCurv = number(*v, "baseCurve");
    if (ind) ind->nBaseCur = s.nBasCurv;
  }
  if (!ind) return;
  if (auto v = at("moreCurved"); v && trueText(*v)) ind->cBasecurve = "C";
  // Read after moreCurved, so "F" stays when both are true.
  if (auto v = at("flat"); v && trueText(*v)) ind->cBasecurve = "F";
  if (auto v = at("progressionLength")) ind->nProgLen = number(*v, "progressionLength");
  // A blank inset leaves lInset alone, so that read() does not take it for an individual value.
  if (auto v = at("inset"); v && !blank(*v)) {
    ind->nInset = number(*v, "inset");
    ind->lInset = true;
  }
  if (auto v = at("designType")) ind->cNearType = v->empty() ? " " : v->substr(0, 1);
  if (auto v = at("engraving")) ind->cInitial = text(*v);
  if (auto v = at("frameFit")) {
    ind->nFrameFit = number(*v, "frameFit");
    ind->lFrameFit = true;
  }
}

void LensReader::experimental() {
  const Value* e = below(lens, "experimental");
  if (!e) return;
  const auto in = [&](std::string_view name) { return leafBelow(*e, name); };
  const std::shared_ptr<order::Order_Header> o = s.order();
  if (auto v = in("Individualtype"); v && o && o->oIndividual) o->oIndividual->cType = text(*v);
  if (ind) {
    if (auto v = in("Individualstring")) ind->cString = text(*v);
    // The string's values replace what the centration and geometry gave.
    ind->getParameter();
  }
  if (auto v = in("Cliche")) s.cInkMask = text(*v);
  if (auto v = in("engraving")) s.cEngMask = text(*v);
  if (auto v = in("envelope"); v && o) o->cEnvelope = text(*v);
  // Comes after geometry() and so overrides its thinningPrism setting.
  if (auto v = in("prismThinning")) thinningPrism(s, platform::upper(*v) == "FALSE");
  // Without a true flag the side's texts stay as they are. With one, the whole list is replaced by
  // six entries, and a missing number keeps its place with an empty text.
  const auto six = [&](const char* flag, const char* prefix, platform::ArrayPtr& target) {
    const auto f = in(flag);
    if (!f || !trueText(*f)) return;
    Array texts;
    for (int i = 1; i <= 6; ++i) texts.push_back(Value(text(in(prefix + std::to_string(i)).value_or(""))));
    target = std::make_shared<Array>(std::move(texts));
  };
  six("engFlag", "engText", s.aEngText);
  six("cliFlag", "cliText", s.aCliText);
  if (auto v = in("drive"); v && ind) ind->cDrive = allTrim(text(*v));
  if (auto v = in("AbsoEdge")) s.cAbsoEdge = allTrim(text(*v));
}

void LensReader::read() {
  ind = s.oIndividSide.get();
  glasant = config::lensSettings().text("PRODUCT", "GLASANT", "GLS");
  nylor = config::lensSettings().text("PRODUCT", "NYLOR", "NYL");
  // Assumes an ordered lens; the virtual mark, the quantity and a missing code can each take that
  // back.
  s.lOrder = true;
  if (flagAttribute(util::xmlAttribute(lens, "virtualLens"))) {
    switch (virtualLens(edition)) {
      case VirtualLens::IndividualMark:
        if (ind) ind->cFictiv = "1";
        break;
      case VirtualLens::SideMark:
        s.lFictiv = true;
        break;
      case VirtualLens::NotOrdered:
        s.lOrder = false;
        // Nothing else of the element is read, so the side keeps its other values.
        return;
    }
  }
  if (flagAttribute(util::xmlAttribute(lens, "balancingLens"))) setControl(s, 1, '1');
  const std::string quantity = util::xmlAttribute(lens, "quantity");
  if (!quantity.empty()) s.lOrder = quantity != "0";
  // The order matters: geometry() may overrule the lCTO from codes(), decentration() uses the
  // diameters, and experimental() comes last because its values take precedence.
  codes();
  refraction();
  centration();
  diameter();
  decentration();
  thickness();
  geometry();
  experimental();
  if (!ind) return;
  // Any of these values makes the lens an individual one. An order whose type is still blank gets
  // "ZUW" before setParameter() runs.
  if (ind->nProgLen != 0 || ind->lPanto || ind->lFaceForm || ind->lInset) {
    const std::shared_ptr<order::Order_Header> o = s.order();
    if (o && o->oIndividual && blank(o->oIndividual->cType)) o->oIndividual->cType = "ZUW";
    ind->setParameter();
  }
}

}  // namespace

Order_Side& read_XML_B2B(Order_Side& side, const Value& lens, std::string_view cInterface) {
  LensReader(side, lens, cInterface).read();
  return side;
}

}  // namespace orv::formats::b2boptic
