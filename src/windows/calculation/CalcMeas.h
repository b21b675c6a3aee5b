#pragma once
// The calculation window's inspection-values page (tab "MEAS"): the
// order's refraction, centration, material and lens group, and the
// inspection values of the order's lens (its first block) and of the
// comparison lens (the second). Everything on it is a display.
#include <string>

#include "windows/calculation/Calculation.h"
#include "windows/calculation/_CALCMEAS.h"

namespace orv::ui {
class VQ_Controlbar;
}

namespace orv::windows::calculation {

class CalcMeas : public _CALCMEAS, public CalculationPage {
 public:
  explicit CalcMeas(QWidget* parent = nullptr, QWidget* owner = nullptr, ui::Pos pos = {291, 158},
                    ui::Size size = {897, 698});

  // Fonts, colours, the fields and boxes disabled, the bar "CALCMEAS".
  // oCalcDlg and nBGCol come first.
  CalcMeas& create();
  void CloseForm();
  // The order block and the panels, each value only where its condition holds.
  void LoadOrder(bool activeCmp) override;
  // A record of status 0 into the order's lens block ("ORG") or the comparison's ("CMP").
  void ShowResult(const platform::ArrayPtr& record, const std::string& lens) override;
  // What an earlier order left: fields emptied, boxes unmarked, the
  // addition caption back.
  void ClearOrder() override;
  // Both lens blocks emptied.
  void ClearResult();
  // "B" empties both lens blocks, "O" the order's lens, "C" the comparison.
  void clear(const std::string& lens) override;

  Calculation* oCalcDlg = nullptr;
  ui::VQ_Controlbar* oControl = nullptr;
  long nBGCol = 0;

 private:
  void clearBlock(const char* digit);
};

// The page of the CALC tab outside the calculation mode: it shows nothing
// and answers every call the window makes of a page.
class CalcProd : public QWidget, public CalculationPage {
 public:
  explicit CalcProd(QWidget* parent = nullptr, QWidget* owner = nullptr, ui::Pos pos = {},
                    ui::Size size = {});
  CalcProd& create() { return *this; }
  void CloseForm();

  Calculation* oCalcDlg = nullptr;
  long nBGCol = 0;
  std::string cProg;
};

}  // namespace orv::windows::calculation
