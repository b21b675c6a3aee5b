/*
 * Keeps the frame shape of an order as one header record that owns a right and a left side, and
 * offers both classes to callers that reach them by name. A header has to be held by a shared
 * pointer before clear() runs, because that call creates the sides and links them back to it.
 * Settings flow into the header on clear(), and the sides look up the correction mode and bevel
 * switch there through a weak link. Two ways of taking over another record exist: setVar shares
 * trace, box and product with the source, while setFormData copies values into this record's own
 * arrays.
 */
#include "shape/records/Form_Header.h"

#include <numbers>

#include "catalogue/LensProduct.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/records/FrameCls.h"
#include "shape/records/FrameCodes.h"
#include "shape/records/FrameLists.h"
#include "shape/records/TracerTable.h"

namespace orv::shape::records {
using data::SQL_Connection;

using platform::Array;
using platform::ArrayPtr;
using platform::CallArgs;
using platform::Value;

namespace {

// Copies nested arrays level by level, so a list of points or holes can be changed without
// touching the source. A null array stays null. An array that contains itself would recurse
// without end, so the input must be a plain tree.
ArrayPtr deepCopy(const ArrayPtr& a) {
  if (!a) return nullptr;
  auto out = std::make_shared<Array>();
  out->reserve(a->size());
  for (const Value& v : *a) out->push_back(v.isArray() ? Value(deepCopy(v.array())) : v);
  return out;
}

// Builds a new array on each call. A shared constant would not do, because setFormData writes box
// elements in place and would change the zero box of other sides.
ArrayPtr pair0() { return std::make_shared<Array>(Array{Value(0), Value(0)}); }

// Null and zero-length count as the same, so callers need no separate null check before they
// decide whether there is data to take over.
bool isEmpty(const ArrayPtr& a) { return !a || a->empty(); }

// A missing box or a missing element reads as 0, which is the value getBoxing takes to mean that
// no box is known.
double boxValue(const ArrayPtr& box, std::size_t i) {
  return box && box->size() > i ? (*box)[i].number() : 0.0;
}

using SideMethod = std::function<Value(Form_Side&, CallArgs&)>;
using HeaderMethod = std::function<Value(Form_Header&, CallArgs&)>;

// Any value that is not text takes the fallback, so a number passed as a side code is dropped and
// not converted.
std::string textArg(const Value& v, std::string_view fallback) {
  return v.isText() ? v.text() : std::string(fallback);
}

// A number argument given as NIL takes its default.
double numberArg(const Value& v, double fallback) { return v.isNil() ? fallback : v.number(); }
// Numbers and texts are not read as true or false here; they take the fallback just as NIL does.
bool logicalArg(const Value& v, bool fallback) { return v.isLogical() ? v.logical() : fallback; }

// An object of another class gives null, the same as no object. The wrappers that copy from a
// source test for this and then leave the record unchanged.
template <class T>
std::shared_ptr<T> objectArg(const Value& v) {
  return v.isObject() ? std::dynamic_pointer_cast<T>(v.object()) : nullptr;
}

// Hands back the same object, not a copy, so that calls made by name can be chained. The object
// must already be held by a shared pointer, otherwise shared_from_this throws.
template <class T>
Value self(T& o) {
  return Value(o.shared_from_this());
}

}  // namespace

// The product has to exist before the body runs, since clear(1) empties it. With no header linked,
// the size corrections come out as 0 and convBevFrontBack does nothing until init() supplies one.
Form_Side::Form_Side() : oProduct(std::make_shared<catalogue::LensProduct>("R")) { clear(1); }

Form_Side::Form_Side(const std::shared_ptr<Form_Header>& owner, const std::string& side) {
  init(owner, side);
}

// The side code is stored first because the new product is built with it, and clear(1) comes last
// so that it works on the new product and not on the one just released. A null owner is allowed
// and gives a product without a connection. The header is held weakly: it owns the side, and a
// strong link back would keep both alive forever.
void Form_Side::init(const std::shared_ptr<Form_Header>& owner, const std::string& side) {
  oForm = owner;
  cSide = side;
  oProduct = std::make_shared<catalogue::LensProduct>(cSide, owner ? owner->oConnection : nullptr);
  clear(1);
}

// The table is built on the first call and then reused. The strings are the names callers use, so
// renaming one breaks them even though the C++ still compiles. The default values beside each
// method stand for arguments left out, and the helper functions above deal with arguments of the
// wrong type. The link to the header is not among the registered members; by name it is set
// through init.
const platform::ClassInfo& Form_Side::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<Form_Side>("Form_Side")
          .member("cSide", &Form_Side::cSide)
          .member("nPD", &Form_Side::nPD)
          .member("nHeight", &Form_Side::nHeight)
          .member("nSegDHT", &Form_Side::nSegDHT)
          .member("nDecX", &Form_Side::nDecX)
          .member("nDecY", &Form_Side::nDecY)
          .member("lDecX", &Form_Side::lDecX)
          .member("lDecY", &Form_Side::lDecY)
          .member("aTrc", &Form_Side::aTrc)
          .member("aBox", &Form_Side::aBox)
          .member("nCirc", &Form_Side::nCirc)
          .member("nMinDM", &Form_Side::nMinDM)
          .member("nCorr", &Form_Side::nCorr)
          .member("cCorrMode", &Form_Side::cCorrMode)
          .member("cBevP", &Form_Side::cBevP)
          .member("nBevM", &Form_Side::nBevM)
          .member("nGDepth", &Form_Side::nGDepth)
          .member("nGWidth", &Form_Side::nGWidth)
          .member("nFPinB", &Form_Side::nFPinB)
          .member("nPinB", &Form_Side::nPinB)
          .member("nFCrv", &Form_Side::nFCrv)
          .member("nFTilt", &Form_Side::nFTilt)
          .member("lFront", &Form_Side::lFront)
          .member("nSafetyMargin", &Form_Side::nSafetyMargin)
          .member("aDrillhole", &Form_Side::aDrillhole)
          .member("oProduct", &Form_Side::oProduct)
          .method("init", SideMethod([](Form_Side& s, CallArgs& a) {
                    // Anything other than a Form_Header arrives as a null owner, which leaves the
                    // side unlinked.
                    s.init(objectArg<Form_Header>(a[0]), textArg(a[1], "R"));
                    return self(s);
                  }),
                  {{"oForm", Value()}, {"cSide", Value("R")}})
          .method("clear", SideMethod([](Form_Side& s, CallArgs& a) {
                    s.clear(static_cast<int>(numberArg(a[0], 1)));
                    return self(s);
                  }),
                  {{"nMode", Value(1)}})
          .method("setVar", SideMethod([](Form_Side& s, CallArgs& a) {
                    // Without a usable source the side stays as it is, and the caller still gets
                    // the side back, so the result does not tell whether anything was copied.
                    if (auto src = objectArg<Form_Side>(a[0])) s.setVar(*src);
                    return self(s);
                  }),
                  {{"oSource", Value()}})
          .method("CalcMinDM", SideMethod([](Form_Side& s, CallArgs& a) {
                    return Value(s.CalcMinDM(textArg(a[0], "R"), textArg(a[1], "BC"), a[2].logical()));
                  }),
                  {{"cBlankMode", Value("R")}, {"cRefPoint", Value("BC")}, {"lCTO", Value(false)}})
          .method("CalcDecentration",
                  SideMethod([](Form_Side& s, CallArgs&) { return s.CalcDecentration(); }))
          .method("CalcPDHeight", SideMethod([](Form_Side& s, CallArgs&) { return s.CalcPDHeight(); }))
          .method("CalcHeight",
                  SideMethod([](Form_Side& s, CallArgs& a) { return Value(s.CalcHeight(a[0].number())); }),
                  {{"nSegHeight", Value(0)}})
          .method("CalcSegDHT", SideMethod([](Form_Side& s, CallArgs&) { return Value(s.CalcSegDHT()); }))
          .method("getBoxing", SideMethod([](Form_Side& s, CallArgs&) { return s.getBoxing(); }))
          .method("getCircumference",
                  SideMethod([](Form_Side& s, CallArgs&) { return Value(s.getCircumference()); }))
          .method("setFormData", SideMethod([](Form_Side& s, CallArgs& a) {
                    if (auto src = objectArg<Form_Side>(a[0])) s.setFormData(*src, logicalArg(a[1], false));
                    return self(s);
                  }),
                  {{"oSource", Value()}, {"lAll", Value(false)}})
          .method("addSafety", SideMethod([](Form_Side& s, CallArgs& a) {
                    s.addSafety(a[0].isObject() ? a[0].object() : nullptr);
                    return Value();
                  }),
                  {{"oOrderSide", Value()}})
          .method("ResizeShape", SideMethod([](Form_Side& s, CallArgs& a) {
                    const Value& box = a[0];
                    // A box with fewer than two elements is ignored, since both width and height
                    // are read from it. The answer is NIL either way.
                    if (box.isArray() && box.array() && box.array()->size() >= 2)
                      s.ResizeShape((*box.array())[0].number(), (*box.array())[1].number());
                    return Value();
                  }),
                  {{"aNewBox", Value()}})
          .method("convBevFrontBack", SideMethod([](Form_Side& s, CallArgs& a) {
                    s.convBevFrontBack(textArg(a[0], "D2F"));
                    return Value();
                  }),
                  {{"cDirection", Value("D2F")}})
          .method("setSafetyMarginPow", SideMethod([](Form_Side& s, CallArgs& a) {
                    return Value(s.setSafetyMarginPow(a[0].number(), a[1].number(), a[2].number(),
                                                      a[3].logical(), a[4].logical()));
                  }),
                  {{"nSphere", Value()},
                   {"nCylinder", Value(0.0)},
                   {"nAxis", Value(0.0)},
                   {"lCTO", Value(false)},
                   {"lStock", Value(false)}})
          .build();
  return info;
}

// The side code, the link to the header and cCorrMode survive every mode. Trace, box and drill
// holes are replaced by new arrays and not emptied, because after setVar another side may hold the
// same trace and box and must keep its data.
void Form_Side::clear(int mode) {
  if (mode == 1) {
    nPD = nHeight = nSegDHT = 0;
    // The product is emptied in place, so everyone holding the same object sees it empty. A
    // product of another class is cleared by name, and only if it has such a method; a null
    // product is skipped.
    if (auto product = std::dynamic_pointer_cast<catalogue::LensProduct>(oProduct))
      product->clear();
    else if (oProduct && oProduct->classInfo().findMethod("clear"))
      platform::callMethod(Value(oProduct), "clear", {});
  }
  nDecX = nDecY = 0;
  lDecX = lDecY = false;
  aTrc = std::make_shared<Array>();
  aBox = pair0();
  nCirc = nMinDM = nCorr = 0;
  cBevP.clear();
  nBevM = nGDepth = nGWidth = nFPinB = nPinB = nFCrv = nFTilt = 0;
  lFront = false;
  nSafetyMargin = 0;
  aDrillhole = std::make_shared<Array>();
}

// The side keeps its own side code, header link, cCorrMode, lFront and nSafetyMargin. Corrections
// therefore follow the header of this side, not that of the source.
void Form_Side::setVar(const Form_Side& s) {
  nPD = s.nPD;
  nHeight = s.nHeight;
  nSegDHT = s.nSegDHT;
  oProduct = s.oProduct;
  nDecX = s.nDecX;
  nDecY = s.nDecY;
  // Trace and box are the source's own arrays from now on; the drill holes
  // are a copy.
  aTrc = s.aTrc;
  aBox = s.aBox;
  nCirc = s.nCirc;
  nMinDM = s.nMinDM;
  nCorr = s.nCorr;
  cBevP = s.cBevP;
  nBevM = s.nBevM;
  nGDepth = s.nGDepth;
  nGWidth = s.nGWidth;
  nFPinB = s.nFPinB;
  nPinB = s.nPinB;
  nFCrv = s.nFCrv;
  nFTilt = s.nFTilt;
  // Copied in depth because each hole is a list of its own; copying only the outer array would
  // leave the inner lists shared.
  aDrillhole = deepCopy(s.aDrillhole);
  lDecX = s.lDecX;
  lDecY = s.lDecY;
}

void Form_Side::setFormData(const Form_Side& s, bool all) {
  // Makes sure two elements exist before they are assigned. The array is written in place, so a
  // side that shares it since a setVar gets the new sizes too. A source without a box writes 0 and
  // 0, which getBoxing reports as no box.
  if (!aBox) aBox = pair0();
  while (aBox->size() < 2) aBox->push_back(Value(0));
  (*aBox)[0] = Value(boxValue(s.aBox, 0));
  (*aBox)[1] = Value(boxValue(s.aBox, 1));
  nCirc = s.nCirc;
  nCorr = s.nCorr;
  cBevP = s.cBevP;
  nBevM = s.nBevM;
  nGDepth = s.nGDepth;
  nGWidth = s.nGWidth;
  nFPinB = s.nFPinB;
  nPinB = s.nPinB;
  nFCrv = s.nFCrv;
  nFTilt = s.nFTilt;
  nMinDM = s.nMinDM;
  cCorrMode = s.cCorrMode;
  // PD, heights and decentration move together with their two completeness flags, so the flags
  // keep describing the numbers beside them.
  if (all) {
    nPD = s.nPD;
    nHeight = s.nHeight;
    nSegDHT = s.nSegDHT;
    nDecX = s.nDecX;
    nDecY = s.nDecY;
    lDecX = s.lDecX;
    lDecY = s.lDecY;
  }
  // Both lists are copied in depth, so later edits on either side stay there, unlike the trace
  // after setVar.
  if (!isEmpty(s.aDrillhole)) aDrillhole = deepCopy(s.aDrillhole);
  if (!isEmpty(s.aTrc)) aTrc = deepCopy(s.aTrc);
}

// The size correction by the header's mode: "C" nCorr measures the
// circumference, "D" the diameter, any other mode none.
namespace {
// Tells correction() which kind of size the caller is about to adjust, since nCorr may have been
// given in the other kind and then needs converting.
enum class Measure { Diameter, Circumference };
// Without a living header the mode is empty and the result is 0, whatever nCorr holds. In mode "C"
// an nCorr of 3 is added to a circumference as 3, but to a box size as 3 / pi, about 0.95.
double correction(const Form_Side& s, Measure m) {
  const auto h = s.owner();
  const std::string mode = h ? h->cCorrMode : std::string();
  if (mode == "C") return m == Measure::Diameter ? s.nCorr / std::numbers::pi : s.nCorr;
  if (mode == "D") return m == Measure::Diameter ? s.nCorr : 2 * std::numbers::pi * s.nCorr;
  return 0.0;
}
}  // namespace

Value Form_Side::getBoxing() const {
  const double a = boxValue(aBox, 0), b = boxValue(aBox, 1);
  if (a == 0 || b == 0) return Value::newArray({Value(), Value()});
  const double d = correction(*this, Measure::Diameter);
  return Value::newArray({Value(a + d), Value(b + d)});
}

// The correction is added only to a known circumference; otherwise the correction alone would look
// like a measured value.
double Form_Side::getCircumference() const {
  return nCirc != 0 ? nCirc + correction(*this, Measure::Circumference) : 0.0;
}

// Turning the bevel swaps the sign of the position and takes the percentage from the other face:
// "-2" with nBevM 30 becomes "2" with 70, and the way back gives "-2" with 30 again. Calling it
// twice in the same direction is harmless, because the position no longer matches the second time.
// Nothing happens without a header or while its lForm is false.
void Form_Side::convBevFrontBack(const std::string& direction) {
  const auto h = owner();
  if (!h || !h->lForm) return;
  const double position = platform::leadingNumber(cBevP);
  if (direction == "D2F") {
    if (position == -2) {
      cBevP = "2";
      nBevM = 100 - nBevM;
      lFront = true;
    }
  } else if ((lFront || h->lFrontOnly) && position == 2) {
    cBevP = "-2";
    nBevM = 100 - nBevM;
  }
}

// The factory goes through create() because a header that is only constructed has no sides yet.
// The connection is not a registered member, so it cannot be read or set by name.
const platform::ClassInfo& Form_Header::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<Form_Header>("Form_Header")
          .factory([] { return std::static_pointer_cast<platform::Object>(Form_Header::create()); })
          .member("lForm", &Form_Header::lForm)
          .member("cTracerHex", &Form_Header::cTracerHex)
          .member("cTracerTyp", &Form_Header::cTracerTyp)
          .member("nDbl", &Form_Header::nDbl)
          .member("cFTyp", &Form_Header::cFTyp)
          .member("cETyp", &Form_Header::cETyp)
          .member("lPolish", &Form_Header::lPolish)
          .member("lFrontOnly", &Form_Header::lFrontOnly)
          .member("nSafetyMargin", &Form_Header::nSafetyMargin)
          .member("oSideR", &Form_Header::oSideR)
          .member("oSideL", &Form_Header::oSideL)
          .member("nDrMinThk", &Form_Header::nDrMinThk)
          .member("cCorrMode", &Form_Header::cCorrMode)
          .method("init", HeaderMethod([](Form_Header& f, CallArgs&) {
                    // A connection does not travel as a value: the program's is taken.
                    f.init();
                    return self(f);
                  }),
                  {{"oConnection", Value()}})
          .method("clear", HeaderMethod([](Form_Header& f, CallArgs& a) {
                    f.clear(static_cast<int>(numberArg(a[0], 1)));
                    return self(f);
                  }),
                  {{"nMode", Value(1)}})
          .method("setVar", HeaderMethod([](Form_Header& f, CallArgs& a) {
                    if (auto src = objectArg<Form_Header>(a[0])) f.setVar(*src);
                    return self(f);
                  }),
                  {{"oSource", Value()}})
          .method("setSafetyMargin", HeaderMethod([](Form_Header& f, CallArgs& a) {
                    f.setSafetyMargin(a[0].number());
                    return self(f);
                  }),
                  {{"nMargin", Value(0.0)}})
          .method("setProduct", HeaderMethod([](Form_Header& f, CallArgs& a) {
                    f.setProduct(a[0].isObject() ? a[0].object() : nullptr);
                    return self(f);
                  }),
                  {{"oOwner", Value()}})
          .method("addDecDBL", HeaderMethod([](Form_Header& f, CallArgs& a) {
                    if (auto src = objectArg<Form_Header>(a[0])) f.addDecDBL(*src, logicalArg(a[1], true));
                    return self(f);
                  }),
                  {{"oSource", Value()}, {"lOverwrite", Value(true)}})
          .method("setFormData", HeaderMethod([](Form_Header& f, CallArgs& a) {
                    if (auto src = objectArg<Form_Header>(a[0])) f.setFormData(*src, logicalArg(a[1], false));
                    return self(f);
                  }),
                  {{"oSource", Value()}, {"lAll", Value(false)}})
          .method("setNidek", HeaderMethod([](Form_Header& f, CallArgs& a) {
                    // Data that is not text is refused before the record is touched, while a
                    // tracer type that is not text is passed on as an empty one.
                    if (!a[0].isText()) return Value(false);
                    return Value(f.setNidek(a[0].text(), a[1].isText() ? a[1].text() : std::string()));
                  }),
                  {{"cData", Value("")}, {"cTracerType", Value("")}})
          .method("checkTracerString", HeaderMethod([](Form_Header&, CallArgs& a) {
                    // The check is a static function, so the record it is called on is neither
                    // read nor changed.
                    return Value(checkTracerString(a[0].isText() ? a[0].text() : std::string()));
                  }),
                  {{"cTracer", Value("")}})
          .method("create_MO1", HeaderMethod([](Form_Header& f, CallArgs& a) {
                    return Value(f.create_MO1(textArg(a[0], "")));
                  }),
                  {{"cLensCode", Value("")}})
          .build();
  return info;
}

// The sides stay null here: clear() needs shared_from_this, which does not work inside a
// constructor. With no settings loaded lFrontOnly keeps its default of false.
Form_Header::Form_Header(std::shared_ptr<SQL_Connection> connection) : oConnection(std::move(connection)) {
  if (!oConnection) oConnection = pub().oSQLConnection;
  if (const auto& ini = pub().oLensIni) lFrontOnly = ini->getLogical("SHAPE", "PERCFRONTONLY", false);
}

// The order matters: make_shared first gives the object its shared owner, and only then can
// clear() create sides that point back to it.
std::shared_ptr<Form_Header> Form_Header::create(std::shared_ptr<SQL_Connection> connection) {
  auto f = std::make_shared<Form_Header>(std::move(connection));
  f->clear();
  return f;
}

// The connection is set before clear() so that sides created there build their products on it.
// Sides that already exist are only cleared and keep the product object they have. The bevel
// switch is read here because clear() does not touch it.
void Form_Header::init(std::shared_ptr<SQL_Connection> connection) {
  oConnection = connection ? std::move(connection) : pub().oSQLConnection;
  const config::Settings ini = config::lensSettings();
  lFrontOnly = ini.logical("SHAPE", "PERCFRONTONLY", false);
  clear();
}

// The header's values are reset in every mode; the mode matters only for sides that already exist.
// Correction mode and standard margin are read from the settings again each time, so a changed
// setting takes effect at the next clear. The standard margin goes to the header alone, and the
// sides start at 0.
void Form_Header::clear(int mode) {
  const config::Settings ini = config::lensSettings();
  const std::string correction = ini.text("SHAPE", "CORRECTION");
  const double margin = ini.decimal("SHAPE", "SAFETY_MARGIN_STD", 0);
  cTracerHex.clear();
  cTracerTyp.clear();
  cETyp.clear();
  cFTyp.clear();
  nSafetyMargin = margin;
  nDbl = 0;
  nDrMinThk = 0;
  lPolish = false;
  lForm = false;
  // Only the exact word selects circumference corrections.
  cCorrMode = correction == "CIRC" ? "C" : "D";
  // Throws if the header is not held by a shared pointer, so a header on the stack cannot be
  // cleared.
  auto self = std::static_pointer_cast<Form_Header>(shared_from_this());
  if (!oSideR)
    oSideR = std::make_shared<Form_Side>(self, "R");
  else
    oSideR->clear(mode);
  if (!oSideL)
    oSideL = std::make_shared<Form_Side>(self, "L");
  else
    oSideL->clear(mode);
}

// The connection and lFrontOnly remain those of this record. A side missing in either record is
// skipped, so both records should have been cleared once before.
void Form_Header::setVar(const Form_Header& s) {
  cTracerHex = s.cTracerHex;
  cTracerTyp = s.cTracerTyp;
  cETyp = s.cETyp;
  cFTyp = s.cFTyp;
  nSafetyMargin = s.nSafetyMargin;
  nDbl = s.nDbl;
  nDrMinThk = s.nDrMinThk;
  lPolish = s.lPolish;
  lForm = s.lForm;
  cCorrMode = s.cCorrMode;
  if (oSideR && s.oSideR) oSideR->setVar(*s.oSideR);
  if (oSideL && s.oSideL) oSideL->setVar(*s.oSideL);
}

// The flag only decides what the sides take; the header values, bridge width included, are
// overwritten in both cases.
void Form_Header::setFormData(const Form_Header& s, bool all) {
  cTracerHex = s.cTracerHex;
  cTracerTyp = s.cTracerTyp;
  cETyp = s.cETyp;
  cFTyp = s.cFTyp;
  lPolish = s.lPolish;
  lForm = s.lForm;
  nDbl = s.nDbl;
  nSafetyMargin = s.nSafetyMargin;
  nDrMinThk = s.nDrMinThk;
  cCorrMode = s.cCorrMode;
  if (oSideR && s.oSideR) oSideR->setFormData(*s.oSideR, all);
  if (oSideL && s.oSideL) oSideL->setFormData(*s.oSideL, all);
}

// Replaces whatever margin the sides held, including one worked out by setSafetyMarginPow, so a
// margin by power has to be set after this call.
void Form_Header::setSafetyMargin(double margin) {
  nSafetyMargin = margin;
  if (oSideR) oSideR->nSafetyMargin = margin;
  if (oSideL) oSideL->nSafetyMargin = margin;
}

// The owner may be of any class, as its products are looked up by name. A null owner changes
// nothing, but an owner that lacks the member, or holds no object in it, leaves that side with a
// null product. Code that uses oProduct must allow for this, as clear() does.
void Form_Header::setProduct(const std::shared_ptr<platform::Object>& owner) {
  if (!owner) return;
  auto productOf = [&](std::string_view name) -> std::shared_ptr<platform::Object> {
    // Asking for the member first avoids a failing read on owners that have no such product.
    if (!owner->classInfo().findMember(name)) return nullptr;
    const platform::EvalResult r = platform::getMember(Value(owner), name);
    return r.ok() && r.value.isObject() ? r.value.object() : nullptr;
  };
  if (oSideR) oSideR->oProduct = productOf("oProductR");
  if (oSideL) oSideL->oProduct = productOf("oProductL");
}

// Only the inputs of the centration are merged; the decentration values and their flags are not
// recalculated here.
void Form_Header::addDecDBL(const Form_Header& s, bool overwrite) {
  auto take = [overwrite](double& mine, double theirs) {
    // A 0 counts as not given. With overwrite, 31 against 32.5 becomes 32.5, but 31 against 0
    // stays 31, so an empty source never wipes a value. Without overwrite 31 stays in both cases,
    // and only a 0 is filled.
    if (mine == 0 || (theirs > 0 && overwrite)) mine = theirs;
  };
  if (oSideR && s.oSideR) take(oSideR->nPD, s.oSideR->nPD);
  if (oSideL && s.oSideL) take(oSideL->nPD, s.oSideL->nPD);
  if (oSideR && s.oSideR) take(oSideR->nHeight, s.oSideR->nHeight);
  if (oSideL && s.oSideL) take(oSideL->nHeight, s.oSideL->nHeight);
  take(nDbl, s.nDbl);
}

// Has to run before scripts or stored records use these functions and classes by name. A new
// record class in this group needs its own line here.
void registerShapeRecordFunctions(platform::FunctionRegistry& registry) {
  registerFrameCodeFunctions(registry);
  registerTracerTableFunctions(registry);
  registerFrameListFunctions(registry);
  platform::registerClass<Form_Header>();
  platform::registerClass<Form_Side>();
  platform::registerClass<FrameCls>();
  // Each side owns a lens product; a stored record brings it back.
  platform::registerClass<catalogue::LensProduct>();
}

}  // namespace orv::shape::records
