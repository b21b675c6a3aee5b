/*
 * Converts the individual parameters of one lens side to and from a text of pieces separated by
 * semicolons. One layout per family of types lists the fields in position order, and the same
 * table drives both directions. layoutFor picks the layout for a type code, writeString joins the
 * fields, and splitPieces followed by readString puts them back into an Individual_Side. The
 * preference functions at the end convert between the preference code and its stored form,
 * choosing the form by the same layout lookup.
 */
#include "individual/IndividualString.h"

#include <algorithm>

#include "individual/Individual_Header.h"
#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::individual {

namespace {

using S = Individual_Side;
using W = StringField::Write;
using R = StringField::Read;

// w and d are the written width and decimals, t is the number of pieces a text must have before
// the field is read. A readFlag is set on reading from whether the piece holds anything; without
// one only the number changes.
StringField num(double S::*m, int w, int d, char g, int t, bool S::*readFlag = nullptr) {
  return {W::Number, w, d, R::Number, 0, m, nullptr, readFlag, g, t};
}
// With the flag off the position stays empty but keeps its separator. This lets a given 0 survive:
// it is written as digits, and on reading the piece that is not blank turns the flag on again.
StringField numIf(double S::*m, bool S::*f, int w, int d, char g, int t) {
  return {W::NumberIfFlag, w, d, R::Number, 0, m, nullptr, f, g, t};
}
// Zero and negative values leave the position empty, so a negative number does not come back from
// the text.
StringField numAbove0(double S::*m, int w, int d, char g, int t, bool S::*readFlag = nullptr) {
  return {W::NumberIfAbove0, w, d, R::Number, 0, m, nullptr, readFlag, g, t};
}
// The writer passes over such a field without even a separator, while the reader still counts a
// position for it. It therefore belongs at the end of a layout; in the middle it would shift every
// later piece.
StringField numUnwritten(double S::*m, bool S::*readFlag, char g, int t) {
  return {W::None, 0, 0, R::Number, 0, m, nullptr, readFlag, g, t};
}
// w is the width the text is padded to when written. code counts only with R::Code, where it is
// the width the piece is brought to when read.
StringField text(std::string S::*m, int w, R r, int code, char g, int t) {
  return {W::Text, w, 0, r, code, nullptr, m, nullptr, g, t};
}
StringField stored(std::string S::*m, R r, int code, char g, int t) {
  return {W::AsStored, 0, 0, r, code, nullptr, m, nullptr, g, t};
}
// Reading accepts exactly "1" as true; an empty piece or one with blanks around the digit gives
// false.
StringField solvane(char g, int t) {
  return {W::FlagDigit, 0, 0, R::EqualsOne, 0, nullptr, nullptr, &S::dAravore, g, t};
}
// Written when another logical is set, read back without a flag.
StringField numWhen(double S::*m, bool S::*given, int w, int d, char g, int t) {
  // The flag must not be read back here: in kZUW the near sphere's piece sets lNearRef, and a
  // blank cylinder or axis piece after it would switch the flag off again.
  StringField f = num(m, w, d, g, t);
  f.write = W::NumberIfFlag;
  f.writeIf = given;
  return f;
}
StringField trimmedText(std::string S::*m, R r, char g, int t) {
  return {W::Trimmed, 0, 0, r, 0, nullptr, m, nullptr, g, t};
}
StringField trimmedNum(StringField f) {
  f.trimNumber = true;
  return f;
}
// For another type the field takes no position at all, in writing and in reading alike.
StringField only(StringField f, const char* type) {
  f.only = type;
  return f;
}

// The order of the entries is the order of the pieces, so moving or inserting one changes the
// meaning of texts already stored. The last number of an entry is the piece count from which it is
// read: here a text of three pieces restores nothing.
const StringLayout kKIW{"KIW",
                        {text(&S::cInitial, 4, R::Trimmed, 0, 'A', 4), num(&S::nHeadEye, 5, 2, 'A', 4),
                         num(&S::nStable, 5, 2, 'A', 4), num(&S::nProgLen, 2, 0, 'A', 4, &S::lProgLen)}};
// Two steps: a text of three to nine pieces restores only the first three fields, and the other
// seven need all ten.
const StringLayout kKI2{"KI2",
                        {num(&S::nFaceForm, 4, 1, 'A', 3), num(&S::nPanto, 4, 1, 'A', 3),
                         num(&S::nCVD, 4, 1, 'A', 3), num(&S::nProgLen, 2, 0, 'B', 10, &S::lProgLen),
                         numIf(&S::nCap, &S::lCap, 5, 1, 'B', 10), num(&S::nDERC, 4, 1, 'B', 10),
                         num(&S::nObjectDist, 2, 0, 'B', 10), numIf(&S::nInset, &S::lInset, 3, 1, 'B', 10),
                         text(&S::cInitial, 4, R::Trimmed, 0, 'B', 10), solvane('B', 10)}};
const StringLayout kKI3{
    "KI3",
    {text(&S::cInitial, 4, R::Trimmed, 0, 'A', 8), num(&S::nHeadEye, 5, 2, 'A', 8),
     num(&S::nStable, 5, 2, 'A', 8), num(&S::nObjectDist, 2, 0, 'A', 8), num(&S::nFaceForm, 4, 1, 'A', 8),
     num(&S::nPanto, 4, 1, 'A', 8), num(&S::nCVD, 4, 1, 'A', 8), numIf(&S::nInset, &S::lInset, 3, 1, 'A', 8),
     num(&S::nProgLen, 2, 0, 'B', 12, &S::lProgLen), numIf(&S::nCap, &S::lCap, 5, 1, 'B', 12),
     num(&S::nDERC, 4, 1, 'B', 12), solvane('B', 12), text(&S::cDomEye, 1, R::AsIs, 0, 'C', 13)}};
const StringLayout kKI4{
    "KI4",
    {num(&S::nFaceForm, 4, 1, 'A', 3), num(&S::nPanto, 4, 1, 'A', 3), num(&S::nCVD, 4, 1, 'A', 3),
     numIf(&S::nCap, &S::lCap, 5, 1, 'B', 7), num(&S::nDERC, 4, 1, 'B', 7),
     text(&S::cInitial, 4, R::Trimmed, 0, 'B', 7), solvane('B', 7)}};
const StringLayout kKI5{"KI5",
                        {numIf(&S::nCap, &S::lCap, 5, 1, 'A', 4), num(&S::nDERC, 4, 1, 'A', 4),
                         text(&S::cInitial, 4, R::Trimmed, 0, 'A', 4), solvane('A', 4)}};
const StringLayout kKI6{
    "KI6",
    {text(&S::cInitial, 4, R::Trimmed, 0, 'A', 7), numIf(&S::nCap, &S::lCap, 5, 1, 'A', 7),
     num(&S::nObjectDist, 2, 0, 'A', 7), num(&S::nFaceForm, 4, 1, 'A', 7, &S::lFaceForm),
     num(&S::nPanto, 4, 1, 'A', 7, &S::lPanto), num(&S::nDERC, 4, 1, 'A', 7), num(&S::nCVD, 4, 1, 'A', 7)}};
// The preference is read back at three characters, one for each letter that preferenceFromStored
// tests.
const StringLayout kKYB{"KYB",
                        {num(&S::nCVD, 5, 1, 'A', 3), num(&S::nHeadIncl, 2, 0, 'A', 3),
                         stored(&S::cPreference, R::Code, 3, 'A', 3)}};
const StringLayout kKY2{"KY2",
                        {num(&S::nHeightNull, 5, 1, 'A', 3), num(&S::nCVD, 5, 1, 'A', 3),
                         stored(&S::cPreference, R::Code, 1, 'A', 3)}};
const StringLayout kKY3{
    "KY3",
    {num(&S::nObjectDist, 4, 1, 'A', 5), num(&S::nCVD, 5, 1, 'A', 5), num(&S::nHeadIncl, 2, 0, 'A', 5),
     num(&S::nFaceForm, 5, 1, 'A', 5), stored(&S::cPreference, R::Code, 3, 'A', 5)}};
const StringLayout kQEV{"QEV",
                        {num(&S::nCVD, 5, 1, 'A', 3), num(&S::nPanto, 5, 1, 'A', 3, &S::lPanto),
                         num(&S::nFaceForm, 5, 1, 'A', 3, &S::lFaceForm)}};
const StringLayout kQE2{
    "QE2",
    {numAbove0(&S::nCVD, 5, 1, 'A', 6), numIf(&S::nPanto, &S::lPanto, 5, 1, 'A', 6),
     numIf(&S::nFaceForm, &S::lFaceForm, 5, 1, 'A', 6), numAbove0(&S::nObjectDist, 4, 1, 'A', 6),
     stored(&S::cBodyHeight, R::Trimmed, 0, 'A', 6), numIf(&S::nInset, &S::lInset, 3, 1, 'A', 6),
     text(&S::cHand, 1, R::Code, 1, 'B', 7)}};
// Four pieces are written, but a text with a fifth piece also fills nInset and sets lInset from
// it.
const StringLayout kWUF{
    "WUF",
    {num(&S::nObjectDist, 4, 1, 'A', 4), num(&S::nCVD, 5, 1, 'A', 4), num(&S::nPanto, 5, 1, 'A', 4),
     num(&S::nFaceForm, 5, 1, 'A', 4), numUnwritten(&S::nInset, &S::lInset, 'B', 5)}};
const StringLayout kWU2{"WU2",
                        {numIf(&S::nFaceForm, &S::lFaceForm, 5, 1, 'A', 1), numAbove0(&S::nCVD, 5, 1, 'B', 3),
                         numIf(&S::nPanto, &S::lPanto, 5, 1, 'B', 3)}};
// Read in steps at 5, 6, 7 and 10 pieces. With eight or nine pieces the preference and the hand
// are still left alone, though their positions may exist.
const StringLayout kKWV{
    "KWV",
    {numAbove0(&S::nCVD, 5, 1, 'A', 5), numIf(&S::nPanto, &S::lPanto, 5, 1, 'A', 5),
     numIf(&S::nFaceForm, &S::lFaceForm, 5, 1, 'A', 5), numAbove0(&S::nObjectDist, 4, 1, 'A', 5),
     numAbove0(&S::nHeadIncl, 2, 0, 'A', 5), numAbove0(&S::nProgLen, 2, 0, 'B', 6, &S::lProgLen),
     numIf(&S::nInset, &S::lInset, 3, 1, 'C', 7), stored(&S::cPreference, R::Code, 1, 'D', 10),
     stored(&S::cHand, R::AsIs, 0, 'D', 10), num(&S::nDERC, 5, 1, 'D', 10)}};

// The QOD family and the later single types.
const StringLayout kQOD{
    "QOD",
    {num(&S::nCVD, 5, 1, 'A', 5), num(&S::nPanto, 5, 1, 'A', 5), num(&S::nObjectDist, 2, 0, 'A', 5),
     num(&S::nFaceForm, 5, 1, 'A', 5), num(&S::nProgLen, 2, 0, 'A', 5, &S::lProgLen),
     text(&S::cInitial, 3, R::AsIs, 0, 'B', 6)}};
const StringLayout kQOS{"QOS", {num(&S::nProgLen, 2, 0, 'A', 1, &S::lProgLen)}};
// No fields: writing gives an empty text and reading changes nothing, yet the type still counts as
// known, unlike one for which layoutFor returns null.
const StringLayout kQO8{"QO8", {}};
const StringLayout kQO1{"QO1", {num(&S::nFaceForm, 5, 1, 'A', 1, &S::lFaceForm)}};
const StringLayout kQO2{
    "QO2",
    {num(&S::nCVD, 5, 1, 'A', 4), num(&S::nPanto, 5, 1, 'A', 4),
     num(&S::nFaceForm, 5, 1, 'A', 4, &S::lFaceForm), text(&S::cInitial, 5, R::AsIs, 0, 'A', 4)}};
const StringLayout kQO3{
    "QO3", {num(&S::nCVD, 5, 1, 'A', 3), num(&S::nPanto, 5, 1, 'A', 3), num(&S::nObjectDist, 5, 1, 'A', 3)}};
// One piece fills two values: reading "1.5" sets both nFrameFit and nProgLen to 1.5 and both flags
// to true. Writing takes nFrameFit alone, so a progression length that differs from it is not
// kept.
StringField frameFitAndProgLen() {
  StringField f = numIf(&S::nFrameFit, &S::lFrameFit, 3, 1, 'A', 6);
  f.alsoNumber = &S::nProgLen;
  f.alsoFlag = &S::lProgLen;
  return f;
}
// A QO4 text ends after six pieces and a QO5 text has twelve. The shared part has to stay in front
// so that its positions are the same for both.
const StringLayout kQO4{
    "QO4",
    {num(&S::nCVD, 5, 1, 'A', 6), numIf(&S::nPanto, &S::lPanto, 5, 1, 'A', 6),
     num(&S::nObjectDist, 5, 1, 'A', 6), numIf(&S::nFaceForm, &S::lFaceForm, 5, 1, 'A', 6),
     frameFitAndProgLen(), text(&S::cInitial, 5, R::AsIs, 0, 'A', 6),
     only(text(&S::cBasecurve, 1, R::Code, 1, 'B', 12), "QO5"),
     only(text(&S::cNearType, 1, R::Code, 1, 'B', 12), "QO5"),
     only(text(&S::cFictiv, 1, R::Code, 1, 'B', 12), "QO5"),
     only(numIf(&S::nInset, &S::lInset, 3, 1, 'B', 12), "QO5"), only(num(&S::nDERC, 4, 1, 'B', 12), "QO5"),
     only(num(&S::nMID, 5, 1, 'B', 12), "QO5")}};
const StringLayout kQO6{"QO6",
                        {numIf(&S::nFrameFit, &S::lFrameFit, 3, 1, 'A', 1),
                         only(num(&S::nFaceForm, 5, 1, 'B', 2, &S::lFaceForm), "QO7")}};
// Read from three pieces on. A text of exactly two pieces clears the initials, while a single
// piece leaves them as they were.
StringField initialsOrEmpty() {
  StringField f = text(&S::cInitial, 4, R::AsIs, 0, 'B', 3);
  f.emptyFrom = 2;
  return f;
}
const StringLayout kJOW{"JOW",
                        {stored(&S::cDesign, R::AsIs, 0, 'A', 2),
                         num(&S::nProgLen, 2, 0, 'A', 2, &S::lProgLen), initialsOrEmpty()}};
const StringLayout kXAJ{
    "XAJ",
    {stored(&S::cBasecurve, R::Trimmed, 0, 'A', 3), num(&S::nProgLen, 2, 0, 'A', 3, &S::lProgLen),
     num(&S::nObjectDist, 2, 0, 'A', 3), num(&S::nInset, 4, 1, 'B', 4)}};
const StringLayout kXIQ{
    "XIQ",
    {stored(&S::cAddMeas, R::Trimmed, 0, 'A', 4), num(&S::nProgLen, 2, 0, 'A', 4, &S::lProgLen),
     num(&S::nObjectDist, 2, 0, 'A', 4), num(&S::nInset, 4, 1, 'A', 4)}};
const StringLayout kZIT{"ZIT",
                        {num(&S::nCVD, 5, 1, 'A', 5), numIf(&S::nFaceForm, &S::lFaceForm, 5, 1, 'A', 5),
                         numIf(&S::nPanto, &S::lPanto, 5, 1, 'A', 5), num(&S::nObjectDist, 5, 1, 'A', 5),
                         stored(&S::cLifeStyle, R::AsIs, 0, 'A', 5)}};
const StringLayout kZOR{"ZOR",
                        {num(&S::nCVD, 5, 1, 'A', 3), numIf(&S::nPanto, &S::lPanto, 5, 1, 'A', 3),
                         numIf(&S::nFaceForm, &S::lFaceForm, 5, 1, 'A', 3)}};
const StringLayout kYUZ{
    "YUZ",
    {text(&S::cVMAP, 12, R::Trimmed, 0, 'A', 7), num(&S::nCVD, 5, 1, 'A', 7), num(&S::nPanto, 5, 1, 'A', 7),
     num(&S::nObjectDist, 5, 1, 'A', 7), num(&S::nFrameCurve, 5, 2, 'A', 7), num(&S::nFWD, 5, 1, 'A', 7),
     num(&S::nNWD, 5, 1, 'A', 7), text(&S::cInitial, 6, R::AsIs, 0, 'B', 8)}};
const StringLayout kZUV{
    "ZUV",
    {text(&S::cInitial, 6, R::AsIs, 0, 'A', 3), text(&S::cFreeText1, 50, R::AsIs, 0, 'A', 3),
     text(&S::cFreeText2, 50, R::AsIs, 0, 'A', 3)}};

// The configurable types: 53 positions, written whole whatever the page shows.
StringField progLen99(char g, int t) {
  // Keeps "given, but 0" apart from "not given": a set flag with 0 is written as 99, and 99 is
  // read back as 0 with the flag set. A plain 0 or a blank piece reads as not given.
  return {W::ProgLen99, 2, 0, R::ProgLen99, 0, &S::nProgLen, nullptr, &S::lProgLen, g, t};
}
// Adjusted powers: each written only when given and not 0; given when any
// of the three pieces holds something.
StringField adjusted(double S::*m, bool first) {
  // Only the first of the three sets lAdjust, looking at its own piece and the next two. With
  // sphere 0 and cylinder 0.25 the pieces are "", "0.25" and "", and the flag still comes back as
  // true. The three entries must therefore stay next to each other, first one in front.
  StringField f = trimmedNum(num(m, 8, 2, 'J', 25));
  f.write = W::NumberIfFlagNot0;
  f.writeIf = &S::lAdjust;
  if (first) {
    f.flag = &S::lAdjust;
    f.flagSpan = 3;
  }
  return f;
}
// The thresholds step up from 7 to 53, so a shorter text still fills its leading fields. One of 25
// pieces is read up to the adjusted powers, and everything from cVarioD on keeps its value.
const StringLayout kZUW{"ZUW",
                        {text(&S::cInitial, 10, R::AsIs, 0, 'A', 7),
                         num(&S::nCVD, 5, 1, 'A', 7),
                         numIf(&S::nPanto, &S::lPanto, 5, 1, 'A', 7),
                         num(&S::nObjectDist, 5, 1, 'A', 7),
                         numIf(&S::nFaceForm, &S::lFaceForm, 5, 1, 'A', 7),
                         progLen99('A', 7),
                         numIf(&S::nInset, &S::lInset, 4, 1, 'A', 7),
                         num(&S::nDegression, 4, 2, 'B', 8),
                         num(&S::nLentiDia, 2, 0, 'C', 9),
                         numIf(&S::nNearSphere, &S::lNearRef, 6, 2, 'D', 12),
                         numWhen(&S::nNearCylinder, &S::lNearRef, 6, 2, 'D', 12),
                         numWhen(&S::nNearAxis, &S::lNearRef, 3, 0, 'D', 12),
                         trimmedText(&S::cDesignCode, R::Trimmed, 'E', 14),
                         trimmedText(&S::cCorrCode, R::Trimmed, 'E', 14),
                         trimmedText(&S::cLentiCode, R::Trimmed, 'F', 15),
                         trimmedText(&S::cBlendType, R::Trimmed, 'G', 18),
                         trimmedText(&S::cBlendDA, R::Trimmed, 'G', 18),
                         trimmedText(&S::cBlendAng, R::Trimmed, 'G', 18),
                         trimmedText(&S::cBlBf, R::Trimmed, 'H', 21),
                         trimmedText(&S::cBlBfDia, R::Trimmed, 'H', 21),
                         trimmedText(&S::cBlBfUp, R::Trimmed, 'H', 21),
                         trimmedText(&S::cAtoric, R::Trimmed, 'I', 22),
                         adjusted(&S::nAdjSph, true),
                         adjusted(&S::nAdjCyl, false),
                         adjusted(&S::nAdjAdd, false),
                         trimmedText(&S::cVarioD, R::Trimmed, 'K', 28),
                         trimmedText(&S::cVarioI, R::Trimmed, 'K', 28),
                         trimmedText(&S::cVarioN, R::Trimmed, 'K', 28),
                         trimmedText(&S::cSlBp, R::Trimmed, 'L', 30),
                         trimmedText(&S::cSlHt, R::Trimmed, 'L', 30),
                         trimmedNum(num(&S::nFWD, 6, 1, 'M', 31)),
                         trimmedText(&S::cVMAP, R::Trimmed, 'N', 32),
                         trimmedNum(num(&S::nNWD, 6, 1, 'O', 33)),
                         trimmedText(&S::cCLAGE, R::Trimmed, 'P', 34),
                         trimmedNum(numIf(&S::nFrameFit, &S::lFrameFit, 6, 2, 'Q', 35)),
                         trimmedNum(num(&S::nBifoBlend, 10, 2, 'R', 38)),
                         trimmedText(&S::cLTFrame, R::AsIs, 'R', 38),
                         trimmedNum(num(&S::nLTWidth, 10, 2, 'R', 38)),
                         trimmedNum(num(&S::nHeadEye, 5, 2, 'S', 45)),
                         trimmedNum(num(&S::nStable, 5, 2, 'S', 45)),
                         trimmedNum(numIf(&S::nCap, &S::lCap, 5, 1, 'S', 45)),
                         trimmedNum(num(&S::nDERC, 4, 1, 'S', 45)),
                         text(&S::cDomEye, 1, R::AsIs, 0, 'S', 45),
                         solvane('S', 45),
                         trimmedText(&S::cNVB, R::AsIs, 'S', 45),
                         text(&S::cNearType, 1, R::Code, 1, 'T', 46),
                         trimmedText(&S::cPhoria, R::AsIs, 'U', 47),
                         trimmedText(&S::cDrive, R::AsIs, 'V', 48),
                         trimmedNum(num(&S::nNPD, 10, 2, 'W', 49)),
                         trimmedNum(num(&S::nDesignType, 2, 0, 'X', 52)),
                         trimmedNum(numIf(&S::nFVS, &S::lFVS, 2, 0, 'X', 52)),
                         trimmedNum(numIf(&S::nNVS, &S::lNVS, 2, 0, 'X', 52)),
                         stored(&S::cFineEdge, R::Trimmed, 0, 'Y', 53)}};

using T = LayoutChoice::Test;

// Tells a given value from an absent one: "0" counts as given, blanks do not.
bool notBlank(std::string_view piece) { return piece.find_first_not_of(" \t\r\n") != std::string_view::npos; }

std::string number(const StringField& f, double v) {
  std::string t = platform::numberToText(v, f.width, f.decimals);
  // With trimNumber the blanks that fill the width go: at width 8 with two decimals, 2.5 ends up
  // as "2.50".
  if (f.trimNumber) t.erase(0, t.find_first_not_of(' '));
  return t;
}

// A ";" inside a text would shift every later position.
std::string withoutSeparators(std::string t) {
  // One blank for each semicolon keeps the length of the text. Reading does not bring the
  // semicolon back.
  std::replace(t.begin(), t.end(), ';', ' ');
  return t;
}

}  // namespace

// layoutFor takes the first hit, so the order of the entries decides when a type fits more than
// one test. FoundIn looks for the type inside the listed codes, Contains looks for the listed code
// inside the type. The entries point to the constants above and own nothing.
const std::vector<LayoutChoice>& layoutChain() {
  static const std::vector<LayoutChoice> chain{
      {T::Equals, "KIW", &kKIW},
      {T::Equals, "KI2", &kKI2},
      {T::Equals, "KI3", &kKI3},
      {T::Equals, "KI4", &kKI4},
      {T::Equals, "KI5", &kKI5},
      {T::Equals, "KI6", &kKI6},
      {T::Equals, "KI7", &kKI5},
      {T::Equals, "KYB", &kKYB},
      {T::Equals, "KY2", &kKY2},
      {T::Equals, "KY3", &kKY3},
      {T::Equals, "QEV", &kQEV},
      {T::FoundIn, "QE2#QE3#QE4", &kQE2},
      {T::Equals, "WUF", &kWUF},
      {T::Equals, "WU2", &kWU2},
      {T::Contains, "KWV", &kKWV},
      {T::FoundIn, "QOD#DO5#ZU0#ZOD#ZA6#ZO8", &kQOD},
      {T::FoundIn, "QOS#QOT#DU0#ZU1#VU0#RU1#ZIZ#VOD", &kQOS},
      {T::Equals, "QO8", &kQO8},
      {T::Equals, "QO1", &kQO1},
      {T::Equals, "QO2", &kQO2},
      {T::Equals, "QO3", &kQO3},
      {T::FoundIn, "QO4#QO5", &kQO4},
      {T::FoundIn, "QO6#QO7", &kQO6},
      {T::Equals, "JOW", &kJOW},
      {T::Equals, "XAJ", &kXAJ},
      {T::Equals, "XIQ", &kXIQ},
      {T::Equals, "ZIT", &kZIT},
      {T::Contains, "ZOR", &kZOR},
      {T::Equals, "YUZ", &kYUZ},
      {T::Equals, "ZUV", &kZUV},
      {T::Contains, "ZUW", &kZUW},
  };
  return chain;
}

// Returns null for a type that no entry fits, which a caller has to check before it uses the
// layout. NotContained matters for an empty type: if it counted as found in every list, it would
// get the QE2 layout.
const StringLayout* layoutFor(std::string_view type) {
  using platform::EmptyNeedle;
  for (const LayoutChoice& c : layoutChain()) {
    bool hit = false;
    switch (c.test) {
      case T::Equals:
        hit = type == c.value;
        break;
      case T::FoundIn:
        hit = platform::containsText(c.value, type, EmptyNeedle::NotContained);
        break;
      case T::Contains:
        hit = platform::containsText(type, c.value, EmptyNeedle::NotContained);
        break;
    }
    if (hit) return c.layout;
  }
  return nullptr;
}

// Gives at least one piece, and n separators give n + 1: "a;;b;" becomes "a", "", "b" and "". An
// empty text is thus one empty piece, which is enough to read layouts with a threshold of 1, such
// as kQOS.
std::vector<std::string> splitPieces(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t at = text.find(';'); at != std::string_view::npos; at = text.find(';', start)) {
    pieces.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

// For KI5 with lCap off, nDERC 1.5, initials "AB" and the flag digit on, the result is "; 1.5;AB
// ;1": the cap's place is empty, yet there are still the four pieces that reading asks for.
std::string writeString(const StringLayout& layout, const Individual_Side& s, std::string_view type) {
  std::string out;
  out.reserve(128);
  bool first = true;
  for (const StringField& f : layout.fields) {
    // Skipped fields must leave before the separator is added, or an empty position would appear
    // in the text.
    if (f.write == W::None || (f.only && type != f.only)) continue;
    if (!first) out += ';';
    first = false;
    switch (f.write) {
      case W::Number:
        out += number(f, s.*f.number);
        break;
      case W::NumberIfFlag:
        // writeIf takes precedence over flag, so a field can be written under one logical and set
        // another, or none, when read.
        if (s.*(f.writeIf ? f.writeIf : f.flag)) out += number(f, s.*f.number);
        break;
      case W::NumberIfAbove0:
        if (s.*f.number > 0) out += number(f, s.*f.number);
        break;
      case W::NumberIfFlagNot0:
        if (s.*f.writeIf && s.*f.number != 0) out += number(f, s.*f.number);
        break;
      case W::ProgLen99:
        out += s.*f.flag && s.*f.number == 0 ? std::string("99") : number(f, s.*f.number);
        break;
      case W::Text:
        // Semicolons are replaced before padding, and the padding blanks stay in the text.
        out += platform::padR(withoutSeparators(s.*f.text), f.width);
        break;
      case W::Trimmed:
        out += withoutSeparators(platform::allTrim(s.*f.text));
        break;
      case W::AsStored:
        out += withoutSeparators(s.*f.text);
        break;
      case W::FlagDigit:
        out += s.*f.flag ? "1" : "0";
        break;
      case W::None:
        break;
    }
  }
  return out;
}

// Fills only the fields that the number of pieces allows; the others keep what s held before, so
// the caller decides whether s starts out cleared. The type must be the one the layout was chosen
// for, since it decides which fields hold a position.
void readString(const StringLayout& layout, const std::vector<std::string>& pieces, Individual_Side& s,
                std::string_view type) {
  const std::size_t count = pieces.size();
  std::size_t pos = 0;
  for (const StringField& f : layout.fields) {
    if (f.only && type != f.only) continue;
    // Counted before the length test, so a field that is not read still uses up its position.
    // Fields meant for another type were passed over above and use none.
    const std::size_t at = pos++;
    // The second test guards the index should a threshold be lower than the field's own position.
    if (count < static_cast<std::size_t>(f.threshold) || at >= count) {
      // emptyFrom may only be set on a text field, because the clearing goes through the text
      // member.
      if (f.emptyFrom > 0 && count >= static_cast<std::size_t>(f.emptyFrom)) (s.*f.text).clear();
      continue;
    }
    const std::string& piece = pieces[at];
    switch (f.read) {
      case R::Number:
        s.*f.number = platform::leadingNumber(piece);
        if (f.flag) {
          bool given = false;
          // The span is cut off at the end of the text, so a missing piece counts as blank.
          for (std::size_t i = at; i < at + f.flagSpan && i < count; ++i)
            given = given || notBlank(pieces[i]);
          s.*f.flag = given;
        }
        if (f.alsoNumber) s.*f.alsoNumber = s.*f.number;
        if (f.alsoFlag) s.*f.alsoFlag = notBlank(piece);
        break;
      case R::ProgLen99:
        s.*f.number = platform::leadingNumber(piece);
        // The flag has to be taken while the number is still 99; after the next step it would be 0
        // and read as not given.
        s.*f.flag = s.*f.number > 0;
        if (s.*f.number == 99) s.*f.number = 0;
        break;
      case R::Trimmed:
        s.*f.text = platform::allTrim(piece);
        break;
      case R::Code:
        // A short or empty piece is filled up with blanks to the code's width, so an absent code
        // reads as blanks, not as an empty text.
        s.*f.text = platform::padR(piece, f.code);
        break;
      case R::AsIs:
        s.*f.text = piece;
        break;
      case R::EqualsOne:
        s.*f.flag = piece == "1";
        break;
    }
  }
}

namespace {
// type here is the name of a layout, not the type code asked about, so the KWV entry covers every
// type that gets the kKWV layout.
struct PreferenceEntry {
  const char* type;
  PreferenceForm form;
};
// KYB and KY3 read three characters back, KY2 and the KWV codes one.
constexpr PreferenceEntry kPreference[] = {{"KYB", PreferenceForm::Flags},
                                           {"KY3", PreferenceForm::Flags},
                                           {"KY2", PreferenceForm::Code},
                                           {"KWV", PreferenceForm::Code}};
}  // namespace

PreferenceForm preferenceForm(std::string_view type) {
  const StringLayout* layout = layoutFor(type);
  if (!layout) return PreferenceForm::None;
  for (const PreferenceEntry& e : kPreference)
    if (layout->name == e.type) return e.form;
  return PreferenceForm::None;
}

// Types without the flags form get their code back unchanged; for the others the header record
// does the translation.
std::string preferenceToStored(std::string_view type, std::string_view code) {
  if (preferenceForm(type) != PreferenceForm::Flags) return std::string(code);
  return Individual_Header::TranslatePreference("NEW", code);
}

// Turns the three stored letters back into a number, N counting 4, M 2 and F 1, each only in its
// own place: "N F" gives "5". With no letter set the result is empty, not "0".
std::string preferenceFromStored(std::string_view type, std::string_view stored) {
  if (preferenceForm(type) != PreferenceForm::Flags) return std::string(stored);
  int bits = 0;
  // Padding to three characters keeps the index accesses below within the text when the stored
  // value is short or empty.
  const std::string flags = platform::padR(stored, 3);
  if (flags[0] == 'N') bits += 4;
  if (flags[1] == 'M') bits += 2;
  if (flags[2] == 'F') bits += 1;
  return bits ? std::to_string(bits) : std::string();
}

}  // namespace orv::individual
