// One calculation run of the window: the requests of the order's lens and
// the comparison lens, their route, and the window's state afterwards.
#include "ui/Controls.h"
#include "ui/controls/XG_DesignButton.h"
#include "windows/calculation/CalcAnswer.h"
#include "windows/calculation/Calculation.h"

namespace orv::windows::calculation {

using platform::Array;
using platform::ArrayPtr;
using platform::Value;

namespace {

bool calculatedAt(const Array& records, size_t i) {
  if (i >= records.size() || !records[i].isArray()) return false;
  const Value s = element(*records[i].array(), rec::Status);
  return s.isNumber() && s.number() == 0;
}

ArrayPtr deepCopy(const Array& a) {
  auto out = std::make_shared<Array>();
  for (const Value& v : a) out->push_back(v.isArray() ? Value(deepCopy(*v.array())) : v);
  return out;
}

void enable(const char* name, bool on) {
  if (auto* b = ui::publicControl<ui::XG_DesignButton>(name)) {
    if (on)
      b->enable();
    else
      b->disable();
  }
}

}  // namespace

void Calculation::finishCalculation(const Array& records, bool compare) {
  const bool original = calculatedAt(records, 0), comparison = compare && calculatedAt(records, 1);
  if (original || comparison) {
    // Printing needs every lens asked for, the tabs only one of them.
    enable("oB_Calc02", original && (!compare || comparison));
    if (oFormTab) oFormTab->enable();
  } else {
    enable("oB_Calc02", false);
    if (oFormTab) oFormTab->disable();
    if (lCalcMeas && oMeasTab) oMeasTab->disable();
  }
  enable("oB_Calc04", l3D);
  // The records as evaluated; ShowResult completes the list it is given.
  aResult = deepCopy(records);
  ShowResult(records);
}

}  // namespace orv::windows::calculation
