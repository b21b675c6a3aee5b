/*
 * Writes the "lens" element of one order side by adding block after block to the text lines a
 * LensWriter holds. write_XML_B2B() drives it: head, refraction, coatings, service coatings, the
 * remaining sections, then the closing tag. That sequence is the order of the blocks in the
 * document, and head() must also come first because it loads the catalogue product that coatings()
 * and sections() consult. The format word, the version and the interface settings decide in each
 * block what is written.
 */
#include "formats/b2boptic/B2bLensElement.h"

#include <algorithm>
#include <cmath>

#include "catalogue/LensProduct.h"
#include "catalogue/ProductCodes.h"
#include "catalogue/ProductInfo.h"
#include "config/Settings.h"
#include "config/StorageMode.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "formats/b2boptic/B2bLensWriter.h"
#include "formats/b2boptic/B2bNumber.h"
#include "formats/b2boptic/B2bPrisms.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/FieldCheck.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "shape/records/Form_Side.h"
#include "tables/DbfTables.h"

namespace orv::formats::b2boptic {
using platform::allTrim;
using platform::Array;
using platform::containsText;
using platform::EmptyNeedle;
using platform::equalsExact;
using platform::Value;

namespace {

// Reads one field of a code list entry as text. An entry that is no array or is too short gives an
// empty string, so callers can ask for a field without checking the length first.
std::string textAt(const Value& entry, std::size_t i) {
  if (!entry.isArray() || entry.array()->size() <= i) return {};
  const Value& v = (*entry.array())[i];
  return v.isNumber() ? b2bPlain(v.number(), "code list") : v.text();
}

bool emptyEntry(const Value& entry) { return !entry.isArray() || entry.array()->empty(); }

const char* coatingTypeOf(std::string_view componentType) {
  if (componentType == "02") return "COLOR";
  if (componentType == "03") return "ANTIREFLEX";
  if (componentType == "04") return "HARD";
  if (componentType == "05") return "UV";
  return "OTHER";
}

// Whether the diameter is one the catalogue lists for the lens. The
// lens-range table is opened through the registry when it is not open yet;
// when it cannot be, nothing is guessed: the diameter counts as listed.
bool catalogueDiameter(const std::string& supplier, const std::string& lensCode, double diameter) {
  // A failed opening is not remembered: the next call tries again and, if that fails too, logs
  // again.
  static const char* const kName = "LensRange";
  if (!tables::dbfTableOpen(kName)) {
    const auto& ini = pub().oLensIni;
    if (ini) tables::openDbfTables("LENSRANGE", *ini);
    if (!tables::dbfTableOpen(kName)) {
      platform::runtimeLog("b2bOptic lens element: the lens-range table could not be opened; diameter " +
                           LensWriter::number(diameter, 2, 0) + " of lens " + allTrim(lensCode) +
                           " is taken as a catalogue diameter");
      return true;
    }
  }
  data::DBF_Table* table = tables::dbfTable(kName);
  // The key is built by position: the supplier as it stands, the lens code filled up to six
  // characters, then the diameter in two. Code "AB12" with diameter 65 is looked up as the
  // supplier followed by "AB12  65". Changing a width here makes the search miss.
  const std::string key = supplier + platform::padR(lensCode, 6) + LensWriter::numberPadded(diameter, 2, 0);
  return table->seek(data::RecordValue(key), data::DbfOrder(1));
}

}  // namespace

double horizontalDecentrationSign(std::string_view side, std::string_view decentType,
                                  std::string_view format) {
  const std::string_view convention =
      decentType.empty() ? (equalsExact(format, "INTERNAL") ? "TABO" : "INTL") : decentType;
  // Left side, no XMLDECENTTYPE, format "VARNOLT": the convention is INTL and the factor -1, so
  // 2.5 is written as -2.5. With "INTERNAL" the convention is TABO and 2.5 stays 2.5. The right
  // side has factor 1 in either convention.
  return equalsExact(side, "L") && equalsExact(convention, "INTL") ? -1 : 1;
}

LensElementSettings LensElementSettings::read(const std::string& section, const config::TIniFile* ini) {
  LensElementSettings s;
  if (section.empty() || !ini) return s;
  s.lPrismCombined = ini->getLogical(section, "XMLPRISMCOMBINED", false);
  s.lCheckCompType = ini->getLogical(section, "XMLCHECKCOMPTYPE", false);
  s.lExtProd = ini->getLogical(section, "EXTPROD", false);
  s.cExtOptions = ini->GetString(section, "EXTOPTIONS");
  s.cDecentType = ini->GetString(section, "XMLDECENTTYPE");
  s.lExperimental = ini->getLogical(section, "XMLEXPERIMENTAL", false);
  s.encoding = util::xmlEncodingOf(ini->GetString(section, "XMLENCODING", "UTF-8"));
  return s;
}

LensWriter::LensWriter(order::Order_Side& s, const LensElementCall& c, const LensElementSettings& set)
    : side(s),
      call(c),
      settings(set),
      order(s.order()),
      product(std::make_shared<catalogue::LensProduct>(s.cRL, order ? order->oConnection : nullptr)),
      edition(config::edition()),
      lines(set.encoding, c.cLinePrefix) {}

bool LensWriter::format(std::string_view word) const { return equalsExact(call.cXmlFormat, word); }
bool LensWriter::version(std::string_view v) const { return equalsExact(call.cXmlVersion, v); }
bool LensWriter::formatIn(std::string_view list) const {
  // The lists are words joined by "#" and searched as plain text. The empty format word is
  // declared not contained; otherwise the default format could match a list.
  return containsText(list, call.cXmlFormat, EmptyNeedle::NotContained);
}
bool LensWriter::versionIn(std::string_view list) const {
  return containsText(list, call.cXmlVersion, EmptyNeedle::NotContained);
}
bool LensWriter::flag(std::size_t n) const {
  // n counts from 1, as the positions of the control string do. A string shorter than n reads as
  // not set.
  return side.cControl.size() >= n && side.cControl[n - 1] == '1';
}

std::string LensWriter::individualType() const {
  return order && order->oIndividual ? order->oIndividual->cType : std::string();
}
const individual::Individual_Side* LensWriter::individual() const { return side.oIndividSide.get(); }
const shape::records::Form_Side* LensWriter::formSide() const { return side.oFormSide.get(); }

std::string LensWriter::numberPadded(double value, int width, int decimals) {
  return b2bNumberPadded(value, width, decimals, "lens element");
}

std::string LensWriter::number(double value, int width, int decimals, std::string_view element) {
  return b2bNumber(value, width, decimals,
                   element.empty() ? "lens element" : "the element " + std::string(element));
}

// A value that is not finite counts as given, so it reaches the number formatting together with
// its element's name instead of being dropped like an unset 0.
bool LensWriter::given(double value) { return value > 0 || !std::isfinite(value); }

// The larger of two values, except that one that is not finite wins over a finite one. std::max
// alone could lose a NaN, since comparisons with it are false.
double LensWriter::larger(double a, double b) {
  if (!std::isfinite(a)) return a;
  return std::isfinite(b) ? std::max(a, b) : b;
}

void LensWriter::head() {
  const individual::Individual_Side* ind = individual();
  // Only an ordered side can be virtual; the mark may come from the individual data or from the
  // side itself.
  const bool virtualLens = side.lOrder && ((ind && equalsExact(ind->cFictiv, "1")) || side.lFictiv);
  std::vector<util::XmlAttribute> attributes{{"quantity", side.lOrder ? "1" : "0"},
                                             {"side", equalsExact(side.cRL, "R") ? "RIGHT" : "LEFT"}};
  if (flag(1)) attributes.push_back({"balancingLens", "1"});
  if (virtualLens) attributes.push_back({"virtualLens", "true"});
  lines.open(0, "lens", attributes);

  const Value lens = side.aCode && !side.aCode->empty() ? (*side.aCode)[0] : Value();
  // In a code list entry field 0 holds the program's own code and field 2 the receiver's.
  // "VARNOLT" gets the receiver's lens code whatever the code mode says.
  const bool external = format("VARNOLT") || equalsExact(call.cCodeMode, "EXT");
  lines.element(3, "commercialCode", allTrim(textAt(lens, external ? 2 : 0)));

  product->clear();
  // The catalogue is asked with the own code from field 0, even when the element carries the
  // receiver's code. Without this read the product stays cleared, and the later blocks find
  // neither coats nor a default centring in it.
  if (call.lReadProduct && order) product->read_Product(order->cSupplier, allTrim(textAt(lens, 0)));
}

void LensWriter::refraction() {
  lines.open(3, "rxData");
  lines.element(6, "sphere", number(side.nSphere, 6, 2));
  // The cylinder is tested against 0 and not with given(), because a negative power is valid here
  // too.
  if (side.nCylinder != 0) {
    lines.open(6, "cylinder");
    lines.element(10, "power", number(side.nCylinder, 6, 2));
    lines.element(10, version("1.2.3") ? "base" : "axis", side.cAxis);
    lines.close(6, "cylinder");
  }
  if (given(side.nAddition)) lines.element(6, "addition", number(side.nAddition, 6, 2, "addition"));

  // Copies: writing a document must not change the order's prescription.
  PrismPair prisms{side.nPrism1, side.cBase1, side.nPrism2, side.cBase2};
  // At most one of the two conversions runs: XMLPRISMCOMBINED combines for any format and also
  // switches off the splitting for "QAY".
  if (format("JQX") || settings.lPrismCombined) prisms = combinedPrism(prisms);
  if (format("QAY") && !settings.lPrismCombined) prisms = splitPrism(prisms);
  const auto prism = [this](double power, const std::string& base) {
    // A prism without a positive power gets no element, so an unused second prism leaves no trace.
    if (!given(power)) return;
    lines.open(6, "prism");
    lines.element(9, "power", number(power, 6, 2, "prism power"));
    lines.element(9, "base", base);
    lines.close(6, "prism");
  };
  prism(prisms.nPrism1, prisms.cBase1);
  prism(prisms.nPrism2, prisms.cBase2);
  lines.close(3, "rxData");
}

void LensWriter::coatings() {
  if (!side.aCode) return;
  const std::string supplier = order ? order->cSupplier : std::string();
  const std::string cto = allTrim(catalogue::GETCTOCODE(supplier));
  const bool hardAsCoat = config::lensSettings().logical("PRODUCT", "HARDASCOAT", false);
  const bool sqlData = config::storageFor(config::StoragePurpose::Installation) == config::StorageMode::Sql;
  const Array& codes = *side.aCode;
  // Starts at 1 because entry 0 is the lens itself, which head() has already written.
  for (std::size_t i = 1; i < codes.size(); ++i) {
    const Value& entry = codes[i];
    if (emptyEntry(entry)) continue;
    const std::string code = allTrim(textAt(entry, 0));
    if (format("KEMBRA") && (code == cto || code == "WQM")) continue;
    if (!format("INTERNAL") && !format("VARNOLT") && code == cto) continue;
    // Asks the catalogue for the component type. Only a type that starts with a positive number
    // replaces the stored one: "02" does, a blank one does not.
    if (settings.lCheckCompType && sqlData) {
      Array info;
      std::string cut;
      catalogue::GETPRODUCTINFO(supplier, code, "O", info, order ? order->oConnection : nullptr, &cut);
      // A type its index hid is not the side's: no document describes the option from it.
      if (!cut.empty()) {
        // Leaves out this coating and those after it, while write_XML_B2B() still goes on with the
        // later blocks. The noted refusal, not the returned text, tells that the element must not
        // be used.
        platform::FieldCheck::refuse(cut);
        return;
      }
      const std::string type = info.size() > 2 ? info[2].text() : std::string();
      if (!allTrim(type).empty() && platform::leadingNumber(type) > 0) {
        // This writes into the side's own code list, not into a copy, so whoever reads the side
        // afterwards sees the new type. The entry is first extended if it has no second field.
        Array& e = *entry.array();
        if (e.size() < 2) e.resize(2);
        e[1] = Value(type);
      }
    }
    const std::string componentType = textAt(entry, 1);
    // With EXTPROD on, only component types named in EXTOPTIONS are written. An entry without a
    // type counts as not named, and an empty EXTOPTIONS leaves out every coating.
    if (settings.lExtProd && !containsText(settings.cExtOptions, componentType, EmptyNeedle::NotContained))
      continue;
    std::string coatingType = coatingTypeOf(componentType);
    // An empty (blank) material extension keeps the tint a COLOR coating.
    const std::string matExt = allTrim(side.cMat_Ext);
    // For "VARNOLT" a tint stays COLOR with a blank extension or with "2" or "3"; an extension of
    // "4" makes it OTHER.
    if (format("VARNOLT") && coatingType == "COLOR" && !matExt.empty() &&
        !containsText("23", matExt, EmptyNeedle::NotContained))
      coatingType = "OTHER";
    // With HARDASCOAT on, an antireflex code is looked up in the product's coats and becomes HARD
    // when field 6 of its entry reads 0. A code that is not among them keeps ANTIREFLEX.
    if (hardAsCoat && coatingType == "ANTIREFLEX" && product->aCoat) {
      const Array& coats = *product->aCoat;
      const auto found = std::find_if(coats.begin(), coats.end(),
                                      [&](const Value& c) { return allTrim(textAt(c, 0)) == code; });
      if (found != coats.end() && platform::leadingNumber(textAt(*found, 6)) == 0) coatingType = "HARD";
    }
    lines.open(3, "coating", {{"coatingType", coatingType}});
    lines.element(6, "commercialCode", equalsExact(call.cCodeMode, "EXT") ? allTrim(textAt(entry, 2)) : code);
    // Tests the component type and not coatingType, so a tint that was turned into OTHER above
    // keeps its intensities. The two values may come in either order: bottom 75 and top 20 give a
    // minimum of 20 and a maximum of 75.
    if (componentType == "02" && (side.nAbsoBottom != 0 || side.nAbsoTop != 0)) {
      lines.element(6, "minIntensity", number(std::min(side.nAbsoBottom, side.nAbsoTop), 3, 0));
      lines.element(6, "maxIntensity", number(std::max(side.nAbsoBottom, side.nAbsoTop), 3, 0));
    }
    lines.close(3, "coating");
  }
}

// Adds further coating elements for "VARNOLT" that do not come from the side's code list but
// follow from its diameters, base curve and rotation mark. Each condition is tested on its own, so
// several can be written.
void LensWriter::serviceCoatings() {
  if (!format("VARNOLT")) return;
  const auto service = [this](const std::string& code) {
    lines.open(3, "coating", {{"coatingType", "OTHER"}});
    lines.element(6, "commercialCode", code);
    lines.close(3, "coating");
  };
  const auto orderIni = [this](const char* key) {
    return order && order->oLensIni ? order->oLensIni->GetString("PRODUCT", key) : std::string();
  };
  if (side.nDM3 > 0) service(allTrim(orderIni("CODE_ELLIP")));
  if (side.nBasCurv > 0) service("511");
  const Value lens = side.aCode && !side.aCode->empty() ? (*side.aCode)[0] : Value();
  // A lens-range table that cannot be opened counts as a hit, so no code is added in that case.
  if (!catalogueDiameter(order ? order->cSupplier : std::string(), textAt(lens, 0), side.nDM1))
    service(orderIni("CODE_DEVDM"));
  const individual::Individual_Side* ind = individual();
  // The code is added only when the side's list has no "ROTM" product yet, so the mark is not sent
  // twice.
  if (ind && ind->lRotmark && side.aCode &&
      catalogue::GETPRODUCTCODE("ROTM", *side.aCode, std::nullopt).text().empty())
    service("778");
}

std::string write_XML_B2B(order::Order_Side& side, const LensElementCall& call) {
  // Only "INTERNAL" goes on with a side that is not ordered; head() then writes it with quantity
  // 0.
  if (!side.lOrder && !equalsExact(call.cXmlFormat, "INTERNAL")) return {};
  LensWriter w(side, call, LensElementSettings::read(call.cSection, call.oIni.get()));
  w.head();
  w.refraction();
  w.coatings();
  w.serviceCoatings();
  w.sections();
  w.lines.close(0, "lens");
  return w.lines.take();
}

}  // namespace orv::formats::b2boptic
