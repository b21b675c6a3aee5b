/*
 * Makes the parameter page's controls from its table and binds them to the members in the
 * constructor; create() then completes the same stored layout.
 */
#include "windows/retail/_PricCalcCHPar.h"

namespace orv::windows::retail {

_PricCalcCHPar::_PricCalcCHPar(QWidget* parent, ui::Pos pos, ui::Size size, bool visible) : QWidget(parent) {
  setObjectName("PricCalcCHPar");
  ui::place(this, pos, size);
  layout_ = ui::buildGeneratedLayout(this, this, controlTable());
  ORV_PRICCALCCHPAR_CONTROLS(ORV_LAYOUT_BIND)
  setVisible(visible);
}

_PricCalcCHPar& _PricCalcCHPar::create() {
  ui::createGeneratedLayout(this, layout_);
  return *this;
}

}  // namespace orv::windows::retail
