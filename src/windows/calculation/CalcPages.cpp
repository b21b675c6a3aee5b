#include "windows/calculation/CalcPages.h"

#include "platform/Text.h"
#include "ui/Controls.h"
#include "ui/Settings.h"
#include "ui/controls/XG_DesignRadioBox.h"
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

void tickLensGroup(const std::string& group, BoxPair single, BoxPair multi, BoxPair progressive,
                   BoxPair office) {
  const BoxPair* pair = nullptr;
  if (group == "0")
    pair = &single;
  else if (!group.empty() && platform::containsText("12", group, platform::EmptyNeedle::NotContained))
    pair = &multi;
  else if (group == "3")
    pair = &progressive;
  else if (group == "4")
    pair = &office;
  if (!pair) return;
  pair->first->setData(true);
  pair->second->setData(true);
}

}  // namespace orv::windows::calculation
