/*
 * Turns the order, shape and individual values of one lens side into the texts of the FRAL keys. A
 * static table holds the rows: each pairs a key and its block with a function that takes a
 * FralSideValues and returns the text to write, or nothing when the key is to be left alone. Small
 * helpers above the table fetch codes, prisms and box sizes, and the two number formatters decide
 * what happens to a value too wide for its field. Several keys stand in the table twice, so the
 * order of the rows decides which value remains. The rows keep nothing between calls.
 */
#include "formats/fral/FralKeys.h"

#include <cmath>

#include "catalogue/ProductCodes.h"
#include "formats/fral/FralPreference.h"
#include "individual/Individual_Side.h"
#include "optics/Primitives.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/FieldCheck.h"
#include "platform/FileValues.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"

namespace orv::formats::fral {

using platform::allTrim;
using platform::Value;
using V = FralSideValues;
using Out = std::optional<std::string>;

// The reader builds its side keys the same way, letter first and then the name, so a change to
// this form has to be made in readFralSide and cutShort as well. For a shared key the letter is
// ignored and both sides address one entry.
std::string keyName(const FralKey& key, std::string_view sideLetter) {
  return key.kind == KeyKind::Side ? std::string(sideLetter) + std::string(key.name) : std::string(key.name);
}

// A trimmed key holds its value whole (a decentration of -2.5 in a field
// of three): only a value no file may hold is refused.
std::string fixedTrimmed(double value, int width, int decimals) {
  // Asterisks in the text mean the value did not fit the width. 12.5 with width 6 and 2 decimals
  // fits and is trimmed to "12.50"; 1234.567 needs seven characters and takes the path below.
  const std::string text = platform::numberToText(value, width, decimals);
  if (text.find('*') == std::string::npos) return allTrim(text);
  // The refusal is only noted here and a text is still returned; the FieldCheck around
  // writeFralSide finds it afterwards and keeps the file from being committed.
  if (!platform::isFileNumber(value)) platform::refuseNumber("the value", value, width);
  return platform::fixedText(value, decimals);
}

// The result is not trimmed, because GlassDiameterText puts two of these side by side and the
// reader cuts them apart by position. There is no way out to a longer text either: a third digit
// would shift the second diameter.
std::string fixedField(double value, int width) {
  return platform::numberToField("the value", value, width, 0);
}

namespace {

// Codes may be held as text or as numbers; a value of another type, such as a slot never filled,
// gives the empty text.
std::string textOf(const Value& v) {
  if (v.isText()) return v.text();
  if (v.isNumber()) return platform::fileNumberText(v.number());
  return {};
}

// The lens is the first row of aCode and its code the first element of that row, the same place
// readFralSide stores it. A missing array, an empty one or a first slot that holds no row gives an
// empty code.
std::string lensCode(const order::Order_Side& s) {
  if (!s.aCode || s.aCode->empty()) return {};
  const Value& row = (*s.aCode)[0];
  return row.isArray() && !row.array()->empty() ? allTrim(textOf((*row.array())[0])) : std::string();
}

// Looks the component up by its kind among all rows of the side. An empty result matters to the
// coating rows: they are marked keepFilled, so a side without the coating does not wipe the code
// the other side wrote.
std::string componentCode(const order::Order_Side& s, const char* kind) {
  if (!s.aCode) return {};
  return allTrim(textOf(catalogue::GETPRODUCTCODE(kind, *s.aCode, std::nullopt)));
}

// An amount of 0 stands for no prism, and the base then has no meaning.
struct Prism {
  double amount = 0, base = 0;
};

// Two components give their vector sum; one alone stands for itself.
Prism resultingPrism(const order::Order_Side& s) {
  // The bases are kept as text in the order, so their numbers are taken out before the components
  // can be added. The file carries only the result: read back, it lands in nPrism1 and cBase1, and
  // the two components are not recovered.
  const double base1 = platform::leadingNumber(s.cBase1), base2 = platform::leadingNumber(s.cBase2);
  Prism p;
  if (s.nPrism1 > 0 && s.nPrism2 > 0)
    optics::CALCCOMBPRISM(s.nPrism1, base1, s.nPrism2, base2, &p.amount, &p.base);
  else if (s.nPrism1 > 0)
    p = {s.nPrism1, base1};
  else if (s.nPrism2 > 0)
    p = {s.nPrism2, base2};
  return p;
}

// Index 0 is the width and 1 the height, as setBox in the reader fills them. A missing box, a
// short one or an entry that is no number counts as 0, so the frame size keys are still written.
double boxValue(const shape::records::Form_Side& f, std::size_t i) {
  if (!f.aBox || f.aBox->size() <= i || !(*f.aBox)[i].isNumber()) return 0;
  return (*f.aBox)[i].number();
}

// The stored form depends on the individual type, so cPreference is not searched directly: a code
// has to be translated into its letters first.
bool hasPreference(const V& v, char letter) {
  return preferenceLetters(v.ind.type(), v.ind.cPreference).find(letter) != std::string::npos;
}

// The value is an argument and so is built before the condition is tested. With nDM1 70 and nDM2 0
// the decentration row formats -35 and then drops it. A value must therefore be computable even
// when its condition fails.
Out when(bool condition, std::string value) { return condition ? Out(std::move(value)) : std::nullopt; }

// For rows without a condition: the text is wrapped into a filled optional, so even an empty text
// counts as a value to write. A lens row that may be left out, like GlassPreDecentrationHor, is
// spelled out in the table instead.
FralRow lens(std::string_view section, std::string_view name, KeyKind kind,
             const std::function<std::string(const V&)>& value, bool keepFilled = false) {
  // The function is captured by copy, since the row lives on in the static table long after the
  // parameter is gone.
  return {{section, name, kind}, Block::Lens, [value](const V& v) { return Out(value(v)); }, keepFilled};
}

// Every shape row is written once the order has a shape that gives points.
FralRow shapeRow(std::string_view section, std::string_view name, KeyKind kind,
                 std::function<Out(const V&)> value) {
  return {{section, name, kind}, Block::Shape, std::move(value)};
}

// These rows all go through when(), so an individual value that is not set leaves its key
// unwritten, or leaves what an earlier row put there.
FralRow individual(std::string_view section, std::string_view name, KeyKind kind,
                   std::function<Out(const V&)> value) {
  return {{section, name, kind}, Block::Individual, std::move(value)};
}

constexpr KeyKind kSide = KeyKind::Side, kShared = KeyKind::Shared;

// Rows that come later win. PD, Y and H appear first with the lens values and again with those of
// the shape, which replace them when the order has one; ObjDistanceNear takes nReadDist first and
// nObjectDist over it. Moving such rows changes the file. Section and name are string views, so
// they must point to text that lives as long as the program, as literals do.
std::vector<FralRow> makeRows() {
  return {
      lens(kRefraction, "Sphere", kSide, [](const V& v) { return fixedTrimmed(v.side.nSphere, 6, 2); }),
      lens(kRefraction, "Cylinder", kSide, [](const V& v) { return fixedTrimmed(v.side.nCylinder, 6, 2); }),
      lens(kRefraction, "Axis", kSide, [](const V& v) { return allTrim(v.side.cAxis); }),
      lens(kRefraction, "Addition", kSide, [](const V& v) { return fixedTrimmed(v.side.nAddition, 6, 2); }),
      lens(kRefraction, "Prism", kSide,
           [](const V& v) {
             const Prism p = resultingPrism(v.side);
             return p.amount > 0 ? fixedTrimmed(p.amount, 6, 2) : std::string();
           }),
      lens(kRefraction, "Base", kSide,
           [](const V& v) {
             // Tests the amount and not the base, so that Prism and Base are filled or empty
             // together and a base of 0 still counts. The reader refuses a whole order that has
             // one without the other.
             const Prism p = resultingPrism(v.side);
             return p.amount > 0 ? allTrim(platform::numberToFieldZero("the base", p.base, 3))
                                 : std::string();
           }),
      lens(kLens, "MinEdgeThickness", kSide, [](const V& v) { return fixedTrimmed(v.side.nMinEdg, 5, 1); }),
      lens(kLens, "MidThickness", kSide, [](const V& v) { return fixedTrimmed(v.side.nMinCtr, 5, 1); }),
      lens(kLens, "BaseCurve", kSide, [](const V& v) { return fixedTrimmed(v.side.nBasCurv, 5, 2); }),
      lens(kCentering, "PD", kSide, [](const V& v) { return fixedTrimmed(v.side.nPD, 5, 1); }),
      lens(kCentering, "Y", kSide, [](const V& v) { return fixedTrimmed(v.side.nDH, 5, 1); }),
      lens(kCentering, "H", kSide, [](const V& v) { return fixedTrimmed(v.side.nDH, 5, 1); }),
      // Other programs name the lens by GlassName instead.
      {{kLens, "GlassCode", kSide}, Block::Lens, [](const V& v) { return Out(lensCode(v.side)); }},
      lens(
          kLens, "CoatingColorCode", kShared, [](const V& v) { return componentCode(v.side, "TINT"); }, true),
      lens(
          kLens, "CoatingReflexLayer", kShared, [](const V& v) { return componentCode(v.side, "COAT"); },
          true),
      lens(
          kLens, "CoatingHardLayer", kShared, [](const V& v) { return componentCode(v.side, "HARD"); }, true),
      lens(
          kLens, "CoatingUVLayer", kShared, [](const V& v) { return componentCode(v.side, "UV"); }, true),
      lens(kLens, "Optima", kSide, [](const V& v) { return std::string(v.side.lCTO ? "1" : "0"); }),
      lens(kLens, "GlassDiameterText", kSide,
           [](const V& v) {
             // Diameters 70 and 65 give "7065"; without a second diameter the text is "70". The
             // reader takes characters one and two as nDM1 and what follows as nDM2.
             return fixedField(v.side.nDM1, 2) +
                    (v.side.nDM2 > 0 ? fixedField(v.side.nDM2, 2) : std::string());
           }),
      lens(kLens, "GlassDiameterHor", kSide, [](const V& v) { return fixedField(v.side.nDM1, 2); }),
      {{kLens, "GlassPreDecentrationHor", kSide},
       Block::Lens,
       [](const V& v) { return when(v.side.nDM2 > 0, fixedTrimmed((v.side.nDM2 - v.side.nDM1) / 2, 3, 1)); }},
      lens(kLens, "GlassDiameterVert", kSide,
           [](const V& v) { return fixedField(v.side.nDM3 > 0 ? v.side.nDM3 : v.side.nDM1, 2); }),

      shapeRow(kCentering, "PD", kSide, [](const V& v) { return Out(fixedTrimmed(v.formSide.nPD, 5, 1)); }),
      shapeRow(kCentering, "Y", kSide,
               [](const V& v) { return Out(fixedTrimmed(v.formSide.nHeight, 5, 1)); }),
      shapeRow(kCentering, "H", kSide,
               [](const V& v) { return Out(fixedTrimmed(v.formSide.nHeight, 5, 1)); }),
      shapeRow(kFrame, "BridgeWidth", kShared,
               [](const V& v) { return Out(fixedTrimmed(v.form.nDbl, 5, 1)); }),
      shapeRow(kFrame, "Length", kShared,
               [](const V& v) { return Out(fixedTrimmed(boxValue(v.formSide, 0), 5, 1)); }),
      shapeRow(kFrame, "Height", kShared,
               [](const V& v) { return Out(fixedTrimmed(boxValue(v.formSide, 1), 5, 1)); }),
      // A shape that gives no point writes the key empty: no text a reader
      // could take, but the sizes before it are not those of a file cut
      // short in front of its shape.
      shapeRow(kFrame, "Shape", kSide, [](const V& v) { return Out(v.shapeText); }),

      individual(kLens, "Inset", kSide,
                 [](const V& v) { return when(v.ind.lInset, fixedTrimmed(v.ind.nInset, 3, 1)); }),
      individual(kLens, "CorridorLength", kSide,
                 [](const V& v) { return when(v.ind.nProgLen > 0, fixedTrimmed(v.ind.nProgLen, 2, 0)); }),
      individual(
          kCentering, "ObjDistanceNear", kShared,
          [](const V& v) { return when(v.ind.nReadDist > 0, fixedTrimmed(v.ind.nReadDist * 10, 3, 0)); }),
      individual(
          kCentering, "ObjDistanceNear", kShared,
          [](const V& v) { return when(v.ind.nObjectDist > 0, fixedTrimmed(v.ind.nObjectDist * 10, 3, 0)); }),
      individual(kCentering, "HeadInclination", kShared,
                 [](const V& v) { return when(v.ind.nHeadIncl > 0, fixedTrimmed(v.ind.nHeadIncl, 4, 1)); }),
      individual(kCentering, "FrameAng", kShared,
                 [](const V& v) {
                   // The flag lets an angle of 0 that was really entered reach the file, while a 0
                   // without the flag means nothing was given. The reader sets lPanto for any
                   // value it finds, so an entered 0 survives the round trip.
                   return when(v.ind.lPanto || v.ind.nPanto != 0, fixedTrimmed(v.ind.nPanto, 5, 1));
                 }),
      individual(kCentering, "CornDist", kSide,
                 [](const V& v) { return when(v.ind.nCVD > 0, fixedTrimmed(v.ind.nCVD, 5, 1)); }),
      individual(kFrame, "FSW", kShared,
                 [](const V& v) {
                   return when(v.ind.lFaceForm || v.ind.nFaceForm != 0, fixedTrimmed(v.ind.nFaceForm, 5, 1));
                 }),
      individual(kRefraction, "PreferenceNear", kShared,
                 [](const V& v) { return when(hasPreference(v, 'N'), "1"); }),
      individual(kRefraction, "PreferenceInter", kShared,
                 [](const V& v) { return when(hasPreference(v, 'M'), "1"); }),
      individual(kRefraction, "PreferenceFar", kShared,
                 [](const V& v) { return when(hasPreference(v, 'F'), "1"); }),
      individual(kOrder, "IndividualGravur", kShared,
                 [](const V& v) { return when(!allTrim(v.ind.cInitial).empty(), allTrim(v.ind.cInitial)); }),
      individual(kRefraction, "HeadEyeQuotient", kShared,
                 [](const V& v) { return when(v.ind.nHeadEye > 0, fixedTrimmed(v.ind.nHeadEye, 5, 2)); }),
      individual(kRefraction, "StabilityCoefficient", kShared,
                 [](const V& v) { return when(v.ind.nStable > 0, fixedTrimmed(v.ind.nStable, 5, 2)); }),
      individual(kRefraction, "AmountOfHeadTilt", kShared,
                 [](const V& v) { return when(v.ind.nHeadIncl > 0, fixedTrimmed(v.ind.nHeadIncl, 5, 1)); }),
      individual(kRefraction, "HeadCape", kShared,
                 [](const V& v) { return when(v.ind.lCap, fixedTrimmed(v.ind.nCap, 5, 1)); }),
      individual(kCentering, "EyeRotationCenterDistance", kSide,
                 [](const V& v) { return when(v.ind.nDERC > 0, fixedTrimmed(v.ind.nDERC, 5, 1)); }),
  };
}

}  // namespace

// Built on the first call and shared by all later ones; callers may keep the reference.
const std::vector<FralRow>& fralSideRows() {
  static const std::vector<FralRow> rows = makeRows();
  return rows;
}

const std::vector<FralKey>& fralHeaderKeys() {
  static const std::vector<FralKey> keys = {{kLens, "Comment", kShared}, {kOrder, "Commission", kShared}};
  return keys;
}

// FrameAng and FSW are written shared and CornDist per side; here each has the opposite kind. The
// reader asks for the side form first, so an old "RFrameAng" left in the file would hide the
// "FrameAng" just written. That is why these keys belong to the table that is cleared before
// writing.
const std::vector<FralKey>& fralReaderKeys() {
  static const std::vector<FralKey> keys = {{kLens, "GlassName", kSide},
                                            {kCentering, "FrameAng", kSide},
                                            {kFrame, "FSW", kSide},
                                            {kCentering, "CornDist", kShared}};
  return keys;
}

}  // namespace orv::formats::fral
