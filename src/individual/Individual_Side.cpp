/*
 * Moves one eye's parameters between members, a ";"-separated string and a table row. getParameter
 * splits the string and reads it into the members, setParameter builds it again, and both find the
 * layout by the owner header's type, so without a living owner or a known type neither converts
 * anything. readData and fillRecord exchange a smaller set of values with the table, where 0,
 * -9999 and blank text stand for values not given. A table of names drives clearParameter and
 * getValue, and CheckValues uses it to drop what a configurable type does not list before
 * rebuilding the string.
 */
#include "individual/Individual_Side.h"

#include <algorithm>

#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "individual/IndividualString.h"
#include "individual/Individual_Header.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/CallArgs.h"

namespace orv::individual {

using platform::Value;
using S = Individual_Side;

namespace {
using Method = std::function<Value(S&, platform::CallArgs&)>;
}  // namespace

// The table is built on the first call and then shared by all records. A member added to the class
// can be reached by name only after it is entered here.
const platform::ClassInfo& Individual_Side::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<Individual_Side>("Individual_Side")
          .property("oIndividual", [](const S& s) { return Value(s.oIndividual.lock()); })
          .property("aIndividual",
                    [](const S& s) {
                      // The array is made anew on each read, so a change to it does not reach the
                      // pieces stored in the record.
                      auto a = std::make_shared<platform::Array>();
                      for (const std::string& p : s.aIndividual) a->emplace_back(p);
                      return Value(a);
                    })
          .member("cRL", &S::cRL)
          .member("cString", &S::cString)
          .member("cInitial", &S::cInitial)
          .member("cDomEye", &S::cDomEye)
          .member("cPreference", &S::cPreference)
          .member("cBodyHeight", &S::cBodyHeight)
          .member("cHand", &S::cHand)
          .member("cNearType", &S::cNearType)
          .member("cFictiv", &S::cFictiv)
          .member("cDesign", &S::cDesign)
          .member("cBasecurve", &S::cBasecurve)
          .member("cAddMeas", &S::cAddMeas)
          .member("cLifeStyle", &S::cLifeStyle)
          .member("cVMAP", &S::cVMAP)
          .member("cFreeText1", &S::cFreeText1)
          .member("cFreeText2", &S::cFreeText2)
          .member("cDesignCode", &S::cDesignCode)
          .member("cCorrCode", &S::cCorrCode)
          .member("cLentiCode", &S::cLentiCode)
          .member("cBlendType", &S::cBlendType)
          .member("cBlendDA", &S::cBlendDA)
          .member("cBlendAng", &S::cBlendAng)
          .member("cBlBf", &S::cBlBf)
          .member("cBlBfDia", &S::cBlBfDia)
          .member("cBlBfUp", &S::cBlBfUp)
          .member("cAtoric", &S::cAtoric)
          .member("cVarioD", &S::cVarioD)
          .member("cVarioI", &S::cVarioI)
          .member("cVarioN", &S::cVarioN)
          .member("cSlBp", &S::cSlBp)
          .member("cSlHt", &S::cSlHt)
          .member("cCLAGE", &S::cCLAGE)
          .member("cLTFrame", &S::cLTFrame)
          .member("cNVB", &S::cNVB)
          .member("cPhoria", &S::cPhoria)
          .member("cDrive", &S::cDrive)
          .member("cFineEdge", &S::cFineEdge)
          .member("nPD", &S::nPD)
          .member("nHeight", &S::nHeight)
          .member("nHeadEye", &S::nHeadEye)
          .member("nStable", &S::nStable)
          .member("nProgLen", &S::nProgLen)
          .member("nCap", &S::nCap)
          .member("nDERC", &S::nDERC)
          .member("nCVD", &S::nCVD)
          .member("nHeadIncl", &S::nHeadIncl)
          .member("nHeightNull", &S::nHeightNull)
          .member("nPanto", &S::nPanto)
          .member("nFaceForm", &S::nFaceForm)
          .member("nObjectDist", &S::nObjectDist)
          .member("nFrameFit", &S::nFrameFit)
          .member("nMID", &S::nMID)
          .member("nInset", &S::nInset)
          .member("nBaseCur", &S::nBaseCur)
          .member("nReadDist", &S::nReadDist)
          .member("nFrameCurve", &S::nFrameCurve)
          .member("nFWD", &S::nFWD)
          .member("nNWD", &S::nNWD)
          .member("nDegression", &S::nDegression)
          .member("nLentiDia", &S::nLentiDia)
          .member("nNearSphere", &S::nNearSphere)
          .member("nNearCylinder", &S::nNearCylinder)
          .member("nNearAxis", &S::nNearAxis)
          .member("nAdjSph", &S::nAdjSph)
          .member("nAdjCyl", &S::nAdjCyl)
          .member("nAdjAdd", &S::nAdjAdd)
          .member("nBifoBlend", &S::nBifoBlend)
          .member("nLTWidth", &S::nLTWidth)
          .member("nNPD", &S::nNPD)
          .member("nDesignType", &S::nDesignType)
          .member("nFVS", &S::nFVS)
          .member("nNVS", &S::nNVS)
          .member("lIndRec", &S::lIndRec)
          .member("lFaceForm", &S::lFaceForm)
          .member("lPanto", &S::lPanto)
          .member("lProgLen", &S::lProgLen)
          .member("lCap", &S::lCap)
          .member("lInset", &S::lInset)
          .member("lFrameFit", &S::lFrameFit)
          .member("lNearRef", &S::lNearRef)
          .member("lAdjust", &S::lAdjust)
          .member("lFVS", &S::lFVS)
          .member("lNVS", &S::lNVS)
          .member("lRotmark", &S::lRotmark)
          .member("lSolvane", &S::dAravore)
          .alias("dAravore", "lSolvane")
          .method("init", Method([](S& s, platform::CallArgs& a) {
                    // An object of another class empties the owner, since the cast gives null,
                    // while an argument that is no object leaves the owner as it was.
                    if (a.count() > 0 && a[0].isObject())
                      s.oIndividual = std::dynamic_pointer_cast<Individual_Header>(a[0].object());
                    return Value(s.shared_from_this());
                  }))
          .method("clear", Method([](S& s, platform::CallArgs& a) {
                    // Without a text argument the record keeps its present side letter. The letter
                    // is passed by value, so handing in cRL itself does no harm when clear moves
                    // it back.
                    s.clear(a.count() > 0 && a[0].isText() ? a[0].text() : s.cRL);
                    return Value(s.shared_from_this());
                  }))
          .method("setVar", Method([](S& s, platform::CallArgs& a) {
                    auto other = a.count() > 0 && a[0].isObject()
                                     ? std::dynamic_pointer_cast<S>(a[0].object())
                                     : nullptr;
                    if (other) s.setVar(*other);
                    return Value(s.shared_from_this());
                  }))
          .method("getParameter", Method([](S& s, platform::CallArgs& a) {
                    // With a text the string is replaced before it is read; otherwise the string
                    // already stored is read again.
                    if (a.count() > 0 && a[0].isText())
                      s.getParameter(a[0].text());
                    else
                      s.getParameter();
                    return Value(s.shared_from_this());
                  }))
          .method("setParameter", Method([](S& s, platform::CallArgs&) { return Value(s.setParameter()); }))
          .method("readData", Method([](S& s, platform::CallArgs& a) {
                    if (a.count() > 0 && a[0].isArray()) s.readData(*a[0].array());
                    return Value();
                  }))
          .method("CheckValues", Method([](S& s, platform::CallArgs&) { return Value(s.CheckValues()); }))
          .method("clearParameter", Method([](S& s, platform::CallArgs& a) {
                    return Value(s.clearParameter(a.count() > 0 ? a[0].text() : std::string()));
                  }))
          .method("getValue", Method([](S& s, platform::CallArgs& a) {
                    return Value(s.getValue(a.count() > 0 ? a[0].text() : std::string()));
                  }))
          .build();
  return info;
}

// Resets the members through lists of pointers, so a new member has to be added to the list of its
// kind or it keeps its old value here.
void Individual_Side::clear(std::string side) {
  cRL = std::move(side);
  for (double* n :
       {&nPD,         &nHeight,    &nHeadEye,    &nStable,       &nProgLen,    &nCap,        &nDERC,
        &nCVD,        &nHeadIncl,  &nHeightNull, &nPanto,        &nFaceForm,   &nObjectDist, &nFrameFit,
        &nMID,        &nInset,     &nBaseCur,    &nReadDist,     &nFrameCurve, &nFWD,        &nNWD,
        &nDegression, &nLentiDia,  &nNearSphere, &nNearCylinder, &nNearAxis,   &nAdjSph,     &nAdjCyl,
        &nAdjAdd,     &nBifoBlend, &nLTWidth,    &nNPD,          &nDesignType, &nFVS,        &nNVS})
    *n = 0;
  for (bool* l : {&lIndRec, &lFaceForm, &lPanto, &lProgLen, &lCap, &lInset, &lFrameFit, &lNearRef, &lAdjust,
                  &lFVS, &lNVS, &lRotmark})
    *l = false;
  dAravore = false;
  for (std::string* t :
       {&cString,     &cInitial,  &cBodyHeight, &cLifeStyle, &cVMAP,    &cFreeText1, &cFreeText2,
        &cDesignCode, &cCorrCode, &cLentiCode,  &cBlendType, &cBlendDA, &cBlendAng,  &cBlBf,
        &cBlBfDia,    &cBlBfUp,   &cAtoric,     &cVarioD,    &cVarioI,  &cVarioN,    &cSlBp,
        &cSlHt,       &cCLAGE,    &cLTFrame,    &cNVB,       &cPhoria,  &cDrive,     &cFineEdge})
    t->clear();
  // These codes are cleared to a single blank and not to "", and clearParameter follows the same
  // form for cDomEye.
  for (std::string* t : {&cDomEye, &cHand, &cNearType, &cFictiv, &cDesign, &cBasecurve, &cAddMeas}) *t = " ";
  // Three blanks are the stored form of a preference with none of the flags N, M and F set.
  cPreference = "   ";
}

// Copies member by member, then recovers five values from the copied string. Side letter, owner,
// split pieces and lIndRec remain those of this record, so values can be copied from one eye to
// the other without changing which eye this is.
void Individual_Side::setVar(const Individual_Side& s) {
  cString = s.cString;
  nPD = s.nPD;
  nHeight = s.nHeight;
  lFaceForm = s.lFaceForm;
  lPanto = s.lPanto;
  cInitial = s.cInitial;
  nHeadEye = s.nHeadEye;
  nStable = s.nStable;
  nProgLen = s.nProgLen;
  lProgLen = s.lProgLen;
  lInset = s.lInset;
  cDomEye = s.cDomEye;
  nCVD = s.nCVD;
  nHeadIncl = s.nHeadIncl;
  cPreference = s.cPreference;
  nHeightNull = s.nHeightNull;
  nPanto = s.nPanto;
  nFaceForm = s.nFaceForm;
  cHand = s.cHand;
  nObjectDist = s.nObjectDist;
  nFrameFit = s.nFrameFit;
  lFrameFit = s.lFrameFit;
  lRotmark = s.lRotmark;
  cNearType = s.cNearType;
  cFictiv = s.cFictiv;
  nMID = s.nMID;
  cDesign = s.cDesign;
  cBasecurve = s.cBasecurve;
  nInset = s.nInset;
  cAddMeas = s.cAddMeas;
  cLifeStyle = s.cLifeStyle;
  nBaseCur = s.nBaseCur;
  nReadDist = s.nReadDist;
  cVMAP = s.cVMAP;
  nFrameCurve = s.nFrameCurve;
  nFWD = s.nFWD;
  nNWD = s.nNWD;
  cFreeText1 = s.cFreeText1;
  cFreeText2 = s.cFreeText2;
  nDegression = s.nDegression;
  nLentiDia = s.nLentiDia;
  lNearRef = s.lNearRef;
  nNearSphere = s.nNearSphere;
  nNearCylinder = s.nNearCylinder;
  nNearAxis = s.nNearAxis;
  cDesignCode = s.cDesignCode;
  cCorrCode = s.cCorrCode;
  cLentiCode = s.cLentiCode;
  cBlendType = s.cBlendType;
  cBlendDA = s.cBlendDA;
  cBlendAng = s.cBlendAng;
  cBlBf = s.cBlBf;
  cBlBfDia = s.cBlBfDia;
  cBlBfUp = s.cBlBfUp;
  cAtoric = s.cAtoric;
  nAdjSph = s.nAdjSph;
  nAdjCyl = s.nAdjCyl;
  nAdjAdd = s.nAdjAdd;
  lAdjust = s.lAdjust;
  cVarioD = s.cVarioD;
  cVarioI = s.cVarioI;
  cVarioN = s.cVarioN;
  cSlBp = s.cSlBp;
  cSlHt = s.cSlHt;
  cCLAGE = s.cCLAGE;
  nBifoBlend = s.nBifoBlend;
  cLTFrame = s.cLTFrame;
  nLTWidth = s.nLTWidth;
  cNVB = s.cNVB;
  cPhoria = s.cPhoria;
  cDrive = s.cDrive;
  nNPD = s.nNPD;
  nDesignType = s.nDesignType;
  nFVS = s.nFVS;
  nNVS = s.nNVS;
  lFVS = s.lFVS;
  lNVS = s.lNVS;
  cFineEdge = s.cFineEdge;
  // The members left out above come from the copied string, read on a
  // scratch record that starts from this record's values.
  auto owner = oIndividual.lock();
  // The layout follows this record's own header and not that of the source. Without an owner or a
  // layout the five values below simply keep what they held before.
  const StringLayout* layout = owner ? layoutFor(owner->cType) : nullptr;
  if (!layout) return;
  // Reading straight into this record would let positions of the string overwrite the members just
  // copied. The scratch record takes those writes, and only five members are brought back from it.
  Individual_Side scratch;
  // These starting values matter for a layout that has no position for one of the five members:
  // the value then passes through the scratch record unchanged.
  scratch.nCap = nCap;
  scratch.nDERC = nDERC;
  scratch.lCap = lCap;
  scratch.dAravore = dAravore;
  scratch.cBodyHeight = cBodyHeight;
  // The scratch record has no owner to ask, so the type is handed over beside the layout.
  readString(*layout, splitPieces(cString), scratch, owner->cType);
  nCap = scratch.nCap;
  nDERC = scratch.nDERC;
  lCap = scratch.lCap;
  dAravore = scratch.dAravore;
  cBodyHeight = scratch.cBodyHeight;
}

// The owner is held weakly and may be gone by now, so it is locked for the time of the read and
// the type is returned as a copy.
std::string Individual_Side::type() const {
  auto owner = oIndividual.lock();
  return owner ? owner->cType : std::string();
}

void Individual_Side::getParameter(const std::string& text) {
  cString = text;
  getParameter();
}

void Individual_Side::getParameter() {
  // The pieces are split before the owner is checked, so aIndividual matches cString even when no
  // layout can be found. Empty pieces count as positions: "a;;b" gives three pieces, and the third
  // is still "b".
  aIndividual = splitPieces(cString);
  auto owner = oIndividual.lock();
  if (!owner) return;
  if (const StringLayout* layout = layoutFor(owner->cType))
    readString(*layout, aIndividual, *this, owner->cType);
}

// The result refers to cString itself, so a caller that needs the present text after a later
// change has to copy it. The split pieces in aIndividual are not renewed here; that takes a
// getParameter call.
const std::string& Individual_Side::setParameter() {
  auto owner = oIndividual.lock();
  if (!owner) return cString;
  if (const StringLayout* layout = layoutFor(owner->cType))
    cString = writeString(*layout, *this, owner->cType);
  return cString;
}

namespace {
// The parameter names of clearParameter and getValue, in the order they are
// compared.
struct NamedParameter {
  const char* name;
  // Clearing sets these numbers to 0, the flags to false and the texts to the blank form. The
  // flags serve clearing alone; whether getValue gives a value is decided by givenBy.
  std::vector<double S::*> numbers;
  std::vector<bool S::*> flags;
  std::vector<std::string S::*> texts;
  std::string blank = "";  // what a cleared text becomes
  // The value is given only while this flag is set.
  bool S::*givenBy = nullptr;
  // getValue: texts first, then numbers, joined by single blanks.
};

// One row serves both clearing and reading, so the two cannot disagree about which members a name
// covers. Some members stand in more than one row: nLentiDia belongs to LENTIDIA and to EDGEBLEND,
// and clearing either name resets it.
const std::vector<NamedParameter>& namedParameters() {
  static const std::vector<NamedParameter> table{
      {"CVD", {&S::nCVD}, {}, {}},
      {"PANTOSCOPIC", {&S::nPanto}, {&S::lPanto}, {}, "", &S::lPanto},
      {"OBJECTDIST", {&S::nObjectDist}, {}, {}},
      {"FWD", {&S::nFWD}, {}, {}},
      {"FACEFORMANGLE", {&S::nFaceForm}, {&S::lFaceForm}, {}, "", &S::lFaceForm},
      {"PROGRESSIONLENGTH", {&S::nProgLen}, {&S::lProgLen}, {}, "", &S::lProgLen},
      {"FRAMEFIT", {&S::nFrameFit}, {}, {}},
      {"LENTIDIA", {&S::nLentiDia}, {}, {}},
      {"INSET", {&S::nInset}, {&S::lInset}, {}, "", &S::lInset},
      {"INITIAL", {}, {}, {&S::cInitial}},
      {"DESIGNCODE", {}, {}, {&S::cDesignCode}},
      {"CORRIDORCODE", {}, {}, {&S::cCorrCode}},
      {"LENTICODE", {}, {}, {&S::cLentiCode}},
      {"LENTIADIA", {}, {}, {&S::cBlendDA}},
      {"LENTIANG", {}, {}, {&S::cBlendAng}},
      {"BIFODIA", {}, {}, {&S::cBlBf, &S::cBlBfDia, &S::cBlBfUp}},
      {"BIFOPOS", {}, {}, {&S::cBlBf, &S::cBlBfDia, &S::cBlBfUp}},
      {"DEGRESSION", {&S::nDegression}, {}, {}},
      {"ATORIC", {}, {}, {&S::cAtoric}},
      {"VMAP", {}, {}, {&S::cVMAP}},
      {"VARIO", {}, {}, {&S::cVarioD, &S::cVarioI, &S::cVarioN}},
      {"CLAGE", {}, {}, {&S::cCLAGE}},
      {"BIFOBLEND", {&S::nBifoBlend}, {}, {}},
      {"EDGEBLEND", {&S::nLentiDia}, {}, {&S::cBlendType}},
      {"FRAMBLEND", {&S::nLTWidth}, {}, {&S::cLTFrame}},
      {"HEADEYE", {&S::nHeadEye}, {}, {}},
      {"STABLE", {&S::nStable}, {}, {}},
      {"CAP", {&S::nCap}, {&S::lCap}, {}, "", &S::lCap},
      {"DERC", {&S::nDERC}, {}, {}},
      {"DOMEYE", {}, {}, {&S::cDomEye}, " "},
      {"NVB", {}, {}, {&S::cNVB}},
      {"PHORIA", {}, {}, {&S::cPhoria}},
      {"DRIVE", {}, {}, {&S::cDrive}},
      {"NPD", {&S::nNPD}, {}, {}},
  };
  return table;
}

// The comparison is exact, so "cvd" does not find "CVD". The pointer leads into the static table
// and stays valid after the call.
const NamedParameter* findParameter(const std::string& name) {
  for (const NamedParameter& p : namedParameters())
    if (name == p.name) return &p;
  return nullptr;
}
}  // namespace

// Only members change here. cString keeps the old value until setParameter is called, as
// CheckValues does once after all its clearing. The result is true for an unknown name as well, so
// it does not tell whether a value was reset.
bool Individual_Side::clearParameter(const std::string& name) {
  if (const NamedParameter* p = findParameter(name)) {
    for (auto n : p->numbers) this->*n = 0;
    for (auto l : p->flags) this->*l = false;
    for (auto t : p->texts) this->*t = p->blank;
  }
  return true;
}

std::string Individual_Side::getValue(const std::string& name) const {
  const NamedParameter* p = findParameter(name);
  // A flag that is not set gives "", which keeps a value never entered apart from an entered 0:
  // INSET with its flag set and nInset 0 gives the number's text.
  if (!p || (p->givenBy && !(this->*p->givenBy))) return {};
  std::string out;
  // The separator depends on this flag and not on whether out is empty, so empty parts keep their
  // place: VARIO with "", "2" and "3" gives " 2 3", with a leading blank.
  bool first = true;
  auto add = [&](const std::string& part) {
    if (!first) out += ' ';
    first = false;
    out += part;
  };
  for (auto t : p->texts) add(this->*t);
  for (auto n : p->numbers) add(platform::numberToText(this->*n));
  return out;
}

namespace {
// A column may arrive as a number or as text; from text the number at its beginning is taken.
double num(const Value& v) { return v.isNumber() ? v.number() : platform::leadingNumber(v.text()); }
// Only the space character counts as blank, and an empty text is blank too.
bool notBlank(const std::string& t) { return t.find_first_not_of(' ') != std::string::npos; }

// The parameters a configurable type's "PARAMETER" list may keep, in the
// order they are cleared; NPD is never cleared.
constexpr const char* kCheckedParameters[] = {
    "CVD",       "PANTOSCOPIC", "OBJECTDIST", "FWD",     "FACEFORMANGLE", "PROGRESSIONLENGTH",
    "FRAMEFIT",  "LENTIDIA",    "INSET",      "INITIAL", "DESIGNCODE",    "CORRIDORCODE",
    "LENTICODE", "LENTIADIA",   "LENTIANG",   "BIFODIA", "BIFOPOS",       "DEGRESSION",
    "ATORIC",    "VMAP",        "VARIO",      "CLAGE",   "BIFOBLEND",     "EDGEBLEND",
    "FRAMBLEND", "HEADEYE",     "STABLE",     "CAP",     "DERC",          "DOMEYE",
    "NVB",       "PHORIA",      "DRIVE"};
}  // namespace

// Positions count from 0, and position 0, the side, is not looked at, so the caller picks the row
// that belongs to this eye. Values not given leave the members alone, so whatever the record held
// before stays unless it was cleared first.
void Individual_Side::readData(const platform::Array& row) {
  // A row shorter than expected is read as if its last columns held no value.
  auto at = [&](std::size_t i) { return i < row.size() ? row[i] : Value(); };
  // A NULL column is a value that is not given, as a blank or 0 is.
  auto textAt = [&](std::size_t i) { return at(i).isText() ? at(i).text() : std::string(); };
  // The type belongs to the header and so to both eyes: a row with a non-blank type replaces it
  // for the other side as well.
  if (auto h = oIndividual.lock()) {
    std::string type = textAt(1);
    if (notBlank(type)) h->cType = type;
  }
  auto positive = [&](std::size_t i, double& m) {
    if (at(i).isNil()) return;
    double n = num(at(i));
    if (n > 0) m = n;
  };
  // Zero and negative numbers are real values here, so presence needs its own flag. A column
  // holding -5 stores -5 and sets the flag, while -9999 is not above the limit and changes
  // nothing.
  auto signedValue = [&](std::size_t i, double& m, bool& flag) {
    if (at(i).isNil()) return;
    double n = num(at(i));
    if (n > -9999) {
      m = n;
      flag = true;
    }
  };
  positive(2, nCVD);
  signedValue(3, nFaceForm, lFaceForm);
  signedValue(4, nPanto, lPanto);
  positive(5, nProgLen);
  positive(6, nObjectDist);
  signedValue(7, nInset, lInset);
  std::string initials = textAt(8);
  if (notBlank(initials)) cInitial = initials;
  positive(9, nBaseCur);
}

// Writes the values in the form readData takes back: a missing inset goes out as -9999, which
// readData skips on load. The side column is not among those set here and is left to the caller.
void Individual_Side::fillRecord(const std::function<void(const char*, Value)>& set) {
  auto h = oIndividual.lock();
  const std::string type = h ? platform::allTrim(h->cType) : std::string();
  set("IndType", Value(type));
  // A type alone is enough to mark the record, even when no value follows.
  bool any = !type.empty();
  // A value that is not given is written as the column's empty value, so a
  // value the user removed does not stay in the row and come back on load.
  auto positive = [&](const char* col, double v) {
    set(col, Value(v > 0 ? v : 0.0));
    // The result is gathered over all columns, so one given value anywhere is enough.
    any = any || v > 0;
  };
  auto signedValue = [&](const char* col, double v, bool given) {
    set(col, Value(given ? v : -9999.0));
    // The flag decides and not the number, so a given angle of 0 counts as a value.
    any = any || given;
  };
  positive("CVD", nCVD);
  signedValue("FaceForm", nFaceForm, lFaceForm);
  signedValue("Panto", nPanto, lPanto);
  positive("ProgLen", nProgLen);
  positive("ObjDist", nObjectDist);
  signedValue("Inset", nInset, lInset);
  positive("BaseCur", nBaseCur);
  // Initials made of blanks only are written as "", but others go out untrimmed.
  const bool initials = notBlank(cInitial);
  set("Initials", Value(initials ? cInitial : std::string()));
  // This assigns the flag outright, so a record whose type and values were removed goes back to
  // false.
  lIndRec = any || initials;
}

std::vector<std::string> configuredParameters(const std::string& type) {
  std::string list;
  // An INI object that is already open is used first; otherwise one is opened for this call alone.
  if (pub().oIndIni) {
    list = pub().oIndIni->GetString(type, "PARAMETER", "", false, 5000);
  } else {
    list = config::TIniFile("INDIVIDUAL.INI").GetString(type, "PARAMETER", "", false, 5000);
  }
  // An empty text gives no names and is not split, because CheckValues takes an empty result to
  // mean that the type sets no limits.
  return list.empty() ? std::vector<std::string>{} : config::SPLITTEXT(list, ";", true);
}

std::string Individual_Side::CheckValues() {
  auto h = oIndividual.lock();
  // The test is for a prefix and minds upper and lower case. A type shorter than three characters
  // simply compares unequal.
  if (!h || h->cType.compare(0, 3, "ZUW") != 0) return cString;
  const std::vector<std::string> allowed = configuredParameters(h->cType);
  if (allowed.empty()) return cString;
  // With the list "CVD;INSET" those two keep their values and PANTOSCOPIC, for one, is reset.
  // Members that no name covers, such as nPD and nHeight, are never touched.
  for (const char* name : kCheckedParameters)
    if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) clearParameter(name);
  // The string still holds the cleared values at this point, so it has to be built again before it
  // is returned.
  return setParameter();
}

}  // namespace orv::individual
