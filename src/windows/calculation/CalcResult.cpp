// Showing a calculation: the lenses' grids and offsets kept, the records
// completed from the grids, the edge lists and their markers, the pages.
#include <cmath>

#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "windows/calculation/CalcAnswer.h"
#include "windows/calculation/Calculation.h"

namespace orv::windows::calculation {

using platform::Array;
using platform::ArrayPtr;
using platform::Value;

namespace {

Value& eyeSlot(Array& record, int n, int eye) {
  Value& slot = record[n - 1];
  if (!slot.isArray() || slot.array()->size() < 2) slot = Value::newArray({Value(), Value()});
  return (*slot.array())[eye - 1];
}

ArrayPtr copyOf(const Value& v) {
  return v.isArray() ? std::make_shared<Array>(*v.array()) : std::make_shared<Array>();
}

void setPair(const ArrayPtr& pairs, size_t lens, size_t side, Value v) {
  if (pairs && lens < pairs->size() && (*pairs)[lens].isArray() && side < (*pairs)[lens].array()->size())
    (*(*pairs)[lens].array())[side] = std::move(v);
}

}  // namespace

void Calculation::showLens(Array& r, const std::string& lens) {
  const bool cmp = lens == "CMP";
  const size_t li = cmp ? 1 : 0;
  (cmp ? aC3DCmpR : aC3DOrgR) = copyOf(element(r, rec::Grid, 1));
  (cmp ? aC3DCmpL : aC3DOrgL) = copyOf(element(r, rec::Grid, 2));
  for (int eye = 1; eye <= 2; ++eye) {
    setPair(aBCThk, li, eye - 1, Value(element(r, rec::CentreThk, eye).number()));
    const std::string in = element(r, rec::FcbcIn, eye).text();
    if (!platform::allTrim(in).empty()) {
      const double x = platform::leadingNumber(platform::allTrim(in));
      const double y = platform::leadingNumber(platform::allTrim(element(r, rec::FcbcUp, eye).text()));
      // The left side's horizontal offset points the other way.
      setPair(aFCBC, li, eye - 1, Value::newArray({Value(eye == 2 ? -x : x), Value(y)}));
    }
  }
  order::Order_Side* sides[2] = {oOrderOrg ? oOrderOrg->oSideR.get() : nullptr,
                                 oOrderOrg ? oOrderOrg->oSideL.get() : nullptr};
  const shape::records::Form_Side* formSides[2] = {
      oOrderOrg && oOrderOrg->oForm ? oOrderOrg->oForm->oSideR.get() : nullptr,
      oOrderOrg && oOrderOrg->oForm ? oOrderOrg->oForm->oSideL.get() : nullptr};
  for (int eye = 1; eye <= 2; ++eye) {
    const std::string side = eye == 1 ? "R" : "L";
    if (element(r, rec::CentreThk, eye).number() == 0)
      eyeSlot(r, rec::CentreThk, eye) = Value(GetThickness(side, {Value(0.0), Value(0.0)}, lens));
    if (element(r, rec::OpticalThk, eye).number() == 0) {
      const bool ordered = sides[eye - 1] && sides[eye - 1]->lOrder;
      if (ordered) {
        double x = formSides[eye - 1] ? formSides[eye - 1]->nDecX : 0,
               y = formSides[eye - 1] ? formSides[eye - 1]->nDecY : 0;
        double radius = 0, angle = 0;
        shape::geometry::TRANSFORMCOORDINATES(x, y, radius, angle, "K2P");
        eyeSlot(r, rec::OpticalThk, eye) = Value(GetThickness(side, {Value(angle), Value(radius)}, lens));
      } else {
        eyeSlot(r, rec::OpticalThk, eye) = element(r, rec::CentreThk, eye);
      }
    }
  }
  for (int eye = 1; eye <= 2; ++eye) {
    const std::string side = eye == 1 ? "R" : "L";
    ArrayPtr list = CalcEdgeThickness(lens, side);
    (cmp ? (eye == 1 ? aEdgeThkCmpR : aEdgeThkCmpL) : (eye == 1 ? aEdgeThkOrgR : aEdgeThkOrgL)) = list;
    const Value minAngle = element(r, rec::MinAngle, eye);
    const bool scan = !minAngle.isNumber() || minAngle.number() < 0;
    // An empty list has no thinnest or thickest point: the delivered values stay.
    if (scan && !list->empty()) {
      double thinA = 0, thin = 99, thickA = 0, thick = -99.0;
      for (const Value& e : *list) {
        if (!e.isArray() || e.array()->size() < 3) continue;
        const double a = (*e.array())[0].number(), t = (*e.array())[2].number();
        if (thin >= t) thinA = a, thin = t;
        if (thick <= t) thickA = a, thick = t;
      }
      eyeSlot(r, rec::MinEdge, eye) = Value(thin);
      eyeSlot(r, rec::MinAngle, eye) = Value(thinA);
      eyeSlot(r, rec::MaxEdge, eye) = Value(thick);
      eyeSlot(r, rec::MaxAngle, eye) = Value(thickA);
    } else if (scan) {
      continue;  // no marker either
    }
    if (!(sides[eye - 1] && sides[eye - 1]->lOrder)) continue;
    const ArrayPtr& shape = eye == 1 ? aTrcR : aTrcL;
    ArrayPtr& markers = eye == 1 ? aEdgeMarkerR : aEdgeMarkerL;
    for (const auto& [kind, angleAt, thkAt] :
         {std::tuple{"MIN", rec::MinAngle, rec::MinEdge}, std::tuple{"MAX", rec::MaxAngle, rec::MaxEdge}}) {
      const Value angle = element(r, angleAt, eye);
      // An angle the answer did not give marks nothing.
      if (!angle.isNumber() || angle.number() < 0 || !shape || shape->empty()) continue;
      long index = std::lround(angle.number()) + 1;
      while (index > 360) index -= 360;
      if (static_cast<size_t>(index) > shape->size() || !(*shape)[index - 1].isArray()) continue;
      const Array& p = *(*shape)[index - 1].array();
      if (p.size() < 2) continue;
      markers->push_back(Value::newArray({Value(kind), Value(lens), p[0], p[1], element(r, thkAt, eye)}));
    }
  }
}

void Calculation::ShowResult(const Array& records) {
  aEdgeMarkerR = std::make_shared<Array>();
  aEdgeMarkerL = std::make_shared<Array>();
  for (size_t i = 0; i < records.size() && i < 2; ++i) {
    if (!records[i].isArray()) continue;
    Array& r = *records[i].array();
    const std::string lens = i == 0 ? "ORG" : "CMP";
    if (element(r, rec::Status).isNumber() && element(r, rec::Status).number() == 0) showLens(r, lens);
    for (QWidget* dlg : {oCalcDlg.data(), oFormDlg.data(), lCalcMeas ? oMeasDlg.data() : nullptr})
      if (CalculationPage* p = page(dlg)) p->ShowResult(records[i].array(), lens);
  }
  if (CalculationPage* p = page(oFormDlg)) p->ChangeForm("SHAPE");
}

}  // namespace orv::windows::calculation
