// The calculation sheet: the thickness table at four edge points and six
// drill holes per lens and side, handed with the results to the order sheet.
#include <cmath>

#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/Controls.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "windows/calculation/CalcAnswer.h"
#include "windows/calculation/Calculation.h"

namespace orv::windows::calculation {

using platform::Array;
using platform::ArrayPtr;
using platform::Value;

namespace {

bool calculated(const ArrayPtr& results, size_t i) { return results && calculatedAt(*results, i); }

}  // namespace

void Calculation::fillThicknessColumn(Array& table, const Array& r, const std::string& lens,
                                      const std::string& side, size_t column) {
  const bool left = side == "L";
  const order::Order_Side* orderSide =
      oOrderOrg ? (left ? oOrderOrg->oSideL.get() : oOrderOrg->oSideR.get()) : nullptr;
  const auto set = [&table, column](size_t row, Value v) { (*table[row].array())[column] = std::move(v); };
  if (!orderSide || !orderSide->lOrder) {
    for (size_t row = 0; row < 10; ++row) set(row, Value(0.0));
    return;
  }
  // Shape points of rows 1 to 4; the left lens has 0 and 180 degrees swapped.
  const int angles[4] = {left ? 180 : 0, left ? 0 : 180, 90, 270};
  const Value grid = element(r, rec::Grid, left ? 2 : 1);
  const Value list = element(r, rec::EdgeList, left ? 2 : 1);
  const ArrayPtr& shape = left ? aTrcL : aTrcR;
  if (grid.isArray() && !grid.array()->empty()) {
    for (size_t row = 0; row < 4; ++row)
      if (shape && static_cast<size_t>(angles[row]) < shape->size() && (*shape)[angles[row]].isArray())
        set(row, Value(GetThickness(side, *(*shape)[angles[row]].array(), lens)));
  } else if (list.isArray() && !list.array()->empty()) {
    const Array& values = *list.array();
    const double step = 360.0 / static_cast<double>(values.size());
    for (size_t row = 0; row < 4; ++row) {
      size_t index = angles[row] == 0 ? 1 : static_cast<size_t>(std::lround(angles[row] / step)) + 1;
      if (index > values.size()) index = 1;
      set(row, values[index - 1]);
    }
  }
  const shape::records::Form_Side* form =
      oOrderOrg && oOrderOrg->oForm ? (left ? oOrderOrg->oForm->oSideL.get() : oOrderOrg->oForm->oSideR.get())
                                    : nullptr;
  if (!form || !form->aDrillhole) return;
  const Array& holes = *form->aDrillhole;
  for (size_t i = 0; i < holes.size() && i < 6; ++i) {
    if (!holes[i].isArray() || holes[i].array()->size() < 2) continue;
    double x = (*holes[i].array())[0].number(), y = (*holes[i].array())[1].number(), radius = 0, angle = 0;
    shape::geometry::TRANSFORMCOORDINATES(x, y, radius, angle, "K2P");
    set(4 + i, Value(GetThickness(side, {Value(angle), Value(radius)}, lens)));
  }
}

ArrayPtr Calculation::thicknessTable() {
  auto table = std::make_shared<Array>();
  for (int row = 0; row < 10; ++row) table->push_back(Value::newArray({Value(), Value(), Value(), Value()}));
  if (calculated(aResult, 0)) {
    const Array& r = *(*aResult)[0].array();
    fillThicknessColumn(*table, r, "ORG", "R", 0);
    fillThicknessColumn(*table, r, "ORG", "L", 1);
  }
  if (comparisonTicked() && calculated(aResult, 1)) {
    const Array& r = *(*aResult)[1].array();
    fillThicknessColumn(*table, r, "CMP", "R", 2);
    fillThicknessColumn(*table, r, "CMP", "L", 3);
  }
  return table;
}

bool Calculation::comparisonTicked() const {
  const auto* box = oCalcDlg ? ui::findControl<ui::XG_DesignCheckBox>(oCalcDlg, "lLens2") : nullptr;
  return box && box->getData();
}

bool Calculation::PrintResult() {
  if (!aResult || aResult->empty()) return false;
  const ArrayPtr table = thicknessTable();
  const bool original = calculated(aResult, 0), comparison = calculated(aResult, 1);
  const bool compare = comparisonTicked();
  // A comparison calculated without the order's lens still prints on the
  // order, with the order's lens values left empty.
  if (compare ? !comparison : !original) return false;
  platform::ArgList args;
  args.add(Value::newArray({oOrderOrg ? Value(oOrderOrg) : Value(), compare ? aOrderCmp : Value()}))
      .add(Value("C"))
      .add(Value())
      .add(Value())
      .add(Value())
      .add(Value())
      .add(Value(aResult))
      .add(Value(table))
      .add(Value::newArray({Value(aEdgeMarkerR), Value(aEdgeMarkerL)}));
  // The comparison page's own lens entries: none are kept in this system.
  if (compare) args.add(Value::newArray({}));
  const platform::EvalResult r = platform::functions().call("PRINTORDER", args);
  if (!r.ok()) platform::runtimeLog("Calculation: PRINTORDER: " + r.error);
  return r.ok();
}

}  // namespace orv::windows::calculation
