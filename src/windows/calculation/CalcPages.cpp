#include "windows/calculation/CalcPages.h"

#include "ui/Controls.h"
#include "ui/Settings.h"
#include "windows/calculation/Calc.h"
#include "windows/calculation/CalcForm.h"
#include "windows/calculation/CalcMeas.h"
#include "windows/calculation/Calculation.h"

namespace orv::windows::calculation {

void buildCalculationPages(Calculation& window) {
  const long background = ui::shellColor("COLOR", "BACKGROUND");
  if (window.cMode == "C" && window.oCalcTab) {
    auto* calc = new Calc(window.oCalcTab, nullptr, {0, 0}, ui::currentSize(window.oCalcTab));
    calc->oCalcDlg = &window;
    calc->nBGCol = background;
    calc->create();
    window.oCalcDlg = calc;
  }
  // The shape page belongs to the calculation mode only.
  if (window.cMode == "C" && window.oFormTab) {
    auto* form = new CalcForm(window.oFormTab, nullptr, {0, 0}, ui::currentSize(window.oFormTab));
    form->oCalcDlg = &window;
    form->nBGCol = background;
    form->create();
    window.oFormDlg = form;
  }
  if (window.lCalcMeas && window.oMeasTab) {
    auto* meas = new CalcMeas(window.oMeasTab, nullptr, {0, 0}, ui::currentSize(window.oMeasTab));
    meas->oCalcDlg = &window;
    meas->nBGCol = background;
    meas->create();
    window.oMeasDlg = meas;
  }
}

void installCalculationPages() { Calculation::setPageBuilder(buildCalculationPages); }

}  // namespace orv::windows::calculation
