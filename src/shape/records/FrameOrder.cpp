// FrameCls: a frame read from the catalogue handed on into an order or a
// VCA record. Both live in areas built on this one, so their members are
// written by name; a member the object lacks is passed over.
#include "config/Edition.h"
#include "config/EditionTable.h"
#include "config/Settings.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/ClassRegistry.h"
#include "shape/records/FrameCls.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::shape::records {

using platform::Array;
using platform::ArrayPtr;
using platform::ObjectPtr;
using platform::Value;

namespace {

// Editions (CONFIGURATION TYPE) whose order keeps the frame's rim thickness
// from its info field.
constexpr std::string_view kKeepsRimThickness[] = {"ZUQ"};

// The member is looked up in the class first, so a name the object lacks gives an empty value
// instead of a failed evaluation. A null object or a failed read gives the same, so callers test
// the type before using the value.
Value get(const ObjectPtr& o, std::string_view name) {
  if (!o || !o->classInfo().findMember(name)) return {};
  const platform::EvalResult r = platform::getMember(Value(o), name);
  return r.ok() ? r.value : Value();
}
// A null object is passed over as well, which lets callers hand on a side without checking that it
// exists.
void set(const ObjectPtr& o, std::string_view name, Value value) {
  if (o && o->classInfo().findMember(name)) platform::setMember(Value(o), name, std::move(value));
}
ObjectPtr objectOf(const ObjectPtr& o, std::string_view name) {
  const Value v = get(o, name);
  return v.isObject() ? v.object() : nullptr;
}
// A missing member and one that holds no number both read as 0, so callers treat 0 as not entered.
double numberOf(const ObjectPtr& o, std::string_view name) {
  const Value v = get(o, name);
  return v.isNumber() ? v.number() : 0.0;
}

// Nested arrays are copied at every depth, so changing a point or a hole in the order leaves the
// frame's own lists alone. A null array becomes a new empty one, and the result is never null.
ArrayPtr copyArray(const ArrayPtr& a) {
  auto out = std::make_shared<Array>();
  if (!a) return out;
  out->reserve(a->size());
  for (const Value& v : *a) out->push_back(v.isArray() ? Value(copyArray(v.array())) : v);
  return out;
}
// A missing box, a box that is too short and an element that is no number all give 0.
double boxValue(const ArrayPtr& box, std::size_t i) {
  return box && box->size() > i && (*box)[i].isNumber() ? (*box)[i].number() : 0.0;
}
// The result has exactly two numbers whatever the source holds: a box of {50} becomes {50, 0}.
ArrayPtr boxCopy(const ArrayPtr& box) {
  return std::make_shared<Array>(Array{Value(boxValue(box, 0)), Value(boxValue(box, 1))});
}

// Numbers of the VCA labels: width 6, two decimals, trimmed.
std::string label(double value) { return platform::allTrim(platform::numberToText(value, 6, 2)); }

// The frame's shape into the order's record: the trace the converter
// decodes from the frame's tracer data, boxing and circumference as stored.
void takeTraces(const Form_Header& frame, Form_Header& target) {
  // The converter lives only for this call and is loaded from the frame, so the target's own
  // tracer text plays no part. SetTracerString has to run before the two traces are read. Both
  // headers need both sides here; orderForm checks this for the target.
  tracer::VQ_TracerConvert convert;
  convert.SetTracerString(Value(frame.cTracerHex), frame.cTracerTyp);
  target.oSideR->aTrc = copyArray(convert.aTrcR);
  target.oSideR->aBox = boxCopy(frame.oSideR->aBox);
  target.oSideR->nCirc = frame.oSideR->nCirc;
  target.oSideL->aTrc = copyArray(convert.aTrcL);
  target.oSideL->aBox = boxCopy(frame.oSideL->aBox);
  target.oSideL->nCirc = frame.oSideL->nCirc;
}

// Where the order side has a PD: PD, height (half the catalogue box height
// when none was entered) and the decentration from them.
void centre(const Form_Side& frame, Form_Side& target, const ObjectPtr& orderSide) {
  const double pd = numberOf(orderSide, "nPD");
  // Without a PD the target keeps its PD, height and decentration.
  if (pd <= 0) return;
  target.nPD = pd;
  const double height = numberOf(orderSide, "nDH");
  // With a box height of 40 and no height entered, the target gets 20; an entered 22 is taken as
  // it is.
  target.nHeight = height == 0 ? boxValue(frame.aBox, 1) / 2 : height;
  // PD and height must be stored in the target before this call, since the decentration is worked
  // out from its members. A result that is not an array of at least two elements leaves the old
  // decentration in place.
  const Value dec = target.CalcDecentration();
  if (dec.isArray() && dec.array()->size() >= 2) {
    target.nDecX = (*dec.array())[0].number();
    target.nDecY = (*dec.array())[1].number();
  }
}

// Gives a form only if it is a Form_Header with both sides, so callers can dereference the sides
// straight away. A null result means there is nowhere to put the shape.
std::shared_ptr<Form_Header> orderForm(const ObjectPtr& order) {
  auto form = std::dynamic_pointer_cast<Form_Header>(objectOf(order, "oForm"));
  return form && form->oSideR && form->oSideL ? form : nullptr;
}

}  // namespace

// Hands on the catalogue identity if asked for, then the complete shape with bevel, groove, curve
// and drill data. It returns true on every path, including those that copy nothing, so the result
// does not tell whether the order changed.
bool FrameCls::fillFrame2Order(const ObjectPtr& order, bool identity, bool polish) {
  if (!order || !oForm) return true;
  const config::Edition edition = config::edition();
  // This comes before the test for a shape, so a frame without one still passes on its catalogue
  // data.
  if (identity) {
    set(order, "cFrameCat", Value("S" + cFrameCat));
    set(order, "cFrameNo", Value(cFrameNo));
    set(order, "cFSupplier", Value(cFSupplier));
    set(order, "cFrame", Value(cReference));
    // Only the number at the start of the info field is used: "2.5 mm" is handed over as "2.50".
    if (config::editionIn(kKeepsRimThickness, edition.configuration()))
      platform::callMethod(
          Value(order), "setSpecial",
          {Value("_RIMTHK"),
           Value(platform::allTrim(platform::numberToText(platform::leadingNumber(cInfo), 10, 2)))});
  }
  // From here on only shape data follows, which needs a shape in the frame and a usable form in
  // the order.
  if (!oForm->lForm) return true;
  const std::shared_ptr<Form_Header> target = orderForm(order);
  if (!target) return true;
  const Form_Header& frame = *oForm;
  Form_Side& r = *target->oSideR;
  Form_Side& l = *target->oSideL;

  target->lForm = true;
  set(order, "lForm", Value(true));
  target->cTracerTyp = frame.cTracerTyp;
  target->cTracerHex = frame.cTracerHex;
  // A distance known to the frame replaces the order's; 0 leaves the order's value standing.
  // fillShape2Order is stricter and fills only an empty one.
  if (frame.nDbl > 0) target->nDbl = frame.nDbl;
  takeTraces(frame, *target);
  r.nCorr = frame.oSideR->nCorr;
  l.nCorr = frame.oSideL->nCorr;
  target->cETyp = frame.cETyp;
  target->cFTyp = frame.cFTyp;
  // Target and source are paired by side, so right goes to right and left to left.
  for (auto [to, from] : {std::pair{&r, frame.oSideR.get()}, std::pair{&l, frame.oSideL.get()}}) {
    to->cBevP = from->cBevP;
    to->nBevM = from->nBevM;
    to->nGDepth = from->nGDepth;
    to->nGWidth = from->nGWidth;
    to->nFPinB = from->nFPinB;
    to->nPinB = from->nPinB;
  }
  // The polish flag is taken over only on request; otherwise the order keeps its own.
  if (polish) target->lPolish = frame.lPolish;
  for (auto [to, from] : {std::pair{&r, frame.oSideR.get()}, std::pair{&l, frame.oSideL.get()}}) {
    to->nFCrv = from->nFCrv;
    to->nFTilt = from->nFTilt;
  }
  // These are the order's own sides, reached by name, and hold cDrill, nPD and nDH. They are not r
  // and l, which are the sides of the form inside the order.
  const ObjectPtr sideR = objectOf(order, "oSideR");
  const ObjectPtr sideL = objectOf(order, "oSideL");
  set(sideR, "cDrill", Value(std::string()));
  set(sideL, "cDrill", Value(std::string()));
  // The frame's holes replace the form's lists even when the frame has none, so holes from an
  // earlier frame do not stay behind.
  r.aDrillhole = copyArray(frame.oSideR->aDrillhole);
  l.aDrillhole = copyArray(frame.oSideL->aDrillhole);
  target->nDrMinThk = frame.nDrMinThk;

  // The PD and height come from the order's side, the box from the frame's, and the result goes
  // into the form's side.
  centre(*frame.oSideR, r, sideR);
  centre(*frame.oSideL, l, sideL);
  return true;
}

// The narrower transfer: tracer data, traces, boxing, circumference, lens distance and centring.
// Bevel, groove, curve, polish and drill data stay as the order has them.
bool FrameCls::fillShape2Order(const ObjectPtr& order) {
  if (!order || !oForm || !oForm->lForm) return true;
  const std::shared_ptr<Form_Header> target = orderForm(order);
  if (!target) return true;
  const Form_Header& frame = *oForm;
  target->lForm = true;
  set(order, "lForm", Value(true));
  target->cTracerTyp = frame.cTracerTyp;
  target->cTracerHex = frame.cTracerHex;
  // The order's own distance wins: with 18 in the frame and 20 in the order, 20 stays; with 0 in
  // the order it becomes 18.
  if (frame.nDbl > 0 && target->nDbl == 0) target->nDbl = frame.nDbl;
  takeTraces(frame, *target);
  centre(*frame.oSideR, *target->oSideR, objectOf(order, "oSideR"));
  centre(*frame.oSideL, *target->oSideL, objectOf(order, "oSideL"));
  return true;
}

// Fills the record handed in, or a new one if there is none. The result can be null when no record
// could be created, and without a form the record comes back with nothing filled in.
ObjectPtr FrameCls::fillVCA(ObjectPtr vca, std::string_view mode) {
  if (!vca) vca = platform::classes().create("VCA_Header");
  if (!vca || !oForm) return vca;
  // The mode governs only the identification labels; the shape labels below are written in every
  // mode.
  if (mode == "FRAME") {
    set(vca, "FRAM", Value(platform::allTrim(cFrameNo)));
    set(vca, "FUPC", Value(platform::allTrim(cFrameNo)));
    set(vca, "FMFR", Value(platform::allTrim(cReference)));
    set(vca, "VQ_FREF", Value(platform::allTrim(cFrameCat) + ";" + cCommercial));
    set(vca, "FCOL", Value(platform::allTrim(cColor)));
  }
  // The record shares this frame's converter: its shape is the frame's.
  platform::callMethod(Value(vca), "setTracerConvert", {Value(oTracerConvert)});
  set(vca, "lForm", Value(true));

  const ObjectPtr sideR = objectOf(vca, "oSideR");
  const ObjectPtr sideL = objectOf(vca, "oSideL");
  const Value none = Value::newArray();
  // Each call hands over the holes of one side and an empty list for the other, so the generated
  // text belongs to that side alone. A side without holes gets neither drill label and does not
  // cause the thickness labels to be written.
  auto drill = [&](const ObjectPtr& side, const ArrayPtr& holes, bool right) {
    if (!holes || holes->empty()) return;
    const Value list(copyArray(holes));
    for (const char* labelName : {"DRILL", "DRILLE"}) {
      const platform::EvalResult text = platform::callMethod(
          Value(vca), "GenerateVCADrill", {Value(labelName), right ? list : none, right ? none : list});
      // A failed call or a result that is no text leaves this label as it was; the thickness
      // labels are still set.
      if (text.ok() && text.value.isText()) set(side, labelName, text.value);
    }
    set(vca, "VQ_DRHTHK", Value(label(oForm->nDrMinThk)));
    set(vca, "VQ_HOLETHK", Value(label(oForm->nDrMinThk)));
  };
  drill(sideR, oForm->oSideR->aDrillhole, true);
  drill(sideL, oForm->oSideL->aDrillhole, false);

  // Boxing as the converter holds it now, not the record's stored boxes.
  auto trcData = [&](std::size_t row, std::size_t column) {
    // The conditional yields a temporary pointer, which the reference keeps alive to the end of
    // the lambda. Rows 0 to 2 are read as width, height and circumference, column 0 being right
    // and 1 left; a missing value counts as 0.
    const ArrayPtr& rows = oTracerConvert ? oTracerConvert->aTrcData : nullptr;
    if (!rows || row >= rows->size() || !(*rows)[row].isArray()) return 0.0;
    const ArrayPtr& pair = (*rows)[row].array();
    return pair && pair->size() > column && (*pair)[column].isNumber() ? (*pair)[column].number() : 0.0;
  };
  for (auto [side, column] : {std::pair{sideR, 0u}, std::pair{sideL, 1u}}) {
    set(side, "HBOX", Value(label(trcData(0, column))));
    set(side, "VBOX", Value(label(trcData(1, column))));
    set(side, "CIRC", Value(label(trcData(2, column))));
  }
  set(vca, "DBL", Value(label(oForm->nDbl)));
  set(vca, "FTYP", Value(oForm->cFTyp));
  set(vca, "ETYP", Value(oForm->cETyp));
  set(vca, "POLISH", Value(oForm->lPolish ? "1" : "0"));
  // These values come from the form's stored sides, unlike the boxing labels above.
  for (auto [side, s] : {std::pair{sideR, oForm->oSideR.get()}, std::pair{sideL, oForm->oSideL.get()}}) {
    set(side, "BEVM", Value(label(s->nBevM)));
    set(side, "BEVP", Value(s->cBevP));
    set(side, "GDEPTH", Value(label(s->nGDepth)));
    set(side, "GWIDTH", Value(label(s->nGWidth)));
    // A negative pin bevel is none given, and the record leaves it out.
    if (s->nFPinB >= 0) set(side, "FPINB", Value(label(s->nFPinB)));
    // The limit is below 0, not at 0: a pin bevel of 0 is written as "0.00", while -1 writes no
    // label.
    if (s->nPinB >= 0) set(side, "PINB", Value(label(s->nPinB)));
    set(side, "BSIZ", Value(label(s->nCorr)));
    set(side, "FCRV", Value(label(s->nFCrv)));
    set(side, "ZTILT", Value(label(s->nFTilt)));
  }
  return vca;
}

}  // namespace orv::shape::records
