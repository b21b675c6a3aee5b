#pragma once
// Tab SAMPLE of the retail price calculation window: one purchase price
// worked through the supplier's stored parameters line by line. The
// arithmetic is the model's (pricing/retail/RetailSample.h); the page
// reads its choices and writes the result fields.
#include "windows/retail/_PricCalcCHSample.h"

namespace orv::ui {
class VQ_Controlbar;
}

namespace orv::windows::retail {

class PricCalcCH;

class PricCalcCHSample : public _PricCalcCHSample {
  Q_OBJECT
 public:
  PricCalcCHSample(QWidget* parent, ui::Pos pos, ui::Size size);
  // The bar, fonts, colours; brand and ES chosen; the recalculating actions.
  PricCalcCHSample& create();
  // Recalculates from EK, the two choices and the stored parameters.
  PricCalcCHSample& calcSample();

  PricCalcCH* oMain = nullptr;
  long nBGCol = 0;
  ui::VQ_Controlbar* oControl = nullptr;
};

}  // namespace orv::windows::retail
